#pragma once

// How the outcome of a statement becomes the process-wide database state.
// The first diagnostic record of the statement is read, its SQLSTATE put in
// ODBC's own terms, and mapped with the state table below. Call
// RecordOutcome while holding the database lock, after the last call on the
// statement and before freeing it.
//
// State table, first rule that fits wins (class = first two characters of
// the SQLSTATE, subclass = last three):
//   08 any -> Unusable        23 000 -> IntegrityViolation   28 any -> AccessDenied
//   S1 001 -> OutOfMemory      S1 T00 -> TimedOut             S1 000 -> Unusable
//   S1 other -> Warning        IM 001 -> NotSupported         IM other -> DriverManagerError
//   01 any -> Warning          00 any -> Ok                   anything else -> Unusable
// No diagnostic at all, SQLSTATE 00000 or an empty message text give Ok.

#include "core/db/DbConnection.h"

#include <string>
#include <string_view>

// Maps a five-character SQLSTATE with the state table.
DbState MapSqlState(std::string_view sqlState);

// The SQLSTATE that a driver's report stands for in ODBC's terms. Two drivers
// report a duplicate key in their own words: the SQLite driver as a general
// error with SQLite's constraint code 19, psqlODBC with PostgreSQL's 23505.
// Both become 23000, so that a refused duplicate leaves the helpers working.
// Every other state is returned unchanged.
std::string StandardSqlState(DbEngine engine, std::string_view sqlState, SQLINTEGER nativeError);

// The engine named by a driver's DBMS name (SQL_DBMS_NAME).
DbEngine EngineFromDbmsName(std::string_view dbmsName);

// Reads the first diagnostic record of the handle, stores the mapped state
// as the database state and returns it. A state that turns Unusable is
// noted with the driver's text (DbLoss.h); inside a TentativeWrite it is
// not stored unless the connection is gone.
DbState RecordOutcome(SQLSMALLINT handleType, SQLHANDLE handle);
