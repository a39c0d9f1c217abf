// Digital contacts: the DMR contact list (m_DigitalContacts, 512 slots; slot
// k holds the contact whose entry number is k + 1) with its display index
// (m_DigitalContactIndex, node /23/1, read before the contacts).
//
// Node /8/1: a slot list, one 40-byte child per slot with id slot + 1; a free
// slot's child is created and then cleared; a contact in use is stored by
// kContactLayout.
// Node /8/11 (64 bytes): bitmap of the slots in use, slot k in bit k mod 8 of
// byte k / 8; written only.
#include <cstring>

#include "common/Globals.h"
#include "common/LangText.h"
#include "model/DigitalListsCodec.h"
#include "model/MachineData.h"
#include "model/RecordLayout.h"
#include "common/TextIdsShared.h"

using namespace digital_lists;
using namespace record_layout;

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

RECORD_LAYOUT(kContactLayout, DIGITAL_CONTACT_DATA, kContactRecordSize,
              RL_TEXT(0, 16, name),
              RL_NUM(32, 4, call_id),
              RL_NUM(36, 1, call_type),
              RL_FILL(37, 1, 0xFF),
              RL_NUM(38, 2, entry_number));

constexpr const Layout* kLayouts[] = {&kContactLayout};

} // namespace

std::span<const Layout* const> record_layout::ContactsLayouts()
{
    return kLayouts;
}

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
    // Entry number 0 would make the file unreadable: it is stored as free
    // like every other number outside 1..512.
    if (!WriteSlotChildren(m_pFile, parent, kContactsId, kContactLayout, m_DigitalContacts, kContactCount, InUse,
                           kAsItStands))
        return false;
    std::uint8_t map[kContactMapSize];
    InUseBitmap(m_DigitalContacts, kContactCount, InUse, map, sizeof map);
    return section_bytes::WriteDataNode(m_pFile, parent, kContactMapId, map, sizeof map);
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
    const bool read = ForEachWrittenChild(m_pFile, list, kContactCount, [this](std::uint32_t node) {
        DIGITAL_CONTACT_DATA contact;
        std::memset(&contact, 0xFF, sizeof contact);
        if (ReadItem(m_pFile, node, kContactLayout, contact) != section_bytes::ItemRead::Complete)
            return false;
        if (!InUse(contact))
            return false;
        m_DigitalContacts[contact.entry_number - 1] = contact;
        return true;
    });
    if (!read)
        return false;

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
