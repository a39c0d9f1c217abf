// The MPT1327 control channels page driven through its grid editors: the
// highest channel number, the type a new number starts with, empty rows and
// the entries the grid stores.
#include <gtest/gtest.h>

#include <cstring>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <memory>

#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "pages/base/GridCellEditors.h"
#include "pages/mpt/MptCtrlChanFrm.h"
#include "pages/pdt/PdtFixture.h"
#include "common/TextIdsMpt.h"

namespace {

using namespace pdt_test;
using Editor = CGridCellEditors::Editor;

TEST(MptCtrlChanRules, ChannelNumbers)
{
    struct Case { const char* typed; int highest; bool accepted; bool empty; } cases[] = {
        {"0", 1023, true, false},   {"1023", 1023, true, false}, {"1024", 1023, false, false},
        {"949", 949, true, false},  {"950", 949, false, false},  {"", 1023, true, true},
    };
    for (const Case& c : cases) {
        const FIELD_FACTS channel{.minimum = 0, .maximum = c.highest};
        const auto r = MptCtrlChanRules::CheckChannel(QString::fromLatin1(c.typed), channel);
        EXPECT_EQ(r.accepted, c.accepted) << c.typed;
        EXPECT_EQ(r.empty, c.empty) << c.typed;
    }
}

class MptCtrlChanPage : public ::testing::Test
{
protected:
    void Show()
    {
        g_bConfigModified = false;
        page = std::make_unique<CMptCtrlChanFrm>();
        page->resize(700, 600);
        page->show();
        page->InitialUpdate();
        grid = page->Grid();
        editors = page->CellEditors();
    }
    void TearDown() override { page.reset(); }
    void Type(int row, const QString& text, bool byScroll = false)
    {
        page->OnGridClick(row, 1);
        ASSERT_EQ(editors->OpenEditor(), Editor::Text);
        QLineEdit* edit = editors->TextEditor();
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
        if (byScroll)
            emit grid->Scroll(2, 0);
        else
            Leave(edit);
    }
    void ChooseType(int row, int entry)
    {
        page->OnGridClick(row, 2);
        ASSERT_EQ(editors->OpenEditor(), Editor::List);
        QComboBox* list = editors->ListEditor();
        list->setCurrentIndex(entry);
        emit list->activated(entry);
    }
    MPT_CTRL_CHANNEL_DATA* List() { return config.md().m_MptWork.control_channels; }
    QString Dedicated() { return Text(TextId::MptCtrlTypeDedicated); }
    QString Normal() { return Text(TextId::MptCtrlTypeNormal); }

    LanguageScope language;
    ScriptedPrompts prompts;
    PdtConfig config;
    std::unique_ptr<CMptCtrlChanFrm> page;
    CMSHFlexGrid* grid = nullptr;
    CGridCellEditors* editors = nullptr;
};

TEST_F(MptCtrlChanPage, NewConfigurationAndTheHighestChannel)
{
    config.md().m_MptWork.parameters.highest_channel = 1000;
    Show();
    ASSERT_EQ(grid->Rows(), 129);
    EXPECT_EQ(grid->TextMatrix(1, 1), "1");
    EXPECT_EQ(grid->TextMatrix(1, 2), Normal());
    EXPECT_EQ(grid->TextMatrix(2, 1), "");
    struct Case { int row; const char* typed; bool byScroll; const char* shown; bool refused; } cases[] = {
        {2, "0", false, "0", false},
        {3, "1000", false, "1000", false},
        {3, "1001", false, "1000", true},
        {4, "1001", true, "", true},     // left by scrolling: the same check
        {4, "5", true, "5", false},
    };
    for (const Case& c : cases) {
        prompts.Clear();
        Type(c.row, QString::fromLatin1(c.typed), c.byScroll);
        EXPECT_EQ(grid->TextMatrix(c.row, 1), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(editors->OpenEditor(), Editor::None);
        EXPECT_EQ(prompts.MessageTexts(),
                  c.refused ? QStringList{Text(TextId::MptCtrlAboveHighest)} : QStringList{}) << c.typed;
    }
    page->StoreControls();
    EXPECT_EQ(List()[1].channel, 0);
    EXPECT_EQ(List()[1].mode, 0);
    EXPECT_EQ(List()[2].channel, 1000);
    EXPECT_EQ(List()[3].channel, 5);
    EXPECT_EQ(List()[3].unused, 0xFF);
}

TEST_F(MptCtrlChanPage, TypesClearedRowsAndGapsSurviveStoreAndReload)
{
    Show();
    for (int r = 2; r <= 6; ++r)
        Type(r, QString::number(100 + r));
    ChooseType(2, 0);
    EXPECT_EQ(grid->TextMatrix(2, 2), Dedicated());
    // A new number on a dedicated row starts as non-dedicated again.
    Type(2, "300");
    EXPECT_EQ(grid->TextMatrix(2, 2), Normal());
    ChooseType(3, 0);
    // Clearing row 5's number empties its type.
    Type(5, "");
    EXPECT_EQ(grid->TextMatrix(5, 2), "");
    // A row whose type text is not one of the list stores type 0xFF.
    grid->SetTextMatrix(6, 2, "?");
    page->StoreControls();
    EXPECT_EQ(List()[1].channel, 300);
    EXPECT_EQ(List()[1].mode, 0);
    EXPECT_EQ(List()[2].mode, 1);
    EXPECT_TRUE(AllFF(List()[4]));
    EXPECT_EQ(List()[5].channel, 106);
    EXPECT_EQ(List()[5].mode, 0xFF);
    page.reset();
    Show();
    EXPECT_EQ(grid->TextMatrix(3, 2), Dedicated());
    EXPECT_EQ(grid->TextMatrix(5, 1), "");
    EXPECT_EQ(grid->TextMatrix(6, 1), "106");
    EXPECT_EQ(grid->TextMatrix(6, 2), "");
    // A type needs a number: a click on the type of an empty row edits its number.
    page->OnGridClick(5, 2);
    EXPECT_EQ(editors->OpenEditor(), Editor::Text);
    EXPECT_EQ(editors->Col(), 1);
}

TEST_F(MptCtrlChanPage, AVisitStoresEachEntryAsItsRowShowsIt)
{
    // A channel number the grid shows empty (1024 and above), an unknown type
    // and a stray byte: a visit stores each entry as its row shows it; an
    // edit then writes its own row only.
    List()[0].channel = 5000;
    List()[0].mode = 7;
    List()[1].channel = 20;
    List()[1].mode = 9;
    List()[2].channel = 30;
    List()[2].mode = 1;
    List()[2].unused = 0x12;
    MPT_CTRL_CHANNEL_DATA before[128];
    std::memcpy(before, List(), sizeof before);
    Show();
    page->PageActivated();
    page->PageDeactivated();
    const MPT_CTRL_CHANNEL_DATA empty{0xFFFF, 0xFF, 0xFF};
    const MPT_CTRL_CHANNEL_DATA noType{20, 0xFF, 0xFF};
    const MPT_CTRL_CHANNEL_DATA dedicated{30, 1, 0xFF};
    EXPECT_EQ(std::memcmp(&List()[0], &empty, sizeof empty), 0);
    EXPECT_EQ(std::memcmp(&List()[1], &noType, sizeof noType), 0);
    EXPECT_EQ(std::memcmp(&List()[2], &dedicated, sizeof dedicated), 0);
    EXPECT_EQ(std::memcmp(&before[3], &List()[3], sizeof before - 3 * sizeof before[0]), 0);
    Type(2, "25");
    page->PageDeactivated();
    EXPECT_EQ(List()[1].channel, 25);
    EXPECT_EQ(List()[1].mode, 0);
    EXPECT_EQ(std::memcmp(&List()[0], &empty, sizeof empty), 0);
    EXPECT_EQ(std::memcmp(&List()[2], &dedicated, sizeof dedicated), 0);
    page->PageClosing();
    EXPECT_TRUE(g_bConfigModified);
}

// A row with a channel number and no type: its number typed again keeps the
// type empty, and the type list opens without a choice, so that entering
// again what the row shows stores the entry as it was.
TEST_F(MptCtrlChanPage, EnteringAgainWhatARowShowsKeepsItsEntry)
{
    List()[1] = {20, 0xFF, 0xFF};
    List()[2] = {30, 1, 0xFF};
    MPT_CTRL_CHANNEL_DATA before[128];
    std::memcpy(before, List(), sizeof before);
    Show();
    for (int row : {1, 2, 3})
        Type(row, grid->TextMatrix(row, 1));
    EXPECT_EQ(grid->TextMatrix(2, 2), "");
    EXPECT_EQ(grid->TextMatrix(3, 2), Dedicated());
    page->OnGridClick(2, 2);
    ASSERT_EQ(editors->OpenEditor(), Editor::List);
    EXPECT_EQ(editors->ListEditor()->currentIndex(), -1);
    editors->CommitOpen();
    page->OnGridClick(3, 2);
    ASSERT_EQ(editors->OpenEditor(), Editor::List);
    EXPECT_EQ(editors->ListEditor()->currentText(), Dedicated());
    emit editors->ListEditor()->activated(editors->ListEditor()->currentIndex());
    editors->CommitOpen();
    page->StoreControls();
    EXPECT_EQ(std::memcmp(before, List(), sizeof before), 0);
    // A new number still starts with the normal type.
    Type(2, "21");
    EXPECT_EQ(grid->TextMatrix(2, 2), Normal());
}

} // namespace
