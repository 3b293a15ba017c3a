// The facility password at rest: hash strings, and the comparison with a
// hash or with a password kept as typed.

#include "core/app/PasswordHash.h"

#include <gtest/gtest.h>

namespace
{

const QString kTwenty = QStringLiteral(u"Zürich-Gate_0042#äöü"); // 20 characters

TEST(PasswordHashTest, HashesAreSaltedArgon2idStringsThatFitTheColumn)
{
    const std::optional<std::string> first = HashPassword(kTwenty);
    const std::optional<std::string> second = HashPassword(kTwenty);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->starts_with("$argon2id$")) << *first;
    EXPECT_LE(first->size(), static_cast<std::size_t>(kStoredPasswordLength));
    EXPECT_NE(*first, *second);
    EXPECT_TRUE(IsPasswordHash(*first));
    EXPECT_EQ(VerifyPassword(*second, kTwenty), PasswordMatch::Yes);
}

struct MatchCase {
    const char *name;
    bool storedHashed; // the stored value is the hash of `stored`, else `stored` itself
    QString stored;
    QString typed;
    PasswordMatch expected;
};

class PasswordMatchTest : public ::testing::TestWithParam<MatchCase>
{
};

TEST_P(PasswordMatchTest, ComparesEveryCharacterAndCase)
{
    const MatchCase &c = GetParam();
    std::string stored = c.stored.toStdString();
    if (c.storedHashed) {
        const std::optional<std::string> hash = HashPassword(c.stored);
        ASSERT_TRUE(hash);
        stored = *hash;
    }
    EXPECT_EQ(VerifyPassword(stored, c.typed), c.expected);
}

const QString kOpen = QStringLiteral("Open");
INSTANTIATE_TEST_SUITE_P(
    Cases, PasswordMatchTest,
    ::testing::Values(
        MatchCase{"HashTwenty", true, kTwenty, kTwenty, PasswordMatch::Yes},
        MatchCase{"HashOtherCase", true, kTwenty, kTwenty.toUpper(), PasswordMatch::No},
        MatchCase{"HashPrefix", true, kTwenty, kTwenty.left(19), PasswordMatch::No},
        MatchCase{"HashEmptyTyped", true, kOpen, QString(), PasswordMatch::No},
        MatchCase{"PlainSame", false, kOpen, kOpen, PasswordMatch::YesStoredPlain},
        MatchCase{"PlainOtherCase", false, kOpen, QStringLiteral("open"), PasswordMatch::No},
        MatchCase{"PlainLonger", false, kOpen, QStringLiteral("Open1"), PasswordMatch::No},
        MatchCase{"PlainShorter", false, kOpen, QStringLiteral("Ope"), PasswordMatch::No},
        MatchCase{"PlainTwenty", false, kTwenty, kTwenty, PasswordMatch::YesStoredPlain},
        // A short password that happens to start like a hash is still a password.
        MatchCase{"PlainHashLike", false, QStringLiteral("$argon2id$x"),
                  QStringLiteral("$argon2id$x"), PasswordMatch::YesStoredPlain},
        // A damaged hash string matches nothing, not even itself.
        MatchCase{"DamagedHash", false, QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$broken"),
                  QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$broken"), PasswordMatch::No}),
    [](const ::testing::TestParamInfo<MatchCase> &info) { return std::string(info.param.name); });

} // namespace
