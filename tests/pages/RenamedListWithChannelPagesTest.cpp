// A list renamed on its page while a channel page is open: the steps a user
// takes (the channel page opened, the list page opened, list 1 given a new
// name, list 2's tab clicked, list 2 given list 1's old name, the channel
// page brought back, a channel of list 1 given another receive frequency,
// File > Save). The channel page shows the lists' new names as soon as it is
// back, and the channel stays on list 1 (bytes 50-51 of a digital record,
// byte 58 or 54 for its scan list).
#include "common/Globals.h"
#include "common/PageCommandIds.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "common/controls/SubTabCtrl.h"
#include "common/FixedText.h"
#include "common/LangText.h"
#include "common/TextIdsPageBase.h"
#include "model/MachineData.h"
#include "model/TreeFile.h"
#include "pages/AllPages.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/RecordPager.h"
#include "pages/channels/AnaChanInfoFrm.h"
#include "pages/channels/DigiChanInfoFrm.h"
#include "pages/channels/ScanListFrm.h"
#include "pages/contacts/DigitalRxGroupListFrm.h"
#include "shell/DeviceCommands.h"
#include "shell/FileCommands.h"
#include "shell/MainFrame.h"
#include "shell/MainMenu.h"
#include "shell/PageHost.h"
#include "support/AllPagesScope.h"
#include "support/LanguageScope.h"
#include "support/MainFrameScope.h"
#include "support/ModelImage.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "model/SavedFileFixtures.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

enum class ListKind
{
    RxGroup,  // the RX group lists page, the digital channels' RX group list column
    Scan,     // the scan lists page, the channels' scan list column
};

struct RENAME_CASE_DATA
{
    const char* name;
    ListKind list;
    int channelPage;     // the page command of the channel page
    int channel;         // the channel of list 1
    std::size_t offset;  // where its record keeps the list's number
    std::size_t width;   // 2 or 1 bytes
};

void PrintTo(const RENAME_CASE_DATA& c, std::ostream* os)
{
    *os << c.name;
}

// Channel 1 is digital, channel 2 analog in the filled configuration.
const RENAME_CASE_DATA kCases[] = {
    {"RxGroupListOnDigitalChannels", ListKind::RxGroup, ID_PAGE_DIGITAL_CHANNELS, 1, 50, 2},
    {"ScanListOnDigitalChannels", ListKind::Scan, ID_PAGE_DIGITAL_CHANNELS, 1, 58, 1},
    {"ScanListOnAnalogChannels", ListKind::Scan, ID_PAGE_ANALOG_CHANNELS, 2, 54, 1},
};

using main_frame_test::Settle;

Bytes ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The /12/1 record of channel n in a saved file.
Bytes ChannelRecord(const Bytes& file, int n)
{
    CTreeFile image(file);
    for (const Bytes& record : ChildData(image, "/12/1"))
        if (record.size() == 72 && (record[70] | record[71] << 8) == n)
            return record;
    return {};
}

class RenamedListWithChannelPagesTest : public ::testing::TestWithParam<RENAME_CASE_DATA>
{
protected:
    saved_file_fixtures::FixtureScope scope;
    LanguageScope language{"renamedlist"};
    TempDir dir{"renamedlist"};
    ScriptedPrompts prompts;
    AllPagesScope registry;
    std::unique_ptr<CMachineData> data;
    main_frame_test::MainFrameScope frame;

    // QL625, sub-type 4, filled; channel 1 (digital) and channel 2 (analog)
    // on scan list 1; saved on its own path, nothing pending.
    void SetUp() override
    {
        prompts.DismissUnscripted();
        const Bytes filled = saved_file_fixtures::SaveFilled({u"QL625", 4});
        ASSERT_FALSE(filled.empty());
        data = std::make_unique<CMachineData>();
        CTreeFile image(filled);
        ASSERT_TRUE(data->LoadImage(image));
        data->m_Channels[0].scanList = 1;
        data->m_Channels[0].roamList = 0;
        data->m_Channels[1].scanList = 1;
        ASSERT_TRUE(main_frame_test::OpenAsSaved(*data, Saved()));
        frame.Make();
    }

    void TearDown() override
    {
        frame.Close();
    }

    fs::path Saved() const { return dir / "lists.dat"; }

    // Types text into a record page's name box, as a user does: the box
    // takes the focus, its text is selected and typed over.
    static void TypeName(QLineEdit* box, const QString& text)
    {
        box->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
    }

    static void ClickTab(CRecordPager* pager, int tab)
    {
        CSubTabCtrl* tabs = pager->Tabs();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
        Settle();
    }

    // The list page of the case, opened by its menu command.
    void OpenListPage(ListKind kind, CRecordPager*& pager, QLineEdit*& name)
    {
        if (kind == ListKind::RxGroup) {
            ASSERT_TRUE(frame->OnCommand(ID_PAGE_RX_GROUP_LISTS));
            Settle();
            auto* page = qobject_cast<CDigitalRxGroupListFrm*>(frame->PageHost()->FindPage("CDigitalRxGroupListFrm"));
            ASSERT_NE(page, nullptr);
            pager = page->Pager();
            name = page->NameEdit();
        } else {
            ASSERT_TRUE(frame->OnCommand(ID_PAGE_SCAN_LISTS));
            Settle();
            auto* page = qobject_cast<CScanListFrm*>(frame->PageHost()->FindPage("CScanListFrm"));
            ASSERT_NE(page, nullptr);
            pager = page->Pager();
            name = page->NameEdit();
        }
    }
};

TEST_P(RenamedListWithChannelPagesTest, TheChannelStaysOnItsListAndShowsItsNewName)
{
    const RENAME_CASE_DATA& c = GetParam();
    CMachineData& md = *data;
    auto listName = [&](int k) {
        const char16_t* field = c.list == ListKind::RxGroup ? md.m_RxGroupLists[k - 1].name : md.m_ScanLists[k - 1].name;
        return QString::fromStdU16String(std::u16string(fixed_text::View(field, 17, fixed_text::End::ZeroOrFree)));
    };
    const QString oldName = listName(1);
    ASSERT_FALSE(oldName.isEmpty());
    ASSERT_NE(listName(2), oldName);

    // The channel page, then the list page.
    ASSERT_TRUE(frame->OnCommand(c.channelPage));
    Settle();
    CPageBase* channelPage = frame->PageHost()->ActivePage();
    ASSERT_NE(channelPage, nullptr) << "the channel page did not open";
    CMSHFlexGrid* grid = channelPage->findChild<CMSHFlexGrid*>();
    ASSERT_NE(grid, nullptr);

    CRecordPager* pager = nullptr;
    QLineEdit* nameBox = nullptr;
    OpenListPage(c.list, pager, nameBox);
    ASSERT_NE(pager, nullptr);
    ASSERT_EQ(pager->Current(), 0);

    // "T" as list 1's name, list 2's tab, list 1's old name as list 2's name.
    TypeName(nameBox, QStringLiteral("T"));
    ClickTab(pager, 1);
    ASSERT_EQ(pager->Current(), 1);
    TypeName(nameBox, oldName);

    // The channel page again, by its command.
    ASSERT_TRUE(frame->OnCommand(c.channelPage));
    Settle();
    ASSERT_EQ(frame->PageHost()->ActivePage(), channelPage);
    EXPECT_EQ(listName(1), QStringLiteral("T"));
    EXPECT_EQ(listName(2), oldName);

    // Channel n's row and the columns of its receive frequency and its list.
    const QString rxHeader = QString::fromStdU16String(CLangText::GetLangString(TextId::CsvChanColRxFrequency));
    int row = -1;
    int rxCol = -1;
    for (int r = grid->FixedRows(); r < grid->Rows() && row < 0; ++r)
        if (grid->TextMatrix(r, grid->Cols() - 1) == QString::number(c.channel))  // the hidden number column
            row = r;
    for (int col = 0; col < grid->Cols() && rxCol < 0; ++col)
        if (grid->TextMatrix(0, col) == rxHeader)
            rxCol = col;
    ASSERT_GT(row, 0) << "channel " << c.channel << " is not in the grid";
    ASSERT_GT(rxCol, 0);
    // The grid names the list by its new name.
    QStringList rowTexts;
    for (int col = 0; col < grid->Cols(); ++col)
        rowTexts << grid->TextMatrix(row, col);
    EXPECT_TRUE(rowTexts.contains(QStringLiteral("T"))) << "the channel page shows the list's old name: "
                                                       << rowTexts.join(" | ").toStdString();

    // Another receive frequency, typed into the cell and left with Return.
    const double oldRx = md.m_Channels[c.channel - 1].rxFrequency;
    grid->scrollTo(grid->model()->index(row, rxCol));
    const QRect cell = grid->visualRect(grid->model()->index(row, rxCol));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    Settle();
    CGridCellEditors* editors = channelPage->findChild<CGridCellEditors*>();
    ASSERT_NE(editors, nullptr);
    ASSERT_TRUE(editors->IsOpen()) << "a click on the cell opens no editor";
    auto* edit = qobject_cast<QLineEdit*>(editors->EditorWidget(editors->OpenEditor()));
    ASSERT_NE(edit, nullptr);
    const QString typed = QString::asprintf("%.6f", oldRx + 0.0125);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    Settle();

    const Bytes before = ChannelRecord(ReadBytes(Saved()), c.channel);
    ASSERT_EQ(before.size(), 72u);
    ASSERT_TRUE(frame->OnCommand(FileCommandId::kSave));
    Settle();
    const Bytes after = ChannelRecord(ReadBytes(Saved()), c.channel);
    ASSERT_EQ(after.size(), 72u);

    // Still on list 1 (the frequency pair's own rule may change the
    // talk-around flags; the list is no part of it).
    const unsigned list = c.width == 2 ? after[c.offset] | after[c.offset + 1] << 8 : after[c.offset];
    EXPECT_EQ(list, 1u) << "channel " << c.channel << " moved to list " << list << " with no word of it";
    for (std::size_t b = c.offset; b < c.offset + c.width; ++b)
        EXPECT_EQ(after[b], before[b]) << "byte " << b << " of channel " << c.channel << "'s record";
    EXPECT_NE(Bytes(after.begin() + 36, after.begin() + 40), Bytes(before.begin() + 36, before.begin() + 40))
        << "the typed frequency did not reach the file";
}

INSTANTIATE_TEST_SUITE_P(Cases, RenamedListWithChannelPagesTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RENAME_CASE_DATA>& info) { return info.param.name; });

} // namespace
