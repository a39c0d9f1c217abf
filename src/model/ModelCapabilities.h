#pragma once
// One capability row per radio model: what kind of radio it is, which file
// layout groups it belongs to and which features its pages, menus, trees and
// sections offer. Pages and menus ask the row of the selected model
// (ModelCaps::Current()) instead of naming models; the model groups of the
// file layout (ModelGroups.h) are checked against these rows by a test.
#include <span>
#include <string_view>
#include <vector>

enum class ModelKind
{
    Portable,
    Mobile,
    Other, // a model without a row
};

struct MODEL_CAPS_DATA
{
    std::u16string_view name;
    ModelKind kind = ModelKind::Other;
    // File layout groups.
    bool trunking = false;          // can be a PDT / Tier III radio
    bool mpt = false;               // carries MPT1327 systems
    bool monitorGroupSave = false;  // PDT monitor groups saved
    bool monitorGroupLoad = false;  // PDT monitor groups loaded
    bool extraSettings = false;     // general settings item /2/1/22
    bool pdtProtocol = false;       // the signalling block carries the PDT protocol
    bool largeReserved = false;     // files carry /8/28 and /8/29
    bool variantE = false;          // the PDT system block defaults to variant 'e'
    // Features.
    bool railway = false;           // railway channels and their editor; call type of digital channels
    bool phoneSystems = false;      // digital channels name a phone system
    bool advancedEncryption = false; // the advanced encryption type (sub-types above 15)
    bool singleFrequencyRepeater = false; // digital channels: single frequency repeater in place of VOX
    bool digitalVox = false;        // digital channels: the VOX check
    bool digitalOption3665 = false; // digital channels: option 3665 (not on PDT sub-types)
    bool loudSpeaker = false;       // the louder speaker, lower microphone gains; personality wording
    bool obrMenu = false;           // the OBR menu page variant
    bool highPower = false;         // high power mobile
    bool menuEntry17 = false;       // the radio menu always shows entry 17
    bool rekeyOne = false;          // new channels start with rekey time 1
    // Zones hold 16 members (else 128); with smallZonesBandException >= 0 the
    // band index (g_nRadioFreqNo) of that value gives 128 again.
    bool smallZones = false;
    int smallZonesBandException = -1;
    // Programmable keys (function codes of the key pages).
    bool keyRecordFunctions = false;  // codes 62, 63 (and 77 on portables)
    bool keyPdtFunctions = false;     // codes 81, 82 in the PDT sub-types 18 and 20, which then lack 62, 63, 77
    bool keyNoCode6 = false;          // code 6 is not offered
    bool keyRailwayFunctions = false; // the railway codes 64..72, 84, key SK3, a second key time up to 8.0 s
    bool keyChannelFunctions = false; // codes 73..76
    bool keyFunction80 = false;       // code 80 in the sub-types 50 and 52
    bool keyFunction83 = false;       // code 83
    bool keySideKeysLack78 = false;   // the side (mobile: front) keys offer neither 78 nor 79
    bool keyChannelSwitch = false;    // code 73 (text 1533) as second function of SK1, SK2 outside band 3
    std::u16string_view keyPicture = u"Velko005.jpg"; // the portable key page's radio picture; empty for none
};

namespace ModelCaps {

// Every model row, in the order of the file layout's known models.
std::span<const MODEL_CAPS_DATA> All();
// The row of a model; null for a model without one.
const MODEL_CAPS_DATA* Find(std::u16string_view model);
// The row of the selected model (g_strRadioModel); a row with every feature
// off and kind Other when the model has none.
const MODEL_CAPS_DATA& Current();
// The models whose row has the flag set, in row order.
std::vector<std::u16string_view> ModelsWith(bool MODEL_CAPS_DATA::*flag);
// The models of a kind, in row order.
std::vector<std::u16string_view> ModelsOfKind(ModelKind kind);

} // namespace ModelCaps
