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
#include <type_traits>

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

// The keys a channel section is written with after its name, in file order,
// for the type channel c has: visit(key, &REPEATER_CHANNEL_DATA::field) for
// each. The 2-tone or 5-tone system key follows the analog type, which is
// looked at after its own visit (a reader has read it by then).
template <class Channel, class Visit>
void ChannelKeys(Channel& c, Visit visit)
{
    using R = REPEATER_CHANNEL_DATA;
    const bool digital = c.type == REPEATER_CHANNEL_DIGITAL;
    const bool analog = c.type == REPEATER_CHANNEL_ANALOG;
    visit("type", &R::type);
    visit("send_freq", &R::send_freq);
    visit("recv_freq", &R::recv_freq);
    visit("pow_level", &R::pow_level);
    visit("band_width", &R::band_width);
    if (digital) {
        visit("digital_encrypt_key_id_1", &R::digital_encrypt_key_id_1);
        visit("digital_encrypt_key_id_2", &R::digital_encrypt_key_id_2);
    } else {
        visit("sql", &R::sql);
    }
    if (!analog) {
        visit("cc", &R::cc);
        visit("digital_encrypt_type", &R::digital_encrypt_type);
        visit("digital_encrypt_key_id", &R::digital_encrypt_key_id);
    }
    if (digital)
        return;
    visit("analog_type", &R::analog_type);
    if (c.analog_type == 2)
        visit("n5tone_sys", &R::n5tone_sys);
    else if (c.analog_type == 1)
        visit("n2tone_sys", &R::n2tone_sys);
    visit("css_type_tx", &R::css_type_tx);
    visit("cdcss_code_tx", &R::cdcss_code_tx);
    visit("ctcss_freq_tx", &R::ctcss_freq_tx);
    visit("css_type_rx", &R::css_type_rx);
    visit("cdcss_code_rx", &R::cdcss_code_rx);
    visit("ctcss_freq_rx", &R::ctcss_freq_rx);
    visit("ctc_dcs_type_rx", &R::ctc_dcs_type_rx);
    visit("rxcss_group_id", &R::rxcss_group_id);
    visit("txcss_mode", &R::txcss_mode);
    visit("analog_encrypt_type", &R::analog_encrypt_type);
    visit("analog_encrypt_data", &R::analog_encrypt_data);
}

// The document type of a field of that width.
template <class Field>
constexpr int IniTypeOf()
{
    static_assert(sizeof(Field) == 1 || sizeof(Field) == 2 || sizeof(Field) == 4);
    return sizeof(Field) == 1 ? INI_TYPE_UINT8 : sizeof(Field) == 2 ? INI_TYPE_UINT16 : INI_TYPE_UINT32;
}

bool HasKey(const std::string& section, const char* key)
{
    std::u16string text;
    return GetRepeaterText(section, key, text, 1);
}

// A new channel of the type: the band's template with the type's own start
// values (no tones on a digital channel, no receive tone on a mixed one).
REPEATER_CHANNEL_DATA NewChannel(int type)
{
    REPEATER_CHANNEL_DATA channel = BandTemplate();
    channel.type = static_cast<std::uint8_t>(type);
    if (type == REPEATER_CHANNEL_DIGITAL) {
        channel.cdcss_code_rx = channel.cdcss_code_tx = 0;
        channel.ctcss_freq_rx = channel.ctcss_freq_tx = 0;
    }
    if (type == REPEATER_CHANNEL_MIXED) {
        channel.css_type_rx = 0;
        channel.ctc_dcs_type_rx = 0;
    }
    return channel;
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
    SetRepeaterText(section, "chn_name", NameOf(c).substr(0, kNameChars));
    ChannelKeys(c, [&](const char* key, auto member) {
        const auto& value = c.*member;
        SetRepeaterValue(section, key, &value, IniTypeOf<std::remove_cvref_t<decltype(value)>>());
    });
}

bool RepeaterData::ReadChannelSection(int n)
{
    if (!InBounds(n))
        return false;
    const std::string section = SectionName(n);
    REPEATER_CHANNEL_DATA& c = g_RepeaterChannels[n];
    const auto read = [&](const char* key, auto member) {
        auto& value = c.*member;
        GetRepeaterValue(section, key, &value, IniTypeOf<std::remove_cvref_t<decltype(value)>>());
    };

    std::u16string name;
    if (GetRepeaterText(section, "chn_name", name, kNameChars))
        SetName(c, name, kNameChars);
    // The type first: it says which keys the section holds.
    read("type", &REPEATER_CHANNEL_DATA::type);
    ChannelKeys(c, read);
    // An analog section may keep the colour code of an earlier type.
    if (c.type == REPEATER_CHANNEL_ANALOG)
        read("cc", &REPEATER_CHANNEL_DATA::cc);
    if (CSettings::FileExists(AppFilePath(u"NAmerica.txt")))
        c.band_width = 0;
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
        // A section that lacks keys of its channel's type (a file cut short,
        // or written by hand) is completed with a new channel's values, in
        // the table and in the section alike: what the pages show, the file
        // saves and the CSV file carries is one value (an Open names the
        // keys the file lacked).
        for (int n = 0; n < kRepeaterChannelCount; ++n) {
            if (!IsUsed(n))
                continue;
            const std::string section = SectionName(n);
            REPEATER_CHANNEL_DATA& c = g_RepeaterChannels[n];
            const REPEATER_CHANNEL_DATA fresh = NewChannel(c.type);
            bool lacking = false;
            ChannelKeys(c, [&](const char* key, auto member) {
                if (!HasKey(section, key)) {
                    c.*member = fresh.*member;
                    lacking = true;
                }
            });
            if (lacking)
                WriteChannelSection(n);
        }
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

    REPEATER_CHANNEL_DATA channel = NewChannel(type);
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
