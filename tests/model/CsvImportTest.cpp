// CSV list file import: header checks, refusals that leave everything as it
// was, the repairs of the channel lines, and export followed by import.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/Globals.h"
#include "common/TextIdsCommon.h"
#include "common/TextIdsModel.h"
#include "model/CsvImport.h"
#include "model/CsvLayout.h"
#include "model/CsvText.h"
#include "model/MachineData.h"
#include "model/SectionFileBytes.h"
#include "model/TreeFile.h"
#include "support/ModelSupport.h"
#include "support/ModelImage.h"
#include "support/TempDir.h"

namespace {

using Line = std::vector<std::u16string>;

// Widening char by char is right here because to_string yields ASCII digits and at most a leading
// minus sign, so -1 becomes the two units of "-1".
std::u16string Num(long v)
{
    const std::string s = std::to_string(v);
    return std::u16string(s.begin(), s.end());
}

// A CSV file assembled cell by cell as the exporter lays it out.
struct CsvFile
{
    // Columns are counted from 1 in the tests, so the model is column 2, the band limits 3 and 4,
    // the band index 5 and the version 6. These values agree with the globals SetUp sets, which
    // lets an untouched header pass the checks; a test that changes the band global has to change
    // column 5 with it.
    Line header{u"Radio lists", u"QL665", u"400", u"470", u"3", u"V2.53"};
    std::vector<Line> digital, analog, zones, scanLists, contacts, rxGroupLists, quickTexts, status;
    // Text of the blank separator rows: the exporter's own rows end in TAB
    // CR LF; a lone CR is what a reader sees of such a row.
    std::u16string blank;
    // Count cells written in place of the real counts, by block (0..7).
    std::map<int, std::u16string> countOverride;

    // An override is written as it stands and the record lines are left alone, so a test can make
    // the count cell disagree with the rows. With two zones and countOverride[2] = "1" the title
    // row says 1 while two zone rows follow.
    std::u16string Count(int block, std::size_t n) const
    {
        const auto it = countOverride.find(block);
        return it != countOverride.end() ? it->second : Num(static_cast<long>(n));
    }
    // A TAB follows the last cell too, so a row of six cells carries six TABs before its CR LF.
    // Cells go through CsvCellText, which applies the quoting the reader expects; text that must
    // reach the reader badly quoted therefore has to be patched in after Text() has run.
    static void Put(std::u16string& text, const Line& cells)
    {
        for (const auto& cell : cells)
            text += CsvCellText(cell, u'\t') + u"\t";
        text += u"\r\n";
    }
    // No TAB is added here. With blank left empty the row is just CR LF, and with blank set to a
    // CR the row becomes CR CR LF.
    void PutBlank(std::u16string& text) const { text += blank + u"\r\n"; }
    // The block is a title row, a heading row, the records and one separator row, so the first
    // record stands two rows below the title. The tests rely on this when they compute a record's
    // row as the title row plus 2.
    void PutList(std::u16string& text, int block, const std::u16string& title,
                 const std::vector<Line>& lines) const
    {
        text += title + u"\t" + Count(block, lines.size()) + u"\r\n";
        Put(text, {u"Heading"});
        for (const auto& line : lines)
            Put(text, line);
        PutBlank(text);
    }

    // Row numbers in the tests follow from this order: header in row 1, separator in row 2,
    // digital title in row 3, its heading in row 4, digital records from row 5. The analog title
    // comes straight after the digital records with no separator between, so with no digital
    // record the first analog record is row 7, and with one it is row 8.
    std::u16string Text() const
    {
        std::u16string text;
        Put(text, header);
        PutBlank(text);
        Put(text, {u"  Channels", u"Digital", Count(0, digital.size())});
        Put(text, {u" Heading"});
        for (const auto& line : digital)
            Put(text, line);
        Put(text, {u" Channels", u"Analog", Count(1, analog.size())});
        Put(text, {u" Heading"});
        for (const auto& line : analog)
            Put(text, line);
        PutBlank(text);
        PutList(text, 2, u"Zones", zones);
        PutList(text, 3, u" Scan lists", scanLists);
        PutList(text, 4, u" Contacts", contacts);
        PutList(text, 5, u" RX group lists", rxGroupLists);
        PutList(text, 6, u" Quick texts", quickTexts);
        PutList(text, 7, u"Status messages", status);
        // PutList has already closed the status block with a separator, so the file ends in two
        // such rows.
        PutBlank(text);
        return text;
    }
    std::string Bytes() const { return Encode(Text()); }

    static std::string Encode(const std::u16string& text)
    {
        // The mark FF FE and the low byte first make this UTF-16 little-endian whatever the byte
        // order of the machine. U+0041 becomes 41 00. The literal holds no zero byte, so building
        // the string from it loses nothing.
        std::string bytes = "\xFF\xFE";
        for (char16_t unit : text) {
            bytes.push_back(static_cast<char>(unit & 0xFF));
            bytes.push_back(static_cast<char>(unit >> 8));
        }
        return bytes;
    }
};

// A digital channel line; columns given in `set` (1-based) replace the
// plain values.
Line DigitalLine(int number, const std::map<int, std::u16string>& set = {})
{
    // Cells are indexed from 0 and columns counted from 1, so cells[11] is column 12, the name,
    // and cells[27] is column 28, the key index. Columns not named below stay "0".
    Line cells(kCsvDigitalColumnCount, u"0");
    // The two frequencies are in hertz, 438.5 MHz, inside the 400 to 470 MHz band of the fixture.
    // Left at "0" they would refuse the file as out of band before a test reached the column it is
    // about.
    cells[0] = Num(number);
    cells[1] = u"438500000";
    cells[2] = u"438500000";
    cells[11] = u"Digital " + Num(number);
    cells[22] = u"12";
    cells[27] = u"1";
    cells[35] = u"1";
    // Replacements go in last so that they win over the plain values. The column must lie between
    // 1 and the column count; the index is not checked, and 0 or a larger number would write
    // outside the line.
    for (const auto& [column, value] : set)
        cells[static_cast<std::size_t>(column - 1)] = value;
    return cells;
}

// The two tone cells are the six field bytes in hex: 36 37 2E 30 00 FF is "67.0", its end mark and
// a filler byte, while 00 followed by five FF is an empty text, meaning no tone. As in the digital
// line, a column given in `set` replaces the plain value at index column - 1.
Line AnalogLine(int number, const std::map<int, std::u16string>& set = {})
{
    Line cells(kCsvAnalogColumnCount, u"0");
    cells[0] = Num(number);
    cells[1] = u"445006250";
    cells[2] = u"445006250";
    cells[5] = u"36372E3000FF";
    cells[6] = u"00FFFFFFFFFF";
    cells[8] = u"Analog " + Num(number);
    for (const auto& [column, value] : set)
        cells[static_cast<std::size_t>(column - 1)] = value;
    return cells;
}

// Serves zones and RX group lists, which share the layout name, number, member count, members. The
// count is taken from the vector and so agrees with the cells that follow; a test that wants a
// line too short for its count writes the cells by hand or replaces column 3 afterwards.
Line ListLine(const std::u16string& name, int number, std::vector<int> members)
{
    Line cells{name, Num(number), Num(static_cast<long>(members.size()))};
    for (int m : members)
        cells.push_back(Num(m));
    return cells;
}

// The count cell of a scan list is one more than the number of members that follow the fixed
// columns: {1} writes 2, and an empty list writes 1. That is why a count cell of 0 is a refusal in
// the tests and not an empty list.
Line ScanListLine(const std::u16string& name, int number, std::vector<int> members)
{
    Line cells(kCsvScanListColumnCount, u"0");
    cells[0] = name;
    cells[1] = Num(number);
    cells[2] = Num(static_cast<long>(members.size()) + 1);
    for (int m : members)
        cells.push_back(Num(m));
    return cells;
}

// Taking the table by reference keeps an array's type, so sizeof gives the size of the whole table
// and not of a pointer. The copy is raw memory, padding included, and tells something only for
// types that hold their data in place, without pointers or strings.
template <typename T>
void AppendBytes(std::string& out, const T& table)
{
    out.append(reinterpret_cast<const char*>(&table), sizeof table);
}

// Gives each test a new configuration with default contents and a fixed radio: model QL665, band 3
// from 400 to 470 MHz, region 4. The importer works on both this object and the globals, so the
// helpers below look at the two together. A test that imports more than once has to reset the
// modified flag itself before it expects a refusal.
class CsvImportTest : public ::testing::Test
{
protected:
    // The globals must match the default header of CsvFile, above all the band index, or files
    // meant to be good would be refused at the header.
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
        // Cleared after SetDefaults so that a flag found set later can have been set only by what
        // the test did.
        g_bConfigModified = false;
        // The versions the tests use read as 0 or as a positive number such as 253. Minus 7 is
        // neither, so a write to this global by a refused import shows up in Snapshot.
        g_nCsvFormatVersion = -7;
        // No key slot holds a key unless a test defines one.
        for (auto& key : config->m_EncryptionKeys.keys)
            key.key_number = 0xFF;
    }
    // Puts back the two values the member initializers took when the fixture was constructed,
    // which is before SetUp overwrote them.
    void TearDown() override
    {
        g_bConfigModified = m_savedModified;
        g_nCsvFormatVersion = m_savedCsvVersion;
    }

    // Everything an import may change.
    std::string Snapshot() const
    {
        // The channel table has to stay first. The export test finds the expected bytes of a
        // channel at slot * sizeof(CHANNEL_DATA) from the start of this string, so anything put
        // ahead of it would make that report point at the wrong data.
        std::string out;
        AppendBytes(out, config->m_Channels);
        AppendBytes(out, config->m_ChannelKinds);
        AppendBytes(out, config->m_Zones);
        AppendBytes(out, config->m_ScanLists);
        AppendBytes(out, config->m_DigitalContacts);
        AppendBytes(out, config->m_DigitalContactIndex);
        AppendBytes(out, config->m_RxGroupLists);
        AppendBytes(out, config->m_QuickTexts);
        AppendBytes(out, config->m_QuickTextNumbers);
        AppendBytes(out, config->m_DmrStatusMessages);
        AppendBytes(out, config->m_DmrStatusCodes);
        AppendBytes(out, config->m_DmrStatusNumbers);
        AppendBytes(out, config->m_DmrStatusIndex);
        // The radio information belongs here because an import writes the band limits and the band
        // index into it, besides the global limits that follow.
        AppendBytes(out, config->m_RadioInfo);
        AppendBytes(out, g_dRadioMinRxFreq);
        AppendBytes(out, g_dRadioMaxRxFreq);
        AppendBytes(out, g_nCsvFormatVersion);
        AppendBytes(out, g_nAnalogChannelCount);
        AppendBytes(out, g_nDigitalChannelCount);
        return out;
    }

    CSV_IMPORT_RESULT_DATA Import(const CsvFile& file) { return ImportCsvBytes(*config, file.Bytes()); }

    // The configuration as a saved file.
    std::vector<std::uint8_t> SavedFile() const
    {
        // EXPECT and not ASSERT, because the fatal macros return from the function without a value
        // and so do not compile in one that returns something.
        CTreeFile image;
        EXPECT_TRUE(config->SaveImage(image));
        return image.Bytes();
    }

    // A refused file leaves every list, the band, the model, the region and
    // the flag as they were: the saved file is the same bytes.
    CSV_IMPORT_RESULT_DATA ExpectRefusedUnchanged(const std::string& bytes, int textId)
    {
        // The snapshot is taken before the first save, so a save that altered one of these tables
        // would be reported as a change as well. The saved file is compared in addition because it
        // covers what the snapshot's list of tables leaves out.
        const std::string before = Snapshot();
        const std::vector<std::uint8_t> file = SavedFile();
        const std::u16string model = g_strRadioModel;
        const int region = g_nSignalRegion;
        const std::uint8_t subType = g_byRadioSubType;
        const int band = g_nRadioFreqNo;
        const CSV_IMPORT_RESULT_DATA result = ImportCsvBytes(*config, bytes);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.textId, textId);
        // Comparing inside EXPECT_TRUE keeps a failure to one short line; EXPECT_EQ would print
        // both byte strings, tables and all.
        EXPECT_TRUE(Snapshot() == before) << "the configuration changed";
        EXPECT_TRUE(SavedFile() == file) << "the saved file changed";
        EXPECT_EQ(g_strRadioModel, model);
        EXPECT_EQ(g_nSignalRegion, region);
        EXPECT_EQ(g_byRadioSubType, subType);
        EXPECT_EQ(g_nRadioFreqNo, band);
        // Holds only if the flag was clear before the call. After a successful import in the same
        // test the caller must set it to false first, as the tone and frequency loops do.
        EXPECT_FALSE(g_bConfigModified);
        return result;
    }

    // The radio information block the export writes the header from, as the
    // test files hold it.
    void UseHeaderOfTheFiles();

    // Slots count from 1 and a defined slot holds its own number, against the 0xFF SetUp puts in a
    // free one. Slot 0 would write ahead of the table.
    void DefineKey(int slot)
    {
        config->m_EncryptionKeys.keys[slot - 1].key_number = static_cast<std::uint8_t>(slot);
    }

    // As the first member it is constructed before the others and destroyed after them, so it
    // still exists while config is being released.
    ConfigGlobalsGuard guard;
    // Member initializers run at construction, ahead of SetUp, so this is the value from outside
    // the test and the one TearDown needs.
    bool m_savedModified = g_bConfigModified;
    int m_savedCsvVersion = g_nCsvFormatVersion;
    std::unique_ptr<CMachineData> config;
};

// ---------------------------------------------------------------------------
// Header checks

TEST_F(CsvImportTest, HeaderRefusalsChangeNothing)
{
    // Each case replaces one cell of a header that is otherwise good, so the refusal can be put
    // down to that cell. The case with the trailing blank shows that the model is compared
    // exactly, without trimming.
    struct Case
    {
        const char* what;
        int column;  // header column (1-based) replaced, 0 none
        std::u16string value;
        int textId;
    } cases[] = {
        {"unknown model", 2, u"QX999", TextId::CsvImportUnknownModel},
        {"model named by the repeater", 2, u"ECX6585", TextId::CsvImportUnknownModel},
        {"model with a trailing blank", 2, u"QL665 ", TextId::CsvImportUnknownModel},
        {"another band index", 5, u"2", TextId::CsvImportBandMismatch},
        {"empty version", 6, u"", TextId::CsvImportInvalid},
        {"version without a point", 6, u"V253", TextId::CsvImportInvalid},
        {"point outside the last four characters", 6, u"V2.5300", TextId::CsvImportInvalid},
    };
    // Channel 7 is in the file so that an importer which began to store before it had finished
    // checking would leave a trace: the default configuration has channels 1 and 2 only.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CsvFile file;
        file.digital = {DigitalLine(7)};
        file.header[static_cast<std::size_t>(c.column - 1)] = c.value;
        ExpectRefusedUnchanged(file.Bytes(), c.textId);
    }
    // A header of five cells has no version.
    CsvFile shortHeader;
    // Dropping the last cell leaves five, and the missing version is answered like an empty one,
    // with the invalid-file text.
    shortHeader.header.pop_back();
    ExpectRefusedUnchanged(shortHeader.Bytes(), TextId::CsvImportInvalid);
}

// The file's model must be one the program knows, but it is not compared with the radio's and does
// not replace it. The band index, 3 on both sides here, is what has to agree.
TEST_F(CsvImportTest, ModelOfTheFileNeedNotBeTheConfigurationsModel)
{
    g_strRadioModel = u"QV445";
    CsvFile file;
    file.header[1] = u"QL625";
    file.header[2] = u"401";
    file.header[3] = u"469.5";
    file.digital = {DigitalLine(7)};
    const CSV_IMPORT_RESULT_DATA result = Import(file);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.textId, 0);
    EXPECT_TRUE(g_bConfigModified);
    EXPECT_EQ(g_strRadioModel, u"QV445");
    // The configuration keeps whole megahertz and the globals keep the fraction: "469.5" is stored
    // as 469 in band_upper and as 469.5 in g_dRadioMaxRxFreq.
    EXPECT_EQ(config->m_RadioInfo.band_lower, 401);
    EXPECT_EQ(config->m_RadioInfo.band_upper, 469);
    EXPECT_EQ(config->m_RadioInfo.band_index, 3);
    EXPECT_DOUBLE_EQ(g_dRadioMinRxFreq, 401.0);
    EXPECT_DOUBLE_EQ(g_dRadioMaxRxFreq, 469.5);
    EXPECT_EQ(g_nCsvFormatVersion, 253);
    // The default channels 1 and 2 are gone; channel 7 is the only one.
    EXPECT_EQ(config->m_ChannelKinds[0], 0);
    // A cleared channel shows in two places, kind 0 and number 0xFFFF. In the kind table 1 stands
    // for analog and 2 for digital, as the other tests confirm.
    EXPECT_EQ(config->m_Channels[0].number, 0xFFFF);
    EXPECT_EQ(config->m_ChannelKinds[6], 2);
    EXPECT_EQ(g_nDigitalChannelCount, 1);
    EXPECT_EQ(g_nAnalogChannelCount, 0);
}

// A file the disk cannot give whole, or that holds no list, is refused with
// why, and nothing changes; the program goes on.
TEST_F(CsvImportTest, FileOnDiskAndUnreadableFiles)
{
    TempDir dir("csvimport");
    CsvFile file;
    file.digital = {DigitalLine(3)};
    const std::string bytes = file.Bytes();
    // Binary mode is needed so that no byte is translated on the way to disk; the cases below
    // depend on exact lengths.
    const auto write = [&dir](const char* name, const std::string& content) {
        std::ofstream out(dir / name, std::ios::binary);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
    };
    write("lists.csv", bytes);
    write("empty.csv", "");
    // UTF-16 text has an even number of bytes, so leaving off the last one cuts through the middle
    // of a character.
    write("odd.csv", bytes.substr(0, bytes.size() - 1));
    // Dividing by 4 before multiplying by 2 gives about half the file rounded down to an even
    // length: 1002 bytes become 500. The cut therefore falls between two characters, and what is
    // wrong is a missing row and not the encoding.
    write("cut.csv", bytes.substr(0, bytes.size() / 4 * 2));
    std::filesystem::create_directory(dir / "folder.csv");
    // On Linux /proc/self/mem can be opened, but a read from its start fails because address 0 is
    // not mapped. That yields a disk read error without a faulty disk, and ties this case to
    // Linux.
    struct Case
    {
        const char* what;
        std::u16string path;
        int detail;
    } cases[] = {
        {"a folder", (dir / "folder.csv").u16string(), TextId::FileReadFolder},
        {"a file the disk fails to read", u"/proc/self/mem", TextId::FileReadDiskError},
        {"a missing file", (dir / "none.csv").u16string(), TextId::FileReadCannotOpen},
        {"an empty file", (dir / "empty.csv").u16string(), TextId::FileReadEmpty},
        {"a file cut inside a character", (dir / "odd.csv").u16string(), TextId::CsvEncodingCut},
        {"a file cut between two characters", (dir / "cut.csv").u16string(), TextId::CsvRowMissing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = Snapshot();
        const std::vector<std::uint8_t> saved = SavedFile();
        const CSV_IMPORT_RESULT_DATA result = ImportCsvFile(*config, c.path);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.textId, TextId::CsvImportInvalid);
        EXPECT_EQ(result.detailTextId, c.detail);
        EXPECT_TRUE(Snapshot() == before);
        EXPECT_TRUE(SavedFile() == saved);
        EXPECT_FALSE(g_bConfigModified);
    }
    {
        // The message says it in words.
        LanguageFolder texts({{TextId::CsvImportInvalid, u"Not imported."},
                              {TextId::FileReadFolder, u"The path names a folder."}});
        // The general text and the reason are joined by a line feed. The texts object lives only
        // in this block, so the import after it runs without these stand-alone messages.
        EXPECT_EQ(CsvImportMessage(ImportCsvFile(*config, (dir / "folder.csv").u16string())),
                  u"Not imported.\nThe path names a folder.");
    }

    // The same bytes that were cut for the cases above import when whole, so those refusals come
    // from the damage and not from the way the files were written. Channel 3 lands in slot index
    // 2.
    ASSERT_TRUE(ImportCsvFile(*config, (dir / "lists.csv").u16string()).ok);
    EXPECT_EQ(config->m_ChannelKinds[2], 2);
}

// ---------------------------------------------------------------------------
// Refusals of the file's body

TEST_F(CsvImportTest, MalformedOrOutOfRangeFilesAreRefusedWithoutChange)
{
    // All eleven lines carry number 1, while the quick text table has ten slots. This test asks
    // only that the file is refused; the rows and columns of refusals are checked further down, in
    // the damage table.
    std::vector<Line> elevenTexts(11, Line{u"text", u"1"});
    Line twoHundredMembers = ListLine(u"Big", 1, std::vector<int>(200, 1));
    // The edit runs after the loop has put in digital channel 1 and analog channel 2. It may
    // replace those lines or add other lists, and what it leaves alone stays valid.
    struct Case
    {
        const char* what;
        std::function<void(CsvFile&)> edit;
    } cases[] = {
        {"channel 0", [](CsvFile& f) { f.digital = {DigitalLine(0)}; }},
        {"channel 1025", [](CsvFile& f) { f.analog = {AnalogLine(1025)}; }},
        {"channel number not a number", [](CsvFile& f) { f.digital = {DigitalLine(1, {{1, u"1x"}})}; }},
        {"tone of 14 hex digits", [](CsvFile& f) { f.analog = {AnalogLine(2, {{6, u"36372E3000FFFF"}})}; }},
        {"tone with a character that is not hex", [](CsvFile& f) { f.analog = {AnalogLine(2, {{7, u"36372E30G0FF"}})}; }},
        {"contact entry 513", [](CsvFile& f) { f.contacts = {{u"513", u"Far", u"5", u"0"}}; }},
        {"zone of 200 members", [&](CsvFile& f) { f.zones = {twoHundredMembers}; }},
        {"zone 249", [](CsvFile& f) { f.zones = {ListLine(u"Z1", 1, {1}), ListLine(u"Z", 249, {1})}; }},
        {"zone member missing", [](CsvFile& f) { f.zones = {{u"Z", u"1", u"2", u"5"}}; }},
        {"scan list 257", [](CsvFile& f) { f.scanLists = {ScanListLine(u"S", 257, {})}; }},
        {"scan list count cell 0", [](CsvFile& f) {
             // ScanListLine writes 1 for a list without members, the smallest count that is right,
             // so the 0 has to be put in by hand.
             Line l = ScanListLine(u"S", 1, {});
             l[2] = u"0";
             f.scanLists = {l};
         }},
        {"RX group list 33", [](CsvFile& f) { f.rxGroupLists = {ListLine(u"G", 33, {})}; }},
        {"RX group list of 200 members", [&](CsvFile& f) {
             Line l = twoHundredMembers;
             f.rxGroupLists = {l};
         }},
        {"eleven quick texts", [&](CsvFile& f) { f.quickTexts = elevenTexts; }},
        {"status message 1025", [](CsvFile& f) { f.status = {{u"1025", u"Far", u"3"}}; }},
        {"zone count one too small", [](CsvFile& f) {
             // With the count at 1 the reader takes Z1 as the whole list and then meets Z2 where
             // the separator row belongs. A count that is too small is noticed in this way and
             // does not drop the second zone unread.
             f.zones = {ListLine(u"Z1", 1, {1}), ListLine(u"Z2", 2, {1})};
             f.countOverride[2] = u"1";
         }},
        {"count that is not a number", [](CsvFile& f) { f.countOverride[4] = u"many"; }},
        {"negative count", [](CsvFile& f) { f.countOverride[3] = u"-1"; }},
        {"count past the end of the file", [](CsvFile& f) { f.countOverride[7] = u"5"; }},
        {"separator row with text", [](CsvFile& f) { f.blank = u"x"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CsvFile file;
        file.digital = {DigitalLine(1)};
        file.analog = {AnalogLine(2)};
        c.edit(file);
        ExpectRefusedUnchanged(file.Bytes(), TextId::CsvImportInvalid);
    }
}

TEST_F(CsvImportTest, FileBytesAreChecked)
{
    CsvFile file;
    file.digital = {DigitalLine(1)};
    // Every encoding below is derived from this one good file, so the cases differ from a file
    // that imports in their bytes and not in their contents.
    const std::string good = file.Bytes();

    // The text as other encodings hold it (ASCII only).
    std::string ascii;
    // Starts at 2 to step over the byte-order mark and keeps the low byte of each unit. That loses
    // nothing only as long as the file's text is ASCII.
    for (std::size_t i = 2; i + 1 < good.size(); i += 2)
        ascii += good[i];
    std::string bigEndian;
    // The zero byte is built with an explicit length because the literal "\0" converted to a
    // string would be empty.
    for (char c : ascii)
        bigEndian += std::string(1, '\0') + c;
    std::u16string commas = file.Text();
    std::replace(commas.begin(), commas.end(), u'\t', u',');
    // Builds either byte order, with or without the mark. The lengths 4 and 3 are passed
    // explicitly since these literals contain zero bytes at which a plain conversion would stop.
    // The letter A becomes 41 00 00 00 in little-endian and 00 00 00 41 in big-endian.
    const auto utf32 = [&ascii](bool big, bool mark) {
        std::string bytes = !mark ? std::string() : big ? std::string("\0\0\xFE\xFF", 4) : std::string("\xFF\xFE\0\0", 4);
        for (char c : ascii)
            bytes += big ? std::string("\0\0\0", 3) + c : c + std::string("\0\0\0", 3);
        return bytes;
    };
    std::u16string crOnly;  // every CR LF as CR alone
    for (char16_t c : file.Text())
        if (c != u'\n')
            crOnly += c;
    // Row 0 means the file is refused as a whole, and detail 0 that no particular reason is given.
    // In the last case 40 bytes are 20 characters: the two separator rows and the heading take 14
    // of them, the other six come off the status title row and leave "Status messag", so the row
    // reported is the title row.
    struct Case
    {
        const char* what;
        std::string bytes;
        int detail;
        int row;
    } cases[] = {
        {"UTF-16 without its byte-order mark", good.substr(2), TextId::CsvEncodingNoMark, 0},
        {"UTF-16 big-endian", "\xFE\xFF" + bigEndian, TextId::CsvEncodingBigEndian, 0},
        {"UTF-16 big-endian without a mark", bigEndian, TextId::CsvEncodingBigEndian, 0},
        {"UTF-8", ascii, TextId::CsvEncodingEightBit, 0},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + ascii, TextId::CsvEncodingUtf8Mark, 0},
        // A UTF-32 mark is no UTF-16 mark followed by text.
        {"UTF-32 little-endian with its mark", utf32(false, true), TextId::CsvEncodingUtf32, 0},
        {"UTF-32 big-endian with its mark", utf32(true, true), TextId::CsvEncodingUtf32, 0},
        {"UTF-32 little-endian without a mark", utf32(false, false), TextId::CsvEncodingUtf32, 0},
        {"UTF-32 big-endian without a mark", utf32(true, false), TextId::CsvEncodingUtf32, 0},
        // Lines that end in CR alone would read as one row.
        {"lines that end in CR alone", CsvFile::Encode(crOnly), TextId::CsvLineEndsCr, 0},
        {"an odd byte count", good + "x", TextId::CsvEncodingCut, 0},
        {"no byte at all", std::string(), TextId::FileReadEmpty, 0},
        // A binary file (a configuration chosen by mistake) is named no
        // encoding: it is no list file at all.
        {"a binary file", std::string("\x00\x00\x00\x00\x01\x00\x00\x00\x18\x00\x00\x00QL665", 17), 0, 0},
        {"a binary file with bytes at both places", std::string("\x01\x00\x00\x02\x00\x03\x00\x00", 8), 0, 0},
        {"cells separated by commas", CsvFile::Encode(commas), TextId::CsvSeparatorNotTab, 1},
        // Cut inside the status block: rows are missing.
        {"cut inside the last block", good.substr(0, good.size() - 40), TextId::CsvRowMissing,
         CsvBlockRows({1, 0, 0, 0, 0, 0, 0, 0}).statusTitle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CSV_IMPORT_RESULT_DATA result = ExpectRefusedUnchanged(c.bytes, TextId::CsvImportInvalid);
        EXPECT_EQ(result.detailTextId, c.detail);
        EXPECT_EQ(result.row, c.row);
    }
}

// A line that ends in CR alone is told wherever it stands outside a quoted
// cell; a CR inside a quoted cell, CRs before an LF and a CR at the end of
// the text end no line.
TEST(CsvTextTest, LinesThatEndInCrAloneAreToldOutsideQuotedCells)
{
    // The separator matters because a quote mark opens a quoted cell only at the start of a cell.
    // In the two cases with a comma before the quote mark the same text gives false when commas
    // separate the cells and true with separator 0, where no cell can be quoted.
    const struct
    {
        const char16_t* text;
        char16_t separator;
        bool crAlone;
    } cases[] = {
        {u"a\tb\r\nc\r\n", u'\t', false},
        {u"a\tb\rc\r", u'\t', true},
        {u"a\tb\r\nc\rd\r\n", u'\t', true},        // one line among many
        {u"a\r\r\nb\r\n", u'\t', false},            // CRs before the LF
        {u"a\nb\n", u'\t', false},                   // LF alone
        {u"a\r\nb\r", u'\t', false},                 // a CR at the end
        {u"\"x\ry\"\tb\r\n", u'\t', false},           // inside a quoted cell
        {u"\"x\"\"\ry\"\tb\r\n", u'\t', false},       // "" inside it
        {u"a\"b\rc\r\n", u'\t', true},                // a quote mark inside a cell opens none
        {u"a,\"b\rc\",d\r\n", u',', false},
        {u"a,\"b\rc\",d\r\n", 0, true},               // no cell is quoted
    };
    for (const auto& c : cases) {
        // PrintToString writes the control characters as escapes; put into the trace raw, the CR
        // and TAB that tell the cases apart could not be seen.
        SCOPED_TRACE(::testing::PrintToString(std::u16string(c.text)));
        EXPECT_EQ(HasCrAloneLineEnd(c.text, c.separator), c.crAlone);
    }
}

// The separator a line seems split at: the one standing most often outside
// quoted cells, where the expected one stands less often.
TEST(CsvTextTest, AnotherSeparatorIsTheOneMostOftenOutsideQuotedCells)
{
    // A result of 0 means the expected separator holds. In "a,b;c;d" one comma stands against two
    // semicolons and the semicolon is found; in "a,b,c;d" two commas outweigh one semicolon and
    // the answer is 0.
    const struct
    {
        const char16_t* line;
        char16_t expected;
        char16_t found;
    } cases[] = {
        {u"a;b;c", u',', u';'},
        {u"a\tb\tc", u',', u'\t'},
        {u"a,b,c", u'\t', u','},
        {u"a,b,c", u',', 0},
        {u"a,b;c;d", u',', u';'},          // more semicolons than commas
        {u"a,b,c;d", u',', 0},             // fewer
        {u"\"a;b;c\",d", u',', 0},         // semicolons inside a quoted cell are text
        {u"\"x,y\";z;w", u',', u';'},       // and so are commas
        {u"\"x\"\";y\",z", u',', 0},        // "" inside a cell closes and opens again
        {u"plain", u',', 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::u16string(c.line)));
        EXPECT_EQ(static_cast<int>(CsvOtherSeparator(c.line, c.expected)), static_cast<int>(c.found));
    }
}

// ---------------------------------------------------------------------------
// What a good file stores// ---------------------------------------------------------------------------
// What a good file stores

TEST_F(CsvImportTest, SeparatorRowsMayHoldALoneCrAndEmptyCellsKeepTheirColumn)
{
    // PutBlank adds CR LF to this, so the separator rows read CR CR LF. The importer has to accept
    // the extra CR as an empty row, where other text in the row refuses the file.
    CsvFile file;
    file.blank = u"\r";
    // Column 12 is the name and is left empty between filled neighbours. A reader that skipped
    // empty cells would take the 1 of column 13 for the name and read the rest of the line one
    // column off.
    file.digital = {DigitalLine(5, {{12, u""}, {13, u"1"}, {8, u"9"}})};
    file.zones = {ListLine(u"", 3, {5})};
    // The id "-1" is accepted and kept as its 32-bit pattern, 0xFFFFFFFF, as the check below
    // shows. Entry 4 goes to slot index 3.
    file.contacts = {{u"4", u"", u"-1", u"1"}};
    ASSERT_TRUE(Import(file).ok);

    const CHANNEL_DATA& ch = config->m_Channels[4];
    EXPECT_EQ(ch.name[0], 0);
    EXPECT_EQ(ch.colourCode, 9);
    EXPECT_EQ(ch.beatShift, 1);   // column 13, not shifted onto column 12
    EXPECT_EQ(ch.keyIndex, 1);    // column 28
    EXPECT_EQ(config->m_Zones[2].zone_number, 3);
    EXPECT_EQ(config->m_Zones[2].member_count, 1);
    EXPECT_EQ(config->m_Zones[2].members[0], 5);
    EXPECT_EQ(config->m_Zones[2].name[0], 0);
    EXPECT_EQ(config->m_DigitalContacts[3].call_id, 0xFFFFFFFFu);
    EXPECT_EQ(config->m_DigitalContacts[3].call_type, 1);
}

TEST_F(CsvImportTest, ChannelColumnsFollowTheFileVersion)
{
    // Every versioned column holds 1 (D7 2 and the bytes 2); D3 (column 37)
    // is 0 so that the D3 repair does not hide D5 to D7.
    std::map<int, std::u16string> set;
    // The columns first get the same value, then four are changed. Columns 36, 38 and 44 get 2 so
    // that a value read from the file can be told from the 1 or 0 stored when the column is not
    // read.
    for (int col = 34; col <= 46; ++col)
        set[col] = u"1";
    set[36] = u"2";
    set[37] = u"0";
    set[38] = u"2";
    set[44] = u"2";
    // The flags say which group of columns a version carries. V1.78 and V1.79 stand on the two
    // sides of the first step; each later row adds one more group. "V2.5" is not refused but reads
    // as version 0, so none of the versioned columns is taken from the file.
    struct Case
    {
        std::u16string version;
        int number;
        bool d5to7, d2to10, d11d12, d13, d14;
    } cases[] = {
        {u"V1.78", 178, false, false, false, false, false},
        {u"V1.79", 179, true, false, false, false, false},
        {u"V1.97", 197, true, true, false, false, false},
        {u"V2.15", 215, true, true, true, false, false},
        {u"V2.38", 238, true, true, true, true, false},
        {u"V2.44", 244, true, true, true, true, true},
        {u"V2.5", 0, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version.begin(), c.version.end()));
        CsvFile file;
        file.header[5] = c.version;
        file.digital = {DigitalLine(1, set)};
        ASSERT_TRUE(Import(file).ok);
        EXPECT_EQ(g_nCsvFormatVersion, c.number);
        const CHANNEL_DATA& ch = config->m_Channels[0];
        EXPECT_EQ(ch.option1992, c.d5to7 ? 1 : 0);
        EXPECT_EQ(ch.option1995, c.d5to7 ? 1 : 0);
        // This field falls back to 1 when the version does not carry its column, while the others
        // checked here fall back to 0.
        EXPECT_EQ(ch.choice1993, c.d5to7 ? 2 : 1);
        // Stays 0 in all cases because column 37 is 0 in the file, so this line does not tell
        // whether the column was read.
        EXPECT_EQ(ch.option1353, 0);
        EXPECT_EQ(ch.choice1475, c.d2to10 ? 2 : 0);
        EXPECT_EQ(ch.option3556, c.d2to10 ? 1 : 0);
        EXPECT_EQ(ch.option3557, c.d2to10 ? 1 : 0);
        EXPECT_EQ(ch.value1415, c.d2to10 ? 1 : 0);
        EXPECT_EQ(ch.tdmaOption, c.d11d12 ? 1 : 0);
        EXPECT_EQ(ch.choice3665, c.d11d12 ? 2 : 0);
        EXPECT_EQ(ch.singleFrequencyRepeater, c.d13 ? 1 : 0);
        EXPECT_EQ(ch.callType, c.d14 ? 1 : 0);
    }
}

TEST_F(CsvImportTest, DigitalLineRepairs)
{
    // When the named key slot is empty or outside the table, encryption goes off and the index
    // moves to the first slot that holds a key: key 5 with slots 6 and 9 defined becomes 6, key
    // 200 with slot 3 defined becomes 3. With no key at all the index 5 stays. Column 28 is the
    // key index and column 31 the encryption switch.
    struct Case
    {
        const char* what;
        std::vector<int> definedKeys;
        std::map<int, std::u16string> set;
        int key, encryption;
    } cases[] = {
        {"key 5, slots 1-5 free, slot 6 first with a key", {6, 9}, {{28, u"5"}, {31, u"1"}}, 6, 0},
        {"key 5, no slot holds a key", {}, {{28, u"5"}, {31, u"1"}}, 5, 0},
        {"key 6 holds a key", {6}, {{28, u"6"}, {31, u"1"}}, 6, 1},
        {"key 200 is outside the table", {3}, {{28, u"200"}, {31, u"1"}}, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The configuration is shared by all cases of the loop and an import leaves the key table
        // alone, so keys of the case before would otherwise still count.
        for (auto& key : config->m_EncryptionKeys.keys)
            key.key_number = 0xFF;
        for (int slot : c.definedKeys)
            DefineKey(slot);
        CsvFile file;
        file.digital = {DigitalLine(1, c.set)};
        ASSERT_TRUE(Import(file).ok);
        EXPECT_EQ(config->m_Channels[0].keyIndex, c.key);
        EXPECT_EQ(config->m_Channels[0].encryption, c.encryption);
    }

    // D3 = 1 clears D5 and D6 and takes D7 2 to 1; D2 above 2 becomes 0; D10
    // follows D9; an emergency system or roam list not in use becomes 0.
    std::memset(static_cast<void*>(config->m_DigitalEmergency), 0xFF, sizeof config->m_DigitalEmergency);
    // Filling the tables with 0xFF marks their entries as not in use; 0 in the flag marks one as
    // in use. The entries set afterwards are therefore the only ones a channel may refer to.
    std::memset(static_cast<void*>(config->m_RoamLists), 0xFF, sizeof config->m_RoamLists);
    // Index 3 is emergency system 4. The first line names system 4 and keeps it, the second names
    // 5 and gets 0.
    config->m_DigitalEmergency[3].unusedFlag = 0;
    // Roam list 5 in use holds roaming channel 2 (its D9 is on).
    config->m_RoamLists[4].in_use = 0;
    config->m_RoamLists[4].member_count = 1;
    config->m_RoamLists[4].members[0] = 2;
    CsvFile file;
    // The first line sets off the repairs of the options and names list entries that exist. The
    // second has column 37 at 0 and consistent options, which must come through untouched, but
    // names an emergency system and a roam list that are not in use. Between them each repair is
    // seen both acting and holding back.
    file.digital = {
        DigitalLine(1, {{37, u"1"}, {34, u"1"}, {35, u"1"}, {36, u"2"}, {38, u"3"}, {39, u"0"},
                        {40, u"1"}, {21, u"4"}, {42, u"5"}}),
        DigitalLine(2, {{37, u"0"}, {34, u"1"}, {36, u"2"}, {38, u"2"}, {39, u"1"}, {40, u"1"},
                        {21, u"5"}, {42, u"6"}}),
    };
    ASSERT_TRUE(Import(file).ok);
    const CHANNEL_DATA& a = config->m_Channels[0];
    EXPECT_EQ(a.option1992, 0);
    EXPECT_EQ(a.option1995, 0);
    EXPECT_EQ(a.choice1993, 1);
    EXPECT_EQ(a.choice1475, 0);
    EXPECT_EQ(a.option3557, 0);
    EXPECT_EQ(a.emergencySystem, 4);
    EXPECT_EQ(a.roamList, 5);
    const CHANNEL_DATA& b = config->m_Channels[1];
    EXPECT_EQ(b.option1992, 1);
    EXPECT_EQ(b.choice1993, 2);
    EXPECT_EQ(b.choice1475, 2);
    EXPECT_EQ(b.option3557, 1);
    EXPECT_EQ(b.emergencySystem, 0);
    EXPECT_EQ(b.roamList, 0);
    // Counts within the kind: this is the second digital line of the file. Here it happens to
    // equal the channel number as well.
    EXPECT_EQ(b.numberInKind, 2);
}

TEST_F(CsvImportTest, AnalogEmergencyAndPersonalityMustBeInUse)
{
    // With all four tables marked unused, the single entries set below decide which references
    // survive. One entry per table, at different indexes, also shows which table was consulted.
    std::memset(static_cast<void*>(config->m_MdcEmergency), 0xFF, sizeof config->m_MdcEmergency);
    std::memset(static_cast<void*>(config->m_FiveToneEmergency), 0xFF, sizeof config->m_FiveToneEmergency);
    std::memset(static_cast<void*>(config->m_AnalogEmergency), 0xFF, sizeof config->m_AnalogEmergency);
    std::memset(static_cast<void*>(config->m_Personalities), 0xFF, sizeof config->m_Personalities);
    config->m_MdcEmergency[1].unusedFlag = 0;       // system 2
    config->m_FiveToneEmergency[2].unusedFlag = 0;  // system 3
    config->m_AnalogEmergency[0].unusedFlag = 0;    // value 33
    config->m_Personalities[9].unusedFlag = 0;      // personality 10
    // Small values name a system in a table that depends on the region: with region 4, 2 is found
    // in the MDC table and 3 is not; with region 2 it is the other way round in the five-tone
    // table. Values from 33 up name the analog emergency table, so 33 is its index 0, accepted
    // with region 4 but set to 0 with region 2. Personality 10 is index 9.
    struct Case
    {
        int region, emergency, personality, expectEmergency, expectPersonality;
    } cases[] = {
        {4, 2, 10, 2, 10}, {4, 3, 11, 0, 0}, {4, 33, 64, 33, 0}, {4, 34, 0, 0, 0},
        {2, 3, 10, 3, 10}, {2, 2, 10, 0, 10}, {2, 33, 10, 0, 10}, {4, 65, 65, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "region " << c.region << " emergency " << c.emergency);
        g_nSignalRegion = c.region;
        CsvFile file;
        // Column 39 is the emergency system and column 40 the personality of an analog line.
        file.analog = {AnalogLine(9, {{39, Num(c.emergency)}, {40, Num(c.personality)}})};
        ASSERT_TRUE(Import(file).ok);
        EXPECT_EQ(config->m_Channels[8].emergencySystem, c.expectEmergency);
        EXPECT_EQ(config->m_Channels[8].personality, c.expectPersonality);
        EXPECT_EQ(config->m_Channels[8].mode, 1);
        EXPECT_EQ(config->m_ChannelKinds[8], 1);
    }
}

// Tone cells carry the six bytes of the tone field. Whatever form a
// spreadsheet left them in, the channel imports the canonical text ("."
// separator, end mark) or the file is refused; a tone never turns silently
// into "no tone" at the next save.
TEST_F(CsvImportTest, ToneCellsBecomeCanonicalTextOrRefuseTheFile)
{
    // A cell is the field's bytes in hex: 36 37 2C 30 00 00 is "67,0" and is stored as "67.0",
    // while 36 37 2E 30 30 00 is "67.00" and is refused for its second decimal. Missing bytes at
    // the end count as zeros, so the four bytes 36 37 2E 30 give the same field as the zero-filled
    // form. The tail shows that a last byte of FF is kept as it was.
    struct Case
    {
        const char* what;
        std::u16string cell;
        const char* canonical;   // nullptr: the file is refused
        std::uint8_t tail;       // the last field byte after a kept text
    } cases[] = {
        {"67.0 as written", u"36372E3000FF", "67.0", 0xFF},
        {"67.0 zero-filled", u"36372E300000", "67.0", 0x00},
        {"67,0 of a comma locale", u"36372C300000", "67.0", 0x00},
        {"67.0 without its end mark", u"36372E30", "67.0", 0x00},
        {"254.1 filling the field", u"3235342E3100", "254.1", 0x00},
        {"D023N", u"443032334E00", "D023N", 0x00},
        {"d023i in lower case", u"643032336900", "D023I", 0x00},
        {"D023N without its end mark", u"443032334E", "D023N", 0x00},
        {"no tone, empty cell", u"", "", 0x00},
        {"no tone as written", u"00FFFFFFFFFF", "", 0xFF},
        {"two decimals", u"36372E303000", nullptr, 0},
        {"letters", u"414243000000", nullptr, 0},
        {"DCS digit 9", u"443939394E00", nullptr, 0},
        {"two separators", u"362E372E3000", nullptr, 0},
    };
    for (const Case& c : cases) {
        for (int column : {6, 7}) {
            SCOPED_TRACE(testing::Message() << c.what << ", column " << column);
            // An accepted case leaves the flag set, and ExpectRefusedUnchanged for a later cell
            // would then report a change that the refused file did not make.
            g_bConfigModified = false;
            CsvFile file;
            file.analog = {AnalogLine(9, {{column, c.cell}})};
            if (c.canonical == nullptr) {
                ExpectRefusedUnchanged(file.Bytes(), TextId::CsvImportInvalid);
                continue;
            }
            ASSERT_TRUE(Import(file).ok);
            const CHANNEL_DATA& ch = config->m_Channels[8];
            const char* field = column == 6 ? ch.rxTone : ch.txTone;
            // The length is bounded by the six bytes of the field, so the read stays inside it
            // even if an end mark were absent; the assertion on the text then fails in an orderly
            // way.
            EXPECT_EQ(std::string(field, strnlen(field, 6)), c.canonical);
            EXPECT_EQ(static_cast<std::uint8_t>(field[5]), c.tail);

            // The channel writer stores the tone's code, not "no tone".
            std::uint16_t code = 0;
            char copy[6];
            // Works on a copy, so whatever the conversion does to its argument cannot reach the
            // configuration.
            std::memcpy(copy, field, 6);
            EXPECT_TRUE(section_bytes::ToneFieldCode(copy, code));
            // Code 0xFFFF stands for no tone. It must come out exactly when the canonical text is
            // empty, which catches a tone that looks right as text but would be saved as none.
            EXPECT_EQ(code == 0xFFFF, std::string(c.canonical).empty());
        }
    }
}

// A frequency cell outside the configuration's band (400 to 470 MHz here)
// refuses the file with the band message, in either channel block and
// either frequency column.
TEST_F(CsvImportTest, FrequencyCellsOutsideTheBandRefuseTheFile)
{
    // Both notations are accepted: "438.5" is read as megahertz and "445006250" as hertz. The band
    // limits themselves are inside, and 10 Hz beyond either one, 399999990 or 470000010, is
    // outside. Text that is no number at all gets the invalid-file text and not the band message.
    struct Case
    {
        std::u16string cell;
        int textId;  // 0: accepted
    } cases[] = {
        {u"400000000", 0}, {u"470000000", 0}, {u"438.5", 0}, {u"445006250", 0},
        {u"1000.0001", TextId::CsvImportBandMismatch}, {u"399999990", TextId::CsvImportBandMismatch},
        {u"470000010", TextId::CsvImportBandMismatch}, {u"145006250", TextId::CsvImportBandMismatch},
        {u"0", TextId::CsvImportBandMismatch},
        // Not a frequency at all.
        {u"", TextId::CsvImportInvalid}, {u"abc", TextId::CsvImportInvalid}, {u"438,5", TextId::CsvImportInvalid},
        {u"-438.5", TextId::CsvImportInvalid}, {u"438.5 MHz", TextId::CsvImportInvalid},
    };
    for (const Case& c : cases) {
        for (bool digital : {true, false}) {
            for (int column : {2, 3}) {
                SCOPED_TRACE(testing::Message() << std::string(c.cell.begin(), c.cell.end())
                                                << (digital ? " digital" : " analog") << " column " << column);
                g_bConfigModified = false;
                CsvFile file;
                if (digital)
                    file.digital = {DigitalLine(5, {{column, c.cell}})};
                else
                    file.analog = {AnalogLine(5, {{column, c.cell}})};
                if (c.textId != 0) {
                    const CSV_IMPORT_RESULT_DATA result = ExpectRefusedUnchanged(file.Bytes(), c.textId);
                    // Only one kind of channel is in the file. A digital record is row 5, after
                    // header, separator, title and heading. With the digital block empty the
                    // analog title is row 5 and its heading row 6, which puts the analog record in
                    // row 7.
                    EXPECT_EQ(result.row, digital ? 5 : 7);
                    EXPECT_EQ(result.column, column);
                    EXPECT_EQ(result.detailTextId, TextId::CsvCellFrequency);
                    continue;
                }
                ASSERT_TRUE(Import(file).ok);
                const CHANNEL_DATA& ch = config->m_Channels[4];
                const double mhz = column == 2 ? ch.rxFrequency : ch.txFrequency;
                EXPECT_GE(mhz, 400.0);
                EXPECT_LE(mhz, 470.0);
            }
        }
    }
}

// A radio whose zones hold 16 channels takes a zone line of more members
// nowhere: the file is refused at the zone's count cell, so no member is
// dropped unread.
TEST_F(CsvImportTest, ZoneMembersPastASmallZoneRefuseTheFile)
{
    // The limit depends on the radio's model together with the band: QV465Id takes 20 members in
    // band 3 but only 16 in band 2. The pairs of 16 accepted and 17 or 20 refused put the border
    // at 16 itself.
    struct Case
    {
        std::u16string model;
        int band;
        int members;
        bool stored;
    } cases[] = {
        {u"QV465", 3, 20, false},   {u"QV465", 3, 16, true},   {u"QV465Id", 3, 20, true},
        {u"QV465Id", 2, 17, false}, {u"QV465Id", 2, 16, true}, {u"QL665", 3, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model.begin(), c.model.end()) + " band " + std::to_string(c.band) + ", " +
                     std::to_string(c.members) + " members");
        g_strRadioModel = c.model;
        g_nRadioFreqNo = c.band;
        std::vector<int> members;
        // Members count up from 1, so the last one equals the member count. The check of the last
        // stored member thereby proves that none was dropped or moved.
        for (int i = 1; i <= c.members; ++i)
            members.push_back(i);
        CsvFile file;
        // Must follow the band global, or the file would be refused for its band index before any
        // zone was read. The model cell stays QL665 in all cases, so it is the radio's own model
        // that sets the limit.
        file.header[4] = Num(c.band);
        file.zones = {ListLine(u"Big", 248, members)};
        if (!c.stored) {
            const CSV_IMPORT_RESULT_DATA result = ExpectRefusedUnchanged(file.Bytes(), TextId::CsvImportInvalid);
            // One zone is in the file, so its line is two rows below the zone title, and column 3
            // is its member count. The two arguments are the limit of 16 and the count that was
            // found.
            EXPECT_EQ(result.row, CsvBlockRows({0, 0, 1, 0, 0, 0, 0, 0}).zoneTitle + 2);
            EXPECT_EQ(result.column, 3);
            EXPECT_EQ(result.detailTextId, TextId::CsvCellZoneMembers);
            EXPECT_EQ(result.detailArgs, (std::vector<std::u16string>{u"16", Num(c.members)}));
            continue;
        }
        ASSERT_TRUE(Import(file).ok);
        const ZONE_DATA& zone = config->m_Zones[247];
        // Zero is the mark of a zone in use. The member slot after the last one must hold 0xFFFF,
        // so no old member remains behind the new ones.
        EXPECT_EQ(zone.in_use, 0);
        EXPECT_EQ(zone.member_count, c.members);
        EXPECT_EQ(zone.members[c.members - 1], c.members);
        EXPECT_EQ(zone.members[c.members], 0xFFFF);
        g_bConfigModified = false;
    }
}

// Both lists are written out of order on purpose. The slot follows from the number in the line,
// while the status index follows from the line's position in the file: message 9 comes first and
// gets index 1 in slot 8, message 2 comes second and gets index 2 in slot 1.
TEST_F(CsvImportTest, QuickTextsAndStatusMessages)
{
    // Status message 7 was in use and is not in the file.
    config->m_DmrStatusNumbers[6] = 7;
    config->m_DmrStatusCodes[6] = 77;
    config->m_DmrStatusIndex[6] = 3;
    config->m_DmrStatusMessages[6].text[0] = u'x';
    CsvFile file;
    // A quick text takes the slot its number names, as a file's texts do;
    // a slot no line names is free (0xFF, as a file read leaves it), so the
    // quick text page has nothing to renumber and a save reads back.
    file.quickTexts = {{u"first", u"4"}, {u"second", u"2"}, {u"third", u"10"}};
    file.status = {{u"9", u"Nine", u"900"}, {u"2", u"Two", u"65535"}};
    ASSERT_TRUE(Import(file).ok);

    EXPECT_EQ(std::u16string(config->m_QuickTexts[3].text), u"first");
    EXPECT_EQ(std::u16string(config->m_QuickTexts[1].text), u"second");
    EXPECT_EQ(std::u16string(config->m_QuickTexts[9].text), u"third");
    EXPECT_EQ(config->m_QuickTexts[0].text[0], 0);
    EXPECT_EQ(config->m_QuickTexts[4].text[0], 0);
    // A filled slot holds its own number, one more than its index, and a free slot 0xFF. The
    // file's numbers 4, 2 and 10 thus appear at indexes 3, 1 and 9.
    const std::uint8_t numbers[10] = {0xFF, 2, 0xFF, 4, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 10};
    EXPECT_EQ(std::memcmp(config->m_QuickTextNumbers, numbers, sizeof numbers), 0);

    EXPECT_EQ(config->m_DmrStatusNumbers[8], 9);
    EXPECT_EQ(std::u16string(config->m_DmrStatusMessages[8].text), u"Nine");
    EXPECT_EQ(config->m_DmrStatusCodes[8], 900);
    EXPECT_EQ(config->m_DmrStatusIndex[8], 1);
    EXPECT_EQ(config->m_DmrStatusCodes[1], 65535);
    EXPECT_EQ(config->m_DmrStatusIndex[1], 2);
    // The entries in use the file does not name (the new configuration's
    // status message 1 at position 1, message 7 at position 3) stay, without
    // their texts, after the file's two, in their former order: every
    // position is the one a file saved now reads back.
    EXPECT_EQ(config->m_DmrStatusNumbers[6], 7);
    EXPECT_EQ(config->m_DmrStatusCodes[6], 77);
    // The file's two messages take positions 1 and 2. Message 1 was at position 1 and moves to 3,
    // message 7 was at position 3 and moves to 4.
    EXPECT_EQ(config->m_DmrStatusIndex[0], 3);
    EXPECT_EQ(config->m_DmrStatusIndex[6], 4);
    EXPECT_EQ(config->m_DmrStatusMessages[6].text[0], 0);
}

// ---------------------------------------------------------------------------
// Export followed by import

void SetName(char16_t* field, std::size_t units, const std::u16string& text)
{
    // Units after the terminator hold 0xFFFF, not zero. The export test compares whole records
    // byte for byte, and this is the tail an import leaves. The text may have at most units - 1
    // characters, 16 for the name fields of 17, because its length is not checked.
    std::fill(field, field + units, char16_t{0xFFFF});
    std::copy(text.begin(), text.end(), field);
    field[text.size()] = 0;
}

// The export writes its header from this block and the import checks that header against the
// globals, so both have to describe the same radio. Called by tests that import their own export
// without setting the block by hand.
void CsvImportTest::UseHeaderOfTheFiles()
{
    SetName(config->m_RadioInfo.model_name, 17, u"QL665");
    SetName(config->m_RadioInfo.version_text, 17, u"V2.53");
    config->m_RadioInfo.band_index = 3;
    config->m_RadioInfo.band_lower = 400;
    config->m_RadioInfo.band_upper = 470;
}

// Fills each exported list, takes a snapshot and the export text, overwrites the lists with junk
// and imports the text again. The snapshot afterwards must be identical, except for the order
// tables and the format version, which an import sets anew and which are checked and put back
// before the comparison.
TEST_F(CsvImportTest, ExportThenImportGivesTheSameLists)
{
    CMachineData& c = *config;
    // The digital channels below name key 3 with encryption on. Without a key in that slot the
    // import would switch encryption off and the comparison would fail.
    DefineKey(3);
    std::memset(static_cast<void*>(c.m_Personalities), 0xFF, sizeof c.m_Personalities);
    // Index 1 is personality 2, the one the analog channels name; if it were unused the import
    // would turn the reference into 0.
    c.m_Personalities[1].unusedFlag = 0;
    // The tables the file leaves hold nothing a page repairs after the
    // import (VOX on, roam list 1 holding roaming channel 1, the RX group
    // lists naming a group contact), so the import changes nothing but the
    // lists.
    std::memset(static_cast<void*>(c.m_RoamLists), 0xFF, sizeof c.m_RoamLists);
    c.m_RoamLists[0].in_use = 0;
    c.m_RoamLists[0].member_count = 1;
    c.m_RoamLists[0].members[0] = 1;
    c.m_GeneralSettings.vox_flag_1 = 1;
    SetName(c.m_RadioInfo.version_text, 17, u"V2.53");
    SetName(c.m_RadioInfo.model_name, 17, u"QL665");
    c.m_RadioInfo.band_index = 3;
    c.m_RadioInfo.band_lower = 400;
    c.m_RadioInfo.band_upper = 470;

    // Channels: only fields the file carries are set; the rest stay 0xFF
    // as an import leaves them.
    std::memset(static_cast<void*>(c.m_Channels), 0xFF, sizeof c.m_Channels);
    // Kind 0 marks a channel slot as empty, so the slots the two lambdas do not fill are left out
    // of the export.
    std::memset(c.m_ChannelKinds, 0, sizeof c.m_ChannelKinds);
    auto digital = [&](int n, int kindNumber, std::uint8_t v) {
        // n is the channel number and picks slot n - 1. The values are ones the import does not
        // repair; option1353 has to stay 0, for instance, because a 1 there would take option1992
        // to 0 and choice1993 from 2 to 1.
        CHANNEL_DATA& ch = c.m_Channels[n - 1];
        SetName(ch.name, 17, u"D" + Num(n));
        ch.mode = 0;
        ch.number = static_cast<std::uint16_t>(n);
        ch.numberInKind = static_cast<std::uint16_t>(kindNumber);
        ch.rxFrequency = 438.50125;
        ch.txFrequency = 430.0;
        // v makes the two digital channels differ: 7 gives rxOnly 1 and value1415 7, and 0 gives 0
        // for both.
        ch.txLevel = 2; ch.rxOnly = v & 1; ch.contactIndex = 300; ch.rxGroupListIndex = 7;
        ch.colourCode = 9; ch.option1285 = 1; ch.scanList = 12; ch.timeSlot = 1;
        ch.beatShift = 1; ch.talkAround = 0; ch.emergencyCallIndication = 1; ch.autoStartScan = 1;
        ch.loneWork = 0; ch.inhibitTalkAround = 1; ch.emergencyAlarmIndication = 0;
        ch.admitCriteria = 3; ch.emergencySystem = 0; ch.emergencyAlarmAck = 1;
        ch.txTimeout = 12; ch.totPreAlert = 13; ch.totRekeyTime = 14; ch.totResetTime = 15;
        ch.gpsChannel = 1000; ch.keyIndex = 3; ch.bandwidth = 1; ch.choice1458 = 2;
        ch.phoneSystem = 0;  // not in the file: none, as the import leaves it
        ch.encryption = 1; ch.whisper = 0; ch.option1992 = 1; ch.option1995 = 0;
        ch.choice1993 = 2; ch.option1353 = 0; ch.choice1475 = 2; ch.option3556 = 1;
        ch.option3557 = 1; ch.value1415 = v; ch.roamList = 1; ch.tdmaOption = 1;
        ch.choice3665 = 3; ch.singleFrequencyRepeater = 1; ch.callType = 1;
        c.m_ChannelKinds[n - 1] = 2;
    };
    auto analog = [&](int n, int kindNumber) {
        CHANNEL_DATA& ch = c.m_Channels[n - 1];
        SetName(ch.name, 17, n == 2 ? u"Analog channel A" : u"Analog channel B");  // 16 characters
        ch.mode = 1;
        ch.number = static_cast<std::uint16_t>(n);
        ch.numberInKind = static_cast<std::uint16_t>(kindNumber);
        ch.rxFrequency = 445.00625;
        ch.txFrequency = 445.6;
        ch.txLevel = 1; ch.rxOnly = 0;
        // The two tones cover both shapes of the field: "67.0" with its end mark and a trailing
        // FF, and "D023N" whose end mark is the sixth and last byte. Both must come back with the
        // same last byte.
        const char tone1[6] = {'6', '7', '.', '0', 0, static_cast<char>(0xFF)};
        const char tone2[6] = {'D', '0', '2', '3', 'N', 0};
        std::memcpy(ch.rxTone, tone1, 6);
        std::memcpy(ch.txTone, tone2, 6);
        ch.scanList = 4; ch.dcsTurnOffCode = 1; ch.autoStartScan = 0; ch.bandwidth = 2;
        ch.ctcssTailRevert = 1; ch.inhibitTalkAround = 1; ch.beatShift = 0; ch.talkAround = 1;
        ch.emphasis = 1; ch.compandor = 0; ch.decodeCondition = 21; ch.monitorSquelchMode = 22;
        ch.channelChangeSquelchMode = 23; ch.forcedMonitorMode = 24; ch.txTimeout = 30;
        ch.totPreAlert = 31; ch.totRekeyTime = 32; ch.totResetTime = 33; ch.admitCriteria = 2;
        ch.gpsChannel = 65535; ch.whisper = 1; ch.scrambler = 0; ch.autoResetType = 3;
        ch.loneWork = 1; ch.emergencyCallIndication = 0; ch.emergencyAlarmAck = 1;
        ch.emergencyAlarmIndication = 0; ch.rxSignallingSystem = 5; ch.txSignallingSystem = 6;
        ch.emergencySystem = 0; ch.personality = 2;
        c.m_ChannelKinds[n - 1] = 1;
    };
    // The second argument is the running number within the kind, so channels 1 and 40 are digital
    // 1 and 2, and channels 2 and 1024 analog 1 and 2. The kinds alternate in slot order although
    // the file lists them in two blocks, and slot 1024 is the last one.
    digital(1, 1, 7);
    analog(2, 1);
    digital(40, 2, 0);
    analog(1024, 2);

    std::memset(static_cast<void*>(c.m_Zones), 0xFF, sizeof c.m_Zones);
    // First and last zone number, 1 and 248; 249 is refused elsewhere. Member 8200 lies above the
    // 1024 channel numbers and must still come back unchanged.
    for (int n : {1, 248}) {
        ZONE_DATA& z = c.m_Zones[n - 1];
        z.in_use = 0;
        SetName(z.name, 17, u"Zone " + Num(n));
        z.zone_number = static_cast<std::uint16_t>(n);
        z.member_count = 3;
        z.members[0] = 1; z.members[1] = 1024; z.members[2] = 8200;
    }
    std::memset(static_cast<void*>(c.m_ScanLists), 0xFF, sizeof c.m_ScanLists);
    for (int n : {2, 256}) {
        SCAN_LIST_DATA& s = c.m_ScanLists[n - 1];
        SetName(s.name, 17, u"Scan " + Num(n));
        s.list_number = static_cast<std::uint16_t>(n);
        s.priority_mode_1 = 2; s.priority_channel_1 = 40;
        s.priority_mode_2 = 0; s.priority_channel_2 = 0xFFFF;
        s.designated_mode = 1; s.designated_channel = 2;
        s.third_time = 3; s.option_flags[1] = 1; s.qt_option = 2; s.second_option = 1;
        s.first_time = 8; s.second_time = 9; s.fourth_time = 10;
        for (int f : {0, 2, 3, 4, 5, 6, 7, 8, 9})
            s.option_flags[f] = static_cast<std::uint8_t>(f % 2);
        // One list has members and one has none. The empty one keeps 0xFFFF in its member slots,
        // because the comparison covers these as well.
        s.member_count = n == 2 ? 2 : 0;
        s.members[0] = 1; s.members[1] = 40;
        if (n == 256)
            s.members[0] = s.members[1] = 0xFFFF;
        s.in_use = 0;
    }
    std::memset(static_cast<void*>(c.m_DigitalContacts), 0xFF, sizeof c.m_DigitalContacts);
    for (int e : {1, 3, 512}) {
        DIGITAL_CONTACT_DATA& d = c.m_DigitalContacts[e - 1];
        SetName(d.name, 17, u"Contact " + Num(e));
        d.entry_number = static_cast<std::uint16_t>(e);
        d.call_id = e == 3 ? 16777215u : 1000u + static_cast<std::uint32_t>(e);
        d.call_type = static_cast<std::uint8_t>(e % 3);
    }
    // The index tables hold an order other than the slot order.
    for (int i = 0; i < 512; ++i)
        c.m_DigitalContactIndex[i] = static_cast<std::uint16_t>(600 - i);
    std::memset(static_cast<void*>(c.m_RxGroupLists), 0xFF, sizeof c.m_RxGroupLists);
    for (int n : {1, 32}) {
        RX_GROUP_LIST_DATA& g = c.m_RxGroupLists[n - 1];
        g.unusedFlag = 0;
        SetName(g.name, 17, u"Group " + Num(n));
        g.listNumber = static_cast<std::uint16_t>(n);
        g.memberCount = 1;
        g.members[0] = 1;
    }
    // Quick texts and status texts are zeroed and not filled with 0xFF as the tables before them:
    // a slot without a text starts with a zero character, and the number table alone marks it as
    // free.
    std::memset(static_cast<void*>(c.m_QuickTexts), 0, sizeof c.m_QuickTexts);
    std::memset(c.m_QuickTextNumbers, 0xFF, sizeof c.m_QuickTextNumbers);
    for (int k = 0; k < 3; ++k) {
        const std::u16string text = u"Quick " + Num(k);
        std::copy(text.begin(), text.end(), c.m_QuickTexts[k].text);
        c.m_QuickTextNumbers[k] = static_cast<std::uint8_t>(k + 1);
    }
    std::memset(static_cast<void*>(c.m_DmrStatusMessages), 0, sizeof c.m_DmrStatusMessages);
    std::memset(c.m_DmrStatusNumbers, 0xFF, sizeof c.m_DmrStatusNumbers);
    std::memset(c.m_DmrStatusCodes, 0xFF, sizeof c.m_DmrStatusCodes);
    std::memset(c.m_DmrStatusIndex, 0xFF, sizeof c.m_DmrStatusIndex);
    for (int n : {5, 1024}) {
        const std::u16string text = u"Status " + Num(n);
        std::copy(text.begin(), text.end(), c.m_DmrStatusMessages[n - 1].text);
        c.m_DmrStatusNumbers[n - 1] = static_cast<std::uint16_t>(n);
        c.m_DmrStatusCodes[n - 1] = static_cast<std::uint16_t>(n * 3);
        c.m_DmrStatusIndex[n - 1] = static_cast<std::uint16_t>(2000 - n);
    }

    // The import recounts both kinds and the snapshot contains the counts, so they must already be
    // right before the snapshot is taken.
    g_nAnalogChannelCount = 2;
    g_nDigitalChannelCount = 2;
    // Taken before the scrambling; this is what the import has to restore.
    const std::string before = Snapshot();
    const std::string bytes = CsvFile::Encode(ExportCsvText(c));

    // Import into the same configuration after scrambling every list.
    std::memset(static_cast<void*>(c.m_Channels), 0x11, sizeof c.m_Channels);
    // A different byte for each table, so that a list the import failed to write is both noticed
    // and easy to tell from the others in a dump.
    std::memset(static_cast<void*>(c.m_Zones), 0x22, sizeof c.m_Zones);
    std::memset(static_cast<void*>(c.m_ScanLists), 0x33, sizeof c.m_ScanLists);
    std::memset(static_cast<void*>(c.m_DigitalContacts), 0x44, sizeof c.m_DigitalContacts);
    std::memset(static_cast<void*>(c.m_RxGroupLists), 0x55, sizeof c.m_RxGroupLists);
    std::memset(static_cast<void*>(c.m_QuickTexts), 0x66, sizeof c.m_QuickTexts);
    std::memset(static_cast<void*>(c.m_DmrStatusMessages), 0x77, sizeof c.m_DmrStatusMessages);
    const CSV_IMPORT_RESULT_DATA result = ImportCsvBytes(c, bytes);
    ASSERT_TRUE(result.ok) << "text " << result.textId;

    // The index tables now hold each record's line position: the slot order.
    EXPECT_EQ(c.m_DigitalContactIndex[0], 1);
    // Contacts 1, 3 and 512 are the first, second and third line of the exported list, hence
    // positions 1, 2 and 3 in slots 0, 2 and 511.
    EXPECT_EQ(c.m_DigitalContactIndex[2], 2);
    EXPECT_EQ(c.m_DigitalContactIndex[511], 3);
    // A slot the file does not fill has no position, so that the file saved
    // now reads back with these positions.
    EXPECT_EQ(c.m_DigitalContactIndex[1], 0xFFFF);
    EXPECT_EQ(c.m_DmrStatusIndex[4], 1);
    EXPECT_EQ(c.m_DmrStatusIndex[1023], 2);
    EXPECT_EQ(c.m_DmrStatusIndex[0], 0xFFFF);

    // Everything else is as it was exported.
    for (int i = 0; i < 512; ++i)
        c.m_DigitalContactIndex[i] = static_cast<std::uint16_t>(600 - i);
    // The values set up before the export: 2000 - 5 = 1995 and 2000 - 1024 = 976. The version goes
    // back to its marker too, since the import has set it to 253. After this a plain comparison of
    // the two snapshots is possible.
    c.m_DmrStatusIndex[4] = 1995;
    c.m_DmrStatusIndex[1023] = 976;
    g_nCsvFormatVersion = -7;
    const std::string after = Snapshot();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(after == before);
    // Where channels differ, name the bytes.
    for (int slot : {0, 1, 39, 1023}) {
        SCOPED_TRACE(slot);
        const auto* got = reinterpret_cast<const unsigned char*>(&c.m_Channels[slot]);
        // Relies on the channel table being the first thing Snapshot appends.
        const auto* want = reinterpret_cast<const unsigned char*>(before.data() + slot * sizeof(CHANNEL_DATA));
        for (std::size_t i = 0; i < sizeof(CHANNEL_DATA); ++i)
            if (got[i] != want[i])
                ADD_FAILURE() << "byte " << i << " got " << int(got[i]) << " want " << int(want[i]);
    }
}

// ---------------------------------------------------------------------------
// Damaged files: every header field and a field of every list made wrong

// The file of the damage table: one record in every list.
CsvFile OneOfEach()
{
    // The damage table changes one cell of this file at a time, so it has to import as it stands,
    // which that test checks first. Channel 1 and channel 2 are of different kinds because the two
    // blocks share one set of numbers.
    CsvFile file;
    file.digital = {DigitalLine(1)};
    file.analog = {AnalogLine(2)};
    file.zones = {ListLine(u"Z", 1, {1})};
    file.scanLists = {ScanListLine(u"S", 1, {1})};
    file.contacts = {{u"1", u"C", u"5", u"0"}};
    file.rxGroupLists = {ListLine(u"G", 1, {1})};
    file.quickTexts = {{u"Hello", u"1"}};
    file.status = {{u"1", u"S", u"5"}};
    return file;
}

// The rows of OneOfEach: each list's first record line.
const CsvRows kRows = CsvBlockRows({1, 1, 1, 1, 1, 1, 1, 1});

TEST_F(CsvImportTest, DamagedFilesAreRefusedAtTheirCellAndChangeNothing)
{
    ASSERT_TRUE(ImportCsvBytes(*config, OneOfEach().Bytes()).ok) << "the undamaged file imports";
    g_bConfigModified = false;
    // Title row plus heading row, hence the 2. With one record in every list this gives row 5 for
    // the digital line and row 8 for the analog one, which follows without a separator; the zone
    // title is then row 10 and the zone line row 12.
    const int D = kRows.digitalTitle + 2, A = kRows.analogTitle + 2, Z = kRows.zoneTitle + 2,
              S = kRows.scanListTitle + 2, C = kRows.contactTitle + 2, G = kRows.rxGroupListTitle + 2,
              Q = kRows.quickTextTitle + 2, M = kRows.statusTitle + 2;
    // Sets cell (index from 0) of the first line of a list.
    const auto set = [](std::vector<Line>& lines, int column, std::u16string value) {
        // The column counts from 1, as in the expected results: column 3 writes line[2]. A line
        // that is too short grows with empty cells up to that column.
        Line& line = lines.front();
        if (line.size() < static_cast<std::size_t>(column))
            line.resize(static_cast<std::size_t>(column));
        line[static_cast<std::size_t>(column - 1)] = std::move(value);
    };
    // Keeps the first cells of the line, so the first missing one is column keep + 1: a digital
    // line cut to 30 cells is refused at column 31.
    const auto cut = [](std::vector<Line>& lines, int keep) { lines.front().resize(static_cast<std::size_t>(keep)); };
    const int invalid = TextId::CsvImportInvalid;
    const int band = TextId::CsvImportBandMismatch;
    // The expected place is the first cell that fails when the line is read from the left. For the
    // short zone line the count says 2 but one member follows: column 4 is read, column 5 is
    // missing. For a number used twice it is the second use that is refused, one row below the
    // first in the quick text and status cases.
    struct Case
    {
        const char* what;
        std::function<void(CsvFile&)> damage;
        int textId, row, column, detail;
    } cases[] = {
        // The header: each field.
        {"model is text of no model", [](CsvFile& f) { f.header[1] = u"Radio"; }, TextId::CsvImportUnknownModel, 1, 2,
         TextId::CsvCellModel},
        {"model empty", [](CsvFile& f) { f.header[1] = u""; }, TextId::CsvImportUnknownModel, 1, 2, TextId::CsvCellModel},
        {"lower band limit is text", [](CsvFile& f) { f.header[2] = u"low"; }, invalid, 1, 3, TextId::CsvCellBandLimit},
        {"lower band limit empty", [](CsvFile& f) { f.header[2] = u""; }, invalid, 1, 3, TextId::CsvCellBandLimit},
        {"lower band limit 0", [](CsvFile& f) { f.header[2] = u"0"; }, invalid, 1, 3, TextId::CsvCellBandLimit},
        {"upper band limit is text", [](CsvFile& f) { f.header[3] = u"abc"; }, invalid, 1, 4, TextId::CsvCellBandLimit},
        {"upper band limit empty", [](CsvFile& f) { f.header[3] = u""; }, invalid, 1, 4, TextId::CsvCellBandLimit},
        {"upper band limit 70000", [](CsvFile& f) { f.header[3] = u"70000"; }, invalid, 1, 4, TextId::CsvCellBandLimit},
        {"upper band limit below the lower", [](CsvFile& f) { f.header[3] = u"300"; }, invalid, 1, 4,
         TextId::CsvCellBandOrder},
        {"band index is text", [](CsvFile& f) { f.header[4] = u"three"; }, invalid, 1, 5, TextId::CsvCellBandIndex},
        {"band index empty", [](CsvFile& f) { f.header[4] = u""; }, invalid, 1, 5, TextId::CsvCellBandIndex},
        {"band index of another band", [](CsvFile& f) { f.header[4] = u"2"; }, band, 1, 5, TextId::CsvCellBandIndex},
        {"version is text", [](CsvFile& f) { f.header[5] = u"new"; }, invalid, 1, 6, TextId::CsvCellVersion},
        {"header of four cells", [](CsvFile& f) { f.header.resize(4); }, invalid, 1, 5, TextId::CsvCellBandIndex},
        // The counts.
        {"digital count is text", [](CsvFile& f) { f.countOverride[0] = u"one"; }, invalid, 3, 3,
         TextId::CsvCellWholeNumber},
        {"status count above the table", [](CsvFile& f) { f.countOverride[7] = u"1025"; }, invalid, kRows.statusTitle, 2,
         TextId::CsvCellWholeNumber},
        // Digital channels.
        {"digital power is text", [&](CsvFile& f) { set(f.digital, 4, u"high"); }, invalid, D, 4,
         TextId::CsvCellWholeNumber},
        {"digital contact empty", [&](CsvFile& f) { set(f.digital, 6, u""); }, invalid, D, 6, TextId::CsvCellWholeNumber},
        {"digital colour code 300", [&](CsvFile& f) { set(f.digital, 8, u"300"); }, invalid, D, 8,
         TextId::CsvCellWholeNumber},
        {"digital flag 2", [&](CsvFile& f) { set(f.digital, 5, u"2"); }, invalid, D, 5, TextId::CsvCellOnOff},
        {"digital line short", [&](CsvFile& f) { cut(f.digital, 30); }, invalid, D, 31, TextId::CsvCellMissing},
        {"digital channel used twice", [](CsvFile& f) { f.analog = {AnalogLine(1)}; }, invalid, A, 1,
         TextId::CsvCellNumberUsed},
        // Analog channels.
        {"analog scan list is text", [&](CsvFile& f) { set(f.analog, 8, u"Scan 1"); }, invalid, A, 8,
         TextId::CsvCellWholeNumber},
        {"analog power empty", [&](CsvFile& f) { set(f.analog, 4, u""); }, invalid, A, 4, TextId::CsvCellWholeNumber},
        {"analog bandwidth 256", [&](CsvFile& f) { set(f.analog, 12, u"256"); }, invalid, A, 12,
         TextId::CsvCellWholeNumber},
        {"analog tone not hex", [&](CsvFile& f) { set(f.analog, 6, u"67.0"); }, invalid, A, 6, TextId::CsvCellTone},
        {"analog line short", [&](CsvFile& f) { cut(f.analog, 39); }, invalid, A, 40, TextId::CsvCellMissing},
        // Zones.
        {"zone number is text", [&](CsvFile& f) { set(f.zones, 2, u"first"); }, invalid, Z, 2, TextId::CsvCellWholeNumber},
        {"zone count empty", [&](CsvFile& f) { set(f.zones, 3, u""); }, invalid, Z, 3, TextId::CsvCellWholeNumber},
        {"zone number 249", [&](CsvFile& f) { set(f.zones, 2, u"249"); }, invalid, Z, 2, TextId::CsvCellWholeNumber},
        {"zone member is text", [&](CsvFile& f) { set(f.zones, 4, u"ch1"); }, invalid, Z, 4, TextId::CsvCellWholeNumber},
        {"zone line short", [&](CsvFile& f) { set(f.zones, 3, u"2"); }, invalid, Z, 5, TextId::CsvCellMissing},
        // Scan lists.
        {"scan priority channel is text", [&](CsvFile& f) { set(f.scanLists, 5, u"one"); }, invalid, S, 5,
         TextId::CsvCellWholeNumber},
        {"scan mode empty", [&](CsvFile& f) { set(f.scanLists, 4, u""); }, invalid, S, 4, TextId::CsvCellWholeNumber},
        {"scan member count cell 0", [&](CsvFile& f) { set(f.scanLists, 3, u"0"); }, invalid, S, 3,
         TextId::CsvCellWholeNumber},
        {"scan flag 5", [&](CsvFile& f) { set(f.scanLists, 17, u"5"); }, invalid, S, 17, TextId::CsvCellOnOff},
        {"scan line short", [&](CsvFile& f) { cut(f.scanLists, 20); }, invalid, S, 21, TextId::CsvCellMissing},
        // Digital contacts.
        {"contact id is text", [&](CsvFile& f) { set(f.contacts, 3, u"id"); }, invalid, C, 3, TextId::CsvCellWholeNumber},
        {"contact type empty", [&](CsvFile& f) { set(f.contacts, 4, u""); }, invalid, C, 4, TextId::CsvCellWholeNumber},
        {"contact entry 513", [&](CsvFile& f) { set(f.contacts, 1, u"513"); }, invalid, C, 1,
         TextId::CsvCellWholeNumber},
        {"contact type 300", [&](CsvFile& f) { set(f.contacts, 4, u"300"); }, invalid, C, 4, TextId::CsvCellWholeNumber},
        {"contact line short", [&](CsvFile& f) { cut(f.contacts, 2); }, invalid, C, 3, TextId::CsvCellMissing},
        // RX group lists.
        {"group list number is text", [&](CsvFile& f) { set(f.rxGroupLists, 2, u"G1"); }, invalid, G, 2,
         TextId::CsvCellWholeNumber},
        {"group list count empty", [&](CsvFile& f) { set(f.rxGroupLists, 3, u""); }, invalid, G, 3,
         TextId::CsvCellWholeNumber},
        {"group list 33", [&](CsvFile& f) { set(f.rxGroupLists, 2, u"33"); }, invalid, G, 2,
         TextId::CsvCellWholeNumber},
        {"group list line short", [&](CsvFile& f) { set(f.rxGroupLists, 3, u"3"); }, invalid, G, 5,
         TextId::CsvCellMissing},
        // Quick texts.
        {"quick text number is text", [&](CsvFile& f) { set(f.quickTexts, 2, u"first"); }, invalid, Q, 2,
         TextId::CsvCellWholeNumber},
        {"quick text number empty", [&](CsvFile& f) { set(f.quickTexts, 2, u""); }, invalid, Q, 2,
         TextId::CsvCellWholeNumber},
        {"quick text number 11", [&](CsvFile& f) { set(f.quickTexts, 2, u"11"); }, invalid, Q, 2,
         TextId::CsvCellWholeNumber},
        {"quick text line short", [&](CsvFile& f) { cut(f.quickTexts, 1); }, invalid, Q, 2, TextId::CsvCellMissing},
        {"quick text number used twice", [](CsvFile& f) { f.quickTexts.push_back({u"Again", u"1"}); }, invalid,
         CsvBlockRows({1, 1, 1, 1, 1, 1, 2, 1}).quickTextTitle + 3, 2, TextId::CsvCellNumberUsed},
        // DMR status messages.
        {"status code is text", [&](CsvFile& f) { set(f.status, 3, u"code"); }, invalid, M, 3,
         TextId::CsvCellWholeNumber},
        {"status number empty", [&](CsvFile& f) { set(f.status, 1, u""); }, invalid, M, 1, TextId::CsvCellWholeNumber},
        {"status code 70000", [&](CsvFile& f) { set(f.status, 3, u"70000"); }, invalid, M, 3,
         TextId::CsvCellWholeNumber},
        {"status line short", [&](CsvFile& f) { cut(f.status, 2); }, invalid, M, 3, TextId::CsvCellMissing},
        {"status number used twice", [](CsvFile& f) { f.status.push_back({u"1", u"T", u"6"}); }, invalid,
         CsvBlockRows({1, 1, 1, 1, 1, 1, 1, 2}).statusTitle + 3, 1, TextId::CsvCellNumberUsed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from a new file each time, so damage does not add up from case to case. The
        // configuration needs no renewal because a refused file leaves it as it was.
        CsvFile file = OneOfEach();
        c.damage(file);
        const CSV_IMPORT_RESULT_DATA result = ExpectRefusedUnchanged(file.Bytes(), c.textId);
        EXPECT_EQ(result.row, c.row);
        EXPECT_EQ(result.column, c.column);
        EXPECT_EQ(result.detailTextId, c.detail);
    }
}

// The case of the report: a header whose upper band limit is text changed
// the band to 136-0 MHz, and the program's own export of that was refused.
// Now the file is refused, and the program's own export always imports.
TEST_F(CsvImportTest, OwnExportImportsAfterARefusedFile)
{
    UseHeaderOfTheFiles();
    // The model is changed to another known one as well. The refusal still names column 4, so the
    // model cell was passed, and the radio's model must nevertheless remain what it was.
    CsvFile damaged = OneOfEach();
    damaged.header[1] = u"QV465";
    damaged.header[3] = u"470 MHz";
    const CSV_IMPORT_RESULT_DATA refused = ExpectRefusedUnchanged(damaged.Bytes(), TextId::CsvImportInvalid);
    EXPECT_EQ(refused.row, 1);
    EXPECT_EQ(refused.column, 4);
    EXPECT_DOUBLE_EQ(g_dRadioMaxRxFreq, 470.0);

    const std::u16string ownText = ExportCsvText(*config);
    const CSV_IMPORT_RESULT_DATA again = ImportCsvBytes(*config, CsvFile::Encode(ownText));
    ASSERT_TRUE(again.ok) << "row " << again.row << " column " << again.column;
    // Exporting a second time and comparing the texts covers all that the file format carries,
    // without a list of fields to keep up to date.
    EXPECT_TRUE(ExportCsvText(*config) == ownText) << "the lists come back as they were exported";
    EXPECT_DOUBLE_EQ(g_dRadioMinRxFreq, 400.0);
    EXPECT_DOUBLE_EQ(g_dRadioMaxRxFreq, 470.0);
    EXPECT_EQ(g_strRadioModel, u"QL665");
    EXPECT_EQ(g_nRadioFreqNo, 3);
}

// ---------------------------------------------------------------------------
// Spreadsheet quoting

// The file the spreadsheet fixtures were saved from: one record of every
// list, three names and a text that hold quote marks, one at its start.
CsvFile WithQuoteMarks()
{
    // Index 11 is column 12, the channel name. The zone name begins with a quote mark, so it needs
    // quoting even in the program's own file; the others hold the mark inside and are quoted only
    // by the spreadsheet.
    CsvFile file = OneOfEach();
    file.digital.front()[11] = u"Tower \"A\"";
    file.zones = {ListLine(u"\"North\" zone", 1, {1})};
    file.contacts = {{u"1", u"Say \"hi\"", u"5", u"0"}};
    file.quickTexts = {{u"She said \"go\"", u"1"}};
    return file;
}

std::filesystem::path CsvFixture(const char* name)
{
    // The fixtures are found relative to the resources directory compiled into the tests, so the
    // working directory does not matter.
    return std::filesystem::path(RADIO_RESOURCES_DIR) / ".." / "tests" / "model" / "fixtures" / name;
}

std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first argument keep the line from being parsed as a
    // function declaration. A file that cannot be opened gives an empty string, which is why the
    // caller checks for that.
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A spreadsheet's save of the file (Python's csv module, tab dialect, as
// tests/model/fixtures/spreadsheet_csv.py writes it from the file itself)
// quotes every cell that holds a quote mark, or every cell: both read as the
// file they were saved from, names and texts without the quoting.
TEST_F(CsvImportTest, SpreadsheetSavesOfTheFileReadAsTheFileItself)
{
    const std::string own = WithQuoteMarks().Bytes();
    // With the variable set the test writes the source file for the fixtures into that folder and
    // stops there. After a change to WithQuoteMarks this has to be run and the fixtures made
    // again, or the comparison below will not hold.
    if (const char* dir = std::getenv("RADIO_WRITE_CSV_FIXTURES")) {
        std::ofstream(std::filesystem::path(dir) / "lists_own.csv", std::ios::binary) << own;
        GTEST_SKIP() << "wrote lists_own.csv";
    }
    ASSERT_TRUE(ImportCsvBytes(*config, own).ok);
    // The state after importing the program's own form of the file is the yardstick; the name
    // checks below make sure that this yardstick itself is right.
    const std::string expected = Snapshot();
    const CHANNEL_DATA& channel = config->m_Channels[0];
    EXPECT_EQ(std::u16string(channel.name, std::find(std::begin(channel.name), std::end(channel.name), u'\0')),
              u"Tower \"A\"");
    EXPECT_EQ(std::u16string(config->m_Zones[0].name,
                             std::find(std::begin(config->m_Zones[0].name), std::end(config->m_Zones[0].name), u'\0')),
              u"\"North\" zone");
    const DIGITAL_CONTACT_DATA& contact = config->m_DigitalContacts[0];
    EXPECT_EQ(std::u16string(contact.name, std::find(std::begin(contact.name), std::end(contact.name), u'\0')),
              u"Say \"hi\"");

    for (const char* fixture : {"lists_excel_tab.csv", "lists_quote_all.csv"}) {
        SCOPED_TRACE(fixture);
        const std::string saved = FileBytes(CsvFixture(fixture));
        ASSERT_FALSE(saved.empty());
        // Guards the fixtures: a copy identical to the program's own file would pass the import
        // and prove nothing about quoting.
        ASSERT_NE(saved, own) << "the spreadsheet quoted some cells";
        // Overwrites the channels of the earlier import, so that an import which stored no
        // channels could not pass on what was left over.
        std::memset(static_cast<void*>(config->m_Channels), 0x11, sizeof config->m_Channels);
        const CSV_IMPORT_RESULT_DATA result = ImportCsvBytes(*config, saved);
        ASSERT_TRUE(result.ok) << "row " << result.row << ", column " << result.column << ", text "
                               << result.detailTextId;
        EXPECT_TRUE(Snapshot() == expected) << "the lists differ from the file's own";
    }
}

// The program's own file reads back as it was written, names that start with
// a quote mark or hold a TAB included; a quoted cell a spreadsheet would not
// write refuses the file at its row and column.
TEST_F(CsvImportTest, QuotedCellsOfTheOwnExportReadBackAndBadQuotingIsRefused)
{
    UseHeaderOfTheFiles();
    ASSERT_TRUE(ImportCsvBytes(*config, OneOfEach().Bytes()).ok);
    // Covers a mark at both ends, a mark alone, a TAB inside the name, marks only in the middle,
    // two marks and nothing else, and a name that needs no quoting.
    const std::u16string names[] = {u"\"Quoted\"", u"\"", u"Tab\there", u"a \"b\" c", u"\"\"", u"plain"};
    for (const std::u16string& name : names) {
        SCOPED_TRACE(std::string(name.begin(), name.end()));
        SetName(config->m_Zones[0].name, 17, name);
        SetName(config->m_DigitalContacts[0].name, 17, name);
        const std::u16string text = ExportCsvText(*config);
        ASSERT_TRUE(ImportCsvBytes(*config, CsvFile::Encode(text)).ok);
        EXPECT_EQ(std::u16string(config->m_Zones[0].name, std::find(std::begin(config->m_Zones[0].name),
                                                                     std::end(config->m_Zones[0].name), u'\0')),
                  name);
        EXPECT_TRUE(ExportCsvText(*config) == text) << "the file comes back byte for byte";
    }
    // A name without a quote mark at its start is written as it stands.
    SetName(config->m_Zones[0].name, 17, u"a \"b\" c");
    // The line feed before and the TAB after the name show that no quote marks were put around it.
    // The 1 that follows is the zone number.
    EXPECT_NE(ExportCsvText(*config).find(u"\na \"b\" c\t1\t"), std::u16string::npos);

    // The imports above have set the flag, and ExpectRefusedUnchanged needs it clear.
    g_bConfigModified = false;
    const int Z = CsvBlockRows({1, 1, 1, 1, 1, 1, 1, 1}).zoneTitle + 2;
    struct Case
    {
        const char* what;
        std::u16string cell;
        int detail;
        std::vector<std::u16string> args;
    } cases[] = {
        {"a quoted cell not closed", u"\"North zone", TextId::CsvCellQuote, {}},
        {"text after the closing quote mark", u"\"North\" zone", TextId::CsvCellTextAfterQuote, {u" zone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::u16string text = OneOfEach().Text();
        // The cell is replaced in the finished text because CsvCellText would quote it properly if
        // it went through CsvFile. The match starts at the line feed before the row, so the name
        // "Z" is the one character at at + 1.
        const std::size_t at = text.find(u"\nZ\t1\t");
        ASSERT_NE(at, std::u16string::npos);
        text.replace(at + 1, 1, c.cell);
        const CSV_IMPORT_RESULT_DATA result = ExpectRefusedUnchanged(CsvFile::Encode(text), TextId::CsvImportInvalid);
        EXPECT_EQ(result.row, Z);
        EXPECT_EQ(result.column, 1);
        EXPECT_EQ(result.detailTextId, c.detail);
        EXPECT_EQ(result.detailArgs, c.args);
    }
}

// A file a spreadsheet saved with another separator is refused for that
// separator, whether its cells are quoted or not, and so is a row split so
// in a file of TABs: never for a quote mark or a number it seems to lack.
TEST_F(CsvImportTest, AnotherSeparatorIsNamedWhateverTheQuoting)
{
    UseHeaderOfTheFiles();
    const std::u16string text = OneOfEach().Text();
    // Each row's cells quoted (as a spreadsheet's "quote all text cells"
    // does) and joined by sep.
    const auto requoted = [&text](char16_t sep, bool quote) {
        std::u16string out;
        std::size_t pos = 0;
        while (pos < text.size()) {
            std::size_t end = text.find(u"\r\n", pos);
            if (end == std::u16string::npos)
                end = text.size();
            std::u16string_view line(text.data() + pos, end - pos);
            // Steps over the CR LF. If no line end was found, end is the length of the text and
            // pos goes past it, which ends the loop.
            pos = end + 2;
            bool first = true;
            while (!line.empty()) {
                const std::size_t tab = line.find(u'\t');
                const std::u16string_view cell = line.substr(0, tab);
                if (!first)
                    out += sep;
                first = false;
                out += quote ? u"\"" + std::u16string(cell) + u"\"" : std::u16string(cell);
                if (tab == std::u16string_view::npos)
                    break;
                line.remove_prefix(tab + 1);
            }
            out += u"\r\n";
        }
        return out;
    };
    // One record row split at semicolons, the rest as written.
    std::u16string oneRow = text;
    // Finds the zone line; the replacement runs from there to its CR, so all TABs of this one row
    // become semicolons and the other rows keep theirs. The refusal must therefore name the zone's
    // row and not row 1.
    const std::size_t at = oneRow.find(u"\nZ\t1\t");
    ASSERT_NE(at, std::u16string::npos);
    const std::size_t end = oneRow.find(u'\r', at);
    std::replace(oneRow.begin() + static_cast<long>(at), oneRow.begin() + static_cast<long>(end), u'\t', u';');
    const int zoneRow = CsvBlockRows({1, 1, 1, 1, 1, 1, 1, 1}).zoneTitle + 2;
    // The name of the separator is itself a text of the language file and reaches the result as an
    // argument. Without these entries there would be no "semicolons" or "commas" to compare with.
    LanguageFolder texts({{TextId::CsvSeparatorNotTab, u"split at %1"},
                          {TextId::CsvSeparatorSemicolons, u"semicolons"},
                          {TextId::CsvSeparatorCommas, u"commas"}});
    const struct
    {
        const char* what;
        std::u16string text;
        int row;
        const char16_t* name;
    } cases[] = {
        {"semicolons, every cell quoted", requoted(u';', true), 1, u"semicolons"},
        {"semicolons, no cell quoted", requoted(u';', false), 1, u"semicolons"},
        {"commas, every cell quoted", requoted(u',', true), 1, u"commas"},
        {"one row split at semicolons", oneRow, zoneRow, u"semicolons"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CSV_IMPORT_RESULT_DATA result = ExpectRefusedUnchanged(CsvFile::Encode(c.text), TextId::CsvImportInvalid);
        EXPECT_EQ(result.row, c.row);
        // Column 1, because a row without the expected TABs is one single cell.
        EXPECT_EQ(result.column, 1);
        EXPECT_EQ(result.detailTextId, TextId::CsvSeparatorNotTab);
        EXPECT_EQ(result.detailArgs, std::vector<std::u16string>{c.name});
    }
}

// The message names the row, the column and what the cell needs.
TEST_F(CsvImportTest, TheMessageNamesTheCell)
{
    LanguageFolder texts({{TextId::CsvImportInvalid, u"Not imported."},
                          {TextId::CsvImportCellPlace, u"Row %1, column %2: %3"},
                          {TextId::CsvCellWholeNumber, u"a number from %1 to %2, not \"%3\"."},
                          {TextId::CsvCellOnOff, u"0 or 1, not \"%1\"."},
                          {TextId::CsvEncodingEightBit, u"Saved as 8-bit text."}});
    CsvFile file = OneOfEach();
    // Index 7 is column 8, the colour code, and the digital record is row 5. The limits 0 and 255
    // in the message are given by the cell's check, and the wrong text is quoted as it was read.
    file.digital.front()[7] = u"x9";
    CSV_IMPORT_RESULT_DATA result = ImportCsvBytes(*config, file.Bytes());
    ASSERT_FALSE(result.ok);
    EXPECT_EQ(CsvImportMessage(result), u"Not imported.\nRow 5, column 8: a number from 0 to 255, not \"x9\".");
    file = OneOfEach();
    // The cell's own text looks like a placeholder. It has to appear in the message as it stands
    // and must not be filled in a second time when the reason is placed into the row and column
    // text.
    file.digital.front()[4] = u"%1";
    result = ImportCsvBytes(*config, file.Bytes());
    EXPECT_EQ(CsvImportMessage(result), u"Not imported.\nRow 5, column 5: 0 or 1, not \"%1\".");
    // A file refused as a whole names no cell, only why.
    result = ImportCsvBytes(*config, std::string("no mark"));
    EXPECT_EQ(CsvImportMessage(result), u"Not imported.\nSaved as 8-bit text.");
    // A reason without its text in the language file adds no empty line.
    result = ImportCsvBytes(*config, std::string("\xFE\xFF\0a", 4));
    // The big-endian reason has no entry in the texts above, so the message is the general
    // sentence alone, without a line feed after it. The length 4 passed with the bytes is needed
    // because they include a zero.
    EXPECT_EQ(CsvImportMessage(result), u"Not imported.");
}

} // namespace
