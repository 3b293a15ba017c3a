/*
 * Builds the list of holidays with its buttons and turns clicks into calls on the holiday
 * operations. The constructor fills the list once; the handlers then read the chosen rows back as
 * names, because the name in the first column is what the edit dialog and the delete look a
 * holiday up by. The dialog's mode travels through the process-wide state and not as an argument,
 * so it is set just before the dialog is made.
 */
#include "gui/records/CViewHoliday.h"

#include "core/app/ProcessState.h"
#include "core/db/ListHelpers.h"
#include "core/records/HolidayActions.h"
#include "core/records/HolidayRecords.h"
#include "core/tree/DialogMode.h"
#include "gui/records/HolidayDialog.h"
#include "gui/ui/ReportList.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

constexpr int kColumnWidth = 150;

QPushButton *button(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *pushButton = new QPushButton(text, parent);
    pushButton->setObjectName(objectName);
    return pushButton;
}

} // namespace

CViewHoliday::CViewHoliday(TreeCommandSink &sink, QWidget *parent) : FormView(parent), m_sink(sink)
{
    setObjectName(QStringLiteral("holidaysView"));
    auto *form = new QWidget(this);
    auto *frame = new QGroupBox(form);
    frame->setObjectName(QStringLiteral("holidayFrame"));

    m_list = new ReportList(frame);
    m_list->setObjectName(QStringLiteral("holidayList"));
    m_list->setCheckBoxes(true);
    m_list->setFullRowSelect(true);
    int column = 0;
    for (const char *title : {"Name", "Start Date", "End Date"})
        m_list->insertColumn(column++, QString::fromLatin1(title), kColumnWidth);
    // Comes to 490 pixels for the three columns of 150; another title in the loop above needs the
    // factor raised with it.
    m_list->setMinimumWidth(3 * kColumnWidth + 40); // and the tick boxes and a scroll bar
    FillHolidayList(*m_list, kHolidayListQuery);

    QPushButton *allSelect =
        button(QStringLiteral("All Select"), QStringLiteral("allSelectButton"), frame);
    QPushButton *allCancel =
        button(QStringLiteral("All Cancel"), QStringLiteral("allCancelButton"), frame);
    QPushButton *add =
        button(QStringLiteral("&Add Holiday"), QStringLiteral("addHolidayButton"), frame);
    QPushButton *edit =
        button(QStringLiteral("&Edit Holiday"), QStringLiteral("editHolidayButton"), frame);
    QPushButton *remove =
        button(QStringLiteral("&Delete Holiday"), QStringLiteral("deleteHolidayButton"), frame);
    connect(allSelect, &QPushButton::clicked, this, [this] { m_list->setAllChecked(true); });
    connect(allCancel, &QPushButton::clicked, this, [this] { m_list->setAllChecked(false); });
    // The name stays empty here, since the dialog reads it only when it modifies or deletes.
    connect(add, &QPushButton::clicked, this, [this] { openDialog(DialogMode::Add, {}); });
    connect(edit, &QPushButton::clicked, this, &CViewHoliday::onEdit);
    connect(remove, &QPushButton::clicked, this, &CViewHoliday::onDelete);

    auto *ticks = new QHBoxLayout;
    ticks->addWidget(allSelect);
    ticks->addWidget(allCancel);
    ticks->addStretch();
    auto *actions = new QHBoxLayout;
    actions->addStretch();
    for (QPushButton *action : {add, edit, remove})
        actions->addWidget(action);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addLayout(ticks);
    frameLayout->addWidget(m_list);
    frameLayout->addLayout(actions);
    auto *formLayout = new QVBoxLayout(form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->addWidget(frame);
    setForm(form, frame);
}

// Returns the names by value, so the result outlives the view. It is empty when the list gives no
// chosen rows.
QStringList CViewHoliday::chosenNames() const
{
    QStringList names;
    for (const int row : m_list->chosenRows())
        names.append(m_list->text(row, 0));
    return names;
}

// The dialog belongs to the main window: a change replaces this view while
// the dialog is still open.
void CViewHoliday::openDialog(int mode, const QString &name)
{
    // The dialog reads the mode in its constructor and again on OK, so it has to be set first and
    // stay the same while the dialog is open.
    processState().dialogMode = mode;
    // exec() returns only when the dialog has closed, and this view may be deleted by then: no
    // statement that uses a member may follow.
    HolidayDialog(m_sink, window(), name).exec();
}

void CViewHoliday::onEdit()
{
    // Without a name from SingleCheckedHoliday no dialog opens. The name is a local copy, so the
    // reference handed on does not point into the view.
    if (const std::optional<QString> name = SingleCheckedHoliday(chosenNames()))
        openDialog(DialogMode::Modify, *name);
}

void CViewHoliday::onDelete()
{
    // The names are read from the list before the delete starts, and the call comes last because
    // it can delete this view.
    DeleteHolidays(chosenNames(), m_sink);
}
