// The trunking quick texts page driven through its grid editor, in both
// table layouts (the marker file "Pellavor1.txt" in the program folder
// selects the regional one, tested at each use).
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "pages/base/GridCellEditors.h"
#include "pages/pdt/PdtBaseMsgRules.h"
#include "pages/pdt/PdtBaseShortTxtFrm.h"
#include "PdtFixture.h"
#include "common/TextIdsModel.h"

namespace {

using namespace pdt_test;
using Editor = CGridCellEditors::Editor;
namespace R = PdtBaseMsgRules;

class QuickTextPage : public ::testing::Test
{
protected:
    void SetMarker(bool present)
    {
        const std::filesystem::path marker = language.Dir() / "Pellavor1.txt";
        if (present)
            std::ofstream(marker) << "1";
        else
            std::filesystem::remove(marker);
    }
    void Show()
    {
        g_bConfigModified = false;
        page = std::make_unique<CPdtBaseShortTxtFrm>();
        page->resize(900, 600);
        page->show();
        page->InitialUpdate();
        grid = page->Grid();
        editors = page->CellEditors();
    }
    void TearDown() override { page.reset(); }
    // Opens row's text, types text (keys) and leaves the editor.
    void Type(int row, const QString& text)
    {
        page->OnGridClick(row, 1);
        ASSERT_EQ(editors->OpenEditor(), Editor::Text);
        QLineEdit* edit = editors->TextEditor();
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
        Leave(edit);
    }
    const std::uint8_t* Entry(bool longLayout, int n)
    {
        const R::QUICK_TEXT_LAYOUT layout = R::QuickTextLayout(longLayout);
        return R::QuickTextTable(config.md().m_PdtBaseSettings, longLayout) + (n - 1) * layout.entryBytes;
    }
    bool EntryAllFF(bool longLayout, int n)
    {
        const std::uint8_t* e = Entry(longLayout, n);
        return std::all_of(e, e + R::QuickTextLayout(longLayout).entryBytes, [](std::uint8_t b) { return b == 0xFF; });
    }

    LanguageScope language;
    ScriptedPrompts prompts;
    PdtConfig config;
    std::unique_ptr<CPdtBaseShortTxtFrm> page;
    CMSHFlexGrid* grid = nullptr;
    CGridCellEditors* editors = nullptr;
};

TEST_F(QuickTextPage, EditorLimitAndFullFieldByLayout)
{
    struct Case
    {
        bool marker;
        int limit;
        int numberByte;
    } cases[] = {{false, 23, 140}, {true, 92, 184}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marker ? "regional layout" : "standard layout");
        SetMarker(c.marker);
        config.md().SetDefaultPdtQuickTexts();
        Show();
        EXPECT_EQ(grid->TextMatrix(1, 1), Text(TextId::PdtQuickText1));
        EXPECT_EQ(grid->TextMatrix(2, 1), Text(TextId::PdtQuickText2));
        // Typing past the limit keeps limit characters.
        QString typed;
        for (int i = 0; i < 100; ++i)
            typed.append(QChar(u'a' + i % 26));
        Type(3, typed);
        EXPECT_EQ(grid->TextMatrix(3, 1), typed.left(c.limit));
        const std::uint8_t* e = Entry(c.marker, 3);
        EXPECT_EQ(e[c.numberByte], 3);
        if (c.marker) {
            // 92 characters fill the 184-byte field: no terminator.
            for (int i = 0; i < 92; ++i) {
                EXPECT_EQ(e[2 * i], typed.at(i).unicode() & 0xFF) << i;
                EXPECT_EQ(e[2 * i + 1], 0) << i;
            }
        } else {
            EXPECT_EQ(e[2 * 23], 0);
            EXPECT_EQ(e[2 * 23 + 1], 0);
        }
        page.reset();
        Show();
        EXPECT_EQ(grid->TextMatrix(3, 1), typed.left(c.limit));
        page.reset();
    }
}

TEST_F(QuickTextPage, TheLastTextStaysAndAnEmptiedEntryIsAllFF)
{
    SetMarker(false);
    Show();
    // Two texts: clearing entry 1 empties it and keeps entry 2.
    Type(1, QString());
    EXPECT_EQ(grid->TextMatrix(1, 1), "");
    EXPECT_TRUE(EntryAllFF(false, 1));
        EXPECT_EQ(R::QuickTexts(config.md().m_PdtBaseSettings, false)[1], Text(TextId::PdtQuickText2));
    // Now the only one: clearing it is refused and the text stays.
    Type(2, QString());
    EXPECT_EQ(editors->OpenEditor(), Editor::None);
    EXPECT_EQ(grid->TextMatrix(2, 1), Text(TextId::PdtQuickText2));
    EXPECT_EQ(Entry(false, 2)[140], 2);
    EXPECT_EQ(R::QuickTexts(config.md().m_PdtBaseSettings, false)[1], Text(TextId::PdtQuickText2));
}

TEST_F(QuickTextPage, EntryNumberIsTheRowAndTheMarkerIsTestedAtEachUse)
{
    SetMarker(false);
    // Entry 7 holds a text with a foreign number byte.
    R::WriteQuickText(config.md().m_PdtBaseSettings.quick_texts, false, 7, QStringLiteral("Seven"));
    config.md().m_PdtBaseSettings.quick_texts[6 * 144 + 140] = 9;
    Show();
    EXPECT_EQ(grid->TextMatrix(7, 1), "Seven");
    Type(7, QStringLiteral("Sept"));
    EXPECT_EQ(Entry(false, 7)[140], 7);
    // The marker appears while the page is open: the next edit and store go
    // to the regional table, with the regional limit.
    SetMarker(true);
    const QString longText(40, QLatin1Char('x'));
    Type(5, longText);
    EXPECT_EQ(grid->TextMatrix(5, 1), longText);
    EXPECT_EQ(R::ReadQuickText(config.md().m_PdtBaseSettings.quick_texts_long, true, 5), longText);
    EXPECT_EQ(R::ReadQuickText(config.md().m_PdtBaseSettings.quick_texts_long, true, 7), "Sept");
    EXPECT_EQ(Entry(true, 5)[184], 5);
    // The standard table is not written while the marker is there.
    EXPECT_TRUE(EntryAllFF(false, 5));
}

TEST_F(QuickTextPage, ClosingSetsTheModifiedFlagOnlyAfterAChange)
{
    SetMarker(false);
    Show();
    page->PageDeactivated();
    page->PageClosing();
    EXPECT_FALSE(g_bConfigModified);
    Show();
    Type(4, QStringLiteral("On my way"));
    page->PageClosing();
    EXPECT_TRUE(g_bConfigModified);
}

// Every store writes each row into its entry, a visit's included: a text's
// entry takes its row number in its number byte (the bytes after the text
// keep their value), an empty row makes its entry 0xFF in every byte; the
// next visit finds nothing to write.
TEST_F(QuickTextPage, AVisitWritesEveryEntryAsItsRowShowsIt)
{
    SetMarker(false);
    std::uint8_t* table = config.md().m_PdtBaseSettings.quick_texts;
    // Entry 3: a text with a foreign number byte and bytes after its end;
    // entry 6: a number byte with an empty text.
    R::WriteQuickText(table, false, 3, QStringLiteral("Three"));
    table[2 * 144 + 140] = 42;
    table[2 * 144 + 20] = 0x55;
    std::memset(table + 5 * 144, 0x00, 144);
    table[5 * 144 + 140] = 6;
    std::vector<std::uint8_t> expected(table, table + sizeof config.md().m_PdtBaseSettings.quick_texts);
    expected[2 * 144 + 140] = 3;
    std::fill(expected.begin() + 5 * 144, expected.begin() + 6 * 144, std::uint8_t{0xFF});
    g_bConfigModified = false;
    Show();
    EXPECT_EQ(grid->TextMatrix(3, 1), "Three");
    EXPECT_EQ(grid->TextMatrix(6, 1), "");
    for (int row = 1; row <= R::kQuickTexts; ++row) {
        page->OnGridClick(row, 1);
        ASSERT_EQ(editors->OpenEditor(), Editor::Text);
        Leave(editors->TextEditor());
    }
    page->PageDeactivated();
    page->PageClosing();
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), table));
    EXPECT_TRUE(g_bConfigModified);

    page.reset();
    g_bConfigModified = false;
    Show();
    page->PageDeactivated();
    page->PageClosing();
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), table));
    EXPECT_FALSE(g_bConfigModified);
}

// An entry held with an empty text is freed by a visit, but not while a call
// key or one-key call sends it: the entry would be left sending a freed
// text. Typing a text and emptying it again frees the entry and the key's
// message.
TEST_F(QuickTextPage, AnEmptyEntryACallKeySendsStaysAsStoredUntilAnEditEmptiesIt)
{
    SetMarker(false);
    std::uint8_t* table = config.md().m_PdtBaseSettings.quick_texts;
    std::memset(table + 5 * 144, 0x00, 144);
    table[5 * 144 + 140] = 6;
    std::memset(table + 7 * 144, 0x00, 144);
    table[7 * 144 + 140] = 8;
    PDT_CALL_KEY_DATA& key = config.md().m_PdtBaseSettings.call_keys[0];
    key.call_mode = 2;
    key.message = 6;
    PDT_CALL_KEY_DATA& oneKey = config.md().m_PdtBaseSettings.one_key_calls[2];
    oneKey.call_mode = 2;
    oneKey.message = 6;
    std::vector<std::uint8_t> expected(table, table + sizeof config.md().m_PdtBaseSettings.quick_texts);
    std::fill(expected.begin() + 7 * 144, expected.begin() + 8 * 144, std::uint8_t{0xFF});
    Show();
    EXPECT_EQ(grid->TextMatrix(6, 1), "");
    // Entered again as it shows: no edit.
    page->OnGridClick(6, 1);
    ASSERT_EQ(editors->OpenEditor(), Editor::Text);
    Leave(editors->TextEditor());
    page->PageDeactivated();
    page->PageClosing();
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), table));
    EXPECT_EQ(key.message, 6);
    EXPECT_EQ(oneKey.message, 6);

    page.reset();
    Show();
    Type(6, QStringLiteral("x"));
    Type(6, QString());
    EXPECT_TRUE(EntryAllFF(false, 6));
    EXPECT_EQ(key.message, 0);
    EXPECT_EQ(oneKey.message, 0);
}

} // namespace
