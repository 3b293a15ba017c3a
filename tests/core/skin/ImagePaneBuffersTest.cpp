/*
 * Checks when a pane has a picture to show: after allocate has sized the buffers, shownPicture
 * returns a buffer's data once its first byte is nonzero, and nullptr otherwise.
 */
#include "core/skin/ImagePaneBuffers.h"

#include <gtest/gtest.h>

TEST(ImagePaneBuffers, ShowsABufferOnlyWhileItsFirstByteIsSet)
{
    ImagePaneBuffers panes;
    EXPECT_EQ(panes.shownPicture(0), nullptr);
    panes.allocate(4, 3);
    ASSERT_EQ(panes.buffers[1].size(), 12u);
    EXPECT_EQ(panes.shownPicture(0), nullptr);
    panes.buffers[0][0] = 7;
    EXPECT_EQ(panes.shownPicture(0), panes.buffers[0].data());
    EXPECT_EQ(panes.shownPicture(1), nullptr);
    EXPECT_EQ(panes.shownPicture(2), nullptr);
    // A negative index has to be answered with nullptr, not used to reach into the buffers.
    EXPECT_EQ(panes.shownPicture(-1), nullptr);
    panes.clear(0);
    EXPECT_EQ(panes.shownPicture(0), nullptr);
}

TEST(ImagePaneBuffers, RefusesSizesOutsideTheLimits)
{
    ImagePaneBuffers panes;
    for (const auto &[width, height] :
         {std::pair(0, 5), std::pair(5, -1), std::pair(ImagePaneBuffers::kMaxSide + 1, 2)}) {
        panes.allocate(width, height);
        // A refused size leaves the panes unallocated.
        EXPECT_EQ(panes.width, 0);
        EXPECT_TRUE(panes.buffers[0].empty());
    }
    // A buffer shorter than its size says is never painted.
    panes.allocate(2, 2);
    // Three bytes where 2 by 2 needs four.
    panes.buffers[0].resize(3);
    panes.buffers[0][0] = 1;
    EXPECT_EQ(panes.shownPicture(0), nullptr);
}
