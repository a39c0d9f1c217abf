#include "pages/channels/ChannelUpkeep.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIds.h"
#include "pages/channels/ChannelTable.h"
#include "shell/MainFrame.h"
#include "shell/PageBase.h"
#include "shell/PageHost.h"

namespace ChannelUpkeep {

namespace {

constexpr std::uint16_t kNone16 = 0xFFFF;
constexpr int kGroupCall = 1;

// The named operations of each page class.
using OperationMap = std::map<std::string, PageReload, std::less<>>;
std::map<std::string, OperationMap, std::less<>>& Operations()
{
    static std::map<std::string, OperationMap, std::less<>> operations;
    return operations;
}

PageFinder& Finder()
{
    static PageFinder finder;
    return finder;
}

CPageBase* FindOpenPage(std::string_view pageClass)
{
    if (Finder())
        return Finder()(pageClass);
    if (g_pMainFrame == nullptr || g_pMainFrame->PageHost() == nullptr)
        return nullptr;
    return g_pMainFrame->PageHost()->FindPage(pageClass);
}

template <typename T>
void FillFF(T& value)
{
    std::memset(static_cast<void*>(&value), 0xFF, sizeof value);
}

// Removes the first of the first `count` members equal to n.
bool RemoveMember(std::uint16_t (&members)[128], std::uint16_t& count, int n)
{
    const int used = std::min<int>(count, 128);
    for (int i = 0; i < used; ++i) {
        if (members[i] != n)
            continue;
        for (int j = i; j + 1 < used; ++j)
            members[j] = members[j + 1];
        members[used - 1] = kNone16;
        --count;
        return true;
    }
    return false;
}

} // namespace

void RegisterReload(std::string_view pageClass, PageReload reload)
{
    RegisterOperation(pageClass, kReloadOperation, std::move(reload));
}

void RegisterOperation(std::string_view pageClass, std::string_view name, PageReload operation)
{
    if (operation) {
        Operations()[std::string(pageClass)][std::string(name)] = std::move(operation);
        return;
    }
    const auto page = Operations().find(pageClass);
    if (page == Operations().end())
        return;
    if (auto it = page->second.find(name); it != page->second.end())
        page->second.erase(it);
    if (page->second.empty())
        Operations().erase(page);
}

PageFinder SetPageFinder(PageFinder finder)
{
    PageFinder previous = std::move(Finder());
    Finder() = std::move(finder);
    return previous;
}

void ReloadIfOpen(std::string_view pageClass)
{
    RunIfOpen(pageClass, kReloadOperation);
}

bool RunIfOpen(std::string_view pageClass, std::string_view name)
{
    const auto page = Operations().find(pageClass);
    if (page == Operations().end())
        return false;
    const auto it = page->second.find(name);
    if (it == page->second.end() || !it->second)
        return false;
    CPageBase* open = FindOpenPage(pageClass);
    if (open == nullptr)
        return false;
    it->second(open);
    return true;
}

bool CloseIfOpen(std::string_view pageClass)
{
    CPageBase* page = FindOpenPage(pageClass);
    if (page == nullptr)
        return false;
    page->CloseParentFrame();
    return true;
}

bool RemoveZoneMember(ZONE_DATA& zone, int n)
{
    if (!RemoveMember(zone.members, zone.member_count, n))
        return false;
    if (zone.member_count == 0)
        FillFF(zone);
    return true;
}

bool RemoveScanListMember(SCAN_LIST_DATA& list, int n)
{
    return RemoveMember(list.members, list.member_count, n);
}

bool RemoveRoamListMember(ROAM_LIST_DATA& list, int n)
{
    if (!RemoveMember(list.members, list.member_count, n))
        return false;
    if (list.member_count == 0)
        FillFF(list);
    return true;
}

void RemoveFromZones(CMachineData& md, int n)
{
    for (ZONE_DATA& zone : md.m_Zones)
        if (zone.in_use == 0)
            RemoveZoneMember(zone, n);
}

void ClearGeneralSettingsChoices(CMachineData& md, int n)
{
    GENERAL_SETTINGS_DATA& gs = md.m_GeneralSettings;
    auto clear = [n](std::uint8_t& zone, std::uint16_t& channel) {
        if (channel == n) {
            channel = kNone16;
            zone = 0xFF;
        }
    };
    clear(gs.zone_a, gs.channel_a);
    clear(gs.zone_b, gs.channel_b);
    clear(gs.zone_c, gs.channel_c);
}

void RemoveFromScanLists(CMachineData& md, int n)
{
    for (SCAN_LIST_DATA& list : md.m_ScanLists) {
        if (list.in_use != 0)
            continue;
        RemoveScanListMember(list, n);
        if (list.designated_channel == n) {
            list.designated_channel = kNone16;
            list.designated_mode = 0;
        }
        if (list.priority_channel_1 == n) {
            list.priority_channel_1 = kNone16;
            list.priority_mode_1 = 0;
        }
        if (list.priority_channel_2 == n) {
            list.priority_channel_2 = kNone16;
            list.priority_mode_2 = 0;
        }
    }
}

void RemoveFromRoamLists(CMachineData& md, int n)
{
    for (int k = 0; k < static_cast<int>(std::size(md.m_RoamLists)); ++k) {
        ROAM_LIST_DATA& list = md.m_RoamLists[k];
        if (list.in_use == 0 && RemoveRoamListMember(list, n) && list.in_use != 0)
            ClearRoamListReferences(md, k + 1);
    }
}

bool ClearZoneChoices(CMachineData& md, int zone, int member)
{
    GENERAL_SETTINGS_DATA& gs = md.m_GeneralSettings;
    bool changed = false;
    auto clear = [&](std::uint8_t& z, std::uint16_t& channel) {
        if (z != zone || (member != 0 && channel != member))
            return;
        z = 0xFF;
        channel = kNone16;
        changed = true;
    };
    clear(gs.zone_a, gs.channel_a);
    clear(gs.zone_b, gs.channel_b);
    clear(gs.zone_c, gs.channel_c);
    if (member == 0) {
        for (std::uint16_t* home : {&gs.home_zone_a, &gs.home_zone_b}) {
            if (*home == zone) {
                *home = 255;
                changed = true;
            }
        }
    }
    return changed;
}

namespace {

template <typename Field>
int ClearListReferences(CMachineData& md, int list, Field field)
{
    int changed = 0;
    for (CHANNEL_DATA& ch : md.m_Channels) {
        if (ch.number < 1 || ch.number > kChannelCapacity || ch.*field != list)
            continue;
        ch.*field = 0;
        ++changed;
    }
    return changed;
}

} // namespace

int ClearScanListReferences(CMachineData& md, int list)
{
    return ClearListReferences(md, list, &CHANNEL_DATA::scanList);
}

int ClearRoamListReferences(CMachineData& md, int list)
{
    return ClearListReferences(md, list, &CHANNEL_DATA::roamList);
}

void ReloadZoneChoicePages()
{
    ReloadIfOpen(kZoneChannelPage);
    ReloadIfOpen(kAudioPage);
}

void ReloadChannelListPages(bool analogToo)
{
    if (analogToo)
        ReloadIfOpen(kAnalogListPage);
    ReloadIfOpen(kDigitalListPage);
}

void ClearEmergencyChannel(EMERGENCY_SYSTEM_DATA (&systems)[32], int n)
{
    for (EMERGENCY_SYSTEM_DATA& system : systems)
        if (system.unusedFlag == 0 && system.revertChannel == n)
            system.revertChannel = 0;
}

void ClearEmergencyChannel(ANALOG_EMERGENCY_DATA (&systems)[32], int n)
{
    for (ANALOG_EMERGENCY_DATA& system : systems)
        if (system.unusedFlag == 0 && system.revertChannel == n)
            system.revertChannel = 0;
}

void ApplyDigitalEmergencyRule(CMachineData& md, int n)
{
    const int replacement = md.FindChannelByContactType(n, kGroupCall);
    const bool anyGroupChannel = md.FindChannelByContactType(0, kGroupCall) != kNone16;
    for (EMERGENCY_SYSTEM_DATA& system : md.m_DigitalEmergency) {
        if (system.unusedFlag != 0)
            continue;
        if (system.revertChannel == n) {
            if (replacement != kNone16)
                system.revertChannel = static_cast<std::uint16_t>(replacement);
            else
                FillFF(system);
        } else if (system.revertChannel == 0 && !anyGroupChannel) {
            FillFF(system);
        }
    }
}

void RemoveAnalogChannelReferences(CMachineData& md, int n)
{
    RemoveFromZones(md, n);
    ReloadIfOpen(kZonePage);
    ClearGeneralSettingsChoices(md, n);
    ReloadIfOpen(kZoneChannelPage);
    RemoveFromScanLists(md, n);
    ReloadIfOpen(kScanListPage);
    ClearEmergencyChannel(md.m_FiveToneEmergency, n);
    ReloadIfOpen(kFiveToneEmergencyPage);
    ClearEmergencyChannel(md.m_MdcEmergency, n);
    ReloadIfOpen(kMdcEmergencyPage);
    ClearEmergencyChannel(md.m_AnalogEmergency, n);
    ReloadIfOpen(kAnalogEmergencyPage);
}

void RemoveDigitalChannelReferences(CMachineData& md, int n)
{
    RemoveFromZones(md, n);
    ReloadIfOpen(kZonePage);
    RemoveFromRoamLists(md, n);
    ReloadIfOpen(kRoamListPage);
    ClearGeneralSettingsChoices(md, n);
    ReloadIfOpen(kZoneChannelPage);
    RemoveFromScanLists(md, n);
    ReloadIfOpen(kScanListPage);
    ReloadIfOpen(kLeaderPriorityPage);
    ApplyDigitalEmergencyRule(md, n);
    ReloadIfOpen(kDigitalEmergencyPage);
}

void RefreshAnalogDependents()
{
    for (const char* page : {kZonePage, kZoneChannelPage, kScanListPage, kFiveToneEmergencyPage, kMdcEmergencyPage,
                             kAnalogEmergencyPage})
        ReloadIfOpen(page);
}

void RefreshDigitalDependents()
{
    for (const char* page : {kZonePage, kZoneChannelPage, kScanListPage, kDigitalEmergencyPage, kRoamListPage,
                             kLeaderPriorityPage})
        ReloadIfOpen(page);
}

void ReassignEmergencySystemsOnContactChange(CMachineData& md, int n, int newContact, int oldContact)
{
    auto inUse = [&md](int k) {
        if (k < 1 || k > 512)
            return false;
        const std::uint16_t entry = md.m_DigitalContacts[k - 1].entry_number;
        return entry >= 1 && entry <= 512;
    };
    if (!inUse(oldContact)) {
        ReloadIfOpen(kDigitalEmergencyPage);
        return;
    }
    if (inUse(newContact) && md.m_DigitalContacts[newContact - 1].call_type == kGroupCall)
        return;
    ApplyDigitalEmergencyRule(md, n);
    ReloadIfOpen(kDigitalEmergencyPage);
}

void ReassignEmergencySystemsForRxOnly(CMachineData& md, int n)
{
    const int replacement = md.FindChannelByContactType(n, kGroupCall);
    for (EMERGENCY_SYSTEM_DATA& system : md.m_DigitalEmergency) {
        if (system.unusedFlag != 0 || (system.revertChannel != n && system.revertChannel != 0))
            continue;
        if (replacement != kNone16)
            system.revertChannel = static_cast<std::uint16_t>(replacement);
        else
            FillFF(system);
    }
    ReloadIfOpen(kDigitalEmergencyPage);
}

} // namespace ChannelUpkeep
