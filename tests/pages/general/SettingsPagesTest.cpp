// The audio, zone and channel, display, microphone, time and GPS pages,
// driven through their controls, checking the general settings they write.
#include "pages/channels/ChannelPageFixture.h"
#include "common/PageCommandIds.h"

#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubSpin.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/ListPair.h"
#include "pages/base/RecordPager.h"
#include "pages/PageCatalog.h"
#include "support/PageByRow.h"
#include "pages/channels/DigiChanInfoFrm.h"
#include "pages/channels/ZoneSettingFrm.h"
#include "pages/general/GenAudioFrm.h"
#include "pages/general/GenChanFrm.h"
#include "pages/general/GenKeyLockFrm.h"
#include "pages/general/GenLcdFrm.h"
#include "pages/general/GenMiscellaneousFrm.h"
#include "pages/general/GenTimeFrm.h"
#include "pages/general/GenVoxFrm.h"
#include "pages/general/GpsFrm.h"
#include "shell/PageRegistry.h"
#include "common/TextIdsGeneral.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The microphone page's control ids (its controls' object names).
namespace Mic {
constexpr int kIdGain1 = 1095;
constexpr int kIdGain1Label = 1089;
constexpr int kIdGain2 = 1098;
constexpr int kIdGain3 = 1105;
constexpr int kIdGain4 = 1107;
constexpr int kIdSource = 3521;
constexpr int kIdSourceFrame = 3589;
constexpr int kIdPtt1 = 1093;
constexpr int kIdPtt2 = 1094;
constexpr int kIdFlag1 = 1091;
constexpr int kIdFlag2 = 1092;
} // namespace Mic

using namespace channel_test;

// Fills the record with 0xFF first, so the member places after the given ones read as 0xFFFF,
// which is no member. The in-use byte is then set to 0, which means in use, and the name is zeroed
// before the copy so that it ends with a 0. The name and the members must fit their arrays, since
// nothing here limits them.
void MakeZone(ZONE_DATA& z, std::u16string_view name, std::initializer_list<int> members)
{
    FillFF(z);
    z.in_use = 0;
    std::fill(std::begin(z.name), std::end(z.name), char16_t{0});
    std::copy(name.begin(), name.end(), z.name);
    z.member_count = 0;
    for (int m : members)
        z.members[z.member_count++] = static_cast<std::uint16_t>(m);
}

QStringList Texts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Reads the number stored behind each entry, which is what the page stores. An entry without data
// reads as 0.
std::vector<int> Data(const QComboBox* combo)
{
    std::vector<int> data;
    for (int i = 0; i < combo->count(); ++i)
        data.push_back(combo->itemData(i).toInt());
    return data;
}

// Holds one configuration and the pages open on it. A test calls Configure first, sets fields
// through General(), opens pages and then triggers a store with PageDeactivated. The pages work on
// the live settings record, so a test can read the result straight from General() without saving
// anything.
class SettingsPagesTest : public ::testing::Test
{
protected:
    void Configure(const char16_t* model = u"QV005", std::uint8_t subType = 0)
    {
        // The pages go first because their forms point into the settings record that the
        // configuration owns.
        pages.clear();
        // Ends the old configuration before the new one is built. Assigning alone would build the
        // new one while the old one still exists.
        config.reset();
        config = std::make_unique<ConfigScope>(RadioChoice{model, subType, 4, 136.0, 174.0});
        config->ClearChannels();
        config->ClearLists();
        // Cleared last, so that the flag shows what the pages do and not what the setup did.
        g_bConfigModified = false;
    }
    // Takes things down in the same order as Configure, then puts back the global language code
    // that a test may have changed.
    void TearDown() override
    {
        pages.clear();
        config.reset();
        g_byRadioLanguage = savedLanguage;
    }
    // The reference points into the current configuration and must not be used after the next
    // Configure, which is why tests that loop over models fetch it again in each pass.
    GENERAL_SETTINGS_DATA& General() { return config->md().m_GeneralSettings; }

    // Opens a page of class P (kept open beside the others until the test ends
    // or Close).
    template <typename P>
    P& Open()
    {
        auto page = std::make_unique<P>();
        // The reference is taken before the pointer moves into the map; the page object itself
        // stays where it is, so the reference remains good.
        P& ref = *page;
        page->InitialUpdate();
        // Pages are kept by their class, so opening the same class again destroys the earlier page
        // here, after the new one has been set up. References to the earlier page end at this
        // point.
        pages[typeid(P).name()] = std::move(page);
        return ref;
    }
    // Opens a declared page, which has no class of its own, by its catalogue
    // row (kept open as Open<P>() keeps its page).
    CGeneralPage& OpenByRow(const char* pageClass)
    {
        std::unique_ptr<CGeneralPage> page = MakePageByRow<CGeneralPage>(pageClass);
        EXPECT_NE(page, nullptr) << pageClass;
        CGeneralPage& ref = *page;
        page->InitialUpdate();
        // Kept under the given name and not under a type name, so Close<P>() does not find a page
        // opened this way; the next Configure or the end of the test removes it.
        pages[pageClass] = std::move(page);
        return ref;
    }
    // Leaves the page as a switch to another page does, which stores its controls, then closes and
    // destroys it. The page must be open, because the lookup result is used without a check.
    template <typename P>
    void Close()
    {
        auto it = pages.find(typeid(P).name());
        it->second->PageDeactivated();
        it->second->close();
        pages.erase(it);
    }
    template <typename T>
    static T* Ctl(const QWidget* page, int id)
    {
        // A missing control is recorded as a failure with its id, and the null pointer is still
        // returned to the caller.
        T* control = Form::Ctl<T>(page, id);
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    static QComboBox* Combo(const QWidget* page, int id) { return Ctl<QComboBox>(page, id); }
    static QLineEdit* Edit(const QWidget* page, int id) { return Ctl<QLineEdit>(page, id); }
    // Types text into a box as the user does and leaves it.
    static void TypeAndLeave(const QWidget* page, int id, const QString& text)
    {
        // The old text is removed by hand and the new one arrives as key presses, so validators
        // and length limits apply as they do for a user. The finishing signal is emitted directly,
        // because a page that is not on screen has no focus to lose.
        QLineEdit* edit = Edit(page, id);
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
        emit edit->editingFinished();
    }
    // Shown or hidden as the page sets it (the page itself is not on screen).
    static bool Shown(const QWidget* page, int id) { return !Ctl<QWidget>(page, id)->isHidden(); }

    // Members are destroyed from the last to the first, so the pages would go before the
    // configuration they point into, even without TearDown.
    LanguageScope language;
    // Collects the messages that pages would show, so a test can check that a message came, or
    // that none did.
    ScriptedPrompts prompts;
    std::unique_ptr<ConfigScope> config;
    std::map<std::string, std::unique_ptr<CGeneralPage>> pages;
    // Read when the fixture is built, before a test can change the global.
    std::uint8_t savedLanguage = g_byRadioLanguage;
};

TEST_F(SettingsPagesTest, EveryPageOpensByItsPageCommand)
{
    Configure();
    // Puts the general pages into the registry, from which the commands below are looked up.
    CPageRegistry::Instance().Register(kGeneralPageLibrary);
    const std::pair<unsigned, const char*> commands[] = {
        {ID_PAGE_GEN_AUDIO, "CGenAudioFrm"}, {ID_PAGE_GEN_CHANNEL, "CGenChanFrm"}, {ID_PAGE_GEN_DISPLAY, "CGenLcdFrm"},
        {ID_PAGE_GEN_MIC_GAIN, "CGenMicFrm"},   {ID_PAGE_GEN_TIME, "CGenTimeFrm"}, {ID_PAGE_POSITIONING, "CGpsFrm"}};
    for (const auto& [command, name] : commands) {
        SCOPED_TRACE(name);
        const PAGE_OPEN_DATA open = CPageRegistry::Instance().Lookup(command);
        // Stops before an empty factory could be called.
        ASSERT_TRUE(static_cast<bool>(open.factory));
        // The factory hands over a bare pointer, and the test takes ownership of it. A page of
        // another kind gives null and fails the check below.
        std::unique_ptr<CGeneralPage> page(dynamic_cast<CGeneralPage*>(open.factory()));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->objectName(), QString::fromLatin1(name));
        page->InitialUpdate();
        EXPECT_FALSE(page->PageCaption().empty());
        EXPECT_FALSE(page->HelpTopic().empty());
        ASSERT_EQ(page->PageForms().size(), 1u);
        // Compares addresses and not contents: the form must edit the configuration's own record
        // and not a copy, or a store would be lost.
        EXPECT_EQ(page->PageForms()[0].record, static_cast<void*>(&General()));
    }
}

// ---- Audio ----

TEST_F(SettingsPagesTest, AudioControlsFollowTheModelAndKeepWhatTheyHide)
{
    struct Case
    {
        const char16_t* model;
        bool speaker;
        int speakerItems;
        bool autoAdjust;
        bool flag;
        bool broadcast;
        bool recognition;
    };
    // The four speaker entries belong to the models that show the list. On the others the list is
    // hidden with two entries, yet it still takes part in loading and storing.
    const Case cases[] = {
        {u"QL665", true, 4, false, false, false, false},  {u"CL685", true, 4, true, true, false, false},
        {u"QV005", false, 2, true, true, false, false},   {u"QV435", false, 2, false, false, true, false},
        {u"ZN395Q", false, 2, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.model).toStdString());
        Configure(c.model);
        // The value 3 is the last of four entries, so the two-entry list cannot show it. The other
        // two fields are set to 1 to prove that hidden check boxes keep what they load.
        General().audio_flag_e = 1;
        General().audio_choice_e = 3;
        General().voice_recognition = 1;
        const GENERAL_SETTINGS_DATA before = General();
        CGenAudioFrm& page = Open<CGenAudioFrm>();
        EXPECT_EQ(Shown(&page, CGenAudioFrm::kIdSpeaker), c.speaker);
        EXPECT_EQ(Shown(&page, CGenAudioFrm::kIdSpeakerFrame), c.speaker);
        EXPECT_EQ(Combo(&page, CGenAudioFrm::kIdSpeaker)->count(), c.speakerItems);
        // A portable's two-item list cannot show 3: it shows its first entry,
        // which the store writes.
        EXPECT_EQ(Combo(&page, CGenAudioFrm::kIdSpeaker)->currentIndex(), c.speakerItems == 4 ? 3 : 0);
        EXPECT_EQ(Shown(&page, CGenAudioFrm::kIdAutoAdjust), c.autoAdjust);
        EXPECT_EQ(Shown(&page, CGenAudioFrm::kIdAudioFlag), c.flag);
        EXPECT_EQ(Shown(&page, CGenAudioFrm::kIdBroadcastTime), c.broadcast);
        EXPECT_EQ(Shown(&page, CGenAudioFrm::kIdVoiceRecognition), c.recognition);
        for (int id : {CGenAudioFrm::kIdRecording, CGenAudioFrm::kIdEnvironment, CGenAudioFrm::kIdZone1,
                       CGenAudioFrm::kIdZone2})
            EXPECT_FALSE(Shown(&page, id)) << id;
        // The box is ticked on all five models, including those that hide it: hiding a control
        // does not stop it from loading its field.
        EXPECT_TRUE(Ctl<QCheckBox>(&page, CGenAudioFrm::kIdAudioFlag)->isChecked());
        page.PageDeactivated();
        // One byte may change in a visit: where the speaker list is hidden it shows its first
        // entry, and 0 replaces the 3. Everything else must match the record from before.
        GENERAL_SETTINGS_DATA expected = before;
        if (!c.speaker)
            expected.audio_choice_e = 0;
        EXPECT_EQ(std::memcmp(&General(), &expected, sizeof expected), 0);
    }
}

TEST_F(SettingsPagesTest, AudioListsAndLevelsShowAndStore)
{
    Configure();
    // Neither choice has an entry for its value, 12 in the first list and 0 in the second, while
    // the levels sit on the two ends of their range.
    General().audio_choice_a = 12;
    General().audio_choice_b = 0;
    General().audio_level_1 = 0;
    General().audio_level_2 = 62;
    CGenAudioFrm& page = Open<CGenAudioFrm>();
    EXPECT_EQ(Combo(&page, CGenAudioFrm::kIdChoice1)->currentText(), "1");
    EXPECT_EQ(Combo(&page, CGenAudioFrm::kIdChoice2)->currentText(), "1");
    EXPECT_EQ(Combo(&page, CGenAudioFrm::kIdChoice2)->count(), 9);
    // A level is shown as the stored byte minus 42, so 0 reads -42 and 62 reads 20.
    EXPECT_EQ(Edit(&page, CGenAudioFrm::kIdLevel1)->text(), "-42");
    EXPECT_EQ(Edit(&page, CGenAudioFrm::kIdLevel2)->text(), "20");
    // A visit writes the choices the lists cannot show as the entries they
    // show; the levels in range stay.
    page.PageDeactivated();
    EXPECT_EQ(General().audio_choice_a, 1);
    EXPECT_EQ(General().audio_choice_b, 1);
    EXPECT_EQ(General().audio_level_1, 0);
    EXPECT_EQ(General().audio_level_2, 62);
    // A list the user sets stores its entry.
    Combo(&page, CGenAudioFrm::kIdChoice1)->setCurrentIndex(2);
    // Deactivating a page stores it but leaves it open, so the test can go on using the same
    // controls and store again.
    page.PageDeactivated();
    EXPECT_EQ(General().audio_choice_a, 2);
    EXPECT_EQ(General().audio_choice_b, 1);

    // A level typed beyond the range takes the nearer end; the arrows step by one.
    TypeAndLeave(&page, CGenAudioFrm::kIdLevel1, "25");
    EXPECT_EQ(Edit(&page, CGenAudioFrm::kIdLevel1)->text(), "20");
    // One click takes the second level from 20 to 19, which is stored as 19 + 42 = 61. The first
    // level was typed as 25, was brought to 20 and is stored as 62.
    Ctl<CSubSpin>(&page, CGenAudioFrm::kIdLevel2Spin)->DownButton()->click();
    page.PageDeactivated();
    EXPECT_EQ(General().audio_level_1, 62);
    EXPECT_EQ(General().audio_level_2, 61);
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
}

TEST_F(SettingsPagesTest, AudioHiddenHomeZoneNotInUseIsStoredAsNone)
{
    Configure();
    config->PutDigital(1, u"One");
    MakeZone(config->md().m_Zones[1], u"Two", {1});
    // Zone 5 is not in use, since the setup makes only zone 2; the second field names that zone
    // and serves as the counterpart that must survive.
    General().home_zone_a = 5;
    General().home_zone_b = 2;
    CGenAudioFrm& page = Open<CGenAudioFrm>();
    QComboBox* zone1 = Combo(&page, CGenAudioFrm::kIdZone1);
    EXPECT_EQ(Texts(zone1), (QStringList{Text(TextId::ToneOff), "Two"}));
    EXPECT_EQ(zone1->currentIndex(), 0);
    EXPECT_EQ(Combo(&page, CGenAudioFrm::kIdZone2)->currentText(), "Two");
    // A visit stores the none it shows; the zone in use stays.
    page.PageDeactivated();
    EXPECT_EQ(General().home_zone_a, 255);
    EXPECT_EQ(General().home_zone_b, 2);
    // Choosing a zone and then none stores none.
    zone1->setCurrentIndex(1);
    zone1->setCurrentIndex(0);
    page.PageDeactivated();
    EXPECT_EQ(General().home_zone_a, 255);
    EXPECT_EQ(General().home_zone_b, 2);
}

// ---- Zone and channel choices ----

class ZoneChoicePageTest : public SettingsPagesTest
{
protected:
    // Channels 1, 5 and 9 (1 is named as 9), zone 1 {1}, zone 3 {5, 9, 8200}.
    void ConfigureZones()
    {
        // The channel numbers have gaps and two channels share the name "Beta", so a mix-up of
        // position and number, or of number and name, shows in the tests. The member 8200 is a
        // trunking member, which the channel lists leave out.
        Configure(u"QV465");
        config->PutDigital(1, u"Beta");
        config->PutDigital(5, u"Alpha");
        config->PutDigital(9, u"Beta");
        MakeZone(config->md().m_Zones[0], u"Z1", {1});
        MakeZone(config->md().m_Zones[2], u"Z3", {5, 9, 8200});
    }
};

TEST_F(ZoneChoicePageTest, ListsHoldZonesInUseAndTheChannelsOfTheChosenZone)
{
    ConfigureZones();
    General().zone_c = 3;
    General().channel_c = 9;
    CGenChanFrm& page = Open<CGenChanFrm>();
    const QString none = Text(TextId::ToneOff);
    EXPECT_EQ(Texts(Combo(&page, CGenChanFrm::kIdZone3)), (QStringList{none, "Z1", "Z3"}));
    // The entries carry the stored numbers. None is 255 for a zone, which is one byte, and 0xFFFF
    // for a channel, which is two bytes.
    EXPECT_EQ(Data(Combo(&page, CGenChanFrm::kIdZone3)), (std::vector<int>{255, 1, 3}));
    QComboBox* channel3 = Combo(&page, CGenChanFrm::kIdChannel3);
    EXPECT_EQ(Texts(channel3), (QStringList{none, "Alpha", "Beta"}));
    EXPECT_EQ(Data(channel3), (std::vector<int>{0xFFFF, 5, 9}));
    // Channel 9 stands at position 2, after none and channel 5, so the list is matched by its
    // data.
    EXPECT_EQ(channel3->currentIndex(), 2);
    // With the mode off, pairs A and B cannot be chosen.
    EXPECT_FALSE(Combo(&page, CGenChanFrm::kIdZoneA)->isEnabled());
    EXPECT_FALSE(Combo(&page, CGenChanFrm::kIdChannelB)->isEnabled());
    EXPECT_TRUE(channel3->isEnabled());
    EXPECT_FALSE(Shown(&page, CGenChanFrm::kIdHiddenFlag));
    EXPECT_FALSE(Shown(&page, CGenChanFrm::kIdHiddenNumber));
}

TEST_F(ZoneChoicePageTest, APairThePageShowsAsNoneIsWrittenBackAsNone)
{
    ConfigureZones();
    // Mode 1 turns on pair A and leaves pair B disabled, yet pair B is loaded, shown and stored
    // all the same.
    General().chan_choice = 1;
    // Pair A: zone 3 no longer holds channel 7. Pair B: a channel of zone 3
    // (kept). Pair 3: zone 1 without a channel.
    General().zone_a = 3;
    General().channel_a = 7;
    General().zone_b = 3;
    General().channel_b = 9;
    General().zone_c = 1;
    General().channel_c = 0xFFFF;
    g_bConfigModified = false;
    CGenChanFrm& page = Open<CGenChanFrm>();
    // The pairs a store writes as none show none on opening: no zone, and a
    // channel list of none alone.
    for (int id : {CGenChanFrm::kIdZoneA, CGenChanFrm::kIdChannelA, CGenChanFrm::kIdZone3, CGenChanFrm::kIdChannel3})
        EXPECT_EQ(Combo(&page, id)->currentIndex(), 0) << id;
    // Without a zone there is nothing to choose from, so the list shrinks to its entry for none.
    EXPECT_EQ(Combo(&page, CGenChanFrm::kIdChannelA)->count(), 1);
    EXPECT_EQ(Combo(&page, CGenChanFrm::kIdZoneB)->currentText(), "Z3");
    EXPECT_EQ(Combo(&page, CGenChanFrm::kIdChannelB)->currentData().toInt(), 9);
    // A visit writes the pairs shown as none back as none.
    page.PageDeactivated();
    // Pair A goes from 3 and 7 to 255 and 0xFFFF, and pair 3 from 1 and 0xFFFF to the same, while
    // pair B keeps 3 and 9.
    EXPECT_EQ(General().zone_a, 255);
    EXPECT_EQ(General().channel_a, 0xFFFF);
    EXPECT_EQ(General().zone_b, 3);
    EXPECT_EQ(General().channel_b, 9);
    EXPECT_EQ(General().zone_c, 255);
    EXPECT_EQ(General().channel_c, 0xFFFF);
    page.close();
    EXPECT_TRUE(g_bConfigModified);
    // Nothing is left to repair.
    g_bConfigModified = false;
    // Keeps the whole record, because a further visit must leave each byte and the flag as they
    // are.
    const GENERAL_SETTINGS_DATA repaired = General();
    Open<CGenChanFrm>().close();
    EXPECT_EQ(std::memcmp(&repaired, &General(), sizeof repaired), 0);
    EXPECT_FALSE(g_bConfigModified);
}

// 255 is the zone number of none: a pair naming it, or a number no zone has,
// shows no channel, even while zone record 255 is in use and holds the
// pair's channel, and a visit writes the pair back as none; zone record 255
// is not offered in a list (once offered, it showed chosen and was stored as
// none).
TEST_F(ZoneChoicePageTest, APairNamingNoZoneShowsNoChannelWhateverZone255Holds)
{
    ConfigureZones();
    // Record 254 is the zone with number 255. It holds channel 9, so a page that looked the number
    // up without care would show that channel for pair A.
    MakeZone(config->md().m_Zones[254], u"Z255", {5, 9});
    General().chan_choice = 1;
    General().zone_a = 255;
    General().channel_a = 9;
    // Zone numbers start at 1, so 0 names no zone either.
    General().zone_c = 0;
    General().channel_c = 5;
    g_bConfigModified = false;
    CGenChanFrm& page = Open<CGenChanFrm>();
    for (int id : {CGenChanFrm::kIdChannelA, CGenChanFrm::kIdChannel3}) {
        EXPECT_EQ(Data(Combo(&page, id)), (std::vector<int>{0xFFFF})) << id;
        EXPECT_EQ(Combo(&page, id)->currentIndex(), 0) << id;
    }
    page.PageDeactivated();
    EXPECT_EQ((std::vector<int>{General().zone_a, General().channel_a, General().zone_c, General().channel_c}),
              (std::vector<int>{255, 0xFFFF, 255, 0xFFFF}));
    QComboBox* zone3 = Combo(&page, CGenChanFrm::kIdZone3);
    // The list is checked by text and by data: 255 may appear once, as the number of none, and not
    // a second time for this zone.
    EXPECT_EQ(zone3->findText("Z255"), -1);
    EXPECT_EQ(Data(zone3), (std::vector<int>{255, 1, 3}));
    page.close();
    EXPECT_TRUE(g_bConfigModified);
}

TEST_F(ZoneChoicePageTest, ChangingTheModeClearsBothPairs)
{
    ConfigureZones();
    General().chan_choice = 1;
    General().zone_a = 3;
    General().channel_a = 5;
    General().zone_b = 1;
    General().channel_b = 1;
    CGenChanFrm& page = Open<CGenChanFrm>();
    EXPECT_EQ(Combo(&page, CGenChanFrm::kIdChannelA)->currentText(), "Alpha");
    EXPECT_EQ(Combo(&page, CGenChanFrm::kIdChannelB)->currentText(), "Beta");
    // Pair B still shows its channel while disabled, which lets the next step prove that the mode
    // change really clears it.
    EXPECT_FALSE(Combo(&page, CGenChanFrm::kIdZoneB)->isEnabled());
    // Goes from mode 1 to mode 3, which turns both pairs on. Pair A was on before as well, yet it
    // is cleared too.
    Combo(&page, CGenChanFrm::kIdMode)->setCurrentIndex(3);
    for (int id : {CGenChanFrm::kIdZoneA, CGenChanFrm::kIdChannelA, CGenChanFrm::kIdZoneB, CGenChanFrm::kIdChannelB}) {
        EXPECT_EQ(Combo(&page, id)->currentIndex(), 0) << id;
        EXPECT_TRUE(Combo(&page, id)->isEnabled()) << id;
    }
    page.PageDeactivated();
    EXPECT_EQ(General().chan_choice, 3);
    EXPECT_EQ((std::vector<int>{General().zone_a, General().channel_a, General().zone_b, General().channel_b}),
              (std::vector<int>{255, 0xFFFF, 255, 0xFFFF}));
}

// A zone chosen for pair A or B shows its first channel the other pair does
// not hold, and the store keeps the pair as shown (a zone left without a
// channel was once shown chosen and stored as no zone); a zone without such a
// channel shows no zone, as it is stored.
TEST_F(ZoneChoicePageTest, AZoneChosenShowsItsFirstChannelAndIsStoredAsShown)
{
    ConfigureZones();
    // Mode 3 turns on both pairs, so that the choice in one is checked against the other.
    General().chan_choice = 3;
    General().zone_a = 3;
    General().channel_a = 5;  // "Alpha"
    CGenChanFrm& page = Open<CGenChanFrm>();
    QComboBox* zoneB = Combo(&page, CGenChanFrm::kIdZoneB);
    // The list is searched by zone number, since the position of a zone depends on which zones are
    // in use.
    zoneB->setCurrentIndex(zoneB->findData(1));
    EXPECT_EQ(Combo(&page, CGenChanFrm::kIdChannelB)->currentText(), "Beta");
    page.PageDeactivated();
    EXPECT_EQ((std::vector<int>{General().zone_b, General().channel_b}), (std::vector<int>{1, 1}));
    // The zone must still show as chosen after the store, so that page and record agree.
    EXPECT_EQ(zoneB->currentData().toInt(), 1);

    // Zone 1 holds only "Beta", which pair B now holds: pair A shows no zone.
    QComboBox* zoneA = Combo(&page, CGenChanFrm::kIdZoneA);
    zoneA->setCurrentIndex(zoneA->findData(1));
    EXPECT_EQ(zoneA->currentIndex(), 0);
    EXPECT_EQ(Combo(&page, CGenChanFrm::kIdChannelA)->currentIndex(), 0);
    page.PageDeactivated();
    EXPECT_EQ((std::vector<int>{General().zone_a, General().channel_a}), (std::vector<int>{255, 0xFFFF}));
    // Choosing a zone without a free channel falls back to none silently. The message belongs to
    // choosing a clashing channel directly.
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());

    // No channel chosen for pair B: the pair shows no zone, as it is stored.
    Combo(&page, CGenChanFrm::kIdChannelB)->setCurrentIndex(0);
    // Taking the channel away also takes the zone away at once, without waiting for a store.
    EXPECT_EQ(zoneB->currentIndex(), 0);
    page.PageDeactivated();
    EXPECT_EQ((std::vector<int>{General().zone_b, General().channel_b}), (std::vector<int>{255, 0xFFFF}));
}

TEST_F(ZoneChoicePageTest, TheSameChannelNameInBothPairsIsRefused)
{
    ConfigureZones();
    General().chan_choice = 3;
    General().zone_a = 3;
    General().channel_a = 5;
    General().zone_b = 1;
    General().channel_b = 1;  // "Beta", as channel 9
    CGenChanFrm& page = Open<CGenChanFrm>();
    QComboBox* channelA = Combo(&page, CGenChanFrm::kIdChannelA);
    // Channel 9 and channel 1 have different numbers but the same name "Beta", and the name
    // decides.
    channelA->setCurrentIndex(channelA->findData(9));
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::GenChanSameChannel)});
    // After the refusal the list goes back to channel 5, the last choice that was accepted.
    EXPECT_EQ(channelA->currentData().toInt(), 5);

    // With pair B on none (which shows no zone, as a store writes it), the
    // same choice is accepted and remembered.
    QComboBox* channelB = Combo(&page, CGenChanFrm::kIdChannelB);
    QComboBox* zoneB = Combo(&page, CGenChanFrm::kIdZoneB);
    channelB->setCurrentIndex(0);
    EXPECT_EQ(zoneB->currentData().toInt(), 255);
    // The same choice that was refused above now passes, because pair B holds no channel to clash
    // with.
    channelA->setCurrentIndex(channelA->findData(9));
    EXPECT_EQ(channelA->currentData().toInt(), 9);
    // Pair B on zone 3 shows its first channel pair A does not hold; "Beta"
    // chosen there is refused, and the pair shows again what it showed.
    zoneB->setCurrentIndex(zoneB->findData(3));
    // Zone 3 offers 5 and 9, and pair A holds 9, so pair B gets 5.
    EXPECT_EQ(channelB->currentData().toInt(), 5);
    channelB->setCurrentIndex(channelB->findData(9));
    // The count covers the whole test: one message from the first refusal and one from this one.
    EXPECT_EQ(prompts.MessageTexts().size(), 2);
    EXPECT_EQ(channelB->currentData().toInt(), 5);
    page.PageDeactivated();
    EXPECT_EQ((std::vector<int>{General().zone_a, General().channel_a, General().zone_b, General().channel_b}),
              (std::vector<int>{3, 9, 3, 5}));
}

TEST_F(ZoneChoicePageTest, ZoneThreeSelectsItsFirstChannelAndNoChannelClearsIt)
{
    ConfigureZones();
    CGenChanFrm& page = Open<CGenChanFrm>();
    QComboBox* zone3 = Combo(&page, CGenChanFrm::kIdZone3);
    QComboBox* channel3 = Combo(&page, CGenChanFrm::kIdChannel3);
    zone3->setCurrentIndex(zone3->findData(3));
    // Unlike pairs A and B there is no other pair to avoid, so the first channel of the zone is
    // taken as it comes.
    EXPECT_EQ(channel3->currentData().toInt(), 5);
    page.PageDeactivated();
    EXPECT_EQ(General().zone_c, 3);
    EXPECT_EQ(General().channel_c, 5);
    channel3->setCurrentIndex(0);
    // Choosing no channel drops the zone as well, since a zone without a channel would be stored
    // as none.
    EXPECT_EQ(zone3->currentIndex(), 0);
    page.PageDeactivated();
    EXPECT_EQ(General().zone_c, 255);
    EXPECT_EQ(General().channel_c, 0xFFFF);
}

TEST_F(ZoneChoicePageTest, TheZonePageAndAChannelDeletionRefillTheOpenPages)
{
    ConfigureZones();
    CPageRegistry::Instance().Register(kGeneralPageLibrary);
    // Three places refer to what is about to vanish: pair 3 and the home zone use zone 3, and pair
    // A uses channel 1 in zone 1. Pair A must survive the first step and change in the second.
    General().zone_c = 3;
    General().channel_c = 5;
    General().home_zone_a = 3;
    General().chan_choice = 1;
    General().zone_a = 1;
    General().channel_a = 1;
    CGenChanFrm& choices = Open<CGenChanFrm>();
    CGenAudioFrm& audio = Open<CGenAudioFrm>();
    EXPECT_EQ(Combo(&audio, CGenAudioFrm::kIdZone1)->currentText(), "Z3");

    // Emptying zone 3 on the zone page.
    auto zones = std::make_unique<CZoneSettingFrm>();
    // This page is held outside the map, so that it can be removed on its own while the two other
    // pages stay open.
    zones->InitialUpdate();
    zones->Pager()->GoToRecord(3);
    // Zone 3 has three members, and each click takes one out. The last click leaves the zone
    // empty.
    for (int n = 0; n < 3; ++n)
        zones->TakeOutButton()->click();
    // An emptied zone is no longer in use, which the byte 0xFF marks. The checks that follow rely
    // on it, so the test stops here if it fails.
    ASSERT_EQ(config->md().m_Zones[2].in_use, 0xFF);
    const QString none = Text(TextId::ToneOff);
    // The open pages are neither reopened nor stored in between: the change on the zone page must
    // reach their lists by itself.
    EXPECT_EQ(Texts(Combo(&choices, CGenChanFrm::kIdZone3)), (QStringList{none, "Z1"}));
    EXPECT_EQ(Combo(&choices, CGenChanFrm::kIdZone3)->currentIndex(), 0);
    EXPECT_EQ(Texts(Combo(&choices, CGenChanFrm::kIdChannel3)), QStringList{none});
    EXPECT_EQ(Texts(Combo(&audio, CGenAudioFrm::kIdZone1)), (QStringList{none, "Z1"}));
    EXPECT_EQ(Combo(&audio, CGenAudioFrm::kIdZone1)->currentIndex(), 0);
    // Zone 1 was not touched, so the refill must keep the choice of pair A.
    EXPECT_EQ(Combo(&choices, CGenChanFrm::kIdChannelA)->currentText(), "Beta");
    zones.reset();

    // Deleting channel 1, pair A's channel, on the digital channel list.
    auto list = std::make_unique<CDigiChanInfoFrm>();
    list->resize(1300, 700);
    list->show();
    list->InitialUpdate();
    // The first row of the list is channel 1, the one pair A uses.
    list->Grid()->SetRow(1);
    list->DeleteButton()->click();
    // The deletion writes the record at once, before any of the open pages stores.
    EXPECT_EQ(General().channel_a, 0xFFFF);
    // Channel 1 was the one member of zone 1, so the zone goes together with its channel.
    EXPECT_EQ(Combo(&choices, CGenChanFrm::kIdZoneA)->currentIndex(), 0);
    EXPECT_EQ(Texts(Combo(&choices, CGenChanFrm::kIdChannelA)), QStringList{none});
    list.reset();
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
}

// ---- Display and key lock ----

TEST_F(SettingsPagesTest, DisplayWordingAndTextLengthFollowTheSubType)
{
    struct Case
    {
        std::uint8_t subType;
        int textId;
        int length;
        const char* text;
    };
    // The sub type sets both the label and the limit: 20 allows 8 characters and 0 allows 16. The
    // default text "My Radio" fills its 8 characters exactly.
    const Case cases[] = {{20, TextId::GenLcdPowerOnName, 8, "My Radio"}, {0, TextId::GenLcdPowerOnText, 16, "Welcome"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subType);
        Configure(u"QV465", c.subType);
        // Starts with the switch on, because the text box is disabled without it and typing would
        // have no effect.
        General().power_on_char = 1;
        CGenLcdFrm& page = Open<CGenLcdFrm>();
        EXPECT_EQ(Ctl<QCheckBox>(&page, CGenLcdFrm::kIdPowerOnTextOn)->text(), Text(c.textId));
        EXPECT_EQ(Ctl<QLabel>(&page, CGenLcdFrm::kIdPowerOnTextLabel)->text(), Text(c.textId));
        QLineEdit* text = Edit(&page, CGenLcdFrm::kIdPowerOnText);
        EXPECT_EQ(text->text(), c.text);
        EXPECT_EQ(text->maxLength(), c.length);
        // Typing over the selection replaces the default text. The 19 letters are more than either
        // limit, so the box must cut them to 8 or 16.
        text->selectAll();
        QTest::keyClicks(text, "ABCDEFGHIJKLMNOPQRS");
        EXPECT_EQ(text->text().size(), c.length);
        // The text counts only while its switch is on.
        Ctl<QCheckBox>(&page, CGenLcdFrm::kIdPowerOnTextOn)->click();
        EXPECT_FALSE(text->isEnabled());
        page.PageDeactivated();
        // The text typed earlier is stored in full up to the limit, although its switch is now
        // off; the switch has a field of its own.
        EXPECT_EQ(QString::fromUtf16(General().power_on_text), QString("ABCDEFGHIJKLMNOPQRS").left(c.length));
        EXPECT_EQ(General().power_on_char, 0);
    }
}

TEST_F(SettingsPagesTest, SecondsListsShowTheirNearestEntry)
{
    Configure();
    // Both lists get the same value, 15, but treat it differently: the backlight list shows 30 and
    // the key lock list shows 5.
    General().backlight_time = 15;
    General().key_lock_time = 15;
    General().key_lock_auto = 1;
    General().display_option_b = 2;
    CGenLcdFrm& lcd = Open<CGenLcdFrm>();
    CGenKeyLockFrm& keyLock = Open<CGenKeyLockFrm>();
    QComboBox* backlight = Combo(&lcd, CGenLcdFrm::kIdBacklightTime);
    QComboBox* delay = Combo(&keyLock, CGenKeyLockFrm::kIdDelay);
    EXPECT_EQ(backlight->currentText(), "30");
    EXPECT_EQ(delay->currentText(), "5");
    EXPECT_TRUE(backlight->isEnabled());
    // A visit writes the values the lists cannot show as the entries they show.
    lcd.PageDeactivated();
    keyLock.PageDeactivated();
    EXPECT_EQ(General().backlight_time, 30);
    EXPECT_EQ(General().key_lock_time, 5);

    // With no entry chosen the display page stores 60, the key lock page keeps its delay.
    General().key_lock_time = 10;
    // The index -1 means that no entry is chosen. It shows the difference between the pages: one
    // has a fixed value for this case and the other leaves its field alone.
    backlight->setCurrentIndex(-1);
    delay->setCurrentIndex(-1);
    lcd.PageDeactivated();
    keyLock.PageDeactivated();
    EXPECT_EQ(General().backlight_time, 60);
    EXPECT_EQ(General().key_lock_time, 10);

    // The first backlight mode disables the time, which is still stored.
    Combo(&lcd, CGenLcdFrm::kIdBacklightMode)->setCurrentIndex(0);
    EXPECT_FALSE(backlight->isEnabled());
    backlight->setCurrentIndex(1);
    lcd.PageDeactivated();
    // The mode is stored as its position plus one, so the first mode is 1. The 2 set at the start
    // was therefore the second mode, the one that allows a time.
    EXPECT_EQ(General().display_option_b, 1);
    EXPECT_EQ(General().backlight_time, 10);
}

TEST_F(SettingsPagesTest, DisplayHiddenControlsAndModelKeepTheirFields)
{
    struct Case
    {
        const char16_t* model;
        bool brightness;
    };
    // The two models differ in whether brightness and its neighbours are shown; the fields must
    // come through a visit unchanged on both.
    for (const Case& c : {Case{u"ZN395Q", false}, Case{u"QV005", true}}) {
        SCOPED_TRACE(QString::fromUtf16(c.model).toStdString());
        Configure(c.model);
        General().display_option_e = 30;
        General().display_option_d = 7;
        General().display_flag_c = 0;
        General().display_option_a = 2;
        General().display_option_c = 1;
        General().custom_power_on_screen = 1;
        const GENERAL_SETTINGS_DATA before = General();
        CGenLcdFrm& page = Open<CGenLcdFrm>();
        // The menu time 30 is entry 30 / 5 = 6, and that entry reads (6 + 1) x 5 = 35, so the
        // shown number is 5 above the stored one.
        EXPECT_EQ(Combo(&page, CGenLcdFrm::kIdMenuTime)->currentText(), "35");
        EXPECT_EQ(Shown(&page, CGenLcdFrm::kIdBrightness), c.brightness);
        EXPECT_EQ(Shown(&page, CGenLcdFrm::kIdBrightnessLabel), c.brightness);
        EXPECT_EQ(Shown(&page, CGenLcdFrm::kIdOption), c.brightness);
        // Checked on both models, so a hidden list must load its value as well.
        EXPECT_EQ(Combo(&page, CGenLcdFrm::kIdBrightness)->currentText(), "7");
        for (int id : {CGenLcdFrm::kIdDisplayMode, CGenLcdFrm::kIdMainDisplay, CGenLcdFrm::kIdSubDisplay,
                       CGenLcdFrm::kIdMenuTime, CGenLcdFrm::kIdCustomScreen, CGenLcdFrm::kIdBitmapFile,
                       CGenLcdFrm::kIdLanguage})
            EXPECT_FALSE(Shown(&page, id)) << id;
        page.PageDeactivated();
        EXPECT_EQ(std::memcmp(&General(), &before, sizeof before), 0);
    }
}

// The lists whose value is the entry's position, hidden ones included: a
// stored value without an entry shows no entry, which stores the list's
// value for none. That value itself stays as it is, with the modified flag
// clear; any other is written as it by a visit, which sets the flag; a
// second visit changes nothing.
TEST_F(SettingsPagesTest, AListWithoutItsEntryStoresItsValueForNone)
{
    using G = GENERAL_SETTINGS_DATA;
    // One row is one list with one stored value. The member pointer names the byte behind the
    // list, so a single loop can serve four pages.
    struct Case
    {
        const char* page;
        int list;
        std::uint8_t G::*field;
        std::uint8_t stored;
        std::uint8_t after;
    };
    // Turns the page name in a row into a call that opens the page. The return type is written out
    // because the pages differ in class and are handled through their common base.
    const std::map<std::string, std::function<CGeneralPage&()>> open = {
        {"display", [this]() -> CGeneralPage& { return Open<CGenLcdFrm>(); }},
        {"audio", [this]() -> CGeneralPage& { return Open<CGenAudioFrm>(); }},
        {"vox", [this]() -> CGeneralPage& { return Open<CGenVoxFrm>(); }},
        {"miscellaneous", [this]() -> CGeneralPage& { return Open<CGenMiscellaneousFrm>(); }},
    };
    // For most lists the first row stores the value for none itself, which must stay, and the next
    // rows store a value without an entry, which must become it. The value for none differs by
    // list: 0, 3, 15, 251 or 0xFF.
    const Case cases[] = {
        {"display", CGenLcdFrm::kIdBacklightMode, &G::display_option_b, 0, 0},
        {"display", CGenLcdFrm::kIdBacklightMode, &G::display_option_b, 3, 0},
        {"display", CGenLcdFrm::kIdBrightness, &G::display_option_d, 0, 0},
        {"display", CGenLcdFrm::kIdBrightness, &G::display_option_d, 15, 0},
        {"display", CGenLcdFrm::kIdMainDisplay, &G::display_option_a, 3, 3},
        {"display", CGenLcdFrm::kIdSubDisplay, &G::display_option_c, 15, 15},
        {"display", CGenLcdFrm::kIdSubDisplay, &G::display_option_c, 3, 15},
        {"display", CGenLcdFrm::kIdMenuTime, &G::display_option_e, 251, 251},
        {"display", CGenLcdFrm::kIdMenuTime, &G::display_option_e, 60, 251},
        {"audio", CGenAudioFrm::kIdChoice3, &G::audio_choice_c, 0xFF, 0xFF},
        {"audio", CGenAudioFrm::kIdChoice3, &G::audio_choice_c, 10, 0xFF},
        {"audio", CGenAudioFrm::kIdChoice4, &G::audio_choice_d, 0xFF, 0xFF},
        {"audio", CGenAudioFrm::kIdChoice4, &G::audio_choice_d, 99, 0xFF},
        {"vox", CGenVoxFrm::kIdLevel, &G::vox_level, 0, 0},
        {"vox", CGenVoxFrm::kIdLevel, &G::vox_level, 11, 0},
        {"vox", CGenVoxFrm::kIdLevel, &G::vox_level, 0xFF, 0},
        {"miscellaneous", CGenMiscellaneousFrm::kIdPei, &G::misc_choice_a, 0xFF, 0xFF},
        {"miscellaneous", CGenMiscellaneousFrm::kIdPei, &G::misc_choice_a, 2, 0xFF},
    };
    for (const Case& c : cases) {
        // The byte is widened to int, because a stream would print it as a character.
        SCOPED_TRACE(testing::Message() << c.page << " list " << c.list << ", stored " << int{c.stored});
        Configure();
        // Transmit powers the miscellaneous page keeps.
        General().tx_power_high = 15;
        General().tx_power_low = 3;
        General().*c.field = c.stored;
        g_bConfigModified = false;
        CGeneralPage& page = open.at(c.page)();
        QComboBox* list = Combo(&page, c.list);
        // An empty list also has the index -1, so the list must have entries for the next check to
        // mean anything.
        EXPECT_GT(list->count(), 0);
        EXPECT_EQ(list->currentIndex(), -1);
        page.PageDeactivated();
        page.close();
        EXPECT_EQ(General().*c.field, c.after);
        // The flag must follow the field: set where the value was replaced, clear where it was
        // already the value for none.
        EXPECT_EQ(g_bConfigModified, c.after != c.stored);

        g_bConfigModified = false;
        const G visited = General();
        // Opens the same class again, which destroys the first page, so the second visit loads
        // from the record that the first one wrote.
        CGeneralPage& again = open.at(c.page)();
        EXPECT_EQ(Combo(&again, c.list)->currentIndex(), -1);
        again.PageDeactivated();
        again.close();
        EXPECT_EQ(std::memcmp(&visited, &General(), sizeof visited), 0);
        EXPECT_FALSE(g_bConfigModified);
    }
}

// A hidden display time between two entries shows the entry below it and is
// written as that entry's time by a visit.
TEST_F(SettingsPagesTest, AHiddenDisplayTimeBetweenTwoEntriesIsStoredAsTheEntryShown)
{
    struct Case
    {
        std::uint8_t stored;
        const char* shown;
        std::uint8_t after;
    };
    // The entry is the stored time divided by 5, rounded down, and is written back as the entry
    // times 5. So 33 is entry 6, shows "35" and is stored as 30, while 59 is entry 11, shows "60"
    // and is stored as 55.
    for (const Case& c : {Case{0, "5", 0}, Case{4, "5", 0}, Case{33, "35", 30}, Case{59, "60", 55}, Case{55, "60", 55}}) {
        SCOPED_TRACE(int{c.stored});
        Configure();
        General().display_option_e = c.stored;
        CGenLcdFrm& page = Open<CGenLcdFrm>();
        EXPECT_EQ(Combo(&page, CGenLcdFrm::kIdMenuTime)->currentText(), c.shown);
        page.PageDeactivated();
        page.close();
        EXPECT_EQ(General().display_option_e, c.after);
        EXPECT_EQ(g_bConfigModified, c.after != c.stored);
    }
}

TEST_F(SettingsPagesTest, ALanguageCodeSurvivesAVisitOfTheDisplayPage)
{
    Configure();
    // The code chosen before the visit.
    g_byRadioLanguage = 5;
    // The code is kept in two places, the global and the radio information, and a visit must
    // change neither.
    config->md().m_RadioInfo.radio_language = 5;
    CGenLcdFrm& page = Open<CGenLcdFrm>();
    // Code 5 has no entry in the list, so no entry is chosen. Storing this state must not replace
    // the code.
    EXPECT_EQ(Combo(&page, CGenLcdFrm::kIdLanguage)->currentIndex(), -1);
    Close<CGenLcdFrm>();
    EXPECT_EQ(g_byRadioLanguage, 5);
    EXPECT_EQ(config->md().m_RadioInfo.radio_language, 5);

    // The code chosen while the display page is open.
    g_byRadioLanguage = 1;
    CGenLcdFrm& again = Open<CGenLcdFrm>();
    // Here the list does show an entry, which makes the next step harder: the page holds 1 while
    // the code becomes 5 behind its back.
    EXPECT_EQ(Combo(&again, CGenLcdFrm::kIdLanguage)->currentIndex(), 1);
    g_byRadioLanguage = 5;
    config->md().m_RadioInfo.radio_language = 5;
    // The store on closing must leave the newer code, as the user did not touch the list.
    Close<CGenLcdFrm>();
    EXPECT_EQ(g_byRadioLanguage, 5);
    EXPECT_EQ(config->md().m_RadioInfo.radio_language, 5);
}

// ---- Microphone ----

TEST_F(SettingsPagesTest, MicrophoneLevelsByModel)
{
    struct Case
    {
        const char16_t* model;
        int id;
        std::uint8_t GENERAL_SETTINGS_DATA::*field;
        // Kept as int, so that a failure prints numbers and not characters.
        int stored;
        const char* shown;
        const char* typed;       // then left; null: one spin step up
        const char* shownAfter;
        int storedAfter;
    };
    using G = GENERAL_SETTINGS_DATA;
    // QV005 shows the stored byte minus 42, so 55 reads 13, and the range ends at 20 for 62. The
    // two other models show half of that with one decimal: 70 reads (70 - 42) / 2 = 14.0, one step
    // gives 14.5 for 71, and the end is 31.0 for 104.
    const Case cases[] = {
        {u"QV005", Mic::kIdGain1, &G::mic_gain_1, 55, "13", "25", "20", 62},
        {u"QV005", Mic::kIdGain4, &G::mic_gain_4, 60, "18", "25", "20", 62},
        {u"QV005", Mic::kIdGain2, &G::mic_gain_2, 42, "0", "-50", "-42", 0},
        {u"CL685", Mic::kIdGain3, &G::mic_gain_3, 70, "14.0", nullptr, "14.5", 71},
        {u"CL685", Mic::kIdGain1, &G::mic_gain_1, 60, "9.0", "9", "9.0", 60},
        {u"QL665", Mic::kIdGain2, &G::mic_gain_2, 60, "9.0", "40", "31.0", 104},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.model).toStdString() + " " + std::to_string(c.id));
        Configure(c.model);
        General().*c.field = static_cast<std::uint8_t>(c.stored);
        CGeneralPage& page = OpenByRow("CGenMicFrm");
        EXPECT_EQ(Edit(&page, c.id)->text(), c.shown);
        // Stores once before any edit, which shows that reading and writing are exact opposites
        // for this value.
        page.PageDeactivated();
        EXPECT_EQ(General().*c.field, c.stored);
        // The arrows of a level have the id after that of its box, hence the id plus one in the
        // second branch.
        if (c.typed != nullptr)
            TypeAndLeave(&page, c.id, c.typed);
        else
            Form::Ctl<CSubSpin>(&page, c.id + 1)->UpButton()->click();
        // A typed number is also put into the form of the model, so "9" comes back as "9.0".
        EXPECT_EQ(Edit(&page, c.id)->text(), c.shownAfter);
        page.PageDeactivated();
        EXPECT_EQ(General().*c.field, c.storedAfter);
    }
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
}

TEST_F(SettingsPagesTest, MicrophoneSourceAndLabelsByModel)
{
    struct Case
    {
        const char16_t* model;
        bool mobile;
    };
    for (const Case& c : {Case{u"QV005", false}, Case{u"QL625", true}}) {
        SCOPED_TRACE(c.mobile);
        Configure(c.model);
        // These three values sit behind controls that can be hidden; the comparison at the end of
        // the pass proves that they survive.
        General().mic_choice_c = 2;
        General().mic_option_a = 1;
        General().mic_flag_b = 1;
        const GENERAL_SETTINGS_DATA before = General();
        CGeneralPage& page = OpenByRow("CGenMicFrm");
        EXPECT_EQ(Shown(&page, Mic::kIdSource), c.mobile);
        EXPECT_EQ(Shown(&page, Mic::kIdSourceFrame), c.mobile);
        // The source is loaded on the portable too, where its list is hidden.
        EXPECT_EQ(Combo(&page, Mic::kIdSource)->currentIndex(), 2);
        EXPECT_EQ(Ctl<QLabel>(&page, Mic::kIdGain1Label)->text(),
                  Text(c.mobile ? TextId::GenMicGain1Mobile : TextId::GenMicGain1));
        for (int id : {Mic::kIdPtt1, Mic::kIdPtt2, Mic::kIdFlag1, Mic::kIdFlag2})
            EXPECT_FALSE(Shown(&page, id)) << id;
        page.PageDeactivated();
        EXPECT_EQ(std::memcmp(&General(), &before, sizeof before), 0);
    }
}

// ---- Time ----

TEST_F(SettingsPagesTest, TwelveHourClockTakesTwelveFromAlarmHours)
{
    Configure();
    // The value 1 is the 24-hour clock and 0 the 12-hour one, as the hours 15 and 3 below show.
    General().time_choice_a = 1;
    General().timed_texts[0] = {.enabled = 1, .day = 2, .repeat = 1, .hour = 15, .minute = 30, .kind = 1, .text = u"Up"};
    General().timed_texts[1] = {.enabled = 1, .day = 0, .repeat = 0, .hour = 12, .minute = 0, .kind = 0, .text = u""};
    CGenTimeFrm& page = Open<CGenTimeFrm>();
    const auto& rows = CGenTimeFrm::kAlarms;
    QComboBox* format = Combo(&page, CGenTimeFrm::kIdHourFormat);
    EXPECT_EQ(Edit(&page, rows[0].hour)->text(), "15");
    // Going to 12 hours rewrites the hours in the boxes: 15 becomes 3 and 12 becomes 0.
    format->setCurrentIndex(0);
    EXPECT_EQ(Edit(&page, rows[0].hour)->text(), "3");
    EXPECT_EQ(Edit(&page, rows[1].hour)->text(), "0");
    // Going back does not restore them. The 12 hours taken away are not remembered, so 3 and 0
    // stay and are stored.
    format->setCurrentIndex(1);
    EXPECT_EQ(Edit(&page, rows[0].hour)->text(), "3");
    EXPECT_EQ(Edit(&page, rows[1].hour)->text(), "0");
    page.PageDeactivated();
    EXPECT_EQ(General().time_choice_a, 1);
    EXPECT_EQ(General().timed_texts[0].hour, 3);
    EXPECT_EQ(General().timed_texts[0].minute, 30);
    EXPECT_EQ(QString::fromUtf16(General().timed_texts[0].text), "Up");
    EXPECT_EQ(General().timed_texts[1].hour, 0);
}

// The hidden alarm rows are written back as the opening rules leave them,
// by every store, a visit's included: a row that is off with hour 0, minute
// 0, an empty name, mode 0 and period 0 (its extra check as stored); a row
// that is on with its hour counted from noon on a 12-hour clock. A second
// visit writes nothing.
TEST_F(SettingsPagesTest, AlarmRowsAreWrittenBackAsTheOpeningRulesLeaveThem)
{
    Configure();
    // The reference stays valid for the whole test, because Configure is called once.
    GENERAL_SETTINGS_DATA& gs = General();
    gs.time_choice_a = 0;  // 12-hour clock
    gs.time_choice_b = 7;  // no entry
    // The three rows are the three cases of the opening rules: an hour past noon that must change,
    // an hour of 11 that must not, and a row that is off.
    gs.timed_texts[0] = {.enabled = 1, .day = 4, .repeat = 1, .hour = 20, .minute = 5, .kind = 1, .text = u"Late"};
    gs.timed_texts[1] = {.enabled = 1, .day = 9, .repeat = 0, .hour = 11, .minute = 59, .kind = 0, .text = u"Noon"};
    gs.timed_texts[2] = {.enabled = 0, .day = 3, .repeat = 1, .hour = 5, .minute = 7, .kind = 1, .text = u"x"};
    g_bConfigModified = false;
    CGenTimeFrm& page = Open<CGenTimeFrm>();
    for (const auto& row : CGenTimeFrm::kAlarms)
        for (int id : {row.on, row.mode, row.hour, row.minute, row.name})
            EXPECT_FALSE(Shown(&page, id)) << id;
    EXPECT_EQ(Combo(&page, CGenTimeFrm::kIdClockFormat)->currentIndex(), -1);
    EXPECT_FALSE(Edit(&page, CGenTimeFrm::kAlarms[2].hour)->isEnabled());
    // The rules already act on opening: 20 shows as 8, and the row that is off shows hour 0
    // although 5 is stored.
    EXPECT_EQ(Edit(&page, CGenTimeFrm::kAlarms[0].hour)->text(), "8");
    EXPECT_EQ(Edit(&page, CGenTimeFrm::kAlarms[2].hour)->text(), "0");
    EXPECT_TRUE(Edit(&page, CGenTimeFrm::kAlarms[2].name)->text().isEmpty());
    // Unticking the hour format switch only disables the list.
    Ctl<QCheckBox>(&page, CGenTimeFrm::kIdHourFormatOn)->click();
    EXPECT_FALSE(Combo(&page, CGenTimeFrm::kIdHourFormat)->isEnabled());
    page.PageDeactivated();
    // The switch is stored as off, while the format behind the disabled list keeps its value.
    EXPECT_EQ(gs.time_flag_a, 0);
    EXPECT_EQ(gs.time_choice_a, 0);
    // A clock format without an entry shows none and is written as 0xFF.
    EXPECT_EQ(gs.time_choice_b, 0xFF);
    const TIMED_TEXT_DATA& late = gs.timed_texts[0];
    // Of the six numbers only the hour has changed, from 20 to 8.
    EXPECT_EQ((std::vector<int>{late.enabled, late.day, late.repeat, late.hour, late.minute, late.kind}),
              (std::vector<int>{1, 4, 1, 8, 5, 1}));
    EXPECT_EQ(QString::fromUtf16(late.text), "Late");
    const TIMED_TEXT_DATA& noon = gs.timed_texts[1];
    EXPECT_EQ((std::vector<int>{noon.day, noon.hour, noon.minute}), (std::vector<int>{9, 11, 59}));
    const TIMED_TEXT_DATA& off = gs.timed_texts[2];
    // The fields of the row that is off are all zero except the third, the extra check, which
    // stays at 1.
    EXPECT_EQ((std::vector<int>{off.enabled, off.day, off.repeat, off.hour, off.minute, off.kind, off.text[0]}),
              (std::vector<int>{0, 0, 1, 0, 0, 0, 0}));
    // The rows as written show and store the same: a second visit writes nothing.
    const GENERAL_SETTINGS_DATA written = gs;
    // The earlier page is destroyed here; the new one loads the rows as just written. The hour 8
    // is below 12 and is not reduced again.
    CGenTimeFrm& again = Open<CGenTimeFrm>();
    again.PageDeactivated();
    EXPECT_EQ(std::memcmp(&written, &gs, sizeof written), 0);
}

// ---- GPS ----

TEST_F(SettingsPagesTest, GpsTimeZoneByCode)
{
    struct Case
    {
        int code;
        const char* shown;
        int stored;
    };
    // A code without an entry shows the first one and a visit writes its code.
    for (const Case& c : {Case{20, "GMT+08:00", 20}, Case{40, "GMT-12:00", 0}, Case{27, "GMT+03:30", 27}}) {
        Configure();
        General().gps_choice_a = static_cast<std::uint8_t>(c.code);
        CGpsFrm& page = Open<CGpsFrm>();
        // The list goes by code, so a code with an entry, such as 20 or 27, must come back as
        // itself after the visit.
        EXPECT_EQ(Combo(&page, CGpsFrm::kIdTimeZone)->currentText(), c.shown);
        page.PageDeactivated();
        EXPECT_EQ(General().gps_choice_a, c.stored);
    }
}

TEST_F(SettingsPagesTest, GpsReportIntervalsFollowTheReportFormat)
{
    struct Case
    {
        int format;
        const char* first;
        const char* second;
        const char* last;
        int labelId;
    };
    // Format 0 starts at 10 seconds and the other two at 6, and all rise by 6 seconds over 1200
    // entries. The label changes with the list.
    const Case cases[] = {{0, "10 S", "16 S", "120 M, 4 S", TextId::GpsIntervalLip},
                          {1, "6 S", "12 S", "120 M", TextId::GpsInterval},
                          {2, "6 S", "12 S", "120 M", TextId::GpsInterval}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        Configure();
        General().gps_choice_b = static_cast<std::uint8_t>(c.format);
        // The interval is stored as its position plus one, so 2 is the second entry, at index 1.
        General().gps_time_zone = 2;
        CGpsFrm& page = Open<CGpsFrm>();
        QComboBox* intervals = Combo(&page, CGpsFrm::kIdReportInterval);
        // Stops here on a wrong length, as the checks below read entries up to index 1199.
        ASSERT_EQ(intervals->count(), 1200);
        EXPECT_EQ(intervals->itemText(0), c.first);
        EXPECT_EQ(intervals->itemText(1), c.second);
        EXPECT_EQ(intervals->itemText(1199), c.last);
        EXPECT_EQ(intervals->currentIndex(), 1);
        EXPECT_EQ(Ctl<QLabel>(&page, CGpsFrm::kIdReportIntervalLabel)->text(), Text(c.labelId));
        page.PageDeactivated();
        EXPECT_EQ(General().gps_time_zone, 2);
    }
    // A new format (were the hidden list shown) refills the list from its first entry.
    CGpsFrm& page = *static_cast<CGpsFrm*>(pages.begin()->second.get());
    // Works on the page left open by the last pass, which has format 2, so this is a real change
    // from the list that starts at 6 seconds to the one that starts at 10.
    Combo(&page, CGpsFrm::kIdReportFormat)->setCurrentIndex(0);
    EXPECT_EQ(Combo(&page, CGpsFrm::kIdReportInterval)->itemText(0), "10 S");
    EXPECT_EQ(Combo(&page, CGpsFrm::kIdReportInterval)->currentIndex(), 0);
    EXPECT_EQ(Ctl<QLabel>(&page, CGpsFrm::kIdReportIntervalLabel)->text(), Text(TextId::GpsIntervalLip));
    page.PageDeactivated();
    // The refill chose the first entry, which is stored as 1. The old position is not carried
    // over, since it would mean another time in the new list.
    EXPECT_EQ(General().gps_time_zone, 1);
    EXPECT_EQ(General().gps_choice_b, 0);
}

TEST_F(SettingsPagesTest, GpsDistanceTriggerInHundreds)
{
    Configure();
    General().gps_interval = 0;
    CGpsFrm& page = Open<CGpsFrm>();
    QLineEdit* trigger = Edit(&page, CGpsFrm::kIdTrigger);
    auto* spin = Ctl<CSubSpin>(&page, CGpsFrm::kIdTriggerSpin);
    const QString off = Text(TextId::DigitalGpsOff);
    EXPECT_EQ(trigger->text(), off);
    // Off counts as 0 for the arrows, so one step up gives 100.
    spin->UpButton()->click();
    EXPECT_EQ(trigger->text(), "100");
    trigger->setText("10000");
    // A step above 10000 goes round to off, and the step down that follows goes back to 10000.
    spin->UpButton()->click();
    EXPECT_EQ(trigger->text(), off);
    spin->DownButton()->click();
    EXPECT_EQ(trigger->text(), "10000");
    trigger->setText("");
    QTest::keyClicks(trigger, "150");
    emit trigger->editingFinished();
    EXPECT_EQ(trigger->text(), "100") << "the box shows the whole step it stores";
    page.PageDeactivated();
    EXPECT_EQ(General().gps_interval, 1);
    // A distance below 100 rounds down to 0, which the box shows as the word for off and not as a
    // number.
    trigger->setText("42");
    emit trigger->editingFinished();
    EXPECT_EQ(trigger->text(), off);
    Close<CGpsFrm>();
    EXPECT_EQ(General().gps_interval, 0);

    // Loading goes the other way: 1 is shown as 100.
    General().gps_interval = 1;
    CGpsFrm& again = Open<CGpsFrm>();
    EXPECT_EQ(Edit(&again, CGpsFrm::kIdTrigger)->text(), "100");
}

// A stored distance above what the box takes when left (above 10000) shows
// whole and is kept through its own text typed again; another text typed is
// capped as usual.
TEST_F(SettingsPagesTest, GpsDistanceAboveTheBoxRangeIsKeptWhenTypedAgain)
{
    // The box accepts up to 100 hundreds, so 101 is the first value above it and 255 the largest a
    // byte can hold.
    for (int stored : {101, 171, 255}) {
        SCOPED_TRACE(stored);
        Configure();
        General().gps_interval = static_cast<std::uint8_t>(stored);
        CGpsFrm& page = Open<CGpsFrm>();
        QLineEdit* trigger = Edit(&page, CGpsFrm::kIdTrigger);
        const QString shown = QString::number(stored * 100);
        EXPECT_EQ(trigger->text(), shown);
        trigger->setFocus();
        trigger->selectAll();
        // Puts back exactly the text that is already there, so the box is edited but its value is
        // not.
        trigger->insert(shown);
        // Return finishes the edit and runs the range check that would otherwise cap the number.
        QTest::keyClick(trigger, Qt::Key_Return);
        EXPECT_EQ(trigger->text(), shown);
        page.PageDeactivated();
        EXPECT_EQ(General().gps_interval, stored);
        trigger->selectAll();
        // A different number loses the exception: 20000 is capped at 10000 and stored as 100.
        trigger->insert(QStringLiteral("20000"));
        QTest::keyClick(trigger, Qt::Key_Return);
        EXPECT_EQ(trigger->text(), "10000");
        page.PageDeactivated();
        EXPECT_EQ(General().gps_interval, 100);
        Close<CGpsFrm>();
    }
}

TEST_F(SettingsPagesTest, TypedValuesAreCheckedBeforeTheDeactivationStore)
{
    struct Case
    {
        const char* typed;
        int stored;
        const char* shown;
    };
    // The distance trigger (the page's own box) and a microphone level (a form row).
    for (const Case& c : {Case{"42", 0, nullptr}, Case{"250", 2, "200"}, Case{"99999", 100, "10000"}}) {
        SCOPED_TRACE(c.typed);
        Configure();
        // Starts from 5, a value none of the cases ends with, so a store that did not happen is
        // noticed.
        General().gps_interval = 5;
        CGpsFrm& page = Open<CGpsFrm>();
        // The page must be on screen and active here, because the test depends on the box really
        // having the focus while text is still unfinished.
        page.show();
        page.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
        QLineEdit* trigger = Edit(&page, CGpsFrm::kIdTrigger);
        trigger->setFocus();
        trigger->selectAll();
        QTest::keyClicks(trigger, c.typed);
        // The box has not been left yet: deactivating the page must first check the typed text and
        // then store it, or the unchecked number would be stored.
        page.PageDeactivated();
        EXPECT_EQ(General().gps_interval, c.stored);
        EXPECT_EQ(trigger->text(), c.shown ? QString(c.shown) : Text(TextId::DigitalGpsOff));
    }
    Configure();
    CGeneralPage& mic = OpenByRow("CGenMicFrm");
    mic.show();
    mic.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mic));
    QLineEdit* gain = Edit(&mic, Mic::kIdGain3);
    gain->setFocus();
    gain->selectAll();
    QTest::keyClicks(gain, "30");
    mic.PageDeactivated();
    // 30 is brought to the upper end, 20, and is stored as 20 + 42 = 62.
    EXPECT_EQ(gain->text(), "20");
    EXPECT_EQ(General().mic_gain_3, 62);
}

TEST_F(SettingsPagesTest, GpsIdentifiersAndHiddenFields)
{
    Configure();
    GENERAL_SETTINGS_DATA& gs = General();
    gs.gps_id_a = 0xFFFFFFF6u;  // shows -10
    // The same 32 bits read as a signed number give -2147483648, the lower end of the range.
    gs.gps_id_b = 0x80000000u;
    gs.gps_flag_1 = 1;
    gs.gps_flag_5 = 1;
    gs.gps_value_a = 17;
    gs.gps_choice_b = 2;
    gs.gps_value_b = 7;
    gs.gps_choice_d = 1;
    gs.gps_choice_e = 100;
    gs.gps_choice_f = 120;
    gs.gps_save = 1;
    gs.gps_value_c = 77;
    gs.gps_interval = 150;  // shows 15000, beyond what the box takes when left
    const GENERAL_SETTINGS_DATA before = gs;
    CGpsFrm& page = Open<CGpsFrm>();
    EXPECT_EQ(Edit(&page, CGpsFrm::kIdId1)->text(), "-10");
    EXPECT_EQ(Edit(&page, CGpsFrm::kIdId2)->text(), "-2147483648");
    EXPECT_EQ(Edit(&page, CGpsFrm::kIdTrigger)->text(), "15000");
    EXPECT_FALSE(Shown(&page, CGpsFrm::kIdSave));
    page.PageDeactivated();
    // Each field set above sits on the page, mostly behind hidden controls, so this comparison
    // proves that a plain visit loses nothing, the distance of 15000 included.
    EXPECT_EQ(std::memcmp(&gs, &before, sizeof before), 0);

    // Leaving the box without typing checks nothing and stores nothing; a
    // typed number is brought into the range.
    emit Edit(&page, CGpsFrm::kIdId1)->editingFinished();
    EXPECT_EQ(Edit(&page, CGpsFrm::kIdId1)->text(), "-10");
    // 4294967295 has the same bits as -1 in 32 bits. It must be capped at the largest signed
    // number and not wrap round to -1.
    TypeAndLeave(&page, CGpsFrm::kIdId2, "4294967295");
    EXPECT_EQ(Edit(&page, CGpsFrm::kIdId2)->text(), "2147483647");
    page.PageDeactivated();
    EXPECT_EQ(gs.gps_id_a, 0xFFFFFFF6u);
    EXPECT_EQ(gs.gps_id_b, 2147483647u);
}

TEST_F(SettingsPagesTest, GpsModelControls)
{
    struct Case
    {
        const char16_t* model;
        std::uint8_t subType;
        bool save;
        bool option;
    };
    // The two controls vary independently, so the table has all four combinations. QV465 appears
    // with two sub types, because the sub type alone decides its option.
    const Case cases[] = {
        {u"QV445", 0, true, true},   {u"QV435", 0, true, false},  {u"QV005", 0, false, true},
        {u"QV465", 18, false, false}, {u"QV465", 0, false, true}, {u"QL665", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.model).toStdString() + " " + std::to_string(c.subType));
        Configure(c.model, c.subType);
        General().gps_save = 0;
        CGpsFrm& page = Open<CGpsFrm>();
        EXPECT_EQ(Shown(&page, CGpsFrm::kIdSave), c.save);
        EXPECT_EQ(Shown(&page, CGpsFrm::kIdSaveValue), c.save);
        EXPECT_EQ(Shown(&page, CGpsFrm::kIdSaveValueLabel), c.save);
        EXPECT_EQ(Shown(&page, CGpsFrm::kIdModelOption), c.option);
        EXPECT_FALSE(Edit(&page, CGpsFrm::kIdSaveValue)->isEnabled());
        // The click works although the check box is hidden on some models, so the link between the
        // switch and its value box is tested on all of them.
        Ctl<QCheckBox>(&page, CGpsFrm::kIdSave)->click();
        EXPECT_TRUE(Edit(&page, CGpsFrm::kIdSaveValue)->isEnabled());
        for (int id : {CGpsFrm::kIdHiddenCheck0, CGpsFrm::kIdRetries, CGpsFrm::kIdReportFormat,
                       CGpsFrm::kIdReportCount, CGpsFrm::kIdReportType, CGpsFrm::kIdMinimumInterval,
                       CGpsFrm::kIdReportDelay, CGpsFrm::kIdHiddenChecks[0], CGpsFrm::kIdHiddenChecks[5]})
            EXPECT_FALSE(Shown(&page, id)) << id;
    }
}

} // namespace
