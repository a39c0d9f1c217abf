// PDT contacts and groups of the trunking models (sub-type above 15), under
// node /20/5:
//
// /20/5/1  slot list of the 1024 PDT contacts (m_PdtContacts), child n for
//          slot n, 96 bytes; the children of free slots are created and then
//          cleared. A contact in use is stored as (little-endian, the rest
//          0xFF):
//             0 32  the first 16 units of the name as they stand
//            32  4  number              36  1  call type
//            37  1  number form         38  2  slot number
//            40  4  options A, B, C, D  44  1  key number (Tier III; else 0)
//            48 44  digit string: Tier III all 44 bytes, otherwise 32
//            95  1  0x5A on Tier III
// /20/5/4  128-byte bitmap of the slots in use (written only).
// /20/5/5  the 1024 places of the common contact list, 8 bytes each.
// /20/5/6  one 1064-byte child per monitor group in use (the group list file
//          record, with the member-list flag at 1060; the members and the
//          member count only when that flag is 1).
//
// The row table m_PdtContactRows (/23/12) is read with the index tables
// before the contacts and checked once they are read.
#include <algorithm>
#include <cstring>
#include <string>

#include "common/Globals.h"
#include "model/DigitalListsCodec.h"
#include "model/MachineData.h"

using namespace digital_lists;

std::uint8_t g_byPdtDialModeFlag = 1;

namespace {

constexpr char kContactsPath[] = "/20/5/1";
constexpr char kCommonContactsPath[] = "/20/5/5";
constexpr char kMonitorGroupsPath[] = "/20/5/6";
constexpr std::uint16_t kContactsId = 1;
constexpr std::uint16_t kContactMapId = 4;
constexpr std::uint16_t kCommonContactsId = 5;
constexpr std::uint16_t kMonitorGroupsId = 6;

constexpr int kContactCount = 1024;
constexpr std::size_t kContactRecordSize = 96;
constexpr std::size_t kContactMapSize = kContactCount / 8;
constexpr std::size_t kNameUnits = 16;
constexpr std::size_t kDigitsOffset = 48;
constexpr std::size_t kTierIIIDigits = 44;
constexpr std::size_t kPdtDigits = 32;
constexpr std::size_t kTierIIIMarkOffset = 95;
constexpr std::uint8_t kTierIIIMark = 0x5A;
constexpr std::uint8_t kMaxKeyNumber = 128;

constexpr std::size_t kCommonContactsSize = 8 * kContactCount;

constexpr int kMonitorGroupCount = 32;
constexpr std::size_t kMembersOffset = 32;
constexpr std::size_t kMemberCountOffset = 1056;
constexpr std::size_t kListNumberOffset = 1058;
constexpr std::size_t kMemberListFlagOffset = 1060;

bool IsTierIII() { return g_byRadioSubType == 50 || g_byRadioSubType == 52; }

// The digit bytes a file record holds for the selected sub-type.
std::size_t FileDigitCount() { return IsTierIII() ? kTierIIIDigits : kPdtDigits; }

bool IsSlotNumber(unsigned number) { return number >= 1 && number <= kContactCount; }

bool InUse(const PDT_CONTACT_DATA& contact) { return IsSlotNumber(contact.slot_number); }

bool IsListNumber(unsigned number) { return number >= 1 && number <= kMonitorGroupCount; }

// Number and name of contact 1 of a new contact table, by dial mode.
struct DEFAULT_PDT_CONTACT_DATA
{
    std::uint32_t number;
    std::u16string name;
};

DEFAULT_PDT_CONTACT_DATA DefaultContactFor(int dialMode)
{
    switch (dialMode) {
    case 2:
        if (g_byPdtDialModeFlag == 1)
            return {2005501900, u"2005501900"};
        return {200235190, u"200235190"};
    case 3:
        return {1, u"0000001"};
    case 4:
        return {1, u"00000001"};
    default:
        return {80020900, u"80020900"};
    }
}

} // namespace

// ---------------------------------------------------------------------------
// All PDT defaults

void CMachineData::SetDefaultPdtSections()
{
    SetDefaultPdtRxGroupLists();
    ResetPdtRxGroupOrder();
    SetDefaultPdtContacts(0);
    ClearPdtMonitorGroups();
    SetDefaultPdtCommonContacts();
    SetDefaultPdtBase();
    // Network, scan, dialling (SectionPdtNetwork.cpp), system and Tier III
    // timers (SectionPdtSystem.cpp).
    SetDefaultPdtNetwork();
    SetDefaultPdtHunting();
    SetDefaultPdtFixedChannels();
    SetDefaultPdtFlexChannels();
    SetDefaultPdtEnhancedChannels();
    SetDefaultPdtFixedExtension();
    SetDefaultPdtDialMode();
    SetDefaultPdt1343Scheme(1);
    SetDefaultPdtSystem();
    SetDefaultT3Timers();
}

// ---------------------------------------------------------------------------
// Contacts /20/5/1 and their bitmap /20/5/4

void CMachineData::SetDefaultPdtContacts(int dialMode)
{
    std::memset(m_PdtContacts, 0xFF, sizeof m_PdtContacts);
    std::memset(m_PdtContactRows, 0xFF, sizeof m_PdtContactRows);

    const DEFAULT_PDT_CONTACT_DATA first = DefaultContactFor(dialMode);
    PDT_CONTACT_DATA& contact = m_PdtContacts[0];
    SetTextField(contact.name, first.name);
    contact.number = first.number;
    contact.call_type = 1;
    contact.number_form = 0;
    contact.slot_number = 1;
    contact.option_a = 0;
    contact.option_b = 0;
    contact.option_c = 0;
    contact.option_d = 0xFF;
    contact.key_number = 0;
    contact.digits[0] = 0;
    m_PdtContactRows[0] = 1;
}

bool CMachineData::WritePdtContacts(std::uint32_t parent)
{
    const std::uint32_t list =
        TreeFileCreateNode(m_pFile, parent, kTreeModeChild, kContactsId, 0, kContactCount);
    if (list == 0)
        return false;

    const bool tierIII = IsTierIII();
    const std::size_t digitCount = FileDigitCount();
    std::uint8_t map[kContactMapSize] = {};
    for (int slot = 0; slot < kContactCount; ++slot) {
        const std::uint32_t child = TreeFileCreateNode(m_pFile, list, kTreeModeChild,
                                                       static_cast<std::uint16_t>(slot + 1),
                                                       kContactRecordSize, 0);
        if (child == 0)
            return false;
        const PDT_CONTACT_DATA& contact = m_PdtContacts[slot];
        if (!InUse(contact)) {
            if (TreeFileClearNode(m_pFile, child) != 0)
                return false;
            continue;
        }
        std::uint8_t data[kContactRecordSize];
        std::memset(data, 0xFF, sizeof data);
        PutUnits(data + 0, contact.name, kNameUnits);
        PutU32(data + 32, contact.number);
        data[36] = contact.call_type;
        data[37] = contact.number_form;
        // The record's own slot: a slot field naming another slot would make
        // the loader put the contact over that one.
        PutU16(data + 38, static_cast<std::uint16_t>(slot + 1));
        data[40] = contact.option_a;
        data[41] = contact.option_b;
        data[42] = contact.option_c;
        data[43] = contact.option_d;
        data[44] = tierIII ? contact.key_number : 0;
        std::memcpy(data + kDigitsOffset, contact.digits, digitCount);
        if (tierIII)
            data[kTierIIIMarkOffset] = kTierIIIMark;
        if (WriteNodeData(m_pFile, child, data, sizeof data) != static_cast<int>(sizeof data))
            return false;
        SetMapBit(map, static_cast<std::size_t>(slot));
    }

    const std::uint32_t mapNode =
        TreeFileCreateNode(m_pFile, parent, kTreeModeChild, kContactMapId, kContactMapSize, 0);
    return mapNode != 0 && WriteNodeData(m_pFile, mapNode, map, sizeof map) == static_cast<int>(sizeof map);
}

bool CMachineData::ReadPdtContacts()
{
    const std::uint32_t list = TreeFileFindNode(m_pFile, kContactsPath);
    if (list == 0) {
        SetDefaultPdtContacts(0);
        return true;
    }
    std::uint32_t child = TreeFileFirstChild(m_pFile, list, kTreeStateWritten);
    // The contact page always keeps one contact: a list without any is damaged.
    if (child == 0)
        return false;

    std::memset(m_PdtContacts, 0xFF, sizeof m_PdtContacts);
    const std::size_t digitCount = FileDigitCount();
    for (int read = 0; child != 0 && read < kContactCount;
         ++read, child = TreeFileNextSibling(m_pFile, child, kTreeStateWritten)) {
        std::uint8_t data[kContactRecordSize];
        if (TreeFileReadNodeData(m_pFile, child, data, sizeof data) != static_cast<std::int64_t>(sizeof data))
            return false;
        const std::uint16_t slot = GetU16(data + 38);
        if (!IsSlotNumber(slot))
            return false;

        PDT_CONTACT_DATA& contact = m_PdtContacts[slot - 1];
        std::memset(&contact, 0xFF, sizeof contact);
        SetTextField(contact.name, TextOfUnits(data + 0, kNameUnits));
        contact.number = GetU32(data + 32);
        contact.call_type = data[36];
        contact.number_form = data[37];
        contact.slot_number = slot;
        // Options A, B and C have no column on the contact page: whatever the
        // file holds, they come back as 0.
        contact.option_a = 0;
        contact.option_b = 0;
        contact.option_c = 0;
        contact.option_d = data[43];
        contact.key_number = data[44] > kMaxKeyNumber ? 0 : data[44];
        std::memcpy(contact.digits, data + kDigitsOffset, digitCount);
        // A digit string that fills its whole file field has no end mark:
        // it gets one right behind it, inside the memory field.
        if (std::memchr(contact.digits, 0, digitCount) == nullptr)
            contact.digits[digitCount] = 0;
    }

    RepairDisplayIndex(
        m_PdtContactRows, kContactCount,
        [this](std::size_t slot) { return InUse(m_PdtContacts[slot]); }, g_nFileFormatVersion);
    return true;
}

// ---------------------------------------------------------------------------
// Common contacts /20/5/5

void CMachineData::SetDefaultPdtCommonContacts()
{
    std::memset(m_PdtCommonContacts, 0xFF, sizeof m_PdtCommonContacts);
}

bool CMachineData::WritePdtCommonContacts(std::uint32_t parent)
{
    std::string data(kCommonContactsSize, '\xFF');
    auto* bytes = reinterpret_cast<std::uint8_t*>(data.data());
    for (int k = 0; k < kContactCount; ++k) {
        const PDT_COMMON_CONTACT_DATA& place = m_PdtCommonContacts[k];
        PutU16(bytes + 8 * k, place.contact_slot);
        std::memcpy(bytes + 8 * k + 2, place.unused, sizeof place.unused);
    }
    const std::uint32_t node = TreeFileCreateNode(m_pFile, parent, kTreeModeChild, kCommonContactsId,
                                                  kCommonContactsSize, 0);
    return node != 0
        && WriteNodeData(m_pFile, node, bytes, kCommonContactsSize) == static_cast<int>(kCommonContactsSize);
}

bool CMachineData::ReadPdtCommonContacts()
{
    const std::uint32_t node = TreeFileFindNode(m_pFile, kCommonContactsPath);
    if (node == 0) {
        SetDefaultPdtCommonContacts();
        return true;
    }
    std::string data(kCommonContactsSize, '\xFF');
    auto* bytes = reinterpret_cast<std::uint8_t*>(data.data());
    if (TreeFileReadNodeData(m_pFile, node, bytes, kCommonContactsSize)
        != static_cast<std::int64_t>(kCommonContactsSize))
        return false;
    for (int k = 0; k < kContactCount; ++k) {
        PDT_COMMON_CONTACT_DATA& place = m_PdtCommonContacts[k];
        place.contact_slot = GetU16(bytes + 8 * k);
        std::memcpy(place.unused, bytes + 8 * k + 2, sizeof place.unused);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Monitor groups /20/5/6

void CMachineData::ClearPdtMonitorGroups()
{
    std::memset(m_PdtMonitorGroups, 0xFF, sizeof m_PdtMonitorGroups);
}

bool CMachineData::WritePdtMonitorGroups(std::uint32_t parent)
{
    int count = 0;
    for (const PDT_GROUP_LIST_DATA& group : m_PdtMonitorGroups)
        if (group.in_use == 0)
            ++count;
    const std::uint32_t node = TreeFileCreateNode(m_pFile, parent, kTreeModeChild, kMonitorGroupsId, 0,
                                                  static_cast<std::uint16_t>(count));
    if (node == 0)
        return false;

    std::uint16_t childId = 0;
    std::uint8_t record[kPdtGroupListRecordSize];
    for (int i = 0; i < kMonitorGroupCount; ++i) {
        PDT_GROUP_LIST_DATA group = m_PdtMonitorGroups[i];
        if (group.in_use != 0)
            continue;
        // A list number the loader would refuse is stored as the group's own.
        if (!IsListNumber(group.list_number))
            group.list_number = static_cast<std::uint16_t>(i + 1);
        PdtGroupListToRecord(group, record);
        if (group.member_list_flag != 1) {
            std::memset(record + kMembersOffset, 0xFF, kMemberCountOffset - kMembersOffset);
            PutU16(record + kMemberCountOffset, 0xFFFF);
        }
        record[kMemberListFlagOffset] = group.member_list_flag;
        const std::uint32_t child = TreeFileCreateNode(m_pFile, node, kTreeModeChild, ++childId,
                                                       kPdtGroupListRecordSize, 0);
        if (child == 0
            || WriteNodeData(m_pFile, child, record, sizeof record) != static_cast<int>(sizeof record))
            return false;
    }
    return true;
}

bool CMachineData::ReadPdtMonitorGroups()
{
    const std::uint32_t node = TreeFileFindNode(m_pFile, kMonitorGroupsPath);
    if (node == 0) {
        ClearPdtMonitorGroups();
        return true;
    }
    ClearPdtMonitorGroups();

    std::uint32_t child = TreeFileFirstChild(m_pFile, node, kTreeStateWritten);
    for (int read = 0; child != 0 && read < kMonitorGroupCount;
         ++read, child = TreeFileNextSibling(m_pFile, child, kTreeStateWritten)) {
        std::uint8_t record[kPdtGroupListRecordSize];
        if (TreeFileReadNodeData(m_pFile, child, record, sizeof record)
            != static_cast<std::int64_t>(sizeof record))
            return false;
        const std::uint16_t number = GetU16(record + kListNumberOffset);
        if (!IsListNumber(number))
            return false;

        PDT_GROUP_LIST_DATA group;
        std::memset(&group, 0xFF, sizeof group);
        if (PdtGroupListFromRecord(record, group) != number - 1)
            return false;
        group.member_list_flag = record[kMemberListFlagOffset];
        if (group.member_list_flag != 1) {
            std::fill(std::begin(group.members), std::end(group.members), std::uint16_t{0xFFFF});
            group.member_count = 0xFFFF;
        }
        m_PdtMonitorGroups[number - 1] = group;
    }
    return true;
}
