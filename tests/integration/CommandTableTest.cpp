// Every command of the lock catalogue through the real transport library
// against the real emulator: the reply as the program reads it (after the
// library's fix-up) and what the lock keeps in its state file.

#include "IntegrationTest.h"
#include "core/lock/LockCommand.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <optional>

namespace
{

// Mode, type, user ID and result, matching 44 09, user 0 and 00 in the AuditTrail case's record.
// Opening the device for an exchange records this event, so a case that expects it last says that
// the command itself added none.
const AuditEvent kUsbConnection{"0x44", "0x09", 0, "0x00"};

// One row of the table: what to send and what must hold afterwards. The name becomes part of the
// test's name, so it has to be unique and made of letters and digits.
struct CommandCase {
    const char *name;
    std::vector<Bytes> before; // sent first, each must get a reply
    Bytes request;
    const char *reply; // after the fix-up; "??" stands for any byte
    // Only the members named here are compared, so "{}" checks nothing in the state file.
    std::string state; // members of the state file afterwards, as a JSON object
    // Left empty, the audit trail is not checked.
    std::optional<AuditEvent> lastEvent;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of a dump of the
// struct's bytes.
void PrintTo(const CommandCase &c, std::ostream *out)
{
    *out << c.name;
}

QByteArray hexOf(const Bytes &bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()))
        .toHex();
}

// A user made by req::userRecord as the state file spells it out.
std::string userJson(std::uint32_t id, const char *flags, int group, const Bytes &finger = {})
{
    // Without a finger the list comes out as [], otherwise as one quoted hex string. The level,
    // card, marker and day below are fixed values that have to agree with what req::userRecord
    // fills in.
    const std::string templates = finger.empty() ? "" : '"' + hexOf(finger).toStdString() + '"';
    return R"({"id": )" + std::to_string(id) + R"(, "flags": ")" + flags +
           R"(", "level": "0x13", "group": )" + std::to_string(group) +
           R"(, "card": "40123", "scheduleMarker": 3,
               "days": [{"slot": 1, "dayCode": 1, "start": "08:30", "end": "17:45"}],
               "templates": [)" +
           templates + "]}";
}

// The flags and group given here come back in the expected state through userJson, and the flags
// also as the type of the PutUser audit event, so a change has to be made in all three places.
const Bytes kCardUser = req::userRecord(1111, 0x48, 4);
const Bytes kGgmUser = req::userRecord(1112, 0xC3, 1);
const Bytes kFinger = req::fingerTemplate(5);
// The 3 and 12 after the six letters must appear as major and minor version in the state file.
// Size and hash cover all 16 bytes, letters included.
const Bytes kTaggedImage = {'V', 'G', 'L', 'O', 'F', 'W', 3, 12, 1, 2, 3, 4, 5, 6, 7, 8};
// The firmware state of a lock that has taken no image. The out-of-turn block expects it too,
// which shows that the refused block left nothing behind.
const std::string kNewFirmware =
    R"({"firmware": {"major": 1, "minor": 0, "imageSize": 0, "imageSha256": ""}})";

// PutUser whose user ID (bytes 5-8) is not the record's.
Bytes putUserForOtherId()
{
    Bytes request = req::putUser(req::userRecord(1112, 0x48, 4));
    // Writes 1111 as 57 04 00 00 over the header's ID while the record keeps 1112. The lock still
    // answers, but byte 5 of the reply is 00 instead of 01 and no user is stored.
    locklink::putLe32(request.data() + 5, 1111);
    return request;
}

// Builds the table on the first call and returns the same vector each time, so begin() and end()
// taken from two separate calls, as in the catalogue test, belong together.
const std::vector<CommandCase> &commandCases()
{
    // Numbers in most replies are least significant byte first: user 1111 is 0x457 and reads 57 04
    // 00 00. The out-of-turn firmware block repeats its total 100, offset 50 and length 50 as 64,
    // 32 and 32 and ends in 01, where the accepted block ends in 00. Refused input, such as 29
    // February 2030, has a case of its own beside the accepted one.
    static const std::vector<CommandCase> cases{
        {"Version", {}, req::version(), "01 00 01 00", kNewFirmware, kUsbConnection},
        {"SetClock",
         {},
         req::setClock(2031, 6, 15, 12, 34, 56),
         "03 01",
         "{}",
         AuditEvent{"0x44", "0x11", 0, "0x00"}},
        {"SetClockNoMoment",
         {},
         req::setClock(2030, 2, 29, 0, 0, 0),
         "03 00",
         "{}",
         kUsbConnection},
        {"AuditTrail",
         {},
         req::auditTrail(),
         "07 00 00 00 00 00 00 00 00 00 00 00 01 "
         "00 00 00 00 ?? ?? ?? ?? ?? ?? ?? 00 44 09 00 00",
         "{}",
         kUsbConnection},
        {"DeleteUser",
         {req::putUser(kCardUser)},
         req::deleteUser(1111),
         "0A 01",
         R"({"users": []})",
         AuditEvent{"0x40", "0x06", 1111, "0x00"}},
        {"DeleteUnknownUser",
         {},
         req::deleteUser(1111),
         "0A 00",
         R"({"users": []})",
         AuditEvent{"0x40", "0x06", 1111, "0x01"}},
        {"GetClock", {}, req::getClock(), "0B ?? ?? ?? ?? ?? ?? ?? 00", "{}", kUsbConnection},
        {"GetUserListEmpty", {}, req::getUserList(), "12 00 00 00 00 00 00 00 00", "{}", {}},
        // IDs in ascending order, least significant byte first.
        {"GetUserList",
         {req::putUser(kGgmUser, kFinger), req::putUser(kCardUser)},
         req::getUserList(),
         "12 00 00 00 02 00 00 00 00 57 04 00 00 58 04 00 00",
         "{}",
         {}},
        {"GetUserRecordUnknown",
         {},
         req::getUserRecord(1, 1111),
         "12 00 00 00 01 00 00 04 57 00 00 00 00",
         "{}",
         {}},
        {"PutUserWithoutTemplate",
         {},
         req::putUser(kCardUser),
         "13 01 00 00 00 01 00 00 00",
         R"({"users": [)" + userJson(1111, "0x48", 4) + "]}",
         AuditEvent{"0x80", "0x48", 1111, "0x00"}},
        {"PutUserWithTemplate",
         {},
         req::putUser(kGgmUser, kFinger),
         "13 01 00 00 00 01 00 00 00",
         R"({"users": [)" + userJson(1112, "0xC3", 1, kFinger) + "]}",
         AuditEvent{"0x80", "0xC3", 1112, "0x00"}},
        {"PutUserForAnotherId",
         {},
         putUserForOtherId(),
         "13 01 00 00 00 00 00 00 00",
         R"({"users": []})",
         kUsbConnection},
        {"PutSettings",
         {},
         req::putSettings({3, 2, 1, 8, 9, 1}),
         "2E 01",
         R"({"settings": {"openTime": 3, "audio": 2, "lockout": 1, "regLevel": 8,
                          "matchLevel": 9, "multiEntry": 1}})",
         {}},
        {"PutSettingsOutOfRange",
         {},
         req::putSettings({5, 0, 0, 0, 0, 0}),
         "2E 00",
         R"({"settings": {"openTime": 2, "audio": 1, "lockout": 0, "regLevel": 2,
                          "matchLevel": 3, "multiEntry": 0}})",
         {}},
        {"PutSchedule",
         {},
         req::putSchedule({1, 1, 8, 8, 0, 17, 30}),
         "2F 01",
         R"({"zoneSchedules": [{"sequence": 1, "type": 1, "dayCode": 8,
                                "start": "08:00", "end": "17:30"}]})",
         {}},
        {"PutScheduleAllZeroClears",
         {req::putSchedule({1, 1, 8, 8, 0, 17, 30})},
         req::putSchedule({}),
         "2F 01",
         R"({"zoneSchedules": []})",
         AuditEvent{"0x40", "0xF1", 0, "0x00"}},
        // Sequence number 1 starts the list afresh.
        {"PutHoliday",
         {req::putHoliday({1, 1, 1, 1, 2})},
         req::putHoliday({1, 12, 25, 12, 26}),
         "30 01",
         R"({"holidays": [{"sequence": 1, "start": "12-25", "end": "12-26"}]})",
         {}},
        {"PutGgmScheduleReplacesTheDay",
         {req::putGgmSchedule({0, 0, 13, 1, 0, 2, 0})},
         req::putGgmSchedule({0, 0, 13, 0, 0, 23, 59}),
         "31 01",
         R"({"ggmSchedules": [{"dayCode": 13, "start": "00:00", "end": "23:59"}]})",
         {}},
        {"PutGgmScheduleNoDay",
         {},
         req::putGgmSchedule({0, 0, 14, 0, 0, 23, 59}),
         "31 00",
         R"({"ggmSchedules": []})",
         {}},
        {"FirmwareBlockWholeTaggedImage",
         {},
         req::firmwareBlock(16, 0, kTaggedImage),
         "D0 10 00 00 00 00 00 00 00 10 00 00 00 00",
         R"({"firmware": {"major": 3, "minor": 12, "imageSize": 16, "imageSha256": ")" +
             sha256Hex(kTaggedImage) + R"("}})",
         {}},
        {"FirmwareBlockOutOfTurn",
         {},
         req::firmwareBlock(100, 50, Bytes(50, 7)),
         "D0 64 00 00 00 32 00 00 00 32 00 00 00 01",
         kNewFirmware,
         {}},
        {"UnknownCommand", {}, Bytes{0x55}, "", "{}", {}},
    };
    return cases;
}

// Compact JSON of a value (object members in key order), so that a
// difference shows readably.
std::string jsonText(const QJsonValue &value)
{
    // A QJsonDocument holds only an object or an array, so the value is wrapped in an array. A
    // member absent from the state becomes [null] and so differs from any expected list or object.
    return QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).toStdString();
}

// Returns a pointer into kLockCommands itself, or null when no entry has this code, which callers
// have to check.
const LockCommandInfo *catalogueEntry(std::uint8_t code)
{
    const auto found =
        std::find_if(kLockCommands.begin(), kLockCommands.end(), [&](const LockCommandInfo &info) {
            return static_cast<std::uint8_t>(info.code) == code;
        });
    return found == kLockCommands.end() ? nullptr : &*found;
}

} // namespace

// WithParamInterface adds only GetParam to the fixture; TestWithParam would bring in a second
// ::testing::Test base.
class CommandTableTest : public IntegrationTest, public ::testing::WithParamInterface<CommandCase>
{
};

TEST_P(CommandTableTest, ReplyAndStateAreTheLocks)
{
    const CommandCase &c = GetParam();
    ASSERT_TRUE(lock.start());
    // A preparing request without a reply ends the test here, since the main request would then
    // meet a lock in the wrong state.
    for (const Bytes &request : c.before)
        ASSERT_FALSE(exchange(request).empty());

    const talonlib::Call result = call(c.request);
    // These checks do not stop the test, so a wrong reply still lets the state comparison below
    // report its own differences.
    EXPECT_EQ(result.result, 1);
    EXPECT_TRUE(reading::replyMatches(result.reply, c.reply));

    // The local variable hides the fixture's method of the same name, hence the explicit this.
    const QJsonObject state = this->state();
    const QJsonObject expected =
        QJsonDocument::fromJson(QByteArray::fromStdString(c.state)).object();
    // Malformed JSON parses to an empty object, and the loop below would then compare nothing and
    // pass. This catches a typing error in the table.
    ASSERT_FALSE(c.state != "{}" && expected.isEmpty()) << "bad expected state " << c.state;
    // Each named member is compared whole, so "users": [] demands an empty list and not merely the
    // absence of one user.
    for (auto member = expected.begin(); member != expected.end(); ++member)
        EXPECT_EQ(jsonText(state.value(member.key())), jsonText(member.value()));
    if (c.lastEvent) {
        EXPECT_EQ(auditEvents(state).back(), *c.lastEvent);
    }
}

// Names each instance after its case, as in
// Catalogue/CommandTableTest.ReplyAndStateAreTheLocks/Version, so that a single case can be picked
// with a filter.
INSTANTIATE_TEST_SUITE_P(Catalogue, CommandTableTest, ::testing::ValuesIn(commandCases()),
                         [](const auto &info) { return std::string(info.param.name); });

// The table speaks the program's catalogue: every command in it, each with a
// request length the catalogue allows.
TEST(CommandCatalogueTest, EveryCommandHasACaseOfItsLength)
{
    // A command added to the catalogue without a row in the table fails here, under its own name.
    for (const LockCommandInfo &info : kLockCommands)
        EXPECT_TRUE(std::any_of(commandCases().begin(), commandCases().end(),
                                [&](const CommandCase &c) {
                                    return c.request[0] == static_cast<std::uint8_t>(info.code);
                                }))
            << info.name;
    for (const CommandCase &c : commandCases()) {
        const LockCommandInfo *info = catalogueEntry(c.request[0]);
        // The UnknownCommand case sends 0x55 on purpose; with no catalogue entry there is no
        // length to hold it to.
        if (!info)
            continue; // not a command of the program's
        // A request has to carry at least the fixed part and at most that plus the largest
        // payload; both limits are allowed.
        EXPECT_GE(c.request.size(), std::size_t(info->fixedLength)) << c.name;
        EXPECT_LE(c.request.size(), std::size_t(info->fixedLength + info->maxPayload)) << c.name;
    }
}
