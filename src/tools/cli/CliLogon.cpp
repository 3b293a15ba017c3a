/*
 * Gets the facility password and has it checked inside the logon step. password() asks one source
 * only, and a source that fails is not followed by the next. An empty optional means the reason
 * has already been written, so cliLogOn() then just returns false.
 */
#include "tools/cli/CliLogon.h"

#include "core/app/LogonSequence.h"
#include "core/app/Prompter.h"
#include "tools/cli/CliOutput.h"

#include <QFile>

#include <optional>
#include <string>

#include <termios.h>
#include <unistd.h>

#include <iostream>

namespace
{

std::optional<QString> fromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        writeError(
            QStringLiteral("Cannot read the password file %1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    QByteArray line = file.readLine();
    // Takes off both characters of a Windows line end. An empty file gives an empty password, not
    // a failure.
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

std::optional<QString> fromTerminal()
{
    // Without a terminal nobody could answer and there is no echo to switch off, so a script gets
    // a message instead of a prompt.
    if (isatty(STDIN_FILENO) != 1) {
        writeError(QStringLiteral("A password is needed: give --password-file FILE or set "
                                  "VIGILO_PASSWORD."));
        return std::nullopt;
    }
    termios saved{};
    tcgetattr(STDIN_FILENO, &saved);
    termios silent = saved;
    silent.c_lflag &= ~tcflag_t(ECHO);
    // The prompt goes to standard error, which keeps it out of redirected output.
    std::cerr << "Password: " << std::flush;
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
    std::string line;
    std::getline(std::cin, line);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    // The Enter key was not echoed either, so the line is ended here.
    std::cerr << std::endl;
    return QString::fromStdString(line);
}

std::optional<QString> password(const QCommandLineParser &parser)
{
    if (parser.isSet(QStringLiteral("password-file")))
        return fromFile(parser.value(QStringLiteral("password-file")));
    // A variable that is set but empty still counts, and no prompt follows.
    if (qEnvironmentVariableIsSet("VIGILO_PASSWORD"))
        return qEnvironmentVariable("VIGILO_PASSWORD");
    return fromTerminal();
}

} // namespace

bool cliLogOn(const QCommandLineParser &parser)
{
    return RunLogonStep([&parser] {
        const std::optional<QString> typed = password(parser);
        if (!typed)
            return false;
        switch (CheckLogonPassword(*typed)) {
        case LogonOutcome::LoggedOn:
            return true;
        case LogonOutcome::Failure:
            writeError(QStringLiteral("Log on Failure"));
            return false;
        case LogonOutcome::Unreadable:
            break;
        }
        writeError(QStringLiteral("The facility record could not be read."));
        return false;
    });
}
