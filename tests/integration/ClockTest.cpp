// The lock clock through the real transport library: a clock set reads back
// as the value set, running on, never behind it.

#include "IntegrationTest.h"

#include <QDateTime>

using ClockTest = IntegrationTest;

TEST_F(ClockTest, ClockSetReadsBackRunningOn)
{
    ASSERT_TRUE(lock.start());
    EXPECT_TRUE(reading::replyMatches(exchange(req::setClock(2031, 6, 15, 12, 34, 56)), "03 01"));
    const Bytes reply = exchange(req::getClock());
    ASSERT_EQ(reply.size(), 9u);
    EXPECT_EQ(reply[0], 0x0B);
    // GetClock is no reply kind the library turns round: the year comes
    // least significant byte first.
    const QDateTime read(QDate(reply[1] | reply[2] << 8, reply[3], reply[4]),
                         QTime(reply[5], reply[6], reply[7]), Qt::UTC);
    const qint64 ran = QDateTime(QDate(2031, 6, 15), QTime(12, 34, 56), Qt::UTC).secsTo(read);
    EXPECT_GE(ran, 0);
    EXPECT_LE(ran, 5);
}
