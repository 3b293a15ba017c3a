/*
 * Wraps one ODBC query: run at construction, then stepped with fetch() and read by column. A
 * failed start shows only as a first fetch() that returns false, so reading loops end at once.
 */
#include "core/tree/TreeStatement.h"

#include "core/db/DbDescriptors.h"

#include <vector>

TreeStatement::TreeStatement(const std::string &text)
{
    m_executed = m_statement.allocated() &&
                 SQL_SUCCEEDED(SQLExecDirect(
                     m_statement.handle(),
                     reinterpret_cast<SQLCHAR *>(const_cast<char *>(text.c_str())), SQL_NTS));
}

bool TreeStatement::fetch()
{
    return m_executed && SQL_SUCCEEDED(SQLFetch(m_statement.handle()));
}

std::int32_t TreeStatement::integer(SQLUSMALLINT column) const
{
    // The return code is not looked at; a read that stores nothing leaves this 0.
    SQLINTEGER value = 0;
    SQLLEN indicator = 0;
    SQLGetData(m_statement.handle(), column, SQL_C_LONG, &value, 0, &indicator);
    return indicator == SQL_NULL_DATA ? 0 : value;
}

QString TreeStatement::text(SQLUSMALLINT column, int characters) const
{
    std::vector<char> buffer(static_cast<std::size_t>(TextBufferSize(characters)), '\0');
    SQLLEN indicator = 0;
    SQLGetData(m_statement.handle(), column, SQL_C_CHAR, buffer.data(),
               static_cast<SQLLEN>(buffer.size()), &indicator);
    if (indicator == SQL_NULL_DATA)
        return QString();
    // The limit counts characters after decoding, not UTF-8 bytes.
    return QString::fromUtf8(buffer.data()).left(characters);
}
