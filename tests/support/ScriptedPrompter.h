#pragma once

// A Prompter for tests: records every prompt and answers from a queue
// (OK, or Cancel/No for questions when the queue is empty).

#include "core/app/Prompter.h"

#include <QList>

class ScriptedPrompter : public Prompter
{
public:
    PromptAnswer ask(const Prompt &prompt) override;

    void queueAnswer(PromptAnswer answer) { m_answers.append(answer); }
    const QList<Prompt> &prompts() const { return m_prompts; }
    QStringList texts() const;
    void clear() { m_prompts.clear(); m_answers.clear(); }

private:
    QList<Prompt> m_prompts;
    QList<PromptAnswer> m_answers;
};

// Installs a ScriptedPrompter into the process state for the life of a test.
class ScopedPrompter
{
public:
    ScopedPrompter();
    ~ScopedPrompter();
    ScriptedPrompter *operator->() { return &m_prompter; }
    ScriptedPrompter &get() { return m_prompter; }

private:
    ScriptedPrompter m_prompter;
    Prompter *m_previous;
};
