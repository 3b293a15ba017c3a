/*
 * Turns the card reader settings into a backend object, a wait time and a simulated card
 * description. All three go through cardReaderValue, which looks the value up again at each call,
 * so a change applies the next time a reader is configured.
 */
#include "vhmlib/CardReaderChoice.h"

#include "vhmlib/PcscModuleReader.h"
#include "vhmlib/SimulatedCardReader.h"

#include <QSettings>

#include <algorithm>

namespace
{
constexpr int kDefaultWaitMs = 5000;
// The read blocks the user-interface thread, so no setting may make it long.
constexpr int kLongestWaitMs = 30000;

// The environment variable when set, else the setting, else the default.
QString cardReaderValue(const char *environment, const QString &key, const QString &fallback)
{
    // A variable that is set but empty still wins over the stored setting.
    if (qEnvironmentVariableIsSet(environment))
        return qEnvironmentVariable(environment);
    const QSettings settings(QStringLiteral("Keyrune"), QStringLiteral("Vigilo"));
    return settings.value(key, fallback).toString();
}
} // namespace

std::unique_ptr<CardReaderBackend> makeConfiguredCardReader()
{
    const QString backend =
        cardReaderValue("VIGILO_CARD_BACKEND", QStringLiteral("CardReader/Backend"),
                        QStringLiteral("pcsc"))
            .trimmed()
            .toLower();
    if (backend == QLatin1String("pcsc"))
        return std::make_unique<PcscModuleReader>();
    if (backend == QLatin1String("simulated"))
        return std::make_unique<SimulatedCardReader>(configuredSimulatedCard());
    // An unknown name gives no backend, which CUSB::ReadSerial reports as kCardNoBoard.
    return nullptr;
}

std::chrono::milliseconds configuredCardWait()
{
    bool ok = false;
    const int ms = cardReaderValue("VIGILO_CARD_WAIT_MS", QStringLiteral("CardReader/WaitMs"),
                                   QString::number(kDefaultWaitMs))
                       .toInt(&ok);
    // 45000 becomes 30000 and -5 becomes 0, while text that is not a number gives the default
    // 5000.
    return std::chrono::milliseconds(ok ? std::clamp(ms, 0, kLongestWaitMs) : kDefaultWaitMs);
}

QString configuredSimulatedCard()
{
    return cardReaderValue("VIGILO_SIM_CARD", QStringLiteral("CardReader/SimulatedCard"),
                           QString::fromLatin1(kDefaultSimulatedCard));
}
