#pragma once

// The facility view: the picture of the facility on a white form. The view
// the right pane shows at start-up and after a click on the tree's root.

#include <QWidget>

class CViewMain : public QWidget
{
    Q_OBJECT
  public:
    explicit CViewMain(QWidget *parent = nullptr);
};
