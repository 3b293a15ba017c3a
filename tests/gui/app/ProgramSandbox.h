#pragma once

// A throw-away world for one run of the real `vigilo` program: its current
// folder, an ODBC system folder that registers the SQLite3 driver, a runtime
// folder (single-instance lock), a settings folder, a library folder on
// LD_LIBRARY_PATH and the prompt log (VIGILO_PROMPT_LOG) in which the
// program writes its messages instead of showing them. The program's dialogs
// are answered from a script by the dialog driver (DialogDriver.cpp).

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

class ProgramSandbox
{
  public:
    enum class Database { None, Empty, NotADatabase };
    enum class Transport { Missing, Complete, WithoutExit };

    ProgramSandbox();

    bool isValid() const { return m_root.isValid(); }
    QString path(const QString &name) const { return m_root.filePath(name); }
    QString workFolder() const { return path(QStringLiteral("work")); }
    QString databasePath() const { return path(QStringLiteral("work/AUDIT.db")); }
    QString systemIni() const { return path(QStringLiteral("odbc/odbc.ini")); }

    bool createDatabase(Database database) const;
    // Missing also runs the program from a folder of the sandbox, away from
    // the library that the build tree links beside it.
    bool provideTransport(Transport transport);
    // Runs this program as a desk installation: no work folder (ODBCSYSINI
    // unset, the system's drivers), nothing on the library path, the user's
    // data folder and ODBC file in the sandbox.
    void runInstalled(const QString &program);
    QString deskDatabasePath() const { return path(QStringLiteral("data/Keyrune/Vigilo/AUDIT.db")); }
    QString userIni() const { return path(QStringLiteral("odbc/user.ini")); }
    // Lets another sandbox's program see this one's runtime folder.
    void shareRuntimeFolderWith(const ProgramSandbox &other);

    // The program, ready to start, with the given variables added.
    void prepare(QProcess &program, const QStringList &variables = {}) const;
    // Starts the program and waits for its end; false when it did not end in time.
    bool run(QProcess &program, const QStringList &variables = {}) const;
    // "caption<TAB>text" of each prompt, in order.
    QStringList prompts() const;

    // The steps with which the next runs answer the program's dialogs (see
    // DialogDriver.cpp); an empty list leaves the dialogs to no one.
    bool answerDialogs(const QStringList &steps);
    // "objectName<TAB>title" of each dialog served since the last answerDialogs().
    QStringList dialogs() const;

  private:
    bool placeProgramAlone();

    QTemporaryDir m_root;
    QString m_program;
    bool m_installed = false;
    QString m_runtimeFolder;
    bool m_driven = false;
};

// Dialog steps of the first-run and logon sequence.
namespace DialogSteps
{
QString createFacility(const QString &name, const QString &password);
QString logOn(const QString &password);
QString cancelLogOn();
} // namespace DialogSteps
