// The repeater channel table and its sections.
#include "repeater/RepeaterFixture.h"

namespace repeater_test {
namespace {

using KeyList = std::vector<std::pair<std::string, std::string>>;

// The tests share global state: the loaded document, g_pRepeaterData, which changes it, and
// g_RepeaterChannels, the table in memory. A table index n belongs to section "SECTION_CHN<n>", so
// checks come in pairs, one on the entry and one on the section's text. Load a document or build
// defaults first, since the calls under test act on whatever the last step left there.
class RepeaterChannelsTest : public RepeaterFixture
{
protected:
    // A document with channel sections of the given indexes, each an analog
    // channel named "S<index>".
    static void LoadChannels(std::initializer_list<int> indexes)
    {
        // The index is appended to the frequencies as well as to the name. Index 2 gives send_freq
        // 410000002, recv_freq 400000002 and sql 2, so a section still shows where its values came
        // from after it is renumbered. Keep to one-digit indexes: a second digit would make the
        // frequencies ten digits long.
        std::u16string text = u"[SECTION_CHN]\nactive_chn=0\n";
        for (int n : indexes) {
            const std::u16string i = AsciiToWide(std::to_string(n));
            text += u"[SECTION_CHN" + i + u"]\nchn_name=S" + i + u"\ntype=2\nsend_freq=41000000" + i
                    + u"\nrecv_freq=40000000" + i + u"\nsql=" + i + u"\n";
        }
        LoadDocument(text);
    }

    // Channels 0..count-1 made by AddChannel on a document with channel 1.
    static void MakeChannels(int count)
    {
        // FillDefaults supplies channel 0, which is why the loop below starts at 1.
        g_pRepeaterData->FillDefaults();
        // The types cycle through 2, 3, 1 for n = 1, 2, 3, so neighbouring channels have different
        // key sets. A failed ASSERT returns from this helper only; the calling test carries on
        // with a shorter table.
        for (int n = 1; n < count; ++n)
            ASSERT_EQ(g_pRepeaterData->AddChannel(1 + n % 3), n);
    }

    // The prefix match also takes the plain "SECTION_CHN" header section, so expected lists must
    // begin with it. Document order is kept.
    static std::vector<std::string> ChannelSections()
    {
        std::vector<std::string> names;
        for (const std::string& name : SectionNames())
            if (name.rfind("SECTION_CHN", 0) == 0)
                names.push_back(name);
        return names;
    }
};

// The same frequencies must reach a channel by three ways: the default channel, AddChannel, and a
// free entry from GetChannel.
TEST_F(RepeaterChannelsTest, NewChannelsTakeTheirFrequenciesFromTheBand)
{
    const struct
    {
        // The band edges are in MHz, the expected frequencies below in Hz.
        double low, high;
        // Receive is the low edge plus 12500 Hz. In the last two rows send lies an eighth of the
        // band width higher: (400 - 350) / 8 = 6.25 MHz, so 350012500 becomes 356262500, and 700 /
        // 8 = 87.5 MHz. The first two bands have shifts of their own, 6.7 and 10 MHz, where an
        // eighth would give 4.75 and 8.75.
        std::uint32_t receive, send;
    } cases[] = {
        {136.0, 174.0, 136012500, 142712500},
        {400.0, 470.0, 400012500, 410012500},
        {350.0, 400.0, 350012500, 356262500},
        {100.0, 800.0, 100012500, 187512500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.low);
        // The band has to be set before FillDefaults, because the default channel's frequencies
        // come from it. The empty document then drops the channels of the previous row.
        SetBand(c.low, c.high);
        LoadDocument(u"");
        g_pRepeaterData->FillDefaults();
        EXPECT_EQ(g_RepeaterChannels[0].recv_freq, c.receive);
        EXPECT_EQ(g_RepeaterChannels[0].send_freq, c.send);

        const int n = g_pRepeaterData->AddChannel(2);
        ASSERT_EQ(n, 1);
        EXPECT_EQ(g_RepeaterChannels[1].recv_freq, c.receive);
        EXPECT_EQ(g_RepeaterChannels[1].send_freq, c.send);
        EXPECT_EQ(Value("SECTION_CHN1", "recv_freq"), std::to_string(c.receive));
        EXPECT_EQ(Value("SECTION_CHN1", "send_freq"), std::to_string(c.send));

        // A free entry handed out by GetChannel carries them as well.
        REPEATER_CHANNEL_DATA* free = g_pRepeaterData->GetChannel(40);
        // Index 40 lies far beyond the two channels in use, yet the pointer is valid: free entries
        // are handed out too, and their type stays free.
        ASSERT_NE(free, nullptr);
        EXPECT_EQ(free->type, REPEATER_CHANNEL_FREE);
        EXPECT_EQ(free->recv_freq, c.receive);
        // The template's name has a blank before the "l". It is matched exactly as it stands, and
        // differs from the "Channel <n>" names that new channels get.
        EXPECT_EQ(NameOf(*free), u"Channe l");
    }
}

TEST_F(RepeaterChannelsTest, ADocumentWithoutChannelsGetsChannelOne)
{
    // The empty channel section stands between two others, so the order check at the end can tell
    // an insertion right behind SECTION_CHN from one at the end of the document.
    LoadDocument(u"[SECTION_NETSET]\nlocal_ip=1.2.3.4\n[SECTION_CHN]\n[SECTION_FAN]\nfantemp=1\n");
    g_pRepeaterData->FillDefaults();

    const REPEATER_CHANNEL_DATA& c = g_RepeaterChannels[0];
    EXPECT_EQ(c.type, REPEATER_CHANNEL_DIGITAL);
    EXPECT_EQ(NameOf(c), u"Channel 1");
    EXPECT_EQ(c.ctcss_freq_rx, 0);
    EXPECT_EQ(c.cdcss_code_tx, 0);
    EXPECT_EQ(c.cc, 1);
    EXPECT_EQ(g_pRepeaterData->GetActiveChannel(), 0);
    const std::vector<std::string> names = SectionNames();
    const auto chn = std::find(names.begin(), names.end(), "SECTION_CHN");
    // This must come before the use of chn + 1, since stepping past end() is undefined.
    ASSERT_NE(chn, names.end());
    ASSERT_NE(chn + 1, names.end());
    EXPECT_EQ(*(chn + 1), "SECTION_CHN0");
}

// Indexes 0, 2 and 5 become 0, 1 and 2: the channels keep their order, and both the table and the
// section names close up.
TEST_F(RepeaterChannelsTest, GapsCloseByRewritingLaterSections)
{
    LoadChannels({0, 2, 5});
    g_pRepeaterData->LoadChannelTable();

    EXPECT_EQ(g_pRepeaterData->GetChannelCount(), 3);
    EXPECT_EQ(NameOf(g_RepeaterChannels[0]), u"S0");
    EXPECT_EQ(NameOf(g_RepeaterChannels[1]), u"S2");
    EXPECT_EQ(NameOf(g_RepeaterChannels[2]), u"S5");
    // Entry 5 was the last one's old place, so it must be free again and not hold a second copy of
    // S5.
    EXPECT_EQ(g_RepeaterChannels[5].type, REPEATER_CHANNEL_FREE);
    // Comparing the whole list also shows that SECTION_CHN5 is gone and that the sections stand in
    // index order.
    EXPECT_EQ(ChannelSections(), (std::vector<std::string>{"SECTION_CHN", "SECTION_CHN0", "SECTION_CHN1", "SECTION_CHN2"}));
    EXPECT_EQ(Value("SECTION_CHN1", "chn_name"), "S2");
    // The final 2 is the old index, so the frequency moved along with the name.
    EXPECT_EQ(Value("SECTION_CHN1", "recv_freq"), "400000002");
    EXPECT_EQ(Value("SECTION_CHN1", "sql"), "2");
    EXPECT_EQ(Value("SECTION_CHN2", "chn_name"), "S5");
    // Section 0 was in place: its keys stay as they stand, and the keys of
    // its type it lacked follow them with a new channel's values.
    EXPECT_EQ(KeyNames("SECTION_CHN0"),
              (std::vector<std::string>{"chn_name", "type", "send_freq", "recv_freq", "sql", "pow_level",
                                        "band_width", "analog_type", "n5tone_sys", "css_type_tx", "cdcss_code_tx",
                                        "ctcss_freq_tx", "css_type_rx", "cdcss_code_rx", "ctcss_freq_rx",
                                        "ctc_dcs_type_rx", "rxcss_group_id", "txcss_mode", "analog_encrypt_type",
                                        "analog_encrypt_data"}));
    EXPECT_EQ(Value("SECTION_CHN0", "recv_freq"), "400000000");
    EXPECT_EQ(Value("SECTION_CHN0", "pow_level"), std::to_string(g_DefaultRepeaterChannel.pow_level));
}

TEST_F(RepeaterChannelsTest, AChannelMovedIntoAFreeEntryLeavesNothingOfItsSectionBehind)
{
    // B moves from index 2 into the free entry 1. A type 3 channel does not write
    // digital_encrypt_key_id_1, so overwriting B's own keys would leave the 9 from the old section
    // in place; the section has to be emptied first.
    LoadDocument(u"[SECTION_CHN]\n[SECTION_CHN0]\nchn_name=A\ntype=2\n"
                 u"[SECTION_CHN1]\nchn_name=old\ntype=0\ndigital_encrypt_key_id_1=9\n"
                 u"[SECTION_CHN2]\nchn_name=B\ntype=3\n");
    g_pRepeaterData->LoadChannelTable();
    EXPECT_EQ(Value("SECTION_CHN1", "chn_name"), "B");
    EXPECT_FALSE(Value("SECTION_CHN1", "digital_encrypt_key_id_1").has_value());
}

// The key names are compared as ordered lists, so a key written in another position fails just
// like a missing or extra one.
TEST_F(RepeaterChannelsTest, KeysWrittenFollowTheChannelType)
{
    const KeyList common = {{"chn_name", "X"}, {"type", ""}, {"send_freq", "2"}, {"recv_freq", "1"},
                            {"pow_level", "1"}, {"band_width", "0"}};
    const std::vector<std::string> analogKeys = {"analog_type", "n5tone_sys", "css_type_tx", "cdcss_code_tx",
                                                 "ctcss_freq_tx", "css_type_rx", "cdcss_code_rx", "ctcss_freq_rx",
                                                 "ctc_dcs_type_rx", "rxcss_group_id", "txcss_mode",
                                                 "analog_encrypt_type", "analog_encrypt_data"};
    const std::vector<std::string> digitalKeys = {"cc", "digital_encrypt_type", "digital_encrypt_key_id"};
    // Type 1 gives 11 keys: 6 common, its two numbered key ids and 3 digital ones, with no sql.
    // Type 2 gives 20: 6 common, sql and 13 analog. Types 0 and 3 share the fullest list of 23,
    // which adds the digital keys between sql and the analog ones.
    auto keysOf = [&](int type) {
        std::vector<std::string> keys;
        for (const auto& [k, v] : common)
            keys.push_back(k);
        if (type == 1) {
            keys.insert(keys.end(), {"digital_encrypt_key_id_1", "digital_encrypt_key_id_2"});
            keys.insert(keys.end(), digitalKeys.begin(), digitalKeys.end());
            return keys;
        }
        keys.push_back("sql");
        if (type != 2)
            keys.insert(keys.end(), digitalKeys.begin(), digitalKeys.end());
        keys.insert(keys.end(), analogKeys.begin(), analogKeys.end());
        return keys;
    };
    for (int type = 0; type <= 3; ++type) {
        SCOPED_TRACE(type);
        // SetChannel leaves keys of an earlier type in a section, so each type needs a new
        // document; otherwise the keys of the previous round would show up in the list.
        LoadDocument(u"[SECTION_CHN]\n");
        REPEATER_CHANNEL_DATA channel = g_DefaultRepeaterChannel;
        channel.chn_name[0] = u'X';
        // The record starts as a copy of the default, so the name needs its own terminator here or
        // the rest of the default name would follow the X.
        channel.chn_name[1] = 0;
        channel.type = static_cast<std::uint8_t>(type);
        channel.send_freq = 2;
        channel.recv_freq = 1;
        g_pRepeaterData->SetChannel(channel, 0);
        EXPECT_EQ(KeyNames("SECTION_CHN0"), keysOf(type));
    }
    // analog_type 1 writes the 2-tone system in place of the 5-tone one.
    REPEATER_CHANNEL_DATA twoTone = g_DefaultRepeaterChannel;
    twoTone.type = 2;
    twoTone.analog_type = 1;
    twoTone.n2tone_sys = 4;
    // A new document again: the type 3 round above left an n5tone_sys in SECTION_CHN0, and
    // SetChannel would not remove it.
    LoadDocument(u"[SECTION_CHN]\n");
    g_pRepeaterData->SetChannel(twoTone, 0);
    EXPECT_EQ(Value("SECTION_CHN0", "n2tone_sys"), "4");
    EXPECT_FALSE(Value("SECTION_CHN0", "n5tone_sys").has_value());
}

// The section may hold values that the record no longer has. The type stored in the section
// decides which of them are read back.
TEST_F(RepeaterChannelsTest, ChangingTypeKeepsOldKeysButReadsOnlyTheNewTypes)
{
    LoadDocument(u"[SECTION_CHN]\n");
    REPEATER_CHANNEL_DATA channel = g_DefaultRepeaterChannel;
    channel.type = REPEATER_CHANNEL_ANALOG;
    channel.sql = 7;
    channel.ctcss_freq_rx = 885;
    g_pRepeaterData->SetChannel(channel, 0);
    channel.type = REPEATER_CHANNEL_DIGITAL;
    // The record now says 0 while the section keeps 7. This difference lets the checks tell a
    // value kept in the document from one taken into the table.
    channel.sql = 0;
    channel.ctcss_freq_rx = 0;
    channel.cc = 9;
    g_pRepeaterData->SetChannel(channel, 0);
    EXPECT_EQ(Value("SECTION_CHN0", "sql"), "7");
    EXPECT_EQ(Value("SECTION_CHN0", "ctcss_freq_rx"), "885");

    // Reading again with 7 and 885 still in the section must give 0 for both, because a digital
    // channel does not read the analog keys.
    g_pRepeaterData->ReadAllChannels();
    EXPECT_EQ(g_RepeaterChannels[0].type, REPEATER_CHANNEL_DIGITAL);
    EXPECT_EQ(g_RepeaterChannels[0].sql, 0);
    EXPECT_EQ(g_RepeaterChannels[0].ctcss_freq_rx, 0);
    EXPECT_EQ(g_RepeaterChannels[0].cc, 9);
}

// With the marker file in place the override applies on reading only: the entry shows 0 while the
// document keeps its 1.
TEST_F(RepeaterChannelsTest, NorthAmericaMarkerReadsBandWidthAsZero)
{
    LoadDocument(u"[SECTION_CHN]\n[SECTION_CHN0]\nchn_name=A\ntype=2\nband_width=1\n");
    g_pRepeaterData->ReadAllChannels();
    EXPECT_EQ(g_RepeaterChannels[0].band_width, 1);
    // The file is empty, so its presence alone makes the difference. The channels must be read
    // again for it to take effect.
    WriteFile(m_Dir / "NAmerica.txt", "");
    g_pRepeaterData->ReadAllChannels();
    EXPECT_EQ(g_RepeaterChannels[0].band_width, 0);
    EXPECT_EQ(Value("SECTION_CHN0", "band_width"), "1");
}

// A name is chosen by what is free, not by the index. After the rename, "Channel 1" and "Channel
// 3" are in use, so the channel at index 2 becomes "Channel 2" although its own number would be 3.
TEST_F(RepeaterChannelsTest, NewChannelsTakeTheFirstFreeName)
{
    g_pRepeaterData->FillDefaults();  // "Channel 1"
    ASSERT_EQ(g_pRepeaterData->AddChannel(1), 1);
    ASSERT_TRUE(g_pRepeaterData->RenameChannel(1, u"Channel 3"));
    EXPECT_EQ(g_pRepeaterData->AddChannel(3), 2);
    EXPECT_EQ(NameOf(g_RepeaterChannels[2]), u"Channel 2");
    EXPECT_EQ(Value("SECTION_CHN2", "chn_name"), "Channel 2");
    // Type 1 has no tones; type 3 no receive tone type.
    EXPECT_EQ(g_RepeaterChannels[1].ctcss_freq_tx, 0);
    EXPECT_EQ(g_RepeaterChannels[2].ctcss_freq_tx, 670);
    EXPECT_EQ(g_RepeaterChannels[2].css_type_rx, 0);
    // AddChannel accepts types 1 to 3. Type 0 marks a free entry, so it cannot be added as a
    // channel.
    EXPECT_EQ(g_pRepeaterData->AddChannel(0), -1);
    EXPECT_EQ(g_pRepeaterData->AddChannel(4), -1);
}

TEST_F(RepeaterChannelsTest, DeletingAChannelMovesTheLaterOnesDown)
{
    MakeChannels(5);
    std::vector<std::u16string> names;
    for (int n = 0; n < 5; ++n)
        names.push_back(NameOf(g_RepeaterChannels[n]));
    // Taken before the deletion, to be compared with SECTION_CHN3 afterwards.
    const auto section4 = Keys("SECTION_CHN4");

    EXPECT_TRUE(g_pRepeaterData->DeleteChannel(2));

    EXPECT_EQ(g_pRepeaterData->GetChannelCount(), 4);
    EXPECT_EQ(NameOf(g_RepeaterChannels[2]), names[3]);
    EXPECT_EQ(NameOf(g_RepeaterChannels[3]), names[4]);
    EXPECT_EQ(g_RepeaterChannels[4].type, REPEATER_CHANNEL_FREE);
    // A freed entry has an empty name, unlike a free entry handed out by GetChannel, which carries
    // the template's name.
    EXPECT_EQ(NameOf(g_RepeaterChannels[4]), u"");
    // MakeChannels gave channel 3 type 1 and channel 4 type 2. Equal keys therefore also mean that
    // the type 1 keys of the old SECTION_CHN3 did not survive the move.
    EXPECT_EQ(Keys("SECTION_CHN3"), section4);
    EXPECT_EQ(Value("SECTION_CHN2", "chn_name"), WideToUtf8(names[3]));
    EXPECT_FALSE(FindSection("SECTION_CHN4"));
    // The table holds 64 entries, 0 to 63, so 64 is the first index past its end.
    EXPECT_FALSE(g_pRepeaterData->DeleteChannel(64));
    EXPECT_FALSE(g_pRepeaterData->DeleteChannel(-1));
}

TEST_F(RepeaterChannelsTest, DeletingFromAFullTableRemovesTheLastSection)
{
    // This uses every entry, so no free one follows the last channel to mark where moving down
    // must stop.
    MakeChannels(64);
    EXPECT_EQ(g_pRepeaterData->AddChannel(1), -1);
    const std::u16string last = NameOf(g_RepeaterChannels[63]);
    EXPECT_TRUE(g_pRepeaterData->DeleteChannel(10));
    EXPECT_EQ(g_pRepeaterData->GetChannelCount(), 63);
    EXPECT_EQ(NameOf(g_RepeaterChannels[62]), last);
    EXPECT_EQ(g_RepeaterChannels[63].type, REPEATER_CHANNEL_FREE);
    EXPECT_FALSE(FindSection("SECTION_CHN63"));

    // Channel 62 is now the last one in use. Nothing moves down, but its section still has to go.
    EXPECT_TRUE(g_pRepeaterData->DeleteChannel(62));
    EXPECT_EQ(g_pRepeaterData->GetChannelCount(), 62);
    EXPECT_FALSE(FindSection("SECTION_CHN62"));
}

TEST_F(RepeaterChannelsTest, DeletingAlwaysClearsTheMovedFromEntry)
{
    // Without a document no section can be removed; the table must still
    // not hold the last channel twice.
    MakeChannels(3);
    // The name must be read before the deletion, which moves this channel to index 1 and clears
    // entry 2.
    const std::u16string third = NameOf(g_RepeaterChannels[2]);
    FreeRepeaterDocument();
    EXPECT_TRUE(g_pRepeaterData->DeleteChannel(0));
    EXPECT_EQ(g_pRepeaterData->GetChannelCount(), 2);
    EXPECT_EQ(NameOf(g_RepeaterChannels[1]), third);
    EXPECT_EQ(g_RepeaterChannels[2].type, REPEATER_CHANNEL_FREE);
    EXPECT_EQ(g_pRepeaterData->FindChannelByName(third), 1);
}

TEST_F(RepeaterChannelsTest, NamesAreFoundAndChangedAmongUsedChannelsOnly)
{
    MakeChannels(2);
    g_pRepeaterData->GetChannel(5);  // a free entry holding the template's name
    EXPECT_EQ(NameOf(g_RepeaterChannels[5]), u"Channe l");
    // The name does stand in entry 5, but that entry is free and the search passes over it.
    EXPECT_EQ(g_pRepeaterData->FindChannelByName(u"Channe l"), -1);
    EXPECT_EQ(g_pRepeaterData->FindChannelByName(u"Channel 2"), 1);
    // The search distinguishes capital and small letters.
    EXPECT_EQ(g_pRepeaterData->FindChannelByName(u"channel 2"), -1);

    // A name is refused when another channel in use has it; the channel's own name, as in the next
    // call, is accepted.
    EXPECT_FALSE(g_pRepeaterData->RenameChannel(0, u"Channel 2"));
    EXPECT_TRUE(g_pRepeaterData->RenameChannel(1, u"Channel 2"));  // its own name
    EXPECT_TRUE(g_pRepeaterData->RenameChannel(0, u"Main"));
    EXPECT_EQ(Value("SECTION_CHN0", "chn_name"), "Main");
    EXPECT_FALSE(g_pRepeaterData->RenameChannel(64, u"x"));
    // A name longer than the record holds is refused, not cut.
    EXPECT_FALSE(g_pRepeaterData->RenameChannel(0, std::u16string(64, u'n')));
    EXPECT_EQ(NameOf(g_RepeaterChannels[0]), u"Main");
    // 63 units is the longest name that fits, leaving room for the terminating zero.
    EXPECT_TRUE(g_pRepeaterData->RenameChannel(0, std::u16string(63, u'n')));
    EXPECT_EQ(NameOf(g_RepeaterChannels[0]), std::u16string(63, u'n'));
    EXPECT_EQ(g_pRepeaterData->GetChannel(64), nullptr);
}

// A deleted repeater key leaves no channel naming it: both key numbers of
// every table entry (a free one too) and of every channel section (a mixed
// channel's section may keep them from an older type); other keys stay, and
// no key is added to a section that lacks it.
TEST_F(RepeaterChannelsTest, ADeletedKeyLeavesNoChannelReference)
{
    // Channel 1 is type 3, whose reader ignores digital_encrypt_key_id_2. Its 3 thus stands in the
    // section only and must be cleared there without help from the table.
    LoadDocument(u"[SECTION_CHN]\nactive_chn=0\n"
                 u"[SECTION_CHN0]\nchn_name=D\ntype=1\ndigital_encrypt_key_id_1=3\ndigital_encrypt_key_id_2=5\n"
                 u"[SECTION_CHN1]\nchn_name=M\ntype=3\ndigital_encrypt_key_id_2=3\n");
    ASSERT_TRUE(g_pRepeaterData->ReadAllChannels());
    ASSERT_EQ(g_RepeaterChannels[0].digital_encrypt_key_id_1, 3);
    // Set directly in the table, so these two references have no counterpart in the document.
    g_RepeaterChannels[1].digital_encrypt_key_id_1 = 3;
    g_RepeaterChannels[40].digital_encrypt_key_id_2 = 3;

    // The count covers both places: three table fields (entry 0 first id, entry 1 first id, entry
    // 40 second id) and two section keys (SECTION_CHN0 first id, SECTION_CHN1 second id) make 5.
    EXPECT_EQ(g_pRepeaterData->ClearKeyReferences(3), 5);
    EXPECT_EQ(g_RepeaterChannels[0].digital_encrypt_key_id_1, 0);
    EXPECT_EQ(g_RepeaterChannels[0].digital_encrypt_key_id_2, 5);
    EXPECT_EQ(g_RepeaterChannels[1].digital_encrypt_key_id_1, 0);
    EXPECT_EQ(g_RepeaterChannels[40].digital_encrypt_key_id_2, 0);
    EXPECT_EQ(Value("SECTION_CHN0", "digital_encrypt_key_id_1"), "0");
    EXPECT_EQ(Value("SECTION_CHN0", "digital_encrypt_key_id_2"), "5");
    EXPECT_EQ(Value("SECTION_CHN1", "digital_encrypt_key_id_2"), "0");
    EXPECT_FALSE(Value("SECTION_CHN1", "digital_encrypt_key_id_1").has_value());
    EXPECT_EQ(g_pRepeaterData->ClearKeyReferences(3), 0);
    // Key 5 is named by channel 0 alone, once in its entry and once in its section, which makes 2.
    // The earlier calls for key 3 must have left both in place.
    EXPECT_EQ(g_pRepeaterData->ClearKeyReferences(5), 2);
}

TEST_F(RepeaterChannelsTest, ActiveChannelIsStoredAsAByte)
{
    g_pRepeaterData->FillDefaults();
    // The return value is the previous active channel: 0 from the defaults here, then 2 on the
    // next call.
    EXPECT_EQ(g_pRepeaterData->SetActiveChannel(2), 0);
    EXPECT_EQ(g_pRepeaterData->SetActiveChannel(5), 2);
    EXPECT_EQ(Value("SECTION_CHN", "active_chn"), "5");
    EXPECT_EQ(g_pRepeaterData->GetActiveChannel(), 5);
    // Without an active_chn key the active channel reads as 0, not as the 5 set before.
    LoadDocument(u"");
    EXPECT_EQ(g_pRepeaterData->GetActiveChannel(), 0);
}

TEST_F(RepeaterChannelsTest, ChannelRecordsRoundTripThroughTheirSections)
{
    LoadDocument(u"[SECTION_CHN]\n");
    // Zeroing the record ends the name after its five copied letters and leaves 0 in the fields
    // that a mixed channel does not store, so the comparison at the end can cover them.
    REPEATER_CHANNEL_DATA c{};
    std::copy_n(u"Mixed", 5, c.chn_name);
    // A mixed channel writes sql, the digital and the analog keys, so one record exercises the
    // widest key set.
    c.type = REPEATER_CHANNEL_MIXED;
    c.send_freq = 455000000;
    c.recv_freq = 450000000;
    c.pow_level = 2;
    c.band_width = 1;
    c.cc = 7;
    c.digital_encrypt_type = 3;
    c.digital_encrypt_key_id = 4;
    // Receive and transmit tone values differ throughout (1 and 2, 1000 and 1188, 23 and 31), so a
    // swap of the two directions would show.
    c.css_type_rx = 1;
    c.ctcss_freq_rx = 1000;
    c.cdcss_code_rx = 23;
    c.css_type_tx = 2;
    c.ctcss_freq_tx = 1188;
    c.cdcss_code_tx = 31;
    c.ctc_dcs_type_rx = 1;
    c.rxcss_group_id = 5;
    c.txcss_mode = 1;
    c.analog_type = 2;
    c.n5tone_sys = 3;
    c.analog_encrypt_type = 1;
    c.analog_encrypt_data = 123456;
    c.sql = 9;
    g_pRepeaterData->SetChannel(c, 0);
    g_pRepeaterData->ReadAllChannels();
    ExpectSameChannel(g_RepeaterChannels[0], c);
}

// A channel name either comes back from the saved file exactly as it was
// given, or it is refused before anything is written: the file's reader
// takes ";" as a comment, strips a quote mark at either end, reads \t and
// \r\n as control characters and trims blanks.
TEST_F(RepeaterChannelsTest, ANameComesBackFromTheFileOrIsRefused)
{
    struct Case
    {
        // Used in the failure trace instead of the name, which may hold control characters or half
        // a character.
        const char* what;
        std::u16string name;
        // The name check and RenameChannel must both report this same value.
        RepeaterNameFault fault;
    } cases[] = {
        {"plain", u"North hill", RepeaterNameFault::None},
        {"CJK", u"中继台一号", RepeaterNameFault::None},
        {"quote inside", u"Site \"B\" east", RepeaterNameFault::None},
        {"backslash path", u"C:\\sites\\new", RepeaterNameFault::None},
        {"backslash before n", u"a\\nb", RepeaterNameFault::None},
        {"comma and equals", u"a,b=c", RepeaterNameFault::None},
        {"brackets", u"[SECTION_FAN]", RepeaterNameFault::None},
        {"blank inside", u"A  B", RepeaterNameFault::None},
        {"63 characters", std::u16string(63, u'x'), RepeaterNameFault::None},
        {"semicolon", u"A;B", RepeaterNameFault::Semicolon},
        {"leading quote", u"\"A", RepeaterNameFault::EdgeQuote},
        {"trailing quote", u"A\"", RepeaterNameFault::EdgeQuote},
        {"quoted", u"\"A\"", RepeaterNameFault::EdgeQuote},
        {"leading blank", u" A", RepeaterNameFault::EdgeBlank},
        {"trailing blank", u"A ", RepeaterNameFault::EdgeBlank},
        {"literal backslash t", u"a\\tb", RepeaterNameFault::BackslashPair},
        {"literal backslash r n", u"a\\r\\nb", RepeaterNameFault::BackslashPair},
        {"TAB", u"a\tb", RepeaterNameFault::ControlCharacter},
        {"line break", u"a\nb", RepeaterNameFault::ControlCharacter},
        {"empty", u"", RepeaterNameFault::Empty},
        {"64 characters", std::u16string(64, u'x'), RepeaterNameFault::TooLong},
        {"NUL inside", std::u16string(u"a\0b", 3), RepeaterNameFault::ControlCharacter},
        // The field holds 63 UTF-16 units: a character outside the basic
        // plane takes two, and no name is cut inside one.
        {"31 emoji in 62 units", Repeated(u"\U0001F600", 31), RepeaterNameFault::None},
        {"31 emoji and a letter in 63 units", Repeated(u"\U0001F600", 31) + u"x", RepeaterNameFault::None},
        {"32 emoji in 64 units", Repeated(u"\U0001F600", 32), RepeaterNameFault::TooLong},
        {"high half alone at the end", u"Hill\xD83D", RepeaterNameFault::HalfCharacter},
        {"low half alone at the start", u"\xDE00Hill", RepeaterNameFault::HalfCharacter},
        {"two high halves", u"a\xD83D\xD83D" u"b", RepeaterNameFault::HalfCharacter},
        // The CSV file takes a cell holding a block word for that word.
        {"CHANNEL_END", u"CHANNEL_END", RepeaterNameFault::BlockWord},
        {"COMMON_BEGIN", u"COMMON_BEGIN", RepeaterNameFault::BlockWord},
        {"NET_END", u"NET_END", RepeaterNameFault::BlockWord},
        {"a block word with more", u"CHANNEL_END 2", RepeaterNameFault::None},
        {"a block word in small letters", u"channel_end", RepeaterNameFault::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An accepted row leaves its renamed channel and a reopened document behind, so each row
        // starts from an empty one with "Channel 1" and "Channel 2".
        LoadDocument(u"");
        MakeChannels(2);
        EXPECT_EQ(RepeaterChannelNameFault(c.name), c.fault);
        const std::u16string before = DocumentText();
        // No row expects Taken, so this start value shows that RenameChannel sets the fault on
        // success too, to None.
        RepeaterNameFault fault = RepeaterNameFault::Taken;
        const bool renamed = g_pRepeaterData->RenameChannel(1, c.name, &fault);
        EXPECT_EQ(renamed, c.fault == RepeaterNameFault::None);
        EXPECT_EQ(fault, c.fault);
        if (!renamed) {
            EXPECT_EQ(DocumentText(), before) << "a refused name writes nothing";
            EXPECT_EQ(NameOf(g_RepeaterChannels[1]), u"Channel 2");
            continue;
        }
        // Saved and opened again: the same name.
        g_pRepeaterIni->fileName = (m_Dir / "names.dat").u16string();
        ASSERT_TRUE(SaveIniFile(g_pRepeaterIni));
        // The document in memory is replaced by the one read from disk; checking the old one would
        // say nothing about what the file's reader does to the name.
        ReplaceRepeaterDocument(LoadIniFile((m_Dir / "names.dat").u16string()));
        // Brings the table in line with the reopened document, so the name checked below is the
        // one that came through the file.
        g_pRepeaterData->FillDefaults();
        EXPECT_EQ(NameOf(g_RepeaterChannels[1]), c.name);
        EXPECT_EQ(g_pRepeaterData->FindChannelByName(c.name), 1);
    }
}

// Every block word of the CSV file is refused as a name, and the message
// names the channel, the name and the reason.
TEST_F(RepeaterChannelsTest, ARefusalNamesTheChannelTheNameAndWhy)
{
    UseShippedNumberedTexts();
    // The loop runs over the shared list itself, so a block word added there is covered here
    // without a change.
    for (std::u16string_view word : repeater_words::kCsvBlockWords)
        EXPECT_EQ(RepeaterChannelNameFault(word), RepeaterNameFault::BlockWord) << Utf8(std::u16string(word));
    const std::u16string message = RepeaterChannelNameRefusal(1, u"A;B", RepeaterNameFault::Semicolon);
    // The call passes index 1 and the message shows channel 2: users count channels from 1.
    EXPECT_NE(message.find(u"2"), std::u16string::npos) << Utf8(message);
    EXPECT_NE(message.find(u"A;B"), std::u16string::npos) << Utf8(message);
    EXPECT_NE(message.find(RepeaterTextFaultReason(RepeaterNameFault::Semicolon, u"A;B")), std::u16string::npos);
    const std::u16string tooLong = RepeaterTextFaultReason(RepeaterNameFault::TooLong, std::u16string(64, u'x'));
    // The reason must give both the length of the refused name, 64, and the limit, 63.
    EXPECT_NE(tooLong.find(u"64"), std::u16string::npos) << Utf8(tooLong);
    EXPECT_NE(tooLong.find(u"63"), std::u16string::npos) << Utf8(tooLong);
    // Another channel's name is refused with the text the tree shows.
    MakeChannels(2);
    // Starts as None so that the Taken below can only come from RenameChannel. The name check by
    // itself sees just the text and cannot know which names are in use.
    RepeaterNameFault fault = RepeaterNameFault::None;
    EXPECT_FALSE(g_pRepeaterData->RenameChannel(0, u"Channel 2", &fault));
    EXPECT_EQ(fault, RepeaterNameFault::Taken);
    // For a taken name the message is this text alone, without the channel number and reason that
    // the semicolon case above carries.
    EXPECT_EQ(RepeaterChannelNameRefusal(0, u"Channel 2", fault), KeyText("chnexist"));
}

// A cut never leaves half of a character.
TEST_F(RepeaterChannelsTest, ACutKeepsWholeCharacters)
{
    // 40 characters of two units each make 80 units, longer than the limits tried below.
    const std::u16string emoji = Repeated(u"\U0001F600", 40);
    struct Case
    {
        std::u16string text;
        std::size_t max;
        // Both numbers count UTF-16 units. A limit of 63 falls inside the 32nd emoji, so 62 units
        // remain; a limit of 1 leaves nothing, and "a" plus an emoji cut at 2 leaves only the "a".
        // Text shorter than the limit stays whole.
        std::size_t units;
    } cases[] = {
        {emoji, 63, 62}, {emoji, 62, 62}, {emoji, 1, 0}, {u"abc", 2, 2}, {u"abc", 5, 3}, {u"a\U0001F600", 2, 1},
    };
    for (const Case& c : cases) {
        const std::u16string_view cut = CutWholeCharacters(c.text, c.max);
        EXPECT_EQ(cut.size(), c.units) << c.max;
        // The limit of 100 is above the length of these cuts, so TooLong cannot arise and a half
        // character would be reported as such. The rule must also accept an empty text, because
        // one of the cuts is empty.
        EXPECT_EQ(RepeaterTextFault(cut, REPEATER_TEXT_RULE_DATA{100, true}), RepeaterNameFault::None);
    }
}

} // namespace
} // namespace repeater_test
