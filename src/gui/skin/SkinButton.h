#pragma once

// A StateButton made from one BUTTONINFO item of a skin: its name and its
// index (the key number minus one). A click (left button released on it)
// clears the hover look and reports the name; the checked flag stays as it
// was. User-interface thread only.

#include "gui/skin/StateButton.h"

class SkinButton : public StateButton
{
    Q_OBJECT
  public:
    SkinButton(const QString &name, int index, QWidget *parent);

    const QString &name() const { return m_name; }
    int index() const { return m_index; }

  signals:
    void skinButtonClicked(const QString &name);

  private:
    void reportClick();

    QString m_name;
    int m_index;
};
