// "Save" of the audit trail view and "&Save as file" of the all-users view
// with real widgets on the offscreen platform, no export library on the
// loader's search path, and the reports' save dialog itself.

#include "ReportViewFixture.h"
#include "gui/reports/DialogReportFileChooser.h"
#include "gui/ui/ReportList.h"
#include "support/PythonCsv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <memory>
#include <optional>

namespace
{

// Deliberately out of date order, with a comma in one name, so that both sorting and quoting show
// in the saved file.
const std::vector<QStringList> kAuditRows{
    {"2024-05-01 08:30:05", "1112", "Bo Kim", "Card", "Group4", "Success"},
    {"2024-05-01 09:00:00", "1111", "Lee, Ann", "Fingerprint", "Group1", "Success"},
    {"2024-04-30 23:59:59", "-", "-", "Admin Menu", "-", "Fail"},
};

} // namespace

class ReportSaveTest : public QObject
{
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void auditSaveWritesTheListedRowsInDisplayOrder();
    void usersSaveWritesTheListedUsers();
    void cancelledSaveWritesNothing_data();
    void cancelledSaveWritesNothing();
    void unwritableFileIsToldAndNothingIsLeft();
    void saveDialogOffersTextFiles();
    void saveDialogAnswers_data();
    void saveDialogAnswers();

  private:
    // Rebuilt for each case, so every case starts with an empty folder and a fresh database.
    std::optional<ReportViewFixture> m_fixture;
};

void ReportSaveTest::init()
{
    m_fixture.emplace();
    QVERIFY2(m_fixture->error().isEmpty(), qPrintable(m_fixture->error()));
}

void ReportSaveTest::cleanup()
{
    m_fixture.reset();
}

void ReportSaveTest::auditSaveWritesTheListedRowsInDisplayOrder()
{
    const QString path = m_fixture->path("trail.csv");
    const std::unique_ptr<CViewAudit> view = m_fixture->auditView(path, kAuditRows);
    QCOMPARE(view->findChild<QPushButton *>(QStringLiteral("saveButton"))->text(),
             QStringLiteral("Save"));
    // Sorted by date, the rows come as third, first, second. The file must follow this order and
    // not the order in which they were added.
    QVERIFY(view->list()->SortByColumn(0, true));
    ReportViewFixture::click(*view, "saveButton");

    // Built from the lock's name without its number, "[0003]  Door", and the fixture's day,
    // 2024-05-01.
    QCOMPARE(m_fixture->offered, QStringList{"Door_20240501.csv"});
    // The list's single date and time column becomes two fields, so six columns give seven. Only
    // the name with a comma is quoted, and each line ends in CR LF.
    QCOMPARE(m_fixture->fileBytes(path),
             QByteArray("Event Date,Event Time,UserID,Name,Action Performed,Group,Result\r\n"
                        "2024-04-30,23:59:59,-,-,Admin Menu,-,Fail\r\n"
                        "2024-05-01,08:30:05,1112,Bo Kim,Card,Group4,Success\r\n"
                        "2024-05-01,09:00:00,1111,\"Lee, Ann\",Fingerprint,Group1,Success\r\n"));
    QVERIFY(m_fixture->prompter().prompts().isEmpty());
}

void ReportSaveTest::usersSaveWritesTheListedUsers()
{
    TestDatabase &db = m_fixture->db();
    // The group's name has a comma too, but the report shows only its number, as "03".
    QVERIFY(
        db.raw().exec(QStringLiteral("insert into tGroup (id, name) values (3, 'Night, late')")));
    QVERIFY(db.raw().exec(QStringLiteral("insert into tUser (id, g_id, fname, lname, validtype) "
                                         "values (1111, 1, 'Ann', 'Lee', '1')")));
    // "Park, Jr" needs quoting, and the card number starts with zeros that would be lost if it
    // were treated as a number.
    QVERIFY(db.raw().exec(
        QStringLiteral("insert into tUser (id, g_id, fname, lname, validtype, cardnum) "
                       "values (1113, 3, 'Cy', 'Park, Jr', '2', '00998877')")));
    const QString path = m_fixture->path("users.csv");
    const std::unique_ptr<CViewUsers> view = m_fixture->usersView(path);
    ReportViewFixture::click(*view, "saveButton");

    QCOMPARE(m_fixture->offered, QStringList{"20240501_User.csv"});
    // Reading the file with another CSV parser shows that the quoting is understood outside this
    // program.
    const auto records = ReadCsvWithPython(path);
    // Guards the dereferences below, as the reader gives nothing when it fails.
    QVERIFY(records);
    QCOMPARE(int(records->size()), 3);
    QCOMPARE((*records)[0],
             (QStringList{"UserID", "Name", "Group ID", "Type", "FP", "Cardnumber"}));
    // Group 1 is written with two digits, validtype 1 reads "FP" and 2 reads "Card"; a user
    // without a card gets an empty last field.
    QCOMPARE((*records)[1], (QStringList{"1111", "Ann Lee", "01", "FP", "N", ""}));
    QCOMPARE((*records)[2], (QStringList{"1113", "Cy Park, Jr", "03", "Card", "N", "00998877"}));
    // The raw bytes are checked as well, since a CSV parser swallows the line ends.
    QVERIFY(m_fixture->fileBytes(path).endsWith("03,Card,N,00998877\r\n"));
}

void ReportSaveTest::cancelledSaveWritesNothing_data()
{
    QTest::addColumn<bool>("audit");
    QTest::newRow("audit trail") << true;
    QTest::newRow("user list") << false;
}

void ReportSaveTest::cancelledSaveWritesNothing()
{
    QFETCH(bool, audit);
    std::unique_ptr<QWidget> view;
    // No answer stands for a person who cancels the chooser.
    if (audit)
        view = m_fixture->auditView(std::nullopt, kAuditRows);
    else
        view = m_fixture->usersView(std::nullopt);
    ReportViewFixture::click(*view, "saveButton");
    // Shows that the click got as far as the chooser; without this, the empty folder would prove
    // nothing.
    QCOMPARE(m_fixture->offered.size(), 1);
    QVERIFY(QDir(m_fixture->path("")).isEmpty());
    QVERIFY(m_fixture->prompter().prompts().isEmpty());
}

void ReportSaveTest::unwritableFileIsToldAndNothingIsLeft()
{
    // The folder in this path does not exist, so opening the file fails with ENOENT.
    const QString path = m_fixture->path("missing-folder/trail.csv");
    const std::unique_ptr<CViewAudit> view = m_fixture->auditView(path, kAuditRows);
    ReportViewFixture::click(*view, "saveButton");
    // The message is the bare system text, shown once.
    QCOMPARE(m_fixture->prompter().texts(),
             QStringList{QString::fromLocal8Bit(std::strerror(ENOENT))});
    // The missing folder must not be created on the way either.
    QVERIFY(QDir(m_fixture->path("")).isEmpty());
}

void ReportSaveTest::saveDialogOffersTextFiles()
{
    QFileDialog dialog;
    // setUp() is applied to a dialog that is never shown, so its settings can be read without an
    // event loop.
    DialogReportFileChooser::setUp(dialog, QStringLiteral("Door_20240501.csv"));
    QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(dialog.nameFilters(), QStringList{"Text Files (*.csv *.txt)"});
    QCOMPARE(dialog.defaultSuffix(), QStringLiteral("csv"));
    QVERIFY(!dialog.testOption(QFileDialog::DontConfirmOverwrite));
    // value(0) gives an empty string for an empty list, so a missing selection fails the
    // comparison instead of crashing.
    QCOMPARE(QFileInfo(dialog.selectedFiles().value(0)).fileName(),
             QStringLiteral("Door_20240501.csv"));
}

// The real dialog, answered by the test: a name without suffix gets ".csv";
// an existing file is replaced only after the person says yes.
void ReportSaveTest::saveDialogAnswers_data()
{
    // typed and replace are what the person does: the name entered and the answer to the overwrite
    // question. chosen and asked are what is expected; an empty chosen means that no path comes
    // back.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("asked");
    QTest::newRow("new name") << "report" << false << "report.csv" << false;
    QTest::newRow("existing, replaced") << "old.csv" << true << "old.csv" << true;
    QTest::newRow("existing, kept") << "old.csv" << false << QString() << true;
}

void ReportSaveTest::saveDialogAnswers()
{
    QFETCH(QString, typed);
    QFETCH(bool, replace);
    QFETCH(QString, chosen);
    QFETCH(bool, asked);
    const QString folder = m_fixture->path("");
    {
        // An empty file is enough, since only its existence brings up the question.
        QFile old(m_fixture->path("old.csv"));
        QVERIFY(old.open(QIODevice::WriteOnly));
    }
    // The timers belong to this case, so none of them fires in the next.
    QString question;
    QTimer answerQuestion;
    answerQuestion.setSingleShot(true);
    connect(&answerQuestion, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            question = box->text();
            box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
        }
        // Still open after a no: the person gives up.
        if (auto *open = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()))
            open->reject();
    });
    QTimer answerDialog;
    answerDialog.setSingleShot(true);
    // Runs inside the file dialog's event loop, because chooseSavePath() does not return before
    // the dialog is closed.
    connect(&answerDialog, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), QStringLiteral("reportSaveDialog"));
        // Set before the name is selected, as typed is a bare name relative to this folder.
        dialog->setDirectory(folder);
        dialog->selectFile(typed);
        // Started before accept(), which may open the overwrite question in a loop of its own; the
        // timer then fires inside that loop.
        answerQuestion.start(0);
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own checks still run.
        static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept, as the Save button
    });
    // Has to be started before the blocking call below.
    answerDialog.start(0);
    DialogReportFileChooser chooser;
    const std::optional<QString> path = chooser.chooseSavePath(nullptr, QStringLiteral("x.csv"));
    QCOMPARE(path.has_value(), !chosen.isEmpty());
    // "report" must come back as the full path of report.csv in the folder, with the suffix
    // already added.
    if (path)
        QCOMPARE(*path, QDir(folder).filePath(chosen));
    QCOMPARE(!question.isEmpty(), asked);
    if (asked)
        QVERIFY2(question.contains(QStringLiteral("old.csv")), qPrintable(question));
}

QTEST_MAIN(ReportSaveTest)
#include "ReportSaveTest.moc"
