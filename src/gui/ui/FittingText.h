#pragma once

// The part of a cell's text that fits its width on paper: whole characters
// (grapheme clusters) only, kept from the start of a left-aligned text,
// from the end of a right-aligned one and from the middle of a centred
// one, as the cell would show them clipped. A printed page then carries
// no hidden text under its neighbour cell, for a reader that extracts or
// searches the page's text. Any thread.

#include <QString>

class QFontMetrics;

QString FittingText(const QFontMetrics &metrics, const QString &text, int width,
                    Qt::Alignment alignment);
