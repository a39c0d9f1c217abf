// The 5-tone pages driven through their tabs, in-use checks, lists and
// edits, with the other open pages reached through the table notifications.
#include "pages/channels/EditorFixture.h"

#include "common/TextIdsShared.h"
#include "common/TextIdsSignalling.h"
#include "common/controls/DtmfEdit.h"
#include "common/controls/SubSpin.h"
#include "common/controls/SubTabCtrl.h"
#include "model/MachineData.h"
#include "model/TreeFile.h"
#include "model/ModelChanges.h"
#include "pages/base/FormHelpers.h"
#include "model/ModelChanges.h"
#include "shell/OpenPages.h"
#include "pages/signalling/5TDecodeDefineFrm.h"
#include "pages/signalling/FiveToneRules.h"
#include "pages/signalling/5TAutoAckFrm.h"
#include "pages/signalling/5TEncodeSeqFrm.h"
#include "pages/signalling/5TEncodeTelFrm.h"
#include "pages/signalling/5TStatusFrm.h"
#include "pages/signalling/5TSystemFrm.h"
#include "pages/signalling/UserDefSys5TFrm.h"
#include "shell/MainFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace channel_test;
using namespace editor_test;

namespace {

namespace Rules = FiveToneRules;

// Counts the runs of a named operation of a stand-in page.
class CStandInPage : public CPageBase
{
public:
    // Raised by the fixture's subscriptions and not by the page itself, once for each notification
    // that reaches them.
    int runs = 0;
};

class FiveTonePagesTest : public ::testing::Test
{
protected:
    AppDirScope app;
    ConfigScope config;
    ScriptedPrompts prompts;
    // Looks up pages by class name without owning them; the owners are in pages. An entry must not
    // outlive its page, since the page finder hands these pointers out.
    std::map<std::string, CPageBase*> open;
    std::vector<std::unique_ptr<CPageBase>> pages;
    OpenPages::PageFinder savedFinder;
    CStandInPage personality;
    CStandInPage emergency;
    CStandInPage contacts;
    CStandInPage callKeys;
    CModelChanges::Watch emergencyWatch;
    CModelChanges::Watch personalityWatch;
    CModelChanges::Watch contactWatch;

    CModelChanges::Watch m_callKeyWatch;  // the key pages watch these tables

    void SetUp() override
    {
        g_bConfigModified = false;
        g_MainFrameClosing = false;
        // Set up for every test, unlike the other three watches, which exist after a test calls
        // StandIns.
        m_callKeyWatch = CModelChanges::Instance().Subscribe(
            this, {ModelTable::SignallingCalls, ModelTable::CallKeys}, [this](TableSet) { ++callKeys.runs; });
        // Replaces the lookup of open pages with the test's own map. A class that was not opened
        // gives nullptr, just as for a closed page.
        savedFinder = OpenPages::SetPageFinder([this](std::string_view cls) -> CPageBase* {
            const auto it = open.find(std::string(cls));
            return it == open.end() ? nullptr : it->second;
        });
    }
    void TearDown() override
    {
        // The names go first, so a page being destroyed cannot find another one that is already
        // gone. The earlier finder comes back after the last page is destroyed.
        open.clear();
        pages.clear();
        OpenPages::SetPageFinder(savedFinder);
    }

    // Goes through the global pointer and not through config, so it follows a test that points the
    // global at other machine data.
    CMachineData& md() { return *g_pMachineData; }

    // Creates a page, loads it, shows it and registers it under the class name for the page
    // finder. The reference stays valid until pages is cleared. Opening the same class again
    // replaces the name's entry, while the earlier page lives on in pages.
    template <typename T>
    T& Open(const char* cls)
    {
        auto page = std::make_unique<T>();
        // Taken before the pointer is moved into pages; the move changes the owner but not the
        // page's address.
        T& ref = *page;
        page->InitialUpdate();
        page->show();
        open[cls] = page.get();
        pages.push_back(std::move(page));
        return ref;
    }
    // Has to run before the action whose notifications a test counts. The counters start at 0, and
    // notifications sent earlier are not made up for.
    void StandIns()
    {
        // The personality page watches the decode entries and telegrams, the
        // contact page the telegrams.
        personalityWatch = CModelChanges::Instance().Subscribe(
            &personality, {ModelTable::SignallingDecodes, ModelTable::FiveToneTelegrams}, [this](TableSet) { ++personality.runs; });
        contactWatch = CModelChanges::Instance().Subscribe(&contacts, {ModelTable::FiveToneTelegrams},
                                                           [this](TableSet) { ++contacts.runs; });
        // The emergency page watches its table.
        emergencyWatch = CModelChanges::Instance().Subscribe(&emergency, {ModelTable::FiveToneEmergency},
                                                             [this](TableSet) { ++emergency.runs; });
        open["CKeySetCallKeyFrm"] = &callKeys;
    }

    // Marks a whole table as unused by setting each byte to 0xFF, which also sets unusedFlag. The
    // array size is deduced, so the table must be passed as an array and not as a pointer.
    template <typename R, std::size_t N>
    static void FreeAll(R (&records)[N])
    {
        for (R& r : records)
            std::memset(&r, 0xFF, sizeof r);
    }
    // Takes system numbers counted from 1 and frees all others. It writes the records directly, so
    // a page that is already open needs a Reset or a notification afterwards.
    void Systems(std::vector<int> inUse)
    {
        FreeAll(md().m_FiveToneSystems);
        for (int n : inUse)
            Rules::StartSystem(md().m_FiveToneSystems[n - 1], n - 1);
    }
    // The start values are built from the machine data, including the system the sequence refers
    // to, so tests that use both call Systems first.
    void Sequences(std::vector<int> inUse)
    {
        FreeAll(md().m_FiveToneEncodeSeqs);
        for (int n : inUse)
            Rules::StartSequence(md().m_FiveToneEncodeSeqs[n - 1], md());
    }
    // Works like Sequences and also reads the machine data for its start values, so the sequences
    // a test needs are set up before it.
    void Telegrams(std::vector<int> inUse)
    {
        FreeAll(md().m_FiveToneTelegrams);
        for (int n : inUse)
            Rules::StartTelegram(md().m_FiveToneTelegrams[n - 1], md());
    }

    // Joins text and item data as "Sys3=2", so one comparison covers the names, the stored values
    // and the order of a list.
    static QStringList Entries(QComboBox* combo)
    {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << QStringLiteral("%1=%2").arg(combo->itemText(i)).arg(combo->itemData(i).toInt());
        return texts;
    }
    // Replaces the whole text and then reports the edit as finished, because no focus change or
    // Return key does so here. Keys the box refuses leave the selected old text in place.
    static void Type(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        // Typing an empty string sends no key, so the selection has to be deleted explicitly.
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
        emit edit->editingFinished();
    }
    // Selects by stored value, as list positions differ from the values where entries are missing.
    // A value that is not offered fails here and leaves the selection unchanged.
    static void Choose(QComboBox* combo, int data)
    {
        const int at = combo->findData(data);
        ASSERT_GE(at, 0) << data;
        combo->setCurrentIndex(at);
    }
    static bool AllFF(const void* p, std::size_t n)
    {
        const auto* b = static_cast<const unsigned char*>(p);
        return std::all_of(b, b + n, [](unsigned char c) { return c == 0xFF; });
    }
};

// ---- Systems ----

TEST_F(FiveTonePagesTest, SystemSwitchMovesReferencesAndRefreshesTheOpenPages)
{
    Systems({1, 3});
    Sequences({1, 2});
    // References to systems count from 0, so 2 stands for system 3.
    md().m_FiveToneEncodeSeqs[0].system = 2;
    md().m_FiveToneDecode[0].system = 2;
    // Both pages are opened before the switch, so their lists can change afterwards only through
    // the refresh under test.
    auto& seq = Open<C5TEncodeSeqFrm>("C5TEncodeSeqFrm");
    auto& def = Open<C5TDecodeDefineFrm>("C5TDecodeDefineFrm");
    EXPECT_EQ(Entries(seq.Ctl<QComboBox>(C5TEncodeSeqFrm::kIdSystem)), (QStringList{"Sys1=0", "Sys3=2"}));
    auto& sys = Open<C5TSystemFrm>("C5TSystemFrm");
    EXPECT_FALSE(sys.Pager()->HasPagingControls());
    EXPECT_EQ(sys.Pager()->Tabs()->count(), 8);
    EXPECT_EQ(sys.Pager()->Tabs()->tabText(7), "Sys 8");

    ASSERT_TRUE(sys.Pager()->Tabs()->SelectTab(2));
    // The click switches system 3 off. The references that held 2 go to 0, the index of system 1,
    // which is the one left.
    sys.Pager()->InUseCheck()->click();
    EXPECT_TRUE(AllFF(&md().m_FiveToneSystems[2], sizeof(FIVE_TONE_SYSTEM_DATA)));
    EXPECT_EQ(md().m_FiveToneEncodeSeqs[0].system, 0);
    EXPECT_EQ(md().m_FiveToneDecode[0].system, 0);
    EXPECT_EQ(Entries(seq.Ctl<QComboBox>(C5TEncodeSeqFrm::kIdSystem)), (QStringList{"Sys1=0"}));
    EXPECT_EQ(Entries(def.Ctl<QComboBox>(C5TDecodeDefineFrm::kIdSystem)), (QStringList{"Sys1=0"}));

    // Switching system 6 on: the start values and the same move.
    md().m_FiveToneDecode[1] = md().m_FiveToneDecode[0];
    md().m_FiveToneDecode[1].system = 5;
    ASSERT_TRUE(sys.Pager()->Tabs()->SelectTab(5));
    sys.Pager()->InUseCheck()->click();
    const FIVE_TONE_SYSTEM_DATA& s = md().m_FiveToneSystems[5];
    EXPECT_EQ(s.standard, 0);
    EXPECT_EQ(s.repeatTone, 14);
    EXPECT_EQ(s.groupTone, 10);
    EXPECT_EQ(s.tone1Frequency, 2700);
    EXPECT_EQ(s.tone2Frequency, 2700);
    EXPECT_EQ(s.tone1Length, 10);
    EXPECT_EQ(s.tone1TimeMin, 1);
    EXPECT_EQ(s.tone1TimeMax, 12);
    EXPECT_EQ(s.tone1TimesEnabled, 0);
    EXPECT_EQ(s.number, 6);
    EXPECT_EQ(s.unusedFlag, 0);
    // Switching a system on also moves references that were left pointing at it, so the 5 does not
    // suddenly become valid; it goes to system 1.
    EXPECT_EQ(md().m_FiveToneDecode[1].system, 0);
    EXPECT_EQ(Entries(seq.Ctl<QComboBox>(C5TEncodeSeqFrm::kIdSystem)), (QStringList{"Sys1=0", "Sys6=5"}));

    // The only system left cannot be switched off.
    Systems({4});
    // Systems has rewritten the table behind the open page, so the pager has to read the use of
    // the records again before a tab is picked.
    sys.Pager()->Reset();
    ASSERT_TRUE(sys.Pager()->Tabs()->SelectTab(3));
    sys.Pager()->InUseCheck()->click();
    EXPECT_TRUE(sys.Pager()->InUseCheck()->isChecked());
    EXPECT_EQ(md().m_FiveToneSystems[3].unusedFlag, 0);
    // Using value(0) gives an empty text when no message came, so the test fails cleanly instead
    // of reading past the list.
    EXPECT_EQ(prompts.MessageTexts().value(0), Form::Lang(940));
}

TEST_F(FiveTonePagesTest, SystemSpecialToneRuleAndKeptToneValues)
{
    Systems({1});
    FIVE_TONE_SYSTEM_DATA& s = md().m_FiveToneSystems[0];
    s.tone1Frequency = 1234;
    s.tone2Length = 77;
    s.tone2TimesEnabled = 1;
    // No control shows this byte, so it can survive the stores below only if the page leaves it
    // alone.
    s.reserved = 0x5A;
    FIVE_TONE_SYSTEM_DATA before = s;
    auto& sys = Open<C5TSystemFrm>("C5TSystemFrm");
    auto* repeat = sys.Ctl<QComboBox>(C5TSystemFrm::kIdRepeatTone);
    // The repeat tone may not equal the group tone, 10 from the start values, so the page puts 14
    // in its place. The 3 chosen next differs from the group tone and is kept.
    Choose(repeat, 10);  // the group tone
    EXPECT_EQ(repeat->currentData().toInt(), 14);
    EXPECT_EQ(s.repeatTone, 14);
    Choose(repeat, 3);
    EXPECT_EQ(s.repeatTone, 3);
    // The one difference expected. Comparing whole records after this covers the tone values and
    // the reserved byte as well.
    before.repeatTone = 3;
    // Each round leaves the system, returns to it and stores it once more, so a value that drifts
    // a little with each conversion would show up.
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(sys.Pager()->Tabs()->SelectTab(1));
        ASSERT_TRUE(sys.Pager()->Tabs()->SelectTab(0));
        sys.StoreControls();
    }
    EXPECT_EQ(std::memcmp(&s, &before, sizeof s), 0);
}

// ---- Controls never shown ----

TEST_F(FiveTonePagesTest, SystemToneSectionIsHiddenAndCarriesTheToneValues)
{
    Systems({1, 2});
    FIVE_TONE_SYSTEM_DATA& s = md().m_FiveToneSystems[1];
    // Values unlike the start values, and different for the two tones, so swapped or reset fields
    // are noticed. Frequencies are shown as stored; lengths and times are shown ten times as
    // large, so 25 reads "250" and 3 reads "30".
    s.tone1Frequency = 1500;
    s.tone1Length = 25;
    s.tone1TimeMin = 3;
    s.tone1TimeMax = 40;
    s.tone1TimesEnabled = 1;
    s.tone2Frequency = 2999;
    s.tone2Length = 600;
    s.tone2TimeMin = 1;
    s.tone2TimeMax = 12;
    s.tone2TimesEnabled = 0;
    const FIVE_TONE_SYSTEM_DATA before = s;
    auto& sys = Open<C5TSystemFrm>("C5TSystemFrm");
    ASSERT_TRUE(sys.Pager()->Tabs()->SelectTab(1));
    using F = C5TSystemFrm;
    struct Shown
    {
        int id;
        const char* text;
    };
    const Shown shown[] = {
        {F::kIdToneFrequency[0], "1500"}, {F::kIdToneLength[0], "250"}, {F::kIdToneTimeMin[0], "30"},
        {F::kIdToneTimeMax[0], "400"},    {F::kIdToneFrequency[1], "2999"}, {F::kIdToneLength[1], "6000"},
        {F::kIdToneTimeMin[1], "10"},     {F::kIdToneTimeMax[1], "120"},
    };
    for (const Shown& c : shown) {
        auto* edit = sys.Ctl<QLineEdit>(c.id);
        ASSERT_NE(edit, nullptr) << c.id;
        // The page itself is shown at this point, so a false result comes from the hidden section
        // and not from a closed window.
        EXPECT_FALSE(edit->isVisible()) << c.id;
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.text)) << c.id;
    }
    EXPECT_TRUE(sys.Ctl<QCheckBox>(F::kIdToneTimes[0])->isChecked());
    EXPECT_FALSE(sys.Ctl<QCheckBox>(F::kIdToneTimes[1])->isChecked());
    EXPECT_FALSE(sys.Ctl<QCheckBox>(F::kIdToneTimes[0])->isVisible());
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(sys.Pager()->Tabs()->SelectTab(0));
        ASSERT_TRUE(sys.Pager()->Tabs()->SelectTab(1));
    }
    sys.StoreControls();
    // The hidden boxes act as carriers: each store writes the record from them, so a box that was
    // not loaded would destroy its value here.
    EXPECT_EQ(std::memcmp(&s, &before, sizeof s), 0);

    // A system switched on shows the start values in the section.
    ASSERT_TRUE(sys.Pager()->Tabs()->SelectTab(2));
    sys.Pager()->InUseCheck()->click();
    // The hidden boxes must take the new system's values too; otherwise the next store would write
    // system 2's tones into system 3.
    EXPECT_EQ(sys.Ctl<QLineEdit>(F::kIdToneFrequency[1])->text(), "2700");
    EXPECT_EQ(sys.Ctl<QLineEdit>(F::kIdToneLength[0])->text(), "100");
    EXPECT_EQ(sys.Ctl<QLineEdit>(F::kIdToneTimeMax[1])->text(), "120");
    EXPECT_FALSE(sys.Ctl<QCheckBox>(F::kIdToneTimes[0])->isChecked());
    const FIVE_TONE_SYSTEM_DATA& on = md().m_FiveToneSystems[2];
    EXPECT_EQ(on.tone2Frequency, 2700);
    EXPECT_EQ(on.tone1Length, 10);
    EXPECT_EQ(on.tone1TimeMin, 1);
    EXPECT_EQ(on.tone2TimeMax, 12);
}

TEST_F(FiveTonePagesTest, DecodeHiddenValuesAreShownAndStored)
{
    FIVE_TONE_DECODE_DEF_DATA& d = md().m_FiveToneDecode[0];
    // The option array counts from 0 and the control names from 1: option[4] belongs to kIdOption5
    // and option[5] to kIdOption6. Giving them different values makes a mix-up visible.
    d.option[4] = 0;
    d.option[5] = 1;
    d.numberChoice = 17;
    d.listChoice2 = 1;
    d.timeChoice = 25;
    const FIVE_TONE_DECODE_DEF_DATA before = d;
    auto& def = Open<C5TDecodeDefineFrm>("C5TDecodeDefineFrm");
    using F = C5TDecodeDefineFrm;
    for (int id : {F::kIdOption5, F::kIdOption6, F::kIdNumberChoice, F::kIdListChoice2, F::kIdTimeChoice})
        EXPECT_FALSE(def.Ctl<QWidget>(id)->isVisible()) << id;
    EXPECT_FALSE(def.Ctl<QCheckBox>(F::kIdOption5)->isChecked());
    EXPECT_TRUE(def.Ctl<QCheckBox>(F::kIdOption6)->isChecked());
    auto* number = def.Ctl<QComboBox>(F::kIdNumberChoice);
    // The none text comes first and 32 further entries follow.
    ASSERT_EQ(number->count(), 33);
    EXPECT_EQ(number->itemText(0), Text(2844));
    EXPECT_EQ(number->currentData().toInt(), 17);
    EXPECT_EQ(def.Ctl<QComboBox>(F::kIdListChoice2)->currentData().toInt(), 1);
    auto* time = def.Ctl<QLineEdit>(F::kIdTimeChoice);
    EXPECT_EQ(time->text(), "250");
    def.StoreControls();
    EXPECT_EQ(d.option[4], before.option[4]);
    EXPECT_EQ(d.option[5], before.option[5]);
    EXPECT_EQ(d.numberChoice, before.numberChoice);
    EXPECT_EQ(d.listChoice2, before.listChoice2);
    EXPECT_EQ(d.timeChoice, before.timeChoice);

    // The time's list spin steps through none, 10 .. 2550 ms.
    auto* spin = def.Ctl<CSubSpin>(F::kIdTimeChoiceSpin);
    ASSERT_NE(spin, nullptr);
    struct Step
    {
        QString from;
        bool up;
        QString shown;
        int stored;
    };
    const Step steps[] = {
        {"250", true, "260", 26},
        {Text(2844), true, "10", 1},
        {"10", false, Text(2844), 0},
        {Text(2844), false, "2550", 255},
    };
    // One step is 10 ms, or 1 in the record: 250 goes up to 260 and stores 26. The none text
    // stands below 10 and stores 0, and stepping down from it wraps round to 2550, stored as 255.
    for (const Step& c : steps) {
        time->setText(c.from);
        QTest::mouseClick(c.up ? spin->UpButton() : spin->DownButton(), Qt::LeftButton);
        EXPECT_EQ(time->text(), c.shown) << c.from.toStdString();
        def.StoreControls();
        EXPECT_EQ(d.timeChoice, c.stored) << c.from.toStdString();
    }
    // A stored 0 shows the none text.
    ASSERT_TRUE(def.Pager()->Tabs()->SelectTab(1));
    // Definition 1 was stored when its tab was left, so the 0 written now stays in the record
    // until the tab is selected again and loads it.
    d.timeChoice = 0;
    ASSERT_TRUE(def.Pager()->Tabs()->SelectTab(0));
    EXPECT_EQ(time->text(), Text(2844));
}

TEST_F(FiveTonePagesTest, TelegramHiddenListsCarryTheirValues)
{
    FreeAll(md().m_DtmfSystem);
    // Clearing unusedFlag is enough to bring a DTMF system into the list. Systems 1 and 3 leave a
    // gap, which tells list positions from system numbers.
    md().m_DtmfSystem[0].unusedFlag = 0;
    md().m_DtmfSystem[2].unusedFlag = 0;
    Sequences({1});
    Telegrams({1});
    FIVE_TONE_TELEGRAM_DATA& t = md().m_FiveToneTelegrams[0];
    t.extraChoice = 1;
    // This reference counts from 1, unlike the system references of the sequences: 3 is the record
    // with index 2.
    t.dtmfSystem = 3;
    const FIVE_TONE_TELEGRAM_DATA before = t;
    auto& tel = Open<C5TEncodeTelFrm>("C5TEncodeTelFrm");
    using F = C5TEncodeTelFrm;
    auto* extra = tel.Ctl<QComboBox>(F::kIdExtraChoice);
    auto* dtmf = tel.Ctl<QComboBox>(F::kIdDtmfSystem);
    ASSERT_NE(extra, nullptr);
    ASSERT_NE(dtmf, nullptr);
    EXPECT_FALSE(extra->isVisible());
    EXPECT_FALSE(dtmf->isVisible());
    EXPECT_EQ(extra->currentData().toInt(), 1);
    EXPECT_EQ(Entries(dtmf), (QStringList{Text(2807) + "1=1", Text(2807) + "3=3"}));
    EXPECT_EQ(dtmf->currentData().toInt(), 3);
    // Leaving the tab stores telegram 1 and returning loads it, so the hidden lists go through a
    // full round before the explicit store.
    ASSERT_TRUE(tel.Pager()->Tabs()->SelectTab(1));
    ASSERT_TRUE(tel.Pager()->Tabs()->SelectTab(0));
    tel.StoreControls();
    EXPECT_EQ(std::memcmp(&t, &before, sizeof t), 0);

    // Switched on: the first entry of each list.
    ASSERT_TRUE(tel.Pager()->Tabs()->SelectTab(1));
    tel.Pager()->InUseCheck()->click();
    EXPECT_EQ(md().m_FiveToneTelegrams[1].extraChoice, 0);
    EXPECT_EQ(md().m_FiveToneTelegrams[1].dtmfSystem, 1);
    EXPECT_EQ(dtmf->currentData().toInt(), 1);

    // The DTMF list follows the systems in use when the lists are rebuilt.
    md().m_DtmfSystem[0].unusedFlag = 0xFF;
    // The DTMF table has no notice of its own here; the sequence notification makes the page
    // rebuild its lists, and the DTMF list is one of them.
    NotifyModelChanges({ModelTable::FiveToneSequences});
    EXPECT_EQ(Entries(dtmf), (QStringList{Text(2807) + "3=3"}));

    // A choice the list does not carry (telegram 2 is shown) shows the
    // list's first item, which leaving the telegram stores.
    t.extraChoice = 7;
    ASSERT_TRUE(tel.Pager()->Tabs()->SelectTab(0));
    EXPECT_EQ(extra->currentIndex(), 0);
    ASSERT_TRUE(tel.Pager()->Tabs()->SelectTab(1));
    EXPECT_EQ(t.extraChoice, 0);
}

TEST_F(FiveTonePagesTest, UserSystemEditsSnapToRangeAndStep)
{
    auto& page = Open<CUserDefSys5TFrm>("CUserDefSys5TFrm");
    // Copies of both systems, used first to show that just visiting the tabs changes nothing and
    // later that edits to system 1 leave system 2 alone.
    const USER_FIVE_TONE_SYSTEM_DATA before[2] = {md().m_UserFiveToneSystems[0], md().m_UserFiveToneSystems[1]};
    ASSERT_TRUE(page.Tabs()->SelectTab(1));
    ASSERT_TRUE(page.Tabs()->SelectTab(0));
    ASSERT_TRUE(page.Tabs()->SelectTab(1));
    ASSERT_TRUE(page.Tabs()->SelectTab(0));
    EXPECT_EQ(std::memcmp(before, md().m_UserFiveToneSystems, sizeof before), 0);

    struct Case
    {
        int id;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {CUserDefSys5TFrm::kIdTiming1, "25", "20"},
        {CUserDefSys5TFrm::kIdTiming1, "10", "20"},
        {CUserDefSys5TFrm::kIdTiming1, "7000", "6000"},
        {CUserDefSys5TFrm::kFrequencyIds[0], "5000", "3000"},
        {CUserDefSys5TFrm::kFrequencyIds[0], "299", "300"},
    };
    // Leaving a box rounds down to the step and then keeps to the range: 25 becomes 20, 10 rises
    // to 20 and 7000 falls to 6000. The frequency has limits of its own, 300 and 3000.
    for (const Case& c : cases) {
        auto* edit = Form::Ctl<QLineEdit>(&page, c.id);
        ASSERT_NE(edit, nullptr);
        Type(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown)) << c.id << " " << c.typed;
    }
    Type(Form::Ctl<QLineEdit>(&page, CUserDefSys5TFrm::kIdTiming2), QStringLiteral("130"));
    // Selecting the other tab stores the first system. The timings go in as tens, 6000 as 600 and
    // 130 as 13, and the frequency as the number shown.
    ASSERT_TRUE(page.Tabs()->SelectTab(1));
    EXPECT_EQ(md().m_UserFiveToneSystems[0].timing1, 600);
    EXPECT_EQ(md().m_UserFiveToneSystems[0].timing2, 13);
    EXPECT_EQ(md().m_UserFiveToneSystems[0].toneFrequency[0], 300);
    EXPECT_EQ(std::memcmp(&before[1], &md().m_UserFiveToneSystems[1], sizeof before[1]), 0);
}

TEST_F(FiveTonePagesTest, UserSystemBoxesTakeDigitsOnlyAndKeepTheirValue)
{
    auto& page = Open<CUserDefSys5TFrm>("CUserDefSys5TFrm");
    std::vector<int> ids(std::begin(CUserDefSys5TFrm::kFrequencyIds), std::end(CUserDefSys5TFrm::kFrequencyIds));
    ids.insert(ids.end(), {CUserDefSys5TFrm::kIdTiming1, CUserDefSys5TFrm::kIdTiming2, CUserDefSys5TFrm::kIdTiming3});
    // The frequency and timing boxes have to share the same rule: from "1a-2" the letter and the
    // minus sign are dropped, which leaves "12".
    for (int id : ids) {
        auto* edit = Form::Ctl<QLineEdit>(&page, id);
        ASSERT_NE(edit, nullptr) << id;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QStringLiteral("1a-2"));
        EXPECT_EQ(edit->text(), QStringLiteral("12")) << id;
    }
    // Symbol 4 (once taking any character): letters typed over its number
    // leave the number; leaving the box brings it into range.
    auto* four = Form::Ctl<QLineEdit>(&page, CUserDefSys5TFrm::kFrequencyIds[4]);
    Type(four, QStringLiteral("1500"));
    // The refused letter does not replace the selection, so the earlier 1500 is still there when
    // the edit ends.
    Type(four, QStringLiteral("x"));
    EXPECT_EQ(four->text(), QStringLiteral("1500"));
    // The 9 replaces the selection and the z is refused. The 9 that remains lies below the lower
    // limit and becomes 300 when the box is left.
    Type(four, QStringLiteral("9z"));
    EXPECT_EQ(four->text(), QStringLiteral("300"));
    Type(four, QStringLiteral("1500"));
    ASSERT_TRUE(page.Tabs()->SelectTab(1));
    EXPECT_EQ(md().m_UserFiveToneSystems[0].toneFrequency[4], 1500);
}

// ---- Encode sequences ----

TEST_F(FiveTonePagesTest, SequenceSwitchResetsTelegramPlaces)
{
    Systems({2, 4});
    Sequences({1, 5, 7});
    Telegrams({1, 2, 3});
    // Sets the three sequence places of telegram n. The numbers count from 1, and 0 means that a
    // place is empty.
    auto setTel = [this](int n, int a, int b, int c) {
        FIVE_TONE_TELEGRAM_DATA& t = md().m_FiveToneTelegrams[n - 1];
        t.sequence1 = static_cast<std::uint8_t>(a);
        t.sequence2 = static_cast<std::uint8_t>(b);
        t.sequence3 = static_cast<std::uint8_t>(c);
    };
    setTel(2, 7, 5, 0);
    setTel(3, 5, 0, 0);
    auto& tel = Open<C5TEncodeTelFrm>("C5TEncodeTelFrm");
    // The second place can be empty, so its list has one entry more than the three sequences in
    // use.
    EXPECT_EQ(tel.Ctl<QComboBox>(C5TEncodeTelFrm::kIdSequence2)->count(), 4);
    auto& seq = Open<C5TEncodeSeqFrm>("C5TEncodeSeqFrm");
    ASSERT_TRUE(seq.Pager()->Tabs()->SelectTab(4));
    seq.Pager()->InUseCheck()->click();
    EXPECT_EQ(md().m_FiveToneEncodeSeqs[4].unusedFlag, 0xFF);
    const FIVE_TONE_TELEGRAM_DATA& t2 = md().m_FiveToneTelegrams[1];
    // The place that held 7 keeps it, since that sequence is still in use; the second place held 5
    // and becomes empty.
    EXPECT_EQ(t2.sequence1, 7);
    EXPECT_EQ(t2.sequence2, 0);
    EXPECT_EQ(t2.sequence3, 0);
    // The first place cannot be empty, so it moves from 5 to sequence 1, the first one in use.
    // That is also why its list below has two entries, for sequences 1 and 7, and none for an
    // empty place.
    EXPECT_EQ(md().m_FiveToneTelegrams[2].sequence1, 1);
    // The open telegram page lost the sequence from its lists.
    EXPECT_EQ(Entries(tel.Ctl<QComboBox>(C5TEncodeTelFrm::kIdSequence1)).size(), 2);

    // Switching sequence 5 on again: the start values.
    md().m_FiveToneEncodeSeqs[4].reservedLength = 9;
    seq.Pager()->InUseCheck()->click();
    const FIVE_TONE_ENCODE_SEQ_DATA& s = md().m_FiveToneEncodeSeqs[4];
    EXPECT_STREQ(s.digits, "12345");
    EXPECT_EQ(s.time1, 14);
    EXPECT_EQ(s.time2, 0);
    // The first system in use is number 2, which is stored as index 1.
    EXPECT_EQ(s.system, 1);
    EXPECT_EQ(s.kind, 0);
    EXPECT_EQ(s.reservedText[0], 0);
    EXPECT_EQ(s.reservedLength, 0);
    EXPECT_EQ(seq.DigitsEdit()->text(), "12345");
    EXPECT_EQ(seq.DigitsEdit()->SyntaxMode(), 1);
    EXPECT_EQ(Form::Ctl<QLineEdit>(&seq, C5TEncodeSeqFrm::kIdTime1)->text(), "140");
    EXPECT_EQ(seq.Ctl<QComboBox>(C5TEncodeSeqFrm::kIdTime2)->currentText(), Form::Lang(TextId::FiveToneTimeOff));
}

TEST_F(FiveTonePagesTest, SequenceEditsPagingAndStore)
{
    Systems({1, 3});
    Sequences({1});
    auto& seq = Open<C5TEncodeSeqFrm>("C5TEncodeSeqFrm");
    EXPECT_TRUE(seq.Pager()->HasPagingControls());
    // Typed digits go through the symbol rule; leaving the page stores them.
    CDtmfEdit* digits = seq.DigitsEdit();
    digits->setFocus();
    // Puts the cursor behind the five digits, so the keys are added to them. The a becomes a
    // capital and the h is refused.
    digits->setCursorPosition(5);
    QTest::keyClicks(digits, QStringLiteral("(a1)h"));
    EXPECT_EQ(digits->text(), "12345(A1)");
    Choose(seq.Ctl<QComboBox>(C5TEncodeSeqFrm::kIdSystem), 2);
    Type(Form::Ctl<QLineEdit>(&seq, C5TEncodeSeqFrm::kIdTime1), QStringLiteral("255"));
    // Both times work in steps of 10 ms and round down: 255 becomes 250 and is stored as 25, and
    // 75 in the list's edit box becomes 70 and is stored as 7.
    EXPECT_EQ(Form::Ctl<QLineEdit>(&seq, C5TEncodeSeqFrm::kIdTime1)->text(), "250");
    auto* time2 = seq.Ctl<QComboBox>(C5TEncodeSeqFrm::kIdTime2);
    Type(time2->lineEdit(), QStringLiteral("75"));
    EXPECT_EQ(time2->currentText(), "70");
    // The typed text must also set the item data, because the display alone would not show which
    // value gets stored.
    EXPECT_EQ(time2->currentData().toInt(), 7);
    seq.StoreControls();
    const FIVE_TONE_ENCODE_SEQ_DATA& s = md().m_FiveToneEncodeSeqs[0];
    EXPECT_STREQ(s.digits, "12345(A1)");
    EXPECT_EQ(s.system, 2);
    EXPECT_EQ(s.time1, 25);
    EXPECT_EQ(s.time2, 7);

    // Go-to.
    struct Case
    {
        const char* typed;
        int first;
        int current;
    };
    // The box takes numbers from 1 while the pager counts from 0. Typing 17 gives index 16, the
    // first tab of its page; 0 and 129 lie outside the 128 sequences and change nothing; 128 gives
    // index 127 on the page of eight that starts at 120.
    for (const Case& c : {Case{"17", 16, 16}, Case{"0", 16, 16}, Case{"129", 16, 16}, Case{"128", 120, 127}}) {
        QLineEdit* go = seq.Pager()->GoToEdit();
        go->setText(QString::fromLatin1(c.typed));
        QTest::keyClick(go, Qt::Key_Return);
        EXPECT_EQ(seq.Pager()->FirstShown(), c.first) << c.typed;
        EXPECT_EQ(seq.Pager()->Current(), c.current) << c.typed;
    }
    EXPECT_EQ(seq.Pager()->Tabs()->tabText(0), "Seq 121");
    // The last page is shown, so there is nowhere further to go.
    EXPECT_FALSE(seq.Pager()->NextButton()->isEnabled());
    EXPECT_FALSE(seq.Pager()->LastButton()->isEnabled());
}

// ---- Telegrams ----

TEST_F(FiveTonePagesTest, TelegramSwitchMovesReferencesAndRefreshesPages)
{
    StandIns();
    Telegrams({1, 2, 5});
    md().m_Personalities[0].pttTelegram = 2;
    md().m_Personalities[0].extraTelegram1 = 2;
    md().m_FiveToneEmergency[3].telegram = 2;
    md().m_FiveToneContacts[9].telegram = 2;
    md().m_FiveToneAutoAck[0].telegram = 2;
    // The key's type is what makes its target a telegram reference; the move has to check it
    // before changing the target.
    md().m_Keys.call_type[1] = Rules::kTelegramKeyType;
    md().m_Keys.call_target[1] = 2;
    // Opened before the switch, so that its telegram list can show the refresh.
    auto& ack = Open<C5TAutoAckFrm>("C5TAutoAckFrm");
    EXPECT_EQ(Entries(ack.Ctl<QComboBox>(C5TAutoAckFrm::kIdTelegram)),
              (QStringList{"Tel1=1", "Tel2=2", "Tel5=5"}));
    auto& tel = Open<C5TEncodeTelFrm>("C5TEncodeTelFrm");
    ASSERT_TRUE(tel.Pager()->Tabs()->SelectTab(1));
    tel.Pager()->InUseCheck()->click();
    EXPECT_EQ(md().m_FiveToneTelegrams[1].unusedFlag, 0xFF);
    // References that need a telegram move from 2 to 1, the first one left, while the extra
    // telegram may be empty and goes to 0.
    EXPECT_EQ(md().m_Personalities[0].pttTelegram, 1);
    EXPECT_EQ(md().m_Personalities[0].extraTelegram1, 0);
    EXPECT_EQ(md().m_FiveToneEmergency[3].telegram, 1);
    EXPECT_EQ(md().m_FiveToneContacts[9].telegram, 1);
    EXPECT_EQ(md().m_FiveToneAutoAck[0].telegram, 1);
    EXPECT_EQ(md().m_Keys.call_target[1], 1);
    EXPECT_EQ(personality.runs, 1);
    EXPECT_EQ(emergency.runs, 1);
    EXPECT_EQ(contacts.runs, 1);
    EXPECT_EQ(callKeys.runs, 1);
    EXPECT_EQ(Entries(ack.Ctl<QComboBox>(C5TAutoAckFrm::kIdTelegram)), (QStringList{"Tel1=1", "Tel5=5"}));

    // Times: 105 ms is stored as 10, an empty time as 0.
    ASSERT_TRUE(tel.Pager()->Tabs()->SelectTab(4));
    auto* time = Form::Ctl<QLineEdit>(&tel, C5TEncodeTelFrm::kIdTime);
    Type(time, QStringLiteral("105"));
    EXPECT_EQ(time->text(), "100");
    tel.StoreControls();
    EXPECT_EQ(md().m_FiveToneTelegrams[4].timeValue, 10);
    // Clearing the box in code does not finish an edit, so StoreControls itself has to turn the
    // empty text into 0.
    time->clear();
    tel.StoreControls();
    EXPECT_EQ(md().m_FiveToneTelegrams[4].timeValue, 0);

    // Only telegram left.
    Telegrams({1});
    // Brings the pager back from telegram 5 to telegram 1, the one still in use, so the next click
    // is a request to switch that one off.
    tel.Pager()->Reset();
    tel.Pager()->InUseCheck()->click();
    EXPECT_EQ(md().m_FiveToneTelegrams[0].unusedFlag, 0);
    EXPECT_EQ(prompts.MessageTexts().value(0), Form::Lang(940));
}

TEST_F(FiveTonePagesTest, TelegramSwitchOffWithoutThePageRunsTheSameUpkeep)
{
    StandIns();
    Telegrams({1, 2});
    md().m_Personalities[63].keyTelegram[2] = 1;
    // Takes the telegram number counted from 1 and needs no open page. The reference in the last
    // place moves to telegram 2, the one left.
    EXPECT_TRUE(C5TEncodeTelFrm::RunTelegramSwitchOff(1));
    EXPECT_EQ(md().m_Personalities[63].keyTelegram[2], 2);
    EXPECT_EQ(personality.runs, 1);
    EXPECT_EQ(emergency.runs, 1);
    // Telegram 2 is now the only one, so the call reports failure and sends no notification; the
    // counter stays at 1.
    EXPECT_FALSE(C5TEncodeTelFrm::RunTelegramSwitchOff(2));
    EXPECT_EQ(personality.runs, 1);
}

// ---- Decode definitions ----

TEST_F(FiveTonePagesTest, DecodePositionBoxesFollowTheCodes)
{
    Systems({1});
    auto& def = Open<C5TDecodeDefineFrm>("C5TDecodeDefineFrm");
    EXPECT_FALSE(def.Pager()->HasPagingControls());
    EXPECT_EQ(def.Pager()->Tabs()->count(), 16);
    // The boxes of one code have consecutive ids. Code and position both count from 1, which is
    // why 1 is taken off each.
    auto box = [&](int code, int pos) { return def.Ctl<QCheckBox>(C5TDecodeDefineFrm::kIdBoxes[code - 1] + pos - 1); };
    CDtmfEdit* code1 = def.CodeEdit(1);
    // A bracketed group counts as one symbol: 1, 2, (A1) and 3 make four positions, although the
    // text has seven characters.
    code1->setText(QStringLiteral("12(A1)3"));
    for (int j = 1; j <= 16; ++j)
        EXPECT_EQ(box(1, j)->isEnabled(), j <= 4) << j;
    box(1, 4)->click();
    box(1, 2)->click();
    EXPECT_TRUE(box(1, 4)->isChecked());
    code1->setFocus();
    code1->end(false);
    // Removing the 3 leaves three symbols, so box 4 loses its tick as well as being disabled. Box
    // 2 still has a symbol and keeps its tick.
    QTest::keyClick(code1, Qt::Key_Backspace);
    EXPECT_FALSE(box(1, 4)->isChecked());
    EXPECT_FALSE(box(1, 4)->isEnabled());
    def.StoreControls();
    const FIVE_TONE_DECODE_DEF_DATA& d = md().m_FiveToneDecode[0];
    EXPECT_STREQ(d.code[0], "12(A1)");
    EXPECT_EQ(d.positionFlags[0][1], 1);
    EXPECT_EQ(d.positionFlags[0][3], 0);

    // Code count "2".
    auto* count = def.Ctl<QComboBox>(C5TDecodeDefineFrm::kIdCodeCount);
    // The item data is one less than the number of codes, so 1 asks for two. The change starts the
    // codes afresh: the ticks go, codes 1 and 2 read "12345", and code 3 is emptied and disabled.
    Choose(count, 1);
    EXPECT_FALSE(box(1, 2)->isChecked());
    EXPECT_EQ(def.CodeEdit(1)->text(), "12345");
    EXPECT_EQ(def.CodeEdit(2)->text(), "12345");
    EXPECT_EQ(def.CodeEdit(3)->text(), "");
    EXPECT_TRUE(def.CodeEdit(2)->isEnabled());
    EXPECT_FALSE(def.CodeEdit(3)->isEnabled());
    // Five symbols in code 2 enable boxes 1 to 5; box 6 has no symbol.
    EXPECT_TRUE(box(2, 5)->isEnabled());
    EXPECT_FALSE(box(2, 6)->isEnabled());
    EXPECT_FALSE(box(3, 1)->isEnabled());

    // The response list lacks data 7 and 10.
    auto* response = def.Ctl<QComboBox>(C5TDecodeDefineFrm::kIdListChoice1);
    EXPECT_EQ(response->findData(7), -1);
    EXPECT_EQ(response->findData(10), -1);
    EXPECT_GE(response->findData(8), 0);
}

// A code typed, stored, then typed back to the one the page showed when it
// opened, and stored again: the record holds what the box shows, by every
// way a store comes (the page's store, its deactivation).
TEST_F(FiveTonePagesTest, ADecodeCodeTypedBackIsStored)
{
    Systems({1});
    auto& def = Open<C5TDecodeDefineFrm>("C5TDecodeDefineFrm");
    const FIVE_TONE_DECODE_DEF_DATA& d = md().m_FiveToneDecode[0];
    CDtmfEdit* code1 = def.CodeEdit(1);
    const QString opened = code1->text();
    ASSERT_FALSE(opened.isEmpty());
    // Picks a code that differs from the opening one whatever that was, so the first store really
    // changes the record.
    const QString other = opened == QStringLiteral("12344") ? QStringLiteral("12345") : QStringLiteral("12344");
    for (bool deactivate : {false, true}) {
        SCOPED_TRACE(deactivate ? "deactivation" : "store");
        auto store = [&] {
            // Deactivation stores the page as well; activating it again puts it back in use for
            // the next round.
            if (deactivate) {
                def.PageDeactivated();
                def.PageActivated();
            } else {
                def.StoreControls();
            }
        };
        code1->setText(other);
        store();
        EXPECT_EQ(QString::fromLatin1(d.code[0]), other);
        // The record now holds the other code. A store that compared the box with the text shown
        // at opening would see no change and leave the wrong code in place.
        code1->setText(opened);
        store();
        EXPECT_EQ(QString::fromLatin1(d.code[0]), opened) << "the code typed back is not stored";
    }
}

TEST_F(FiveTonePagesTest, DecodeSwitchOnAndOffAndAcknowledgeLists)
{
    StandIns();
    Systems({2});
    FIVE_TONE_AUTO_ACK_DATA& a3 = md().m_FiveToneAutoAck[2];
    // Puts acknowledge entry 3 in use, so that a decode definition can refer to it later and lose
    // it again.
    Rules::StartAutoAck(a3, md());
    auto& def = Open<C5TDecodeDefineFrm>("C5TDecodeDefineFrm");
    ASSERT_TRUE(def.Pager()->Tabs()->SelectTab(3));
    // Fills the record with a value that none of the start values checked below has, so a field
    // that switching on fails to write is found. The flag is then set to keep the record out of
    // use.
    std::memset(&md().m_FiveToneDecode[3], 0x33, sizeof(FIVE_TONE_DECODE_DEF_DATA));
    md().m_FiveToneDecode[3].unusedFlag = 0xFF;
    def.Pager()->InUseCheck()->click();
    const FIVE_TONE_DECODE_DEF_DATA& d = md().m_FiveToneDecode[3];
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(d.option[k], 1) << k;
    EXPECT_EQ(d.timeChoice, 0);
    EXPECT_EQ(d.numberChoice, 0);
    EXPECT_EQ(d.listChoice2, 0);
    EXPECT_EQ(d.listChoice1, 0);
    EXPECT_EQ(d.autoAck1, 0);
    EXPECT_EQ(d.codeCount, 0);
    // The first system in use is number 2, stored as index 1.
    EXPECT_EQ(d.system, 1);
    EXPECT_STREQ(d.code[0], "12345");
    EXPECT_STREQ(d.code[1], "");
    EXPECT_EQ(d.positionFlags[2][15], 0);
    EXPECT_EQ(personality.runs, 1);
    def.Pager()->InUseCheck()->click();
    // Switching on and switching off each announce the decode table once.
    EXPECT_EQ(personality.runs, 2);
    EXPECT_TRUE(AllFF(&d, sizeof d));

    // An acknowledge entry switched off on its page shows as none.
    md().m_FiveToneDecode[0].autoAck1 = 3;
    md().m_FiveToneDecode[1] = md().m_FiveToneDecode[0];
    md().m_FiveToneDecode[1].autoAck1 = 0;
    md().m_FiveToneDecode[1].autoAck2 = 3;
    ASSERT_TRUE(def.Pager()->Tabs()->SelectTab(0));
    auto* ack1 = def.Ctl<QComboBox>(C5TDecodeDefineFrm::kIdAutoAck1);
    EXPECT_EQ(ack1->currentData().toInt(), 3);
    auto& ack = Open<C5TAutoAckFrm>("C5TAutoAckFrm");
    ASSERT_TRUE(ack.Pager()->Tabs()->SelectTab(2));
    ack.Pager()->InUseCheck()->click();
    EXPECT_EQ(md().m_FiveToneDecode[0].autoAck1, 0);
    EXPECT_EQ(md().m_FiveToneDecode[1].autoAck2, 0);
    EXPECT_EQ(ack1->currentText(), Form::Lang(2844));
    // Entry 3 has left the list of the open decode page, and the none entry is selected because
    // the reference was cleared.
    EXPECT_EQ(Entries(ack1), (QStringList{Form::Lang(2844) + "=0", Form::Lang(2845) + "1=1"}));

    // Switching an unused entry on clears references left from a loaded file.
    md().m_FiveToneDecode[0].autoAck2 = 4;
    ASSERT_TRUE(ack.Pager()->Tabs()->SelectTab(3));
    ack.Pager()->InUseCheck()->click();
    EXPECT_EQ(md().m_FiveToneDecode[0].autoAck2, 0);
    EXPECT_EQ(md().m_FiveToneAutoAck[3].unusedFlag, 0);
    EXPECT_EQ(md().m_FiveToneAutoAck[3].option2, 1);
}

// ---- Status and acknowledge entries ----

TEST_F(FiveTonePagesTest, StatusEntries)
{
    auto& page = Open<C5TStatusFrm>("C5TStatusFrm");
    // Records count from 1 here: 10 is the entry with index 9, on the second page of tabs.
    ASSERT_TRUE(page.Pager()->GoToRecord(10));
    page.Pager()->InUseCheck()->click();
    const FIVE_TONE_STATUS_DATA& s = md().m_FiveToneStatus[9];
    EXPECT_EQ(std::u16string(s.name), u"Status 10");
    EXPECT_STREQ(s.code, "123");
    EXPECT_EQ(s.number, 10);
    Type(page.Ctl<QLineEdit>(C5TStatusFrm::kIdCode), QStringLiteral("1f"));
    EXPECT_EQ(page.Ctl<QLineEdit>(C5TStatusFrm::kIdCode)->text(), "1F");
    page.StoreControls();
    // The shorter code must be stored with its end mark; otherwise the old "123" would leave
    // "1F3".
    EXPECT_STREQ(s.code, "1F");
    EXPECT_EQ(page.Pager()->Tabs()->tabText(1), "Status 10");
}

TEST_F(FiveTonePagesTest, StatusTabsFollowTheEntryNumbers)
{
    // Entry 2 in use with a number outside 1..64, entry 3 marked out of use
    // but carrying its number, entry 4 in use with its own number.
    FreeAll(md().m_FiveToneStatus);
    Rules::StartStatus(md().m_FiveToneStatus[0], 0);
    Rules::StartStatus(md().m_FiveToneStatus[1], 1);
    md().m_FiveToneStatus[1].number = 65;
    md().m_FiveToneStatus[2].number = 3;
    Rules::StartStatus(md().m_FiveToneStatus[3], 3);
    md().m_FiveToneStatus[4].number = 0;
    auto& page = Open<C5TStatusFrm>("C5TStatusFrm");
    CSubTabCtrl* tabs = page.Pager()->Tabs();
    // A tab is drawn as enabled when the entry carries its own number, whatever its flag says.
    // Entry 2 carries 65 and entry 5 carries 0, so both are off; entry 3 is on although out of
    // use; entries 6 to 8 are still filled with 0xFF.
    const bool drawn[] = {true, false, true, true, false, false, false, false};
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(tabs->IsTabEnabled(t), drawn[t]) << "tab " << t;
    // Entry 2 is still shown with its values.
    ASSERT_TRUE(page.Pager()->GoToRecord(2));
    // The check box follows the flag and not the number, so entry 2 is ticked while its tab stays
    // greyed out.
    EXPECT_TRUE(page.Pager()->InUseCheck()->isChecked());
    EXPECT_EQ(page.Ctl<QLineEdit>(C5TStatusFrm::kIdName)->text(), "Status 2");
    EXPECT_EQ(page.Ctl<QLineEdit>(C5TStatusFrm::kIdCode)->text(), "123");
    EXPECT_FALSE(tabs->IsTabEnabled(1));
    // Paging away and back draws the tabs again by the numbers.
    page.Pager()->ShowNextPage();
    for (int t = 0; t < 8; ++t)
        EXPECT_FALSE(tabs->IsTabEnabled(t)) << "second page, tab " << t;
    page.Pager()->ShowFirstPage();
    EXPECT_TRUE(tabs->IsTabEnabled(0));
    EXPECT_TRUE(tabs->IsTabEnabled(2));
}

TEST_F(FiveTonePagesTest, AcknowledgeTimeAndChannel)
{
    config.ClearChannels();
    config.PutAnalog(3, u"A3", 150.0, 150.0);
    md().m_FiveToneAutoAck[0].channel = 9;  // not an offered channel
    auto& page = Open<C5TAutoAckFrm>("C5TAutoAckFrm");
    auto* channel = page.Ctl<QComboBox>(C5TAutoAckFrm::kIdChannel);
    EXPECT_FALSE(channel->isEnabled());
    EXPECT_EQ(Entries(channel), (QStringList{Form::Lang(4879) + "=0", "A3=3"}));
    EXPECT_EQ(channel->currentText(), Form::Lang(4879));
    auto* time = page.Ctl<QComboBox>(C5TAutoAckFrm::kIdTime);
    struct Case
    {
        const char* typed;
        int stored;
    };
    // The stored value is the time divided by 20: 60 gives 3 and 5100 gives 255. A time of 30 is
    // too short and "abc" is no number, so both store 0 and show the off text.
    for (const Case& c : {Case{"30", 0}, Case{"60", 3}, Case{"5100", 255}, Case{"abc", 0}}) {
        Type(time->lineEdit(), QString::fromLatin1(c.typed));
        page.StoreControls();
        EXPECT_EQ(md().m_FiveToneAutoAck[0].timeSetting, c.stored) << c.typed;
        if (c.stored == 0)
            EXPECT_EQ(time->currentText(), Form::Lang(TextId::ToneOff)) << c.typed;
    }
    EXPECT_EQ(md().m_FiveToneAutoAck[0].channel, 0) << "stored as none, as shown";
}

// The options are taken from their boxes whenever an entry is stored: a
// file's option 1 of 9 (the file keeps it in a byte of its own) shows
// ticked and the visit stores it as 1, so the next save writes what the box
// showed; a box unticked stores 0. A second visit changes nothing.
TEST_F(FiveTonePagesTest, AcknowledgeOptionsAreTakenFromTheirBoxes)
{
    ConfigScope fiveTone({u"QV465", 2, 2});
    // Turns the machine data into the bytes of a saved file, held in memory, so two states can be
    // compared as files.
    const auto saved = [](CMachineData& d) {
        CTreeFile image;
        EXPECT_TRUE(d.SaveImage(image));
        return image.Bytes();
    };
    // Reads such bytes into new machine data, which shares nothing with the data they came from.
    const auto loaded = [](const std::vector<std::uint8_t>& bytes) {
        auto d = std::make_unique<CMachineData>();
        CTreeFile image(bytes);
        EXPECT_TRUE(d->LoadImage(image));
        return d;
    };
    fiveTone.md().m_FiveToneAutoAck[0].option1 = 9;
    std::unique_ptr<CMachineData> file = loaded(saved(fiveTone.md()));
    ASSERT_EQ(file->m_FiveToneAutoAck[0].option1, 9) << "the file keeps option 1 as a byte";
    // The pages and md() now work on the loaded data. It is a local of this test, so the pointer
    // has to be set back before the test ends.
    g_pMachineData = file.get();
    // What the file should hold once the entry is stored as the box shows it.
    std::unique_ptr<CMachineData> expected = loaded(saved(*file));
    expected->m_FiveToneAutoAck[0].option1 = 1;
    const std::vector<std::uint8_t> shownFile = saved(*expected);

    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        auto& page = Open<C5TAutoAckFrm>("C5TAutoAckFrm");
        EXPECT_TRUE(page.Ctl<QCheckBox>(C5TAutoAckFrm::kIdOption1)->isChecked());
        page.PageDeactivated();
        EXPECT_EQ(file->m_FiveToneAutoAck[0].option1, 1);
        EXPECT_TRUE(saved(*file) == shownFile) << "the saved file holds another option than the box showed";
        // Closes the page completely, so the second visit loads a new one from the record and does
        // not find the controls as they were left.
        open.clear();
        pages.clear();
    }
    // Unticked through its box: 0, through a save and a load.
    auto& page = Open<C5TAutoAckFrm>("C5TAutoAckFrm");
    auto* option1 = page.Ctl<QCheckBox>(C5TAutoAckFrm::kIdOption1);
    option1->setFocus();
    // The space key toggles the focused check box as a user would, so the page sees a real change.
    QTest::keyClick(option1, Qt::Key_Space);
    ASSERT_FALSE(option1->isChecked());
    page.PageDeactivated();
    EXPECT_EQ(loaded(saved(*file))->m_FiveToneAutoAck[0].option1, 0);
    // The page goes while the data it works on still exists; the fixture's own clean-up would run
    // after file is destroyed.
    open.clear();
    pages.clear();
    g_pMachineData = &fiveTone.md();
}

} // namespace
