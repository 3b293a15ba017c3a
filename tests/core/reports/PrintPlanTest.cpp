// The page plan, the texts and the font sizes of a printed report.

#include "core/reports/PagePlan.h"
#include "core/reports/PrintTexts.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{

struct PlanCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // characters that gtest accepts there.
    const char *name;
    int W, H, rows;
    // The table fits M = W / 20, T = H / 12 and h = (H - 2 * T) / L, all truncated, with L 30 for
    // a page wider than high and 50 otherwise, a square one included. For 2480 x 3508 that gives
    // 124, 292 and 2924 / 50 = 58. Pages round up and are at least 1: no rows still give one page,
    // 51 rows give two, and 32767 rows give 656.
    int M, T, L, h, pages;
};

class PagePlanTable : public ::testing::TestWithParam<PlanCase>
{
};

TEST_P(PagePlanTable, FollowsTheIntegerRules)
{
    const PlanCase &c = GetParam();
    const PagePlan plan = PlanPages(c.W, c.H, c.rows);
    EXPECT_EQ(plan.W, c.W);
    EXPECT_EQ(plan.H, c.H);
    EXPECT_EQ(plan.M, c.M);
    EXPECT_EQ(plan.T, c.T);
    EXPECT_EQ(plan.L, c.L);
    EXPECT_EQ(plan.h, c.h);
    EXPECT_EQ(plan.pages, c.pages);
    // The footer starts two line heights below the room for L rows: 292 + 52 * 58 = 3308 on the
    // portrait page.
    EXPECT_EQ(plan.footerTop(), c.T + (c.L + 2) * c.h);
}

// A4 at 300 dpi is 2480 x 3508; the letter landscape 3300 x 2550.
INSTANTIATE_TEST_SUITE_P(
    Pages, PagePlanTable,
    ::testing::Values(PlanCase{"Empty", 2480, 3508, 0, 124, 292, 50, 58, 1},
                      PlanCase{"OneRow", 2480, 3508, 1, 124, 292, 50, 58, 1},
                      PlanCase{"FullPortrait", 2480, 3508, 50, 124, 292, 50, 58, 1},
                      PlanCase{"OneOver", 2480, 3508, 51, 124, 292, 50, 58, 2},
                      PlanCase{"Square", 1200, 1200, 100, 60, 100, 50, 20, 2},
                      PlanCase{"Landscape", 3300, 2550, 31, 165, 212, 30, 70, 2},
                      PlanCase{"LandscapeFull", 3300, 2550, 60, 165, 212, 30, 70, 2},
                      PlanCase{"FullLog", 2480, 3508, 32767, 124, 292, 50, 58, 656},
                      PlanCase{"Truncating", 1999, 2399, 7, 99, 199, 50, 40, 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PagePlan, FirstRowOfEachPage)
{
    const PagePlan portrait = PlanPages(2480, 3508, 120);
    // Pages count from 1 and rows from 0, so page 3 starts at row 2 * 50 = 100, and page 2 of the
    // landscape plan at row 30.
    EXPECT_EQ(portrait.firstRow(1), 0);
    EXPECT_EQ(portrait.firstRow(3), 100);
    EXPECT_EQ(PlanPages(3300, 2550, 120).firstRow(2), 30);
}

TEST(PrintTexts, PrintTimeIsZeroPadded)
{
    EXPECT_EQ(PrintTimeText(QDateTime(QDate(2024, 3, 4), QTime(5, 6, 7))),
              QStringLiteral("2024.03.04 05:06:07"));
    EXPECT_EQ(PrintTimeText(QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59))),
              QStringLiteral("2025.12.31 23:59:59"));
}

struct PeriodCase {
    const char *name;
    std::optional<QDate> from;
    std::optional<QDate> to;
    const char *text;
};

class PeriodTable : public ::testing::TestWithParam<PeriodCase>
{
};

TEST_P(PeriodTable, ShowsOnlyThePickersThatHoldADate)
{
    const PeriodCase &c = GetParam();
    // Unlike the print time, the dates are not zero-padded. A missing date leaves its side blank,
    // while the dash and the brackets stay.
    EXPECT_EQ(PeriodText(c.from, c.to), QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Periods, PeriodTable,
    ::testing::Values(
        PeriodCase{"Both", QDate(2024, 3, 4), QDate(2024, 11, 25),
                   "[Duration: 2024.3.4 - 2024.11.25]"},
        PeriodCase{"OnlyFrom", QDate(2024, 3, 4), std::nullopt, "[Duration: 2024.3.4 - ]"},
        PeriodCase{"OnlyTo", std::nullopt, QDate(2024, 10, 1), "[Duration:  - 2024.10.1]"},
        PeriodCase{"Neither", std::nullopt, std::nullopt, "[Duration:  - ]"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PrintTexts, FooterAndProgress)
{
    EXPECT_EQ(PageFooterText(2, 2), QStringLiteral("2 / 2"));
    EXPECT_EQ(PageFooterText(1, 656), QStringLiteral("1 / 656"));
    EXPECT_EQ(PageProgressText(3, 656), QStringLiteral("Page 3 of 656"));
}

TEST(PrintTexts, FontCellsScaleTheDefaultAndTruncate)
{
    // Both numbers are scaled by 11/10 for the title and 9/10 for the body, then truncated: 59
    // gives 64.9, so 64, and 53.1, so 53.
    EXPECT_EQ(TitleFontCell({10, 5}), (FontCell{11, 5}));
    EXPECT_EQ(BodyFontCell({10, 5}), (FontCell{9, 4}));
    EXPECT_EQ(TitleFontCell({59, 27}), (FontCell{64, 29}));
    EXPECT_EQ(BodyFontCell({59, 27}), (FontCell{53, 24}));
}

} // namespace
