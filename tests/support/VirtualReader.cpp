/*
 * Asks pcscd about the virtual reader through short-lived contexts, each opened for one call and
 * released on return. One check returns the reason why the reader cannot be used; the wait follows
 * the reader's state until it matches or time runs out.
 */
#include "support/VirtualReader.h"

#include <winscard.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace
{
const char kReader[] = "Virtual PCD 00 00";

struct Context {
    // Must stay declared before rc, whose initializer writes the handle; members are initialized
    // in order of declaration.
    SCARDCONTEXT handle = 0;
    LONG rc = SCardEstablishContext(SCARD_SCOPE_SYSTEM, nullptr, nullptr, &handle);
    ~Context()
    {
        if (rc == SCARD_S_SUCCESS)
            SCardReleaseContext(handle);
    }
};
} // namespace

std::string virtualReaderUnavailable()
{
    const Context context;
    if (context.rc != SCARD_S_SUCCESS)
        return std::string("pcscd is not reachable (") + pcsc_stringify_error(context.rc) +
               "); start pcscd with the vsmartcard-vpcd driver installed";
    SCARD_READERSTATE state{};
    state.szReader = kReader;
    state.dwCurrentState = SCARD_STATE_UNAWARE;
    // From UNAWARE with a timeout of 0, the call reports the present state at once.
    const LONG rc = SCardGetStatusChange(context.handle, 0, &state, 1);
    if (rc != SCARD_S_SUCCESS || (state.dwEventState & SCARD_STATE_UNKNOWN))
        return std::string("pcscd has no reader \"") + kReader +
               "\"; install vsmartcard-vpcd and restart pcscd";
    return {};
}

bool virtualReaderRequired()
{
    const char *required = std::getenv("VIGILO_REQUIRE_PCSC");
    return required && std::strcmp(required, "1") == 0;
}

bool waitForVirtualReader(bool holdsCard, std::chrono::milliseconds wait)
{
    const Context context;
    if (context.rc != SCARD_S_SUCCESS)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    SCARD_READERSTATE state{};
    state.szReader = kReader;
    state.dwCurrentState = SCARD_STATE_UNAWARE;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // The first pass only reads the state; later ones block until it changes. The clamp keeps
        // a negative rest from becoming a huge unsigned timeout.
        const DWORD timeout = state.dwCurrentState == SCARD_STATE_UNAWARE
                                  ? 0
                                  : DWORD(std::max<long long>(left.count(), 0));
        if (SCardGetStatusChange(context.handle, timeout, &state, 1) != SCARD_S_SUCCESS)
            return false;
        if (bool(state.dwEventState & SCARD_STATE_PRESENT) == holdsCard)
            return true;
        // The state just seen becomes the one to wait away from; left UNAWARE, each call would
        // return at once and the loop would spin.
        state.dwCurrentState = state.dwEventState & ~SCARD_STATE_CHANGED;
        if (left.count() <= 0)
            return false;
    }
}
