// The day runs in a process of its own: the ODBC sandbox before the first
// ODBC call, fresh runtime and settings folders (the single-instance lock,
// no desk settings), a fresh current folder for the operation log, the
// simulated scanner and card reader, and the widgets' application. The
// variables are set here rather than in CTest, which keeps only the first
// of a discovered test's ENVIRONMENT list.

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
    QTemporaryDir settings;
    QTemporaryDir desk;
    if (!runtime.isValid() || !settings.isValid() || !desk.isValid())
        return 2;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    QDir::setCurrent(desk.path());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("VIGILO_FPLIB_BACKEND", "simulated");
    qputenv("VIGILO_CARD_BACKEND", "simulated");
    qputenv("VIGILO_SIM_CARD", "13:123:300");

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Keyrune"));
    QApplication::setApplicationName(QStringLiteral("Vigilo"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
