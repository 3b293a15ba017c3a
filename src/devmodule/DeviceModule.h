#pragma once

// A device library's backend built as a module of its own, mapped on its
// first use so that start-up loads none of the device libraries behind it.
// The module is looked for in the program's module folder (installed: the
// library folder's "vigilo" below the program's prefix), then in the build
// tree's module folder. Once loaded it stays until the process ends: the
// libraries it brings (GLib's type system) cannot be unloaded. Not
// thread-safe: used on the user-interface thread.

#include <string>

class DeviceModule
{
  public:
    explicit DeviceModule(std::string fileName);
    DeviceModule(const DeviceModule &) = delete;
    DeviceModule &operator=(const DeviceModule &) = delete;

    // The module file that a load would open; empty when none is installed.
    std::string locate() const;

    // The entry point of that name, loading the module on the first call;
    // null when the module cannot be loaded or lacks it (the loader's
    // reason goes to the log once).
    void *entry(const char *name);

  private:
    std::string m_fileName;
    void *m_handle = nullptr;
    bool m_tried = false;
};
