/*
 * Runs the enrolment dialog as a small state machine. A finger click in the idle state either
 * removes an enrolled finger or runs a blocking sequence: two captures write the halves of one
 * work record, which is checked against the fingerprint list and then stored in the slot. The
 * capture loops dispatch window messages after an unsuccessful attempt, so Start and Cancel can
 * arrive in mid-sequence; they then only change the state, which stops the loop, and the dialog
 * ends once the sequence has unwound. open() must come first, because it fills the slots and the
 * list that the later steps use.
 */
#include "core/enrol/FingerprintEnrolment.h"

#include "core/app/ProcessState.h"
#include "core/app/Prompter.h"
#include "core/enrol/EnrolmentTexts.h"
#include "core/enrol/EnrolmentView.h"
#include "core/enrol/RecordOwner.h"
#include "core/records/UserRecord.h"
#include "fplib/FpLib.h"

#include <algorithm>

namespace
{
// Counted separately in each capture, since both start again at zero.
constexpr int kMaxFailures = 30;
constexpr int kCaptureTimeout = 50; // tenths of a second per attempt
constexpr int kStrictMatchLevel = 9;
constexpr int kStrictIdentifyLevel = 7;
constexpr int kHighestLevel = 9;
constexpr int kTemplatesPerRecord = 2;

// Without a prompter the answer is no, so the finger stays enrolled.
bool askToRemove()
{
    Prompter *prompter = processState().prompter;
    return prompter && prompter->ask({kRemoveQuestion, kRemoveCaption, PromptIcon::Warning,
                                      PromptButtons::YesNo}) == PromptAnswer::Yes;
}
} // namespace

// m_inputs is declared before m_level and so is already filled when the level is read from it. The
// clamp to 0..8 keeps the match level m_level + 1 within 1..9.
FingerprintEnrolment::FingerprintEnrolment(EnrolmentView &view, EnrolmentInputs inputs)
    : m_view(view), m_inputs(std::move(inputs)),
      m_level(std::clamp(m_inputs.registrationLevel, 0, 8))
{
}

FingerprintEnrolment::~FingerprintEnrolment()
{
    FPMCloseDevice();
}

// The slots are filled before the buttons and the header, which both show what the slots hold.
void FingerprintEnrolment::open()
{
    m_scanner.open();
    m_slots.takeOver(m_inputs.storedCount, m_inputs.storedRecords, m_inputs.storedFlags);
    for (int slot = 0; slot < kFingerSlots; ++slot)
        m_view.setButtonChecked(SlotButtonName(slot), m_slots.holds(slot));
    showHeader();
    showMessage(kSelectFingerText);
    ReadFingerprintList(m_list, m_inputs.group);
}

void FingerprintEnrolment::buttonClicked(const QString &name)
{
    if (name == kStartButton)
        start();
    else if (name == kCancelButton)
        cancel();
    else if (const int slot = SlotOfButton(name); slot >= 0)
        clickFinger(slot);
}

void FingerprintEnrolment::clickFinger(int slot)
{
    // During a capture clicks come in through dispatchMessages(); the state check keeps a second
    // sequence from starting inside the first.
    if (m_finished || m_state != CaptureState::Idle || slot < 0 || slot >= kFingerSlots)
        return;
    m_currentSlot = slot;
    const QString button = SlotButtonName(slot);
    // The view does not toggle a button on a click, so its checked state still tells whether the
    // finger was enrolled before the click.
    if (m_view.buttonChecked(button)) {
        if (!askToRemove())
            return;
        removeSlot(slot);
        m_view.setButtonChecked(button, false);
        clearPane(0);
        clearPane(1);
        return;
    }
    if (m_slots.enrolledCount() >= m_inputs.maximumFingers) {
        showMessage(QString());
        return;
    }
    m_view.setButtonChecked(button, true);
    showMessage(kPlaceFingerText);
    // A Start or Cancel request may already have ended the dialog inside runSequence(), so the
    // view must still be usable after endDialog().
    if (!runSequence())
        m_view.setButtonChecked(button, false);
}

// In mid-capture only the request is noted. Packing and closing at once would happen beneath a
// running capture loop; endSequence() does both after the loop has returned.
void FingerprintEnrolment::start()
{
    if (m_finished)
        return;
    if (m_state == CaptureState::Idle)
        finish(true);
    else
        m_state = CaptureState::OkRequested;
}

void FingerprintEnrolment::cancel()
{
    if (m_finished)
        return;
    if (m_state == CaptureState::Idle)
        finish(false);
    else
        m_state = CaptureState::CancelRequested;
}

bool FingerprintEnrolment::runSequence()
{
    clearPane(0);
    clearPane(1);
    // A scanner that is not ready gets one new attempt to open for each sequence. On failure the
    // state is still idle, so the user can click again.
    if (!m_scanner.ready() && !m_scanner.open()) {
        showMessage(kNoSensorText);
        return false;
    }
    m_state = CaptureState::FirstCapture;
    bool enrolled = false;
    if (captureFirst()) {
        m_state = CaptureState::SecondCapture;
        // Stands until the scanner's first answer in the second capture.
        showMessage(kPlaceFingerAgainText);
        enrolled = captureSecond() && registerIfNew();
    }
    // The slot keeps its own reference to the record's bytes, so clearing the work record does not
    // empty the stored one. This comes before endSequence(), which may end the dialog.
    m_work.clear();
    endSequence();
    return enrolled;
}

// True once a capture of good quality gave the first template; false after
// the failure limit or when Start or Cancel ended the capture.
bool FingerprintEnrolment::captureFirst()
{
    int failures = 0;
    while (m_state == CaptureState::FirstCapture) {
        const int status = captureImage(0);
        if (status == kFpmOk) {
            // Room for both templates is made at once: the first extraction fills the front half
            // and the second capture adds the back half.
            m_work = QByteArray(kTemplateBytes, '\0');
            if (extractTemplate(0).accepted)
                return true;
            // A poor image is not counted as a failure, so only capture errors bring the loop
            // towards its limit.
            m_work.clear();
            showMessage(kNoFingerprintText);
        } else {
            ++failures;
            if (status == kFpmNoFinger)
                clearPane(0);
            showStatus(status, 0);
        }
        if (failures >= kMaxFailures) {
            showMessage(kFailedText);
            return false;
        }
        m_view.dispatchMessages();
    }
    return false;
}

// True once the second template agrees with the first; false after the
// failure limit or when Start or Cancel ended the capture.
bool FingerprintEnrolment::captureSecond()
{
    int failures = 0;
    while (m_state == CaptureState::SecondCapture) {
        const int status = captureImage(1);
        if (status == kFpmOk) {
            const Extraction extraction = extractTemplate(1);
            if (extraction.accepted) {
                const auto *first = reinterpret_cast<const std::uint8_t *>(m_work.constData());
                const std::uint8_t *second = first + kFpmTemplateSize;
                // The user's level 0..8 becomes match level 1..9 and decides acceptance. The
                // second comparison at level 9 does not affect this; its result only selects the
                // identification level in registerIfNew().
                const int match = FPMMatchForRegister(first, second, m_level + 1);
                m_strictMatch = FPMMatchForRegister(first, second, kStrictMatchLevel) == kFpmOk;
                if (match == kFpmOk)
                    return true;
                ++failures;
                if (match == kFpmNoMatch)
                    clearPane(1);
                showStatus(match, 1);
            } else {
                // A failed extraction shows its status, a poor image the
                // empty text of status 0; neither counts as a failure.
                showStatus(extraction.status, 1);
            }
        } else {
            ++failures;
            if (status == kFpmNoFinger)
                clearPane(1);
            // The current loop goes on trying until its failure limit; runSequence() checks
            // readiness and reopens the scanner when the next finger is clicked.
            if (status == kFpmDeviceGone || status == kFpmTimeOut)
                m_scanner.markNotReady();
            showStatus(status, 1);
        }
        if (failures >= kMaxFailures) {
            showMessage(kFailedText);
            return false;
        }
        m_view.dispatchMessages();
    }
    return false;
}

// Registers the work record in the current slot unless the fingerprint
// list gives it to another user.
bool FingerprintEnrolment::registerIfNew()
{
    // Captures that agree strictly are identified at level 7. Otherwise the level follows the
    // setting: 0 gives 2, while 8 would give 10 and is capped at 9.
    const int level = m_strictMatch ? kStrictIdentifyLevel : std::min(m_level + 2, kHighestLevel);
    // Starting at -1 means that an index left unwritten names no owner.
    std::int32_t index = -1;
    const int result =
        FPMIdentify(reinterpret_cast<const std::uint8_t *>(m_work.constData()), level, m_list.total,
                    kTemplatesPerRecord, m_list.records.data(), &index);
    if (m_list.total > 0 && (result == kFpmOk || result == kFpmNoMatch)) {
        // A number outside the list names no owner: the print is new.
        const std::optional<std::int32_t> owner = OwnerOfRecord(m_list, index);
        // A match with the user's own stored print is allowed, so a finger can be enrolled again
        // for the same user.
        if (owner && QString::number(*owner) != m_inputs.userIdText) {
            showMessage(RegisteredElsewhereText(*owner));
            return false;
        }
    }
    m_slots.store(m_currentSlot, m_work);
    showMessage(kSucceededText);
    // The header shows the enrolled count, so it is refreshed after the store.
    showHeader();
    return true;
}

int FingerprintEnrolment::captureImage(int pane)
{
    const int status = FPMGetLiveImageEx(m_scanner.image(pane).data(), 0, m_view.paneWindow(pane),
                                         kCaptureTimeout, 0, EnrolmentScanner::kLiveDetect ? 1 : 0);
    // Repainting removes the previous mark, so it must come before extractTemplate() or
    // showStatus() draws a new one. It happens after failed captures too.
    m_view.repaintPane(pane);
    return status;
}

// Extracts the pane's image into its half of the work record and draws the
// quality mark.
FingerprintEnrolment::Extraction FingerprintEnrolment::extractTemplate(int pane)
{
    std::int32_t quality = 0;
    // The work record must already have its full size here. Pane 0 writes at its start and pane 1
    // one template further on, leaving the first template intact.
    auto *templ = reinterpret_cast<std::uint8_t *>(m_work.data()) + pane * kFpmTemplateSize;
    Extraction extraction;
    extraction.status = FPMGetMinutiaeEx(m_scanner.image(pane).data(), templ, &quality);
    // Only the low byte is used as the percentage: 0x0155 gives 0x55, which is 85.
    const int percent = quality & 0xFF;
    extraction.accepted = extraction.status == kFpmOk && percent >= QualityThreshold(m_level);
    m_view.drawPaneMark(pane, QualityMarkText(percent), extraction.accepted);
    return extraction;
}

// Pane 0 belongs to the first capture, pane 1 to the second.
void FingerprintEnrolment::showStatus(int status, int pane)
{
    // The same status can lead to different feedback in the first and second capture, so the pane
    // selects the phase.
    const StatusFeedback feedback =
        FeedbackForStatus(status, pane == 0 ? CapturePhase::First : CapturePhase::Second);
    showMessage(feedback.message);
    if (!feedback.mark.isEmpty())
        m_view.drawPaneMark(pane, feedback.mark, false);
}

void FingerprintEnrolment::removeSlot(int slot)
{
    if (!m_slots.holds(slot))
        return;
    m_slots.remove(slot);
    m_view.setItemText(SlotMarkName(slot), QString());
    m_view.setButtonChecked(SlotButtonName(slot), false);
    showHeader();
}

void FingerprintEnrolment::clearPane(int pane)
{
    // The buffer is cleared first because the repaint draws from it.
    m_scanner.clear(pane);
    m_view.repaintPane(pane);
}

void FingerprintEnrolment::showMessage(const QString &text)
{
    m_view.setItemText(kMessageItem, text);
}

void FingerprintEnrolment::showHeader()
{
    m_view.setItemText(kHeaderItem, HeaderText(m_inputs.userIdText, m_slots.enrolledCount(),
                                               m_inputs.maximumFingers));
}

void FingerprintEnrolment::endSequence()
{
    // The request is saved before the state returns to idle, so the dialog ends with no capture
    // marked as running. A finger completed just before is already in its slot and is packed with
    // an OK.
    const CaptureState state = m_state;
    m_state = CaptureState::Idle;
    if (state == CaptureState::OkRequested)
        finish(true);
    else if (state == CaptureState::CancelRequested)
        finish(false);
}

void FingerprintEnrolment::finish(bool accepted)
{
    // Packing empties the slots, so it is done once, at the end. After Cancel the outputs keep
    // their empty defaults.
    if (accepted)
        m_outputs = m_slots.pack();
    // Set before endDialog(), so that clicks arriving while the dialog closes are ignored.
    m_finished = true;
    m_view.endDialog(accepted);
}
