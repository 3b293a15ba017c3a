/*
 * Runs the emulator as a child process and tracks it by m_pid, which is above 0 only while a child
 * is there to be stopped. start() spawns it and probes the socket until it answers, the child
 * exits or ten seconds pass; stop() ends and reaps it. The folder outlives a stop, so a later
 * start() finds the same state file.
 */
#include "support/EmulatorLock.h"

#include "support/TestPaths.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

EmulatorLock::EmulatorLock()
{
    std::string folder = (std::filesystem::temp_directory_path() / "vigilo-lock-XXXXXX").string();
    // mkdtemp() writes the final name into the string itself. If it fails, m_folder stays empty
    // and start() refuses to run.
    if (::mkdtemp(folder.data()))
        m_folder = folder;
    m_linkPath = m_folder + "/link";
    m_statePath = m_folder + "/lock.json";
    ::setenv("TALON4XXFP_DEVICE", deviceSetting().c_str(), 1);
}

EmulatorLock::~EmulatorLock()
{
    stop();
    ::unsetenv("TALON4XXFP_DEVICE");
    std::error_code ignored;
    if (!m_folder.empty())
        std::filesystem::remove_all(m_folder, ignored);
}

bool EmulatorLock::start(const std::vector<std::string> &options)
{
    if (m_folder.empty() || m_pid > 0)
        return false;

    std::vector<std::string> args{TestPaths::lockSimulator, "--link", m_linkPath, "--state",
                                  m_statePath};
    args.insert(args.end(), options.begin(), options.end());
    // The pointers refer to the strings in args, so args must be complete before they are taken.
    std::vector<char *> argv;
    for (std::string &arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (::posix_spawn(&m_pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        m_pid = -1;
        return false;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (accepts())
            return true;
        // A child that has already exited is reaped here, and m_pid is cleared so that stop()
        // can't signal a process ID that is no longer ours.
        if (::waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
            m_pid = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    stop();
    return false;
}

void EmulatorLock::stop()
{
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGTERM);
    ::waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}

// A connection that sends no frame: the emulator notes nothing of it. A
// socket file left by an earlier run refuses it, so this tells a new
// emulator is listening.
bool EmulatorLock::accepts() const
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path needs room for its terminating null too, hence >= and the + 1 in the copy.
    if (m_linkPath.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, m_linkPath.c_str(), m_linkPath.size() + 1);
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return false;
    const bool connected =
        ::connect(probe, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(probe);
    return connected;
}
