// RX group lists: the 32 DMR RX group lists (m_RxGroupLists, node /8/5), the
// 32 PDT group lists of the trunking models (m_PdtRxGroupLists, node
// /20/5/2) and the PDT group order list (m_PdtRxGroupOrder, node /20/5/3).
//
// Both list nodes hold one child per list in use, ids 1, 2, 3 ... in list
// order, each carrying its own list number: 72 bytes (kDmrListLayout) and
// 1064 bytes (kPdtListLayout). The order list node holds the 32 bytes of the
// list unchanged.
#include <algorithm>
#include <cstring>
#include <string>

#include "common/Globals.h"
#include "common/LangText.h"
#include "model/DigitalListsCodec.h"
#include "model/MachineData.h"
#include "model/RecordLayout.h"
#include "common/TextIdsShared.h"

using namespace digital_lists;
using namespace record_layout;

namespace {

// Loads, saves and resets the RX group lists, with one path for both kinds. In memory a list is in
// use when its flag is 0, and a 0xFF fill therefore marks the whole array unused. The flag is not
// part of the file record, so the readers set it to 0 for each list they accept. The thin Dmr and
// Pdt wrappers choose a kind, and WriteRxGroupLists and ReadRxGroupLists branch on it. Lists
// return to the slot named by their own number, not by the order of the child nodes.
constexpr char kDmrListsPath[] = "/8/5";
constexpr char kPdtListsPath[] = "/20/5/2";
constexpr char kPdtOrderPath[] = "/20/5/3";
constexpr std::uint16_t kDmrListsId = 5;
constexpr std::uint16_t kPdtListsId = 2;
constexpr std::uint16_t kPdtOrderId = 3;

constexpr int kListCount = 32;
constexpr std::size_t kDmrRecordSize = 72;
constexpr std::size_t kNameUnits = 16;
constexpr std::size_t kDmrFileMembers = 16;
constexpr std::size_t kPdtMembers = 512;
// A PDT list number that was never filled in. The writer lets it pass and the reader takes such a
// record as list 1, so it is the one value outside 1 to 32 that does not fail the load.
constexpr std::uint16_t kPdtListNumberUnset = 0xFFFF;
constexpr std::size_t kOrderSize = 32;

constexpr int kTextListName = TextId::ListName;
constexpr std::uint16_t kDefaultDmrMember = 2;   // digital contact 2, the default group
constexpr std::uint16_t kDefaultPdtMember = 1;   // PDT contact slot 1

std::u16string DefaultListName()
{
    // Both kinds of list use this name for their first entry, so the suffix is fixed at 1.
    return CLangText::GetLangString(kTextListName) + u" 1";
}

// Every accepted number gives a valid array index as number - 1, from 0 to 31. Both 0 and the 0xFF
// or 0xFFFF left by an unused fill are refused.
bool ValidListNumber(unsigned number) { return number >= 1 && number <= kListCount; }

// The file keeps the first 16 members of a DMR list.
RECORD_LAYOUT(kDmrListLayout, RX_GROUP_LIST_DATA, kDmrRecordSize,
              RL_TEXT(0, kNameUnits, name),
              RL_NUMS_N(32, 2, members, kDmrFileMembers),
              RL_NUM(64, 1, memberCount),
              RL_NUM(65, 1, listNumber),
              RL_FILL(66, 6, 0xFF));

// The 512 two-byte members take bytes 32 to 1055, which is why the count starts at 1056.
// PdtGroupListFromRecord reads the list number at byte 1058 by itself, so that offset must change
// in both places.
RECORD_LAYOUT(kPdtListLayout, PDT_GROUP_LIST_DATA, CMachineData::kPdtGroupListRecordSize,
              RL_TEXT(0, kNameUnits, name),
              RL_NUMS(32, 2, members),
              RL_NUM(1056, 2, member_count),
              RL_NUM(1058, 2, list_number),
              RL_FILL(1060, 4, 0xFF));

// These have static storage, so the span handed out by RxGroupsLayouts stays valid for the whole
// run.
constexpr const Layout* kLayouts[] = {&kDmrListLayout, &kPdtListLayout};

} // namespace

std::span<const Layout* const> record_layout::RxGroupsLayouts()
{
    return kLayouts;
}

// ---------------------------------------------------------------------------
// Defaults

void CMachineData::SetDefaultDmrRxGroupLists()
{
    // The fill must come first: it marks all 32 lists unused and leaves the unused member entries
    // at 0xFF. Only the first list is then brought into use.
    std::memset(m_RxGroupLists, 0xFF, sizeof m_RxGroupLists);
    RX_GROUP_LIST_DATA& list = m_RxGroupLists[0];
    list.unusedFlag = 0;
    SetTextField(list.name, DefaultListName());
    list.members[0] = kDefaultDmrMember;
    list.memberCount = 1;
    list.listNumber = 1;
}

void CMachineData::SetDefaultPdtRxGroupLists()
{
    // Same order as for the DMR lists: everything unused first, then list 1 with a single member.
    // Swapping the steps would wipe that list.
    std::memset(m_PdtRxGroupLists, 0xFF, sizeof m_PdtRxGroupLists);
    PDT_GROUP_LIST_DATA& list = m_PdtRxGroupLists[0];
    list.in_use = 0;
    SetTextField(list.name, DefaultListName());
    list.members[0] = kDefaultPdtMember;
    list.member_count = 1;
    list.list_number = 1;
}

void CMachineData::SetDefaultRxGroupLists()
{
    SetDefaultDmrRxGroupLists();
    SetDefaultPdtRxGroupLists();
}

// ---------------------------------------------------------------------------
// The PDT file record

void CMachineData::PdtGroupListToRecord(const PDT_GROUP_LIST_DATA& list,
                                        std::uint8_t (&record)[kPdtGroupListRecordSize])
{
    // The clamp works on a copy because the caller's list is const and must keep its count. A
    // count of 600 is stored as 512, the number of members the record can hold.
    PDT_GROUP_LIST_DATA copy = list;
    copy.member_count = std::min<std::uint16_t>(copy.member_count, kPdtMembers);
    Encode(kPdtListLayout, copy, record);
}

int CMachineData::PdtGroupListFromRecord(const std::uint8_t (&record)[kPdtGroupListRecordSize],
                                         PDT_GROUP_LIST_DATA& list)
{
    // The number is checked before anything is decoded, so a refused record leaves the caller's
    // list untouched. The result is the array index: number 7 gives 6, the unset number gives 0,
    // and 0 or 33 gives -1.
    const std::uint16_t number = GetU16(record + 1058);
    int index;
    if (ValidListNumber(number))
        index = number - 1;
    else if (number == kPdtListNumberUnset)
        index = 0;
    else
        return -1;
    Decode(kPdtListLayout, record, list);
    list.in_use = 0;
    // The count comes from the file, so it is limited here before other code can use it to walk
    // the members.
    list.member_count = std::min<std::uint16_t>(list.member_count, kPdtMembers);
    return index;
}

// ---------------------------------------------------------------------------
// Lists

bool CMachineData::WriteRxGroupLists(std::uint32_t parent, int kind)
{
    // Any kind other than kRxGroupKindDmr is handled as PDT. The first lambda picks the lists to
    // store and the second adjusts a list before it is encoded.
    if (kind == kRxGroupKindDmr)
        return WriteNumberedChildren(m_pFile, parent, kDmrListsId, kDmrListLayout, m_RxGroupLists,
                                     [](const RX_GROUP_LIST_DATA& list) { return list.unusedFlag == 0; },
                                     [](RX_GROUP_LIST_DATA& list, std::size_t i) {
                                         // The file keeps 16 members; a list number the loader would
                                         // refuse is written as the list's own, so the file opens again.
                                         list.memberCount = std::min<std::uint16_t>(list.memberCount, kDmrFileMembers);
                                         if (!ValidListNumber(list.listNumber))
                                             list.listNumber = static_cast<std::uint16_t>(i + 1);
                                     });
    return WriteNumberedChildren(m_pFile, parent, kPdtListsId, kPdtListLayout, m_PdtRxGroupLists,
                                 [](const PDT_GROUP_LIST_DATA& list) { return list.in_use == 0; },
                                 [](PDT_GROUP_LIST_DATA& list, std::size_t i) {
                                     // Unlike the DMR branch, the unset number is kept, since
                                     // PdtGroupListFromRecord accepts it. Other numbers outside 1
                                     // to 32 would make the load fail and are replaced by i + 1.
                                     if (!ValidListNumber(list.list_number) && list.list_number != kPdtListNumberUnset)
                                         list.list_number = static_cast<std::uint16_t>(i + 1);
                                     list.member_count = std::min<std::uint16_t>(list.member_count, kPdtMembers);
                                 });
}

bool CMachineData::ReadRxGroupLists(int kind)
{
    const bool dmr = kind == kRxGroupKindDmr;
    const std::uint32_t node = TreeFileFindNode(m_pFile, dmr ? kDmrListsPath : kPdtListsPath);
    // A missing node is no error: the lists of this kind get their defaults and the read succeeds.
    if (node == 0) {
        if (dmr)
            SetDefaultDmrRxGroupLists();
        else
            SetDefaultPdtRxGroupLists();
        return true;
    }
    if (dmr) {
        // Lists without a child node must end up unused, so the array is cleared before any child
        // is read. If a child is refused later, the former lists are already gone.
        std::memset(m_RxGroupLists, 0xFF, sizeof m_RxGroupLists);
        return ForEachWrittenChild(m_pFile, node, kListCount, [this](std::uint32_t child) {
            RX_GROUP_LIST_DATA list;
            // Fields that the layout does not cover keep this 0xFF instead of indeterminate stack
            // content.
            std::memset(&list, 0xFF, sizeof list);
            if (ReadItem(m_pFile, child, kDmrListLayout, list) != section_bytes::ItemRead::Complete)
                return false;
            if (!ValidListNumber(list.listNumber))
                return false;
            list.unusedFlag = 0;
            list.memberCount = std::min<std::uint16_t>(list.memberCount, kDmrFileMembers);
            // The slot follows from the stored number, so number 3 goes to index 2 whatever the
            // child id. When two children carry the same number, the one visited later replaces
            // the other.
            m_RxGroupLists[list.listNumber - 1] = list;
            return true;
        });
    }
    std::memset(m_PdtRxGroupLists, 0xFF, sizeof m_PdtRxGroupLists);
    return ForEachWrittenChild(m_pFile, node, kListCount, [this](std::uint32_t child) {
        std::uint8_t record[kPdtGroupListRecordSize];
        // A record must deliver all 1064 bytes. Anything less refuses the child before the decoder
        // sees the buffer.
        if (TreeFileReadNodeData(m_pFile, child, record, sizeof record) != static_cast<std::int64_t>(sizeof record))
            return false;
        PDT_GROUP_LIST_DATA list;
        std::memset(&list, 0xFF, sizeof list);
        const int index = PdtGroupListFromRecord(record, list);
        if (index < 0)
            return false;
        // The index is already limited to 0 to 31 by PdtGroupListFromRecord, which also marked the
        // list as in use.
        m_PdtRxGroupLists[index] = list;
        return true;
    });
}

bool CMachineData::WriteDmrRxGroupLists(std::uint32_t parent)
{
    return WriteRxGroupLists(parent, kRxGroupKindDmr);
}

bool CMachineData::ReadDmrRxGroupLists()
{
    return ReadRxGroupLists(kRxGroupKindDmr);
}

bool CMachineData::WritePdtRxGroupLists(std::uint32_t parent)
{
    return WriteRxGroupLists(parent, kRxGroupKindPdt);
}

bool CMachineData::ReadPdtRxGroupLists()
{
    return ReadRxGroupLists(kRxGroupKindPdt);
}

// ---------------------------------------------------------------------------
// PDT group order list

void CMachineData::ResetPdtRxGroupOrder()
{
    // The default order names only entry 1; the other 31 bytes stay at 0xFF.
    std::memset(m_PdtRxGroupOrder, 0xFF, sizeof m_PdtRxGroupOrder);
    m_PdtRxGroupOrder[0] = 1;
}

bool CMachineData::WritePdtRxGroupOrder(std::uint32_t parent, int kind)
{
    // Only the DMR kind writes the node. For another kind there is nothing to store, and that
    // counts as success.
    if (kind != kRxGroupKindDmr)
        return true;
    const std::uint32_t node =
        TreeFileCreateNode(m_pFile, parent, kTreeModeChild, kPdtOrderId, kOrderSize, 0);
    // Success needs both a created node, where 0 means none, and all 32 bytes written.
    return node != 0
        && WriteNodeData(m_pFile, node, m_PdtRxGroupOrder, kOrderSize) == static_cast<int>(kOrderSize);
}

bool CMachineData::WritePdtRxGroupOrderNode(std::uint32_t parent)
{
    // The DMR kind is passed on purpose even though the list is a PDT one, because
    // WritePdtRxGroupOrder skips the node for every other kind.
    return WritePdtRxGroupOrder(parent, kRxGroupKindDmr);
}

bool CMachineData::ReadPdtRxGroupOrder()
{
    const std::uint32_t node = TreeFileFindNode(m_pFile, kPdtOrderPath);
    if (node == 0) {
        ResetPdtRxGroupOrder();
        return true;
    }
    // The bytes go through a local buffer, so a short node returns false and leaves the order in
    // memory as it was.
    std::uint8_t order[kOrderSize];
    if (TreeFileReadNodeData(m_pFile, node, order, sizeof order) != static_cast<std::int64_t>(sizeof order))
        return false;
    std::memcpy(m_PdtRxGroupOrder, order, sizeof order);
    return true;
}
