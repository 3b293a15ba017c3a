#include "devmodule/DeviceModule.h"
#include "fplib/FpLib.h"
#include "fplib/FpmBackendChoice.h"
#include "fplib/LibfprintScanner.h"
#include "fplib/ScannerDevice.h"
#include "support/ScopedEnvironment.h"
#include "vhmlib/CUSB.h"
#include "vhmlib/PcscModuleReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>

namespace
{

// Whether a library whose file name contains `name` is mapped into this process.
bool mapped(const std::string &name)
{
    std::ifstream maps("/proc/self/maps");
    const std::string text((std::istreambuf_iterator<char>(maps)), {});
    return text.find(name) != std::string::npos;
}

struct LazyCase {
    const char *name;
    const char *library;              // what the module brings in
    std::function<void()> initialise; // what start-up does
    std::function<void()> firstUse;   // the backend's first operation
};

void PrintTo(const LazyCase &c, std::ostream *out)
{
    *out << c.name;
}

class LazyLoadingTest : public testing::TestWithParam<LazyCase>
{
};

// Start-up initialises the device libraries without mapping what lies behind
// their backends; the first operation maps it. Each case runs in a fresh
// process of this program, before anything else could map the libraries.
TEST_P(LazyLoadingTest, mapsTheBackendsLibraryOnlyOnFirstUse)
{
    const LazyCase &c = GetParam();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool before = mapped(c.library);
            c.initialise();
            const bool afterStart = mapped(c.library);
            c.firstUse();
            std::exit(!before && !afterStart && mapped(c.library) ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    Backends, LazyLoadingTest,
    testing::Values(LazyCase{"libfprint", "libfprint-2.so",
                             [] {
                                 ScopedEnvironment backend("VIGILO_FPLIB_BACKEND", "libfprint");
                                 FPMInstallBackend(makeConfiguredFpmBackend());
                                 FPMInitLibrary(0);
                             },
                             [] {
                                 std::uint8_t info[kFpmDeviceInfoSize];
                                 FPMGetDeviceInfo(info);
                             }},
                    LazyCase{"pcsc", "libpcsclite.so",
                             [] {
                                 ScopedEnvironment backend("VIGILO_CARD_BACKEND", "pcsc");
                                 CUSB reader;
                                 unsigned char info[4] = {};
                                 reader.Init(0, info);
                             },
                             [] {
                                 ScopedEnvironment backend("VIGILO_CARD_BACKEND", "pcsc");
                                 CUSB reader;
                                 unsigned char info[4] = {};
                                 reader.Init(0, info);
                                 unsigned char serial[kCardSerialSize] = {};
                                 unsigned short length = 0;
                                 reader.ReadSerial(serial, &length, 0);
                             }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DeviceModuleTest, findsTheBuiltModulesAndNotAMissingOne)
{
    EXPECT_NE(DeviceModule(kLibfprintModuleFile).locate(), "");
    EXPECT_NE(DeviceModule(kPcscModuleFile).locate(), "");
    DeviceModule missing("libvigilo-nothing.so");
    EXPECT_EQ(missing.locate(), "");
    EXPECT_EQ(missing.entry(kMakePcscReaderEntry), nullptr);
}

struct FailingModuleCase {
    const char *name;
    const char *scannerModule;
    const char *readerModule;
    int initResult; // FPMInitLibrary
};

void PrintTo(const FailingModuleCase &c, std::ostream *out)
{
    *out << c.name;
}

class FailingModuleTest : public testing::TestWithParam<FailingModuleCase>
{
};

// A scanner module that is not installed fails initialisation as a failing
// library does; one that loads without the entry leaves no scanner. A card
// reader module of either kind reads as no reader service.
TEST_P(FailingModuleTest, givesTheFailingLibrarysResults)
{
    const FailingModuleCase &c = GetParam();
    FPMInstallBackend(std::make_unique<LibfprintScanner>(c.scannerModule));
    EXPECT_EQ(FPMInitLibrary(0), c.initResult);
    std::uint8_t info[kFpmDeviceInfoSize];
    if (c.initResult == kFpmOk) {
        EXPECT_EQ(FPMGetDeviceInfo(info), kFpmNoScanner);
        EXPECT_EQ(FPMOpenDevice(0), kFpmNoScanner);
        EXPECT_EQ(FPMExitLibrary(), kFpmOk);
    } else {
        EXPECT_EQ(FPMGetDeviceInfo(info), kFpmNotInitialised);
    }

    PcscModuleReader reader(c.readerModule);
    EXPECT_EQ(reader.read(std::chrono::milliseconds(0)).result, kCardNoBoard);
}

INSTANTIATE_TEST_SUITE_P(Modules, FailingModuleTest,
                         testing::Values(FailingModuleCase{"notInstalled", "libvigilo-nothing.so",
                                                           "libvigilo-nothing.so", kFpmNoScanner},
                                         // Each module lacks the other's entry point.
                                         FailingModuleCase{"withoutTheEntry", kPcscModuleFile,
                                                           kLibfprintModuleFile, kFpmOk}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
