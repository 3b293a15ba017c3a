/*
 * Translates a Prompt into a QMessageBox, runs it modally and translates the pressed button back
 * into a PromptAnswer. The three helpers hold the mappings; ask() blocks in a nested event loop
 * until the box closes.
 */
#include "gui/app/MessageBoxPrompter.h"

#include <QMessageBox>

namespace
{

QMessageBox::Icon boxIcon(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::Warning:
        return QMessageBox::Warning;
    case PromptIcon::Information:
        return QMessageBox::Information;
    case PromptIcon::Question:
        return QMessageBox::Question;
    case PromptIcon::Critical:
        return QMessageBox::Critical;
    case PromptIcon::None:
        return QMessageBox::NoIcon;
    }
    // Reached only by a value that is none of the enumerators.
    return QMessageBox::Warning;
}

QMessageBox::StandardButtons boxButtons(PromptButtons buttons)
{
    switch (buttons) {
    case PromptButtons::Ok:
        return QMessageBox::Ok;
    case PromptButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case PromptButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case PromptButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// Closing the box without a button yields its escape button: Cancel where there is one, No in a
// Yes/No box and OK in a box with OK alone.
PromptAnswer answerOf(int button)
{
    switch (button) {
    case QMessageBox::Ok:
        return PromptAnswer::Ok;
    case QMessageBox::Yes:
        return PromptAnswer::Yes;
    case QMessageBox::No:
        return PromptAnswer::No;
    default:
        return PromptAnswer::Cancel;
    }
}

} // namespace

MessageBoxPrompter::MessageBoxPrompter(std::function<QWidget *()> owner) : m_owner(std::move(owner))
{
}

PromptAnswer MessageBoxPrompter::ask(const Prompt &prompt)
{
    // The owner is asked anew for each prompt; an empty m_owner must not be called, as that would
    // throw.
    QWidget *parent = prompt.ownerless || !m_owner ? nullptr : m_owner();
    QMessageBox box(boxIcon(prompt.icon), prompt.caption, prompt.text, boxButtons(prompt.buttons),
                    parent);
    box.setObjectName(QStringLiteral("promptBox"));
    return answerOf(box.exec());
}
