/*
 * Appends each prompt to the log and answers without waiting; if the log cannot be opened, the
 * answer is the same.
 */
#include "gui/app/PromptLogPrompter.h"

#include <QFile>

PromptAnswer PromptLogPrompter::ask(const Prompt &prompt)
{
    QFile log(m_path);
    if (log.open(QIODevice::WriteOnly | QIODevice::Append)) {
        QString text = prompt.text;
        text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        log.write((prompt.caption + QLatin1Char('\t') + text + QLatin1Char('\n')).toUtf8());
    }
    return SafeAnswer(prompt.buttons);
}
