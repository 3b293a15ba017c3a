#pragma once

// A ReportFileChooser for tests: writes down the names it was offered and
// answers with the path given (nothing: the person cancelled).

#include "gui/reports/ReportFileChooser.h"

#include <QStringList>

class ScriptedReportFileChooser : public ReportFileChooser
{
  public:
    ScriptedReportFileChooser(QStringList &offered, std::optional<QString> answer)
        : m_offered(offered), m_answer(std::move(answer))
    {
    }
    std::optional<QString> chooseSavePath(QWidget *, const QString &defaultName) override
    {
        m_offered.append(defaultName);
        return m_answer;
    }

  private:
    QStringList &m_offered;
    std::optional<QString> m_answer;
};
