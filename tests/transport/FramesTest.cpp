// The two wire formats the library encodes by hand: the lock's 64-byte
// control packets and the lock link's frames.

#include "transport/ControlPacket.h"
#include "transport/LockLinkFrame.h"

#include <gtest/gtest.h>

using Bytes = std::vector<std::uint8_t>;

namespace
{

// Byte 0 holds the kind, byte 4 the code and bytes 5 to 8 the length, low byte first, so
// 0x01020304 is stored as 04 03 02 01. All other bytes must be zero.
TEST(ControlPacketTest, HeaderCarriesKindCodeAndLittleEndianLength)
{
    const auto packet = talon::makeControlPacket(5, 0xA2, 0x01020304);

    Bytes expected(64, 0);
    expected[0] = 5;
    expected[4] = 0xA2;
    expected[5] = 0x04;
    expected[6] = 0x03;
    expected[7] = 0x02;
    expected[8] = 0x01;
    EXPECT_EQ(Bytes(packet.begin(), packet.end()), expected);
    EXPECT_EQ(talon::packetLength(packet), 0x01020304u);
}

// Starts from an accepted answer and changes one thing at a time: first the expected kind, then
// the code in byte 4.
TEST(ControlPacketTest, AnswerNeedsKindAndAcceptedCode)
{
    talon::ControlPacket answer{};
    answer[0] = 1;
    answer[4] = 0xF0;
    answer[63] = 0x55; // other bytes do not matter
    EXPECT_TRUE(talon::isAccepted(answer, 1));
    EXPECT_FALSE(talon::isAccepted(answer, 5));
    answer[4] = 0xA0;
    EXPECT_FALSE(talon::isAccepted(answer, 1));
}

TEST(LockLinkFrameTest, EncodesTypeLengthAndPayload)
{
    const Bytes payload = {0xAA, 0xBB, 0xCC};
    EXPECT_EQ(locklink::encodeFrame(locklink::FrameType::Write, payload),
              (Bytes{'W', 3, 0, 0, 0, 0xAA, 0xBB, 0xCC}));
    // A frame without payload still carries its four length bytes, so a header is always five
    // bytes long.
    EXPECT_EQ(locklink::encodeFrame(locklink::FrameType::ReadFailed, {}), (Bytes{'e', 0, 0, 0, 0}));
}

struct HeaderCase {
    const char *name;
    std::array<std::uint8_t, locklink::kHeaderSize> bytes;
    bool valid;
};

class FrameHeaderTest : public ::testing::TestWithParam<HeaderCase>
{
};

TEST_P(FrameHeaderTest, DecodesKnownTypesUpToOneMebibyte)
{
    const auto header = locklink::decodeHeader(GetParam().bytes);
    ASSERT_EQ(header.has_value(), GetParam().valid);
    if (header) {
        EXPECT_EQ(static_cast<std::uint8_t>(header->type), GetParam().bytes[0]);
        // The length starts right after the type byte, at offset 1.
        EXPECT_EQ(header->length, locklink::getLe32(GetParam().bytes.data() + 1));
    }
}

// The limit is inclusive: 0x00100000 bytes pass and 0x00100001 do not. `c` is refused because
// closing a pipe has no answer frame, so only the capital letter is a type.
INSTANTIATE_TEST_SUITE_P(
    Headers, FrameHeaderTest,
    ::testing::Values(HeaderCase{"ReadAnswer", {'r', 0x00, 0x00, 0x08, 0x00}, true},
                      HeaderCase{"LargestPayload", {'r', 0x00, 0x00, 0x10, 0x00}, true},
                      HeaderCase{"PayloadTooLarge", {'r', 0x01, 0x00, 0x10, 0x00}, false},
                      HeaderCase{"HugeLength", {'w', 0xFF, 0xFF, 0xFF, 0xFF}, false},
                      HeaderCase{"UnknownType", {'x', 1, 0, 0, 0}, false},
                      HeaderCase{"LowerCaseOfRequestOnly", {'c', 0, 0, 0, 0}, false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
