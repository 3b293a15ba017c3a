// Which backend CUSB reads through and how long it waits, from the settings
// and the environment.

#include "vhmlib/CardReaderChoice.h"
#include "support/ScopedEnvironment.h"
#include "vhmlib/CUSB.h"
#include "vhmlib/CardRead.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace
{
// Reads one card and gives ReadSerial's result.
unsigned char readOnce(bool init = true)
{
    // A new reader for each call keeps an earlier choice of backend from being carried over in the
    // object.
    CUSB reader;
    unsigned char info[4] = {};
    if (init)
        reader.Init(0, info);
    // ReadSerial takes a pointer without a size, so the array must have room for a full serial.
    std::array<unsigned char, kCardSerialSize> serial{};
    unsigned short length = 0;
    return reader.ReadSerial(serial.data(), &length, 1);
}

class CardReaderChoiceTest : public testing::Test
{
  protected:
    // The settings live in a folder of the test's own, never the person's.
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        // The path must be set before the QSettings object is built, because setPath does not
        // affect existing ones. That is why m_settings is an optional.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_folder.path());
        m_settings.emplace(QStringLiteral("Keyrune"), QStringLiteral("Vigilo"));
    }
    void setting(const char *key, const QString &value)
    {
        m_settings->setValue(QLatin1String(key), value);
        // The value is written out at once, so it is in the file before the code under test reads
        // its own settings.
        m_settings->sync();
    }

    QTemporaryDir m_folder;
    std::optional<QSettings> m_settings;
    ScopedEnvironment m_backend{"VIGILO_CARD_BACKEND", nullptr};
    ScopedEnvironment m_wait{"VIGILO_CARD_WAIT_MS", nullptr};
    ScopedEnvironment m_card{"VIGILO_SIM_CARD", nullptr};
};

TEST_F(CardReaderChoiceTest, aReaderNotInitialisedReportsTheBoard)
{
    // The backend is a working one, so the missing Init is the sole cause of the first result.
    setting("CardReader/Backend", QStringLiteral("simulated"));
    EXPECT_EQ(readOnce(false), kCardNoBoard);
    EXPECT_EQ(readOnce(true), kCardRead);
}

TEST_F(CardReaderChoiceTest, theSettingChoosesAndTheEnvironmentOverrides)
{
    // The capital S differs from the spelling in the test above, and both choose the simulated
    // reader.
    setting("CardReader/Backend", QStringLiteral("Simulated"));
    setting("CardReader/SimulatedCard", QStringLiteral("E1"));
    EXPECT_EQ(readOnce(), kCardNoDevice);
    // The setting still says E1, so the changed result shows the environment winning. These
    // overrides add up until the test ends.
    const ScopedEnvironment card("VIGILO_SIM_CARD", "none");
    EXPECT_EQ(readOnce(), kCardNone);
    const ScopedEnvironment backend("VIGILO_CARD_BACKEND", "no such reader");
    // An unknown backend name gives an error and does not fall back to the simulated reader from
    // the settings.
    EXPECT_EQ(readOnce(), kCardNoBoard);
}

TEST_F(CardReaderChoiceTest, theSimulatedCardHasADefault)
{
    EXPECT_EQ(configuredSimulatedCard(), QStringLiteral("13:123:300"));
}

// A null environment or setting means that this source gives no value.
struct WaitCase {
    const char *name;
    const char *environment;
    const char *setting;
    long long expectedMs;
};

class CardWaitTest : public CardReaderChoiceTest, public testing::WithParamInterface<WaitCase>
{
};

TEST_P(CardWaitTest, staysWithinBounds)
{
    const WaitCase &c = GetParam();
    // With null the key stays absent, which is not the same case as an empty value.
    if (c.setting)
        setting("CardReader/WaitMs", QString::fromLatin1(c.setting));
    const ScopedEnvironment wait("VIGILO_CARD_WAIT_MS", c.environment);
    EXPECT_EQ(configuredCardWait().count(), c.expectedMs);
}

// 800 from the environment beats 2500 from the settings. Numbers out of range are clamped, 600000
// to 30000 and -5 to 0, whereas text that is no number gives the default of 5000.
INSTANTIATE_TEST_SUITE_P(Waits, CardWaitTest,
                         testing::Values(WaitCase{"default", nullptr, nullptr, 5000},
                                         WaitCase{"setting", nullptr, "2500", 2500},
                                         WaitCase{"environmentOverSetting", "800", "2500", 800},
                                         WaitCase{"longestIs30s", "600000", nullptr, 30000},
                                         WaitCase{"negativeIsNoWait", "-5", nullptr, 0},
                                         WaitCase{"notANumber", "soon", nullptr, 5000}),
                         [](const testing::TestParamInfo<WaitCase> &info) {
                             return info.param.name;
                         });
} // namespace
