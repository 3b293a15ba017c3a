/*
 * Turns the first diagnostic record of an ODBC handle into the process-wide database state.
 * RecordOutcome reads the record, StandardSqlState rewrites the duplicate-key reports of two
 * engines, and MapSqlState picks the state. An Unusable result is also passed on as the loss of
 * the database, except in the tentative case.
 */
#include "core/db/DbStatus.h"

#include "core/app/ProcessState.h"
#include "core/db/DbLoss.h"

#include <array>

namespace
{

constexpr SQLINTEGER kSqliteConstraint = 19;

} // namespace

DbState MapSqlState(std::string_view sqlState)
{
    const std::string_view cls = sqlState.substr(0, 2);
    // The size test matters because substr(2) throws on a text shorter than two characters.
    const std::string_view sub = sqlState.size() > 2 ? sqlState.substr(2, 3) : std::string_view();
    if (cls == "08")
        return DbState::Unusable;
    if (cls == "23" && sub == "000")
        return DbState::IntegrityViolation;
    if (cls == "28")
        return DbState::AccessDenied;
    if (cls == "S1") {
        if (sub == "001")
            return DbState::OutOfMemory;
        if (sub == "T00")
            return DbState::TimedOut;
        if (sub == "000")
            return DbState::Unusable;
        return DbState::Warning;
    }
    if (cls == "IM")
        return sub == "001" ? DbState::NotSupported : DbState::DriverManagerError;
    if (cls == "01")
        return DbState::Warning;
    if (cls == "00")
        return DbState::Ok;
    // Unlisted classes end here, HY000 and 42S02 among them, so an ordinary error in a statement
    // disables the helpers too.
    return DbState::Unusable;
}

std::string StandardSqlState(DbEngine engine, std::string_view sqlState, SQLINTEGER nativeError)
{
    const bool generalError = sqlState == "S1000" || sqlState == "HY000";
    if (engine == DbEngine::SQLite && generalError && nativeError == kSqliteConstraint)
        return "23000";
    // Unchanged, 23505 would miss the 23 000 rule and fall through to Unusable; as 23000 it
    // becomes IntegrityViolation.
    if (engine == DbEngine::PostgreSQL && sqlState == "23505")
        return "23000";
    return std::string(sqlState);
}

DbEngine EngineFromDbmsName(std::string_view dbmsName)
{
    if (dbmsName.starts_with("SQLite"))
        return DbEngine::SQLite;
    if (dbmsName.starts_with("PostgreSQL"))
        return DbEngine::PostgreSQL;
    return DbEngine::Other;
}

DbState RecordOutcome(SQLSMALLINT handleType, SQLHANDLE handle)
{
    // Five characters and the terminator.
    std::array<SQLCHAR, 6> sqlState{};
    std::array<SQLCHAR, 1024> message{};
    SQLINTEGER nativeError = 0;
    SQLSMALLINT messageLength = 0;
    const SQLRETURN rc =
        SQLGetDiagRec(handleType, handle, 1, sqlState.data(), &nativeError, message.data(),
                      static_cast<SQLSMALLINT>(message.size()), &messageLength);

    DbConnection &db = processState().db;
    const std::string_view state(reinterpret_cast<const char *>(sqlState.data()));
    if (!SQL_SUCCEEDED(rc) || state == "00000" || messageLength == 0) {
        db.state = DbState::Ok;
        return db.state;
    }
    const std::string standard = StandardSqlState(db.engine, state, nativeError);
    const DbState mapped = MapSqlState(standard);
    // With a tentative write open, HY000 keeps the earlier state and notes no loss, while 08S01
    // goes on to be stored as Unusable.
    if (mapped == DbState::Unusable && db.tentativeWrites > 0 && !standard.starts_with("08"))
        return db.state;
    db.state = mapped;
    // The state is already stored when the handler runs. The reason carries the driver's own
    // SQLSTATE, not the rewritten one.
    if (mapped == DbState::Unusable)
        NoteDatabaseLost(std::string(state) + ' ' +
                         std::string(reinterpret_cast<const char *>(message.data())));
    return db.state;
}
