#pragma once

// Whether another group may be added: the add-group item of the context
// menus is greyed while groups 1 to 5 all exist. User-interface thread.

#include <optional>

// The number of groups above 0 ("count(*)" of tgroup where "id > 0"); none
// when it cannot be read.
std::optional<int> ReadGroupCount();

// True when the count is 5; an unreadable count leaves the item enabled.
bool AddGroupGreyed();
