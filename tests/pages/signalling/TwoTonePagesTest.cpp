// The 2-tone system, contact and decode pages driven through their controls
// (tabs, in-use box, boxes, grid editors, filter row, buttons), checking the
// records written and the pages they reach through the table notifications.
#include "pages/channels/EditorFixture.h"

#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "common/controls/SubSpin.h"
#include "common/controls/SubTabCtrl.h"
#include "model/KeyUpkeep.h"
#include "model/MachineData.h"
#include "model/NewRecords.h"
#include "pages/base/GridFilterRow.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellColors.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/GridNamedFields.h"
#include "pages/base/KeptEntry.h"
#include "model/ModelChanges.h"
#include "shell/OpenPages.h"
#include "pages/signalling/2TContactFrm.h"
#include "pages/signalling/2TDecodeTemFrm.h"
#include "pages/signalling/TwoToneRules.h"
#include "shell/MainFrame.h"
#include "support/PageTexts.h"
#include "pages/signalling/2TSystemFrm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>

using namespace channel_test;
using namespace editor_test;
namespace Rules = TwoToneRules;

namespace {

// A page of another library: only its operations count.
class StandInPage : public CPageBase
{
};

// Each test gets its own configuration and a page finder that looks only at the pages the test
// registered. Pages therefore reach each other as in the program, through model notifications and
// the finder, while scripted prompts record the messages instead of showing them.
class TwoTonePages : public ::testing::Test
{
protected:
    AppDirScope app;
    ConfigScope config;
    ScriptedPrompts prompts;
    OpenPages::PageFinder savedFinder;
    // Keyed by each page's objectName, which is what the finder is asked for. The pointers do not
    // own the pages: Open hands ownership to the test, and Close takes the entry out before the
    // page is destroyed.
    std::map<std::string, CPageBase*> open;
    StandInPage personality;
    StandInPage callKeys;
    int personalityReloads = 0;
    int keyRefreshes = 0;

    CModelChanges::Watch m_callKeyWatch;  // the key pages watch these tables
    CModelChanges::Watch m_personalityWatch;  // the personality page watches the decode entries

    void SetUp() override
    {
        // These flags are global and outlive a test, so a value left by one test would decide the
        // modified-flag checks of the next.
        g_bConfigModified = false;
        g_MainFrameClosing = false;
        // The callback ignores which tables changed and adds one per notification, so a test can
        // check exactly how many notifications an action caused.
        m_personalityWatch = CModelChanges::Instance().Subscribe(
            &personality, {ModelTable::SignallingDecodes, ModelTable::FiveToneTelegrams},
            [this](TableSet) { ++personalityReloads; });
        m_callKeyWatch = CModelChanges::Instance().Subscribe(
            this, {ModelTable::SignallingCalls, ModelTable::CallKeys}, [this](TableSet) { ++keyRefreshes; });
        // SetPageFinder hands back the finder it replaces, which is kept for TearDown. A class
        // name that is not in the map gives nullptr, which stands for a page that is not open.
        savedFinder = OpenPages::SetPageFinder([this](std::string_view cls) -> CPageBase* {
            auto it = open.find(std::string(cls));
            return it == open.end() ? nullptr : it->second;
        });
    }
    void TearDown() override
    {
        // The finder installed in SetUp captures this fixture, so it has to be replaced before the
        // fixture is destroyed.
        OpenPages::SetPageFinder(savedFinder);
    }

    CMachineData& md() { return config.md(); }
    // Builds, fills and shows a page, then registers it for the finder. The window is activated
    // because Qt gives keyboard focus only within the active window, and the typing helpers depend
    // on focus moving between controls. The page is registered only after InitialUpdate, so the
    // finder does not return it while it is being filled.
    template <typename P>
    std::unique_ptr<P> Open()
    {
        auto page = std::make_unique<P>();
        page->resize(1000, 700);
        page->InitialUpdate();
        page->show();
        QApplication::setActiveWindow(page.get());
        open[page->objectName().toStdString()] = page.get();
        return page;
    }
    template <typename P>
    void Close(std::unique_ptr<P>& page)
    {
        // The key is read from the page itself, so this has to come before the reset. It also
        // means the finder no longer returns the page while PageClosing runs.
        open.erase(page->objectName().toStdString());
        page->PageClosing();
        page.reset();
    }
    static QLineEdit* Box(QWidget* page, int id) { return Form::Ctl<QLineEdit>(page, id); }
    // Types into a box and leaves it for another control.
    static void TypeAndLeave(QWidget* page, int id, const QString& text, int nextId)
    {
        QLineEdit* edit = Box(page, id);
        edit->setFocus();
        // With the old text selected, the first key replaces it; otherwise the new digits would be
        // added to the value already shown.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        // Losing the focus is what makes the page check and normalise the text, so nextId has to
        // name a different control that can take the focus.
        Form::Ctl<QWidget>(page, nextId)->setFocus();
    }
    // The whole array is zeroed first, so a short name leaves no tail of a longer one behind. The
    // length is not checked here: the name has to fit the field with its terminator.
    void SetName(TWO_TONE_SYSTEM_DATA& s, const char16_t* name)
    {
        std::fill(std::begin(s.name), std::end(s.name), char16_t{0});
        std::copy_n(name, std::char_traits<char16_t>::length(name), s.name);
    }
};

// ---- 2-tone systems ----

TEST_F(TwoTonePages, SystemPageKeepsOneSystemAndStoresNewOnesAtOnce)
{
    auto page = Open<C2TSystemFrm>();
    CRecordPager* pager = page->Pager();
    EXPECT_FALSE(pager->HasPagingControls());
    EXPECT_EQ(pager->Tabs()->count(), 8);
    EXPECT_EQ(pager->Tabs()->tabText(7), "Sys 8");

    // The only system in use cannot be switched off.
    pager->InUseCheck()->click();
    EXPECT_TRUE(pager->InUseCheck()->isChecked());
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(940)});
    EXPECT_TRUE(Rules::SystemInUse(md().m_TwoToneSystems[0]));

    // Tabs count from 0 and systems from 1, so tab 2 is system 3. This is why the name below is
    // "System 3" and the stored systemNumber is 3.
    ASSERT_TRUE(pager->Tabs()->SelectTab(2));
    EXPECT_FALSE(pager->InUseCheck()->isChecked());
    pager->InUseCheck()->click();
    const TWO_TONE_SYSTEM_DATA& s = md().m_TwoToneSystems[2];
    EXPECT_EQ(Rules::SystemName(s), u"System 3");
    // The order has to match want below: the six settings, the list choice, the three option
    // flags, the system number and the unused flag. The last value, 0, marks the system as in use.
    const int got[] = {s.setting1,    s.setting2,    s.setting3,    s.setting4,   s.setting5, s.setting6,
                       s.listChoice,  s.optionFlag1, s.optionFlag2, s.optionFlag3, s.systemNumber, s.unusedFlag};
    const int want[] = {5, 10, 30, 50, 10, 10, 1, 0, 1, 0, 3, 0};
    EXPECT_TRUE(std::equal(std::begin(got), std::end(got), std::begin(want)));
    // Setting 4 is stored in tenths: the start value 50 shows as 5.0.
    EXPECT_EQ(Box(page.get(), C2TSystemFrm::kIdSetting4)->text(), "5.0");
    EXPECT_TRUE(pager->Tabs()->IsTabEnabled(2));
}

TEST_F(TwoTonePages, SystemNumbersAreNormalisedAndScaled)
{
    auto page = Open<C2TSystemFrm>();
    struct Case
    {
        int id;
        const char* typed;
        const char* shown;
    };
    // Setting 2 is held in hundreds, so 1550 drops to 1500, while 4150 is cut to the upper limit
    // of 4000. Setting 1 is limited to 5000 in the same way, and setting 6 is raised to its lowest
    // value, 1. The 7.3 lies in range and has to come through unchanged.
    const Case cases[] = {
        {C2TSystemFrm::kIdSetting2, "4150", "4000"}, {C2TSystemFrm::kIdSetting2, "1550", "1500"},
        {C2TSystemFrm::kIdSetting1, "9999", "5000"}, {C2TSystemFrm::kIdSetting4, "7.3", "7.3"},
        {C2TSystemFrm::kIdSetting6, "0", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Option 1 is not among the boxes typed into, so the focus really leaves the box in each
        // case, even when the next case uses the same box.
        TypeAndLeave(page.get(), c.id, c.typed, C2TSystemFrm::kIdOption1);
        EXPECT_EQ(Box(page.get(), c.id)->text(), c.shown);
    }
    page->PageDeactivated();
    const TWO_TONE_SYSTEM_DATA& s = md().m_TwoToneSystems[0];
    // The second case typed into setting 2 wins: 1500 is stored as 15. Likewise 5000 is stored as
    // 50 and 7.3 as 73.
    EXPECT_EQ(s.setting2, 15);
    EXPECT_EQ(s.setting1, 50);
    EXPECT_EQ(s.setting4, 73);
    EXPECT_EQ(s.setting6, 1);
    // A stored 73 shows 7.3.
    md().m_TwoToneSystems[0].setting4 = 73;
    // A second page is opened so that the text comes from filling the box out of the record, not
    // from what was typed earlier.
    Close(page);
    auto again = Open<C2TSystemFrm>();
    EXPECT_EQ(Box(again.get(), C2TSystemFrm::kIdSetting4)->text(), "7.3");
}

TEST_F(TwoTonePages, DisablingASystemMovesItsContactsAndReloadsTheContactPage)
{
    // The second argument is the zero-based slot, so this sets up system 2 next to the system 1
    // already in use. With two systems in use, one of them may be switched off.
    NewTwoToneSystem(md().m_TwoToneSystems[1], 1);
    SetName(md().m_TwoToneSystems[0], u"North");
    SetName(md().m_TwoToneSystems[1], u"South");
    Rules::SetDefaultContact(md(), 1, 2);
    // Contact 2 is the one on the system about to be disabled; contact 1 stays on system 1
    // throughout.
    md().m_TwoToneContacts[1].systemNumber = 2;
    md().m_TwoToneContacts[0].systemNumber = 1;
    // The contact page is opened first and stays open, so its grid shows "South" before the change
    // and can show "North" afterwards only if it reloads.
    auto contacts = Open<C2TContactFrm>();
    ASSERT_EQ(contacts->Grid()->TextMatrix(2, C2TContactFrm::kColSystem), "South");

    auto systems = Open<C2TSystemFrm>();
    ASSERT_TRUE(systems->Pager()->Tabs()->SelectTab(1));
    systems->Pager()->InUseCheck()->click();
    EXPECT_FALSE(Rules::SystemInUse(md().m_TwoToneSystems[1]));
    // The contact is moved to system 1, the one still in use, so it does not keep the number of a
    // system that is out of use.
    EXPECT_EQ(md().m_TwoToneContacts[1].systemNumber, 1);
    EXPECT_EQ(contacts->Grid()->TextMatrix(2, C2TContactFrm::kColSystem), "North");
}

TEST_F(TwoTonePages, RenamingASystemToAnotherNameIsReverted)
{
    NewTwoToneSystem(md().m_TwoToneSystems[1], 1);
    auto page = Open<C2TSystemFrm>();
    ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(1));
    // "System 1" is the name held by the first system. The page compares with the other systems,
    // refuses the duplicate and puts the old name back in both the record and the box.
    TypeAndLeave(page.get(), C2TSystemFrm::kIdName, "System 1", C2TSystemFrm::kIdSetting1);
    // The leading 2 is the number of the system being edited, not of the one that already has the
    // name.
    EXPECT_EQ(prompts.MessageTexts(), QStringList{"2 " + Text(90020) + Text(80020)});
    EXPECT_EQ(Rules::SystemName(md().m_TwoToneSystems[1]), u"System 2");
    EXPECT_EQ(Box(page.get(), C2TSystemFrm::kIdName)->text(), "System 2");
    // Another name is taken.
    prompts.Clear();
    TypeAndLeave(page.get(), C2TSystemFrm::kIdName, "Hills", C2TSystemFrm::kIdSetting1);
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
    EXPECT_EQ(Rules::SystemName(md().m_TwoToneSystems[1]), u"Hills");
}

// ---- 2-tone contacts ----

class TwoToneContactGrid : public TwoTonePages
{
protected:
    std::unique_ptr<C2TContactFrm> page;
    // The grid and its editors belong to the page, so both pointers hold only until the page is
    // closed and are fetched again by each Show.
    CMSHFlexGrid* grid = nullptr;
    CGridCellEditors* editors = nullptr;

    // Contacts 1..count on system 1, positions in slot order.
    void Contacts(int count)
    {
        // Every slot is wiped first, so contacts from the defaults or from an earlier call do not
        // remain among the new ones.
        for (auto& c : md().m_TwoToneContacts)
            FillFF(c);
        std::fill(std::begin(md().m_TwoToneContactIndex), std::end(md().m_TwoToneContactIndex), Rules::kNoPosition);
        // Slots count from 0 and positions from 1: n = 3 fills slot 2 and places it in row 3, so
        // row number and contact number agree until a test changes the index.
        for (int n = 1; n <= count; ++n)
            Rules::SetDefaultContact(md(), n - 1, n);
    }
    void Show()
    {
        page = Open<C2TContactFrm>();
        grid = page->Grid();
        editors = page->CellEditors();
    }
    // Opens the cell and fills in the text but does not leave it, so a test can look at an edit
    // still in progress. It returns false when the click opened no text editor.
    bool Type(int row, int col, const QString& text)
    {
        emit grid->Click(row, col);
        if (editors->OpenEditor() != CGridCellEditors::Editor::Text)
            return false;
        editors->TextEditor()->setText(text);
        return true;
    }
    // This hides the base class function of the same name, which works on page boxes. A failed
    // ASSERT here ends only this helper; the test itself goes on.
    void TypeAndLeave(int row, int col, const QString& text)
    {
        ASSERT_TRUE(Type(row, col, text));
        Leave(editors->TextEditor());
    }
    void Choose(int row, int col, int index)
    {
        emit grid->Click(row, col);
        ASSERT_EQ(editors->OpenEditor(), CGridCellEditors::Editor::List);
        editors->ListEditor()->setCurrentIndex(index);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is sent by hand to make the page take the choice.
        emit editors->ListEditor()->activated(index);
    }
};

TEST_F(TwoToneContactGrid, RowsFollowTheDisplayIndex)
{
    Contacts(3);
    // Contact 1 at position 2, contact 2 at 3, contact 3 at 1.
    const std::uint16_t positions[] = {2, 3, 1};
    std::copy(std::begin(positions), std::end(positions), md().m_TwoToneContactIndex);
    Show();
    // The index maps contact to position, and this is its inverse: position 1 belongs to contact
    // 3, position 2 to contact 1 and position 3 to contact 2.
    const int records[] = {3, 1, 2};
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(page->RecordOfRow(row), records[row - 1]) << "row " << row;
}

TEST_F(TwoToneContactGrid, SecondToneGreyWhileFirstToneOnly)
{
    Contacts(2);
    Show();
    // Index 1 is the mode that uses the first tone alone. The choice is stored at once, without
    // leaving the page.
    Choose(1, C2TContactFrm::kColMode, 1);
    EXPECT_EQ(grid->TextMatrix(1, C2TContactFrm::kColMode), Text(2602));
    EXPECT_EQ(GridCellColor(grid, 1, C2TContactFrm::kColTone2), kGridGreyLight);
    EXPECT_EQ(md().m_TwoToneContacts[0].toneMode, 1);
    // Not editable, and Tab from tone A goes on to the format.
    emit grid->Click(1, C2TContactFrm::kColTone2);
    EXPECT_FALSE(editors->IsOpen());
    // Row 2 was not changed, so its second tone stays uncoloured: the greying follows each row's
    // own mode.
    EXPECT_EQ(GridCellColor(grid, 2, C2TContactFrm::kColTone2), 0u);
    grid->SetRow(1);
    grid->SetCol(C2TContactFrm::kColTone1);
    ASSERT_TRUE(grid->EditCell());
    QTest::keyClick(editors->TextEditor(), Qt::Key_Tab);
    EXPECT_EQ(grid->Col(), C2TContactFrm::kColMode);
    // Tab may have opened the editor of the cell it reached. It is closed so that the choice below
    // starts from a fresh click.
    if (editors->IsOpen())
        editors->HideAll();
    // Set back: un-greyed.
    Choose(1, C2TContactFrm::kColMode, 0);
    EXPECT_EQ(GridCellColor(grid, 1, C2TContactFrm::kColTone2), 0u);
    EXPECT_EQ(md().m_TwoToneContacts[0].toneMode, 0);
}

// The tone mode and option columns name 0 and 1; another byte shows as the
// kept entry, the row stored by an edit of its name keeps it, and chosen
// from the list a named entry replaces it.
TEST_F(TwoToneContactGrid, ModeAndOptionBytesWithoutANameShowAsKeptEntries)
{
    // Row 1 holds bytes without a name (2 and 255), and row 2 holds the named value 1 in both
    // columns for comparison.
    Contacts(2);
    md().m_TwoToneContacts[0].toneMode = 2;
    md().m_TwoToneContacts[0].optionFlag = 255;
    md().m_TwoToneContacts[1].toneMode = 1;
    md().m_TwoToneContacts[1].optionFlag = 1;
    Show();
    EXPECT_EQ(grid->TextMatrix(1, C2TContactFrm::kColMode), KeptEntryText("2"));
    EXPECT_EQ(grid->TextMatrix(1, C2TContactFrm::kColOption), KeptEntryText("255"));
    EXPECT_EQ(grid->TextMatrix(2, C2TContactFrm::kColMode), Text(2602));
    EXPECT_EQ(grid->TextMatrix(2, C2TContactFrm::kColOption), Text(2605));
    const std::vector<GRID_NAMED_FIELD> fields = page->NamedFields(grid);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].col, C2TContactFrm::kColMode);
    // valueOfRow gives the raw byte behind the text, so 2 and 255 can be told apart from the named
    // values even though the cells show kept entries.
    EXPECT_EQ(fields[0].valueOfRow(1), std::optional<std::int64_t>(2));
    EXPECT_EQ(fields[1].valueOfRow(1), std::optional<std::int64_t>(255));
    EXPECT_EQ(fields[1].valueOfRow(2), std::optional<std::int64_t>(1));
    // Leaving a cell stores its whole row, so an edit of the name also writes the mode and option
    // columns back. Both bytes have to survive that.
    TypeAndLeave(1, C2TContactFrm::kColName, "Renamed");
    page->PageDeactivated();
    EXPECT_EQ(md().m_TwoToneContacts[0].toneMode, 2);
    EXPECT_EQ(md().m_TwoToneContacts[0].optionFlag, 255);
    // The kept entry chosen again: nothing changes.
    emit grid->Click(1, C2TContactFrm::kColMode);
    ASSERT_EQ(editors->OpenEditor(), CGridCellEditors::Editor::List);
    EXPECT_EQ(editors->ListEditor()->currentText(), KeptEntryText("2"));
    // The index stays the same, so only the signal is sent. The page has to write the kept value 2
    // back, not the position of the entry in the list.
    emit editors->ListEditor()->activated(editors->ListEditor()->currentIndex());
    page->PageDeactivated();
    EXPECT_EQ(md().m_TwoToneContacts[0].toneMode, 2);
    Choose(1, C2TContactFrm::kColMode, 0);
    page->PageDeactivated();
    EXPECT_EQ(md().m_TwoToneContacts[0].toneMode, 0);
    EXPECT_EQ(grid->TextMatrix(1, C2TContactFrm::kColMode), Text(2601));
    // Only the mode was given a named value; the kept option byte in the same row is untouched.
    EXPECT_EQ(md().m_TwoToneContacts[0].optionFlag, 255);
}

TEST_F(TwoToneContactGrid, TonesAreClampedAndStoredInTenths)
{
    Contacts(1);
    Show();
    struct Case
    {
        int col;
        const char* typed;
        const char* shown;
        int stored;
    };
    // Shown as the page shows a stored tone, with its tenth.
    const Case cases[] = {{C2TContactFrm::kColTone1, "5000", "3106.0", 31060},
                          {C2TContactFrm::kColTone2, "12", "288.5", 2885},
                          {C2TContactFrm::kColTone1, "1234.5", "1234.5", 12345},
                          {C2TContactFrm::kColTone2, "500", "500.0", 5000}};
    // The limits are 288.5 and 3106.0, stored times ten: 5000 is cut to 3106.0 and kept as 31060,
    // and 12 is raised to 288.5 and kept as 2885. The other two lie in range and only gain a tenth
    // in the display where it was missing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeAndLeave(1, c.col, c.typed);
        EXPECT_EQ(grid->TextMatrix(1, c.col), c.shown);
        const TWO_TONE_CONTACT_DATA& r = md().m_TwoToneContacts[0];
        EXPECT_EQ(c.col == C2TContactFrm::kColTone1 ? r.toneFrequency1 : r.toneFrequency2, c.stored);
    }
}

// A tone is clamped only when an edit is left; the store is the column x 10.
// A stored tone outside the range a user may type (10.0 Hz, 6553.5 Hz) shows
// as it is stored, a visit stores it back unchanged and leaves the modified
// flag clear; typed again it is clamped as any typed tone.
TEST_F(TwoToneContactGrid, StoredTonesOutsideTheTypedRangeShowAndStoreAsTheyAre)
{
    Contacts(1);
    md().m_TwoToneContacts[0].toneFrequency1 = 100;
    // 65535 is the largest value 16 bits can hold, so this is the highest tone the field can show,
    // well above the typing limit of 3106.0.
    md().m_TwoToneContacts[0].toneFrequency2 = 65535;
    const TWO_TONE_CONTACT_DATA before = md().m_TwoToneContacts[0];
    g_bConfigModified = false;
    Show();
    EXPECT_EQ(grid->TextMatrix(1, C2TContactFrm::kColTone1), "10.0");
    EXPECT_EQ(grid->TextMatrix(1, C2TContactFrm::kColTone2), "6553.5");
    // The store happens as the page is left, so the record is compared only after this call and
    // the Close below.
    page->PageDeactivated();
    Close(page);
    EXPECT_EQ(md().m_TwoToneContacts[0].toneFrequency1, 100) << "the page showed 10.0";
    EXPECT_EQ(md().m_TwoToneContacts[0].toneFrequency2, 65535) << "the page showed 6553.5";
    EXPECT_EQ(std::memcmp(&before, &md().m_TwoToneContacts[0], sizeof before), 0);
    EXPECT_FALSE(g_bConfigModified) << "a look changes the file";

    // Another cell of the row edited, and a tone cell opened and left as it
    // shows: the tones stay as shown.
    Show();
    TypeAndLeave(1, C2TContactFrm::kColName, "Renamed");
    // 6553.5 is above the limit of 3106.0, yet it stays, because the text is the same as the one
    // shown when the cell was opened.
    TypeAndLeave(1, C2TContactFrm::kColTone2, "6553.5");
    page->PageDeactivated();
    EXPECT_EQ(md().m_TwoToneContacts[0].toneFrequency1, 100);
    EXPECT_EQ(md().m_TwoToneContacts[0].toneFrequency2, 65535);
    // The tone itself typed: clamped as it is left.
    TypeAndLeave(1, C2TContactFrm::kColTone1, "10");
    EXPECT_EQ(grid->TextMatrix(1, C2TContactFrm::kColTone1), "288.5");
    EXPECT_EQ(md().m_TwoToneContacts[0].toneFrequency1, 2885);
    Close(page);
}

TEST_F(TwoToneContactGrid, NameChecks)
{
    struct Case
    {
        const char* what;
        int row;  // contact = row (contacts 1..130 in order)
        QString typed;
        QString message;         // empty: accepted
        const char16_t* row7 = nullptr;  // another name for row 7
    };
    // %1 takes the number of the row being edited, not of the row that already has the name; with
    // "Call 7" typed in row 5 the message says 5.
    const QString duplicate = Text(90018) + " %1 " + Text(80020);
    // A name such as "Abcdefghijk120" is refused when its last three characters form a number
    // above the contact's own: 120 is above 5 but not above 130. A letter among the three lifts
    // the rule. The last case breaks both rules and expects the duplicate message, so that check
    // comes first.
    const Case cases[] = {
        {"empty", 5, "", Text(80029)},
        {"digit tail above 5", 5, "Abcdefghijk120", Text(80031)},
        {"digit tail on 130", 130, "Abcdefghijk120", {}},
        {"letter in the tail on 5", 5, "Abcdefghijk1a0", {}},
        {"letter in the tail on 130", 130, "Abcdefghijk1a0", {}},
        {"another row's name", 5, "Call 7", duplicate.arg(5)},
        {"another row's name with a digit tail", 5, "Abcdefghijk120", duplicate.arg(5), u"Abcdefghijk120"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The contacts are rebuilt for each case, because an accepted name would otherwise collide
        // later: "Abcdefghijk1a0" is accepted on contact 5 and then typed again on contact 130.
        Contacts(130);
        if (c.row7 != nullptr) {
            std::fill(std::begin(md().m_TwoToneContacts[6].name), std::end(md().m_TwoToneContacts[6].name), u'\0');
            std::copy_n(c.row7, std::char_traits<char16_t>::length(c.row7), md().m_TwoToneContacts[6].name);
        }
        // Cleared after the previous page was closed, so a message raised while closing with a
        // refused edit is not counted for this case.
        prompts.Clear();
        Show();
        // This is a copy taken before the edit; the record itself may change under it.
        const std::u16string before(md().m_TwoToneContacts[c.row - 1].name);
        TypeAndLeave(c.row, C2TContactFrm::kColName, c.typed);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(prompts.MessageTexts().isEmpty());
            EXPECT_EQ(QString::fromStdU16String(md().m_TwoToneContacts[c.row - 1].name), c.typed);
        } else {
            EXPECT_EQ(prompts.MessageTexts(), QStringList{c.message});
            EXPECT_TRUE(editors->IsOpen()) << "the user stays in the cell";
            EXPECT_EQ(editors->TextEditor()->text(), c.typed);
            EXPECT_EQ(std::u16string(md().m_TwoToneContacts[c.row - 1].name), before);
        }
        Close(page);
    }
    // Left while refused: the contact keeps its name, and the user is told.
    Contacts(3);
    prompts.Clear();
    Show();
    ASSERT_TRUE(Type(2, C2TContactFrm::kColName, "Call 3"));
    // The refused edit is still open here. Leaving the page cannot hold the user in the cell, so
    // the edit is dropped and reported.
    page->PageDeactivated();
    ASSERT_EQ(prompts.MessageTexts().size(), 1);
    // The third argument is left empty and only the start is compared, so the reason that follows
    // in the message is not checked here.
    EXPECT_TRUE(prompts.MessageTexts().front().startsWith(Text(TextId::GridEditNotKept).arg("2", "Call 3", "")))
        << prompts.MessageTexts().front().toStdString();
    EXPECT_EQ(std::u16string(md().m_TwoToneContacts[1].name), u"Call 2");
}

TEST_F(TwoToneContactGrid, NamesOfRowsTheFilterHidesCount)
{
    Contacts(3);
    Show();
    page->Filter()->SetFilterText(1, "Call 1");
    // The header counts as a row, so 2 means one contact is left: "Call 3" is in the table but no
    // longer in the grid.
    ASSERT_EQ(grid->Rows(), 2);
    prompts.Clear();
    TypeAndLeave(1, C2TContactFrm::kColName, "Call 3");
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(90018) + " 1 " + Text(80020)});
    EXPECT_EQ(std::u16string(md().m_TwoToneContacts[0].name), u"Call 1");
    // The refused editor is still open on the cell and has to be closed before the same cell is
    // edited again.
    editors->HideAll();
    prompts.Clear();
    TypeAndLeave(1, C2TContactFrm::kColName, "Call 7");
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
    EXPECT_EQ(std::u16string(md().m_TwoToneContacts[0].name), u"Call 7");
}

TEST_F(TwoToneContactGrid, AddAndDelete)
{
    Contacts(1);
    Show();
    // The only contact stays.
    page->DeleteRow();
    EXPECT_EQ(Rules::ContactCount(md()), 1);

    QPushButton* add = Form::Ctl<QPushButton>(page.get(), C2TContactFrm::kIdAdd);
    add->click();
    add->click();
    // One contact and two added ones, plus the header row.
    ASSERT_EQ(grid->Rows(), 4);
    EXPECT_EQ(grid->TextMatrix(3, C2TContactFrm::kColName), "Call 3");
    EXPECT_EQ(md().m_TwoToneContactIndex[2], 3);

    // A key of type 4 on contact 2; delete position 2.
    KEY_SETTINGS_DATA& keys = md().m_Keys;
    keys.call_type[0] = Rules::kTwoToneKeyTarget;
    // One key points at the contact to be deleted and the shortcut at contact 3, which stays, so
    // both outcomes are checked by one delete.
    keys.call_target[0] = 2;
    keys.shortcut_type[0] = Rules::kTwoToneKeyTarget;
    keys.shortcut_target[0] = 3;
    open["CKeySetCallKeyFrm"] = &callKeys;
    grid->SetRow(2);
    Form::Ctl<QPushButton>(page.get(), C2TContactFrm::kIdDelete)->click();
    EXPECT_FALSE(Rules::ContactInUse(md().m_TwoToneContacts[1]));
    // Contact 3 moves up from position 3 to 2 but keeps its number and its slot; only the index
    // closes the gap.
    EXPECT_EQ(md().m_TwoToneContactIndex[2], 2);
    EXPECT_EQ(grid->TextMatrix(2, C2TContactFrm::kColNumber), "3");
    // The key that pointed at deleted contact 2 falls back to contact 1. The shortcut below keeps
    // 3, because targets are contact numbers, not positions.
    EXPECT_EQ(keys.call_target[0], 1);
    EXPECT_EQ(keys.shortcut_target[0], 3);
    // At least one notification has to reach the key tables' watcher; the adds and the delete may
    // cause more than one.
    EXPECT_GE(keyRefreshes, 1);

    // Add reuses slot 2 at the end; emptying the filters keeps that order (a
    // filter changes no position).
    add->click();
    EXPECT_EQ(grid->TextMatrix(3, C2TContactFrm::kColNumber), "2");
    EXPECT_EQ(grid->TextMatrix(3, C2TContactFrm::kColName), "Call 2");
    page->Filter()->SetFilterText(1, "Call");
    page->Filter()->SetFilterText(1, "");
    EXPECT_EQ(grid->TextMatrix(2, C2TContactFrm::kColNumber), "3");
    EXPECT_EQ(grid->TextMatrix(3, C2TContactFrm::kColNumber), "2");
    EXPECT_EQ(md().m_TwoToneContactIndex[1], 3);
    EXPECT_EQ(md().m_TwoToneContactIndex[2], 2);
}

TEST_F(TwoToneContactGrid, LeavingWithoutAnEditChangesNothing)
{
    // The configuration defaults: one contact, its name padded past its end.
    TWO_TONE_CONTACT_DATA before[Rules::kContacts];
    std::memcpy(before, md().m_TwoToneContacts, sizeof before);
    Show();
    page->PageDeactivated();
    Close(page);
    // A byte compare also covers what lies behind the end of the name, so writing the same name
    // back with other padding would fail here.
    EXPECT_EQ(std::memcmp(before, md().m_TwoToneContacts, sizeof before), 0);
    EXPECT_FALSE(g_bConfigModified);
}

TEST_F(TwoToneContactGrid, FullTable)
{
    Contacts(512);
    Show();
    EXPECT_FALSE(page->AddButton()->isEnabled());
    // The button is disabled, so AddRow is called directly: it has to refuse by itself and show
    // the message. The grid stays at 512 contacts plus the header.
    page->AddRow();
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(3605)});
    EXPECT_EQ(grid->Rows(), 513);
}

// A row keeps its contact's system by number: a system renamed while the
// page is open does not lose the contact's system at the next store.
TEST_F(TwoToneContactGrid, RowsKeepTheirSystemByNumber)
{
    NewTwoToneSystem(md().m_TwoToneSystems[1], 1);
    Contacts(2);
    md().m_TwoToneContacts[1].systemNumber = 2;
    Show();
    // The name is changed in the record without a notification, so the open grid still holds the
    // old one. Storing row 2 by looking that name up would find no system.
    SetName(md().m_TwoToneSystems[1], u"Renamed");
    TypeAndLeave(2, C2TContactFrm::kColTone1, "700");
    EXPECT_EQ(md().m_TwoToneContacts[1].systemNumber, 2);
    // The system list carries the numbers.
    Choose(1, C2TContactFrm::kColSystem, 1);
    // List index 1 is the second system, stored as number 2. The cell then shows the new name,
    // although the page was not told of the change.
    EXPECT_EQ(md().m_TwoToneContacts[0].systemNumber, 2);
    EXPECT_EQ(grid->TextMatrix(1, C2TContactFrm::kColSystem), "Renamed");
}

// ---- 2-tone decode table ----

class TwoToneDecode : public TwoTonePages
{
protected:
    std::unique_ptr<C2TDecodeTemFrm> page;
    void Show() { page = Open<C2TDecodeTemFrm>(); }
    QComboBox* List(int id) { return Form::Ctl<QComboBox>(page.get(), id); }
    QCheckBox* Check(int id) { return Form::Ctl<QCheckBox>(page.get(), id); }
    bool Enabled(int id) { return Form::Ctl<QWidget>(page.get(), id)->isEnabled(); }
    void Pick(int id, int index)
    {
        List(id)->setCurrentIndex(index);
        // As in the contact grid, setCurrentIndex does not send activated, so the signal is
        // emitted to act as the user's choice.
        emit List(id)->activated(index);
    }
    void AlertsInUse(std::initializer_list<int> tones)
    {
        // The flag means off, so 1 takes a tone out of use. All are switched off first, then the
        // listed ones on: {2, 5} clears elements 1 and 4.
        std::fill(std::begin(md().m_AlertTones.tone_off), std::end(md().m_AlertTones.tone_off), std::uint8_t{1});
        for (int n : tones)
            md().m_AlertTones.tone_off[n - 1] = 0;
    }
};

TEST_F(TwoToneDecode, SwitchingAnEntryOn)
{
    AlertsInUse({2});
    open["CPersonalFrm"] = &personality;
    Show();
    CRecordPager* pager = page->Pager();
    // The only entry in use stays.
    pager->InUseCheck()->click();
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(940)});
    EXPECT_EQ(personalityReloads, 0);

    // Tab 4 is entry 5, which is why entryNumber is 5 below. The refused click before it caused no
    // notification, so the count starts from 0.
    ASSERT_TRUE(pager->Tabs()->SelectTab(4));
    pager->InUseCheck()->click();
    EXPECT_EQ(personalityReloads, 1);
    const TWO_TONE_DECODE_DATA& d = md().m_TwoToneDecode[4];
    // Tones are stored in tenths, so 5000 shows as 500.0 in the box. A scaledSetting of 0 shows as
    // the off text, not as a number.
    EXPECT_EQ(d.toneFrequency1, 5000);
    EXPECT_EQ(d.toneFrequency2, 10000);
    EXPECT_EQ(d.listChoice, 2);
    EXPECT_EQ(d.alertTone, 0);
    EXPECT_EQ(d.scaledSetting, 0);
    EXPECT_EQ(d.entryNumber, 5);
    EXPECT_EQ(Box(page.get(), C2TDecodeTemFrm::kIdTone1)->text(), "500.0");
    EXPECT_EQ(Box(page.get(), C2TDecodeTemFrm::kIdDelay)->text(), Text(TextId::ToneOff));
    // The stored value is the item's data, not its index: index 0 carries data 1, as the choice
    // further down shows.
    EXPECT_EQ(List(C2TDecodeTemFrm::kIdList)->currentData().toInt(), 2);
    EXPECT_FALSE(Enabled(C2TDecodeTemFrm::kIdOption4));
    // An alert tone alone does not enable 1609; moving 1614 off data 2 does.
    Pick(C2TDecodeTemFrm::kIdAlert, 1);
    EXPECT_FALSE(Enabled(C2TDecodeTemFrm::kIdOption4));
    Pick(C2TDecodeTemFrm::kIdList, 0);
    EXPECT_TRUE(Enabled(C2TDecodeTemFrm::kIdOption4));
    EXPECT_EQ(md().m_TwoToneDecode[4].listChoice, 1) << "stored at once";
    // Switching off reloads the personality page again.
    pager->InUseCheck()->click();
    EXPECT_EQ(personalityReloads, 2);
    // The second page of tabs starts at 9.
    pager->ShowNextPage();
    EXPECT_EQ(pager->Tabs()->tabText(0), "Dec. 9");
    // Moving to the next page of tabs also selects its first entry: index 8, shown as entry 9.
    EXPECT_EQ(pager->Current(), 8);
}

// An entry not in use shows empty boxes, lists without a selection and clear
// ticks, whichever entry was shown before it: nothing of the entry left
// stays behind on it, so it looks the same when the page is opened again.
TEST_F(TwoToneDecode, AnEntryOutOfUseShowsNothingOfTheEntryShownBefore)
{
    for (int i : {0, 1}) {
        TWO_TONE_DECODE_DATA& d = md().m_TwoToneDecode[i];
        NewTwoToneDecode(d, i);
        d.entryNumber = static_cast<std::uint8_t>(i + 1);
        d.unusedFlag = 0;
    }
    // The two entries differ in list choice, third option and mode, so anything left behind from
    // either one would make the two sets of texts differ.
    md().m_TwoToneDecode[0].listChoice = 1;
    md().m_TwoToneDecode[1].listChoice = 3;
    md().m_TwoToneDecode[1].optionFlag3 = 1;
    md().m_TwoToneDecode[1].toneMode = 1;
    // Filling the record with 0xFF puts entry 3 out of use.
    std::memset(&md().m_TwoToneDecode[2], 0xFF, sizeof md().m_TwoToneDecode[2]);
    Show();
    CRecordPager* pager = page->Pager();
    std::vector<QStringList> shown;
    for (int before : {0, 1}) {
        ASSERT_TRUE(pager->Tabs()->SelectTab(before));
        ASSERT_TRUE(pager->Tabs()->SelectTab(2));
        ASSERT_FALSE(pager->InUseCheck()->isChecked());
        EXPECT_EQ(List(C2TDecodeTemFrm::kIdList)->currentIndex(), -1) << "after entry " << before + 1;
        EXPECT_EQ(List(C2TDecodeTemFrm::kIdMode)->currentIndex(), -1) << "after entry " << before + 1;
        EXPECT_FALSE(Check(C2TDecodeTemFrm::kIdOption3)->isChecked()) << "after entry " << before + 1;
        shown.push_back(PageTexts(*page));
    }
    // Entry 3 was shown once after entry 1 and once after entry 2; equal texts mean that neither
    // left a trace.
    EXPECT_EQ(shown[0], shown[1]);
    EXPECT_FALSE(g_bConfigModified);
    // Switched on, the entry shows its start values again.
    pager->InUseCheck()->click();
    EXPECT_EQ(List(C2TDecodeTemFrm::kIdList)->currentData().toInt(), md().m_TwoToneDecode[2].listChoice);
}

TEST_F(TwoToneDecode, OptionRuleAndDelay)
{
    TWO_TONE_DECODE_DATA& d = md().m_TwoToneDecode[0];
    d.optionFlag5 = 1;
    d.optionFlag1 = 1;
    d.optionFlag2 = 1;
    // The delay is stored in steps of 50, so 4 shows as 200.
    d.scaledSetting = 4;
    Show();
    EXPECT_EQ(Box(page.get(), C2TDecodeTemFrm::kIdDelay)->text(), "200");
    EXPECT_TRUE(Enabled(C2TDecodeTemFrm::kIdOption1));
    Check(C2TDecodeTemFrm::kIdOption5)->click();
    EXPECT_FALSE(Enabled(C2TDecodeTemFrm::kIdOption1));
    // Option 1 is cleared as it is disabled, while option 2 and the delay are only disabled and
    // keep their values. The stored flags below show the same difference.
    EXPECT_FALSE(Check(C2TDecodeTemFrm::kIdOption1)->isChecked());
    EXPECT_FALSE(Enabled(C2TDecodeTemFrm::kIdOption2));
    EXPECT_FALSE(Enabled(C2TDecodeTemFrm::kIdDelay));
    EXPECT_FALSE(Enabled(C2TDecodeTemFrm::kIdDelaySpin));
    page->PageDeactivated();
    EXPECT_EQ(d.optionFlag5, 0);
    EXPECT_EQ(d.optionFlag1, 0);
    EXPECT_EQ(d.optionFlag2, 1) << "kept while disabled";
    EXPECT_EQ(d.scaledSetting, 4) << "kept while disabled";

    // Option 5 has to be on again first, because the delay box and its spin are disabled without
    // it.
    Check(C2TDecodeTemFrm::kIdOption5)->click();
    TypeAndLeave(page.get(), C2TDecodeTemFrm::kIdDelay, "75", C2TDecodeTemFrm::kIdOption3);
    // 75 lies between two steps and is raised to 100, stored as 2.
    EXPECT_EQ(Box(page.get(), C2TDecodeTemFrm::kIdDelay)->text(), "100");
    page->PageDeactivated();
    EXPECT_EQ(d.scaledSetting, 2);

    // The list spin beside the box steps through its values: up from 100
    // gives 150; down from the off text wraps round to 12750, down from 50
    // gives the off text again.
    auto* spin = Form::Ctl<CSubSpin>(page.get(), C2TDecodeTemFrm::kIdDelaySpin);
    ASSERT_NE(spin, nullptr);
    EXPECT_TRUE(spin->isEnabled());
    QTest::mouseClick(spin->UpButton(), Qt::LeftButton);
    EXPECT_EQ(Box(page.get(), C2TDecodeTemFrm::kIdDelay)->text(), "150");
    page->PageDeactivated();
    EXPECT_EQ(d.scaledSetting, 3);
    // The stored values run from 0 (off) to 255, and 255 x 50 = 12750. The steps check both ends:
    // down from off gives 12750, and up from 12750 gives off.
    const struct
    {
        const char* from;
        bool up;
        QString shown;
        int stored;
    } steps[] = {
        {"off", false, "12750", 255},
        {"50", false, "off", 0},
        {"12700", true, "12750", 255},
        {"12750", true, "off", 0},
    };
    for (const auto& c : steps) {
        // "off" in the table stands for the page's own text, which is looked up here because it
        // comes from the text table.
        const QString from = QString::fromLatin1(c.from) == "off" ? Text(TextId::ToneOff) : QString::fromLatin1(c.from);
        Box(page.get(), C2TDecodeTemFrm::kIdDelay)->setText(from);
        QTest::mouseClick(c.up ? spin->UpButton() : spin->DownButton(), Qt::LeftButton);
        const QString shown = c.shown == "off" ? Text(TextId::ToneOff) : c.shown;
        EXPECT_EQ(Box(page.get(), C2TDecodeTemFrm::kIdDelay)->text(), shown) << c.from;
        // The click changes the box; leaving the page stores it. d refers to the record itself, so
        // the new value can be read directly.
        page->PageDeactivated();
        EXPECT_EQ(d.scaledSetting, c.stored) << c.from;
    }
}

TEST_F(TwoToneDecode, AlertToneList)
{
    AlertsInUse({2, 5});
    md().m_TwoToneDecode[0].alertTone = 5;
    NewTwoToneDecode(md().m_TwoToneDecode[1], 1);
    md().m_TwoToneDecode[1].alertTone = 3;  // not in use
    Show();
    QComboBox* alert = List(C2TDecodeTemFrm::kIdAlert);
    // The list holds the entry for none, followed by the tones in use only: tones 2 and 5 make
    // three items. Their text numbers are 975 plus the tone, giving 977 and 980, so item 2 is tone
    // 5.
    ASSERT_EQ(alert->count(), 3);
    EXPECT_EQ(alert->itemText(0), Text(90025));
    EXPECT_EQ(alert->itemText(1), Text(977));
    EXPECT_EQ(alert->itemText(2), Text(980));
    EXPECT_EQ(alert->currentText(), Text(980));
    page->PageDeactivated();
    EXPECT_EQ(md().m_TwoToneDecode[0].alertTone, 5);
    ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(1));
    // Tone 3 is not in the list, so the entry for none is selected instead of leaving the previous
    // entry's tone selected.
    EXPECT_EQ(alert->currentIndex(), 0);
    page->PageDeactivated();
    EXPECT_EQ(md().m_TwoToneDecode[1].alertTone, 0) << "stored as none, as shown";
    // The alert page's change of the alert tones refills the list.
    AlertsInUse({1, 2, 5});
    NotifyModelChanges({ModelTable::SignallingDecodes});
    // The alert tones have already changed in the data, but the list keeps its three items until a
    // notification for their own table arrives. Then tones 1, 2 and 5 plus none make four.
    EXPECT_EQ(alert->count(), 3) << "a table the page does not list";
    NotifyModelChanges({ModelTable::UserAlertTones});
    EXPECT_EQ(alert->count(), 4);
}

} // namespace
