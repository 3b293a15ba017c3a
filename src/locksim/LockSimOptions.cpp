/*
 * Turns the command line into one LockSimOptions value: declare the options, let Qt parse them,
 * check the required ones, then copy the values over. A bad value never reaches the caller,
 * because the checks end in usageError, which stops the process. Number options share count, which
 * bounds them, and each use of the repeatable command option goes through addNeverAnswer, which
 * adds to the same set of faults. Options that were not given leave zero, false or the default
 * held by FaultSwitches.
 */
#include "locksim/LockSimOptions.h"

#include "locksim/AuditTrail.h"

#include <QCommandLineParser>

#include <cstdio>
#include <cstdlib>

namespace locksim
{

namespace
{

// Does not return, so a failed check needs no return of its own after the call. std::exit does not
// unwind the stack: locals of the callers are not destroyed.
[[noreturn]] void usageError(const QCommandLineParser &parser, const QString &message)
{
    // The texts are passed as arguments, not as the format, because the message can quote what the
    // user typed and a % in it must stay plain text.
    std::fprintf(stderr, "%s\n\n%s", qPrintable(message), qPrintable(parser.helpText()));
    std::exit(1);
}

// An absent option counts as 0, so a caller that must tell it from an explicit 0 has to ask isSet
// first. The limit is inclusive: with max 32767, 32767 passes, while 32768, -1 and "abc" end the
// process.
int count(const QCommandLineParser &parser, const QCommandLineOption &option, int max)
{
    if (!parser.isSet(option))
        return 0;
    bool ok = false;
    // A failed conversion also gives 0, which is in range, so ok has to be tested beside the
    // bounds. If the option is repeated, the last value counts.
    const int value = parser.value(option).toInt(&ok);
    if (!ok || value < 0 || value > max)
        usageError(parser, QStringLiteral("--%1 takes a number from 0 to %2")
                               .arg(option.names().constFirst())
                               .arg(max));
    return value;
}

// Called once per occurrence and only ever adds: 0x13 followed by 20 leaves both 19 and 20 set,
// and a repeated code changes nothing.
void addNeverAnswer(const QCommandLineParser &parser, const QString &value, FaultSwitches &faults)
{
    if (value == QLatin1String("all")) {
        faults.neverAnswer.set();
        return;
    }
    bool ok = false;
    // Base 0 takes the base from the prefix: "0x13" and "19" both give 19, while a leading zero
    // means octal, so "010" gives 8.
    const uint code = value.toUInt(&ok, 0);
    if (!ok || code > 255)
        usageError(parser, QStringLiteral("--never-answer takes a command code (0-255, 0x.. for "
                                          "hex) or \"all\""));
    faults.neverAnswer.set(code);
}

} // namespace

LockSimOptions parseOptions(const QCoreApplication &app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Emulates a fingerprint door lock on a lock-link socket, so that the Vigilo program "
        "and its tests can talk to a lock without hardware (TALON4XXFP_DEVICE=unix:PATH). The "
        "lock's users, settings, schedules, holidays, clock, firmware version and audit trail "
        "live in a JSON state file that is written after every change."));
    parser.addHelpOption();
    // The third text names a value and so makes the option take one. Options declared without it
    // are plain flags and are read with isSet.
    const QCommandLineOption link(QStringLiteral("link"),
                                  QStringLiteral("Listen on the Unix socket <path> (required). "
                                                 "A file left at the path is replaced."),
                                  QStringLiteral("path"));
    const QCommandLineOption state(QStringLiteral("state"),
                                   QStringLiteral("Keep the lock state in the JSON <file> "
                                                  "(required); created when missing."),
                                   QStringLiteral("file"));
    const QCommandLineOption seed(QStringLiteral("seed-audit"),
                                  QStringLiteral("Append <n> made-up door events to the audit "
                                                 "trail at start (at most 32767 are kept)."),
                                  QStringLiteral("n"));
    const QCommandLineOption neverAnswer(
        QStringLiteral("never-answer"),
        QStringLiteral("Fault: take requests with command <code> (e.g. 0x13) or \"all\" and "
                       "never send their transfer status; the request is not carried out. "
                       "May be given more than once."),
        QStringLiteral("code"));
    const QCommandLineOption refuseHeader(
        QStringLiteral("refuse-header"),
        QStringLiteral("Fault: answer every transfer header as not accepted (kind 1, code 0xFF)."));
    const QCommandLineOption rejectStatus(
        QStringLiteral("reject-status"),
        QStringLiteral("Fault: carry out each request but send a transfer status that is not "
                       "accepted (kind 5, code 0xFF) and no reply."));
    const QCommandLineOption oversize(
        QStringLiteral("oversize-reply"),
        QStringLiteral("Fault: report a reply length of 524289 (one above the largest reply) "
                       "and send that many bytes, the real reply zero-padded."));
    const QCommandLineOption cut(
        QStringLiteral("cut-reply"),
        QStringLiteral("Fault: close the connection halfway through the read frame that "
                       "carries a reply."));
    const QCommandLineOption refuseFirstForm(
        QStringLiteral("refuse-first-pipe-form"),
        QStringLiteral("Fault: refuse the first <n> opens of a first-form pipe name "
                       "(\\\\.\\pinpad0\\0\\0\\0\\82 or ...\\02), counted over the whole run."),
        QStringLiteral("n"));
    const QCommandLineOption delay(QStringLiteral("delay-ms"),
                                   QStringLiteral("Fault: hold back every answer frame <ms> "
                                                  "milliseconds."),
                                   QStringLiteral("ms"));
    const QCommandLineOption delayExchanges(
        QStringLiteral("delay-exchanges"),
        QStringLiteral("Fault: with --delay-ms, hold back only the answers of the first <n> "
                       "exchanges (connections that send a frame; the PC's transport makes one "
                       "per request); later exchanges are answered at once."),
        QStringLiteral("n"));
    const QCommandLineOption failAfter(
        QStringLiteral("fail-after"),
        QStringLiteral("Fault: accept the first <n> transfer headers, then answer every later "
                       "one as not accepted, as a lock whose cable was pulled mid-way."),
        QStringLiteral("n"));
    const QCommandLineOption overstate(
        QStringLiteral("overstate-user-count"),
        QStringLiteral("Fault: the user list (GetUser, list form) states <n> users more than "
                       "it holds."),
        QStringLiteral("n"));
    const QCommandLineOption clockUnset(
        QStringLiteral("clock-unset"),
        QStringLiteral("Fault: GetClock answers 0xFF in every byte of the time, as a lock "
                       "whose clock lost its setting."));
    parser.addOptions({link, state, seed, neverAnswer, refuseHeader, rejectStatus, oversize, cut,
                       refuseFirstForm, delay, delayExchanges, failAfter, overstate, clockUnset});
    // Handles --help, unknown options and missing values by ending the process, so the checks
    // below deal only with known options.
    parser.process(app);
    if (!parser.positionalArguments().isEmpty())
        usageError(parser, QStringLiteral("Unexpected argument: %1")
                               .arg(parser.positionalArguments().constFirst()));
    // Testing for empty text instead of isSet also catches an option given with an empty value.
    if (parser.value(link).isEmpty() || parser.value(state).isEmpty())
        usageError(parser, QStringLiteral("--link and --state are required."));

    LockSimOptions options;
    options.linkPath = parser.value(link);
    options.statePath = parser.value(state);
    options.seedAudit = count(parser, seed, static_cast<int>(kMaxAuditRecords));
    // values() returns each occurrence, where value() would give just the last one; without the
    // option the loop does not run.
    for (const QString &value : parser.values(neverAnswer))
        addNeverAnswer(parser, value, options.faults);
    options.faults.refuseHeader = parser.isSet(refuseHeader);
    options.faults.rejectStatus = parser.isSet(rejectStatus);
    options.faults.oversizeReply = parser.isSet(oversize);
    options.faults.cutReply = parser.isSet(cut);
    options.faults.refuseFirstPipeForm = count(parser, refuseFirstForm, 1000000);
    options.faults.delayMs = count(parser, delay, 600000);
    // Needs delayMs from the line above. A delay of 0 counts as none, so --delay-ms 0 with
    // --delay-exchanges 3 is a usage error. Without the option the field keeps its default.
    if (parser.isSet(delayExchanges)) {
        if (options.faults.delayMs == 0)
            usageError(parser, QStringLiteral("--delay-exchanges needs --delay-ms."));
        options.faults.delayExchanges = count(parser, delayExchanges, 1000000);
    }
    // Here 0 has a meaning of its own, to refuse from the first header on, so the 0 that count
    // returns for an absent option must not be stored.
    if (parser.isSet(failAfter))
        options.faults.failAfter = count(parser, failAfter, 1000000);
    options.faults.overstateUserCount = count(parser, overstate, 1000000);
    options.faults.clockUnset = parser.isSet(clockUnset);
    return options;
}

} // namespace locksim
