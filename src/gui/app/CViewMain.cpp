/*
 * Centres the facility picture in a pane with a white background.
 */
#include "gui/app/CViewMain.h"

#include "gui/app/ProgramPictures.h"

#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

CViewMain::CViewMain(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("facilityView"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    // A plain child widget does not paint its palette's Window colour by itself, so without this
    // the white set above would not show.
    setAutoFillBackground(true);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("facilityPicture"));
    picture->setPixmap(programPicture(ProgramPicture::Facility));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture, 0, Qt::AlignCenter);
}
