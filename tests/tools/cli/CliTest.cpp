// vigilo-cli run as a real process against the lock emulator and a fresh
// database: what each command prints and sends, its exit status, and that
// its effect matches what the dialogs' core operations do in this process.

#include "../../core/lock/RealTransport.h"
#include "CliRun.h"
#include "core/app/FacilityRecord.h"
#include "core/app/PasswordHash.h"
#include "core/db/DbHelpers.h"
#include "core/db/ListHelpers.h"
#include "core/db/ParamBuilder.h"
#include "core/lock/AuditTrail.h"
#include "core/lock/ExchangeDeviceLock.h"
#include "core/lock/LockChannel.h"
#include "core/lock/LockManagement.h"
#include "core/lock/LockRows.h"
#include "core/records/UserLists.h"
#include "core/reports/CsvFile.h"
#include "core/reports/ReportRows.h"
#include "support/DatabaseTest.h"
#include "support/EmulatorLock.h"
#include "support/OdbcSandbox.h"
#include "support/ScriptedPrompter.h"
#include "support/StoredTemplate.h"
#include "support/TestDatabase.h"
#include "support/TestPaths.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace
{

// Holds a space, which has to survive the password file and the environment variable alike.
const QString kPassword = QStringLiteral("s3cret pass");

QJsonObject auditEvent(const char *time, int user, const char *result)
{
    return {{"time", time}, {"user", user}, {"mode", "0x30"}, {"type", "0x07"}, {"result", result}};
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // An unreadable file gives a marker text, so that a failed comparison names the cause.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

QList<int> lockUserIds(const QJsonObject &state)
{
    // Keeps the order of the state's array, so comparing with a list checks the order too.
    QList<int> ids;
    for (const QJsonValue &user : state.value(QLatin1String("users")).toArray())
        ids << user.toObject().value(QLatin1String("id")).toInt();
    return ids;
}

// Rows as a list holds them, every one ticked, as the dialog's All Select
// leaves them.
class Rows : public ReportSink, public ReportRows, public LockRows
{
  public:
    int itemCount() const override { return int(m_rows.size()); }
    void insertRow(int index, const QStringList &texts) override
    {
        m_rows.insert(m_rows.begin() + index, texts);
    }
    const QStringList &rowTexts(int row) const override { return m_rows[std::size_t(row)]; }

    int rowCount() const override { return itemCount(); }
    int tickedCount() const override { return itemCount(); }
    // Every row counts as ticked, so the next ticked row is the start itself, and -1 ends the walk
    // past the last row.
    int nextTicked(int start) override { return start < itemCount() ? start : -1; }
    int userIdAt(int row) const override { return rowTexts(row).value(0).toInt(); }
    // The group is the third column; a text such as "04" gives 4.
    int groupAt(int row) const override { return rowTexts(row).value(2).toInt(); }
    void setStatus(int, const QString &) override {}
    void clearStatuses() override {}
    void rowDone(int, int) override {}
    void settingsStepDone(int, int) override {}

    std::vector<QStringList> m_rows;
};

// The lock's state without its clock, which each upload sets to its own
// moment, and its audit trail, whose events carry those moments.
QJsonObject withoutClock(QJsonObject state)
{
    state.remove(QLatin1String("clockOffsetSeconds"));
    state.remove(QLatin1String("audit"));
    return state;
}

} // namespace

class CliTest : public DatabaseTest
{
  protected:
    // Creates the sandbox before the first test, so that it is in place when a child process
    // inherits the environment.
    static void SetUpTestSuite() { OdbcSandbox::instance(); }

    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A skip or a fatal failure in the base only returns from its own SetUp; without this
        // check the inserts below would run without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_prompter.emplace();
        // 1111 is the GGM and scheduled on lock 5; 1115, a second master
        // user, is scheduled on lock 3 with 1112 and 1113.
        addUser(1111, 1, "Gus", true);
        addUser(1112, 4, "Ann", true);
        // Bob alone has no template, which the user list later shows as "N".
        addUser(1113, 4, "Bob", false);
        addUser(1115, 1, "Cy", true);
        exec("insert into tGroup (id, name) values (4, 'Staff')");
        // The rows naming a user put 1112, 1113 and 1115 on lock 3, and the tests expect just
        // these three in its list. The rows with uid 0 add no entry to it.
        exec("insert into tGroupSchedule (zid, gid, uid, type, daycode, stime) values "
             "(3, 4, 0, 4, 0, ''), (3, 4, 1112, 4, 0, ''), (3, 4, 1113, 4, 0, ''), "
             "(3, 1, 0, 1, 0, ''), (3, 1, 1115, 1, 0, ''), (5, 1, 1111, 1, 0, ''), "
             "(3, 4, 0, 4, 8, '08301745'), (3, 1, 0, 1, 13, '00002359')");
        exec("insert into tZone (id, name, opentime, audio, lockout, reg_level, match_level, "
             "multientry) values (3, 'Door', '1', '2', '1', '4', '5', '1')");
        // Only lock 3 is registered. Lock 5 has a schedule but no row here, and the database check
        // test relies on that.
        exec("insert into tLock (zid, id, name) values (3, 3, 'Door')");
        exec("insert into tHoliday (id, name, start_date, end_date) values "
             "(1, 'New Year', '0101', '0102')");
    }

    void addUser(int id, int group, const char *first, bool withTemplate)
    {
        ParamBuilder params;
        params.integer("id", id)
            .integer("g_id", group)
            .text("fname", QString::fromLatin1(first))
            .text("lname", QStringLiteral("Lee"))
            .text("validtype", QStringLiteral("1"))
            .text("seculevel", QStringLiteral("3"))
            .text("cardnum", QStringLiteral("40123"));
        // Without a template, fpdata is left out of the insert altogether.
        if (withTemplate)
            params.bytes("fpdata", oneStoredTemplate());
        // A failed ASSERT leaves only this helper; the calling test or SetUp goes on to its next
        // statement.
        ASSERT_TRUE(InsertRow("tUser", params.descriptors()));
    }
    void TearDown() override
    {
        // Puts the former prompter back into the process state before the base class tears down.
        m_prompter.reset();
        DatabaseTest::TearDown();
    }
    void exec(const char *statement) { prepare(QString::fromLatin1(statement)); }
    void protectWithPassword()
    {
        // The facility row gets the hash; the plain password goes only to the program under test.
        const std::optional<std::string> hash = HashPassword(kPassword);
        ASSERT_TRUE(hash);
        ASSERT_TRUE(InsertFacility(QStringLiteral("Tower"), *hash));
    }
    // Starts the emulator holding these users (one template each) and audit events.
    void startLock(const QList<int> &users, const QJsonArray &audit = {},
                   const std::vector<std::string> &options = {})
    {
        startLockOn(m_lock, users, audit, options);
    }
    // Takes the lock as a parameter, so a test can run a second emulator beside the fixture's own.
    static void startLockOn(EmulatorLock &lock, const QList<int> &users, const QJsonArray &audit,
                            const std::vector<std::string> &options = {})
    {
        QJsonArray held;
        // Drops the 4-byte count and keeps the bare template: 800 bytes, so 1600 hex digits.
        const QString finger = QString::fromLatin1(oneStoredTemplate().mid(4).toHex());
        for (int id : users)
            held.append(QJsonObject{
                {"id", id}, {"flags", "0x41"}, {"group", 4}, {"templates", QJsonArray{finger}}});
        QFile file(QString::fromStdString(lock.statePath()));
        // The emulator takes its users and events from this file, so it is written before the
        // start.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_GT(
            file.write(QJsonDocument(QJsonObject{{"users", held}, {"audit", audit}}).toJson()), 0);
        // Closing flushes the buffered text; otherwise the emulator could read a partial file.
        file.close();
        ASSERT_TRUE(lock.start(options));
    }
    static QJsonObject stateOf(const EmulatorLock &lock)
    {
        QFile file(QString::fromStdString(lock.statePath()));
        // A missing or unreadable file gives an empty object, which lockUserIds() turns into an
        // empty list.
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object()
                                              : QJsonObject();
    }

    std::optional<ScopedPrompter> m_prompter;
    EmulatorLock m_lock;
};

// Uploads once through the program and once through UploadToLock in this process, each to an empty
// emulator, and compares the two resulting states. A change to the program's upload sequence that
// the core does not share shows up here.
TEST_P(CliTest, UploadLeavesTheLockAsTheDialogsSequenceDoes)
{
    // A stored ID outside the lock's ID space, which the lock refuses.
    addUser(1116, 4, "Dee", true);
    exec("insert into tGroupSchedule (zid, gid, uid, type, daycode, stime) values "
         "(3, 4, 1116, 4, 0, '')");
    startLock({});
    const CliResult cli = runCli({"lock", "upload", "3", "--yes"});
    // One refused user is enough for status 5, although the other three were stored and the run
    // went on to its end.
    EXPECT_EQ(cli.exitCode, 5) << cli.error.toStdString();
    EXPECT_EQ(cli.out, "1112 SUCCESS\n1113 SUCCESS\n1115 SUCCESS\n1116 FAIL\n");
    EXPECT_EQ(lockUserIds(stateOf(m_lock)), (QList<int>{1112, 1113, 1115}));

    // The same upload through the core's sequence in this process, to a
    // second lock (the transport now opens the second one).
    EmulatorLock second;
    startLockOn(second, {}, {});
    RealTransport transport;
    ASSERT_TRUE(transport.loaded());
    Rows server;
    // Takes the place of the dialog's server list; Rows reports each row as ticked, so the whole
    // schedule of lock 3 is sent.
    ASSERT_TRUE(FillLockServerList(server, 3));
    ASSERT_EQ(UploadToLock(3, server), LockRunOutcome::Done);
    EXPECT_EQ(withoutClock(stateOf(m_lock)), withoutClock(stateOf(second)));
}

// The three runs build on each other: the lock starts with 1112, gains 1113 in the first, keeps
// both through the settings upload and gets 1115 in the last. Reordering them changes what each
// one finds.
TEST_P(CliTest, UploadOfChosenUsersAndOfTheSettingsOnly)
{
    startLock({1112});
    // Without --yes the GGM note takes Cancel: 1115 stays unsent.
    CliResult cli = runCli({"lock", "upload", "3", "1113", "1115"});
    // Declining the note is no failure: the status is 0, and the user left out gets no status
    // line.
    EXPECT_EQ(cli.exitCode, 0);
    EXPECT_EQ(cli.out, "1113 SUCCESS\n");
    EXPECT_TRUE(cli.error.contains(QStringLiteral("Software GGM Overwrites Reader GGM")));

    cli = runCli({"lock", "upload", "3", "--settings-only"});
    EXPECT_EQ(cli.exitCode, 0) << cli.error.toStdString();
    EXPECT_EQ(cli.out, "");
    const QJsonObject state = stateOf(m_lock);
    // The same two users as before show that this run sent none; the one holiday is the set-up's
    // row, so the settings did arrive.
    EXPECT_EQ(lockUserIds(state), (QList<int>{1112, 1113}));
    EXPECT_EQ(state.value(QLatin1String("holidays")).toArray().size(), 1);

    // --changed: what Get User ticks (1115; 1112 and 1113 are on the lock).
    cli = runCli({"lock", "upload", "3", "--changed", "--json"});
    EXPECT_EQ(cli.exitCode, 0) << cli.error.toStdString();
    const QJsonArray users =
        QJsonDocument::fromJson(cli.out).object().value(QLatin1String("users")).toArray();
    // ASSERT rather than EXPECT, because the lines below index into the array.
    ASSERT_EQ(users.size(), 1);
    EXPECT_EQ(users[0].toObject().value(QLatin1String("id")).toInt(), 1115);
    EXPECT_EQ(users[0].toObject().value(QLatin1String("status")).toString(), "SUCCESS");
}

// Compares the database's schedule for lock 3 with the users the emulator holds. 1112 is on both
// sides, 1113 and 1115 are only scheduled, and 1111 and 2222 are only on the lock.
TEST_P(CliTest, LockUsersListsBothSidesAndTheirDifferences)
{
    startLock({1111, 1112, 2222});
    const CliResult cli = runCli({"lock", "users", "3", "--json"});
    ASSERT_EQ(cli.exitCode, 0) << cli.error.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(cli.out).object();
    EXPECT_EQ(json.value(QLatin1String("lockUserCount")).toInt(), 3);
    EXPECT_FALSE(json.value(QLatin1String("lockTime")).isNull());
    // arg() writes the bool as 0 or 1, so "1113:1" reads as user 1113, differing.
    QStringList server;
    for (const QJsonValue &row : json.value(QLatin1String("server")).toArray())
        server << QStringLiteral("%1:%2")
                      .arg(row.toObject().value(QLatin1String("id")).toInt())
                      .arg(row.toObject().value(QLatin1String("differs")).toBool());
    EXPECT_EQ(server, (QStringList{"1112:0", "1113:1", "1115:1"}));
    QStringList onLock;
    for (const QJsonValue &row : json.value(QLatin1String("lockUsers")).toArray())
        onLock << QStringLiteral("%1:%2")
                      .arg(row.toObject().value(QLatin1String("id")).toInt())
                      .arg(row.toObject().value(QLatin1String("differs")).toBool());
    // 1111 has a tUser row but no schedule on lock 3 and still does not count as differing; 2222,
    // which the database does not know, does.
    EXPECT_EQ(onLock, (QStringList{"1111:0", "1112:0", "2222:1"}));

    const CliResult text = runCli({"lock", "users", "3"});
    ASSERT_EQ(text.exitCode, 0);
    // The row of a user who does not differ ends right after the group, without padding up to the
    // last column.
    EXPECT_TRUE(text.out.contains("UserID  Name     Group  Differs\n1112    Ann Lee  04\n"))
        << text.out.toStdString();
}

// Downloads two of the lock's three users and then deletes two. The delete works on the state that
// the download left, which must still hold all three.
TEST_P(CliTest, DownloadStoresAndDeleteRemoves)
{
    startLock({1112, 2222, 3333});
    CliResult cli = runCli({"lock", "download", "3", "2222", "1112"});
    EXPECT_EQ(cli.exitCode, 5) << cli.error.toStdString(); // 1112 is stored already
    // The lines come in order of ID, not in the order of the arguments. 2222 is stored although
    // 1112 was refused.
    EXPECT_EQ(cli.out, "1112 Same ID exists. Not Downloaded.\n2222 SUCCESS\n");
    EXPECT_EQ(db().rowCount(QStringLiteral("tUser where id = 2222")), 1);
    // 3333 was on the lock but not asked for, so it must not be stored.
    EXPECT_EQ(db().rowCount(QStringLiteral("tUser where id = 3333")), 0);

    cli = runCli({"lock", "delete", "3", "3333"});
    // Without --yes the delete is refused as a usage error, and the lock keeps its users.
    EXPECT_EQ(cli.exitCode, 2);
    EXPECT_EQ(lockUserIds(stateOf(m_lock)), (QList<int>{1112, 2222, 3333}));
    cli = runCli({"lock", "delete", "3", "3333", "2222", "--yes"});
    EXPECT_EQ(cli.exitCode, 0) << cli.error.toStdString();
    EXPECT_EQ(cli.out, "2222 DELETE\n3333 DELETE\n");
    EXPECT_EQ(lockUserIds(stateOf(m_lock)), QList<int>{1112});
}

TEST_P(CliTest, ClockAndVersion)
{
    // A clock without a valid time is an answer like any other: the program says so and exits with
    // 0.
    startLock({}, {}, {"--clock-unset"});
    CliResult cli = runCli({"lock", "clock", "3"});
    EXPECT_EQ(cli.exitCode, 0);
    EXPECT_EQ(cli.out, "The lock's clock holds no valid time.\n");
    // Started again without the option, the emulator has a working clock for the remaining
    // commands.
    m_lock.stop();
    ASSERT_TRUE(m_lock.start());
    cli = runCli({"lock", "clock", "3", "--set", "--json"});
    EXPECT_EQ(cli.exitCode, 0);
    EXPECT_FALSE(
        QJsonDocument::fromJson(cli.out).object().value(QLatin1String("lockTime")).isNull());
    cli = runCli({"lock", "version", "3"});
    EXPECT_EQ(cli.exitCode, 0);
    // Checks the prefix alone, so the test does not depend on which version the emulator reports.
    EXPECT_TRUE(cli.out.startsWith("Ver ")) << cli.out.toStdString();
}

// Saves the same search three ways, to a file by the program, to its standard output, and in this
// process through SaveCsvFile, and wants identical bytes from each.
TEST_P(CliTest, AuditCsvIsTheBytesOfTheViewsSave)
{
    // Three events on three days: the start of 2 May leaves out the first and keeps the other two.
    startLock({}, {auditEvent("2024-05-01 08:00:00", 1112, "0x00"),
                   auditEvent("2024-05-02 09:30:00", 2222, "0x00"),
                   auditEvent("2024-05-03 10:00:00", 1113, "0x05")});
    QTemporaryDir dir;
    const QString cliFile = dir.filePath(QStringLiteral("cli.csv"));
    CliResult cli = runCli({"audit", "3", "--from", "2024-05-02 00:00", "--csv", cliFile});
    ASSERT_EQ(cli.exitCode, 0) << cli.error.toStdString();
    // "-" sends the CSV to standard output. The output is kept as bytes, so line endings and
    // encoding are compared as well.
    const CliResult piped = runCli({"audit", "3", "--from", "2024-05-02 00:00", "--csv", "-"});
    ASSERT_EQ(piped.exitCode, 0);

    RealTransport transport;
    ASSERT_TRUE(transport.loaded());
    std::vector<QStringList> found;
    // The program was given no end, so the filter here runs to the end of 9999 to cover the same
    // events.
    const AuditDateFilter filter{QDateTime(QDate(2024, 5, 2), QTime(0, 0)),
                                 QDateTime(QDate(9999, 12, 31), QTime(23, 59)), true};
    ASSERT_EQ(SearchAuditTrail(filter, found), AuditSearchResult::Read);
    Rows rows;
    rows.m_rows = found;
    const QString viewFile = dir.filePath(QStringLiteral("view.csv"));
    ASSERT_TRUE(SaveCsvFile(viewFile, CsvReport::AuditTrail, rows));
    EXPECT_EQ(fileBytes(cliFile), fileBytes(viewFile));
    EXPECT_EQ(piped.out, fileBytes(viewFile));
    // Must come before front(), which is undefined on an empty vector.
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front().value(1), "2222");

    const CliResult listed = runCli({"audit", "3", "--json"});
    ASSERT_EQ(listed.exitCode, 0);
    const QJsonObject first = QJsonDocument::fromJson(listed.out).array().first().toObject();
    // Without dates nothing is filtered, so the event of 1 May comes first. Its user 1112 is shown
    // under the name from tUser.
    EXPECT_TRUE(first.value(QLatin1String("Event Time")).toString().startsWith("2024-05-01"));
    EXPECT_EQ(first.value(QLatin1String("Name")).toString(), "Ann Lee");
}

// Group 4 holds 1112 and 1113; the master users 1111 and 1115 are in group 1 and must not be
// listed.
TEST_P(CliTest, UsersListAndExport)
{
    const CliResult listed = runCli({"users", "list", "--group", "4", "--json"});
    ASSERT_EQ(listed.exitCode, 0) << listed.error.toStdString();
    const QJsonArray users = QJsonDocument::fromJson(listed.out).array();
    ASSERT_EQ(users.size(), 2);
    EXPECT_EQ(users[0].toObject().value(QLatin1String("Name")).toString(), "Ann Lee");
    EXPECT_EQ(users[1].toObject().value(QLatin1String("FP")).toString(), "N");

    // The whole user list goes to standard output, to be compared with the file that the core
    // saves from the same query.
    const CliResult exported = runCli({"users", "export", "-"});
    ASSERT_EQ(exported.exitCode, 0);
    Rows rows;
    ASSERT_TRUE(FillUserList(rows, AllUserListQuery(), 4));
    QTemporaryDir dir;
    ASSERT_TRUE(SaveCsvFile(dir.filePath(QStringLiteral("users.csv")), CsvReport::UserList, rows));
    EXPECT_EQ(exported.out, fileBytes(dir.filePath(QStringLiteral("users.csv"))));
}

TEST_P(CliTest, BackupCheckAndImport)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copy.db"));
    const CliResult backup = runCli({"db", "backup", copy});
    // SQLite is backed up into a file. For PostgreSQL the command refuses with status 2 and points
    // to pg_dump.
    if (GetParam() == TestBackend::PostgreSQL) {
        EXPECT_EQ(backup.exitCode, 2);
        EXPECT_TRUE(backup.error.contains(QStringLiteral("pg_dump"))) << backup.error.toStdString();
    } else {
        EXPECT_EQ(backup.exitCode, 0) << backup.error.toStdString();
        EXPECT_TRUE(QFile::exists(copy));
    }

    // The set-up schedules 1111 on lock 5, which has no tLock row.
    const CliResult before = runCli({"db", "check"});
    EXPECT_EQ(before.exitCode, 6) << before.error.toStdString();
    // Shows that 4444 is not reported beforehand, so the later finding must come from the row
    // added below.
    EXPECT_FALSE(before.out.contains("4444"));
    exec("delete from tGroupSchedule where zid = 5");
    // With the schedule of the unregistered lock gone nothing is left to find, and the status
    // drops from 6 to 0.
    EXPECT_EQ(runCli({"db", "check"}).exitCode, 0);
    // Schedules a user who has no tUser row.
    exec("insert into tGroupSchedule (zid, gid, uid, type, daycode, stime) values "
         "(3, 4, 4444, 4, 0, '')");
    const CliResult found = runCli({"db", "check", "--json"});
    EXPECT_EQ(found.exitCode, 6) << found.error.toStdString();
    EXPECT_TRUE(found.out.contains("uid 4444")) << found.out.toStdString();

    const QString csv = dir.filePath(QStringLiteral("users.csv"));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One new user and one whose ID is taken, so both runs below end with 5: a part was refused.
    file.write("UserID,Name,Group ID,Type,FP,Cardnumber\r\n"
               "2221,Dee Moe,04,FP,N,\r\n"
               "1112,Taken,04,FP,N,\r\n");
    file.close();
    const CliResult dry = runCli({"users", "import", csv, "--dry-run"});
    EXPECT_EQ(dry.exitCode, 5);
    EXPECT_TRUE(dry.out.contains("2221 would be added")) << dry.out.toStdString();
    EXPECT_TRUE(dry.out.contains("refused: Already registerd ID. Input new ID."));
    // The dry run reports what would happen but stores nothing; otherwise the real import would
    // refuse 2221 as taken.
    EXPECT_EQ(db().rowCount(QStringLiteral("tUser where id = 2221")), 0);
    const CliResult stored = runCli({"users", "import", csv});
    EXPECT_EQ(stored.exitCode, 5);
    EXPECT_TRUE(stored.out.contains("2221 added")) << stored.out.toStdString();
    // The good row is stored although the other one was refused, and "Dee Moe" is split, with Dee
    // as the first name.
    EXPECT_EQ(db().rowCount(QStringLiteral("tUser where id = 2221 and fname = 'Dee'")), 1);
    EXPECT_EQ(runCli({"users", "import", dir.filePath(QStringLiteral("none.csv"))}).exitCode, 2);
}

// Tries each source of the facility password with a real upload, so a refusal is judged by the
// lock's users as well as by the exit status.
TEST_P(CliTest, LogonFollowsTheFacilityPassword)
{
    protectWithPassword();
    startLock({});
    QTemporaryDir dir;
    const QString right = dir.filePath(QStringLiteral("right"));
    const QString wrong = dir.filePath(QStringLiteral("wrong"));
    {
        // The block closes the file, so its text is on disk before the program reads it. The
        // newline at the end is not part of the password.
        QFile file(right);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kPassword.toUtf8() + "\n");
    }
    {
        QFile file(wrong);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("guess\n");
    }
    // The third case gives a wrong file and the right variable and expects a refusal, so the file
    // takes precedence. In the last one there is no password at all, and standard input is no
    // terminal on which to ask for one.
    const struct {
        QStringList arguments;
        QStringList variables;
        int exitCode;
        QString told;
    } cases[] = {
        {{"--password-file", right}, {}, 0, QString()},
        {{}, {"VIGILO_PASSWORD=" + kPassword}, 0, QString()},
        {{"--password-file", wrong}, {"VIGILO_PASSWORD=" + kPassword}, 3, "Log on Failure"},
        {{}, {"VIGILO_PASSWORD=guess"}, 3, "Log on Failure"},
        {{"--password-file", dir.filePath(QStringLiteral("none"))},
         {},
         3,
         "Cannot read the password file"},
        {{}, {}, 3, "A password is needed"},
    };
    for (const auto &c : cases) {
        const CliResult cli =
            runCli(QStringList{"lock", "upload", "3", "1112", "--yes"} + c.arguments, c.variables);
        EXPECT_EQ(cli.exitCode, c.exitCode) << cli.error.toStdString();
        EXPECT_TRUE(cli.error.contains(c.told)) << cli.error.toStdString();
        // Refused: nothing reached the lock.
        EXPECT_EQ(lockUserIds(stateOf(m_lock)), c.exitCode == 0 ? QList<int>{1112} : QList<int>{})
            << cli.error.toStdString();
        // Empties the lock again; otherwise 1112 would still be there in the next case, and a
        // refusal would look like an upload.
        if (c.exitCode == 0)
            runCli({"lock", "delete", "3", "1112", "--yes"}, {"VIGILO_PASSWORD=" + kPassword});
    }
}

// Runs commands that must be turned down before any exchange. Each ends with status 2 and a reason
// on standard error.
TEST_P(CliTest, BadInputIsToldWithItsExitStatus)
{
    startLock({});
    const QJsonObject before = stateOf(m_lock);
    // 1116 fails as an ID, whereas 5555 is an acceptable ID that lock 3 does not schedule; the
    // messages keep these apart. Lock 9 has no tLock row, and the month 13 does not exist.
    const struct {
        QStringList arguments;
        int exitCode;
        QString told;
    } cases[] = {
        {{"lock", "users", "9"}, 2, "Lock 9 is not registered."},
        {{"lock", "users", "door"}, 2, "\"door\" is not a lock number."},
        {{"lock", "upload", "3", "1116"}, 2, "\"1116\" is not a user ID"},
        {{"lock", "upload", "3", "5555"}, 2, "User 5555 is not scheduled on lock 3."},
        {{"lock", "upload", "3", "1112", "--changed"}, 2, "not more than one"},
        {{"audit", "3", "--from", "2024-13-01 00:00"}, 2, "is not a moment"},
        {{"audit", "3", "--from", "2024-05-02 00:00", "--to", "2024-05-01 00:00"}, 2, ""},
        {{"lock", "users"}, 2, "Too few arguments"},
        {{"lock", "users", "3", "--bogus"}, 2, "Unknown option 'bogus'."},
        {{"lock", "frobnicate"}, 2, "Unknown command \"lock frobnicate\"."},
    };
    for (const auto &c : cases) {
        const CliResult cli = runCli(c.arguments);
        EXPECT_EQ(cli.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(cli.error.contains(c.told)) << cli.error.toStdString();
        // Standard output stays empty on an error, so a script reading it never takes a message
        // for data.
        EXPECT_EQ(cli.out, "") << c.arguments.join(' ').toStdString();
    }
    EXPECT_EQ(stateOf(m_lock), before); // nothing was sent
}

TEST_P(CliTest, ALockThatStopsAnsweringEndsTheUpload)
{
    startLock({}, {}, {"--never-answer", "0x2E"}); // the settings
    const CliResult cli = runCli({"lock", "upload", "3", "1112"});
    // The upload sends users before settings, so 1112 has its status line when the lock falls
    // silent. The run still fails as a whole with status 1.
    EXPECT_EQ(cli.exitCode, 1);
    EXPECT_EQ(cli.out, "1112 SUCCESS\n");
    EXPECT_TRUE(cli.error.contains(kConnectLockText)) << cli.error.toStdString();
}

TEST_P(CliTest, AnExchangeWaitsForTheDeviceOrSaysItIsBusy)
{
    startLock({});
    // Another process's exchange on the same device: this one, through the
    // same runtime folder and device setting.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(cliRuntimeFolder()));
    // A wait of 0 seconds takes the device at once or not at all. The optional lets reset()
    // release it in the middle of the test.
    std::optional<ExchangeDeviceLock> held = ExchangeDeviceLock::take(std::chrono::seconds(0));
    ASSERT_EQ(held->outcome(), ExchangeDeviceLock::Outcome::Held);

    QProcess waiting;
    prepareCli(waiting, {"lock", "version", "3"});
    waiting.start();
    ASSERT_TRUE(waiting.waitForStarted());
    // Still running after a second, so the program has neither finished nor given up while the
    // device is held.
    EXPECT_FALSE(waiting.waitForFinished(1000)); // waits for the device
    held.reset();
    const CliResult waited = finishCli(waiting);
    EXPECT_EQ(waited.exitCode, 0) << waited.error.toStdString();
    EXPECT_TRUE(waited.out.startsWith("Ver "));

    held = ExchangeDeviceLock::take(std::chrono::seconds(0));
    ASSERT_EQ(held->outcome(), ExchangeDeviceLock::Outcome::Held);
    // Here the device stays held for the whole run, so the program reaches the end of its own wait
    // and reports the device as busy.
    const CliResult busy = runCli({"lock", "version", "3"});
    EXPECT_EQ(busy.exitCode, 1);
    EXPECT_TRUE(busy.error.contains(kLockBusyText)) << busy.error.toStdString();
    EXPECT_EQ(busy.out, "");
}

// Holds the device so that the program stops between opening the database and its exchange, ends
// its database session meanwhile, and then lets it go on. The order of these steps is what puts
// the loss in the middle of the run.
TEST_P(CliTest, ADatabaseLostOnTheWayIsDatabaseUnusable)
{
    // SQLite has no server that could end a session.
    if (GetParam() != TestBackend::PostgreSQL)
        GTEST_SKIP() << "the server ends the session";
    startLock({2222});
    // The run waits for the device while the server ends its session.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(cliRuntimeFolder()));
    std::optional<ExchangeDeviceLock> held = ExchangeDeviceLock::take(std::chrono::seconds(0));
    QProcess cli;
    prepareCli(cli, {"lock", "download", "3", "2222"});
    cli.start();
    // The second gives the program time to connect and reach its wait; if it had already ended,
    // there would be no session left to cut.
    ASSERT_FALSE(cli.waitForFinished(1000));
    // Ends the other sessions on this database too, not the program's alone, so the checks that
    // follow use only the program's output.
    ASSERT_TRUE(db().terminateProgramSession());
    held.reset();
    const CliResult lost = finishCli(cli);
    // Status 4 is the one for a database that cannot be used, even though the run had started
    // well.
    EXPECT_EQ(lost.exitCode, 4) << lost.error.toStdString();
    EXPECT_TRUE(lost.error.contains(QStringLiteral("The database connection was lost")));
}

TEST_P(CliTest, ProgressShowsOnATerminalOnly)
{
    startLock({});
    // On a pipe: the status lines alone (the other tests' runs).
    const CliResult piped = runCli({"lock", "upload", "3", "1112", "1113"});
    EXPECT_FALSE(piped.error.contains(QStringLiteral("User 1 of 2")));
    // On a terminal that script(1) provides.
    const QString command =
        QStringLiteral("%1 lock upload 3 1112 1113").arg(QString::fromUtf8(TestPaths::cliProgram));
    QProcess cli;
    prepareCli(cli, {});
    cli.setProgram(QStringLiteral("script"));
    // -c runs the command on a pseudo-terminal, -e passes on its exit status, -q drops script's
    // own messages, and /dev/null takes the typescript.
    cli.setArguments({QStringLiteral("-qec"), command, QStringLiteral("/dev/null")});
    cli.start();
    const CliResult terminal = finishCli(cli);
    ASSERT_EQ(terminal.exitCode, 0) << terminal.out.toStdString();
    // The terminal carries standard output and standard error together, so the progress texts are
    // looked for in out, not in error.
    for (const char *text : {"User 1 of 2", "User 2 of 2", "Lock settings 5 of 5", "1113 SUCCESS"})
        EXPECT_TRUE(terminal.out.contains(text)) << text;
}

// The TEST_P tests run only for the back ends instantiated here; GetParam() tells them which one
// is in use.
VIGILO_BACKENDS(CliTest);

// Stands outside the fixture because it needs no database: both ODBC variables lead to an empty
// folder, where no "AUDIT" is defined.
TEST(CliDatabase, NoDataSourceIsDatabaseUnusable)
{
    QTemporaryDir empty;
    const CliResult cli = runCli(
        {"users", "list"}, {"ODBCSYSINI=" + empty.path(), "ODBCINI=" + empty.filePath("odbc.ini")});
    EXPECT_EQ(cli.exitCode, 4);
    EXPECT_FALSE(cli.error.isEmpty());
}

// Has its own main because the Qt application object must exist before the first test and outlive
// the last one; the tests start processes and use the application's process ID.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
