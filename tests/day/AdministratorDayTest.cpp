// An administrator's whole day through the real main frame: the first start
// on an empty database, the locks, groups, users and schedules of a small
// building, one lock's users uploaded, read back, downloaded and deleted
// through the real transport library against the lock emulator, the lock's
// audit trail, and a restart with logon. At the end the database rows, the
// emulator's state file and the texts the person was shown are checked.

#include "SimulatedFplib.h"

#include "DayPictures.h"
#include "DeskActions.h"

#include "core/app/ProcessState.h"
#include "core/app/Startup.h"
#include "core/app/SystemSettings.h"
#include "core/app/TransportBinding.h"
#include "gui/app/CMainFrame.h"
#include "gui/skin/SkinButton.h"
#include "gui/tree/CLeftView.h"
#include "gui/ui/ReportList.h"
#include "support/DatabaseTest.h"
#include "support/EmulatorLock.h"
#include "support/QtPrinting.h"
#include "support/ScriptedPrompter.h"
#include "support/WidgetPaths.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>

#include <memory>
#include <optional>

namespace
{

// Node texts exactly as the tree shows them: locks padded to four digits, groups to two, then two
// spaces. Under a lock a group has a single space after the bracket, so those labels are spelled
// out where they are needed, as in "[04] Staff".
const QString kFacility = QStringLiteral("Harbour House");
const QString kPassword = QStringLiteral("Tide-42");
const QString kHolidays = QStringLiteral("Holidays");
const QString kManagement = QStringLiteral("User & Group Management");
const QString kFrontDoor = QStringLiteral("[0012]  Front Door");
const QString kBackDoor = QStringLiteral("[0023]  Back Door");
const QString kStaff = QStringLiteral("[04]  Staff");
const QString kVisitors = QStringLiteral("[05]  Visitors");
// A user the lock holds from its own keypad, never in the database.
constexpr int kLockOnlyUser = 5555;

// toHex() gives lower-case digits; storedTemplate() lowers its text as well, so that the two can
// be compared.
QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

// Meant for arrays: a missing value or one of another type comes out as "[]". QJsonObject keeps
// its keys sorted, so the text has them in alphabetical order whatever order the lock wrote them
// in; the expected strings in checkTheLock() rely on that.
QString json(const QJsonValue &value)
{
    return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
}

// Mode, type and result are the same for each event, so the rows of the audit list differ only in
// time, user and name.
QJsonObject auditEvent(const char *time, int user)
{
    return {{"time", time}, {"user", user}, {"mode", "0x30"}, {"type", "0x07"}, {"result", "0x00"}};
}

// The name must be that of a SkinButton inside the dialog, because the button found goes straight
// into the click.
void clickSkin(QDialog &dialog, const char *name)
{
    QTest::mouseClick(dialog.findChild<SkinButton *>(QLatin1String(name)), Qt::LeftButton);
}

// Enrols the scanner's next finger into the first finger slot.
void enrolAFinger(QDialog &user, const std::string &step)
{
    // The wait has to be set up before the button is pressed, since the enrolment dialog opens and
    // does its work during the press. When press() returns, the finger is enrolled and the caller
    // can read the new count.
    whenDialogOpens(QStringLiteral("fingerprintEnrollDialog"), step, [](QDialog &enrolment) {
        clickSkin(enrolment, "BUTTON_F2");
        clickSkin(enrolment, "BUTTON_START");
        EXPECT_TRUE(takePicture(enrolment, QStringLiteral("enrolment")));
    });
    EXPECT_TRUE(press(user, "enrolButton")) << step;
}

// Fills in just the fields that all users share. The access type, the finger or card and the OK
// button are left to the caller.
void fillUser(QDialog &dialog, const QString &id, const QString &first, const QString &last,
              const std::string &step)
{
    EXPECT_TRUE(type(dialog, "userIdEdit", id)) << step << ": the user ID takes no input";
    EXPECT_TRUE(type(dialog, "firstNameEdit", first)) << step;
    EXPECT_TRUE(type(dialog, "lastNameEdit", last)) << step;
}

// The schedule tables store both times as one text of eight digits: 7:30 to 19:00 becomes
// 07301900.
void setTimes(QDialog &dialog, QTime start, QTime end)
{
    dialog.findChild<QTimeEdit *>(QStringLiteral("startTime"))->setTime(start);
    dialog.findChild<QTimeEdit *>(QStringLiteral("endTime"))->setTime(end);
}

} // namespace

// Runs one long test in which each step builds on the rows, tree nodes and lock contents left by
// the steps before it. The frame is replaced at the restart, while the database, the settings
// folder and the emulator carry on, as they would for a real building.
class AdministratorDay : public DatabaseTest
{
  protected:
    void SetUp() override;
    void TearDown() override;

    void runTheDay();

    // The steps of the day, in order.
    void firstStart();
    void addLock(const QString &id, const QString &name);
    void addGroup(const QString &name, int number);
    void placeGroupsOnLock(const QString &lock, const QStringList &groups);
    void addFingerprintUser(const QString &group, const QString &id, const QString &first,
                            const QString &last);
    void addCardUser(const QString &group, const QString &id, const QString &first,
                     const QString &last);
    void setZoneSettings();
    void addBasicSchedule();
    void addGroupAndUserSchedules();
    void addHoliday();
    void manageTheBackDoor();
    void readTheAuditTrail();
    void restartWithLogon();
    void checkTheDatabase();
    void checkTheLock();
    void checkThePrompts();

  private:
    // What start-up does before the main frame: scanner, transport library.
    void startProgram();
    // Creates the main frame; the waits for its dialogs are set up first.
    void createFrame(const std::string &step);
    // Both helpers go through m_frame, so they may be used only between createFrame() and the
    // reset of the frame.
    CLeftView &tree() { return *m_frame->leftView(); }
    QWidget &rightView() { return *m_frame->rightView(); }
    // Right-clicks the node and runs the body in the dialog its menu item opens.
    void commandDialog(const QStringList &node, const QString &item, const QString &dialog,
                       const std::string &step, std::function<void(QDialog &)> body);
    void seedTheLock();
    QJsonObject lockState() const;
    // The user's first stored template as lower-case hexadecimal digits.
    QString storedTemplate(int id);

    // Holds the program's settings for this test and serves as its install folder. It stays the
    // same across the restart.
    QTemporaryDir m_settings;
    // Created anew by each startProgram(), so the texts shown during the day and those shown after
    // the restart are recorded apart.
    std::optional<ScopedPrompter> m_prompter;
    std::optional<EmulatorLock> m_lock;
    std::unique_ptr<CMainFrame> m_frame;
    // The template put on the lock before the day begins, kept to be compared with what the
    // download stores in the database.
    QByteArray m_lockOnlyTemplate;
    QStringList m_treeBeforeRestart;
};

void AdministratorDay::SetUp()
{
    DatabaseTest::SetUp();
    // A skip or a fatal failure inside the base SetUp() ends only that function, so it has to be
    // asked for here before anything is built on the database.
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(m_settings.isValid());
    // Must come before the program creates its settings objects, because a new path counts only
    // for QSettings made afterwards. It keeps the test away from the settings of the person
    // running it.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    setInstallFolder(m_settings.path(), QStringLiteral(VIGILO_PROGRAM_DIR));
    // The emulator object comes first because it names the state file that seedTheLock() writes
    // before starting it.
    m_lock.emplace();
    seedTheLock();
    startProgram();
}

void AdministratorDay::TearDown()
{
    // Takes things down in the reverse order of their making: frame, program, emulator, prompter,
    // database. The resets do nothing on members that are still empty, as after a skipped set-up.
    m_frame.reset();
    ExitInstance(0);
    m_lock.reset();
    m_prompter.reset();
    DatabaseTest::TearDown();
}

// A fresh process: nobody logged on yet, the prompter installed, the
// settings, the scanner library and the transport library as start-up
// leaves them.
void AdministratorDay::startProgram()
{
    // Only the logon or the first start may grant rights; firstStart() checks that the value has
    // become 7.
    processState().editRights = 0;
    // Has to follow the reset of the process state, which takes the prompter out. Both callers see
    // to that: SetUp() through the base class, restartWithLogon() by its own call.
    m_prompter.emplace();
    NormaliseSettings();
    InitFingerprintLibrary();
    ASSERT_TRUE(processState().startup.fingerprintLibrary) << "the simulated scanner did not open";
    ASSERT_TRUE(LoadTransportFrom({QStringLiteral(VIGILO_TRANSPORT_DIR)}));
}

void AdministratorDay::seedTheLock()
{
    // The 800 bytes run from 7 to 247 and then start again: byte 0 is 7, byte 240 is 247, byte 241
    // is 7. The period of 241 does not divide the length or a power of two, so a block that was
    // shifted, swapped or lost on the way would change the text compared at the end.
    m_lockOnlyTemplate = QByteArray(800, '\0');
    for (int i = 0; i < m_lockOnlyTemplate.size(); ++i)
        m_lockOnlyTemplate[i] = static_cast<char>(i % 241 + 7);
    // The lock has this user in group 4, but no name comes with it. After the download the
    // database is expected to have it in group 0 with NULL names.
    const QJsonObject user{{"id", kLockOnlyUser},
                           {"flags", "0x41"},
                           {"group", 4},
                           {"templates", QJsonArray{hex(m_lockOnlyTemplate)}}};
    // Two events fall on 1 May 2024, one on the day before and one on the day after. The outer two
    // must be dropped by the date filter in readTheAuditTrail().
    const QJsonArray audit{
        auditEvent("2024-04-30 18:00:00", kLockOnlyUser), auditEvent("2024-05-01 08:00:00", 1112),
        auditEvent("2024-05-01 17:30:00", 1113), auditEvent("2024-05-02 09:00:00", 1112)};
    QFile file(QString::fromStdString(m_lock->statePath()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_GT(
        file.write(
            QJsonDocument(QJsonObject{{"users", QJsonArray{user}}, {"audit", audit}}).toJson()),
        0);
    // Closing writes out what is still buffered, so the emulator finds the whole file when it
    // starts on the next line.
    file.close();
    ASSERT_TRUE(m_lock->start()) << "the lock emulator did not start";
}

QJsonObject AdministratorDay::lockState() const
{
    // Reads the file anew at each call. If it cannot be opened the result is an empty object, and
    // the comparisons in checkTheLock() report the missing values.
    QFile file(QString::fromStdString(m_lock->statePath()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The column's text holds its bytes as hexadecimal digits, in the driver's
// quotes: the count, then the templates.
QString AdministratorDay::storedTemplate(int id)
{
    // Stripping all but hexadecimal digits removes the quotes and prefix of either back end. The
    // first 8 digits are the 4-byte count, the next 1600 the 800 bytes of the first template.
    // Without a matching row the result is an empty string.
    return rows(QStringLiteral("select fpdata from tUser where id = %1").arg(id))
        .value(0)
        .remove(QRegularExpression(QStringLiteral("[^0-9A-Fa-f]")))
        .mid(8, 1600)
        .toLower();
}

void AdministratorDay::createFrame(const std::string &step)
{
    m_frame = std::make_unique<CMainFrame>();
    // The start-up dialogs open inside OnCreate(), so their waits must already be set when this
    // function is called. A value other than 0 means that start-up ended without a usable frame.
    ASSERT_EQ(m_frame->OnCreate(), 0) << step << ": start-up ended";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame.get())) << step;
    sizeForPictures(*m_frame);
    // A wait that is still pending belongs to a dialog that never came. Checking it here ties the
    // failure to this step instead of a later one.
    EXPECT_TRUE(noWaitLeft()) << step << ": a dialog of the start did not open";
}

void AdministratorDay::commandDialog(const QStringList &node, const QString &item,
                                     const QString &dialog, const std::string &step,
                                     std::function<void(QDialog &)> body)
{
    // The wait is set first because choosing the menu item opens the dialog and runs the body
    // before chooseOnNode() returns. That is why the callers can let their bodies capture local
    // variables by reference.
    whenDialogOpens(dialog, step, std::move(body));
    ASSERT_TRUE(chooseOnNode(tree(), node, item, step))
        << step << ": no node " << node.join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(noWaitLeft()) << step << ": the menu or the dialog did not open";
}

void AdministratorDay::firstStart()
{
    const std::string step = "first start";
    // Two dialogs are awaited in the order in which an empty database brings them up: the
    // facility, then its first user. The enrolment wait is set up inside the second body, when
    // that dialog is already open.
    whenDialogOpens(QStringLiteral("facilityDialog"), step, [step](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Create Facility")) << step;
        EXPECT_TRUE(type(dialog, "facilityNameEdit", kFacility)) << step;
        EXPECT_TRUE(type(dialog, "passwordEdit", kPassword)) << step;
        EXPECT_TRUE(type(dialog, "confirmEdit", kPassword)) << step;
        press(dialog, "okButton");
    });
    whenDialogOpens(QStringLiteral("userDialog"), step, [step](QDialog &dialog) {
        fillUser(dialog, QStringLiteral("1111"), QStringLiteral("Gus"), QStringLiteral("Grant"),
                 step + ": the first GGM");
        enrolAFinger(dialog, step + ": the first GGM's finger");
        press(dialog, "okButton");
    });
    createFrame(step);
    EXPECT_EQ(rightView().objectName(), QStringLiteral("facilityView")) << step;
    // treeLabels() indents each level by two spaces, so this list checks the nesting as well as
    // the texts.
    const QStringList firstTree{kFacility, "  " + kHolidays, "  " + kManagement,
                                "    [00]  Unassigned", "    [01]  GGM"};
    EXPECT_EQ(rows(QStringLiteral("select id, name from tFacility")), QStringList{"1|" + kFacility})
        << "first start: the facility row";
    EXPECT_EQ(rows(QStringLiteral("select id, g_id, fname from tUser")),
              QStringList{QStringLiteral("1111|1|Gus")})
        << "first start: the first GGM was not stored";
    EXPECT_EQ(processState().editRights, 7) << "first start: not every edit right";
    EXPECT_TRUE(takePicture(*m_frame, QStringLiteral("facility")));
    // Every later step starts from the tree.
    ASSERT_EQ(treeLabels(tree()), firstTree)
        << "first start: the tree does not show the new facility as the second start shows it";
}

void AdministratorDay::addLock(const QString &id, const QString &name)
{
    const std::string step = "new lock " + name.toStdString();
    commandDialog({kFacility}, QStringLiteral("New &Lock"), QStringLiteral("lockDialog"), step,
                  [&](QDialog &dialog) {
                      EXPECT_TRUE(type(dialog, "lockIdEdit", id)) << step;
                      EXPECT_TRUE(type(dialog, "lockNameEdit", name)) << step;
                      press(dialog, "okButton");
                  });
    // Pads the typed id to the four digits of the tree label: "12" becomes "[0012]  Front Door".
    EXPECT_TRUE(treeNode(tree(), {kFacility, QStringLiteral("[%1]  %2").arg(id, 4, '0').arg(name)}))
        << step << ": the lock is not in the tree";
}

void AdministratorDay::addGroup(const QString &name, int number)
{
    const std::string step = "new group " + name.toStdString();
    commandDialog({kFacility, kManagement}, QStringLiteral("&Add Group"),
                  QStringLiteral("groupDialog"), step, [&](QDialog &dialog) {
                      EXPECT_TRUE(type(dialog, "groupNameEdit", name)) << step;
                      // The entry is matched by its whole text, with the leading space and the two
                      // spaces after the number, as in " 4  (User Group)".
                      EXPECT_TRUE(pick(dialog, "groupNumberCombo",
                                       QStringLiteral(" %1  (User Group)").arg(number)))
                          << step << ": the group number is not offered";
                      press(dialog, "okButton");
                  });
    EXPECT_TRUE(treeNode(
        tree(), {kFacility, kManagement,
                 QStringLiteral("[%1]  %2").arg(number, 2, 10, QLatin1Char('0')).arg(name)}))
        << step << ": the group is not in the tree";
}

void AdministratorDay::placeGroupsOnLock(const QString &lock, const QStringList &groups)
{
    const std::string step = "groups placed on " + lock.toStdString();
    commandDialog({kFacility, lock}, QStringLiteral("&Add Group to Lock"),
                  QStringLiteral("zoneGroupDialog"), step, [&](QDialog &dialog) {
                      auto *list = dialog.findChild<ReportList *>(QStringLiteral("groupList"));
                      ASSERT_TRUE(list) << step;
                      // Sets the tick of each row, so groups that were not asked for are cleared
                      // as well. The text is put together as "[04] Staff", the form the caller
                      // passes and the tree shows under a lock.
                      for (int row = 0; row < list->itemCount(); ++row)
                          list->setChecked(row,
                                           groups.contains(QStringLiteral("[%1] %2").arg(
                                               list->text(row, 0), list->text(row, 1).trimmed())));
                      press(dialog, "okButton");
                  });
    QTreeWidgetItem *node = treeNode(tree(), {kFacility, lock});
    QStringList under;
    // If the lock's node is missing the loop does not run, and the comparison below fails with its
    // message instead of a null pointer being followed.
    for (int i = 0; node && i < node->childCount(); ++i)
        under << node->child(i)->text(0);
    // The GGM is expected under each lock although no caller asks for it, and it comes before the
    // placed groups.
    EXPECT_EQ(under, (QStringList{"Schedules", "[01] GGM"} + groups))
        << step << ": the groups are not under the lock";
}

void AdministratorDay::addFingerprintUser(const QString &group, const QString &id,
                                          const QString &first, const QString &last)
{
    const std::string step = "new user " + first.toStdString() + " with a fingerprint";
    commandDialog({kFacility, kManagement, group}, QStringLiteral("&Add User"),
                  QStringLiteral("userDialog"), step, [&](QDialog &dialog) {
                      fillUser(dialog, id, first, last, step);
                      enrolAFinger(dialog, step);
                      // Checked before OK is pressed: the button carries the number of enrolled
                      // fingers, so a failed enrolment shows here rather than as a missing
                      // template later.
                      EXPECT_EQ(
                          dialog.findChild<QPushButton *>(QStringLiteral("enrolButton"))->text(),
                          QStringLiteral("Enroll FP  ( 1 )"))
                          << step << ": the finger was not enrolled";
                      press(dialog, "okButton");
                  });
    EXPECT_EQ(db().rowCount(QStringLiteral("tUser where id = %1 and fpdata is not null").arg(id)),
              1)
        << step << ": not stored with its fingerprint";
}

void AdministratorDay::addCardUser(const QString &group, const QString &id, const QString &first,
                                   const QString &last)
{
    const std::string step = "new card user " + first.toStdString();
    commandDialog(
        {kFacility, kManagement, group}, QStringLiteral("&Add User"), QStringLiteral("userDialog"),
        step, [&](QDialog &dialog) {
            fillUser(dialog, id, first, last, step);
            EXPECT_TRUE(pick(dialog, "accessTypeCombo", QStringLiteral("Card")))
                << step << ": Card is not offered";
            // The button reads the number from the simulated reader; the test types none. The same
            // number is looked for later in the database and on the lock.
            press(dialog, "regCardButton");
            EXPECT_FALSE(
                dialog.findChild<QLineEdit *>(QStringLiteral("cardNumberEdit"))->text().isEmpty())
                << step << ": the reader's card number was not filled in";
            press(dialog, "okButton");
        });
}

void AdministratorDay::setZoneSettings()
{
    const std::string step = "zone settings of the back door";
    ASSERT_TRUE(leftClickNode(tree(), {kFacility, kBackDoor})) << step;
    ASSERT_EQ(rightView().objectName(), QStringLiteral("zoneView")) << step;
    // The choices are stored as they are made, with no OK button, which is why the row can be read
    // straight after the loop. Each index differs from what a new lock starts with (2, 1, 0, 2, 3,
    // 0, as the untouched front door shows at the end), so a choice that was not stored is
    // noticed.
    for (const auto &[list, index] :
         {std::pair{"opentimeList", 3}, std::pair{"audioList", 0}, std::pair{"lockoutList", 1},
          std::pair{"reg_levelList", 6}, std::pair{"match_levelList", 7},
          std::pair{"multientryList", 1}})
        EXPECT_TRUE(pickAt(rightView(), list, index)) << step << ": no " << list;
    EXPECT_EQ(rows(QStringLiteral("select opentime, audio, lockout, reg_level, match_level, "
                                  "multientry from tZone where id = 23")),
              QStringList{QStringLiteral("3|0|1|6|7|1")})
        << step << ": the choices were not stored";
}

void AdministratorDay::addBasicSchedule()
{
    const std::string step = "Basic schedule on the front door";
    commandDialog({kFacility, kFrontDoor, QStringLiteral("Schedules")},
                  QStringLiteral("Add &Schedule"), QStringLiteral("scheduleDialog"), step,
                  [&](QDialog &dialog) {
                      EXPECT_TRUE(pick(dialog, "typeList", QStringLiteral("Basic"))) << step;
                      EXPECT_TRUE(pick(dialog, "dayCodeList", QStringLiteral("Weekday"))) << step;
                      setTimes(dialog, QTime(7, 30), QTime(19, 0));
                      press(dialog, "okButton");
                  });
    // "Basic" is stored as type 1 and "Weekday" as day code 8, with both times in one text.
    EXPECT_EQ(db().rowCount(QStringLiteral("tGroupSchedule where zid = 12 and type = 1 and "
                                           "daycode = 8 and stime = '07301900'")),
              1)
        << step << ": not stored";
}

void AdministratorDay::addGroupAndUserSchedules()
{
    const std::string step = "Group4 schedule on the back door";
    // The type list names the group by number, "Group4", not by "Staff", and the schedule is
    // stored with type 4 for the whole group.
    commandDialog({kFacility, kBackDoor, QStringLiteral("Schedules")},
                  QStringLiteral("Add &Schedule"), QStringLiteral("scheduleDialog"), step,
                  [&](QDialog &dialog) {
                      EXPECT_TRUE(pick(dialog, "typeList", QStringLiteral("Group4")))
                          << step << ": Group4 is not offered";
                      EXPECT_TRUE(pick(dialog, "dayCodeList", QStringLiteral("Weekday"))) << step;
                      setTimes(dialog, QTime(8, 0), QTime(18, 0));
                      press(dialog, "okButton");
                  });

    const std::string userStep = "user schedule for 1113 on the back door";
    ASSERT_TRUE(leftClickNode(tree(), {kFacility, kBackDoor, QStringLiteral("[04] Staff")}))
        << userStep << ": no Staff node under the lock";
    ASSERT_EQ(rightView().objectName(), QStringLiteral("scheduleGroupsView")) << userStep;
    auto *list = rightView().findChild<ReportList *>(QStringLiteral("scheduleList"));
    ASSERT_TRUE(list) << userStep;
    // indexOf() gives -1 for a user that is not listed; the assertion below stops the step before
    // that becomes a row number.
    const int row = static_cast<int>(columnTexts(*list, 0).indexOf(QStringLiteral("1113")));
    ASSERT_GE(row, 0) << userStep << ": 1113 is not listed";
    // Both waits come before the signal, as the menu and then the dialog open while it is being
    // handled.
    whenMenuOpens(QStringLiteral("Add &Schedule"), userStep);
    whenDialogOpens(QStringLiteral("scheduleDialog"), userStep, [&](QDialog &dialog) {
        EXPECT_TRUE(pick(dialog, "dayCodeList", QStringLiteral("Saturday"))) << userStep;
        setTimes(dialog, QTime(9, 0), QTime(13, 0));
        press(dialog, "okButton");
    });
    // The position selects the row, hence the centre of the row of 1113. The signal is emitted
    // directly, so no mouse event is needed.
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    emit list->customContextMenuRequested(at);
    EXPECT_TRUE(noWaitLeft()) << userStep << ": the menu or the dialog did not open";
    // A schedule of a single user has type 10 and the user's own id; Saturday is day code 6.
    EXPECT_EQ(db().rowCount(QStringLiteral("tGroupSchedule where zid = 23 and uid = 1113 and "
                                           "type = 10 and daycode = 6 and stime = '09001300'")),
              1)
        << userStep << ": not stored";
    // The view is shown anew after the schedule is stored, so the list is looked up again instead
    // of using the earlier pointer.
    auto *shown = rightView().findChild<ReportList *>(QStringLiteral("scheduleList"));
    ASSERT_TRUE(shown) << userStep << ": the group view is not shown anew";
    // The new schedule must not add a second line for a user who was already listed as a member.
    EXPECT_EQ(columnTexts(*shown, 0).count(QStringLiteral("1113")), 1)
        << userStep << ": the user is listed more than once";
}

void AdministratorDay::addHoliday()
{
    const std::string step = "holiday";
    commandDialog({kFacility, kHolidays}, QStringLiteral("&Add Holiday"),
                  QStringLiteral("holidayDialog"), step, [&](QDialog &dialog) {
                      EXPECT_TRUE(type(dialog, "nameEdit", QStringLiteral("New Year"))) << step;
                      for (const char *side : {"start", "end"})
                          EXPECT_TRUE(pick(dialog, (std::string(side) + "MonthList").c_str(),
                                           QStringLiteral("January")))
                              << step;
                      // The day lists count from 0, so index 0 is the 1st and index 1 the 2nd. The
                      // holiday runs from 1 to 2 January and is stored as 0101 and 0102.
                      EXPECT_TRUE(pickAt(dialog, "startDayList", 0)) << step;
                      EXPECT_TRUE(pickAt(dialog, "endDayList", 1)) << step;
                      press(dialog, "okButton");
                  });
}

void AdministratorDay::manageTheBackDoor()
{
    const std::string step = "lock management of the back door";
    commandDialog(
        {kFacility, kBackDoor}, QStringLiteral("Lock &Management"),
        QStringLiteral("lockManagementDialog"), step, [&](QDialog &dialog) {
            auto &server = *dialog.findChild<ReportList *>(QStringLiteral("serverList"));
            auto &lock = *dialog.findChild<ReportList *>(QStringLiteral("lockList"));
            // The four users of the groups placed on this lock, in id order. The row numbers used
            // further down depend on this order.
            const QStringList users{"1111", "1112", "1113", "1114"};
            EXPECT_EQ(columnTexts(server, 0), users)
                << step << ": the lock's users in the database";

            // Get User compares both sides and ticks what the other side lacks. The lock holds
            // only 5555 so far, so all four database users are ticked, which also selects them for
            // the upload.
            press(dialog, "getUserButton");
            EXPECT_EQ(rowTicks(server), QList<bool>(users.size(), true))
                << "Get User: users missing on the lock are not ticked";
            EXPECT_EQ(columnTexts(lock, 0), QStringList{QString::number(kLockOnlyUser)})
                << "Get User: the lock's users";

            press(dialog, "uploadButton");
            EXPECT_EQ(columnTexts(server, 3), QStringList(users.size(), "SUCCESS"))
                << "Upload: not every ticked user was stored";

            // After the upload the comparison turns round: the database users are on both sides
            // and lose their ticks, while 5555, unknown to the database, is the one ticked row of
            // the lock's list.
            press(dialog, "getUserButton");
            EXPECT_EQ(rowTicks(server), QList<bool>(users.size(), false))
                << "Get User after the upload: uploaded users are still ticked";
            EXPECT_EQ(columnTexts(lock, 0), users + QStringList{"5555"})
                << "Get User after the upload: the lock's users";
            EXPECT_EQ(rowTicks(lock), QList<bool>(users.size(), false) + QList<bool>{true})
                << "Get User after the upload: only the lock's own user is new";

            // Works on the ticked row left by Get User. 5555 comes after the four users, so its
            // row number is users.size(), which is 4.
            press(dialog, "downloadButton");
            EXPECT_EQ(lock.text(users.size(), 2), QStringLiteral("SUCCESS"))
                << "Download: the lock's own user was not stored";
            EXPECT_TRUE(takePicture(dialog, QStringLiteral("lock-management")));

            // Clears the remaining ticks first; otherwise 5555 would still be ticked and be
            // deleted along with 1112.
            press(dialog, "lockAllCancel");
            const int leaving = static_cast<int>(users.indexOf("1112"));
            lock.setChecked(leaving, true);
            // The answer has to be queued before the button is pressed, because the question comes
            // up during the press. The same question is expected in the day's list of texts in
            // runTheDay().
            m_prompter->get().queueAnswer(PromptAnswer::Yes);
            press(dialog, "deleteButton");
            EXPECT_EQ(lock.text(leaving, 2), QStringLiteral("DELETE"))
                << "Delete: the ticked user was not deleted from the lock";
            // Nothing else closes the dialog, and the menu command that opened it does not return
            // until it is closed.
            dialog.reject();
        });
}

void AdministratorDay::readTheAuditTrail()
{
    const std::string step = "audit trail of 1 May 2024";
    ASSERT_TRUE(
        chooseOnNode(tree(), {kFacility, kBackDoor}, QStringLiteral("Lock &Audit Trail"), step));
    EXPECT_TRUE(noWaitLeft()) << step << ": the menu did not open";
    ASSERT_EQ(rightView().objectName(), QStringLiteral("auditTrailView")) << step;
    // Fetched after the command, because choosing the audit trail replaces the right-hand view.
    QWidget &view = rightView();
    for (const auto &[name, moment] :
         {std::pair{"from", QDateTime(QDate(2024, 5, 1), QTime(0, 0))},
          std::pair{"to", QDateTime(QDate(2024, 5, 1), QTime(23, 59))}}) {
        // Each end of the period has a check box and a picker, named after it: "fromShown" and
        // "fromPicker". The box is ticked before the time is set.
        view.findChild<QCheckBox *>(QLatin1String(name) + QStringLiteral("Shown"))
            ->setChecked(true);
        view.findChild<QDateTimeEdit *>(QLatin1String(name) + QStringLiteral("Picker"))
            ->setDateTime(moment);
    }
    press(view, "searchButton");
    auto &list = *view.findChild<ReportList *>(QStringLiteral("auditList"));
    QStringList shown;
    for (int row = 0; row < list.itemCount(); ++row) {
        QStringList texts;
        for (int c = 0; c < list.columnCount(); ++c)
            texts << list.text(row, c);
        shown << texts.join(QLatin1Char('|'));
    }
    // The lock supplies numbers only; the names come from the database. 1112 is therefore still
    // shown as Ann Lee, although that user has just been deleted from the lock.
    EXPECT_EQ(shown, (QStringList{"2024-05-01 08:00:00|1112|Ann Lee|Identification|FP or PW|OK",
                                  "2024-05-01 17:30:00|1113|Bob Kim|Identification|FP or PW|OK"}))
        << step << ": the date filter or the names";
    EXPECT_TRUE(takePicture(*m_frame, QStringLiteral("audit-trail")));
}

void AdministratorDay::restartWithLogon()
{
    const std::string step = "restart";
    // The labels must be read before the frame and its tree are destroyed on the next line.
    m_treeBeforeRestart = treeLabels(tree());
    m_frame.reset();
    ExitInstance(0);
    m_prompter.reset();
    // Clears what the first run left in memory, so the second start has to find everything in the
    // database and the settings. The emulator is not touched and keeps its users.
    resetProcessState();
    // The base SetUp() connected the database for the first run; it does not run again, so the
    // connection is made here before the program starts.
    ASSERT_TRUE(db().connect()) << step << ": the database";
    startProgram();

    // The facility exists now, so the logon is awaited in place of the two dialogs of the first
    // start. It must accept the password given there.
    whenDialogOpens(QStringLiteral("logonDialog"), step, [step](QDialog &dialog) {
        EXPECT_TRUE(type(dialog, "passwordEdit", kPassword)) << step;
        press(dialog, "okButton");
    });
    createFrame(step);
    EXPECT_TRUE(processState().loggedOn) << "restart: the logon did not take the password";
    EXPECT_EQ(treeLabels(tree()), m_treeBeforeRestart)
        << "restart: the tree differs from the one before";
}

void AdministratorDay::checkTheDatabase()
{
    // 804 bytes are the 4-byte count and one template of 800. The card user has the count alone,
    // hence 4. 1112 is still here, as the deletion concerned the lock, not the database.
    EXPECT_EQ(
        rows(QStringLiteral("select id, g_id, fname, lname, validtype, cardnum, "
                            "length(fpdata) from tUser order by id")),
        (QStringList{"1111|1|Gus|Grant|1||804", "1112|4|Ann|Lee|1||804", "1113|4|Bob|Kim|1||804",
                     "1114|5|Cy|Ray|2|12300300|4", "5555|0|NULL|NULL|1||804"}))
        << "the day's users, their fingerprints and card number";
    EXPECT_EQ(storedTemplate(kLockOnlyUser), hex(m_lockOnlyTemplate))
        << "the downloaded user's template";
    // A day code above 0 marks a schedule; the membership rows are compared in the query after
    // this one. That query leaves out users with type 10 rows in the same zone, so 1113 is
    // expected there for zone 12 but not for zone 23.
    EXPECT_EQ(
        rows(QStringLiteral("select zid, gid, uid, type, daycode, stime from tGroupSchedule "
                            "where daycode > 0 order by zid, gid, uid, type, daycode")),
        (QStringList{"12|1|0|1|8|07301900", "23|4|0|4|8|08001800", "23|4|1113|10|6|09001300"}))
        << "the day's schedules";
    // Membership rows carry day code 0 or none; a user with schedules of its
    // own may keep one or not.
    EXPECT_EQ(rows(QStringLiteral(
                  "select zid, gid, uid, type from tGroupSchedule m where coalesce(daycode, 0) = 0 "
                  "and not exists (select 1 from tGroupSchedule s where s.zid = m.zid and "
                  "s.uid = m.uid and s.type = 10) order by zid, gid, uid, type")),
              (QStringList{"12|1|1111|1", "12|4|0|4", "12|4|1112|4", "12|4|1113|4", "23|1|1111|1",
                           "23|4|0|4", "23|4|1112|4", "23|5|0|5", "23|5|1114|5"}))
        << "the day's membership rows";
    EXPECT_EQ(rows(QStringLiteral("select name, start_date, end_date from tHoliday")),
              QStringList{QStringLiteral("New Year|0101|0102")})
        << "the holiday";
    EXPECT_EQ(rows(QStringLiteral("select id, name, opentime, audio, lockout, reg_level, "
                                  "match_level, multientry from tZone order by id")),
              (QStringList{"12|Front Door|2|1|0|2|3|0", "23|Back Door|3|0|1|6|7|1"}))
        << "the settings rows";
}

void AdministratorDay::checkTheLock()
{
    const QJsonObject state = lockState();
    // Sorted by id, so keys() can be compared with a fixed list whatever order the lock keeps its
    // users in.
    QMap<int, QJsonObject> users;
    for (const QJsonValue &user : state.value(QLatin1String("users")).toArray())
        users.insert(user.toObject().value(QLatin1String("id")).toInt(), user.toObject());
    EXPECT_EQ(users.keys(), (QList<int>{1111, 1113, 1114, kLockOnlyUser}))
        << "the lock's users: uploaded, and the deleted one gone";
    // The lock holds the bare template while the database column has the count in front of it,
    // which storedTemplate() cuts off.
    for (const int id : {1111, 1113})
        EXPECT_EQ(users.value(id).value(QLatin1String("templates")).toArray().at(0).toString(),
                  storedTemplate(id))
            << "the lock does not hold the enrolled template of " << id;
    EXPECT_EQ(users.value(1114).value(QLatin1String("card")).toString(), QStringLiteral("12300300"))
        << "the lock does not hold the card user's card number";
    // The seeded file named only users and audit events, so these values are the back door's
    // choices from setZoneSettings(), sent to the lock during the day.
    EXPECT_EQ(state.value(QLatin1String("settings")).toObject(), (QJsonObject{{"openTime", 3},
                                                                              {"audio", 0},
                                                                              {"lockout", 1},
                                                                              {"regLevel", 6},
                                                                              {"matchLevel", 7},
                                                                              {"multiEntry", 1}}))
        << "the lock's settings";
    // Just the Group4 schedule of this door. The Basic schedule belongs to the front door, which
    // was never uploaded, and the Saturday one is kept with its user.
    EXPECT_EQ(
        json(state.value(QLatin1String("zoneSchedules"))),
        QStringLiteral(R"([{"dayCode":8,"end":"18:00","sequence":1,"start":"08:00","type":4}])"))
        << "the lock's zone schedules";
    EXPECT_EQ(state.value(QLatin1String("holidays")).toArray(),
              (QJsonArray{QJsonObject{{"sequence", 1}, {"start", "01-01"}, {"end", "01-02"}}}))
        << "the lock's holidays";
    // Only fragments are compared, so other entries and keys are free to vary. Day code and end
    // time stand side by side because the keys are in alphabetical order.
    const QString days = json(users.value(1113).value(QLatin1String("days")));
    EXPECT_TRUE(days.contains(QStringLiteral(R"("dayCode":6,"end":"13:00")")) &&
                days.contains(QStringLiteral(R"("start":"09:00")")))
        << "the user schedule of 1113 on the lock: " << days.toStdString();
}

void AdministratorDay::checkThePrompts()
{
    // The prompter was replaced at the restart, so an empty list means that nothing was asked or
    // reported since then; the texts of the day are checked in runTheDay().
    EXPECT_EQ(m_prompter->get().texts(), QStringList{}) << "the texts shown after the restart";
}

void AdministratorDay::runTheDay()
{
    // The order is part of the test: locks and groups before the groups are placed, groups before
    // their users, and settings, schedules and holiday before the lock management that carries
    // them to the lock.
    firstStart();
    // A fatal failure ends only the step it occurs in. Without this check the later steps would go
    // on without a usable frame or tree.
    if (HasFatalFailure())
        return;
    addLock(QStringLiteral("12"), QStringLiteral("Front Door"));
    addLock(QStringLiteral("23"), QStringLiteral("Back Door"));
    addGroup(QStringLiteral("Staff"), 4);
    addGroup(QStringLiteral("Visitors"), 5);
    placeGroupsOnLock(kFrontDoor, {QStringLiteral("[04] Staff")});
    placeGroupsOnLock(kBackDoor, {QStringLiteral("[04] Staff"), QStringLiteral("[05] Visitors")});
    addFingerprintUser(kStaff, QStringLiteral("1112"), QStringLiteral("Ann"),
                       QStringLiteral("Lee"));
    addFingerprintUser(kStaff, QStringLiteral("1113"), QStringLiteral("Bob"),
                       QStringLiteral("Kim"));
    addCardUser(kVisitors, QStringLiteral("1114"), QStringLiteral("Cy"), QStringLiteral("Ray"));
    setZoneSettings();
    addBasicSchedule();
    addGroupAndUserSchedules();
    EXPECT_TRUE(takePicture(*m_frame, QStringLiteral("schedules")));
    // Clicking the node changes the right-hand view just for the picture. The next step starts
    // from the tree, so it does not matter whether this block ran.
    if (picturesWanted()) {
        EXPECT_TRUE(leftClickNode(tree(), {kFacility, kManagement}));
        EXPECT_TRUE(takePicture(*m_frame, QStringLiteral("users")));
    }
    addHoliday();
    manageTheBackDoor();
    readTheAuditTrail();
    // Read before the restart, which destroys this prompter together with its texts.
    const QStringList dayPrompts = m_prompter->get().texts();
    EXPECT_EQ(dayPrompts, QStringList{QStringLiteral("Delete the user 1112 from the lock?")})
        << "the texts shown during the day";
    restartWithLogon();
    if (HasFatalFailure())
        return;
    // The final checks read the database and the state file directly, not the windows, so they
    // show what was really stored.
    checkTheDatabase();
    checkTheLock();
    checkThePrompts();
}

TEST_P(AdministratorDay, WholeDay)
{
    runTheDay();
}

VIGILO_BACKENDS(AdministratorDay);
