/*
 * Each case sets two environment variables, installs the backend that makeConfiguredFpmBackend
 * returns and checks the result of FPMInitLibrary. Both variables are set before the backend is
 * made and stay in scope until the test body ends. Where kFpmOk is expected, the library is then
 * closed again.
 */
#include "fplib/FpLib.h"
#include "fplib/FpmBackend.h"
#include "fplib/FpmBackendChoice.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

namespace
{

struct ChoiceCase {
    const char *name;
    const char *backend; // VIGILO_FPLIB_BACKEND
    const char *fail;    // VIGILO_FPLIB_FAIL
    int initResult;
};

class BackendChoiceTest : public testing::TestWithParam<ChoiceCase>
{
};

// The environment picks the backend; a name we do not know, or the failure
// switch, leaves the library as if there were no scanner.
TEST_P(BackendChoiceTest, InitialisesTheChosenBackend)
{
    const ChoiceCase &c = GetParam();
    ScopedEnvironment backend("VIGILO_FPLIB_BACKEND", c.backend);
    ScopedEnvironment fail("VIGILO_FPLIB_FAIL", c.fail);
    FPMInstallBackend(makeConfiguredFpmBackend());
    EXPECT_EQ(FPMInitLibrary(0), c.initResult);
    std::uint8_t info[kFpmDeviceInfoSize];
    if (c.initResult == kFpmOk) {
        EXPECT_EQ(FPMExitLibrary(), kFpmOk);
    } else {
        // After a failed init the library must count as closed, so both a device query and the
        // exit call are refused.
        EXPECT_EQ(FPMGetDeviceInfo(info), kFpmNotInitialised);
        EXPECT_EQ(FPMExitLibrary(), kFpmNotInitialised);
    }
}

// The failSwitch case names libfprint, which initialises in the second case, so its kFpmNoScanner
// comes from the switch.
INSTANTIATE_TEST_SUITE_P(Backends, BackendChoiceTest,
                         testing::Values(ChoiceCase{"simulated", "simulated", nullptr, kFpmOk},
                                         ChoiceCase{"libfprint", "libfprint", nullptr, kFpmOk},
                                         ChoiceCase{"unknownName", "nonsense", nullptr,
                                                    kFpmNoScanner},
                                         ChoiceCase{"failSwitch", "libfprint", "1", kFpmNoScanner}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
