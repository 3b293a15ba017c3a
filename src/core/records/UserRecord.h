#pragma once

// The user record as stored in tUser: the key, names, access type and
// matching level codes, group, card number and the fingerprint buffers,
// with the encodings of the coded columns. Plain data and pure functions,
// any thread.

#include <QByteArray>
#include <QString>

// Field limits, in characters.
inline constexpr int kUserNameLength = 20;
inline constexpr int kCardNumberLength = 14;

// Fingerprint data: a 32-bit little-endian count, then that many 800-byte
// template records, at most five of them.
inline constexpr int kTemplateBytes = 800;
inline constexpr int kFingerprintDataBytes = 4 + 5 * kTemplateBytes;
inline constexpr int kFingerprintImageBytes = 4;
inline constexpr int kFingerNameBytes = 104;

// Access type codes (validtype) that the user dialog writes.
inline const QString kFingerprintAccess = QStringLiteral("1");
inline const QString kCardAccess = QStringLiteral("2");

struct UserRecord {
    int id = 0;
    QString fname;
    QString lname;
    QString validtype;
    QString seculevel;
    int g_id = 0;
    QString cardnum;
    QByteArray fpdata;
    QByteArray fpimage;
    QByteArray fpname;

    bool operator==(const UserRecord &) const = default;
};

// A record of a user added without enrolment: no fingerprints (a count of
// 0), four zero bytes of image and 104 zero bytes of finger flags.
UserRecord NewUserRecord();

// (stored length - 4) / 800, never below 0.
int EnrolledFingerprintCount(const QByteArray &fpdata);

// The groups that may hold card users: 4 and 5.
bool CardAccessAllowed(int group);
