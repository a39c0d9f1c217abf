// The radio information block: node /1 written, read and defaulted through
// the configuration object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/Globals.h"
#include "common/LangText.h"
#include "model/MachineData.h"
#include "support/ModelImage.h"
#include "support/ModelSupport.h"
#include "model/ModelGroups.h"

namespace {

using namespace model_test;

// Offset of node /1's data in a saved file: root header (24) and its 4 data
// bytes, then /1's header.
constexpr std::size_t kInfoData = 28 + 24;

// Saves and restores every global the radio information block touches.

void PutText(std::uint8_t* at, std::size_t bytes, std::u16string_view text)
{
    std::memset(at, 0xFF, bytes);
    for (std::size_t i = 0; i < text.size() && 2 * i + 1 < bytes; ++i) {
        at[2 * i] = static_cast<std::uint8_t>(text[i] & 0xFF);
        at[2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
    }
    if (2 * text.size() + 1 < bytes) {
        at[2 * text.size()] = 0;
        at[2 * text.size() + 1] = 0;
    }
}


class RadioInfoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SelectRadio({u"QV465", 0x12, 2, 0, 136.0, 174.0, 0});
        g_LangOffset = kLangOffsetChinese;
        m_config.reset(new CMachineData);
        m_config->SetDefaults();
    }

    // A saved image of the current configuration.
    CTreeFile SavedImage()
    {
        CTreeFile image;
        EXPECT_TRUE(m_config->SaveImage(image));
        EXPECT_GE(image.Size(), kInfoData + 256);
        return image;
    }

    // Loads an image after the selection was changed to something else, so
    // every value checked must come from the image.
    bool LoadAfterOtherSelection(CTreeFile& image)
    {
        SelectRadio({u"QV005", 0x04, 4, 3, 400.0, 470.0, 2});
        return m_config->LoadImage(image);
    }

    ConfigGlobalsGuard m_guard;
    std::unique_ptr<CMachineData> m_config;
};

TEST_F(RadioInfoTest, DefaultsComeFromTheSelection)
{
    SelectRadio({u"QL665", 0x14, 4, 2, 400.7, 470.9, 1});
    g_nRadioInfoValue = 123456789;
    g_nRadioInfoFlagA = 1;
    g_nRadioInfoFlagC = 1;
    g_nFileFormatVersion = 0;
    g_LangOffset = kLangOffsetEnglish;
    m_config->SetDefaultRadioInfo();

    const RADIO_INFO_BLOCK_DATA& info = m_config->m_RadioInfo;
    EXPECT_EQ(FieldText(info.model_name), u"QL665");
    EXPECT_EQ(info.band_lower, 400);  // truncated to whole MHz
    EXPECT_EQ(info.band_upper, 470);
    EXPECT_EQ(info.band_index, 2);
    EXPECT_EQ(info.signal_region, 4);
    EXPECT_EQ(info.radio_kind, 1);
    EXPECT_EQ(info.reference_frequency, 123456789u);
    EXPECT_EQ(info.band_flag_a, 1);
    EXPECT_EQ(info.band_flag_b, 0);
    EXPECT_EQ(info.band_flag_c, 1);
    EXPECT_EQ(info.option_1, 0);
    EXPECT_EQ(info.option_2, 3);
    EXPECT_EQ(info.option_3, 0);
    // Sub-type 20 has none of the last six options: the defaults hold them 0.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(info.feature_flags[i], i < 2 ? 1 : 0) << i;
    EXPECT_EQ(info.save_mark, 1);
    EXPECT_EQ(info.radio_language, 1);
    EXPECT_EQ(FieldText(info.version_text), u"V2.53");
    EXPECT_EQ(FieldText(info.description), u"");
    EXPECT_EQ(FieldText(info.identity_text_1), u"");
    EXPECT_EQ(FieldText(info.firmware_text), u"");
    EXPECT_EQ(info.narrow_text[0], '\0');
    EXPECT_EQ(g_nFileFormatVersion, 253);
    EXPECT_EQ(g_byRadioLanguage, 0);  // English interface

    g_LangOffset = kLangOffsetChinese;
    m_config->SetDefaultRadioInfo();
    EXPECT_EQ(g_byRadioLanguage, 1);
}

TEST_F(RadioInfoTest, WriterPlacesEveryFieldOfNodeOne)
{
    RADIO_INFO_BLOCK_DATA& info = m_config->m_RadioInfo;
    info.reference_frequency = 0x01020304;
    info.band_flag_a = 1;
    info.band_flag_b = 0;
    info.band_flag_c = 7;  // any non-zero value sets the bit
    std::fill(std::begin(info.feature_flags), std::end(info.feature_flags), std::uint8_t{1});
    info.feature_flags[0] = 0;  // flag 1 is not stored
    info.feature_flags[2] = 0;  // flag 3 -> bit 1
    info.option_1 = 2;
    info.radio_kind = 1;
    info.option_2 = 0x0B;
    info.option_3 = 0x42;
    info.save_mark = 0;
    std::memcpy(info.narrow_text, "NARROW-TEXT-1234", 16);
    g_byRadioLanguage = 0;

    CTreeFile image = SavedImage();
    const std::uint8_t* d = image.Bytes().data() + kInfoData;

    EXPECT_EQ(d[0], 'Q');
    EXPECT_EQ(d[1], 0);
    EXPECT_EQ(d[10], 0);  // end mark after "QV465"
    EXPECT_EQ(d[32] | (d[33] << 8), 136);
    EXPECT_EQ(d[34] | (d[35] << 8), 174);
    EXPECT_EQ(d[36], 0);
    EXPECT_EQ(d[37], 0x12);  // model code from the selection
    EXPECT_EQ(d[38], 0xFF);
    EXPECT_EQ(d[39], 0xFF);
    EXPECT_EQ(d[40], 0x04);
    EXPECT_EQ(d[43], 0x01);
    EXPECT_EQ(d[44], 0xFD);  // bits 0 and 2 set, bit 1 clear, bits 3-7 1
    EXPECT_EQ(d[45], 0xFF);
    EXPECT_EQ(d[46], 0x7D);  // flags 2..8 in bits 0-6 with flag 3 off; bit 7 0
    EXPECT_EQ(d[47], 0x00);
    EXPECT_EQ(std::memcmp(d + 48, "NARROW-TEXT-1234", 16), 0);
    EXPECT_EQ(d[64], 0xB6);  // option 2 = 11, kind 1, option 1 = 2
    EXPECT_EQ(d[65], 0x42);
    EXPECT_EQ(d[66], 0xFF);
    EXPECT_EQ(d[67], 1);
    EXPECT_EQ(m_config->m_RadioInfo.save_mark, 1);  // set in memory too
    EXPECT_EQ(d[68], 0);  // from g_byRadioLanguage
    for (int i = 69; i < 80; ++i)
        EXPECT_EQ(d[i], 0xFF) << "byte " << i;
    const char expected[] = {'V', 0, '2', 0, '.', 0, '5', 0, '3', 0, 0, 0};
    EXPECT_EQ(std::memcmp(d + 80, expected, sizeof expected), 0);
}

TEST_F(RadioInfoTest, ModelCodeSetsSubTypeAndRegion)
{
    struct Case
    {
        std::uint8_t byte37;
        std::uint8_t subType;
        int region;
    };
    const Case cases[] = {
        {0x52, 82, 2}, {0x51, 81, 4}, {0x12, 18, 2}, {0x14, 20, 4}, {0x30, 48, 4}, {0x02, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "byte 37 = " << int{c.byte37});
        CTreeFile image = SavedImage();
        image.MutableData()[kInfoData + 37] = c.byte37;
        ASSERT_TRUE(LoadAfterOtherSelection(image));
        EXPECT_EQ(g_byRadioSubType, c.subType);
        EXPECT_EQ(g_nSignalRegion, c.region);
        EXPECT_EQ(m_config->m_RadioInfo.signal_region, c.region);
        EXPECT_EQ(g_strRadioModel, u"QV465");
    }
}

TEST_F(RadioInfoTest, RadioKindFollowsTheModelNotByte64)
{
    struct Case
    {
        std::u16string model;
        std::uint8_t byte64;
        int kind;
        std::uint8_t option1;
        std::uint8_t option2;
    };
    const Case cases[] = {
        {u"QL665", 0x00, 1, 0, 0},   // bits say portable
        {u"QL665", 0x38, 1, 0, 3},   // bits say other
        {u"CL685N", 0xF3, 1, 3, 15},
        {u"QV465", 0x04, 0, 0, 0},   // bits say mobile
        {u"ZN395Q", 0x09, 0, 1, 0},
        {u"XY100", 0x00, 2, 0, 0},   // not a known model
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "byte 64 = " << int{c.byte64});
        CTreeFile image = SavedImage();
        PutText(image.MutableData() + kInfoData, 32, c.model);
        image.MutableData()[kInfoData + 64] = c.byte64;
        ASSERT_TRUE(LoadAfterOtherSelection(image));
        EXPECT_EQ(g_strRadioModel, c.model);
        EXPECT_EQ(FieldText(m_config->m_RadioInfo.model_name), c.model);
        EXPECT_EQ(g_nRadioKind, c.kind);
        EXPECT_EQ(m_config->m_RadioInfo.radio_kind, c.kind);
        EXPECT_EQ(m_config->m_RadioInfo.option_1, c.option1);
        EXPECT_EQ(m_config->m_RadioInfo.option_2, c.option2);
    }
}

TEST_F(RadioInfoTest, VersionTextGivesTheFileFormatVersion)
{
    struct Case
    {
        std::u16string text;
        int version;
    };
    const Case cases[] = {
        {u"V2.53", 253}, {u"V253", 155}, {u"", 155}, {u"V1.69", 169},
        {u"V2.5", 25},   {u"V12.345", 123}, {u"V", 155}, {u"X1.72rc", 172},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "version text of " << c.text.size() << " units, expected "
                                        << c.version);
        EXPECT_EQ(CMachineData::FileFormatVersionFromText(c.text), c.version);
    }
    // Through a loaded file: the three texts that matter most.
    for (const Case& c : {cases[0], cases[1], cases[2]}) {
        SCOPED_TRACE(testing::Message() << "loaded, expected " << c.version);
        CTreeFile image = SavedImage();
        PutText(image.MutableData() + kInfoData + 80, 32, c.text);
        g_nFileFormatVersion = -1;
        ASSERT_TRUE(LoadAfterOtherSelection(image));
        EXPECT_EQ(g_nFileFormatVersion, c.version);
        EXPECT_EQ(FieldText(m_config->m_RadioInfo.version_text), c.text);
    }
}

TEST_F(RadioInfoTest, LoadSetsBandGlobalsAndReadsTheFeatureFlags)
{
    CTreeFile image = SavedImage();
    std::uint8_t* d = image.MutableData() + kInfoData;
    d[32] = 0x90;  // 400
    d[33] = 0x01;
    d[34] = 0xD6;  // 470
    d[35] = 0x01;
    d[36] = 5;
    d[40] = 0x78;  // 0x12345678
    d[41] = 0x56;
    d[42] = 0x34;
    d[43] = 0x12;
    d[44] = 0xFA;  // flag B only
    d[46] = 0x00;  // feature flags 2 to 8 off on file
    d[65] = 9;
    d[67] = 0;
    d[68] = 0;
    PutText(d + 112, 64, u"a description of 32 characters!!");
    PutText(d + 176, 32, u"FW 1.0");
    PutText(d + 208, 32, u"Identity text 16");
    PutText(d + 240, 16, u"ID-2-ABC");
    g_byRadioLanguage = 7;

    ASSERT_TRUE(LoadAfterOtherSelection(image));
    const RADIO_INFO_BLOCK_DATA& info = m_config->m_RadioInfo;
    EXPECT_EQ(g_dRadioMinRxFreq, 400.0);
    EXPECT_EQ(g_dRadioMaxRxFreq, 470.0);
    EXPECT_EQ(g_nRadioFreqNo, 5);
    EXPECT_EQ(g_nRadioInfoValue, 0x12345678u);
    EXPECT_EQ(g_nRadioInfoFlagA, 0);
    EXPECT_EQ(g_nRadioInfoFlagB, 1);
    EXPECT_EQ(g_nRadioInfoFlagC, 0);
    EXPECT_EQ(info.band_lower, 400);
    EXPECT_EQ(info.band_upper, 470);
    EXPECT_EQ(info.band_index, 5);
    EXPECT_EQ(info.reference_frequency, 0x12345678u);
    // Flag 1 has no place in the file and stays 1; flags 2 to 8 are the file's.
    EXPECT_EQ(info.feature_flags[0], 1);
    for (int i = 1; i < 8; ++i)
        EXPECT_EQ(info.feature_flags[i], 0) << i;
    EXPECT_EQ(info.option_3, 9);
    EXPECT_EQ(info.save_mark, 0);
    EXPECT_EQ(info.radio_language, 0);
    EXPECT_EQ(g_byRadioLanguage, 0);
    EXPECT_EQ(FieldText(info.description), u"a description of 32 characters!!");
    EXPECT_EQ(FieldText(info.firmware_text), u"FW 1.0");
    EXPECT_EQ(FieldText(info.identity_text_1), u"Identity text 16");
    EXPECT_EQ(FieldText(info.identity_text_2), u"ID-2-ABC");
}

// Save, load, save again: the two files are the same bytes.
TEST_F(RadioInfoTest, SaveLoadSaveRoundTripIsByteIdentical)
{
    const std::filesystem::path dir = [] {
        char pattern[] = "/tmp/radioinfo-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::filesystem::path(made ? made : "");
    }();
    ASSERT_FALSE(dir.empty());

    struct Case
    {
        std::u16string model;
        std::uint8_t subType;
        int region;
    };
    const Case cases[] = {{u"QV465", 0x12, 2}, {u"QL665(E)", 0x34, 4}, {u"QV435", 0x01, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sub-type " << int{c.subType});
        // A selection as the program makes it: the kind goes with the model.
        SelectRadio({c.model, c.subType, c.region, 1, 400.0, 470.0, RadioKindForModel(c.model)});
        g_nRadioInfoValue = 433000000;
        g_nRadioInfoFlagB = 1;
        m_config->SetDefaults();
        RADIO_INFO_BLOCK_DATA& info = m_config->m_RadioInfo;
        info.option_1 = 1;
        info.option_3 = 0x5A;
        info.save_mark = 0;
        std::memcpy(info.narrow_text, "0123456789ABCDEF", 16);
        const std::u16string description = u"A description with 32 characters";
        std::copy(description.begin(), description.end(), info.description);
        info.description[32] = 0;
        const std::u16string identity = u"IDENT-2!";
        std::copy(identity.begin(), identity.end(), info.identity_text_2);
        g_byRadioLanguage = 0;

        const std::u16string first = (dir / "first.dat").u16string();
        const std::u16string second = (dir / "second.dat").u16string();
        ASSERT_TRUE(m_config->SaveFile(first));
        SelectRadio({u"QV005", 0x04, 4, 3, 136.0, 174.0, 2});
        g_byRadioLanguage = 1;
        auto other = std::make_unique<CMachineData>();
        other->SetDefaults();
        ASSERT_TRUE(other->LoadFile(first));
        EXPECT_EQ(g_strRadioModel, c.model);
        ASSERT_TRUE(other->SaveFile(second));

        auto readAll = [](const std::filesystem::path& p) {
            std::ifstream in(p, std::ios::binary);
            return std::vector<char>(std::istreambuf_iterator<char>(in), {});
        };
        const std::vector<char> a = readAll(dir / "first.dat");
        const std::vector<char> b = readAll(dir / "second.dat");
        // The root and node /1 (the radio information block) come back byte
        // for byte; later nodes may carry the load repairs of their sections.
        const std::size_t infoEnd = 28 + 24 + 256;
        ASSERT_GE(a.size(), infoEnd);
        ASSERT_GE(b.size(), infoEnd);
        EXPECT_TRUE(std::equal(a.begin(), a.begin() + infoEnd, b.begin()));
    }
    std::filesystem::remove_all(dir);
}


// Byte 46 of node /1 (feature flags 2 to 8) goes through a load and a save
// unchanged, except that a radio without the last six options (the railway
// model, the PDT sub-types 18 and 20) holds them 0 after the defaults and
// after every load: what is saved follows the file, never the pages opened.
TEST_F(RadioInfoTest, FeatureFlagByteFollowsTheFileAndTheModelRule)
{
    struct Case
    {
        const char16_t* model;
        std::uint8_t subType;
        bool lacksLastSix;
    };
    const Case cases[] = {
        {u"QV465", 0x04, false}, {u"QV005", 0x02, false}, {u"QV065", 50, false},
        {u"QV435", 0x04, true},  {u"QV005", 20, true},    {u"QL665", 18, true},
    };
    for (const Case& c : cases) {
        const std::u16string_view model(c.model);
        SCOPED_TRACE(testing::Message() << std::string(model.begin(), model.end()) << " / " << int(c.subType));
        SelectRadio({c.model, c.subType, (c.subType & 0x0F) == 2 ? 2 : 4, 1, 400.0, 470.0,
                     RadioKindForModel(c.model)});
        m_config.reset(new CMachineData);
        m_config->SetDefaults();
        EXPECT_EQ(CMachineData::LacksLastSixRadioOptions(), c.lacksLastSix);
        const std::uint8_t defaults = c.lacksLastSix ? 0x01 : 0x7F;
        EXPECT_EQ(SavedImage().Bytes()[kInfoData + 46], defaults) << "the defaults";
        for (std::uint8_t onFile : {std::uint8_t{0x7F}, std::uint8_t{0x55}, std::uint8_t{0x2A}, std::uint8_t{0x00}}) {
            SCOPED_TRACE(int(onFile));
            CTreeFile image = SavedImage();
            image.MutableData()[kInfoData + 46] = onFile;
            ASSERT_TRUE(m_config->LoadImage(image));
            const std::uint8_t expected = c.lacksLastSix ? static_cast<std::uint8_t>(onFile & 0x01) : onFile;
            EXPECT_EQ(SavedImage().Bytes()[kInfoData + 46], expected);
            // A second load of what was saved changes nothing more.
            CTreeFile again = SavedImage();
            ASSERT_TRUE(m_config->LoadImage(again));
            EXPECT_EQ(SavedImage().Bytes(), again.Bytes());
            EXPECT_EQ(m_config->m_RadioInfo.feature_flags[0], 1);
            for (int i = 1; i < 8; ++i)
                EXPECT_EQ(m_config->m_RadioInfo.feature_flags[i], (expected >> (i - 1)) & 1) << i;
        }
    }
}

} // namespace
