#pragma once

// The written columns of one insert or update, built column by column in
// statement order and handed to the statement helpers (DbHelpers.h) as
// parameter descriptors. The list owns the values; the descriptors point
// into it and stay valid while the list lives and gains no column.
// Integers are bound with the SQL integer type of the current database
// kind, texts as UTF-8 with its variable-character type. Any thread.

#include "core/db/DbDescriptors.h"

#include <QByteArray>
#include <QString>

#include <deque>
#include <span>
#include <vector>

class ParamList
{
  public:
    void integer(const char *name, SQLINTEGER value);
    void text(const char *name, const QString &value);

    std::span<const ParamDesc> descriptors();

  private:
    struct Entry {
        const char *name;
        SQLSMALLINT cType;
        SQLSMALLINT sqlType;
        QByteArray text;
        SQLINTEGER integer;
        SQLLEN length;
    };
    std::deque<Entry> m_entries; // keeps its elements in place as it grows
    std::vector<ParamDesc> m_descriptors;
};
