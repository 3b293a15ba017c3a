#pragma once

// One accepted lock-link connection: feeds the socket's bytes to its
// LinkSession and sends the answers, held back by the delay fault when it is
// set, in the order they were made. One connection carries one exchange of
// the PC; whether its answers are held back is settled when its first bytes
// come, so that a connection that only probes the socket counts for nothing.
// It deletes itself when the peer goes. Lives on the emulator's one thread.

#include "locksim/LinkSession.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <deque>
#include <optional>

class QLocalSocket;

namespace locksim
{

class LinkConnection : public QObject
{
    Q_OBJECT

  public:
    LinkConnection(QLocalSocket *socket, LockDevice &device, QObject *parent);

  signals:
    // After each batch of received frames, so that a state change is saved.
    void framesHandled();

  private:
    struct Answer {
        qint64 due; // ms on m_clock
        QByteArray bytes;
        bool closeAfter;
    };

    void readIncoming();
    void sendDue();
    void send(const QByteArray &bytes, bool closeAfter);

    QLocalSocket *m_socket;
    LockDevice &m_device;
    LinkSession m_session;
    std::optional<int> m_delayMs; // settled by the first bytes received
    std::deque<Answer> m_pending;
    QTimer m_timer;
    QElapsedTimer m_clock;
};

} // namespace locksim
