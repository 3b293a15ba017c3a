/*
 * Makes a throwaway database for a test and points the data source "AUDIT" at it. The constructor
 * builds the SQLite file or the PostgreSQL database first and then writes the data source, whose
 * entries need the path or name just made. connect() then opens it through the program's own
 * helpers, while raw() opens a separate session to the same place. Two process-wide variables hold
 * whether an instance is alive and which back end "AUDIT" stands for. A failure in the constructor
 * leaves its text in the error, and the destructor then undoes nothing.
 */
#include "support/TestDatabase.h"

#include "core/app/ProcessState.h"
#include "core/db/DbConnection.h"
#include "core/db/DbLogin.h"
#include "core/db/EditRights.h"
#include "support/OdbcSandbox.h"
#include "support/TestPaths.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QProcess>

#include <optional>

namespace
{

std::optional<TestBackend> g_auditBackend; // what "AUDIT" names in this process
bool g_alive = false;

// The empty database of this process, made once by vigilo-newdb.
QString sqliteTemplate(QString *error)
{
    // Success and failure are both remembered, so the tool runs once per process and a failed run
    // is reported again rather than repeated.
    static QString path;
    static QString failure;
    if (path.isEmpty() && failure.isEmpty()) {
        const QString candidate = OdbcSandbox::instance().folder() + QStringLiteral("/template.db");
        QProcess newdb;
        newdb.start(QString::fromUtf8(TestPaths::newDbTool), {candidate});
        if (newdb.waitForFinished(60000) && newdb.exitStatus() == QProcess::NormalExit &&
            newdb.exitCode() == 0)
            path = candidate;
        else
            failure = QStringLiteral("vigilo-newdb failed: ") +
                      QString::fromUtf8(newdb.readAllStandardError()) + newdb.errorString();
    }
    *error = failure;
    return path;
}

QString pgConnect()
{
    return qEnvironmentVariable("VIGILO_TEST_PG_CONNECT");
}

QString pgTemplate()
{
    const QString name = qEnvironmentVariable("VIGILO_TEST_PG_TEMPLATE");
    return name.isEmpty() ? QStringLiteral("audit") : name;
}

QString loginUser()
{
    return QString::fromUtf8(ReadDbLogin().user);
}

// "Key=value;Key=value" as odbc.ini entries.
QMap<QString, QString> connectEntries(const QString &connect)
{
    QMap<QString, QString> entries;
    for (const QString &pair : connect.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        // Skips a pair without '=' or with nothing before it. The first '=' splits, so "A=b=c"
        // gives A with the value b=c.
        if (equals > 0)
            entries.insert(pair.left(equals).trimmed(), pair.mid(equals + 1).trimmed());
    }
    return entries;
}

RawConnection pgAdmin()
{
    // PostgreSQL cannot drop the database a session is connected to, so this session uses
    // "postgres" instead of the test's own.
    return RawConnection(pgConnect() + QStringLiteral(";Database=postgres;Uid=") + loginUser());
}

} // namespace

bool TestDatabase::available(TestBackend backend, QString *reason)
{
    if (backend == TestBackend::PostgreSQL && pgConnect().isEmpty()) {
        *reason = QStringLiteral("VIGILO_TEST_PG_CONNECT is not set; start a cluster with "
                                 "scripts/pg-test-cluster.sh and source its env file");
        return false;
    }
    // Unset until a first database has been made, so either back end may come first; from then on
    // the other one is refused.
    if (g_auditBackend && *g_auditBackend != backend) {
        *reason = QStringLiteral("\"AUDIT\" names %1 in this process; %2 runs in a process of its "
                                 "own (as under CTest, or with --gtest_filter=*%2*)")
                      .arg(backendName(*g_auditBackend), backendName(backend));
        return false;
    }
    return true;
}

void PrintTo(TestBackend backend, std::ostream *out)
{
    *out << TestDatabase::backendName(backend).toStdString();
}

QString TestDatabase::backendName(TestBackend backend)
{
    return backend == TestBackend::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
}

bool TestDatabase::copyEmptySqlite(const QString &path, QString *error)
{
    const QString source = sqliteTemplate(error);
    if (!error->isEmpty())
        return false;
    // QFile::copy does not overwrite, so the file of an earlier test must go first.
    QFile::remove(path);
    if (!QFile::copy(source, path)) {
        *error = QStringLiteral("cannot copy the empty database to ") + path;
        return false;
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

TestDatabase::TestDatabase(TestBackend backend) : m_backend(backend)
{
    OdbcSandbox &sandbox = OdbcSandbox::instance();
    // The error makes ready() false, so this object's destructor leaves the living instance's
    // database and flag alone.
    if (g_alive) {
        m_error = QStringLiteral("one TestDatabase at a time");
        return;
    }
    if (!available(backend, &m_error))
        return;
    if (!(backend == TestBackend::SQLite ? makeSqlite() : makePostgreSql()))
        return;
    // Set only once the database exists; after a failed attempt another TestDatabase can still be
    // made.
    g_alive = true;
    g_auditBackend = backend;
    sandbox.writeSystemDataSources(dataSourceSection());
}

TestDatabase::~TestDatabase()
{
    if (!ready())
        return;
    disconnect();
    // The raw session closes before the drop; "with (force)" ends those still open.
    m_raw.reset();
    if (!m_pgDatabase.isEmpty())
        pgAdmin().exec(QStringLiteral("drop database if exists %1 with (force)").arg(m_pgDatabase));
    g_alive = false;
}

bool TestDatabase::makeSqlite()
{
    m_sqlitePath = OdbcSandbox::instance().folder() + QStringLiteral("/AUDIT.db");
    return copyEmptySqlite(m_sqlitePath, &m_error);
}

bool TestDatabase::makePostgreSql()
{
    // The process ID keeps test processes that run side by side apart: process 4711 uses
    // vigilo_test_4711.
    const QString name = QStringLiteral("vigilo_test_%1").arg(QCoreApplication::applicationPid());
    RawConnection admin = pgAdmin();
    // Removes what an earlier process with the same ID may have left. The result is ignored, since
    // a real problem shows in the create below.
    admin.exec(QStringLiteral("drop database if exists %1 with (force)").arg(name));
    if (!admin.exec(QStringLiteral("create database %1 template %2").arg(name, pgTemplate()))) {
        m_error = QStringLiteral("cannot create the test database: ") + admin.error();
        return false;
    }
    m_pgDatabase = name;
    return true;
}

QString TestDatabase::dataSourceSection() const
{
    if (m_backend == TestBackend::SQLite)
        return OdbcSandbox::section(QStringLiteral("AUDIT"),
                                    {{QStringLiteral("Driver"), QStringLiteral("SQLite3")},
                                     {QStringLiteral("Database"), m_sqlitePath}});
    QMap<QString, QString> entries = connectEntries(pgConnect());
    // Replaces a Database entry that the connection text may already hold.
    entries.insert(QStringLiteral("Database"), m_pgDatabase);
    return OdbcSandbox::section(QStringLiteral("AUDIT"), entries);
}

bool TestDatabase::connect()
{
    if (!ready())
        return false;
    // A failure to connect leaves the lock in place; disconnect(), which the destructor calls,
    // deletes it.
    CreateDatabaseLock();
    processState().db.kind = DbKind::Access;
    if (!ConnectDatabase())
        return false;
    SetDbState(DbState::Ok);
    processState().editRights = EditRights::All;
    return true;
}

void TestDatabase::disconnect()
{
    DisconnectDatabase();
    DeleteDatabaseLock();
    processState().db = DbConnection{};
    processState().editRights = 0;
}

QString TestDatabase::rawConnectionString() const
{
    if (m_backend == TestBackend::SQLite)
        return QStringLiteral("Driver=SQLite3;Database=") + m_sqlitePath;
    return pgConnect() + QStringLiteral(";Database=") + m_pgDatabase + QStringLiteral(";Uid=") +
           loginUser();
}

RawConnection &TestDatabase::raw()
{
    // Opened on first use and kept, so later calls share one session.
    if (!m_raw)
        m_raw = std::make_unique<RawConnection>(rawConnectionString());
    return *m_raw;
}

int TestDatabase::rowCount(const QString &tableAndCondition)
{
    const std::optional<QString> count =
        raw().scalar(QStringLiteral("select count(*) from ") + tableAndCondition);
    // -1 tells a failed query from an empty result, which gives 0.
    return count ? count->toInt() : -1;
}

bool TestDatabase::terminateProgramSession()
{
    // Leaves out its own session, so raw() stays usable afterwards; the other sessions on this
    // database end, whoever opened them.
    return raw().exec(
        QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity "
                       "where datname = current_database() and pid <> pg_backend_pid()"));
}
