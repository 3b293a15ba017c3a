#pragma once

// The quality mark over an enrolment image pane: a short text ("73%",
// "WET") in a bold font 20 pixels high and 10 wide, outlined by four black
// copies one pixel off, then drawn green when the capture was accepted or
// red when not, anchored 25 pixels left of and 10 above the pane's centre.
// A child that covers its pane and lets the mouse through; it shows
// nothing until a mark is set and again once it is cleared.
// User-interface thread only.

#include <QFont>
#include <QWidget>

class PaneMark : public QWidget
{
    Q_OBJECT
  public:
    explicit PaneMark(QWidget *pane);

    void showMark(const QString &text, bool accepted);
    void clearMark();
    const QString &text() const { return m_text; }
    bool accepted() const { return m_accepted; }

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    QFont m_font;
    QString m_text;
    bool m_accepted = false;
};
