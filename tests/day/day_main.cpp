// The day runs in a process of its own: the ODBC sandbox before the first
// ODBC call, a fresh runtime folder for the single-instance lock and a
// fresh current folder for the operation log, and the widgets' application.

#include "support/OdbcSandbox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    OdbcSandbox::instance();
    QTemporaryDir runtime;
    QTemporaryDir desk;
    if (!runtime.isValid() || !desk.isValid())
        return 2;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QDir::setCurrent(desk.path());
    // Listing the tests runs this too, outside the tests' environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Keyrune"));
    QApplication::setApplicationName(QStringLiteral("Vigilo"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
