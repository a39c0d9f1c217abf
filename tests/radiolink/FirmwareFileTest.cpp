// Firmware image files: trailer, family tables, compatibility and variant rules.
#include "radiolink/FirmwareFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "common/RadioIdentity.h"
#include "common/TextIdsRadiolink.h"
#include "support/TempDir.h"

namespace {

using namespace FirmwareFile;

// Builds a file in the layout the loader splits: imageLength pattern bytes, then a 10-byte
// trailer. A length of 0 gives a file that is all trailer, which two of the refusal cases use. The
// defaults '7' and '0' mean family 5 and a plain image.
std::vector<std::uint8_t> MakeFile(std::size_t imageLength, std::uint8_t type, char family = '7',
                                   char variant = '0')
{
    std::vector<std::uint8_t> file(imageLength);
    // The cast wraps at 256: byte 36 is 255 and byte 37 is 6. As 7 is odd, the pattern repeats
    // only after 256 bytes, so an image shifted by less than that does not compare equal.
    for (std::size_t i = 0; i < imageLength; ++i)
        file[i] = static_cast<std::uint8_t>(i * 7 + 3);
    // Byte 4 holds the image type, byte 5 the family character and byte 9 the variant character.
    // The other values are filler that no test here checks.
    const std::uint8_t trailer[10] = {0xDE, 0xAD, 0xBE, 0xEF, type,
                                      static_cast<std::uint8_t>(family), 1, 2, 3,
                                      static_cast<std::uint8_t>(variant)};
    file.insert(file.end(), std::begin(trailer), std::end(trailer));
    return file;
}

TEST(FirmwareFileTest, ImageIsTheFileWithoutItsTrailer)
{
    const std::vector<std::uint8_t> file = MakeFile(1030, 0x21, 'I', '1');
    FIRMWARE_TRAILER_DATA trailer{};
    std::vector<std::uint8_t> image;
    ASSERT_EQ(SplitImageFile(file, trailer, image), 0);
    // A wrong size has to end the test here: std::equal walks the whole of image and would read
    // past the end of file if image were longer than its 1040 bytes.
    ASSERT_EQ(image.size(), 1030u);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), file.begin()));
    EXPECT_EQ(trailer.image_type, 0x21);
    EXPECT_EQ(trailer.family, 'I');
    EXPECT_EQ(trailer.variant, '1');
}

// Image type 0 takes precedence over a missing image: the trailer-only file of type 0 answers
// DownloadNotAnImage, the one of type 5 DownloadEmptyImage. Fewer than 10 bytes cannot hold a
// trailer, and such files count as empty.
TEST(FirmwareFileTest, RefusedFiles)
{
    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> file;
        int text;
    };
    const Case cases[] = {
        {"image type 0", MakeFile(100, 0), TextId::DownloadNotAnImage},
        {"image type 0 and no image", MakeFile(0, 0), TextId::DownloadNotAnImage},
        {"trailer only", MakeFile(0, 5), TextId::DownloadEmptyImage},
        {"9 bytes", std::vector<std::uint8_t>(9, 0x11), TextId::DownloadEmptyImage},
        {"empty file", {}, TextId::DownloadEmptyImage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FIRMWARE_TRAILER_DATA trailer{};
        // The image starts with three bytes in it, so finding it empty afterwards proves that a
        // refusal clears what the caller passed in.
        std::vector<std::uint8_t> image{1, 2, 3};
        EXPECT_EQ(SplitImageFile(c.file, trailer, image), c.text);
        EXPECT_TRUE(image.empty());
    }
}

TEST(FirmwareFileTest, LoadsFromDiskAndReportsTheCallersOpenText)
{
    TempDir dir;
    const std::vector<std::uint8_t> bytes = MakeFile(700, 3);
    {
        // The stream lives in its own block: its destructor flushes and closes the file before
        // LoadImageFile opens it.
        std::ofstream out(dir / "fw.bin", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    FIRMWARE_TRAILER_DATA trailer{};
    std::vector<std::uint8_t> image;
    EXPECT_EQ(LoadImageFile((dir / "fw.bin").u16string(), TextId::DownloadFileOpenFailed, trailer, image), 0);
    EXPECT_EQ(image.size(), 700u);
    EXPECT_EQ(trailer.image_type, 3);

    // The same missing file is loaded twice with different texts, since the text for a failed open
    // is the caller's choice. The image still holds the 700 bytes of the first load here, so the
    // final check shows that a failed load empties it.
    EXPECT_EQ(LoadImageFile((dir / "missing.bin").u16string(), TextId::DownloadFileOpenFailed, trailer, image),
              TextId::DownloadFileOpenFailed);
    EXPECT_EQ(LoadImageFile((dir / "missing.bin").u16string(), TextId::RwSavedFileOpenFailed, trailer, image),
              TextId::RwSavedFileOpenFailed);
    EXPECT_TRUE(image.empty());
}

// Family numbers do not follow the order of the characters: 'I' is 14 but 'K' is 13, and '2' and
// '3' share family 2. Characters outside the table, lower case and 0 among them, give 255.
TEST(FirmwareFileTest, FileFamilyTable)
{
    struct Case
    {
        char character;
        int family;
    };
    const Case cases[] = {
        {'0', 0}, {'1', 1}, {'2', 2}, {'3', 2}, {'4', 3}, {'5', 3}, {'6', 4}, {'7', 5},
        {'9', 6}, {'A', 7}, {'C', 9}, {'F', 10}, {'G', 11}, {'H', 12}, {'I', 14}, {'K', 13},
        {'L', 19}, {'8', 255}, {'B', 255}, {'D', 255}, {'E', 255}, {'J', 255}, {'a', 255},
        {'i', 255}, {0, 255},
    };
    for (const Case& c : cases) {
        // Printed as a number, because the last row's character is 0 and would not be readable as
        // text.
        SCOPED_TRACE(testing::Message() << "character " << int(c.character));
        EXPECT_EQ(FamilyFromTrailer(static_cast<std::uint8_t>(c.character)), c.family);
    }
}

// The model alone does not settle the family: QV465 is family 0 with sub-type 2 or 52, but 6 with
// 18 or 20. The name has to match in full and in case, so "qv465" and "QV4650" give 238. That
// differs from the 255 of an unknown file character, so two unknowns never compare equal.
TEST(FirmwareFileTest, RadioFamilyTable)
{
    struct Case
    {
        const char16_t* model;
        int subType;
        int family;
    };
    const Case cases[] = {
        {u"QV005", 18, 0},   {u"QV405", 2, 0},    {u"QV402", 0, 0},    {u"QV465", 2, 0},
        {u"QV465", 52, 0},   {u"QV467", 4, 0},    {u"QV467", 50, 0},   {u"QV065", 9, 1},
        {u"CL685", 2, 2},    {u"QL625N", 20, 2},  {u"QL665", 4, 4},    {u"ZN395Q", 2, 5},
        {u"QV465", 18, 6},   {u"QV465", 20, 6},   {u"QV435", 2, 7},    {u"QV445", 2, 9},
        {u"QV442", 20, 9},   {u"QL665(E)", 2, 10}, {u"QV467", 18, 11}, {u"QV465Id", 2, 12},
        {u"QV462Id", 18, 12}, {u"QV365", 2, 19},  {u"qv465", 2, 238},  {u"QV4650", 2, 238},
        {u"", 2, 238},
    };
    for (const Case& c : cases) {
        // The model is a char16_t string, which the message cannot show as text, so the row index
        // stands in for it; QL625N is #9. This needs c to be a reference into the array, not a
        // copy.
        SCOPED_TRACE(testing::Message() << "sub-type " << c.subType << " model #" << (&c - cases));
        EXPECT_EQ(FamilyFromModel(c.model, static_cast<std::uint8_t>(c.subType)), c.family);
    }
}

// Radio family 5 changes sides at firmware 200: up to 199 both rule sets take image 5, while from
// 200 on Single takes only 14 and Batch still takes 5. Families 0 and 9 accept each other's
// images. Single is also wider elsewhere: image 13 on radio 9, and image 4 on radio 2 if the
// sub-type is 18 or 20.
TEST(FirmwareFileTest, CompatibilityRulesSingleAndBatch)
{
    struct Case
    {
        int radio, file, subType, firmware;
        bool single, batch;
    };
    const Case cases[] = {
        {5, 5, 2, 200, false, true},
        {5, 14, 2, 200, true, false},
        {5, 5, 2, 199, true, true},
        {5, 14, 2, 199, false, false},
        {0, 0, 2, 0, true, true},
        {0, 9, 2, 0, true, true},
        {0, 13, 2, 0, true, true},
        {0, 2, 2, 0, false, false},
        {9, 9, 2, 0, true, true},
        {9, 0, 2, 0, true, true},
        {9, 13, 2, 0, true, false},
        {2, 2, 2, 0, true, true},
        {2, 4, 18, 0, true, false},
        {2, 4, 20, 0, true, false},
        {2, 13, 18, 0, false, false},
        {2, 13, 2, 0, true, false},
        {2, 4, 2, 0, false, false},
        {6, 6, 18, 0, true, true},
        {6, 0, 18, 0, false, false},
        {238, 255, 2, 0, false, false},
        {19, 19, 2, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "radio " << c.radio << " file " << c.file << " sub-type "
                                        << c.subType << " firmware " << c.firmware);
        EXPECT_EQ(IsFamilyCompatible(c.radio, c.file, c.subType, c.firmware, FamilyRules::Single), c.single);
        EXPECT_EQ(IsFamilyCompatible(c.radio, c.file, c.subType, c.firmware, FamilyRules::Batch), c.batch);
    }
}

TEST(FirmwareFileTest, VariantFlagAndCheck)
{
    bool flag = false;
    // The order of the calls matters: 'x' is applied while the flag is true and 0 while it is
    // false, so both values are seen to survive a character that is neither '1' nor '0'.
    ApplyVariantCharacter('1', flag);
    EXPECT_TRUE(flag);
    ApplyVariantCharacter('x', flag);
    EXPECT_TRUE(flag) << "other characters keep the flag";
    ApplyVariantCharacter('0', flag);
    EXPECT_FALSE(flag);
    ApplyVariantCharacter(0, flag);
    EXPECT_FALSE(flag);

    // Only the exact marker 0xA5 makes a variant radio; its neighbour 0xA4 does not. The check
    // works both ways, so a plain image is refused by a variant radio as well.
    EXPECT_TRUE(IsVariantAccepted(true, 0xA5));
    EXPECT_FALSE(IsVariantAccepted(true, 0x00));
    EXPECT_FALSE(IsVariantAccepted(true, 0xA4));
    EXPECT_TRUE(IsVariantAccepted(false, 0x00));
    EXPECT_FALSE(IsVariantAccepted(false, 0xA5));
}

// The 0x80C1 reply payload: status, two unused bytes, identity record.
std::vector<std::uint8_t> QueryReply(std::u16string_view model, std::uint8_t subType,
                                     std::u16string_view version, std::uint8_t marker)
{
    // The zero fill leaves the status byte and the two unused bytes at 0. The memcpy below checks
    // no bounds, so kQueryReplyMinLength must cover 3 bytes plus the identity record.
    std::vector<std::uint8_t> reply(kQueryReplyMinLength, 0);
    RADIO_IDENTITY_DATA identity{};
    // The name is stored as UTF-16 with the low byte first: 'Q' becomes 0x51, 0x00. Nothing limits
    // the loop, so a test's model name has to fit the field.
    for (std::size_t i = 0; i < model.size(); ++i) {
        identity.model_name[2 * i] = static_cast<std::uint8_t>(model[i]);
        identity.model_name[2 * i + 1] = static_cast<std::uint8_t>(model[i] >> 8);
    }
    // Only low bytes are written; the high bytes are 0 from the initialisation, which is enough
    // for the ASCII versions used here.
    for (std::size_t i = 0; i < version.size(); ++i)
        identity.firmware_version[2 * i] = static_cast<std::uint8_t>(version[i]);
    identity.sub_type = subType;
    identity.variant = marker;
    std::memcpy(reply.data() + 3, &identity, sizeof identity);
    return reply;
}

// The variant character stays 0 because JudgeFirmwareReply takes the image's variant flag as a
// separate argument.
FIRMWARE_TRAILER_DATA Trailer(char family)
{
    FIRMWARE_TRAILER_DATA t{};
    t.image_type = 1;
    t.family = static_cast<std::uint8_t>(family);
    return t;
}

TEST(FirmwareFileTest, JudgesTheQueryReply)
{
    // Judging decodes the identity, which sets the radio's firmware number.
    struct FirmwareNumberGuard
    {
        // The destructor puts the old number back however the test ends, so later tests in the
        // process do not inherit 200 from here.
        int saved = g_RadioFirmwareNumber.load();
        ~FirmwareNumberGuard() { g_RadioFirmwareNumber = saved; }
    } guard;
    struct Case
    {
        const char* what;
        const char16_t* model;
        std::uint8_t subType;
        const char16_t* version;
        std::uint8_t marker;
        char family;
        bool variant;
        FamilyRules rules;
        int text;
    };
    // The variant is judged before the family: 'K' is family 13 and does not suit the family 7
    // radio QV435, yet the answer is DownloadVariantMismatch. XY123 passes the variant check and
    // then fails on its family.
    const Case cases[] = {
        {"family 5, firmware 200, single, image 5", u"ZN395Q", 2, u"V1.00.200.", 0, '7', false, FamilyRules::Single,
         TextId::RwModelMismatch},
        {"family 5, firmware 200, single, image 14", u"ZN395Q", 2, u"V1.00.200.", 0, 'I', false, FamilyRules::Single, 0},
        {"family 5, firmware 200, batch, image 5", u"ZN395Q", 2, u"V1.00.200.", 0, '7', false, FamilyRules::Batch, 0},
        {"family 5, firmware 200, batch, image 14", u"ZN395Q", 2, u"V1.00.200.", 0, 'I', false, FamilyRules::Batch,
         TextId::RwModelMismatch},
        {"variant image, plain radio", u"QV435", 2, u"V1.00.100.", 0, 'A', true, FamilyRules::Single,
         TextId::DownloadVariantMismatch},
        {"variant wins over family", u"QV435", 2, u"V1.00.100.", 0, 'K', true, FamilyRules::Single,
         TextId::DownloadVariantMismatch},
        {"plain image, variant radio", u"QV435", 2, u"V1.00.100.", 0xA5, 'A', false, FamilyRules::Batch,
         TextId::DownloadVariantMismatch},
        {"variant image, variant radio", u"QV435", 2, u"V1.00.100.", 0xA5, 'A', true, FamilyRules::Batch, 0},
        {"unknown model", u"XY123", 2, u"V1.00.100.", 0, 'A', false, FamilyRules::Single, TextId::RwModelMismatch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> reply = QueryReply(c.model, c.subType, c.version, c.marker);
        const FirmwareVerdict verdict = JudgeFirmwareReply(reply, Trailer(c.family), c.variant, c.rules);
        EXPECT_EQ(verdict.textId, c.text);
        // The model name is filled in for refused radios too, even for a model no family table
        // knows.
        EXPECT_EQ(verdict.modelName, c.model);
    }
    const FirmwareVerdict v =
        JudgeFirmwareReply(QueryReply(u"ZN395Q", 2, u"V1.00.200.", 0), Trailer('I'), false, FamilyRules::Single);
    EXPECT_EQ(v.radioFamily, 5);
    EXPECT_EQ(v.fileFamily, 14);
    EXPECT_EQ(v.firmwareNumber, 200);
    EXPECT_EQ(g_RadioFirmwareNumber.load(), 200);
}

// Model, variant marker and image all agree here, so the one missing byte is the only reason to
// refuse. The empty model name shows that the identity was not decoded.
TEST(FirmwareFileTest, ShortQueryReplyIsRefusedBeforeItIsRead)
{
    std::vector<std::uint8_t> reply = QueryReply(u"QV435", 2, u"V1.00.100.", 0xA5);
    reply.resize(kQueryReplyMinLength - 1);
    const FirmwareVerdict verdict = JudgeFirmwareReply(reply, Trailer('A'), true, FamilyRules::Single);
    EXPECT_EQ(verdict.textId, TextId::DownloadStartFailed);
    EXPECT_TRUE(verdict.modelName.empty());
    EXPECT_EQ(JudgeFirmwareReply({}, Trailer('A'), false, FamilyRules::Batch).textId, TextId::DownloadStartFailed);
}

} // namespace
