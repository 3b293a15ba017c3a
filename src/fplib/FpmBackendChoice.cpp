/*
 * Makes a new backend from a name, consulting the failure switch first, then the environment and
 * last the stored setting.
 */
#include "fplib/FpmBackendChoice.h"

#include "fplib/LibfprintScanner.h"
#include "fplib/SimulatedScanner.h"

#include <QSettings>
#include <QString>

#include <cstdlib>
#include <cstring>

std::unique_ptr<FpmBackend> makeConfiguredFpmBackend()
{
    const char *fail = std::getenv("VIGILO_FPLIB_FAIL");
    if (fail && std::strcmp(fail, "1") == 0)
        return std::make_unique<SimulatedScanner>();

    QString name;
    // A variable that is set wins even with an unknown name, which ends in the null below instead
    // of falling back to the setting.
    if (const char *chosen = std::getenv("VIGILO_FPLIB_BACKEND"))
        name = QString::fromUtf8(chosen);
    else
        name = QSettings(QStringLiteral("Keyrune"), QStringLiteral("Vigilo"))
                   .value(QStringLiteral("Fingerprint/Backend"), QStringLiteral("libfprint"))
                   .toString();
    if (name == QLatin1String("libfprint"))
        return std::make_unique<LibfprintScanner>();
    if (name == QLatin1String("simulated"))
        return std::make_unique<SimulatedScanner>();
    return nullptr;
}
