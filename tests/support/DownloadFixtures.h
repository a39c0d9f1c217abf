/*
 * Runs the download dialogs against radios that exist only in memory. DialogTestBase puts a
 * FakeRadios behind the transport and points the program folder at a temporary directory; a test
 * then adds radios, scripts their answers and publishes their paths. WriteBlock sorts each block
 * into a framed request, whose reply it queues, or a raw write, which it records; ReadBlock
 * empties the queued replies before it hands out statuses. One mutex guards the radios, because
 * transfers may run on other threads while the test watches. WaitFor keeps the event loop turning
 * meanwhile, and the recorded events are what a test checks afterwards.
 */
#pragma once
// Fixtures of the download dialog tests: fake radios behind the transport
// interface (framed requests answered from a table per radio, raw writes
// recorded, scripted end statuses, holds to catch a transfer mid-way), and
// the test base that keeps the transport, the drive list and the program
// folder as they were.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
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
#include "common/LangText.h"
#include "common/RadioIdentity.h"
#include "radiolink/RadioComm.h"
#include "radiolink/RadioDrives.h"
#include "radiolink/RadioTransport.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

namespace download_test {


using Bytes = std::vector<std::uint8_t>;

// What one radio saw, in order: F framed request, W raw write, R status read.
struct RadioEvent
{
    char type = 'F';
    // Set for F events only; W and R leave it 0.
    std::uint16_t command = 0;
    // The payload without its frame for F, the whole block for W, empty for R.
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
        // Request command to the reply's command and payload.
        std::map<std::uint16_t, std::pair<std::uint16_t, Bytes>> replies;
        std::deque<Bytes> replyBlocks;
        std::deque<Bytes> statuses;
        // Counts scripted and default reads alike; its parity picks the default status.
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
    // Takes no lock, so fields reached through it are unguarded: use it while no transfer is
    // running.
    Radio& At(std::size_t index) { return *m_Radios.at(index); }

    // The reply carries the request's command with the top bit set, so 0x0101 is answered as
    // 0x8101. An entry stays in the table and answers every repeat until another Answer replaces
    // it.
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
    // The start packet counts as write 1. With n = 3 the third write fails and leaves no event,
    // while the fourth succeeds again because the counter has moved on.
    void FailRawWrite(std::size_t radio, int n)
    {
        std::lock_guard lock(m_Lock);
        m_Radios.at(radio)->failRawWrite = n;
    }
    // Later opens, writes and reads fail. A call already waiting on a hold has passed the plugged
    // check and still completes after Release().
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
        // Lets a test know that the transfer has really reached the hold before it acts on the
        // dialog.
        std::lock_guard lock(m_Lock);
        return m_Waiting > 0;
    }
    // Stays 0 unless a write delay is set, since only delayed writes are counted.
    int MaxConcurrentWrites() const { return m_MaxConcurrent.load(); }
    void SetWriteDelayUs(int us) { m_WriteDelayUs = us; }

    std::vector<RadioEvent> Events(std::size_t radio) const
    {
        // Returns a copy, so the caller can walk it while a transfer goes on adding events.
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
        // skip is the number of leading raw writes to leave out: 1 drops just the start packet.
        Bytes data;
        const std::vector<Bytes> writes = RawWrites(radio);
        for (std::size_t i = skip; i < writes.size(); ++i)
            data.insert(data.end(), writes[i].begin(), writes[i].end());
        return data;
    }

    // ---- IRadioTransport ----
    RadioHandle Open(const std::string& path) override
    {
        // A handle is the radio's position plus one, so the first radio added gets 1. Unplugged
        // radios are passed over.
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
        // The length is tested first, which makes the fixed offsets below it readable. A block
        // failing any one of these tests is taken as raw data.
        if (length == kUsbBlockSize && data[0] == 0x5B && data[1] == 0x10 && data[3] == 0x30 &&
            data[kUsbBlockHeaderSize] == kRadioStreamStart && XorChecksum(data, length) == 0) {
            // Command and payload length are stored high byte first: 0x00 0x05 at offsets 15 and
            // 16 means five payload bytes, at 17 to 21.
            const std::uint16_t command = static_cast<std::uint16_t>((data[13] << 8) | data[14]);
            const std::size_t n = static_cast<std::size_t>((data[15] << 8) | data[16]);
            radio->events.push_back({'F', command, Bytes(data + 17, data + 17 + n)});
            auto it = radio->replies.find(command);
            // A command without a table entry is still recorded and accepted, but queues nothing,
            // so the next read gets a status instead.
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
        // Counted after the hold, so a held write shows up in neither the counter nor the events
        // until it is released.
        ++radio->rawWrites;
        if (radio->failRawWrite == radio->rawWrites)
            return kUsbRequestFailed;
        radio->events.push_back({'W', 0, Bytes(data, data + length)});
        // The lock is dropped for the sleep so that writes to other radios can overlap; with it
        // held the maximum could never pass 1. The loop only ever raises the maximum: a failed
        // exchange reloads seen and compares again.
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
        // Reply blocks are neither held nor recorded; R events stand for status reads alone.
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
            // Even counts give C2 80 00, odd ones C5 00 00. After a single scripted status the
            // count is 1, so the defaults start with C5.
            status = radio->statusReads % 2 == 0 ? Bytes{0xC2, 0x80, 0x00} : Bytes{0xC5, 0x00, 0x00};
        }
        ++radio->statusReads;
        const std::size_t n = std::min(length, status.size());
        std::memcpy(data, status.data(), n);
        return static_cast<int>(n);
    }

private:
    // The caller must hold m_Lock. The pointer outlives a wait because each Radio is allocated on
    // its own and none is removed.
    Radio* Find(RadioHandle handle)
    {
        if (handle < 1 || static_cast<std::size_t>(handle) > m_Radios.size())
            return nullptr;
        return m_Radios[static_cast<std::size_t>(handle - 1)].get();
    }
    // hold is a reference so that each wake-up rereads the member Release() clears. Waiting gives
    // up the mutex, which lets Release() and Waiting() in; without a hold the count is back down
    // before anyone can see it.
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
inline Bytes IdentityReply(std::u16string_view model, std::uint8_t subType, std::uint8_t marker = 0,
                    std::u16string_view version = u"V1.00.100.")
{
    // Three zero bytes precede the identity. Text is laid out as two bytes per character, low byte
    // first, so "V1" becomes 56 00 31 00; only characters below 256 survive, and both texts must
    // fit their arrays.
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
inline void PublishPaths(const std::vector<std::string>& paths)
{
    auto snapshot = std::make_shared<RADIO_DRIVE_SNAPSHOT>();
    for (const std::string& path : paths)
        snapshot->drives.push_back({path, path});
    PublishRadioDrives(snapshot);
}

inline Bytes Pattern(std::size_t length, int seed = 3)
{
    // Values step by 7 and wrap at 256: with seed 3 they run 3, 10, 17, and index 37 gives 262,
    // stored as 6. The sequence repeats every 256 bytes.
    Bytes bytes(length);
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + seed);
    return bytes;
}

inline void WriteFile(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A firmware or MPT1327 data file: image then the 10-byte trailer.
inline Bytes ImageFile(const Bytes& image, std::uint8_t type, char family, char variant = '0')
{
    Bytes file = image;
    // Type sits at trailer offset 4, family at 5 and variant at 9. The default variant is the
    // character '0', byte 0x30, not zero.
    const Bytes trailer{0, 0, 0, 0, type, static_cast<std::uint8_t>(family), 0, 0, 0, static_cast<std::uint8_t>(variant)};
    file.insert(file.end(), trailer.begin(), trailer.end());
    return file;
}

// Processes events until done() or the time is up.
template <class Done>
inline bool WaitFor(Done done, int ms = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One more pass delivers events that were posted as done() became true.
    QCoreApplication::processEvents();
    return true;
}

inline QString Lang(int id)
{
    return QString::fromStdU16String(CLangText::GetLangString(id));
}

// Globals the dialogs read, saved and set for one test.
class DialogTestBase : public testing::Test
{
protected:
    void SetUp() override
    {
        // The language file has to be in the temporary folder because g_AppDir is about to point
        // there.
        std::filesystem::copy_file(std::filesystem::path(RADIO_RESOURCES_DIR) / "language(005).sys",
                                   m_Dir / "language(005).sys");
        g_AppDir = m_Dir.Wide();
        g_LangOffset = kLangOffsetEnglish;
        g_UsbRetryCount = 2;
        // No pause between retries, so tests of failing transfers stay quick.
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
        // Runs while the fake transport is still installed, since members are destroyed only after
        // TearDown.
        CloseRadioDevice();
    }

    TempDir m_Dir{"dl2test"};
    // Must be declared before m_Transport, which keeps its address: destruction runs in reverse,
    // so the transport is put back before the radios go.
    FakeRadios m_Radios;
    CScopedRadioTransport m_Transport{&m_Radios};
    ScriptedPrompts m_Prompts;

private:
    // These initialisers run during construction, before SetUp changes the globals, so they hold
    // the values from before the test.
    RadioDriveSnapshotPtr m_SavedDrives = CurrentRadioDrives();
    std::u16string m_SavedAppDir = g_AppDir;
    int m_SavedLangOffset = g_LangOffset;
    int m_SavedRetries = g_UsbRetryCount.load();
    int m_SavedDelay = g_UsbRetryDelayMs.load();
    int m_SavedFirmware = g_RadioFirmwareNumber.load();
};

} // namespace download_test
