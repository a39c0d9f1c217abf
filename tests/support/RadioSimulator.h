#pragma once
// A stand-in for radios behind the block transport: it takes the blocks a
// session writes, reassembles and checks each request, answers it as a radio
// would and hands the reply back block by block to the reads that follow.
//
// One CRadioSimulator is the installed transport and holds any number of
// simulated radios, each on its own drive path. Each radio has an identity
// record, an optional password and a stored configuration image; it serves
// session open (with the password form), close, configuration read and write
// pieces, the firmware query, every download start command and any command a
// test adds a handler for.
//
// Downloads: after a start command (and, for firmware and MPT1327 data, the
// raw six-byte start packet C2 00 len32LE) the radio takes the data as raw
// writes of up to 512 bytes until the announced length has arrived; a lone
// 0xFF right after a firmware start packet aborts the download. Two raw
// three-byte reads then deliver the end statuses (C2 80 00 and C5 00 00
// unless configured otherwise). Each download is recorded with the data the
// radio received. An optional delay per data block stands for the flash
// write: the radio takes its next request only once that time has passed,
// so radios on other paths keep working meanwhile.
//
// Faults are injected per radio; every message on the wire is recorded (raw
// writes and status reads as raw entries).
//
// Typical use:
//     CScopedRadioSimulator sim;                 // installed, drives published
//     sim.Radio().SetIdentity(u"QV465", 4);
//     sim.Radio().SetConfiguration(image);
//     ... run the session code ...
//     EXPECT_EQ(sim.Radio().Requests(), (std::vector<std::uint16_t>{0x45, 0x4B, 0x46}));
#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/RadioIdentity.h"
#include "radiolink/RadioComm.h"
#include "radiolink/RadioDrives.h"
#include "radiolink/RadioTransport.h"

enum class SimFault
{
    ScsiStatusOnWrite,  // block writes answer SCSI status `value` (default 2)
    ScsiStatusOnRead,   // block reads answer SCSI status `value` (default 2)
    ShortRead,          // a reply block arrives with only `value` bytes (default 300)
    ZeroRead,           // a read transfers nothing (the reply block stays queued)
    WriteFails,         // a block write fails as if the radio were gone
    ReadFails,          // a block read fails as if the radio were gone
    Delay,              // the reply is ready only `value` ms (default 50) after the request
    BadXor,             // the reply's first block carries a wrong block checksum
    WrongStartByte,     // the reply stream starts with `value` (default 0x14), not 0x13
    CountdownJump,      // the reply's second block repeats the first block's countdown
    TooManyBlocks,      // the reply is padded out to five blocks (countdown 4 first)
    LengthBeyondData,   // the reply's length field announces `value` (default 1500) bytes
                        // more than the blocks carry (stream checksum kept consistent)
    NoReply,            // the request is swallowed: reads find nothing to deliver
    ReplyStatus,        // the reply's payload byte 0 (its status) reads `value` (default 1)
    ReplyLength,        // the reply's payload is cut, or padded with zeros, to `value`
                        // bytes (default 0: an empty payload)
    ReplyEcho,          // the reply's payload is its status byte followed by the
                        // request's payload (a radio echoing what it took)
};

struct SIM_FAULT_DATA
{
    SimFault kind = SimFault::ScsiStatusOnWrite;
    // The request command the fault belongs to (reply faults: the reply to
    // it; transfer faults: the blocks of its request or reply); 0 for any.
    std::uint16_t command = 0;
    // Matching occasions to let pass before striking: replies for the reply
    // faults, blocks for the write and read faults (a 1,024-byte piece is
    // three blocks).
    int skip = 0;
    int times = 1;   // occasions it strikes; -1 for ever
    int value = 0;   // see SimFault; 0 takes the default
};

// One message on the wire, as the radio saw it (request) or sent it (reply).
// Raw entries carry command 0 and the bytes as they went (a start packet,
// an abort byte, a data chunk, an end status).
struct SIM_WIRE_DATA
{
    bool fromRadio = false;
    std::uint16_t command = 0;
    std::vector<std::uint8_t> payload;
    bool raw = false;
};

// One download into a radio, as the radio took it.
struct SIM_DOWNLOAD_DATA
{
    std::uint16_t command = 0;                // the start command (0x00C1, 0x004D, ...)
    std::vector<std::uint8_t> startPayload;   // its payload
    std::vector<std::uint8_t> startPacket;    // the raw start packet (firmware, MPT1327 data)
    std::size_t announcedLength = 0;          // data length the start announced
    std::vector<std::uint8_t> data;           // the data received, in order
    std::vector<std::size_t> chunkSizes;      // sizes of the raw data writes
    bool aborted = false;                     // the abort byte came instead of data
    bool complete = false;                    // all announced bytes arrived
    int statusReads = 0;                      // end statuses handed out (0..2)
};

inline constexpr std::array<std::uint8_t, 3> kSimFirstStatusOk{0xC2, 0x80, 0x00};
inline constexpr std::array<std::uint8_t, 3> kSimSecondStatusOk{0xC5, 0x00, 0x00};
// Data a voice prompt group start (0x0050) announces.
inline constexpr std::size_t kSimVoiceGroupBytes = 512000;

// The header checks a radio makes on a written configuration image.
struct SIM_IMAGE_CHECK_DATA
{
    bool checked = false;        // an image was checked
    std::size_t size = 0;        // bytes received
    std::uint32_t lengthField = 0;   // u32 at 24
    std::uint16_t headSum = 0;       // u16 at 8
    std::uint16_t headSumExpected = 0;   // transfer sum of bytes 0..27
    std::uint16_t infoSum = 0;       // u16 at 36
    std::uint16_t infoSumExpected = 0;   // transfer sum of bytes 28..307
    bool Ok() const
    {
        return checked && size >= 308 && lengthField == size && headSum == headSumExpected
            && infoSum == infoSumExpected;
    }
};

class CSimulatedRadio
{
public:
    // A reply payload for a request payload; used for added commands.
    using CommandHandler = std::function<std::vector<std::uint8_t>(std::span<const std::uint8_t>)>;

    // A radio as a test usually wants it: identity QV465, sub-type 4,
    // version "V1.00.110.00" (firmware 110), serial "SN001500ABCDEFGH" (not
    // an early unit), band 400..470 MHz; no password; a stored configuration
    // of MakeImage(2500).
    explicit CSimulatedRadio(std::string path);

    const std::string& Path() const { return m_Path; }

    // --- configuration of the radio -------------------------------------
    // The identity record sent after the status of an open or firmware query.
    void SetIdentity(const RADIO_IDENTITY_DATA& identity);
    // A record with the given model, sub-type code, version text (characters
    // 6..8 the firmware number), serial text and band limits in MHz.
    void SetIdentity(std::u16string_view model, std::uint8_t subType,
                     std::u16string_view version = u"V1.00.110.00",
                     std::u16string_view serial = u"SN001500ABCDEFGH",
                     std::uint16_t minMHz = 400, std::uint16_t maxMHz = 470);
    RADIO_IDENTITY_DATA Identity() const;
    // Password the radio asks for (at most 8 units); empty: none.
    void SetPassword(std::u16string password);
    // Status the radio answers a plain open with: by default 0 without a
    // password, else 2 for a read and 3 for a write. -1 restores the default.
    void SetOpenStatus(std::uint8_t sessionMode, int status);
    // The configuration image a read delivers (and a good write replaces).
    void SetConfiguration(std::vector<std::uint8_t> image);
    std::vector<std::uint8_t> Configuration() const;
    // Bytes per read reply (1..1992; default 1024).
    void SetReadPieceSize(std::size_t bytes);
    // Answers command with handler's payload (reply command = command | 0x8000).
    // A handled command starts no download.
    void SetCommandHandler(std::uint16_t command, CommandHandler handler);

    // --- test mode (commands 0x0101..0x0114) ------------------------------
    // Every test command is answered with its status byte (0 unless set)
    // and, for 0x0102 and 0x0103, a length field and the block; 0x010E
    // echoes the value it was sent.
    static constexpr std::size_t kTestChannelBlockBytes = 1152;
    static constexpr std::size_t kTestToneBlockBytes = 64;
    // The test channel block 0x0102 delivers (16 records of 72 bytes;
    // shorter blocks are padded with 0xFF). Default: channel k (1..16) on
    // 400 + k MHz receive and 450 + k MHz transmit.
    void SetTestChannels(std::vector<std::uint8_t> block);
    // The tone block 0x0103 delivers (u16 receive codes [16], then u16
    // transmit codes [16]). Default: all 0xFFFF.
    void SetTestTones(std::vector<std::uint8_t> block);
    // The status byte of a test command's reply (0 by default).
    void SetTestStatus(std::uint16_t command, std::uint8_t status);
    // The length field of the 0x8102 or 0x8103 reply (default 1155 and 67);
    // -1 restores the default.
    void SetTestLengthField(std::uint16_t command, int value);
    // The reply code of a command's replies instead of command | 0x8000;
    // -1 restores the default.
    void SetReplyCode(std::uint16_t command, int replyCode);
    // Alignment parameter id's value as 0x010C answers it: replyBytes 18
    // (eight u16, one per test channel), 6 (one u32) or 4 (one u16); values
    // beyond those given are 0. Default: one u16 of 0 (4 bytes).
    void SetTestParameter(std::uint8_t id, std::vector<std::uint32_t> values, int replyBytes);
    // The value 0x010D answers for tab (1..8): replyBytes 3 (u16) or 5 (u32),
    // or any other length (filled with zeros). Default: 3 bytes of 0.
    void SetTestTabValue(std::uint8_t tab, std::uint32_t value, int replyBytes = 3);
    // The u16 values 0x010F answers for id, one per poll; the last repeats.
    // Default: 0.
    void SetTestPollValues(std::uint8_t id, std::vector<std::uint16_t> values);
    // The samples 0x0113 answers for code 2 (u32 BER) or 7 (one RSSI byte),
    // one per request; the last repeats. Default: 0.
    void SetTestSamples(std::uint8_t code, std::vector<std::uint32_t> samples);
    // A wrong echo: 0x810C and 0x810F name id + 1, 0x810E echoes value + 1.
    void SetTestWrongEcho(std::uint16_t command, bool wrong);
    // Cuts a test command's reply payload to bytes (-1: as built).
    void SetTestReplyBytes(std::uint16_t command, int bytes);
    // Test channel record k's bytes in the on-file channel layout: receive
    // and transmit Hz at +36 and +40, channel number at +70.
    static std::vector<std::uint8_t> MakeTestChannels(const std::vector<std::uint32_t>& rxHz,
                                                      const std::vector<std::uint32_t>& txHz,
                                                      const std::vector<std::uint16_t>& numbers);

    // --- tuning (0x45 modes 4 and 5, 0x47, 0x48) ------------------------
    static constexpr std::size_t kTuningRecordBytes = 730;
    // The record 0x47 delivers as its whole payload (default: 730 bytes of
    // 0xFF); a record of another length makes a wrong reply. 0x48 stores the
    // record it is sent.
    void SetTuningRecord(std::vector<std::uint8_t> record);
    std::vector<std::uint8_t> TuningRecord() const;
    // The length field (payload bytes 1..2) of the open reply for the tuning
    // modes 4 and 5; -1 (default): the reply's own payload length.
    void SetTuningLengthField(int value);

    // --- downloads -------------------------------------------------------
    // The two end statuses handed out after the data (default C2 80 00 and
    // C5 00 00).
    void SetEndStatuses(std::array<std::uint8_t, 3> first,
                        std::array<std::uint8_t, 3> second = kSimSecondStatusOk);
    // The string count the radio reports in its reply to 0x0052 (payload
    // bytes 3 and 4, u16 little-endian); -1 (default): the count the
    // announced image length stands for, length / 100 - 1.
    void SetStringCount(int count);
    // Time the radio needs per raw data block before it takes the next
    // request (zero by default).
    void SetBlockDelay(std::chrono::microseconds delay);
    // Every download started, in order.
    std::vector<SIM_DOWNLOAD_DATA> Downloads() const;
    // The last download started (empty record when none).
    SIM_DOWNLOAD_DATA LastDownload() const;
    // The data of the last complete download (empty when none).
    std::vector<std::uint8_t> ReceivedImage() const;

    // --- faults ----------------------------------------------------------
    void AddFault(const SIM_FAULT_DATA& fault);
    void ClearFaults();
    // Unplugged: opens fail and every request on an open handle fails.
    void Unplug();
    void Plug();
    bool Plugged() const;

    // --- what happened ---------------------------------------------------
    std::vector<SIM_WIRE_DATA> Wire() const;
    // The framed request commands in order (raw writes left out).
    std::vector<std::uint16_t> Requests() const;
    // Requests of one command, their payloads in order.
    std::vector<std::vector<std::uint8_t>> RequestPayloads(std::uint16_t command) const;
    // Every block written to the radio, in order (framed blocks of 512
    // bytes and raw writes as they came).
    std::vector<std::vector<std::uint8_t>> BlocksWritten() const;
    std::size_t BlockReads() const;   // read requests answered with data
    // Broken requests the radio received (bad markers, XOR, countdowns,
    // stream checksum, commands out of session order); empty when clean.
    std::vector<std::string> ProtocolErrors() const;
    // The image of the last write session, as received, and its header check.
    std::vector<std::uint8_t> LastWrittenImage() const;
    SIM_IMAGE_CHECK_DATA LastImageCheck() const;
    // Password attempts: mode bytes sent, wrong attempts so far.
    std::vector<std::uint8_t> PasswordModes() const;
    int WrongPasswords() const;
    // A session is open (opened and not closed).
    bool SessionOpen() const;
    void ClearRecord();

    // --- transport side (called by CRadioSimulator) ----------------------
    int OnWrite(const std::uint8_t* data, std::size_t length);
    int OnRead(std::uint8_t* data, std::size_t length);

    // --- checks a radio makes, for tests of their own --------------------
    static SIM_IMAGE_CHECK_DATA CheckImageHeader(std::span<const std::uint8_t> image);
    // The 16-bit wrapping sum of the bytes, skipping positions 8, 9 and 12..15.
    static std::uint16_t TransferSum(std::span<const std::uint8_t> bytes);
    // 16 bytes: the password's UTF-16LE units (at most 8), then 0xFF.
    static std::vector<std::uint8_t> PasswordField(std::u16string_view password);
    // A configuration-like image of size bytes (at least 308) with a valid
    // header: length at 24, sums at 8 and 36; other bytes a fixed pattern.
    static std::vector<std::uint8_t> MakeImage(std::size_t size, std::uint8_t seed = 1);

private:
    struct Fault
    {
        SIM_FAULT_DATA data;
        int skipLeft;
        int timesLeft;
    };
    // The fault of that kind striking on this occasion, if any (counts the occasion).
    std::optional<SIM_FAULT_DATA> TakeFault(SimFault kind, std::uint16_t command);
    void HandleRequest(std::uint16_t command, std::span<const std::uint8_t> payload);
    std::vector<std::uint8_t> Answer(std::uint16_t command, std::span<const std::uint8_t> payload);
    void QueueReply(std::uint16_t requestCommand, std::uint16_t command,
                    std::vector<std::uint8_t> payload);
    std::vector<std::uint8_t> IdentityReply(std::uint8_t status) const;
    std::vector<std::uint8_t> TestAnswer(std::uint16_t command, std::span<const std::uint8_t> payload);
    void ProtocolError(std::string text);
    // Download side of the transport calls; true when the write was taken
    // as a raw download write.
    bool TakeRawWrite(const std::uint8_t* data, std::size_t length);
    int DeliverStatus(std::uint8_t* data, std::size_t length);
    void StartDownload(std::uint16_t command, std::span<const std::uint8_t> payload);
    void WaitUntilReady() const;

    mutable std::mutex m_Mutex;
    std::string m_Path;
    RADIO_IDENTITY_DATA m_Identity{};
    std::u16string m_Password;
    std::map<std::uint8_t, int> m_OpenStatus;
    std::vector<std::uint8_t> m_Configuration;
    std::size_t m_ReadPieceSize = 1024;
    std::map<std::uint16_t, CommandHandler> m_Handlers;
    std::vector<std::uint8_t> m_TestChannels;
    std::vector<std::uint8_t> m_TuningRecord = std::vector<std::uint8_t>(kTuningRecordBytes, 0xFF);
    int m_TuningLengthField = -1;
    std::vector<std::uint8_t> m_TestTones;
    std::map<std::uint16_t, std::uint8_t> m_TestStatus;
    std::map<std::uint16_t, std::uint16_t> m_TestLengthFields;
    std::map<std::uint16_t, std::uint16_t> m_ReplyCodes;
    std::map<std::uint8_t, std::pair<std::vector<std::uint32_t>, int>> m_TestParameters;
    std::map<std::uint8_t, std::pair<std::uint32_t, int>> m_TestTabValues;
    std::map<std::uint8_t, std::deque<std::uint16_t>> m_TestPollValues;
    std::map<std::uint8_t, std::deque<std::uint32_t>> m_TestSamples;
    std::map<std::uint16_t, bool> m_TestWrongEcho;
    std::map<std::uint16_t, int> m_TestReplyBytes;
    std::vector<Fault> m_Faults;
    bool m_Plugged = true;

    // Request being reassembled.
    std::vector<std::uint8_t> m_RxStream;
    int m_RxExpectedCountdown = -1;
    std::uint16_t m_RxCommand = 0;
    // Reply blocks waiting for reads, and when they become ready.
    std::deque<std::vector<std::uint8_t>> m_TxBlocks;
    std::chrono::steady_clock::time_point m_ReplyReadyAt{};
    std::uint16_t m_TxRequest = 0;

    // Session state.
    enum class Session { None, Read, Write, Other };
    Session m_Session = Session::None;
    bool m_Unlocked = false;
    std::size_t m_ReadOffset = 0;
    std::vector<std::uint8_t> m_Incoming;

    // Record.
    std::vector<SIM_WIRE_DATA> m_Wire;
    std::vector<std::vector<std::uint8_t>> m_BlocksWritten;
    std::size_t m_BlockReads = 0;
    std::vector<std::string> m_Errors;
    std::vector<std::uint8_t> m_LastWritten;
    SIM_IMAGE_CHECK_DATA m_LastCheck;
    std::vector<std::uint8_t> m_PasswordModes;
    int m_WrongPasswords = 0;

    // Downloads.
    enum class RawState { None, StartPacket, Data, Status };
    RawState m_Raw = RawState::None;
    std::uint16_t m_RawCommand = 0;
    std::vector<SIM_DOWNLOAD_DATA> m_Downloads;
    std::array<std::uint8_t, 3> m_FirstStatus = kSimFirstStatusOk;
    std::array<std::uint8_t, 3> m_SecondStatus = kSimSecondStatusOk;
    int m_StringCount = -1;
    std::chrono::microseconds m_BlockDelay{0};
    // When the radio takes its next request (steady clock ticks); read
    // without the lock before each block.
    std::atomic<std::chrono::steady_clock::rep> m_ReadyAt{0};
};

class CRadioSimulator : public IRadioTransport
{
public:
    // One radio on firstPath; empty: none.
    explicit CRadioSimulator(std::string firstPath = "/dev/sdb");
    ~CRadioSimulator() override;

    // Adds a radio on path; a path already taken throws std::invalid_argument.
    CSimulatedRadio& AddRadio(std::string path);
    CSimulatedRadio& Radio(std::size_t index = 0);
    CSimulatedRadio* FindRadio(std::string_view path);
    std::size_t RadioCount() const;

    // The block delay of every radio, those added later included.
    void SetBlockDelay(std::chrono::microseconds delay);

    // Publishes the plugged radios as the current drive snapshot.
    void PublishDrives() const;

    // Time spent inside the simulator's block operations so far.
    std::chrono::nanoseconds BusyTime() const;

    RadioHandle Open(const std::string& drivePath) override;
    void Close(RadioHandle handle) override;
    int WriteBlock(RadioHandle handle, const std::uint8_t* data, std::size_t length) override;
    int ReadBlock(RadioHandle handle, std::uint8_t* data, std::size_t length) override;
    // Handles open now.
    std::size_t OpenHandles() const;

private:
    CSimulatedRadio* RadioOf(RadioHandle handle);

    mutable std::mutex m_Mutex;
    std::vector<std::unique_ptr<CSimulatedRadio>> m_Radios;
    std::map<RadioHandle, CSimulatedRadio*> m_Handles;
    RadioHandle m_NextHandle = 100;
    std::chrono::microseconds m_BlockDelay{0};
    std::atomic<std::int64_t> m_BusyNs{0};
};

// A simulator installed as the transport for the object's lifetime, with its
// drives published; retryDelayMs replaces the retry pause (5 ms in the
// program) for tests that run into many retries. Puts back the transport,
// the drive snapshot, the session's volume and the retry settings afterwards.
class CScopedRadioSimulator : public CRadioSimulator
{
public:
    explicit CScopedRadioSimulator(std::string firstPath = "/dev/sdb", int retryDelayMs = 5);
    ~CScopedRadioSimulator() override;

private:
    IRadioTransport* m_PreviousTransport;
    RadioDriveSnapshotPtr m_PreviousDrives;
    RadioHandle m_PreviousDevice;
    int m_PreviousRetryCount;
    int m_PreviousRetryDelay;
};
