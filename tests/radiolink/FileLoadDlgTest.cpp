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
#include "common/TextIds.h"
#include "radiolink/RadioComm.h"
#include "radiolink/RadioDrives.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// What one radio saw, in order: F framed request, W raw write, R status read.
struct RadioEvent
{
    char type = 'F';
    std::uint16_t command = 0;
    Bytes bytes;
};

// Radios on distinct paths behind one transport. Framed requests are answered
// from a table per radio; raw writes are recorded; status reads hand out
// scripted statuses (by default the two good ones, again and again). Raw
// writes or status reads can be held until released.
class FakeRadios final : public IRadioTransport
{
public:
    struct Radio
    {
        std::string path;
        bool plugged = true;
        std::map<std::uint16_t, std::pair<std::uint16_t, Bytes>> replies;
        std::deque<Bytes> replyBlocks;
        std::deque<Bytes> statuses;
        int statusReads = 0;
        int rawWrites = 0;
        int failRawWrite = 0;  // 1-based raw write that fails; 0 none
        std::vector<RadioEvent> events;
    };

    Radio& Add(const std::string& path)
    {
        std::lock_guard lock(m_Lock);
        m_Radios.push_back(std::make_unique<Radio>());
        m_Radios.back()->path = path;
        return *m_Radios.back();
    }
    Radio& At(std::size_t index) { return *m_Radios.at(index); }

    void Answer(std::size_t radio, std::uint16_t command, Bytes payload)
    {
        std::lock_guard lock(m_Lock);
        m_Radios.at(radio)->replies[command] = {static_cast<std::uint16_t>(command | 0x8000), std::move(payload)};
    }
    void Statuses(std::size_t radio, std::initializer_list<Bytes> statuses)
    {
        std::lock_guard lock(m_Lock);
        m_Radios.at(radio)->statuses.assign(statuses);
    }
    void FailRawWrite(std::size_t radio, int n)
    {
        std::lock_guard lock(m_Lock);
        m_Radios.at(radio)->failRawWrite = n;
    }
    void Unplug(std::size_t radio)
    {
        std::lock_guard lock(m_Lock);
        m_Radios.at(radio)->plugged = false;
    }
    // Raw writes after the first (writes) or status reads wait until Release().
    void Hold(bool writes, bool reads)
    {
        std::lock_guard lock(m_Lock);
        m_HoldWrites = writes;
        m_HoldReads = reads;
    }
    void Release()
    {
        {
            std::lock_guard lock(m_Lock);
            m_HoldWrites = m_HoldReads = false;
        }
        m_Cv.notify_all();
    }
    // Some call is waiting on the hold.
    bool Waiting() const
    {
        std::lock_guard lock(m_Lock);
        return m_Waiting > 0;
    }
    int MaxConcurrentWrites() const { return m_MaxConcurrent.load(); }
    void SetWriteDelayUs(int us) { m_WriteDelayUs = us; }

    std::vector<RadioEvent> Events(std::size_t radio) const
    {
        std::lock_guard lock(m_Lock);
        return m_Radios.at(radio)->events;
    }
    std::string Trace(std::size_t radio) const
    {
        std::string trace;
        for (const RadioEvent& e : Events(radio))
            trace += e.type;
        return trace;
    }
    std::vector<Bytes> RawWrites(std::size_t radio) const
    {
        std::vector<Bytes> writes;
        for (const RadioEvent& e : Events(radio))
            if (e.type == 'W')
                writes.push_back(e.bytes);
        return writes;
    }
    // Raw writes after the start packet joined: the data that went out.
    Bytes RawData(std::size_t radio, std::size_t skip) const
    {
        Bytes data;
        const std::vector<Bytes> writes = RawWrites(radio);
        for (std::size_t i = skip; i < writes.size(); ++i)
            data.insert(data.end(), writes[i].begin(), writes[i].end());
        return data;
    }

    // ---- IRadioTransport ----
    RadioHandle Open(const std::string& path) override
    {
        std::lock_guard lock(m_Lock);
        for (std::size_t i = 0; i < m_Radios.size(); ++i)
            if (m_Radios[i]->path == path && m_Radios[i]->plugged)
                return static_cast<RadioHandle>(i + 1);
        return kInvalidRadioHandle;
    }
    void Close(RadioHandle) override {}

    int WriteBlock(RadioHandle handle, const std::uint8_t* data, std::size_t length) override
    {
        std::unique_lock lock(m_Lock);
        Radio* radio = Find(handle);
        if (!radio || !radio->plugged)
            return kUsbRequestFailed;
        if (length == kUsbBlockSize && data[0] == 0x5B && data[1] == 0x10 && data[3] == 0x30 &&
            data[kUsbBlockHeaderSize] == kRadioStreamStart && XorChecksum(data, length) == 0) {
            const std::uint16_t command = static_cast<std::uint16_t>((data[13] << 8) | data[14]);
            const std::size_t n = static_cast<std::size_t>((data[15] << 8) | data[16]);
            radio->events.push_back({'F', command, Bytes(data + 17, data + 17 + n)});
            auto it = radio->replies.find(command);
            if (it != radio->replies.end()) {
                for (const USB_BLOCK_DATA& block :
                     BuildUsbBlocks(BuildRadioMessageStream(it->second.first, it->second.second)))
                    radio->replyBlocks.emplace_back(reinterpret_cast<const std::uint8_t*>(&block),
                                                    reinterpret_cast<const std::uint8_t*>(&block) + sizeof block);
            }
            return kUsbOk;
        }
        // The first raw write (a start packet, sent on the user-interface
        // thread) is never held.
        if (radio->rawWrites >= 1)
            WaitHold(lock, m_HoldWrites);
        ++radio->rawWrites;
        if (radio->failRawWrite == radio->rawWrites)
            return kUsbRequestFailed;
        radio->events.push_back({'W', 0, Bytes(data, data + length)});
        if (m_WriteDelayUs > 0) {
            const int now = ++m_Concurrent;
            int seen = m_MaxConcurrent.load();
            while (now > seen && !m_MaxConcurrent.compare_exchange_weak(seen, now)) {
            }
            lock.unlock();
            std::this_thread::sleep_for(std::chrono::microseconds(m_WriteDelayUs));
            --m_Concurrent;
        }
        return kUsbOk;
    }

    int ReadBlock(RadioHandle handle, std::uint8_t* data, std::size_t length) override
    {
        std::unique_lock lock(m_Lock);
        Radio* radio = Find(handle);
        if (!radio || !radio->plugged)
            return kUsbRequestFailed;
        if (!radio->replyBlocks.empty()) {
            const Bytes block = radio->replyBlocks.front();
            radio->replyBlocks.pop_front();
            const std::size_t n = std::min(length, block.size());
            std::memcpy(data, block.data(), n);
            return static_cast<int>(n);
        }
        WaitHold(lock, m_HoldReads);
        radio->events.push_back({'R', 0, {}});
        Bytes status;
        if (!radio->statuses.empty()) {
            status = radio->statuses.front();
            radio->statuses.pop_front();
        } else {
            status = radio->statusReads % 2 == 0 ? Bytes{0xC2, 0x80, 0x00} : Bytes{0xC5, 0x00, 0x00};
        }
        ++radio->statusReads;
        const std::size_t n = std::min(length, status.size());
        std::memcpy(data, status.data(), n);
        return static_cast<int>(n);
    }

private:
    Radio* Find(RadioHandle handle)
    {
        if (handle < 1 || static_cast<std::size_t>(handle) > m_Radios.size())
            return nullptr;
        return m_Radios[static_cast<std::size_t>(handle - 1)].get();
    }
    void WaitHold(std::unique_lock<std::mutex>& lock, const bool& hold)
    {
        ++m_Waiting;
        m_Cv.wait(lock, [&] { return !hold; });
        --m_Waiting;
    }

    mutable std::mutex m_Lock;
    std::condition_variable m_Cv;
    std::vector<std::unique_ptr<Radio>> m_Radios;
    bool m_HoldWrites = false;
    bool m_HoldReads = false;
    int m_Waiting = 0;
    int m_WriteDelayUs = 0;
    std::atomic<int> m_Concurrent{0};
    std::atomic<int> m_MaxConcurrent{0};
};

// The firmware query's reply payload of a radio.
Bytes IdentityReply(std::u16string_view model, std::uint8_t subType, std::uint8_t marker = 0,
                    std::u16string_view version = u"V1.00.100.")
{
    Bytes reply(3 + sizeof(RADIO_IDENTITY_DATA), 0);
    RADIO_IDENTITY_DATA identity{};
    for (std::size_t i = 0; i < model.size(); ++i)
        identity.model_name[2 * i] = static_cast<std::uint8_t>(model[i]);
    for (std::size_t i = 0; i < version.size(); ++i)
        identity.firmware_version[2 * i] = static_cast<std::uint8_t>(version[i]);
    identity.sub_type = subType;
    identity.variant = marker;
    std::memcpy(reply.data() + 3, &identity, sizeof identity);
    return reply;
}

// Publishes the given paths as the drive scan's radios.
void PublishPaths(const std::vector<std::string>& paths)
{
    auto snapshot = std::make_shared<RADIO_DRIVE_SNAPSHOT>();
    for (const std::string& path : paths)
        snapshot->drives.push_back({path, path});
    PublishRadioDrives(snapshot);
}

Bytes Pattern(std::size_t length, int seed = 3)
{
    Bytes bytes(length);
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + seed);
    return bytes;
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A firmware or MPT1327 data file: image then the 10-byte trailer.
Bytes ImageFile(const Bytes& image, std::uint8_t type, char family, char variant = '0')
{
    Bytes file = image;
    const Bytes trailer{0, 0, 0, 0, type, static_cast<std::uint8_t>(family), 0, 0, 0, static_cast<std::uint8_t>(variant)};
    file.insert(file.end(), trailer.begin(), trailer.end());
    return file;
}

// Processes events until done() or the time is up.
template <class Done>
bool WaitFor(Done done, int ms = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    QCoreApplication::processEvents();
    return true;
}

QString Lang(int id)
{
    return QString::fromStdU16String(CLangText::GetLangString(id));
}

// Globals the dialogs read, saved and set for one test.
class DialogTestBase : public testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::copy_file(std::filesystem::path(RADIO_RESOURCES_DIR) / "language(005).sys",
                                   m_Dir / "language(005).sys");
        g_AppDir = m_Dir.Wide();
        g_LangOffset = kLangOffsetEnglish;
        g_UsbRetryCount = 2;
        g_UsbRetryDelayMs = 0;
    }
    void TearDown() override
    {
        PublishRadioDrives(m_SavedDrives);
        g_AppDir = m_SavedAppDir;
        g_LangOffset = m_SavedLangOffset;
        g_UsbRetryCount = m_SavedRetries;
        g_UsbRetryDelayMs = m_SavedDelay;
        g_RadioFirmwareNumber = m_SavedFirmware;
        CloseRadioDevice();
    }

    TempDir m_Dir{"dl2test"};
    FakeRadios m_Radios;
    CScopedRadioTransport m_Transport{&m_Radios};
    ScriptedPrompts m_Prompts;

private:
    RadioDriveSnapshotPtr m_SavedDrives = CurrentRadioDrives();
    std::u16string m_SavedAppDir = g_AppDir;
    int m_SavedLangOffset = g_LangOffset;
    int m_SavedRetries = g_UsbRetryCount.load();
    int m_SavedDelay = g_UsbRetryDelayMs.load();
    int m_SavedFirmware = g_RadioFirmwareNumber.load();
};

class FileLoadDlgTest : public DialogTestBase
{
protected:
    void SetUp() override
    {
        DialogTestBase::SetUp();
        m_Radios.Add("/dev/sdb");
        PublishPaths({"/dev/sdb"});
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
        return dlg.findChild<T*>(QString::number(id));
    }

    // Chooses path through the browse button.
    void Browse(CFileLoadDlg& dlg, const std::filesystem::path& path)
    {
        m_Prompts.AnswerFile(QString::fromStdString(path.string()));
        Control<QPushButton>(dlg, CFileLoadDlg::IDC_BROWSE)->click();
    }
    // Presses Download and waits for the transfer's end.
    void Download(CFileLoadDlg& dlg)
    {
        Control<QPushButton>(dlg, CFileLoadDlg::IDC_DOWNLOAD)->click();
        ASSERT_TRUE(WaitFor([&] { return !dlg.Busy(); }));
    }
    std::filesystem::path File(const std::string& name, const Bytes& bytes)
    {
        WriteFile(m_Dir / name, bytes);
        return m_Dir / name;
    }

    static Bytes Truncated(Bytes bytes, std::size_t length)
    {
        bytes.resize(length);
        return bytes;
    }

    static Bytes Wav(std::size_t length, std::uint16_t rate = 8000, std::uint16_t bits = 16)
    {
        Bytes wav = Pattern(length);
        if (length >= 44) {
            std::memcpy(wav.data() + 8, "WAVE", 4);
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
        const std::size_t stride = 160 * static_cast<std::size_t>(bitsPerPixel / 8);
        Bytes file(54 + stride * 128, 0);
        file[0] = 'B';
        file[1] = 'M';
        auto put32 = [&](std::size_t at, std::uint32_t v) {
            for (int i = 0; i < 4; ++i)
                file[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
        };
        put32(2, static_cast<std::uint32_t>(file.size()));
        put32(10, 54);
        put32(14, 40);
        put32(18, 160);
        put32(22, static_cast<std::uint32_t>(height));
        file[26] = 1;
        file[28] = static_cast<std::uint8_t>(bitsPerPixel);
        for (std::size_t i = 54; i < file.size(); i += 3) {
            file[i] = 0x00;
            file[i + 1] = 0x00;
            file[i + 2] = 0xFF;  // pure red
        }
        return file;
    }
};

TEST_F(FileLoadDlgTest, FirmwareGoesOutAsQueryStartPacketChunksAndStatuses)
{
    m_Radios.Answer(0, RADIO_CMD_FIRMWARE_QUERY, IdentityReply(u"QV435", 2));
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
    EXPECT_EQ(m_Radios.RawData(0, 1), image) << "the trailer is never sent";
    EXPECT_EQ(dlg.LastResultText(), TextId::DownloadDone);
    EXPECT_EQ(m_Prompts.MessageTexts().back(), Lang(TextId::DownloadDone));
    auto* bar = Control<QProgressBar>(dlg, CFileLoadDlg::IDC_PROGRESS);
    EXPECT_EQ(bar->maximum(), 2);
    EXPECT_EQ(bar->value(), 2);
    EXPECT_TRUE(Control<QPushButton>(dlg, CFileLoadDlg::IDC_DOWNLOAD)->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(dlg, CFileLoadDlg::IDC_CLOSE)->isEnabled());
    EXPECT_TRUE(dlg.StageText().isEmpty());
}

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
    for (char16_t ch : std::u16string(u"\uFEFF1\tAlpha\r\n1\tBeta\r\n"))
        strings.push_back(static_cast<std::uint8_t>(ch)), strings.push_back(static_cast<std::uint8_t>(ch >> 8));
    strings.erase(strings.begin(), strings.begin() + 2);
    strings.insert(strings.begin(), {0xFF, 0xFE});
    struct Case
    {
        int mode;
        std::filesystem::path file;
        std::uint16_t command;
        Bytes payload;
        std::string trace;
        std::size_t dataSkip;
        Bytes data;
    };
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
        FakeRadios radios;
        CScopedRadioTransport transport(&radios);
        radios.Add("/dev/sdb");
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
        if (c.mode == CFileLoadDlg::DOWNLOAD_MODE_MPT)
            EXPECT_EQ(radios.RawWrites(0)[0], (Bytes{0xC2, 0x00, 0xBC, 0x02, 0x00, 0x00}));
        if (c.mode == CFileLoadDlg::DOWNLOAD_MODE_STRINGS) {
            const Bytes data = radios.RawData(0, 0);
            ASSERT_EQ(data.size(), 300u);
            EXPECT_EQ(data[0], 0xFF);
            EXPECT_EQ(data[2], '2');
            EXPECT_EQ(data[100], 'A');
            EXPECT_EQ(dlg.StringCount(), 2);
            EXPECT_EQ(Control<QLabel>(dlg, CFileLoadDlg::IDC_STRING_NOTICE)->text(), Lang(TextId::DlStringsFewer))
                << "the radio reports 5 strings, the file holds 2";
        }
        EXPECT_EQ(dlg.LastResultText(), TextId::DownloadDone);
    }
}

TEST_F(FileLoadDlgTest, PictureIsConvertedAtBrowseAndSentWithItsStartCommand)
{
    m_Radios.Answer(0, RADIO_CMD_LOAD_PICTURE, {0});
    CFileLoadDlg dlg;
    dlg.SetMode(CFileLoadDlg::DOWNLOAD_MODE_PICTURE);
    Browse(dlg, File("p.bmp", Bitmap()));
    ASSERT_EQ(dlg.PictureData().size(), 40960u);
    Download(dlg);
    EXPECT_EQ(m_Radios.Events(0)[0].bytes, (Bytes{0x00, 0xA0}));
    const Bytes data = m_Radios.RawData(0, 0);
    ASSERT_EQ(data.size(), 40960u);
    EXPECT_EQ(data[0], 0x00);
    EXPECT_EQ(data[1], 0xF8) << "pure red";
    EXPECT_EQ(m_Radios.Trace(0), "F" + std::string(80, 'W') + "RR");
}

TEST_F(FileLoadDlgTest, RefusedFilesNeverReachTheRadio)
{
    struct Case
    {
        const char* what;
        int mode;
        std::string name;
        Bytes file;
        int text;
        bool pathCleared;
    };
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
            for (char16_t ch : u"1\t" + std::u16string(51, u'x') + u"\r\n")
                file.push_back(static_cast<std::uint8_t>(ch)), file.push_back(0);
        }
        m_Prompts.Clear();
        CFileLoadDlg dlg;
        dlg.SetMode(c.mode);
        Browse(dlg, File(c.name, file));
        Control<QPushButton>(dlg, CFileLoadDlg::IDC_DOWNLOAD)->click();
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
        Control<QPushButton>(dlg, CFileLoadDlg::IDC_DOWNLOAD)->click();
        EXPECT_EQ(m_Prompts.MessageTexts().back(), Lang(TextId::RwSavedFileOpenFailed));
    }
    {
        CFileLoadDlg dlg;
        dlg.SetMode(CFileLoadDlg::DOWNLOAD_MODE_ALARM_TONE);
        Browse(dlg, File("ok.wav", Wav(100)));
        Browse(dlg, File("short.wav", Wav(43)));
        EXPECT_EQ(m_Prompts.MessageTexts().back(), Lang(TextId::DownloadWavRejected));
        EXPECT_TRUE(Control<QLineEdit>(dlg, CFileLoadDlg::IDC_PATH)->text().endsWith("ok.wav"))
            << "a refused WAV keeps the old path";
        Browse(dlg, File("stereo16k.wav", Wav(100, 16000)));
        EXPECT_TRUE(Control<QLineEdit>(dlg, CFileLoadDlg::IDC_PATH)->text().endsWith("ok.wav"));
    }
    EXPECT_EQ(m_Radios.Trace(0), "");
}

TEST_F(FileLoadDlgTest, NoRadioOrRefusedFirmwareStopsBeforeTheBlocks)
{
    const auto path = File("fw.bin", ImageFile(Pattern(2000), 1, 'K'));
    {
        PublishPaths({});
        CFileLoadDlg dlg;
        Browse(dlg, path);
        Control<QPushButton>(dlg, CFileLoadDlg::IDC_DOWNLOAD)->click();
        ASSERT_FALSE(m_Prompts.Questions().empty());
        EXPECT_EQ(m_Prompts.Questions().back().message.text, Lang(TextId::RwNoRadio));
        EXPECT_EQ(m_Prompts.Questions().back().message.caption, "Error");
        EXPECT_EQ(m_Radios.Trace(0), "");
    }
    PublishPaths({"/dev/sdb"});
    m_Radios.Answer(0, RADIO_CMD_FIRMWARE_QUERY, IdentityReply(u"QV435", 2));
    CFileLoadDlg dlg;
    Browse(dlg, path);
    Control<QPushButton>(dlg, CFileLoadDlg::IDC_DOWNLOAD)->click();
    EXPECT_FALSE(dlg.Busy());
    EXPECT_EQ(m_Prompts.MessageTexts().back(), Lang(TextId::RwModelMismatch));
    EXPECT_EQ(m_Radios.Trace(0), "FWW") << "query, start packet, abort byte";
}

TEST_F(FileLoadDlgTest, RunningTransferKeepsTheDialogOpenAndRefusesASecondStart)
{
    m_Radios.Answer(0, RADIO_CMD_LOAD_LANGUAGE, {0});
    const auto path = File("l.bin", Pattern(5000));
    CFileLoadDlg dlg;
    dlg.SetMode(CFileLoadDlg::DOWNLOAD_MODE_LANGUAGE);
    dlg.show();
    Browse(dlg, path);
    m_Radios.Hold(true, false);
    Control<QPushButton>(dlg, CFileLoadDlg::IDC_DOWNLOAD)->click();
    ASSERT_TRUE(dlg.Busy());
    ASSERT_TRUE(WaitFor([&] { return m_Radios.Waiting(); }));
    EXPECT_FALSE(Control<QPushButton>(dlg, CFileLoadDlg::IDC_CLOSE)->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(dlg, CFileLoadDlg::IDC_BROWSE)->isEnabled());
    dlg.OnDownload();
    dlg.reject();
    dlg.OnClose();
    EXPECT_FALSE(dlg.close()) << "the close box is refused while the worker runs";
    EXPECT_TRUE(dlg.isVisible());
    m_Radios.Release();
    ASSERT_TRUE(WaitFor([&] { return !dlg.Busy(); }));
    EXPECT_EQ(m_Radios.Trace(0), "F" + std::string(10, 'W') + "RR") << "one start, one transfer";
    EXPECT_EQ(dlg.LastResultText(), TextId::DownloadDone);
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
    const QString word = "Download";
    const Case cases[] = {
        {CFileLoadDlg::DOWNLOAD_MODE_FIRMWARE, kLangOffsetEnglish, Lang(TextId::DlFirmwareTitle) + " " + word},
        {CFileLoadDlg::DOWNLOAD_MODE_MPT, kLangOffsetEnglish, "MPT1327 " + word},
        {CFileLoadDlg::DOWNLOAD_MODE_ALARM_TONE, kLangOffsetEnglish, Lang(TextId::DlAlarmToneTitle) + " " + word},
    };
    for (const Case& c : cases) {
        g_LangOffset = c.offset;
        CFileLoadDlg dlg;
        dlg.SetMode(c.mode);
        EXPECT_EQ(dlg.windowTitle(), c.caption);
    }
    g_LangOffset = 100000;
    CFileLoadDlg dlg;
    dlg.SetMode(CFileLoadDlg::DOWNLOAD_MODE_MPT);
    EXPECT_EQ(dlg.windowTitle(), "MPT1327" + Lang(TextId::DlDownloadWord)) << "no blank in Chinese";
}

} // namespace
