#pragma once

// What the save tests of the two views share: a fresh database with a
// scripted prompter and a fixed day, a folder for the files, and the two
// views made with a scripted save chooser and shown. Made in a test's
// init(), dropped in cleanup().

#include "ScriptedReportFileChooser.h"
#include "gui/lock/CViewAudit.h"
#include "gui/records/CViewUsers.h"
#include "support/ManualClock.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>

#include <memory>
#include <optional>

class ReportViewFixture
{
  public:
    ReportViewFixture();
    ~ReportViewFixture();

    // Empty when the database is ready, else why not.
    QString error() const;

    // The audit view of the lock "[0003]  Door" listing rows.
    std::unique_ptr<CViewAudit> auditView(std::optional<QString> answer,
                                          const std::vector<QStringList> &rows);
    // The all-users view over the database's users.
    std::unique_ptr<CViewUsers> usersView(std::optional<QString> answer);
    // Clicks the view's button of that objectName.
    static void click(QWidget &view, const char *button);

    TestDatabase &db() { return *m_db; }
    ScriptedPrompter &prompter() { return m_prompter->get(); }
    QString path(const char *name) const { return m_folder.filePath(QString::fromUtf8(name)); }
    QByteArray fileBytes(const QString &path) const;

    QStringList offered; // the names the save chooser was offered

  private:
    std::optional<ScopedPrompter> m_prompter;
    std::unique_ptr<TestDatabase> m_db;
    std::optional<ManualClock> m_clock;
    QTemporaryDir m_folder;
};
