/*
 * Gathers received bytes in m_in, cuts whole frames off its front and hands each to the handler
 * for its type; the answers pile up in m_out until takeOutput empties it. The order of frames
 * matters: the device must be open before a pipe opens, and both before a write or read succeeds.
 * Two flags end the work for good: m_stalled drops further input but leaves the connection open,
 * m_closing also asks the caller to close it.
 */
#include "locksim/LinkSession.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

namespace locksim
{

using locklink::FrameType;

namespace
{

// Names as the driver knows them; every backslash is a literal backslash.
constexpr std::string_view kDeviceName = R"(\\.\pinpad0)";
// Each pipe has two accepted spellings; only the first can be turned down by the fault switch, see
// openPipe.
constexpr std::string_view kReadPipeFirst = R"(\\.\pinpad0\0\0\0\82)";
constexpr std::string_view kReadPipeSecond = R"(\\.\pinpad0\82)";
constexpr std::string_view kWritePipeFirst = R"(\\.\pinpad0\0\0\0\02)";
constexpr std::string_view kWritePipeSecond = R"(\\.\pinpad0\02)";

constexpr std::size_t kQueryRecordSize = 12;
// The 32-bit value the lock returns to the vendor control read.
constexpr std::uint32_t kQueryData = 1;

std::string_view asText(std::span<const std::uint8_t> bytes)
{
    return {reinterpret_cast<const char *>(bytes.data()), bytes.size()};
}

bool isQueryRecord(std::span<const std::uint8_t> record)
{
    // The size test comes first so that the comparison has its eight bytes. The last four bytes
    // are not looked at: in the answer the query data takes their place.
    static constexpr std::uint8_t kHead[] = {0x60, 0xC1, 0, 0, 0, 0, 4, 0};
    return record.size() == kQueryRecordSize &&
           std::equal(std::begin(kHead), std::end(kHead), record.begin());
}

} // namespace

void LinkSession::receive(std::span<const std::uint8_t> bytes)
{
    if (m_closing || m_stalled)
        return;
    m_in.insert(m_in.end(), bytes.begin(), bytes.end());
    std::size_t used = 0;
    // A handler can set either flag, which leaves the later frames of the same batch undone. The
    // subtraction cannot wrap, as used only grows by frames that have fully arrived.
    while (!m_closing && !m_stalled && m_in.size() - used >= locklink::kHeaderSize) {
        const std::span<const std::uint8_t, locklink::kHeaderSize> head(m_in.data() + used,
                                                                        locklink::kHeaderSize);
        const std::optional<locklink::FrameHeader> header = locklink::decodeHeader(head);
        if (!header) {
            m_closing = true;
            break;
        }
        // With a length of 100 and only 60 payload bytes here, the frame stays in m_in from its
        // header on, and the next receive decodes that header again.
        if (m_in.size() - used - locklink::kHeaderSize < header->length)
            break;
        // The payload is a view into m_in, so the used bytes are erased only after the loop.
        const Payload payload(m_in.data() + used + locklink::kHeaderSize, header->length);
        used += locklink::kHeaderSize + header->length;
        frame(header->type, payload);
    }
    if (m_closing || m_stalled)
        m_in.clear();
    else
        m_in.erase(m_in.begin(), m_in.begin() + static_cast<std::ptrdiff_t>(used));
}

std::vector<std::uint8_t> LinkSession::takeOutput()
{
    return std::exchange(m_out, {});
}

void LinkSession::frame(FrameType type, Payload payload)
{
    // An open is noted in openDevice instead, once its name has been checked.
    if (type != FrameType::OpenDevice)
        m_device.noteFrame(false);
    switch (type) {
    case FrameType::OpenDevice:
        openDevice(payload);
        return;
    case FrameType::OpenPipe:
        openPipe(payload);
        return;
    case FrameType::ClosePipe:
        closePipe(payload);
        return;
    case FrameType::Query:
        query(payload);
        return;
    case FrameType::Write:
        writePipe(payload);
        return;
    case FrameType::Read:
        readPipe(payload);
        return;
    default:
        // An answer type coming from the PC: the peer is not a PC.
        m_closing = true;
        return;
    }
}

void LinkSession::openDevice(Payload name)
{
    // A wrong name also undoes an earlier open. The pipe flags stay, but reads and writes test
    // m_deviceOpen too.
    m_deviceOpen = asText(name) == kDeviceName;
    m_device.noteFrame(m_deviceOpen);
    answerByte(FrameType::OpenDeviceAnswer, m_deviceOpen);
}

void LinkSession::openPipe(Payload name)
{
    const std::string_view text = asText(name);
    const bool read = text == kReadPipeFirst || text == kReadPipeSecond;
    const bool write = text == kWritePipeFirst || text == kWritePipeSecond;
    const bool firstForm = text == kReadPipeFirst || text == kWritePipeFirst;
    // The order of the tests matters: admitFirstPipeForm uses up one refusal when it says no, so
    // it is asked only for a known first-form name on an open device.
    const bool opened =
        m_deviceOpen && (read || write) && (!firstForm || m_device.admitFirstPipeForm());
    if (opened && read)
        m_readPipeOpen = true;
    if (opened && write)
        m_writePipeOpen = true;
    answerByte(FrameType::OpenPipeAnswer, opened);
}

// Either spelling closes the pipe, whichever opened it, and no answer is sent.
void LinkSession::closePipe(Payload name)
{
    const std::string_view text = asText(name);
    if (text == kReadPipeFirst || text == kReadPipeSecond)
        m_readPipeOpen = false;
    if (text == kWritePipeFirst || text == kWritePipeSecond)
        m_writePipeOpen = false;
}

void LinkSession::query(Payload record)
{
    // A status byte, then the record echoed: a short one is padded with zeros, a long one cut to
    // 12 bytes. A refused query gets this echo with status 0.
    std::uint8_t out[1 + kQueryRecordSize] = {};
    std::copy_n(record.begin(), std::min(record.size(), kQueryRecordSize), out + 1);
    const bool answered = m_deviceOpen && isQueryRecord(record);
    if (answered) {
        out[0] = 1;
        locklink::putLe32(out + 1 + 8, kQueryData);
    }
    answer(FrameType::QueryAnswer, out);
}

void LinkSession::writePipe(Payload bytes)
{
    const bool open = m_deviceOpen && m_writePipeOpen;
    if (open)
        m_transfer.write(bytes);
    answerByte(FrameType::WriteAnswer, open);
}

void LinkSession::readPipe(Payload count)
{
    if (count.size() != 4 || !m_deviceOpen || !m_readPipeOpen) {
        answer(FrameType::ReadFailed, {});
        return;
    }
    const std::uint32_t wanted = locklink::getLe32(count.data());
    if (wanted > locklink::kMaxPayload) {
        answer(FrameType::ReadFailed, {});
        return;
    }
    // Tested before the cut fault, so a read that asks for too much stalls even when a cut is set.
    if (m_transfer.available() < wanted) {
        m_stalled = true;
        return;
    }
    const std::optional<std::size_t> cut = m_transfer.bytesBeforeCut();
    if (cut && wanted > *cut) {
        // The fault switch: the frame announces all it was asked for, but
        // the connection ends halfway through it.
        const std::vector<std::uint8_t> frame =
            locklink::encodeFrame(FrameType::ReadAnswer, m_transfer.take(*cut));
        m_out.insert(m_out.end(), frame.begin(), frame.end());
        // Encoding gave the length of the cut part, so it is overwritten in place, one byte into
        // the frame just appended. With 100 wanted and a cut at 40, the frame says 100 and carries
        // 40 bytes.
        locklink::putLe32(m_out.data() + m_out.size() - frame.size() + 1, wanted);
        m_closing = true;
        return;
    }
    answer(FrameType::ReadAnswer, m_transfer.take(wanted));
}

void LinkSession::answer(FrameType type, Payload payload)
{
    const std::vector<std::uint8_t> frame = locklink::encodeFrame(type, payload);
    m_out.insert(m_out.end(), frame.begin(), frame.end());
}

void LinkSession::answerByte(FrameType type, bool success)
{
    const std::uint8_t byte = success ? 1 : 0;
    answer(type, Payload(&byte, 1));
}

} // namespace locksim
