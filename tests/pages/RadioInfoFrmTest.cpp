// The radio information page, driven through its controls.
#include "shell/NavFixture.h"
#include "common/PageCommandIds.h"

#include "common/TextIdsInfo.h"
#include "common/TextIdsShared.h"
#include "model/MachineData.h"
#include "shell/PageCommands.h"
#include "shell/PageRegistry.h"
#include "pages/PageCatalog.h"
#include "pages/info/RadioInfoFrm.h"
#include "support/PageRowsScope.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>

namespace {

// Zeroes the whole field before copying, so nothing of a longer earlier value stays behind the new
// text. At most N units are copied: longer text is cut, and text of exactly N units leaves no
// terminating zero.
template <std::size_t N>
void SetField(char16_t (&field)[N], std::u16string_view text)
{
    std::fill(std::begin(field), std::end(field), char16_t{0});
    std::copy_n(text.begin(), std::min(text.size(), N), field);
}

// Gives each test its own record and points g_pMachineData at it, so the page and the test work on
// the same data. Pages are driven through Open and Close, and the globals changed here are put
// back in TearDown.
class RadioInfoFrmTest : public NavProgramFolderTest
{
protected:
    void SetUp() override
    {
        NavProgramFolderTest::SetUp();
        // The model and sub-type come before SetDefaults because the default flags depend on them.
        // This pair locks no option, so all eight flags start at 1.
        Select(u"QV005", 4);
        m_Data = std::make_unique<CMachineData>();
        m_Data->SetDefaults();
        g_pMachineData = m_Data.get();
        g_bConfigModified = false;
        g_MainFrameClosing = false;
    }
    void TearDown() override
    {
        // The page goes first, while g_pMachineData still points at the record it was opened on.
        m_Page.reset();
        g_pMachineData = m_SavedData;
        g_bConfigModified = m_SavedModified;
        g_MainFrameClosing = m_SavedClosing;
        NavProgramFolderTest::TearDown();
    }
    RADIO_INFO_BLOCK_DATA& Info() { return m_Data->m_RadioInfo; }
    // Replaces the page of an earlier call, so a reference from that call is dead afterwards.
    // Values a test wants shown must be in the record before this runs.
    CRadioInfoFrm& Open()
    {
        m_Page = std::make_unique<CRadioInfoFrm>();
        m_Page->InitialUpdate();
        return *m_Page;
    }
    // The closed page object stays in m_Page, so its state can still be read. Closing is also the
    // step that marks the configuration modified if the record has changed.
    void Close()
    {
        m_Page->close();
        EXPECT_TRUE(m_Page->HasClosed());
    }

    std::unique_ptr<CMachineData> m_Data;
    std::unique_ptr<CRadioInfoFrm> m_Page;
    // These initialisers run when the fixture is constructed, before SetUp overwrites the globals,
    // so they hold the values from before the test.
    CMachineData* m_SavedData = g_pMachineData;
    bool m_SavedModified = g_bConfigModified;
    bool m_SavedClosing = g_MainFrameClosing;
};

TEST_F(RadioInfoFrmTest, OptionBoxesAreChangeableOnlyWithTheMarker)
{
    // The pass without the marker has to come first: Touch creates the file and nothing in the
    // loop removes it again.
    for (bool marker : {false, true}) {
        SCOPED_TRACE(marker);
        if (marker)
            Touch("SetLanguage.txt");
        CRadioInfoFrm& page = Open();
        for (int i = 0; i < 8; ++i) {
            QCheckBox* box = page.OptionBox(i);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->objectName(), QString::number(CRadioInfoFrm::kOptionIds[static_cast<std::size_t>(i)]));
            EXPECT_EQ(box->isEnabled(), marker);
            EXPECT_TRUE(box->isChecked());   // the defaults set every flag
        }
        // Everything else only shows the record.
        for (int id : {1023, 1032, 1028, 1031, 1033, 1035})
            EXPECT_FALSE(page.Box(id)->isEnabled()) << id;
        for (int id : {1335, 1331, 1336, 1332, 1334})
            EXPECT_FALSE(page.List(id)->isEnabled()) << id;
        Close();
        EXPECT_FALSE(g_bConfigModified);
    }
}

// A change travels in two steps: leaving the page copies the boxes into the record, and closing it
// then sets g_bConfigModified.
TEST_F(RadioInfoFrmTest, UncheckedOptionReachesTheRecordAndMarksTheConfiguration)
{
    Touch("SetLanguage.txt");
    CRadioInfoFrm& page = Open();
    // A simulated click has no effect on a disabled box, so this needs the marker file created
    // above.
    QTest::mouseClick(page.OptionBox(0), Qt::LeftButton);
    EXPECT_FALSE(page.OptionBox(0)->isChecked());
    EXPECT_EQ(Info().feature_flags[0], 1);   // not before the page is left
    page.PageDeactivated();
    EXPECT_EQ(Info().feature_flags[0], 0);
    EXPECT_EQ(Info().feature_flags[1], 1);
    EXPECT_FALSE(g_bConfigModified);
    Close();
    EXPECT_TRUE(g_bConfigModified);
}

// Closing judges changes against the latest snapshot. Flag 7 is already 0 in the record when the
// snapshot is taken, so Close finds no difference and the flag keeps its new value.
TEST_F(RadioInfoFrmTest, NewSnapshotAfterASaveForgetsStoredChanges)
{
    Touch("SetLanguage.txt");
    CRadioInfoFrm& page = Open();
    page.OptionBox(7)->setChecked(false);
    page.PageDeactivated();
    page.TakeSnapshot();
    Close();
    EXPECT_EQ(Info().feature_flags[7], 0);
    EXPECT_FALSE(g_bConfigModified);
}

// The railway model and the PDT sub-types 18 and 20 lock the last six
// option boxes. Opening the page changes nothing: the configuration already
// holds those flags 0 (its defaults and every load see to that), and a flag
// the record holds is shown as it is.
TEST_F(RadioInfoFrmTest, LastSixOptionsAreLockedForQV435AndPdtSubTypes)
{
    Touch("SetLanguage.txt");
    struct Case
    {
        const char16_t* model;
        int subType;
        bool locked;
    };
    // QV435 is locked by its model even with sub-type 4, while 18 and 20 lock whichever model they
    // come with. The last two cases show that QV005 itself is not what locks.
    for (const Case& c : {Case{u"QV435", 4, true}, Case{u"QV005", 18, true}, Case{u"QL625", 20, true},
                          Case{u"QV005", 50, false}, Case{u"QV005", 2, false}}) {
        SCOPED_TRACE(testing::Message() << Utf8(c.model) << " / " << c.subType);
        Select(c.model, c.subType);
        m_Data->SetDefaults();
        // A locked case expects the flags 1 1 0 0 0 0 0 0, an open one eight times 1.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(Info().feature_flags[i], c.locked && i >= 2 ? 0 : 1) << "defaults, flag " << i;
        // A record that holds every flag (as no load leaves it) is shown as it is.
        for (bool allSet : {false, true}) {
            if (allSet)
                std::fill(std::begin(Info().feature_flags), std::end(Info().feature_flags), std::uint8_t{1});
            // Copied before the page opens, so a write during opening, leaving or closing would
            // show in the comparison below.
            RADIO_INFO_BLOCK_DATA before = Info();
            g_bConfigModified = false;
            CRadioInfoFrm& page = Open();
            for (int i = 0; i < 8; ++i) {
                // The marker file is present in every case, so a disabled box here comes from the
                // model or sub-type lock alone.
                EXPECT_EQ(page.OptionBox(i)->isEnabled(), !(c.locked && i >= 2)) << i;
                EXPECT_EQ(page.OptionBox(i)->isChecked(), Info().feature_flags[i] == 1) << i;
            }
            // Leaving the page stores the boxes, the locked ones included, so this step would
            // expose a lock that clears flags.
            page.PageDeactivated();
            Close();
            EXPECT_EQ(std::memcmp(&before, &Info(), sizeof before), 0);
            EXPECT_FALSE(g_bConfigModified);
        }
    }
}

TEST_F(RadioInfoFrmTest, ShowsTheRecordFields)
{
    SetField(Info().identity_text_1, u"Unit 17");
    SetField(Info().identity_text_2, u"12345678");
    SetField(Info().firmware_text, u"FW 1.02");
    SetField(Info().version_text, u"V2.53");
    SetField(Info().description, u"site-a.dat");
    // The text is exactly 16 characters, and no terminating zero is copied with it.
    std::memcpy(Info().narrow_text, "2026-12-14 10:20", 16);
    Info().option_1 = 2;
    Info().radio_kind = 1;
    Info().option_2 = 3;
    Info().option_3 = 1;
    Info().save_mark = 7;   // beyond its list: nothing selected
    CRadioInfoFrm& page = Open();
    EXPECT_EQ(page.Box(1023)->text(), QStringLiteral("Unit 17"));
    EXPECT_EQ(page.Box(1032)->text(), QStringLiteral("12345678"));
    EXPECT_EQ(page.Box(1028)->text(), QStringLiteral("FW 1.02"));
    EXPECT_EQ(page.Box(1031)->text(), QStringLiteral("V2.53"));
    EXPECT_EQ(page.Box(1033)->text(), QStringLiteral("site-a.dat"));
    EXPECT_EQ(page.Box(1035)->text(), QStringLiteral("2026-12-14 10:20"));
    EXPECT_EQ(page.Box(1023)->maxLength(), 16);
    EXPECT_EQ(page.Box(1032)->maxLength(), 8);
    EXPECT_EQ(page.Box(1028)->maxLength(), 16);
    EXPECT_EQ(page.List(1335)->currentText(), Text(TextId::RadioInfoVariantSpecial));
    EXPECT_EQ(page.List(1331)->currentText(), Text(TextId::RadioInfoMobile));
    EXPECT_EQ(page.List(1336)->currentText(), Text(TextId::RadioInfoColourLcd));
    EXPECT_EQ(page.List(1332)->currentText(), QStringLiteral("UART"));
    // The out-of-range 7 gives index -1, not the nearest or the first entry.
    EXPECT_EQ(page.List(1334)->currentIndex(), -1);
    EXPECT_EQ(page.List(1332)->count(), 4);
    EXPECT_EQ(page.List(1334)->itemText(1), QStringLiteral("GPS"));
    EXPECT_EQ(page.List(1336)->itemText(0), Text(TextId::ToneOff));
    EXPECT_EQ(page.PageCaption(), Text(TextId::RadioInfoCaption).toStdU16String());
    EXPECT_EQ(page.OkButton()->text(), Text(TextId::AboutOk));
    {
        // The page's topic is its catalogue row's.
        PageRowsScope rows(kInfoPageLibrary.rows);
        EXPECT_EQ(page.HelpTopic(), u"radio_info.htm");
    }
    Close();
    EXPECT_FALSE(g_bConfigModified);
}

TEST_F(RadioInfoFrmTest, FieldsKeepTheWidthOfTheirContentOnAWidePage)
{
    // Sixteen characters, the most this box accepts, so the width check below runs on its longest
    // content.
    SetField(Info().identity_text_1, u"Unit 17 / Site A");
    SetField(Info().description, u"site-a-north-2026-12-14-base.dat");
    CRadioInfoFrm& page = Open();
    page.resize(1400, 700);
    page.show();
    // Lets the pending show and layout events run; the widths read below would otherwise not
    // reflect the 1400 pixel page.
    QApplication::processEvents();
    for (int id : {1023, 1032, 1028, 1031, 1033, 1035}) {
        SCOPED_TRACE(id);
        QLineEdit* box = page.Box(id);
        EXPECT_LT(box->width(), 420) << "a field never stretches across the page";
        // Measured in the box's own font, so the check does not depend on which font the platform
        // supplies.
        const int textWidth = box->fontMetrics().horizontalAdvance(box->text());
        EXPECT_GE(box->contentsRect().width(), textWidth) << "the content fits";
    }
    for (int id : {1335, 1331, 1336, 1332, 1334})
        EXPECT_LT(page.List(id)->width(), 420) << id;
    Close();
}

TEST_F(RadioInfoFrmTest, ProgramTimeNeverWrittenShowsEmpty)
{
    // A field with every byte 0xFF counts as never written and must not appear as characters.
    std::memset(Info().narrow_text, 0xFF, sizeof(Info().narrow_text));
    EXPECT_TRUE(Open().Box(1035)->text().isEmpty());
    Close();
    // A time that fills the whole field has no end mark.
    std::memcpy(Info().narrow_text, "2026/12/14 08:05", 16);
    // The record is read when a page opens, so the new time needs a second Open.
    EXPECT_EQ(Open().Box(1035)->text(), QStringLiteral("2026/12/14 08:05"));
}

TEST_F(RadioInfoFrmTest, OkClosesThePageAndTheCommandOpensIt)
{
    CRadioInfoFrm& page = Open();
    QTest::mouseClick(page.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(page.HasClosed());

    // The registry is shared by the whole process, so the test removes the class at the end only
    // if it was not there before.
    const bool wasRegistered = CPageRegistry::Instance().IsRegistered("CRadioInfoFrm");
    CPageRegistry::Instance().Register(kInfoPageLibrary);
    EXPECT_EQ(PageClassForCommand(ID_PAGE_RADIO_INFO), "CRadioInfoFrm");
    const PageFactory factory = CPageRegistry::Instance().FactoryFor("CRadioInfoFrm");
    ASSERT_TRUE(factory);
    // The factory hands over a bare pointer, and the unique_ptr takes charge of deleting the page.
    std::unique_ptr<CPageBase> made(factory());
    EXPECT_NE(dynamic_cast<CRadioInfoFrm*>(made.get()), nullptr);
    if (!wasRegistered)
        CPageRegistry::Instance().Unregister("CRadioInfoFrm");
}

} // namespace
