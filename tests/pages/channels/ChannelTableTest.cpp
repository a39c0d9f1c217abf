// Channel table operations: new-channel values and frequencies, default
// names, capacity, add, paste, delete with renumbering and resequencing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "pages/channels/ChannelPageFixture.h"
#include "model/ChannelTable.h"

namespace {

using namespace channel_test;
using ChannelTable::Kind;

// ---------------------------------------------------------------------------
// New analog channel: frequencies and the model-dependent values, one table.

struct NewAnalogCase
{
    const char* what;
    RadioChoice radio;
    std::vector<std::pair<int, double>> existing;  // (number, rx = tx) of analog rows in row order
    // The new channel goes into the lowest free slot, so this is the first number that neither the
    // analog rows nor the digital channels of the setup occupy.
    int expectNumber;
    double expectRx;
    double expectTx;
    std::uint8_t bandwidth;
    std::uint8_t totRekey;
    std::uint8_t personality;
    std::uint8_t railway;
};

// Every case adds one analog channel to a table built for it and compares the new record with the
// row. Rows differ in the radio model, the signal region and the analog rows already present,
// which decide the frequencies, the re-key time, the personality and the railway flag.
TEST(ChannelTableNew, AnalogValuesAndFrequencies)
{
    // The new frequency is the last analog row's plus 0.025 MHz, or band bottom + 0.025 x (n - 1)
    // when there is no row to follow or the sum leaves the band. In the wrap case 173.99 + 0.025 =
    // 174.015 lies above 174, so channel 7 gets 136 + 0.025 x 6 = 136.15. QV435 takes the second
    // formula despite its rows: 400 + 0.025 x 2 = 400.05.
    const NewAnalogCase cases[] = {
        {"first channel of the list: band bottom + 0.025 x (n - 1)",
         {u"QV465", 0, 4, 136.0, 174.0}, {{1, 0}}, 2, 136.025, 136.025, 0, 0, 1, 0},
        {"following channel: last row + 0.025",
         {u"QV465", 0, 4, 136.0, 174.0}, {{1, 150.0}, {2, 151.5}}, 3, 151.525, 151.525, 0, 0, 1, 0},
        {"wrap past the band top: 173.99 with n = 7 gives 136.15",
         {u"QV465", 0, 4, 136.0, 174.0}, {{1, 150.0}, {2, 151.0}, {3, 152.0}, {4, 153.0}, {5, 154.0}, {6, 173.99}},
         7, 136.15, 136.15, 0, 0, 1, 0},
        {"QV435 ignores the last row and makes a railway channel",
         {u"QV435", 0, 4, 400.0, 470.0}, {{1, 450.0}, {2, 451.0}}, 3, 400.05, 400.05, 2, 0, 1, 1},
        {"ZN395Q re-key time 1", {u"ZN395Q", 0, 4, 400.0, 470.0}, {{1, 410.0}}, 2, 410.025, 410.025, 0, 1, 1, 0},
        {"signal region 2: no personality", {u"QV465", 0, 2, 136.0, 174.0}, {{1, 140.0}}, 2, 140.025, 140.025, 0, 0,
         0, 0},
    };
    for (const NewAnalogCase& c : cases) {
        // The scope is built inside the loop because it selects the case's radio before setting
        // the defaults, and its destructor puts the globals back before the next case starts.
        SCOPED_TRACE(c.what);
        ConfigScope config(c.radio);
        config.ClearChannels();
        // A digital channel elsewhere must not be followed.
        config.PutDigital(20, u"D", 165.0, 165.0);
        // A single row with frequency 0 is a marker in the case table, not a channel to place: it
        // asks for a table without analog rows.
        bool firstIsPlaceholder = c.existing.size() == 1 && c.existing[0].second == 0;
        if (!firstIsPlaceholder) {
            // With no row given, Put appends after the last row of the kind, so the order of the
            // list becomes the row order and its last entry is the one the new channel follows.
            // The one-digit name suffix works for numbers 1 to 9.
            for (const auto& [n, f] : c.existing)
                config.PutAnalog(n, u"X" + std::u16string(1, char16_t(u'0' + n)), f, f);
        } else {
            // "first channel": no analog row yet, the channel lands in slot 1 -
            // occupy slot 1 with a digital channel so the new one is n = 2.
            config.PutDigital(1, u"D1", 150.0, 150.0);
        }
        // Read after the setup, so it counts the placed analog rows and leaves out the digital
        // ones; the marker case starts from 0 and expects row 1.
        const int analogBefore = g_nAnalogChannelCount;
        const ChannelTable::AddResult r = ChannelTable::AddChannel(config.md(), Kind::Analog);
        ASSERT_TRUE(r.ok());
        // Fatal on purpose: numbers[0] below must not be read from an empty result.
        ASSERT_EQ(r.numbers.size(), 1u);
        EXPECT_EQ(r.numbers[0], c.expectNumber);
        const CHANNEL_DATA& ch = config.md().m_Channels[c.expectNumber - 1];
        // The expected values are decimal fractions and the result is a sum of binary doubles, so
        // a tolerance is used instead of equality.
        EXPECT_NEAR(ch.rxFrequency, c.expectRx, 1e-9);
        EXPECT_NEAR(ch.txFrequency, c.expectTx, 1e-9);
        EXPECT_EQ(ch.bandwidth, c.bandwidth);
        EXPECT_EQ(ch.totRekeyTime, c.totRekey);
        EXPECT_EQ(ch.personality, c.personality);
        EXPECT_EQ(ch.railway, c.railway);
        EXPECT_EQ(ch.mode, 1);
        EXPECT_EQ(ch.number, c.expectNumber);
        EXPECT_EQ(ch.numberInKind, analogBefore + 1);
        EXPECT_EQ(g_nAnalogChannelCount, analogBefore + 1);
        // The kind byte tells whether and how a slot is used: 0 is free, 1 analog and 2 digital.
        // The record's mode is coded differently, 1 for analog and 0 for digital.
        EXPECT_EQ(config.md().m_ChannelKinds[c.expectNumber - 1], 1);
        // The fixed values of every new analog channel.
        EXPECT_EQ(ch.txTimeout, 12);
        EXPECT_EQ(ch.talkAround, 1);
        EXPECT_EQ(ch.colourCode, 1);
        EXPECT_EQ(ch.emphasis, 1);
        EXPECT_EQ(ch.dcsTurnOffCode, 1);
        EXPECT_EQ(ch.choice1993, 1);
        EXPECT_EQ(ch.choice1475, 0xFF);
        EXPECT_EQ(ch.roamList, 0xFF);
        EXPECT_EQ(ch.unused_39, 0xFF);
        EXPECT_EQ(ch.phoneSystem, 0);
        EXPECT_EQ(ch.rxTone[0], 0);
        const TRAIN_CHANNEL_DATA& tr = config.md().m_TrainChannels[c.expectNumber - 1];
        // Just the QV435 case makes a railway channel, and then the train record with the same
        // index must be filled and carry the channel's number. For the other cases the record must
        // keep the 0xFF bytes that ClearChannels wrote.
        if (c.railway) {
            EXPECT_EQ(tr.channelNumber, c.expectNumber);
            EXPECT_EQ(tr.frequencyGroup, 1);
            EXPECT_EQ(tr.holdTime, 8);
            EXPECT_EQ(tr.scanChoices, 0x10);
            EXPECT_EQ(tr.option5, 0xFF);
            EXPECT_EQ(tr.options[4], 135);
            EXPECT_STREQ(tr.tones[7], "114.8");
            EXPECT_EQ(tr.extraWord, 0xFFFFFFFFu);
        } else {
            EXPECT_TRUE(AllFF(tr));
        }
    }
}

// Two digital channels are added in turn: one with no contact or RX group list to refer to, and
// one after a group contact and a list have appeared. The first add also supplies the row whose
// frequencies the second follows.
TEST(ChannelTableNew, DigitalValuesFollowContactsAndLists)
{
    ConfigScope config;
    config.ClearChannels();
    CMachineData& md = config.md();
    // ClearChannels leaves contacts and RX group lists alone, so they are emptied here; otherwise
    // entries from the defaults could supply the indexes expected to be 0.
    for (auto& c : md.m_DigitalContacts)
        FillFF(c);
    for (auto& g : md.m_RxGroupLists)
        FillFF(g);
    // Occupies slot 1, so the digital channel becomes number 2, and offers an analog frequency
    // that must not be followed: the result is 136 + 0.025 x 1 = 136.025, not 150.025.
    config.PutAnalog(1, u"A", 150.0, 150.0);

    // No group contact, no RX group list: both 0.
    ChannelTable::AddResult r = ChannelTable::AddChannel(md, Kind::Digital);
    ASSERT_TRUE(r.ok());
    const CHANNEL_DATA& first = md.m_Channels[r.numbers[0] - 1];
    EXPECT_EQ(r.numbers[0], 2);
    EXPECT_EQ(first.contactIndex, 0);
    EXPECT_EQ(first.rxGroupListIndex, 0);
    EXPECT_NEAR(first.rxFrequency, 136.025, 1e-9);  // first digital channel
    EXPECT_EQ(NameOf(first), u"DChannel 1");
    EXPECT_EQ(first.choice3665, 1);
    EXPECT_EQ(first.tdmaOption, 0);
    EXPECT_EQ(first.railway, 0xFF);
    EXPECT_EQ(first.unused_129, 0xFF);

    // Contact 3 is the first group contact (contact 2 is individual); list 4
    // is the first RX group list in use.
    md.m_DigitalContacts[1].entry_number = 2;
    md.m_DigitalContacts[1].call_type = 0;
    md.m_DigitalContacts[2].entry_number = 3;
    md.m_DigitalContacts[2].call_type = 1;
    // A list is in use when this flag is 0; the 0xFF fill above marked the lists as unused. Array
    // index 3 is list 4, since the stored indexes count from 1 and keep 0 for none.
    md.m_RxGroupLists[3].unusedFlag = 0;
    // Receive and transmit are stepped separately. Receive reaches 174.015, past the band top, and
    // restarts from the band bottom, while transmit stays inside the band and moves on to 160.025.
    md.m_Channels[1].rxFrequency = 173.99;
    md.m_Channels[1].txFrequency = 160.0;
    r = ChannelTable::AddChannel(md, Kind::Digital);
    ASSERT_TRUE(r.ok());
    const CHANNEL_DATA& second = md.m_Channels[r.numbers[0] - 1];
    EXPECT_EQ(second.contactIndex, 3);
    EXPECT_EQ(second.rxGroupListIndex, 4);
    EXPECT_NEAR(second.rxFrequency, 136.0 + 0.025 * 2, 1e-9);  // wrapped, n = 3
    EXPECT_NEAR(second.txFrequency, 160.025, 1e-9);            // follows
    EXPECT_EQ(NameOf(second), u"DChannel 2");
    EXPECT_EQ(second.numberInKind, 2);
}

// ---------------------------------------------------------------------------
// Default names

TEST(ChannelTableNames, FirstFreeNumber)
{
    struct Case
    {
        const char* what;
        std::vector<std::u16string> names;
        int expect;
    };
    // A name takes a number when digits alone follow the prefix. "AChannel 01" therefore takes 1,
    // and together with "AChannel 2" leaves 3 as the first free number, while "AChannel 2x" and
    // the bare prefix take none.
    const Case cases[] = {
        {"1, 3 and Base give 2", {u"AChannel 1", u"AChannel 3", u"Base"}, 2},
        {"2x does not count as 2", {u"AChannel 1", u"AChannel 2x", u"AChannel 3"}, 2},
        {"the prefix alone is no number", {u"AChannel ", u"AChannel 1"}, 2},
        {"leading zeros still count", {u"AChannel 01", u"AChannel 2"}, 3},
        {"none taken", {u"Alpha", u"Beta"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigScope config;
        config.ClearChannels();
        // Runs on through the whole setup: three names fill slots 1 to 3, the digital channel
        // takes 4, and slot 5 stands for the channel being created. That slot is marked analog
        // while its record is still 0xFF, as the search must cope with an unnamed record of its
        // own kind.
        int n = 1;
        for (const auto& name : c.names)
            config.PutAnalog(n++, name);
        // A digital channel named like an analog default does not count.
        config.PutDigital(n++, u"AChannel 2");
        config.md().m_ChannelKinds[n - 1] = 1;  // the new slot, still unnamed
        EXPECT_EQ(ChannelTable::NextNameNumber(config.md(), Kind::Analog), c.expect);
        EXPECT_EQ(ChannelTable::IsNameNumberUsed(config.md(), Kind::Analog, c.expect), false);
    }
}

// The same gap as in the first case above, now through AddChannel, to show that the number found
// ends up in the stored name.
TEST(ChannelTableNames, NewChannelTakesTheName)
{
    ConfigScope config;
    config.ClearChannels();
    config.PutAnalog(1, u"AChannel 1");
    config.PutAnalog(2, u"AChannel 3");
    config.PutAnalog(3, u"Base");
    const auto r = ChannelTable::AddChannel(config.md(), Kind::Analog);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(NameOf(config.md().m_Channels[r.numbers[0] - 1]), u"AChannel 2");
}

// ---------------------------------------------------------------------------
// Capacity, delete, paste

TEST(ChannelTableCapacity, FullTableRefusesAdd)
{
    ConfigScope config;
    config.ClearChannels();
    CMachineData& md = config.md();
    // Marking the kind bytes is enough to fill the table, as the records themselves are not needed
    // for the capacity check. Slot 5 is then turned into a real analog channel.
    for (int n = 1; n <= kChannelCapacity; ++n)
        md.m_ChannelKinds[n - 1] = 2;
    config.PutAnalog(5, u"A");
    // A copy taken before the refused add; comparing it afterwards shows that no slot was claimed
    // or changed kind.
    const auto before = std::vector<std::uint8_t>(std::begin(md.m_ChannelKinds), std::end(md.m_ChannelKinds));
    const auto r = ChannelTable::AddChannel(md, Kind::Analog);
    EXPECT_EQ(r.messageTextId, 4872);
    EXPECT_TRUE(r.numbers.empty());
    EXPECT_EQ(std::vector<std::uint8_t>(std::begin(md.m_ChannelKinds), std::end(md.m_ChannelKinds)), before);

    // A lower capacity refuses as soon as the used slots reach it.
    ConfigScope small;
    // From here the second configuration is the current one. It is destroyed first at the end of
    // the test and hands g_pMachineData back to the outer one.
    small.ClearChannels();
    // With two slots used, the digital add takes slot 3 and reaches the limit. The analog add must
    // then fail although the array goes on, so slot 4 has to stay free.
    g_nChannelCapacity = 3;
    small.PutAnalog(1, u"A");
    small.PutDigital(2, u"B");
    EXPECT_TRUE(ChannelTable::AddChannel(small.md(), Kind::Digital).ok());
    EXPECT_EQ(ChannelTable::AddChannel(small.md(), Kind::Analog).messageTextId, 4872);
    EXPECT_EQ(small.md().m_ChannelKinds[3], 0);
}

TEST(ChannelTableCapacity, PasteThreeInto1022PastesNothing)
{
    for (Kind kind : {Kind::Analog, Kind::Digital}) {
        SCOPED_TRACE(kind == Kind::Analog ? "analog" : "digital");
        ConfigScope config;
        config.ClearChannels();
        CMachineData& md = config.md();
        // Odd numbers become analog and even ones digital, leaving slots 1023 and 1024 free.
        for (int n = 1; n <= 1022; ++n)
            config.Put(n % 2 ? Kind::Analog : Kind::Digital, n, u"C" + std::u16string(1, u'a' + n % 26), 150, 150);
        const int analog = g_nAnalogChannelCount;
        const int digital = g_nDigitalChannelCount;
        // Steps of 2 keep the parity, so the three sources are of the kind being pasted: 1, 3, 5
        // for analog and 2, 4, 6 for digital.
        const int first = kind == Kind::Analog ? 1 : 2;
        // Three copies need one slot more than is left. The paste is all or nothing: the two that
        // would fit are not made either, and both free slots and both counts stay as they were.
        const auto r = ChannelTable::PasteChannels(md, kind, {first, first + 2, first + 4});
        EXPECT_EQ(r.messageTextId, 4872);
        EXPECT_TRUE(r.numbers.empty());
        EXPECT_EQ(md.m_ChannelKinds[1022], 0);
        EXPECT_EQ(md.m_ChannelKinds[1023], 0);
        EXPECT_TRUE(AllFF(md.m_Channels[1022]));
        EXPECT_EQ(g_nAnalogChannelCount, analog);
        EXPECT_EQ(g_nDigitalChannelCount, digital);
        // Two fit.
        EXPECT_TRUE(ChannelTable::PasteChannels(md, kind, {first, first + 2}).ok());
    }
}

TEST(ChannelTableDelete, LastChannelOfKindStays)
{
    ConfigScope config;
    config.ClearChannels();
    config.PutAnalog(4, u"Only");
    config.PutDigital(1, u"D1");
    config.PutDigital(2, u"D2");
    // Held by value, because a reference would compare the record with itself after the call.
    const CHANNEL_DATA before = config.md().m_Channels[3];
    // A result of 0 means nothing was deleted. Two digital channels remain in the table, but the
    // rule counts channels of the same kind, and this is the one analog channel.
    EXPECT_EQ(ChannelTable::DeleteChannelRecord(config.md(), Kind::Analog, 4), 0);
    EXPECT_EQ(std::memcmp(&before, &config.md().m_Channels[3], sizeof before), 0);
    EXPECT_EQ(g_nAnalogChannelCount, 1);
    // A number of the other kind is not deleted either.
    EXPECT_EQ(ChannelTable::DeleteChannelRecord(config.md(), Kind::Analog, 1), 0);
    EXPECT_EQ(config.md().m_ChannelKinds[0], 2);
}

TEST(ChannelTableDelete, RenumbersLaterRowsOnly)
{
    ConfigScope config;
    config.ClearChannels();
    // Five analog channels whose rows are not in slot order, digital ones
    // between them.
    const int numbers[5] = {9, 2, 7, 3, 5};  // rows 1..5
    // Rows are given explicitly so that row order and slot order differ; a renumbering that went
    // by slot would give other results below.
    for (int i = 0; i < 5; ++i)
        config.PutAnalog(numbers[i], u"A" + std::u16string(1, u'0' + i), 150, 150, i + 1);
    config.PutDigital(1, u"D1", 150, 150, 1);
    config.PutDigital(4, u"D2", 150, 150, 2);
    CMachineData& md = config.md();
    // The result is the row the deleted channel held: channel 7 was on row 3. Rows 4 and 5 move up
    // by one, rows 1 and 2 stay, and the slot becomes free while the other channels keep their
    // numbers.
    EXPECT_EQ(ChannelTable::DeleteChannelRecord(md, Kind::Analog, 7), 3);
    EXPECT_TRUE(AllFF(md.m_Channels[6]));
    EXPECT_EQ(md.m_ChannelKinds[6], 0);
    EXPECT_EQ(g_nAnalogChannelCount, 4);
    EXPECT_EQ(md.m_Channels[8].numberInKind, 1);
    EXPECT_EQ(md.m_Channels[1].numberInKind, 2);
    EXPECT_EQ(md.m_Channels[2].numberInKind, 3);  // was 4
    EXPECT_EQ(md.m_Channels[4].numberInKind, 4);  // was 5
    EXPECT_EQ(md.m_Channels[3].numberInKind, 2);  // digital untouched
    EXPECT_EQ(ChannelTable::NumbersInRowOrder(md, Kind::Analog), (std::vector<int>{9, 2, 3, 5}));
}

TEST(ChannelTableDelete, ResequenceGivesSlotOrder)
{
    ConfigScope config;
    config.ClearChannels();
    // Analog channels 9, 2 and 5 start on rows 1, 7 and 3, with a gap and out of slot order.
    // Resequencing by slot gives channel 2 row 1, channel 5 row 2 and channel 9 row 3; the digital
    // channel keeps its row 9.
    config.PutAnalog(9, u"A", 150, 150, 1);
    config.PutAnalog(2, u"B", 150, 150, 7);
    config.PutAnalog(5, u"C", 150, 150, 3);
    config.PutDigital(3, u"D", 150, 150, 9);
    ChannelTable::ResequenceKind(config.md(), Kind::Analog);
    EXPECT_EQ(config.md().m_Channels[1].numberInKind, 1);
    EXPECT_EQ(config.md().m_Channels[4].numberInKind, 2);
    EXPECT_EQ(config.md().m_Channels[8].numberInKind, 3);
    EXPECT_EQ(config.md().m_Channels[2].numberInKind, 9);
}

TEST(ChannelTablePaste, AnalogCopiesSettingsNotIdentity)
{
    ConfigScope config;
    config.ClearChannels();
    CHANNEL_DATA& src = config.PutAnalog(3, u"Source", 151.25, 156.5);
    ChannelTable::SetToneText(src.rxTone, "67.0");
    ChannelTable::SetToneText(src.txTone, "D023N");
    src.scanList = 2;
    src.txLevel = 2;
    src.choice1475 = 1;  // a digital field the analog paste leaves out
    src.gpsChannel = 3;
    // Leaves slot 2 as the first free one and takes default name number 1. The copy thus becomes
    // channel 2 named "AChannel 2", yet goes to row 3, because new rows are appended whatever slot
    // they get.
    config.PutAnalog(1, u"AChannel 1");
    const auto r = ChannelTable::PasteChannels(config.md(), Kind::Analog, {3});
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.numbers, std::vector<int>{2});
    const CHANNEL_DATA& p = config.md().m_Channels[1];
    EXPECT_EQ(NameOf(p), u"AChannel 2");
    EXPECT_EQ(p.number, 2);
    EXPECT_EQ(p.numberInKind, 3);
    EXPECT_DOUBLE_EQ(p.rxFrequency, 151.25);
    EXPECT_DOUBLE_EQ(p.txFrequency, 156.5);
    EXPECT_STREQ(p.rxTone, "67.0");
    EXPECT_STREQ(p.txTone, "D023N");
    EXPECT_EQ(p.scanList, 2);
    EXPECT_EQ(p.txLevel, 2);
    EXPECT_EQ(p.gpsChannel, 3);
    EXPECT_EQ(p.choice1475, 0xFF);
    EXPECT_EQ(p.value1415, 0xFF);
    EXPECT_EQ(p.railway, 0);
    EXPECT_EQ(g_nAnalogChannelCount, 3);
    EXPECT_EQ(config.md().m_ChannelKinds[1], 1);
}

TEST(ChannelTablePaste, DigitalCopiesItsFields)
{
    ConfigScope config;
    config.ClearChannels();
    CHANNEL_DATA& src = config.PutDigital(2, u"Src");
    src.roamList = 4;
    src.tdmaOption = 1;
    src.singleFrequencyRepeater = 1;
    // This value and the railway tone are set to something other than 0 so that the zeros expected
    // in the copies show they were not carried over.
    src.phoneSystem = 3;
    src.railwayTone = 7;
    // The same source may be listed twice and yields two separate copies. They take the free slots
    // 1 and 3 around it, with their own default names and rows 2 and 3.
    const auto r = ChannelTable::PasteChannels(config.md(), Kind::Digital, {2, 2});
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.numbers, (std::vector<int>{1, 3}));
    for (int t : r.numbers) {
        const CHANNEL_DATA& p = config.md().m_Channels[t - 1];
        EXPECT_EQ(p.roamList, 4);
        EXPECT_EQ(p.tdmaOption, 1);
        EXPECT_EQ(p.singleFrequencyRepeater, 1);
        EXPECT_EQ(p.phoneSystem, 0);  // none, as the file reads it back
        EXPECT_EQ(p.railwayTone, 0);
        EXPECT_EQ(p.mode, 0);
    }
    EXPECT_EQ(NameOf(config.md().m_Channels[0]), u"DChannel 1");
    EXPECT_EQ(NameOf(config.md().m_Channels[2]), u"DChannel 2");
    EXPECT_EQ(config.md().m_Channels[0].numberInKind, 2);
    EXPECT_EQ(config.md().m_Channels[2].numberInKind, 3);
    EXPECT_EQ(g_nDigitalChannelCount, 3);
}

TEST(ChannelTablePaste, RailwayCopiesTheWholeScanByte)
{
    ConfigScope config({u"QV435", 0, 4, 400.0, 470.0});
    config.ClearChannels();
    CMachineData& md = config.md();
    ASSERT_TRUE(ChannelTable::AddChannel(md, Kind::Analog, true).ok());  // channel 1, railway
    TRAIN_CHANNEL_DATA& srcTrain = md.m_TrainChannels[0];
    // Differs from the 0x10 a new railway channel starts with, as group 5 differs from the initial
    // 1, so finding these values in the copy proves they came from the source.
    srcTrain.scanChoices = 0x01;  // home scan 1, communication scan 0
    srcTrain.frequencyGroup = 5;
    srcTrain.option5 = 0x22;
    srcTrain.extraWord = 0x12345678;
    md.m_Channels[0].railwayTone = 9;
    const auto r = ChannelTable::PasteChannels(md, Kind::Analog, {1});
    ASSERT_TRUE(r.ok());
    const TRAIN_CHANNEL_DATA& tr = md.m_TrainChannels[1];
    // The train record must point to its own channel, so the number is that of the copy. option5
    // and extraWord also return to the values of a new channel instead of following the source.
    EXPECT_EQ(tr.channelNumber, 2);
    EXPECT_EQ(tr.scanChoices, 0x01);
    EXPECT_EQ(tr.frequencyGroup, 5);
    EXPECT_EQ(tr.option5, 0xFF);
    EXPECT_EQ(tr.extraWord, 0xFFFFFFFFu);
    EXPECT_EQ(std::memcmp(tr.tones, srcTrain.tones, sizeof tr.tones), 0);
    EXPECT_EQ(md.m_Channels[1].railway, 1);
    // An analog railway paste carries this tone over, unlike the digital paste, which leaves it at
    // 0.
    EXPECT_EQ(md.m_Channels[1].railwayTone, 9);
}

TEST(ChannelTablePaste, DeletedSourceReleasesEverySlot)
{
    ConfigScope config;
    config.ClearChannels();
    CMachineData& md = config.md();
    config.PutAnalog(1, u"A1");
    config.PutAnalog(2, u"A2");
    config.PutAnalog(3, u"A3");
    // Copy remembered channels 1 and 3; channel 3 was deleted meanwhile.
    ASSERT_GT(ChannelTable::DeleteChannelRecord(md, Kind::Analog, 3), 0);
    const int usedBefore = ChannelTable::UsedSlotCount(md);
    // Source 1 is valid and source 3 is gone, so the paste fails partway through its list. Slot 3,
    // the first free one, must end up empty again, with no copy of channel 1 left behind.
    const auto r = ChannelTable::PasteChannels(md, Kind::Analog, {1, 3});
    EXPECT_EQ(r.messageTextId, 4873);
    EXPECT_TRUE(r.numbers.empty());
    EXPECT_EQ(ChannelTable::UsedSlotCount(md), usedBefore);
    EXPECT_TRUE(AllFF(md.m_Channels[2]));
    EXPECT_EQ(g_nAnalogChannelCount, 2);
    // A digital source is not pasted as an analog channel.
    config.PutDigital(8, u"D");
    EXPECT_EQ(ChannelTable::PasteChannels(md, Kind::Analog, {8}).messageTextId, 4873);
    EXPECT_EQ(ChannelTable::UsedSlotCount(md), usedBefore + 1);
}

TEST(ChannelTableHelpers, FrequencyAndNameHelpers)
{
    // Needed even for the checks that take no configuration: the scope selects the radio whose
    // band, 136 to 174 MHz, ClampToBand works with.
    ConfigScope config;
    // Values are in MHz: the first pair lies 0.8 Hz apart and counts as equal, the second a full 1
    // Hz apart and does not.
    EXPECT_TRUE(ChannelTable::SameFrequencyToHz(150.0000001, 150.0000009));
    EXPECT_FALSE(ChannelTable::SameFrequencyToHz(150.000001, 150.000002));
    EXPECT_DOUBLE_EQ(ChannelTable::ClampToBand(500.0), 174.0);
    EXPECT_DOUBLE_EQ(ChannelTable::ClampToBand(1.0), 136.0);
    config.ClearChannels();
    config.PutAnalog(1, u"Same");
    config.PutDigital(2, u"Other");
    // The last argument is a channel number to leave out of the search, so a channel does not
    // clash with its own name. The search covers both kinds and gives 0 when nothing else matches.
    EXPECT_EQ(ChannelTable::FindChannelByName(config.md(), u"Other", 1), 2);
    EXPECT_EQ(ChannelTable::FindChannelByName(config.md(), u"Other", 2), 0);
    EXPECT_EQ(ChannelTable::FindChannelByName(config.md(), u"Same", 2), 1);
    // A 16-character name is kept whole; a longer one is cut.
    CHANNEL_DATA& ch = config.md().m_Channels[0];
    // 18 characters go in and 16 stay; the element after them must hold the terminating zero.
    ChannelTable::SetRecordName(ch, u"0123456789ABCDEFGH");
    EXPECT_EQ(NameOf(ch), u"0123456789ABCDEF");
    EXPECT_EQ(ch.name[16], 0);
}

} // namespace
