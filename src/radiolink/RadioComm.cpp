/*
 * Carries command messages to and from a radio as 512-byte blocks over the current transport.
 * Sending wraps the payload in a byte stream, cuts it into blocks that count down to 0 and writes
 * them one by one; receiving reads the first block, learns from its countdown how many follow, and
 * rebuilds the stream before checking it. Both directions share one stream buffer under
 * g_FramingLock, while g_ScsiBusy keeps a read from starting during another block request. The
 * calls without a handle argument use the volume held in g_hRadioDevice, so OpenRadioDevice has to
 * succeed before them.
 */
#include "radiolink/RadioComm.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

#include "common/ByteOrder.h"
#include "platform/Random.h"

std::atomic<RadioHandle> g_hRadioDevice{kInvalidRadioHandle};
std::atomic<int> g_ScsiBusy{0};
std::atomic<int> g_UsbRetryCount{300};
std::atomic<int> g_UsbRetryDelayMs{5};
int g_UsbScsiMode = 1;

namespace {

void PauseMs(int ms)
{
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The framing's buffers: the message stream being sent or reassembled, the
// block being sent and the block just received. One framed call at a time
// uses them.
std::mutex g_FramingLock;
std::uint8_t g_RadioMessageBuffer[kRadioMessageBufferSize];
std::uint8_t g_UsbSendBlock[kUsbBlockSize];
std::uint8_t g_UsbReceiveBlock[kUsbBlockSize];

// Block k of count blocks of a stream of streamLength bytes, into out.
void FillBlock(std::size_t k, std::size_t count, const std::uint8_t* stream, std::size_t streamLength,
               std::uint8_t* out)
{
    std::memset(out, 0, kUsbBlockSize);
    out[0] = 0x5B;
    out[1] = 0x10;
    // Counts down to 0 at the last block: three blocks carry 2, 1, 0. The receiver takes the total
    // from the first value.
    out[2] = static_cast<std::uint8_t>(count - 1 - k);
    out[3] = 0x30;
    const std::size_t from = k * kUsbBlockDataSize;
    if (from < streamLength)
        std::memcpy(out + kUsbBlockHeaderSize, stream + from,
                    std::min(kUsbBlockDataSize, streamLength - from));
    // Taken while bytes 10 and 11 are still 0 from the memset; storing the result in byte 11 makes
    // the XOR of the finished block 0, which is the test ReceiveLocked applies.
    const int sum = XorChecksum(out, kUsbBlockSize);
    out[10] = 0x00;
    out[11] = static_cast<std::uint8_t>(sum & 0xFF);
}

// Builds the stream of a message into out (length + 8 bytes).
void FillStream(std::uint16_t command, std::uint16_t length, const std::uint8_t* payload, std::uint8_t* out)
{
    out[0] = kRadioStreamStart;
    byte_order::PutBeU16(out + 1, command);
    byte_order::PutBeU16(out + 3, length);
    if (length > 0)
        std::memcpy(out + 5, payload, length);
    // Covers command, length and payload but not the start byte. Command 0x0045 with the single
    // payload byte 00 gives 00^45^00^01^00 = 44, so the stream is 13 00 45 00 01 00 00 44 31.
    const int sum = XorChecksum(out + 1, 4u + length);
    byte_order::PutBeU16(out + 5 + length, static_cast<std::uint16_t>(sum));
    out[7 + length] = kRadioStreamEnd;
}

// One block read for the receive: the block is cleared first; any positive
// count is taken, 0 and a device status are tried again. The count, or -1.
int ReceiveBlock(RadioHandle handle)
{
    const int tries = std::max(1, g_UsbRetryCount.load());
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (attempt > 0)
            PauseMs(g_UsbRetryDelayMs.load());
        // A short transfer may leave the tail untouched, and ReceiveLocked copies all 500 data
        // bytes, so without this, bytes of the previous block could end up in the message.
        std::memset(g_UsbReceiveBlock, 0, sizeof g_UsbReceiveBlock);
        const int result = ReadUsbBlockFrom(handle, g_UsbReceiveBlock, kUsbBlockSize);
        if (result > 0)
            return std::min(result, static_cast<int>(kUsbBlockSize));
        if (result == kUsbRequestFailed)
            return -1;
    }
    return -1;
}

// The caller holds g_FramingLock and has limited length to kMaxRequestPayload, so the stream fits
// the buffer. When a block fails for good, the blocks before it have already been written.
int SendBlocks(RadioHandle handle, std::uint16_t command, std::uint16_t length, const std::uint8_t* payload)
{
    const std::size_t streamLength = length + kRadioStreamOverhead;
    std::memset(g_RadioMessageBuffer, 0, streamLength);
    FillStream(command, length, payload, g_RadioMessageBuffer);
    const std::size_t count = RadioMessageBlockCount(length);
    const int tries = std::max(1, g_UsbRetryCount.load());
    for (std::size_t k = 0; k < count; ++k) {
        FillBlock(k, count, g_RadioMessageBuffer, streamLength, g_UsbSendBlock);
        bool sent = false;
        for (int attempt = 0; attempt < tries && !sent; ++attempt) {
            if (attempt > 0)
                PauseMs(g_UsbRetryDelayMs.load());
            const int result = WriteUsbBlockTo(handle, g_UsbSendBlock, kUsbBlockSize);
            if (result == kUsbOk)
                sent = true;
            else if (result == kUsbRequestFailed)
                return -1;
        }
        if (!sent)
            return -1;
    }
    return 0;
}

// Sends, then wipes the copies of the request in the framing's buffers (a
// request may carry the radio's password).
int SendLocked(RadioHandle handle, std::uint16_t command, std::uint16_t length, const std::uint8_t* payload)
{
    const int result = SendBlocks(handle, command, length, payload);
    PlatformSecureWipe(g_RadioMessageBuffer, length + kRadioStreamOverhead);
    PlatformSecureWipe(g_UsbSendBlock, sizeof g_UsbSendBlock);
    return result;
}

int ReceiveLocked(RadioHandle handle, std::uint16_t* command, std::uint16_t* length,
                  const std::uint8_t** payload)
{
    // The payload pointer from the previous receive points into this buffer, so its bytes are gone
    // from here on, even if this receive fails.
    std::memset(g_RadioMessageBuffer, 0, sizeof g_RadioMessageBuffer);

    int received = ReceiveBlock(handle);
    if (received < 0)
        return -1;
    // A block of 12 bytes or fewer fails here as well, since the cleared byte 12 is 0 and not the
    // start byte.
    if (XorChecksum(g_UsbReceiveBlock, static_cast<std::size_t>(received)) != 0
        || g_UsbReceiveBlock[kUsbBlockHeaderSize] != kRadioStreamStart)
        return -1;
    // Computed in int, so a countdown of 255 becomes 256 blocks and is refused instead of wrapping
    // to 0.
    const int firstCountdown = g_UsbReceiveBlock[2];
    const int blocks = firstCountdown + 1;
    if (blocks > static_cast<int>(kMaxReplyBlocks))
        return -1;  // more than the buffer can hold
    if (blocks > 3)
        std::puts("package is much!");
    std::memcpy(g_RadioMessageBuffer, g_UsbReceiveBlock + kUsbBlockHeaderSize, kUsbBlockDataSize);
    // End of the stream bytes actually received.
    std::size_t streamEnd = static_cast<std::size_t>(std::max(0, received - static_cast<int>(kUsbBlockHeaderSize)));

    for (int i = 1; i < blocks; ++i) {
        received = ReceiveBlock(handle);
        if (received < 0)
            return -1;
        // Requires an unbroken countdown: after a first value of 2 the next blocks must carry 1
        // and 0, so a repeated or skipped block ends the receive.
        if (XorChecksum(g_UsbReceiveBlock, static_cast<std::size_t>(received)) != 0
            || g_UsbReceiveBlock[2] != firstCountdown - i)
            return -1;
        std::memcpy(g_RadioMessageBuffer + i * kUsbBlockDataSize, g_UsbReceiveBlock + kUsbBlockHeaderSize,
                    kUsbBlockDataSize);
        // The last block may come short: 112 bytes as the second of two give 500 + 100 = 600.
        streamEnd = i * kUsbBlockDataSize
            + static_cast<std::size_t>(std::max(0, received - static_cast<int>(kUsbBlockHeaderSize)));
    }

    const std::uint16_t replyCommand = byte_order::GetBeU16(g_RadioMessageBuffer + 1);
    // This length comes from the radio, so it is compared with what arrived before it sets the
    // range of the XOR. One full block gives 500 stream bytes and allows a length up to 493.
    const std::uint16_t replyLength = byte_order::GetBeU16(g_RadioMessageBuffer + 3);
    // The checked range, stream bytes 1 .. 6 + length, must lie in what came.
    if (7u + replyLength > streamEnd)
        return -1;
    // The range includes the two checksum bytes, so an intact stream gives 0. The outputs are
    // written only after this, so a failed receive leaves the caller's variables as they were.
    if (XorChecksum(g_RadioMessageBuffer + 1, 6u + replyLength) != 0)
        return -1;
    *command = replyCommand;
    *length = replyLength;
    *payload = replyLength > 0 ? g_RadioMessageBuffer + 5 : nullptr;
    return 0;
}

void AppendHex(std::string& line, const char* format, unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    line += text;
}

}  // namespace

// ---------------------------------------------------------------------------

bool OpenRadioDevice(const std::string& drivePath)
{
    // Runs first, so a failed open leaves no volume at all and the earlier one does not come back.
    CloseRadioDevice();
    const RadioHandle handle = CurrentRadioTransport().Open(drivePath);
    g_hRadioDevice.store(handle);
    return handle != kInvalidRadioHandle;
}

void CloseRadioDevice()
{
    // Swapping the handle out in one step means that of two simultaneous calls only one gets it,
    // and it is closed once.
    const RadioHandle handle = g_hRadioDevice.exchange(kInvalidRadioHandle);
    if (handle != kInvalidRadioHandle)
        CurrentRadioTransport().Close(handle);
}

int WriteUsbBlock(const std::uint8_t* data, std::size_t length)
{
    return WriteUsbBlockTo(g_hRadioDevice.load(), data, length);
}

int WriteUsbBlockTo(RadioHandle handle, const std::uint8_t* data, std::size_t length)
{
    if (handle == kInvalidRadioHandle || (data == nullptr && length > 0))
        return kUsbRequestFailed;
    // The count must drop again on the way out, since a read waits with no time limit for it to
    // reach 0.
    g_ScsiBusy.fetch_add(1);
    const int result = CurrentRadioTransport().WriteBlock(handle, data, length);
    g_ScsiBusy.fetch_sub(1);
    if (result == kUsbOk || result == kUsbDeviceStatus)
        return result;
    return kUsbRequestFailed;
}

int ReadUsbBlock(std::uint8_t* data, std::size_t length)
{
    return ReadUsbBlockFrom(g_hRadioDevice.load(), data, length);
}

int ReadUsbBlockFrom(RadioHandle handle, std::uint8_t* data, std::size_t length)
{
    if (handle == kInvalidRadioHandle || (data == nullptr && length > 0))
        return kUsbRequestFailed;
    // Wait until no request is under way, and claim the flag in the same step.
    for (;;) {
        // A failed exchange stores the observed count in idle, so it has to be 0 again in each
        // round.
        int idle = 0;
        if (g_ScsiBusy.compare_exchange_weak(idle, 1))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const int result = CurrentRadioTransport().ReadBlock(handle, data, length);
    // Subtracts instead of storing 0 because a write may have counted itself in meanwhile: 1
    // becomes 2, and the end of the read must leave 1.
    g_ScsiBusy.fetch_sub(1);
    // The count reported never exceeds the caller's length; the inner min keeps the cast to int
    // from overflowing.
    if (result >= 0)
        return std::min(result, static_cast<int>(std::min<std::size_t>(length, 0x7FFFFFFF)));
    return result == kUsbDeviceStatus ? kUsbDeviceStatus : kUsbRequestFailed;
}

bool WriteUsbBlockRetry(const std::uint8_t* data, std::size_t length)
{
    return WriteUsbBlockToRetry(g_hRadioDevice.load(), data, length);
}

bool WriteUsbBlockToRetry(RadioHandle handle, const std::uint8_t* data, std::size_t length)
{
    const int tries = std::max(1, g_UsbRetryCount.load());
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (attempt > 0)
            PauseMs(g_UsbRetryDelayMs.load());
        const int result = WriteUsbBlockTo(handle, data, length);
        if (result == kUsbOk)
            return true;
        if (result == kUsbRequestFailed)
            return false;
    }
    return false;
}

bool ReadUsbBlockRetry(std::uint8_t* data, std::size_t length)
{
    return ReadUsbBlockFromRetry(g_hRadioDevice.load(), data, length);
}

bool ReadUsbBlockFromRetry(RadioHandle handle, std::uint8_t* data, std::size_t length)
{
    const int tries = std::max(1, g_UsbRetryCount.load());
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (attempt > 0)
            PauseMs(g_UsbRetryDelayMs.load());
        const int result = ReadUsbBlockFrom(handle, data, length);
        // A device status ends this loop too, unlike in ReceiveBlock, which tries it again.
        if (result < 0)
            return false;
        // A short count is not continued: the next try reads from the start of data again.
        if (static_cast<std::size_t>(result) == length)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------

int XorChecksum(const std::uint8_t* bytes, std::size_t length)
{
    // -1 lies outside the range of a sum, so the receive checks, which compare with 0, refuse an
    // empty range too.
    if (bytes == nullptr || length == 0)
        return -1;
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i < length; ++i)
        sum ^= bytes[i];
    return sum;
}

std::size_t RadioMessageBlockCount(std::size_t payloadLength)
{
    // Rounds up: 492 payload bytes give 999 / 500 = 1 block, 493 give 1000 / 500 = 2.
    return (payloadLength + kRadioStreamOverhead + kUsbBlockDataSize - 1) / kUsbBlockDataSize;
}

std::vector<std::uint8_t> BuildRadioMessageStream(std::uint16_t command, std::span<const std::uint8_t> payload)
{
    // The length field has 16 bits, so payload beyond 65535 bytes is cut off.
    const std::size_t length = std::min<std::size_t>(payload.size(), 0xFFFF);
    std::vector<std::uint8_t> stream(length + kRadioStreamOverhead);
    FillStream(command, static_cast<std::uint16_t>(length), payload.data(), stream.data());
    return stream;
}

std::vector<USB_BLOCK_DATA> BuildUsbBlocks(std::span<const std::uint8_t> stream)
{
    // An empty stream still yields one block, with countdown 0 and only padding as data.
    const std::size_t count = std::max<std::size_t>(1, (stream.size() + kUsbBlockDataSize - 1) / kUsbBlockDataSize);
    std::vector<USB_BLOCK_DATA> blocks(count);
    for (std::size_t k = 0; k < count; ++k)
        FillBlock(k, count, stream.data(), stream.size(), reinterpret_cast<std::uint8_t*>(&blocks[k]));
    return blocks;
}

int SendRadioMessage(std::uint16_t command, std::uint16_t length, const std::uint8_t* payload)
{
    return SendRadioMessageTo(g_hRadioDevice.load(), command, length, payload);
}

int SendRadioMessageTo(RadioHandle handle, std::uint16_t command, std::uint16_t length,
                       const std::uint8_t* payload)
{
    if (length != 0 && payload == nullptr)
        return -1;
    if (length > kMaxRequestPayload)
        return -1;
    // Held for all blocks of the message, so two framed messages cannot interleave.
    std::lock_guard lock(g_FramingLock);
    return SendLocked(handle, command, length, payload);
}

int ReceiveRadioMessage(std::uint16_t* command, std::uint16_t* length, const std::uint8_t** payload)
{
    return ReceiveRadioMessageFrom(g_hRadioDevice.load(), command, length, payload);
}

int ReceiveRadioMessageFrom(RadioHandle handle, std::uint16_t* command, std::uint16_t* length,
                            const std::uint8_t** payload)
{
    if (command == nullptr || length == nullptr || payload == nullptr)
        return -2;
    std::lock_guard lock(g_FramingLock);
    return ReceiveLocked(handle, command, length, payload);
}

// ---------------------------------------------------------------------------

std::string FormatSentLogLine(std::uint16_t command, std::uint16_t length, const std::uint8_t* payload)
{
    std::string line = "S:";
    AppendHex(line, "0x%04X  ", command);
    AppendHex(line, "0x%02X  ", length);
    // Byte 0, the mode, stays readable; the 16 bytes after it are masked. The one-byte form of the
    // command is logged in full.
    const bool password = command == RADIO_CMD_OPEN && length == kRadioPasswordPayloadSize;
    for (std::size_t i = 0; payload != nullptr && i < length; ++i) {
        if (password && i >= 1 && i <= kRadioPasswordFieldSize)
            line += "**";
        else
            AppendHex(line, "%02X", payload[i]);
    }
    line += "\r\n";
    return line;
}

std::string FormatReceivedLogLine(std::uint16_t command, std::uint16_t length, const std::uint8_t* payload)
{
    std::string line = "R:";
    AppendHex(line, "0x%04X  ", command);
    AppendHex(line, length < 256 ? "0x%02X  " : "0x%04X  ", length);
    for (std::size_t i = 0; payload != nullptr && i < length; ++i)
        AppendHex(line, "%02X", payload[i]);
    line += "\r\n";
    return line;
}
