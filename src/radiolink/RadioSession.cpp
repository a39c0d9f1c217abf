/*
 * Carries one whole read or write session with a radio, on the thread that calls Run. Both
 * directions open the session, parse the identity out of the opening reply, test it against the
 * rules in the first half, exchange a password if the status asks for one, and then move the image
 * piece by piece. Every exchange goes through Transact, and RADIO_SESSION_RESULT_DATA is filled
 * along the way, so an early end still reports what was learned. Cancel only sets a flag, which
 * the session looks at between steps, so an exchange in progress is finished first.
 */
#include "radiolink/RadioSession.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>

#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/TextIdsModel.h"
#include "common/TextIdsRadiolink.h"
#include "common/TextIdsShared.h"
#include "common/ByteOrder.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "radiolink/RadioComm.h"
#include "radiolink/RadioDrives.h"

namespace {

// Overwrites secret bytes so they do not linger in memory.
void Wipe(void* data, std::size_t size)
{
    // The volatile pointer keeps the compiler from dropping these writes as dead stores, which it
    // could do with a plain fill of memory that is not read again.
    volatile std::uint8_t* p = static_cast<volatile std::uint8_t*>(data);
    for (std::size_t i = 0; i < size; ++i)
        p[i] = 0;
}

void WipeBytes(std::vector<std::uint8_t>& bytes)
{
    // The wipe has to come before clear, because clear sets the size to 0 and there would be
    // nothing left to overwrite.
    Wipe(bytes.data(), bytes.size());
    bytes.clear();
}

void WipeText(std::u16string& text)
{
    Wipe(text.data(), text.size() * sizeof(char16_t));
    text.clear();
}

// Takes the result by value, so the identity, status and byte count gathered so far travel on with
// the final outcome. A text id of 0 ends the session without a message.
RADIO_SESSION_RESULT_DATA Ended(RadioSessionOutcome outcome, int textId,
                                RADIO_SESSION_RESULT_DATA result)
{
    result.outcome = outcome;
    result.messageTextId = textId;
    return result;
}

} // namespace

// ---------------------------------------------------------------------------
// Rules

bool IsPairedMobileModel(std::u16string_view radioModel, std::u16string_view configuredModel)
{
    const MODEL_CAPS_DATA* row = ModelCaps::Find(radioModel);
    // The empty test keeps a model without a partner from matching an empty configured name. Only
    // the radio's own row is consulted, so a pair works both ways only if both rows name each
    // other.
    return row != nullptr && !row->pairedModel.empty() && row->pairedModel == configuredModel;
}

bool IsSubTypeCheckedModel(std::u16string_view model)
{
    const MODEL_CAPS_DATA* row = ModelCaps::Find(model);
    return row != nullptr && row->writeChecksSubType;
}

bool IsFirmwareCheckedModel(std::u16string_view model)
{
    const MODEL_CAPS_DATA* row = ModelCaps::Find(model);
    return row != nullptr && row->writeChecksFirmware;
}

// The rule is not symmetrical. Radio 5 with configuration 18 conflicts, as do 18 with 52 and 50
// with 18, but radio 5 with configuration 50 passes. Codes outside the listed ranges on the
// radio's side conflict with nothing.
bool SubTypesConflict(std::uint8_t radioSubType, std::uint8_t configuredSubType)
{
    const bool radioConventional = radioSubType >= 1 && radioSubType <= 15;
    const bool radioPdt = radioSubType == 18 || radioSubType == 20;
    const bool radioTier3 = radioSubType == 50 || radioSubType == 52;
    const bool configuredPdt = configuredSubType == 18 || configuredSubType == 20;
    const bool configuredTier3 = configuredSubType == 50 || configuredSubType == 52;
    // Code 0 is treated differently on the two sides: a configured 0 is below 16 and conflicts
    // with radio 18, while a radio 0 is not conventional and passes with configuration 18.
    return (radioConventional && configuredPdt) || (radioPdt && configuredSubType < 16)
        || (radioPdt && configuredTier3) || (radioTier3 && configuredPdt);
}

bool CheckLevelSettings(std::u16string_view configuredModel, int radioBandIndex,
                        std::uint8_t txPowerHigh, std::uint8_t txPowerLow)
{
    const MODEL_CAPS_DATA* row = ModelCaps::Find(configuredModel);
    if (row == nullptr || !row->powerLevelsInFives)
        return true;
    if (radioBandIndex != 1)
        return true;
    // With levels 25 and 10 both fit; with 25 and 15 the second fails, and so does 12 because it
    // leaves a remainder of 2.
    const auto fits = [](std::uint8_t level) { return level % 5 == 0 && level != 15; };
    return fits(txPowerHigh) && fits(txPowerLow);
}

WRITE_FIT_RESULT_DATA CheckWriteFit(const WRITE_FIT_INPUT_DATA& input)
{
    WRITE_FIT_RESULT_DATA result;
    // Judged by the configured model, not the radio's. For a checked model, firmware 103 is old
    // and 104 is not.
    const bool oldFirmware = IsFirmwareCheckedModel(input.configuredModel)
        && input.firmwareNumber < kMinimumGroupFFirmware;
    if (input.supermode) {
        result.askOldFirmware = oldFirmware;
        return result;
    }
    // A paired radio skips the model, sub-type and firmware tests together, but it still has to
    // pass the band test below.
    if (!IsPairedMobileModel(input.radioModel, input.configuredModel)) {
        if (input.radioModel != input.configuredModel) {
            result.refusalTextId = TextId::RwModelMismatch;
            return result;
        }
        if (IsSubTypeCheckedModel(input.configuredModel)
            && SubTypesConflict(input.radioSubType, input.configuredSubType)) {
            result.refusalTextId = TextId::RwModelMismatch;
            return result;
        }
        if (oldFirmware) {
            result.refusalTextId = TextId::RwFirmwareTooOld;
            return result;
        }
    }
    // The unknown band is tested on its own, since a configured index of -1 would otherwise equal
    // it and let the write through.
    if (input.radioBandIndex == kNoBandIndex || input.radioBandIndex != input.configuredBandIndex)
        result.refusalTextId = TextId::CsvImportBandMismatch;  // the band text, 80018
    return result;
}

bool PatchWriteImageHeader(std::span<std::uint8_t> image, const RADIO_IDENTITY_DATA& identity)
{
    // The upper limit is there because the length is stored in a 32-bit field.
    if (image.size() < kPatchedHeaderBytes || image.size() > 0xFFFFFFFFu)
        return false;
    std::uint8_t* bytes = image.data();
    // The length goes in first because bytes 24..27 lie within the 28 bytes that the next sum
    // covers.
    byte_order::PutU32(bytes + 24, static_cast<std::uint32_t>(image.size()));
    byte_order::PutU16(bytes + 8, CMachineData::ComputeTransferSum(bytes, 28));
    // The identity fields belong to the second summed range, so they must be in place before the
    // sum at 36 is computed. If the copy fails, the length and first sum are already written, and
    // the caller must not send the image.
    if (!CRadioIdentity::CopyIdentityToImage(identity, image))
        return false;
    byte_order::PutU16(bytes + 36, CMachineData::ComputeTransferSum(bytes + 28, kPatchedHeaderBytes - 28));
    return true;
}

std::vector<std::uint8_t> BuildPasswordPayload(std::uint8_t mode, std::u16string_view password)
{
    std::vector<std::uint8_t> payload(kRadioPasswordPayloadSize, 0xFF);
    payload[0] = mode;
    // Units beyond the field are cut off without notice. A password of 3 units fills bytes 1 to 6,
    // and the bytes after them keep the 0xFF fill.
    const std::size_t units = std::min<std::size_t>(password.size(), kRadioPasswordFieldSize / 2);
    for (std::size_t i = 0; i < units; ++i)
        byte_order::PutU16(payload.data() + 1 + 2 * i, password[i]);
    return payload;
}

// ---------------------------------------------------------------------------
// Session

CRadioSession::CRadioSession(RADIO_SESSION_SETUP_DATA setup, IRadioSessionHost& host)
    : m_Setup(std::move(setup)), m_Host(host)
{
}

RADIO_SESSION_RESULT_DATA CRadioSession::Run()
{
    m_Host.Stage(RadioSessionStage::Opening);
    RADIO_SESSION_RESULT_DATA result = m_Setup.direction == RadioSessionDirection::Write ? RunWrite()
                                                                                         : RunRead();
    // Clears the flag whichever way the session returned, so that Transferring() is false by the
    // time the host hears of the Done stage.
    m_Transferring.store(false);
    m_Host.Stage(RadioSessionStage::Done);
    return result;
}

// Sends one request and waits for its reply. It fails when no radio drive is present, when sending
// or receiving fails, or when the reply carries another command than expected; in that last case
// status and reply have already been filled. The length is narrowed to 16 bits, so a payload must
// stay below 65536 bytes; the largest sent here is a write piece of 1024.
bool CRadioSession::Transact(std::uint16_t command, std::span<const std::uint8_t> payload,
                             std::uint16_t expected, int* status, std::vector<std::uint8_t>* reply)
{
    if (!CurrentRadioDrives()->Present())
        return false;
    const auto length = static_cast<std::uint16_t>(payload.size());
    const std::uint8_t* data = payload.empty() ? nullptr : payload.data();
    if (m_Host.LogWanted())
        m_Host.LogLine(FormatSentLogLine(command, length, data));
    if (SendRadioMessage(command, length, data) != 0)
        return false;
    std::uint16_t replyCommand = 0;
    std::uint16_t replyLength = 0;
    const std::uint8_t* replyPayload = nullptr;
    const int received = ReceiveRadioMessage(&replyCommand, &replyLength, &replyPayload);
    if (received != 0)
        return false;
    // A reply without payload leaves status as the caller set it, which is why callers start it at
    // -1.
    if (replyLength > 0 && replyPayload != nullptr) {
        if (status != nullptr)
            *status = replyPayload[0];
        if (m_Host.LogWanted())
            m_Host.LogLine(FormatReceivedLogLine(replyCommand, replyLength, replyPayload));
    }
    // Clearing matters for the read loop, which passes the same vector each time: a reply without
    // payload must not look like the previous piece.
    if (reply != nullptr) {
        if (replyPayload != nullptr)
            reply->assign(replyPayload, replyPayload + replyLength);
        else
            reply->clear();
    }
    return replyCommand == expected;
}

void CRadioSession::AbortClose()
{
    // The outcome of this exchange is ignored, because the callers have already settled how the
    // session ends.
    const std::uint8_t abort = RADIO_CLOSE_ABORT;
    Transact(RADIO_CMD_CLOSE, {&abort, 1}, RADIO_CMD_CLOSE | RADIO_REPLY_FLAG, nullptr, nullptr);
}

bool CRadioSession::TakeIdentity(const std::vector<std::uint8_t>& reply, RADIO_SESSION_RESULT_DATA& result)
{
    // Zeroing first means that a reply ending inside the identity leaves the remaining fields 0.
    // If the reply does not reach the identity at all, identityKnown stays false.
    std::memset(&result.identity, 0, sizeof result.identity);
    if (reply.size() <= kRadioIdentityReplyOffset)
        return false;
    const std::size_t available = std::min(reply.size() - kRadioIdentityReplyOffset,
                                           sizeof(RADIO_IDENTITY_DATA));
    std::memcpy(&result.identity, reply.data() + kRadioIdentityReplyOffset, available);
    result.identityKnown = true;
    return true;
}

bool CRadioSession::OpenSession(std::uint8_t mode, RADIO_SESSION_RESULT_DATA& result)
{
    std::vector<std::uint8_t> reply;
    int status = -1;
    if (!Transact(RADIO_CMD_OPEN, {&mode, 1}, RADIO_CMD_OPEN | RADIO_REPLY_FLAG, &status, &reply)) {
        AbortClose();
        return false;
    }
    result.openStatus = status;
    // Status and identity come from the same reply: byte 0 is the status, and the identity starts
    // at kRadioIdentityReplyOffset.
    TakeIdentity(reply, result);
    return true;
}

// Asks up to three times and repeats only on status 5; any other status ends the loop with 0 and
// the session goes on. Each non-zero return has already sent the abort close, so callers must not
// send another.
int CRadioSession::ExchangePassword(std::uint8_t mode, RADIO_SESSION_RESULT_DATA& result)
{
    constexpr int kAttempts = 3;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::u16string password;
        if (!m_Host.AskPassword(attempt, password)) {
            WipeText(password);
            AbortClose();
            return -1;
        }
        std::vector<std::uint8_t> payload = BuildPasswordPayload(mode, password);
        // The typed text is wiped as soon as the payload holds a copy, and the payload right after
        // the exchange, before the answer is examined, so that no return path skips it.
        WipeText(password);
        int status = -1;
        const bool answered = Transact(RADIO_CMD_OPEN, payload, RADIO_CMD_OPEN | RADIO_REPLY_FLAG,
                                       &status, nullptr);
        WipeBytes(payload);
        if (!answered) {
            AbortClose();
            return TextId::RwCommFailed;
        }
        result.openStatus = status;
        constexpr int kWrongPassword = 5;
        if (status != kWrongPassword)
            return 0;
    }
    AbortClose();
    return TextId::RwPasswordRejected;
}

// The checks that can refuse the radio run before the host is asked for the image, since preparing
// it saves the configuration. The password comes last, directly before the first piece.
RADIO_SESSION_RESULT_DATA CRadioSession::RunWrite()
{
    RADIO_SESSION_RESULT_DATA result;
    if (!OpenSession(RADIO_SESSION_WRITE, result))
        return Ended(RadioSessionOutcome::Refused, TextId::RwCommFailed, result);
    const int status = result.openStatus;

    std::u16string radioModel;
    std::uint8_t radioSubType = 0;
    std::uint8_t band = 0xFF;
    std::uint8_t attribute = 0;
    CRadioIdentity::ParseRadioIdentity(radioModel, radioSubType, band, attribute, result.identity);

    WRITE_FIT_INPUT_DATA fit;
    fit.configuredModel = m_Setup.configuredModel;
    fit.configuredSubType = m_Setup.configuredSubType;
    fit.configuredBandIndex = m_Setup.configuredBandIndex;
    fit.radioModel = radioModel;
    fit.radioSubType = radioSubType;
    // The byte 0xFF stands for no known band and has to become kNoBandIndex, or CheckWriteFit
    // would treat it as index 255.
    fit.radioBandIndex = band == 0xFF ? kNoBandIndex : band;
    fit.firmwareNumber = g_RadioFirmwareNumber.load();
    fit.supermode = m_Setup.supermode;
    const WRITE_FIT_RESULT_DATA verdict = CheckWriteFit(fit);
    if (verdict.refusalTextId != 0) {
        AbortClose();
        return Ended(RadioSessionOutcome::Refused, verdict.refusalTextId, result);
    }
    // The question arises only in supermode; otherwise old firmware has already been refused
    // above. A No ends the session without a message.
    if (verdict.askOldFirmware && !m_Host.AskYesNo(TextId::RwFirmwareTooOldAsk)) {
        AbortClose();
        return Ended(RadioSessionOutcome::Refused, 0, result);
    }
    // Both conditions are needed for a refusal: a radio without an early serial number may take
    // levels that break the rule. This test is outside CheckWriteFit, so supermode does not skip
    // it.
    if (!CheckLevelSettings(m_Setup.configuredModel, fit.radioBandIndex, m_Setup.txPowerHigh,
                            m_Setup.txPowerLow)
        && CRadioIdentity::IsEarlySerialNumber(result.identity)) {
        AbortClose();
        return Ended(RadioSessionOutcome::Refused, TextId::RwLevelRule, result);
    }
    if (m_Cancel.load()) {
        AbortClose();
        return Ended(RadioSessionOutcome::Cancelled, 0, result);
    }

    m_Host.Stage(RadioSessionStage::PreparingImage);
    std::vector<std::uint8_t> image;
    const int prepared = m_Host.PrepareWriteImage(image);
    if (prepared != 0) {
        AbortClose();
        return Ended(RadioSessionOutcome::Refused, prepared, result);
    }
    // Besides filling in the header, this guarantees at least kPatchedHeaderBytes of image, so the
    // loop below has something to send.
    if (!PatchWriteImageHeader(image, result.identity)) {
        AbortClose();
        return Ended(RadioSessionOutcome::Refused, TextId::RwSavedFileOpenFailed, result);
    }

    // The mode byte sent with the password depends on the opening status: 3 for status 3, and 7
    // for status 4. Other statuses go straight to the transfer.
    if (status == 3 || status == 4) {
        const int passwordText = ExchangePassword(status == 3 ? 3 : 7, result);
        // A cancelled prompt returns -1, which is turned into 0 so that no message appears.
        if (passwordText != 0)
            return Ended(RadioSessionOutcome::Refused, passwordText > 0 ? passwordText : 0, result);
    }

    // The transfer: pieces of 1024 bytes, then the normal close.
    const std::size_t size = image.size();
    // The division rounds down. An image of 2500 bytes gives a total of 2 but goes out as 1024,
    // 1024 and 452 bytes; progress shows 1 of 2, 2 of 2, and 2 of 2 again after the close.
    const int pieceTotal = static_cast<int>(size / kWritePieceSize);
    m_Transferring.store(true);
    m_Host.Stage(RadioSessionStage::Transferring);
    m_Host.Progress(0, pieceTotal);
    std::size_t offset = 0;
    int pieces = 0;
    bool failed = false;
    for (;;) {
        if (m_Cancel.load()) {
            m_Transferring.store(false);
            AbortClose();
            return Ended(RadioSessionOutcome::Cancelled, 0, result);
        }
        const std::size_t length = std::min(size - offset, kWritePieceSize);
        if (!Transact(RADIO_CMD_WRITE_BLOCK, {image.data() + offset, length},
                      RADIO_CMD_WRITE_BLOCK | RADIO_REPLY_FLAG, nullptr, nullptr)) {
            failed = true;
            break;
        }
        result.bytesTransferred += length;
        // The offset advances by a full piece even after a short last one. The test below then
        // leaves the loop, so size - offset is not computed again with an offset past the end.
        offset += kWritePieceSize;
        if (offset >= size) {
            // From here on a cancel is no longer looked at, so the flag drops before the close is
            // sent.
            m_Transferring.store(false);
            m_Host.Stage(RadioSessionStage::Closing);
            const std::uint8_t close = RADIO_CLOSE_NORMAL;
            if (!Transact(RADIO_CMD_CLOSE, {&close, 1}, RADIO_CMD_CLOSE | RADIO_REPLY_FLAG, nullptr,
                          nullptr))
                failed = true;
            m_Host.Progress(pieceTotal, pieceTotal);
            break;
        }
        ++pieces;
        m_Host.Progress(pieces, pieceTotal);
    }
    m_Transferring.store(false);
    return Ended(failed ? RadioSessionOutcome::Failed : RadioSessionOutcome::Completed, 0, result);
}

RADIO_SESSION_RESULT_DATA CRadioSession::RunRead()
{
    RADIO_SESSION_RESULT_DATA result;
    if (!OpenSession(RADIO_SESSION_READ, result))
        return Ended(RadioSessionOutcome::Refused, TextId::RwCommFailed, result);
    // The settling wait below sleeps in slices of at most 10 ms so that a cancel cuts it short; 25
    // ms would be slept as 10, 10 and 5.
    const int status = result.openStatus;
    // The radio wants a moment after the opening.
    for (int waited = 0; waited < m_Setup.openSettleMs && !m_Cancel.load(); waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(10, m_Setup.openSettleMs - waited)));

    std::u16string radioModel;
    std::uint8_t radioSubType = 0;
    std::uint8_t band = 0xFF;
    std::uint8_t attribute = 0;
    CRadioIdentity::ParseRadioIdentity(radioModel, radioSubType, band, attribute, result.identity);
    // A read judges the firmware by the radio's own model, as the configuration plays no part in
    // it. Supermode turns the refusal into a question.
    if (IsFirmwareCheckedModel(radioModel) && g_RadioFirmwareNumber.load() < kMinimumGroupFFirmware) {
        if (!m_Setup.supermode) {
            AbortClose();
            return Ended(RadioSessionOutcome::Refused, TextId::RwFirmwareTooOld, result);
        }
        if (!m_Host.AskYesNo(TextId::RwFirmwareTooOldAsk)) {
            AbortClose();
            return Ended(RadioSessionOutcome::Refused, 0, result);
        }
    }
    // Filled in before the password step, so the serial number is reported even if the session is
    // refused or cancelled later.
    result.serialText = fixed_text::FromLeBytes(result.identity.serial_number,
                                                 sizeof result.identity.serial_number, fixed_text::End::ZeroOrFree);

    if (status == 2) {
        const int passwordText = ExchangePassword(1, result);
        if (passwordText != 0)
            return Ended(RadioSessionOutcome::Refused, passwordText > 0 ? passwordText : 0, result);
    } else if (status == 4) {
        // The radio refuses to be read; it expects no close.
        return Ended(RadioSessionOutcome::Refused, TextId::RwReadRefused, result);
    }
    // Last look at the flag before files are touched; a cancel up to here leaves an earlier file
    // at the target path intact.
    if (m_Cancel.load()) {
        AbortClose();
        return Ended(RadioSessionOutcome::Cancelled, 0, result);
    }

    // The received file is built beside its final name and renamed over it
    // once complete; the pieces are gathered in memory and written at once.
    namespace fs = std::filesystem;
    const fs::path target(ToFsPath(m_Setup.readFilePath));
    fs::path partial = target;
    partial += ".part";
    std::error_code ec;
    // The old file goes before the transfer, so after a failed read the path does not hold an
    // earlier radio's data. Errors are ignored, and a missing file is not one.
    fs::remove(target, ec);
    fs::remove(partial, ec);
    // Opened before the first piece is requested, so a folder that cannot be written to is noticed
    // without a transfer.
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    if (!file) {
        AbortClose();
        return Ended(RadioSessionOutcome::Refused, TextId::RwReadFileCreateFailed, result);
    }
    fs::permissions(partial, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);

    m_Transferring.store(true);
    m_Host.Stage(RadioSessionStage::Transferring);
    // The total is unknown until the first reply has arrived, hence a range of 0.
    m_Host.Progress(0, 0);
    std::vector<std::uint8_t> received;
    std::uint32_t total = 0;
    bool first = true;
    std::vector<std::uint8_t> reply;
    bool ok = false;
    for (;;) {
        if (m_Cancel.load()) {
            m_Transferring.store(false);
            AbortClose();
            // The stream is closed before its file is removed, as some systems refuse to delete an
            // open file.
            file.close();
            fs::remove(partial, ec);
            return Ended(RadioSessionOutcome::Cancelled, 0, result);
        }
        if (!Transact(RADIO_CMD_READ_BLOCK, {}, RADIO_CMD_READ_BLOCK | RADIO_REPLY_FLAG, nullptr, &reply))
            break;
        if (first) {
            first = false;
            // The total is the root node's data: the file's own length.
            if (reply.size() < kReadHeaderBytes)
                break;
            total = byte_order::GetU32(reply.data() + 24);
            // Checked before the reserve, so that a nonsense length cannot cause a huge
            // allocation. The limit also keeps the total within int for the progress calls.
            if (total == 0 || total > kMaxRadioImageSize)
                break;
            received.reserve(total);
            m_Host.Progress(0, static_cast<int>(total));
        }
        // A piece must move the count towards the total without passing it:
        // an empty piece leaves the read where it was, and a read that
        // cannot reach its total fails rather than asking for ever.
        if (reply.empty() || received.size() + reply.size() > total)
            break;
        // The first reply is stored whole, because its header bytes are part of the image. With a
        // total of 1500, pieces of 1024 and 476 complete the read, while 1024 and 500 would reach
        // 1524 and fail.
        received.insert(received.end(), reply.begin(), reply.end());
        result.bytesTransferred = received.size();
        m_Host.Progress(static_cast<int>(received.size()), static_cast<int>(total));
        if (received.size() == total) {
            ok = true;
            break;
        }
    }
    m_Transferring.store(false);
    if (ok) {
        file.write(reinterpret_cast<const char*>(received.data()), static_cast<std::streamsize>(received.size()));
        file.close();
        // Tested after the close, because buffered bytes may reach the disk only then and a full
        // disk would show up late.
        ok = !file.fail();
    } else {
        file.close();
    }
    if (ok) {
        fs::rename(partial, target, ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(partial, ec);
        return Ended(RadioSessionOutcome::Failed, 0, result);
    }
    const std::uint8_t close = RADIO_CLOSE_NORMAL;
    // The file already has its final name here, but receivedFile is set only once the radio has
    // answered the close.
    if (!Transact(RADIO_CMD_CLOSE, {&close, 1}, RADIO_CMD_CLOSE | RADIO_REPLY_FLAG, nullptr, nullptr))
        return Ended(RadioSessionOutcome::Failed, 0, result);
    result.receivedFile = m_Setup.readFilePath;
    return Ended(RadioSessionOutcome::Completed, 0, result);
}
