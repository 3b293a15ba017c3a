/*
 * Fills the user table with rows that differ in group, validation type and stored bytes, then
 * reads fingerprint lists for several groups and checks the owners, the total and the packed
 * record bytes. The parameterised tests share the eight users that SetUp inserts, so a change to
 * one row can shift the expected lists of several tests. The last test runs without the fixture,
 * and so without a connection, and checks that the helpers fail and leave their outputs alone.
 */
#include "BackendTest.h"
#include "DbRows.h"

#include "core/app/ProcessState.h"
#include "core/db/DbHelpers.h"
#include "core/db/EditRights.h"
#include "core/db/FingerprintList.h"
#include "support/OdbcSandbox.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{

// A stored value: the count, then records 800 bytes each, filled with their
// number (1, 2, ...), cut to the given length when asked.
std::string fingerprints(std::int32_t count, int records, int cutTo = -1)
{
    std::string data(4, '\0');
    // Writes the count low byte first, whatever the host's byte order: 2 becomes 02 00 00 00.
    for (int i = 0; i < 4; ++i)
        data[static_cast<std::size_t>(i)] = static_cast<char>((count >> (8 * i)) & 0xFF);
    for (int r = 1; r <= records; ++r)
        data += std::string(800, static_cast<char>(r));
    // The length includes the four count bytes: 803 leaves 799 of a record's 800 bytes.
    if (cutTo >= 0)
        data.resize(static_cast<std::size_t>(cutTo));
    return data;
}

class FingerprintListTest : public BackendTest
{
  protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // A skip or a fatal failure in the base SetUp leaves only that function, so without this
        // check the inserts would run with no usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        addUser(1111, 1, "1", fingerprints(2, 2)); // GGM, two records
        addUser(2111, 3, "4", fingerprints(1, 1));
        addUser(2112, 3, "1", std::nullopt); // no data between two owners
        addUser(3111, 12, "A", fingerprints(1, 1));
        addUser(3112, 4, "B", fingerprints(3, 1));      // claims more than it holds
        addUser(3113, 4, "1", fingerprints(1, 1, 803)); // a cut record
        addUser(4111, 12, "2", fingerprints(1, 1));     // a card user
        addUser(4112, 4, "1", fingerprints(0, 1));      // no record counted
    }

    void addUser(int id, int group, const char *validtype, std::optional<std::string> data)
    {
        TestParams params;
        params.integer("id", id).integer("g_id", group).text("validtype", validtype);
        if (data)
            params.bytes("fpdata", *data);
        ASSERT_TRUE(InsertRow("tUser", params)) << id;
    }

    static std::vector<std::pair<int, int>> owners(const FingerprintList &list)
    {
        std::vector<std::pair<int, int>> result;
        for (const FingerprintOwner &owner : list.owners)
            result.emplace_back(owner.userId, owner.count);
        return result;
    }
};

TEST_P(FingerprintListTest, GroupZeroGivesAnEmptyList)
{
    FingerprintList list;
    // A leftover total shows that the read resets it even when no user can match.
    list.total = 5;
    ReadFingerprintList(list, 0);
    EXPECT_TRUE(list.owners.empty());
    EXPECT_TRUE(list.records.empty());
    EXPECT_EQ(list.total, 0);
    EXPECT_EQ(GetDbState(), DbState::Ok);
}

TEST_P(FingerprintListTest, GroupThreeListsEveryFingerprintUserWithAWholeRecord)
{
    FingerprintList list;
    ReadFingerprintList(list, 3);
    using Owners = std::vector<std::pair<int, int>>;
    // 1111 stores two records but gives one, and 3112 gives the one it really holds. 2112 has no
    // data, 3113 is a byte short, 4111 has another type and 4112 counts zero records, so none of
    // these four appears.
    EXPECT_EQ(owners(list), (Owners{{1111, 1}, {2111, 1}, {3111, 1}, {3112, 1}}));
    EXPECT_EQ(list.total, 4);
    ASSERT_EQ(list.records.size(), 4u * 800u);
    EXPECT_EQ(list.records[0], 1);
    EXPECT_EQ(list.records[799], 1); // the first record only, with one finger per user
}

TEST_P(FingerprintListTest, AGroupAboveNineListsItsOwnUsersAndTheGgm)
{
    FingerprintList list;
    ReadFingerprintList(list, 12);
    using Owners = std::vector<std::pair<int, int>>;
    EXPECT_EQ(owners(list), (Owners{{1111, 1}, {3111, 1}}));
}

TEST_P(FingerprintListTest, MoreFingersPerUserTakeMoreOfTheStoredRecords)
{
    processState().settings.max_fingers_per_user = 5;
    FingerprintList list;
    ReadFingerprintList(list, 3);
    using Owners = std::vector<std::pair<int, int>>;
    // The expected count is the smallest of the setting, the stored count and the whole records
    // held: min(5, 2, 2) = 2 for 1111 and min(5, 3, 1) = 1 for 3112.
    EXPECT_EQ(owners(list), (Owners{{1111, 2}, {2111, 1}, {3111, 1}, {3112, 1}}));
    ASSERT_EQ(list.records.size(), 5u * 800u);
    // Records are packed in owner order without gaps: the second record of 1111 starts at 800, and
    // 2111 follows at 1600.
    EXPECT_EQ(list.records[800], 2);
    EXPECT_EQ(list.records[1600], 1);
}

VIGILO_INSTANTIATE_BACKENDS(FingerprintListTest);

} // namespace

namespace
{

// Before start-up connects (or after shut-down) there is no connection: no
// statement can be allocated, and nothing is claimed or touched.
TEST(NoConnectionTest, HelpersFailAndTheFingerprintListStaysAsItWas)
{
    OdbcSandbox::instance(); // before the process's first ODBC call
    ASSERT_TRUE(processState().db.connection == SQL_NULL_HDBC);
    FingerprintList list;
    list.total = 5;
    ReadFingerprintList(list, 3);
    EXPECT_EQ(list.total, 5);

    processState().editRights = EditRights::All;
    IntColumn id(-1);
    EXPECT_EQ(SelectById("tGroup", 1, {{id.desc("id")}}), SelectResult::Failed);
    EXPECT_EQ(id.value, -1);
    EXPECT_FALSE(InsertRow("tGroup", TestParams().integer("id", 2).text("name", "GM")));
    EXPECT_FALSE(ExecuteStatement("delete from tGroup"));
    // The process state is global and no fixture resets it here, so the rights must not stay
    // behind for later tests.
    processState().editRights = 0;
}

} // namespace
