#pragma once

// Reads fields of the state file's JSON objects with range checks. It keeps
// the first error, naming where it was found, and hands out defaults after
// it, so that a loader reads straight through and checks ok() at the end.
// Numbers may be written as JSON numbers or as "0x.." hex texts. One reader
// per load, on one thread.

#include <QJsonObject>
#include <QString>

#include <cstdint>

namespace locksim
{

struct TimeWindow;

class JsonFieldReader
{
  public:
    // Names the object that the next reads come from ("users[3]").
    void at(const QString &where) { m_where = where; }

    qint64 integer(const QJsonObject &object, const char *key, qint64 min, qint64 max,
                   qint64 fallback);
    std::uint8_t byte(const QJsonObject &object, const char *key, std::uint8_t fallback);
    QString text(const QJsonObject &object, const char *key);
    // Two bytes written "A<separator>B", e.g. "08:30" or "12-25".
    bool bytePair(const QJsonObject &object, const char *key, char separator, std::uint8_t &first,
                  std::uint8_t &second);
    TimeWindow window(const QJsonObject &object);
    QByteArray hex(const QJsonValue &value, qsizetype size, const QString &what);

    void fail(const QString &message);
    bool ok() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }

  private:
    QString m_where;
    QString m_error;
};

} // namespace locksim
