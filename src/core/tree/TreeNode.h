#pragma once

// The facility tree as plain data: what the tree view shows, built from the
// database by TreeBuilder.h and rendered by the view node by node. Nodes
// carry only their label, image and look; the rest of the program tells
// nodes apart by label alone.

#include <QString>

#include <vector>

// Index of a node's image in the tree's image strip.
enum class TreeImage : int {
    Facility = 1,
    Holidays = 2,
    GroupManagement = 3,
    Group = 4,
    Schedules = 7,
    Lock = 10,
    LockGroup = 11,
};

struct TreeNode {
    QString label;
    TreeImage image = TreeImage::Facility;
    bool expanded = false;
    std::vector<TreeNode> children;

    // Appends a child at the end and returns it (valid until the next append).
    TreeNode &append(const QString &childLabel, TreeImage childImage)
    {
        children.push_back(TreeNode{childLabel, childImage, false, {}});
        return children.back();
    }

    bool operator==(const TreeNode &) const = default;
};
