// The zone settings: their lists, their statements and their rows in tZone.

#include "core/lock/ZoneSettings.h"

#include "core/app/ProcessState.h"
#include "support/DatabaseTest.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace
{

// One expected list: its column in tZone, its label, its length and its two end items.
struct ListCase {
    ZoneSetting setting;
    const char *column;
    const char *label;
    int count;
    const char *first;
    const char *last;
};

class ZoneSettingListTest : public ::testing::TestWithParam<ListCase>
{
};

TEST_P(ZoneSettingListTest, HoldsItsItemsInCodeOrder)
{
    const ListCase c = GetParam();
    // The setting's numeric value is its index in the lists. Moving an enumerator without moving
    // its list fails at the next check.
    const ZoneSettingList &list = ZoneSettingLists()[static_cast<std::size_t>(c.setting)];
    EXPECT_EQ(list.setting, c.setting);
    EXPECT_STREQ(list.column, c.column);
    EXPECT_EQ(list.label, QString::fromLatin1(c.label));
    // Fatal, because first() and last() need a list that is not empty.
    ASSERT_EQ(list.items.size(), c.count);
    EXPECT_EQ(list.items.first(), QString::fromLatin1(c.first));
    EXPECT_EQ(list.items.last(), QString::fromLatin1(c.last));
}

// An item's position, counted from 0, is the code stored for it, so the order matters as much as
// the texts. Code 4 of the open time is "5 seconds" and code 1 of the lockout is "OFF". Texts are
// compared character by character.
INSTANTIATE_TEST_SUITE_P(
    Settings, ZoneSettingListTest,
    ::testing::Values(
        ListCase{ZoneSetting::OpenTime, "opentime", "Open time", 5, "1 seconds", "5 seconds"},
        ListCase{ZoneSetting::Audio, "audio", "Audio", 3, "1(Mute)", "3(High)"},
        ListCase{ZoneSetting::Lockout, "lockout", "Three Strike Lockout", 2, "ON", "OFF"},
        ListCase{ZoneSetting::RegLevel, "reg_level", "Reg. Level", 9, "1 : Lowest", "9 : Highest"},
        ListCase{ZoneSetting::MatchLevel, "match_level", "Matching Level", 10, "0 : Default",
                 "9 : Highest"},
        ListCase{ZoneSetting::MultiEntry, "multientry", "Mulitple code entry", 2, "FP or Card",
                 "Card and FP"}),
    [](const ::testing::TestParamInfo<ListCase> &info) { return std::string(info.param.column); });

// Index 3 is the registration level and index 4 the matching level. The second has "0 : Default"
// in front, so the same text sits one position later there: "9 : Highest" is code 8 in the first
// and code 9 in the second.
TEST(ZoneSettingLevelsTest, NameEveryLevel)
{
    const QStringList &levels = ZoneSettingLists()[3].items;
    EXPECT_EQ(levels,
              QStringList({"1 : Lowest", "2 : Lower", "3 : Low", "4 : Below Normal", "5 : Normal",
                           "6 : Above Normal", "7 : High", "8 : Higher", "9 : Highest"}));
    EXPECT_EQ(ZoneSettingLists()[4].items.mid(1), levels);
}

struct StatementCase {
    ZoneSetting setting;
    int position;
    int zone;
    const char *statement;
};

// The statement carries the position as quoted text and the zone as a bare number. Position 4 for
// zone 3 gives opentime = '4' where id = 3.
class ZoneSettingStatementTest : public ::testing::TestWithParam<StatementCase>
{
};

TEST_P(ZoneSettingStatementTest, NamesTheColumnThePositionAndTheZone)
{
    const StatementCase c = GetParam();
    EXPECT_EQ(ZoneSettingStatement(c.setting, c.position, c.zone), c.statement);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ZoneSettingStatementTest,
    ::testing::Values(
        StatementCase{ZoneSetting::OpenTime, 4, 3, "update tZone set opentime = '4' where id = 3"},
        StatementCase{ZoneSetting::Audio, 0, 12, "update tZone set audio = '0' where id = 12"},
        StatementCase{ZoneSetting::Lockout, 1, 5555,
                      "update tZone set lockout = '1' where id = 5555"},
        StatementCase{ZoneSetting::RegLevel, 8, 1, "update tZone set reg_level = '8' where id = 1"},
        StatementCase{ZoneSetting::MatchLevel, 9, 2,
                      "update tZone set match_level = '9' where id = 2"},
        StatementCase{ZoneSetting::MultiEntry, 1, 0,
                      "update tZone set multientry = '1' where id = 0"}));

class ZoneSettingsRowTest : public DatabaseTest
{
  protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function only, so it has
        // to be asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The prompter is created after the base SetUp and removed before the base TearDown, so it
        // lives only while the process state is set up for the test. It is optional because a
        // skipped test never creates it.
        m_prompter.emplace();
        // Lock 3 as a new lock leaves it, lock 4 with changed settings.
        for (const char *row : {"(3, 'Door', '2', '1', '2', '3', '0', '0')",
                                "(4, 'Gate', '4', '7', '8', '9', '1', 'x')"})
            prepare(QStringLiteral("insert into tZone (id, name, opentime, audio, reg_level, "
                                   "match_level, lockout, multientry) values ") +
                    QString::fromLatin1(row));
    }
    void TearDown() override
    {
        m_prompter.reset();
        DatabaseTest::TearDown();
    }

    QStringList zoneRows()
    {
        return rows(QStringLiteral("select id, opentime, audio, lockout, reg_level, match_level, "
                                   "multientry from tZone order by id"));
    }

    std::optional<ScopedPrompter> m_prompter;
};

using Codes = std::array<int, kZoneSettingCount>;

// The codes follow the order of ZoneSettingLists. Row 3 was inserted with open time 2, audio 1,
// levels 2 and 3, lockout 0 and multi entry 0, and it comes back as 2, 1, 0, 2, 3, 0.
TEST_P(ZoneSettingsRowTest, ReadsTheNameAndTheSixCodesInListOrder)
{
    const ZoneSettingsRecord newLock = ReadZoneSettings(3);
    EXPECT_EQ(newLock.name, QStringLiteral("Door"));
    EXPECT_EQ(newLock.codes, (Codes{2, 1, 0, 2, 3, 0}));
    // Codes outside a list come back as they are; a text that is no number reads 0.
    EXPECT_EQ(ReadZoneSettings(4).codes, (Codes{4, 7, 1, 8, 9, 0}));

    // A zone without a row gives an empty name and six zeros, and no prompt. Zeros alone are also
    // valid codes, so the empty name is what tells it apart here.
    const ZoneSettingsRecord missing = ReadZoneSettings(5);
    EXPECT_TRUE(missing.name.isEmpty());
    EXPECT_EQ(missing.codes, Codes{});
    EXPECT_TRUE(m_prompter->get().prompts().isEmpty());
}

TEST_P(ZoneSettingsRowTest, StoresOneSettingOfOneZone)
{
    ASSERT_TRUE(StoreZoneSetting(ZoneSetting::OpenTime, 4, 3));
    ASSERT_TRUE(StoreZoneSetting(ZoneSetting::Lockout, 1, 3));
    // Just the open time and the lockout of zone 3 have changed, from 2 and 0 to 4 and 1. Zone 4
    // keeps even its codes outside the lists.
    EXPECT_EQ(zoneRows(), QStringList({"3|4|1|1|2|3|0", "4|4|7|1|8|9|x"}));
    // A zone without a row: the statement runs and changes nothing.
    EXPECT_TRUE(StoreZoneSetting(ZoneSetting::Audio, 2, 0));
    EXPECT_EQ(zoneRows(), QStringList({"3|4|1|1|2|3|0", "4|4|7|1|8|9|x"}));
    EXPECT_TRUE(m_prompter->get().prompts().isEmpty());
}

VIGILO_BACKENDS(ZoneSettingsRowTest);

} // namespace
