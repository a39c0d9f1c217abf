// The signalling personality page driven through its tabs, in-use box,
// decode boxes and lists, in both signalling sets: switching off with the
// channel move, the decode-system check, the layouts by model and set, the
// telegram lists and the reload the decode and telegram pages run.
#include "pages/channels/EditorFixture.h"

#include "common/TextIdsPageBase.h"
#include "common/TextIdsSignalling.h"
#include "common/controls/SubTabCtrl.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "model/ModelChanges.h"
#include "pages/signalling/PersonalFrm.h"
#include "pages/signalling/PersonalRules.h"
#include "shell/MainFrame.h"
#include "support/RecordBytes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include <cstring>
#include <memory>
#include <vector>

using namespace channel_test;
using namespace editor_test;

namespace {

using F = CPersonalFrm;
using P = PERSONALITY_DATA;

// The model and region a test configuration is made for. In these tests region 2 gives the 5-tone
// set, while 1, 3 and 4 give the other one.
struct Radio
{
    const char16_t* model;
    int region;
};

// Holds one configuration, the scripted prompts and the personality page under test. A test
// changes the records through Per() and md() first, opens the page with Open(), works its
// controls, and compares the records again after PageDeactivated(), which stores what the controls
// show.
class PersonalPage
{
public:
    // The flags are globals shared by all tests in the process, so they are reset here; otherwise
    // a change recorded by an earlier test would make a check of g_bConfigModified pass by itself.
    explicit PersonalPage(const Radio& radio) : config(RadioChoice{.model = radio.model, .region = radio.region})
    {
        g_bConfigModified = false;
        g_MainFrameClosing = false;
        config.ClearChannels();
    }
    ~PersonalPage()
    {
        // The page is destroyed before the configuration and the prompts it works with. It is also
        // the last member declared, so a new member the page depends on belongs above it.
        page.reset();
    }
    AppDirScope app;
    ConfigScope config;
    ScriptedPrompts prompts;
    std::unique_ptr<F> page;

    CMachineData& md() { return *g_pMachineData; }
    // Takes the 1-based personality number, whereas the tabs of the page count from 0.
    P& Per(int n) { return md().m_Personalities[n - 1]; }
    // Makes personality n a used record directly in the data: the zero fill sets unusedFlag to 0,
    // and decode kind 1 is DTMF. The tests call it before Open(), so the page starts from this
    // state.
    void InUse(int n)
    {
        std::memset(&Per(n), 0, sizeof(P));
        Per(n).number = static_cast<std::uint8_t>(n);
        Per(n).decodeKind = 1;
    }
    // May be called again to reopen the page. The new page is built before the old one is
    // destroyed by the assignment, and control pointers taken from the old page must not be used
    // afterwards.
    F& Open()
    {
        page = std::make_unique<F>();
        page->InitialUpdate();
        page->show();
        return *page;
    }
    QComboBox* List(int id) { return Form::Ctl<QComboBox>(page.get(), id); }
    // Decode boxes are numbered from 1 and have consecutive control IDs.
    QCheckBox* Box(int k) { return Form::Ctl<QCheckBox>(page.get(), F::kIdDecodeFirst + k - 1); }
    void ClickInUse() { page->Pager()->InUseCheck()->click(); }
    // Controls are found by their ID as object name. The test is relative to the page, so it
    // reports whether the layout hides the control, not whether a window is on screen. A control
    // that does not exist counts as not shown.
    bool Shown(int id)
    {
        auto* w = page->findChild<QWidget*>(QString::number(id));
        return w != nullptr && w->isVisibleTo(page.get());
    }
};

TEST(PersonalFrmTest, TheOnlyPersonalityInUseStaysOn)
{
    PersonalPage t({u"QV465", 4});
    // The whole record is copied before the page opens, so the last check covers every byte and
    // not just the in-use flag.
    const P before = t.Per(1);
    t.Open();
    t.ClickInUse();
    EXPECT_TRUE(t.page->Pager()->InUseCheck()->isChecked());
    EXPECT_EQ(t.prompts.MessageTexts(), QStringList{Lang(TextId::PhoneLastInUse)});
    EXPECT_TRUE(SameBytes(before, t.Per(1)));
}

TEST(PersonalFrmTest, SwitchingOffMovesItsChannelsToTheHighestInUse)
{
    PersonalPage t({u"QV465", 4});
    // Together with personality 1 of the new configuration, 1, 3 and 5 are now in use. After 3 is
    // switched off, 5 is the highest left and must receive its channels, although 1 is in use too.
    t.InUse(3);
    t.InUse(5);
    t.config.PutAnalog(1, u"A1").personality = 3;
    t.config.PutAnalog(2, u"A2").personality = 1;
    t.config.PutAnalog(4, u"A4").personality = 5;
    t.config.PutAnalog(6, u"A6").personality = 3;
    t.Open();
    // Tab 2 is personality 3, as tabs count from 0.
    ASSERT_TRUE(t.page->Pager()->Tabs()->SelectTab(2));
    ASSERT_EQ(t.page->CurrentIndex(), 2);
    t.ClickInUse();
    EXPECT_TRUE(t.prompts.MessageTexts().isEmpty());
    const P& off = t.Per(3);
    // A personality switched off is not just flagged: its whole record becomes 0xFF.
    EXPECT_TRUE(std::all_of(reinterpret_cast<const unsigned char*>(&off),
                            reinterpret_cast<const unsigned char*>(&off) + sizeof off,
                            [](unsigned char b) { return b == 0xFF; }));
    EXPECT_EQ(t.md().m_Channels[0].personality, 5);
    EXPECT_EQ(t.md().m_Channels[5].personality, 5);
    // Channels 2 and 4 did not use personality 3 and keep their values, 1 and 5.
    EXPECT_EQ(t.md().m_Channels[1].personality, 1);
    EXPECT_EQ(t.md().m_Channels[3].personality, 5);
    EXPECT_FALSE(t.page->Pager()->Tabs()->IsTabEnabled(2));
}

TEST(PersonalFrmTest, FiveToneDecodeBoxesOfDifferentSystemsAreRefused)
{
    struct Case
    {
        int system2;
        bool accepted;
    };
    // Definition 1 belongs to system 1. A second definition of system 3 conflicts with it, one of
    // system 1 does not, so the second case shows that the refusal depends on the system and not
    // on the number of boxes.
    for (const Case c : {Case{3, false}, Case{1, true}}) {
        SCOPED_TRACE(c.system2);
        PersonalPage t({u"QV465", 2});
        for (FIVE_TONE_DECODE_DEF_DATA& d : t.md().m_FiveToneDecode)
            d.unusedFlag = 0xFF;
        t.md().m_FiveToneDecode[0].unusedFlag = 0;
        t.md().m_FiveToneDecode[0].system = 1;
        t.md().m_FiveToneDecode[1].unusedFlag = 0;
        t.md().m_FiveToneDecode[1].system = static_cast<std::uint8_t>(c.system2);
        t.Open();
        ASSERT_TRUE(t.Box(1)->isEnabled());
        EXPECT_FALSE(t.Box(3)->isEnabled()) << "definition 3 is not in use";
        t.Box(1)->click();
        EXPECT_TRUE(t.Box(1)->isChecked()) << "a single box is always accepted";
        // The check runs on the click itself: a refused box is unchecked again and a message is
        // shown, so the conflict does not reach the record stored below.
        t.Box(2)->click();
        EXPECT_EQ(t.Box(2)->isChecked(), c.accepted);
        EXPECT_EQ(t.prompts.MessageTexts().isEmpty(), c.accepted);
        if (!c.accepted)
            EXPECT_EQ(t.prompts.MessageTexts().front(), Lang(TextId::PersDecodeSystems));
        // Leaving the page stores the boxes, which makes the result readable in the record.
        t.page->PageDeactivated();
        EXPECT_EQ(t.Per(1).decodeSelect[0], 1);
        EXPECT_EQ(t.Per(1).decodeSelect[1], c.accepted ? 1 : 0);
    }
}

TEST(PersonalFrmTest, DtmfOnlyModelShowsAndStoresDtmfAndLeavesTheFiveToneBytes)
{
    PersonalPage t({u"ZN395Q", 4});
    t.Per(1).decodeKind = 0;
    // Distinctive values in two 5-tone fields, so that a store which touched them on this model
    // would break the byte comparison.
    t.Per(1).pttTelegram = 0x37;
    t.Per(1).keyTelegram[4] = 0x21;
    P want = t.Per(1);
    // The expected record differs from the stored one in this single byte.
    want.decodeKind = 1;
    t.Open();
    ASSERT_TRUE(t.Shown(F::kIdDecodeKind));
    EXPECT_EQ(t.List(F::kIdDecodeKind)->count(), 1);
    EXPECT_EQ(t.List(F::kIdDecodeKind)->itemText(0), "DTMF");
    EXPECT_EQ(t.List(F::kIdDecodeKind)->currentData().toInt(), 1);
    // The 2-tone kind the list cannot show is shown as DTMF and stored as 1
    // by a visit; the 5-tone bytes stay.
    t.page->PageDeactivated();
    EXPECT_TRUE(SameBytes(want, t.Per(1))) << "a visit stores the kind shown";
    ASSERT_TRUE(t.Box(1)->isEnabled());
    t.Box(1)->click();
    // Taken from the box after the click, since the click toggles whatever the new configuration
    // had selected.
    want.decodeSelect[0] = t.Box(1)->isChecked() ? 1 : 0;
    t.page->PageDeactivated();
    EXPECT_TRUE(SameBytes(want, t.Per(1))) << "the selection stored; the 5-tone bytes unchanged";
    t.page->close();
    EXPECT_TRUE(g_bConfigModified);
}

// Each list shows its first entry for a value it does not offer, and a
// store of the personality, a visit's included, writes that entry's data:
// outside the 5-tone set the decode kind (2-tone first, DTMF alone on the
// DTMF-only model); in the 5-tone set the telegrams ("a stored telegram
// number that no item carries shows the first item and is stored as that
// item's number (0 in the lists with none)"). Each row: bytes as stored, and
// as a visit must leave them; a second visit changes nothing.
TEST(PersonalFrmTest, AVisitStoresTheEntryEachListShows)
{
    // The two functions edit a personality: "in" prepares the stored bytes, and "out" turns a copy
    // of them into what a visit must leave. They are plain function pointers, so the lambdas in
    // the table cannot capture anything.
    struct Case
    {
        const char* name;
        Radio radio;
        std::vector<int> telegramsInUse;
        void (*in)(P&);
        void (*out)(P&);
    };
    // For rows where a visit must leave the record as it is. Such rows also expect the
    // configuration to stay unmodified.
    const auto same = [](P&) {};
    const Case cases[] = {
        {"ZN395Q: 2-tone becomes DTMF", {u"ZN395Q", 4}, {1}, [](P& p) { p.decodeKind = 0; },
         [](P& p) { p.decodeKind = 1; }},
        {"ZN395Q: 0xFF becomes DTMF", {u"ZN395Q", 4}, {1}, [](P& p) { p.decodeKind = 0xFF; },
         [](P& p) { p.decodeKind = 1; }},
        {"ZN395Q: DTMF as it is", {u"ZN395Q", 4}, {1}, [](P& p) { p.decodeKind = 1; }, same},
        {"both tables: 2-tone as it is", {u"QV465", 4}, {1}, [](P& p) { p.decodeKind = 0; }, same},
        {"both tables: a kind beyond them shows 2-tone", {u"QV465", 4}, {1}, [](P& p) { p.decodeKind = 7; },
         [](P& p) { p.decodeKind = 0; }},
        {"outside the 5-tone set the telegrams stay", {u"QV465", 4}, {2},
         [](P& p) {
             // Telegram 9 is not in use here, but this set does not show the telegram lists, so
             // the value must survive the visit.
             p.decodeKind = 1;
             p.pttTelegram = 9;
             p.pttSecondTelegram = 9;
         },
         same},
        {"5-tone: telegrams 9 and 0 where 2 and 7 are offered", {u"QV465", 2}, {2, 7},
         [](P& p) {
             // The offered numbers are 2 and 7. The PTT telegram 9 and the key telegrams 0 and
             // 0xFF match neither and become 2, the first item. The second PTT telegram and the
             // extra telegrams have an item for none in front, so there 9 and 1 become 0, and a
             // stored 0 stays.
             p.pttTelegram = 9;
             p.pttSecondTelegram = 9;
             p.keyTelegram[0] = 7;
             p.keyTelegram[3] = 0;
             p.keyTelegram[5] = 0xFF;
             p.extraTelegram1 = 0;
             p.extraTelegram2 = 1;
             p.decodeKind = 0x55;  // not stored in this set
         },
         [](P& p) {
             p.pttTelegram = 2;
             p.pttSecondTelegram = 0;
             p.keyTelegram[3] = 2;
             p.keyTelegram[5] = 2;
             p.extraTelegram2 = 0;
         }},
        {"5-tone: telegrams offered stay", {u"QV465", 2}, {2, 7},
         [](P& p) {
             p.pttTelegram = 7;
             p.pttSecondTelegram = 2;
             std::memset(p.keyTelegram, 7, sizeof p.keyTelegram);
             p.extraTelegram1 = 7;
             p.extraTelegram2 = 0;
         },
         same},
        {"5-tone: no telegram in use", {u"QV465", 2}, {},
         [](P& p) {
             p.pttTelegram = 1;
             p.pttSecondTelegram = 1;
             std::memset(p.keyTelegram, 1, sizeof p.keyTelegram);
         },
         [](P& p) {
             // With no telegram in use the lists without a none item are empty and 0xFF is stored,
             // while the second PTT telegram still has its none item and becomes 0.
             p.pttTelegram = 0xFF;
             p.pttSecondTelegram = 0;
             std::memset(p.keyTelegram, 0xFF, sizeof p.keyTelegram);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PersonalPage t(c.radio);
        for (FIVE_TONE_TELEGRAM_DATA& g : t.md().m_FiveToneTelegrams)
            g.unusedFlag = 0xFF;
        for (int n : c.telegramsInUse)
            t.md().m_FiveToneTelegrams[n - 1].unusedFlag = 0;
        // The record starts from zeros with telegram 7 in the PTT and key fields. 7 is offered in
        // both rows that have telegrams 2 and 7 in use, so fields such a row does not mention keep
        // their value. The number has to be set again because the fill clears it.
        std::memset(&t.Per(1), 0, sizeof(P));
        t.Per(1).number = 1;
        std::memset(t.Per(1).keyTelegram, 7, sizeof t.Per(1).keyTelegram);
        t.Per(1).pttTelegram = 7;
        c.in(t.Per(1));
        P want = t.Per(1);
        c.out(want);
        // Tells whether the first visit is expected to alter the record, and with it the modified
        // flag.
        const bool changes = !SameBytes(want, t.Per(1));
        // Personality 2 is not the one shown, so its bytes must survive both visits.
        const P second = t.Per(2);
        // The first visit may replace values the lists do not offer. The second starts from the
        // result and must find nothing to store, so its modified flag has to stay false.
        for (int visit = 0; visit < 2; ++visit) {
            g_bConfigModified = false;
            t.Open();
            t.page->PageActivated();
            t.page->PageDeactivated();
            t.page->close();
            t.page.reset();
            EXPECT_TRUE(SameBytes(want, t.Per(1))) << visit;
            EXPECT_TRUE(SameBytes(second, t.Per(2))) << visit;
            EXPECT_EQ(g_bConfigModified, changes && visit == 0) << visit;
        }
    }
}

TEST(PersonalFrmTest, LayoutByModelAndSet)
{
    struct Case
    {
        Radio radio;
        int caption;
        bool fiveTone;
    };
    // The caption depends on the model as well as the set: QV465 changes its caption between sets
    // 2 and 4, while QV005 and QL625 both show the templates caption although just one of them has
    // the 5-tone layout.
    const Case cases[] = {
        {{u"QV465", 2}, TextId::EdPersonality5Tone, true}, {{u"QV465", 4}, TextId::EdPersonalityMdc, false},
        {{u"QV462Id", 1}, TextId::EdPersonalityMdc, false}, {{u"QV365", 2}, TextId::EdPersonality5Tone, true},
        {{u"QV005", 2}, TextId::NavPersonalityTemplates, true}, {{u"QL625", 3}, TextId::NavPersonalityTemplates, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromStdU16String(c.radio.model).toStdString() + " set " + std::to_string(c.radio.region));
        PersonalPage t(c.radio);
        t.Open();
        EXPECT_EQ(t.page->PageCaption(), CLangText::GetLangString(c.caption));
        // The two layouts exclude each other: the PTT and key groups belong to the 5-tone set, the
        // decode kind list to the other one.
        EXPECT_EQ(t.Shown(F::kIdPttGroup), c.fiveTone);
        EXPECT_EQ(t.Shown(F::kIdKeyGroup), c.fiveTone);
        EXPECT_EQ(t.Shown(F::kIdDecodeKind), !c.fiveTone);
        // These two controls stay hidden in both layouts.
        EXPECT_FALSE(t.Shown(F::kIdPttModeOption));
        EXPECT_FALSE(t.Shown(F::kIdExtraChoice));
        // These models offer both 2-tone and DTMF, unlike ZN395Q, whose list has one entry.
        if (!c.fiveTone)
            EXPECT_EQ(t.List(F::kIdDecodeKind)->count(), 2);
    }
}

TEST(PersonalFrmTest, TelegramListsAreBuiltWhenThePageOpens)
{
    PersonalPage t({u"QV465", 2});
    for (FIVE_TONE_TELEGRAM_DATA& g : t.md().m_FiveToneTelegrams)
        g.unusedFlag = 0xFF;
    t.md().m_FiveToneTelegrams[1].unusedFlag = 0;  // telegram 2
    t.md().m_FiveToneTelegrams[6].unusedFlag = 0;  // telegram 7
    t.Per(1).pttMode = 1;
    t.Per(1).pttTelegram = 9;         // carried by no item
    t.Per(1).pttSecondTelegram = 9;   // a list with the none item
    t.Per(1).keyFunction[0] = 1;
    t.Per(1).keyTelegram[0] = 7;
    t.Open();
    QComboBox* ptt = t.List(F::kIdPttTelegram);
    ASSERT_EQ(ptt->count(), 2);
    // The item text is padded to two characters, while the item data carries the plain number that
    // is stored.
    EXPECT_EQ(ptt->itemText(0), " 2");
    EXPECT_EQ(ptt->currentData().toInt(), 2);
    EXPECT_EQ(t.List(F::kIdPttSecondTelegram)->itemText(0), Lang(TextId::PersNoTelegram));
    EXPECT_EQ(t.List(F::kIdKeyTelegramFirst)->currentData().toInt(), 7);
    EXPECT_TRUE(t.List(F::kIdKeyTelegramFirst)->isEnabled()) << "key row 1 sends its telegram";
    // Each key row's telegram list depends on that row's own function; row 1 was given function 1
    // above, row 2 was not.
    EXPECT_FALSE(t.List(F::kIdKeyTelegramFirst + 1)->isEnabled());
    // A telegram switched on now is offered only after reopening.
    t.md().m_FiveToneTelegrams[3].unusedFlag = 0;
    // A reload refreshes the values and the enabled state but not the items of the telegram lists,
    // so the count stays at 2.
    t.page->ReloadCurrentPersonality();
    EXPECT_EQ(ptt->count(), 2);
    // Telegrams no list entry carries are stored as the entry shown.
    t.page->PageDeactivated();
    EXPECT_EQ(t.Per(1).pttTelegram, 2);
    EXPECT_EQ(t.Per(1).pttSecondTelegram, 0);
    EXPECT_EQ(t.Per(1).keyTelegram[0], 7);
    // The new page builds its lists again and finds telegrams 2, 4 and 7. The pointer ptt belonged
    // to the old page and is not valid from here on.
    t.Open();
    EXPECT_EQ(t.List(F::kIdPttTelegram)->count(), 3);
    // PTT mode at its first item disables the PTT telegram.
    t.List(F::kIdPttMode)->setCurrentIndex(0);
    EXPECT_FALSE(t.List(F::kIdPttTelegram)->isEnabled());
}

TEST(PersonalFrmTest, DecodeBoxesFollowTheTableAndSwitchingOnSelectsDtmf)
{
    PersonalPage t({u"QV465", 4});
    // Entry 1 is in use just in the 2-tone table and entry 2 just in the DTMF table, so changing
    // the decode kind must swap which of the two boxes is enabled.
    for (int k = 0; k < 16; ++k) {
        t.md().m_TwoToneDecode[k].unusedFlag = k == 0 ? 0 : 0xFF;
        t.md().m_DtmfDecode[k].unusedFlag = k == 1 ? 0 : 0xFF;
    }
    t.Per(1).decodeKind = 0;
    t.Per(1).decodeSelect[0] = 1;
    t.Per(1).decodeSelect[1] = 1;
    t.Open();
    auto* group = t.page->findChild<QGroupBox*>(QString::number(F::kIdDecodeGroup));
    EXPECT_EQ(group->title(), Lang(TextId::Nav2ToneDecode));
    EXPECT_TRUE(t.Box(1)->isEnabled());
    EXPECT_FALSE(t.Box(2)->isEnabled());
    EXPECT_TRUE(t.Box(2)->isChecked()) << "a disabled box keeps its mark";
    // Item 1 is DTMF. The title and the enabled boxes follow at once, before anything is stored.
    t.List(F::kIdDecodeKind)->setCurrentIndex(1);
    EXPECT_EQ(group->title(), Lang(TextId::NavDtmfDecode));
    EXPECT_FALSE(t.Box(1)->isEnabled());
    EXPECT_TRUE(t.Box(1)->isChecked());
    EXPECT_TRUE(t.Box(2)->isEnabled());
    t.page->PageDeactivated();
    EXPECT_EQ(t.Per(1).decodeKind, 1);
    // Entry 1 is not in use in the DTMF table, so its box is disabled, yet its mark is still
    // written to the record.
    EXPECT_EQ(t.Per(1).decodeSelect[0], 1) << "stored with its mark";

    // Switching personality 2 on: DTMF, no decode box, 5-tone bytes 0xFF.
    ASSERT_TRUE(t.page->Pager()->Tabs()->SelectTab(1));
    t.ClickInUse();
    EXPECT_EQ(t.List(F::kIdDecodeKind)->currentData().toInt(), 1);
    // Box 2 was checked for personality 1, so this also shows that the marks were not carried
    // over.
    EXPECT_FALSE(t.Box(2)->isChecked());
    EXPECT_EQ(t.Per(2).unusedFlag, 0);
    EXPECT_EQ(t.Per(2).number, 2);
    EXPECT_EQ(t.Per(2).decodeKind, 1);
    EXPECT_EQ(t.Per(2).pttTelegram, 0xFF);
    EXPECT_EQ(t.Per(2).decodeSelect[1], 0);
    EXPECT_TRUE(t.page->Pager()->Tabs()->IsTabEnabled(1));
}

// Personality 2 switched on is stored whole as the page then shows it, on a
// model of each decode kind list and in the 5-tone set, whatever the boxes
// and lists showed for personality 1 before.
TEST(PersonalFrmTest, SwitchingOnStoresTheWholeRecordAsShown)
{
    struct Case
    {
        Radio radio;
        bool fiveTone;
    };
    const Case cases[] = {{{u"QV465", 4}, false}, {{u"ZN395Q", 4}, false}, {{u"QV465", 2}, true}};
    for (const Case& c : cases) {
        // Personality 1 is shown first with all boxes clear or all set. The set ones would end up
        // in personality 2 if switching on stored the old state of the controls.
        for (std::uint8_t shownBefore : {std::uint8_t{0}, std::uint8_t{1}}) {
            SCOPED_TRACE(QString::fromStdU16String(c.radio.model).toStdString() + " set "
                         + std::to_string(c.radio.region) + ", boxes of personality 1: " + std::to_string(shownBefore));
            PersonalPage t(c.radio);
            for (FIVE_TONE_TELEGRAM_DATA& g : t.md().m_FiveToneTelegrams)
                g.unusedFlag = 0xFF;
            // Telegram 5 is the lowest one in use, hence the first item and the value expected in
            // the lists without a none item.
            t.md().m_FiveToneTelegrams[4].unusedFlag = 0;  // telegram 5
            t.md().m_FiveToneTelegrams[8].unusedFlag = 0;  // telegram 9
            // All entries are in use in each decode table, so every box is enabled. The 5-tone
            // definitions share system 1, which keeps the decode-system check from interfering.
            for (int k = 0; k < 16; ++k) {
                t.md().m_TwoToneDecode[k].unusedFlag = 0;
                t.md().m_DtmfDecode[k].unusedFlag = 0;
                t.md().m_FiveToneDecode[k].unusedFlag = 0;
                t.md().m_FiveToneDecode[k].system = 1;
                t.Per(1).decodeSelect[k] = shownBefore;
            }
            std::memset(&t.Per(2), 0xFF, sizeof(P));
            t.Open();
            ASSERT_TRUE(t.page->Pager()->Tabs()->SelectTab(1));
            t.ClickInUse();

            P want;
            // The expected record starts as 0xFF and receives the fields the switch must set. In
            // the 5-tone set decodeKind therefore remains 0xFF, and in the other set the telegram
            // and key fields do.
            std::memset(&want, 0xFF, sizeof want);
            want.unusedFlag = 0;
            want.number = 2;
            std::memset(want.decodeSelect, 0, sizeof want.decodeSelect);
            if (c.fiveTone) {
                want.pttMode = 0;
                want.pttModeOption = 0;
                want.pttTelegram = 5;
                want.pttSecondTelegram = 0;
                std::memset(want.keyFunction, 0, sizeof want.keyFunction);
                std::memset(want.keyTelegram, 5, sizeof want.keyTelegram);
                want.extraTelegram1 = 0;
                want.extraTelegram2 = 0;
                want.keyOption = 0;
                want.extraChoice = 0;
                want.extraFlag = 0;
            } else {
                want.decodeKind = 1;
                EXPECT_EQ(t.List(F::kIdDecodeKind)->currentData().toInt(), 1);
            }
            // Compared before the page is left, so the switch itself must have stored the complete
            // record.
            EXPECT_TRUE(SameBytes(want, t.Per(2)));
            for (int k = 1; k <= 16; ++k)
                EXPECT_FALSE(t.Box(k)->isChecked()) << k;
            if (c.fiveTone) {
                EXPECT_EQ(t.List(F::kIdPttTelegram)->currentData().toInt(), 5);
                EXPECT_EQ(t.List(F::kIdPttSecondTelegram)->currentIndex(), 0);
            }
            // The page shows what is stored: leaving it stores nothing more.
            t.page->PageDeactivated();
            EXPECT_TRUE(SameBytes(want, t.Per(2)));
            t.page->close();
            // The flag was false when the page was opened and switching on is the only change
            // made, so it must have been recorded.
            EXPECT_TRUE(g_bConfigModified);
            // Shown again, every decode box is clear.
            t.Open();
            ASSERT_TRUE(t.page->Pager()->Tabs()->SelectTab(1));
            for (int k = 1; k <= 16; ++k)
                EXPECT_FALSE(t.Box(k)->isChecked()) << k;
        }
    }
}

TEST(PersonalFrmTest, TheCurrentPersonalityReloadsWhenTheDecodeEntriesChange)
{
    PersonalPage t({u"QV465", 4});
    for (DTMF_DECODE_DATA& d : t.md().m_DtmfDecode)
        d.unusedFlag = 0xFF;
    t.Open();
    EXPECT_FALSE(t.Box(4)->isEnabled());
    // The DTMF decode page switched entry 4 on.
    t.md().m_DtmfDecode[3].unusedFlag = 0;
    NotifyModelChanges({ModelTable::DtmfCalls});
    EXPECT_FALSE(t.Box(4)->isEnabled()) << "a table the page does not show";
    // The announced set decides whether the page reloads. The reload reads the table again and
    // enables box 4 without the page being reopened.
    NotifyModelChanges({ModelTable::SignallingDecodes});
    EXPECT_TRUE(t.Box(4)->isEnabled());
    // So does a telegram change.
    t.md().m_DtmfDecode[3].unusedFlag = 0xFF;
    // Entry 4 was taken out of use without announcing a decode change. The box still follows,
    // because a telegram change reloads the whole personality, decode boxes included.
    NotifyModelChanges({ModelTable::FiveToneTelegrams});
    EXPECT_FALSE(t.Box(4)->isEnabled());
}

} // namespace
