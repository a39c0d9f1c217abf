// The analog channel editor driven through its controls: stepping, storing,
// the enable rules, the marker file, the offset, names, the modified flag.
#include "EditorFixture.h"

#include "support/FormChecks.h"

#include "common/TextIdsPageBase.h"
#include "pages/base/KeptEntry.h"
#include "pages/channels/AnaChanEditDlg.h"
#include "common/controls/ComboHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <cstring>
#include <functional>

using namespace channel_test;
using namespace editor_test;
using ChannelTable::Kind;

namespace {

// Drives the analog channel editor through its real controls and compares what it shows with the
// records in the shared machine data. SetUp rebuilds the channel table before each test, a test
// then changes records through Ch, and Open starts an editor on a 1-based list row. Values are
// loaded when a row is shown and written back when it is left by a step or by OnOk, while closing
// the dialog drops them. The current channel, the frequency offset text and the modified flag are
// globals that outlive a dialog, so tests set or clear them before relying on them. Controls are
// found by their numeric ids.
class AnaChanEditDlgTest : public EditorTest<CAnaChanEditDlg>
{
protected:
    AnaChanEditDlgTest() : EditorTest(Kind::Analog) {}

    void SetUp() override
    {
        // The three analog channels are numbers 2, 5 and 9, so rows 1, 2 and 3 differ from both
        // the channel numbers and the zero-based slots 1, 4 and 8. The digital channel at number 1
        // takes a slot but no row, which exposes any mix-up of the three.
        config.ClearChannels();
        config.PutAnalog(2, u"Alpha", 150.0, 150.0);
        config.PutAnalog(5, u"Bravo", 151.0, 155.0);
        config.PutAnalog(9, u"Charlie", 152.0, 152.0);
        config.PutDigital(1, u"Delta", 160.0, 160.0);
        // The VOX box is locked on load while this flag is 0, so it starts at 1 and the one case
        // about that rule clears it.
        g_pMachineData->m_GeneralSettings.vox_flag_1 = 1;
        // Every personality gets 0xFF and the first is then set to 0, so personality 1 is the one
        // the tests can store as an ordinary choice.
        for (PERSONALITY_DATA& p : g_pMachineData->m_Personalities)
            p.unusedFlag = 0xFF;
        g_pMachineData->m_Personalities[0].unusedFlag = 0;
        SCAN_LIST_DATA& scan = g_pMachineData->m_ScanLists[0];
        scan.in_use = 0;
        scan.list_number = 1;
        // The whole name is zeroed first so that the single letter is followed by a terminator
        // whatever the array held before.
        std::fill(std::begin(scan.name), std::end(scan.name), char16_t{0});
        scan.name[0] = u'S';
        // Cleared last, so a test that finds the flag set knows the editor set it and not this
        // preparation.
        g_bConfigModified = false;
    }
};

// Both arrows wrap: down from row 1 lands on row 3, and up from row 3 lands on row 1. The owner's
// list of stored rows shows the order of the writes.
TEST_F(AnaChanEditDlgTest, SteppingWrapsAndStoresEachChannelPassed)
{
    auto dlg = Open(1);
    EXPECT_EQ(g_nCurAnalogChannelSlot, 1);
    EXPECT_EQ(dlg->Ctl<QLineEdit>(1440)->text(), "Alpha");

    Type(*dlg, 1440, "Alpha2");
    QTest::mouseClick(dlg->RowDownButton(), Qt::LeftButton);  // row 1 -> last row
    EXPECT_EQ(dlg->CurrentRow(), 3);
    EXPECT_EQ(g_nCurAnalogChannel, 3);
    EXPECT_EQ(g_nCurAnalogChannelSlot, 8);
    EXPECT_EQ(dlg->Ctl<QLineEdit>(1440)->text(), "Charlie");
    // The new name is in the record as soon as the step is done, without OnOk.
    EXPECT_EQ(NameOf(Ch(2)), u"Alpha2");

    Type(*dlg, 1394, "153.5");
    QTest::mouseClick(dlg->RowUpButton(), Qt::LeftButton);  // last row -> row 1
    EXPECT_EQ(dlg->CurrentRow(), 1);
    EXPECT_DOUBLE_EQ(Ch(9).rxFrequency, 153.5);
    EXPECT_EQ(owner.stored, (std::vector<int>{1, 3}));

    QTest::mouseClick(dlg->RowUpButton(), Qt::LeftButton);
    EXPECT_EQ(dlg->Ctl<QLineEdit>(1440)->text(), "Bravo");
    EXPECT_TRUE(dlg->OnOk());
    // Row 1 appears a second time although nothing was typed on that visit: leaving a row reports
    // it as stored even when unchanged. The last entry, 2, comes from OnOk.
    EXPECT_EQ(owner.stored, (std::vector<int>{1, 3, 1, 2}));
    EXPECT_EQ(g_nCurAnalogChannel, 2);
}

// The marker file has to exist before the editor opens here. It overrides the rule that an
// untouched value is kept: the stored 2 shows as entry 0 in a locked list, and OnOk writes 0.
TEST_F(AnaChanEditDlgTest, NorthAmericaMarkerFixesSpacingAndStoresZero)
{
    app.AddMarker("NAmerica.txt");
    Ch(5).bandwidth = 2;
    auto dlg = Open(2);
    QComboBox* spacing = dlg->Ctl<QComboBox>(1069);
    EXPECT_FALSE(spacing->isEnabled());
    EXPECT_EQ(spacing->currentIndex(), 0);
    EXPECT_TRUE(dlg->OnOk());
    EXPECT_EQ(Ch(5).bandwidth, 0);
}

// The counterpart without the marker: stored 2 shows as "25", and picking position 1 stores 1.
TEST_F(AnaChanEditDlgTest, WithoutMarkerSpacingIsFree)
{
    Ch(5).bandwidth = 2;
    auto dlg = Open(2);
    QComboBox* spacing = dlg->Ctl<QComboBox>(1069);
    EXPECT_TRUE(spacing->isEnabled());
    EXPECT_EQ(spacing->currentText(), "25");
    spacing->setCurrentIndex(1);
    EXPECT_TRUE(dlg->OnOk());
    EXPECT_EQ(Ch(5).bandwidth, 1);
}

TEST_F(AnaChanEditDlgTest, OffsetIsClampedKeptAndShownByTheNextChannel)
{
    // The offset belongs to no channel but to this global text, so it is set to a known value
    // before the editor reads it.
    g_strFrequencyOffset = u"0.000000";
    auto dlg = Open(1);
    EXPECT_EQ(dlg->Ctl<QLineEdit>(1413)->text(), "0.000000");
    // Leaving the box limits 80 to 10 and rewrites it with six decimals. The global follows at
    // once, before any OnOk.
    Type(*dlg, 1413, "80");
    EXPECT_EQ(dlg->Ctl<QLineEdit>(1413)->text(), "10.000000");
    EXPECT_EQ(g_strFrequencyOffset, u"10.000000");
    // The button adds the offset to the receive frequency and puts the sum in the transmit box:
    // 150 + 10 = 160. The record receives it only with the step below.
    QTest::mouseClick(dlg->Ctl<QPushButton>(1067), Qt::LeftButton);
    EXPECT_EQ(dlg->Ctl<QLineEdit>(1395)->text(), "160.000000");
    // Different sides now: talk-around may be set.
    EXPECT_TRUE(dlg->Ctl<QCheckBox>(1352)->isEnabled());
    dlg->StepRow(1);
    EXPECT_EQ(dlg->Ctl<QLineEdit>(1413)->text(), "10.000000");
    EXPECT_DOUBLE_EQ(Ch(2).txFrequency, 160.0);

    // A second editor opened later shows it too.
    dlg->OnOk();
    auto next = Open(3);
    EXPECT_EQ(next->Ctl<QLineEdit>(1413)->text(), "10.000000");
    // A negative offset is accepted and, at -12.5, goes into the global unchanged apart from the
    // six decimals.
    Type(*next, 1413, "-12.5");
    EXPECT_EQ(g_strFrequencyOffset, u"-12.500000");
}

TEST_F(AnaChanEditDlgTest, FrequenciesClampToTheBand)
{
    auto dlg = Open(1);
    struct Case { QString typed; QString shown; };
    // The band runs from 136 to 174 MHz. Inside it a text is brought to 10 Hz: 145.1234567 is
    // 145123456 Hz after the cut, which rounds to 145.123460, while 150.00004 is already a
    // multiple of 10 Hz and stays.
    const Case cases[] = {{"200", "174.000000"}, {"100", "136.000000"}, {"", "136.000000"}, {"145.1234567", "145.123460"}, {"150.00004", "150.000040"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        QLineEdit* rx = dlg->Ctl<QLineEdit>(1394);
        // Two neighbouring cases expect 136.000000, so the box is given another text first;
        // otherwise the result of the previous case could pass for this one.
        rx->setText("1");
        Type(*dlg, 1394, c.typed);
        // For the empty case the box is cleared and the clamp called directly, which shows that an
        // empty text becomes the lower band edge.
        if (c.typed.isEmpty()) {
            rx->clear();
            dlg->ClampFrequencyEdit(rx);
        }
        EXPECT_EQ(rx->text(), c.shown);
    }
    Type(*dlg, 1395, "999");
    EXPECT_TRUE(dlg->OnOk());
    EXPECT_DOUBLE_EQ(Ch(2).txFrequency, 174.0);
}

// Record states and the enabled / checked states they give on load.
struct EnableCase
{
    const char* name;
    // Runs on channel 2, whose sides are both 150 MHz with equal tones unless the setup changes
    // them. It also gets the machine data, because the VOX rule depends on a general setting.
    std::function<void(CHANNEL_DATA&, CMachineData&)> setup;
    // control id, enabled, checked (-1: not a check box or not checked here)
    std::vector<std::tuple<int, bool, int>> expect;
};

// A load locks the boxes its rules say and shows every box with the tick the
// record holds (the list page writes talk-around on for equal sides).
TEST_F(AnaChanEditDlgTest, EnableRulesOnLoad)
{
    // In the case with a fraction, 0.0000004 MHz is 0.4 Hz. Both sides come to 150000000 Hz, so
    // they count as equal and talk-around is locked.
    const std::vector<EnableCase> cases = {
        {"receive only locks the transmit side",
         [](CHANNEL_DATA& ch, CMachineData&) { ch.rxOnly = 1; ch.vox = 1; ch.talkAround = 1; ch.txFrequency = 151.0; },
         {{1395, false, -1}, {1393, false, -1}, {1431, false, -1}, {1392, false, -1}, {1396, false, -1},
          {1398, false, -1}, {1400, false, -1}, {1402, false, -1}, {1423, false, -1},
          {1027, false, 1}, {1352, false, 1}, {1414, false, 0}, {1394, true, -1}}},
        {"transmitting channel with different sides",
         [](CHANNEL_DATA& ch, CMachineData&) { ch.txFrequency = 151.0; ch.vox = 1; ch.talkAround = 1; ch.inhibitTalkAround = 1; },
         {{1395, true, -1}, {1027, true, 1}, {1352, true, 1}, {1414, true, 1}}},
        {"equal sides: talk-around locked as stored",
         [](CHANNEL_DATA& ch, CMachineData&) { ch.talkAround = 1; ch.inhibitTalkAround = 1; },
         {{1352, false, 1}, {1414, false, 1}}},
        {"equal frequencies, other tones: talk-around allowed",
         [](CHANNEL_DATA& ch, CMachineData&) { ChannelTable::SetToneText(ch.txTone, "67.0"); ch.talkAround = 1; },
         {{1352, true, 1}, {1414, true, 0}}},
        {"equal to the Hz despite a fraction below",
         [](CHANNEL_DATA& ch, CMachineData&) { ch.txFrequency = ch.rxFrequency + 0.0000004; ch.talkAround = 1; },
         {{1352, false, 1}}},
        {"VOX switched off in the general settings",
         [](CHANNEL_DATA& ch, CMachineData& md) { md.m_GeneralSettings.vox_flag_1 = 0; ch.vox = 1; },
         {{1027, false, 1}}},
        {"alarm indication off: acknowledge locked as stored",
         [](CHANNEL_DATA& ch, CMachineData&) { ch.emergencyAlarmIndication = 0; ch.emergencyAlarmAck = 1; },
         {{1409, false, 1}, {1410, true, 0}}},
        {"alarm indication on: acknowledge kept",
         [](CHANNEL_DATA& ch, CMachineData&) { ch.emergencyAlarmIndication = 1; ch.emergencyAlarmAck = 1; },
         {{1409, true, 1}}},
        {"no scan list: auto start locked as stored",
         [](CHANNEL_DATA& ch, CMachineData&) { ch.scanList = 0; ch.autoStartScan = 1; },
         {{1412, false, 1}}},
        {"scan list chosen: auto start kept",
         [](CHANNEL_DATA& ch, CMachineData&) { ch.scanList = 1; ch.autoStartScan = 1; },
         {{1412, true, 1}}},
    };
    for (const EnableCase& c : cases) {
        SCOPED_TRACE(c.name);
        CHANNEL_DATA& ch = Ch(2);
        // Each case starts from the same record: this copy is put back at the end of the loop,
        // together with the VOX flag a setup may have cleared.
        const CHANNEL_DATA saved = ch;
        c.setup(ch, *g_pMachineData);
        const CHANNEL_DATA loaded = ch;
        {
            // The rules lock boxes only: OK without an edit keeps every tick.
            auto dlg = Open(1);
            EXPECT_TRUE(dlg->OnOk());
            // The comparison covers the whole record, so a locked box that lost its tick or a list
            // that fell back to a default would show up here.
            EXPECT_EQ(std::memcmp(&ch, &loaded, sizeof ch), 0) << "OK without an edit changed the channel";
        }
        auto dlg = Open(1);
        for (const auto& [id, enabled, checked] : c.expect) {
            SCOPED_TRACE(id);
            // The ids cover edits, lists and check boxes, so the search asks for the common base
            // class and takes the id as object name.
            QWidget* w = dlg->findChild<QWidget*>(QString::number(id));
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->isEnabled(), enabled);
            // The cast holds for check boxes only, so the table must give -1 for the id of any
            // other control.
            if (checked >= 0)
                EXPECT_EQ(static_cast<QCheckBox*>(w)->isChecked(), checked == 1);
        }
        // Closing discards what the dialog shows, so the record restored next is not overwritten
        // by it.
        dlg->close();
        ch = saved;
        g_pMachineData->m_GeneralSettings.vox_flag_1 = 1;
    }
}

// A click acts differently from a load: switching receive only on takes the talk-around tick away,
// whereas loading such a record keeps the tick and just locks the box. The second click frees the
// boxes again.
TEST_F(AnaChanEditDlgTest, ReceiveOnlyClickLocksAndUnlocks)
{
    Ch(2).txFrequency = 151.0;
    Ch(2).talkAround = 1;
    auto dlg = Open(1);
    QCheckBox* rxOnly = dlg->Ctl<QCheckBox>(1283);
    rxOnly->click();
    EXPECT_FALSE(dlg->Ctl<QLineEdit>(1395)->isEnabled());
    EXPECT_FALSE(dlg->Ctl<QCheckBox>(1352)->isChecked());
    rxOnly->click();
    EXPECT_TRUE(dlg->Ctl<QLineEdit>(1395)->isEnabled());
    EXPECT_TRUE(dlg->Ctl<QCheckBox>(1352)->isEnabled());
    EXPECT_TRUE(dlg->Ctl<QCheckBox>(1027)->isEnabled());
}

TEST_F(AnaChanEditDlgTest, SquelchAndAdmitListsFollowToneAndPersonality)
{
    CHANNEL_DATA& ch = Ch(2);
    ChannelTable::SetToneText(ch.rxTone, "67.0");
    ch.personality = 1;
    // Squelch mode 3 and admit criteria 2 are offered only while a receive tone is set, so the
    // tone above is needed for both to show as ordinary entries.
    ch.decodeCondition = 3;
    ch.admitCriteria = 2;
    auto dlg = Open(1);
    QComboBox* squelch = dlg->Ctl<QComboBox>(1432);
    QComboBox* admit = dlg->Ctl<QComboBox>(1393);
    EXPECT_EQ(squelch->count(), 5);
    EXPECT_EQ(ComboGetSelData(squelch), 3);
    EXPECT_EQ(admit->count(), 3);
    EXPECT_EQ(ComboGetSelData(admit), 2);

    // The off entry as receive tone: squelch back to the first entry, no admit 2.
    dlg->Ctl<QComboBox>(1430)->setCurrentIndex(0);
    // Without a tone the squelch list shrinks from 5 entries to 2 and the admit list from 3 to 2.
    // Values lost through this edit fall back to 0 and are not held as kept entries.
    EXPECT_EQ(squelch->count(), 2);
    EXPECT_EQ(ComboGetSelData(squelch), 0);
    EXPECT_EQ(admit->count(), 2);
    EXPECT_EQ(ComboGetSelData(admit), 0);
    EXPECT_TRUE(dlg->OnOk());
    EXPECT_EQ(ChannelTable::ToneText(ch.rxTone), "");
    EXPECT_EQ(ch.decodeCondition, 0);
    EXPECT_EQ(ch.admitCriteria, 0);
}

TEST_F(AnaChanEditDlgTest, NameChecks)
{
    auto dlg = Open(1);
    Type(*dlg, 1440, "Bravo");
    // Messages raised while typing are dropped, so the one checked below comes from OnOk.
    prompts.Clear();
    EXPECT_FALSE(dlg->OnOk());
    ASSERT_FALSE(prompts.MessageTexts().isEmpty());
    EXPECT_EQ(prompts.MessageTexts().back(), Lang(TextId::NameAlreadyUsed));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(NameOf(Ch(2)), u"Alpha");

    dlg->Ctl<QLineEdit>(1440)->clear();
    prompts.Clear();
    // An empty name blocks stepping just as a duplicate blocks OK: the call returns false and the
    // row stays.
    EXPECT_FALSE(dlg->StepRow(1));
    EXPECT_EQ(prompts.MessageTexts().back(), Lang(TextId::NameEmpty));
    EXPECT_EQ(dlg->CurrentRow(), 1);

    // A digital channel's name is no conflict here.
    dlg->Ctl<QLineEdit>(1440)->setText("Delta");
    prompts.Clear();
    EXPECT_TRUE(dlg->OnOk());
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
    EXPECT_EQ(NameOf(Ch(2)), u"Delta");
}

TEST_F(AnaChanEditDlgTest, TimeoutAndStoredFields)
{
    Ch(2).txTimeout = 0;
    auto dlg = Open(1);
    EXPECT_EQ(dlg->Ctl<QLineEdit>(1396)->text(), Lang(TextId::EdTimeoutOff));
    // The record counts the timeout in steps of 5, with 0 shown as the off text. 62 goes up to 65,
    // stored as 65 / 5 = 13.
    Type(*dlg, 1396, "62");  // snaps to the entry above
    EXPECT_EQ(dlg->Ctl<QLineEdit>(1396)->text(), "65");
    // This timer has no step: the typed 99 is limited to 10 and stored as 10.
    Type(*dlg, 1398, "99");
    EXPECT_EQ(dlg->Ctl<QLineEdit>(1398)->text(), "10");
    EXPECT_TRUE(dlg->OnOk());
    EXPECT_EQ(Ch(2).txTimeout, 13);
    EXPECT_EQ(Ch(2).totPreAlert, 10);
}

TEST_F(AnaChanEditDlgTest, ModifiedFlagAndListSnapshot)
{
    // The list page's snapshot stays as the list page took it.
    std::memcpy(g_pMachineData->m_ChannelsBackup, g_pMachineData->m_Channels, sizeof g_pMachineData->m_ChannelsBackup);
    // Makes the live table differ from the snapshot on purpose. Had the editor taken a snapshot of
    // its own, the two would be equal again and the last comparison of this part would fail.
    ChannelTable::SetRecordName(g_pMachineData->m_Channels[4], u"EditedOnList");
    // A record the editor shows as it is (equal sides: talk-around off).
    g_pMachineData->m_Channels[1].talkAround = 0;
    const CHANNEL_DATA beforeRec = g_pMachineData->m_Channels[1];
    const unsigned char* before = reinterpret_cast<const unsigned char*>(&beforeRec);
    {
        auto dlg = Open(1);
        EXPECT_TRUE(dlg->OnOk());
    }
    // Compares byte by byte so that a failure names the offset, which leads to the field that
    // changed.
    for (std::size_t i = 0; i < sizeof(CHANNEL_DATA); ++i)
        if (reinterpret_cast<const unsigned char*>(&g_pMachineData->m_Channels[1])[i] != before[i])
            ADD_FAILURE() << "byte " << i;
    EXPECT_FALSE(g_bConfigModified);  // nothing changed in the editor
    EXPECT_NE(std::memcmp(g_pMachineData->m_ChannelsBackup, g_pMachineData->m_Channels,
                          sizeof g_pMachineData->m_ChannelsBackup), 0);

    {
        auto dlg = Open(1);
        // One toggled box is enough for OnOk to raise the flag, in contrast to the unedited pass
        // before.
        dlg->Ctl<QCheckBox>(1424)->click();
        EXPECT_TRUE(dlg->OnOk());
    }
    EXPECT_TRUE(g_bConfigModified);
}

TEST_F(AnaChanEditDlgTest, CloseBoxDiscardsTheRowShown)
{
    auto dlg = Open(1);
    dlg->Ctl<QLineEdit>(1440)->setText("Discarded");
    dlg->close();
    EXPECT_EQ(NameOf(Ch(2)), u"Alpha");
    EXPECT_FALSE(g_bConfigModified);
}

TEST_F(AnaChanEditDlgTest, TheFormGivesBackTheChannelItShows)
{
    auto dlg = Open(2);
    // Row 2 is channel 5, which is slot 4; the record handed to the check must be the one the
    // dialog shows.
    CHANNEL_DATA& ch = g_pMachineData->m_Channels[4];
    EXPECT_EQ(form_checks::CheckFormRoundTrip(*dlg->PageFormOf(), &ch), "");
}

// Every list of the editor shows a stored value it does not offer as its kept
// entry, and OK without an edit writes the channel back byte for byte; a
// choice of another entry replaces the value. Lists by item data and by
// position alike, shown and hidden, and a tone below the CTCSS range.
TEST_F(AnaChanEditDlgTest, AListShowsAValueItDoesNotOfferAndOkKeepsIt)
{
    struct Case
    {
        const char* name;
        int id;
        std::function<void(CHANNEL_DATA&)> put;
        // Doubles as the switch between the two kinds of check: lists are compared by item data, a
        // tone box by its text.
        int value;  // the kept entry's value (-1: a tone box)
    };
    const std::vector<Case> cases = {
        {"spacing beyond 25 kHz", 1069, [](CHANNEL_DATA& ch) { ch.bandwidth = 3; }, 3},
        {"power level 3", 1392, [](CHANNEL_DATA& ch) { ch.txLevel = 3; }, 3},
        {"admit criteria 3", 1393, [](CHANNEL_DATA& ch) { ch.admitCriteria = 3; }, 3},
        {"a scan list not in use", 1411, [](CHANNEL_DATA& ch) { ch.scanList = 3; }, 3},
        {"a signalling system beyond the lists", 1423, [](CHANNEL_DATA& ch) { ch.txSignallingSystem = 40; }, 40},
        {"personality 0 outside region 2", 1429, [](CHANNEL_DATA& ch) { ch.personality = 0; }, 0},
        {"squelch mode 255", 1432, [](CHANNEL_DATA& ch) { ch.decodeCondition = 255; }, 255},
        {"a hidden revert channel 0xFFFF", 1421, [](CHANNEL_DATA& ch) { ch.gpsChannel = 0xFFFF; }, 0xFFFF},
        {"a hidden list by position beyond its entries", 1433, [](CHANNEL_DATA& ch) { ch.monitorSquelchMode = 41; }, 41},
        {"a receive tone below the range", 1430, [](CHANNEL_DATA& ch) { ChannelTable::SetToneText(ch.rxTone, "25.7"); },
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CHANNEL_DATA& ch = Ch(2);
        const CHANNEL_DATA saved = ch;
        c.put(ch);
        const CHANNEL_DATA stored = ch;
        {
            // The scope ends this editor before the next one opens. As its OK left the bytes
            // alone, the second editor meets the same unlisted value.
            auto dlg = Open(1);
            auto* combo = dlg->findChild<QComboBox*>(QString::number(c.id));
            ASSERT_NE(combo, nullptr);
            if (c.value >= 0) {
                EXPECT_TRUE(ShowsKeptEntry(combo)) << combo->currentText().toStdString();
                EXPECT_EQ(ComboGetSelData(combo), c.value);
            } else {
                EXPECT_EQ(combo->currentText(), QStringLiteral("25.7"));
            }
            EXPECT_TRUE(dlg->OnOk());
            EXPECT_EQ(std::memcmp(&ch, &stored, sizeof ch), 0) << "OK without an edit changed the channel";
        }
        if (c.value >= 0) {
            // Another entry chosen: the kept value is gone and the choice stored.
            auto dlg = Open(1);
            auto* combo = dlg->findChild<QComboBox*>(QString::number(c.id));
            combo->setEnabled(true);
            combo->setCurrentIndex(0);
            EXPECT_FALSE(ShowsKeptEntry(combo));
            EXPECT_EQ(KeptEntryRow(combo), -1);
            // Read before OnOk, so the stored value is compared with what the list held at the
            // moment of choice.
            const int chosen = ComboGetSelData(combo);
            EXPECT_TRUE(dlg->OnOk());
            const FORM_FIELD_DATA* row = dlg->PageFormOf()->Row(c.id);
            ASSERT_NE(row, nullptr);
            // A list bound by position stores the row number, here 0, and the others store the
            // item data of the chosen entry, which need not be 0.
            EXPECT_EQ(row->bind.get(&ch), row->byIndex ? 0 : chosen);
        }
        ch = saved;
    }
}

// Leaving a shared box with the text it shows is no edit: a frequency finer
// than the file's 10 Hz, a timer beyond its spin and a talk-around tick on
// equal sides all stay as stored.
// A timer the file holds past what its box takes by typing shows whole, and
// OK without an edit keeps it.
TEST_F(AnaChanEditDlgTest, TimersLongerThanTheirBoxesShowWholeAndOkKeepsThem)
{
    CHANNEL_DATA& ch = Ch(2);
    // 255 steps of 5 show as 1275. The other three timers show their stored number as it is, even
    // 200 in a box that limits typing to 10.
    ch.txTimeout = 255;
    ch.totPreAlert = 200;
    ch.totRekeyTime = 255;
    ch.totResetTime = 255;
    const CHANNEL_DATA stored = ch;
    auto dlg = Open(1);
    const struct {
        int id;
        const char* shown;
    } boxes[] = {{1396, "1275"}, {1398, "200"}, {1400, "255"}, {1402, "255"}};
    for (const auto& b : boxes)
        EXPECT_EQ(dlg->Ctl<QLineEdit>(b.id)->text(), QString::fromLatin1(b.shown)) << b.id;
    EXPECT_TRUE(dlg->OnOk());
    EXPECT_EQ(std::memcmp(&ch, &stored, sizeof ch), 0) << "OK without an edit changed the channel";
}

TEST_F(AnaChanEditDlgTest, RetypingWhatTheSharedBoxesShowChangesNothing)
{
    CHANNEL_DATA& ch = Ch(2);
    // This is 2 Hz above 150 MHz, finer than the 10 Hz a typed text is rounded to. Treating the
    // retyped text as an edit would lose the 2 Hz.
    ch.rxFrequency = 150.000002;
    ch.txFrequency = 150.000002;
    ch.talkAround = 1;
    // Lies above the limit of 10 for typed values, so handling the retyped 40 as an edit would cut
    // it to 10.
    ch.totPreAlert = 40;
    const CHANNEL_DATA stored = ch;
    auto dlg = Open(1);
    for (int id : {1394, 1395, 1398}) {
        SCOPED_TRACE(id);
        const QString shown = dlg->Ctl<QLineEdit>(id)->text();
        Type(*dlg, id, shown);
        EXPECT_EQ(dlg->Ctl<QLineEdit>(id)->text(), shown);
    }
    EXPECT_TRUE(dlg->Ctl<QCheckBox>(1352)->isChecked());
    EXPECT_TRUE(dlg->OnOk());
    EXPECT_EQ(std::memcmp(&ch, &stored, sizeof ch), 0) << "retyped boxes changed the channel";

    // A frequency typed anew is clamped, rounded to the file's 10 Hz and stored.
    auto again = Open(1);
    // A text that differs from the one shown is a real edit: the 4 Hz round down and exactly 151
    // MHz is stored.
    Type(*again, 1395, "151.000004");
    EXPECT_TRUE(again->OnOk());
    EXPECT_DOUBLE_EQ(ch.txFrequency, 151.0);
}

} // namespace
