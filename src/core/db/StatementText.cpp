/*
 * Assembles SQL statement texts from table, column and condition pieces. The select and update
 * builders share a common front part and add their own where clause, while the insert and delete
 * builders write the whole text themselves. Column names appear in span order, so the question
 * marks match parameters bound in that same order.
 */
#include "core/db/StatementText.h"

namespace
{

// The separator follows each name but the last, which gets the suffix instead: a and b with "=?, "
// and "=?" give "a=?, b=?". An empty span gives empty text.
template <class Desc>
std::string joinedNames(std::span<const Desc> descs, std::string_view separator,
                        std::string_view lastSuffix = {})
{
    std::string text;
    for (std::size_t i = 0; i < descs.size(); ++i) {
        text += descs[i].name;
        text += i + 1 < descs.size() ? separator : lastSuffix;
    }
    return text;
}

std::string selectText(std::string_view table, std::span<const ColumnDesc> columns)
{
    std::string text = "select " + joinedNames(columns, ", ") + " from ";
    text += table;
    return text;
}

std::string updateText(std::string_view table, std::span<const ParamDesc> params)
{
    std::string text = "update ";
    text += table;
    text += " set " + joinedNames(params, "=?, ", "=?");
    return text;
}

} // namespace

std::string SelectByIdText(std::string_view table, int id, std::span<const ColumnDesc> columns)
{
    return selectText(table, columns) + " where id=" + std::to_string(id);
}

std::string SelectWhereText(std::string_view table, std::string_view condition,
                            std::span<const ColumnDesc> columns)
{
    std::string text = selectText(table, columns) + " where ";
    text += condition;
    return text;
}

std::string SelectByTextText(std::string_view table, std::string_view column,
                             std::span<const ColumnDesc> columns)
{
    std::string text = selectText(table, columns) + " where ";
    text += column;
    text += "=?";
    return text;
}

std::string InsertRowText(std::string_view table, std::span<const ParamDesc> params)
{
    std::string text = "insert into ";
    text += table;
    text += "(" + joinedNames(params, ", ") + ") values (";
    // Starts at 1 because the last question mark is added after the loop: three columns give "?,
    // ?, ?". At least one column is expected.
    for (std::size_t i = 1; i < params.size(); ++i)
        text += "?, ";
    text += "?)";
    return text;
}

std::string UpdateByIdText(std::string_view table, int id, std::span<const ParamDesc> params)
{
    return updateText(table, params) + " where id=" + std::to_string(id);
}

std::string UpdateWhereText(std::string_view table, std::string_view condition,
                            std::span<const ParamDesc> params)
{
    std::string text = updateText(table, params) + " where ";
    // The condition is added as it stands; any question marks in it come after those of the set
    // list, so its parameters must be bound last.
    text += condition;
    return text;
}

std::string DeleteByIntText(std::string_view table, std::string_view column, int value)
{
    std::string text = "delete from ";
    text += table;
    text += " where ";
    text += column;
    text += "=" + std::to_string(value);
    return text;
}

std::string DeleteByTextText(std::string_view table, std::string_view column)
{
    std::string text = "delete from ";
    text += table;
    text += " where ";
    text += column;
    text += "=?";
    return text;
}

std::string FingerprintListText(int group)
{
    // The brackets keep the or-chain together, as "and" binds tighter and a group filter may
    // follow.
    const std::string head = "select id, fpdata from tuser where (validtype = '1' or validtype = "
                             "'4' or validtype = 'A' or validtype = 'B')";
    // Group 12 gives "(g_id = 12 or g_id = 1)"; groups 1 to 9, and negative ones, fall through to
    // the unfiltered query.
    if (group > 9)
        return head + " and (g_id = " + std::to_string(group) + " or g_id = 1) order by id";
    if (group == 0)
        return head + " and g_id = 99 order by id";
    return head + " order by id";
}
