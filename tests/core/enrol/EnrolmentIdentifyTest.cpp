/*
 * Checks how an enrolment treats a finger that the scanner finds among the fingerprints in the
 * database. The fixture stores three users, then each table row runs a capture with one scripted
 * identify answer and compares the message, the checked slot and the returned count. A second
 * suite, which needs no database, checks the lookup that turns a record's position in a
 * fingerprint list into its owner.
 */
#include "EnrolmentHarness.h"

#include "core/app/ProcessState.h"
#include "core/db/DbHelpers.h"
#include "core/db/ParamBuilder.h"
#include "core/enrol/EnrolmentTexts.h"
#include "core/enrol/RecordOwner.h"
#include "support/DatabaseTest.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{

// The record starts after four leading bytes. The identify call is expected to carry the 800 bytes
// alone, so the prefix has to be stripped on the way.
QByteArray fingerprintData(char fill)
{
    return QByteArray("\x01\x00\x00\x00", 4) + QByteArray(800, fill);
}

struct IdentifyRow {
    const char *name;
    int group;
    int result;
    std::int32_t index;
    int refusedBy; // 0: the finger is registered
};

// Results 0 and 32 both count as a hit when the index names another user's record: index 1 is
// 2111, index 2 is 3111. Index 0 is 1111, the user being enrolled, and refuses nothing. Result 5
// is a miss although its index names 2111, and in a list of three, 3 and -1 name nobody.
const IdentifyRow kIdentifyRows[] = {
    {"AnotherUsersPrint", 3, 0, 1, 2111}, {"AnotherUsersPrintNotSame", 3, 32, 2, 3111},
    {"TheUsersOwnPrint", 3, 0, 0, 0},     {"NoMatch", 3, 5, 1, 0},
    {"IndexPastTheList", 3, 0, 3, 0},     {"IndexBelowTheList", 3, 32, -1, 0},
    {"EmptyListOfGroupZero", 0, 0, 0, 0},
};

class EnrolmentIdentifyTest : public DatabaseTest
{
  protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A fatal assertion or skip in the base SetUp only returns from that function, so it has
        // to be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        processState().settings.max_fingers_per_user = 1;
        addFingerprintUser(1111, 3, 'A');
        addFingerprintUser(2111, 4, 'B');
        addFingerprintUser(3111, 12, 'C');
    }

    void addFingerprintUser(int id, int group, char fill)
    {
        ParamBuilder params;
        params.integer("id", id).integer("g_id", group).text("validtype", QStringLiteral("1"));
        params.bytes("fpdata", fingerprintData(fill));
        ASSERT_TRUE(InsertRow("tUser", params.descriptors()));
    }
};

TEST_P(EnrolmentIdentifyTest, APrintOfAnotherUserIsRefusedWithThatUsersId)
{
    for (const IdentifyRow &row : kIdentifyRows) {
        SCOPED_TRACE(row.name);
        // A new harness for each row starts with empty queues and call lists, so identifyCalls[0]
        // belongs to this row.
        EnrolmentHarness harness;
        EnrolmentInputs inputs = EnrolmentHarness::defaultInputs();
        inputs.group = row.group;
        FingerprintEnrolment &enrolment = harness.open(inputs);
        harness.scanner().queueGoodFinger(0x11, 0x22);
        harness.scanner().identifications = {{row.result, row.index}};
        harness.clickSlot(6);

        ASSERT_EQ(harness.scanner().identifyCalls.size(), 1u);
        const RecordedIdentify &call = harness.scanner().identifyCalls[0];
        if (row.group == 0) {
            EXPECT_EQ(call.count, 0);
        } else {
            // All three users are compared although only 1111 is in group 3.
            EXPECT_EQ(call.count, 3);
            EXPECT_EQ(call.records,
                      QByteArray(800, 'A') + QByteArray(800, 'B') + QByteArray(800, 'C'));
        }
        if (row.refusedBy != 0) {
            EXPECT_EQ(harness.view().text(kMessageItem),
                      QStringLiteral("This Fingerprint has been registered. (ID : %1)")
                          .arg(row.refusedBy));
            EXPECT_TRUE(harness.view().checkedSlots().empty());
        } else {
            EXPECT_EQ(harness.view().text(kMessageItem), kSucceededText);
            EXPECT_EQ(harness.view().checkedSlots(), std::vector<int>{6});
        }
        harness.click(kStartButton);
        EXPECT_EQ(enrolment.outputs().count, row.refusedBy != 0 ? 0 : 1);
    }
}

VIGILO_BACKENDS(EnrolmentIdentifyTest);

struct OwnerRow {
    std::int32_t record;
    std::optional<std::int32_t> owner;
};

void PrintTo(const OwnerRow &row, std::ostream *out)
{
    *out << "record " << row.record;
}

class RecordOwnerTest : public ::testing::TestWithParam<OwnerRow>
{
};

// Records are numbered across owners: 1111 holds record 0, 2111 holds 1 and 2, 3111 holds 3. With
// a total of 4, record 4 is the first one past the end and has no owner.
TEST_P(RecordOwnerTest, WalksTheOwnersWithinTheList)
{
    FingerprintList list;
    list.owners = {{1111, 1}, {2111, 2}, {3111, 1}};
    list.total = 4;
    EXPECT_EQ(OwnerOfRecord(list, GetParam().record), GetParam().owner);
}

INSTANTIATE_TEST_SUITE_P(Records, RecordOwnerTest,
                         ::testing::Values(OwnerRow{-1, std::nullopt}, OwnerRow{0, 1111},
                                           OwnerRow{1, 2111}, OwnerRow{2, 2111}, OwnerRow{3, 3111},
                                           OwnerRow{4, std::nullopt},
                                           OwnerRow{2147483647, std::nullopt}));

} // namespace
