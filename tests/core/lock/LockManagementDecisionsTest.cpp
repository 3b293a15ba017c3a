// The decisions of the lock management that need neither widgets nor a
// lock: the user list read within its reply, the lock time text and the
// ticks that mark the differences.

#include "core/lock/LockTimeText.h"
#include "core/lock/LockUserList.h"
#include "core/lock/UserDifferences.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// statedCount is what the reply claims and ids what may be taken from it; they disagree when the
// reply holds fewer or more IDs than it states.
struct ListCase {
    const char *name;
    std::vector<std::uint8_t> reply;
    std::int32_t statedCount;
    QStringList ids;
};

// gtest finds this overload through the argument type and prints the name instead of the raw
// contents of the case.
void PrintTo(const ListCase &c, std::ostream *out)
{
    *out << c.name;
}

class LockUserListTest : public ::testing::TestWithParam<ListCase>
{
};

// IDs start at byte 9, four bytes each, low byte first: 0x57 4 0 0 is 0x0457, so 1111, and 0xAE 8
// 0 0 is 0x08AE, so 2222. In CountAboveTheIdsHeld the second ID has only two of its bytes and is
// dropped, while a count of 1 ends the list after 1111 although 2222 follows.
TEST_P(LockUserListTest, TakesOnlyTheIdsTheReplyHolds)
{
    const LockUserList list = parseLockUserList(GetParam().reply);
    EXPECT_EQ(list.statedCount, GetParam().statedCount);
    EXPECT_EQ(list.ids, GetParam().ids);
}

// The count (bytes 1-4) arrives turned round by the transport; the IDs do not.
INSTANTIATE_TEST_SUITE_P(
    Replies, LockUserListTest,
    ::testing::Values(ListCase{"TwoUsers",
                               {0x12, 0, 0, 0, 2, 0, 0, 0, 0, 0x57, 4, 0, 0, 0xAE, 8, 0, 0},
                               2,
                               {"1111", "2222"}},
                      ListCase{"CountAboveTheIdsHeld",
                               {0x12, 0, 0, 0, 9, 0, 0, 0, 0, 0x57, 4, 0, 0, 0xAE, 8},
                               9,
                               {"1111"}},
                      ListCase{"CountBelowTheIdsHeld",
                               {0x12, 0, 0, 0, 1, 0, 0, 0, 0, 0x57, 4, 0, 0, 0xAE, 8, 0, 0},
                               1,
                               {"1111"}},
                      ListCase{"NoUsers", {0x12, 0, 0, 0, 0, 0, 0, 0, 0}, 0, {}},
                      ListCase{"NegativeCount",
                               {0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0x57, 4, 0, 0},
                               -1,
                               {}},
                      ListCase{"CountOnly", {0x12, 0, 0, 0, 3}, 3, {}},
                      ListCase{"TooShortForTheCount", {0x12, 0, 0}, 0, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// Apart from the row with all bits set, each refused row puts a single field one step outside its
// range, so a missing bound check fails on its own row.
TEST(LockTimeText, ShowsOnlyAMoment)
{
    const struct {
        LockTime time;
        std::optional<QString> text;
    } cases[] = {
        {{2024, 5, 1, 8, 3, 9}, QStringLiteral("2024-05-01 08:03:09")},
        {{2024, 12, 31, 23, 59, 59}, QStringLiteral("2024-12-31 23:59:59")},
        {{2024, 1, 1, 0, 0, 0}, QStringLiteral("2024-01-01 00:00:00")},
        {{0xFFFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, std::nullopt},
        {{2024, 0, 1, 0, 0, 0}, std::nullopt},
        {{2024, 13, 1, 0, 0, 0}, std::nullopt},
        {{2024, 1, 0, 0, 0, 0}, std::nullopt},
        {{2024, 1, 32, 0, 0, 0}, std::nullopt},
        {{2024, 1, 1, 24, 0, 0}, std::nullopt},
        {{2024, 1, 1, 0, 60, 0}, std::nullopt},
        {{2024, 1, 1, 0, 0, 60}, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(lockTimeText(c.time), c.text) << c.time.month << "/" << c.time.day;
}

// A row is ticked when the other list lacks its text. 1112 is on both sides and stays clear, 2222
// and 0011 are only in the lock and are ticked, and 5555 stays clear because it is passed as the
// GGM.
TEST(UserDifferences, TicksWhatOneSideLacksButNeverTheGgmInTheLock)
{
    const QStringList server{"1111", "1112", "1113"};
    const QStringList lock{"1112", "2222", "5555", "0011"};
    const UserDifferences marks = markUserDifferences(server, lock, 5555);
    EXPECT_EQ(marks.serverTicked, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(marks.lockTicked, (std::vector<bool>{false, true, false, true}));

    // Without a GGM every lock-only row is ticked; texts compare whole.
    const UserDifferences noGgm = markUserDifferences({"0011"}, {"11", "5555"}, std::nullopt);
    // Compared as numbers, 0011 and 11 would be equal and neither would be ticked.
    EXPECT_EQ(noGgm.serverTicked, (std::vector<bool>{true}));
    EXPECT_EQ(noGgm.lockTicked, (std::vector<bool>{true, true}));
}

} // namespace
