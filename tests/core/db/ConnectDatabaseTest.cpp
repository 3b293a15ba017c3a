/*
 * Writes ODBC configuration files into a temporary folder, starts the probe with its environment
 * pointed there, and compares the lines it prints. SetUp leaves one registered driver, an empty
 * database and no user data sources; the system data sources are up to the test, which must write
 * them before it calls probe. A line tells whether the connect worked, which database kind was
 * chosen, whether handles are still held and whether a row could be inserted.
 */
#include "support/OdbcSandbox.h"
#include "support/RawConnection.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

// ConnectDatabase against the real driver manager and SQLite driver, each
// case in a fresh process (vigilo_db_connect_probe) on a configuration of
// its own: drivers, system and user data sources, and a new database file.

namespace
{

class ConnectDatabaseTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        QString error;
        ASSERT_TRUE(TestDatabase::copyEmptySqlite(path(QStringLiteral("AUDIT.db")), &error))
            << error.toStdString();
        addDriver(QStringLiteral("SQLite3"));
        writeUserSources(QString());
    }

    QString path(const QString &name) const { return m_folder.filePath(name); }

    void addDriver(const QString &name)
    {
        // The sections pile up in m_drivers and the whole file is written anew, because write
        // truncates. A driver added by a test therefore stands next to the SQLite3 of SetUp
        // instead of replacing it.
        m_drivers += OdbcSandbox::section(
            name, {{QStringLiteral("Driver"), OdbcSandbox::sqliteDriverLibrary()}});
        write(QStringLiteral("odbcinst.ini"), m_drivers);
    }
    // An odbc.ini section for the database file through the named driver.
    QString source(const QString &name, const QString &driver = QStringLiteral("SQLite3")) const
    {
        return OdbcSandbox::section(
            name, {{QStringLiteral("Driver"), driver},
                   {QStringLiteral("Database"), path(QStringLiteral("AUDIT.db"))}});
    }
    void writeSystemSources(const QString &text) { write(QStringLiteral("odbc.ini"), text); }
    void writeUserSources(const QString &text) { write(QStringLiteral("user-odbc.ini"), text); }
    void write(const QString &name, const QString &text)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }

    // The probe's lines, one per attempt.
    QStringList probe(const QStringList &arguments = {})
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The driver manager takes the drivers and the system data sources from the ODBCSYSINI
        // folder, and the user data sources from the file named in ODBCINI. Moving HOME as well
        // keeps the personal configuration of whoever runs the tests out of the result.
        environment.insert(QStringLiteral("ODBCSYSINI"), m_folder.path());
        environment.insert(QStringLiteral("ODBCINI"), path(QStringLiteral("user-odbc.ini")));
        environment.insert(QStringLiteral("HOME"), m_folder.path());
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(VIGILO_CONNECT_PROBE), arguments);
        // A probe that runs for more than 30 seconds or exits with an error gives one line that
        // matches no expectation, so its error output shows up in the test's failure message.
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            return {QStringLiteral("probe failed: ") +
                    QString::fromUtf8(process.readAllStandardError())};
        return QString::fromUtf8(process.readAllStandardOutput())
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    int doorRows()
    {
        // Names the driver and the file directly, so the count does not depend on the data sources
        // written for the probe. A failed query gives -1, which differs from 0 for a missing row.
        RawConnection raw(QStringLiteral("Driver=SQLite3;Database=") +
                          path(QStringLiteral("AUDIT.db")));
        return raw
            .scalar(QStringLiteral("select count(*) from tGroup where id = 7 and name = 'Door'"))
            .value_or(QStringLiteral("-1"))
            .toInt();
    }

    QTemporaryDir m_folder;
    QString m_drivers;
};

TEST_F(ConnectDatabaseTest, WithoutSystemDataSourcesTheKindIsNoDataSource)
{
    writeSystemSources(QString());
    // The probe tries its insert just after a successful connect, hence the dash.
    EXPECT_EQ(probe(), QStringList({"connect=0 kind=99 handles=0 insert=-"}));
}

TEST_F(ConnectDatabaseTest, AUserDataSourceNamedAuditIsNotSeen)
{
    // A system source with another name keeps that list from being empty, so the refusal must come
    // from the name: the AUDIT among the user sources does not count.
    writeSystemSources(source(QStringLiteral("OTHER")));
    writeUserSources(source(QStringLiteral("AUDIT")));
    EXPECT_EQ(probe(), QStringList({"connect=0 kind=99 handles=0 insert=-"}));
}

struct NameCase {
    const char *names; // system data sources, comma-separated
    const char *expected;
};

void PrintTo(const NameCase &c, std::ostream *out)
{
    *out << c.names;
}

class DataSourceNameTest : public ConnectDatabaseTest,
                           public ::testing::WithParamInterface<NameCase>
{
};

// All sources of a case lead to the same working database, so the names alone decide. With
// "AUDITX,Audit" the source that does not match must not hide the one that does.
TEST_P(DataSourceNameTest, OnlyAuditOfFiveLettersInAnyCaseCounts)
{
    QString text;
    for (const QString &name : QString::fromLatin1(GetParam().names).split(QLatin1Char(',')))
        text += source(name);
    writeSystemSources(text);
    EXPECT_EQ(probe(), QStringList({QString::fromLatin1(GetParam().expected)}));
}

INSTANTIATE_TEST_SUITE_P(
    Names, DataSourceNameTest,
    ::testing::Values(NameCase{"AUDIT", "connect=1 kind=0 handles=1 insert=1"},
                      NameCase{"Audit", "connect=1 kind=0 handles=1 insert=1"},
                      NameCase{"audit", "connect=1 kind=0 handles=1 insert=1"},
                      NameCase{"AUDITX", "connect=0 kind=99 handles=0 insert=-"},
                      NameCase{"AUDI", "connect=0 kind=99 handles=0 insert=-"},
                      NameCase{"XAUDIT,AUDITX", "connect=0 kind=99 handles=0 insert=-"},
                      NameCase{"AUDITX,Audit", "connect=1 kind=0 handles=1 insert=1"}),
    [](const ::testing::TestParamInfo<NameCase> &info) {
        std::string name = info.param.names;
        // GoogleTest allows letters, digits and underscores in these names, so "XAUDIT,AUDITX"
        // becomes "XAUDIT_AUDITX".
        for (char &c : name)
            c = c == ',' ? '_' : c;
        return name;
    });

struct DriverCase {
    const char *label;
    // Registered as a driver over the same SQLite library in each case, so the words of the name
    // change while the driver's behaviour does not.
    const char *driverName;
    int expectedKind;
};

void PrintTo(const DriverCase &c, std::ostream *out)
{
    *out << c.driverName;
}

class DriverKindTest : public ConnectDatabaseTest, public ::testing::WithParamInterface<DriverCase>
{
};

// Every kind is served by parameter descriptors (the probe inserts a row with
// the kind's SQL types), UniSQL included.
TEST_P(DriverKindTest, TheDriverDescriptionChoosesTheKind)
{
    const QString driver = QString::fromLatin1(GetParam().driverName);
    // For the NoWord case this writes the SQLite3 section a second time, with the same content.
    addDriver(driver);
    writeSystemSources(source(QStringLiteral("AUDIT"), driver));
    EXPECT_EQ(
        probe(),
        QStringList(
            {QStringLiteral("connect=1 kind=%1 handles=1 insert=1").arg(GetParam().expectedKind)}));
    // Confirms the probe's insert=1 from outside: the row is in the file after that process has
    // ended.
    EXPECT_EQ(doorRows(), 1);
}

// A name without a known word stays at kind 0, where a connection starts. "Access and Oracle over
// SQLite3" contains two words and must give Oracle's 2.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, DriverKindTest,
    ::testing::Values(DriverCase{"NoWord", "SQLite3", 0},
                      DriverCase{"Access", "Access over SQLite3", 0},
                      DriverCase{"SqlServer", "SQL Server over SQLite3", 1},
                      DriverCase{"Oracle", "Oracle over SQLite3", 2},
                      DriverCase{"UniSql", "UniSQL over SQLite3", 3},
                      DriverCase{"AccessThenOracle", "Access and Oracle over SQLite3", 2}),
    [](const ::testing::TestParamInfo<DriverCase> &info) { return std::string(info.param.label); });

TEST_F(ConnectDatabaseTest, AFailedConnectReleasesBothHandlesAndKeepsTheKind)
{
    // No driver is registered under this name, so the connect fails. The word Oracle in it has set
    // kind 2 by then, and the failure must not undo that.
    writeSystemSources(source(QStringLiteral("AUDIT"), QStringLiteral("Oracle missing")));
    EXPECT_EQ(probe(), QStringList({"connect=0 kind=2 handles=0 insert=-"}));
}

TEST_F(ConnectDatabaseTest, TheConnectionAfterADataSourceSetupStartsFromAccess)
{
    writeSystemSources(QString());
    // The probe first meets the empty list and reports 99, then copies this file over the system
    // data sources and connects again. SQLite3 contains no word that sets a kind, so the 0 in the
    // second line shows that the 99 was not carried over.
    const QString next = path(QStringLiteral("next-odbc.ini"));
    write(QStringLiteral("next-odbc.ini"), source(QStringLiteral("AUDIT")));
    EXPECT_EQ(probe({next}), QStringList({"connect=0 kind=99 handles=0 insert=-",
                                          "connect=1 kind=0 handles=1 insert=1"}));
}

TEST_F(ConnectDatabaseTest, AConnectionToAFileThatIsNoDatabaseFails)
{
    write(QStringLiteral("AUDIT.db"), QStringLiteral("not a database at all"));
    writeSystemSources(source(QStringLiteral("AUDIT")));
    // Kind 0 and not 99: the data source was found, and it is the file behind it that makes the
    // connect fail. No handle may be left over.
    EXPECT_EQ(probe(), QStringList({"connect=0 kind=0 handles=0 insert=-"}));
}

} // namespace
