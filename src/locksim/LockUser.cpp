/*
 * Checks a user ID digit by digit, so 1234 passes while 1204 and 1236 do not.
 */
#include "locksim/LockUser.h"

namespace locksim
{

bool isValidUserId(std::uint32_t id)
{
    if (id < 1000 || id > 9999)
        return false;
    for (int place = 0; place < 4; ++place, id /= 10) {
        const std::uint32_t digit = id % 10;
        if (digit < 1 || digit > 5)
            return false;
    }
    return true;
}

} // namespace locksim
