// A signalling record deleted (switched off) or renamed through its page's
// controls while every page that shows a reference to it is open: the open
// pages show what the configuration holds (what the same pages opened afresh
// show), and the file saved with them open is the file saved after closing
// and reopening every page. One table of cases: the table, the operation,
// the page that makes it and the pages that show its references.
#include "pages/channels/EditorFixture.h"

#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "common/controls/SubTabCtrl.h"
#include "model/MachineData.h"
#include "model/NewRecords.h"
#include "model/TreeFile.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/FormPagerPage.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/RecordPager.h"
#include "pages/channels/AnaChanInfoFrm.h"
#include "pages/channels/DigiChanInfoFrm.h"
#include "pages/general/KeySetCallKeyFrm.h"
#include "pages/general/KeySetShortCutFrm.h"
#include "pages/signalling/2TContactFrm.h"
#include "pages/signalling/2TSystemFrm.h"
#include "pages/signalling/AnalogEmergencyRules.h"
#include "pages/signalling/CallListFrm.h"
#include "pages/signalling/Emer5TFrm.h"
#include "pages/signalling/EmerAnaFrm.h"
#include "pages/signalling/EmerDigitalFrm.h"
#include "pages/signalling/EmerMDCFrm.h"
#include "pages/signalling/EmergencyRules.h"
#include "pages/signalling/MdcContactFrm.h"
#include "pages/signalling/MdcRules.h"
#include "pages/signalling/MdcShortFrm.h"
#include "pages/signalling/MdcStatusFrm.h"
#include "pages/signalling/MdcSystemFrm.h"
#include "pages/signalling/TwoToneRules.h"
#include "shell/MainFrame.h"
#include "support/PageTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

using namespace channel_test;
using namespace editor_test;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Pairs a label for failure traces with a factory. The table holds factories, not pages, because
// the test opens each page twice: once before the operation and once afresh after it.
struct PAGE_MAKER
{
    const char* name;
    std::function<std::unique_ptr<CPageBase>()> make;
};

// P must derive from CPageBase and have a default constructor. The caller owns the page that each
// call of the factory returns. Only the name pointer is kept, so pass a string literal.
template <typename P>
PAGE_MAKER Page(const char* name)
{
    return {name, [] { return std::unique_ptr<CPageBase>(new P()); }};
}

// Cases() fills this by position, so a field moved or inserted here shifts the meaning of every
// row. The flag with a default stays last so that rows can leave it out.
struct REF_CASE
{
    const char* what;
    RadioChoice radio;
    // Runs on the test's configuration before any page opens, so pages never see it half built.
    std::function<void(CMachineData&)> setUp;
    PAGE_MAKER acting;                       // the page that deletes or renames
    std::vector<PAGE_MAKER> showing;         // the pages that show a reference to the record
    std::function<void(CPageBase&)> act;     // through the acting page's controls
    // Called twice, right after the operation and again once the reopened pages have stored and
    // closed. It must therefore hold at both points, and it sees the configuration as const.
    std::function<void(const CMachineData&)> check;  // what the operation left in the configuration
    // Whether a showing page shows the change itself; the channel lists hold
    // the channels' emergency systems without showing them (the channel
    // editors, modal dialogs, list the systems when they open).
    bool shown = true;
};

// ---- what the cases do through the controls ----

CRecordPager* PagerOf(CPageBase& page)
{
    // The two record page bases each offer their own Pager(), so both are tried in turn. A page of
    // neither kind gives null, which SwitchOff turns into a test failure.
    if (auto* p = dynamic_cast<CFormPagerPage*>(&page))
        return p->Pager();
    if (auto* p = dynamic_cast<CEmergencyPageBase*>(&page))
        return p->Pager();
    return nullptr;
}

// Shows record `index` of a record page and unticks its in-use box.
std::function<void(CPageBase&)> SwitchOff(int index)
{
    // The index is zero-based: SwitchOff(1) acts on the record the checks read at [1], which
    // references name as number 2. A failed ASSERT leaves only this lambda, so the test body still
    // goes on to its checks.
    return [index](CPageBase& page) {
        CRecordPager* pager = PagerOf(page);
        ASSERT_NE(pager, nullptr);
        ASSERT_TRUE(pager->Tabs()->SelectTab(index));
        // click() toggles, so on a record already out of use it would switch the record on
        // instead. The box must start ticked.
        ASSERT_TRUE(pager->InUseCheck()->isChecked());
        pager->InUseCheck()->click();
        // Confirms that the page accepted the change and did not tick the box again.
        ASSERT_FALSE(pager->InUseCheck()->isChecked());
    };
}

// Types a name into the box `id` of a record page, leaves it and leaves the
// page (the page is deactivated as when the user turns to another page).
std::function<void(CPageBase&)> Rename(int id, const char* name, int nextId)
{
    // All three values are captured by copy because the function runs long after Rename has
    // returned. The name is captured as a pointer and must be a literal.
    return [id, name, nextId](CPageBase& page) {
        auto* edit = Form::Ctl<QLineEdit>(&page, id);
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        // With the old text selected, the first key replaces it; "North" becomes "Hills" and not a
        // mix of the two.
        edit->selectAll();
        QTest::keyClicks(edit, name);
        // nextId must name a control that exists on the page, since the result is used without a
        // check. It only has to be some other control that can take the focus.
        Form::Ctl<QWidget>(&page, nextId)->setFocus();
        Leave(edit);
        page.PageDeactivated();
    };
}

// Selects grid row `row` of a grid list page and clicks Delete.
std::function<void(CPageBase&)> DeleteRow(int row)
{
    // Row 2 is the record at index 1, as the checks of the delete cases show: grid rows here count
    // one higher than the array index.
    return [row](CPageBase& page) {
        auto* list = dynamic_cast<CGridListPage*>(&page);
        ASSERT_NE(list, nullptr);
        list->Grid()->SetRow(row);
        list->DeleteButton()->click();
    };
}

// Types a name into cell (row, col) of a grid list page and leaves the page.
std::function<void(CPageBase&)> RenameCell(int row, int col, const char* name)
{
    return [row, col, name](CPageBase& page) {
        auto* list = dynamic_cast<CGridListPage*>(&page);
        ASSERT_NE(list, nullptr);
        // Raises the grid's signal directly, so the cell is named by row and column and no mouse
        // position has to be worked out from the layout.
        emit list->Grid()->Click(row, col);
        // The cell must have opened a text editor. Without this check, a column with another kind
        // of editor would leave the name typed into a control that is not in use.
        ASSERT_EQ(list->CellEditors()->OpenEditor(), CGridCellEditors::Editor::Text);
        list->CellEditors()->TextEditor()->setText(name);
        Leave(list->CellEditors()->TextEditor());
        page.PageDeactivated();
    };
}

// ---- configurations ----

void PutName(char16_t (&field)[17], const std::u16string& name)
{
    // Clearing the whole field first removes the tail of a longer old name and supplies the
    // terminator. The copy has no bound of its own, so a name may have at most 16 units; "North"
    // fills 5 and leaves 12 zeros.
    std::fill(std::begin(field), std::end(field), char16_t{0});
    std::copy(name.begin(), name.end(), field);
}

// 2-tone systems 1 "North" and 2 "South", contacts 1..3 (contact 2 on system
// 2), a call key and a shortcut key calling contact 2.
void TwoToneSetUp(CMachineData& md)
{
    // Only the second system is created; the first is taken as the configuration has it and just
    // gets a name.
    NewTwoToneSystem(md.m_TwoToneSystems[1], 1);
    PutName(md.m_TwoToneSystems[0].name, u"North");
    PutName(md.m_TwoToneSystems[1].name, u"South");
    for (int n = 1; n <= 3; ++n)
        TwoToneRules::SetDefaultContact(md, n - 1, n);
    // Index 1 is contact 2, while system numbers in references count from 1. This is the one
    // reference that must fall back to system 1 when system 2 is switched off.
    md.m_TwoToneContacts[1].systemNumber = 2;
    md.m_Keys.call_type[0] = TwoToneRules::kTwoToneKeyTarget;
    // Targets hold the contact number, not the index. Both keys call contact 2, the one the delete
    // case removes, and its check expects both to end at 1.
    md.m_Keys.call_target[0] = 2;
    md.m_Keys.shortcut_type[1] = TwoToneRules::kTwoToneKeyTarget;
    md.m_Keys.shortcut_target[1] = 2;
}

// MDC1200 systems 1 and 2; contacts 1..3 (contact 2 on system 2); status
// and short messages 1 and 2 (message 1 on system 2); a call key naming
// status message 2 and a shortcut key naming short message 2.
void MdcSetUp(CMachineData& md)
{
    NewMdcSystem(md.m_MdcSystems[0], 0);
    NewMdcSystem(md.m_MdcSystems[1], 1);
    // The contact records and their index table are reset together, before any contact is placed,
    // so that the two agree on the three contacts set below.
    for (auto& c : md.m_MdcContacts)
        FillFF(c);
    std::fill(std::begin(md.m_MdcContactIndex), std::end(md.m_MdcContactIndex), MdcRules::kNoIndex);
    for (int k = 0; k < 3; ++k)
        MdcRules::SetNewContact(md, k, k + 1, k + 1);
    md.m_MdcContacts[1].systemNumber = 2;
    for (int k = 0; k < 2; ++k) {
        MDC_STATUS_DATA& s = md.m_MdcStatus[k];
        FillFF(s);
        PutName(s.text, u"Status " + ConfigScope::Digits(k + 1));
        s.systemNumber = 1;
        s.optionA = s.optionB = 0;
        s.number = static_cast<std::uint8_t>(k + 1);
        // Zero marks the record as in use; the switch-off checks look for a nonzero flag.
        s.unusedFlag = 0;
        MDC_SHORT_CALL_DATA& m = md.m_MdcShortCalls[k];
        FillFF(m);
        PutName(m.text, u"Short " + ConfigScope::Digits(k + 1));
        m.systemNumber = 1;
        m.messageCode = 1;
        m.optionA = m.optionB = 0;
        m.number = static_cast<std::uint8_t>(k + 1);
        m.unusedFlag = 0;
    }
    // Has to follow the loop, which puts both messages of each list on system 1. Moving the first
    // of each to system 2 gives the MDC1200 system case a reference to correct in each list.
    md.m_MdcStatus[0].systemNumber = 2;
    md.m_MdcShortCalls[0].systemNumber = 2;
    md.m_Keys.call_type[0] = MdcRules::kMessageKeyType;
    md.m_Keys.call_target[0] = 2;
    md.m_Keys.shortcut_type[1] = MdcRules::kMessageKeyType;
    // Status and short messages share one key type and are told apart by the target: a plain 2 is
    // status message 2, while the base plus 2 is short message 2.
    md.m_Keys.shortcut_target[1] = SignallingRefs::kMdcShortTargetBase + 2;
}

// Analog channels 1, 2 and digital channels 3, 4 (digital channel 3 calls
// group contact 1), each naming `value` as its emergency system; systems 1
// and 2 of every emergency table in use.
void EmergencySetUp(CMachineData& md, int analogValue, int digitalValue)
{
    for (CHANNEL_DATA& ch : md.m_Channels)
        FillFF(ch);
    std::fill(std::begin(md.m_ChannelKinds), std::end(md.m_ChannelKinds), std::uint8_t{0});
    // These counts are globals outside md, so clearing the channel tables does not reset them.
    g_nAnalogChannelCount = g_nDigitalChannelCount = 0;
    for (int n = 1; n <= 4; ++n) {
        const ChannelTable::Kind kind = n <= 2 ? ChannelTable::Kind::Analog : ChannelTable::Kind::Digital;
        // The kind is written before the count is taken from md for the initialiser, and
        // RecountKind follows once the record is filled in. Keep this order when adding steps.
        md.m_ChannelKinds[n - 1] = static_cast<std::uint8_t>(kind);
        const int count = ChannelTable::CountRecords(md, kind);
        if (kind == ChannelTable::Kind::Analog)
            ChannelTable::InitNewAnalogChannel(md, n, count, false, std::nullopt);
        else
            ChannelTable::InitNewDigitalChannel(md, n, count, std::nullopt);
        ChannelTable::SetRecordName(md.m_Channels[n - 1], u"Ch " + ConfigScope::Digits(n));
        ChannelTable::RecountKind(md, kind);
        md.m_Channels[n - 1].emergencySystem = static_cast<std::uint8_t>(kind == ChannelTable::Kind::Analog ? analogValue
                                                                                                            : digitalValue);
    }
    // Two systems go into every table, not just the one under test, so that an equal number held
    // by the other kind of channel still names a system in use and can be expected to survive.
    for (int index : {0, 1}) {
        NewFiveToneEmergency(md.m_FiveToneEmergency[index], index, 1);
        NewMdcEmergency(md.m_MdcEmergency[index], index);
        NewAnalogEmergency(md.m_AnalogEmergency[index], index);
        NewDigitalEmergency(md.m_DigitalEmergency[index], index);
    }
}

// Reads up to the first zero, so the field must be terminated, as PutName leaves it.
std::u16string Name(const char16_t* field)
{
    return std::u16string(field);
}

// Creates no page or other widget: the rows hold only factories and functions, because the table
// is built when the tests are registered, before any of them runs.
std::vector<REF_CASE> Cases()
{
    // The radio choice decides which table an analog channel's emergency number refers to. The
    // same value 2 is cleared by the 5-tone page under fiveToneSet and by the MDC1200 page under
    // mdcSet.
    const RadioChoice mdcSet{u"QV465", 0, 4};
    const RadioChoice fiveToneSet{u"QV465", 0, 2};
    const RadioChoice pdtTerminal{u"ZN395Q", 4, 4};
    const std::vector<PAGE_MAKER> keyPages = {Page<CKeySetCallKeyFrm>("call keys"),
                                              Page<CKeySetShortCutFrm>("shortcut keys")};
    // A 2-tone contact appears in the call list as well as on both key pages, so its cases watch
    // all three.
    std::vector<PAGE_MAKER> callersOfTwoTone = keyPages;
    callersOfTwoTone.push_back(Page<CCallListFrm>("call list"));
    return {
        {"2-tone system switched off", mdcSet, TwoToneSetUp, Page<C2TSystemFrm>("2-tone systems"),
         {Page<C2TContactFrm>("2-tone contacts")}, SwitchOff(1),
         [](const CMachineData& md) {
             EXPECT_NE(md.m_TwoToneSystems[1].unusedFlag, 0);
             // The contact stays in the list and moves from system 2 to system 1.
             EXPECT_EQ(md.m_TwoToneContacts[1].systemNumber, 1);
         }},
        {"2-tone system renamed", mdcSet, TwoToneSetUp, Page<C2TSystemFrm>("2-tone systems"),
         {Page<C2TContactFrm>("2-tone contacts")}, Rename(C2TSystemFrm::kIdName, "Hills", C2TSystemFrm::kIdSetting1),
         [](const CMachineData& md) { EXPECT_EQ(Name(md.m_TwoToneSystems[0].name), u"Hills"); }},
        {"2-tone contact deleted", mdcSet, TwoToneSetUp, Page<C2TContactFrm>("2-tone contacts"), callersOfTwoTone,
         DeleteRow(2),
         [](const CMachineData& md) {
             EXPECT_FALSE(TwoToneRules::ContactInUse(md.m_TwoToneContacts[1]));
             EXPECT_EQ(md.m_Keys.call_target[0], 1);
             EXPECT_EQ(md.m_Keys.shortcut_target[1], 1);
         }},
        {"2-tone contact renamed", mdcSet, TwoToneSetUp, Page<C2TContactFrm>("2-tone contacts"), callersOfTwoTone,
         RenameCell(2, C2TContactFrm::kColName, "Harbour"),
         [](const CMachineData& md) { EXPECT_EQ(Name(md.m_TwoToneContacts[1].name), u"Harbour"); }},
        {"5-tone emergency system switched off", fiveToneSet,
         [](CMachineData& md) { EmergencySetUp(md, 2, 2); }, Page<CEmer5TFrm>("5-tone emergency"),
         {Page<CAnaChanInfoFrm>("analog channels")}, SwitchOff(1),
         [](const CMachineData& md) {
             EXPECT_NE(md.m_FiveToneEmergency[1].unusedFlag, 0);
             EXPECT_EQ(md.m_Channels[0].emergencySystem, 0);
             EXPECT_EQ(md.m_Channels[2].emergencySystem, 2) << "a digital channel names a digital system";
         },
         false},
        {"MDC1200 emergency system switched off", mdcSet, [](CMachineData& md) { EmergencySetUp(md, 2, 2); },
         Page<CEmerMDCFrm>("MDC1200 emergency"), {Page<CAnaChanInfoFrm>("analog channels")}, SwitchOff(1),
         [](const CMachineData& md) {
             EXPECT_NE(md.m_MdcEmergency[1].unusedFlag, 0);
             EXPECT_EQ(md.m_Channels[0].emergencySystem, 0);
             EXPECT_EQ(md.m_Channels[2].emergencySystem, 2);
         },
         false},
        {"analog emergency system switched off", pdtTerminal, [](CMachineData& md) { EmergencySetUp(md, 34, 34); },
         Page<CEmerAnaFrm>("analog emergency"),
         {Page<CAnaChanInfoFrm>("analog channels"), Page<CEmerMDCFrm>("MDC1200 emergency")}, SwitchOff(1),
         [](const CMachineData& md) {
             EXPECT_NE(md.m_AnalogEmergency[1].unusedFlag, 0);
             EXPECT_EQ(md.m_Channels[0].emergencySystem, 0);
             // The digital channel holds the same 34 as the analog ones and must keep it, which
             // shows that the clearing goes by channel kind and not by number alone.
             EXPECT_EQ(md.m_Channels[2].emergencySystem, 34);
         },
         false},
        {"digital emergency system switched off", mdcSet, [](CMachineData& md) { EmergencySetUp(md, 2, 2); },
         Page<CEmerDigitalFrm>("digital emergency"), {Page<CDigiChanInfoFrm>("digital channels")}, SwitchOff(1),
         [](const CMachineData& md) {
             EXPECT_NE(md.m_DigitalEmergency[1].unusedFlag, 0);
             EXPECT_EQ(md.m_Channels[2].emergencySystem, 0);
             EXPECT_EQ(md.m_Channels[0].emergencySystem, 2) << "an analog channel names an MDC1200 system";
         },
         false},
        {"MDC1200 system switched off", mdcSet, MdcSetUp, Page<CMdcSystemFrm>("MDC1200 systems"),
         {Page<CMdcContactFrm>("MDC1200 contacts"), Page<CMdcStatusFrm>("MDC1200 status"),
          Page<CMdcShortFrm>("MDC1200 short messages")},
         SwitchOff(1),
         [](const CMachineData& md) {
             EXPECT_NE(md.m_MdcSystems[1].unusedFlag, 0);
             // Contact 2 and the first message of each list were on system 2; all three must now
             // name system 1.
             EXPECT_EQ(md.m_MdcContacts[1].systemNumber, 1);
             EXPECT_EQ(md.m_MdcStatus[0].systemNumber, 1);
             EXPECT_EQ(md.m_MdcShortCalls[0].systemNumber, 1);
         }},
        {"MDC1200 contact deleted", mdcSet, MdcSetUp, Page<CMdcContactFrm>("MDC1200 contacts"),
         {Page<CCallListFrm>("call list")}, DeleteRow(2),
         [](const CMachineData& md) { EXPECT_FALSE(MdcRules::ContactInUse(md.m_MdcContacts[1])); }},
        {"MDC1200 contact renamed", mdcSet, MdcSetUp, Page<CMdcContactFrm>("MDC1200 contacts"),
         {Page<CCallListFrm>("call list")}, RenameCell(2, CMdcContactFrm::kColName, "Depot"),
         [](const CMachineData& md) { EXPECT_EQ(MdcRules::ContactName(md.m_MdcContacts[1]), u"Depot"); }},
        {"MDC1200 status message switched off", mdcSet, MdcSetUp, Page<CMdcStatusFrm>("MDC1200 status"), keyPages,
         SwitchOff(1), [](const CMachineData& md) { EXPECT_EQ(md.m_Keys.call_target[0], 1); }},
        {"MDC1200 short message switched off", mdcSet, MdcSetUp, Page<CMdcShortFrm>("MDC1200 short messages"),
         keyPages, SwitchOff(1),
         [](const CMachineData& md) { EXPECT_EQ(md.m_Keys.shortcut_target[1], SignallingRefs::kMdcShortTargetBase + 1); }},
    };
}

// Names the case in test output.
void PrintTo(const REF_CASE& c, std::ostream* os)
{
    *os << c.what;
}

class SignallingRefsPages : public ::testing::TestWithParam<REF_CASE>
{
protected:
    AppDirScope app;
    // Lives for the whole test, so a message raised by any open page is recorded, not just one
    // from the acting page.
    ScriptedPrompts prompts;

    // The size is fixed so that both openings of a page are laid out alike. Each call takes the
    // activation, so the page shown last is the active one, which the focus changes in Rename rely
    // on.
    static std::unique_ptr<CPageBase> Show(const PAGE_MAKER& maker)
    {
        std::unique_ptr<CPageBase> page = maker.make();
        page->resize(1100, 700);
        page->InitialUpdate();
        page->show();
        QApplication::setActiveWindow(page.get());
        return page;
    }
    static Bytes Saved(CMachineData& md)
    {
        CTreeFile image;
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        // After a failed save the bytes are still returned and compared.
        EXPECT_TRUE(md.SaveImage(image));
        return image.Bytes();
    }
    // What StoreOpenPages does before a save: every open page stores what it
    // shows.
    static void StoreAll(std::vector<std::unique_ptr<CPageBase>>& pages)
    {
        for (auto& page : pages)
            page->StoreShown();
    }
    static void CloseAll(std::vector<std::unique_ptr<CPageBase>>& pages)
    {
        // Every page gets its closing call while all the others still exist; only then are they
        // destroyed. Emptying the vector lets the test refill it with the same positions.
        for (auto& page : pages)
            page->PageClosing();
        pages.clear();
    }
};

TEST_P(SignallingRefsPages, OpenPagesShowTheModelAndSaveWhatReopenedPagesSave)
{
    const REF_CASE& c = GetParam();
    // Declared before the pages so that it is destroyed after them, even if the test ends early.
    ConfigScope config{c.radio};
    c.setUp(config.md());
    // Both flags are globals that an earlier test may have left set.
    g_bConfigModified = false;
    g_MainFrameClosing = false;

    std::vector<std::unique_ptr<CPageBase>> pages;
    for (const PAGE_MAKER& maker : c.showing)
        pages.push_back(Show(maker));
    std::vector<QStringList> before;
    for (auto& page : pages)
        before.push_back(PageTexts(*page));
    // Opened last, so that pages.back() is the acting page and positions 0 to showing.size() - 1
    // match c.showing.
    pages.push_back(Show(c.acting));
    c.act(*pages.back());
    c.check(config.md());
    EXPECT_TRUE(prompts.MessageTexts().isEmpty()) << prompts.MessageTexts().join("; ").toStdString();

    // Read before StoreAll, so that a page is judged by how it followed the operation itself and
    // not by anything storing might refresh.
    std::vector<QStringList> shown;
    for (std::size_t i = 0; i < c.showing.size(); ++i)
        shown.push_back(PageTexts(*pages[i]));
    // A page still holding the old reference would write it back here, and the saved bytes would
    // then differ from those of the reopened pages.
    StoreAll(pages);
    const Bytes withPagesOpen = Saved(config.md());
    CloseAll(pages);

    // Opened afresh on the same configuration.
    for (const PAGE_MAKER& maker : c.showing)
        pages.push_back(Show(maker));
    // The acting page is reopened too, so that the second save is preceded by stores from the same
    // set of pages as the first.
    pages.push_back(Show(c.acting));
    bool anyChanged = false;
    for (std::size_t i = 0; i < c.showing.size(); ++i) {
        SCOPED_TRACE(c.showing[i].name);
        EXPECT_EQ(shown[i], PageTexts(*pages[i]));
        // One changed page is enough: the analog emergency case, for example, watches two pages.
        anyChanged = anyChanged || shown[i] != before[i];
    }
    // Works both ways: a case marked as shown fails if no text changed, so it cannot pass on pages
    // that never displayed the reference, and a case marked false fails if any did.
    EXPECT_EQ(anyChanged, c.shown) << "what the showing pages show changed";
    StoreAll(pages);
    const Bytes reopened = Saved(config.md());
    CloseAll(pages);
    // Compared as a bool so that a mismatch prints the message and not two whole file images.
    EXPECT_TRUE(withPagesOpen == reopened) << "the file saved with the pages open differs";
    c.check(config.md());
}

INSTANTIATE_TEST_SUITE_P(Cases, SignallingRefsPages, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<REF_CASE>& info) {
                             std::string name;
                             // GoogleTest accepts only letters, digits and underscores in a name,
                             // and names must be unique. "2-tone system renamed" becomes
                             // "2_tone_system_renamed", so two cases may not differ in punctuation
                             // alone.
                             for (const char* p = info.param.what; *p != '\0'; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

} // namespace
