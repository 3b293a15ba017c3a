/*
 * Words deletion questions and asks yes-or-no ones, both through plain functions that keep no
 * state.
 */
#include "core/app/Confirmation.h"

#include "core/app/Prompter.h"

namespace
{

constexpr qsizetype kListedNames = 10;

} // namespace

bool Confirm(const QString &question)
{
    // With no prompter installed the answer is Cancel, which is not Yes, so the action does not go
    // ahead.
    return showMessage(question, PromptIcon::Question, PromptButtons::YesNo) == PromptAnswer::Yes;
}

QString DeletionQuestion(const QString &thing, const QString &things, const QStringList &items,
                         const QString &tail)
{
    if (items.size() == 1)
        return QStringLiteral("Delete the %1 %2%3?").arg(thing, items.front(), tail);
    QString names = items.mid(0, kListedNames).join(QStringLiteral(", "));
    // For 12 items, ten names are joined and " and 2 more" follows.
    if (items.size() > kListedNames)
        names += QStringLiteral(" and %1 more").arg(items.size() - kListedNames);
    return QStringLiteral("Delete the %1 %2 %3%4?")
        .arg(QString::number(items.size()), things, names, tail);
}
