#pragma once

// The written columns of one insert or update, built column by column in
// statement order and handed to the statement helpers (DbHelpers.h) as
// parameter descriptors. The builder owns the values; the descriptors point
// into it and stay valid while it lives and gains no column.
// Integers are bound with the SQL integer type of the current database
// kind, texts as UTF-8 with its variable-character type, bytes with its
// long-binary type; an empty optional writes a null. Any thread.

#include "core/db/DbDescriptors.h"

#include <QByteArray>
#include <QString>

#include <deque>
#include <optional>
#include <span>
#include <vector>

class ParamBuilder
{
  public:
    ParamBuilder &integer(const char *name, SQLINTEGER value);
    ParamBuilder &integer(const char *name, std::optional<SQLINTEGER> value);
    ParamBuilder &text(const char *name, const QString &value);
    ParamBuilder &text(const char *name, const std::optional<QString> &value);
    ParamBuilder &bytes(const char *name, const QByteArray &value);

    std::span<const ParamDesc> descriptors();

  private:
    struct Entry {
        const char *name;
        SQLSMALLINT cType;
        SQLSMALLINT sqlType;
        QByteArray bytes;
        SQLINTEGER integer;
        SQLLEN length;
    };
    std::deque<Entry> m_entries; // keeps its elements in place as it grows
    std::vector<ParamDesc> m_descriptors;
};
