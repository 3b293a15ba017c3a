#pragma once

// The single-instance lock: an exclusive flock on the file "Keyrune(815).lock"
// in the user's runtime folder. The kernel drops it when the process ends, so
// a crashed copy never leaves a stale lock behind. Held for the life of the
// object; used on the user-interface thread at start-up.

#include <QString>

class InstanceLock
{
  public:
    enum class Outcome {
        Acquired,      // this copy is the only one
        HeldElsewhere, // another copy runs
        Unavailable,   // no lock file could be made; the copy runs unguarded
    };

    static inline const QString kFileName = QStringLiteral("Keyrune(815).lock");

    explicit InstanceLock(const QString &folder);
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    Outcome outcome() const { return m_outcome; }

    // The user's runtime folder (XDG_RUNTIME_DIR).
    static QString runtimeFolder();

  private:
    int m_fd = -1;
    Outcome m_outcome = Outcome::Unavailable;
};
