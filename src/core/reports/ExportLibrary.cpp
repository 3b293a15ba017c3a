/*
 * Loads an optional shared library, looks up one function and calls it on request, all within one
 * call, so no handle is kept.
 */
#include "core/reports/ExportLibrary.h"

#include "core/app/ProcessState.h"

#include <dlfcn.h>

namespace
{

ExportLibrary openExportLibrary(void *list, bool call)
{
    void *module = ::dlopen(kExportLibraryFileName, RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return ExportLibrary::Absent;
    const auto exportToText =
        reinterpret_cast<ExLogOutToTextFn>(::dlsym(module, kExportFunctionName));
    if (exportToText && call)
        exportToText(processState().db.connection, list, 0);
    ::dlclose(module);
    // After dlclose the pointer may dangle; here it is only tested for null.
    return exportToText ? ExportLibrary::Exported : ExportLibrary::WithoutExport;
}

} // namespace

ExportLibrary RunExportLibrary(void *list)
{
    return openExportLibrary(list, true);
}

ExportLibrary ProbeExportLibrary()
{
    return openExportLibrary(nullptr, false);
}
