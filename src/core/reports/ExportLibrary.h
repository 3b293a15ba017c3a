#pragma once

// The optional outside export library "libLogPrint.so", looked for by file
// name on the loader's search path each time a report is saved, and
// unloaded again before the call returns. When it exports Ex_LogOutToText,
// the audit trail's save hands it the open database connection, the list
// that shows the rows, and 0; what it writes is its own affair and its
// result is not looked at. User-interface thread only.

#include <sql.h>

#include <cstdint>

inline constexpr const char *kExportLibraryFileName = "libLogPrint.so";
inline constexpr const char *kExportFunctionName = "Ex_LogOutToText";

using ExLogOutToTextFn = std::int32_t (*)(SQLHDBC connection, void *list, std::int32_t reserved);

enum class ExportLibrary {
    Absent,        // the library did not load
    Exported,      // it loaded and exports Ex_LogOutToText
    WithoutExport, // it loaded but lacks the export
};

// Loads the library and, when the export is there, calls it with
// processState().db.connection, list and 0. Unloads it again.
ExportLibrary RunExportLibrary(void *list);
// Loads the library, looks for the export without calling it, unloads it.
ExportLibrary ProbeExportLibrary();
