/*
 * Picks a handler by the request's first byte; the handler checks what it was sent, works on the
 * shared LockState and builds the reply. Changes raise m_changed, either in the handler or through
 * appendEvent, and the flag stays up until takeChanged reads it. Audit events are stamped with the
 * lock's own clock, so setting the clock shifts the times of later events.
 */
#include "locksim/LockCommandProcessor.h"

#include "locksim/ByteOrder.h"
#include "locksim/LockClock.h"
#include "locksim/LockCommand.h"

#include <algorithm>
#include <utility>

namespace locksim
{

namespace
{

constexpr std::size_t kPutUserHeader = 13;
constexpr std::size_t kGetUserHeader = 13;
constexpr std::size_t kFirmwareHeader = 13;

std::vector<std::uint8_t> statusReply(std::uint8_t command, bool done)
{
    return {command, static_cast<std::uint8_t>(done ? 1 : 0)};
}

bool allZero(std::span<const std::uint8_t> bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

TimeWindow windowAt(const std::uint8_t *bytes)
{
    return TimeWindow{bytes[0], bytes[1], bytes[2], bytes[3]};
}

// The type code of a registration event, after the user's role.
std::uint8_t registrationType(std::uint8_t flags)
{
    using namespace userrecord;
    // Flags can be combined and the first match wins: a user with both the manager and the passage
    // flag is logged as kTypeGm.
    if (flags & kFlagGgm)
        return audit::kTypeGgm;
    if (flags & kFlagManager)
        return audit::kTypeGm;
    if (flags & kFlagPassage)
        return audit::kTypePassage;
    // A card user who also has a fingerprint falls through to the plain user type.
    if ((flags & kFlagCard) && !(flags & kFlagFingerprint))
        return audit::kTypeCardUser;
    return audit::kTypeUser;
}

} // namespace

std::vector<std::uint8_t> LockCommandProcessor::process(std::span<const std::uint8_t> request)
{
    // The handlers rely on at least one byte being there: getUser takes size() - 1, which would
    // wrap on an empty request.
    if (request.empty())
        return {};
    switch (request[0]) {
    case command::kVersion:
        return version();
    case command::kSetClock:
        return setClock(request);
    case command::kAuditTrail:
        return m_state.audit.encodeReply(command::kAuditTrail);
    case command::kDeleteUser:
        return deleteUser(request);
    case command::kGetClock:
        return getClock();
    case command::kGetUser:
        return getUser(request);
    case command::kPutUser:
        return putUser(request);
    case command::kPutSettings:
        return putSettings(request);
    case command::kPutSchedule:
        return putSchedule(request);
    case command::kPutHoliday:
        return putHoliday(request);
    case command::kPutGgmSchedule:
        return putGgmSchedule(request);
    case command::kFirmwareBlock:
        return firmwareBlock(request);
    default:
        return {};
    }
}

void LockCommandProcessor::noteUsbConnection()
{
    appendEvent(0, audit::kModeMenu, audit::kTypeUsbConnection, audit::kResultOk);
}

bool LockCommandProcessor::takeChanged()
{
    // Reads and clears in one step, so several changes between two calls are reported as one.
    return std::exchange(m_changed, false);
}

LockCommandProcessor::Reply LockCommandProcessor::version() const
{
    return {command::kVersion, 0, m_state.firmware.major, m_state.firmware.minor};
}

LockCommandProcessor::Reply LockCommandProcessor::setClock(Request request)
{
    if (request.size() < 1 + kLockTimeSize)
        return statusReply(command::kSetClock, false);
    const std::optional<std::int64_t> offset = offsetForLockTime(request.data() + 1);
    if (!offset)
        return statusReply(command::kSetClock, false);
    // Stored before the event is appended, so the time setup event already bears the new time.
    m_state.clockOffsetSeconds = *offset;
    appendEvent(0, audit::kModeMenu, audit::kTypeTimeSetup, audit::kResultOk);
    return statusReply(command::kSetClock, true);
}

LockCommandProcessor::Reply LockCommandProcessor::getClock() const
{
    Reply reply(1 + kLockTimeSize);
    reply[0] = command::kGetClock;
    encodeLockTime(lockNow(m_state.clockOffsetSeconds), reply.data() + 1);
    return reply;
}

LockCommandProcessor::Reply LockCommandProcessor::deleteUser(Request request)
{
    if (request.size() < 5)
        return statusReply(command::kDeleteUser, false);
    // The ID follows the code: 0A 2A 01 00 00 deletes user 298.
    const std::uint32_t id = getLe32(request.data() + 1);
    const bool found = m_state.users.erase(id) != 0;
    // A failed delete is logged too, with kResultNg, so it raises m_changed even though no user
    // went.
    appendEvent(id, audit::kModeDelete, audit::kTypeIndividualDelete,
                found ? audit::kResultOk : audit::kResultNg);
    return statusReply(command::kDeleteUser, found);
}

LockCommandProcessor::Reply LockCommandProcessor::getUser(Request request) const
{
    // Bytes missing from a short request count as zero, as in the PC's
    // cleared request area.
    std::uint8_t params[8] = {};
    std::copy_n(request.begin() + 1, std::min<std::size_t>(8, request.size() - 1), params);
    // Ordinal and ID both zero ask for the list of users rather than for one record.
    if (allZero(params)) {
        const std::size_t count = m_state.users.size();
        // Three users make 21 bytes. Bytes 5 to 8 are never written and keep the zeros the vector
        // starts with.
        Reply reply(9 + 4 * count);
        reply[0] = command::kGetUser;
        putLe32(reply.data() + 1, static_cast<std::uint32_t>(count));
        std::uint8_t *out = reply.data() + 9;
        for (const auto &entry : m_state.users) {
            putLe32(out, entry.first);
            out += 4;
        }
        return reply;
    }
    Reply reply(kGetUserHeader);
    reply[0] = command::kGetUser;
    std::copy_n(params, 8, reply.begin() + 1);
    // Only the ID, the last four parameter bytes, selects the user; the ordinal is just echoed.
    const auto found = m_state.users.find(getLe32(params + 4));
    if (found == m_state.users.end())
        return reply;
    const LockUser &user = found->second;
    // The count tells the PC how much follows: with one template the reply is 13 + 120 + 800 = 933
    // bytes.
    putLe32(reply.data() + 9, static_cast<std::uint32_t>(user.templates.size()));
    reply.insert(reply.end(), user.record.begin(), user.record.end());
    for (const FingerTemplate &finger : user.templates)
        reply.insert(reply.end(), finger.begin(), finger.end());
    return reply;
}

LockCommandProcessor::Reply LockCommandProcessor::putUser(Request request)
{
    // The reply starts out as a refusal, as byte 8 is 0. Each early return sends it so, and only a
    // stored user sets the byte to 1.
    Reply reply(9);
    reply[0] = command::kPutUser;
    reply[1] = 1;
    // Only two sizes pass, 133 bytes without a template and 933 with one. The exact match lets the
    // copies below go without further length checks.
    const bool sized = request.size() == kPutUserHeader + kUserRecordSize ||
                       request.size() == kPutUserHeader + kUserRecordSize + kTemplateSize;
    if (!sized)
        return reply;
    const std::uint32_t id = getLe32(request.data() + 5);
    const std::uint8_t *record = request.data() + kPutUserHeader;
    // The ID stands both in the header and at the start of the record. They must agree, or the
    // user would be filed under a key that its own record contradicts.
    if (!isValidUserId(id) || getLe32(record) != id)
        return reply;
    LockUser user;
    std::copy_n(record, kUserRecordSize, user.record.begin());
    if (request.size() > kPutUserHeader + kUserRecordSize) {
        FingerTemplate &finger = user.templates.emplace_back();
        std::copy_n(record + kUserRecordSize, kTemplateSize, finger.begin());
    }
    // Taken before user is moved into the map.
    const std::uint8_t flags = user.record[userrecord::kFlags];
    // Replaces a user of the same ID as a whole: an upload without a template drops the templates
    // held before.
    m_state.users[id] = std::move(user);
    appendEvent(id, audit::kModeRegistration, registrationType(flags), audit::kResultOk);
    reply[8] = 1;
    return reply;
}

LockCommandProcessor::Reply LockCommandProcessor::putSettings(Request request)
{
    if (request.size() < 7)
        return statusReply(command::kPutSettings, false);
    const LockSettings settings{request[1], request[2], request[3],
                                request[4], request[5], request[6]};
    // The fields are unsigned, so upper bounds are enough. One bad field refuses the whole packet
    // and keeps the old settings: a regLevel of 9 fails, a matchLevel of 9 passes.
    const bool valid = settings.openTime <= 4 && settings.audio <= 2 && settings.lockout <= 1 &&
                       settings.regLevel <= 8 && settings.matchLevel <= 9 &&
                       settings.multiEntry <= 1;
    if (!valid)
        return statusReply(command::kPutSettings, false);
    m_state.settings = settings;
    m_changed = true;
    return statusReply(command::kPutSettings, true);
}

LockCommandProcessor::Reply LockCommandProcessor::putSchedule(Request request)
{
    if (request.size() < 8)
        return statusReply(command::kPutSchedule, false);
    // An all-zero entry opens an upload: it clears the zone's schedules.
    if (allZero(request.subspan(1, 7))) {
        m_state.zoneSchedules.clear();
        // Appending the event also raises m_changed, so the emptied list is saved without setting
        // the flag here.
        appendEvent(0, audit::kModeDelete, audit::kTypeDeleteAllSchedule, audit::kResultOk);
        return statusReply(command::kPutSchedule, true);
    }
    // A full list refuses the new entry and keeps those it has.
    if (m_state.zoneSchedules.size() >= kMaxZoneSchedules)
        return statusReply(command::kPutSchedule, false);
    m_state.zoneSchedules.push_back(
        ZoneScheduleEntry{request[1], request[2], request[3], windowAt(request.data() + 4)});
    m_changed = true;
    return statusReply(command::kPutSchedule, true);
}

LockCommandProcessor::Reply LockCommandProcessor::putHoliday(Request request)
{
    if (request.size() < 6)
        return statusReply(command::kPutHoliday, false);
    // No clearing packet precedes the holidays: sequence number 1 starts the
    // list afresh, so that a second upload does not double it.
    if (request[1] == 1)
        m_state.holidays.clear();
    // Checked after the clearing, so that a list filled by the last upload does not refuse the
    // first entry of the next.
    if (m_state.holidays.size() >= kMaxHolidays)
        return statusReply(command::kPutHoliday, false);
    m_state.holidays.push_back(
        HolidayEntry{request[1], request[2], request[3], request[4], request[5]});
    m_changed = true;
    return statusReply(command::kPutHoliday, true);
}

LockCommandProcessor::Reply LockCommandProcessor::putGgmSchedule(Request request)
{
    if (request.size() < 8)
        return statusReply(command::kPutGgmSchedule, false);
    // One window per day code: a later entry for the same day replaces it.
    const std::uint8_t dayCode = request[3];
    // Day codes count from 1, so 0 is refused as well. The check must come before the code is used
    // to index ggmSchedules.
    if (dayCode < 1 || dayCode > kDayCodeCount)
        return statusReply(command::kPutGgmSchedule, false);
    m_state.ggmSchedules[dayCode] = windowAt(request.data() + 4);
    m_changed = true;
    return statusReply(command::kPutGgmSchedule, true);
}

LockCommandProcessor::Reply LockCommandProcessor::firmwareBlock(Request request)
{
    Reply reply(kFirmwareHeader + 1);
    // A request shorter than the header is echoed as far as it goes, with zeros behind it.
    std::copy_n(request.begin(), std::min(request.size(), kFirmwareHeader), reply.begin());
    // The receiver is a member because an upload spans many requests. Blocks before the installing
    // one do not raise m_changed.
    const FirmwareReceiver::Outcome outcome = m_firmware.receive(request, m_state.firmware);
    if (outcome == FirmwareReceiver::Outcome::Installed)
        m_changed = true;
    // Only a refusal gives 1; the block that completes the installation is answered 0, like those
    // before it.
    reply[kFirmwareHeader] = outcome == FirmwareReceiver::Outcome::Refused ? 1 : 0;
    return reply;
}

// Every event goes through here, which is why handlers that log one need not set m_changed
// themselves.
void LockCommandProcessor::appendEvent(std::uint32_t userId, std::uint8_t mode, std::uint8_t type,
                                       std::uint8_t result)
{
    m_state.audit.append(
        AuditRecord::at(lockNow(m_state.clockOffsetSeconds), userId, mode, type, result));
    m_changed = true;
}

} // namespace locksim
