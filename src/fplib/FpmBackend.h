#pragma once

// What carries the scanner operations of FpLib.h: one method per
// operation, with the same arguments and results. The library holds one
// backend; FPMInitLibrary opens it and FPMExitLibrary closes it.

#include <cstdint>

class FpmBackend
{
  public:
    virtual ~FpmBackend() = default;

    virtual bool initialise() = 0;
    virtual void release() = 0;

    virtual int getDeviceInfo(std::uint8_t *info) = 0;
    virtual int openDevice() = 0;
    virtual void closeDevice() = 0;
    virtual void setLiveDetect(bool on) = 0;
    virtual int getLiveImage(std::uint8_t *image, void *window, int timeout, bool liveDetect) = 0;
    virtual int getMinutiae(const std::uint8_t *image, std::uint8_t *templ,
                            std::int32_t *quality) = 0;
    virtual int matchForRegister(const std::uint8_t *first, const std::uint8_t *second,
                                 int level) = 0;
    virtual int identify(const std::uint8_t *record, int level, int count, int templatesPerRecord,
                         const std::uint8_t *records, std::int32_t *index) = 0;
};
