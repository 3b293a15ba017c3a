/*
 * Picks one of two constant rows of SQL type codes by database kind; the references returned stay
 * valid for the whole run.
 */
#include "core/db/SqlTypeTable.h"

namespace
{

constexpr SqlTypeRow kStandardTypes{SQL_INTEGER,   SQL_SMALLINT,     SQL_CHAR,
                                    SQL_VARCHAR,   SQL_LONGVARCHAR,  SQL_BINARY,
                                    SQL_VARBINARY, SQL_LONGVARBINARY};
// Differs from the standard row only in the two integer types.
constexpr SqlTypeRow kOracleTypes{SQL_DECIMAL,     SQL_DECIMAL, SQL_CHAR,      SQL_VARCHAR,
                                  SQL_LONGVARCHAR, SQL_BINARY,  SQL_VARBINARY, SQL_LONGVARBINARY};

} // namespace

const SqlTypeRow &SqlTypesFor(DbKind kind)
{
    return kind == DbKind::Oracle ? kOracleTypes : kStandardTypes;
}

const SqlTypeRow &CurrentSqlTypes()
{
    return SqlTypesFor(GetDbKind());
}
