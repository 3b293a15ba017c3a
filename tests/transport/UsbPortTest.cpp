// libTALON4xxFP.so over libusb against an emulated lock: umockdev provides
// the device in sysfs and /dev, EmulatedUsbLock answers its usbdevfs ioctls.
// Runs under umockdev-wrapper.

#include "EmulatedUsbLock.h"
#include "ScopedDeviceSetting.h"

#include "transport/TALON4xxFP.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <umockdev.h>
#include <unistd.h>

using Bytes = std::vector<std::uint8_t>;

namespace
{

// Bus 001 and device 002 must agree with BUSNUM, DEVNUM and the N line of the record in plugIn.
constexpr const char *kDeviceNode = "/dev/bus/usb/001/002";

// Device, configuration, one vendor-specific interface with bulk 0x82 IN and
// 0x02 OUT (or, for a device that is not a lock, a HID interface).
Bytes descriptors(std::uint16_t vendor, std::uint16_t product, std::uint8_t interfaceClass)
{
    // USB descriptors carry 16-bit values low byte first, so vendor 0x1209 is stored as 0x09,
    // 0x12.
    const auto lo = [](std::uint16_t v) { return static_cast<std::uint8_t>(v); };
    const auto hi = [](std::uint16_t v) { return static_cast<std::uint8_t>(v >> 8); };
    Bytes all = {18,         1,           0x00,        0x02, 0,    0, 0, 64, lo(vendor),
                 hi(vendor), lo(product), hi(product), 0x00, 0x01, 0, 0, 0,  1};
    // The total length of 32 covers this descriptor and the three after it: 9 + 9 + 7 + 7. It must
    // change if a descriptor is added or resized.
    const Bytes configuration = {9, 2, 32, 0, 1, 1, 0, 0x80, 50};
    const Bytes interface = {9, 4, 0, 0, 2, interfaceClass, 0, 0, 0};
    const Bytes readEndpoint = {7, 5, 0x82, 2, 0x00, 0x02, 0}; // bulk, 512 bytes
    const Bytes writeEndpoint = {7, 5, 0x02, 2, 0x00, 0x02, 0};
    for (const Bytes *part : {&configuration, &interface, &readEndpoint, &writeEndpoint})
        all.insert(all.end(), part->begin(), part->end());
    return all;
}

std::string hex(const Bytes &bytes)
{
    std::string text;
    // Two digits and the terminating NUL that snprintf writes.
    char digits[3];
    for (const std::uint8_t byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", byte);
        text += digits;
    }
    return text;
}

class UsbPortTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, so nothing is plugged in or sent outside the
        // mock environment.
        ASSERT_TRUE(umockdev_in_mock_environment()) << "run this test under umockdev-wrapper";
        // The handler is attached by path before plugIn adds the device, so the emulated lock is
        // there to answer from the first ioctl on.
        ASSERT_TRUE(umockdev_testbed_attach_ioctl(m_testbed, kDeviceNode, lock.handler(), nullptr));
    }

    void TearDown() override
    {
        // A failed exchange leaves its handles open; release them while the
        // emulated device still answers (the next exchange would close them
        // first, against a device that is gone).
        const ScopedDeviceSetting none("none");
        send({});
        g_object_unref(m_testbed);
    }

    void plugIn(std::uint16_t vendor = 0x1209, std::uint16_t product = 0x0001,
                std::uint8_t interfaceClass = 0xFF)
    {
        // In umockdev's format P is the sysfs path, N the device node, E a udev property, A a text
        // attribute and H a hex one. The doubled backslashes keep the newline inside an A value as
        // an escape, apart from the real newline that ends the line.
        const std::string record = std::string("P: /devices/pci0000:00/usb1/1-1\n"
                                               "N: bus/usb/001/002\n"
                                               "E: SUBSYSTEM=usb\n"
                                               "E: DEVTYPE=usb_device\n"
                                               "E: DRIVER=usb\n"
                                               "E: BUSNUM=001\n"
                                               "E: DEVNUM=002\n"
                                               "E: DEVNAME=") +
                                   kDeviceNode +
                                   "\n"
                                   "A: busnum=1\\n\n"
                                   "A: devnum=2\\n\n"
                                   "A: bConfigurationValue=1\\n\n"
                                   "A: speed=480\\n\n"
                                   "H: descriptors=" +
                                   hex(descriptors(vendor, product, interfaceClass)) + "\n";
        ASSERT_TRUE(umockdev_testbed_add_from_string(m_testbed, record.c_str(), nullptr));
    }

    // The library keeps its handles between calls, so an exchange that fails can affect the next
    // one; TearDown relies on that to release them.
    std::int32_t send(const Bytes &request)
    {
        return FPUSBSend(request.data(), static_cast<std::int32_t>(request.size()), reply.data(),
                         &replyLength);
    }

    // Created with the fixture, before SetUp runs, and given back by the unref in TearDown.
    UMockdevTestbed *m_testbed = umockdev_testbed_new();
    EmulatedUsbLock lock;
    // FPUSBSend is not told the capacity, so the buffer has the size of the largest reply used
    // here.
    Bytes reply = Bytes(524288, 0);
    std::int32_t replyLength = 0;
};

class UsbSettingTest : public UsbPortTest, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(UsbSettingTest, WholeExchangeThroughLibusb)
{
    const ScopedDeviceSetting setting(GetParam());
    plugIn();
    const Bytes lockReply = {0x13, 0, 0, 0, 0, 0, 0, 0, 0x01};
    lock.setScript(EmulatedUsbLock::Script::replying(lockReply));
    Bytes request(933, 0);
    request[0] = 0x13;

    ASSERT_EQ(send(request), 1);

    EXPECT_EQ(replyLength, 9);
    // In a reply of kind 0x13 bytes 5 to 8 are reversed, which brings the lock's byte 8 to index
    // 5.
    EXPECT_EQ(reply[5], 0x01);
    const auto log = lock.log();
    EXPECT_EQ(log.requests, std::vector<Bytes>{request});
    EXPECT_EQ(log.queries, 1);
    // The header answer and the status are read as 64 bytes each; the last read asks for just the
    // 9 bytes that the status announced.
    EXPECT_EQ(log.readLengths, (std::vector<int>{64, 64, 9}));
    // Interface 0 is claimed once and given back once within the exchange, so a successful send
    // does not keep hold of it.
    EXPECT_EQ(log.claimed, std::vector<unsigned>{0});
    EXPECT_EQ(log.released, std::vector<unsigned>{0});
    for (const auto request : log.unknownRequests)
        ADD_FAILURE() << "unexpected ioctl 0x" << std::hex << request;
}

std::string settingName(const ::testing::TestParamInfo<const char *> &info)
{
    // The order must match the Values list below, since the name is found by index. The parameters
    // cannot serve as names themselves: one is null, one is empty and one contains colons.
    static const char *const names[] = {"Unset", "Empty", "Usb", "UsbIds"};
    return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(Settings, UsbSettingTest,
                         ::testing::Values(nullptr, "", "usb", "usb:1209:0001"), settingName);

TEST_F(UsbPortTest, LargestReplyInTwoReads)
{
    const ScopedDeviceSetting setting("usb");
    plugIn();
    Bytes lockReply(524288);
    // Because 7 is odd, the pattern takes 256 bytes to repeat, and a part misplaced by less than
    // that would show; index 37 gives 259, stored as 3.
    for (std::size_t i = 0; i < lockReply.size(); ++i)
        lockReply[i] = static_cast<std::uint8_t>(i * 7);
    // Byte 0 selects the fix-up, and kind 1 is left as sent, so the whole buffer can be compared.
    lockReply[0] = 0x01;
    lock.setScript(EmulatedUsbLock::Script::replying(lockReply));

    ASSERT_EQ(send({0x01}), 1);

    EXPECT_EQ(replyLength, 524288);
    EXPECT_EQ(reply, lockReply);
    EXPECT_EQ(lock.log().readLengths, (std::vector<int>{64, 64, 65536, 458752}));
}

TEST_F(UsbPortTest, EmptyRequestIsAnEmptyBulkWrite)
{
    const ScopedDeviceSetting setting("usb");
    plugIn();
    lock.setScript(EmulatedUsbLock::Script::replying({0x01, 0, 2, 7}));

    ASSERT_EQ(send({}), 1);

    EXPECT_EQ(replyLength, 4);
    // The log holds one request of no bytes, which differs from holding no request: the empty
    // write still has to reach the lock.
    EXPECT_EQ(lock.log().requests, std::vector<Bytes>{Bytes{}});
}

TEST_F(UsbPortTest, OtherIdsFindNoLock)
{
    // The plugged device has product 0001, so this setting differs from it in the product id
    // alone.
    const ScopedDeviceSetting setting("usb:1209:0002");
    plugIn();
    lock.setScript(EmulatedUsbLock::Script::replying({0x01}));

    EXPECT_EQ(send({0x01}), 0);
    EXPECT_TRUE(lock.log().claimed.empty());
}

TEST_F(UsbPortTest, DeviceWithoutLockInterfaceIsNotTaken)
{
    const ScopedDeviceSetting setting("usb");
    // The ids are those of the lock, so the interface class is what rules the device out.
    plugIn(0x1209, 0x0001, 0x03);
    lock.setScript(EmulatedUsbLock::Script::replying({0x01}));

    EXPECT_EQ(send({0x01}), 0);
    EXPECT_TRUE(lock.log().claimed.empty());
}

TEST_F(UsbPortTest, UnpluggedLockFails)
{
    // There is no plugIn in this test, so the testbed has no device to find.
    const ScopedDeviceSetting setting("usb");

    EXPECT_EQ(send({0x01}), 0);
    EXPECT_EQ(replyLength, 0);
}

TEST_F(UsbPortTest, CablePulledMidExchangeFails)
{
    const ScopedDeviceSetting setting("usb");
    plugIn();
    auto script = EmulatedUsbLock::Script::replying({0x01, 2, 3});
    script.unplugAtSubmit = 4; // query, header, answer, then the request
    lock.setScript(script);

    EXPECT_EQ(send({0x01}), 0);
    // The unplugging takes effect before the fourth transfer is delivered, so the lock has logged
    // no request.
    EXPECT_TRUE(lock.log().requests.empty());
}

TEST_F(UsbPortTest, StalledQueryGatesTheHeader)
{
    const ScopedDeviceSetting setting("usb");
    plugIn();
    auto script = EmulatedUsbLock::Script::replying({0x01});
    // Here the query transfer itself fails, and the empty control packet log shows that the header
    // is held back.
    script.stallQuery = true;
    lock.setScript(script);

    EXPECT_EQ(send({0x01}), 0);
    EXPECT_TRUE(lock.log().controlPackets.empty());
}

TEST_F(UsbPortTest, PermissionDeniedIsReportedOnce)
{
    // Root passes the mode check on the node, so the open below would not be denied.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root opens any device node";
    const ScopedDeviceSetting setting("usb");
    plugIn();
    gchar *root = umockdev_testbed_get_root_dir(m_testbed);
    // The node lies under the testbed's root directory, so the mode is changed there and not on a
    // real device.
    ASSERT_EQ(::chmod((std::string(root) + kDeviceNode).c_str(), 0), 0);
    g_free(root);

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(send({0x01}), 0);
    EXPECT_EQ(send({0x01}), 0);
    // The whole captured text is compared, so a second message from the second send would fail the
    // test.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "TALON4xxFP: permission denied opening USB device 1209:0001; install the udev "
              "rule\n");
}

} // namespace
