/*
 * Edits a holiday's name and its first and last day, each day as a pair of lists, and hands the
 * input to SaveHoliday on OK. The lists work with indexes from zero. The constructor builds the
 * widgets, shows both dates and only then connects the month lists to fillDays(), so that showing
 * a date does not refill a day list a second time with the wrong day. The form carries no year, so
 * the day texts are made for the current one.
 */
#include "gui/records/HolidayDialog.h"

#include "core/app/Clock.h"
#include "core/app/ProcessState.h"
#include "core/records/HolidayActions.h"
#include "core/records/HolidayDates.h"
#include "core/records/HolidayRecords.h"
#include "core/tree/DialogMode.h"
#include "gui/ui/OkCancelButtons.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

QString titleOf(int mode)
{
    switch (mode) {
    case DialogMode::Modify:
        return QStringLiteral("Modify Holiday");
    case DialogMode::Delete:
        return QStringLiteral("Delete Holiday");
    default:
        return QStringLiteral("Add Holiday");
    }
}

int currentYear()
{
    return localNow().date().year();
}

} // namespace

HolidayDialog::HolidayDialog(TreeCommandSink &sink, QWidget *parent, const QString &name)
    : QDialog(parent), m_sink(sink)
{
    // Chooses the title and the first values only; onOk() reads the process-wide mode again, so
    // that must not change while the dialog is open.
    const int mode = processState().dialogMode;
    setObjectName(QStringLiteral("holidayDialog"));
    setWindowTitle(titleOf(mode));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *frame = new QGroupBox(QStringLiteral("Holiday"), this);
    frame->setObjectName(QStringLiteral("holidayFrame"));
    m_name = new QLineEdit(frame);
    m_name->setObjectName(QStringLiteral("nameEdit"));
    m_name->setMaxLength(kHolidayNameLength);
    m_start = addDateLists(QStringLiteral("start"));
    m_end = addDateLists(QStringLiteral("end"));
    auto *note = new QLabel(QStringLiteral("Note : Holidays reoccur and need to be maintained "
                                           "annually if holiday falls on different date"),
                            frame);
    note->setObjectName(QStringLiteral("noteLabel"));
    note->setWordWrap(true);

    auto *grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("Name*"), frame), 0, 0);
    grid->addWidget(m_name, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Start Date"), frame), 1, 0);
    grid->addWidget(m_start.day, 1, 1);
    grid->addWidget(m_start.month, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("End Date"), frame), 2, 0);
    grid->addWidget(m_end.day, 2, 1);
    grid->addWidget(m_end.month, 2, 2);
    grid->addWidget(note, 3, 0, 1, 3);

    QDialogButtonBox *buttons = makeOkCancelButtons(this, &HolidayDialog::onOk);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(buttons);

    if (mode == DialogMode::Modify || mode == DialogMode::Delete) {
        // When no holiday has this name, a default record takes its place and the fields show that
        // record's values.
        const HolidayRecord holiday = LoadHolidayByName(name).value_or(HolidayRecord{});
        m_id = holiday.id;
        m_name->setText(holiday.name);
        showDate(m_start, HolidayMonthIndex(holiday.startDate), HolidayDayIndex(holiday.startDate));
        showDate(m_end, HolidayMonthIndex(holiday.endDate), HolidayDayIndex(holiday.endDate));
    } else {
        const QDate today = localNow().date();
        // The id has no field of its own; it is kept here and goes into the form on OK.
        m_id = ProposeHolidayId();
        // Both sides open on the same day: 17 March gives month index 2 and day index 16.
        showDate(m_start, today.month() - 1, today.day() - 1);
        showDate(m_end, today.month() - 1, today.day() - 1);
    }
    // Only the person's choices refill a day list from here on.
    for (const DateLists &lists : {m_start, m_end})
        connect(lists.month, &QComboBox::currentIndexChanged, this,
                [this, lists] { fillDays(lists, lists.day->currentIndex()); });
    // Taken after the lists are filled, since the size hint of a combo box depends on its items.
    setFixedSize(sizeHint());
}

HolidayDialog::DateLists HolidayDialog::addDateLists(const QString &side)
{
    // The lists start as children of the dialog; the frame's grid makes them children of the frame
    // when it takes them in.
    DateLists lists{new QComboBox(this), new QComboBox(this)};
    lists.day->setObjectName(side + QStringLiteral("DayList"));
    lists.month->setObjectName(side + QStringLiteral("MonthList"));
    lists.month->addItems(HolidayMonthNames());
    return lists;
}

// The month has to be set first, because fillDays() reads it back from the list.
void HolidayDialog::showDate(const DateLists &lists, int monthIndex, int dayIndex)
{
    lists.month->setCurrentIndex(monthIndex); // none for a month outside the list
    fillDays(lists, dayIndex);
}

// A day beyond the month's last (31 January to February) becomes the last
// day, so that the list always names a day of its month.
void HolidayDialog::fillDays(const DateLists &lists, int dayIndex)
{
    // A month list without a choice has index -1, which gives month 0 here.
    const int month = lists.month->currentIndex() + 1;
    const int year = currentYear();
    // Clearing also drops the current index, which is why the wanted day comes in as a value read
    // before the call.
    lists.day->clear();
    lists.day->addItems(HolidayDayTexts(month, year));
    // With the 31st chosen, dayIndex is 30; changing to a February of 28 days makes it 27, the
    // 28th.
    lists.day->setCurrentIndex(KeptDayIndex(dayIndex, month, year));
}

void HolidayDialog::onOk()
{
    // The values go in by position, month before day, while DateLists and the grid have the day
    // first. All four are plain indexes, so the compiler would not notice a swap.
    const HolidayForm form{m_id,
                           m_name->text(),
                           m_start.month->currentIndex(),
                           m_start.day->currentIndex(),
                           m_end.month->currentIndex(),
                           m_end.day->currentIndex()};
    // The input is not checked here beforehand; Invalid keeps the dialog open with the entries as
    // they are.
    if (SaveHoliday(processState().dialogMode, form, m_sink) != SaveOutcome::Invalid)
        accept();
}
