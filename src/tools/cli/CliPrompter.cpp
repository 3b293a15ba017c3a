/*
 * Writes a prompt's text to standard error and picks its answer at once from the constructor's
 * flag, the accepted texts or SafeAnswer.
 */
#include "tools/cli/CliPrompter.h"

#include "tools/cli/CliOutput.h"

namespace
{

PromptAnswer affirmative(PromptButtons buttons)
{
    return buttons == PromptButtons::OkCancel ? PromptAnswer::Ok : PromptAnswer::Yes;
}

QString answerText(PromptAnswer answer)
{
    switch (answer) {
    case PromptAnswer::Ok:
        return QStringLiteral("OK");
    case PromptAnswer::Yes:
        return QStringLiteral("Yes");
    case PromptAnswer::No:
        return QStringLiteral("No");
    case PromptAnswer::Cancel:
        break;
    }
    return QStringLiteral("Cancel");
}

} // namespace

PromptAnswer CliPrompter::ask(const Prompt &prompt)
{
    writeError(prompt.text.trimmed());
    if (prompt.buttons == PromptButtons::Ok)
        return PromptAnswer::Ok;
    // The lookup uses the untrimmed text, so accept() must be given the exact text, surrounding
    // whitespace included, and be called before the question is asked.
    const PromptAnswer answer = m_yes || m_accepted.contains(prompt.text)
                                    ? affirmative(prompt.buttons)
                                    : SafeAnswer(prompt.buttons);
    writeError(QStringLiteral("  -> %1").arg(answerText(answer)));
    return answer;
}
