#pragma once
// Small helpers the loader dialog tests share.
#include "support/QStringPrinter.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>
#include <cstdint>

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

// The port the dialog's TFTP server listens on. The server binds on its own
// thread after the dialog opened: a board stand-in told the port before that
// would send every request to port 0. 0 when it does not listen within 10 s.
template <typename Server>
std::uint16_t ListeningPort(const Server& server)
{
    QElapsedTimer t;
    t.start();
    while (!server.IsReady() && t.elapsed() < 10000)
        Settle(5, 5);
    return server.IsReady() ? server.BoundPort() : 0;
}

} // namespace loader_test
