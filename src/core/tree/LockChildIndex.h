#pragma once

// The nodes under every lock node after its "Schedules" node: the groups
// placed on the lock, then the locks listed under it. Each source statement
// runs once, ordered by lock and group or lock number, and its rows are
// sorted out by lock number, so a tree of hundreds of locks costs two
// statements instead of two per lock. Call load() holding the database
// lock. User-interface thread.

#include "core/tree/TreeNode.h"

#include <unordered_map>
#include <vector>

class LockChildIndex
{
  public:
    // Runs the lock-group and the lock-row statements, recording each
    // outcome as the database state. A failed statement contributes no nodes.
    void load();
    bool loaded() const { return m_loaded; }

    // Appends the lock's group nodes, then its lock-row nodes.
    void appendChildren(int lockNumber, TreeNode &lockNode) const;

  private:
    struct Children {
        std::vector<QString> groups;
        std::vector<QString> locks;
    };

    std::unordered_map<int, Children> m_byLock;
    bool m_loaded = false;
};
