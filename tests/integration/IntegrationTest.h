#pragma once

// Fixture of the integration tests: the real transport library against a
// real emulator process of the test's own (fresh socket and state file),
// which the test starts with the options it needs.

#include "ProgramReading.h"
#include "TalonLibrary.h"
#include "locksim/LockRequests.h"
#include "support/EmulatorLock.h"

#include <QJsonObject>

#include <gtest/gtest.h>

// The SHA-256 of bytes in lower-case hex, as the state file names a firmware
// image.
std::string sha256Hex(const Bytes &bytes);

inline void PrintTo(const AuditEvent &event, std::ostream *out)
{
    *out << "{mode " << event.mode.toStdString() << ", type " << event.type.toStdString()
         << ", user " << event.user << ", result " << event.result.toStdString() << "}";
}

class IntegrationTest : public ::testing::Test
{
  protected:
    void SetUp() override;

    // One FPUSBSend to this test's emulator.
    talonlib::Call call(const Bytes &request, std::int32_t presetLength = 0) const;
    // The reply of an exchange that must succeed with a reply.
    Bytes exchange(const Bytes &request) const;
    // The emulator's state file as it stands.
    QJsonObject state() const;

    EmulatorLock lock;
};
