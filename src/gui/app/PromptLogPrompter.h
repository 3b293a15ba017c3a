#pragma once

// A test hook: with VIGILO_PROMPT_LOG=FILE in the environment the program
// shows no message boxes; each prompt is appended to FILE as one line,
// "caption<TAB>text" (a line break in the text written as "\n"), and
// answered as a person pressing the safe button would: OK, or Cancel / No
// for questions. User-interface thread only.

#include "core/app/Prompter.h"

#include <QString>

class PromptLogPrompter : public Prompter
{
  public:
    explicit PromptLogPrompter(QString path) : m_path(std::move(path)) {}
    PromptAnswer ask(const Prompt &prompt) override;

  private:
    QString m_path;
};
