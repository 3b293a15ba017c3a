/*
 * Asks the ODBC catalog for a column's size in up to two lookups, the second with both names in
 * lower case, each under its own DbLockGuard. A failed call and an unknown column both come out as
 * none, without a message.
 */
#include "core/db/ColumnSize.h"

#include "core/db/DbConnection.h"
#include "core/db/DbLockGuard.h"
#include "core/db/DbStatement.h"

#include <QByteArray>

#include <string>

namespace
{

// Position of COLUMN_SIZE in a SQLColumns result row, counted from 1.
constexpr SQLUSMALLINT kColumnSizeColumn = 7;

std::optional<int> lookUp(std::string table, std::string column)
{
    DbLockGuard guard;
    DbStatement statement;
    if (!statement.allocated())
        return std::nullopt;
    SQLINTEGER size = 0;
    SQLLEN indicator = 0;
    // The calls run left to right and stop at the first failure. Just the first row is read, and a
    // NULL size counts as not listed.
    const bool listed =
        SQL_SUCCEEDED(SQLColumns(statement.handle(), nullptr, 0, nullptr, 0,
                                 reinterpret_cast<SQLCHAR *>(table.data()), SQL_NTS,
                                 reinterpret_cast<SQLCHAR *>(column.data()), SQL_NTS)) &&
        SQL_SUCCEEDED(
            SQLBindCol(statement.handle(), kColumnSizeColumn, SQL_C_SLONG, &size, 0, &indicator)) &&
        SQL_SUCCEEDED(SQLFetch(statement.handle())) && indicator != SQL_NULL_DATA;
    return listed ? std::optional<int>(size) : std::nullopt;
}

std::string lower(std::string_view text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size())).toLower().toStdString();
}

} // namespace

std::optional<int> ReadColumnSize(std::string_view table, std::string_view column)
{
    if (GetDbState() == DbState::Unusable)
        return std::nullopt;
    if (const std::optional<int> size = lookUp(std::string(table), std::string(column)))
        return size;
    return lookUp(lower(table), lower(column));
}
