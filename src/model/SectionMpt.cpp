// MPT1327 systems: the working set m_MptWork and the six system slots
// m_MptSlots, the networks block m_MptNetworks (node /2/7), the system nodes
// /21 and /25 .. /29, and the list sections of a system: contacts (children
// 3 and 20), status messages (6 and 7), group lists (17) and the group order
// list (18). The fixed parameter blocks are in SectionMptBlocks.cpp.
//
// A system node holds its children in the order 9, 10, 11, 12, 3, 20, 6, 7,
// 15, 13, 8, 5, 4, 2, 16, 18, 17, 19, 21: the save first creates the node of
// every enabled system with its fixed children 9 to 12, then each writer
// adds its child to every enabled system.
//
// File records (little-endian):
//   /2/7 (240 bytes): MPT_NETWORKS_DATA, laid out in SectionMptBytes.h.
//   child 3: list node (68 data bytes, never written) with 512 children of
//            68 bytes, MPT_CONTACT_DATA as it lies in memory; child 20: the
//            64-byte bitmap of the contacts whose call type is below 100.
//   child 6: one 72-byte MPT_STATUS_MSG_DATA per place in use, ids 1, 2 ...;
//            child 7: the 4-byte bitmap of the places in use.
//   child 17: 32 children of 1064 bytes, the group list file record of a
//            list in use or 1064 bytes of 0xFF.
//   child 18: the 32 bytes of the group order list.
//   child 9: 12 bytes of 0; children 10, 11, 12: 20 children of 120 bytes
//            of 0xFF each.
#include <algorithm>
#include <cstring>
#include <string>

#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsModel.h"
#include "common/TextIdsShared.h"
#include "model/DigitalListsCodec.h"
#include "model/MachineData.h"
#include "model/SectionFileBytes.h"
#include "model/SectionMptBytes.h"

std::uint8_t g_byCurrentMptSystem = 0;
std::uint8_t g_byMptFleetSizeFlag = 1;

using namespace mpt_sections;

namespace {

constexpr char kNetworksPath[] = "/2/7";
constexpr std::uint16_t kNetworksId = 7;
constexpr std::uint16_t kSystemDeclaredChildren = 30;
constexpr std::uint16_t kSystemNodeIds[CMachineData::kMptSystemCount] = {21, 25, 26, 27, 28, 29};

constexpr std::uint16_t kReservedZerosId = 9;
constexpr std::size_t kReservedZerosSize = 12;
constexpr std::uint16_t kReservedListIds[] = {10, 11, 12};
constexpr std::uint16_t kReservedListEntries = 20;
constexpr std::size_t kReservedEntrySize = 120;

constexpr std::uint16_t kContactsId = 3;
constexpr std::uint16_t kContactMapId = 20;
constexpr int kContactCount = 512;
constexpr std::size_t kContactSize = sizeof(MPT_CONTACT_DATA);
constexpr std::size_t kContactMapSize = kContactCount / 8;
constexpr std::uint8_t kContactInUseBelow = 100;
constexpr std::uint8_t kContactFree = 0xFF;
constexpr std::uint16_t kEntryFree = 0xFFFF;
constexpr int kVersionContactEntryNumbers = 226;

constexpr std::uint16_t kStatusId = 6;
constexpr std::uint16_t kStatusMapId = 7;
constexpr int kStatusCount = 32;
constexpr std::size_t kStatusFileUnits = 35;
constexpr std::size_t kStatusMapSize = kStatusCount / 8;

constexpr std::uint16_t kGroupListsId = 17;
constexpr int kGroupListCount = 32;
constexpr std::size_t kGroupListRecordSize = CMachineData::kPdtGroupListRecordSize;
constexpr std::uint16_t kGroupOrderId = 18;
constexpr std::size_t kGroupOrderSize = sizeof(MPT_SYSTEM_DATA::group_order);

constexpr int kTextMptStatusMessage = TextId::DefaultMptStatusMessage;
constexpr int kTextListName = TextId::ListName;

// The fixed contact 1 of the defaults.
constexpr char16_t kDefaultContactName[] = u"Group 1";
constexpr std::uint16_t kDefaultPrefix = 200;
constexpr std::uint8_t kDefaultDialFleet = 20;
constexpr std::uint16_t kDefault1343Fleet = 2001;
constexpr std::uint16_t kDefaultGroupMember = 900;
constexpr std::uint16_t kDefaultGroupMemberTwoDigit = 90;
// Offsets inside a contact's number area (record offset - 36).
constexpr std::size_t kNumPrefix = 0;
constexpr std::size_t kNumDialFleet = 2;
constexpr std::size_t kNumDialOption = 3;
constexpr std::size_t kNumDialMember = 4;
constexpr std::size_t kNum1343Fleet = 2;
constexpr std::size_t kNum1343Option = 4;
constexpr std::size_t kNum1343Member = 6;
// Call types whose number area holds a narrow text.
constexpr std::uint8_t kFirstTextCallType = 3;
constexpr std::uint8_t kLastTextCallType = 4;

constexpr char16_t kDefaultNetworkName[] = u"Network 1";

bool ValidStatusNumber(unsigned number) { return number >= 1 && number <= kStatusCount; }
bool ValidListNumber(unsigned number) { return number >= 1 && number <= kGroupListCount; }
bool ValidSlot(int slot) { return slot >= 0 && slot < CMachineData::kMptSystemCount; }

void SetMapBit(std::uint8_t* map, std::size_t k)
{
    map[k / 8] = static_cast<std::uint8_t>(map[k / 8] | (1u << (k % 8)));
}

// Writes text and an end mark into a name field, 0xFFFF units behind.
template <std::size_t N>
void PutTerminatedName(char16_t (&field)[N], std::u16string_view text)
{
    fixed_text::Write(field, text, fixed_text::Pad::MarkThenFree);
}

// The default contact 1, with the number area of the dial scheme or of the
// MPT 1343 scheme (memberOf1343: the member number; 0 for the dial scheme).
void SetDefaultContactTable(MPT_CONTACT_DATA (&contacts)[kContactCount], bool mpt1343,
                            std::uint16_t member1343)
{
    std::memset(contacts, 0xFF, sizeof contacts);
    MPT_CONTACT_DATA& contact = contacts[0];
    digital_lists::SetTextField(contact.name, kDefaultContactName);
    contact.call_type = 0;
    contact.entry_number = 1;
    section_bytes::PutU16(contact.number + kNumPrefix, kDefaultPrefix);
    if (mpt1343) {
        section_bytes::PutU16(contact.number + kNum1343Fleet, kDefault1343Fleet);
        contact.number[kNum1343Option] = 0;
        section_bytes::PutU16(contact.number + kNum1343Member, member1343);
    } else {
        contact.number[kNumDialFleet] = kDefaultDialFleet;
        contact.number[kNumDialOption] = 0;
        section_bytes::PutU16(contact.number + kNumDialMember, kDefaultGroupMember);
    }
}

// A text contact whose text has no end inside its field gets one in the
// field's last byte, so the text never runs past the record.
void BoundContactText(MPT_CONTACT_DATA& contact)
{
    if (contact.call_type < kFirstTextCallType || contact.call_type > kLastTextCallType)
        return;
    if (std::memchr(contact.number, 0, sizeof contact.number) == nullptr)
        contact.number[sizeof contact.number - 1] = 0;
}

const MPT_BLOCK_DATA kContactsBlock{kContactsId, offsetof(MPT_SYSTEM_DATA, contacts),
                                    sizeof(MPT_SYSTEM_DATA::contacts)};
const MPT_BLOCK_DATA kStatusBlock{kStatusId, offsetof(MPT_SYSTEM_DATA, status_messages),
                                  sizeof(MPT_SYSTEM_DATA::status_messages)};
const MPT_BLOCK_DATA kGroupListsBlock{kGroupListsId, offsetof(MPT_SYSTEM_DATA, group_lists),
                                      sizeof(MPT_SYSTEM_DATA::group_lists)};
const MPT_BLOCK_DATA kGroupOrderBlock{kGroupOrderId, offsetof(MPT_SYSTEM_DATA, group_order),
                                      kGroupOrderSize, &kMptGroupOrderLayout};

} // namespace

// ---------------------------------------------------------------------------
// Systems

std::uint16_t CMachineData::MptSystemNodeId(int slot)
{
    return ValidSlot(slot) ? kSystemNodeIds[slot] : 0;
}

void CMachineData::SwapMptSystem(int slot, int toWorking)
{
    if (!ValidSlot(slot))
        return;
    if (toWorking != 0)
        m_MptWork = m_MptSlots[slot];
    else
        m_MptSlots[slot] = m_MptWork;
}

void CMachineData::SwitchMptSystem(int slot)
{
    if (!ValidSlot(slot))
        return;
    m_MptNetworks.current = static_cast<std::uint8_t>(slot);
    if (slot == g_byCurrentMptSystem)
        return;
    SwapMptSystem(g_byCurrentMptSystem, 0);
    g_byCurrentMptSystem = static_cast<std::uint8_t>(slot);
    SwapMptSystem(slot, 1);
    g_byMptFleetSizeFlag = m_MptWork.numbering.fleet_size;
}

// ---------------------------------------------------------------------------
// Networks block

void CMachineData::SetDefaultMptNetworks()
{
    PutTerminatedName(m_MptNetworks.names[0], kDefaultNetworkName);
    for (int n = 1; n < kMptSystemCount; ++n)
        PutTerminatedName(m_MptNetworks.names[n], u"");
    for (int n = 0; n < kMptSystemCount; ++n)
        m_MptNetworks.enabled[n] = n == 0 ? 1 : 0;
    m_MptNetworks.current = 0;
    g_byCurrentMptSystem = 0;
}

bool CMachineData::ReadMptNetworks()
{
    MPT_NETWORKS_DATA block;
    if (record_layout::ReadItem(m_pFile, TreeFileFindNode(m_pFile, kNetworksPath), kMptNetworksLayout, block)
        != section_bytes::ItemRead::Complete) {
        SetDefaultMptNetworks();
        return true;
    }
    // The index selects a slot: one outside the six systems selects system 1.
    if (!ValidSlot(block.current))
        block.current = 0;
    // The MPT pages edit the current system, which a save writes only while
    // its network is on: a current network that is off selects the first
    // network that is on (a system the pages edit is one the file keeps).
    if (block.enabled[block.current] == 0)
        for (int n = 0; n < kMptSystemCount; ++n)
            if (block.enabled[n] != 0) {
                block.current = static_cast<std::uint8_t>(n);
                break;
            }
    m_MptNetworks = block;
    g_byCurrentMptSystem = block.current;
    return true;
}

bool CMachineData::WriteMptNetworks(std::uint32_t parent)
{
    MPT_NETWORKS_DATA block = m_MptNetworks;
    if (!ValidSlot(block.current))
        block.current = 0;
    return record_layout::WriteItem(m_pFile, parent, kNetworksId, kMptNetworksLayout, block);
}

bool CMachineData::WriteMptReservedItems(std::uint32_t systemNode)
{
    const std::uint8_t zeros[kReservedZerosSize] = {};
    if (!section_bytes::WriteDataNode(m_pFile, systemNode, kReservedZerosId, zeros, sizeof zeros))
        return false;
    std::uint8_t entry[kReservedEntrySize];
    std::memset(entry, 0xFF, sizeof entry);
    for (const std::uint16_t id : kReservedListIds) {
        const std::uint32_t list =
            section_bytes::CreateGroupNode(m_pFile, systemNode, id, kReservedListEntries);
        if (list == 0)
            return false;
        for (std::uint16_t k = 1; k <= kReservedListEntries; ++k)
            if (!section_bytes::WriteDataNode(m_pFile, list, k, entry, sizeof entry))
                return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Contacts

void CMachineData::ResetMptContacts()
{
    SetDefaultContactTable(m_MptWork.contacts, false, 0);
}

void CMachineData::SetDefaultMptContacts()
{
    const MPT_NUMBERING_DATA& numbering = m_MptWork.numbering;
    const bool mpt1343 = numbering.scheme_selector == 1;
    SetDefaultContactTable(m_MptWork.contacts, mpt1343,
                           numbering.fleet_size == 1 ? kDefaultGroupMember : kDefaultGroupMemberTwoDigit);
}

bool CMachineData::WriteMptContacts()
{
    for (int slot = 0; slot < kMptSystemCount; ++slot) {
        const std::uint32_t system = m_MptSystemNodes[slot];
        if (system == 0)
            continue;
        MPT_CONTACT_DATA (&contacts)[kContactCount] = m_MptSlots[slot].contacts;
        std::uint8_t map[kContactMapSize] = {};
        for (int k = 0; k < kContactCount; ++k) {
            if (contacts[k].call_type < kContactInUseBelow) {
                contacts[k].entry_number = static_cast<std::uint16_t>(k + 1);
                SetMapBit(map, static_cast<std::size_t>(k));
            }
        }
        // The list node's own 68 data bytes are never written.
        const std::uint32_t list = TreeFileCreateNode(m_pFile, system, kTreeModeChild, kContactsId,
                                                      kContactSize, kContactCount);
        if (list == 0)
            return false;
        std::uint8_t record[kContactSize];
        for (int k = 0; k < kContactCount; ++k) {
            record_layout::Encode(kMptContactLayout, contacts[k], record);
            if (!section_bytes::WriteDataNode(m_pFile, list, static_cast<std::uint16_t>(k + 1), record,
                                              sizeof record))
                return false;
        }
        if (!section_bytes::WriteDataNode(m_pFile, system, kContactMapId, map, sizeof map))
            return false;
    }
    return true;
}

bool CMachineData::ReadMptContacts()
{
    for (int slot = 0; slot < kMptSystemCount; ++slot) {
        const std::uint32_t list = FindSystemChild(m_pFile, slot, kContactsId);
        std::uint32_t child = list != 0 ? TreeFileFirstChild(m_pFile, list, kTreeStateWritten) : 0;
        if (child == 0) {
            ResetMptContacts();
            WorkingBlockToSlot(*this, slot, kContactsBlock);
            continue;
        }
        // Places behind the last record read stay free.
        MPT_CONTACT_DATA (&contacts)[kContactCount] = m_MptSlots[slot].contacts;
        std::memset(contacts, 0xFF, sizeof contacts);
        bool whole = true;
        for (int place = 0; child != 0 && place < kContactCount;
             ++place, child = TreeFileNextSibling(m_pFile, child, kTreeStateWritten)) {
            MPT_CONTACT_DATA record;
            if (record_layout::ReadItem(m_pFile, child, kMptContactLayout, record)
                != section_bytes::ItemRead::Complete) {
                whole = false;
                break;
            }
            BoundContactText(record);
            contacts[place] = record;
        }
        if (!whole) {
            ResetMptContacts();
            WorkingBlockToSlot(*this, slot, kContactsBlock);
            continue;
        }
        if (g_nFileFormatVersion < kVersionContactEntryNumbers) {
            for (int k = 0; k < kContactCount; ++k)
                contacts[k].entry_number =
                    contacts[k].call_type != kContactFree ? static_cast<std::uint16_t>(k + 1) : kEntryFree;
        } else {
            // A contact in use is numbered by its place, as the writer numbers
            // it: the group lists name contacts by that number.
            for (int k = 0; k < kContactCount; ++k)
                if (contacts[k].entry_number >= 1 && contacts[k].entry_number <= kContactCount)
                    contacts[k].entry_number = static_cast<std::uint16_t>(k + 1);
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Status messages

void CMachineData::SetDefaultMptStatusMessages()
{
    MPT_STATUS_BLOCK_DATA& block = m_MptWork.status_messages;
    std::memset(block.texts, 0, sizeof block.texts);
    std::memset(block.codes, 0xFF, sizeof block.codes);
    std::memset(block.numbers, 0xFF, sizeof block.numbers);
    const std::u16string text = CLangText::GetLangString(kTextMptStatusMessage);
    fixed_text::Write(block.texts[0], text, fixed_text::Pad::Zeros, kStatusFileUnits);
    block.codes[0] = 0;
    block.numbers[0] = 1;

    std::fill(std::begin(m_MptStatusRows), std::end(m_MptStatusRows), std::uint16_t{0xFFFF});
    m_MptStatusRows[0] = 1;
}

bool CMachineData::WriteMptStatusMessages()
{
    for (int slot = 0; slot < kMptSystemCount; ++slot) {
        const std::uint32_t system = m_MptSystemNodes[slot];
        if (system == 0)
            continue;
        const MPT_STATUS_BLOCK_DATA& block = m_MptSlots[slot].status_messages;
        std::uint16_t count = 0;
        for (int k = 0; k < kStatusCount; ++k)
            if (ValidStatusNumber(block.numbers[k]))
                ++count;
        const std::uint32_t list = section_bytes::CreateGroupNode(m_pFile, system, kStatusId, count);
        if (list == 0)
            return false;
        std::uint8_t map[kStatusMapSize] = {};
        std::uint16_t childId = 0;
        for (int k = 0; k < kStatusCount; ++k) {
            if (!ValidStatusNumber(block.numbers[k]))
                continue;
            MPT_STATUS_MSG_DATA record;
            std::copy_n(block.texts[k], kStatusFileUnits, record.text);
            record.code = block.codes[k];
            record.number = block.numbers[k];
            if (!record_layout::WriteItem(m_pFile, list, ++childId, kMptStatusLayout, record))
                return false;
            SetMapBit(map, static_cast<std::size_t>(k));
        }
        if (!section_bytes::WriteDataNode(m_pFile, system, kStatusMapId, map, sizeof map))
            return false;
    }
    return true;
}

bool CMachineData::ReadMptStatusMessages()
{
    for (int slot = 0; slot < kMptSystemCount; ++slot) {
        const std::uint32_t list = FindSystemChild(m_pFile, slot, kStatusId);
        std::uint32_t child = list != 0 ? TreeFileFirstChild(m_pFile, list, kTreeStateWritten) : 0;
        bool good = child != 0;
        bool placed = false;
        MPT_STATUS_BLOCK_DATA block;
        std::memset(&block, 0xFF, sizeof block);
        for (int read = 0; good && child != 0 && read < kStatusCount;
             ++read, child = TreeFileNextSibling(m_pFile, child, kTreeStateWritten)) {
            MPT_STATUS_MSG_DATA record;
            if (record_layout::ReadItem(m_pFile, child, kMptStatusLayout, record)
                != section_bytes::ItemRead::Complete) {
                good = false;
                break;
            }
            // A record numbered outside 1..32 names no message: it is passed
            // over, and the messages beside it are read.
            if (!ValidStatusNumber(record.number))
                continue;
            placed = true;
            // The stored units as they stand (the text ends at the first
            // 0x0000 or 0xFFFF unit), with an end mark in the last unit.
            const int place = record.number - 1;
            std::copy_n(record.text, kStatusFileUnits, block.texts[place]);
            block.texts[place][kStatusFileUnits] = 0;
            block.codes[place] = record.code;
            block.numbers[place] = record.number;
        }
        // A list without one message keeps the default message: a system
        // always has one.
        if (good && placed) {
            m_MptSlots[slot].status_messages = block;
        } else {
            SetDefaultMptStatusMessages();
            WorkingBlockToSlot(*this, slot, kStatusBlock);
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Group lists and the group order list

void CMachineData::DefaultMptGroupLists(PDT_GROUP_LIST_DATA (&lists)[32])
{
    std::memset(lists, 0xFF, sizeof lists);
    PDT_GROUP_LIST_DATA& list = lists[0];
    list.in_use = 0;
    digital_lists::SetTextField(list.name, CLangText::GetLangString(kTextListName) + u" 1");
    list.members[0] = 1;
    list.member_count = 1;
    list.list_number = 1;
}

void CMachineData::SetDefaultMptGroupLists()
{
    DefaultMptGroupLists(m_MptWork.group_lists);
}

bool CMachineData::WriteMptGroupLists()
{
    std::uint8_t record[kGroupListRecordSize];
    for (int slot = 0; slot < kMptSystemCount; ++slot) {
        const std::uint32_t system = m_MptSystemNodes[slot];
        if (system == 0)
            continue;
        const std::uint32_t node =
            section_bytes::CreateGroupNode(m_pFile, system, kGroupListsId, kGroupListCount);
        if (node == 0)
            return false;
        for (int i = 0; i < kGroupListCount; ++i) {
            PDT_GROUP_LIST_DATA list = m_MptSlots[slot].group_lists[i];
            if (list.in_use == 0) {
                // A list number the reader would skip is written as the
                // list's place, so the list opens again.
                if (!ValidListNumber(list.list_number))
                    list.list_number = static_cast<std::uint16_t>(i + 1);
                PdtGroupListToRecord(list, record);
            } else {
                std::memset(record, 0xFF, sizeof record);
            }
            if (!section_bytes::WriteDataNode(m_pFile, node, static_cast<std::uint16_t>(i + 1), record,
                                              sizeof record))
                return false;
        }
    }
    return true;
}

bool CMachineData::ReadMptGroupLists()
{
    std::uint8_t record[kGroupListRecordSize];
    for (int slot = 0; slot < kMptSystemCount; ++slot) {
        const std::uint32_t node = FindSystemChild(m_pFile, slot, kGroupListsId);
        std::uint32_t child = node != 0 ? TreeFileFirstChild(m_pFile, node, kTreeStateWritten) : 0;
        PDT_GROUP_LIST_DATA (&lists)[kGroupListCount] = m_MptSlots[slot].group_lists;
        std::memset(lists, 0xFF, sizeof lists);
        bool good = true;
        int taken = 0;
        for (int read = 0; child != 0 && read < kGroupListCount;
             ++read, child = TreeFileNextSibling(m_pFile, child, kTreeStateWritten)) {
            if (TreeFileReadNodeData(m_pFile, child, record, sizeof record)
                != static_cast<std::int64_t>(sizeof record)) {
                good = false;
                break;
            }
            const std::uint16_t number = section_bytes::GetU16(record + 1058);
            if (!ValidListNumber(number))
                continue;
            PDT_GROUP_LIST_DATA list;
            std::memset(&list, 0xFF, sizeof list);
            PdtGroupListFromRecord(record, list);
            lists[number - 1] = list;
            ++taken;
        }
        if (!good || taken == 0) {
            SetDefaultMptGroupLists();
            WorkingBlockToSlot(*this, slot, kGroupListsBlock);
        }
    }
    return true;
}

void CMachineData::ResetMptGroupOrder()
{
    std::memset(m_MptWork.group_order, 0xFF, sizeof m_MptWork.group_order);
    m_MptWork.group_order[0] = 1;
}

bool CMachineData::WriteMptGroupOrder()
{
    return WriteBlockOfSystems(*this, kGroupOrderBlock, NoRepair);
}

bool CMachineData::ReadMptGroupOrder()
{
    return ReadBlockOfSystems(*this, kGroupOrderBlock, &CMachineData::ResetMptGroupOrder,
                              ShortNode::Stop, NoRepair);
}

// ---------------------------------------------------------------------------
// The MPT1327 steps of the defaults, the save and the load

void CMachineData::SetDefaultMptWorkingSet()
{
    SetDefaultMptControlChannels();
    SetDefaultMptTimers();
    SetDefaultMptCounters();
    ResetMptContacts();
    SetDefaultMptStatusMessages();
    SetDefaultMptParameters();
    SetDefaultMptNumbering();
    SetDefaultMpt1343Scheme();
    SetDefaultMptDialScheme(0);
    SetDefaultMptOptions();
    ResetMptGroupOrder();
    SetDefaultMptGroupLists();
    SetDefaultMptKeys();
    SetDefaultMptFlexChannels();
    SetDefaultMptNetworks();
    std::fill(std::begin(m_MptSystemNodes), std::end(m_MptSystemNodes), 0u);
    g_byMptFleetSizeFlag = m_MptWork.numbering.fleet_size;
}

void CMachineData::CopyMptWorkingSetToSlots()
{
    for (int slot = 0; slot < kMptSystemCount; ++slot)
        SwapMptSystem(slot, 0);
}

bool CMachineData::WriteMptSystems(std::uint32_t root)
{
    SwapMptSystem(g_byCurrentMptSystem, 0);

    for (int slot = 0; slot < kMptSystemCount; ++slot) {
        m_MptSystemNodes[slot] = 0;
        if (m_MptNetworks.enabled[slot] == 0)
            continue;
        const std::uint32_t node =
            section_bytes::CreateGroupNode(m_pFile, root, kSystemNodeIds[slot], kSystemDeclaredChildren);
        if (node == 0)
            return false;
        m_MptSystemNodes[slot] = node;
        if (!WriteMptReservedItems(node))
            return false;
    }

    // Every writer runs, whatever an earlier one reported; the save fails
    // when any of them failed.
    using Writer = bool (CMachineData::*)();
    static constexpr Writer kWriters[] = {
        &CMachineData::WriteMptContacts,        // 3, 20
        &CMachineData::WriteMptStatusMessages,  // 6, 7
        &CMachineData::WriteMptScheme,          // 15
        &CMachineData::WriteMptNumbering,       // 13
        &CMachineData::WriteMptParameters,      // 8
        &CMachineData::WriteMptCounters,        // 5
        &CMachineData::WriteMptTimers,          // 4
        &CMachineData::WriteMptControlChannels, // 2
        &CMachineData::WriteMptOptions,         // 16
        &CMachineData::WriteMptGroupOrder,      // 18
        &CMachineData::WriteMptGroupLists,      // 17
        &CMachineData::WriteMptKeys,            // 19
        &CMachineData::WriteMptFlexChannels,    // 21
    };
    bool all = true;
    for (const Writer writer : kWriters)
        all = (this->*writer)() && all;
    return all;
}

bool CMachineData::ReadMptSystems()
{
    // A reader that stops at a short node leaves its remaining systems as
    // the load started them; the load goes on either way.
    using Reader = bool (CMachineData::*)();
    static constexpr Reader kReaders[] = {
        &CMachineData::ReadMptContacts,
        &CMachineData::ReadMptStatusMessages,
        &CMachineData::ReadMptNumbering,
        &CMachineData::ReadMptParameters,
        &CMachineData::ReadMptScheme,
        &CMachineData::ReadMptCounters,
        &CMachineData::ReadMptTimers,
        &CMachineData::ReadMptControlChannels,
        &CMachineData::ReadMptOptions,
        &CMachineData::ReadMptGroupLists,
        &CMachineData::ReadMptGroupOrder,
        &CMachineData::ReadMptKeys,
        &CMachineData::ReadMptFlexChannels,
    };
    for (const Reader reader : kReaders)
        (this->*reader)();
    return true;
}

bool CMachineData::LoadMptWorkingSet()
{
    SwapMptSystem(g_byCurrentMptSystem, 1);
    g_byMptFleetSizeFlag = m_MptWork.numbering.fleet_size;
    return true;
}
