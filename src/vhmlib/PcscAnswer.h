#pragma once

// What a PC/SC reader's answer to the get-data command for the card's UID
// (FF CA 00 00 00) means. The answer is the UID followed by the status
// word 90 00; the status words 6A 81 (function not supported), 6D 00
// (instruction not supported) and 6E 00 (class not supported) mean that the
// reader or the card does not give UIDs (0xE1); a single byte, or 90 00
// without a UID, makes no sense (0xE2); no answer at all (as when the card
// leaves during the command) or any other status word means the card did
// not give its UID this time (no card). The UID is cut to kCardSerialSize
// bytes. Pure function, any thread.

#include "vhmlib/CardRead.h"

#include <span>

CardRead cardReadFromPcscAnswer(std::span<const std::uint8_t> answer);
