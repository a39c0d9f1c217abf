// The man-down page, driven through its controls: the switches grey what
// they govern, the times snap into 10..240, the trigger list shows a stray
// value as 30, and the second stage exists for its model only.
#include "shell/NavFixture.h"

#include "common/Globals.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "pages/base/FormPage.h"
#include "support/PageByRow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <cstring>
#include <memory>
#include <string>

namespace {

// The page's control ids (its controls' object names); the page is declared
// as data and opened by its catalogue row.
namespace Frm {
constexpr int kIdEnabled = 1879;
constexpr int kIdTime1 = 1170;
constexpr int kIdTime1Spin = 1171;
constexpr int kIdTime1Label = 1169;
constexpr int kIdTime2 = 1173;
constexpr int kIdTime2Spin = 1174;
constexpr int kIdTime2Label = 1172;
constexpr int kIdTrigger = 1952;
constexpr int kIdTriggerLabel = 1938;
constexpr int kIdStage2 = 3524;
constexpr int kIdStage2Time1 = 1175;
constexpr int kIdStage2Time2 = 1177;
constexpr int kIdStage2Time2Label = 1180;
constexpr int kIdStage2Group = 3720;
} // namespace Frm

// Runs the page against a record owned by the fixture: a test fills Md(), calls Open() to load it,
// works the controls, then calls Close() and reads the stored bytes back. The page works through
// globals, so the fixture swaps them in SetUp and puts them back in TearDown.
class ManDownFrmTest : public NavProgramFolderTest
{
protected:
    void SetUp() override
    {
        NavProgramFolderTest::SetUp();
        Select(u"QV005", 4);
        NewData();
        g_bConfigModified = false;
        g_MainFrameClosing = false;
    }
    void TearDown() override
    {
        // The page goes first, while the record it was opened on still exists. The global pointer
        // is then restored before the fixture's destruction frees m_Data, so it never outlives the
        // record.
        m_Page.reset();
        g_pMachineData = m_SavedData;
        g_bConfigModified = m_SavedModified;
        g_MainFrameClosing = m_SavedClosing;
        NavProgramFolderTest::TearDown();
    }
    void NewData()
    {
        // Replacing m_Data frees the old record, so the page opened on it is destroyed beforehand
        // and the global pointer is set again at the end.
        m_Page.reset();
        m_Data = std::make_unique<CMachineData>();
        m_Data->SetDefaults();
        g_pMachineData = m_Data.get();
    }
    MAN_DOWN_DATA& Md() { return m_Data->m_ManDown; }
    CFormPage& Open()
    {
        // InitialUpdate() fills the controls from the record, so a test sets its bytes before
        // calling this.
        m_Page = MakePageByRow<CFormPage>("CManDownFrm");
        EXPECT_NE(m_Page, nullptr);
        m_Page->InitialUpdate();
        return *m_Page;
    }
    void Close()
    {
        // The closed page stays owned by m_Page, so its controls can still be read until the next
        // Open() or NewData().
        m_Page->close();
        EXPECT_TRUE(m_Page->HasClosed());
    }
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
        // In Qt, setText() does not emit editingFinished, so it is raised by hand to stand for
        // leaving the field, which is when the value snaps.
        emit Ctl<QLineEdit>(id)->editingFinished();
    }

    std::unique_ptr<CMachineData> m_Data;
    std::unique_ptr<CFormPage> m_Page;
    // These initialisers run as the fixture is constructed, before SetUp() changes the globals, so
    // they hold the values to restore.
    CMachineData* m_SavedData = g_pMachineData;
    bool m_SavedModified = g_bConfigModified;
    bool m_SavedClosing = g_MainFrameClosing;
};

TEST_F(ManDownFrmTest, ManDownOffGreysTheTimesAndTriggerAndWritesThemBackUnchanged)
{
    Md().manDownEnabled = 0;
    Md().manDownTime1Seconds = 77;
    Md().manDownTime2Seconds = 200;
    Md().manDownTriggerValue = 45;
    Open();
    for (int id : {Frm::kIdTime1, Frm::kIdTime1Spin, Frm::kIdTime1Label, Frm::kIdTime2, Frm::kIdTime2Spin,
                   Frm::kIdTime2Label, Frm::kIdTrigger, Frm::kIdTriggerLabel})
        EXPECT_FALSE(Ctl(id)->isEnabled()) << id;
    Close();
    EXPECT_EQ(Md().manDownTime1Seconds, 77);
    EXPECT_EQ(Md().manDownTime2Seconds, 200);
    EXPECT_EQ(Md().manDownTriggerValue, 45);
    EXPECT_FALSE(g_bConfigModified);
    // Switching man-down on enables them.
    Open();
    // click() toggles the box and emits its signals as a user's click does; a disabled box would
    // ignore it.
    Ctl<QCheckBox>(Frm::kIdEnabled)->click();
    for (int id : {Frm::kIdTime1, Frm::kIdTime2, Frm::kIdTrigger, Frm::kIdTriggerLabel})
        EXPECT_TRUE(Ctl(id)->isEnabled()) << id;
    Close();
    EXPECT_EQ(Md().manDownEnabled, 1);
    EXPECT_TRUE(g_bConfigModified);
}

TEST_F(ManDownFrmTest, TimesSnapIntoTheirRange)
{
    struct Case
    {
        const char* typed;
        const char* shown;
        std::uint8_t stored;
    };
    // 300 does not fit the stored byte (it would wrap to 44), so the 240 expected here shows that
    // the limit is applied before the value is narrowed.
    for (const Case c : {Case{"5", "10", 10}, Case{"300", "240", 240}, Case{"120", "120", 120}}) {
        for (int id : {Frm::kIdTime1, Frm::kIdTime2}) {
            SCOPED_TRACE(std::string(c.typed) + " in " + std::to_string(id));
            NewData();
            // With man-down off the time fields are greyed, so it is switched on before typing.
            Md().manDownEnabled = 1;
            Open();
            Type(id, QString::fromLatin1(c.typed));
            EXPECT_EQ(Ctl<QLineEdit>(id)->text(), QString::fromLatin1(c.shown));
            Close();
            EXPECT_EQ(id == Frm::kIdTime1 ? Md().manDownTime1Seconds : Md().manDownTime2Seconds, c.stored);
        }
    }
}

TEST_F(ManDownFrmTest, StrayTriggerShowsThirtyAndIsStoredAsThirtyByAVisit)
{
    struct Case
    {
        std::uint8_t stored;
        const char* shown;
        std::uint8_t written;
    };
    // 5 and 65 lie outside the list and 33 falls between entries, so these become 30; 55 and 10
    // are entries and stay.
    for (const Case c : {Case{33, "30", 30}, Case{5, "30", 30}, Case{65, "30", 30}, Case{55, "55", 55}, Case{10, "10", 10}}) {
        SCOPED_TRACE(c.stored);
        NewData();
        Md().manDownTriggerValue = c.stored;
        Open();
        EXPECT_EQ(Ctl<QComboBox>(Frm::kIdTrigger)->currentText(), QString::fromLatin1(c.shown));
        Close();
        EXPECT_EQ(Md().manDownTriggerValue, c.written);
    }
    EXPECT_EQ(Ctl<QComboBox>(Frm::kIdTrigger)->count(), 11);
}

TEST_F(ManDownFrmTest, SecondStageOnlyForItsModelAndOtherBytesKept)
{
    for (const MODEL_CAPS_DATA& row : ModelCaps::All()) {
        const std::string name = QString::fromUtf16(row.name.data(), static_cast<qsizetype>(row.name.size())).toStdString();
        SCOPED_TRACE(name);
        Select(row.name, 4);
        NewData();
        const bool has = name == "ZN395Q";
        // Lone-worker bytes and second-stage values the page must keep.
        for (int i = 0; i < 6; ++i)
            reinterpret_cast<std::uint8_t*>(&Md())[i] = static_cast<std::uint8_t>(0xA0 + i);
        // The page must not snap values it was not asked to edit: 3 is below the 10 that a typed 9
        // becomes in the last test, yet it has to survive the visit.
        Md().manDownStage2Time1Seconds = 0xFF;
        Md().manDownStage2Time2Seconds = 3;
        Md().manDownStage2Enabled = 1;
        const MAN_DOWN_DATA before = Md();
        Open();
        // isHidden() reports the control's own state, whereas isVisible() would also be false
        // whenever a parent is not shown.
        for (int id : {Frm::kIdStage2, Frm::kIdStage2Time1, Frm::kIdStage2Time2, Frm::kIdStage2Group})
            EXPECT_EQ(!Ctl(id)->isHidden(), has) << id;
        // One real edit gives the page something to write, so the checks below cover a changed
        // record as well as an untouched one.
        Ctl<QCheckBox>(Frm::kIdEnabled)->click();
        Close();
        EXPECT_EQ(std::memcmp(&before, &Md(), 6), 0) << "bytes 0 to 5 are never written";
        EXPECT_EQ(Md().manDownStage2Time1Seconds, 0xFF);
        EXPECT_EQ(Md().manDownStage2Time2Seconds, 3);
        EXPECT_EQ(Md().manDownStage2Enabled, 1);
    }
}

TEST_F(ManDownFrmTest, SecondStageSwitchGreysItsTimesOnItsModel)
{
    Select(u"ZN395Q", 4);
    NewData();
    Md().manDownStage2Enabled = 0;
    Open();
    EXPECT_FALSE(Ctl(Frm::kIdStage2Time1)->isEnabled());
    EXPECT_FALSE(Ctl(Frm::kIdStage2Time2Label)->isEnabled());
    Ctl<QCheckBox>(Frm::kIdStage2)->click();
    EXPECT_TRUE(Ctl(Frm::kIdStage2Time1)->isEnabled());
    // The field is typed into only after its switch is ticked, as it is greyed before that. 9 is
    // stored as 10, the lower limit.
    Type(Frm::kIdStage2Time2, QStringLiteral("9"));
    Close();
    EXPECT_EQ(Md().manDownStage2Enabled, 1);
    EXPECT_EQ(Md().manDownStage2Time2Seconds, 10);
}

} // namespace
