/*
 * Builds the form the schedule views share and carries a right-click through to the schedule
 * dialog. A derived class calls buildForm before it uses m_list, which is null until then. A click
 * goes through contextMenuAt, which asks the derived menuFor for commands, and the chosen one goes
 * to runCommand, which opens the dialog through openDialog. The remembered texts connect the two
 * halves, so they must be stored while the menu is being made.
 */
#include "gui/schedule/ScheduleListView.h"

#include "core/app/ProcessState.h"
#include "core/schedule/ScheduleSaving.h"
#include "core/tree/TreeLabels.h"
#include "gui/schedule/ScheduleDialog.h"
#include "gui/ui/ReportList.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// The ampersand marks the access key. The last return is reached only by a value outside the enum.
const char *commandText(ScheduleListView::Command command)
{
    switch (command) {
    case ScheduleListView::EditSchedule:
        return "&Edit Schedule";
    case ScheduleListView::AddSchedule:
        return "Add &Schedule";
    case ScheduleListView::RemoveSchedule:
        return "&Remove Schedule";
    }
    return "";
}

} // namespace

// The zone is read once, before the derived constructor's body runs, so that body can already fill
// its list with it, and a later click in the tree does not change it.
ScheduleListView::ScheduleListView(TreeCommandSink &sink, const QString &objectName,
                                   QWidget *parent)
    : FormView(parent), m_zone(LockNumberOf(processState().tree.clicked.parent)), m_sink(sink)
{
    setObjectName(objectName);
}

void ScheduleListView::buildForm(std::initializer_list<Column> columns, QWidget *heading)
{
    auto *form = new QWidget(this);
    auto *frame = new QGroupBox(form);
    frame->setObjectName(QStringLiteral("scheduleFrame"));
    m_list = new ReportList(frame);
    m_list->setObjectName(QStringLiteral("scheduleList"));
    m_list->setFullRowSelect(true);
    int column = 0;
    // Columns are numbered in the order given, so a derived view's column constants must follow
    // the same order.
    for (const Column &c : columns)
        m_list->insertColumn(column++, QString::fromLatin1(c.title), c.width);
    m_list->setFitColumnsToContents(true);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &ReportList::customContextMenuRequested, this,
            &ScheduleListView::onContextMenu);

    auto *ticks = new QHBoxLayout;
    for (const auto &[text, name] :
         {std::pair{"All Select", "allSelectButton"}, std::pair{"All Cancel", "allCancelButton"}}) {
        auto *button = new QPushButton(QString::fromLatin1(text), frame);
        button->setObjectName(QString::fromLatin1(name));
        button->hide(); // the lists have no tick boxes
        ticks->addWidget(button);
    }
    auto *frameLayout = new QVBoxLayout(frame);
    if (heading) {
        // The frame becomes the heading's parent and so deletes it along with itself.
        heading->setParent(frame);
        frameLayout->addWidget(heading);
    }
    frameLayout->addLayout(ticks);
    frameLayout->addWidget(m_list);
    auto *formLayout = new QVBoxLayout(form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->addWidget(frame);
    setForm(form, frame, true);
}

std::unique_ptr<QMenu> ScheduleListView::contextMenuAt(const QPoint &position)
{
    const QModelIndex index = m_list->indexAt(position);
    const int row = index.isValid() ? index.row() : -1;
    QList<Command> disabled;
    // A command that menuFor also puts into disabled is shown greyed out. One that is only in
    // disabled does not appear, since the actions are made from the returned list.
    const QList<Command> commands = menuFor(row, disabled);
    if (commands.isEmpty())
        return nullptr;
    auto menu = std::make_unique<QMenu>();
    for (const Command command : commands) {
        QAction *action = menu->addAction(QString::fromLatin1(commandText(command)));
        action->setData(command);
        action->setEnabled(!disabled.contains(command));
    }
    return menu;
}

void ScheduleListView::remember(int row)
{
    // Without this a second click would append its texts behind those of the first row, and a
    // text's position would no longer equal its column number.
    m_remembered.clear();
    for (int column = 0; column < m_list->columnCount(); ++column)
        m_remembered.append(m_list->text(row, column));
}

// The command runs after the menu is gone: its dialog may replace this view.
void ScheduleListView::onContextMenu(const QPoint &position)
{
    std::unique_ptr<QMenu> menu = contextMenuAt(position);
    if (!menu)
        return;
    // The position is relative to the list's viewport, while exec needs screen coordinates. It
    // blocks until the menu closes and returns null when nothing was chosen.
    const QAction *chosen = menu->exec(m_list->viewport()->mapToGlobal(position));
    if (!chosen)
        return;
    // Copied out first, because resetting the menu deletes the action that chosen points to.
    const auto command = static_cast<Command>(chosen->data().toInt());
    menu.reset();
    runCommand(command);
}

// The dialog belongs to the main window: a change replaces this view while
// the dialog is still open.
void ScheduleListView::openDialog(int mode, const ScheduleTarget &target)
{
    // Set first, because the dialog's constructor reads its mode from the process state.
    processState().dialogMode = mode;
    ScheduleDialog(m_sink, target, window()).exec();
}
