// Which rows of a table listing become nodes (the "Default" rule).

#include "core/tree/TableListing.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// One listing to feed in: the rows in the order the reader hands them over, and the ids expected
// to come out in that same order.
struct ListingCase {
    const char *name;
    std::vector<IdNameRow> rows;
    std::vector<int> listedIds;
};

class DefaultRule : public ::testing::TestWithParam<ListingCase>
{
};

TEST_P(DefaultRule, ListsTheRows)
{
    const std::vector<IdNameRow> &rows = GetParam().rows;
    // Captured by reference, so the position advances from one reader call to the next;
    // std::nullopt after the last row tells the listing that the table has ended.
    std::size_t next = 0;
    std::vector<int> listed;
    ListTableRows(
        [&]() -> std::optional<IdNameRow> {
            if (next == rows.size())
                return std::nullopt;
            return rows[next++];
        },
        [&](const IdNameRow &row) { listed.push_back(row.id); });
    EXPECT_EQ(listed, GetParam().listedIds);
}

// A row {0, "Default"} is passed over and the row after it is taken in its place. If that one has
// id 0 too, the listing ends: {0, "Default"}, {0, "Other"}, {1, "GGM"} gives nothing, not even 1.
// Both id and exact name count, so "default", "Default " and {1, "Default"} are listed like other
// rows.
INSTANTIATE_TEST_SUITE_P(
    Listing, DefaultRule,
    ::testing::Values(
        ListingCase{"AllRows", {{0, "Unassigned"}, {1, "GGM"}, {4, "Staff"}}, {0, 1, 4}},
        ListingCase{"DefaultSkipped", {{0, "Default"}, {1, "GGM"}, {4, "Staff"}}, {1, 4}},
        ListingCase{"DefaultLast", {{0, "Default"}}, {}},
        ListingCase{"NextAlsoZeroStops", {{0, "Default"}, {0, "Other"}, {1, "GGM"}}, {}},
        ListingCase{"DefaultTwiceStops", {{0, "Default"}, {0, "Default"}, {1, "GGM"}}, {}},
        ListingCase{"OtherNameAtZeroListed", {{0, "Lobby"}, {1, "GGM"}}, {0, 1}},
        ListingCase{"NameIsExact", {{0, "default"}, {0, "Default "}, {1, "GGM"}}, {0, 0, 1}},
        ListingCase{"DefaultAboveZeroListed", {{1, "Default"}, {2, "GM"}}, {1, 2}},
        ListingCase{"Empty", {}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
