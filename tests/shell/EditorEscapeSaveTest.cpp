// The steps of a user on a saved file of a QV435: the digital channel list,
// ">>" on channel 2, a name typed into the channel editor, the editor left by
// Escape, its close box or OK; then a save, a change of the row's power in
// the grid and a save again. The grid shows what the channel holds after
// each step, and each saved file holds what the grid shows: a name left
// unstored never reaches the file, and the grid never writes an old name
// back over a stored one.
#include "common/Globals.h"
#include "common/PageCommandIds.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "model/ChannelTable.h"
#include "model/MachineData.h"
#include "model/ModelGroups.h"
#include "pages/AllPages.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/RowEditDialog.h"
#include "pages/channels/DigiChanInfoFrm.h"
#include "shell/FileCommands.h"
#include "shell/MainFrame.h"
#include "shell/PageHost.h"
#include "support/AllPagesScope.h"
#include "support/LanguageScope.h"
#include "support/MainFrameScope.h"
#include "support/ModelSupport.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using main_frame_test::Settle;

enum class End
{
    Escape,
    CloseBox,
    Ok,
};

struct SAVE_CASE
{
    const char* name;
    End end;
};

void PrintTo(const SAVE_CASE& c, std::ostream* os) { *os << c.name; }

class EditorEscapeSaveTest : public testing::TestWithParam<SAVE_CASE>
{
protected:
    LanguageScope language{"editorescape"};
    TempDir dir{"editorescape"};
    ConfigGlobalsGuard globals;
    ScriptedPrompts prompts;
    AllPagesScope registry;
    std::unique_ptr<CMachineData> data = std::make_unique<CMachineData>();
    main_frame_test::MainFrameScope frame;
    CDigiChanInfoFrm* page = nullptr;
    int number = 0;  // the channel of row 2

    void SetUp() override
    {
        prompts.DismissUnscripted();
        SelectRadio({u"QV435", 4, 4, 0, 136.0, 174.0, RadioKindForModel(u"QV435")});
        data->SetDefaults();
        // A second digital channel (as Add makes it), named Site-02.
        g_pMachineData = data.get();
        while (ChannelTable::CountRecords(*data, ChannelTable::Kind::Digital) < 2) {
            const int count = ChannelTable::CountRecords(*data, ChannelTable::Kind::Digital);
            const auto previous = ChannelTable::LastRowFrequencies(*data, ChannelTable::Kind::Digital);
            const int n = ChannelTable::AllocateSlot(*data, ChannelTable::Kind::Digital);
            ASSERT_NE(n, 0);
            ChannelTable::InitNewChannel(*data, ChannelTable::Kind::Digital, n, count, previous);
            ChannelTable::RecountKind(*data, ChannelTable::Kind::Digital);
        }
        const std::vector<int> rows = ChannelTable::NumbersInRowOrder(*data, ChannelTable::Kind::Digital);
        ASSERT_GE(rows.size(), 2u);
        number = rows[1];
        ChannelTable::SetRecordName(data->m_Channels[number - 1], u"Site-02");
        ASSERT_TRUE(main_frame_test::OpenAsSaved(*data, Saved()));
        frame.Make();
        ASSERT_TRUE(frame->OnCommand(ID_PAGE_DIGITAL_CHANNELS));
        Settle();
        page = qobject_cast<CDigiChanInfoFrm*>(frame->PageHost()->ActivePage());
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->NumberOfRow(2), number);
    }
    void TearDown() override { frame.Close(); }

    fs::path Saved() const { return dir / "qv435.dat"; }

    // A click on a cell of the grid.
    void ClickCell(int row, int col)
    {
        CMSHFlexGrid* grid = page->Grid();
        const QModelIndex index = grid->model()->index(row, col);
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
        Settle();
    }
    // The name of the channel in the file saved.
    std::u16string SavedName(std::uint8_t* txLevel = nullptr)
    {
        auto written = std::make_unique<CMachineData>();
        if (!written->LoadFile(Saved().u16string())) {
            ADD_FAILURE() << "the saved file does not load";
            return u"(no file)";
        }
        if (txLevel != nullptr)
            *txLevel = written->m_Channels[number - 1].txLevel;
        return ChannelTable::RecordName(written->m_Channels[number - 1]);
    }
    QString GridName() const { return page->Grid()->TextMatrix(2, CDigiChanInfoFrm::ColName); }
    std::u16string RecordName() const { return ChannelTable::RecordName(data->m_Channels[number - 1]); }
};

TEST_P(EditorEscapeSaveTest, TheFileHoldsWhatTheGridShowsAfterTheEditorAndAGridEdit)
{
    const SAVE_CASE& c = GetParam();
    page->SetEditorRunner([&](CRowEditDialog& dlg) {
        QTimer::singleShot(0, &dlg, [&] {
            QApplication::setActiveWindow(&dlg);
            auto* name = dlg.findChild<QLineEdit*>(QStringLiteral("1440"));
            ASSERT_NE(name, nullptr);
            name->setFocus(Qt::MouseFocusReason);
            name->selectAll();
            QTest::keyClicks(name, QStringLiteral("KB-02"));
            switch (c.end) {
            case End::Escape: QTest::keyClick(name, Qt::Key_Escape); break;
            case End::CloseBox: dlg.close(); break;
            case End::Ok: QTest::mouseClick(dlg.OkButton(), Qt::LeftButton); break;
            }
            if (dlg.isVisible()) {
                ADD_FAILURE() << "the editor stayed open";
                dlg.reject();
            }
        });
        return dlg.exec();
    });
    ClickCell(2, CDigiChanInfoFrm::ColOpen);  // ">>"
    page->SetEditorRunner({});
    const std::u16string expected = c.end == End::Ok ? u"KB-02" : u"Site-02";
    EXPECT_EQ(RecordName(), expected);
    EXPECT_EQ(GridName().toStdU16String(), expected);

    ASSERT_TRUE(frame->OnCommand(FileCommandId::kSave));
    Settle();
    EXPECT_EQ(SavedName(), expected) << "the first save";

    // The row's power changed in the grid, then saved again.
    const std::uint8_t powerBefore = data->m_Channels[number - 1].txLevel;
    ClickCell(2, CDigiChanInfoFrm::ColPower);
    QComboBox* list = page->CellEditors()->ListEditor();
    ASSERT_TRUE(list != nullptr && list->isVisible()) << "the power cell opened no list";
    const int other = list->currentIndex() == 0 ? 1 : 0;
    list->setCurrentIndex(other);
    emit list->activated(other);
    Settle();
    ASSERT_TRUE(frame->OnCommand(FileCommandId::kSave));
    Settle();
    std::uint8_t savedPower = 0;
    EXPECT_EQ(SavedName(&savedPower), expected) << "the save after the grid edit";
    EXPECT_NE(savedPower, powerBefore) << "the power change did not reach the file";
    EXPECT_EQ(GridName().toStdU16String(), expected);
}

const SAVE_CASE kCases[] = {
    {"Escape", End::Escape},
    {"CloseBox", End::CloseBox},
    {"Ok", End::Ok},
};

INSTANTIATE_TEST_SUITE_P(EveryEnd, EditorEscapeSaveTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SAVE_CASE>& info) { return std::string(info.param.name); });

} // namespace
