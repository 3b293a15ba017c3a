/*
 * Checks where the enrolment skin is looked for. A PATH value in the system settings names the
 * install folder; without one, defaultInstallFolder picks a folder by looking for the skin file
 * near the program. The fixture redirects the settings to a temporary folder, and the last test
 * builds small folder trees to show which place comes first.
 */
#include "core/skin/SkinLocation.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace
{

// System-scope settings in a folder of the test's own.
class SkinLocationTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_settingsDir.isValid());
        // Has to run before a QSettings object is made, because existing objects keep their old
        // path.
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, m_settingsDir.path());
    }

    void setInstallPath(const QVariant &value)
    {
        QSettings settings(QSettings::SystemScope, QStringLiteral("Keyrune"));
        // An invalid QVariant stands for no setting at all, which differs from an empty string
        // stored under PATH.
        if (value.isValid())
            settings.setValue(QStringLiteral("PATH"), value);
        else
            settings.remove(QStringLiteral("PATH"));
        // Writes the value out now, so settings objects opened by the code under test see it.
        settings.sync();
    }

    QTemporaryDir m_settingsDir;
};

TEST_F(SkinLocationTest, PathSettingNamesTheInstallFolder)
{
    setInstallPath(QStringLiteral("C:\\Program Files\\Keyrune"));
    EXPECT_EQ(installFolder(), "C:/Program Files/Keyrune");
    EXPECT_EQ(enrolmentSkinPath(), "C:/Program Files/Keyrune/Data/ucf.usi");

    // The trailing slash must not be doubled in the skin path.
    setInstallPath(QStringLiteral("/opt/vigilo/"));
    EXPECT_EQ(enrolmentSkinPath(), "/opt/vigilo/Data/ucf.usi");
}

TEST_F(SkinLocationTest, WithoutPathTheDefaultFolderIsUsed)
{
    for (const QVariant &value : {QVariant(), QVariant(QString())}) {
        setInstallPath(value);
        EXPECT_EQ(installFolder(), defaultInstallFolder(QString()));
        // An empty folder taken literally would put the skin below the file system's root.
        EXPECT_FALSE(enrolmentSkinPath().startsWith(QStringLiteral("/Data")));
    }
}

// Opening the file for writing creates it empty, and its existence is enough for the search. The
// function returns void because the ASSERT macros need that.
void writeSkinBelow(const QString &folder)
{
    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("Data")));
    QFile skin(folder + QStringLiteral("/") + kSkinFileBelowInstall);
    ASSERT_TRUE(skin.open(QIODevice::WriteOnly));
}

TEST(SkinLocation, DefaultFollowsTheSkinNearTheProgram)
{
    const QString installed = defaultInstallFolder(QString());
    EXPECT_TRUE(installed.endsWith(QStringLiteral("/share/vigilo"))) << installed.toStdString();

    // An installation below another prefix: <prefix>/bin and <prefix>/share/vigilo.
    QTemporaryDir prefix;
    const QString program = prefix.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(program));
    // The program folder alone changes nothing: without a skin file below the prefix the installed
    // default stands.
    EXPECT_EQ(defaultInstallFolder(program), installed);
    writeSkinBelow(prefix.filePath(QStringLiteral("share/vigilo")));
    EXPECT_EQ(defaultInstallFolder(program), prefix.filePath(QStringLiteral("share/vigilo")));

    // A build tree: the skin beside the program comes first.
    writeSkinBelow(program);
    EXPECT_EQ(defaultInstallFolder(program), program);
}

} // namespace
