// Downloads end to end: the real download code against simulated radios,
// checked on the wire and by what each radio received.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/RadioIdentity.h"
#include "common/TextIdsRadiolink.h"
#include "radiolink/Download.h"
#include "radiolink/RadioComm.h"
#include "radiolink/StringImage.h"
#include "support/RadioSimulator.h"

namespace {

using namespace RadioDownload;
using Bytes = std::vector<std::uint8_t>;
using Status = std::array<std::uint8_t, 3>;

// Both end waits are zero, so the transfers don't pause before the statuses are read.
constexpr END_WAITS_DATA kNoWaits{0, 0};

// Since 31 * 512 is a multiple of 256, the first term alone would repeat in each 512-byte block.
// Adding i >> 9 shifts every block by its number: byte 0 is seed * 7, byte 512 is one more. A
// swapped or repeated neighbouring block therefore shows up in the comparison.
Bytes Pattern(std::size_t size, std::uint8_t seed)
{
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>((i * 31 + seed * 7 + (i >> 9)) & 0xFF);
    return bytes;
}

// The whole record is zeroed first, so the fields not set here have a fixed value. The variant is
// '0'; tests vary the image type and the family.
FIRMWARE_TRAILER_DATA Trailer(std::uint8_t type, char family)
{
    FIRMWARE_TRAILER_DATA trailer;
    std::memset(&trailer, 0, sizeof trailer);
    trailer.image_type = type;
    trailer.family = static_cast<std::uint8_t>(family);
    trailer.variant = '0';
    return trailer;
}

// A wire entry in short form: "C1>" a framed request, "<80C1" its reply,
// "raw>" a raw write, "<raw" a raw read.
std::string Kind(const SIM_WIRE_DATA& entry)
{
    if (entry.raw)
        return entry.fromRadio ? "<raw" : "raw>";
    char text[16];
    // Commands are printed in upper-case hex without leading zeros. Raw entries returned earlier,
    // as they are told apart by direction alone.
    std::snprintf(text, sizeof text, entry.fromRadio ? "<%X" : "%X>", entry.command);
    return text;
}

// Gives each test its own simulator with one radio at /dev/sdb and an open handle to it. The
// global firmware number is put back at the end, so that one test's value can't reach the next.
class DownloadSimulatorTest : public ::testing::Test
{
protected:
    DownloadSimulatorTest() : m_Sim("/dev/sdb", 1), m_FirmwareNumber(g_RadioFirmwareNumber.load())
    {
        m_Handle = m_Sim.Open("/dev/sdb");
        // EXPECT rather than ASSERT, because googletest's fatal assertions can't be used in a
        // constructor.
        EXPECT_NE(m_Handle, kInvalidRadioHandle);
    }
    ~DownloadSimulatorTest() override
    {
        m_Sim.Close(m_Handle);
        g_RadioFirmwareNumber.store(m_FirmwareNumber);
    }

    CSimulatedRadio& Radio() { return m_Sim.Radio(); }

    CScopedRadioSimulator m_Sim;
    RadioHandle m_Handle = kInvalidRadioHandle;
    int m_FirmwareNumber;
};

} // namespace

// ---------------------------------------------------------------------------
// Firmware

TEST_F(DownloadSimulatorTest, FirmwareWireSequenceAndChunks)
{
    // The sizes cover an exact multiple of 512, which must not be followed by an empty block, an
    // image smaller than one block, and one with a remainder: 1600 is 3 * 512 + 64.
    struct Row
    {
        std::size_t size;
        std::vector<std::size_t> chunks;
    } rows[] = {
        {1024, {512, 512}},
        {100, {100}},
        {1600, {512, 512, 512, 64}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.size);
        // The record is emptied for each row, as the checks below address the wire entries by
        // fixed index.
        Radio().ClearRecord();
        const Bytes image = Pattern(row.size, 3);
        // This step puts the first three entries on the wire: request, reply and start packet.
        // RunTransfer adds the blocks and the status reads.
        ASSERT_EQ(StartFirmware(m_Handle, Trailer(3, '0'), image.size(), false, FamilyRules::Single), 0);
        const TRANSFER_RESULT_DATA result = RunTransfer(m_Handle, DownloadKind::Firmware, image, kNoWaits);
        EXPECT_TRUE(result.Ok());
        EXPECT_EQ(result.textId, TextId::DownloadDone);

        const std::vector<SIM_WIRE_DATA> wire = Radio().Wire();
        // Three entries for the start, one for each block and two statuses: the 1600-byte image
        // gives 3 + 4 + 2 = 9.
        ASSERT_EQ(wire.size(), 3 + row.chunks.size() + 2);
        EXPECT_EQ(Kind(wire[0]), "C1>");
        EXPECT_EQ(wire[0].payload, (Bytes{0x00, 0x03}));
        EXPECT_EQ(Kind(wire[1]), "<80C1");
        EXPECT_GE(wire[1].payload.size(), 171u);
        const std::uint32_t n = static_cast<std::uint32_t>(row.size);
        EXPECT_EQ(Kind(wire[2]), "raw>");
        // After C2 00 comes the length, lowest byte first; 1600 is 0x0640 and travels as 40 06 00
        // 00. The two upper bytes are written as zero because the sizes here stay below 65536.
        EXPECT_EQ(wire[2].payload,
                  (Bytes{0xC2, 0x00, static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8), 0, 0}));
        for (std::size_t c = 0; c < row.chunks.size(); ++c) {
            EXPECT_EQ(Kind(wire[3 + c]), "raw>");
            EXPECT_EQ(wire[3 + c].payload.size(), row.chunks[c]);
        }
        EXPECT_EQ(Kind(wire[wire.size() - 2]), "<raw");
        EXPECT_EQ(wire[wire.size() - 2].payload, (Bytes{0xC2, 0x80, 0x00}));
        EXPECT_EQ(Kind(wire.back()), "<raw");
        EXPECT_EQ(wire.back().payload, (Bytes{0xC5, 0x00, 0x00}));

        // The same transfer seen from the radio's side: announced length, block sizes and content
        // must agree with what went over the wire.
        const SIM_DOWNLOAD_DATA download = Radio().LastDownload();
        EXPECT_EQ(download.command, RADIO_CMD_FIRMWARE_QUERY);
        EXPECT_EQ(download.announcedLength, row.size);
        EXPECT_EQ(download.chunkSizes, row.chunks);
        EXPECT_TRUE(download.complete);
        EXPECT_FALSE(download.aborted);
        EXPECT_EQ(download.statusReads, 2);
        EXPECT_EQ(Radio().ReceivedImage(), image);
        EXPECT_TRUE(Radio().ProtocolErrors().empty()) << Radio().ProtocolErrors().front();
    }
}

// A refusal is decided from the reply to the query, yet the start packet still goes out, followed
// by the single byte FF that ends the download. The radio then holds no data and has given no
// status.
TEST_F(DownloadSimulatorTest, RefusedFirmwareGetsStartPacketThenAbortByte)
{
    struct Row
    {
        const char* name;
        std::u16string_view model;
        char family;
        bool variantFlag;
        int text;
    } rows[] = {
        {"unknown model", u"XY999", '0', false, TextId::RwModelMismatch},
        {"other family", u"QV435", '0', false, TextId::RwModelMismatch},
        {"variant image, plain radio", u"QV435", 'A', true, TextId::DownloadVariantMismatch},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Radio().ClearRecord();
        // Set anew for each row. In the last one the family fits the model, so the variant flag
        // alone causes the refusal, and the text is a different one.
        Radio().SetIdentity(row.model, 0);
        EXPECT_EQ(StartFirmware(m_Handle, Trailer(1, row.family), 2048, row.variantFlag, FamilyRules::Single),
                  row.text);
        const std::vector<SIM_WIRE_DATA> wire = Radio().Wire();
        // Request, reply, start packet and abort byte, with no data block. The length 2048 is
        // 0x0800, hence 00 08 00 00 in the start packet.
        ASSERT_EQ(wire.size(), 4u);
        EXPECT_EQ(Kind(wire[2]), "raw>");
        EXPECT_EQ(wire[2].payload, (Bytes{0xC2, 0x00, 0x00, 0x08, 0x00, 0x00}));
        EXPECT_EQ(Kind(wire[3]), "raw>");
        EXPECT_EQ(wire[3].payload, Bytes{0xFF});
        const SIM_DOWNLOAD_DATA download = Radio().LastDownload();
        EXPECT_TRUE(download.aborted);
        EXPECT_TRUE(download.data.empty());
        EXPECT_EQ(download.statusReads, 0);
        EXPECT_TRUE(Radio().ReceivedImage().empty());
        // The radio is ready for the next request at once.
        std::vector<std::uint8_t> reply;
        // An answered request shows that the radio has left download mode; otherwise it would
        // still be waiting for image data.
        EXPECT_TRUE(Exchange(m_Handle, RADIO_CMD_CLOSE, Bytes{RADIO_CLOSE_NORMAL}, reply));
        EXPECT_TRUE(Radio().ProtocolErrors().empty());
    }
}

// For single downloads the failure text depends on the mode and on the third status byte: in the
// three failing firmware rows the text number less that byte is 91019 each time (91026 - 7, 91022
// - 3, 91021 - 2). Batch downloads give one fixed text for a failed slot. A bad first status means
// that the second is not read.
TEST_F(DownloadSimulatorTest, EndStatusesDecideTheText)
{
    const Status ok1 = kSimFirstStatusOk;
    const Status ok2 = kSimSecondStatusOk;
    struct Row
    {
        const char* name;
        DownloadKind kind;
        Status first;
        Status second;
        int text;
        int statusReads;
    } rows[] = {
        {"firmware, first C2 80 07", DownloadKind::Firmware, {0xC2, 0x80, 0x07}, ok2, 91026, 1},
        {"language, first C2 80 07", DownloadKind::Language, {0xC2, 0x80, 0x07}, ok2, 90046, 1},
        {"firmware, second C5 00 03", DownloadKind::Firmware, ok1, {0xC5, 0x00, 0x03}, 91022, 2},
        {"firmware, first of another form", DownloadKind::Firmware, {0xC3, 0x81, 0x02}, ok2, 91021, 1},
        {"language, both good", DownloadKind::Language, ok1, ok2, TextId::DownloadDone, 2},
        {"batch, first C2 80 07", DownloadKind::BatchFirmware, {0xC2, 0x80, 0x07}, ok2, TextId::BatchSlotFailed, 1},
        {"batch, both good", DownloadKind::BatchFirmware, ok1, ok2, TextId::BatchSlotDone, 2},
    };
    const Bytes data = Pattern(1300, 5);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Radio().ClearRecord();
        Radio().SetEndStatuses(row.first, row.second);
        // A language download opens with a plain request that carries the length. The firmware
        // kinds go through the query and its family rules, which differ between single and batch.
        if (row.kind == DownloadKind::Language)
            ASSERT_EQ(StartSimple(m_Handle, RADIO_CMD_LOAD_LANGUAGE,
                                  LengthPayload(static_cast<std::uint32_t>(data.size()))),
                      0);
        else
            ASSERT_EQ(StartFirmware(m_Handle, Trailer(2, '0'), data.size(), false,
                                    row.kind == DownloadKind::BatchFirmware ? FamilyRules::Batch : FamilyRules::Single),
                      0);
        const TRANSFER_RESULT_DATA result = RunTransfer(m_Handle, row.kind, data, kNoWaits);
        EXPECT_EQ(result.textId, row.text);
        EXPECT_EQ(result.Ok(), row.text == TextId::DownloadDone || row.text == TextId::BatchSlotDone);
        const SIM_DOWNLOAD_DATA download = Radio().LastDownload();
        EXPECT_EQ(download.statusReads, row.statusReads);
        // The data arrived in full in every row; the statuses alone make the difference between
        // success and failure.
        EXPECT_EQ(download.data, data);
        // The next request is the radio's ordinary business again.
        std::vector<std::uint8_t> reply;
        EXPECT_TRUE(Exchange(m_Handle, RADIO_CMD_CLOSE, Bytes{RADIO_CLOSE_NORMAL}, reply));
        EXPECT_TRUE(Radio().ProtocolErrors().empty()) << Radio().ProtocolErrors().front();
    }
    Radio().SetEndStatuses(ok1, ok2);
}

// Once a block can't be written the transfer ends: no further blocks, no status reads, and the
// general failure text in place of one taken from a status.
TEST_F(DownloadSimulatorTest, FailedChunkReadsNoStatuses)
{
    // Writes count against the start command: its own block, the start
    // packet, then the chunks; the second chunk fails.
    Radio().AddFault({SimFault::WriteFails, RADIO_CMD_FIRMWARE_QUERY, 3, 1, 0});
    // 2000 bytes would take four blocks. Counting the writes from zero, the request is 0, the
    // start packet 1 and the first block 2, so the fault at 3 hits the second block.
    const Bytes image = Pattern(2000, 9);
    ASSERT_EQ(StartFirmware(m_Handle, Trailer(3, '0'), image.size(), false, FamilyRules::Single), 0);
    int chunksReported = 0;
    const TRANSFER_RESULT_DATA result =
        RunTransfer(m_Handle, DownloadKind::Firmware, image, kNoWaits, [&](int, int) { ++chunksReported; });
    EXPECT_FALSE(result.blocksSent);
    EXPECT_EQ(result.textId, TextId::DownloadFailed);
    // Progress is reported for a block that was written, not for the one that failed.
    EXPECT_EQ(chunksReported, 1);
    const SIM_DOWNLOAD_DATA download = Radio().LastDownload();
    EXPECT_EQ(download.chunkSizes, std::vector<std::size_t>{512});
    EXPECT_FALSE(download.complete);
    EXPECT_EQ(download.statusReads, 0);
    EXPECT_TRUE(Radio().ReceivedImage().empty());
}

// ---------------------------------------------------------------------------
// The other modes

TEST_F(DownloadSimulatorTest, StartPayloadsOfTheOtherModes)
{
    struct Row
    {
        const char* name;
        std::uint16_t command;
        DownloadKind kind;
        std::size_t dataSize;
        Bytes payload;                 // expected start payload
        Bytes startPacket;             // expected raw start packet; empty: none
        // Opens the download in the mode's own way and returns 0 on success. The reply is filled
        // in by the plain requests; the MPT row leaves it empty.
        std::function<int(RadioHandle, std::size_t, std::vector<std::uint8_t>&)> start;
    };
    // The returned function keeps its own copies of command and payload, because it is called
    // after this lambda has returned.
    const auto simple = [](std::uint16_t command, Bytes payload) {
        return [command, payload](RadioHandle handle, std::size_t, std::vector<std::uint8_t>& reply) {
            return StartSimple(handle, command, payload, &reply);
        };
    };
    // Lengths travel lowest byte first: 1300 is 0x0514 and becomes 14 05 00 00, and 250000 is
    // 0x3D090 and becomes 90 D0 03 00. The picture row has just two bytes, 00 A0 for 40960. The
    // MPT row puts its length, 700 or 0x02BC, into a raw start packet, and the voice row sends
    // only the group number.
    const Row rows[] = {
        {"language", RADIO_CMD_LOAD_LANGUAGE, DownloadKind::Language, 1300, {0x14, 0x05, 0x00, 0x00}, {},
         simple(RADIO_CMD_LOAD_LANGUAGE, LengthPayload(1300))},
        {"picture", RADIO_CMD_LOAD_PICTURE, DownloadKind::Picture, 40960, {0x00, 0xA0}, {},
         simple(RADIO_CMD_LOAD_PICTURE, {0x00, 0xA0})},
        {"MPT1327 data", RADIO_CMD_LOAD_MPT, DownloadKind::Mpt, 700, {0x00, 0x05}, {0xC2, 0x00, 0xBC, 0x02, 0x00, 0x00},
         [](RadioHandle handle, std::size_t size, std::vector<std::uint8_t>&) { return StartMpt(handle, 5, size); }},
        {"string table of 3", RADIO_CMD_LOAD_STRINGS, DownloadKind::Strings, 400, {0x90, 0x01, 0x00, 0x00}, {},
         simple(RADIO_CMD_LOAD_STRINGS, StringImage::StartPayload(400))},
        {"alarm tone at its limit", RADIO_CMD_LOAD_ALARM_TONE, DownloadKind::AlarmTone, 250000,
         {0x90, 0xD0, 0x03, 0x00}, {}, simple(RADIO_CMD_LOAD_ALARM_TONE, LengthPayload(250000))},
        {"voice group 3", RADIO_CMD_LOAD_VOICE, DownloadKind::Voice, kSimVoiceGroupBytes, {0x03}, {},
         simple(RADIO_CMD_LOAD_VOICE, {0x03})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Radio().ClearRecord();
        const Bytes data = Pattern(row.dataSize, static_cast<std::uint8_t>(row.command));
        std::vector<std::uint8_t> reply;
        ASSERT_EQ(row.start(m_Handle, data.size(), reply), 0);
        const TRANSFER_RESULT_DATA result = RunTransfer(m_Handle, row.kind, data, kNoWaits);
        EXPECT_TRUE(result.Ok());

        // Each mode needs exactly one framed request; all else travels as raw blocks.
        EXPECT_EQ(Radio().Requests(), std::vector<std::uint16_t>{row.command});
        EXPECT_EQ(Radio().RequestPayloads(row.command), std::vector<Bytes>{row.payload});
        const SIM_DOWNLOAD_DATA download = Radio().LastDownload();
        EXPECT_EQ(download.command, row.command);
        EXPECT_EQ(download.startPacket, row.startPacket);
        EXPECT_EQ(download.announcedLength, row.dataSize);
        // Rounds up to whole blocks: 1300 + 511 is 1811, and divided by 512 that gives 3 blocks,
        // the last one of 276 bytes.
        EXPECT_EQ(download.chunkSizes.size(), (row.dataSize + 511) / 512);
        EXPECT_TRUE(download.complete);
        EXPECT_EQ(download.statusReads, 2);
        EXPECT_EQ(Radio().ReceivedImage(), data);
        EXPECT_TRUE(Radio().ProtocolErrors().empty()) << Radio().ProtocolErrors().front();
        if (row.command == RADIO_CMD_LOAD_STRINGS) {
            // Starts at a value that can't be a count, so a call that left it untouched would be
            // noticed.
            int count = -1;
            ASSERT_TRUE(StringImage::RadioStringCount(reply, count));
            EXPECT_EQ(count, 3);
        }
    }
}

// The count is read from the reply to the start request, so it is known before any table data is
// sent. It is the number set on the radio, not one worked out from the 15100 bytes of the table.
TEST_F(DownloadSimulatorTest, StringCountReportedByTheRadio)
{
    Radio().SetStringCount(200);
    std::vector<std::uint8_t> reply;
    ASSERT_EQ(StartSimple(m_Handle, RADIO_CMD_LOAD_STRINGS, StringImage::StartPayload(15100), &reply), 0);
    int count = 0;
    ASSERT_TRUE(StringImage::RadioStringCount(reply, count));
    EXPECT_EQ(count, 200);
    EXPECT_TRUE(RunTransfer(m_Handle, DownloadKind::Strings, Pattern(15100, 1), kNoWaits).Ok());
}

// These transfers break the radio's rules on purpose. The simulator notes the fault in its record
// but still accepts the start and the writes, so the sender sees success.
TEST_F(DownloadSimulatorTest, RadioFlagsBrokenTransfers)
{
    struct Row
    {
        const char* name;
        std::uint16_t command;
        Bytes payload;
        // In the first row 512 + 300 + 212 is the announced 1024, so just the short block in the
        // middle is wrong. The second row sends 1024 bytes where 600 were announced. The last two
        // rows are already wrong in the announced length and need no writes.
        std::vector<std::size_t> writes;
        const char* error;
    } rows[] = {
        {"short chunk before the end", RADIO_CMD_LOAD_LANGUAGE, LengthPayload(1024), {512, 300, 212},
         "short data block before the end"},
        {"more data than announced", RADIO_CMD_LOAD_LANGUAGE, LengthPayload(600), {512, 512}, "more data than announced"},
        {"alarm tone beyond its limit", RADIO_CMD_LOAD_ALARM_TONE, LengthPayload(250001), {}, "alarm tone of 250001 bytes"},
        {"string table not in records", RADIO_CMD_LOAD_STRINGS, LengthPayload(450), {}, "string table of 450 bytes"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Radio().ClearRecord();
        ASSERT_EQ(StartSimple(m_Handle, row.command, row.payload), 0);
        // The blocks are written one by one, because RunTransfer does its own cutting and would
        // never send a short block early.
        for (std::size_t size : row.writes) {
            const Bytes chunk = Pattern(size, 2);
            EXPECT_TRUE(WriteUsbBlockToRetry(m_Handle, chunk.data(), chunk.size()));
        }
        const std::vector<std::string> errors = Radio().ProtocolErrors();
        ASSERT_FALSE(errors.empty());
        // The first entry is compared, as one broken transfer may leave further errors behind it.
        EXPECT_EQ(errors.front(), row.error);
        // Leave the radio idle for the next row.
        Radio().Unplug();
        // Replugging drops the unfinished download. The next row goes on with the same m_Handle,
        // so the handle has to survive this.
        Radio().Plug();
    }
}

// ---------------------------------------------------------------------------
// Several radios

TEST_F(DownloadSimulatorTest, RadiosOnDistinctPathsEachGetTheirImage)
{
    // A path belongs to one radio; adding it a second time must throw and leave the fixture's
    // radio as it is.
    EXPECT_THROW(m_Sim.AddRadio("/dev/sdb"), std::invalid_argument);
    for (int count : {2, 10}) {
        SCOPED_TRACE(count);
        // Radios /dev/sdc, /dev/sdd, ... beside the fixture's /dev/sdb;
        // every other one of another family, each with an image of its own.
        std::vector<CSimulatedRadio*> radios{&Radio()};
        std::vector<RadioHandle> handles{m_Handle};
        std::vector<Bytes> images;
        for (int r = 0; r < count; ++r) {
            if (r > 0) {
                // r = 1 gives /dev/sdc and r = 9 gives /dev/sdk.
                const std::string path = "/dev/sd" + std::string(1, static_cast<char>('b' + r));
                // In the pass with ten radios /dev/sdc is left over from the pass with two, and
                // adding it again would throw.
                CSimulatedRadio* radio = m_Sim.FindRadio(path);
                if (radio == nullptr)
                    radio = &m_Sim.AddRadio(path);
                if (r % 2 == 1)
                    radio->SetIdentity(u"QV435", 0);
                radios.push_back(radio);
                handles.push_back(m_Sim.Open(path));
                ASSERT_NE(handles.back(), kInvalidRadioHandle);
            }
            // Radios that took part in the first pass still carry its record; without this the
            // check for a single download would fail.
            radios[r]->ClearRecord();
            // Lengths differ between the radios, and so do the last blocks: radio 0 gets 20 full
            // blocks, radio 1 gets 23 and a single byte more.
            const std::size_t size = static_cast<std::size_t>(20 + 3 * r) * 512 + static_cast<std::size_t>(r);
            images.push_back(Pattern(size, static_cast<std::uint8_t>(r)));
        }
        // Starts are framed exchanges, one after the other; the blocks go in parallel.
        for (int r = 0; r < count; ++r)
            ASSERT_EQ(StartFirmware(handles[r], Trailer(4, r % 2 == 1 ? 'A' : '0'), images[r].size(), false,
                                    FamilyRules::Batch),
                      0);
        // Sized before the threads start, so each worker writes to an element of its own and
        // nothing is moved in memory; no lock is needed.
        std::vector<TRANSFER_RESULT_DATA> results(count);
        {
            // The threads are joined when this vector goes out of scope, so the results are
            // complete before they are read.
            std::vector<std::jthread> workers;
            for (int r = 0; r < count; ++r)
                workers.emplace_back([&, r] {
                    // r is captured by value, since the loop changes its own variable while the
                    // workers run.
                    results[r] = RunTransfer(handles[r], DownloadKind::BatchFirmware, images[r], kNoWaits);
                });
        }
        for (int r = 0; r < count; ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(results[r].textId, TextId::BatchSlotDone);
            EXPECT_EQ(radios[r]->ReceivedImage(), images[r]);
            EXPECT_EQ(radios[r]->Downloads().size(), 1u);
            EXPECT_TRUE(radios[r]->ProtocolErrors().empty()) << radios[r]->ProtocolErrors().front();
        }
        // Starts at 1, because the fixture closes m_Handle itself. The others are closed here and
        // opened again in the next pass.
        for (int r = 1; r < count; ++r)
            m_Sim.Close(handles[r]);
    }
}

TEST_F(DownloadSimulatorTest, BlockDelayHoldsOneRadioOnly)
{
    using namespace std::chrono;
    // Few long waits, so that the blocks' own work (slow in sanitized builds
    // on a loaded machine) is small beside them.
    constexpr auto kDelay = milliseconds(20);
    // 20 blocks of 20 ms make 400 ms for one radio.
    constexpr int kBlocks = 20;
    // Set for the simulator: the radio added afterwards has it as well.
    m_Sim.SetBlockDelay(kDelay);
    CSimulatedRadio& second = m_Sim.AddRadio("/dev/sdc");
    const RadioHandle handles[2] = {m_Handle, m_Sim.Open("/dev/sdc")};
    const Bytes image = Pattern(kBlocks * 512, 6);
    CSimulatedRadio* radios[2] = {&Radio(), &second};
    for (int r = 0; r < 2; ++r) {
        // Both starts are done before the clock runs, so just the block transfers are measured.
        ASSERT_EQ(StartSimple(handles[r], RADIO_CMD_LOAD_LANGUAGE,
                              LengthPayload(static_cast<std::uint32_t>(image.size()))),
                  0);
    }
    const auto start = steady_clock::now();
    bool ok[2] = {false, false};
    {
        std::vector<std::jthread> workers;
        for (int r = 0; r < 2; ++r)
            workers.emplace_back(
                [&, r] { ok[r] = RunTransfer(handles[r], DownloadKind::Language, image, kNoWaits).Ok(); });
    }
    // Read after the block above has joined both threads, so it covers the slower of the two
    // radios.
    const auto elapsed = steady_clock::now() - start;
    EXPECT_TRUE(ok[0]);
    EXPECT_TRUE(ok[1]);
    // Each radio needs its blocks' time at least; together they must not
    // take what one after the other would (2 x 400 ms).
    EXPECT_GE(elapsed, kBlocks * kDelay);
    // One after the other would take 800 ms. The limit of 760 ms leaves room for a slow machine
    // and still rules that out.
    EXPECT_LT(elapsed, 2 * kBlocks * kDelay - milliseconds(40));
    for (int r = 0; r < 2; ++r)
        EXPECT_EQ(radios[r]->ReceivedImage(), image);
    // The radio added later was slowed as well: alone it still takes its time.
    ASSERT_EQ(StartSimple(handles[1], RADIO_CMD_LOAD_LANGUAGE, LengthPayload(512 * 10)), 0);
    const auto alone = steady_clock::now();
    // Cut to 5120 bytes to match the announced length; the whole image would be more data than
    // announced.
    const Bytes tenBlocks(image.begin(), image.begin() + 512 * 10);
    EXPECT_TRUE(RunTransfer(handles[1], DownloadKind::Language, tenBlocks, kNoWaits).Ok());
    // Ten blocks of 20 ms take at least 200 ms. The parallel run alone couldn't show this, as the
    // first radio's delay would have covered for the second.
    EXPECT_GE(steady_clock::now() - alone, 10 * kDelay);
    m_Sim.Close(handles[1]);
}
