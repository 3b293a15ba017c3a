#pragma once

// The transport library "libTALON4xxFP.so", bound by file name at start-up
// and released at shut-down. Only FPUSBSend is ever called; the other two
// entry points must exist for the binding to succeed.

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
