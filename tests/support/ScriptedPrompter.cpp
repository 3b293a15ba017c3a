/*
 * Answers prompts from a queue while recording them; for the life of a ScopedPrompter the process
 * state points at its prompter, and afterwards at the former one again.
 */
#include "support/ScriptedPrompter.h"

#include "core/app/ProcessState.h"

PromptAnswer ScriptedPrompter::ask(const Prompt &prompt)
{
    m_prompts.append(prompt);
    // With the queue empty, a question gets its declining answer; an Ok prompt gets Ok.
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    switch (prompt.buttons) {
    case PromptButtons::Ok:
        return PromptAnswer::Ok;
    case PromptButtons::OkCancel:
        return PromptAnswer::Cancel;
    case PromptButtons::YesNo:
    case PromptButtons::YesNoCancel:
        return PromptAnswer::No;
    }
    return PromptAnswer::Cancel;
}

QStringList ScriptedPrompter::texts() const
{
    QStringList result;
    for (const Prompt &prompt : m_prompts)
        result.append(prompt.text);
    return result;
}

ScopedPrompter::ScopedPrompter() : m_previous(processState().prompter)
{
    processState().prompter = &m_prompter;
}

ScopedPrompter::~ScopedPrompter()
{
    processState().prompter = m_previous;
}
