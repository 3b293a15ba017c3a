#pragma once

// The card number that a card's serial data gives, by the kind of the reader
// that read it: readers of kind 0x13 and 0x19 give "%03d%05d" of the facility
// code (serial byte 2) and the card number (serial bytes 3 and 4,
// big-endian); every other reader gives its first `length` serial bytes
// (at most 10, the serial buffer's size) as "%02X" each. Pure, any thread.

#include <QString>

#include <cstdint>
#include <span>

// `serial` is the whole serial buffer; bytes that it lacks count as 0.
QString CardNumberFromSerial(std::uint8_t kind, std::span<const std::uint8_t> serial,
                             unsigned length);
