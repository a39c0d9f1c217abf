/*
 * Does the arithmetic behind the repeater test dialog, with no widget and no link involved. MHz
 * limits become a band in whole hertz, and from the band come each point's default, its checked
 * value and its spin steps. Points 0..3 and 4..7 share the band, divided at MidHz, so the
 * defaults, checks and steps must agree on which half owns the middle. The remaining functions
 * bound the numbers of the alignment items and turn a parsed CHECK reply into labelled lines. No
 * state is kept here between calls.
 */
#include "tuning/RepeaterTestRules.h"

#include "common/TextCodec.h"
#include "common/controls/NumberEntry.h"
#include "repeater/RepeaterTestCommands.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace RepeaterTestRules {

namespace {

constexpr std::uint32_t kMHz = 1000000;

std::u16string Ascii(const char* text)
{
    std::u16string out;
    for (const char* p = text; *p != '\0'; ++p)
        out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*p)));
    return out;
}

// A character outside ASCII becomes '?', which TypedValue's digit test then refuses, so it can't
// be cut down to a digit.
std::string Narrow(std::u16string_view text)
{
    std::string out;
    for (char16_t c : text)
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

// The fixed default tables of three bands, by upper limit (kHz steps of 5).
struct FIXED_TABLE_DATA
{
    std::uint32_t maxHz;
    std::array<std::uint32_t, kPoints> points;
};
// Picked by the upper limit alone. In a 400..470 MHz band the middle is 435 MHz, so points 3 and 4
// of the first table lie 25 kHz to either side of it, each in its own half.
constexpr FIXED_TABLE_DATA kFixedTables[] = {
    {470000000, {400025000, 411675000, 423325000, 434975000, 435025000, 446675000, 458325000, 469975000}},
    {174000000, {136025000, 142345000, 148665000, 154985000, 155025000, 161345000, 167665000, 173985000}},
    {520000000, {450025000, 461675000, 473325000, 484975000, 485025000, 496675000, 508325000, 519975000}},
};

} // namespace

std::uint32_t MhzToHz(double mhz)
{
    if (!std::isfinite(mhz) || mhz <= 0)
        return 0;
    // 0.0000005 MHz is half a hertz. Without it, a product landing just under a whole number would
    // lose one hertz in the cut.
    const double hz = (mhz + 0.0000005) * 1000000.0;
    // Tested before the cast, since converting a double beyond the 32-bit range is undefined.
    if (hz >= 4294967295.0)
        return 0xFFFFFFFFu;
    return static_cast<std::uint32_t>(hz);
}

BAND_DATA BandOf(double minMhz, double maxMhz)
{
    BAND_DATA band{MhzToHz(minMhz), MhzToHz(maxMhz), 0};
    // An upper limit of 0 ends up here too. Both limits are replaced, so the lower one can't be
    // left over from another band.
    if (band.maxHz < 136 * kMHz) {
        band.minHz = 136 * kMHz;
        band.maxHz = 174 * kMHz;
    }
    band.stepHz = band.maxHz <= 174 * kMHz ? 5700000u : 10000000u;
    return band;
}

std::uint32_t MidHz(const BAND_DATA& band)
{
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(band.minHz) + band.maxHz) / 2);
}

std::uint32_t DefaultHz(const BAND_DATA& band, int k)
{
    k = std::clamp(k, 0, kPoints - 1);
    for (const FIXED_TABLE_DATA& table : kFixedTables) {
        if (band.maxHz == table.maxHz)
            return table.points[static_cast<std::size_t>(k)];
    }
    // In a 350..400 MHz band point 7 comes to 350 + 7 x 10 = 420 MHz and is cut to 400 MHz.
    const std::uint64_t hz = static_cast<std::uint64_t>(band.minHz) + static_cast<std::uint64_t>(k) * band.stepHz;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(hz, band.maxHz));
}

std::uint32_t FixedPointHz(const BAND_DATA& band, int k, std::int64_t hz)
{
    if (hz == 0 || hz < band.minHz || hz > band.maxHz)
        return DefaultHz(band, k);
    return static_cast<std::uint32_t>(hz);
}

std::uint32_t ValidatedHz(const BAND_DATA& band, int k, std::int64_t hz)
{
    if (hz < band.minHz || hz > band.maxHz)
        return DefaultHz(band, k);
    const std::int64_t mid = MidHz(band);
    // The middle itself belongs to points 0..3. In a 400..470 MHz band, 440 MHz typed for point 2
    // lies above 435 MHz and becomes the table's 423.325 MHz.
    if ((k < 4 && hz > mid) || (k >= 4 && hz <= mid))
        return DefaultHz(band, k);
    return static_cast<std::uint32_t>(hz);
}

std::optional<std::int64_t> BoxTextToHz(std::u16string_view text)
{
    // Read as every typed decimal is read: the user's separator or ".".
    const std::optional<double> mhz =
        NumberText::TypedDecimal(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
    if (!mhz)
        return std::nullopt;
    // -1 lies below any lower limit, so ValidatedHz answers it with the point's default.
    if (*mhz < 0)
        return -1;
    return MhzToHz(*mhz);
}

std::u16string FrequencyText(std::uint32_t hz)
{
    char text[48];
    std::snprintf(text, sizeof text, "%3.04f", static_cast<double>(hz) / 1000000.0);
    return Ascii(text);
}

std::uint32_t SteppedHz(const BAND_DATA& band, int k, std::int64_t hz, int delta)
{
    hz += delta > 0 ? -static_cast<std::int64_t>(kFrequencyStepHz) : static_cast<std::int64_t>(kFrequencyStepHz);
    hz = std::clamp<std::int64_t>(hz, band.minHz, band.maxHz);
    const std::int64_t mid = MidHz(band);
    // Point 4 at 435.0125 MHz in a 400..470 MHz band steps down to 435 MHz. That belongs to the
    // lower half, so the point is put back one step above the middle.
    if (k < 4 && hz > mid)
        hz = mid;
    else if (k >= 4 && hz <= mid)
        hz = mid + kFrequencyStepHz;
    return static_cast<std::uint32_t>(hz);
}

std::u16string VcoCaption(int vco, double minMhz, double maxMhz)
{
    const double mid = (minMhz + maxMhz) / 2;
    char text[80];
    if (vco == 1)
        std::snprintf(text, sizeof text, "VCO1 [%.1fMHz~%.1fMHz]", minMhz, mid);
    else
        std::snprintf(text, sizeof text, "VCO2 (%.1fMHz~%.1fMHz]", mid, maxMhz);
    return Ascii(text);
}

int RangeMax(int code)
{
    if (code >= 0 && code <= 3)
        return 4095;
    if (RepeaterTest::IsSquelchCode(code))
        return 8191;
    if (code == 9 || code == 10)
        return 65535;
    return 16777215;
}

std::int64_t FieldMax(int code)
{
    if (code == 0)
        return 2147483647;
    if (code >= 1 && code <= 3)
        return 32767;
    return 65535;
}

std::optional<std::int64_t> TypedValue(std::u16string_view text, int code)
{
    std::string narrow = Narrow(text);
    while (!narrow.empty() && narrow.back() == ' ')
        narrow.pop_back();
    std::size_t i = 0;
    while (i < narrow.size() && narrow[i] == ' ')
        ++i;
    narrow.erase(0, i);
    // Twelve characters leave room for a sign and ten digits and keep strtoll far from overflow.
    if (narrow.empty() || narrow.size() > 12)
        return std::nullopt;
    std::size_t p = narrow[0] == '-' || narrow[0] == '+' ? 1 : 0;
    if (p == narrow.size())
        return std::nullopt;
    for (std::size_t j = p; j < narrow.size(); ++j) {
        if (narrow[j] < '0' || narrow[j] > '9')
            return std::nullopt;
    }
    const std::int64_t value = std::strtoll(narrow.c_str(), nullptr, 10);
    if (value < 0 || value > FieldMax(code))
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> ScaledValue(std::int64_t value, std::int64_t target, std::int64_t measured)
{
    if (target == 0 || measured == 0)
        return std::nullopt;
    // Multiplied before dividing to keep the ratio's fraction: 2000 x 2500 / 2400 gives 2083,
    // while dividing first would give 2000.
    return std::clamp<std::int64_t>(value * target / measured, 0, 65535);
}

std::u16string CheckFrequencyText(std::int64_t hz)
{
    char text[64];
    std::snprintf(text, sizeof text, "%04f MHz", static_cast<double>(hz) / 1000000.0);
    return Ascii(text);
}

CHANNEL_INFO_DATA ChannelInfo(std::optional<std::string_view> reply, const KeyTextFn& key)
{
    CHANNEL_INFO_DATA info;
    // The three early returns from here on leave only mode 0 enabled and both frequency labels
    // empty. A reply that can't be parsed gives no lines at all.
    if (!reply) {
        info.lines.push_back(key("chninfo"));
        return info;
    }
    const std::optional<RepeaterTest::CHECK_REPLY_DATA> r = RepeaterTest::ParseCheckReply(*reply);
    if (!r)
        return info;
    if (r->status > 0) {
        info.lines.push_back(key("nochninfo"));
        return info;
    }
    auto number = [&](int i) { return r->numbers[static_cast<std::size_t>(i)]; };
    auto line = [&](const std::string& labelKey, const std::u16string& suffix, const std::u16string& value) {
        info.lines.push_back(key(labelKey) + suffix + u": " + value);
    };
    auto decimal = [](std::int64_t n) { return Ascii(std::to_string(n).c_str()); };
    const std::int64_t type = number(0);
    line("chn_no", u"", decimal(r->channel));
    line("chn_name", u"", AnsiToWide(r->name));
    line("chn_type", u"", type == 1 ? key("digitalchn") : type == 2 ? key("analogchn") : type == 3 ? key("mixedchn") : u"");
    info.rxText = CheckFrequencyText(number(1));
    info.txText = CheckFrequencyText(number(2));
    line("recv_freq", u"", info.rxText);
    line("send_freq", u"", info.txText);
    const std::int64_t power = number(3);
    line("send_pow", u"", power >= 0 && power <= 8 ? key("pow" + std::to_string(power)) : decimal(power));
    const std::int64_t width = number(4);
    line("band_width", u"", width == 1 ? u"20" : width == 2 ? u"25" : u"12.5");
    if (type == 1 || type == 3)
        line("color_code", u"", decimal(number(5)));

    // Test modes by channel type: analog 1, 4, 6; digital 2, 3, 5; others all.
    for (int m = 1; m <= 6; ++m)
        info.modeEnabled[static_cast<std::size_t>(m)] = true;
    if (type == 2) {
        info.modeEnabled[2] = info.modeEnabled[3] = info.modeEnabled[5] = false;
    } else if (type == 1) {
        info.modeEnabled[1] = info.modeEnabled[4] = info.modeEnabled[6] = false;
        return info;
    }
    static const char* const kToneKeys[4] = {"csq", "ctcss", "cdcss", "rcdcss"};
    // Reads consecutive numbers starting at first: the tone type, the CTCSS frequency in tenths of
    // a hertz (885 shows 88.5 Hz) and the DCS code, printed in octal (19 shows 023). The type
    // indexes the four keys, so it has to stay within 0..3.
    auto tones = [&](int first, const std::u16string& side) {
        const int toneType = RepeaterTest::ToneType(number(first));
        line("csstype", side, key(kToneKeys[toneType]));
        char text[40];
        if (toneType == 1) {
            std::snprintf(text, sizeof text, "%.1f Hz", static_cast<double>(number(first + 1)) / 10.0);
            line("ctcssfreq", side, Ascii(text));
        } else if (toneType == 2 || toneType == 3) {
            std::snprintf(text, sizeof text, "%03o", static_cast<unsigned>(number(first + 2) & 0xFFFFFFFF));
            line("cdcsscode", side, Ascii(text));
        }
    };
    // Numbers 6..8 describe the receive tone and 10..12 the transmit tone; number 9 between them
    // is the squelch, listed for type 2 only.
    tones(6, u"(RX)");
    if (type == 2)
        line("sql", u"", key(number(9) == 1 ? "sql1" : "sql0"));
    tones(10, u"(TX)");
    return info;
}

} // namespace RepeaterTestRules
