// The loader's serial port against a pseudo-terminal standing in for the
// repeater board's console.
#include "repeater/SerialPort.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <QSignalSpy>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

// The master side of a pseudo-terminal; the port opens its slave.
class Pty
{
public:
    Pty()
    {
        char name[128] = {};
        if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) == 0)
            m_slavePath = name;
    }
    ~Pty()
    {
        if (m_master >= 0)
            ::close(m_master);
        if (m_slave >= 0)
            ::close(m_slave);
    }
    const std::string& SlavePath() const { return m_slavePath; }
    // The board side goes away (an unplugged adapter).
    void CloseMaster()
    {
        ::close(m_master);
        m_master = -1;
    }
    void Write(const std::string& bytes) const
    {
        ASSERT_EQ(::write(m_master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // What the port sent, collected until expected bytes or the time-out.
    std::string Read(std::size_t expected, int timeoutMs = 2000) const
    {
        std::string out;
        QElapsedTimer t;
        t.start();
        while (out.size() < expected && t.elapsed() < timeoutMs) {
            pollfd p{m_master, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0) {
                char buf[4096];
                const ssize_t n = ::read(m_master, buf, sizeof buf);
                if (n > 0)
                    out.append(buf, static_cast<std::size_t>(n));
            }
        }
        return out;
    }

private:
    int m_master = -1;
    int m_slave = -1;
    std::string m_slavePath;
};

// Collects what the port delivers, on this (the owner's) thread.
struct Received
{
    explicit Received(CSerialPort& port)
    {
        QObject::connect(&port, &CSerialPort::TextReceived, &context, [this](int number, QByteArray text) {
            numbers.push_back(number);
            pieces.push_back(text);
        });
    }
    QByteArray All() const
    {
        QByteArray all;
        for (const auto& p : pieces)
            all += p;
        return all;
    }
    bool WaitFor(qsizetype bytes, int timeoutMs = 2000)
    {
        QElapsedTimer t;
        t.start();
        while (All().size() < bytes && t.elapsed() < timeoutMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return All().size() >= bytes;
    }
    void Settle(int ms = 150)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    QObject context;
    std::vector<int> numbers;
    std::vector<QByteArray> pieces;
};

// Holds the port's thread until released, so bytes wait in the port.
struct Hold
{
    explicit Hold(CSerialPort& port)
    {
        port.PostToPortThread([f = release.get_future().share()] { f.wait(); });
    }
    ~Hold() { Release(); }
    void Release()
    {
        if (!released)
            release.set_value();
        released = true;
    }
    std::promise<void> release;
    bool released = false;
};

TEST(SerialPort, PortNamesLeadToDevices)
{
    const struct
    {
        const char* name;
        const char* location;
    } cases[] = {
        {"COM1", "/dev/ttyS0"},
        {"com12", "/dev/ttyS11"},
        {" COM3 ", "/dev/ttyS2"},
        {"/dev/ttyUSB0", "/dev/ttyUSB0"},
        {"COM0", ""},
        {"COM", ""},
        {"LPT1", ""},
        {"", ""},
        {"ttyNoSuchPort9", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CSerialPort::PortLocation(QString::fromUtf8(c.name)), QString::fromUtf8(c.location)) << c.name;
}

TEST(SerialPort, APortThatDoesNotExistGivesZeroAndSendsNothing)
{
    CSerialPort port;
    Received got(port);
    EXPECT_EQ(port.Open(QStringLiteral("COM250"), 250), 0);
    EXPECT_EQ(port.Open(QStringLiteral("/dev/no-such-serial-port"), 1), 0);
    EXPECT_EQ(port.Open(QStringLiteral("printer"), 1), 0);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(port.WriteText("reset\r"));
    got.Settle();
    EXPECT_TRUE(got.pieces.empty());
}

TEST(SerialPort, ReceivedBytesArriveInPiecesOfAtMost1024InOrder)
{
    Pty pty;
    ASSERT_FALSE(pty.SlavePath().empty());
    CSerialPort port;
    Received got(port);
    ASSERT_EQ(port.Open(QString::fromStdString(pty.SlavePath()), 3), 1);

    std::string bytes(1500, 'x');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>('A' + i % 26);
    bytes[700] = '\0';  // a 0 byte is passed on like any other
    {
        Hold hold(port);
        pty.Write(bytes);
        got.Settle(100);
        hold.Release();
    }
    ASSERT_TRUE(got.WaitFor(1500));
    ASSERT_EQ(got.pieces.size(), 2u);
    EXPECT_EQ(got.pieces[0].size(), 1024);
    EXPECT_EQ(got.pieces[1].size(), 476);
    EXPECT_EQ(got.All(), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    EXPECT_EQ(got.numbers, (std::vector<int>{3, 3}));
    port.Close();
    EXPECT_FALSE(port.IsOpen());
}

TEST(SerialPort, LinesGoOutInOrderAndWaitingInputIsDiscardedFirst)
{
    Pty pty;
    CSerialPort port;
    Received got(port);
    ASSERT_EQ(port.Open(QString::fromStdString(pty.SlavePath()), 1), 1);
    {
        Hold hold(port);
        pty.Write("stale board output");
        got.Settle(100);
        // Two lines queued back to back: the second does not replace the first.
        EXPECT_TRUE(port.WriteText("mkdir /autostart\r"));
        EXPECT_TRUE(port.WriteText("cd /autostart\r"));
        hold.Release();
    }
    EXPECT_EQ(pty.Read(31), "mkdir /autostart\rcd /autostart\r");
    got.Settle();
    EXPECT_TRUE(got.pieces.empty()) << got.All().toStdString();

    // What comes after the write is delivered.
    pty.Write("U-Boot > ");
    ASSERT_TRUE(got.WaitFor(9));
    EXPECT_EQ(got.All(), QByteArray("U-Boot > "));
}

TEST(SerialPort, ALineMustFitTheWriteBuffer)
{
    Pty pty;
    CSerialPort port;
    ASSERT_EQ(port.Open(QString::fromStdString(pty.SlavePath()), 1), 1);
    EXPECT_FALSE(port.WriteText(QByteArray(1024, 'a')));
    EXPECT_TRUE(port.WriteText(QByteArray(1023, 'b')));
    EXPECT_EQ(pty.Read(1023), std::string(1023, 'b'));
}

TEST(SerialPort, ALineSettingThatCannotBeAppliedIsReportedAndThePortStaysOpen)
{
    Pty pty;
    CSerialPort port;
    Received got(port);
    ASSERT_EQ(port.Open(QString::fromStdString(pty.SlavePath()), 4, 115200, 'x', 8, 1), 1);
    ASSERT_TRUE(got.WaitFor(1));
    EXPECT_EQ(got.All(), QByteArray("\r\nErr msg:-----------------\r\nBuildCommDCB()\r\n-------------\r\n"));
    EXPECT_EQ(got.numbers.front(), 4);
    EXPECT_TRUE(port.IsOpen());
    EXPECT_TRUE(port.WriteText("printenv\r"));
    EXPECT_EQ(pty.Read(9), "printenv\r");
}

// The device goes away under a running port: one report, the port closed,
// PortLost once, and nothing more read or reported.
TEST(SerialPort, AVanishedDeviceIsReportedOnceAndThePortCloses)
{
    Pty pty;
    CSerialPort port;
    Received got(port);
    QSignalSpy lost(&port, &CSerialPort::PortLost);
    ASSERT_EQ(port.Open(QString::fromStdString(pty.SlavePath()), 7), 1);
    pty.Write("U-Boot > ");
    ASSERT_TRUE(got.WaitFor(9));
    pty.CloseMaster();
    // A line sent now is refused at once or meets the failure on its way:
    // either way the loss is reported once.
    port.WriteText("printenv\r");

    QElapsedTimer t;
    t.start();
    while ((port.IsOpen() || lost.isEmpty()) && t.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(port.IsOpen());
    got.Settle(400);  // a flood would show here
    ASSERT_EQ(lost.size(), 1);
    EXPECT_EQ(lost.front().front().toInt(), 7);
    EXPECT_EQ(got.All().count("Err msg:"), 1) << got.All().toStdString();
    EXPECT_LE(got.pieces.size(), 2u);
    EXPECT_FALSE(port.WriteText("reset\r"));
    port.Close();  // closing a lost port is harmless

    // The same port object opens the next device.
    Pty next;
    Received again(port);
    ASSERT_EQ(port.Open(QString::fromStdString(next.SlavePath()), 8), 1);
    EXPECT_TRUE(port.WriteText("printenv\r"));
    EXPECT_EQ(next.Read(9), "printenv\r");
}

// The port was told of input that something else on its thread took first
// (as the write of a line takes the input waiting): the port's own read finds
// nothing and reports the error the thread met last (here "try again"). That
// is no lost device: the port stays open, nothing is reported, and the text
// that comes later arrives.
TEST(SerialPort, InputTakenBeforeThePortReadItLosesNoDeviceAndNoLaterText)
{
    Pty pty;
    CSerialPort port;
    Received got(port);
    QSignalSpy lost(&port, &CSerialPort::PortLost);
    // A second opening of the line, watched on the port's thread ahead of
    // the port itself: it takes the first input before the port reads it.
    const int other = ::open(pty.SlavePath().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(other, 0);
    std::atomic<int> taken{0};
    QSocketNotifier* notifier = nullptr;
    std::promise<void> watching;
    port.PostToPortThread([&] {
        notifier = new QSocketNotifier(other, QSocketNotifier::Read);
        QObject::connect(notifier, &QSocketNotifier::activated, [&] {
            char buf[256];
            const ssize_t n = ::read(other, buf, sizeof buf);
            if (n > 0)
                taken += static_cast<int>(n);
            notifier->setEnabled(false);  // once
            errno = EAGAIN;               // what the thread met last
        });
        watching.set_value();
    });
    ASSERT_EQ(watching.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    ASSERT_EQ(port.Open(QString::fromStdString(pty.SlavePath()), 1), 1);
    // Which of the two readers comes to the input first is the system's
    // choice: the text goes again until the other one has taken some.
    QElapsedTimer t;
    t.start();
    while (taken.load() == 0 && t.elapsed() < 5000) {
        pty.Write("Hit any key");
        for (int i = 0; i < 10 && taken.load() == 0; ++i)
            got.Settle(10);
    }
    ASSERT_GT(taken.load(), 0);
    got.Settle(300);
    EXPECT_TRUE(port.IsOpen());
    EXPECT_TRUE(lost.isEmpty());
    EXPECT_EQ(got.All().count("Err msg:"), 0) << got.All().toStdString();
    got.pieces.clear();
    pty.Write("U-Boot > ");
    ASSERT_TRUE(got.WaitFor(9));
    EXPECT_EQ(got.All(), QByteArray("U-Boot > "));
    port.PostToPortThread([notifier] { delete notifier; });
    port.Close();
    ::close(other);
}

// A line queued just before Close (the last command of a run) goes out
// however late the port's thread comes to it on a busy machine: only a board
// that stopped reading loses the lines still queued.
TEST(SerialPort, ALineQueuedBeforeCloseGoesOutHoweverLateThePortsThreadComesToIt)
{
    Pty pty;
    CSerialPort port;
    ASSERT_EQ(port.Open(QString::fromStdString(pty.SlavePath()), 1), 1);
    Hold hold(port);  // the port's thread is busy elsewhere
    ASSERT_TRUE(port.WriteText("reset\r"));
    // It comes free well after the close grace, while Close waits.
    auto late = std::async(std::launch::async, [&hold] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        hold.Release();
    });
    port.Close();
    late.get();
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(pty.Read(6), "reset\r");
}

// A board that stops reading: the lines pile up; Close drops them and returns
// at once instead of waiting for each.
TEST(SerialPort, CloseDropsQueuedLinesAndReturnsAtOnceWhenTheBoardStopsReading)
{
    Pty pty;
    CSerialPort port;
    ASSERT_EQ(port.Open(QString::fromStdString(pty.SlavePath()), 1), 1);
    const QByteArray line(1000, 'w');
    for (int i = 0; i < 400; ++i)  // far more than the terminal's buffer holds
        ASSERT_TRUE(port.WriteText(line));
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QElapsedTimer t;
    t.start();
    port.Close();
    // Far less than the second one line may wait for a board that reads: a
    // Close that waited for the queued lines would take many seconds. The
    // bound leaves room for a loaded machine running sanitized builds.
    EXPECT_LT(t.elapsed(), 500);
    EXPECT_FALSE(port.IsOpen());
    // What reached the terminal is far from all 400 lines: the rest was dropped.
    const std::string out = pty.Read(400000, 500);
    EXPECT_LT(out.size(), 400000u);
}

}  // namespace
