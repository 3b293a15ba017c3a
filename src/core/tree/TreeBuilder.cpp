/*
 * Turns the facility, group and lock tables into one tree of plain nodes. BuildFacilityTree()
 * reads the facility name first and stops without it; AddTableNodes() then fills in the groups and
 * the locks. Lock children come from a LockChildIndex that lives for one listing.
 */
#include "core/tree/TreeBuilder.h"

#include "core/app/ProcessState.h"
#include "core/db/DbHelpers.h"
#include "core/db/DbLockGuard.h"
#include "core/tree/LockChildIndex.h"
#include "core/tree/TableListing.h"
#include "core/tree/TreeLabels.h"
#include "core/tree/TreeStatement.h"

#include <string>

namespace
{

constexpr int kNameCharacters = 20;

std::optional<QString> readFacilityName()
{
    char name[TextBufferSize(kNameCharacters)] = {};
    SQLLEN length = 0;
    const ColumnDesc columns[] = {{"name", SQL_C_CHAR, name, sizeof name, &length}};
    if (SelectById("tFacility", 1, columns) != SelectResult::Row)
        return std::nullopt;
    // A null name still counts as a facility: the tree is built with an empty root label.
    if (length == SQL_NULL_DATA)
        return QString();
    return QString::fromUtf8(name).left(kNameCharacters);
}

} // namespace

std::optional<TreeNode> BuildFacilityTree()
{
    QString &rootLabel = processState().tree.rootLabel;
    rootLabel.clear();
    const std::optional<QString> facility = readFacilityName();
    if (!facility)
        return std::nullopt;
    rootLabel = *facility;

    TreeNode root{rootLabel, TreeImage::Facility, false, {}};
    root.append(kHolidaysLabel, TreeImage::Holidays);
    // The reference from append() is used up within this line, before the next append to the root
    // could move the node.
    AddTableNodes("tGroup", root.append(kGroupManagementLabel, TreeImage::GroupManagement), 2);
    AddTableNodes("tLock", root, 4);
    root.expanded = true;
    return root;
}

TreeNode *AddTableNodes(std::string_view table, TreeNode &parent, int width)
{
    const bool locks = table == "tLock";
    const TreeImage image = locks ? TreeImage::Lock : TreeImage::Group;

    // Declared before the statement, so it is destroyed after it and the statement is freed with
    // the lock still held.
    DbLockGuard guard;
    TreeStatement listing("select distinct id, name from " + std::string(table) + " order by id");
    LockChildIndex lockChildren;
    TreeNode *last = nullptr;
    const FetchIdNameRow fetch = [&listing]() -> std::optional<IdNameRow> {
        if (!listing.fetch())
            return std::nullopt;
        const std::int32_t id = listing.integer(1);
        return IdNameRow{id, listing.text(2, kNameCharacters)};
    };
    ListTableRows(fetch, [&](const IdNameRow &row) {
        TreeNode &node = parent.append(TableNodeLabel(row.id, row.name, width), image);
        parent.expanded = true;
        if (locks) {
            node.append(kSchedulesLabel, TreeImage::Schedules);
            // Loaded at the first lock row, so a listing without locks never runs the two child
            // statements.
            if (!lockChildren.loaded())
                lockChildren.load();
            lockChildren.appendChildren(row.id, node);
            node.expanded = true;
        }
        last = &node;
    });
    // Comes after the outcomes load() recorded, so the listing's own outcome is the one that
    // remains.
    listing.recordOutcome();
    return last;
}
