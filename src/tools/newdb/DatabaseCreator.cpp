/*
 * Connects, picks the embedded schema by the DBMS name the driver reports, splits it into
 * statements and runs them in one transaction; a step that fails leaves its reason in m_error.
 */
#include "tools/newdb/DatabaseCreator.h"

#include "tools/newdb/OdbcSession.h"
#include "tools/newdb/SchemaScript.h"

#include <QFile>

namespace
{

QString schemaResource(const QString &dbmsName)
{
    if (dbmsName.startsWith(QLatin1String("SQLite")))
        return QStringLiteral(":/schema/schema-sqlite.sql");
    if (dbmsName.startsWith(QLatin1String("PostgreSQL")))
        return QStringLiteral(":/schema/schema-postgresql.sql");
    return QString();
}

} // namespace

bool DatabaseCreator::create(const QString &connectionString)
{
    m_error.clear();
    OdbcSession session;
    if (!session.connect(connectionString, m_error))
        return false;

    const QString dbms = session.dbmsName();
    QFile schema(schemaResource(dbms));
    // An unlisted DBMS gives an empty file name, so it ends here with the same message as an
    // unreadable resource, before a statement has run.
    if (schema.fileName().isEmpty() || !schema.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("no schema for the database \"%1\"").arg(dbms);
        return false;
    }
    const QStringList statements = SchemaStatements(QString::fromUtf8(schema.readAll()));

    return session.runInOneTransaction(statements, m_error);
}
