/*
 * Checks how a radio's identity record is decoded, judged and copied into an image, and how a
 * configuration file's head gives a model code. Tests build records from erased bytes with UTF-16
 * texts and hand them to the static functions of CRadioIdentity. Some of these also read or set
 * globals such as the radio model, the region and the firmware number, so tests set those first
 * and check them after. A guard in the fixture puts the globals back when a test ends.
 */
#include "common/RadioIdentity.h"

#include "common/Globals.h"
#include "common/Settings.h"
#include "common/TextCodec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Copies the globals when it is made and writes them back when it is destroyed, so they are
// restored even if an assertion leaves the test early. A further global that a test changes needs
// both a member here and a line in the destructor.
struct GlobalsGuard
{
    std::u16string appDir = g_AppDir;
    int kind = g_nRadioKind;
    std::u16string model = g_strRadioModel;
    std::uint8_t subType = g_byRadioSubType;
    int region = g_nSignalRegion;
    int freqNo = g_nRadioFreqNo;
    double minFreq = g_dRadioMinRxFreq;
    double maxFreq = g_dRadioMaxRxFreq;
    int firmware = g_RadioFirmwareNumber.load();

    ~GlobalsGuard()
    {
        g_AppDir = appDir;
        g_nRadioKind = kind;
        g_strRadioModel = model;
        g_byRadioSubType = subType;
        g_nSignalRegion = region;
        g_nRadioFreqNo = freqNo;
        g_dRadioMinRxFreq = minFreq;
        g_dRadioMaxRxFreq = maxFreq;
        g_RadioFirmwareNumber = firmware;
    }
};

class RadioIdentityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A writable array, since mkdtemp fills in the X letters in place.
        char pattern[] = "/tmp/identity-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
        g_AppDir = Utf8ToWide(m_dir);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    // Being a member, it takes its copies before SetUp changes g_AppDir and restores them after
    // TearDown has run.
    GlobalsGuard m_globals;
    std::string m_dir;
};

// An erased record (0xFF, as a radio's unused bytes) with the given texts.
RADIO_IDENTITY_DATA Record(std::u16string_view model = u"", std::u16string_view firmware = u"",
                           std::u16string_view serial = u"")
{
    RADIO_IDENTITY_DATA r;
    std::memset(&r, 0xFF, sizeof r);
    // Writes the text low byte first and stops at the field's end. The two-byte end mark is added
    // if there is room: 16 characters in a 32-byte field leave none, as 2 * 16 + 1 is not below
    // 32. An empty text still gets its mark, so the field reads as empty, not as erased.
    auto put = [](std::uint8_t* field, std::size_t size, std::u16string_view text) {
        for (std::size_t i = 0; i < text.size() && 2 * i + 1 < size; ++i) {
            field[2 * i] = static_cast<std::uint8_t>(text[i] & 0xFF);
            field[2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
        }
        if (2 * text.size() + 1 < size)
            field[2 * text.size()] = field[2 * text.size() + 1] = 0;
    };
    put(r.model_name, sizeof r.model_name, model);
    put(r.firmware_version, sizeof r.firmware_version, firmware);
    put(r.serial_number, sizeof r.serial_number, serial);
    return r;
}

// Both limits are 16-bit numbers with the low byte first: 400 (0x190) is stored as 90 01 and 470
// (0x1D6) as D6 01.
void SetBand(RADIO_IDENTITY_DATA& r, unsigned low, unsigned high)
{
    r.min_freq_mhz[0] = low & 0xFF;
    r.min_freq_mhz[1] = low >> 8;
    r.max_freq_mhz[0] = high & 0xFF;
    r.max_freq_mhz[1] = high >> 8;
}

TEST_F(RadioIdentityTest, ParseSetsTheBandIndexOnlyForKnownModelsAndBands)
{
    // Known bands give 0 for 136-174, 1 for 400-470, 2 for 450-520 and 3 for 350-400. Both limits
    // must match exactly, so 420-470 and the swapped 470-400 leave the index alone, and so does a
    // name that differs in case or has a blank at its end.
    struct Case
    {
        std::u16string_view model;
        unsigned low, high;
        std::uint8_t expected; // 7: left as the caller set it
    } cases[] = {
        {u"QV465", 400, 470, 1},   {u"QV465", 420, 470, 7},    {u"ECX6585", 400, 470, 7},
        {u"QV005", 136, 174, 0},   {u"QL665(E)", 450, 520, 2}, {u"CL685N", 350, 400, 3},
        {u"ZN395Q", 400, 470, 1},  {u"QV465", 470, 400, 7},    {u"qv465", 400, 470, 7},
        {u"QV465 ", 400, 470, 7},  {u"", 400, 470, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.model) + " " + std::to_string(c.low) + "/" + std::to_string(c.high));
        RADIO_IDENTITY_DATA r = Record(c.model);
        SetBand(r, c.low, c.high);
        // The old text shows that the name is handed over even when the model is unknown or empty,
        // while the band index stays as it was.
        std::u16string name = u"stale";
        std::uint8_t code = 0, band = 7, attribute = 0;
        CRadioIdentity::ParseRadioIdentity(name, code, band, attribute, r);
        EXPECT_EQ(name, c.model);
        EXPECT_EQ(band, c.expected);
    }
}

TEST_F(RadioIdentityTest, ParseHandsOverModelCodeAndAttribute)
{
    RADIO_IDENTITY_DATA r = Record(u"QL625");
    r.attribute = 0x5A;
    // The model code comes from sub_type; the name plays no part in what is checked here.
    r.sub_type = 52;
    std::uint8_t code = 0, band = 0, attribute = 0;
    std::u16string name;
    CRadioIdentity::ParseRadioIdentity(name, code, band, attribute, r);
    EXPECT_EQ(code, 52);
    EXPECT_EQ(attribute, 0x5A);

    // A model name filling its whole field has no end mark.
    RADIO_IDENTITY_DATA full = Record(u"ABCDEFGHIJKLMNOP");
    // The reader has to stop at the field's length, as no zero unit ends the text; running on
    // would add units from the bytes behind it.
    CRadioIdentity::ParseRadioIdentity(name, code, band, attribute, full);
    EXPECT_EQ(name, u"ABCDEFGHIJKLMNOP");
}

TEST_F(RadioIdentityTest, ParseSetsTheFirmwareNumber)
{
    // The number is taken from characters 6 to 8, counted from 0, if the text has at least 10
    // characters. In "V1.00.1X50" these are "1X5", and reading stops at the X, giving 1; "007"
    // gives 7. A text that is too short or has no digit there gives 0.
    struct Case
    {
        std::u16string_view version;
        int expected;
    } cases[] = {
        {u"V1.00.105", 0},          // 9 characters
        {u"V1.00.1050", 105},       // 10 characters, "105" at 6..8
        {u"QV465_105B1234", 105},
        {u"V1.00.ABC0", 0},         // letters
        {u"V1.00.1X50", 1},         // leading digits only
        {u"V1.00.007x", 7},
        {u"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.version));
        // A value no case expects, so a result of 0 proves that the parse stored it and did not
        // just leave the global alone.
        g_RadioFirmwareNumber = 999;
        std::u16string name;
        std::uint8_t code = 0, band = 0, attribute = 0;
        CRadioIdentity::ParseRadioIdentity(name, code, band, attribute, Record(u"QV465", c.version));
        EXPECT_EQ(g_RadioFirmwareNumber.load(), c.expected);
    }
}

TEST_F(RadioIdentityTest, EarlySerialNumbers)
{
    // The limit lies between 001420, which still counts as early, and 001421. The serial number
    // must also have its full 16 characters, and the model must match exactly: QL625N is not taken
    // for QL625.
    struct Case
    {
        std::u16string_view model, serial;
        bool expected;
    } cases[] = {
        {u"QL625", u"SN001420ABCDEFGH", true},
        {u"QL625", u"SN001421ABCDEFGH", false},
        {u"QL625", u"SN001420ABCDEFG", false}, // 15 characters
        {u"CL685", u"SN000001ABCDEFGH", true},
        {u"QV465", u"SN001400ABCDEFGH", false},
        {u"QL625N", u"SN001400ABCDEFGH", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.model) + " " + WideToUtf8(c.serial));
        // The model is taken from this global, not from the record, whose model name is left empty
        // here.
        g_strRadioModel = c.model;
        EXPECT_EQ(CRadioIdentity::IsEarlySerialNumber(Record(u"", u"", c.serial)), c.expected);
    }
}

TEST_F(RadioIdentityTest, ModelFamilies)
{
    // Family 2 is also the answer for names that fit neither other family, among them the empty
    // name, the template marker and a known name in lower case.
    struct Case
    {
        std::u16string_view model;
        int family;
    } cases[] = {
        {u"QV005", 0}, {u"ZN395Q", 0}, {u"QV462Id", 0}, {u"QL625", 1}, {u"QL665(E)", 1},
        {u"CL685N", 1}, {u"ECX6585", 2}, {u"qv005", 2}, {u"", 2}, {u"A55A", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.model));
        EXPECT_EQ(CRadioIdentity::GetModelFamily(c.model), c.family);
    }
}

TEST_F(RadioIdentityTest, FileModelCodeReadsTheModelOfNodeOne)
{
    // The head of a configuration file: 0xFF with the UTF-16 model name at 52.
    auto head = [](std::u16string_view model, std::size_t size) {
        // The name field starts at byte 52 and has room for 16 units, so it ends at 52 + 32 = 84,
        // the smallest size that gives a code below.
        std::string bytes(100, '\xFF');
        for (std::size_t i = 0; i < model.size(); ++i) {
            bytes[52 + 2 * i] = static_cast<char>(model[i] & 0xFF);
            bytes[53 + 2 * i] = static_cast<char>(model[i] >> 8);
        }
        // A name of 16 units would fill the field and get no end mark.
        if (model.size() < 16)
            bytes[52 + 2 * model.size()] = bytes[53 + 2 * model.size()] = '\0';
        // Shortens the head for the size cases, or lengthens it with zero bytes for the one of
        // 400.
        bytes.resize(size);
        return bytes;
    };
    // "QV005" with its end mark is complete at byte 64, yet a file of 83 bytes gives 0: the whole
    // name field has to be there, not just the part in use. 0 stands for every head without a
    // known model.
    struct Case
    {
        const char* name;
        std::string bytes;
        int expected;
    } cases[] = {
        {"template marker", head(u"A55A", 100), 50},
        {"QV465", head(u"QV465", 100), 2},
        {"QV465Id", head(u"QV465Id", 100), 18},
        {"QL665(E)", head(u"QL665(E)", 100), 16},
        {"QV365", head(u"QV365", 400), 24},
        {"repeater model is not a file model", head(u"ECX6585", 100), 0},
        {"case counts", head(u"qv005", 100), 0},
        {"erased name", std::string(100, '\xFF'), 0},
        {"84 bytes hold the name", head(u"QV005", 84), 1},
        {"83 bytes do not", head(u"QV005", 83), 0},
        {"empty file", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = m_dir + "/config.dat";
        // The file is rewritten for each case, and the temporary stream closes it before the code
        // is read.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        EXPECT_EQ(CRadioIdentity::GetFileModelCode(Utf8ToWide(path)), c.expected);
    }
    // A missing file gives the same 0 as an unknown model, so a caller cannot tell the two apart
    // by the result.
    EXPECT_EQ(CRadioIdentity::GetFileModelCode(Utf8ToWide(m_dir + "/missing.dat")), 0);
}

TEST_F(RadioIdentityTest, ValidateModelForKind)
{
    // Kinds 0 and 1 are judged by the model, whose family must fit the kind. Kind 2 is judged by
    // the region: 0 and 1 pass with whatever model, while 2 fails even with the model a reset
    // would choose. The fields for the state after a reset are not looked at when the model is
    // accepted.
    struct Case
    {
        const char* name;
        int kind;
        std::u16string_view model;
        int regionBefore;
        bool expected;
        std::u16string_view modelAfter; // the model after a reset
        int regionAfter;
    } cases[] = {
        {"mobile kind, portable model", 1, u"QV465", 4, false, u"QL625", 2},
        {"portable kind, portable model", 0, u"QV465", 4, true, u"", 4},
        {"portable kind, mobile model", 0, u"QL625", 4, false, u"QV005", 2},
        {"portable kind, empty name", 0, u"", 4, false, u"QV005", 2},
        {"mobile kind, mobile model", 1, u"QL665(E)", 2, true, u"", 2},
        {"repeater kind, region 4", 2, u"QV465", 4, false, u"ECX6585", 0},
        {"repeater kind, region 2", 2, u"ECX6585", 2, false, u"ECX6585", 0},
        {"repeater kind, region 0", 2, u"anything", 0, true, u"", 0},
        {"repeater kind, region 1", 2, u"anything", 1, true, u"", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both entries are written anew for every case, because a reset empties the first one.
        ASSERT_TRUE(CSettings::WriteIniString(u"file_path", u"file", u"/home/user/last.dat"));
        ASSERT_TRUE(CSettings::WriteIniString(u"file_path", u"cvbt", u"/home/user/voice.cvbt"));
        g_strRadioModel = c.model;
        g_nSignalRegion = c.regionBefore;
        // These values differ from the 1, 400 and 470 that a reset sets, so either outcome can be
        // recognised.
        g_nRadioFreqNo = 3;
        g_dRadioMinRxFreq = 136.0;
        g_dRadioMaxRxFreq = 174.0;

        // The argument is the same global that a reset overwrites, so its old name is gone after
        // the call; the checks below compare with the table instead.
        EXPECT_EQ(CRadioIdentity::ValidateModelForKind(c.kind, g_strRadioModel), c.expected);

        if (c.expected) {
            EXPECT_EQ(g_strRadioModel, c.model);
            EXPECT_EQ(g_nSignalRegion, c.regionBefore);
            EXPECT_EQ(g_nRadioFreqNo, 3);
            EXPECT_EQ(g_dRadioMinRxFreq, 136.0);
            EXPECT_EQ(g_dRadioMaxRxFreq, 174.0);
            EXPECT_EQ(CSettings::ReadIniString(u"file_path", u"file"), u"/home/user/last.dat");
        } else {
            EXPECT_EQ(g_strRadioModel, c.modelAfter);
            EXPECT_EQ(g_nSignalRegion, c.regionAfter);
            EXPECT_EQ(g_nRadioFreqNo, 1);
            EXPECT_EQ(g_dRadioMinRxFreq, 400.0);
            EXPECT_EQ(g_dRadioMaxRxFreq, 470.0);
            EXPECT_EQ(CSettings::ReadIniString(u"file_path", u"file"), u"");
        }
        // The voice file entry survives in both outcomes: a reset forgets the last configuration
        // file but not this path.
        EXPECT_EQ(CSettings::ReadIniString(u"file_path", u"cvbt"), u"/home/user/voice.cvbt");
    }
}

TEST_F(RadioIdentityTest, CopyIdentityToImageMovesExactlyTheListedBytes)
{
    RADIO_IDENTITY_DATA r;
    auto* rb = reinterpret_cast<std::uint8_t*>(&r);
    for (std::size_t i = 0; i < sizeof r; ++i)
        rb[i] = static_cast<std::uint8_t>(i); // every byte tells its offset
    // The fill value 0xEE is 238, and the highest record offset copied is 161, so a byte left
    // alone cannot be mistaken for a copied one.
    std::vector<std::uint8_t> image(400, 0xEE);
    ASSERT_TRUE(CRadioIdentity::CopyIdentityToImage(r, image));

    // Image byte -> record byte, as the write session expects them.
    auto source = [](std::size_t at) -> int {
        // The ranges do not keep the record's order: image bytes 128 to 131 come from 152 to 155,
        // while 122 to 125, which lie before them, come from 156 to 159.
        if (at >= 128 && at <= 131)
            return static_cast<int>(152 + at - 128);
        if (at >= 122 && at <= 125)
            return static_cast<int>(156 + at - 122);
        if (at >= 126 && at <= 127)
            return static_cast<int>(160 + at - 126);
        // The long run is 80 bytes: image byte 228 comes from record byte 68 and image byte 307
        // from 147.
        if (at >= 228 && at <= 307)
            return static_cast<int>(68 + at - 228);
        // No source: the image byte must keep its fill value.
        return -1;
    };
    for (std::size_t at = 0; at < image.size(); ++at) {
        SCOPED_TRACE(at);
        int from = source(at);
        EXPECT_EQ(image[at], from < 0 ? 0xEE : from);
    }

    // The last byte written is at offset 307, so an image needs at least 308 bytes. One byte less
    // is refused before anything is copied, as the untouched content shows.
    std::vector<std::uint8_t> small(307, 0xEE);
    EXPECT_FALSE(CRadioIdentity::CopyIdentityToImage(r, small));
    EXPECT_EQ(small, std::vector<std::uint8_t>(307, 0xEE));
}

} // namespace
