#pragma once

// Builds the widget of a tree context menu from its fixed items: the exact
// texts, in order, with separators; each action carries its command id as
// data. The add-group item is disabled when asked. Building does not show
// the menu, so its content can be read without opening it.
// User-interface thread.

#include <QMenu>

#include <memory>

// The menu (objectName "nodeMenu", property "menuId"), owned by the caller.
std::unique_ptr<QMenu> CreateNodeMenu(int menu, bool addGroupGreyed, QWidget *parent);
