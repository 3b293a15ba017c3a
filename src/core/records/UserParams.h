#pragma once

// The bound parameters of one write of a user's rows (tUser and the user's
// tGroupSchedule membership rows): columns added in order by name and
// value, descriptors made for the statement helpers. The builder owns the
// values, so it must outlive the helper call. User-interface thread.

#include "core/db/DbDescriptors.h"

#include <QByteArray>
#include <QString>

#include <deque>
#include <optional>
#include <vector>

class UserParams
{
  public:
    UserParams &integer(const char *name, SQLINTEGER value);
    // Null when there is no value.
    UserParams &integer(const char *name, std::optional<SQLINTEGER> value);
    UserParams &text(const char *name, const QString &value);
    // Null when there is no value.
    UserParams &text(const char *name, const std::optional<QString> &value);
    UserParams &bytes(const char *name, const QByteArray &value);

    // Points into the builder; valid while the builder is not changed.
    std::vector<ParamDesc> descriptors();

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
};
