/*
 * Carries a download through its phases: a start exchange, the data in raw blocks, then two
 * closing statuses. A start function must return 0 before RunTransfer is called, since RunTransfer
 * sends data without asking the radio anything first. RunTransfer reads the statuses only when
 * every block was written, and turns the outcome into a text id for the user. Nothing is kept
 * between calls here; the handle, the data and the cancel flag belong to the caller.
 */
#include "radiolink/Download.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "common/Globals.h"
#include "common/TextIdsRadiolink.h"
#include "common/ByteOrder.h"
#include "platform/FileRead.h"
#include "radiolink/RadioComm.h"

namespace RadioDownload {

namespace {

// The largest data file read: far more than any radio's memory.
constexpr std::size_t kLargestDataFile = std::size_t{256} << 20;

// All three bytes must match; on a mismatch EndStatusText takes the third as the radio's status
// code.
constexpr std::array<std::uint8_t, kStatusSize> kFirstStatusOk{0xC2, 0x80, 0x00};
constexpr std::array<std::uint8_t, kStatusSize> kSecondStatusOk{0xC5, 0x00, 0x00};

void PauseMs(int ms)
{
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The length field has 32 bits, so imageLength must fit in them.
bool WriteStartPacket(RadioHandle handle, std::size_t imageLength)
{
    const auto packet = FirmwareStartPacket(static_cast<std::uint32_t>(imageLength));
    return WriteUsbBlockToRetry(handle, packet.data(), packet.size());
}

} // namespace

END_WAITS_DATA EndWaitsFor(DownloadKind kind)
{
    switch (kind) {
    case DownloadKind::Firmware: return {0, 100};
    case DownloadKind::Picture: return {300, 100};
    case DownloadKind::Voice: return {300, 0};
    case DownloadKind::BatchFirmware: return {0, 0};
    case DownloadKind::Language:
    case DownloadKind::Mpt:
    case DownloadKind::Strings:
    // These four kinds share the waits below. Without a default label, compilers can warn when a
    // new kind is not handled here.
    case DownloadKind::AlarmTone: break;
    }
    return {500, 100};
}

int LoadDataFile(std::u16string_view path, std::size_t maxBytes, std::vector<std::uint8_t>& data)
{
    // Cleared first, so that data is empty after any failure and never holds an earlier file.
    data.clear();
    // A file sent only up to maxBytes is read up to there; one sent whole is
    // read whole, and one far larger than a radio takes is refused.
    std::vector<std::uint8_t> bytes;
    // With maxBytes 250000 a longer file is cut to its first 250000 bytes; from 256 MiB upwards
    // the whole file is wanted and 256 MiB becomes the size limit.
    const FileReadPart part = maxBytes < kLargestDataFile ? FileReadPart::Start : FileReadPart::Whole;
    if (PlatformReadFile(ToFsPath(path), bytes, std::min(maxBytes, kLargestDataFile), part) != FileReadFault::None)
        return TextId::RwSavedFileOpenFailed;
    if (bytes.empty())
        return TextId::DownloadEmptyImage;
    data = std::move(bytes);
    return 0;
}

// For 512000 bytes (0x7D000) the packet is C2 00 00 D0 07 00.
std::array<std::uint8_t, kStartPacketSize> FirmwareStartPacket(std::uint32_t imageLength)
{
    std::array<std::uint8_t, kStartPacketSize> packet{0xC2, 0x00};
    byte_order::PutU32(packet.data() + 2, imageLength);
    return packet;
}

std::vector<std::uint8_t> LengthPayload(std::uint32_t length)
{
    std::vector<std::uint8_t> payload(4);
    byte_order::PutU32(payload.data(), length);
    return payload;
}

bool Exchange(RadioHandle handle, std::uint16_t command, std::span<const std::uint8_t> payload,
              std::vector<std::uint8_t>& reply)
{
    reply.clear();
    // Checked before the size is narrowed to 16 bits for the message header below.
    if (payload.size() > kMaxRequestPayload)
        return false;
    if (SendRadioMessageTo(handle, command, static_cast<std::uint16_t>(payload.size()), payload.data()) != 0)
        return false;
    std::uint16_t replyCommand = 0;
    std::uint16_t length = 0;
    const std::uint8_t* bytes = nullptr;
    if (ReceiveRadioMessageFrom(handle, &replyCommand, &length, &bytes) != 0)
        return false;
    // A request 0x4D is answered by 0x804D; a reply to another command fails the exchange.
    if (replyCommand != (command | RADIO_REPLY_FLAG))
        return false;
    // Copied because the bytes lie in the framing's shared buffer, which a later message may
    // overwrite. A matching reply without payload still succeeds and leaves reply empty, so
    // callers that need bytes must check its size.
    if (length > 0 && bytes != nullptr)
        reply.assign(bytes, bytes + length);
    return true;
}

// The radio's answer is judged before anything raw is written, but a refusal is returned only
// after the start packet and abort byte have gone out. verdict is left untouched when the query
// itself fails.
int StartFirmware(RadioHandle handle, const FIRMWARE_TRAILER_DATA& trailer, std::size_t imageLength,
                  bool variantFlag, FamilyRules rules, FirmwareFile::FirmwareVerdict* verdict)
{
    const std::uint8_t query[2] = {0x00, trailer.image_type};
    std::vector<std::uint8_t> reply;
    if (!Exchange(handle, RADIO_CMD_FIRMWARE_QUERY, query, reply))
        return TextId::DownloadStartFailed;
    const FirmwareFile::FirmwareVerdict judged = FirmwareFile::JudgeFirmwareReply(reply, trailer, variantFlag, rules);
    if (verdict != nullptr)
        *verdict = judged;
    if (judged.textId == TextId::DownloadStartFailed)
        return judged.textId; // a reply too short to judge: nothing more is sent

    if (!WriteStartPacket(handle, imageLength))
        return TextId::DownloadFailed;
    if (judged.textId == 0)
        return 0;
    const std::uint8_t abort = kFirmwareAbortByte;
    // The write's result is ignored: the refusal is what the caller must report, whether or not
    // the abort byte arrives.
    WriteUsbBlockToRetry(handle, &abort, 1);
    return judged.textId;
}

int StartMpt(RadioHandle handle, std::uint8_t imageType, std::size_t imageLength)
{
    const std::uint8_t payload[2] = {0x00, imageType};
    std::vector<std::uint8_t> reply;
    // Just the reply's command is checked; its payload is not looked at.
    if (!Exchange(handle, RADIO_CMD_LOAD_MPT, payload, reply))
        return TextId::DownloadStartFailed;
    if (!WriteStartPacket(handle, imageLength))
        return TextId::DownloadFailed;
    return 0;
}

int StartSimple(RadioHandle handle, std::uint16_t command, std::span<const std::uint8_t> payload,
                std::vector<std::uint8_t>* reply)
{
    std::vector<std::uint8_t> local;
    // Exchange needs somewhere to put the reply, so local serves callers that don't want it. After
    // a failure the caller's vector is empty.
    if (!Exchange(handle, command, payload, reply != nullptr ? *reply : local))
        return TextId::DownloadStartFailed;
    return 0;
}

int ChunkCount(std::size_t length)
{
    // Rounds down: 1000 bytes count as 1 although they go out as two chunks, 512 and 488. The
    // remainder is the last chunk, which is not reported.
    return static_cast<int>(length / kChunkSize);
}

// Empty data writes nothing and returns true. A false result does not tell a cancel from a failed
// write.
bool SendBlocks(RadioHandle handle, std::span<const std::uint8_t> data, const ChunkCallback& onChunk,
                const std::atomic<bool>* cancel)
{
    const int count = ChunkCount(data.size());
    int counter = 0;
    for (std::size_t offset = 0; offset < data.size(); offset += kChunkSize) {
        // Looked at between chunks only, so a write already under way finishes before a cancel
        // takes effect.
        if (cancel != nullptr && cancel->load())
            return false;
        const std::size_t length = std::min(kChunkSize, data.size() - offset);
        if (!WriteUsbBlockToRetry(handle, data.data() + offset, length))
            return false;
        const bool last = offset + length >= data.size();
        // 1000 bytes report (1, 1) once; 1024 bytes report (1, 2) once and never reach 2, so
        // completion must be taken from the result. Reaching this needs more than 512 bytes, so
        // count is at least 1 in the callback.
        if (!last) {
            counter = std::min(counter + 1, count);
            if (onChunk)
                onChunk(counter, count);
        }
    }
    return true;
}

END_STATUS_DATA ReadEndStatuses(RadioHandle handle, END_WAITS_DATA waits)
{
    END_STATUS_DATA end;
    end.first.fill(0xFF);
    end.firstRead = ReadUsbBlockFromRetry(handle, end.first.data(), kStatusSize);
    end.firstMatched = end.firstRead && end.first == kFirstStatusOk;
    // The second status keeps its FF bytes and secondRead stays false, and neither wait is made.
    if (!end.firstMatched)
        return end;
    PauseMs(waits.afterFirstMs);
    end.second.fill(0xFF);
    end.secondRead = ReadUsbBlockFromRetry(handle, end.second.data(), kStatusSize);
    // Waits even when the second read failed or did not match.
    PauseMs(waits.afterSecondMs);
    end.secondMatched = end.secondRead && end.second == kSecondStatusOk;
    return end;
}

int EndStatusText(DownloadKind kind, const END_STATUS_DATA& end)
{
    if (kind == DownloadKind::BatchFirmware)
        return end.Ok() ? TextId::BatchSlotDone : TextId::BatchSlotFailed;
    if (end.Ok())
        return TextId::DownloadDone;
    if (kind != DownloadKind::Firmware)
        return TextId::DownloadFailed;
    // Selects the status that went wrong: the second if the first matched, else the first. If it
    // was never read its bytes are just the FF fill, so the plain failure text is used.
    const bool read = end.firstMatched ? end.secondRead : end.firstRead;
    if (!read)
        return TextId::DownloadFailed;
    // A first status of C2 80 05 gives 91019 + 5 = 91024.
    return RadioStatusText(end.firstMatched ? end.second[2] : end.first[2]);
}

int RadioStatusText(std::uint8_t status)
{
    const int id = TextId::DownloadRadioStatusBase + status;
    // One id of the range carries the masked-keys refusal; its status gets
    // the plain failure text rather than a message about keys.
    return id == TextId::RwKeysMasked ? TextId::DownloadFailed : id;
}

TRANSFER_RESULT_DATA RunTransfer(RadioHandle handle, DownloadKind kind, std::span<const std::uint8_t> data,
                                 const ChunkCallback& onChunk, const std::atomic<bool>* cancel)
{
    return RunTransfer(handle, kind, data, EndWaitsFor(kind), onChunk, cancel);
}

TRANSFER_RESULT_DATA RunTransfer(RadioHandle handle, DownloadKind kind, std::span<const std::uint8_t> data,
                                 END_WAITS_DATA waits, const ChunkCallback& onChunk, const std::atomic<bool>* cancel)
{
    TRANSFER_RESULT_DATA result;
    result.blocksSent = SendBlocks(handle, data, onChunk, cancel);
    // A cancelled transfer ends here too and gets the same failure text as a failed write; callers
    // that must tell them apart have to check their own cancel flag. result.end keeps its
    // defaults, so Ok() is false.
    if (!result.blocksSent) {
        result.textId = kind == DownloadKind::BatchFirmware ? TextId::BatchSlotFailed : TextId::DownloadFailed;
        return result;
    }
    result.end = ReadEndStatuses(handle, waits);
    result.textId = EndStatusText(kind, result.end);
    return result;
}

} // namespace RadioDownload
