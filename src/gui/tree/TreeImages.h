#pragma once

// The tree's 16 x 16 node images, drawn once when the tree is first built:
// facility, holidays, user and group management, group, schedules, lock and
// a group placed on a lock. User-interface thread.

#include "core/tree/TreeNode.h"

#include <QIcon>

#include <map>

class TreeImages
{
  public:
    static constexpr int kSize = 16;

    TreeImages();

    QIcon icon(TreeImage image) const;

  private:
    std::map<TreeImage, QIcon> m_icons;
};
