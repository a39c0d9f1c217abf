// Power-on picture: bitmap checks and the RGB565 conversion.
#include "radiolink/PowerOnPicture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/TextIdsRadiolink.h"
#include "support/TempDir.h"

namespace {

// Builds 160 by 128 bitmap files in memory, has CDibImage and PowerOnPicture convert them, and
// checks the RGB565 bytes or the kind of refusal. MakeBmp asks a function for the colour at each
// image position, so a test can work out what any pixel must become, and PictureAt reads that
// pixel back from the result. The refusal tests start from a good file and spoil it in one
// respect. PutU32 writes the header fields low byte first, as the bitmap format stores them.
void PutU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

struct Rgb
{
    std::uint8_t r, g, b;
};

// A bottom-up 24-bit bitmap file; pixel(x, y) gives the colour with y = 0 the
// top row of the image.
std::vector<std::uint8_t> MakeBmp(const std::function<Rgb(int, int)>& pixel, int width = 160, int height = 128,
                                  int bits = 24)
{
    // The bytes left at zero matter too: a compression field of 0 at offset 30 means uncompressed
    // pixels.
    std::vector<std::uint8_t> file(54, 0);
    file[0] = 'B';
    file[1] = 'M';
    // The pixels start at 54, straight after the 14-byte file header and the 40-byte info header.
    PutU32(file, 10, 54);
    PutU32(file, 14, 40);
    PutU32(file, 18, static_cast<std::uint32_t>(width));
    PutU32(file, 22, static_cast<std::uint32_t>(height));
    file[26] = 1;
    file[28] = static_cast<std::uint8_t>(bits);
    // The loops use fixed sizes, so width, height and bits change the header only. A row is 160 *
    // 3 = 480 bytes, a multiple of four, and therefore needs no padding.
    for (int fileRow = 0; fileRow < 128; ++fileRow) {
        // Rows are stored bottom-up: file row 0 is image row 127 and file row 127 is image row 0.
        const int y = 127 - fileRow;
        for (int x = 0; x < 160; ++x) {
            const Rgb c = pixel(x, y);
            file.push_back(c.b);
            file.push_back(c.g);
            file.push_back(c.r);
        }
    }
    // The size is known only once the pixels are in: 54 + 61440 = 61494 bytes.
    PutU32(file, 2, static_cast<std::uint32_t>(file.size()));
    return file;
}

std::uint16_t PictureAt(const std::vector<std::uint8_t>& picture, int x, int y)
{
    // Two bytes per pixel, rows from the top. The last pixel, (159, 127), is at (127 * 160 + 159)
    // * 2 = 40958, the final pair of 40960 bytes.
    const std::size_t at = (static_cast<std::size_t>(y) * 160 + x) * 2;
    return static_cast<std::uint16_t>(picture[at] | (picture[at + 1] << 8));
}

TEST(PowerOnPictureTest, PacksColoursAsTheRadioWantsThem)
{
    struct Case
    {
        Rgb colour;
        std::uint16_t packed;
    };
    // Red and blue keep their top five bits and green its top six. For the first colour 0x12 >> 3
    // = 2, 0x34 >> 2 = 13 and 0x56 >> 3 = 10, which pack to 0x1000 + 0x01A0 + 0x000A = 0x11AA. The
    // last colour has only bits that are cut off, and they are not rounded up.
    const Case cases[] = {
        {{0x12, 0x34, 0x56}, 0x11AA}, {{0xFF, 0x00, 0x00}, 0xF800}, {{0x00, 0xFF, 0x00}, 0x07E0},
        {{0x00, 0x00, 0xFF}, 0x001F}, {{0xFF, 0xFF, 0xFF}, 0xFFFF}, {{0x07, 0x03, 0x07}, 0x0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.packed);
        EXPECT_EQ(CDibImage::PackRgb565(c.colour.r, c.colour.g, c.colour.b), c.packed);
    }
}

TEST(PowerOnPictureTest, ConvertsTopRowFirstLittleEndian)
{
    // Top row: red 0x12, green 0x34, blue 0x56; left column pure red; the
    // rest encodes its position.
    const auto pixel = [](int x, int y) -> Rgb {
        // Tested before the left column, so the corner (0, 0) belongs to the top row and the red
        // column begins at y = 1.
        if (y == 0)
            return {0x12, 0x34, 0x56};
        if (x == 0)
            return {0xFF, 0, 0};
        return {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y * 2), static_cast<std::uint8_t>(x + y)};
    };
    const std::vector<std::uint8_t> file = MakeBmp(pixel);
    CDibImage dib;
    // Starts as true, so LoadBmp has to clear it itself for the check below to hold.
    bool wrongForm = true;
    ASSERT_TRUE(dib.LoadBmp(file, wrongForm));
    EXPECT_FALSE(wrongForm);
    const std::vector<std::uint8_t> picture = dib.ToPicture();
    ASSERT_EQ(picture.size(), 40960u);

    // The first 320 bytes are the top row, 0x11AA in each pixel with the low byte first. A picture
    // left bottom-up would fail here.
    for (int i = 0; i < 320; i += 2) {
        SCOPED_TRACE(i);
        EXPECT_EQ(picture[i], 0xAA);
        EXPECT_EQ(picture[i + 1], 0x11);
    }
    EXPECT_EQ(picture[320], 0x00) << "pure red, low byte";
    EXPECT_EQ(picture[321], 0xF8) << "pure red, high byte";
    for (int y : {1, 2, 64, 127})
        for (int x : {1, 80, 159}) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const Rgb c = pixel(x, y);
            EXPECT_EQ(PictureAt(picture, x, y), CDibImage::PackRgb565(c.r, c.g, c.b));
        }
}

TEST(PowerOnPictureTest, RefusesOtherForms)
{
    const auto grey = [](int, int) -> Rgb { return {0x80, 0x80, 0x80}; };
    struct Case
    {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
        bool wrongForm;
    };
    // The first seven cases spoil header fields and are told as a wrong form, a height of -128
    // being how a bitmap marks top-down rows. The last three keep the fields but cut the file, to
    // 61493, 54 and 53 bytes, and are not told as a wrong form.
    const Case cases[] = {
        {"32 bits per pixel", [](auto& f) { f[28] = 32; }, true},
        {"top-down", [](auto& f) { PutU32(f, 22, static_cast<std::uint32_t>(-128)); }, true},
        {"width 161", [](auto& f) { PutU32(f, 18, 161); }, true},
        {"height 127", [](auto& f) { PutU32(f, 22, 127); }, true},
        {"no BM", [](auto& f) { f[0] = 'X'; }, true},
        {"compressed", [](auto& f) { PutU32(f, 30, 1); }, true},
        {"pixels at 122", [](auto& f) { PutU32(f, 10, 122); PutU32(f, 14, 108); }, true},
        {"pixel data one byte short", [](auto& f) { f.pop_back(); }, false},
        {"headers only", [](auto& f) { f.resize(54); }, false},
        {"headers cut", [](auto& f) { f.resize(53); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> file = MakeBmp(grey);
        c.spoil(file);
        CDibImage dib;
        // Starts as the opposite of what is expected, so a LoadBmp that leaves the flag alone
        // fails.
        bool wrongForm = !c.wrongForm;
        EXPECT_FALSE(dib.LoadBmp(file, wrongForm));
        EXPECT_EQ(wrongForm, c.wrongForm);
        EXPECT_TRUE(dib.IsEmpty());
        EXPECT_TRUE(dib.ToPicture().empty());
    }
}

TEST(PowerOnPictureTest, ConvertFileGivesTheRefusalTexts)
{
    TempDir dir;
    // The stream is closed when the lambda returns, so the file is complete before ConvertFile
    // opens it.
    const auto write = [&](const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return (dir / name).u16string();
    };
    const auto blue = [](int, int) -> Rgb { return {0, 0, 0xFF}; };
    std::vector<std::uint8_t> good = MakeBmp(blue);
    std::vector<std::uint8_t> deep = good;
    deep[28] = 32;
    std::vector<std::uint8_t> shortData = good;
    // One byte less than the 160 * 128 * 3 = 61440 bytes of pixels that the header promises.
    shortData.resize(54 + 61439);

    // Ten marker bytes, unlike any real picture in size, so that a refusal that clears or partly
    // fills the output shows.
    const std::vector<std::uint8_t> previous(10, 0x77);
    std::vector<std::uint8_t> picture = previous;
    EXPECT_EQ(PowerOnPicture::ConvertFile(write("deep.bmp", deep), picture), TextId::DownloadPictureWrongForm);
    EXPECT_EQ(PowerOnPicture::ConvertFile(write("short.bmp", shortData), picture), TextId::RwSavedFileOpenFailed);
    EXPECT_EQ(PowerOnPicture::ConvertFile((dir / "none.bmp").u16string(), picture), TextId::RwSavedFileOpenFailed);
    EXPECT_EQ(picture, previous) << "a refusal keeps the converted picture";

    ASSERT_EQ(PowerOnPicture::ConvertFile(write("good.bmp", good), picture), 0);
    ASSERT_EQ(picture.size(), 40960u);
    EXPECT_EQ(PictureAt(picture, 0, 0), 0x001F);
    EXPECT_EQ(PictureAt(picture, 159, 127), 0x001F);

    // Read low byte first, the payload is 0xA000, which is 40960, the size of a converted picture.
    EXPECT_EQ(PowerOnPicture::StartPayload(), (std::vector<std::uint8_t>{0x00, 0xA0}));
}

} // namespace
