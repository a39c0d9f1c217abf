#pragma once
// What a configuration load and a template paste share: both read into a
// fresh configuration, take its tables over only when every section has been
// read, and put the globals back when they do not complete.
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>

#include "common/Globals.h"
#include "model/MachineData.h"

// Takes the globals when made and puts them back when it goes out of scope,
// unless done was set first. A section that sets a further global adds it
// here.
struct LoadGlobalsScope
{
    std::u16string radioModel = g_strRadioModel;
    std::uint8_t radioSubType = g_byRadioSubType;
    int signalRegion = g_nSignalRegion;
    int radioFreqNo = g_nRadioFreqNo;
    double minRxFreq = g_dRadioMinRxFreq;
    double maxRxFreq = g_dRadioMaxRxFreq;
    int radioKind = g_nRadioKind;
    int fileFormatVersion = g_nFileFormatVersion;
    int channelCapacity = g_nChannelCapacity;
    int analogChannelCount = g_nAnalogChannelCount;
    int digitalChannelCount = g_nDigitalChannelCount;
    std::uint32_t radioInfoValue = g_nRadioInfoValue;
    int radioInfoFlagA = g_nRadioInfoFlagA;
    int radioInfoFlagB = g_nRadioInfoFlagB;
    int radioInfoFlagC = g_nRadioInfoFlagC;
    std::uint8_t radioLanguage = g_byRadioLanguage;
    std::uint8_t gpsOn = g_bGpsOn;
    std::uint8_t currentMptSystem = g_byCurrentMptSystem;
    std::uint8_t mptFleetSizeFlag = g_byMptFleetSizeFlag;
    std::uint8_t pdtDialModeFlag = g_byPdtDialModeFlag;

    bool done = false;

    LoadGlobalsScope() = default;
    LoadGlobalsScope(const LoadGlobalsScope&) = delete;
    LoadGlobalsScope& operator=(const LoadGlobalsScope&) = delete;
    ~LoadGlobalsScope()
    {
        if (done)
            return;
        g_strRadioModel.swap(radioModel);
        g_byRadioSubType = radioSubType;
        g_nSignalRegion = signalRegion;
        g_nRadioFreqNo = radioFreqNo;
        g_dRadioMinRxFreq = minRxFreq;
        g_dRadioMaxRxFreq = maxRxFreq;
        g_nRadioKind = radioKind;
        g_nFileFormatVersion = fileFormatVersion;
        g_nChannelCapacity = channelCapacity;
        g_nAnalogChannelCount = analogChannelCount;
        g_nDigitalChannelCount = digitalChannelCount;
        g_nRadioInfoValue = radioInfoValue;
        g_nRadioInfoFlagA = radioInfoFlagA;
        g_nRadioInfoFlagB = radioInfoFlagB;
        g_nRadioInfoFlagC = radioInfoFlagC;
        g_byRadioLanguage = radioLanguage;
        g_bGpsOn = gpsOn;
        g_byCurrentMptSystem = currentMptSystem;
        g_byMptFleetSizeFlag = mptFleetSizeFlag;
        g_byPdtDialModeFlag = pdtDialModeFlag;
    }
};

// Takes a table over from the configuration that was read into.
template <class T>
void MoveTable(T& target, T& source)
{
    if constexpr (std::is_trivially_copyable_v<T>)
        std::memcpy(static_cast<void*>(&target), static_cast<const void*>(&source), sizeof(T));
    else
        target = std::move(source);
}
