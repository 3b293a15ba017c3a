#pragma once

// The command line's Prompter: every text the program would show in a box
// goes to standard error in the same words. Nothing waits for an answer: a
// question takes its safe answer (No, Cancel) unless --yes was given, or the
// command line has already answered that very question (accept()).

#include "core/app/Prompter.h"

#include <QSet>
#include <QString>

class CliPrompter : public Prompter
{
  public:
    explicit CliPrompter(bool yes) : m_yes(yes) {}

    // The question with this text is answered Yes/OK by the command itself.
    void accept(const QString &text) { m_accepted.insert(text); }
    PromptAnswer ask(const Prompt &prompt) override;

  private:
    bool m_yes;
    QSet<QString> m_accepted;
};
