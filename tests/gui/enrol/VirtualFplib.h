#pragma once

// The real scanner library on its libfprint backend, with libfprint's
// virtual image device standing for the scanner, for one widget test; and
// a feed that offers the device captures of a realistic finger from a
// thread of its own until the test ends. The device drops an image that
// comes while no capture waits for a finger, so the feed offers the next
// capture every few tenths of a second instead of counting on each one.

#include "fplib/FpLib.h"
#include "fplib/FpmBackendChoice.h"
#include "fplib/VirtualImageFeed.h"
#include "fplib/synth/RealisticFinger.h"
#include "support/ScopedEnvironment.h"

#include <QTemporaryDir>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class VirtualFplib
{
  public:
    VirtualFplib()
        : m_socketPath(m_folder.filePath(QStringLiteral("scanner.sock")).toStdString()),
          m_socketEnv("FP_VIRTUAL_IMAGE", m_socketPath.c_str())
    {
        FPMInstallBackend(makeConfiguredFpmBackend());
    }
    ~VirtualFplib()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        FPMCloseDevice();
        FPMExitLibrary();
        if (m_feeder.joinable())
            m_feeder.join();
    }
    VirtualFplib(const VirtualFplib &) = delete;
    VirtualFplib &operator=(const VirtualFplib &) = delete;

    // Opens the library and the device, whose socket then stands, and
    // connects the feed to it.
    bool open()
    {
        std::uint8_t info[kFpmDeviceInfoSize];
        return m_folder.isValid() && FPMInitLibrary(0) == kFpmOk &&
               FPMGetDeviceInfo(info) == kFpmOk && FPMOpenDevice(0) == kFpmOk &&
               m_feed.connectTo(m_socketPath);
    }

    // Starts offering careful captures of the finger from a width x height
    // sensor.
    void feedFinger(std::uint32_t finger, int width, int height)
    {
        m_feeder = std::thread([this, finger, width, height] {
            const RealisticFinger print(finger);
            std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height));
            for (std::uint32_t capture = 0;; ++capture) {
                print.render(RealisticImpression::random(finger * 100u + capture, 0.2),
                             pixels.data(), width, height);
                if (!m_feed.sendImage(pixels, width, height))
                    return;
                std::unique_lock lock(m_mutex);
                if (m_wake.wait_for(lock, std::chrono::milliseconds(300),
                                    [this] { return m_stop; }))
                    return;
            }
        });
    }

  private:
    QTemporaryDir m_folder;
    std::string m_socketPath;
    ScopedEnvironment m_backendEnv{"VIGILO_FPLIB_BACKEND", "libfprint"};
    ScopedEnvironment m_socketEnv;
    VirtualImageFeed m_feed;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_feeder;
};
