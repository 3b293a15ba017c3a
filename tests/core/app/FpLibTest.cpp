/*
 * Checks that the fingerprint library is either up or down and keeps no count: two starts are
 * undone by one release, and a failed start leaves nothing to release.
 */
#include "fplib/FpLib.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

TEST(FpLibTest, InitialisesOnceAndReleasesOnce)
{
    EXPECT_EQ(FPMExitLibrary(), kFpmNotInitialised);
    EXPECT_EQ(FPMInitLibrary(0), kFpmOk);
    EXPECT_EQ(FPMInitLibrary(0), kFpmOk);
    EXPECT_EQ(FPMExitLibrary(), kFpmOk);
    EXPECT_EQ(FPMExitLibrary(), kFpmNotInitialised);
}

TEST(FpLibTest, AFailingScannerLeavesTheLibraryUninitialised)
{
    ::setenv("VIGILO_FPLIB_FAIL", "1", 1);
    EXPECT_EQ(FPMInitLibrary(0), kFpmNoScanner);
    ::unsetenv("VIGILO_FPLIB_FAIL");
    EXPECT_EQ(FPMExitLibrary(), kFpmNotInitialised);
}

} // namespace
