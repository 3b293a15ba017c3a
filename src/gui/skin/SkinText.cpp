/*
 * Uses the name as object name and button text alike.
 */
#include "gui/skin/SkinText.h"

SkinText::SkinText(const QString &name, int index, QWidget *parent)
    : SkinLabel(parent), m_name(name), m_index(index)
{
    setObjectName(name);
    setText(name);
    setPane(index);
}
