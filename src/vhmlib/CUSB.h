#pragma once

// The USB card reader: CUSB reads one card's serial data through the reader
// backend that the settings choose (CardReaderChoice.h): PC/SC for real
// readers, or a simulated reader. Init chooses the backend; ReadSerial waits
// a bounded time for a card and reads it, blocking the caller meanwhile.
// Results: kCardRead (1) when a card was read, 0xE0 when there is no reader
// service or no reader (also before Init), 0xE1 when the reader or the card
// refuses to give the serial data, 0xE2 when the reader's answer makes no
// sense, anything else (0) when no card was read. Not thread-safe: one
// object per read, on the user-interface thread.

#include <chrono>
#include <cstdint>
#include <memory>

class CardReaderBackend;

class CUSB
{
  public:
    CUSB();
    ~CUSB();
    CUSB(const CUSB &) = delete;
    CUSB &operator=(const CUSB &) = delete;

    // Chooses the configured backend and card wait. Both arguments are
    // reserved (pass 0 and a 4-byte buffer); the buffer is left as it is.
    void Init(int port, unsigned char *info);

    // Fills serial (kCardSerialSize bytes) with the card's serial data and
    // length with their count, at most kCardSerialSize (longer data is cut).
    // mode 0 reads only a card already on the reader; any other mode waits
    // for a card up to the configured card wait (5 s unless set).
    unsigned char ReadSerial(unsigned char *serial, unsigned short *length, unsigned short mode);

    // The kind of the reader of the last successful read (CardRead.h).
    std::uint8_t readerKind() const { return m_kind; }

  private:
    std::unique_ptr<CardReaderBackend> m_backend;
    std::chrono::milliseconds m_wait{0};
    std::uint8_t m_kind = 0;
};
