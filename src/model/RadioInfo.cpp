// The radio information block: record m_RadioInfo and node /1, the first node
// under the root. Reading it selects the model whose sections follow.
//
// Node /1 (256 data bytes, little-endian; every byte not listed is 0xFF):
//   0  32  model name (first 16 UTF-16 units)
//  32   2  lower band limit, MHz          34   2  upper band limit, MHz
//  36   1  band index                     37   1  model code (low nibble: region)
//  40   4  reference frequency, Hz        44   1  bits 0-2 band flags A, B, C
//  46   1  bits 0-6 feature flags 2..8, bit 7 0 (flag 1 has no place)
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
#include "common/ByteOrder.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "model/ModelGroups.h"
#include "model/RadioInfoFields.h"
#include "model/RecordLayout.h"

std::uint32_t g_nRadioInfoValue = 0;
int g_nRadioInfoFlagA = 0;
int g_nRadioInfoFlagB = 0;
int g_nRadioInfoFlagC = 0;
std::uint8_t g_byRadioLanguage = 0;

namespace {

constexpr std::size_t kRadioInfoNodeSize = 256;
constexpr char kRadioInfoPath[] = "/1";
constexpr std::uint16_t kRadioInfoNodeId = 1;

using section_bytes::SetFullTextField;
using section_bytes::TextOfField;

// The record with the two bytes it takes from the selection: the sub-type
// and the radio's language.
struct RADIO_INFO_FILE_DATA
{
    RADIO_INFO_BLOCK_DATA info;
    std::uint8_t subType;
    std::uint8_t language;
};

// Byte 46 carries feature flags 2 to 8 (bit 7 0); the radio kind in bits 2-3
// of byte 64 is read and then set from the model.
RECORD_LAYOUT(kRadioInfoLayout, RADIO_INFO_FILE_DATA, kRadioInfoNodeSize,
              RL_TEXT(0, 16, info.model_name),
              RL_NUM(32, 2, info.band_lower),
              RL_NUM(34, 2, info.band_upper),
              RL_NUM(36, 1, info.band_index),
              RL_NUM(37, 1, subType),
              RL_FILL(38, 2, 0xFF),
              RL_NUM(40, 4, info.reference_frequency),
              RL_FLAG(44, 0, info.band_flag_a), RL_FLAG(44, 1, info.band_flag_b), RL_FLAG(44, 2, info.band_flag_c),
              RL_FILL_BITS(44, 3, 5, 0x1F),
              RL_FILL(45, 1, 0xFF),
              RL_FLAG(46, 0, info.feature_flags[1]), RL_FLAG(46, 1, info.feature_flags[2]),
              RL_FLAG(46, 2, info.feature_flags[3]), RL_FLAG(46, 3, info.feature_flags[4]),
              RL_FLAG(46, 4, info.feature_flags[5]), RL_FLAG(46, 5, info.feature_flags[6]),
              RL_FLAG(46, 6, info.feature_flags[7]), RL_FILL_BITS(46, 7, 1, 0),
              RL_FILL(47, 1, 0),
              RL_BYTES(48, info.narrow_text),
              RL_BITS(64, 0, 2, info.option_1), RL_BITS(64, 2, 2, info.radio_kind), RL_BITS(64, 4, 4, info.option_2),
              RL_NUM(65, 1, info.option_3),
              RL_FILL(66, 1, 0xFF),
              RL_NUM(67, 1, info.save_mark),
              RL_NUM(68, 1, language),
              RL_FILL(69, 11, 0xFF),
              RL_TEXT(80, 16, info.version_text),
              RL_TEXT(112, 32, info.description),
              RL_TEXT(176, 16, info.firmware_text),
              RL_TEXT(208, 16, info.identity_text_1),
              RL_FULL_TEXT(240, 8, info.identity_text_2));

constexpr const record_layout::Layout* kLayouts[] = {&kRadioInfoLayout};

// A band limit in MHz as the record's whole MHz (truncated; kept in range).
std::uint16_t WholeMhz(double mhz)
{
    if (!(mhz > 0))
        return 0;
    if (mhz >= 65535.0)
        return 65535;
    return static_cast<std::uint16_t>(std::trunc(mhz));
}

// The last six option flags of a radio that has none of them are 0.
void ClearAbsentOptions(RADIO_INFO_BLOCK_DATA& info)
{
    if (CMachineData::LacksLastSixRadioOptions())
        std::fill(std::begin(info.feature_flags) + 2, std::end(info.feature_flags), std::uint8_t{0});
}

} // namespace

bool CMachineData::LacksLastSixRadioOptions()
{
    return ModelCaps::Current().railway || g_byRadioSubType == 18 || g_byRadioSubType == 20;
}

std::span<const record_layout::Layout* const> record_layout::RadioInfoLayouts()
{
    return kLayouts;
}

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

    SetFullTextField(info.model_name, g_strRadioModel);
    info.band_lower = WholeMhz(g_dRadioMinRxFreq);
    info.band_upper = WholeMhz(g_dRadioMaxRxFreq);
    info.band_index = static_cast<std::uint8_t>(g_nRadioFreqNo);
    info.signal_region = static_cast<std::uint8_t>(g_nSignalRegion);
    info.radio_kind = static_cast<std::uint8_t>(g_nRadioKind);

    SetFullTextField(info.identity_text_1, u"");
    SetFullTextField(info.identity_text_2, u"");
    SetFullTextField(info.firmware_text, u"");
    SetFullTextField(info.description, u"");
    info.narrow_text[0] = '\0';

    SetFullTextField(info.version_text, kConfigVersionText);
    g_nFileFormatVersion = FileFormatVersionFromText(kConfigVersionText);

    info.reference_frequency = g_nRadioInfoValue;
    info.band_flag_a = static_cast<std::uint8_t>(g_nRadioInfoFlagA);
    info.band_flag_b = static_cast<std::uint8_t>(g_nRadioInfoFlagB);
    info.band_flag_c = static_cast<std::uint8_t>(g_nRadioInfoFlagC);

    SetDeclaredDefault<&RADIO_INFO_BLOCK_DATA::option_1>(info);
    SetDeclaredDefault<&RADIO_INFO_BLOCK_DATA::option_2>(info);
    SetDeclaredDefault<&RADIO_INFO_BLOCK_DATA::option_3>(info);
    std::fill(std::begin(info.feature_flags), std::end(info.feature_flags), std::uint8_t{1});
    ClearAbsentOptions(info);
    SetDeclaredDefault<&RADIO_INFO_BLOCK_DATA::save_mark>(info);
    info.radio_language = 1;

    g_byRadioLanguage = g_LangOffset == kLangOffsetChinese ? 1 : 0;
}

bool CMachineData::WriteRadioInfo(std::uint32_t parent)
{
    RADIO_INFO_BLOCK_DATA& info = m_RadioInfo;
    info.save_mark = 1;
    SetFullTextField(info.version_text, kConfigVersionText);
    RADIO_INFO_FILE_DATA f;
    f.info = info;
    f.subType = g_byRadioSubType;
    f.language = g_byRadioLanguage;
    return record_layout::WriteItem(m_pFile, parent, kRadioInfoNodeId, kRadioInfoLayout, f);
}

bool CMachineData::ReadRadioInfo()
{
    const std::uint32_t node = TreeFileFindNode(m_pFile, kRadioInfoPath);
    if (node == 0) {
        SetDefaultRadioInfo();
        return true;
    }
    RADIO_INFO_FILE_DATA f;
    f.info = m_RadioInfo;
    if (record_layout::ReadItem(m_pFile, node, kRadioInfoLayout, f) != section_bytes::ItemRead::Complete)
        return false;

    RADIO_INFO_BLOCK_DATA& info = m_RadioInfo;
    info = f.info;
    g_strRadioModel = TextOfField(info.model_name);

    g_byRadioSubType = f.subType;
    const int region = (f.subType & 0x0F) == 2 ? 2 : 4;
    info.signal_region = static_cast<std::uint8_t>(region);
    g_nSignalRegion = region;
    g_dRadioMinRxFreq = info.band_lower;
    g_dRadioMaxRxFreq = info.band_upper;
    g_nRadioFreqNo = info.band_index;
    g_nRadioInfoValue = info.reference_frequency;
    g_nRadioInfoFlagA = info.band_flag_a;
    g_nRadioInfoFlagB = info.band_flag_b;
    g_nRadioInfoFlagC = info.band_flag_c;

    // Flags 2 to 8 come from byte 46; flag 1 has no place in the file and
    // is 1 as the defaults leave it. A radio without the last six options
    // has them 0 whatever the file says, so what is saved never depends on
    // which pages were opened.
    info.feature_flags[0] = 1;
    ClearAbsentOptions(info);
    g_nFileFormatVersion = FileFormatVersionFromText(TextOfField(info.version_text));

    // The kind follows from the model, whatever bits 2-3 hold.
    const int kind = RadioKindForModel(g_strRadioModel);
    info.radio_kind = static_cast<std::uint8_t>(kind);
    g_nRadioKind = kind;

    info.radio_language = f.language;
    g_byRadioLanguage = f.language;
    return true;
}
