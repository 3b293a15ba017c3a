// An audit search of a full log (32767 records from the lock emulator, all
// listed, with 625 users' names in a SQLite database) against the bare
// exchange of the same reply through the real transport library, in the
// same run (goal: at most 1.5 times). The search includes filling the shown
// list. Then the same log saved as CSV by a whole run of vigilo-cli (its
// start-up, logon and exchange included) against the same bare exchange
// (goal: at most 1.3 times).

#include "../../tests/core/lock/RealTransport.h"
#include "../../tests/tools/cli/CliRun.h"
#include "core/app/ProcessState.h"
#include "core/lock/AuditTrail.h"
#include "core/lock/LockChannel.h"
#include "gui/lock/CViewAudit.h"
#include "gui/ui/ReportList.h"
#include "support/EmulatorLock.h"
#include "support/OdbcSandbox.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace
{

constexpr int kRuns = 5;
constexpr int kFullLog = 32767;

double medianSeconds(const std::function<void()> &work)
{
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[kRuns / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    OdbcSandbox::instance();
    resetProcessState();
    ScopedPrompter prompter;
    TestDatabase db;
    if (!db.ready() || !db.connect() ||
        !db.raw().exec(QStringLiteral(
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 625) "
            "insert into tUser (id, g_id, fname, lname) "
            "select i, 1, 'First' || i, 'Last' || i from n")) ||
        !db.raw().exec(QStringLiteral("insert into tLock (zid, id, name) values (1, 1, 'Door')"))) {
        std::fprintf(stderr, "no database: %s\n", qPrintable(db.error()));
        return 1;
    }
    EmulatorLock lock;
    RealTransport transport;
    if (!transport.loaded() || !lock.start({"--seed-audit", std::to_string(kFullLog)})) {
        std::fprintf(stderr, "no transport library or lock emulator\n");
        return 1;
    }

    processState().tree.clicked = {true, QStringLiteral("[0001]  Door"), QString(), QString()};
    CViewAudit view;
    view.resize(794, 600);
    view.show();

    int listed = 0;
    const double exchange = medianSeconds([] {
        beginLockRequest(LockCommand::AuditTrail);
        std::fill_n(RequestArea().begin() + 1, 4, std::uint8_t(0xFF));
        SendLockCommand();
    });
    const double core = medianSeconds([] {
        std::vector<QStringList> rows;
        SearchAuditTrail({}, rows);
    });
    const double search = medianSeconds([&] {
        view.search();
        QCoreApplication::processEvents();
        listed = view.list()->itemCount();
    });
    std::printf("audit search of %d records: %.1f ms (%.1f ms without the list), bare "
                "exchange: %.1f ms, ratio %.2f (goal <= 1.5)\n",
                listed, search * 1000, core * 1000, exchange * 1000, search / exchange);

    QTemporaryDir folder;
    const QString csv = folder.filePath(QStringLiteral("audit.csv"));
    bool saved = true;
    const double cli = medianSeconds([&] {
        saved = runCli({QStringLiteral("audit"), QStringLiteral("1"), QStringLiteral("--csv"), csv})
                        .exitCode == 0 &&
                saved;
    });
    std::printf("vigilo-cli audit --csv of the same log: %.1f ms, ratio %.2f to the bare "
                "exchange (goal <= 1.3)\n",
                cli * 1000, cli / exchange);
    return listed == kFullLog && saved && prompter->prompts().isEmpty() ? 0 : 1;
}
