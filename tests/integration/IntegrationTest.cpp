/*
 * Sends requests through the loaded transport library to the lock the fixture owns. exchange
 * builds on call and expects success and a reply, while state and sha256Hex give tests the stored
 * values to compare.
 */
#include "IntegrationTest.h"

#include "support/TestPaths.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>

std::string sha256Hex(const Bytes &bytes)
{
    const QByteArrayView view(bytes.data(), qsizetype(bytes.size()));
    return QCryptographicHash::hash(view, QCryptographicHash::Sha256).toHex().toStdString();
}

void IntegrationTest::SetUp()
{
    ASSERT_TRUE(talonlib::loaded()) << TestPaths::transportLibrary;
}

talonlib::Call IntegrationTest::call(const Bytes &request, std::int32_t presetLength) const
{
    return talonlib::send(lock.deviceSetting(), request, presetLength);
}

Bytes IntegrationTest::exchange(const Bytes &request) const
{
    // These expectations don't end the test, so the reply may come back empty; callers check its
    // size before indexing.
    const talonlib::Call result = call(request);
    EXPECT_EQ(result.result, 1) << "command " << int(request.at(0));
    EXPECT_GT(result.replyLength, 0) << "command " << int(request.at(0));
    return result.reply;
}

QJsonObject IntegrationTest::state() const
{
    QFile file(QString::fromStdString(lock.statePath()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}
