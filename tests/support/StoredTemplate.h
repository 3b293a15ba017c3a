#pragma once

// The fpdata of a user with one fingerprint, as the program stores it: the
// 4-byte count (1) and one 800-byte template of a fixed pattern.

#include <QByteArray>

inline QByteArray oneStoredTemplate()
{
    QByteArray data("\x01\x00\x00\x00", 4);
    for (int i = 0; i < 800; ++i)
        data.append(static_cast<char>(i % 251 + 1));
    return data;
}
