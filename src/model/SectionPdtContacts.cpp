// PDT contacts and groups of the trunking models (sub-type above 15), under
// node /20/5:
//
// /20/5/1  slot list of the 1024 PDT contacts (m_PdtContacts), child n for
//          slot n, 96 bytes; the children of free slots are created and then
//          cleared. A contact in use is stored by kPdtContactLayout, or
//          kTierIIIContactLayout on Tier III.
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
#include "model/RecordLayout.h"

using namespace digital_lists;
using namespace record_layout;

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

// A contact record: Tier III files keep the key number, 44 digit bytes and a
// mark; the others 32 digit bytes and a key byte of 0.
#define PDT_CONTACT_HEAD                                                                           \
    RL_TEXT(0, kNameUnits, name), RL_NUM(32, 4, number), RL_NUM(36, 1, call_type),                 \
        RL_NUM(37, 1, number_form), RL_NUM(38, 2, slot_number), RL_NUM(40, 1, option_a),           \
        RL_NUM(41, 1, option_b), RL_NUM(42, 1, option_c), RL_NUM(43, 1, option_d),                 \
        RL_NUM(44, 1, key_number), RL_FILL(45, 3, 0xFF)
RECORD_LAYOUT(kTierIIIContactLayout, PDT_CONTACT_DATA, kContactRecordSize,
              PDT_CONTACT_HEAD,
              RL_RAW(kDigitsOffset, kTierIIIDigits, digits),
              RL_FILL(92, 3, 0xFF),
              RL_FILL(kTierIIIMarkOffset, 1, kTierIIIMark));
RECORD_LAYOUT(kPdtContactLayout, PDT_CONTACT_DATA, kContactRecordSize,
              PDT_CONTACT_HEAD,
              RL_RAW(kDigitsOffset, kPdtDigits, digits),
              RL_FILL(80, 16, 0xFF));
#undef PDT_CONTACT_HEAD

const Layout& ContactLayout() { return IsTierIII() ? kTierIIIContactLayout : kPdtContactLayout; }

RECORD_LAYOUT(kCommonContactLayout, PDT_COMMON_CONTACT_DATA, 8,
              RL_NUM(0, 2, contact_slot),
              RL_RAW(2, 6, unused));

// A monitor group: the group list record with the member-list flag at 1060.
RECORD_LAYOUT(kMonitorGroupLayout, PDT_GROUP_LIST_DATA, CMachineData::kPdtGroupListRecordSize,
              RL_TEXT(0, kNameUnits, name),
              RL_NUMS(kMembersOffset, 2, members),
              RL_NUM(kMemberCountOffset, 2, member_count),
              RL_NUM(kListNumberOffset, 2, list_number),
              RL_NUM(kMemberListFlagOffset, 1, member_list_flag),
              RL_FILL(1061, 3, 0xFF));

constexpr const Layout* kLayouts[] = {&kTierIIIContactLayout, &kPdtContactLayout, &kCommonContactLayout,
                                      &kMonitorGroupLayout};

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

std::span<const Layout* const> record_layout::PdtContactsLayouts()
{
    return kLayouts;
}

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
    std::uint8_t map[kContactMapSize] = {};
    std::uint8_t data[kContactRecordSize];
    for (int slot = 0; slot < kContactCount; ++slot) {
        const std::uint32_t child = TreeFileCreateNode(m_pFile, list, kTreeModeChild,
                                                       static_cast<std::uint16_t>(slot + 1),
                                                       kContactRecordSize, 0);
        if (child == 0)
            return false;
        PDT_CONTACT_DATA contact = m_PdtContacts[slot];
        if (!InUse(contact)) {
            if (TreeFileClearNode(m_pFile, child) != 0)
                return false;
            continue;
        }
        // The record's own slot: a slot field naming another slot would make
        // the loader put the contact over that one.
        contact.slot_number = static_cast<std::uint16_t>(slot + 1);
        if (!tierIII)
            contact.key_number = 0;
        Encode(ContactLayout(), contact, data);
        if (WriteNodeData(m_pFile, child, data, sizeof data) != static_cast<int>(sizeof data))
            return false;
        SetMapBit(map, static_cast<std::size_t>(slot));
    }

    return section_bytes::WriteDataNode(m_pFile, parent, kContactMapId, map, sizeof map);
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
        PDT_CONTACT_DATA record;
        std::memset(&record, 0xFF, sizeof record);
        if (ReadItem(m_pFile, child, ContactLayout(), record) != section_bytes::ItemRead::Complete)
            return false;
        if (!IsSlotNumber(record.slot_number))
            return false;

        PDT_CONTACT_DATA& contact = m_PdtContacts[record.slot_number - 1];
        contact = record;
        // Options A, B and C have no column on the contact page: whatever the
        // file holds, they come back as 0.
        contact.option_a = 0;
        contact.option_b = 0;
        contact.option_c = 0;
        if (contact.key_number > kMaxKeyNumber)
            contact.key_number = 0;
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
    std::vector<std::uint8_t> bytes(kCommonContactsSize);
    EncodeBlock(kCommonContactLayout, m_PdtCommonContacts, kContactCount, bytes.data());
    return section_bytes::WriteDataNode(m_pFile, parent, kCommonContactsId, bytes.data(), bytes.size());
}

bool CMachineData::ReadPdtCommonContacts()
{
    const std::uint32_t node = TreeFileFindNode(m_pFile, kCommonContactsPath);
    if (node == 0) {
        SetDefaultPdtCommonContacts();
        return true;
    }
    std::vector<std::uint8_t> bytes(kCommonContactsSize);
    if (TreeFileReadNodeData(m_pFile, node, bytes.data(), kCommonContactsSize)
        != static_cast<std::int64_t>(kCommonContactsSize))
        return false;
    DecodeBlock(kCommonContactLayout, bytes.data(), m_PdtCommonContacts, kContactCount);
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
    return WriteNumberedChildren(m_pFile, parent, kMonitorGroupsId, kMonitorGroupLayout, m_PdtMonitorGroups,
                                 [](const PDT_GROUP_LIST_DATA& group) { return group.in_use == 0; },
                                 [](PDT_GROUP_LIST_DATA& group, std::size_t i) {
                                     // A list number the loader would refuse is stored as the group's own.
                                     if (!IsListNumber(group.list_number))
                                         group.list_number = static_cast<std::uint16_t>(i + 1);
                                     group.member_count = std::min<std::uint16_t>(group.member_count, 512);
                                     // Members and count only with the member list.
                                     if (group.member_list_flag != 1) {
                                         std::fill(std::begin(group.members), std::end(group.members),
                                                   std::uint16_t{0xFFFF});
                                         group.member_count = 0xFFFF;
                                     }
                                 });
}

bool CMachineData::ReadPdtMonitorGroups()
{
    ClearPdtMonitorGroups();
    const std::uint32_t node = TreeFileFindNode(m_pFile, kMonitorGroupsPath);
    if (node == 0)
        return true;
    return ForEachWrittenChild(m_pFile, node, kMonitorGroupCount, [this](std::uint32_t child) {
        PDT_GROUP_LIST_DATA group;
        std::memset(&group, 0xFF, sizeof group);
        if (ReadItem(m_pFile, child, kMonitorGroupLayout, group) != section_bytes::ItemRead::Complete)
            return false;
        if (!IsListNumber(group.list_number))
            return false;
        group.in_use = 0;
        group.member_count = std::min<std::uint16_t>(group.member_count, 512);
        if (group.member_list_flag != 1) {
            std::fill(std::begin(group.members), std::end(group.members), std::uint16_t{0xFFFF});
            group.member_count = 0xFFFF;
        }
        m_PdtMonitorGroups[group.list_number - 1] = group;
        return true;
    });
}
