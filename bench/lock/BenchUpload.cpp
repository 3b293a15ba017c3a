// An upload of 625 fingerprint users (one template each) with the lock's
// settings, clock, 10 zone schedules, 20 holidays and 13 GGM schedule
// windows, from the lock management dialog to the lock emulator through the
// real transport library, against the pauses that the transport mandates
// for the same exchanges (goal: at most 1.05 times).
//
// Every FPUSBSend closes the device before it opens it and again after the
// reply, and each closing pauses 50 ms (src/transport/ExchangeEngine.cpp,
// closeAll), so every exchange pays 100 ms whatever the lock does. The
// exchanges are counted at the transport (625 PutUser, 1 PutSettings, 1
// SetClock, 1 + 10 PutSchedule, 20 PutHoliday, 13 PutGgmSchedule = 671), and
// the mandated sum is their number times 100 ms.
//
// Then the same upload by a whole run of vigilo-cli (its start-up, logon
// and the same exchanges), against the same mandated pauses (goal: at most
// 1.05 times).
//
// VIGILO_BENCH_UPLOAD_USERS=N ticks only the first N users, for a quick run.

#include "../../tests/core/lock/RealTransport.h"
#include "../../tests/tools/cli/CliRun.h"
#include "core/app/ProcessState.h"
#include "core/db/DbHelpers.h"
#include "core/db/ParamBuilder.h"
#include "gui/lock/LockManagementDialog.h"
#include "gui/ui/ReportList.h"
#include "support/EmulatorLock.h"
#include "support/OdbcSandbox.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QPushButton>

#include <chrono>
#include <cstdio>

namespace
{

constexpr int kAllUsers = 625;
constexpr int kSettingsExchanges = 46;
constexpr double kPausePerExchange = 0.100;

int usersToTick()
{
    bool given = false;
    const int users = qEnvironmentVariableIntValue("VIGILO_BENCH_UPLOAD_USERS", &given);
    return given && users >= 0 && users <= kAllUsers ? users : kAllUsers;
}

QByteArray oneTemplate(int seed)
{
    QByteArray data(4, '\0');
    data[0] = 1;
    for (int i = 0; i < 800; ++i)
        data.append(static_cast<char>((i + seed) % 251 + 1));
    return data;
}

bool fillDatabase(TestDatabase &db)
{
    for (int a = 1; a <= 5; ++a)
        for (int b = 1; b <= 5; ++b)
            for (int c = 1; c <= 5; ++c)
                for (int d = 1; d <= 5; ++d) {
                    const int id = a * 1000 + b * 100 + c * 10 + d;
                    ParamBuilder params;
                    params.integer("id", id)
                        .integer("g_id", 4)
                        .text("fname", QStringLiteral("First%1").arg(id))
                        .text("lname", QStringLiteral("Last"))
                        .text("validtype", QStringLiteral("1"))
                        .text("seculevel", QStringLiteral("3"))
                        .bytes("fpdata", oneTemplate(id));
                    if (!InsertRow("tUser", params.descriptors()))
                        return false;
                }
    const QString statements[] = {
        QStringLiteral("insert into tGroupSchedule (zid, gid, uid, type, daycode, stime) "
                       "select 1, 4, id, 4, 0, '' from tUser"),
        QStringLiteral("insert into tGroupSchedule (zid, gid, uid, type, daycode, stime) "
                       "values (1, 4, 0, 4, 0, '')"),
        QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < "
                       "10) insert into tGroupSchedule (zid, gid, uid, type, daycode, stime) "
                       "select 1, 4, 0, 4, i, '08001700' from n"),
        QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < "
                       "13) insert into tGroupSchedule (zid, gid, uid, type, daycode, stime) "
                       "select 1, 1, 0, 10, i, '00002359' from n"),
        QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < "
                       "20) insert into tHoliday (id, name, start_date, end_date) "
                       "select i, 'Day' || i, printf('%02d01', (i - 1) % 12 + 1), "
                       "printf('%02d02', (i - 1) % 12 + 1) from n"),
        QStringLiteral("insert into tZone (id, name, opentime, audio, lockout, reg_level, "
                       "match_level, multientry) values (1, 'Door', '2', '1', '0', '2', '3', '0')"),
        QStringLiteral("insert into tLock (zid, id, name) values (1, 1, 'Door')"),
    };
    for (const QString &statement : statements)
        if (!db.raw().exec(statement))
            return false;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    OdbcSandbox::instance();
    resetProcessState();
    ScopedPrompter prompter;
    TestDatabase db;
    if (!db.ready() || !db.connect() || !fillDatabase(db)) {
        std::fprintf(stderr, "no database: %s\n", qPrintable(db.error()));
        return 1;
    }
    EmulatorLock lock;
    RealTransport transport;
    if (!transport.loaded() || !lock.start()) {
        std::fprintf(stderr, "no transport library or lock emulator\n");
        return 1;
    }

    processState().tree.clicked = {true, QStringLiteral("[0001]  Door"), QStringLiteral("Tower"),
                                   QString()};
    LockManagementDialog dialog;
    dialog.show();
    ReportList *server = dialog.serverList();
    const int ticked = usersToTick();
    for (int row = 0; row < ticked; ++row)
        server->setChecked(row, true);
    auto *upload = dialog.findChild<QPushButton *>(QStringLiteral("uploadButton"));

    const auto start = std::chrono::steady_clock::now();
    upload->click();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const std::vector<RecordedCall> calls = RealTransport::calls();
    int succeeded = 0;
    for (int row = 0; row < server->itemCount(); ++row)
        succeeded += server->text(row, 3) == QLatin1String("SUCCESS") ? 1 : 0;
    double inLibrary = 0;
    for (const RecordedCall &call : calls)
        inLibrary += std::chrono::duration<double>(call.inside).count();
    const double exchanges = static_cast<double>(calls.size());
    const double mandated = exchanges * kPausePerExchange;
    std::printf("upload of %d users with settings: %zu exchanges, %.2f s, mandated pauses "
                "%.2f s, ratio %.3f (goal <= 1.05); per exchange above the pauses: %.2f ms in "
                "all, %.2f ms inside FPUSBSend (link and emulator), %.2f ms in the program\n",
                succeeded, calls.size(), seconds, mandated, seconds / mandated,
                (seconds - mandated) * 1000 / exchanges, (inLibrary - mandated) * 1000 / exchanges,
                (seconds - inLibrary) * 1000 / exchanges);
    const auto expectedCalls = static_cast<std::size_t>(ticked + kSettingsExchanges);

    QStringList arguments{QStringLiteral("lock"), QStringLiteral("upload"), QStringLiteral("1")};
    for (int row = 0; row < ticked; ++row)
        arguments << server->text(row, 0);
    if (ticked == 0)
        arguments << QStringLiteral("--settings-only");
    const auto cliStart = std::chrono::steady_clock::now();
    const CliResult cli = runCli(arguments);
    const double cliSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - cliStart).count();
    const int cliSucceeded = int(cli.out.count("SUCCESS\n"));
    const double cliMandated = (ticked + kSettingsExchanges) * kPausePerExchange;
    std::printf("vigilo-cli lock upload of %d users with settings: %.2f s, mandated pauses "
                "%.2f s, ratio %.3f (goal <= 1.05)\n",
                cliSucceeded, cliSeconds, cliMandated, cliSeconds / cliMandated);
    return succeeded == ticked && calls.size() == expectedCalls && cli.exitCode == 0 &&
                   cliSucceeded == ticked && prompter->prompts().isEmpty()
               ? 0
               : 1;
}
