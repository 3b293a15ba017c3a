#pragma once

// What one card read gives: the result code of CUSB::ReadSerial and, when a
// card was read, the reader kind and the card's serial data.

#include <cstddef>
#include <cstdint>
#include <vector>

// Results of CUSB::ReadSerial.
inline constexpr std::uint8_t kCardRead = 0x01;
inline constexpr std::uint8_t kCardNoBoard = 0xE0;    // no reader service or no reader
inline constexpr std::uint8_t kCardNoDevice = 0xE1;   // the reader or card refuses the read
inline constexpr std::uint8_t kCardNoFirmware = 0xE2; // the reader's answer makes no sense
inline constexpr std::uint8_t kCardNone = 0x00;       // no card (any other value means the same)

// Reader kinds. 0x13 and 0x19 give facility code and card number; any
// other kind gives raw bytes, such as the UID that PC/SC readers report.
inline constexpr std::uint8_t kReaderKindFacility13 = 0x13;
inline constexpr std::uint8_t kReaderKindFacility19 = 0x19;
inline constexpr std::uint8_t kReaderKindPcscUid = 0x01;

// The serial buffer the caller hands over holds this many bytes.
inline constexpr std::size_t kCardSerialSize = 10;

struct CardRead {
    std::uint8_t result = kCardNone;
    std::uint8_t kind = 0;
    std::vector<std::uint8_t> serial; // set only when result is kCardRead
};
