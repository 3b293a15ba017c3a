#pragma once

// The one road from the core to the person at the desk. The core never shows
// a window itself: it hands every message and question to the Prompter that
// start-up installs (message boxes in the program, a scripted prompter in the
// tests). Called on the user-interface thread only.

#include <QString>

enum class PromptIcon { Warning, Information, Question, Critical, None };
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No };

struct Prompt {
    QString text;
    QString caption;
    PromptIcon icon = PromptIcon::Warning;
    PromptButtons buttons = PromptButtons::Ok;
    bool ownerless = false; // shown without the main window as owner
};

class Prompter
{
public:
    virtual ~Prompter() = default;
    virtual PromptAnswer ask(const Prompt &prompt) = 0;
};

// Caption of the framework's message boxes.
inline const QString kAppCaption = QStringLiteral("Vigilo");
// Caption of the boxes shown directly by the transport binding and the lock channel.
inline const QString kDirectCaption = QStringLiteral("Vigilo Ver 2.0");

// The answer that changes nothing: OK for a box with OK alone, No for
// Yes/No, Cancel otherwise. Given where nobody answers.
PromptAnswer SafeAnswer(PromptButtons buttons);

// A warning with an OK button, captioned "Vigilo".
PromptAnswer showMessage(const QString &text, PromptIcon icon = PromptIcon::Warning,
                         PromptButtons buttons = PromptButtons::Ok);
// A warning without owner window, captioned "Vigilo Ver 2.0".
void showDirectMessage(const QString &text);
// A plain box with an OK button and no caption of ours: the platform gives
// it its default title.
void showPlainMessage(const QString &text);
