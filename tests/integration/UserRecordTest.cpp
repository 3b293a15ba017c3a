// Users through the real transport library: the record form of GetUser
// gives back what PutUser stored, byte for byte, in both request forms, and
// the lock keeps its users when the emulator is restarted on its state file.

#include "IntegrationTest.h"

namespace
{

struct UserCase {
    const char *name;
    Bytes record;
    Bytes finger; // empty: the 133-byte form
};

void PrintTo(const UserCase &c, std::ostream *out)
{
    *out << c.name;
}

} // namespace

class UserRecordTest : public IntegrationTest, public ::testing::WithParamInterface<UserCase>
{
  protected:
    // PutUser as the program judges it: reply byte 5 (the lock's byte 8,
    // after the fix-up) neither 0 nor 0xFF.
    void putUser(const UserCase &user)
    {
        const Bytes request = req::putUser(user.record, user.finger);
        ASSERT_EQ(request.size(), user.finger.empty() ? 133u : 933u);
        const Bytes reply = exchange(request);
        ASSERT_GT(reply.size(), 5u);
        EXPECT_NE(reply[5], 0);
        EXPECT_NE(reply[5], 0xFF);
    }

    // The record form with the given ordinal gives the user back.
    void expectStored(const UserCase &user, std::uint32_t ordinal)
    {
        const std::uint32_t id = le32(user.record, 0);
        const Bytes reply = exchange(req::getUserRecord(ordinal, id));
        ASSERT_EQ(reply.size(), 133 + user.finger.size());
        EXPECT_EQ(reply[0], 0x12);
        EXPECT_EQ(reading::be32(reply, 1), ordinal);
        EXPECT_EQ(reading::be32(reply, 5), id);
        EXPECT_EQ(le32(reply, 9), user.finger.size() / 800); // not turned round
        EXPECT_EQ(Bytes(reply.begin() + 13, reply.begin() + 133), user.record);
        EXPECT_EQ(Bytes(reply.begin() + 133, reply.end()), user.finger);
    }
};

TEST_P(UserRecordTest, RecordFormGivesBackWhatPutUserStored)
{
    ASSERT_TRUE(lock.start());
    putUser(GetParam());
    expectStored(GetParam(), 2);
}

TEST_P(UserRecordTest, UsersOutliveARestart)
{
    ASSERT_TRUE(lock.start());
    putUser(GetParam());
    lock.stop();
    ASSERT_TRUE(lock.start());

    const Bytes list = exchange(req::getUserList());
    ASSERT_EQ(list.size(), 13u);
    EXPECT_EQ(reading::be32(list, 1), 1u);
    EXPECT_EQ(le32(list, 9), le32(GetParam().record, 0));
    expectStored(GetParam(), 1);
}

INSTANTIATE_TEST_SUITE_P(Forms, UserRecordTest,
                         ::testing::Values(UserCase{"CardUser", req::userRecord(1111, 0x48, 4), {}},
                                           UserCase{"GgmWithTemplate",
                                                    req::userRecord(5555, 0xC3, 1),
                                                    req::fingerTemplate(9)}),
                         [](const auto &info) { return std::string(info.param.name); });
