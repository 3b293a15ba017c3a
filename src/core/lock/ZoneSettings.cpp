/*
 * Keeps one table that ties each zone setting to its column, label and choices, and uses it both
 * to read a zone's settings and to write a changed one. The table is indexed by the numeric value
 * of ZoneSetting, so the enum, the table and the codes array must keep the same order. Reading
 * binds local text buffers to the select and converts them afterwards; writing builds an update
 * statement from the same column names.
 */
#include "core/lock/ZoneSettings.h"

#include "core/db/DbHelpers.h"

#include <cstdlib>
#include <vector>

namespace
{

constexpr int kZoneNameLength = 20;

// `first` takes position 0 when given and shifts the levels by one. With "0 : Default" position 1
// is "1 : Lowest", so position and level agree; without it position 0 is "1 : Lowest", so the
// stored code is the level minus 1.
QStringList levels(const char *first)
{
    QStringList items;
    if (first)
        items.append(QString::fromLatin1(first));
    const char *names[] = {"Lowest",       "Lower", "Low",    "Below Normal", "Normal",
                           "Above Normal", "High",  "Higher", "Highest"};
    for (int level = 1; level <= 9; ++level)
        items.append(
            QStringLiteral("%1 : %2").arg(level).arg(QString::fromLatin1(names[level - 1])));
    return items;
}

// The position is one less than the seconds shown: "1 seconds" is stored as 0 and "5 seconds" as
// 4.
QStringList openTimes()
{
    QStringList items;
    for (int seconds = 1; seconds <= 5; ++seconds)
        items.append(QStringLiteral("%1 seconds").arg(seconds));
    return items;
}

// Built on the first call and kept for the life of the program, so the span that ZoneSettingLists
// returns stays valid. The longest list has ten items, positions 0 to 9, which still fits a
// one-character code.
const std::vector<ZoneSettingList> &lists()
{
    static const std::vector<ZoneSettingList> all = {
        {ZoneSetting::OpenTime, "opentime", QStringLiteral("Open time"), openTimes()},
        {ZoneSetting::Audio,
         "audio",
         QStringLiteral("Audio"),
         {QStringLiteral("1(Mute)"), QStringLiteral("2(Norm)"), QStringLiteral("3(High)")}},
        {ZoneSetting::Lockout,
         "lockout",
         QStringLiteral("Three Strike Lockout"),
         {QStringLiteral("ON"), QStringLiteral("OFF")}},
        {ZoneSetting::RegLevel, "reg_level", QStringLiteral("Reg. Level"), levels(nullptr)},
        {ZoneSetting::MatchLevel, "match_level", QStringLiteral("Matching Level"),
         levels("0 : Default")},
        {ZoneSetting::MultiEntry,
         "multientry",
         QStringLiteral("Mulitple code entry"),
         {QStringLiteral("FP or Card"), QStringLiteral("Card and FP")}},
    };
    return all;
}

} // namespace

std::span<const ZoneSettingList> ZoneSettingLists()
{
    return lists();
}

ZoneSettingsRecord ReadZoneSettings(int zoneId)
{
    // One-character codes; a buffer of TextBufferSize(1) bytes each.
    std::vector<char> name(TextBufferSize(kZoneNameLength), '\0');
    // The column descriptions hold raw pointers into these buffers, so the buffers must neither
    // move nor end before the select has run.
    std::array<std::array<char, TextBufferSize(1)>, kZoneSettingCount> codes{};
    const auto text = [](const char *column, char *buffer, SQLLEN size) {
        return ColumnDesc{column, SQL_C_CHAR, buffer, size, nullptr};
    };
    std::vector<ColumnDesc> columns = {text("name", name.data(), static_cast<SQLLEN>(name.size()))};
    // The select's order: opentime, audio, reg_level, match_level, lockout, multientry.
    for (ZoneSetting setting :
         {ZoneSetting::OpenTime, ZoneSetting::Audio, ZoneSetting::RegLevel, ZoneSetting::MatchLevel,
          ZoneSetting::Lockout, ZoneSetting::MultiEntry}) {
        // The select's order differs from the enum's, so the slot comes from the setting and not
        // from the loop count: lockout is bound after match_level but lands in slot 2.
        const auto index = static_cast<std::size_t>(setting);
        columns.push_back(text(lists()[index].column, codes[index].data(), TextBufferSize(1)));
    }
    ZoneSettingsRecord record;
    if (SelectById("tZone", zoneId, columns) != SelectResult::Row)
        return record;
    record.name = QString::fromUtf8(name.data());
    for (std::size_t i = 0; i < codes.size(); ++i)
        record.codes[i] = std::atoi(codes[i].data());
    return record;
}

// The position is quoted because the column holds text; Lockout, position 1, zone 7 gives "update
// tZone set lockout = '1' where id = 7", which is OFF.
std::string ZoneSettingStatement(ZoneSetting setting, int position, int zoneId)
{
    return std::string("update tZone set ") + lists()[static_cast<std::size_t>(setting)].column +
           " = '" + std::to_string(position) + "' where id = " + std::to_string(zoneId);
}

bool StoreZoneSetting(ZoneSetting setting, int position, int zoneId)
{
    return ExecuteStatement(ZoneSettingStatement(setting, position, zoneId));
}
