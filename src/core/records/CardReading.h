#pragma once

// Reading one card for the user dialog's card number field: the reader is
// made and initialised, pending events are dispatched once (so that the
// field's "Reading..." is painted), then the read blocks the caller until the
// reader returns, at most the reader's card wait (vhmlib/CUSB.h). The
// outcome is the field's new text, with the reader's device conditions
// reported through the Prompter ("Please Board Initialize.", "This Device
// does not support.", "This Firmware does not support."). User-interface
// thread only.

#include "vhmlib/CardRead.h"

#include <QString>

#include <array>
#include <cstdint>

struct CardSerialRead {
    unsigned char result = 0; // CUSB::ReadSerial's result
    std::uint8_t kind = 0;    // the reader kind, valid when a card was read
    std::array<std::uint8_t, kCardSerialSize> serial{};
    unsigned short length = 0;
};

struct CardReading {
    QString cardNumber;           // empty unless a card was read
    bool deviceCondition = false; // one of the three messages was shown
};

CardSerialRead ReadCardSerial();
// Forms the card number from a read, or shows the read's device condition.
CardReading TakeCardRead(const CardSerialRead &read);
