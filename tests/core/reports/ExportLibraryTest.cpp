// The probe of the outside export library by file name. The program runs
// once per library on the loader's search path (VIGILO_TEST_LOGPRINT says
// which: "absent", "export" or "noexport"; see CMakeLists.txt).

#include "core/reports/ExportLibrary.h"
#include "core/app/ProcessState.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace
{

class ExportLibraryTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_record = m_folder.filePath(QStringLiteral("calls.txt"));
        // The stub library reads this variable when its export is called, so it must be set before
        // a test runs the library.
        qputenv("VIGILO_TEST_LOGPRINT_RECORD", QFile::encodeName(m_record));
        const QByteArray which = qgetenv("VIGILO_TEST_LOGPRINT");
        // An unset or misspelt value stops the test here; otherwise the last branch below would
        // take it for "noexport".
        ASSERT_TRUE(which == "absent" || which == "export" || which == "noexport") << which.data();
        m_expected = which == "absent"   ? ExportLibrary::Absent
                     : which == "export" ? ExportLibrary::Exported
                                         : ExportLibrary::WithoutExport;
    }
    void TearDown() override { qunsetenv("VIGILO_TEST_LOGPRINT_RECORD"); }
    // The record file exists only once the export has been called, so a missing file reads as no
    // calls.
    QByteArray calls() const
    {
        QFile file(m_record);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_folder;
    QString m_record;
    ExportLibrary m_expected = ExportLibrary::Absent;
};

TEST_F(ExportLibraryTest, RunHandsTheConnectionTheListAndZeroToTheExport)
{
    int list = 0;
    // An invented handle is enough because the stub only prints the pointer. It is cleared again
    // after the two runs.
    processState().db.connection = reinterpret_cast<SQLHDBC>(0x5eed);
    EXPECT_EQ(RunExportLibrary(&list), m_expected);
    EXPECT_EQ(RunExportLibrary(&list), m_expected); // loaded afresh each time
    processState().db.connection = SQL_NULL_HDBC;
    const QByteArray call =
        QString::asprintf("0x5eed %p 0\n", static_cast<void *>(&list)).toLatin1();
    // The stub appends to its record, so two runs leave two identical lines.
    EXPECT_EQ(calls(), m_expected == ExportLibrary::Exported ? call + call : QByteArray());
}

TEST_F(ExportLibraryTest, ProbeCallsNothing)
{
    EXPECT_EQ(ProbeExportLibrary(), m_expected);
    EXPECT_EQ(calls(), QByteArray());
}

TEST_F(ExportLibraryTest, LibraryIsUnloadedAfterwards)
{
    RunExportLibrary(nullptr);
    // RTLD_NOLOAD loads nothing and returns a handle only for a library still in memory, so null
    // means that no reference was left open.
    EXPECT_EQ(::dlopen(kExportLibraryFileName, RTLD_NOW | RTLD_NOLOAD), nullptr);
}

} // namespace
