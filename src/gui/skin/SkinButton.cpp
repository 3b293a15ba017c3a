/*
 * Turns the button's plain click into a signal that carries its name, so one slot can serve many
 * buttons.
 */
#include "gui/skin/SkinButton.h"

SkinButton::SkinButton(const QString &name, int index, QWidget *parent)
    : StateButton(parent), m_name(name), m_index(index)
{
    setObjectName(name);
    connect(this, &QAbstractButton::clicked, this, &SkinButton::reportClick);
}

void SkinButton::reportClick()
{
    setHover(false);
    emit skinButtonClicked(m_name);
}
