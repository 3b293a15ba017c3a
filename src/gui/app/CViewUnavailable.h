#pragma once

// What the right pane shows once the database can no longer be used
// (core/db/DbLoss.h): that the data is not available, in place of a view
// that would show the disabled helpers' empty lists and zero counts as the
// facility's state.

#include <QWidget>

class CViewUnavailable : public QWidget
{
    Q_OBJECT
  public:
    explicit CViewUnavailable(QWidget *parent = nullptr);
};
