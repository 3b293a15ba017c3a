// The driver manager reads its configuration folder once per process, so the
// ODBC sandbox comes before the first ODBC call; the runtime folder of the
// single-instance lock is fresh too.

#include "support/OdbcSandbox.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    OdbcSandbox::instance();
    QTemporaryDir runtime;
    if (!runtime.isValid())
        return 2;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));

    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
