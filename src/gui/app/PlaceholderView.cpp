/*
 * Builds a form whose only content is the view's name, centred, dimmed and enlarged.
 */
#include "gui/app/PlaceholderView.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderView::PlaceholderView(const QString &viewName, const QString &objectName,
                                 QWidget *parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    auto *title = new QLabel(viewName, this);
    title->setObjectName(QStringLiteral("viewName"));
    title->setEnabled(false);
    QFont font = title->font();
    // Scales the label's own font size, so 10 points become 15.
    font.setPointSizeF(font.pointSizeF() * 1.5);
    title->setFont(font);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title, 0, Qt::AlignCenter);
}
