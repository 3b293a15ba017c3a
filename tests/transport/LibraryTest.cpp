// libTALON4xxFP.so as the program sees it: its exported symbols and needed
// libraries, and whole exchanges through its C entry points over the lock
// link, with the real pauses.

#include "LockLinkPeer.h"
#include "ScopedDeviceSetting.h"

#include "core/app/TransportBinding.h"
#include "transport/TALON4xxFP.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <type_traits>
#include <unistd.h>

// The program's function pointer types must match the exported functions exactly; a signature
// changed on one side only then stops the build.
static_assert(std::is_same_v<decltype(&FPUSBInit), FPUSBInitFn>);
static_assert(std::is_same_v<decltype(&FPUSBExit), FPUSBExitFn>);
static_assert(std::is_same_v<decltype(&FPUSBSend), FPUSBSendFn>);

using Bytes = std::vector<std::uint8_t>;

namespace
{

// Returns what the command prints to standard output. A command that cannot be started or prints
// nothing gives an empty string, so callers must not take empty output for success.
std::string runCommand(const std::string &command)
{
    std::string output;
    FILE *pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return output;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    ::pclose(pipe);
    return output;
}

// The last word of each line that has one.
std::set<std::string> lastWords(const std::string &text)
{
    std::set<std::string> words;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const auto end = line.find_last_not_of(" \t]");
        if (end == std::string::npos)
            continue;
        // Works for both tools: `T FPUSBInit` gives `FPUSBInit`, and `[libm.so.6]` gives
        // `libm.so.6` because the brackets count as separators. With no separator `find_last_of`
        // gives `npos`, and adding 1 wraps to 0, the start of the line.
        const auto start = line.find_last_of(" \t[", end);
        words.insert(line.substr(start + 1, end - start));
    }
    return words;
}

TEST(LibraryExportsTest, ExportsExactlyTheThreeEntryPoints)
{
    const auto symbols =
        lastWords(runCommand(std::string(TALON_NM) + " -D --defined-only " + TALON_LIBRARY_FILE));
    EXPECT_EQ(symbols, (std::set<std::string>{"FPUSBExit", "FPUSBInit", "FPUSBSend"}));
}

TEST(LibraryExportsTest, NeedsOnlyTheRuntimesAndLibusb)
{
    std::string needed;
    std::istringstream lines(runCommand(std::string(TALON_READELF) + " -d " + TALON_LIBRARY_FILE));
    std::set<std::string> libraries;
    for (std::string line; std::getline(lines, line);)
        if (line.find("(NEEDED)") != std::string::npos)
            libraries.merge(lastWords(line));
    // If the tool failed, the loop below would check nothing and pass, so an empty list has to
    // fail first.
    ASSERT_FALSE(libraries.empty());
    const std::set<std::string> allowed = {"libusb-1.0.so.0", "libstdc++.so.6", "libm.so.6",
                                           "libgcc_s.so.1", "libc.so.6"};
    for (const auto &library : libraries)
        EXPECT_TRUE(allowed.contains(library)) << library;
}

class LibraryTest : public ::testing::Test
{
  protected:
    std::int32_t send(const Bytes &request)
    {
        return FPUSBSend(request.data(), static_cast<std::int32_t>(request.size()), reply.data(),
                         &replyLength);
    }

    LockLinkPeer peer;
    // Needs the peer's socket path, so it must be declared after `peer`.
    ScopedDeviceSetting setting{peer.deviceSetting().c_str()};
    // `FPUSBSend` is not told how large the area is, so it has to hold the largest reply.
    Bytes reply = Bytes(524288, 0);
    std::int32_t replyLength = 0;
};

TEST_F(LibraryTest, SendCarriesOneExchangeAndPausesTwice)
{
    const Bytes lockReply = {0x12, 0x02, 0, 0, 0, 0, 0, 0, 0, 0x57, 0x04, 0, 0, 0x58, 0x04, 0, 0};
    peer.setScript(LockLinkPeer::Script::replying(lockReply));

    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(send({0x12, 0, 0, 0, 0, 0, 0, 0, 0}), 1);
    const auto elapsed = std::chrono::steady_clock::now() - start;

    EXPECT_GE(elapsed, std::chrono::milliseconds(100));
    EXPECT_EQ(replyLength, static_cast<std::int32_t>(lockReply.size()));
    // The count turned round for the program to read most significant first.
    EXPECT_EQ(Bytes(reply.begin(), reply.begin() + 5), (Bytes{0x12, 0, 0, 0, 0x02}));
    // The peer counts a disconnect on its own thread after the last frame, so the log is complete
    // only after this wait.
    ASSERT_TRUE(peer.waitForDisconnects(1));
    // Device and two pipes opened, one query, three write and read pairs (header and answer,
    // request and status, acknowledgement and reply), then two pipes closed.
    EXPECT_EQ(peer.log().frames, "OPPQWRWRWRCC");
}

TEST_F(LibraryTest, ExitWithoutInitSendsNothing)
{
    EXPECT_EQ(FPUSBExit(), 0);
    EXPECT_EQ(peer.log().connections, 0);
}

TEST_F(LibraryTest, InitAndExitKeepTheDeviceOpenBetween)
{
    ASSERT_EQ(FPUSBInit(), 1);
    EXPECT_EQ(peer.log().disconnects, 0);

    ASSERT_EQ(FPUSBExit(), 1);
    ASSERT_TRUE(peer.waitForDisconnects(1));

    const auto log = peer.log();
    EXPECT_EQ(log.connections, 1);
    // The second `QWR` is the disconnect, sent over the same connection and pipes that `FPUSBInit`
    // opened.
    EXPECT_EQ(log.frames, "OPPQWRQWRCC");
    EXPECT_EQ(FPUSBExit(), 0);
}

TEST_F(LibraryTest, LeavingTheProcessClosesAnOpenSession)
{
    // The child uses the library while the peer's thread goes on serving in the parent.
    // `std::exit` does not destroy the fixture, so the child never tries to join a thread that it
    // does not have.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (FPUSBInit() != 1)
            ::_exit(1);
        std::exit(0); // runs the library's unload, unlike _exit
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    ASSERT_TRUE(peer.waitForDisconnects(1));
    // No second `QWR` comes before the closes: unloading releases the pipes without sending a
    // disconnect.
    EXPECT_EQ(peer.log().frames, "OPPQWRCC");
}

class UnusableSettingTest : public LibraryTest, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(UnusableSettingTest, EveryOpenFails)
{
    // Replaces the fixture's working setting, and the script would allow a full exchange, so the
    // failure can come only from the setting under test.
    const ScopedDeviceSetting other(GetParam());
    peer.setScript(LockLinkPeer::Script::replying({0x01, 0, 1, 0}));

    EXPECT_EQ(send({0x01}), 0);
    EXPECT_EQ(replyLength, 0);
    EXPECT_EQ(peer.log().connections, 0);
}

// The last value is well formed and fails because nothing listens at that path; `unix:` alone
// names no path.
INSTANTIATE_TEST_SUITE_P(Settings, UnusableSettingTest,
                         ::testing::Values("serial:/dev/ttyS0", "unix:", "usb:lock",
                                           "unix:/nonexistent/lock.sock"));

} // namespace
