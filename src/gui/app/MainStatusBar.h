#pragma once

// The main frame's status bar: the message pane and the "CAP", "NUM" and
// "SCRL" indicators. An indicator shows its text while its key is on and is
// blank while it is off; where the platform cannot tell, the text is shown
// dimmed. The indicators are refreshed on every key release and whenever the
// program becomes active.

#include <QStatusBar>

class QLabel;

class MainStatusBar : public QStatusBar
{
    Q_OBJECT
  public:
    explicit MainStatusBar(QWidget *parent = nullptr);

    void refreshIndicators();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    QLabel *addIndicator(const QString &text, const QString &name);

    QLabel *m_caps;
    QLabel *m_num;
    QLabel *m_scroll;
};
