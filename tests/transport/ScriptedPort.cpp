/*
 * Answers the engine from queues and flags and keeps a history of its calls. Each operation is
 * recorded before its outcome is decided, so refused opens and failed reads show up in calls as
 * well. The read answers form one queue shared by all pipes, so they must be queued in the order
 * in which the engine reads.
 */
#include "ScriptedPort.h"

#include "transport/ExchangeEngine.h"

#include <algorithm>

using talon::ControlPacket;

void ScriptedPort::scriptExchange(const std::vector<std::uint8_t> &reply)
{
    scriptExchange(reply, static_cast<std::int32_t>(reply.size()));
}

void ScriptedPort::scriptExchange(const std::vector<std::uint8_t> &reply,
                                  std::int32_t reportedLength)
{
    queueRead(talon::makeControlPacket(talon::kKindSession, talon::kCodeAccepted));
    queueRead(talon::makeControlPacket(talon::kKindTransfer, talon::kCodeAccepted,
                                       static_cast<std::uint32_t>(reportedLength)));
    // A reply of 70000 bytes becomes reads of 65536 and 4464 bytes. An empty reply queues no read
    // at all, and the reported length has no influence on the split.
    const auto split = std::min<std::size_t>(reply.size(), talon::kFirstReadLength);
    if (split > 0)
        reads.emplace_back(std::vector<std::uint8_t>(reply.begin(), reply.begin() + split));
    if (reply.size() > split)
        reads.emplace_back(std::vector<std::uint8_t>(reply.begin() + split, reply.end()));
}

void ScriptedPort::queueRead(const ControlPacket &packet)
{
    reads.emplace_back(std::vector<std::uint8_t>(packet.begin(), packet.end()));
}

std::vector<ScriptedPort::Call> ScriptedPort::callsOf(Op op) const
{
    std::vector<Call> found;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(found),
                 [op](const Call &call) { return call.op == op; });
    return found;
}

std::vector<std::size_t> ScriptedPort::readCounts() const
{
    std::vector<std::size_t> counts;
    for (const Call &call : callsOf(Op::Read))
        counts.push_back(call.count);
    return counts;
}

std::vector<std::vector<std::uint8_t>> ScriptedPort::writes() const
{
    std::vector<std::vector<std::uint8_t>> written;
    for (const Call &call : callsOf(Op::Write))
        written.push_back(call.bytes);
    return written;
}

int ScriptedPort::opensOf(std::string_view name) const
{
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [name](const Call &call) {
        return call.op == Op::Open && call.name == name;
    }));
}

int ScriptedPort::openHandles() const
{
    return static_cast<int>(m_open.size());
}

std::optional<talon::DevicePort::Handle> ScriptedPort::open(std::string_view name)
{
    // The handle stays 0 in the record of a refused open; real handles start at 1.
    calls.push_back({Op::Open, std::string(name), {}, 0, 0});
    if (!acceptOpen(name))
        return std::nullopt;
    const Handle handle = m_nextHandle++;
    calls.back().handle = handle;
    m_open.push_back(handle);
    return handle;
}

bool ScriptedPort::query(Handle device, std::span<std::uint8_t, talon::kQueryRecordSize> record)
{
    // The record is copied before the answer is written into it, so the call shows what the caller
    // passed in.
    calls.push_back({Op::Query, {}, {record.begin(), record.end()}, 0, device});
    // The word goes into bytes 8 to 11, lowest byte first: 1 becomes 1, 0, 0, 0. This happens even
    // when queryOk is false.
    for (std::size_t i = 0; i < 4; ++i)
        record[8 + i] = static_cast<std::uint8_t>(queryData >> (8 * i));
    return queryOk;
}

bool ScriptedPort::read(Handle pipe, std::span<std::uint8_t> buffer)
{
    calls.push_back({Op::Read, {}, {}, buffer.size(), pipe});
    if (reads.empty())
        return false;
    const auto answer = std::move(reads.front());
    // The entry is removed before it is checked, so a scripted failure uses up its place and the
    // next read gets the next answer.
    reads.pop_front();
    if (!answer)
        return false;
    // A short answer leaves the rest of the buffer untouched and still succeeds. Bytes beyond the
    // buffer are dropped, not kept for the next read.
    std::copy_n(answer->begin(), std::min(answer->size(), buffer.size()), buffer.begin());
    return true;
}

bool ScriptedPort::write(Handle pipe, std::span<const std::uint8_t> bytes)
{
    calls.push_back({Op::Write, {}, {bytes.begin(), bytes.end()}, 0, pipe});
    return writesOk;
}

void ScriptedPort::close(Handle handle)
{
    calls.push_back({Op::Close, {}, {}, 0, handle});
    // Closing a handle that is not open changes nothing here, but the call is still recorded.
    std::erase(m_open, handle);
}
