#pragma once
// The radio read and write sessions: open the session, identify the radio,
// check that the configuration fits it, exchange the password when the radio
// asks for one, and move the configuration image in pieces. A session runs on
// a worker thread; whatever needs the user or the configuration (password
// prompt, questions, saving the image) goes through IRadioSessionHost, whose
// implementation carries it over to the user-interface thread.
//
// The session's radio volume (g_hRadioDevice) is opened by the caller before
// Run and stays open afterwards.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/RadioIdentity.h"

// ---------------------------------------------------------------------------
// Pure rules of the sessions

// Band index of a radio that reported none of the known band limit pairs.
inline constexpr int kNoBandIndex = -1;
// Firmware number the models of group F need at least.
inline constexpr int kMinimumGroupFFirmware = 104;
// Largest configuration image a read accepts (15 MiB).
inline constexpr std::uint32_t kMaxRadioImageSize = 15728640u;
// Bytes of configuration a write sends per piece.
inline constexpr std::size_t kWritePieceSize = 1024;
// The first read reply must reach this far (the total size at 24..27).
inline constexpr std::size_t kReadHeaderBytes = 28;
// Bytes of the image header a write patches (root node and node /1).
inline constexpr std::size_t kPatchedHeaderBytes = 308;

// A radio QL625 takes a CL685 configuration and the other way round; so do
// QL625N and CL685N.
bool IsPairedMobileModel(std::u16string_view radioModel, std::u16string_view configuredModel);
// Models whose sub-type is checked against the radio's.
bool IsSubTypeCheckedModel(std::u16string_view model);
// Models that need firmware kMinimumGroupFFirmware or later.
bool IsFirmwareCheckedModel(std::u16string_view model);
// True when the radio's sub-type code and the configured one do not fit.
bool SubTypesConflict(std::uint8_t radioSubType, std::uint8_t configuredSubType);

// The level rule of QL625 and CL685 on band 1: both bytes of the transmit
// power pair must be multiples of 5 other than 15 (0 qualifies). Every other
// model and band passes.
bool CheckLevelSettings(std::u16string_view configuredModel, int radioBandIndex,
                        std::uint8_t txPowerHigh, std::uint8_t txPowerLow);

// What the fit checks of a write ask for.
struct WRITE_FIT_INPUT_DATA
{
    std::u16string configuredModel;
    std::uint8_t configuredSubType = 0;
    int configuredBandIndex = 0;
    std::u16string radioModel;
    std::uint8_t radioSubType = 0;
    int radioBandIndex = kNoBandIndex;
    int firmwareNumber = 0;
    bool supermode = false;
};

struct WRITE_FIT_RESULT_DATA
{
    int refusalTextId = 0;   // 0: the write may go on
    bool askOldFirmware = false;   // supermode: ask whether to go on
};

// The fit checks of a write in order (paired models, model, sub-type,
// firmware, band); with supermode none runs and an old firmware only asks.
WRITE_FIT_RESULT_DATA CheckWriteFit(const WRITE_FIT_INPUT_DATA& input);

// Writes the header fields a radio checks into a configuration image: the
// image length at 24, the transfer sum of bytes 0..27 at 8, the identity
// fields at 122, 126, 128 and 228, and the transfer sum of bytes 28..307 at
// 36 (each sum covering what was written before it). False, changing
// nothing, for an image shorter than kPatchedHeaderBytes.
bool PatchWriteImageHeader(std::span<std::uint8_t> image, const RADIO_IDENTITY_DATA& identity);

// The password form of the open request: mode byte, then the password's
// UTF-16LE units (at most 8) and 0xFF up to 16 bytes.
std::vector<std::uint8_t> BuildPasswordPayload(std::uint8_t mode, std::u16string_view password);

// ---------------------------------------------------------------------------
// The session

enum class RadioSessionDirection
{
    Read,
    Write,
};

// How a session ended.
enum class RadioSessionOutcome
{
    Completed,   // the image went across and the session was closed normally
    Failed,      // a piece or the final close failed
    Refused,     // ended before the transfer (refusal, failed opening, password)
    Cancelled,   // the user cancelled; the abort close was sent
};

// Stages the dialog shows.
enum class RadioSessionStage
{
    Opening,
    PreparingImage,   // the write image is being saved (status text 80037)
    Transferring,     // a transfer loop runs and can be cancelled
    Closing,          // the final close of a write (busy animation)
    Done,
};

// Everything a session needs to know of the configuration, taken on the
// user-interface thread before it starts.
struct RADIO_SESSION_SETUP_DATA
{
    RadioSessionDirection direction = RadioSessionDirection::Write;
    std::u16string configuredModel;
    std::uint8_t configuredSubType = 0;
    int configuredBandIndex = 0;
    std::uint8_t txPowerHigh = 0;
    std::uint8_t txPowerLow = 0;
    bool supermode = false;
    // Read: where the received configuration file goes (written beside it
    // first and renamed over it when complete).
    std::u16string readFilePath;
    // Read: pause after the opening before the identity is used.
    int openSettleMs = 350;
};

struct RADIO_SESSION_RESULT_DATA
{
    RadioSessionOutcome outcome = RadioSessionOutcome::Refused;
    // The message to show now (0: none): refusals, 427 of a failed exchange.
    int messageTextId = 0;
    // Status byte of the last reply to the opening.
    int openStatus = -1;
    bool identityKnown = false;
    RADIO_IDENTITY_DATA identity{};
    // Read: the radio's serial number text; the file received (Completed).
    std::u16string serialText;
    std::u16string receivedFile;
    // Bytes moved by the transfer loop.
    std::size_t bytesTransferred = 0;
};

// What a session asks of the program. The log, progress and stage calls
// come from the worker and must not block; the other calls block the worker
// until the user-interface thread has answered.
class IRadioSessionHost
{
public:
    virtual ~IRadioSessionHost() = default;

    // True when traffic log lines are wanted (formatting them costs time).
    virtual bool LogWanted() const = 0;
    // One traffic log line ("S:..." / "R:...", ending in "\r\n").
    virtual void LogLine(std::string line) = 0;
    // Progress range 0..maximum and position.
    virtual void Progress(int position, int maximum) = 0;
    virtual void Stage(RadioSessionStage stage) = 0;

    // The password prompt; attempt counts from 0. False when cancelled; on
    // true, password holds what was typed (the session wipes it).
    virtual bool AskPassword(int attempt, std::u16string& password) = 0;
    // A Yes/No question; true for Yes.
    virtual bool AskYesNo(int textId) = 0;
    // Write: stamps the programming time, saves the configuration and reads
    // the saved file into image. 0 on success, else the text to show.
    virtual int PrepareWriteImage(std::vector<std::uint8_t>& image) = 0;
};

class CRadioSession
{
public:
    CRadioSession(RADIO_SESSION_SETUP_DATA setup, IRadioSessionHost& host);

    // Runs the whole session on the calling thread.
    RADIO_SESSION_RESULT_DATA Run();

    // Asks a running session to stop; it sends the abort close at its next
    // step. Safe from any thread.
    void Cancel() { m_Cancel.store(true); }
    bool CancelRequested() const { return m_Cancel.load(); }

    // True while a transfer loop runs (cancel ends it with the abort close).
    bool Transferring() const { return m_Transferring.load(); }

private:
    RADIO_SESSION_RESULT_DATA RunWrite();
    RADIO_SESSION_RESULT_DATA RunRead();

    // One framed exchange; status gets reply payload byte 0 when there is one.
    bool Transact(std::uint16_t command, std::span<const std::uint8_t> payload,
                  std::uint16_t expected, int* status, std::vector<std::uint8_t>* reply);
    // The abort close (payload 0x01) without any message.
    void AbortClose();
    // The password exchange with mode byte m. 0 when accepted; otherwise the
    // text to show (-1: none) after the abort close was sent.
    int ExchangePassword(std::uint8_t mode, RADIO_SESSION_RESULT_DATA& result);
    bool TakeIdentity(const std::vector<std::uint8_t>& reply, RADIO_SESSION_RESULT_DATA& result);
    // The opening exchange in mode: its status and the radio's identity go
    // into result. False, after the abort close, when the radio did not answer.
    bool OpenSession(std::uint8_t mode, RADIO_SESSION_RESULT_DATA& result);

    RADIO_SESSION_SETUP_DATA m_Setup;
    IRadioSessionHost& m_Host;
    std::atomic<bool> m_Cancel{false};
    std::atomic<bool> m_Transferring{false};
};
