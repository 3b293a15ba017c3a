#include "vhmlib/pcsc/PcscReader.h"

#include "vhmlib/PcscAnswer.h"

#include <winscard.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

// Release of the context on every way out.
class Context
{
  public:
    Context()
    {
        m_ok = SCardEstablishContext(SCARD_SCOPE_SYSTEM, nullptr, nullptr, &m_handle) ==
               SCARD_S_SUCCESS;
    }
    ~Context()
    {
        if (m_ok)
            SCardReleaseContext(m_handle);
    }
    Context(const Context &) = delete;
    Context &operator=(const Context &) = delete;

    bool ok() const { return m_ok; }
    SCARDCONTEXT handle() const { return m_handle; }

  private:
    SCARDCONTEXT m_handle = 0;
    bool m_ok = false;
};

// The card left, was reset, or never answered: nothing to read, no fault.
bool cardGone(LONG rc)
{
    return rc == SCARD_W_REMOVED_CARD || rc == SCARD_W_RESET_CARD || rc == SCARD_E_NO_SMARTCARD ||
           rc == SCARD_W_UNRESPONSIVE_CARD || rc == SCARD_W_UNPOWERED_CARD ||
           rc == SCARD_E_SHARING_VIOLATION;
}

std::vector<std::string> readerNames(SCARDCONTEXT context)
{
    DWORD size = 0;
    if (SCardListReaders(context, nullptr, nullptr, &size) != SCARD_S_SUCCESS)
        return {};
    std::vector<char> names(size);
    if (SCardListReaders(context, nullptr, names.data(), &size) != SCARD_S_SUCCESS)
        return {};
    std::vector<std::string> readers;
    // A list of zero-terminated names, ended by an empty one.
    for (const char *name = names.data(); *name; name += readers.back().size() + 1)
        readers.emplace_back(name);
    return readers;
}

struct Waited {
    bool serviceLost = false;
    std::optional<std::string> reader; // the reader that holds a card
};

// Waits until one of the readers holds a responsive card, or the wait ends.
Waited waitForCard(SCARDCONTEXT context, const std::vector<std::string> &readers,
                   std::chrono::milliseconds wait)
{
    std::vector<SCARD_READERSTATE> states(readers.size());
    for (std::size_t i = 0; i < readers.size(); ++i) {
        states[i].szReader = readers[i].c_str();
        states[i].dwCurrentState = SCARD_STATE_UNAWARE;
    }
    const Clock::time_point deadline = Clock::now() + wait;
    // The first call, with every state unknown, reports the present states at once.
    DWORD timeout = 0;
    for (;;) {
        const LONG rc = SCardGetStatusChange(context, timeout, states.data(), DWORD(states.size()));
        if (rc == SCARD_E_TIMEOUT)
            return {};
        if (rc != SCARD_S_SUCCESS)
            return {true, {}};
        for (SCARD_READERSTATE &state : states) {
            state.dwCurrentState = state.dwEventState & ~SCARD_STATE_CHANGED;
            if ((state.dwEventState & SCARD_STATE_PRESENT) &&
                !(state.dwEventState & SCARD_STATE_MUTE))
                return {false, std::string(state.szReader)};
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return {};
        timeout = DWORD(left.count());
    }
}

CardRead readUid(SCARDCONTEXT context, const std::string &reader)
{
    SCARDHANDLE card = 0;
    DWORD protocol = 0;
    LONG rc = SCardConnect(context, reader.c_str(), SCARD_SHARE_SHARED,
                           SCARD_PROTOCOL_T0 | SCARD_PROTOCOL_T1, &card, &protocol);
    if (rc != SCARD_S_SUCCESS)
        return {cardGone(rc) ? kCardNone : kCardNoBoard, 0, {}};
    static const BYTE getUid[] = {0xFF, 0xCA, 0x00, 0x00, 0x00};
    BYTE answer[MAX_BUFFER_SIZE];
    DWORD answerSize = sizeof answer;
    const SCARD_IO_REQUEST *pci = protocol == SCARD_PROTOCOL_T0 ? SCARD_PCI_T0 : SCARD_PCI_T1;
    rc = SCardTransmit(card, pci, getUid, sizeof getUid, nullptr, answer, &answerSize);
    SCardDisconnect(card, SCARD_LEAVE_CARD);
    // A command that did not go through, as when the card leaves during it,
    // read nothing; the person puts the card on again.
    if (rc != SCARD_S_SUCCESS)
        return {kCardNone, 0, {}};
    return cardReadFromPcscAnswer(std::span<const std::uint8_t>(answer, answerSize));
}
} // namespace

extern "C" __attribute__((visibility("default"))) CardReaderBackend *vigiloMakePcscReader()
{
    return new PcscReader;
}

CardRead PcscReader::read(std::chrono::milliseconds wait)
{
    const Context context;
    if (!context.ok())
        return {kCardNoBoard, 0, {}};
    const std::vector<std::string> readers = readerNames(context.handle());
    if (readers.empty())
        return {kCardNoBoard, 0, {}};
    const Waited waited = waitForCard(context.handle(), readers, wait);
    if (waited.serviceLost)
        return {kCardNoBoard, 0, {}};
    if (!waited.reader)
        return {kCardNone, 0, {}};
    return readUid(context.handle(), *waited.reader);
}
