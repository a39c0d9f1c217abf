// The quick text page driven through its grid editor, checking the texts,
// their numbers, the keys that send them and the key pages it reaches.
#include "pages/messages/MessageFixture.h"

#include "pages/messages/MessageRules.h"
#include "pages/messages/DigitalQuickTextMsgFrm.h"

#include <cstring>

using namespace message_test;

namespace {

class QuickTextPage : public ::testing::Test
{
protected:
    CMachineData& md() { return config.md(); }
    std::u16string TextOf(int n) { return std::u16string(md().m_QuickTexts[n - 1].text); }
    std::vector<int> Numbers()
    {
        return std::vector<int>(std::begin(md().m_QuickTextNumbers), std::end(md().m_QuickTextNumbers));
    }

    LanguageScope language;
    ScriptedPrompts prompts;
    MessageConfig config;
    TableLog tables;  // what the key pages, which watch these tables, are told
};

TEST_F(QuickTextPage, EditsAreTrimmedAndNumbersFollowTheTexts)
{
    ShownPage<CDigitalQuickTextMsgFrm> p;
    ASSERT_EQ(p.grid->Rows(), 11);
    EXPECT_EQ(p.grid->ColWidth(1), 7000);
    EXPECT_EQ(p.grid->TextMatrix(3, 1), QString::fromStdU16String(TextOf(3)));
    p.TypeAndLeave(1, 1, "  Hello there  ");
    EXPECT_EQ(TextOf(1), u"Hello there");
    // Blanks only count as empty.
    p.TypeAndLeave(2, 1, "   ");
    p.TypeAndLeave(7, 1, "seven");
    EXPECT_EQ(TextOf(2), u"");
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 0xFF, 3, 4, 5, 0xFF, 7, 0xFF, 0xFF, 0xFF}));
    // The edit takes at most 70 characters.
    ASSERT_TRUE(p.Type(4, 1, ""));
    EXPECT_EQ(p.editors->TextEditor()->maxLength(), 70);
    p.Close();
    EXPECT_TRUE(g_bConfigModified);
}

TEST_F(QuickTextPage, EmptyingATextClearsTheKeysThatSendItAndRebuildsTheKeyLists)
{
    config.ShortcutKey(2, 0, 1, 5);
    md().m_Keys.shortcut_value[2] = 3;
    config.CallKey(0, 0, 1, 5);
    md().m_Keys.call_value[0] = 4;
    ShownPage<CDigitalQuickTextMsgFrm> p;
    p.TypeAndLeave(5, 1, "changed");
    EXPECT_EQ(tables.notes, (std::vector<TableSet>{{ModelTable::QuickTexts}}));
    tables.notes.clear();
    p.TypeAndLeave(3, 1, "");
    EXPECT_TRUE(ShortcutKeyCleared(md().m_Keys, 2));
    EXPECT_EQ(md().m_Keys.call_value[0], 4);
    EXPECT_EQ(md().m_Keys.call_target[0], 5);
    EXPECT_EQ(tables.notes, (std::vector<TableSet>{{ModelTable::QuickTexts, ModelTable::ShortcutKeys}}));
}

// An empty text held in use is freed by a visit (its used entry 0xFF), but
// not while a key sends it: the key would be left sending a freed text. An
// edit that empties it (a text typed, then emptied) frees the key and then
// the text.
TEST_F(QuickTextPage, AnEmptyTextAKeySendsStaysInUseUntilAnEditEmptiesIt)
{
    SetText(md().m_QuickTexts[6].text, 71, u"");
    md().m_QuickTextNumbers[6] = 7;
    SetText(md().m_QuickTexts[7].text, 71, u"");
    md().m_QuickTextNumbers[7] = 8;
    config.CallKey(1, 0, 1, 5);
    md().m_Keys.call_value[1] = 7;
    const KEY_SETTINGS_DATA keys = md().m_Keys;
    {
        ShownPage<CDigitalQuickTextMsgFrm> p;
        EXPECT_EQ(p.grid->TextMatrix(7, 1), "");
        p.page->PageDeactivated();
        p.Close();
    }
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 2, 3, 4, 5, 0xFF, 7, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(0, std::memcmp(&keys, &md().m_Keys, sizeof keys));
    // A second look finds nothing to write.
    {
        ShownPage<CDigitalQuickTextMsgFrm> p;
        p.page->PageDeactivated();
        p.Close();
        EXPECT_FALSE(g_bConfigModified);
    }
    ShownPage<CDigitalQuickTextMsgFrm> p;
    p.TypeAndLeave(7, 1, "x");
    EXPECT_EQ(md().m_Keys.call_value[1], 7);
    p.TypeAndLeave(7, 1, "");
    EXPECT_TRUE(CallKeyCleared(md().m_Keys, 1));
    EXPECT_EQ(Numbers()[6], 0xFF);
}

TEST_F(QuickTextPage, TheLastTextCannotBeEmptied)
{
    for (int n = 2; n <= 10; ++n)
        SetText(md().m_QuickTexts[n - 1].text, 71, u"");
    SetText(md().m_QuickTexts[0].text, 71, u"only");
    MessageRules::FillQuickTextNumbers(md().m_QuickTexts, md().m_QuickTextNumbers);
    ShownPage<CDigitalQuickTextMsgFrm> p;
    p.TypeAndLeave(1, 1, "  ");
    EXPECT_EQ(TextOf(1), u"only");
    EXPECT_EQ(p.grid->TextMatrix(1, 1), "only");
    EXPECT_EQ(Numbers()[0], 1);
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
    EXPECT_FALSE(p.editors->IsOpen());
    p.Close();
    EXPECT_FALSE(g_bConfigModified);
}

} // namespace
