#pragma once

// A button that draws itself from four state pictures (normal, over, down,
// disabled), copied unscaled to its top-left corner. A toggle button shows
// "down" while checked, else "normal"; any other button shows, by the first
// rule that applies: checked and not under the mouse -> down, being pressed
// -> down, under the mouse -> over, disabled -> disabled, else normal. A
// click never changes the checked flag; only setChecked() does, repainting
// on a change. The mouse counts as over the button from its entry (unless
// it enters with the left button held) until it leaves, and losing the
// keyboard focus clears it. No tab stop, no border. User-interface thread
// only.

#include <QAbstractButton>
#include <QImage>

class StateButton : public QAbstractButton
{
    Q_OBJECT
  public:
    enum class Look { Normal, Over, Down, Disabled };

    explicit StateButton(QWidget *parent = nullptr);

    void setStateImages(const QImage &normal, const QImage &over, const QImage &down,
                        const QImage &disabled);
    void setToggle(bool toggle) { m_toggle = toggle; }
    bool isToggle() const { return m_toggle; }
    bool isHovered() const { return m_hover; }
    // activate false shows no tooltip.
    void setToolTipText(const QString &text, bool activate);
    // The picture the drawing rules choose now.
    Look look() const;

    QSize sizeHint() const override;

  protected:
    void setHover(bool hover);

    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void nextCheckState() override;

  private:
    QImage m_images[4];
    bool m_toggle = false;
    bool m_hover = false;
};
