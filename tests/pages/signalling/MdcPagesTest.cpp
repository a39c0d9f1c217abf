// The MDC1200 system, contact, status and short message pages driven through
// their controls (tabs, in-use box, boxes, grid editors, filter row,
// buttons), checking the records written and the pages they reach through
// table notifications (stand-ins watch the tables).
#include "pages/channels/EditorFixture.h"

#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "common/controls/SubTabCtrl.h"
#include "model/KeyUpkeep.h"
#include "model/MachineData.h"
#include "model/NewRecords.h"
#include "pages/base/GridFilterRow.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellColors.h"
#include "pages/base/GridCellEditors.h"
#include "model/ModelChanges.h"
#include "shell/OpenPages.h"
#include "pages/signalling/MdcContactFrm.h"
#include "common/LangText.h"
#include "common/TextIdsShared.h"
#include "pages/base/GridNamedFields.h"
#include "pages/base/KeptEntry.h"
#include "pages/signalling/MdcMessageFrm.h"
#include "pages/signalling/MdcShortFrm.h"
#include "pages/signalling/MdcStatusFrm.h"
#include "pages/signalling/MdcRules.h"
#include "pages/signalling/MdcSystemFrm.h"
#include "shell/MainFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace channel_test;
using namespace editor_test;
namespace Rules = MdcRules;
using Kind = MdcRules::MessageKind;

namespace {

// A page with no controls or behaviour of its own. The tests need just its address, either as the
// subscriber of a table watch or as the non-null answer of the page finder that means "this page
// is open".
class StandInPage : public CPageBase
{
};

// Base of the tests here. It puts a page finder of its own in place, so the code under test sees
// as open just the pages entered in the open map, and it counts table notifications in place of
// the call list and key pages. The tests then compare records, cells and these counters.
class MdcPages : public ::testing::Test
{
protected:
    AppDirScope app;
    ConfigScope config;
    ScriptedPrompts prompts;
    OpenPages::PageFinder savedFinder;
    // Keyed by the page's object name, which is also the class name the finder is asked for. The
    // pointers do not own the pages; the tests hold those in unique_ptr, and Close removes an
    // entry before its page is destroyed.
    std::map<std::string, CPageBase*> open;
    StandInPage callList;
    StandInPage callKeys;
    StandInPage shortcutKeys;
    // The counters only grow during a test, so a test that loops over several cases has to compare
    // with a value taken just before the step it checks.
    int callListRefreshes = 0;
    int callKeyRefreshes = 0;
    int shortcutKeyRefreshes = 0;

    CModelChanges::Watch m_callKeyWatch;  // the key pages watch these tables
    CModelChanges::Watch m_shortcutKeyWatch;
    CModelChanges::Watch m_callListWatch;  // while the call list page stands open

    // The call list page opens: it watches the tables it lists.
    void OpenCallList()
    {
        // Subscribed on request and not in SetUp, so a test can show that nothing is counted while
        // the list is closed and then count from a known moment.
        m_callListWatch = CModelChanges::Instance().Subscribe(
            &callList, {ModelTable::TwoToneContacts, ModelTable::MdcContacts, ModelTable::DtmfCalls},
            [this](TableSet) { ++callListRefreshes; });
    }

    void SetUp() override
    {
        // These globals outlive a single test, so both are set here to keep a test from starting
        // with the modified or closing state an earlier one left behind.
        g_bConfigModified = false;
        g_MainFrameClosing = false;
        // This watch and the next one both include SignallingCalls, so a change to that table
        // concerns both counters, while CallKeys and ShortcutKeys each concern one.
        m_callKeyWatch = CModelChanges::Instance().Subscribe(
            this, {ModelTable::SignallingCalls, ModelTable::CallKeys}, [this](TableSet) { ++callKeyRefreshes; });
        m_shortcutKeyWatch = CModelChanges::Instance().Subscribe(
            this, {ModelTable::SignallingCalls, ModelTable::ShortcutKeys}, [this](TableSet) { ++shortcutKeyRefreshes; });
        // The map is keyed by std::string, so the string_view is copied for the lookup. A class
        // that was not entered gives nullptr, which stands for a page that is not open.
        savedFinder = OpenPages::SetPageFinder([this](std::string_view cls) -> CPageBase* {
            auto it = open.find(std::string(cls));
            return it == open.end() ? nullptr : it->second;
        });
    }
    void TearDown() override
    {
        // The finder set in SetUp captures this fixture. Leaving it installed would let a later
        // lookup reach a destroyed object, so the previous finder goes back.
        OpenPages::SetPageFinder(savedFinder);
    }

    CMachineData& md() { return config.md(); }
    template <typename P>
    std::unique_ptr<P> Open()
    {
        // The order matters: the page is filled by InitialUpdate before it is shown, and its
        // window is made active because Qt moves keyboard focus only within an active window,
        // which the tests rely on for leaving a box. It enters the map last, when it is ready to
        // be found.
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
        // The name has to be read while the page still lives, and the entry goes first so the
        // finder cannot hand out a page that is closing. The caller's pointer ends up empty, so a
        // loop can open the next page into it.
        open.erase(page->objectName().toStdString());
        page->PageClosing();
        page.reset();
    }
    static QLineEdit* Box(QWidget* page, int id) { return Form::Ctl<QLineEdit>(page, id); }
    static void TypeAndLeave(QWidget* page, int id, const QString& text, int nextId)
    {
        // Selecting everything first makes the typed keys replace the old text. Moving the focus
        // to the control nextId is what makes the box finish its entry. With an empty text no key
        // is sent and the old contents stay.
        QLineEdit* edit = Box(page, id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        Form::Ctl<QWidget>(page, nextId)->setFocus();
    }
    void OnlySystems(std::initializer_list<int> numbers)
    {
        // System numbers count from 1 and records from 0, so {2, 5} fills records 1 and 4 with new
        // systems and sets the bytes of the others to FF, the not-in-use state. Numbers outside
        // 1..kSystems have no effect.
        for (int n = 1; n <= Rules::kSystems; ++n) {
            if (std::find(numbers.begin(), numbers.end(), n) != numbers.end())
                NewMdcSystem(md().m_MdcSystems[n - 1], n - 1);
            else
                FillFF(md().m_MdcSystems[n - 1]);
        }
    }
};

// ---- Systems ----

TEST_F(MdcPages, SystemSwitchKeepsOneInUseAndWritesTheSwitchOnColumn)
{
    auto page = Open<CMdcSystemFrm>();
    CRecordPager* pager = page->Pager();
    EXPECT_FALSE(pager->HasPagingControls());
    EXPECT_EQ(pager->Tabs()->objectName(), "1002");
    EXPECT_EQ(pager->Tabs()->tabText(7), "MDC 8");
    ASSERT_NE(Form::Ctl<QPushButton>(page.get(), CMdcSystemFrm::kIdHelp), nullptr);

    // A copy of the whole record, so that the refused switch-off below is checked byte by byte and
    // not just by the state of the box.
    const MDC_SYSTEM_DATA before = md().m_MdcSystems[0];
    pager->InUseCheck()->click();
    EXPECT_TRUE(pager->InUseCheck()->isChecked());
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(940)});
    EXPECT_EQ(std::memcmp(&before, &md().m_MdcSystems[0], sizeof before), 0);

    // Tabs count from 0, so this is system 3. A tab that shows as not enabled can still be
    // selected; otherwise an unused system could not be switched on.
    ASSERT_TRUE(pager->Tabs()->SelectTab(2));
    EXPECT_FALSE(pager->Tabs()->IsTabEnabled(2));
    pager->InUseCheck()->click();
    // The switch-on column: the new record with identity option 1 off and no
    // acknowledge choice.
    MDC_SYSTEM_DATA expected;
    // The expected record is built by the same routine as any new system, and then the two fields
    // that differ on switching on are changed. Comparing all bytes also catches a difference in a
    // field not named here.
    NewMdcSystem(expected, 2);
    expected.identityFlag1 = 0;
    expected.choiceA = 0;
    EXPECT_EQ(std::memcmp(&expected, &md().m_MdcSystems[2], sizeof expected), 0);
    EXPECT_EQ(md().m_MdcSystems[2].number, 3);
    EXPECT_TRUE(pager->Tabs()->IsTabEnabled(2));
    EXPECT_EQ(Box(page.get(), CMdcSystemFrm::kIdPrimaryId)->text(), "0001");

    // System 1 is still in use, so this time the switch-off goes through and no refusal is
    // expected.
    pager->InUseCheck()->click();
    // Checked over every byte and not through the in-use test, so a field that kept its old value
    // would show up.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&md().m_MdcSystems[2]);
    EXPECT_TRUE(std::all_of(bytes, bytes + sizeof(MDC_SYSTEM_DATA), [](std::uint8_t b) { return b == 0xFF; }));
    EXPECT_FALSE(pager->Tabs()->IsTabEnabled(2));
}

TEST_F(MdcPages, SystemSwitchedOffMovesContactsAndMessagesAndReloadsTheirPages)
{
    // With 2 and 5 in use, switching off 5 leaves 2 as the one system that the contact, the short
    // message and the status can move to.
    OnlySystems({2, 5});
    md().m_MdcContacts[0].systemNumber = 5;
    md().m_MdcShortCalls[0].systemNumber = 5;
    md().m_MdcStatus[0].systemNumber = 5;
    // The contact and status pages are opened before the system page and stay open, so the new
    // values they show later can only come from a reload and not from a fresh opening.
    auto contacts = Open<CMdcContactFrm>();
    ASSERT_EQ(contacts->Grid()->TextMatrix(1, CMdcContactFrm::kColSystem), "5");
    auto status = Open<CMdcStatusFrm>();
    ASSERT_EQ(status->SystemCombo()->count(), 2);

    auto systems = Open<CMdcSystemFrm>();
    // Tab index 4 is system 5, the one the three records refer to.
    ASSERT_TRUE(systems->Pager()->Tabs()->SelectTab(4));
    systems->Pager()->InUseCheck()->click();
    EXPECT_FALSE(Rules::SystemInUse(md().m_MdcSystems[4]));
    EXPECT_EQ(md().m_MdcContacts[0].systemNumber, 2);
    EXPECT_EQ(md().m_MdcShortCalls[0].systemNumber, 2);
    EXPECT_EQ(md().m_MdcStatus[0].systemNumber, 2);
    EXPECT_EQ(contacts->Grid()->TextMatrix(1, CMdcContactFrm::kColSystem), "2");
    // The list shrinks from two systems to one, and the entry displayed has to follow the record
    // from 5 to 2.
    ASSERT_EQ(status->SystemCombo()->count(), 1);
    EXPECT_EQ(status->SystemCombo()->currentData().toInt(), 2);
}

TEST_F(MdcPages, IdentityEditsTypeHexadecimalWithinRange)
{
    // Each case has two checks: the text after the keys shows which keys were accepted, and the
    // text after leaving shows the padding, four digits for the primary identity and three for the
    // secondary. An empty secondary box becomes 001.
    auto page = Open<CMdcSystemFrm>();
    struct Case
    {
        int id;
        const char* typed;
        const char* whileTyping;
        const char* afterLeaving;
    };
    const Case cases[] = {
        {CMdcSystemFrm::kIdPrimaryId, "1", "1", "0001"},
        {CMdcSystemFrm::kIdPrimaryId, "F2", "2", "0002"},      // F cannot be typed
        {CMdcSystemFrm::kIdPrimaryId, "b", "B", "000B"},
        {CMdcSystemFrm::kIdPrimaryId, "E000", "E00", "0E00"},  // the last key would pass DEEE
        {CMdcSystemFrm::kIdSecondaryId, "", "", "001"},
        {CMdcSystemFrm::kIdSecondaryId, "abc", "ABC", "ABC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QLineEdit* edit = Box(page.get(), c.id);
        // The old text is deleted explicitly and not just typed over, because the case with no
        // keys must start from an empty box.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, c.typed);
        EXPECT_EQ(edit->text(), c.whileTyping);
        Form::Ctl<QWidget>(page.get(), CMdcSystemFrm::kIdPttFlag)->setFocus();
        EXPECT_EQ(edit->text(), c.afterLeaving);
    }
    // The cases share one page and no record is checked between them, so the record is expected to
    // hold the last entry of each box: E00 padded to 0E00, and ABC.
    page->PageDeactivated();
    EXPECT_EQ(md().m_MdcSystems[0].primaryId, 0x0E00);
    EXPECT_EQ(md().m_MdcSystems[0].secondaryId, 0xABC);
}

TEST_F(MdcPages, SystemTimesAreShownScaledAndHiddenFieldsPassThrough)
{
    MDC_SYSTEM_DATA& s = md().m_MdcSystems[0];
    // The stored counts have different units. A duration of 25 tenths shows as 2.5, a delay of 20
    // shows as 500 (25 per count), and a period of 12 shows as 120 (10 per count).
    s.durationTenths = 25;
    s.delay1 = 20;
    s.period1 = 12;
    s.rttDelay = 0;
    s.rttValue = 0;
    s.toneFlag = 0;
    s.hiddenDelay = 7;
    s.dosDelay = 9;
    // Taken after the fields are set and before the page opens. Leaving the page without an edit
    // must write back the same bytes, including hiddenDelay, dosDelay and the fields whose boxes
    // are not visible.
    const MDC_SYSTEM_DATA loaded = s;
    auto page = Open<CMdcSystemFrm>();
    EXPECT_EQ(Box(page.get(), CMdcSystemFrm::kIdDuration)->text(), "2.5");
    EXPECT_EQ(Box(page.get(), CMdcSystemFrm::kIdDelay1)->text(), "500");
    EXPECT_EQ(Box(page.get(), CMdcSystemFrm::kIdPeriod1)->text(), "120");
    // A stored rttDelay of 0 shows as a text and not as a number, and the store that follows still
    // has to turn it back into 0.
    EXPECT_EQ(Box(page.get(), CMdcSystemFrm::kIdRttDelay)->text(), Text(2250));
    EXPECT_FALSE(Box(page.get(), CMdcSystemFrm::kIdRttDelay)->isVisibleTo(page.get()));
    page->PageDeactivated();
    EXPECT_EQ(std::memcmp(&loaded, &md().m_MdcSystems[0], sizeof loaded), 0);
    // A typed time snaps to its step and range.
    TypeAndLeave(page.get(), CMdcSystemFrm::kIdDelay2, "9999", CMdcSystemFrm::kIdPttFlag);
    EXPECT_EQ(Box(page.get(), CMdcSystemFrm::kIdDelay2)->text(), "4500");
    page->PageDeactivated();
    // 9999 is brought down to 4500 when the box is left, and 4500 / 25 = 180 is the stored count.
    EXPECT_EQ(md().m_MdcSystems[0].delay2, 180);
}

// The alert duration is typed in seconds with one decimal and stored in
// tenths: every tenth of 0.0 .. 17.0 typed and left reaches the record as
// its own count, and the box shows it again as typed.
TEST_F(MdcPages, EveryTypedAlertDurationIsStoredInWholeTenths)
{
    auto page = Open<CMdcSystemFrm>();
    std::vector<std::string> wrong;
    for (int tenths = 0; tenths <= 170; ++tenths) {
        // The text is put together from whole numbers, so the test adds no rounding of its own: 5
        // gives "0.5" and 170 gives "17.0".
        const QString typed = QString::number(tenths / 10) + QLatin1Char('.') + QString::number(tenths % 10);
        TypeAndLeave(page.get(), CMdcSystemFrm::kIdDuration, typed, CMdcSystemFrm::kIdPttFlag);
        page->PageDeactivated();
        const int stored = md().m_MdcSystems[0].durationTenths;
        const QString shown = Box(page.get(), CMdcSystemFrm::kIdDuration)->text();
        // Mismatches are collected and reported together at the end, so one run shows every value
        // that goes wrong and any pattern among them.
        if (stored != tenths || shown != typed)
            wrong.push_back(typed.toStdString() + " -> " + std::to_string(stored) + " shown " + shown.toStdString());
    }
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
}

TEST_F(MdcPages, RemoteOptionsFollowTheModelRow)
{
    struct Case
    {
        const char16_t* model;
        bool shown;
    };
    const Case cases[] = {{u"QV435", false}, {u"ZN395Q", false}, {u"QV442", false}, {u"QV402", false},
                          {u"QV462Id", false}, {u"QL665", true}, {u"QV465", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromStdU16String(c.model).toStdString());
        // The model has to be set before the page opens, as the case checks the page in the state
        // it has right after opening. Each case closes its page so the next one starts anew.
        g_strRadioModel = c.model;
        // Set for every model, including those that hide the box for it. The check after leaving
        // the page then shows that a hidden option keeps its stored value.
        md().m_MdcSystems[0].extraFlag2 = 1;
        auto page = Open<CMdcSystemFrm>();
        for (int id : {CMdcSystemFrm::kIdIdFlag, CMdcSystemFrm::kIdExtra1, CMdcSystemFrm::kIdExtra2,
                       CMdcSystemFrm::kIdExtra3, CMdcSystemFrm::kIdExtra4})
            EXPECT_EQ(Form::Ctl<QCheckBox>(page.get(), id)->isVisibleTo(page.get()), c.shown) << id;
        EXPECT_EQ(Form::Ctl<QGroupBox>(page.get(), CMdcSystemFrm::kIdRemoteFrame)->isVisibleTo(page.get()), c.shown);
        // Option 1 is outside the model rule. Checking it in each case shows that the page hides
        // the remote options and not its whole contents.
        EXPECT_EQ(Form::Ctl<QCheckBox>(page.get(), CMdcSystemFrm::kIdOption1)->isVisibleTo(page.get()), true);
        page->PageDeactivated();
        EXPECT_EQ(md().m_MdcSystems[0].extraFlag2, 1);
        Close(page);
    }
}

// ---- Contacts ----

class MdcContactGrid : public MdcPages
{
protected:
    // The grid and the editors belong to the page, so both pointers are valid from Show until the
    // page is closed, and the helpers below must not be used outside that time.
    std::unique_ptr<CMdcContactFrm> page;
    CMSHFlexGrid* grid = nullptr;
    CGridCellEditors* editors = nullptr;

    // Contacts in records 0..count-1, shown in record order, ids 1..count.
    void Contacts(int count)
    {
        // Every contact and every position is cleared first, so a test can call this again for
        // each case without rows left over from the last one.
        for (auto& c : md().m_MdcContacts)
            FillFF(c);
        // The index table is addressed by record and holds the row that shows it, counted from 1;
        // kNoIndex marks a record that is not listed.
        std::fill(std::begin(md().m_MdcContactIndex), std::end(md().m_MdcContactIndex), Rules::kNoIndex);
        for (int k = 0; k < count; ++k)
            Rules::SetNewContact(md(), k, k + 1, k + 1);
    }
    void Show()
    {
        page = Open<CMdcContactFrm>();
        grid = page->Grid();
        editors = page->CellEditors();
    }
    bool Type(int row, int col, const QString& text)
    {
        // The click is emitted directly, as the editors open in response to that signal. Where the
        // cell opens no editor, or a list, the result is false and nothing is entered.
        emit grid->Click(row, col);
        if (editors->OpenEditor() != CGridCellEditors::Editor::Text)
            return false;
        // The text is set in one step and not key by key, so these tests check what happens to an
        // entry when it is left, not which keys are accepted.
        editors->TextEditor()->setText(text);
        return true;
    }
    void TypeAndLeave(int row, int col, const QString& text)
    {
        // A failed ASSERT ends this helper but not the test that called it. This overload also
        // hides the one in the base class, so contact tests reach grid cells through it and not
        // boxes by id.
        ASSERT_TRUE(Type(row, col, text));
        Leave(editors->TextEditor());
    }
    void Choose(int row, int col, int index)
    {
        emit grid->Click(row, col);
        ASSERT_EQ(editors->OpenEditor(), CGridCellEditors::Editor::List);
        // Qt does not send activated when code changes the index, so the signal that stands for a
        // user's choice is emitted by hand on the next line.
        editors->ListEditor()->setCurrentIndex(index);
        emit editors->ListEditor()->activated(index);
    }
    QString Cell(int row, int col) const { return grid->TextMatrix(row, col); }
};

TEST_F(MdcContactGrid, CellsFollowTheCallType)
{
    struct Case
    {
        int type;
        const char* callId;
        const char* code;
        const char* digit;
        QString typeText;
    };
    // Every record gets the same identity, code and digit below, so the differences between rows
    // come from the call type alone. An empty expected text also means a grey cell that opens no
    // editor. Type 0x7F has no name and leaves all of these cells empty.
    const Case cases[] = {
        {0, "1234", "", "", Text(2270)},  {1, "", "AB", "7", Text(2271)}, {2, "", "", "7", Text(2288)},
        {3, "", "", "", Text(2272)},      {0x7F, "", "", "", QString()},
    };
    Contacts(static_cast<int>(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        MDC_CONTACT_DATA& c = md().m_MdcContacts[i];
        c.callType = static_cast<std::uint8_t>(cases[i].type);
        c.callId = 0x1234;
        c.code = 0xAB;
        c.digit = 7;
    }
    Show();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.type);
        const int row = static_cast<int>(i) + 1;
        EXPECT_EQ(Cell(row, CMdcContactFrm::kColCallType), c.typeText);
        const std::pair<int, const char*> cells[] = {{CMdcContactFrm::kColCallId, c.callId},
                                                     {CMdcContactFrm::kColCode, c.code},
                                                     {CMdcContactFrm::kColDigit, c.digit}};
        for (const auto& [col, text] : cells) {
            EXPECT_EQ(Cell(row, col), text) << col;
            EXPECT_EQ(GridCellColor(grid, row, col), *text != 0 ? kGridWhite : kGridGreyLight) << col;
            // A grey cell opens no editor.
            emit grid->Click(row, col);
            EXPECT_EQ(editors->IsOpen(), *text != 0) << col;
            // Closed after each cell, so that an editor still open from a white cell cannot be
            // taken for one opened by the next grey cell.
            editors->HideAll();
        }
        EXPECT_EQ(Cell(row, CMdcContactFrm::kColNumber), QString::number(row));
    }
}

TEST_F(MdcContactGrid, AddNamesAndPlacesTheNewContact)
{
    Contacts(2);
    Show();
    // Records 0 and 1 are taken, so the new contact goes to record 2, is listed in row 3 and gets
    // the identity after 0002.
    page->AddButton()->click();
    EXPECT_EQ(Rules::ContactName(md().m_MdcContacts[2]), u"Call 3");
    EXPECT_EQ(md().m_MdcContactIndex[2], 3);
    EXPECT_EQ(Cell(3, CMdcContactFrm::kColName), "Call 3");
    EXPECT_EQ(Cell(3, CMdcContactFrm::kColCallId), "0003");
    EXPECT_EQ(md().m_MdcContacts[2].callId, 3);
    EXPECT_EQ(md().m_MdcContacts[2].reservedWord, 0xFFFF);
    // Delete "Call 1" (row 1); the next Add takes record 0.
    grid->SetRow(1);
    page->DeleteButton()->click();
    EXPECT_FALSE(Rules::ContactInUse(md().m_MdcContacts[0]));
    page->AddButton()->click();
    EXPECT_TRUE(Rules::ContactInUse(md().m_MdcContacts[0]));
    EXPECT_EQ(Rules::ContactName(md().m_MdcContacts[0]), u"Call 1");
    // The freed record is used again, but the contact is listed last: after the deletion Call 2
    // and Call 3 take rows 1 and 2, so the new Call 1 gets row 3.
    EXPECT_EQ(md().m_MdcContactIndex[0], 3);
    EXPECT_EQ(page->RecordCount(), 3);
}

TEST_F(MdcContactGrid, NewIdentityFollowsTheRowAbove)
{
    struct Case
    {
        const char* what;
        int lastId;
        const char* expected;
    };
    // The first case carries over in hexadecimal, 00FF to 0100. In the second the row above
    // already holds DFFF, the highest identity, so the new one cannot follow it; 0003 is the
    // lowest number that 1, 2 and DFFF leave free.
    const Case cases[] = {{"below 00FF", 0xFF, "0100"}, {"below DFFF", 0xDFFF, "0003"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Contacts(3);  // ids 1, 2, 3
        md().m_MdcContacts[2].callId = static_cast<std::uint16_t>(c.lastId);
        Show();
        page->AddButton()->click();
        EXPECT_EQ(Cell(4, CMdcContactFrm::kColCallId), c.expected);
        Close(page);
    }
}

TEST_F(MdcContactGrid, TypedIdentitiesAndCallTypeChanges)
{
    Contacts(2);
    Show();
    // Shown in four digits, as the page shows a stored identity.
    const std::pair<const char*, const char*> ids[] = {{"0", "0001"}, {"E000", "DFFF"}, {"ab", "00AB"}};
    for (const auto& [typed, shown] : ids) {
        SCOPED_TRACE(typed);
        TypeAndLeave(1, CMdcContactFrm::kColCallId, typed);
        EXPECT_EQ(Cell(1, CMdcContactFrm::kColCallId), shown);
        EXPECT_EQ(md().m_MdcContacts[0].callId, QString(shown).toInt(nullptr, 16));
    }
    // Private call to code call: the identity empties, code "00" and digit "0".
    Choose(1, CMdcContactFrm::kColCallType, 1);
    EXPECT_EQ(Cell(1, CMdcContactFrm::kColCallId), "");
    EXPECT_EQ(Cell(1, CMdcContactFrm::kColCode), "00");
    EXPECT_EQ(Cell(1, CMdcContactFrm::kColDigit), "0");
    EXPECT_EQ(md().m_MdcContacts[0].callType, 1);
    // The identity cell is empty for a code call, but the record still gets a definite value,
    // 1111.
    EXPECT_EQ(md().m_MdcContacts[0].callId, 0x1111);
    // The same type again with its cell filled changes nothing.
    TypeAndLeave(1, CMdcContactFrm::kColCode, "3c");
    EXPECT_EQ(Cell(1, CMdcContactFrm::kColCode), "3C");
    Choose(1, CMdcContactFrm::kColCallType, 1);
    EXPECT_EQ(Cell(1, CMdcContactFrm::kColCode), "3C");
    EXPECT_EQ(md().m_MdcContacts[0].code, 0x3C);
}

TEST_F(MdcContactGrid, TypeThreeContactKeepsItsIdThroughEditsAndLeaving)
{
    Contacts(2);
    md().m_MdcContacts[0].callType = 3;
    md().m_MdcContacts[0].callId = 0x1111;
    // Both contacts start with the same reservedWord, so the different results after the store
    // come from the call type: type 3 keeps 4321 and type 0 goes back to FFFF.
    md().m_MdcContacts[0].reservedWord = 0x4321;
    md().m_MdcContacts[1].reservedWord = 0x4321;  // type 0: not kept
    Show();
    TypeAndLeave(1, CMdcContactFrm::kColName, "Everyone");
    Choose(1, CMdcContactFrm::kColOptionA, 0);
    TypeAndLeave(2, CMdcContactFrm::kColName, "Base");
    grid->SetRow(1);
    page->PageDeactivated();
    EXPECT_EQ(Rules::ContactName(md().m_MdcContacts[0]), u"Everyone");
    // The first entry of the option list is the on state, so choosing index 0 stores 1.
    EXPECT_EQ(md().m_MdcContacts[0].optionA, 1);
    EXPECT_EQ(md().m_MdcContacts[0].reservedWord, 0x4321);
    EXPECT_EQ(md().m_MdcContacts[1].reservedWord, 0xFFFF);
    // The watch is not subscribed until the next line, so the edits and the store above could not
    // be counted.
    EXPECT_EQ(callListRefreshes, 0);  // no call list page open
    OpenCallList();
    // Leaving again with nothing changed since the last store announces
    // nothing; an edit left with the call list open refreshes it once.
    page->PageDeactivated();
    EXPECT_EQ(callListRefreshes, 0);
    TypeAndLeave(2, CMdcContactFrm::kColName, "Depot");
    page->PageDeactivated();
    EXPECT_EQ(callListRefreshes, 1);
}

// The option columns name 0 and 1; another byte shows as the kept entry, and
// a row stored (its name edited, the page left) keeps it; chosen from the
// list, off replaces it.
TEST_F(MdcContactGrid, OptionBytesWithoutANameShowAsKeptEntriesAndStayAsStored)
{
    const QString on = QString::fromStdU16String(CLangText::GetLangString(TextId::FlagOn));
    const QString off = QString::fromStdU16String(CLangText::GetLangString(TextId::FlagOff));
    Contacts(2);
    // Contact 1 gets two bytes that have no name, contact 2 the two that have one, so both ways of
    // showing an option are compared in the same grid.
    md().m_MdcContacts[0].optionA = 2;
    md().m_MdcContacts[0].optionB = 255;
    md().m_MdcContacts[1].optionA = 1;
    md().m_MdcContacts[1].optionB = 0;
    Show();
    EXPECT_EQ(Cell(1, CMdcContactFrm::kColOptionA), KeptEntryText("2"));
    EXPECT_EQ(Cell(1, CMdcContactFrm::kColOptionB), KeptEntryText("255"));
    EXPECT_EQ(Cell(2, CMdcContactFrm::kColOptionA), on);
    EXPECT_EQ(Cell(2, CMdcContactFrm::kColOptionB), off);
    // The named fields report the stored byte of a row and not its text, so 2 and 255 come back as
    // numbers although the cells show kept entries.
    const std::vector<GRID_NAMED_FIELD> fields = page->NamedFields(grid);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].col, CMdcContactFrm::kColOptionA);
    EXPECT_EQ(fields[0].valueOfRow(1), std::optional<std::int64_t>(2));
    EXPECT_EQ(fields[1].valueOfRow(1), std::optional<std::int64_t>(255));
    EXPECT_EQ(fields[0].valueOfRow(2), std::optional<std::int64_t>(1));
    // The row stored by an edit of its name: the options stay.
    TypeAndLeave(1, CMdcContactFrm::kColName, "Renamed");
    grid->SetRow(1);
    page->PageDeactivated();
    EXPECT_EQ(Rules::ContactName(md().m_MdcContacts[0]), u"Renamed");
    EXPECT_EQ(md().m_MdcContacts[0].optionA, 2);
    EXPECT_EQ(md().m_MdcContacts[0].optionB, 255);
    EXPECT_EQ(md().m_MdcContacts[1].optionA, 1);
    // The kept entry offered and chosen again: nothing changes.
    emit grid->Click(1, CMdcContactFrm::kColOptionA);
    ASSERT_EQ(editors->OpenEditor(), CGridCellEditors::Editor::List);
    EXPECT_EQ(editors->ListEditor()->currentText(), KeptEntryText("2"));
    // The current index is sent again unchanged, as when a user opens the list and picks the entry
    // already shown. The byte 2 must survive this.
    emit editors->ListEditor()->activated(editors->ListEditor()->currentIndex());
    page->PageDeactivated();
    EXPECT_EQ(md().m_MdcContacts[0].optionA, 2);
    // Off chosen from the list replaces the kept byte.
    Choose(1, CMdcContactFrm::kColOptionA, editors->ListEditor()->findText(off));
    page->PageDeactivated();
    EXPECT_EQ(md().m_MdcContacts[0].optionA, 0);
    EXPECT_EQ(Cell(1, CMdcContactFrm::kColOptionA), off);
}

// A file may hold contacts whose stored number is not their place in the
// table: each row still edits and deletes the contact it shows.
TEST_F(MdcContactGrid, RowsKeepTheirContactWhenTheStoredNumberIsAnotherPlace)
{
    Contacts(3);
    // The stored numbers of the first and third contact are exchanged. If the page found a record
    // through its number, an edit in row 1 would land in record 2.
    md().m_MdcContacts[0].number = 3;
    md().m_MdcContacts[2].number = 1;
    Show();
    ASSERT_EQ(Cell(1, CMdcContactFrm::kColName), "Call 1");
    TypeAndLeave(1, CMdcContactFrm::kColName, "First");
    EXPECT_EQ(Rules::ContactName(md().m_MdcContacts[0]), u"First");
    EXPECT_EQ(Rules::ContactName(md().m_MdcContacts[2]), u"Call 3");

    // The same for deleting: row 3 shows record 2, whose stored number is 1, and record 0 must
    // stay, with its new name.
    grid->SetRow(3);
    page->DeleteButton()->click();
    EXPECT_FALSE(Rules::ContactInUse(md().m_MdcContacts[2]));
    EXPECT_TRUE(Rules::ContactInUse(md().m_MdcContacts[0]));
    EXPECT_EQ(Rules::ContactName(md().m_MdcContacts[0]), u"First");
    EXPECT_EQ(page->RecordCount(), 2);
}

TEST_F(MdcContactGrid, DeleteMovesTheRowsBelowUpAndAnErasedFilterKeepsTheListOrder)
{
    Contacts(4);
    // Shown in the order of records 3, 1, 0, 2.
    const std::uint16_t order[] = {3, 2, 4, 1};
    std::copy(std::begin(order), std::end(order), md().m_MdcContactIndex);
    Show();
    ASSERT_EQ(Cell(2, CMdcContactFrm::kColName), "Call 2");
    // The rows are Call 4, Call 2, Call 1, Call 3. Without row 2, record 0 moves from position 3
    // to 2 and record 2 from 4 to 3, while record 3 stays at 1 and record 1 loses its position.
    grid->SetRow(2);
    page->DeleteButton()->click();
    // Rows counts the header row as well, so 4 means three contacts.
    EXPECT_EQ(grid->Rows(), 4);
    EXPECT_EQ(Cell(2, CMdcContactFrm::kColName), "Call 1");
    EXPECT_EQ(Cell(3, CMdcContactFrm::kColName), "Call 3");
    EXPECT_EQ(md().m_MdcContactIndex[0], 2);
    EXPECT_EQ(md().m_MdcContactIndex[2], 3);
    EXPECT_EQ(md().m_MdcContactIndex[1], Rules::kNoIndex);

    // A filter only chooses rows: erased, the list shows its own order again
    // and no position changed.
    page->Filter()->SetFilterText(1, "Call");
    page->Filter()->SetFilterText(1, "");
    EXPECT_EQ(Cell(1, CMdcContactFrm::kColName), "Call 4");
    EXPECT_EQ(Cell(2, CMdcContactFrm::kColName), "Call 1");
    EXPECT_EQ(Cell(3, CMdcContactFrm::kColName), "Call 3");
    EXPECT_EQ(md().m_MdcContactIndex[3], 1);
    EXPECT_EQ(md().m_MdcContactIndex[0], 2);
    EXPECT_EQ(md().m_MdcContactIndex[2], 3);
}

TEST_F(MdcContactGrid, FilteredRowsKeepTheirCallTypeCells)
{
    Contacts(3);
    // Type 2 uses the digit but no identity. The contact is record 1 but moves to grid row 1 under
    // the filter, so its text and colours have to follow the contact and not the row number.
    md().m_MdcContacts[1].callType = 2;
    md().m_MdcContacts[1].digit = 9;
    Show();
    page->Filter()->SetFilterText(1, "Call 2");
    ASSERT_EQ(grid->Rows(), 2);
    EXPECT_EQ(Cell(1, CMdcContactFrm::kColCallId), "");
    EXPECT_EQ(GridCellColor(grid, 1, CMdcContactFrm::kColCallId), kGridGreyLight);
    EXPECT_EQ(Cell(1, CMdcContactFrm::kColDigit), "9");
}

TEST_F(MdcContactGrid, EmptyAndDuplicateNamesAreRefused)
{
    struct Case
    {
        const char* typed;
        QString message;
    };
    // An empty name and a name already used each give a message and put the old name back. The
    // duplicate message names row 3, where the other Call 3 stands. A name no other contact has
    // goes through without a message.
    const Case cases[] = {{"", Text(80029)},
                          {"Call 3", Text(90018) + " 3 " + Text(80020)},
                          {"Call 9", QString()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Contacts(3);
        // Cleared for each case, because the check compares the whole list of messages and not
        // just the last one.
        prompts.Clear();
        Show();
        TypeAndLeave(1, CMdcContactFrm::kColName, c.typed);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(prompts.MessageTexts().isEmpty());
            EXPECT_EQ(Rules::ContactName(md().m_MdcContacts[0]), u"Call 9");
        } else {
            EXPECT_EQ(prompts.MessageTexts(), QStringList{c.message});
            EXPECT_EQ(Cell(1, CMdcContactFrm::kColName), "Call 1");
            EXPECT_EQ(Rules::ContactName(md().m_MdcContacts[0]), u"Call 1");
        }
        editors->HideAll();
        Close(page);
    }
}

TEST_F(MdcContactGrid, NamesOfRowsTheFilterHidesCount)
{
    Contacts(3);
    Show();
    // The filter leaves the header and Call 1. Call 3 is out of sight but still a contact, so its
    // name has to count as taken.
    page->Filter()->SetFilterText(1, "Call 1");
    ASSERT_EQ(grid->Rows(), 2);
    prompts.Clear();
    TypeAndLeave(1, CMdcContactFrm::kColName, "Call 3");
    // The hidden duplicate is named by its row in the whole list.
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(90018) + " 3 " + Text(80020)});
    EXPECT_EQ(Rules::ContactName(md().m_MdcContacts[0]), u"Call 1");
    editors->HideAll();
    prompts.Clear();
    TypeAndLeave(1, CMdcContactFrm::kColName, "Call 7");
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
    EXPECT_EQ(Rules::ContactName(md().m_MdcContacts[0]), u"Call 7");
}

// ---- Status and short messages ----

TEST_F(MdcPages, FirstEntryOfEitherDefaultTableStaysInUse)
{
    // The starting data has one status and one short message in use, so neither can be switched
    // off. The two pages refuse separately, which gives the same message twice.
    auto status = Open<CMdcStatusFrm>();
    status->Pager()->InUseCheck()->click();
    EXPECT_TRUE(Rules::StatusInUse(md().m_MdcStatus[0]));
    auto shortPage = Open<CMdcShortFrm>();
    shortPage->Pager()->InUseCheck()->click();
    EXPECT_TRUE(Rules::ShortInUse(md().m_MdcShortCalls[0]));
    EXPECT_EQ(prompts.MessageTexts(), (QStringList{Text(940), Text(940)}));
}

TEST_F(MdcPages, SwitchedOnEntriesGetTheirDefaults)
{
    // System 1 is left out on purpose: a new entry has to take the lowest system in use, here 3,
    // and not a fixed 1.
    OnlySystems({3, 6});
    auto status = Open<CMdcStatusFrm>();
    ASSERT_TRUE(status->Pager()->Tabs()->SelectTab(4));
    status->Pager()->InUseCheck()->click();
    const MDC_STATUS_DATA& s = md().m_MdcStatus[4];
    EXPECT_EQ(QString::fromStdU16String(std::u16string(s.text)), "Status 5");
    EXPECT_EQ(s.systemNumber, 3);
    EXPECT_EQ(s.optionA, 0);
    EXPECT_EQ(s.optionB, 0);
    EXPECT_EQ(s.number, 5);

    auto shortPage = Open<CMdcShortFrm>();
    // GoToRecord counts from 1, unlike SelectTab above, which counts from 0. Entry 17 then stands
    // on the first tab and is record 16 of the table.
    ASSERT_TRUE(shortPage->Pager()->GoToRecord(17));
    EXPECT_EQ(shortPage->Pager()->Tabs()->tabText(0), "MDC 17");
    shortPage->Pager()->InUseCheck()->click();
    const MDC_SHORT_CALL_DATA& m = md().m_MdcShortCalls[16];
    EXPECT_EQ(QString::fromStdU16String(std::u16string(m.text)), "Message 17");
    EXPECT_EQ(m.systemNumber, 3);
    EXPECT_EQ(m.messageCode, 1);
    // A code chosen is stored as position + 1.
    auto* code = Form::Ctl<QComboBox>(shortPage.get(), CMdcMessageFrm::kIdCode);
    // Setting the index does not make Qt send activated, so the signal is emitted as well.
    // Position 7 is stored as code 8.
    code->setCurrentIndex(7);
    emit code->activated(7);
    shortPage->PageDeactivated();
    EXPECT_EQ(md().m_MdcShortCalls[16].messageCode, 8);
}

TEST_F(MdcPages, AnyOtherShortMessageInUseAllowsTheSwitchOff)
{
    // All bytes but the flag stay FF, so the entry counts as in use through unusedFlag alone. It
    // is the 40th, far from the tab shown, so the search for another entry in use has to cover the
    // table beyond the visible tabs.
    FillFF(md().m_MdcShortCalls[39]);
    md().m_MdcShortCalls[39].unusedFlag = 0;
    auto page = Open<CMdcShortFrm>();
    page->Pager()->InUseCheck()->click();
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
    EXPECT_FALSE(Rules::ShortInUse(md().m_MdcShortCalls[0]));
}

TEST_F(MdcPages, MessageSwitchesMoveTheKeysOfTheirOwnTable)
{
    struct Case
    {
        const char* what;
        Kind kind;
        std::initializer_list<int> alsoInUse;  // besides entry 2
        int target;                            // the key's target
        int expected;
    };
    // Both tables share one range of key targets: a status is stored as its own number and a short
    // message as 128 plus its number, so 130 is short message 2 and 129 is short message 1. A key
    // moves to an entry of the same table that is still in use, and keys of the other table stay
    // as they are.
    const Case cases[] = {
        {"status 2 off with 1", Kind::Status, {1}, 2, 1},
        {"status 2 off with only 7", Kind::Status, {7}, 2, 7},
        {"status switch leaves short message keys", Kind::Status, {1}, 130, 130},
        {"short 2 off with 1", Kind::Short, {1}, 130, 129},
        {"short switch leaves status keys", Kind::Short, {1}, 2, 2},
    };
    // Entered by hand under the class name, so the finder reports a key page as open although no
    // real one is built.
    open["CKeySetCallKeyFrm"] = &callKeys;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int n = 1; n <= Rules::kMessages; ++n) {
            // Entry 2 is in use in every case, as it is the one switched off below. The entries in
            // alsoInUse are those a key can move to.
            const bool on = n == 2 || std::find(c.alsoInUse.begin(), c.alsoInUse.end(), n) != c.alsoInUse.end();
            std::uint8_t& r = c.kind == Kind::Status ? md().m_MdcStatus[n - 1].unusedFlag
                                                     : md().m_MdcShortCalls[n - 1].unusedFlag;
            r = on ? 0 : 0xFF;
        }
        KEY_SETTINGS_DATA& keys = md().m_Keys;
        // The key is cleared before its type and target are set, so nothing from the case before
        // can affect the result.
        KeyUpkeep::ClearCallKey(keys, 0);
        keys.call_type[0] = Rules::kMessageKeyType;
        keys.call_target[0] = static_cast<std::uint16_t>(c.target);
        // The counter runs on over all cases, so each one checks the difference and not the total.
        const int refreshesBefore = callKeyRefreshes;

        std::unique_ptr<CMdcMessageFrm> page;
        if (c.kind == Kind::Status)
            page = Open<CMdcStatusFrm>();
        else
            page = Open<CMdcShortFrm>();
        // Tab index 1 is entry 2 in both tables, so the same steps serve both kinds of page.
        ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(1));
        page->Pager()->InUseCheck()->click();
        EXPECT_EQ(keys.call_target[0], c.expected);
        // The key pages list the messages in use: every switch reloads them
        // once, whether a key moved or not.
        EXPECT_EQ(callKeyRefreshes - refreshesBefore, 1);
        Close(page);
    }
}

TEST_F(MdcPages, SystemListNamesTheSystemsInUse)
{
    OnlySystems({1, 3});
    // The status page and the short message page have the same system list, so one set of checks
    // runs on both through their common base class.
    for (int k = 0; k < 2; ++k) {
        std::unique_ptr<CMdcMessageFrm> page;
        if (k == 0)
            page = Open<CMdcStatusFrm>();
        else
            page = Open<CMdcShortFrm>();
        QComboBox* combo = page->SystemCombo();
        ASSERT_EQ(combo->count(), 2);
        EXPECT_EQ(combo->itemText(0), Text(2807) + "1");
        EXPECT_EQ(combo->itemText(1), Text(2807) + "3");
        // The number is carried as item data because the place in the list does not give it: with
        // systems 1 and 3 in use, the second entry is system 3.
        EXPECT_EQ(combo->itemData(0).toInt(), 1);
        EXPECT_EQ(combo->itemData(1).toInt(), 3);
        // Choosing a system stores its number.
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        page->PageDeactivated();
        EXPECT_EQ(k == 0 ? md().m_MdcStatus[0].systemNumber : md().m_MdcShortCalls[0].systemNumber, 3);
        Close(page);
    }
}

} // namespace
