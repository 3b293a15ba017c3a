/*
 * Turns each waiting socket into a LinkConnection over the one shared lock and leads every
 * connection's framesHandled signal back to a single save step.
 */
#include "locksim/LinkServer.h"

#include "locksim/LinkConnection.h"

#include <QLocalSocket>

#include <cstdio>

namespace locksim
{

LinkServer::LinkServer(LockDevice &device, const LockState &state, const StateFile &file)
    : m_device(device), m_state(state), m_file(file)
{
    connect(&m_server, &QLocalServer::newConnection, this, &LinkServer::accept);
}

bool LinkServer::listen(const QString &path, QString &error)
{
    // On Unix a socket file left by an earlier run would make listen fail.
    QLocalServer::removeServer(path);
    if (m_server.listen(path))
        return true;
    error = QStringLiteral("%1: %2").arg(path, m_server.errorString());
    return false;
}

void LinkServer::accept()
{
    // One signal may stand for several waiting sockets, so take them until none is left.
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        auto *connection = new LinkConnection(socket, m_device, this);
        connect(connection, &LinkConnection::framesHandled, this, &LinkServer::saveIfChanged);
    }
}

void LinkServer::saveIfChanged()
{
    if (!m_device.processor().takeChanged())
        return;
    QString error;
    if (!m_file.save(m_state, error))
        std::fprintf(stderr, "vigilo-locksim: cannot save the state: %s\n", qPrintable(error));
}

} // namespace locksim
