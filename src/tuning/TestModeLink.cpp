/*
 * Runs the test-mode conversation with the radio, one send and one receive per command, inside
 * Transact, which also judges the reply. StartTestMode comes first: it opens the device and fills
 * the channel and tone blocks, of which the channel block stays raw and is decoded by offset at
 * each access. ExitTestMode comes last and closes the device. A failed exchange in alignment mode
 * calls StopTestMode, which calls Transact again, so the alignment flag also keeps the two from
 * recursing.
 */
#include "tuning/TestModeLink.h"

#include "common/LangText.h"
#include "common/TextIdsShared.h"
#include "common/controls/MessageBox.h"
#include "common/ByteOrder.h"
#include "radiolink/RadioComm.h"
#include "radiolink/RadioDrives.h"
#include "shell/MainFrame.h"

#include <algorithm>
#include <cstring>

using byte_order::GetU16;
using byte_order::GetU32;

// k is not checked and must be 0 to 15: record 15 starts at 15 * 72 = 1080, so its frequency is
// read at 1116, within the 1152 bytes.
std::uint32_t TEST_MODE_CHANNEL_DATA::RxHz(int k) const
{
    return GetU32(bytes + static_cast<std::size_t>(k) * kRecordBytes + 36);
}

std::uint32_t TEST_MODE_CHANNEL_DATA::TxHz(int k) const
{
    return GetU32(bytes + static_cast<std::size_t>(k) * kRecordBytes + 40);
}

std::uint16_t TEST_MODE_CHANNEL_DATA::ChannelNumber(int k) const
{
    return GetU16(bytes + static_cast<std::size_t>(k) * kRecordBytes + 70);
}

CTestModeLink::CTestModeLink()
{
    // Until a start has filled the block, each record's channel number reads as 65535, which
    // ConvertTestChannels refuses, so it yields no frequencies.
    std::memset(&m_Channels, 0xFF, sizeof m_Channels);
    std::memset(&m_Tones, 0xFF, sizeof m_Tones);
}

void CTestModeLink::Log(const std::string& line) const
{
    if (m_LogSink)
        m_LogSink(line);
}

void CTestModeLink::ShowText(int textId) const
{
    PromptMessage message;
    message.text = QString::fromStdU16String(CLangText::GetLangString(textId));
    message.caption = MessageCaption();
    // Each of its messages is a failure: no radio, or no answer.
    message.icon = PromptIcon::Critical;
    message.parent = m_pParent;
    UserPrompts().Message(message);
}

bool CTestModeLink::Transact(std::uint16_t command, std::span<const std::uint8_t> payload, Reply* reply,
                             bool showError, std::size_t minReplyBytes)
{
    bool ok = false;
    if (g_RadioPresent) {
        const auto length = static_cast<std::uint16_t>(payload.size());
        Log(FormatSentLogLine(command, length, payload.data()));
        if (SendRadioMessage(command, length, payload.data()) == 0) {
            std::uint16_t replyCommand = 0;
            std::uint16_t replyLength = 0;
            const std::uint8_t* replyPayload = nullptr;
            const int received = ReceiveRadioMessage(&replyCommand, &replyLength, &replyPayload);
            if (received == 0 && replyLength > 0)
                Log(FormatReceivedLogLine(replyCommand, replyLength, replyPayload));
            // A reply is read only within the bytes it brought: one shorter
            // than the caller reads fails like a wrong reply.
            if (received == 0 && replyLength > 0 && replyPayload != nullptr
                && replyCommand == (command | RADIO_REPLY_FLAG) && replyPayload[0] == 0
                && replyLength >= std::max<std::size_t>(minReplyBytes, 1)) {
                if (reply != nullptr) {
                    reply->command = replyCommand;
                    // The copy keeps the status byte at index 0, so the caller's data begins at
                    // index 1.
                    reply->payload.assign(replyPayload, replyPayload + replyLength);
                }
                ok = true;
            }
        }
    }
    if (ok)
        return true;
    // Alignment is left before the error box opens, so the handler has already run while the
    // message stands.
    if (m_bAlignmentMode)
        StopTestMode();
    if (showError)
        ShowText(TextId::RwCommFailed);
    return false;
}

void CTestModeLink::StopTestMode()
{
    // Cleared before anything is sent, so a failure of the leave command
    // starts no second stop.
    m_bAlignmentMode = false;
    if (g_RadioPresent)
        Transact(TestCommand::kLeaveAlignment, {1}, nullptr, false);
    if (m_OnAlignmentStopped)
        m_OnAlignmentStopped();
}

bool CTestModeLink::StartTestMode()
{
    if (!g_RadioPresent) {
        ShowText(TextId::RwNoRadio);
        return false;
    }
    const std::string path = CurrentRadioDrives()->DevicePath();
    if (path.empty() || !OpenRadioDevice(path)) {
        ShowText(TextId::RwNoRadio);
        return false;
    }
    if (!Transact(TestCommand::kEnter, {}))
        return false;

    Reply reply;
    // The length field is checked first; a reply that does not bring the
    // bytes it announces fails the same way.
    if (!Transact(TestCommand::kReadChannels, {}, &reply, true, 3))
        return false;
    // The announced 1155 counts the whole payload, 1 status byte + 2 length bytes + 1152 bytes of
    // channel records, so the copy below stays inside the reply.
    if (GetU16(reply.payload.data() + 1) != kChannelReplyLength || reply.payload.size() < kChannelReplyLength) {
        ShowText(TextId::RwCommFailed);
        return false;
    }
    std::memcpy(&m_Channels, reply.payload.data() + 3, sizeof m_Channels);

    if (!Transact(TestCommand::kReadTones, {}, &reply, true, 3))
        return false;
    if (GetU16(reply.payload.data() + 1) != kToneReplyLength || reply.payload.size() < kToneReplyLength) {
        ShowText(TextId::RwCommFailed);
        return false;
    }
    const std::uint8_t* tones = reply.payload.data() + 3;
    for (int i = 0; i < 16; ++i) {
        // Receive codes fill the first 32 bytes and transmit codes the next 32: for i = 5 they are
        // read at offsets 10 and 42.
        m_Tones.rxTone[i] = GetU16(tones + 2 * i);
        m_Tones.txTone[i] = GetU16(tones + 32 + 2 * i);
    }
    return true;
}

void CTestModeLink::ExitTestMode()
{
    // The device is closed even if this command fails, and only after it, because the command
    // still needs the open device.
    Transact(TestCommand::kExit, {}, nullptr, false);
    CloseRadioDevice();
}
