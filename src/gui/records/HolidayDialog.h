#pragma once

// The holiday dialog: a holiday's name and its period, from a start day and
// month to an end day and month. The mode is the process-wide dialog mode
// when the dialog is made: "Modify Holiday" (2) and "Delete Holiday" (3)
// load the holiday of the name handed over; any other mode is "Add
// Holiday", which opens on today's date with the proposed id. OK saves
// through core/records/HolidayActions.h, which shows the holiday view anew
// after a success, and closes unless a message keeps the dialog open;
// Cancel closes without writing. The sink replaces the right pane while the
// dialog is open, so the dialog must not be a child of the pane's view.
// User-interface thread only.

#include <QDialog>

class QComboBox;
class QLineEdit;
class TreeCommandSink;

class HolidayDialog : public QDialog
{
    Q_OBJECT
  public:
    explicit HolidayDialog(TreeCommandSink &sink, QWidget *parent = nullptr,
                           const QString &name = {});

  private:
    // The day and month lists of one side of the period.
    struct DateLists {
        QComboBox *day;
        QComboBox *month;
    };

    DateLists addDateLists(const QString &side);
    void showDate(const DateLists &lists, int monthIndex, int dayIndex);
    void fillDays(const DateLists &lists, int dayIndex);
    void onOk();

    TreeCommandSink &m_sink;
    int m_id = 0;
    QLineEdit *m_name = nullptr;
    DateLists m_start{};
    DateLists m_end{};
};
