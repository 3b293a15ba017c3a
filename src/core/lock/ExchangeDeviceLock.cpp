/*
 * Keeps two processes from using one lock device at the same time. The device setting is hashed
 * into a file name, that file is opened, and an exclusive flock on it is tried until it succeeds
 * or the time limit passes. The object owns the descriptor, so moving it hands the lock on and
 * destroying it releases the lock. The file itself stays in place, because deleting it could let
 * two processes lock different files under one name.
 */
#include "core/lock/ExchangeDeviceLock.h"

#include "core/app/InstanceLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace
{

constexpr std::chrono::milliseconds kRetryPause{10};
constexpr qsizetype kKeyLength = 16;

} // namespace

ExchangeDeviceLock::~ExchangeDeviceLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // drops the flock
}

ExchangeDeviceLock::ExchangeDeviceLock(ExchangeDeviceLock &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_outcome(other.m_outcome)
{
}

ExchangeDeviceLock &ExchangeDeviceLock::operator=(ExchangeDeviceLock &&other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_outcome = other.m_outcome;
    }
    return *this;
}

QString ExchangeDeviceLock::filePath()
{
    const QString folder = InstanceLock::runtimeFolder();
    if (folder.isEmpty())
        return {};
    // The setting may be a socket path: its digest names the file.
    const QByteArray device = qEnvironmentVariableIsSet("TALON4XXFP_DEVICE")
                                  ? qgetenv("TALON4XXFP_DEVICE")
                                  : QByteArrayLiteral("usb");
    const QByteArray key =
        QCryptographicHash::hash(device, QCryptographicHash::Sha256).toHex().left(kKeyLength);
    return QDir(folder).filePath(
        QStringLiteral("vigilo-device-%1.lock").arg(QString::fromLatin1(key)));
}

ExchangeDeviceLock ExchangeDeviceLock::take(std::chrono::milliseconds limit)
{
    ExchangeDeviceLock lock;
    const QString path = filePath();
    if (path.isEmpty())
        return lock;
    // Close-on-exec keeps a started child program from inheriting the descriptor, which would hold
    // the lock after this object is gone.
    lock.m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock.m_fd < 0)
        return lock;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The non-blocking form is polled because a blocking flock has no time limit. The first try
    // comes before the deadline check, so even a limit of 0 can take a free lock.
    while (::flock(lock.m_fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            ::close(std::exchange(lock.m_fd, -1));
            return lock; // a file system without locks: unguarded
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::close(std::exchange(lock.m_fd, -1));
            lock.m_outcome = Outcome::Busy;
            return lock;
        }
        std::this_thread::sleep_for(kRetryPause);
    }
    lock.m_outcome = Outcome::Held;
    return lock;
}
