/*
 * Plays the scanner behind the fingerprint library: each call is recorded or counted, and answers
 * come from queues and fields the test sets beforehand. A capture also determines what the
 * following template extraction returns, so the two must be called in that order. Empty queues
 * fall back to fixed answers.
 */
#include "ScriptedFpmBackend.h"

#include "fplib/FpLib.h"

#include <cstring>
#include <memory>

namespace
{
constexpr int kRecordBytes = 800;

// Returns the given fallback when the queue is empty, so a test scripts only the answers it cares
// about.
template <typename T> T takeFront(std::deque<T> &queue, T empty)
{
    if (queue.empty())
        return empty;
    T front = queue.front();
    queue.pop_front();
    return front;
}

QByteArray bytesOf(const std::uint8_t *data, int size)
{
    return QByteArray(reinterpret_cast<const char *>(data), size);
}
} // namespace

ScriptedFpmBackend &ScriptedFpmBackend::install()
{
    auto backend = std::make_unique<ScriptedFpmBackend>();
    // Taken before the move, which empties the pointer but leaves the object where it is.
    ScriptedFpmBackend &scanner = *backend;
    FPMInstallBackend(std::move(backend));
    FPMInitLibrary(0);
    return scanner;
}

int ScriptedFpmBackend::getDeviceInfo(std::uint8_t *info)
{
    ++deviceInfoCalls;
    std::memset(info, 0, kFpmDeviceInfoSize);
    // Width is written at byte 8 and height at byte 12 of the cleared block, in native byte order.
    std::memcpy(info + 8, &width, sizeof width);
    std::memcpy(info + 12, &height, sizeof height);
    return deviceInfoResult;
}

int ScriptedFpmBackend::openDevice()
{
    ++opens;
    return kFpmOk;
}

int ScriptedFpmBackend::getLiveImage(std::uint8_t *image, void *window, int timeout,
                                     bool liveDetect)
{
    captureCalls.push_back({window, timeout, liveDetect});
    // Kept for getMinutiae, which ignores the image it is given and answers from this capture.
    m_lastCapture = takeFront(captures, ScriptedCapture{12});
    std::memset(image, m_lastCapture.fill, static_cast<std::size_t>(width * height));
    return m_lastCapture.status;
}

int ScriptedFpmBackend::getMinutiae(const std::uint8_t * /*image*/, std::uint8_t *templ,
                                    std::int32_t *quality)
{
    std::memset(templ, m_lastCapture.fill, kFpmTemplateSize);
    // Only the low byte is the quality; the rest must be ignored.
    *quality = 0x1200 | m_lastCapture.quality;
    return m_lastCapture.extraction;
}

int ScriptedFpmBackend::matchForRegister(const std::uint8_t * /*first*/,
                                         const std::uint8_t * /*second*/, int level)
{
    matchLevels.push_back(level);
    return takeFront(matches, 0);
}

int ScriptedFpmBackend::identify(const std::uint8_t *record, int level, int count,
                                 int templatesPerRecord, const std::uint8_t *records,
                                 std::int32_t *index)
{
    // The record list is read only when count is above zero, so an empty list may come with any
    // pointer.
    identifyCalls.push_back({bytesOf(record, kRecordBytes), level, count, templatesPerRecord,
                             count > 0 ? bytesOf(records, count * kRecordBytes) : QByteArray()});
    // Without a scripted answer the result is no match, and the caller's index keeps its value.
    const auto [result, found] = takeFront(identifications, {kFpmNoMatch, *index});
    *index = found;
    return result;
}

void ScriptedFpmBackend::queueGoodFinger(std::uint8_t first, std::uint8_t second)
{
    captures.push_back({0, first});
    captures.push_back({0, second});
}
