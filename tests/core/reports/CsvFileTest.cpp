// The two reports' comma-separated files as written to disk, read back byte
// for byte and through Python's csv module, and the failures of a file
// that cannot be created or written.

#include "core/reports/CsvFile.h"
#include "ReportTestRows.h"
#include "support/FilePermissionsRespected.h"
#include "support/PythonCsv.h"
#include "support/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>

namespace
{

const QByteArray kAuditHeader =
    "Event Date,Event Time,UserID,Name,Action Performed,Group,Result\r\n";
const QByteArray kUserHeader = "UserID,Name,Group ID,Type,FP,Cardnumber\r\n";

// The marker text keeps a missing file from comparing equal to an empty one.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

QString repeated(QStringView text, int times)
{
    QString result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

class CsvFileTest : public testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }
    QString path(const char *name) const { return m_folder.filePath(QString::fromUtf8(name)); }
    // Hidden and system entries are listed too, so a leftover temporary file with a leading dot
    // would show up.
    QStringList folderEntries() const
    {
        return QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    QTemporaryDir m_folder;
    ScopedPrompter m_prompter;
};

TEST_F(CsvFileTest, EmptyListWritesTheHeaderOnly)
{
    const struct {
        CsvReport report;
        QByteArray header;
    } cases[] = {{CsvReport::AuditTrail, kAuditHeader}, {CsvReport::UserList, kUserHeader}};
    for (const auto &c : cases) {
        // Both reports use the same path, so the second save also has to replace an existing file.
        const QString file = path("empty.csv");
        ASSERT_TRUE(SaveCsvFile(file, c.report, ReportTestRows({})));
        EXPECT_EQ(fileBytes(file), c.header);
        const auto records = ReadCsvWithPython(file);
        ASSERT_TRUE(records);
        ASSERT_EQ(records->size(), 1u);
        // chopped(2) drops the closing CR LF. Joining with plain commas gives the header back
        // because none of its fields needs quoting.
        EXPECT_EQ(records->front().join(u','), QString::fromLatin1(c.header.chopped(2)));
    }
    EXPECT_TRUE(m_prompter->prompts().isEmpty());
}

TEST_F(CsvFileTest, PlainRowsAreWrittenAsTheyStand)
{
    const QString audit = path("audit.csv");
    ASSERT_TRUE(SaveCsvFile(
        audit, CsvReport::AuditTrail,
        ReportTestRows(
            {{"2024-05-01 08:30:05", "1111", "Ann Lee", "Fingerprint", "Group1", "Success"},
             {"2024-05-01 23:59:59", "-", "-", "Admin Menu", "-", "Fail"}})));
    // Six cells become seven fields: the first cell is split at its space, so "2024-05-01
    // 08:30:05" fills both Event Date and Event Time.
    EXPECT_EQ(fileBytes(audit),
              kAuditHeader + "2024-05-01,08:30:05,1111,Ann Lee,Fingerprint,Group1,Success\r\n"
                             "2024-05-01,23:59:59,-,-,Admin Menu,-,Fail\r\n");

    const QString users = path("users.csv");
    ASSERT_TRUE(
        SaveCsvFile(users, CsvReport::UserList,
                    ReportTestRows({{"1111", "F1111 L1111", "[01]  GGM", "FP", "N", ""},
                                    {"1112", "Bo Kim", "[04]  Staff", "Card", "N", "00998877"}})));
    // "[01]  GGM" is reduced to 01, and an empty last cell still leaves its comma, so the field
    // count stays at six.
    EXPECT_EQ(fileBytes(users), kUserHeader + "1111,F1111 L1111,01,FP,N,\r\n"
                                              "1112,Bo Kim,04,Card,N,00998877\r\n");
}

// A user of group 3 is written as 03 whatever the group is called, even
// when the name holds the separator or a bracket.
TEST_F(CsvFileTest, UserGroupFieldIsTheGroupNumber)
{
    const QString users = path("users.csv");
    // The second name begins with a bracketed number of its own, so only the first bracket may
    // count: "[03]  [05]  Odd" gives 03.
    ASSERT_TRUE(SaveCsvFile(users, CsvReport::UserList,
                            ReportTestRows({{"1113", "Cy", "[03]  Passage, night", "FP", "Y", ""},
                                            {"1114", "Di", "[03]  [05]  Odd", "FP", "N", ""}})));
    const auto records = ReadCsvWithPython(users);
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 3u);
    EXPECT_EQ((*records)[1], (QStringList{"1113", "Cy", "03", "FP", "Y", ""}));
    EXPECT_EQ((*records)[2], (QStringList{"1114", "Di", "03", "FP", "N", ""}));
}

// A name with a comma, a quote or a line break keeps the fields after it in
// their places for a CSV reader; every field is cut to 49 characters, a
// Korean name by characters, not bytes.
TEST_F(CsvFileTest, FieldsReadBackByACsvReaderInTheirPlaces)
{
    // Sixty of these characters take 180 bytes in UTF-8, so a cut at 49 bytes would keep only 16
    // whole ones.
    const QString korean = repeated(u"김", 60);
    const QString longAscii = repeated(u"abcdefghij", 6);
    // The emoji is character 49 but takes two QChars, at indexes 48 and 49. A cut after 49 QChars
    // would split the pair, hence left(50) in the expected value.
    const QString emojiAtTheCut =
        repeated(u"x", 48) + QStringLiteral("\U0001F600") + QStringLiteral("yz");
    const struct {
        QString name;
        // The value after reading back, so it holds no enclosing or doubled quotes. The row of
        // commas shows that added quotes do not count towards the 49, and the lone surrogate,
        // which UTF-8 cannot encode, comes back as the replacement character.
        QString written;
    } names[] = {
        {"Lee, Ann", "Lee, Ann"},
        {"Ann \"the key\" Lee", "Ann \"the key\" Lee"},
        {"Ann\r\nLee", "Ann\r\nLee"},
        {"Ann\nLee", "Ann\nLee"},
        {korean, korean.left(49)},
        {longAscii, longAscii.left(49)},
        {emojiAtTheCut, emojiAtTheCut.left(50)}, // 49 characters, the last a pair
        {repeated(u",", 60), repeated(u",", 49)},
        {QChar(0xD800) + QStringLiteral("x"),
         QChar(QChar::ReplacementCharacter) + QStringLiteral("x")},
    };
    std::vector<QStringList> rows;
    for (const auto &n : names)
        rows.push_back({"2024-05-01 08:30:05", "1111", n.name, "Card", "Group1", "Success"});
    const QString audit = path("audit.csv");
    ASSERT_TRUE(SaveCsvFile(audit, CsvReport::AuditTrail, ReportTestRows(rows)));

    const auto records = ReadCsvWithPython(audit);
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), std::size(names) + 1);
    for (std::size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ((*records)[i + 1], (QStringList{"2024-05-01", "08:30:05", "1111",
                                                  names[i].written, "Card", "Group1", "Success"}))
            << "row " << i;
    // The Python reader hides how a field was quoted, so the raw bytes are checked as well: a
    // comma or a quote brings enclosing quotes, inner quotes are doubled, and the Korean name
    // stays bare.
    const QByteArray bytes = fileBytes(audit);
    EXPECT_TRUE(bytes.contains(",\"Lee, Ann\",Card,"));
    EXPECT_TRUE(bytes.contains(",\"Ann \"\"the key\"\" Lee\",Card,"));
    EXPECT_TRUE(bytes.contains(',' + korean.left(49).toUtf8() + ",Card,"));
    // Every line ends in CR LF, the quoted break inside its field apart.
    EXPECT_EQ(bytes.count("\r\n"), qsizetype(std::size(names) + 2));
    // Nine rows, the header and the CR LF inside one name make 11 CR LF pairs; the bare line feed
    // in another name brings the line feeds to 12.
    EXPECT_EQ(bytes.count('\n'), qsizetype(std::size(names) + 3));
}

TEST_F(CsvFileTest, ShortOrMissingCellsGiveEmptyFields)
{
    const QString audit = path("audit.csv");
    ASSERT_TRUE(
        SaveCsvFile(audit, CsvReport::AuditTrail, ReportTestRows({{"2024-05-01", "1111"}, {}})));
    // A first cell without a space leaves the time empty, and a row with no cells still gives
    // seven empty fields, that is six commas.
    EXPECT_EQ(fileBytes(audit), kAuditHeader + "2024-05-01,,1111,,,,\r\n,,,,,,\r\n");
}

TEST_F(CsvFileTest, NewFileIsMadeAsAnyFileOfTheUser)
{
    // The mask is fixed so that the expected mode does not depend on the caller: 0666 without 022
    // is 0644. It belongs to the whole process, so it is put back before an assertion can leave
    // the test.
    const mode_t old = ::umask(022);
    const QString users = path("users.csv");
    const bool saved = SaveCsvFile(users, CsvReport::UserList, ReportTestRows({}));
    ::umask(old);
    ASSERT_TRUE(saved);
    struct stat status {
    };
    ASSERT_EQ(::stat(QFile::encodeName(users).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u);
}

TEST_F(CsvFileTest, UncreatableFileShowsTheSystemTextAndLeavesNothing)
{
    const QString folder = path("locked");
    ASSERT_TRUE(QDir().mkdir(folder));
    // Creating an entry needs write permission on the folder; read and execute stay so that it can
    // still be listed below.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    bool saved = true;
    {
        // The inner block ends the guard right after the save, before the checks run.
        const FilePermissionsRespected respected;
        saved = SaveCsvFile(folder + QStringLiteral("/audit.csv"), CsvReport::AuditTrail,
                            ReportTestRows({QStringList{"2024-05-01 08:30:05", "1111"}}));
    }
    EXPECT_FALSE(saved);
    ASSERT_EQ(m_prompter->prompts().size(), 1);
    EXPECT_EQ(m_prompter->prompts().front().text, QString::fromLocal8Bit(std::strerror(EACCES)));
    EXPECT_EQ(m_prompter->prompts().front().buttons, PromptButtons::Ok);
    EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System |
                                     QDir::NoDotAndDotDot));
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A write that fails half-way (here: past the process's file size limit)
// leaves the old file as it was and no temporary file beside it.
TEST_F(CsvFileTest, FailedWriteKeepsTheOldFileWhole)
{
    const QString users = path("users.csv");
    {
        // The block closes the file, so the old contents are on disk before the save starts.
        QFile old(users);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents\r\n");
    }
    // Each row is written as 64 bytes, so the 5000 rows come to 320000 bytes, well past the limit
    // of 102400 set below.
    std::vector<QStringList> rows(
        5000, QStringList{"1111", repeated(u"n", 40), "[01]  GGM", "FP", "N", "00998877"});
    rlimit oldLimit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with EFBIG instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = oldLimit;
    // Only the soft limit is lowered; the hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = 100 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit and the signal handler apply to the whole process, so both are restored before any
    // check can end the test early.
    const bool saved = SaveCsvFile(users, CsvReport::UserList, ReportTestRows(rows));
    ::setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    ASSERT_EQ(m_prompter->prompts().size(), 1);
    EXPECT_EQ(m_prompter->prompts().front().text, QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(fileBytes(users), QByteArray("old contents\r\n"));
    EXPECT_EQ(folderEntries(), QStringList{"users.csv"});
}

} // namespace
