/*
 * Forwards the library's calls to a single shared backend, which passes through two states: held,
 * then initialised. Initialisation opens an installed backend or makes the configured one, and
 * leaving the library destroys it. In between, the operations fetch it through openBackend and
 * pass its status back unchanged. Before a successful initialisation, those that return a status
 * answer kFpmNotInitialised and the others do nothing.
 */
#include "fplib/FpLib.h"

#include "fplib/FpmBackend.h"
#include "fplib/FpmBackendChoice.h"

namespace
{
// The library's one backend, as the outside library keeps one device.
struct Library {
    std::unique_ptr<FpmBackend> backend;
    bool initialised = false;
};

Library &library()
{
    static Library instance;
    return instance;
}

// Null while a backend is merely installed, so that no operation reaches one whose initialise()
// has not succeeded.
FpmBackend *openBackend()
{
    Library &lib = library();
    return lib.initialised ? lib.backend.get() : nullptr;
}
} // namespace

int FPMInitLibrary(int /*reserved*/)
{
    Library &lib = library();
    if (lib.initialised)
        return kFpmOk;
    // An installed backend is kept here and so takes precedence over the configuration.
    if (!lib.backend)
        lib.backend = makeConfiguredFpmBackend();
    // The choice may yield null for an unknown name; that ends as kFpmNoScanner, just like a
    // backend that fails to open.
    lib.initialised = lib.backend && lib.backend->initialise();
    // A backend that would not open is not tried again: the next
    // initialisation chooses afresh.
    if (!lib.initialised)
        lib.backend.reset();
    return lib.initialised ? kFpmOk : kFpmNoScanner;
}

int FPMExitLibrary()
{
    Library &lib = library();
    if (!lib.initialised)
        return kFpmNotInitialised;
    lib.backend->release();
    lib.backend.reset();
    lib.initialised = false;
    return kFpmOk;
}

void FPMInstallBackend(std::unique_ptr<FpmBackend> backend)
{
    Library &lib = library();
    // Only an opened backend is released; one that was installed but never initialised is simply
    // destroyed by the assignment below.
    if (lib.initialised)
        lib.backend->release();
    // Without this reset the new backend would count as open, and FPMInitLibrary would return
    // early without ever calling its initialise().
    lib.initialised = false;
    lib.backend = std::move(backend);
}

int FPMGetDeviceInfo(std::uint8_t *info)
{
    FpmBackend *backend = openBackend();
    return backend ? backend->getDeviceInfo(info) : kFpmNotInitialised;
}

int FPMOpenDevice(int /*reserved*/)
{
    FpmBackend *backend = openBackend();
    return backend ? backend->openDevice() : kFpmNotInitialised;
}

void FPMCloseDevice()
{
    if (FpmBackend *backend = openBackend())
        backend->closeDevice();
}

void FPMSetLiveDetect(int on)
{
    if (FpmBackend *backend = openBackend())
        backend->setLiveDetect(on != 0);
}

int FPMGetLiveImageEx(std::uint8_t *image, int /*reserved1*/, void *window, int timeout,
                      int /*reserved2*/, int liveDetect)
{
    FpmBackend *backend = openBackend();
    return backend ? backend->getLiveImage(image, window, timeout, liveDetect != 0)
                   : kFpmNotInitialised;
}

int FPMGetMinutiaeEx(const std::uint8_t *image, std::uint8_t *templ, std::int32_t *quality)
{
    FpmBackend *backend = openBackend();
    return backend ? backend->getMinutiae(image, templ, quality) : kFpmNotInitialised;
}

int FPMMatchForRegister(const std::uint8_t *first, const std::uint8_t *second, int level)
{
    FpmBackend *backend = openBackend();
    return backend ? backend->matchForRegister(first, second, level) : kFpmNotInitialised;
}

int FPMIdentify(const std::uint8_t *record, int level, int count, int templatesPerRecord,
                const std::uint8_t *records, std::int32_t *index)
{
    FpmBackend *backend = openBackend();
    return backend ? backend->identify(record, level, count, templatesPerRecord, records, index)
                   : kFpmNotInitialised;
}
