// The accessory connector page, driven through its controls: the function
// lists of each pin with and without the telemetry marker, the count's list
// spin and its unlimited entry, the refused sensitivity and the duration
// that must fit the file's 16-bit count of seconds.
#include "shell/NavFixture.h"

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsMenus.h"
#include "common/TextIdsPageBase.h"
#include "model/MachineData.h"
#include "pages/menus/AccessoriesFrm.h"
#include "pages/menus/AccessoryRules.h"
#include "support/ScriptedPrompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using Frm = CAccessoriesFrm;

// Each test edits m_Data through the globals the page works on, opens the page with Open, drives
// controls by id and then reads the stored bytes back through Acc(). PageDeactivated stores while
// the page stays open, so a test can go on typing afterwards, and Close stores as well.
class AccessoriesFrmTest : public NavProgramFolderTest
{
protected:
    void SetUp() override
    {
        NavProgramFolderTest::SetUp();
        // A mobile: the only models whose file keeps the accessories.
        Select(u"QL625", 4);
        m_Data = std::make_unique<CMachineData>();
        m_Data->SetDefaults();
        g_pMachineData = m_Data.get();
        // Starts clear, so a true value later in a test comes from what the page stored.
        g_bConfigModified = false;
        g_MainFrameClosing = false;
    }
    void TearDown() override
    {
        // The page goes first, while g_pMachineData still points at the data it was opened on;
        // only then do the globals get their earlier values back.
        m_Page.reset();
        g_pMachineData = m_SavedData;
        g_bConfigModified = m_SavedModified;
        g_MainFrameClosing = m_SavedClosing;
        NavProgramFolderTest::TearDown();
    }
    ACCESSORY_DATA& Acc() { return m_Data->m_Accessories; }
    Frm& Open()
    {
        // The new page is built before the assignment destroys the old one, so for a moment both
        // exist. Tests that need the old page gone first call m_Page.reset() themselves.
        m_Page = std::make_unique<Frm>();
        m_Page->InitialUpdate();
        return *m_Page;
    }
    void Close()
    {
        m_Page->close();
        EXPECT_TRUE(m_Page->HasClosed());
    }
    // Controls carry their numeric id in decimal as object name. A missing id, or a widget that is
    // not a T, fails the expectation and returns null; the expectation does not stop the test, so
    // a caller that dereferences the result would crash.
    template <typename T = QWidget>
    T* Ctl(int id)
    {
        auto* w = m_Page->findChild<T*>(QString::number(id));
        EXPECT_NE(w, nullptr) << id;
        return w;
    }
    void Type(int id, const QString& text)
    {
        Ctl<QLineEdit>(id)->setText(text);
        // setText emits no editingFinished, so the signal is sent by hand to stand for the user
        // leaving the box. The page's snapping and refusals are tested through it.
        emit Ctl<QLineEdit>(id)->editingFinished();
    }
    // Returns the function codes held as item data, in list order. Comparing the result with an
    // expected vector therefore checks the order as well as the content.
    std::vector<int> Codes(int id)
    {
        std::vector<int> codes;
        auto* box = Ctl<QComboBox>(id);
        for (int i = 0; i < box->count(); ++i)
            codes.push_back(box->itemData(i).toInt());
        return codes;
    }

    // Members are destroyed in reverse order, so the page would go before its data even if
    // TearDown had not reset it.
    std::unique_ptr<CMachineData> m_Data;
    std::unique_ptr<Frm> m_Page;
    // These initialisers run when the fixture is constructed, before SetUp overwrites the globals,
    // so they hold the values TearDown has to put back.
    CMachineData* m_SavedData = g_pMachineData;
    bool m_SavedModified = g_bConfigModified;
    bool m_SavedClosing = g_MainFrameClosing;
};

TEST(AccessoryRulesTest, PinListsFollowThePinAndTheMarker)
{
    using V = std::vector<int>;
    const V common = {0, 8, 9, 10, 129};
    // The marker appends 24 to 28 after the common codes instead of sorting them in, so the
    // positions of the common entries are the same with and without it. Pins 17 and 26 ignore the
    // marker.
    const V withTelemetry = {0, 8, 9, 10, 129, 24, 25, 26, 27, 28};
    for (bool marker : {false, true}) {
        SCOPED_TRACE(marker);
        EXPECT_EQ(Accessory::PinFunctionCodes(17, marker), common);
        EXPECT_EQ(Accessory::PinFunctionCodes(26, marker), (V{0, 1, 2, 8, 9, 10}));
        for (int pin : {19, 20, 21, 22, 24})
            EXPECT_EQ(Accessory::PinFunctionCodes(pin, marker), marker ? withTelemetry : common) << pin;
    }
}

// IsPinFunction takes no marker, so the telemetry codes 24 to 28 count as functions here even
// where a page without the marker would not offer them.
TEST(AccessoryRulesTest, AFunctionIsOneSomePinOffersWithTheMarker)
{
    for (int code : {0, 1, 2, 8, 9, 10, 129, 24, 25, 26, 27, 28})
        EXPECT_TRUE(Accessory::IsPinFunction(code)) << code;
    // Several of these sit right beside an accepted code, such as 7 and 11 around 8 to 10, 23 and
    // 29 around 24 to 28, and 128 before 129, to catch a range check that is one too wide.
    for (int code : {3, 7, 11, 23, 29, 128, 144, 145, 147, 255})
        EXPECT_FALSE(Accessory::IsPinFunction(code)) << code;
}

TEST(AccessoryRulesTest, CountTextAndDuration)
{
    struct Case { const char16_t* text; int count; };
    // A count comes from the leading digits, so "5x" gives 5, and only 1 to 32 are accepted. The
    // sign, the unlimited text passed as second argument, an empty text and 33 all give 0, which
    // stands for unlimited.
    for (const Case& c : {Case{u"\u221E", 0}, Case{u"none", 0}, Case{u"", 0}, Case{u"1", 1}, Case{u"32", 32},
                          Case{u"33", 0}, Case{u"40", 0}, Case{u"5x", 5}})
        EXPECT_EQ(Accessory::CountFromText(c.text, u"none"), c.count) << QString::fromStdU16String(c.text).toStdString();
    // 18 * 3600 + 12 * 60 + 15 = 65535, the largest 16-bit value; one second more is 65536 and no
    // longer fits. A part may be 60 itself: 0:60:60 is only 3660 seconds.
    EXPECT_TRUE(Accessory::DurationFits(18, 12, 15));
    EXPECT_FALSE(Accessory::DurationFits(18, 12, 16));
    EXPECT_TRUE(Accessory::DurationFits(0, 60, 60));
}

TEST_F(AccessoriesFrmTest, PinListsOnThePageWithAndWithoutTheMarker)
{
    for (bool marker : {false, true}) {
        SCOPED_TRACE(marker);
        // The marker file is put in place or removed before Open, because the lists are checked as
        // the page built them on opening.
        if (marker)
            Touch("Telemtry.txt");
        else
            Remove("Telemtry.txt");
        Open();
        for (std::size_t p = 0; p < 7; ++p) {
            const std::vector<int> codes = Codes(Frm::kIdPinFunction[p]);
            // Box p belongs to the pin at Accessory::kPins[p], the same index that selects the
            // pin's record in the data. Index 0 is pin 17 and index 6 is pin 26.
            EXPECT_EQ(codes, Accessory::PinFunctionCodes(Accessory::kPins[p], marker)) << p;
            for (int never : {144, 145, 147})
                EXPECT_EQ(std::count(codes.begin(), codes.end(), never), 0) << p;
            EXPECT_EQ(Ctl<QComboBox>(Frm::kIdPinOption[p])->count(), 2) << p;
        }
        m_Page.reset();
    }
}

TEST_F(AccessoriesFrmTest, TelemetryCodeWithoutTheMarkerShowsNoneAndIsStoredAsNone)
{
    Remove("Telemtry.txt");
    Acc().pins[1].pin_function = 24;  // pin 19
    Acc().pins[5].pin_function = 8;   // pin 24
    g_bConfigModified = false;
    Open();
    QComboBox* function = Ctl<QComboBox>(Frm::kIdPinFunction[1]);
    // The list's first entry, "None", which the store writes.
    EXPECT_EQ(function->currentIndex(), 0);
    EXPECT_EQ(function->currentData().toInt(), 0);
    EXPECT_FALSE(ShowsKeptEntry(function));
    // The store happens here: the box shows entry 0, so the stored 24 is replaced by 0 and the
    // modified flag is raised. Pin 24 holds the offered code 8 and must come through unchanged.
    m_Page->PageDeactivated();
    Close();
    m_Page.reset();
    EXPECT_EQ(Acc().pins[1].pin_function, 0);
    EXPECT_EQ(Acc().pins[5].pin_function, 8);
    EXPECT_TRUE(g_bConfigModified);

    // With the marker the code is offered and stays.
    Touch("Telemtry.txt");
    // The first visit overwrote the byte with 0, so the code is set again before the page is
    // opened with the marker.
    Acc().pins[1].pin_function = 24;
    g_bConfigModified = false;
    Open();
    EXPECT_EQ(Ctl<QComboBox>(Frm::kIdPinFunction[1])->currentData().toInt(), 24);
    m_Page->PageDeactivated();
    Close();
    m_Page.reset();
    EXPECT_EQ(Acc().pins[1].pin_function, 24);
    EXPECT_FALSE(g_bConfigModified);
}

TEST_F(AccessoriesFrmTest, AFunctionThePinDoesNotOfferShowsNoneAndIsStoredAsNone)
{
    Remove("Telemtry.txt");
    // pin index, stored code, kept (an offered code) or shown and stored as none (0)
    const struct {
        std::size_t pin;
        int code;
        bool kept;
    } cases[] = {
        {0, 1, false},    // pin 17: a code only pin 26 offers
        {6, 129, false},  // pin 26: a code only pins 17 to 24 offer
        {2, 26, false},   // pin 20: telemetry without the marker
        {2, 8, true},     // pin 20: an offered code
        {0, 144, false},  // offered by no pin
        {3, 147, false},
        {4, 3, false},    // no function at all
        {5, 200, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pin index " << c.pin << ", code " << c.code);
        // Defaults again for each case, so that the pin under test is the only one that can raise
        // the modified flag.
        m_Data->SetDefaults();
        Acc().pins[c.pin].pin_function = static_cast<std::uint8_t>(c.code);
        g_bConfigModified = false;
        Open();
        QComboBox* function = Ctl<QComboBox>(Frm::kIdPinFunction[c.pin]);
        EXPECT_FALSE(ShowsKeptEntry(function));
        EXPECT_EQ(function->currentData().toInt(), c.kept ? c.code : 0);
        // A visit without an edit.
        m_Page->PageDeactivated();
        Close();
        m_Page.reset();
        EXPECT_EQ(Acc().pins[c.pin].pin_function, c.kept ? c.code : 0);
        // The flag must follow the byte: raised when the code was replaced by 0, left clear when
        // an offered code was kept.
        EXPECT_EQ(g_bConfigModified, !c.kept);
        // Once stored, another visit changes nothing.
        const ACCESSORY_DATA after = Acc();
        g_bConfigModified = false;
        Open();
        m_Page->PageDeactivated();
        Close();
        m_Page.reset();
        // The whole block is compared, not just the pin, so a second visit that rewrote another
        // accessory field would show too.
        EXPECT_EQ(std::memcmp(&after, &Acc(), sizeof after), 0);
        EXPECT_FALSE(g_bConfigModified);
    }
}

TEST_F(AccessoriesFrmTest, PinControlsWriteTheirOwnPinBytes)
{
    Open();
    // Indexes are positions in the pin's own list. Index 2 of pin 26's list 0, 1, 2, 8, 9, 10 is
    // code 2, while index 4 of pin 17's list 0, 8, 9, 10, 129 is code 129.
    Ctl<QComboBox>(Frm::kIdPinFunction[6])->setCurrentIndex(2);  // pin 26: code 2
    Ctl<QComboBox>(Frm::kIdPinOption[6])->setCurrentIndex(1);
    Ctl<QCheckBox>(Frm::kIdPinFlag[6])->setChecked(false);
    Ctl<QComboBox>(Frm::kIdPinFunction[0])->setCurrentIndex(4);  // pin 17: code 129
    m_Page->PageDeactivated();
    EXPECT_EQ(Acc().pins[6].pin_function, 2);
    EXPECT_EQ(Acc().pins[6].pin_flag_b, 1);
    EXPECT_EQ(Acc().pins[6].pin_flag_a, 0);
    EXPECT_EQ(Acc().pins[0].pin_function, 129);
    // Pin 17's flag was not touched and is still ticked, which shows that unticking pin 26's box
    // reached only its own record.
    EXPECT_EQ(Acc().pins[0].pin_flag_a, 1);
}

TEST_F(AccessoriesFrmTest, CountListSpinAndUnlimitedEntry)
{
    Acc().accessory_value_c = 0;
    Open();
    const QString unlimited = QString::fromStdU16String(CLangText::GetLangString(TextId::AccCountUnlimited));
    EXPECT_EQ(Ctl<QLineEdit>(Frm::kIdCount)->text(), unlimited);

    Type(Frm::kIdCount, QStringLiteral("12"));
    m_Page->PageDeactivated();
    EXPECT_EQ(Acc().accessory_value_c, 12);

    // 40 is not in the list: the first entry, stored as 0; the sign itself too.
    Type(Frm::kIdCount, QStringLiteral("40"));
    EXPECT_EQ(Ctl<QLineEdit>(Frm::kIdCount)->text(), unlimited);
    m_Page->PageDeactivated();
    EXPECT_EQ(Acc().accessory_value_c, 0);

    Type(Frm::kIdCount, QStringLiteral("9"));
    m_Page->PageDeactivated();
    EXPECT_EQ(Acc().accessory_value_c, 9);
    // Set without editingFinished, so the store itself has to read the sign as 0 and cannot rely
    // on the box having been left first.
    Ctl<QLineEdit>(Frm::kIdCount)->setText(QStringLiteral("\u221E"));
    m_Page->PageDeactivated();
    EXPECT_EQ(Acc().accessory_value_c, 0);
}

// A count the list lacks (above 32, from a file) shows whole and is kept
// through a visit and through its own text typed again; another text typed
// is brought into the list.
TEST_F(AccessoriesFrmTest, ACountTheListLacksShowsWholeAndIsKept)
{
    // 33 is the first count past the list's end and 255 the largest the byte can hold.
    for (int stored : {33, 172, 255}) {
        SCOPED_TRACE(stored);
        Acc().accessory_value_c = static_cast<std::uint8_t>(stored);
        Open();
        QLineEdit* count = Ctl<QLineEdit>(Frm::kIdCount);
        const QString shown = QString::number(stored);
        EXPECT_EQ(count->text(), shown);
        m_Page->PageDeactivated();
        EXPECT_EQ(Acc().accessory_value_c, stored);
        count->setFocus();
        // Selecting all and inserting replaces the text the way typing does. setText would instead
        // clear the line edit's modified mark and emit no textEdited.
        count->selectAll();
        count->insert(shown);
        emit count->editingFinished();
        EXPECT_EQ(count->text(), shown);
        m_Page->PageDeactivated();
        EXPECT_EQ(Acc().accessory_value_c, stored);
        Type(Frm::kIdCount, QStringLiteral("5"));
        m_Page->PageDeactivated();
        EXPECT_EQ(Acc().accessory_value_c, 5);
        m_Page.reset();
    }
}

TEST_F(AccessoriesFrmTest, ValueSnapsAndSensitivityIsRefused)
{
    ScriptedPrompts prompts;
    Acc().accessory_value_d = 7;
    Open();
    // A value off the step is corrected without a prompt, here 701 to 700. The sensitivity below
    // behaves differently: 40 brings up one message and the earlier 7 returns to the box.
    Type(Frm::kIdValue, QStringLiteral("701"));
    EXPECT_EQ(Ctl<QLineEdit>(Frm::kIdValue)->text(), QStringLiteral("700"));
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());

    Type(Frm::kIdAuxValue, QStringLiteral("40"));
    // Asserted, not expected, because the next line indexes the first message.
    ASSERT_EQ(prompts.MessageTexts().size(), 1);
    EXPECT_EQ(prompts.MessageTexts()[0], QString::fromStdU16String(CLangText::GetLangString(TextId::AccAuxValueRange)));
    EXPECT_EQ(Ctl<QLineEdit>(Frm::kIdAuxValue)->text(), QStringLiteral("7"));
    Type(Frm::kIdAuxValue, QStringLiteral("15"));
    m_Page->PageDeactivated();
    EXPECT_EQ(Acc().accessory_value, 700);
    EXPECT_EQ(Acc().accessory_value_d, 15);
}

TEST_F(AccessoriesFrmTest, DurationMustFitSixteenBitsOfSeconds)
{
    ScriptedPrompts prompts;
    Open();
    Type(Frm::kIdHours, QStringLiteral("18"));
    Type(Frm::kIdMinutes, QStringLiteral("12"));
    Type(Frm::kIdSeconds, QStringLiteral("15"));
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
    m_Page->PageDeactivated();
    EXPECT_EQ(Acc().duration_hours, 18);
    EXPECT_EQ(Acc().duration_minutes, 12);
    EXPECT_EQ(Acc().duration_seconds, 15);

    // One second more is refused and 15 comes back.
    Type(Frm::kIdSeconds, QStringLiteral("16"));
    ASSERT_EQ(prompts.MessageTexts().size(), 1);
    EXPECT_EQ(prompts.MessageTexts()[0], QString::fromStdU16String(CLangText::GetLangString(TextId::AccDurationRange)));
    EXPECT_EQ(Ctl<QLineEdit>(Frm::kIdSeconds)->text(), QStringLiteral("15"));
    m_Page->PageDeactivated();
    EXPECT_EQ(Acc().duration_seconds, 15);

    // A part beyond 60 snaps to 60; a whole still too long keeps the last accepted one.
    Type(Frm::kIdHours, QStringLiteral("99"));
    EXPECT_EQ(Ctl<QLineEdit>(Frm::kIdHours)->text(), QStringLiteral("18"));
    // 18:59:15 would be 68355 seconds. No editingFinished is sent, so the check has to happen in
    // the store, which keeps 12 minutes.
    Ctl<QLineEdit>(Frm::kIdMinutes)->setText(QStringLiteral("59"));  // not yet left
    m_Page->PageDeactivated();
    EXPECT_EQ(Acc().duration_hours, 18);
    EXPECT_EQ(Acc().duration_minutes, 12);
    EXPECT_EQ(Acc().duration_seconds, 15);
}

TEST_F(AccessoriesFrmTest, ModifiedFlagAndUntouchedBytes)
{
    // Recognisable patterns in two bytes that the edit below must not disturb; a store that
    // cleared or rebuilt the whole block would lose them.
    Acc().accessory_choice = 0x5A;
    Acc().accessory_reserved = 0xA5;
    Open();
    Close();
    EXPECT_FALSE(g_bConfigModified);

    Open();
    Ctl<QComboBox>(Frm::kIdAuxChoice2)->setCurrentIndex(1);
    // No PageDeactivated comes before this, so closing alone has to store the edit and raise the
    // flag.
    Close();
    EXPECT_TRUE(g_bConfigModified);
    EXPECT_EQ(Acc().accessory_choice_b, 1);
    EXPECT_EQ(Acc().accessory_choice, 0x5A);
    EXPECT_EQ(Acc().accessory_reserved, 0xA5);
}

} // namespace
