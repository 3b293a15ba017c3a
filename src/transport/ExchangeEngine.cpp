/*
 * Carries one request and its reply over a port whose device and two pipes sit in three slots,
 * each none, valid or invalid. Control packets are written only after the device query allows it
 * and are followed by reading an answer; request bytes and acknowledgements skip the query. send()
 * reopens everything first and does not consult the initialised flag, which belongs to init(),
 * exit() and unload(). When a pipe read or write fails, send() returns with its handles still
 * open, and the next send() closes them.
 */
#include "transport/ExchangeEngine.h"

#include "transport/ReplyFixUp.h"

#include <algorithm>
#include <array>
#include <utility>

namespace talon
{

namespace
{

constexpr int kUnit = 0;
constexpr int kOpenPasses = 16;
constexpr int kAttemptsPerForm = 7;

// Vendor control read, device to host, recipient interface, 4 data bytes.
constexpr std::array<std::uint8_t, kQueryRecordSize> kQueryRecord = {0x60, 0xC1, 0, 0, 0, 0,
                                                                     4,    0,    0, 0, 0, 0};
constexpr std::size_t kQueryDataOffset = 8;

} // namespace

ExchangeEngine::ExchangeEngine(DevicePort &port, Pause pause)
    : m_port(port), m_pause(std::move(pause))
{
}

std::int32_t ExchangeEngine::init()
{
    if (!openDeviceAndPipes()) {
        m_initialised = false;
        return 0;
    }
    ControlPacket answer{};
    if (!sendControl(makeControlPacket(kKindSession, kCodeConnect), answer))
        return 0;
    m_initialised = isAccepted(answer, kKindSession);
    return m_initialised ? 1 : 0;
}

std::int32_t ExchangeEngine::exit()
{
    if (!m_initialised)
        return 0;
    ControlPacket answer{};
    // A lost or refused disconnect keeps the handles and the flag, so exit() can be called again.
    if (!sendControl(makeControlPacket(kKindSession, kCodeDisconnect), answer) ||
        !isAccepted(answer, kKindSession))
        return 0;
    closeAll();
    m_initialised = false;
    return 1;
}

std::int32_t ExchangeEngine::send(const std::uint8_t *request, std::int32_t requestLength,
                                  std::uint8_t *reply, std::int32_t *replyLength)
{
    // A null request is accepted only together with length zero.
    if (requestLength < 0 || (request == nullptr && requestLength > 0) || reply == nullptr ||
        replyLength == nullptr)
        return 0;

    closeAll();
    if (!openDeviceAndPipes()) {
        closeAll();
        return 0;
    }

    ControlPacket answer{};
    const auto header =
        makeControlPacket(kKindTransfer, kCodeTransfer, static_cast<std::uint32_t>(requestLength));
    if (!sendControl(header, answer))
        return 0;
    // The header goes out with the transfer kind but is answered with the session kind; the status
    // after the request has the transfer kind.
    if (!isAccepted(answer, kKindSession)) {
        closeAll();
        return 0;
    }
    if (!plainWrite({request, static_cast<std::size_t>(requestLength)}))
        return 0;

    ControlPacket status{};
    if (!readPipe(status))
        return 0;
    // Without an accepted status the call still returns 1, but *replyLength and the reply stay as
    // the caller left them.
    if (!isAccepted(status, kKindTransfer)) {
        closeAll();
        return 1;
    }
    const auto length = static_cast<std::int32_t>(packetLength(status));
    // More than the caller's reply area holds: refuse rather than overrun it.
    if (length > kMaxReplyLength) {
        *replyLength = 0;
        closeAll();
        return 0;
    }
    *replyLength = length;

    const ControlPacket acknowledgement{};
    if (!plainWrite(acknowledgement))
        return 0;
    // An empty reply is acknowledged too before the call ends. A length with its top bit set
    // became negative in the cast above and also stops here, before it could turn into a huge span
    // size.
    if (length <= 0) {
        closeAll();
        return 1;
    }

    const std::span<std::uint8_t> out(reply, static_cast<std::size_t>(length));
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    // A reply of 65536 bytes is read in one go; one of 65537 is read as 65536 bytes, an
    // acknowledgement and 1 byte.
    if (length <= kFirstReadLength) {
        if (!readPipe(out))
            return 0;
    } else {
        if (!readPipe(out.first(kFirstReadLength)))
            return 0;
        plainWrite(acknowledgement); // the lock sends the rest either way
        if (!readPipe(out.subspan(kFirstReadLength)))
            return 0;
    }
    // Runs on the joined reply, so it must follow the second read.
    fixUpReply(out);
    closeAll();
    return 1;
}

// Unlike exit(), this sends no disconnect packet and so does not wait for an answer.
void ExchangeEngine::unload()
{
    if (!m_initialised)
        return;
    closeAll();
    m_initialised = false;
}

void ExchangeEngine::closeAll()
{
    m_pause();
    releaseHandles();
}

void ExchangeEngine::releaseHandles()
{
    // Pipes go before the device: on the lock link, closing the device ends the connection and
    // forgets its pipes, so they could no longer be closed one by one.
    release(m_readPipe);
    release(m_writePipe);
    release(m_device);
}

// An invalid handle (a failed open) holds nothing at the port; it only
// returns to none.
void ExchangeEngine::release(Slot &slot)
{
    if (slot.state == HandleState::Valid)
        m_port.close(slot.handle);
    slot = {};
}

bool ExchangeEngine::openDeviceAndPipes()
{
    // The pipes live on the device's connection: reopening a device that is
    // still open would leak it and strand its pipes.
    if (m_device.state == HandleState::Valid)
        releaseHandles();

    const auto device = m_port.open(deviceName(kUnit));
    if (!device) {
        m_device = {HandleState::Invalid, 0};
        return false;
    }
    m_device = {HandleState::Valid, *device};

    // A pipe that has opened stays valid and is not opened again in later passes. One that fails
    // from state none becomes invalid and is tried a second time within the same pass, and that
    // second result replaces the first.
    for (int pass = 0; pass < kOpenPasses; ++pass) {
        bool failed = false;
        if (m_readPipe.state == HandleState::None && !openPipe(Pipe::Read))
            failed = true;
        if (m_readPipe.state == HandleState::Invalid)
            failed = !openPipe(Pipe::Read);
        if (m_writePipe.state == HandleState::None && !openPipe(Pipe::Write))
            failed = true;
        if (m_writePipe.state == HandleState::Invalid) {
            // A write pipe that opens on such a retry ends the loop even if the read pipe is still
            // invalid; readPipe() then tries to open that one before reading.
            if (openPipe(Pipe::Write))
                return true;
            continue;
        }
        if (!failed)
            return true;
    }
    releaseHandles();
    return false;
}

bool ExchangeEngine::openPipe(Pipe pipe)
{
    Slot &slot = slotOf(pipe);
    // Up to seven tries with the long name, then seven with the short one, so a refused pipe costs
    // 14 opens per call.
    if (tryOpen(slot, pipe, PipeNameForm::First) || tryOpen(slot, pipe, PipeNameForm::Second))
        return true;
    slot = {HandleState::Invalid, 0};
    return false;
}

bool ExchangeEngine::tryOpen(Slot &slot, Pipe pipe, PipeNameForm form)
{
    const std::string name = pipeName(deviceName(kUnit), pipe, form);
    for (int attempt = 0; attempt < kAttemptsPerForm; ++attempt) {
        if (const auto handle = m_port.open(name)) {
            slot = {HandleState::Valid, *handle};
            return true;
        }
    }
    return false;
}

bool ExchangeEngine::ensurePipe(Pipe pipe)
{
    return slotOf(pipe).state == HandleState::Valid || openPipe(pipe);
}

bool ExchangeEngine::readPipe(std::span<std::uint8_t> buffer)
{
    return ensurePipe(Pipe::Read) && m_port.read(m_readPipe.handle, buffer);
}

bool ExchangeEngine::gatedWrite(const ControlPacket &packet)
{
    return ensurePipe(Pipe::Write) && deviceAllowsWrite() &&
           m_port.write(m_writePipe.handle, packet);
}

bool ExchangeEngine::plainWrite(std::span<const std::uint8_t> bytes)
{
    return ensurePipe(Pipe::Write) && m_port.write(m_writePipe.handle, bytes);
}

// The device query answers a non-zero word when the lock is ready to take a
// control packet. Without an open device there is nothing to ask.
bool ExchangeEngine::deviceAllowsWrite()
{
    if (m_device.state != HandleState::Valid)
        return false;
    auto record = kQueryRecord;
    if (!m_port.query(m_device.handle, record))
        return false;
    // These four bytes go out as zero, so a record that comes back unchanged means not ready.
    return std::any_of(record.begin() + kQueryDataOffset, record.end(),
                       [](std::uint8_t byte) { return byte != 0; });
}

bool ExchangeEngine::sendControl(const ControlPacket &packet, ControlPacket &answer)
{
    // True means only that an answer arrived; callers test with isAccepted() whether the lock
    // agreed.
    return gatedWrite(packet) && readPipe(answer);
}

} // namespace talon
