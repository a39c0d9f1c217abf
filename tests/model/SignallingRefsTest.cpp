// Signalling references without widgets. Emergency systems: which channels
// name system n of each table in each signalling set (one table of cases:
// table x set x channel kind x the value the channel holds), the record a
// delete frees and the tables each operation reports. The 5-tone, DTMF,
// personality, alert tone and digital protocol operations: what follows a
// record switched on, off or deleted, over small configurations, and the
// tables each answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#include "common/Globals.h"
#include "model/ChannelTable.h"
#include "model/KeyUpkeep.h"
#include "model/MachineData.h"
#include "model/ModelChanges.h"
#include "model/NewRecords.h"
#include "model/SignallingRefs.h"
#include "support/RecordBytes.h"

#include <vector>

namespace {

using ChannelTable::Kind;

class SignallingRefsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        md = std::make_unique<CMachineData>();
        md->SetDefaults();
        for (CHANNEL_DATA& ch : md->m_Channels)
            FillFF(ch);
    }
    void TearDown() override { g_nSignalRegion = m_region; }

    // Channel n in use, of the kind, naming emergency value `value`.
    CHANNEL_DATA& Channel(int n, Kind kind, int value)
    {
        CHANNEL_DATA& ch = md->m_Channels[n - 1];
        FillFF(ch);
        ch.number = static_cast<std::uint16_t>(n);
        ch.mode = kind == Kind::Digital ? 0 : 1;
        ch.emergencySystem = static_cast<std::uint8_t>(value);
        return ch;
    }
    template <typename System, std::size_t N>
    static void InUse(System (&table)[N], int n)
    {
        FillFF(table[n - 1]);
        table[n - 1].unusedFlag = 0;
        table[n - 1].number = static_cast<std::uint8_t>(n);
    }

    std::unique_ptr<CMachineData> md;
    int m_region = g_nSignalRegion;
};

TEST_F(SignallingRefsTest, EachTableClearsTheChannelsThatNameItsSystem)
{
    struct Case
    {
        ModelTable table;
        int region;
        Kind kind;     // the channel's kind
        int value;     // the channel's emergency value
        bool cleared;
    };
    constexpr int n = 3;
    const Case cases[] = {
        // 5-tone systems: analog channels in the 5-tone set only.
        {ModelTable::FiveToneEmergency, 2, Kind::Analog, n, true},
        {ModelTable::FiveToneEmergency, 4, Kind::Analog, n, false},
        {ModelTable::FiveToneEmergency, 2, Kind::Digital, n, false},
        // MDC1200 systems: analog channels by n outside the 5-tone set.
        {ModelTable::MdcEmergency, 4, Kind::Analog, n, true},
        {ModelTable::MdcEmergency, 1, Kind::Analog, n, true},
        {ModelTable::MdcEmergency, 2, Kind::Analog, n, false},
        {ModelTable::MdcEmergency, 4, Kind::Analog, 32 + n, false},
        {ModelTable::MdcEmergency, 4, Kind::Digital, n, false},
        // Analog systems: analog channels by 32 + n outside the 5-tone set.
        {ModelTable::AnalogEmergency, 4, Kind::Analog, 32 + n, true},
        {ModelTable::AnalogEmergency, 4, Kind::Analog, n, false},
        {ModelTable::AnalogEmergency, 2, Kind::Analog, 32 + n, false},
        {ModelTable::AnalogEmergency, 4, Kind::Digital, 32 + n, false},
        // Digital systems: digital channels in every set.
        {ModelTable::DigitalEmergency, 4, Kind::Digital, n, true},
        {ModelTable::DigitalEmergency, 2, Kind::Digital, n, true},
        {ModelTable::DigitalEmergency, 4, Kind::Analog, n, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "table " << static_cast<int>(c.table) << " set " << c.region << " value "
                                        << c.value << (c.kind == Kind::Digital ? " digital" : " analog"));
        SetUp();
        g_nSignalRegion = c.region;
        InUse(md->m_FiveToneEmergency, n);
        InUse(md->m_MdcEmergency, n);
        InUse(md->m_AnalogEmergency, n);
        InUse(md->m_DigitalEmergency, n);
        CHANNEL_DATA& named = Channel(5, c.kind, c.value);
        CHANNEL_DATA& other = Channel(6, c.kind, c.value + 1);  // another system: kept
        CHANNEL_DATA free = md->m_Channels[7];
        free.emergencySystem = static_cast<std::uint8_t>(c.value);  // a free slot is no channel
        md->m_Channels[7] = free;

        const TableSet changed = SignallingRefs::DeleteEmergencySystem(*md, c.table, n);
        const ModelTable channels = c.kind == Kind::Digital ? ModelTable::DigitalChannels : ModelTable::AnalogChannels;
        EXPECT_EQ(named.emergencySystem, c.cleared ? 0 : c.value);
        EXPECT_EQ(other.emergencySystem, c.value + 1);
        EXPECT_EQ(md->m_Channels[7].emergencySystem, c.value);
        EXPECT_EQ(changed, (c.cleared ? TableSet{c.table, channels} : TableSet{c.table}));
        // The record is free, the other tables' systems n stay.
        const auto freed = [&](ModelTable t) {
            switch (t) {
            case ModelTable::FiveToneEmergency: return md->m_FiveToneEmergency[n - 1].unusedFlag == 0xFF;
            case ModelTable::MdcEmergency: return md->m_MdcEmergency[n - 1].unusedFlag == 0xFF;
            case ModelTable::AnalogEmergency: return md->m_AnalogEmergency[n - 1].unusedFlag == 0xFF;
            default: return md->m_DigitalEmergency[n - 1].unusedFlag == 0xFF;
            }
        };
        for (ModelTable t : {ModelTable::FiveToneEmergency, ModelTable::MdcEmergency, ModelTable::AnalogEmergency,
                             ModelTable::DigitalEmergency})
            EXPECT_EQ(freed(t), t == c.table) << static_cast<int>(t);

        // A second delete finds the system out of use: nothing changes.
        named.emergencySystem = static_cast<std::uint8_t>(c.value);
        EXPECT_TRUE(SignallingRefs::DeleteEmergencySystem(*md, c.table, n).Empty());
        EXPECT_EQ(named.emergencySystem, c.value);
        // Clearing the references alone answers the channels when one changed.
        EXPECT_EQ(SignallingRefs::ClearEmergencySystemReferences(*md, c.table, n),
                  c.cleared ? TableSet{channels} : TableSet{});
    }
}

TEST_F(SignallingRefsTest, NumbersOutOfRangeChangeNothing)
{
    g_nSignalRegion = 4;
    Channel(1, Kind::Analog, 0);
    Channel(2, Kind::Digital, 0);
    for (ModelTable t : {ModelTable::FiveToneEmergency, ModelTable::MdcEmergency, ModelTable::AnalogEmergency,
                         ModelTable::DigitalEmergency})
        for (int n : {0, 33, -1}) {
            EXPECT_TRUE(SignallingRefs::DeleteEmergencySystem(*md, t, n).Empty());
            EXPECT_TRUE(SignallingRefs::ClearEmergencySystemReferences(*md, t, n).Empty());
        }
    EXPECT_TRUE(SignallingRefs::DeleteMdcContact(*md, -1).Empty());
    EXPECT_TRUE(SignallingRefs::DeleteMdcContact(*md, 512).Empty());
    EXPECT_TRUE(SignallingRefs::DeleteTwoToneContact(*md, 513).Empty());
}

// ---- 5-tone, DTMF, personalities, alert tones, digital protocol ----

class SignallingSwitchTest : public SignallingRefsTest
{
protected:
    template <typename R, std::size_t N>
    static void FreeAll(R (&records)[N])
    {
        for (R& r : records)
            FillFF(r);
    }
    void FiveToneSystems(const std::vector<int>& inUse)
    {
        FreeAll(md->m_FiveToneSystems);
        for (int n : inUse)
            NewFiveToneSystem(md->m_FiveToneSystems[n - 1], n - 1);
    }
    void Sequences(const std::vector<int>& inUse)
    {
        FreeAll(md->m_FiveToneEncodeSeqs);
        for (int n : inUse)
            NewFiveToneSequence(md->m_FiveToneEncodeSeqs[n - 1], 0);
    }
    void Telegrams(const std::vector<int>& inUse)
    {
        FreeAll(md->m_FiveToneTelegrams);
        for (int n : inUse)
            NewFiveToneTelegram(md->m_FiveToneTelegrams[n - 1], 1, 1);
    }
    void DtmfSystems(const std::vector<int>& inUse)
    {
        FreeAll(md->m_DtmfSystem);
        for (int n : inUse)
            CMachineData::NewDtmfSystem(md->m_DtmfSystem[n - 1], n - 1);
    }
    void DtmfCalls(const std::vector<int>& inUse)
    {
        FreeAll(md->m_DtmfCallList);
        for (int n : inUse)
            NewDtmfCall(md->m_DtmfCallList[n - 1], n - 1, 1);
    }
    void ClearKeys()
    {
        for (int k = 0; k < KeyUpkeep::kCallKeys; ++k)
            KeyUpkeep::ClearCallKey(md->m_Keys, k);
        for (int k = 0; k < KeyUpkeep::kShortcutKeys; ++k)
            KeyUpkeep::ClearShortcutKey(md->m_Keys, k);
    }
    void CallKey(int k, int type, int target)
    {
        md->m_Keys.call_type[k] = static_cast<std::uint8_t>(type);
        md->m_Keys.call_target[k] = static_cast<std::uint16_t>(target);
    }
    void ShortcutKey(int k, int type, int target)
    {
        md->m_Keys.shortcut_type[k] = static_cast<std::uint8_t>(type);
        md->m_Keys.shortcut_target[k] = static_cast<std::uint16_t>(target);
    }
};

// A 5-tone system switched off (or on) moves the decode definitions and the
// kind-0 sequences naming it to the lowest system in use; nothing moves while
// none is.
TEST_F(SignallingSwitchTest, FiveToneSystemSwitchMovesDefinitionsAndKindZeroSequences)
{
    struct Case
    {
        std::vector<int> inUseAfter;  // system numbers in use after the switch
        int switched;                 // system index switched
        int expected;                 // index the references end on
    };
    const Case cases[] = {
        {{1}, 2, 0},     // 1 and 3 in use, 3 switched off
        {{5}, 0, 4},     // 1 and 5 in use, 1 switched off
        {{2, 4}, 3, 1},  // 4 switched on while 2 is in use: the lowest in use
        {{4}, 3, 3},     // switched on as the only one: stays itself
        {{}, 3, 3},      // none in use: nothing moves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.switched);
        FiveToneSystems(c.inUseAfter);
        Sequences({1, 2, 3});
        md->m_FiveToneEncodeSeqs[0].system = static_cast<std::uint8_t>(c.switched);
        md->m_FiveToneEncodeSeqs[1].system = static_cast<std::uint8_t>(c.switched);
        md->m_FiveToneEncodeSeqs[1].kind = 1;  // a dial-text sequence keeps its system
        md->m_FiveToneEncodeSeqs[2].system = 6;
        md->m_FiveToneDecode[0].system = static_cast<std::uint8_t>(c.switched);
        md->m_FiveToneDecode[1].system = 6;
        const TableSet changed = SignallingRefs::FiveToneSystemSwitched(*md, c.switched);
        EXPECT_EQ(md->m_FiveToneEncodeSeqs[0].system, c.expected);
        EXPECT_EQ(md->m_FiveToneEncodeSeqs[1].system, c.switched);
        EXPECT_EQ(md->m_FiveToneEncodeSeqs[2].system, 6);
        EXPECT_EQ(md->m_FiveToneDecode[0].system, c.expected);
        EXPECT_EQ(md->m_FiveToneDecode[1].system, 6);
        const bool moved = c.expected != c.switched;
        TableSet expected{ModelTable::FiveToneSystems};
        if (moved)
            expected |= TableSet{ModelTable::FiveToneDecodes, ModelTable::FiveToneSequences};
        EXPECT_EQ(changed, expected);
    }
}

// A sequence switch: sequence1 naming it moves to the lowest sequence in
// use, sequence2 and sequence3 naming it become 0, other places stay.
TEST_F(SignallingSwitchTest, FiveToneSequenceSwitchChangesOnlyThePlacesNamingIt)
{
    struct Case
    {
        int before[3];
        int after[3];
    };
    const Case cases[] = {
        {{7, 5, 0}, {7, 0, 0}},  // the first sequence is still in use and stays
        {{5, 0, 0}, {1, 0, 0}},
        {{5, 5, 5}, {1, 0, 0}},
        {{7, 3, 5}, {7, 3, 0}},
        {{7, 3, 0}, {7, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before[0] << c.before[1] << c.before[2]);
        Sequences({1, 7});  // 5 was just switched off
        Telegrams({1, 2});
        FIVE_TONE_TELEGRAM_DATA& t = md->m_FiveToneTelegrams[1];
        t.sequence1 = static_cast<std::uint8_t>(c.before[0]);
        t.sequence2 = static_cast<std::uint8_t>(c.before[1]);
        t.sequence3 = static_cast<std::uint8_t>(c.before[2]);
        const TableSet changed = SignallingRefs::FiveToneSequenceSwitched(*md, 5);
        EXPECT_EQ(t.sequence1, c.after[0]);
        EXPECT_EQ(t.sequence2, c.after[1]);
        EXPECT_EQ(t.sequence3, c.after[2]);
        // A telegram not in use never matches.
        EXPECT_EQ(md->m_FiveToneTelegrams[3].sequence1, 0xFF);
        const bool telegram = !std::equal(std::begin(c.before), std::end(c.before), std::begin(c.after));
        const TableSet expected = telegram ? TableSet{ModelTable::FiveToneSequences, ModelTable::FiveToneTelegrams}
                                           : TableSet{ModelTable::FiveToneSequences};
        EXPECT_EQ(changed, expected);
    }
}

// The telegram reference pass over every table that names telegrams.
TEST_F(SignallingSwitchTest, FiveToneTelegramSwitchOffMovesEveryReference)
{
    struct Case
    {
        std::vector<int> inUse;
        int off;
        int moved;  // where moving references end
    };
    const Case cases[] = {
        {{1, 2, 5}, 2, 1},
        {{1, 2}, 1, 2},
        {{3, 9}, 9, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.off);
        Telegrams(c.inUse);
        ClearKeys();
        const auto n = static_cast<std::uint8_t>(c.off);
        PERSONALITY_DATA& p = md->m_Personalities[7];
        p.pttTelegram = n;
        p.pttSecondTelegram = n;
        std::memset(p.keyTelegram, 0, sizeof p.keyTelegram);
        p.keyTelegram[0] = n;
        p.keyTelegram[5] = n;
        p.extraTelegram1 = n;
        p.extraTelegram2 = n;
        PERSONALITY_DATA& other = md->m_Personalities[8];
        other.pttTelegram = 77;
        other.pttSecondTelegram = 78;
        md->m_FiveToneEmergency[31].telegram = n;
        md->m_FiveToneEmergency[30].telegram = 77;
        md->m_FiveToneContacts[511].telegram = n;
        md->m_FiveToneAutoAck[15].telegram = n;
        CallKey(2, SignallingRefs::kTelegramKeyType, n);
        ShortcutKey(8, SignallingRefs::kTelegramKeyType, n);
        ShortcutKey(0, SignallingRefs::kTwoToneKeyTarget, n);  // a 2-tone call key on the same number stays

        const TableSet changed = SignallingRefs::SwitchFiveToneTelegramOff(*md, c.off);
        EXPECT_EQ(changed, (TableSet{ModelTable::FiveToneTelegrams, ModelTable::FiveToneEmergency,
                                     ModelTable::SignallingCalls, ModelTable::Personalities,
                                     ModelTable::FiveToneContacts, ModelTable::FiveToneAutoAcks,
                                     ModelTable::CallKeys, ModelTable::ShortcutKeys}));
        const FIVE_TONE_TELEGRAM_DATA& t = md->m_FiveToneTelegrams[c.off - 1];
        EXPECT_EQ(t.unusedFlag, 0xFF);
        EXPECT_EQ(t.sequence1, 0xFF);
        EXPECT_EQ(p.pttTelegram, c.moved);
        EXPECT_EQ(p.pttSecondTelegram, 0);
        EXPECT_EQ(p.keyTelegram[0], c.moved);
        EXPECT_EQ(p.keyTelegram[5], c.moved);
        EXPECT_EQ(p.keyTelegram[1], 0);
        EXPECT_EQ(p.extraTelegram1, 0);
        EXPECT_EQ(p.extraTelegram2, 0);
        EXPECT_EQ(other.pttTelegram, 77);
        EXPECT_EQ(other.pttSecondTelegram, 78);
        EXPECT_EQ(md->m_FiveToneEmergency[31].telegram, c.moved);
        EXPECT_EQ(md->m_FiveToneEmergency[30].telegram, 77);
        EXPECT_EQ(md->m_FiveToneContacts[511].telegram, c.moved);
        EXPECT_EQ(md->m_FiveToneAutoAck[15].telegram, c.moved);
        EXPECT_EQ(md->m_Keys.call_target[2], c.moved);
        EXPECT_EQ(md->m_Keys.shortcut_target[8], c.moved);
        EXPECT_EQ(md->m_Keys.shortcut_type[0], SignallingRefs::kTwoToneKeyTarget);
        EXPECT_EQ(md->m_Keys.shortcut_target[0], c.off);
    }
}

TEST_F(SignallingSwitchTest, LastTelegramIsNeverSwitchedOffAndKeysWithoutAReplacementAreCleared)
{
    Telegrams({4});
    ClearKeys();
    CallKey(0, SignallingRefs::kTelegramKeyType, 4);
    const std::vector<FIVE_TONE_TELEGRAM_DATA> before(std::begin(md->m_FiveToneTelegrams),
                                                      std::end(md->m_FiveToneTelegrams));
    const KEY_SETTINGS_DATA keysBefore = md->m_Keys;
    for (int n : {4, 5, 0, 129}) {  // the last in use, out of use, out of range
        EXPECT_TRUE(SignallingRefs::SwitchFiveToneTelegramOff(*md, n).Empty()) << n;
        EXPECT_EQ(std::memcmp(before.data(), md->m_FiveToneTelegrams, sizeof md->m_FiveToneTelegrams), 0) << n;
        EXPECT_EQ(std::memcmp(&keysBefore, &md->m_Keys, sizeof keysBefore), 0) << n;
    }

    // Switching on runs the pass for the new number: a key still naming it
    // moves to the lowest telegram other than it; with none, it is cleared.
    const TableSet changed = SignallingRefs::FiveToneTelegramSwitched(*md, 4);
    EXPECT_TRUE(changed.Has(ModelTable::CallKeys));
    EXPECT_FALSE(changed.Has(ModelTable::Personalities));
    EXPECT_EQ(md->m_Keys.call_type[0], 0);
    EXPECT_EQ(md->m_Keys.call_target[0], 0xFFFF);
}

TEST_F(SignallingSwitchTest, FiveToneAcknowledgeSwitchClearsDefinitionReferences)
{
    md->m_FiveToneDecode[0].autoAck1 = 3;
    md->m_FiveToneDecode[1].autoAck2 = 3;
    md->m_FiveToneDecode[2].autoAck1 = 4;
    md->m_FiveToneDecode[2].autoAck2 = 3;
    EXPECT_EQ(SignallingRefs::FiveToneAutoAckSwitched(*md, 3),
              (TableSet{ModelTable::FiveToneAutoAcks, ModelTable::FiveToneDecodes}));
    EXPECT_EQ(md->m_FiveToneDecode[0].autoAck1, 0);
    EXPECT_EQ(md->m_FiveToneDecode[1].autoAck2, 0);
    EXPECT_EQ(md->m_FiveToneDecode[2].autoAck1, 4);
    EXPECT_EQ(md->m_FiveToneDecode[2].autoAck2, 0);
    EXPECT_EQ(SignallingRefs::FiveToneAutoAckSwitched(*md, 3), TableSet{ModelTable::FiveToneAutoAcks});
    EXPECT_TRUE(SignallingRefs::FiveToneAutoAckSwitched(*md, 17).Empty());
}

// The three contact lists share their steps: a delete frees the record and
// its position and closes up the positions after it; a renumber gives the
// records in use 1..count in record order.
TEST_F(SignallingSwitchTest, ContactListDeleteClosesUpThePositionsAndRenumberFollowsRecordOrder)
{
    FreeAll(md->m_FiveToneContacts);
    for (int n = 1; n <= 4; ++n)
        SignallingRefs::AddFiveToneContact(*md, n - 1, n);
    md->m_FiveToneContacts[2].telegram = 9;
    // Shown order: record 4, 3, 1, 2.
    const std::uint16_t order[] = {3, 4, 2, 1};
    std::copy(std::begin(order), std::end(order), md->m_FiveToneContactIndex);
    EXPECT_EQ(SignallingRefs::DeleteFiveToneContact(*md, 1), TableSet{ModelTable::FiveToneContacts});
    EXPECT_TRUE(AllFF(md->m_FiveToneContacts[0]));
    const std::uint16_t closed[] = {SignallingRefs::kNoPosition, 3, 2, 1};
    EXPECT_TRUE(std::equal(std::begin(closed), std::end(closed), md->m_FiveToneContactIndex));
    EXPECT_EQ(md->m_FiveToneContacts[2].telegram, 9);
    EXPECT_TRUE(SignallingRefs::DeleteFiveToneContact(*md, 0).Empty());
    EXPECT_TRUE(SignallingRefs::DeleteFiveToneContact(*md, 513).Empty());
    SignallingRefs::RenumberFiveToneContacts(*md);
    const std::uint16_t renumbered[] = {SignallingRefs::kNoPosition, 1, 2, 3};
    EXPECT_TRUE(std::equal(std::begin(renumbered), std::end(renumbered), md->m_FiveToneContactIndex));

    // The new contact: "Contact n", code 12345, telegram 1, at its position.
    SignallingRefs::AddFiveToneContact(*md, 0, 4);
    EXPECT_EQ(std::u16string(md->m_FiveToneContacts[0].name), u"Contact 1");
    EXPECT_STREQ(md->m_FiveToneContacts[0].code, "12345");
    EXPECT_EQ(md->m_FiveToneContacts[0].telegram, 1);
    EXPECT_EQ(md->m_FiveToneContactIndex[0], 4);
}

// The call entries of a switched DTMF system take the lowest system in use.
TEST_F(SignallingSwitchTest, DtmfCallEntriesOfASwitchedSystemMoveToTheLowestSystemInUse)
{
    struct Case
    {
        std::vector<int> inUseAfter;  // systems in use after the switch
        int switched;
        int want;
    };
    const Case cases[] = {
        {{1}, 3, 1},     // 1 and 3 in use, 3 switched off
        {{5}, 1, 5},     // 1 and 5 in use, 1 switched off
        {{2, 4}, 4, 2},  // 4 switched on: its loaded entries go to 2
        {{4, 6}, 4, 4},  // ... or stay on 4 when it is the lowest
        {{}, 4, 4},      // none in use: nothing moves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.switched);
        DtmfSystems(c.inUseAfter);
        DtmfCalls({1, 2, 3, 4});
        md->m_DtmfCallList[0].systemNumber = static_cast<std::uint8_t>(c.switched);
        md->m_DtmfCallList[2].systemNumber = static_cast<std::uint8_t>(c.switched);
        md->m_DtmfCallList[1].systemNumber = 7;  // another system: untouched
        const TableSet changed = SignallingRefs::DtmfSystemSwitched(*md, c.switched);
        EXPECT_EQ(md->m_DtmfCallList[0].systemNumber, c.want);
        EXPECT_EQ(md->m_DtmfCallList[2].systemNumber, c.want);
        EXPECT_EQ(md->m_DtmfCallList[1].systemNumber, 7);
        EXPECT_EQ(md->m_DtmfCallList[10].systemNumber, 0xFF);  // a free entry never matches
        const TableSet expected = c.want != c.switched ? TableSet{ModelTable::DtmfSystems, ModelTable::DtmfCalls}
                                                       : TableSet{ModelTable::DtmfSystems};
        EXPECT_EQ(changed, expected);
    }
}

// The keys calling a switched DTMF call entry move to the lowest other entry
// in use, or are cleared; keys of another type keep the same number.
TEST_F(SignallingSwitchTest, DtmfKeysFollowTheirCallEntry)
{
    struct Case
    {
        std::vector<int> inUse;  // entries in use after the switch
        int entry;               // 1-based
        bool on;
        int want;                // the keys' new target; 0: cleared
    };
    const Case cases[] = {
        {{1}, 3, false, 1},
        {{3}, 9, false, 3},
        {{2, 6}, 6, true, 2},
        {{4}, 4, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        DtmfCalls(c.inUse);
        ClearKeys();
        CallKey(0, SignallingRefs::kDtmfCallKeyType, c.entry);
        ShortcutKey(2, SignallingRefs::kDtmfCallKeyType, c.entry);
        ShortcutKey(5, SignallingRefs::kDtmfCallKeyType, c.entry);
        CallKey(1, 1, c.entry);  // a digital contact key with the same number

        const TableSet changed = SignallingRefs::DtmfCallSwitched(*md, c.entry - 1, c.on);
        EXPECT_TRUE(changed.Has(ModelTable::SignallingCalls));
        EXPECT_TRUE(changed.Has(ModelTable::CallKeys));
        EXPECT_TRUE(changed.Has(ModelTable::ShortcutKeys));
        const KEY_SETTINGS_DATA& keys = md->m_Keys;
        if (c.want != 0) {
            EXPECT_EQ(keys.call_target[0], c.want);
            EXPECT_EQ(keys.shortcut_target[2], c.want);
            EXPECT_EQ(keys.shortcut_target[5], c.want);
            EXPECT_EQ(keys.call_type[0], SignallingRefs::kDtmfCallKeyType);
        } else {
            EXPECT_EQ(keys.call_type[0], 0);
            EXPECT_EQ(keys.call_option[0], 0xFF);
            EXPECT_EQ(keys.call_value[0], 0x00FF);
            EXPECT_EQ(keys.call_target[0], 0xFFFF);
            EXPECT_EQ(keys.shortcut_type[2], 0);
            EXPECT_EQ(keys.shortcut_target[5], 0xFFFF);
        }
        EXPECT_EQ(keys.call_type[1], 1);
        EXPECT_EQ(keys.call_target[1], c.entry);
    }
}

TEST_F(SignallingSwitchTest, ADtmfEntrySwitchedOffLeavesTheDecodeEntriesThatNamedIt)
{
    DtmfCalls({1, 9});
    ClearKeys();
    FreeAll(md->m_DtmfDecode);
    for (int i = 0; i < 3; ++i)
        NewDtmfDecode(md->m_DtmfDecode[i]);
    md->m_DtmfDecode[0].callEntry = 9;
    md->m_DtmfDecode[1].callEntry = 1;
    md->m_DtmfDecode[2].callEntry = 9;

    // Switching on names nothing new.
    EXPECT_EQ(SignallingRefs::DtmfCallSwitched(*md, 8, true), TableSet{ModelTable::SignallingCalls});
    EXPECT_EQ(md->m_DtmfDecode[0].callEntry, 9);

    FillFF(md->m_DtmfCallList[8]);
    EXPECT_EQ(SignallingRefs::DtmfCallSwitched(*md, 8, false),
              (TableSet{ModelTable::SignallingCalls, ModelTable::DtmfDecodes}));
    EXPECT_EQ(md->m_DtmfDecode[0].callEntry, 0);
    EXPECT_EQ(md->m_DtmfDecode[1].callEntry, 1);
    EXPECT_EQ(md->m_DtmfDecode[2].callEntry, 0);
    EXPECT_EQ(md->m_DtmfDecode[3].callEntry, 0xFFFF);  // a free entry stays free
}

// The channels in use on a personality switched off move to the one named;
// each kind answers its own table.
TEST_F(SignallingSwitchTest, PersonalitySwitchedOffMovesItsChannels)
{
    struct Case
    {
        const char* what;
        Kind kind;        // of channel 3, the one naming personality 5
        bool free;        // channel 3 out of use
        TableSet tables;  // answered
    };
    const Case cases[] = {
        {"analog channel", Kind::Analog, false, {ModelTable::AnalogChannels}},
        {"digital channel", Kind::Digital, false, {ModelTable::DigitalChannels}},
        {"free record", Kind::Analog, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CHANNEL_DATA& named = Channel(3, c.kind, 0);
        named.personality = 5;
        if (c.free)
            named.number = 0xFFFF;
        CHANNEL_DATA& other = Channel(4, Kind::Analog, 0);
        other.personality = 6;
        EXPECT_EQ(SignallingRefs::MovePersonalityChannels(*md, 5, 2), c.tables);
        EXPECT_EQ(named.personality, c.free ? 5 : 2);
        EXPECT_EQ(other.personality, 6);
    }
}

// An alert tone switched on or off: the decode entries and alarm periods
// playing it play none.
TEST_F(SignallingSwitchTest, UserAlertSwitchClearsTheDecodeEntriesAndAlarmPeriodsPlayingIt)
{
    struct Case
    {
        const char* what;
        ModelTable table;
        std::uint8_t* field;
        int value;
    };
    const Case cases[] = {
        {"2-tone decode entry", ModelTable::TwoToneDecodes, &md->m_TwoToneDecode[7].alertTone, 3},
        {"DTMF decode entry", ModelTable::DtmfDecodes, &md->m_DtmfDecode[15].alertTone, 3},
        {"alarm period", ModelTable::TimedTexts, &md->m_GeneralSettings.timed_texts[2].kind,
         SignallingRefs::kAlarmAlertBase + 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (TWO_TONE_DECODE_DATA& e : md->m_TwoToneDecode)
            e.alertTone = 4;
        for (DTMF_DECODE_DATA& e : md->m_DtmfDecode)
            e.alertTone = 4;
        for (TIMED_TEXT_DATA& t : md->m_GeneralSettings.timed_texts)
            t.kind = 1;
        *c.field = static_cast<std::uint8_t>(c.value);
        EXPECT_EQ(SignallingRefs::UserAlertSwitched(*md, 3), (TableSet{ModelTable::UserAlertTones, c.table}));
        EXPECT_EQ(*c.field, 0);
        // Every other entry keeps its alert.
        EXPECT_EQ(SignallingRefs::UserAlertSwitched(*md, 3), TableSet{ModelTable::UserAlertTones});
        EXPECT_EQ(md->m_TwoToneDecode[0].alertTone, 4);
        EXPECT_EQ(md->m_DtmfDecode[0].alertTone, 4);
        EXPECT_EQ(md->m_GeneralSettings.timed_texts[0].kind, 1);
    }
    EXPECT_TRUE(SignallingRefs::UserAlertSwitched(*md, 0).Empty());
    EXPECT_TRUE(SignallingRefs::UserAlertSwitched(*md, 9).Empty());
}

// A protocol change: the radio ID of the protocol, the kill-decode source
// cleared, and the digital channels naming a contact or list the defaults
// lack name the last default one; analog and free records keep their bytes.
TEST_F(SignallingSwitchTest, DigitalProtocolChangeResetsTheIdentityAndTheDigitalChannelsReferences)
{
    md->m_PdtDialMode.own_number = 80020200;
    md->m_DigitalSignalling.radioId = 77;
    md->m_DigitalSignalling.killDecodeSourceId = 12;
    CHANNEL_DATA& digital = Channel(1, Kind::Digital, 0);
    digital.contactIndex = 5;
    digital.rxGroupListIndex = 3;
    CHANNEL_DATA& kept = Channel(2, Kind::Digital, 0);
    kept.contactIndex = 1;
    kept.rxGroupListIndex = 0;
    CHANNEL_DATA& analog = Channel(3, Kind::Analog, 0);
    analog.contactIndex = 5;
    analog.rxGroupListIndex = 3;
    const CHANNEL_DATA analogBefore = analog;
    const CHANNEL_DATA freeBefore = md->m_Channels[9];

    const TableSet all{ModelTable::DigitalContacts, ModelTable::RxGroupLists, ModelTable::DigitalChannels,
                       ModelTable::RadioIdentity};
    EXPECT_EQ(SignallingRefs::DigitalProtocolChanged(*md, 1), all);
    EXPECT_EQ(md->m_DigitalSignalling.radioId, 80020200u);
    EXPECT_EQ(md->m_DigitalSignalling.killDecodeSourceId, 0u);
    EXPECT_EQ(digital.contactIndex, 2);
    EXPECT_EQ(digital.rxGroupListIndex, 1);
    EXPECT_EQ(kept.contactIndex, 1);
    EXPECT_EQ(kept.rxGroupListIndex, 0);
    EXPECT_EQ(std::memcmp(&analog, &analogBefore, sizeof analog), 0);
    EXPECT_EQ(std::memcmp(&md->m_Channels[9], &freeBefore, sizeof freeBefore), 0);
    // The same radio ID again is no identity change.
    const TableSet lists{ModelTable::DigitalContacts, ModelTable::RxGroupLists, ModelTable::DigitalChannels};
    EXPECT_EQ(SignallingRefs::DigitalProtocolChanged(*md, 1), lists);
    // Under DMR the radio ID is 1, which only the signalling page shows.
    EXPECT_EQ(SignallingRefs::DigitalProtocolChanged(*md, 0), lists);
    EXPECT_EQ(md->m_DigitalSignalling.radioId, 1u);
}

} // namespace
