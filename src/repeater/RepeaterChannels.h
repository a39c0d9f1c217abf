#pragma once
// The repeater's channel table: 64 channel records, the working copy that the
// navigation tree and the channel pages read and edit, kept in step with the
// channel sections SECTION_CHN0 .. SECTION_CHN63 of the repeater document by
// the channel operations of RepeaterData (RepeaterData.h, implemented in
// RepeaterDataChannels.cpp); this file knows nothing of the document.
//
// Entry n belongs to section "SECTION_CHN" + n. An entry is used when its
// type is not 0; the used entries always form one run from entry 0, so the
// channel count is also the index of the first free entry.
//
// Plain C++; for the user-interface thread only.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// One repeater channel. The comment after each field names its key in the
// channel section and the key's type code.
struct REPEATER_CHANNEL_DATA
{
    char16_t chn_name[64];                 // chn_name (7): at most 63 characters
    std::uint8_t type;                     // type (3): 0 free, 1 digital, 2 analog, 3 mixed
    std::uint32_t send_freq;               // send_freq (6): Hz
    std::uint32_t recv_freq;               // recv_freq (6): Hz
    std::uint8_t pow_level;                // pow_level (3)
    std::uint8_t band_width;               // band_width (3)
    std::uint8_t cc;                       // cc (3): colour code
    std::uint16_t digital_encrypt_type;    // digital_encrypt_type (5)
    std::uint16_t digital_encrypt_key_id;  // digital_encrypt_key_id (5)
    std::uint8_t css_type_rx;              // css_type_rx (3)
    std::uint16_t ctcss_freq_rx;           // ctcss_freq_rx (5): tenths of a hertz (670 = 67.0 Hz)
    std::uint16_t cdcss_code_rx;           // cdcss_code_rx (5)
    std::uint8_t css_type_tx;              // css_type_tx (3)
    std::uint16_t ctcss_freq_tx;           // ctcss_freq_tx (5)
    std::uint16_t cdcss_code_tx;           // cdcss_code_tx (5)
    std::uint8_t ctc_dcs_type_rx;          // ctc_dcs_type_rx (3)
    std::uint8_t rxcss_group_id;           // rxcss_group_id (3): RX CSS tone group
    std::uint8_t txcss_mode;               // txcss_mode (3)
    std::uint8_t analog_type;              // analog_type (3): 1 2-tone system, 2 5-tone system
    std::uint8_t n5tone_sys;               // n5tone_sys (3): used when analog_type is 2
    std::uint8_t n2tone_sys;               // n2tone_sys (3): used when analog_type is 1
    std::uint8_t analog_encrypt_type;      // analog_encrypt_type (3)
    std::uint32_t analog_encrypt_data;     // analog_encrypt_data (6)
    std::uint8_t digital_encrypt_key_id_1; // digital_encrypt_key_id_1 (3): repeater key number
    std::uint8_t digital_encrypt_key_id_2; // digital_encrypt_key_id_2 (3): repeater key number
    std::uint16_t sql;                     // sql (5): squelch
};
static_assert(sizeof(REPEATER_CHANNEL_DATA) == 176, "repeater channel, natural layout");
static_assert(offsetof(REPEATER_CHANNEL_DATA, type) == 128, "the type byte follows the name");

// Channel types.
enum : std::uint8_t
{
    REPEATER_CHANNEL_FREE = 0,
    REPEATER_CHANNEL_DIGITAL = 1,
    REPEATER_CHANNEL_ANALOG = 2,
    REPEATER_CHANNEL_MIXED = 3,
};

// Number of channel entries.
constexpr int kRepeaterChannelCount = 64;
// The longest channel name the record holds.
constexpr std::size_t kRepeaterChannelNameChars = 63;

// The language key of the k-th default channel name (k = 1..64): "chnset<k>".
std::string RepeaterChannelNameKey(int k);

// The channel table.
extern REPEATER_CHANNEL_DATA g_RepeaterChannels[kRepeaterChannelCount];
// The record copied into new and refilled free entries. Only its two
// frequencies change (set by the band rule each time it is used).
extern REPEATER_CHANNEL_DATA g_DefaultRepeaterChannel;

// A frequency in MHz as whole Hz: the integer part of (mhz + 0.0000005) x 1e6.
// Negative or out-of-range input gives 0 or 4294967295.
std::uint32_t RepeaterMhzToHz(double mhz);

// Whether a band is known: low below high (MHz). A model record of no band
// (limits 0, or not read yet) limits no frequency, on every route a
// frequency comes in by (the channel editor, the channel list, the CSV
// import).
inline bool RepeaterBandKnown(double lowMhz, double highMhz)
{
    return lowMhz < highMhz;
}

// The receive and send frequencies of a new channel in the band
// g_dRadioMinRxFreq .. g_dRadioMaxRxFreq:
//  - a band starting at 136 MHz: 136.0125 / 142.7125 MHz;
//  - a band starting at 400 MHz: 400.0125 / 410.0125 MHz;
//  - otherwise receive = low + 12.5 kHz, send = receive + 12.5 kHz for every
//    whole 100 kHz of band width (send = receive for a band without width).
void GetRepeaterBandFrequencies(std::uint32_t& receiveHz, std::uint32_t& sendHz);

// Why a text of the repeater document would not come back unchanged: from
// the repeater file, whose reader (the repeater's as well as this program's)
// ends a value at ";", takes a quote mark off either end, reads the letter
// pairs \t and \r\n after a backslash as control characters and drops
// blanks at either end, while a line break ends the line; from the channel
// table, whose name field holds 63 UTF-16 units; from the CSV file, which
// takes a cell that holds one of its block words (COMMON_END, ...) for that
// word; and from any UTF-16 file, which cannot hold half of a character. A
// text with such a fault is refused with its reason, never written changed
// or cut.
enum class RepeaterNameFault
{
    None,
    Empty,
    TooLong,           // more UTF-16 units than the field holds
    Semicolon,
    ControlCharacter,  // TAB, CR, LF or any other below U+0020, or DEL
    BackslashPair,     // a backslash directly followed by t or r
    EdgeBlank,         // a blank at the start or the end
    EdgeQuote,         // a quote mark at the start or the end
    BlockWord,         // one of the CSV file's block words
    HalfCharacter,     // a UTF-16 surrogate without its other half
    Taken,             // another channel has the name (channel names only)
};

// The rule of one kind of document text.
struct REPEATER_TEXT_RULE_DATA
{
    std::size_t maxUnits = kRepeaterChannelNameChars;
    bool mayBeEmpty = false;
};
// The rules of the channel name (1 to 63 units) and of the serial number (0
// to 63 units: the CSV file writes an empty one as an empty cell).
inline constexpr REPEATER_TEXT_RULE_DATA kRepeaterChannelNameRule{kRepeaterChannelNameChars, false};
inline constexpr REPEATER_TEXT_RULE_DATA kRepeaterSerialNumberRule{63, true};

// The first fault of text under rule; None when it comes back unchanged.
RepeaterNameFault RepeaterTextFault(std::u16string_view text, const REPEATER_TEXT_RULE_DATA& rule);
// The same for a channel name (never Taken: whether another channel has the
// name is RepeaterData::CheckChannelName's).
RepeaterNameFault RepeaterChannelNameFault(std::u16string_view name);
// Why fault refuses text, in the interface language ("the file ends a value
// at a semicolon"); rule gives the limits a reason names. Empty for None.
std::u16string RepeaterTextFaultReason(RepeaterNameFault fault, std::u16string_view text,
                                       const REPEATER_TEXT_RULE_DATA& rule = kRepeaterChannelNameRule);
// The message that refuses name for channel index (0..63), in the interface
// language: the channel, the name and the reason. A name another channel has
// is refused with the language text "chnexist".
std::u16string RepeaterChannelNameRefusal(int index, std::u16string_view name, RepeaterNameFault fault);
// A number as the repeater's files write it, read the one way every route
// reads it (the CSV import, the check of a file, template or read): decimal
// digits only, blanks or TABs around them allowed. RepeaterNumberText gives
// nothing above max; RepeaterSignedText takes a sign and a 32-bit value.
std::optional<std::uint32_t> RepeaterNumberText(std::u16string_view text, std::uint32_t max);
std::optional<std::int32_t> RepeaterSignedText(std::u16string_view text);

// text cut to at most maxUnits UTF-16 units, one unit less where the cut
// would leave half of a character.
std::u16string_view CutWholeCharacters(std::u16string_view text, std::size_t maxUnits);
