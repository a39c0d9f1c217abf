// Every kind of writer of a configuration text writes it by the rule its
// loader reads it with: a text typed shorter over a longer one (or a record
// switched on with its new name) and saved gives a file that, opened and
// saved again, has the same bytes, so nothing of the older text stayed behind
// the new one's end. One case per kind of writer: a list page's name box, a
// form's text row, a channel grid's name cell, a contact grid's name cell
// (2-tone and MDC1200), a message grid's text (read into a field of zeros),
// a record switched on with the name its page gives it (a digital emergency
// system, a DTMF call entry).
#include "common/Globals.h"
#include "common/LangText.h"
#include "common/PageCommandIds.h"
#include "common/TextIdsPageBase.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubTabCtrl.h"
#include "model/MachineData.h"
#include "model/SavedFileFixtures.h"
#include "model/TreeFile.h"
#include "pages/AllPages.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/RecordPager.h"
#include "pages/channels/ZoneSettingFrm.h"
#include "pages/general/GenLcdFrm.h"
#include "pages/signalling/EmergencyPageBase.h"
#include "shell/DeviceCommands.h"
#include "shell/FileCommands.h"
#include "shell/MainFrame.h"
#include "shell/MainMenu.h"
#include "shell/PageHost.h"
#include "support/AllPagesScope.h"
#include "support/LanguageScope.h"
#include "support/MainFrameScope.h"
#include "support/ModalCloser.h"
#include "support/ModelSupport.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using saved_file_fixtures::FixtureCase;
using Bytes = std::vector<std::uint8_t>;

using main_frame_test::Settle;

Bytes ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A box typed over with text, as a user does, and left by Tab.
void TypeInto(QLineEdit* box, const QString& text)
{
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isEnabled()) << box->objectName().toStdString() << " is not enabled";
    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
}

QLineEdit* Box(CPageBase& page, int id)
{
    return page.findChild<QLineEdit*>(QString::number(id));
}

// A grid cell opened by the keyboard's edit request, typed over with text
// and left with Return.
void TypeIntoCell(CPageBase& page, int row, int col, const QString& text)
{
    CMSHFlexGrid* grid = page.findChild<CMSHFlexGrid*>();
    ASSERT_NE(grid, nullptr);
    ASSERT_LT(row, grid->Rows());
    grid->SetRow(row);
    grid->SetCol(col);
    ASSERT_TRUE(grid->EditCell()) << "cell " << row << "," << col << " takes no edit";
    Settle();
    CGridCellEditors* open = nullptr;
    for (CGridCellEditors* editors : page.findChildren<CGridCellEditors*>())
        open = editors->IsOpen() ? editors : open;
    ASSERT_NE(open, nullptr) << "no editor opened on cell " << row << "," << col;
    auto* edit = qobject_cast<QLineEdit*>(open->EditorWidget(open->OpenEditor()));
    ASSERT_NE(edit, nullptr) << "cell " << row << "," << col << " opens no text editor";
    const QString was = edit->text();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    Settle();
    CMSHFlexGrid* shown = page.findChild<CMSHFlexGrid*>();
    EXPECT_EQ(shown->TextMatrix(row, col).toStdString(), text.toStdString()) << "the cell held \"" << was.toStdString() << "\"";
}

// The grid column whose title is the text of id.
int ColumnTitled(CPageBase& page, int textId)
{
    CMSHFlexGrid* grid = page.findChild<CMSHFlexGrid*>();
    const QString title = QString::fromStdU16String(CLangText::GetLangString(textId));
    for (int col = 0; grid != nullptr && col < grid->Cols(); ++col)
        if (grid->TextMatrix(0, col) == title)
            return col;
    return -1;
}

// The first record of the page's pager shown out of use switched on by a
// click on its tab and then on the in-use box.
void SwitchOnARecord(CPageBase& page)
{
    CRecordPager* pager = page.findChild<CRecordPager*>();
    ASSERT_NE(pager, nullptr);
    CSubTabCtrl* tabs = pager->Tabs();
    for (int tab = 0; tab < tabs->count(); ++tab) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
        Settle();
        QCheckBox* inUse = pager->InUseCheck();
        if (inUse->isChecked() || !inUse->isEnabled())
            continue;
        QStyleOptionButton option;
        option.initFrom(inUse);
        const QRect mark = inUse->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, inUse);
        QTest::mouseClick(inUse, Qt::LeftButton, {}, mark.center());
        Settle();
        ASSERT_TRUE(inUse->isChecked()) << "the page refused to switch record " << tab + 1 << " on";
        return;
    }
    FAIL() << "every record shown is in use";
}

struct WRITER_CASE_DATA
{
    const char* name;
    FixtureCase radio;
    bool filled;
    int command;
    std::function<void(CPageBase&)> edit;
};

void PrintTo(const WRITER_CASE_DATA& c, std::ostream* os)
{
    *os << c.name;
}

const WRITER_CASE_DATA kCases[] = {
    {"ListPageNameBox", {u"QV005", 4}, true, ID_PAGE_ZONES,
     [](CPageBase& page) { TypeInto(Box(page, CZoneSettingFrm::kIdName), QStringLiteral("Z")); }},
    {"FormTextRow", {u"QV005", 4}, false, ID_PAGE_GEN_DISPLAY,
     [](CPageBase& page) {
         // The text box takes a text while its switch is on.
         auto* on = page.findChild<QCheckBox*>(QString::number(CGenLcdFrm::kIdPowerOnTextOn));
         ASSERT_NE(on, nullptr);
         if (!on->isChecked())
             on->click();
         TypeInto(Box(page, CGenLcdFrm::kIdPowerOnText), QStringLiteral("W"));
     }},
    {"ChannelGridNameCell", {u"QV005", 4}, true, ID_PAGE_DIGITAL_CHANNELS,
     [](CPageBase& page) { TypeIntoCell(page, 1, ColumnTitled(page, TextId::CsvChanColName), QStringLiteral("D")); }},
    {"TwoToneContactNameCell", {u"QV005", 4}, false, ID_PAGE_2TONE_CONTACTS,
     [](CPageBase& page) { TypeIntoCell(page, 1, 1, QStringLiteral("C")); }},
    {"MdcContactNameCell", {u"QV005", 4}, false, ID_PAGE_MDC_CONTACTS,
     [](CPageBase& page) { TypeIntoCell(page, 1, 1, QStringLiteral("M")); }},
    {"QuickTextCell", {u"QV005", 4}, false, ID_PAGE_QUICK_TEXTS,
     [](CPageBase& page) { TypeIntoCell(page, 1, 1, QStringLiteral("Q")); }},
    {"DigitalEmergencySwitchedOn", {u"QV005", 4}, true, ID_PAGE_DIGITAL_EMERGENCY,
     [](CPageBase& page) { SwitchOnARecord(page); }},
    {"DtmfCallSwitchedOn", {u"QV005", 4}, false, ID_PAGE_DTMF_CALL_LIST,
     [](CPageBase& page) { SwitchOnARecord(page); }},
};

class TextWritersTest : public ::testing::TestWithParam<WRITER_CASE_DATA>
{
protected:
    saved_file_fixtures::FixtureScope scope;
    LanguageScope language{"textwriters"};
    TempDir dir{"textwriters"};
    ScriptedPrompts prompts;
    ModalCloser closer;
    AllPagesScope registry;
    std::unique_ptr<CMachineData> data;
    main_frame_test::MainFrameScope frame;

    void SetUp() override
    {
        prompts.DismissUnscripted();
        const WRITER_CASE_DATA& c = GetParam();
        data = std::make_unique<CMachineData>();
        if (c.filled) {
            CTreeFile image(saved_file_fixtures::SaveFilled(c.radio));
            ASSERT_TRUE(data->LoadImage(image));
        } else {
            // The defaults as a file opened again (the load settles the test
            // channels' bytes the defaults leave free).
            SelectRadio({std::u16string(c.radio.model), c.radio.subType, (c.radio.subType & 0x0F) == 2 ? 2 : 4, 0,
                         136.0, 174.0, RadioKindForModel(c.radio.model)});
            data->SetDefaults();
            CTreeFile defaults;
            ASSERT_TRUE(data->SaveImage(defaults));
            data = std::make_unique<CMachineData>();
            CTreeFile image(defaults.Bytes());
            ASSERT_TRUE(data->LoadImage(image));
        }
        ASSERT_TRUE(main_frame_test::OpenAsSaved(*data, Saved()));
        frame.Make();
    }

    void TearDown() override
    {
        frame.Close();
    }

    fs::path Saved() const { return dir / "texts.dat"; }
};

TEST_P(TextWritersTest, TheSavedFileReadsBackWithTheSameBytes)
{
    const WRITER_CASE_DATA& c = GetParam();
    const Bytes before = ReadBytes(Saved());
    ASSERT_TRUE(frame->OnCommand(c.command));
    Settle();
    CPageBase* page = frame->PageHost()->ActivePage();
    ASSERT_NE(page, nullptr);
    c.edit(*page);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(frame->OnCommand(FileCommandId::kSave));
    Settle();
    const Bytes saved = ReadBytes(Saved());
    ASSERT_TRUE(saved != before) << "the edit did not reach the file";

    auto again = std::make_unique<CMachineData>();
    ASSERT_TRUE(again->LoadFile(Saved().u16string()));
    CTreeFile image;
    ASSERT_TRUE(again->SaveImage(image));
    const Bytes resaved = image.Bytes();
    std::size_t at = 0;
    while (at < saved.size() && at < resaved.size() && saved[at] == resaved[at])
        ++at;
    EXPECT_TRUE(resaved == saved) << "opened and saved again, the file differs from byte " << at
                                  << ": the writer left what the load does not read back";
    g_pMachineData = data.get();
}

INSTANTIATE_TEST_SUITE_P(Writers, TextWritersTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<WRITER_CASE_DATA>& info) { return info.param.name; });

} // namespace
