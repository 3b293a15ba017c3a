#pragma once

// A PC fingerprint scanner that exists only in software: it shows
// synthetic fingers (fplib/synth), a new finger every two good captures
// unless a test presents one, and judges and matches them like a real
// scanner's images. Tests can script what the next touches are (a status
// the scanner reports, or a wet, dry or partial finger that the capture
// judgement then recognises). Opening it fails when the environment
// variable VIGILO_FPLIB_FAIL is 1, so that the program's handling of a
// missing scanner can be exercised. User-interface thread only.

#include "fplib/MatchingBackend.h"
#include "fplib/synth/Impression.h"

#include <cstdint>
#include <deque>
#include <optional>

class SimulatedScanner : public MatchingBackend
{
  public:
    // One scripted touch: a status to report without an image, or (status
    // 0) an image of the current finger with this skin.
    struct Touch {
        int status = 0;
        Impression::Skin skin = Impression::Skin::Normal;
    };

    SimulatedScanner();

    // All following captures show the finger drawn from this seed.
    void presentFinger(std::uint32_t seed);
    // The next captures, in order; after them, normal touches again.
    void scriptTouches(std::deque<Touch> touches);

    bool initialise() override;
    void release() override { m_open = false; }
    int openDevice() override { return 0; }
    void closeDevice() override {}
    void setLiveDetect(bool) override {}
    int getLiveImage(std::uint8_t *image, void *window, int timeout, bool liveDetect) override;

  protected:
    bool scannerPresent() override { return m_open; }

  private:
    bool m_open = false;
    std::uint32_t m_finger = 0;
    bool m_fingerFixed = false;
    int m_goodCaptures = 0;
    std::uint32_t m_captures = 0;
    std::deque<Touch> m_script;
};
