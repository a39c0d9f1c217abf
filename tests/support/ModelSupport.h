#pragma once
// Fixtures shared by the configuration model tests.
#include <cstdint>
#include <string>

#include "common/Globals.h"
#include "common/LangText.h"
#include "model/MachineData.h"

// Saves and restores every global a configuration load or default touches.
class ConfigGlobalsGuard
{
public:
    ~ConfigGlobalsGuard()
    {
        g_strRadioModel = m_model;
        g_byRadioSubType = m_subType;
        g_nSignalRegion = m_region;
        g_nRadioFreqNo = m_freqNo;
        g_dRadioMinRxFreq = m_min;
        g_dRadioMaxRxFreq = m_max;
        g_nRadioKind = m_kind;
        g_nFileFormatVersion = m_version;
        g_nChannelCapacity = m_capacity;
        g_nAnalogChannelCount = m_analog;
        g_nDigitalChannelCount = m_digital;
        g_nRadioInfoValue = m_infoValue;
        g_nRadioInfoFlagA = m_flagA;
        g_nRadioInfoFlagB = m_flagB;
        g_nRadioInfoFlagC = m_flagC;
        g_byRadioLanguage = m_language;
        g_LangOffset = m_langOffset;
        g_bGpsOn = m_gpsOn;
        g_byCurrentMptSystem = m_currentMptSystem;
        g_byMptFleetSizeFlag = m_mptFleetSizeFlag;
        g_byPdtDialModeFlag = m_pdtDialModeFlag;
    }

private:
    std::u16string m_model = g_strRadioModel;
    std::uint8_t m_subType = g_byRadioSubType;
    int m_region = g_nSignalRegion;
    int m_freqNo = g_nRadioFreqNo;
    double m_min = g_dRadioMinRxFreq;
    double m_max = g_dRadioMaxRxFreq;
    int m_kind = g_nRadioKind;
    int m_version = g_nFileFormatVersion;
    int m_capacity = g_nChannelCapacity;
    int m_analog = g_nAnalogChannelCount;
    int m_digital = g_nDigitalChannelCount;
    std::uint32_t m_infoValue = g_nRadioInfoValue;
    int m_flagA = g_nRadioInfoFlagA;
    int m_flagB = g_nRadioInfoFlagB;
    int m_flagC = g_nRadioInfoFlagC;
    std::uint8_t m_language = g_byRadioLanguage;
    int m_langOffset = g_LangOffset;
    std::uint8_t m_gpsOn = g_bGpsOn;
    std::uint8_t m_currentMptSystem = g_byCurrentMptSystem;
    std::uint8_t m_mptFleetSizeFlag = g_byMptFleetSizeFlag;
    std::uint8_t m_pdtDialModeFlag = g_byPdtDialModeFlag;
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
