/*
 * Checks where ReadDbLogin takes the user and the password from: the environment before the
 * settings, the settings before the built-in defaults, and each of the two values on its own. The
 * fixture points QSettings at a temporary directory and unsets both variables, so the login
 * configured on the machine does not affect the results.
 */
#include "core/db/DbLogin.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace
{

// Keeps an environment variable as it was found.
class ScopedVariable
{
  public:
    ScopedVariable(const char *name, std::optional<QByteArray> value) : m_name(name)
    {
        // An unset variable is kept apart from an empty one, so the destructor can unset it again.
        if (qEnvironmentVariableIsSet(name))
            m_saved = qgetenv(name);
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~ScopedVariable()
    {
        if (m_saved)
            qputenv(m_name, *m_saved);
        else
            qunsetenv(m_name);
    }

  private:
    const char *m_name;
    std::optional<QByteArray> m_saved;
};

class DbLoginTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_config.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
        // Both scopes are moved because QSettings falls back to the system scope for keys the user
        // scope lacks.
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, m_config.path());
    }
    // Later tests of the process read the login from the usual places again.
    void TearDown() override
    {
        // Must come before the paths are put back, or it would clear the real settings of the user
        // running the tests.
        QSettings(QStringLiteral("Keyrune"), QStringLiteral("Vigilo")).clear();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope,
                           QStringLiteral("/etc/xdg"));
    }

    void storeSettings(const QString &user, const QString &password)
    {
        QSettings settings(QStringLiteral("Keyrune"), QStringLiteral("Vigilo"));
        settings.setValue(QStringLiteral("Database/User"), user);
        settings.setValue(QStringLiteral("Database/Password"), password);
    }

    QTemporaryDir m_config;
    // As members, these unset the variables before SetUp and restore them after TearDown.
    ScopedVariable m_user{"VIGILO_DB_USER", std::nullopt};
    ScopedVariable m_password{"VIGILO_DB_PASSWORD", std::nullopt};
};

TEST_F(DbLoginTest, DefaultsWithoutEnvironmentOrSettings)
{
    const DbLogin login = ReadDbLogin();
    EXPECT_EQ(login.user, "qlksusr");
    EXPECT_EQ(login.password, "korvantu");
}

TEST_F(DbLoginTest, SettingsOverrideTheDefaults)
{
    storeSettings(QStringLiteral("desk"), QStringLiteral("s3cret"));
    const DbLogin login = ReadDbLogin();
    EXPECT_EQ(login.user, "desk");
    EXPECT_EQ(login.password, "s3cret");
}

TEST_F(DbLoginTest, TheEnvironmentOverridesTheSettingsEachOnItsOwn)
{
    storeSettings(QStringLiteral("desk"), QStringLiteral("s3cret"));
    // Only the user is set, so the password still has to come from the settings.
    const ScopedVariable user("VIGILO_DB_USER", QByteArray("operator"));
    const DbLogin login = ReadDbLogin();
    EXPECT_EQ(login.user, "operator");
    EXPECT_EQ(login.password, "s3cret");
}

} // namespace
