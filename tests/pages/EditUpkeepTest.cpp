// An edit on one page that makes a value of another table invalid puts it
// right at once, as the page showing that table would at its next look, and
// tells the open pages: after the edit and a save, a look at every page the
// menu offers (every list mode) changes no byte and no modified flag, and a
// page that was open shows what it stores. Each case is an edit a user makes
// through the page's controls in the main frame, on a filled configuration:
// - the roaming switched off on a channel that a roam list holds;
// - the dial scheme of the MPT1327 personality changed, which makes the MPT
//   contacts anew (the MPT group lists named the old ones);
// - a digital contact deleted that the one-touch call keys and shortcut keys
//   name (the keys are cleared);
// - a PDT group contact made an individual contact (the PDT group lists, the
//   common contacts and the monitor groups held it);
// - a channel deleted that the keys' channel choices name;
// - the digital protocol changed on the digital signalling page, which makes
//   the contacts anew (the keys calling an individual contact or a contact
//   gone take a mode and a contact the new ones offer);
// - a quick text emptied and a status message deleted on their pages, which
//   the call keys, shortcut keys, trunking call keys and one-key calls send;
// - the alert tones edited while the 2-tone decode page shows an entry out
//   of use (its alert tone list, filled again, still shows no selection).
#include "common/Globals.h"
#include "common/FixedText.h"
#include "common/PageCommandIds.h"
#include "common/TextIdsModel.h"
#include "common/controls/EntryList.h"
#include "common/controls/LangQString.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "model/ChannelRefs.h"
#include "model/ContactRefs.h"
#include "model/CsvLayout.h"
#include "model/KeyUpkeep.h"
#include "model/MachineData.h"
#include "model/NewRecords.h"
#include "model/SavedFileFixtures.h"
#include "model/TreeFile.h"
#include "model/TrunkingRefs.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/GridListPage.h"
#include "pages/base/ListPair.h"
#include "pages/base/RecordPager.h"
#include "pages/base/RowEditDialog.h"
#include "pages/channels/DigiChanRules.h"
#include "pages/contacts/ContactRules.h"
#include "pages/contacts/DigitalContactFrm.h"
#include "pages/general/KeyTargetPage.h"
#include "pages/menus/AlertSetUpFrm.h"
#include "pages/messages/DigitalDmrStatusMsgFrm.h"
#include "pages/messages/DigitalQuickTextMsgFrm.h"
#include "pages/mpt/MptOtherFrm.h"
#include "pages/pdt/PdtBaseMsgRules.h"
#include "pages/pdt/PdtBaseShortTxtFrm.h"
#include "pages/pdt/PdtBaseStatusMsgFrm.h"
#include "pages/pdt/PdtContactFrm.h"
#include "pages/signalling/2TDecodeTemFrm.h"
#include "pages/signalling/SignalDigitalFrm.h"
#include "shell/FileCommands.h"
#include "shell/MainFrame.h"
#include "shell/PageBase.h"
#include "shell/PageHost.h"
#include "support/AllPagesScope.h"
#include "support/LanguageScope.h"
#include "support/MainFrameScope.h"
#include "support/ModelSupport.h"
#include "support/ModalCloser.h"
#include "support/PageLooks.h"
#include "support/PageTexts.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using saved_file_fixtures::FixtureCase;
using Bytes = std::vector<std::uint8_t>;
using main_frame_test::Settle;

class EditUpkeepTest : public ::testing::Test
{
protected:
    saved_file_fixtures::FixtureScope scope;
    LanguageScope language{"editupkeep"};
    TempDir dir{"editupkeep"};
    ScriptedPrompts prompts;
    AllPagesScope registry;
    std::unique_ptr<CMachineData> data;
    main_frame_test::MainFrameScope frame;

    void SetUp() override { prompts.DismissUnscripted(); }
    void TearDown() override { frame.Close(); }

    fs::path Saved() const { return dir / "edit.dat"; }
    static Bytes FileBytes(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // The filled configuration of the radio, the current file, in the main frame.
    void Open(const FixtureCase& radio)
    {
        const Bytes start = saved_file_fixtures::SaveFilled(radio);
        ASSERT_FALSE(start.empty());
        OpenImage(start);
    }

    // The configuration of a file image, the current file, in a main frame
    // made anew.
    void OpenImage(const Bytes& start)
    {
        if (frame)
            frame.Close();
        data = std::make_unique<CMachineData>();
        CTreeFile image(start);
        ASSERT_TRUE(data->LoadImage(image));
        frame.Make();
        ASSERT_TRUE(main_frame_test::OpenAsSaved(*data, Saved()));
    }

    CPageBase* Page(int command)
    {
        frame->OnCommand(command);
        Settle();
        return frame->PageHost()->ActivePage();
    }

    Bytes SaveNow()
    {
        frame->OnCommand(FileCommandId::kSave);
        Settle();
        EXPECT_FALSE(g_bConfigModified) << "the save left a change behind";
        std::ifstream in(Saved(), std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // The page of the command, opened again on the saved file, shows `shown`.
    void ExpectShownAfterReopening(int command, const QStringList& shown)
    {
        frame->CloseAllPages();
        Settle();
        ASSERT_TRUE(data->LoadFile(Saved().u16string()));
        g_bConfigModified = false;
        CPageBase* again = Page(command);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(PageTexts(*again), shown) << "the page shows otherwise after the save and reopening";
    }

    // A CSV import or template paste by the main frame's command came in
    // without a refusal: a CSV import says nothing, a paste says only what
    // the template brought (and what it kept).
    void ExpectTakenIn(int route, std::size_t messagesBefore)
    {
        const QStringList texts = prompts.MessageTexts();
        const std::size_t wanted = messagesBefore + (route == FileCommandId::kTemplatePaste ? 1 : 0);
        ASSERT_EQ(static_cast<std::size_t>(texts.size()), wanted) << (texts.isEmpty() ? std::string() : texts.back().toStdString());
        if (route == FileCommandId::kTemplatePaste)
            EXPECT_TRUE(texts.back().startsWith(LangQString(TextId::TemplatePasteBrought)))
                << texts.back().toStdString();
    }

    // Every page closed, the file saved, and a look at every offered page:
    // none changes anything.
    void ExpectNoLookChanges()
    {
        frame->CloseAllPages();
        Settle();
        const Bytes saved = SaveNow();
        ASSERT_FALSE(saved.empty());
        for (const std::string& change : page_looks::LooksThatChange(*frame, data, saved))
            ADD_FAILURE() << change;
    }

    // Double-clicks a grid row and answers the row editor dialog that comes
    // up with `edit`, then its OK button.
    void EditRowInDialog(CMSHFlexGrid* grid, int row, std::function<void(QWidget&)> edit)
    {
        bool answered = false;
        ModalCloser closer([&](QWidget* modal) {
            auto* dialog = qobject_cast<CRowEditDialog*>(modal);
            if (dialog == nullptr || answered)
                return false;
            answered = true;
            edit(*dialog);
            QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
            return true;
        });
        const QRect rect = grid->visualRect(grid->model()->index(row, grid->FixedCols()));
        ASSERT_TRUE(rect.isValid());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
        Settle();
        EXPECT_TRUE(answered) << "no row editor came up";
    }

    // Chooses the entry `text` in the list cell (row, col) of the page's
    // grid through its cell editor, and leaves it by Return.
};

// The file image of a new configuration of the radio.
Bytes DefaultsImage(const FixtureCase& radio)
{
    saved_file_fixtures::FixtureScope scope;
    SelectRadio({std::u16string(radio.model), radio.subType, (radio.subType & 0x0F) == 2 ? 2 : 4, 0, 136.0, 174.0,
                 RadioKindForModel(radio.model)});
    auto defaults = std::make_unique<CMachineData>();
    defaults->SetDefaults();
    const GENERAL_DATE_TIME_DATA fixed{2026, 3, 14, 9, 26};
    defaults->SetValidityPeriodFrom(&fixed);
    CTreeFile image;
    if (!defaults->SaveImage(image))
        return {};
    return image.Bytes();
}

CMSHFlexGrid* GridOf(CPageBase* page)
{
    for (CMSHFlexGrid* grid : page->findChildren<CMSHFlexGrid*>())
        if (grid->isVisible())
            return grid;
    return nullptr;
}

TEST_F(EditUpkeepTest, RoamingSwitchedOffTakesTheChannelOutOfTheRoamListShown)
{
    Open({u"QL625", 4});
    CPageBase* roam = Page(ID_PAGE_ROAM_LISTS);
    ASSERT_NE(roam, nullptr);
    auto* pair = roam->findChild<CListPair*>();
    ASSERT_NE(pair, nullptr);
    // Row 0 is the selected-channel entry; the members follow.
    ASSERT_GE(pair->Chosen()->Count(), 2) << "the filled roam list 1 holds a member";
    const int member = pair->Chosen()->Data(1);
    ASSERT_GE(member, 1);

    // The roaming of that channel switched off in its editor.
    CPageBase* channels = Page(ID_PAGE_DIGITAL_CHANNELS);
    ASSERT_NE(channels, nullptr);
    CMSHFlexGrid* grid = GridOf(channels);
    ASSERT_NE(grid, nullptr);
    const int row = g_pMachineData->m_Channels[member - 1].numberInKind;
    EditRowInDialog(grid, row, [](QWidget& dialog) {
        auto* roaming = dialog.findChild<QCheckBox*>(QString::number(DigiChanRules::kOption3556));
        ASSERT_NE(roaming, nullptr);
        ASSERT_TRUE(roaming->isChecked());
        roaming->click();
    });
    EXPECT_EQ(g_pMachineData->m_Channels[member - 1].option3556, 0);

    // The roam list page shows at once what it stores: the channel is gone.
    roam = Page(ID_PAGE_ROAM_LISTS);
    for (int i = 0; i < pair->Chosen()->Count(); ++i)
        EXPECT_NE(pair->Chosen()->Data(i), member) << "the roam list page still shows the channel";
    const QStringList shown = PageTexts(*roam);

    // After the save, opened again on the file, it shows the same.
    SaveNow();
    ExpectShownAfterReopening(ID_PAGE_ROAM_LISTS, shown);
    ExpectNoLookChanges();
}

// The roam list page of a filled mobile: list 1 switched off and on again
// shows "In Use", its default name and values and no channel; the table
// cannot keep a list without a channel, so the save leaves it unused. The
// page shows so at the store and says so: after the save and reopening it
// shows what it showed after the save.
TEST_F(EditUpkeepTest, ARoamListSwitchedOnWithoutAChannelShowsAtTheSaveThatItStaysUnused)
{
    Open({u"QL625", 4});
    CPageBase* roam = Page(ID_PAGE_ROAM_LISTS);
    ASSERT_NE(roam, nullptr);
    auto* pager = roam->findChild<CRecordPager*>();
    ASSERT_NE(pager, nullptr);
    QCheckBox* inUse = pager->InUseCheck();
    ASSERT_TRUE(inUse->isChecked());
    inUse->click();  // off: every member taken out
    Settle();
    ASSERT_FALSE(inUse->isChecked());
    inUse->click();  // on again: defaults, no channel yet
    Settle();
    ASSERT_TRUE(inUse->isChecked());
    const auto messages = prompts.MessageTexts().size();
    const Bytes before = FileBytes(Saved());
    // The store takes the list out of use and says so: the page no longer
    // shows what the user saw when asking to save, so this save stops and
    // writes nothing; the next one writes what the page now shows.
    frame->OnCommand(FileCommandId::kSave);
    Settle();
    EXPECT_FALSE(inUse->isChecked()) << "the page still shows the list in use after the save";
    EXPECT_GT(prompts.MessageTexts().size(), messages) << "the page does not say the list stays unused";
    EXPECT_EQ(FileBytes(Saved()), before) << "a save whose page changed what it showed wrote the file";
    EXPECT_TRUE(g_bConfigModified);
    SaveNow();
    EXPECT_FALSE(g_pMachineData->m_RoamLists[0].in_use == 0) << "a list without a channel is not kept";
    EXPECT_FALSE(inUse->isChecked()) << "the page shows the list in use after the second save";
    ExpectShownAfterReopening(ID_PAGE_ROAM_LISTS, PageTexts(*roam));
    ExpectNoLookChanges();
}

TEST_F(EditUpkeepTest, ANewDialSchemeBringsTheMptGroupListsAlong)
{
    Open({u"QV005", 20});
    const MPT_SYSTEM_DATA before = g_pMachineData->m_MptWork;
    CPageBase* page = Page(ID_PAGE_MPT_PERSONALISATION);
    ASSERT_NE(page, nullptr);
    auto* scheme = page->findChild<QComboBox*>(QString::number(CMptOtherFrm::kIdScheme));
    ASSERT_NE(scheme, nullptr);
    ASSERT_GE(scheme->count(), 2);
    scheme->setFocus(Qt::TabFocusReason);
    QTest::keyClick(scheme, scheme->currentIndex() == 0 ? Qt::Key_Down : Qt::Key_Up);
    Settle();
    frame->CloseAllPages();
    Settle();
    ASSERT_NE(std::memcmp(&before.contacts, &g_pMachineData->m_MptWork.contacts, sizeof before.contacts), 0)
        << "the new scheme makes the contacts anew";
    ExpectNoLookChanges();
}

TEST_F(EditUpkeepTest, ADeletedContactLeavesTheKeysClearedAsTheKeyPagesShowThem)
{
    for (const FixtureCase radio : {FixtureCase{u"QV005", 4}, FixtureCase{u"QL625", 4}}) {
        SCOPED_TRACE(saved_file_fixtures::CaseName(radio));
        frame.Close();
        Open(radio);
        const KEY_SETTINGS_DATA& keys = g_pMachineData->m_Keys;
        ASSERT_EQ(keys.call_type[0], 1) << "call key 1 calls a contact";
        const int target = keys.call_target[0];
        auto* page = qobject_cast<CDigitalContactFrm*>(Page(ID_PAGE_DIGITAL_CONTACTS));
        ASSERT_NE(page, nullptr);
        CMSHFlexGrid* grid = GridOf(page);
        ASSERT_NE(grid, nullptr);
        // The contact's row, by its name (the filled contacts' names differ).
        const QString name = QString::fromStdU16String(
            std::u16string(fixed_text::View(g_pMachineData->m_DigitalContacts[target - 1].name, 16,
                                            fixed_text::End::ZeroOrFree)));
        int row = 0;
        for (int r = grid->FixedRows(); r < grid->Rows() && row == 0; ++r)
            row = grid->TextMatrix(r, CDigitalContactFrm::kColName) == name ? r : 0;
        ASSERT_GT(row, 0);
        grid->SetRow(row);
        auto* remove = page->findChild<QPushButton*>(QString::number(CGridListPage::kIdDelete));
        ASSERT_NE(remove, nullptr);
        const auto messages = prompts.MessageTexts().size();
        QTest::mouseClick(remove, Qt::LeftButton);
        Settle();
        ASSERT_EQ(prompts.MessageTexts().size(), messages) << prompts.MessageTexts().back().toStdString();
        EXPECT_EQ(keys.call_type[0], 0) << "the key calling the deleted contact is cleared";
        ExpectNoLookChanges();
    }
}

TEST_F(EditUpkeepTest, APdtGroupMadeIndividualLeavesTheGroupLists)
{
    Open({u"QV005", 20});
    // A listed PDT group contact with another contact beside it in its list.
    const PDT_GROUP_LIST_DATA& list = g_pMachineData->m_PdtRxGroupLists[0];
    ASSERT_EQ(list.in_use, 0);
    ASSERT_GE(list.member_count, 2);
    const int contact = list.members[0];
    ASSERT_GE(contact, 1);
    ASSERT_LE(contact, 1024);
    CPageBase* page = Page(ID_PAGE_PDT_CONTACTS);
    ASSERT_NE(page, nullptr);
    CMSHFlexGrid* grid = GridOf(page);
    ASSERT_NE(grid, nullptr);
    int row = 0;
    for (int r = grid->FixedRows(); r < grid->Rows() && row == 0; ++r)
        row = grid->TextMatrix(r, CPdtContactFrm::kColSlot).toInt() == contact ? r : 0;
    ASSERT_GT(row, 0);
    const QString individual = grid->TextMatrix(row, CPdtContactFrm::kColType);
    // The type list's entries: individual first, then group.
    grid->SetRow(row);
    grid->SetCol(CPdtContactFrm::kColType);
    ASSERT_TRUE(grid->EditCell());
    Settle();
    CGridCellEditors* open = nullptr;
    for (CGridCellEditors* editors : page->findChildren<CGridCellEditors*>())
        open = editors->IsOpen() ? editors : open;
    ASSERT_NE(open, nullptr);
    auto* combo = qobject_cast<QComboBox*>(open->EditorWidget(open->OpenEditor()));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->currentText(), individual) << "the cell shows its type";
    QTest::keyClick(combo, Qt::Key_Up);
    QTest::keyClick(combo, Qt::Key_Return);
    Settle();
    ASSERT_EQ(g_pMachineData->m_PdtContacts[contact - 1].call_type, 0) << "the contact is an individual now";
    for (std::uint16_t m : g_pMachineData->m_PdtRxGroupLists[0].members)
        EXPECT_NE(m, contact) << "the group list still names the individual contact";
    ExpectNoLookChanges();
}

TEST_F(EditUpkeepTest, ADeletedChannelLeavesTheKeysChannelChoices)
{
    Open({u"QV005", 4});
    KEY_SETTINGS_DATA& keys = g_pMachineData->m_Keys;
    // Both channel choices name the first digital channel.
    int first = 0;
    for (const CHANNEL_DATA& ch : g_pMachineData->m_Channels)
        if (first == 0 && ch.number >= 1 && ch.number <= 1024 && ch.mode == 0)
            first = ch.number;
    ASSERT_GT(first, 0);
    keys.key_choice_a = keys.key_choice_b = static_cast<std::uint16_t>(first);
    CPageBase* keyPage = Page(ID_PAGE_KEYS);
    ASSERT_NE(keyPage, nullptr);
    CPageBase* page = Page(ID_PAGE_DIGITAL_CHANNELS);
    ASSERT_NE(page, nullptr);
    CMSHFlexGrid* grid = GridOf(page);
    ASSERT_NE(grid, nullptr);
    grid->SetRow(g_pMachineData->m_Channels[first - 1].numberInKind);
    QPushButton* remove = nullptr;
    for (QPushButton* button : page->findChildren<QPushButton*>())
        if (button->isVisible() && button->text().remove(QLatin1Char('&')).startsWith(QStringLiteral("Delete")))
            remove = button;
    ASSERT_NE(remove, nullptr);
    QTest::mouseClick(remove, Qt::LeftButton);
    Settle();
    ASSERT_NE(g_pMachineData->m_Channels[first - 1].number, first) << "the channel is deleted";
    EXPECT_NE(keys.key_choice_a, first);
    EXPECT_NE(keys.key_choice_b, first);
    ExpectNoLookChanges();
}

// Clicks the cell (row, col) of a grid as the user does.
void ClickCell(CMSHFlexGrid* grid, int row, int col)
{
    const QModelIndex at = grid->model()->index(row, col);
    grid->scrollTo(at);
    const QRect rect = grid->visualRect(at);
    ASSERT_TRUE(rect.isValid());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    Settle();
}

// Types `text` over the text cell (row, col) through its cell editor (empty:
// the cell emptied), left by Return.
void TypeInCell(CMSHFlexGrid* grid, CGridCellEditors* editors, int row, int col, const QString& text)
{
    ClickCell(grid, row, col);
    ASSERT_EQ(editors->OpenEditor(), CGridCellEditors::Editor::Text);
    QLineEdit* edit = editors->TextEditor();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    Settle();
}

void ClickButton(QWidget* page, int id)
{
    auto* button = page->findChild<QPushButton*>(QString::number(id));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    Settle();
}

// The grid row whose column `col` shows `text`; 0 when none does.
int RowShowing(CMSHFlexGrid* grid, int col, const QString& text)
{
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, col) == text)
            return r;
    return 0;
}

// The trunking call keys and one-key calls name a quick text or a status
// message by its number. A status message deleted on its page and a quick
// text emptied on its page, with the entry pages open behind: the entries
// of the message's mode that sent it send none, the entry pages show at once
// what they store, that comes back from the saved file, a look at every page
// afterwards changes nothing, and a message put later in the freed place is
// not sent by the old entries.
TEST_F(EditUpkeepTest, AMessageGoneLeavesTheTrunkingCallEntriesAsTheirPagesShowThem)
{
    Open({u"QV005", 20});
    PDT_BASE_SETTINGS_DATA& base = g_pMachineData->m_PdtBaseSettings;
    namespace MR = PdtBaseMsgRules;
    // A second status message added and two quick texts typed, on their pages.
    {
        auto* status = qobject_cast<CPdtBaseStatusMsgFrm*>(Page(ID_PAGE_TRUNK_STATUS_MESSAGES));
        ASSERT_NE(status, nullptr);
        ClickButton(status, CTrunkGridPage::kIdAdd);
        auto* texts = qobject_cast<CPdtBaseShortTxtFrm*>(Page(ID_PAGE_TRUNK_SHORT_TEXTS));
        ASSERT_NE(texts, nullptr);
        TypeInCell(texts->Grid(), texts->CellEditors(), 1, 1, QStringLiteral("First"));
        TypeInCell(texts->Grid(), texts->CellEditors(), 2, 1, QStringLiteral("Second"));
        frame->CloseAllPages();
        Settle();
    }
    // Two status messages in use: the first goes, the second stays.
    std::vector<int> statuses;
    for (int k = 1; k <= MR::kStatusRecords; ++k)
        if (MR::IsStatusRecordUsed(base.status_messages[k - 1]))
            statuses.push_back(k);
    ASSERT_GE(statuses.size(), 2u);
    const bool longLayout = MR::LongQuickTextLayout();
    std::vector<int> quick;
    for (int n = 1; n <= MR::kQuickTexts; ++n)
        if (!MR::ReadQuickText(MR::QuickTextTable(base, longLayout), longLayout, n).isEmpty())
            quick.push_back(n);
    ASSERT_GE(quick.size(), 2u);
    int contact = 0;
    for (int slot = 1; slot <= 1024 && contact == 0; ++slot)
        contact = TrunkingRefs::IsUsedContact(g_pMachineData->m_PdtContacts[slot - 1]) ? slot : 0;
    ASSERT_GT(contact, 0);
    // The entries: call mode 3 sends a status message, 2 a quick text.
    const auto entry = [contact](int mode, int message) {
        PDT_CALL_KEY_DATA e{};
        std::memset(&e, 0xFF, sizeof e);
        e.contact = static_cast<std::uint16_t>(contact);
        e.call_mode = static_cast<std::uint16_t>(mode);
        e.message = static_cast<std::uint16_t>(message);
        e.number = 0;
        return e;
    };
    base.call_keys[0] = entry(3, statuses[0]);
    base.call_keys[1] = entry(3, statuses[1]);
    base.call_keys[2] = entry(2, quick[0]);
    base.call_keys[3] = entry(2, quick[1]);
    base.one_key_calls[0] = entry(3, statuses[0]);
    base.one_key_calls[1] = entry(3, statuses[1]);
    // Entries of a mode that sends no message keep their message word.
    base.call_keys[4] = entry(1, statuses[0]);
    base.one_key_calls[2] = entry(1, quick[0]);
    const Bytes start = SaveNow();
    ASSERT_FALSE(start.empty());

    CPageBase* callKeys = Page(ID_PAGE_TRUNK_CALL_KEYS);
    ASSERT_NE(callKeys, nullptr);
    CPageBase* oneKey = Page(ID_PAGE_TRUNK_ONE_TOUCH_CALL);
    ASSERT_NE(oneKey, nullptr);
    EXPECT_FALSE(g_bConfigModified) << "the entry pages repaired what they were opened on";

    // The first status message deleted by its page's Delete button.
    auto* status = qobject_cast<CPdtBaseStatusMsgFrm*>(Page(ID_PAGE_TRUNK_STATUS_MESSAGES));
    ASSERT_NE(status, nullptr);
    const int statusRow = RowShowing(status->Grid(), 3, QString::number(statuses[0]));
    ASSERT_GT(statusRow, 0);
    status->Grid()->SetRow(statusRow);
    auto* remove = status->findChild<QPushButton*>(QString::number(CTrunkGridPage::kIdDelete));
    ASSERT_NE(remove, nullptr);
    QTest::mouseClick(remove, Qt::LeftButton);
    Settle();
    ASSERT_FALSE(MR::IsStatusRecordUsed(base.status_messages[statuses[0] - 1])) << "the status message is deleted";

    // The first quick text emptied in its cell.
    auto* texts = qobject_cast<CPdtBaseShortTxtFrm*>(Page(ID_PAGE_TRUNK_SHORT_TEXTS));
    ASSERT_NE(texts, nullptr);
    TypeInCell(texts->Grid(), texts->CellEditors(), quick[0], 1, {});
    ASSERT_TRUE(MR::ReadQuickText(MR::QuickTextTable(base, longLayout), longLayout, quick[0]).isEmpty())
        << "the quick text is emptied";

    // The entries that sent what is gone send nothing and keep their
    // contact and call mode; the others are as they were.
    struct SENT
    {
        const char* entry;
        const PDT_CALL_KEY_DATA& e;
        int mode;
        int message;
    };
    for (const SENT& s : {SENT{"call key 1", base.call_keys[0], 3, 0}, SENT{"call key 2", base.call_keys[1], 3, statuses[1]},
                          SENT{"call key 3", base.call_keys[2], 2, 0}, SENT{"call key 4", base.call_keys[3], 2, quick[1]},
                          SENT{"call key 5", base.call_keys[4], 1, statuses[0]},
                          SENT{"one-key call 1", base.one_key_calls[0], 3, 0},
                          SENT{"one-key call 2", base.one_key_calls[1], 3, statuses[1]},
                          SENT{"one-key call 3", base.one_key_calls[2], 1, quick[0]}}) {
        EXPECT_EQ(s.e.contact, contact) << s.entry;
        EXPECT_EQ(s.e.call_mode, s.mode) << s.entry;
        EXPECT_EQ(s.e.message, s.message) << s.entry;
    }

    // The entry pages, brought to the front, show what they store: after
    // the save, opened again on the file, they show the same.
    const QStringList oneKeyShown = PageTexts(*Page(ID_PAGE_TRUNK_ONE_TOUCH_CALL));
    const QStringList callKeysShown = PageTexts(*Page(ID_PAGE_TRUNK_CALL_KEYS));
    SaveNow();
    EXPECT_EQ(base.call_keys[1].message, statuses[1]) << "the status message that stays is still sent";
    EXPECT_EQ(base.call_keys[3].message, quick[1]) << "the quick text that stays is still sent";
    ExpectShownAfterReopening(ID_PAGE_TRUNK_CALL_KEYS, callKeysShown);
    ExpectShownAfterReopening(ID_PAGE_TRUNK_ONE_TOUCH_CALL, oneKeyShown);
    ExpectNoLookChanges();

    // A status message added and a quick text typed later take the freed
    // places; the entries that sent the old ones do not send the new ones.
    PDT_BASE_SETTINGS_DATA& now = g_pMachineData->m_PdtBaseSettings;
    auto* statusAgain = qobject_cast<CPdtBaseStatusMsgFrm*>(Page(ID_PAGE_TRUNK_STATUS_MESSAGES));
    ASSERT_NE(statusAgain, nullptr);
    ClickButton(statusAgain, CTrunkGridPage::kIdAdd);
    ASSERT_TRUE(MR::IsStatusRecordUsed(now.status_messages[statuses[0] - 1])) << "the new message takes the freed place";
    auto* textsAgain = qobject_cast<CPdtBaseShortTxtFrm*>(Page(ID_PAGE_TRUNK_SHORT_TEXTS));
    ASSERT_NE(textsAgain, nullptr);
    TypeInCell(textsAgain->Grid(), textsAgain->CellEditors(), quick[0], 1, QStringLiteral("Later"));
    frame->CloseAllPages();
    Settle();
    EXPECT_EQ(now.call_keys[0].message, 0) << "the old call key sends the message added later";
    EXPECT_EQ(now.one_key_calls[0].message, 0) << "the old one-key call sends the message added later";
    EXPECT_EQ(now.call_keys[2].message, 0) << "the old call key sends the quick text typed later";
    EXPECT_EQ(now.call_keys[1].message, statuses[1]);
    EXPECT_EQ(now.call_keys[3].message, quick[1]);
    ExpectNoLookChanges();
}

// The one-touch call keys and shortcut keys of a conventional radio send a
// quick text (1..10) or a status message (128 + its number). The quick text
// emptied on its page and the status message deleted on its page, with the
// key pages open behind: the keys sending them are cleared, the key pages
// show so, that comes back from the saved file, and no look changes anything.
TEST_F(EditUpkeepTest, AMessageGoneLeavesTheKeysAsTheKeyPagesShowThem)
{
    Open({u"QV005", 4});
    CMachineData& md = *g_pMachineData;
    KEY_SETTINGS_DATA& keys = md.m_Keys;
    // A second status message added and two quick texts typed, on their pages.
    {
        auto* status = qobject_cast<CDigitalDmrStatusMsgFrm*>(Page(ID_PAGE_DMR_STATUS_MESSAGES));
        ASSERT_NE(status, nullptr);
        ClickButton(status, CGridListPage::kIdAdd);
        auto* texts = qobject_cast<CDigitalQuickTextMsgFrm*>(Page(ID_PAGE_QUICK_TEXTS));
        ASSERT_NE(texts, nullptr);
        TypeInCell(texts->Grid(), texts->CellEditors(), 1, CDigitalQuickTextMsgFrm::kColText, QStringLiteral("First"));
        TypeInCell(texts->Grid(), texts->CellEditors(), 2, CDigitalQuickTextMsgFrm::kColText, QStringLiteral("Second"));
        frame->CloseAllPages();
        Settle();
    }
    std::vector<int> quick;
    for (int n = 1; n <= 10; ++n)
        if (md.m_QuickTexts[n - 1].text[0] != 0)
            quick.push_back(n);
    ASSERT_GE(quick.size(), 2u);
    std::vector<int> statuses;
    for (int p = 0; p < 1024; ++p)
        if (md.m_DmrStatusNumbers[p] >= 1 && md.m_DmrStatusNumbers[p] <= 1024)
            statuses.push_back(md.m_DmrStatusNumbers[p]);
    ASSERT_GE(statuses.size(), 2u);
    const int contact = md.m_DigitalContacts[0].entry_number;
    ASSERT_GE(contact, 1);
    // Message-mode keys: call keys 1, 2 send the quick texts, shortcut keys
    // 1, 2 the status messages; the first of each goes.
    const auto key = [&keys, contact](bool shortcut, int k, int message) {
        const auto i = static_cast<std::size_t>(k);
        (shortcut ? keys.shortcut_type : keys.call_type)[i] = KeyUpkeep::kDigitalContactTarget;
        (shortcut ? keys.shortcut_option : keys.call_option)[i] = KeyUpkeep::kMessageMode;
        (shortcut ? keys.shortcut_target : keys.call_target)[i] = static_cast<std::uint16_t>(contact);
        (shortcut ? keys.shortcut_value : keys.call_value)[i] = static_cast<std::uint16_t>(message);
    };
    key(false, 0, quick[0]);
    key(false, 1, quick[1]);
    key(true, 0, 128 + statuses[0]);
    key(true, 1, 128 + statuses[1]);
    SaveNow();
    CPageBase* callKeys = Page(ID_PAGE_CALL_KEYS);
    ASSERT_NE(callKeys, nullptr);
    CPageBase* shortcutKeys = Page(ID_PAGE_ONE_TOUCH_OPERATION);
    ASSERT_NE(shortcutKeys, nullptr);
    EXPECT_FALSE(g_bConfigModified) << "the key pages repaired what they were opened on";

    auto* texts = qobject_cast<CDigitalQuickTextMsgFrm*>(Page(ID_PAGE_QUICK_TEXTS));
    ASSERT_NE(texts, nullptr);
    TypeInCell(texts->Grid(), texts->CellEditors(), quick[0], CDigitalQuickTextMsgFrm::kColText, {});
    ASSERT_EQ(md.m_QuickTexts[quick[0] - 1].text[0], 0) << "the quick text is emptied";

    auto* status = qobject_cast<CDigitalDmrStatusMsgFrm*>(Page(ID_PAGE_DMR_STATUS_MESSAGES));
    ASSERT_NE(status, nullptr);
    const int statusRow = RowShowing(status->Grid(), CDigitalDmrStatusMsgFrm::kColEntry, QString::number(statuses[0]));
    ASSERT_GT(statusRow, 0);
    status->Grid()->SetRow(statusRow);
    auto* remove = status->findChild<QPushButton*>(QString::number(CGridListPage::kIdDelete));
    ASSERT_NE(remove, nullptr);
    QTest::mouseClick(remove, Qt::LeftButton);
    Settle();
    for (int p = 0; p < 1024; ++p)
        ASSERT_NE(md.m_DmrStatusNumbers[p], statuses[0]) << "the status message is deleted";

    EXPECT_EQ(keys.call_type[0], 0) << "the key sending the emptied quick text is cleared";
    EXPECT_EQ(keys.shortcut_type[0], 0) << "the key sending the deleted status message is cleared";
    EXPECT_EQ(keys.call_value[1], quick[1]);
    EXPECT_EQ(keys.shortcut_value[1], 128 + statuses[1]);
    const QStringList shortcutShown = PageTexts(*Page(ID_PAGE_ONE_TOUCH_OPERATION));
    const QStringList callShown = PageTexts(*Page(ID_PAGE_CALL_KEYS));
    SaveNow();
    ExpectShownAfterReopening(ID_PAGE_CALL_KEYS, callShown);
    ExpectShownAfterReopening(ID_PAGE_ONE_TOUCH_OPERATION, shortcutShown);
    ExpectNoLookChanges();
}

// The 2-tone decode page shows an entry out of use with empty boxes and
// lists without a selection. The alert tones edited on their page while it
// shows one (the page fills its alert tone list again): the list still
// shows no selection, as the entry shows after the save and reopening.
TEST_F(EditUpkeepTest, AnAlertToneEditLeavesTheTwoToneDecodeEntryOutOfUseShownEmpty)
{
    Open({u"QL625", 4});
    auto* decode = qobject_cast<C2TDecodeTemFrm*>(Page(ID_PAGE_2TONE_DECODE));
    ASSERT_NE(decode, nullptr);
    CRecordPager* pager = decode->Pager();
    ASSERT_NE(pager, nullptr);
    // Entry 2 switched off by its in-use box (entry 1 stays in use).
    pager->GoToRecord(2);
    Settle();
    if (!pager->InUseCheck()->isChecked()) {
        pager->InUseCheck()->click();
        Settle();
    }
    ASSERT_TRUE(g_pMachineData->m_TwoToneDecode[0].unusedFlag == 0) << "entry 1 is in use";
    pager->InUseCheck()->click();
    Settle();
    ASSERT_NE(g_pMachineData->m_TwoToneDecode[1].unusedFlag, 0) << "entry 2 is switched off";
    auto* alert = decode->findChild<QComboBox*>(QString::number(C2TDecodeTemFrm::kIdAlert));
    ASSERT_NE(alert, nullptr);
    ASSERT_EQ(alert->currentIndex(), -1) << "an entry out of use shows no alert tone";

    // An alert tone setting ticked on its page.
    CPageBase* tones = Page(ID_PAGE_ALERT_TONES);
    ASSERT_NE(tones, nullptr);
    auto* tonesOff = tones->findChild<QCheckBox*>(QString::number(CAlertSetUpFrm::kIdTonesOff));
    ASSERT_NE(tonesOff, nullptr);
    tonesOff->click();
    Settle();

    ASSERT_EQ(Page(ID_PAGE_2TONE_DECODE), decode);
    EXPECT_EQ(alert->currentIndex(), -1) << "the entry out of use shows an alert tone after the alert tones changed";
    const QStringList shown = PageTexts(*decode);
    SaveNow();
    frame->CloseAllPages();
    Settle();
    ASSERT_TRUE(data->LoadFile(Saved().u16string()));
    g_bConfigModified = false;
    auto* again = qobject_cast<C2TDecodeTemFrm*>(Page(ID_PAGE_2TONE_DECODE));
    ASSERT_NE(again, nullptr);
    again->Pager()->GoToRecord(2);
    Settle();
    EXPECT_EQ(PageTexts(*again).join(u'\n').toStdString(), shown.join(u'\n').toStdString())
        << "entry 2 shows otherwise after the save and reopening";
    ExpectNoLookChanges();
}

// A CSV import and a template paste replace the channels, zones, scan
// lists, contacts, group lists and messages (a template also the digital
// signalling and the trunking contacts), which the tables they leave name by
// number. The lists of a new configuration taken into a filled one and the
// other way round, on the four radio kinds, by the main frame's commands:
// after the import and a save, a look at every page changes nothing.
TEST_F(EditUpkeepTest, ACsvImportOrTemplatePasteLeavesNothingThatALookRepairs)
{
    using namespace FileCommandId;
    const FixtureCase radios[] = {{u"QV005", 4}, {u"QL625", 4}, {u"QV005", 20}, {u"QV065", 50}};
    for (const FixtureCase& radio : radios) {
        const Bytes filled = saved_file_fixtures::SaveFilled(radio);
        const Bytes defaults = DefaultsImage(radio);
        ASSERT_FALSE(filled.empty());
        ASSERT_FALSE(defaults.empty());
        for (const bool intoFilled : {true, false}) {
            for (const int route : {kImportCsv, kTemplatePaste}) {
                SCOPED_TRACE(saved_file_fixtures::CaseName(radio) + (route == kImportCsv ? ": CSV import" : ": template paste")
                             + (intoFilled ? " of the defaults into the filled configuration"
                                           : " of the filled configuration into the defaults"));
                OpenImage(intoFilled ? defaults : filled);
                const fs::path file = dir / (route == kImportCsv ? "lists.csv" : "lists.tat");
                ASSERT_TRUE(route == kImportCsv ? ExportCsvFile(*g_pMachineData, file.u16string())
                                                : g_pMachineData->SaveTemplate(file.u16string()));
                OpenImage(intoFilled ? filled : defaults);
                const auto messages = prompts.MessageTexts().size();
                prompts.AnswerFile(QString::fromStdU16String(file.u16string()));
                frame->OnCommand(route);
                Settle();
                ExpectTakenIn(route, messages);
                ASSERT_TRUE(g_bConfigModified) << "nothing was taken over";
                ExpectNoLookChanges();
            }
        }
    }
}

// The digital emergency page offers "None" as a revert channel only while
// every digital channel calls a group contact and transmits. A group contact
// that a channel calls made an individual one takes "None" off the list: a
// system reverting to none then reverts to the first channel offered, at
// once, as the emergency page shows it. Each route of the retype: the type
// list of the contact page in DMR numbering and in PDT numbering, and a typed
// id whose number form makes the contact individual.
enum class Retype
{
    TypeList,
    TypedNumberForm,
};

struct RETYPE_CASE
{
    const char* what;
    FixtureCase radio;
    Retype route;
};

// The digital channel calling a group contact that may turn individual (it
// is no last member of the RX group lists and not the last group contact),
// the contact's number; 0 when there is none.
int RetypableGroupContact(const CMachineData& md)
{
    int groups = 0;
    for (const DIGITAL_CONTACT_DATA& c : md.m_DigitalContacts)
        groups += ContactRefs::ContactInUse(md, c.entry_number) && c.call_type == ContactRefs::kGroupCall ? 1 : 0;
    for (const CHANNEL_DATA& ch : md.m_Channels) {
        const int k = ch.contactIndex;
        if (ch.number < 1 || ch.number > 1024 || ch.mode != 0 || !ContactRefs::ContactInUse(md, k))
            continue;
        if (md.m_DigitalContacts[k - 1].call_type == ContactRefs::kGroupCall && groups > 1
            && ContactRefs::CanRemoveFromRxLists(md, k))
            return k;
    }
    return 0;
}

TEST_F(EditUpkeepTest, AContactRetypedLeavesNoEmergencySystemOnNoneWhereNoneIsNoLongerOffered)
{
    const RETYPE_CASE cases[] = {
        {"DMR numbering, type list", {u"QV005", 4}, Retype::TypeList},
        {"PDT numbering, type list", {u"QV065", 50}, Retype::TypeList},
        {"PDT numbering, typed individual number", {u"QV065", 50}, Retype::TypedNumberForm},
    };
    for (const RETYPE_CASE& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.radio);
        CMachineData& md = *g_pMachineData;
        // Every digital channel transmits and calls a group contact, so the
        // emergency page offers "None"; system 1 reverts to it.
        for (CHANNEL_DATA& ch : md.m_Channels)
            if (ch.number >= 1 && ch.number <= 1024 && ch.mode == 0)
                ch.rxOnly = 0;
        const int k = RetypableGroupContact(md);
        ASSERT_GT(k, 0);
        for (CHANNEL_DATA& ch : md.m_Channels)
            if (ch.number >= 1 && ch.number <= 1024 && ch.mode == 0)
                ch.contactIndex = static_cast<std::uint16_t>(k);
        EMERGENCY_SYSTEM_DATA& system = md.m_DigitalEmergency[0];
        if (system.unusedFlag != 0)
            NewDigitalEmergency(system, 0);
        system.revertChannel = 0;
        // A second group contact for the channels to go on calling.
        int other = 0;
        for (const DIGITAL_CONTACT_DATA& contact : md.m_DigitalContacts)
            if (other == 0 && contact.entry_number != k && ContactRefs::ContactInUse(md, contact.entry_number)
                && contact.call_type == ContactRefs::kGroupCall)
                other = contact.entry_number;
        ASSERT_GT(other, 0);
        // The last digital channel calls it; the others call contact k.
        CHANNEL_DATA* last = nullptr;
        int digital = 0;
        for (CHANNEL_DATA& ch : md.m_Channels)
            if (ch.number >= 1 && ch.number <= 1024 && ch.mode == 0) {
                last = &ch;
                ++digital;
            }
        ASSERT_GE(digital, 2) << "two digital channels";
        last->contactIndex = static_cast<std::uint16_t>(other);
        ASSERT_TRUE(ChannelRefs::DigitalRevertChoices(md).noneOffered);
        SaveNow();

        auto* page = qobject_cast<CDigitalContactFrm*>(Page(ID_PAGE_DIGITAL_CONTACTS));
        ASSERT_NE(page, nullptr);
        CMSHFlexGrid* grid = GridOf(page);
        ASSERT_NE(grid, nullptr);
        int row = 0;
        for (int r = grid->FixedRows(); r < grid->Rows() && row == 0; ++r)
            row = grid->TextMatrix(r, CDigitalContactFrm::kColNumber).toInt() == k ? r : 0;
        if (row == 0)  // the PDT page shows no number column: the contact by its id
            for (int r = grid->FixedRows(); r < grid->Rows() && row == 0; ++r)
                row = grid->TextMatrix(r, CDigitalContactFrm::kColId) == QString::number(md.m_DigitalContacts[k - 1].call_id) ? r : 0;
        ASSERT_GT(row, 0);
        const QString individual = LangQString(ContactRules::CallTypeTextId(ContactRefs::kIndividualCall));
        if (c.route == Retype::TypeList) {
            ClickCell(grid, row, CDigitalContactFrm::kColType);
            ASSERT_EQ(page->CellEditors()->OpenEditor(), CGridCellEditors::Editor::List);
            QComboBox* combo = page->CellEditors()->ListEditor();
            const int at = combo->findText(individual);
            ASSERT_GE(at, 0) << "the type list offers an individual call";
            while (combo->currentIndex() > at)
                QTest::keyClick(combo, Qt::Key_Up);
            while (combo->currentIndex() < at)
                QTest::keyClick(combo, Qt::Key_Down);
            QTest::keyClick(combo, Qt::Key_Return);
            Settle();
        } else {
            // An individual number (fleet 20, ident 277) typed over the group's id.
            TypeInCell(grid, page->CellEditors(), row, CDigitalContactFrm::kColId, QStringLiteral("32820277"));
        }
        ASSERT_EQ(md.m_DigitalContacts[k - 1].call_type, ContactRefs::kIndividualCall) << "the contact is individual now";
        const ChannelRefs::DIGITAL_REVERT_CHOICES offered = ChannelRefs::DigitalRevertChoices(md);
        ASSERT_FALSE(offered.noneOffered);
        ASSERT_FALSE(offered.channels.empty());
        EXPECT_EQ(system.revertChannel, offered.channels.front())
            << "the system reverting to none takes the first channel offered";
        ExpectNoLookChanges();
    }
}

// A CSV import or a template paste that brings a receive-only digital
// channel takes "None" off the digital emergency page's list: a system that
// reverted to none reverts to the first channel offered, at once.
TEST_F(EditUpkeepTest, AnImportThatTakesNoneOffTheRevertListMovesTheSystemOnNone)
{
    using namespace FileCommandId;
    for (const FixtureCase radio : {FixtureCase{u"QV005", 4}, FixtureCase{u"QV065", 50}}) {
        for (const int route : {kImportCsv, kTemplatePaste}) {
            SCOPED_TRACE(saved_file_fixtures::CaseName(radio) + (route == kImportCsv ? ": CSV import" : ": template paste"));
            // The configuration: every digital channel transmits and calls a
            // group contact; system 1 reverts to none.
            const auto prepare = [](CMachineData& md) {
                int group = 0;
                for (const DIGITAL_CONTACT_DATA& c : md.m_DigitalContacts)
                    if (group == 0 && ContactRefs::ContactInUse(md, c.entry_number) && c.call_type == ContactRefs::kGroupCall)
                        group = c.entry_number;
                for (CHANNEL_DATA& ch : md.m_Channels)
                    if (ch.number >= 1 && ch.number <= 1024 && ch.mode == 0) {
                        ch.rxOnly = 0;
                        ch.contactIndex = static_cast<std::uint16_t>(group);
                    }
                if (md.m_DigitalEmergency[0].unusedFlag != 0)
                    NewDigitalEmergency(md.m_DigitalEmergency[0], 0);
                md.m_DigitalEmergency[0].revertChannel = 0;
                return group != 0 && ChannelRefs::DigitalRevertChoices(md).noneOffered;
            };
            Open(radio);
            ASSERT_TRUE(prepare(*g_pMachineData));
            // The lists written with the first digital channel receive-only.
            int first = 0;
            for (CHANNEL_DATA& ch : g_pMachineData->m_Channels)
                if (first == 0 && ch.number >= 1 && ch.number <= 1024 && ch.mode == 0) {
                    ch.rxOnly = 1;
                    first = ch.number;
                }
            ASSERT_GT(first, 0);
            const fs::path file = dir / (route == kImportCsv ? "rxonly.csv" : "rxonly.tat");
            ASSERT_TRUE(route == kImportCsv ? ExportCsvFile(*g_pMachineData, file.u16string())
                                            : g_pMachineData->SaveTemplate(file.u16string()));
            Open(radio);
            ASSERT_TRUE(prepare(*g_pMachineData));
            SaveNow();
            prompts.AnswerFile(QString::fromStdU16String(file.u16string()));
            const auto messages = prompts.MessageTexts().size();
            frame->OnCommand(route);
            Settle();
            ExpectTakenIn(route, messages);
            CMachineData& md = *g_pMachineData;
            ASSERT_NE(md.m_Channels[first - 1].rxOnly, 0) << "the receive-only channel came in";
            const ChannelRefs::DIGITAL_REVERT_CHOICES offered = ChannelRefs::DigitalRevertChoices(md);
            ASSERT_FALSE(offered.noneOffered);
            ASSERT_FALSE(offered.channels.empty());
            EXPECT_EQ(md.m_DigitalEmergency[0].revertChannel, offered.channels.front());
            ExpectNoLookChanges();
        }
    }
}

} // namespace


TEST_F(EditUpkeepTest, AProtocolChangeKeepsTheContactKeysOnWhatTheNewContactsOffer)
{
    Open({u"QV065", 50});
    CMachineData& md = *g_pMachineData;
    // Contact 3 an individual one, past the two the protocol change leaves
    // (1 all call, 2 a group); the filled contacts are groups.
    ASSERT_EQ(md.m_DigitalContacts[2].entry_number, 3);
    md.m_DigitalContacts[2].call_type = 0;
    const int individual = 3;
    // Keys calling contacts in every way the change meets: stored type,
    // mode, target; what each holds after it (mode, target).
    struct KEY_CASE
    {
        bool shortcut;
        int key;
        std::uint8_t type, mode;
        std::uint16_t target;
        std::uint8_t modeAfter;
        std::uint16_t targetAfter;
    };
    const auto to = static_cast<std::uint16_t>(individual);
    const std::vector<KEY_CASE> cases = {
        {false, 0, 1, 0, to, 2, 2},       // individual call: no individual is left
        {false, 1, 1, 1, to, 2, 2},       // call alert
        {false, 2, 1, 3, to, 3, 2},       // message to a contact gone
        {false, 3, 1, 2, 2, 2, 2},        // the group that stays
        {false, 4, 0, 0xFF, 0xFFFF, 0xFF, 0xFFFF}, // no key
        {true, 0, 1, 5, to, 2, 2},        // radio enable
        {true, 1, 1, 7, to, 2, 2},        // remote monitor
        {true, 2, 1, 3, 2, 3, 2},         // message to the group that stays
    };
    KEY_SETTINGS_DATA& keys = md.m_Keys;
    for (const KEY_CASE& c : cases) {
        auto k = static_cast<std::size_t>(c.key);
        (c.shortcut ? keys.shortcut_type : keys.call_type)[k] = c.type;
        (c.shortcut ? keys.shortcut_option : keys.call_option)[k] = c.mode;
        (c.shortcut ? keys.shortcut_target : keys.call_target)[k] = c.target;
        (c.shortcut ? keys.shortcut_value : keys.call_value)[k] = 0;
    }
    // The call keys page open behind the signalling page shows the keys as
    // they are now.
    auto* callKeys = qobject_cast<CKeyTargetPage*>(Page(ID_PAGE_CALL_KEYS));
    ASSERT_NE(callKeys, nullptr);
    const auto modeBox = [callKeys](int key) {
        return callKeys->findChild<QComboBox*>(
            QString::number(CKeyTargetPage::kKeyIds[static_cast<std::size_t>(key)].mode));
    };
    ASSERT_NE(modeBox(0), nullptr);
    ASSERT_EQ(modeBox(0)->currentData().toInt(), 0);
    QWidget* signalling = Page(ID_PAGE_SIGNAL_DIGITAL);
    ASSERT_NE(signalling, nullptr);
    auto* protocol = signalling->findChild<QComboBox*>(QString::number(CSignalDigitalFrm::kIdProtocol));
    ASSERT_NE(protocol, nullptr);
    ASSERT_TRUE(protocol->isVisible() && protocol->isEnabled());
    const int before = md.m_DigitalSignalling.digitalProtocol;
    protocol->setFocus();
    QTest::keyClick(protocol, before == 0 ? Qt::Key_Down : Qt::Key_Up);
    Settle();
    ASSERT_NE(md.m_DigitalSignalling.digitalProtocol, before) << "the list changed the protocol";
    for (const KEY_CASE& c : cases) {
        SCOPED_TRACE((c.shortcut ? "shortcut key " : "call key ") + std::to_string(c.key + 1));
        const auto k = static_cast<std::size_t>(c.key);
        EXPECT_EQ((c.shortcut ? keys.shortcut_type : keys.call_type)[k], c.type);
        EXPECT_EQ((c.shortcut ? keys.shortcut_option : keys.call_option)[k], c.modeAfter);
        EXPECT_EQ((c.shortcut ? keys.shortcut_target : keys.call_target)[k], c.targetAfter);
    }
    // The open page was told: it shows the group mode the key now holds.
    EXPECT_EQ(modeBox(0)->currentData().toInt(), 2);
    ExpectNoLookChanges();
}
