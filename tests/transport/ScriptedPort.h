#pragma once

// A device port that answers from a script and records every call, so that
// the exchange engine runs in-process without a lock. Reads take their
// answers from a queue; opens, queries and writes succeed unless the script
// says otherwise. Single-threaded.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "transport/ControlPacket.h"
#include "transport/DevicePort.h"

class ScriptedPort : public talon::DevicePort
{
  public:
    enum class Op { Open, Query, Read, Write, Close };
    struct Call {
        Op op;
        std::string name;                // Open
        std::vector<std::uint8_t> bytes; // Write: the bytes written
        std::size_t count = 0;           // Read: bytes asked for
        Handle handle = 0;
    };

    // The script.
    std::function<bool(std::string_view name)> acceptOpen = [](std::string_view) { return true; };
    // Answers to reads in order: the bytes (copied up to the count asked for)
    // or empty for a failed read. A read past the end fails.
    std::deque<std::optional<std::vector<std::uint8_t>>> reads;
    bool queryOk = true;
    std::uint32_t queryData = 1;
    bool writesOk = true;

    // Queues the answers of a whole exchange: header accepted, status with
    // the reply's length (or reportedLength), and the reply in the parts the
    // engine reads it.
    void scriptExchange(const std::vector<std::uint8_t> &reply);
    void scriptExchange(const std::vector<std::uint8_t> &reply, std::int32_t reportedLength);
    void queueRead(const talon::ControlPacket &packet);

    // What happened.
    std::vector<Call> calls;
    std::vector<Call> callsOf(Op op) const;
    std::vector<std::size_t> readCounts() const;
    std::vector<std::vector<std::uint8_t>> writes() const;
    int opensOf(std::string_view name) const;
    // Handles opened and not yet closed.
    int openHandles() const;

    std::optional<Handle> open(std::string_view name) override;
    bool query(Handle device, std::span<std::uint8_t, talon::kQueryRecordSize> record) override;
    bool read(Handle pipe, std::span<std::uint8_t> buffer) override;
    bool write(Handle pipe, std::span<const std::uint8_t> bytes) override;
    void close(Handle handle) override;

  private:
    Handle m_nextHandle = 1;
    std::vector<Handle> m_open;
};
