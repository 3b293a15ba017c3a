#pragma once

// The two grey-level capture pictures that image panes 0 and 1 of the
// enrolment skin paint: width x height bytes each, one byte per pixel (0
// black to 255 white), top row first. They are process-wide
// (processState().imagePanes) because the enrolment dialog captures into
// them while its panes paint them; only one enrolment dialog exists at a
// time. A buffer whose first byte is 0 is shown as empty, so zeroing a
// buffer clears its pane. User-interface thread only.

#include <cstdint>
#include <vector>

struct ImagePaneBuffers {
    static constexpr int kPanes = 2;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> buffers[kPanes];

    // Makes both buffers width x height bytes, zeroed; a size outside
    // 1..kMaxSide either way leaves them released and gives false.
    bool allocate(int width, int height);
    void clear(int pane);
    void release();
    // The pixels of pane 0 or 1 when it has a picture to show, else null.
    const std::uint8_t *shownPicture(int pane) const;

    static constexpr int kMaxSide = 4096;
};
