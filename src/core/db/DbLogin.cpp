/*
 * Looks up the user and the password separately, so one may come from the environment and the
 * other from the settings or the default.
 */
#include "core/db/DbLogin.h"

#include <QSettings>

namespace
{

QByteArray loginValue(const char *variable, const QString &key, const char *fallback)
{
    // A variable that is set but empty still counts and gives an empty value.
    if (qEnvironmentVariableIsSet(variable))
        return qgetenv(variable);
    const QSettings settings(QStringLiteral("Keyrune"), QStringLiteral("Vigilo"));
    const QVariant value = settings.value(key);
    if (value.isValid())
        return value.toString().toUtf8();
    return QByteArray(fallback);
}

} // namespace

DbLogin ReadDbLogin()
{
    return {loginValue("VIGILO_DB_USER", QStringLiteral("Database/User"), "qlksusr"),
            loginValue("VIGILO_DB_PASSWORD", QStringLiteral("Database/Password"), "korvantu")};
}
