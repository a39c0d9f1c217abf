// CSV export: the whole file against texts built line by line from the list
// file layout, the block title and heading rules, the cell forms, and the
// writing of the file (replace on success, old file kept on failure).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/Globals.h"
#include "model/CsvLayout.h"
#include "model/MachineData.h"
#include "support/ModelImage.h"
#include "support/ModelSupport.h"
#include "support/TempDir.h"

namespace {

// A line of cells, each followed by TAB, and its CR LF.
std::u16string Line(std::initializer_list<std::u16string> cells, std::u16string_view prefix = u"")
{
    // The last cell has its TAB too, so a line of three cells holds three TABs. The prefix goes
    // before the first cell without a TAB and so becomes part of that cell.
    std::u16string line(prefix);
    for (const auto& cell : cells)
        line += cell + u"\t";
    return line + u"\r\n";
}

// A heading line of `count` headings, all empty except those named.
std::u16string HeadingLine(std::u16string_view prefix, int count,
                           const std::map<int, std::u16string>& named)
{
    // Columns count from 1, and an unnamed column still gets its TAB. A count of 3 with only
    // column 1 named "No." and a blank as prefix gives a blank, "No." and three TABs.
    std::u16string line(prefix);
    for (int col = 1; col <= count; ++col) {
        auto it = named.find(col);
        if (it != named.end())
            line += it->second;
        line += u"\t";
    }
    return line + u"\r\n";
}

// Splits at CR LF and drops what follows the last one, so the result has one entry per line end,
// empty lines included. Row n of the file is at index n - 1.
std::vector<std::u16string> Rows(const std::u16string& text)
{
    std::vector<std::u16string> rows;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(u"\r\n", start)) != std::u16string::npos; start = at + 2)
        rows.push_back(text.substr(start, at - start));
    return rows;
}

// Sets a text field as the records hold it: text, end mark, then 0xFFFF. A text of exactly N units
// gets no end mark, and a longer one must not be passed, since the copy does not check the field's
// size. An empty text leaves 0 in the first unit.
template <std::size_t N>
void SetText(char16_t (&field)[N], std::u16string_view text)
{
    std::fill(std::begin(field), std::end(field), char16_t{0xFFFF});
    std::copy(text.begin(), text.end(), field);
    if (text.size() < N)
        field[text.size()] = 0;
}

// Turns each 16-bit unit into one char, which is exact for the ASCII texts used here. Comparing
// narrow strings makes a failed test print readable text.
std::string ToUtf8Narrow(const std::u16string& text)
{
    return std::string(text.begin(), text.end());
}

// Binary mode keeps CR LF and zero bytes as they are on disk. A file that cannot be opened gives
// an empty string.
std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Prepares a configuration whose export is known cell by cell: two default channels, empty lists
// and a fixed radio information block. Tests then fill in what they need and compare the text.
class CsvExportTest : public ::testing::Test
{
protected:
    // The radio globals are set before SetDefaults() runs. ClearLists() has to follow it, because
    // it removes the records the defaults put into the lists. The information block is filled last
    // and supplies the cells of row 1 after the title.
    void SetUp() override
    {
        g_strRadioModel = u"QL665";
        g_byRadioSubType = 4;
        g_nSignalRegion = 4;
        g_nRadioFreqNo = 3;
        g_dRadioMinRxFreq = 400.0;
        g_dRadioMaxRxFreq = 470.0;
        g_nRadioKind = 0;
        config = std::make_unique<CMachineData>();
        config->SetDefaults();
        ClearLists();

        RADIO_INFO_BLOCK_DATA& info = config->m_RadioInfo;
        SetText(info.model_name, u"QL665");
        info.band_lower = 400;
        info.band_upper = 470;
        info.band_index = 3;
        SetText(info.version_text, u"V2.53");
    }

    // Leaves only the two default channels; every other list empty.
    void ClearLists()
    {
        // How a slot is marked free differs by list. Zones, scan lists, contacts and group lists
        // are free when filled with 0xFF. Quick texts and status messages get empty texts, with
        // 0xFF in their number arrays.
        std::memset(static_cast<void*>(config->m_Zones), 0xFF, sizeof config->m_Zones);
        std::memset(static_cast<void*>(config->m_ScanLists), 0xFF, sizeof config->m_ScanLists);
        std::memset(static_cast<void*>(config->m_DigitalContacts), 0xFF, sizeof config->m_DigitalContacts);
        std::memset(static_cast<void*>(config->m_RxGroupLists), 0xFF, sizeof config->m_RxGroupLists);
        std::memset(static_cast<void*>(config->m_QuickTexts), 0, sizeof config->m_QuickTexts);
        std::memset(config->m_QuickTextNumbers, 0xFF, sizeof config->m_QuickTextNumbers);
        std::memset(config->m_DmrStatusNumbers, 0xFF, sizeof config->m_DmrStatusNumbers);
        std::memset(static_cast<void*>(config->m_DmrStatusMessages), 0, sizeof config->m_DmrStatusMessages);
    }

    // Gives the two default channels a distinct value in every field.
    void FillDefaultChannels()
    {
        CHANNEL_DATA& d = config->m_Channels[0];
        // A fatal assertion here ends this helper but not the test that called it. The checks make
        // sure slot 0 is the digital channel and slot 1 the analog one before fields of either
        // kind are set.
        ASSERT_EQ(d.number, 1);
        ASSERT_EQ(d.mode, 0);
        d.rxFrequency = 438.5;
        // Four hertz above 145 MHz, to show the rounding to 10 Hz: the cell reads 145000000.
        d.txFrequency = 145.000004;
        d.txLevel = 2;
        d.rxOnly = 1;
        // Above 255, so a writer that treated the field as one byte would give 44 instead of 300.
        d.contactIndex = 300;
        d.rxGroupListIndex = 7;
        d.colourCode = 9;
        d.option1285 = 1;
        d.scanList = 12;
        d.timeSlot = 1;
        d.beatShift = 7;  // any non-zero flag writes "1"
        d.talkAround = 0;
        d.emergencyCallIndication = 1;
        d.autoStartScan = 0;
        d.loneWork = 1;
        d.inhibitTalkAround = 0;
        d.emergencyAlarmIndication = 1;
        d.admitCriteria = 3;
        d.emergencySystem = 5;
        d.emergencyAlarmAck = 1;
        d.txTimeout = 12;
        d.totPreAlert = 13;
        d.totRekeyTime = 14;
        d.totResetTime = 15;
        d.gpsChannel = 1000;
        d.keyIndex = 100;
        d.bandwidth = 1;
        d.choice1458 = 2;
        d.encryption = 1;
        d.whisper = 0;
        d.option1992 = 1;
        d.option1995 = 0;
        d.choice1993 = 2;
        d.option1353 = 1;
        d.choice1475 = 33;
        d.option3556 = 0;
        d.option3557 = 1;
        d.value1415 = 44;
        d.roamList = 6;
        d.tdmaOption = 1;
        d.choice3665 = 3;
        d.singleFrequencyRepeater = 1;
        d.callType = 2;

        CHANNEL_DATA& a = config->m_Channels[1];
        ASSERT_EQ(a.number, 2);
        ASSERT_NE(a.mode, 0);
        a.rxFrequency = 145.00625;
        a.txFrequency = 145.00625;
        a.txLevel = 1;
        a.rxOnly = 0;
        // A tone field is exported as the hex of its six bytes, including what follows the end
        // mark, so "67.0" gives 36372E3000FF. The cast is needed because 0xFF does not fit a
        // signed char in a braced list.
        const char tone1[6] = {'6', '7', '.', '0', 0, static_cast<char>(0xFF)};
        const char tone2[6] = {'D', '0', '2', '3', 'N', 0};
        std::memcpy(a.rxTone, tone1, 6);
        std::memcpy(a.txTone, tone2, 6);
        a.scanList = 4;
        a.dcsTurnOffCode = 1;
        a.autoStartScan = 1;
        a.bandwidth = 2;
        a.ctcssTailRevert = 3;  // read back as a flag, written as the number
        a.inhibitTalkAround = 1;
        a.beatShift = 0;
        a.talkAround = 1;
        a.emphasis = 1;
        a.compandor = 0;
        a.decodeCondition = 21;
        // The file has these two in the other order: 23 stands before 22 in the analog row. The
        // distinct values make a swap visible.
        a.monitorSquelchMode = 22;
        a.channelChangeSquelchMode = 23;
        a.forcedMonitorMode = 24;
        a.txTimeout = 30;
        a.totPreAlert = 31;
        a.totRekeyTime = 32;
        a.totResetTime = 33;
        a.admitCriteria = 2;
        a.gpsChannel = 65535;
        a.whisper = 1;
        a.scrambler = 0;
        a.autoResetType = 3;
        a.loneWork = 0;
        a.emergencyCallIndication = 0;
        a.emergencyAlarmAck = 1;
        a.emergencyAlarmIndication = 0;
        a.rxSignallingSystem = 8;
        a.txSignallingSystem = 9;
        a.emergencySystem = 40;
        a.personality = 64;
    }

    ConfigGlobalsGuard guard;
    // Texts are given for these ids alone, so the other headings come out empty and the expected
    // heading lines name just a few columns. One id can serve several columns: "F2" appears twice
    // in the digital heading and once in the analog one.
    LanguageFolder language{{90055, u"Radio lists"},  {802, u"Channels"},      {1656, u"Digital"},
                            {1657, u"Analog"},        {1604, u"Zones"},        {1654, u"Scan lists"},
                            {3600, u"Contacts"},      {4255, u"Group lists"},  {1665, u"Quick texts"},
                            {3900, u"Status"},        {5235, u"No."},          {4806, u"RX"},
                            {4818, u"F2"},            {4840, u"Personality"},  {904, u"Zone name"},
                            {4200, u"Scan name"},     {4237, u"Flag 10"},      {3814, u"Entry"},
                            {4261, u"Members"},       {1605, u"Text"},         {2051, u"Code"}};
    std::unique_ptr<CMachineData> config;
};

// The configuration of the two default channels, every field distinct, and
// nothing else: the whole file, written out row by row from the layout.
TEST_F(CsvExportTest, TwoDefaultChannelsGiveTheGoldenFile)
{
    // Distinct numbers show a misplaced number at once. Flags can only be 0 or 1, so a swap of two
    // equal flags would pass here; the test that changes one field at a time covers that.
    FillDefaultChannels();

    std::u16string expected;
    expected += Line({u"Radio lists", u"QL665", u"400", u"470", u"3", u"V2.53"});  // row 1
    expected += u"\r\n";                                                          // row 2
    // The blanks in front belong to the format: two before the digital title, one before the
    // analog title and both channel headings.
    expected += Line({u"Channels", u"Digital", u"1"}, u"  ");                     // row 3
    // There are 45 headings above 46 cells, because the last digital column, the call type, has no
    // heading.
    expected += HeadingLine(u" ", 45, {{1, u"No."}, {2, u"RX"}, {22, u"F2"}, {33, u"F2"}});
    expected += Line({u"1",  u"438500000", u"145000000", u"2",  u"1",  u"300", u"7", u"9",
                      u"1",  u"12", u"1",  u"DChannel 1", u"1", u"0",  u"1",  u"0",  u"1",
                      u"0",  u"1",  u"3",  u"5",  u"1",  u"12", u"13", u"14", u"15", u"1000",
                      u"100", u"1", u"2",  u"1",  u"0",  u"1",  u"1",  u"0",  u"2",  u"1",
                      u"33", u"0",  u"1",  u"44", u"6",  u"1",  u"3",  u"1",  u"2"});  // row 5
    expected += Line({u"Channels", u"Analog", u"1"}, u" ");                        // row 6
    expected += HeadingLine(u" ", 40, {{1, u"No."}, {2, u"RX"}, {35, u"F2"}, {40, u"Personality"}});
    expected += Line({u"2",  u"145006250", u"145006250", u"1", u"0", u"36372E3000FF",
                      u"443032334E00", u"4", u"AChannel 1", u"1", u"1", u"2", u"3", u"1", u"0",
                      u"1",  u"1",  u"0",  u"21", u"23", u"22", u"30", u"31", u"32", u"33",
                      u"2",  u"65535", u"2", u"1", u"0",  u"3",  u"24", u"0",  u"0",  u"1",
                      u"0",  u"8",  u"9",  u"40", u"64"});                             // row 8
    expected += u"\r\n";                                                                // row 9
    // List titles end directly after the count, while channel titles have a TAB there. The zone
    // and status titles also lack the leading blank that the four lists between them have.
    expected += u"Zones\t0\r\n" + Line({u"Zone name", u"", u""}) + u"\r\n";           // rows 10-12
    expected += u" Scan lists\t0\r\n";
    expected += HeadingLine(u"", 25, {{1, u"Scan name"}, {25, u"Flag 10"}}) + u"\r\n";
    expected += u" Contacts\t0\r\n" + Line({u"Entry", u"", u"", u""}) + u"\r\n";
    expected += u" Group lists\t0\r\n" + Line({u"", u"", u"", u"Members"}) + u"\r\n";
    expected += u" Quick texts\t0\r\n" + Line({u"Text"}) + u"\r\n";
    expected += u"Status\t0\r\n" + Line({u"", u"", u"Code"}) + u"\r\n";
    // One more line end after the empty line of the status block closes the file.
    expected += u"\r\n";

    const std::u16string text = ExportCsvText(*config);
    EXPECT_EQ(ToUtf8Narrow(text), ToUtf8Narrow(expected));

    // D = 1 and A = 1: rows 6 to 10 are the analog title, heading, line, the
    // empty row and the zone title, where the reader looks for them.
    const auto rows = Rows(text);
    ASSERT_GE(rows.size(), 10u);
    // CsvBlockRows() works out from the counts alone where each block starts. Rows 1 to 4 come
    // before the first digital line, so the analog title is in row 5 + D, here 6. These row
    // numbers count from 1, but the vector counts from 0.
    const CsvRows at = CsvBlockRows(CsvCounts{1, 1});
    EXPECT_EQ(at.analogTitle, 6);
    EXPECT_EQ(at.zoneTitle, 10);
    EXPECT_EQ(rows[5], u" Channels\tAnalog\t1\t");
    EXPECT_EQ(rows[6].substr(0, 5), u" No.\t");
    EXPECT_EQ(rows[7].substr(0, 2), u"2\t");
    EXPECT_EQ(rows[8], u"");
    EXPECT_EQ(rows[9], u"Zones\t0");
    EXPECT_EQ(at.lastRow, static_cast<int>(rows.size()));
    // The three line ends are those of the status heading, the block's empty line and the end of
    // the file.
    ASSERT_GE(text.size(), 6u);
    EXPECT_EQ(text.substr(text.size() - 6), u"\r\n\r\n\r\n");
}

// Every list with records: which records are written, in which order, with
// which counts, and the title lines without a TAB after their count.
TEST_F(CsvExportTest, ListBlocksWriteRecordsInUseInSlotOrder)
{
    // ClearLists() left 0xFF in in_use, so 0 is the value that marks a record as used. Slot 3 with
    // free slots before it shows that free slots leave no line.
    ZONE_DATA& zone = config->m_Zones[3];
    zone.in_use = 0;
    SetText(zone.name, u"North");
    zone.zone_number = 4;
    zone.member_count = 3;
    zone.members[0] = 2;
    zone.members[1] = 1;
    zone.members[2] = 8193;
    zone.members[3] = 77;  // beyond the count: not written
    ZONE_DATA& hidden = config->m_Zones[249];  // zone 250 is never written
    hidden.in_use = 0;
    SetText(hidden.name, u"Hidden");
    hidden.zone_number = 250;
    hidden.member_count = 0;

    SCAN_LIST_DATA& scan = config->m_ScanLists[0];
    scan.in_use = 0;
    SetText(scan.name, u"Scan A");
    scan.list_number = 1;
    // The file holds the member count plus one: 3 is written as "4", and the empty list further
    // down gives "1". The zone and group list counts are written unchanged.
    scan.member_count = 3;
    scan.members[0] = 10;
    scan.members[1] = 20;
    scan.members[2] = 1024;
    scan.priority_mode_1 = 2;
    scan.priority_channel_1 = 20;
    scan.priority_mode_2 = 0;
    scan.priority_channel_2 = 0xFFFF;
    scan.designated_mode = 1;
    scan.designated_channel = 10;
    scan.third_time = 4;
    // Flag 2 is also out of sequence: its cell follows third_time in column 11, while flag 1 and
    // flags 3 to 10 fill columns 17 to 25, just before the members.
    scan.option_flags[1] = 5;  // flag 2: the number as it stands
    scan.qt_option = 3;
    scan.second_option = 1;
    scan.first_time = 8;
    scan.second_time = 12;
    scan.fourth_time = 6;
    for (int k = 0; k < 10; ++k)
        if (k != 1)
            scan.option_flags[k] = k % 2 == 0 ? 9 : 0;  // flags 1,3,5,7,9 on
    // In use, but without name or members. It must still be written and counted, since neither is
    // what marks a scan list as free. The copied member values stay unwritten because the count is
    // 0.
    SCAN_LIST_DATA& empty = config->m_ScanLists[200];
    empty = scan;
    SetText(empty.name, u"");
    empty.list_number = 201;
    empty.member_count = 0;

    // Slot 9 is filled before slot 0, but the file has entry 1 first: the order comes from the
    // slots.
    DIGITAL_CONTACT_DATA& all = config->m_DigitalContacts[9];
    SetText(all.name, u"All call");
    all.entry_number = 10;
    all.call_id = 16777215;
    all.call_type = 2;
    DIGITAL_CONTACT_DATA& odd = config->m_DigitalContacts[0];
    SetText(odd.name, u"Odd");
    odd.entry_number = 1;
    odd.call_id = 0xFFFFFFFFu;  // written signed
    odd.call_type = 0;

    // For a group list the field unusedFlag marks use, with 0 meaning in use. The last slot is
    // taken to show that the loop reaches the end of the table.
    RX_GROUP_LIST_DATA& group = config->m_RxGroupLists[31];
    group.unusedFlag = 0;
    SetText(group.name, u"Team");
    group.listNumber = 32;
    group.memberCount = 2;
    group.members[0] = 10;
    group.members[1] = 1;

    // A quick text is written when its text is not empty, even if its number is 0xFF. A status
    // message needs both a text and a valid number, as the slots below show.
    SetText(config->m_QuickTexts[0].text, u"Hello");
    config->m_QuickTextNumbers[0] = 1;
    SetText(config->m_QuickTexts[2].text, u"On my way");
    config->m_QuickTextNumbers[2] = 0xFF;  // written as the slot's index + 1

    SetText(config->m_DmrStatusMessages[0].text, u"Busy");
    config->m_DmrStatusNumbers[0] = 5;
    config->m_DmrStatusCodes[0] = 12;
    config->m_DmrStatusNumbers[1] = 7;  // empty text: no line, not counted
    SetText(config->m_DmrStatusMessages[2].text, u"Free slot");
    config->m_DmrStatusNumbers[2] = 0xFFFF;  // free number: no line
    SetText(config->m_DmrStatusMessages[1023].text, u"Last");
    config->m_DmrStatusNumbers[1023] = 1024;
    config->m_DmrStatusCodes[1023] = 65535;

    const std::u16string zoneHeading = Line({u"Zone name", u"", u""});
    const std::u16string scanHeading = HeadingLine(u"", 25, {{1, u"Scan name"}, {25, u"Flag 10"}});

    // The export functions run while this array is initialised, so the records above must be
    // complete by this point. Checking block by block narrows a failure down to one list.
    struct Case
    {
        const char* block;
        std::u16string actual;
        std::u16string expected;
    } cases[] = {
        {"zones", ExportCsvZones(*config),
         u"Zones\t1\r\n" + zoneHeading + Line({u"North", u"4", u"3", u"2", u"1", u"8193"}) + u"\r\n"},
        {"scan lists", ExportCsvScanLists(*config),
         u" Scan lists\t2\r\n" + scanHeading +
             Line({u"Scan A", u"1", u"4", u"2", u"20", u"0", u"65535", u"1", u"10", u"4", u"5",
                   u"3", u"1", u"8", u"12", u"6", u"1", u"1", u"0", u"1", u"0", u"1", u"0", u"1",
                   u"0", u"10", u"20", u"1024"}) +
             Line({u"", u"201", u"1", u"2", u"20", u"0", u"65535", u"1", u"10", u"4", u"5",
                   u"3", u"1", u"8", u"12", u"6", u"1", u"1", u"0", u"1", u"0", u"1", u"0", u"1",
                   u"0"}) +
             u"\r\n"},
        {"contacts", ExportCsvContacts(*config),
         u" Contacts\t2\r\n" + Line({u"Entry", u"", u"", u""}) + Line({u"1", u"Odd", u"-1", u"0"}) +
             Line({u"10", u"All call", u"16777215", u"2"}) + u"\r\n"},
        {"RX group lists", ExportCsvRxGroupLists(*config),
         u" Group lists\t1\r\n" + Line({u"", u"", u"", u"Members"}) +
             Line({u"Team", u"32", u"2", u"10", u"1"}) + u"\r\n"},
        {"quick texts", ExportCsvQuickTexts(*config),
         u" Quick texts\t2\r\n" + Line({u"Text"}) + Line({u"Hello", u"1"}) +
             Line({u"On my way", u"3"}) + u"\r\n"},
        {"status messages", ExportCsvStatusMessages(*config),
         u"Status\t2\r\n" + Line({u"", u"", u"Code"}) + Line({u"5", u"Busy", u"12"}) +
             Line({u"1024", u"Last", u"65535"}) + u"\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        EXPECT_EQ(ToUtf8Narrow(c.actual), ToUtf8Narrow(c.expected));
    }

    // The whole file ends with the last status line, the block's empty line
    // and one more CR LF.
    const std::u16string text = ExportCsvText(*config);
    const std::u16string tail = u"1024\tLast\t65535\t\r\n\r\n\r\n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(ToUtf8Narrow(text.substr(text.size() - tail.size())), ToUtf8Narrow(tail));

    // Counts add up to the rows the reader expects.
    const CsvRows at = CsvBlockRows(CsvCounts{1, 1, 1, 2, 2, 1, 2, 2});
    const auto rows = Rows(text);
    EXPECT_EQ(static_cast<int>(rows.size()), at.lastRow);
    EXPECT_EQ(rows[at.zoneTitle - 1], u"Zones\t1");
    EXPECT_EQ(rows[at.scanListTitle - 1], u" Scan lists\t2");
    EXPECT_EQ(rows[at.contactTitle - 1], u" Contacts\t2");
    EXPECT_EQ(rows[at.rxGroupListTitle - 1], u" Group lists\t1");
    EXPECT_EQ(rows[at.quickTextTitle - 1], u" Quick texts\t2");
    EXPECT_EQ(rows[at.statusTitle - 1], u"Status\t2");
}

// Channels 1 and 3 digital, 2 analog: each kind keeps slot order and the
// analog block moves down by the digital count.
TEST_F(CsvExportTest, ChannelKindsAreSplitInSlotOrder)
{
    // A copy of the digital channel in slot 0, put behind the analog one in slot 1. The kinds are
    // therefore mixed in memory and have to be separated by the writer.
    CHANNEL_DATA third = config->m_Channels[0];
    third.number = 3;
    SetText(third.name, u"Third");
    config->m_Channels[2] = third;

    const auto rows = Rows(ExportCsvText(*config));
    const CsvRows at = CsvBlockRows(CsvCounts{2, 1});
    // One row further than with a single digital channel: 5 + 2 = 7.
    ASSERT_EQ(at.analogTitle, 7);
    ASSERT_GE(rows.size(), 11u);
    // Compares the end of the title line, where the count stands between two TABs.
    EXPECT_EQ(rows[2].substr(rows[2].size() - 3), u"\t2\t");
    EXPECT_EQ(rows[4].substr(0, 2), u"1\t");
    EXPECT_EQ(rows[5].substr(0, 2), u"3\t");
    EXPECT_NE(rows[5].find(u"\tThird\t"), std::u16string::npos);
    EXPECT_EQ(rows[6].substr(rows[6].size() - 3), u"\t1\t");
    EXPECT_EQ(rows[8].substr(0, 2), u"2\t");
    EXPECT_EQ(rows[9], u"");
    EXPECT_EQ(rows[10], u"Zones\t0");
}

// Each cell ends with a TAB, so text behind the last TAB is not returned as a cell. A row from
// Rows() gives exactly its columns, with column n at index n - 1.
std::vector<std::u16string> SplitCells(const std::u16string& line)
{
    std::vector<std::u16string> cells;
    std::size_t start = 0;
    for (std::size_t at; (at = line.find(u'\t', start)) != std::u16string::npos; start = at + 1)
        cells.push_back(line.substr(start, at - start));
    return cells;
}

// Each channel field alone, changed from a channel whose flags are all 0:
// exactly its own columns change (two for the fields written twice).
TEST_F(CsvExportTest, EveryChannelFieldLandsInItsColumns)
{
    using Set = void (*)(CHANNEL_DATA&);
    // The setters are plain function pointers, which lambdas without captures convert to, so a
    // null pointer can stand for no change. Columns count from 1, and an empty list means the
    // field must not affect a row of that kind.
    struct Case
    {
        bool digital;
        Set set;
        std::vector<int> columns;
    } cases[] = {
        {true, [](CHANNEL_DATA& c) { c.txLevel = 1; }, {4}},
        {true, [](CHANNEL_DATA& c) { c.rxOnly = 1; }, {5}},
        {true, [](CHANNEL_DATA& c) { c.contactIndex = 9; }, {6}},
        {true, [](CHANNEL_DATA& c) { c.rxGroupListIndex = 9; }, {7}},
        {true, [](CHANNEL_DATA& c) { c.colourCode = 9; }, {8}},
        {true, [](CHANNEL_DATA& c) { c.option1285 = 1; }, {9}},
        {true, [](CHANNEL_DATA& c) { c.scanList = 9; }, {10}},
        {true, [](CHANNEL_DATA& c) { c.timeSlot = 1; }, {11}},
        {true, [](CHANNEL_DATA& c) { c.name[0] = u'Z'; }, {12}},
        {true, [](CHANNEL_DATA& c) { c.beatShift = 1; }, {13}},
        {true, [](CHANNEL_DATA& c) { c.talkAround = 1; }, {14}},
        {true, [](CHANNEL_DATA& c) { c.emergencyCallIndication = 1; }, {15}},
        {true, [](CHANNEL_DATA& c) { c.autoStartScan = 1; }, {16}},
        {true, [](CHANNEL_DATA& c) { c.loneWork = 1; }, {17}},
        {true, [](CHANNEL_DATA& c) { c.inhibitTalkAround = 1; }, {18}},
        {true, [](CHANNEL_DATA& c) { c.emergencyAlarmIndication = 1; }, {19}},
        {true, [](CHANNEL_DATA& c) { c.admitCriteria = 1; }, {20}},
        {true, [](CHANNEL_DATA& c) { c.emergencySystem = 9; }, {21}},
        {true, [](CHANNEL_DATA& c) { c.emergencyAlarmAck = 1; }, {22, 33}},
        {true, [](CHANNEL_DATA& c) { c.txTimeout = 9; }, {23}},
        {true, [](CHANNEL_DATA& c) { c.totPreAlert = 9; }, {24}},
        {true, [](CHANNEL_DATA& c) { c.totRekeyTime = 9; }, {25}},
        {true, [](CHANNEL_DATA& c) { c.totResetTime = 9; }, {26}},
        {true, [](CHANNEL_DATA& c) { c.gpsChannel = 9; }, {27}},
        {true, [](CHANNEL_DATA& c) { c.keyIndex = 9; }, {28}},
        {true, [](CHANNEL_DATA& c) { c.bandwidth = 1; }, {29}},
        {true, [](CHANNEL_DATA& c) { c.choice1458 = 3; }, {30}},
        {true, [](CHANNEL_DATA& c) { c.encryption = 1; }, {31}},
        {true, [](CHANNEL_DATA& c) { c.whisper = 1; }, {32}},
        {true, [](CHANNEL_DATA& c) { c.option1992 = 1; }, {34}},
        {true, [](CHANNEL_DATA& c) { c.option1995 = 1; }, {35}},
        {true, [](CHANNEL_DATA& c) { c.choice1993 = 2; }, {36}},
        {true, [](CHANNEL_DATA& c) { c.option1353 = 1; }, {37}},
        {true, [](CHANNEL_DATA& c) { c.choice1475 = 9; }, {38}},
        {true, [](CHANNEL_DATA& c) { c.option3556 = 1; }, {39}},
        {true, [](CHANNEL_DATA& c) { c.option3557 = 1; }, {40}},
        {true, [](CHANNEL_DATA& c) { c.value1415 = 9; }, {41}},
        {true, [](CHANNEL_DATA& c) { c.roamList = 9; }, {42}},
        {true, [](CHANNEL_DATA& c) { c.tdmaOption = 1; }, {43}},
        {true, [](CHANNEL_DATA& c) { c.choice3665 = 2; }, {44}},
        {true, [](CHANNEL_DATA& c) { c.singleFrequencyRepeater = 1; }, {45}},
        {true, [](CHANNEL_DATA& c) { c.callType = 2; }, {46}},
        {true, [](CHANNEL_DATA& c) { c.vox = 1; }, {}},  // not in the file
        {false, [](CHANNEL_DATA& c) { c.txLevel = 1; }, {4}},
        {false, [](CHANNEL_DATA& c) { c.rxOnly = 1; }, {5}},
        {false, [](CHANNEL_DATA& c) { c.rxTone[0] = '6'; }, {6}},
        {false, [](CHANNEL_DATA& c) { c.txTone[0] = '6'; }, {7}},
        {false, [](CHANNEL_DATA& c) { c.scanList = 9; }, {8}},
        {false, [](CHANNEL_DATA& c) { c.name[0] = u'Z'; }, {9}},
        {false, [](CHANNEL_DATA& c) { c.dcsTurnOffCode = 1; }, {10}},
        {false, [](CHANNEL_DATA& c) { c.autoStartScan = 1; }, {11}},
        {false, [](CHANNEL_DATA& c) { c.bandwidth = 1; }, {12, 28}},
        {false, [](CHANNEL_DATA& c) { c.ctcssTailRevert = 1; }, {13}},
        {false, [](CHANNEL_DATA& c) { c.inhibitTalkAround = 1; }, {14}},
        {false, [](CHANNEL_DATA& c) { c.beatShift = 1; }, {15}},
        {false, [](CHANNEL_DATA& c) { c.talkAround = 1; }, {16}},
        {false, [](CHANNEL_DATA& c) { c.emphasis = 1; }, {17}},
        {false, [](CHANNEL_DATA& c) { c.compandor = 1; }, {18}},
        {false, [](CHANNEL_DATA& c) { c.decodeCondition = 9; }, {19}},
        {false, [](CHANNEL_DATA& c) { c.channelChangeSquelchMode = 9; }, {20}},
        {false, [](CHANNEL_DATA& c) { c.monitorSquelchMode = 9; }, {21}},
        {false, [](CHANNEL_DATA& c) { c.txTimeout = 9; }, {22}},
        {false, [](CHANNEL_DATA& c) { c.totPreAlert = 9; }, {23}},
        {false, [](CHANNEL_DATA& c) { c.totRekeyTime = 9; }, {24}},
        {false, [](CHANNEL_DATA& c) { c.totResetTime = 9; }, {25}},
        {false, [](CHANNEL_DATA& c) { c.admitCriteria = 1; }, {26}},
        {false, [](CHANNEL_DATA& c) { c.gpsChannel = 9; }, {27}},
        {false, [](CHANNEL_DATA& c) { c.whisper = 1; }, {29}},
        {false, [](CHANNEL_DATA& c) { c.scrambler = 1; }, {30}},
        {false, [](CHANNEL_DATA& c) { c.autoResetType = 1; }, {31}},
        {false, [](CHANNEL_DATA& c) { c.forcedMonitorMode = 9; }, {32}},
        {false, [](CHANNEL_DATA& c) { c.loneWork = 1; }, {33}},
        {false, [](CHANNEL_DATA& c) { c.emergencyCallIndication = 1; }, {34}},
        {false, [](CHANNEL_DATA& c) { c.emergencyAlarmAck = 1; }, {35}},
        {false, [](CHANNEL_DATA& c) { c.emergencyAlarmIndication = 1; }, {36}},
        {false, [](CHANNEL_DATA& c) { c.rxSignallingSystem = 9; }, {37}},
        {false, [](CHANNEL_DATA& c) { c.txSignallingSystem = 9; }, {38}},
        {false, [](CHANNEL_DATA& c) { c.emergencySystem = 9; }, {39}},
        {false, [](CHANNEL_DATA& c) { c.personality = 9; }, {40}},
        {false, [](CHANNEL_DATA& c) { c.option1285 = 1; }, {}},  // digital only
    };

    // A channel of the kind with every field 0 but its number and mode.
    auto lineOf = [this](bool digital, Set set) {
        // Zeroing the record makes a non-zero value show up as a changed cell. The setter runs
        // after mode and number are set, so it must leave these two alone or the row would move or
        // vanish.
        CHANNEL_DATA ch;
        std::memset(static_cast<void*>(&ch), 0, sizeof ch);
        ch.mode = digital ? 0 : 1;
        ch.number = 1;
        if (set != nullptr)
            set(ch);
        // The other slots are made free so that the channel under test is the sole data line.
        std::memset(static_cast<void*>(config->m_Channels), 0xFF, sizeof config->m_Channels);
        config->m_Channels[0] = ch;
        // This text starts at the digital title, without the two rows that open the whole file. A
        // digital line is therefore at index 2. For an analog channel the empty digital block
        // takes indexes 0 and 1, the analog title and heading 2 and 3, and the line is at 4.
        const auto rows = Rows(ExportCsvChannels(*config));
        return SplitCells(rows[digital ? 2 : 4]);
    };
    // Index 0 is the analog row and index 1 the digital one, matching the choice made in the loop.
    const std::vector<std::u16string> baseline[2] = {lineOf(false, nullptr), lineOf(true, nullptr)};
    ASSERT_EQ(baseline[1].size(), 46u);
    ASSERT_EQ(baseline[0].size(), 40u);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(::testing::Message() << (c.digital ? "digital" : "analog") << " case " << i);
        const auto cells = lineOf(c.digital, c.set);
        const auto& base = baseline[c.digital ? 1 : 0];
        // Must hold before the cells are compared by index, and shows that a field value does not
        // add or remove a cell.
        ASSERT_EQ(cells.size(), base.size());
        std::vector<int> changed;
        // Collects the numbers of all differing columns, so the test also fails when a field
        // spills into a column that is not its own.
        for (std::size_t col = 0; col < cells.size(); ++col)
            if (cells[col] != base[col])
                changed.push_back(static_cast<int>(col) + 1);
        EXPECT_EQ(changed, c.columns);
    }
}

// Cell forms, both directions, as the reader and writer share them.
TEST(CsvLayoutTest, CellForms)
{
    // Megahertz are written as whole hertz, rounded to the nearest 10: 145000004 goes down to
    // 145000000, 145000006 goes up to 145000010.
    struct FrequencyCase
    {
        double mhz;
        const char16_t* text;
    } frequencies[] = {
        {438.5, u"438500000"},
        {145.000004, u"145000000"},
        {145.00625, u"145006250"},
        {145.000006, u"145000010"},
        {0.0, u"0"},
    };
    for (const auto& f : frequencies) {
        SCOPED_TRACE(f.mhz);
        EXPECT_EQ(CsvFrequencyText(f.mhz), f.text);
    }

    // The size of the number decides its unit: up to 1000 it is taken as megahertz, above that as
    // hertz. So "1000" is 1000 MHz, but "1001" is 0.001001 MHz. A CR left at the end of the cell
    // is ignored.
    struct ParseCase
    {
        const char16_t* cell;
        double mhz;
    } parsed[] = {
        {u"438500000", 438.5}, {u"438.5", 438.5}, {u"1000", 1000.0}, {u"1001", 0.001001},
        {u"145006250\r", 145.00625},
    };
    for (const auto& p : parsed) {
        SCOPED_TRACE(std::string(p.cell, p.cell + std::char_traits<char16_t>::length(p.cell)));
        EXPECT_DOUBLE_EQ(CsvParseFrequency(p.cell), p.mhz);
    }

    // Leading blanks and a sign are accepted, and reading stops at the first character that is not
    // a digit. Without a digit at the start the result is 0.
    EXPECT_EQ(CsvParseNumber(u"  -12abc"), -12);
    EXPECT_EQ(CsvParseNumber(u"x12"), 0);
    EXPECT_EQ(CsvParseNumber(u"7\r"), 7);

    // A cell of 300 into a byte keeps the low 8 bits.
    CHANNEL_DATA ch;
    std::memset(static_cast<void*>(&ch), 0xFF, sizeof ch);
    // Table indexes are one below the column number: index 7 is column 8, and index 5 further down
    // is column 6. 300 is 0x12C, and its low byte 0x2C is 44.
    const CsvColumn& colourCode = kCsvDigitalChannelColumns[7];
    CsvReadCell(&ch, colourCode, u"300");
    EXPECT_EQ(ch.colourCode, 44);
    // The two-byte field keeps the low 16 bits in the same way: 70000 - 65536 = 4464.
    CsvReadCell(&ch, kCsvDigitalChannelColumns[5], u"70000");  // 16-bit contact
    EXPECT_EQ(ch.contactIndex, 70000 - 65536);

    // Tone text "67.0", its end mark and 0xFF fill: all six bytes as hex.
    const unsigned char tone[6] = {'6', '7', '.', '0', 0, 0xFF};
    EXPECT_EQ(CsvHexText(tone, 6), u"36372E3000FF");
    unsigned char back[6] = {};
    // Twelve hex digits give six bytes, and that is the number returned. The round trip includes
    // the zero byte and the fill after it.
    EXPECT_EQ(CsvParseHex(u"36372E3000FF", back, 6), 6u);
    EXPECT_EQ(std::memcmp(back, tone, 6), 0);

    // Text cells: at most the field's capacity less its terminator; the
    // units after the terminator keep their values.
    char16_t name[5];
    // The fill makes it visible which units the parser writes: "AB" sets three and leaves name[3]
    // alone. With a capacity of 5, "ABCDEFG" is cut to four characters and the end mark.
    std::fill(std::begin(name), std::end(name), char16_t{0xFFFF});
    CsvParseText(u"AB", name, 5);
    EXPECT_EQ(name[2], 0);
    EXPECT_EQ(name[3], 0xFFFF);
    CsvParseText(u"ABCDEFG", name, 5);
    EXPECT_EQ(std::u16string(name, 4), u"ABCD");
    EXPECT_EQ(name[4], 0);

    // The result is the major number times 100 plus the two decimals: "V2.53" gives 253. A single
    // decimal, a missing point or an empty cell gives 0.
    struct VersionCase
    {
        const char16_t* cell;
        int version;
    } versions[] = {{u"V2.53", 253}, {u"V2.5", 0}, {u"V1.79", 179}, {u"V244", 0}, {u"", 0}};
    for (const auto& v : versions) {
        SCOPED_TRACE(v.version);
        EXPECT_EQ(CsvParseVersion(v.cell), v.version);
    }
}

TEST(CsvLayoutTest, ColumnTablesNameTheirHeadings)
{
    // Equal offsets mean one field feeds two columns: 22 and 33 in the digital table, 12 and 28 in
    // the analog one. Moving one entry of a pair breaks the expected rows above.
    EXPECT_EQ(kCsvDigitalChannelColumns[21].offset, kCsvDigitalChannelColumns[32].offset);
    EXPECT_EQ(kCsvAnalogChannelColumns[11].offset, kCsvAnalogChannelColumns[27].offset);
    // Column 46 has no heading text, which is why the digital heading line is one cell shorter
    // than its data lines. The next check ties the same column to files from version 244 on.
    EXPECT_EQ(kCsvDigitalChannelColumns[45].heading, 0);
    EXPECT_EQ(kCsvDigitalChannelColumns[45].fromVersion, 244);
    EXPECT_EQ(kCsvDigitalChannelColumns[35].olderValue, 1);  // D7 of an older file
    // The third scan list column is the member count, the one written one higher than stored.
    EXPECT_EQ(kCsvScanListColumns[2].form, CsvForm::CountPlusOne);
}

// Adds a temporary folder to the export fixture and keeps its SetUp(), so the file tests start
// with the same two channels and empty lists.
class CsvExportFileTest : public CsvExportTest
{
protected:
    TempDir dir;
};

// An existing longer file is replaced by exactly the new bytes: FF FE and the
// text in UTF-16 little-endian.
TEST_F(CsvExportFileTest, ReplacesAnExistingFile)
{
    const auto target = dir / "lists.csv";
    {
        // The inner block closes the stream before the export replaces the file. The old content
        // is longer than the export, so writing over it without cutting the rest would fail the
        // size check.
        std::ofstream out(target, std::ios::binary);
        out << std::string(100000, 'x');
    }
    ASSERT_TRUE(ExportCsvFile(*config, target.u16string()));

    const std::string bytes = ReadBytes(target);
    const std::u16string text = ExportCsvText(*config);
    // Two bytes of mark, then two bytes for each UTF-16 unit.
    ASSERT_EQ(bytes.size(), 2 + text.size() * 2);
    // The cast is needed where char is signed: the byte 0xFF would otherwise compare as -1.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xFE);
    EXPECT_EQ(bytes, CsvEncodeFile(text));
    // The explicit length keeps the zero bytes in the expected string, which would otherwise end
    // after "R". Low bytes come first, so "R" is 52 00.
    EXPECT_EQ(bytes.substr(2, 4), std::string("R\0a\0", 4));  // "Radio lists"
    // Nothing left beside the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator{}),
              1);
}

// A target that cannot be replaced reports the failure and keeps what was
// there; a folder that does not exist fails without creating anything.
TEST_F(CsvExportFileTest, FailureIsReportedAndTheOldEntryStays)
{
    // A folder with a file in it takes the target's name, so a file cannot replace it. This makes
    // the last step of the export fail without depending on file permissions.
    const auto blocked = dir / "blocked.csv";
    std::filesystem::create_directory(blocked);
    {
        std::ofstream out(blocked / "keep.txt", std::ios::binary);
        out << "old";
    }
    EXPECT_FALSE(ExportCsvFile(*config, blocked.u16string()));
    EXPECT_EQ(ReadBytes(blocked / "keep.txt"), "old");
    // The blocked folder must be the one entry left, so a failed export may not leave a partly
    // written file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator{}),
              1);

    // The export does not create missing parent folders; the check after it makes sure of that. An
    // empty path is likewise reported as a failure.
    EXPECT_FALSE(ExportCsvFile(*config, (dir / "missing" / "lists.csv").u16string()));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    EXPECT_FALSE(ExportCsvFile(*config, u""));
}

}  // namespace
