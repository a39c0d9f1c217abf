#pragma once
// The radio's block transport: the two vendor SCSI commands by which every
// byte reaches a radio and comes back. A radio shows up as a removable USB
// disk; each 512-byte block of the radio protocol is one command on that disk.
//
// The program talks to radios through the transport installed here: the
// Linux SCSI generic transport (UsbTransport.h) unless another one (the radio
// simulator of the tests) is installed.
#include <cstddef>
#include <cstdint>
#include <string>

// An opened radio volume; kInvalidRadioHandle for none.
using RadioHandle = int;
inline constexpr RadioHandle kInvalidRadioHandle = -1;

// The command descriptor: 12 bytes, byte 0 the opcode, the rest 0. The
// transfer length travels only in the request's data length.
inline constexpr std::uint8_t kScsiOpWriteBlock = 0x9A;
inline constexpr std::uint8_t kScsiOpReadBlock = 0x98;
inline constexpr std::size_t kScsiCommandLength = 12;
// Every request waits at most this long for the radio.
inline constexpr unsigned kScsiTimeoutSeconds = 2000;

// Results of the block operations.
inline constexpr int kUsbOk = 0;            // a write went through
inline constexpr int kUsbRequestFailed = -1; // the request itself failed (unplugged, bad handle)
inline constexpr int kUsbDeviceStatus = -2;  // the radio answered with a SCSI status other than 0

class IRadioTransport
{
public:
    virtual ~IRadioTransport() = default;

    // Opens the radio volume at drivePath (a path of the drive scan,
    // "/dev/sdb") for reading and writing. A handle, or kInvalidRadioHandle.
    virtual RadioHandle Open(const std::string& drivePath) = 0;
    // Closes a handle of Open; kInvalidRadioHandle is ignored.
    virtual void Close(RadioHandle handle) = 0;

    // One write request (opcode 0x9A, data out, length bytes): kUsbOk,
    // kUsbRequestFailed or kUsbDeviceStatus.
    virtual int WriteBlock(RadioHandle handle, const std::uint8_t* data, std::size_t length) = 0;
    // One read request (opcode 0x98, data in, at most length bytes): the
    // number of bytes transferred (may be fewer than asked, also 0),
    // kUsbRequestFailed or kUsbDeviceStatus.
    virtual int ReadBlock(RadioHandle handle, std::uint8_t* data, std::size_t length) = 0;
};

// The transport the program uses now: the installed one, else the Linux one.
IRadioTransport& CurrentRadioTransport();

// Installs transport (null: back to the Linux one) and answers the one
// installed before (null when that was the Linux one). Install before any
// radio exchange starts; the caller keeps the object alive while installed.
IRadioTransport* SetRadioTransport(IRadioTransport* transport);

// Installs a transport for the object's lifetime and puts the previous one back.
class CScopedRadioTransport
{
public:
    explicit CScopedRadioTransport(IRadioTransport* transport)
        : m_Previous(SetRadioTransport(transport))
    {
    }
    ~CScopedRadioTransport() { SetRadioTransport(m_Previous); }
    CScopedRadioTransport(const CScopedRadioTransport&) = delete;
    CScopedRadioTransport& operator=(const CScopedRadioTransport&) = delete;

private:
    IRadioTransport* m_Previous;
};
