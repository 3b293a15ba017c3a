/*
 * Carries one run from the argument list to an exit status. runCli() picks the command, builds a
 * parser with the common and the command's own options, and settles help and usage errors before
 * any session exists. Only then does it connect, log on and run the command, in that order, and
 * the first step that fails decides the status. Usage errors go to standard error, requested help
 * to standard output.
 */
#include "tools/cli/CliDispatch.h"

#include "core/db/DbLoss.h"
#include "tools/cli/CliCommands.h"
#include "tools/cli/CliLogon.h"
#include "tools/cli/CliOutput.h"
#include "tools/cli/CliPrompter.h"
#include "tools/cli/CliSession.h"

#include <QCommandLineParser>

namespace
{

const QString kProgram = QStringLiteral("vigilo-cli");

QString usageLine(const CliCommand &command)
{
    // The three texts are filled in by one arg() call, so a percent sign inside a synopsis is not
    // taken for a placeholder.
    return QStringLiteral("%1 %2 [options] %3").arg(kProgram, command.words, command.synopsis);
}

QString commandList()
{
    QStringList lines{QStringLiteral("Usage: %1 COMMAND [options] ARGUMENTS").arg(kProgram),
                      QString(), QStringLiteral("Commands:")};
    for (const CliCommand &command : cliCommands())
        lines << QStringLiteral("  %1 %2").arg(command.words, command.synopsis)
              << QStringLiteral("      %1").arg(command.description);
    lines << QString() << QStringLiteral("%1 COMMAND --help tells more of each.").arg(kProgram);
    return lines.join(QLatin1Char('\n'));
}

// The command whose words the arguments start with; the longest match wins.
const CliCommand *findCommand(const QStringList &arguments)
{
    const CliCommand *found = nullptr;
    for (const CliCommand &command : cliCommands()) {
        const QStringList words = command.words.split(QLatin1Char(' '));
        // Index 0 is the program name. Fewer arguments than words give a shorter list, which never
        // compares equal. Were there both "lock" and "lock upload", the arguments "lock upload 7"
        // would match both and the two-word one would win; between equal lengths the first listed
        // stays.
        if (arguments.mid(1, words.size()) == words &&
            (!found || words.size() > found->words.count(QLatin1Char(' ')) + 1))
            found = &command;
    }
    return found;
}

void addCommonOptions(QCommandLineParser &parser, const CliCommand &command)
{
    parser.addHelpOption();
    parser.addOption({QStringLiteral("yes"), QStringLiteral("Answer the questions Yes or OK.")});
    parser.addOption({QStringLiteral("password-file"),
                      QStringLiteral("Read the facility password from the first line of FILE."),
                      QStringLiteral("FILE")});
    if (command.listing)
        parser.addOption({QStringLiteral("json"), QStringLiteral("Write one JSON document.")});
}

QString helpText(const QCommandLineParser &parser, const CliCommand &command)
{
    QString text = parser.helpText();
    // Without a line break indexOf() gives -1, so the cut starts at 0 and the whole text is kept.
    text = text.mid(text.indexOf(QLatin1Char('\n')) + 1); // the parser's own usage line
    return QStringLiteral("Usage: %1\n%2\n%3").arg(usageLine(command), command.description, text);
}

} // namespace

int runCli(const QStringList &arguments)
{
    const CliCommand *command = findCommand(arguments);
    if (!command) {
        const bool help = arguments.size() == 2 && (arguments[1] == QLatin1String("--help") ||
                                                    arguments[1] == QLatin1String("-h"));
        if (help) {
            writeOut(commandList());
            return int(CliExit::Done);
        }
        if (arguments.size() == 2 && arguments[1] == QLatin1String("--version")) {
            writeOut(QStringLiteral("%1 %2").arg(kProgram, QStringLiteral(VIGILO_VERSION)));
            return int(CliExit::Done);
        }
        // The bare program name is no unknown command; it gets just the command list, still with
        // the usage status.
        if (arguments.size() > 1)
            writeError(QStringLiteral("Unknown command \"%1\".")
                           .arg(arguments.mid(1).join(QLatin1Char(' '))));
        writeError(commandList());
        return int(CliExit::Usage);
    }
    const qsizetype wordCount = command->words.count(QLatin1Char(' ')) + 1;
    QCommandLineParser parser;
    // Makes "-json" mean "--json" instead of the separate options j, s, o and n.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    addCommonOptions(parser, *command);
    command->addOptions(parser);
    // The parser takes its first entry for the program name, so that stays and only the command
    // words go: "vigilo-cli lock upload 7 --changed" is parsed as "vigilo-cli 7 --changed".
    // parse() reports errors back, where process() would end the program itself.
    if (!parser.parse(QStringList{arguments.first()} + arguments.mid(1 + wordCount))) {
        writeError(parser.errorText());
        writeError(QStringLiteral("Usage: ") + usageLine(*command));
        return int(CliExit::Usage);
    }
    if (parser.isSet(QStringLiteral("help"))) {
        writeOut(helpText(parser, *command));
        return int(CliExit::Done);
    }

    CliPrompter prompter(parser.isSet(QStringLiteral("yes")));
    CliSession session(prompter);
    if (const CliExit connected = session.connect(); connected != CliExit::Done)
        return int(connected);
    if (!cliLogOn(parser))
        return int(CliExit::LogonRefused);
    // The context holds references to the parser, prompter and session, so it must not be kept
    // beyond this call.
    CliContext context{parser, prompter, [&session] { return session.loadTransport(); }};
    const CliExit exit = command->run(context);
    // What the command read or wrote after the loss is not to be trusted.
    if (DatabaseLost()) {
        writeError(QStringLiteral("The database connection was lost: %1")
                       .arg(QString::fromStdString(DatabaseLostReason())));
        return int(CliExit::DatabaseUnusable);
    }
    return int(exit);
}
