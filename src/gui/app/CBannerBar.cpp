/*
 * Shows the banner picture in a label at the left and fills the rest of the bar by stretching the
 * picture's last column of pixels.
 */
#include "gui/app/CBannerBar.h"

#include "gui/app/ProgramPictures.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

CBannerBar::CBannerBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("bannerBar"));
    // The bar's own text; never shown while it sits in the frame.
    setWindowTitle(QStringLiteral("This is docking dialog bar"));
    setFixedHeight(kHeight);

    const QPixmap banner = programPicture(ProgramPicture::Banner);
    m_edge = banner.copy(banner.width() - 1, 0, 1, banner.height());
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("bannerPicture"));
    picture->setPixmap(banner);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture, 0, Qt::AlignLeft | Qt::AlignTop);
}

void CBannerBar::paintEvent(QPaintEvent *)
{
    // The column is scaled over the whole bar; the label is a child and paints over it.
    QPainter(this).drawPixmap(rect(), m_edge);
}
