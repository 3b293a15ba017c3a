/*
 * Lays the zone's users and the lock's own users side by side and runs the exchanges between them.
 * The row ticks are the shared state: getUser() sets them from its survey, the user may change
 * them, and upload(), download() and deleteUsers() hand the list on through a ReportListRows
 * adapter, which writes statuses back into the same rows. These four actions run inside work(),
 * which blocks the inputs because showProgress() processes pending events in the middle of an
 * action. The firmware upgrade has its own modal dialog and runs outside work().
 */
#include "gui/lock/LockManagementDialog.h"

#include "core/app/ProcessState.h"
#include "core/lock/DownloadedUser.h"
#include "core/lock/LockManagement.h"
#include "core/tree/TreeLabels.h"
#include "gui/lock/FirmwareUpgradeDialog.h"
#include "gui/lock/ReportListRows.h"
#include "gui/ui/ReportList.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace
{

constexpr int kRowHeight = 20;
constexpr int kStatusPadding = 12; // the cell's margins
// Positions in the two column tables below; the user ID comes first in both. Moving a column there
// means changing its index here, since cells are read and written by these numbers.
constexpr int kUserIdColumn = 0;
constexpr int kServerGroupColumn = 2;
constexpr int kServerStatusColumn = 3;
constexpr int kLockStatusColumn = 2;

struct Column {
    const char *title;
    int width;
};

constexpr Column kServerColumns[] = {{"UserID", 70}, {"Name", 100}, {"Group", 48}, {"Status", 75}};
constexpr Column kLockColumns[] = {{"UserID", 70}, {"Name", 100}, {"Status", 90}};

// N is deduced from the array, so a column can be added to a table without a separate count to
// keep in step.
template <std::size_t N> ReportList *makeList(const Column (&columns)[N], const char *name)
{
    auto *list = new ReportList;
    list->setObjectName(QLatin1String(name));
    list->setCheckBoxes(true);
    list->setFullRowSelect(true);
    list->setFixedRowHeight(kRowHeight);
    for (std::size_t i = 0; i < N; ++i)
        list->insertColumn(static_cast<int>(i), QLatin1String(columns[i].title), columns[i].width);
    // Each row sent scrolls the list, which repaints its scroll bar. The bar
    // is not opaque, so without an opaque holder under it that repaint would
    // also redraw the frames of the group boxes around the list.
    list->verticalScrollBar()->parentWidget()->setAutoFillBackground(true);
    return list;
}

// The lock list's status column takes the longest of its texts from the
// start; both lists widen to what they hold.
void fitColumns(ReportList &server, ReportList &lock)
{
    // Starts from the present width and only grows. From 90, a text 96 pixels wide gives 96 + 12 =
    // 108, while one of 70 gives 82 and leaves 90 standing.
    int statusWidth = lock.columnWidth(kLockStatusColumn);
    for (const QString &text : {kDownloadSuccess, kDownloadFail, kDownloadSameId, kDeletedStatus})
        statusWidth =
            std::max(statusWidth, lock.fontMetrics().horizontalAdvance(text) + kStatusPadding);
    lock.setColumnWidth(kLockStatusColumn, statusWidth);
    server.setFitColumnsToContents(true);
    lock.setFitColumnsToContents(true);
}

// Auto-default is off so that Enter in the dialog does not press a button and start an exchange
// with the lock.
QPushButton *makeButton(const QString &label, const char *name)
{
    auto *button = new QPushButton(label);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

QLineEdit *makeCountText(const char *name)
{
    auto *text = new QLineEdit;
    text->setObjectName(QLatin1String(name));
    text->setReadOnly(true);
    return text;
}

// Entry i is the text of row i. getUser() relies on this order when it applies the survey's marks
// by row number.
QStringList columnTexts(const ReportList &list, int column)
{
    QStringList texts;
    texts.reserve(list.itemCount());
    for (int row = 0; row < list.itemCount(); ++row)
        texts << list.text(row, column);
    return texts;
}

// Sets row i to ticks[i], which clears ticks as well as setting them. Rows past the end of the
// vector keep the state they had.
void applyTicks(ReportList &list, const std::vector<bool> &ticks)
{
    for (std::size_t row = 0; row < ticks.size(); ++row)
        list.setChecked(static_cast<int>(row), ticks[row]);
}

} // namespace

LockManagementDialog::LockManagementDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("lockManagementDialog"));
    setWindowTitle(QStringLiteral("Lock Management"));
    // The lists take the room of a larger or maximised dialog.
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(250, 250, 250));
    setPalette(background);
    setAutoFillBackground(true);

    const QString &label = processState().tree.clicked.self;
    // Read once, when the dialog opens; fillServerList() and upload() use this number from then
    // on. It has to be set before the list is filled at the end of the constructor.
    m_zone = LockNumberOf(label);
    auto *title = new QLabel(label);
    title->setObjectName(QStringLiteral("zoneTitle"));

    m_server = makeList(kServerColumns, "serverList");
    m_serverCount = makeCountText("serverCount");
    auto *serverAllSelect = makeButton(QStringLiteral("All Select"), "serverAllSelect");
    auto *serverAllCancel = makeButton(QStringLiteral("All Cancel"), "serverAllCancel");
    auto *serverBox = new QGroupBox(QStringLiteral("Server"));
    auto *serverLayout = new QGridLayout(serverBox);
    serverLayout->addWidget(m_server, 0, 0, 1, 3);
    serverLayout->addWidget(m_serverCount, 1, 0);
    serverLayout->addWidget(serverAllSelect, 1, 1);
    serverLayout->addWidget(serverAllCancel, 1, 2);

    m_lock = makeList(kLockColumns, "lockList");
    fitColumns(*m_server, *m_lock);
    m_lockCount = makeCountText("lockCount");
    m_lockTime = new QLabel(kInitialLockTimeText);
    m_lockTime->setObjectName(QStringLiteral("lockTime"));
    auto *lockAllSelect = makeButton(QStringLiteral("All Select"), "lockAllSelect");
    auto *lockAllCancel = makeButton(QStringLiteral("All Cancel"), "lockAllCancel");
    auto *lockBox = new QGroupBox(QStringLiteral("Lock"));
    auto *lockLayout = new QGridLayout(lockBox);
    lockLayout->addWidget(m_lockTime, 0, 0, 1, 3);
    lockLayout->addWidget(m_lock, 1, 0, 1, 3);
    lockLayout->addWidget(m_lockCount, 2, 0);
    lockLayout->addWidget(lockAllSelect, 2, 1);
    lockLayout->addWidget(lockAllCancel, 2, 2);

    auto *uploadButton = makeButton(QStringLiteral("Upload >>"), "uploadButton");
    auto *downloadButton = makeButton(QStringLiteral("<< Download"), "downloadButton");
    auto *getUserButton = makeButton(QStringLiteral("Get User"), "getUserButton");
    auto *deleteButton = makeButton(QStringLiteral("User &Delete"), "deleteButton");
    auto *actions = new QVBoxLayout;
    actions->addStretch();
    for (QPushButton *button : {uploadButton, downloadButton, getUserButton, deleteButton})
        actions->addWidget(button);
    actions->addStretch();

    auto *management = new QGroupBox(QStringLiteral("User Management"));
    auto *sides = new QHBoxLayout(management);
    sides->addWidget(serverBox, 3);
    sides->addLayout(actions);
    sides->addWidget(lockBox, 2);

    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("progress"));
    auto *firmwareButton = makeButton(QStringLiteral("Update Firmware"), "updateFirmwareButton");
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_progress, 1);
    bottom->addWidget(firmwareButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(management);
    layout->addLayout(bottom);

    clearProgress();
    // The widgets work() disables while an action runs. A new control that can start an exchange
    // or change rows or ticks belongs in this list too, because events are processed during the
    // action.
    m_inputs = {m_server,      m_lock,        serverAllSelect, serverAllCancel,
                lockAllSelect, lockAllCancel, uploadButton,    downloadButton,
                getUserButton, deleteButton,  firmwareButton};

    connect(m_server, &ReportList::rowClicked, this, &LockManagementDialog::serverRowClicked);
    // A tick through the box, by mouse or by the space bar.
    connect(m_server, &ReportList::checkToggled, this, &LockManagementDialog::serverRowTicked);
    connect(serverAllSelect, &QPushButton::clicked, this, &LockManagementDialog::selectAllServer);
    connect(serverAllCancel, &QPushButton::clicked, this,
            [this] { m_server->setAllChecked(false); });
    // No GGM question here: the lock list has no group column to tell such a row by.
    connect(lockAllSelect, &QPushButton::clicked, this, [this] { m_lock->setAllChecked(true); });
    connect(lockAllCancel, &QPushButton::clicked, this, [this] { m_lock->setAllChecked(false); });
    connect(getUserButton, &QPushButton::clicked, this, &LockManagementDialog::getUser);
    connect(uploadButton, &QPushButton::clicked, this, &LockManagementDialog::upload);
    connect(downloadButton, &QPushButton::clicked, this, &LockManagementDialog::download);
    connect(deleteButton, &QPushButton::clicked, this, &LockManagementDialog::deleteUsers);
    connect(firmwareButton, &QPushButton::clicked, this, &LockManagementDialog::updateFirmware);

    // Comes last because it needs the zone, the server list and the count field.
    fillServerList();
}

// Escape ends here too. While an action runs it is ignored, since the action's code still uses the
// lists and the progress bar of this dialog.
void LockManagementDialog::reject()
{
    if (!m_working)
        QDialog::reject();
}

// The window's close button stays usable while the inputs are disabled, so m_working has to be
// checked here as well.
void LockManagementDialog::closeEvent(QCloseEvent *event)
{
    if (m_working)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

// Builds the rows anew, so ticks and statuses of the former rows do not carry over. The count is
// taken from the list after it has been filled.
void LockManagementDialog::fillServerList()
{
    m_server->clear();
    FillLockServerList(*m_server, m_zone);
    m_server->SortByColumn(kUserIdColumn, true);
    m_serverCount->setText(lockUserCountText(m_server->itemCount()));
}

bool LockManagementDialog::isGgmRow(int row) const
{
    // toInt() gives 0 for an empty or non-numeric cell, so such a row does not count as GGM.
    return m_server->text(row, kServerGroupColumn).toInt() == 1;
}

// A click beside the box flips the row's tick and then goes through the same check as the box
// itself. Clicking a ticked row only unticks it, and no question follows.
void LockManagementDialog::serverRowClicked(int row, bool onCheckBox)
{
    if (onCheckBox)
        return; // the box's own toggle has asked already (serverRowTicked)
    m_server->setChecked(row, !m_server->isChecked(row));
    serverRowTicked(row, m_server->isChecked(row));
}

void LockManagementDialog::serverRowTicked(int row, bool checked)
{
    // The order of the conditions matters: ConfirmGgmTick() asks the user, so it may run only for
    // a row that is being ticked and is in the GGM group.
    if (checked && isGgmRow(row) && !ConfirmGgmTick())
        m_server->setChecked(row, false);
}

// Ticks the whole list first, then asks once for each GGM row: with two such rows there are two
// questions, and refusing one unticks that row only.
void LockManagementDialog::selectAllServer()
{
    m_server->setAllChecked(true);
    for (int row = 0; row < m_server->itemCount(); ++row) {
        if (isGgmRow(row) && !ConfirmGgmTick())
            m_server->setChecked(row, false);
    }
}

// Reads the lock's users and compares them with the server list. Old lock rows and server statuses
// are cleared first, so that results of an earlier action do not stand beside the new ones.
void LockManagementDialog::getUser()
{
    work([this] {
        m_lock->clear();
        for (int row = 0; row < m_server->itemCount(); ++row)
            m_server->setText(row, kServerStatusColumn, QString());
        // The IDs go in by row order, and the server marks are later applied by row number. The
        // server list must therefore not be sorted or refilled between this call and applyTicks().
        const std::optional<LockUserSurvey> survey =
            SurveyLockUsers(columnTexts(*m_server, kUserIdColumn));
        // Without a survey the lock list stays empty, while the server ticks, the lock count and
        // the lock time keep what they showed before.
        if (!survey)
            return;
        m_lockCount->setText(lockUserCountText(survey->users.statedCount));
        std::vector<QStringList> rows;
        rows.reserve(static_cast<std::size_t>(survey->users.ids.size()));
        // IDs and names are matched by position. value() gives an empty name where there is none
        // at that position, so the row is still listed. The status starts empty.
        for (qsizetype i = 0; i < survey->users.ids.size(); ++i)
            rows.push_back({survey->users.ids[i], survey->names.value(i), QString()});
        m_lock->appendRows(rows);
        // Both lists must hold their rows by now, since ticks are set by row number.
        applyTicks(*m_server, survey->marks.serverTicked);
        applyTicks(*m_lock, survey->marks.lockTicked);
        if (survey->lockTime)
            m_lockTime->setText(*survey->lockTime);
    });
}

// Works on the server list: the adapter reads user ID and group from it and puts each status into
// its Status column.
void LockManagementDialog::upload()
{
    work([this] {
        ReportListRows rows = rowsOf(*m_server, kServerGroupColumn, kServerStatusColumn);
        UploadToLock(m_zone, rows);
    });
}

void LockManagementDialog::download()
{
    work([this] {
        // The -1 says that this list has no group column; the adapter then reports group 0 for
        // each row.
        ReportListRows rows = rowsOf(*m_lock, -1, kLockStatusColumn);
        DownloadFromLock(rows);
    });
    // The downloaded users may be known by the database now.
    fillServerList();
}

// Statuses go into the lock list, which is not read anew here; "Get User" does that.
void LockManagementDialog::deleteUsers()
{
    work([this] {
        ReportListRows rows = rowsOf(*m_lock, -1, kLockStatusColumn);
        DeleteFromLock(rows);
    });
}

// The adapter refers to the list and its callback captures this dialog, so it must not outlive
// either. The callers keep it as a local variable of their action.
ReportListRows LockManagementDialog::rowsOf(ReportList &list, int groupColumn, int statusColumn)
{
    return ReportListRows(
        list, {kUserIdColumn, groupColumn, statusColumn},
        [this](const QString &text, int done, int total) { showProgress(text, done, total); });
}

// exec() returns when the firmware dialog closes. As a modal child it keeps input away from this
// dialog meanwhile, and it guards its own transfer against closing.
void LockManagementDialog::updateFirmware()
{
    FirmwareUpgradeDialog(this).exec();
}

// The action runs to its end before this returns, which is why the callers' lambdas may capture
// this. An early return inside the action, as in getUser(), still leads to the inputs being
// enabled again.
void LockManagementDialog::work(const std::function<void()> &action)
{
    m_working = true;
    // as_const keeps the range loop from detaching the QList, which would copy it if it were
    // shared.
    for (QWidget *input : std::as_const(m_inputs))
        input->setEnabled(false);
    action();
    for (QWidget *input : std::as_const(m_inputs))
        input->setEnabled(true);
    m_working = false;
    clearProgress();
}

// The line shows an action while it runs only.
void LockManagementDialog::clearProgress()
{
    // The range is 0 to 1 because QProgressBar shows a moving busy indicator when minimum and
    // maximum are both 0.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_progress->setFormat(QString());
}

void LockManagementDialog::showProgress(const QString &text, int done, int total)
{
    // A total of 0 becomes 1 for the same reason as in clearProgress(). With done 3 and total 10
    // the range is 0 to 10 and the value 3.
    m_progress->setRange(0, std::max(total, 1));
    m_progress->setValue(done);
    m_progress->setFormat(text);
    emit progressed(done, total);
    // Repaints between exchanges; every input that could start another is
    // disabled meanwhile.
    QCoreApplication::processEvents();
}
