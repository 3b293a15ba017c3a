#pragma once

// A real PC fingerprint scanner through libfprint: the first device that
// can capture images. Initialising makes the libfprint context (devices
// are looked for when the enrolment asks for one, so a scanner plugged in
// later is found); a capture waits for a finger at most the given time,
// dispatching the GLib main context meanwhile, and its image is fitted
// into the library's image size. Under test, libfprint's virtual image
// device (FP_VIRTUAL_IMAGE) stands for the scanner. User-interface thread
// only.

#include "fplib/MatchingBackend.h"

typedef struct _FpContext FpContext;
typedef struct _FpDevice FpDevice;

class LibfprintScanner : public MatchingBackend
{
  public:
    LibfprintScanner() = default;
    LibfprintScanner(const LibfprintScanner &) = delete;
    LibfprintScanner &operator=(const LibfprintScanner &) = delete;
    ~LibfprintScanner() override;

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
    FpDevice *findDevice() const;

    FpContext *m_context = nullptr;
    FpDevice *m_device = nullptr; // open, one reference held
};
