#pragma once

// The transport's own logic above the device port: opening the device and its
// pipes with the retry rules, the gated and plain writes, the connect and
// disconnect handshakes, the one-request-one-reply exchange with its split
// read and acknowledgements, the reply fix-up, and the initialised flag.
// The port and the pause between closing and reopening are injected so that
// the logic runs against a scripted port in the tests. Not thread-safe: the
// caller makes one call at a time.

#include <cstdint>
#include <functional>
#include <span>

#include "transport/ControlPacket.h"
#include "transport/DeviceNames.h"
#include "transport/DevicePort.h"

namespace talon
{

// The program's reply area; the largest reply the lock may send.
inline constexpr std::int32_t kMaxReplyLength = 524288;
// Replies above this are read in two parts with an acknowledgement between.
inline constexpr std::int32_t kFirstReadLength = 65536;

class ExchangeEngine
{
  public:
    using Pause = std::function<void()>;

    ExchangeEngine(DevicePort &port, Pause pause);

    // 1 on success, 0 on failure, as the exported functions return.
    std::int32_t init();
    std::int32_t exit();
    std::int32_t send(const std::uint8_t *request, std::int32_t requestLength, std::uint8_t *reply,
                      std::int32_t *replyLength);
    // Leaving the process: closes everything when initialised.
    void unload();

    bool initialised() const { return m_initialised; }

  private:
    enum class HandleState { None, Valid, Invalid };
    struct Slot {
        HandleState state = HandleState::None;
        DevicePort::Handle handle = 0;
    };

    void closeAll();
    void releaseHandles();
    void release(Slot &slot);
    bool openDeviceAndPipes();
    bool openPipe(Pipe pipe);
    bool tryOpen(Slot &slot, Pipe pipe, PipeNameForm form);
    Slot &slotOf(Pipe pipe) { return pipe == Pipe::Read ? m_readPipe : m_writePipe; }
    bool ensurePipe(Pipe pipe);
    bool readPipe(std::span<std::uint8_t> buffer);
    bool gatedWrite(const ControlPacket &packet);
    bool plainWrite(std::span<const std::uint8_t> bytes);
    bool deviceAllowsWrite();
    bool sendControl(const ControlPacket &packet, ControlPacket &answer);

    DevicePort &m_port;
    Pause m_pause;
    Slot m_device;
    Slot m_readPipe;
    Slot m_writePipe;
    bool m_initialised = false;
};

} // namespace talon
