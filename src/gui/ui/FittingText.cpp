/*
 * Returns a fitting text unchanged; otherwise it halves the range of cluster counts until it has
 * the largest one whose window fits the width.
 */
#include "gui/ui/FittingText.h"

#include <QFontMetrics>
#include <QTextBoundaryFinder>

#include <vector>

namespace
{

std::vector<qsizetype> graphemeBoundaries(const QString &text)
{
    // With the leading 0, a text of n clusters gives n + 1 boundaries.
    std::vector<qsizetype> boundaries{0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    while (finder.toNextBoundary() > 0)
        boundaries.push_back(finder.position());
    return boundaries;
}

} // namespace

QString FittingText(const QFontMetrics &metrics, const QString &text, int width,
                    Qt::Alignment alignment)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const std::vector<qsizetype> bounds = graphemeBoundaries(text);
    const std::size_t count = bounds.size() - 1;
    // The window of kept characters for a count kept.
    const auto window = [&](std::size_t kept) {
        // Keeping 4 of 7 centred clusters starts at (7 - 4) / 2 = 1, dropping one in front and two
        // behind.
        std::size_t first = 0;
        if (alignment & Qt::AlignRight)
            first = count - kept;
        else if (alignment & Qt::AlignHCenter)
            first = (count - kept) / 2;
        return text.mid(bounds[first], bounds[first + kept] - bounds[first]);
    };
    // Zero stands for the empty text, which is the result when not even one cluster fits.
    std::size_t low = 0;
    std::size_t high = count; // window(count) is the whole text, too wide
    while (high - low > 1) {
        const std::size_t middle = low + (high - low) / 2;
        if (metrics.horizontalAdvance(window(middle)) <= width)
            low = middle;
        else
            high = middle;
    }
    return window(low);
}
