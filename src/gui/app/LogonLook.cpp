/*
 * Draws both pictures in code with QPainter, so no image file is read, and gives a dialog its
 * shared look. The pictures use the two blues below and fixed pixel coordinates, so a new size
 * means moving the shapes too. applyLogonLook() fetches the icon itself but leaves the banner to
 * its caller.
 */
#include "gui/app/LogonLook.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QWidget>

namespace
{

constexpr QSize kBannerSize(360, 64);
constexpr int kIconSize = 48;
const QColor kDeepBlue(22, 54, 92);
const QColor kSteel(62, 120, 168);

} // namespace

QPixmap logonBanner()
{
    QPixmap banner(kBannerSize);
    QPainter painter(&banner);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, kBannerSize.width(), 0);
    sky.setColorAt(0, kDeepBlue);
    sky.setColorAt(1, kSteel);
    painter.fillRect(banner.rect(), sky);
    // Ridges of a fingertip, fading out to the right.
    painter.setPen(QPen(QColor(255, 255, 255, 60), 2));
    // Six ellipses around (320, 32), from radii 9 by 11 up to 54 by 66; the larger ones are cut
    // off by the banner's edges.
    for (int ring = 1; ring <= 6; ++ring)
        painter.drawEllipse(QPoint(kBannerSize.width() - 40, 32), ring * 9, ring * 11);
    QFont title(QStringLiteral("Sans Serif"), 20, QFont::Bold);
    title.setStyleHint(QFont::SansSerif);
    painter.setFont(title);
    painter.setPen(Qt::white);
    painter.drawText(QRect(16, 0, 240, kBannerSize.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Vigilo"));
    return banner;
}

QPixmap logonIcon()
{
    QPixmap icon(kIconSize, kIconSize);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kDeepBlue, 5, Qt::SolidLine, Qt::RoundCap));
    // Angles count in sixteenths of a degree from three o'clock, so this is the upper half, ending
    // at y = 17 where the two legs start.
    painter.drawArc(QRect(13, 4, 22, 26), 0, 180 * 16); // the shackle
    painter.drawLine(13, 17, 13, 22);
    painter.drawLine(35, 17, 35, 22);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kSteel);
    painter.drawRoundedRect(QRect(6, 21, 36, 24), 4, 4);
    QPainterPath keyhole;
    keyhole.addEllipse(QPointF(24, 30), 4, 4);
    keyhole.addRect(QRectF(22.5, 31, 3, 9));
    painter.setBrush(Qt::white);
    // The circle and the slot overlap; without simplified() the odd-even fill would leave the
    // overlap unpainted.
    painter.drawPath(keyhole.simplified());
    return icon;
}

void applyLogonLook(QWidget *dialog)
{
    dialog->setWindowIcon(logonIcon());
    QPalette palette = dialog->palette();
    palette.setColor(QPalette::Window, QColor(250, 250, 250));
    dialog->setPalette(palette);
    dialog->setAutoFillBackground(true);
}
