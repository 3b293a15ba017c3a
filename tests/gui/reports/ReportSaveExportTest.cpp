// The two views' save with a stand-in libLogPrint.so on the loader's search
// path: VIGILO_TEST_LOGPRINT says whether it carries Ex_LogOutToText
// ("export") or not ("noexport"); see CMakeLists.txt.

#include "ReportViewFixture.h"
#include "core/app/ProcessState.h"
#include "gui/ui/ReportList.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>
#include <optional>

class ReportSaveExportTest : public QObject
{
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void auditSaveIsTheLibrarysAlone();
    void usersSaveWritesTheFileAndCallsNothing();

  private:
    QByteArray calls() const { return m_fixture->fileBytes(m_record); }

    std::optional<ReportViewFixture> m_fixture;
    QString m_record;
    bool m_exports = false;
};

void ReportSaveExportTest::init()
{
    // The run has to name its variant; any other value fails the case and is shown as the message.
    const QByteArray which = qgetenv("VIGILO_TEST_LOGPRINT");
    QVERIFY2(which == "export" || which == "noexport", which.constData());
    m_exports = which == "export";
    m_fixture.emplace();
    QVERIFY2(m_fixture->error().isEmpty(), qPrintable(m_fixture->error()));
    // The process id keeps runs at the same time apart, and the removal below clears a leftover
    // from an earlier process with the same id.
    m_record = QDir::temp().filePath(
        QStringLiteral("vigilo-logprint-%1.txt").arg(QCoreApplication::applicationPid()));
    QFile::remove(m_record);
    qputenv("VIGILO_TEST_LOGPRINT_RECORD", QFile::encodeName(m_record));
}

void ReportSaveExportTest::cleanup()
{
    qunsetenv("VIGILO_TEST_LOGPRINT_RECORD");
    QFile::remove(m_record);
    m_fixture.reset();
}

// The audit view leaves saving to the library: no file name is asked for and no file is written,
// even when the library lacks the function.
void ReportSaveExportTest::auditSaveIsTheLibrarysAlone()
{
    const std::unique_ptr<CViewAudit> view =
        m_fixture->auditView(m_fixture->path("trail.csv"),
                             {{"2024-05-01 08:30:05", "1111", "Ann Lee", "Card", "-", "Success"}});
    ReportViewFixture::click(*view, "saveButton");

    QVERIFY(m_fixture->offered.isEmpty());
    QVERIFY(QDir(m_fixture->path("")).isEmpty());
    // The expected record is the database connection, the list and 0. Pointers can be compared as
    // text because the library is loaded into this same process.
    const QByteArray call = QString::asprintf("%p %p 0\n", processState().db.connection,
                                              static_cast<void *>(view->list()))
                                .toLatin1();
    QCOMPARE(calls(), m_exports ? call : QByteArray("(no file)"));
}

// The users view writes its own file whichever library is present. The database has no users, so
// only the header line comes out.
void ReportSaveExportTest::usersSaveWritesTheFileAndCallsNothing()
{
    const QString path = m_fixture->path("users.csv");
    const std::unique_ptr<CViewUsers> view = m_fixture->usersView(path);
    ReportViewFixture::click(*view, "saveButton");

    QCOMPARE(m_fixture->offered, QStringList{"20240501_User.csv"});
    QCOMPARE(m_fixture->fileBytes(path), QByteArray("UserID,Name,Group ID,Type,FP,Cardnumber\r\n"));
    QCOMPARE(calls(), QByteArray("(no file)"));
}

QTEST_MAIN(ReportSaveExportTest)
#include "ReportSaveExportTest.moc"
