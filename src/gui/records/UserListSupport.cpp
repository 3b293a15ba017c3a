/*
 * Gives a list the shared user columns and reads back the IDs of the chosen rows; both depend on
 * the ID standing in column 0.
 */
#include "gui/records/UserListSupport.h"

#include "gui/ui/ReportList.h"

void addUserListColumns(ReportList &list)
{
    static const struct {
        const char *title;
        int width;
    } kColumns[] = {{"User ID", 57}, {"Name", 150}, {"Group", 120},
                    {"Type", 50},    {"FP", 30},    {"Cardnumber", 90}};
    int index = 0;
    for (const auto &column : kColumns)
        list.insertColumn(index++, QString::fromLatin1(column.title), column.width);
    list.setFullRowSelect(true);
    list.setFixedRowHeight(20);
}

std::vector<int> chosenUserIds(const ReportList &list)
{
    std::vector<int> ids;
    // Text that is not a number yields 0, since toInt is not asked whether it succeeded.
    for (const int row : list.chosenRows())
        ids.push_back(list.text(row, 0).toInt());
    return ids;
}
