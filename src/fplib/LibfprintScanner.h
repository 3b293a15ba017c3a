#pragma once

// A real PC fingerprint scanner through libfprint. libfprint, GLib and the
// USB stack live in a module of their own (ScannerDevice.h), loaded on the
// first device operation after initialisation, when the libfprint context
// is made too; start-up maps none of them. Initialising only checks that
// the module is installed. A module that is installed but will not load
// leaves the backend without a scanner. The image of a capture is fitted
// into the library's image size. User-interface thread only.

#include "devmodule/DeviceModule.h"
#include "fplib/MatchingBackend.h"
#include "fplib/ScannerDevice.h"

#include <memory>

class LibfprintScanner : public MatchingBackend
{
  public:
    // The module file, for tests of a missing or broken module.
    explicit LibfprintScanner(std::string moduleFile = kLibfprintModuleFile);

    bool initialise() override;
    void release() override;
    int openDevice() override;
    void closeDevice() override;
    // libfprint decides about live fingers itself.
    void setLiveDetect(bool) override {}
    int getLiveImage(std::uint8_t *image, void *window, int timeout, bool liveDetect) override;

  protected:
    bool scannerPresent() override;

  private:
    // The device with its context, made on first use; null without a module.
    ScannerDevice *device();

    DeviceModule m_module;
    std::unique_ptr<ScannerDevice> m_device;
};
