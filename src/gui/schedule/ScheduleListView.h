#pragma once

// What the two schedule views share: a read-only report list with full-row
// selection inside the centred frame, the hidden "All Select" and "All
// Cancel" buttons, the zone of the lock above the clicked tree node, the
// texts of the row last right-clicked, and a context menu whose commands
// open the schedule dialog. The dialog shows the view anew after a change,
// which deletes this view, so nothing of it is touched after the dialog.
// User-interface thread only.

#include "gui/ui/FormView.h"

#include <QStringList>

#include <memory>

class QMenu;
class QVBoxLayout;
class ReportList;
class TreeCommandSink;
struct ScheduleTarget;

class ScheduleListView : public FormView
{
    Q_OBJECT
  public:
    enum Command { EditSchedule, AddSchedule, RemoveSchedule };

    // The menu for a right-click at a point of the list's viewport, or none;
    // remembers the clicked row's texts. Each action's data is its Command.
    std::unique_ptr<QMenu> contextMenuAt(const QPoint &position);
    // Runs one command of the menu over the remembered texts.
    virtual void runCommand(Command command) = 0;

  protected:
    struct Column {
        const char *title;
        int width;
    };

    ScheduleListView(TreeCommandSink &sink, const QString &objectName, QWidget *parent);

    // Builds the form with an optional heading above the list.
    void buildForm(std::initializer_list<Column> columns, QWidget *heading = nullptr);
    // The menu's commands for the row (-1: no row), none for no menu.
    virtual QList<Command> menuFor(int row, QList<Command> &disabled) = 0;
    // Sets the dialog mode and runs the dialog over the target.
    void openDialog(int mode, const ScheduleTarget &target);

    const QStringList &remembered() const { return m_remembered; }
    void remember(int row);

    ReportList *m_list = nullptr;
    int m_zone = 0;

  private:
    void onContextMenu(const QPoint &position);

    TreeCommandSink &m_sink;
    QStringList m_remembered;
};
