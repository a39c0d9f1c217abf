#pragma once
// The power-on picture: a 24-bit 160 x 128 Windows bitmap file turned into
// the 40,960-byte RGB565 picture a radio shows at power-on.
//
// Accepted file: "BM", an uncompressed 24-bit bitmap of exactly 160 x 128
// pixels stored bottom-up, whose pixel rows start at offset 54 (a 40-byte
// information header). Output: the rows from the top of the image down, each
// pixel a little-endian 16-bit value (red 5 bits, green 6, blue 5).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The loaded bitmap: 24-bit pixel rows, bottom row first, each row stride
// bytes (padded to a multiple of 4), each pixel blue, green, red.
class CDibImage
{
public:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 128;
    static constexpr int kBitsPerPixel = 24;
    static constexpr std::size_t kFileHeaderSize = 14;
    static constexpr std::size_t kInfoHeaderSize = 40;
    static constexpr std::size_t kPixelOffset = kFileHeaderSize + kInfoHeaderSize; // 54
    static constexpr std::size_t kStride = 480;
    static constexpr std::size_t kPixelBytes = kStride * kHeight;                  // 61,440
    static constexpr std::size_t kPictureBytes = kWidth * kHeight * 2;             // 40,960

    // Reads the bitmap from a whole file's bytes. False with wrongForm clear
    // when the headers or the pixel rows are cut short; false with wrongForm
    // set when the file is not a bitmap of the accepted form. A failed load
    // leaves the image empty.
    bool LoadBmp(std::span<const std::uint8_t> file, bool& wrongForm);
    // The same for the file at path; a file that cannot be read gives false
    // with wrongForm clear.
    bool LoadBmp(std::u16string_view path, bool& wrongForm);

    void Free();
    bool IsEmpty() const { return m_Pixels.empty(); }
    int Width() const { return IsEmpty() ? 0 : kWidth; }
    int Height() const { return IsEmpty() ? 0 : kHeight; }
    // The pixel rows as they stood in the file (bottom row first).
    const std::vector<std::uint8_t>& Pixels() const { return m_Pixels; }

    // (red & 0xF8) << 8 | (green & 0xFC) << 3 | blue >> 3.
    static std::uint16_t PackRgb565(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

    // The radio's picture of the loaded bitmap (kPictureBytes bytes, top row
    // first); empty when nothing is loaded.
    std::vector<std::uint8_t> ToPicture() const;

private:
    std::vector<std::uint8_t> m_Pixels;
};

namespace PowerOnPicture {

// Loads the file at path and converts it. 0 with picture set; otherwise the
// text of the refusal: 251 for a file of another form, 207 for a file that
// cannot be read or whose pixel data is short. picture is left unchanged on
// a refusal.
int ConvertFile(std::u16string_view path, std::vector<std::uint8_t>& picture);

// The start command's payload: the picture length as u16 little-endian.
std::vector<std::uint8_t> StartPayload();

} // namespace PowerOnPicture
