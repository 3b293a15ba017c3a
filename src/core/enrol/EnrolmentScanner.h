#pragma once

// The PC fingerprint scanner as enrolment uses it: opened through the
// scanner library with its image size, marked not ready when it fails or
// stops answering. It captures into the program's two image pane buffers
// (processState().imagePanes, one per capture), which the panes paint, and
// releases them when it goes. A buffer whose first byte is 0 shows as
// empty. User-interface thread only.

#include <cstdint>
#include <vector>

class EnrolmentScanner
{
  public:
    // Whether finger-liveness detection is asked of the scanner: on, so that
    // a print copy is refused already at enrolment.
    static constexpr bool kLiveDetect = true;

    EnrolmentScanner() = default;
    ~EnrolmentScanner();
    EnrolmentScanner(const EnrolmentScanner &) = delete;
    EnrolmentScanner &operator=(const EnrolmentScanner &) = delete;

    // Asks the library for the scanner and its image size; on success
    // allocates both buffers zeroed, opens the device and sets live
    // detection. A missing scanner, or one that reports no image size the
    // buffers can take, leaves the scanner not ready.
    bool open();
    void markNotReady() { m_ready = false; }
    bool ready() const { return m_ready; }

    int width() const;
    int height() const;
    std::vector<std::uint8_t> &image(int pane);
    const std::vector<std::uint8_t> &image(int pane) const;
    void clear(int pane);

  private:
    bool m_ready = false;
};
