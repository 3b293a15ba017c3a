/*
 * Matches text from the driver manager's list: the name without regard to case, the description
 * against a fixed table of words.
 */
#include "core/db/DataSourceCheck.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

bool IsAuditDataSourceName(std::string_view name)
{
    constexpr std::string_view audit = "AUDIT";
    // The length is compared first, since std::equal would read past the end of audit for a longer
    // name.
    return name.size() == audit.size() &&
           std::equal(name.begin(), name.end(), audit.begin(), [](char a, char b) {
               return std::toupper(static_cast<unsigned char>(a)) == b;
           });
}

DbKind KindFromDriverDescription(std::string_view description, DbKind current)
{
    static constexpr std::array<std::pair<std::string_view, DbKind>, 4> words{{
        {"Access", DbKind::Access},
        {"SQL Server", DbKind::SqlServer},
        {"Oracle", DbKind::Oracle},
        {"UniSQL", DbKind::UniSql},
    }};
    // No early exit: "Access to Oracle" passes through Access and ends as Oracle.
    for (const auto &[word, kind] : words) {
        if (description.find(word) != std::string_view::npos)
            current = kind;
    }
    return current;
}
