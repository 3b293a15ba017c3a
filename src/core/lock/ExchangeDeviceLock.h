#pragma once

// The lock on one transport device across processes: an exclusive flock on
// a file per device in the user's runtime folder, taken before each
// exchange and held by the exchange's worker until it has left the
// transport library, so that the program and vigilo-cli never talk to the
// same lock at once. The device is the one the library opens: its
// TALON4XXFP_DEVICE setting, or the USB lock when none is set. The kernel
// drops the lock with the process, so a crash leaves no stale lock. Without
// a usable runtime folder exchanges run unguarded rather than not at all.

#include <QString>

#include <chrono>

// How long an exchange waits for another process's exchange on the device.
inline constexpr std::chrono::milliseconds kDeviceBusyWait{8000};

inline const QString kLockBusyText = QStringLiteral("The lock is busy with another exchange.");

class ExchangeDeviceLock
{
  public:
    enum class Outcome {
        Unguarded, // no lock file: the exchange runs without one
        Held,
        Busy, // another process held it for the whole wait
    };

    ExchangeDeviceLock() = default;
    ~ExchangeDeviceLock();
    ExchangeDeviceLock(ExchangeDeviceLock &&other) noexcept;
    ExchangeDeviceLock &operator=(ExchangeDeviceLock &&other) noexcept;
    ExchangeDeviceLock(const ExchangeDeviceLock &) = delete;
    ExchangeDeviceLock &operator=(const ExchangeDeviceLock &) = delete;

    // Takes the current device's lock file, waiting at most `limit`.
    static ExchangeDeviceLock take(std::chrono::milliseconds limit);
    // The lock file of the current device; empty without a runtime folder.
    static QString filePath();

    Outcome outcome() const { return m_outcome; }

  private:
    int m_fd = -1;
    Outcome m_outcome = Outcome::Unguarded;
};
