#pragma once

// The SQL type codes that callers put into parameter descriptors, one row
// per kind of back end. Oracle has no integer type of its own and takes
// DECIMAL; every other kind, UniSQL included, takes the standard ODBC codes.

#include "core/db/DbConnection.h"

struct SqlTypeRow {
    SQLSMALLINT integer;
    SQLSMALLINT smallInteger;
    SQLSMALLINT fixedCharacter;
    SQLSMALLINT variableCharacter;
    SQLSMALLINT longCharacter;
    SQLSMALLINT binary;
    SQLSMALLINT variableBinary;
    SQLSMALLINT longBinary;
};

const SqlTypeRow &SqlTypesFor(DbKind kind);
// The row of the current database kind.
const SqlTypeRow &CurrentSqlTypes();
