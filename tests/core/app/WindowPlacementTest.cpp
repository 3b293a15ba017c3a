/*
 * Builds window placement records field by field and checks what WindowPlacement::fromBytes makes
 * of them, then stores one through QSettings and expects readSavedPlacement to find it. A record
 * is eleven 32-bit integers, 44 bytes, and its first field repeats that length.
 */
#include "core/app/WindowPlacement.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>

namespace
{

QByteArray record(std::initializer_list<qint32> fields)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // QDataStream writes big-endian unless told otherwise.
    stream.setByteOrder(QDataStream::LittleEndian);
    for (qint32 field : fields)
        stream << field;
    return bytes;
}

QByteArray placement(qint32 showCommand)
{
    // The last four fields are left, top, right and bottom: 40, 30, 1064, 797 must decode to a
    // rectangle at (40, 30), 1064 - 40 = 1024 wide and 797 - 30 = 767 high.
    return record({44, 0, showCommand, -1, -1, -1, -1, 40, 30, 1064, 797});
}

TEST(WindowPlacementTest, OnlyTheMaximisedShowStateStaysMaximised)
{
    for (auto [showCommand, maximised] : {std::pair{1, false}, {2, false}, {3, true}}) {
        const std::optional<WindowPlacement> decoded =
            WindowPlacement::fromBytes(placement(showCommand));
        ASSERT_TRUE(decoded) << showCommand;
        EXPECT_EQ(decoded->maximised(), maximised) << showCommand;
        EXPECT_EQ(decoded->normalRect, QRect(40, 30, 1024, 767));
    }
}

// Refused are no bytes, 40 bytes, 45 bytes, and a record of full length whose first field says 40.
TEST(WindowPlacementTest, BytesThatAreNoPlacementAreIgnored)
{
    EXPECT_FALSE(WindowPlacement::fromBytes({}));
    EXPECT_FALSE(WindowPlacement::fromBytes(placement(1).left(40)));
    EXPECT_FALSE(WindowPlacement::fromBytes(placement(1) + '\0'));
    EXPECT_FALSE(WindowPlacement::fromBytes(record({40, 0, 1, 0, 0, 0, 0, 0, 0, 10, 10})));
}

TEST(WindowPlacementTest, ReadsPositionWpOfTheUserSettings)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // These four calls come before the first QSettings object, so that a default-constructed one
    // opens a file in the temporary folder and not the user's own settings.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    QCoreApplication::setOrganizationName(QStringLiteral("Keyrune"));
    QCoreApplication::setApplicationName(QStringLiteral("Vigilo"));

    EXPECT_FALSE(readSavedPlacement());
    QSettings().setValue(QStringLiteral("Position/WP"), placement(3));
    const std::optional<WindowPlacement> saved = readSavedPlacement();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->maximised());
}

} // namespace
