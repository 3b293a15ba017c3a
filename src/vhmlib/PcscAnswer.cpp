/*
 * Splits the answer into data and a two-byte status word, and maps the status to a card result.
 */
#include "vhmlib/PcscAnswer.h"

#include <algorithm>

CardRead cardReadFromPcscAnswer(std::span<const std::uint8_t> answer)
{
    if (answer.empty())
        return {kCardNone, 0, {}};
    if (answer.size() < 2)
        return {kCardNoFirmware, 0, {}};
    const std::size_t dataSize = answer.size() - 2;
    // For 04 A1 90 00, dataSize is 2, the status is 0x9000 and the UID is 04 A1.
    const unsigned status = unsigned(answer[dataSize]) << 8 | answer[dataSize + 1];
    switch (status) {
    case 0x9000:
        break;
    case 0x6A81:
    case 0x6D00:
    case 0x6E00:
        return {kCardNoDevice, 0, {}};
    default:
        return {kCardNone, 0, {}};
    }
    if (dataSize == 0)
        return {kCardNoFirmware, 0, {}};
    const auto uid = answer.first(std::min(dataSize, kCardSerialSize));
    return {kCardRead, kReaderKindPcscUid, {uid.begin(), uid.end()}};
}
