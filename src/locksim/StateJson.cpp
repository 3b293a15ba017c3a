/*
 * Converts a LockState to JSON text and back. Writing runs section by section through StateWriter,
 * which gathers the text and hands it to the device in pieces; with a UserTextCache, unchanged
 * users are not formatted again. Reading splits the top-level object, parses the small members
 * into one root object and keeps the long lists as text, which ListReader parses one element at a
 * time. The field readers report into a shared JsonFieldReader, and the caller's state is replaced
 * only if that holds no failure. User records survive byte for byte, because what the named fields
 * cannot express is written by offset.
 */
#include "locksim/StateJson.h"

#include "locksim/ByteOrder.h"
#include "locksim/JsonFieldReader.h"
#include "locksim/JsonSplitter.h"

#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <map>
#include <string_view>

namespace locksim
{

namespace
{

using namespace userrecord;

const QString kFormat = QStringLiteral("vigilo-locksim-state");
// Written to the file and also the upper limit on reading, where versions from 1 to this number
// are accepted.
constexpr int kFormatVersion = 1;

// Upper-casing applies to the digits alone, since the prefix is joined on afterwards: 10 becomes
// 0x0A. putCode() has to spell codes the same way.
QString hexCode(std::uint8_t value)
{
    return QStringLiteral("0x") +
           QString::number(value, 16).rightJustified(2, QLatin1Char('0')).toUpper();
}

// Two digits is a minimum, not a limit: 7 and 5 with ':' give "07:05", and 255 is written in full,
// so byte values that are no real time or date are not cut.
QString pairText(std::uint8_t first, std::uint8_t second, char separator)
{
    return QStringLiteral("%1%2%3")
        .arg(first, 2, 10, QLatin1Char('0'))
        .arg(QLatin1Char(separator))
        .arg(second, 2, 10, QLatin1Char('0'));
}

void putWindow(QJsonObject &object, const TimeWindow &window)
{
    object.insert(QLatin1String("start"), pairText(window.startHour, window.startMinute, ':'));
    object.insert(QLatin1String("end"), pairText(window.endHour, window.endMinute, ':'));
}

// A missing key is an empty list and no failure; any other type, null included, is one. The result
// is an array in both cases, so callers can loop over it without a check.
QJsonArray arrayOf(const QJsonObject &object, const char *key, JsonFieldReader &in)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isUndefined() && !value.isArray())
        in.fail(QStringLiteral("%1 is not a list").arg(QLatin1String(key)));
    return value.toArray();
}

// --- user records ---

std::size_t cardLength(const UserRecord &record)
{
    const auto begin = record.begin() + kCard;
    // Without a zero byte the search ends at the field's end and gives 15, so a card number that
    // fills the field needs no terminator.
    return static_cast<std::size_t>(std::find(begin, begin + kCardSize, 0) - begin);
}

// The readable half of a user. Keys and slot numbering must match recordFromNamedFields, which
// undoes it; bytes not covered here are picked up by userToJson.
QJsonObject namedUserFields(const UserRecord &record)
{
    QJsonObject object;
    // The wider type holds any 32-bit value, where int would make large ones negative.
    object.insert(QLatin1String("id"), static_cast<qint64>(getLe32(record.data())));
    object.insert(QLatin1String("flags"), hexCode(record[kFlags]));
    object.insert(QLatin1String("level"), hexCode(record[kLevel]));
    object.insert(QLatin1String("group"), record[kGroup]);
    object.insert(QLatin1String("card"),
                  QString::fromLatin1(reinterpret_cast<const char *>(record.data() + kCard),
                                      static_cast<qsizetype>(cardLength(record))));
    object.insert(QLatin1String("scheduleMarker"), record[kScheduleMarker]);
    QJsonArray days;
    // Slots count from 1 in the file and from 0 in the record: slot 3 has its day code at offset
    // 17 + 2 = 19 and its start hour at 30 + 2 = 32.
    for (std::size_t slot = 1; slot <= kDaySlots; ++slot) {
        const std::size_t i = slot - 1;
        const TimeWindow window{record[kStartHours + i], record[kStartMinutes + i],
                                record[kEndHours + i], record[kEndMinutes + i]};
        const std::uint8_t dayCode = record[kDayCodes + i];
        // A slot of zeros can be left out because reading starts from a zeroed record. A slot with
        // day code 0 but some time set is still written.
        if (dayCode == 0 && window.startHour == 0 && window.startMinute == 0 &&
            window.endHour == 0 && window.endMinute == 0)
            continue;
        QJsonObject day;
        day.insert(QLatin1String("slot"), static_cast<int>(slot));
        day.insert(QLatin1String("dayCode"), dayCode);
        putWindow(day, window);
        days.append(day);
    }
    object.insert(QLatin1String("days"), days);
    return object;
}

// Starts from zeros and fills in what the object names. It serves both directions: loading a user,
// and showing userToJson which bytes the named fields fail to carry. After a failure the record
// may be incomplete, so a loading caller must look at the reader before keeping it.
UserRecord recordFromNamedFields(const QJsonObject &object, JsonFieldReader &in)
{
    UserRecord record{};
    putLe32(record.data(), static_cast<std::uint32_t>(in.integer(object, "id", 0, 0xFFFFFFFF, 0)));
    record[kFlags] = in.byte(object, "flags", 0);
    record[kLevel] = in.byte(object, "level", 0);
    record[kGroup] = in.byte(object, "group", 0);
    record[kScheduleMarker] = in.byte(object, "scheduleMarker", 0);
    const QString card = in.text(object, "card");
    const QByteArray cardBytes = card.toLatin1();
    // toLatin1 puts a substitute for characters it cannot hold, so converting back and comparing
    // finds them. The length test must come before the copy, which would otherwise run past the
    // 15-byte field.
    if (cardBytes.size() > static_cast<qsizetype>(kCardSize) ||
        QString::fromLatin1(cardBytes) != card)
        in.fail(QStringLiteral("card is not at most 15 Latin-1 characters"));
    else
        std::copy(cardBytes.begin(), cardBytes.end(), record.begin() + kCard);
    const QJsonArray days = arrayOf(object, "days", in);
    for (const QJsonValue &value : days) {
        const QJsonObject day = value.toObject();
        // The bounds 1 to 13 keep the index in 0 to 12, inside the five parallel arrays. If a slot
        // is listed twice, the later entry overwrites the earlier.
        const auto slot = static_cast<std::size_t>(in.integer(day, "slot", 1, kDaySlots, 1));
        const std::size_t i = slot - 1;
        const TimeWindow window = in.window(day);
        record[kDayCodes + i] = in.byte(day, "dayCode", 0);
        record[kStartHours + i] = window.startHour;
        record[kStartMinutes + i] = window.startMinute;
        record[kEndHours + i] = window.endHour;
        record[kEndMinutes + i] = window.endMinute;
    }
    return record;
}

// Reads its own named fields back and compares them with the real record, so the file loses no
// byte. With 7 at offset 90, which has no named field, otherBytes gets "90": "0x07"; card bytes
// behind a zero are kept in the same way.
QJsonObject userToJson(const LockUser &user)
{
    QJsonObject object = namedUserFields(user.record);
    // Its verdict is not consulted, since the comparison of all 120 bytes shows whatever did not
    // survive.
    JsonFieldReader check;
    const UserRecord named = recordFromNamedFields(object, check);
    QJsonObject other;
    for (std::size_t i = 0; i < kUserRecordSize; ++i) {
        if (named[i] != user.record[i])
            other.insert(QString::number(i), hexCode(user.record[i]));
    }
    if (!other.isEmpty())
        object.insert(QLatin1String("otherBytes"), other);
    QJsonArray templates;
    for (const FingerTemplate &finger : user.templates)
        templates.append(QString::fromLatin1(
            QByteArray(reinterpret_cast<const char *>(finger.data()), kTemplateSize).toHex()));
    object.insert(QLatin1String("templates"), templates);
    return object;
}

// The order matters: named fields first, then otherBytes on top of them, and the ID check after
// both, because an offset from 0 to 3 changes the ID.
LockUser userFromJson(const QJsonObject &object, JsonFieldReader &in)
{
    LockUser user;
    user.record = recordFromNamedFields(object, in);
    const QJsonObject other = object.value(QLatin1String("otherBytes")).toObject();
    for (auto it = other.begin(); it != other.end(); ++it) {
        bool isIndex = false;
        const uint index = it.key().toUInt(&isIndex);
        // Text that is no number converts to 0, which is a real offset, so isIndex has to be
        // tested as well. The bound protects the write into the record below.
        if (!isIndex || index >= kUserRecordSize) {
            in.fail(
                QStringLiteral("otherBytes has an offset outside the record: %1").arg(it.key()));
            break;
        }
        user.record[index] = in.byte(other, it.key().toLatin1().constData(), 0);
    }
    if (!isValidUserId(getLe32(user.record.data())))
        in.fail(QStringLiteral("id is not a user ID (four digits, each 1 to 5)"));
    const QJsonArray templates = arrayOf(object, "templates", in);
    if (templates.size() > static_cast<qsizetype>(kMaxTemplatesPerUser))
        in.fail(QStringLiteral("more than %1 templates").arg(kMaxTemplatesPerUser));
    // Testing the reader first means that a user that has already failed, for instance with six
    // templates, has none of them decoded.
    for (qsizetype i = 0; in.ok() && i < templates.size(); ++i) {
        const QByteArray bytes =
            in.hex(templates[i], kTemplateSize, QStringLiteral("templates[%1]").arg(i));
        // The target is a fixed array of 800 bytes, so the copy may run only once the reader has
        // accepted the text. The template is added in the same step, and a bad one leaves no empty
        // entry behind.
        if (in.ok())
            std::copy(bytes.begin(), bytes.end(), user.templates.emplace_back().begin());
    }
    return user;
}

// --- audit records ---

// Writes `value` in decimal, zero-padded to at least `width` digits.
char *putDecimal(char *out, unsigned value, std::ptrdiff_t width)
{
    // Ten characters hold the largest 32-bit value, 4294967295.
    char digits[10];
    char *const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    // Value 7 at width 2 gets one zero. 12345 at width 4 would need -1, which the maximum turns
    // into no padding, and all five digits are written.
    out = std::fill_n(out, std::max<std::ptrdiff_t>(width - (end - digits), 0), '0');
    return std::copy(digits, end, out);
}

// Writes `text` followed by a code as hexCode() spells it.
char *putCode(char *out, std::string_view text, std::uint8_t code)
{
    // The upper four bits pick the first digit and the lower four the second: 0x3F gives '3' and
    // 'F'.
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out = std::copy(text.begin(), text.end(), out);
    *out++ = '0';
    *out++ = 'x';
    *out++ = kDigits[code >> 4];
    *out++ = kDigits[code & 0x0F];
    return out;
}

char *putText(char *out, std::string_view text)
{
    return std::copy(text.begin(), text.end(), out);
}

// One audit record on one line, in the JSON writer's own form (members in
// the order of their names). Written by hand: a full trail holds 32767
// records, and the state is saved after every change.
QByteArray auditText(const AuditRecord &record)
{
    // The helpers do not check for space, so this must hold the longest line. A five-digit year,
    // three digits in the other time parts and a ten-digit user make 98 characters. Recount when a
    // field is added.
    char text[128];
    char *out = putCode(text, "{\"mode\":\"", record.mode);
    out = putCode(out, "\",\"result\":\"", record.result);
    out = putDecimal(putText(out, "\",\"time\":\""), record.year, 4);
    out = putDecimal(putText(out, "-"), record.month, 2);
    out = putDecimal(putText(out, "-"), record.day, 2);
    out = putDecimal(putText(out, " "), record.hour, 2);
    out = putDecimal(putText(out, ":"), record.minute, 2);
    out = putDecimal(putText(out, ":"), record.second, 2);
    out = putCode(out, "\",\"type\":\"", record.type);
    // The user is a JSON number: the text closes the quote of the type and opens none. Width 1
    // means no padding, as JSON allows no leading zeros.
    out = putDecimal(putText(out, "\",\"user\":"), record.userId, 1);
    out = putText(out, "}");
    return QByteArray(text, out - text);
}

AuditRecord auditFromJson(const QJsonObject &object, JsonFieldReader &in)
{
    // Static, so the pattern is built once and not per record. It allows more digits than a usual
    // date has, because auditText writes a year of up to 65535 and other parts of up to 255.
    static const QRegularExpression timePattern(
        QStringLiteral("^(\\d{1,5})-(\\d{1,3})-(\\d{1,3}) (\\d{1,3}):(\\d{1,3}):(\\d{1,3})$"));
    AuditRecord record;
    const QRegularExpressionMatch time = timePattern.match(in.text(object, "time"));
    const auto part = [&time](int n) { return time.captured(n).toUInt(); };
    // The digit counts still let through values such as 999, so the ranges are tested before the
    // narrowing casts. This is no calendar check: month 99 loads, since the record just holds
    // bytes.
    if (!time.hasMatch() || part(1) > 0xFFFF || part(2) > 255 || part(3) > 255 || part(4) > 255 ||
        part(5) > 255 || part(6) > 255) {
        in.fail(QStringLiteral("time is not \"YYYY-MM-DD hh:mm:ss\""));
    } else {
        record.year = static_cast<std::uint16_t>(part(1));
        record.month = static_cast<std::uint8_t>(part(2));
        record.day = static_cast<std::uint8_t>(part(3));
        record.hour = static_cast<std::uint8_t>(part(4));
        record.minute = static_cast<std::uint8_t>(part(5));
        record.second = static_cast<std::uint8_t>(part(6));
    }
    record.userId = static_cast<std::uint32_t>(in.integer(object, "user", 0, 0xFFFFFFFF, 0));
    record.mode = in.byte(object, "mode", 0);
    record.type = in.byte(object, "type", 0);
    record.result = in.byte(object, "result", 0);
    return record;
}

// --- the other sections ---

QJsonObject settingsToJson(const LockSettings &settings)
{
    QJsonObject object;
    object.insert(QLatin1String("openTime"), settings.openTime);
    object.insert(QLatin1String("audio"), settings.audio);
    object.insert(QLatin1String("lockout"), settings.lockout);
    object.insert(QLatin1String("regLevel"), settings.regLevel);
    object.insert(QLatin1String("matchLevel"), settings.matchLevel);
    object.insert(QLatin1String("multiEntry"), settings.multiEntry);
    return object;
}

// A missing setting takes the default of a newly added lock, from a default-built LockSettings.
// The limits are inclusive.
LockSettings settingsFromJson(const QJsonObject &object, JsonFieldReader &in)
{
    const LockSettings d;
    const auto code = [&](const char *key, int max, std::uint8_t fallback) {
        return static_cast<std::uint8_t>(in.integer(object, key, 0, max, fallback));
    };
    // The values are matched to the members by position, so this order must follow the declaration
    // of LockSettings.
    return LockSettings{code("openTime", 4, d.openTime),     code("audio", 2, d.audio),
                        code("lockout", 1, d.lockout),       code("regLevel", 8, d.regLevel),
                        code("matchLevel", 9, d.matchLevel), code("multiEntry", 1, d.multiEntry)};
}

QJsonObject zoneScheduleToJson(const ZoneScheduleEntry &entry)
{
    QJsonObject object;
    object.insert(QLatin1String("sequence"), entry.sequence);
    object.insert(QLatin1String("type"), entry.type);
    object.insert(QLatin1String("dayCode"), entry.dayCode);
    putWindow(object, entry.window);
    return object;
}

QJsonObject holidayToJson(const HolidayEntry &entry)
{
    QJsonObject object;
    object.insert(QLatin1String("sequence"), entry.sequence);
    object.insert(QLatin1String("start"), pairText(entry.startMonth, entry.startDay, '-'));
    object.insert(QLatin1String("end"), pairText(entry.endMonth, entry.endDay, '-'));
    return object;
}

QJsonObject firmwareToJson(const FirmwareInfo &firmware)
{
    QJsonObject object;
    object.insert(QLatin1String("major"), firmware.major);
    object.insert(QLatin1String("minor"), firmware.minor);
    object.insert(QLatin1String("imageSize"), static_cast<qint64>(firmware.imageSize));
    object.insert(QLatin1String("imageSha256"), QString::fromStdString(firmware.imageSha256));
    return object;
}

// The fallbacks come from the default-built value, so a file without this section gives version
// 1.0 and no image.
FirmwareInfo firmwareFromJson(const QJsonObject &object, JsonFieldReader &in)
{
    FirmwareInfo firmware;
    firmware.major = in.byte(object, "major", firmware.major);
    firmware.minor = in.byte(object, "minor", firmware.minor);
    firmware.imageSize =
        static_cast<std::uint32_t>(in.integer(object, "imageSize", 0, 0xFFFFFFFF, 0));
    firmware.imageSha256 = in.text(object, "imageSha256").toStdString();
    return firmware;
}

// Lists are split into their elements and parsed one element at a time.
class ListReader
{
  public:
    // Keeps references to both arguments and must not outlive them.
    ListReader(const std::map<QString, JsonPiece> &lists, JsonFieldReader &in)
        : m_lists(lists), m_in(in)
    {
    }

    // Passes the elements to readElement in file order and stops at the first failure. A list that
    // is not in the file is no failure and leaves its part of the state empty.
    template <typename Read> void read(const char *key, std::size_t max, Read readElement)
    {
        const auto found = m_lists.find(QLatin1String(key));
        if (!m_in.ok() || found == m_lists.end())
            return;
        QString error;
        const std::optional<std::vector<JsonPiece>> elements = splitJsonArray(found->second, error);
        if (!elements) {
            m_in.fail(QStringLiteral("%1: %2").arg(QLatin1String(key), error));
            return;
        }
        // The count is known after the split, so an overlong list is turned down before any
        // element is parsed.
        if (elements->size() > max) {
            m_in.fail(
                QStringLiteral("%1 has more than %2 entries").arg(QLatin1String(key)).arg(max));
            return;
        }
        for (std::size_t i = 0; m_in.ok() && i < elements->size(); ++i) {
            // Set before parsing, so that a failure in the element belongs to its place, such as
            // users[3], counted from 0.
            m_in.at(QStringLiteral("%1[%2]").arg(QLatin1String(key)).arg(i));
            const std::optional<QJsonValue> value = parseJsonValue((*elements)[i], error);
            if (!value)
                m_in.fail(error);
            else if (!value->isObject())
                m_in.fail(QStringLiteral("not an object"));
            else
                readElement(value->toObject());
        }
        m_in.at({});
    }

  private:
    const std::map<QString, JsonPiece> &m_lists;
    JsonFieldReader &m_in;
};

// Keys named here are set aside as text by readStateJson. Each needs a read() call there too:
// without one its content is dropped silently, and a read() for a key missing here finds nothing.
const char *const kListKeys[] = {"users", "zoneSchedules", "holidays", "ggmSchedules", "audit"};

// A user spread over indented lines.
QByteArray userText(const LockUser &user)
{
    QByteArray text = QJsonDocument(userToJson(user)).toJson(QJsonDocument::Indented);
    // The indented form ends in a line break, which would separate the element from the comma that
    // follows it.
    text.chop(1);
    // Eight spaces match the depth at which StateWriter::list places elements. Line breaks inside
    // JSON strings are escaped, so this changes layout only.
    return text.replace('\n', "\n        ");
}

// An element on one line.
template <typename ToJson> auto compactText(ToJson toJson)
{
    // The returned function holds its own copy of toJson and accepts plain elements as well as the
    // key and value pairs of a map.
    return [toJson](const auto &item) {
        return QJsonDocument(toJson(item)).toJson(QJsonDocument::Compact);
    };
}

// Writes one section after another, each element as it is made, so that a
// full state never exists as one document in memory. The text goes to the
// device in large pieces: a full lock's file is written with a few writes.
class StateWriter
{
  public:
    // put() appends before it looks at the size, so the buffer can exceed one piece by the text
    // just added. Twice the piece takes that in without growing, for texts up to a piece long.
    explicit StateWriter(QIODevice &out) : m_out(out) { m_pending.reserve(2 * kPiece); }

    void put(QByteArrayView text)
    {
        m_pending.append(text);
        if (m_pending.size() >= kPiece)
            flush();
    }

    // The caller has to set last on the final member of the object, since JSON allows no comma
    // there.
    void member(const char *key, const QJsonValue &value, bool last = false)
    {
        // QJsonDocument takes only an array or an object at the top, so a single value is wrapped:
        // 1 is written as [1] and then stripped to 1.
        QJsonArray wrapper{value};
        QByteArray text = QJsonDocument(wrapper).toJson(QJsonDocument::Compact);
        text = text.mid(1, text.size() - 2); // the value without the brackets
        put("    \"" + QByteArray(key) + "\": " + text + (last ? "\n" : ",\n"));
    }

    // A list with one element per line; toText gives each element's text.
    template <typename Items, typename ToText>
    void list(const char *key, const Items &items, ToText toText, bool last = false)
    {
        put("    \"" + QByteArray(key) + "\": [");
        // Separators go in front of elements, so the end of the list need not be known. An empty
        // list stays on one line as [].
        bool first = true;
        for (const auto &item : items) {
            put(first ? "\n        " : ",\n        ");
            put(toText(item));
            first = false;
        }
        put(first ? "]" : "\n    ]");
        put(last ? "\n" : ",\n");
    }

    // Writes what is still pending; false when the device refused a write.
    bool finish()
    {
        flush();
        return m_ok;
    }

  private:
    static constexpr qsizetype kPiece = 256 * 1024;

    void flush()
    {
        // A refused or short write sticks: later pieces are dropped without another attempt, and
        // finish() reports it. Callers of put() therefore need no checks of their own.
        m_ok = m_ok && m_out.write(m_pending) == m_pending.size();
        m_pending.resize(0); // keeps the capacity for the next piece
    }

    QIODevice &m_out;
    QByteArray m_pending;
    bool m_ok = true;
};

} // namespace

// True means that the device took the whole text; flushing the device is left to the caller. With
// a null cache each user is formatted anew.
bool writeStateJson(const LockState &state, QIODevice &out, UserTextCache *cache)
{
    StateWriter writer(out);
    writer.put("{\n");
    writer.member("format", kFormat);
    writer.member("version", kFormatVersion);
    writer.member("clockOffsetSeconds", static_cast<qint64>(state.clockOffsetSeconds));
    writer.member("firmware", firmwareToJson(state.firmware));
    writer.member("settings", settingsToJson(state.settings));
    // text() only adds or refreshes entries, so without this step deleted users and their
    // templates would stay in memory.
    if (cache)
        cache->keepOnly(state.users);
    writer.list("users", state.users, [cache](const auto &entry) {
        return cache ? cache->text(entry.first, entry.second) : userText(entry.second);
    });
    writer.list("zoneSchedules", state.zoneSchedules, compactText(zoneScheduleToJson));
    writer.list("holidays", state.holidays, compactText(holidayToJson));
    // The map's key is the day code and is not part of the window, so it is added to the object
    // here.
    writer.list("ggmSchedules", state.ggmSchedules, compactText([](const auto &entry) {
                    QJsonObject object;
                    object.insert(QLatin1String("dayCode"), entry.first);
                    putWindow(object, entry.second);
                    return object;
                }));
    writer.list("audit", state.audit.records(), auditText, true);
    writer.put("}\n");
    return writer.finish();
}

// Compares the whole user with the copy from the last call, so nobody has to report a change. The
// reference holds until the entry is refreshed or erased.
const QByteArray &UserTextCache::text(std::uint32_t id, const LockUser &user)
{
    const auto found = m_entries.find(id);
    if (found != m_entries.end() && found->second.user.record == user.record &&
        found->second.user.templates == user.templates)
        return found->second.text;
    Entry &entry = m_entries[id];
    entry.user = user;
    entry.text = userText(user);
    return entry.text;
}

void UserTextCache::keepOnly(const std::map<std::uint32_t, LockUser> &users)
{
    // Both maps are in ID order: one walk finds the users that are gone.
    auto user = users.begin();
    // With entries 1111, 1112, 1113 and users 1111, 1113, the walk keeps 1111, moves on to user
    // 1113, erases 1112 and keeps 1113. The loop header has no step, because erase already returns
    // the next entry.
    for (auto entry = m_entries.begin(); entry != m_entries.end();) {
        while (user != users.end() && user->first < entry->first)
            ++user;
        if (user == users.end() || user->first != entry->first)
            entry = m_entries.erase(entry);
        else
            ++entry;
    }
}

// The caller's state is untouched unless the result is true; on false, error holds the reason.
bool readStateJson(QByteArrayView json, LockState &state, QString &error)
{
    const std::optional<std::vector<JsonMember>> members = splitJsonObject(json, error);
    if (!members)
        return false;
    QJsonObject root;
    std::map<QString, JsonPiece> lists;
    for (const JsonMember &member : *members) {
        const bool isList =
            std::any_of(std::begin(kListKeys), std::end(kListKeys),
                        [&](const char *key) { return member.key == QLatin1String(key); });
        if (isList) {
            lists[member.key] = member.value;
            continue;
        }
        const std::optional<QJsonValue> value = parseJsonValue(member.value, error);
        if (!value)
            return false;
        // Members with unknown names must still parse but are not looked at afterwards.
        root.insert(member.key, *value);
    }

    JsonFieldReader in;
    const QString format = in.text(root, "format");
    // An empty format is accepted; only a different one fails.
    if (!format.isEmpty() && format != kFormat)
        in.fail(QStringLiteral("format is not \"%1\"").arg(kFormat));
    // Called for its range check alone; the value is not used.
    in.integer(root, "version", 1, kFormatVersion, kFormatVersion);

    LockState loaded;
    // The limits are 2^40 seconds either way, about 34,800 years. The cast comes before the shift
    // because an int cannot be shifted by 40.
    loaded.clockOffsetSeconds =
        in.integer(root, "clockOffsetSeconds", -(qint64(1) << 40), qint64(1) << 40, 0);
    in.at(QStringLiteral("firmware"));
    loaded.firmware = firmwareFromJson(root.value(QLatin1String("firmware")).toObject(), in);
    in.at(QStringLiteral("settings"));
    loaded.settings = settingsFromJson(root.value(QLatin1String("settings")).toObject(), in);
    in.at({});
    ListReader listReader(lists, in);
    // 625 is 5 x 5 x 5 x 5, the number of valid user IDs.
    listReader.read("users", 625, [&](const QJsonObject &object) {
        LockUser user = userFromJson(object, in);
        const std::uint32_t id = getLe32(user.record.data());
        // The reader is tested first so that a half-read user is not stored. emplace keeps the
        // earlier user on a repeated ID and reports it, which makes the file invalid.
        if (in.ok() && !loaded.users.emplace(id, std::move(user)).second)
            in.fail(QStringLiteral("user %1 is listed twice").arg(id));
    });
    listReader.read("zoneSchedules", kMaxZoneSchedules, [&](const QJsonObject &object) {
        // Entries keep their file order, and equal sequence numbers are not turned down here.
        loaded.zoneSchedules.push_back(
            ZoneScheduleEntry{in.byte(object, "sequence", 0), in.byte(object, "type", 0),
                              in.byte(object, "dayCode", 0), in.window(object)});
    });
    listReader.read("holidays", kMaxHolidays, [&](const QJsonObject &object) {
        HolidayEntry entry;
        entry.sequence = in.byte(object, "sequence", 0);
        in.bytePair(object, "start", '-', entry.startMonth, entry.startDay);
        in.bytePair(object, "end", '-', entry.endMonth, entry.endDay);
        loaded.holidays.push_back(entry);
    });
    listReader.read("ggmSchedules", kDayCodeCount, [&](const QJsonObject &object) {
        const auto dayCode =
            static_cast<std::uint8_t>(in.integer(object, "dayCode", 1, kDayCodeCount, 1));
        // A second window for the same day code is a failure and does not replace the first.
        if (!loaded.ggmSchedules.emplace(dayCode, in.window(object)).second)
            in.fail(QStringLiteral("day code %1 is listed twice").arg(dayCode));
    });
    listReader.read("audit", kMaxAuditRecords, [&](const QJsonObject &object) {
        loaded.audit.append(auditFromJson(object, in));
    });
    // One check covers the header, the sections and the lists, since they share this reader.
    if (!in.ok()) {
        error = in.error();
        return false;
    }
    state = std::move(loaded);
    return true;
}

} // namespace locksim
