// The tuning table of the repeater model, driven through its buttons and
// in-place edits against the loopback repeater: read, write, cancel, grid
// rules, defaults, the 292-byte file and the link caption.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <thread>

#include "common/FileReadText.h"
#include "common/LangText.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "common/TextIdsTuning.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "pages/base/GridCellEditors.h"
#include "radiolink/CommProgress.h"
#include "repeater/BaseSock.h"
#include "repeater/RepeaterLink.h"
#include "support/RepeaterPeer.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "tuning/TunningGridDlg.h"
#include "tuning/TuningFixture.h"

namespace {

using namespace tuning_test;

// Opens the repeater's tuning dialog on a live link to the loopback peer, works its buttons and
// cell editors, then compares grid cells, messages and the lines the peer received. Reads and
// writes run as a session while the test turns the event loop, so Click normally waits for the
// session to end. File answers must be queued in prompts before the click that asks for them, and
// prompts are cleared where a test counts messages afresh. Grid columns count points from 1, the
// record from 0.
QString Key(const char* key)
{
    return QString::fromStdU16String(GetLangTextByKeyStatic(key));
}

// Members are destroyed in reverse order, so the dialog goes before the link it points to, and the
// link before the peer.
class RepeaterTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(link.Create());  // the link's own timings
        ASSERT_TRUE(link.Connect(u"127.0.0.1", peer.Port(), REPEATER_LINK_TIMING_DATA{}.connectTimeoutMs));
        Open();
    }
    // Also gives a test a second, fresh dialog: the new one is built before the assignment
    // destroys the old one.
    void Open()
    {
        dlg = std::make_unique<CTunningGridDlg>();
        dlg->SetRepeaterLink(&link);
        // The reads wait for each answer as long as always; the pauses of a
        // write, which give a repeater time to store each value, are cut to
        // a fiftieth (the loopback repeater stores at once).
        dlg->SetRepeaterTiming(dlg->QueryWaitMs(), 0.02);
        dlg->show();
    }
    // Buttons carry their command number as object name. Passing wait as false returns with the
    // session still running, for tests that look at it or interrupt it. A failed ASSERT here
    // leaves only this helper, not the calling test.
    void Click(int id, bool wait = true)
    {
        auto* b = dlg->findChild<QPushButton*>(QString::number(id));
        ASSERT_NE(b, nullptr) << id;
        b->click();
        if (wait)
            Wait();
    }
    // Turns this thread's event loop until the session ends or 15 seconds pass. The last call
    // delivers what was queued as it ended. A time-out is no failure by itself; the checks after
    // it must notice.
    void Wait()
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (dlg->SessionRunning() && std::chrono::steady_clock::now() < until) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        QCoreApplication::processEvents();
    }
    // Goes through the same click handler as a user's click, then puts the text in whole, without
    // key events; the cell takes or refuses it when Leave ends the edit.
    void TypeInto(int row, int col, const QString& text)
    {
        dlg->OnTuningGridClick(row, col);
        CGridCellEditors* e = dlg->TuningEditors();
        ASSERT_EQ(e->OpenEditor(), CGridCellEditors::Editor::Text) << row << "," << col;
        e->TextEditor()->setText(text);
        Leave(e->TextEditor());
    }
    std::vector<QString> Messages() const
    {
        std::vector<QString> out;
        for (const auto& q : prompts.Questions())
            if (q.kind == ScriptedPrompts::Kind::Message)
                out.push_back(q.message.text);
        return out;
    }
    QString Cell(int row, int col) const { return dlg->TuningGrid()->TextMatrix(row, col); }
    std::vector<QString> AllCells() const
    {
        std::vector<QString> out;
        for (int r = 0; r < dlg->TuningGrid()->Rows(); ++r)
            for (int c = 0; c < 9; ++c)
                out.push_back(Cell(r, c));
        return out;
    }
    // Each value tells its point, so a misplaced one shows: BPF point 2 is 420025000 Hz with 902.
    // The deviation triples start with the frequency instead of a point number.
    void FillPeer()
    {
        peer.SetTestClock(1470);
        std::vector<RepeaterPeer::TestTriple> bpf, pow, dev;
        for (long k = 0; k < 8; ++k) {
            bpf.push_back({k, 400025000 + k * 10000000, 900 + k});
            pow.push_back({k, 400012500 + k * 10000000, 1200 + k});
            dev.push_back({400012500 + k * 10000000, 2000 + k, 1500 + k});
        }
        peer.SetTestPoints(0, bpf);
        peer.SetTestPoints(1, pow);
        peer.SetTestPoints(2, pow);
        peer.SetTestDeviation(0, dev);
        peer.SetTestDeviation(1, dev);
        std::vector<long> sql;
        for (long i = 0; i < 64; ++i)
            sql.push_back(300 + i);
        peer.SetTestSquelch(sql);
    }

    LanguageScope language;
    ScriptedPrompts prompts;
    // The upper limit of 470 MHz makes Default give clock 1424 and a first receive frequency of
    // 400.0800.
    ConfigScope config{{u"ECX6585", 400.0, 470.0}};
    RepeaterPeer peer;
    BaseSock link;
    std::unique_ptr<CTunningGridDlg> dlg;
};

TEST_F(RepeaterTable, ReadQueriesEveryItemAndFillsTheGrid)
{
    FillPeer();
    // DEV_HIGH does not answer: its row stays as it was, the read still ends with 235.
    peer.SetTestAnswer("DEV_HIGH", {});
    Click(CTunningGridDlg::kIdRead);
    // The item without an answer is still asked for, in its place at the end.
    EXPECT_EQ(peer.TestQueries(),
              (std::vector<std::string>{"CLOCK", "BPF", "POWLOW", "POWHIGH", "SQL", "DEV_LOW", "DEV_HIGH"}));
    EXPECT_EQ(Messages(), std::vector<QString>{Text(TextId::RwReadDone)});
    ASSERT_EQ(dlg->TuningGrid()->Rows(), 18);
    EXPECT_EQ(Cell(1, 1), "1470");
    EXPECT_EQ(Cell(1, 0), Key("clock128"));
    EXPECT_EQ(Cell(16, 0), Key("dcoffset"));
    EXPECT_EQ(Cell(5, 0), Text(5204));
    EXPECT_EQ(Cell(2, 1), "400.0250");
    EXPECT_EQ(Cell(3, 8), "470.0125");   // from DEV_LOW, after POWLOW
    EXPECT_EQ(Cell(4, 3), "902");
    EXPECT_EQ(Cell(12, 1), "333");       // SQL number 33
    EXPECT_EQ(Cell(16, 2), "1501");
    // A new record holds zeros, so the unanswered row shows 0.
    EXPECT_EQ(Cell(17, 1), "0");
    for (int r = 1; r < 18; ++r)
        EXPECT_GT(dlg->TuningGrid()->RowHeight(r), 0) << r;
}

TEST_F(RepeaterTable, LinkDownShowsCheckconOnce)
{
    // The defaults give the grid contents worth comparing; an empty grid would stay equal even if
    // a failed read cleared it.
    Click(CTunningGridDlg::kIdDefault);
    const std::vector<QString> before = AllCells();
    link.Close();
    Click(CTunningGridDlg::kIdRead);
    EXPECT_EQ(Messages(), std::vector<QString>{Key("checkcon")});
    EXPECT_EQ(AllCells(), before);
    prompts.Clear();
    Click(CTunningGridDlg::kIdWrite);
    EXPECT_EQ(Messages(), std::vector<QString>{Key("checkcon")});
    EXPECT_TRUE(peer.TestCommands().empty());
}

TEST_F(RepeaterTable, WriteSendsTheEditedTable)
{
    Click(CTunningGridDlg::kIdDefault);
    // Column 3 is point 2, so this value returns as the last field of the third DEV_HIGH line,
    // index 38 + 2 = 40.
    TypeInto(16, 3, "1600");
    TypeInto(1, 1, "70000");
    Click(CTunningGridDlg::kIdWrite, false);
    ASSERT_TRUE(dlg->SessionRunning());
    EXPECT_TRUE(dlg->Progress()->isVisible());
    // The dialog does not close while the write runs.
    dlg->close();
    EXPECT_TRUE(dlg->isVisible());
    Wait();
    EXPECT_FALSE(dlg->Progress()->isVisible());
    EXPECT_EQ(Messages(), std::vector<QString>{Text(TextId::RwWriteDone)});
    ASSERT_TRUE(peer.WaitFor([&] { return peer.TestCommands().size() == 113u; }));
    const std::vector<std::string> lines = peer.TestCommands();
    EXPECT_EQ(lines.front(), "CLOCK65535;");
    EXPECT_EQ(lines[40], "DEV_HIGH2,424012500,2400,1600;");
    EXPECT_EQ(lines.back(), "MODE0;");
    EXPECT_EQ(dlg->Progress()->Bar()->value(), 14);
}

TEST_F(RepeaterTable, ExitDuringTheWriteCancelsIt)
{
    // At full length the pauses add up to about 16 seconds, leaving time to press Exit in
    // mid-write. This replaces the short pauses set by Open.
    dlg->SetRepeaterTiming(dlg->QueryWaitMs(), 1.0);  // the write's own pauses
    Click(CTunningGridDlg::kIdDefault);
    Click(CTunningGridDlg::kIdWrite, false);
    ASSERT_TRUE(peer.WaitFor([&] { return peer.TestCommands().size() >= 3; }));
    Click(CTunningGridDlg::kIdExit, false);
    EXPECT_TRUE(dlg->isVisible());
    Wait();
    EXPECT_FALSE(dlg->SessionRunning());
    EXPECT_FALSE(dlg->Progress()->isVisible());
    EXPECT_TRUE(Messages().empty());
    link.Close();
    ASSERT_TRUE(peer.WaitForClientClose());  // every line sent has arrived
    const std::vector<std::string> lines = peer.TestCommands();
    // The twentieth line of a full write is the SAVE2 that ends the POWLOW block, so fewer means
    // the write stopped early.
    EXPECT_LT(lines.size(), 20u);
    EXPECT_NE(lines.back(), "MODE0;");
    // With no session left to cancel, the same button now closes the dialog.
    Click(CTunningGridDlg::kIdExit);
    EXPECT_FALSE(dlg->isVisible());
}

TEST_F(RepeaterTable, CellLimitsAndRefusals)
{
    Click(CTunningGridDlg::kIdDefault);
    EXPECT_EQ(Cell(1, 1), "1424");
    TypeInto(1, 1, "70000");
    EXPECT_EQ(Cell(1, 1), "65535");
    TypeInto(4, 1, "5000");
    EXPECT_EQ(Cell(4, 1), "4095");
    const QString row9 = Cell(9, 1);
    // Row 9 refuses out-of-range input instead of limiting it: the old value stays and one message
    // names 0 and 65535.
    for (const char* typed : {"-3", "70000"}) {
        prompts.Clear();
        TypeInto(9, 1, typed);
        EXPECT_EQ(Cell(9, 1), row9) << typed;
        ASSERT_EQ(Messages().size(), 1u) << typed;
        EXPECT_EQ(Messages()[0], Text(TextId::RepeaterTuningValueRange).arg(0).arg(65535));
    }
    // The grid keeps the text as typed. Rounding to whole hertz comes when the record takes it:
    // 154985000.5 becomes 154985001 in point 3.
    TypeInto(2, 4, "154.9850005");
    EXPECT_EQ(Cell(2, 4), "154.9850005");
    // The record takes the grid on Save.
    TempDir dir{"reptune"};
    const QString path = QString::fromStdU16String((dir.Path() / "rep.bat").u16string());
    prompts.AnswerFile(path);
    Click(CTunningGridDlg::kIdSave);
    EXPECT_EQ(dlg->RepeaterRecord().RxHz(3), 154985001u);
    EXPECT_EQ(dlg->RepeaterRecord().Value(9, 0), row9.toUInt());
    // Row 1 holds one value: column 2 opens nothing.
    dlg->OnTuningGridClick(1, 2);
    EXPECT_NE(dlg->TuningEditors()->OpenEditor(), CGridCellEditors::Editor::Text);
}

// A frequency row takes "435.5" and "435,5" with the fraction under a user's
// decimal comma; where the user's separator is ".", "435,5" is refused with
// a message and the cell keeps its value. Never 435.
TEST_F(RepeaterTable, TypedFrequenciesKeepTheirFractionOrAreRefused)
{
    const char* comma = FindCommaLocaleName();
    if (comma == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    TempDir dir{"reptune"};
    const QString path = QString::fromStdU16String((dir.Path() / "rep.bat").u16string());
    for (bool userComma : {true, false}) {
        ScopedEnv user("LC_ALL", userComma ? comma : "C.UTF-8");
        const DecimalSeparatorScope separator(userComma ? u',' : u'.');
        for (const char* typed : {"435.5", "435,5"}) {
            SCOPED_TRACE(std::string(typed) + (userComma ? " under ," : " under ."));
            // Resetting to the defaults undoes the edit of the previous pass, so a refused text is
            // compared with 412.0125 and not with 435.5.
            Click(CTunningGridDlg::kIdDefault);
            prompts.Clear();
            const QString before = Cell(3, 2);
            TypeInto(3, 2, typed);
            // Of the four combinations this one alone is refused; a point is read as the decimal
            // mark under either setting.
            const bool refused = !userComma && std::string(typed) == "435,5";
            prompts.AnswerFile(path);
            Click(CTunningGridDlg::kIdSave);
            if (refused) {
                EXPECT_EQ(Cell(3, 2), before);
                ASSERT_EQ(Messages().size(), 1u);
                EXPECT_EQ(Messages()[0], Text(TextId::TypedFrequencyUnreadable).arg("435,5", "."));
                EXPECT_EQ(dlg->RepeaterRecord().TxHz(1), 412012500u);  // the default of point 2
            } else {
                EXPECT_TRUE(Messages().empty());
                EXPECT_EQ(dlg->RepeaterRecord().TxHz(1), 435500000u);
            }
        }
    }
}

TEST_F(RepeaterTable, DefaultByBand)
{
    struct Case
    {
        double minMhz, maxMhz;
        const char* clock;
        const char* rx1;
    };
    // The lower limit makes no difference in these cases: 450 to 512 still starts at 400.0800, and
    // 350 to 390 takes the same set. An upper limit of exactly 520 gives 450.0800.
    const Case cases[] = {
        {136, 174, "1470", "136.0250"},
        {400, 520, "1424", "450.0800"},
        {400, 470, "1424", "400.0800"},
        {350, 390, "1424", "400.0800"},
        {450, 512, "1424", "400.0800"},
    };
    for (const Case& c : cases) {
        // The band is set through the globals, and Default reads it at the click, so one dialog
        // serves all the cases.
        g_dRadioMinRxFreq = c.minMhz;
        g_dRadioMaxRxFreq = c.maxMhz;
        Click(CTunningGridDlg::kIdDefault);
        EXPECT_EQ(Cell(1, 1), c.clock) << c.maxMhz;
        EXPECT_EQ(Cell(2, 1), c.rx1) << c.maxMhz;
    }
    EXPECT_TRUE(peer.TestCommands().empty());
}

TEST_F(RepeaterTable, FileOfASavedReadOpensToTheSameGrid)
{
    FillPeer();
    Click(CTunningGridDlg::kIdRead);
    TempDir dir{"reptune"};
    const QString path = QString::fromStdU16String((dir.Path() / "rep.bat").u16string());
    prompts.AnswerFile(path);
    Click(CTunningGridDlg::kIdSave);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The clock takes 4 bytes, the two frequency rows 2 * 8 * 4 = 64, and rows 4 to 17 take 14 * 8
    // * 2 = 224: 292 together.
    EXPECT_EQ(file.readAll().size(), 292);
    const std::vector<QString> shown = AllCells();
    // A new dialog has none of the read values, so an equal grid must come from the file.
    Open();
    prompts.AnswerFile(path);
    Click(CTunningGridDlg::kIdOpen);
    EXPECT_EQ(AllCells(), shown);

    // A file cut short fills the start of the record and leaves the rest as
    // it was, without a message; a folder or a file the disk fails to read
    // leaves the grid as it was and says why.
    const auto write = [&dir](const char* name, const QByteArray& bytes) {
        const QString file = QString::fromStdU16String((dir.Path() / name).u16string());
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return file;
    };
    std::filesystem::create_directory(dir.Path() / "folder.bat");
    const QString folder = QString::fromStdU16String((dir.Path() / "folder.bat").u16string());
    // On Linux /proc/self/mem can be opened, but reading from offset 0 fails because nothing is
    // mapped there, which gives a read error after a good open.
    const std::pair<QString, FileReadFault> unread[] = {{folder, FileReadFault::Folder},
                                                        {QStringLiteral("/proc/self/mem"), FileReadFault::ReadError}};
    for (const auto& [file, fault] : unread) {
        SCOPED_TRACE(file.toStdString());
        prompts.Clear();
        prompts.AnswerFile(file);
        Click(CTunningGridDlg::kIdOpen);
        EXPECT_EQ(AllCells(), shown);
        EXPECT_EQ(prompts.MessageTexts(), QStringList{QString::fromStdU16String(FileReadFaultText(fault))});
    }
    // A save that cannot be written says so.
    prompts.Clear();
    prompts.AnswerFile(folder);
    Click(CTunningGridDlg::kIdSave);
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::TuningFileWriteFailed)});
    const QString receiveBefore = Cell(2, 1);
    ASSERT_NE(Cell(1, 1), QStringLiteral("7"));
    prompts.Clear();
    // The length is given because the bytes contain zeros, which would otherwise end the string.
    // Four bytes cover just the clock, lowest byte first, so it becomes 7.
    prompts.AnswerFile(write("cut.bat", QByteArray("\x07\0\0\0", 4)));
    Click(CTunningGridDlg::kIdOpen);
    EXPECT_EQ(Cell(1, 1), QStringLiteral("7")) << "the clock comes from the file";
    EXPECT_EQ(Cell(2, 1), receiveBefore) << "the rest of the record stays";
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
}

TEST_F(RepeaterTable, CaptionFollowsTheLink)
{
    EXPECT_TRUE(dlg->windowTitle().endsWith(Key("netok")));
    link.Close();
    // The caption's next tick shows the link down.
    int ticks = 0;
    // Qt calls slots in the order they were connected, so a caption slot connected earlier has
    // already run when ticks reaches 1.
    QObject::connect(&dlg->CaptionTimer(), &QTimer::timeout, dlg.get(), [&ticks] { ++ticks; });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (ticks == 0 && std::chrono::steady_clock::now() < until) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_GT(ticks, 0) << "the caption timer never ran";
    EXPECT_EQ(dlg->windowTitle(), dlg->CaptionBase() + Key("netxx"));
}

} // namespace
