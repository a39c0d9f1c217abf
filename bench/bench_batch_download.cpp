// Batch firmware download: ten simulated radios programmed with one 2 MB
// firmware image at once through the batch download dialog, against one
// radio alone. Each simulated radio takes 1 ms per written block, as a
// radio's flash does; framed replies and statuses come at once.
//
//   batch_ratio = wall time of the ten-radio batch / wall time of one radio
//   (goal <= 1.5 on a machine with 2 cores or more)
//
// Beside it: start_all_ms, the time Start All spends preparing the radios on
// the user-interface thread (firmware query and start packet per radio), and
// batch_ratio_transfer_only, the same ratio for the block and status phases
// alone run on ten plain threads (no dialog, no framed exchange).
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/Globals.h"
#include "common/RadioIdentity.h"
#include "radiolink/Download.h"
#include "radiolink/MulProgramDlg.h"
#include "radiolink/RadioComm.h"
#include "radiolink/RadioDrives.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kImageSize = 2u * 1024u * 1024u;
// A sleep lasts at least this long, so a radio's transfer time grows with the number of raw writes
// it gets.
constexpr auto kFlashPerBlock = std::chrono::milliseconds(1);

// Radios that take kFlashPerBlock for every raw write, each on its own path.
// Framed firmware queries are answered with a family-7 identity at once.
class FlashRadios final : public IRadioTransport
{
public:
    // Prepares one framed reply shared by the simulated radios: three zero bytes, then the
    // identity record. After construction m_Reply is just read, so transfers on several threads
    // can use it without a lock.
    explicit FlashRadios(int count)
    {
        for (int i = 0; i < count; ++i)
            m_Radios.push_back(std::make_unique<Radio>());
        RADIO_IDENTITY_DATA identity{};
        const char16_t model[] = u"QV435";
        // Texts are stored as two bytes per character, low byte first. Writing the even bytes is
        // enough because the identity starts zeroed: 'Q' becomes 0x51, 0x00.
        for (std::size_t i = 0; model[i]; ++i)
            identity.model_name[2 * i] = static_cast<std::uint8_t>(model[i]);
        const char16_t version[] = u"V1.00.100.";
        for (std::size_t i = 0; version[i]; ++i)
            identity.firmware_version[2 * i] = static_cast<std::uint8_t>(version[i]);
        identity.sub_type = 2;
        m_Reply.assign(3 + sizeof identity, 0);
        std::memcpy(m_Reply.data() + 3, &identity, sizeof identity);
    }

    static std::string PathOf(int i) { return "/dev/bench" + std::to_string(i); }

    // A handle is the radio's index plus one, so "/dev/bench0" opens as handle 1. Find and
    // RunTransfersOnly rely on this numbering.
    RadioHandle Open(const std::string& path) override
    {
        for (std::size_t i = 0; i < m_Radios.size(); ++i)
            if (PathOf(static_cast<int>(i)) == path)
                return static_cast<RadioHandle>(i + 1);
        return kInvalidRadioHandle;
    }
    void Close(RadioHandle) override {}

    // Sorts writes into two kinds: a framed query queues its reply and returns at once, while
    // other writes count as flash data and cost the block delay.
    int WriteBlock(RadioHandle handle, const std::uint8_t* data, std::size_t length) override
    {
        Radio* radio = Find(handle);
        if (!radio)
            return kUsbRequestFailed;
        // The length is compared first, so the fixed offsets are read in a full block alone. The
        // header bytes, the stream start mark and a zero checksum must all agree, which keeps
        // image data from being taken for a query.
        if (length == kUsbBlockSize && data[0] == 0x5B && data[1] == 0x10 && data[3] == 0x30 &&
            data[kUsbBlockHeaderSize] == kRadioStreamStart && XorChecksum(data, length) == 0) {
            // The command is two bytes, high byte first, and the reply carries it with the top bit
            // set: 0x0102 is answered as 0x8102.
            const std::uint16_t command = static_cast<std::uint16_t>((data[13] << 8) | data[14]);
            std::lock_guard lock(radio->lock);
            for (const USB_BLOCK_DATA& block :
                 BuildUsbBlocks(BuildRadioMessageStream(static_cast<std::uint16_t>(command | 0x8000), m_Reply)))
                radio->replies.emplace_back(reinterpret_cast<const std::uint8_t*>(&block),
                                            reinterpret_cast<const std::uint8_t*>(&block) + sizeof block);
            return kUsbOk;
        }
        // The sleep is made without holding the radio's lock, and each radio has its own state, so
        // ten transfers can wait at the same time. A shared lock here would make the batch look
        // serial.
        std::this_thread::sleep_for(kFlashPerBlock);
        radio->bytes += length;
        return kUsbOk;
    }

    // Hands out queued replies first, one block per read, and falls back to a status when the
    // queue is empty. A block leaves the queue even if the caller's buffer is shorter than it.
    int ReadBlock(RadioHandle handle, std::uint8_t* data, std::size_t length) override
    {
        Radio* radio = Find(handle);
        if (!radio)
            return kUsbRequestFailed;
        std::lock_guard lock(radio->lock);
        if (!radio->replies.empty()) {
            const Bytes block = radio->replies.front();
            radio->replies.pop_front();
            const std::size_t n = std::min(length, block.size());
            std::memcpy(data, block.data(), n);
            return static_cast<int>(n);
        }
        // Statuses alternate per radio, starting with the 0xC2 one. The counter moves just when a
        // status is given, so framed replies don't disturb the order.
        const Bytes status = radio->statusReads++ % 2 == 0 ? Bytes{0xC2, 0x80, 0x00} : Bytes{0xC5, 0x00, 0x00};
        const std::size_t n = std::min(length, status.size());
        std::memcpy(data, status.data(), n);
        return static_cast<int>(n);
    }

    std::size_t Bytes_(int i) const { return m_Radios[static_cast<std::size_t>(i)]->bytes.load(); }

private:
    // Held through unique_ptr because a mutex and an atomic can't be moved when the vector grows.
    // The byte count is atomic since WriteBlock adds to it outside the lock.
    struct Radio
    {
        std::mutex lock;
        std::deque<Bytes> replies;
        int statusReads = 0;
        std::atomic<std::size_t> bytes{0};
    };
    Radio* Find(RadioHandle handle)
    {
        if (handle < 1 || static_cast<std::size_t>(handle) > m_Radios.size())
            return nullptr;
        return m_Radios[static_cast<std::size_t>(handle - 1)].get();
    }

    std::vector<std::unique_ptr<Radio>> m_Radios;
    Bytes m_Reply;
};

struct RUN_RESULT
{
    double wallMs = 0;
    double startAllMs = 0;
    bool ok = false;
};

// Programs count radios through the dialog: choose the file, Start All, wait.
RUN_RESULT RunDialog(int count, const std::filesystem::path& file)
{
    // Declared before the transport and the dialog, so the radios are destroyed after both.
    FlashRadios radios(count);
    CScopedRadioTransport transport(&radios);
    auto snapshot = std::make_shared<RADIO_DRIVE_SNAPSHOT>();
    for (int i = 0; i < count; ++i)
        snapshot->drives.push_back({FlashRadios::PathOf(i), FlashRadios::PathOf(i)});
    PublishRadioDrives(snapshot);

    RUN_RESULT result;
    ScriptedPrompts prompts;
    CMulProgramDlg dlg;
    prompts.AnswerFile(QString::fromStdString(file.string()));
    dlg.OnBrowse();
    // Returning here leaves ok false, which main reports as a failed batch.
    if (!dlg.ImageLoaded())
        return result;
    const auto start = Clock::now();
    dlg.OnStartAll();
    result.startAllMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // The loop keeps handling this thread's events while slots run, and its 1 ms sleep limits how
    // finely the wall time is measured.
    while (dlg.AnySlotRunning()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    result.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    result.ok = true;
    // Slots count from 1 and radios from 0. The byte total must match exactly: image plus start
    // packet, so a block missed or sent twice fails the run.
    for (int i = 1; i <= count; ++i)
        result.ok = result.ok && dlg.Slot(i).state == 2 && radios.Bytes_(i - 1) == kImageSize + RadioDownload::kStartPacketSize;
    PublishRadioDrives(nullptr);
    return result;
}

// The block and status phases alone on count plain threads.
double RunTransfersOnly(int count, const Bytes& image)
{
    FlashRadios radios(count);
    CScopedRadioTransport transport(&radios);
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i) {
        threads.emplace_back([&image, i] {
            // No Open call is made: the handle follows from the index.
            const RadioHandle handle = static_cast<RadioHandle>(i + 1);
            RadioDownload::RunTransfer(handle, RadioDownload::DownloadKind::BatchFirmware, image);
        });
    }
    // Joining comes before the clock is read, so the time is that of the slowest radio, and the
    // threads end before radios goes away.
    for (std::thread& t : threads)
        t.join();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is built, which picks the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    g_UsbRetryDelayMs = 0;

    TempDir dir("benchbatch");
    Bytes image(kImageSize);
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(i * 13 + 1);
    Bytes file = image;
    // The file is ten bytes longer than the image, and RunDialog's byte check expects those ten
    // not to reach a radio.
    const Bytes trailer{0, 0, 0, 0, 0x21, 'A', 0, 0, 0, '0'};
    file.insert(file.end(), trailer.begin(), trailer.end());
    const auto path = dir / "firmware.bin";
    {
        // The inner scope closes the stream, so the file is fully written before the dialog loads
        // it.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    }

    const RUN_RESULT one = RunDialog(1, path);
    const RUN_RESULT ten = RunDialog(10, path);
    if (!one.ok || !ten.ok) {
        std::printf("batch download failed (one: %d, ten: %d)\n", one.ok, ten.ok);
        return 1;
    }
    const double transferOne = RunTransfersOnly(1, image);
    const double transferTen = RunTransfersOnly(10, image);

    std::printf("cores: %u\n", std::thread::hardware_concurrency());
    std::printf("one_radio_ms: %.1f\n", one.wallMs);
    std::printf("ten_radios_ms: %.1f\n", ten.wallMs);
    std::printf("start_all_ms (1 radio / 10 radios): %.1f / %.1f\n", one.startAllMs, ten.startAllMs);
    std::printf("batch_ratio_transfer_only: %.3f\n", transferTen / transferOne);
    std::printf("batch_ratio: %.3f\n", ten.wallMs / one.wallMs);
    return 0;
}
