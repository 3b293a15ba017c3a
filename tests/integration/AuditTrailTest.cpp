// A full audit trail through the real transport library: a reply above one
// read of 65536 bytes comes in two reads, and every record reads, as the
// program reads it, as the lock's state file holds it.

#include "IntegrationTest.h"

#include <QJsonArray>

namespace
{

constexpr int kMaxRecords = 32767;
constexpr std::size_t kRecordsOffset = 13;
constexpr std::size_t kRecordSize = 16;

QString hexCode(std::uint8_t code)
{
    return QString::asprintf("0x%02X", code);
}

// One record of the reply as the program reads it (user ID and year most
// significant byte first), in the state file's terms.
QJsonObject programView(const Bytes &reply, std::size_t record)
{
    const std::size_t at = kRecordsOffset + kRecordSize * record;
    const QString time = QString::asprintf(
        "%04d-%02d-%02d %02d:%02d:%02d", reading::be16(reply, at + 4), reply[at + 6], reply[at + 7],
        reply[at + 8], reply[at + 9], reply[at + 10]);
    return {{"time", time},
            {"user", qint64(reading::be32(reply, at))},
            {"mode", hexCode(reply[at + 12])},
            {"type", hexCode(reply[at + 13])},
            {"result", hexCode(reply[at + 14])}};
}

} // namespace

using AuditTrailTest = IntegrationTest;

TEST_F(AuditTrailTest, FullTrailComesWholeAsTheStateHoldsIt)
{
    // With the USB connection event of the exchange's device open the trail
    // is full: the largest reply the lock sends.
    ASSERT_TRUE(lock.start({"--seed-audit", std::to_string(kMaxRecords - 1)}));
    const talonlib::Call result = call(req::auditTrail());
    ASSERT_EQ(result.result, 1);
    ASSERT_EQ(result.replyLength, int(kRecordsOffset + kRecordSize * kMaxRecords));
    EXPECT_EQ(result.reply[0], 0x07);
    ASSERT_EQ(reading::be32(result.reply, 9), std::uint32_t(kMaxRecords));

    const QJsonArray audit = state().value(QLatin1String("audit")).toArray();
    ASSERT_EQ(audit.size(), kMaxRecords);
    int differing = 0;
    for (int k = 0; k < kMaxRecords; ++k) {
        if (programView(result.reply, std::size_t(k)) != audit[k].toObject() && differing++ < 3)
            ADD_FAILURE() << "record " << k;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(audit.last().toObject().value(QLatin1String("type")).toString(), "0x09");
}
