#pragma once

// Small lookups that widget tests share: a tree node by the labels on its
// path from the root, and a report list's column texts and ticks.

#include "gui/ui/ReportList.h"

#include <QList>
#include <QStringList>
#include <QTreeWidget>

// The node whose labels from the top-level item down are the path; null
// when one of them is missing.
inline QTreeWidgetItem *treeNode(const QTreeWidget &tree, const QStringList &path)
{
    QTreeWidgetItem *item = tree.topLevelItem(0);
    if (!item || item->text(0) != path.value(0))
        return nullptr;
    for (const QString &label : path.mid(1)) {
        QTreeWidgetItem *next = nullptr;
        for (int i = 0; i < item->childCount() && !next; ++i)
            if (item->child(i)->text(0) == label)
                next = item->child(i);
        if (!next)
            return nullptr;
        item = next;
    }
    return item;
}

inline QStringList columnTexts(const ReportList &list, int column)
{
    QStringList texts;
    for (int row = 0; row < list.itemCount(); ++row)
        texts << list.text(row, column);
    return texts;
}

inline QList<bool> rowTicks(const ReportList &list)
{
    QList<bool> ticked;
    for (int row = 0; row < list.itemCount(); ++row)
        ticked << list.isChecked(row);
    return ticked;
}
