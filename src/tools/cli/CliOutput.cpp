/*
 * Turns texts, JSON values and tables into UTF-8 lines, each ended with a newline and flushed, and
 * draws a progress bar on standard error. writeJson and writeTable go through writeOut, so both
 * streams meet in writeLine, which first ends an open progress line. The flag g_progressShown
 * links the two and is not guarded for use from several threads.
 */
#include "tools/cli/CliOutput.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>

#include <unistd.h>

namespace
{

constexpr int kBarWidth = 30;
bool g_progressShown = false;

void endProgress()
{
    if (g_progressShown)
        std::fputc('\n', stderr);
    g_progressShown = false;
}

void writeLine(std::FILE *stream, const QString &line)
{
    endProgress();
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

} // namespace

void writeOut(const QString &line)
{
    writeLine(stdout, line);
}

void writeError(const QString &line)
{
    writeLine(stderr, line);
}

void writeJson(const QJsonValue &document)
{
    const QJsonDocument json =
        document.isArray() ? QJsonDocument(document.toArray()) : QJsonDocument(document.toObject());
    // toJson ends indented text with a newline; trimming it leaves just the one that writeLine
    // adds.
    writeOut(QString::fromUtf8(json.toJson(QJsonDocument::Indented)).trimmed());
}

void writeTable(const QStringList &titles, const std::vector<QStringList> &rows)
{
    std::vector<qsizetype> widths(std::size_t(titles.size()));
    const auto measure = [&](const QStringList &cells) {
        for (qsizetype c = 0; c < titles.size() && c < cells.size(); ++c)
            widths[std::size_t(c)] = std::max(widths[std::size_t(c)], cells[c].size());
    };
    measure(titles);
    for (const QStringList &row : rows)
        measure(row);
    const auto line = [&](const QStringList &cells) {
        QString text;
        for (qsizetype c = 0; c < titles.size(); ++c) {
            const QString cell = c < cells.size() ? cells[c] : QString();
            // Two spaces part the columns: under the title UserID, width 6, the cell 0012 is
            // padded to 8. The last column gets no padding.
            text += c + 1 < titles.size() ? cell.leftJustified(widths[std::size_t(c)] + 2) : cell;
        }
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        writeOut(text);
    };
    line(titles);
    for (const QStringList &row : rows)
        line(row);
}

void showProgress(const QString &text, int done, int total)
{
    static const bool terminal = isatty(STDERR_FILENO) == 1;
    if (!terminal)
        return;
    // Integer division rounds down: 125 of 625 fills 30 * 125 / 625 = 6 places. A total of 0 or
    // less draws a full bar, which also avoids dividing by zero.
    const int filled = total > 0 ? kBarWidth * std::clamp(done, 0, total) / total : kBarWidth;
    const QString bar =
        QString(filled, QLatin1Char('#')) + QString(kBarWidth - filled, QLatin1Char(' '));
    const QByteArray bytes = QStringLiteral("\r%1 [%2]\033[K").arg(text, bar).toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
    std::fflush(stderr);
    g_progressShown = true;
}
