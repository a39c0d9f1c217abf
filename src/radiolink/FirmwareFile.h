#pragma once
// Firmware and MPT1327 data image files (".bin"): the image followed by a
// 10-byte trailer, and the rules that decide whether an image may go into
// the radio that answered the firmware query.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The trailer that ends a firmware or MPT1327 data file. It is never sent.
struct FIRMWARE_TRAILER_DATA
{
    std::uint8_t reserved0[4]; // 0: not interpreted
    std::uint8_t image_type;   // 4: 0 = not a downloadable image; else sent in the start command
    std::uint8_t family;       // 5: family character (firmware only)
    std::uint8_t reserved6[3]; // 6: not interpreted
    std::uint8_t variant;      // 9: '1' sets the variant flag, '0' clears it (firmware only)
};
static_assert(sizeof(FIRMWARE_TRAILER_DATA) == 10);

// Which compatibility rules apply: the single-radio download dialog or the
// batch download.
enum class FamilyRules
{
    Single,
    Batch,
};

namespace FirmwareFile {

inline constexpr std::size_t kTrailerSize = sizeof(FIRMWARE_TRAILER_DATA);
// File family of a family character no radio family equals.
inline constexpr std::uint8_t kNoFileFamily = 255;
// Radio family of a model name that matches no file family.
inline constexpr std::uint8_t kUnknownRadioFamily = 238;
// Identity byte that marks a variant radio.
inline constexpr std::uint8_t kVariantMarker = 0xA5;
// Bytes the firmware query's reply payload needs: status byte, two unused
// bytes and the 168-byte identity record (the variant marker is byte 170).
inline constexpr std::size_t kQueryReplyMinLength = 171;
inline constexpr std::size_t kVariantMarkerOffset = 170;

// Splits a whole file into its image and trailer. Returns 0 on success, or
// the text id of the refusal: a file shorter than the trailer or an image of
// length 0 gives 90051, a trailer image type of 0 gives 90049 (tested first
// when the trailer exists). On a refusal image is left empty.
int SplitImageFile(std::span<const std::uint8_t> file, FIRMWARE_TRAILER_DATA& trailer,
                   std::vector<std::uint8_t>& image);

// Reads the file at path and splits it as SplitImageFile does; a file that
// cannot be opened or read gives openFailedText (90048 for firmware, 207 for
// MPT1327 data).
int LoadImageFile(std::u16string_view path, int openFailedText, FIRMWARE_TRAILER_DATA& trailer,
                  std::vector<std::uint8_t>& image);

// The file family of a trailer family character.
std::uint8_t FamilyFromTrailer(std::uint8_t character);

// The radio family of a model name (exact, case-sensitive) and sub-type code.
std::uint8_t FamilyFromModel(std::u16string_view modelName, std::uint8_t subType);

// True when an image of file family fileFamily may go into a radio of
// radioFamily under the given rules.
bool IsFamilyCompatible(int radioFamily, int fileFamily, int subType, int firmwareNumber,
                        FamilyRules rules);

// Applies trailer byte 9 to the variant flag: '1' sets it, '0' clears it,
// anything else leaves it.
void ApplyVariantCharacter(std::uint8_t character, bool& variantFlag);

// True when the variant flag agrees with the radio's variant marker.
bool IsVariantAccepted(bool variantFlag, std::uint8_t marker);

// What the firmware query's reply decides.
struct FirmwareVerdict
{
    int textId = 0;                 // 0: the image may go; else 90050, 80078 or 80009
    std::uint8_t radioFamily = 0;
    std::uint8_t fileFamily = 0;
    std::u16string modelName;
    int firmwareNumber = 0;
};

// Judges an image against the radio that sent replyPayload (the payload of
// the 0x80C1 reply, status byte first). A reply shorter than
// kQueryReplyMinLength gives 90050 and nothing else is decided; a variant
// mismatch gives 80078 (before the family check), an incompatible family
// 80009. Decodes the identity through CRadioIdentity::ParseRadioIdentity,
// which also sets g_RadioFirmwareNumber.
FirmwareVerdict JudgeFirmwareReply(std::span<const std::uint8_t> replyPayload,
                                   const FIRMWARE_TRAILER_DATA& trailer, bool variantFlag,
                                   FamilyRules rules);

} // namespace FirmwareFile
