/*
 * Hands each text on to a combo box it does not own.
 */
#include "gui/records/ComboBoxSink.h"

#include <QComboBox>

void ComboBoxSink::append(const QString &text)
{
    m_box.addItem(text);
}
