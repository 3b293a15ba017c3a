/*
 * Sets up the save tests and drives their views. The constructor starts the widget test and fixes
 * the clock only when that worked, so error() reads a missing clock as a failed start. Both view
 * makers pass the fixture's own list of offered names to the chooser by reference, so the fixture
 * must outlive the views.
 */
#include "ReportViewFixture.h"

#include "gui/ui/ReportList.h"
#include "support/WidgetTestStart.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

ReportViewFixture::ReportViewFixture()
{
    if (!startWidgetTest(m_prompter, m_db))
        return;
    m_clock.emplace(QDateTime(QDate(2024, 5, 1), QTime(10, 0, 0)));
}

ReportViewFixture::~ReportViewFixture() = default;

QString ReportViewFixture::error() const
{
    if (!m_folder.isValid())
        return QStringLiteral("no temporary folder");
    return m_clock ? QString() : m_db->error();
}

std::unique_ptr<CViewAudit> ReportViewFixture::auditView(std::optional<QString> answer,
                                                         const std::vector<QStringList> &rows)
{
    processState().tree.clicked = {true, QStringLiteral("[0003]  Door"), QStringLiteral("Tower"),
                                   QString()};
    auto view = std::make_unique<CViewAudit>();
    view->setSaveChooser(std::make_unique<ScriptedReportFileChooser>(offered, std::move(answer)));
    view->list()->appendRows(rows);
    view->show();
    return view;
}

std::unique_ptr<CViewUsers> ReportViewFixture::usersView(std::optional<QString> answer)
{
    auto view = std::make_unique<CViewUsers>();
    view->setSaveChooser(std::make_unique<ScriptedReportFileChooser>(offered, std::move(answer)));
    view->show();
    return view;
}

void ReportViewFixture::click(QWidget &view, const char *button)
{
    auto *pushButton = view.findChild<QPushButton *>(QString::fromLatin1(button));
    // A failed check leaves only this function; the case is marked as failed, but the caller goes
    // on.
    QVERIFY(pushButton);
    QVERIFY(pushButton->isEnabled());
    QTest::mouseClick(pushButton, Qt::LeftButton);
}

QByteArray ReportViewFixture::fileBytes(const QString &path) const
{
    QFile file(path);
    // The marker keeps a file that can't be opened apart from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}
