#pragma once

// A real PC fingerprint scanner through libfprint: the first device that
// can capture images. The context is made with the object; devices are
// looked for when asked, so a scanner plugged in later is found. A capture
// dispatches the GLib main context while it waits. Under test, libfprint's
// virtual image device (FP_VIRTUAL_IMAGE) stands for the scanner.

#include "fplib/ScannerDevice.h"

typedef struct _FpContext FpContext;
typedef struct _FpDevice FpDevice;

class LibfprintDevice : public ScannerDevice
{
  public:
    LibfprintDevice();
    LibfprintDevice(const LibfprintDevice &) = delete;
    LibfprintDevice &operator=(const LibfprintDevice &) = delete;
    ~LibfprintDevice() override;

    bool present() override;
    int open() override;
    void close() override;
    bool isOpen() const override { return m_device != nullptr; }
    int capture(int timeout, CapturedImage &image) override;

  private:
    FpDevice *findDevice() const;

    FpContext *m_context = nullptr;
    FpDevice *m_device = nullptr; // open, one reference held
};
