#pragma once

// The modal dialog in which an operator enrols one user's fingerprints with
// the PC scanner. It has no controls of its own: its window, finger
// buttons, texts and two image panes come from the enrolment skin
// (enrolmentSkinPath()); without the skin file it is a bare box that only
// the keyboard closes. Every decision is FingerprintEnrolment's: the dialog
// shows what the procedure asks, lets its panes paint the captures
// (processState().imagePanes, filled by the procedure) and hands skin clicks, Enter (Start), Escape
// and closing (Cancel) to it. The inputs come with construction; outputs() is valid once the dialog
// ended with Accepted. Only one exists at a time. User-interface thread only; a capture re-enters
// the dialog's event handling.

#include "core/enrol/EnrolmentView.h"
#include "core/enrol/FingerprintEnrolment.h"
#include "gui/enrol/PaneMark.h"
#include "gui/skin/SkinDialog.h"

#include <QPointer>

#include <array>

class FingerprintEnrollDialog : public SkinDialog, private EnrolmentView
{
    Q_OBJECT
  public:
    explicit FingerprintEnrollDialog(EnrolmentInputs inputs, QWidget *parent = nullptr);

    const EnrolmentOutputs &outputs() const { return m_enrolment.outputs(); }
    // The mark over image pane 0 or 1, null without the skin.
    PaneMark *paneMark(int pane) const;

    // As Start and Cancel.
    void accept() override;
    void reject() override;

  public slots:
    void OnSkinButton(const QString &name) override;

  protected:
    void initDialog() override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void setItemText(const QString &item, const QString &text) override;
    void setButtonChecked(const QString &button, bool checked) override;
    bool buttonChecked(const QString &button) const override;
    void repaintPane(int pane) override;
    void drawPaneMark(int pane, const QString &text, bool accepted) override;
    void *paneWindow(int pane) override;
    void dispatchMessages() override;
    void endDialog(bool accepted) override;

    FingerprintEnrolment m_enrolment;
    std::array<QPointer<PaneMark>, 2> m_marks;
};
