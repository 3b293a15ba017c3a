/*
 * Stores, changes, deletes and loads holiday rows by building column descriptors and handing them
 * to the shared statement helpers. Inserts and updates take their three text columns from
 * addTexts, so both write the same set. Loading and deleting go by name, changing goes by id, and
 * a new id is found by probing one candidate after another.
 */
#include "core/records/HolidayRecords.h"

#include "core/db/DbHelpers.h"
#include "core/db/ParamBuilder.h"

#include <vector>

namespace
{

constexpr char kTable[] = "tHoliday";
constexpr int kDateLength = 4;

// The written texts of a holiday, after whatever the caller put first.
void addTexts(ParamBuilder &params, const QString &name, const QString &start, const QString &end)
{
    params.text("name", name);
    params.text("start_date", start);
    params.text("end_date", end);
}

// Only SelectResult::Row counts as taken. A failed select reads as free, which also ends the open
// loop in ProposeHolidayId.
bool hasRow(int id)
{
    SQLINTEGER found = 0;
    const ColumnDesc columns[] = {{"id", SQL_C_LONG, &found, 0, nullptr}};
    return SelectById(kTable, id, columns) == SelectResult::Row;
}

} // namespace

int ProposeHolidayId()
{
    // Gaps are filled first: with 1 and 5 stored, 3 is proposed.
    for (int id : {1, 3, 5, 7, 9})
        if (!hasRow(id))
            return id;
    int id = 11;
    while (hasRow(id))
        id += 2;
    return id;
}

bool AddHoliday(int id, const QString &name, const QString &start, const QString &end)
{
    ParamBuilder params;
    params.integer("id", id);
    addTexts(params, name, start, end);
    return InsertRow(kTable, params.descriptors());
}

bool ModifyHoliday(int id, const QString &name, const QString &start, const QString &end)
{
    // The id only picks the row and is not among the written columns, so a change keeps the
    // holiday's key.
    ParamBuilder params;
    addTexts(params, name, start, end);
    return UpdateById(kTable, id, params.descriptors());
}

bool DeleteHolidayByName(const QString &name)
{
    return DeleteByText(kTable, "name", name.toStdString());
}

std::optional<HolidayRecord> LoadHolidayByName(const QString &name)
{
    SQLINTEGER id = 0;
    // The descriptors hold bare pointers into these buffers, so the buffers must keep their size
    // and outlive the select.
    std::vector<char> nameText(TextBufferSize(kHolidayNameLength), '\0');
    std::vector<char> start(TextBufferSize(kDateLength), '\0');
    std::vector<char> end(TextBufferSize(kDateLength), '\0');
    const auto text = [](const char *column, std::vector<char> &buffer) {
        return ColumnDesc{column, SQL_C_CHAR, buffer.data(), static_cast<SQLLEN>(buffer.size()),
                          nullptr};
    };
    const ColumnDesc columns[] = {{"id", SQL_C_LONG, &id, 0, nullptr},
                                  text("name", nameText),
                                  text("start_date", start),
                                  text("end_date", end)};
    if (SelectByText(kTable, "name", name.toStdString(), columns) != SelectResult::Row)
        return std::nullopt;
    return HolidayRecord{id, QString::fromUtf8(nameText.data()), QString::fromUtf8(start.data()),
                         QString::fromUtf8(end.data())};
}
