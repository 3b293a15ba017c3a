#pragma once

// A fingerprint scanner that plays a script: each capture gives a status,
// an image of one grey level and, for the template extracted from it, an
// extraction result, a quality and a template of that same byte. Register
// matches and identifications answer from their own queues. Every call is
// recorded with its arguments. Install it with install().

#include "fplib/FpmBackend.h"

#include <QByteArray>

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

struct ScriptedCapture {
    int status = 0;
    std::uint8_t fill = 0x55; // image and template bytes
    int extraction = 0;       // FPMGetMinutiaeEx result for this image
    int quality = 80;
};

struct RecordedCapture {
    void *window = nullptr;
    int timeout = 0;
    bool liveDetect = false;
};

struct RecordedIdentify {
    QByteArray record; // the 800 bytes compared
    int level = 0;
    int count = 0;
    int templatesPerRecord = 0;
    QByteArray records; // count × 800 bytes
};

class ScriptedFpmBackend : public FpmBackend
{
  public:
    // Makes a scripted scanner the library's backend and initialises the
    // library; the library owns it until the next install.
    static ScriptedFpmBackend &install();

    bool initialise() override { return true; }
    void release() override {}
    int getDeviceInfo(std::uint8_t *info) override;
    int openDevice() override;
    void closeDevice() override { ++closes; }
    void setLiveDetect(bool on) override { liveDetectSettings.push_back(on); }
    int getLiveImage(std::uint8_t *image, void *window, int timeout, bool liveDetect) override;
    int getMinutiae(const std::uint8_t *image, std::uint8_t *templ, std::int32_t *quality) override;
    int matchForRegister(const std::uint8_t *first, const std::uint8_t *second, int level) override;
    int identify(const std::uint8_t *record, int level, int count, int templatesPerRecord,
                 const std::uint8_t *records, std::int32_t *index) override;

    // Queues a finger accepted at the first and the second capture.
    void queueGoodFinger(std::uint8_t first, std::uint8_t second);

    // Script. An empty capture queue answers status 12 (no finger), an empty
    // match queue 0, an empty identify queue 32 leaving the index at -1.
    int deviceInfoResult = 0;
    std::int32_t width = 4;
    std::int32_t height = 3;
    std::deque<ScriptedCapture> captures;
    std::deque<int> matches;
    std::deque<std::pair<int, std::int32_t>> identifications; // result, index

    // Record.
    int deviceInfoCalls = 0;
    int opens = 0;
    int closes = 0;
    std::vector<bool> liveDetectSettings;
    std::vector<RecordedCapture> captureCalls;
    std::vector<int> matchLevels;
    std::vector<RecordedIdentify> identifyCalls;

  private:
    ScriptedCapture m_lastCapture;
};
