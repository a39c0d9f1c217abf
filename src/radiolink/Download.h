#pragma once
// Downloads into a radio: the start commands, the raw start packet and abort
// byte, the 512-byte data chunks and the two closing statuses.
//
// Start commands are framed exchanges and belong on the user-interface
// thread (the framing has one shared buffer); the block and end phases use
// raw block transfers only and may run on a worker, one per radio volume.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "radiolink/FirmwareFile.h"
#include "radiolink/RadioTransport.h"

namespace RadioDownload {

enum class DownloadKind
{
    Firmware,      // file download dialog
    Language,
    Picture,
    Mpt,
    Strings,
    AlarmTone,
    Voice,         // one voice prompt group
    BatchFirmware, // batch download, one radio
};

inline constexpr std::size_t kChunkSize = 512;
inline constexpr std::size_t kStartPacketSize = 6;
inline constexpr std::uint8_t kFirmwareAbortByte = 0xFF;
inline constexpr std::size_t kStatusSize = 3;
// An alarm tone sends at most this many bytes of its file.
inline constexpr std::size_t kMaxAlarmToneBytes = 250000;

// Waits of the end phase: after the first status (D1) and after the second (D2).
struct END_WAITS_DATA
{
    int afterFirstMs;
    int afterSecondMs;
};
END_WAITS_DATA EndWaitsFor(DownloadKind kind);

// Reads the data of a language pack or alarm tone file: at most maxBytes
// from its start. 0; 207 when the file cannot be read; 90051 when it is empty
// (there would be nothing to send).
int LoadDataFile(std::u16string_view path, std::size_t maxBytes, std::vector<std::uint8_t>& data);

// C2 00, then the image length as u32 little-endian.
std::array<std::uint8_t, kStartPacketSize> FirmwareStartPacket(std::uint32_t imageLength);
// A length as u32 little-endian (language, string table, alarm tone starts).
std::vector<std::uint8_t> LengthPayload(std::uint32_t length);

// One framed exchange on handle: true when both calls succeed and the reply
// command is command | 0x8000; reply then holds a copy of the reply payload.
bool Exchange(RadioHandle handle, std::uint16_t command, std::span<const std::uint8_t> payload,
              std::vector<std::uint8_t>& reply);

// Firmware start (the caller has opened the radio and made any pause it
// needs first): query C1 [00 type], judge the reply under rules, always
// write the start packet, then the abort byte when the image is refused.
// 0 when the block phase may follow; else 90050 (no or short reply), 90046
// (start packet not written), 80078 (variant) or 80009 (family).
int StartFirmware(RadioHandle handle, const FIRMWARE_TRAILER_DATA& trailer, std::size_t imageLength,
                  bool variantFlag, FamilyRules rules, FirmwareFile::FirmwareVerdict* verdict = nullptr);

// MPT1327 data start: 4F [00 type], then the start packet. 0, 90050 or 90046.
int StartMpt(RadioHandle handle, std::uint8_t imageType, std::size_t imageLength);

// Language (4D), picture (4E), string table (52) and alarm tone (5C): one
// exchange. 0 or 90050; reply, when given, receives the reply payload.
int StartSimple(RadioHandle handle, std::uint16_t command, std::span<const std::uint8_t> payload,
                std::vector<std::uint8_t>* reply = nullptr);

// The progress count of data of length bytes: length / 512.
int ChunkCount(std::size_t length);

// Called after each chunk that is not the last: the chunk counter (at most
// count) and count.
using ChunkCallback = std::function<void(int counter, int count)>;

// Block phase: data in 512-byte raw writes, the last one the remainder.
// False at the first failed write, or before the next chunk once cancel is
// set.
bool SendBlocks(RadioHandle handle, std::span<const std::uint8_t> data, const ChunkCallback& onChunk = {},
                const std::atomic<bool>* cancel = nullptr);

struct END_STATUS_DATA
{
    bool firstRead = false;
    bool firstMatched = false;
    bool secondRead = false;
    bool secondMatched = false;
    std::array<std::uint8_t, kStatusSize> first{0xFF, 0xFF, 0xFF};
    std::array<std::uint8_t, kStatusSize> second{0xFF, 0xFF, 0xFF};

    bool Ok() const { return firstMatched && secondMatched; }
};

// End phase: 3-byte read expecting C2 80 00; wait D1; 3-byte read expecting
// C5 00 00; wait D2. The second status is read only after a matching first.
END_STATUS_DATA ReadEndStatuses(RadioHandle handle, END_WAITS_DATA waits);

// The result text of an end phase: 90045 on success; on failure 90046, or for
// the single-radio firmware download 91019 + the third byte of the status
// that did not match when it was read. Batch: 80043 / 80019.
int EndStatusText(DownloadKind kind, const END_STATUS_DATA& end);
// The text naming a radio status: 91019 + status, except for the one id of
// that range that names the masked-keys refusal (status 14), which gives
// 90046.
int RadioStatusText(std::uint8_t status);

struct TRANSFER_RESULT_DATA
{
    bool blocksSent = false;
    END_STATUS_DATA end;
    int textId = 0;

    bool Ok() const { return blocksSent && end.Ok(); }
};

// Block and end phase of one download with the kind's waits (or the ones
// given); a failed chunk reads no statuses and gives the failure text 90046
// (80019 for the batch).
TRANSFER_RESULT_DATA RunTransfer(RadioHandle handle, DownloadKind kind, std::span<const std::uint8_t> data,
                                 const ChunkCallback& onChunk = {}, const std::atomic<bool>* cancel = nullptr);
TRANSFER_RESULT_DATA RunTransfer(RadioHandle handle, DownloadKind kind, std::span<const std::uint8_t> data,
                                 END_WAITS_DATA waits, const ChunkCallback& onChunk = {},
                                 const std::atomic<bool>* cancel = nullptr);

} // namespace RadioDownload
