// The holiday dialog's dates: day lists, stored texts and list positions.

#include "core/records/HolidayDates.h"

#include <gtest/gtest.h>

namespace
{

// The month counts from 1 here, unlike the list positions in the tests further down.
struct MonthCase {
    int month;
    int year;
    int days;
};

class DayListTest : public ::testing::TestWithParam<MonthCase>
{
};

TEST_P(DayListTest, RunsFromOneToTheMonthsLastDay)
{
    const MonthCase c = GetParam();
    EXPECT_EQ(DaysInMonth(c.month, c.year), c.days);
    const QStringList days = HolidayDayTexts(c.month, c.year);
    ASSERT_EQ(days.size(), c.days);
    EXPECT_EQ(days.first(), QStringLiteral("1"));
    EXPECT_EQ(days.last(), QString::number(c.days));
}

INSTANTIATE_TEST_SUITE_P(
    Months, DayListTest,
    ::testing::Values(MonthCase{1, 2023, 31}, MonthCase{2, 2023, 28}, MonthCase{2, 2024, 29},
                      // The year divisible by 4 is the whole rule.
                      MonthCase{2, 2100, 29}, MonthCase{3, 2023, 31}, MonthCase{4, 2023, 30},
                      MonthCase{5, 2023, 31}, MonthCase{6, 2024, 30}, MonthCase{7, 2023, 31},
                      MonthCase{8, 2023, 31}, MonthCase{9, 2023, 30}, MonthCase{10, 2023, 31},
                      MonthCase{11, 2023, 30}, MonthCase{12, 2024, 31}),
    [](const ::testing::TestParamInfo<MonthCase> &info) {
        // Test names must be unique within the suite, so each month and year pair may appear once;
        // February 2024 becomes 2_2024.
        return std::to_string(info.param.month) + "_" + std::to_string(info.param.year);
    });

TEST(HolidayDatesTest, MonthListRunsFromJanuaryToDecember)
{
    const QStringList &months = HolidayMonthNames();
    ASSERT_EQ(months.size(), 12);
    EXPECT_EQ(months.first(), QStringLiteral("January"));
    // Position 8 is the ninth month, which also checks the order between the two ends.
    EXPECT_EQ(months.at(8), QStringLiteral("September"));
    EXPECT_EQ(months.last(), QStringLiteral("December"));
}

TEST(HolidayDatesTest, PositionsAndStoredTextsGoBothWays)
{
    // Each position is raised by one and written with two digits: 11 and 23 give 1224, 0 and 0
    // give 0101.
    EXPECT_EQ(HolidayDateText(11, 23), QStringLiteral("1224"));
    EXPECT_EQ(HolidayDateText(0, 0), QStringLiteral("0101"));
    EXPECT_EQ(HolidayMonthIndex(QStringLiteral("1224")), 11);
    EXPECT_EQ(HolidayDayIndex(QStringLiteral("1224")), 23);
    // The leading zeros must not disturb the way back: 03 is position 2 and 05 is position 4.
    EXPECT_EQ(HolidayMonthIndex(QStringLiteral("0305")), 2);
    EXPECT_EQ(HolidayDayIndex(QStringLiteral("0305")), 4);
}

TEST(HolidayDatesTest, KeptDayMovesBackToTheLastDayOfAShorterMonth)
{
    // Position 30 is the 31st. February 2024 has 29 days, so its last position is 28; in 2023 it
    // is 27, and in April 29.
    EXPECT_EQ(KeptDayIndex(30, 2, 2024), 28);
    EXPECT_EQ(KeptDayIndex(30, 2, 2023), 27);
    EXPECT_EQ(KeptDayIndex(30, 4, 2023), 29);
    // The 15th exists in February, so the position stays as it is.
    EXPECT_EQ(KeptDayIndex(14, 2, 2023), 14);
}

} // namespace
