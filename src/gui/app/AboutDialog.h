#pragma once

// "About Vigilo": the program's icon, its version line, a second line and
// "OK". Opened with F1 or from the frame's Help entry. No logic of its own.

#include <QDialog>

class AboutDialog : public QDialog
{
    Q_OBJECT
  public:
    explicit AboutDialog(QWidget *parent = nullptr);
};
