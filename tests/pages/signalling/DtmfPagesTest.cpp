// The DTMF system (both layouts), call list and decode pages driven through
// their controls (tabs, in-use box, edits, lists, go-to box), checking the
// records written and the pages they reach through the table notifications.
#include "pages/channels/EditorFixture.h"

#include "common/Globals.h"
#include "common/controls/SubSpin.h"
#include "common/controls/SubTabCtrl.h"
#include "model/KeyUpkeep.h"
#include "model/MachineData.h"
#include "model/TreeFile.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/MemoryOnlyNotice.h"
#include "model/ModelChanges.h"
#include "shell/OpenPages.h"
#include "pages/signalling/DtmfCallListFrm.h"
#include "pages/signalling/DtmfDecodeFrm.h"
#include "pages/signalling/DtmfRules.h"
#include "pages/signalling/DtmfSystem5TFrm.h"
#include "pages/signalling/DtmfSystemFrm.h"
#include "shell/MainFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace channel_test;
using namespace editor_test;
namespace Rules = DtmfRules;

namespace {

// An empty page that the page finder can return and a subscription can belong to. The tests need
// its identity, not its behaviour: notices are counted in the fixture.
class StandInPage : public CPageBase
{
};

// Fixture for the DTMF pages. Open registers a page by object name, so other pages can reach it
// through the page finder, and the subscriptions set up here count the notices meant for pages
// that are not built. Tests change records directly or through controls, then check the records,
// the open pages and the counters.
class DtmfPages : public ::testing::Test
{
protected:
    AppDirScope app;
    ConfigScope config;
    ScriptedPrompts prompts;
    OpenPages::PageFinder savedFinder;
    // Maps class names to open pages. The installed page finder looks here and nowhere else, so a
    // page missing from the map counts as not open.
    std::map<std::string, CPageBase*> open;
    StandInPage personality;
    StandInPage callKeys;
    StandInPage shortcutKeys;
    StandInPage analogCallList;
    int personalityReloads = 0;
    int callKeyRefreshes = 0;
    int shortcutKeyRefreshes = 0;
    int analogCallListRefreshes = 0;
    // Initialised after config, because members are set up in declaration order. It therefore
    // holds the region in force once the configuration scope exists.
    int savedRegion = g_nSignalRegion;

    // The callbacks raise the counters above. Declared after them, the handles are destroyed
    // before the counters.
    CModelChanges::Watch m_callKeyWatch;  // the key pages watch these tables
    CModelChanges::Watch m_shortcutKeyWatch;
    CModelChanges::Watch m_personalityWatch;  // the personality page watches the decode entries
    CModelChanges::Watch m_callListWatch;     // the analog call list watches the calls it lists

    void SetUp() override
    {
        g_bConfigModified = false;
        g_MainFrameClosing = false;
        // The table sets differ on purpose. Switching a call entry is announced to the key pages
        // through SignallingCalls, while the analog call list listens for DtmfCalls, which comes
        // when the call list page is left. The separate counters let a test tell the two moments
        // apart.
        m_personalityWatch = CModelChanges::Instance().Subscribe(
            &personality, {ModelTable::SignallingDecodes, ModelTable::FiveToneTelegrams},
            [this](TableSet) { ++personalityReloads; });
        m_callKeyWatch = CModelChanges::Instance().Subscribe(
            this, {ModelTable::SignallingCalls, ModelTable::CallKeys}, [this](TableSet) { ++callKeyRefreshes; });
        m_shortcutKeyWatch = CModelChanges::Instance().Subscribe(
            this, {ModelTable::SignallingCalls, ModelTable::ShortcutKeys}, [this](TableSet) { ++shortcutKeyRefreshes; });
        m_callListWatch = CModelChanges::Instance().Subscribe(
            &analogCallList, {ModelTable::TwoToneContacts, ModelTable::MdcContacts, ModelTable::DtmfCalls},
            [this](TableSet) { ++analogCallListRefreshes; });
        open["CPersonalFrm"] = &personality;
        open["CKeySetCallKeyFrm"] = &callKeys;
        open["CKeySetShortCutFrm"] = &shortcutKeys;
        open["CCallListFrm"] = &analogCallList;
        // Returns null for a class that is not open. The previous finder is kept so that TearDown
        // can put it back.
        savedFinder = OpenPages::SetPageFinder([this](std::string_view cls) -> CPageBase* {
            auto it = open.find(std::string(cls));
            return it == open.end() ? nullptr : it->second;
        });
    }
    void TearDown() override
    {
        // The installed finder captures this fixture, so it must be replaced before the fixture is
        // destroyed.
        OpenPages::SetPageFinder(savedFinder);
        g_nSignalRegion = savedRegion;
    }

    CMachineData& md() { return config.md(); }
    // The caller owns the page and the map holds a plain pointer to it. It is registered after
    // InitialUpdate under its object name, which is the class name other pages look up.
    template <typename P>
    std::unique_ptr<P> Open()
    {
        auto page = std::make_unique<P>();
        page->resize(1000, 760);
        page->InitialUpdate();
        page->show();
        QApplication::setActiveWindow(page.get());
        open[page->objectName().toStdString()] = page.get();
        return page;
    }
    // The order matters: the page first leaves the map so the finder no longer returns it, then
    // gets its closing call while it still exists, and is destroyed last.
    template <typename P>
    void Close(std::unique_ptr<P>& page)
    {
        open.erase(page->objectName().toStdString());
        page->PageClosing();
        page.reset();
    }
    static QLineEdit* Box(QWidget* page, int id) { return Form::Ctl<QLineEdit>(page, id); }
    static QComboBox* List(QWidget* page, int id) { return Form::Ctl<QComboBox>(page, id); }
    static QCheckBox* Check(QWidget* page, int id) { return Form::Ctl<QCheckBox>(page, id); }
    // Types into a box and leaves it for another control.
    static void TypeAndLeave(QWidget* page, int id, const QString& text, int nextId)
    {
        QLineEdit* edit = Box(page, id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        // Giving the focus to another control ends the edit, as it does for a user who tabs on.
        Form::Ctl<QWidget>(page, nextId)->setFocus();
        // If the other control did not take the focus, the end of the edit is signalled by hand.
        if (edit->hasFocus())
            emit edit->editingFinished();
    }
    // Chooses the entry at a position as the user does.
    static void Choose(QWidget* page, int id, int position)
    {
        QComboBox* combo = List(page, id);
        // Setting the index in code does not emit activated, which Qt sends for a user's choice.
        // The signal is therefore sent by hand, after the index is set, so a handler that reads
        // the list sees the new entry.
        combo->setCurrentIndex(position);
        emit combo->activated(position);
    }
    // Compares lists by the values they store instead of their texts, so the expected numbers do
    // not depend on the language.
    static std::vector<int> ItemData(QComboBox* combo)
    {
        std::vector<int> data;
        for (int i = 0; i < combo->count(); ++i)
            data.push_back(combo->itemData(i).toInt());
        return data;
    }
    // The text is set directly, and the Return key is what makes the pager act on it.
    static void GoTo(CRecordPager* pager, const QString& number)
    {
        QLineEdit* edit = pager->GoToEdit();
        edit->setFocus();
        edit->setText(number);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Puts exactly the given systems in use. Numbers count from 1 as on the tabs, while the array
    // and StartSystem take the index from 0. All systems are wiped first, so none from the
    // starting configuration remains.
    void UseSystems(std::initializer_list<int> numbers)
    {
        for (DTMF_SYSTEM_DATA& s : md().m_DtmfSystem)
            FillFF(s);
        for (int n : numbers)
            Rules::StartSystem(md().m_DtmfSystem[n - 1], n - 1);
    }
    // Same scheme for call entries. StartCall is also given the whole configuration, so a test
    // that needs particular systems calls UseSystems before this.
    void UseCalls(std::initializer_list<int> numbers)
    {
        for (DTMF_CALL_DATA& c : md().m_DtmfCallList)
            FillFF(c);
        for (int n : numbers)
            Rules::StartCall(md().m_DtmfCallList[n - 1], n - 1, md());
    }
    // Makes one key call an entry, in either of the two sets of parallel arrays. The key k is an
    // index from 0, while target is an entry number from 1.
    void SetKey(bool shortcut, int k, int type, int target)
    {
        KEY_SETTINGS_DATA& keys = md().m_Keys;
        if (shortcut) {
            keys.shortcut_type[k] = static_cast<std::uint8_t>(type);
            keys.shortcut_option[k] = 0;
            keys.shortcut_value[k] = 0;
            keys.shortcut_target[k] = static_cast<std::uint16_t>(target);
        } else {
            keys.call_type[k] = static_cast<std::uint8_t>(type);
            keys.call_option[k] = 0;
            keys.call_value[k] = 0;
            keys.call_target[k] = static_cast<std::uint16_t>(target);
        }
    }
};

// ---- Systems ----

TEST_F(DtmfPages, SwitchingASystemOnStoresItsStartValues)
{
    auto page = Open<CDtmfSystemFrm>();
    CRecordPager* pager = page->Pager();
    // Eight systems fit on one row of tabs, so there is nothing to page through.
    EXPECT_FALSE(pager->HasPagingControls());
    ASSERT_EQ(pager->Tabs()->count(), 8);
    EXPECT_EQ(pager->Tabs()->tabText(7), "Sys 8");
    ASSERT_TRUE(pager->Tabs()->SelectTab(2));
    EXPECT_FALSE(pager->InUseCheck()->isChecked());
    // The tab can be selected although it counts as not enabled: here that state marks a system
    // not in use, and selecting it is the way to switch it on.
    EXPECT_FALSE(pager->Tabs()->IsTabEnabled(2));
    // click() emits the signal a user's click does, while setChecked would change the box without
    // emitting clicked.
    pager->InUseCheck()->click();

    const DTMF_SYSTEM_DATA& s = md().m_DtmfSystem[2];
    // The two arrays are matched by position, and std::equal runs over the length of the first. A
    // field added to one must be added at the same place in the other. The number 3 comes from
    // index 2 plus 1.
    const int got[] = {s.value1, s.value2, s.value3, s.choice1, s.choice2, s.choice3, s.value4, s.flag1, s.flag2,
                       s.pttIdMode, s.flag3, s.pttIdCode1Length, s.pttIdCode2Length, s.digitChoice, s.value5,
                       s.choice4, s.value6, s.number, s.unusedFlag};
    const int want[] = {30, 30, 100, 1, 1, 4, 1, 1, 0, 0, 0, 0, 0, 0xFF, 10, 1, 15, 3, 0};
    EXPECT_TRUE(std::equal(std::begin(got), std::end(got), std::begin(want)));
    for (std::uint8_t b : s.reservedDigits)
        EXPECT_EQ(b, 0xFF);
    EXPECT_STREQ(s.pttIdCode1, "");
    EXPECT_STREQ(s.pttIdCode2, "");
    EXPECT_TRUE(pager->Tabs()->IsTabEnabled(2));
    // Two boxes show scaled values: stored 1 appears as 500 (1 * 500) and stored 15 as 1500 (15 *
    // 100).
    EXPECT_EQ(Box(page.get(), CDtmfSystemFrm::kIdValue4)->text(), "500");
    EXPECT_EQ(Box(page.get(), CDtmfSystemFrm::kIdValue6)->text(), "1500");
}

TEST_F(DtmfPages, SwitchingASystemOffMovesItsCallsAndRefillsTheCallListPage)
{
    struct Case
    {
        int other;     // the other system in use
        int switched;  // switched off
    };
    // The system switched off lies once above and once below the one that stays, so the calls have
    // to move both down (3 to 1) and up (1 to 5).
    const Case cases[] = {{1, 3}, {5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.switched);
        UseSystems({c.other, c.switched});
        UseCalls({1, 2, 3});
        // Calls 1 and 3 use the system to be switched off and call 2 the other one. The test thus
        // sees both that calls move and that an unrelated call keeps its system.
        md().m_DtmfCallList[0].systemNumber = static_cast<std::uint8_t>(c.switched);
        md().m_DtmfCallList[2].systemNumber = static_cast<std::uint8_t>(c.switched);
        md().m_DtmfCallList[1].systemNumber = static_cast<std::uint8_t>(c.other);
        // Opened before the system page, so its list has to be refilled while it is on screen
        // instead of being built correctly from the start.
        auto calls = Open<CDtmfCallListFrm>();
        ASSERT_EQ(ItemData(List(calls.get(), CDtmfCallListFrm::kIdSystem)).size(), 2u);

        auto systems = Open<CDtmfSystemFrm>();
        ASSERT_TRUE(systems->Pager()->Tabs()->SelectTab(c.switched - 1));
        systems->Pager()->InUseCheck()->click();
        EXPECT_FALSE(Rules::SystemInUse(md().m_DtmfSystem[c.switched - 1]));
        EXPECT_EQ(md().m_DtmfCallList[0].systemNumber, c.other);
        EXPECT_EQ(md().m_DtmfCallList[2].systemNumber, c.other);
        EXPECT_EQ(md().m_DtmfCallList[1].systemNumber, c.other);
        // The open call list page offers only the system left.
        EXPECT_EQ(ItemData(List(calls.get(), CDtmfCallListFrm::kIdSystem)), std::vector<int>{c.other});
        EXPECT_EQ(List(calls.get(), CDtmfCallListFrm::kIdSystem)->currentData().toInt(), c.other);

        // The only system in use cannot be switched off.
        ASSERT_TRUE(systems->Pager()->Tabs()->SelectTab(c.other - 1));
        // Drops earlier messages, so the comparison below sees just the one caused by the refused
        // click.
        prompts.Clear();
        systems->Pager()->InUseCheck()->click();
        // The click had already unticked the box, so the page has to tick it again when it
        // refuses.
        EXPECT_TRUE(systems->Pager()->InUseCheck()->isChecked());
        EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(940)});
        EXPECT_TRUE(Rules::SystemInUse(md().m_DtmfSystem[c.other - 1]));
        // Both pages go before the next round rewrites the systems and calls they show.
        Close(systems);
        Close(calls);
    }
}

TEST_F(DtmfPages, LeavingTheSystemPageRefillsTheCallListPage)
{
    // The call list page comes first and is filled while system 1 is the single system in use.
    auto calls = Open<CDtmfCallListFrm>();
    auto systems = Open<CDtmfSystemFrm>();
    ASSERT_EQ(ItemData(List(calls.get(), CDtmfCallListFrm::kIdSystem)), std::vector<int>{1});
    // A system put in use behind both pages shows once the system page is
    // left.
    Rules::StartSystem(md().m_DtmfSystem[3], 3);
    EXPECT_EQ(ItemData(List(calls.get(), CDtmfCallListFrm::kIdSystem)), std::vector<int>{1});
    // Leaving the system page is enough to refill the list, even though no control on that page
    // was touched.
    systems->PageDeactivated();
    EXPECT_EQ(ItemData(List(calls.get(), CDtmfCallListFrm::kIdSystem)), (std::vector<int>{1, 4}));
}

// In the 5-tone signalling set the DTMF system command opens the page in the
// layout of that set: the shown fields are the set's four, the others exist
// hidden. The file of the set keeps no DTMF system, so the page says so and
// takes no edit: a value typed into a shown box changes nothing, and what the
// configuration holds is what a save and a load give back, byte for byte.
TEST_F(DtmfPages, TheFiveToneLayoutSaysTheFileOfTheSetKeepsNoSystem)
{
    // A second configuration for this test alone, using region 2. The test works on it through d,
    // and it is released at the end of the test, before the fixture's own scopes.
    ConfigScope fiveTone({u"QV465", 2, 2});
    CMachineData& d = fiveTone.md();
    // Sends the live configuration through an in-memory save and loads it into a new object. The
    // live data stays untouched, so the result can be compared with it.
    const auto reloaded = [] {
        CTreeFile image;
        EXPECT_TRUE(g_pMachineData->SaveImage(image));
        auto loaded = std::make_unique<CMachineData>();
        CTreeFile again(image.Bytes());
        EXPECT_TRUE(loaded->LoadImage(again));
        return loaded;
    };
    // The systems as the set's file gives them back, and a save of them.
    std::memcpy(d.m_DtmfSystem, reloaded()->m_DtmfSystem, sizeof d.m_DtmfSystem);
    // Taken after the systems were replaced by their reloaded form. From here on a difference can
    // come from the page and not from the first trip through the file.
    CTreeFile before;
    ASSERT_TRUE(d.SaveImage(before));

    auto page = Open<CDtmfSystem5TFrm>();
    EXPECT_EQ(page->objectName(), "CDtmfSystem5TFrm");
    EXPECT_TRUE(page->FiveToneLayout());
    auto* notice = page->findChild<QLabel*>(QString::fromLatin1(PageHelpers::kMemoryOnlyNoticeName));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    // The four fields of this layout are shown so they can be read, but they are disabled because
    // an edit would be lost on saving.
    for (int id : {CDtmfSystemFrm::kIdValue1, CDtmfSystemFrm::kIdValue2, CDtmfSystemFrm::kIdValue4,
                   CDtmfSystemFrm::kIdChoice2}) {
        EXPECT_TRUE(page->PageFormOf()->Control(id)->isVisible()) << id;
        EXPECT_FALSE(page->PageFormOf()->Control(id)->isEnabled()) << id;
    }
    // The remaining fields must still exist as controls: Control(id) is dereferenced for each of
    // them, and they are merely hidden.
    for (int id : {CDtmfSystemFrm::kIdValue3, CDtmfSystemFrm::kIdChoice3, CDtmfSystemFrm::kIdValue6,
                   CDtmfSystemFrm::kIdPttIdMode, CDtmfSystemFrm::kIdCode1, CDtmfSystemFrm::kIdCode2,
                   CDtmfSystemFrm::kIdChoice1, CDtmfSystemFrm::kIdDigitChoice, CDtmfSystemFrm::kIdValue5,
                   CDtmfSystemFrm::kIdChoice4, CDtmfSystemFrm::kIdFlag1, CDtmfSystemFrm::kIdFlag2,
                   CDtmfSystemFrm::kIdFlag3})
        EXPECT_FALSE(page->PageFormOf()->Control(id)->isVisible()) << id;
    EXPECT_FALSE(page->Pager()->InUseCheck()->isEnabled());
    // A value typed, the tab left and the page left: nothing taken.
    TypeAndLeave(page.get(), CDtmfSystemFrm::kIdValue2, "750", CDtmfSystemFrm::kIdValue1);
    QTest::mouseClick(page->Pager()->InUseCheck(), Qt::LeftButton);
    // Changing tabs stores the record being left. Going to another system and back therefore gives
    // the typed value a chance to be written, as does leaving the page below.
    ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(1));
    ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(0));
    page->PageDeactivated();
    const auto loaded = reloaded();
    // The first comparison covers the systems in memory against their reloaded form. The one on
    // the saved bytes further down also catches a change in another part of the file.
    EXPECT_EQ(std::memcmp(d.m_DtmfSystem, loaded->m_DtmfSystem, sizeof d.m_DtmfSystem), 0)
        << "the page took an edit the file of the set does not keep";
    CTreeFile after;
    ASSERT_TRUE(d.SaveImage(after));
    EXPECT_TRUE(after.Bytes() == before.Bytes());
    Close(page);
    EXPECT_FALSE(g_bConfigModified);
}

TEST_F(DtmfPages, APttIdCodeNotSentKeepsItsText)
{
    DTMF_SYSTEM_DATA& s = md().m_DtmfSystem[0];
    // The mode decides which code boxes are open: 2 opens the second, 3 opens both and 0 closes
    // both. With mode 2 the first code is shown but cannot be edited.
    s.pttIdMode = 2;
    s.pttIdCode1Length = 3;
    std::strcpy(s.pttIdCode1, "123");
    auto page = Open<CDtmfSystemFrm>();
    EXPECT_FALSE(Box(page.get(), CDtmfSystemFrm::kIdCode1)->isEnabled());
    EXPECT_TRUE(Box(page.get(), CDtmfSystemFrm::kIdCode2)->isEnabled());
    EXPECT_EQ(Box(page.get(), CDtmfSystemFrm::kIdCode1)->text(), "123");
    // Letters such as a are not accepted in a code, so 4a#5 ends as 4#5 and its length is 3,
    // counted after filtering.
    TypeAndLeave(page.get(), CDtmfSystemFrm::kIdCode2, "4a#5", CDtmfSystemFrm::kIdValue1);
    page->PageDeactivated();
    // Storing must not blank a code because its box is closed: the text and its length both stay.
    EXPECT_STREQ(s.pttIdCode1, "123");
    EXPECT_EQ(s.pttIdCode1Length, 3);
    EXPECT_STREQ(s.pttIdCode2, "4#5");
    EXPECT_EQ(s.pttIdCode2Length, 3);
    // Both codes sent: both boxes open.
    Choose(page.get(), CDtmfSystemFrm::kIdPttIdMode, 3);
    EXPECT_TRUE(Box(page.get(), CDtmfSystemFrm::kIdCode1)->isEnabled());
    Choose(page.get(), CDtmfSystemFrm::kIdPttIdMode, 0);
    EXPECT_FALSE(Box(page.get(), CDtmfSystemFrm::kIdCode1)->isEnabled());
    EXPECT_FALSE(Box(page.get(), CDtmfSystemFrm::kIdCode2)->isEnabled());
}

TEST_F(DtmfPages, SystemNumbersSnapToTheirRangeAndStep)
{
    auto page = Open<CDtmfSystemFrm>();
    struct Case
    {
        int id;
        const char* typed;
        const char* shown;
    };
    // Values are pulled into range and down to a step. 2550 becomes 2500, while 9999 is cut to the
    // upper limit and shows 2550. 777 goes down to 750 and 1200 to 1000. 5 is raised to the lower
    // limit 30, and 0 to 1.
    const Case cases[] = {
        {CDtmfSystemFrm::kIdValue6, "2550", "2500"}, {CDtmfSystemFrm::kIdValue6, "9999", "2550"},
        {CDtmfSystemFrm::kIdValue1, "5", "30"},      {CDtmfSystemFrm::kIdValue3, "777", "750"},
        {CDtmfSystemFrm::kIdValue4, "1200", "1000"}, {CDtmfSystemFrm::kIdValue5, "0", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Focus moves to a list that is not under test, so no row ends its edit by entering
        // another row's box.
        TypeAndLeave(page.get(), c.id, c.typed, CDtmfSystemFrm::kIdChoice1);
        EXPECT_EQ(Box(page.get(), c.id)->text(), c.shown);
    }
    page->PageDeactivated();
    const DTMF_SYSTEM_DATA& s = md().m_DtmfSystem[0];
    // Two of the fields are stored in units: the 2550 left in the box by the second row gives 25
    // in units of 100, and 1000 gives 2 in units of 500. The other three hold the number shown.
    EXPECT_EQ(s.value6, 25);
    EXPECT_EQ(s.value1, 30);
    EXPECT_EQ(s.value3, 750);
    EXPECT_EQ(s.value4, 2);
    EXPECT_EQ(s.value5, 1);
}

TEST_F(DtmfPages, TheDigitChoiceIsWrittenAtOnce)
{
    auto page = Open<CDtmfSystemFrm>();
    QComboBox* digits = List(page.get(), CDtmfSystemFrm::kIdDigitChoice);
    // The list position is not the stored value: position 5 stores 0xA0 and is shown as a star,
    // and position 3 stores 12.
    EXPECT_EQ(ItemData(digits), (std::vector<int>{0xFF, 10, 11, 12, 13, 0xA0, 0xA1}));
    EXPECT_EQ(digits->itemText(0), Text(5447));
    EXPECT_EQ(digits->itemText(5), "*");
    Choose(page.get(), CDtmfSystemFrm::kIdDigitChoice, 5);
    // Read without leaving the page or changing tabs, so the handler of the choice itself must
    // have written the record.
    EXPECT_EQ(md().m_DtmfSystem[0].digitChoice, 0xA0);
    Choose(page.get(), CDtmfSystemFrm::kIdDigitChoice, 3);
    EXPECT_EQ(md().m_DtmfSystem[0].digitChoice, 12);
}

// ---- Call list ----

TEST_F(DtmfPages, SwitchingACallEntryOnStoresItsStartValues)
{
    // System 1 is left out on purpose: the new call has to take 2, the first system in use, and
    // not simply number 1.
    UseSystems({2, 4});
    auto page = Open<CDtmfCallListFrm>();
    CRecordPager* pager = page->Pager();
    EXPECT_EQ(pager->Tabs()->tabText(0), Text(90020) + " 1");
    ASSERT_TRUE(pager->Tabs()->SelectTab(6));
    pager->InUseCheck()->click();
    const DTMF_CALL_DATA& c = md().m_DtmfCallList[6];
    // Name and number are both derived from the position: index 6 gives entry 7.
    EXPECT_EQ(std::u16string(c.name), u"Call List7");
    EXPECT_STREQ(c.code, "12345");
    EXPECT_EQ(c.codeLength, 5);
    EXPECT_EQ(c.systemNumber, 2);
    EXPECT_EQ(c.channel, 0);
    EXPECT_EQ(c.flag1, 0);
    EXPECT_EQ(c.number, 7);
    EXPECT_EQ(c.unusedFlag, 0);
    EXPECT_EQ(Box(page.get(), CDtmfCallListFrm::kIdName)->text(), "Call List7");
    // Switching only reaches the key pages.
    EXPECT_EQ(callKeyRefreshes, 1);
    EXPECT_EQ(shortcutKeyRefreshes, 1);
    EXPECT_EQ(analogCallListRefreshes, 0);
}

TEST_F(DtmfPages, SwitchingACallEntryOffMovesTheKeysThatCallIt)
{
    UseCalls({1, 3});
    // Three keys in both sets call entry 3. The fourth has the same target but another type, so
    // its target does not mean a DTMF call and must stay as it is.
    SetKey(false, 0, Rules::kDtmfCallKeyType, 3);
    SetKey(true, 1, Rules::kDtmfCallKeyType, 3);
    SetKey(true, 4, Rules::kDtmfCallKeyType, 3);
    SetKey(false, 2, 1, 3);  // a key of another type with the same number
    auto page = Open<CDtmfCallListFrm>();
    ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(2));
    page->Pager()->InUseCheck()->click();
    EXPECT_FALSE(Rules::CallInUse(md().m_DtmfCallList[2]));
    const KEY_SETTINGS_DATA& keys = md().m_Keys;
    // Entry 1 is the one left in use, so the DTMF keys are moved there.
    EXPECT_EQ(keys.call_target[0], 1);
    EXPECT_EQ(keys.shortcut_target[1], 1);
    EXPECT_EQ(keys.shortcut_target[4], 1);
    EXPECT_EQ(keys.call_type[2], 1);
    EXPECT_EQ(keys.call_target[2], 3);
    // One notice for each key page, although three keys were changed.
    EXPECT_EQ(callKeyRefreshes, 1);
    EXPECT_EQ(shortcutKeyRefreshes, 1);
}

TEST_F(DtmfPages, SwitchingOnAnEntryAKeyAlreadyNames)
{
    struct Case
    {
        std::vector<int> inUse;
        int entry;
        int want;  // 0: the key is cleared
    };
    // The key names an entry that is not yet in use. With entry 2 in use, switching on 6 moves the
    // key to 2. With no entry in use there is nothing to move it to, so the key is cleared even
    // though entry 4 ends up in use.
    const Case cases[] = {{{2}, 6, 2}, {{}, 4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Does the same as UseCalls, which takes an initializer list and cannot be given the
        // vector held in the case.
        for (DTMF_CALL_DATA& e : md().m_DtmfCallList)
            FillFF(e);
        for (int n : c.inUse)
            Rules::StartCall(md().m_DtmfCallList[n - 1], n - 1, md());
        SetKey(false, 3, Rules::kDtmfCallKeyType, c.entry);
        auto page = Open<CDtmfCallListFrm>();
        ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(c.entry - 1));
        page->Pager()->InUseCheck()->click();
        EXPECT_TRUE(Rules::CallInUse(md().m_DtmfCallList[c.entry - 1]));
        const KEY_SETTINGS_DATA& keys = md().m_Keys;
        if (c.want != 0) {
            EXPECT_EQ(keys.call_type[3], Rules::kDtmfCallKeyType);
            EXPECT_EQ(keys.call_target[3], c.want);
        } else {
            // A cleared key has type 0 and its other three fields at these fixed values, not
            // zeros, so code that tests for an empty key has to compare with them.
            EXPECT_EQ(keys.call_type[3], 0);
            EXPECT_EQ(keys.call_option[3], 0xFF);
            EXPECT_EQ(keys.call_value[3], 0x00FF);
            EXPECT_EQ(keys.call_target[3], 0xFFFF);
        }
        // The page goes at the end of each round, before the next one wipes the call list it
        // shows.
        Close(page);
    }
}

TEST_F(DtmfPages, GoToShowsThePageOfTheEntry)
{
    auto page = Open<CDtmfCallListFrm>();
    CRecordPager* pager = page->Pager();
    // Eight entries share a page. Entry 70 has index 69, so its page starts at 64 (8 * 8) and it
    // stands on the tab at position 5 (69 - 64).
    GoTo(pager, "70");
    EXPECT_EQ(pager->FirstShown(), 64);
    EXPECT_EQ(pager->Current(), 69);
    EXPECT_EQ(pager->Tabs()->currentIndex(), 5);
    EXPECT_EQ(pager->Tabs()->tabText(5), Text(90020) + " 70");
    // The numbers just below and just above the range 1 to 512 leave the page and the current
    // entry unchanged.
    for (const char* ignored : {"0", "513"}) {
        GoTo(pager, ignored);
        EXPECT_EQ(pager->FirstShown(), 64) << ignored;
        EXPECT_EQ(pager->Current(), 69) << ignored;
    }
    pager->LastButton()->click();
    // The last full page of 512 entries starts at 512 - 8 = 504.
    EXPECT_EQ(pager->FirstShown(), 504);
    EXPECT_FALSE(pager->NextButton()->isEnabled());
    pager->FirstButton()->click();
    EXPECT_FALSE(pager->PreviousButton()->isEnabled());
}

TEST_F(DtmfPages, OnlyLeavingTheCallListRefreshesTheCallLists)
{
    auto decode = Open<CDtmfDecodeFrm>();
    QComboBox* calls = List(decode.get(), CDtmfDecodeFrm::kIdCall);
    // The value 0 stands for no call, followed by the numbers of the entries in use.
    ASSERT_EQ(ItemData(calls), (std::vector<int>{0, 1}));

    auto page = Open<CDtmfCallListFrm>();
    GoTo(page->Pager(), "12");
    page->Pager()->InUseCheck()->click();
    ASSERT_TRUE(Rules::CallInUse(md().m_DtmfCallList[11]));
    // Switching the entry on changes the record at once, yet the lists on other pages stay as they
    // were until the call list page is left.
    EXPECT_EQ(ItemData(calls), (std::vector<int>{0, 1}));
    EXPECT_EQ(analogCallListRefreshes, 0);

    page->PageDeactivated();
    EXPECT_EQ(ItemData(calls), (std::vector<int>{0, 1, 12}));
    EXPECT_EQ(calls->itemText(2), Text(90020) + " 12");
    EXPECT_EQ(analogCallListRefreshes, 1);
}

TEST_F(DtmfPages, SwitchingACallEntryOffClearsTheDecodeEntriesNamingIt)
{
    UseCalls({1, 9});
    // The decode entry stores the call by its number from 1, so 9 names the record at index 8.
    md().m_DtmfDecode[0].callEntry = 9;
    auto decode = Open<CDtmfDecodeFrm>();
    EXPECT_EQ(List(decode.get(), CDtmfDecodeFrm::kIdCall)->currentData().toInt(), 9);
    auto page = Open<CDtmfCallListFrm>();
    GoTo(page->Pager(), "9");
    page->Pager()->InUseCheck()->click();
    // The record is cleared as soon as the call is switched off. The open decode page still has
    // its old list and catches up when the call list page is left.
    EXPECT_EQ(md().m_DtmfDecode[0].callEntry, 0);
    page->PageDeactivated();
    EXPECT_EQ(List(decode.get(), CDtmfDecodeFrm::kIdCall)->currentData().toInt(), 0);
    // The time belongs to the call, so its box closes once no call is chosen.
    EXPECT_FALSE(Box(decode.get(), CDtmfDecodeFrm::kIdTime)->isEnabled());
    // The decode page stores its own controls when left. This checks that it does not write the
    // old number 9 back.
    decode->PageDeactivated();
    EXPECT_EQ(md().m_DtmfDecode[0].callEntry, 0);
}

TEST_F(DtmfPages, ACallEntryOnASystemNotInUseTakesTheFirstSystem)
{
    UseSystems({2, 3});
    // System 1 is not in use, so the list has no entry for it and shows its first one, system 2,
    // instead.
    md().m_DtmfCallList[0].systemNumber = 1;
    auto page = Open<CDtmfCallListFrm>();
    EXPECT_EQ(ItemData(List(page.get(), CDtmfCallListFrm::kIdSystem)), (std::vector<int>{2, 3}));
    EXPECT_EQ(List(page.get(), CDtmfCallListFrm::kIdSystem)->itemText(0), Text(5430) + " 2");
    // The x is dropped while the star and the hash are kept, which gives 9*8# with a length of 4.
    TypeAndLeave(page.get(), CDtmfCallListFrm::kIdCode, "9*8x#", CDtmfCallListFrm::kIdName);
    page->PageDeactivated();
    EXPECT_EQ(md().m_DtmfCallList[0].systemNumber, 2) << "stored as the first system in use, as shown";
    EXPECT_STREQ(md().m_DtmfCallList[0].code, "9*8#");
    EXPECT_EQ(md().m_DtmfCallList[0].codeLength, 4);
}

// ---- Decode table ----

TEST_F(DtmfPages, SwitchingADecodeEntryOnStoresItsStartValues)
{
    auto page = Open<CDtmfDecodeFrm>();
    ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(1));
    page->Pager()->InUseCheck()->click();
    const DTMF_DECODE_DATA& d = md().m_DtmfDecode[1];
    EXPECT_STREQ(d.code, "12345");
    // Matched by position as for the systems above, so both arrays must keep the same length and
    // order.
    const int got[] = {d.codeLength, d.choice1, d.alertTone, d.callEntry, d.time1, d.flag1, d.flag2, d.flag3,
                       d.unusedFlag, d.reserved};
    const int want[] = {5, 2, 0, 0, 0, 0, 0, 0, 0, 0xFF};
    EXPECT_TRUE(std::equal(std::begin(got), std::end(got), std::begin(want)));
    // The alert option box, set for a new entry, was cleared by the alert rule.
    EXPECT_FALSE(Check(page.get(), CDtmfDecodeFrm::kIdFlag2)->isChecked());
    EXPECT_FALSE(Check(page.get(), CDtmfDecodeFrm::kIdFlag2)->isEnabled());
    // A stored time of 0 is shown as the off text and not as a number.
    EXPECT_EQ(Box(page.get(), CDtmfDecodeFrm::kIdTime)->text(), Text(5447));
    // Switching the entry sends the notice at once, without leaving the page.
    EXPECT_EQ(personalityReloads, 1);
    // Switching off reloads the personality page too; the last one stays.
    page->Pager()->InUseCheck()->click();
    EXPECT_EQ(personalityReloads, 2);
    // With entry 2 off again, entry 1 is the last one in use, so switching it off has to be
    // refused with a message.
    ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(0));
    prompts.Clear();
    page->Pager()->InUseCheck()->click();
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(940)});
    EXPECT_TRUE(Rules::DecodeInUse(md().m_DtmfDecode[0]));
}

TEST_F(DtmfPages, TheDecodeKindAndAlertRulesReachTheRecord)
{
    DTMF_DECODE_DATA& d = md().m_DtmfDecode[0];
    // A record that breaks the alert rule: the option is set though there is no alert. The page
    // shows the box unticked, and the record follows at the next store.
    d.alertTone = 0;
    d.flag2 = 1;
    auto page = Open<CDtmfDecodeFrm>();
    // The kinds offered have gaps, so position and stored value differ: position 0 stores 1 and
    // position 3 stores 5.
    EXPECT_EQ(ItemData(List(page.get(), CDtmfDecodeFrm::kIdKind)), (std::vector<int>{1, 2, 3, 5, 8}));
    EXPECT_EQ(ItemData(List(page.get(), CDtmfDecodeFrm::kIdAlert)), (std::vector<int>{0, 1}));
    EXPECT_FALSE(Check(page.get(), CDtmfDecodeFrm::kIdFlag2)->isChecked());
    // What the alert rule shows reaches the record at the next store.
    page->PageDeactivated();
    EXPECT_EQ(d.flag2, 0);

    // An alert with a kind at position 0 opens box 1609.
    Choose(page.get(), CDtmfDecodeFrm::kIdKind, 0);
    Choose(page.get(), CDtmfDecodeFrm::kIdAlert, 1);
    ASSERT_TRUE(Check(page.get(), CDtmfDecodeFrm::kIdFlag2)->isEnabled());
    Check(page.get(), CDtmfDecodeFrm::kIdFlag2)->click();
    Check(page.get(), CDtmfDecodeFrm::kIdFlag1)->click();
    page->PageDeactivated();
    EXPECT_EQ(d.choice1, 1);
    EXPECT_EQ(d.alertTone, 1);
    EXPECT_EQ(d.flag1, 1);
    EXPECT_EQ(d.flag2, 1);

    // Position 3 (data 5) clears the alert and both boxes at the next store.
    Choose(page.get(), CDtmfDecodeFrm::kIdKind, 3);
    EXPECT_FALSE(List(page.get(), CDtmfDecodeFrm::kIdAlert)->isEnabled());
    // The choice closes the alert list on screen, but the record still holds the old flag until
    // the page is left.
    EXPECT_EQ(d.flag1, 1);
    page->PageDeactivated();
    EXPECT_EQ(d.choice1, 5);
    EXPECT_EQ(d.alertTone, 0);
    EXPECT_EQ(d.flag1, 0);
    EXPECT_EQ(d.flag2, 0);

    // An alert the list does not offer (2..8) shows none and is written back
    // as none, and the alert option with it, whatever the kind.
    for (int alert : {2, 5, 8}) {
        SCOPED_TRACE(alert);
        // Goes back to a kind that allows an alert. With the kind from the step before, both boxes
        // would be cleared by that rule, and flag1 could not show that it survives.
        Choose(page.get(), CDtmfDecodeFrm::kIdKind, 0);
        // Moving to entry 2 first stores entry 1, so the bytes written next are not overwritten by
        // that store. They are read when the tab is chosen again.
        ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(1));
        // The entry as a file may hold it, while another entry is shown.
        d.alertTone = static_cast<std::uint8_t>(alert);
        d.flag1 = 1;
        d.flag2 = 1;
        ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(0));
        EXPECT_EQ(List(page.get(), CDtmfDecodeFrm::kIdAlert)->currentIndex(), 0);
        EXPECT_FALSE(Check(page.get(), CDtmfDecodeFrm::kIdFlag2)->isEnabled());
        page->PageDeactivated();
        EXPECT_EQ(d.alertTone, 0);
        // flag1 does not depend on the alert and is kept. Just flag2 falls with it.
        EXPECT_EQ(d.flag1, 1);
        EXPECT_EQ(d.flag2, 0);
    }
}

TEST_F(DtmfPages, TheDecodeTimeIsAListSpin)
{
    // A call has to be set before Open, or the time box would be closed and take no typing.
    md().m_DtmfDecode[0].callEntry = 1;
    auto page = Open<CDtmfDecodeFrm>();
    CSubSpin* spin = page->TimeSpin();
    ASSERT_NE(spin, nullptr);
    // Entry 0 is the off text and entries 1 to 255 are steps of 50, so the last one reads 255 * 50
    // = 12750.
    EXPECT_EQ(spin->GetListCount(), 256);
    ASSERT_TRUE(Box(page.get(), CDtmfDecodeFrm::kIdTime)->isEnabled());
    struct Case
    {
        const char* typed;
        const char* shown;
        int stored;
    };
    // The stored value is the list position. 75 lies between two entries and goes up to 100,
    // position 2. 20000 is beyond the end and takes the last entry, position 255.
    const Case cases[] = {{"75", "100", 2}, {"50", "50", 1}, {"20000", "12750", 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeAndLeave(page.get(), CDtmfDecodeFrm::kIdTime, c.typed, CDtmfDecodeFrm::kIdCode);
        EXPECT_EQ(Box(page.get(), CDtmfDecodeFrm::kIdTime)->text(), c.shown);
        page->PageDeactivated();
        EXPECT_EQ(md().m_DtmfDecode[0].time1, c.stored);
    }
    // The arrows step through the list; the off text stores 0.
    spin->OnDeltaPos(1);
    // The box stood on the last entry, 12750, so one step forward goes round to the first, the off
    // text.
    EXPECT_EQ(Box(page.get(), CDtmfDecodeFrm::kIdTime)->text(), Text(5447));
    page->PageDeactivated();
    EXPECT_EQ(md().m_DtmfDecode[0].time1, 0);
    // Without a call the time and box 1751 are closed; box 1751 stores 0.
    page->Pager()->Tabs()->SelectTab(1);
    // Set while entry 2 is shown, so that coming back to entry 1 loads it. Set with entry 1 on
    // screen, it would not reach the box.
    md().m_DtmfDecode[0].flag3 = 1;
    page->Pager()->Tabs()->SelectTab(0);
    ASSERT_TRUE(Check(page.get(), CDtmfDecodeFrm::kIdFlag3)->isChecked());
    Choose(page.get(), CDtmfDecodeFrm::kIdCall, 0);
    EXPECT_FALSE(Box(page.get(), CDtmfDecodeFrm::kIdTime)->isEnabled());
    page->PageDeactivated();
    // The call option depends on the call: choosing no call stores the flag as 0.
    EXPECT_EQ(md().m_DtmfDecode[0].flag3, 0);
    EXPECT_EQ(md().m_DtmfDecode[0].callEntry, 0);
}

// A visit writes back what the lists and rules show for the entry shown:
// "a callEntry that names an entry not in use, an alertTone other than 0 and
// 1, or a choice1 the list does not offer is shown as the list's first item
// and written back as that item's data (0, 0, 1)"; without an alert the
// alert option is off, without a call the call option. Each row: the entry's
// bytes as stored, and as the visit must leave them.
TEST_F(DtmfPages, ADecodeVisitWritesBackWhatTheListsShow)
{
    // Plain ints keep the table free of casts. The put helper below narrows them to the widths of
    // the record.
    struct Fields
    {
        int choice1, alertTone, callEntry, flag1, flag2, flag3;
    };
    struct Case
    {
        const char* name;
        Fields in;
        Fields out;
    };
    // Call entry 3 is in use, 7 is not.
    const Case cases[] = {
        {"a call entry not in use, flag 3 with it", {2, 0, 7, 0, 0, 1}, {2, 0, 0, 0, 0, 0}},
        {"alert 3 with the alert option", {1, 3, 3, 1, 1, 1}, {1, 0, 3, 1, 0, 1}},
        {"kind 0", {0, 1, 3, 1, 1, 0}, {1, 1, 3, 1, 1, 0}},
        {"kind 4 with alert 3", {4, 3, 3, 0, 1, 0}, {1, 0, 3, 0, 0, 0}},
        {"kind 6", {6, 0, 0, 1, 0, 0}, {1, 0, 0, 1, 0, 0}},
        {"kind 7", {7, 1, 3, 0, 0, 1}, {1, 1, 3, 0, 0, 1}},
        {"kind 0xFF, alert 0xFF", {0xFF, 0xFF, 3, 1, 1, 1}, {1, 0, 3, 1, 0, 1}},
        {"usable as it is: no change", {3, 1, 3, 1, 1, 1}, {3, 1, 3, 1, 1, 1}},
    };
    UseCalls({3});
    const auto put = [](DTMF_DECODE_DATA& d, const Fields& f) {
        d.choice1 = static_cast<std::uint8_t>(f.choice1);
        d.alertTone = static_cast<std::uint8_t>(f.alertTone);
        d.callEntry = static_cast<std::uint16_t>(f.callEntry);
        d.flag1 = static_cast<std::uint8_t>(f.flag1);
        d.flag2 = static_cast<std::uint8_t>(f.flag2);
        d.flag3 = static_cast<std::uint8_t>(f.flag3);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        md().SetDefaultDtmfDecode();
        DTMF_DECODE_DATA& d = md().m_DtmfDecode[0];
        // A time other than 0 shows that the visit keeps it. In the first row the call is removed,
        // yet the time must still be 4 afterwards, because the expected record is copied from this
        // one.
        d.time1 = 4;
        put(d, c.in);
        // Copying the whole record before applying the expected fields means every other byte has
        // to come through unchanged as well.
        DTMF_DECODE_DATA expected = d;
        put(expected, c.out);
        // Derived from the two records instead of being listed in the table: a row whose input is
        // already usable must leave the modified flag clear.
        const bool changes = std::memcmp(&expected, &d, sizeof d) != 0;
        // Entry 2 is shown and stored while paging below, so it is compared too.
        const DTMF_DECODE_DATA other = md().m_DtmfDecode[1];
        // The first visit may correct the entry. The second starts from the corrected one, so it
        // must change nothing and leave the flag clear.
        for (int visit = 0; visit < 2; ++visit) {
            g_bConfigModified = false;
            auto page = Open<CDtmfDecodeFrm>();
            page->PageActivated();
            page->PageDeactivated();
            EXPECT_EQ(0, std::memcmp(&expected, &d, sizeof d)) << visit;
            // Paging away and back stores the entry again: nothing more changes.
            ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(1));
            ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(0));
            page->PageDeactivated();
            Close(page);
            EXPECT_EQ(0, std::memcmp(&expected, &d, sizeof d)) << visit;
            EXPECT_EQ(0, std::memcmp(&other, &md().m_DtmfDecode[1], sizeof other)) << visit;
            EXPECT_EQ(g_bConfigModified, changes && visit == 0) << visit;
        }
    }
}

// The entry of a new configuration is what the page shows: a visit changes
// no byte and leaves the modified flag clear. The alert option set without
// an alert is written back off, once.
TEST_F(DtmfPages, ADecodeVisitOfTheDefaultsChangesNothing)
{
    // The first round visits the defaults as they are, the second with the one deviation a visit
    // corrects.
    for (bool optionOn : {false, true}) {
        SCOPED_TRACE(optionOn);
        md().SetDefaultDtmfDecode();
        EXPECT_EQ(md().m_DtmfDecode[0].flag2, 0);
        EXPECT_EQ(md().m_DtmfDecode[0].alertTone, 0);
        DTMF_DECODE_DATA expected[16];
        std::memcpy(expected, md().m_DtmfDecode, sizeof expected);
        // Set after the expected table was copied, so that copy still has the option off, which is
        // the state the visit must bring back.
        if (optionOn)
            md().m_DtmfDecode[0].flag2 = 1;
        for (int visit = 0; visit < 2; ++visit) {
            g_bConfigModified = false;
            auto page = Open<CDtmfDecodeFrm>();
            page->PageActivated();
            // Lets queued events run before the page is left, so that work the page put off until
            // later is part of the visit.
            QApplication::processEvents();
            page->PageDeactivated();
            Close(page);
            EXPECT_EQ(0, std::memcmp(expected, md().m_DtmfDecode, sizeof expected)) << visit;
            // The flag is set just when the visit had something to correct: in the round with the
            // option on, and there on the first visit alone.
            EXPECT_EQ(g_bConfigModified, optionOn && visit == 0) << visit;
        }
    }
}

TEST_F(DtmfPages, DecodeGoToShowsTheSecondPage)
{
    auto page = Open<CDtmfDecodeFrm>();
    CRecordPager* pager = page->Pager();
    EXPECT_FALSE(pager->FirstButton()->isEnabled());
    EXPECT_TRUE(pager->LastButton()->isEnabled());
    GoTo(pager, "13");
    // There are 16 entries on two pages of eight. Entry 13 has index 12, so its page starts at 8
    // and it stands on the tab at position 4.
    EXPECT_EQ(pager->FirstShown(), 8);
    EXPECT_EQ(pager->Current(), 12);
    EXPECT_EQ(pager->Tabs()->currentIndex(), 4);
    EXPECT_EQ(pager->Tabs()->tabText(4), "Dec. 13");
    EXPECT_FALSE(pager->NextButton()->isEnabled());
    // 17 is one above the last entry, so the pager stays where it is.
    GoTo(pager, "17");
    EXPECT_EQ(pager->Current(), 12);
}

} // namespace
