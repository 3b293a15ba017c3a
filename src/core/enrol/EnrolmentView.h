#pragma once

// What the fingerprint enrolment procedure needs of its window: the skin's
// text items and buttons by name, the two image panes, message dispatching
// and the end of the dialog. The enrolment dialog implements it; the
// procedure (FingerprintEnrolment) decides everything else. Called on the
// user-interface thread only, re-entrantly from dispatchMessages().

#include <QString>

class EnrolmentView
{
  public:
    virtual ~EnrolmentView() = default;

    // Skin text items: "TEXT_MSG", "TEXT_ID", "TEXT_F1" .. "TEXT_F10".
    virtual void setItemText(const QString &item, const QString &text) = 0;
    // Skin buttons "BUTTON_F1" .. "BUTTON_F10". A click must not change the
    // checked state by itself: the procedure sets it.
    virtual void setButtonChecked(const QString &button, bool checked) = 0;
    virtual bool buttonChecked(const QString &button) const = 0;

    // Image pane 0 shows the first capture, pane 1 the second. A repaint
    // paints the pane's buffer (processState().imagePanes) afresh and
    // removes the pane's mark.
    virtual void repaintPane(int pane) = 0;
    // Draws a quality mark over the pane's image until its next repaint:
    // green when the capture was accepted, red otherwise.
    virtual void drawPaneMark(int pane, const QString &text, bool accepted) = 0;
    // The pane's window, handed to the scanner library with each capture.
    virtual void *paneWindow(int pane) = 0;

    // Dispatches every pending window message; Start, Cancel and finger
    // clicks arrive from inside it.
    virtual void dispatchMessages() = 0;
    // Ends the dialog with OK (true) or Cancel (false).
    virtual void endDialog(bool accepted) = 0;
};
