/*
 * Drives one telnet session as a loop on a worker thread: each pass waits for a queued line or a
 * timeout, connects and logs in when the socket is closed, and otherwise sends the waiting lines
 * and reads what the shell answers. Callers reach the worker through the queue, the address and
 * the stop flag, which m_lock guards, while the states they poll are atomic. A failed step stores
 * its end code and leaves the loop, and there is no new attempt until Start is called again.
 */
#include "repeater/LoaderTelnet.h"

#include <chrono>

CLoaderTelnet::CLoaderTelnet(const LOADER_TELNET_OPTIONS& options, TextSink text, FailureSink connectFailed)
    : m_options(options), m_text(std::move(text)), m_connectFailed(std::move(connectFailed))
{
}

CLoaderTelnet::~CLoaderTelnet()
{
    Stop();
}

void CLoaderTelnet::SetAddress(const std::u16string& address)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_address = address;
}

void CLoaderTelnet::Start()
{
    if (m_running)
        return;
    // A worker that ended by itself leaves its thread object joinable, and assigning a new thread
    // over a joinable one would terminate the program.
    if (m_thread.joinable())
        m_thread.join();
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_stop = false;
        m_queue.clear();
    }
    // Both are set before the thread exists, so a worker that fails at once cannot have its end
    // code or its cleared running flag overwritten here.
    m_result = END_NONE;
    m_running = true;
    m_thread = std::thread([this] { Run(); });
}

int CLoaderTelnet::Send(const std::string& text)
{
    if (!m_running || !m_sock.IsConnected())
        return 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_queue.push_back(text);
    }
    m_wake.notify_one();
    return static_cast<int>(text.size());
}

void CLoaderTelnet::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_stop = true;
    }
    m_wake.notify_one();
    // The worker looks at m_stop only once per pass, so this join can last as long as a connect or
    // read in progress. A sink must not call Stop, because the worker would then join itself.
    if (m_thread.joinable())
        m_thread.join();
}

int CLoaderTelnet::Receive(std::string& text, int timeoutMs)
{
    char buffer[1024];
    const int n = m_sock.Recv(buffer, sizeof buffer, timeoutMs);
    // A timeout or an error leaves the text empty instead of keeping the old content; the returned
    // count tells them apart.
    text.assign(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
    return n;
}

// Connects and logs in. False when the worker must end (its result is set).
bool CLoaderTelnet::Login(const std::u16string& address)
{
    if (!m_sock.HasSocket())
        m_sock.Create(false);
    if (!m_sock.Connect(address, m_options.port, m_options.connectTimeoutMs)) {
        m_result = END_CONNECT_FAILED;
        if (m_connectFailed)
            m_connectFailed();
        return false;
    }
    // The first words of the shell may come with the connection itself.
    std::string text = m_sock.GetGreeting();
    std::this_thread::sleep_for(std::chrono::milliseconds(m_options.settleMs));
    std::string more;
    if (Receive(more, m_options.firstReadMs) < 0) {
        m_sock.Close();
        m_result = END_FIRST_READ_FAILED;
        return false;
    }
    text += more;
    if (text.find("login:") != std::string::npos) {
        m_sock.Send("root\n", 5);
        if (Receive(text, m_options.loginReadMs) < 0) {
            m_sock.Close();
            m_result = END_LOGIN_READ_FAILED;
            return false;
        }
        if (text.find("Password") != std::string::npos) {
            std::string secret = m_options.password + "\n";
            m_sock.Send(secret.data(), static_cast<int>(secret.size()));
            secret.assign(secret.size(), '\0');
            Receive(text, m_options.loginReadMs);
        }
    }
    // Login succeeds without a prompt too; Run then sets the flag when a later answer holds a '#'.
    if (text.find('#') != std::string::npos)
        m_bTelnetReady = true;
    return true;
}

void CLoaderTelnet::Run()
{
    std::u16string connectedTo;
    for (;;) {
        std::deque<std::string> lines;
        std::u16string address;
        {
            std::unique_lock<std::mutex> lock(m_lock);
            // A timeout with an empty queue is a normal pass: it still goes on to the read, so
            // text the shell sends unasked reaches the sink.
            m_wake.wait_for(lock, std::chrono::milliseconds(m_options.wakeMs),
                            [this] { return m_stop || !m_queue.empty(); });
            if (m_stop) {
                m_result = END_STOPPED;
                break;
            }
            lines.swap(m_queue);
            address = m_address;
        }
        if (m_sock.GetState() == BaseSock::STATE_CLOSED || !m_sock.HasSocket()) {
            connectedTo = address;
            if (!Login(address))
                break;
            continue;
        }
        if (address != connectedTo) {
            // The repeater moved: the next wake connects to the new address.
            m_sock.Close();
            m_bTelnetReady = false;
            continue;
        }
        bool failed = false;
        for (const std::string& line : lines) {
            if (m_sock.Send(line.data(), static_cast<int>(line.size())) < 1) {
                failed = true;
                break;
            }
        }
        if (failed) {
            m_sock.Close();
            m_result = END_SEND_FAILED;
            break;
        }
        std::string text;
        if (Receive(text, m_options.readMs) < 0) {
            m_sock.Close();
            m_result = END_READ_FAILED;
            break;
        }
        if (text.find('#') != std::string::npos)
            m_bTelnetReady = true;
        if (!text.empty() && m_text)
            m_text(text);
    }
    m_bTelnetReady = false;
    m_sock.Close();
    m_running = false;
}
