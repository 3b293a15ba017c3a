#pragma once

// The program's Prompter: every prompt of the core as a modal QMessageBox.
// Prompts with an owner are parented to the window that `owner` returns;
// ownerless prompts have no parent. User-interface thread only.

#include "core/app/Prompter.h"

#include <functional>

class QWidget;

class MessageBoxPrompter : public Prompter
{
  public:
    explicit MessageBoxPrompter(std::function<QWidget *()> owner);
    PromptAnswer ask(const Prompt &prompt) override;

  private:
    std::function<QWidget *()> m_owner;
};
