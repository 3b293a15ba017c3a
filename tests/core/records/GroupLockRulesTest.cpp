// The pure rules of groups and locks: the number list's labels, the
// schedule types of membership rows and the ID entry filter.

#include "core/records/GroupNumbers.h"
#include "core/records/IdEntryFilter.h"

#include <gtest/gtest.h>

namespace
{

// An empty label marks a number that has no entry text. The two types are those of a membership
// row for the group itself and for one of its users.
struct GroupCase {
    int group;
    const char *label;
    int groupRowType;
    int userRowType;
};

class GroupNumberRules : public ::testing::TestWithParam<GroupCase>
{
};

TEST_P(GroupNumberRules, LabelAndMembershipTypes)
{
    const GroupCase &c = GetParam();
    EXPECT_EQ(GroupNumberLabel(c.group), QString::fromLatin1(c.label));
    EXPECT_EQ(GroupRowType(c.group), c.groupRowType);
    EXPECT_EQ(UserRowType(c.group), c.userRowType);
    // Labels are read back to their number, so the two functions must agree on the format. Empty
    // labels are left out, because an empty text reads as 0 and could not give back 1 or 6.
    if (*c.label) {
        EXPECT_EQ(GroupNumberOfListText(QString::fromLatin1(c.label)), c.group);
    }
}

// The row types don't simply follow the group number. Group 2 shares type 1 with group 1, and
// group 3 is the one case where the types differ: 3 for the group and 2 for its users. Numbers
// outside 1 to 5 give 0.
INSTANTIATE_TEST_SUITE_P(Groups, GroupNumberRules,
                         ::testing::Values(GroupCase{0, "", 0, 0}, GroupCase{1, "", 1, 1},
                                           GroupCase{2, " 2  (GM)", 1, 1},
                                           GroupCase{3, " 3  (Passage)", 3, 2},
                                           GroupCase{4, " 4  (User Group)", 4, 4},
                                           GroupCase{5, " 5  (User Group)", 5, 5},
                                           GroupCase{6, "", 0, 0}));

// The parameterised tests are registered as Groups/GroupNumberRules, so this plain test shares the
// name but not their fixture.
TEST(GroupNumberRules, EmptyListTextReadsAsZero)
{
    EXPECT_EQ(GroupNumberOfListText(QString()), 0);
}

struct FilterCase {
    const char *typed;
    const char *kept;
};

class IdEntryFilterRule : public ::testing::TestWithParam<FilterCase>
{
};

// Characters are dropped one by one and the rest moves together: "1607" loses 6, 0 and 7 and
// leaves "1", and "a1-2 b3" leaves "123". The length is not limited here, since "12345" stays
// whole.
TEST_P(IdEntryFilterRule, KeepsOnlyTheDigitsOneToFive)
{
    EXPECT_EQ(FilterIdEntry(QString::fromLatin1(GetParam().typed)),
              QString::fromLatin1(GetParam().kept));
}

INSTANTIATE_TEST_SUITE_P(Texts, IdEntryFilterRule,
                         ::testing::Values(FilterCase{"1607", "1"}, FilterCase{"5555", "5555"},
                                           FilterCase{"0", ""}, FilterCase{"9876", ""},
                                           FilterCase{"12345", "12345"},
                                           FilterCase{"a1-2 b3", "123"}, FilterCase{"", ""}));

} // namespace
