// The main menu per model: entries over model, sub-type, region and marker
// files, the repeater menu, the side bar entry, the network part of the
// toolbar and the command ids the menus and trees send.
#include "NavFixture.h"
#include "common/PageCommandIds.h"

#include "common/TextIdsPageCatalog.h"
#include "common/TextIdsShared.h"
#include "common/TextIdsShell.h"
#include "shell/DeviceCommands.h"
#include "shell/EditBar.h"
#include "shell/EditTree.h"
#include "shell/MainMenu.h"
#include "shell/NavFolders.h"
#include "shell/PageRegistry.h"
#include "shell/RepeaterPages.h"
#include "support/AllPagesScope.h"
#include "support/PaintedTexts.h"
#include "common/controls/UiGlobals.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QScrollBar>
#include <QTreeWidgetItemIterator>
#include <QLineEdit>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QKeySequence>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace {

// Selects a radio or repeater model, lets the menu builder fill a menu bar, and checks which
// entries, popups, captions, shortcuts and command ids come out. A test first picks the model and
// sub-type and creates marker files in the program folder, then builds, because the context is
// read at the moment of building. Entries and popups are then looked up by their object names,
// which carry the command id or text id. The first fixture works on a bare QMenuBar and records
// the sent ids, while the second goes through a real main frame, its rebuild calls, its command
// handlers and the side bar.
class MainMenuTest : public NavProgramFolderTest
{
protected:
    // Takes a fresh context on each call, so a Select, Touch or Remove counts only when it comes
    // before. The same bar is filled again each time, which lets a test check that a rebuild
    // replaces the old entries. The closing true is the side bar state that the menu shows as a
    // check mark.
    void Build()
    {
        BuildMainMenu(m_Bar, CurrentNavContext(), [this](int id) { m_Sent.push_back(id); }, true);
    }
    // Tells only that at least one entry with the id exists. An id can stand in the menus twice,
    // as the one-touch page does in the trunking layout, and then FindMenuActions is the one to
    // use.
    bool Has(int id) const { return FindMenuAction(m_Bar, id) != nullptr; }
    bool HasPopup(int textId) const { return FindMenuPopup(m_Bar, textId) != nullptr; }
    // Looks only at the bar's own actions and counts those whose menu is named "popup" plus the
    // text id. HasPopup answers yes for one match as well as for two, so a doubled Edit popup
    // shows up only here.
    int TopLevelPopups(int textId) const
    {
        int count = 0;
        for (QAction* action : m_Bar.actions()) {
            if (action->menu() != nullptr && action->menu()->objectName() == QStringLiteral("popup%1").arg(textId))
                ++count;
        }
        return count;
    }

    AllPagesScope m_Pages;  // the catalogue places the pages
    // Declared after m_Pages, so it is destroyed first and the page placements outlive the menus
    // built from them.
    QMenuBar m_Bar;
    // Ids in the order the entries sent them. Tests clear it before a trigger, so that an exact
    // comparison also catches an id sent twice.
    std::vector<int> m_Sent;
};

// One model with its sub-type and marker files, and what the built menu must and must not hold.
// The lists are samples: an id or popup that stands in none of them is not checked for that row.
struct MENU_CASE
{
    const char* name;
    const char16_t* model;
    int subType;
    // Names of files created before the build and removed again after the row's checks.
    std::vector<std::string> markers;
    std::vector<int> present;
    std::vector<int> absent;
    std::vector<int> presentPopups;
    std::vector<int> absentPopups;
};

TEST_F(MainMenuTest, EntriesFollowModelSubTypeRegionAndMarkers)
{
    // All rows run in one test on one bar, so each build must also get rid of what the row before
    // it left there. The sub-type decides much of a row: with QL625, sub-type 4 expects the DTMF,
    // MDC1200 and 2-tone popups, while sub-type 2 expects the 5-tone popup in their place.
    const std::vector<MENU_CASE> cases = {
        {"QL625 conventional, MDC1200 region, no markers",
         u"QL625", 4, {},
         {ID_PAGE_SIGNAL_DIGITAL, ID_PAGE_SIGNAL_ANALOG, ID_PAGE_DTMF_SYSTEMS, ID_PAGE_MDC_SYSTEMS, ID_PAGE_2TONE_SYSTEMS, ID_PAGE_PERSONALITIES, ID_PAGE_ACCESSORIES},
         {ID_PAGE_GEN_VOX, ID_PAGE_GEN_KEY_LOCK, ID_PAGE_GEN_VIBRATION, ID_PAGE_GEN_BATTERY_SAVE, ID_PAGE_MAN_DOWN, ID_PAGE_EMBEDDED_MESSAGES, ID_PAGE_TELEMETRY, ID_PAGE_IP_CONFIGURATION, 32975, 32976, 33849, ID_PAGE_TEST_FREQUENCY, 32777, 1420, ID_PAGE_SIGNAL_5TONE,
          ID_PAGE_5TONE_CONTACTS, ID_PAGE_DDA_TEMPLATES, ID_PAGE_GEN_TEMPERATURE_PROTECTION, 34037, ID_PAGE_PHONE_SYSTEMS,
          // The mobile's file keeps neither the leader priority call nor the
          // analog emergency systems.
          ID_PAGE_LEADER_PRIORITY_CALL, ID_PAGE_ANALOG_EMERGENCY},
         {TextId::MenuDtmf, TextId::MenuMdc1200, TextId::Menu2Tone},
         {TextId::MenuPdtTrunking, TextId::MenuDigitalTrunking, TextId::MenuMptTrunking, TextId::Menu5Tone}},
        {"QL625 with every marker of the conventional layout",
         u"QL625", 4, {"adjustmode.txt", "TestFreq.txt", "Telemtry.txt", "IPconfig.txt", "DDA.txt",
                       "TemperatureProtect.txt"},
         {32777, 1420, ID_PAGE_TEST_FREQUENCY, ID_PAGE_TELEMETRY, ID_PAGE_IP_CONFIGURATION, ID_PAGE_DDA_TEMPLATES, ID_PAGE_GEN_TEMPERATURE_PROTECTION},
         {ID_PAGE_GEN_VOX, 32975},
         {},
         {}},
        {"QL625 in region 2 trades the MDC1200 family for the 5-tone pages",
         u"QL625", 2, {},
         {ID_PAGE_SIGNAL_5TONE, ID_PAGE_5TONE_CONTACTS, ID_PAGE_5TONE_SYSTEMS},
         {ID_PAGE_5TONE_PERSONALITIES, ID_PAGE_SIGNAL_ANALOG, ID_PAGE_MDC_SHORT_MESSAGES, ID_PAGE_MDC_STATUS_MESSAGES, ID_PAGE_DTMF_CALL_LIST, ID_PAGE_MDC_CONTACTS, ID_PAGE_2TONE_CONTACTS, ID_PAGE_DTMF_PERSONALITIES},
         {TextId::Menu5Tone},
         {TextId::MenuDtmf, TextId::MenuMdc1200, TextId::Menu2Tone}},
        {"ZN395Q conventional in the MDC1200 region",
         u"ZN395Q", 4, {},
         {ID_PAGE_ANALOG_EMERGENCY, ID_PAGE_DTMF_SYSTEMS, ID_PAGE_MDC_SYSTEMS},
         {ID_PAGE_DTMF_PERSONALITIES, ID_PAGE_2TONE_CONTACTS, 33847, 33848, 33978, ID_PAGE_GEN_VIBRATION, ID_PAGE_GEN_TIME, ID_PAGE_GEN_LANGUAGE, ID_PAGE_GEN_VOX, ID_PAGE_MONITOR_CHANNEL, ID_PAGE_GEN_PASSWORD, ID_PAGE_GEN_MISCELLANEOUS, ID_PAGE_RADIO_MENU, ID_PAGE_ROAM_LISTS, ID_PAGE_GEN_CHANNEL},
         {TextId::MenuDtmf, TextId::MenuMdc1200},
         {TextId::MenuMessages, TextId::MenuKeySettings, TextId::Menu2Tone}},
        {"QV435 keeps its leader priority call and alarm tone",
         u"QV435", 4, {},
         {ID_PAGE_LEADER_PRIORITY_CALL, 34040, ID_PAGE_PERSONALITIES},
         {ID_PAGE_DTMF_PERSONALITIES, ID_PAGE_GEN_DISPLAY, ID_PAGE_GEN_TIME, ID_PAGE_GEN_KEY_LOCK, ID_PAGE_RADIO_MENU, ID_PAGE_ONE_TOUCH_OPERATION, ID_PAGE_MDC_CONTACTS, ID_PAGE_MAN_DOWN, ID_PAGE_CALL_KEYS, ID_PAGE_GEN_CHANNEL, ID_PAGE_ACCESSORIES, ID_PAGE_PHONE_SYSTEMS},
         {},
         {}},
        {"QV445 keeps the phone system, not the leader priority call",
         u"QV445", 2, {},
         {ID_PAGE_PHONE_SYSTEMS, ID_PAGE_GEN_CHANNEL},
         {ID_PAGE_5TONE_PERSONALITIES, ID_PAGE_LEADER_PRIORITY_CALL, 34040, ID_PAGE_ANALOG_EMERGENCY},
         {},
         {}},
        {"QV465 keeps the 5-tone parameters and loses its personality page",
         u"QV465", 2, {},
         {ID_PAGE_5TONE_PERSONALITIES, 33971},
         {ID_PAGE_PERSONALITIES, ID_PAGE_GEN_CHANNEL},
         {},
         {}},
        {"PDT sub-type 18: the PDT trunking popup only",
         u"QV005", 18, {"TT3ExpertMode.txt"},
         {ID_PAGE_TRUNK_POSITIONING, ID_PAGE_PDT_HUNTING, ID_PAGE_PDT_FIXED_CHANNELS, ID_PAGE_PDT_DIAL_MODE, ID_PAGE_PDT_CONTACTS, ID_PAGE_MPT_TIMERS, ID_PAGE_PDT_NETWORK},
         {ID_PAGE_PDT_MONITOR_GROUPS, ID_PAGE_T3_TIMERS, ID_PAGE_ROAM_LISTS, ID_PAGE_PDT_FLEXIBLE_CHANNELS, ID_PAGE_PDT_QUICK_SWITCH, ID_PAGE_TRUNK_MENU, ID_PAGE_PDT_1343_SCHEME, ID_PAGE_PDT_COMMON_CONTACTS, ID_PAGE_EMBEDDED_MESSAGES, ID_PAGE_MPT_FLEXIBLE_CHANNELS, ID_PAGE_T3_ENHANCED_FIXED_CHANNELS, ID_PAGE_TRUNK_ONE_TOUCH_CALL},
         {TextId::MenuPdtTrunking, TextId::MenuMptTrunking, TextId::MenuConventionalSettings},
         {TextId::MenuDigitalTrunking, TextId::Menu1343E}},
        {"QV065 with sub-type 20 keeps MPT 1343 and loses its monitor channel",
         u"QV065", 20, {},
         {ID_PAGE_PDT_1343_SCHEME, ID_PAGE_PDT_MONITOR_GROUPS, ID_PAGE_GEN_BATTERY_SAVE},
         {ID_PAGE_MONITOR_CHANNEL, ID_PAGE_ACCESSORIES, ID_PAGE_ZONES},
         {TextId::MenuPdtTrunking},
         {TextId::MenuDigitalTrunking}},
        {"Digital trunking sub-type 52 keeps the timers with the expert marker",
         u"QV005", 52, {"TT3ExpertMode.txt"},
         {ID_PAGE_T3_TIMERS, ID_PAGE_T3_ENHANCED_FIXED_CHANNELS, ID_PAGE_PDT_FLEXIBLE_CHANNELS, ID_PAGE_PDT_1343_SCHEME, ID_PAGE_ROAM_LISTS, ID_PAGE_TRUNK_CALL_KEYS},
         {ID_PAGE_TRUNK_ONE_TOUCH_CALL, ID_PAGE_PDT_QUICK_SWITCH, ID_PAGE_TRUNK_INDICATIONS, ID_PAGE_TRUNK_MENU, ID_PAGE_PDT_COMMON_CONTACTS, ID_PAGE_MONITOR_CHANNEL, ID_PAGE_ZONES, ID_PAGE_TELEMETRY},
         {TextId::MenuDigitalTrunking, TextId::MenuMptTrunking},
         {TextId::MenuPdtTrunking, TextId::Menu1343E}},
        {"Digital trunking sub-type 50 without the expert marker has no timers",
         u"QV005", 50, {},
         {ID_PAGE_T3_ENHANCED_FIXED_CHANNELS},
         {ID_PAGE_T3_TIMERS},
         {TextId::MenuDigitalTrunking},
         {TextId::MenuPdtTrunking}},
        {"ZN395Q trunking has no MPT popup",
         u"ZN395Q", 18, {},
         {ID_PAGE_TRUNK_POSITIONING, ID_PAGE_TRUNK_SECURITY},
         {ID_PAGE_TRUNK_CALL_KEYS, ID_PAGE_TRUNK_KEYS, ID_PAGE_TRUNK_SHORT_TEXTS, ID_PAGE_TRUNK_STATUS_MESSAGES, ID_PAGE_MPT_CONTROL_CHANNELS},
         {TextId::MenuPdtTrunking},
         {TextId::MenuMptTrunking, TextId::MenuDigitalTrunking}},
        // Pages whose tables the file keeps only for some models are offered
        // only there.
        {"QL625 with sub-type 20 keeps the accessories, not the analog emergency",
         u"QL625", 20, {},
         {ID_PAGE_ACCESSORIES},
         {ID_PAGE_ANALOG_EMERGENCY, ID_PAGE_LEADER_PRIORITY_CALL},
         {TextId::MenuPdtTrunking, TextId::MenuMptTrunking},
         {}},
        {"QV005 with sub-type 20 has no accessories",
         u"QV005", 20, {},
         {ID_PAGE_TRUNK_KEYS},
         {ID_PAGE_ACCESSORIES, ID_PAGE_ANALOG_EMERGENCY},
         {},
         {}},
        {"QL665(E) loads monitor groups but its file keeps none: not offered",
         u"QL665(E)", 20, {},
         {ID_PAGE_PDT_CONTACTS},
         {ID_PAGE_PDT_MONITOR_GROUPS},
         {},
         {}},
        {"QL665 keeps its monitor groups",
         u"QL665", 20, {},
         {ID_PAGE_PDT_MONITOR_GROUPS},
         {},
         {},
         {}},
        {"ZN395Q with a Tier III sub-type has no 2-tone tables",
         u"ZN395Q", 52, {},
         {ID_PAGE_ANALOG_EMERGENCY, ID_PAGE_MDC_SYSTEMS},
         {ID_PAGE_2TONE_SYSTEMS, ID_PAGE_2TONE_DECODE, ID_PAGE_2TONE_CONTACTS},
         {TextId::MenuDigitalTrunking},
         {TextId::Menu2Tone, TextId::MenuMptTrunking}},
        {"QV435 with a trunking sub-type has no trunking popup",
         u"QV435", 18, {},
         {ID_PAGE_SIGNAL_DIGITAL},
         {ID_PAGE_PDT_CONTACTS, ID_PAGE_MPT_CONTROL_CHANNELS},
         {},
         {TextId::MenuPdtTrunking, TextId::MenuDigitalTrunking, TextId::MenuMptTrunking}},
        {"QV465 with a PDT sub-type has no voice prompt tool",
         u"QV465", 20, {},
         {},
         {33971, ID_PAGE_GEN_CHANNEL, ID_PAGE_ZONE_LIST, ID_PAGE_PERSONALITIES},
         {},
         {}},
    };
    for (const MENU_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        Select(c.model, c.subType);
        // The markers must exist before Build, since the menu reflects the folder as it is at that
        // moment.
        for (const std::string& marker : c.markers)
            Touch(marker);
        Build();
        // These are EXPECT checks, so one wrong id does not hide the others, and the loop still
        // reaches the removal of the row's markers.
        for (int id : c.present)
            EXPECT_TRUE(Has(id)) << "missing " << id;
        for (int id : c.absent)
            EXPECT_FALSE(Has(id)) << "shown " << id;
        for (int id : c.presentPopups)
            EXPECT_TRUE(HasPopup(id)) << "missing popup " << id;
        for (int id : c.absentPopups)
            EXPECT_FALSE(HasPopup(id)) << "shown popup " << id;
        // Exactly one Edit popup for the radio models.
        EXPECT_EQ(TopLevelPopups(TextId::MenuEdit), 1);
        // Without this a marker would leak into later rows. The sub-type 52 row creates
        // TT3ExpertMode.txt and the next one, sub-type 50, expects no T3 timers; with the file
        // still there the timers would be shown.
        for (const std::string& marker : c.markers)
            Remove(marker);
    }
}

TEST_F(MainMenuTest, TrunkingSubTypesChooseTheirPopup)
{
    // Crosses each radio model with two PDT and two digital trunking sub-types, so a model added
    // to the list is checked here without a row of its own.
    for (const NAV_MODEL_CASE& model : kNavRadioModels) {
        for (int subType : {18, 20, 50, 52}) {
            SCOPED_TRACE(testing::Message() << Utf8(model.model) << " / " << subType);
            Select(model.model, subType);
            Build();
            // Of the four sub-types used, 18 and 20 give false and 50 and 52 give true. A model
            // with trunking must therefore show the PDT popup for 18 and the digital trunking
            // popup for 50, and not both at once.
            const bool tier3 = subType >= 50;
            // A model whose file carries no trunking (the railway model) gets
            // neither popup; the PDT terminal no MPT1327 one.
            const MODEL_CAPS_DATA& caps = ModelCaps::Of(model.model);
            EXPECT_EQ(HasPopup(TextId::MenuDigitalTrunking), tier3 && caps.trunking);
            EXPECT_EQ(HasPopup(TextId::MenuPdtTrunking), !tier3 && caps.trunking);
            // The MPT popup follows the model alone; the expected value is the same for all four
            // sub-types.
            EXPECT_EQ(HasPopup(TextId::MenuMptTrunking), caps.mpt);
            // Pins the capability table itself. The check above compares the menu with that table,
            // so it would still pass if both were wrong in the same way. The string views compare
            // the characters of the names, not their addresses.
            EXPECT_EQ(caps.mpt, std::u16string_view(model.model) != u"ZN395Q" && std::u16string_view(model.model) != u"QV435");
            EXPECT_FALSE(Has(32975));
            EXPECT_FALSE(Has(32976));
        }
    }
}

TEST_F(MainMenuTest, ExpertMarkerKeepsTimersOnlyForDigitalTrunking)
{
    // The marker stays in place for all six sub-types, so the sub-type is the only thing that
    // changes in the loop.
    Touch("TT3ExpertMode.txt");
    for (int subType : {2, 4, 18, 20, 50, 52}) {
        SCOPED_TRACE(subType);
        Select(u"QV405", subType);
        Build();
        // Expected false for 2, 4, 18 and 20 even though the marker exists, and true for 50 and
        // 52.
        EXPECT_EQ(Has(ID_PAGE_T3_TIMERS), subType >= 50);
    }
    // The counterpart: sub-type 50 had its timers a moment ago, and taking the marker away is
    // enough to lose them. Both conditions are needed.
    Remove("TT3ExpertMode.txt");
    Select(u"QV405", 50);
    Build();
    EXPECT_FALSE(Has(ID_PAGE_T3_TIMERS));
}

TEST_F(MainMenuTest, ModelOutsideTheGroupsKeepsBothEditPopups)
{
    Select(u"QX100", 2);
    Build();
    // The models of the table above end up with one Edit popup. This model belongs to no group, so
    // nothing picks between the two and both stay in the bar.
    EXPECT_EQ(TopLevelPopups(TextId::MenuEdit), 2);
    // The three ids checked here are ones that the QL625 row with sub-type 4 expects to be absent.
    EXPECT_TRUE(Has(32975));
    EXPECT_TRUE(Has(33849));
    EXPECT_TRUE(Has(34037));
}

// Stands in the page creation slot of the rows below. The test only looks for their menu entries
// and opens no page, so a null result is enough.
CPageBase* NoPage()
{
    return nullptr;
}

// Pages placed by rows of their own in the conventional general settings:
// one whose record only the mobiles' files keep (the accessories node), one
// whose record no file keeps, one whose place asks the 5-tone region.
const PAGE_DESCRIPTOR kRuledRows[] = {
    {"CMobileRecordFrm", NoPage, u"audio.htm", TextId::PasLabel, {40011},
     PAGE_PLACES("/2/3",
                 InMenu(MenuFolder::kConvGeneralSettings, 0, TextId::PasLabel))},
    {"CNoRecordFrm", NoPage, u"audio.htm", TextId::PasLabel, {40012},
     PAGE_PLACES(nullptr,
                 InMenu(MenuFolder::kConvGeneralSettings, 0, TextId::PasLabel))},
    {"CRegionPlaceFrm", NoPage, u"audio.htm", TextId::PasLabel, {40013},
     PAGE_PLACES("/2/1",
                 InMenu(MenuFolder::kConvGeneralSettings, 0, TextId::PasLabel,
                        [](const NAV_CONTEXT_DATA& c) { return c.Region2(); }))},
};

// A placed page is in the menu where the file keeps its row's record and its
// place's own rule holds; the menus of a model outside the groups list every
// placed page.
TEST_F(MainMenuTest, APlacedPageShowsWhereItsRowAndItsPlaceOfferIt)
{
    // The registry is a single shared instance, so these rows are visible to whatever builds a
    // menu after this point, until they are unregistered.
    CPageRegistry::Instance().Register(kRuledRows);
    // Takes the rows out again when the test function is left. A failed ASSERT in the loop returns
    // early, and the destructor still runs then, so the extra entries cannot reach other tests.
    struct Unregister
    {
        ~Unregister()
        {
            for (const PAGE_DESCRIPTOR& row : kRuledRows)
                CPageRegistry::Instance().Unregister(row.pageClass);
        }
    } unregister;
    // The three flags stand for ids 40011, 40012 and 40013. QL625 with sub-type 2 expects yes, no,
    // yes: the mobile keeps the first record, no file keeps the second, and the region rule of the
    // third holds. QX100 expects all three, even with sub-type 4, where the region rule hides the
    // third entry for QV005.
    const struct
    {
        const char16_t* model;
        int subType;
        bool mobileRecord, noRecord, regionPlace;
    } cases[] = {
        {u"QV005", 4, false, false, false},
        {u"QV005", 2, false, false, true},
        {u"QL625", 4, true, false, false},
        {u"QL625", 2, true, false, true},
        {u"QX100", 4, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.model).toStdString() + " " + std::to_string(c.subType));
        Select(c.model, c.subType);
        Build();
        // The three entries belong in this popup. If the popup were missing altogether, the cases
        // that expect false would pass without proving anything, so the test stops here instead.
        ASSERT_TRUE(Has(ID_PAGE_GEN_AUDIO)) << "the general settings popup is shown";
        EXPECT_EQ(Has(40011), c.mobileRecord);
        EXPECT_EQ(Has(40012), c.noRecord);
        EXPECT_EQ(Has(40013), c.regionPlace);
    }
}

TEST_F(MainMenuTest, RebuildForAnotherModelBringsBackWhatWasRemoved)
{
    Select(u"QL625", 4);
    Build();
    // The entries must be missing at the start, otherwise finding them after the change of model
    // would not show that they came back.
    ASSERT_FALSE(Has(ID_PAGE_GEN_VOX));
    ASSERT_FALSE(Has(ID_PAGE_GEN_BATTERY_SAVE));
    // Kept to compare with the same model after a detour over another one. A rebuild that left
    // entries behind or failed to restore some would change the number.
    const int firstCount = static_cast<int>(MenuCommandIds(m_Bar).size());

    Select(u"QV005", 4);
    Build();
    EXPECT_TRUE(Has(ID_PAGE_GEN_VOX));
    EXPECT_TRUE(Has(ID_PAGE_GEN_BATTERY_SAVE));
    // A rebuild has to empty the bar first; if it only appended, the second build would leave two
    // Edit popups and more than seven top menus.
    EXPECT_EQ(TopLevelPopups(TextId::MenuEdit), 1);
    EXPECT_EQ(m_Bar.actions().size(), 7);   // File, Model, Edit, Program, Settings, Window, Help

    Select(u"QL625", 4);
    Build();
    // QL625, then QV005, then QL625 again must end at the size of the first build.
    EXPECT_EQ(static_cast<int>(MenuCommandIds(m_Bar).size()), firstCount);

    // A marker created later counts at the next rebuild.
    EXPECT_FALSE(Has(32777));
    // No new Select is made between the marker and the build, so it is the rebuild itself that
    // looks at the folder.
    Touch("adjustmode.txt");
    Build();
    EXPECT_TRUE(Has(32777));
    EXPECT_TRUE(Has(1420));
}

TEST_F(MainMenuTest, CaptionsComeFromTheLanguageTexts)
{
    Select(u"QV005", 50);
    Build();
    QMenu* edit = FindMenuPopup(m_Bar, TextId::MenuEdit);
    ASSERT_NE(edit, nullptr);
    // The title is the plain text with '&' put in front, which makes its first character the
    // mnemonic. Inner entries such as the audio one carry the text unchanged.
    EXPECT_EQ(edit->title(), QStringLiteral("&") + Text(TextId::MenuEdit));
    EXPECT_EQ(FindMenuAction(m_Bar, ID_PAGE_GEN_AUDIO)->text(), Text(TextId::MenuAudio));
    // Two missing texts would also compare equal, so the check above means something only when the
    // text is not empty.
    EXPECT_FALSE(Text(TextId::MenuAudio).isEmpty());

    // The two one-touch entries of the trunking layout have different texts.
    Select(u"QV005", 18);
    Build();
    // Both entries send the same id, so a lookup by id alone cannot tell them apart. The order of
    // the result matters below: the operation entry comes first, the call entry second.
    const std::vector<QAction*> oneTouch = FindMenuActions(m_Bar, ID_PAGE_ONE_TOUCH_OPERATION);
    ASSERT_EQ(oneTouch.size(), 2u);
    EXPECT_EQ(oneTouch[0]->text(), Text(TextId::MenuOneTouchOperation));
    EXPECT_EQ(oneTouch[1]->text(), Text(TextId::MenuOneTouchCall));
    EXPECT_NE(oneTouch[0]->text(), oneTouch[1]->text());
}

// Every top menu opens from the keyboard (Alt + its letter), in English and
// in Chinese, radio and repeater menus alike; the file commands carry the
// platform's standard key sequences.
TEST_F(MainMenuTest, TopMenusHaveMnemonicsAndFileCommandsStandardKeys)
{
    struct Case
    {
        const char16_t* model;
        int subType;
        int langOffset;
        int languageIndex;
    };
    // The language offset and the language index go together: English is used with index 1 and
    // Chinese with index 0.
    const Case cases[] = {
        {u"QV005", 4, kLangOffsetEnglish, 1},
        {u"QV005", 4, kLangOffsetChinese, 0},
        {u"QV005", 50, kLangOffsetEnglish, 1},
        {u"ECX6585", 1, kLangOffsetEnglish, 1},
        {u"ECX6585", 1, kLangOffsetChinese, 0},
    };
    const auto oldCwd = std::filesystem::current_path();
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.model) + " lang " + std::to_string(c.langOffset));
        // The language has to be in place before Build, since the captions are set while the menus
        // are built.
        g_LangOffset = c.langOffset;
        // The texts are loaded with the test folder as the current directory. The old directory is
        // restored right afterwards, so the process-wide setting is changed for this one call
        // only.
        std::filesystem::current_path(m_Dir.Path());
        LoadLanguageTexts(c.languageIndex);
        std::filesystem::current_path(oldCwd);
        Select(c.model, c.subType);
        Build();
        // Collects the letters of one bar. Two top menus with the same Alt letter would make the
        // key ambiguous, so a letter may occur once.
        QSet<QChar> letters;
        ASSERT_EQ(m_Bar.actions().size(), 7);
        for (QAction* top : m_Bar.actions()) {
            ASSERT_NE(top->menu(), nullptr);
            const QString title = top->menu()->title();
            // The '&' may stand anywhere in the title, which leaves room for captions whose first
            // character is not a Latin letter.
            const qsizetype amp = title.indexOf(u'&');
            ASSERT_GE(amp, 0) << title.toStdString();
            // An '&' at the very end marks no letter, and reading the character after it would run
            // past the string.
            ASSERT_LT(amp + 1, title.size());
            const QChar letter = title[amp + 1].toUpper();
            EXPECT_TRUE(letter >= u'A' && letter <= u'Z') << title.toStdString();
            EXPECT_FALSE(letters.contains(letter)) << title.toStdString();
            letters.insert(letter);
            const QKeySequence mnemonic = QKeySequence::mnemonic(title);
            // Compares what Qt itself derives from the title with Alt plus the letter found above.
            // For a title like "&File" the position is 0, the letter F, and both sides are Alt+F.
            EXPECT_EQ(mnemonic, QKeySequence(Qt::ALT | QKeySequence(letter)[0].key())) << title.toStdString();
        }
        const std::pair<int, QKeySequence::StandardKey> keys[] = {
            {57600, QKeySequence::New},    {57601, QKeySequence::Open}, {57603, QKeySequence::Save},
            {57604, QKeySequence::SaveAs}, {NavCommand::kExit, QKeySequence::Quit},
        };
        for (const auto& [id, key] : keys) {
            QAction* action = FindMenuAction(m_Bar, id);
            ASSERT_NE(action, nullptr) << id;
            // Compares the whole list of bindings the platform has for the command. On a platform
            // without a binding both lists are empty and still match, which is why emptiness is
            // tested separately below.
            EXPECT_EQ(action->shortcuts(), QKeySequence::keyBindings(key)) << id;
            // Every platform binds these three; Save As and Quit are bound on
            // the desktops that have such keys.
            if (key == QKeySequence::New || key == QKeySequence::Open || key == QKeySequence::Save)
                EXPECT_FALSE(action->shortcuts().isEmpty()) << id;
        }
        // Other entries keep no shortcut.
        EXPECT_TRUE(FindMenuAction(m_Bar, 32775)->shortcuts().isEmpty());
    }
}

TEST_F(MainMenuTest, ItemsSendTheirCommandIds)
{
    Select(u"QV005", 4);
    Build();
    for (int id : {ID_PAGE_GEN_AUDIO, 57600, 32889, 32775, 57664}) {
        QAction* action = FindMenuAction(m_Bar, id);
        ASSERT_NE(action, nullptr) << id;
        // The object name is the command id in decimal. The frame tests below rely on this when
        // they search menus or turn names back into ids.
        EXPECT_EQ(action->objectName(), QString::number(id));
        m_Sent.clear();
        action->trigger();
        // The whole vector is compared, so the trigger must send this id, exactly once, and
        // nothing else.
        EXPECT_EQ(m_Sent, std::vector<int>{id});
    }
}

TEST_F(MainMenuTest, SideBarEntryLeavesTheMarkToItsCommand)
{
    Select(u"QV005", 4);
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        // Calls the builder directly because Build passes true for the side bar state, and both
        // states are needed here.
        BuildMainMenu(m_Bar, CurrentNavContext(), [this](int id) { m_Sent.push_back(id); }, shown);
        QAction* toggle = FindMenuAction(m_Bar, NavCommand::kToggleSideBar);
        ASSERT_NE(toggle, nullptr);
        EXPECT_TRUE(toggle->isCheckable());
        EXPECT_EQ(toggle->isChecked(), shown);
        // It sits in the Window popup, the sixth of the bar.
        ASSERT_GE(m_Bar.actions().size(), 6);
        QMenu* window = m_Bar.actions()[5]->menu();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->objectName(), QStringLiteral("popup%1").arg(TextId::MenuWindow));
        EXPECT_TRUE(window->actions().contains(toggle));
        m_Sent.clear();
        // Triggering a checkable action makes Qt flip its mark. The handler here only records the
        // id and moves no side bar, so the mark must be back at its old value afterwards: the menu
        // shows the state and leaves changing it to the command.
        toggle->trigger();
        EXPECT_EQ(m_Sent, std::vector<int>{NavCommand::kToggleSideBar});
        EXPECT_EQ(toggle->isChecked(), shown);
    }
}

TEST_F(MainMenuTest, RepeaterMenuTakesItsCaptionsByKey)
{
    Select(u"ECX6585", 1);
    Build();
    const QAction* groups = FindMenuAction(m_Bar, ID_PAGE_RPT_TONE_GROUPS);
    ASSERT_NE(groups, nullptr);
    // Checked first because a missing key text would make the comparison of two empty strings
    // succeed.
    EXPECT_FALSE(KeyText("ctcsscdcssgroup.").isEmpty());
    EXPECT_EQ(groups->text(), KeyText("ctcsscdcssgroup."));
    const auto table = RepeaterMenuTable();
    const auto row = std::find_if(table.begin(), table.end(), [](const auto& e) { return e.commandId == ID_PAGE_RPT_TONE_GROUPS; });
    // Guards the dereference of the iterator on the next line.
    ASSERT_NE(row, table.end());
    // The dot belongs to the key in the table and is not punctuation added by the test; a lookup
    // without it would ask for a different key.
    EXPECT_EQ(std::string(row->key).back(), '.');

    EXPECT_EQ(FindMenuAction(m_Bar, ID_PAGE_RPT_ENCRYPTION)->text(), KeyText("encrypt"));
    EXPECT_FALSE(KeyText("encrypt").isEmpty());
    EXPECT_EQ(FindMenuAction(m_Bar, ID_PAGE_RPT_COMMON)->text(), KeyText("genset"));
    // The file popup gets an '&' in front of its text, while the clone popup's title is the text
    // alone.
    EXPECT_EQ(FindMenuPopup(m_Bar, 12)->title(), QStringLiteral("&") + KeyText("file"));
    EXPECT_EQ(FindMenuPopup(m_Bar, 19)->title(), KeyText("clone"));

    for (int id : {32975, 32976, 33735, 33849, ID_PAGE_TEST_FREQUENCY, 32777, 1420, ID_PAGE_RADIO_MENU})
        EXPECT_FALSE(Has(id)) << id;
    for (int textId : {TextId::MenuPdtTrunking, TextId::MenuDigitalTrunking, TextId::MenuMptTrunking})
        EXPECT_FALSE(HasPopup(textId));
    EXPECT_EQ(m_Bar.actions().size(), 7);

    // This marker works for the repeater in the same way as for the radios and brings the same two
    // entries.
    Touch("adjustmode.txt");
    Build();
    EXPECT_TRUE(Has(32777));
    EXPECT_TRUE(Has(1420));
}

// Runs the menus inside a CMainFrame, where RebuildMenu also sets the network buttons and the
// use-network flag. The frame is made on first use, so a test can select a model before it exists
// and can drop it to start over.
class MainMenuFrameTest : public NavProgramFolderTest
{
protected:
    void TearDown() override
    {
        // The frame has to go before the base class tears down. As a member it would otherwise
        // live until the fixture's destructor, which runs after TearDown.
        m_Frame.reset();
        NavProgramFolderTest::TearDown();
    }
    // Creates the frame with its navigation on the first call and returns the same one afterwards.
    // After m_Frame.reset() the next call makes a new frame, and references to the old one are no
    // longer valid.
    CMainFrame& Frame()
    {
        if (!m_Frame) {
            m_Frame = std::make_unique<CMainFrame>();
            InstallNavigation(*m_Frame);
        }
        return *m_Frame;
    }
    // The two buttons are a pair, so a count of 1 fails the test and the result is true only for
    // 2. It uses EXPECT because GoogleTest's ASSERT macros return without a value and do not
    // compile in a function that returns bool.
    bool ButtonsShown()
    {
        int shown = 0;
        for (int id : {CMainFrame::kIdRepeaterConnect, CMainFrame::kIdIpPlace}) {
            QAction* action = Frame().ToolAction(id);
            EXPECT_NE(action, nullptr) << id;
            // The null test is needed because EXPECT carries on after a failure. A QAction's
            // visibility is its own setting, so the frame need not be on the screen.
            if (action != nullptr && action->isVisible())
                ++shown;
        }
        EXPECT_TRUE(shown == 0 || shown == 2) << shown;
        return shown == 2;
    }

    AllPagesScope m_Pages;  // the catalogue places the pages
    // Declared after m_Pages so that, if it is still alive at destruction, the frame goes before
    // the page placements.
    std::unique_ptr<CMainFrame> m_Frame;
};

TEST_F(MainMenuFrameTest, NetworkButtonsShowForTheRepeaterOrWithTheMarker)
{
    // Starts with the flag on, so that finding it off later shows that the rebuild cleared it.
    Frame().SetUseNetwork(true);
    Select(u"QV005", 4);
    Frame().RebuildMenu();
    EXPECT_FALSE(ButtonsShown());
    EXPECT_FALSE(Frame().UseNetwork());
    EXPECT_NE(FindMenuAction(*Frame().menuBar(), ID_PAGE_GEN_AUDIO), nullptr);

    Touch("IPconfig.txt");
    // Disabled on purpose: that the box is enabled afterwards can then only come from the rebuild.
    Frame().IpAddressBox()->setEnabled(false);
    Frame().RebuildMenu();
    EXPECT_TRUE(ButtonsShown());
    EXPECT_TRUE(Frame().IpAddressBox()->isEnabled());
    // The marker brings the buttons for a radio but does not switch network use on; further down,
    // the repeater does both.
    EXPECT_FALSE(Frame().UseNetwork());
    EXPECT_EQ(Frame().ToolAction(CMainFrame::kIdRepeaterConnect)->toolTip(), Text(TextId::ToolRepeaterConnect));
    // Removed before the repeater is selected, so that the buttons seen next come from the model
    // and not from the marker.
    Remove("IPconfig.txt");

    Select(u"ECX6585", 0);
    Frame().RebuildMenu();
    EXPECT_TRUE(ButtonsShown());
    EXPECT_TRUE(Frame().UseNetwork());
    EXPECT_NE(FindMenuAction(*Frame().menuBar(), ID_PAGE_RPT_NETWORK), nullptr);
}

TEST_F(MainMenuFrameTest, UseNetworkCommandDecidesTheFlagWhenInstalled)
{
    int runs = 0;
    // With a handler installed, the rebuild runs the command when the flag has to change and
    // leaves setting it to the handler. This one toggles, so a rebuild that also set the flag
    // itself would end at the wrong value. The repeater gives run 1 and true, the radio run 2 and
    // false.
    Frame().SetCommandHandler(NavCommand::kUseNetwork, [this, &runs] {
        ++runs;
        Frame().SetUseNetwork(!Frame().UseNetwork());
    });
    Select(u"ECX6585", 2);
    Frame().RebuildMenu();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(Frame().UseNetwork());
    Select(u"QL665", 4);
    Frame().RebuildMenu();
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(Frame().UseNetwork());
}

TEST_F(MainMenuFrameTest, InstalledSideBarRebuildsWithTheFrameAndSendsToIt)
{
    CMainFrame& frame = Frame();
    CEditBar* bar = FindEditBar(frame);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->objectName(), QStringLiteral("EditBar"));
    EXPECT_EQ(frame.dockWidgetArea(bar), Qt::LeftDockWidgetArea);
    EXPECT_EQ(InstallNavigation(frame), bar);   // a second install keeps the bar

    Select(u"QL625", 4);
    frame.RebuildTree();
    ASSERT_EQ(bar->BuiltKind(), NavTreeKind::Mobile);
    int opened = 0;
    frame.SetCommandHandler(ID_PAGE_GEN_AUDIO, [&opened] { ++opened; });
    // Follows the path from row to item to command and sends it through the tree; the count shows
    // that it arrives at the frame's handler. Row 24 must be the audio entry of the tree built for
    // QL625, so inserting a row before it moves this number.
    bar->Tree()->SendCommand(bar->CommandOfItem(bar->ItemOfRow(24)));
    EXPECT_EQ(opened, 1);

    // The menu shows the bar's state in its side bar entry.
    bar->hide();
    // The mark is taken over when the menu is built, so the rebuild has to come after the bar was
    // hidden.
    frame.RebuildMenu();
    QAction* toggle = FindMenuAction(*frame.menuBar(), NavCommand::kToggleSideBar);
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->isChecked());
}

// The frame's menus as the user meets them: every top menu holds all its
// entries before any menu was ever opened (as accessibility tools and global
// menu bars read them), the file commands' keys work, and menus open with
// their entries (by mouse or by their mnemonic), radio and repeater menus
// alike.
TEST_F(MainMenuFrameTest, MenusHoldTheirEntriesBeforeTheyOpenAndFileKeysWork)
{
    struct Case
    {
        const char16_t* model;
        int subType;
        int entry;   // an entry of the Edit menu
    };
    const Case cases[] = {{u"QV005", 4, ID_PAGE_GEN_AUDIO}, {u"ECX6585", 1, ID_PAGE_RPT_NETWORK}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.model));
        // Drops the frame of the previous case, so that each model starts with a frame whose menus
        // were never opened.
        m_Frame.reset();
        Select(c.model, c.subType);
        CMainFrame& frame = Frame();
        std::vector<int> sent;
        // Each handler holds its own copy of the id, while all of them append to the same list,
        // which keeps the order of the calls.
        for (int id : {57600, 57601, 57603, c.entry})
            frame.SetCommandHandler(id, [&sent, id] { sent.push_back(id); });
        frame.RebuildMenu();
        frame.show();
        frame.activateWindow();
        // Qt delivers shortcuts to the active window, so the key clicks below would be lost if
        // they were sent earlier.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        QMenuBar* bar = frame.menuBar();

        // The top menus before any opens: each complete, as a rebuild
        // makes the bar.
        std::vector<QMenu*> menus;
        for (QAction* top : bar->actions()) {
            ASSERT_NE(top->menu(), nullptr);
            menus.push_back(top->menu());
        }
        ASSERT_EQ(menus.size(), 7u);
        for (QMenu* menu : menus)
            EXPECT_FALSE(menu->actions().isEmpty()) << menu->objectName().toStdString();
        const std::vector<int> ids = MenuCommandIds(*bar);
        // A second bar built from the same context with no handler. Comparing the id lists checks
        // their order too, so the frame may neither drop, add nor rearrange entries.
        QMenuBar reference;
        BuildMainMenu(reference, CurrentNavContext(), {}, true);
        EXPECT_EQ(ids, MenuCommandIds(reference));
        // Two empty lists would also be equal; the lower bound rules that out.
        EXPECT_GT(ids.size(), 15u);

        // The keys are pressed as Save, Open, New, so the expected ids are in that order and not
        // ascending.
        QTest::keyClick(&frame, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(&frame, Qt::Key_O, Qt::ControlModifier);
        QTest::keyClick(&frame, Qt::Key_N, Qt::ControlModifier);
        EXPECT_EQ(sent, (std::vector<int>{57603, 57601, 57600}));
        for (QMenu* menu : menus)
            EXPECT_FALSE(menu->isVisible());

        // The Edit menu by its mnemonic: it opens with its entries.
        QMenu* edit = menus[2];
        // The key is read from the title rather than written out, so the test follows the caption.
        // Edit is the third top menu, index 2.
        const QKeySequence mnemonic = QKeySequence::mnemonic(edit->title());
        ASSERT_FALSE(mnemonic.isEmpty());
        QTest::keyClick(&frame, mnemonic[0].key(), mnemonic[0].keyboardModifiers());
        // The popup may appear only after further events, so the test waits up to two seconds
        // instead of checking at once.
        ASSERT_TRUE(QTest::qWaitFor([edit] { return edit->isVisible(); }, 2000));
        // Its entry, in the menu itself or in one of its inner menus.
        QMenu* holder = nullptr;
        QAction* entry = nullptr;
        // Searches with a stack of menus still to visit: an action with a menu is pushed, and any
        // other is compared by its object name. The menu that holds the entry is remembered, since
        // the way to choose it depends on that.
        std::vector<QMenu*> pending{edit};
        while (!pending.empty() && entry == nullptr) {
            QMenu* menu = pending.back();
            pending.pop_back();
            for (QAction* action : menu->actions()) {
                if (action->menu() != nullptr)
                    pending.push_back(action->menu());
                else if (action->objectName() == QString::number(c.entry)) {
                    holder = menu;
                    entry = action;
                }
            }
        }
        ASSERT_NE(entry, nullptr);
        sent.clear();
        // An entry lying directly in the open menu is clicked, and the click must also close the
        // menu. One in an inner menu that is not open cannot be clicked, so it is triggered, and
        // the Edit menu is then closed by hand.
        if (holder == edit) {
            ASSERT_TRUE(edit->actionGeometry(entry).isValid());
            QTest::mouseClick(edit, Qt::LeftButton, {}, edit->actionGeometry(entry).center());
            ASSERT_TRUE(QTest::qWaitFor([edit] { return !edit->isVisible(); }, 2000));
        } else {
            entry->trigger();
            edit->close();
        }
        EXPECT_EQ(sent, std::vector<int>{c.entry});

        // The Help menu by mouse: opened with its entries, each sends its
        // command.
        QMenu* help = menus[6];
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(help->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([help] { return help->isVisible(); }, 2000));
        std::vector<int> helpIds;
        for (QAction* action : help->actions()) {
            if (!action->isSeparator())
                helpIds.push_back(action->objectName().toInt());
        }
        // The full list in order, with separators left out, so an extra or moved Help entry fails
        // here.
        EXPECT_EQ(helpIds, (std::vector<int>{32781, NavCommand::kAbout}));
        help->close();
        frame.hide();
    }
}

// The side bar opens wide enough for every label of its tree where the main
// window has room, at the normal font size and half as large again: a
// label the user reaches (a folder opened, the tree scrolled to it) is
// painted whole inside the bar, not cut at its edge ("One-Touch
// Operatio..."). The texts are those the tree really paints.
TEST_F(MainMenuFrameTest, TheSideBarShowsEveryLabelWholeWhereTheWindowHasRoom)
{
    // The interface font is a global; it is kept here and put back at the end of the test.
    const QFont savedFont = g_UiFont;
    for (const double scale : {1.0, 1.5}) {
        // A saved font without a family counts as not set, and the application font takes its
        // place. Both rounds start from the saved font, so the second is 1.5 times the original
        // and not of an already scaled one.
        QFont font = savedFont.family().isEmpty() ? QApplication::font() : savedFont;
        // Qt reports a point size of -1 for a font given in pixels; scaling that would be
        // meaningless, so the real size is then taken from QFontInfo. A 9 point font becomes 13.5
        // in the second round.
        font.setPointSizeF((font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF()) * scale);
        g_UiFont = font;
        for (const auto& [model, subType] :
             {std::pair{u"QV465", 18}, std::pair{u"QV465", 50}, std::pair{u"QL625", 4}, std::pair{u"QV005", 4}}) {
            SCOPED_TRACE(testing::Message() << "font x" << scale << ", " << QString::fromUtf16(model).toStdString()
                                            << " " << subType);
            // The new frame is created after the font and the model are set, so the bar finds its
            // opening width under the conditions of this round.
            m_Frame.reset();
            Select(model, subType);
            Frame().resize(1400, 900);
            Frame().show();
            Frame().RebuildMenu();
            Frame().RebuildTree();
            QApplication::processEvents();
            CEditBar* bar = Frame().findChild<CEditBar*>();
            ASSERT_NE(bar, nullptr);
            CEditTree* tree = bar->Tree();
            // The user opens every folder in turn, from the top.
            for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it)
                if ((*it)->childCount() > 0 && !(*it)->isExpanded()) {
                    // The iterator visits a folder before its children, so folders inside a folder
                    // are reached and opened in the same pass.
                    tree->expandItem(*it);
                    QApplication::processEvents();
                }
            // Integer division: at a frame width of 1400 the bar may take up to 466 pixels.
            // Without this limit a bar could pass the label checks by simply being far too wide.
            EXPECT_LE(bar->width(), Frame().width() / 3) << "the bar takes more than its share of the window";
            int checked = 0;
            for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
                QTreeWidgetItem* item = *it;
                // Must come before the rectangle is read, since that is given in viewport
                // coordinates and changes with the scroll position.
                tree->scrollToItem(item);
                QApplication::processEvents();
                const QRect row = tree->visualItemRect(item);
                QString shown;
                double end = 0;
                // Picks the painted texts of this row by their height. For a row from 40 to 59, y
                // values from 41 to 60 count; the extra 1 is there because QRect's bottom is one
                // less than the real lower edge.
                for (const painted_texts::PAINTED_TEXT& t : painted_texts::TextsPainted(tree->viewport()))
                    if (t.at.y() > row.top() && t.at.y() <= row.bottom() + 1) {
                        // A label may be painted in several pieces, so they are joined and the
                        // rightmost end is kept.
                        shown += t.text;
                        end = std::max(end, t.Right());
                    }
                // A shortened label is painted with an ellipsis and differs from the item's text,
                // so this catches eliding, while the next check catches text that runs past the
                // edge.
                EXPECT_EQ(shown, item->text(0));
                // Text widths are fractional, so half a pixel beyond the viewport is accepted.
                EXPECT_LE(end, tree->viewport()->width() + 0.5) << item->text(0).toStdString() << " is cut at the bar's edge";
                // With a horizontal scroll bar a label could be reached only by scrolling
                // sideways, which does not count as shown whole.
                EXPECT_FALSE(tree->horizontalScrollBar()->isVisible()) << item->text(0).toStdString();
                ++checked;
            }
            // An empty or barely filled tree would pass the loop without checking anything.
            EXPECT_GT(checked, 20);
            Frame().hide();
        }
    }
    g_UiFont = savedFont;
    m_Frame.reset();
}

} // namespace
