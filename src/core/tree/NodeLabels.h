#pragma once

// What a click on the tree found: whether it hit a node, and the labels of
// that node, its parent and its grandparent (empty where there is none).

#include <QString>

struct NodeLabels {
    bool hit = false;
    QString self;
    QString parent;
    QString grandParent;

    bool operator==(const NodeLabels &) const = default;
};
