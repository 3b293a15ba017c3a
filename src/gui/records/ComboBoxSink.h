#pragma once

// Puts the rows of FillIdNameCombo (core/db/ListHelpers.h) into a drop-down
// list, one item per row at the end. User-interface thread only.

#include "core/db/ComboSink.h"

class QComboBox;

class ComboBoxSink : public ComboSink
{
  public:
    explicit ComboBoxSink(QComboBox &box) : m_box(box) {}
    void append(const QString &text) override;

  private:
    QComboBox &m_box;
};
