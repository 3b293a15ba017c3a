/*
 * Shows one centred line of text; it reads nothing from the database, so it can be built after the
 * loss.
 */
#include "gui/app/CViewUnavailable.h"

#include <QLabel>
#include <QVBoxLayout>

CViewUnavailable::CViewUnavailable(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("unavailableView"));
    auto *text = new QLabel(
        QStringLiteral("The data is not available: the database can no longer be used."), this);
    text->setObjectName(QStringLiteral("unavailableText"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text, 0, Qt::AlignCenter);
}
