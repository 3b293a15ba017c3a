/*
 * Owns one statement handle from construction to destruction and passes its diagnostics to
 * RecordOutcome.
 */
#include "core/db/DbStatement.h"

#include "core/app/ProcessState.h"
#include "core/db/DbStatus.h"

DbStatement::DbStatement()
{
    SQLHSTMT handle = SQL_NULL_HSTMT;
    if (SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, processState().db.connection, &handle)))
        m_handle = handle;
}

DbStatement::~DbStatement()
{
    if (m_handle != SQL_NULL_HSTMT)
        SQLFreeHandle(SQL_HANDLE_STMT, m_handle);
}

DbState DbStatement::recordOutcome() const
{
    if (m_handle != SQL_NULL_HSTMT)
        return RecordOutcome(SQL_HANDLE_STMT, m_handle);
    // ODBC leaves the diagnostic of a failed statement allocation on the connection it was asked
    // of.
    return RecordOutcome(SQL_HANDLE_DBC, processState().db.connection);
}
