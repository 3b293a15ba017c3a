// Proposing a free user ID and checking the typed ID before a save.

#include "UserFixture.h"

#include "core/app/ProcessState.h"
#include "core/records/UserIds.h"

#include <algorithm>
#include <vector>

namespace
{

// The candidate IDs (digits 1 to 5) from first to last, in ascending order.
std::vector<int> candidates(int first, int last)
{
    std::vector<int> ids;
    for (int id = first; id <= last; ++id) {
        // Filters by decimal digits, so the steps are uneven: after 1115 comes 1121, because 1116
        // to 1120 each contain a digit outside 1 to 5.
        const QString digits = QString::number(id);
        if (std::all_of(digits.begin(), digits.end(),
                        [](QChar c) { return c >= u'1' && c <= u'5'; }))
            ids.push_back(id);
    }
    return ids;
}

// A set of taken IDs and the proposal expected for it; an empty proposal means that no candidate
// is free.
struct ProposalCase {
    const char *name;
    std::vector<int> taken;
    std::optional<int> proposed;
};

class UserIdProposal : public UserFixture
{
  protected:
    void take(const std::vector<int> &ids)
    {
        // The cases share one database, so the users of the case before must go first; otherwise
        // their IDs would still count as taken.
        remove(QStringLiteral("tUser"));
        QStringList values;
        for (const int id : ids)
            values.append(QStringLiteral("(%1, 4)").arg(id));
        // An empty list would leave "values" without a row, which is not valid SQL, so the table
        // simply stays empty.
        if (!values.isEmpty())
            prepare(QStringLiteral("insert into tUser (id, g_id) values ") + values.join(u','));
    }
};

TEST_P(UserIdProposal, TakesTheLowestFreeCandidate)
{
    // Covers the carry from one digit to the next: with 1111 to 1155 taken, the last two digits
    // are used up and 1211 follows. The gap case shows that the lowest free ID wins, not the one
    // after the highest, and the two last cases sit on either side of a full table.
    const std::vector<ProposalCase> cases = {
        {"none taken", {}, 1111},
        {"1111 to 1115", candidates(1111, 1115), 1121},
        {"1111 to 1155", candidates(1111, 1155), 1211},
        {"a gap", {1111, 1112, 1114}, 1113},
        {"only higher ones", {1112, 5555}, 1111},
        {"all but the last", candidates(1111, 5554), 5555},
        {"all 625", candidates(1111, 5555), std::nullopt},
    };
    // Checks the helper the cases rely on: four digits with five values each make 625 candidates.
    // If it were wrong, the expected proposals would prove nothing.
    ASSERT_EQ(candidates(1111, 5555).size(), 625u);
    for (const ProposalCase &c : cases) {
        take(c.taken);
        EXPECT_EQ(ProposeUserId(), c.proposed) << c.name;
    }
    // Even the case with no free ID asks and reports nothing; the empty result is the only sign.
    EXPECT_TRUE(prompts().isEmpty());
}

VIGILO_BACKENDS(UserIdProposal);

struct ValidationCase {
    const char *text;
    const char *message; // null: accepted
};

class UserIdValidation : public ::testing::TestWithParam<ValidationCase>
{
};

TEST_P(UserIdValidation, ShowsItsMessageOrAccepts)
{
    resetProcessState();
    // ValidateUserId needs no database here, so this test does without the fixture and holds its
    // own prompter to collect the messages.
    ScopedPrompter prompter;
    const ValidationCase &c = GetParam();
    EXPECT_EQ(ValidateUserId(QString::fromLatin1(c.text)), c.message == nullptr);
    // An accepted text must show no message at all, and a refused one exactly one, hence the
    // comparison of the whole list.
    const QStringList expected =
        c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList{};
    EXPECT_EQ(prompter->texts(), expected);
}

// The length is tried on both sides of four, and the empty text must get its own message instead
// of the one about length.
INSTANTIATE_TEST_SUITE_P(Texts, UserIdValidation,
                         ::testing::Values(ValidationCase{"", "ID is mandatory!"},
                                           ValidationCase{"111", "Wrong ID Length"},
                                           ValidationCase{"1", "Wrong ID Length"},
                                           ValidationCase{"11111", "Wrong ID Length"},
                                           ValidationCase{"1111", nullptr},
                                           ValidationCase{"5555", nullptr}));

} // namespace
