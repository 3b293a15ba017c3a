#pragma once

// The real scanner library opened on a simulated scanner for one widget
// test, the stored record a synthetic finger gives, and the install folder
// setting that tells the enrolment dialog where its skin is.

#include "fplib/FpLib.h"
#include "fplib/MatchingBackend.h"
#include "fplib/SimulatedScanner.h"

#include <QByteArray>
#include <QSettings>
#include <QString>

#include <memory>
#include <vector>

class SimulatedFplib
{
  public:
    SimulatedFplib()
    {
        auto scanner = std::make_unique<SimulatedScanner>();
        m_scanner = scanner.get();
        FPMInstallBackend(std::move(scanner));
        m_open = FPMInitLibrary(0) == kFpmOk;
    }
    ~SimulatedFplib() { FPMExitLibrary(); }
    SimulatedFplib(const SimulatedFplib &) = delete;
    SimulatedFplib &operator=(const SimulatedFplib &) = delete;

    bool open() const { return m_open; }
    SimulatedScanner &scanner() { return *m_scanner; }

    // An 800-byte record of two captures of the finger, as enrolment makes
    // it; empty when a capture fails.
    QByteArray recordOf(std::uint32_t finger)
    {
        m_scanner->presentFinger(finger);
        std::vector<std::uint8_t> image(MatchingBackend::kImageWidth *
                                        MatchingBackend::kImageHeight);
        QByteArray record(2 * kFpmTemplateSize, '\0');
        for (int capture = 0; capture < 2; ++capture) {
            std::int32_t quality = 0;
            auto *templ =
                reinterpret_cast<std::uint8_t *>(record.data()) + capture * kFpmTemplateSize;
            if (FPMGetLiveImageEx(image.data(), 0, nullptr, 50, 0, 1) != kFpmOk ||
                FPMGetMinutiaeEx(image.data(), templ, &quality) != kFpmOk)
                return {};
        }
        return record;
    }

  private:
    SimulatedScanner *m_scanner; // owned by the library
    bool m_open = false;
};

// The system-wide install folder (value PATH of organisation "Keyrune"),
// kept below settingsFolder for this process.
inline void setInstallFolder(const QString &settingsFolder, const QString &installFolder)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, settingsFolder);
    QSettings(QSettings::SystemScope, QStringLiteral("Keyrune"))
        .setValue(QStringLiteral("PATH"), installFolder);
}
