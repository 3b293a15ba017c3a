/*
 * Collects a lock's ID, name, location and notes and passes them to the record operation that fits
 * the mode. The mode is copied when the dialog is made; Modify and Delete also take the lock's
 * number from the clicked node into m_lock, which identifies the lock on OK, whereas Add reads the
 * ID field. The ID field filters what is put into it, so its text can differ from the text that
 * was set.
 */
#include "gui/records/LockDialog.h"

#include "core/app/ProcessState.h"
#include "core/records/LockRecords.h"
#include "core/tree/DialogMode.h"
#include "core/tree/TreeLabels.h"
#include "gui/records/IdLineEdit.h"
#include "gui/ui/OkCancelButtons.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <optional>

namespace
{

QString titleOf(int mode)
{
    switch (mode) {
    case DialogMode::Modify:
        return QStringLiteral("Modify Lock");
    case DialogMode::Delete:
        return QStringLiteral("Delete Lock");
    default:
        return QStringLiteral("Add Lock");
    }
}

QLineEdit *textField(const QString &objectName, int maxLength, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setMaxLength(maxLength);
    return edit;
}

} // namespace

LockDialog::LockDialog(TreeCommandSink &sink, QWidget *parent)
    : QDialog(parent), m_sink(sink), m_mode(processState().dialogMode)
{
    setObjectName(QStringLiteral("lockDialog"));
    setWindowTitle(titleOf(m_mode));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_id = new IdLineEdit(kLockIdTextLength, this);
    m_id->setObjectName(QStringLiteral("lockIdEdit"));
    m_name = textField(QStringLiteral("lockNameEdit"), kLockNameLength, this);
    m_location = textField(QStringLiteral("locationEdit"), kLockLocationLength, this);
    m_notes = new QPlainTextEdit(this);
    m_notes->setObjectName(QStringLiteral("notesEdit"));
    // Three lines of text plus 12 pixels: a line spacing of 16 gives a height of 60.
    m_notes->setFixedHeight(3 * m_notes->fontMetrics().lineSpacing() + 12);
    // QPlainTextEdit has no maximum length to set, unlike the line edits above, so the limit is
    // applied after each change.
    connect(m_notes, &QPlainTextEdit::textChanged, this, &LockDialog::limitNotes);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Lock ID*"), m_id);
    fields->addRow(QStringLiteral("Lock name*"), m_name);
    fields->addRow(QStringLiteral("Location"), m_location);
    fields->addRow(QStringLiteral("Notes"), m_notes);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(makeOkCancelButtons(this, &LockDialog::onOk));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    if (m_mode == DialogMode::Modify || m_mode == DialogMode::Delete) {
        m_id->setEnabled(false);
        loadClickedLock();
    } else if (const std::optional<int> proposed = ProposeLockId()) {
        // If no ID is proposed the field stays empty for the person to fill in.
        m_id->setText(QString::number(*proposed));
    }
    if (m_mode == DialogMode::Delete)
        m_name->setEnabled(false);
}

void LockDialog::loadClickedLock()
{
    // Set before the record is loaded, so the number is known even when the load finds no lock and
    // the fields stay empty.
    m_lock = LockNumberOf(processState().tree.clicked.self);
    const std::optional<LockRecord> lock = LoadLock(m_lock);
    if (!lock)
        return;
    // The entry filter then drops the leading zeros.
    m_id->setText(QString::asprintf("%04d", lock->id));
    m_name->setText(lock->name);
    m_location->setText(lock->location);
    // limitNotes() is already connected, so stored notes beyond the limit are cut as they are
    // shown.
    m_notes->setPlainText(lock->notes);
}

LockRecord LockDialog::collect() const
{
    // The ID of a loaded lock cannot be changed, and its text is filtered
    // (lock 10 would read as 1): modify the clicked lock itself.
    const int id = m_mode == DialogMode::Modify ? m_lock : m_id->text().toInt();
    // The parent's number is read from the clicked node on OK and not when the dialog is made, so
    // the clicked node must still be the same one.
    return {LockNumberOf(processState().tree.clicked.parent), id, m_name->text(),
            m_location->text(), m_notes->toPlainText()};
}

void LockDialog::limitNotes()
{
    const QString notes = m_notes->toPlainText();
    // Also ends the recursion: setPlainText() below signals another change, and that nested call
    // finds the text short enough and returns.
    if (notes.size() <= kLockNotesLength)
        return;
    m_notes->setPlainText(notes.left(kLockNotesLength));
    // setPlainText() puts the cursor back at the start; without this the next typed character
    // would land in front of the notes.
    m_notes->moveCursor(QTextCursor::End);
}

void LockDialog::onOk()
{
    // Delete needs no valid entry, so it leaves before the check and closes the dialog without
    // looking at a result.
    if (m_mode == DialogMode::Delete) {
        DeleteLock(m_lock, m_sink);
        accept();
        return;
    }
    // Checks the text as shown in the field, before collect() turns it into a number.
    if (!ValidateLockEntry(m_id->text(), m_name->text()))
        return;
    const SaveOutcome outcome =
        m_mode == DialogMode::Modify ? ModifyLock(collect(), m_sink) : AddLock(collect(), m_sink);
    if (outcome != SaveOutcome::Invalid)
        accept();
}
