#pragma once

// Stands in the right pane for a form view that is not built yet: a plain
// form that names the view.

#include <QWidget>

class PlaceholderView : public QWidget
{
    Q_OBJECT
  public:
    PlaceholderView(const QString &viewName, const QString &objectName, QWidget *parent = nullptr);
};
