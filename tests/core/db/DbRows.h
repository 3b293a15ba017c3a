#pragma once

// Small builders of parameter and column descriptors for the tests, over
// values that live as long as the builder.

#include "core/db/DbDescriptors.h"
#include "core/db/SqlTypeTable.h"

#include <cstring>
#include <deque>
#include <span>
#include <string>
#include <vector>

// Parameters by name and value; the descriptors point into the list, so
// they are made afresh each time the list is handed to a helper.
class TestParams
{
  public:
    TestParams &integer(const char *name, SQLINTEGER value)
    {
        m_entries.push_back({name, SQL_C_LONG, CurrentSqlTypes().integer, value, {}, 4});
        return *this;
    }
    TestParams &text(const char *name, const std::string &value, bool fixed = false)
    {
        const SqlTypeRow &types = CurrentSqlTypes();
        m_entries.push_back({name, SQL_C_CHAR,
                             fixed ? types.fixedCharacter : types.variableCharacter, 0, value,
                             static_cast<SQLLEN>(value.size())});
        return *this;
    }
    TestParams &bytes(const char *name, const std::string &value)
    {
        m_entries.push_back({name, SQL_C_BINARY, CurrentSqlTypes().longBinary, 0, value,
                             static_cast<SQLLEN>(value.size())});
        return *this;
    }
    TestParams &null(const char *name, SQLSMALLINT sqlType)
    {
        m_entries.push_back({name, SQL_C_CHAR, sqlType, 0, {}, SQL_NULL_DATA});
        return *this;
    }
    operator std::span<const ParamDesc>() const
    {
        m_params.clear();
        for (Entry &entry : m_entries) {
            const void *value = entry.cType == SQL_C_LONG
                                    ? static_cast<const void *>(&entry.integer)
                                    : entry.text.data();
            m_params.push_back({entry.name, entry.cType, entry.sqlType, value, &entry.length});
        }
        return m_params;
    }

  private:
    struct Entry {
        const char *name;
        SQLSMALLINT cType;
        SQLSMALLINT sqlType;
        SQLINTEGER integer;
        std::string text;
        SQLLEN length;
    };
    mutable std::deque<Entry> m_entries;
    mutable std::vector<ParamDesc> m_params;
};

// One text and one integer column target with their indicators.
struct TextColumn {
    explicit TextColumn(int characters, const char *initial = "")
        : buffer(static_cast<std::size_t>(TextBufferSize(characters)), '\0')
    {
        std::strncpy(buffer.data(), initial, buffer.size() - 1);
    }
    ColumnDesc desc(const char *name)
    {
        return {name, SQL_C_CHAR, buffer.data(), static_cast<SQLLEN>(buffer.size()), &indicator};
    }
    std::string value() const { return buffer.data(); }

    std::vector<char> buffer;
    SQLLEN indicator = 12345;
};

struct IntColumn {
    explicit IntColumn(SQLINTEGER initial = 0) : value(initial) {}
    ColumnDesc desc(const char *name) { return {name, SQL_C_LONG, &value, 0, &indicator}; }

    SQLINTEGER value;
    SQLLEN indicator = 12345;
};
