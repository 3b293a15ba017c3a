/*
 * Pulls rows from a source and passes on those to be listed.
 */
#include "core/tree/TableListing.h"

namespace
{

bool isDefaultRow(const IdNameRow &row)
{
    return row.id == 0 && row.name == QLatin1String("Default");
}

} // namespace

void ListTableRows(const FetchIdNameRow &fetch, const std::function<void(const IdNameRow &)> &onRow)
{
    while (std::optional<IdNameRow> row = fetch()) {
        if (isDefaultRow(*row)) {
            // Rows 0 "Default", 1 "A", 2 "B" list 1 and 2.
            row = fetch();
            if (!row || row->id == 0)
                return;
        }
        onRow(*row);
    }
}
