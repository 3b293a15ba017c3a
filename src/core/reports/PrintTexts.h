#pragma once

// The fixed texts and the size rules of a printed report (the audit trail
// and the user list): the document name, the titles, the print time, the
// audit period, the page footer and the progress line, and the sizes of the
// title and body fonts from the printer's default font. Pure, any thread.

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

inline const QString kPrintDocumentName = QStringLiteral("Safe Log Print");
inline const QString kUserListPrintTitle = QStringLiteral("User Information");

// "%04d.%02d.%02d %02d:%02d:%02d" of a local time.
QString PrintTimeText(const QDateTime &time);
// "[Duration: from - to]", each date "%d.%d.%d"; a picker without a date
// contributes nothing, so with neither the text is "[Duration:  - ]".
QString PeriodText(const std::optional<QDate> &from, const std::optional<QDate> &to);
// "%d / %d" of page p of P.
QString PageFooterText(int page, int pages);
// The progress line while a report prints: "Page n of m".
QString PageProgressText(int page, int pages);

// A font's cell: height and average character width in device pixels.
struct FontCell {
    int height = 0;
    int averageWidth = 0;

    bool operator==(const FontCell &) const = default;
};

// 1.1 and 0.9 times the printer's default cell, truncated.
FontCell TitleFontCell(const FontCell &printerDefault);
FontCell BodyFontCell(const FontCell &printerDefault);
