// vigilo-newdb: creates a new, empty Vigilo database with its tables and
// fixed rows (groups 0 "Unassigned" and 1 "GGM").
//
//   vigilo-newdb [--driver NAME] FILE     a new SQLite database file
//   vigilo-newdb --odbc CONNECTION        the tables in an existing, empty
//                                         database (for example PostgreSQL)
//
// Exit status: 0 created, 1 failed (nothing left behind), 2 wrong usage.

#include "tools/newdb/DatabaseCreator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace
{

int fail(const QString &text)
{
    std::fprintf(stderr, "vigilo-newdb: %s\n", qPrintable(text));
    return 1;
}

int createFile(const QString &path, const QString &driver)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (QFileInfo::exists(absolute))
        return fail(QStringLiteral("%1 exists; it is left as it is").arg(absolute));
    if (absolute.contains(QLatin1Char(';')) || driver.contains(QLatin1Char(';')))
        return fail(QStringLiteral("a ';' cannot be passed to the driver"));

    DatabaseCreator creator;
    if (!creator.create(QStringLiteral("Driver=%1;Database=%2").arg(driver, absolute))) {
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
    parser.addOption(odbc);
    parser.addOption(driver);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("The new SQLite database file, e.g. AUDIT.db."));
    parser.process(app);

    const QStringList files = parser.positionalArguments();
    if (parser.isSet(odbc) && files.isEmpty())
        return createThroughOdbc(parser.value(odbc));
    if (!parser.isSet(odbc) && files.size() == 1)
        return createFile(files.first(), parser.value(driver));
    std::fputs(qPrintable(parser.helpText()), stderr);
    return 2;
}
