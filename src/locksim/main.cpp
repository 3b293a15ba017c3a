// vigilo-locksim: a fingerprint door lock on a lock-link socket.

#include "locksim/AuditSeeder.h"
#include "locksim/LinkServer.h"
#include "locksim/LockDevice.h"
#include "locksim/LockSimOptions.h"
#include "locksim/StateFile.h"

#include <QCoreApplication>

#include <cstdio>

// Exit status 2 stands for a state that cannot be loaded or saved, or a link that cannot be
// opened. A missing state file is no error: the default state is used.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vigilo-locksim"));
    const locksim::LockSimOptions options = locksim::parseOptions(app);

    locksim::LockState state;
    const locksim::StateFile file(options.statePath);
    QString error;
    if (file.exists() && !file.load(state, error)) {
        std::fprintf(stderr, "vigilo-locksim: %s\n", qPrintable(error));
        return 2;
    }
    locksim::seedAudit(state, options.seedAudit);
    // Saving before listening creates the file on a first run and shows a path that cannot be
    // written before any PC connects.
    if (!file.save(state, error)) {
        std::fprintf(stderr, "vigilo-locksim: %s\n", qPrintable(error));
        return 2;
    }

    // Locals are destroyed in reverse order, so the server goes before the device, and both before
    // the state and file they were given.
    locksim::LockDevice device(state, options.faults);
    locksim::LinkServer server(device, state, file);
    if (!server.listen(options.linkPath, error)) {
        std::fprintf(stderr, "vigilo-locksim: %s\n", qPrintable(error));
        return 2;
    }
    return app.exec();
}
