#include "model/ModelCapabilities.h"

#include "common/Globals.h"

#include <algorithm>

namespace {
// Each row names the features its model has; every other one is off.
constexpr MODEL_CAPS_DATA Row(std::u16string_view name, ModelKind kind)
{
    MODEL_CAPS_DATA r;
    r.name = name;
    r.kind = kind;
    return r;
}

// clang-format off
constexpr MODEL_CAPS_DATA kRows[] = {
    []{ auto r = Row(u"QV005", ModelKind::Portable);
        r.trunking = true; r.mpt = true; r.extraSettings = true; r.advancedEncryption = true; r.digitalVox = true; r.digitalOption3665 = true;
        r.keyRecordFunctions = true;
        r.keyFunction83 = true;
        return r; }(),
    []{ auto r = Row(u"QV405", ModelKind::Portable);
        r.trunking = true; r.mpt = true; r.extraSettings = true; r.advancedEncryption = true; r.digitalVox = true; r.digitalOption3665 = true;
        r.smallZones = true;
        r.keyRecordFunctions = true;
        r.keyFunction83 = true;
        r.keyPicture = u"";
        return r; }(),
    []{ auto r = Row(u"QV465Id", ModelKind::Portable);
        r.trunking = true; r.mpt = true; r.monitorGroupSave = true; r.monitorGroupLoad = true; r.pdtProtocol = true; r.largeReserved = true; r.advancedEncryption = true; r.digitalVox = true; r.digitalOption3665 = true; r.loudSpeaker = true; r.obrMenu = true; r.menuEntry17 = true;
        r.smallZones = true; r.smallZonesBandException = 3;
        r.keyNoCode6 = true;
        r.keySideKeysLack78 = true;
        r.keyChannelSwitch = true;
        r.keyPicture = u"";
        return r; }(),
    []{ auto r = Row(u"QV445", ModelKind::Portable);
        r.trunking = true; r.mpt = true; r.extraSettings = true; r.phoneSystems = true; r.advancedEncryption = true; r.digitalVox = true; r.digitalOption3665 = true;
        r.keyRecordFunctions = true;
        r.keyFunction83 = true;
        r.keyPicture = u"";
        return r; }(),
    []{ auto r = Row(u"QV065", ModelKind::Portable);
        r.trunking = true; r.mpt = true; r.monitorGroupSave = true; r.monitorGroupLoad = true; r.pdtProtocol = true; r.largeReserved = true; r.advancedEncryption = true; r.digitalVox = true; r.digitalOption3665 = true; r.obrMenu = true;
        r.keyPdtFunctions = true;
        r.keySideKeysLack78 = true;
        return r; }(),
    []{ auto r = Row(u"QV465", ModelKind::Portable);
        r.trunking = true; r.mpt = true; r.monitorGroupSave = true; r.monitorGroupLoad = true; r.extraSettings = true; r.pdtProtocol = true; r.largeReserved = true; r.variantE = true; r.advancedEncryption = true; r.singleFrequencyRepeater = true; r.digitalOption3665 = true; r.loudSpeaker = true; r.obrMenu = true; r.menuEntry17 = true;
        r.smallZones = true;
        r.keyRecordFunctions = true;
        r.keyPdtFunctions = true;
        r.keyNoCode6 = true;
        r.keySideKeysLack78 = true;
        r.keyPicture = u"QV465.jpg";
        return r; }(),
    []{ auto r = Row(u"QV467", ModelKind::Portable);
        r.trunking = true; r.mpt = true; r.monitorGroupSave = true; r.monitorGroupLoad = true; r.extraSettings = true; r.pdtProtocol = true; r.largeReserved = true; r.advancedEncryption = true; r.singleFrequencyRepeater = true; r.digitalOption3665 = true; r.loudSpeaker = true; r.obrMenu = true; r.menuEntry17 = true;
        r.keyRecordFunctions = true;
        r.keyPdtFunctions = true;
        r.keyNoCode6 = true;
        r.keySideKeysLack78 = true;
        r.keyPicture = u"QV465.jpg";
        return r; }(),
    []{ auto r = Row(u"ZN395Q", ModelKind::Portable);
        r.trunking = true; r.pdtProtocol = true; r.variantE = true; r.digitalVox = true; r.obrMenu = true; r.rekeyOne = true;
        r.keySideKeysLack78 = true;
        r.keyPicture = u"";
        return r; }(),
    []{ auto r = Row(u"QV365", ModelKind::Portable);
        r.trunking = true; r.mpt = true; r.monitorGroupSave = true; r.monitorGroupLoad = true; r.pdtProtocol = true; r.largeReserved = true; r.advancedEncryption = true; r.digitalVox = true; r.digitalOption3665 = true; r.loudSpeaker = true; r.obrMenu = true; r.menuEntry17 = true;
        r.keyRecordFunctions = true;
        r.keyPdtFunctions = true;
        r.keyNoCode6 = true;
        r.keySideKeysLack78 = true;
        return r; }(),
    []{ auto r = Row(u"QL625", ModelKind::Mobile);
        r.trunking = true; r.mpt = true; r.extraSettings = true; r.advancedEncryption = true; r.singleFrequencyRepeater = true; r.digitalOption3665 = true; r.menuEntry17 = true;
        r.keyRecordFunctions = true;
        r.keyFunction83 = true;
        return r; }(),
    []{ auto r = Row(u"CL685", ModelKind::Mobile);
        r.trunking = true; r.mpt = true; r.extraSettings = true; r.advancedEncryption = true; r.singleFrequencyRepeater = true; r.digitalOption3665 = true; r.menuEntry17 = true;
        r.keyRecordFunctions = true;
        r.keyFunction83 = true;
        return r; }(),
    []{ auto r = Row(u"QL625N", ModelKind::Mobile);
        r.trunking = true; r.mpt = true; r.extraSettings = true; r.advancedEncryption = true; r.singleFrequencyRepeater = true; r.digitalOption3665 = true; r.highPower = true; r.menuEntry17 = true;
        r.keyRecordFunctions = true;
        r.keyFunction83 = true;
        return r; }(),
    []{ auto r = Row(u"CL685N", ModelKind::Mobile);
        r.trunking = true; r.mpt = true; r.extraSettings = true; r.advancedEncryption = true; r.singleFrequencyRepeater = true; r.digitalOption3665 = true; r.highPower = true; r.menuEntry17 = true;
        r.keyRecordFunctions = true;
        r.keyFunction83 = true;
        return r; }(),
    []{ auto r = Row(u"QL665", ModelKind::Mobile);
        r.trunking = true; r.mpt = true; r.monitorGroupSave = true; r.monitorGroupLoad = true; r.extraSettings = true; r.pdtProtocol = true; r.largeReserved = true; r.advancedEncryption = true; r.digitalOption3665 = true; r.menuEntry17 = true;
        r.keyPdtFunctions = true;
        r.keySideKeysLack78 = true;
        return r; }(),
    []{ auto r = Row(u"QL665(E)", ModelKind::Mobile);
        r.trunking = true; r.mpt = true; r.monitorGroupLoad = true; r.extraSettings = true; r.pdtProtocol = true; r.largeReserved = true; r.advancedEncryption = true; r.digitalOption3665 = true; r.menuEntry17 = true;
        r.keyPdtFunctions = true;
        r.keySideKeysLack78 = true;
        return r; }(),
    []{ auto r = Row(u"QV435", ModelKind::Portable);
        r.railway = true; r.digitalVox = true; r.digitalOption3665 = true;
        r.smallZones = true;
        r.keyRailwayFunctions = true;
        r.keySideKeysLack78 = true;
        r.keyPicture = u"QV435.jpg";
        return r; }(),
    []{ auto r = Row(u"QV462Id", ModelKind::Portable);
        r.trunking = true; r.mpt = true; r.monitorGroupSave = true; r.monitorGroupLoad = true; r.pdtProtocol = true; r.largeReserved = true; r.variantE = true; r.advancedEncryption = true; r.digitalVox = true; r.digitalOption3665 = true; r.loudSpeaker = true; r.menuEntry17 = true;
        r.smallZones = true;
        r.keyNoCode6 = true;
        r.keySideKeysLack78 = true;
        r.keyChannelSwitch = true;
        r.keyPicture = u"";
        return r; }(),
    []{ auto r = Row(u"QV442", ModelKind::Portable);
        r.trunking = true; r.mpt = true; r.extraSettings = true; r.variantE = true; r.advancedEncryption = true; r.digitalVox = true; r.digitalOption3665 = true;
        r.smallZones = true;
        r.keyRecordFunctions = true;
        r.keyChannelFunctions = true;
        r.keyFunction80 = true;
        r.keyPicture = u"";
        return r; }(),
    []{ auto r = Row(u"QV402", ModelKind::Portable);
        r.trunking = true; r.mpt = true; r.extraSettings = true; r.variantE = true; r.advancedEncryption = true; r.digitalVox = true; r.digitalOption3665 = true;
        r.smallZones = true;
        r.keyRecordFunctions = true;
        r.keyFunction80 = true;
        r.keyPicture = u"";
        return r; }(),
};
// clang-format on

} // namespace

namespace ModelCaps {

std::span<const MODEL_CAPS_DATA> All()
{
    return kRows;
}

const MODEL_CAPS_DATA* Find(std::u16string_view model)
{
    for (const MODEL_CAPS_DATA& row : kRows)
        if (row.name == model)
            return &row;
    return nullptr;
}

const MODEL_CAPS_DATA& Current()
{
    static const MODEL_CAPS_DATA kNone{};
    const MODEL_CAPS_DATA* row = Find(g_strRadioModel);
    return row != nullptr ? *row : kNone;
}

std::vector<std::u16string_view> ModelsWith(bool MODEL_CAPS_DATA::*flag)
{
    std::vector<std::u16string_view> names;
    for (const MODEL_CAPS_DATA& row : kRows)
        if (row.*flag)
            names.push_back(row.name);
    return names;
}

std::vector<std::u16string_view> ModelsOfKind(ModelKind kind)
{
    std::vector<std::u16string_view> names;
    for (const MODEL_CAPS_DATA& row : kRows)
        if (row.kind == kind)
            names.push_back(row.name);
    return names;
}

} // namespace ModelCaps
