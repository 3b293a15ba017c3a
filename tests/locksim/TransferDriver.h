#pragma once

// The PC's side of one exchange with the lock, as the transport library runs
// it: open the device and both pipes (each pipe name form up to seven times),
// device query before each control packet, transfer header, request,
// transfer status, acknowledgement, reply (above 65536 bytes in two reads
// with an acknowledgement between). Reduced to what the emulator's tests
// need: no pauses, no byte-order fix-up, replies exactly as the lock sent
// them.

#include "LinkTestClient.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pcnames
{
inline constexpr std::string_view kDevice = R"(\\.\pinpad0)";
inline constexpr std::string_view kReadFirst = R"(\\.\pinpad0\0\0\0\82)";
inline constexpr std::string_view kReadSecond = R"(\\.\pinpad0\82)";
inline constexpr std::string_view kWriteFirst = R"(\\.\pinpad0\0\0\0\02)";
inline constexpr std::string_view kWriteSecond = R"(\\.\pinpad0\02)";
} // namespace pcnames

using ControlPacket = std::array<std::uint8_t, 64>;

enum class Outcome {
    Ok,
    OpenFailed,
    QueryFailed,
    HeaderRefused,
    StatusRefused,
    ReplyTooLong,
    Failed, // a read or write failed, timed out or the connection closed
};

struct ExchangeResult {
    Outcome outcome = Outcome::Failed;
    std::uint32_t reportedLength = 0; // from the transfer status, when one came
    std::vector<std::uint8_t> reply;
};

class TransferDriver
{
  public:
    explicit TransferDriver(std::string path, int timeoutMs = 3000)
        : m_path(std::move(path)), m_timeoutMs(timeoutMs)
    {
    }

    ExchangeResult exchange(std::span<const std::uint8_t> request);

    // The steps, for tests that go through them one by one.
    bool open(LinkTestClient &client) const;
    bool gatedWrite(LinkTestClient &client, const ControlPacket &packet) const;
    // Query record and answer of the device query; empty without an answer.
    std::optional<std::vector<std::uint8_t>> query(LinkTestClient &client) const;

    static ControlPacket controlPacket(std::uint8_t kind, std::uint8_t code,
                                       std::uint32_t length = 0);
    static bool isAnswer(std::span<const std::uint8_t> packet, std::uint8_t kind,
                         std::uint8_t code);

    // How many opens each pipe took on the last open().
    mutable int readPipeAttempts = 0;
    mutable int writePipeAttempts = 0;

  private:
    bool openPipe(LinkTestClient &client, std::string_view first, std::string_view second,
                  int &attempts) const;

    std::string m_path;
    int m_timeoutMs;
};
