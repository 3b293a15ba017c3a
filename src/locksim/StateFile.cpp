#include "locksim/StateFile.h"

#include "locksim/StateJson.h"

#include <QFile>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace locksim
{

bool StateFile::exists() const
{
    return QFile::exists(m_path);
}

bool StateFile::load(LockState &state, QString &error) const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: %2").arg(m_path, file.errorString());
        return false;
    }
    if (!readStateJson(file.readAll(), state, error)) {
        error = QStringLiteral("%1: %2").arg(m_path, error);
        return false;
    }
    return true;
}

namespace
{

// Puts the temporary file in the state file's place in one step. Renaming a
// file over another makes ext4 write the new file out to the disk there and
// then (its safeguard for programs that replace files without syncing),
// which costs a save of a full lock tens of milliseconds; swapping the two
// names is just as atomic and leaves the writing to the kernel's own time.
// The swapped-out old state is then removed. Where the file system cannot
// swap, or there is no state file yet, a plain rename does the same.
bool replaceFile(const QByteArray &temporary, const QByteArray &path)
{
    const char *const from = temporary.constData();
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, path.constData(), RENAME_EXCHANGE) == 0) {
        ::unlink(from);
        return true;
    }
    return std::rename(from, path.constData()) == 0;
}

} // namespace

// The file is not synced to the disk: an emulated lock needs no power-loss
// safety, and a sync per request would cost every exchange several
// milliseconds once the state holds many users.
bool StateFile::save(const LockState &state, QString &error) const
{
    const QString temporary = m_path + QStringLiteral(".saving");
    QFile file(temporary);
    // The state holds fingerprint templates: for the owner's eyes only. The
    // permissions are set again in case an old temporary file was left over.
    constexpr QFileDevice::Permissions kOwnerOnly =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    bool saved = file.open(QIODevice::WriteOnly | QIODevice::Truncate, kOwnerOnly) &&
                 file.setPermissions(kOwnerOnly) && writeStateJson(state, file, &m_users) &&
                 file.flush();
    if (!saved)
        error = QStringLiteral("%1: %2").arg(temporary, file.errorString());
    file.close();
    if (saved && !replaceFile(QFile::encodeName(temporary), QFile::encodeName(m_path))) {
        error = QStringLiteral("%1: cannot replace the state file").arg(m_path);
        saved = false;
    }
    if (!saved)
        QFile::remove(temporary);
    return saved;
}

} // namespace locksim
