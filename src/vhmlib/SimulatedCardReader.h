#pragma once

// A card reader that exists only in software, for demonstrations and tests.
// It presents the card its description names, on every read, at once:
//   "13:FACILITY:NUMBER" or "19:FACILITY:NUMBER"  a reader of kind 0x13 or
//        0x19 with facility code 0..255 and card number 0..65535 (serial
//        data 00 00 FF NN NN)
//   "KK:HEXBYTES"   a reader of kind KK (hexadecimal) with those serial bytes
//   "none"          no card on the reader
//   "E0", "E1", "E2"  the reader reports that device condition
// A description that is none of these makes every read report 0xE0, as a
// reader that is not set up would.

#include "vhmlib/CardReaderBackend.h"

#include <QString>

inline constexpr char kDefaultSimulatedCard[] = "13:123:300";

class SimulatedCardReader : public CardReaderBackend
{
  public:
    explicit SimulatedCardReader(const QString &description);

    CardRead read(std::chrono::milliseconds wait) override;

  private:
    CardRead m_card;
};
