/*
 * Sets up an emptied radio configuration and writes contacts, group lists, channels, emergency
 * systems and keys into it as raw records, so a test chooses the references between the tables
 * itself. ContactConfig clears the tables in its constructor, and its helpers then fill single
 * records. Contacts, lists, channels and systems are numbered from 1 and stored at number - 1,
 * while keys are counted from 0. The helpers do not check their arguments, so a channel may name a
 * contact that was not placed. Separately, StandInPages lends the page finder a set of open pages
 * and puts the previous finder back when it is destroyed.
 */
#pragma once
// The configuration of the contact and group list tests: the channel pages'
// configuration scope with every contact, RX group list, channel, digital
// emergency system and key cleared, and helpers that place contacts, lists,
// channels and emergency systems straight into the tables.
#include "pages/channels/ChannelPageFixture.h"
#include "pages/AllPages.h"

#include "model/KeyUpkeep.h"
#include "shell/OpenPages.h"
#include "model/ContactRefs.h"
#include "model/ModelChanges.h"
#include "support/TableLog.h"

#include <initializer_list>
#include <string_view>
#include <vector>

namespace contact_test {

using namespace channel_test;

// The whole field is zeroed before the copy, so the characters after the text are terminators. The
// text must be shorter than size: a 17-character field takes at most 16 characters.
inline void SetName(char16_t* name, std::size_t size, std::u16string_view text)
{
    std::fill(name, name + size, char16_t{0});
    std::copy(text.begin(), text.end(), name);
}

class ContactConfig
{
public:
    explicit ContactConfig(const RadioChoice& radio = {})
        : scope(radio)
    {
        CMachineData& m = md();
        scope.ClearChannels();
        for (auto& c : m.m_DigitalContacts)
            FillFF(c);
        std::fill(std::begin(m.m_DigitalContactIndex), std::end(m.m_DigitalContactIndex), std::uint16_t{0xFFFF});
        for (auto& l : m.m_RxGroupLists)
            FillFF(l);
        for (auto& l : m.m_PdtRxGroupLists)
            FillFF(l);
        for (auto& l : m.m_MptWork.group_lists)
            FillFF(l);
        std::fill(std::begin(m.m_PdtRxGroupOrder), std::end(m.m_PdtRxGroupOrder), std::uint8_t{0xFF});
        std::fill(std::begin(m.m_MptWork.group_order), std::end(m.m_MptWork.group_order), std::uint8_t{0xFF});
        for (auto& e : m.m_DigitalEmergency)
            FillFF(e);
        // Keys go through KeyUpkeep rather than FillFF because a cleared key is not all 0xFF: its
        // type is 0 and its value is 0x00FF, as CallKeyCleared and ShortcutKeyCleared test.
        for (int i = 0; i < KeyUpkeep::kCallKeys; ++i)
            KeyUpkeep::ClearCallKey(m.m_Keys, i);
        for (int i = 0; i < KeyUpkeep::kShortcutKeys; ++i)
            KeyUpkeep::ClearShortcutKey(m.m_Keys, i);
        m.m_GeneralSettings.status_contact_a = 0xFFFF;
        m.m_GeneralSettings.status_contact_b = 0xFFFF;
    }
    CMachineData& md() { return scope.md(); }

    // Contact k at display position `position`.
    DIGITAL_CONTACT_DATA& Contact(int k, std::u16string_view name, std::uint32_t id, int type, int position)
    {
        DIGITAL_CONTACT_DATA& c = md().m_DigitalContacts[k - 1];
        // Starting from 0xFF drops what an earlier contact left in the slot, so a test may place
        // the same k twice.
        FillFF(c);
        SetName(c.name, 17, name);
        c.call_id = id;
        c.call_type = static_cast<std::uint8_t>(type);
        c.entry_number = static_cast<std::uint16_t>(k);
        // Slot and display position are independent: contact 3 at position 1 writes 1 into index
        // entry 2 and is shown first.
        md().m_DigitalContactIndex[k - 1] = static_cast<std::uint16_t>(position);
        return c;
    }
    RX_GROUP_LIST_DATA& RxList(int n, std::u16string_view name, std::initializer_list<int> members)
    {
        RX_GROUP_LIST_DATA& l = md().m_RxGroupLists[n - 1];
        FillFF(l);
        // Zero marks the list as in use; FillFF has just left the flag at 0xFF, the unused state.
        l.unusedFlag = 0;
        SetName(l.name, 17, name);
        l.listNumber = static_cast<std::uint16_t>(n);
        l.memberCount = 0;
        // Members are packed from entry 0 and the rest stay 0xFFFF: {3, 2, 1} fills entries 0 to 2
        // and leaves memberCount at 3. Members reads 16 entries, so pass no more than that.
        for (int m : members)
            l.members[l.memberCount++] = static_cast<std::uint16_t>(m);
        return l;
    }
    // The caller passes the table to write to, for example m_MptWork.group_lists. The order list
    // is left alone, so a test that needs one sets its entries itself.
    PDT_GROUP_LIST_DATA& TrunkList(PDT_GROUP_LIST_DATA* lists, int n, std::u16string_view name,
                                   std::initializer_list<int> members)
    {
        PDT_GROUP_LIST_DATA& l = lists[n - 1];
        FillFF(l);
        // A list in use carries 0 here, the same convention as unusedFlag in an RX group list.
        l.in_use = 0;
        SetName(l.name, 17, name);
        l.list_number = static_cast<std::uint16_t>(n);
        l.member_count = 0;
        for (int m : members)
            l.members[l.member_count++] = static_cast<std::uint16_t>(m);
        return l;
    }
    // A contact or rxList of 0 means the channel has none.
    CHANNEL_DATA& Channel(int n, int contact, int rxList)
    {
        CHANNEL_DATA& ch = scope.PutDigital(n, u"Ch " + ConfigScope::Digits(n));
        ch.contactIndex = static_cast<std::uint16_t>(contact);
        ch.rxGroupListIndex = static_cast<std::uint16_t>(rxList);
        return ch;
    }
    EMERGENCY_SYSTEM_DATA& Emergency(int n, int revertChannel)
    {
        EMERGENCY_SYSTEM_DATA& e = md().m_DigitalEmergency[n - 1];
        FillFF(e);
        e.unusedFlag = 0;
        e.number = static_cast<std::uint8_t>(n);
        e.revertChannel = static_cast<std::uint16_t>(revertChannel);
        return e;
    }
    // The index i counts from 0. The value 1 is neither of the bytes of a cleared key's 0x00FF, so
    // a key set here cannot pass for a cleared one.
    void CallKey(int i, int type, int option, int target)
    {
        md().m_Keys.call_type[i] = static_cast<std::uint8_t>(type);
        md().m_Keys.call_option[i] = static_cast<std::uint8_t>(option);
        md().m_Keys.call_value[i] = 1;
        md().m_Keys.call_target[i] = static_cast<std::uint16_t>(target);
    }
    void ShortcutKey(int i, int type, int option, int target)
    {
        md().m_Keys.shortcut_type[i] = static_cast<std::uint8_t>(type);
        md().m_Keys.shortcut_option[i] = static_cast<std::uint8_t>(option);
        md().m_Keys.shortcut_value[i] = 1;
        md().m_Keys.shortcut_target[i] = static_cast<std::uint16_t>(target);
    }

    ConfigScope scope;
};

inline bool CallKeyCleared(const KEY_SETTINGS_DATA& k, int i)
{
    return k.call_type[i] == 0 && k.call_option[i] == 0xFF && k.call_value[i] == 0x00FF && k.call_target[i] == 0xFFFF;
}
inline bool ShortcutKeyCleared(const KEY_SETTINGS_DATA& k, int i)
{
    return k.shortcut_type[i] == 0 && k.shortcut_option[i] == 0xFF && k.shortcut_value[i] == 0x00FF
           && k.shortcut_target[i] == 0xFFFF;
}

// Reads the 16 entries rather than trusting memberCount, so a stale count does not hide a member;
// tests check the count separately. A list that is not in use gives an empty vector.
inline std::vector<int> Members(const RX_GROUP_LIST_DATA& l)
{
    std::vector<int> v;
    if (l.unusedFlag == 0)
        for (int i = 0; i < 16; ++i)
            if (l.members[i] != 0xFFFF)
                v.push_back(l.members[i]);
    return v;
}

// Stand-in pages of other libraries: the given classes are open (the page
// finder of shell/OpenPages.h answers them) while the object lives.
class StandInPages
{
public:
    // Only the pointers to the class names are kept, so the strings must outlive the object, as
    // literals do. m_pages runs parallel to m_open, which lets Page return the page at the index
    // of the matching name.
    explicit StandInPages(std::vector<const char*> open) : m_open(std::move(open))
    {
        for (const char* cls : m_open) {
            m_pages.push_back(std::make_unique<CPageBase>());
            m_pages.back()->setObjectName(cls);
        }
        RegisterAllPages();  // OpenPages follows the commands of the registered rows
        // The finder captures this, so the object has to stay where it was built. The destructor
        // puts the previous finder back before the members, and with them the pages, are
        // destroyed.
        m_previous = OpenPages::SetPageFinder([this](std::string_view cls) -> CPageBase* { return Page(cls); });
    }
    ~StandInPages() { OpenPages::SetPageFinder(m_previous); }
    CPageBase* Page(std::string_view cls) const
    {
        for (std::size_t i = 0; i < m_open.size(); ++i)
            if (cls == m_open[i])
                return m_pages[i].get();
        return nullptr;
    }

private:
    std::vector<const char*> m_open;
    std::vector<std::unique_ptr<CPageBase>> m_pages;
    OpenPages::PageFinder m_previous;
};

} // namespace contact_test
