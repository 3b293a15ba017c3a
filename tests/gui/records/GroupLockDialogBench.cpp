/*
 * Sets up and tears down what one dialog test needs: a database, a scripted prompter, recorders
 * set back to zero and the tree part of the process state. start has to succeed first, because
 * exec, rows and prompter use what it creates and because it resets the state, which would lose an
 * earlier click. stop releases everything again.
 */
#include "GroupLockDialogBench.h"

#include "core/app/ProcessState.h"
#include "support/OdbcSandbox.h"

void GroupLockDialogBench::prepareProcess()
{
    OdbcSandbox::instance();
}

bool GroupLockDialogBench::start()
{
    resetProcessState();
    m_prompter.emplace();
    sink.views.clear();
    tree.refreshes = 0;
    m_db = std::make_unique<TestDatabase>();
    if (!m_db->ready() || !m_db->connect()) {
        // The database may have no text for the failure, so a fixed one keeps error() from being
        // empty.
        m_error = m_db->error().isEmpty() ? QStringLiteral("no connection") : m_db->error();
        return false;
    }
    processState().tree.view = &tree;
    processState().tree.rootLabel = kRootLabel;
    return true;
}

void GroupLockDialogBench::stop()
{
    m_db.reset();
    m_prompter.reset();
    resetProcessState();
}

void GroupLockDialogBench::click(const QString &self, const QString &parent)
{
    processState().tree.clicked = {true, self, parent, QString()};
}

bool GroupLockDialogBench::exec(const QString &statement)
{
    return m_db->raw().exec(statement);
}

QStringList GroupLockDialogBench::rows(const QString &query)
{
    return m_db->raw().rows(query).value_or(QStringList{QStringLiteral("<failed>")});
}
