/*
 * Builds one form for all schedule modes and hands its contents to SaveSchedule. The constructor
 * takes the mode and the zone from the process state, adjusts its copy of the target, fills the
 * controls from that copy and then locks those the mode must not change. On OK the target still
 * holds the previous day code and window while the form holds the new ones, and both go to
 * SaveSchedule together with the mode.
 */
#include "gui/schedule/ScheduleDialog.h"

#include "core/app/ProcessState.h"
#include "core/schedule/ScheduleCodes.h"
#include "core/schedule/ScheduleModes.h"
#include "core/schedule/ScheduleRecords.h"
#include "core/tree/TreeLabels.h"
#include "gui/ui/OkCancelButtons.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace
{

// User 7 gives "[0007]" followed directly by the name. The name is appended after formatting, so a
// percent sign in it is not read as a format.
QString titleOf(int mode, const ScheduleTarget &target)
{
    const auto forUser = [&](const char *format) {
        return QString::asprintf(format, target.user) + target.userName;
    };
    switch (mode) {
    case ScheduleMode::ModifySchedule:
        return QStringLiteral("Modify Schedule");
    case ScheduleMode::DeleteSchedule:
        return QStringLiteral("Delete Schedule");
    case ScheduleMode::AddUserSchedule:
        return forUser("Add User Schedule for User [%04d]");
    case ScheduleMode::ModifyUserSchedule:
        return forUser("Modify Schedule for User [%04d]");
    case ScheduleMode::RemoveUserSchedule:
        return forUser("Remove Schedule for User [%04d]");
    default:
        return QStringLiteral("Add Schedule");
    }
}

// A mode that is neither a user mode nor modify or delete counts as adding, which matches the
// default title above.
bool isAddMode(int mode)
{
    return mode == ScheduleMode::AddUserSchedule ||
           !(ScheduleMode::IsUserMode(mode) || mode == ScheduleMode::ModifySchedule ||
             mode == ScheduleMode::DeleteSchedule);
}

} // namespace

ScheduleDialog::ScheduleDialog(TreeCommandSink &sink, const ScheduleTarget &target, QWidget *parent)
    : QDialog(parent), m_sink(sink), m_mode(processState().dialogMode), m_target(target)
{
    // Replaces whatever zone the caller put into the target.
    m_target.zone = LockNumberOf(processState().tree.clicked.parent);
    // Adding starts from day code 0 and a window of zeros, whatever the caller handed over. This
    // has to come before ShownDayCode and the time edits read the target.
    if (isAddMode(m_mode)) {
        m_target.dayCode = 0;
        m_target.window = QStringLiteral("00000000");
    }
    setObjectName(QStringLiteral("scheduleDialog"));
    setWindowTitle(titleOf(m_mode, m_target));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    const bool userMode = ScheduleMode::IsUserMode(m_mode);
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("typeList"));
    m_type->addItems(userMode ? QStringList{ScheduleTypeName(ScheduleType::User)}
                              : ScheduleTypeChoices(m_target.zone));
    // A type that is not in the list gives index -1, which leaves nothing selected.
    m_type->setCurrentIndex(m_type->findText(ScheduleTypeName(m_target.type)));
    m_target.dayCode = ShownDayCode(m_target); // the previous day code from here on
    m_day = new QComboBox(this);
    m_day->setObjectName(QStringLiteral("dayCodeList"));
    m_day->addItems(DayCodeItems());
    // Day codes count from 1 and list rows from 0, so day code 3 selects row 2. onOk hands over
    // the row, not the code.
    m_day->setCurrentIndex(m_target.dayCode - 1);
    m_start = addTimeEdit(QStringLiteral("startTime"), m_target.window, 0);
    m_end = addTimeEdit(QStringLiteral("endTime"), m_target.window, 1);

    // A plain add overrides the selections made above with the first type and the last day item,
    // and is the only mode in which the type can be changed.
    if (m_mode == ScheduleMode::AddSchedule) {
        m_type->setCurrentIndex(0);
        m_day->setCurrentIndex(m_day->count() - 1);
    } else {
        m_type->setEnabled(false);
    }
    // Deleting shows the schedule without letting it be edited; onOk still reads the disabled
    // controls.
    if (m_mode == ScheduleMode::DeleteSchedule || m_mode == ScheduleMode::RemoveUserSchedule)
        for (QWidget *control : {static_cast<QWidget *>(m_day), static_cast<QWidget *>(m_start),
                                 static_cast<QWidget *>(m_end)})
            control->setEnabled(false);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Schedule Type"), this), 0, 0);
    grid->addWidget(m_type, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Day Code"), this), 1, 0);
    grid->addWidget(m_day, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Start Time"), this), 2, 0);
    grid->addWidget(m_start, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("End Time"), this), 3, 0);
    grid->addWidget(m_end, 3, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(makeOkCancelButtons(this, &ScheduleDialog::onOk));
    // Taken last, because the size hint covers only what is already in the layout.
    setFixedSize(sizeHint());
}

QTimeEdit *ScheduleDialog::addTimeEdit(const QString &objectName, const QString &window, int half)
{
    auto *edit = new QTimeEdit(this);
    edit->setObjectName(objectName);
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    // Half 0 is the start of the window and half 1 its end.
    edit->setTime(QTime(WindowHour(window, half), WindowMinute(window, half)));
    return edit;
}

void ScheduleDialog::onOk()
{
    const QTime start = m_start->time();
    const QTime end = m_end->time();
    const ScheduleForm form{
        m_type->currentText(), m_day->currentIndex(), start.hour(), start.minute(), end.hour(),
        end.minute()};
    if (SaveSchedule(m_mode, m_target, form, m_sink) != SaveOutcome::Invalid)
        accept();
}
