/*
 * Makes the user dialog's choices as plain functions of their arguments. A dialog mode value is
 * turned into a kind, and the kind then settles the title, the group and whether a user is being
 * added. Stored codes become list positions through indexOf and return through codeOf. Both
 * directions of one list must use the same offset, 1 for access types and 0 for matching levels.
 */
#include "core/records/UserDialogRules.h"

#include "core/records/UserRecord.h"
#include "core/tree/DialogMode.h"
#include "core/tree/TreeLabels.h"

#include <cstdlib>

namespace
{

constexpr int kMatchingLevelCount = 10;

// The card item comes second in the list, so a count of 1 is enough to leave it out.
int accessTypeCount(int group)
{
    return CardAccessAllowed(group) ? 2 : 1;
}

// The integer value of a code as C reads one, as an index past offset.
std::optional<int> indexOf(const QString &code, int offset, int count)
{
    // With offset 1, code "2" is index 1: valid for a count of 2, none for a count of 1. Text
    // without digits reads as 0, which is none for an access type but index 0 for a matching
    // level.
    const int index = std::atoi(code.toUtf8().constData()) - offset;
    if (index < 0 || index >= count)
        return std::nullopt;
    return index;
}

QString codeOf(std::optional<int> index, int offset, const QString &storedCode)
{
    return index ? QString::number(*index + offset) : storedCode;
}

} // namespace

UserDialogKind UserDialogKindOf(int dialogMode)
{
    switch (dialogMode) {
    case DialogMode::Modify:
        return UserDialogKind::ModifyUser;
    case DialogMode::AddUnassignedUser:
        return UserDialogKind::AddUnassignedUser;
    case UserDialogMode::AddGgm:
        return UserDialogKind::AddGgm;
    case UserDialogMode::ModifyGgm:
        return UserDialogKind::ModifyGgm;
    default:
        return UserDialogKind::AddUser;
    }
}

bool IsAddKind(UserDialogKind kind)
{
    return kind == UserDialogKind::AddUser || kind == UserDialogKind::AddUnassignedUser ||
           kind == UserDialogKind::AddGgm;
}

int UserDialogGroup(UserDialogKind kind, const QString &clickedLabel)
{
    // The kinds with a fixed group are answered before the label is read, so the clicked node does
    // not matter to them.
    if (kind == UserDialogKind::AddUnassignedUser)
        return 0;
    if (kind == UserDialogKind::AddGgm)
        return 1;
    return GroupNumberOf(clickedLabel);
}

QString UserDialogTitle(UserDialogKind kind)
{
    switch (kind) {
    case UserDialogKind::AddGgm:
        return QStringLiteral("Add GGM");
    case UserDialogKind::ModifyUser:
        return QStringLiteral("Modify User");
    case UserDialogKind::ModifyGgm:
        return QStringLiteral("Modify GGM");
    // These kinds are listed instead of using a default, so that a compiler can warn when a new
    // kind is not handled.
    case UserDialogKind::AddUser:
    case UserDialogKind::AddUnassignedUser:
        break;
    }
    return QStringLiteral("Add User");
}

std::optional<int> AccessTypeIndex(const QString &validtype, int group)
{
    return indexOf(validtype, 1, accessTypeCount(group));
}

QString AccessTypeCode(std::optional<int> index, const QString &storedCode)
{
    return codeOf(index, 1, storedCode);
}

QString UnofferedAccessTypeText(const QString &storedCode)
{
    if (storedCode == kCardAccess)
        return QStringLiteral("Card");
    return QStringLiteral("Code ") + storedCode;
}

std::optional<int> MatchingLevelIndex(const QString &seculevel)
{
    return indexOf(seculevel, 0, kMatchingLevelCount);
}

QString MatchingLevelCode(std::optional<int> index, const QString &storedCode)
{
    return codeOf(index, 0, storedCode);
}
