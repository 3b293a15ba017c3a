/*
 * Checks the translation from what an ODBC driver reports to the DbState used by the program, with
 * tables of inputs and no database. StandardSqlState first evens out differences between drivers,
 * and MapSqlState turns a state into a DbState. Taken together, a PostgreSQL duplicate key goes
 * from 23505 to 23000 and from there to IntegrityViolation.
 */
#include "core/db/DbStatus.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

struct StateCase {
    const char *sqlState;
    DbState expected;
};

void PrintTo(const StateCase &c, std::ostream *out)
{
    *out << c.sqlState;
}

class SqlStateTableTest : public ::testing::TestWithParam<StateCase>
{
};

TEST_P(SqlStateTableTest, MapsTheFirstRuleThatFits)
{
    EXPECT_EQ(MapSqlState(GetParam().sqlState), GetParam().expected) << GetParam().sqlState;
}

// Whole codes matter, not just their class: 23000 is an integrity violation but 23505 is Unusable,
// and S1000 is Unusable while S1009 is only a warning.
INSTANTIATE_TEST_SUITE_P(
    Rules, SqlStateTableTest,
    ::testing::Values(
        StateCase{"08S01", DbState::Unusable}, StateCase{"08003", DbState::Unusable},
        StateCase{"23000", DbState::IntegrityViolation}, StateCase{"23505", DbState::Unusable},
        StateCase{"28000", DbState::AccessDenied}, StateCase{"S1001", DbState::OutOfMemory},
        StateCase{"S1T00", DbState::TimedOut}, StateCase{"S1000", DbState::Unusable},
        StateCase{"S1009", DbState::Warning}, StateCase{"S1010", DbState::Warning},
        StateCase{"IM001", DbState::NotSupported}, StateCase{"IM002", DbState::DriverManagerError},
        StateCase{"01004", DbState::Warning}, StateCase{"01000", DbState::Warning},
        StateCase{"00000", DbState::Ok}, StateCase{"HY000", DbState::Unusable},
        StateCase{"42S02", DbState::Unusable}, StateCase{"57P01", DbState::Unusable},
        StateCase{"22001", DbState::Unusable}),
    [](const ::testing::TestParamInfo<StateCase> &info) {
        // The state doubles as the test name, so it may appear only once in the table.
        return std::string(info.param.sqlState);
    });

struct StandardCase {
    // Names the test, because several cases share the same state.
    const char *label;
    DbEngine engine;
    const char *sqlState;
    SQLINTEGER nativeError;
    const char *expected;
};

void PrintTo(const StandardCase &c, std::ostream *out)
{
    *out << c.label;
}

class StandardSqlStateTest : public ::testing::TestWithParam<StandardCase>
{
};

TEST_P(StandardSqlStateTest, PutsADuplicateKeyInOdbcTerms)
{
    const StandardCase &c = GetParam();
    EXPECT_EQ(StandardSqlState(c.engine, c.sqlState, c.nativeError), c.expected);
}

// SQLite reports a constraint failure as a general error, recognisable only by native code 19;
// codes 1 and 8 keep their state. Code 19 from another engine means nothing here, and a PostgreSQL
// not-null violation stays 23502.
INSTANTIATE_TEST_SUITE_P(
    Drivers, StandardSqlStateTest,
    ::testing::Values(
        StandardCase{"SqliteConstraintOdbc2", DbEngine::SQLite, "S1000", 19, "23000"},
        StandardCase{"SqliteConstraintOdbc3", DbEngine::SQLite, "HY000", 19, "23000"},
        StandardCase{"SqliteSyntaxError", DbEngine::SQLite, "S1000", 1, "S1000"},
        StandardCase{"SqliteReadOnly", DbEngine::SQLite, "S1000", 8, "S1000"},
        StandardCase{"PostgresUniqueViolation", DbEngine::PostgreSQL, "23505", 1, "23000"},
        StandardCase{"PostgresNotNull", DbEngine::PostgreSQL, "23502", 1, "23502"},
        StandardCase{"PostgresConnectionLost", DbEngine::PostgreSQL, "08S01", 35, "08S01"},
        StandardCase{"OtherDriverCode19", DbEngine::Other, "S1000", 19, "S1000"}),
    [](const ::testing::TestParamInfo<StandardCase> &info) {
        return std::string(info.param.label);
    });

TEST(EngineFromDbmsNameTest, KnowsTheTwoBackEnds)
{
    EXPECT_EQ(EngineFromDbmsName("SQLite"), DbEngine::SQLite);
    EXPECT_EQ(EngineFromDbmsName("PostgreSQL"), DbEngine::PostgreSQL);
    // A name that is not recognised gives Other instead of an error.
    EXPECT_EQ(EngineFromDbmsName("ACCESS"), DbEngine::Other);
}

} // namespace
