/*
 * Builds a length-limited UTF-8 line and appends it to the file named after the current month and
 * day.
 */
#include "core/db/OperationLog.h"

#include "core/app/Clock.h"

#include <QFile>

namespace
{

constexpr qsizetype kLineBufferBytes = 1024; // terminator included
constexpr qsizetype kMaxTextBytes = kLineBufferBytes - 1 - 2;

bool isUtf8Continuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

QString LogFilePath(const QDate &date)
{
    return QString::asprintf("log/%02d%02dlog.txt", date.month(), date.day());
}

QByteArray LogLineBytes(const QString &text)
{
    QByteArray line = text.toUtf8();
    if (line.size() > kMaxTextBytes) {
        qsizetype cut = kMaxTextBytes;
        // Looks at the first dropped byte: if a three-byte character starts at 1019, byte 1021 is
        // a continuation, so the cut moves back to 1019.
        while (cut > 0 && isUtf8Continuation(line[cut]))
            --cut;
        line.truncate(cut);
    }
    return line + "\r\n";
}

void AppendLogLine(const QString &text)
{
    QFile file(LogFilePath(localNow().date()));
    // Without the Text flag, CR LF is written unchanged.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(LogLineBytes(text));
}
