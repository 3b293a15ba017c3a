// The holiday record's operations, row by row in the database.

#include "HolidayDatabase.h"

#include "core/db/ListHelpers.h"
#include "core/records/HolidayRecords.h"

#include <QList>

#include <vector>

namespace
{

// The rows of the holiday view's list.
class ListedRows : public ReportSink
{
  public:
    int itemCount() const override { return static_cast<int>(rows.size()); }
    // Rows go in at the index the filling code asks for, so the comparison covers the order as
    // well as the texts.
    void insertRow(int index, const QStringList &texts) override { rows.insert(index, texts); }
    QList<QStringList> rows;
};

struct ProposeCase {
    const char *name;
    std::vector<int> taken;
    int proposed;
};

// A name that needs quoting in a statement text, at the field's limit.
const QString kQuotedName = QStringLiteral("St. \"Pat's\" Day '%%'");

class HolidayRecordsTest : public HolidayDatabase
{
};

} // namespace

TEST_P(HolidayRecordsTest, ProposedIdsFollowTheOddIdRule)
{
    // The proposal is the lowest odd number not taken. With 1, 3, 5 and 9 taken the gap at 7 wins
    // over 11; with 3 and 5 taken it is 1; and 2 and 4 have no influence, so 1 to 4 lead to 5.
    const ProposeCase cases[] = {
        {"none", {}, 1},
        {"1 and 3", {1, 3}, 5},
        {"gap at 1", {3, 5}, 1},
        {"gap at 7", {1, 3, 5, 9}, 7},
        {"all five", {1, 3, 5, 7, 9}, 11},
        {"eleven as well", {1, 3, 5, 7, 9, 11}, 13},
        {"even ids do not count", {1, 2, 3, 4}, 5},
    };
    for (const ProposeCase &c : cases) {
        SCOPED_TRACE(c.name);
        db().raw().exec(QStringLiteral("delete from tHoliday")); // false when none was there
        // Rows left from the case before would shift the proposal, so the test stops here if the
        // table is not empty.
        ASSERT_EQ(db().rowCount(QStringLiteral("tHoliday")), 0);
        for (int id : c.taken)
            addHoliday(id, QStringLiteral("H%1").arg(id));
        EXPECT_EQ(ProposeHolidayId(), c.proposed);
    }
}

TEST_P(HolidayRecordsTest, AddedPeriodIsStoredAsMonthDayAndListedAsMonthSlashDay)
{
    ASSERT_TRUE(
        AddHoliday(1, QStringLiteral("Christmas"), QStringLiteral("1224"), QStringLiteral("1226")));
    ASSERT_TRUE(
        AddHoliday(3, QStringLiteral("New Year"), QStringLiteral("0101"), QStringLiteral("0101")));
    EXPECT_EQ(holidayRows(), QStringList({"1|Christmas|1224|1226", "3|New Year|0101|0101"}));

    ListedRows list;
    // The list shows name, start and end without the id, and the stored 1224 appears as 12/24.
    ASSERT_TRUE(FillHolidayList(list, kHolidayListQuery));
    EXPECT_EQ(list.rows, QList<QStringList>(
                             {{"Christmas", "12/24", "12/26"}, {"New Year", "01/01", "01/01"}}));
    EXPECT_TRUE(prompter().prompts().isEmpty());
}

TEST_P(HolidayRecordsTest, SeventhHolidayGetsTheNextOddIdWhileARepeatedIdIsRefused)
{
    for (int id : {1, 3, 5, 7, 9, 11})
        addHoliday(id, QStringLiteral("H%1").arg(id));
    // Id 11 is taken, so the insert is refused. The count of seven at the end, six rows plus the
    // one added later, confirms that it left nothing behind.
    EXPECT_FALSE(
        AddHoliday(11, QStringLiteral("Again"), QStringLiteral("0505"), QStringLiteral("0505")));
    // Asked after the refused add, which must not use up an id: 1 to 11 are taken, so 13 follows.
    const int id = ProposeHolidayId();
    ASSERT_TRUE(
        AddHoliday(id, QStringLiteral("Seventh"), QStringLiteral("0505"), QStringLiteral("0506")));
    EXPECT_EQ(holidayRows().last(), QStringLiteral("13|Seventh|0505|0506"));
    EXPECT_EQ(db().rowCount(QStringLiteral("tHoliday")), 7);
}

TEST_P(HolidayRecordsTest, ModifyChangesOnlyTheRowOfItsId)
{
    addHoliday(1, QStringLiteral("Spring"), QStringLiteral("0301"), QStringLiteral("0302"));
    addHoliday(3, QStringLiteral("Autumn"), QStringLiteral("0901"), QStringLiteral("0902"));
    // The id selects the row, and name, start and end are all replaced; the row with id 1 is there
    // to show that the statement reaches no further.
    ASSERT_TRUE(ModifyHoliday(3, QStringLiteral("Harvest"), QStringLiteral("1001"),
                              QStringLiteral("1015")));
    EXPECT_EQ(holidayRows(), QStringList({"1|Spring|0301|0302", "3|Harvest|1001|1015"}));
}

TEST_P(HolidayRecordsTest, QuotedNameIsLoadedAndDeletedWithAllItsNamesakes)
{
    // Ties the test name to the field's limit: if the limit changes, this stops the test until the
    // name is fitted to it again.
    ASSERT_EQ(kQuotedName.size(), kHolidayNameLength);
    // The rows go in through AddHoliday because the fixture's addHoliday pastes the name into the
    // statement text, where the apostrophe in this name would end the literal.
    ASSERT_TRUE(AddHoliday(1, kQuotedName, QStringLiteral("0317"), QStringLiteral("0318")));
    ASSERT_TRUE(
        AddHoliday(3, QStringLiteral("Other"), QStringLiteral("0401"), QStringLiteral("0401")));
    ASSERT_TRUE(AddHoliday(5, kQuotedName, QStringLiteral("0319"), QStringLiteral("0319")));

    const std::optional<HolidayRecord> loaded = LoadHolidayByName(kQuotedName);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name, kQuotedName);
    // Two rows carry this name and either may be loaded, so the test accepts both ids and then
    // demands the start date that belongs to the one it got.
    EXPECT_TRUE(loaded->id == 1 || loaded->id == 5) << loaded->id;
    EXPECT_EQ(loaded->startDate, loaded->id == 1 ? QStringLiteral("0317") : QStringLiteral("0319"));
    // This is only the beginning of the stored name; the lookup must match it whole.
    EXPECT_FALSE(LoadHolidayByName(QStringLiteral("St. ")));

    // One call removes both namesakes, ids 1 and 5, and leaves the row between them.
    ASSERT_TRUE(DeleteHolidayByName(kQuotedName));
    EXPECT_EQ(holidayRows(), QStringList({"3|Other|0401|0401"}));
    EXPECT_FALSE(LoadHolidayByName(kQuotedName));
}

VIGILO_BACKENDS(HolidayRecordsTest);
