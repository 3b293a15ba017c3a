#pragma once

// Failure messages of the gtest suites show Qt texts as text.

#include <QString>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
