/*
 * Connects the skinned window with the enrolment procedure in both directions. Skin clicks, Enter
 * and Escape go to m_enrolment, which calls back through the EnrolmentView overrides to set texts,
 * repaint panes and finally end the dialog. Start and Cancel therefore do not close the window
 * themselves; endDialog() does.
 */
#include "gui/enrol/FingerprintEnrollDialog.h"

#include "core/app/ProcessState.h"
#include "core/skin/SkinLocation.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace
{
bool isPane(int pane)
{
    return pane >= 0 && pane < ImagePaneBuffers::kPanes;
}
} // namespace

FingerprintEnrollDialog::FingerprintEnrollDialog(EnrolmentInputs inputs, QWidget *parent)
    : SkinDialog(parent), m_enrolment(*this, std::move(inputs))
{
    setObjectName(QStringLiteral("fingerprintEnrollDialog"));
    setWindowTitle(QStringLiteral("Fingerprint Enrollment"));
}

// The range check comes first because m_marks has two entries; a QPointer also turns null once its
// mark is deleted.
PaneMark *FingerprintEnrollDialog::paneMark(int pane) const
{
    return isPane(pane) ? m_marks[std::size_t(pane)].data() : nullptr;
}

// The order matters: the skin supplies the text items, the marks are their children, and the
// procedure opens last because it may already draw on them.
void FingerprintEnrollDialog::initDialog()
{
    setSkinFile(enrolmentSkinPath());
    SkinDialog::initDialog();
    for (int pane = 0; pane < ImagePaneBuffers::kPanes; ++pane) {
        if (SkinText *item = textItem(pane))
            m_marks[std::size_t(pane)] = new PaneMark(item);
    }
    m_enrolment.open();
}

void FingerprintEnrollDialog::OnSkinButton(const QString &name)
{
    m_enrolment.buttonClicked(name);
}

// Overrides closing with success: the dialog stays open until the procedure calls endDialog().
void FingerprintEnrollDialog::accept()
{
    m_enrolment.start();
}

void FingerprintEnrollDialog::reject()
{
    m_enrolment.cancel();
}

// Escape (and closing the window) reach reject() through the base.
void FingerprintEnrollDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_enrolment.start();
        return;
    }
    SkinDialog::keyPressEvent(event);
}

void FingerprintEnrollDialog::setItemText(const QString &item, const QString &text)
{
    SetSkinText(item, text);
}

void FingerprintEnrollDialog::setButtonChecked(const QString &button, bool checked)
{
    SetButtonCheck(button, checked);
}

bool FingerprintEnrollDialog::buttonChecked(const QString &button) const
{
    return GetButtonCheck(button) != 0;
}

// The old mark goes first, so that it does not lie over the next picture.
void FingerprintEnrollDialog::repaintPane(int pane)
{
    if (!isPane(pane))
        return;
    if (PaneMark *mark = paneMark(pane))
        mark->clearMark();
    if (SkinText *item = textItem(pane))
        item->update();
}

void FingerprintEnrollDialog::drawPaneMark(int pane, const QString &text, bool accepted)
{
    if (PaneMark *mark = paneMark(pane))
        mark->showMark(text, accepted);
}

// The pointer is to the SkinText itself, so it may only be cast back to that type.
void *FingerprintEnrollDialog::paneWindow(int pane)
{
    return textItem(pane);
}

// Handles pending events before returning, so a click or Escape can reach m_enrolment in the
// middle of its own call.
void FingerprintEnrollDialog::dispatchMessages()
{
    QCoreApplication::processEvents();
}

void FingerprintEnrollDialog::endDialog(bool accepted)
{
    done(accepted ? Accepted : Rejected);
}
