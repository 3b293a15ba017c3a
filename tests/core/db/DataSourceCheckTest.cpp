/*
 * Checks two rules on plain strings, with no database behind them: which data source name is
 * accepted, and which database kind a driver's description selects. The second rule is also given
 * the current kind and hands it back when the description contains no known word.
 */
#include "core/db/DataSourceCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// The length counts as well as the letters: a leading space makes six characters and is refused,
// and so is a name that is one letter short or long.
TEST(DataSourceNameTest, MatchesAuditInAnyCaseWithFiveCharacters)
{
    EXPECT_TRUE(IsAuditDataSourceName("AUDIT"));
    EXPECT_TRUE(IsAuditDataSourceName("Audit"));
    EXPECT_TRUE(IsAuditDataSourceName("audit"));
    EXPECT_FALSE(IsAuditDataSourceName("AUDITX"));
    EXPECT_FALSE(IsAuditDataSourceName("AUDI"));
    EXPECT_FALSE(IsAuditDataSourceName(" AUDIT"));
    EXPECT_FALSE(IsAuditDataSourceName(""));
}

struct KindCase {
    const char *label;
    const char *description;
    // Differs from expected wherever a word has to change the kind, so handing it back untouched
    // would fail those cases.
    DbKind current;
    DbKind expected;
};

void PrintTo(const KindCase &c, std::ostream *out)
{
    *out << c.label;
}

class DriverDescriptionTest : public ::testing::TestWithParam<KindCase>
{
};

// Later refers to the order in which the words are tried, not to their place in the text: "Access
// bridge to Oracle" and "Oracle bridge to Access" both give Oracle.
TEST_P(DriverDescriptionTest, LaterWordsWin)
{
    const KindCase &c = GetParam();
    EXPECT_EQ(KindFromDriverDescription(c.description, c.current), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Words, DriverDescriptionTest,
    ::testing::Values(
        KindCase{"Access", "Microsoft Access Driver (*.mdb)", DbKind::Oracle, DbKind::Access},
        KindCase{"SqlServer", "SQL Server", DbKind::Access, DbKind::SqlServer},
        KindCase{"Oracle", "Oracle in OraClient11g_home1", DbKind::Access, DbKind::Oracle},
        KindCase{"UniSql", "UniSQL ODBC", DbKind::Access, DbKind::UniSql},
        KindCase{"AccessThenOracle", "Access bridge to Oracle", DbKind::Access, DbKind::Oracle},
        KindCase{"OracleThenAccess", "Oracle bridge to Access", DbKind::Access, DbKind::Oracle},
        KindCase{"CaseMatters", "oracle sql server", DbKind::Access, DbKind::Access},
        KindCase{"NoWordKeepsAccess", "SQLite3", DbKind::Access, DbKind::Access},
        KindCase{"NoWordKeepsOracle", "PostgreSQL Unicode", DbKind::Oracle, DbKind::Oracle}),
    [](const ::testing::TestParamInfo<KindCase> &info) { return std::string(info.param.label); });

} // namespace
