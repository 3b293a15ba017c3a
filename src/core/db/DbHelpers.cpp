/*
 * Runs one ODBC statement per call and leaves its outcome as the database state. Selects go
 * through runSelect, inserts and updates through runWrite, while the deletes and ExecuteStatement
 * run their own. The order is to test the state, ask the edit right (insert, update, delete),
 * lock, allocate, bind, run and record. The recorded state feeds the first test, so one Unusable
 * outcome makes the following calls return before they reach the driver.
 */
#include "core/db/DbHelpers.h"

#include "core/app/ProcessState.h"
#include "core/db/DbLockGuard.h"
#include "core/db/DbStatement.h"
#include "core/db/EditRights.h"
#include "core/db/SqlTypeTable.h"
#include "core/db/StatementText.h"

#include <string>
#include <vector>

namespace
{

// While this is true these helpers run no statement, so none of them can bring the state back from
// Unusable.
bool disabled()
{
    return GetDbState() == DbState::Unusable;
}

// ODBC takes the text as non-const though it only reads it; SQL_NTS relies on the terminator that
// c_str() supplies.
SQLCHAR *sqlText(const std::string &text)
{
    return reinterpret_cast<SQLCHAR *>(const_cast<char *>(text.c_str()));
}

// Binds the text as the statement's one parameter; text and length must
// live until the statement has run.
void bindText(const DbStatement &statement, std::string &text, SQLLEN &length)
{
    length = static_cast<SQLLEN>(text.size());
    SQLBindParameter(statement.handle(), 1, SQL_PARAM_INPUT, SQL_C_CHAR,
                     CurrentSqlTypes().variableCharacter, static_cast<SQLULEN>(length), 0,
                     text.data(), 0, &length);
}

// boundText, when given, is bound as the statement's one parameter.
SelectResult runSelect(const std::string &text, std::span<const ColumnDesc> columns,
                       std::string *boundText = nullptr)
{
    // Declared before the statement and so destroyed after it: the handle is freed while the lock
    // is still held.
    DbLockGuard guard;
    DbStatement statement;
    if (!statement.allocated()) {
        statement.recordOutcome();
        return SelectResult::Failed;
    }
    SQLLEN boundLength = 0;
    if (boundText)
        bindText(statement, *boundText, boundLength);
    // A column without an indicator of its own still needs one for nulls.
    std::vector<SQLLEN> spareIndicators(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const ColumnDesc &column = columns[i];
        // ODBC counts columns from 1, so columns[0] binds to 1. The addresses are written during
        // SQLFetch; the spare vector was sized beforehand, so its elements stay in place. A null
        // without an indicator would fail the fetch with 22002, which MapSqlState turns into
        // Unusable.
        SQLBindCol(statement.handle(), static_cast<SQLUSMALLINT>(i + 1), column.cType,
                   column.buffer, column.bufferSize,
                   column.indicator ? column.indicator : &spareIndicators[i]);
    }
    SelectResult result = SelectResult::Failed;
    if (SQL_SUCCEEDED(SQLExecDirect(statement.handle(), sqlText(text), SQL_NTS))) {
        const SQLRETURN fetched = SQLFetch(statement.handle());
        // Success with information counts as well: text cut to fit its buffer gives Row, with
        // 01004 recorded as Warning.
        if (SQL_SUCCEEDED(fetched))
            result = SelectResult::Row;
        else if (fetched == SQL_NO_DATA)
            result = SelectResult::NoRow;
    }
    // Reads the diagnostic of the last call made: the execute's if that failed, otherwise the
    // fetch's.
    statement.recordOutcome();
    return result;
}

bool runWrite(EditKind right, const std::string &text, std::span<const ParamDesc> params)
{
    // The right is asked last, so a disabled helper or an empty list shows no refusal, and before
    // the lock is taken here, so the message is not shown under it.
    if (disabled() || params.empty() || !CheckEditRight(right))
        return false;
    DbLockGuard guard;
    DbStatement statement;
    if (!statement.allocated()) {
        statement.recordOutcome();
        return false;
    }
    for (std::size_t i = 0; i < params.size(); ++i) {
        // An integer's length of 4 gives size 4; SQL_NULL_DATA, which is -1, gives 0.
        const ParamDesc &param = params[i];
        // The length is also the declared size; a null value declares none.
        const SQLULEN columnSize = *param.length > 0 ? static_cast<SQLULEN>(*param.length) : 0;
        SQLBindParameter(statement.handle(), static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT,
                         param.cType, param.sqlType, columnSize, 0,
                         const_cast<SQLPOINTER>(param.value), 0, param.length);
    }
    // Execution is skipped when preparing fails, so the diagnostic recorded next belongs to the
    // step that failed.
    const bool ok = SQL_SUCCEEDED(SQLPrepare(statement.handle(), sqlText(text), SQL_NTS)) &&
                    SQL_SUCCEEDED(SQLExecute(statement.handle()));
    statement.recordOutcome();
    return ok;
}

} // namespace

SelectResult SelectById(std::string_view table, int id, std::span<const ColumnDesc> columns)
{
    // Returning here leaves the database state as the previous statement set it.
    if (disabled() || columns.empty())
        return SelectResult::Failed;
    return runSelect(SelectByIdText(table, id, columns), columns);
}

SelectResult SelectWhere(std::string_view table, std::string_view condition,
                         std::span<const ColumnDesc> columns)
{
    if (disabled() || columns.empty())
        return SelectResult::Failed;
    return runSelect(SelectWhereText(table, condition, columns), columns);
}

SelectResult SelectByText(std::string_view table, std::string_view column, std::string_view value,
                          std::span<const ColumnDesc> columns)
{
    if (disabled() || columns.empty())
        return SelectResult::Failed;
    // A copy, because bindText takes a modifiable string; it lives until runSelect has finished
    // with the statement.
    std::string bound(value);
    return runSelect(SelectByTextText(table, column, columns), columns, &bound);
}

SelectResult SelectWhereBound(std::string_view table, std::string_view condition,
                              std::string_view value, std::span<const ColumnDesc> columns)
{
    if (disabled() || columns.empty())
        return SelectResult::Failed;
    // Only parameter 1 is bound, so a second "?" in the condition would have no value.
    std::string bound(value);
    return runSelect(SelectWhereText(table, condition, columns), columns, &bound);
}

bool InsertRow(std::string_view table, std::span<const ParamDesc> params)
{
    return runWrite(EditKind::Add, InsertRowText(table, params), params);
}

bool UpdateById(std::string_view table, int id, std::span<const ParamDesc> params)
{
    return runWrite(EditKind::Modify, UpdateByIdText(table, id, params), params);
}

bool UpdateWhere(std::string_view table, std::string_view condition,
                 std::span<const ParamDesc> params)
{
    return runWrite(EditKind::Modify, UpdateWhereText(table, condition, params), params);
}

bool DeleteByInt(std::string_view table, std::string_view column, int value)
{
    if (disabled() || !CheckEditRight(EditKind::Delete))
        return false;
    const std::string text = DeleteByIntText(table, column, value);
    DbLockGuard guard;
    DbStatement statement;
    const bool ok = statement.allocated() &&
                    SQL_SUCCEEDED(SQLExecDirect(statement.handle(), sqlText(text), SQL_NTS));
    statement.recordOutcome();
    return ok;
}

bool DeleteByText(std::string_view table, std::string_view column, std::string_view value)
{
    if (disabled() || !CheckEditRight(EditKind::Delete))
        return false;
    const std::string text = DeleteByTextText(table, column);
    // Text and length are declared before the statement, so they outlive the handle that points at
    // them.
    std::string bound(value);
    SQLLEN length = 0;
    DbLockGuard guard;
    DbStatement statement;
    bool ok = false;
    if (statement.allocated()) {
        bindText(statement, bound, length);
        ok = SQL_SUCCEEDED(SQLExecDirect(statement.handle(), sqlText(text), SQL_NTS));
    }
    statement.recordOutcome();
    return ok;
}

bool ExecuteStatement(std::string_view statementText)
{
    if (disabled())
        return false;
    const std::string text(statementText);
    DbLockGuard guard;
    DbStatement statement;
    if (!statement.allocated() ||
        !SQL_SUCCEEDED(SQLPrepare(statement.handle(), sqlText(text), SQL_NTS))) {
        statement.recordOutcome();
        return false;
    }
    const bool ok = SQL_SUCCEEDED(SQLExecute(statement.handle()));
    // Recorded before the transaction ends, so the state describes the statement and not the
    // commit or rollback.
    statement.recordOutcome();
    SQLEndTran(SQL_HANDLE_DBC, processState().db.connection, ok ? SQL_COMMIT : SQL_ROLLBACK);
    return ok;
}
