#pragma once

// The six operating settings of a lock, kept in the lock's row of tZone:
// door open time, sound volume, three-strike lockout, fingerprint
// registration and matching levels, and the multiple-code entry rule. Each
// is stored as a one-character text holding the position of the chosen item
// in the setting's list (first item 0), and the lock receives the codes
// unchanged, in the order of ZoneSetting, with the next upload; a change is
// written to the database at once and never sent to the lock by itself.
// User-interface thread.

#include <QString>
#include <QStringList>

#include <array>
#include <span>
#include <string>

// In the order of the view's lists and of the lock's settings record.
enum class ZoneSetting { OpenTime, Audio, Lockout, RegLevel, MatchLevel, MultiEntry };
inline constexpr int kZoneSettingCount = 6;

struct ZoneSettingList {
    ZoneSetting setting;
    const char *column; // the tZone column
    QString label;
    QStringList items; // position 0 first
};

// The six lists, in ZoneSetting order.
std::span<const ZoneSettingList> ZoneSettingLists();

struct ZoneSettingsRecord {
    QString name;
    // The integer values of the stored texts, indexed by ZoneSetting.
    std::array<int, kZoneSettingCount> codes{};
};

// SelectById of tZone for the zone: name and the six codes. A row that
// cannot be read gives an empty name and every code 0.
ZoneSettingsRecord ReadZoneSettings(int zoneId);

// "update tZone set <column> = '<position>' where id = <zone>".
std::string ZoneSettingStatement(ZoneSetting setting, int position, int zoneId);
// Runs the setting's statement with ExecuteStatement; true when it ran (a
// zone without a row updates nothing and still runs).
bool StoreZoneSetting(ZoneSetting setting, int position, int zoneId);
