#pragma once

// The catalogue of the commands that the program sends to a lock: one table
// of code, name, request length rule and the reply bytes the program reads.
// Callers start every request with beginLockRequest (LockChannel.h), which
// takes the fixed length from here. Constant data, usable from any thread.

#include <array>
#include <cstdint>
#include <string_view>

// Byte 0 of a request; the lock's reply starts with the same code.
enum class LockCommand : std::uint8_t {
    Version = 0x01,
    SetClock = 0x03,
    AuditTrail = 0x07,
    DeleteUser = 0x0A,
    GetClock = 0x0B,
    GetUser = 0x12,
    PutUser = 0x13,
    PutSettings = 0x2E,
    PutSchedule = 0x2F,
    PutHoliday = 0x30,
    PutGgmSchedule = 0x31,
    FirmwareBlock = 0xD0,
};

struct LockCommandInfo {
    LockCommand code;
    std::string_view name;
    // Request length: fixedLength, plus for commands that carry a payload
    // (maxPayload > 0) the payload's length behind the fixed part.
    std::int32_t fixedLength;
    std::int32_t maxPayload;
    std::string_view replyUse;
};

inline constexpr std::array<LockCommandInfo, 12> kLockCommands{{
    {LockCommand::Version, "Version", 1, 0, "bytes 2 and 3: major and minor version number"},
    {LockCommand::SetClock, "SetClock", 9, 0, "not examined"},
    {LockCommand::AuditTrail, "AuditTrail", 13, 0,
     "bytes 9-12: record count N; from byte 13: N audit records of 16 bytes"},
    {LockCommand::DeleteUser, "DeleteUser", 5, 0, "any non-empty reply counts as done"},
    {LockCommand::GetClock, "GetClock", 9, 0, "bytes 1-8: LockTime"},
    {LockCommand::GetUser, "GetUser", 9, 0,
     "list form: bytes 1-4 user count N, from byte 9 N user IDs; record form: from byte 13 "
     "one user record and its fingerprint templates"},
    // The payload is a user record of 120 bytes, or 920 with its template.
    {LockCommand::PutUser, "PutUser", 13, 920,
     "byte 5: 0 or 0xFF refused, any other value accepted"},
    {LockCommand::PutSettings, "PutSettings", 9, 0, "not examined"},
    {LockCommand::PutSchedule, "PutSchedule", 8, 0, "not examined"},
    {LockCommand::PutHoliday, "PutHoliday", 6, 0, "not examined"},
    {LockCommand::PutGgmSchedule, "PutGgmSchedule", 8, 0, "not examined"},
    // The payload is one firmware block.
    {LockCommand::FirmwareBlock, "FirmwareBlock", 13, 61440, "byte 13: non-zero ends the transfer"},
}};

// The catalogue entry of a command; every LockCommand has one.
const LockCommandInfo &lockCommandInfo(LockCommand command);
