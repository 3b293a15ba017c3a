/*
 * Finds the library's FPUSBSend once per process and makes each call with a fresh reply area. The
 * caller must have seen loaded() return true, since send uses the pointer without checking it.
 */
#include "TalonLibrary.h"

#include "support/TestPaths.h"
#include "transport/TALON4xxFP.h"

#include <algorithm>
#include <cstdlib>

#include <dlfcn.h>

namespace talonlib
{

namespace
{

constexpr std::size_t kReplyArea = 524288;

using SendFn = decltype(&FPUSBSend);

SendFn entryPoint()
{
    static void *const module = ::dlopen(TestPaths::transportLibrary, RTLD_NOW | RTLD_LOCAL);
    static const auto send =
        module ? reinterpret_cast<SendFn>(::dlsym(module, "FPUSBSend")) : SendFn{};
    return send;
}

} // namespace

bool loaded()
{
    return entryPoint() != nullptr;
}

Call send(const std::string &device, std::span<const std::uint8_t> request,
          std::int32_t presetLength)
{
    ::setenv("TALON4XXFP_DEVICE", device.c_str(), 1);
    std::vector<std::uint8_t> area(kReplyArea);
    Call call;
    call.replyLength = presetLength;
    call.result = entryPoint()(request.data(), static_cast<std::int32_t>(request.size()),
                               area.data(), &call.replyLength);
    // A zero or negative length leaves the reply empty, and one above the area is cut to 524288 so
    // that the copy stays inside it.
    if (call.replyLength > 0)
        call.reply.assign(area.begin(),
                          area.begin() + std::min<std::size_t>(call.replyLength, kReplyArea));
    return call;
}

} // namespace talonlib
