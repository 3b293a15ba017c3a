#pragma once

// What a record-form GetUser reply says about one user, as the columns of a
// new tUser row: the user record from reply byte 13 and the whole template
// records behind it. Reads only the bytes the reply holds; the caller makes
// sure it holds the user record. Plain values, any thread.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <span>

// Reply bytes up to the end of the user record.
inline constexpr std::size_t kDownloadedRecordEnd = 133;

struct DownloadedRecord {
    int id = 0;
    QString validtype;
    QString seculevel;
    QString cardnum;
    QByteArray fpdata = QByteArray(4, '\0'); // no templates: four zero bytes
    QByteArray fpname = QByteArray(4, '\0');
};

// The access type text for the lock's user flags: 0x01 "1", 0x08 "2", 0x09
// "4", 0x20 "9", anything else "0" (bits outside 0x39 are ignored).
QString downloadedAccessType(std::uint8_t flags);

// The row for a reply of at least kDownloadedRecordEnd bytes. The lock's
// matching level 0-15 becomes one digit, levels above 9 "9" (the highest the
// row offers). A fingerprint user keeps at most five templates.
DownloadedRecord decodeDownloadedRecord(std::span<const std::uint8_t> reply);
