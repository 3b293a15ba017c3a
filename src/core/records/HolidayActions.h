#pragma once

// What the holiday dialog and the holiday view do with their input. Saving
// the dialog: the dates from the list positions, validation with its
// messages, the one write of the dialog mode (2 updates the loaded holiday,
// 3 deletes every holiday of the name field's name, any other mode inserts a
// new one). The view: the one chosen holiday that an edit opens, and the
// deletion of the chosen ones. After a successful write the holiday view is
// shown anew through the sink. User-interface thread.

#include "core/records/SaveOutcome.h"

#include <QString>
#include <QStringList>

#include <optional>

class TreeCommandSink;

// The dialog's fields: the holiday's id (proposed or loaded), the name field
// and the positions chosen in the four lists (first item 0).
struct HolidayForm {
    int id = 0;
    QString name;
    int startMonth = 0;
    int startDay = 0;
    int endMonth = 0;
    int endDay = 0;
};

// An empty name: "Name is mandatory!"; a start after the end (as MMDD
// numbers, so no period runs over the new year): "Term addressing is not
// correct.". Otherwise the mode's write.
SaveOutcome SaveHoliday(int dialogMode, const HolidayForm &form, TreeCommandSink &sink);

// Deletes every holiday of each name, in the given order, once the question
// naming them ("Delete the holiday "New Year"?") is answered Yes; when the
// last delete succeeded the holiday view is shown anew. No names, or No:
// nothing happens. True when the last delete succeeded.
bool DeleteHolidays(const QStringList &names, TreeCommandSink &sink);

// The holiday among the checked ones that an edit opens: none checked gives
// "No holiday selected.", more than one "Check only one".
std::optional<QString> SingleCheckedHoliday(const QStringList &names);
