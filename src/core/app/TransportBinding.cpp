#include "core/app/TransportBinding.h"

#include "core/app/ProcessState.h"
#include "core/app/Prompter.h"
#include "core/lock/LockExchange.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>

#include <dlfcn.h>
#include <filesystem>
#include <system_error>

namespace
{

// The loader's own search first (LD_LIBRARY_PATH, the cache, the default
// folders), then the folders given, in order. Only a total failure is logged.
void *openByFileName(const QStringList &laterFolders)
{
    if (void *module = ::dlopen(kTransportFileName, RTLD_NOW | RTLD_LOCAL))
        return module;
    QByteArray reason = ::dlerror();
    for (const QString &folder : laterFolders) {
        const QByteArray path = QFile::encodeName(QDir(folder).filePath(kTransportFileName));
        if (!QFile::exists(QFile::decodeName(path)))
            continue;
        if (void *module = ::dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL))
            return module;
        reason = ::dlerror();
    }
    qWarning("%s", reason.constData());
    return nullptr;
}

template <typename Fn> Fn entryPoint(void *module, const char *name)
{
    return reinterpret_cast<Fn>(::dlsym(module, name));
}

QString programFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return QFile::decodeName(program.parent_path().c_str());
}

} // namespace

bool LoadTransport()
{
    const QString program = programFolder();
    if (program.isEmpty())
        return LoadTransportFrom({});
    // Installed under any prefix the library lies in the library folder
    // beside the program's one; the build tree links it beside the program.
    return LoadTransportFrom(
        {program, QDir::cleanPath(program + QStringLiteral("/" VIGILO_TRANSPORT_FROM_PROGRAM))});
}

bool LoadTransportFrom(const QStringList &laterFolders)
{
    const QString fileName = QString::fromLatin1(kTransportFileName);
    void *module = openByFileName(laterFolders);
    if (!module) {
        showDirectMessage(fileName + QStringLiteral(" not find!"));
        return false;
    }
    TransportBinding binding{module, entryPoint<FPUSBInitFn>(module, "FPUSBInit"),
                             entryPoint<FPUSBExitFn>(module, "FPUSBExit"),
                             entryPoint<FPUSBSendFn>(module, "FPUSBSend")};
    if (!binding.init || !binding.exit || !binding.send) {
        ::dlclose(module);
        showDirectMessage(fileName + QStringLiteral(u"의 Load fail!"));
        return false;
    }
    processState().transport = binding;
    return true;
}

void UnloadTransport()
{
    TransportBinding &binding = processState().transport;
    // A worker that a time-out left inside the library would return into
    // unmapped code; the library then stays loaded until the process ends.
    if (binding.module && !LockExchangeInFlight())
        ::dlclose(binding.module);
    binding = TransportBinding{};
}
