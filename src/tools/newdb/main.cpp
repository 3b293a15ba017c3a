// vigilo-newdb: creates a new, empty Vigilo database with its tables and
// fixed rows (groups 0 "Unassigned" and 1 "GGM").
//
//   vigilo-newdb [--driver NAME] FILE     a new SQLite database file
//   vigilo-newdb --odbc CONNECTION        the tables in an existing, empty
//                                         database (for example PostgreSQL)
//   vigilo-newdb --upgrade [--driver NAME] FILE
//   vigilo-newdb --upgrade --odbc CONNECTION
//                                         widens tFacility.pwd of an existing
//                                         database to hold the password's hash
//
// A new database file is readable and writable by its owner only: it holds
// fingerprint templates and the password's hash.
//
// Exit status: 0 created or upgraded, 1 failed (nothing left behind),
// 2 wrong usage.

#include "tools/newdb/DatabaseCreator.h"
#include "tools/newdb/DatabaseUpgrader.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

int fail(const QString &text)
{
    std::fprintf(stderr, "vigilo-newdb: %s\n", qPrintable(text));
    return 1;
}

// The connection string of a database file; none when a name holds a ';'.
std::optional<QString> fileConnection(const QString &absolute, const QString &driver)
{
    if (absolute.contains(QLatin1Char(';')) || driver.contains(QLatin1Char(';')))
        return std::nullopt;
    return QStringLiteral("Driver=%1;Database=%2").arg(driver, absolute);
}

// The new file, empty and of mode 0600 whatever the umask, before the
// driver writes anything into it; false when it exists or cannot be made.
bool createPrivateFile(const QString &absolute)
{
    const QByteArray name = QFile::encodeName(absolute);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool owned = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return owned;
}

int createFile(const QString &path, const QString &driver)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (QFileInfo::exists(absolute))
        return fail(QStringLiteral("%1 exists; it is left as it is").arg(absolute));
    const std::optional<QString> connection = fileConnection(absolute, driver);
    if (!connection)
        return fail(QStringLiteral("a ';' cannot be passed to the driver"));
    if (!createPrivateFile(absolute)) {
        QFile::remove(absolute);
        return fail(QStringLiteral("%1 cannot be created").arg(absolute));
    }

    DatabaseCreator creator;
    if (!creator.create(*connection)) {
        QFile::remove(absolute);
        return fail(creator.error());
    }
    std::printf("Created %s\n", qPrintable(absolute));
    return 0;
}

int createThroughOdbc(const QString &connection)
{
    DatabaseCreator creator;
    if (!creator.create(connection))
        return fail(creator.error());
    std::printf("Created the tables\n");
    return 0;
}

int upgrade(const QString &connection)
{
    DatabaseUpgrader upgrader;
    if (!upgrader.upgrade(connection))
        return fail(upgrader.error());
    std::puts(upgrader.changed() ? "Widened tFacility.pwd" : "Nothing to upgrade");
    return 0;
}

int upgradeFile(const QString &path, const QString &driver)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!QFileInfo(absolute).isFile())
        return fail(QStringLiteral("%1 is not a database file").arg(absolute));
    const std::optional<QString> connection = fileConnection(absolute, driver);
    if (!connection)
        return fail(QStringLiteral("a ';' cannot be passed to the driver"));
    return upgrade(*connection);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vigilo-newdb"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Creates a new, empty Vigilo database with its fixed rows."));
    parser.addHelpOption();
    const QCommandLineOption odbc(
        QStringLiteral("odbc"),
        QStringLiteral("Create the tables through this ODBC connection string."),
        QStringLiteral("connection"));
    const QCommandLineOption driver(
        QStringLiteral("driver"), QStringLiteral("SQLite ODBC driver for FILE (default SQLite3)."),
        QStringLiteral("name"), QStringLiteral("SQLite3"));
    const QCommandLineOption upgradeOption(
        QStringLiteral("upgrade"),
        QStringLiteral("Widen tFacility.pwd of an existing database to hold the password hash."));
    parser.addOption(odbc);
    parser.addOption(driver);
    parser.addOption(upgradeOption);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("The new SQLite database file, e.g. AUDIT.db."));
    parser.process(app);

    const QStringList files = parser.positionalArguments();
    if (parser.isSet(upgradeOption)) {
        if (parser.isSet(odbc) && files.isEmpty())
            return upgrade(parser.value(odbc));
        if (!parser.isSet(odbc) && files.size() == 1)
            return upgradeFile(files.first(), parser.value(driver));
    } else if (parser.isSet(odbc) && files.isEmpty())
        return createThroughOdbc(parser.value(odbc));
    else if (!parser.isSet(odbc) && files.size() == 1)
        return createFile(files.first(), parser.value(driver));
    std::fputs(qPrintable(parser.helpText()), stderr);
    return 2;
}
