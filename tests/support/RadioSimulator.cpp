/*
 * Stands in for radios on the USB transport, so that host code can exchange blocks with them in
 * memory. WriteBlock and ReadBlock find the radio behind a handle and pass the block to its
 * OnWrite or OnRead. OnWrite checks and joins the blocks of a framed request, lets Answer work out
 * the reply from the session state and the settings of the test, and queues the reply blocks that
 * later reads take one by one. A start command switches the radio to raw data blocks, which end
 * with two status reads. The public methods of a radio take its mutex, while the private helpers
 * rely on OnWrite or OnRead already holding it.
 */
#include "support/RadioSimulator.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace {

// The test command set and the replies that carry more than a status.
constexpr std::uint16_t kTestCommandFirst = 0x0101;
// Answer passes the commands from kTestCommandFirst up to and including this one to TestAnswer,
// unless a handler was set or a case of its own comes first.
constexpr std::uint16_t kTestCommandLast = 0x0114;
constexpr std::uint16_t kTestReadChannels = 0x0102;
constexpr std::uint16_t kTestReadTones = 0x0103;
constexpr std::uint16_t kTestWriteValue = 0x010E;
constexpr std::uint16_t kTestReadParameter = 0x010C;
constexpr std::uint16_t kTestReadTabValue = 0x010D;
constexpr std::uint16_t kTestPollValue = 0x010F;
constexpr std::uint16_t kTestMeasure = 0x0113;

// Appends the low bytes of value, least significant first: 0x1234 with bytes 2 appends 34 12. At
// most 4 bytes may be asked for, since a shift by 32 or more on a 32-bit value is undefined.
void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
// The last field written in a record, the number at offset 70, takes two bytes and so ends exactly
// at this size.
constexpr std::size_t kTestChannelRecordBytes = 72;
// Modes of the tuning session's open.
constexpr std::uint8_t kTuningReadMode = 4;
// Opening in this mode or in kTuningReadMode makes Answer put a length field into bytes 1 and 2 of
// the identity reply.
constexpr std::uint8_t kTuningWriteMode = 5;

// Writes the text as UTF-16 with the low byte first and zeros behind it. Units beyond size / 2 are
// cut, and a text that fills the field leaves no terminating zero.
void PutText(std::uint8_t* field, std::size_t size, std::u16string_view text)
{
    std::memset(field, 0, size);
    const std::size_t units = std::min(text.size(), size / 2);
    for (std::size_t i = 0; i < units; ++i) {
        field[2 * i] = static_cast<std::uint8_t>(text[i] & 0xFF);
        field[2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
    }
}

void Put16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v & 0xFF);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Reads the low byte first, the counterpart of Put16: the bytes 34 12 give 0x1234.
std::uint16_t Get16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t Get32(const std::uint8_t* p)
{
    // The bytes are widened before the shift, because a byte of 0x80 or more shifted by 24 does
    // not fit a signed int.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8)
        | (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Gives 0 for an intact range that includes its own checksum byte, which is how the block and
// stream checks use it. An empty range gives 0 as well.
std::uint8_t Xor(const std::uint8_t* p, std::size_t n)
{
    std::uint8_t x = 0;
    for (std::size_t i = 0; i < n; ++i)
        x ^= p[i];
    return x;
}

// A block that carries a framed request: header, stream start and a block
// checksum of 0. Raw data practically never looks like this.
bool LooksFramed(const std::uint8_t* data, std::size_t length)
{
    // The length is tested first, so that a shorter write is not read beyond its end.
    return length == kUsbBlockSize && data[0] == 0x5B && data[1] == 0x10 && data[3] == 0x30
        && data[12] == kRadioStreamStart && Xor(data, length) == 0;
}

// Makes the block checksum fit again after a header byte was changed. The checksum bytes must be
// zero during the calculation; with the result stored, the XOR over the whole block is 0 again.
void Reseal(USB_BLOCK_DATA& block)
{
    block.checksum[0] = 0;
    block.checksum[1] = 0;
    block.checksum[1] = Xor(reinterpret_cast<const std::uint8_t*>(&block), sizeof block);
}

}  // namespace

// ---------------------------------------------------------------------------

CSimulatedRadio::CSimulatedRadio(std::string path) : m_Path(std::move(path))
{
    // The defaults make a radio usable without any set-up: an identity, a 2500-byte configuration
    // with matching sums, and 16 test channels receiving on 401 to 416 MHz and sending on 451 to
    // 466 MHz, numbered 1 to 16.
    SetIdentity(u"QV465", 4);
    m_Configuration = MakeImage(2500);
    std::vector<std::uint32_t> rx, tx;
    std::vector<std::uint16_t> numbers;
    for (std::uint32_t k = 1; k <= 16; ++k) {
        rx.push_back((400 + k) * 1000000u);
        tx.push_back((450 + k) * 1000000u);
        numbers.push_back(static_cast<std::uint16_t>(k));
    }
    m_TestChannels = MakeTestChannels(rx, tx, numbers);
    m_TestTones.assign(kTestToneBlockBytes, 0xFF);
}

// The lock lets a test thread change the identity while another thread is exchanging blocks; the
// next identity reply carries the new record.
void CSimulatedRadio::SetIdentity(const RADIO_IDENTITY_DATA& identity)
{
    std::lock_guard lock(m_Mutex);
    m_Identity = identity;
}

void CSimulatedRadio::SetIdentity(std::u16string_view model, std::uint8_t subType, std::u16string_view version,
                                  std::u16string_view serial, std::uint16_t minMHz, std::uint16_t maxMHz)
{
    RADIO_IDENTITY_DATA record;
    // IdentityReply copies the record byte for byte, so bytes without a value of their own have to
    // be defined.
    std::memset(&record, 0, sizeof record);
    PutText(record.model_name, sizeof record.model_name, model);
    PutText(record.firmware_version, sizeof record.firmware_version, version);
    PutText(record.serial_number, sizeof record.serial_number, serial);
    for (std::size_t i = 0; i < sizeof record.identity_bytes; ++i)
        record.identity_bytes[i] = static_cast<std::uint8_t>(0xA0 + i);
    Put16(record.min_freq_mhz, minMHz);
    Put16(record.max_freq_mhz, maxMHz);
    Put32(record.radio_bytes, 0x11223344);
    Put32(record.identity_value32, 0x55667788);
    Put16(record.identity_value16, 0x99AA);
    record.sub_type = subType;
    // The record is built without the lock, and the other overload takes it for the copy.
    SetIdentity(record);
}

RADIO_IDENTITY_DATA CSimulatedRadio::Identity() const
{
    std::lock_guard lock(m_Mutex);
    return m_Identity;
}

void CSimulatedRadio::SetPassword(std::u16string password)
{
    std::lock_guard lock(m_Mutex);
    m_Password = std::move(password);
}

// Forces the status of an open in the given session mode, ahead of the one that follows from the
// password. A negative status takes the setting away again.
void CSimulatedRadio::SetOpenStatus(std::uint8_t sessionMode, int status)
{
    std::lock_guard lock(m_Mutex);
    if (status < 0)
        m_OpenStatus.erase(sessionMode);
    else
        m_OpenStatus[sessionMode] = status;
}

void CSimulatedRadio::SetConfiguration(std::vector<std::uint8_t> image)
{
    std::lock_guard lock(m_Mutex);
    m_Configuration = std::move(image);
}

std::vector<std::uint8_t> CSimulatedRadio::Configuration() const
{
    std::lock_guard lock(m_Mutex);
    return m_Configuration;
}

void CSimulatedRadio::SetReadPieceSize(std::size_t bytes)
{
    std::lock_guard lock(m_Mutex);
    // A piece size of 0 would let a read go on without getting anywhere, and one above
    // kMaxReplyPayload would not fit a reply, so both are moved into range.
    m_ReadPieceSize = std::clamp<std::size_t>(bytes, 1, kMaxReplyPayload);
}

std::vector<std::uint8_t> CSimulatedRadio::MakeTestChannels(const std::vector<std::uint32_t>& rxHz,
                                                            const std::vector<std::uint32_t>& txHz,
                                                            const std::vector<std::uint16_t>& numbers)
{
    // Whatever is not filled in below stays 0xFF, so shorter lists give records with unset fields.
    // Entries after the sixteenth are ignored.
    std::vector<std::uint8_t> block(kTestChannelBlockBytes, 0xFF);
    for (std::size_t k = 0; k < 16; ++k) {
        std::uint8_t* record = block.data() + k * kTestChannelRecordBytes;
        // Writes the value low byte first at an offset within the record. The first default
        // channel has 401000000 Hz, 0x17E6C640, so offsets 36 to 39 hold 40 C6 E6 17.
        auto put = [record](std::size_t at, std::uint32_t value, int bytes) {
            for (int i = 0; i < bytes; ++i)
                record[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
        };
        if (k < rxHz.size())
            put(36, rxHz[k], 4);
        if (k < txHz.size())
            put(40, txHz[k], 4);
        if (k < numbers.size())
            put(70, numbers[k], 2);
    }
    return block;
}

// The record is kept at whatever length it has, and a tuning read sends it unchanged. A tuning
// write, in contrast, is held to kTuningRecordBytes.
void CSimulatedRadio::SetTuningRecord(std::vector<std::uint8_t> record)
{
    std::lock_guard lock(m_Mutex);
    m_TuningRecord = std::move(record);
}

std::vector<std::uint8_t> CSimulatedRadio::TuningRecord() const
{
    std::lock_guard lock(m_Mutex);
    return m_TuningRecord;
}

// A value of 0 or more replaces the length field of the open reply in the two tuning modes; a
// negative one lets the field tell the real size of the reply.
void CSimulatedRadio::SetTuningLengthField(int value)
{
    std::lock_guard lock(m_Mutex);
    m_TuningLengthField = value;
}

void CSimulatedRadio::SetTestChannels(std::vector<std::uint8_t> block)
{
    std::lock_guard lock(m_Mutex);
    // TestAnswer announces the fixed block size, so a shorter block is filled up with 0xFF and a
    // longer one is cut.
    block.resize(kTestChannelBlockBytes, 0xFF);
    m_TestChannels = std::move(block);
}

void CSimulatedRadio::SetTestTones(std::vector<std::uint8_t> block)
{
    std::lock_guard lock(m_Mutex);
    block.resize(kTestToneBlockBytes, 0xFF);
    m_TestTones = std::move(block);
}

void CSimulatedRadio::SetTestStatus(std::uint16_t command, std::uint8_t status)
{
    std::lock_guard lock(m_Mutex);
    m_TestStatus[command] = status;
}

// Changes the length a block reply announces, not the data it carries, so the two can be made to
// disagree. A negative value goes back to the real length; above 65535 the low 16 bits count.
void CSimulatedRadio::SetTestLengthField(std::uint16_t command, int value)
{
    std::lock_guard lock(m_Mutex);
    if (value < 0)
        m_TestLengthFields.erase(command);
    else
        m_TestLengthFields[command] = static_cast<std::uint16_t>(value);
}

// Replaces the command code in the reply's header, which otherwise is the request's code with
// RADIO_REPLY_FLAG set. A negative code restores that.
void CSimulatedRadio::SetReplyCode(std::uint16_t command, int replyCode)
{
    std::lock_guard lock(m_Mutex);
    if (replyCode < 0)
        m_ReplyCodes.erase(command);
    else
        m_ReplyCodes[command] = static_cast<std::uint16_t>(replyCode);
}

// Builds the reply to a test command: the status byte first, then what the command adds. A failing
// status does not shorten the reply; SetTestReplyBytes does that, as the last step.
std::vector<std::uint8_t> CSimulatedRadio::TestAnswer(std::uint16_t command, std::span<const std::uint8_t> payload)
{
    std::uint8_t status = 0;
    if (auto set = m_TestStatus.find(command); set != m_TestStatus.end())
        status = set->second;
    std::vector<std::uint8_t> reply{status};
    // Appends a 16-bit length, low byte first, and then the block. The announced length counts the
    // status byte and the length field too, hence the 3 that the callers add.
    auto block = [&](const std::vector<std::uint8_t>& data, std::uint16_t length) {
        if (auto set = m_TestLengthFields.find(command); set != m_TestLengthFields.end())
            length = set->second;
        reply.push_back(static_cast<std::uint8_t>(length & 0xFF));
        reply.push_back(static_cast<std::uint8_t>(length >> 8));
        reply.insert(reply.end(), data.begin(), data.end());
    };
    switch (command) {
    case kTestReadChannels:
        block(m_TestChannels, static_cast<std::uint16_t>(3 + kTestChannelBlockBytes));
        break;
    case kTestReadTones:
        block(m_TestTones, static_cast<std::uint16_t>(3 + kTestToneBlockBytes));
        break;
    case kTestWriteValue: {
        std::vector<std::uint8_t> echo(payload.begin(), payload.end());
        // A wrong echo differs from the request in its first byte, by one; 255 becomes 0. An empty
        // payload has nothing to change and is echoed as it is.
        if (m_TestWrongEcho[command] && !echo.empty())
            ++echo[0];
        reply.insert(reply.end(), echo.begin(), echo.end());
        break;
    }
    // The size set for a parameter counts the whole reply, with its status and id bytes. So 18
    // carries eight 16-bit values (2 + 16), 6 one 32-bit value (2 + 4), and any other size one
    // 16-bit value. An id without a setting answers 0.
    case kTestReadParameter: {
        const std::uint8_t id = payload.empty() ? 0 : payload[0];
        reply.push_back(static_cast<std::uint8_t>(m_TestWrongEcho[command] ? id + 1 : id));
        std::vector<std::uint32_t> values;
        int bytes = 4;
        if (auto set = m_TestParameters.find(id); set != m_TestParameters.end()) {
            values = set->second.first;
            bytes = set->second.second;
        }
        // The lines below read up to eight values, so a short or empty list is filled up with
        // zeros first.
        values.resize(8, 0);
        if (bytes == 18) {
            for (int k = 0; k < 8; ++k)
                PutLe(reply, values[k], 2);
        } else if (bytes == 6) {
            PutLe(reply, values[0], 4);
        } else {
            PutLe(reply, values[0], 2);
        }
        break;
    }
    // No id is echoed here, so a reply of 3 bytes is the status and a 16-bit value and one of 5
    // the status and a 32-bit value. Any other size gives the status followed by zeros, and at
    // least the status byte remains.
    case kTestReadTabValue: {
        const std::uint8_t tab = payload.empty() ? 0 : payload[0];
        std::uint32_t value = 0;
        int bytes = 3;
        if (auto set = m_TestTabValues.find(tab); set != m_TestTabValues.end()) {
            value = set->second.first;
            bytes = set->second.second;
        }
        if (bytes == 5)
            PutLe(reply, value, 4);
        else if (bytes == 3)
            PutLe(reply, value, 2);
        else
            reply.resize(static_cast<std::size_t>(std::max(bytes, 1)), 0);
        break;
    }
    // Polls take the queued values in turn and stay on the last one: 5 and 7 are answered as 5, 7,
    // 7 and so on. An id without values answers 0.
    case kTestPollValue: {
        const std::uint8_t id = payload.empty() ? 0 : payload[0];
        reply.push_back(static_cast<std::uint8_t>(m_TestWrongEcho[command] ? id + 1 : id));
        std::uint16_t value = 0;
        if (auto& queue = m_TestPollValues[id]; !queue.empty()) {
            value = queue.front();
            if (queue.size() > 1)
                queue.pop_front();
        }
        PutLe(reply, value, 2);
        break;
    }
    // The samples are taken as poll values are, with the last one repeated, but the code is not
    // echoed. Code 7 answers with one byte, the others with four.
    case kTestMeasure: {
        const std::uint8_t code = payload.empty() ? 0 : payload[0];
        std::uint32_t sample = 0;
        if (auto& queue = m_TestSamples[code]; !queue.empty()) {
            sample = queue.front();
            if (queue.size() > 1)
                queue.pop_front();
        }
        PutLe(reply, sample, code == 7 ? 1 : 4);
        break;
    }
    default:
        break;
    }
    // This comes after the reply is complete, so it can cut away the status byte too: 0 bytes
    // leave an empty payload. A size beyond the reply adds zeros, and a length field already
    // written keeps its value.
    if (auto cut = m_TestReplyBytes.find(command); cut != m_TestReplyBytes.end() && cut->second >= 0)
        reply.resize(static_cast<std::size_t>(cut->second), 0);
    return reply;
}

void CSimulatedRadio::SetTestParameter(std::uint8_t id, std::vector<std::uint32_t> values, int replyBytes)
{
    std::lock_guard lock(m_Mutex);
    m_TestParameters[id] = {std::move(values), replyBytes};
}

void CSimulatedRadio::SetTestTabValue(std::uint8_t tab, std::uint32_t value, int replyBytes)
{
    std::lock_guard lock(m_Mutex);
    m_TestTabValues[tab] = {value, replyBytes};
}

// Replaces the values still waiting for this id, so the next poll starts with the first of the new
// ones.
void CSimulatedRadio::SetTestPollValues(std::uint8_t id, std::vector<std::uint16_t> values)
{
    std::lock_guard lock(m_Mutex);
    m_TestPollValues[id] = std::deque<std::uint16_t>(values.begin(), values.end());
}

void CSimulatedRadio::SetTestSamples(std::uint8_t code, std::vector<std::uint32_t> samples)
{
    std::lock_guard lock(m_Mutex);
    m_TestSamples[code] = std::deque<std::uint32_t>(samples.begin(), samples.end());
}

void CSimulatedRadio::SetTestWrongEcho(std::uint16_t command, bool wrong)
{
    std::lock_guard lock(m_Mutex);
    m_TestWrongEcho[command] = wrong;
}

// Sets the total payload size of a test reply, status byte included. A negative size leaves the
// reply as TestAnswer built it.
void CSimulatedRadio::SetTestReplyBytes(std::uint16_t command, int bytes)
{
    std::lock_guard lock(m_Mutex);
    m_TestReplyBytes[command] = bytes;
}

// A handler takes over the whole command, with its effect on the radio's state: with one set for
// RADIO_CMD_OPEN, no session is opened. It runs while OnWrite holds the mutex, so it must not wait
// for a thread that needs this radio. An empty handler gives the command back.
void CSimulatedRadio::SetCommandHandler(std::uint16_t command, CommandHandler handler)
{
    std::lock_guard lock(m_Mutex);
    if (handler)
        m_Handlers[command] = std::move(handler);
    else
        m_Handlers.erase(command);
}

// The two statuses are what the reads after a download's last data block deliver. A first status
// other than kSimFirstStatusOk also allows the host to leave out the second read without a
// protocol error.
void CSimulatedRadio::SetEndStatuses(std::array<std::uint8_t, 3> first, std::array<std::uint8_t, 3> second)
{
    std::lock_guard lock(m_Mutex);
    m_FirstStatus = first;
    m_SecondStatus = second;
}

void CSimulatedRadio::SetStringCount(int count)
{
    std::lock_guard lock(m_Mutex);
    // A negative count is kept as -1, which makes the string table reply work out its count from
    // the announced length. The upper limit is what the two count bytes of that reply can hold.
    m_StringCount = count < 0 ? -1 : std::min(count, 0xFFFF);
}

void CSimulatedRadio::SetBlockDelay(std::chrono::microseconds delay)
{
    std::lock_guard lock(m_Mutex);
    m_BlockDelay = std::max(delay, std::chrono::microseconds(0));
}

std::vector<SIM_DOWNLOAD_DATA> CSimulatedRadio::Downloads() const
{
    std::lock_guard lock(m_Mutex);
    return m_Downloads;
}

SIM_DOWNLOAD_DATA CSimulatedRadio::LastDownload() const
{
    std::lock_guard lock(m_Mutex);
    return m_Downloads.empty() ? SIM_DOWNLOAD_DATA{} : m_Downloads.back();
}

// Looks from the newest download back to the first complete one, so a broken-off or still running
// transfer does not hide an earlier good one. Without a complete download the image is empty.
std::vector<std::uint8_t> CSimulatedRadio::ReceivedImage() const
{
    std::lock_guard lock(m_Mutex);
    for (auto it = m_Downloads.rbegin(); it != m_Downloads.rend(); ++it)
        if (it->complete)
            return it->data;
    return {};
}

void CSimulatedRadio::AddFault(const SIM_FAULT_DATA& fault)
{
    std::lock_guard lock(m_Mutex);
    // The two counters start as copies of skip and times and are the ones counted down. A negative
    // times is not counted down in TakeFault, so such a fault stays until ClearFaults.
    m_Faults.push_back({fault, fault.skip, fault.times});
}

void CSimulatedRadio::ClearFaults()
{
    std::lock_guard lock(m_Mutex);
    m_Faults.clear();
}

// Drops everything a transfer had under way: queued reply blocks, a half-received request, the
// session and a raw download. The configuration, the settings, the faults and the record of the
// wire remain. The published drive list does not change until PublishDrives is called.
void CSimulatedRadio::Unplug()
{
    std::lock_guard lock(m_Mutex);
    m_Plugged = false;
    m_TxBlocks.clear();
    m_RxStream.clear();
    m_RxExpectedCountdown = -1;
    m_Session = Session::None;
    m_Raw = RawState::None;
}

void CSimulatedRadio::Plug()
{
    std::lock_guard lock(m_Mutex);
    m_Plugged = true;
}

bool CSimulatedRadio::Plugged() const
{
    std::lock_guard lock(m_Mutex);
    return m_Plugged;
}

std::vector<SIM_WIRE_DATA> CSimulatedRadio::Wire() const
{
    std::lock_guard lock(m_Mutex);
    return m_Wire;
}

// Lists the commands of the framed requests in the order they came, leaving out replies and raw
// download blocks.
std::vector<std::uint16_t> CSimulatedRadio::Requests() const
{
    std::lock_guard lock(m_Mutex);
    std::vector<std::uint16_t> commands;
    for (const SIM_WIRE_DATA& message : m_Wire)
        if (!message.fromRadio && !message.raw)
            commands.push_back(message.command);
    return commands;
}

std::vector<std::vector<std::uint8_t>> CSimulatedRadio::RequestPayloads(std::uint16_t command) const
{
    std::lock_guard lock(m_Mutex);
    std::vector<std::vector<std::uint8_t>> payloads;
    for (const SIM_WIRE_DATA& message : m_Wire)
        if (!message.fromRadio && !message.raw && message.command == command)
            payloads.push_back(message.payload);
    return payloads;
}

std::vector<std::vector<std::uint8_t>> CSimulatedRadio::BlocksWritten() const
{
    std::lock_guard lock(m_Mutex);
    return m_BlocksWritten;
}

std::size_t CSimulatedRadio::BlockReads() const
{
    std::lock_guard lock(m_Mutex);
    return m_BlockReads;
}

std::vector<std::string> CSimulatedRadio::ProtocolErrors() const
{
    std::lock_guard lock(m_Mutex);
    return m_Errors;
}

std::vector<std::uint8_t> CSimulatedRadio::LastWrittenImage() const
{
    std::lock_guard lock(m_Mutex);
    return m_LastWritten;
}

SIM_IMAGE_CHECK_DATA CSimulatedRadio::LastImageCheck() const
{
    std::lock_guard lock(m_Mutex);
    return m_LastCheck;
}

std::vector<std::uint8_t> CSimulatedRadio::PasswordModes() const
{
    std::lock_guard lock(m_Mutex);
    return m_PasswordModes;
}

int CSimulatedRadio::WrongPasswords() const
{
    std::lock_guard lock(m_Mutex);
    return m_WrongPasswords;
}

bool CSimulatedRadio::SessionOpen() const
{
    std::lock_guard lock(m_Mutex);
    return m_Session != Session::None;
}

// Empties what was recorded but leaves settings, faults and the session alone. During a download
// the last entry has to stay, because TakeRawWrite and DeliverStatus go on filling the back of
// m_Downloads.
void CSimulatedRadio::ClearRecord()
{
    std::lock_guard lock(m_Mutex);
    m_Wire.clear();
    m_BlocksWritten.clear();
    m_BlockReads = 0;
    m_Errors.clear();
    m_LastWritten.clear();
    m_LastCheck = {};
    m_PasswordModes.clear();
    m_WrongPasswords = 0;
    // A download under way keeps its record.
    if (m_Raw == RawState::None)
        m_Downloads.clear();
    else if (m_Downloads.size() > 1)
        m_Downloads.erase(m_Downloads.begin(), m_Downloads.end() - 1);
}

// ---------------------------------------------------------------------------

std::optional<SIM_FAULT_DATA> CSimulatedRadio::TakeFault(SimFault kind, std::uint16_t command)
{
    // Faults are tried in the order they were added, and the first that fits decides; a command of
    // 0 fits any command. While that one still has skips left, it uses one up and nothing fails,
    // even if a later fault would fit. With skip 1 and times 2, the first match passes, the second
    // and third fail, and the fourth passes again.
    for (Fault& fault : m_Faults) {
        if (fault.data.kind != kind || fault.timesLeft == 0)
            continue;
        if (fault.data.command != 0 && fault.data.command != command)
            continue;
        if (fault.skipLeft > 0) {
            --fault.skipLeft;
            return std::nullopt;
        }
        if (fault.timesLeft > 0)
            --fault.timesLeft;
        return fault.data;
    }
    return std::nullopt;
}

void CSimulatedRadio::ProtocolError(std::string text)
{
    m_Errors.push_back(std::move(text));
}

// Sleeps out the delay set by the last raw data block. The callers do this before taking the
// mutex, so a test can still query the radio meanwhile; the time point is atomic for that reason.
void CSimulatedRadio::WaitUntilReady() const
{
    const std::chrono::steady_clock::time_point readyAt{std::chrono::steady_clock::duration(m_ReadyAt.load())};
    if (readyAt > std::chrono::steady_clock::now())
        std::this_thread::sleep_until(readyAt);
}

int CSimulatedRadio::OnWrite(const std::uint8_t* data, std::size_t length)
{
    WaitUntilReady();
    std::lock_guard lock(m_Mutex);
    if (!m_Plugged)
        return kUsbRequestFailed;
    // A negative expected countdown means that no request is half received, so this block has to
    // start one.
    const bool first = m_RxExpectedCountdown < 0;
    // A framed block during a download is the host's next request, not data, so faults are matched
    // against its own command.
    const bool raw = (m_Raw == RawState::StartPacket || m_Raw == RawState::Data) && !LooksFramed(data, length);
    // The command stands in bytes 13 and 14 of a request's first block, high byte first, which
    // needs at least 15 bytes. Later blocks carry no command and go by the remembered one.
    const std::uint16_t command = first && length >= 15
        ? static_cast<std::uint16_t>((data[13] << 8) | data[14])
        : m_RxCommand;
    // Faults on raw writes belong to the download's start command.
    const std::uint16_t faultCommand = raw ? m_RawCommand : command;
    // A write failing here or at the next check has no effect on the radio and does not appear in
    // BlocksWritten.
    if (TakeFault(SimFault::WriteFails, faultCommand))
        return kUsbRequestFailed;
    if (auto fault = TakeFault(SimFault::ScsiStatusOnWrite, faultCommand); fault)
        return kUsbDeviceStatus;

    // The block is kept before its framing is checked, so a test can also see those that are
    // refused below.
    m_BlocksWritten.emplace_back(data, data + length);
    if (m_Raw != RawState::None && TakeRawWrite(data, length))
        return kUsbOk;
    // A refused block ends the request without a reply. The host sees a successful write and
    // learns of the trouble when nothing can be read, while the test finds the reason in
    // ProtocolErrors.
    auto drop = [this](std::string why) {
        ProtocolError(std::move(why));
        m_RxStream.clear();
        m_RxExpectedCountdown = -1;
        return kUsbOk;  // the command itself went through
    };
    if (length != kUsbBlockSize)
        return drop("block of " + std::to_string(length) + " bytes");
    // Byte 2 is the countdown and is judged further down; bytes 4 to 10 must be zero. The length
    // was checked before, so these bytes exist.
    if (data[0] != 0x5B || data[1] != 0x10 || data[3] != 0x30
        || std::any_of(data + 4, data + 10, [](std::uint8_t b) { return b != 0; }) || data[10] != 0)
        return drop("bad block header");
    if (Xor(data, length) != 0)
        return drop("bad block checksum");
    // Counts the blocks still to come after this one: a request of three blocks has 2, 1, 0.
    const int countdown = data[2];
    if (first) {
        if (data[12] != kRadioStreamStart)
            return drop("bad start byte");
        m_RxCommand = command;
        m_RxStream.assign(data + kUsbBlockHeaderSize, data + kUsbBlockSize);
    } else if (countdown != m_RxExpectedCountdown && data[12] == kRadioStreamStart) {
        // The host gave up on a request part-way and starts the next one.
        ProtocolError("unfinished request dropped");
        m_RxCommand = static_cast<std::uint16_t>((data[13] << 8) | data[14]);
        m_RxStream.assign(data + kUsbBlockHeaderSize, data + kUsbBlockSize);
    } else {
        if (countdown != m_RxExpectedCountdown)
            return drop("countdown out of order");
        m_RxStream.insert(m_RxStream.end(), data + kUsbBlockHeaderSize, data + kUsbBlockSize);
    }
    // After the block with countdown 0 this becomes -1, the mark for no request under way.
    m_RxExpectedCountdown = countdown - 1;
    if (countdown > 0)
        return kUsbOk;

    // The request is complete.
    m_RxExpectedCountdown = -1;
    // The stream is moved out and the member cleared, since a moved-from vector has no guaranteed
    // content and the next request must start empty.
    const std::vector<std::uint8_t> stream = std::move(m_RxStream);
    m_RxStream.clear();
    // The stream holds the start byte, two command bytes, two length bytes, the payload from
    // offset 5, a zero byte, the XOR byte and the end byte, with numbers high byte first. A 2-byte
    // payload thus has its zero at offset 7, the XOR at 8 and the end byte at 9.
    const std::size_t payloadLength = static_cast<std::size_t>((stream[3] << 8) | stream[4]);
    // This has to come before the checks below, which use the length as an index into the stream.
    if (payloadLength + kRadioStreamOverhead > stream.size())
        return drop("length beyond the blocks");
    // The number of blocks must be exactly what the length needs, so an additional block of
    // padding is refused as well.
    if (RadioMessageBlockCount(payloadLength) * kUsbBlockDataSize != stream.size())
        return drop("block count does not fit the length");
    if (Xor(stream.data() + 1, 6 + payloadLength) != 0 || stream[5 + payloadLength] != 0)
        return drop("bad stream checksum");
    if (stream[7 + payloadLength] != kRadioStreamEnd)
        return drop("bad end byte");
    // The span points into the local stream, so whatever is kept from the payload beyond this call
    // must be copied.
    HandleRequest(command, std::span<const std::uint8_t>(stream.data() + 5, payloadLength));
    return kUsbOk;
}

int CSimulatedRadio::OnRead(std::uint8_t* data, std::size_t length)
{
    WaitUntilReady();
    std::lock_guard lock(m_Mutex);
    if (!m_Plugged)
        return kUsbRequestFailed;
    if (TakeFault(SimFault::ReadFails, m_TxRequest))
        return kUsbRequestFailed;
    if (TakeFault(SimFault::ScsiStatusOnRead, m_TxRequest))
        return kUsbDeviceStatus;
    // The end statuses wait until the queue is empty, because the reply to the start command has
    // to be read before them.
    if (m_TxBlocks.empty() && m_Raw == RawState::Status)
        return DeliverStatus(data, length);
    // A result of 0 tells the host to ask again; it stands both for no reply and for one that is
    // still delayed.
    if (m_TxBlocks.empty() || std::chrono::steady_clock::now() < m_ReplyReadyAt)
        return 0;  // nothing to deliver yet
    // Tested when a block is really ready, so that polling an empty queue does not use the fault
    // up. The block stays queued for the next read.
    if (TakeFault(SimFault::ZeroRead, m_TxRequest))
        return 0;
    std::size_t count = std::min(length, kUsbBlockSize);
    // A short read gives 300 bytes unless the fault names a number, and not more than the caller
    // has room for.
    if (auto fault = TakeFault(SimFault::ShortRead, m_TxRequest); fault)
        count = std::min<std::size_t>(count, fault->value > 0 ? static_cast<std::size_t>(fault->value) : 300);
    std::memcpy(data, m_TxBlocks.front().data(), count);
    // The block is gone even if it was delivered in part; the next read continues with the
    // following block, not with the rest of this one.
    m_TxBlocks.pop_front();
    ++m_BlockReads;
    return static_cast<int>(count);
}

void CSimulatedRadio::StartDownload(std::uint16_t command, std::span<const std::uint8_t> payload)
{
    // A bad start is noted as a protocol error, but the download begins all the same. The new
    // record goes to the back of m_Downloads, where the raw writes and status reads find it.
    if (m_Raw == RawState::Data)
        ProtocolError("download started before the last one finished");
    SIM_DOWNLOAD_DATA download;
    download.command = command;
    download.startPayload.assign(payload.begin(), payload.end());
    m_RawCommand = command;
    m_Raw = RawState::Data;
    switch (command) {
    case RADIO_CMD_FIRMWARE_QUERY:
    case RADIO_CMD_LOAD_MPT:
        if (payload.size() != 2 || payload[0] != 0x00)
            ProtocolError("start command " + std::to_string(command) + " with a bad payload");
        m_Raw = RawState::StartPacket;  // the length comes with the start packet
        break;
    case RADIO_CMD_LOAD_PICTURE:
        if (payload.size() != 2)
            ProtocolError("picture start with " + std::to_string(payload.size()) + " bytes");
        else
            download.announcedLength = Get16(payload.data());
        break;
    case RADIO_CMD_LOAD_VOICE:
        if (payload.size() != 1)
            ProtocolError("voice start with " + std::to_string(payload.size()) + " bytes");
        // The voice start command carries no length, so a fixed one is used.
        download.announcedLength = kSimVoiceGroupBytes;
        break;
    default:  // language, string table, alarm tone: u32 length
        if (payload.size() != 4) {
            ProtocolError("start command " + std::to_string(command) + " with " + std::to_string(payload.size())
                          + " bytes");
            break;
        }
        download.announcedLength = Get32(payload.data());
        if (command == RADIO_CMD_LOAD_ALARM_TONE && download.announcedLength > 250000)
            ProtocolError("alarm tone of " + std::to_string(download.announcedLength) + " bytes");
        // The table must consist of whole 100-byte units, with at least one: 300 passes, 250 and 0
        // are noted.
        if (command == RADIO_CMD_LOAD_STRINGS
            && (download.announcedLength < 100 || download.announcedLength % 100 != 0))
            ProtocolError("string table of " + std::to_string(download.announcedLength) + " bytes");
        break;
    }
    // With no data announced no block would arrive to finish the transfer, so it counts as
    // complete at once and the end statuses are due.
    if (m_Raw == RawState::Data && download.announcedLength == 0) {
        download.complete = true;
        m_Raw = RawState::Status;
    }
    m_Downloads.push_back(std::move(download));
}

bool CSimulatedRadio::TakeRawWrite(const std::uint8_t* data, std::size_t length)
{
    // Returns true when the write belonged to the download. With false, OnWrite goes on to check
    // the same block as part of a framed request. The last record exists in any raw state, since
    // StartDownload adds it.
    SIM_DOWNLOAD_DATA& download = m_Downloads.back();
    switch (m_Raw) {
    case RawState::StartPacket:
        if (LooksFramed(data, length)) {
            // The computer went no further after the start command (a
            // firmware query on its own is a fair question to a radio).
            m_Raw = RawState::None;
            return false;
        }
        m_Wire.push_back({false, 0, std::vector<std::uint8_t>(data, data + length), true});
        // The start packet is C2 00 and a 32-bit length, low byte first: C2 00 00 10 00 00
        // announces 4096 bytes. Anything else ends the download without end statuses.
        if (length != 6 || data[0] != 0xC2 || data[1] != 0x00) {
            ProtocolError("bad start packet");
            m_Raw = RawState::None;
            return true;
        }
        download.startPacket.assign(data, data + length);
        download.announcedLength = Get32(data + 2);
        m_Raw = RawState::Data;
        if (download.announcedLength == 0) {
            download.complete = true;
            m_Raw = RawState::Status;
        }
        return true;
    case RawState::Data: {
        if (LooksFramed(data, length)) {
            ProtocolError("download broken off");
            m_Raw = RawState::None;
            return false;
        }
        m_Wire.push_back({false, 0, std::vector<std::uint8_t>(data, data + length), true});
        // A single FF in place of the first data block calls off a firmware download, and no end
        // statuses follow. If just one byte was announced, the FF is the data itself.
        if (m_RawCommand == RADIO_CMD_FIRMWARE_QUERY && download.chunkSizes.empty() && length == 1
            && data[0] == 0xFF && download.announcedLength != 1) {
            download.aborted = true;
            m_Raw = RawState::None;
            return true;
        }
        // This cannot go below zero: the state leaves Data as soon as the announced length is
        // reached.
        const std::size_t left = download.announcedLength - download.data.size();
        // Wrong block sizes are noted, but the bytes are stored anyway. With 1000 announced and
        // 300 received, 700 are left; a block of 800 is reported, brings the data to 1100 and ends
        // the transfer.
        if (length > left)
            ProtocolError("more data than announced");
        else if (length < kUsbBlockSize && length < left)
            ProtocolError("short data block before the end");
        if (length > kUsbBlockSize)
            ProtocolError("data block of " + std::to_string(length) + " bytes");
        download.data.insert(download.data.end(), data, data + length);
        download.chunkSizes.push_back(length);
        // The time is stored and not slept here, because the mutex is held; the next read or write
        // waits for it.
        if (m_BlockDelay.count() > 0)
            m_ReadyAt.store((std::chrono::steady_clock::now() + m_BlockDelay).time_since_epoch().count());
        if (download.data.size() >= download.announcedLength) {
            download.complete = true;
            m_Raw = RawState::Status;
        }
        return true;
    }
    case RawState::Status: {
        // After a failing first status the computer rightly stops reading.
        const bool stoppedAtFirst = download.statusReads == 1 && m_FirstStatus != kSimFirstStatusOk;
        if (!stoppedAtFirst)
            ProtocolError("request before the end statuses were read");
        m_Raw = RawState::None;
        return false;
    }
    case RawState::None: break;
    }
    return false;
}

int CSimulatedRadio::DeliverStatus(std::uint8_t* data, std::size_t length)
{
    // The first read after the data gets the first status, the second read the other, and then the
    // download is over. A buffer of fewer than three bytes gets a cut status, and that still
    // counts as a read.
    SIM_DOWNLOAD_DATA& download = m_Downloads.back();
    const std::array<std::uint8_t, 3>& status = download.statusReads == 0 ? m_FirstStatus : m_SecondStatus;
    const std::size_t count = std::min(length, status.size());
    std::memcpy(data, status.data(), count);
    m_Wire.push_back({true, 0, std::vector<std::uint8_t>(status.begin(), status.begin() + count), true});
    ++download.statusReads;
    ++m_BlockReads;
    if (download.statusReads >= 2)
        m_Raw = RawState::None;
    return static_cast<int>(count);
}

void CSimulatedRadio::HandleRequest(std::uint16_t command, std::span<const std::uint8_t> payload)
{
    m_Wire.push_back({false, command, std::vector<std::uint8_t>(payload.begin(), payload.end())});
    // A new request drops whatever reply was not picked up.
    m_TxBlocks.clear();
    std::vector<std::uint8_t> reply = Answer(command, payload);
    // The reply faults act one after the other on the finished reply, after the radio's state has
    // already changed. A status fault puts 1 into the first byte unless it names another value,
    // and gives an empty reply that byte.
    if (auto fault = TakeFault(SimFault::ReplyStatus, command); fault) {
        if (reply.empty())
            reply.push_back(0);
        reply[0] = static_cast<std::uint8_t>(fault->value > 0 ? fault->value : 1);
    }
    if (auto fault = TakeFault(SimFault::ReplyLength, command); fault)
        reply.resize(static_cast<std::size_t>(std::max(fault->value, 0)), 0);
    // Keeps the status byte and replaces the rest with the request's payload: status 0 and the
    // payload 0A 0B give 00 0A 0B. It comes last and so overrides a changed length.
    if (auto fault = TakeFault(SimFault::ReplyEcho, command); fault) {
        reply.resize(1, 0);
        reply.insert(reply.end(), payload.begin(), payload.end());
    }
    std::uint16_t replyCode = static_cast<std::uint16_t>(command | RADIO_REPLY_FLAG);
    if (auto code = m_ReplyCodes.find(command); code != m_ReplyCodes.end())
        replyCode = code->second;
    QueueReply(command, replyCode, std::move(reply));
}

std::vector<std::uint8_t> CSimulatedRadio::IdentityReply(std::uint8_t status) const
{
    // The status is byte 0 and the record starts at the fixed offset; the bytes between them stay
    // zero.
    std::vector<std::uint8_t> reply(kRadioIdentityReplyOffset + sizeof(RADIO_IDENTITY_DATA), 0);
    reply[0] = status;
    std::memcpy(reply.data() + kRadioIdentityReplyOffset, &m_Identity, sizeof m_Identity);
    return reply;
}

std::vector<std::uint8_t> CSimulatedRadio::Answer(std::uint16_t command, std::span<const std::uint8_t> payload)
{
    // A handler set by the test goes first, even for commands that are answered below.
    if (auto handler = m_Handlers.find(command); handler != m_Handlers.end())
        return handler->second(payload);

    switch (command) {
    case RADIO_CMD_OPEN: {
        // The payload size tells the two uses of this command apart: one byte opens a session in
        // that mode, and a password payload unlocks the session that is open.
        if (payload.size() == 1) {
            const std::uint8_t mode = payload[0];
            int status = 0;
            if (auto set = m_OpenStatus.find(mode); set != m_OpenStatus.end())
                status = set->second;
            else if (!m_Password.empty())
                status = mode == RADIO_SESSION_READ ? 2 : mode == RADIO_SESSION_WRITE ? 3 : 0;
            // Modes other than read and write, the tuning ones among them, give a session in which
            // configuration pieces are refused.
            m_Session = mode == RADIO_SESSION_READ ? Session::Read
                : mode == RADIO_SESSION_WRITE      ? Session::Write
                                                   : Session::Other;
            if (m_Session == Session::Read && status == 4)
                m_Session = Session::None;  // the radio refuses to be read
            // The statuses 2, 3 and 4 leave the session locked. With a password set, a read is
            // answered with 2 and a write with 3, and pieces are refused until the right password
            // comes.
            m_Unlocked = !(status == 2 || status == 3 || status == 4);
            // A new session starts at the first byte of the configuration, and pieces left from an
            // earlier write are forgotten.
            m_ReadOffset = 0;
            m_Incoming.clear();
            std::vector<std::uint8_t> reply = IdentityReply(static_cast<std::uint8_t>(status));
            if (mode == kTuningReadMode || mode == kTuningWriteMode) {
                const auto length = static_cast<std::uint16_t>(
                    m_TuningLengthField >= 0 ? m_TuningLengthField : static_cast<int>(reply.size()));
                reply[1] = static_cast<std::uint8_t>(length & 0xFF);
                reply[2] = static_cast<std::uint8_t>(length >> 8);
            }
            return reply;
        }
        if (payload.size() == kRadioPasswordPayloadSize) {
            const std::uint8_t mode = payload[0];
            m_PasswordModes.push_back(mode);
            if (m_Session == Session::None)
                ProtocolError("password outside a session");
            else if ((m_Session == Session::Read && mode != 1)
                     || (m_Session == Session::Write && mode != 3 && mode != 7))
                ProtocolError("password mode " + std::to_string(mode) + " does not fit the session");
            // The comparison covers the whole padded field after the mode byte, so the padding has
            // to match as well as the characters.
            const std::vector<std::uint8_t> expected = PasswordField(m_Password);
            const bool right = std::equal(expected.begin(), expected.end(), payload.begin() + 1);
            if (!right) {
                // The session stays open after a wrong password, so the host can send another; the
                // number of tries is not limited.
                ++m_WrongPasswords;
                return IdentityReply(5);
            }
            m_Unlocked = true;
            return IdentityReply(0);
        }
        ProtocolError("open with " + std::to_string(payload.size()) + " bytes");
        return {1};
    }
    case RADIO_CMD_CLOSE: {
        if (payload.size() != 1)
            ProtocolError("close with " + std::to_string(payload.size()) + " bytes");
        std::uint8_t status = 0;
        const bool normal = !payload.empty() && payload[0] == RADIO_CLOSE_NORMAL;
        // Written pieces take effect with a normal close of an unlocked write session; any other
        // close discards them. If the header check fails, the answer is status 1 and the old
        // configuration stays, while LastWrittenImage and LastImageCheck show what arrived.
        if (m_Session == Session::Write && normal && m_Unlocked) {
            m_LastWritten = m_Incoming;
            m_LastCheck = CheckImageHeader(m_LastWritten);
            if (m_LastCheck.Ok())
                m_Configuration = m_LastWritten;
            else
                status = 1;
        }
        m_Session = Session::None;
        m_Unlocked = false;
        m_Incoming.clear();
        return {status};
    }
    case RADIO_CMD_READ_BLOCK: {
        if (!payload.empty())
            ProtocolError("read piece request with a payload");
        if (m_Session != Session::Read || !m_Unlocked) {
            ProtocolError("read piece outside an unlocked read session");
            return {};
        }
        // The inner minimum keeps the subtraction from wrapping below zero. With 2500 bytes and a
        // piece size of 1000 the reads give 1000, 1000 and 500 bytes.
        const std::size_t piece = std::min(m_ReadPieceSize, m_Configuration.size() - std::min(m_ReadOffset, m_Configuration.size()));
        if (piece == 0)
            ProtocolError("read piece past the end of the configuration");
        std::vector<std::uint8_t> reply(m_Configuration.begin() + static_cast<std::ptrdiff_t>(m_ReadOffset),
                                        m_Configuration.begin() + static_cast<std::ptrdiff_t>(m_ReadOffset + piece));
        m_ReadOffset += piece;
        return reply;
    }
    case RADIO_CMD_WRITE_BLOCK: {
        if (m_Session != Session::Write || !m_Unlocked) {
            ProtocolError("write piece outside an unlocked write session");
            return {1};
        }
        if (payload.empty() || payload.size() > 1024)
            ProtocolError("write piece of " + std::to_string(payload.size()) + " bytes");
        // Pieces are joined in the order they arrive, since they carry no offset here. An empty or
        // oversized piece is noted but still taken.
        m_Incoming.insert(m_Incoming.end(), payload.begin(), payload.end());
        return {0};
    }
    case RADIO_CMD_FIRMWARE_QUERY:
        // This query also starts the firmware download, so the radio waits for a start packet
        // after sending its identity. A framed request instead of the packet ends that wait
        // without an error.
        StartDownload(command, payload);
        return IdentityReply(0);
    case RADIO_CMD_LOAD_LANGUAGE:
    case RADIO_CMD_LOAD_PICTURE:
    case RADIO_CMD_LOAD_MPT:
    case RADIO_CMD_LOAD_VOICE:
    case RADIO_CMD_LOAD_ALARM_TONE:
        StartDownload(command, payload);
        return {0};
    case RADIO_CMD_LOAD_STRINGS: {
        StartDownload(command, payload);
        const std::size_t announced = m_Downloads.back().announcedLength;
        // The count follows from the table size, one unit less than announced: 1200 bytes give
        // 1200 / 100 - 1 = 11. Below 100 bytes it is 0, as the subtraction would wrap. The reply
        // has it in its last two bytes, low byte first.
        const int count = m_StringCount >= 0 ? m_StringCount
            : announced >= 100                ? static_cast<int>(std::min<std::size_t>(announced / 100 - 1, 0xFFFF))
                                              : 0;
        return {0, 0, 0, static_cast<std::uint8_t>(count & 0xFF), static_cast<std::uint8_t>(count >> 8)};
    }
    case RADIO_CMD_STRING_QUERY:
        return {0};
    case RADIO_CMD_READ_INFO:
        if (!payload.empty())
            ProtocolError("tuning read with a payload");
        return m_TuningRecord;
    case RADIO_CMD_WRITE_TUNING:
        if (payload.size() != kTuningRecordBytes) {
            ProtocolError("tuning write of " + std::to_string(payload.size()) + " bytes");
            return {1};
        }
        // A later tuning read returns the record written here. No session is asked for in either
        // direction.
        m_TuningRecord.assign(payload.begin(), payload.end());
        return {0};
    default:
        if (command >= kTestCommandFirst && command <= kTestCommandLast)
            return TestAnswer(command, payload);
        ProtocolError("command without an answer: " + std::to_string(command));
        return {0};
    }
}

// Turns a reply into the blocks that OnRead hands out, with the faults worked in at the level they
// concern: the stream before it is split, the headers afterwards. The reply is logged before the
// NoReply check, so Wire shows it even when the host gets nothing.
void CSimulatedRadio::QueueReply(std::uint16_t requestCommand, std::uint16_t command,
                                 std::vector<std::uint8_t> payload)
{
    m_Wire.push_back({true, command, payload});
    m_TxRequest = requestCommand;
    if (TakeFault(SimFault::NoReply, requestCommand))
        return;

    std::vector<std::uint8_t> stream = BuildRadioMessageStream(command, payload);
    if (auto fault = TakeFault(SimFault::LengthBeyondData, requestCommand); fault) {
        const std::size_t extra = fault->value > 0 ? static_cast<std::size_t>(fault->value) : 1500;
        const std::uint16_t announced = static_cast<std::uint16_t>(std::min<std::size_t>(payload.size() + extra, 0xFFFF));
        // The end byte now lies inside the announced range, so the correction has to take it in
        // along with the two changed length bytes. Without a value in the fault, 1500 bytes too
        // many are announced: a 4-byte payload claims 1504, or 05 E0.
        const std::uint8_t before = static_cast<std::uint8_t>(stream[3] ^ stream[4]);
        stream[3] = static_cast<std::uint8_t>(announced >> 8);
        stream[4] = static_cast<std::uint8_t>(announced & 0xFF);
        // The stream XOR over the announced range (the bytes sent, then
        // zeros) stays 0, so only the length gives it away.
        stream[6 + payload.size()] ^= static_cast<std::uint8_t>(before ^ stream[3] ^ stream[4] ^ kRadioStreamEnd);
    }
    if (auto fault = TakeFault(SimFault::WrongStartByte, requestCommand); fault)
        stream[0] = static_cast<std::uint8_t>(fault->value > 0 ? fault->value : 0x14);
    if (TakeFault(SimFault::TooManyBlocks, requestCommand))
        stream.resize(kMaxReplyBlocks * kUsbBlockDataSize + 1, 0);

    // One byte more than kMaxReplyBlocks full blocks, as the fault above may have made the stream,
    // needs a further block.
    std::vector<USB_BLOCK_DATA> blocks = BuildUsbBlocks(stream);
    // The size is tested first, so a reply of one block does not use the fault up. The second
    // block repeats the countdown of the first and is sealed again, which leaves the countdown as
    // the single thing wrong with it.
    if (blocks.size() >= 2 && TakeFault(SimFault::CountdownJump, requestCommand)) {
        blocks[1].countdown = blocks[0].countdown;
        Reseal(blocks[1]);
    }
    if (TakeFault(SimFault::BadXor, requestCommand))
        blocks[0].checksum[1] ^= 0x5A;
    // Until this time OnRead answers 0, for 50 ms if the fault names no other delay. The empty
    // time point used otherwise has long passed, so the reply is ready at once.
    if (auto fault = TakeFault(SimFault::Delay, requestCommand); fault)
        m_ReplyReadyAt = std::chrono::steady_clock::now()
            + std::chrono::milliseconds(fault->value > 0 ? fault->value : 50);
    else
        m_ReplyReadyAt = {};
    for (const USB_BLOCK_DATA& block : blocks) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&block);
        m_TxBlocks.emplace_back(bytes, bytes + sizeof block);
    }
}

// ---------------------------------------------------------------------------

std::uint16_t CSimulatedRadio::TransferSum(std::span<const std::uint8_t> bytes)
{
    // Adds the bytes modulo 65536, leaving out 8 and 9, where the sum itself is stored, and 12 to
    // 15. Thus 28 bytes of value 1 give 22. A range of zeros gives 0xFFFF, but one with a non-zero
    // byte among those left out does not count as such.
    std::uint16_t sum = 0;
    bool anyNonZero = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        anyNonZero |= bytes[i] != 0;
        if (i == 8 || i == 9 || (i >= 12 && i <= 15))
            continue;
        sum = static_cast<std::uint16_t>(sum + bytes[i]);
    }
    return anyNonZero ? sum : 0xFFFF;
}

SIM_IMAGE_CHECK_DATA CSimulatedRadio::CheckImageHeader(std::span<const std::uint8_t> image)
{
    SIM_IMAGE_CHECK_DATA check;
    check.checked = true;
    check.size = image.size();
    // The two summed ranges take 28 + 280 = 308 bytes. A shorter image returns with its size and
    // without the fields being read.
    if (image.size() < 308)
        return check;
    check.lengthField = Get32(image.data() + 24);
    check.headSum = Get16(image.data() + 8);
    check.headSumExpected = TransferSum(image.subspan(0, 28));
    // Each sum lies 8 bytes into its own range, so the second one, whose range starts at 28, is at
    // 36.
    check.infoSum = Get16(image.data() + 36);
    check.infoSumExpected = TransferSum(image.subspan(28, 280));
    return check;
}

std::vector<std::uint8_t> CSimulatedRadio::PasswordField(std::u16string_view password)
{
    // Characters go in low byte first and the rest stays 0xFF: the password 12 becomes 31 00 32 00
    // FF FF and so on. Longer passwords are cut to the field.
    std::vector<std::uint8_t> field(kRadioPasswordFieldSize, 0xFF);
    const std::size_t units = std::min<std::size_t>(password.size(), kRadioPasswordFieldSize / 2);
    for (std::size_t i = 0; i < units; ++i) {
        field[2 * i] = static_cast<std::uint8_t>(password[i] & 0xFF);
        field[2 * i + 1] = static_cast<std::uint8_t>(password[i] >> 8);
    }
    return field;
}

// Makes an image that fits its own header, filled with a pattern that depends on the seed: with
// seed 0, byte 1 is 7 and byte 40 is 280 mod 256 = 24. Sizes below 308 are raised, as the header
// needs that much.
std::vector<std::uint8_t> CSimulatedRadio::MakeImage(std::size_t size, std::uint8_t seed)
{
    size = std::max<std::size_t>(size, 308);
    std::vector<std::uint8_t> image(size);
    for (std::size_t i = 0; i < size; ++i)
        image[i] = static_cast<std::uint8_t>((i * 7 + seed * 13) & 0xFF);
    // The length lies inside the first 28 bytes and is summed with them, so it has to be written
    // before the sum is taken.
    Put32(image.data() + 24, static_cast<std::uint32_t>(size));
    Put16(image.data() + 8, TransferSum(std::span<const std::uint8_t>(image).subspan(0, 28)));
    Put16(image.data() + 36, TransferSum(std::span<const std::uint8_t>(image).subspan(28, 280)));
    return image;
}

// ---------------------------------------------------------------------------

CRadioSimulator::CRadioSimulator(std::string firstPath)
{
    // An empty path gives a simulator without radios, to which AddRadio can add some.
    if (!firstPath.empty())
        AddRadio(std::move(firstPath));
}

CRadioSimulator::~CRadioSimulator() = default;

// A path may be used once, because Open finds radios by it; a second one throws
// std::invalid_argument. The radios are held by pointer, so references returned earlier stay valid
// as the list grows. The new radio shows in the drive list after the next PublishDrives.
CSimulatedRadio& CRadioSimulator::AddRadio(std::string path)
{
    std::lock_guard lock(m_Mutex);
    for (const auto& radio : m_Radios)
        if (radio->Path() == path)
            throw std::invalid_argument("a radio is already on " + path);
    m_Radios.push_back(std::make_unique<CSimulatedRadio>(std::move(path)));
    m_Radios.back()->SetBlockDelay(m_BlockDelay);
    return *m_Radios.back();
}

void CRadioSimulator::SetBlockDelay(std::chrono::microseconds delay)
{
    std::lock_guard lock(m_Mutex);
    // Kept for radios added later, which take it over in AddRadio.
    m_BlockDelay = delay;
    for (auto& radio : m_Radios)
        radio->SetBlockDelay(delay);
}

// An index beyond the radios throws std::out_of_range.
CSimulatedRadio& CRadioSimulator::Radio(std::size_t index)
{
    std::lock_guard lock(m_Mutex);
    return *m_Radios.at(index);
}

CSimulatedRadio* CRadioSimulator::FindRadio(std::string_view path)
{
    std::lock_guard lock(m_Mutex);
    for (auto& radio : m_Radios)
        if (radio->Path() == path)
            return radio.get();
    return nullptr;
}

std::size_t CRadioSimulator::RadioCount() const
{
    std::lock_guard lock(m_Mutex);
    return m_Radios.size();
}

void CRadioSimulator::PublishDrives() const
{
    // The snapshot is filled under the lock and published after it is released. Unplugged radios
    // are left out.
    auto snapshot = std::make_shared<RADIO_DRIVE_SNAPSHOT>();
    {
        std::lock_guard lock(m_Mutex);
        for (const auto& radio : m_Radios)
            if (radio->Plugged())
                snapshot->drives.push_back({radio->Path(), radio->Path()});
    }
    PublishRadioDrives(std::move(snapshot));
}

// Adds up the time spent inside block transfers, waits for a block delay included, so that a
// benchmark can tell it from the host's own work. Transfers running at the same time are both
// counted in full.
std::chrono::nanoseconds CRadioSimulator::BusyTime() const
{
    return std::chrono::nanoseconds(m_BusyNs.load());
}

// The lock covers the lookup and not the transfer that follows, so a radio waiting out its delay
// does not hold up the others.
CSimulatedRadio* CRadioSimulator::RadioOf(RadioHandle handle)
{
    std::lock_guard lock(m_Mutex);
    auto it = m_Handles.find(handle);
    return it == m_Handles.end() ? nullptr : it->second;
}

RadioHandle CRadioSimulator::Open(const std::string& drivePath)
{
    // FindRadio takes the simulator's mutex itself, so it has to run before the lock below.
    CSimulatedRadio* radio = FindRadio(drivePath);
    if (radio == nullptr || !radio->Plugged())
        return kInvalidRadioHandle;
    std::lock_guard lock(m_Mutex);
    // Handles count upwards and are not given out again, so a transfer on a closed handle fails
    // and does not reach another radio. The same radio may have several handles at once.
    const RadioHandle handle = m_NextHandle++;
    m_Handles[handle] = radio;
    return handle;
}

// Removes the handle and leaves the radio as it is: a session still open there stays open. An
// unknown handle is ignored.
void CRadioSimulator::Close(RadioHandle handle)
{
    std::lock_guard lock(m_Mutex);
    m_Handles.erase(handle);
}

std::size_t CRadioSimulator::OpenHandles() const
{
    std::lock_guard lock(m_Mutex);
    return m_Handles.size();
}

int CRadioSimulator::WriteBlock(RadioHandle handle, const std::uint8_t* data, std::size_t length)
{
    const auto start = std::chrono::steady_clock::now();
    CSimulatedRadio* radio = RadioOf(handle);
    // A closed or unknown handle and a null buffer both fail as a request would.
    const int result = radio == nullptr || data == nullptr ? kUsbRequestFailed : radio->OnWrite(data, length);
    m_BusyNs += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
    return result;
}

int CRadioSimulator::ReadBlock(RadioHandle handle, std::uint8_t* data, std::size_t length)
{
    const auto start = std::chrono::steady_clock::now();
    CSimulatedRadio* radio = RadioOf(handle);
    const int result = radio == nullptr || data == nullptr ? kUsbRequestFailed : radio->OnRead(data, length);
    m_BusyNs += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
    return result;
}

// ---------------------------------------------------------------------------

CScopedRadioSimulator::CScopedRadioSimulator(std::string firstPath, int retryDelayMs)
    : CRadioSimulator(std::move(firstPath)),
      m_PreviousTransport(SetRadioTransport(this)),
      m_PreviousDrives(CurrentRadioDrives()),
      m_PreviousDevice(g_hRadioDevice.exchange(kInvalidRadioHandle)),
      m_PreviousRetryCount(g_UsbRetryCount.load()),
      m_PreviousRetryDelay(g_UsbRetryDelayMs.exchange(retryDelayMs))
{
    // By now the earlier drive list has been saved; published sooner, this simulator's own list
    // would be saved and put back at the end.
    PublishDrives();
}

CScopedRadioSimulator::~CScopedRadioSimulator()
{
    // A device the test left open belongs to this simulator and is closed here, while the earlier
    // handle goes back into the global in the same step.
    const RadioHandle open = g_hRadioDevice.exchange(m_PreviousDevice);
    if (open != kInvalidRadioHandle)
        Close(open);
    // The constructor saves the retry count without changing it, so a test may set it as it likes
    // and the earlier value returns here.
    g_UsbRetryCount.store(m_PreviousRetryCount);
    g_UsbRetryDelayMs.store(m_PreviousRetryDelay);
    PublishRadioDrives(m_PreviousDrives);
    // The transport must not point to this object once it is destroyed, so the earlier one is put
    // back before the base class goes.
    SetRadioTransport(m_PreviousTransport);
}
