/*
 * Maps group numbers to their list labels and back, and to the schedule types of membership rows.
 */
#include "core/records/GroupNumbers.h"

#include <cstdlib>

QString GroupNumberLabel(int group)
{
    switch (group) {
    case GroupNumber::Gm:
        return QStringLiteral(" 2  (GM)");
    case GroupNumber::Passage:
        return QStringLiteral(" 3  (Passage)");
    case GroupNumber::UserGroup4:
    case GroupNumber::UserGroup5:
        return QString::asprintf(" %d  (User Group)", group);
    default:
        return QString();
    }
}

// " 4  (User Group)" gives 4, since atoi stops at the first character after the digits; a text
// without a leading number gives 0, the same value as Unassigned.
int GroupNumberOfListText(const QString &text)
{
    return std::atoi(text.toUtf8().constData()); // atoi skips the leading blanks
}

int GroupRowType(int group)
{
    switch (group) {
    case GroupNumber::Ggm:
    case GroupNumber::Gm:
        return 1;
    case GroupNumber::Passage:
    case GroupNumber::UserGroup4:
    case GroupNumber::UserGroup5:
        return group;
    default:
        return 0;
    }
}

// The two types differ for Passage alone: the group's own row gets 3, its users' rows get 2.
int UserRowType(int group)
{
    return group == GroupNumber::Passage ? 2 : GroupRowType(group);
}
