#include "repeater/RepeaterCsv.h"

#include "common/BaseUtil.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/IniDocument.h"
#include "common/Ipv4Text.h"
#include "common/LangText.h"
#include "common/TextCodec.h"
#include "model/MachineData.h"
#include "repeater/RepeaterData.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <limits>
#include <new>
#include <optional>

namespace {

constexpr char kNet[] = "SECTION_NETSET";
constexpr char16_t kSeparators[] = u",\r\n";
constexpr char16_t kLineEnd[] = u"\r\n";
constexpr std::size_t kValueChars = 63;
constexpr std::size_t kLocalIpChars = 63;
constexpr int kCsvCaptionTextId = 90055;

// ---- Writing ----------------------------------------------------------------

// A value as the file can hold it: the separators cannot stand in a field.
std::u16string CsvField(std::u16string_view text)
{
    std::u16string field(text.substr(0, text.find(u'\0')));
    std::replace_if(field.begin(), field.end(), [](char16_t c) { return c == u',' || c == u'\r' || c == u'\n'; },
                    u' ');
    return field;
}

std::u16string Caption(const char* key)
{
    return CsvField(GetLangTextByKeyStatic(key));
}

std::u16string Number(long long value)
{
    return AsciiToWide(std::to_string(value));
}

std::u16string BandMhz(std::uint32_t hz)
{
    char text[32];
    std::snprintf(text, sizeof text, "%3.0f", static_cast<double>(hz) / 1000000.0);
    return AsciiToWide(text);
}

// The stored text of a key, cut to maxChars; "0" when missing or empty.
std::u16string StoredValue(std::string_view section, std::string_view key, std::size_t maxChars)
{
    std::u16string text;
    if (!GetRepeaterText(section, key, text, maxChars) || text.empty())
        return u"0";
    return CsvField(text);
}

// The program's version number: the version text without its letter.
std::u16string ProgramVersion()
{
    return std::u16string(std::u16string_view(kConfigVersionText).substr(1));
}

// ---- Reading ----------------------------------------------------------------

bool ReadWholeFile(std::u16string_view path, std::u16string& text)
{
    std::ifstream file(ToFsPath(path), std::ios::binary);
    if (!file)
        return false;
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        return false;
    text.clear();
    text.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i])
                                      | static_cast<unsigned char>(bytes[i + 1]) << 8);
    // The byte-order mark is not part of the text.
    if (!text.empty() && text.front() == 0xFEFF)
        text.erase(0, 1);
    return true;
}

std::u16string_view Trim(std::u16string_view s)
{
    while (!s.empty() && (s.front() == u' ' || s.front() == u'\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == u' ' || s.back() == u'\t'))
        s.remove_suffix(1);
    return s;
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// A decimal number of digits only (blanks around it allowed), at most max.
std::optional<std::uint32_t> ParseUnsigned(std::u16string_view field, std::uint32_t max)
{
    field = Trim(field);
    if (field.empty() || field.size() > 10)
        return std::nullopt;
    std::uint64_t value = 0;
    for (char16_t c : field) {
        if (!IsDigit(c))
            return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - u'0');
    }
    if (value > max)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

std::optional<std::int32_t> ParseSigned(std::u16string_view field)
{
    field = Trim(field);
    bool negative = false;
    if (!field.empty() && (field.front() == u'-' || field.front() == u'+')) {
        negative = field.front() == u'-';
        field.remove_prefix(1);
    }
    auto magnitude = ParseUnsigned(field, negative ? 2147483648u : 2147483647u);
    if (!magnitude)
        return std::nullopt;
    const std::int64_t value = negative ? -static_cast<std::int64_t>(*magnitude) : *magnitude;
    return static_cast<std::int32_t>(value);
}

// A band limit in whole MHz ("136", "136.000"): its value in Hz.
std::optional<std::uint32_t> ParseWholeMhz(std::u16string_view field)
{
    field = Trim(field);
    const std::size_t point = field.find(u'.');
    if (point != std::u16string_view::npos) {
        std::u16string_view fraction = field.substr(point + 1);
        if (!std::all_of(fraction.begin(), fraction.end(), IsDigit))
            return std::nullopt;
        field = field.substr(0, point);
    }
    auto mhz = ParseUnsigned(field, 4294);
    if (!mhz)
        return std::nullopt;
    return RepeaterMhzToHz(static_cast<double>(*mhz));
}

// The fields of text between the separator, in order; every separator ends
// a field, so empty fields keep their place.
std::vector<std::u16string_view> SplitFields(std::u16string_view text, char16_t separator)
{
    std::vector<std::u16string_view> fields;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t end = text.find(separator, pos);
        fields.push_back(text.substr(pos, end == std::u16string_view::npos ? std::u16string_view::npos : end - pos));
        if (end == std::u16string_view::npos)
            return fields;
        pos = end + 1;
    }
}

// Everything a CSV file holds, read and checked before the document changes.
struct CsvContent
{
    bool hasModel = false;
    REPEATER_MODEL_INFO_DATA model{};
    std::u16string serialNumber;
    std::int32_t workMode = 0;
    std::int32_t hangTimes[5] = {};
    std::uint32_t useDhcp = 0;
    std::uint32_t localIp = 0;
    std::uint32_t maskIp = 0;
    std::uint32_t gatewayIp = 0;
    std::uint32_t useAsServer = 0;
    std::uint32_t serverIp = 0;
    bool hasPorts = false;
    std::uint32_t serverPort = 0;
    std::uint32_t localPort = 0;
    std::vector<REPEATER_CHANNEL_DATA> channels;
};

// The band the channels' frequencies must lie in: the file's own band when
// its header gives one, else the configuration's model record, else the
// selected radio band.
void BandLimits(const CsvContent& content, std::uint32_t& lowHz, std::uint32_t& highHz)
{
    if (content.hasModel) {
        lowHz = content.model.freqmin;
        highHz = content.model.freqmax;
        return;
    }
    REPEATER_MODEL_INFO_DATA current{};
    if (g_pRepeaterData->ReadModelInfo(current, u" ") && current.freqmin < current.freqmax) {
        lowHz = current.freqmin;
        highHz = current.freqmax;
        return;
    }
    lowHz = RepeaterMhzToHz(g_dRadioMinRxFreq);
    highHz = RepeaterMhzToHz(g_dRadioMaxRxFreq);
}

// One channel row; false when a field the import reads is not valid.
bool ParseChannelRow(const std::vector<std::u16string>& f, std::uint32_t lowHz, std::uint32_t highHz,
                     REPEATER_CHANNEL_DATA& channel, bool& skip)
{
    // A type that is not a number (the caption line) reads as 0: no channel.
    skip = false;
    std::u16string_view typeField = Trim(f[1]);
    if (typeField.empty() || !IsDigit(typeField.front())) {
        skip = true;
        return true;
    }
    auto type = ParseUnsigned(typeField, REPEATER_CHANNEL_MIXED);
    if (!type)
        return false;
    if (*type == REPEATER_CHANNEL_FREE) {
        skip = true;
        return true;
    }
    // Columns a short row lacks read as 0.
    auto column = [&f](std::size_t i) -> std::u16string_view { return i < f.size() ? std::u16string_view(f[i]) : u"0"; };
    auto u8 = [&](std::size_t i, std::uint8_t& out) {
        auto v = ParseUnsigned(column(i), 0xFF);
        out = v ? static_cast<std::uint8_t>(*v) : 0;
        return v.has_value();
    };
    auto u16 = [&](std::size_t i, std::uint16_t& out) {
        auto v = ParseUnsigned(column(i), 0xFFFF);
        out = v ? static_cast<std::uint16_t>(*v) : 0;
        return v.has_value();
    };
    auto frequency = [&](std::size_t i, std::uint32_t& out) {
        auto v = ParseUnsigned(column(i), 0xFFFFFFFFu);
        out = v ? *v : 0;
        return v && (lowHz >= highHz || (*v >= lowHz && *v <= highHz));
    };

    // Every column the export writes comes back, the two key numbers of a
    // digital channel included, so an exported file restores what it holds.
    channel = REPEATER_CHANNEL_DATA{};
    const std::u16string_view name = std::u16string_view(f[0]).substr(0, kValueChars);
    std::copy(name.begin(), name.end(), channel.chn_name);
    channel.type = static_cast<std::uint8_t>(*type);
    return frequency(2, channel.send_freq) && frequency(3, channel.recv_freq) && u8(4, channel.pow_level)
           && u8(5, channel.band_width) && u8(6, channel.cc) && u8(7, channel.css_type_tx)
           && u16(8, channel.cdcss_code_tx) && u16(9, channel.ctcss_freq_tx) && u8(10, channel.css_type_rx)
           && u16(11, channel.cdcss_code_rx) && u16(12, channel.ctcss_freq_rx) && u8(13, channel.ctc_dcs_type_rx)
           && u8(14, channel.rxcss_group_id) && u8(15, channel.digital_encrypt_key_id_1)
           && u8(16, channel.digital_encrypt_key_id_2) && u8(17, channel.txcss_mode);
}

// Reads and checks the whole text; false at the first fault.
bool ParseCsv(std::u16string_view text, CsvContent& content)
{
    constexpr auto npos = std::u16string_view::npos;

    // Header: the model and its band.
    const std::size_t headerEnd = text.find(kLineEnd);
    if (headerEnd == npos)
        return false;
    const std::vector<std::u16string> header = SplitTokens(text.substr(0, headerEnd), kSeparators);
    if (header.size() >= 6) {
        if (header[1] != u"VANTRO_REPEATER" && header[1] != u"ECX6585")
            return false;
        auto low = ParseWholeMhz(header[2]);
        auto high = ParseWholeMhz(header[3]);
        auto band = ParseSigned(header[4]);
        if (!low || !high || !band || *low == 0 || *low >= *high)
            return false;
        content.hasModel = true;
        g_pRepeaterData->ReadModelInfo(content.model, u" ");
        fixed_text::Write(content.model.model, header[1], fixed_text::Pad::Zeros, 31);
        content.model.freqmin = *low;
        content.model.freqmax = *high;
        content.model.freqno = *band;
    }

    // Common block.
    const std::size_t commonBegin = text.find(u"COMMON_BEGIN", headerEnd);
    if (commonBegin == npos)
        return false;
    const std::size_t commonEnd = text.find(u"COMMON_END", commonBegin);
    if (commonEnd == npos)
        return false;
    // Read by position: an empty serial number (as the export writes it)
    // is an empty field, not a missing one.
    const auto common = SplitFields(text.substr(commonBegin, commonEnd - commonBegin), u',');
    if (common.size() < 8 || common[1].find_first_of(u"\r\n") != std::u16string_view::npos)
        return false;
    content.serialNumber = std::u16string(common[1].substr(0, kValueChars));
    auto workMode = ParseSigned(common[2]);
    if (!workMode)
        return false;
    content.workMode = *workMode;
    for (int i = 0; i < 5; ++i) {
        auto hang = ParseSigned(common[3 + i]);
        if (!hang)
            return false;
        content.hangTimes[i] = *hang;
    }

    // Network block.
    const std::size_t netBegin = text.find(u"NET_BEGIN", commonEnd);
    if (netBegin == npos)
        return false;
    const std::size_t netEnd = text.find(u"NET_END", netBegin);
    if (netEnd == npos)
        return false;
    const auto net = SplitTokens(text.substr(netBegin, netEnd - netBegin), kSeparators);
    if (net.size() < 7)
        return false;
    auto useDhcp = ParseUnsigned(net[1], 0xFFFFFFFFu);
    auto localIp = ipv4_text::Parse(net[2]);
    auto maskIp = ipv4_text::Parse(net[3]);
    auto gatewayIp = ipv4_text::Parse(net[4]);
    auto useAsServer = ParseUnsigned(net[5], 0xFFFFFFFFu);
    auto serverIp = ipv4_text::Parse(net[6]);
    if (!useDhcp || !localIp || !maskIp || !gatewayIp || !useAsServer || !serverIp)
        return false;
    content.useDhcp = *useDhcp;
    content.localIp = *localIp;
    content.maskIp = *maskIp;
    content.gatewayIp = *gatewayIp;
    content.useAsServer = *useAsServer;
    content.serverIp = *serverIp;
    if (net.size() >= 9) {
        auto serverPort = ParseUnsigned(net[7], 0xFFFFFFFFu);
        auto localPort = ParseUnsigned(net[8], 0xFFFFFFFFu);
        if (!serverPort || !localPort)
            return false;
        content.hasPorts = true;
        content.serverPort = *serverPort;
        content.localPort = *localPort;
    }

    // Channel block.
    const std::size_t channelBegin = text.find(u"CHANNEL_BEGIN", netEnd);
    if (channelBegin == npos || text.find(kLineEnd, channelBegin) == npos)
        return false;
    const std::size_t channelEnd = text.find(u"CHANNEL_END", channelBegin);
    if (channelEnd == npos)
        return false;

    std::uint32_t lowHz = 0;
    std::uint32_t highHz = 0;
    BandLimits(content, lowHz, highHz);

    std::size_t pos = channelBegin + std::u16string_view(u"CHANNEL_BEGIN").size();
    while (pos < channelEnd) {
        std::size_t lineEnd = text.find(kLineEnd, pos);
        std::size_t next = lineEnd == npos ? text.size() : lineEnd + 2;
        // A line never reaches past the block's end word.
        const std::size_t stop = std::min(next, channelEnd);
        const std::u16string_view line = text.substr(pos, stop - pos);
        pos = next;
        if (line.size() < 10)
            continue;
        const auto fields = SplitTokens(line, kSeparators);
        if (fields.size() < 13)
            return false;
        REPEATER_CHANNEL_DATA channel{};
        bool skip = false;
        if (!ParseChannelRow(fields, lowHz, highHz, channel, skip))
            return false;
        if (!skip)
            content.channels.push_back(channel);
    }
    return true;
}

// A deep copy of a document; null when memory runs out.
INI_DOCUMENT_DATA* CloneIniDocument(const INI_DOCUMENT_DATA& source)
{
    IniDocumentPtr copy(new (std::nothrow) INI_DOCUMENT_DATA{});
    if (!copy)
        return nullptr;
    copy->state = source.state;
    copy->fileName = source.fileName;
    std::copy(std::begin(source.headerText), std::end(source.headerText), copy->headerText);
    copy->modified = source.modified;
    INI_SECTION_DATA** sectionLink = &copy->firstSection;
    for (const INI_SECTION_DATA* s = source.firstSection; s; s = s->next) {
        auto* section = new (std::nothrow) INI_SECTION_DATA(*s);
        if (!section)
            return nullptr;
        section->firstKey = nullptr;
        section->next = nullptr;
        *sectionLink = section;
        sectionLink = &section->next;
        INI_KEY_DATA** keyLink = &section->firstKey;
        for (const INI_KEY_DATA* k = s->firstKey; k; k = k->next) {
            auto* key = new (std::nothrow) INI_KEY_DATA(*k);
            if (!key)
                return nullptr;
            key->next = nullptr;
            key->longValue = nullptr;
            *keyLink = key;
            keyLink = &key->next;
            if (k->longValue) {
                const std::u16string_view value(k->longValue);
                key->longValue = new (std::nothrow) char16_t[value.size() + 1];
                if (!key->longValue)
                    return nullptr;
                std::copy(value.begin(), value.end(), key->longValue);
                key->longValue[value.size()] = 0;
            }
        }
    }
    return copy.release();
}

// Stores what the file holds into the current document; false when a store
// failed.
bool StoreCsvContent(RepeaterData& data, const CsvContent& content)
{
    bool ok = true;
    if (content.hasModel)
        ok = data.SetModelInfo(content.model) && ok;
    const std::size_t rows = std::min<std::size_t>(content.channels.size(), kRepeaterChannelCount);
    for (std::size_t n = 0; n < rows; ++n) {
        // The row replaces the channel: nothing of the one before stays.
        data.DeleteChannelSection(static_cast<int>(n));
        data.SetChannel(content.channels[n], static_cast<int>(n));
    }
    ok = data.SetSerialNumber(content.serialNumber) && ok;
    data.SetWorkMode(content.workMode);
    ok = data.GetWorkMode() == content.workMode && ok;
    const std::int32_t* h = content.hangTimes;
    ok = data.SetHangTimes(h[0], h[1], h[2], h[3], h[4]) && ok;
    ok = SetRepeaterValue(kNet, "use_dhcp", &content.useDhcp, INI_TYPE_UINT32) && ok;
    ok = SetRepeaterValue(kNet, "local_ip", &content.localIp, INI_TYPE_IPV4) && ok;
    ok = SetRepeaterValue(kNet, "mask_ip", &content.maskIp, INI_TYPE_IPV4) && ok;
    ok = SetRepeaterValue(kNet, "gateway_ip", &content.gatewayIp, INI_TYPE_IPV4) && ok;
    ok = SetRepeaterValue(kNet, "use_as_server", &content.useAsServer, INI_TYPE_UINT32) && ok;
    ok = SetRepeaterValue(kNet, "server_ip", &content.serverIp, INI_TYPE_IPV4) && ok;
    if (content.hasPorts) {
        ok = SetRepeaterValue(kNet, "server_port", &content.serverPort, INI_TYPE_UINT32) && ok;
        ok = SetRepeaterValue(kNet, "local_port", &content.localPort, INI_TYPE_UINT32) && ok;
    }
    return ok;
}

} // namespace

std::vector<std::u16string> SplitTokens(std::u16string_view text, std::u16string_view separators)
{
    std::vector<std::u16string> fields;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = text.find_first_not_of(separators, pos);
        if (start == std::u16string_view::npos)
            break;
        const std::size_t end = text.find_first_of(separators, start);
        fields.emplace_back(text.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start));
        pos = end;
    }
    return fields;
}

bool RepeaterData::ExportCsv(std::u16string_view path)
{
    if (!g_pRepeaterIni || path.empty())
        return false;
    REPEATER_MODEL_INFO_DATA info{};
    if (!ReadModelInfo(info, u" "))
        info = REPEATER_MODEL_INFO_DATA{};

    std::u16string out;
    auto field = [&out](std::u16string_view value) {
        out += value;
        out += u',';
    };
    auto endLine = [&out] { out += kLineEnd; };

    // Line 1: caption, model, band, band index, program version.
    field(CsvField(CLangText::GetLangString(kCsvCaptionTextId)));
    std::u16string model(info.model, std::find(std::begin(info.model), std::end(info.model), u'\0'));
    field(CsvField(model));
    field(BandMhz(info.freqmin));
    field(BandMhz(info.freqmax));
    field(Number(info.freqno));
    field(CsvField(ProgramVersion()));
    endLine();
    endLine();

    // Common block.
    for (const char* key : kRepeaterCsvCommonCaptionKeys)
        field(Caption(key));
    endLine();
    std::u16string serial;
    GetSerialNumber(serial);
    std::int32_t hang[5] = {};
    GetHangTimes(&hang[0], &hang[1], &hang[2], &hang[3], &hang[4]);
    field(u"COMMON_BEGIN");
    field(CsvField(serial));
    field(Number(GetWorkMode()));
    for (std::int32_t h : hang)
        field(Number(h));
    out += u"COMMON_END";
    endLine();
    endLine();

    // Network block.
    for (const char* key : kRepeaterCsvNetCaptionKeys)
        field(Caption(key));
    endLine();
    field(u"NET_BEGIN");
    for (const char* key : {"use_dhcp", "local_ip", "mask_ip", "gateway_ip", "use_as_server", "server_ip",
                            "server_port", "local_port"})
        field(StoredValue(kNet, key, 1023));
    out += u"NET_END";
    endLine();
    endLine();

    // Channel block.
    out += u"CHANNEL_BEGIN";
    endLine();
    for (const char* key : kRepeaterCsvChannelCaptionKeys)
        field(Caption(key));
    endLine();
    const int count = GetChannelCount();
    for (int n = 0; n < count; ++n) {
        const std::string section = "SECTION_CHN" + std::to_string(n);
        for (const char* key : kRepeaterCsvChannelKeys)
            field(StoredValue(section, key, kValueChars));
        endLine();
    }
    out += u"CHANNEL_END";
    endLine();

    return CBaseUtil::WriteUnicodeTextFile(path, out);
}

bool RepeaterData::ImportCsv(std::u16string_view path)
{
    if (!g_pRepeaterIni || path.empty())
        return false;
    CsvContent content;
    try {
        std::u16string text;
        if (!ReadWholeFile(path, text) || !ParseCsv(text, content))
            return false;
    } catch (const std::bad_alloc&) {
        return false;
    }

    // The file is sound: store it into a copy of the document, which takes
    // the open document's place only when every store succeeded.
    INI_DOCUMENT_DATA* const original = g_pRepeaterIni;
    INI_DOCUMENT_DATA* copy = nullptr;
    try {
        copy = CloneIniDocument(*original);
    } catch (const std::bad_alloc&) {
        copy = nullptr;
    }
    if (!copy)
        return false;
    std::array<REPEATER_CHANNEL_DATA, kRepeaterChannelCount> tableBefore;
    std::copy(std::begin(g_RepeaterChannels), std::end(g_RepeaterChannels), tableBefore.begin());
    g_pRepeaterIni = copy;
    bool stored = false;
    try {
        stored = StoreCsvContent(*this, content);
    } catch (const std::bad_alloc&) {
        stored = false;
    }
    if (!stored) {
        g_pRepeaterIni = original;
        FreeIniDocument(copy);
        delete copy;
        std::copy(tableBefore.begin(), tableBefore.end(), g_RepeaterChannels);
        return false;
    }
    FreeIniDocument(original);
    delete original;
    FillDefaults();
    return true;
}

bool RepeaterData::SaveCopyAs(std::u16string_view path)
{
    if (!g_pRepeaterIni || path.empty())
        return false;
    // A header of its own that shares the sections: the document keeps its
    // file name and modified state.
    INI_DOCUMENT_DATA copy = *g_pRepeaterIni;
    copy.fileName = path;
    return SaveIniFile(&copy);
}

bool RepeaterData::ImportTemplate(std::u16string_view path)
{
    if (path.empty())
        return false;
    IniDocumentPtr doc(LoadIniFile(path));
    REPEATER_MODEL_INFO_DATA info{};
    if (!doc || !ReadRepeaterModelInfo(doc.get(), info))
        return false;

    // The repeater's address is the one it has now, not the template's.
    std::u16string localIp;
    GetRepeaterText(kNet, "local_ip", localIp, kLocalIpChars);

    doc->fileName = path;
    doc->modified = 1;
    ReplaceRepeaterDocument(doc.release());
    if (!localIp.empty())
        SetRepeaterText(kNet, "local_ip", localIp);
    FillDefaults();
    return true;
}
