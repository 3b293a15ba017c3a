// Start-up of the real program to its shown main window on an empty database,
// against starting a bare Qt main window, both on the offscreen platform.
// Each run is a fresh process; the figures are medians of the wall time from
// fork to the program's announcement of its shown window, and the program's
// peak resident memory up to then (ru_maxrss of wait4). Goal: the program takes at most 1.5 times the bare window. For
// reference it also times the bare window with a status-bar text: the first
// text a process shows starts the font system, which no program with text
// avoids.
// Usage: bench_startup [RUNS]   (default 15)

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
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

struct Run {
    double seconds = 0;
    long peakKiB = 0;
    bool ok = false;
};

// Runs a program until it announces its shown window on standard error,
// then ends it; the time is that of the announcement. On the empty database
// the program shows its window and then asks for the facility, which is
// where the measurement stops.
Run launch(const std::string &program, const std::vector<std::string> &environment,
           const fs::path &folder, const char *argument = nullptr)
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
    char buffer[512];
    ssize_t got = 0;
    while (seen.find("window shown") == std::string::npos &&
           (got = ::read(channel[0], buffer, sizeof buffer)) > 0)
        seen.append(buffer, static_cast<std::size_t>(got));
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.ok = seen.find("window shown") != std::string::npos;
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
    for (const char *folder : {"work", "odbc", "runtime", "config", "lib"})
        fs::create_directory(root / folder);
    fs::permissions(root / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    writeFile(root / "odbc/odbcinst.ini",
              "[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=" VIGILO_SQLITE3_ODBC_DRIVER
              "\n");
    fs::copy_file(VIGILO_TRANSPORT_LIBRARY, root / "lib/libTALON4xxFP.so");
    const fs::path database = root / "work/AUDIT.db";
    const std::string newdb = std::string(VIGILO_NEWDB) +
                              " --driver " VIGILO_SQLITE3_ODBC_DRIVER " '" + database.string() +
                              "' >/dev/null";
    if (std::system(newdb.c_str()) != 0) {
        std::fprintf(stderr, "vigilo-newdb failed\n");
        return 1;
    }

    std::vector<std::string> environment;
    for (char **entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        if (name.rfind("VIGILO_", 0) != 0 && name != "TALON4XXFP_DEVICE" &&
            name != "QT_QPA_PLATFORM" && name != "XDG_RUNTIME_DIR" && name != "XDG_CONFIG_HOME" &&
            name != "ODBCSYSINI" && name != "ODBCINI" && name != "LD_LIBRARY_PATH")
            environment.push_back(text);
    }
    for (const std::string &entry :
         {std::string("QT_QPA_PLATFORM=offscreen"),
          "XDG_RUNTIME_DIR=" + (root / "runtime").string(),
          "XDG_CONFIG_HOME=" + (root / "config").string(), "ODBCSYSINI=" + (root / "odbc").string(),
          "ODBCINI=" + (root / "odbc/user.ini").string(),
          "LD_LIBRARY_PATH=" + (root / "lib").string(),
          "VIGILO_PROMPT_LOG=" + (root / "prompts.log").string(),
          std::string("VIGILO_QUIT_AFTER_SHOW=1")})
        environment.push_back(entry);

    // The first start registers the data source; both programs warm the caches.
    launch(VIGILO_PROGRAM, environment, root / "work");
    launch(BARE_QT_WINDOW, environment, root / "work");

    std::vector<double> program, bare, bareWithText;
    long peakKiB = 0;
    long barePeakKiB = 0;
    bool ok = true;
    for (int i = 0; i < runs; ++i) {
        const Run p = launch(VIGILO_PROGRAM, environment, root / "work");
        const Run b = launch(BARE_QT_WINDOW, environment, root / "work");
        const Run t = launch(BARE_QT_WINDOW, environment, root / "work", "status");
        ok = ok && p.ok && b.ok && t.ok;
        program.push_back(p.seconds);
        bare.push_back(b.seconds);
        bareWithText.push_back(t.seconds);
        peakKiB = std::max(peakKiB, p.peakKiB);
        barePeakKiB = std::max(barePeakKiB, b.peakKiB);
    }
    // Any prompt means the program did not take the plain road to its window.
    std::error_code error;
    const bool prompted =
        fs::exists(root / "prompts.log") && fs::file_size(root / "prompts.log", error) > 0;
    fs::remove_all(root, error);
    if (!ok || prompted) {
        std::fprintf(stderr, "a run failed or the program showed a message\n");
        return 1;
    }

    const double ratio = median(program) / median(bare);
    std::printf("runs:                       %d\n", runs);
    std::printf("vigilo to shown window:     %.1f ms (median)\n", median(program) * 1000);
    std::printf("bare Qt window:             %.1f ms (median)\n", median(bare) * 1000);
    std::printf("ratio:                      %.2f (goal <= 1.5: %s)\n", ratio,
                ratio <= 1.5 ? "met" : "missed");
    std::printf("bare window, status text:   %.1f ms (median; ratio %.2f, for reference)\n",
                median(bareWithText) * 1000, median(program) / median(bareWithText));
    std::printf("vigilo peak memory:         %.1f MiB\n", peakKiB / 1024.0);
    std::printf("bare Qt window peak memory: %.1f MiB\n", barePeakKiB / 1024.0);
    return 0;
}
