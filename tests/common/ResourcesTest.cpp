// The language files and settings shipped in the program folder load and hold
// every text the program asks for, in English and in Chinese.
#include "common/Base.h"
#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextCodec.h"
#include "common/TextIds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// Uses the shipped resources folder as the program folder (read only) and
// restores every global it touches.
class ShippedResourcesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder is checked first, so a wrong path gives one clear failure instead of one for
        // each text that cannot be found.
        ASSERT_TRUE(fs::is_directory(RADIO_RESOURCES_DIR)) << RADIO_RESOURCES_DIR;
        m_savedAppDir = g_AppDir;
        m_savedOffset = g_LangOffset;
        m_savedKind = g_nRadioKind;
        m_savedModel = g_strRadioModel;
        m_savedSubType = g_byRadioSubType;
        m_savedRegion = g_nSignalRegion;
        m_savedFreqNo = g_nRadioFreqNo;
        m_savedMin = g_dRadioMinRxFreq;
        m_savedMax = g_dRadioMaxRxFreq;
        g_AppDir = Utf8ToWide(RADIO_RESOURCES_DIR);
        // Released once the folder has changed, so documents held from an earlier folder cannot
        // answer for the shipped ones.
        ReleaseLanguageDocuments();
    }

    void TearDown() override
    {
        // Released before the old folder comes back, so the next test does not inherit the shipped
        // texts.
        ReleaseLanguageDocuments();
        g_AppDir = m_savedAppDir;
        g_LangOffset = m_savedOffset;
        g_nRadioKind = m_savedKind;
        g_strRadioModel = m_savedModel;
        g_byRadioSubType = m_savedSubType;
        g_nSignalRegion = m_savedRegion;
        g_nRadioFreqNo = m_savedFreqNo;
        g_dRadioMinRxFreq = m_savedMin;
        g_dRadioMaxRxFreq = m_savedMax;
    }

    std::u16string m_savedAppDir;
    int m_savedOffset = 0;
    int m_savedKind = 0;
    std::u16string m_savedModel;
    std::uint8_t m_savedSubType = 0;
    int m_savedRegion = 0;
    int m_savedFreqNo = 0;
    double m_savedMin = 0.0;
    double m_savedMax = 0.0;
};

TEST_F(ShippedResourcesTest, EveryNumberedTextExistsInBothLanguages)
{
    std::set<int> seen;
    for (const TextId::Entry& entry : TextId::kAll) {
        SCOPED_TRACE(testing::Message() << entry.name << " = " << entry.id);
        // insert().second is false for a number already in the set: with ids 5, 7, 5 the third
        // entry fails.
        EXPECT_TRUE(seen.insert(entry.id).second) << "listed twice";
        EXPECT_GE(entry.id, 1);
        EXPECT_LE(entry.id, 99999);

        g_LangOffset = kLangOffsetChinese;
        // Nothing but g_LangOffset differs between the two lookups, so the same number must give a
        // text under each offset.
        const std::u16string chinese = CBase::GetLangString(entry.id);
        g_LangOffset = kLangOffsetEnglish;
        const std::u16string english = CBase::GetLangString(entry.id);
        EXPECT_FALSE(chinese.empty()) << "no Chinese text";
        EXPECT_FALSE(english.empty()) << "no English text";
    }
}

TEST_F(ShippedResourcesTest, EveryNumberedListTextEndsEachItemWithABar)
{
    // A list text is read item by item up to each "|"; text after the last bar
    // is no item, so a list written without its closing bar loses its last item.
    for (const TextId::Entry& entry : TextId::kAll) {
        for (int offset : {kLangOffsetChinese, kLangOffsetEnglish}) {
            g_LangOffset = offset;
            const std::u16string text = CBase::GetLangString(entry.id);
            // A text without a bar is plain and is passed over. "a|b|" passes and "a|b" fails. A
            // found bar also proves the text is not empty, which back() needs.
            if (text.find(u'|') != std::u16string::npos)
                EXPECT_EQ(text.back(), u'|') << entry.name << " = " << entry.id << " (offset " << offset << ")";
        }
    }
}

TEST_F(ShippedResourcesTest, ToneOffTextFitsTheToneCombo)
{
    // The tone combo compares its text cut to 5 characters with the off text.
    for (int offset : {kLangOffsetChinese, kLangOffsetEnglish}) {
        SCOPED_TRACE(offset);
        g_LangOffset = offset;
        const std::u16string off = CBase::GetLangString(TextId::ToneOff);
        // The length limit below would accept an empty text, so emptiness is ruled out separately.
        EXPECT_FALSE(off.empty());
        // A text of six characters could never equal one cut to five, so the comparison would fail
        // even with the off entry chosen.
        EXPECT_LE(off.size(), 5u);
    }
}

TEST_F(ShippedResourcesTest, SystemIniSelectsEnglishAndAPortableRadio)
{
    // Starting from Chinese proves that InitLanguageOffset sets English itself and does not just
    // leave an earlier value standing.
    g_LangOffset = kLangOffsetChinese;
    InitLanguageOffset();
    EXPECT_EQ(g_LangOffset, kLangOffsetEnglish);
    EXPECT_EQ(GetLanguageIndex(), 1);

    CSettings::ReadRadioSelection();
    EXPECT_EQ(g_nRadioKind, 0);
    EXPECT_EQ(WideToUtf8(g_strRadioModel), "QV005");
    EXPECT_EQ(g_byRadioSubType, 2);
    // The region is no key of its own but the low four bits of the sub type: 2 & 0x0F is 2.
    EXPECT_EQ(g_nSignalRegion, 2);
    EXPECT_EQ(g_nRadioFreqNo, 1);
    EXPECT_DOUBLE_EQ(g_dRadioMinRxFreq, 400.0);
    EXPECT_DOUBLE_EQ(g_dRadioMaxRxFreq, 470.0);
}

TEST_F(ShippedResourcesTest, LanguageListNamesChineseAndEnglish)
{
    InitLanguageList();
    // Fatal on a mismatch, because the lines below rely on entries 0 and 1.
    ASSERT_EQ(GetLanguageCount(), 2);
    char16_t name[32] = {};
    // The result counts characters without the closing zero: 2 for the Chinese name, 7 for
    // "English". The size passed in counts char16_t units, not bytes.
    EXPECT_EQ(GetLanguageName(0, name, std::size(name)), 2);
    EXPECT_EQ(WideToUtf8(name), WideToUtf8(u"\u4E2D\u6587"));
    EXPECT_EQ(GetLanguageName(1, name, std::size(name)), 7);
    EXPECT_EQ(WideToUtf8(name), "English");
}

TEST_F(ShippedResourcesTest, EveryIdTableKeyHasATextInBothLanguages)
{
    InitLanguageList();
    for (std::uint16_t index : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "language " << index);
        // Stops the test on failure, as the rows below would otherwise be checked against the
        // wrong texts or none.
        ASSERT_TRUE(LoadLanguageTexts(index));
        // The table carries no length; a row with id 0 ends it.
        for (const LANG_TEXT_ID_DATA* row = g_LangTextIdTable; row->id != 0; ++row) {
            SCOPED_TRACE(row->key);
            char16_t buffer[64] = {};
            EXPECT_TRUE(GetLangTextById(row->id, buffer, std::size(buffer)));
            // The buffer holds 63 characters and a closing zero. A text cut to fit would come back
            // 63 long, so the longest accepted length is 62.
            EXPECT_LT(std::char_traits<char16_t>::length(buffer), 63u) << "fits the menu's buffer";
        }
    }
    // The two files are different languages, not one file twice.
    ASSERT_TRUE(LoadLanguageTexts(0));
    // Kept in a string of its own, so the comparison does not depend on the lookup's result
    // outliving the next load.
    const std::u16string chinese = GetLangTextByKeyStatic("file");
    ASSERT_TRUE(LoadLanguageTexts(1));
    EXPECT_EQ(WideToUtf8(GetLangTextByKeyStatic("file")), "File");
    EXPECT_NE(chinese, u"File");
}

} // namespace
