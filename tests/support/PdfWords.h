#pragma once

// The words of a PDF file with their boxes, page by page, as poppler's
// pdftotext -bbox reads them (in points, from the page's top left). An
// empty list when pdftotext fails.

#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>

struct PdfWord {
    QString text;
    QRectF box;
};

struct PdfPage {
    QSizeF size;
    QList<PdfWord> words;

    // The words whose top lies within a point of y, left to right.
    QList<PdfWord> line(qreal y) const
    {
        QList<PdfWord> found;
        for (const PdfWord &word : words)
            if (std::abs(word.box.top() - y) < 1.0)
                found.append(word);
        std::sort(found.begin(), found.end(),
                  [](const PdfWord &a, const PdfWord &b) { return a.box.left() < b.box.left(); });
        return found;
    }
    // The words of that line joined by one blank.
    QString lineText(qreal y) const
    {
        QStringList texts;
        for (const PdfWord &word : line(y))
            texts.append(word.text);
        return texts.join(QLatin1Char(' '));
    }
    // The first word of exactly that text, or an empty word.
    PdfWord find(const QString &text) const
    {
        for (const PdfWord &word : words)
            if (word.text == text)
                return word;
        return {};
    }
    QStringList matching(const QRegularExpression &pattern) const
    {
        QStringList found;
        for (const PdfWord &word : words)
            if (pattern.match(word.text).hasMatch())
                found.append(word.text);
        return found;
    }
};

inline QList<PdfPage> readPdfWords(const QString &path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfPage> pages;
    for (const QRegularExpressionMatch &m : tag.globalMatch(html)) {
        if (!m.captured(1).isEmpty()) {
            pages.append({QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), {}});
            continue;
        }
        if (pages.isEmpty())
            continue;
        QString text = m.captured(7);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        const QPointF topLeft(m.captured(3).toDouble(), m.captured(4).toDouble());
        const QPointF bottomRight(m.captured(5).toDouble(), m.captured(6).toDouble());
        pages.last().words.append({text, QRectF(topLeft, bottomRight)});
    }
    return pages;
}
