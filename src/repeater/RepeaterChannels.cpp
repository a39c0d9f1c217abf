#include "repeater/RepeaterChannels.h"

#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIds.h"

#include <algorithm>
#include <string>

namespace {

REPEATER_CHANNEL_DATA MakeTemplate()
{
    REPEATER_CHANNEL_DATA t{};
    fixed_text::Write(t.chn_name, u"Channe l", fixed_text::Pad::Zeros);
    t.type = REPEATER_CHANNEL_DIGITAL;
    t.pow_level = 1;
    t.band_width = 0;
    t.cc = 1;
    t.digital_encrypt_type = 1;
    t.digital_encrypt_key_id = 1;
    t.css_type_rx = 0;
    t.css_type_tx = 0;
    t.ctcss_freq_rx = 670;  // 67.0 Hz, the lowest CTCSS tone
    t.ctcss_freq_tx = 670;
    t.cdcss_code_rx = 19;   // D023, the lowest DCS code
    t.cdcss_code_tx = 19;
    t.analog_type = 2;
    t.n5tone_sys = 1;
    return t;
}

} // namespace

REPEATER_CHANNEL_DATA g_RepeaterChannels[kRepeaterChannelCount];
REPEATER_CHANNEL_DATA g_DefaultRepeaterChannel = MakeTemplate();

RepeaterNameFault RepeaterChannelNameFault(std::u16string_view name)
{
    if (name.empty())
        return RepeaterNameFault::Empty;
    if (name.size() > kRepeaterChannelNameChars)
        return RepeaterNameFault::TooLong;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char16_t c = name[i];
        if (c == u';')
            return RepeaterNameFault::Semicolon;
        if (c < 0x20 || c == 0x7F)
            return RepeaterNameFault::ControlCharacter;
        if (c == u'\\' && i + 1 < name.size() && (name[i + 1] == u't' || name[i + 1] == u'r'))
            return RepeaterNameFault::BackslashPair;
    }
    if (name.front() == u' ' || name.back() == u' ')
        return RepeaterNameFault::EdgeBlank;
    if (name.front() == u'"' || name.back() == u'"')
        return RepeaterNameFault::EdgeQuote;
    return RepeaterNameFault::None;
}

std::u16string RepeaterChannelNameRefusal(std::u16string_view name)
{
    std::u16string text = CLangText::GetLangString(TextId::RepeaterChannelNameRefused);
    const std::size_t at = text.find(u"%1");
    if (at != std::u16string::npos)
        text.replace(at, 2, name);
    return text;
}

std::string RepeaterChannelNameKey(int k)
{
    return "chnset" + std::to_string(k);
}

std::uint32_t RepeaterMhzToHz(double mhz)
{
    const double hz = (mhz + 0.0000005) * 1000000.0;
    if (!(hz >= 0.0))
        return 0;
    if (hz >= 4294967295.0)
        return 0xFFFFFFFFu;
    return static_cast<std::uint32_t>(hz);
}

void GetRepeaterBandFrequencies(std::uint32_t& receiveHz, std::uint32_t& sendHz)
{
    const std::uint32_t lowHz = RepeaterMhzToHz(g_dRadioMinRxFreq);
    const std::uint32_t highHz = RepeaterMhzToHz(g_dRadioMaxRxFreq);
    if (lowHz == 136000000u) {
        receiveHz = 136012500u;
        sendHz = 142712500u;
    } else if (lowHz == 400000000u) {
        receiveHz = 400012500u;
        sendHz = 410012500u;
    } else {
        receiveHz = lowHz + 12500u;
        const std::uint64_t steps = highHz > lowHz ? (highHz - lowHz) / 100000u : 0;
        const std::uint64_t send = receiveHz + 12500u * steps;
        sendHz = send > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(send);
    }
}
