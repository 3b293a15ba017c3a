/*
 * Sets up process state, ODBC sandbox, prompter and database in that order for one test. The tree
 * view is registered only once the connection stands, and error() reads that registration back as
 * the sign of success.
 */
#include "UserGuiDatabase.h"

#include "core/app/ProcessState.h"
#include "support/OdbcSandbox.h"

UserGuiDatabase::UserGuiDatabase()
{
    resetProcessState();
    OdbcSandbox::instance(); // before the first ODBC call of the process
    m_prompter.emplace();
    m_db.emplace();
    if (m_db->ready() && m_db->connect())
        processState().tree.view = &tree;
}

UserGuiDatabase::~UserGuiDatabase()
{
    // Dropped by hand so that both are gone before the process state is reset; plain member
    // destruction would come after it.
    m_db.reset();
    m_prompter.reset();
    resetProcessState();
}

QString UserGuiDatabase::error() const
{
    if (!m_db->ready())
        return m_db->error();
    return processState().tree.view ? QString() : QStringLiteral("no connection");
}

bool UserGuiDatabase::exec(const QString &statement)
{
    const bool done = m_db->raw().exec(statement);
    if (!done)
        qWarning("%s: %s", qPrintable(statement), qPrintable(m_db->raw().error()));
    return done;
}

QStringList UserGuiDatabase::rows(const QString &query)
{
    // A failed query gives one marker row, so a test cannot mistake it for an empty result.
    return m_db->raw().rows(query).value_or(QStringList{QStringLiteral("<failed>")});
}

bool UserGuiDatabase::addUser(int id, int group, const QString &validtype)
{
    // One arg(id) fills every %1: id 1112 gives F1112 and L1112.
    return exec(QStringLiteral("insert into tUser (id, g_id, fname, lname, validtype, seculevel) "
                               "values (%1, %2, 'F%1', 'L%1', '%3', '0')")
                    .arg(id)
                    .arg(group)
                    .arg(validtype));
}

bool UserGuiDatabase::addGroup(int id, const QString &name)
{
    return exec(
        QStringLiteral("insert into tGroup (id, name) values (%1, '%2')").arg(id).arg(name));
}
