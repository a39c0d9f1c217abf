// The radio information block: record m_RadioInfo and node /1, the first node
// under the root. Reading it selects the model whose sections follow.
//
// Node /1 (256 data bytes, little-endian; every byte not listed is 0xFF):
//   0  32  model name (first 16 UTF-16 units)
//  32   2  lower band limit, MHz          34   2  upper band limit, MHz
//  36   1  band index                     37   1  model code (low nibble: region)
//  40   4  reference frequency, Hz        44   1  bits 0-2 band flags A, B, C
//  46   1  bits 0-6 feature flags 2..8, bit 7 0
//  47   1  0                              48  16  narrow text
//  64   1  bits 0-1 option 1, bits 2-3 radio kind, bits 4-7 option 2
//  65   1  option 3                       67   1  save mark (1)
//  68   1  radio language                 70  10  written by the radio write only
//  80  32  version text                  112  64  description
// 176  32  firmware text                 208  32  identity text 1
// 240  16  identity text 2
#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/Globals.h"
#include "common/LangText.h"
#include "model/ByteOrder.h"
#include "model/MachineData.h"
#include "model/ModelGroups.h"

std::uint32_t g_nRadioInfoValue = 0;
int g_nRadioInfoFlagA = 0;
int g_nRadioInfoFlagB = 0;
int g_nRadioInfoFlagC = 0;
std::uint8_t g_byRadioLanguage = 0;

namespace {

constexpr std::size_t kRadioInfoNodeSize = 256;
constexpr char kRadioInfoPath[] = "/1";
constexpr std::uint16_t kRadioInfoNodeId = 1;

template <std::size_t N>
void SetTextField(char16_t (&field)[N], std::u16string_view text)
{
    // The whole field 0xFFFF, the text, and an end mark where it fits.
    std::fill(std::begin(field), std::end(field), char16_t{0xFFFF});
    const std::size_t count = std::min(text.size(), N);
    std::copy_n(text.begin(), count, field);
    if (count < N)
        field[count] = 0;
}

template <std::size_t N>
std::u16string TextOfField(const char16_t (&field)[N])
{
    std::u16string text;
    for (char16_t unit : field) {
        if (unit == 0 || unit == 0xFFFF)
            break;
        text += unit;
    }
    return text;
}

// A UTF-16 little-endian text of at most byteCount bytes in a node, up to the
// first 0x0000 or 0xFFFF unit.
std::u16string TextFromNode(const std::uint8_t* bytes, std::size_t byteCount)
{
    std::u16string text;
    for (std::size_t i = 0; i + 1 < byteCount; i += 2) {
        const char16_t unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
        if (unit == 0 || unit == 0xFFFF)
            break;
        text += unit;
    }
    return text;
}

// The first byteCount / 2 units of a field, as they stand, little-endian.
void FieldToNode(std::uint8_t* bytes, const char16_t* field, std::size_t byteCount)
{
    for (std::size_t i = 0; i < byteCount / 2; ++i) {
        bytes[2 * i] = static_cast<std::uint8_t>(field[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(field[i] >> 8);
    }
}

using byte_order::GetU16;
using byte_order::GetU32;
using byte_order::PutU16;
using byte_order::PutU32;

// A band limit in MHz as the record's whole MHz (truncated; kept in range).
std::uint16_t WholeMhz(double mhz)
{
    if (!(mhz > 0))
        return 0;
    if (mhz >= 65535.0)
        return 65535;
    return static_cast<std::uint16_t>(std::trunc(mhz));
}

} // namespace

int CMachineData::FileFormatVersionFromText(std::u16string_view text)
{
    if (text.empty())
        return kOldestFileFormatVersion;
    const std::u16string_view kept = text.substr(1, 4);
    if (kept.empty() || kept.find(u'.') == std::u16string_view::npos)
        return kOldestFileFormatVersion;

    std::u16string rest;
    for (char16_t c : kept)
        if (c != u'.')
            rest += c;
    // Read as a decimal number: blanks, a sign, then the leading digits.
    std::size_t i = 0;
    while (i < rest.size() && (rest[i] == u' ' || rest[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < rest.size() && (rest[i] == u'+' || rest[i] == u'-')) {
        negative = rest[i] == u'-';
        ++i;
    }
    int value = 0;
    for (; i < rest.size() && rest[i] >= u'0' && rest[i] <= u'9'; ++i)
        value = value * 10 + (rest[i] - u'0');
    return negative ? -value : value;
}

void CMachineData::SetDefaultRadioInfo()
{
    RADIO_INFO_BLOCK_DATA& info = m_RadioInfo;
    std::memset(&info, 0xFF, sizeof info);

    SetTextField(info.model_name, g_strRadioModel);
    info.band_lower = WholeMhz(g_dRadioMinRxFreq);
    info.band_upper = WholeMhz(g_dRadioMaxRxFreq);
    info.band_index = static_cast<std::uint8_t>(g_nRadioFreqNo);
    info.signal_region = static_cast<std::uint8_t>(g_nSignalRegion);
    info.radio_kind = static_cast<std::uint8_t>(g_nRadioKind);

    SetTextField(info.identity_text_1, u"");
    SetTextField(info.identity_text_2, u"");
    SetTextField(info.firmware_text, u"");
    SetTextField(info.description, u"");
    info.narrow_text[0] = '\0';

    SetTextField(info.version_text, kConfigVersionText);
    g_nFileFormatVersion = FileFormatVersionFromText(kConfigVersionText);

    info.reference_frequency = g_nRadioInfoValue;
    info.band_flag_a = static_cast<std::uint8_t>(g_nRadioInfoFlagA);
    info.band_flag_b = static_cast<std::uint8_t>(g_nRadioInfoFlagB);
    info.band_flag_c = static_cast<std::uint8_t>(g_nRadioInfoFlagC);

    info.option_1 = 0;
    info.option_2 = 3;
    info.option_3 = 0;
    std::fill(std::begin(info.feature_flags), std::end(info.feature_flags), std::uint8_t{1});
    info.save_mark = 1;
    info.radio_language = 1;

    g_byRadioLanguage = g_LangOffset == kLangOffsetChinese ? 1 : 0;
}

bool CMachineData::WriteRadioInfo(std::uint32_t parent)
{
    const std::uint32_t node = TreeFileCreateNode(m_pFile, parent, kTreeModeChild, kRadioInfoNodeId,
                                                  kRadioInfoNodeSize, 0);
    if (node == 0)
        return false;

    RADIO_INFO_BLOCK_DATA& info = m_RadioInfo;
    std::uint8_t data[kRadioInfoNodeSize];
    std::memset(data, 0xFF, sizeof data);

    FieldToNode(data + 0, info.model_name, 32);
    PutU16(data + 32, info.band_lower);
    PutU16(data + 34, info.band_upper);
    data[36] = info.band_index;
    data[37] = g_byRadioSubType;
    PutU32(data + 40, info.reference_frequency);

    std::uint8_t& bandFlags = data[44];
    if (info.band_flag_a == 0)
        bandFlags &= ~0x01;
    if (info.band_flag_b == 0)
        bandFlags &= ~0x02;
    if (info.band_flag_c == 0)
        bandFlags &= ~0x04;

    std::uint8_t features = 0;
    for (int flag = 1; flag < 8; ++flag)
        if (info.feature_flags[flag] != 0)
            features |= static_cast<std::uint8_t>(1u << (flag - 1));
    data[46] = features;  // bit 7 0
    data[47] = 0;

    std::memcpy(data + 48, info.narrow_text, 16);
    data[64] = static_cast<std::uint8_t>((info.option_1 & 0x03) | ((info.radio_kind & 0x03) << 2)
                                         | ((info.option_2 & 0x0F) << 4));
    data[65] = info.option_3;
    data[68] = g_byRadioLanguage;

    info.save_mark = 1;
    data[67] = 1;

    SetTextField(info.version_text, kConfigVersionText);
    FieldToNode(data + 80, info.version_text, 32);
    FieldToNode(data + 112, info.description, 64);
    FieldToNode(data + 176, info.firmware_text, 32);
    FieldToNode(data + 208, info.identity_text_1, 32);
    FieldToNode(data + 240, info.identity_text_2, 16);

    return WriteNodeData(m_pFile, node, data, sizeof data) == static_cast<int>(sizeof data);
}

bool CMachineData::ReadRadioInfo()
{
    const std::uint32_t node = TreeFileFindNode(m_pFile, kRadioInfoPath);
    if (node == 0) {
        SetDefaultRadioInfo();
        return true;
    }
    std::uint8_t data[kRadioInfoNodeSize];
    if (TreeFileReadNodeData(m_pFile, node, data, sizeof data) != static_cast<std::int64_t>(sizeof data))
        return false;

    RADIO_INFO_BLOCK_DATA& info = m_RadioInfo;

    g_strRadioModel = TextFromNode(data + 0, 32);
    SetTextField(info.model_name, g_strRadioModel);

    info.band_lower = GetU16(data + 32);
    info.band_upper = GetU16(data + 34);
    info.band_index = data[36];
    info.reference_frequency = GetU32(data + 40);
    info.band_flag_a = data[44] & 0x01;
    info.band_flag_b = (data[44] >> 1) & 0x01;
    info.band_flag_c = (data[44] >> 2) & 0x01;

    g_byRadioSubType = data[37];
    const int region = (data[37] & 0x0F) == 2 ? 2 : 4;
    info.signal_region = static_cast<std::uint8_t>(region);
    g_nSignalRegion = region;
    g_dRadioMinRxFreq = info.band_lower;
    g_dRadioMaxRxFreq = info.band_upper;
    g_nRadioFreqNo = info.band_index;
    g_nRadioInfoValue = info.reference_frequency;
    g_nRadioInfoFlagA = info.band_flag_a;
    g_nRadioInfoFlagB = info.band_flag_b;
    g_nRadioInfoFlagC = info.band_flag_c;

    // Byte 46 is not read back.
    std::fill(std::begin(info.feature_flags), std::end(info.feature_flags), std::uint8_t{1});

    SetTextField(info.version_text, TextFromNode(data + 80, 32));
    g_nFileFormatVersion = FileFormatVersionFromText(TextOfField(info.version_text));

    std::memcpy(info.narrow_text, data + 48, 16);
    info.option_1 = data[64] & 0x03;
    info.option_2 = (data[64] >> 4) & 0x0F;
    // The kind follows from the model, whatever bits 2-3 hold.
    const int kind = RadioKindForModel(g_strRadioModel);
    info.radio_kind = static_cast<std::uint8_t>(kind);
    g_nRadioKind = kind;

    info.option_3 = data[65];
    info.save_mark = data[67];
    info.radio_language = data[68];
    g_byRadioLanguage = data[68];

    SetTextField(info.description, TextFromNode(data + 112, 64));
    SetTextField(info.firmware_text, TextFromNode(data + 176, 32));
    SetTextField(info.identity_text_1, TextFromNode(data + 208, 32));
    SetTextField(info.identity_text_2, TextFromNode(data + 240, 16));
    return true;
}
