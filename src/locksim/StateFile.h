#pragma once

// The file that keeps the lock state across restarts. Saving replaces the
// file atomically (write to a temporary file, then put it in the file's
// place in one step), so a crash never leaves half a state behind. Called
// from the emulator's one thread.

#include "locksim/LockState.h"
#include "locksim/StateJson.h"

#include <QString>

namespace locksim
{

class StateFile
{
  public:
    explicit StateFile(QString path) : m_path(std::move(path)) {}

    const QString &path() const { return m_path; }
    bool exists() const;
    // False with a message when the file cannot be read or is not a valid state.
    bool load(LockState &state, QString &error) const;
    bool save(const LockState &state, QString &error) const;

  private:
    QString m_path;
    mutable UserTextCache m_users; // what the last save wrote of each user
};

} // namespace locksim
