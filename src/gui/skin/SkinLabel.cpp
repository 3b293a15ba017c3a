/*
 * Paints a label in layers: its background, then the picture of its pane if there is one,
 * stretched over the whole label, and the text on top. The setters store a value and request a
 * repaint, while the pane's picture is fetched from the process state at each paint.
 */
#include "gui/skin/SkinLabel.h"

#include "core/app/ProcessState.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

SkinLabel::SkinLabel(QWidget *parent) : StateButton(parent), m_font(QApplication::font()) {}

void SkinLabel::setLabelText(const QString &text)
{
    m_labelText = text;
    setText(text);
    update();
}

void SkinLabel::setLabelFont(const QFont &font)
{
    m_font = font;
    update();
}

void SkinLabel::setTextColour(const QColor &colour)
{
    m_colour = colour;
    update();
}

void SkinLabel::setBackground(const QImage &background)
{
    m_background = background;
    update();
}

void SkinLabel::setPane(int pane)
{
    m_pane = pane;
    update();
}

void SkinLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_background);
    const ImagePaneBuffers &panes = processState().imagePanes;
    if (const std::uint8_t *pixels = panes.shownPicture(m_pane)) {
        // The image wraps the buffer without copying it, so the pixels must stay valid until it is
        // drawn. Passing the width as the stride says that rows are one byte per pixel without
        // padding.
        const QImage capture(pixels, panes.width, panes.height, panes.width,
                             QImage::Format_Grayscale8);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(rect(), capture);
    }
    painter.setFont(m_font);
    painter.setPen(m_colour);
    painter.drawText(rect(), Qt::AlignHCenter | Qt::AlignTop, m_labelText);
}

void SkinLabel::mousePressEvent(QMouseEvent *event)
{
    // Accepted without calling the base class, so a press on a label neither works as a button
    // click nor reaches the dialog, where it would start moving the window.
    event->accept();
}

void SkinLabel::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}
