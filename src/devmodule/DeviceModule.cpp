/*
 * Finds a shared library by file name and loads it at the first entry() call. The folder relative
 * to the program is searched before the build folder.
 */
#include "devmodule/DeviceModule.h"

#include <QtGlobal>

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include <dlfcn.h>

namespace fs = std::filesystem;

namespace
{
fs::path programFolder()
{
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : program.parent_path();
}
} // namespace

DeviceModule::DeviceModule(std::string fileName) : m_fileName(std::move(fileName)) {}

std::string DeviceModule::locate() const
{
    std::vector<fs::path> folders{fs::path(VIGILO_MODULE_BUILD_DIR)};
    // Without a readable program link only the build folder is searched.
    if (const fs::path program = programFolder(); !program.empty())
        folders.insert(folders.begin(), program / VIGILO_MODULE_FROM_PROGRAM);
    for (const fs::path &folder : folders) {
        std::error_code error;
        const fs::path candidate = folder / m_fileName;
        // The error argument makes an unreadable folder count as no match instead of throwing.
        if (fs::is_regular_file(candidate, error))
            return candidate.lexically_normal().string();
    }
    return {};
}

void *DeviceModule::entry(const char *name)
{
    if (!m_tried) {
        // Set before loading, so a failure is logged once and later calls just return null.
        m_tried = true;
        const std::string path = locate();
        if (!path.empty())
            m_handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!m_handle)
            qWarning("%s: %s", m_fileName.c_str(), path.empty() ? "not installed" : ::dlerror());
    }
    return m_handle ? ::dlsym(m_handle, name) : nullptr;
}
