#pragma once

// The navigation tree in the left pane of the main frame. Empty for now:
// the facility tree built from the database fills it.

#include <QTreeWidget>

class CLeftView : public QTreeWidget
{
    Q_OBJECT
  public:
    explicit CLeftView(QWidget *parent = nullptr);
};
