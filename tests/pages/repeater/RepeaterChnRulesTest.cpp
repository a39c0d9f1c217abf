// The channel list's rules: cell texts and greys of a channel, the row's way
// back into the channel, the typed-text checks and the tone list text.
#include "pages/repeater/RepeaterChnRules.h"
#include "pages/repeater/ToneListText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

using namespace RepeaterChnRules;

namespace {

// Checks how a repeater channel becomes a row of cell texts and greys, and how an edited row gets
// back into the record. Lists() and Channel() supply small choice lists and a zeroed record;
// CellTexts turns the two into a row, a test changes some texts, and ApplyRow writes the row over
// an existing record, whose old values matter where a text has no match. The typed-text checks and
// the tone list parser are tested on text alone.
CHOICE_LISTS Lists()
{
    CHOICE_LISTS l;
    for (int i = 0; i < 10; ++i)
        l.power.push_back(QStringLiteral("P%1").arg(i));
    l.bandWidth = {"12.5", "20", "25"};
    l.txType = {"none", "ctcss", "cdcss", "rcdcss"};
    l.rxType = {"csq", "ctcss_cdcss"};
    l.txMode = {"fixed", "follow"};
    l.squelch = {"normal", "tight"};
    l.groups.push_back("none");
    // Index 0 is "none" and index n is group n, so the list ends at 16. Groups 3 and 12 have
    // names; the other entries are empty, which is how a switched-off group looks to the rules.
    for (int n = 1; n <= 16; ++n)
        l.groups.push_back(n == 3 || n == 12 ? QStringLiteral("Group %1").arg(n) : QString());
    return l;
}

REPEATER_CHANNEL_DATA Channel(int type, int txType, int rxType)
{
    REPEATER_CHANNEL_DATA c{};
    c.type = static_cast<std::uint8_t>(type);
    c.css_type_tx = static_cast<std::uint8_t>(txType);
    c.ctc_dcs_type_rx = static_cast<std::uint8_t>(rxType);
    return c;
}

std::set<int> Greys(const REPEATER_CHANNEL_DATA& c, bool na)
{
    std::set<int> out;
    const GreyColumns g = GreyedColumns(c, na);
    for (int i = 0; i < kColumns; ++i)
        if (g[static_cast<std::size_t>(i)])
            out.insert(i);
    return out;
}

} // namespace

TEST(RepeaterChnRulesTest, GreyCellsFollowTypeMarkerAndToneTypes)
{
    struct Case
    {
        int type, txType, rxType;
        bool na;
        std::set<int> grey;
    };
    // Transmit type 1 greys column 9, types 2 and 3 grey column 8, and type 0 greys both. Receive
    // type 0 adds 11 and 12, and the na marker adds 5. So {2, 1, 0} gives 6 for the channel type,
    // 9 for the transmit type and 11 and 12 for the receive type.
    const Case cases[] = {
        {1, 1, 1, false, {5, 7, 9, 10, 11, 12, 13}},
        {2, 1, 1, false, {6, 9}},
        {2, 0, 1, false, {6, 8, 9}},
        {3, 2, 1, false, {8}},
        {3, 3, 1, true, {5, 8}},
        {2, 1, 0, false, {6, 9, 11, 12}},
        {3, 1, 0, false, {9, 11, 12}},
        {1, 1, 0, false, {5, 7, 9, 10, 11, 12, 13}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Greys(Channel(c.type, c.txType, c.rxType), c.na), c.grey)
            << "type " << c.type << " tx " << c.txType << " rx " << c.rxType;
    EXPECT_EQ(ToneGreys(1), (std::array<bool, 2>{false, true}));
    EXPECT_TRUE(GroupColumnsGrey(REPEATER_CHANNEL_DIGITAL, 1));
    EXPECT_FALSE(GroupColumnsGrey(REPEATER_CHANNEL_MIXED, 1));
}

TEST(RepeaterChnRulesTest, RowTextsGoBackIntoTheChannel)
{
    const CHOICE_LISTS lists = Lists();
    REPEATER_CHANNEL_DATA c = Channel(3, 1, 1);
    c.send_freq = 145012500;
    c.recv_freq = 440000000;
    c.pow_level = 12;  // no entry: the first
    // There are three entries, so 7 has no match and shows the last one, "25"; an unmatched power
    // shows the first instead.
    c.band_width = 7;
    c.cc = 9;
    // Tones are kept in tenths, so 670 shows as 67.0.
    c.ctcss_freq_tx = 670;
    // An octal literal: the code is stored as a number whose octal digits are the shown ones, here
    // 023, which is 19 in decimal.
    c.cdcss_code_tx = 023;
    c.rxcss_group_id = 12;
    c.txcss_mode = 1;
    c.sql = 1;
    RowTexts t = CellTexts(c, lists, u'.');
    EXPECT_EQ(t[kColSend], "145.012500");
    EXPECT_EQ(t[kColPower], "P0");
    EXPECT_EQ(t[kColBandWidth], "25");
    EXPECT_EQ(t[kColCtcss], "67.0");
    EXPECT_EQ(t[kColDcs], "023");
    EXPECT_EQ(t[kColGroup], "Group 12");
    EXPECT_EQ(t[kColTxMode], "follow");
    EXPECT_EQ(t[kColSquelch], "tight");

    t[kColName] = "North";
    t[kColSend] = "145.0125";
    t[kColPower] = "P4";
    t[kColBandWidth] = "20";
    t[kColCtcss] = "254.1";
    t[kColDcs] = "754";
    t[kColTxType] = "cdcss";
    t[kColGroup] = "Group 3";
    t[kColTxMode] = "fixed";
    t[kColRxType] = "csq";
    t[kColSquelch] = "normal";
    REPEATER_CHANNEL_DATA out = c;
    ApplyRow(t, lists, u'.', out);
    // The name goes only through the rename route, which checks it.
    EXPECT_EQ(std::u16string(out.chn_name), std::u16string(c.chn_name));
    EXPECT_EQ(out.send_freq, 145012500u);
    EXPECT_EQ(out.pow_level, 4);
    EXPECT_EQ(out.band_width, 1);
    EXPECT_EQ(out.ctcss_freq_tx, 2541);
    EXPECT_EQ(out.cdcss_code_tx, 0754);
    EXPECT_EQ(out.css_type_tx, 2);
    EXPECT_EQ(out.rxcss_group_id, 3);
    EXPECT_EQ(out.txcss_mode, 0);
    EXPECT_EQ(out.ctc_dcs_type_rx, 0);
    EXPECT_EQ(out.sql, 0);

    // Unknown list texts leave the power and the types as they were; an
    // unknown group is group 0.
    t[kColPower] = "?";
    t[kColTxType] = "?";
    t[kColGroup] = "?";
    // out already holds the values of the first pass, so power 4 and transmit type 2 are what must
    // survive, while group 3 must go to 0.
    ApplyRow(t, lists, u'.', out);
    EXPECT_EQ(out.pow_level, 4);
    EXPECT_EQ(out.css_type_tx, 2);
    EXPECT_EQ(out.rxcss_group_id, 0);
}

// Frequencies and tones show exactly as the six- and one-decimal formats
// print them, the user's separator in place of the point.
TEST(RepeaterChnRulesTest, FrequencyAndToneTextsAsTheFixedFormats)
{
    const CHOICE_LISTS lists = Lists();
    const std::uint32_t hertz[] = {0u, 1u, 5u, 999999u, 1000000u, 12500000u, 145012500u, 440000001u, 4294967295u};
    const std::uint16_t tones[] = {0, 5, 9, 10, 670, 2541, 65535};
    for (std::size_t i = 0; i < std::size(hertz); ++i) {
        REPEATER_CHANNEL_DATA c = Channel(1, 1, 0);
        c.send_freq = hertz[i];
        // Reads the list from its end, so that in all rounds but the middle one the two
        // frequencies differ and a mix-up of the fields would show.
        c.recv_freq = hertz[std::size(hertz) - 1 - i];
        c.ctcss_freq_tx = tones[i % std::size(tones)];
        const RowTexts t = CellTexts(c, lists, u'.');
        EXPECT_EQ(t[kColSend], QString::asprintf("%3.06f", c.send_freq / 1e6)) << c.send_freq;
        EXPECT_EQ(t[kColReceive], QString::asprintf("%3.06f", c.recv_freq / 1e6)) << c.recv_freq;
        EXPECT_EQ(t[kColCtcss], QString::asprintf("%.01f", c.ctcss_freq_tx / 10.0)) << c.ctcss_freq_tx;
        const RowTexts comma = CellTexts(c, lists, u',');
        EXPECT_EQ(comma[kColSend], QString(t[kColSend]).replace(u'.', u','));
        EXPECT_EQ(comma[kColCtcss], QString(t[kColCtcss]).replace(u'.', u','));
    }
}

TEST(RepeaterChnRulesTest, BandWidthTexts)
{
    EXPECT_EQ(BandWidthOfText("12.5"), 0);
    EXPECT_EQ(BandWidthOfText("20"), 1);
    EXPECT_EQ(BandWidthOfText("25"), 2);
    EXPECT_EQ(BandWidthOfText("x"), 2);
}

TEST(RepeaterChnRulesTest, TypedTextChecks)
{
    // The text is cut at the first character that cannot belong to a number, here the "a", and the
    // digits after it go too.
    TYPED_CHECK r = CheckTypedNumber("145.0a25", u'.', 470, false);
    EXPECT_TRUE(r.invalid);
    EXPECT_EQ(r.text, "145.0");
    r = CheckTypedNumber("480", u'.', 470, false);
    EXPECT_FALSE(r.invalid);
    // A number above the limit is not invalid: it is replaced by the limit, written with six
    // decimals.
    EXPECT_EQ(r.text, "470.000000");
    // With the last argument true the ceiling is 254.1, and the 0 passed as limit plays no part.
    r = CheckTypedNumber("300", u'.', 0, true);
    EXPECT_EQ(r.text, "254.1");
    r = CheckTypedNumber("145,5", u',', 470, false);
    EXPECT_FALSE(r.changed);
    r = CheckTypedNumber("145.5", u',', 470, false);  // "." is a decimal mark for every user
    EXPECT_FALSE(r.invalid);
    EXPECT_FALSE(r.changed);
    EXPECT_EQ(CheckTypedColourCode("07").text, "7");
    EXPECT_EQ(CheckTypedColourCode("19").text, "15");
    EXPECT_EQ(CheckTypedColourCode("1x9").text, "1");
    EXPECT_FALSE(CheckTypedColourCode("5").changed);
    EXPECT_EQ(CheckTypedOctal("0289").text, "02");
    EXPECT_EQ(EndFrequencyEdit("390", u'.', 400, 470), "400.000000");
    EXPECT_EQ(EndFrequencyEdit("455.5", u'.', 400, 470), "455.5");
    EXPECT_EQ(EndColourCodeEdit("20"), "15");
    // Stepping wraps within 0 to 15 in both directions, whereas typing stops at 15.
    EXPECT_EQ(StepColourCode("15", 1), "0");
    EXPECT_EQ(StepColourCode("0", -1), "15");
    EXPECT_EQ(StepColourCode("4", 1), "5");
}

TEST(RepeaterChnRulesTest, ToneListTextVariants)
{
    const std::u16string text = u"OFF|67.0|69.3|254.1|D023N|D754N|D023I|D754I|";
    TONE_LISTS l = ParseToneListText(text, u',', TONE_LIST_OPTIONS{true, 1001});
    EXPECT_EQ(l.ctcss, (QStringList{"67,0", "69,3", "254,1"}));
    EXPECT_EQ(l.dcs, (QStringList{"023", "754", "023", "754"}));
    l = ParseToneListText(text, u'.', TONE_LIST_OPTIONS{false, 1000});
    EXPECT_EQ(l.dcs, (QStringList{"023", "754"}));
    // The number caps the list: with 2, the third tone 254.1 is dropped.
    l = ParseToneListText(text, u'.', TONE_LIST_OPTIONS{true, 2});
    EXPECT_EQ(l.ctcss, (QStringList{"67.0", "69.3"}));
    // A last piece without its "|" does not count.
    l = ParseToneListText(u"x|67.0|69.3", u'.', TONE_LIST_OPTIONS{});
    EXPECT_EQ(l.ctcss, (QStringList{"67.0"}));
}

TEST(RepeaterChnRulesTest, CellsLeftAsShownStoreTheEntryTheyShowAndEmptyCellsKeepTheirValue)
{
    const CHOICE_LISTS lists = Lists();
    REPEATER_CHANNEL_DATA c = Channel(2, 1, 1);
    c.rxcss_group_id = 5;  // switched off: its cell is empty
    // The mode and squelch lists have two entries each, so 2 and 3 match nothing; the mode falls
    // back to its last entry and the squelch to its first.
    c.txcss_mode = 2;
    c.sql = 3;
    c.pow_level = 12;
    c.band_width = 7;
    c.send_freq = 445012500;
    RowTexts t = CellTexts(c, lists, u'.');
    REPEATER_CHANNEL_DATA out = c;
    ApplyRow(t, lists, u'.', out);
    // What the cells show: power entry 0, "25", the first squelch entry and
    // the second mode entry; the empty group cell keeps its group.
    EXPECT_EQ(out.pow_level, 0);
    EXPECT_EQ(out.band_width, 2);
    EXPECT_EQ(out.sql, 0);
    EXPECT_EQ(out.txcss_mode, 1);
    EXPECT_EQ(out.rxcss_group_id, 5);
    // Storing the fallbacks must not change what the user sees: the new record gives the same row.
    EXPECT_EQ(CellTexts(out, lists, u'.'), t);
    // Another cell's edit leaves them as stored.
    t[kColSend] = "445.025000";
    ApplyRow(t, lists, u'.', out);
    EXPECT_EQ(out.send_freq, 445025000u);
    EXPECT_EQ(out.rxcss_group_id, 5);
    EXPECT_EQ(out.txcss_mode, 1);
    EXPECT_EQ(out.sql, 0);
    EXPECT_EQ(out.pow_level, 0);
    // A group above the list shows "none" and is stored as 0; with a TX CSS
    // type outside its list the four type cells are empty and keep theirs.
    REPEATER_CHANNEL_DATA g = Channel(2, 1, 1);
    g.rxcss_group_id = 20;
    ApplyRow(CellTexts(g, lists, u'.'), lists, u'.', g);
    EXPECT_EQ(g.rxcss_group_id, 0);
    REPEATER_CHANNEL_DATA x = Channel(2, 1, 1);
    // The transmit type list ends at 3. Unlike the case above, the group cell is now empty rather
    // than "none", and an empty cell stores nothing.
    x.css_type_tx = 4;
    x.txcss_mode = 2;
    x.rxcss_group_id = 20;
    x.ctc_dcs_type_rx = 3;
    const REPEATER_CHANNEL_DATA before = x;
    ApplyRow(CellTexts(x, lists, u'.'), lists, u'.', x);
    EXPECT_EQ(std::memcmp(&x, &before, sizeof x), 0);
}
