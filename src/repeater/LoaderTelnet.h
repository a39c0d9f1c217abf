#pragma once
// CLoaderTelnet: the firmware loader's console link to the repeater's Linux
// shell over telnet, on a worker thread of its own.
//
// The worker logs in as "root" with the administrator password of the
// settings (the login exchange is neither logged nor handed on), then sends
// the queued lines in order (none replaces another) and hands every piece of
// text the shell answers to the text sink. It reads the repeater address
// from shared state that the window thread writes when the address control
// changes; a changed address drops the connection and the next wake connects
// to the new one. It never touches a widget: the sinks are called on the
// worker thread and the loader passes them on to its window thread.
#include "repeater/BaseSock.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

struct LOADER_TELNET_OPTIONS
{
    std::uint16_t port = BaseSock::kDefaultTelnetPort;
    std::string password;         // the administrator password (a setting)
    int connectTimeoutMs = 3000;
    int settleMs = 500;           // after the connect, before the first read
    int firstReadMs = 500;
    int loginReadMs = 800;
    int wakeMs = 100;             // the worker wakes at least this often
    int readMs = 200;             // each read of the shell's answer
};

class CLoaderTelnet
{
public:
    // How the worker ended (its result).
    enum : int
    {
        END_NONE = -1,          // still running, or never started
        END_STOPPED = 1,
        END_SEND_FAILED = 3,
        END_READ_FAILED = 4,
        END_CONNECT_FAILED = 21,
        END_FIRST_READ_FAILED = 40,
        END_LOGIN_READ_FAILED = 41,
    };

    using TextSink = std::function<void(const std::string& text)>;
    using FailureSink = std::function<void()>;

    // text: each piece the shell answers (also empty pieces are not passed);
    // connectFailed: the connection could not be made (the worker then ends).
    CLoaderTelnet(const LOADER_TELNET_OPTIONS& options, TextSink text, FailureSink connectFailed);
    ~CLoaderTelnet();  // stops and joins the worker
    CLoaderTelnet(const CLoaderTelnet&) = delete;
    CLoaderTelnet& operator=(const CLoaderTelnet&) = delete;

    // The repeater address (dotted IPv4), written by the window thread.
    void SetAddress(const std::u16string& address);
    // Starts the worker when none runs (a worker that ended is joined first).
    void Start();
    bool IsRunning() const { return m_running.load(); }
    // Logged in and the shell showed its prompt (m_bTelnetReady).
    bool IsReady() const { return m_bTelnetReady.load(); }
    bool IsConnected() const { return m_sock.IsConnected(); }
    // Queues a line when connected: its length; 0 without queueing otherwise.
    int Send(const std::string& text);
    // Ends the worker (the connection is closed) and joins it.
    void Stop();
    int Result() const { return m_result.load(); }

private:
    void Run();
    bool Login(const std::u16string& address);
    int Receive(std::string& text, int timeoutMs);

    LOADER_TELNET_OPTIONS m_options;
    TextSink m_text;
    FailureSink m_connectFailed;
    BaseSock m_sock;
    std::thread m_thread;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_bTelnetReady{false};
    std::atomic<int> m_result{END_NONE};

    std::mutex m_lock;  // guards what follows
    std::condition_variable m_wake;
    bool m_stop = false;
    std::deque<std::string> m_queue;
    std::u16string m_address;
};
