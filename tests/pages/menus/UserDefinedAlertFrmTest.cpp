// The user-defined alert page, driven through its controls: the grid's
// normalised cells and the step of length 0 that ends a melody, the repeat
// and interval boxes, the in-use box with the default melody and the
// references it clears, and the playback against a recording sound output.
#include "shell/NavFixture.h"

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsMenus.h"
#include "common/TextIdsPageBase.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "common/controls/SubTabCtrl.h"
#include "model/MachineData.h"
#include "model/ModelChanges.h"
#include "pages/base/GridCellEditors.h"
#include "pages/menus/AlertPlayback.h"
#include "pages/menus/UserAlertRules.h"
#include "pages/menus/UserDefinedAlertFrm.h"
#include "platform/SoundOutput.h"
#include "shell/PageBase.h"
#include "support/ScriptedPrompts.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

using Frm = CUserDefinedAlertFrm;
using UserAlert::MELODY;

// Records what the page hands to the sound output.
class RecordingSound final : public ISoundOutput
{
public:
    // Keeps the sample count and rate of a tone but none of the samples, and returns true as an
    // output that took the tone would.
    bool Play(std::span<const std::int16_t> samples, int sampleRate) override
    {
        plays.push_back(samples.size());
        rate = sampleRate;
        return true;
    }
    void Stop() override { ++stops; }
    // One entry for each Play call, in call order, so an index here matches the order of the tones
    // in the melody.
    std::vector<std::size_t> plays;
    int rate = 0;
    int stops = 0;
};

// An open decode page that counts the refills run on it.
// A decode page as the alert page reaches it: it watches the alert tones.
class StandInPage final : public CPageBase
{
public:
    // The subscription starts in the constructor, so a page counts only the changes made after it
    // was built. The handler ignores the set it is given, because it runs for the one table named
    // here. runs is declared before m_watch and is therefore already 0 when the handler is
    // registered.
    StandInPage()
        : m_watch(CModelChanges::Instance().Subscribe(this, {ModelTable::UserAlertTones}, [this](TableSet) { ++runs; }))
    {
    }
    int runs = 0;

private:
    CModelChanges::Watch m_watch;
};

TEST(UserAlertRulesTest, TypedCellsAndTheEditedRow)
{
    struct Cell { const char16_t* typed; const char16_t* frequency; const char16_t* length; };
    // Both columns cut to a multiple of 10, so 1234 becomes 1230, and both stop at 2500. They
    // differ at the low end: a frequency below 400 turns into 0, a pause, while a length has no
    // such floor, so 390 stays 390 and 15 becomes 10. Empty text counts as 0.
    for (const Cell& c : {Cell{u"390", u"0", u"390"}, Cell{u"2555", u"2500", u"2500"}, Cell{u"1234", u"1230", u"1230"},
                          Cell{u"", u"0", u"0"}, Cell{u"400", u"400", u"400"}, Cell{u"2500", u"2500", u"2500"},
                          Cell{u"9", u"0", u"0"}, Cell{u"15", u"0", u"10"}}) {
        SCOPED_TRACE(QString::fromStdU16String(c.typed).toStdString());
        EXPECT_EQ(UserAlert::FrequencyCellText(c.typed), c.frequency);
        EXPECT_EQ(UserAlert::LengthCellText(c.typed), c.length);
    }
    std::array<std::u16string, UserAlert::kSteps> lengths;
    lengths.fill(u"100");
    // With no length of 0 the row asked for is the row edited, and the flag stays false.
    EXPECT_EQ(UserAlert::EditedRow(lengths, 9), std::make_pair(9, false));
    // Rows count from 1 and the array from 0, so rows 4 to 14 are the indexes 3 to 13.
    for (int r = 4; r <= 14; ++r)
        lengths[static_cast<std::size_t>(r - 1)] = u"0";
    // Row 9 lies behind the end of the melody, so the edit falls back to row 4, the first with
    // length 0. The flag is true for the end row itself as well, and false for row 3 just before
    // it.
    EXPECT_EQ(UserAlert::EditedRow(lengths, 9), std::make_pair(4, true));
    EXPECT_EQ(UserAlert::EditedRow(lengths, 4), std::make_pair(4, true));
    EXPECT_EQ(UserAlert::EditedRow(lengths, 3), std::make_pair(3, false));

    struct Repeat { const char16_t* text; std::optional<int> value; };
    // The value has to fit a byte: 255 is accepted and 256 gives no value. Text that is not a
    // number is not refused but reads as 0, the same value as the endless word.
    for (const Repeat& r : {Repeat{u"Endless", 0}, Repeat{u"0", 0}, Repeat{u"7", 7}, Repeat{u"255", 255},
                            Repeat{u"256", std::nullopt}, Repeat{u"300", std::nullopt}, Repeat{u"x1", 0}, Repeat{u"", 0}})
        EXPECT_EQ(UserAlert::RepeatFromText(r.text, u"Endless"), r.value) << QString::fromStdU16String(r.text).toStdString();
}

TEST(UserAlertRulesTest, MelodyBytesAreAlertMinorAndOutOfUseIsFF)
{
    ALERT_TONE_DATA d;
    // The fill pattern makes any write outside the column of the chosen alert visible.
    std::memset(&d, 0xAA, sizeof d);
    MELODY m = UserAlert::DefaultMelody();
    EXPECT_EQ(m.repeat, 1);
    EXPECT_EQ(m.interval, 3);
    // Three tones of 2100 Hz with pauses between them. The sixth step has length 0, which ends the
    // melody after five steps of 100 ms.
    EXPECT_EQ((std::vector<int>(m.frequencyHz.begin(), m.frequencyHz.begin() + 6)), (std::vector<int>{2100, 0, 2100, 0, 2100, 0}));
    EXPECT_EQ((std::vector<int>(m.lengthMs.begin(), m.lengthMs.begin() + 6)), (std::vector<int>{100, 100, 100, 100, 100, 0}));
    // The last step is set so that the ends of both row blocks are checked. 2550 Hz is stored as
    // 2550 / 10 = 255, the largest value a byte holds, and 30 ms as 3.
    m.frequencyHz[13] = 2550;
    m.lengthMs[13] = 30;
    UserAlert::WriteMelody(d, 5, m);
    // The table seen as flat bytes, 8 alerts to a row: the byte for an alert is at 8 * row +
    // alert. Row 0 holds the repeat, row 1 the interval, rows 2 to 15 the frequencies and rows 16
    // to 29 the lengths. The literal offsets pin this layout independently of the row constants.
    const auto* base = reinterpret_cast<const std::uint8_t*>(d.tone_steps);
    EXPECT_EQ(d.tone_off[5], 0);
    EXPECT_EQ(base[8 * 0 + 5], 1);        // repeat
    EXPECT_EQ(base[8 * 1 + 5], 3);        // interval
    EXPECT_EQ(base[8 * 2 + 5], 210);      // step 1 frequency
    EXPECT_EQ(base[8 * 15 + 5], 255);     // step 14 frequency
    EXPECT_EQ(base[8 * 16 + 5], 10);      // step 1 length
    EXPECT_EQ(base[8 * 29 + 5], 3);       // step 14 length
    EXPECT_EQ(base[8 * 2 + 4], 0xAA);     // the neighbours keep theirs
    EXPECT_EQ(base[8 * 2 + 6], 0xAA);
    // The round trip loses nothing here because every frequency and length is a multiple of 10.
    const MELODY back = UserAlert::ReadMelody(d, 5);
    EXPECT_EQ(back.frequencyHz, m.frequencyHz);
    EXPECT_EQ(back.lengthMs, m.lengthMs);

    // Taking an alert out of use sets its flag and overwrites its whole column with 0xFF, so the
    // former melody cannot be read back. The column beside it must keep the fill pattern.
    UserAlert::TakeOutOfUse(d, 5);
    EXPECT_EQ(d.tone_off[5], 1);
    for (int r = 0; r < 30; ++r) {
        EXPECT_EQ(d.tone_steps[r][5], 0xFF) << r;
        EXPECT_EQ(d.tone_steps[r][4], 0xAA) << r;
    }
}

// Gives each test its own default machine data and a recording sound output, reached through the
// same globals the page uses, and puts the former values back afterwards. A test prepares the data
// through Alerts(), then calls Open(), then works the controls.
class UserDefinedAlertFrmTest : public NavProgramFolderTest
{
protected:
    void SetUp() override
    {
        NavProgramFolderTest::SetUp();
        m_Data = std::make_unique<CMachineData>();
        m_Data->SetDefaults();
        g_pMachineData = m_Data.get();
        g_bConfigModified = false;
        g_MainFrameClosing = false;
        // Install hands back the output that was active before, which TearDown needs to restore
        // it.
        m_SavedSound = SoundOutput::Install(&m_Sound);
    }
    void TearDown() override
    {
        // The page goes first, while its data and the recording output are still installed:
        // destroying it during a playback still calls Stop on the output.
        m_Page.reset();
        SoundOutput::Install(m_SavedSound);
        g_pMachineData = m_SavedData;
        g_bConfigModified = m_SavedModified;
        g_MainFrameClosing = m_SavedClosing;
        NavProgramFolderTest::TearDown();
    }
    ALERT_TONE_DATA& Alerts() { return m_Data->m_AlertTones; }
    Frm& Open()
    {
        // On a second call the new page is built before the assignment destroys the old one, so
        // both exist for a moment. References from an earlier Open() are invalid afterwards.
        m_Page = std::make_unique<Frm>();
        m_Page->InitialUpdate();
        return *m_Page;
    }
    template <typename T = QWidget>
    T* Ctl(int id)
    {
        // The controls carry their numeric id as object name. A function that returns a value
        // cannot use ASSERT, so a missing control is recorded as a failure and null is returned.
        auto* w = m_Page->findChild<T*>(QString::number(id));
        EXPECT_NE(w, nullptr) << id;
        return w;
    }
    void Type(int id, const QString& text)
    {
        Ctl<QLineEdit>(id)->setText(text);
        // setText does not emit editingFinished, so the signal is sent by hand to stand for
        // leaving the box, which is when the page checks the text.
        emit Ctl<QLineEdit>(id)->editingFinished();
    }
    // A click on a cell, the text typed into the editor and the editor left.
    void EditCell(int row, int col, const QString& text)
    {
        emit m_Page->Grid()->Click(row, col);
        // ASSERT leaves only this helper; the calling test carries on after the failure.
        ASSERT_TRUE(m_Page->CellEditors()->IsOpen());
        Ctl<CSubEdit>(Frm::kIdCellEdit)->setText(text);
        m_Page->CellEditors()->CommitOpen();
    }
    QString Cell(int row, int col) { return m_Page->Grid()->TextMatrix(row, col); }
    // Puts a short melody into the grid: rows 1..14 of 10 ms, odd rows 1000 Hz.
    void ShortMelody()
    {
        // Writes the cells directly, past the editor and its rounding, so the values must already
        // be valid. One pass then lasts 14 x 10 = 140 ms and has seven tones, in the odd rows.
        for (int r = 1; r <= 14; ++r) {
            m_Page->Grid()->SetTextMatrix(r, 1, r % 2 == 1 ? QStringLiteral("1000") : QStringLiteral("0"));
            m_Page->Grid()->SetTextMatrix(r, 2, QStringLiteral("10"));
        }
    }
    bool WaitUntil(const std::function<bool()>& done, int ms)
    {
        // The event loop has to run here, or timers and queued calls of the playback would never
        // be served. The condition is tested before the time, so one that already holds succeeds
        // at once. The short sleep keeps the loop from taking a whole processor core.
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.elapsed() > ms)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
        return true;
    }
    void Click(int id) { Ctl<QPushButton>(id)->click(); }
    static QString Text(int id) { return QString::fromStdU16String(CLangText::GetLangString(id)); }

    RecordingSound m_Sound;
    ISoundOutput* m_SavedSound = nullptr;
    std::unique_ptr<CMachineData> m_Data;
    std::unique_ptr<Frm> m_Page;
    // These three initialisers read the globals when the fixture object is built, which is before
    // SetUp replaces them.
    CMachineData* m_SavedData = g_pMachineData;
    bool m_SavedModified = g_bConfigModified;
    bool m_SavedClosing = g_MainFrameClosing;
};

TEST_F(UserDefinedAlertFrmTest, GridCellsAreNormalisedAndALengthOfZeroEndsTheMelody)
{
    Open();
    ASSERT_EQ(Cell(0, 1), Text(TextId::UserAlertFrequency));
    EditCell(1, 1, QStringLiteral("390"));
    EXPECT_EQ(Cell(1, 1), QStringLiteral("0"));
    EditCell(2, 1, QStringLiteral("2555"));
    EXPECT_EQ(Cell(2, 1), QStringLiteral("2500"));
    EditCell(3, 1, QStringLiteral("1234"));
    EXPECT_EQ(Cell(3, 1), QStringLiteral("1230"));
    EditCell(3, 2, QStringLiteral("777"));
    EXPECT_EQ(Cell(3, 2), QStringLiteral("770"));
    // Row 6 gets values other than 0 so that the clearing below has something to remove.
    EditCell(6, 1, QStringLiteral("800"));
    EditCell(6, 2, QStringLiteral("50"));

    // A length of 0 in row 4 clears both columns from that row to the last, including the 800 Hz
    // and 50 ms of row 6.
    EditCell(4, 2, QStringLiteral("0"));
    for (int r = 4; r <= 14; ++r) {
        EXPECT_EQ(Cell(r, 1), QStringLiteral("0")) << r;
        EXPECT_EQ(Cell(r, 2), QStringLiteral("0")) << r;
    }
    // A later click on row 9 (either column) edits row 4's length.
    for (int col : {1, 2}) {
        // Nothing behind the end can be edited. Even a click in the frequency column lands on the
        // length of row 4, the cell that has to change before the melody can go on.
        emit m_Page->Grid()->Click(9, col);
        EXPECT_EQ(m_Page->CellEditors()->Row(), 4);
        EXPECT_EQ(m_Page->CellEditors()->Col(), 2);
    }
    // The header row and the step numbers close the editor.
    emit m_Page->Grid()->Click(0, 1);
    EXPECT_FALSE(m_Page->CellEditors()->IsOpen());
    emit m_Page->Grid()->Click(2, 0);
    EXPECT_FALSE(m_Page->CellEditors()->IsOpen());

    // Leaving the page writes the grid to the machine data, which is what the byte checks below
    // read.
    m_Page->PageDeactivated();
    const auto* base = reinterpret_cast<const std::uint8_t*>(Alerts().tone_steps);
    EXPECT_EQ(base[8 * (2 + 0) + 0], 0);    // step 1 frequency: a pause
    EXPECT_EQ(base[8 * (2 + 1) + 0], 250);  // step 2: 2500 Hz
    EXPECT_EQ(base[8 * (2 + 2) + 0], 123);  // step 3: 1230 Hz
    EXPECT_EQ(base[8 * (16 + 2) + 0], 77);  // step 3: 770 ms
    for (int s = 3; s < 14; ++s) {
        EXPECT_EQ(base[8 * (2 + s)], 0) << s;
        EXPECT_EQ(base[8 * (16 + s)], 0) << s;
    }
}

TEST_F(UserDefinedAlertFrmTest, StoredBytesShowAndRepeatAndIntervalAreChecked)
{
    ScriptedPrompts prompts;
    // 0xFF shows as 255 * 10 = 2550 Hz, above the 2500 that typing allows. The limit applies to
    // typed text only, so the stored byte is shown as it is and must come back unchanged when the
    // page is left.
    Alerts().tone_steps[UserAlert::kFrequencyRow][0] = 0xFF;
    Alerts().tone_steps[UserAlert::kRepeatRow][0] = 0;
    Alerts().tone_steps[UserAlert::kIntervalRow][0] = 7;
    Open();
    EXPECT_EQ(Cell(1, 1), QStringLiteral("2550"));
    EXPECT_EQ(Ctl<QLineEdit>(Frm::kIdRepeat)->text(), Text(TextId::UserAlertEndless));
    EXPECT_EQ(Ctl<QLineEdit>(Frm::kIdInterval)->text(), QStringLiteral("7"));
    EXPECT_TRUE(Ctl<QCheckBox>(Frm::kIdInUse)->isChecked());

    // 300 does not fit a byte. Each box reports its own message and returns to its former text, so
    // the stored 0 and 7 survive the deactivation below.
    Type(Frm::kIdRepeat, QStringLiteral("300"));
    Type(Frm::kIdInterval, QStringLiteral("300"));
    ASSERT_EQ(prompts.MessageTexts().size(), 2);
    EXPECT_EQ(prompts.MessageTexts()[0], Text(TextId::UserAlertRepeatRange));
    EXPECT_EQ(prompts.MessageTexts()[1], Text(TextId::UserAlertIntervalRange));
    EXPECT_EQ(Ctl<QLineEdit>(Frm::kIdRepeat)->text(), Text(TextId::UserAlertEndless));
    EXPECT_EQ(Ctl<QLineEdit>(Frm::kIdInterval)->text(), QStringLiteral("7"));
    m_Page->PageDeactivated();
    EXPECT_EQ(Alerts().tone_steps[UserAlert::kRepeatRow][0], 0);
    EXPECT_EQ(Alerts().tone_steps[UserAlert::kIntervalRow][0], 7);
    EXPECT_EQ(Alerts().tone_steps[UserAlert::kFrequencyRow][0], 0xFF);

    // Values in range are taken silently, the upper bound 255 included, so the message count stays
    // at 2.
    Type(Frm::kIdRepeat, QStringLiteral("12"));
    Type(Frm::kIdInterval, QStringLiteral("255"));
    m_Page->PageDeactivated();
    EXPECT_EQ(Alerts().tone_steps[UserAlert::kRepeatRow][0], 12);
    EXPECT_EQ(Alerts().tone_steps[UserAlert::kIntervalRow][0], 255);
    EXPECT_EQ(prompts.MessageTexts().size(), 2);
}

TEST_F(UserDefinedAlertFrmTest, TheLastAlertInUseStaysAndTickingFillsTheDefaultMelody)
{
    ScriptedPrompts prompts;
    // The test relies on the defaults having a single alert in use; with a second one the untick
    // below would be allowed.
    ASSERT_EQ(UserAlert::InUseCount(Alerts()), 1);
    Open();
    auto* inUse = Ctl<QCheckBox>(Frm::kIdInUse);
    // The click does untick the box; the page answers with the message and ticks it again, and the
    // alert stays in use in the data.
    inUse->click();
    ASSERT_EQ(prompts.MessageTexts().size(), 1);
    EXPECT_EQ(prompts.MessageTexts()[0], Text(TextId::PhoneLastInUse));
    EXPECT_TRUE(inUse->isChecked());
    EXPECT_EQ(Alerts().tone_off[0], 0);

    // Alert 4 is not in use: its controls are empty and greyed.
    auto* tabs = Ctl<CSubTabCtrl>(Frm::kIdTabs);
    // A tab shown as disabled can still be selected. Without that, an alert not in use could never
    // be ticked. Tabs and CurrentAlert() count from 0, so 3 is alert 4.
    EXPECT_FALSE(tabs->IsTabEnabled(3));
    ASSERT_TRUE(tabs->SelectTab(3));
    EXPECT_EQ(m_Page->CurrentAlert(), 3);
    EXPECT_FALSE(inUse->isChecked());
    EXPECT_FALSE(m_Page->Grid()->isEnabled());
    EXPECT_FALSE(Ctl<QPushButton>(Frm::kIdPlay)->isEnabled());
    EXPECT_TRUE(Cell(1, 1).isEmpty());
    EXPECT_TRUE(Ctl<QLineEdit>(Frm::kIdRepeat)->text().isEmpty());

    // Ticking stores the default melody straight away, without the page being left, and fills the
    // controls from it.
    inUse->click();
    EXPECT_TRUE(tabs->IsTabEnabled(3));
    EXPECT_EQ(Ctl<QLineEdit>(Frm::kIdRepeat)->text(), QStringLiteral("1"));
    EXPECT_EQ(Ctl<QLineEdit>(Frm::kIdInterval)->text(), QStringLiteral("3"));
    EXPECT_EQ(Alerts().tone_off[3], 0);
    const MELODY def = UserAlert::DefaultMelody();
    const MELODY stored = UserAlert::ReadMelody(Alerts(), 3);
    EXPECT_EQ(stored.repeat, 1);
    EXPECT_EQ(stored.interval, 3);
    EXPECT_EQ(stored.frequencyHz, def.frequencyHz);
    EXPECT_EQ(stored.lengthMs, def.lengthMs);
    EXPECT_EQ(Cell(5, 1), QStringLiteral("2100"));
    EXPECT_EQ(Cell(6, 2), QStringLiteral("0"));

    // Now alert 1 may go: its 30 bytes become 0xFF.
    ASSERT_TRUE(tabs->SelectTab(0));
    // Alerts 1 and 4 are now both in use, so the untick goes through without another message.
    inUse->click();
    EXPECT_FALSE(inUse->isChecked());
    EXPECT_EQ(Alerts().tone_off[0], 1);
    for (int r = 0; r < 30; ++r)
        EXPECT_EQ(Alerts().tone_steps[r][0], 0xFF) << r;
    EXPECT_FALSE(tabs->IsTabEnabled(0));
    EXPECT_EQ(prompts.MessageTexts().size(), 1);
}

TEST_F(UserDefinedAlertFrmTest, InUseClicksClearReferencesAndRefillOpenDecodePages)
{
    constexpr char kTwoToneDecode[] = "C2TDecodeTemFrm";
    constexpr char kDtmfDecode[] = "CDtmfDecodeFrm";
    std::map<std::string, std::unique_ptr<StandInPage>, std::less<>> decode;
    // The pages must exist before the clicks, since each one subscribes when it is built.
    for (const char* cls : {kTwoToneDecode, kDtmfDecode})
        decode[cls] = std::make_unique<StandInPage>();

    // The decode tables name an alert by its number from 1, so 3 is the alert on tab index 2.
    // Timed texts number differently: kind 10 is cleared with this alert, while kind 3 is left
    // alone. The entries with 4, 2 and 9 show that other references are kept.
    auto refer = [this] {
        m_Data->m_TwoToneDecode[0].alertTone = 3;
        m_Data->m_TwoToneDecode[7].alertTone = 3;
        m_Data->m_TwoToneDecode[8].alertTone = 4;
        m_Data->m_DtmfDecode[2].alertTone = 3;
        m_Data->m_DtmfDecode[3].alertTone = 2;
        m_Data->m_GeneralSettings.timed_texts[1].kind = 10;
        m_Data->m_GeneralSettings.timed_texts[2].kind = 9;
        m_Data->m_GeneralSettings.timed_texts[3].kind = 3;
    };
    auto expectCleared = [this] {
        EXPECT_EQ(m_Data->m_TwoToneDecode[0].alertTone, 0);
        EXPECT_EQ(m_Data->m_TwoToneDecode[7].alertTone, 0);
        EXPECT_EQ(m_Data->m_TwoToneDecode[8].alertTone, 4);
        EXPECT_EQ(m_Data->m_DtmfDecode[2].alertTone, 0);
        EXPECT_EQ(m_Data->m_DtmfDecode[3].alertTone, 2);
        EXPECT_EQ(m_Data->m_GeneralSettings.timed_texts[1].kind, 0);
        EXPECT_EQ(m_Data->m_GeneralSettings.timed_texts[2].kind, 9);
        EXPECT_EQ(m_Data->m_GeneralSettings.timed_texts[3].kind, 3);
    };
    Open();
    ASSERT_TRUE(Ctl<CSubTabCtrl>(Frm::kIdTabs)->SelectTab(2));
    // The alert starts out of use, so the first click ticks it and the second unticks it, which is
    // allowed because alert 1 remains in use. Both directions clear the references, so they are
    // set again on each pass.
    for (bool tick : {true, false}) {
        SCOPED_TRACE(tick);
        refer();
        const int before2T = decode[kTwoToneDecode]->runs;
        const int beforeDtmf = decode[kDtmfDecode]->runs;
        Ctl<QCheckBox>(Frm::kIdInUse)->click();
        EXPECT_EQ(UserAlert::InUse(Alerts(), 2), tick);
        expectCleared();
        EXPECT_EQ(decode[kTwoToneDecode]->runs, before2T + 1);
        EXPECT_EQ(decode[kDtmfDecode]->runs, beforeDtmf + 1);
    }
    // Leaving the page refills them too.
    m_Page->PageDeactivated();
    // One refill for the tick, one for the untick and one for leaving the page; selecting the tab
    // caused none.
    EXPECT_EQ(decode[kTwoToneDecode]->runs, 3);
    EXPECT_EQ(decode[kDtmfDecode]->runs, 3);
}

TEST_F(UserDefinedAlertFrmTest, PlaysRowsInOrderWithPausesAndIntervals)
{
    Open();
    ShortMelody();
    // Row 14 is even and would be a pause, so it is turned into a longer tone that also marks the
    // end of a pass.
    m_Page->Grid()->SetTextMatrix(14, 1, QStringLiteral("2100"));
    m_Page->Grid()->SetTextMatrix(14, 2, QStringLiteral("100"));
    // The repeat is the total number of passes, so 2 plays the melody twice. An interval of 0 adds
    // no wait but is still reported as an event.
    Type(Frm::kIdRepeat, QStringLiteral("2"));
    Type(Frm::kIdInterval, QStringLiteral("0"));
    std::vector<CAlertPlayback::EVENT> events;
    m_Page->Playback()->SetObserver([&](const CAlertPlayback::EVENT& e) { events.push_back(e); });

    QElapsedTimer clock;
    clock.start();
    Click(Frm::kIdPlay);
    EXPECT_EQ(m_Page->ShownIcon(), Frm::kIconPlaying);
    EXPECT_FALSE(Ctl<QPushButton>(Frm::kIdPlay)->isEnabled());
    ASSERT_TRUE(WaitUntil([&] { return m_Page->Playback()->IsIdle(); }, 5000));
    // Two passes of 13 x 10 ms and 100 ms.
    EXPECT_GE(clock.elapsed(), 2 * 230);

    // 14 rows, one interval and 14 rows again: the interval comes only between passes, not after
    // the last. The second pass therefore starts at index 15, which is the pass * 15 below.
    ASSERT_EQ(events.size(), 29u);
    for (int pass = 0; pass < 2; ++pass) {
        for (int r = 1; r <= 14; ++r) {
            const CAlertPlayback::EVENT& e = events[static_cast<std::size_t>(pass * 15 + r - 1)];
            EXPECT_EQ(e.row, r);
            const bool tone = r % 2 == 1 || r == 14;
            EXPECT_EQ(e.kind, tone ? CAlertPlayback::EventKind::Tone : CAlertPlayback::EventKind::Pause);
            EXPECT_EQ(e.lengthMs, r == 14 ? 100 : 10);
        }
    }
    EXPECT_EQ(events[14].kind, CAlertPlayback::EventKind::Interval);
    // The tones reached the output: 8 per pass, 10 ms = 480 samples, 100 ms = 4,800.
    ASSERT_EQ(m_Sound.plays.size(), 16u);
    // At 48000 samples a second, 10 ms is 480 samples. Index 7 is the eighth tone of the first
    // pass: seven odd rows come first, then row 14. Pauses never reach Play.
    EXPECT_EQ(m_Sound.plays[0], 480u);
    EXPECT_EQ(m_Sound.plays[7], 4800u);
    EXPECT_EQ(m_Sound.rate, 48000);
    EXPECT_EQ(m_Page->ShownIcon(), Frm::kIconIdle);
    EXPECT_TRUE(Ctl<QPushButton>(Frm::kIdPlay)->isEnabled());
}

TEST_F(UserDefinedAlertFrmTest, IntervalPassesAndEndlessPlaysUntilStopped)
{
    Open();
    ShortMelody();
    Type(Frm::kIdRepeat, Text(TextId::UserAlertEndless));
    Type(Frm::kIdInterval, QStringLiteral("1"));
    std::vector<QElapsedTimer> passStarts;
    m_Page->Playback()->SetObserver([&](const CAlertPlayback::EVENT& e) {
        // The event of row 1 marks the start of a pass, so each pass gets its own running timer.
        if (e.row == 1) {
            passStarts.emplace_back();
            passStarts.back().start();
        }
    });
    QElapsedTimer clock;
    clock.start();
    Click(Frm::kIdPlay);
    ASSERT_TRUE(WaitUntil([&] { return m_Page->Playback()->Repetitions() >= 2; }, 6000));
    EXPECT_FALSE(m_Page->Playback()->IsIdle());
    // Each repetition waits the second of the interval first.
    ASSERT_GE(passStarts.size(), 2u);
    // Both timers are still running, so the difference of their readings is the time between the
    // two starts. That is 140 ms of rows plus the interval of 1000 ms, less 20 ms of tolerance: at
    // least 1120 ms.
    EXPECT_GE(passStarts[0].elapsed() - passStarts[1].elapsed(), 1000 + 140 - 20);

    Click(Frm::kIdStop);
    EXPECT_EQ(m_Page->ShownIcon(), Frm::kIconIdle);
    // The limit of 200 ms is far below the interval of a second, so a stop that let a running
    // interval finish could miss it.
    ASSERT_TRUE(WaitUntil([&] { return m_Page->Playback()->IsIdle(); }, 200));
    EXPECT_GE(m_Sound.stops, 1);
}

TEST_F(UserDefinedAlertFrmTest, StopEndsAWaitAtOnceAndPlayWaitsForIt)
{
    Open();
    // A pause of 2500 ms gives a wait long enough that reaching idle in under a second proves the
    // stop cut it short.
    m_Page->Grid()->SetTextMatrix(1, 1, QStringLiteral("0"));
    m_Page->Grid()->SetTextMatrix(1, 2, QStringLiteral("2500"));
    Click(Frm::kIdPlay);
    ASSERT_EQ(m_Page->Playback()->CurrentState(), CAlertPlayback::State::Playing);
    QElapsedTimer clock;
    clock.start();
    Click(Frm::kIdStop);
    // The click is handled directly and no events have run since, so the stop is still pending
    // here. It completes only once WaitUntil runs the event loop.
    EXPECT_TRUE(m_Page->Playback()->StopPending());
    // The stop has re-enabled Play, but a play while the stop is pending is ignored.
    EXPECT_TRUE(Ctl<QPushButton>(Frm::kIdPlay)->isEnabled());
    Click(Frm::kIdPlay);
    EXPECT_TRUE(m_Page->Playback()->StopPending());
    ASSERT_TRUE(WaitUntil([&] { return m_Page->Playback()->IsIdle(); }, 2000));
    EXPECT_LT(clock.elapsed(), 1000);
    // Afterwards play starts again.
    Click(Frm::kIdPlay);
    EXPECT_EQ(m_Page->Playback()->CurrentState(), CAlertPlayback::State::Playing);
    Click(Frm::kIdStop);
    ASSERT_TRUE(WaitUntil([&] { return m_Page->Playback()->IsIdle(); }, 2000));
}

TEST_F(UserDefinedAlertFrmTest, TabChangeStopsThePlaybackAndPlayStartsAgain)
{
    // Writing a melody also marks alert 2 as in use; otherwise its Play button would be greyed
    // after the tab change.
    UserAlert::WriteMelody(Alerts(), 1, UserAlert::DefaultMelody());
    Open();
    m_Page->Grid()->SetTextMatrix(1, 2, QStringLiteral("2500"));
    Click(Frm::kIdPlay);
    ASSERT_FALSE(m_Page->Playback()->IsIdle());
    auto* tabs = Ctl<CSubTabCtrl>(Frm::kIdTabs);
    ASSERT_TRUE(tabs->SelectTab(1));
    // There is no wait here, unlike after the Stop button: the playback must already be idle when
    // SelectTab returns.
    EXPECT_TRUE(m_Page->Playback()->IsIdle());
    EXPECT_EQ(m_Page->ShownIcon(), Frm::kIconIdle);
    // The edited length of alert 1 was stored before the change.
    EXPECT_EQ(Alerts().tone_steps[UserAlert::kLengthRow][0], 250);
    EXPECT_TRUE(Ctl<QPushButton>(Frm::kIdPlay)->isEnabled());
    Click(Frm::kIdPlay);
    EXPECT_EQ(m_Page->Playback()->CurrentState(), CAlertPlayback::State::Playing);
    Click(Frm::kIdStop);
    ASSERT_TRUE(WaitUntil([&] { return m_Page->Playback()->IsIdle(); }, 2000));
}

TEST_F(UserDefinedAlertFrmTest, ClosingDuringAPlaybackStopsItAndNothingTouchesThePage)
{
    // Covers both ways out: closing the page and then destroying it, and destroying it while it is
    // still open and playing.
    for (bool closeFirst : {true, false}) {
        SCOPED_TRACE(closeFirst);
        Open();
        ShortMelody();
        // Endless repetition ensures the playback cannot end by itself before the page goes.
        Type(Frm::kIdRepeat, Text(TextId::UserAlertEndless));
        int events = 0;
        m_Page->Playback()->SetObserver([&](const CAlertPlayback::EVENT&) { ++events; });
        Click(Frm::kIdPlay);
        ASSERT_TRUE(WaitUntil([&] { return events >= 3; }, 2000));
        // Taken while the playback runs, so the later comparison shows that closing or destroying
        // the page caused a further Stop.
        const int stops = m_Sound.stops;
        if (closeFirst) {
            m_Page->close();
            EXPECT_TRUE(m_Page->HasClosed());
            EXPECT_TRUE(m_Page->Playback()->IsIdle());
            // Closing also stores the page: the endless word typed above arrives as 0.
            EXPECT_EQ(Alerts().tone_steps[UserAlert::kRepeatRow][0], 0);
        }
        m_Page.reset();
        EXPECT_GT(m_Sound.stops, stops);
        const int after = events;
        const std::size_t plays = m_Sound.plays.size();
        // Nothing runs after the page has gone.
        QElapsedTimer t;
        t.start();
        // 60 ms covers several steps of 10 ms, so a step left over from the playback would show up
        // as an extra event or tone.
        while (t.elapsed() < 60)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        EXPECT_EQ(events, after);
        EXPECT_EQ(m_Sound.plays.size(), plays);
    }
}

TEST_F(UserDefinedAlertFrmTest, WithoutASoundDeviceThePlaybackStillEndsQuietly)
{
    ScriptedPrompts prompts;
    CDeviceSoundOutput none("/nonexistent/dsp");
    SoundOutput::Install(&none);
    Open();
    ShortMelody();
    Click(Frm::kIdPlay);
    ASSERT_TRUE(WaitUntil([&] { return m_Page->Playback()->IsIdle(); }, 3000));
    EXPECT_FALSE(none.IsOpen());
    EXPECT_TRUE(prompts.Questions().empty());
    EXPECT_EQ(m_Page->ShownIcon(), Frm::kIconIdle);
    // The page has to go before the local output it plays through leaves scope, and the fixture's
    // output is put back for the same reason.
    m_Page.reset();
    SoundOutput::Install(&m_Sound);
}

TEST_F(UserDefinedAlertFrmTest, ModifiedFlagAfterAVisitWithAndWithoutChange)
{
    Alerts().tone_steps[UserAlert::kLengthRow + 3][0] = 0xFF;  // a byte the page can show and give back
    // A copy of the whole table, so the comparison below also catches a change in alerts the test
    // never opened.
    const ALERT_TONE_DATA before = Alerts();
    Open();
    // The controls are empty on this tab. Going there and back must not write the empty cells over
    // the 0xFF columns or set the modified flag.
    ASSERT_TRUE(Ctl<CSubTabCtrl>(Frm::kIdTabs)->SelectTab(5));  // an alert not in use
    ASSERT_TRUE(Ctl<CSubTabCtrl>(Frm::kIdTabs)->SelectTab(0));
    m_Page->close();
    EXPECT_FALSE(g_bConfigModified);
    EXPECT_EQ(std::memcmp(&before, &Alerts(), sizeof before), 0);

    Open();
    // A real edit is the counterpart: 500 ms is stored as 50 when the page closes, and the flag is
    // set.
    EditCell(2, 2, QStringLiteral("500"));
    m_Page->close();
    EXPECT_TRUE(g_bConfigModified);
    EXPECT_EQ(Alerts().tone_steps[UserAlert::kLengthRow + 1][0], 50);
}

} // namespace
