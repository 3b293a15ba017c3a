#pragma once

// The enrolment of one user's fingerprints with the PC scanner, without a
// widget: finger selection, two captures per finger with quality and
// position feedback, the check that a new print is not registered to
// another user, removal of an enrolled finger and the packing of the
// result. The enrolment dialog implements EnrolmentView, forwards its skin
// button clicks and keys here, and lets its panes paint the two image
// buffers. Owns the scanner from open() until destruction, the slots and the
// fingerprint list. User-interface thread only; the capture loops re-enter
// the dialog's event handling through EnrolmentView::dispatchMessages().

#include "core/db/FingerprintList.h"
#include "core/enrol/CaptureState.h"
#include "core/enrol/EnrolmentScanner.h"
#include "core/enrol/FingerSlots.h"

#include <QByteArray>
#include <QString>

class EnrolmentView;

struct EnrolmentInputs {
    QString userIdText;        // compared as text with the owners' IDs
    int group = 0;             // chooses the fingerprint list
    int registrationLevel = 0; // 0..8, the "Reg. Level" list's index
    int maximumFingers = 1;    // fingerprints per user
    int storedCount = 0;
    QByteArray storedRecords; // storedCount × 800 bytes, slot order
    FingerFlags storedFlags{};
};

class FingerprintEnrolment
{
  public:
    FingerprintEnrolment(EnrolmentView &view, EnrolmentInputs inputs);
    // Closes the scanner.
    ~FingerprintEnrolment();
    FingerprintEnrolment(const FingerprintEnrolment &) = delete;
    FingerprintEnrolment &operator=(const FingerprintEnrolment &) = delete;

    // Once the skin items exist: opens the scanner, takes over the stored
    // fingerprints, shows the header and the first prompt, and reads the
    // fingerprint list of the user's group.
    void open();

    // A click on a skin button: a finger slot, Start or Cancel; any other
    // name does nothing.
    void buttonClicked(const QString &name);
    // Finger slot 0..9; ignored while a capture runs.
    void clickFinger(int slot);
    // Start (and the Enter key): ends with OK, at once or after the capture.
    void start();
    // Cancel (and Escape or closing the window): ends with Cancel likewise.
    void cancel();

    CaptureState state() const { return m_state; }
    // Valid once the dialog ended with OK.
    const EnrolmentOutputs &outputs() const { return m_outputs; }

    // The image buffers the panes paint (processState().imagePanes), width
    // × height bytes each.
    const std::vector<std::uint8_t> &image(int pane) const { return m_scanner.image(pane); }
    int imageWidth() const { return m_scanner.width(); }
    int imageHeight() const { return m_scanner.height(); }

  private:
    struct Extraction {
        int status = 0;
        bool accepted = false;
    };

    bool runSequence();
    bool captureFirst();
    bool captureSecond();
    bool registerIfNew();
    int captureImage(int pane);
    Extraction extractTemplate(int pane);
    void showStatus(int status, int pane);
    void removeSlot(int slot);
    void clearPane(int pane);
    void showMessage(const QString &text);
    void showHeader();
    void endSequence();
    void finish(bool accepted);

    EnrolmentView &m_view;
    EnrolmentInputs m_inputs;
    int m_level = 0; // registration level within 0..8
    EnrolmentScanner m_scanner;
    FingerSlots m_slots;
    FingerprintList m_list;
    CaptureState m_state = CaptureState::Idle;
    bool m_finished = false;
    int m_currentSlot = 0;
    QByteArray m_work;          // the record being enrolled: two templates
    bool m_strictMatch = false; // the two captures also agree at level 9
    EnrolmentOutputs m_outputs;
};
