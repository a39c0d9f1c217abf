// The repeater channel list driven through its controls, on a repeater
// document made by FillDefaults, with the main frame's device tree.
#include "common/TextCodec.h"
#include "common/Globals.h"
#include "common/IniDocument.h"
#include "common/LangText.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/GridFind.h"
#include "common/controls/SubEdit.h"
#include "pages/base/GridCellColors.h"
#include "pages/base/GridCellEditors.h"
#include "pages/repeater/RepeaterChnInfo.h"
#include "pages/repeater/RepeaterPageLib.h"
#include "repeater/RepeaterData.h"
#include "shell/EditBar.h"
#include "shell/FileCommands.h"
#include "shell/MainFrame.h"
#include "shell/Navigation.h"
#include "shell/PageRegistry.h"
#include "shell/RepeaterPages.h"
#include "support/LanguageScope.h"
#include "support/ModelSupport.h"
#include "support/ScriptedPrompts.h"
#include "RepeaterPageFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QSpinBox>
#include <QAbstractItemView>
#include <QTest>
#include <QTreeWidgetItem>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using namespace RepeaterChnRules;

namespace {

class RepeaterChnInfoTest : public RepeaterPageTest
{
protected:
    // A document with channels of the given types, the tree built and the
    // list page open.
    CRepeaterChnInfo* Open(const std::vector<int>& types)
    {
        MakeChannels(types);
        auto* page = OpenNode<CRepeaterChnInfo>(kRepeaterNodeChannelList);
        EXPECT_NE(page, nullptr);
        return page;
    }
    static bool Grey(CRepeaterChnInfo* page, int row, int col)
    {
        return GridCellColor(page->Grid(), row, col) == kGreyCell;
    }
    // Types text into the open text editor and leaves it.
    static void TypeAndLeave(CRepeaterChnInfo* page, const QString& text)
    {
        CSubEdit* edit = page->CellEditors()->TextEditor();
        edit->clear();
        edit->insert(text);
        emit edit->textEdited(edit->text());
        page->CellEditors()->CommitOpen();
    }
    static void Pick(CRepeaterChnInfo* page, int row, int col, int index)
    {
        page->OnCellClick(row, col);
        QComboBox* list = page->CellEditors()->ListEditor();
        ASSERT_TRUE(page->CellEditors()->OpenEditor() == CGridCellEditors::Editor::List);
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

};

} // namespace

TEST_F(RepeaterChnInfoTest, RowsCarryNodeNumbersAndGreyCells)
{
    CRepeaterChnInfo* page = Open({REPEATER_CHANNEL_DIGITAL, REPEATER_CHANNEL_ANALOG, REPEATER_CHANNEL_MIXED});
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Grid()->Rows(), 4);
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(page->RowData(row), row + 9);
    // Column 0: the position and the type icon, the active channel's highlighted.
    const auto iconOf = [&](int row) {
        const QString path = page->Grid()->CellData(row, 0, CRepeaterChnInfo::kIconPathRole).toString();
        return path.section(u'/', -1);
    };
    EXPECT_EQ(page->Grid()->TextMatrix(3, 0), "3");
    EXPECT_EQ(iconOf(1), "digital_chn_hl_32.ico");
    EXPECT_EQ(iconOf(2), "analog_chn_def_32.ico");
    EXPECT_EQ(iconOf(3), "mix_chn_def_32.ico");
    EXPECT_FALSE(qvariant_cast<QIcon>(page->Grid()->CellData(1, 0, Qt::DecorationRole)).isNull());
    EXPECT_EQ(page->Grid()->TextMatrix(2, kColName), QString::fromStdU16String(Ch(1).chn_name));
    for (int col : {5, 7, 10, 11, 12, 13})
        EXPECT_TRUE(Grey(page, 1, col)) << col;
    EXPECT_FALSE(Grey(page, 1, 6));
    EXPECT_TRUE(Grey(page, 2, 6));
    EXPECT_FALSE(Grey(page, 2, 5));

    // A grey cell opens no editor.
    page->OnCellClick(1, 5);
    EXPECT_FALSE(page->CellEditors()->IsOpen());
    page->OnCellClick(2, 6);
    EXPECT_FALSE(page->CellEditors()->IsOpen());

    // With the marker no band width can be edited.
    std::ofstream(std::filesystem::path(m_Language.Dir().Wide()) / "NAmerica.txt") << "";
    page->ReloadRepeaterPage();
    EXPECT_TRUE(Grey(page, 2, 5));
    EXPECT_TRUE(Grey(page, 3, 5));
}

TEST_F(RepeaterChnInfoTest, ToneTypeChoiceRecoloursAndStores)
{
    CRepeaterChnInfo* page = Open({REPEATER_CHANNEL_ANALOG});
    ASSERT_NE(page, nullptr);
    Ch(0).css_type_tx = 0;
    page->ReloadRepeaterPage();
    EXPECT_TRUE(Grey(page, 1, 8));
    EXPECT_TRUE(Grey(page, 1, 9));
    Pick(page, 1, kColTxType, 1);
    EXPECT_FALSE(Grey(page, 1, 8));
    EXPECT_TRUE(Grey(page, 1, 9));
    EXPECT_EQ(Ch(0).css_type_tx, 1);

    // RX type csq greys the group and mode cells and stores 0.
    Pick(page, 1, kColRxType, 0);
    EXPECT_TRUE(Grey(page, 1, 11));
    EXPECT_TRUE(Grey(page, 1, 12));
    EXPECT_EQ(Ch(0).ctc_dcs_type_rx, 0);
    // Band width 20 stores 1.
    Pick(page, 1, kColBandWidth, 1);
    EXPECT_EQ(Ch(0).band_width, 1);
}

TEST_F(RepeaterChnInfoTest, FrequencyAndColourCodeEdits)
{
    CRepeaterChnInfo* page = Open({REPEATER_CHANNEL_MIXED});
    ASSERT_NE(page, nullptr);
    page->OnCellClick(1, kColSend);
    ASSERT_EQ(page->CellEditors()->OpenEditor(), CGridCellEditors::Editor::Text);
    TypeAndLeave(page, "445.0125");
    EXPECT_EQ(Ch(0).send_freq, 445012500u);

    // Above the band: the limit while typing.
    page->OnCellClick(1, kColReceive);
    CSubEdit* edit = page->CellEditors()->TextEditor();
    edit->setText("480");
    emit edit->textEdited("480");
    EXPECT_EQ(edit->text(), "470.000000");
    // Below the band: raised when the edit ends.
    TypeAndLeave(page, "390");
    EXPECT_EQ(Ch(0).recv_freq, 400000000u);
    EXPECT_EQ(page->Grid()->TextMatrix(1, kColReceive), "400.000000");

    // A bad character cuts the text and says "invalid".
    page->OnCellClick(1, kColSend);
    edit->setText("44x5");
    emit edit->textEdited("44x5");
    EXPECT_EQ(edit->text(), "44");
    ASSERT_FALSE(m_Prompts.MessageTexts().isEmpty());
    EXPECT_EQ(m_Prompts.MessageTexts().back(), QString::fromStdU16String(GetLangTextByKeyStatic("invalid")));
    page->CellEditors()->HideAll();

    // Colour code: 07 is 7, 19 is 15, the spin wraps 15 to 0.
    page->OnCellClick(1, kColColourCode);
    EXPECT_TRUE(!page->Spin()->isHidden());
    edit->setText("07");
    emit edit->textEdited("07");
    EXPECT_EQ(edit->text(), "7");
    edit->setText("19");
    emit edit->textEdited("19");
    EXPECT_EQ(edit->text(), "15");
    page->Spin()->stepUp();
    EXPECT_EQ(edit->text(), "0");
    page->Spin()->stepDown();
    EXPECT_EQ(edit->text(), "15");
    page->CellEditors()->CommitOpen();
    EXPECT_FALSE(!page->Spin()->isHidden());
    EXPECT_EQ(Ch(0).cc, 15);
}

// Without a band (a document read from text whose model record names
// none) a typed frequency is not brought into one: neither while typing nor
// when the edit ends (both gave 0 MHz, the band taken as 0 .. 0).
TEST_F(RepeaterChnInfoTest, WithoutABandATypedFrequencyStaysAsTyped)
{
    ReadDocumentWithoutABand(u"[SECTION_CHN]\n[SECTION_CHN0]\nchn_name=A\ntype=2\n"
                             u"send_freq=12500\nrecv_freq=150000000\n");
    auto* page = OpenNode<CRepeaterChnInfo>(kRepeaterNodeChannelList);
    ASSERT_NE(page, nullptr);
    page->OnCellClick(1, kColReceive);
    ASSERT_EQ(page->CellEditors()->OpenEditor(), CGridCellEditors::Editor::Text);
    CSubEdit* edit = page->CellEditors()->TextEditor();
    edit->setText("480");
    emit edit->textEdited("480");
    EXPECT_EQ(edit->text(), "480");
    page->CellEditors()->CommitOpen();
    EXPECT_EQ(Ch(0).recv_freq, 480000000u);
    EXPECT_EQ(page->Grid()->TextMatrix(1, kColReceive), "480.000000");
    page->OnCellClick(1, kColSend);
    TypeAndLeave(page, "0.0250");
    EXPECT_EQ(Ch(0).send_freq, 25000u);
    EXPECT_TRUE(page->StoreRepeaterPage());
    EXPECT_EQ(Ch(0).send_freq, 25000u);
}

TEST_F(RepeaterChnInfoTest, RenameChecksNamesAndSetsTheNode)
{
    CRepeaterChnInfo* page = Open({REPEATER_CHANNEL_ANALOG, REPEATER_CHANNEL_DIGITAL});
    ASSERT_NE(page, nullptr);
    const std::u16string second = Ch(1).chn_name;
    const std::u16string first = Ch(0).chn_name;
    page->OnCellClick(1, kColName);
    TypeAndLeave(page, QString::fromStdU16String(second));
    EXPECT_EQ(std::u16string(Ch(0).chn_name), first);
    ASSERT_FALSE(m_Prompts.MessageTexts().isEmpty());
    EXPECT_EQ(m_Prompts.MessageTexts().back(), QString::fromStdU16String(GetLangTextByKeyStatic("chnexist")));
    EXPECT_EQ(page->Grid()->TextMatrix(1, kColName), QString::fromStdU16String(first));

    // Its own name is accepted; a new name reaches the node.
    page->OnCellClick(1, kColName);
    TypeAndLeave(page, QString::fromStdU16String(first));
    EXPECT_EQ(m_Prompts.MessageTexts().size(), 1);
    page->OnCellClick(1, kColName);
    TypeAndLeave(page, "North");
    EXPECT_EQ(std::u16string(Ch(0).chn_name), u"North");
    EXPECT_EQ(RepeaterPages()->Tree()->NodeText(10), u"North");

    // The name box stops at no length of its own: the rename's check, which
    // allows 63 UTF-16 units, answers with its reason.
    page->OnCellClick(1, kColName);
    CSubEdit* box = page->CellEditors()->TextEditor();
    box->selectAll();
    QTest::keyClicks(box, QString(70, QLatin1Char('k')));
    EXPECT_EQ(box->text().size(), 70);
    page->CellEditors()->HideAll();

    // A name the repeater file or the CSV file would not give back is
    // refused with why in a warning box, and the channel, its cell and its
    // node keep the name they had; a name taken is saved in a file that
    // reads back the same.
    const std::u16string emoji = u"\U0001F600";
    struct Case
    {
        std::u16string name;
        RepeaterNameFault fault;
    } cases[] = {
        {u"", RepeaterNameFault::Empty},
        {u"A;B", RepeaterNameFault::Semicolon},
        {u"\"A", RepeaterNameFault::EdgeQuote},
        {u"B\"", RepeaterNameFault::EdgeQuote},
        {u" A", RepeaterNameFault::EdgeBlank},
        {u"A ", RepeaterNameFault::EdgeBlank},
        {u"x\\ty", RepeaterNameFault::BackslashPair},
        {u"CHANNEL_END", RepeaterNameFault::BlockWord},
        {u"COMMON_BEGIN", RepeaterNameFault::BlockWord},
        {std::u16string(64, u'n'), RepeaterNameFault::TooLong},
        {emoji + std::u16string(62, u'e'), RepeaterNameFault::TooLong},
        {u"中继台", RepeaterNameFault::None},
        {u"C:\\x", RepeaterNameFault::None},
        {u"A name longer than the sixteen characters the box once took", RepeaterNameFault::None},
        {std::u16string(63, u'n'), RepeaterNameFault::None},
        {emoji + std::u16string(61, u'e'), RepeaterNameFault::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.name));
        const std::u16string before = Ch(0).chn_name;
        const qsizetype messages = m_Prompts.MessageTexts().size();
        page->OnCellClick(1, kColName);
        TypeAndLeave(page, QString::fromStdU16String(c.name));
        const bool refused = c.fault != RepeaterNameFault::None;
        const std::u16string expected = refused ? before : c.name;
        EXPECT_EQ(std::u16string(Ch(0).chn_name), expected);
        EXPECT_EQ(page->Grid()->TextMatrix(1, kColName), QString::fromStdU16String(expected));
        EXPECT_EQ(RepeaterPages()->Tree()->NodeText(10), expected);
        if (refused) {
            ASSERT_EQ(m_Prompts.MessageTexts().size(), messages + 1);
            EXPECT_EQ(m_Prompts.MessageTexts().back(),
                      QString::fromStdU16String(RepeaterChannelNameRefusal(0, c.name, c.fault)));
            EXPECT_EQ(m_Prompts.Questions().back().message.icon, PromptIcon::Warning);
            continue;
        }
        EXPECT_EQ(m_Prompts.MessageTexts().size(), messages);
        const std::u16string path = (std::filesystem::path(m_Language.Dir().Wide()) / "names.dat").u16string();
        g_pRepeaterIni->fileName = path;
        ASSERT_TRUE(SaveIniFile(g_pRepeaterIni));
        EXPECT_EQ(RepeaterFileRefusal(path), u"");
        IniDocumentPtr saved(LoadIniFile(path));
        EXPECT_EQ(std::u16string(GetIniStringA(saved.get(), "SECTION_CHN0", "chn_name")), c.name);
    }
}

// A name the program keeps for its own words is refused in a user's words,
// in both languages: it is reserved, and nothing is said of a CSV file the
// program offers nowhere ("CHANNEL_END marks a block of the repeater CSV
// file").
TEST_F(RepeaterChnInfoTest, AReservedNameIsRefusedInAUsersWords)
{
    CRepeaterChnInfo* page = Open({REPEATER_CHANNEL_ANALOG});
    ASSERT_NE(page, nullptr);
    const std::u16string before = Ch(0).chn_name;
    for (const int offset : {kLangOffsetEnglish, kLangOffsetChinese}) {
        SCOPED_TRACE(offset);
        g_LangOffset = offset;
        for (const char16_t* word : {u"CHANNEL_END", u"NET_BEGIN"}) {
            const qsizetype messages = m_Prompts.MessageTexts().size();
            page->OnCellClick(1, kColName);
            TypeAndLeave(page, QString::fromStdU16String(word));
            EXPECT_EQ(std::u16string(Ch(0).chn_name), before);
            ASSERT_EQ(m_Prompts.MessageTexts().size(), messages + 1);
            const QString said = m_Prompts.MessageTexts().back();
            EXPECT_FALSE(said.contains(QStringLiteral("CSV"), Qt::CaseInsensitive)) << said.toStdString();
            EXPECT_TRUE(said.contains(offset == kLangOffsetEnglish ? QStringLiteral("reserved word")
                                                                   : QStringLiteral("保留字")))
                << said.toStdString();
            EXPECT_TRUE(said.contains(QString::fromStdU16String(word)));
        }
    }
    g_LangOffset = kLangOffsetEnglish;
}

TEST_F(RepeaterChnInfoTest, ToneCellsOfferTheToneListsAndCheckTyping)
{
    CRepeaterChnInfo* page = Open({REPEATER_CHANNEL_ANALOG});
    ASSERT_NE(page, nullptr);
    Ch(0).css_type_tx = 1;
    page->ReloadRepeaterPage();
    page->OnCellClick(1, kColCtcss);
    QComboBox* tones = page->ToneList();
    ASSERT_TRUE(!tones->isHidden());
    EXPECT_EQ(tones->count(), 51);
    EXPECT_EQ(tones->itemText(0), "67.0");
    tones->setEditText("300");
    emit tones->lineEdit()->textEdited("300");
    EXPECT_EQ(tones->currentText(), "254.1");
    // A picked entry commits at once.
    tones->setCurrentIndex(1);
    emit tones->activated(1);
    EXPECT_FALSE(!tones->isHidden());
    EXPECT_EQ(Ch(0).ctcss_freq_tx, 693);

    // DCS: octal digits only; typed text reaches the channel with the next
    // commit of the row.
    Ch(0).css_type_tx = 2;
    page->ReloadRepeaterPage();
    page->OnCellClick(1, kColDcs);
    ASSERT_TRUE(!tones->isHidden());
    EXPECT_EQ(tones->count(), 166);
    tones->setEditText("0298");
    emit tones->lineEdit()->textEdited("0298");
    EXPECT_EQ(tones->currentText(), "02");
    tones->setEditText("754");
    ASSERT_TRUE(page->StoreRepeaterPage());
    EXPECT_EQ(Ch(0).cdcss_code_tx, 0754);
}

// The tone cells' list answers clicks as the cell editors do: one click on
// the cell opens it, the next (on its arrow) drops it down and leaves it
// open; closed, it gives the focus back to the grid.
TEST_F(RepeaterChnInfoTest, OneClickOpensAToneCellsListAndTheNextDropsItDown)
{
    CRepeaterChnInfo* page = Open({REPEATER_CHANNEL_ANALOG, REPEATER_CHANNEL_ANALOG});
    ASSERT_NE(page, nullptr);
    Ch(0).css_type_tx = 1;
    page->ReloadRepeaterPage();
    page->window()->show();
    QApplication::setActiveWindow(page->window());
    CMSHFlexGrid* grid = page->Grid();
    const QModelIndex cell = grid->model()->index(1, kColCtcss);
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    QComboBox* tones = page->ToneList();
    ASSERT_NE(tones, nullptr);
    ASSERT_TRUE(tones->isVisible()) << "one click opens the cell's list";
    QTest::mouseClick(tones, Qt::LeftButton, {}, QPoint(tones->width() - 6, tones->height() / 2));
    EXPECT_TRUE(tones->view()->isVisible()) << "the next click drops it down";
    EXPECT_TRUE(tones->isVisible()) << "and leaves it open";
    tones->hidePopup();
    QApplication::processEvents();
    EXPECT_TRUE(tones->isVisible());
    // Another cell clicked: the list ends there, nothing picked.
    const int stored = Ch(0).ctcss_freq_tx;
    const QModelIndex name = grid->model()->index(2, kColName);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(name).center());
    EXPECT_FALSE(tones->isVisible());
    EXPECT_EQ(Ch(0).ctcss_freq_tx, stored);
}

// The group cell names the group whose own section is switched on; a
// switched-off group shows an empty cell.
TEST_F(RepeaterChnInfoTest, GroupCellNamesTheEnabledSection)
{
    const QString word = QString::fromStdU16String(std::u16string(GetLangTextByKeyStatic("group")));
    const struct {
        int enabled;
        int id;
        QString cell;
    } cases[] = {
        {12, 12, word + " 12"},
        {1, 1, word + " 1"},
        {15, 15, word + " 15"},
        {16, 16, word + " 16"},
        {13, 12, ""},
    };
    CRepeaterChnInfo* page = Open({REPEATER_CHANNEL_ANALOG});
    ASSERT_NE(page, nullptr);
    for (const auto& c : cases) {
        for (int n = 1; n <= 16; ++n) {
            REPEATER_CSS_GROUP_DATA g{};
            g.enable = n == c.enabled ? 1 : 0;
            g_RepeaterData.SetRxCssGroup("SECTION_RXCSSGROUP" + std::to_string(n), g);
        }
        Ch(0).css_type_tx = 1;
        Ch(0).ctc_dcs_type_rx = 1;
        Ch(0).rxcss_group_id = static_cast<std::uint8_t>(c.id);
        g_RepeaterData.SetChannel(Ch(0), 0);
        page->ReloadRepeaterPage();
        EXPECT_EQ(page->Grid()->TextMatrix(1, kColGroup), c.cell) << c.enabled << " " << c.id;
    }
}

TEST_F(RepeaterChnInfoTest, EmptyTableRowChangesNothing)
{
    g_RepeaterData.FillDefaults();
    ASSERT_TRUE(g_RepeaterData.DeleteChannel(0));
    m_Frame->RebuildTree();
    RepeaterPages()->OnOpenNode(kRepeaterNodeChannelList, 0);
    auto* page = dynamic_cast<CRepeaterChnInfo*>(RepeaterPages()->FindPage(kRepeaterNodeChannelList));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Grid()->Rows(), 2);
    EXPECT_EQ(page->RowData(1), 0);
    page->OnCellClick(1, kColSend);  // goes to the name
    EXPECT_EQ(page->CellEditors()->Col(), kColName);
    TypeAndLeave(page, "Ghost");
    EXPECT_EQ(g_RepeaterData.GetChannelCount(), 0);
    EXPECT_EQ(g_RepeaterData.FindChannelByName(u"Ghost"), -1);
    EXPECT_TRUE(RepeaterPages()->Tree()->ChildNodes(kRepeaterNodeChannelList).empty());
    page->OnDelete();
    page->OnSetActive();
    EXPECT_EQ(g_RepeaterData.GetChannelCount(), 0);
}

TEST_F(RepeaterChnInfoTest, AddDeleteAndActivateKeepTreeSlotsAndGridInStep)
{
    CRepeaterChnInfo* page = Open({REPEATER_CHANNEL_ANALOG, REPEATER_CHANNEL_DIGITAL});
    ASSERT_NE(page, nullptr);
    QMdiSubWindow* listFrame = RepeaterPages()->FindPageFrame(kRepeaterNodeChannelList);

    page->OnAddCommand(CRepeaterPages::kIdAddMixedChannel);
    EXPECT_EQ(g_RepeaterData.GetChannelCount(), 3);
    EXPECT_EQ(Ch(2).type, REPEATER_CHANNEL_MIXED);
    EXPECT_TRUE(RepeaterPages()->Tree()->HasNode(12));
    // Brought forward again, the list shows the new row.
    RepeaterPages()->OnOpenNode(kRepeaterNodeChannelList, 0);
    ASSERT_EQ(page->Grid()->Rows(), 4);
    EXPECT_EQ(page->RowData(3), 12);

    // Activate the digital channel through its row.
    page->Grid()->SetRow(2);
    page->OnSetActive();
    EXPECT_EQ(g_RepeaterData.GetActiveChannel(), 1);
    EXPECT_TRUE(RepeaterPages()->Tree()->NodeBold(11));

    // Delete the first channel through its row.
    RepeaterPages()->OnOpenNode(kRepeaterNodeChannelList, 0);
    ASSERT_EQ(RepeaterPages()->FindPageFrame(kRepeaterNodeChannelList), listFrame);
    page->Grid()->SetRow(1);
    page->OnDelete();
    EXPECT_EQ(g_RepeaterData.GetChannelCount(), 2);
    EXPECT_FALSE(RepeaterPages()->Tree()->HasNode(12));
    ASSERT_EQ(page->Grid()->Rows(), 3);
    for (int row = 1; row <= 2; ++row) {
        const int data = page->RowData(row);
        EXPECT_EQ(data, row + 9);
        EXPECT_EQ(page->Grid()->TextMatrix(row, kColName),
                  QString::fromStdU16String(RepeaterPages()->Tree()->NodeText(data)));
    }
}

TEST_F(RepeaterChnInfoTest, FilterKeepsMatchingRowsWithTheirNodeNumbers)
{
    CRepeaterChnInfo* page = Open({REPEATER_CHANNEL_ANALOG, REPEATER_CHANNEL_DIGITAL, REPEATER_CHANNEL_MIXED});
    ASSERT_NE(page, nullptr);
    const QString name = QString::fromStdU16String(Ch(2).chn_name);
    QLineEdit* filter = page->Finder()->FilterEdit(0);
    ASSERT_NE(filter, nullptr);
    filter->setText(name);
    ASSERT_EQ(page->Grid()->Rows(), 2);
    EXPECT_EQ(page->RowData(1), 12);
    EXPECT_EQ(page->Grid()->TextMatrix(1, 0), "3");
    filter->clear();
    EXPECT_EQ(page->Grid()->Rows(), 4);
}

TEST_F(RepeaterChnInfoTest, StoreWithoutAnEditLeavesTheDocumentUnmodified)
{
    CRepeaterChnInfo* page = Open({REPEATER_CHANNEL_ANALOG, REPEATER_CHANNEL_MIXED});
    ASSERT_NE(page, nullptr);
    Ch(0).rxcss_group_id = 7;  // a group that is switched off
    g_RepeaterData.SetChannel(Ch(0), 0);
    page->ReloadRepeaterPage();
    g_pRepeaterIni->modified = 0;
    EXPECT_TRUE(page->StoreRepeaterPage());
    EXPECT_EQ(g_pRepeaterIni->modified, 0);
    EXPECT_EQ(Ch(0).rxcss_group_id, 7);
    // Picking a list entry does store.
    Pick(page, 1, kColPower, 3);
    EXPECT_EQ(Ch(0).pow_level, 3);
    EXPECT_NE(g_pRepeaterIni->modified, 0);
}

// Each list cell of a row shows an entry of its list; a value outside the
// list shows the entry that stands for it, and the commit of every row as
// the page is left stores that entry in the channel's section. An empty cell
// (a group switched off) is no choice and keeps its value.
TEST_F(RepeaterChnInfoTest, LeavingThePageStoresTheEntryEachListCellShows)
{
    using Field = int (*)(REPEATER_CHANNEL_DATA&, int);  // sets when the value is not negative; answers the field
    const Field power = [](REPEATER_CHANNEL_DATA& ch, int v) -> int { return v < 0 ? ch.pow_level : ch.pow_level = std::uint8_t(v); };
    const Field band = [](REPEATER_CHANNEL_DATA& ch, int v) -> int { return v < 0 ? ch.band_width : ch.band_width = std::uint8_t(v); };
    const Field squelch = [](REPEATER_CHANNEL_DATA& ch, int v) -> int { return v < 0 ? ch.sql : ch.sql = std::uint16_t(v); };
    const Field mode = [](REPEATER_CHANNEL_DATA& ch, int v) -> int { return v < 0 ? ch.txcss_mode : ch.txcss_mode = std::uint8_t(v); };
    const Field group = [](REPEATER_CHANNEL_DATA& ch, int v) -> int {
        return v < 0 ? ch.rxcss_group_id : ch.rxcss_group_id = std::uint8_t(v);
    };
    const struct {
        const char* key;
        Field field;
        int stored;
        int written;
        int column;
        int type;  // the key's type in the section
    } cases[] = {
        {"pow_level", power, 12, 0, kColPower, INI_TYPE_UINT8},
        {"pow_level", power, 10, 0, kColPower, INI_TYPE_UINT8},
        {"pow_level", power, 9, 9, kColPower, INI_TYPE_UINT8},
        {"band_width", band, 5, 2, kColBandWidth, INI_TYPE_UINT8},
        {"band_width", band, 1, 1, kColBandWidth, INI_TYPE_UINT8},
        {"sql", squelch, 3, 0, kColSquelch, INI_TYPE_UINT16},
        {"sql", squelch, 1, 1, kColSquelch, INI_TYPE_UINT16},
        {"txcss_mode", mode, 2, 1, kColTxMode, INI_TYPE_UINT8},
        {"txcss_mode", mode, 0, 0, kColTxMode, INI_TYPE_UINT8},
        {"rxcss_group_id", group, 20, 0, kColGroup, INI_TYPE_UINT8},
        {"rxcss_group_id", group, 7, 7, kColGroup, INI_TYPE_UINT8},  // switched off: empty cell
    };
    CRepeaterChnInfo* page = Open({REPEATER_CHANNEL_ANALOG});
    ASSERT_NE(page, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.stored);
        REPEATER_CHANNEL_DATA ch = Ch(0);
        ch.css_type_tx = 1;
        ch.ctc_dcs_type_rx = 1;
        c.field(ch, c.stored);
        g_RepeaterData.SetChannel(ch, 0);
        page->ReloadRepeaterPage();
        const QString shown = page->Grid()->TextMatrix(1, c.column);
        g_pRepeaterIni->modified = 0;
        EXPECT_TRUE(page->StoreRepeaterPage());
        std::uint16_t inDocument = 0xEEEE;  // a byte key fills the low byte
        ASSERT_GE(GetIniValueA(g_pRepeaterIni, "SECTION_CHN0", c.key, &inDocument, c.type), 0);
        EXPECT_EQ(c.type == INI_TYPE_UINT8 ? (inDocument & 0xFF) : inDocument, c.written);
        EXPECT_EQ(c.field(Ch(0), -1), c.written);
        EXPECT_EQ(g_pRepeaterIni->modified, c.stored != c.written ? 1 : 0);
        // The page opened again shows what it showed, and a second store
        // changes nothing.
        page->ReloadRepeaterPage();
        EXPECT_EQ(page->Grid()->TextMatrix(1, c.column), shown);
        g_pRepeaterIni->modified = 0;
        EXPECT_TRUE(page->StoreRepeaterPage());
        EXPECT_EQ(g_pRepeaterIni->modified, 0);
    }
}
