// Runs the group, lock and zone-group dialog tests in one program.

#include "GroupLockDialogTests.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    int failures = runGroupDialogTest(argc, argv);
    failures += runLockDialogTest(argc, argv);
    failures += runZoneGroupDialogTest(argc, argv);
    failures += runTreeOpensDialogsTest(argc, argv);
    return failures;
}
