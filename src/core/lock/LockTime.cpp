/*
 * Places each field of a LockTime at its own byte index, so the memory layout of the struct never
 * reaches the lock.
 */
#include "core/lock/LockTime.h"

#include "core/lock/LockBytes.h"

std::array<std::uint8_t, kLockTimeSize> encodeLockTime(const LockTime &time)
{
    // The braces zero the array, which supplies byte 7.
    std::array<std::uint8_t, kLockTimeSize> bytes{};
    lockbytes::putLe16(bytes.data(), time.year);
    bytes[2] = time.month;
    bytes[3] = time.day;
    bytes[4] = time.hour;
    bytes[5] = time.minute;
    bytes[6] = time.second;
    return bytes;
}

LockTime decodeLockTime(std::span<const std::uint8_t, kLockTimeSize> bytes)
{
    return {lockbytes::getLe16(bytes.data()), bytes[2], bytes[3], bytes[4], bytes[5], bytes[6]};
}
