#include "repeater/SerialPort.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>

#include <poll.h>

QByteArray SerialErrorReport(const QByteArray& operation)
{
    QByteArray text = "\r\nErr msg:-----------------\r\n" + operation + "\r\n-------------\r\n";
    return text.left(511);
}

// The port and its queue, on the port's thread.
class CSerialPortWorker : public QObject
{
public:
    explicit CSerialPortWorker(CSerialPort& owner) : m_owner(owner) {}

    bool Open(const QString& location, int baud, char parity, int dataBits, int stopBits)
    {
        Close();
        m_port = std::make_unique<QSerialPort>();
        m_port->setPortName(location);
        if (!m_port->open(QIODevice::ReadWrite)) {
            m_port.reset();
            return false;
        }
        ApplyLineSettings(baud, parity, dataBits, stopBits);
        m_port->clear(QSerialPort::AllDirections);
        QObject::connect(m_port.get(), &QSerialPort::readyRead, this, [this] { Receive(); });
        QObject::connect(m_port.get(), &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
            if (!m_port)
                return;
            const bool io = e == QSerialPort::ResourceError || e == QSerialPort::ReadError ||
                            e == QSerialPort::WriteError;
            if (io && PortFaulted()) {
                Lost(e == QSerialPort::WriteError ? "GetOverlappedResults() in WriteFile()"
                                                   : "GetOverlappedResults() in ReadFile()");
                return;
            }
            if (e == QSerialPort::WriteError)
                Report("GetOverlappedResults() in WriteFile()");
            if (e != QSerialPort::NoError)
                m_port->clearError();
            if (e == QSerialPort::ResourceError) {
                // The port's read found nothing (a write took the input the
                // port had been told of) and named whatever error the thread
                // last met; the port stopped watching its input. It watches
                // again, and what came meanwhile is delivered.
                QMetaObject::invokeMethod(this, [this] { Receive(); }, Qt::QueuedConnection);
            }
        });
        m_open = true;
        return true;
    }

    void Close()
    {
        m_open = false;
        m_dropQueued = false;
        if (m_port) {
            m_port->disconnect(this);
            m_port->close();
            m_port.reset();
        }
    }

    // Sends one line: the waiting input goes first. A line queued before a
    // Close goes out like any other; only a board that stopped reading
    // (a line that could not go out within the grace while a Close waits)
    // has the lines after it dropped.
    void Write(const QByteArray& text)
    {
        if (!m_port || m_dropQueued) {
            --m_queuedWrites;
            return;
        }
        // The input waiting now is read and dropped (a purge of the driver's
        // queue could race the port's own read). The output needs nothing:
        // the line before went out whole, as the write waits for it.
        m_port->readAll();
        while (m_port && m_port->waitForReadyRead(0) && m_port)
            m_port->readAll();
        --m_queuedWrites;
        if (!m_port)
            return;  // the device went away meanwhile
        const qint64 start = NowMs();
        if (m_port->write(text) != text.size()) {
            if (!m_port)
                return;  // the failure was the device going away: reported
            if (PortFaulted())
                Lost("WriteFile()");
            else
                Report("WriteFile()");
            return;
        }
        // Up to a second for the line to go out, in short waits; while a
        // Close waits, up to the grace from the later of this write and the
        // Close. The limit is looked at before a wait, so the wait after it
        // still gives the line its chance: a thread that comes late (a busy
        // machine) loses no line to a board that reads.
        for (;;) {
            if (!m_port || m_port->bytesToWrite() == 0)
                return;
            const qint64 closeAt = m_closeAt.load();
            const qint64 limit = closeAt != 0 ? std::min(start + 1000, std::max(start, closeAt) + kCloseGraceMs)
                                              : start + 1000;
            const bool last = NowMs() >= limit;
            m_port->waitForBytesWritten(10);
            if (last)
                break;
        }
        if (m_port && m_port->bytesToWrite() > 0 && m_closeAt.load() != 0)
            m_dropQueued = true;  // the board stopped reading: the Close takes no more lines
    }

    static qint64 NowMs()
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    // How long a line may wait to go out while a Close waits for it.
    static constexpr qint64 kCloseGraceMs = 40;

    std::atomic<bool> m_open{false};
    // When the Close that waits was called (0: no Close waits).
    std::atomic<qint64> m_closeAt{0};
    // Lines queued and not yet written: input that arrives meanwhile is
    // waiting input of the next write and is discarded with it.
    std::atomic<int> m_queuedWrites{0};

private:
    void ApplyLineSettings(int baud, char parity, int dataBits, int stopBits)
    {
        QSerialPort::Parity p = QSerialPort::NoParity;
        switch (parity) {
        case 'N': case 'n': p = QSerialPort::NoParity; break;
        case 'E': case 'e': p = QSerialPort::EvenParity; break;
        case 'O': case 'o': p = QSerialPort::OddParity; break;
        case 'M': case 'm': p = QSerialPort::MarkParity; break;
        case 'S': case 's': p = QSerialPort::SpaceParity; break;
        default:
            Report("BuildCommDCB()");
            return;
        }
        if (dataBits < 5 || dataBits > 8 || (stopBits != 1 && stopBits != 2) || baud <= 0) {
            Report("BuildCommDCB()");
            return;
        }
        const bool ok = m_port->setBaudRate(baud) && m_port->setParity(p) &&
                        m_port->setDataBits(static_cast<QSerialPort::DataBits>(dataBits)) &&
                        m_port->setStopBits(stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) &&
                        m_port->setFlowControl(QSerialPort::NoFlowControl);
        if (!ok)
            Report("SetCommState()");
    }

    void Receive()
    {
        if (!m_port)
            return;
        const QByteArray all = m_port->readAll();
        if (m_queuedWrites.load() > 0)
            return;
        for (qsizetype at = 0; at < all.size(); at += CSerialPort::kPieceSize)
            emit m_owner.TextReceived(m_owner.PortNumber(), all.mid(at, CSerialPort::kPieceSize));
    }

    // The port's own read can find the input gone (the write before drained
    // it after the port announced bytes) and then reports a read or resource
    // error: that is no failure. A failure shows on the device itself.
    bool PortFaulted() const
    {
        if (!m_port)
            return true;
        pollfd p{static_cast<int>(m_port->handle()), POLLIN, 0};
        int n = 0;
        do
            n = ::poll(&p, 1, 0);
        while (n < 0 && errno == EINTR);  // a signal is no fault of the device
        return n < 0 || (p.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0;
    }

    void Report(const QByteArray& operation)
    {
        emit m_owner.TextReceived(m_owner.PortNumber(), SerialErrorReport(operation));
    }

    // The device failed: one report, the port closed, the owner told. The
    // port object may be inside one of its own calls here, so it is let go
    // of now and deleted by the thread's event loop.
    void Lost(const QByteArray& operation)
    {
        if (!m_port || !m_open)
            return;
        m_open = false;
        QSerialPort* port = m_port.release();
        port->disconnect(this);
        port->deleteLater();
        Report(operation);
        emit m_owner.PortLost(m_owner.PortNumber());
    }

    CSerialPort& m_owner;
    std::unique_ptr<QSerialPort> m_port;
    bool m_dropQueued = false;  // a line did not go out while a Close waited
};

CSerialPort::CSerialPort()
{
    m_thread = new QThread();
    m_thread->setObjectName(QStringLiteral("serial port"));
    m_worker = new CSerialPortWorker(*this);
    m_worker->moveToThread(m_thread);
    m_thread->start();
}

CSerialPort::~CSerialPort()
{
    Close();
    QMetaObject::invokeMethod(m_worker, [w = m_worker] { delete w; }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

QString CSerialPort::PortLocation(const QString& name)
{
    const QString text = name.trimmed();
    static const QRegularExpression com(QStringLiteral("^COM([1-9][0-9]{0,2})$"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (const auto m = com.match(text); m.hasMatch())
        return QStringLiteral("/dev/ttyS%1").arg(m.captured(1).toInt() - 1);
    if (text.startsWith(QLatin1Char('/')))
        return text;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        if (info.portName() == text)
            return info.systemLocation();
    }
    return {};
}

QStringList CSerialPort::AvailablePorts()
{
    QStringList names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        names << info.portName();
    return names;
}

int CSerialPort::Open(const QString& portName, int portNumber, int baud, char parity, int dataBits,
                      int stopBits, int bufferSize)
{
    Close();
    const QString location = PortLocation(portName);
    if (location.isEmpty() || !QFileInfo::exists(location))
        return 0;
    m_portNumber = portNumber;
    m_bufferSize = bufferSize;
    bool opened = false;
    QMetaObject::invokeMethod(
        m_worker, [&] { opened = m_worker->Open(location, baud, parity, dataBits, stopBits); },
        Qt::BlockingQueuedConnection);
    return opened ? 1 : 0;
}

bool CSerialPort::WriteText(const QByteArray& text)
{
    if (!IsOpen() || text.size() > m_bufferSize - 1)
        return false;
    ++m_worker->m_queuedWrites;
    QMetaObject::invokeMethod(m_worker, [w = m_worker, text] { w->Write(text); }, Qt::QueuedConnection);
    return true;
}

void CSerialPort::Close()
{
    if (!m_worker)
        return;
    // The lines queued before go out first, however late the port's thread
    // comes to them; a board that stopped reading holds the window no longer
    // than the grace.
    m_worker->m_closeAt = CSerialPortWorker::NowMs();
    QMetaObject::invokeMethod(m_worker, [w = m_worker] { w->Close(); }, Qt::BlockingQueuedConnection);
    m_worker->m_closeAt = 0;
}

bool CSerialPort::IsOpen() const
{
    return m_worker && m_worker->m_open.load();
}

void CSerialPort::PostToPortThread(std::function<void()> f)
{
    QMetaObject::invokeMethod(m_worker, [f = std::move(f)] { f(); }, Qt::QueuedConnection);
}
