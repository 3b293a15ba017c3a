// CUSB over PC/SC, end to end: pcscd with its vpcd driver, and a virtual card
// of ours on the reader "Virtual PCD 00 00".

#include "support/ScopedEnvironment.h"
#include "support/VirtualCard.h"
#include "support/VirtualReader.h"
#include "vhmlib/CUSB.h"
#include "vhmlib/CardRead.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <optional>

namespace
{
using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

constexpr auto kCardWait = 1500ms;
// How long pcscd may take to see a card come or go (it polls vpcd).
constexpr auto kReaderNotices = 5s;

struct Read {
    unsigned char result = 0;
    Bytes serial;
    std::uint8_t kind = 0;
};

class PcscReaderTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        if (const std::string why = virtualReaderUnavailable(); !why.empty()) {
            if (virtualReaderRequired())
                FAIL() << why;
            GTEST_SKIP() << why;
        }
        // A card left by an earlier case must be gone first.
        ASSERT_TRUE(waitForVirtualReader(false, kReaderNotices));
    }
    void TearDown() override
    {
        m_card.reset();
        waitForVirtualReader(false, kReaderNotices);
    }

    // Puts a card on the reader that answers the get-data command so.
    void putCard(Bytes answer, VirtualCard::Removal removal = VirtualCard::Removal::Never)
    {
        m_card.emplace(std::move(answer), removal);
        ASSERT_TRUE(m_card->connected()) << "vpcd does not listen on port 35963";
    }

    static Read read(unsigned short mode = 1)
    {
        CUSB reader;
        unsigned char info[4] = {};
        reader.Init(0, info);
        std::array<unsigned char, kCardSerialSize> serial{};
        unsigned short length = 0;
        Read result;
        result.result = reader.ReadSerial(serial.data(), &length, mode);
        result.serial.assign(serial.begin(), serial.begin() + length);
        result.kind = reader.readerKind();
        return result;
    }

    ScopedEnvironment m_backend{"VIGILO_CARD_BACKEND", "pcsc"};
    ScopedEnvironment m_wait{"VIGILO_CARD_WAIT_MS", "1500"};
    std::optional<VirtualCard> m_card;
};

const Bytes kGetUid = {0xFF, 0xCA, 0x00, 0x00, 0x00};

TEST_F(PcscReaderTest, readsTheUidWithTheGetDataCommand)
{
    putCard({0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6, 0x90, 0x00});
    const Read got = read();
    EXPECT_EQ(got.result, kCardRead);
    EXPECT_EQ(got.serial, (Bytes{0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}));
    EXPECT_EQ(got.kind, kReaderKindPcscUid);
    EXPECT_EQ(m_card->commands(), std::vector<Bytes>{kGetUid});
}

TEST_F(PcscReaderTest, aLongUidIsCutToTheSerialBuffer)
{
    putCard({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0x90, 0x00});
    const Read got = read();
    EXPECT_EQ(got.result, kCardRead);
    EXPECT_EQ(got.serial, (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(PcscReaderTest, aCardRefusingGetDataIsADeviceCondition)
{
    putCard({0x6A, 0x81});
    EXPECT_EQ(read().result, kCardNoDevice);
    EXPECT_EQ(m_card->commands(), std::vector<Bytes>{kGetUid});
}

TEST_F(PcscReaderTest, noCardWithinTheWaitIsNoCard)
{
    const auto start = std::chrono::steady_clock::now();
    const Read got = read();
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(got.result, kCardNone);
    EXPECT_TRUE(got.serial.empty());
    // Bounded: it waited for a card, and not much longer than the wait.
    EXPECT_GE(took, kCardWait - 100ms);
    EXPECT_LT(took, kCardWait + 3s);
}

TEST_F(PcscReaderTest, aCardTakenAwayBeforeAnsweringIsNoCard)
{
    putCard({0x04, 0xA1, 0x90, 0x00}, VirtualCard::Removal::OnCommand);
    const Read got = read();
    EXPECT_EQ(got.result, kCardNone);
    EXPECT_TRUE(got.serial.empty());
    EXPECT_EQ(m_card->commands(), std::vector<Bytes>{kGetUid});
}

TEST_F(PcscReaderTest, modeZeroReadsOnlyACardAlreadyThere)
{
    EXPECT_EQ(read(0).result, kCardNone);
    putCard({0x04, 0xA1, 0x90, 0x00});
    ASSERT_TRUE(waitForVirtualReader(true, kReaderNotices));
    const Read got = read(0);
    EXPECT_EQ(got.result, kCardRead);
    EXPECT_EQ(got.serial, (Bytes{0x04, 0xA1}));
}
} // namespace
