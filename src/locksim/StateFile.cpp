#include "locksim/StateFile.h"

#include "locksim/StateJson.h"

#include <QFile>
#include <QSaveFile>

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

bool StateFile::save(const LockState &state, QString &error) const
{
    QSaveFile file(m_path);
    const bool saved =
        file.open(QIODevice::WriteOnly) && writeStateJson(state, file) && file.commit();
    if (!saved)
        error = QStringLiteral("%1: %2").arg(m_path, file.errorString());
    return saved;
}

} // namespace locksim
