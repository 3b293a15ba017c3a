/*
 * Builds the texts and font sizes of a printed report from the arguments alone; nothing is stored,
 * so the calls need no order.
 */
#include "core/reports/PrintTexts.h"

namespace
{

QString periodDate(const std::optional<QDate> &date)
{
    if (!date)
        return {};
    // Not padded, unlike PrintTimeText: 5 March 2024 gives "2024.3.5" here and "2024.03.05" there.
    return QString::asprintf("%d.%d.%d", date->year(), date->month(), date->day());
}

// Integer tenths, so that 1.1 x 10 is 11 and not 11.000000000000002 truncated.
FontCell scaled(const FontCell &cell, int tenths)
{
    // The product comes before the division to keep the last digit: a height of 33 gives 33 * 11 /
    // 10 = 36, while 33 / 10 * 11 would give 33.
    return {cell.height * tenths / 10, cell.averageWidth * tenths / 10};
}

} // namespace

QString PrintTimeText(const QDateTime &time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    return QString::asprintf("%04d.%02d.%02d %02d:%02d:%02d", date.year(), date.month(), date.day(),
                             clock.hour(), clock.minute(), clock.second());
}

QString PeriodText(const std::optional<QDate> &from, const std::optional<QDate> &to)
{
    return QStringLiteral("[Duration: ") + periodDate(from) + QStringLiteral(" - ") +
           periodDate(to) + QStringLiteral("]");
}

QString PageFooterText(int page, int pages)
{
    return QString::asprintf("%d / %d", page, pages);
}

QString PageProgressText(int page, int pages)
{
    return QStringLiteral("Page %1 of %2").arg(page).arg(pages);
}

FontCell TitleFontCell(const FontCell &printerDefault)
{
    return scaled(printerDefault, 11);
}

FontCell BodyFontCell(const FontCell &printerDefault)
{
    return scaled(printerDefault, 9);
}
