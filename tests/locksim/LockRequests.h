/*
 * Builders return complete requests as byte vectors, ready to be sent in an exchange. Most of the
 * variable ones start from a zero-filled buffer and overwrite known offsets, so a field nobody
 * sets goes out as 0. withId and entry hold the layouts that several commands share, and the
 * output of userRecord and fingerTemplate is the input of putUser. In the other direction, le32
 * picks numbers out of replies and auditEvents turns the saved JSON trail into comparable values.
 */
#pragma once

// Requests as the PC builds them (command code in byte 0, numbers least
// significant byte first) and small readers of the lock's replies.

#include "transport/LockLinkFrame.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <cstdint>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

namespace req
{

inline Bytes version()
{
    return {0x01};
}

inline Bytes setClock(int year, int month, int day, int hour, int minute, int second)
{
    // The casts keep the low byte: 2040 is 0x07F8 and goes out as 0xF8, 0x07.
    return {0x03,
            static_cast<std::uint8_t>(year),
            static_cast<std::uint8_t>(year >> 8),
            static_cast<std::uint8_t>(month),
            static_cast<std::uint8_t>(day),
            static_cast<std::uint8_t>(hour),
            static_cast<std::uint8_t>(minute),
            static_cast<std::uint8_t>(second),
            0};
}

inline Bytes getClock()
{
    return {0x0B, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
}

inline Bytes auditTrail()
{
    return {0x07, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0};
}

// The id fills bytes 1 to 4, so size must be at least 5; nothing here checks it.
inline Bytes withId(std::uint8_t code, std::uint32_t id, std::size_t size)
{
    Bytes request(size);
    request[0] = code;
    locklink::putLe32(request.data() + 1, id);
    return request;
}

inline Bytes deleteUser(std::uint32_t id)
{
    return withId(0x0A, id, 5);
}

inline Bytes getUserList()
{
    return {0x12, 0, 0, 0, 0, 0, 0, 0, 0};
}

inline Bytes getUserRecord(std::uint32_t ordinal, std::uint32_t id)
{
    // Same length as getUserList, with the ordinal in bytes 1 to 4 and the id in bytes 5 to 8.
    Bytes request = withId(0x12, ordinal, 9);
    locklink::putLe32(request.data() + 5, id);
    return request;
}

// A 120-byte user record as the PC packs it; the bytes not named stay 0.
inline Bytes userRecord(std::uint32_t id, std::uint8_t flags, std::uint8_t group)
{
    Bytes record(120);
    locklink::putLe32(record.data(), id);
    record[4] = flags;
    record[5] = 0x13;
    record[16] = 3;
    // The schedule is stored in columns 13 bytes apart: day code from 17, start hour from 30,
    // start minute from 43, end hour from 56, end minute from 69. This fills the first slot of
    // each; a second slot would use 18, 31, 44, 57 and 70.
    record[17] = 1; // day code 1
    record[30] = 8; // 08:30
    record[43] = 30;
    record[56] = 17; // 17:45
    record[69] = 45;
    record[82] = group;
    const char card[] = "40123";
    // Copies the five digits to bytes 103 to 107 without the literal's terminating zero.
    std::copy(card, card + 5, record.begin() + 103);
    return record;
}

inline Bytes fingerTemplate(std::uint8_t seed)
{
    Bytes finger(800);
    // Values wrap at 256: seed 3 gives 3, 10, 17 and, at index 37, 262 - 256 = 6. Neighbouring
    // bytes differ, so shifted data shows up in a comparison.
    for (std::size_t i = 0; i < finger.size(); ++i)
        finger[i] = static_cast<std::uint8_t>(seed + i * 7);
    return finger;
}

// PutUser with the record and, when the fingerprint flag is set, one template.
inline Bytes putUser(const Bytes &record, const Bytes &finger = {})
{
    Bytes request(13);
    request[0] = 0x13;
    request[1] = 1;
    // The user id is repeated in bytes 5 to 8 of the 13-byte head, taken from the record so that
    // both agree. With one template the request is 13 + 120 + 800 = 933 bytes.
    std::copy(record.begin(), record.begin() + 4, request.begin() + 5);
    request.insert(request.end(), record.begin(), record.end());
    request.insert(request.end(), finger.begin(), finger.end());
    return request;
}

// Command code, then the given bytes, zero-filled to the request length.
inline Bytes entry(std::uint8_t code, std::initializer_list<std::uint8_t> bytes, std::size_t size)
{
    // size is a minimum: a longer list enlarges the request, so the copy below cannot run past its
    // end. An empty list with size 8 gives the code and seven zeros.
    Bytes request(std::max(size, 1 + bytes.size()));
    request[0] = code;
    std::copy(bytes.begin(), bytes.end(), request.begin() + 1);
    return request;
}

inline Bytes putSettings(std::initializer_list<std::uint8_t> codes)
{
    return entry(0x2E, codes, 9);
}

inline Bytes putSchedule(std::initializer_list<std::uint8_t> bytes)
{
    return entry(0x2F, bytes, 8);
}
inline Bytes putHoliday(std::initializer_list<std::uint8_t> bytes)
{
    return entry(0x30, bytes, 6);
}
inline Bytes putGgmSchedule(std::initializer_list<std::uint8_t> bytes)
{
    return entry(0x31, bytes, 8);
}

inline Bytes firmwareBlock(std::uint32_t size, std::uint32_t offset, const Bytes &block)
{
    Bytes request(13);
    request[0] = 0xD0;
    locklink::putLe32(request.data() + 1, size);
    locklink::putLe32(request.data() + 5, offset);
    locklink::putLe32(request.data() + 9, static_cast<std::uint32_t>(block.size()));
    request.insert(request.end(), block.begin(), block.end());
    return request;
}

} // namespace req

inline std::uint32_t le32(const Bytes &bytes, std::size_t offset)
{
    // The caller must make sure that offset + 4 does not exceed the size.
    return locklink::getLe32(bytes.data() + offset);
}

// The audit events of the state file as (mode, type, user, result) texts.
struct AuditEvent {
    QString mode;
    QString type;
    qint64 user;
    QString result;
    friend bool operator==(const AuditEvent &, const AuditEvent &) = default;
};

inline std::vector<AuditEvent> auditEvents(const QJsonObject &state)
{
    std::vector<AuditEvent> events;
    // A state without "audit" gives an empty list; a field that is absent or of another JSON type
    // becomes an empty text or 0.
    for (const QJsonValue &value : state.value(QLatin1String("audit")).toArray()) {
        const QJsonObject o = value.toObject();
        events.push_back({o.value(QLatin1String("mode")).toString(),
                          o.value(QLatin1String("type")).toString(),
                          o.value(QLatin1String("user")).toInteger(),
                          o.value(QLatin1String("result")).toString()});
    }
    return events;
}
