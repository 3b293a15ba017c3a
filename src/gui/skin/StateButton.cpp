/*
 * Mouse and focus events only move the hover flag through setHover(), which repaints on a change,
 * and paintEvent() then asks look() which picture to draw. Checked and pressed state stay in
 * QAbstractButton, whose own handlers run after the hover update.
 */
#include "gui/skin/StateButton.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

StateButton::StateButton(QWidget *parent) : QAbstractButton(parent)
{
    // QAbstractButton ignores setChecked() on a button that is not checkable.
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

void StateButton::setStateImages(const QImage &normal, const QImage &over, const QImage &down,
                                 const QImage &disabled)
{
    // The values of Look, 0 to 3, index m_images, so the enum and the array must change together.
    m_images[int(Look::Normal)] = normal;
    m_images[int(Look::Over)] = over;
    m_images[int(Look::Down)] = down;
    m_images[int(Look::Disabled)] = disabled;
    update();
}

void StateButton::setToolTipText(const QString &text, bool activate)
{
    setToolTip(activate ? text : QString());
}

StateButton::Look StateButton::look() const
{
    if (m_toggle)
        return isChecked() ? Look::Down : Look::Normal;
    if (isChecked() && !m_hover)
        return Look::Down;
    if (isDown())
        return Look::Down;
    if (m_hover)
        return Look::Over;
    // Tested last, so a disabled button that is checked or hovered does not reach this picture.
    if (!isEnabled())
        return Look::Disabled;
    return Look::Normal;
}

QSize StateButton::sizeHint() const
{
    return m_images[int(Look::Normal)].size();
}

void StateButton::setHover(bool hover)
{
    if (hover == m_hover)
        return;
    m_hover = hover;
    update();
}

void StateButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_images[int(look())]);
}

void StateButton::enterEvent(QEnterEvent *event)
{
    // A drag that began elsewhere does not light the button.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton) || m_hover)
        setHover(true);
    QAbstractButton::enterEvent(event);
}

void StateButton::leaveEvent(QEvent *event)
{
    setHover(false);
    QAbstractButton::leaveEvent(event);
}

void StateButton::mouseMoveEvent(QMouseEvent *event)
{
    // While the button holds the mouse (a press began on it), leaving its
    // rectangle counts as leaving the button.
    if (!rect().contains(event->position().toPoint()))
        setHover(false);
    else if (!(event->buttons() & Qt::LeftButton) || m_hover)
        setHover(true);
    QAbstractButton::mouseMoveEvent(event);
}

void StateButton::focusOutEvent(QFocusEvent *event)
{
    setHover(false);
    QAbstractButton::focusOutEvent(event);
}

// QAbstractButton calls this on a click; its own version would flip the flag.
void StateButton::nextCheckState()
{
    // A click leaves the checked flag alone.
}
