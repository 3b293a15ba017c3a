#pragma once

// The device half of the libfprint backend, made by the libfprint module
// (libfprint/LibfprintDevice.h) so that libfprint and GLib are mapped only
// when a scanner is first asked for. Making one creates the libfprint
// context, destroying it releases the context and any open device.
// User-interface thread only.

#include <cstdint>
#include <vector>

// One captured image as the scanner gave it: width × height 8-bit grey
// levels at ppmm pixels per millimetre.
struct CapturedImage {
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
    double ppmm = 0;
};

class ScannerDevice
{
  public:
    virtual ~ScannerDevice() = default;

    // A scanner that can capture images is plugged in (or already open).
    virtual bool present() = 0;
    // kFpmOk, or kFpmNoScanner when there is none or it will not open.
    virtual int open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Waits for a finger at most `timeout` tenths of a second (the default
    // time when not above 0): kFpmOk with the image, or a status of FpLib.h.
    virtual int capture(int timeout, CapturedImage &image) = 0;
};

// The module's one export: a new device with its own libfprint context.
using MakeScannerDeviceFn = ScannerDevice *(*)();
inline constexpr char kLibfprintModuleFile[] = "libvigilo-fprint.so";
inline constexpr char kMakeScannerDeviceEntry[] = "vigiloMakeScannerDevice";
