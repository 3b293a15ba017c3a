#pragma once

// The login user and password with which ConnectDatabase opens "AUDIT".
// They come from the environment (VIGILO_DB_USER, VIGILO_DB_PASSWORD), then
// from the settings of organisation "Keyrune", application "Vigilo"
// (Database/User, Database/Password), then from the built-in defaults. The
// password is never logged or shown; callers wipe it after use.

#include <QByteArray>

struct DbLogin {
    QByteArray user;
    QByteArray password;
};

DbLogin ReadDbLogin();
