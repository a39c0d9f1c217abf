// Download sequences on the wire, against a scripted radio.
#include "radiolink/Download.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/RadioIdentity.h"
#include "common/TextIdsRadiolink.h"
#include "radiolink/RadioComm.h"
#include "radiolink/StringImage.h"
#include "support/DownloadFixtures.h"
#include "support/TempDir.h"

namespace {

using namespace RadioDownload;
using Bytes = std::vector<std::uint8_t>;

// What the radio saw or did, in order.
struct Event
{
    enum Type
    {
        // The order of these three matters to nothing but Trace(), which maps them to the letters
        // F, W and R.
        Framed, // a framed request: command and payload
        Raw,    // a raw write
        Read,   // a raw read of a status
    } type;
    // Filled in for framed requests; raw writes and status reads keep 0, so a test that checks a
    // command has to look at a Framed event.
    std::uint16_t command = 0;
    // The payload without its framing for Framed, the whole write for Raw, and empty for Read.
    Bytes bytes;
};

// A radio that answers framed requests from a table, takes raw writes and
// hands out scripted statuses. Raw writes are told from framed blocks by the
// block header, the stream start and the block checksum.
class ScriptedRadio final : public IRadioTransport
{
public:
    // WriteBlock and ReadBlock fail on any other handle, so a download that mixes up its handles
    // shows as a failed request rather than as a strange trace.
    static constexpr RadioHandle kHandle = 7;

    RadioHandle Open(const std::string&) override { return kHandle; }
    void Close(RadioHandle) override {}

    // Sorts the write into a framed request or a raw write. A framed request is logged and its
    // scripted reply is queued at once, so that the ReadBlock calls that follow find it; a raw
    // write is logged unless it is the one scripted to fail. Nothing is sent back for a raw write.
    int WriteBlock(RadioHandle handle, const std::uint8_t* data, std::size_t length) override
    {
        std::lock_guard lock(m_Lock);
        if (handle != kHandle)
            return kUsbRequestFailed;
        if (IsFramedBlock(data, length)) {
            // Command and payload length are both big-endian in the message: bytes 13 and 14 hold
            // the command, 15 and 16 the length, and the payload starts at 17. The payload is
            // taken from this one block, so a request has to fit into a single block.
            const std::uint16_t command = static_cast<std::uint16_t>((data[13] << 8) | data[14]);
            const std::size_t n = static_cast<std::size_t>((data[15] << 8) | data[16]);
            m_Events.push_back({Event::Framed, command, Bytes(data + 17, data + 17 + n)});
            // A command that was never scripted and one that was silenced end the same way: the
            // write succeeds and no reply is queued. The caller finds out when it reads.
            auto it = m_Replies.find(command);
            if (it != m_Replies.end() && it->second) {
                const auto& [replyCommand, payload] = *it->second;
                // The reply goes through the real message and block builders, so the code under
                // test has to parse true framing. Blocks are stored as byte copies because the
                // built ones live no longer than this loop.
                for (const USB_BLOCK_DATA& block : BuildUsbBlocks(BuildRadioMessageStream(replyCommand, payload)))
                    m_ReplyBlocks.emplace_back(reinterpret_cast<const std::uint8_t*>(&block),
                                               reinterpret_cast<const std::uint8_t*>(&block) + sizeof block);
            }
            return kUsbOk;
        }
        // Counted before the failure check, so the numbers start at 1 and the failing write has a
        // number of its own. Framed requests don't count: after a firmware query, raw write 1 is
        // the start packet.
        ++m_RawWrites;
        if (m_FailRawWrite && *m_FailRawWrite == m_RawWrites)
            return kUsbRequestFailed;
        // Reached by successful writes alone. A write that was made to fail leaves no W in the
        // trace, which is why some failure cases expect a trace that ends one letter early.
        m_Events.push_back({Event::Raw, 0, Bytes(data, data + length)});
        return kUsbOk;
    }

    // Serves queued reply blocks first and scripted statuses after that. A reply block leaves no
    // event, so an R in the trace means a read that found no reply waiting.
    int ReadBlock(RadioHandle handle, std::uint8_t* data, std::size_t length) override
    {
        std::lock_guard lock(m_Lock);
        if (handle != kHandle)
            return kUsbRequestFailed;
        if (!m_ReplyBlocks.empty()) {
            // Copied out before the pop, which destroys the queued element.
            const Bytes block = m_ReplyBlocks.front();
            m_ReplyBlocks.pop_front();
            // Copies no more than the caller's buffer holds and returns that count; what is left
            // of a longer block is dropped, not kept for the next read.
            std::memcpy(data, block.data(), std::min(length, block.size()));
            return static_cast<int>(std::min(length, block.size()));
        }
        // Logged before the status is looked up, so a read that fails still appears as an R. That
        // is how a query without a reply gives the trace "FR".
        m_Events.push_back({Event::Read, 0, {}});
        if (m_Statuses.empty())
            return kUsbRequestFailed;
        // An empty optional takes up a place in the script: it is removed and fails this one read,
        // and the next read gets the status after it. An empty queue fails every read.
        const std::optional<Bytes> status = m_Statuses.front();
        m_Statuses.pop_front();
        if (!status)
            return kUsbRequestFailed;
        std::memcpy(data, status->data(), std::min(length, status->size()));
        return static_cast<int>(std::min(length, status->size()));
    }

    // The reply to a command; nullopt: no reply at all.
    void Answer(std::uint16_t command, std::uint16_t replyCommand, Bytes payload)
    {
        // Replaces an earlier answer to the same command and stays in force, so one Answer serves
        // repeated requests, as the batch rules test needs for its two queries.
        m_Replies[command] = std::make_pair(replyCommand, std::move(payload));
    }
    void Silence(std::uint16_t command) { m_Replies[command] = std::nullopt; }
    // Statuses handed out by raw reads, in order; nullopt fails the read.
    void Statuses(std::initializer_list<std::optional<Bytes>> statuses) { m_Statuses.assign(statuses); }
    // Takes the number of the raw write to fail, counted from 1 over the life of this radio. Just
    // that one write fails; a later one would succeed and be logged.
    void FailRawWrite(int n) { m_FailRawWrite = n; }

    // Hands out a copy taken under the lock, so the caller can walk through it while the radio
    // goes on logging.
    std::vector<Event> Events() const
    {
        std::lock_guard lock(m_Lock);
        return m_Events;
    }
    std::vector<Bytes> RawWrites() const
    {
        // The lock is left to Events(). Taking it here as well would lock a non-recursive mutex
        // twice on the same thread.
        std::vector<Bytes> writes;
        for (const Event& e : Events())
            if (e.type == Event::Raw)
                writes.push_back(e.bytes);
        return writes;
    }
    // The event types as letters: F framed, W raw write, R status read.
    std::string Trace() const
    {
        // The expected strings read like the wire: "FWWWRR" for 1024 bytes of firmware is the
        // query, the start packet, two chunks and two status reads.
        std::string trace;
        for (const Event& e : Events())
            trace += e.type == Event::Framed ? 'F' : e.type == Event::Raw ? 'W' : 'R';
        return trace;
    }

private:
    static bool IsFramedBlock(const std::uint8_t* data, std::size_t length)
    {
        // The length comes first so that short raw writes, such as the one-byte abort or the
        // six-byte start packet, are refused before any byte is indexed. A checksum over the whole
        // block gives 0 when the block carries its own checksum, which image data of the same size
        // is unlikely to match together with the header bytes.
        return length == kUsbBlockSize && data[0] == 0x5B && data[1] == 0x10 && data[3] == 0x30 &&
               data[kUsbBlockHeaderSize] == kRadioStreamStart && XorChecksum(data, length) == 0;
    }

    // Mutable so that the const getters can lock it.
    mutable std::mutex m_Lock;
    // The optional tells "answer with this" from "stay silent"; the pair holds the reply command
    // and its payload.
    std::map<std::uint16_t, std::optional<std::pair<std::uint16_t, Bytes>>> m_Replies;
    std::deque<Bytes> m_ReplyBlocks;
    // Starts with the two good end statuses, so a test that says nothing about statuses gets a
    // transfer that succeeds once. A third raw read fails.
    std::deque<std::optional<Bytes>> m_Statuses{Bytes{0xC2, 0x80, 0x00}, Bytes{0xC5, 0x00, 0x00}};
    std::vector<Event> m_Events;
    std::optional<int> m_FailRawWrite;
    int m_RawWrites = 0;
};

class DownloadTest : public testing::Test
{
protected:
    // The retry settings and the firmware number are globals shared by the whole test program, so
    // they are saved here and put back in TearDown.
    void SetUp() override
    {
        m_SavedRetries = g_UsbRetryCount.load();
        m_SavedDelay = g_UsbRetryDelayMs.load();
        m_SavedFirmware = g_RadioFirmwareNumber.load();
        g_UsbRetryCount = 3;
        // No pause between retries, so the cases with a silent or failing radio don't slow the
        // run.
        g_UsbRetryDelayMs = 0;
    }
    void TearDown() override
    {
        g_UsbRetryCount = m_SavedRetries;
        g_UsbRetryDelayMs = m_SavedDelay;
        // The tests never set this one themselves; it is restored because a firmware start may
        // change it while it reads the radio's identity.
        g_RadioFirmwareNumber = m_SavedFirmware;
    }

    static Bytes Image(std::size_t length)
    {
        // Gives 3, 10, 17 and so on, wrapping at 256: index 36 holds 255 and index 37 holds 6.
        // Neighbouring bytes differ, so a lost or shifted byte shows up when images are compared.
        Bytes image(length);
        for (std::size_t i = 0; i < length; ++i)
            image[i] = static_cast<std::uint8_t>(i * 7 + 3);
        return image;
    }

    static FIRMWARE_TRAILER_DATA Trailer(std::uint8_t type, char family)
    {
        // All other trailer fields are zero; these tests depend on the image type and the family
        // alone.
        FIRMWARE_TRAILER_DATA t{};
        t.image_type = type;
        t.family = static_cast<std::uint8_t>(family);
        return t;
    }

    // Declared before m_Transport, which keeps a pointer to it: members are destroyed in reverse
    // order, so the radio outlives the scope that refers to it. Tests that declare their own radio
    // and transport keep the same order.
    ScriptedRadio m_Radio;
    CScopedRadioTransport m_Transport{&m_Radio};
    RadioHandle m_Handle = ScriptedRadio::kHandle;

private:
    int m_SavedRetries = 0;
    int m_SavedDelay = 0;
    int m_SavedFirmware = 0;
};

TEST_F(DownloadTest, FirmwareWireSequence)
{
    // The reply command is the one the firmware start accepts; FirmwareStartFailures shows that
    // 0x80C2 in its place is refused.
    m_Radio.Answer(RADIO_CMD_FIRMWARE_QUERY, 0x80C1, download_test::IdentityReply(u"QV435", 2, 0));
    const Bytes image = Image(1024);
    // A return of 0 means that the radio took the image and the start packet is out. RunTransfer
    // then sends the blocks and reads the statuses, so the two have to be called in this order.
    ASSERT_EQ(StartFirmware(m_Handle, Trailer(0x21, 'A'), image.size(), false, FamilyRules::Single), 0);
    std::vector<std::pair<int, int>> progress;
    // Waits of 0 keep the end phase from sleeping; the real values are checked in EndPhaseWaits.
    const TRANSFER_RESULT_DATA result =
        RunTransfer(m_Handle, DownloadKind::Firmware, image, END_WAITS_DATA{0, 0},
                    [&](int counter, int count) { progress.emplace_back(counter, count); });
    EXPECT_TRUE(result.Ok());
    EXPECT_EQ(result.textId, TextId::DownloadDone);

    EXPECT_EQ(m_Radio.Trace(), "FWWWRR");
    const std::vector<Event> events = m_Radio.Events();
    EXPECT_EQ(events[0].command, RADIO_CMD_FIRMWARE_QUERY);
    // The payload of the query is the image type from the trailer in two bytes, high byte first.
    EXPECT_EQ(events[0].bytes, (Bytes{0x00, 0x21}));
    const std::vector<Bytes> raw = m_Radio.RawWrites();
    ASSERT_EQ(raw.size(), 3u);
    EXPECT_EQ(raw[0], (Bytes{0xC2, 0x00, 0x00, 0x04, 0x00, 0x00})) << "start packet with 1024 little-endian";
    EXPECT_EQ(raw[1], Bytes(image.begin(), image.begin() + 512));
    EXPECT_EQ(raw[2], Bytes(image.begin() + 512, image.end()));
    // Two chunks but one report: the last chunk doesn't call back, so the counter ends at 1 of 2.
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 2}}));
}

// A refusal still sends the start packet before the single byte 0xFF, and the caller gets the
// reason as a text id. The length 2000 is 0x07D0, hence D0 07 00 00 in the packet.
TEST_F(DownloadTest, RefusedFirmwareSendsStartPacketThenAbortByte)
{
    struct Case
    {
        const char* what;
        const char16_t* model;
        std::uint8_t marker;
        char family;
        bool variant;
        int text;
    };
    // Each row breaks one condition. QV435 with family 'A' is the pair that FirmwareWireSequence
    // accepts, so the second row fails by its family and the third by the variant flag against
    // marker 0.
    const Case cases[] = {
        {"unknown model", u"XY999", 0, 'A', false, TextId::RwModelMismatch},
        {"other family", u"QV435", 0, 'K', false, TextId::RwModelMismatch},
        {"variant image, plain radio", u"QV435", 0x00, 'A', true, TextId::DownloadVariantMismatch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh radio per case, so that the events and the raw write count start from nothing.
        ScriptedRadio radio;
        CScopedRadioTransport transport(&radio);
        radio.Answer(RADIO_CMD_FIRMWARE_QUERY, 0x80C1, download_test::IdentityReply(c.model, 2, c.marker));
        EXPECT_EQ(StartFirmware(m_Handle, Trailer(1, c.family), 2000, c.variant, FamilyRules::Single), c.text);
        EXPECT_EQ(radio.Trace(), "FWW");
        const std::vector<Bytes> raw = radio.RawWrites();
        ASSERT_EQ(raw.size(), 2u);
        EXPECT_EQ(raw[0], (Bytes{0xC2, 0x00, 0xD0, 0x07, 0x00, 0x00}));
        EXPECT_EQ(raw[1], (Bytes{0xFF}));
    }
}

// Separates the two texts: DownloadStartFailed when the query gets no usable reply, DownloadFailed
// when the reply was good but the start packet could not be written. In no case does an abort byte
// follow.
TEST_F(DownloadTest, FirmwareStartFailures)
{
    struct Case
    {
        const char* what;
        std::function<void(ScriptedRadio&)> script;
        int text;
        const char* trace;
    };
    // The traces depend on what the radio logs. With no reply the read falls through to the
    // statuses and shows as R; a reply that arrives and is refused leaves no letter; the failed
    // start packet leaves none either.
    const Case cases[] = {
        {"no reply", [](ScriptedRadio& r) { r.Silence(RADIO_CMD_FIRMWARE_QUERY); }, TextId::DownloadStartFailed, "FR"},
        {"wrong reply command",
         [](ScriptedRadio& r) { r.Answer(RADIO_CMD_FIRMWARE_QUERY, 0x80C2, download_test::IdentityReply(u"QV435", 2, 0)); },
         TextId::DownloadStartFailed, "F"},
        {"reply of 170 bytes",
         [](ScriptedRadio& r) {
             // The identity reply is otherwise good, so its length of 170 bytes is the sole reason
             // for the refusal.
             Bytes reply = download_test::IdentityReply(u"QV435", 2, 0);
             reply.resize(170);
             r.Answer(RADIO_CMD_FIRMWARE_QUERY, 0x80C1, reply);
         },
         TextId::DownloadStartFailed, "F"},
        {"start packet not written",
         [](ScriptedRadio& r) {
             r.Answer(RADIO_CMD_FIRMWARE_QUERY, 0x80C1, download_test::IdentityReply(u"QV435", 2, 0));
             r.FailRawWrite(1);
         },
         TextId::DownloadFailed, "F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedRadio radio;
        CScopedRadioTransport transport(&radio);
        c.script(radio);
        EXPECT_EQ(StartFirmware(m_Handle, Trailer(1, 'A'), 1000, false, FamilyRules::Single), c.text);
        EXPECT_EQ(radio.Trace(), c.trace);
    }
}

// The same radio and image go through both rule sets, so the rules are the one thing that differs
// between the two calls.
TEST_F(DownloadTest, BatchRulesAcceptWhatTheSingleRulesRefuse)
{
    // A family-5 radio with firmware 200 and a family-5 image.
    m_Radio.Answer(RADIO_CMD_FIRMWARE_QUERY, 0x80C1, download_test::IdentityReply(u"ZN395Q", 2, 0, u"V1.00.200."));
    // Optional out parameter: the call below with the single rules leaves it off. The number 200
    // comes from the last part of the version text "V1.00.200.".
    FirmwareFile::FirmwareVerdict verdict;
    EXPECT_EQ(StartFirmware(m_Handle, Trailer(1, '7'), 600, false, FamilyRules::Batch, &verdict), 0);
    EXPECT_EQ(verdict.radioFamily, 5);
    EXPECT_EQ(verdict.firmwareNumber, 200);
    EXPECT_EQ(StartFirmware(m_Handle, Trailer(1, '7'), 600, false, FamilyRules::Single), TextId::RwModelMismatch);
    // "FW" is the accepted batch start, "FWW" the refused single start with its abort byte.
    EXPECT_EQ(m_Radio.Trace(), "FWFWW");
}

// For Firmware the text is 91019 plus the third status byte: 7 gives 91026, 9 gives 91028 and 255
// gives 91274. The value 0x0E is an exception and gives the general failure text. Language and Mpt
// get the general text for a bad status, and BatchFirmware has its own pair of slot texts.
TEST_F(DownloadTest, FirstStatusTextDependsOnTheKind)
{
    struct Case
    {
        DownloadKind kind;
        std::optional<Bytes> first;
        std::optional<Bytes> second;
        int text;
        const char* trace;
    };
    // The good first and second status; a row changes one of them and keeps the other good.
    const Bytes ok1{0xC2, 0x80, 0x00}, ok2{0xC5, 0x00, 0x00};
    const Case cases[] = {
        {DownloadKind::Firmware, Bytes{0xC2, 0x80, 0x07}, ok2, 91026, "WR"},
        {DownloadKind::Language, Bytes{0xC2, 0x80, 0x07}, ok2, TextId::DownloadFailed, "WR"},
        {DownloadKind::Firmware, Bytes{0x00, 0x00, 0x09}, ok2, 91028, "WR"},
        {DownloadKind::Firmware, std::nullopt, ok2, TextId::DownloadFailed, "WR"},
        {DownloadKind::Firmware, ok1, Bytes{0xC5, 0x00, 0x03}, 91022, "WRR"},
        {DownloadKind::Firmware, ok1, std::nullopt, TextId::DownloadFailed, "WRR"},
        {DownloadKind::Firmware, Bytes{0xC2, 0x80, 0x0E}, ok2, TextId::DownloadFailed, "WR"},
        {DownloadKind::Firmware, Bytes{0xC2, 0x80, 0xFF}, ok2, 91274, "WR"},
        {DownloadKind::Mpt, ok1, Bytes{0xC5, 0x00, 0x03}, TextId::DownloadFailed, "WRR"},
        {DownloadKind::Picture, ok1, ok2, TextId::DownloadDone, "WRR"},
        {DownloadKind::BatchFirmware, ok1, ok2, TextId::BatchSlotDone, "WRR"},
        {DownloadKind::BatchFirmware, Bytes{0xC2, 0x80, 0x07}, ok2, TextId::BatchSlotFailed, "WR"},
    };
    for (const Case& c : cases) {
        // The distance from the start of the array is the row number, which works because c is a
        // reference into it.
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        ScriptedRadio radio;
        CScopedRadioTransport transport(&radio);
        radio.Statuses({c.first, c.second});
        // 100 bytes make one chunk, so each trace starts with a single W. One R after it means
        // that the second status was not asked for once the first was bad or missing.
        const TRANSFER_RESULT_DATA result = RunTransfer(m_Handle, c.kind, Image(100), END_WAITS_DATA{0, 0});
        EXPECT_EQ(result.textId, c.text);
        EXPECT_EQ(radio.Trace(), c.trace);
    }
}

// Chunks are 512 bytes with a shorter last one, and the callback runs once for each chunk but the
// last. 1600 bytes give 512, 512, 512 and 64, with counters 1, 2 and 3.
TEST_F(DownloadTest, ChunksAndProgressCounter)
{
    struct Case
    {
        std::size_t length;
        std::vector<std::size_t> chunks;
        std::vector<int> counters;
    };
    const Case cases[] = {
        {100, {100}, {}},
        {512, {512}, {}},
        {1024, {512, 512}, {1}},
        {1536, {512, 512, 512}, {1, 2}},
        {1600, {512, 512, 512, 64}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        ScriptedRadio radio;
        CScopedRadioTransport transport(&radio);
        std::vector<int> counters;
        const Bytes image = Image(c.length);
        ASSERT_TRUE(SendBlocks(m_Handle, image, [&](int counter, int count) {
            // The count passed along is the same for the whole transfer and agrees with
            // ChunkCount.
            EXPECT_EQ(count, ChunkCount(c.length));
            counters.push_back(counter);
        }));
        std::vector<std::size_t> chunks;
        Bytes joined;
        for (const Bytes& w : radio.RawWrites()) {
            chunks.push_back(w.size());
            joined.insert(joined.end(), w.begin(), w.end());
        }
        EXPECT_EQ(chunks, c.chunks);
        // The joined chunks prove order and content; the sizes alone would not.
        EXPECT_EQ(joined, image);
        EXPECT_EQ(counters, c.counters);
    }

    // 25,000 bytes: count 48, 49 chunks, the counter stops at 48.
    ScriptedRadio radio;
    CScopedRadioTransport transport(&radio);
    std::vector<int> counters;
    ASSERT_TRUE(SendBlocks(m_Handle, Image(25000), [&](int counter, int) { counters.push_back(counter); }));
    // 25,000 / 512 is 48 with 424 bytes left over. ChunkCount leaves the remainder out, so the
    // 49th, short chunk lies beyond the count.
    EXPECT_EQ(ChunkCount(25000), 48);
    EXPECT_EQ(radio.RawWrites().size(), 49u);
    ASSERT_EQ(counters.size(), 48u);
    EXPECT_EQ(counters.back(), 48);
}

TEST_F(DownloadTest, FailedChunkStopsWithoutStatuses)
{
    // 2000 bytes need four chunks. The first is logged, the second fails, and neither the other
    // two nor a status read may follow.
    m_Radio.FailRawWrite(2);
    const TRANSFER_RESULT_DATA result = RunTransfer(m_Handle, DownloadKind::Language, Image(2000), END_WAITS_DATA{0, 0});
    EXPECT_FALSE(result.Ok());
    EXPECT_FALSE(result.blocksSent);
    EXPECT_EQ(result.textId, TextId::DownloadFailed);
    EXPECT_EQ(m_Radio.Trace(), "W") << "nothing after the failed chunk";

    // Set before the call: the flag is looked at before the first chunk, so nothing at all is
    // written. The empty callback shows that progress is optional.
    std::atomic<bool> cancel{true};
    ScriptedRadio radio;
    CScopedRadioTransport transport(&radio);
    EXPECT_FALSE(SendBlocks(m_Handle, Image(2000), {}, &cancel));
    EXPECT_EQ(radio.Trace(), "");
}

TEST_F(DownloadTest, StartPayloadsOfTheOtherModes)
{
    // These answers stay in force for the starts below; the strings reply also carries the radio's
    // own string count.
    m_Radio.Answer(RADIO_CMD_LOAD_LANGUAGE, 0x804D, {0});
    m_Radio.Answer(RADIO_CMD_LOAD_PICTURE, 0x804E, {0});
    m_Radio.Answer(RADIO_CMD_LOAD_MPT, 0x804F, {0});
    m_Radio.Answer(RADIO_CMD_LOAD_STRINGS, 0x8052, {0, 0, 0, 0xC8, 0x00});
    m_Radio.Answer(RADIO_CMD_LOAD_ALARM_TONE, 0x805C, {0});

    // 70,000 is 0x00011170, sent low byte first as 70 11 01 00.
    EXPECT_EQ(StartSimple(m_Handle, RADIO_CMD_LOAD_LANGUAGE, LengthPayload(70000)), 0);
    // The picture start takes two bytes, not four: 00 A0 is 0xA000, or 40,960, low byte first.
    EXPECT_EQ(StartSimple(m_Handle, RADIO_CMD_LOAD_PICTURE, Bytes{0x00, 0xA0}), 0);
    EXPECT_EQ(StartMpt(m_Handle, 0x33, 3000), 0);
    std::vector<std::uint8_t> reply;
    // One record more than the 150 strings, at 100 bytes each, makes 15,100, which is 0x3AFC.
    const std::size_t stringImage = (150 + 1) * 100;
    EXPECT_EQ(StartSimple(m_Handle, RADIO_CMD_LOAD_STRINGS, StringImage::StartPayload(stringImage), &reply), 0);
    int radioCount = 0;
    ASSERT_TRUE(StringImage::RadioStringCount(reply, radioCount));
    // Comes from the fourth byte of the reply, 0xC8.
    EXPECT_EQ(radioCount, 200);
    // The length is capped before the payload is built, so the radio is told 250,000, the number
    // of bytes that will follow, and not the size of the file.
    EXPECT_EQ(StartSimple(m_Handle, RADIO_CMD_LOAD_ALARM_TONE, LengthPayload(std::min<std::size_t>(300000, kMaxAlarmToneBytes))), 0);

    // The single W belongs to MPT, the one mode here that sends a start packet after its command.
    // It shifts the events behind it: strings are event 4 and the alarm tone is event 5.
    EXPECT_EQ(m_Radio.Trace(), "FFFWFF");
    const std::vector<Event> e = m_Radio.Events();
    EXPECT_EQ(e[0].command, RADIO_CMD_LOAD_LANGUAGE);
    EXPECT_EQ(e[0].bytes, (Bytes{0x70, 0x11, 0x01, 0x00}));
    EXPECT_EQ(e[1].bytes, (Bytes{0x00, 0xA0}));
    EXPECT_EQ(e[2].command, RADIO_CMD_LOAD_MPT);
    EXPECT_EQ(e[2].bytes, (Bytes{0x00, 0x33}));
    EXPECT_EQ(e[3].bytes, (Bytes{0xC2, 0x00, 0xB8, 0x0B, 0x00, 0x00})) << "MPT start packet";
    EXPECT_EQ(e[4].command, RADIO_CMD_LOAD_STRINGS);
    EXPECT_EQ(e[4].bytes, (Bytes{0xFC, 0x3A, 0x00, 0x00})) << "(150 + 1) x 100";
    EXPECT_EQ(e[5].command, RADIO_CMD_LOAD_ALARM_TONE);
    EXPECT_EQ(e[5].bytes, (Bytes{0x90, 0xD0, 0x03, 0x00})) << "250,000";
}

// As with firmware, a start packet that can't be written gives DownloadFailed, while a wrong or
// missing reply gives DownloadStartFailed.
TEST_F(DownloadTest, MptStartFailures)
{
    m_Radio.Answer(RADIO_CMD_LOAD_MPT, 0x804F, {0});
    m_Radio.FailRawWrite(1);
    EXPECT_EQ(StartMpt(m_Handle, 1, 100), TextId::DownloadFailed);

    ScriptedRadio radio;
    CScopedRadioTransport transport(&radio);
    radio.Answer(RADIO_CMD_LOAD_MPT, 0x8050, {0});
    EXPECT_EQ(StartMpt(m_Handle, 1, 100), TextId::DownloadStartFailed);
    EXPECT_EQ(radio.Trace(), "F") << "no start packet after a wrong reply";
    radio.Silence(RADIO_CMD_LOAD_LANGUAGE);
    EXPECT_EQ(StartSimple(m_Handle, RADIO_CMD_LOAD_LANGUAGE, LengthPayload(5)), TextId::DownloadStartFailed);
}

// Several radios, one per handle: raw writes are collected per handle and
// every radio ends with the two good statuses.
class RadioBank final : public IRadioTransport
{
public:
    // Both tables get their size here and keep it, so a handle from 0 to radios - 1 is a valid
    // index for the life of the bank.
    explicit RadioBank(int radios)
        : m_Writes(static_cast<std::size_t>(radios))
        , m_Reads(static_cast<std::size_t>(radios), 0)
    {
    }
    // Nothing is opened through the bank; the test passes the handles 0 to 9 straight to the
    // transfer.
    RadioHandle Open(const std::string&) override { return kInvalidRadioHandle; }
    void Close(RadioHandle) override {}
    int WriteBlock(RadioHandle handle, const std::uint8_t* data, std::size_t length) override
    {
        std::lock_guard lock(m_Lock);
        // The sign is tested before the cast, which would turn a negative handle into a huge
        // index.
        if (handle < 0 || static_cast<std::size_t>(handle) >= m_Writes.size())
            return kUsbRequestFailed;
        m_Writes[static_cast<std::size_t>(handle)].emplace_back(data, data + length);
        return kUsbOk;
    }
    int ReadBlock(RadioHandle handle, std::uint8_t* data, std::size_t length) override
    {
        std::lock_guard lock(m_Lock);
        // Answers nothing but three-byte status reads, since the transfers run here without a
        // start command and so expect no framed reply.
        if (handle < 0 || static_cast<std::size_t>(handle) >= m_Reads.size() || length != 3)
            return kUsbRequestFailed;
        static const std::uint8_t kStatuses[2][3] = {{0xC2, 0x80, 0x00}, {0xC5, 0x00, 0x00}};
        // Counts the statuses this radio has handed out: 0 gives the first, 1 the second, and any
        // further read fails.
        int& n = m_Reads[static_cast<std::size_t>(handle)];
        if (n > 1)
            return kUsbRequestFailed;
        std::memcpy(data, kStatuses[n++], 3);
        return 3;
    }
    std::vector<Bytes> Writes(int handle) const
    {
        std::lock_guard lock(m_Lock);
        return m_Writes[static_cast<std::size_t>(handle)];
    }

private:
    // One lock for all radios, because ten workers write and read through the same bank.
    mutable std::mutex m_Lock;
    std::vector<std::vector<Bytes>> m_Writes;
    std::vector<int> m_Reads;
};

// Shows that transfers on different handles share no state: every radio must get the complete
// image in order, with a result and a counter of its own.
TEST_F(DownloadTest, TenRadiosTransferInParallel)
{
    constexpr int kRadios = 10;
    RadioBank bank(kRadios);
    CScopedRadioTransport transport(&bank);
    const Bytes image = Image(25000);
    // Sized before the threads start. Each worker writes to its own element, so results and
    // lastCounter need no lock.
    std::vector<TRANSFER_RESULT_DATA> results(kRadios);
    std::vector<int> lastCounter(kRadios, 0);
    std::vector<std::thread> workers;
    for (int r = 0; r < kRadios; ++r)
        workers.emplace_back([&, r] {
            // The handle r is captured by value because the loop variable moves on; the rest is
            // captured by reference, which holds because all threads are joined before the test
            // reads the results or leaves.
            results[r] = RunTransfer(r, DownloadKind::BatchFirmware, image,
                                     [&, r](int counter, int) { lastCounter[r] = counter; });
        });
    for (std::thread& t : workers)
        t.join();
    for (int r = 0; r < kRadios; ++r) {
        SCOPED_TRACE(r);
        EXPECT_TRUE(results[r].Ok());
        EXPECT_EQ(results[r].textId, TextId::BatchSlotDone);
        // 25,000 bytes go out as 49 chunks, and the last one doesn't report.
        EXPECT_EQ(lastCounter[r], 48);
        Bytes joined;
        const std::vector<Bytes> writes = bank.Writes(r);
        EXPECT_EQ(writes.size(), 49u);
        for (const Bytes& w : writes)
            joined.insert(joined.end(), w.begin(), w.end());
        EXPECT_EQ(joined, image);
    }
}

// Needs no radio. LoadDataFile cuts a file at the given limit and doesn't refuse it, and on
// failure it returns a text id and leaves the data empty.
TEST(DownloadFileTest, LanguageAndAlarmToneFiles)
{
    TempDir dir;
    const auto write = [&](const std::string& name, std::size_t length) {
        // The stream is closed when the lambda returns, so the file is complete before
        // LoadDataFile opens it.
        std::ofstream out(dir / name, std::ios::binary);
        for (std::size_t i = 0; i < length; ++i)
            out.put(static_cast<char>(i % 253));
        return (dir / name).u16string();
    };
    Bytes data;
    ASSERT_EQ(LoadDataFile(write("tone.wav", 300000), kMaxAlarmToneBytes, data), 0);
    ASSERT_EQ(data.size(), 250000u);
    EXPECT_EQ(data[0], 0);
    // The last byte kept is the one at index 249,999, which is 35; the cut drops the end of the
    // file, not the start.
    EXPECT_EQ(data[249999], 249999 % 253);
    ASSERT_EQ(LoadDataFile(write("lang.bin", 1234), SIZE_MAX, data), 0);
    EXPECT_EQ(data.size(), 1234u);

    EXPECT_EQ(LoadDataFile(write("empty.bin", 0), SIZE_MAX, data), TextId::DownloadEmptyImage);
    // The vector still held the 1234 bytes of the load before, so this proves that a failed load
    // clears it.
    EXPECT_TRUE(data.empty());
    EXPECT_EQ(LoadDataFile((dir / "none.bin").u16string(), SIZE_MAX, data), TextId::RwSavedFileOpenFailed);
}

// The waits are in milliseconds, after the first and after the second status.
TEST_F(DownloadTest, EndPhaseWaits)
{
    struct Case
    {
        DownloadKind kind;
        int d1, d2;
    };
    const Case cases[] = {
        {DownloadKind::Firmware, 0, 100},  {DownloadKind::Language, 500, 100}, {DownloadKind::Mpt, 500, 100},
        {DownloadKind::Strings, 500, 100}, {DownloadKind::AlarmTone, 500, 100}, {DownloadKind::Picture, 300, 100},
        {DownloadKind::Voice, 300, 0},     {DownloadKind::BatchFirmware, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        EXPECT_EQ(EndWaitsFor(c.kind).afterFirstMs, c.d1);
        EXPECT_EQ(EndWaitsFor(c.kind).afterSecondMs, c.d2);
    }
}

} // namespace
