/*
 * Compares the SQL texts that the builders return with exact expected strings, without a database.
 * Two helpers turn plain names into column and parameter descriptions, the builders use these
 * while the table of cases is being set up, and the one test body merely compares the finished
 * text. A difference in a space, a comma or the order of names therefore fails a case. The label
 * becomes part of the test's name, so it has to be unique and made of letters and digits.
 */
#include "core/db/StatementText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Makes descriptions for building text only: the type is the same for each column and the pointers
// are null, so nothing can be fetched through them.
std::vector<ColumnDesc> columns(std::initializer_list<const char *> names)
{
    std::vector<ColumnDesc> result;
    for (const char *name : names)
        result.push_back({name, SQL_C_LONG, nullptr, 0, nullptr});
    return result;
}

// The parameter counterpart of columns: no value is attached, since the expected texts show a
// question mark for each parameter. The order of the names decides the order of the question
// marks.
std::vector<ParamDesc> params(std::initializer_list<const char *> names)
{
    std::vector<ParamDesc> result;
    for (const char *name : names)
        result.push_back({name, SQL_C_LONG, SQL_INTEGER, nullptr, nullptr});
    return result;
}

struct TextCase {
    const char *label;
    // Holds the builder's result, not its arguments, so a crash in a builder would come before the
    // test body starts.
    std::string text;
    const char *expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the label instead of the bytes of
// the struct.
void PrintTo(const TextCase &c, std::ostream *out)
{
    *out << c.label;
}

class StatementTextTest : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(StatementTextTest, BuildsTheExactText)
{
    EXPECT_EQ(GetParam().text, GetParam().expected);
}

// Integer ids and ready-made conditions stand in the text itself, while row values and text keys
// become question marks to be bound. For fingerprints, group 0 asks for g_id = 99, groups 3 and 9
// add no group condition, and group 10 asks for itself or group 1, so the change lies between 9
// and 10. The brackets around the types are needed because "and" binds more tightly than "or":
// without them the group condition would apply to type B alone.
INSTANTIATE_TEST_SUITE_P(
    Builders, StatementTextTest,
    ::testing::Values(
        TextCase{"SelectByIdOne", SelectByIdText("tFacility", 1, columns({"pwd"})),
                 "select pwd from tFacility where id=1"},
        TextCase{"SelectByIdThree",
                 SelectByIdText("tUser", -5, columns({"g_id", "fname", "lname"})),
                 "select g_id, fname, lname from tUser where id=-5"},
        TextCase{"SelectWhere",
                 SelectWhereText("tGroupSchedule", "zid = 3 and gid = 4 and uid = 0",
                                 columns({"type", "daycode", "stime"})),
                 "select type, daycode, stime from tGroupSchedule where zid = 3 and gid = 4 and "
                 "uid = 0"},
        TextCase{"SelectWhereCount", SelectWhereText("tHoliday", "1=1", columns({"count(*)"})),
                 "select count(*) from tHoliday where 1=1"},
        TextCase{"SelectByText",
                 SelectByTextText("tHoliday", "name", columns({"id", "name", "start_date"})),
                 "select id, name, start_date from tHoliday where name=?"},
        TextCase{"InsertOne", InsertRowText("tGroup", params({"id"})),
                 "insert into tGroup(id) values (?)"},
        TextCase{"InsertTwo", InsertRowText("tGroup", params({"id", "name"})),
                 "insert into tGroup(id, name) values (?, ?)"},
        TextCase{"InsertFour",
                 InsertRowText("tHoliday", params({"id", "name", "start_date", "end_date"})),
                 "insert into tHoliday(id, name, start_date, end_date) values (?, ?, ?, ?)"},
        TextCase{"UpdateByIdOne", UpdateByIdText("tGroup", 5, params({"name"})),
                 "update tGroup set name=? where id=5"},
        TextCase{"UpdateByIdTwo", UpdateByIdText("tGroup", 5, params({"id", "name"})),
                 "update tGroup set id=?, name=? where id=5"},
        TextCase{"UpdateWhere", UpdateWhereText("tGroupSchedule", "gid = 4", params({"gid"})),
                 "update tGroupSchedule set gid=? where gid = 4"},
        TextCase{
            "UpdateWhereThree",
            UpdateWhereText("tGroupSchedule", "zid = 1 and daycode = 8",
                            params({"type", "daycode", "stime"})),
            "update tGroupSchedule set type=?, daycode=?, stime=? where zid = 1 and daycode = 8"},
        TextCase{"DeleteByInt", DeleteByIntText("tGroup", "id", 5),
                 "delete from tGroup where id=5"},
        TextCase{"DeleteByIntNegative", DeleteByIntText("tGroupSchedule", "uid", -1),
                 "delete from tGroupSchedule where uid=-1"},
        TextCase{"DeleteByText", DeleteByTextText("tHoliday", "name"),
                 "delete from tHoliday where name=?"},
        TextCase{"FingerprintsGroup0", FingerprintListText(0),
                 "select id, fpdata from tuser where (validtype = '1' or validtype = '4' or "
                 "validtype = 'A' or validtype = 'B') and g_id = 99 order by id"},
        TextCase{"FingerprintsGroup3", FingerprintListText(3),
                 "select id, fpdata from tuser where (validtype = '1' or validtype = '4' or "
                 "validtype = 'A' or validtype = 'B') order by id"},
        TextCase{"FingerprintsGroup9", FingerprintListText(9),
                 "select id, fpdata from tuser where (validtype = '1' or validtype = '4' or "
                 "validtype = 'A' or validtype = 'B') order by id"},
        TextCase{"FingerprintsGroup10", FingerprintListText(10),
                 "select id, fpdata from tuser where (validtype = '1' or validtype = '4' or "
                 "validtype = 'A' or validtype = 'B') and (g_id = 10 or g_id = 1) order by id"}),
    [](const ::testing::TestParamInfo<TextCase> &info) { return std::string(info.param.label); });

} // namespace
