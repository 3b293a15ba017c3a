#include "core/app/FacilityRecord.h"

#include "core/app/PasswordHash.h"
#include "core/db/SqlTypeTable.h"

#include <QByteArray>

#include <algorithm>
#include <deque>
#include <vector>

namespace
{

constexpr char kTable[] = "tFacility";

// The columns of one write; the descriptors point into the entries.
class FacilityParams
{
  public:
    void integer(const char *name, SQLINTEGER value)
    {
        m_entries.push_back({name, SQL_C_LONG, CurrentSqlTypes().integer, {}, value, 4});
    }
    void text(const char *name, QByteArray value)
    {
        const auto length = static_cast<SQLLEN>(value.size());
        m_entries.push_back(
            {name, SQL_C_CHAR, CurrentSqlTypes().variableCharacter, std::move(value), 0, length});
    }
    std::vector<ParamDesc> descriptors()
    {
        std::vector<ParamDesc> params;
        for (Entry &entry : m_entries) {
            const void *value = entry.cType == SQL_C_LONG
                                    ? static_cast<const void *>(&entry.integer)
                                    : entry.text.constData();
            params.push_back({entry.name, entry.cType, entry.sqlType, value, &entry.length});
        }
        return params;
    }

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
};

QByteArray bytes(const std::string &text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// A fetched text column: the bytes up to the indicator's length (a null
// reads as empty).
std::string fetched(const std::vector<char> &buffer, SQLLEN indicator)
{
    if (indicator <= 0)
        return {};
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
    if (result == SelectResult::Row) {
        record->name = QString::fromStdString(fetched(name, nameLength));
        record->pwd = fetched(pwd, pwdLength);
    }
    return result;
}

SelectResult ProbeFacility()
{
    std::vector<char> pwd(TextBufferSize(kStoredPasswordLength), '\0');
    const ColumnDesc columns[] = {
        {"pwd", SQL_C_CHAR, pwd.data(), static_cast<SQLLEN>(pwd.size()), nullptr}};
    return SelectWhere(kTable, "id = 1", columns);
}

bool InsertFacility(const QString &name, const std::string &pwd)
{
    FacilityParams params;
    params.integer("id", kFacilityId);
    params.text("name", name.toUtf8());
    params.text("pwd", bytes(pwd));
    return InsertRow(kTable, params.descriptors());
}

bool UpdateFacility(const QString &name, const std::string *pwd)
{
    FacilityParams params;
    params.text("name", name.toUtf8());
    if (pwd)
        params.text("pwd", bytes(*pwd));
    return UpdateById(kTable, kFacilityId, params.descriptors());
}

bool UpdateFacilityPassword(const std::string &pwd)
{
    FacilityParams params;
    params.text("pwd", bytes(pwd));
    return UpdateById(kTable, kFacilityId, params.descriptors());
}
