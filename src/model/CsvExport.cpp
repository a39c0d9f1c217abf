// CSV export: writes the lists of the configuration as one CSV list file
// (layout in CsvLayout.h). The export reads the configuration and changes
// nothing in it.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "common/BaseUtil.h"
#include "common/LangText.h"
#include "model/CsvLayout.h"
#include "model/CsvText.h"
#include "model/MachineData.h"

namespace {

std::u16string Text(int id)
{
    return CLangText::GetLangString(id);
}

// Appends a cell and its TAB. A text that starts with a quote mark or holds
// a TAB or a line break is quoted as a spreadsheet quotes it, so that the
// import gives it back as it is.
void Cell(std::u16string& line, std::u16string_view text)
{
    line.append(CsvCellText(text, kCsvTab));
    // The TAB closes a cell rather than parting two, so the last cell of a line has one as well
    // and cells can be appended without knowing which comes last.
    line.push_back(kCsvTab);
}

void NumberCell(std::u16string& line, std::uint32_t value)
{
    Cell(line, CsvNumberText(value));
}

// N comes from the array itself, so a heading table can grow or shrink without a count to keep in
// step.
template <std::size_t N>
void Headings(std::u16string& line, const int (&ids)[N])
{
    for (int id : ids)
        Cell(line, Text(id));
}

// The record goes to CsvFormatCell as a bare address and the column says where the field lies, so
// the column table must be the one made for Rec; the compiler does not catch a mismatch.
template <typename Rec, std::size_t N>
void Columns(std::u16string& line, const Rec& rec, const CsvColumn (&columns)[N])
{
    for (const CsvColumn& column : columns)
        Cell(line, CsvFormatCell(&rec, column));
}

// Title (with count), heading line, record lines and the closing empty line.
std::u16string Block(std::u16string title, int count, bool tabAfterCount,
                     const std::u16string& heading, const std::u16string& lines)
{
    // The title must already end in a TAB, as Title leaves it, so that the count gets a cell of
    // its own: "Zones\t" with 3 records becomes "Zones\t3".
    title += CsvNumberText(static_cast<std::uint32_t>(count));
    if (tabAfterCount)
        title.push_back(kCsvTab);
    title += kCsvEol;
    title += heading;
    title += kCsvEol;
    title += lines;
    // ReadCounts in the import refuses the file when the row before the next title is not blank.
    title += kCsvEol;
    return title;
}

// A title "<prefix><text>\t" ready for its count.
std::u16string Title(std::u16string_view prefix, int id)
{
    std::u16string t(prefix);
    Cell(t, Text(id));
    return t;
}

// Channel lines of one kind and the block's title and heading.
std::u16string ChannelBlock(const CMachineData& data, bool digital)
{
    // The two tables differ in type by their length, so they are reached through a pointer and the
    // count has to be chosen along with it.
    const CsvColumn* columns = digital ? kCsvDigitalChannelColumns : kCsvAnalogChannelColumns;
    const int columnCount = digital ? kCsvDigitalColumnCount : kCsvAnalogColumnCount;
    // Digital channels have a heading count of their own, apart from the number of cells in a
    // record line; analog lines use one count for both.
    const int headingCount = digital ? kCsvDigitalHeadingCount : kCsvAnalogColumnCount;

    std::u16string lines;
    int count = 0;
    for (const CHANNEL_DATA& ch : data.m_Channels) {
        // A cleared record (all 0xFF) has number 65535 and falls out here. Mode 0 is digital and
        // any other mode counts as analog, so a channel in use lands in exactly one of the two
        // blocks.
        if (ch.number > kChannelCapacity || (ch.mode == 0) != digital)
            continue;
        for (int c = 0; c < columnCount; ++c)
            Cell(lines, CsvFormatCell(&ch, columns[c]));
        lines += kCsvEol;
        ++count;
    }

    // Two text cells come before the count here, against one in the titles of the other lists, so
    // the import looks for the channel counts in a separate column.
    std::u16string title = digital ? u"  " : u" ";
    Cell(title, Text(kCsvTextChannels));
    Cell(title, Text(digital ? kCsvTextDigitalChannels : kCsvTextAnalogChannels));

    std::u16string heading = u" ";
    for (int c = 0; c < headingCount; ++c)
        Cell(heading, Text(columns[c].heading));

    title += CsvNumberText(static_cast<std::uint32_t>(count));
    title.push_back(kCsvTab);
    title += kCsvEol;
    title += heading;
    title += kCsvEol;
    title += lines;
    // No empty line closes this block, unlike Block: the analog title follows the last digital
    // line directly, and the import works out its row on that basis.
    return title;
}

// Members 1..count of a list, each clamped to the table that holds them.
template <std::size_t N>
void Members(std::u16string& line, const std::uint16_t (&members)[N], unsigned count)
{
    // Only the count is capped, the member numbers go out as stored. With 128 places, a stored
    // count of 200 gives 128 cells and never reads past the array.
    const std::size_t n = std::min<std::size_t>(count, N);
    for (std::size_t i = 0; i < n; ++i)
        NumberCell(line, members[i]);
}

}  // namespace

std::u16string CsvAppendLine(std::u16string text)
{
    text += kCsvEol;
    return text;
}

std::u16string ExportCsvHeader(const CMachineData& data)
{
    const RADIO_INFO_BLOCK_DATA& info = data.m_RadioInfo;
    std::u16string line;
    Cell(line, Text(kCsvTextHeader));
    Cell(line, CsvFieldText(info.model_name, std::size(info.model_name)));
    NumberCell(line, info.band_lower);
    NumberCell(line, info.band_upper);
    NumberCell(line, info.band_index);
    Cell(line, CsvFieldText(info.version_text, std::size(info.version_text)));
    line += kCsvEol;
    // The second line end makes the blank row that CheckHeader demands below the header.
    line += kCsvEol;
    return line;
}

std::u16string ExportCsvChannels(const CMachineData& data)
{
    // Digital must come first, since the import finds the analog title from the digital count.
    std::u16string text = ChannelBlock(data, true);
    text += ChannelBlock(data, false);
    text += kCsvEol;
    return text;
}

std::u16string ExportCsvZones(const CMachineData& data)
{
    std::u16string lines;
    int count = 0;
    // ReadCounts takes the same limit as the highest zone count it accepts.
    for (int z = 0; z < kCsvZonesWritten; ++z) {
        const ZONE_DATA& zone = data.m_Zones[z];
        // Zero means in use here, despite the field's name; a cleared record holds 0xFF.
        if (zone.in_use != 0)
            continue;
        Columns(lines, zone, kCsvZoneColumns);
        Members(lines, zone.members, zone.member_count);
        lines += kCsvEol;
        ++count;
    }
    std::u16string heading;
    Headings(heading, kCsvZoneHeadings);
    return Block(Title(u"", kCsvTextZones), count, false, heading, lines);
}

std::u16string ExportCsvScanLists(const CMachineData& data)
{
    std::u16string lines;
    int count = 0;
    for (const SCAN_LIST_DATA& list : data.m_ScanLists) {
        if (list.in_use != 0)
            continue;
        Columns(lines, list, kCsvScanListColumns);
        // The import reads column 3 of a scan list as the member count plus one, so a 6 there
        // announces 5 members after the fixed columns.
        Members(lines, list.members, list.member_count);
        lines += kCsvEol;
        ++count;
    }
    std::u16string heading;
    for (const CsvColumn& column : kCsvScanListColumns)
        Cell(heading, Text(column.heading));
    return Block(Title(u" ", kCsvTextScanLists), count, false, heading, lines);
}

std::u16string ExportCsvContacts(const CMachineData& data)
{
    std::u16string lines;
    int count = 0;
    for (const DIGITAL_CONTACT_DATA& contact : data.m_DigitalContacts) {
        // A cleared contact has entry number 65535. The order of the lines matters: the import
        // makes a line's place in this block the contact's display position.
        if (contact.entry_number > kCsvContactCount)
            continue;
        NumberCell(lines, contact.entry_number);
        Cell(lines, CsvFieldText(contact.name, std::size(contact.name)));
        // The id is written signed, so 0xFFFFFFFF appears as -1; the import accepts negative
        // values for 32-bit fields and gets the same bits back.
        Cell(lines, CsvSignedText(static_cast<std::int32_t>(contact.call_id)));
        NumberCell(lines, contact.call_type);
        lines += kCsvEol;
        ++count;
    }
    std::u16string heading;
    Headings(heading, kCsvContactHeadings);
    return Block(Title(u" ", kCsvTextContacts), count, false, heading, lines);
}

std::u16string ExportCsvRxGroupLists(const CMachineData& data)
{
    std::u16string lines;
    int count = 0;
    for (const RX_GROUP_LIST_DATA& list : data.m_RxGroupLists) {
        if (list.unusedFlag != 0)
            continue;
        Columns(lines, list, kCsvRxGroupListColumns);
        Members(lines, list.members, list.memberCount);
        lines += kCsvEol;
        ++count;
    }
    std::u16string heading;
    Headings(heading, kCsvRxGroupListHeadings);
    return Block(Title(u" ", kCsvTextRxGroupLists), count, false, heading, lines);
}

std::u16string ExportCsvQuickTexts(const CMachineData& data)
{
    std::u16string lines;
    int count = 0;
    for (int slot = 0; slot < kCsvQuickTextCount; ++slot) {
        const QUICK_TEXT_DATA& quick = data.m_QuickTexts[slot];
        // The text alone decides whether a slot is written; its number is not asked.
        if (quick.text[0] == 0)
            continue;
        Cell(lines, CsvFieldText(quick.text, std::size(quick.text)));
        const std::uint8_t number = data.m_QuickTextNumbers[slot];
        // A stored number outside 1..10, such as the 0xFF of a free slot, is replaced by the
        // slot's own: slot index 3 is written as 4.
        NumberCell(lines, number >= 1 && number <= 10 ? number : static_cast<unsigned>(slot + 1));
        lines += kCsvEol;
        ++count;
    }
    std::u16string heading;
    Cell(heading, Text(kCsvQuickTextHeading));
    return Block(Title(u" ", kCsvTextQuickTexts), count, false, heading, lines);
}

std::u16string ExportCsvStatusMessages(const CMachineData& data)
{
    std::u16string lines;
    int count = 0;
    for (int slot = 0; slot < kCsvStatusMessageCount; ++slot) {
        // Number, text and code lie in three parallel tables, joined only by the slot index.
        const std::uint16_t number = data.m_DmrStatusNumbers[slot];
        const DMR_STATUS_MSG_DATA& message = data.m_DmrStatusMessages[slot];
        // The text field holds 35 characters and an end mark.
        const std::u16string text = CsvFieldText(message.text, std::size(message.text) - 1);
        // Both tests are needed: an import empties the text of a slot its file does not name but
        // keeps the number, so a valid number can stand beside an empty text.
        if (number > kCsvStatusMessageCount || text.empty())
            continue;
        NumberCell(lines, number);
        Cell(lines, text);
        NumberCell(lines, data.m_DmrStatusCodes[slot]);
        lines += kCsvEol;
        ++count;
    }
    std::u16string heading;
    Headings(heading, kCsvStatusHeadings);
    return Block(Title(u"", kCsvTextStatusMessages), count, false, heading, lines);
}

std::u16string ExportCsvText(const CMachineData& data)
{
    // The order of the blocks is fixed, because the import derives each title's row from the
    // counts of the blocks before it.
    std::u16string text = ExportCsvHeader(data);
    text += ExportCsvChannels(data);
    text += ExportCsvZones(data);
    text += ExportCsvScanLists(data);
    text += ExportCsvContacts(data);
    text += ExportCsvRxGroupLists(data);
    text += ExportCsvQuickTexts(data);
    text += ExportCsvStatusMessages(data);
    return CsvAppendLine(std::move(text));
}

bool ExportCsvFile(const CMachineData& data, std::u16string_view path)
{
    if (path.empty())
        return false;
    // The text goes to a temporary file beside the target that replaces it
    // only once complete: a failed export leaves the old file as it was.
    return CBaseUtil::WriteUnicodeTextFile(path, ExportCsvText(data));
}
