#pragma once

// Real card readers through PC/SC (pcsc-lite and its pcscd service). A read
// opens a PC/SC context, lists the readers, waits up to the given time for a
// card on any of them, connects to the first card found, asks it for its
// UID with FF CA 00 00 00 (PcscAnswer.h says what the answer means) and
// releases everything before it returns. No service, no reader, or a
// reader that refuses the connection gives 0xE0; no card within the wait, a
// card that is mute, taken away, held by another program, or that did not
// answer the command gives no card. Built into the module libvigilo-pcsc
// (PcscModuleReader.h), so that only a card read maps pcsc-lite. One
// thread at a time per object.

#include "vhmlib/CardReaderBackend.h"

class PcscReader : public CardReaderBackend
{
  public:
    CardRead read(std::chrono::milliseconds wait) override;
};
