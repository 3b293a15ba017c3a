/*
 * Collects the rows of one person listing in a hash from ID text to name, then looks up each
 * requested ID, so the result has the order and length of the input.
 */
#include "core/lock/LockUserNames.h"

#include "core/db/ListHelpers.h"
#include "core/db/ReportSink.h"

#include <QHash>

namespace
{

// Must match the four digits of lockUserIdText, since the lookup compares text.
constexpr int kUserIdWidth = 4;

class NameSink : public ReportSink
{
  public:
    int itemCount() const override { return m_count; }
    void insertRow(int, const QStringList &texts) override
    {
        ++m_count;
        m_names.insert(texts.value(0), texts.value(1));
    }
    // An unknown ID gives an empty string.
    QString nameOf(const QString &id) const { return m_names.value(id); }

  private:
    int m_count = 0;
    QHash<QString, QString> m_names;
};

} // namespace

QStringList KnownUserNames(const QStringList &ids)
{
    NameSink sink;
    if (!ids.isEmpty())
        FillPersonList(sink, "select id, fname, lname, g_id from tUser order by id", kUserIdWidth);
    QStringList names;
    names.reserve(ids.size());
    for (const QString &id : ids)
        names.append(sink.nameOf(id));
    return names;
}
