/*
 * Collects column values as entries and, on request, produces descriptors that point at them. Each
 * add method fixes the SQL type at the moment of the call, so the database kind must be set
 * before. The optional overloads reuse the plain ones and then turn the new entry into a null.
 */
#include "core/db/ParamBuilder.h"

#include "core/db/SqlTypeTable.h"

ParamBuilder &ParamBuilder::integer(const char *name, SQLINTEGER value)
{
    m_entries.push_back({name, SQL_C_LONG, CurrentSqlTypes().integer, {}, value, 4});
    return *this;
}

ParamBuilder &ParamBuilder::integer(const char *name, std::optional<SQLINTEGER> value)
{
    integer(name, value.value_or(0));
    // Only the length marks the null; the 0 stored as value is a placeholder.
    if (!value)
        m_entries.back().length = SQL_NULL_DATA;
    return *this;
}

ParamBuilder &ParamBuilder::text(const char *name, const QString &value)
{
    QByteArray utf8 = value.toUtf8();
    // Taken before the move below empties the array.
    const auto length = static_cast<SQLLEN>(utf8.size());
    m_entries.push_back(
        {name, SQL_C_CHAR, CurrentSqlTypes().variableCharacter, std::move(utf8), 0, length});
    return *this;
}

ParamBuilder &ParamBuilder::text(const char *name, const std::optional<QString> &value)
{
    text(name, value.value_or(QString()));
    if (!value)
        m_entries.back().length = SQL_NULL_DATA;
    return *this;
}

ParamBuilder &ParamBuilder::bytes(const char *name, const QByteArray &value)
{
    m_entries.push_back({name, SQL_C_BINARY, CurrentSqlTypes().longBinary, value, 0,
                         static_cast<SQLLEN>(value.size())});
    return *this;
}

std::span<const ParamDesc> ParamBuilder::descriptors()
{
    // Rebuilt on each call, so a span from an earlier call must no longer be used.
    m_descriptors.clear();
    for (Entry &entry : m_entries) {
        const void *value = entry.cType == SQL_C_LONG ? static_cast<const void *>(&entry.integer)
                                                      : entry.bytes.constData();
        m_descriptors.push_back({entry.name, entry.cType, entry.sqlType, value, &entry.length});
    }
    return m_descriptors;
}
