#include "repeater/SerialPort.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QThread>

#include <atomic>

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
            if (e == QSerialPort::WriteError)
                Report("GetOverlappedResults() in WriteFile()");
            else if ((e == QSerialPort::ReadError && PortFaulted()) || e == QSerialPort::ResourceError)
                Report("GetOverlappedResults() in ReadFile()");
            if (e != QSerialPort::NoError)
                m_port->clearError();
        });
        m_open = true;
        return true;
    }

    void Close()
    {
        m_open = false;
        if (m_port) {
            m_port->disconnect(this);
            m_port->close();
            m_port.reset();
        }
    }

    // Sends one line: the waiting input goes first.
    void Write(const QByteArray& text)
    {
        if (!m_port) {
            --m_queuedWrites;
            return;
        }
        // The input waiting now is read and dropped (a purge of the driver's
        // queue could race the port's own read). The output needs nothing:
        // the line before went out whole, as the write waits for it.
        m_port->readAll();
        while (m_port->waitForReadyRead(0))
            m_port->readAll();
        --m_queuedWrites;
        if (m_port->write(text) != text.size()) {
            Report("WriteFile()");
            return;
        }
        m_port->waitForBytesWritten(1000);
    }

    std::atomic<bool> m_open{false};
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
    // it after the port announced bytes): that is no failure. A failure shows
    // on the device itself.
    bool PortFaulted() const
    {
        pollfd p{static_cast<int>(m_port->handle()), POLLIN, 0};
        return ::poll(&p, 1, 0) < 0 || (p.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0;
    }

    void Report(const QByteArray& operation)
    {
        emit m_owner.TextReceived(m_owner.PortNumber(), SerialErrorReport(operation));
    }

    CSerialPort& m_owner;
    std::unique_ptr<QSerialPort> m_port;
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
    QMetaObject::invokeMethod(m_worker, [w = m_worker] { w->Close(); }, Qt::BlockingQueuedConnection);
}

bool CSerialPort::IsOpen() const
{
    return m_worker && m_worker->m_open.load();
}

void CSerialPort::PostToPortThread(std::function<void()> f)
{
    QMetaObject::invokeMethod(m_worker, [f = std::move(f)] { f(); }, Qt::QueuedConnection);
}
