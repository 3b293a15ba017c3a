/*
 * Hands Qt's view of the command line to runCli, whose result becomes the exit status.
 */
#include "tools/cli/CliDispatch.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vigilo-cli"));
    return runCli(QCoreApplication::arguments());
}
