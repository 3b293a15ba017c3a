/*
 * Searches upward for a free user ID and checks the length of an entered one, showing a message
 * when it refuses.
 */
#include "core/records/UserIds.h"

#include "core/app/Prompter.h"
#include "core/records/RecordMessages.h"
#include "core/records/UserTable.h"

namespace
{

constexpr int kLowestId = 1111;
constexpr int kHighestId = 5555;

// Every one of the four digits is 1 to 5.
bool isCandidate(int id)
{
    if (id < kLowestId || id > kHighestId)
        return false;
    // Digits are taken from the right: 1162 passes on 2 and fails on 6.
    for (int rest = id; rest > 0; rest /= 10) {
        const int digit = rest % 10;
        if (digit < 1 || digit > 5)
            return false;
    }
    return true;
}

} // namespace

std::optional<int> ProposeUserId()
{
    return ProposeUserIdBesides({});
}

std::optional<int> ProposeUserIdBesides(const std::set<int> &reserved)
{
    // The database is asked last, and only about candidates that are not reserved. A failed lookup
    // is not NoRow, so an ID whose state is unknown is passed over.
    for (int id = kLowestId; id <= kHighestId; ++id)
        if (isCandidate(id) && !reserved.contains(id) && FindUser(id) == SelectResult::NoRow)
            return id;
    return std::nullopt;
}

bool ValidateUserId(const QString &idText)
{
    if (idText.isEmpty()) {
        showMessage(kIdMandatory);
        return false;
    }
    if (idText.size() != kUserIdDigits) {
        showMessage(kWrongIdLength);
        return false;
    }
    return true;
}

QString UserIdText(int id)
{
    return QString::asprintf("%04d", id);
}
