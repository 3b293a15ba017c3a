/*
 * Adds, renames and deletes group rows and settles what happens to the users of a deleted group.
 * FindGroup tells which numbers are taken, both for the list of addable numbers and for the check
 * before an insert. A deletion takes two calls: AskGroupUsersChoice looks for users and questions
 * the operator, and DeleteGroup carries out the choice it is handed without looking again. The
 * tree is rebuilt after a successful add or rename, and after any deletion attempt.
 */
#include "core/records/GroupRecords.h"

#include "core/app/Prompter.h"
#include "core/db/DbHelpers.h"
#include "core/db/EditRights.h"
#include "core/db/ParamBuilder.h"
#include "core/records/GroupNumbers.h"
#include "core/records/RecordMessages.h"
#include "core/tree/TreeCommandSink.h"
#include "core/tree/TreeView.h"

#include <string>

namespace
{

constexpr char kGroupTable[] = "tGroup";
constexpr char kScheduleTable[] = "tGroupSchedule";

// Fetches a column merely to learn whether a matching row exists; the value is dropped, and the
// result keeps an empty group apart from a failed read.
SelectResult probeGroupUser(int number)
{
    SQLINTEGER group = 0;
    const ColumnDesc columns[] = {{"g_id", SQL_C_LONG, &group, sizeof group, nullptr}};
    return SelectWhere("tUser", "g_id = " + std::to_string(number), columns);
}

// The users' statement of the choice; true when there is none to run.
bool applyToUsers(int number, GroupUsersChoice choice)
{
    const std::string group = std::to_string(number);
    switch (choice) {
    case GroupUsersChoice::Keep:
        return ExecuteStatement("update tUser set g_id = 0 where g_id = " + group);
    case GroupUsersChoice::Remove:
        return ExecuteStatement("Delete from tUser where g_id = " + group);
    case GroupUsersChoice::NoUsers:
    case GroupUsersChoice::Cancel:
        break;
    }
    return true;
}

} // namespace

// The name lands in a local buffer that ends with the call, so what a caller gains is the result
// alone: Row, NoRow or Failed.
SelectResult FindGroup(int number)
{
    char name[TextBufferSize(kGroupNameLength)] = {};
    const ColumnDesc columns[] = {{"name", SQL_C_CHAR, name, sizeof name, nullptr}};
    return SelectById(kGroupTable, number, columns);
}

// The checks stop at the first failure, so the operator sees at most one message.
bool ValidateGroupEntry(const QString &name, const QString &idText)
{
    if (name.isEmpty()) {
        showMessage(kNameMandatory);
        return false;
    }
    if (idText.size() > kGroupIdTextLength) {
        showMessage(kWrongIdLength);
        return false;
    }
    return true;
}

std::vector<int> AddableGroupNumbers()
{
    std::vector<int> numbers;
    // A number is offered only when the lookup positively found no row; a failed lookup leaves it
    // out. With rows for 2 and 4 the result is 3 and 5.
    for (const int number : GroupNumber::kAddable)
        if (FindGroup(number) == SelectResult::NoRow)
            numbers.push_back(number);
    return numbers;
}

SaveOutcome AddGroup(int number, const QString &name)
{
    if (FindGroup(number) == SelectResult::Row) {
        showMessage(kAlreadyRegistered);
        return SaveOutcome::Invalid;
    }
    ParamBuilder params;
    params.integer("id", number);
    params.text("name", name);
    if (!InsertRow(kGroupTable, params.descriptors()))
        return SaveOutcome::NotWritten;
    RefreshTree();
    return SaveOutcome::Written;
}

SaveOutcome RenameGroup(int number, const QString &name)
{
    ParamBuilder group;
    group.integer("id", number);
    group.text("name", name);
    if (!UpdateById(kGroupTable, number, group.descriptors()))
        return SaveOutcome::NotWritten;
    ParamBuilder schedules;
    schedules.integer("gid", number);
    if (!UpdateWhere(kScheduleTable, "gid = " + std::to_string(number), schedules.descriptors()))
        return SaveOutcome::NotWritten;
    RefreshTree();
    return SaveOutcome::Written;
}

GroupUsersChoice AskGroupUsersChoice(int number)
{
    switch (probeGroupUser(number)) {
    case SelectResult::NoRow:
        return GroupUsersChoice::NoUsers;
    case SelectResult::Failed:
        // Unknown whether users would be left without their group.
        return GroupUsersChoice::Cancel;
    case SelectResult::Row:
        break;
    }
    const PromptAnswer answer = showMessage(
        QStringLiteral("There are users assigned to this group.\n Do you want to keep them in "
                       "the system?"),
        PromptIcon::Warning, PromptButtons::YesNoCancel);
    // Only an explicit Yes or No leads to a deletion; the other answers fall through to Cancel.
    switch (answer) {
    case PromptAnswer::Yes:
        return GroupUsersChoice::Keep;
    case PromptAnswer::No:
        return GroupUsersChoice::Remove;
    case PromptAnswer::Ok:
    case PromptAnswer::Cancel:
        break;
    }
    return GroupUsersChoice::Cancel;
}

// The && chain carries the order of the cascade: a step runs only when those before it succeeded.
// For NoUsers, applyToUsers runs no statement and returns true, so the chain goes on to the group
// row. Cancel, a refused right or a failed users' statement ends the chain with the group row
// untouched.
bool DeleteGroup(int number, GroupUsersChoice choice, TreeCommandSink &sink)
{
    // The users' statements are literal ones, which ask no authority of
    // their own: ask it once before the first of them.
    const bool deleted = choice != GroupUsersChoice::Cancel && CheckEditRight(EditKind::Delete) &&
                         applyToUsers(number, choice) && DeleteByInt(kGroupTable, "id", number);
    // The schedule rows go only once the group row is gone, and their result does not enter the
    // return value, which speaks for the group row alone.
    if (deleted)
        DeleteByInt(kScheduleTable, "gid", number);
    sink.showView(PaneView::Facility);
    RefreshTree();
    return deleted;
}
