// Block transfers, their retries, the busy rule and the message framing,
// against a scripted transport; the Linux transport's requests through a
// recording request function.
#include "radiolink/RadioComm.h"
#include "radiolink/UsbTransport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A transport that answers from scripts: each write takes the next write
// result (0 when the script is empty), each read the next read step (-2
// when empty). Records the blocks written.
class ScriptedTransport final : public IRadioTransport
{
public:
    // One scripted read. The count and the bytes are separate so that a short read can be scripted
    // with a full block behind it: {300, 512 bytes} copies 300 bytes and returns 300.
    struct ReadStep
    {
        int result;   // bytes to deliver, or a negative result
        Bytes block;  // the bytes delivered (the first `result` of them)
    };

    RadioHandle Open(const std::string&) override { return 7; }
    void Close(RadioHandle) override {}
    int WriteBlock(RadioHandle handle, const std::uint8_t* data, std::size_t length) override
    {
        // The lock covers the queues, counters and recorded blocks together, so a call takes its
        // script step and counts itself in one piece. Tests read the members directly, without the
        // lock, once the calls have returned.
        std::lock_guard lock(m_Mutex);
        ++writeCalls;
        lastHandle = handle;
        int result = 0;
        if (!writes.empty()) {
            result = writes.front();
            writes.pop_front();
        }
        // Only accepted blocks are recorded. A block that is refused twice and then accepted
        // therefore appears once in `written`, while writeCalls grows by three.
        if (result == 0)
            written.emplace_back(data, data + length);
        return result;
    }
    int ReadBlock(RadioHandle handle, std::uint8_t* data, std::size_t length) override
    {
        std::lock_guard lock(m_Mutex);
        ++readCalls;
        lastHandle = handle;
        // The call has already been counted here, so a test with an empty script can still measure
        // how many tries were made before the code gave up.
        if (reads.empty())
            return -2;
        ReadStep step = std::move(reads.front());
        reads.pop_front();
        // The copy is limited by the scripted count, the caller's buffer and the bytes in the
        // step, so a step with a count but fewer bytes leaves the rest of the buffer as it was.
        // Zero and negative results copy nothing.
        if (step.result > 0)
            std::memcpy(data, step.block.data(), std::min<std::size_t>({static_cast<std::size_t>(step.result), length, step.block.size()}));
        return step.result;
    }

    // Queues the blocks of a reply message for reading.
    void QueueReply(std::uint16_t command, const Bytes& payload)
    {
        // The reply goes through the same builders as a sent message, so its checksums and
        // countdowns are right. Tests for broken replies take these two steps apart and change the
        // result in between.
        QueueStream(BuildRadioMessageStream(command, payload));
    }
    void QueueStream(const Bytes& stream)
    {
        for (const USB_BLOCK_DATA& block : BuildUsbBlocks(stream))
            QueueBlock(block);
    }
    // The whole block is stored whatever the count. A smaller count makes ReadBlock deliver only
    // the front of it, which is how a read cut off in the middle of a message is set up.
    void QueueBlock(const USB_BLOCK_DATA& block, int count = 512)
    {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&block);
        reads.push_back({count, Bytes(bytes, bytes + sizeof block)});
    }

    std::mutex m_Mutex;
    std::deque<int> writes;
    std::deque<ReadStep> reads;
    std::vector<Bytes> written;
    int writeCalls = 0;
    int readCalls = 0;
    RadioHandle lastHandle = kInvalidRadioHandle;
};

// Installs a scripted transport and opens it as the session's volume; puts
// the transport and retry settings back afterwards.
class RadioCommTest : public ::testing::Test
{
protected:
    // The guard is given the address of `transport`, which is declared before it. It is therefore
    // constructed after the transport and destroyed before it, so the transport outlives its
    // installation.
    RadioCommTest() : m_Guard(&transport)
    {
        // The retry settings are program-wide, and several tests set the delay to 0. The values
        // found here are put back by the destructor, so one test's setting doesn't reach the next.
        m_RetryDelay = g_UsbRetryDelayMs.load();
        m_RetryCount = g_UsbRetryCount.load();
        EXPECT_TRUE(OpenRadioDevice("/dev/sdb"));
    }
    ~RadioCommTest() override
    {
        // The destructor body runs before the members are destroyed, so the volume is closed while
        // the scripted transport is still installed.
        CloseRadioDevice();
        g_UsbRetryDelayMs = m_RetryDelay;
        g_UsbRetryCount = m_RetryCount;
    }

    ScriptedTransport transport;

private:
    CScopedRadioTransport m_Guard;
    int m_RetryDelay = 5;
    int m_RetryCount = 300;
};

Bytes Hex(std::initializer_list<int> values)
{
    Bytes bytes;
    for (int v : values)
        bytes.push_back(static_cast<std::uint8_t>(v));
    return bytes;
}

USB_BLOCK_DATA BlockOf(const Bytes& bytes)
{
    USB_BLOCK_DATA block{};
    std::memcpy(&block, bytes.data(), std::min(bytes.size(), sizeof block));
    return block;
}

void Reseal(USB_BLOCK_DATA& block)
{
    // The checksum field lies inside the range being summed, so it has to be zero first or the old
    // value would leak into the new one. Afterwards the whole block XORs to 0 again, and a test
    // that altered a header byte fails for that byte and not for the checksum.
    block.checksum[0] = block.checksum[1] = 0;
    block.checksum[1] = static_cast<std::uint8_t>(XorChecksum(reinterpret_cast<std::uint8_t*>(&block), sizeof block));
}

}  // namespace

// ---------------------------------------------------------------------------
// Single and retried transfers

TEST_F(RadioCommTest, WriteStatusIsRetriedThreeHundredTimesFiveMillisecondsApart)
{
    ASSERT_EQ(g_UsbRetryCount.load(), 300);
    ASSERT_EQ(g_UsbRetryDelayMs.load(), 5);
    // There are more status answers than tries. The single write takes one and the retrying write
    // 300, so the script never runs empty, which would turn the next write into a success.
    transport.writes.assign(400, kUsbDeviceStatus);
    const Bytes block(512, 0x11);
    // A single write hands the status back to its caller; the repeating is done by
    // WriteUsbBlockRetry alone. The counter is reset afterwards so that this call isn't counted
    // among the 300.
    EXPECT_EQ(WriteUsbBlock(block.data(), block.size()), kUsbDeviceStatus);
    transport.writeCalls = 0;

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(WriteUsbBlockRetry(block.data(), block.size()));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(transport.writeCalls, 300);
    // 299 pauses of 5 ms between the 300 tries.
    EXPECT_GE(elapsed, std::chrono::milliseconds(299 * 5));
    EXPECT_LT(elapsed, std::chrono::seconds(10));
}

TEST_F(RadioCommTest, RetryRows)
{
    // Without the pause the rows that use up all their tries finish at once. The number of tries
    // is not changed by this.
    g_UsbRetryDelayMs = 0;
    struct Row
    {
        const char* what;
        bool write;
        std::vector<int> script;   // write results, or read counts/results
        bool success;
        int calls;
    };
    // The two directions repeat on different results. A write is tried again on a status answer
    // (-2) and ends on a request failure (-1). A read is tried again on a short count, 0 included,
    // and ends on either negative result. Entries left over after the expected number of calls,
    // such as the 0 in {-1, 0}, would turn the row into a success if the code went on.
    const Row rows[] = {
        {"write succeeds at once", true, {0}, true, 1},
        {"write status twice then success", true, {-2, -2, 0}, true, 3},
        {"write request failure is not retried", true, {-1, 0}, false, 1},
        {"write status after status then failure", true, {-2, -1, 0}, false, 2},
        {"read full block", false, {512}, true, 1},
        {"short read is read again", false, {300, 512}, true, 2},
        {"empty read is read again", false, {0, 0, 512}, true, 3},
        {"read status ends the retrying read", false, {-2, 512}, false, 1},
        {"read failure ends the retrying read", false, {-1, 512}, false, 1},
        {"short reads until the tries are used up", false, std::vector<int>(300, 300), false, 300},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Rows that stop early leave script entries behind, so queues and counters are emptied
        // before each row.
        transport.writes.clear();
        transport.reads.clear();
        transport.writeCalls = transport.readCalls = 0;
        Bytes block(512, 0x22);
        bool ok;
        if (row.write) {
            transport.writes.assign(row.script.begin(), row.script.end());
            ok = WriteUsbBlockRetry(block.data(), block.size());
            EXPECT_EQ(transport.writeCalls, row.calls);
        } else {
            for (int r : row.script)
                transport.reads.push_back({r, Bytes(512, 0x33)});
            ok = ReadUsbBlockRetry(block.data(), block.size());
            EXPECT_EQ(transport.readCalls, row.calls);
        }
        EXPECT_EQ(ok, row.success);
    }
}

TEST_F(RadioCommTest, ShortReadReturnsTheCountTransferred)
{
    transport.reads.push_back({300, Bytes(512, 0x5A)});
    Bytes block(512, 0);
    // The single read reports 300 as it is and doesn't ask for the missing 212 bytes. Bytes 0 to
    // 299 come from the transport and byte 300 keeps the caller's value.
    EXPECT_EQ(ReadUsbBlock(block.data(), block.size()), 300);
    EXPECT_EQ(block[299], 0x5A);
    EXPECT_EQ(block[300], 0x00);
}

TEST_F(RadioCommTest, NoVolumeFailsEveryTransferWithoutTouchingTheTransport)
{
    // The fixture opened a volume, so it has to be closed first. Each function then gives its own
    // form of failure: a request failure for single transfers, false for the retrying ones and -1
    // for messages.
    CloseRadioDevice();
    Bytes block(512, 0);
    EXPECT_EQ(WriteUsbBlock(block.data(), block.size()), kUsbRequestFailed);
    EXPECT_EQ(ReadUsbBlock(block.data(), block.size()), kUsbRequestFailed);
    EXPECT_FALSE(WriteUsbBlockRetry(block.data(), block.size()));
    EXPECT_FALSE(ReadUsbBlockRetry(block.data(), block.size()));
    EXPECT_EQ(SendRadioMessage(RADIO_CMD_READ_BLOCK, 0, nullptr), -1);
    std::uint16_t command = 0, length = 0;
    const std::uint8_t* payload = nullptr;
    EXPECT_EQ(ReceiveRadioMessage(&command, &length, &payload), -1);
    EXPECT_EQ(transport.writeCalls + transport.readCalls, 0);
}

TEST_F(RadioCommTest, ExplicitHandleIsPassedThrough)
{
    // The session's own handle is 7, as returned by Open. Seeing 42 and 43 at the transport shows
    // that these calls use the handle they are given.
    Bytes block(512, 0);
    transport.reads.push_back({512, Bytes(512, 1)});
    EXPECT_EQ(WriteUsbBlockTo(42, block.data(), block.size()), kUsbOk);
    EXPECT_EQ(transport.lastHandle, 42);
    EXPECT_EQ(ReadUsbBlockFrom(43, block.data(), block.size()), 512);
    EXPECT_EQ(transport.lastHandle, 43);
}

namespace {

// Counts how many reads run at once; a read lasts a few milliseconds.
class OverlapTransport final : public IRadioTransport
{
public:
    RadioHandle Open(const std::string&) override { return 1; }
    void Close(RadioHandle) override {}
    int WriteBlock(RadioHandle, const std::uint8_t*, std::size_t) override
    {
        // The hold flags are first looked at without the mutex, so a test has to set them before
        // it starts a transfer. While a transfer is held they are cleared under the mutex and
        // followed by a notify.
        if (holdWrite) {
            std::unique_lock lock(mutex);
            // This tells the test that the write is inside the transport, not merely that its
            // thread exists. The wait then gives up the mutex, which lets the test take it and
            // clear the flag.
            writeStarted = true;
            started.notify_all();
            release.wait(lock, [this] { return !holdWrite; });
        }
        ++writes;
        return 0;
    }
    int ReadBlock(RadioHandle, std::uint8_t*, std::size_t length) override
    {
        // The peak is raised with a compare-exchange loop because several reads may arrive
        // together. A failed exchange loads the current peak into `seen`, and the loop ends when
        // the peak is at least `now` or has been stored.
        const int now = ++inFlight;
        int seen = maxInFlight.load();
        while (now > seen && !maxInFlight.compare_exchange_weak(seen, now)) {
        }
        if (holdRead) {
            std::unique_lock lock(mutex);
            readStarted = true;
            started.notify_all();
            release.wait(lock, [this] { return !holdRead; });
        } else {
            // The pause keeps the read inside the transport long enough for a second one to
            // overlap it, so a missing lock would show up as a peak above 1.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        --inFlight;
        return static_cast<int>(length);
    }

    std::atomic<int> inFlight{0};
    std::atomic<int> maxInFlight{0};
    std::atomic<int> writes{0};
    std::mutex mutex;
    std::condition_variable started, release;
    bool holdRead = false;
    bool readStarted = false;
    bool holdWrite = false;
    bool writeStarted = false;
};

}  // namespace

TEST(RadioTransfer, AtMostOneReadInFlightAcrossThreadsAndHandles)
{
    // The transport is declared before the guard, so it is uninstalled before it goes away. The
    // threads are joined inside the test, so no read is running at that point.
    OverlapTransport transport;
    CScopedRadioTransport guard(&transport);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            // Four threads with handles 1 to 4 make 60 reads in all. Since each thread has its own
            // handle, a peak of 1 means the limit holds across handles and not just within one.
            std::uint8_t block[512];
            for (int i = 0; i < 15; ++i)
                EXPECT_EQ(ReadUsbBlockFrom(t + 1, block, sizeof block), 512);
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(transport.maxInFlight.load(), 1);
    // The busy counter has to be back at 0 once all transfers have ended; a value left over would
    // mean some transfer didn't take its mark back.
    EXPECT_EQ(g_ScsiBusy.load(), 0);
}

TEST(RadioTransfer, WriteIsNotBlockedByARunningRead)
{
    OverlapTransport transport;
    transport.holdRead = true;
    CScopedRadioTransport guard(&transport);
    std::thread reader([] {
        std::uint8_t block[512];
        EXPECT_EQ(ReadUsbBlockFrom(1, block, sizeof block), 512);
    });
    {
        // Waiting for readStarted makes sure the read really is in progress. Without it the write
        // could run first and the test would prove nothing. The predicate also covers a signal
        // sent before the wait began.
        std::unique_lock lock(transport.mutex);
        transport.started.wait(lock, [&] { return transport.readStarted; });
    }
    EXPECT_GE(g_ScsiBusy.load(), 1);
    const std::uint8_t block[512] = {};
    // The read is still held; the write goes through on its own.
    EXPECT_EQ(WriteUsbBlockTo(2, block, sizeof block), kUsbOk);
    EXPECT_EQ(transport.writes.load(), 1);
    {
        // The flag is cleared under the mutex so that the change can't fall between the reader's
        // check and its sleep, which would lose the wake-up.
        std::lock_guard lock(transport.mutex);
        transport.holdRead = false;
    }
    transport.release.notify_all();
    reader.join();
    EXPECT_EQ(g_ScsiBusy.load(), 0);
}

TEST(RadioTransfer, ReadWaitsForARunningWrite)
{
    OverlapTransport transport;
    transport.holdWrite = true;
    CScopedRadioTransport guard(&transport);
    std::thread writer([] {
        const std::uint8_t block[512] = {};
        EXPECT_EQ(WriteUsbBlockTo(1, block, sizeof block), kUsbOk);
    });
    {
        // The reader is started only after the write has reached the transport; otherwise it might
        // go first and find nothing to wait for.
        std::unique_lock lock(transport.mutex);
        transport.started.wait(lock, [&] { return transport.writeStarted; });
    }
    std::atomic<bool> readDone{false};
    std::thread reader([&] {
        std::uint8_t block[512];
        EXPECT_EQ(ReadUsbBlockFrom(2, block, sizeof block), 512);
        readDone = true;
    });
    // The reader gets 30 ms to go wrong. The read itself lasts about 2 ms, so one that didn't wait
    // would normally be done by now. A peak of 0 adds that it hasn't even reached the transport.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(readDone.load());
    EXPECT_EQ(transport.maxInFlight.load(), 0);
    {
        std::lock_guard lock(transport.mutex);
        transport.holdWrite = false;
    }
    transport.release.notify_all();
    // The write has to finish before the read can go through, and both threads are joined before
    // the busy counter is checked.
    writer.join();
    reader.join();
    EXPECT_TRUE(readDone.load());
    EXPECT_EQ(g_ScsiBusy.load(), 0);
}

// ---------------------------------------------------------------------------
// The Linux transport's requests

namespace {

// The arguments of the last request. The defaults double as the sign that nothing was issued: a
// reset record keeps fd -1 and an empty cdb.
struct RecordedRequest
{
    int fd = -1;
    Bytes cdb;
    ScsiDirection direction = ScsiDirection::ToDevice;
    std::size_t length = 0;
    unsigned timeoutMs = 0;
};
RecordedRequest g_Recorded;
// The request function is a free function with no object to keep state in, so record and answer
// are globals. They last from one test to the next, so each test sets the answer before it issues
// a request.
SCSI_IO_RESULT g_Answer;

SCSI_IO_RESULT RecordRequest(int fd, const std::uint8_t* cdb, std::size_t cdbLength, ScsiDirection direction,
                             void*, std::size_t length, unsigned timeoutMs)
{
    // The command bytes are copied because the pointer belongs to the transport and need not
    // outlive the call. The data buffer is ignored, so a read through this function leaves the
    // caller's block unchanged.
    g_Recorded = {fd, Bytes(cdb, cdb + cdbLength), direction, length, timeoutMs};
    return g_Answer;
}

}  // namespace

TEST(UsbTransport, CommandBytesDirectionAndLength)
{
    CUsbTransport usb("/nonexistent-sysfs", "/dev");
    usb.SetRequestFunction(&RecordRequest);
    std::uint8_t block[512] = {};

    g_Answer = {};
    g_Answer.requestFailed = false;
    EXPECT_EQ(usb.WriteBlock(5, block, sizeof block), kUsbOk);
    // The command is 12 bytes long with only the first byte set: 0x9A for a write and 0x98 for a
    // read. The block size is not in the command and appears only as the transfer length.
    Bytes expected(12, 0);
    expected[0] = 0x9A;
    EXPECT_EQ(g_Recorded.cdb, expected);
    EXPECT_EQ(g_Recorded.direction, ScsiDirection::ToDevice);
    EXPECT_EQ(g_Recorded.length, 512u);
    EXPECT_EQ(g_Recorded.fd, 5);
    EXPECT_EQ(g_Recorded.timeoutMs, 2000u * 1000u);

    // A read returns the transferred count, so the answer has to carry one before the read is
    // checked.
    g_Answer.transferred = 512;
    EXPECT_EQ(usb.ReadBlock(6, block, sizeof block), 512);
    expected[0] = 0x98;
    EXPECT_EQ(g_Recorded.cdb, expected);
    EXPECT_EQ(g_Recorded.direction, ScsiDirection::FromDevice);
    EXPECT_EQ(g_Recorded.length, 512u);
}

TEST(UsbTransport, OutcomesBecomeTheTransferResults)
{
    struct Row
    {
        const char* what;
        bool failed;
        std::uint8_t status;
        std::size_t transferred;
        int write;
        int read;
    };
    // A failed request and a device that answers with a status are kept apart because the retry
    // code treats them differently. Both non-zero statuses give the same result. The short read
    // row also shows that a write doesn't look at the transferred count.
    const Row rows[] = {
        {"good", false, 0, 512, kUsbOk, 512},
        {"short read", false, 0, 300, kUsbOk, 300},
        {"check condition", false, 2, 0, kUsbDeviceStatus, kUsbDeviceStatus},
        {"busy", false, 8, 0, kUsbDeviceStatus, kUsbDeviceStatus},
        {"request failed", true, 0, 0, kUsbRequestFailed, kUsbRequestFailed},
    };
    CUsbTransport usb("/nonexistent-sysfs", "/dev");
    usb.SetRequestFunction(&RecordRequest);
    std::uint8_t block[512] = {};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        g_Answer = {};
        g_Answer.requestFailed = row.failed;
        g_Answer.scsiStatus = row.status;
        g_Answer.transferred = row.transferred;
        EXPECT_EQ(usb.WriteBlock(3, block, sizeof block), row.write);
        EXPECT_EQ(usb.ReadBlock(3, block, sizeof block), row.read);
    }
    // No handle: nothing is issued.
    g_Recorded = {};
    EXPECT_EQ(usb.ReadBlock(kInvalidRadioHandle, block, sizeof block), kUsbRequestFailed);
    EXPECT_EQ(g_Recorded.fd, -1);
    EXPECT_TRUE(g_Recorded.cdb.empty());
}

TEST(UsbTransport, OpenFailsForADriveWithoutGenericNode)
{
    // The sysfs root doesn't exist, so no generic node can be found for the drive. An empty device
    // path ends in the same invalid handle.
    CUsbTransport usb("/nonexistent-sysfs", "/dev");
    EXPECT_EQ(usb.Open("/dev/sdq"), kInvalidRadioHandle);
    EXPECT_EQ(usb.Open(""), kInvalidRadioHandle);
}

// ---------------------------------------------------------------------------
// Framing: sending

TEST_F(RadioCommTest, CloseRequestIsOneBlockByteForByte)
{
    const std::uint8_t normal = RADIO_CLOSE_NORMAL;
    ASSERT_EQ(SendRadioMessage(RADIO_CMD_CLOSE, 1, &normal), 0);
    ASSERT_EQ(transport.written.size(), 1u);
    const Bytes& block = transport.written[0];
    ASSERT_EQ(block.size(), 512u);
    // The 12 header bytes end with the block checksum, 0x00 0x59, and the stream follows. That is
    // start byte 0x13, command 0x0046 and length 0x0001 with the high byte first, payload 0x00,
    // checksum 0x0047 and end byte 0x31. The stream checksum is 0x46 ^ 0x01 = 0x47, and 0x59 is
    // the XOR of all the other bytes in the block.
    const Bytes head = Hex({0x5B, 0x10, 0x00, 0x30, 0, 0, 0, 0, 0, 0, 0x00, 0x59,
                            0x13, 0x00, 0x46, 0x00, 0x01, 0x00, 0x00, 0x47, 0x31});
    EXPECT_EQ(Bytes(block.begin(), block.begin() + 21), head);
    EXPECT_TRUE(std::all_of(block.begin() + 21, block.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST_F(RadioCommTest, ReadRequestHasNoPayload)
{
    ASSERT_EQ(SendRadioMessage(RADIO_CMD_READ_BLOCK, 0, nullptr), 0);
    ASSERT_EQ(transport.written.size(), 1u);
    const Bytes& block = transport.written[0];
    EXPECT_EQ(block[2], 0x00);
    // With no payload the stream is just its 8 fixed bytes, at offsets 12 to 19 of the block.
    // Command 0x4B is the only non-zero byte that is summed, so the checksum equals it.
    EXPECT_EQ(Bytes(block.begin() + 12, block.begin() + 20), Hex({0x13, 0x00, 0x4B, 0x00, 0x00, 0x00, 0x4B, 0x31}));
    EXPECT_EQ(XorChecksum(block.data(), block.size()), 0);
    EXPECT_TRUE(std::all_of(block.begin() + 20, block.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST_F(RadioCommTest, PayloadSizesGiveBlockCountsAndCountdowns)
{
    struct Row
    {
        std::size_t payload;
        std::size_t blocks;
    };
    // A block carries 500 stream bytes and the framing adds 8 to the payload, so the sizes sit on
    // both sides of each step: 492 + 8 = 500 fills one block and 493 needs a second. Likewise 992
    // fills two, and 1992 fills four. 2092 gives 2100 bytes in five blocks.
    const Row rows[] = {{0, 1}, {1, 1}, {492, 1}, {493, 2}, {730, 2}, {992, 2}, {993, 3}, {1024, 3}, {1992, 4}, {2092, 5}};
    for (const Row& row : rows) {
        SCOPED_TRACE("payload " + std::to_string(row.payload));
        transport.written.clear();
        Bytes payload(row.payload);
        // The pattern repeats after 256 bytes, which doesn't divide the 500 bytes of a block. Two
        // blocks swapped or sent twice would therefore not match the expected stream.
        for (std::size_t i = 0; i < payload.size(); ++i)
            payload[i] = static_cast<std::uint8_t>(i * 31 + 7);
        EXPECT_EQ(RadioMessageBlockCount(row.payload), row.blocks);
        ASSERT_EQ(SendRadioMessage(RADIO_CMD_WRITE_BLOCK, static_cast<std::uint16_t>(payload.size()), payload.data()), 0);
        ASSERT_EQ(transport.written.size(), row.blocks);
        Bytes stream;
        for (std::size_t k = 0; k < row.blocks; ++k) {
            const Bytes& block = transport.written[k];
            EXPECT_EQ(block[0], 0x5B);
            EXPECT_EQ(block[1], 0x10);
            // Byte 2 counts the blocks still to come: three blocks carry 2, 1 and 0, and a single
            // block carries 0.
            EXPECT_EQ(block[2], row.blocks - 1 - k);
            EXPECT_EQ(block[3], 0x30);
            EXPECT_EQ(block[10], 0x00);
            EXPECT_EQ(XorChecksum(block.data(), block.size()), 0);
            // The 12 header bytes are dropped, leaving 500 stream bytes per block. Joined together
            // they must give the stream back, with zeros only in the last block's unused end.
            stream.insert(stream.end(), block.begin() + 12, block.end());
        }
        // The blocks carry the stream, then zeros.
        const Bytes expected = BuildRadioMessageStream(RADIO_CMD_WRITE_BLOCK, payload);
        ASSERT_EQ(expected.size(), row.payload + 8);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), stream.begin()));
        EXPECT_TRUE(std::all_of(stream.begin() + static_cast<std::ptrdiff_t>(expected.size()), stream.end(),
                                [](std::uint8_t b) { return b == 0; }));
        EXPECT_EQ(expected.front(), 0x13);
        EXPECT_EQ(expected.back(), 0x31);
        EXPECT_EQ(expected[expected.size() - 3], 0x00);
        // The stream checksum covers command, length, payload and the two checksum bytes, which is
        // the payload size plus 6. The start and end bytes stay outside, so the sum begins at
        // index 1.
        EXPECT_EQ(XorChecksum(expected.data() + 1, row.payload + 6), 0);
    }
}

TEST_F(RadioCommTest, SendRefusals)
{
    // A length without a payload pointer is refused, while length 0 with a null pointer is a valid
    // message. 2093 bytes is one more than the largest size sent above. Both refusals come before
    // the first write, so no partial message goes out.
    EXPECT_EQ(SendRadioMessage(RADIO_CMD_WRITE_BLOCK, 5, nullptr), -1);
    const Bytes big(2093, 1);
    EXPECT_EQ(SendRadioMessage(RADIO_CMD_WRITE_BLOCK, static_cast<std::uint16_t>(big.size()), big.data()), -1);
    EXPECT_EQ(transport.writeCalls, 0);
}

TEST_F(RadioCommTest, SendRetriesStatusAndStopsAtARequestFailure)
{
    g_UsbRetryDelayMs = 0;
    const Bytes piece(1024, 0xAB);
    // The first block after two status answers, the second fails outright.
    transport.writes = {-2, -2, 0, -1};
    EXPECT_EQ(SendRadioMessage(RADIO_CMD_WRITE_BLOCK, 1024, piece.data()), -1);
    EXPECT_EQ(transport.writeCalls, 4);
    EXPECT_EQ(transport.written.size(), 1u);

    transport.writeCalls = 0;
    transport.writes.assign(300, -2);
    EXPECT_EQ(SendRadioMessage(RADIO_CMD_CLOSE, 1, piece.data()), -1);
    EXPECT_EQ(transport.writeCalls, 300);

    transport.writeCalls = 0;
    // The 300th try finds the script empty and so succeeds. Together with the case before, this
    // pins the limit: 299 status answers are survived and 300 are not.
    transport.writes.assign(299, -2);
    EXPECT_EQ(SendRadioMessage(RADIO_CMD_CLOSE, 1, piece.data()), 0);
    EXPECT_EQ(transport.writeCalls, 300);
}

// ---------------------------------------------------------------------------
// Framing: receiving

TEST_F(RadioCommTest, ReceivesAReply)
{
    Bytes payload(600);
    for (std::size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<std::uint8_t>(i);
    // 608 stream bytes take two blocks. The first holds 495 payload bytes after the 5 bytes of
    // start, command and length, the second the other 105, so the payload has to be joined across
    // the block edge.
    transport.QueueReply(0x804B, payload);
    std::uint16_t command = 0, length = 0;
    const std::uint8_t* data = nullptr;
    ASSERT_EQ(ReceiveRadioMessage(&command, &length, &data), 0);
    EXPECT_EQ(command, 0x804B);
    EXPECT_EQ(length, 600);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(Bytes(data, data + length), payload);
    EXPECT_EQ(transport.readCalls, 2);
}

TEST_F(RadioCommTest, ReplyWithoutPayloadGivesNullPointer)
{
    transport.QueueReply(0x8046, {});
    // The outputs start with values the call must replace: length 9 and a pointer that isn't null.
    // Leaving them untouched would fail the checks below.
    std::uint16_t command = 0, length = 9;
    const std::uint8_t dummy = 0;
    const std::uint8_t* data = &dummy;
    ASSERT_EQ(ReceiveRadioMessage(&command, &length, &data), 0);
    EXPECT_EQ(command, 0x8046);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(data, nullptr);
}

TEST_F(RadioCommTest, MissingOutputsReadNothing)
{
    // A good reply is waiting, so only the argument check can stop the call. Missing outputs give
    // -2, apart from the -1 of a failed receive, and the reply stays in the queue.
    transport.QueueReply(0x8046, {0});
    std::uint16_t command = 0, length = 0;
    const std::uint8_t* data = nullptr;
    EXPECT_EQ(ReceiveRadioMessage(nullptr, &length, &data), -2);
    EXPECT_EQ(ReceiveRadioMessage(&command, nullptr, &data), -2);
    EXPECT_EQ(ReceiveRadioMessage(&command, &length, nullptr), -2);
    EXPECT_EQ(transport.readCalls, 0);
}

TEST_F(RadioCommTest, ShortBlockIsAcceptedWhenItChecks)
{
    const Bytes stream = BuildRadioMessageStream(0x8046, Hex({0x00}));
    const std::vector<USB_BLOCK_DATA> blocks = BuildUsbBlocks(stream);
    // The read delivers 12 + 9 = 21 bytes. What is cut off is only zero padding, so the block
    // checksum still holds. Receiving thus differs from ReadUsbBlockRetry, which reads again after
    // any short count.
    transport.QueueBlock(blocks[0], 12 + static_cast<int>(stream.size()));
    std::uint16_t command = 0, length = 0;
    const std::uint8_t* data = nullptr;
    ASSERT_EQ(ReceiveRadioMessage(&command, &length, &data), 0);
    EXPECT_EQ(command, 0x8046);
    ASSERT_EQ(length, 1);
    EXPECT_EQ(data[0], 0x00);
}

TEST_F(RadioCommTest, EmptyReadsAndStatusAreReadAgain)
{
    g_UsbRetryDelayMs = 0;
    // Receiving also reads again after a status answer, which ends ReadUsbBlockRetry. The empty
    // read and the status cost one call each, and the reply is the third.
    transport.reads.push_back({0, {}});
    transport.reads.push_back({-2, {}});
    transport.QueueReply(0x8046, {0});
    std::uint16_t command = 0, length = 0;
    const std::uint8_t* data = nullptr;
    EXPECT_EQ(ReceiveRadioMessage(&command, &length, &data), 0);
    EXPECT_EQ(transport.readCalls, 3);

    transport.readCalls = 0;
    // A request failure ends the receive at once, although a good reply is queued right behind it.
    transport.reads.push_back({-1, {}});
    transport.QueueReply(0x8046, {0});
    EXPECT_EQ(ReceiveRadioMessage(&command, &length, &data), -1);
    EXPECT_EQ(transport.readCalls, 1);

    // The reply left over from the failed receive has to go. With the script empty each read gives
    // a status, so this counts the tries for one block.
    transport.reads.clear();
    transport.readCalls = 0;
    EXPECT_EQ(ReceiveRadioMessage(&command, &length, &data), -1);
    EXPECT_EQ(transport.readCalls, 300);
}

TEST_F(RadioCommTest, FourBlockReplyIsAcceptedWithTheDiagnostic)
{
    const Bytes payload(1992, 0x3C);
    transport.QueueReply(0x804B, payload);
    std::uint16_t command = 0, length = 0;
    const std::uint8_t* data = nullptr;
    ::testing::internal::CaptureStdout();
    // The result is kept and checked later, because an assertion that returned here would leave
    // the standard output captured.
    const int result = ReceiveRadioMessage(&command, &length, &data);
    const std::string out = ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(result, 0);
    EXPECT_EQ(length, 1992);
    EXPECT_EQ(Bytes(data, data + length), payload);
    EXPECT_NE(out.find("package is much!"), std::string::npos);
    EXPECT_EQ(transport.readCalls, 4);
}

TEST_F(RadioCommTest, BrokenRepliesFail)
{
    g_UsbRetryDelayMs = 0;
    struct Row
    {
        const char* what;
        std::function<void(ScriptedTransport&)> queue;
        int readsTaken;   // reads before the receive gives up
    };
    // Each row spoils one thing and keeps the other checks satisfied where it can, so the failure
    // comes from the rule it names. The read count shows how early the receive notices: in the
    // first block or in the second.
    const Row rows[] = {
        {"second block repeats the countdown",
         [](ScriptedTransport& t) {
             std::vector<USB_BLOCK_DATA> blocks = BuildUsbBlocks(BuildRadioMessageStream(0x804B, Bytes(1024, 1)));
             // 1024 payload bytes make three blocks with countdowns 2, 1 and 0. The second now
             // says 2 again, and resealing keeps its checksum right so that only the order is
             // wrong.
             blocks[1].countdown = 2;
             Reseal(blocks[1]);
             for (const auto& b : blocks)
                 t.QueueBlock(b);
         },
         2},
        {"second block skips a countdown",
         [](ScriptedTransport& t) {
             std::vector<USB_BLOCK_DATA> blocks = BuildUsbBlocks(BuildRadioMessageStream(0x804B, Bytes(1024, 1)));
             blocks[1].countdown = 0;
             Reseal(blocks[1]);
             for (const auto& b : blocks)
                 t.QueueBlock(b);
         },
         2},
        {"bad block checksum",
         [](ScriptedTransport& t) {
             std::vector<USB_BLOCK_DATA> blocks = BuildUsbBlocks(BuildRadioMessageStream(0x8046, Hex({0})));
             // The block isn't resealed here, since the broken checksum is the point.
             blocks[0].checksum[1] ^= 1;
             t.QueueBlock(blocks[0]);
         },
         1},
        {"bad checksum in a later block",
         [](ScriptedTransport& t) {
             std::vector<USB_BLOCK_DATA> blocks = BuildUsbBlocks(BuildRadioMessageStream(0x804B, Bytes(700, 9)));
             blocks[1].data[30] ^= 0x40;
             for (const auto& b : blocks)
                 t.QueueBlock(b);
         },
         2},
        {"wrong start byte",
         [](ScriptedTransport& t) {
             Bytes stream = BuildRadioMessageStream(0x8046, Hex({0}));
             // The stream is changed before the blocks are built, so the block checksum covers the
             // changed byte and holds. The start byte isn't part of the stream checksum either,
             // which leaves the byte itself as the only error.
             stream[0] = 0x14;
             t.QueueStream(stream);
         },
         1},
        {"bad stream checksum",
         [](ScriptedTransport& t) {
             Bytes stream = BuildRadioMessageStream(0x8046, Hex({0}));
             // With one payload byte, index 6 is the high byte of the stream checksum. The stream
             // then XORs to 1 while the block around it still checks.
             stream[6] ^= 0x01;
             t.QueueStream(stream);
         },
         1},
        {"five blocks announced",
         [](ScriptedTransport& t) {
             Bytes stream = BuildRadioMessageStream(0x804B, Bytes(100, 2));
             // 2001 stream bytes need a fifth block, so the first one announces four more. Four
             // blocks in all are still accepted, and this message is given up after its first
             // read.
             stream.resize(2001, 0);
             t.QueueStream(stream);
         },
         1},
        {"countdown 255",
         [](ScriptedTransport& t) {
             std::vector<USB_BLOCK_DATA> blocks = BuildUsbBlocks(BuildRadioMessageStream(0x8046, Hex({0})));
             blocks[0].countdown = 255;
             Reseal(blocks[0]);
             t.QueueBlock(blocks[0]);
         },
         1},
        {"length beyond the data received",
         [](ScriptedTransport& t) {
             // Announces 1500 bytes in one block. The checksum byte is set so
             // that the stream XOR over the announced range (the bytes that
             // came, then zeros) is 0: only the length gives it away.
             Bytes stream = BuildRadioMessageStream(0x804B, Bytes(20, 5));
             const std::uint8_t before = stream[3] ^ stream[4];
             stream[3] = 1500 >> 8;
             stream[4] = 1500 & 0xFF;
             // The lengthened range now takes in the end byte as well, so that is cancelled too.
             // The length bytes go from 0x00 0x14 to 0x05 0xDC, and the checksum byte is changed
             // by 0x14 ^ 0x05 ^ 0xDC ^ 0x31 = 0xFC, from 0xDF to 0x23.
             stream[26] ^= static_cast<std::uint8_t>(before ^ stream[3] ^ stream[4] ^ kRadioStreamEnd);
             t.QueueStream(stream);
         },
         1},
        {"length beyond a short block",
         [](ScriptedTransport& t) {
             // 40 payload bytes announced, the read delivers only 25 of them.
             // Payload byte 0 makes the stream XOR of what came 0, and the end
             // byte (past what came) the XOR of the block bytes that came.
             Bytes payload(40, 0);
             // Command and length XOR to 0x80 ^ 0x4B ^ 0x28 = 0xE3, which this byte cancels. The
             // stream's own checksum byte then becomes 0 as well.
             payload[0] = 0xE3;
             Bytes stream = BuildRadioMessageStream(0x804B, payload);
             // The end byte is cleared before the block is built. Everything after the first 42
             // bytes is then 0, so the checksum made for the whole block also holds for the part
             // that is delivered.
             stream.back() = 0;
             const USB_BLOCK_DATA block = BuildUsbBlocks(stream)[0];
             EXPECT_EQ(XorChecksum(reinterpret_cast<const std::uint8_t*>(&block), 12 + 30), 0);
             EXPECT_EQ(XorChecksum(stream.data() + 1, 29), 0);
             t.QueueBlock(block, 12 + 30);
         },
         1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A receive that gives up early leaves blocks in the queue, which must not be read as the
        // start of the next row's reply.
        transport.reads.clear();
        transport.readCalls = 0;
        row.queue(transport);
        std::uint16_t command = 0, length = 0;
        const std::uint8_t* data = nullptr;
        EXPECT_EQ(ReceiveRadioMessage(&command, &length, &data), -1);
        EXPECT_EQ(transport.readCalls, row.readsTaken);
    }
}

TEST_F(RadioCommTest, StaleBytesOfAnEarlierReplyAreNeverTakenAsData)
{
    // A full reply fills the receive block ...
    transport.QueueReply(0x804B, Bytes(480, 0x77));
    std::uint16_t command = 0, length = 0;
    const std::uint8_t* data = nullptr;
    ASSERT_EQ(ReceiveRadioMessage(&command, &length, &data), 0);
    // ... then a short block whose length field runs into where those bytes
    // were. With the block cleared first, the checks see zeros and the
    // length is past what came.
    // Payload byte 0 makes the XOR of the six stream bytes delivered 0.
    Bytes payload(8, 0x77);
    // With 0xF2 the stream checksum byte becomes 0x46. The part that isn't delivered, seven times
    // 0x77, then 0x00, 0x46 and 0x31, XORs to 0, so the 18 bytes that do arrive satisfy the block
    // checksum by themselves.
    payload[0] = 0xF2;
    const Bytes stream = BuildRadioMessageStream(0x804B, payload);
    const std::vector<USB_BLOCK_DATA> blocks = BuildUsbBlocks(stream);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&blocks[0]);
    ASSERT_EQ(XorChecksum(bytes, 12 + 6), 0);
    transport.QueueBlock(blocks[0], 12 + 6);
    EXPECT_EQ(ReceiveRadioMessage(&command, &length, &data), -1);
}

// ---------------------------------------------------------------------------
// Checksums and log lines

TEST(RadioFraming, XorChecksum)
{
    // These are the non-zero bytes of the close request without its block checksum, so the result
    // is the 0x59 found in that block.
    const Bytes bytes = Hex({0x5B, 0x10, 0x30, 0x13, 0x46, 0x01, 0x47, 0x31});
    EXPECT_EQ(XorChecksum(bytes.data(), bytes.size()), 0x59);
    EXPECT_EQ(XorChecksum(bytes.data(), 1), 0x5B);
    // A null pointer or a zero length gives -1, which no XOR of bytes can be. This is why the
    // result is wider than a byte and is cast where it is stored.
    EXPECT_EQ(XorChecksum(nullptr, 4), -1);
    EXPECT_EQ(XorChecksum(bytes.data(), 0), -1);
}

TEST(RadioFraming, LogLines)
{
    const Bytes close = {0x00};
    const Bytes reply = Hex({0x0A, 0x0B, 0xFF});
    Bytes longReply(300, 0xEE);
    Bytes password = {0x03};
    // The text follows the first byte as 16-bit units, low byte first. The letters are ASCII, so
    // each high byte is 0. The rest is filled with 0xFF up to 17 bytes.
    for (char16_t unit : std::u16string(u"abc"))
        password.insert(password.end(), {static_cast<std::uint8_t>(unit), 0x00});
    password.resize(17, 0xFF);
    const Bytes openWrite = {0x02};

    EXPECT_EQ(FormatSentLogLine(0x004B, 0, nullptr), "S:0x004B  0x00  \r\n");
    EXPECT_EQ(FormatSentLogLine(0x0046, 1, close.data()), "S:0x0046  0x01  00\r\n");
    EXPECT_EQ(FormatSentLogLine(0x0045, 1, openWrite.data()), "S:0x0045  0x01  02\r\n");
    // The first byte stays readable and the other 16 become two stars each. The padding is masked
    // too, so the line doesn't show how long the text was. The one-byte message with the same
    // command is printed in full.
    EXPECT_EQ(FormatSentLogLine(0x0045, 17, password.data()), "S:0x0045  0x11  03" + std::string(32, '*') + "\r\n");
    EXPECT_EQ(FormatReceivedLogLine(0x804B, 3, reply.data()), "R:0x804B  0x03  0A0BFF\r\n");
    const std::string longLine = FormatReceivedLogLine(0x804B, 300, longReply.data());
    EXPECT_EQ(longLine.substr(0, 16), "R:0x804B  0x012C");
    // The length field widens from two to four hex digits for 300 (0x012C). The payload is written
    // out whole, at two digits a byte, followed by the line end.
    EXPECT_EQ(longLine.size(), std::string("R:0x804B  0x012C  ").size() + 600 + 2);
}
