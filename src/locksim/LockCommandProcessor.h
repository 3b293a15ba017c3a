#pragma once

// Answers the PC's lock commands as a lock does: reads the request (command
// code in byte 0, parameters behind it, numbers least significant byte
// first), changes the lock state, writes the lock's own audit events (USB
// connection, time setup, registrations and deletions from the PC) and builds
// the reply. Reply layouts:
//   Version         0x01, 0, major, minor
//   GetClock        0x0B, LockTime (8 bytes)
//   AuditTrail      0x07, 8 zero bytes, count N (4), N records of 16 bytes
//   GetUser list    0x12, count N (4), 4 zero bytes, N user IDs (4 each)
//   GetUser record  0x12, ordinal (4), user ID (4), template count T (4),
//                   the 120-byte user record, T templates of 800 bytes;
//                   13 bytes only (T = 0, no record) for an unknown user
//   PutUser         0x13, 1, 3 zero bytes, 3 zero bytes, accept byte (byte 8:
//                   1 stored, 0 refused)
//   FirmwareBlock   the 13 header bytes of the request echoed, then byte 13:
//                   0 send the next block, 1 stop (block refused)
//   the others      code, 1 done or 0 refused
// A request with an unknown code gets an empty reply. One thread only.

#include "locksim/FirmwareReceiver.h"
#include "locksim/LockState.h"

#include <cstdint>
#include <span>
#include <vector>

namespace locksim
{

class LockCommandProcessor
{
  public:
    explicit LockCommandProcessor(LockState &state) : m_state(state) {}

    std::vector<std::uint8_t> process(std::span<const std::uint8_t> request);

    // The lock's event of a cable being plugged in.
    void noteUsbConnection();

    // True once after each change of the state.
    bool takeChanged();

  private:
    using Request = std::span<const std::uint8_t>;
    using Reply = std::vector<std::uint8_t>;

    Reply version() const;
    Reply setClock(Request request);
    Reply getClock() const;
    Reply deleteUser(Request request);
    Reply getUser(Request request) const;
    Reply putUser(Request request);
    Reply putSettings(Request request);
    Reply putSchedule(Request request);
    Reply putHoliday(Request request);
    Reply putGgmSchedule(Request request);
    Reply firmwareBlock(Request request);

    void appendEvent(std::uint32_t userId, std::uint8_t mode, std::uint8_t type,
                     std::uint8_t result);

    LockState &m_state;
    FirmwareReceiver m_firmware;
    bool m_changed = false;
};

} // namespace locksim
