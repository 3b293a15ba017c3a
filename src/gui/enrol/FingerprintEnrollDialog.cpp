#include "gui/enrol/FingerprintEnrollDialog.h"

#include "core/app/ProcessState.h"
#include "core/skin/SkinLocation.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>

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

FingerprintEnrollDialog::~FingerprintEnrollDialog()
{
    processState().imagePanes.release();
}

PaneMark *FingerprintEnrollDialog::paneMark(int pane) const
{
    return isPane(pane) ? m_marks[std::size_t(pane)].data() : nullptr;
}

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

// The procedure's buffers move when the scanner is opened again, so the
// panes paint copies of their own.
void FingerprintEnrollDialog::repaintPane(int pane)
{
    if (!isPane(pane))
        return;
    ImagePaneBuffers &panes = processState().imagePanes;
    if (panes.width != m_enrolment.imageWidth() || panes.height != m_enrolment.imageHeight()) {
        panes.allocate(m_enrolment.imageWidth(), m_enrolment.imageHeight());
        copyCapture(1 - pane);
    }
    copyCapture(pane);
    if (PaneMark *mark = paneMark(pane))
        mark->clearMark();
    if (SkinText *item = textItem(pane))
        item->update();
}

void FingerprintEnrollDialog::copyCapture(int pane)
{
    const std::vector<std::uint8_t> &capture = m_enrolment.image(pane);
    std::vector<std::uint8_t> &shown = processState().imagePanes.buffers[pane];
    if (capture.size() == shown.size())
        std::copy(capture.begin(), capture.end(), shown.begin());
    else
        processState().imagePanes.clear(pane);
}

void FingerprintEnrollDialog::drawPaneMark(int pane, const QString &text, bool accepted)
{
    if (PaneMark *mark = paneMark(pane))
        mark->showMark(text, accepted);
}

void *FingerprintEnrollDialog::paneWindow(int pane)
{
    return textItem(pane);
}

void FingerprintEnrollDialog::dispatchMessages()
{
    QCoreApplication::processEvents();
}

void FingerprintEnrollDialog::endDialog(bool accepted)
{
    done(accepted ? Accepted : Rejected);
}
