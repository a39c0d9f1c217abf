#pragma once
// Small helpers the loader dialog tests share.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace loader_test {

// A file's whole content.
inline std::string ReadText(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the event loop for about ms milliseconds.
inline void Settle(int ms = 50, int slice = 10)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, slice);
}

} // namespace loader_test
