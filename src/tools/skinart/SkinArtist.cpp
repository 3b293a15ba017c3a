/*
 * Paints the window pictures of a skin from its description. picture() lays down the background,
 * then the capture panes, the hands and the buttons, so that later parts cover earlier ones;
 * mask() gives the window's outline in black on white. Places come from the skin's texts and
 * buttons, looked up by name, and a part whose names are missing is left out. The drawing methods
 * share one painter and set their own pen, brush and font, since the method before leaves its own
 * behind.
 */
#include "SkinArtist.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace
{

// Used by the mask, the header's clip and the window's outline alike; with different values the
// painted rim would not follow the mask.
constexpr int kCornerRadius = 14;
const QColor kWindow(0xf4, 0xf6, 0xf9);
const QColor kCard(0xff, 0xff, 0xff);
const QColor kCardLine(0xd3, 0xdb, 0xe4);
const QColor kInk(0x1d, 0x35, 0x57);
const QColor kMutedInk(0x6b, 0x7c, 0x8f);
const QColor kAccent(0x2f, 0x6f, 0xb3);
const QColor kHand(0xe6, 0xec, 0xf2);
const QColor kHandLine(0x9a, 0xab, 0xbd);
// The skin file calls the button "Start"; it keeps the fingers and closes.
const QString kStartCaption = QStringLiteral("Done");

// The size is in pixels, not points, so the text keeps its proportion to the skin's pixel
// rectangles whatever the resolution. The style hint steers the fallback where the family is not
// installed.
QFont artFont(int pixels, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Starts from a null rectangle, which united() ignores, so the origin does not get into the
// result; an empty list gives a null rectangle.
QRect bounds(const QList<QRect> &rects)
{
    QRect all;
    for (const QRect &r : rects)
        all = all.united(r);
    return all;
}

void drawCard(QPainter &painter, const QRect &card, const QString &title)
{
    painter.setPen(QPen(kCardLine, 1));
    painter.setBrush(kCard);
    // A one-pixel pen is centred on its path, so the half-pixel inset puts the line on whole
    // pixels: a card from 0 to 100 is stroked at 0.5 and 99.5, filling columns 0 and 99 sharply.
    painter.drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter.setPen(kMutedInk);
    painter.setFont(artFont(12, true));
    painter.drawText(card.adjusted(14, 8, -14, 0), Qt::AlignLeft | Qt::AlignTop, title.toUpper());
}

} // namespace

SkinArtist::SkinArtist(const SkinDescription &skin, QSize size) : m_skin(skin), m_size(size) {}

// Null when no text has the name. The pointer leads into m_skin.texts and holds as long as that
// list is not changed.
const SkinTextInfo *SkinArtist::text(const QString &name) const
{
    const auto found = std::find_if(m_skin.texts.cbegin(), m_skin.texts.cend(),
                                    [&](const SkinTextInfo &t) { return t.name == name; });
    return found == m_skin.texts.cend() ? nullptr : &*found;
}

// The tips of one hand, thumb first: buttons "BUTTON_F<first>" to "BUTTON_F<first + 4>".
QList<QRect> SkinArtist::fingerTips(int first) const
{
    // Ordered by finger number, not by the order of the skin's buttons. A missing button shortens
    // the list without a mark, so the caller has to check the count before it uses positions.
    QList<QRect> tips;
    for (int finger = first; finger < first + 5; ++finger) {
        for (const SkinButtonInfo &button : m_skin.buttons) {
            if (button.name == QStringLiteral("BUTTON_F%1").arg(finger))
                tips.append(button.rect);
        }
    }
    return tips;
}

// The card behind the two image panes and their captions.
QRect SkinArtist::paneCard() const
{
    const SkinTextInfo *first = text(QStringLiteral("IMAGE1"));
    const SkinTextInfo *second = text(QStringLiteral("IMAGE2"));
    // drawHands() places its card beside this one even when the panes are not drawn, so a fixed
    // rectangle stands in.
    if (!first || !second)
        return QRect(16, 68, 284, 218);
    // The margins leave 32 pixels above for the card's title and 36 below for the captions, which
    // end 24 pixels under the panes.
    return first->rect.united(second->rect).adjusted(-20, -32, 16, 36);
}

QImage SkinArtist::mask() const
{
    QImage image(m_size, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Antialiasing stays off here, unlike in picture(), so the mask has no grey pixels along the
    // corners.
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(image.rect(), kCornerRadius, kCornerRadius);
    return image;
}

QImage SkinArtist::picture(Look look) const
{
    QImage image(m_size, QImage::Format_RGB32);
    image.fill(kWindow);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawBackground(painter);
    drawPanes(painter);
    drawHands(painter);
    // The prefix decides the style: BUTTON_F names become finger tips, and the rest are drawn as
    // push buttons with a caption.
    for (const SkinButtonInfo &button : m_skin.buttons) {
        if (button.name.startsWith(QStringLiteral("BUTTON_F")))
            drawFingerTip(painter, button.rect, look);
        else
            drawPushButton(painter, button, look);
    }
    return image;
}

void SkinArtist::drawBackground(QPainter &painter) const
{
    const QRectF window = QRectF(QPointF(0, 0), QSizeF(m_size)).adjusted(0.5, 0.5, -0.5, -0.5);
    if (const SkinTextInfo *header = text(QStringLiteral("TEXT_ID"))) {
        // QRect::bottom() is the last row inside the rectangle: a header at top 10 with height 20
        // has bottom 29, so the band is 43 high and reaches 13 rows below it.
        const QRect band(0, 0, m_size.width(), header->rect.bottom() + 14);
        QLinearGradient shade(band.topLeft(), band.bottomLeft());
        shade.setColorAt(0, QColor(0x2d, 0x5b, 0x8a));
        shade.setColorAt(1, QColor(0x22, 0x47, 0x6d));
        // The clip keeps the band's square corners inside the rounded window; restore() drops it
        // again, or the rest of the background would be clipped too.
        painter.save();
        QPainterPath outline;
        outline.addRoundedRect(window, kCornerRadius, kCornerRadius);
        painter.setClipPath(outline);
        painter.fillRect(band, shade);
        painter.restore();
    }
    if (const SkinTextInfo *message = text(QStringLiteral("TEXT_MSG"))) {
        painter.setPen(QPen(QColor(0xc6, 0xd8, 0xec), 1));
        painter.setBrush(QColor(0xe9, 0xf1, 0xfa));
        painter.drawRoundedRect(QRectF(message->rect.adjusted(-8, -5, 8, 5)), 8, 8);
    }
    painter.setPen(kMutedInk);
    painter.setFont(artFont(12, false));
    // The line is 34 high and starts 58 above the lower edge, which leaves 24 pixels below it.
    painter.drawText(QRect(24, m_size.height() - 58, 300, 34), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Vigilo  \u00b7  fingerprint enrolment"));
    painter.setPen(QPen(QColor(0x7f, 0x93, 0xa8), 1));
    painter.setBrush(Qt::NoBrush);
    // Drawn last, so that the header band does not cover the rim.
    painter.drawRoundedRect(window, kCornerRadius, kCornerRadius);
}

void SkinArtist::drawPanes(QPainter &painter) const
{
    const SkinTextInfo *first = text(QStringLiteral("IMAGE1"));
    const SkinTextInfo *second = text(QStringLiteral("IMAGE2"));
    if (!first || !second)
        return;
    drawCard(painter, paneCard(), QStringLiteral("Captures"));
    const QString captions[] = {QStringLiteral("First capture"), QStringLiteral("Second capture")};
    const QRect panes[] = {first->rect, second->rect};
    for (int pane = 0; pane < 2; ++pane) {
        painter.setPen(QPen(QColor(0xaa, 0xb6, 0xc3), 1));
        painter.setBrush(QColor(0xee, 0xf1, 0xf4));
        // The frame lies just outside the pane with one pixel between: for a pane starting at
        // column 100 the line fills column 98 and column 99 stays free.
        painter.drawRect(QRectF(panes[pane]).adjusted(-1.5, -1.5, 1.5, 1.5));
        painter.setPen(kInk);
        painter.setFont(artFont(12, false));
        painter.drawText(
            QRect(panes[pane].left(), panes[pane].bottom() + 6, panes[pane].width(), 18),
            Qt::AlignHCenter | Qt::AlignTop, captions[pane]);
    }
}

void SkinArtist::drawHands(QPainter &painter) const
{
    const QList<QRect> right = fingerTips(1);
    const QList<QRect> left = fingerTips(6);
    // Below, tips[0] is taken as the thumb and the other four as the fingers, so an incomplete
    // hand cannot be drawn; one such hand drops both, and the card with them.
    if (right.size() != 5 || left.size() != 5)
        return;
    // Beside the captures, as tall as they are, up to the window's margin.
    const QRect panes = paneCard();
    // With the fallback pane card, right() is 299 and this card starts at 316, a gap of 16
    // columns. The same 16 remain on the right: in a width of 600 it ends at column 583.
    const QRect card(QPoint(panes.right() + 17, panes.top()),
                     QPoint(m_size.width() - 17, panes.bottom()));
    drawCard(painter, card, QStringLiteral("Select a finger"));

    for (const QList<QRect> &tips : {left, right}) {
        const QRect fingers = bounds(tips.mid(1));
        // The palm starts a little above the lower edge of the finger tips, and the fingers run 20
        // pixels into it, so no gap shows between them.
        const int palmTop = fingers.bottom() - 4;
        const QRectF palm(fingers.left() - 2, palmTop, fingers.width() + 4, 80);
        // The side comes from the positions, not from the button numbers: with the thumb centred
        // at 320 and the fingers at 400, the thumb joins the palm near its left edge and the
        // caption reads "Right hand".
        const bool thumbLeft = tips[0].center().x() < fingers.center().x();
        const QPointF thumbRoot(thumbLeft ? palm.left() + 18 : palm.right() - 18,
                                palm.bottom() - 22);
        // The outline first, a little wider, then the fill over it: one shape.
        for (const bool fill : {false, true}) {
            const QColor colour = fill ? kHand : kHandLine;
            // Three more pixels of width leave a rim of 1.5 on either side after the fill. Both
            // passes cover the whole hand, because filling part by part would leave lines where
            // finger and palm meet.
            const qreal grow = fill ? 0 : 3;
            painter.setPen(QPen(colour, tips[0].width() + 2 + grow, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(tips[0].center()), thumbRoot);
            for (const QRect &tip : tips.mid(1)) {
                painter.setPen(QPen(colour, tip.width() + grow, Qt::SolidLine, Qt::RoundCap));
                // The round cap reaches half the pen's width beyond the line's end. For a tip at
                // top 100 and width 20 the line starts at 110, so the filled finger ends at 100.
                painter.drawLine(QPointF(tip.center().x() + 0.5, tip.top() + tip.width() / 2.0),
                                 QPointF(tip.center().x() + 0.5, palm.top() + 20));
            }
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            painter.drawRoundedRect(palm.adjusted(-grow / 2, -grow / 2, grow / 2, grow / 2), 22,
                                    22);
        }
        painter.setPen(kInk);
        painter.setFont(artFont(12, false));
        // Starts 4 pixels below the palm and is 20 high.
        painter.drawText(palm.adjusted(0, palm.height() + 4, 0, 24),
                         Qt::AlignHCenter | Qt::AlignTop,
                         thumbLeft ? QStringLiteral("Right hand") : QStringLiteral("Left hand"));
    }
}

void SkinArtist::drawFingerTip(QPainter &painter, const QRect &tip, Look look) const
{
    struct Colours {
        QColor pad, ridge, rim;
    };
    // Picked by the number of the Look value, so the rows must keep the order of that enumeration,
    // and a new Look needs a row here.
    static const Colours looks[] = {
        {QColor(0xd2, 0xdc, 0xe7), QColor(0xa9, 0xb8, 0xc8), QColor(0xa9, 0xb8, 0xc8)},
        {QColor(0xc4, 0xdd, 0xf8), QColor(0x4a, 0x90, 0xd9), QColor(0x2f, 0x7b, 0xd6)},
        {QColor(0x2f, 0x7b, 0xd6), QColor(0xff, 0xff, 0xff), QColor(0x1f, 0x5c, 0xa8)},
        {QColor(0xe4, 0xe6, 0xe9), QColor(0xcc, 0xd0, 0xd4), QColor(0xcc, 0xd0, 0xd4)}};
    const Colours &c = looks[int(look)];
    // The inset is larger at the bottom: a tip of 30 by 40 gets a pad of 24 by 31.
    const QRectF pad = QRectF(tip).adjusted(3, 3, -3, -6);
    QPainterPath outline;
    outline.addEllipse(pad);
    painter.setPen(QPen(c.rim, 1.2));
    painter.setBrush(c.pad);
    painter.drawPath(outline);
    painter.save();
    // The ridges are rings around a point below the pad's centre. The largest has a half width of
    // 12.8, more than the 12 of a pad 24 wide, so without the clip it would run over the rim.
    painter.setClipPath(outline);
    painter.setPen(QPen(c.ridge, 1.1));
    painter.setBrush(Qt::NoBrush);
    const QPointF core = pad.center() + QPointF(0, pad.height() * 0.18);
    for (int ring = 1; ring <= 4; ++ring)
        painter.drawEllipse(core, ring * 3.2, ring * 4.0);
    painter.restore();
}

void SkinArtist::drawPushButton(QPainter &painter, const SkinButtonInfo &button, Look look) const
{
    // This button gets the accent colours and the fixed caption; the others show their tool tip as
    // text.
    const bool primary = button.name == QStringLiteral("BUTTON_START");
    QColor fill = primary ? kAccent : QColor(0xff, 0xff, 0xff);
    QColor line = primary ? QColor(0x24, 0x5a, 0x93) : QColor(0x9f, 0xb0, 0xc2);
    QColor ink = primary ? QColor(0xff, 0xff, 0xff) : kInk;
    QRect label = button.rect;
    // The colours above are the normal ones, and a case changes just what differs. Down also moves
    // the text one pixel, as if pressed, while the frame stays. Disabled uses the same greys for
    // both kinds, so the accent is gone.
    switch (look) {
    case Look::Normal:
        break;
    case Look::Over:
        fill = primary ? QColor(0x3f, 0x86, 0xd4) : QColor(0xee, 0xf4, 0xfb);
        line = primary ? line : kAccent;
        break;
    case Look::Down:
        fill = primary ? QColor(0x22, 0x55, 0x8c) : QColor(0xdb, 0xe6, 0xf2);
        label.translate(0, 1);
        break;
    case Look::Disabled:
        fill = QColor(0xe2, 0xe6, 0xea);
        line = QColor(0xcc, 0xd2, 0xd8);
        ink = QColor(0x9a, 0xa4, 0xae);
        break;
    }
    painter.setPen(QPen(line, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(button.rect).adjusted(1.5, 1.5, -1.5, -1.5), 7, 7);
    painter.setPen(ink);
    painter.setFont(artFont(14, true));
    painter.drawText(label, Qt::AlignCenter, primary ? kStartCaption : button.toolTip);
}
