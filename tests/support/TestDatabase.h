#pragma once

// A fresh, empty database behind the system data source "AUDIT" for one
// test, made from the project's schema by vigilo-newdb: a new SQLite file,
// or a new PostgreSQL database copied from the template database of the
// test cluster (scripts/pg-test-cluster.sh; VIGILO_TEST_PG_CONNECT and
// VIGILO_TEST_PG_TEMPLATE name it). connect() does what start-up does for
// the database (lock, connection, state 0) and gives the logged-on
// administrator's edit rights (all three). The destructor disconnects,
// deletes the lock and drops what it made.
//
// The driver manager keeps a process's first definition of "AUDIT" (see
// OdbcSandbox.h), so "AUDIT" always names the same place within a process
// (one file, or one database) and is made afresh there for each test; one
// TestDatabase lives at a time, and a process serves one back end. Under
// CTest every test runs in a process of its own.

#include "support/RawConnection.h"

#include <QString>

#include <memory>
#include <ostream>

enum class TestBackend { SQLite, PostgreSQL };

// Test names and messages show the back end by name.
void PrintTo(TestBackend backend, std::ostream *out);

class TestDatabase
{
  public:
    // False with a reason when the back end cannot be used in this process.
    static bool available(TestBackend backend, QString *reason);
    static QString backendName(TestBackend backend);
    // Copies a new, empty SQLite database to the path.
    static bool copyEmptySqlite(const QString &path, QString *error);

    explicit TestDatabase(TestBackend backend = TestBackend::SQLite);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    // False when the database could not be made; error() says why.
    bool ready() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }
    TestBackend backend() const { return m_backend; }

    // Creates the database lock, connects and sets the state to Ok and the
    // edit rights to all.
    bool connect();
    // Disconnects and deletes the lock.
    void disconnect();

    // The SQLite file (empty for PostgreSQL).
    QString sqlitePath() const { return m_sqlitePath; }
    // A second connection to this database, outside the helpers.
    RawConnection &raw();
    // Shorthand for raw().scalar("select count(*) from ...").
    int rowCount(const QString &tableAndCondition);

    // PostgreSQL: ends the program's session from the server side, as a
    // server restart or an administrator would.
    bool terminateProgramSession();

  private:
    bool makeSqlite();
    bool makePostgreSql();
    QString dataSourceSection() const;
    QString rawConnectionString() const;

    TestBackend m_backend;
    QString m_sqlitePath;
    QString m_pgDatabase;
    QString m_error;
    std::unique_ptr<RawConnection> m_raw;
};
