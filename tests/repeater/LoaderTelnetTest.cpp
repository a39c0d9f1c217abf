// The loader's telnet console link against the board's shell stand-in.
#include "repeater/LoaderTelnet.h"
#include "support/RepeaterPeer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Polls about every 5 ms until the condition holds or the time runs out. The steady clock keeps a
// change of the system time from stretching or cutting the wait.
template <class Pred>
bool WaitUntil(Pred pred, int timeoutMs = 3000)
{
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < end) {
        if (pred())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One more look after the deadline, so a condition that came true during the last sleep still
    // counts.
    return pred();
}

// The console's own waits; only the port and the password are the test's.
LOADER_TELNET_OPTIONS ShellOptions(std::uint16_t port, const std::string& password)
{
    LOADER_TELNET_OPTIONS o;
    o.port = port;
    o.password = password;
    return o;
}

// What the worker hands on, as the loader's window would collect it.
struct Collected
{
    // The returned function keeps a pointer to this object, so the object has to outlive the link
    // that calls it. The tests declare it before the link, which makes it the later one to be
    // destroyed.
    CLoaderTelnet::TextSink Sink()
    {
        return [this](const std::string& t) {
            std::lock_guard<std::mutex> lock(m);
            text += t;
        };
    }
    std::string Text()
    {
        std::lock_guard<std::mutex> lock(m);
        return text;
    }
    std::mutex m;
    std::string text;
};

TEST(LoaderTelnet, LogsInAsRootAndSendsEveryQueuedLineInOrder)
{
    FakeTelnetShell shell("Tandrivo");
    Collected got;
    CLoaderTelnet telnet(ShellOptions(shell.Port(), "Tandrivo"), got.Sink(), nullptr);
    EXPECT_EQ(telnet.Send("ls\r"), 0);  // not connected: nothing queued
    telnet.SetAddress(u"127.0.0.1");
    telnet.Start();
    ASSERT_TRUE(WaitUntil([&] { return telnet.IsReady(); }));
    EXPECT_TRUE(shell.LoggedIn());
    EXPECT_EQ(shell.FailedLogins(), 0);

    // Two lines back to back: the second does not replace the first.
    EXPECT_EQ(telnet.Send("mkdir /autostart\r"), 17);
    // Send returns the number of characters it took, the carriage return included: 13 + 1 = 14
    // here.
    EXPECT_EQ(telnet.Send("cd /autostart\r"), 14);
    ASSERT_TRUE(WaitUntil([&] { return shell.Received().find("cd /autostart\r") != std::string::npos; }));
    const std::string received = shell.Received();
    // A missing first line fails here too, since find would then give npos, the largest value of
    // its type.
    EXPECT_LT(received.find("mkdir /autostart\r"), received.find("cd /autostart\r"));
    EXPECT_EQ(received.find("ls\r"), std::string::npos);
    // Waits until shell output has been handed on; on an empty text the checks for absent words
    // below would prove nothing.
    ASSERT_TRUE(WaitUntil([&] { return got.Text().find('#') != std::string::npos; }));

    // The login exchange is not handed on, nor the password.
    EXPECT_EQ(got.Text().find("login"), std::string::npos);
    EXPECT_EQ(got.Text().find("Password"), std::string::npos);
    EXPECT_EQ(got.Text().find("Tandrivo"), std::string::npos);

    telnet.Stop();
    EXPECT_FALSE(telnet.IsRunning());
    EXPECT_FALSE(telnet.IsReady());
    EXPECT_EQ(telnet.Result(), CLoaderTelnet::END_STOPPED);
    EXPECT_EQ(telnet.Send("ls\r"), 0);
}

TEST(LoaderTelnet, AWrongPasswordLeavesTheLinkNotReady)
{
    FakeTelnetShell shell("Tandrivo");
    Collected got;
    CLoaderTelnet telnet(ShellOptions(shell.Port(), "wrong"), got.Sink(), nullptr);
    telnet.SetAddress(u"127.0.0.1");
    telnet.Start();
    ASSERT_TRUE(WaitUntil([&] { return shell.FailedLogins() == 1; }));
    // Becoming ready must not happen, so it can't be waited for; the pause gives the worker time
    // to get there by mistake.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(telnet.IsReady());
    EXPECT_FALSE(shell.LoggedIn());
}

TEST(LoaderTelnet, AConnectFailureIsReportedAndEndsTheWorker)
{
    const std::uint16_t port = repeater_peer_detail::ClosedLoopbackPort();  // nothing listens there
    // Atomic, so that the hook may count on the worker's thread while the test reads from its own.
    std::atomic<int> failures{0};
    CLoaderTelnet telnet(ShellOptions(port, "x"), nullptr, [&] { ++failures; });
    telnet.SetAddress(u"127.0.0.1");
    telnet.Start();
    ASSERT_TRUE(WaitUntil([&] { return !telnet.IsRunning(); }));
    EXPECT_EQ(failures.load(), 1);
    EXPECT_EQ(telnet.Result(), CLoaderTelnet::END_CONNECT_FAILED);
    EXPECT_FALSE(telnet.IsReady());
}

TEST(LoaderTelnet, AChangedRepeaterAddressMakesTheWorkerReconnect)
{
    FakeTelnetShell shell("Tandrivo");
    CLoaderTelnet telnet(ShellOptions(shell.Port(), "Tandrivo"), nullptr, nullptr);
    telnet.SetAddress(u"127.0.0.1");
    telnet.Start();
    ASSERT_TRUE(WaitUntil([&] { return telnet.IsReady(); }));
    EXPECT_EQ(shell.Connections(), 1);

    telnet.SetAddress(u"localhost");  // another address text for the same shell
    // The new connection is awaited before readiness, because IsReady could still be answering for
    // the first login.
    ASSERT_TRUE(WaitUntil([&] { return shell.Connections() == 2; }));
    ASSERT_TRUE(WaitUntil([&] { return telnet.IsReady(); }));
    EXPECT_TRUE(telnet.IsRunning());
    EXPECT_GT(telnet.Send("reboot\r"), 0);
    ASSERT_TRUE(WaitUntil([&] { return shell.RebootRequested(); }));
}

}  // namespace
