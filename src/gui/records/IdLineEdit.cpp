/*
 * Filters the text from within its own change signal, so typed, pasted and program-set text are
 * treated alike.
 */
#include "gui/records/IdLineEdit.h"

#include "core/records/IdEntryFilter.h"

IdLineEdit::IdLineEdit(int maxLength, QWidget *parent) : QLineEdit(parent)
{
    setMaxLength(maxLength);
    connect(this, &QLineEdit::textChanged, this, &IdLineEdit::onTextChanged);
}

void IdLineEdit::onTextChanged(const QString &text)
{
    const QString kept = FilterIdEntry(text);
    if (kept != text)
        setText(kept); // changes the text again, which then passes unchanged
    // The parameter can still be the unfiltered text, so the length comes from the field itself.
    setCursorPosition(static_cast<int>(this->text().size()));
}
