#pragma once
// CSerialPort: the firmware loader's serial console link to the repeater
// board (115200 baud, 8N1).
//
// The port lives on a thread of its own. Received bytes reach the owner as
// TextReceived signals in pieces of at most 1024 bytes, in order (a connection
// from a window is queued onto its thread); a 0 byte is passed on like any
// other. Failures of the port calls arrive in the same stream as a framed
// error report:
//   "\r\nErr msg:-----------------\r\n<operation>\r\n-------------\r\n"
// Lines to send are queued in order and none replaces another; the input
// waiting when a line goes out is discarded first.
//
// A device that goes away (unplugged adapter, closed pseudo-terminal) is
// reported once in the text stream, the port is closed and PortLost is sent;
// nothing more is read or reported; a read that finds nothing (a write took
// the input the port had been told of) is no failure. Close sends the lines
// queued before it, however late the port's thread comes to them; a board
// that stopped reading holds it no longer than a short grace, and the lines
// still queued then are dropped.
#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QThread;
class CSerialPortWorker;

class CSerialPort : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPieceSize = 1024;

    CSerialPort();
    ~CSerialPort() override;  // closes the port and joins its thread

    // Where a port name leads: "COMn" maps to the n-th serial device of the
    // system (/dev/ttyS<n-1>), a name of the system's port list to its device,
    // a device path ("/dev/…") to itself. Empty for anything else.
    static QString PortLocation(const QString& name);
    // The names the loader offers: the system's serial ports.
    static QStringList AvailablePorts();

    // Opens the port named as PortLocation reads it, with the line settings
    // (parity letter N, E, O, M or S; 5..8 data bits; 1 or 2 stop bits) and a
    // write buffer of bufferSize bytes (a line takes at most bufferSize - 1).
    // 1 when opened, 0 when the port cannot be opened (nothing is reported
    // then). A line setting that cannot be applied is reported in the text
    // stream and the port stays open. portNumber comes back with every piece.
    int Open(const QString& portName, int portNumber, int baud = 115200, char parity = 'N',
             int dataBits = 8, int stopBits = 1, int bufferSize = kPieceSize);
    // Queues a line for sending. False when the port is closed or the line
    // does not fit the write buffer.
    bool WriteText(const QByteArray& text);
    void Close();
    bool IsOpen() const;
    int PortNumber() const { return m_portNumber; }

    // Runs f on the port's thread, after what is queued there (tests hold the
    // thread with it to have bytes wait in the port).
    void PostToPortThread(std::function<void()> f);

signals:
    void TextReceived(int portNumber, QByteArray text);
    // The device failed or went away; the port is closed (sent once).
    void PortLost(int portNumber);

private:
    QThread* m_thread = nullptr;
    CSerialPortWorker* m_worker = nullptr;  // lives on m_thread
    int m_portNumber = 0;
    int m_bufferSize = kPieceSize;
};

// The framed error report of a failed port call.
QByteArray SerialErrorReport(const QByteArray& operation);
