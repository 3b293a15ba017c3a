#pragma once

// The lock's clock value as it travels in SetClock requests and GetClock
// replies: an 8-byte record, encoded and decoded field by field. Plain
// values, usable from any thread.

#include <array>
#include <cstdint>
#include <span>

struct LockTime {
    std::uint16_t year = 0;
    std::uint8_t month = 0;  // 1-12 when valid
    std::uint8_t day = 0;    // 1-31 when valid
    std::uint8_t hour = 0;   // 0-23 when valid
    std::uint8_t minute = 0; // 0-59 when valid
    std::uint8_t second = 0; // 0-59 when valid

    friend bool operator==(const LockTime &, const LockTime &) = default;
};

inline constexpr std::size_t kLockTimeSize = 8;

// Year little-endian in bytes 0-1, then month, day, hour, minute, second;
// byte 7 is 0.
std::array<std::uint8_t, kLockTimeSize> encodeLockTime(const LockTime &time);
// Takes the fields as they stand, without checking them; byte 7 is ignored.
LockTime decodeLockTime(std::span<const std::uint8_t, kLockTimeSize> bytes);
