#pragma once

// A SkinLabel made from one TEXTINFO item of a skin: its name and its index
// (the key number minus one), which is also its image pane number.
// User-interface thread only.

#include "gui/skin/SkinLabel.h"

class SkinText : public SkinLabel
{
    Q_OBJECT
  public:
    SkinText(const QString &name, int index, QWidget *parent);

    const QString &name() const { return m_name; }
    int index() const { return m_index; }

  private:
    QString m_name;
    int m_index;
};
