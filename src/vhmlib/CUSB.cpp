/*
 * Hands each read to the configured reader backend and copies the card's bytes into the caller's
 * buffers.
 */
#include "vhmlib/CUSB.h"

#include "vhmlib/CardReaderBackend.h"
#include "vhmlib/CardReaderChoice.h"

#include <algorithm>

CUSB::CUSB() = default;
CUSB::~CUSB() = default;

void CUSB::Init(int /*port*/, unsigned char * /*info*/)
{
    m_backend = makeConfiguredCardReader();
    m_wait = configuredCardWait();
}

unsigned char CUSB::ReadSerial(unsigned char *serial, unsigned short *length, unsigned short mode)
{
    if (!m_backend)
        return kCardNoBoard;
    const CardRead read = m_backend->read(mode == 0 ? std::chrono::milliseconds(0) : m_wait);
    // Without a card, serial, length and the stored kind keep their old values, so the caller must
    // check the result first.
    if (read.result != kCardRead)
        return read.result;
    const std::size_t count = std::min(read.serial.size(), kCardSerialSize);
    std::copy_n(read.serial.begin(), count, serial);
    *length = static_cast<unsigned short>(count);
    m_kind = read.kind;
    return kCardRead;
}
