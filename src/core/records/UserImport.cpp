/*
 * Turns CSV text into new users, one record at a time, and reports an outcome for each row. The
 * first record names the columns; each later one is read into the fields a dialog would hold and
 * then either saved or, in a dry run, only checked. A refused row does not stop the rows after it,
 * whereas a parse or header error ends the import before any row. Messages raised by the checks
 * are caught and become the row's text. Accepted IDs gather in one set shared by the rows, so a
 * dry run also notices repeats within the input.
 */
#include "core/records/UserImport.h"

#include "core/app/ProcessState.h"
#include "core/app/Prompter.h"
#include "core/db/DbHelpers.h"
#include "core/db/EditRights.h"
#include "core/records/CsvParser.h"
#include "core/records/GroupNumbers.h"
#include "core/records/GroupRecords.h"
#include "core/records/IdEntryFilter.h"
#include "core/records/RecordMessages.h"
#include "core/records/UserDialogRules.h"
#include "core/records/UserIds.h"
#include "core/records/UserRecord.h"
#include "core/records/UserSave.h"
#include "core/records/UserSaveWarnings.h"
#include "core/records/UserTable.h"

#include <array>
#include <set>
#include <string>

namespace
{

// The order must match kColumnNames, because the same value indexes the names and Header::at.
// kColumns is the count, not a column.
enum Column { UserId, Name, GroupId, Type, Fingerprints, CardNumber, kColumns };

constexpr std::array<const char *, kColumns> kColumnNames = {"UserID", "Name", "Group ID",
                                                             "Type",   "FP",   "Cardnumber"};

// Takes the row's messages as its outcome; a question gets its safe answer.
class MessageCapture : public Prompter
{
  public:
    // Replaces the process-wide prompter for the lifetime of this object and puts the former one
    // back at the end. Captures must therefore end in reverse order of their start, as scoped
    // locals do; a copy would restore a second time, so copying is deleted.
    MessageCapture() : m_previous(processState().prompter) { processState().prompter = this; }
    ~MessageCapture() override { processState().prompter = m_previous; }
    MessageCapture(const MessageCapture &) = delete;
    MessageCapture &operator=(const MessageCapture &) = delete;

    PromptAnswer ask(const Prompt &prompt) override
    {
        // The first text that is not empty stays as the row's reason; later prompts are answered
        // but do not replace it.
        if (m_first.isEmpty())
            m_first = prompt.text;
        // Cancel is no for a question as well: nothing goes ahead on it.
        return prompt.buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::Cancel;
    }
    const QString &first() const { return m_first; }

  private:
    Prompter *m_previous;
    QString m_first;
};

// Where each known column stands in the header, -1 when it is absent.
struct Header {
    std::array<qsizetype, kColumns> at{};
    qsizetype fields = 0;
};

std::optional<Header> readHeader(const QStringList &names, QString &error)
{
    Header header;
    // Position 0 is a real column, so absence needs a value of its own before any name is matched.
    header.at.fill(-1);
    header.fields = names.size();
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString name = names[i].trimmed();
        qsizetype known = 0;
        while (known < kColumns &&
               name.compare(QLatin1String(kColumnNames[known]), Qt::CaseInsensitive) != 0)
            ++known;
        // When no name matched, known equals kColumns. That test has to come first, because
        // at[kColumns] lies outside the array.
        if (known == kColumns || header.at[known] >= 0) {
            error = QStringLiteral("Unknown or repeated column \"%1\"").arg(name);
            return std::nullopt;
        }
        header.at[known] = i;
    }
    return header;
}

// The ID is kept as text beside the record because the ID check works on the text: it tells an
// empty entry from one of the wrong length.
struct RowFields {
    QString idText;
    UserRecord record = NewUserRecord();
};

// Reads one record in the order ID, names, group, access and stops at the first refusal. The group
// has to come before the access, since whether a card is allowed depends on it.
class RowReader
{
  public:
    RowReader(const Header &header, const QStringList &fields) : m_header(header), m_fields(fields)
    {
    }

    QString field(Column column) const
    {
        const qsizetype at = m_header.at[column];
        return at >= 0 ? m_fields[at] : QString();
    }

    // The fields as the dialog would hold them, or the message refusing
    // them.
    std::optional<QString> read(RowFields &row, const std::set<int> &reserved) const
    {
        // An equal field count keeps the indexing in field() within range, as every position in
        // the header is below m_header.fields.
        if (m_fields.size() != m_header.fields)
            return QStringLiteral("Wrong number of fields: %1 of %2")
                .arg(m_fields.size())
                .arg(m_header.fields);
        if (std::optional<QString> refusal = readId(row, reserved))
            return refusal;
        if (std::optional<QString> refusal = readNames(row.record))
            return refusal;
        if (std::optional<QString> refusal = readGroup(row.record))
            return refusal;
        return readAccess(row.record);
    }

  private:
    // The ID entry keeps the digits 1 to 5 alone; a text it would change is
    // refused rather than stored as another ID.
    std::optional<QString> readId(RowFields &row, const std::set<int> &reserved) const
    {
        row.idText = field(UserId).trimmed();
        // An absent UserID column reads as empty too, so its rows get proposed IDs. Reserved IDs
        // are passed over because a dry run stores nothing that the database lookup could find. If
        // no ID is free the text stays empty, and ValidateUserId refuses it in a dry run.
        if (row.idText.isEmpty()) {
            if (const std::optional<int> proposed = ProposeUserIdBesides(reserved))
                row.idText = UserIdText(*proposed);
        } else if (FilterIdEntry(row.idText) != row.idText) {
            return QStringLiteral("Wrong ID: the digits of an ID are 1 to 5");
        }
        row.record.id = row.idText.toInt();
        return std::nullopt;
    }

    std::optional<QString> readNames(UserRecord &record) const
    {
        const QString name = field(Name);
        // The split is at the first blank only: "A B C" gives the first name "A" and the last name
        // "B C".
        const qsizetype blank = name.indexOf(u' ');
        record.fname = blank < 0 ? name : name.left(blank);
        record.lname = blank < 0 ? QString() : name.mid(blank + 1);
        if (record.fname.size() > kUserNameLength || record.lname.size() > kUserNameLength)
            return QStringLiteral("First or last name longer than %1 characters")
                .arg(kUserNameLength);
        return std::nullopt;
    }

    std::optional<QString> readGroup(UserRecord &record) const
    {
        const QString text = field(GroupId).trimmed();
        // An empty text skips toInt and means the unassigned group, so the flag has to start as
        // true; "4x" turns it false.
        bool number = true;
        record.g_id = text.isEmpty() ? GroupNumber::Unassigned : text.toInt(&number);
        if (!number)
            return QStringLiteral("Wrong Group ID \"%1\"").arg(text);
        if (record.g_id == GroupNumber::Ggm)
            return QStringLiteral("The GGM group takes no imported users");
        // The unassigned group needs no lookup. For other groups only Row passes, so a failed
        // lookup refuses the user as well.
        if (record.g_id != GroupNumber::Unassigned && FindGroup(record.g_id) != SelectResult::Row)
            return QStringLiteral("No group %1").arg(record.g_id);
        return std::nullopt;
    }

    std::optional<QString> readAccess(UserRecord &record) const
    {
        const QString type = field(Type).trimmed();
        record.cardnum = field(CardNumber).trimmed();
        // The dialog's list items: 0 Fingerprint, 1 Card; its matching level
        // starts at "0 : Default".
        int index = 0;
        // An empty or absent Type falls through both tests and keeps index 0, the same as "FP".
        if (type.compare(QStringLiteral("Card"), Qt::CaseInsensitive) == 0)
            index = 1;
        else if (!type.isEmpty() && type.compare(QStringLiteral("FP"), Qt::CaseInsensitive) != 0)
            return QStringLiteral("Unknown Type \"%1\": FP or Card").arg(type);
        // Index 0 becomes code "1" and index 1 code "2". The empty stored code goes unused, as an
        // index is given in both calls.
        record.validtype = AccessTypeCode(index, QString());
        record.seculevel = MatchingLevelCode(0, QString());
        if (record.validtype == kCardAccess && !CardAccessAllowed(record.g_id))
            return QStringLiteral("Card users belong to group 4 or 5");
        if (record.validtype == kFingerprintAccess && !record.cardnum.isEmpty())
            return QStringLiteral("A card number is for a card user");
        if (record.cardnum.size() > kCardNumberLength)
            return QStringLiteral("Card number longer than %1 characters").arg(kCardNumberLength);
        return std::nullopt;
    }

    // Only references are held, so the header and the fields must outlive the reader.
    const Header &m_header;
    const QStringList &m_fields;
};

// Rows that a former user of a free ID left in tGroupSchedule would make
// the copies of the new user's membership rows fail half-way, after its
// tUser row is in: such an ID is refused before anything is written.
std::optional<QString> leftoverRows(int id)
{
    SQLINTEGER zone = 0;
    const ColumnDesc columns[] = {{"zid", SQL_C_LONG, &zone, sizeof zone, nullptr}};
    // One matching row is enough, so the zone that was read is not looked at.
    if (SelectWhere("tGroupSchedule", "uid = " + std::to_string(id), columns) != SelectResult::Row)
        return std::nullopt;
    return QStringLiteral("Schedule rows of a former user %1 are left in the database")
        .arg(UserIdText(id));
}

// The dry run's stand-in for the save: the same checks in the same order,
// the edit right that the insert asks for included; nothing written.
bool checkNewUser(const RowFields &row, const std::set<int> &reserved)
{
    if (!ValidateUserId(row.idText))
        return false;
    const SelectResult found = FindUser(row.record.id);
    // A dry run leaves earlier rows out of the database, so an ID repeated in the input shows up
    // only in reserved.
    if (found == SelectResult::Row || reserved.contains(row.record.id)) {
        showMessage(kAlreadyRegistered);
        return false;
    }
    // A failed lookup is neither Row nor NoRow and ends here without a message, which the caller
    // reports as a database failure. The edit right is asked last, only for a row that passed
    // everything else.
    return found == SelectResult::NoRow && PassUserSaveWarnings(row.record, 0, false) &&
           CheckEditRight(EditKind::Add);
}

// Takes one row from reading to outcome. Only an accepted row adds its ID to reserved, so a
// refused one leaves the number free for a later row.
UserImportRow importRow(const RowReader &reader, int line, ImportMode mode, std::set<int> &reserved)
{
    UserImportRow outcome;
    outcome.line = line;
    RowFields row;
    std::optional<QString> refusal = reader.read(row, reserved);
    // Leftover rows are looked for only when the ID has the right length and no user. Other cases
    // go on to the checks below, which have their own messages.
    if (!refusal && row.idText.size() == kUserIdDigits &&
        FindUser(row.record.id) == SelectResult::NoRow)
        refusal = leftoverRows(row.record.id);
    if (refusal) {
        outcome.message = *refusal;
        return outcome;
    }
    // Refusals from reading are returned and not prompted, so capturing can start here. It has to
    // last until first() has been read below.
    MessageCapture capture;
    if (mode == ImportMode::DryRun)
        outcome.accepted = checkNewUser(row, reserved);
    else
        outcome.accepted = SaveUser(UserDialogKind::AddUser, row.idText, row.record, 0, nullptr,
                                    EnrolmentWarning::Skip) == SaveOutcome::Written;
    if (outcome.accepted) {
        outcome.id = row.record.id;
        reserved.insert(row.record.id);
    } else {
        outcome.message = capture.first().isEmpty()
                              ? QStringLiteral("The database failed on this row")
                              : capture.first();
    }
    return outcome;
}

} // namespace

UserImportResult ImportUsers(QStringView csv, ImportMode mode)
{
    UserImportResult result;
    // A leading byte order mark would become part of the first column's name, and readHeader would
    // then refuse that column as unknown.
    if (csv.startsWith(QChar(0xFEFF)))
        csv = csv.mid(1);
    const CsvParse parsed = ParseCsv(csv);
    result.error = parsed.error;
    result.errorLine = parsed.errorLine;
    if (!result.error.isEmpty())
        return result;
    if (parsed.records.empty()) {
        result.error = QStringLiteral("No header line");
        return result;
    }
    const std::optional<Header> header = readHeader(parsed.records.front().fields, result.error);
    if (!header) {
        result.errorLine = parsed.records.front().line;
        return result;
    }
    std::set<int> reserved;
    // Record 0 is the header. Input with nothing but a header gives no rows and no error. The rows
    // run in input order, so of two with the same ID the earlier one is tried first.
    for (std::size_t i = 1; i < parsed.records.size(); ++i) {
        const CsvRecord &record = parsed.records[i];
        result.rows.push_back(
            importRow(RowReader(*header, record.fields), record.line, mode, reserved));
    }
    return result;
}
