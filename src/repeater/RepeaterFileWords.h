#pragma once
// The words of the repeater's files, each spelled here once: the section
// names of the repeater document (RepeaterData.h) and the words that open and
// close the blocks of the repeater CSV file (RepeaterCsv.h). A word serves as
// a narrow name (the document's typed accessors) and as a wide one (section
// lists, messages, the CSV text).
#include <cstddef>
#include <string>
#include <string_view>

namespace repeater_words {

// One ASCII word, usable as std::string_view and std::u16string_view.
template <std::size_t N>
struct Word
{
    char narrow[N] = {};
    char16_t wide[N] = {};

    constexpr Word(const char (&text)[N])
    {
        for (std::size_t i = 0; i < N; ++i) {
            narrow[i] = text[i];
            wide[i] = static_cast<char16_t>(text[i]);
        }
    }
    constexpr std::string_view Narrow() const { return {narrow, N - 1}; }
    constexpr std::u16string_view Wide() const { return {wide, N - 1}; }
    constexpr operator std::string_view() const { return Narrow(); }
    constexpr operator std::u16string_view() const { return Wide(); }
};

// ---- Sections of the repeater document ----
inline constexpr Word kModelSection{"SECTION_MODEL"};
inline constexpr Word kCommonSection{"SECTION_COMMON"};
inline constexpr Word kNetSection{"SECTION_NETSET"};
// The channel area (active_chn, digital_mod_coef); channel n (0..63) has the
// section of this name followed by n (ChannelSection).
inline constexpr Word kChannelSection{"SECTION_CHN"};
inline constexpr Word kFanSection{"SECTION_FAN"};
inline constexpr Word kDialPlanSection{"SECTION_DIALPLAN"};
inline constexpr Word kAccySection{"SECTION_ACCY"};
// Tone group g (1..16) has the section of this name followed by g.
inline constexpr Word kRxCssGroupSection{"SECTION_RXCSSGROUP"};
// The key area (count, EncryptKeyLen); key i (0..127) has the section of
// this name followed by i.
inline constexpr Word kEncryptSection{"SECTION_ENCRYPT"};

// "SECTION_CHN<n>".
inline std::string ChannelSection(int n)
{
    return std::string(kChannelSection.Narrow()) + std::to_string(n);
}

// ---- Block words of the repeater CSV file ----
inline constexpr Word kCommonBegin{"COMMON_BEGIN"};
inline constexpr Word kCommonEnd{"COMMON_END"};
inline constexpr Word kNetBegin{"NET_BEGIN"};
inline constexpr Word kNetEnd{"NET_END"};
inline constexpr Word kChannelBegin{"CHANNEL_BEGIN"};
inline constexpr Word kChannelEnd{"CHANNEL_END"};

// Every block word: a cell that holds one of them (blanks aside) is read as
// that word wherever it stands, so no text the file carries may be one.
inline constexpr std::u16string_view kCsvBlockWords[] = {
    kCommonBegin.Wide(), kCommonEnd.Wide(), kNetBegin.Wide(), kNetEnd.Wide(), kChannelBegin.Wide(), kChannelEnd.Wide(),
};

} // namespace repeater_words
