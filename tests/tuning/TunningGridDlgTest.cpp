// The tuning table against the simulated radio, driven through its buttons,
// grids and in-place edits: the read and write sessions, the grid layout by
// band and model, the cell rules, the frequency grid, the data file and the
// close refused while a session runs.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <thread>

#include "common/ByteOrder.h"
#include "common/FileReadText.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "common/TextIdsTuning.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "pages/base/GridCellEditors.h"
#include "radiolink/RadioComm.h"
#include "shell/MainFrame.h"
#include "support/RadioSimulator.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "tuning/TunningGridDlg.h"
#include "tuning/TuningFixture.h"
#include "tuning/TuningRules.h"

namespace {

using namespace tuning_test;
using namespace TuningRules;
using Bytes = std::vector<std::uint8_t>;

// Each test gets a fresh dialog, a simulated radio and scripted answers to the prompts. A test
// sets up the radio or the answers first, then acts through Click or TypeInto, and last compares
// the grids, the messages and the requests the radio received.
class TuningTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_RadioPresent = true;
        // The sixteen entries hold two runs of the same eight pairs, 401.5 to 408.5 and 451.5 to
        // 458.5. They are set before the dialog opens, and the default table is later expected to
        // show them.
        for (int k = 0; k < 16; ++k) {
            config->md().m_TestFrequencies[k].rxFrequency = 401.5 + k % 8;
            config->md().m_TestFrequencies[k].txFrequency = 451.5 + k % 8;
        }
        Open();
    }
    void TearDown() override
    {
        // The dialog goes first, while the simulator, the prompts and the configuration it works
        // with still exist.
        dlg.reset();
        g_RadioPresent = m_present;
    }
    void Open()
    {
        // The new dialog is built before the assignment destroys the old one. A test calls this
        // again to start from an empty table or under another model.
        dlg = std::make_unique<CTunningGridDlg>();
        dlg->show();
    }
    void Click(int id)
    {
        // The buttons carry their numeric id as object name. A failed ASSERT here returns from
        // Click alone, so the calling test goes on.
        auto* b = dlg->findChild<QPushButton*>(QString::number(id));
        ASSERT_NE(b, nullptr) << id;
        b->click();
        Wait();
    }
    // The session needs the event loop to finish, so events are pumped until it ends or ten
    // seconds have passed. Running out of time is not reported here; the caller's own checks have
    // to notice it. The last processEvents delivers what the end of the session may have queued.
    void Wait()
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (dlg->SessionRunning() && std::chrono::steady_clock::now() < until) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        QCoreApplication::processEvents();
    }
    void Band(std::uint16_t low, std::uint16_t high)
    {
        // The two limits decide the size of the table: the point count is high - low + 1, so 136
        // and 174 give 39.
        sim.Radio().SetIdentity(u"QV465", 4, u"V1.00.110.00", u"SN001500ABCDEFGH", low, high);
    }
    // Types text into the tuning cell (row, col) and leaves it.
    void TypeInto(int row, int col, const QString& text)
    {
        // Columns count from 1 here, since column 0 holds the row's label. Leaving the edit is
        // what commits the text, so the cell must be read after this returns.
        dlg->OnTuningGridClick(row, col);
        CGridCellEditors* e = dlg->TuningEditors();
        ASSERT_EQ(e->OpenEditor(), CGridCellEditors::Editor::Text) << row << "," << col;
        e->TextEditor()->setText(text);
        Leave(e->TextEditor());
    }
    std::vector<QString> Messages() const
    {
        std::vector<QString> out;
        // File prompts are skipped, so a test can script a file name and still compare the exact
        // list of messages shown.
        for (const auto& q : prompts.Questions())
            if (q.kind == ScriptedPrompts::Kind::Message)
                out.push_back(q.message.text);
        return out;
    }
    Bytes RadioRecord(std::uint16_t slot0 = 0x1234)
    {
        // The header is left as the record's constructor makes it; just the slots are given
        // values. The default 0x1234 is 4660, above the 4095 that row 1 can show.
        RADIO_TUNING_DATA record;
        SetDefaultSlots(record);
        record.SetSlot(0, slot0);
        return Bytes(record.bytes.begin(), record.bytes.end());
    }
    QString Cell(int row, int col) const { return dlg->TuningGrid()->TextMatrix(row, col); }

    // This is taken when the fixture is constructed, before SetUp changes the global, so TearDown
    // can put the earlier value back.
    bool m_present = g_RadioPresent;
    LanguageScope language;
    ScriptedPrompts prompts;
    std::unique_ptr<ConfigScope> config = std::make_unique<ConfigScope>();
    CScopedRadioSimulator sim{"/dev/sdb", 0};
    // Declared last, the dialog is also destroyed before the other members if TearDown has not
    // released it.
    std::unique_ptr<CTunningGridDlg> dlg;
};

TEST_F(TuningTable, ReadOfA136To174Radio)
{
    Band(136, 174);
    sim.Radio().SetTuningRecord(RadioRecord(5000));
    Click(CTunningGridDlg::kIdRead);
    EXPECT_EQ(Messages(), std::vector<QString>{Text(TextId::RwReadDone)});
    // A read session is three requests: 0x45 opens it, 0x47 fetches the record and 0x46 closes it.
    // The open carries 4 for a read and 5 for a write; the close carries 0 after success and 1 for
    // an abort.
    EXPECT_EQ(sim.Radio().Requests(), (std::vector<std::uint16_t>{0x45, 0x47, 0x46}));
    EXPECT_EQ(sim.Radio().RequestPayloads(0x45), std::vector<Bytes>{{4}});
    EXPECT_EQ(sim.Radio().RequestPayloads(0x46), std::vector<Bytes>{{0}});
    EXPECT_EQ(dlg->PointCount(), 39);
    // 39 points fill five rows in each of the two point tables, so the grid has 28 + 2 * 5 = 38
    // rows.
    EXPECT_EQ(dlg->TuningGrid()->Rows(), 38);
    // Slot 0 came in as 5000 and is shown at the row's limit.
    EXPECT_EQ(Cell(1, 1), "4095");
    EXPECT_EQ(Cell(2, 1), "2048");   // 32768 shown shifted
    // The record carries no frequencies: the band's default pairs.
    EXPECT_EQ(dlg->FrequencyGrid()->TextMatrix(1, 1), "136.050000");
    EXPECT_EQ(dlg->FrequencyGrid()->TextMatrix(1, 8), "173.950000");
    EXPECT_EQ(dlg->FrequencyGrid()->TextMatrix(2, 8), "174.000000");
    // Only columns 1..7 of the last row of each point table hold points.
    for (int row : {32, 37}) {
        dlg->OnTuningGridClick(row, 8);
        EXPECT_FALSE(dlg->TuningEditors()->IsOpen()) << row;
        dlg->OnTuningGridClick(row, 7);
        EXPECT_TRUE(dlg->TuningEditors()->IsOpen()) << row;
        // The edit is left before the next round, which begins by expecting that none is open.
        Leave(dlg->TuningEditors()->TextEditor());
    }
    EXPECT_TRUE(Cell(32, 8).isEmpty());
    // A click in column 2 of a one-value row does nothing.
    dlg->OnTuningGridClick(5, 2);
    EXPECT_FALSE(dlg->TuningEditors()->IsOpen());
}

TEST_F(TuningTable, ReadOfA400To470RadioAndItsOwnFrequencies)
{
    Band(400, 470);
    Bytes record = RadioRecord();
    RADIO_TUNING_DATA r;
    std::copy(record.begin(), record.end(), r.bytes.begin());
    for (int c = 0; c < 8; ++c) {
        // A frequency is a 32-bit count of hertz over two slots, hence the step of 2. Column c of
        // the record is grid column c + 1: for c = 1, 410000000 + 1250 is shown as 410.001250.
        r.SetSlot32(kRxFrequencySlot + 2 * c, 410000000u + 1250u * c);
        r.SetSlot32(kTxFrequencySlot + 2 * c, 460000000u + 10u * c);
    }
    sim.Radio().SetTuningRecord(Bytes(r.bytes.begin(), r.bytes.end()));
    Click(CTunningGridDlg::kIdRead);
    // 470 - 400 + 1 = 71 points need nine rows per table, and 28 + 2 * 9 = 46.
    EXPECT_EQ(dlg->PointCount(), 71);
    EXPECT_EQ(dlg->TuningGrid()->Rows(), 46);
    EXPECT_EQ(dlg->FrequencyGrid()->TextMatrix(1, 2), "410.001250");
    EXPECT_EQ(dlg->FrequencyGrid()->TextMatrix(2, 8), "460.000070");
}

TEST_F(TuningTable, WrongReadRepliesAbortTheSession)
{
    // The record must be exactly 730 bytes, so one byte less and one byte more are both tried. The
    // grid keeps its single row because nothing is laid out from a refused reply.
    for (std::size_t size : {729u, 731u}) {
        sim.Radio().ClearRecord();
        prompts.Clear();
        sim.Radio().SetTuningRecord(Bytes(size, 0x11));
        Click(CTunningGridDlg::kIdRead);
        EXPECT_EQ(Messages(), std::vector<QString>{Text(TextId::RwCommFailed)}) << size;
        EXPECT_EQ(sim.Radio().Requests(), (std::vector<std::uint16_t>{0x45, 0x47, 0x46})) << size;
        EXPECT_EQ(sim.Radio().RequestPayloads(0x46), std::vector<Bytes>{{1}}) << size;
        EXPECT_EQ(dlg->TuningGrid()->Rows(), 1) << size;
    }
    // An open reply whose length field is short: no close, text 427.
    sim.Radio().ClearRecord();
    prompts.Clear();
    sim.Radio().SetTuningLengthField(150);
    Click(CTunningGridDlg::kIdRead);
    EXPECT_EQ(Messages(), std::vector<QString>{Text(TextId::RwCommFailed)});
    EXPECT_EQ(sim.Radio().Requests(), std::vector<std::uint16_t>{0x45});
    // A band of more than 80 points is refused and the session aborted.
    sim.Radio().ClearRecord();
    prompts.Clear();
    // The override has to be lifted, or the open would fail again and the band check after it
    // would not be reached.
    sim.Radio().SetTuningLengthField(-1);
    Band(100, 520);
    Click(CTunningGridDlg::kIdRead);
    EXPECT_EQ(Messages(), std::vector<QString>{Text(TextId::RwCommFailed)});
    // 520 - 100 + 1 = 421 points. The refusal comes after the open and before the read, so 0x47 is
    // not sent, but the opened session must still be closed, with 1.
    EXPECT_EQ(sim.Radio().Requests(), (std::vector<std::uint16_t>{0x45, 0x46}));
    EXPECT_EQ(sim.Radio().RequestPayloads(0x46), std::vector<Bytes>{{1}});
    // No radio: nothing sent.
    sim.Radio().ClearRecord();
    prompts.Clear();
    g_RadioPresent = false;
    Click(CTunningGridDlg::kIdRead);
    EXPECT_EQ(Messages(), std::vector<QString>{Text(TextId::RwNoRadio)});
    // The check for a radio comes before any traffic, so even the open request is missing.
    EXPECT_TRUE(sim.Radio().Wire().empty());
}

TEST_F(TuningTable, WriteAfterEditsSendsTheRecord)
{
    Band(136, 174);
    sim.Radio().SetTuningRecord(RadioRecord(5000));
    // A write needs a table in the grid, so the radio is read first. The log and the messages are
    // then cleared to leave just those of the edits and the write.
    Click(CTunningGridDlg::kIdRead);
    sim.Radio().ClearRecord();
    prompts.Clear();

    TypeInto(2, 1, "100");
    TypeInto(8, 1, "7");
    TypeInto(13, 1, "600");
    EXPECT_EQ(Cell(8, 1), "5");
    EXPECT_EQ(Cell(13, 1), "512");
    TypeInto(8, 2, "-9");
    EXPECT_EQ(Cell(8, 2), "-5");
    // Outside its slot: refused with the range, the cell keeps its value.
    const QString before = Cell(5, 1);
    TypeInto(5, 1, "70000");
    TypeInto(1, 1, "-1");
    EXPECT_EQ(Cell(5, 1), before);
    EXPECT_EQ(Cell(1, 1), "4095");
    // The count is asserted before the first message is indexed. The values cut to a limit above,
    // such as 7 to 5, gave no message; just the two refusals did.
    ASSERT_EQ(Messages().size(), 2u);
    // The range named is that of the slot, 0 to 65535, not the narrower limit of a row.
    EXPECT_EQ(Messages()[0], Text(TextId::TuningValueRange).arg(0).arg(65535));
    prompts.Clear();

    dlg->OnFrequencyGridClick(1, 1);
    ASSERT_TRUE(dlg->FrequencyEditors()->IsOpen());
    dlg->FrequencyEditors()->TextEditor()->setText("136.012345");
    Leave(dlg->FrequencyEditors()->TextEditor());
    // Shown as the write sends it: whole 10 Hz.
    EXPECT_EQ(dlg->FrequencyGrid()->TextMatrix(1, 1), "136.012350");

    Click(CTunningGridDlg::kIdWrite);
    EXPECT_EQ(Messages(), std::vector<QString>{Text(TextId::RwWriteDone)});
    EXPECT_EQ(sim.Radio().Requests(), (std::vector<std::uint16_t>{0x45, 0x48, 0x46}));
    EXPECT_EQ(sim.Radio().RequestPayloads(0x45), std::vector<Bytes>{{5}});
    EXPECT_EQ(sim.Radio().RequestPayloads(0x46), std::vector<Bytes>{{0}});
    const Bytes written = sim.Radio().TuningRecord();
    ASSERT_EQ(written.size(), 730u);
    RADIO_TUNING_DATA w;
    std::copy(written.begin(), written.end(), w.bytes.begin());
    for (std::size_t i = 0; i < 26; ++i)
        EXPECT_EQ(w.bytes[i], i == 4 ? 0xC0 : i == 5 ? 2 : i == 24 ? 0xDA : i == 25 ? 2 : 0) << i;
    // This cell was not edited. The radio held 5000, the grid showed 4095, and the shown value is
    // what is sent.
    EXPECT_EQ(w.Slot(0), 4095);
    // Row 2 shows the upper twelve bits of its slot, so the typed 100 goes out as 100 * 16.
    EXPECT_EQ(w.Slot(1), 1600);
    EXPECT_EQ(w.Slot(42), 5);
    // Slot returns an unsigned value, so the cast is needed to see 0xFFFB as -5.
    EXPECT_EQ(static_cast<std::int16_t>(w.Slot(43)), -5);
    EXPECT_EQ(w.Slot(68), 512);
    for (int s = 302; s <= 319; ++s)
        EXPECT_EQ(w.Slot(s), 0xFFFF) << s;
    EXPECT_EQ(w.Slot32(kRxFrequencySlot), 136012350u);
}

// A value read from the radio above its row's range is shown at the range's
// limit and a write without an edit sends the limit: what the grid shows is
// what the radio gets.
TEST_F(TuningTable, ValuesAboveTheirRangeAreShownAndWrittenAtTheLimit)
{
    struct Case
    {
        // The row and column are grid positions, with columns from 1, and slot is the index in the
        // record where that cell is stored.
        int row, col, slot;
        std::uint32_t stored;
        const char* shown;
        std::uint32_t written;
        // True when the value takes two slots and must go through the 32-bit accessors. 0x30000 is
        // 196608, above the limit 131071 = 0x1FFFF.
        bool wide;
    };
    const Case cases[] = {
        {1, 1, 0, 5000, "4095", 4095, false},
        {8, 1, 42, 9, "5", 5, false},
        {8, 2, 43, 0xFFF0, "-5", 0xFFFB, false},
        {11, 3, 54, 0x8000, "4095", 4095, false},
        {13, 1, 68, 600, "512", 512, false},
        {22, 8, 273, 1000, "512", 512, false},
        {17, 1, 100, 0x30000, "131071", 0x1FFFF, true},
    };
    Band(136, 174);
    RADIO_TUNING_DATA r;
    // Slot 0 starts at 0 here, but the first case sets it to 5000 before the record reaches the
    // radio.
    const Bytes base = RadioRecord(0);
    std::copy(base.begin(), base.end(), r.bytes.begin());
    for (const Case& c : cases) {
        // The sign depends on the row: 0xFFF0 in row 8 is -16 and is raised to -5, while 0x8000 in
        // row 11 is read as 32768 and lowered to 4095.
        if (c.wide)
            r.SetSlot32(c.slot, c.stored);
        else
            r.SetSlot(c.slot, static_cast<std::uint16_t>(c.stored));
    }
    sim.Radio().SetTuningRecord(Bytes(r.bytes.begin(), r.bytes.end()));
    Click(CTunningGridDlg::kIdRead);
    for (const Case& c : cases)
        EXPECT_EQ(Cell(c.row, c.col), c.shown) << "row " << c.row << " column " << c.col;
    sim.Radio().ClearRecord();
    Click(CTunningGridDlg::kIdWrite);
    const Bytes written = sim.Radio().TuningRecord();
    ASSERT_EQ(written.size(), 730u);
    RADIO_TUNING_DATA w;
    std::copy(written.begin(), written.end(), w.bytes.begin());
    for (const Case& c : cases)
        EXPECT_EQ(c.wide ? w.Slot32(c.slot) : w.Slot(c.slot), c.written) << "row " << c.row << " column " << c.col;
}

// The reply to the tuning write decides the result by its status byte: no
// payload or status 0 (whatever follows it) is a write the radio took, the
// session closes normally and the success text shows; any other status, a
// reply to another command or no reply at all is the failure text and an
// aborted session.
TEST_F(TuningTable, TheWriteReplysStatusDecidesSuccessOrFailure)
{
    Band(136, 174);
    sim.Radio().SetTuningRecord(RadioRecord(1000));
    // One read serves all the cases. A failed write must therefore leave the table in place, since
    // the next case writes it again.
    Click(CTunningGridDlg::kIdRead);
    struct Case
    {
        const char* what;
        // The faults of a case act together on the same reply, which is how a status of 1 can come
        // with the record echoed behind it.
        std::vector<SIM_FAULT_DATA> faults;
        int replyCode;  // -1: the right one
        bool taken;
    };
    const Case cases[] = {
        {"status 0 alone", {}, -1, true},
        {"status 0 and two bytes", {{.kind = SimFault::ReplyLength, .command = 0x48, .value = 3}}, -1, true},
        {"status 0 and the record echoed", {{.kind = SimFault::ReplyEcho, .command = 0x48}}, -1, true},
        {"no payload", {{.kind = SimFault::ReplyLength, .command = 0x48, .value = 0}}, -1, true},
        {"status 1", {{.kind = SimFault::ReplyStatus, .command = 0x48, .value = 1}}, -1, false},
        {"status 2", {{.kind = SimFault::ReplyStatus, .command = 0x48, .value = 2}}, -1, false},
        {"status 0xFF", {{.kind = SimFault::ReplyStatus, .command = 0x48, .value = 0xFF}}, -1, false},
        {"status 1 and the record echoed",
         {{.kind = SimFault::ReplyStatus, .command = 0x48, .value = 1}, {.kind = SimFault::ReplyEcho, .command = 0x48}},
         -1, false},
        {"a reply to another command", {}, 0x8047, false},
        {"no reply", {{.kind = SimFault::NoReply, .command = 0x48}}, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim.Radio().ClearRecord();
        // Faults left from the case before would otherwise change this one's reply.
        sim.Radio().ClearFaults();
        sim.Radio().SetReplyCode(0x48, c.replyCode);
        prompts.Clear();
        for (const SIM_FAULT_DATA& f : c.faults)
            sim.Radio().AddFault(f);
        Click(CTunningGridDlg::kIdWrite);
        sim.Radio().SetReplyCode(0x48, -1);
        // The session has to end by itself within the ten seconds of Wait, even when no reply
        // comes.
        EXPECT_FALSE(dlg->SessionRunning());
        EXPECT_EQ(Messages(), std::vector<QString>{Text(c.taken ? TextId::RwWriteDone : TextId::RwCommFailed)});
        // A failed write is still followed by the close request; its payload, 0 or 1, is what
        // tells the radio how the session ended.
        EXPECT_EQ(sim.Radio().Requests(), (std::vector<std::uint16_t>{0x45, 0x48, 0x46}));
        EXPECT_EQ(sim.Radio().RequestPayloads(0x46), std::vector<Bytes>{{static_cast<std::uint8_t>(c.taken ? 0 : 1)}});
        EXPECT_EQ(sim.Radio().TuningRecord().size(), 730u);  // the radio got the whole record
    }
}

// A frequency typed with the user's decimal comma keeps its fraction; one
// that would lose digits is refused and the cell keeps its value.
TEST_F(TuningTable, FrequenciesTypedUnderADecimalComma)
{
    const char* comma = FindCommaLocaleName();
    // Without such a locale the test cannot set up its condition, so it is skipped rather than
    // failed.
    if (comma == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    ScopedEnv user("LC_ALL", comma);
    // The dialog was already built in SetUp, so the separator has to be looked up when the text is
    // read, not when the dialog is made.
    const DecimalSeparatorScope separator(u',');
    Band(136, 174);
    sim.Radio().SetTuningRecord(RadioRecord(1000));
    Click(CTunningGridDlg::kIdRead);
    prompts.Clear();
    auto type = [this](int row, int col, const QString& text) {
        dlg->OnFrequencyGridClick(row, col);
        // An ASSERT inside the lambda leaves the lambda alone, so the test goes on with its later
        // checks.
        ASSERT_TRUE(dlg->FrequencyEditors()->IsOpen());
        dlg->FrequencyEditors()->TextEditor()->setText(text);
        Leave(dlg->FrequencyEditors()->TextEditor());
    };
    type(1, 1, "136,012345");
    EXPECT_EQ(dlg->FrequencyGrid()->TextMatrix(1, 1), "136.012350");
    // A point is accepted as well under a decimal comma, and the grid shows its values with a
    // point either way.
    type(2, 3, "146.5");
    EXPECT_EQ(dlg->FrequencyGrid()->TextMatrix(2, 3), "146.500000");
    const QString before = dlg->FrequencyGrid()->TextMatrix(1, 2);
    // Two separators leave no single reading of the number, so the text is refused instead of
    // being cut at the second comma.
    type(1, 2, "140,05,1");
    EXPECT_EQ(dlg->FrequencyGrid()->TextMatrix(1, 2), before);
    EXPECT_EQ(Messages(), std::vector<QString>{Text(TextId::TypedFrequencyUnreadable).arg("140,05,1", ",")});

    prompts.Clear();
    Click(CTunningGridDlg::kIdWrite);
    EXPECT_EQ(Messages(), std::vector<QString>{Text(TextId::RwWriteDone)});
    RADIO_TUNING_DATA w;
    const Bytes written = sim.Radio().TuningRecord();
    ASSERT_EQ(written.size(), w.bytes.size());
    std::copy(written.begin(), written.end(), w.bytes.begin());
    EXPECT_EQ(w.Slot32(kRxFrequencySlot), 136012350u);
    // Grid column 3 is index 2, and two slots per frequency put it 4 slots on.
    EXPECT_EQ(w.Slot32(kTxFrequencySlot + 4), 146500000u);
}

TEST_F(TuningTable, SaveAndOpenTheDataFile)
{
    TempDir dir{"tunebat"};
    const QString path = QString::fromStdU16String((dir.Path() / "table.bat").u16string());
    // Before any table: Write and Save do nothing.
    Click(CTunningGridDlg::kIdWrite);
    Click(CTunningGridDlg::kIdSave);
    // This looks at every prompt, not just messages, so it also proves that Save did not ask for a
    // file name.
    EXPECT_TRUE(prompts.Questions().empty());
    EXPECT_TRUE(sim.Radio().Wire().empty());

    Band(136, 174);
    sim.Radio().SetTuningRecord(RadioRecord(777));
    Click(CTunningGridDlg::kIdRead);
    // The answer must be queued before the click, because the prompt comes up while the click is
    // being handled.
    prompts.AnswerFile(path);
    Click(CTunningGridDlg::kIdSave);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_EQ(bytes.size(), 706);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 39);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0);

    // The copy takes in the heading row and the label column, so the comparison after reopening
    // covers the labels as well as the values.
    std::vector<QString> shown;
    for (int r = 0; r < dlg->TuningGrid()->Rows(); ++r)
        for (int c = 0; c < 9; ++c)
            shown.push_back(Cell(r, c));
    // The fresh dialog has no table, so what it shows afterwards can come from the file alone.
    Open();
    prompts.AnswerFile(path);
    Click(CTunningGridDlg::kIdOpen);
    ASSERT_EQ(dlg->TuningGrid()->Rows(), 38);
    std::vector<QString> opened;
    for (int r = 0; r < dlg->TuningGrid()->Rows(); ++r)
        for (int c = 0; c < 9; ++c)
            opened.push_back(Cell(r, c));
    EXPECT_EQ(opened, shown);

    // A file the table cannot hold, or no file at all (a folder, a file the
    // disk fails to read), leaves the grid as it was and says why.
    QFile bad(path);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // 707 bytes is one more than a full file. The first two also read as 0x0101 = 257 points,
    // above the 80 allowed.
    bad.write(QByteArray(707, '\1'));
    // Closing flushes the buffered bytes to disk before the dialog opens the same path.
    bad.close();
    std::filesystem::create_directory(dir.Path() / "folder.bat");
    const QString folder = QString::fromStdU16String((dir.Path() / "folder.bat").u16string());
    const struct
    {
        QString file;
        QString message;
    } refused[] = {
        {path, Text(TextId::TuningFileNotData)},
        {folder, QString::fromStdU16String(FileReadFaultText(FileReadFault::Folder))},
        {QStringLiteral("/proc/self/mem"), QString::fromStdU16String(FileReadFaultText(FileReadFault::ReadError))},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.file.toStdString());
        prompts.Clear();
        prompts.AnswerFile(r.file);
        Click(CTunningGridDlg::kIdOpen);
        EXPECT_EQ(dlg->TuningGrid()->Rows(), 38);
        std::vector<QString> kept;
        // The loop's r hides the case r. The message check below stands outside the loop and sees
        // the case again.
        for (int r = 0; r < dlg->TuningGrid()->Rows(); ++r)
            for (int c = 0; c < 9; ++c)
                kept.push_back(Cell(r, c));
        EXPECT_EQ(kept, shown);
        EXPECT_EQ(Messages(), std::vector<QString>{r.message});
    }

    // A save that cannot be written (into a folder) says so and leaves
    // what the path holds; a save that is written says nothing.
    prompts.Clear();
    prompts.AnswerFile(folder);
    Click(CTunningGridDlg::kIdSave);
    EXPECT_EQ(Messages(), std::vector<QString>{Text(TextId::TuningFileWriteFailed)});
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "folder.bat"));
    prompts.Clear();
    prompts.AnswerFile(path);
    Click(CTunningGridDlg::kIdSave);
    EXPECT_TRUE(Messages().empty());
    // The path held 707 bytes, so a size of 706 shows that the save replaces the old content and
    // leaves no tail behind.
    EXPECT_EQ(QFileInfo(path).size(), 706);
}

// A save of a valid file just opened writes its bytes as they were read:
// the bits a cell does not show (the low four of rows 2..4, a 0xFFFF slot
// there shown as 4095), the point slots past the point count and a
// frequency slot holding no frequency (0xFFFFFFFF, shown 4294.967295) stay as
// they are. A frequency typed shows as the save writes it, to 10 Hz, and
// comes back so.
TEST_F(TuningTable, ASaveOfAFileJustOpenedWritesItsBytesAsRead)
{
    TempDir dir{"tunekeep"};
    const QString opened = QString::fromStdU16String((dir.Path() / "opened.bat").u16string());
    const QString saved = QString::fromStdU16String((dir.Path() / "saved.bat").u16string());
    RADIO_TUNING_DATA r;
    SetDefaultSlots(r);
    // Writing back what the cells show would change both slots: 0xFFFF is shown as 4095 and would
    // become 0xFFF0, and 0x1237 would lose its low 7 and become 0x1230.
    r.SetSlot(1, 0xFFFF);
    r.SetSlot(10, 0x1237);
    // With 39 points the slots from 39 up to kMaxPoints have no cell. Distinct values make a loss
    // or a mix-up between the two tables visible.
    for (int k = 39; k < kMaxPoints; ++k) {
        r.SetSlot(kPointTableA + k, static_cast<std::uint16_t>(1000 + k));
        r.SetSlot(kPointTableB + k, static_cast<std::uint16_t>(2000 + k));
    }
    for (int c = 0; c < 8; ++c) {
        r.SetSlot32(kRxFrequencySlot + 2 * c, 136012340u + 10u * c);
        // Passing this value through the 10 Hz rounding would give 4294967300, which no longer
        // fits in 32 bits, so it has to be kept as read.
        r.SetSlot32(kTxFrequencySlot + 2 * c, c == 7 ? 0xFFFFFFFFu : 150000000u + 10u * c);
    }
    const std::vector<std::uint8_t> file = EncodeDataFile(r, 39);
    {
        // The block ends the life of the QFile, which closes and flushes it before the dialog
        // reads the path.
        QFile out(opened);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<qint64>(file.size()));
    }
    const auto bytesOf = [](const QString& path) {
        QFile in(path);
        // EXPECT is used because ASSERT needs a function returning void, and this lambda returns
        // the bytes.
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray b = in.readAll();
        return std::vector<std::uint8_t>(b.begin(), b.end());
    };
    prompts.AnswerFile(opened);
    Click(CTunningGridDlg::kIdOpen);
    ASSERT_EQ(dlg->TuningGrid()->Rows(), 38);
    EXPECT_EQ(Cell(2, 1), "4095");
    EXPECT_EQ(dlg->FrequencyGrid()->TextMatrix(2, 8), "4294.967295");
    prompts.AnswerFile(saved);
    Click(CTunningGridDlg::kIdSave);
    EXPECT_TRUE(bytesOf(saved) == file) << "the save rewrote bytes of the file opened";

    // A frequency typed to the Hz: shown, saved and opened again to 10 Hz.
    dlg->OnFrequencyGridClick(1, 3);
    ASSERT_TRUE(dlg->FrequencyEditors()->IsOpen());
    dlg->FrequencyEditors()->TextEditor()->setText("146.012345");
    Leave(dlg->FrequencyEditors()->TextEditor());
    EXPECT_EQ(dlg->FrequencyGrid()->TextMatrix(1, 3), "146.012350");
    prompts.AnswerFile(saved);
    Click(CTunningGridDlg::kIdSave);
    std::vector<std::uint8_t> expected = file;
    // The offset is the two count bytes plus two bytes per slot; column 3 is index 2, so 4 slots
    // on. With just this value replaced, the comparison shows that one edit does not make the save
    // rewrite the other cells.
    byte_order::PutU32(expected.data() + 2 + 2 * (kRxFrequencySlot + 4), 146012350u);
    EXPECT_TRUE(bytesOf(saved) == expected);
    Open();
    prompts.AnswerFile(saved);
    Click(CTunningGridDlg::kIdOpen);
    EXPECT_EQ(dlg->FrequencyGrid()->TextMatrix(1, 3), "146.012350");
}

TEST_F(TuningTable, DefaultOnTheSelectedBand)
{
    // The default table takes its band from these two globals, not from the radio: 400 - 350 + 1 =
    // 51 points, seven rows per table and 28 + 2 * 7 = 42 rows. Nothing is sent.
    g_dRadioMinRxFreq = 350;
    g_dRadioMaxRxFreq = 400;
    Click(CTunningGridDlg::kIdDefault);
    EXPECT_TRUE(sim.Radio().Wire().empty());
    EXPECT_EQ(dlg->PointCount(), 51);
    EXPECT_EQ(dlg->TuningGrid()->Rows(), 42);
    EXPECT_EQ(Cell(1, 1), "2048");
    EXPECT_EQ(Cell(17, 1), "65536");
    // The frequencies come from the test frequencies set in SetUp, not from the band's default
    // pairs: 401.5 in the first receive cell and 451.5 + 7 = 458.5 in the last transmit cell.
    EXPECT_EQ(dlg->FrequencyGrid()->TextMatrix(1, 1), "401.500000");
    EXPECT_EQ(dlg->FrequencyGrid()->TextMatrix(2, 8), "458.500000");
    // A band the tables cannot hold: text 427, the grid stays.
    g_dRadioMinRxFreq = 100;
    g_dRadioMaxRxFreq = 520;
    // 520 - 100 + 1 = 421 points are above the limit of 80. The check must come before the grid is
    // changed, since the earlier 42 rows stay.
    Click(CTunningGridDlg::kIdDefault);
    EXPECT_EQ(Messages(), std::vector<QString>{Text(TextId::RwCommFailed)});
    EXPECT_EQ(dlg->TuningGrid()->Rows(), 42);
}

TEST_F(TuningTable, RowsShownByModel)
{
    const struct
    {
        const char16_t* model;
        bool row3;
        bool row26;
    } cases[] = {{u"QV465", false, false}, {u"QL625", true, false}, {u"QV435", false, true}};
    for (const auto& c : cases) {
        // The model is set before the dialog is opened again, so that each case starts with a
        // dialog built under its own model.
        g_strRadioModel = c.model;
        Open();
        Click(CTunningGridDlg::kIdDefault);
        // A row that does not apply gets height 0 but stays in the grid, so the row numbers used
        // by the cell rules are the same for these models.
        EXPECT_EQ(dlg->TuningGrid()->RowHeight(3) > 0, c.row3);
        EXPECT_EQ(dlg->TuningGrid()->RowHeight(26) > 0, c.row26);
        EXPECT_EQ(dlg->TuningGrid()->RowHeight(27) > 0, c.row26);
        EXPECT_EQ(dlg->TuningGrid()->RowHeight(8), 0);
        EXPECT_EQ(Cell(26, 0), Text(c.row26 ? TextId::TuningRow26Qv435 : TextId::TuningRow26));
    }
}

TEST_F(TuningTable, NoCloseWhileTheSessionRuns)
{
    // Holding back the reply to the read keeps the session running long enough to try to close the
    // dialog.
    sim.Radio().AddFault({.kind = SimFault::Delay, .command = 0x47, .value = 300});
    // The button is pressed directly because Click would wait for the session to end.
    dlg->findChild<QPushButton*>(QString::number(CTunningGridDlg::kIdRead))->click();
    ASSERT_TRUE(dlg->SessionRunning());
    EXPECT_TRUE(dlg->BusyLabel()->text().startsWith(Text(TextId::RwStatusDone)));
    // Both ways out are tried, the Exit button and the window's own close, and neither may hide
    // the dialog while the session runs.
    dlg->findChild<QPushButton*>(QString::number(CTunningGridDlg::kIdExit))->click();
    dlg->close();
    EXPECT_TRUE(dlg->isVisible());
    Wait();
    EXPECT_FALSE(dlg->SessionRunning());
    EXPECT_TRUE(dlg->BusyLabel()->text().isEmpty());
    // The session was closed before the message.
    EXPECT_EQ(sim.Radio().Requests().back(), 0x46);
    // The same button works once the session is over, so the refusal lasts no longer than the
    // session.
    dlg->findChild<QPushButton*>(QString::number(CTunningGridDlg::kIdExit))->click();
    EXPECT_FALSE(dlg->isVisible());
}

} // namespace
