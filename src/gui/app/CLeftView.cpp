/*
 * Sets up a tree widget without a header row.
 */
#include "gui/app/CLeftView.h"

CLeftView::CLeftView(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("leftView"));
    setHeaderHidden(true);
}
