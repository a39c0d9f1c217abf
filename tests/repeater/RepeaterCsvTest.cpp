// Repeater CSV export and import, template copy and paste.
#include "repeater/RepeaterFixture.h"

#include <filesystem>
#include <sys/stat.h>
#include <functional>
#include <set>

#include "common/TextIdsCommon.h"
#include "common/TextIdsModel.h"
#include "common/TextIdsRepeater.h"
#include "model/CsvImport.h"
#include "model/Records.h"
#include "repeater/RepeaterCsv.h"

namespace repeater_test {
namespace {

constexpr char kCrLf[] = "\r\n";

// An ASCII text as the CSV file holds it: FF FE, then UTF-16LE.
std::string Utf16File(const std::string& text)
{
    std::string bytes("\xFF\xFE", 2);
    for (char c : text) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// An ASCII text as UTF-32, big- or little-endian, with or without its mark.
std::string Utf32File(const std::string& text, bool bigEndian, bool mark)
{
    std::string bytes = !mark ? std::string() : bigEndian ? std::string("\0\0\xFE\xFF", 4) : std::string("\xFF\xFE\0\0", 4);
    for (char c : text)
        bytes += bigEndian ? std::string("\0\0\0", 3) + c : c + std::string("\0\0\0", 3);
    return bytes;
}

// The text of a UTF-16LE file after its byte-order mark (ASCII expected).
std::string FileText(const std::string& bytes)
{
    std::string text;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        text += bytes[i];
    return text;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t pos = 0;
    for (std::size_t end; (end = text.find(kCrLf, pos)) != std::string::npos; pos = end + 2)
        lines.push_back(text.substr(pos, end - pos));
    lines.push_back(text.substr(pos));
    return lines;
}

// A text as the CSV or template file holds it: FF FE, then UTF-16LE.
std::string Utf16FileOf(std::u16string_view text)
{
    std::string bytes("\xFF\xFE", 2);
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

std::u16string FileTextOf(const std::string& bytes)
{
    std::u16string text;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
    return text;
}

// A CSV text written again as Python's csv module writes what its reader
// read from it: every cell quoted (QUOTE_ALL), or every cell but numbers
// (QUOTE_NONNUMERIC over cells read as numbers, as a spreadsheet's "quote
// text cells" does). The comma that ends a line opens an empty last cell, as
// for the reader; an empty line stays empty.
std::u16string Requote(std::u16string_view text, bool numbersBare)
{
    const auto isNumber = [](std::u16string_view cell) {
        bool digit = false;
        int points = 0;
        for (std::size_t i = 0; i < cell.size(); ++i) {
            const char16_t c = cell[i];
            if (c >= u'0' && c <= u'9')
                digit = true;
            else if (c == u'.')
                ++points;
            else if (!(c == u'-' && i == 0))
                return false;
        }
        return digit && points <= 1;
    };
    std::u16string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find(u"\r\n", pos);
        if (end == std::u16string_view::npos)
            end = text.size();
        const std::u16string_view line = text.substr(pos, end - pos);
        pos = end + 2;
        std::vector<std::u16string> cells;
        std::size_t i = 0;
        while (!line.empty()) {
            std::u16string cell;
            if (i < line.size() && line[i] == u'"') {
                for (++i; i < line.size(); ++i) {
                    if (line[i] == u'"' && i + 1 < line.size() && line[i + 1] == u'"')
                        cell += line[i++];
                    else if (line[i] == u'"')
                        break;
                    else
                        cell += line[i];
                }
                ++i;
            } else {
                while (i < line.size() && line[i] != u',')
                    cell += line[i++];
            }
            cells.push_back(cell);
            if (i >= line.size())
                break;
            ++i;  // the comma: a cell follows, empty at the line's end
            if (i == line.size()) {
                cells.emplace_back();
                break;
            }
        }
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (c > 0)
                out += u',';
            if (numbersBare && isNumber(cells[c])) {
                out += cells[c];
                continue;
            }
            out += u'"';
            for (char16_t ch : cells[c]) {
                out += ch;
                if (ch == u'"')
                    out += u'"';
            }
            out += u'"';
        }
        out += u"\r\n";
    }
    return out;
}

std::string Row(const std::string& name, int type, std::uint32_t send, std::uint32_t receive)
{
    return name + "," + std::to_string(type) + "," + std::to_string(send) + "," + std::to_string(receive)
           + ",2,1,3,1,23,885,2,31,1000,1,4,0,0,1,";
}

std::u16string WideRow(std::u16string_view name, int type, std::uint32_t send, std::uint32_t receive)
{
    return std::u16string(name) + AsciiToWide(Row("", type, send, receive));
}

struct CsvParts
{
    std::string header = "Repeater,ECX6585,400,470,1,2.53,";
    std::string common = "COMMON_BEGIN,555,1,100,200,300,400,500,COMMON_END";
    std::string net = "NET_BEGIN,1,10.0.0.2,255.0.0.0,10.0.0.1,0,10.0.0.9,7000,7001,NET_END";
    std::string captions = "Name,Type,TX,RX,Power,Width,CC,a,b,c,d,e,f,";
    std::vector<std::string> rows;
    std::string end = "CHANNEL_END";

    std::string Text() const
    {
        std::string t = header + kCrLf + kCrLf + "General," + kCrLf + common + kCrLf + kCrLf + "Network," + kCrLf
                        + net + kCrLf + kCrLf + "CHANNEL_BEGIN" + kCrLf + captions + kCrLf;
        for (const std::string& row : rows)
            t += row + kCrLf;
        return t + end + kCrLf;
    }
};

class RepeaterCsvTest : public RepeaterFixture
{
protected:
    void SetUp() override
    {
        RepeaterFixture::SetUp();
        g_pRepeaterData->FillDefaults();
        REPEATER_MODEL_INFO_DATA info{2, 20, u"ECX6585", 1, 400000000, 470000000};
        ASSERT_TRUE(g_pRepeaterData->SetModelInfo(info));
    }

    std::u16string PathOf(const std::string& name) const { return (m_Dir / name).u16string(); }

    bool Import(const std::string& text)
    {
        WriteFile(m_Dir / "in.csv", Utf16File(text));
        return g_pRepeaterData->ImportCsv(PathOf("in.csv"));
    }

    // Every value the CSV carries: the model name and band, the serial number, work
    // mode and hang times, the network block and the 18 columns of each channel.
    static std::map<std::string, std::string> CarriedValues()
    {
        std::map<std::string, std::string> values;
        auto put = [&values](const std::string& section, const char* key) {
            values[section + "/" + key] = Value(section, key).value_or("(missing)");
        };
        for (const char* key : {"freqno", "freqmin", "freqmax", "model"})
            put("SECTION_MODEL", key);
        for (const char* key : {"sn", "workmode", "group_hangtime", "prv_hangtime", "emerg_hangtime", "hangtime", "sit"})
            put("SECTION_COMMON", key);
        for (const char* key : {"use_dhcp", "local_ip", "mask_ip", "gateway_ip", "use_as_server", "server_ip",
                                "server_port", "local_port"})
            put("SECTION_NETSET", key);
        const int count = g_pRepeaterData->GetChannelCount();
        values["channels"] = std::to_string(count);
        for (int n = 0; n < count; ++n)
            for (const char* key : kRepeaterCsvChannelKeys)
                put("SECTION_CHN" + std::to_string(n), key);
        return values;
    }

    // The document saved as the program saves it, checked and opened again
    // as Open opens a repeater file.
    void SaveAndOpenAgain(const std::string& name)
    {
        g_pRepeaterIni->fileName = PathOf(name);
        ASSERT_TRUE(SaveIniFile(g_pRepeaterIni));
        EXPECT_EQ(RepeaterFileRefusal(PathOf(name)), u"");
        ReplaceRepeaterDocument(LoadIniFile(PathOf(name)));
        g_pRepeaterData->FillDefaults();
    }

    static std::vector<std::u16string> ChannelNames()
    {
        std::vector<std::u16string> names;
        for (int n = 0; n < g_pRepeaterData->GetChannelCount(); ++n)
            names.push_back(NameOf(g_RepeaterChannels[n]));
        return names;
    }
};

TEST_F(RepeaterCsvTest, ExportWritesTheBlocksLineByLine)
{
    ASSERT_TRUE(g_pRepeaterData->ExportCsv(PathOf("out.csv")));
    const std::string bytes = ReadFile(m_Dir / "out.csv");
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    const std::vector<std::string> lines = Lines(FileText(bytes));

    const std::string version = WideToUtf8(std::u16string_view(kConfigVersionText).substr(1));
    const std::vector<std::string> expected = {
        ",ECX6585,400,470,1," + version + ",",
        "",
        "General,Version,Device,Language,Alone,Network,Mode,Vocoder,Repeater,Group hang,Private hang,"
        "Emergency hang,Call hang,",
        "COMMON_BEGIN,123456,0,4000,4000,4000,4000,4000,COMMON_END",
        "",
        "Network settings,DHCP,IP,Mask,Gateway,Server,Server IP,Server port,Local port,",
        "NET_BEGIN,0,192.168.1.100,255.255.255.0,192.168.1.1,2,192.168.1.180,10405,10405,NET_END",
        "",
        "CHANNEL_BEGIN",
        "Name,Type,TX,RX,Power,Width,CC,TX CSS,TX DCS,TX CTCSS,RX CSS,RX DCS,RX CTCSS,",
        "Channel 1,1,410012500,400012500,1,0,1,0,0,0,0,0,0,0,0,0,0,0,",
        "CHANNEL_END",
        "",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(RepeaterCsvTest, ExportThenImportOfTheDefaultConfigurationKeepsItsValues)
{
    ASSERT_EQ(g_pRepeaterData->AddChannel(2), 1);
    ASSERT_EQ(g_pRepeaterData->AddChannel(3), 2);
    std::map<std::string, std::string> expected = AllValues();
    ASSERT_TRUE(g_pRepeaterData->ExportCsv(PathOf("round.csv")));

    // Change what the file holds, so the import has something to restore.
    ASSERT_TRUE(g_pRepeaterData->SetSerialNumber(u"777"));
    ASSERT_TRUE(SetRepeaterText("SECTION_NETSET", "local_ip", u"10.9.9.9"));
    ASSERT_TRUE(SetRepeaterText("SECTION_NETSET", "server_port", u"1"));
    ASSERT_TRUE(g_pRepeaterData->SetHangTimes(1, 2, 3, 4, 5));
    ASSERT_TRUE(g_pRepeaterData->RenameChannel(1, u"Changed"));

    ASSERT_TRUE(g_pRepeaterData->ImportCsv(PathOf("round.csv")));

    // What the import cannot carry: workmode is added, and the channel
    // fields the file has no column for become 0.
    expected["SECTION_COMMON/workmode"] = "0";
    expected["SECTION_CHN0/digital_encrypt_type"] = "0";
    expected["SECTION_CHN0/digital_encrypt_key_id"] = "0";
    for (const char* section : {"SECTION_CHN1/", "SECTION_CHN2/"}) {
        const std::string s = section;
        expected[s + "sql"] = "0";
        expected[s + "analog_type"] = "0";
        expected[s + "analog_encrypt_type"] = "0";
        expected[s + "analog_encrypt_data"] = "0";
        expected.erase(s + "n5tone_sys");  // not written once analog_type is 0
    }
    expected["SECTION_CHN2/digital_encrypt_type"] = "0";
    expected["SECTION_CHN2/digital_encrypt_key_id"] = "0";
    EXPECT_EQ(AllValues(), expected);
    EXPECT_EQ(g_pRepeaterData->GetChannelCount(), 3);
}

// With the language files the program ships, the file the export writes is
// one the import takes back: a filled document exported and imported into a
// fresh one comes back with every value the file carries.
TEST_F(RepeaterCsvTest, ShippedLanguagesExportAFileThatImportsBackWhole)
{
    // The numbered texts as well: the file's first line starts with one.
    std::filesystem::copy_file(std::filesystem::path(RADIO_RESOURCES_DIR) / "language(005).sys",
                               m_Dir / "language(005).sys");
    for (const char* file : {"lang_en.txt", "lang_ch.txt"}) {
        SCOPED_TRACE(file);
        FreeIniDocument(g_LangTextDoc);
        delete g_LangTextDoc;
        g_LangTextDoc = LoadIniFile((std::filesystem::path(RADIO_RESOURCES_DIR) / "language" / file).u16string());
        ASSERT_NE(g_LangTextDoc, nullptr);

        // A filled document: channels of every type with tones, widths,
        // keys and names of their own, and common and network values.
        LoadDocument(u"");
        std::fill(std::begin(g_RepeaterChannels), std::end(g_RepeaterChannels), REPEATER_CHANNEL_DATA{});
        g_pRepeaterData->FillDefaults();
        REPEATER_MODEL_INFO_DATA info{2, 0, u"ECX6585", 1, 400000000, 470000000};
        ASSERT_TRUE(g_pRepeaterData->SetModelInfo(info));
        ASSERT_EQ(g_pRepeaterData->AddChannel(REPEATER_CHANNEL_ANALOG), 1);
        ASSERT_EQ(g_pRepeaterData->AddChannel(REPEATER_CHANNEL_MIXED), 2);
        ASSERT_EQ(g_pRepeaterData->AddChannel(REPEATER_CHANNEL_DIGITAL), 3);
        for (int n = 0; n < 4; ++n) {
            REPEATER_CHANNEL_DATA c = *g_pRepeaterData->GetChannel(n);
            const std::u16string name = u"Site " + AsciiToWide(std::to_string(n + 1));
            std::fill(std::begin(c.chn_name), std::end(c.chn_name), u'\0');
            std::copy(name.begin(), name.end(), c.chn_name);
            c.send_freq = 450000000u + 12500u * static_cast<std::uint32_t>(n);
            c.recv_freq = 440000000u + 25000u * static_cast<std::uint32_t>(n);
            c.pow_level = static_cast<std::uint8_t>(n % 2);
            c.band_width = static_cast<std::uint8_t>((n + 1) % 2);
            c.cc = static_cast<std::uint8_t>(n + 3);
            c.css_type_tx = static_cast<std::uint8_t>(n % 4);
            c.cdcss_code_tx = static_cast<std::uint16_t>(023 + n);
            c.ctcss_freq_tx = static_cast<std::uint16_t>(670 + 100 * n);
            c.css_type_rx = static_cast<std::uint8_t>((n + 1) % 4);
            c.cdcss_code_rx = static_cast<std::uint16_t>(0754 - n);
            c.ctcss_freq_rx = static_cast<std::uint16_t>(2503 - 10 * n);
            c.ctc_dcs_type_rx = static_cast<std::uint8_t>(n % 2);
            c.rxcss_group_id = static_cast<std::uint8_t>(n);
            c.digital_encrypt_key_id_1 = static_cast<std::uint8_t>(n + 1);
            c.digital_encrypt_key_id_2 = static_cast<std::uint8_t>(n + 5);
            c.txcss_mode = static_cast<std::uint8_t>(n % 2);
            g_pRepeaterData->SetChannel(c, n);
        }
        ASSERT_TRUE(g_pRepeaterData->SetSerialNumber(u"A1B2C3"));
        g_pRepeaterData->SetWorkMode(1);
        ASSERT_TRUE(g_pRepeaterData->SetHangTimes(1500, 2500, 3500, 4500, 500));
        ASSERT_TRUE(SetRepeaterText("SECTION_NETSET", "use_dhcp", u"1"));
        ASSERT_TRUE(SetRepeaterText("SECTION_NETSET", "local_ip", u"10.20.30.40"));
        ASSERT_TRUE(SetRepeaterText("SECTION_NETSET", "server_port", u"20000"));
        ASSERT_TRUE(SetRepeaterText("SECTION_NETSET", "local_port", u"20001"));
        const std::map<std::string, std::string> filled = CarriedValues();
        ASSERT_EQ(filled.at("channels"), "4");
        ASSERT_TRUE(g_pRepeaterData->ExportCsv(PathOf("round.csv")));

        // A fresh document, as a new configuration starts, takes the file back.
        LoadDocument(u"");
        std::fill(std::begin(g_RepeaterChannels), std::end(g_RepeaterChannels), REPEATER_CHANNEL_DATA{});
        g_pRepeaterData->AddModelSection();
        g_pRepeaterData->FillDefaults();
        ASSERT_NE(CarriedValues(), filled);
        ASSERT_TRUE(g_pRepeaterData->ImportCsv(PathOf("round.csv")));
        const std::map<std::string, std::string> imported = CarriedValues();
        EXPECT_EQ(imported.size(), filled.size());
        for (const auto& [key, value] : filled) {
            const auto it = imported.find(key);
            EXPECT_EQ(it != imported.end() ? it->second : "(not imported)", value) << key;
        }
    }
}

TEST_F(RepeaterCsvTest, ImportStoresModelCommonNetworkAndChannels)
{
    CsvParts csv;
    csv.header = "Repeater,VANTRO_REPEATER,136,174,0,2.53,";
    csv.rows = {Row("North", 2, 150000000, 145000000), Row("South", 3, 160000000, 155000000)};
    ASSERT_TRUE(Import(csv.Text()));

    REPEATER_MODEL_INFO_DATA info{};
    ASSERT_TRUE(g_pRepeaterData->ReadModelInfo(info, u" "));
    EXPECT_EQ(info.freqmin, 136000000u);
    EXPECT_EQ(info.freqmax, 174000000u);
    EXPECT_EQ(info.freqno, 0);
    EXPECT_EQ(info.subtype, 20);
    EXPECT_EQ(Value("SECTION_MODEL", "model"), "VANTRO_REPEATER");
    EXPECT_EQ(Value("SECTION_COMMON", "sn"), "555");
    EXPECT_EQ(Value("SECTION_COMMON", "workmode"), "1");
    EXPECT_EQ(Value("SECTION_COMMON", "sit"), "500");
    EXPECT_EQ(Value("SECTION_NETSET", "use_dhcp"), "1");
    EXPECT_EQ(Value("SECTION_NETSET", "gateway_ip"), "10.0.0.1");
    EXPECT_EQ(Value("SECTION_NETSET", "server_ip"), "10.0.0.9");
    EXPECT_EQ(Value("SECTION_NETSET", "local_port"), "7001");
    EXPECT_EQ(Value("SECTION_NETSET", "dns"), "0.0.0.0");  // not in the file: kept

    EXPECT_EQ(ChannelNames(), (std::vector<std::u16string>{u"North", u"South"}));
    const REPEATER_CHANNEL_DATA& south = g_RepeaterChannels[1];
    EXPECT_EQ(south.type, REPEATER_CHANNEL_MIXED);
    EXPECT_EQ(south.send_freq, 160000000u);
    EXPECT_EQ(south.recv_freq, 155000000u);
    EXPECT_EQ(south.pow_level, 2);
    EXPECT_EQ(south.band_width, 1);
    EXPECT_EQ(south.cc, 3);
    EXPECT_EQ(south.css_type_tx, 1);
    EXPECT_EQ(south.cdcss_code_tx, 23);
    EXPECT_EQ(south.ctcss_freq_tx, 885);
    EXPECT_EQ(south.css_type_rx, 2);
    EXPECT_EQ(south.cdcss_code_rx, 31);
    EXPECT_EQ(south.ctcss_freq_rx, 1000);
    EXPECT_EQ(south.ctc_dcs_type_rx, 1);
    EXPECT_EQ(south.rxcss_group_id, 4);
    EXPECT_EQ(south.txcss_mode, 1);
    // The key area was reset by the defaults that follow an import.
    EXPECT_EQ(m_Machine->m_RepeaterKeys.keys[0].id, 1);
}

// The repeater has 64 channels: a file of more channel rows is refused at the
// first row it has no channel for, rather than losing the rows after it.
TEST_F(RepeaterCsvTest, RowsPastTheSixtyFourChannelsRefuseTheFileAtTheFirstOfThem)
{
    constexpr int kFirstRow = 11;  // the line of the first channel row
    const auto rows = [](int count) {
        CsvParts csv;
        for (int i = 0; i < count; ++i)
            csv.rows.push_back(Row("R" + std::to_string(i), 1 + i % 3, 410000000, 400000000 + 12500 * i));
        return csv;
    };
    struct Case
    {
        const char* what;
        CsvParts csv;
        int refusedRow;  // 0: accepted
    } cases[] = {
        {"64 rows", rows(64), 0},
        {"65 rows", rows(65), kFirstRow + 64},
        {"640 rows", rows(640), kFirstRow + 64},
        {"64 channels and a row of type 0", [&] {
             CsvParts csv = rows(64);
             csv.rows.insert(csv.rows.begin() + 10, "Skipped,0,1,2,3,4,5,6,7,8,9,10,11,");
             return csv;
         }(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadDocument(u"");
        g_pRepeaterData->FillDefaults();
        const std::u16string before = DocumentText();
        WriteFile(m_Dir / "in.csv", Utf16File(c.csv.Text()));
        CSV_IMPORT_RESULT_DATA result;
        const bool imported = g_pRepeaterData->ImportCsv(PathOf("in.csv"), &result);
        if (c.refusedRow == 0) {
            ASSERT_TRUE(imported);
            EXPECT_EQ(g_pRepeaterData->GetChannelCount(), 64);
            EXPECT_EQ(NameOf(g_RepeaterChannels[63]), u"R63");
            continue;
        }
        EXPECT_FALSE(imported);
        EXPECT_EQ(result.row, c.refusedRow);
        EXPECT_EQ(result.column, 1);
        EXPECT_EQ(result.detailTextId, TextId::RepeaterCsvTooManyChannels);
        EXPECT_EQ(result.detailArgs, (std::vector<std::u16string>{u"64", u"65"}));
        EXPECT_EQ(DocumentText(), before);
    }
}

// A file the disk cannot give whole, or that holds no text, is refused with
// why, and nothing changes; the program goes on.
TEST_F(RepeaterCsvTest, AFolderAnEmptyCutOrUnreadableFileIsRefusedWithWhy)
{
    CsvParts csv;
    csv.rows = {Row("A", 1, 410000000, 400000000)};
    const std::string good = Utf16File(csv.Text());
    std::filesystem::create_directory(m_Dir / "folder.csv");
    WriteFile(m_Dir / "empty.csv", "");
    WriteFile(m_Dir / "odd.csv", good.substr(0, good.size() - 1));
    WriteFile(m_Dir / "cut.csv", good.substr(0, good.size() - 8));
    struct Case
    {
        const char* what;
        std::u16string path;
        int detail;
    } cases[] = {
        {"a folder", PathOf("folder.csv"), TextId::FileReadFolder},
        {"a file the disk fails to read", u"/proc/self/mem", TextId::FileReadDiskError},
        {"a missing file", PathOf("none.csv"), TextId::FileReadCannotOpen},
        {"an empty file", PathOf("empty.csv"), TextId::FileReadEmpty},
        {"a file cut inside a character", PathOf("odd.csv"), TextId::CsvEncodingCut},
        {"a file cut before its last line", PathOf("cut.csv"), TextId::RepeaterCsvNoLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::u16string before = DocumentText();
        CSV_IMPORT_RESULT_DATA result;
        result.ok = true;
        EXPECT_FALSE(g_pRepeaterData->ImportCsv(c.path, &result));
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.textId, TextId::RepeaterCsvInvalid);
        EXPECT_EQ(result.detailTextId, c.detail);
        EXPECT_EQ(DocumentText(), before);
    }
    // The message says it in words.
    UseShippedNumberedTexts();
    CSV_IMPORT_RESULT_DATA result;
    ASSERT_FALSE(g_pRepeaterData->ImportCsv(PathOf("folder.csv"), &result));
    EXPECT_NE(CsvImportMessage(result).find(u"folder"), std::u16string::npos) << Utf8(CsvImportMessage(result));
}

// A file saved in another encoding or with another separator is refused by
// what it is, not by a line its text seems to lack: a file a spreadsheet
// saved with semicolons, its cells quoted, for its separator; a quoted cell
// holding a line break for that line break, text after a closing quote mark
// for that text; only a quote mark no line closes is one whose closing mark
// is missing.
TEST_F(RepeaterCsvTest, AnotherEncodingOrSeparatorIsNamed)
{
    UseShippedNumberedTexts();
    CsvParts csv;
    csv.rows = {Row("A", 1, 410000000, 400000000), Row("B", 2, 420000000, 410000000)};
    const std::string text = csv.Text();
    const auto bigEndian = [](const std::string& ascii) {
        std::string bytes;
        for (char c : ascii) {
            bytes += '\0';
            bytes += c;
        }
        return bytes;
    };
    std::string tabs = text;
    std::replace(tabs.begin(), tabs.end(), ',', '\t');
    std::string semicolons = text;
    std::replace(semicolons.begin(), semicolons.end(), ',', ';');
    std::string crOnly;  // every CR LF as CR alone
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\n' && i > 0 && text[i - 1] == '\r'))
            crOnly += text[i];
    std::string lfOnly;  // every CR LF as LF alone: still lines
    for (char c : text)
        if (c != '\r')
            lfOnly += c;
    // Every cell quoted, then the commas between cells made semicolons (or
    // TABs).
    const auto quotedWith = [&text](char16_t separator) {
        std::u16string quoted = Requote(AsciiToWide(text), false);
        for (std::size_t at = 0; (at = quoted.find(u"\",\"", at)) != std::u16string::npos; at += 3)
            quoted[at + 1] = separator;
        return Utf16FileOf(quoted);
    };
    // Text cells quoted, numbers bare, every comma a semicolon.
    std::u16string textQuoted = Requote(AsciiToWide(text), true);
    std::replace(textQuoted.begin(), textQuoted.end(), u',', u';');
    // A serial number holding a comma, quoted: the line holds a comma too.
    CsvParts serial = csv;
    serial.common = "COMMON_BEGIN,\"S,1\",1,100,200,300,400,500,COMMON_END";
    std::string serialSemicolons = serial.Text();
    for (std::size_t i = 0; i < serialSemicolons.size(); ++i)
        if (serialSemicolons[i] == ',' && !(i > 0 && serialSemicolons[i - 1] == 'S'))
            serialSemicolons[i] = ';';
    const auto withRow = [&csv](const std::string& second) {
        CsvParts parts = csv;
        parts.rows[1] = second;
        return Utf16File(parts.Text());
    };
    const std::string rest = Row("", 2, 420000000, 410000000);
    std::string semicolonRow = Row("B", 2, 420000000, 410000000);
    std::replace(semicolonRow.begin(), semicolonRow.end(), ',', ';');
    const int second = 12;  // the line of the second channel row
    struct Case
    {
        const char* what;
        std::string bytes;
        int detail;
        int row;
        int column;
        std::u16string said;  // part of the message
    } cases[] = {
        {"UTF-8", text, TextId::CsvEncodingEightBit, 0, 0, u"UTF-8"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + text, TextId::CsvEncodingUtf8Mark, 0, 0, u"EF BB BF"},
        {"UTF-16 big-endian with its mark", "\xFE\xFF" + bigEndian(text), TextId::CsvEncodingBigEndian, 0, 0,
         u"big-endian"},
        {"UTF-16 big-endian without a mark", bigEndian(text), TextId::CsvEncodingBigEndian, 0, 0, u"big-endian"},
        {"UTF-32 little-endian with its mark", Utf32File(text, false, true), TextId::CsvEncodingUtf32, 0, 0, u"UTF-32"},
        {"UTF-32 big-endian with its mark", Utf32File(text, true, true), TextId::CsvEncodingUtf32, 0, 0, u"UTF-32"},
        {"UTF-32 little-endian without a mark", Utf32File(text, false, false), TextId::CsvEncodingUtf32, 0, 0,
         u"UTF-32"},
        {"UTF-32 big-endian without a mark", Utf32File(text, true, false), TextId::CsvEncodingUtf32, 0, 0, u"UTF-32"},
        {"lines that end in CR alone", Utf16File(crOnly), TextId::CsvLineEndsCr, 0, 0, u"CR"},
        {"TAB-separated", Utf16File(tabs), TextId::CsvSeparatorNotComma, 4, 1, u"TABs"},
        {"semicolon-separated", Utf16File(semicolons), TextId::CsvSeparatorNotComma, 4, 1, u"semicolons"},
        {"semicolons, every cell quoted", quotedWith(u';'), TextId::CsvSeparatorNotComma, 1, 1, u"semicolons"},
        {"semicolons, text cells quoted", Utf16FileOf(textQuoted), TextId::CsvSeparatorNotComma, 1, 1, u"semicolons"},
        {"semicolons, a quoted serial number holding a comma", Utf16File(serialSemicolons),
         TextId::CsvSeparatorNotComma, 4, 1, u"semicolons"},
        {"TABs, every cell quoted", quotedWith(u'\t'), TextId::CsvSeparatorNotComma, 1, 1, u"TABs"},
        {"one row split at semicolons", withRow(semicolonRow), TextId::CsvSeparatorNotComma, second, 1, u"semicolons"},
        {"a quoted name holding CR LF", withRow("\"B\r\nC\"" + rest), TextId::RepeaterCsvCellLineBreak, second, 1,
         u"line break"},
        {"a quoted name holding LF", withRow("\"B\nC\"" + rest), TextId::RepeaterCsvCellLineBreak, second, 1,
         u"line break"},
        {"a later quoted cell holding a line break", withRow("B,\"2\r\n\"" + rest.substr(2)),
         TextId::RepeaterCsvCellLineBreak, second, 2, u"line break"},
        {"text after the closing quote mark", withRow("\"B\" two" + rest), TextId::CsvCellTextAfterQuote, second, 1,
         u"\" two\""},
        {"a quote mark no line closes", withRow("\"B" + rest), TextId::RepeaterCsvCellQuote, second, 1,
         u"closing quote mark"},
    };
    // (Lines that end in LF alone are lines.)
    WriteFile(m_Dir / "lf.csv", Utf16File(lfOnly));
    EXPECT_TRUE(g_pRepeaterData->ImportCsv(PathOf("lf.csv")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::u16string before = DocumentText();
        WriteFile(m_Dir / "in.csv", c.bytes);
        CSV_IMPORT_RESULT_DATA result;
        EXPECT_FALSE(g_pRepeaterData->ImportCsv(PathOf("in.csv"), &result));
        EXPECT_EQ(result.detailTextId, c.detail);
        EXPECT_EQ(result.row, c.row);
        EXPECT_EQ(result.column, c.column);
        const std::u16string message = CsvImportMessage(result);
        EXPECT_NE(message.find(c.said), std::u16string::npos) << Utf8(message);
        EXPECT_EQ(DocumentText(), before);
    }
    // UTF-16 little-endian without its mark is the file's own text, and so
    // is the file with every cell quoted with its commas.
    WriteFile(m_Dir / "in.csv", Utf16File(text).substr(2));
    ASSERT_TRUE(g_pRepeaterData->ImportCsv(PathOf("in.csv")));
    EXPECT_EQ(ChannelNames(), (std::vector<std::u16string>{u"A", u"B"}));
    WriteFile(m_Dir / "in.csv", Utf16FileOf(Requote(AsciiToWide(text), false)));
    ASSERT_TRUE(g_pRepeaterData->ImportCsv(PathOf("in.csv")));
    EXPECT_EQ(ChannelNames(), (std::vector<std::u16string>{u"A", u"B"}));
}

TEST_F(RepeaterCsvTest, FewerRowsReplaceTheFirstChannelsAndKeepTheOthers)
{
    for (int n = 1; n < 10; ++n)
        ASSERT_EQ(g_pRepeaterData->AddChannel(2), n);
    g_pRepeaterData->SetActiveChannel(7);
    const std::vector<std::u16string> before = ChannelNames();
    CsvParts csv;
    csv.rows = {Row("A", 1, 410000000, 400000000), "Skipped,0,1,2,3,4,5,6,7,8,9,10,11,", Row("B", 2, 410000000, 400000000),
                Row("C", 3, 410000000, 400000000)};
    ASSERT_TRUE(Import(csv.Text()));

    std::vector<std::u16string> expected = before;
    expected[0] = u"A";
    expected[1] = u"B";  // the type 0 row used no index
    expected[2] = u"C";
    EXPECT_EQ(ChannelNames(), expected);
    EXPECT_EQ(g_pRepeaterData->GetActiveChannel(), 7);
    // The row replaced the analog channel 1 whole: none of its keys stay.
    EXPECT_FALSE(Value("SECTION_CHN1", "n5tone_sys").has_value());
}

TEST_F(RepeaterCsvTest, AHeaderWithFewerThanSixFieldsLeavesTheModelAlone)
{
    CsvParts csv;
    csv.header = "Repeater,QV005,1,2,";  // not checked: too short to be a model line
    csv.rows = {Row("A", 1, 410000000, 400000000)};
    ASSERT_TRUE(Import(csv.Text()));
    EXPECT_EQ(Value("SECTION_MODEL", "model"), "ECX6585");
    EXPECT_EQ(Value("SECTION_MODEL", "freqmin"), "400000000");
    EXPECT_EQ(Value("SECTION_COMMON", "sn"), "555");
}

TEST_F(RepeaterCsvTest, AFaultyFileChangesNothing)
{
    const auto good = [] {
        CsvParts csv;
        csv.rows = {Row("A", 1, 410000000, 400000000), Row("B", 2, 420000000, 410000000)};
        return csv;
    };
    struct Case
    {
        const char* what;
        CsvParts csv;
    };
    std::vector<Case> cases;
    auto add = [&](const char* what, auto change) {
        CsvParts csv = good();
        change(csv);
        cases.push_back({what, csv});
    };
    add("another model", [](CsvParts& c) { c.header = "Repeater,QV005,400,470,1,2.53,"; });
    add("band upside down", [](CsvParts& c) { c.header = "Repeater,ECX6585,470,400,1,2.53,"; });
    add("band not a number", [](CsvParts& c) { c.header = "Repeater,ECX6585,4x0,470,1,2.53,"; });
    add("no common end", [](CsvParts& c) { c.common = "COMMON_BEGIN,555,1,100,200,300,400,500,"; });
    add("short common block", [](CsvParts& c) { c.common = "COMMON_BEGIN,,0,100,200,300,400,COMMON_END"; });
    add("empty work mode", [](CsvParts& c) { c.common = "COMMON_BEGIN,5,,100,200,300,400,500,COMMON_END"; });
    add("line break in the common block", [](CsvParts& c) {
        c.common = "COMMON_BEGIN,\r\n5,0,100,200,300,400,500,COMMON_END";
    });
    add("hang time not a number", [](CsvParts& c) { c.common = "COMMON_BEGIN,5,0,100,2x0,300,400,500,COMMON_END"; });
    add("short network block", [](CsvParts& c) { c.net = "NET_BEGIN,1,10.0.0.2,255.0.0.0,10.0.0.1,0,NET_END"; });
    add("bad address", [](CsvParts& c) { c.net = "NET_BEGIN,1,10.0.0,255.0.0.0,10.0.0.1,0,10.0.0.9,NET_END"; });
    add("octet too large", [](CsvParts& c) { c.net = "NET_BEGIN,1,10.0.0.256,255.0.0.0,10.0.0.1,0,10.0.0.9,NET_END"; });
    add("no channel end", [](CsvParts& c) { c.end = "END"; });
    add("short row", [](CsvParts& c) { c.rows.push_back("C,1,410000000,400000000,1,0,1,0,0,0,0,0,"); });
    add("send frequency below the band", [](CsvParts& c) { c.rows.push_back(Row("C", 1, 399987500, 400000000)); });
    add("receive frequency above the band", [](CsvParts& c) { c.rows.push_back(Row("C", 1, 410000000, 470012500)); });
    add("unknown type", [](CsvParts& c) { c.rows.push_back(Row("C", 7, 410000000, 400000000)); });
    add("power not a number", [](CsvParts& c) {
        c.rows.push_back("C,1,410000000,400000000,hi,0,1,0,0,0,0,0,0,0,0,0,0,0,");
    });
    add("colour code too large", [](CsvParts& c) {
        c.rows.push_back("C,1,410000000,400000000,1,0,256,0,0,0,0,0,0,0,0,0,0,0,");
    });
    add("a bad row beyond the 64 stored", [](CsvParts& c) {
        for (int i = 0; i < 70; ++i)
            c.rows.push_back(Row("R", 1, 410000000, 400000000));
        c.rows.push_back(Row("Z", 1, 1, 400000000));
    });
    add("caption line without texts", [](CsvParts& c) { c.captions = ",,,,,,,,,,,,,"; });

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::u16string before = DocumentText();
        const std::vector<std::u16string> names = ChannelNames();
        INI_DOCUMENT_DATA* const doc = g_pRepeaterIni;
        m_Machine->m_RepeaterKeys.keys[9].id = 10;

        EXPECT_FALSE(Import(c.csv.Text()));

        EXPECT_EQ(g_pRepeaterIni, doc);
        EXPECT_EQ(DocumentText(), before);
        EXPECT_EQ(ChannelNames(), names);
        EXPECT_EQ(m_Machine->m_RepeaterKeys.keys[9].id, 10);
    }
    EXPECT_FALSE(g_pRepeaterData->ImportCsv(PathOf("missing.csv")));
    EXPECT_TRUE(Import(good().Text()));
}

// An empty serial number goes out as an empty field right after
// COMMON_BEGIN; the import reads the block by position and takes it back.
TEST_F(RepeaterCsvTest, AnEmptySerialNumberMakesTheRoundTrip)
{
    // A first round brings the fields the file does not carry to what the
    // import stores for them.
    ASSERT_EQ(g_pRepeaterData->AddChannel(2), 1);
    ASSERT_TRUE(g_pRepeaterData->ExportCsv(PathOf("first.csv")));
    ASSERT_TRUE(g_pRepeaterData->ImportCsv(PathOf("first.csv")));

    ASSERT_TRUE(g_pRepeaterData->SetSerialNumber(u""));
    ASSERT_TRUE(g_pRepeaterData->SetHangTimes(100, 200, 300, 400, 500));
    const std::u16string before = DocumentText();
    ASSERT_TRUE(g_pRepeaterData->ExportCsv(PathOf("empty.csv")));
    const std::vector<std::string> lines = Lines(FileText(ReadFile(m_Dir / "empty.csv")));
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[3], "COMMON_BEGIN,,0,100,200,300,400,500,COMMON_END");

    // What the file holds is changed, so the import has to restore it.
    ASSERT_TRUE(g_pRepeaterData->SetSerialNumber(u"777"));
    ASSERT_TRUE(g_pRepeaterData->SetHangTimes(1, 2, 3, 4, 5));
    ASSERT_TRUE(g_pRepeaterData->RenameChannel(1, u"Changed"));
    ASSERT_TRUE(g_pRepeaterData->ImportCsv(PathOf("empty.csv")));
    EXPECT_EQ(DocumentText(), before);
    EXPECT_EQ(Value("SECTION_COMMON", "sn"), "");

    // A hand-made file with an empty serial number is taken the same way.
    CsvParts csv;
    csv.common = "COMMON_BEGIN,,2,10,20,30,40,50,COMMON_END";
    csv.rows = {Row("A", 1, 410000000, 400000000)};
    ASSERT_TRUE(g_pRepeaterData->SetSerialNumber(u"777"));
    ASSERT_TRUE(Import(csv.Text()));
    EXPECT_EQ(Value("SECTION_COMMON", "sn"), "");
    EXPECT_EQ(Value("SECTION_COMMON", "workmode"), "2");
    EXPECT_EQ(Value("SECTION_COMMON", "sit"), "50");
}

TEST_F(RepeaterCsvTest, SeparatorsInTextsDoNotBreakTheFile)
{
    ASSERT_TRUE(g_pRepeaterData->RenameChannel(0, u"Hill, north"));
    ASSERT_TRUE(g_pRepeaterData->SetSerialNumber(u"A,B"));
    ASSERT_TRUE(g_pRepeaterData->ExportCsv(PathOf("sep.csv")));
    ASSERT_TRUE(g_pRepeaterData->ImportCsv(PathOf("sep.csv")));
    // Quoted as a spreadsheet quotes them, they come back whole.
    EXPECT_EQ(NameOf(g_RepeaterChannels[0]), u"Hill, north");
    EXPECT_EQ(Value("SECTION_COMMON", "sn"), "A,B");
    const std::vector<std::string> lines = Lines(FileText(ReadFile(m_Dir / "sep.csv")));
    ASSERT_GE(lines.size(), 11u);
    EXPECT_EQ(lines[3].substr(0, 20), "COMMON_BEGIN,\"A,B\",0");
    EXPECT_EQ(lines[10].substr(0, 14), "\"Hill, north\",");
}

// Rows as a spreadsheet saves them: a name that holds a comma or a quote
// mark is quoted, and lines may end in LF alone. Every row lands on its own
// channel; none is taken for a caption.
TEST_F(RepeaterCsvTest, QuotedCellsAndLfLinesAreReadAsASpreadsheetWritesThem)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> rows;
        std::vector<std::u16string> names;
        bool lfOnly;
    } cases[] = {
        {"name with a comma",
         {Row("\"Site, one\"", 1, 410000000, 400000000), Row("B", 2, 420000000, 410000000),
          Row("C", 3, 430000000, 420000000)},
         {u"Site, one", u"B", u"C"},
         false},
        {"name with quote marks",
         {Row("A", 1, 410000000, 400000000), Row("\"Say \"\"hi\"\" now\"", 2, 420000000, 410000000),
          Row("C", 3, 430000000, 420000000)},
         {u"A", u"Say \"hi\" now", u"C"},
         false},
        {"quoted plain cells", {"\"A\",\"1\",\"410000000\",400000000,2,1,3,1,23,885,2,31,1000,1,4,0,0,1,"}, {u"A"}, false},
        {"LF line ends",
         {Row("\"Site, one\"", 1, 410000000, 400000000), Row("B", 2, 420000000, 410000000),
          Row("C", 3, 430000000, 420000000)},
         {u"Site, one", u"B", u"C"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Three channels before, so a row landing one place up would leave
        // the last one with its old data.
        LoadDocument(u"");
        g_pRepeaterData->FillDefaults();
        ASSERT_EQ(g_pRepeaterData->AddChannel(2), 1);
        ASSERT_EQ(g_pRepeaterData->AddChannel(2), 2);
        CsvParts csv;
        csv.rows = c.rows;
        std::string text = csv.Text();
        if (c.lfOnly) {
            for (std::size_t at; (at = text.find(kCrLf)) != std::string::npos;)
                text.replace(at, 2, "\n");
        }
        ASSERT_TRUE(Import(text));
        std::vector<std::u16string> names = ChannelNames();
        ASSERT_EQ(names.size(), 3u);
        names.resize(c.names.size());
        EXPECT_EQ(names, c.names);
        for (std::size_t n = 0; n < c.names.size(); ++n) {
            EXPECT_EQ(g_RepeaterChannels[n].send_freq, 410000000u + 10000000u * n);
            EXPECT_EQ(g_RepeaterChannels[n].type, c.names.size() == 1 ? 1 : 1 + n);
        }
        EXPECT_EQ(Value("SECTION_COMMON", "sn"), "555");
        EXPECT_EQ(Value("SECTION_NETSET", "local_port"), "7001");
    }
}

// A row the import cannot read refuses the whole file, named by its row and
// column (lines counted from 1 in the file), and nothing changes.
TEST_F(RepeaterCsvTest, ACellThatCannotBeReadRefusesTheFileAtItsRowAndColumn)
{
    constexpr int kFirstRow = 11;  // the line of the first channel row
    struct Case
    {
        const char* what;
        std::function<void(CsvParts&)> change;
        int row;
        int column;
        int detail;
    } cases[] = {
        {"unclosed quote", [](CsvParts& c) { c.rows[1] = Row("\"Site, one", 2, 420000000, 410000000); },
         kFirstRow + 1, 1, TextId::RepeaterCsvCellQuote},
        {"text after a closing quote", [](CsvParts& c) { c.rows[1] = Row("\"Site\" one", 2, 420000000, 410000000); },
         kFirstRow + 1, 1, TextId::CsvCellTextAfterQuote},
        {"semicolon in a name", [](CsvParts& c) { c.rows[1] = Row("A;B", 2, 420000000, 410000000); },
         kFirstRow + 1, 1, TextId::RepeaterCsvCellChannelName},
        {"leading blank in a name", [](CsvParts& c) { c.rows[0] = Row(" A", 1, 410000000, 400000000); }, kFirstRow,
         1, TextId::RepeaterCsvCellChannelName},
        {"quoted quote at the end of a name",
         [](CsvParts& c) { c.rows[0] = Row("\"A\"\"\"", 1, 410000000, 400000000); }, kFirstRow, 1,
         TextId::RepeaterCsvCellChannelName},
        {"empty name", [](CsvParts& c) { c.rows[1] = Row("", 2, 420000000, 410000000); }, kFirstRow + 1, 1,
         TextId::RepeaterCsvCellChannelName},
        {"a name twice", [](CsvParts& c) { c.rows[1] = Row("A", 2, 420000000, 410000000); }, kFirstRow + 1, 1,
         TextId::RepeaterCsvCellNameUsed},
        {"type that is a word in a later row", [](CsvParts& c) {
             c.rows[1] = "B,two,420000000,410000000,2,1,3,1,23,885,2,31,1000,1,4,0,0,1,";
         }, kFirstRow + 1, 2, TextId::CsvCellWholeNumber},
        {"power not a number", [](CsvParts& c) {
             c.rows[1] = "B,2,420000000,410000000,hi,1,3,1,23,885,2,31,1000,1,4,0,0,1,";
         }, kFirstRow + 1, 5, TextId::CsvCellWholeNumber},
        {"frequency outside the band", [](CsvParts& c) { c.rows[1] = Row("B", 2, 480000000, 410000000); },
         kFirstRow + 1, 3, TextId::CsvCellWholeNumber},
        {"short row", [](CsvParts& c) { c.rows[1] = "B,2,420000000,410000000,2,1,"; }, kFirstRow + 1, 7,
         TextId::CsvCellMissing},
        {"bad address", [](CsvParts& c) { c.net = "NET_BEGIN,1,10.0.0,255.0.0.0,10.0.0.1,0,10.0.0.9,NET_END"; }, 7, 3,
         TextId::RepeaterCsvCellAddress},
        {"work mode not a number", [](CsvParts& c) { c.common = "COMMON_BEGIN,5,x,100,200,300,400,500,COMMON_END"; },
         4, 3, TextId::CsvCellWholeNumber},
        {"another model", [](CsvParts& c) { c.header = "Repeater,QV005,400,470,1,2.53,"; }, 1, 2,
         TextId::CsvCellModel},
        // A line the file lacks has no row: the message says what is missing.
        {"no channel end", [](CsvParts& c) { c.end = "END"; }, 0, 0, TextId::RepeaterCsvNoLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CsvParts csv;
        csv.rows = {Row("A", 1, 410000000, 400000000), Row("B", 2, 420000000, 410000000)};
        c.change(csv);
        const std::u16string before = DocumentText();
        const std::vector<std::u16string> names = ChannelNames();
        WriteFile(m_Dir / "bad.csv", Utf16File(csv.Text()));
        CSV_IMPORT_RESULT_DATA result;
        result.ok = true;
        EXPECT_FALSE(g_pRepeaterData->ImportCsv(PathOf("bad.csv"), &result));
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.textId, TextId::RepeaterCsvInvalid);
        EXPECT_EQ(result.row, c.row);
        EXPECT_EQ(result.column, c.column);
        EXPECT_EQ(result.detailTextId, c.detail);
        EXPECT_EQ(DocumentText(), before);
        EXPECT_EQ(ChannelNames(), names);
    }
    // A refusal's message names the row and the column.
    CsvParts csv;
    csv.rows = {Row("A;B", 1, 410000000, 400000000)};
    WriteFile(m_Dir / "bad.csv", Utf16File(csv.Text()));
    CSV_IMPORT_RESULT_DATA result;
    ASSERT_FALSE(g_pRepeaterData->ImportCsv(PathOf("bad.csv"), &result));
    ASSERT_EQ(result.detailArgs.size(), 2u);
    EXPECT_EQ(result.detailArgs[0], u"A;B");
    EXPECT_EQ(result.detailArgs[1], RepeaterTextFaultReason(RepeaterNameFault::Semicolon, u"A;B"));
}

TEST_F(RepeaterCsvTest, ExportReplacesAnOldFileWholeAndFailsCleanly)
{
    const auto target = m_Dir / "out" / "list.csv";
    std::filesystem::create_directory(m_Dir / "out");
    WriteFile(target, std::string(100000, 'x'));
    ASSERT_TRUE(g_pRepeaterData->ExportCsv(target.u16string()));
    const std::string bytes = ReadFile(target);
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    EXPECT_LT(bytes.size(), 2000u);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_Dir / "out")) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1u);

    EXPECT_FALSE(g_pRepeaterData->ExportCsv((m_Dir / "nowhere" / "list.csv").u16string()));
    FreeRepeaterDocument();
    EXPECT_FALSE(g_pRepeaterData->ExportCsv(PathOf("none.csv")));
    EXPECT_FALSE(std::filesystem::exists(m_Dir / "none.csv"));
}

TEST_F(RepeaterCsvTest, SplitTokensDropsEmptyFields)
{
    EXPECT_EQ(SplitTokens(u",a,,b\r\n,c,", u",\r\n"), (std::vector<std::u16string>{u"a", u"b", u"c"}));
    EXPECT_TRUE(SplitTokens(u",,\r\n", u",\r\n").empty());
    EXPECT_EQ(SplitTokens(u"one", u","), (std::vector<std::u16string>{u"one"}));
}

// ---------------------------------------------------------------------------
// Templates

TEST_F(RepeaterCsvTest, SaveCopyAsWritesTheWholeDocumentAndKeepsItsOwnFile)
{
    g_pRepeaterIni->fileName = PathOf("own.ini");
    g_pRepeaterIni->modified = 1;
    ASSERT_TRUE(g_pRepeaterData->SaveCopyAs(PathOf("copy.tat")));

    IniDocumentPtr copy(LoadIniFile(PathOf("copy.tat")));
    ASSERT_TRUE(copy);
    EXPECT_EQ(DocumentText(copy.get()), DocumentText());
    EXPECT_EQ(g_pRepeaterIni->fileName, PathOf("own.ini"));
    EXPECT_EQ(g_pRepeaterIni->modified, 1);
    ASSERT_TRUE(SaveIniFile(g_pRepeaterIni));
    EXPECT_TRUE(std::filesystem::exists(m_Dir / "own.ini"));

    EXPECT_FALSE(g_pRepeaterData->SaveCopyAs(u""));
    EXPECT_FALSE(g_pRepeaterData->SaveCopyAs((m_Dir / "nowhere" / "x.tat").u16string()));
}

// A template or a repeater file saved in a form the reader does not read
// is refused by what it is (its encoding, its line ends), by the paste and
// by the open alike, and nothing changes; the forms it reads are taken.
TEST_F(RepeaterCsvTest, ATemplateOrFileInAnotherFormIsRefusedNamingIt)
{
    UseShippedNumberedTexts();
    const std::string text = "[SECTION_MODEL]\r\ntype=2\r\nsubtype=20\r\nmodel=ECX6585\r\nfreqno=1\r\n"
                             "freqmin=400000000\r\nfreqmax=470000000\r\n[SECTION_CHN]\r\nactive_chn=0\r\n"
                             "[SECTION_CHN0]\r\nchn_name=T0\r\ntype=1\r\nsend_freq=410000000\r\n";
    const auto bigEndian16 = [](const std::string& ascii, bool mark) {
        std::string bytes = mark ? std::string("\xFE\xFF", 2) : std::string();
        for (char c : ascii) {
            bytes += '\0';
            bytes += c;
        }
        return bytes;
    };
    std::string crOnly;
    for (char c : text)
        if (c != '\n')
            crOnly += c;
    std::string lfOnly;
    for (char c : text)
        if (c != '\r')
            lfOnly += c;
    // The channel named otherwise, in the bytes of an 8-bit file.
    const auto named = [&text](const std::string& name) {
        std::string bytes = text;
        bytes.replace(bytes.find("chn_name=T0"), 11, "chn_name=" + name);
        return bytes;
    };
    const std::u16string chinese = u"\u540D\u5B57 \u4E8C";
    const auto said = [](int id) { return CLangText::GetLangString(id); };
    // The e acute of Windows-1252 stands on line 11, the channel's name.
    const std::u16string notGbkNorUtf8 =
        PlacedText(CLangText::GetLangString(TextId::RepeaterFileNarrowUnread), {u"11", u"0xE9"});
    const struct
    {
        const char* what;
        std::string bytes;
        std::u16string refusal;  // empty: taken, with the channel named name
        std::u16string name;
    } cases[] = {
        {"UTF-32 little-endian with its mark", Utf32File(text, false, true), said(TextId::RepeaterFileUtf32), u""},
        {"UTF-32 big-endian with its mark", Utf32File(text, true, true), said(TextId::RepeaterFileUtf32), u""},
        {"UTF-32 little-endian without a mark", Utf32File(text, false, false), said(TextId::RepeaterFileUtf32), u""},
        {"UTF-16 big-endian with its mark", bigEndian16(text, true), said(TextId::RepeaterFileUtf16BigEndian), u""},
        {"UTF-16 big-endian without a mark", bigEndian16(text, false), said(TextId::RepeaterFileUtf16BigEndian), u""},
        {"UTF-16 little-endian without a mark", Utf16File(text).substr(2), said(TextId::RepeaterFileUtf16NoMark), u""},
        {"Unicode, lines that end in CR alone", Utf16File(crOnly), said(TextId::RepeaterFileCrLineEnds), u""},
        {"ANSI, lines that end in CR alone", crOnly, said(TextId::RepeaterFileCrLineEnds), u""},
        {"Unicode", Utf16File(text), u"", u"T0"},
        {"ANSI", text, u"", u"T0"},
        {"ANSI, lines that end in LF alone", lfOnly, u"", u"T0"},
        // 8-bit text is UTF-8 where its bytes are, else GBK, else neither.
        {"UTF-8 without a mark", named(WideToUtf8(chinese)), u"", chinese},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + named(WideToUtf8(chinese)), u"", chinese},
        {"UTF-8 with its mark, ASCII only", "\xEF\xBB\xBF" + text, u"", u"T0"},
        {"UTF-8, a Latin letter", named("Caf\xC3\xA9"), u"", u"Caf\u00E9"},
        {"GBK", named(WideToAnsi(chinese)), u"", chinese},
        {"Windows-1252", named("Caf\xE9"), notGbkNorUtf8, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoadDocument(u"");
        g_pRepeaterData->FillDefaults();
        const std::u16string before = DocumentText();
        WriteFile(m_Dir / "site.tat", c.bytes);
        std::u16string refusal;
        const bool accepted = g_pRepeaterData->ImportTemplate(PathOf("site.tat"), &refusal);
        EXPECT_EQ(accepted, c.refusal.empty()) << Utf8(refusal);
        // The open and the start-up take the file through the same check.
        const std::u16string openRefusal = RepeaterFileRefusal(PathOf("site.tat"));
        if (c.refusal.empty()) {
            EXPECT_EQ(openRefusal, u"") << Utf8(openRefusal);
            EXPECT_EQ(ChannelNames(), (std::vector<std::u16string>{c.name}));
            EXPECT_EQ(DocumentText().find(u'\uFFFD'), std::u16string::npos);
            // The open reads the file as the paste did.
            ReplaceRepeaterDocument(LoadIniFile(PathOf("site.tat"), IniNarrowText::GbkOrUtf8));
            g_pRepeaterData->FillDefaults();
            EXPECT_EQ(ChannelNames(), (std::vector<std::u16string>{c.name}));
            continue;
        }
        ASSERT_FALSE(c.refusal.empty());
        EXPECT_NE(refusal.find(c.refusal), std::u16string::npos) << Utf8(refusal);
        EXPECT_EQ(openRefusal, c.refusal);
        EXPECT_EQ(RepeaterFileFormRefusalOf(PathOf("site.tat")), c.refusal);
        EXPECT_EQ(DocumentText(), before);
    }
    // A file that is no repeater document is no repeater file, whatever its
    // form: its refusal is the open's own.
    WriteFile(m_Dir / "other.txt", Utf32File("hello\r\n", false, true));
    EXPECT_EQ(RepeaterFileFormRefusalOf(PathOf("other.txt")), u"");
    WriteFile(m_Dir / "other.txt", "hello Caf\xE9\r\n");
    EXPECT_EQ(RepeaterFileFormRefusalOf(PathOf("other.txt")), u"");
}

TEST_F(RepeaterCsvTest, TemplatePasteKeepsTheRepeatersAddress)
{
    ASSERT_TRUE(SetRepeaterText("SECTION_NETSET", "local_ip", u"10.0.0.7"));
    WriteFile(m_Dir / "site.tat",
              Utf16File("[SECTION_MODEL]\r\ntype=2\r\nsubtype=20\r\nmodel=ECX6585\r\nfreqno=3\r\n"
                        "freqmin=350000000\r\nfreqmax=400000000\r\n[SECTION_COMMON]\r\nsn=T1\r\n"
                        "[SECTION_NETSET]\r\nlocal_ip=192.168.9.9\r\nserver_ip=192.168.9.1\r\n"
                        "[SECTION_CHN]\r\nactive_chn=1\r\n[SECTION_CHN0]\r\nchn_name=T0\r\ntype=2\r\n"
                        "[SECTION_CHN1]\r\nchn_name=T1\r\ntype=1\r\n"));

    ASSERT_TRUE(g_pRepeaterData->ImportTemplate(PathOf("site.tat")));

    EXPECT_EQ(Value("SECTION_NETSET", "local_ip"), "10.0.0.7");
    EXPECT_EQ(Value("SECTION_NETSET", "server_ip"), "192.168.9.1");
    EXPECT_EQ(Value("SECTION_COMMON", "sn"), "T1");
    EXPECT_EQ(Value("SECTION_FAN", "fantemp"), "40");  // defaults filled in
    EXPECT_EQ(ChannelNames(), (std::vector<std::u16string>{u"T0", u"T1"}));
    EXPECT_EQ(g_pRepeaterData->GetActiveChannel(), 1);
    EXPECT_EQ(g_pRepeaterIni->fileName, PathOf("site.tat"));
    EXPECT_EQ(g_pRepeaterIni->modified, 1);
}

// A template the program accepts saves a file that opens again with the same
// configuration; one whose configuration would not come back from its own
// file is refused, and nothing changes.
TEST_F(RepeaterCsvTest, AnAcceptedTemplateAlwaysSavesAFileThatOpensAgain)
{
    const std::string model = "[SECTION_MODEL]\r\ntype=2\r\nsubtype=20\r\nmodel=ECX6585\r\nfreqno=1\r\n"
                              "freqmin=400000000\r\nfreqmax=470000000\r\n";
    const std::string channels = "[SECTION_CHN]\r\nactive_chn=0\r\n[SECTION_CHN0]\r\nchn_name=T0\r\ntype=2\r\n"
                                 "send_freq=410000000\r\nrecv_freq=400000000\r\n"
                                 "[SECTION_CHN1]\r\nchn_name=T1\r\ntype=1\r\nsend_freq=420000000\r\n";
    struct Case
    {
        const char* what;
        std::string text;
        bool accepted;
        std::u16string named;  // what a refusal names (empty: not looked at)
    } cases[] = {
        // Every section is taken, or the template is refused naming it: a
        // section no repeater document has would be lost without a word.
        {"a stray section before everything", "[SECTION_CHN-1]\r\n" + model + channels, false, u"[SECTION_CHN-1]"},
        {"a stray section before the first channel, a type changed",
         model + "[SECTION_CHN]\r\nactive_chn=0\r\n[SECTION_CHN-1]\r\n[SECTION_CHN0]\r\nchn_name=T0\r\ntype=3\r\n"
                 "send_freq=410000000\r\nrecv_freq=400000000\r\n[SECTION_CHN1]\r\nchn_name=T1\r\ntype=1\r\n",
         false, u"[SECTION_CHN-1]"},
        {"a channel after channel 0 numbered -1", model + "[SECTION_CHN]\r\nactive_chn=0\r\n[SECTION_CHN0]\r\n"
                 "chn_name=T0\r\ntype=2\r\nsend_freq=410000000\r\n[SECTION_CHN-1]\r\nchn_name=T1\r\ntype=1\r\n"
                 "send_freq=420000000\r\n",
         false, u"[SECTION_CHN-1]"},
        {"a channel numbered with a leading zero", model + channels + "[SECTION_CHN02]\r\nchn_name=T2\r\ntype=1\r\n",
         false, u"[SECTION_CHN02]"},
        {"a channel section twice", model + channels + "[SECTION_CHN1]\r\nchn_name=T9\r\ntype=1\r\n", false,
         u"[SECTION_CHN1]"},
        {"a tone group past the 16", model + channels + "[SECTION_RXCSSGROUP17]\r\nRxCSSGroupEnable=1\r\n", false,
         u"[SECTION_RXCSSGROUP17]"},
        {"the tone groups and keys there are",
         model + channels + "[SECTION_RXCSSGROUP1]\r\nRxCSSGroupEnable=0\r\n[SECTION_RXCSSGROUP16]\r\n"
                 "RxCSSGroupEnable=0\r\n[SECTION_ENCRYPT]\r\ncount=0\r\n",
         true, u""},
        {"the model after the channels", channels + model, true, u""},
        {"a name the file cannot give back", model + "[SECTION_CHN0]\r\nchn_name=\"\"A\"\"\r\ntype=1\r\n", false, u""},
        {"a value ending in an escaped TAB", model + "[SECTION_COMMON]\r\nsn=12\\t\r\n" + channels, false, u""},
        {"a section name too long to write back",
         model + "[SECTION_WITH_A_NAME_FAR_TOO_LONG_TO_KEEP]\r\nx=1\r\n" + channels, false, u""},
        {"a channel past the 64 the repeater holds",
         model + channels + "[SECTION_CHN64]\r\nchn_name=T64\r\ntype=1\r\nsend_freq=410000000\r\n", false,
         u"SECTION_CHN64"},
        {"a free section past them", model + channels + "[SECTION_CHN70]\r\ntype=0\r\n", false,
         u"[SECTION_CHN70]"},
    };
    UseShippedNumberedTexts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadDocument(u"");
        g_pRepeaterData->FillDefaults();
        ASSERT_TRUE(SetRepeaterText("SECTION_NETSET", "local_ip", u"10.0.0.7"));
        const std::u16string before = DocumentText();
        const std::vector<std::u16string> namesBefore = ChannelNames();
        WriteFile(m_Dir / "site.tat", Utf16File(c.text));

        std::u16string refusal = u"(none)";
        const bool accepted = g_pRepeaterData->ImportTemplate(PathOf("site.tat"), &refusal);
        ASSERT_EQ(accepted, c.accepted);
        if (!accepted) {
            EXPECT_EQ(DocumentText(), before);
            EXPECT_EQ(ChannelNames(), namesBefore);
            EXPECT_NE(refusal, u"(none)");
            if (!c.named.empty())
                EXPECT_NE(refusal.find(c.named), std::u16string::npos) << Utf8(refusal);
            continue;
        }
        EXPECT_TRUE(refusal.empty());
        const std::vector<std::u16string> names = ChannelNames();
        const std::u16string pasted = DocumentText();

        // Saved, and opened as the program opens a repeater file.
        g_pRepeaterIni->fileName = PathOf("saved.dat");
        ASSERT_TRUE(SaveIniFile(g_pRepeaterIni));
        REPEATER_MODEL_INFO_DATA info{};
        ASSERT_TRUE(g_pRepeaterData->ReadModelInfo(info, PathOf("saved.dat")));
        EXPECT_EQ(info.freqmax, 470000000u);
        ReplaceRepeaterDocument(LoadIniFile(PathOf("saved.dat")));
        g_pRepeaterData->AddModelSection();
        g_pRepeaterData->FillDefaults();
        ASSERT_TRUE(g_pRepeaterData->ReadModelInfo(info, u" "));
        EXPECT_EQ(SectionNames().front(), "SECTION_MODEL");
        EXPECT_EQ(ChannelNames(), names);
        EXPECT_EQ(DocumentText(), pasted);
    }
}

// Every key of a channel, and every value the CSV file carries, that a
// template or a file lacks (one character of its key changed), holds
// altered or holds empty: the paste or the open refuses it with a message, whether or not
// the language file has the message's text, or takes it so that what it
// writes (the template copied, the file saved, the CSV file exported) reads
// back as it was.
TEST_F(RepeaterCsvTest, AKeyATemplateOrFileLacksOrAltersIsRefusedOrWrittenBackAsRead)
{
    ASSERT_EQ(g_pRepeaterData->AddChannel(REPEATER_CHANNEL_MIXED), 1);
    const std::u16string saved = DocumentText();
    const std::vector<std::u16string> lines = [&saved] {
        std::vector<std::u16string> out;
        for (std::size_t pos = 0; pos < saved.size();) {
            std::size_t end = saved.find(u'\n', pos);
            if (end == std::u16string::npos)
                end = saved.size();
            out.push_back(saved.substr(pos, end - pos));
            pos = end + 1;
        }
        return out;
    }();
    const std::set<std::u16string> carried = {u"sn",      u"workmode",  u"group_hangtime", u"prv_hangtime",
                                              u"emerg_hangtime", u"hangtime", u"sit",    u"use_dhcp",
                                              u"local_ip", u"mask_ip",   u"gateway_ip",     u"use_as_server",
                                              u"server_ip", u"server_port", u"local_port"};
    int mutants = 0;
    int refused = 0;
    std::u16string section;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::u16string line = lines[i];
        if (!line.empty() && line.back() == u'\r')
            line.pop_back();
        if (!line.empty() && line.front() == u'[') {
            section = line;
            continue;
        }
        const std::size_t equals = line.find(u'=');
        const std::u16string key = line.substr(0, equals);
        const bool channel = section == u"[SECTION_CHN0]" || section == u"[SECTION_CHN1]";
        const bool common = section == u"[SECTION_COMMON]" || section == u"[SECTION_NETSET]";
        if (equals == std::u16string::npos || !(channel || (common && carried.count(key) != 0)))
            continue;
        const std::u16string changes[] = {u"q" + line.substr(1), key + u"=x9", key + u"="};
        for (const std::u16string& changed : changes) {
            std::vector<std::u16string> mutant = lines;
            mutant[i] = changed + u"\r";
            std::u16string text;
            for (const std::u16string& l : mutant)
                text += l + u"\n";
            SCOPED_TRACE(Utf8(section + u" " + changed));
            ++mutants;
            WriteFile(m_Dir / "mutant.tat", Utf16FileOf(text));

            // Pasted as a template.
            LoadDocument(saved);
            g_pRepeaterData->FillDefaults();
            const std::u16string before = DocumentText();
            std::u16string why;
            if (!g_pRepeaterData->ImportTemplate(PathOf("mutant.tat"), &why)) {
                ++refused;
                EXPECT_FALSE(why.empty());
                EXPECT_EQ(DocumentText(), before);
                // The open refuses it as well.
                EXPECT_FALSE(RepeaterFileRefusal(PathOf("mutant.tat")).empty());
                continue;
            }
            const std::u16string pasted = DocumentText();
            const std::vector<std::u16string> names = ChannelNames();
            ASSERT_TRUE(g_pRepeaterData->SaveCopyAs(PathOf("copy.tat")));
            EXPECT_TRUE(g_pRepeaterData->ImportTemplate(PathOf("copy.tat"), &why)) << Utf8(why);
            EXPECT_EQ(DocumentText(), pasted);
            ASSERT_TRUE(g_pRepeaterData->ExportCsv(PathOf("out.csv")));
            CSV_IMPORT_RESULT_DATA result;
            EXPECT_TRUE(g_pRepeaterData->ImportCsv(PathOf("out.csv"), &result))
                << "row " << result.row << ", column " << result.column << ", text " << result.detailTextId;
            EXPECT_EQ(ChannelNames(), names);

            // Opened as a file, saved and opened again.
            ASSERT_EQ(RepeaterFileRefusal(PathOf("mutant.tat")), u"");
            ReplaceRepeaterDocument(LoadIniFile(PathOf("mutant.tat")));
            g_pRepeaterData->AddModelSection();
            g_pRepeaterData->FillDefaults();
            const std::u16string opened = DocumentText();
            SaveAndOpenAgain("saved.dat");
            EXPECT_EQ(DocumentText(), opened);
            ASSERT_TRUE(g_pRepeaterData->ExportCsv(PathOf("out.csv")));
            EXPECT_TRUE(g_pRepeaterData->ImportCsv(PathOf("out.csv")));
        }
    }
    // Both ends of the class are reached: some keys may be lacked, altered
    // ones are refused.
    EXPECT_GT(mutants, 60);
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, mutants);
}

TEST_F(RepeaterCsvTest, TemplatePasteOfANonTemplateChangesNothing)
{
    const std::u16string before = DocumentText();
    INI_DOCUMENT_DATA* const doc = g_pRepeaterIni;
    WriteFile(m_Dir / "plain.ini", "[SECTION_COMMON]\nsn=1\n");
    EXPECT_FALSE(g_pRepeaterData->ImportTemplate(PathOf("plain.ini")));
    EXPECT_FALSE(g_pRepeaterData->ImportTemplate(PathOf("missing.tat")));
    EXPECT_FALSE(g_pRepeaterData->ImportTemplate(u""));
    EXPECT_EQ(g_pRepeaterIni, doc);
    EXPECT_EQ(DocumentText(), before);

    // A path that is no readable file is refused with why, at once.
    UseShippedNumberedTexts();
    std::filesystem::create_directory(m_Dir / "folder.tat");
    ASSERT_EQ(::mkfifo((m_Dir / "pipe.tat").c_str(), 0600), 0);
    const std::pair<std::u16string, int> unreadable[] = {
        {PathOf("folder.tat"), TextId::FileReadFolder},
        {u"/proc/self/mem", TextId::FileReadDiskError},
        {PathOf("pipe.tat"), TextId::FileReadNotAFile},
        {PathOf("missing.tat"), TextId::FileReadCannotOpen},
    };
    for (const auto& [path, text] : unreadable) {
        SCOPED_TRACE(Utf8(path));
        std::u16string refusal;
        EXPECT_FALSE(g_pRepeaterData->ImportTemplate(path, &refusal));
        EXPECT_NE(refusal.find(CLangText::GetLangString(text)), std::u16string::npos) << Utf8(refusal);
        EXPECT_TRUE(RepeaterFileRefusal(path).empty()) << "the open's own checks answer for it";
        EXPECT_EQ(g_pRepeaterIni, doc);
        EXPECT_EQ(DocumentText(), before);
    }
}

TEST_F(RepeaterCsvTest, TemplatePasteWithoutACurrentAddressKeepsTheTemplates)
{
    FreeRepeaterDocument();
    WriteFile(m_Dir / "site.tat", "[SECTION_MODEL]\ntype=2\nsubtype=20\nmodel=ECX6585\nfreqno=1\n"
                                  "freqmin=400000000\nfreqmax=470000000\n[SECTION_NETSET]\nlocal_ip=172.16.0.5\n");
    ASSERT_TRUE(g_pRepeaterData->ImportTemplate(PathOf("site.tat")));
    EXPECT_EQ(Value("SECTION_NETSET", "local_ip"), "172.16.0.5");
    EXPECT_EQ(g_pRepeaterData->GetChannelCount(), 1);
}

// ---------------------------------------------------------------------------
// Names and texts by every route: each either comes back from the file the
// program writes and reads again, or is refused where it stands.

// The program's own export written again by Python's csv module, with every
// cell quoted or every cell but numbers: the import reads the quoting of
// every cell, the block words' included, and takes the file back whole.
TEST_F(RepeaterCsvTest, SpreadsheetQuotingIsReadOnEveryCellTheBlockWordsIncluded)
{
    // The re-quoting matches what Python 3's csv module wrote from this text
    // (QUOTE_ALL, and QUOTE_NONNUMERIC over cells read as numbers).
    CsvParts sample;
    sample.common = "COMMON_BEGIN,\"A,B\",1,100,200,300,400,500,COMMON_END";
    sample.rows = {"\"Say \"\"hi\"\"\",1,410000000,400000000,2,1,3,1,23,885,2,31,1000,1,4,0,0,1,"};
    const std::u16string sampleText = AsciiToWide(sample.Text());
    EXPECT_EQ(Requote(sampleText, false),
              AsciiToWide("\"Repeater\",\"ECX6585\",\"400\",\"470\",\"1\",\"2.53\",\"\"\r\n\r\n\"General\",\"\"\r\n"
                          "\"COMMON_BEGIN\",\"A,B\",\"1\",\"100\",\"200\",\"300\",\"400\",\"500\",\"COMMON_END\"\r\n\r\n"
                          "\"Network\",\"\"\r\n\"NET_BEGIN\",\"1\",\"10.0.0.2\",\"255.0.0.0\",\"10.0.0.1\",\"0\","
                          "\"10.0.0.9\",\"7000\",\"7001\",\"NET_END\"\r\n\r\n\"CHANNEL_BEGIN\"\r\n"
                          "\"Name\",\"Type\",\"TX\",\"RX\",\"Power\",\"Width\",\"CC\",\"a\",\"b\",\"c\",\"d\",\"e\",\"f\","
                          "\"\"\r\n\"Say \"\"hi\"\"\",\"1\",\"410000000\",\"400000000\",\"2\",\"1\",\"3\",\"1\",\"23\","
                          "\"885\",\"2\",\"31\",\"1000\",\"1\",\"4\",\"0\",\"0\",\"1\",\"\"\r\n\"CHANNEL_END\"\r\n"));
    EXPECT_EQ(Requote(sampleText, true),
              AsciiToWide("\"Repeater\",\"ECX6585\",400,470,1,2.53,\"\"\r\n\r\n\"General\",\"\"\r\n"
                          "\"COMMON_BEGIN\",\"A,B\",1,100,200,300,400,500,\"COMMON_END\"\r\n\r\n\"Network\",\"\"\r\n"
                          "\"NET_BEGIN\",1,\"10.0.0.2\",\"255.0.0.0\",\"10.0.0.1\",0,\"10.0.0.9\",7000,7001,\"NET_END\""
                          "\r\n\r\n\"CHANNEL_BEGIN\"\r\n\"Name\",\"Type\",\"TX\",\"RX\",\"Power\",\"Width\",\"CC\",\"a\","
                          "\"b\",\"c\",\"d\",\"e\",\"f\",\"\"\r\n\"Say \"\"hi\"\"\",1,410000000,400000000,2,1,3,1,23,885,"
                          "2,31,1000,1,4,0,0,1,\"\"\r\n\"CHANNEL_END\"\r\n"));

    // A document with names and a serial number that need quoting.
    ASSERT_EQ(g_pRepeaterData->AddChannel(REPEATER_CHANNEL_ANALOG), 1);
    ASSERT_EQ(g_pRepeaterData->AddChannel(REPEATER_CHANNEL_MIXED), 2);
    ASSERT_EQ(g_pRepeaterData->AddChannel(REPEATER_CHANNEL_DIGITAL), 3);
    const std::u16string names[] = {u"Hill, north", u"Say \"hi\" now", u"中继台 一号", Repeated(u"\U0001F600", 31)};
    for (int n = 0; n < 4; ++n)
        ASSERT_TRUE(g_pRepeaterData->RenameChannel(n, names[n]));
    ASSERT_TRUE(g_pRepeaterData->SetSerialNumber(u"A,B"));
    ASSERT_TRUE(g_pRepeaterData->ExportCsv(PathOf("own.csv")));
    ASSERT_TRUE(g_pRepeaterData->ImportCsv(PathOf("own.csv")));  // the fields the file has no column for
    const std::map<std::string, std::string> filled = CarriedValues();
    const std::u16string own = FileTextOf(ReadFile(m_Dir / "own.csv"));

    struct Case
    {
        const char* what;
        std::u16string text;
    } cases[] = {
        {"as exported", own},
        {"every cell quoted", Requote(own, false)},
        {"text cells quoted", Requote(own, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh document takes the file back.
        LoadDocument(u"");
        std::fill(std::begin(g_RepeaterChannels), std::end(g_RepeaterChannels), REPEATER_CHANNEL_DATA{});
        g_pRepeaterData->FillDefaults();
        ASSERT_NE(CarriedValues(), filled);
        WriteFile(m_Dir / "in.csv", Utf16FileOf(c.text));
        CSV_IMPORT_RESULT_DATA result;
        ASSERT_TRUE(g_pRepeaterData->ImportCsv(PathOf("in.csv"), &result))
            << Utf8(CsvImportMessage(result));
        EXPECT_EQ(CarriedValues(), filled);
        // And the file the program then saves reads back the same.
        ASSERT_NO_FATAL_FAILURE(SaveAndOpenAgain("saved.dat"));
        EXPECT_EQ(CarriedValues(), filled);
        EXPECT_EQ(ChannelNames(), std::vector<std::u16string>(std::begin(names), std::end(names)));
    }
}

// A channel name in a CSV row goes through the check of every route: taken
// back whole through the import, the export and the saved file, or refused
// at its own row and column, the block words included, with nothing changed.
TEST_F(RepeaterCsvTest, ChannelNamesByTheCsvRouteComeBackOrAreRefusedWhereTheyStand)
{
    constexpr int kSecondRow = 12;  // the line of the second channel row
    struct Case
    {
        const char* what;
        std::u16string cell;  // as the row holds it
        std::u16string name;  // taken; empty: refused with fault
        RepeaterNameFault fault;
    } cases[] = {
        {"quoted with a comma", u"\"Hill, north\"", u"Hill, north", RepeaterNameFault::None},
        {"CJK", u"中继台", u"中继台", RepeaterNameFault::None},
        {"31 emoji", Repeated(u"\U0001F600", 31), Repeated(u"\U0001F600", 31), RepeaterNameFault::None},
        {"a block word and more", u"\"CHANNEL_END 2\"", u"CHANNEL_END 2", RepeaterNameFault::None},
        {"CHANNEL_END", u"CHANNEL_END", u"", RepeaterNameFault::BlockWord},
        {"quoted CHANNEL_END", u"\"CHANNEL_END\"", u"", RepeaterNameFault::BlockWord},
        {"COMMON_END", u"COMMON_END", u"", RepeaterNameFault::BlockWord},
        {"quoted NET_BEGIN", u"\"NET_BEGIN\"", u"", RepeaterNameFault::BlockWord},
        {"64 characters", std::u16string(64, u'n'), u"", RepeaterNameFault::TooLong},
        {"32 emoji", Repeated(u"\U0001F600", 32), u"", RepeaterNameFault::TooLong},
        {"half of a character", u"Hill\xD83D", u"", RepeaterNameFault::HalfCharacter},
        {"quote marks kept by the quoting", u"\"\"\"A\"\"\"", u"", RepeaterNameFault::EdgeQuote},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadDocument(u"");
        std::fill(std::begin(g_RepeaterChannels), std::end(g_RepeaterChannels), REPEATER_CHANNEL_DATA{});
        g_pRepeaterData->FillDefaults();
        // A frequency four rows below the name is part of the file too.
        std::u16string text = AsciiToWide(CsvParts{}.Text());
        std::u16string rows = WideRow(u"A", 1, 410000000, 400000000) + u"\r\n" + WideRow(c.cell, 2, 420000000, 410000000)
                              + u"\r\n";
        for (int n = 0; n < 4; ++n)
            rows += WideRow(u"R" + AsciiToWide(std::to_string(n)), 1, 430000000 + n, 400000000) + u"\r\n";
        text.insert(text.find(u"CHANNEL_END"), rows);
        const std::u16string before = DocumentText();
        WriteFile(m_Dir / "names.csv", Utf16FileOf(text));
        CSV_IMPORT_RESULT_DATA result;
        const bool imported = g_pRepeaterData->ImportCsv(PathOf("names.csv"), &result);
        ASSERT_EQ(imported, c.fault == RepeaterNameFault::None) << Utf8(CsvImportMessage(result));
        if (!imported) {
            EXPECT_EQ(result.row, kSecondRow);
            EXPECT_EQ(result.column, 1);
            EXPECT_EQ(result.detailTextId, TextId::RepeaterCsvCellChannelName);
            ASSERT_EQ(result.detailArgs.size(), 2u);
            EXPECT_EQ(result.detailArgs[1], RepeaterTextFaultReason(c.fault, result.detailArgs[0]));
            EXPECT_EQ(DocumentText(), before);
            continue;
        }
        ASSERT_EQ(g_pRepeaterData->GetChannelCount(), 6);
        EXPECT_EQ(NameOf(g_RepeaterChannels[1]), c.name);
        EXPECT_EQ(g_RepeaterChannels[5].send_freq, 430000003u);
        // Exported and imported again, then saved and opened: the same name.
        ASSERT_TRUE(g_pRepeaterData->ExportCsv(PathOf("again.csv")));
        ASSERT_TRUE(g_pRepeaterData->RenameChannel(1, u"Other"));
        ASSERT_TRUE(g_pRepeaterData->ImportCsv(PathOf("again.csv")));
        EXPECT_EQ(NameOf(g_RepeaterChannels[1]), c.name);
        ASSERT_NO_FATAL_FAILURE(SaveAndOpenAgain("names.dat"));
        EXPECT_EQ(NameOf(g_RepeaterChannels[1]), c.name);
    }
}

// The serial number cell goes through the check of the document's texts:
// refused where it stands with why, or taken and read back from the file.
TEST_F(RepeaterCsvTest, TheSerialNumberCellIsCheckedAsEveryRouteChecksIt)
{
    struct Case
    {
        const char* what;
        std::u16string cell;
        std::u16string taken;
        RepeaterNameFault fault;
    } cases[] = {
        {"plain", u"SN01", u"SN01", RepeaterNameFault::None},
        {"empty", u"", u"", RepeaterNameFault::None},
        {"quoted with a comma", u"\"A,B\"", u"A,B", RepeaterNameFault::None},
        {"quoted plain", u"\"SN03\"", u"SN03", RepeaterNameFault::None},
        {"63 characters", std::u16string(63, u's'), std::u16string(63, u's'), RepeaterNameFault::None},
        {"semicolon", u"SN;01", u"", RepeaterNameFault::Semicolon},
        {"leading blank", u" SN02", u"", RepeaterNameFault::EdgeBlank},
        {"quote marks kept by the quoting", u"\"\"\"SN03\"\"\"", u"", RepeaterNameFault::EdgeQuote},
        {"TAB", u"a\tb", u"", RepeaterNameFault::ControlCharacter},
        {"backslash t", u"a\\tb", u"", RepeaterNameFault::BackslashPair},
        {"64 characters", std::u16string(64, u's'), u"", RepeaterNameFault::TooLong},
        {"the block's own end word", u"COMMON_END", u"", RepeaterNameFault::BlockWord},
        {"another block word", u"\"NET_END\"", u"", RepeaterNameFault::BlockWord},
        {"half of a character", u"S\xDC00", u"", RepeaterNameFault::HalfCharacter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(g_pRepeaterData->SetSerialNumber(u"777"));
        const std::u16string before = DocumentText();
        std::u16string text = AsciiToWide(CsvParts{}.Text());
        const std::size_t at = text.find(u"COMMON_BEGIN,") + 13;
        text.replace(at, 3, c.cell);  // the serial number 555
        WriteFile(m_Dir / "sn.csv", Utf16FileOf(text));
        CSV_IMPORT_RESULT_DATA result;
        const bool imported = g_pRepeaterData->ImportCsv(PathOf("sn.csv"), &result);
        ASSERT_EQ(imported, c.fault == RepeaterNameFault::None) << Utf8(CsvImportMessage(result));
        if (!imported) {
            EXPECT_EQ(result.row, 4);
            EXPECT_EQ(result.column, 2);
            EXPECT_EQ(result.detailTextId, TextId::RepeaterCsvCellSerialNumber);
            ASSERT_EQ(result.detailArgs.size(), 2u);
            EXPECT_EQ(result.detailArgs[1],
                      RepeaterTextFaultReason(c.fault, result.detailArgs[0], kRepeaterSerialNumberRule));
            EXPECT_EQ(DocumentText(), before);
            continue;
        }
        std::u16string serial;
        ASSERT_TRUE(g_pRepeaterData->GetSerialNumber(serial));
        EXPECT_EQ(serial, c.taken);
        // Saved and read back by the program's reader.
        ASSERT_NO_FATAL_FAILURE(SaveAndOpenAgain("sn.dat"));
        serial = u"(none)";
        ASSERT_TRUE(g_pRepeaterData->GetSerialNumber(serial));
        EXPECT_EQ(serial, c.taken);
    }
}

// Around the channel block: a row after its end would be dropped unread, a
// block line whose end word comes early would lose its values, and a line
// the file lacks has no row to name.
TEST_F(RepeaterCsvTest, TheBlocksEndWhereTheirEndWordsStandAndNothingIsDropped)
{
    struct Case
    {
        const char* what;
        std::function<void(std::u16string&)> change;
        bool imported;
        int row;
        int column;
        int detail;
    } cases[] = {
        {"a row after the channel end",
         [](std::u16string& t) { t += WideRow(u"Late", 1, 410000000, 400000000) + u"\r\n"; }, false, 13, 1,
         TextId::RepeaterCsvRowAfterEnd},
        {"empty cells after the channel end", [](std::u16string& t) { t += u",,,,,\r\n\r\n"; }, true, 0, 0, 0},
        {"empty cells after an end word",
         [](std::u16string& t) { t.insert(t.find(u"NET_END") + 7, u",,,"); }, true, 0, 0, 0},
        {"a value after an end word",
         [](std::u16string& t) { t.insert(t.find(u"NET_END") + 7, u",9"); }, false, 7, 11,
         TextId::RepeaterCsvCellAfterEnd},
        {"no network end", [](std::u16string& t) { t.replace(t.find(u"NET_END"), 7, u"NET"); }, false, 7, 11,
         TextId::RepeaterCsvLineMissing},
        {"no channel begin", [](std::u16string& t) { t.replace(t.find(u"CHANNEL_BEGIN"), 13, u"CHANNELS"); }, false,
         0, 0, TextId::RepeaterCsvNoLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CsvParts csv;
        csv.rows = {Row("A", 1, 410000000, 400000000)};
        std::u16string text = AsciiToWide(csv.Text());
        c.change(text);
        const std::u16string before = DocumentText();
        WriteFile(m_Dir / "blocks.csv", Utf16FileOf(text));
        CSV_IMPORT_RESULT_DATA result;
        ASSERT_EQ(g_pRepeaterData->ImportCsv(PathOf("blocks.csv"), &result), c.imported);
        if (c.imported)
            continue;
        EXPECT_EQ(result.row, c.row);
        EXPECT_EQ(result.column, c.column);
        EXPECT_EQ(result.detailTextId, c.detail);
        EXPECT_EQ(DocumentText(), before);
    }
    // A line the file lacks is said without a row.
    UseShippedNumberedTexts();
    CSV_IMPORT_RESULT_DATA result;
    result.textId = TextId::RepeaterCsvInvalid;
    result.detailTextId = TextId::RepeaterCsvNoLine;
    result.detailArgs = {u"CHANNEL_END"};
    const std::u16string message = CsvImportMessage(result);
    EXPECT_NE(message.find(u"CHANNEL_END"), std::u16string::npos) << Utf8(message);
    EXPECT_EQ(message.find(u"Row"), std::u16string::npos) << Utf8(message);
}

// A template brings in only names and texts the document can carry as the
// template writes them; anything else is refused, naming the channel and
// why, and nothing changes. What it brings in saves a file that reads back
// the same.
TEST_F(RepeaterCsvTest, ATemplateBringsInOnlyNamesTheDocumentCanCarry)
{
    UseShippedNumberedTexts();
    const std::u16string model = u"[SECTION_MODEL]\r\ntype=2\r\nsubtype=20\r\nmodel=ECX6585\r\nfreqno=1\r\n"
                                 u"freqmin=400000000\r\nfreqmax=470000000\r\n[SECTION_CHN]\r\nactive_chn=0\r\n";
    const auto channel = [](int n, std::u16string_view nameLine) {
        const std::u16string i = AsciiToWide(std::to_string(n));
        return u"[SECTION_CHN" + i + u"]\r\n" + std::u16string(nameLine) + u"\r\ntype=2\r\nsend_freq=41000000" + i
               + u"\r\nrecv_freq=400000000\r\n";
    };
    struct Case
    {
        const char* what;
        std::u16string second;  // the second channel's name line
        std::u16string serial;  // the serial number line
        std::u16string taken;   // empty: refused, naming the refused
        std::u16string refused;
    } cases[] = {
        {"CJK", u"chn_name=中继台", u"sn=SN1", u"中继台", u""},
        {"31 emoji", u"chn_name=" + Repeated(u"\U0001F600", 31), u"sn=SN1", Repeated(u"\U0001F600", 31), u""},
        {"a comma and a quote inside", u"chn_name=Hill, \"north\" side", u"sn=A,B", u"Hill, \"north\" side", u""},
        {"an empty name", u"chn_name=", u"sn=SN1", u"", u"\"\""},
        {"no name", u"cc=1", u"sn=SN1", u"", u"\"\""},
        {"64 characters", u"chn_name=" + std::u16string(64, u'n'), u"sn=SN1", u"", std::u16string(64, u'n')},
        {"32 emoji", u"chn_name=" + Repeated(u"\U0001F600", 32), u"sn=SN1", u"", Repeated(u"\U0001F600", 32)},
        {"a written backslash t", u"chn_name=a\\tb", u"sn=SN1", u"", u"a\\tb"},
        {"a semicolon", u"chn_name=A;B", u"sn=SN1", u"", u"A;B"},
        {"a leading blank", u"chn_name= lead", u"sn=SN1", u"", u" lead"},
        {"quote marks", u"chn_name=\"A\"", u"sn=SN1", u"", u"\"A\""},
        {"a block word", u"chn_name=CHANNEL_END", u"sn=SN1", u"", u"CHANNEL_END"},
        {"the first channel's name", u"chn_name=First", u"sn=SN1", u"", u"First"},
        {"a serial number with a semicolon", u"chn_name=B", u"sn=SN;01", u"", u"SN;01"},
        {"a serial number with a TAB written", u"chn_name=B", u"sn=a\\tb", u"", u"a\\tb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadDocument(u"");
        std::fill(std::begin(g_RepeaterChannels), std::end(g_RepeaterChannels), REPEATER_CHANNEL_DATA{});
        g_pRepeaterData->FillDefaults();
        const std::u16string before = DocumentText();
        const std::vector<std::u16string> namesBefore = ChannelNames();
        const std::u16string text =
            model + u"[SECTION_COMMON]\r\n" + c.serial + u"\r\n" + channel(0, u"chn_name=First") + channel(1, c.second);
        WriteFile(m_Dir / "names.tat", Utf16FileOf(text));
        std::u16string refusal;
        const bool pasted = g_pRepeaterData->ImportTemplate(PathOf("names.tat"), &refusal);
        ASSERT_EQ(pasted, !c.taken.empty()) << Utf8(refusal);
        if (!pasted) {
            EXPECT_EQ(DocumentText(), before);
            EXPECT_EQ(ChannelNames(), namesBefore);
            EXPECT_NE(refusal.find(c.refused), std::u16string::npos) << Utf8(refusal);
            if (c.serial == u"sn=SN1")
                EXPECT_NE(refusal.find(u"Channel 2"), std::u16string::npos) << Utf8(refusal);
            // The file open takes the same check.
            EXPECT_NE(RepeaterFileRefusal(PathOf("names.tat")), u"");
            continue;
        }
        EXPECT_EQ(ChannelNames(), (std::vector<std::u16string>{u"First", c.taken}));
        ASSERT_NO_FATAL_FAILURE(SaveAndOpenAgain("pasted.dat"));
        EXPECT_EQ(ChannelNames(), (std::vector<std::u16string>{u"First", c.taken}));
        // The CSV export of what came in is one the import takes back.
        ASSERT_TRUE(g_pRepeaterData->ExportCsv(PathOf("pasted.csv")));
        EXPECT_TRUE(g_pRepeaterData->ImportCsv(PathOf("pasted.csv")));
        EXPECT_EQ(ChannelNames(), (std::vector<std::u16string>{u"First", c.taken}));
    }
}

} // namespace
} // namespace repeater_test
