/*
 * Checks the two conditions under which the helpers refuse to work: a database state of Unusable
 * and a missing edit right. The first test breaks the state with a faulty statement, runs a table
 * of wrapped helper calls and then lets ReadFingerprintList bring the state back. The second
 * crosses the back ends with a table of writers, each paired with a mask that lacks the right it
 * needs. Both read tGroup over the raw connection to show that the refused calls changed nothing.
 */
#include "BackendTest.h"
#include "DbRows.h"
#include "LockProbe.h"
#include "RecordingSinks.h"

#include "core/app/ProcessState.h"
#include "core/db/DbHelpers.h"
#include "core/db/EditRights.h"
#include "core/db/FingerprintList.h"
#include "core/db/ListHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

std::string oneRecord()
{
    // The length 4 is needed because the text has zero bytes; without it the string would end
    // after the first byte. The result is 804 bytes long.
    std::string data("\x01\x00\x00\x00", 4);
    data += std::string(800, '\x5A');
    return data;
}

struct NamedCall {
    const char *name;
    std::function<bool()> call; // true when the helper reported failure
};

std::vector<NamedCall> everyHelperButTheFingerprintList()
{
    // Static because the returned calls use its address after this function has ended.
    static IntColumn number;
    // NoRow does not count as a refusal, since it would mean that the query had run.
    const auto noRow = [](SelectResult result) { return result == SelectResult::Failed; };
    return {
        {"SelectById", [=] { return noRow(SelectById("tGroup", 1, {{number.desc("id")}})); }},
        {"SelectWhere",
         [=] { return noRow(SelectWhere("tGroup", "id = 1", {{number.desc("id")}})); }},
        {"InsertRow",
         [] { return !InsertRow("tGroup", TestParams().integer("id", 5).text("name", "G5")); }},
        {"UpdateById", [] { return !UpdateById("tGroup", 1, TestParams().text("name", "X")); }},
        {"UpdateWhere",
         [] { return !UpdateWhere("tGroup", "id = 1", TestParams().text("name", "X")); }},
        {"DeleteByInt", [] { return !DeleteByInt("tGroup", "id", 1); }},
        {"DeleteByText", [] { return !DeleteByText("tGroup", "name", "GGM"); }},
        {"ExecuteStatement", [] { return !ExecuteStatement("delete from tGroup"); }},
        {"FillIdNameCombo",
         [] {
             // The lists and the combo must also stay empty, so a helper that reports failure
             // after adding rows is caught too.
             RecordingCombo combo;
             return !FillIdNameCombo(combo, "select id, name from tGroup", 2) &&
                    combo.texts.isEmpty();
         }},
        {"FillPersonList",
         [] {
             RecordingReport report;
             return !FillPersonList(report, "select id, name from tGroup", 2) &&
                    report.rows.isEmpty();
         }},
        {"FillUserList",
         [] {
             RecordingReport report;
             return !FillUserList(report, "select id from tUser", 4) && report.rows.isEmpty();
         }},
        {"FillHolidayList",
         [] {
             RecordingReport report;
             return !FillHolidayList(report, "select name from tGroup") && report.rows.isEmpty();
         }},
        {"ReadRows",
         [] {
             std::vector<RowRecord> rows;
             return !ReadRows("select id from tGroup", rows) && rows.empty();
         }},
    };
}

using DbStateTest = BackendTest;

TEST_P(DbStateTest, AGeneralErrorDisablesEveryHelperButTheFingerprintList)
{
    // Stored while the helpers still work, so that the fingerprint list has an owner to find
    // later.
    ASSERT_TRUE(InsertRow("tUser", TestParams()
                                       .integer("id", 1111)
                                       .integer("g_id", 1)
                                       .text("validtype", "1")
                                       .bytes("fpdata", oneRecord())));
    // The misspelt keywords give a syntax error, which counts as a general error and sets the
    // state to Unusable.
    EXPECT_FALSE(ExecuteStatement("selec id frum tUser"));
    ASSERT_EQ(GetDbState(), DbState::Unusable);

    for (const NamedCall &helper : everyHelperButTheFingerprintList()) {
        EXPECT_TRUE(helper.call()) << helper.name;
        // The statements in the table are valid, so one that ran would have replaced the state.
        // Finding it still Unusable shows that the helper gave up before reaching the database.
        EXPECT_EQ(GetDbState(), DbState::Unusable) << helper.name << " ran a statement";
    }
    // A refusal because of the state is silent, unlike the refusal for a missing right below.
    EXPECT_TRUE(m_prompter->texts().isEmpty());
    EXPECT_EQ(db().raw().rows(QStringLiteral("select id, name from tGroup order by id")),
              QStringList({"0|Unassigned", "1|GGM"}));

    // The fingerprint list still runs, and its success brings the helpers back.
    FingerprintList list;
    ReadFingerprintList(list, 3);
    ASSERT_EQ(list.owners.size(), 1u);
    EXPECT_EQ(list.owners[0].userId, 1111);
    EXPECT_EQ(GetDbState(), DbState::Ok);
    IntColumn group;
    EXPECT_EQ(SelectById("tUser", 1111, {{group.desc("g_id")}}), SelectResult::Row);
}

struct RightCase {
    const char *name;
    int mask; // every right but the one the helper needs
    std::function<bool()> call;
};

// GoogleTest finds this by argument lookup and prints the name in place of the raw bytes of the
// case.
void PrintTo(const RightCase &c, std::ostream *out)
{
    *out << c.name;
}

// Builds on DatabaseFixture directly because its parameter is a pair: the back end to start and
// the case to run.
class EditRightTest : public DatabaseFixture,
                      public ::testing::WithParamInterface<std::tuple<TestBackend, RightCase>>
{
  protected:
    void SetUp() override { startDatabase(std::get<0>(GetParam())); }
    const RightCase &rightCase() const { return std::get<1>(GetParam()); }
};

// A prompter that answers OK and notes whether the lock was free meanwhile.
class LockProbePrompter : public Prompter
{
  public:
    PromptAnswer ask(const Prompt &prompt) override
    {
        prompts.append(prompt);
        // Taken while the prompt is open. A helper that held the database lock here would keep
        // other threads waiting until the user answered.
        lockFree = databaseLockFreeForOthers();
        return PromptAnswer::Ok;
    }
    QList<Prompt> prompts;
    bool lockFree = false;
};

TEST_P(EditRightTest, AMissingRightIsRefusedBeforeTheDatabaseIsTouched)
{
    LockProbePrompter prompter;
    processState().prompter = &prompter;
    processState().editRights = rightCase().mask;
    // Warning serves as a marker: a statement that ran would replace it, while the state itself
    // does not block the helpers, as the successful call at the end shows.
    SetDbState(DbState::Warning);

    EXPECT_FALSE(rightCase().call());
    ASSERT_EQ(prompter.prompts.size(), 1);
    EXPECT_EQ(prompter.prompts[0].text,
              QStringLiteral("You don't have authority on add/modify/delete!!!"));
    EXPECT_EQ(prompter.prompts[0].caption, QStringLiteral("Vigilo"));
    EXPECT_EQ(prompter.prompts[0].icon, PromptIcon::Warning);
    EXPECT_EQ(prompter.prompts[0].buttons, PromptButtons::Ok);
    EXPECT_TRUE(prompter.lockFree);
    EXPECT_EQ(GetDbState(), DbState::Warning);
    EXPECT_EQ(db().raw().rows(QStringLiteral("select id, name from tGroup order by id")),
              QStringList({"0|Unassigned", "1|GGM"}));

    // The same call now succeeds without a second prompt, so the missing right was the only reason
    // for the refusal.
    processState().editRights = EditRights::All;
    EXPECT_TRUE(rightCase().call());
    EXPECT_EQ(prompter.prompts.size(), 1);
}

// The calls must also succeed once the right is there, so they use rows 0 and 1, which come with
// the database, and the free id 2 for the insert.
const RightCase kRightCases[] = {
    {"InsertRow", EditRights::Modify | EditRights::Delete,
     [] { return InsertRow("tGroup", TestParams().integer("id", 2).text("name", "GM")); }},
    {"UpdateById", EditRights::Add | EditRights::Delete,
     [] { return UpdateById("tGroup", 1, TestParams().text("name", "Masters")); }},
    {"UpdateWhere", EditRights::Add | EditRights::Delete,
     [] { return UpdateWhere("tGroup", "id = 0", TestParams().text("name", "Nobody")); }},
    {"DeleteByInt", EditRights::Add | EditRights::Modify,
     [] { return DeleteByInt("tGroup", "id", 1); }},
    {"DeleteByText", EditRights::Add | EditRights::Modify,
     [] { return DeleteByText("tGroup", "name", "Unassigned"); }},
};

INSTANTIATE_TEST_SUITE_P(
    Helpers, EditRightTest, ::testing::Combine(VIGILO_BACKENDS, ::testing::ValuesIn(kRightCases)),
    [](const auto &info) {
        // Joins back end and helper into one name, since neither is unique alone in the combined
        // list.
        return TestDatabase::backendName(std::get<0>(info.param)).toStdString() + "_" +
               std::get<1>(info.param).name;
    });

VIGILO_INSTANTIATE_BACKENDS(DbStateTest);

} // namespace
