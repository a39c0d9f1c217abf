// A command that reads the configuration while a page shows an entry the
// page refuses, through the main frame on a saved file as a user works: the
// entry is typed, Ctrl+S pressed. The page says why it refused, the command
// says that it did nothing and writes nothing, and the user is left at the
// control that refused, its text as typed. Mended, the same key saves all
// the page shows.
#include "common/Globals.h"
#include "common/PageCommandIds.h"
#include "common/TextIdsGeneral.h"
#include "common/TextIdsShell.h"
#include "common/controls/LangQString.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "model/MachineData.h"
#include "model/ModelGroups.h"
#include "pages/base/GridCellEditors.h"
#include "pages/channels/DigiChanInfoFrm.h"
#include "pages/general/GenPasswordFrm.h"
#include "shell/DeviceCommands.h"
#include "shell/FileCommands.h"
#include "shell/MainFrame.h"
#include "shell/MainMenu.h"
#include "shell/PageHost.h"
#include "support/AllPagesScope.h"
#include "support/LanguageScope.h"
#include "support/MainFrameScope.h"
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
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using main_frame_test::Settle;

// What stands in the saved file while a command must not write it.
const std::string kUntouched = "not written by the command";

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void ClickBox(QCheckBox* box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect mark = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, mark.center());
}

// Replaces what a box shows by typing, as a user does.
void TypeOver(QLineEdit* edit, const QString& text)
{
    edit->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

class RefusedEntryStopsCommandsTest : public ::testing::Test
{
protected:
    ConfigGlobalsGuard globals;
    LanguageScope language{"refusedentry"};
    TempDir dir{"refusedentry"};
    ScriptedPrompts prompts;
    AllPagesScope registry;
    std::unique_ptr<CMachineData> data = std::make_unique<CMachineData>();
    main_frame_test::MainFrameScope frame;

    void SetUp() override
    {
        SelectRadio({u"QV005", 4, 4, 0, 136.0, 174.0, RadioKindForModel(u"QV005")});
        data->SetDefaults();
        ASSERT_TRUE(main_frame_test::OpenAsSaved(*data, Saved()));
        frame.Make([](CMainFrame& f) { InstallNavigation(f); });
        frame->RebuildMenu();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }
    void TearDown() override { frame.Close(); }

    fs::path Saved() const { return dir / "refused.dat"; }

    template <class Page>
    Page* OpenPage(int command, const char* className)
    {
        EXPECT_TRUE(frame->OnCommand(command));
        Settle();
        auto* page = qobject_cast<Page*>(frame->PageHost()->FindPage(className));
        EXPECT_NE(page, nullptr) << className;
        if (page != nullptr)
            EXPECT_EQ(frame->PageHost()->ActivePage(), page);
        return page;
    }

    // Ctrl+S where the keyboard focus is, on a saved file whose bytes are
    // replaced first, so that a write shows; the messages shown.
    QStringList PressSaveOverMarker()
    {
        std::ofstream(Saved(), std::ios::binary | std::ios::trunc) << kUntouched;
        prompts.Clear();
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : frame.get(), Qt::Key_S, Qt::ControlModifier);
        Settle();
        return prompts.MessageTexts();
    }
    QStringList PressSave()
    {
        prompts.Clear();
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : frame.get(), Qt::Key_S, Qt::ControlModifier);
        Settle();
        return prompts.MessageTexts();
    }

    QString NothingDone(const CPageBase* page) const
    {
        const QMdiSubWindow* window = frame->PageHost()->PageFrame(page->metaObject()->className());
        const QString caption = window != nullptr ? window->windowTitle() : page->windowTitle();
        return LangQString(TextId::StoreRefusedNothingDone).arg(caption);
    }
};

// General settings > Password: password 1 ticked, typed as 1111, confirmed
// as 1112.
TEST_F(RefusedEntryStopsCommandsTest, PasswordsThatDifferStopTheSaveAtTheConfirmation)
{
    auto* page = OpenPage<CGenPasswordFrm>(ID_PAGE_GEN_PASSWORD, "CGenPasswordFrm");
    ASSERT_NE(page, nullptr);
    const CGenPasswordFrm::IDS& ids = CGenPasswordFrm::kIds[0];
    auto* tick = page->findChild<QCheckBox*>(QString::number(ids.check));
    auto* box = page->findChild<QLineEdit*>(QString::number(ids.box));
    auto* confirm = page->findChild<QLineEdit*>(QString::number(ids.confirm));
    ASSERT_TRUE(tick != nullptr && box != nullptr && confirm != nullptr);
    ASSERT_FALSE(tick->isChecked());
    ClickBox(tick);
    ASSERT_TRUE(tick->isChecked());
    TypeOver(box, QStringLiteral("1111"));
    TypeOver(confirm, QStringLiteral("1112"));

    const QStringList said = PressSaveOverMarker();
    EXPECT_EQ(said, (QStringList{LangQString(TextId::PasswordMismatchOne), NothingDone(page)}));
    EXPECT_EQ(ReadAll(Saved()), kUntouched) << "the save wrote the file";
    EXPECT_EQ(g_CurrentFilePath, Saved().u16string());
    EXPECT_EQ(data->m_GeneralSettings.password1_on, 0) << "the refused password reached the configuration";
    // The page shows what was typed, and the user is at the confirmation.
    EXPECT_TRUE(tick->isChecked());
    EXPECT_EQ(box->text(), QStringLiteral("1111"));
    EXPECT_EQ(confirm->text(), QStringLiteral("1112"));
    EXPECT_EQ(frame->PageHost()->ActivePage(), page);
    EXPECT_EQ(QApplication::focusWidget(), confirm);

    // Mended, the same key saves the password.
    TypeOver(confirm, QStringLiteral("1111"));
    EXPECT_TRUE(PressSave().isEmpty());
    CMachineData written;
    ASSERT_TRUE(written.LoadFile(Saved().u16string())) << ReadAll(Saved()).substr(0, 40);
    EXPECT_EQ(written.m_GeneralSettings.password1_on, 1);
    EXPECT_EQ(std::u16string(written.m_GeneralSettings.password1, 4), u"1111");
    EXPECT_FALSE(g_bConfigModified);
}

// Every command that reads the configuration stops at the same refused
// entry: nothing is written, sent or opened, no file chooser comes where the
// command would ask only after the pages stored, the configuration keeps its
// file, and the user is back at the confirmation each time.
TEST_F(RefusedEntryStopsCommandsTest, EveryCommandThatReadsTheConfigurationStopsAtTheRefusal)
{
    struct Case
    {
        const char* name;
        int command;
        bool withoutFile;    // the configuration has no file yet (a first save)
        bool choosesFirst;   // the command asks for its file before the pages store
    };
    const Case cases[] = {
        {"Save", FileCommandId::kSave, false, false},
        {"Save As", FileCommandId::kSaveAs, false, false},
        {"first save", FileCommandId::kSave, true, false},
        {"template copy", FileCommandId::kTemplateCopy, false, true},
        {"CSV export", FileCommandId::kExportCsv, false, true},
        {"write to the radio", DeviceCommandId::kWriteRadio, false, false},
        {"batch download", DeviceCommandId::kBatchDownload, false, false},
    };
    std::vector<std::string> opened;
    // The dialogs the commands would open, recorded instead.
    struct RunnerScope
    {
        DeviceDialog dialog;
        DeviceDialogRunner previous;
        ~RunnerScope() { SetDeviceDialog(dialog, std::move(previous)); }
    };
    RunnerScope readWrite{DeviceDialog::ReadWrite,
                                SetDeviceDialog(DeviceDialog::ReadWrite, [&](CMainFrame&, int argument) {
                                    opened.push_back("read/write " + std::to_string(argument));
                                })};
    RunnerScope batch{DeviceDialog::BatchDownload,
                            SetDeviceDialog(DeviceDialog::BatchDownload,
                                            [&](CMainFrame&, int) { opened.push_back("batch download"); })};

    auto* page = OpenPage<CGenPasswordFrm>(ID_PAGE_GEN_PASSWORD, "CGenPasswordFrm");
    ASSERT_NE(page, nullptr);
    const CGenPasswordFrm::IDS& ids = CGenPasswordFrm::kIds[1];  // password 2
    auto* tick = page->findChild<QCheckBox*>(QString::number(ids.check));
    auto* box = page->findChild<QLineEdit*>(QString::number(ids.box));
    auto* confirm = page->findChild<QLineEdit*>(QString::number(ids.confirm));
    ASSERT_TRUE(tick != nullptr && box != nullptr && confirm != nullptr);
    ClickBox(tick);
    TypeOver(box, QStringLiteral("open"));
    TypeOver(confirm, QStringLiteral("opem"));

    const fs::path out = dir / "out.file";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(Saved(), std::ios::binary | std::ios::trunc) << kUntouched;
        std::error_code ec;
        fs::remove(out, ec);
        const std::u16string path = c.withoutFile ? std::u16string() : Saved().u16string();
        g_CurrentFilePath = path;
        prompts.Clear();
        if (c.choosesFirst)
            prompts.AnswerFile(QString::fromStdString(out.string()));
        opened.clear();
        ASSERT_TRUE(frame->OnCommand(c.command));
        Settle();
        EXPECT_EQ(prompts.MessageTexts(),
                  (QStringList{LangQString(TextId::PasswordMismatchTwo), NothingDone(page)}));
        EXPECT_EQ(prompts.Pending(), 0);
        EXPECT_TRUE(opened.empty()) << opened.front();
        EXPECT_EQ(ReadAll(Saved()), kUntouched);
        EXPECT_FALSE(fs::exists(out));
        EXPECT_EQ(g_CurrentFilePath, path);
        EXPECT_EQ(data->m_GeneralSettings.password2_on, 0);
        EXPECT_EQ(confirm->text(), QStringLiteral("opem"));
        EXPECT_EQ(QApplication::focusWidget(), confirm);
    }

    // Mended, the write goes ahead.
    g_CurrentFilePath = Saved().u16string();
    TypeOver(confirm, QStringLiteral("open"));
    prompts.Clear();
    opened.clear();
    ASSERT_TRUE(frame->OnCommand(DeviceCommandId::kWriteRadio));
    Settle();
    EXPECT_TRUE(prompts.MessageTexts().isEmpty()) << prompts.MessageTexts().join("|").toStdString();
    EXPECT_EQ(opened, std::vector<std::string>{"read/write 1"});
    EXPECT_EQ(data->m_GeneralSettings.password2_on, 1);
}

// Digital channels: "151,125" typed into an Rx frequency cell, where the
// decimal separator is ".", then Return; the text is edited once more, and
// Ctrl+S pressed with the cell still open.
TEST_F(RefusedEntryStopsCommandsTest, ARefusedFrequencyInAnOpenCellStopsTheSaveAtTheCell)
{
    auto* page = OpenPage<CDigiChanInfoFrm>(ID_PAGE_DIGITAL_CHANNELS, "CDigiChanInfoFrm");
    ASSERT_NE(page, nullptr);
    auto* grid = page->findChild<CMSHFlexGrid*>();
    auto* editors = page->findChild<CGridCellEditors*>();
    ASSERT_TRUE(grid != nullptr && editors != nullptr);
    ASSERT_GE(grid->Rows(), 2) << "no digital channel to edit";
    const int row = 1;
    const int col = CDigiChanInfoFrm::ColRx;
    const QString before = grid->TextMatrix(row, col);
    const QRect cell = grid->visualRect(grid->model()->index(row, col));
    ASSERT_TRUE(cell.isValid());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    Settle();
    ASSERT_EQ(editors->OpenEditor(), CGridCellEditors::Editor::Text);
    QLineEdit* edit = editors->TextEditor();
    TypeOver(edit, QStringLiteral("151,125"));
    prompts.Clear();
    QTest::keyClick(edit, Qt::Key_Return);
    Settle();
    ASSERT_EQ(prompts.MessageTexts().size(), 1) << prompts.MessageTexts().join("|").toStdString();
    QTest::keyClicks(edit, QStringLiteral("0"));
    if (!edit->isVisible())
        ADD_FAILURE() << "the refused cell's editor closed at Return";

    // The cell refuses again (its message), then the save says it did
    // nothing.
    const QStringList said = PressSaveOverMarker();
    ASSERT_EQ(said.size(), 2) << "the save said: " << said.join("|").toStdString();
    EXPECT_NE(said.front(), NothingDone(page));
    EXPECT_EQ(said.back(), NothingDone(page));
    EXPECT_EQ(ReadAll(Saved()), kUntouched) << "the save wrote the file";
    EXPECT_EQ(grid->TextMatrix(row, col), before) << "the refused text reached the cell";
    // The user is at the cell's editor, with the text as typed.
    EXPECT_EQ(frame->PageHost()->ActivePage(), page);
    EXPECT_TRUE(editors->IsOpen());
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(edit->text(), QStringLiteral("151,1250"));

    // Mended, the same key saves the frequency.
    TypeOver(edit, QStringLiteral("151.125"));
    EXPECT_TRUE(PressSave().isEmpty());
    CMachineData written;
    ASSERT_TRUE(written.LoadFile(Saved().u16string()));
    const int number = grid->TextMatrix(row, CDigiChanInfoFrm::ColNumber).toInt();
    ASSERT_GE(number, 1);
    EXPECT_NEAR(written.m_Channels[number - 1].rxFrequency, 151.125, 1e-6);
}

} // namespace
