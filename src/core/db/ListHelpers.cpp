/*
 * Runs a caller's query and turns each result row into an entry of a combo box, a report list or a
 * vector of records. The public functions differ only in the row callback they hand to forEachRow,
 * which owns the lock, the statement and the fetch loop. A callback sees the current row through a
 * RowReader and takes its columns in ascending order, because SQLGetData may refuse to go back to
 * an earlier column. Callbacks run while the lock guard is alive, so they should stay short.
 */
#include "core/db/ListHelpers.h"

#include "core/db/DbConnection.h"
#include "core/db/DbDescriptors.h"
#include "core/db/DbLockGuard.h"
#include "core/db/DbStatement.h"

#include <functional>
#include <string>

namespace
{

constexpr SQLLEN kFingerprintDataBytes = 4004;
constexpr SQLLEN kTemplateBytes = 800;

// Reads the columns of the current row, in column order; a column the
// result does not have reads as 0 or empty.
class RowReader
{
  public:
    RowReader(SQLHSTMT statement, SQLSMALLINT columnCount)
        : m_statement(statement), m_columnCount(columnCount)
    {
    }

    std::int32_t integer(SQLUSMALLINT column) const
    {
        // For a null column the driver sets only the indicator, so the initial 0 is what the
        // caller gets.
        SQLINTEGER value = 0;
        SQLLEN indicator = 0;
        if (column <= m_columnCount)
            SQLGetData(m_statement, column, SQL_C_LONG, &value, 0, &indicator);
        return value;
    }

    QString text(SQLUSMALLINT column, int characters) const
    {
        // Starting from zero bytes makes a null or failed read come out as empty text, since the
        // conversion stops at the first zero byte.
        std::string buffer(static_cast<std::size_t>(TextBufferSize(characters)), '\0');
        SQLLEN indicator = 0;
        if (column <= m_columnCount)
            SQLGetData(m_statement, column, SQL_C_CHAR, buffer.data(),
                       static_cast<SQLLEN>(buffer.size()), &indicator);
        return QString::fromUtf8(buffer.c_str());
    }

    // The stored length of a binary column, read into a buffer of the given size.
    SQLLEN byteLength(SQLUSMALLINT column, SQLLEN bufferSize) const
    {
        if (column > m_columnCount)
            return 0;
        std::string buffer(static_cast<std::size_t>(bufferSize), '\0');
        SQLLEN indicator = SQL_NULL_DATA;
        // A value longer than the buffer still counts as success, and the indicator then holds the
        // full stored length, not the part that fitted.
        if (!SQL_SUCCEEDED(SQLGetData(m_statement, column, SQL_C_BINARY, buffer.data(), bufferSize,
                                      &indicator)) ||
            indicator == SQL_NULL_DATA)
            return 0;
        // A driver that cannot tell the length has at least filled the buffer, so the buffer size
        // is used as the length.
        return indicator == SQL_NO_TOTAL ? bufferSize : indicator;
    }

  private:
    SQLHSTMT m_statement;
    SQLSMALLINT m_columnCount;
};

bool forEachRow(std::string_view query, const std::function<void(const RowReader &)> &onRow)
{
    if (GetDbState() == DbState::Unusable)
        return false;
    // SQL_NTS needs a terminating zero, which a string_view does not promise, hence the copy.
    const std::string text(query);
    // Declared before the statement, so the statement is destroyed first, while the guard still
    // exists.
    DbLockGuard guard;
    DbStatement statement;
    bool ran = false;
    if (statement.allocated()) {
        ran = SQL_SUCCEEDED(
            SQLExecDirect(statement.handle(),
                          reinterpret_cast<SQLCHAR *>(const_cast<char *>(text.c_str())), SQL_NTS));
        if (ran) {
            SQLSMALLINT columnCount = 0;
            SQLNumResultCols(statement.handle(), &columnCount);
            const RowReader reader(statement.handle(), columnCount);
            // The end of the rows and a failed fetch both end the loop, and the result stays true
            // in either case.
            while (SQL_SUCCEEDED(SQLFetch(statement.handle())))
                onRow(reader);
        }
    }
    // Placed outside both conditions so that a failed allocation or query is recorded too.
    statement.recordOutcome();
    return ran;
}

QString padded(std::int32_t value, int width)
{
    // A sign counts towards the width: 42 at width 5 gives "00042", -42 gives "-0042".
    return QString::asprintf("%0*d", width, value);
}

// "%s %s" of columns 2 and 3 (read in column order, as the driver needs).
QString joinedName(const RowReader &row)
{
    // A statement of its own fixes the read order; within one expression the operands of + could
    // be evaluated in either order.
    const QString first = row.text(2, 20);
    return first + QLatin1Char(' ') + row.text(3, 20);
}

void appendRow(ReportSink &sink, const QStringList &texts)
{
    sink.insertRow(sink.itemCount(), texts);
}

QString accessModeText(const QString &code)
{
    if (code == QLatin1String("1"))
        return QStringLiteral("FP");
    if (code == QLatin1String("2"))
        return QStringLiteral("Card");
    return QString();
}

// "%c%c/%c%c" of the first four characters; a shorter text ends where it ends.
QString monthDayText(const QString &mmdd)
{
    if (mmdd.size() < 2)
        return mmdd;
    // "0315" gives "03/15", and "031" gives "03/1".
    return mmdd.left(2) + QLatin1Char('/') + mmdd.mid(2, 2);
}

} // namespace

bool FillIdNameCombo(ComboSink &sink, std::string_view query, int width)
{
    return forEachRow(query, [&](const RowReader &row) {
        const QString id = padded(row.integer(1), width);
        sink.append(id + QStringLiteral("  ") + row.text(2, 40));
    });
}

bool FillPersonList(ReportSink &sink, std::string_view query, int width)
{
    return forEachRow(query, [&](const RowReader &row) {
        const QString id = padded(row.integer(1), width);
        const QString name = joinedName(row);
        appendRow(sink, {id, name, QString::asprintf("%02d", row.integer(4))});
    });
}

bool FillUserList(ReportSink &sink, std::string_view query, int width)
{
    return forEachRow(query, [&](const RowReader &row) {
        const QString id = padded(row.integer(1), width);
        const QString name = joinedName(row);
        const std::int32_t group = row.integer(4);
        const QString groupText = QString::asprintf("[%02d]  ", group) + row.text(5, 20);
        const QString mode = accessModeText(row.text(6, 1));
        // The length is signed, so an empty column gives -4 and reads as not enrolled; 804 bytes
        // is the smallest length that yields "Y".
        const bool enrolled = row.byteLength(7, kFingerprintDataBytes) - 4 >= kTemplateBytes;
        const QString card = row.text(8, 14);
        appendRow(sink, {id, name, groupText, mode,
                         enrolled ? QStringLiteral("Y") : QStringLiteral("N"), card});
    });
}

bool FillHolidayList(ReportSink &sink, std::string_view query)
{
    return forEachRow(query, [&](const RowReader &row) {
        const QString name = row.text(1, 20);
        const QString start = monthDayText(row.text(2, 4));
        appendRow(sink, {name, start, monthDayText(row.text(3, 4))});
    });
}

bool ReadRows(std::string_view query, std::vector<RowRecord> &rows)
{
    return forEachRow(query, [&](const RowReader &row) {
        RowRecord record;
        record.column1 = row.integer(1);
        record.column2 = row.text(2, 20);
        record.column3 = row.text(3, 20);
        record.column4 = row.text(4, 2);
        // Rows are added behind whatever the vector already holds; it is not cleared here.
        rows.push_back(record);
    });
}
