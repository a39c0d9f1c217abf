/*
 * Turns a bitmap file into the radio's picture in two steps: LoadBmp checks the headers and keeps
 * the raw pixel rows, then ToPicture flips the row order and packs each pixel into 16 bits.
 * ConvertFile joins the two and maps a failed load to a text id through the wrongForm flag.
 */
#include "radiolink/PowerOnPicture.h"

#include <vector>

#include "common/Globals.h"
#include "common/TextIdsRadiolink.h"
#include "common/ByteOrder.h"
#include "platform/FileRead.h"

bool CDibImage::LoadBmp(std::span<const std::uint8_t> file, bool& wrongForm)
{
    wrongForm = false;
    Free();
    // The header fields are read at fixed offsets below 54, so a shorter file must be turned away
    // first.
    if (file.size() < kPixelOffset)
        return false;

    // Read as signed: a top-down bitmap stores a negative height, and -128 fails the comparison
    // with kHeight.
    const auto width = static_cast<std::int32_t>(byte_order::GetU32(file.data() + 18));
    const auto height = static_cast<std::int32_t>(byte_order::GetU32(file.data() + 22));
    const bool isBitmap = file[0] == 'B' && file[1] == 'M';
    const bool uncompressed = byte_order::GetU32(file.data() + 30) == 0;
    const bool pixelsAt54 = byte_order::GetU32(file.data() + 10) == kPixelOffset;
    if (!isBitmap || !uncompressed || !pixelsAt54 || width != kWidth || height != kHeight ||
        byte_order::GetU16(file.data() + 28) != kBitsPerPixel) {
        wrongForm = true;
        return false;
    }
    if (file.size() < kPixelOffset + kPixelBytes)
        return false;
    // Bytes after the pixel rows are ignored.
    m_Pixels.assign(file.begin() + kPixelOffset, file.begin() + kPixelOffset + kPixelBytes);
    return true;
}

bool CDibImage::LoadBmp(std::u16string_view path, bool& wrongForm)
{
    wrongForm = false;
    Free();
    // The picture is 160 x 128 pixels: a file of many megabytes is none.
    std::vector<std::uint8_t> file;
    const FileReadFault fault = PlatformReadFile(ToFsPath(path), file, std::size_t{64} << 20);
    // An oversized file counts as the wrong form, other read faults as unreadable.
    wrongForm = fault == FileReadFault::TooLarge;
    if (fault != FileReadFault::None)
        return false;
    return LoadBmp(file, wrongForm);
}

void CDibImage::Free()
{
    m_Pixels.clear();
    m_Pixels.shrink_to_fit();
}

std::uint16_t CDibImage::PackRgb565(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    // Red 255, green 128, blue 8 give 0xF800, 0x0400 and 0x0001, together 0xFC01.
    return static_cast<std::uint16_t>(((red & 0xF8) << 8) | ((green & 0xFC) << 3) | (blue >> 3));
}

std::vector<std::uint8_t> CDibImage::ToPicture() const
{
    std::vector<std::uint8_t> picture;
    if (IsEmpty())
        return picture;
    picture.reserve(kPictureBytes);
    // The file's last row is the top of the image, so walking backwards puts the top first.
    for (int row = kHeight - 1; row >= 0; --row) {
        const std::uint8_t* p = m_Pixels.data() + static_cast<std::size_t>(row) * kStride;
        for (int x = 0; x < kWidth; ++x, p += 3) {
            picture.resize(picture.size() + 2);
            byte_order::PutU16(picture.data() + picture.size() - 2, PackRgb565(p[2], p[1], p[0]));
        }
    }
    return picture;
}

namespace PowerOnPicture {

int ConvertFile(std::u16string_view path, std::vector<std::uint8_t>& picture)
{
    CDibImage dib;
    bool wrongForm = false;
    if (!dib.LoadBmp(path, wrongForm))
        return wrongForm ? TextId::DownloadPictureWrongForm : TextId::RwSavedFileOpenFailed;
    picture = dib.ToPicture();
    return 0;
}

std::vector<std::uint8_t> StartPayload()
{
    std::vector<std::uint8_t> payload(2);
    // 40,960 is 0xA000 and fits 16 bits; the payload is 00 A0.
    byte_order::PutU16(payload.data(), static_cast<std::uint16_t>(CDibImage::kPictureBytes));
    return payload;
}

} // namespace PowerOnPicture
