/*
 * Runs the single-statement helpers against a live database, once for each back end supplied by
 * the macro at the end. Rows are put in place with prepare or with the writers under test. They
 * are read back either through the select helpers into bound buffers or through rows(), which
 * queries the raw connection and so does not depend on the helpers being tested. GetDbState gives
 * the outcome that the helpers share, and it is checked beside their return values wherever the
 * two could disagree.
 */
#include "BackendTest.h"
#include "DbRows.h"

#include "core/app/ProcessState.h"
#include "core/db/DbHelpers.h"
#include "core/db/EditRights.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace
{

class DbHelpersTest : public BackendTest
{
  protected:
    QStringList rows(const QString &query)
    {
        // A raw query that fails becomes a list with one telling line, so a comparison fails with
        // readable text and a broken query is not mistaken for an empty table.
        return db().raw().rows(query).value_or(QStringList{QStringLiteral("<query failed>")});
    }
};

TEST_P(DbHelpersTest, SelectByIdFetchesTheRowIntoTheBuffers)
{
    prepare(QStringLiteral("insert into tFacility (id, name, pwd) values (1, 'Tower', 'open')"));
    TextColumn name(20);
    TextColumn pwd(20);
    const ColumnDesc columns[] = {name.desc("name"), pwd.desc("pwd")};
    EXPECT_EQ(SelectById("tFacility", 1, columns), SelectResult::Row);
    EXPECT_EQ(name.value(), "Tower");
    EXPECT_EQ(pwd.value(), "open");
    // The indicator starts at 12345, so 4 proves that the fetch wrote it: the length of "open"
    // without the terminating zero.
    EXPECT_EQ(pwd.indicator, 4);
    EXPECT_EQ(GetDbState(), DbState::Ok);
}

TEST_P(DbHelpersTest, SelectWithoutRowLeavesTheBuffersAsTheyWere)
{
    // The buffer starts with known text because NoRow promises two things: a result distinct from
    // Failed, and targets the caller can go on using with the defaults put there beforehand.
    TextColumn pwd(20, "before");
    const ColumnDesc columns[] = {pwd.desc("pwd")};
    EXPECT_EQ(SelectById("tFacility", 1, columns), SelectResult::NoRow);
    EXPECT_EQ(SelectWhere("tFacility", "name = 'none'", columns), SelectResult::NoRow);
    EXPECT_EQ(pwd.value(), "before");
}

TEST_P(DbHelpersTest, CountOnAnEmptyTableIsOneRowOfZero)
{
    // Starting at 99 makes sure that the 0 below was really fetched. An aggregate without "group
    // by" yields one row even over an empty table, so callers that count get Row here and need no
    // NoRow branch.
    IntColumn count(99);
    const ColumnDesc columns[] = {count.desc("count(*)")};
    EXPECT_EQ(SelectWhere("tHoliday", "1=1", columns), SelectResult::Row);
    EXPECT_EQ(count.value, 0);
}

TEST_P(DbHelpersTest, ANullInAColumnWithoutIndicatorIsNoError)
{
    // The insert leaves out daycode, so the column is null.
    prepare(QStringLiteral("insert into tGroupSchedule (zid, gid, uid, type) values (3, 1, 0, 1)"));
    IntColumn type;
    SQLINTEGER daycode = 0;
    // The second descriptor has no indicator pointer. ODBC drivers report an error (22002) when a
    // null is fetched with nowhere to note it, yet the helper must still return Row, fill the
    // other column and leave the state at Ok.
    const ColumnDesc columns[] = {type.desc("type"), {"daycode", SQL_C_LONG, &daycode, 0, nullptr}};
    EXPECT_EQ(SelectWhere("tGroupSchedule", "zid = 3", columns), SelectResult::Row);
    EXPECT_EQ(type.value, 1);
    EXPECT_EQ(GetDbState(), DbState::Ok);
}

TEST_P(DbHelpersTest, WritersChangeExactlyTheirRows)
{
    // Groups 0 and 1 come with the database, so the new rows start at 4. UpdateById turns 4 into
    // "Crew"; the condition "id > 4" then fits only row 5, which becomes 3 with the name "Pass". A
    // condition applied too widely would show in the full listing below.
    EXPECT_TRUE(InsertRow("tGroup", TestParams().integer("id", 4).text("name", "Staff")));
    EXPECT_TRUE(InsertRow("tGroup", TestParams().integer("id", 5).text("name", "Guests")));
    EXPECT_TRUE(UpdateById("tGroup", 4, TestParams().text("name", "Crew")));
    EXPECT_TRUE(UpdateWhere("tGroup", "id > 4", TestParams().integer("id", 3).text("name", "Pass")));
    EXPECT_EQ(rows(QStringLiteral("select id, name from tGroup order by id")),
              QStringList({"0|Unassigned", "1|GGM", "3|Pass", "4|Crew"}));

    EXPECT_TRUE(DeleteByInt("tGroup", "id", 3));
    EXPECT_TRUE(DeleteByText("tGroup", "name", "Crew"));
    EXPECT_TRUE(DeleteByInt("tGroup", "id", 42)); // no such row: still a successful statement
    EXPECT_EQ(rows(QStringLiteral("select id from tGroup order by id")), QStringList({"0", "1"}));
    EXPECT_EQ(GetDbState(), DbState::Ok);
}

TEST_P(DbHelpersTest, ExecuteStatementRunsAndCommitsAFinishedStatement)
{
    prepare(QStringLiteral("insert into tUser (id, g_id) values (1111, 4)"));
    prepare(QStringLiteral("insert into tUser (id, g_id) values (1112, 5)"));
    EXPECT_TRUE(ExecuteStatement("update tUser set g_id = 0 where g_id = 4"));
    // No schedule row has zid 99; a statement that changes nothing still counts as success.
    EXPECT_TRUE(ExecuteStatement("delete from tGroupSchedule where zid = 99"));
    EXPECT_EQ(rows(QStringLiteral("select id, g_id from tUser order by id")),
              QStringList({"1111|0", "1112|5"}));
}

TEST_P(DbHelpersTest, ADuplicateKeyIsRefusedAndTheHelpersKeepWorking)
{
    // Id 1 already belongs to "GGM". Unlike Unusable, IntegrityViolation must not block the next
    // call: the insert of id 2 runs and sets the state back to Ok.
    EXPECT_FALSE(InsertRow("tGroup", TestParams().integer("id", 1).text("name", "Again")));
    EXPECT_EQ(GetDbState(), DbState::IntegrityViolation);
    EXPECT_TRUE(InsertRow("tGroup", TestParams().integer("id", 2).text("name", "GM")));
    EXPECT_EQ(GetDbState(), DbState::Ok);
    EXPECT_EQ(rows(QStringLiteral("select name from tGroup where id = 1")), QStringList({"GGM"}));
}

TEST_P(DbHelpersTest, TableNamesCompareWithoutRegardToCase)
{
    EXPECT_TRUE(InsertRow("tUser", TestParams().integer("id", 1111).integer("g_id", 1)));
    IntColumn group;
    const ColumnDesc columns[] = {group.desc("g_id")};
    // This holds as long as table names reach the engine unquoted: SQLite ignores case in
    // identifiers, and PostgreSQL folds unquoted ones to lower case.
    EXPECT_EQ(SelectById("tuser", 1111, columns), SelectResult::Row);
    EXPECT_EQ(group.value, 1);
    EXPECT_TRUE(ExecuteStatement("delete from TUSER where id = 1111"));
    EXPECT_EQ(db().rowCount(QStringLiteral("tUser")), 0);
}

TEST_P(DbHelpersTest, AHolidayNameWithQuotationMarksIsStoredAndDeleted)
{
    // The name has both kinds of quotation mark, so it would break a statement that had the text
    // pasted into it. It must come back unchanged and also match itself as a delete condition.
    const std::string name = "New Year's \"Day\"";
    EXPECT_TRUE(InsertRow("tHoliday", TestParams()
                                          .integer("id", 1)
                                          .text("name", name)
                                          .text("start_date", "0101", true)
                                          .text("end_date", "0101", true)));
    TextColumn stored(20);
    const ColumnDesc columns[] = {stored.desc("name")};
    EXPECT_EQ(SelectById("tHoliday", 1, columns), SelectResult::Row);
    EXPECT_EQ(stored.value(), name);
    EXPECT_TRUE(DeleteByText("tHoliday", "name", name));
    EXPECT_EQ(db().rowCount(QStringLiteral("tHoliday")), 0);
}

TEST_P(DbHelpersTest, DeleteByTextTakesTheTextAsAValueOnly)
{
    prepare(QStringLiteral("insert into tHoliday (id, name) values (1, 'A')"));
    prepare(QStringLiteral("insert into tHoliday (id, name) values (3, 'B')"));
    // Pasted into the statement, this text would make the condition name = 'A' or '1'='1' and
    // remove both rows. Bound as a parameter it is merely a name that no row has, so the delete
    // succeeds and both rows stay.
    EXPECT_TRUE(DeleteByText("tHoliday", "name", "A' or '1'='1"));
    EXPECT_EQ(db().rowCount(QStringLiteral("tHoliday")), 2);
}

TEST_P(DbHelpersTest, TextIsBoundWithItsLengthEmptyAndNullIncluded)
{
    // An empty text is bound with length 0 and has to be stored as an empty string, not as null;
    // the condition name = '' below would not match a null.
    EXPECT_TRUE(InsertRow("tGroup", TestParams().integer("id", 3).text("name", "")));
    // Here type and stime are bound as explicit nulls while daycode is left out altogether; both
    // ways must read back as NULL.
    EXPECT_TRUE(InsertRow("tGroupSchedule", TestParams()
                                                .integer("zid", 3)
                                                .integer("gid", 4)
                                                .integer("uid", 3111)
                                                .null("type", CurrentSqlTypes().integer)
                                                .null("stime", CurrentSqlTypes().fixedCharacter)));
    EXPECT_EQ(rows(QStringLiteral("select count(*) from tGroup where id = 3 and name = ''")),
              QStringList({"1"}));
    EXPECT_EQ(rows(QStringLiteral("select type, daycode, stime from tGroupSchedule")),
              QStringList({"NULL|NULL|NULL"}));
}

TEST_P(DbHelpersTest, TwentyCharactersOfUtf8FitATwentyCharacterColumn)
{
    // Each of these syllables takes three bytes in UTF-8, so 20 characters make 60 bytes. A buffer
    // or length reckoned as one byte per character would cut the name short.
    const std::string name =
        QStringLiteral("가나다라마바사아자차카타파하가나다라마바").toStdString();
    // QString counts one unit for each of these syllables, so this confirms that the name fills
    // the column exactly.
    ASSERT_EQ(QString::fromStdString(name).size(), 20);
    EXPECT_TRUE(InsertRow("tGroup", TestParams().integer("id", 4).text("name", name)));
    TextColumn stored(20);
    const ColumnDesc columns[] = {stored.desc("name")};
    EXPECT_EQ(SelectById("tGroup", 4, columns), SelectResult::Row);
    EXPECT_EQ(stored.value(), name);
}

TEST_P(DbHelpersTest, FixedTextComesBackWithoutPadding)
{
    EXPECT_TRUE(InsertRow("tGroupSchedule", TestParams()
                                                .integer("zid", 1)
                                                .integer("gid", 3)
                                                .integer("uid", 2111)
                                                .integer("type", 3)
                                                .integer("daycode", 0)
                                                .text("stime", "0", true)));
    // A fixed-length column can return its value padded with blanks. Both the text and the
    // indicator must describe the single character "0", so trimming the buffer alone would not be
    // enough.
    TextColumn stime(8);
    const ColumnDesc columns[] = {stime.desc("stime")};
    EXPECT_EQ(SelectWhere("tGroupSchedule", "uid = 2111", columns), SelectResult::Row);
    EXPECT_EQ(stime.value(), "0");
    EXPECT_EQ(stime.indicator, 1);
}

TEST_P(DbHelpersTest, TheScheduleKeyTakesMembershipRowsAndRefusesARepeatedSchedule)
{
    // Returns a fresh list by value, so each call can append its own daycode and stime; columns
    // not appended stay null.
    const auto row = [](int zid, int gid, int uid, int type) {
        return TestParams()
            .integer("zid", zid)
            .integer("gid", gid)
            .integer("uid", uid)
            .integer("type", type);
    };
    // Membership rows as placing locks, groups and users writes them.
    EXPECT_TRUE(InsertRow("tGroupSchedule", row(3, 1, 1111, 1)));
    EXPECT_TRUE(InsertRow("tGroupSchedule", row(4, 1, 0, 1)));
    EXPECT_TRUE(InsertRow("tGroupSchedule", row(3, 3, 0, 3)));
    EXPECT_TRUE(InsertRow("tGroupSchedule", row(3, 3, 2111, 2).integer("daycode", 0)));
    EXPECT_TRUE(InsertRow("tGroupSchedule", row(3, 3, 2112, 2).integer("daycode", 0)));
    EXPECT_TRUE(InsertRow("tGroupSchedule", row(3, 4, 0, 4)));
    EXPECT_TRUE(InsertRow("tGroupSchedule", row(3, 4, 3111, 4).integer("daycode", 0)));
    EXPECT_TRUE(InsertRow("tGroupSchedule", row(3, 4, 3112, 4)
                                                .null("daycode", CurrentSqlTypes().integer)
                                                .null("stime", CurrentSqlTypes().fixedCharacter)));
    // Schedules beside them.
    EXPECT_TRUE(InsertRow("tGroupSchedule",
                          row(4, 1, 0, 1).integer("daycode", 8).text("stime", "08001730")));
    EXPECT_TRUE(InsertRow("tGroupSchedule",
                          row(4, 1, 0, 1).integer("daycode", 9).text("stime", "10001200")));
    EXPECT_TRUE(InsertRow("tGroupSchedule",
                          row(3, 4, 0, 4).integer("daycode", 8).text("stime", "07000900")));
    EXPECT_TRUE(InsertRow("tGroupSchedule",
                          row(3, 4, 3111, 10).integer("daycode", 1).text("stime", "09001000")));
    // Moves the row of user 2111 from day code 0 to 13. That frees the key 3, 3, 2111, 0, which
    // the insert after it takes again; without the update that insert would be refused.
    EXPECT_TRUE(UpdateWhere(
        "tGroupSchedule", "zid = 3 and gid = 3 and uid = 2111 and daycode = 0",
        TestParams().integer("type", 10).integer("daycode", 13).text("stime", "00002359")));
    EXPECT_TRUE(
        InsertRow("tGroupSchedule", row(3, 3, 2111, 3).integer("daycode", 0).text("stime", "0")));
    EXPECT_EQ(GetDbState(), DbState::Ok);

    // The same zone, group, user and day code once more.
    EXPECT_FALSE(InsertRow("tGroupSchedule",
                           row(4, 1, 0, 1).integer("daycode", 8).text("stime", "09001000")));
    EXPECT_EQ(GetDbState(), DbState::IntegrityViolation);
    // Differs from the stored row for user 3111 only in stime, which is not part of the key, so
    // another time on the same day code is still a repeat.
    EXPECT_FALSE(InsertRow("tGroupSchedule",
                           row(3, 4, 3111, 10).integer("daycode", 1).text("stime", "11001200")));
    EXPECT_FALSE(InsertRow("tGroupSchedule", row(3, 3, 2112, 2).integer("daycode", 0)));
    // Eight membership rows and five schedules were accepted; the update added none and the three
    // refused inserts left nothing behind.
    EXPECT_EQ(db().rowCount(QStringLiteral("tGroupSchedule")), 13);
    EXPECT_TRUE(ExecuteStatement("delete from tGroupSchedule where zid = 4"));
}

VIGILO_INSTANTIATE_BACKENDS(DbHelpersTest);

} // namespace
