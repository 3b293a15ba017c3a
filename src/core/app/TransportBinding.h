#pragma once

// The transport library "libTALON4xxFP.so", bound by file name at start-up
// and released at shut-down. Only FPUSBSend is ever called; the other two
// entry points must exist for the binding to succeed. Binding and release run
// on the user-interface thread; FPUSBSend is called from the lock channel's
// worker.

#include <QString>
#include <QStringList>

#include <cstdint>

using FPUSBInitFn = std::int32_t (*)();
using FPUSBExitFn = std::int32_t (*)();
using FPUSBSendFn = std::int32_t (*)(const std::uint8_t *request, std::int32_t requestLength,
                                     std::uint8_t *reply, std::int32_t *replyLength);

struct TransportBinding {
    void *module = nullptr;
    FPUSBInitFn init = nullptr;
    FPUSBExitFn exit = nullptr;
    FPUSBSendFn send = nullptr;
};

inline constexpr const char *kTransportFileName = "libTALON4xxFP.so";

// Binds the library into processState().transport, looking for it on the
// loader's search path, then in the program's own folder, then in the
// installed library folder relative to the program (../lib/<multiarch> under
// the usual layout; the build tree links the library beside the programs
// that load it). Shows
// "libTALON4xxFP.so not find!" or "libTALON4xxFP.so의 Load fail!" (an entry
// point missing; the library is unloaded first) and returns false on failure.
bool LoadTransport();
// LoadTransport with the folders searched after the loader's given.
bool LoadTransportFrom(const QStringList &laterFolders);
// Unloads the library when one is bound and clears the binding.
void UnloadTransport();
