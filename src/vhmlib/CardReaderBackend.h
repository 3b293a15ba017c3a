#pragma once

// What reads a card for CUSB: one real or simulated reader. A read waits at
// most the given time for a card and returns the read's result; it acquires
// and releases everything it uses within the call.

#include "vhmlib/CardRead.h"

#include <chrono>

class CardReaderBackend
{
  public:
    virtual ~CardReaderBackend() = default;

    virtual CardRead read(std::chrono::milliseconds wait) = 0;
};
