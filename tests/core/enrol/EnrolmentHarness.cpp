/*
 * Wires a fake window and a scripted scanner around one enrolment, and takes them apart in the
 * order the scanner library needs.
 */
#include "EnrolmentHarness.h"

#include "core/enrol/EnrolmentTexts.h"
#include "fplib/FpLib.h"

EnrolmentHarness::EnrolmentHarness() : m_scanner(ScriptedFpmBackend::install()) {}

EnrolmentHarness::~EnrolmentHarness()
{
    // Destroying the enrolment closes the scanner, so it must go while the library and the
    // scripted backend are still in place; left to the member destructors, it would run after both
    // were gone.
    m_enrolment.reset();
    FPMExitLibrary();
    FPMInstallBackend(nullptr);
}

EnrolmentInputs EnrolmentHarness::defaultInputs()
{
    EnrolmentInputs inputs;
    inputs.userIdText = QStringLiteral("1111");
    inputs.group = 3;
    inputs.registrationLevel = 0;
    inputs.maximumFingers = 1;
    return inputs;
}

QByteArray EnrolmentHarness::storedRecords(int count)
{
    QByteArray records;
    for (int i = 0; i < count; ++i)
        records += QByteArray(800, static_cast<char>(0xA0 + i));
    return records;
}

FingerprintEnrolment &EnrolmentHarness::open(const EnrolmentInputs &inputs)
{
    m_enrolment = std::make_unique<FingerprintEnrolment>(m_view, inputs);
    m_enrolment->open();
    return *m_enrolment;
}

void EnrolmentHarness::clickSlot(int slot)
{
    click(SlotButtonName(slot));
}

QByteArray TemplateRecord(char first, char second)
{
    return QByteArray(400, first) + QByteArray(400, second);
}
