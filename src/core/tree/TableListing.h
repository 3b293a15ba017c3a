#pragma once

// Which rows of an id/name listing become tree nodes. A row with id 0 named
// exactly "Default" is not listed: the next row stands in for it, and when
// that row also has id 0 (or there is none) the listing ends. Pure logic
// over a row source, so the rule is the same for every table.

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

struct IdNameRow {
    std::int32_t id = 0;
    QString name;
};

// Next row of the listing, or none at its end.
using FetchIdNameRow = std::function<std::optional<IdNameRow>()>;

// Calls onRow for each listed row, in the source's order.
void ListTableRows(const FetchIdNameRow &fetch,
                   const std::function<void(const IdNameRow &)> &onRow);
