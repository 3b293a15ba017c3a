/*
 * Maps the facility row to and from the statement helpers. Reads describe local buffers as columns
 * and turn them into strings after the fetch; writes collect named parameters and pass on the
 * helper's result. The functions keep no state between calls.
 */
#include "core/app/FacilityRecord.h"

#include "core/app/PasswordHash.h"
#include "core/db/ParamBuilder.h"

#include <algorithm>
#include <vector>

namespace
{

constexpr char kTable[] = "tFacility";

// A fetched text column: the bytes up to the indicator's length (a null
// reads as empty).
std::string fetched(const std::vector<char> &buffer, SQLLEN indicator)
{
    // ODBC reports a null column as a negative indicator and an empty text as 0.
    if (indicator <= 0)
        return {};
    // When text is cut to fit, the indicator can still give the full length, so it is capped at
    // the buffer less its terminator: an indicator of 30 with a 21-byte buffer copies 20 bytes.
    const auto length =
        std::min<std::size_t>(static_cast<std::size_t>(indicator), buffer.size() - 1);
    return std::string(buffer.data(), length);
}

} // namespace

SelectResult ReadFacility(FacilityRecord *record)
{
    std::vector<char> name(TextBufferSize(kFacilityNameLength), '\0');
    std::vector<char> pwd(TextBufferSize(kStoredPasswordLength), '\0');
    SQLLEN nameLength = 0;
    SQLLEN pwdLength = 0;
    const ColumnDesc columns[] = {
        {"name", SQL_C_CHAR, name.data(), static_cast<SQLLEN>(name.size()), &nameLength},
        {"pwd", SQL_C_CHAR, pwd.data(), static_cast<SQLLEN>(pwd.size()), &pwdLength}};
    const SelectResult result = SelectById(kTable, kFacilityId, columns);
    // On any other result the caller's record is left untouched.
    if (result == SelectResult::Row) {
        record->name = QString::fromStdString(fetched(name, nameLength));
        record->pwd = fetched(pwd, pwdLength);
    }
    return result;
}

SelectResult ProbeFacility()
{
    // The fetched value is dropped; only the result matters.
    std::vector<char> pwd(TextBufferSize(kStoredPasswordLength), '\0');
    const ColumnDesc columns[] = {
        {"pwd", SQL_C_CHAR, pwd.data(), static_cast<SQLLEN>(pwd.size()), nullptr}};
    return SelectWhere(kTable, "id = 1", columns);
}

bool InsertFacility(const QString &name, const std::string &pwd)
{
    ParamBuilder params;
    params.integer("id", kFacilityId);
    params.text("name", name);
    params.text("pwd", QString::fromStdString(pwd));
    return InsertRow(kTable, params.descriptors());
}

bool UpdateFacility(const QString &name, const std::string *pwd)
{
    ParamBuilder params;
    params.text("name", name);
    // A null pointer leaves the column out of the statement, so the stored password stays. An
    // empty string is not null and would overwrite it.
    if (pwd)
        params.text("pwd", QString::fromStdString(*pwd));
    return UpdateById(kTable, kFacilityId, params.descriptors());
}

bool UpdateFacilityPassword(const std::string &pwd)
{
    ParamBuilder params;
    params.text("pwd", QString::fromStdString(pwd));
    return UpdateById(kTable, kFacilityId, params.descriptors());
}
