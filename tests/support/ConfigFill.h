#pragma once
// Fills a configuration to capacity, for the whole-configuration round-trip
// tests and the save/load benchmarks.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "model/MachineData.h"

namespace config_fill {

// Filling a configuration to capacity. Every record is a copy of a valid
// default record, renumbered; names take the full 16 units of their file
// field, so no byte behind a terminator is left to chance.

template <std::size_t N>
inline void SetFullName(char16_t (&field)[N], const std::string& text)
{
    std::fill(std::begin(field), std::end(field), char16_t{0xFFFF});
    for (std::size_t i = 0; i < N && i < text.size(); ++i)
        field[i] = static_cast<char16_t>(static_cast<unsigned char>(text[i]));
    if (text.size() < N)
        field[text.size()] = 0;
}

// A 16-character name: prefix and the number, zero-padded.
inline std::string Name16(const char* prefix, int number)
{
    std::string digits = std::to_string(number);
    std::string name = prefix;
    name += std::string(16 - name.size() - digits.size(), '0') + digits;
    return name;
}

inline int Scaled(int capacity, double fraction)
{
    return std::max(1, static_cast<int>(capacity * fraction + 0.5));
}

// Channels, digital contacts, quick texts, status messages, RX group lists, zones, scan
// lists and roam lists, each to the given fraction of its capacity (lists
// that hold channels hold as many as their file record takes).
inline void FillConventional(CMachineData& c, double fraction)
{
    const CHANNEL_DATA digital = c.m_Channels[0];
    const CHANNEL_DATA analog = c.m_Channels[1];
    const int channels = std::max(2, Scaled(kChannelCapacity, fraction));
    int digitalCount = 0;
    int analogCount = 0;
    for (int n = 1; n <= channels; ++n) {
        const bool isDigital = n % 2 == 1;
        CHANNEL_DATA ch = isDigital ? digital : analog;
        SetFullName(ch.name, Name16(isDigital ? "Digital " : "Analog ", n));
        ch.rxFrequency = g_dRadioMinRxFreq + 0.0125 * (n % 512);
        ch.txFrequency = ch.rxFrequency;
        ch.number = static_cast<std::uint16_t>(n);
        ch.numberInKind = static_cast<std::uint16_t>(isDigital ? ++digitalCount : ++analogCount);
        if (isDigital) {
            ch.contactIndex = static_cast<std::uint16_t>(1 + (n % 512));
            ch.colourCode = static_cast<std::uint8_t>(n % 16);
            // Every second digital channel roams (the roam lists' members),
            // which takes transmit apart from receive.
            if (n % 4 == 1) {
                ch.option3556 = 1;
                ch.txFrequency = ch.rxFrequency + 0.025;
            }
        }
        c.m_Channels[n - 1] = ch;
        c.m_ChannelKinds[n - 1] = isDigital ? 2 : 1;
    }
    g_nDigitalChannelCount = digitalCount;
    g_nAnalogChannelCount = analogCount;

    const DIGITAL_CONTACT_DATA group = c.m_DigitalContacts[1];
    const int contacts = std::max(2, Scaled(512, fraction));
    for (int k = 3; k <= contacts; ++k) {
        DIGITAL_CONTACT_DATA contact = group;
        SetFullName(contact.name, Name16("Contact ", k));
        contact.call_id = static_cast<std::uint32_t>(1000 + k);
        contact.entry_number = static_cast<std::uint16_t>(k);
        c.m_DigitalContacts[k - 1] = contact;
        c.m_DigitalContactIndex[k - 1] = static_cast<std::uint16_t>(k);
    }

    // Quick texts, each in use with its number (a language without the
    // default texts leaves every slot free).
    const int quickTexts = Scaled(10, fraction);
    for (int k = 1; k <= quickTexts; ++k) {
        QUICK_TEXT_DATA& quick = c.m_QuickTexts[k - 1];
        std::fill(std::begin(quick.text), std::end(quick.text), char16_t{0});
        const std::string text = "Quick text " + std::to_string(k);
        std::copy(text.begin(), text.end(), quick.text);
        c.m_QuickTextNumbers[k - 1] = static_cast<std::uint8_t>(k);
    }

    const int messages = Scaled(1024, fraction);
    for (int k = 2; k <= messages; ++k) {
        DMR_STATUS_MSG_DATA message = c.m_DmrStatusMessages[0];
        std::fill(std::begin(message.text), std::end(message.text), char16_t{0});
        const std::string text = "Status message " + std::to_string(k);
        std::copy(text.begin(), text.end(), message.text);
        c.m_DmrStatusMessages[k - 1] = message;
        c.m_DmrStatusCodes[k - 1] = static_cast<std::uint16_t>(k % 256);
        c.m_DmrStatusNumbers[k - 1] = static_cast<std::uint16_t>(k);
        c.m_DmrStatusIndex[k - 1] = static_cast<std::uint16_t>(k);
    }

    const RX_GROUP_LIST_DATA firstList = c.m_RxGroupLists[0];
    const int rxLists = Scaled(32, fraction);
    for (int k = 1; k <= rxLists; ++k) {
        RX_GROUP_LIST_DATA list = firstList;
        SetFullName(list.name, Name16("RX list ", k));
        for (int m = 0; m < 16; ++m)
            list.members[m] = static_cast<std::uint16_t>(1 + (k + m) % contacts);
        list.memberCount = 16;
        list.listNumber = static_cast<std::uint16_t>(k);
        c.m_RxGroupLists[k - 1] = list;
    }

    const ZONE_DATA firstZone = c.m_Zones[0];
    const int zones = Scaled(255, fraction);
    for (int k = 1; k <= zones; ++k) {
        ZONE_DATA zone = firstZone;
        SetFullName(zone.name, Name16("Zone ", k));
        zone.zone_number = static_cast<std::uint16_t>(k);
        zone.member_count = 128;
        for (int m = 0; m < 128; ++m)
            zone.members[m] = static_cast<std::uint16_t>(1 + (k + m) % channels);
        c.m_Zones[k - 1] = zone;
    }

    const SCAN_LIST_DATA firstScan = c.m_ScanLists[0];
    const int scanLists = Scaled(256, fraction);
    for (int k = 1; k <= scanLists; ++k) {
        SCAN_LIST_DATA list = firstScan;
        SetFullName(list.name, Name16("Scan ", k));
        list.list_number = static_cast<std::uint16_t>(k);
        list.member_count = 127;   // what the file record holds
        for (int m = 0; m < 128; ++m)
            list.members[m] = m < 127 ? static_cast<std::uint16_t>(1 + (k + m) % channels) : 0xFFFF;
        c.m_ScanLists[k - 1] = list;
    }

    // There is no default roam list: the values a new list gets on its page.
    // A roam list holds digital channels with roaming, each once.
    const int roaming = (channels + 3) / 4;
    const int roamMembers = std::min(128, roaming);
    const int roamLists = Scaled(255, fraction);
    for (int k = 1; k <= roamLists; ++k) {
        ROAM_LIST_DATA list;
        std::memset(&list, 0xFF, sizeof list);
        list.in_use = 0;
        list.level_a = 12;
        list.level_b = 0;
        list.value_c = 60;
        SetFullName(list.name, Name16("Roam ", k));
        list.list_number = static_cast<std::uint16_t>(k);
        list.member_count = static_cast<std::uint16_t>(roamMembers);
        for (int m = 0; m < roamMembers; ++m)
            list.members[m] = static_cast<std::uint16_t>(1 + 4 * ((k * 3 + m) % roaming));
        c.m_RoamLists[k - 1] = list;
    }
}

// Every PDT contact, every PDT RX group list and monitor group full, and six
// enabled MPT1327 systems with full contact, status and group list tables.
inline void FillTrunking(CMachineData& c)
{
    const PDT_CONTACT_DATA firstContact = c.m_PdtContacts[0];
    for (int slot = 1; slot <= 1024; ++slot) {
        PDT_CONTACT_DATA contact = firstContact;
        SetFullName(contact.name, Name16("PDT ", slot));
        contact.number = static_cast<std::uint32_t>(80020000 + slot);
        contact.call_type = slot % 2 == 1 ? 1 : 0;
        contact.slot_number = static_cast<std::uint16_t>(slot);
        c.m_PdtContacts[slot - 1] = contact;
        c.m_PdtContactRows[slot - 1] = static_cast<std::uint16_t>(slot);
    }

    // A group list (and a monitor group) holds only what it offers: the
    // group contacts, the odd slots, each once.
    PDT_GROUP_LIST_DATA list = c.m_PdtRxGroupLists[0];
    for (int k = 1; k <= 32; ++k) {
        SetFullName(list.name, Name16("PDT list ", k));
        for (int m = 0; m < 512; ++m)
            list.members[m] = static_cast<std::uint16_t>(1 + 2 * ((k * 16 + m) % 512));
        list.member_count = 512;
        list.list_number = static_cast<std::uint16_t>(k);
        c.m_PdtRxGroupLists[k - 1] = list;
        c.m_PdtMonitorGroups[k - 1] = list;
        c.m_PdtRxGroupOrder[k - 1] = static_cast<std::uint8_t>(k);
    }

    for (int s = 0; s < 6; ++s) {
        MPT_SYSTEM_DATA& system = c.m_MptSlots[s];
        system = c.m_MptWork;
        const MPT_CONTACT_DATA firstMpt = system.contacts[0];
        for (int k = 1; k <= 512; ++k) {
            MPT_CONTACT_DATA contact = firstMpt;
            SetFullName(contact.name, Name16("MPT ", s * 1000 + k));
            contact.entry_number = static_cast<std::uint16_t>(k);
            system.contacts[k - 1] = contact;
        }
        MPT_STATUS_BLOCK_DATA& status = system.status_messages;
        for (int k = 1; k <= 32; ++k) {
            std::fill(std::begin(status.texts[k - 1]), std::end(status.texts[k - 1]), char16_t{0});
            const std::string text = "System " + std::to_string(s + 1) + " status " + std::to_string(k);
            std::copy(text.begin(), text.end(), status.texts[k - 1]);
            status.codes[k - 1] = static_cast<std::uint8_t>(k);
            status.numbers[k - 1] = static_cast<std::uint8_t>(k);
        }
        PDT_GROUP_LIST_DATA group = system.group_lists[0];
        for (int k = 1; k <= 32; ++k) {
            SetFullName(group.name, Name16("MPT list ", k));
            for (int m = 0; m < 512; ++m)
                group.members[m] = static_cast<std::uint16_t>(1 + (k + m) % 512);
            group.member_count = 512;
            group.list_number = static_cast<std::uint16_t>(k);
            system.group_lists[k - 1] = group;
            system.group_order[k - 1] = static_cast<std::uint8_t>(k);
        }
        c.m_MptNetworks.enabled[s] = 1;
        SetFullName(c.m_MptNetworks.names[s], Name16("Network ", s + 1));
    }
    // A save first copies the working set into the current system's slot.
    c.m_MptWork = c.m_MptSlots[c.m_MptNetworks.current < 6 ? c.m_MptNetworks.current : 0];
}

} // namespace config_fill
