#include "core/records/LockRecords.h"

#include "core/app/ProcessState.h"
#include "core/app/Prompter.h"
#include "core/db/DbHelpers.h"
#include "core/db/ParamBuilder.h"
#include "core/records/GroupNumbers.h"
#include "core/records/RecordMessages.h"
#include "core/tree/TreeCommandSink.h"
#include "core/tree/TreeLabels.h"
#include "core/tree/TreeView.h"

#include <string>

namespace
{

constexpr char kLockTable[] = "tLock";
constexpr char kZoneTable[] = "tZone";
constexpr char kScheduleTable[] = "tGroupSchedule";
constexpr int kLastLockId = 5555;

// A text column of a select, with the indicator that tells a null.
template <int Characters> struct TextColumn {
    char buffer[TextBufferSize(Characters)] = {};
    SQLLEN indicator = 0;

    ColumnDesc desc(const char *name)
    {
        return {name, SQL_C_CHAR, buffer, sizeof buffer, &indicator};
    }
    QString text() const
    {
        return indicator == SQL_NULL_DATA ? QString() : QString::fromUtf8(buffer);
    }
};

bool digitsOneToFive(int number)
{
    for (; number > 0; number /= 10)
        if (number % 10 == 0 || number % 10 > 5)
            return false;
    return true;
}

SelectResult probe(const char *table, int id)
{
    SQLINTEGER found = 0;
    const ColumnDesc columns[] = {{"id", SQL_C_LONG, &found, sizeof found, nullptr}};
    return SelectById(table, id, columns);
}

bool insertLock(const LockRecord &lock)
{
    ParamBuilder row;
    row.integer("zid", lock.zone);
    row.integer("id", lock.id);
    row.text("name", lock.name);
    row.text("location", lock.location);
    row.text("notes", lock.notes);
    return InsertRow(kLockTable, row.descriptors());
}

// The settings of a new lock, all one-character texts.
bool insertSettings(const LockRecord &lock)
{
    ParamBuilder row;
    row.integer("id", lock.id);
    row.text("name", lock.name);
    row.text("opentime", QStringLiteral("2"));
    row.text("audio", QStringLiteral("1"));
    row.text("reg_level", QStringLiteral("2"));
    row.text("match_level", QStringLiteral("3"));
    row.text("lockout", QStringLiteral("0"));
    row.text("multientry", QStringLiteral("0"));
    return InsertRow(kZoneTable, row.descriptors());
}

// The ID of the first user of group 1 found, 0 when there is none.
int firstGgmId()
{
    SQLINTEGER id = 0;
    const ColumnDesc columns[] = {{"id", SQL_C_LONG, &id, sizeof id, nullptr}};
    return SelectWhere("tUser", "g_id = 1", columns) == SelectResult::Row ? id : 0;
}

bool insertGgmRow(int lockId)
{
    ParamBuilder row;
    row.integer("type", GroupRowType(GroupNumber::Ggm));
    row.integer("zid", lockId);
    row.integer("gid", GroupNumber::Ggm);
    row.integer("uid", firstGgmId());
    return InsertRow(kScheduleTable, row.descriptors());
}

// The settings view reads its zone from the clicked node, which after the
// rebuild is gone; point it at the lock's node as the tree now shows it.
void showSettingsOf(const LockRecord &lock, TreeCommandSink &sink)
{
    TreeState &tree = processState().tree;
    tree.clicked = {true, TableNodeLabel(lock.id, lock.name, kLockIdTextLength), tree.rootLabel,
                    QString()};
    sink.showView(PaneView::Zone);
}

} // namespace

std::optional<int> ProposeLockId()
{
    for (int candidate = 1; candidate <= kLastLockId; ++candidate)
        if (digitsOneToFive(candidate) && probe(kLockTable, candidate) == SelectResult::NoRow)
            return candidate;
    return std::nullopt;
}

bool ValidateLockEntry(const QString &idText, const QString &name)
{
    const QString *message = nullptr;
    if (idText.isEmpty())
        message = &kIdMandatory;
    else if (name.isEmpty())
        message = &kNameMandatory;
    else if (idText.size() > kLockIdTextLength)
        message = &kWrongIdLength;
    if (message)
        showMessage(*message);
    return !message;
}

std::optional<LockRecord> LoadLock(int id)
{
    SQLINTEGER foundId = 0;
    TextColumn<kLockNameLength> name;
    TextColumn<kLockLocationLength> location;
    TextColumn<kLockNotesLength> notes;
    const ColumnDesc columns[] = {{"id", SQL_C_LONG, &foundId, sizeof foundId, nullptr},
                                  name.desc("name"),
                                  location.desc("location"),
                                  notes.desc("notes")};
    if (SelectById(kLockTable, id, columns) != SelectResult::Row)
        return std::nullopt;
    return LockRecord{0, foundId, name.text(), location.text(), notes.text()};
}

SaveOutcome AddLock(const LockRecord &lock, TreeCommandSink &sink)
{
    if (probe(kLockTable, lock.id) == SelectResult::Row) {
        showMessage(kAlreadyRegistered);
        return SaveOutcome::Invalid;
    }
    // No settings or schedule rows for a lock that was not written: they
    // would be left behind for the next lock of that number.
    if (!insertLock(lock))
        return SaveOutcome::NotWritten;
    if (probe(kZoneTable, lock.id) == SelectResult::Row)
        showMessage(kAlreadyRegistered);
    else if (insertSettings(lock))
        RefreshTree();
    if (!insertGgmRow(lock.id))
        return SaveOutcome::NotWritten;
    RefreshTree();
    showSettingsOf(lock, sink);
    return SaveOutcome::Written;
}

SaveOutcome ModifyLock(const LockRecord &lock, TreeCommandSink &sink)
{
    ParamBuilder row;
    row.integer("id", lock.id);
    row.text("name", lock.name);
    row.text("location", lock.location);
    row.text("notes", lock.notes);
    // A settings row renamed beside a lock that kept its old name would
    // report a change that did not happen.
    if (!UpdateById(kLockTable, lock.id, row.descriptors()))
        return SaveOutcome::NotWritten;
    ParamBuilder settings;
    settings.text("name", lock.name);
    if (!UpdateById(kZoneTable, lock.id, settings.descriptors()))
        return SaveOutcome::NotWritten;
    RefreshTree();
    showSettingsOf(lock, sink);
    return SaveOutcome::Written;
}

bool DeleteLock(int id, TreeCommandSink &sink)
{
    const std::string zone = std::to_string(id);
    // A lock that stays keeps its settings and schedules.
    if (!DeleteByInt(kLockTable, "id", id) || !DeleteByInt(kZoneTable, "id", id))
        return false;
    ExecuteStatement("delete from tGroupSchedule where zid = " + zone);
    if (id != 0) // zid 0 lists the locks of the facility node, not of lock 0
        ExecuteStatement("delete from tLock where zid = " + zone);
    RefreshTree();
    sink.showView(PaneView::Facility);
    return true;
}
