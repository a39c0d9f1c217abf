// The channel operations of RepeaterData: the channel table kept in step
// with the channel sections of the document.
#include "repeater/RepeaterData.h"

#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/IniDocument.h"
#include "common/LangText.h"
#include "common/Settings.h"
#include "common/TextCodec.h"
#include "repeater/RepeaterFileWords.h"

#include <algorithm>
#include <string>

namespace {

constexpr std::string_view kChn = repeater_words::kChannelSection;
constexpr std::size_t kNameChars = kRepeaterChannelNameChars;
constexpr std::size_t kFirstChannelNameChars = 31;

std::string SectionName(int n)
{
    return repeater_words::ChannelSection(n);
}

std::u16string Wide(std::string_view ascii)
{
    return AsciiToWide(ascii);
}

std::u16string NameOf(const REPEATER_CHANNEL_DATA& channel)
{
    return std::u16string(fixed_text::View(channel.chn_name, std::size(channel.chn_name), fixed_text::End::ZeroOrFree));
}

// A name longer than maxChars is cut between two characters, never inside
// one (the language's default names; a name a user gives is checked whole).
void SetName(REPEATER_CHANNEL_DATA& channel, std::u16string_view name, std::size_t maxChars)
{
    name = CutWholeCharacters(name.substr(0, name.find(u'\0')), std::min(maxChars, std::size(channel.chn_name) - 1));
    fixed_text::Write(channel.chn_name, name, fixed_text::Pad::Zeros, std::size(channel.chn_name) - 1);
}

std::u16string LangText(const std::string& key)
{
    char16_t buffer[128] = {};
    GetLangTextByKey(key.c_str(), buffer, std::size(buffer));
    return buffer;
}

// The default name of the k-th channel (k = 1..64): the language text
// "chnset<k>" cut to maxChars, or "CH<k>" where the text is missing or
// empty, so no channel is ever named by nothing (an empty name is no name
// the file or the CSV file can carry).
std::u16string DefaultChannelName(int k, std::size_t maxChars)
{
    std::u16string name(CutWholeCharacters(LangText(RepeaterChannelNameKey(k)), maxChars));
    if (name.empty())
        name = u"CH" + AsciiToWide(std::to_string(k));
    return name;
}

bool InBounds(int n)
{
    return n >= 0 && n < kRepeaterChannelCount;
}

bool IsUsed(int n)
{
    return g_RepeaterChannels[n].type != REPEATER_CHANNEL_FREE;
}

// The template with the band frequencies of the current band.
REPEATER_CHANNEL_DATA BandTemplate()
{
    GetRepeaterBandFrequencies(g_DefaultRepeaterChannel.recv_freq, g_DefaultRepeaterChannel.send_freq);
    return g_DefaultRepeaterChannel;
}

// Writes entry n into a section of its own: a section that held another
// channel (or a free entry's leftovers) is replaced, so no key of that
// channel stays behind.
void RewriteChannelSection(RepeaterData& data, int n)
{
    data.DeleteChannelSection(n);
    data.WriteChannelSection(n);
}

// The keys of a channel that is not digital, in file order; u8, u16 and u32
// read or write one key of that width. The 2-tone or 5-tone system key
// follows the analog type.
template <class Channel, class U8, class U16, class U32>
void AnalogKeys(Channel& c, U8 u8, U16 u16, U32 u32)
{
    u8("analog_type", c.analog_type);
    if (c.analog_type == 2)
        u8("n5tone_sys", c.n5tone_sys);
    else if (c.analog_type == 1)
        u8("n2tone_sys", c.n2tone_sys);
    u8("css_type_tx", c.css_type_tx);
    u16("cdcss_code_tx", c.cdcss_code_tx);
    u16("ctcss_freq_tx", c.ctcss_freq_tx);
    u8("css_type_rx", c.css_type_rx);
    u16("cdcss_code_rx", c.cdcss_code_rx);
    u16("ctcss_freq_rx", c.ctcss_freq_rx);
    u8("ctc_dcs_type_rx", c.ctc_dcs_type_rx);
    u8("rxcss_group_id", c.rxcss_group_id);
    u8("txcss_mode", c.txcss_mode);
    u8("analog_encrypt_type", c.analog_encrypt_type);
    u32("analog_encrypt_data", c.analog_encrypt_data);
}

} // namespace

// ---------------------------------------------------------------------------
// Sections

void RepeaterData::WriteChannelSection(int n)
{
    if (!InBounds(n) || !g_pRepeaterIni)
        return;
    const std::string section = SectionName(n);
    InsertIniSectionAfter(g_pRepeaterIni, Wide(section), Wide(n == 0 ? std::string(kChn) : SectionName(n - 1)));

    const REPEATER_CHANNEL_DATA& c = g_RepeaterChannels[n];
    auto u8 = [&section](const char* key, const std::uint8_t& v) { SetRepeaterValue(section, key, &v, INI_TYPE_UINT8); };
    auto u16 = [&section](const char* key, const std::uint16_t& v) { SetRepeaterValue(section, key, &v, INI_TYPE_UINT16); };
    auto u32 = [&section](const char* key, const std::uint32_t& v) { SetRepeaterValue(section, key, &v, INI_TYPE_UINT32); };

    const bool digital = c.type == REPEATER_CHANNEL_DIGITAL;
    const bool analog = c.type == REPEATER_CHANNEL_ANALOG;
    SetRepeaterText(section, "chn_name", NameOf(c).substr(0, kNameChars));
    u8("type", c.type);
    u32("send_freq", c.send_freq);
    u32("recv_freq", c.recv_freq);
    u8("pow_level", c.pow_level);
    u8("band_width", c.band_width);
    if (digital) {
        u8("digital_encrypt_key_id_1", c.digital_encrypt_key_id_1);
        u8("digital_encrypt_key_id_2", c.digital_encrypt_key_id_2);
    } else {
        u16("sql", c.sql);
    }
    if (!analog) {
        u8("cc", c.cc);
        u16("digital_encrypt_type", c.digital_encrypt_type);
        u16("digital_encrypt_key_id", c.digital_encrypt_key_id);
    }
    if (!digital) {
        AnalogKeys(c, u8, u16, u32);
    }
}

bool RepeaterData::ReadChannelSection(int n)
{
    if (!InBounds(n))
        return false;
    const std::string section = SectionName(n);
    REPEATER_CHANNEL_DATA& c = g_RepeaterChannels[n];
    auto u8 = [&section](const char* key, std::uint8_t& v) { GetRepeaterValue(section, key, &v, INI_TYPE_UINT8); };
    auto u16 = [&section](const char* key, std::uint16_t& v) { GetRepeaterValue(section, key, &v, INI_TYPE_UINT16); };
    auto u32 = [&section](const char* key, std::uint32_t& v) { GetRepeaterValue(section, key, &v, INI_TYPE_UINT32); };

    std::u16string name;
    if (GetRepeaterText(section, "chn_name", name, kNameChars))
        SetName(c, name, kNameChars);
    u8("type", c.type);
    u32("send_freq", c.send_freq);
    u32("recv_freq", c.recv_freq);
    u8("pow_level", c.pow_level);
    u8("band_width", c.band_width);
    if (CSettings::FileExists(AppFilePath(u"NAmerica.txt")))
        c.band_width = 0;
    if (c.type == REPEATER_CHANNEL_DIGITAL) {
        u8("digital_encrypt_key_id_1", c.digital_encrypt_key_id_1);
        u8("digital_encrypt_key_id_2", c.digital_encrypt_key_id_2);
    }
    u8("cc", c.cc);
    if (c.type != REPEATER_CHANNEL_DIGITAL)
        u16("sql", c.sql);
    if (c.type != REPEATER_CHANNEL_ANALOG) {
        u16("digital_encrypt_type", c.digital_encrypt_type);
        u16("digital_encrypt_key_id", c.digital_encrypt_key_id);
    }
    if (c.type != REPEATER_CHANNEL_DIGITAL) {
        AnalogKeys(c, u8, u16, u32);
    }
    return c.type != REPEATER_CHANNEL_FREE;
}

bool RepeaterData::DeleteChannelSection(int n)
{
    if (!InBounds(n) || !g_pRepeaterIni)
        return false;
    return DeleteIniSection(g_pRepeaterIni, Wide(SectionName(n)));
}

bool RepeaterData::ReadAllChannels()
{
    std::fill(std::begin(g_RepeaterChannels), std::end(g_RepeaterChannels), REPEATER_CHANNEL_DATA{});
    bool any = false;
    for (int n = 0; n < kRepeaterChannelCount; ++n)
        any = ReadChannelSection(n) || any;
    return any;
}

void RepeaterData::LoadChannelTable()
{
    if (ReadAllChannels()) {
        // Close the gaps: every used entry moves down into the lowest free one.
        int next = 0;
        for (int n = 0; n < kRepeaterChannelCount; ++n) {
            if (!IsUsed(n))
                continue;
            if (n != next) {
                g_RepeaterChannels[next] = g_RepeaterChannels[n];
                RewriteChannelSection(*this, next);
                g_RepeaterChannels[n] = REPEATER_CHANNEL_DATA{};
                DeleteChannelSection(n);
            }
            ++next;
        }
        return;
    }

    // No channel at all: channel 1, digital, without tones.
    REPEATER_CHANNEL_DATA& first = g_RepeaterChannels[0];
    first = BandTemplate();
    SetName(first, DefaultChannelName(1, kFirstChannelNameChars), kFirstChannelNameChars);
    first.cdcss_code_rx = first.cdcss_code_tx = 0;
    first.ctcss_freq_rx = first.ctcss_freq_tx = 0;
    first.rxcss_group_id = 0;
    first.txcss_mode = 0;
    first.digital_encrypt_key_id_1 = first.digital_encrypt_key_id_2 = 0;
    SetActiveChannel(0);
    RewriteChannelSection(*this, 0);
}

// ---------------------------------------------------------------------------
// Channel operations

REPEATER_CHANNEL_DATA* RepeaterData::GetChannel(int n)
{
    if (!InBounds(n))
        return nullptr;
    if (!IsUsed(n)) {
        g_RepeaterChannels[n] = BandTemplate();
        g_RepeaterChannels[n].type = REPEATER_CHANNEL_FREE;
    }
    return &g_RepeaterChannels[n];
}

void RepeaterData::SetChannel(const REPEATER_CHANNEL_DATA& channel, int n)
{
    if (!InBounds(n))
        return;
    g_RepeaterChannels[n] = channel;
    WriteChannelSection(n);
}

int RepeaterData::AddChannel(int type)
{
    if (type < REPEATER_CHANNEL_DIGITAL || type > REPEATER_CHANNEL_MIXED)
        return -1;
    int index = -1;
    for (int n = 0; n < kRepeaterChannelCount && index < 0; ++n)
        if (!IsUsed(n))
            index = n;
    if (index < 0)
        return -1;

    REPEATER_CHANNEL_DATA channel = BandTemplate();
    channel.type = static_cast<std::uint8_t>(type);
    if (type == REPEATER_CHANNEL_DIGITAL) {
        channel.cdcss_code_rx = channel.cdcss_code_tx = 0;
        channel.ctcss_freq_rx = channel.ctcss_freq_tx = 0;
    }
    // The first name "chnset<k>" that no channel has (the new one included,
    // which still carries the template's name).
    for (int k = 1; k <= kRepeaterChannelCount; ++k) {
        const std::u16string name = DefaultChannelName(k, kNameChars);
        bool taken = NameOf(channel) == name;
        for (int n = 0; n < kRepeaterChannelCount && !taken; ++n)
            taken = n != index && IsUsed(n) && NameOf(g_RepeaterChannels[n]) == name;
        if (!taken) {
            SetName(channel, name, kNameChars);
            break;
        }
    }
    if (type == REPEATER_CHANNEL_MIXED) {
        channel.css_type_rx = 0;
        channel.ctc_dcs_type_rx = 0;
    }
    g_RepeaterChannels[index] = channel;
    RewriteChannelSection(*this, index);
    return index;
}

bool RepeaterData::DeleteChannel(int n)
{
    if (!InBounds(n))
        return false;
    // Later used channels move down one place; m ends on the place the last
    // of them left (or on n itself).
    int m = n;
    while (m + 1 < kRepeaterChannelCount && IsUsed(m + 1)) {
        g_RepeaterChannels[m] = g_RepeaterChannels[m + 1];
        RewriteChannelSection(*this, m);
        ++m;
    }
    // The moved-from place is cleared whether or not the document has its
    // section, so the table never holds a channel twice.
    g_RepeaterChannels[m] = REPEATER_CHANNEL_DATA{};
    DeleteChannelSection(m);
    return true;
}

int RepeaterData::FindChannelByName(std::u16string_view name) const
{
    for (int n = 0; n < kRepeaterChannelCount; ++n)
        if (IsUsed(n) && NameOf(g_RepeaterChannels[n]) == name)
            return n;
    return -1;
}

RepeaterNameFault RepeaterData::CheckChannelName(int n, std::u16string_view name) const
{
    // A name the file would not give back is refused, never cut or changed.
    if (const RepeaterNameFault fault = RepeaterChannelNameFault(name); fault != RepeaterNameFault::None)
        return fault;
    for (int i = 0; i < kRepeaterChannelCount; ++i)
        if (i != n && IsUsed(i) && NameOf(g_RepeaterChannels[i]) == name)
            return RepeaterNameFault::Taken;
    return RepeaterNameFault::None;
}

bool RepeaterData::RenameChannel(int n, std::u16string_view name, RepeaterNameFault* fault)
{
    const RepeaterNameFault found = CheckChannelName(n, name);
    if (fault != nullptr)
        *fault = found;
    if (!InBounds(n) || found != RepeaterNameFault::None)
        return false;
    SetName(g_RepeaterChannels[n], name, kNameChars);
    WriteChannelSection(n);
    return true;
}

int RepeaterData::GetChannelCount() const
{
    int count = 0;
    for (int n = 0; n < kRepeaterChannelCount; ++n)
        count += IsUsed(n) ? 1 : 0;
    return count;
}

int RepeaterData::ClearChannelBandWidths()
{
    // The table already reads 0 under the marker, while the section may still
    // hold the old value: either one counts.
    int stored = 0;
    const int count = GetChannelCount();
    for (int n = 0; n < count; ++n) {
        REPEATER_CHANNEL_DATA* channel = GetChannel(n);
        if (channel == nullptr)
            continue;
        std::uint8_t inDocument = 0;
        GetRepeaterValue(SectionName(n), "band_width", &inDocument, INI_TYPE_UINT8);
        if (channel->band_width == 0 && inDocument == 0)
            continue;
        REPEATER_CHANNEL_DATA narrowed = *channel;
        narrowed.band_width = 0;
        SetChannel(narrowed, n);
        ++stored;
    }
    return stored;
}

int RepeaterData::ClearKeyReferences(int id)
{
    int cleared = 0;
    for (int n = 0; n < kRepeaterChannelCount; ++n) {
        REPEATER_CHANNEL_DATA& entry = g_RepeaterChannels[n];
        for (std::uint8_t* ref : {&entry.digital_encrypt_key_id_1, &entry.digital_encrypt_key_id_2}) {
            if (*ref == id) {
                *ref = 0;
                ++cleared;
            }
        }
        for (const char* name : {"digital_encrypt_key_id_1", "digital_encrypt_key_id_2"}) {
            std::uint8_t value = 0;
            if (GetRepeaterValue(SectionName(n), name, &value, INI_TYPE_UINT8) && value == id) {
                const std::uint8_t none = 0;
                SetRepeaterValue(SectionName(n), name, &none, INI_TYPE_UINT8);
                ++cleared;
            }
        }
    }
    return cleared;
}

int RepeaterData::GetActiveChannel() const
{
    std::uint8_t active = 0;
    GetRepeaterValue(kChn, "active_chn", &active, INI_TYPE_UINT8);
    return active;
}

int RepeaterData::SetActiveChannel(int index)
{
    const int previous = GetActiveChannel();
    const std::uint8_t value = static_cast<std::uint8_t>(index);
    SetRepeaterValue(kChn, "active_chn", &value, INI_TYPE_UINT8);
    return previous;
}
