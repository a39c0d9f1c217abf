#pragma once
// Lets GoogleTest print a QString as its text (UTF-8, quoted) in a failure,
// in place of a dump of its characters' bytes. A test program includes it in
// every file that compares QStrings, so all of them print alike.
#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
