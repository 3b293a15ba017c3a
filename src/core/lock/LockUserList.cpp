/*
 * Reads the stated count first, then as many whole IDs as both that count and the reply's size
 * allow.
 */
#include "core/lock/LockUserList.h"

#include "core/lock/LockBytes.h"

#include <algorithm>

namespace
{

constexpr std::size_t kCountOffset = 1;
constexpr std::size_t kIdsOffset = 9;
constexpr std::size_t kIdSize = 4;

} // namespace

LockUserList parseLockUserList(std::span<const std::uint8_t> reply)
{
    LockUserList list;
    if (reply.size() < kCountOffset + 4)
        return list;
    list.statedCount = static_cast<std::int32_t>(lockbytes::getBe32(reply.data() + kCountOffset));
    // A negative count must stop here, as the cast to size_t below would make it huge.
    if (list.statedCount <= 0 || reply.size() <= kIdsOffset)
        return list;
    // The division drops a partial ID: 18 bytes hold (18 - 9) / 4 = 2, even if 5 are stated.
    const std::size_t held = (reply.size() - kIdsOffset) / kIdSize;
    const std::size_t count = std::min(held, static_cast<std::size_t>(list.statedCount));
    list.ids.reserve(static_cast<qsizetype>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t *id = reply.data() + kIdsOffset + i * kIdSize;
        list.ids << lockUserIdText(static_cast<std::int32_t>(lockbytes::getLe32(id)));
    }
    return list;
}

QString lockUserIdText(std::int32_t id)
{
    return QString::asprintf("%04d", id);
}
