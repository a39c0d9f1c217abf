#pragma once
// Fixtures shared by the configuration model tests.
#include <cstdint>
#include <string>

#include "common/Globals.h"
#include "common/LangText.h"
#include "model/LoadCommon.h"
#include "model/MachineData.h"

// Saves and restores every global a configuration load or default touches:
// those a load puts back when it fails, and the language offset.
class ConfigGlobalsGuard
{
public:
    ~ConfigGlobalsGuard() { g_LangOffset = m_langOffset; }

private:
    LoadGlobalsScope m_globals;  // never done: it always puts them back
    int m_langOffset = g_LangOffset;
};

// The radio a test selects. The members follow the selection globals; a test
// names the ones it needs, in this order.
struct RADIO_SELECTION_DATA
{
    std::u16string model;
    std::uint8_t subType = 0x04;
    int region = 4;
    int freqNo = 0;
    double minMhz = 136.0;
    double maxMhz = 174.0;
    int kind = 0;
    int fileFormatVersion = -1; // -1: left as it is
};

// Selects the radio: model, sub-type, signalling region, band and kind, with
// the radio information values a new configuration starts with.
inline void SelectRadio(const RADIO_SELECTION_DATA& r)
{
    g_strRadioModel = r.model;
    g_byRadioSubType = r.subType;
    g_nSignalRegion = r.region;
    g_nRadioFreqNo = r.freqNo;
    g_dRadioMinRxFreq = r.minMhz;
    g_dRadioMaxRxFreq = r.maxMhz;
    g_nRadioKind = r.kind;
    g_nRadioInfoValue = 49950000;
    g_nRadioInfoFlagA = 0;
    g_nRadioInfoFlagB = 0;
    g_nRadioInfoFlagC = 0;
    if (r.fileFormatVersion >= 0)
        g_nFileFormatVersion = r.fileFormatVersion;
}
