#pragma once

// The PC fingerprint scanner as enrolment uses it: opened through the
// scanner library with its image size, marked not ready when it fails or
// stops answering, and the two 8-bit grey image buffers (one per capture)
// that the image panes paint. A buffer whose first byte is 0 shows as
// empty. User-interface thread only.

#include <array>
#include <cstdint>
#include <vector>

class EnrolmentScanner
{
  public:
    // Whether finger-liveness detection is asked of the scanner: on, so that
    // a print copy is refused already at enrolment.
    static constexpr bool kLiveDetect = true;

    // Asks the library for the scanner and its image size; on success
    // allocates both buffers zeroed, opens the device and sets live
    // detection. A missing scanner, or one that reports no image size,
    // leaves the scanner not ready.
    bool open();
    void markNotReady() { m_ready = false; }
    bool ready() const { return m_ready; }

    int width() const { return m_width; }
    int height() const { return m_height; }
    std::vector<std::uint8_t> &image(int pane) { return m_images[index(pane)]; }
    const std::vector<std::uint8_t> &image(int pane) const { return m_images[index(pane)]; }
    void clear(int pane);

  private:
    static std::size_t index(int pane) { return static_cast<std::size_t>(pane); }

    bool m_ready = false;
    int m_width = 0;
    int m_height = 0;
    std::array<std::vector<std::uint8_t>, 2> m_images;
};
