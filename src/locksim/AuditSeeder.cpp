#include "locksim/AuditSeeder.h"

#include "locksim/LockClock.h"

#include <iterator>

namespace locksim
{

namespace
{

struct SeedEvent {
    std::uint8_t mode;
    std::uint8_t type;
    std::uint8_t result;
    bool withUser;
};

// Mode, type and result codes as the lock writes them.
constexpr SeedEvent kEvents[] = {
    {0x30, 0x07, 0x00, true},  // identification, fingerprint or password, OK
    {0x30, 0x10, 0x00, true},  // identification by card, OK
    {0x31, 0x04, 0x00, true},  // first verify by password, OK
    {0x30, 0x07, 0x63, true},  // no access at this time
    {0x30, 0x07, 0x05, false}, // fingerprint not matched
    {0x30, 0x51, 0x00, true},  // fingerprint and card, OK
    {0x44, 0x56, 0x00, false}, // menu: office mode
    {0x44, 0x57, 0x00, false}, // menu: home mode
};
constexpr int kStepSeconds = 180;

} // namespace

std::uint32_t userIdAt(int k)
{
    std::uint32_t id = 0;
    for (std::uint32_t scale = 1; scale <= 1000; scale *= 10, k /= 5)
        id += static_cast<std::uint32_t>(k % 5 + 1) * scale;
    return id;
}

void seedAudit(LockState &state, int count)
{
    const QDateTime end = lockNow(state.clockOffsetSeconds);
    for (int i = 0; i < count; ++i) {
        const SeedEvent &event = kEvents[i % std::size(kEvents)];
        const QDateTime at = end.addSecs(-static_cast<qint64>(count - 1 - i) * kStepSeconds);
        const std::uint32_t user = event.withUser ? userIdAt(i * 7 % 625) : 0;
        state.audit.append(AuditRecord::at(at, user, event.mode, event.type, event.result));
    }
}

} // namespace locksim
