#include "locksim/LinkConnection.h"

#include <QLocalSocket>

namespace locksim
{

LinkConnection::LinkConnection(QLocalSocket *socket, LockDevice &device, QObject *parent)
    : QObject(parent), m_socket(socket), m_device(device), m_session(device)
{
    m_socket->setParent(this);
    m_timer.setSingleShot(true);
    m_clock.start();
    connect(m_socket, &QLocalSocket::readyRead, this, &LinkConnection::readIncoming);
    connect(m_socket, &QLocalSocket::disconnected, this, &QObject::deleteLater);
    connect(&m_timer, &QTimer::timeout, this, &LinkConnection::sendDue);
}

void LinkConnection::readIncoming()
{
    const QByteArray bytes = m_socket->readAll();
    if (!m_delayMs && !bytes.isEmpty())
        m_delayMs = m_device.takeAnswerDelay();
    m_session.receive({reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                       static_cast<std::size_t>(bytes.size())});
    // Saved before the answers go out, so that the PC never sees the
    // outcome of a change that is not yet on disk.
    emit framesHandled();
    const std::vector<std::uint8_t> out = m_session.takeOutput();
    const bool closeAfter = m_session.closing();
    if (out.empty() && !closeAfter)
        return;
    QByteArray answer(reinterpret_cast<const char *>(out.data()),
                      static_cast<qsizetype>(out.size()));
    const int delayMs = m_delayMs.value_or(0);
    if (delayMs == 0 && m_pending.empty()) {
        send(answer, closeAfter);
        return;
    }
    m_pending.push_back(Answer{m_clock.elapsed() + delayMs, std::move(answer), closeAfter});
    if (!m_timer.isActive())
        sendDue();
}

void LinkConnection::sendDue()
{
    while (!m_pending.empty() && m_pending.front().due <= m_clock.elapsed()) {
        const Answer answer = std::move(m_pending.front());
        m_pending.pop_front();
        send(answer.bytes, answer.closeAfter);
    }
    if (!m_pending.empty())
        m_timer.start(static_cast<int>(m_pending.front().due - m_clock.elapsed()));
}

void LinkConnection::send(const QByteArray &bytes, bool closeAfter)
{
    if (m_socket->state() != QLocalSocket::ConnectedState)
        return;
    m_socket->write(bytes);
    // Out at once rather than on the next turn of the event loop: the PC
    // waits for every answer before it sends its next frame.
    m_socket->flush();
    if (closeAfter) {
        m_pending.clear();
        m_socket->disconnectFromServer();
    }
}

} // namespace locksim
