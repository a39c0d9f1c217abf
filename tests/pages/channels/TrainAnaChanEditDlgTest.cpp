// The railway channel editor: the hand-over to and from the analog editor,
// its fields and the railway record.
#include "EditorFixture.h"

#include "support/FormChecks.h"

#include "common/TextIdsChannels.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "common/controls/ComboHelpers.h"
#include "common/controls/QtCombox.h"
#include "pages/channels/AnaChanEditDlg.h"
#include "pages/channels/TrainAnaChanEditDlg.h"
#include "pages/base/KeptEntry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QPushButton>

#include <cstdint>
#include <cstring>
#include <string>

using namespace channel_test;
using namespace editor_test;
using ChannelTable::Kind;

namespace {

// Drives the railway editor on an in-memory QV435 configuration, setting controls by numeric id
// and then comparing the channel and train records. The shared fixture fills rows 1 and 3 as
// railway channels and row 2 as a plain one, so stepping from row to row crosses between the two
// editors. A test alters the records first, then opens the dialog, which fills its controls from
// them, and OnOk writes back and reports whether it was accepted. The global modified flag tells
// real edits from mere looks. A derived fixture adds byte-level comparison and re-entry of what
// each control shows.
RadioChoice Qv435()
{
    RadioChoice r;
    r.model = u"QV435";
    return r;
}

class TrainAnaChanEditDlgTest : public EditorTest<CTrainAnaChanEditDlg>
{
protected:
    TrainAnaChanEditDlgTest() : EditorTest(Kind::Analog, Qv435()) {}

    void SetUp() override
    {
        config.ClearChannels();
        PutRailway(1, u"Rail1");
        config.PutAnalog(2, u"Plain", 150.0, 150.0).railway = 0;
        PutRailway(3, u"Rail3");
        // Cleared after the table is filled, so a test starts from false whatever the filling did.
        g_bConfigModified = false;
    }

    // Makes both halves of a railway channel under one number: an analog channel with railway set
    // to 1, and a train record with its defaults. The tone 88.5 gives the channel a receive tone
    // of its own, apart from the train record's tones.
    void PutRailway(int n, std::u16string_view name)
    {
        CHANNEL_DATA& ch = config.PutAnalog(n, name, 150.0, 150.0);
        ch.railway = 1;
        ChannelTable::InitNewTrainChannel(*g_pMachineData, n);
        ChannelTable::SetToneText(ch.rxTone, "88.5");
    }

    // The base class name is needed because this one-argument Open hides the base's two-argument
    // one.
    std::unique_ptr<CTrainAnaChanEditDlg> Open(int row) { return EditorTest::Open(row, false); }

    // Channel numbers start at 1 and the array at 0, so Tr(1) is m_TrainChannels[0]; n must be at
    // least 1.
    TRAIN_CHANNEL_DATA& Tr(int n) { return g_pMachineData->m_TrainChannels[n - 1]; }
};

TEST_F(TrainAnaChanEditDlgTest, HandOverBothWays)
{
    std::vector<std::string> opened;
    // The callback takes the place of a user in each editor the run opens. It returns 0 each time,
    // so what tells the editors apart afterwards is the row left in HandOverRow.
    const int last = RunAnalogChannelEditors(nullptr, &owner, 1, [&](CRowEditDialog& dlg) {
        if (auto* train = dynamic_cast<CTrainAnaChanEditDlg*>(&dlg)) {
            opened.push_back("railway " + std::to_string(dlg.CurrentRow()));
            // The railway editor comes up twice: first on row 1, where it steps away, then on row
            // 3, where OK ends the run.
            if (opened.size() == 1) {
                train->Ctl<QLineEdit>(1440)->setText("Rail1x");
                EXPECT_TRUE(dlg.StepRow(1));  // row 2 is no railway row
                EXPECT_EQ(dlg.HandOverRow(), 2);
            } else {
                EXPECT_TRUE(dlg.OnOk());
            }
        } else if (auto* ana = dynamic_cast<CAnaChanEditDlg*>(&dlg)) {
            opened.push_back("analog " + std::to_string(dlg.CurrentRow()));
            ana->Ctl<QLineEdit>(1440)->setText("Plain2");
            EXPECT_TRUE(dlg.StepRow(1));  // row 3 is a railway row
            EXPECT_EQ(dlg.HandOverRow(), 3);
        }
        return 0;
    });
    EXPECT_EQ(opened, (std::vector<std::string>{"railway 1", "analog 2", "railway 3"}));
    EXPECT_EQ(last, 3);
    EXPECT_EQ(NameOf(Ch(1)), u"Rail1x");
    EXPECT_EQ(NameOf(Ch(2)), u"Plain2");
    // Stepping stores the row being left, so rows 1 and 2 are stored by StepRow and row 3 by OnOk,
    // each once.
    EXPECT_EQ(owner.stored, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(g_nCurAnalogChannel, 3);
}

TEST_F(TrainAnaChanEditDlgTest, OpeningOnAPlainRowHandsOverAtOnce)
{
    std::vector<std::string> opened;
    // Row 2 is plain, so the first editor handed to the callback must already be the analog one; a
    // railway editor shown even briefly would add an entry to the list.
    RunAnalogChannelEditors(nullptr, &owner, 2, [&](CRowEditDialog& dlg) {
        opened.push_back(dynamic_cast<CAnaChanEditDlg*>(&dlg) ? "analog" : "railway");
        dlg.OnOk();
        return 0;
    });
    EXPECT_EQ(opened, (std::vector<std::string>{"analog"}));
}

TEST_F(TrainAnaChanEditDlgTest, FieldsAndRailwayRecord)
{
    Ch(1).txTimeout = 12;
    // A word other than 0 or 1, so the check after OK can tell a kept word from one rewritten as a
    // plain on value.
    Ch(1).railwayTone = 0x1234;
    Tr(1).holdTime = 0;
    // A copy, not a reference: Ch(1) itself is written by OK, and the receive tone is compared
    // with this afterwards.
    const CHANNEL_DATA before = Ch(1);
    auto dlg = Open(1);
    // The box shows five times the stored step: 12 is shown as 60.
    EXPECT_EQ(dlg->Ctl<QLineEdit>(1396)->text(), "60");
    EXPECT_EQ(dlg->Ctl<QLineEdit>(1611)->text(), Lang(TextId::EdHoldTimeOff));
    EXPECT_EQ(dlg->Ctl<QComboBox>(3702)->currentIndex(), 1);
    EXPECT_FALSE(dlg->Ctl<QComboBox>(1411)->isEnabled());
    // Default railway record: home scan 0, communication scan 1, tones.
    EXPECT_EQ(dlg->Ctl<QComboBox>(1405)->currentText(), "F1-F3");
    EXPECT_EQ(dlg->Ctl<QComboBox>(1442)->currentText(), "123.0");
    EXPECT_EQ(dlg->Ctl<QComboBox>(1443)->currentText(), Lang(TextId::ToneOff));

    // Home scan "F2,F4": the off text and "F2,F4", the off text chosen.
    dlg->Ctl<QComboBox>(1404)->setCurrentIndex(1);
    QComboBox* comm = dlg->Ctl<QComboBox>(1405);
    ASSERT_EQ(comm->count(), 2);
    EXPECT_EQ(comm->itemText(0), Lang(TextId::EdCommScanOff));
    EXPECT_EQ(comm->itemText(1), "F2,F4");
    EXPECT_EQ(comm->currentIndex(), 0);
    dlg->Ctl<QComboBox>(1404)->setCurrentIndex(0);
    EXPECT_EQ(comm->itemText(1), "F1-F3");
    EXPECT_EQ(comm->currentIndex(), 1);
    // Chosen once more so that OK stores home scan 1 with communication scan off, which gives the
    // 0x01 expected in scanChoices.
    dlg->Ctl<QComboBox>(1404)->setCurrentIndex(1);

    dlg->Ctl<QComboBox>(3700)->setCurrentIndex(4);
    // Box 3701 follows box 3700. The record counts groups from 1, so index 4 is stored as
    // frequencyGroup 5.
    EXPECT_EQ(dlg->Ctl<QComboBox>(3701)->currentIndex(), 4);
    dlg->Ctl<QLineEdit>(1396)->setText(Lang(TextId::EdTimeoutOff));
    dlg->Ctl<QLineEdit>(1611)->setText("9");
    dlg->Ctl<QComboBox>(1442)->setCurrentIndex(0);
    dlg->Ctl<QComboBox>(1443)->setCurrentIndex(dlg->Ctl<QComboBox>(1443)->findText("D023N"));
    EXPECT_TRUE(dlg->OnOk());

    EXPECT_EQ(Ch(1).txTimeout, 0);
    EXPECT_EQ(Ch(1).railwayTone, 0x1234);  // still set: the word stays
    // The tones picked above belong to the train record; the channel's own receive tone must keep
    // its bytes.
    EXPECT_EQ(std::memcmp(Ch(1).rxTone, before.rxTone, sizeof before.rxTone), 0);
    EXPECT_EQ(Tr(1).channelNumber, 1);
    EXPECT_EQ(Tr(1).frequencyGroup, 5);
    EXPECT_EQ(Tr(1).holdTime, 9);
    EXPECT_EQ(Tr(1).scanChoices, 0x01);
    EXPECT_EQ(ChannelTable::ToneText(Tr(1).tones[0]), "");
    EXPECT_EQ(ChannelTable::ToneText(Tr(1).tones[1]), "D023N");
    // No step above touches the third tone or options[4], so these two lines check that storing
    // the edited fields leaves their neighbours alone.
    EXPECT_EQ(ChannelTable::ToneText(Tr(1).tones[2]), "114.8");
    EXPECT_EQ(Tr(1).options[4], 135);
    EXPECT_TRUE(g_bConfigModified);
}

TEST_F(TrainAnaChanEditDlgTest, MarkerAndDuplicateName)
{
    // The marker is added before the dialog opens: with it, box 1069 comes up disabled and OK
    // stores bandwidth 0 in place of the 2 set below.
    app.AddMarker("NAmerica.txt");
    Ch(3).bandwidth = 2;
    auto dlg = Open(3);
    EXPECT_EQ(dlg->HandOverRow(), 0);
    EXPECT_FALSE(dlg->Ctl<QComboBox>(1069)->isEnabled());
    dlg->Ctl<QLineEdit>(1440)->setText("Rail1");
    EXPECT_FALSE(dlg->OnOk());
    EXPECT_EQ(prompts.MessageTexts().back(), Lang(TextId::NameAlreadyUsed));
    // The refused OK leaves the dialog usable. Rail3 is this row's own name, so the duplicate
    // check must not count the row against itself.
    dlg->Ctl<QLineEdit>(1440)->setText("Rail3");
    EXPECT_TRUE(dlg->OnOk());
    EXPECT_EQ(Ch(3).bandwidth, 0);
}

TEST_F(TrainAnaChanEditDlgTest, UnchangedChannelLeavesTheFlagClear)
{
    Ch(1).railwayTone = 0;
    auto dlg = Open(1);
    EXPECT_TRUE(dlg->OnOk());
    EXPECT_FALSE(g_bConfigModified);
}

// A railway channel whose file holds no train record: a look leaves it
// without one; a change of frequency group or hold time makes the record,
// so the choice is saved.
TEST_F(TrainAnaChanEditDlgTest, ARailwayChannelWithoutATrainRecordGetsOneWhenEdited)
{
    // A record filled with 0xFF stands for no train record; the copy below is what a mere look
    // must leave in place.
    std::memset(&Tr(1), 0xFF, sizeof Tr(1));
    const TRAIN_CHANNEL_DATA none = Tr(1);
    Ch(1).railwayTone = 0;
    g_bConfigModified = false;
    {
        // The inner block destroys this editor before the second one opens on the same row.
        auto dlg = Open(1);
        // 0 means no hand-over: the channel still counts as a railway one although its train
        // record is empty.
        ASSERT_EQ(dlg->HandOverRow(), 0);
        EXPECT_TRUE(dlg->OnOk());
    }
    EXPECT_EQ(std::memcmp(&Tr(1), &none, sizeof none), 0);
    EXPECT_FALSE(g_bConfigModified);

    auto dlg = Open(1);
    dlg->Ctl<QComboBox>(3700)->setCurrentIndex(2);
    dlg->Ctl<QLineEdit>(1611)->setText("7");
    EXPECT_TRUE(dlg->OnOk());
    EXPECT_EQ(Tr(1).channelNumber, 1);
    EXPECT_EQ(Tr(1).frequencyGroup, 3);
    EXPECT_EQ(Tr(1).holdTime, 7);
    EXPECT_TRUE(g_bConfigModified);
}

TEST_F(TrainAnaChanEditDlgTest, TheFormsGiveBackTheRecordsTheyShow)
{
    auto dlg = Open(1);
    // The check returns a text, and an empty one means the form gave back the record it was filled
    // from.
    EXPECT_EQ(form_checks::CheckFormRoundTrip(*dlg->ChannelForm(), &g_pMachineData->m_Channels[0]), "");
    EXPECT_EQ(form_checks::CheckFormRoundTrip(*dlg->TrainForm(), &Tr(1)), "");
}

} // namespace

namespace {

// Values the editor's lists do not offer show as their kept entries and are
// written back unchanged; a railway channel without a train record keeps
// having none when what every control shows is entered again and OK pressed.
class TrainKeptValues : public TrainAnaChanEditDlgTest
{
protected:
    // The bytes of a record that differ, "offset: before -> after".
    template <typename R>
    static std::string Differences(const R& before, const R& after)
    {
        std::string out;
        // Reading the record as bytes makes the index its offset: a byte at offset 5 going from 1
        // to 3 is listed as "5: 1 -> 3; ". Equal records give an empty text, so a failing test
        // prints what changed.
        const auto* a = reinterpret_cast<const std::uint8_t*>(&before);
        const auto* b = reinterpret_cast<const std::uint8_t*>(&after);
        for (std::size_t i = 0; i < sizeof(R); ++i)
            if (a[i] != b[i])
                out += std::to_string(i) + ": " + std::to_string(a[i]) + " -> " + std::to_string(b[i]) + "; ";
        return out;
    }
    // Every shown, enabled box retyped with its text and every list's entry
    // chosen again, as a user does.
    static void EnterEverythingAgain(CTrainAnaChanEditDlg& dlg)
    {
        for (QLineEdit* edit : dlg.findChildren<QLineEdit*>()) {
            // A list's own edit is the list's.
            if (!edit->isVisibleTo(&dlg) || !edit->isEnabled() || edit->isReadOnly() || edit->text().isEmpty()
                || qobject_cast<QComboBox*>(edit->parentWidget()) != nullptr)
                continue;
            const QString text = edit->text();
            edit->setFocus();
            edit->selectAll();
            // Inserting over the selection counts as an edit even when the text comes out the
            // same; setText with an equal text would signal no change. Return then finishes the
            // entry.
            edit->insert(text);
            QTest::keyClick(edit, Qt::Key_Return);
        }
        for (QComboBox* combo : dlg.findChildren<QComboBox*>()) {
            // The tone boxes are typed into, not chosen from.
            if (!combo->isVisibleTo(&dlg) || !combo->isEnabled() || combo->currentIndex() < 0 || combo->isEditable()
                || qobject_cast<CQtCombox*>(combo) != nullptr)
                continue;
            // Choosing the current entry again does not change the index, so currentIndexChanged
            // would stay silent; activated is what a user's repeated choice sends.
            emit combo->activated(combo->currentIndex());
        }
        for (QCheckBox* box : dlg.findChildren<QCheckBox*>()) {
            if (!box->isVisibleTo(&dlg) || !box->isEnabled())
                continue;
            // Two clicks run the box's handlers both ways and leave it in the state it had.
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::mouseClick(box, Qt::LeftButton);
        }
    }
};

TEST_F(TrainKeptValues, ListsShowValuesTheyDoNotOfferAsKeptEntries)
{
    Ch(1).txLevel = 1;
    Ch(1).bandwidth = 3;
    Tr(1).frequencyGroup = 9;
    const CHANNEL_DATA channel = Ch(1);
    const TRAIN_CHANNEL_DATA train = Tr(1);
    auto dlg = Open(1);
    ASSERT_EQ(dlg->HandOverRow(), 0);
    struct Case
    {
        int id;
        const char* shown;
    };
    // Boxes 1392, 1069 and 3700 show txLevel, bandwidth and frequencyGroup. The kept entry names
    // the stored number itself, so group 9 reads 9 although the offered groups are found at index
    // plus 1.
    for (const Case& c : {Case{1392, "1"}, Case{1069, "3"}, Case{3700, "9"}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(dlg->Ctl<QComboBox>(c.id)->currentText(), KeptEntryText(QString::fromLatin1(c.shown)));
    }
    EnterEverythingAgain(*dlg);
    EXPECT_TRUE(dlg->OnOk());
    EXPECT_EQ(Differences(channel, Ch(1)), "");
    EXPECT_EQ(Differences(train, Tr(1)), "");
    EXPECT_FALSE(g_bConfigModified);
}

TEST_F(TrainKeptValues, AChannelWithoutATrainRecordKeepsHavingNoneWhenEnteredAgain)
{
    struct Case
    {
        const char* name;
        std::uint8_t fill;
    };
    for (const Case& c : {Case{"empty record", 0xFF}, Case{"zeroed record", 0x00}, Case{"stray bytes", 0x5A}}) {
        SCOPED_TRACE(c.name);
        std::memset(&Tr(1), c.fill, sizeof Tr(1));
        // Set after the fill, so all three cases share channel number 0. That marks the record as
        // absent even when its other bytes are 0x5A.
        Tr(1).channelNumber = 0;
        const TRAIN_CHANNEL_DATA none = Tr(1);
        const CHANNEL_DATA channel = Ch(1);
        g_bConfigModified = false;
        // Destroyed at the end of each pass, so the next fill happens with no editor open on the
        // record.
        auto dlg = Open(1);
        ASSERT_EQ(dlg->HandOverRow(), 0);
        EnterEverythingAgain(*dlg);
        EXPECT_TRUE(dlg->OnOk());
        EXPECT_EQ(Differences(none, Tr(1)), "");
        EXPECT_EQ(Differences(channel, Ch(1)), "");
        EXPECT_FALSE(g_bConfigModified);
    }
}

} // namespace
