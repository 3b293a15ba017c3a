#pragma once

// The entry rule of the user and lock ID fields: an ID is written with the
// digits 1 to 5 only, so every other character (0, 6, 7, 8, 9 and anything
// that is no digit) is dropped as it is typed. Pure function, any thread.

#include <QString>

// The text with every character other than '1' to '5' removed.
QString FilterIdEntry(const QString &text);
