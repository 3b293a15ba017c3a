/*
 * Stores integers and UTF-8 texts as entries and exposes them as descriptors in the order they
 * were added.
 */
#include "core/db/ParamList.h"

#include "core/db/SqlTypeTable.h"

void ParamList::integer(const char *name, SQLINTEGER value)
{
    m_entries.push_back({name, SQL_C_LONG, CurrentSqlTypes().integer, {}, value, 4});
}

void ParamList::text(const char *name, const QString &value)
{
    QByteArray utf8 = value.toUtf8();
    // The length must be read before the array is moved into the entry.
    const auto length = static_cast<SQLLEN>(utf8.size());
    m_entries.push_back(
        {name, SQL_C_CHAR, CurrentSqlTypes().variableCharacter, std::move(utf8), 0, length});
}

std::span<const ParamDesc> ParamList::descriptors()
{
    m_descriptors.clear();
    for (Entry &entry : m_entries) {
        // The C type decides which member holds the value; the other is unused.
        const void *value = entry.cType == SQL_C_LONG ? static_cast<const void *>(&entry.integer)
                                                      : entry.text.constData();
        m_descriptors.push_back({entry.name, entry.cType, entry.sqlType, value, &entry.length});
    }
    return m_descriptors;
}
