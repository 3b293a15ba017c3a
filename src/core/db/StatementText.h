#pragma once

// The statement texts that the helpers build, as pure functions, so that a
// text can be checked without a database. Table, column and condition texts
// are the caller's fixed program texts; values from outside never go into a
// text but into bound parameters.

#include "core/db/DbDescriptors.h"

#include <span>
#include <string>
#include <string_view>

// "select a, b from T where id=N"
std::string SelectByIdText(std::string_view table, int id, std::span<const ColumnDesc> columns);
// "select a, b from T where CONDITION"
std::string SelectWhereText(std::string_view table, std::string_view condition,
                            std::span<const ColumnDesc> columns);
// "select a, b from T where C=?" (the text is bound as the one parameter)
std::string SelectByTextText(std::string_view table, std::string_view column,
                             std::span<const ColumnDesc> columns);
// "insert into T(a, b) values (?, ?)"
std::string InsertRowText(std::string_view table, std::span<const ParamDesc> params);
// "update T set a=?, b=? where id=N"
std::string UpdateByIdText(std::string_view table, int id, std::span<const ParamDesc> params);
// "update T set a=?, b=? where CONDITION"
std::string UpdateWhereText(std::string_view table, std::string_view condition,
                            std::span<const ParamDesc> params);
// "delete from T where C=N"
std::string DeleteByIntText(std::string_view table, std::string_view column, int value);
// "delete from T where C=?" (the text is bound as the one parameter)
std::string DeleteByTextText(std::string_view table, std::string_view column);
// The fingerprint query for a group: above 9 its own users and the GGM
// group's, 0 none (g_id = 99), any other every fingerprint user.
std::string FingerprintListText(int group);
