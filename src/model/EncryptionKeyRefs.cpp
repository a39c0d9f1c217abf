/*
 * Walks the channel and contact tables to redirect or clear their references to encryption keys,
 * and gathers the touched tables in a TableSet. Channels or contacts join the set only if a record
 * matched. Both operations run ChannelRefs::RepairTestChannels last, once the channel edits are
 * done.
 */
#include "model/EncryptionKeyRefs.h"

#include "model/ChannelRefs.h"

namespace EncryptionKeyRefs {

namespace {

// A digital channel record in use (mode 0, numbered 1..1024).
bool IsDigitalChannel(const CHANNEL_DATA& channel)
{
    return channel.mode == 0 && channel.number >= 1 && channel.number <= kChannelCapacity;
}

} // namespace

int FirstKeyInUse(const ENCRYPTION_KEY_TABLE_DATA& table)
{
    for (int slot = 0; slot < kKeyLimit; ++slot)
        if (IsKeyNumber(table.keys[slot].key_number))
            return slot + 1;
    return 0;
}

TableSet DeleteKeyReferences(CMachineData& md, int k)
{
    TableSet changed{ModelTable::EncryptionKeys};
    bool contacts = false;
    for (PDT_CONTACT_DATA& contact : md.m_PdtContacts)
        if (contact.key_number == k) {
            contact.key_number = 0;
            contacts = true;
        }
    changed.AddIf(contacts, ModelTable::PdtContacts);
    // Key k must already be freed here, or this search could return k itself. With slots 3 and 5
    // left in use it gives 3; with none left, 0.
    const int first = FirstKeyInUse(md.m_EncryptionKeys);
    bool channels = false;
    for (CHANNEL_DATA& channel : md.m_Channels)
        if (IsDigitalChannel(channel) && channel.keyIndex == k) {
            // Channels whose encryption was already off are renumbered too; first is 0..128, so
            // the cast loses nothing.
            channel.keyIndex = static_cast<std::uint8_t>(first);
            channel.encryption = 0;
            channels = true;
        }
    changed.AddIf(channels, ModelTable::DigitalChannels);
    ChannelRefs::RepairTestChannels(md);
    return changed;
}

TableSet SwitchOffReferences(CMachineData& md)
{
    TableSet changed{ModelTable::EncryptionKeys};
    bool channels = false;
    for (CHANNEL_DATA& channel : md.m_Channels)
        if (IsDigitalChannel(channel) && channel.encryption != 0) {
            // keyIndex stays, so the channel still names its key.
            channel.encryption = 0;
            channels = true;
        }
    changed.AddIf(channels, ModelTable::DigitalChannels);
    bool contacts = false;
    for (PDT_CONTACT_DATA& contact : md.m_PdtContacts)
        if (IsKeyNumber(contact.key_number)) {
            contact.key_number = 0;
            contacts = true;
        }
    changed.AddIf(contacts, ModelTable::PdtContacts);
    ChannelRefs::RepairTestChannels(md);
    return changed;
}

} // namespace EncryptionKeyRefs
