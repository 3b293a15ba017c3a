/*
 * Sizes, blanks and hands out the two panes' pixels, which share one width and height. A pointer
 * from shownPicture must not be used after allocate or release.
 */
#include "core/skin/ImagePaneBuffers.h"

#include <algorithm>

bool ImagePaneBuffers::allocate(int newWidth, int newHeight)
{
    // Released before the size check, so a refused size leaves no old picture.
    release();
    if (newWidth < 1 || newHeight < 1 || newWidth > kMaxSide || newHeight > kMaxSide)
        return false;
    width = newWidth;
    height = newHeight;
    for (std::vector<std::uint8_t> &buffer : buffers)
        buffer.assign(std::size_t(width) * std::size_t(height), 0);
    return true;
}

void ImagePaneBuffers::clear(int pane)
{
    if (pane >= 0 && pane < kPanes)
        std::fill(buffers[pane].begin(), buffers[pane].end(), std::uint8_t(0));
}

void ImagePaneBuffers::release()
{
    width = 0;
    height = 0;
    for (std::vector<std::uint8_t> &buffer : buffers)
        buffer = {};
}

const std::uint8_t *ImagePaneBuffers::shownPicture(int pane) const
{
    if (pane < 0 || pane >= kPanes || width < 1 || height < 1)
        return nullptr;
    const std::vector<std::uint8_t> &buffer = buffers[pane];
    // The size test comes first, so buffer[0] is read from a filled buffer.
    if (buffer.size() < std::size_t(width) * std::size_t(height) || buffer[0] == 0)
        return nullptr;
    return buffer.data();
}
