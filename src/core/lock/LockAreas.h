#pragma once

// The program's request and reply areas of the lock command channel and
// their lengths, kept in the process state. Callers build a request in the
// request area and read the last reply from the reply area, both on the
// user-interface thread; the channel's worker threads never touch them.

#include <cstddef>
#include <cstdint>
#include <vector>

// Size of each area: the largest reply the lock sends.
inline constexpr std::size_t kLockAreaSize = 524288;

struct LockAreas {
    std::vector<std::uint8_t> request = std::vector<std::uint8_t>(kLockAreaSize);
    std::int32_t requestLength = 0;
    // Bytes beyond replyLength keep the content of older replies.
    std::vector<std::uint8_t> reply = std::vector<std::uint8_t>(kLockAreaSize);
    std::int32_t replyLength = 0; // 0: no reply
};
