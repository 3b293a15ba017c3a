// Start-up of the real program against starting a bare Qt main window, both
// on the offscreen platform, on two databases: an empty one (the program
// shows its window, then asks for the facility) and a full facility (780
// locks, 625 users), where it shows the logon dialog first. There a driver
// loaded into the program (LogonDriver.cpp) types the password at once, so
// the run also gives the time from the typed password to the shown main
// window, whose floor is the password hash check. Each run is a fresh
// process; the figures are medians of the wall time from fork to the
// program's announcements, and the program's peak resident memory up to
// then (ru_maxrss of wait4). Goal: the program takes at most 1.5 times the
// bare window to its first window. For reference it also times the bare
// window with a status-bar text: the first text a process shows starts the
// font system, which no program with text avoids.
// Usage: bench_startup [RUNS]   (default 15)

#include "core/app/PasswordHash.h"
#include "shared/FullFacility.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace fs = std::filesystem;

namespace
{

const char kPassword[] = "Bench-Password-20ch";
const char kMainShown[] = "main window shown";
const char kBareShown[] = "bare window shown";
const char kLogonShown[] = "logon dialog shown";

struct Run {
    std::vector<double> seconds; // at each announcement, in order
    long peakKiB = 0;
    bool ok = false;
};

// Runs a program until it has made the given announcements on standard
// error, in order, then ends it.
Run launch(const std::string &program, const std::vector<std::string> &environment,
           const fs::path &folder, const std::vector<std::string> &announcements,
           const char *argument = nullptr)
{
    std::vector<char *> envp;
    for (const std::string &entry : environment)
        envp.push_back(const_cast<char *>(entry.c_str()));
    envp.push_back(nullptr);
    char *argv[] = {const_cast<char *>(program.c_str()), const_cast<char *>(argument), nullptr};

    int channel[2];
    if (::pipe(channel) != 0)
        return {};
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(channel[1], STDERR_FILENO);
        ::close(channel[0]);
        if (::chdir(folder.c_str()) == 0)
            ::execve(program.c_str(), argv, envp.data());
        ::_exit(127);
    }
    ::close(channel[1]);
    Run run;
    std::string seen;
    std::size_t searchFrom = 0;
    char buffer[512];
    ssize_t got = 0;
    for (const std::string &announcement : announcements) {
        std::size_t at = std::string::npos;
        while ((at = seen.find(announcement, searchFrom)) == std::string::npos &&
               (got = ::read(channel[0], buffer, sizeof buffer)) > 0)
            seen.append(buffer, static_cast<std::size_t>(got));
        if (at == std::string::npos)
            break;
        searchFrom = at + announcement.size();
        run.seconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    run.ok = run.seconds.size() == announcements.size();
    if (child > 0)
        ::kill(child, SIGKILL);
    ::close(channel[0]);
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child)
        return {};
    run.peakKiB = usage.ru_maxrss;
    return run;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void writeFile(const fs::path &path, const std::string &contents)
{
    std::ofstream(path, std::ios::binary) << contents;
}

// One database in a world of its own: current folder with AUDIT.db, ODBC
// folder (the program registers the data source there), runtime, settings
// and library folders, and the prompt log.
struct Sandbox {
    fs::path root;
    std::vector<std::string> environment;

    fs::path work() const { return root / "work"; }
    bool prompted() const
    {
        std::error_code error;
        return fs::exists(root / "prompts.log") && fs::file_size(root / "prompts.log", error) > 0;
    }
};

bool makeSandbox(const fs::path &root, Sandbox &sandbox)
{
    sandbox.root = root;
    std::error_code error;
    for (const char *folder : {"work", "odbc", "runtime", "config", "lib"})
        fs::create_directories(root / folder, error);
    fs::permissions(root / "runtime", fs::perms::owner_all, fs::perm_options::replace, error);
    writeFile(root / "odbc/odbcinst.ini",
              "[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=" VIGILO_SQLITE3_ODBC_DRIVER
              "\n");
    fs::copy_file(VIGILO_TRANSPORT_LIBRARY, root / "lib/libTALON4xxFP.so", error);
    const std::string newdb = std::string(VIGILO_NEWDB) +
                              " --driver " VIGILO_SQLITE3_ODBC_DRIVER " '" +
                              (root / "work/AUDIT.db").string() + "' >/dev/null";
    if (error || std::system(newdb.c_str()) != 0)
        return false;

    for (char **entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        if (name.rfind("VIGILO_", 0) != 0 && name != "TALON4XXFP_DEVICE" &&
            name != "QT_QPA_PLATFORM" && name != "XDG_RUNTIME_DIR" && name != "XDG_CONFIG_HOME" &&
            name != "ODBCSYSINI" && name != "ODBCINI" && name != "LD_LIBRARY_PATH" &&
            name != "LD_PRELOAD")
            sandbox.environment.push_back(text);
    }
    for (const std::string &entry :
         {std::string("QT_QPA_PLATFORM=offscreen"),
          "XDG_RUNTIME_DIR=" + (root / "runtime").string(),
          "XDG_CONFIG_HOME=" + (root / "config").string(), "ODBCSYSINI=" + (root / "odbc").string(),
          "ODBCINI=" + (root / "odbc/user.ini").string(),
          "LD_LIBRARY_PATH=" + (root / "lib").string(), std::string("LD_PRELOAD=" LOGON_DRIVER),
          "VIGILO_PROMPT_LOG=" + (root / "prompts.log").string(),
          std::string("VIGILO_BENCH_PASSWORD=") + kPassword,
          std::string("VIGILO_QUIT_AFTER_SHOW=1")})
        sandbox.environment.push_back(entry);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;

    char pattern[] = "/tmp/vigilo-bench-startup.XXXXXX";
    if (!::mkdtemp(pattern)) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path root = pattern;
    Sandbox empty;
    Sandbox full;
    const std::optional<std::string> hash = HashPassword(QString::fromLatin1(kPassword));
    if (!makeSandbox(root / "empty", empty) || !makeSandbox(root / "full", full) || !hash ||
        fillFullFacility((full.work() / "AUDIT.db").string(), *hash).scheduleRows < 0) {
        std::fprintf(stderr, "cannot prepare the databases\n");
        return 1;
    }

    // The floor of the logon: one check of the typed password against its hash.
    std::vector<double> checks;
    for (int i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        if (VerifyPassword(*hash, QString::fromLatin1(kPassword)) != PasswordMatch::Yes) {
            std::fprintf(stderr, "the password does not match its hash\n");
            return 1;
        }
        checks.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }

    // The first starts register the data sources; all three warm the caches.
    launch(VIGILO_PROGRAM, empty.environment, empty.work(), {kMainShown});
    launch(VIGILO_PROGRAM, full.environment, full.work(), {kLogonShown, kMainShown});
    launch(BARE_QT_WINDOW, empty.environment, empty.work(), {kBareShown});

    std::vector<double> program, toLogon, logonToMain, bare, bareWithText;
    long peakKiB = 0;
    long fullPeakKiB = 0;
    long barePeakKiB = 0;
    bool ok = true;
    for (int i = 0; i < runs; ++i) {
        const Run p = launch(VIGILO_PROGRAM, empty.environment, empty.work(), {kMainShown});
        const Run f =
            launch(VIGILO_PROGRAM, full.environment, full.work(), {kLogonShown, kMainShown});
        const Run b = launch(BARE_QT_WINDOW, empty.environment, empty.work(), {kBareShown});
        const Run t =
            launch(BARE_QT_WINDOW, empty.environment, empty.work(), {kBareShown}, "status");
        ok = ok && p.ok && f.ok && b.ok && t.ok;
        if (!ok)
            break;
        program.push_back(p.seconds[0]);
        toLogon.push_back(f.seconds[0]);
        logonToMain.push_back(f.seconds[1] - f.seconds[0]);
        bare.push_back(b.seconds[0]);
        bareWithText.push_back(t.seconds[0]);
        peakKiB = std::max(peakKiB, p.peakKiB);
        fullPeakKiB = std::max(fullPeakKiB, f.peakKiB);
        barePeakKiB = std::max(barePeakKiB, b.peakKiB);
    }
    // Any prompt means the program did not take the plain road to its window.
    const bool prompted = empty.prompted() || full.prompted();
    std::error_code error;
    fs::remove_all(root, error);
    if (!ok || prompted) {
        std::fprintf(stderr, "a run failed or the program showed a message\n");
        return 1;
    }

    const double ratio = median(program) / median(bare);
    const double logonRatio = median(toLogon) / median(bare);
    std::printf("runs:                         %d\n", runs);
    std::printf("bare Qt window:               %.1f ms (median)\n", median(bare) * 1000);
    std::printf("empty database, to the window: %.1f ms (median), ratio %.2f (goal <= 1.5: %s)\n",
                median(program) * 1000, ratio, ratio <= 1.5 ? "met" : "missed");
    std::printf("full facility, to the logon:  %.1f ms (median), ratio %.2f (goal <= 1.5: %s)\n",
                median(toLogon) * 1000, logonRatio, logonRatio <= 1.5 ? "met" : "missed");
    std::printf("typed password to main window: %.1f ms (median; the password check alone "
                "%.1f ms)\n",
                median(logonToMain) * 1000, median(checks) * 1000);
    std::printf("bare window, status text:     %.1f ms (median; ratio %.2f, for reference)\n",
                median(bareWithText) * 1000, median(program) / median(bareWithText));
    std::printf("vigilo peak memory:           %.1f MiB empty, %.1f MiB full facility\n",
                peakKiB / 1024.0, fullPeakKiB / 1024.0);
    std::printf("bare Qt window peak memory:   %.1f MiB\n", barePeakKiB / 1024.0);
    return 0;
}
