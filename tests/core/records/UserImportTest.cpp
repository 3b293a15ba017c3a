// Adding users from comma-separated text: each row saved as the user
// dialog's Add User saves it or refused with its message, a dry run giving
// the same outcomes and writing nothing.

#include "UserFixture.h"

#include "core/app/ProcessState.h"
#include "core/db/EditRights.h"
#include "core/records/UserImport.h"
#include "core/reports/CsvLines.h"

#include <QStringList>

namespace
{

// The case lines below give their six cells in this column order, so a change here has to be made
// in them too.
const QString kHeader = QStringLiteral("UserID,Name,Group ID,Type,FP,Cardnumber\r\n");

// An exported line, as the user list's save writes it.
QString exported(const QStringList &cells)
{
    // PutCsvLine returns the end of what it wrote, so the length comes from the pointer difference
    // and no closing zero is needed. The first case adds no line end of its own, so the written
    // line must bring one.
    char line[kCsvLineBytes];
    const char *end = PutCsvLine(line, CsvReport::UserList, cells);
    return QString::fromUtf8(line, end - line);
}

// Exactly one of id and message is set in each case, since expectOutcomes looks at the message
// only when there is no id.
struct RowCase {
    QString line;
    std::optional<int> id; // accepted with this ID
    QString message;       // or refused with this message
};

// Turns an outcome into one text so that a mismatch is readable. An accepted row without an ID
// reads "added 0", which matches no case and so fails.
QString describe(const UserImportRow &row)
{
    return row.accepted ? QStringLiteral("added %1").arg(row.id.value_or(0))
                        : QStringLiteral("refused: ") + row.message;
}

class UserImport : public UserFixture
{
  protected:
    void SetUp() override
    {
        UserFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addGroup(4, QStringLiteral("Staff"));
        addGroup(5, QStringLiteral("Guests"));
        // Rows with user 0 stand for the group itself. Group 4 is in zone 1 without a day code,
        // group 5 in zone 2 with day code 3 and a time, so a copied membership shows which group
        // it came from.
        addRow(1, 4, 0, 4);
        addRow(2, 5, 0, 5, QStringLiteral("3"), QStringLiteral("'08001700'"));
        // Takes the lowest candidate, so 1111 is refused as a typed ID and never proposed for a
        // blank one.
        addUser(1111, 4);
        addRow(1, 4, 1111, 4, QStringLiteral("0"));
        addRow(1, 4, 2234, 4, QStringLiteral("0")); // left by a user that is gone
    }

    // The order of the cases matters, as each accepted row takes an ID from the rows after it.
    // 1112 is added, so the second 1112 is refused and the blank IDs get 1113 and 1114. The
    // refused rows take none, so the last blank ID gets 1115. Some cases lie right at a limit: a
    // card number of 14 characters passes and one of 15 fails, and the refused first name has 21
    // letters.
    const std::vector<RowCase> m_cases = {
        {exported({QStringLiteral("1112"), QStringLiteral("Mia Berg"),
                   QStringLiteral("[04]  Staff"), QStringLiteral("FP"), QStringLiteral("N"),
                   QString()}),
         1112,
         {}},
        {QStringLiteral(",Ana Maria Lund,05,Card,N,00112233445566\r\n"), 1113, {}},
        {QStringLiteral(",\"Berg, Jo\",00,,,\r\n"), 1114, {}},
        {QStringLiteral("1111,Taken,04,FP,N,\r\n"),
         {},
         QStringLiteral("Already registerd ID. Input new ID.")},
        {QStringLiteral("1112,Twice,04,FP,N,\r\n"),
         {},
         QStringLiteral("Already registerd ID. Input new ID.")},
        {QStringLiteral("111,Short,04,FP,N,\r\n"), {}, QStringLiteral("Wrong ID Length")},
        {QStringLiteral("1607,Digits,04,FP,N,\r\n"),
         {},
         QStringLiteral("Wrong ID: the digits of an ID are 1 to 5")},
        {QStringLiteral("2221,Master,01,FP,N,\r\n"),
         {},
         QStringLiteral("The GGM group takes no imported users")},
        {QStringLiteral("2222,Gone,03,FP,N,\r\n"), {}, QStringLiteral("No group 3")},
        {QStringLiteral("2223,Card,00,Card,N,1\r\n"),
         {},
         QStringLiteral("Card users belong to group 4 or 5")},
        {QStringLiteral("2224,Face,04,Face,N,\r\n"),
         {},
         QStringLiteral("Unknown Type \"Face\": FP or Card")},
        {QStringLiteral("2225,Card,04,FP,N,123\r\n"),
         {},
         QStringLiteral("A card number is for a card user")},
        {QStringLiteral("2231,Long,05,Card,N,001122334455667\r\n"),
         {},
         QStringLiteral("Card number longer than 14 characters")},
        {QStringLiteral("2232,Abcdefghijklmnopqrstu X,04,FP,N,\r\n"),
         {},
         QStringLiteral("First or last name longer than 20 characters")},
        {QStringLiteral("2233,Short row,04\r\n"),
         {},
         QStringLiteral("Wrong number of fields: 3 of 6")},
        {QStringLiteral("2234,Left,04,FP,N,\r\n"),
         {},
         QStringLiteral("Schedule rows of a former user 2234 are left in the database")},
        {QStringLiteral(",Last Proposal,04,FP,N,\r\n"), 1115, {}},
    };

    void expectOutcomes(const UserImportResult &result)
    {
        EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
        // The loop below indexes both lists with the same counter, so their sizes must agree
        // first. A failed assertion leaves only this helper; the calling test goes on with its own
        // checks.
        ASSERT_EQ(result.rows.size(), m_cases.size());
        for (std::size_t i = 0; i < m_cases.size(); ++i) {
            const RowCase &c = m_cases[i];
            const QString expected = c.id ? QStringLiteral("added %1").arg(*c.id)
                                          : QStringLiteral("refused: ") + c.message;
            EXPECT_EQ(describe(result.rows[i]), expected) << c.line.toStdString();
            EXPECT_EQ(result.rows[i].line, int(i) + 2);
        }
    }

    QString text() const
    {
        QString csv = kHeader;
        for (const RowCase &c : m_cases)
            csv += c.line;
        return csv;
    }
};

TEST_P(UserImport, EachRowIsAddedAsTheDialogAddsOrRefusedWithItsMessage)
{
    expectOutcomes(ImportUsers(text(), ImportMode::Store));
    // The name is split at its first space: "Ana Maria Lund" becomes "Ana" and "Maria Lund", and
    // "Berg, Jo" becomes "Berg," and "Jo". The blank type of 1114 is stored as 1, the same as FP.
    // Only 1111, written by the fixture, has nulls in the last two columns.
    EXPECT_EQ(rows(QStringLiteral("select id, g_id, fname, lname, validtype, seculevel, cardnum "
                                  "from tUser order by id")),
              (QStringList{QStringLiteral("1111|4|F1111|L1111|1|NULL|NULL"),
                           QStringLiteral("1112|4|Mia|Berg|1|0|"),
                           QStringLiteral("1113|5|Ana|Maria Lund|2|0|00112233445566"),
                           QStringLiteral("1114|0|Berg,|Jo|1|0|"),
                           QStringLiteral("1115|4|Last|Proposal|1|0|")}));
    // The group's row has a null day code, but the new member's row gets 0. For 1113 the day code
    // 3 and the time are taken over as they are, and group 0 gives 1114 no row.
    EXPECT_EQ(membership(1112), QStringList{QStringLiteral("1|4|1112|4|0|NULL")});
    EXPECT_EQ(membership(1113), QStringList{QStringLiteral("2|5|1113|5|3|08001700")});
    EXPECT_TRUE(membership(1114).isEmpty());
    // The four imported users 1112 to 1115 have no fingerprints, and their fpdata is four bytes
    // long.
    EXPECT_EQ(db().rowCount(QStringLiteral("tUser where length(fpdata) = 4")), 4);
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_P(UserImport, DryRunGivesTheSameOutcomesAndStoresNothing)
{
    // Equal outcomes mean that a dry run has to remember the IDs it accepted: 1112 is never
    // stored, yet its second row must be refused and the proposals must still run 1113, 1114,
    // 1115.
    expectOutcomes(ImportUsers(text(), ImportMode::DryRun));
    EXPECT_EQ(rows(QStringLiteral("select id from tUser")), QStringList{QStringLiteral("1111")});
    // These are the four rows from SetUp: two of the groups, one of user 1111 and the one left
    // behind by 2234.
    EXPECT_EQ(db().rowCount(QStringLiteral("tGroupSchedule")), 4);
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_P(UserImport, RefusedAdditionIsTheRowsOutcomeInADryRunAsWell)
{
    // Leaves out the right to add, so a row that passes the other checks is still refused. The dry
    // run has to notice this without trying an insert.
    processState().editRights = EditRights::Modify | EditRights::Delete;
    for (const ImportMode mode : {ImportMode::Store, ImportMode::DryRun}) {
        const UserImportResult result =
            ImportUsers(kHeader + QStringLiteral("2222,Mia Berg,04,FP,N,\r\n"), mode);
        ASSERT_EQ(result.rows.size(), 1u);
        EXPECT_EQ(describe(result.rows[0]),
                  QStringLiteral("refused: You don't have authority on add/modify/delete!!!"));
    }
    EXPECT_EQ(db().rowCount(QStringLiteral("tUser")), 1);
    // The refusal is carried in the row's message, so an import of many rows does not stop at a
    // prompt for each.
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_P(UserImport, UnreadableTextTriesNoRow)
{
    // The line is 0 when there is no header to point at. "Name,name" counts as repeated, so column
    // names are compared without regard to case.
    const struct {
        QString text;
        QString error;
        int line;
    } cases[] = {
        {QString(), QStringLiteral("No header line"), 0},
        {QStringLiteral("UserID,Name,Badge\r\n2222,A B,\r\n"),
         QStringLiteral("Unknown or repeated column \"Badge\""), 1},
        {QStringLiteral("Name,name\r\n"), QStringLiteral("Unknown or repeated column \"name\""), 1},
        {kHeader + QStringLiteral("2222,A B,04,FP,N,\r\n2223,\"open,04,FP,N,\r\n"),
         QStringLiteral("quoted field not closed"), 3},
    };
    for (const auto &c : cases) {
        const UserImportResult result = ImportUsers(c.text, ImportMode::Store);
        EXPECT_EQ(result.error, c.error) << c.text.toStdString();
        EXPECT_EQ(result.errorLine, c.line) << c.text.toStdString();
        EXPECT_TRUE(result.rows.empty());
    }
    // The one user left is 1111 from SetUp.
    EXPECT_EQ(db().rowCount(QStringLiteral("tUser")), 1);
}

// Runs each UserImport test on the database back ends.
VIGILO_BACKENDS(UserImport);

} // namespace
