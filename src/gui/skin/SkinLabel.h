#pragma once

// A StateButton that shows a text on a background picture and, as image
// pane 0 or 1, the grey-level capture of processState().imagePanes while
// that buffer's first byte is not 0, stretched over the whole label without
// smoothing. The text is drawn in the label's font and colour, centred
// across and from the top. Labels do not react to clicks. User-interface
// thread only.

#include "gui/skin/StateButton.h"

#include <QColor>
#include <QFont>

class SkinLabel : public StateButton
{
    Q_OBJECT
  public:
    explicit SkinLabel(QWidget *parent = nullptr);

    // Sets the display text and the window text.
    void setLabelText(const QString &text);
    const QString &labelText() const { return m_labelText; }
    void setLabelFont(const QFont &font);
    const QFont &labelFont() const { return m_font; }
    void setTextColour(const QColor &colour);
    const QColor &textColour() const { return m_colour; }
    void setBackground(const QImage &background);
    // 0 or 1 for an image pane; any other number shows no capture.
    void setPane(int pane);
    int pane() const { return m_pane; }

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

  private:
    QString m_labelText;
    QColor m_colour = Qt::black;
    QFont m_font;
    QImage m_background;
    int m_pane = -1;
};
