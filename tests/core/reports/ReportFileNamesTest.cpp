// The names offered for the saved reports.

#include "core/reports/ReportFileNames.h"
#include "core/tree/TreeLabels.h"

#include <gtest/gtest.h>

namespace
{

TEST(ReportFileNames, AuditNameIsTheLockNameAndTheDay)
{
    const struct {
        const char *label;
        QDate day;
        const char *name;
    } cases[] = {
        {"[0003]  Front door", QDate(2024, 3, 14), "Front door_20240314.csv"},
        {"[1234]  정문", QDate(987, 12, 1), "정문_09871201.csv"},
        {"[0011]  ", QDate(2024, 1, 2), "_20240102.csv"},
        {"[0012]  Lab/2", QDate(2024, 1, 2), "Lab_2_20240102.csv"},
    };
    // The label's bracketed number and the spaces after it are dropped, so a label without a name
    // gives a file name that starts with the underscore. A slash becomes an underscore, since it
    // would otherwise separate folders, and the year is padded to four digits: 987 gives 0987.
    for (const auto &c : cases)
        EXPECT_EQ(AuditCsvFileName(LockNameOf(QString::fromUtf8(c.label)), c.day),
                  QString::fromUtf8(c.name))
            << c.label;
}

TEST(ReportFileNames, UserNameIsTheDay)
{
    EXPECT_EQ(UserCsvFileName(QDate(2024, 3, 14)), QStringLiteral("20240314_User.csv"));
    EXPECT_EQ(UserCsvFileName(QDate(2025, 11, 30)), QStringLiteral("20251130_User.csv"));
}

} // namespace
