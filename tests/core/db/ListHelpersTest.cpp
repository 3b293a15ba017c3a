/*
 * Runs the list-filling helpers with real queries against a test database and compares what they
 * deliver. Rows go in first, then a helper runs a query and hands formatted texts to a recording
 * sink or appends row records, and the test checks texts and positions. The helpers take columns
 * by their place in the select list, so the order of the columns is part of each test's setup.
 * Several tests count on the groups 0 (Unassigned) and 1 (GGM) being there from the start.
 */
#include "BackendTest.h"
#include "DbRows.h"
#include "LockProbe.h"
#include "RecordingSinks.h"

#include "core/db/DbHelpers.h"
#include "core/db/ListHelpers.h"

#include <gtest/gtest.h>

namespace
{

// Gives a value of exactly the asked length: a count of 1 in four bytes, then filler. Data of 804
// bytes holds one whole 800-byte record, 803 bytes fall one short.
std::string fingerprintData(int bytes)
{
    std::string data(static_cast<std::size_t>(bytes), '\x11');
    // Below four bytes the replacement would lengthen the string. The explicit length of 4 is
    // needed because a plain literal would end at its first zero byte.
    if (bytes >= 4)
        data.replace(0, 4, std::string("\x01\x00\x00\x00", 4));
    return data;
}

class ListHelpersTest : public BackendTest
{
  protected:
    // A null fpdata leaves the column out of the insert, while a pointer to an empty string stores
    // a value of no bytes.
    void addUser(int id, int group, const char *validtype, const std::string *fpdata,
                 const char *card = "")
    {
        TestParams params;
        params.integer("id", id)
            .integer("g_id", group)
            .text("fname", "First")
            .text("lname", std::to_string(id))
            .text("validtype", validtype)
            .text("cardnum", card);
        if (fpdata)
            params.bytes("fpdata", *fpdata);
        ASSERT_TRUE(InsertRow("tUser", params));
    }
};

TEST_P(ListHelpersTest, FillIdNameComboPadsTheIdAndHoldsTheLockMeanwhile)
{
    RecordingCombo combo;
    // Starts true and turns false as soon as one append finds the lock held. It would stay true if
    // no row were appended, so an empty fetch cannot pass the check below.
    bool lockFreeDuringFetch = true;
    combo.onAppend = [&] {
        lockFreeDuringFetch = lockFreeDuringFetch && databaseLockFreeForOthers();
    };
    EXPECT_TRUE(FillIdNameCombo(combo, "select id, name from tgroup order by id", 2));
    EXPECT_EQ(combo.texts, QStringList({"00  Unassigned", "01  GGM"}));
    EXPECT_FALSE(lockFreeDuringFetch);
    EXPECT_TRUE(databaseLockFreeForOthers());
}

TEST_P(ListHelpersTest, FillPersonListAppendsAtTheEndAndReadsMissingColumnsAsEmpty)
{
    prepare(QStringLiteral(
        "insert into tUser (id, g_id, fname, lname) values (1111, 4, 'Ann', 'Lee')"));
    prepare(QStringLiteral("insert into tUser (id, g_id, fname) values (1112, 5, 'Bo')"));
    RecordingReport report;
    // With one row already there, inserting at index 0 would be noticed; the two calls together
    // must use 1, 2 and 3.
    report.rows.append(QStringList({"already", "there"}));
    EXPECT_TRUE(FillPersonList(report, "select id, fname, lname, g_id from tUser order by id", 4));
    // Only two columns come back, so the last name and the group are missing: the blank between
    // the names stays, and the group shows as 00.
    EXPECT_TRUE(FillPersonList(report, "select id, name from tGroup where id > 0 order by id", 2));
    EXPECT_EQ(report.indices, QList<int>({1, 2, 3}));
    EXPECT_EQ(report.rows[1], QStringList({"1111", "Ann Lee", "04"}));
    EXPECT_EQ(report.rows[2], QStringList({"1112", "Bo ", "05"}));
    EXPECT_EQ(report.rows[3], QStringList({"01", "GGM ", "00"}));
}

TEST_P(ListHelpersTest, FillUserListRendersModeFingerprintAndGroup)
{
    const std::string full = fingerprintData(804);
    const std::string shortOne = fingerprintData(803);
    const std::string empty;
    addUser(1111, 1, "1", &full, "");
    addUser(1112, 1, "1", &shortOne, "");
    addUser(1113, 1, "2", &empty, "12345678901234");
    addUser(1114, 1, "4", nullptr, "77");
    RecordingReport report;
    EXPECT_TRUE(FillUserList(report,
                             "select u.id, u.fname, u.lname, g.id, g.name, u.validtype, u.fpdata, "
                             "u.cardnum from tUser u, tGroup g where u.g_id = g.id order by u.id",
                             4));
    ASSERT_EQ(report.rows.size(), 4);
    // "Y" needs a whole record: 804 bytes give it, while 803 bytes, an empty value and a null give
    // "N". Type 4 has no mode text here, yet its card number is still shown.
    EXPECT_EQ(report.rows[0], QStringList({"1111", "First 1111", "[01]  GGM", "FP", "Y", ""}));
    EXPECT_EQ(report.rows[1], QStringList({"1112", "First 1112", "[01]  GGM", "FP", "N", ""}));
    EXPECT_EQ(report.rows[2],
              QStringList({"1113", "First 1113", "[01]  GGM", "Card", "N", "12345678901234"}));
    EXPECT_EQ(report.rows[3], QStringList({"1114", "First 1114", "[01]  GGM", "", "N", "77"}));
}

TEST_P(ListHelpersTest, FillHolidayListShowsDatesAsMonthSlashDay)
{
    prepare(QStringLiteral("insert into tHoliday (id, name, start_date, end_date) "
                           "values (1, 'New Year', '0101', '0101')"));
    prepare(QStringLiteral("insert into tHoliday (id, name, start_date, end_date) "
                           "values (3, 'Xmas', '1224', '1226')"));
    // Both dates are null here and must give empty texts, not a lone slash.
    prepare(QStringLiteral("insert into tHoliday (id, name) values (5, 'Undated')"));
    RecordingReport report;
    EXPECT_TRUE(
        FillHolidayList(report, "select name, start_date, end_date from tHoliday order by name"));
    EXPECT_EQ(report.rows, QList<QStringList>({{"New Year", "01/01", "01/01"},
                                               {"Undated", "", ""},
                                               {"Xmas", "12/24", "12/26"}}));
}

TEST_P(ListHelpersTest, ReadRowsAppendsOneRecordPerRow)
{
    prepare(QStringLiteral("insert into tGroupSchedule (zid, gid, uid, type) values (3, 4, 0, 4)"));
    prepare(QStringLiteral("insert into tGroupSchedule (zid, gid, uid, type) values (7, 4, 0, 4)"));
    // The one record put in beforehand must survive, so two rows found make three records.
    std::vector<RowRecord> rows(1);
    EXPECT_TRUE(
        ReadRows("select distinct zid from tGroupSchedule where gid = 4 order by zid", rows));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].column1, 3);
    EXPECT_EQ(rows[2].column1, 7);
    EXPECT_TRUE(rows[2].column2.isEmpty());

    rows.clear();
    EXPECT_TRUE(ReadRows("select id, name, name, 'ab' from tGroup where id = 1", rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].column2, QStringLiteral("GGM"));
    EXPECT_EQ(rows[0].column4, QStringLiteral("ab"));
}

TEST_P(ListHelpersTest, AQueryThatCannotRunAddsNothingAndFails)
{
    RecordingCombo combo;
    EXPECT_FALSE(FillIdNameCombo(combo, "select id, name from tNoSuchTable", 2));
    EXPECT_TRUE(combo.texts.isEmpty());
    // The failure also shows in the process-wide database state, not just in the return value.
    EXPECT_EQ(GetDbState(), DbState::Unusable);
}

VIGILO_INSTANTIATE_BACKENDS(ListHelpersTest);

} // namespace
