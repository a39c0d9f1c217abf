/*
 * Cuts an image file into image and trailer, and decides whether the image suits a radio.
 * LoadImageFile reads the file and leaves the cutting to SplitImageFile. JudgeFirmwareReply then
 * turns the trailer character and the radio's model into family numbers and compares them by the
 * chosen rules, along with the variant flag that ApplyVariantCharacter set beforehand.
 */
#include "radiolink/FirmwareFile.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "common/Globals.h"
#include "common/RadioIdentity.h"
#include "common/TextIdsRadiolink.h"
#include "model/ModelCapabilities.h"
#include "platform/FileRead.h"

namespace FirmwareFile {

namespace {

bool Contains(std::initializer_list<int> values, int value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

} // namespace

// A file of 1010 bytes gives an image of 1000, with the trailer read from offset 1000. One of
// exactly 10 bytes with a nonzero type is refused as empty.
int SplitImageFile(std::span<const std::uint8_t> file, FIRMWARE_TRAILER_DATA& trailer,
                   std::vector<std::uint8_t>& image)
{
    image.clear();
    trailer = FIRMWARE_TRAILER_DATA{};
    if (file.size() < kTrailerSize)
        return TextId::DownloadEmptyImage;
    const std::size_t length = file.size() - kTrailerSize;
    std::memcpy(&trailer, file.data() + length, kTrailerSize);
    if (trailer.image_type == 0)
        return TextId::DownloadNotAnImage;
    if (length == 0)
        return TextId::DownloadEmptyImage;
    image.assign(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
    return 0;
}

int LoadImageFile(std::u16string_view path, int openFailedText, FIRMWARE_TRAILER_DATA& trailer,
                  std::vector<std::uint8_t>& image)
{
    image.clear();
    trailer = FIRMWARE_TRAILER_DATA{};
    // A radio's image is a few megabytes: a file of a gigabyte is none.
    std::vector<std::uint8_t> file;
    // Over 1,073,741,824 bytes the file counts as no image, not as unreadable.
    if (const FileReadFault fault = PlatformReadFile(ToFsPath(path), file, std::size_t{1} << 30);
        fault != FileReadFault::None)
        return fault == FileReadFault::TooLarge ? TextId::DownloadNotAnImage : openFailedText;
    return SplitImageFile(file, trailer, image);
}

// Several characters may share a family ('2' and '3' both give 2), and the numbers do not follow
// the letters' order: 'I' gives 14, 'K' 13.
std::uint8_t FamilyFromTrailer(std::uint8_t character)
{
    switch (character) {
    case '0': return 0;
    case '1': return 1;
    case '2':
    case '3': return 2;
    case '4':
    case '5': return 3;
    case '6': return 4;
    case '7': return 5;
    case '9': return 6;
    case 'A': return 7;
    case 'C': return 9;
    case 'F': return 10;
    case 'G': return 11;
    case 'H': return 12;
    case 'I': return 14;
    case 'K': return 13;
    case 'L': return 19;
    default: return kNoFileFamily;
    }
}

std::uint8_t FamilyFromModel(std::u16string_view modelName, std::uint8_t subType)
{
    const MODEL_CAPS_DATA* row = ModelCaps::Find(modelName);
    // A negative family in the table is treated like an unknown model.
    if (row == nullptr || row->firmwareFamily < 0)
        return kUnknownRadioFamily;
    // Sub-types 2, 4, 50 and 52 use the conventional family if the row has one.
    if (row->firmwareFamilyConventional >= 0 && Contains({2, 4, 50, 52}, subType))
        return static_cast<std::uint8_t>(row->firmwareFamilyConventional);
    return static_cast<std::uint8_t>(row->firmwareFamily);
}

bool IsFamilyCompatible(int radioFamily, int fileFamily, int subType, int firmwareNumber,
                        FamilyRules rules)
{
    // Batch rules ignore sub-type and firmware number. File family 13 on radio family 9 passes
    // under Single but not here.
    if (rules == FamilyRules::Batch) {
        switch (radioFamily) {
        case 0: return Contains({0, 9, 13}, fileFamily);
        case 9: return Contains({9, 0}, fileFamily);
        default: return fileFamily == radioFamily;
        }
    }
    switch (radioFamily) {
    case 0: return Contains({0, 9, 13}, fileFamily);
    case 2:
        if (fileFamily == 2)
            return true;
        // Besides family 2, sub-types 18 and 20 take family 4, the others 13.
        return fileFamily == ((subType == 18 || subType == 20) ? 4 : 13);
    // Firmware number 199 takes only family 5, 200 only family 14.
    case 5: return firmwareNumber <= 199 ? fileFamily == 5 : fileFamily == 14;
    case 9: return Contains({9, 0, 13}, fileFamily);
    // Unknown radios (238) and unknown characters (255) differ, so they never match each other.
    default: return fileFamily == radioFamily;
    }
}

void ApplyVariantCharacter(std::uint8_t character, bool& variantFlag)
{
    if (character == '1')
        variantFlag = true;
    else if (character == '0')
        variantFlag = false;
}

bool IsVariantAccepted(bool variantFlag, std::uint8_t marker)
{
    return variantFlag == (marker == kVariantMarker);
}

FirmwareVerdict JudgeFirmwareReply(std::span<const std::uint8_t> replyPayload,
                                   const FIRMWARE_TRAILER_DATA& trailer, bool variantFlag,
                                   FamilyRules rules)
{
    FirmwareVerdict verdict;
    verdict.fileFamily = FamilyFromTrailer(trailer.family);
    if (replyPayload.size() < kQueryReplyMinLength) {
        verdict.textId = TextId::DownloadStartFailed;
        return verdict;
    }
    RADIO_IDENTITY_DATA identity{};
    // The record fills bytes 3 to 170, so the length test above also covers the marker, its last
    // byte.
    std::memcpy(&identity, replyPayload.data() + 3, sizeof identity);
    std::uint8_t subType = 0, bandIndex = 0, attribute = 0;
    CRadioIdentity::ParseRadioIdentity(verdict.modelName, subType, bandIndex, attribute, identity);
    // Must follow ParseRadioIdentity, which sets this number from the reply.
    verdict.firmwareNumber = g_RadioFirmwareNumber.load(std::memory_order_relaxed);
    verdict.radioFamily = FamilyFromModel(verdict.modelName, subType);

    const bool compatible = IsFamilyCompatible(verdict.radioFamily, verdict.fileFamily, subType,
                                               verdict.firmwareNumber, rules);
    if (!IsVariantAccepted(variantFlag, replyPayload[kVariantMarkerOffset]))
        verdict.textId = TextId::DownloadVariantMismatch;
    else if (!compatible)
        verdict.textId = TextId::RwModelMismatch;
    return verdict;
}

} // namespace FirmwareFile
