#pragma once

// Builds the facility tree from the database: the facility (root), its
// holidays, the user groups under "User & Group Management", and the locks,
// each with its "Schedules" node, the groups placed on it and the locks
// listed under it. Each table listing holds the database lock for its whole
// run, nested statements included. User-interface thread.

#include "core/tree/TreeNode.h"

#include <optional>
#include <string_view>

// The whole tree, or none without a facility row (or when reading it
// fails). Stores the root label in the tree state, cleared first, so that
// an empty tree has an empty root label.
std::optional<TreeNode> BuildFacilityTree();

// Lists "select distinct id, name from <table> order by id" under parent as
// "[id]  name" nodes, the id padded to width digits; tLock rows get their
// lock children. Records the listing's outcome as the database state and
// returns the last node inserted (null for none), valid until parent
// changes. A failing listing adds nothing.
TreeNode *AddTableNodes(std::string_view table, TreeNode &parent, int width);
