#pragma once

// A lock emulator process (vigilo-locksim) on a lock-link socket in a
// folder of its own, started and stopped by the test. The constructor points
// the transport library at it through TALON4XXFP_DEVICE (the library reads
// the variable at every device open); deviceSetting() gives the value for
// tests that talk to more than one emulator. Used from the test's thread.

#include <string>
#include <vector>

#include <sys/types.h>

class EmulatorLock
{
  public:
    EmulatorLock();
    ~EmulatorLock();
    EmulatorLock(const EmulatorLock &) = delete;
    EmulatorLock &operator=(const EmulatorLock &) = delete;

    // Starts the emulator on the same link and state file with extra options
    // (faults, seeds) and waits until it accepts connections; false when it
    // did not come up.
    bool start(const std::vector<std::string> &options = {});
    void stop();

    const std::string &statePath() const { return m_statePath; }
    // The running emulator's process ID; -1 when it is not running.
    pid_t pid() const { return m_pid; }
    // "unix:" and the socket path, the value of TALON4XXFP_DEVICE.
    std::string deviceSetting() const { return "unix:" + m_linkPath; }

  private:
    bool accepts() const;

    std::string m_folder;
    std::string m_linkPath;
    std::string m_statePath;
    pid_t m_pid = -1;
};
