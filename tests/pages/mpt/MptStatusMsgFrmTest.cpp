// The MPT1327 status messages page driven through its grid editors and its
// Add and Delete buttons; the code rules as a table over MptStatusRules.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstring>
#include <memory>

#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellEditors.h"
#include "pages/mpt/MptStatusMsgFrm.h"
#include "pages/mpt/MptStatusRules.h"
#include "pages/pdt/PdtFixture.h"
#include "common/TextIdsModel.h"
#include "common/TextIdsMpt.h"

namespace {

using namespace pdt_test;
using Editor = CGridCellEditors::Editor;
namespace R = MptStatusRules;

TEST(MptStatusRules, NextFreeCodeAndTypedCodes)
{
    struct Case
    {
        const char* what;
        std::vector<int> others;
        int previous;
        const char* typed;
        R::CODE_CHECK::Result result;
        int code;
    } cases[] = {
        {"free code", {0, 1}, 1, "5", R::CODE_CHECK::Result::Accepted, 5},
        {"above 31: the code after the row above", {0, 1}, 1, "45", R::CODE_CHECK::Result::Accepted, 2},
        {"above 31 after 31: the smallest free", {0, 1, 31}, 31, "45", R::CODE_CHECK::Result::Accepted, 2},
        {"above 31, the next is taken", {0, 1, 2}, 1, "99", R::CODE_CHECK::Result::Accepted, 3},
        {"another message's code", {0, 1, 7}, 1, "7", R::CODE_CHECK::Result::Used, 2},
        {"empty", {0}, 0, "", R::CODE_CHECK::Result::Empty, 0},
        {"first row", {3}, -1, "40", R::CODE_CHECK::Result::Accepted, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const R::CODE_CHECK check = R::CheckCode(QString::fromLatin1(c.typed), c.others, c.previous);
        EXPECT_EQ(check.result, c.result);
        if (c.result != R::CODE_CHECK::Result::Empty)
            EXPECT_EQ(check.code, c.code);
    }
    std::vector<int> all;
    for (int i = 0; i < 32; ++i)
        all.push_back(i);
    EXPECT_EQ(R::NextFreeCode(all, 5), 0);
    // Default texts are cut at 35 units.
    EXPECT_EQ(R::DefaultText(QString(34, QLatin1Char('x')), 12).size(), 35);
    EXPECT_EQ(R::DefaultText(QStringLiteral("Msg"), 2), QStringLiteral("Msg 2"));
}

class MptStatusPage : public ::testing::Test
{
protected:
    void Show()
    {
        g_bConfigModified = false;
        page = std::make_unique<CMptStatusMsgFrm>();
        page->resize(900, 600);
        page->show();
        page->InitialUpdate();
        grid = page->Grid();
        editors = page->CellEditors();
    }
    void TearDown() override { page.reset(); }
    // Types into cell (row, col) and leaves the editor by focus or by a scroll.
    void Type(int row, int col, const QString& text, bool byScroll = false)
    {
        page->OnGridClick(row, col);
        ASSERT_EQ(editors->OpenEditor(), Editor::Text);
        QLineEdit* edit = editors->TextEditor();
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
        if (byScroll)
            emit grid->Scroll(1, 0);
        else
            Leave(edit);
    }
    void Add() { Form::Ctl<QPushButton>(page.get(), CMptStatusMsgFrm::kIdAdd)->click(); }
    void Delete(int row)
    {
        grid->SetRow(row);
        Form::Ctl<QPushButton>(page.get(), CMptStatusMsgFrm::kIdDelete)->click();
    }
    MPT_STATUS_BLOCK_DATA& Block() { return config.md().m_MptWork.status_messages; }
    void Put(int n, int code, const char16_t* text)
    {
        std::u16string t(text);
        std::memset(Block().texts[n - 1], 0, sizeof Block().texts[n - 1]);
        std::copy(t.begin(), t.end(), Block().texts[n - 1]);
        Block().codes[n - 1] = static_cast<std::uint8_t>(code);
        Block().numbers[n - 1] = static_cast<std::uint8_t>(n);
    }
    std::u16string SlotText(int n) { return FieldText(Block().texts[n - 1]); }
    QString Numbered(int n) { return Text(TextId::MptStatusNewText) + QStringLiteral(" %1").arg(n); }

    LanguageScope language;
    ScriptedPrompts prompts;
    PdtConfig config;
    std::unique_ptr<CMptStatusMsgFrm> page;
    CMSHFlexGrid* grid = nullptr;
    CGridCellEditors* editors = nullptr;
};

TEST_F(MptStatusPage, NewConfigurationAddAndTheLastMessage)
{
    Show();
    ASSERT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->TextMatrix(1, 1), Text(TextId::DefaultMptStatusMessage));
    EXPECT_EQ(grid->TextMatrix(1, 2), "0");
    EXPECT_EQ(grid->TextMatrix(1, 3), "1");
    // The only message cannot be deleted.
    Delete(1);
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_EQ(Block().numbers[0], 1);
    Add();
    Add();
    ASSERT_EQ(grid->Rows(), 4);
    EXPECT_EQ(grid->TextMatrix(2, 1), Numbered(2));
    EXPECT_EQ(grid->TextMatrix(2, 2), "1");
    EXPECT_EQ(grid->TextMatrix(3, 2), "2");
    EXPECT_EQ(SlotText(2), Numbered(2).toStdU16String());
    EXPECT_EQ(Block().codes[1], 1);
    EXPECT_EQ(Block().numbers[1], 2);
    EXPECT_EQ(Block().codes[2], 2);
    EXPECT_EQ(config.md().m_MptStatusRows[2], 3);
}

TEST_F(MptStatusPage, AddAfterCode31TakesTheSmallestFreeCode)
{
    Put(2, 1, u"B");
    Put(3, 31, u"C");
    Show();
    Add();
    ASSERT_EQ(grid->Rows(), 5);
    EXPECT_EQ(grid->TextMatrix(4, 2), "2");
    EXPECT_EQ(Block().codes[3], 2);
}

TEST_F(MptStatusPage, TypedCodesAndTextsAreCheckedOnLeavingAndOnScrolling)
{
    Put(2, 1, u"B");
    Put(3, 5, u"C");
    for (bool byScroll : {false, true}) {
        SCOPED_TRACE(byScroll ? "by scroll" : "by focus");
        Put(2, 1, u"B");
        Show();
        prompts.Clear();
        // 45 becomes the code after the row above (0 + 1 is message 2's own: 1 stays free for it).
        Type(2, 2, QStringLiteral("45"), byScroll);
        EXPECT_EQ(grid->TextMatrix(2, 2), "1");
        EXPECT_EQ(Block().codes[1], 1);
        EXPECT_TRUE(prompts.MessageTexts().isEmpty());
        // Another message's code: refused, a free code offered, the cell and block keep theirs.
        Type(2, 2, QStringLiteral("5"), byScroll);
        EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::MptStatusCodeUsed)});
        EXPECT_EQ(editors->OpenEditor(), Editor::Text);
        EXPECT_EQ(editors->TextEditor()->text(), "1");
        EXPECT_EQ(grid->TextMatrix(2, 2), "1");
        EXPECT_EQ(Block().codes[1], 1);
        editors->HideAll();
        // An emptied text: refused, the old text back.
        prompts.Clear();
        Type(3, 1, QString(), byScroll);
        EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::MptStatusEmpty)});
        EXPECT_EQ(editors->TextEditor()->text(), "C");
        editors->HideAll();
        EXPECT_EQ(SlotText(3), u"C");
        // A good text and code are stored.
        Type(3, 1, QStringLiteral("Arrived"), byScroll);
        Type(3, 2, QStringLiteral("9"), byScroll);
        EXPECT_EQ(SlotText(3), u"Arrived");
        EXPECT_EQ(Block().codes[2], 9);
        page.reset();
        Put(3, 5, u"C");
    }
}

TEST_F(MptStatusPage, ThirtyTwoMessagesDisableAdd)
{
    for (int n = 2; n <= 31; ++n)
        Put(n, n - 1, u"M");
    Show();
    auto* add = Form::Ctl<QPushButton>(page.get(), CMptStatusMsgFrm::kIdAdd);
    EXPECT_TRUE(add->isEnabled());
    Add();
    EXPECT_EQ(grid->Rows(), 33);
    EXPECT_FALSE(add->isEnabled());
    EXPECT_EQ(Block().numbers[31], 32);
    EXPECT_EQ(Block().codes[31], 31);
}

TEST_F(MptStatusPage, DeleteMovesTheRowsUpAndAddReusesTheNumber)
{
    Put(2, 1, u"B");
    Put(3, 2, u"C");
    Show();
    Delete(2);
    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(2, 1), "C");
    EXPECT_EQ(grid->TextMatrix(2, 0), "2");
    EXPECT_EQ(grid->TextMatrix(2, 3), "3");
    EXPECT_EQ(Block().numbers[1], 0xFF);
    EXPECT_EQ(Block().codes[1], 0xFF);
    EXPECT_EQ(SlotText(2), u"");
    EXPECT_EQ(config.md().m_MptStatusRows[1], 0xFFFF);
    EXPECT_EQ(config.md().m_MptStatusRows[2], 2);
    // Message number 2 again, in the row its number gives it, with the code
    // after the code of the row above: the codes run as the rows do.
    Add();
    ASSERT_EQ(grid->Rows(), 4);
    EXPECT_EQ(grid->TextMatrix(2, 3), "2");
    EXPECT_EQ(grid->TextMatrix(2, 2), "1");
    EXPECT_EQ(grid->TextMatrix(2, 1), Numbered(2));
    EXPECT_EQ(grid->TextMatrix(3, 1), "C");
    EXPECT_EQ(Block().numbers[1], 2);
    EXPECT_EQ(Block().codes[1], 1);
    EXPECT_EQ(grid->Row(), 2);
}

// Messages deleted and added again through the buttons: the codes shown,
// top to bottom, run on from the row above each new message, and the page
// opened again shows the same (five messages coded 0..4; "0, 1, 5, 3, 4"
// was the surprise of a new message taking the code after the last row's).
TEST_F(MptStatusPage, AddedMessagesTakeTheCodeAfterTheRowAbove)
{
    struct Case
    {
        const char* what;
        std::vector<int> steps;  // a row number: Delete that row; 0: Add
        std::vector<int> codes;  // the codes shown afterwards, top to bottom
    } cases[] = {
        {"the third out, one in", {3, 0}, {0, 1, 2, 3, 4}},
        {"the first out, one in", {1, 0}, {0, 1, 2, 3, 4}},
        {"the last out, one in", {5, 0}, {0, 1, 2, 3, 4}},
        {"two out, two in", {2, 3, 0, 0}, {0, 1, 2, 3, 4}},
        {"one more at the end", {0}, {0, 1, 2, 3, 4, 5}},
        {"the second out, two in", {2, 0, 0}, {0, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int n = 2; n <= 32; ++n)
            Block().numbers[n - 1] = 0xFF;
        for (int n = 1; n <= 5; ++n)
            Put(n, n - 1, u"M");
        Show();
        for (int step : c.steps) {
            if (step == 0)
                Add();
            else
                Delete(step);
        }
        auto shownCodes = [this] {
            std::vector<int> codes;
            for (int r = 1; r < grid->Rows(); ++r)
                codes.push_back(grid->TextMatrix(r, 2).toInt());
            return codes;
        };
        EXPECT_EQ(shownCodes(), c.codes);
        page.reset();
        Show();
        EXPECT_EQ(shownCodes(), c.codes) << "opened again";
        page.reset();
    }
}

// What the grid shows after Deletes and Adds comes back when the page is
// opened again: row numbers, texts, codes and the row map.
TEST_F(MptStatusPage, RowsAfterDeleteAndAddComeBackOnReopening)
{
    struct Case
    {
        const char* what;
        int messages;             // messages 1..messages, message n coded n - 1
        std::vector<int> steps;   // a row number: Delete that row; 0: Add
    } cases[] = {
        {"one out of the middle, one in", 3, {2, 0}},
        {"the first out, one in", 3, {1, 0}},
        {"two out, two in", 5, {2, 3, 0, 0}},
        {"the last out, one in", 4, {4, 0}},
        {"out and in alternating", 6, {3, 0, 1, 0, 5, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int n = 2; n <= 32; ++n)
            Block().numbers[n - 1] = 0xFF;
        for (int n = 1; n <= c.messages; ++n)
            Put(n, n - 1, (u"M" + std::u16string(1, static_cast<char16_t>(u'0' + n))).c_str());
        Show();
        for (int step : c.steps) {
            if (step == 0)
                Add();
            else
                Delete(step);
        }
        QStringList shown;
        for (int r = 0; r < grid->Rows(); ++r)
            for (int col = 0; col < CMptStatusMsgFrm::kCols; ++col)
                shown << grid->TextMatrix(r, col);
        std::vector<std::uint16_t> map(config.md().m_MptStatusRows, config.md().m_MptStatusRows + 32);
        page.reset();
        Show();
        QStringList again;
        for (int r = 0; r < grid->Rows(); ++r)
            for (int col = 0; col < CMptStatusMsgFrm::kCols; ++col)
                again << grid->TextMatrix(r, col);
        EXPECT_EQ(again, shown);
        EXPECT_EQ(std::vector<std::uint16_t>(config.md().m_MptStatusRows, config.md().m_MptStatusRows + 32), map);
        page.reset();
    }
}

} // namespace
