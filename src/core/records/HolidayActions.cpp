/*
 * Carries out the holiday commands of the dialog and the list. SaveHoliday turns the form's dates
 * into texts, checks the entry and then hands it to the add, modify or delete operation that the
 * dialog mode selects. DeleteHolidays works on a list of names after one common confirmation. Both
 * switch to the holiday view through the sink after a successful write, while SingleCheckedHoliday
 * merely checks a selection.
 */
#include "core/records/HolidayActions.h"

#include "core/app/Confirmation.h"
#include "core/app/Prompter.h"
#include "core/records/HolidayDates.h"
#include "core/records/HolidayRecords.h"
#include "core/records/RecordMessages.h"
#include "core/tree/DialogMode.h"
#include "core/tree/TreeCommandSink.h"

namespace
{

// Deletion goes by name and ignores the ID and dates; any mode other than Modify and Delete adds a
// holiday.
bool write(int dialogMode, const HolidayForm &form, const QString &start, const QString &end)
{
    switch (dialogMode) {
    case DialogMode::Modify:
        return ModifyHoliday(form.id, form.name, start, end);
    case DialogMode::Delete:
        return DeleteHolidayByName(form.name);
    default:
        return AddHoliday(form.id, form.name, start, end);
    }
}

} // namespace

SaveOutcome SaveHoliday(int dialogMode, const HolidayForm &form, TreeCommandSink &sink)
{
    const QString start = HolidayDateText(form.startMonth, form.startDay);
    const QString end = HolidayDateText(form.endMonth, form.endDay);
    if (form.name.isEmpty()) {
        showMessage(kNameMandatory);
        return SaveOutcome::Invalid;
    }
    // With month before day the texts compare as numbers: 1224 to 1226 passes, and so does a
    // single day, but 1230 to 0102 is refused, so a term cannot run across the new year.
    if (start.toInt() > end.toInt()) {
        showMessage(QStringLiteral("Term addressing is not correct."));
        return SaveOutcome::Invalid;
    }
    if (!write(dialogMode, form, start, end))
        return SaveOutcome::NotWritten;
    sink.showView(PaneView::Holidays);
    return SaveOutcome::Written;
}

bool DeleteHolidays(const QStringList &names, TreeCommandSink &sink)
{
    if (names.isEmpty())
        return false;
    // The quotes are for the question's wording alone; the deletion below uses the plain names.
    QStringList quoted;
    for (const QString &name : names)
        quoted.append(QLatin1Char('"') + name + QLatin1Char('"'));
    if (!Confirm(DeletionQuestion(QStringLiteral("holiday"), QStringLiteral("holidays"), quoted)))
        return false;
    bool deleted = false;
    for (const QString &name : names)
        deleted = DeleteHolidayByName(name);
    if (deleted)
        sink.showView(PaneView::Holidays);
    return deleted;
}

// An empty result means that the operator has already been told why, so a caller need not report
// it again.
std::optional<QString> SingleCheckedHoliday(const QStringList &names)
{
    if (names.isEmpty()) {
        showMessage(QStringLiteral("No holiday selected."));
        return std::nullopt;
    }
    if (names.size() > 1) {
        showMessage(QStringLiteral("Check only one"));
        return std::nullopt;
    }
    return names.front();
}
