// The digital signalling page driven through its controls: scales, the GPS
// list, the layout by model, the dependent enabling, the PDT number check
// and the protocol change with the pages it reaches (stand-ins found through
// the upkeep's page finder).
#include "pages/channels/EditorFixture.h"
#include "pages/AllPages.h"

#include "common/TextIdsSignalling.h"
#include "model/MachineData.h"
#include "model/ModelChanges.h"
#include "model/TreeFile.h"
#include "model/ModelCapabilities.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/KeptEntry.h"
#include "pages/base/PageForm.h"
#include "common/PageCommandIds.h"
#include "pages/base/DigitalProtocolPage.h"
#include "shell/OpenPages.h"
#include "pages/signalling/SignalDigitalFrm.h"
#include "pages/signalling/SignalDigitalRules.h"
#include "shell/MainFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>

using namespace channel_test;
using namespace editor_test;

namespace {

using F = CSignalDigitalFrm;

// The pages of other libraries the page closes or reaches, by class.
constexpr char kDmrContactPage[] = "CDigitalContactFrm";
constexpr char kPdtContactPage[] = "CDigitalPdtContactFrm";
constexpr char kRxGroupListPage[] = "CDigitalRxGroupListFrm";
constexpr char kDialModePage[] = "CPdtDialDialModeFrm";

// A page of another library: it counts the radio identity notifications
// that reach it once it watches them.
class StandInPage : public CPageBase
{
public:
    void WatchRadioIdentity()
    {
        m_watch = CModelChanges::Instance().Subscribe(this, {ModelTable::RadioIdentity}, [this](TableSet) { ++runs; });
    }
    int runs = 0;

private:
    CModelChanges::Watch m_watch;
};

class SignalDigitalTest : public ::testing::Test
{
protected:
    AppDirScope app;
    ConfigScope config{RadioChoice{.model = u"QV005", .subType = 4, .region = 4}};
    ScriptedPrompts prompts;
    std::unique_ptr<F> page;
    std::map<std::string, std::unique_ptr<StandInPage>, std::less<>> others;
    OpenPages::PageFinder savedFinder;
    std::uint8_t savedGps = g_bGpsOn;
    int channelNotes = 0;
    CModelChanges::Watch channelWatch;

    void SetUp() override
    {
        g_bConfigModified = false;
        g_MainFrameClosing = false;
        RegisterAllPages();  // OpenPages follows the commands of the registered rows
        savedFinder = OpenPages::SetPageFinder([this](std::string_view cls) -> CPageBase* {
            if (auto it = others.find(cls); it != others.end() && !it->second->HasClosed() && it->second->isVisible())
                return it->second.get();
            if (page && cls == "CSignalDigitalFrm")
                return page.get();
            return nullptr;
        });
        for (const char* cls : {kDmrContactPage, kPdtContactPage, kRxGroupListPage, kDialModePage}) {
            others[cls] = std::make_unique<StandInPage>();
            others[cls]->show();
        }
        // The dial-mode page shows the own number again when it changed.
        others[kDialModePage]->WatchRadioIdentity();
        // The digital channel list watches the channel table.
        channelWatch = CModelChanges::Instance().Subscribe(&channelNotes, {ModelTable::DigitalChannels},
                                                           [this](TableSet) { ++channelNotes; });
    }
    void TearDown() override
    {
        page.reset();
        OpenPages::SetPageFinder(savedFinder);
        g_bGpsOn = savedGps;
    }
    static void Select(const char16_t* model, int subType)
    {
        g_strRadioModel = model;
        g_byRadioSubType = static_cast<std::uint8_t>(subType);
    }
    DIGITAL_SIGNAL_DATA& Dig() { return g_pMachineData->m_DigitalSignalling; }
    GENERAL_SETTINGS_DATA& Gen() { return g_pMachineData->m_GeneralSettings; }
    F& Open()
    {
        page = std::make_unique<F>();
        page->InitialUpdate();
        page->show();
        QApplication::setActiveWindow(page.get());
        return *page;
    }
    QLineEdit* Box(int id) { return Form::Ctl<QLineEdit>(page.get(), id); }
    QComboBox* List(int id) { return Form::Ctl<QComboBox>(page.get(), id); }
    QCheckBox* Check(int id) { return Form::Ctl<QCheckBox>(page.get(), id); }
    bool Shown(int id) { return page->findChild<QWidget*>(QString::number(id))->isVisible(); }
    void Type(int id, const QString& text)
    {
        QLineEdit* edit = Box(id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        page->OkButton()->setFocus();
        if (edit->hasFocus())
            emit edit->editingFinished();
    }
    // A digital channel n in use with a contact and RX group list.
    CHANNEL_DATA& Digital(int n, int contact, int rxList)
    {
        CHANNEL_DATA& ch = config.PutDigital(n, u"D" + std::u16string(1, char16_t(u'0' + n % 10)));
        ch.contactIndex = static_cast<std::uint16_t>(contact);
        ch.rxGroupListIndex = static_cast<std::uint16_t>(rxList);
        return ch;
    }
};

TEST_F(SignalDigitalTest, EditsShowTheScaledFieldsAndStoreTheShownValueDividedByTheScale)
{
    Dig().timeSetting1 = 3;
    Dig().timeSetting2 = 6;
    Dig().timeSetting3 = 8;
    Dig().timeSetting4 = 1;
    Dig().timeSetting5 = 14;
    Open();
    EXPECT_EQ(Box(F::kIdTime1)->text(), "180");
    EXPECT_EQ(Box(F::kIdTime2)->text(), "3000");
    EXPECT_EQ(Box(F::kIdTime3)->text(), "4000");
    EXPECT_EQ(Box(F::kIdTime4)->text(), "10");
    EXPECT_EQ(Box(F::kIdTime5)->text(), "7000");
    struct Case
    {
        int id;
        const char* typed;
        const char* shown;
        std::uint8_t DIGITAL_SIGNAL_DATA::*field;
        int stored;
    };
    const Case cases[] = {
        {F::kIdTime1, "8640", "8640", &DIGITAL_SIGNAL_DATA::timeSetting1, 144},
        {F::kIdTime1, "9999", "8640", &DIGITAL_SIGNAL_DATA::timeSetting1, 144},
        {F::kIdTime1, "130", "120", &DIGITAL_SIGNAL_DATA::timeSetting1, 2},
        {F::kIdTime2, "7001", "7000", &DIGITAL_SIGNAL_DATA::timeSetting2, 14},
        {F::kIdTime3, "1499", "1000", &DIGITAL_SIGNAL_DATA::timeSetting3, 2},
        {F::kIdTime4, "5", "10", &DIGITAL_SIGNAL_DATA::timeSetting4, 1},
        {F::kIdTime4, "125", "120", &DIGITAL_SIGNAL_DATA::timeSetting4, 12},
        {F::kIdTime5, "0", "0", &DIGITAL_SIGNAL_DATA::timeSetting5, 0},
        {F::kIdRetryTimer, "900", "900", &DIGITAL_SIGNAL_DATA::privateMessageRetryTimer, 15},
        {F::kIdRetryTimer, "100", "840", &DIGITAL_SIGNAL_DATA::privateMessageRetryTimer, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(c.id, c.typed);
        EXPECT_EQ(Box(c.id)->text(), c.shown);
        page->StoreSettings();
        EXPECT_EQ(Dig().*c.field, c.stored);
    }
    EXPECT_EQ(Gen().digital_minutes, 14) << "the retry timer's second copy";
}

TEST_F(SignalDigitalTest, RetryTimerIsShownFromTheGeneralCopyOnTheListedModelsAboveSubType15)
{
    struct Case
    {
        const char16_t* model;
        int subType;
        const char* shown;
    };
    for (const Case& c : {Case{u"QV465", 16, "1200"}, Case{u"QL665(E)", 18, "1200"}, Case{u"QV465", 4, "2220"},
                          Case{u"ZN395Q", 16, "2220"}, Case{u"QV005", 16, "2220"}}) {
        SCOPED_TRACE(QString::fromStdU16String(c.model).toStdString() + " " + std::to_string(c.subType));
        Select(c.model, c.subType);
        Dig().privateMessageRetryTimer = 37;
        Gen().digital_minutes = 20;
        Open();
        EXPECT_EQ(Box(F::kIdRetryTimer)->text(), c.shown);
        page->StoreSettings();
        EXPECT_EQ(Dig().privateMessageRetryTimer, 37) << "a visit keeps both copies";
        EXPECT_EQ(Gen().digital_minutes, 20);
        page.reset();
    }
}

// On a PDT-capable model whose page shows the digital record's retry timer
// (ZN395Q above sub-type 15) the file keeps only the general settings' copy:
// a timer typed on the page comes back from a saved file as typed.
TEST_F(SignalDigitalTest, ARetryTimerTypedOnAPdtCapableModelComesBackFromTheSavedFile)
{
    SelectRadio({u"ZN395Q", 52, 4, 0, 136.0, 174.0});
    auto own = std::make_unique<CMachineData>();
    own->SetDefaults();
    CMachineData* const before = g_pMachineData;
    g_pMachineData = own.get();
    Open();
    ASSERT_EQ(Box(F::kIdRetryTimer)->text(), QStringLiteral("2220"));
    Type(F::kIdRetryTimer, QStringLiteral("4200"));
    page->PageDeactivated();
    page.reset();
    ASSERT_EQ(Dig().privateMessageRetryTimer, 70);
    CTreeFile image;
    ASSERT_TRUE(own->SaveImage(image));
    auto loaded = std::make_unique<CMachineData>();
    g_pMachineData = loaded.get();
    CTreeFile file(image.Bytes());
    ASSERT_TRUE(loaded->LoadImage(file));
    EXPECT_EQ(Dig().privateMessageRetryTimer, 70);
    Open();
    EXPECT_EQ(Box(F::kIdRetryTimer)->text(), QStringLiteral("4200"));
    page.reset();
    g_pMachineData = before;
}

TEST_F(SignalDigitalTest, OptionThreeAndKillDecodeShowTheirMarkersAndWriteBoth)
{
    Gen().digital_switch_a = 0x33;  // any marker but 0x5A shows checked
    Gen().digital_switch_b = 0x5A;
    Dig().optionFlag3 = 0;
    Dig().killDecodeEnabled = 1;    // the flag is not what is shown
    Open();
    EXPECT_TRUE(Check(F::kIdOption3)->isChecked());
    EXPECT_FALSE(Check(F::kIdKillDecode)->isChecked());
    // Storing without an edit keeps both copies as they are.
    page->StoreSettings();
    EXPECT_EQ(Gen().digital_switch_a, 0x33);
    EXPECT_EQ(Dig().optionFlag3, 0);
    EXPECT_EQ(Gen().digital_switch_b, 0x5A);
    EXPECT_EQ(Dig().killDecodeEnabled, 1);
    Check(F::kIdOption3)->click();
    Check(F::kIdKillDecode)->click();
    page->StoreSettings();
    EXPECT_EQ(Gen().digital_switch_a, 0x5A);
    EXPECT_EQ(Dig().optionFlag3, 0);
    EXPECT_EQ(Gen().digital_switch_b, 0xA5);
    EXPECT_EQ(Dig().killDecodeEnabled, 1);
}

// What a row shows entered again, typed or ticked twice, stores what a look
// stores: the copies beside it (the retry timer's other copy, the flags
// beside their markers) follow only a value that changes. On the listed
// models above sub-type 15 the retry row is the general settings' copy.
TEST_F(SignalDigitalTest, AValueEnteredAgainAsShownWritesNoCopyAndAChangedOneWritesBoth)
{
    struct Case
    {
        const char16_t* model;
        int subType;
        const char* shown;  // the retry timer as the row shows it
    };
    for (const Case& c : {Case{u"QV005", 4, "2220"}, Case{u"QV465", 16, "1200"}}) {
        SCOPED_TRACE(QString::fromStdU16String(c.model).toStdString());
        Select(c.model, c.subType);
        Dig().digitalProtocol = 0;
        Dig().privateMessageRetryTimer = 37;
        Gen().digital_minutes = 20;
        // Flags the markers do not match, as no file leaves them.
        Gen().digital_switch_a = 0xA5;
        Dig().optionFlag3 = 0;
        Gen().digital_switch_b = 0x5A;
        Dig().killDecodeEnabled = 1;
        Open();
        ASSERT_EQ(Box(F::kIdRetryTimer)->text(), c.shown);
        Type(F::kIdRetryTimer, c.shown);
        for (int id : {F::kIdOption3, F::kIdKillDecode}) {
            Check(id)->click();
            Check(id)->click();
        }
        page->StoreSettings();
        EXPECT_EQ(Dig().privateMessageRetryTimer, 37);
        EXPECT_EQ(Gen().digital_minutes, 20);
        EXPECT_EQ(Gen().digital_switch_a, 0xA5);
        EXPECT_EQ(Dig().optionFlag3, 0);
        EXPECT_EQ(Gen().digital_switch_b, 0x5A);
        EXPECT_EQ(Dig().killDecodeEnabled, 1);
        // A changed value writes both copies.
        Type(F::kIdRetryTimer, "2700");
        Check(F::kIdOption3)->click();
        Check(F::kIdKillDecode)->click();
        page->StoreSettings();
        EXPECT_EQ(Dig().privateMessageRetryTimer, 45);
        EXPECT_EQ(Gen().digital_minutes, 45);
        EXPECT_EQ(Gen().digital_switch_a, 0x5A);
        EXPECT_EQ(Dig().optionFlag3, 0);
        EXPECT_EQ(Gen().digital_switch_b, 0xA5);
        EXPECT_EQ(Dig().killDecodeEnabled, 1);
        page.reset();
    }
}

// Option 4 holds option 5 ticked: a stored option 5 that is off shows ticked
// and a visit stores it so, with the modified flag; the next visit finds
// nothing to store.
TEST_F(SignalDigitalTest, OptionFiveHeldByOptionFourIsStoredAsItShows)
{
    Dig().optionFlag4 = 1;
    Dig().optionFlag5 = 0;
    Open();
    EXPECT_TRUE(Check(F::kIdOption5)->isChecked());
    EXPECT_FALSE(Check(F::kIdOption5)->isEnabled());
    page->close();
    page.reset();
    EXPECT_EQ(Dig().optionFlag5, 1);
    EXPECT_TRUE(g_bConfigModified);
    g_bConfigModified = false;
    const DIGITAL_SIGNAL_DATA before = Dig();
    Open();
    page->close();
    page.reset();
    EXPECT_EQ(std::memcmp(&before, &Dig(), sizeof before), 0);
    EXPECT_FALSE(g_bConfigModified);
    // Option 4 off leaves option 5 as stored.
    Dig().optionFlag4 = 0;
    Dig().optionFlag5 = 0;
    Open();
    EXPECT_FALSE(Check(F::kIdOption5)->isChecked());
    page->StoreSettings();
    EXPECT_EQ(Dig().optionFlag5, 0);
}

TEST_F(SignalDigitalTest, GpsListEntriesAndWhatEachStores)
{
    struct Case
    {
        int subType;
        std::uint8_t storedMode;
        std::uint8_t storedOn;
        int count;
        int shownData;
        bool repaired = false;  // written back as the first entry: mode 3, switch off
    };
    const Case cases[] = {
        {4, 3, 0, 6, F::kGpsOffData}, // switch off: the first entry whatever the mode
        {4, 5, 1, 6, 5},
        {4, 1, 1, 6, 1},
        {4, 9, 1, 6, F::kGpsOffData, true},  // no mode of any list
        // No GLONASS entries on these sub-types: GLONASS shows "Off" and is
        // stored so.
        {18, 4, 1, 4, F::kGpsOffData, true},
        {20, 5, 1, 4, F::kGpsOffData, true},
        // The switch off with a mode other than 3 shows "Off", stored as
        // mode 3.
        {20, 5, 0, 4, F::kGpsOffData, true},
        {4, 2, 0, 6, F::kGpsOffData, true},
        {20, 2, 1, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subType * 100 + c.storedMode * 10 + c.storedOn);
        Select(u"QV465", c.subType);
        Dig().gpsMode = c.storedMode;
        g_bGpsOn = c.storedOn;
        Open();
        QComboBox* gps = List(F::kIdGps);
        ASSERT_EQ(gps->count(), c.count);
        EXPECT_EQ(gps->itemData(0).toInt(), F::kGpsOffData);
        EXPECT_EQ(gps->currentData().toInt(), c.shownData);
        EXPECT_FALSE(ShowsKeptEntry(gps));
        page->StoreSettings();
        // Storing without an edit keeps what is stored, or writes what the
        // page shows.
        EXPECT_EQ(Dig().gpsMode, c.repaired ? 3 : c.storedMode);
        EXPECT_EQ(g_bGpsOn, c.repaired ? 0 : c.storedOn);
        page.reset();
    }
    // Each entry stores its data and switches GPS on; the first stores 3 and off.
    Select(u"QV005", 4);
    Open();
    const std::pair<int, std::pair<int, int>> picks[] = {{1, {3, 1}}, {2, {1, 1}}, {3, {2, 1}}, {4, {4, 1}},
                                                         {5, {5, 1}}, {0, {3, 0}}};
    for (const auto& [index, want] : picks) {
        SCOPED_TRACE(index);
        List(F::kIdGps)->setCurrentIndex(index);
        page->StoreSettings();
        EXPECT_EQ(Dig().gpsMode, want.first);
        EXPECT_EQ(g_bGpsOn, want.second);
    }
}

TEST_F(SignalDigitalTest, LayoutByModelAndSubType)
{
    struct Case
    {
        const char16_t* model;
        int subType;
        bool protocol;
        bool item3;
        bool option1;
        bool vocoder;
        bool killNumber;
    };
    const Case cases[] = {
        {u"QV465", 16, true, true, true, false, false},
        {u"QV465", 15, false, true, true, false, false},
        {u"QV465Id", 17, true, false, true, false, false},
        {u"ZN395Q", 16, true, false, true, false, false},
        {u"QV462Id", 16, true, false, false, false, false},
        {u"QV435", 4, false, false, true, false, false},
        {u"QL665", 18, true, false, true, true, false},
        {u"QV065", 20, true, false, true, true, false},
        {u"QV005", 4, false, true, true, false, true},
        {u"CL685N", 16, false, true, true, false, true},
        {u"QV445", 18, false, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromStdU16String(c.model).toStdString() + " " + std::to_string(c.subType));
        Select(c.model, c.subType);
        Dig().optionChoice1 = 3;
        Open();
        EXPECT_EQ(Shown(F::kIdProtocol), c.protocol);
        EXPECT_EQ(Shown(3669), c.protocol);
        EXPECT_EQ(List(F::kIdChoice1)->findData(3) >= 0, c.item3);
        EXPECT_EQ(Shown(F::kIdOption1), c.option1);
        EXPECT_EQ(Shown(F::kIdVocoder), c.vocoder);
        EXPECT_EQ(Shown(F::kIdKillSourceNumber), c.killNumber);
        EXPECT_EQ(Shown(1583), c.killNumber);
        // A stored 3 without its entry is none of the model's choices: it
        // shows item 0 and the store writes 0; with its entry it shows the
        // entry and stays.
        EXPECT_EQ(List(F::kIdChoice1)->currentData().toInt(), c.item3 ? 3 : 0);
        EXPECT_FALSE(ShowsKeptEntry(List(F::kIdChoice1)));
        page->StoreSettings();
        EXPECT_EQ(Dig().optionChoice1, c.item3 ? 3 : 0);
        page.reset();
    }
}

TEST_F(SignalDigitalTest, PdtModeHidesTheIdSpinsAndDmrShowsThem)
{
    for (int protocol : {0, 1}) {
        SCOPED_TRACE(protocol);
        Select(u"QV465", 16);
        Dig().digitalProtocol = static_cast<std::uint8_t>(protocol);
        Open();
        EXPECT_EQ(Shown(1580), protocol == 0);
        EXPECT_EQ(Shown(1581), protocol == 0);
        EXPECT_EQ(Box(F::kIdKillSourceId)->maxLength(), protocol == 0 ? 10 : 8);
        page.reset();
    }
}

TEST_F(SignalDigitalTest, DependentEnabling)
{
    Dig().optionFlag4 = 0;
    Dig().optionFlag5 = 0;
    Gen().digital_switch_b = 0x5A;
    Open();
    EXPECT_TRUE(Check(F::kIdOption5)->isEnabled());
    Check(F::kIdOption4)->click();
    EXPECT_TRUE(Check(F::kIdOption5)->isChecked());
    EXPECT_FALSE(Check(F::kIdOption5)->isEnabled());
    Check(F::kIdOption4)->click();
    EXPECT_TRUE(Check(F::kIdOption5)->isEnabled());
    EXPECT_TRUE(Check(F::kIdOption5)->isChecked()) << "left checked";

    const int killRows[] = {1397, F::kIdKillSourceId, 1581, 1402, F::kIdKillSourceNumber, 1583};
    for (int id : killRows)
        EXPECT_FALSE(page->findChild<QWidget*>(QString::number(id))->isEnabled()) << id;
    Check(F::kIdKillDecode)->click();
    for (int id : killRows)
        EXPECT_TRUE(page->findChild<QWidget*>(QString::number(id))->isEnabled()) << id;
    Check(F::kIdKillDecode)->click();
    for (int id : killRows)
        EXPECT_FALSE(page->findChild<QWidget*>(QString::number(id))->isEnabled()) << id;
}

TEST(SignalDigitalRulesTest, PdtNumberCheck)
{
    struct Case
    {
        const char16_t* text;
        int dialMode;
        bool accepted;
    };
    const Case cases[] = {
        {u"3282020", 0, false},   // seven digits
        {u"328202000", 0, false}, // nine
        {u"32820200", 0, true},
        {u"32842550", 0, false},  // fleets 42.. take 200..549 only
        {u"32842549", 0, true},
        {u"32720200", 0, false},  // prefix below 328
        {u"80689549", 0, true},
        {u"80689899", 0, false},  // fleet 89: numbers up to 549
        {u"80690200", 0, false},  // fleet 90
        {u"32820199", 0, false},
        {u"3282a200", 0, false},
        {u"57030019", 11, true},
        {u"57030020", 11, false},
        {u"57096000", 11, false},
        {u"57095000", 11, true},
        {u"58129999", 11, true},
        {u"58231000", 11, false},
        {u"32820200", 11, false}, // prefix outside 570..581 in dial mode 11
    };
    for (const Case& c : cases)
        EXPECT_EQ(SignalDigitalRules::IsPdtNumberAccepted(c.text, c.dialMode), c.accepted)
            << QString::fromStdU16String(c.text).toStdString() << " mode " << c.dialMode;
}

TEST_F(SignalDigitalTest, PdtRadioIdIsCheckedAndStoredAtOnceWithTheOwnNumber)
{
    Select(u"QV465", 16);
    Dig().digitalProtocol = 1;
    Dig().radioId = 80020200;
    g_pMachineData->m_PdtDialMode.own_number = 80020200;
    Gen().digital_switch_b = 0xA5;  // kill decode on: its source box is open
    struct Case
    {
        int dialMode;
        const char* typed;
        bool accepted;
    };
    const Case cases[] = {
        {0, "3282020", false}, {0, "32820200", true}, {0, "32842550", false}, {0, "32720200", false},
        {11, "57030019", true}, {11, "57030020", false}, {11, "57096000", false}, {11, "57095000", true},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        g_pMachineData->m_PdtDialMode.dial_mode = static_cast<std::uint8_t>(c.dialMode);
        prompts.Clear();
        const std::uint32_t before = Dig().radioId;
        const int runs = others[kDialModePage]->runs;
        Type(F::kIdRadioId, c.typed);
        const std::uint32_t want = c.accepted ? QString(c.typed).toUInt() : before;
        EXPECT_EQ(Box(F::kIdRadioId)->text(), QString::number(want));
        EXPECT_EQ(Dig().radioId, want) << "stored at once";
        EXPECT_EQ(g_pMachineData->m_PdtDialMode.own_number, want);
        EXPECT_EQ(others[kDialModePage]->runs, runs + 1) << "the dial-mode page shows it";
        if (c.accepted) {
            EXPECT_TRUE(prompts.MessageTexts().isEmpty());
        } else {
            ASSERT_EQ(prompts.MessageTexts().size(), 1);
            EXPECT_EQ(prompts.MessageTexts().front(),
                      Lang(c.dialMode == 11 ? TextId::DigitalPdtNumberRefused11 : TextId::DigitalPdtNumberRefused));
        }
    }
    // The kill-decode source takes the same check but leaves the own number.
    g_pMachineData->m_PdtDialMode.dial_mode = 0;
    const std::uint32_t own = g_pMachineData->m_PdtDialMode.own_number;
    Type(F::kIdKillSourceId, "80689549");
    EXPECT_EQ(Dig().killDecodeSourceId, 80689549u);
    Type(F::kIdKillSourceId, "80689899");
    EXPECT_EQ(Dig().killDecodeSourceId, 80689549u) << "refused: the stored number returns";
    EXPECT_EQ(Box(F::kIdKillSourceId)->text(), "80689549");
    EXPECT_EQ(g_pMachineData->m_PdtDialMode.own_number, own);
}

// In PDT mode the radio ID box left showing the stored number, typed again,
// is no edit: no check, no message, and the own number stays.
TEST_F(SignalDigitalTest, PdtRadioIdTypedAgainAsStoredLeavesTheOwnNumber)
{
    Select(u"QV465", 16);
    Dig().digitalProtocol = 1;
    Dig().radioId = 12345;  // no PDT number: its check would refuse it
    g_pMachineData->m_PdtDialMode.own_number = 80020300;
    Open();
    const int runs = others[kDialModePage]->runs;
    Type(F::kIdRadioId, "12345");
    EXPECT_EQ(Box(F::kIdRadioId)->text(), "12345");
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
    EXPECT_EQ(g_pMachineData->m_PdtDialMode.own_number, 80020300u);
    EXPECT_EQ(others[kDialModePage]->runs, runs);
    page->StoreSettings();
    EXPECT_EQ(Dig().radioId, 12345u);
    EXPECT_EQ(g_pMachineData->m_PdtDialMode.own_number, 80020300u);
    // Another number is checked, stored and copied.
    Type(F::kIdRadioId, "32820200");
    EXPECT_EQ(Dig().radioId, 32820200u);
    EXPECT_EQ(g_pMachineData->m_PdtDialMode.own_number, 32820200u);
    EXPECT_EQ(others[kDialModePage]->runs, runs + 1);
}

TEST_F(SignalDigitalTest, ChoosingTheStoredProtocolChangesNothing)
{
    Select(u"QV465", 16);
    Dig().digitalProtocol = 0;
    Dig().radioId = 1234;
    Digital(1, 7, 5);
    const DIGITAL_SIGNAL_DATA before = Dig();
    const DIGITAL_CONTACT_DATA contact6 = g_pMachineData->m_DigitalContacts[5];
    Open();
    // Selecting the entry already shown: no change reaches the page.
    List(F::kIdProtocol)->setCurrentIndex(0);
    // A change handler run with the stored protocol selected changes nothing either.
    page->ApplyDigitalProtocol(false);
    EXPECT_EQ(std::memcmp(&Dig(), &before, sizeof before), 0);
    EXPECT_EQ(std::memcmp(&g_pMachineData->m_DigitalContacts[5], &contact6, sizeof contact6), 0);
    EXPECT_EQ(g_pMachineData->m_Channels[0].contactIndex, 7);
    EXPECT_EQ(g_pMachineData->m_Channels[0].rxGroupListIndex, 5);
    EXPECT_TRUE(others[kDmrContactPage]->isVisible());
    EXPECT_EQ(channelNotes, 0);
}

TEST_F(SignalDigitalTest, ChangingTheProtocolResetsAtOnce)
{
    for (int to : {1, 0}) {
        SCOPED_TRACE(to);
        for (auto& [cls, p] : others) {
            p = std::make_unique<StandInPage>();
            p->show();
        }
        others[kDialModePage]->WatchRadioIdentity();
        Select(u"QV465", 16);
        config.ClearChannels();
        channelNotes = 0;
        Dig().digitalProtocol = static_cast<std::uint8_t>(1 - to);
        Dig().radioId = 4321;
        Dig().killDecodeSourceId = 99;
        g_pMachineData->m_PdtDialMode.own_number = 80020777;
        g_pMachineData->m_DigitalContacts[5].call_type = 1;
        g_pMachineData->m_RxGroupLists[3].unusedFlag = 0;
        Digital(1, 7, 5);
        Digital(2, 2, 1);
        Digital(3, 0, 0);
        CHANNEL_DATA& analog = config.PutAnalog(4, u"A4");
        analog.contactIndex = 9;
        analog.rxGroupListIndex = 9;
        const CHANNEL_DATA analogBefore = analog;
        Open();
        List(F::kIdProtocol)->setCurrentIndex(to);
        EXPECT_EQ(Dig().digitalProtocol, to);
        EXPECT_EQ(Dig().radioId, to == 0 ? 1u : 80020777u);
        EXPECT_EQ(Dig().killDecodeSourceId, 0u);
        EXPECT_EQ(Box(F::kIdRadioId)->text(), to == 0 ? "1" : "80020777");
        EXPECT_EQ(Box(F::kIdKillSourceId)->text(), "0");
        EXPECT_EQ(Shown(1580), to == 0);
        for (const char* cls : {kDmrContactPage, kPdtContactPage, kRxGroupListPage})
            EXPECT_TRUE(others[cls]->HasClosed() || !others[cls]->isVisible()) << cls;
        // Contacts and RX lists take their defaults.
        const DIGITAL_CONTACT_DATA& group = g_pMachineData->m_DigitalContacts[1];
        EXPECT_EQ(group.call_id, to == 0 ? 1u : 80020900u);
        EXPECT_EQ(g_pMachineData->m_DigitalContacts[5].call_type, 0xFF);
        EXPECT_EQ(g_pMachineData->m_RxGroupLists[0].unusedFlag, 0);
        EXPECT_EQ(g_pMachineData->m_RxGroupLists[0].memberCount, 1);
        EXPECT_EQ(g_pMachineData->m_RxGroupLists[0].members[0], 2);
        EXPECT_EQ(g_pMachineData->m_RxGroupLists[3].unusedFlag, 0xFF);
        // Channel references clamped; analog and free slots untouched.
        EXPECT_EQ(g_pMachineData->m_Channels[0].contactIndex, 2);
        EXPECT_EQ(g_pMachineData->m_Channels[0].rxGroupListIndex, 1);
        EXPECT_EQ(g_pMachineData->m_Channels[1].contactIndex, 2);
        EXPECT_EQ(g_pMachineData->m_Channels[2].contactIndex, 0);
        EXPECT_EQ(std::memcmp(&analog, &analogBefore, sizeof analog), 0);
        CHANNEL_DATA freeSlot;
        std::memset(&freeSlot, 0xFF, sizeof freeSlot);
        EXPECT_EQ(std::memcmp(&g_pMachineData->m_Channels[100], &freeSlot, sizeof freeSlot), 0);
        EXPECT_EQ(channelNotes, 1) << "the digital channel list refreshes";
        EXPECT_EQ(others[kDialModePage]->runs, to == 1 ? 1 : 0);
        page.reset();
    }
}

TEST_F(SignalDigitalTest, ForcedDmrSelectsDmrWithoutTouchingTheStoredProtocolAndResets)
{
    Select(u"QV465", 16);
    Dig().digitalProtocol = 1;
    Dig().radioId = 80020200;
    Digital(1, 7, 5);
    Open();
    EXPECT_EQ(List(F::kIdProtocol)->currentIndex(), 1);
    // The dial-mode page sets the protocol itself, then asks the open page.
    Dig().digitalProtocol = 0;
    auto* open = dynamic_cast<IDigitalProtocolPage*>(OpenPages::Find(ID_PAGE_SIGNAL_DIGITAL));
    ASSERT_EQ(open, static_cast<IDigitalProtocolPage*>(page.get()));
    open->ApplyDmrProtocol();
    EXPECT_EQ(List(F::kIdProtocol)->currentIndex(), 0);
    EXPECT_EQ(Dig().digitalProtocol, 0);
    EXPECT_EQ(Dig().radioId, 1u);
    EXPECT_EQ(g_pMachineData->m_DigitalContacts[1].call_id, 1u);
    EXPECT_EQ(g_pMachineData->m_Channels[0].contactIndex, 2);
    EXPECT_TRUE(Shown(1580));
    // Forced while the stored protocol is still PDT: the list shows DMR, the byte stays.
    Dig().digitalProtocol = 1;
    List(F::kIdProtocol)->blockSignals(true);
    List(F::kIdProtocol)->setCurrentIndex(1);
    List(F::kIdProtocol)->blockSignals(false);
    page->ApplyDigitalProtocol(true);
    EXPECT_EQ(List(F::kIdProtocol)->currentIndex(), 0);
    EXPECT_EQ(Dig().digitalProtocol, 1);
}

// Where the model keeps the protocol list hidden, the page leaves the stored
// protocol as it is: a value the list lacks is its kept entry, selected in
// the hidden list, and looks at the page write it back unchanged without
// the modified flag. Each case: model, sub-type, the stored protocol.
TEST_F(SignalDigitalTest, AHiddenProtocolListKeepsAndShowsAValueItLacks)
{
    struct Case
    {
        const char16_t* model;
        int subType;
        std::uint8_t stored;
    };
    const Case cases[] = {{u"QV005", 4, 2}, {u"QV005", 4, 3}, {u"QV465", 4, 3}, {u"QV005", 20, 2}, {u"QV005", 4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromStdU16String(c.model).toStdString() + " " + std::to_string(c.subType) + ": "
                     + std::to_string(c.stored));
        Select(c.model, c.subType);
        g_pMachineData->SetDefaults();
        Dig().digitalProtocol = c.stored;
        const DIGITAL_SIGNAL_DATA before = Dig();
        for (int look = 0; look < 2; ++look) {
            g_bConfigModified = false;
            Open();
            EXPECT_FALSE(Shown(F::kIdProtocol));
            EXPECT_EQ(List(F::kIdProtocol)->currentData().toInt(), c.stored) << look;
            EXPECT_EQ(ShowsKeptEntry(List(F::kIdProtocol)), c.stored > 1) << look;
            page->close();
            EXPECT_TRUE(page->HasClosed());
            page.reset();
            EXPECT_EQ(std::memcmp(&before, &Dig(), sizeof before), 0) << look;
            EXPECT_FALSE(g_bConfigModified) << look;
        }
    }
}

TEST_F(SignalDigitalTest, OpeningAndClosingWithoutAChangeLeavesTheModifiedFlag)
{
    for (const auto& [model, sub] : {std::pair{u"QV005", 4}, std::pair{u"QV465", 18}}) {
        Select(model, sub);
        Open();
        page->close();
        EXPECT_TRUE(page->HasClosed());
        EXPECT_FALSE(g_bConfigModified);
        page.reset();
    }
}

TEST_F(SignalDigitalTest, WhatThePageWritesBesideItsRecordsMarksTheChange)
{
    // Each case: a model, an edit through the page's controls, the page
    // closed without leaving the control; then the value it reached and the
    // modified flag.
    struct Case
    {
        const char* what;
        const char16_t* model;
        int subType;
        std::uint8_t gpsOn;
        // The edit, given the page's lists by control id.
        std::function<void(const std::function<QComboBox*(int)>&)> edit;
        std::function<bool()> reached;
        bool modified;
    };
    const Case cases[] = {
        {"GPS switched on: Off -> GPS by the keyboard", u"QV005", 4, 0,
         [](const auto& list) {
             QComboBox* gps = list(F::kIdGps);
             gps->setFocus();
             QTest::keyClick(gps, Qt::Key_Down);
         },
         [] { return g_bGpsOn == 1 && g_pMachineData->m_DigitalSignalling.gpsMode == 3; }, true},
        {"GPS switched off again", u"QV005", 4, 1,
         [](const auto& list) { list(F::kIdGps)->setCurrentIndex(0); },
         [] { return g_bGpsOn == 0; }, true},
        {"protocol DMR -> PDT -> DMR: the contacts, lists and channels took their defaults", u"QV465", 16, 0,
         [](const auto& list) {
             list(F::kIdProtocol)->setCurrentIndex(1);
             list(F::kIdProtocol)->setCurrentIndex(0);
         },
         [] {
             return g_pMachineData->m_DigitalSignalling.digitalProtocol == 0
                    && g_pMachineData->m_DigitalContacts[5].call_type == 0xFF
                    && g_pMachineData->m_Channels[0].contactIndex == 2;
         },
         true},
        {"a visit", u"QV005", 4, 0, [](const auto& list) { list(F::kIdGps)->setFocus(); },
         [] { return g_bGpsOn == 0; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Select(c.model, c.subType);
        g_pMachineData->SetDefaults();
        g_bGpsOn = c.gpsOn;
        // Bytes the protocol change resets, while the signalling record
        // itself comes back as it was.
        Dig().digitalProtocol = 0;
        Dig().radioId = 1;
        Dig().killDecodeSourceId = 0;
        g_pMachineData->m_DigitalContacts[5].call_type = 1;
        Digital(1, 7, 1);
        g_bConfigModified = false;
        Open();
        c.edit([this](int id) { return List(id); });
        page->close();
        EXPECT_TRUE(page->HasClosed());
        page.reset();
        EXPECT_TRUE(c.reached());
        EXPECT_EQ(g_bConfigModified, c.modified);
    }
}

TEST_F(SignalDigitalTest, TheRadioIdShowsAgainWhenTheRadioIdentityChanged)
{
    Select(u"QV465", 16);
    Dig().digitalProtocol = 1;
    Dig().radioId = 80020200;
    Open();
    // The dial-mode page copies its own number into the radio ID and asks
    // the open signalling page to show it.
    Dig().radioId = 32820201;
    NotifyModelChanges({ModelTable::DigitalChannels});
    EXPECT_EQ(Box(F::kIdRadioId)->text(), "80020200") << "a table the page does not show";
    NotifyModelChanges({ModelTable::RadioIdentity});
    EXPECT_EQ(Box(F::kIdRadioId)->text(), "32820201");
    // Only the radio ID box is shown again: a typed, not yet stored kill
    // source keeps its text.
    Box(F::kIdKillSourceId)->setText("80689549");
    Dig().radioId = 32820202;
    NotifyModelChanges({ModelTable::RadioIdentity});
    EXPECT_EQ(Box(F::kIdRadioId)->text(), "32820202");
    EXPECT_EQ(Box(F::kIdKillSourceId)->text(), "80689549");
    const std::size_t watches = CModelChanges::Instance().WatchCount();
    page.reset();
    EXPECT_EQ(CModelChanges::Instance().WatchCount(), watches - 1) << "no page open: its watch ended";
    NotifyModelChanges({ModelTable::RadioIdentity});
}

} // namespace
