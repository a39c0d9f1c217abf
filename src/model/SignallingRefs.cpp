/*
 * Keeps the references between signalling records valid when a system, call, telegram, contact or
 * personality is switched, added or deleted. A record's own in-use state has to change first,
 * because the functions then search the tables as they stand for the lowest record still in use
 * and point the referring fields and keys at it, or set them to 0. They edit CMachineData in
 * place, and the functions returning a TableSet name tables for the caller to treat as changed; an
 * empty set means the call did nothing. Numbers passed as n count from 1, except 5-tone systems,
 * which count from 0, while slot, index and record arguments are array indexes.
 */
#include "model/SignallingRefs.h"

#include "common/FixedText.h"
#include "common/Globals.h"
#include "model/ChannelRefs.h"
#include "model/ContactRefs.h"
#include "model/ChannelTable.h"
#include "model/KeyUpkeep.h"
#include "model/NewRecords.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <set>
#include <string>

namespace SignallingRefs {

namespace {

// A free record: 0xFF in every byte.
template <typename T>
void Free(T& record)
{
    // The fill makes unusedFlag non-zero, and the searches below count a record as in use only
    // when that flag is 0.
    std::memset(static_cast<void*>(&record), 0xFF, sizeof record);
}

// The channels in use of a kind whose emergency system is `value` get 0;
// answers how many changed.
int ClearChannelsNaming(CMachineData& md, bool digital, int value)
{
    // Digital and analog channels number their emergency systems separately in the same field, so
    // the kind has to match as well as the value. Mode 0 is digital. The range test on the channel
    // number leaves out records that hold no valid channel.
    int changed = 0;
    for (CHANNEL_DATA& ch : md.m_Channels) {
        if (ch.number < 1 || ch.number > kChannelCapacity || (ch.mode == 0) != digital || ch.emergencySystem != value)
            continue;
        ch.emergencySystem = 0;
        ++changed;
    }
    return changed;
}

// Gives every record of `table` naming system n (its systemNumber) the
// number `to`; answers how many changed.
template <typename Record, std::size_t N>
int MoveSystem(Record (&table)[N], int n, std::uint8_t to)
{
    int moved = 0;
    for (Record& r : table)
        if (r.systemNumber == n) {
            r.systemNumber = to;
            ++moved;
        }
    return moved;
}

// Frees system n of an emergency table; false when it is out of range or
// out of use.
template <typename System, std::size_t N>
bool FreeSystem(System (&systems)[N], int n)
{
    // The range tests come first so that systems[n - 1] is read only for a valid n; n = 0 would
    // otherwise read before the table.
    if (n < 1 || n > static_cast<int>(N) || systems[n - 1].unusedFlag != 0)
        return false;
    Free(systems[n - 1]);
    return true;
}

bool MdcMessageInUse(const CMachineData& md, MdcMessageKind kind, int index)
{
    // An index outside the message tables counts as not in use, so callers need no range check of
    // their own.
    if (index < 0 || index >= kMdcMessages)
        return false;
    return (kind == MdcMessageKind::Status ? md.m_MdcStatus[index].unusedFlag : md.m_MdcShortCalls[index].unusedFlag) == 0;
}

// The number (1..N) of the first record in use other than `except`; 0 when
// none is.
template <typename Record, std::size_t N>
int FirstInUse(const Record (&table)[N], int except = 0)
{
    // The index i is 0-based while the answer and `except` are 1-based, hence the + 1 on both. The
    // default `except` of 0 matches no record, so nothing is left out.
    for (std::size_t i = 0; i < N; ++i)
        if (table[i].unusedFlag == 0 && static_cast<int>(i) + 1 != except)
            return static_cast<int>(i) + 1;
    return 0;
}

// The contact lists keep a display position per record (1..count, or
// kNoPosition). Frees record `slot` and its position; the records in use
// shown after it move up one place.
template <typename Record, std::size_t N, typename InUse>
void FreeListed(Record (&records)[N], std::uint16_t (&positions)[N], int slot, InUse inUse)
{
    // The position must be read before the slot is overwritten, since the loop needs it to tell
    // which records were shown later. With positions 1, 2, 3, 4, freeing the record at 2 leaves 1
    // alone and turns 3 and 4 into 2 and 3, so the positions stay without a gap.
    const std::uint16_t gone = positions[slot];
    Free(records[slot]);
    positions[slot] = kNoPosition;
    for (std::size_t k = 0; k < N; ++k)
        if (inUse(records[k]) && positions[k] != kNoPosition && positions[k] > gone)
            --positions[k];
}

// The records in use take the positions 1..count in record order.
template <typename Record, std::size_t N, typename InUse>
void Renumber(const Record (&records)[N], std::uint16_t (&positions)[N], InUse inUse)
{
    // The counter is raised before it is stored, so positions start at 1. Records in use, free, in
    // use get 1, kNoPosition, 2. Any display order held before is lost.
    std::uint16_t position = 0;
    for (std::size_t k = 0; k < N; ++k)
        positions[k] = inUse(records[k]) ? ++position : kNoPosition;
}

// A byte naming `from` takes `to` (to 0 or less keeps it); answers whether it
// changed.
bool Move(std::uint8_t& field, int from, int to)
{
    // FirstInUse answers 0 when nothing is in use, so passing its result straight in as `to`
    // leaves the field alone instead of writing a number no record has.
    if (field != from || to <= 0)
        return false;
    field = static_cast<std::uint8_t>(to);
    return true;
}

// A field naming `from` becomes 0; answers whether it changed.
template <typename Field>
bool Zero(Field& field, int from)
{
    if (field != from)
        return false;
    field = 0;
    return true;
}

// The value N of a name "Call " + digits; -1 for any other name.
int CallNumberOfName(std::u16string_view name)
{
    static constexpr std::u16string_view prefix = u"Call ";
    // A bare "Call " has no digits and is turned down here by the <= test, so the loop below
    // always has at least one character to read.
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix)
        return -1;
    int value = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < u'0' || name[i] > u'9')
            return -1;
        // The cap keeps a long run of digits from overflowing int: the largest value before the
        // cap is 1000000 * 10 + 9. "Call 12" goes 1, then 12, and leading zeros do not count, so
        // "Call 007" gives 7.
        value = std::min(value * 10 + (name[i] - u'0'), 1000000);
    }
    return value;
}

} // namespace

// ---- 2-tone ----

int FirstTwoToneSystemInUse(const CMachineData& md)
{
    return FirstInUse(md.m_TwoToneSystems);
}

TableSet TwoToneSystemSwitched(CMachineData& md, int n)
{
    TableSet changed{ModelTable::TwoToneSystems};
    const int first = FirstTwoToneSystemInUse(md);
    // With no system in use there is nothing to move to, and when n itself is the lowest in use
    // its contacts already name a valid system.
    if (first == 0 || first == n)
        return changed;
    int moved = 0;
    for (TWO_TONE_CONTACT_DATA& c : md.m_TwoToneContacts)
        if (TwoToneContactInUse(c) && c.systemNumber == n) {
            c.systemNumber = static_cast<std::uint8_t>(first);
            ++moved;
        }
    changed.AddIf(moved > 0, ModelTable::TwoToneContacts);
    return changed;
}

TableSet DeleteTwoToneContact(CMachineData& md, int n)
{
    if (n < 1 || n > kTwoToneContacts)
        return {};
    // Freeing comes before the search for the lowest contact, so the deleted one cannot be picked
    // as its own replacement.
    FreeListed(md.m_TwoToneContacts, md.m_TwoToneContactIndex, n - 1, TwoToneContactInUse);
    int lowest = -1;
    for (int s = 0; s < kTwoToneContacts && lowest < 0; ++s)
        if (TwoToneContactInUse(md.m_TwoToneContacts[s]))
            lowest = s + 1;
    TableSet changed{ModelTable::TwoToneContacts, ModelTable::SignallingCalls};
    // The keys that called contact n go to the lowest contact left; `lowest` is still -1 when the
    // last contact was deleted.
    return changed | KeyUpkeep::MoveKeysOfTarget(md.m_Keys, kTwoToneKeyTarget, n, lowest).Tables();
}

void AddTwoToneContact(CMachineData& md, int slot, int position)
{
    // The new contact starts on the lowest 2-tone system in use, or with 0xFF as its system number
    // when there is none. The slot indexes the tables unchecked, so it must lie within
    // 0..kTwoToneContacts - 1.
    const int first = FirstTwoToneSystemInUse(md);
    NewTwoToneContact(md.m_TwoToneContacts[slot], slot + 1, first == 0 ? 0xFF : static_cast<std::uint8_t>(first));
    md.m_TwoToneContactIndex[slot] = static_cast<std::uint16_t>(position);
}

void RenumberTwoToneContacts(CMachineData& md)
{
    Renumber(md.m_TwoToneContacts, md.m_TwoToneContactIndex, TwoToneContactInUse);
}

// ---- 5-tone ----

int LowestFiveToneSystemInUse(const CMachineData& md)
{
    // 5-tone systems are named from 0 in the records that refer to them, so the 1-based answer is
    // lowered by one: the first system gives 0, and none in use gives -1.
    return FirstInUse(md.m_FiveToneSystems) - 1;
}

int LowestFiveToneSequenceInUse(const CMachineData& md)
{
    return FirstInUse(md.m_FiveToneEncodeSeqs);
}

int LowestFiveToneTelegramInUse(const CMachineData& md, int except)
{
    return FirstInUse(md.m_FiveToneTelegrams, except);
}

TableSet FiveToneSystemSwitched(CMachineData& md, int n)
{
    TableSet changed{ModelTable::FiveToneSystems};
    // Here 0 is a valid system, so the test for none is k < 0, unlike the other kinds where 0
    // means none.
    const int k = LowestFiveToneSystemInUse(md);
    if (k < 0)
        return changed;
    const auto to = static_cast<std::uint8_t>(k);
    bool decodes = false;
    for (FIVE_TONE_DECODE_DEF_DATA& d : md.m_FiveToneDecode)
        if (d.system == n && d.system != to) {
            d.system = to;
            decodes = true;
        }
    bool sequences = false;
    // Only sequences of kind 0 have their system field followed; the field is left untouched in
    // the others. The test against `to` keeps the table from being reported when the value would
    // not change.
    for (FIVE_TONE_ENCODE_SEQ_DATA& s : md.m_FiveToneEncodeSeqs)
        if (s.kind == 0 && s.system == n && s.system != to) {
            s.system = to;
            sequences = true;
        }
    changed.AddIf(decodes, ModelTable::FiveToneDecodes);
    changed.AddIf(sequences, ModelTable::FiveToneSequences);
    return changed;
}

TableSet FiveToneSequenceSwitched(CMachineData& md, int n)
{
    const int m = LowestFiveToneSequenceInUse(md);
    bool telegrams = false;
    for (FIVE_TONE_TELEGRAM_DATA& t : md.m_FiveToneTelegrams) {
        if (t.unusedFlag != 0)
            continue;
        // The first sequence moves to the lowest one in use, while the second and third may be
        // empty and become 0. The |= form matters: it runs each call even after an earlier one has
        // changed something, where || would skip the rest.
        telegrams |= Move(t.sequence1, n, m);
        telegrams |= Zero(t.sequence2, n);
        telegrams |= Zero(t.sequence3, n);
    }
    TableSet changed{ModelTable::FiveToneSequences};
    changed.AddIf(telegrams, ModelTable::FiveToneTelegrams);
    return changed;
}

TableSet FiveToneTelegramSwitched(CMachineData& md, int n)
{
    if (n < 1 || n > kFiveToneTelegrams)
        return {};
    // Fields that must name a telegram take this one, and optional ones are set to 0. When no
    // telegram is in use it is 0, and Move then keeps the old value.
    const int lowest = LowestFiveToneTelegramInUse(md);
    bool personalities = false;
    for (PERSONALITY_DATA& p : md.m_Personalities) {
        personalities |= Move(p.pttTelegram, n, lowest);
        personalities |= Zero(p.pttSecondTelegram, n);
        for (std::uint8_t& key : p.keyTelegram)
            personalities |= Move(key, n, lowest);
        personalities |= Zero(p.extraTelegram1, n);
        personalities |= Zero(p.extraTelegram2, n);
    }
    // The results of Move are not collected because the emergency table is reported as changed in
    // every case.
    for (EMERGENCY_SYSTEM_DATA& e : md.m_FiveToneEmergency)
        Move(e.telegram, n, lowest);
    bool contacts = false;
    for (FIVE_TONE_CONTACT_DATA& c : md.m_FiveToneContacts)
        contacts |= Move(c.telegram, n, lowest);
    bool acks = false;
    for (FIVE_TONE_AUTO_ACK_DATA& a : md.m_FiveToneAutoAck)
        acks |= Move(a.telegram, n, lowest);
    // This search leaves out n even if n is in use, unlike `lowest`. With telegrams 2 and 5 in use
    // and n = 2, `lowest` is 2 and `other` is 5. The answer 0 for none becomes the -1 that the key
    // call is given elsewhere for no replacement.
    const int other = LowestFiveToneTelegramInUse(md, n);
    TableSet changed{ModelTable::FiveToneTelegrams, ModelTable::FiveToneEmergency, ModelTable::SignallingCalls};
    changed.AddIf(personalities, ModelTable::Personalities);
    changed.AddIf(contacts, ModelTable::FiveToneContacts);
    changed.AddIf(acks, ModelTable::FiveToneAutoAcks);
    return changed | KeyUpkeep::MoveKeysOfTarget(md.m_Keys, kTelegramKeyType, n, other > 0 ? other : -1).Tables();
}

TableSet SwitchFiveToneTelegramOff(CMachineData& md, int n)
{
    if (n < 1 || n > kFiveToneTelegrams)
        return {};
    FIVE_TONE_TELEGRAM_DATA& t = md.m_FiveToneTelegrams[n - 1];
    // The last telegram in use cannot be switched off. That refusal, and a telegram already off,
    // give an empty set, and nothing is changed.
    if (t.unusedFlag != 0 || LowestFiveToneTelegramInUse(md, n) == 0)
        return {};
    // The record must be free before the references are followed, or the search for the lowest
    // telegram could return n again.
    Free(t);
    return FiveToneTelegramSwitched(md, n);
}

TableSet FiveToneAutoAckSwitched(CMachineData& md, int n)
{
    if (n < 1 || n > kFiveToneAutoAcks)
        return {};
    bool decodes = false;
    for (FIVE_TONE_DECODE_DEF_DATA& d : md.m_FiveToneDecode) {
        // An acknowledgement is optional in a decode definition, so a reference to n is dropped
        // rather than moved to another record.
        decodes |= Zero(d.autoAck2, n);
        decodes |= Zero(d.autoAck1, n);
    }
    TableSet changed{ModelTable::FiveToneAutoAcks};
    changed.AddIf(decodes, ModelTable::FiveToneDecodes);
    return changed;
}

void AddFiveToneContact(CMachineData& md, int slot, int position)
{
    NewFiveToneContact(md.m_FiveToneContacts[slot], slot + 1);
    md.m_FiveToneContactIndex[slot] = static_cast<std::uint16_t>(position);
}

TableSet DeleteFiveToneContact(CMachineData& md, int n)
{
    if (n < 1 || n > kFiveToneContacts)
        return {};
    FreeListed(md.m_FiveToneContacts, md.m_FiveToneContactIndex, n - 1, FiveToneContactInUse);
    return {ModelTable::FiveToneContacts};
}

void RenumberFiveToneContacts(CMachineData& md)
{
    Renumber(md.m_FiveToneContacts, md.m_FiveToneContactIndex, FiveToneContactInUse);
}

// ---- DTMF ----

int FirstDtmfSystemInUse(const CMachineData& md)
{
    return FirstInUse(md.m_DtmfSystem);
}

TableSet DtmfSystemSwitched(CMachineData& md, int n)
{
    TableSet changed{ModelTable::DtmfSystems};
    const int to = FirstDtmfSystemInUse(md);
    // The range is checked here because MoveSystem compares n as given, and to == n means the
    // calls already name the lowest system in use.
    if (to == 0 || n < 1 || n > kDtmfSystems || to == n)
        return changed;
    changed.AddIf(MoveSystem(md.m_DtmfCallList, n, static_cast<std::uint8_t>(to)) > 0, ModelTable::DtmfCalls);
    return changed;
}

TableSet DtmfCallSwitched(CMachineData& md, int index, bool on)
{
    TableSet changed{ModelTable::SignallingCalls};
    // Decode entries lose their reference only when the call goes off. They store the call
    // 1-based, so index 4 is looked for as 5, and 0 stands for no call.
    if (!on) {
        bool decodes = false;
        for (DTMF_DECODE_DATA& d : md.m_DtmfDecode)
            if (d.unusedFlag == 0)
                decodes |= Zero(d.callEntry, index + 1);
        changed.AddIf(decodes, ModelTable::DtmfDecodes);
    }
    // The search passes over the switched call by its index, so it does not depend on whether that
    // call's flag has changed yet. It gives a 1-based number, or -1 when no other call is in use.
    int replacement = -1;
    for (int j = 0; j < kDtmfCalls && replacement < 0; ++j)
        if (j != index && md.m_DtmfCallList[j].unusedFlag == 0)
            replacement = j + 1;
    return changed | KeyUpkeep::MoveKeysOfTarget(md.m_Keys, kDtmfCallKeyType, index + 1, replacement).Tables();
}

// ---- personalities ----

TableSet MovePersonalityChannels(CMachineData& md, int n, int to)
{
    TableSet changed;
    for (CHANNEL_DATA& ch : md.m_Channels)
        if (ch.number >= 1 && ch.number <= kChannelCapacity && ch.personality == n) {
            ch.personality = static_cast<std::uint8_t>(to);
            // Both kinds of channel share one array but are reported as separate tables, so the
            // mode decides which one is added, and one move can add both.
            changed.Add(ch.mode == 0 ? ModelTable::DigitalChannels : ModelTable::AnalogChannels);
        }
    ChannelRefs::RepairTestChannels(md);
    return changed;
}

// ---- user-defined alert tones ----

TableSet UserAlertSwitched(CMachineData& md, int n)
{
    if (n < 1 || n > kUserAlerts)
        return {};
    TableSet changed{ModelTable::UserAlertTones};
    for (TWO_TONE_DECODE_DATA& e : md.m_TwoToneDecode)
        changed.AddIf(Zero(e.alertTone, n), ModelTable::TwoToneDecodes);
    for (DTMF_DECODE_DATA& e : md.m_DtmfDecode)
        changed.AddIf(Zero(e.alertTone, n), ModelTable::DtmfDecodes);
    // Timed texts keep alerts in the same field as other kinds, offset by kAlarmAlertBase: alert 2
    // is stored as kAlarmAlertBase + 2. Comparing with the bare n would hit an unrelated kind.
    for (TIMED_TEXT_DATA& t : md.m_GeneralSettings.timed_texts)
        changed.AddIf(Zero(t.kind, kAlarmAlertBase + n), ModelTable::TimedTexts);
    return changed;
}

// ---- digital signalling ----

TableSet DigitalProtocolChanged(CMachineData& md, int protocol)
{
    DIGITAL_SIGNAL_DATA& d = md.m_DigitalSignalling;
    // Kept so that the end of the function can tell whether the radio's own id really changed.
    const auto radioId = d.radioId;
    d.radioId = protocol == 0 ? 1 : md.m_PdtDialMode.own_number;
    d.killDecodeSourceId = 0;
    md.SetDefaultDigitalContacts();
    md.SetDefaultDmrRxGroupLists();
    for (CHANNEL_DATA& ch : md.m_Channels) {
        if (!ChannelTable::IsDigitalRecord(ch))
            continue;
        // The contacts and receive group lists were just reset to their defaults, so a higher
        // index may point past them. A contact index of 57 becomes 2, while 0, 1 and 2 stay; group
        // list indexes are limited to 1 in the same way.
        if (ch.contactIndex > 2)
            ch.contactIndex = 2;
        if (ch.rxGroupListIndex > 1)
            ch.rxGroupListIndex = 1;
    }
    TableSet changed{ModelTable::DigitalContacts, ModelTable::RxGroupLists, ModelTable::DigitalChannels};
    changed.AddIf(protocol == 1 && d.radioId != radioId, ModelTable::RadioIdentity);
    // The new contacts hold no individual one and other entries: the keys
    // calling a contact keep a mode and a contact the new ones offer, and
    // the leader priority target, the status contacts and the digital
    // emergency systems follow as their pages show them.
    changed |= KeyUpkeep::UpholdContactKeys(md).Tables();
    changed.AddIf(ContactRefs::UpholdLeaderPriorityTarget(md), ModelTable::LeaderPriority);
    changed |= ContactRefs::UpholdStatusChoices(md);
    changed |= ChannelRefs::UpholdDigitalRevertChannels(md);
    return changed;
}

// ---- emergency systems ----

TableSet ClearEmergencySystemReferences(CMachineData& md, ModelTable table, int n)
{
    if (n < 1 || n > kEmergencySystems)
        return {};
    // Analog channels hold one emergency number whose meaning depends on the signal region: a
    // 5-tone system in the 5-tone set, otherwise an MDC or an analog one. A table the region does
    // not use must clear nothing, since the same number then names a system of another table.
    const bool fiveToneSet = g_nSignalRegion == kFiveToneSet;
    int changed = 0;
    switch (table) {
    case ModelTable::DigitalEmergency:
        changed = ClearChannelsNaming(md, true, n);
        ChannelRefs::RepairTestChannels(md);
        return changed > 0 ? TableSet{ModelTable::DigitalChannels} : TableSet{};
    case ModelTable::FiveToneEmergency:
        changed = fiveToneSet ? ClearChannelsNaming(md, false, n) : 0;
        break;
    case ModelTable::MdcEmergency:
        changed = fiveToneSet ? 0 : ClearChannelsNaming(md, false, n);
        break;
    case ModelTable::AnalogEmergency:
        // MDC and analog systems share the channel field, the analog ones starting above
        // kAnalogSystemBase: analog system 3 is stored as kAnalogSystemBase + 3, and MDC system 3
        // as plain 3.
        changed = fiveToneSet ? 0 : ClearChannelsNaming(md, false, kAnalogSystemBase + n);
        break;
    default:
        break;
    }
    ChannelRefs::RepairTestChannels(md);
    return changed > 0 ? TableSet{ModelTable::AnalogChannels} : TableSet{};
}

TableSet DeleteEmergencySystem(CMachineData& md, ModelTable table, int n)
{
    bool freed = false;
    switch (table) {
    case ModelTable::DigitalEmergency:
        freed = FreeSystem(md.m_DigitalEmergency, n);
        break;
    case ModelTable::FiveToneEmergency:
        freed = FreeSystem(md.m_FiveToneEmergency, n);
        break;
    case ModelTable::MdcEmergency:
        freed = FreeSystem(md.m_MdcEmergency, n);
        break;
    case ModelTable::AnalogEmergency:
        freed = FreeSystem(md.m_AnalogEmergency, n);
        break;
    default:
        break;
    }
    // Nothing was freed when n is out of range, already out of use, or the table is not an
    // emergency table, so the channels must not be touched either.
    if (!freed)
        return {};
    return TableSet{table} | ClearEmergencySystemReferences(md, table, n);
}

// ---- MDC1200 ----

int FirstMdcSystemInUse(const CMachineData& md)
{
    return FirstInUse(md.m_MdcSystems);
}

TableSet MdcSystemSwitched(CMachineData& md, int n)
{
    TableSet changed{ModelTable::MdcSystems};
    const int target = FirstMdcSystemInUse(md);
    if (target == 0 || n < 1 || n > kMdcSystems)
        return changed;
    const auto to = static_cast<std::uint8_t>(target);
    changed.AddIf(MoveSystem(md.m_MdcContacts, n, to) > 0, ModelTable::MdcContacts);
    MoveSystem(md.m_MdcShortCalls, n, to);
    MoveSystem(md.m_MdcStatus, n, to);
    return changed;
}

int MdcMessageKeyTarget(MdcMessageKind kind, int index)
{
    // Both message kinds share one key type, so the target number has to tell them apart. Status
    // message index 0 gives 1, and short message index 0 gives kMdcShortTargetBase + 1.
    return (kind == MdcMessageKind::Short ? kMdcShortTargetBase : 0) + index + 1;
}

TableSet MdcMessageSwitched(CMachineData& md, MdcMessageKind kind, int index)
{
    int replacement = -1;
    // The replacement is looked for among messages of the same kind, so a key that sent a status
    // does not turn into a short call. It stays -1 when no other message of that kind is in use.
    for (int j = 0; j < kMdcMessages; ++j)
        if (j != index && MdcMessageInUse(md, kind, j)) {
            replacement = MdcMessageKeyTarget(kind, j);
            break;
        }
    const KeyUpkeep::KEY_CHANGE keys =
        KeyUpkeep::MoveKeysOfTarget(md.m_Keys, kMdcMessageKeyType, MdcMessageKeyTarget(kind, index), replacement);
    return TableSet{ModelTable::SignallingCalls} | keys.Tables();
}

TableSet DeleteMdcContact(CMachineData& md, int record)
{
    if (record < 0 || record >= kMdcContacts)
        return {};
    FreeListed(md.m_MdcContacts, md.m_MdcContactIndex, record, MdcContactInUse);
    return {ModelTable::MdcContacts};
}

std::u16string NewMdcContactName(const CMachineData& md, int record)
{
    // Holds the numbers already used in names of the form "Call N". Other names all add -1, which
    // never equals a candidate number. The record being named is left out, so its old name does
    // not block a number.
    std::set<int> taken;
    for (int k = 0; k < kMdcContacts; ++k)
        if (k != record && MdcContactInUse(md.m_MdcContacts[k]))
            taken.insert(CallNumberOfName(fixed_text::View(md.m_MdcContacts[k].name, fixed_text::End::ZeroOrFree)));
    int number = record + 1;
    for (int n = 1; n <= kMdcContacts; ++n) {
        // Candidates are the numbers of contacts in use plus the new record's own. That is one
        // more than the other contacts, each of which takes at most one number, so for a valid
        // record a free candidate is always found. With records 1 to 3 in use as "Call 1", "Call
        // 2" and "Bob", a new fourth record becomes "Call 3".
        const bool used = n - 1 == record || MdcContactInUse(md.m_MdcContacts[n - 1]);
        if (used && taken.count(n) == 0) {
            number = n;
            break;
        }
    }
    const std::string digits = std::to_string(number);
    return u"Call " + std::u16string(digits.begin(), digits.end());
}

void AddMdcContact(CMachineData& md, int record, int position, int callId)
{
    // The name is worked out before the record is filled and cut to kMdcNameChars. The call id is
    // forced into 1..kMdcMaxCallId, so 0 becomes 1. Neither record nor position is checked here.
    const std::u16string name = NewMdcContactName(md, record).substr(0, kMdcNameChars);
    NewMdcContact(md.m_MdcContacts[record], record, name,
                  static_cast<std::uint16_t>(std::clamp(callId, 1, static_cast<int>(kMdcMaxCallId))));
    md.m_MdcContactIndex[record] = static_cast<std::uint16_t>(position);
}

void RenumberMdcContacts(CMachineData& md)
{
    Renumber(md.m_MdcContacts, md.m_MdcContactIndex, MdcContactInUse);
}

} // namespace SignallingRefs
