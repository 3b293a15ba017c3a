/*
 * Ties the lock to an open descriptor: the constructor tries once without waiting, and the
 * destructor closes what it kept.
 */
#include "core/app/InstanceLock.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

InstanceLock::InstanceLock(const QString &folder)
{
    if (folder.isEmpty())
        return;
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(kFileName));
    // Close-on-exec keeps programs started from this one from inheriting the descriptor and
    // holding the lock after it ends.
    m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0)
        return;
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
        m_outcome = Outcome::Acquired;
        return;
    }
    // Checked before the close, which may change errno.
    if (errno == EWOULDBLOCK)
        m_outcome = Outcome::HeldElsewhere;
    ::close(m_fd);
    m_fd = -1;
}

InstanceLock::~InstanceLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QString InstanceLock::runtimeFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}
