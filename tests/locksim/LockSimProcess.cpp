/*
 * Launches the program with posix_spawn and gives it paths inside the temporary folder, which the
 * tests then use to reach its socket and state file. start leaves it running in the background
 * until stop or the destructor ends it, whereas run waits for the end and returns the exit code.
 * m_pid is above 0 only while a started child has not been reaped yet, and both start and run stop
 * such a child first, so two programs never share the folder.
 */
#include "LockSimProcess.h"

#include <QFile>
#include <QJsonDocument>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char **environ;

LockSimProcess::LockSimProcess() = default;

LockSimProcess::~LockSimProcess()
{
    stop();
}

std::string LockSimProcess::socketPath() const
{
    return m_dir.filePath(QStringLiteral("lock.sock")).toStdString();
}

QString LockSimProcess::statePath() const
{
    return m_dir.filePath(QStringLiteral("lock.json"));
}

QString LockSimProcess::outputPath() const
{
    return m_dir.filePath(QStringLiteral("output.txt"));
}

QString LockSimProcess::output() const
{
    QFile file(outputPath());
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

pid_t LockSimProcess::spawn(const QStringList &options, bool captureOutput) const
{
    QList<QByteArray> args{QByteArray(LOCKSIM_PROGRAM), QByteArray("--link"),
                           QByteArray::fromStdString(socketPath()), QByteArray("--state"),
                           statePath().toLocal8Bit()};
    for (const QString &option : options)
        args.append(option.toLocal8Bit());
    std::vector<char *> argv;
    // argv points into the byte arrays of args, so args must stay alive and unchanged until
    // posix_spawn has returned.
    for (QByteArray &arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray output = outputPath().toLocal8Bit();
    if (captureOutput) {
        // Order matters: descriptor 1 is opened on the file first, then 2 becomes a copy of it, so
        // both streams land in one file. O_TRUNC drops the output of an earlier run.
        posix_spawn_file_actions_addopen(&actions, 1, output.constData(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    pid_t pid = -1;
    // posix_spawn returns an error number directly, with 0 for success.
    const int failed = posix_spawn(&pid, LOCKSIM_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

bool LockSimProcess::start(const QStringList &options)
{
    stop();
    m_pid = spawn(options, false);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (m_pid > 0 && running() && std::chrono::steady_clock::now() < deadline) {
        // A successful connection is the sign that the program is listening; the probe closes
        // again when it leaves scope. A child that exits early ends the loop before the ten
        // seconds are over.
        LinkTestClient probe;
        if (probe.connectTo(socketPath()))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

int LockSimProcess::run(const QStringList &options)
{
    stop();
    const pid_t pid = spawn(options, true);
    int status = 0;
    // An end by a signal also gives -1, which no exit code (0 to 255) can be mistaken for.
    if (pid <= 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

void LockSimProcess::stop()
{
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGTERM);
    int status = 0;
    // Waiting reaps the child and guarantees that it no longer touches the state file once stop()
    // returns.
    waitpid(m_pid, &status, 0);
    m_pid = -1;
}

bool LockSimProcess::running()
{
    if (m_pid <= 0)
        return false;
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) == 0)
        return true;
    // The child has been reaped here, so its number must be forgotten; stop() could otherwise
    // signal an unrelated process.
    m_pid = -1;
    return false;
}

QJsonObject LockSimProcess::state() const
{
    QFile file(statePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

void LockSimProcess::writeState(const QByteArray &json) const
{
    QFile file(statePath());
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(json);
}

ExchangeResult LockSimProcess::exchange(std::span<const std::uint8_t> request, int timeoutMs) const
{
    return TransferDriver(socketPath(), timeoutMs).exchange(request);
}
