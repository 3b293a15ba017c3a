#pragma once

// One enrolment under test: the scripted scanner installed in the library,
// a fake window, a scripted prompter and the procedure itself. Made after
// the process state was reset; released before it is reset again.

#include "FakeEnrolmentView.h"
#include "ScriptedFpmBackend.h"

#include "core/enrol/FingerprintEnrolment.h"
#include "support/ScriptedPrompter.h"

#include <memory>

class EnrolmentHarness
{
  public:
    EnrolmentHarness();
    ~EnrolmentHarness();

    // User "1111" of group 3, registration level 0, one finger, nothing stored.
    static EnrolmentInputs defaultInputs();
    // `count` stored records, record i (0-based) filled with the byte 0xA0 + i.
    static QByteArray storedRecords(int count);

    FingerprintEnrolment &open(const EnrolmentInputs &inputs = defaultInputs());
    // Clicks a skin button by name.
    void click(const QString &name) { m_enrolment->buttonClicked(name); }
    void clickSlot(int slot);
    // Destroys the enrolment, as closing the dialog does.
    void destroy() { m_enrolment.reset(); }

    FingerprintEnrolment &enrolment() { return *m_enrolment; }
    ScriptedFpmBackend &scanner() { return m_scanner; }
    FakeEnrolmentView &view() { return m_view; }
    ScriptedPrompter &prompter() { return m_prompter.get(); }

  private:
    ScopedPrompter m_prompter;
    FakeEnrolmentView m_view;
    ScriptedFpmBackend &m_scanner;
    std::unique_ptr<FingerprintEnrolment> m_enrolment;
};

// A record made of two templates of the given bytes.
QByteArray TemplateRecord(char first, char second);
