#pragma once

// Column and parameter descriptors of the statement helpers (DbHelpers.h).
// The helpers bind the caller's buffers directly; the buffers must live for
// the duration of the call. Text is UTF-8: a column of at most n characters
// needs a buffer of TextBufferSize(n) bytes.

#include <sql.h>
#include <sqlext.h>

// Buffer bytes for a text of at most the given number of UTF-8 characters,
// terminator included.
constexpr SQLLEN TextBufferSize(int characters)
{
    return 4 * static_cast<SQLLEN>(characters) + 1;
}

// One result column of a select, in column order.
struct ColumnDesc {
    const char *name;  // column or expression as written in the select list
    SQLSMALLINT cType; // SQL_C_CHAR, SQL_C_LONG, SQL_C_SHORT or SQL_C_BINARY
    SQLPOINTER buffer; // receives the fetched value
    SQLLEN bufferSize; // bytes, text including its terminator
    SQLLEN *indicator; // receives the length or SQL_NULL_DATA; may be null
};

// One written column of an insert or update, in column order.
struct ParamDesc {
    const char *name;    // column name
    SQLSMALLINT cType;   // as above
    SQLSMALLINT sqlType; // normally from CurrentSqlTypes()
    const void *value;   // the value to write
    SQLLEN *length;      // bytes: 4 for integers, the text length without
                         // terminator, the byte count; SQL_NULL_DATA writes
                         // null. Also the declared column size. Not null.
};
