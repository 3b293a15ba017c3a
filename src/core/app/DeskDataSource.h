#pragma once

// The database of a desk installation. A run is given a work folder when
// ODBCSYSINI names the folder of its ODBC configuration (run-vigilo.sh and
// the tests set it): start-up then registers "AUDIT" for the AUDIT.db of
// its current folder, as always. Without ODBCSYSINI - the program started
// from the desktop's menu - and without a system data source "AUDIT", the
// database lives in the user's data folder (the application data folder of
// organisation "Keyrune", application "Vigilo": ~/.local/share/Keyrune/
// Vigilo/AUDIT.db), made by vigilo-newdb on the first start after one
// question, and "AUDIT" is a data source of the user's own ODBC file
// (~/.odbc.ini, or the file ODBCINI names). A user data source "AUDIT" that
// is already there is used as it stands. User-interface thread only.

#include <QString>

// True when ODBCSYSINI names a work folder's ODBC configuration.
bool WorkFolderGiven();

// The folder of a desk installation's database, whatever the name of the
// running program (the program and vigilo-cli share it).
QString DeskDataFolder();

// Makes sure that the user's data source "AUDIT" exists: creates the
// database after asking, then registers it. False when the person declines,
// or the database or the entry cannot be made (the reason is shown).
bool SetupDeskDataSource();
