// The file download dialog driven through its controls against fake radios.
#include "radiolink/FileLoadDlg.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/RadioIdentity.h"
#include "common/TextIdsRadiolink.h"
#include "common/TextIdsShared.h"
#include "radiolink/RadioComm.h"
#include "radiolink/RadioDrives.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

#include "support/DownloadFixtures.h"

namespace {

using namespace download_test;

class FileLoadDlgTest : public DialogTestBase
{
protected:
    void SetUp() override
    {
        // The base class goes first, and TearDown runs in the opposite order.
        DialogTestBase::SetUp();
        // This radio gets index 0, the number that the m_Radios calls in these tests use. Adding
        // it is not enough: its path also has to be published, and publishing an empty list later
        // is how the tests take the radio away.
        m_Radios.Add("/dev/sdb");
        PublishPaths({"/dev/sdb"});
        // A static setting that outlives the dialog and the test, so TearDown puts 150 back for
        // whatever runs next.
        CFileLoadDlg::SetQueryPauseMs(0);
    }
    void TearDown() override
    {
        CFileLoadDlg::SetQueryPauseMs(150);
        DialogTestBase::TearDown();
    }

    template <class T>
    static T* Control(QWidget& dlg, int id)
    {
        // The dialog's controls carry their numeric id as object name. The result is null when no
        // child has both that name and the type T.
        return dlg.findChild<T*>(QString::number(id));
    }

    // Chooses path through the browse button.
    void Browse(CFileLoadDlg& dlg, const std::filesystem::path& path)
    {
        // The answer has to be queued before the click, because the click runs the browse handler,
        // and with it the file prompt, before it returns.
        m_Prompts.AnswerFile(QString::fromStdString(path.string()));
        Control<QPushButton>(dlg, CFileLoadDlg::IDC_BROWSE)->click();
    }
    // Presses Download and waits for the transfer's end.
    void Download(CFileLoadDlg& dlg)
    {
        // The click starts a worker and returns while it runs; WaitFor then waits until the dialog
        // is no longer busy. Cases that are refused before a transfer starts click the button
        // themselves and check Busy() at once. A failed ASSERT in here leaves this helper, not the
        // calling test.
        Control<QPushButton>(dlg, CFileLoadDlg::IDC_DOWNLOAD)->click();
        ASSERT_TRUE(WaitFor([&] { return !dlg.Busy(); }));
    }
    std::filesystem::path File(const std::string& name, const Bytes& bytes)
    {
        // Files go into the test's own directory, so the same name in a later case simply replaces
        // the earlier file.
        WriteFile(m_Dir / name, bytes);
        return m_Dir / name;
    }

    static Bytes Truncated(Bytes bytes, std::size_t length)
    {
        // Works on its own copy, so the caller's bytes stay whole.
        bytes.resize(length);
        return bytes;
    }

    // Sets the "WAVE" mark, the low 16 bits of the sample rate and the bits per sample; everything
    // else stays pattern bytes. The defaults, 8000 and 16, are what the dialog accepts.
    static Bytes Wav(std::size_t length, std::uint16_t rate = 8000, std::uint16_t bits = 16)
    {
        Bytes wav = Pattern(length);
        // A shorter file has no room for the 44-byte header, so it is left as pattern; a test uses
        // 43 to fall one byte short.
        if (length >= 44) {
            std::memcpy(wav.data() + 8, "WAVE", 4);
            // Low byte first: 8000 is 0x1F40 and is stored as 40 1F.
            wav[24] = static_cast<std::uint8_t>(rate);
            wav[25] = static_cast<std::uint8_t>(rate >> 8);
            wav[34] = static_cast<std::uint8_t>(bits);
            wav[35] = 0;
        }
        return wav;
    }

    // A 160 x 128 bitmap of the given depth; each pixel blue, green, red.
    static Bytes Bitmap(int bitsPerPixel = 24, int height = 128)
    {
        // 480 bytes a row at 24 bits and 640 at 32. Both divide by 4, so the rows need no padding.
        const std::size_t stride = 160 * static_cast<std::size_t>(bitsPerPixel / 8);
        // Room for 128 rows whatever height is passed, so a changed height touches the header
        // alone. At 24 bits that makes 54 + 480 x 128 = 61,494 bytes.
        Bytes file(54 + stride * 128, 0);
        file[0] = 'B';
        file[1] = 'M';
        // Bitmap header fields are stored low byte first.
        auto put32 = [&](std::size_t at, std::uint32_t v) {
            for (int i = 0; i < 4; ++i)
                file[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
        };
        put32(2, static_cast<std::uint32_t>(file.size()));
        // Offset of the pixels: 14 bytes of file header and 40 of info header.
        put32(10, 54);
        put32(14, 40);
        put32(18, 160);
        // A height of -128 becomes 0xFFFFFF80 here, which is how a bitmap says that its rows run
        // from the top down.
        put32(22, static_cast<std::uint32_t>(height));
        // The plane count, which is 1 in a valid bitmap. The compression field stays 0, meaning
        // plain pixels.
        file[26] = 1;
        file[28] = static_cast<std::uint8_t>(bitsPerPixel);
        // One pixel every bitsPerPixel / 8 bytes; a 32-bit pixel keeps its fourth byte 0.
        const std::size_t pixelBytes = static_cast<std::size_t>(bitsPerPixel / 8);
        for (std::size_t i = 54; i + 2 < file.size(); i += pixelBytes) {
            file[i] = 0x00;
            file[i + 1] = 0x00;
            file[i + 2] = 0xFF;  // pure red
        }
        return file;
    }
};

// The whole way through the dialog, from browse to the closing message, with the same wire
// sequence as the transfer functions give on their own.
TEST_F(FileLoadDlgTest, FirmwareGoesOutAsQueryStartPacketChunksAndStatuses)
{
    m_Radios.Answer(0, RADIO_CMD_FIRMWARE_QUERY, IdentityReply(u"QV435", 2));
    // The trailer that ImageFile adds is not part of the image: the length in the start packet is
    // 1024, 00 04 00 00, without it.
    const Bytes image = Pattern(1024);
    const auto path = File("fw.bin", ImageFile(image, 0x21, 'A'));
    CFileLoadDlg dlg;
    dlg.SetMode(CFileLoadDlg::DOWNLOAD_MODE_FIRMWARE);
    Browse(dlg, path);
    EXPECT_EQ(Control<QLineEdit>(dlg, CFileLoadDlg::IDC_PATH)->text().toStdString(), path.string());
    Download(dlg);

    EXPECT_EQ(m_Radios.Trace(0), "FWWWRR");
    const std::vector<RadioEvent> events = m_Radios.Events(0);
    EXPECT_EQ(events[0].command, RADIO_CMD_FIRMWARE_QUERY);
    EXPECT_EQ(events[0].bytes, (Bytes{0x00, 0x21}));
    const std::vector<Bytes> raw = m_Radios.RawWrites(0);
    EXPECT_EQ(raw[0], (Bytes{0xC2, 0x00, 0x00, 0x04, 0x00, 0x00}));
    // The first raw write is the start packet, so it is skipped and the rest has to join up to the
    // image.
    EXPECT_EQ(m_Radios.RawData(0, 1), image) << "the trailer is never sent";
    EXPECT_EQ(dlg.LastResultText(), TextId::DownloadDone);
    // The user is shown the same text that LastResultText reports.
    EXPECT_EQ(m_Prompts.MessageTexts().back(), Lang(TextId::DownloadDone));
    auto* bar = Control<QProgressBar>(dlg, CFileLoadDlg::IDC_PROGRESS);
    // 1024 bytes are two blocks of 512, and a successful transfer leaves the bar full.
    EXPECT_EQ(bar->maximum(), 2);
    EXPECT_EQ(bar->value(), 2);
    // The buttons that are locked during a transfer have to be usable again after it.
    EXPECT_TRUE(Control<QPushButton>(dlg, CFileLoadDlg::IDC_DOWNLOAD)->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(dlg, CFileLoadDlg::IDC_CLOSE)->isEnabled());
    EXPECT_TRUE(dlg.StageText().isEmpty());
}

// Both modes get the same bad status, 0x07. Firmware adds it to the status text base, so the user
// sees which status it was; a language pack gives the general failure text.
TEST_F(FileLoadDlgTest, BadFirstStatusNamesTheStatusForFirmwareOnly)
{
    struct Case
    {
        int mode;
        const char* file;
        int text;
    };
    const Case cases[] = {
        {CFileLoadDlg::DOWNLOAD_MODE_FIRMWARE, "fw.bin", TextId::DownloadRadioStatusBase + 7},
        {CFileLoadDlg::DOWNLOAD_MODE_LANGUAGE, "lang.bin", TextId::DownloadFailed},
    };
    m_Radios.Answer(0, RADIO_CMD_FIRMWARE_QUERY, IdentityReply(u"QV435", 2));
    m_Radios.Answer(0, RADIO_CMD_LOAD_LANGUAGE, {0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Scripted anew in each round, since every round needs a bad first status of its own.
        m_Radios.Statuses(0, {Bytes{0xC2, 0x80, 0x07}});
        const auto path = File(c.file, ImageFile(Pattern(600), 1, 'A'));
        CFileLoadDlg dlg;
        dlg.SetMode(c.mode);
        Browse(dlg, path);
        Download(dlg);
        EXPECT_EQ(dlg.LastResultText(), c.text);
        EXPECT_EQ(m_Prompts.MessageTexts().back(), Lang(c.text));
        EXPECT_EQ(m_Radios.Trace(0).back(), 'R') << "no second status after a bad first one";
        EXPECT_EQ(Control<QProgressBar>(dlg, CFileLoadDlg::IDC_PROGRESS)->value(), 0)
            << "a failed first status leaves the bar";
    }
}

TEST_F(FileLoadDlgTest, StartCommandsOfTheOtherModes)
{
    const Bytes mpt = Pattern(700);
    const Bytes language = Pattern(1500);
    const Bytes tone = Wav(300000);
    Bytes strings;
    // Splits each UTF-16 unit into its low and high byte, which is the form a string file has on
    // disk.
    for (char16_t ch : std::u16string(u"\uFEFF1\tAlpha\r\n1\tBeta\r\n"))
        strings.push_back(static_cast<std::uint8_t>(ch)), strings.push_back(static_cast<std::uint8_t>(ch >> 8));
    strings.erase(strings.begin(), strings.begin() + 2);
    // The byte order mark was cut off above and goes back as FF FE, so the file begins with
    // exactly one mark.
    strings.insert(strings.begin(), {0xFF, 0xFE});
    struct Case
    {
        int mode;
        std::filesystem::path file;
        std::uint16_t command;
        Bytes payload;
        std::string trace;
        // Number of raw writes to skip before the data: 1 for MPT, which sends a start packet
        // first, and 0 for the modes that don't.
        std::size_t dataSkip;
        Bytes data;
    };
    // An empty trace or empty data means that the row doesn't check it. The payloads are low byte
    // first: 1500 is DC 05, 250,000 is 90 D0 03 00, and 300 is 44 1. The MPT payload is the
    // trailer's image type, 00 33. A language pack of 1500 bytes needs three chunks; MPT reaches
    // three raw writes with its start packet and two chunks.
    const std::vector<Case> cases = {
        {CFileLoadDlg::DOWNLOAD_MODE_LANGUAGE, File("l.bin", language), RADIO_CMD_LOAD_LANGUAGE,
         Bytes{0xDC, 0x05, 0, 0}, "FWWWRR", 0, language},
        {CFileLoadDlg::DOWNLOAD_MODE_MPT, File("m.bin", ImageFile(mpt, 0x33, 'x')), RADIO_CMD_LOAD_MPT,
         Bytes{0x00, 0x33}, "FWWWRR", 1, mpt},
        {CFileLoadDlg::DOWNLOAD_MODE_ALARM_TONE, File("t.wav", tone), RADIO_CMD_LOAD_ALARM_TONE,
         Bytes{0x90, 0xD0, 0x03, 0x00}, "", 0, Bytes(tone.begin(), tone.begin() + 250000)},
        {CFileLoadDlg::DOWNLOAD_MODE_STRINGS, File("s.CSV", strings), RADIO_CMD_LOAD_STRINGS,
         Bytes{44, 1, 0, 0}, "FWRR", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // New radios for each row, so that event 0 is the start command of that row.
        FakeRadios radios;
        CScopedRadioTransport transport(&radios);
        radios.Add("/dev/sdb");
        // One reply serves all four commands. The string mode reads the 5 in it as the number of
        // strings the radio holds; the other rows make no check that depends on it.
        radios.Answer(0, c.command, {0, 0, 0, 5, 0});
        CFileLoadDlg dlg;
        dlg.SetMode(c.mode);
        Browse(dlg, c.file);
        Download(dlg);
        const std::vector<RadioEvent> events = radios.Events(0);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events[0].command, c.command);
        EXPECT_EQ(events[0].bytes, c.payload);
        if (!c.trace.empty())
            EXPECT_EQ(radios.Trace(0), c.trace);
        if (!c.data.empty())
            EXPECT_EQ(radios.RawData(0, c.dataSkip), c.data);
        // 700 is 0x02BC, the length of the image without its trailer.
        if (c.mode == CFileLoadDlg::DOWNLOAD_MODE_MPT)
            EXPECT_EQ(radios.RawWrites(0)[0], (Bytes{0xC2, 0x00, 0xBC, 0x02, 0x00, 0x00}));
        if (c.mode == CFileLoadDlg::DOWNLOAD_MODE_STRINGS) {
            const Bytes data = radios.RawData(0, 0);
            // Three records of 100 bytes: a leading one and the two strings. The payload 44 1
            // announces the same 300.
            ASSERT_EQ(data.size(), 300u);
            EXPECT_EQ(data[0], 0xFF);
            // The leading record holds the number of strings as text behind a byte order mark, so
            // the digit 2 sits at offset 2. The first string, "Alpha", starts with the second
            // record at offset 100.
            EXPECT_EQ(data[2], '2');
            EXPECT_EQ(data[100], 'A');
            EXPECT_EQ(dlg.StringCount(), 2);
            EXPECT_EQ(Control<QLabel>(dlg, CFileLoadDlg::IDC_STRING_NOTICE)->text(), Lang(TextId::DlStringsFewer))
                << "the radio reports 5 strings, the file holds 2";
        }
        EXPECT_EQ(dlg.LastResultText(), TextId::DownloadDone);
    }
}

// Converting at browse means that a bad picture is found before a radio is involved, and that
// Download sends data that is already prepared.
TEST_F(FileLoadDlgTest, PictureIsConvertedAtBrowseAndSentWithItsStartCommand)
{
    m_Radios.Answer(0, RADIO_CMD_LOAD_PICTURE, {0});
    CFileLoadDlg dlg;
    dlg.SetMode(CFileLoadDlg::DOWNLOAD_MODE_PICTURE);
    Browse(dlg, File("p.bmp", Bitmap()));
    // 160 x 128 pixels at two bytes each. The start command announces the same number: 0xA000 is
    // 40,960, sent as 00 A0.
    ASSERT_EQ(dlg.PictureData().size(), 40960u);
    Download(dlg);
    EXPECT_EQ(m_Radios.Events(0)[0].bytes, (Bytes{0x00, 0xA0}));
    const Bytes data = m_Radios.RawData(0, 0);
    ASSERT_EQ(data.size(), 40960u);
    EXPECT_EQ(data[0], 0x00);
    // Red fills the top bits of the 16-bit pixel, 0xF800, and the low byte goes first.
    EXPECT_EQ(data[1], 0xF8) << "pure red";
    // 40,960 / 512 gives exactly 80 chunks with no short one at the end.
    EXPECT_EQ(m_Radios.Trace(0), "F" + std::string(80, 'W') + "RR");
}

// Covers the checks a file has to pass in each mode. The empty trace at the end shows that not
// even a query or start command goes out for a bad file.
TEST_F(FileLoadDlgTest, RefusedFilesNeverReachTheRadio)
{
    struct Case
    {
        const char* what;
        int mode;
        std::string name;
        Bytes file;
        int text;
        // Whether the refusal empties the path box: it does for pictures and string files, and the
        // other modes leave the path standing.
        bool pathCleared;
    };
    // The string row has no content here, because its file is built inside the loop.
    const Case cases[] = {
        {"firmware shorter than its trailer", CFileLoadDlg::DOWNLOAD_MODE_FIRMWARE, "a.bin", Pattern(9),
         TextId::DownloadEmptyImage, false},
        {"image type 0", CFileLoadDlg::DOWNLOAD_MODE_FIRMWARE, "b.bin", ImageFile(Pattern(100), 0, 'A'),
         TextId::DownloadNotAnImage, false},
        {"MPT of trailer only", CFileLoadDlg::DOWNLOAD_MODE_MPT, "c.bin", ImageFile({}, 1, 'A'),
         TextId::DownloadEmptyImage, false},
        {"empty language pack", CFileLoadDlg::DOWNLOAD_MODE_LANGUAGE, "d.bin", {}, TextId::DownloadEmptyImage,
         false},
        {"32-bit picture", CFileLoadDlg::DOWNLOAD_MODE_PICTURE, "e.bmp", Bitmap(32), TextId::DownloadPictureWrongForm,
         true},
        {"top-down picture", CFileLoadDlg::DOWNLOAD_MODE_PICTURE, "f.bmp", Bitmap(24, -128),
         TextId::DownloadPictureWrongForm, true},
        {"short picture", CFileLoadDlg::DOWNLOAD_MODE_PICTURE, "g.bmp",
         Truncated(Bitmap(), 1000), TextId::RwSavedFileOpenFailed, true},
        {"string longer than 50", CFileLoadDlg::DOWNLOAD_MODE_STRINGS, "h.CSV", {}, TextId::DownloadStringFileRejected,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes file = c.file;
        if (c.mode == CFileLoadDlg::DOWNLOAD_MODE_STRINGS) {
            file = {0xFF, 0xFE};
            // One string of 51 characters, one more than the limit. All characters are below 256,
            // so the high byte is 0.
            for (char16_t ch : u"1\t" + std::u16string(51, u'x') + u"\r\n")
                file.push_back(static_cast<std::uint8_t>(ch)), file.push_back(0);
        }
        // Clears the messages of the row before, so that the last message belongs to this one.
        m_Prompts.Clear();
        CFileLoadDlg dlg;
        dlg.SetMode(c.mode);
        Browse(dlg, File(c.name, file));
        Control<QPushButton>(dlg, CFileLoadDlg::IDC_DOWNLOAD)->click();
        // No waiting is needed: the refusal comes before a worker is started, so the dialog is
        // idle as soon as the click returns.
        EXPECT_FALSE(dlg.Busy());
        ASSERT_FALSE(m_Prompts.MessageTexts().isEmpty());
        EXPECT_EQ(m_Prompts.MessageTexts().back(), Lang(c.text));
        EXPECT_EQ(Control<QLineEdit>(dlg, CFileLoadDlg::IDC_PATH)->text().isEmpty(), c.pathCleared);
        EXPECT_EQ(m_Radios.Trace(0), "");
    }
}

TEST_F(FileLoadDlgTest, PictureModeWithoutAPictureAndShortWavAreRefused)
{
    {
        CFileLoadDlg dlg;
        dlg.SetMode(CFileLoadDlg::DOWNLOAD_MODE_PICTURE);
        // Nothing was browsed, so there is no picture to send and Download reports that the file
        // can't be opened.
        Control<QPushButton>(dlg, CFileLoadDlg::IDC_DOWNLOAD)->click();
        EXPECT_EQ(m_Prompts.MessageTexts().back(), Lang(TextId::RwSavedFileOpenFailed));
    }
    {
        CFileLoadDlg dlg;
        dlg.SetMode(CFileLoadDlg::DOWNLOAD_MODE_ALARM_TONE);
        // An accepted file has to come first, so that there is an old path to keep.
        Browse(dlg, File("ok.wav", Wav(100)));
        // One byte less than the 44 bytes of a WAV header.
        Browse(dlg, File("short.wav", Wav(43)));
        EXPECT_EQ(m_Prompts.MessageTexts().back(), Lang(TextId::DownloadWavRejected));
        EXPECT_TRUE(Control<QLineEdit>(dlg, CFileLoadDlg::IDC_PATH)->text().endsWith("ok.wav"))
            << "a refused WAV keeps the old path";
        // Long enough and marked as a WAV, but with 16,000 samples a second where 8000 is
        // accepted.
        Browse(dlg, File("stereo16k.wav", Wav(100, 16000)));
        EXPECT_TRUE(Control<QLineEdit>(dlg, CFileLoadDlg::IDC_PATH)->text().endsWith("ok.wav"));
    }
    EXPECT_EQ(m_Radios.Trace(0), "");
}

TEST_F(FileLoadDlgTest, NoRadioOrRefusedFirmwareStopsBeforeTheBlocks)
{
    // Family 'K' doesn't fit the model QV435, so this one file serves both halves: the first stops
    // before the family matters, the second is refused because of it.
    const auto path = File("fw.bin", ImageFile(Pattern(2000), 1, 'K'));
    {
        PublishPaths({});
        CFileLoadDlg dlg;
        // No mode is set, and the query in the second half shows that a new dialog downloads
        // firmware by default.
        Browse(dlg, path);
        Control<QPushButton>(dlg, CFileLoadDlg::IDC_DOWNLOAD)->click();
        ASSERT_FALSE(m_Prompts.Questions().empty());
        EXPECT_EQ(m_Prompts.Questions().back().message.text, Lang(TextId::RwNoRadio));
        EXPECT_EQ(m_Prompts.Questions().back().message.caption, "Error");
        EXPECT_EQ(m_Radios.Trace(0), "");
    }
    // Brings the radio back for the second half, where it must be found and asked.
    PublishPaths({"/dev/sdb"});
    m_Radios.Answer(0, RADIO_CMD_FIRMWARE_QUERY, IdentityReply(u"QV435", 2));
    CFileLoadDlg dlg;
    Browse(dlg, path);
    Control<QPushButton>(dlg, CFileLoadDlg::IDC_DOWNLOAD)->click();
    // The start is done inside the click, so a refusal has ended by the time it returns; a worker
    // would run for the blocks alone.
    EXPECT_FALSE(dlg.Busy());
    EXPECT_EQ(m_Prompts.MessageTexts().back(), Lang(TextId::RwModelMismatch));
    EXPECT_EQ(m_Radios.Trace(0), "FWW") << "query, start packet, abort byte";
}

// Every mode opens the radio before it reads its file: with no radio attached the
// user learns that first, even when the chosen file is bad as well. The picture and
// string modes refuse a bad file already at browse or while building the image, so
// they are given good files here.
TEST_F(FileLoadDlgTest, WithoutARadioEveryModeReportsTheMissingRadioFirst)
{
    Bytes strings = {0xFF, 0xFE};
    // The text is plain ASCII, so each high byte is 0.
    for (char16_t ch : std::u16string(u"1\tAlpha\r\n"))
        strings.push_back(static_cast<std::uint8_t>(ch)), strings.push_back(0);
    struct Case
    {
        const char* what;
        int mode;
        std::string name;
        Bytes file;
    };
    const Case cases[] = {
        {"firmware without a trailer", CFileLoadDlg::DOWNLOAD_MODE_FIRMWARE, "a.bin", Pattern(9)},
        {"firmware of image type 0", CFileLoadDlg::DOWNLOAD_MODE_FIRMWARE, "b.bin", ImageFile(Pattern(100), 0, 'A')},
        {"empty language pack", CFileLoadDlg::DOWNLOAD_MODE_LANGUAGE, "c.bin", {}},
        {"MPT of trailer only", CFileLoadDlg::DOWNLOAD_MODE_MPT, "d.bin", ImageFile({}, 1, 'A')},
        {"alarm tone", CFileLoadDlg::DOWNLOAD_MODE_ALARM_TONE, "e.wav", Wav(100)},
        {"picture", CFileLoadDlg::DOWNLOAD_MODE_PICTURE, "f.bmp", Bitmap()},
        {"string table", CFileLoadDlg::DOWNLOAD_MODE_STRINGS, "g.CSV", strings},
    };
    // Holds for the whole test: no row has a radio.
    PublishPaths({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_Prompts.Clear();
        CFileLoadDlg dlg;
        dlg.SetMode(c.mode);
        const auto path = File(c.name, c.file);
        Browse(dlg, path);
        if (c.mode == CFileLoadDlg::DOWNLOAD_MODE_ALARM_TONE)
            std::filesystem::remove(path);  // accepted at browse, gone by the download
        // Makes sure that browse accepted the file. With an empty path the check below would not
        // show which of two errors is reported first.
        ASSERT_FALSE(Control<QLineEdit>(dlg, CFileLoadDlg::IDC_PATH)->text().isEmpty());
        // Drops whatever the browse step said, so the comparison below sees the messages of the
        // Download click alone.
        m_Prompts.Clear();
        Control<QPushButton>(dlg, CFileLoadDlg::IDC_DOWNLOAD)->click();
        EXPECT_FALSE(dlg.Busy());
        // Compares the whole list, so a second message, before or after, fails the test as well.
        EXPECT_EQ(m_Prompts.MessageTexts(), QStringList{Lang(TextId::RwNoRadio)})
            << "one message, and no file message before it";
        ASSERT_FALSE(m_Prompts.Questions().empty());
        EXPECT_EQ(m_Prompts.Questions().back().message.caption, "Error");
    }
    EXPECT_EQ(m_Radios.Trace(0), "");
}

// A failure (no radio, a start the radio does not answer, a transfer that
// fails) is told with the error icon under the caption "Error" in the
// interface language; an image the radio refuses (another model) warns,
// under the program's caption.
TEST_F(FileLoadDlgTest, FailuresCarryTheErrorIconUnderACaptionInTheInterfaceLanguage)
{
    struct Language
    {
        int offset;
        QString errorCaption;
    };
    // The captions are written out and not fetched through Lang, so the test checks the wording
    // itself and not just that two lookups agree.
    const Language languages[] = {{kLangOffsetEnglish, QStringLiteral("Error")},
                                  {kLangOffsetChinese, QString::fromUtf8("错误")}};
    const auto path = File("fw.bin", ImageFile(Pattern(600), 1, 'K'));
    // Refers to the last prompt in the list. The list must not be empty, hence the ASSERT before
    // each group of checks.
    auto lastBox = [this]() -> const PromptMessage& { return m_Prompts.Questions().back().message; };
    for (const Language& language : languages) {
        SCOPED_TRACE(language.offset);
        // Set before the dialogs of this round are built, and read again by the Lang calls that
        // form the expected texts.
        g_LangOffset = language.offset;
        {
            // No radio.
            PublishPaths({});
            m_Prompts.Clear();
            CFileLoadDlg dlg;
            Browse(dlg, path);
            Control<QPushButton>(dlg, CFileLoadDlg::IDC_DOWNLOAD)->click();
            ASSERT_FALSE(m_Prompts.Questions().empty());
            EXPECT_EQ(lastBox().text, Lang(TextId::RwNoRadio));
            EXPECT_EQ(lastBox().icon, PromptIcon::Critical);
            EXPECT_EQ(lastBox().caption, language.errorCaption);
            // The three blocks that follow need a radio, so it is published again before the next
            // dialog is made.
            PublishPaths({"/dev/sdb"});
        }
        {
            // The radio does not answer the firmware query: the start fails.
            m_Radios.At(0).replies.erase(RADIO_CMD_FIRMWARE_QUERY);
            m_Prompts.Clear();
            CFileLoadDlg dlg;
            Browse(dlg, path);
            Control<QPushButton>(dlg, CFileLoadDlg::IDC_DOWNLOAD)->click();
            ASSERT_FALSE(m_Prompts.Questions().empty());
            EXPECT_EQ(lastBox().text, Lang(TextId::DownloadStartFailed));
            EXPECT_EQ(lastBox().icon, PromptIcon::Critical);
            EXPECT_EQ(lastBox().caption, language.errorCaption);
        }
        {
            // A transfer whose first status is bad.
            m_Radios.Answer(0, RADIO_CMD_LOAD_LANGUAGE, {0});
            // A good start followed by a bad status, so the failure comes from the worker at the
            // end of the transfer and not from the click. That is why this block uses Download,
            // which waits.
            m_Radios.Statuses(0, {Bytes{0xC2, 0x80, 0x07}});
            m_Prompts.Clear();
            CFileLoadDlg dlg;
            dlg.SetMode(CFileLoadDlg::DOWNLOAD_MODE_LANGUAGE);
            Browse(dlg, File("lang.bin", Pattern(600)));
            Download(dlg);
            ASSERT_FALSE(m_Prompts.Questions().empty());
            EXPECT_EQ(lastBox().text, Lang(TextId::DownloadFailed));
            EXPECT_EQ(lastBox().icon, PromptIcon::Critical);
            EXPECT_EQ(lastBox().caption, language.errorCaption);
        }
        {
            // Firmware of another model: refused.
            m_Radios.Answer(0, RADIO_CMD_FIRMWARE_QUERY, IdentityReply(u"QV435", 2));
            m_Prompts.Clear();
            CFileLoadDlg dlg;
            Browse(dlg, path);
            Control<QPushButton>(dlg, CFileLoadDlg::IDC_DOWNLOAD)->click();
            ASSERT_FALSE(m_Prompts.Questions().empty());
            EXPECT_EQ(lastBox().text, Lang(TextId::RwModelMismatch));
            EXPECT_EQ(lastBox().icon, PromptIcon::Warning);
            // Under the program's own caption, which must differ from the error caption in both
            // languages.
            EXPECT_NE(lastBox().caption, language.errorCaption);
        }
    }
}

TEST_F(FileLoadDlgTest, RunningTransferKeepsTheDialogOpenAndRefusesASecondStart)
{
    m_Radios.Answer(0, RADIO_CMD_LOAD_LANGUAGE, {0});
    const auto path = File("l.bin", Pattern(5000));
    CFileLoadDlg dlg;
    dlg.SetMode(CFileLoadDlg::DOWNLOAD_MODE_LANGUAGE);
    dlg.show();
    Browse(dlg, path);
    // Keeps the radio from going on until Release, so the transfer is sure to be still running
    // during the checks below. It has to be set before the click that starts the worker.
    m_Radios.Hold(true, false);
    Control<QPushButton>(dlg, CFileLoadDlg::IDC_DOWNLOAD)->click();
    ASSERT_TRUE(dlg.Busy());
    // Waits until the worker has really reached the held radio; Busy() alone shows just that the
    // transfer was started.
    ASSERT_TRUE(WaitFor([&] { return m_Radios.Waiting(); }));
    EXPECT_FALSE(Control<QPushButton>(dlg, CFileLoadDlg::IDC_CLOSE)->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(dlg, CFileLoadDlg::IDC_BROWSE)->isEnabled());
    // Called directly, since the button is disabled by now: the handlers have to refuse on their
    // own. The calls cover a second start, the rejection that the Escape key causes, and the Close
    // button's handler.
    dlg.OnDownload();
    dlg.reject();
    dlg.OnClose();
    EXPECT_FALSE(dlg.close()) << "the close box is refused while the worker runs";
    EXPECT_TRUE(dlg.isVisible());
    m_Radios.Release();
    ASSERT_TRUE(WaitFor([&] { return !dlg.Busy(); }));
    // 5000 bytes are nine full chunks and one of 392, so ten W. A second start would have added
    // another F.
    EXPECT_EQ(m_Radios.Trace(0), "F" + std::string(10, 'W') + "RR") << "one start, one transfer";
    EXPECT_EQ(dlg.LastResultText(), TextId::DownloadDone);
    // The same call that was ignored during the transfer closes the dialog now, so the refusal
    // depends on the running worker.
    dlg.OnClose();
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(FileLoadDlgTest, CaptionPerMode)
{
    struct Case
    {
        int mode;
        int offset;
        QString caption;
    };
    // The English word is written out here, so the expected caption doesn't come from the same
    // lookup the dialog may use.
    const QString word = "Download";
    // The Lang calls in this table run once, here, before the loop sets g_LangOffset; the titles
    // therefore come in the language that is set when the test begins.
    const Case cases[] = {
        {CFileLoadDlg::DOWNLOAD_MODE_FIRMWARE, kLangOffsetEnglish, Lang(TextId::DlFirmwareTitle) + " " + word},
        {CFileLoadDlg::DOWNLOAD_MODE_MPT, kLangOffsetEnglish, "MPT1327 " + word},
        {CFileLoadDlg::DOWNLOAD_MODE_ALARM_TONE, kLangOffsetEnglish, Lang(TextId::DlAlarmToneTitle) + " " + word},
    };
    for (const Case& c : cases) {
        // Has to be set before SetMode, which builds the window title.
        g_LangOffset = c.offset;
        CFileLoadDlg dlg;
        dlg.SetMode(c.mode);
        EXPECT_EQ(dlg.windowTitle(), c.caption);
    }
    g_LangOffset = 100000;
    CFileLoadDlg dlg;
    dlg.SetMode(CFileLoadDlg::DOWNLOAD_MODE_MPT);
    // Here Lang runs after the offset was changed, so the word comes in the new language.
    // "MPT1327" itself is the same in both.
    EXPECT_EQ(dlg.windowTitle(), "MPT1327" + Lang(TextId::DlDownloadWord)) << "no blank in Chinese";
}

} // namespace
