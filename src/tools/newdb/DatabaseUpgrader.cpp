/*
 * Connects, reads the width of tFacility.pwd from the catalog and, when it is below
 * kStoredPasswordLength, runs the widening statements for the DBMS in one transaction. The SQLite
 * list depends on its order: the rows must be copied before the old table is dropped, and the name
 * is free for the rename after that.
 */
#include "tools/newdb/DatabaseUpgrader.h"

#include "core/app/PasswordHash.h"
#include "tools/newdb/OdbcSession.h"

#include <QStringList>

namespace
{

// SQLite cannot change a column's declared type: the table is made anew
// under its own name with the rows copied over.
const QStringList kSqliteWidening = {
    QStringLiteral("create table tFacility_wide (id integer primary key, name varchar(20), "
                   "pwd varchar(128))"),
    QStringLiteral(
        "insert into tFacility_wide (id, name, pwd) select id, name, pwd from tFacility"),
    QStringLiteral("drop table tFacility"),
    QStringLiteral("alter table tFacility_wide rename to tFacility"),
};

// PostgreSQL changes the type in place, so no copy is needed.
const QStringList kPostgresqlWidening = {
    QStringLiteral("alter table tFacility alter column pwd type varchar(128)"),
};

} // namespace

bool DatabaseUpgrader::upgrade(const QString &connectionString)
{
    m_error.clear();
    m_changed = false;
    OdbcSession session;
    if (!session.connect(connectionString, m_error))
        return false;

    const std::optional<int> size =
        session.columnSize(QStringLiteral("tFacility"), QStringLiteral("pwd"));
    if (!size) {
        m_error = QStringLiteral("the database has no column tFacility.pwd");
        return false;
    }
    // Success with m_changed still false; the DBMS is not looked at, so a wide enough column
    // passes on an unlisted one too.
    if (*size >= kStoredPasswordLength)
        return true;

    const QString dbms = session.dbmsName();
    const QStringList *statements = nullptr;
    if (dbms.startsWith(QLatin1String("SQLite")))
        statements = &kSqliteWidening;
    else if (dbms.startsWith(QLatin1String("PostgreSQL")))
        statements = &kPostgresqlWidening;
    if (!statements) {
        m_error = QStringLiteral("no upgrade for the database \"%1\"").arg(dbms);
        return false;
    }
    if (!session.runInOneTransaction(*statements, m_error))
        return false;
    // Set after the commit, so a run that was rolled back does not count as a change.
    m_changed = true;
    return true;
}
