#pragma once

// The ID field of the user and lock dialogs: a line edit of at most the
// given number of characters whose every change goes through
// FilterIdEntry (core/records/IdEntryFilter.h), with the caret put at the
// end of the text. User-interface thread only.

#include <QLineEdit>

class IdLineEdit : public QLineEdit
{
    Q_OBJECT
  public:
    IdLineEdit(int maxLength, QWidget *parent = nullptr);

  private:
    void onTextChanged(const QString &text);
};
