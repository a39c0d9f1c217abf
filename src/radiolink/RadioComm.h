#pragma once
// Radio exchanges over the block transport: single and retried block
// transfers, the session's radio volume, and the framed request/reply
// messages every radio command travels in.
//
// Message stream (big-endian): 0x13, command (2), payload length n (2),
// payload (n), XOR of command..payload (2, high byte 0), 0x31.
// Block (512 bytes): 5B 10 <countdown> 30, six zero bytes, block XOR (2, high
// byte 0, computed while the field is 0), 500 stream bytes padded with 0.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "radiolink/RadioTransport.h"

// ---------------------------------------------------------------------------
// Block transfers

// The session's radio volume; kInvalidRadioHandle when none is open.
extern std::atomic<RadioHandle> g_hRadioDevice;
// Number of block requests under way in the whole process. A read starts
// only when it is 0 (and makes it 1 in the same step), so at most one read is
// in flight; writes count themselves in but never wait.
extern std::atomic<int> g_ScsiBusy;
// Tries of every retry loop, and the pause between two tries.
extern std::atomic<int> g_UsbRetryCount;    // 300
extern std::atomic<int> g_UsbRetryDelayMs;  // 5
// The transport flavour: always 1 (SCSI commands).
extern int g_UsbScsiMode;

// Opens drivePath through the current transport as the session's volume,
// closing the one open before. False (no volume open) when it fails.
bool OpenRadioDevice(const std::string& drivePath);
// Closes the session's volume, if any.
void CloseRadioDevice();

// One write of length bytes: kUsbOk, kUsbRequestFailed or kUsbDeviceStatus.
int WriteUsbBlock(const std::uint8_t* data, std::size_t length);
int WriteUsbBlockTo(RadioHandle handle, const std::uint8_t* data, std::size_t length);
// One read of up to length bytes: the count transferred, kUsbRequestFailed or
// kUsbDeviceStatus. Waits in 1 ms steps while another request is under way.
int ReadUsbBlock(std::uint8_t* data, std::size_t length);
int ReadUsbBlockFrom(RadioHandle handle, std::uint8_t* data, std::size_t length);

// Up to g_UsbRetryCount writes: true at the first success; false at once on
// kUsbRequestFailed; a device status waits g_UsbRetryDelayMs and tries again.
bool WriteUsbBlockRetry(const std::uint8_t* data, std::size_t length);
bool WriteUsbBlockToRetry(RadioHandle handle, const std::uint8_t* data, std::size_t length);
// Up to g_UsbRetryCount reads: true when one delivers exactly length bytes;
// false at once on any error; a short count waits g_UsbRetryDelayMs and reads again.
bool ReadUsbBlockRetry(std::uint8_t* data, std::size_t length);
bool ReadUsbBlockFromRetry(RadioHandle handle, std::uint8_t* data, std::size_t length);

// ---------------------------------------------------------------------------
// Message framing

inline constexpr std::uint16_t RADIO_REPLY_FLAG = 0x8000;

inline constexpr std::uint16_t RADIO_CMD_OPEN = 0x0045;
inline constexpr std::uint16_t RADIO_CMD_CLOSE = 0x0046;
inline constexpr std::uint16_t RADIO_CMD_READ_INFO = 0x0047;
inline constexpr std::uint16_t RADIO_CMD_WRITE_TUNING = 0x0048;
inline constexpr std::uint16_t RADIO_CMD_READ_BLOCK = 0x004B;
inline constexpr std::uint16_t RADIO_CMD_WRITE_BLOCK = 0x004C;
inline constexpr std::uint16_t RADIO_CMD_LOAD_LANGUAGE = 0x004D;
inline constexpr std::uint16_t RADIO_CMD_LOAD_PICTURE = 0x004E;
inline constexpr std::uint16_t RADIO_CMD_LOAD_MPT = 0x004F;
inline constexpr std::uint16_t RADIO_CMD_LOAD_VOICE = 0x0050;
inline constexpr std::uint16_t RADIO_CMD_LOAD_STRINGS = 0x0052;
inline constexpr std::uint16_t RADIO_CMD_STRING_QUERY = 0x0053;
inline constexpr std::uint16_t RADIO_CMD_LOAD_ALARM_TONE = 0x005C;
inline constexpr std::uint16_t RADIO_CMD_FIRMWARE_QUERY = 0x00C1;

// Session modes of RADIO_CMD_OPEN's one-byte payload, and the close payloads.
inline constexpr std::uint8_t RADIO_SESSION_READ = 0x00;
inline constexpr std::uint8_t RADIO_SESSION_WRITE = 0x02;
inline constexpr std::uint8_t RADIO_CLOSE_NORMAL = 0x00;
inline constexpr std::uint8_t RADIO_CLOSE_ABORT = 0x01;
// The password form of RADIO_CMD_OPEN: mode byte (1 read, 3 or 7 write) and
// 16 bytes of password (UTF-16LE units, at most 8, then 0xFF).
inline constexpr std::size_t kRadioPasswordPayloadSize = 17;
inline constexpr std::size_t kRadioPasswordFieldSize = 16;
// The reply to RADIO_CMD_OPEN / RADIO_CMD_FIRMWARE_QUERY: status byte, two
// unused bytes, then the identity record.
inline constexpr std::size_t kRadioIdentityReplyOffset = 3;

inline constexpr std::uint8_t kRadioStreamStart = 0x13;
inline constexpr std::uint8_t kRadioStreamEnd = 0x31;
inline constexpr std::size_t kRadioStreamOverhead = 8;
inline constexpr std::size_t kUsbBlockSize = 512;
inline constexpr std::size_t kUsbBlockHeaderSize = 12;
inline constexpr std::size_t kUsbBlockDataSize = 500;
inline constexpr std::size_t kRadioMessageBufferSize = 2100;
// A reply spans at most four blocks (1992 payload bytes); a request carries
// at most 2092 payload bytes.
inline constexpr std::size_t kMaxReplyBlocks = 4;
inline constexpr std::size_t kMaxReplyPayload = kMaxReplyBlocks * kUsbBlockDataSize - kRadioStreamOverhead;
inline constexpr std::size_t kMaxRequestPayload = kRadioMessageBufferSize - kRadioStreamOverhead;

// One transfer block as it travels.
struct USB_BLOCK_DATA
{
    std::uint8_t marker0;        // 0x5B
    std::uint8_t marker1;        // 0x10
    std::uint8_t countdown;      // blocks of the same message still to follow
    std::uint8_t marker3;        // 0x30
    std::uint8_t zero[6];
    std::uint8_t checksum[2];    // high byte first
    std::uint8_t data[kUsbBlockDataSize];
};
static_assert(sizeof(USB_BLOCK_DATA) == kUsbBlockSize);

// XOR of all bytes, 0..255; -1 for a null pointer or length 0.
int XorChecksum(const std::uint8_t* bytes, std::size_t length);

// Blocks a payload of length bytes takes: ceil((length + 8) / 500).
std::size_t RadioMessageBlockCount(std::size_t payloadLength);
// The message stream of a request (payload.size() + 8 bytes).
std::vector<std::uint8_t> BuildRadioMessageStream(std::uint16_t command,
                                                  std::span<const std::uint8_t> payload);
// The stream cut into blocks with countdowns and block checksums.
std::vector<USB_BLOCK_DATA> BuildUsbBlocks(std::span<const std::uint8_t> stream);

// Frames one message and writes its blocks to the session's volume (or to
// handle). Each block is tried up to g_UsbRetryCount times while the radio
// answers with a status; a failed request ends the send. 0 when every block
// went, -1 otherwise (also for a null payload with length > 0 and a payload
// above kMaxRequestPayload).
int SendRadioMessage(std::uint16_t command, std::uint16_t length, const std::uint8_t* payload);
int SendRadioMessageTo(RadioHandle handle, std::uint16_t command, std::uint16_t length,
                       const std::uint8_t* payload);

// Reads and checks one message from the session's volume (or from handle).
// 0 with command, length and payload set (payload null for length 0; it
// points into the framing's buffer and stays valid until the next framing
// call); -1 when a block cannot be read or a check fails (block XOR, start
// byte, countdowns, more than four blocks, length beyond the bytes received,
// stream XOR); -2 when an output pointer is null (nothing is read then).
// The exchanges are not re-entrant: one framed exchange at a time in the
// whole process (calls are serialised, but the payload pointer is shared).
int ReceiveRadioMessage(std::uint16_t* command, std::uint16_t* length, const std::uint8_t** payload);
int ReceiveRadioMessageFrom(RadioHandle handle, std::uint16_t* command, std::uint16_t* length,
                            const std::uint8_t** payload);

// ---------------------------------------------------------------------------
// Traffic log lines (each ends with "\r\n")

// "S:0x004B  0x00  " then each payload byte "%02X". Bytes 1..16 of a 17-byte
// RADIO_CMD_OPEN payload (the password) are written "**".
std::string FormatSentLogLine(std::uint16_t command, std::uint16_t length, const std::uint8_t* payload);
// "R:0x804B  0x00  " (the length "0x%04X  " from 256 on), then each byte.
std::string FormatReceivedLogLine(std::uint16_t command, std::uint16_t length, const std::uint8_t* payload);
