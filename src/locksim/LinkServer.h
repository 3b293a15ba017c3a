#pragma once

// The emulator's listening socket: accepts lock-link connections, gives each
// its own LinkConnection over the one shared lock, and saves the lock state
// to its file after every batch of frames that changed it. Lives on the
// emulator's one thread.

#include "locksim/LockDevice.h"
#include "locksim/StateFile.h"

#include <QLocalServer>
#include <QObject>

namespace locksim
{

class LinkServer : public QObject
{
    Q_OBJECT

  public:
    LinkServer(LockDevice &device, const LockState &state, const StateFile &file);

    // Replaces whatever file lies at the path.
    bool listen(const QString &path, QString &error);

  private:
    void accept();
    void saveIfChanged();

    LockDevice &m_device;
    const LockState &m_state;
    const StateFile &m_file;
    QLocalServer m_server;
};

} // namespace locksim
