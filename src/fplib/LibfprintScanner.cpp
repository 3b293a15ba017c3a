/*
 * Drives a scanner through a device object that a separately loaded module creates on first need.
 * A capture opens the scanner if necessary, fits its pixels into the caller's image, records where
 * they landed and then judges that part.
 */
#include "fplib/LibfprintScanner.h"

#include "fplib/CaptureJudgement.h"
#include "fplib/FpLib.h"
#include "fplib/ImageFitting.h"

#include <utility>

LibfprintScanner::LibfprintScanner(std::string moduleFile) : m_module(std::move(moduleFile)) {}

bool LibfprintScanner::initialise()
{
    return !m_module.locate().empty();
}

void LibfprintScanner::release()
{
    // Only the device goes; the module stays loaded, and a later device() call can make a new one.
    m_device.reset();
}

ScannerDevice *LibfprintScanner::device()
{
    if (!m_device)
        if (auto make =
                reinterpret_cast<MakeScannerDeviceFn>(m_module.entry(kMakeScannerDeviceEntry)))
            m_device.reset(make());
    return m_device.get();
}

bool LibfprintScanner::scannerPresent()
{
    ScannerDevice *scanner = device();
    return scanner && scanner->present();
}

int LibfprintScanner::openDevice()
{
    ScannerDevice *scanner = device();
    return scanner ? scanner->open() : kFpmNoScanner;
}

void LibfprintScanner::closeDevice()
{
    // Uses the member rather than device(), so that closing never loads the module.
    if (m_device)
        m_device->close();
}

int LibfprintScanner::getLiveImage(std::uint8_t *image, void *, int timeout, bool)
{
    if (!image)
        return kFpmBadTemplate;
    ScannerDevice *scanner = device();
    if (!scanner || (!scanner->isOpen() && scanner->open() != kFpmOk))
        return kFpmDeviceGone;
    CapturedImage captured;
    const int status = scanner->capture(timeout, captured);
    if (status != kFpmOk)
        return status;
    // The area is stored before judging, so that the judgement leaves out this capture's padding.
    setSensorArea(fitImage(captured.pixels.data(), captured.width, captured.height, captured.ppmm,
                           image, kImageWidth, kImageHeight));
    return judgeCapture(image, kImageWidth, kImageHeight, sensorArea());
}
