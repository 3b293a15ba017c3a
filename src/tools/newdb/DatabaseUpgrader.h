#pragma once

// Brings an existing database up to what the program writes today: the
// facility password column tFacility.pwd is widened to hold the password's
// hash string (see core/app/PasswordHash.h), on SQLite and on PostgreSQL,
// in one transaction. The rows stay as they are; a password kept as typed
// is replaced by its hash at the next logon.

#include <QString>

class DatabaseUpgrader
{
  public:
    // True when the column holds a hash string now (it may have done so
    // before: then nothing is changed); otherwise error() says why.
    bool upgrade(const QString &connectionString);
    // Whether the last upgrade() changed the database.
    bool changed() const { return m_changed; }
    const QString &error() const { return m_error; }

  private:
    QString m_error;
    bool m_changed = false;
};
