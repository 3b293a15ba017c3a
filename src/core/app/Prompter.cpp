/*
 * Turns each kind of message into a Prompt and hands it to the installed prompter; with none
 * installed, nothing is shown.
 */
#include "core/app/Prompter.h"

#include "core/app/ProcessState.h"

PromptAnswer SafeAnswer(PromptButtons buttons)
{
    switch (buttons) {
    case PromptButtons::Ok:
        return PromptAnswer::Ok;
    case PromptButtons::YesNo:
        return PromptAnswer::No;
    case PromptButtons::OkCancel:
    case PromptButtons::YesNoCancel:
        // Both kinds offer Cancel, which is returned after the switch.
        break;
    }
    return PromptAnswer::Cancel;
}

PromptAnswer showMessage(const QString &text, PromptIcon icon, PromptButtons buttons)
{
    Prompter *prompter = processState().prompter;
    // Cancel is returned even for a Yes/No box, so callers should test for the answer that goes
    // ahead, as Confirm does with Yes, and not for No.
    if (!prompter)
        return PromptAnswer::Cancel;
    return prompter->ask({text, kAppCaption, icon, buttons, false});
}

void showPlainMessage(const QString &text)
{
    if (Prompter *prompter = processState().prompter)
        prompter->ask({text, QString(), PromptIcon::None, PromptButtons::Ok, false});
}

void showDirectMessage(const QString &text)
{
    if (Prompter *prompter = processState().prompter)
        prompter->ask({text, kDirectCaption, PromptIcon::Warning, PromptButtons::Ok, true});
}
