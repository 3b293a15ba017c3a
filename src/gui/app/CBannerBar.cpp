#include "gui/app/CBannerBar.h"

#include "gui/app/ProgramPictures.h"

#include <QHBoxLayout>
#include <QLabel>

CBannerBar::CBannerBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("bannerBar"));
    // The bar's own text; never shown while it sits in the frame.
    setWindowTitle(QStringLiteral("This is docking dialog bar"));
    setFixedHeight(kHeight);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("bannerPicture"));
    picture->setPixmap(programPicture(ProgramPicture::Banner));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture, 0, Qt::AlignLeft | Qt::AlignTop);
}
