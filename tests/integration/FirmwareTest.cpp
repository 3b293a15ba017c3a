// A firmware image through the real transport library in blocks of at most
// 61440 bytes, as the program sends it: the lock asks for each next block,
// installs the image after its last byte and raises its version.

#include "IntegrationTest.h"

#include <algorithm>

using FirmwareTest = IntegrationTest;

TEST_F(FirmwareTest, ImageInBlocksRaisesTheVersion)
{
    constexpr std::size_t kBlock = 61440;
    Bytes image(2 * kBlock + 27120);
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(i * 31 + i / 251);
    ASSERT_TRUE(lock.start());
    EXPECT_TRUE(reading::replyMatches(exchange(req::version()), "01 00 01 00"));

    int blocks = 0;
    for (std::size_t offset = 0; offset < image.size(); offset += kBlock, ++blocks) {
        // req::firmwareBlock's header and the block behind it, in a request of
        // its final size: g++ 12 takes the growing of a 13-byte vector for
        // an overrun here.
        const std::size_t length = std::min(kBlock, image.size() - offset);
        const Bytes header =
            req::firmwareBlock(std::uint32_t(image.size()), std::uint32_t(offset), {});
        Bytes request(header.size() + length);
        std::copy(header.begin(), header.end(), request.begin());
        locklink::putLe32(request.data() + 9, std::uint32_t(length));
        std::copy_n(image.begin() + std::ptrdiff_t(offset), length, request.begin() + 13);
        const Bytes reply = exchange(request);
        ASSERT_EQ(reply.size(), 14u);
        EXPECT_EQ(Bytes(reply.begin(), reply.begin() + 13),
                  Bytes(request.begin(), request.begin() + 13));
        ASSERT_EQ(reply[13], 0) << "block " << blocks << " refused";
    }
    EXPECT_EQ(blocks, 3);

    // An image without the version tag raises the minor number.
    EXPECT_TRUE(reading::replyMatches(exchange(req::version()), "01 00 01 01"));
    const QJsonObject firmware = state().value(QLatin1String("firmware")).toObject();
    EXPECT_EQ(firmware.value(QLatin1String("imageSize")).toInteger(), qint64(image.size()));
    EXPECT_EQ(firmware.value(QLatin1String("imageSha256")).toString().toStdString(),
              sha256Hex(image));
}
