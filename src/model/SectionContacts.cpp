// Digital contacts: the DMR contact list (m_DigitalContacts, 512 slots; slot
// k holds the contact whose entry number is k + 1) with its display index
// (m_DigitalContactIndex, node /23/1, read before the contacts).
//
// Node /8/1: a slot list, one 40-byte child per slot with id slot + 1; a free
// slot's child is created and then cleared. A contact in use is stored as:
//    0 32  the first 16 units of the name as they stand
//   32  4  call ID                    36  1  call type
//   37  1  0xFF                       38  2  entry number
// Node /8/11 (64 bytes): bitmap of the slots in use, slot k in bit k mod 8 of
// byte k / 8; written only.
#include <cstring>

#include "common/Globals.h"
#include "common/LangText.h"
#include "model/DigitalListsCodec.h"
#include "model/MachineData.h"
#include "common/TextIds.h"

using namespace digital_lists;

namespace {

constexpr char kContactsPath[] = "/8/1";
constexpr std::uint16_t kContactsId = 1;
constexpr std::uint16_t kContactMapId = 11;
constexpr int kContactCount = 512;
constexpr std::size_t kContactRecordSize = 40;
constexpr std::size_t kContactMapSize = 64;

constexpr int kTextAllCallContact = TextId::AllCallContact;
constexpr std::uint32_t kAllCallId = 16777215;
constexpr std::uint8_t kCallTypeGroup = 1;
constexpr std::uint8_t kCallTypeAll = 2;
constexpr std::uint32_t kPdtDefaultGroupId = 80020900;

// From this format version on the contacts may carry the PDT protocol of
// any model's file.
constexpr int kVersionProtocolBits = 227;

bool InUse(const DIGITAL_CONTACT_DATA& contact)
{
    return contact.entry_number >= 1 && contact.entry_number <= kContactCount;
}

} // namespace

void CMachineData::SetDefaultDigitalContacts()
{
    std::memset(m_DigitalContacts, 0xFF, sizeof m_DigitalContacts);
    std::memset(m_DigitalContactIndex, 0xFF, sizeof m_DigitalContactIndex);

    DIGITAL_CONTACT_DATA& all = m_DigitalContacts[0];
    SetTextField(all.name, CLangText::GetLangString(kTextAllCallContact));
    all.call_type = kCallTypeAll;
    all.call_id = kAllCallId;
    all.entry_number = 1;
    m_DigitalContactIndex[0] = 1;

    DIGITAL_CONTACT_DATA& group = m_DigitalContacts[1];
    group.call_type = kCallTypeGroup;
    group.entry_number = 2;
    m_DigitalContactIndex[1] = 2;
    if (m_DigitalSignalling.digitalProtocol == 0) {
        SetTextField(group.name, u"Group 1");
        group.call_id = 1;
    } else {
        SetTextField(group.name, u"80020900");
        group.call_id = kPdtDefaultGroupId;
    }
}

void CMachineData::SetDefaultDigitalLists()
{
    SetDefaultDigitalContacts();
    SetDefaultRxGroupLists();
    SetDefaultQuickTexts();
    SetDefaultStatusMessages();
}

bool CMachineData::WriteDigitalContacts(std::uint32_t parent)
{
    const std::uint32_t list =
        TreeFileCreateNode(m_pFile, parent, kTreeModeChild, kContactsId, 0, kContactCount);
    if (list == 0)
        return false;

    std::uint8_t map[kContactMapSize] = {};
    for (int slot = 0; slot < kContactCount; ++slot) {
        const std::uint32_t child = TreeFileCreateNode(m_pFile, list, kTreeModeChild,
                                                       static_cast<std::uint16_t>(slot + 1),
                                                       kContactRecordSize, 0);
        if (child == 0)
            return false;
        const DIGITAL_CONTACT_DATA& contact = m_DigitalContacts[slot];
        // Entry number 0 would make the file unreadable: it is stored as free
        // like every other number outside 1..512.
        if (!InUse(contact)) {
            if (TreeFileClearNode(m_pFile, child) != 0)
                return false;
            continue;
        }
        std::uint8_t data[kContactRecordSize];
        std::memset(data, 0xFF, sizeof data);
        PutUnits(data + 0, contact.name, 16);
        PutU32(data + 32, contact.call_id);
        data[36] = contact.call_type;
        PutU16(data + 38, contact.entry_number);
        if (WriteNodeData(m_pFile, child, data, sizeof data) != static_cast<int>(sizeof data))
            return false;
        SetMapBit(map, static_cast<std::size_t>(slot));
    }

    const std::uint32_t mapNode =
        TreeFileCreateNode(m_pFile, parent, kTreeModeChild, kContactMapId, kContactMapSize, 0);
    return mapNode != 0 && WriteNodeData(m_pFile, mapNode, map, sizeof map) == static_cast<int>(sizeof map);
}

bool CMachineData::ReadDigitalContacts()
{
    const std::uint32_t list = TreeFileFindNode(m_pFile, kContactsPath);
    if (list == 0) {
        SetDefaultDigitalContacts();
        return true;
    }
    std::uint32_t child = TreeFileFirstChild(m_pFile, list, kTreeStateWritten);
    if (child == 0)
        return false;

    std::memset(m_DigitalContacts, 0xFF, sizeof m_DigitalContacts);
    for (int read = 0; child != 0 && read < kContactCount;
         ++read, child = TreeFileNextSibling(m_pFile, child, kTreeStateWritten)) {
        std::uint8_t data[kContactRecordSize];
        if (TreeFileReadNodeData(m_pFile, child, data, sizeof data) != static_cast<std::int64_t>(sizeof data))
            return false;
        const std::uint16_t entry = GetU16(data + 38);
        if (entry < 1 || entry > kContactCount)
            return false;
        DIGITAL_CONTACT_DATA& contact = m_DigitalContacts[entry - 1];
        SetTextField(contact.name, TextOfUnits(data + 0, 16));
        contact.call_id = GetU32(data + 32);
        contact.call_type = data[36];
        contact.entry_number = entry;
    }

    // Files of older versions may carry the PDT protocol for a model that
    // has none: such a file gets DMR signalling and the DMR default contacts.
    if (!IsPdtProtocolModelName() && g_nFileFormatVersion < kVersionProtocolBits
        && m_DigitalSignalling.digitalProtocol != 0) {
        SetDefaultDigitalSignalling(0);
        SetDefaultDigitalContacts();
    }

    RepairDisplayIndex(
        m_DigitalContactIndex, kContactCount,
        [this](std::size_t slot) { return InUse(m_DigitalContacts[slot]); }, g_nFileFormatVersion);
    return true;
}
