#pragma once
// CTestModeLink: the test mode's command link to a radio on USB. Every test
// command (0x0101..0x0114) goes through Transact, which sends it, checks the
// reply (code with bit 15, a status byte of 0, at least the bytes the caller
// reads) and hands both directions to the traffic log as "S:" and "R:" lines.
// StartTestMode opens the radio's volume and reads its test channels and tone
// table; ExitTestMode leaves test mode and closes the volume. A failure while
// alignment mode is on first leaves alignment mode (0x0112 [1], no message).
//
// Exchanges run on the caller's thread and never overlap (the framing has one
// buffer); the test mode dialog owns one link.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

class QWidget;

namespace TestCommand {
inline constexpr std::uint16_t kEnter = 0x0101;
inline constexpr std::uint16_t kReadChannels = 0x0102;
inline constexpr std::uint16_t kReadTones = 0x0103;
inline constexpr std::uint16_t kChannel = 0x0104;
inline constexpr std::uint16_t kPattern = 0x0105;
inline constexpr std::uint16_t kMode = 0x0106;
inline constexpr std::uint16_t kPtt = 0x0107;
inline constexpr std::uint16_t kSelector1 = 0x0108;
inline constexpr std::uint16_t kSelector2 = 0x0109;
inline constexpr std::uint16_t kExit = 0x010A;
inline constexpr std::uint16_t kEnterAlignment = 0x010B;
inline constexpr std::uint16_t kReadParameter = 0x010C;
inline constexpr std::uint16_t kReadTabValue = 0x010D;
inline constexpr std::uint16_t kWriteValue = 0x010E;
inline constexpr std::uint16_t kPollValue = 0x010F;
inline constexpr std::uint16_t kConfirmValue = 0x0110;
inline constexpr std::uint16_t kDropValue = 0x0111;
inline constexpr std::uint16_t kLeaveAlignment = 0x0112;
inline constexpr std::uint16_t kMeasure = 0x0113;
inline constexpr std::uint16_t kSelector3 = 0x0114;
} // namespace TestCommand

// The radio's 16 test channels as it sends them: 16 on-file channel records
// of 72 bytes.
struct TEST_MODE_CHANNEL_DATA
{
    static constexpr std::size_t kRecordBytes = 72;
    std::uint8_t bytes[16 * kRecordBytes];

    std::uint32_t RxHz(int k) const;
    std::uint32_t TxHz(int k) const;
    std::uint16_t ChannelNumber(int k) const;
};
static_assert(sizeof(TEST_MODE_CHANNEL_DATA) == 1152);

// The radio's tone table: 16 receive and 16 transmit tone codes (0xFFFF:
// none).
struct TEST_MODE_TONE_DATA
{
    std::uint16_t rxTone[16];
    std::uint16_t txTone[16];
};
static_assert(sizeof(TEST_MODE_TONE_DATA) == 64);

class CTestModeLink
{
public:
    // The reply lengths the start reads: status, u16 length field, block.
    static constexpr std::uint16_t kChannelReplyLength = 1155;
    static constexpr std::uint16_t kToneReplyLength = 67;

    struct Reply
    {
        std::uint16_t command = 0;
        std::vector<std::uint8_t> payload;
    };

    CTestModeLink();

    // Where the traffic lines go (each ends with CR LF); none: dropped.
    void SetLogSink(std::function<void(const std::string& line)> sink) { m_LogSink = std::move(sink); }
    // The owner of message boxes.
    void SetMessageParent(QWidget* parent) { m_pParent = parent; }
    // Runs after a failure has left alignment mode, so the dialog can reset
    // its alignment controls and show the normal test page.
    void SetAlignmentStopped(std::function<void()> handler) { m_OnAlignmentStopped = std::move(handler); }

    bool AlignmentMode() const { return m_bAlignmentMode; }
    void SetAlignmentMode(bool on) { m_bAlignmentMode = on; }

    // One exchange: command with payload, the reply expected as command |
    // 0x8000 with status 0 and at least minReplyBytes payload bytes (the
    // bytes the caller reads; at least the status byte). False on any
    // failure; with showError text 427 is shown. With no radio present
    // nothing is sent and nothing logged.
    bool Transact(std::uint16_t command, std::span<const std::uint8_t> payload, Reply* reply = nullptr,
                  bool showError = true, std::size_t minReplyBytes = 1);
    bool Transact(std::uint16_t command, std::initializer_list<std::uint8_t> payload, Reply* reply = nullptr,
                  bool showError = true, std::size_t minReplyBytes = 1)
    {
        return Transact(command, std::span<const std::uint8_t>(payload.begin(), payload.size()), reply, showError,
                        minReplyBytes);
    }

    // Opens the radio and reads its test channels and tones. False (after
    // its message) when the dialog has to end.
    bool StartTestMode();
    // Sends 0x010A (result ignored) and closes the radio's volume.
    void ExitTestMode();

    const TEST_MODE_CHANNEL_DATA& Channels() const { return m_Channels; }
    const TEST_MODE_TONE_DATA& Tones() const { return m_Tones; }

private:
    void StopTestMode();
    void ShowText(int textId) const;
    void Log(const std::string& line) const;

    std::function<void(const std::string&)> m_LogSink;
    std::function<void()> m_OnAlignmentStopped;
    QWidget* m_pParent = nullptr;
    // Read by the long-read worker's exchange as well.
    std::atomic<bool> m_bAlignmentMode{false};
    TEST_MODE_CHANNEL_DATA m_Channels;
    TEST_MODE_TONE_DATA m_Tones;
};
