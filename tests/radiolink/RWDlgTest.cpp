// The read/write dialog and its radio sessions, end to end against the radio
// simulator: the dialog is driven through its controls, the session runs on
// its worker, the simulator checks what arrives on the wire.
#include "radiolink/RWDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/RadioIdentity.h"
#include "common/Settings.h"
#include "common/TextIdsModel.h"
#include "common/TextIdsRadiolink.h"
#include "common/TextIdsShared.h"
#include "model/MachineData.h"
#include "radiolink/PasInputDlg.h"
#include "radiolink/RadioComm.h"
#include "radiolink/RadioDrives.h"
#include "radiolink/RadioModelDlg.h"
#include "radiolink/RadioSession.h"
#include "support/ModelSupport.h"
#include "support/RadioSimulator.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// Runs the read/write dialog against a simulated radio and checks the sides a session touches: the
// controls and messages, the program's globals and files, and the requests the simulator recorded.
// RWDlgTest sets up a matching configuration and radio; a test then changes one of them, calls Run
// and inspects the dialog that Run hands back. PasswordTyper answers password prompts from a
// timer, and ScriptedPrompts records the messages and supplies answers to questions. Faults,
// markers and answers have to be in place before the start button is pressed, because the session
// runs on its own worker.
QString Text(int id)
{
    return QString::fromStdU16String(CLangText::GetLangString(id));
}

// A file that cannot be opened gives an empty vector and no error, so callers compare sizes or
// contents before they rely on the bytes.
Bytes ReadBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Low byte first. There is no range check: the caller makes sure that four bytes exist from this
// offset on.
void WriteLe32(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Records what the dialog asks of the main window.
class RecordingRwHost final : public IRadioRwHost
{
public:
    // The calls are kept in order, so a test can compare the whole sequence and not only which
    // calls were made.
    void CloseAllPages() override { m_Calls.push_back("close-pages"); }
    void RefreshTitle() override { m_Calls.push_back("title"); }
    void RebuildTree() override { m_Calls.push_back("tree"); }
    void RebuildMenu() override { m_Calls.push_back("menu"); }
    // Answers from the field below, which starts as false, and not from g_KeysMasked, which SetUp
    // sets to true.
    bool KeysMasked() const override { return m_KeysMasked; }
    void ShowOutcome(const QString& text) override { m_Outcomes.push_back(text); }

    std::vector<std::string> m_Calls;
    QStringList m_Outcomes;
    bool m_KeysMasked = false;
};

// Stands in for the user at the password prompt: each prompt that opens is
// answered with the next text (typed, then OK) or cancelled (no text).
class PasswordTyper
{
public:
    explicit PasswordTyper(std::vector<std::optional<QString>> answers) : m_Answers(std::move(answers))
    {
        // Polling needs nothing but a running event loop, be it the one in QTest::qWait or one
        // that the prompt runs itself. The timer is a member, so the connection ends together with
        // the object it calls.
        QObject::connect(&m_Timer, &QTimer::timeout, [this] { Poll(); });
        m_Timer.start(5);
    }

    // One caption for each prompt handled, an unexpected one included, which lets tests check the
    // wording of first and repeated prompts.
    QStringList m_Captions;

    int Used() const { return static_cast<int>(m_Next); }

private:
    void Poll()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* prompt = qobject_cast<CPasInputDlg*>(widget);
            if (prompt == nullptr || !prompt->isVisible())
                continue;
            m_Captions.push_back(prompt->windowTitle());
            // An unexpected prompt is a failure, but it is still cancelled; otherwise the session
            // would wait for an answer until the time limit of WaitIdle.
            if (m_Next >= m_Answers.size()) {
                ADD_FAILURE() << "unexpected password prompt";
                QTest::mouseClick(prompt->CancelButton(), Qt::LeftButton);
                return;
            }
            // The index moves on before any input is sent, so a tick that arrives while that input
            // is handled cannot use the same answer twice.
            const std::optional<QString> answer = m_Answers[m_Next++];
            if (answer) {
                QTest::keyClicks(prompt->PasswordEdit(), *answer);
                QTest::mouseClick(prompt->OkButton(), Qt::LeftButton);
            } else {
                QTest::mouseClick(prompt->CancelButton(), Qt::LeftButton);
            }
            // One prompt per tick. The click may have closed the prompt, so the rest of the widget
            // list, taken before the click, is not walked any further.
            return;
        }
    }

    std::vector<std::optional<QString>> m_Answers;
    std::size_t m_Next = 0;
    QTimer m_Timer;
};

// Every global the sessions read or write, saved and restored.
struct SavedGlobals
{
    // The initialisers copy the globals at the moment the struct is built, so it has to exist
    // before anything changes them.
    std::u16string appDir = g_AppDir;
    int langOffset = g_LangOffset;
    // Only the pointer is kept; the object behind it is not copied or owned.
    CMachineData* machineData = g_pMachineData;
    bool modified = g_bConfigModified;
    bool readNotSaved = g_ReadNotSaved;
    std::u16string filePath = g_CurrentFilePath;
    bool keyCacheOk = g_bEncryptKeyCacheOk;
    std::vector<std::u16string> keyCache = g_EncryptKeyCache;
    bool keysMasked = g_KeysMasked;
    int settleMs = CRWDlg::ReadOpenSettleMs();

    void Restore() const
    {
        g_AppDir = appDir;
        g_LangOffset = langOffset;
        g_pMachineData = machineData;
        g_bConfigModified = modified;
        g_ReadNotSaved = readNotSaved;
        g_CurrentFilePath = filePath;
        g_bEncryptKeyCacheOk = keyCacheOk;
        g_EncryptKeyCache = keyCache;
        g_KeysMasked = keysMasked;
        CRWDlg::SetReadOpenSettleMs(settleMs);
        // Set to false and not to a saved value, so a test that stopped in the middle of a session
        // does not leave the next one looking busy.
        g_RwBusy.store(false);
    }
};

class RWDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::copy_file(fs::path(RADIO_RESOURCES_DIR) / "language(005).sys", m_Dir / "language(005).sys");
        g_AppDir = m_Dir.Wide();
        g_LangOffset = kLangOffsetEnglish;
        m_Data = std::make_unique<CMachineData>();
        // The global is a plain pointer into m_Data. TearDown puts the old one back while the
        // fixture's members still exist, so it does not outlive the object; the host pointer is
        // handled in the same way.
        g_pMachineData = m_Data.get();
        m_PreviousHost = SetRadioRwHost(&m_Host);
        CRWDlg::SetReadOpenSettleMs(0);
        // Needs m_Data, because Select ends by filling it with defaults.
        Select(u"QV465", 4, 1);
        // This and the next values are markers. A read that replaces the configuration changes all
        // of them, a read that fails early changes none, and the tests tell the cases apart by
        // that.
        g_CurrentFilePath = u"/keep/this.dat";
        g_bConfigModified = false;
        g_ReadNotSaved = false;
        g_bEncryptKeyCacheOk = true;
        g_EncryptKeyCache = {u"cached"};
        g_KeysMasked = true;
        // The same model and sub-type as the configuration, so a write passes the fit checks
        // unless a test changes one side.
        Radio().SetIdentity(u"QV465", 4);
    }
    void TearDown() override
    {
        SetRadioRwHost(m_PreviousHost);
        m_Saved.Restore();
    }

    // The configuration open in the program: model, sub-type and band, with
    // the model's defaults.
    void Select(std::u16string model, int subType, int band)
    {
        // Has to come before the next line, which moves the string out of model.
        g_nRadioKind = CRadioIdentity::GetModelFamily(model) == 1 ? 1 : 0;
        g_strRadioModel = std::move(model);
        g_byRadioSubType = static_cast<std::uint8_t>(subType);
        // The low four bits of the sub-type: 4 gives 4, while 18 (0x12) and 50 (0x32) both give 2.
        g_nSignalRegion = subType & 0x0F;
        g_nRadioFreqNo = band;
        // Band 0 is 136 to 174; any other index, 16 included, gets 400 to 470. The custom band
        // case therefore has the same limits as its radio and is refused all the same.
        g_dRadioMinRxFreq = band == 0 ? 136.0 : 400.0;
        g_dRadioMaxRxFreq = band == 0 ? 174.0 : 470.0;
        // Comes last, once the model and band globals are set. It also resets the fields of
        // m_Data, so a test sets its own values after calling Select.
        m_Data->SetDefaults();
    }

    CSimulatedRadio& Radio() { return m_Sim.Radio(); }

    // Puts a small file in the program's folder. The tests use it to switch on supermode or the
    // communication log, and do so before the dialog is built.
    void Marker(const char* name) { std::ofstream(m_Dir / name) << "1"; }

    // qWait keeps the event loop turning, so the dialog can take progress, prompts and the end of
    // the session from the worker while the test waits. Returns false if the session is still
    // running when the time is up.
    static bool WaitIdle(CRWDlg& dlg, int ms = 30000)
    {
        QElapsedTimer timer;
        timer.start();
        while (dlg.SessionRunning() && timer.elapsed() < ms)
            QTest::qWait(2);
        return !dlg.SessionRunning();
    }

    // The condition is evaluated once more at the end, so one that came true during the last wait
    // still counts.
    static bool WaitFor(const std::function<bool()>& condition, int ms = 10000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition() && timer.elapsed() < ms)
            QTest::qWait(2);
        return condition();
    }

    // Opens the dialog in a direction, presses its start button and waits
    // for the session to end; the dialog stays open for inspection.
    std::unique_ptr<CRWDlg> Run(int direction)
    {
        // The dialog is handed back alive, even if it has hidden itself, so its result, log and
        // controls can still be read. A wait that ran out is recorded as a failure but does not
        // stop the test.
        auto dlg = std::make_unique<CRWDlg>();
        dlg->SetDirection(direction);
        dlg->show();
        QTest::mouseClick(dlg->StartButton(), Qt::LeftButton);
        EXPECT_TRUE(WaitIdle(*dlg));
        return dlg;
    }

    // Without a result the check fails and Refused is only a filler, so a test that expects
    // Refused cannot pass by accident.
    RadioSessionOutcome Outcome(const CRWDlg& dlg)
    {
        EXPECT_TRUE(dlg.LastResult().has_value());
        return dlg.LastResult() ? dlg.LastResult()->outcome : RadioSessionOutcome::Refused;
    }

    // The commands that went to the radio, and the payload of the last one.
    std::vector<std::uint16_t> Requests() { return Radio().Requests(); }
    // Searches backwards past the radio's replies. Tests use it mostly for the close request,
    // whose payload is 0x00 after a normal end and 0x01 after an abort. With nothing sent it
    // returns an empty payload.
    Bytes LastRequestPayload()
    {
        const std::vector<SIM_WIRE_DATA> wire = Radio().Wire();
        for (auto it = wire.rbegin(); it != wire.rend(); ++it) {
            if (!it->fromRadio)
                return it->payload;
        }
        return {};
    }

    // A configuration file of another model, as a radio holds it: the saved
    // file with its own length in the root's data.
    Bytes RadioImageOfQv445(std::uint32_t radioId)
    {
        // Switches the open configuration to QV445 for the time of the save. The Select at the end
        // brings QV465 back with defaults, so a radio id that a test set before this call is lost
        // and has to be set again.
        Select(u"QV445", 2, 1);
        m_Data->m_DigitalSignalling.radioId = radioId;
        const fs::path path = m_Dir / "source.dat";
        EXPECT_TRUE(m_Data->SaveFile(path.u16string()));
        Bytes image = ReadBytes(path);
        // The four bytes at offset 24 are what the read session takes as the announced total; the
        // failure cases below overwrite the same field.
        WriteLe32(image, 24, static_cast<std::uint32_t>(image.size()));
        Select(u"QV465", 4, 1);
        return image;
    }

    // Members are built from the top down, so both savers take their copies before the simulator
    // and the prompts are created, and are destroyed after them.
    SavedGlobals m_Saved;
    ConfigGlobalsGuard m_ConfigGuard;
    TempDir m_Dir{"rwdlg"};
    std::unique_ptr<CMachineData> m_Data;
    CScopedRadioSimulator m_Sim;
    ScriptedPrompts m_Prompts;
    RecordingRwHost m_Host;
    IRadioRwHost* m_PreviousHost = nullptr;
};

// ---------------------------------------------------------------------------
// Write session

TEST_F(RWDlgTest, WriteSendsThePatchedImageInPiecesAndCloses)
{
    // Ten different bytes are spread over three identity fields, 4 + 4 + 2, so a field copied to
    // the wrong place or in the wrong order shows in the written image.
    RADIO_IDENTITY_DATA identity = Radio().Identity();
    const std::uint8_t carried[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::memcpy(identity.radio_bytes, carried, 4);
    std::memcpy(identity.identity_value32, carried + 4, 4);
    std::memcpy(identity.identity_value16, carried + 8, 2);
    Radio().SetIdentity(identity);

    auto dlg = Run(CRWDlg::kWrite);
    EXPECT_EQ(Outcome(*dlg), RadioSessionOutcome::Completed);
    EXPECT_EQ(m_Host.m_Outcomes, QStringList{Text(TextId::RwWriteDone)});
    EXPECT_TRUE(m_Prompts.MessageTexts().isEmpty()) << m_Prompts.MessageTexts().join("|").toStdString();
    // Pages have to be closed before anything else is asked of the main window.
    EXPECT_EQ(m_Host.m_Calls.front(), "close-pages");
    EXPECT_TRUE(Radio().ProtocolErrors().empty());

    // The radio received the saved file, patched, and its header sums hold.
    const Bytes saved = ReadBytes(m_Dir / "~~TempFile.dat");
    const Bytes written = Radio().LastWrittenImage();
    // Makes the fixed offsets below valid, and with more than 2048 bytes there are at least three
    // pieces to look at.
    ASSERT_GT(saved.size(), 2048u);
    ASSERT_EQ(written.size(), saved.size());
    EXPECT_TRUE(Radio().LastImageCheck().Ok());
    // The record is viewed as raw bytes to compare it by offset with the image: record 156 goes to
    // 122, 160 to 126, 152 to 128, and the 80 bytes from 68 go to 228 up to 307.
    const auto* record = reinterpret_cast<const std::uint8_t*>(&identity);
    EXPECT_TRUE(std::equal(written.begin() + 122, written.begin() + 126, record + 156));
    EXPECT_TRUE(std::equal(written.begin() + 126, written.begin() + 128, record + 160));
    EXPECT_TRUE(std::equal(written.begin() + 128, written.begin() + 132, record + 152));
    EXPECT_TRUE(std::equal(written.begin() + 228, written.begin() + 308, record + 68));
    // From byte 308 on the image is the saved file unchanged; the patches stay within the bytes
    // before it.
    EXPECT_TRUE(std::equal(written.begin() + 308, written.end(), saved.begin() + 308));

    // Open, pieces of 1024 bytes with the remainder last, the normal close.
    const std::vector<std::uint16_t> requests = Requests();
    // Rounds up: 2500 bytes would give (2500 + 1023) / 1024 = 3 pieces. The open and the close
    // make up the two further requests.
    const std::size_t pieces = (saved.size() + 1023) / 1024;
    ASSERT_EQ(requests.size(), pieces + 2);
    EXPECT_EQ(requests.front(), RADIO_CMD_OPEN);
    EXPECT_EQ(requests.back(), RADIO_CMD_CLOSE);
    const std::vector<Bytes> payloads = Radio().RequestPayloads(RADIO_CMD_WRITE_BLOCK);
    ASSERT_EQ(payloads.size(), pieces);
    // Leaves out the last piece, which may be shorter and is checked on its own below.
    for (std::size_t i = 0; i + 1 < pieces; ++i)
        EXPECT_EQ(payloads[i].size(), 1024u);
    EXPECT_EQ(payloads.back().size(), saved.size() - 1024 * (pieces - 1));
    EXPECT_EQ(LastRequestPayload(), (Bytes{0x00}));
    // A write counts progress in whole units of 1024 bytes, rounded down, so 2500 bytes give a
    // maximum of 2 even though three pieces are sent.
    EXPECT_EQ(dlg->ProgressBar()->maximum(), static_cast<int>(saved.size() / 1024));
    EXPECT_EQ(dlg->ProgressBar()->value(), dlg->ProgressBar()->maximum());

    // The programming time went into the configuration before the save.
    const char* stamp = m_Data->m_RadioInfo.narrow_text;
    // The buffer must hold exactly fourteen digits; the length check goes with the digit check
    // below, which looks at the first fourteen characters.
    EXPECT_EQ(std::strlen(stamp), 14u);
    EXPECT_TRUE(std::all_of(stamp, stamp + 14, [](char c) { return c >= '0' && c <= '9'; }));
    EXPECT_EQ(dlg->ExitButton()->text(), Text(TextId::RwExitButton));
    EXPECT_TRUE(dlg->StartButton()->isEnabled());
}

// A host that hands the session a given image, for the piece rules.
class ImageHost final : public IRadioSessionHost
{
public:
    explicit ImageHost(Bytes image) : m_Image(std::move(image)) {}
    bool LogWanted() const override { return false; }
    void LogLine(std::string) override {}
    void Progress(int position, int maximum) override { m_Progress.emplace_back(position, maximum); }
    void Stage(RadioSessionStage) override {}
    // Questions are answered with a refusal. The cases that use this host complete, so an
    // unexpected question would show as another outcome.
    bool AskPassword(int, std::u16string&) override { return false; }
    bool AskYesNo(int) override { return false; }
    // Fills the caller's buffer and returns 0, on which the session goes on to send it.
    int PrepareWriteImage(Bytes& image) override
    {
        image = m_Image;
        return 0;
    }
    Bytes m_Image;
    std::vector<std::pair<int, int>> m_Progress;
};

TEST_F(RWDlgTest, WritePiecesFollowTheFileLength)
{
    struct Case
    {
        std::size_t size;
        std::vector<std::size_t> pieces;
        int progressMax;
    };
    // 2500 splits into 1024 + 1024 + 452. At 2048, an exact multiple, no empty third piece may
    // follow. At 308 one short piece is sent and the progress maximum is 308 / 1024 = 0.
    const Case cases[] = {
        {2500, {1024, 1024, 452}, 2},
        {2048, {1024, 1024}, 2},
        {308, {308}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // The simulator is shared by all cases; without this the pieces of earlier cases would be
        // counted again.
        Radio().ClearRecord();
        // No dialog is involved here, so the test opens the device itself before it builds the
        // session.
        ASSERT_TRUE(OpenRadioDevice(Radio().Path()));
        ImageHost host(CSimulatedRadio::MakeImage(c.size, 7));
        RADIO_SESSION_SETUP_DATA setup;
        setup.direction = RadioSessionDirection::Write;
        setup.configuredModel = u"QV465";
        setup.configuredSubType = 4;
        setup.configuredBandIndex = 1;
        CRadioSession session(setup, host);
        // Runs on the test's own thread and returns when the session has ended, so there is
        // nothing to wait for.
        const RADIO_SESSION_RESULT_DATA result = session.Run();
        EXPECT_EQ(result.outcome, RadioSessionOutcome::Completed);
        std::vector<std::size_t> sizes;
        for (const Bytes& piece : Radio().RequestPayloads(RADIO_CMD_WRITE_BLOCK))
            sizes.push_back(piece.size());
        EXPECT_EQ(sizes, c.pieces);
        EXPECT_EQ(Radio().RequestPayloads(RADIO_CMD_CLOSE), (std::vector<Bytes>{{0x00}}));
        EXPECT_TRUE(Radio().LastImageCheck().Ok());
        ASSERT_FALSE(host.m_Progress.empty());
        // The last report must be a full bar: (2, 2) for the first two sizes and (0, 0) for 308
        // bytes.
        EXPECT_EQ(host.m_Progress.back(), std::make_pair(c.progressMax, c.progressMax));
        EXPECT_TRUE(Radio().ProtocolErrors().empty());
    }
}

// One write attempt. The model, sub-type, band and the two power levels describe the open
// configuration; the remaining values are what the radio reports about itself.
struct RefusalCase
{
    const char* name;
    const char16_t* model;
    int subType;
    int band;
    const char16_t* radioModel;
    int radioSubType;
    const char16_t* version;
    const char16_t* serial;
    std::uint16_t minMHz;
    std::uint16_t maxMHz;
    std::uint8_t txHigh;
    std::uint8_t txLow;
    int textId;  // 0: the write goes through
};

TEST_F(RWDlgTest, WriteFitChecksInOrder)
{
    const char16_t* fresh = u"V1.00.110.00";
    const char16_t* old = u"V1.00.100.00";
    const char16_t* late = u"SN009999ABCDEFGH";
    const char16_t* early = u"SN001400ABCDEFGH";
    // Cases with two faults fix the order of the checks: model, then firmware, then band.
    // Sub-types 18 and 2 share their low four bits and still do not match for QV465, while QV435
    // accepts the same pair. Levels 16 and 10 are refused only with the early serial number, as
    // the next row passes with the late one, and the early unit passes with 25 and 0.
    const RefusalCase cases[] = {
        {"another model", u"QV465", 4, 1, u"QV445", 4, fresh, late, 400, 470, 0, 0, TextId::RwModelMismatch},
        {"PDT configuration, conventional radio", u"QV465", 18, 1, u"QV465", 2, fresh, late, 400, 470, 0, 0, TextId::RwModelMismatch},
        {"model before firmware", u"QV465", 4, 1, u"QV445", 4, old, late, 400, 470, 0, 0, TextId::RwModelMismatch},
        {"old firmware", u"QV465", 4, 1, u"QV465", 4, old, late, 400, 470, 0, 0, TextId::RwFirmwareTooOld},
        {"firmware before band", u"QV465", 4, 1, u"QV465", 4, old, late, 136, 174, 0, 0, TextId::RwFirmwareTooOld},
        {"other band", u"QV465", 4, 1, u"QV465", 4, fresh, late, 136, 174, 0, 0, TextId::CsvImportBandMismatch},
        {"radio without a band", u"QV465", 4, 1, u"QV465", 4, fresh, late, 200, 300, 0, 0, TextId::CsvImportBandMismatch},
        {"custom band", u"QV465", 4, 16, u"QV465", 4, fresh, late, 400, 470, 0, 0, TextId::CsvImportBandMismatch},
        {"level rule of an early unit", u"CL685", 4, 1, u"QL625", 4, fresh, early, 400, 470, 16, 10, TextId::RwLevelRule},
        {"QL625 takes CL685 without sub-type or firmware check", u"CL685", 4, 1, u"QL625", 99, old, late, 400, 470, 16, 10, 0},
        {"early unit with fitting levels", u"CL685", 4, 1, u"QL625", 4, fresh, early, 400, 470, 25, 0, 0},
        {"QV435 is in neither group", u"QV435", 2, 1, u"QV435", 18, old, late, 400, 470, 0, 0, 0},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        Select(c.model, c.subType, c.band);
        // Set after Select, which would otherwise replace the levels with the defaults.
        m_Data->m_GeneralSettings.tx_power_high = c.txHigh;
        m_Data->m_GeneralSettings.tx_power_low = c.txLow;
        Radio().SetIdentity(c.radioModel, static_cast<std::uint8_t>(c.radioSubType), c.version, c.serial,
                            c.minMHz, c.maxMHz);
        Radio().ClearRecord();
        m_Prompts.Clear();
        m_Host.m_Outcomes.clear();
        auto dlg = Run(CRWDlg::kWrite);
        if (c.textId == 0) {
            EXPECT_EQ(Outcome(*dlg), RadioSessionOutcome::Completed);
            EXPECT_EQ(m_Host.m_Outcomes, QStringList{Text(TextId::RwWriteDone)});
            EXPECT_TRUE(m_Prompts.MessageTexts().isEmpty());
            EXPECT_TRUE(Radio().LastImageCheck().Ok());
        } else {
            EXPECT_EQ(Outcome(*dlg), RadioSessionOutcome::Refused);
            EXPECT_EQ(m_Prompts.MessageTexts(), QStringList{Text(c.textId)});
            EXPECT_TRUE(m_Host.m_Outcomes.isEmpty());
            // A refusal comes after the radio has told its identity but before any data: just the
            // open and the close, with the abort payload checked below.
            EXPECT_EQ(Requests(), (std::vector<std::uint16_t>{RADIO_CMD_OPEN, RADIO_CMD_CLOSE}));
            EXPECT_EQ(LastRequestPayload(), (Bytes{0x01}));
        }
    }
}

TEST_F(RWDlgTest, SupermodeAsksInsteadOfRefusing)
{
    Marker("supermode.txt");
    // Another model on another band goes through.
    Radio().SetIdentity(u"QV445", 2, u"V1.00.110.00", u"SN009999ABCDEFGH", 136, 174);
    {
        // The radio differs in model, sub-type and band at once, and the write still goes through
        // without a question.
        auto dlg = Run(CRWDlg::kWrite);
        EXPECT_TRUE(dlg->SupermodeNotice()->isVisible());
        EXPECT_EQ(dlg->SupermodeNotice()->text(), Text(TextId::RwSupermodeNotice));
        EXPECT_EQ(Outcome(*dlg), RadioSessionOutcome::Completed);
        EXPECT_TRUE(m_Prompts.MessageTexts().isEmpty());
    }
    // An old firmware of a checked model asks; No ends with the abort close.
    Radio().SetIdentity(u"QV465", 4, u"V1.00.100.00");
    Radio().ClearRecord();
    // Queued before Run, because the question comes up while Run is waiting for the session.
    m_Prompts.AnswerMessage(PromptResult::No);
    {
        auto dlg = Run(CRWDlg::kWrite);
        EXPECT_EQ(Outcome(*dlg), RadioSessionOutcome::Refused);
        EXPECT_EQ(m_Prompts.MessageTexts(), QStringList{Text(TextId::RwFirmwareTooOldAsk)});
        EXPECT_EQ(Requests(), (std::vector<std::uint16_t>{RADIO_CMD_OPEN, RADIO_CMD_CLOSE}));
        EXPECT_EQ(LastRequestPayload(), (Bytes{0x01}));
    }
    // Yes writes.
    Radio().ClearRecord();
    m_Prompts.Clear();
    m_Prompts.AnswerMessage(PromptResult::Yes);
    {
        auto dlg = Run(CRWDlg::kWrite);
        EXPECT_EQ(Outcome(*dlg), RadioSessionOutcome::Completed);
        // Nothing pending means that the Yes was used, which proves that the question was asked.
        EXPECT_EQ(m_Prompts.Pending(), 0);
    }
}

TEST_F(RWDlgTest, WithoutSupermodeTheNoticeIsHidden)
{
    // The folder holds neither marker file, so the supermode notice and the log box both stay
    // hidden.
    CRWDlg dlg;
    dlg.SetDirection(CRWDlg::kWrite);
    dlg.show();
    EXPECT_FALSE(dlg.SupermodeNotice()->isVisible());
    EXPECT_EQ(dlg.windowTitle(), Text(TextId::RwWriteCaption));
    EXPECT_EQ(dlg.StartButton()->text(), Text(TextId::RwWriteButton));
    EXPECT_FALSE(dlg.LogBox()->isVisible());
}

TEST_F(RWDlgTest, WriteRefusedBeforeAnythingIsSent)
{
    // Masked encryption keys.
    m_Host.m_KeysMasked = true;
    {
        auto dlg = Run(CRWDlg::kWrite);
        EXPECT_EQ(m_Prompts.MessageTexts(), QStringList{Text(TextId::RwKeysMasked)});
    }
    m_Host.m_KeysMasked = false;
    // No radio attached.
    m_Prompts.Clear();
    // With no drives published the program finds no radio, although the simulator still exists.
    PublishRadioDrives(nullptr);
    {
        auto dlg = Run(CRWDlg::kWrite);
        // An ASSERT, because the lines below index the first question.
        ASSERT_EQ(m_Prompts.Questions().size(), 1u);
        EXPECT_EQ(m_Prompts.Questions()[0].message.text, Text(TextId::RwNoRadio));
        EXPECT_EQ(m_Prompts.Questions()[0].message.caption, QStringLiteral("Error"));
        EXPECT_EQ(m_Prompts.Questions()[0].message.icon, PromptIcon::Critical);
        EXPECT_TRUE(dlg->StartButton()->isEnabled());
    }
    // The record was not cleared in between, so this covers both attempts: neither the masked keys
    // nor the absent radio led to any traffic.
    EXPECT_TRUE(Radio().Wire().empty());
}

TEST_F(RWDlgTest, FailedOpeningShowsTheExchangeError)
{
    // Makes the open request itself fail. This still counts as a refusal and is followed by the
    // abort close, unlike a piece that fails during the transfer.
    Radio().AddFault({SimFault::WriteFails, RADIO_CMD_OPEN, 0, 1, 0});
    auto dlg = Run(CRWDlg::kWrite);
    EXPECT_EQ(Outcome(*dlg), RadioSessionOutcome::Refused);
    EXPECT_EQ(m_Prompts.MessageTexts(), QStringList{Text(TextId::RwCommFailed)});
    EXPECT_EQ(LastRequestPayload(), (Bytes{0x01}));
}

TEST_F(RWDlgTest, FailedPieceEndsWithoutClose)
{
    // The first block of the second piece cannot be written.
    Radio().AddFault({SimFault::WriteFails, RADIO_CMD_WRITE_BLOCK, 3, 1, 0});
    auto dlg = Run(CRWDlg::kWrite);
    EXPECT_EQ(Outcome(*dlg), RadioSessionOutcome::Failed);
    // A failed transfer is told with the error icon, not in the one-line
    // window of a transfer done.
    EXPECT_TRUE(m_Host.m_Outcomes.isEmpty());
    EXPECT_EQ(m_Prompts.MessageTexts(), QStringList{Text(TextId::RwWriteFailed)});
    ASSERT_FALSE(m_Prompts.Questions().empty());
    EXPECT_EQ(m_Prompts.Questions().back().message.icon, PromptIcon::Critical);
    // Only the first piece appears as a request, as the second never got across, and no close
    // follows it.
    EXPECT_EQ(Requests(), (std::vector<std::uint16_t>{RADIO_CMD_OPEN, RADIO_CMD_WRITE_BLOCK}));
}

TEST_F(RWDlgTest, IdAddOneRaisesTheRadioIdAndMarksModified)
{
    m_Data->m_DigitalSignalling.radioId = 41;
    m_Data->m_PdtDialMode.dial_mode = 0;
    // Written before the dialog is built, so that its box comes up ticked.
    CSettings::WriteIniInt(u"option", u"auto_id_add1", 1);
    auto dlg = Run(CRWDlg::kWrite);
    EXPECT_TRUE(dlg->IdAddOneBox()->isChecked());
    EXPECT_EQ(Outcome(*dlg), RadioSessionOutcome::Completed);
    // The id is raised by one after the write: 41 becomes 42 in the configuration and in the box.
    // The configuration now differs from its file, hence the modified flag that SetUp had cleared.
    EXPECT_EQ(m_Data->m_DigitalSignalling.radioId, 42u);
    EXPECT_EQ(dlg->IdBox()->text(), QStringLiteral("42"));
    EXPECT_TRUE(g_bConfigModified);

    // Unchecking the box is kept in the settings.
    dlg->IdAddOneBox()->click();
    // The click stores the setting at once, without waiting for the dialog to close.
    EXPECT_EQ(CSettings::ReadIniInt(u"option", u"auto_id_add1"), 0);
    dlg->AutoCloseBox()->click();
    EXPECT_EQ(CSettings::ReadIniInt(u"option", u"auto_close_rw_window"), 1);
}

TEST_F(RWDlgTest, IdBoxShowsOwnNumberForTrunkingAndHidesForTier3)
{
    struct Case
    {
        int subType;
        bool boxShown;
        QString text;
    };
    // Sub-type 4 shows the radio id and 18 the own number. For 50 the box and its tick box are
    // hidden while the label stays visible.
    const Case cases[] = {{4, true, "41"}, {18, true, "200200120"}, {50, false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subType);
        Select(u"QV465", c.subType, 1);
        m_Data->m_DigitalSignalling.radioId = 41;
        m_Data->m_PdtDialMode.own_number = 200200120;
        CRWDlg dlg;
        dlg.SetDirection(CRWDlg::kWrite);
        dlg.show();
        EXPECT_TRUE(dlg.IdLabel()->isVisible());
        // The number is for display only, so the box is disabled even where it is shown.
        EXPECT_FALSE(dlg.IdBox()->isEnabled());
        EXPECT_EQ(dlg.IdBox()->isVisible(), c.boxShown);
        EXPECT_EQ(dlg.IdAddOneBox()->isVisible(), c.boxShown);
        if (c.boxShown)
            EXPECT_EQ(dlg.IdBox()->text(), c.text);
    }
    // When reading, the id label is hidden too, since the number belongs to the configuration that
    // would be written.
    CRWDlg reading;
    reading.SetDirection(CRWDlg::kRead);
    reading.show();
    EXPECT_FALSE(reading.IdLabel()->isVisible());
    EXPECT_EQ(reading.windowTitle(), Text(TextId::RwReadCaption));
}

// ---------------------------------------------------------------------------
// Password

TEST_F(RWDlgTest, PasswordPayloadAndAttempts)
{
    Radio().SetPassword(u"ab12");
    {
        // Has to exist before Run, whose waiting loop lets its timer fire.
        PasswordTyper typer({QStringLiteral("ab12")});
        auto dlg = Run(CRWDlg::kWrite);
        EXPECT_EQ(Outcome(*dlg), RadioSessionOutcome::Completed);
        EXPECT_EQ(typer.m_Captions, QStringList{Text(TextId::PasPromptFirst)});
        const std::vector<Bytes> opens = Radio().RequestPayloads(RADIO_CMD_OPEN);
        // The first open goes without a password; the radio's answer leads to the prompt, and the
        // second open carries what was typed.
        ASSERT_EQ(opens.size(), 2u);
        // The mode byte comes first, then eight UTF-16 units with the low byte first. The four
        // unused units are filled with 0xFFFF, which makes 1 + 16 = 17 bytes whatever the length
        // of the password.
        EXPECT_EQ(opens[1], (Bytes{3, 'a', 0, 'b', 0, '1', 0, '2', 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
        EXPECT_TRUE(g_RadioPassword.empty());
    }
    // Three wrong passwords.
    Radio().ClearRecord();
    {
        // Three answers for three attempts. A fourth prompt would find no answer and be recorded
        // as a failure.
        PasswordTyper typer({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
        auto dlg = Run(CRWDlg::kWrite);
        EXPECT_EQ(Outcome(*dlg), RadioSessionOutcome::Refused);
        EXPECT_EQ(m_Prompts.MessageTexts(), QStringList{Text(TextId::RwPasswordRejected)});
        EXPECT_EQ(typer.m_Captions, (QStringList{Text(TextId::PasPromptFirst), Text(TextId::PasPromptAgain),
                                                 Text(TextId::PasPromptAgain)}));
        EXPECT_EQ(Radio().WrongPasswords(), 3);
        EXPECT_EQ(Requests().back(), RADIO_CMD_CLOSE);
        EXPECT_EQ(LastRequestPayload(), (Bytes{0x01}));
    }
    // Cancelling the prompt ends silently with the abort close.
    Radio().ClearRecord();
    m_Prompts.Clear();
    {
        // No text stands for pressing Cancel.
        PasswordTyper typer({std::nullopt});
        auto dlg = Run(CRWDlg::kWrite);
        EXPECT_EQ(Outcome(*dlg), RadioSessionOutcome::Refused);
        EXPECT_TRUE(m_Prompts.MessageTexts().isEmpty());
        EXPECT_EQ(m_Host.m_Outcomes.size(), 1);  // only the first write's
        EXPECT_EQ(Requests(), (std::vector<std::uint16_t>{RADIO_CMD_OPEN, RADIO_CMD_CLOSE}));
        EXPECT_EQ(LastRequestPayload(), (Bytes{0x01}));
        // No open with a password was sent, so the simulator saw no mode byte.
        EXPECT_TRUE(Radio().PasswordModes().empty());
    }
}

TEST_F(RWDlgTest, PasswordModeFollowsTheOpenStatus)
{
    struct Case
    {
        int direction;
        int openStatus;  // -1: the radio's default for a password
        std::uint8_t mode;
    };
    // The mode byte sent with the password depends on the status the radio gave to the first open:
    // 3 leads to 3, 4 to 7 and 2 to 1.
    const Case cases[] = {
        {CRWDlg::kWrite, -1, 3},  // status 3
        {CRWDlg::kWrite, 4, 7},
        {CRWDlg::kRead, -1, 1},   // status 2
    };
    Radio().SetPassword(u"pw");
    Radio().SetConfiguration(RadioImageOfQv445(7));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.openStatus);
        Radio().ClearRecord();
        Radio().SetOpenStatus(c.direction == CRWDlg::kWrite ? RADIO_SESSION_WRITE : RADIO_SESSION_READ, c.openStatus);
        PasswordTyper typer({QStringLiteral("pw")});
        auto dlg = Run(c.direction);
        EXPECT_EQ(Outcome(*dlg), RadioSessionOutcome::Completed);
        EXPECT_EQ(Radio().PasswordModes(), (Bytes{c.mode}));
        // Back to the default, so that a status forced here does not reach a later case.
        Radio().SetOpenStatus(c.direction == CRWDlg::kWrite ? RADIO_SESSION_WRITE : RADIO_SESSION_READ, -1);
    }
}

TEST_F(RWDlgTest, LogLinesAndThePasswordMask)
{
    Marker("communication.txt");
    Radio().SetPassword(u"ab12");
    PasswordTyper typer({QStringLiteral("ab12")});
    auto dlg = Run(CRWDlg::kWrite);
    ASSERT_TRUE(dlg->LogShown());
    EXPECT_TRUE(dlg->LogBox()->isVisible());
    const QStringList lines = dlg->LogBox()->toPlainText().split('\n');
    ASSERT_GE(lines.size(), 6);
    // A log line holds the direction, the command, the payload length and the payload in hex, with
    // two spaces between them. Here one byte, 02, opens for writing.
    EXPECT_EQ(lines[0], QStringLiteral("S:0x0045  0x01  02"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("R:0x8045  0x"))) << lines[1].toStdString();
    // Position 16 is the first payload digit: eight characters of direction and command, two
    // spaces, four of length, two spaces. The reply's command is the request's with 0x8000 added.
    EXPECT_TRUE(lines[1].mid(16).startsWith(QStringLiteral("03"))) << lines[1].toStdString();
    // Of the 0x11 = 17 bytes only the mode is readable. The 16 password bytes become 32 stars, so
    // the mask does not give away how long the password is.
    EXPECT_EQ(lines[2], QStringLiteral("S:0x0045  0x11  03") + QString(32, '*'));
    // No open request shows the password: every one with it is masked.
    const QStringList opens = lines.filter(QRegularExpression(QStringLiteral("^S:0x0045  0x11  ")));
    ASSERT_EQ(opens.size(), 1);
    EXPECT_EQ(opens[0], lines[2]);
    // A full piece is 0x400 = 1024 bytes and so 2048 hex digits, logged whole.
    EXPECT_TRUE(lines.filter(QRegularExpression(QStringLiteral("^S:0x004C  0x400  [0-9A-F]{2048}$"))).size() >= 2);
    EXPECT_TRUE(lines.contains(QStringLiteral("R:0x804C  0x01  00")));
    // The close and its reply are the last two lines, so nothing is logged after the session has
    // ended.
    EXPECT_EQ(lines[lines.size() - 2], QStringLiteral("S:0x0046  0x01  00"));
    EXPECT_EQ(lines.last(), QStringLiteral("R:0x8046  0x01  00"));
}

// ---------------------------------------------------------------------------
// Read session

TEST_F(RWDlgTest, ReadLoadsTheReceivedConfiguration)
{
    const Bytes image = RadioImageOfQv445(4242);
    Radio().SetConfiguration(image);
    // Splits the image over several replies, the full ones 700 bytes long; the log check at the
    // end looks for such a piece.
    Radio().SetReadPieceSize(700);
    Marker("communication.txt");
    auto dlg = Run(CRWDlg::kRead);
    EXPECT_EQ(Outcome(*dlg), RadioSessionOutcome::Completed);
    EXPECT_EQ(m_Host.m_Outcomes, QStringList{Text(TextId::RwReadDone)});
    EXPECT_TRUE(m_Prompts.MessageTexts().isEmpty()) << m_Prompts.MessageTexts().join("|").toStdString();
    EXPECT_TRUE(dlg->ReadSucceeded());
    // The received bytes are kept exactly as they came, and the partial file has given way to the
    // finished one.
    EXPECT_EQ(ReadBytes(m_Dir / "~~TempFile2.dat"), image);
    EXPECT_FALSE(fs::exists(m_Dir / "~~TempFile2.dat.part"));
    EXPECT_EQ(g_strRadioModel, u"QV445");
    EXPECT_EQ(m_Data->m_DigitalSignalling.radioId, 4242u);
    EXPECT_EQ(std::u16string(m_Data->m_RadioInfo.identity_text_1), u"SN001500ABCDEFGH");
    EXPECT_TRUE(g_ReadNotSaved);
    EXPECT_TRUE(g_CurrentFilePath.empty());
    // The cached keys belonged to the replaced configuration. SetUp had marked the cache as valid
    // and the keys as masked, so these checks prove that the read reset both.
    EXPECT_FALSE(g_bEncryptKeyCacheOk);
    EXPECT_TRUE(g_EncryptKeyCache.empty());
    EXPECT_FALSE(g_KeysMasked);
    // Pages are closed first; the tree, the menu and the title follow, in this order.
    EXPECT_EQ(m_Host.m_Calls, (std::vector<std::string>{"close-pages", "tree", "menu", "title"}));
    // A read counts progress in bytes, unlike a write, which counts units of 1024.
    EXPECT_EQ(dlg->ProgressBar()->maximum(), static_cast<int>(image.size()));
    EXPECT_EQ(dlg->ProgressBar()->value(), static_cast<int>(image.size()));
    EXPECT_EQ(Requests().back(), RADIO_CMD_CLOSE);
    EXPECT_EQ(LastRequestPayload(), (Bytes{0x00}));
    const QStringList lines = dlg->LogBox()->toPlainText().split('\n');
    EXPECT_EQ(lines[0], QStringLiteral("S:0x0045  0x01  00"));
    // A read request has no payload, so the line ends with the two spaces after its length.
    EXPECT_TRUE(lines.contains(QStringLiteral("S:0x004B  0x00  ")));
    // 0x02BC is 700, the piece size set above, which makes 1400 hex digits.
    EXPECT_TRUE(lines.filter(QRegularExpression(QStringLiteral("^R:0x804B  0x02BC  [0-9A-F]{1400}$"))).size() >= 1);
}

TEST_F(RWDlgTest, ReadOfAnUnknownModelKeepsTheConfiguration)
{
    m_Data->m_DigitalSignalling.radioId = 99;
    Bytes image = CSimulatedRadio::MakeImage(3000, 3);
    Radio().SetConfiguration(image);
    auto dlg = Run(CRWDlg::kRead);
    // The outcome speaks of the transfer, which did complete. That the data could not be loaded
    // shows in the message and in ReadSucceeded.
    EXPECT_EQ(Outcome(*dlg), RadioSessionOutcome::Completed);
    EXPECT_EQ(m_Prompts.MessageTexts(), QStringList{Text(TextId::RwReadUnknownModel)});
    EXPECT_TRUE(m_Host.m_Outcomes.isEmpty());
    EXPECT_FALSE(dlg->ReadSucceeded());
    EXPECT_EQ(g_strRadioModel, u"QV465");
    EXPECT_EQ(m_Data->m_DigitalSignalling.radioId, 99u);
    // The read got through its transfer: the configuration no longer has a
    // file, and the title is composed again without it.
    EXPECT_TRUE(g_CurrentFilePath.empty());
    // Nothing was loaded, so the tree and the menu are not rebuilt.
    EXPECT_EQ(m_Host.m_Calls, (std::vector<std::string>{"close-pages", "title"}));
    EXPECT_FALSE(g_ReadNotSaved);
    EXPECT_TRUE(g_bEncryptKeyCacheOk);
    EXPECT_TRUE(g_KeysMasked);
}

TEST_F(RWDlgTest, ReadRefusedWithStatus4SendsNoClose)
{
    // For a read, status 4 refuses the session, so there is nothing to close. For a write the same
    // status goes on to the password, with mode 7.
    Radio().SetOpenStatus(RADIO_SESSION_READ, 4);
    auto dlg = Run(CRWDlg::kRead);
    EXPECT_EQ(Outcome(*dlg), RadioSessionOutcome::Refused);
    EXPECT_EQ(m_Prompts.MessageTexts(), QStringList{Text(TextId::RwReadRefused)});
    EXPECT_EQ(Requests(), (std::vector<std::uint16_t>{RADIO_CMD_OPEN}));
    EXPECT_TRUE(dlg->StartButton()->isEnabled());
    EXPECT_TRUE(dlg->ExitButton()->isEnabled());
}

// A read that ends before its transfer begins (the radio refuses it, the
// received file cannot be made) leaves the configuration its file and the
// title as it was.
TEST_F(RWDlgTest, ReadsEndedBeforeTheTransferKeepTheFile)
{
    struct Case
    {
        const char* what;
        int openStatus;
        bool blockReceivedFile;
        int text;
    } cases[] = {
        {"read refused by the radio", 4, false, TextId::RwReadRefused},
        {"received file cannot be made", -1, true, TextId::RwReadFileCreateFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Radio().SetOpenStatus(RADIO_SESSION_READ, c.openStatus);  // -1: the default
        // A folder that is not empty where the partial file goes cannot be
        // removed, nor opened as a file.
        const fs::path blocker = m_Dir / "~~TempFile2.dat.part";
        std::error_code ec;
        fs::remove_all(blocker, ec);
        if (c.blockReceivedFile) {
            ASSERT_TRUE(fs::create_directories(blocker / "inside"));
        }
        // Set again for each case, so a path lost in one case cannot affect the next.
        g_CurrentFilePath = u"/keep/this.dat";
        m_Host.m_Calls.clear();
        m_Prompts.Clear();
        auto dlg = Run(CRWDlg::kRead);
        EXPECT_EQ(Outcome(*dlg), RadioSessionOutcome::Refused);
        EXPECT_EQ(m_Prompts.MessageTexts(), QStringList{Text(c.text)});
        EXPECT_EQ(g_CurrentFilePath, u"/keep/this.dat");
        // The title is not composed again: it still names the file.
        EXPECT_EQ(std::count(m_Host.m_Calls.begin(), m_Host.m_Calls.end(), "title"), 0);
        fs::remove_all(blocker, ec);
    }
}

TEST_F(RWDlgTest, ReadFailuresLeaveEverythingAsItWas)
{
    struct Case
    {
        const char* name;
        std::size_t size;
        std::int64_t totalField;   // -1: the image's own size
        std::size_t pieceSize;
        std::optional<SIM_FAULT_DATA> fault;
    };
    // The limit is 15 * 1024 * 1024 = 15728640 bytes, and the second case announces one more. With
    // 2500 announced, two pieces make 2048 and the third passes the total. A first reply of 20
    // bytes ends before the total's field at 24 to 27.
    const Case cases[] = {
        {"total 0", 3000, 0, 1024, std::nullopt},
        {"total beyond 15 MiB", 3000, 15728641, 1024, std::nullopt},
        {"more than announced", 3000, 2500, 1024, std::nullopt},
        {"first reply shorter than the total's field", 3000, -1, 20, std::nullopt},
        {"piece cannot be read", 3000, -1, 1024, SIM_FAULT_DATA{SimFault::ReadFails, RADIO_CMD_READ_BLOCK, 4, 1, 0}},
        {"reply longer than its blocks", 3000, -1, 1024, SIM_FAULT_DATA{SimFault::LengthBeyondData, RADIO_CMD_READ_BLOCK, 1, 1, 0}},
        {"reply of five blocks", 3000, -1, 1024, SIM_FAULT_DATA{SimFault::TooManyBlocks, RADIO_CMD_READ_BLOCK, 0, 1, 0}},
        // Empty pieces before the total is reached: the count cannot move.
        {"empty pieces after the first", 3000, -1, 1024,
         SIM_FAULT_DATA{SimFault::ReplyLength, RADIO_CMD_READ_BLOCK, 1, -1, 0}},
        {"an empty piece in the middle", 5000, -1, 1024,
         SIM_FAULT_DATA{SimFault::ReplyLength, RADIO_CMD_READ_BLOCK, 2, 1, 0}},
    };
    m_Data->m_DigitalSignalling.radioId = 99;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes image = RadioImageOfQv445(1234);
        // Brings the image to the size of the case, by cutting or by filling with 0x5A. The total
        // is written afterwards, so it agrees with the new size unless the case asks otherwise.
        image.resize(c.size, 0x5A);
        WriteLe32(image, 24, c.totalField < 0 ? static_cast<std::uint32_t>(image.size())
                                              : static_cast<std::uint32_t>(c.totalField));
        // Building the image has reset the configuration, so the marker id is set again here.
        m_Data->m_DigitalSignalling.radioId = 99;
        Radio().SetConfiguration(image);
        Radio().SetReadPieceSize(c.pieceSize);
        // A fault with a count of -1 never runs out and would otherwise spoil the cases after it.
        Radio().ClearFaults();
        Radio().ClearRecord();
        if (c.fault)
            Radio().AddFault(*c.fault);
        m_Host.m_Outcomes.clear();
        m_Host.m_Calls.clear();
        m_Prompts.Clear();
        g_CurrentFilePath = u"/keep/this.dat";
        QElapsedTimer timer;
        timer.start();
        auto dlg = Run(CRWDlg::kRead);
        // Well below the 30 seconds of WaitIdle, so a read that circles on empty pieces is
        // reported as such.
        EXPECT_LT(timer.elapsed(), 10000) << "the read did not end by itself";
        EXPECT_EQ(Outcome(*dlg), RadioSessionOutcome::Failed);
        EXPECT_TRUE(m_Host.m_Outcomes.isEmpty());
        EXPECT_EQ(m_Prompts.MessageTexts(), QStringList{Text(TextId::RwReadFailed)});
        ASSERT_FALSE(m_Prompts.Questions().empty());
        EXPECT_EQ(m_Prompts.Questions().back().message.icon, PromptIcon::Critical);
        EXPECT_EQ(Requests().back(), RADIO_CMD_READ_BLOCK);  // no close after a failed piece
        // No piece is asked for after the one that failed the read.
        const std::size_t pieces = Radio().RequestPayloads(RADIO_CMD_READ_BLOCK).size();
        // The number of pieces rounded up, plus one: 3000 bytes in pieces of 1024 allow 3 + 1 = 4
        // requests, and 5000 bytes allow 5 + 1 = 6.
        EXPECT_LE(pieces, (c.size + c.pieceSize - 1) / c.pieceSize + 1);
        // A failed read leaves the configuration as it was, but without its
        // file, and the title says so.
        EXPECT_TRUE(g_CurrentFilePath.empty());
        EXPECT_EQ(m_Host.m_Calls, (std::vector<std::string>{"close-pages", "title"}));
        EXPECT_EQ(g_strRadioModel, u"QV465");
        EXPECT_EQ(m_Data->m_DigitalSignalling.radioId, 99u);
        EXPECT_FALSE(g_ReadNotSaved);
        // Neither the finished nor the partial file may remain, or a later step could take it for
        // a good read.
        EXPECT_FALSE(fs::exists(m_Dir / "~~TempFile2.dat"));
        EXPECT_FALSE(fs::exists(m_Dir / "~~TempFile2.dat.part"));
    }
}

TEST_F(RWDlgTest, ReadClosesByItselfWhenAsked)
{
    Radio().SetConfiguration(RadioImageOfQv445(5));
    // Stored before Run builds the dialog, which takes the state of its box from the setting.
    CSettings::WriteIniInt(u"option", u"auto_close_rw_window", 1);
    auto dlg = Run(CRWDlg::kRead);
    EXPECT_EQ(Outcome(*dlg), RadioSessionOutcome::Completed);
    EXPECT_TRUE(dlg->AutoCloseBox()->isChecked());
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
}

// ---------------------------------------------------------------------------
// Round trip, cancel, closing

TEST_F(RWDlgTest, RoundTripIsByteIdentical)
{
    m_Data->m_DigitalSignalling.radioId = 3141;
    {
        auto dlg = Run(CRWDlg::kWrite);
        ASSERT_EQ(Outcome(*dlg), RadioSessionOutcome::Completed);
    }
    const Bytes saved = ReadBytes(m_Dir / "~~TempFile.dat");
    const Bytes written = Radio().LastWrittenImage();
    ASSERT_EQ(Radio().Configuration(), written);
    // Changed after the write, so the 3141 checked at the end can only have come back from the
    // radio.
    m_Data->m_DigitalSignalling.radioId = 1;
    {
        auto dlg = Run(CRWDlg::kRead);
        ASSERT_EQ(Outcome(*dlg), RadioSessionOutcome::Completed);
    }
    const Bytes read = ReadBytes(m_Dir / "~~TempFile2.dat");
    EXPECT_EQ(read, written);
    // An ASSERT, because the comparison below uses one index for both files.
    ASSERT_EQ(read.size(), saved.size());
    // Apart from the patched header fields the bytes are the writer's.
    std::vector<bool> patched(saved.size(), false);
    // Marks the header bytes that the write session changes. Bytes 24 to 27 hold the total length,
    // and the ranges from 122 and from 228 take the identity data that the first write test
    // checks.
    for (std::size_t at : {8, 9, 36, 37})
        patched[at] = true;
    for (std::size_t at = 24; at < 28; ++at)
        patched[at] = true;
    for (std::size_t at = 122; at < 132; ++at)
        patched[at] = true;
    for (std::size_t at = 228; at < 308; ++at)
        patched[at] = true;
    for (std::size_t i = 0; i < saved.size(); ++i) {
        if (!patched[i] && read[i] != saved[i]) {
            ADD_FAILURE() << "byte " << i << " differs";
            // One difference is enough; a shifted file would otherwise report thousands of bytes.
            break;
        }
    }
    EXPECT_EQ(m_Data->m_DigitalSignalling.radioId, 3141u);
}

TEST_F(RWDlgTest, ExitCancelsARunningTransferAndCloseIsRefused)
{
    // Slows down each write without end, so the transfer is still going when Exit is pressed.
    Radio().AddFault({SimFault::Delay, RADIO_CMD_WRITE_BLOCK, 0, -1, 20});
    CRWDlg dlg;
    dlg.SetDirection(CRWDlg::kWrite);
    dlg.show();
    QTest::mouseClick(dlg.StartButton(), Qt::LeftButton);
    // Pressing the button only starts the worker, so the test waits until the busy flag shows a
    // session under way.
    ASSERT_TRUE(WaitFor([] { return g_RwBusy.load(); }));
    EXPECT_EQ(dlg.ExitButton()->text(), Text(TextId::RwCancelButton));
    // The dialog stays while the worker runs, whatever asks it to close.
    dlg.close();
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_TRUE(dlg.isVisible());
    QTest::mouseClick(dlg.ExitButton(), Qt::LeftButton);
    // Exit only asks the worker to stop; the outcome exists once the worker has sent its close and
    // ended.
    ASSERT_TRUE(WaitIdle(dlg));
    EXPECT_EQ(Outcome(dlg), RadioSessionOutcome::Cancelled);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(m_Prompts.MessageTexts().isEmpty());
    EXPECT_TRUE(m_Host.m_Outcomes.isEmpty());
    EXPECT_EQ(Requests().back(), RADIO_CMD_CLOSE);
    EXPECT_EQ(LastRequestPayload(), (Bytes{0x01}));
    // The transfer has to stop within a few pieces and not run on to the end of the image.
    EXPECT_LT(Radio().RequestPayloads(RADIO_CMD_WRITE_BLOCK).size(), 30u);
    EXPECT_EQ(dlg.ExitButton()->text(), Text(TextId::RwExitButton));
    EXPECT_FALSE(g_RwBusy.load());
    // Pressed again, Exit closes the dialog.
    QTest::mouseClick(dlg.ExitButton(), Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(RWDlgTest, CancelledReadLeavesNoFileAndKeepsTheConfiguration)
{
    Radio().SetConfiguration(RadioImageOfQv445(77));
    // Small pieces and the delay below make the read take many exchanges, which leaves time to
    // cancel it.
    Radio().SetReadPieceSize(100);
    Radio().AddFault({SimFault::Delay, RADIO_CMD_READ_BLOCK, 0, -1, 20});
    // Set after the image is built, because RadioImageOfQv445 resets the configuration.
    m_Data->m_DigitalSignalling.radioId = 99;
    CRWDlg dlg;
    dlg.SetDirection(CRWDlg::kRead);
    dlg.show();
    QTest::mouseClick(dlg.StartButton(), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([] { return g_RwBusy.load(); }));
    QTest::mouseClick(dlg.ExitButton(), Qt::LeftButton);
    ASSERT_TRUE(WaitIdle(dlg));
    EXPECT_EQ(Outcome(dlg), RadioSessionOutcome::Cancelled);
    EXPECT_TRUE(m_Prompts.MessageTexts().isEmpty());
    EXPECT_TRUE(m_Host.m_Outcomes.isEmpty());
    EXPECT_EQ(LastRequestPayload(), (Bytes{0x01}));
    EXPECT_FALSE(fs::exists(m_Dir / "~~TempFile2.dat"));
    EXPECT_FALSE(fs::exists(m_Dir / "~~TempFile2.dat.part"));
    // A cancelled read keeps the configuration's file path, unlike a failed one, which empties it.
    EXPECT_EQ(g_CurrentFilePath, u"/keep/this.dat");
    EXPECT_EQ(g_strRadioModel, u"QV465");
    EXPECT_EQ(m_Data->m_DigitalSignalling.radioId, 99u);
}

TEST_F(RWDlgTest, ConfigurationThatCannotBeSavedIsNotSent)
{
    // Supermode lets a configuration of a model the program cannot save past
    // the fit checks; the save then fails.
    Marker("supermode.txt");
    // Only the name is changed, without Select, so the rest of the configuration stays that of
    // QV465.
    g_strRadioModel = u"NOPE";
    auto dlg = Run(CRWDlg::kWrite);
    EXPECT_EQ(Outcome(*dlg), RadioSessionOutcome::Refused);
    EXPECT_EQ(m_Prompts.MessageTexts(), QStringList{Text(TextId::RwSaveFailed)});
    // The save happens after the open, so the session has to be ended with the abort close
    // although no piece was sent.
    EXPECT_EQ(Requests(), (std::vector<std::uint16_t>{RADIO_CMD_OPEN, RADIO_CMD_CLOSE}));
    EXPECT_EQ(LastRequestPayload(), (Bytes{0x01}));
    EXPECT_FALSE(fs::exists(m_Dir / "~~TempFile.dat"));
    EXPECT_TRUE(dlg->StatusBand()->text().isEmpty());
}

TEST_F(RWDlgTest, DestroyingTheDialogStopsItsWorker)
{
    Radio().AddFault({SimFault::Delay, RADIO_CMD_WRITE_BLOCK, 0, -1, 20});
    auto dlg = std::make_unique<CRWDlg>();
    dlg->SetDirection(CRWDlg::kWrite);
    dlg->show();
    QTest::mouseClick(dlg->StartButton(), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([] { return g_RwBusy.load(); }));
    // Destroys the dialog in mid-transfer. The checks below do not wait, so the destructor may
    // return only after the worker has sent its abort close.
    dlg.reset();
    EXPECT_EQ(Requests().back(), RADIO_CMD_CLOSE);
    EXPECT_EQ(LastRequestPayload(), (Bytes{0x01}));
}

TEST_F(RWDlgTest, DialogStaysResponsiveDuringATransfer)
{
    Radio().AddFault({SimFault::Delay, RADIO_CMD_WRITE_BLOCK, 0, -1, 10});
    CRWDlg dlg;
    dlg.SetDirection(CRWDlg::kWrite);
    dlg.show();
    QTest::mouseClick(dlg.StartButton(), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([] { return g_RwBusy.load(); }));
    // A timer on the user-interface thread keeps firing while pieces go.
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(5);
    // Five ticks at 5 ms need little time, and a user interface blocked by the transfer would not
    // deliver them.
    EXPECT_TRUE(WaitFor([&] { return ticks >= 5; }, 2000));
    // Proves that the ticks came during the transfer and not after it.
    EXPECT_TRUE(dlg.SessionRunning());
    EXPECT_GT(dlg.ProgressBar()->maximum(), 0);
    ASSERT_TRUE(WaitIdle(dlg));
    EXPECT_EQ(Outcome(dlg), RadioSessionOutcome::Completed);
}

// The dialog is as tall as the rows it shows, in either direction and for
// the repeater: no empty band above the progress bar, whatever was shown
// when it was built. The repeater's dialog takes the caption of the
// repeater's menu entry.
TEST_F(RWDlgTest, DialogFitsItsRowsAndTheRepeaterHasItsOwnCaption)
{
    fs::copy(fs::path(RADIO_RESOURCES_DIR) / "language", m_Dir / "language", fs::copy_options::recursive);
    // The language files are looked up from the current folder, so it is moved for the loading
    // only. It belongs to the whole process and is put back before the test goes on.
    const fs::path oldCwd = fs::current_path();
    fs::current_path(m_Dir.Path());
    InitLanguageList();
    LoadLanguageTexts(1);
    fs::current_path(oldCwd);
    char16_t readKey[64] = {}, writeKey[64] = {};
    ASSERT_TRUE(GetLangTextByKey("readdata", readKey, 64));
    ASSERT_TRUE(GetLangTextByKey("writedata", writeKey, 64));

    struct Case
    {
        const char16_t* model;
        int direction;
        QString caption;
    };
    // The QV465 captions come from the numbered texts, the repeater's from the texts looked up by
    // key above.
    const Case cases[] = {
        {u"QV465", CRWDlg::kRead, Text(TextId::RwReadCaption)},
        {u"QV465", CRWDlg::kWrite, Text(TextId::RwWriteCaption)},
        {u"ECX6585", CRWDlg::kRead, QString::fromUtf16(readKey)},
        {u"ECX6585", CRWDlg::kWrite, QString::fromUtf16(writeKey)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.model).toStdString() + " " + std::to_string(c.direction));
        g_strRadioModel = c.model;
        CRWDlg dlg;
        dlg.SetDirection(c.direction);
        dlg.show();
        // Lets pending layout and resize events take effect, since the positions are measured
        // below.
        QApplication::processEvents();
        EXPECT_EQ(dlg.windowTitle(), c.caption);
        auto* status = dlg.findChild<QWidget*>(QStringLiteral("1486"));
        auto* progress = dlg.findChild<QWidget*>(QStringLiteral("1481"));
        ASSERT_NE(status, nullptr);
        ASSERT_NE(progress, nullptr);
        // The status band holds one line of text, and the progress bar
        // follows it directly.
        EXPECT_LE(status->height(), status->fontMetrics().height() * 2);
        // bottom() is the last pixel row inside the band, so a bar directly below gives a
        // difference of 1; 12 leaves room for the layout's spacing.
        EXPECT_LE(progress->y() - status->geometry().bottom(), 12);
        // The band must start near the top edge; rows that are hidden but keep their space would
        // push it down.
        EXPECT_LE(status->y(), 16);
        // Without the log the dialog is exactly as tall as its rows.
        EXPECT_EQ(dlg.height(), dlg.sizeHint().height());
        // No row is cut either.
        const QWidget* exit = dlg.ExitButton();
        EXPECT_LE(exit->geometry().bottom(), dlg.height());
    }
    // Gives up the language documents loaded at the start of the test, so later tests do not run
    // with them.
    ReleaseLanguageDocuments();
}

} // namespace
