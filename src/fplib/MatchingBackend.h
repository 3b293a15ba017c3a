#pragma once

// What every scanner backend of ours shares: the image size it reports,
// template extraction from an image and our matcher behind
// FPMMatchForRegister and FPMIdentify. A backend adds the device: whether
// a scanner is there, opening it and capturing images. Called on one
// thread (the user-interface thread), like the library. Templates are
// extracted from images of the backend's scanner.

#include "fplib/FpmBackend.h"
#include "fplib/ImageArea.h"
#include "fplib/MinutiaeSource.h"
#include "fplib/PrintMatcher.h"

class MatchingBackend : public FpmBackend
{
  public:
    // The image every capture is fitted into: 12.8 x 14.4 mm at 500 dpi.
    static constexpr int kImageWidth = 256;
    static constexpr int kImageHeight = 288;

    int getDeviceInfo(std::uint8_t *info) override;
    int getMinutiae(const std::uint8_t *image, std::uint8_t *templ, std::int32_t *quality) override;
    int matchForRegister(const std::uint8_t *first, const std::uint8_t *second, int level) override;
    int identify(const std::uint8_t *record, int level, int count, int templatesPerRecord,
                 const std::uint8_t *records, std::int32_t *index) override;

    // Where getMinutiae takes the minutiae from; the library's default
    // until changed.
    void setMinutiaeSource(MinutiaeSource source) { m_minutiaeSource = source; }

  protected:
    virtual bool scannerPresent() = 0;
    // Where the scanner's own pixels lie in the image of its captures (the
    // whole image until a capture says otherwise); quality is judged there.
    const ImageArea &sensorArea() const { return m_sensorArea; }
    void setSensorArea(const ImageArea &area) { m_sensorArea = area; }

  private:
    PrintMatcher m_matcher;
    ImageArea m_sensorArea{0, 0, kImageWidth, kImageHeight};
    MinutiaeSource m_minutiaeSource = kDefaultMinutiaeSource;
};
