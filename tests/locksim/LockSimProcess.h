#pragma once

// The real vigilo-locksim program, started for one test in a folder of its
// own (socket and state file), stopped when the test ends.

#include "TransferDriver.h"

#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>

#include <string>
#include <sys/types.h>

class LockSimProcess
{
  public:
    LockSimProcess();
    ~LockSimProcess();
    LockSimProcess(const LockSimProcess &) = delete;
    LockSimProcess &operator=(const LockSimProcess &) = delete;

    // Starts the program with --link and --state and the given options and
    // waits until it accepts connections.
    bool start(const QStringList &options = {});
    // Runs the program to its end (for options that end it) and gives its
    // exit code, or -1; output() then holds what it printed.
    int run(const QStringList &options);
    QString output() const;
    void stop();
    // True while the program runs.
    bool running();

    std::string socketPath() const;
    QString statePath() const;
    QJsonObject state() const;
    void writeState(const QByteArray &json) const;

    ExchangeResult exchange(std::span<const std::uint8_t> request, int timeoutMs = 3000) const;

  private:
    pid_t spawn(const QStringList &options, bool captureOutput) const;
    QString outputPath() const;

    QTemporaryDir m_dir;
    pid_t m_pid = -1;
};
