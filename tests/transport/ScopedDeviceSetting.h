/*
 * Null means unset both for the new value and for the one put back, so a variable that was absent
 * becomes absent again.
 */
#pragma once

// Sets TALON4XXFP_DEVICE for the life of a test and puts back what was there.

#include <cstdlib>
#include <optional>
#include <string>

#include "transport/DeviceChoice.h"

class ScopedDeviceSetting
{
  public:
    explicit ScopedDeviceSetting(const char *value)
    {
        // The old value is copied into a string because setenv may invalidate the pointer that
        // getenv returned.
        if (const char *old = std::getenv(talon::kDeviceVariable))
            m_old = old;
        set(value);
    }
    ~ScopedDeviceSetting() { set(m_old ? m_old->c_str() : nullptr); }
    ScopedDeviceSetting(const ScopedDeviceSetting &) = delete;
    ScopedDeviceSetting &operator=(const ScopedDeviceSetting &) = delete;

  private:
    static void set(const char *value)
    {
        if (value)
            ::setenv(talon::kDeviceVariable, value, 1);
        else
            ::unsetenv(talon::kDeviceVariable);
    }

    std::optional<std::string> m_old;
};
