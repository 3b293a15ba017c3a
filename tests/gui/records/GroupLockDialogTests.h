#pragma once

// The dialog test classes of this program, each run by main.

int runGroupDialogTest(int argc, char **argv);
int runLockDialogTest(int argc, char **argv);
int runZoneGroupDialogTest(int argc, char **argv);
int runTreeOpensDialogsTest(int argc, char **argv);
