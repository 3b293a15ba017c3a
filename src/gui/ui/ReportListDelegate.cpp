/*
 * Takes the standard delegate's size for a cell and replaces only its height when a positive fixed
 * one is set.
 */
#include "gui/ui/ReportListDelegate.h"

ReportListDelegate::ReportListDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QSize ReportListDelegate::sizeHint(const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (m_rowHeight > 0)
        size.setHeight(m_rowHeight);
    return size;
}
