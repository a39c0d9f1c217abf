#include "repeater/RepeaterCsv.h"

#include "common/BaseUtil.h"
#include "common/FileReadText.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/IniDocument.h"
#include "common/Ipv4Text.h"
#include "common/LangText.h"
#include "common/TextCodec.h"
#include "common/TextIdsModel.h"
#include "common/TextIdsRepeater.h"
#include "model/CsvImport.h"
#include "model/CsvText.h"
#include "model/MachineData.h"
#include "repeater/RepeaterData.h"
#include "repeater/RepeaterFileWords.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <new>
#include <optional>

namespace {

using namespace repeater_words;

constexpr std::string_view kNet = kNetSection;
constexpr char16_t kSeparators[] = u",\r\n";
constexpr char16_t kLineEnd[] = u"\r\n";
constexpr std::size_t kValueChars = 63;
constexpr std::size_t kLocalIpChars = 63;
constexpr int kCsvCaptionTextId = 90055;
// The largest template read: far more than a configuration holds.
constexpr std::size_t kLargestTemplate = std::size_t{256} << 20;

// ---- Writing ----------------------------------------------------------------

// A value as the file holds it: a line break cannot stand in a cell and
// becomes a blank; a cell that holds a comma or a quote mark is quoted as a
// spreadsheet quotes it ("" for each quote mark inside), so the import gives
// it back whole.
std::u16string CsvField(std::u16string_view text)
{
    std::u16string field(text.substr(0, text.find(u'\0')));
    std::replace_if(field.begin(), field.end(), [](char16_t c) { return c == u'\r' || c == u'\n'; }, u' ');
    if (field.find_first_of(u",\"") == std::u16string::npos)
        return field;
    std::u16string quoted = u"\"";
    for (char16_t c : field) {
        quoted += c;
        if (c == u'"')
            quoted += u'"';
    }
    quoted += u'"';
    return quoted;
}

std::u16string Caption(const char* key)
{
    return CsvField(GetLangTextByKeyStatic(key));
}

std::u16string Number(long long value)
{
    return AsciiToWide(std::to_string(value));
}

std::u16string BandMhz(std::uint32_t hz)
{
    char text[32];
    std::snprintf(text, sizeof text, "%3.0f", static_cast<double>(hz) / 1000000.0);
    return AsciiToWide(text);
}

// The stored text of a key, cut to maxChars; "0" when missing or empty.
std::u16string StoredValue(std::string_view section, std::string_view key, std::size_t maxChars)
{
    std::u16string text;
    if (!GetRepeaterText(section, key, text, maxChars) || text.empty())
        return u"0";
    return CsvField(text);
}

// The program's version number: the version text without its letter.
std::u16string ProgramVersion()
{
    return std::u16string(std::u16string_view(kConfigVersionText).substr(1));
}

// ---- Reading ----------------------------------------------------------------

std::u16string_view Trim(std::u16string_view s)
{
    while (!s.empty() && (s.front() == u' ' || s.front() == u'\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == u' ' || s.back() == u'\t'))
        s.remove_suffix(1);
    return s;
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// A band limit in whole MHz ("136", "136.000"): its value in Hz.
std::optional<std::uint32_t> ParseWholeMhz(std::u16string_view field)
{
    field = Trim(field);
    const std::size_t point = field.find(u'.');
    if (point != std::u16string_view::npos) {
        std::u16string_view fraction = field.substr(point + 1);
        if (!std::all_of(fraction.begin(), fraction.end(), IsDigit))
            return std::nullopt;
        field = field.substr(0, point);
    }
    auto mhz = RepeaterNumberText(field, 4294);
    if (!mhz)
        return std::nullopt;
    return RepeaterMhzToHz(static_cast<double>(*mhz));
}

// ---- The file as lines of cells ----------------------------------------------

// The file's lines as the list CSV reads them: a line ends at LF and a CR
// before the LF belongs to the line end. Text after the last LF is a line
// too (a hand-edited file may lack its last line end).
std::vector<std::u16string_view> CsvLines(std::u16string_view text)
{
    std::vector<std::u16string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t lf = text.find(u'\n', start);
        std::u16string_view line = text.substr(start, lf == std::u16string_view::npos ? std::u16string_view::npos
                                                                                       : lf - start);
        if (!line.empty() && line.back() == u'\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (lf == std::u16string_view::npos)
            break;
        start = lf + 1;
    }
    return lines;
}

// The cells of one line, split at commas and read as a spreadsheet writes
// them (model/CsvText.h: a cell that starts with a quote mark runs to its
// closing quote mark, as a spreadsheet writes a cell holding a comma or a
// quote mark, or every cell under "quote all"). The comma after the last
// cell (the export ends every cell with one) opens no cell. False, with the
// cell's place (its row 1) and why, when a cell cannot be read.
bool CsvCells(std::u16string_view line, std::vector<std::u16string>& cells, CsvCellPlace& fault)
{
    CsvCellRows rows;
    cells.clear();
    if (!SplitCsvRows(line, u',', true, rows, fault))
        return false;
    if (!rows.empty())
        cells = std::move(rows.front());
    return true;
}

// The first cell of a line as CsvCells reads it; a line whose cells cannot
// be read gives its text up to the first comma (the line is read whole, with
// its fault, where it is the line looked for).
std::u16string FirstCell(std::u16string_view line)
{
    std::vector<std::u16string> cells;
    CsvCellPlace fault;
    if (!CsvCells(line, cells, fault))
        return std::u16string(line.substr(0, line.find(u',')));
    return cells.empty() ? std::u16string() : cells.front();
}

std::u16string DecimalText(long long value)
{
    return AsciiToWide(std::to_string(value));
}

// The first fault of a file: its row and column (from 1) and what the cell
// needs.
struct CsvFault
{
    int row = 0;
    int column = 0;
    int detailTextId = 0;
    std::vector<std::u16string> args;
};

// Everything a CSV file holds, read and checked before the document changes.
struct CsvContent
{
    bool hasModel = false;
    REPEATER_MODEL_INFO_DATA model{};
    std::u16string serialNumber;
    std::int32_t workMode = 0;
    std::int32_t hangTimes[5] = {};
    std::uint32_t useDhcp = 0;
    std::uint32_t localIp = 0;
    std::uint32_t maskIp = 0;
    std::uint32_t gatewayIp = 0;
    std::uint32_t useAsServer = 0;
    std::uint32_t serverIp = 0;
    bool hasPorts = false;
    std::uint32_t serverPort = 0;
    std::uint32_t localPort = 0;
    std::vector<REPEATER_CHANNEL_DATA> channels;
};

// The band the channels' frequencies must lie in: the file's own band when
// its header gives one, else the configuration's model record, else the
// selected radio band.
void BandLimits(const CsvContent& content, std::uint32_t& lowHz, std::uint32_t& highHz)
{
    if (content.hasModel) {
        lowHz = content.model.freqmin;
        highHz = content.model.freqmax;
        return;
    }
    REPEATER_MODEL_INFO_DATA current{};
    if (g_pRepeaterData->ReadModelInfo(current, u" ") && current.freqmin < current.freqmax) {
        lowHz = current.freqmin;
        highHz = current.freqmax;
        return;
    }
    lowHz = RepeaterMhzToHz(g_dRadioMinRxFreq);
    highHz = RepeaterMhzToHz(g_dRadioMaxRxFreq);
}

// Reads and checks the whole text; false with the fault at the first cell
// that cannot be read.
class CsvParser
{
public:
    CsvParser(std::u16string_view text, CsvContent& content)
        : m_Text(text), m_Lines(CsvLines(text)), m_Content(content)
    {
    }

    bool Parse()
    {
        return Header() && Common() && Net() && Channels();
    }

    const CsvFault& Fault() const { return m_Fault; }

private:
    bool Fail(int row, int column, int detailTextId, std::vector<std::u16string> args)
    {
        // A cell refused in a line that is one cell split at another
        // separator is refused for that separator: its cells are not where
        // the columns look.
        if (row >= 1 && static_cast<std::size_t>(row) <= m_Lines.size()
            && detailTextId != TextId::RepeaterCsvRowAfterEnd) {
            const std::u16string_view line = m_Lines[static_cast<std::size_t>(row) - 1];
            std::vector<std::u16string> cells;
            CsvCellPlace place;
            if (CsvCells(line, cells, place) && cells.size() <= 1)
                if (const char16_t other = CsvOtherSeparator(line, u','); other != 0)
                    return SeparatorFault(row, other);
        }
        m_Fault = CsvFault{row, column, detailTextId, std::move(args)};
        return false;
    }

    bool SeparatorFault(int row, char16_t other)
    {
        m_Fault = CsvFault{row, 1, TextId::CsvSeparatorNotComma,
                           {CLangText::GetLangString(CsvSeparatorNameTextId(other))}};
        return false;
    }

    // Reads line index i (from 0) into m_Cells; false with the fault when a
    // quoted cell cannot be read.
    bool Cells(std::size_t i)
    {
        CsvCellPlace place;
        if (CsvCells(m_Lines[i], m_Cells, place))
            return true;
        const int row = static_cast<int>(i) + 1;
        // A quote mark left open on its line that a later line closes is a
        // line break inside a quoted cell, which no cell of the file holds
        // (the export writes a line break as a blank).
        if (place.fault == CsvCellFault::QuoteNotClosed) {
            CsvCellRows rows;
            CsvCellPlace whole;
            const std::u16string_view rest = m_Text.substr(static_cast<std::size_t>(m_Lines[i].data() - m_Text.data()));
            if (SplitCsvRows(rest, u',', true, rows, whole) || whole.row > 1 || whole.column != place.column
                || whole.fault != CsvCellFault::QuoteNotClosed)
                return Fail(row, place.column, TextId::RepeaterCsvCellLineBreak, {});
        }
        // A closing quote mark followed by another separator: the line is
        // split at that one, from its first cell.
        CsvCellFaultDetail detail = CsvCellFaultDetailOf(place, u',', TextId::CsvSeparatorNotComma);
        const int column = detail.textId == TextId::CsvSeparatorNotComma ? 1 : place.column;
        m_Fault = CsvFault{row, column, detail.textId, std::move(detail.args)};
        return false;
    }

    // The first line from index `from` whose first cell, read as every cell
    // is (a spreadsheet may quote it), is word; false with the fault when
    // there is none, which names no row: the file lacks the line.
    bool FindLine(std::u16string_view word, std::size_t from, std::size_t& at)
    {
        for (std::size_t i = from; i < m_Lines.size(); ++i) {
            if (Trim(FirstCell(m_Lines[i])) == word) {
                at = i;
                return Cells(i);
            }
        }
        // A file saved with another separator holds the word at the start
        // of a line all the same: the separator is what it lacks.
        for (std::size_t i = from; i < m_Lines.size(); ++i) {
            std::u16string_view line = Trim(m_Lines[i]);
            if (!line.empty() && line.front() == u'"')
                line.remove_prefix(1);
            if (line.substr(0, word.size()) != word)
                continue;
            // What follows the word (past its closing quote mark) is the
            // separator the line is split at.
            std::u16string_view after = line.substr(word.size());
            if (!after.empty() && after.front() == u'"')
                after.remove_prefix(1);
            if (!after.empty() && (after.front() == u'\t' || after.front() == u';'))
                return SeparatorFault(static_cast<int>(i) + 1, after.front());
            if (const char16_t other = CsvOtherSeparator(m_Lines[i], u','); other != 0)
                return SeparatorFault(static_cast<int>(i) + 1, other);
        }
        return Fail(0, 0, TextId::RepeaterCsvNoLine, {std::u16string(word)});
    }

    std::u16string_view Cell(std::size_t column) const
    {
        return column < m_Cells.size() ? std::u16string_view(m_Cells[column]) : std::u16string_view();
    }

    bool Unsigned(std::size_t row, std::size_t column, std::uint32_t min, std::uint32_t max, std::uint32_t& out)
    {
        const auto value = RepeaterNumberText(Cell(column), max);
        if (!value || *value < min)
            return Fail(static_cast<int>(row) + 1, static_cast<int>(column) + 1, TextId::CsvCellWholeNumber,
                        {DecimalText(min), DecimalText(max), std::u16string(Cell(column))});
        out = *value;
        return true;
    }

    bool Signed(std::size_t row, std::size_t column, std::int32_t& out)
    {
        const auto value = RepeaterSignedText(Cell(column));
        if (!value)
            return Fail(static_cast<int>(row) + 1, static_cast<int>(column) + 1, TextId::CsvCellWholeNumber,
                        {DecimalText(std::numeric_limits<std::int32_t>::min()),
                         DecimalText(std::numeric_limits<std::int32_t>::max()), std::u16string(Cell(column))});
        out = *value;
        return true;
    }

    bool Address(std::size_t row, std::size_t column, std::uint32_t& out)
    {
        // The export writes an address the document holds empty as "0".
        if (Trim(Cell(column)) == u"0") {
            out = 0;
            return true;
        }
        const auto value = ipv4_text::Parse(Cell(column));
        if (!value)
            return Fail(static_cast<int>(row) + 1, static_cast<int>(column) + 1, TextId::RepeaterCsvCellAddress,
                        {std::u16string(Cell(column))});
        out = *value;
        return true;
    }

    // Line 1: the model and its band, when it holds six cells or more.
    bool Header()
    {
        if (m_Lines.empty())
            return Fail(1, 1, TextId::CsvRowMissing, {});
        if (!Cells(0))
            return false;
        if (m_Cells.size() < 6)
            return true;
        const std::u16string model(Trim(Cell(1)));
        if (model != u"VANTRO_REPEATER" && model != u"ECX6585")
            return Fail(1, 2, TextId::CsvCellModel, {std::u16string(Cell(1))});
        const auto low = ParseWholeMhz(Cell(2));
        if (!low || *low == 0)
            return Fail(1, 3, TextId::CsvCellBandLimit, {std::u16string(Cell(2))});
        const auto high = ParseWholeMhz(Cell(3));
        if (!high)
            return Fail(1, 4, TextId::CsvCellBandLimit, {std::u16string(Cell(3))});
        if (*low >= *high)
            return Fail(1, 4, TextId::CsvCellBandOrder, {DecimalText(*low / 1000000), std::u16string(Cell(3))});
        std::int32_t band = 0;
        if (!Signed(0, 4, band))
            return false;
        m_Content.hasModel = true;
        g_pRepeaterData->ReadModelInfo(m_Content.model, u" ");
        fixed_text::Write(m_Content.model.model, model, fixed_text::Pad::Zeros, 31);
        m_Content.model.freqmin = *low;
        m_Content.model.freqmax = *high;
        m_Content.model.freqno = band;
        return true;
    }

    // The cells of a block line up to its end word, which is its last cell
    // (a spreadsheet may add empty cells after it); false with the fault when
    // the line lacks the end word or holds more after it. A value before the
    // end word that is a block word itself is the value checks' to refuse.
    bool BlockEnd(std::size_t row, std::u16string_view endWord)
    {
        std::size_t last = m_Cells.size();
        while (last > 0 && Trim(m_Cells[last - 1]).empty())
            --last;
        if (last > 0 && Trim(m_Cells[last - 1]) == endWord) {
            m_Cells.resize(last - 1);
            return true;
        }
        for (std::size_t i = 0; i < last; ++i) {
            if (Trim(m_Cells[i]) != endWord)
                continue;
            std::size_t after = i + 1;
            while (Trim(m_Cells[after]).empty())
                ++after;
            return Fail(static_cast<int>(row) + 1, static_cast<int>(after) + 1, TextId::RepeaterCsvCellAfterEnd,
                        {std::u16string(endWord), m_Cells[after]});
        }
        return Fail(static_cast<int>(row) + 1, static_cast<int>(last) + 1, TextId::RepeaterCsvLineMissing,
                    {std::u16string(endWord)});
    }

    // True when every cell of line index i is blank (a spreadsheet writes an
    // empty row as commas alone).
    bool BlankLine(std::size_t i)
    {
        std::vector<std::u16string> cells;
        CsvCellPlace fault;
        if (!CsvCells(m_Lines[i], cells, fault))
            return false;
        return std::all_of(cells.begin(), cells.end(), [](const std::u16string& c) { return Trim(c).empty(); });
    }

    bool Common()
    {
        std::size_t row = 0;
        if (!FindLine(kCommonBegin, 1, row) || !BlockEnd(row, kCommonEnd))
            return false;
        m_CommonRow = row;
        // By position: an empty serial number (as the export writes it) is an
        // empty cell.
        if (m_Cells.size() < 8)
            return Fail(static_cast<int>(row) + 1, static_cast<int>(m_Cells.size()) + 1, TextId::CsvCellMissing, {});
        // The serial number goes through the check of every route it comes
        // in by: refused whole with its reason, never cut or changed.
        const std::u16string& serial = m_Cells[1];
        if (const RepeaterNameFault fault = RepeaterTextFault(serial, kRepeaterSerialNumberRule);
            fault != RepeaterNameFault::None)
            return Fail(static_cast<int>(row) + 1, 2, TextId::RepeaterCsvCellSerialNumber,
                        {serial, RepeaterTextFaultReason(fault, serial, kRepeaterSerialNumberRule)});
        m_Content.serialNumber = serial;
        if (!Signed(row, 2, m_Content.workMode))
            return false;
        for (std::size_t i = 0; i < 5; ++i)
            if (!Signed(row, 3 + i, m_Content.hangTimes[i]))
                return false;
        return true;
    }

    bool Net()
    {
        std::size_t row = 0;
        if (!FindLine(kNetBegin, m_CommonRow + 1, row) || !BlockEnd(row, kNetEnd))
            return false;
        m_NetRow = row;
        if (m_Cells.size() < 7)
            return Fail(static_cast<int>(row) + 1, static_cast<int>(m_Cells.size()) + 1, TextId::CsvCellMissing, {});
        CsvContent& c = m_Content;
        if (!Unsigned(row, 1, 0, 0xFFFFFFFFu, c.useDhcp) || !Address(row, 2, c.localIp)
            || !Address(row, 3, c.maskIp) || !Address(row, 4, c.gatewayIp)
            || !Unsigned(row, 5, 0, 0xFFFFFFFFu, c.useAsServer) || !Address(row, 6, c.serverIp))
            return false;
        if (m_Cells.size() >= 9) {
            if (!Unsigned(row, 7, 0, 0xFFFFFFFFu, c.serverPort) || !Unsigned(row, 8, 0, 0xFFFFFFFFu, c.localPort))
                return false;
            c.hasPorts = true;
        }
        return true;
    }

    bool Channels()
    {
        std::size_t begin = 0;
        if (!FindLine(kChannelBegin, m_NetRow + 1, begin))
            return false;
        std::size_t end = 0;
        if (!FindLine(kChannelEnd, begin + 1, end))
            return false;
        // A row whose name cell holds the end word carries more cells: a
        // channel named so, which the file cannot hold apart from its end.
        for (std::size_t column = 1; column < m_Cells.size(); ++column)
            if (!Trim(m_Cells[column]).empty())
                return Fail(static_cast<int>(end) + 1, 1, TextId::RepeaterCsvCellChannelName,
                            {m_Cells[0], RepeaterTextFaultReason(RepeaterNameFault::BlockWord, kChannelEnd)});
        // Nothing follows the block: a row after it would be dropped unread.
        for (std::size_t row = end + 1; row < m_Lines.size(); ++row)
            if (!BlankLine(row))
                return Fail(static_cast<int>(row) + 1, 1, TextId::RepeaterCsvRowAfterEnd,
                            {std::u16string(kChannelEnd.Wide()), std::u16string(Trim(FirstCell(m_Lines[row])))});
        std::uint32_t lowHz = 0;
        std::uint32_t highHz = 0;
        BandLimits(m_Content, lowHz, highHz);

        bool first = true;
        for (std::size_t row = begin + 1; row < end; ++row) {
            // An empty line is no row.
            if (Trim(m_Lines[row]).empty())
                continue;
            if (!Cells(row))
                return false;
            // The caption line is the block's first line; its type cell holds
            // a word where a row holds a number.
            const std::u16string_view typeCell = Trim(Cell(1));
            const bool caption = first && !typeCell.empty() && !IsDigit(typeCell.front());
            first = false;
            if (caption)
                continue;
            if (!Row(row, lowHz, highHz))
                return false;
            // A row the repeater has no channel for would be dropped unread.
            if (m_Content.channels.size() > kRepeaterChannelCount)
                return Fail(static_cast<int>(row) + 1, 1, TextId::RepeaterCsvTooManyChannels,
                            {DecimalText(kRepeaterChannelCount), DecimalText(static_cast<long long>(
                                                                       m_Content.channels.size()))});
        }
        // A stored row must not take the name of a channel the file keeps.
        const std::size_t stored = m_Content.channels.size();
        for (std::size_t i = 0; i < stored; ++i) {
            const REPEATER_CHANNEL_DATA& c = m_Content.channels[i];
            const std::u16string_view name = fixed_text::View(c.chn_name, std::size(c.chn_name),
                                                              fixed_text::End::ZeroOrFree);
            const int owner = g_pRepeaterData->FindChannelByName(name);
            if (owner >= static_cast<int>(stored))
                return Fail(m_Rows[i] + 1, 1, TextId::RepeaterCsvCellNameUsed,
                            {std::u16string(name), DecimalText(owner + 1)});
        }
        return true;
    }

    // One channel row; a row of type 0 holds no channel.
    bool Row(std::size_t row, std::uint32_t lowHz, std::uint32_t highHz)
    {
        if (m_Cells.size() < 13)
            return Fail(static_cast<int>(row) + 1, static_cast<int>(m_Cells.size()) + 1, TextId::CsvCellMissing, {});
        std::uint32_t type = 0;
        if (!Unsigned(row, 1, 0, REPEATER_CHANNEL_MIXED, type))
            return false;
        if (type == REPEATER_CHANNEL_FREE)
            return true;

        REPEATER_CHANNEL_DATA channel{};
        const std::u16string& name = m_Cells[0];
        if (const RepeaterNameFault fault = RepeaterChannelNameFault(name); fault != RepeaterNameFault::None)
            return Fail(static_cast<int>(row) + 1, 1, TextId::RepeaterCsvCellChannelName,
                        {name, RepeaterTextFaultReason(fault, name)});
        for (std::size_t i = 0; i < m_Content.channels.size(); ++i) {
            const REPEATER_CHANNEL_DATA& other = m_Content.channels[i];
            if (fixed_text::View(other.chn_name, std::size(other.chn_name), fixed_text::End::ZeroOrFree) == name)
                return Fail(static_cast<int>(row) + 1, 1, TextId::RepeaterCsvCellNameUsed,
                            {name, DecimalText(static_cast<long long>(i) + 1)});
        }
        fixed_text::Write(channel.chn_name, name, fixed_text::Pad::Zeros);
        channel.type = static_cast<std::uint8_t>(type);

        // Columns a short row lacks read as 0.
        const std::u16string zero = u"0";
        while (m_Cells.size() < kRepeaterCsvChannelKeys.size())
            m_Cells.push_back(zero);
        std::uint32_t v = 0;
        auto u8 = [&](std::size_t column, std::uint8_t& out) {
            if (!Unsigned(row, column, 0, 0xFF, v))
                return false;
            out = static_cast<std::uint8_t>(v);
            return true;
        };
        auto u16 = [&](std::size_t column, std::uint16_t& out) {
            if (!Unsigned(row, column, 0, 0xFFFF, v))
                return false;
            out = static_cast<std::uint16_t>(v);
            return true;
        };
        const bool band = lowHz < highHz;
        auto frequency = [&](std::size_t column, std::uint32_t& out) {
            return Unsigned(row, column, band ? lowHz : 0, band ? highHz : 0xFFFFFFFFu, out);
        };
        // Every column the export writes comes back, the two key numbers of a
        // digital channel included, so an exported file restores what it
        // holds.
        if (!frequency(2, channel.send_freq) || !frequency(3, channel.recv_freq) || !u8(4, channel.pow_level)
            || !u8(5, channel.band_width) || !u8(6, channel.cc) || !u8(7, channel.css_type_tx)
            || !u16(8, channel.cdcss_code_tx) || !u16(9, channel.ctcss_freq_tx) || !u8(10, channel.css_type_rx)
            || !u16(11, channel.cdcss_code_rx) || !u16(12, channel.ctcss_freq_rx) || !u8(13, channel.ctc_dcs_type_rx)
            || !u8(14, channel.rxcss_group_id) || !u8(15, channel.digital_encrypt_key_id_1)
            || !u8(16, channel.digital_encrypt_key_id_2) || !u8(17, channel.txcss_mode))
            return false;
        m_Content.channels.push_back(channel);
        m_Rows.push_back(static_cast<int>(row));
        return true;
    }

    std::u16string_view m_Text;
    std::vector<std::u16string_view> m_Lines;
    CsvContent& m_Content;
    std::vector<std::u16string> m_Cells;
    std::size_t m_CommonRow = 0;
    std::size_t m_NetRow = 0;
    std::vector<int> m_Rows;  // the line index of each channel read
    CsvFault m_Fault;
};

// A deep copy of a document; null when memory runs out.
INI_DOCUMENT_DATA* CloneIniDocument(const INI_DOCUMENT_DATA& source)
{
    IniDocumentPtr copy(new (std::nothrow) INI_DOCUMENT_DATA{});
    if (!copy)
        return nullptr;
    copy->state = source.state;
    copy->fileName = source.fileName;
    std::copy(std::begin(source.headerText), std::end(source.headerText), copy->headerText);
    copy->modified = source.modified;
    INI_SECTION_DATA** sectionLink = &copy->firstSection;
    for (const INI_SECTION_DATA* s = source.firstSection; s; s = s->next) {
        auto* section = new (std::nothrow) INI_SECTION_DATA(*s);
        if (!section)
            return nullptr;
        section->firstKey = nullptr;
        section->next = nullptr;
        *sectionLink = section;
        sectionLink = &section->next;
        INI_KEY_DATA** keyLink = &section->firstKey;
        for (const INI_KEY_DATA* k = s->firstKey; k; k = k->next) {
            auto* key = new (std::nothrow) INI_KEY_DATA(*k);
            if (!key)
                return nullptr;
            key->next = nullptr;
            key->longValue = nullptr;
            *keyLink = key;
            keyLink = &key->next;
            if (k->longValue) {
                const std::u16string_view value(k->longValue);
                key->longValue = new (std::nothrow) char16_t[value.size() + 1];
                if (!key->longValue)
                    return nullptr;
                std::copy(value.begin(), value.end(), key->longValue);
                key->longValue[value.size()] = 0;
            }
        }
    }
    return copy.release();
}

// Stores what the file holds into the current document; false when a store
// failed.
bool StoreCsvContent(RepeaterData& data, const CsvContent& content)
{
    bool ok = true;
    if (content.hasModel)
        ok = data.SetModelInfo(content.model) && ok;
    // The parser refused a file of more rows than the repeater has channels.
    for (std::size_t n = 0; n < content.channels.size(); ++n) {
        // The row replaces the channel: nothing of the one before stays.
        data.DeleteChannelSection(static_cast<int>(n));
        data.SetChannel(content.channels[n], static_cast<int>(n));
    }
    ok = data.SetSerialNumber(content.serialNumber) && ok;
    data.SetWorkMode(content.workMode);
    ok = data.GetWorkMode() == content.workMode && ok;
    const std::int32_t* h = content.hangTimes;
    ok = data.SetHangTimes(h[0], h[1], h[2], h[3], h[4]) && ok;
    ok = SetRepeaterValue(kNet, "use_dhcp", &content.useDhcp, INI_TYPE_UINT32) && ok;
    ok = SetRepeaterValue(kNet, "local_ip", &content.localIp, INI_TYPE_IPV4) && ok;
    ok = SetRepeaterValue(kNet, "mask_ip", &content.maskIp, INI_TYPE_IPV4) && ok;
    ok = SetRepeaterValue(kNet, "gateway_ip", &content.gatewayIp, INI_TYPE_IPV4) && ok;
    ok = SetRepeaterValue(kNet, "use_as_server", &content.useAsServer, INI_TYPE_UINT32) && ok;
    ok = SetRepeaterValue(kNet, "server_ip", &content.serverIp, INI_TYPE_IPV4) && ok;
    if (content.hasPorts) {
        ok = SetRepeaterValue(kNet, "server_port", &content.serverPort, INI_TYPE_UINT32) && ok;
        ok = SetRepeaterValue(kNet, "local_port", &content.localPort, INI_TYPE_UINT32) && ok;
    }
    return ok;
}

} // namespace

std::vector<std::u16string> SplitTokens(std::u16string_view text, std::u16string_view separators)
{
    std::vector<std::u16string> fields;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = text.find_first_not_of(separators, pos);
        if (start == std::u16string_view::npos)
            break;
        const std::size_t end = text.find_first_of(separators, start);
        fields.emplace_back(text.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start));
        pos = end;
    }
    return fields;
}

bool RepeaterData::ExportCsv(std::u16string_view path)
{
    if (!g_pRepeaterIni || path.empty())
        return false;
    REPEATER_MODEL_INFO_DATA info{};
    if (!ReadModelInfo(info, u" "))
        info = REPEATER_MODEL_INFO_DATA{};

    std::u16string out;
    auto field = [&out](std::u16string_view value) {
        out += value;
        out += u',';
    };
    auto endLine = [&out] { out += kLineEnd; };

    // Line 1: caption, model, band, band index, program version.
    field(CsvField(CLangText::GetLangString(kCsvCaptionTextId)));
    std::u16string model(info.model, std::find(std::begin(info.model), std::end(info.model), u'\0'));
    field(CsvField(model));
    field(BandMhz(info.freqmin));
    field(BandMhz(info.freqmax));
    field(Number(info.freqno));
    field(CsvField(ProgramVersion()));
    endLine();
    endLine();

    // Common block.
    for (const char* key : kRepeaterCsvCommonCaptionKeys)
        field(Caption(key));
    endLine();
    std::u16string serial;
    GetSerialNumber(serial);
    std::int32_t hang[5] = {};
    GetHangTimes(&hang[0], &hang[1], &hang[2], &hang[3], &hang[4]);
    field(kCommonBegin);
    field(CsvField(serial));
    field(Number(GetWorkMode()));
    for (std::int32_t h : hang)
        field(Number(h));
    out += kCommonEnd.Wide();
    endLine();
    endLine();

    // Network block.
    for (const char* key : kRepeaterCsvNetCaptionKeys)
        field(Caption(key));
    endLine();
    field(kNetBegin);
    for (const char* key : {"use_dhcp", "local_ip", "mask_ip", "gateway_ip", "use_as_server", "server_ip",
                            "server_port", "local_port"})
        field(StoredValue(kNet, key, 1023));
    out += kNetEnd.Wide();
    endLine();
    endLine();

    // Channel block.
    out += kChannelBegin.Wide();
    endLine();
    for (const char* key : kRepeaterCsvChannelCaptionKeys)
        field(Caption(key));
    endLine();
    const int count = GetChannelCount();
    for (int n = 0; n < count; ++n) {
        const std::string section = ChannelSection(n);
        for (const char* key : kRepeaterCsvChannelKeys)
            field(StoredValue(section, key, kValueChars));
        endLine();
    }
    out += kChannelEnd.Wide();
    endLine();

    return CBaseUtil::WriteUnicodeTextFile(path, out);
}

bool RepeaterData::ImportCsv(std::u16string_view path, CSV_IMPORT_RESULT_DATA* result)
{
    CSV_IMPORT_RESULT_DATA local;
    CSV_IMPORT_RESULT_DATA& r = result != nullptr ? *result : local;
    r = CSV_IMPORT_RESULT_DATA{};
    r.textId = TextId::RepeaterCsvInvalid;
    if (!g_pRepeaterIni || path.empty())
        return false;
    CsvContent content;
    try {
        // The file's encoding is looked at before its lines: a file saved as
        // another text is refused as such, not for a line it seems to lack.
        std::string bytes;
        if (const FileReadFault fault = PlatformReadFile(ToFsPath(path), bytes, kCsvLargestFile);
            fault != FileReadFault::None) {
            r.detailTextId = FileReadFaultTextId(fault);
            return false;
        }
        std::u16string text;
        if (const CsvEncodingFault fault = DecodeCsvText(bytes, false, text); fault != CsvEncodingFault::None) {
            r.detailTextId = CsvEncodingFaultTextId(fault);
            return false;
        }
        // ...and so are its line ends: lines that end in CR alone would
        // read as one.
        if (HasCrAloneLineEnd(text, u',')) {
            r.detailTextId = TextId::CsvLineEndsCr;
            return false;
        }
        CsvParser parser(text, content);
        if (!parser.Parse()) {
            const CsvFault& fault = parser.Fault();
            r.row = fault.row;
            r.column = fault.column;
            r.detailTextId = fault.detailTextId;
            r.detailArgs = fault.args;
            return false;
        }
    } catch (const std::bad_alloc&) {
        return false;
    }

    // The file is sound: store it into a copy of the document, which takes
    // the open document's place only when every store succeeded.
    INI_DOCUMENT_DATA* const original = g_pRepeaterIni;
    INI_DOCUMENT_DATA* copy = nullptr;
    try {
        copy = CloneIniDocument(*original);
    } catch (const std::bad_alloc&) {
        copy = nullptr;
    }
    if (!copy)
        return false;
    std::array<REPEATER_CHANNEL_DATA, kRepeaterChannelCount> tableBefore;
    std::copy(std::begin(g_RepeaterChannels), std::end(g_RepeaterChannels), tableBefore.begin());
    g_pRepeaterIni = copy;
    bool stored = false;
    try {
        stored = StoreCsvContent(*this, content);
    } catch (const std::bad_alloc&) {
        stored = false;
    }
    if (!stored) {
        g_pRepeaterIni = original;
        FreeIniDocument(copy);
        delete copy;
        std::copy(tableBefore.begin(), tableBefore.end(), g_RepeaterChannels);
        return false;
    }
    FreeIniDocument(original);
    delete original;
    FillDefaults();
    r = CSV_IMPORT_RESULT_DATA{};
    r.ok = true;
    return true;
}

bool RepeaterData::SaveCopyAs(std::u16string_view path)
{
    if (!g_pRepeaterIni || path.empty())
        return false;
    // A header of its own that shares the sections: the document keeps its
    // file name and modified state.
    INI_DOCUMENT_DATA copy = *g_pRepeaterIni;
    copy.fileName = path;
    return SaveIniFile(&copy);
}

namespace {

// The document's text as the file writer makes it (line ends aside).
std::u16string WrittenText(const INI_DOCUMENT_DATA* doc)
{
    const int length = GetIniTextLength(doc);
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    const int written = WriteIniToBuffer(doc, text.data(), length);
    text.resize(static_cast<std::size_t>(std::max(written, 0)));
    return text;
}

std::u16string SectionText(const INI_SECTION_DATA* section)
{
    INI_DOCUMENT_DATA one{};
    INI_SECTION_DATA copy = *section;
    copy.next = nullptr;
    one.firstSection = &copy;
    return WrittenText(&one);
}

// What the open document would lose when saved and opened again: the name
// of the first section the reader would not give back as it is (or
// SECTION_MODEL when the model record would not read back); nullopt when
// the document comes back whole.
std::optional<std::u16string> RoundTripFault(const INI_DOCUMENT_DATA* doc)
{
    const std::u16string text = WrittenText(doc);
    IniDocumentPtr reread(ParseIniText(u"", text));
    if (!reread)
        return std::u16string();
    REPEATER_MODEL_INFO_DATA info{};
    if (!ReadRepeaterModelInfo(reread.get(), info) || reread->firstSection == nullptr
        || std::u16string_view(reread->firstSection->name) != kModelSection.Wide())
        return std::u16string(kModelSection.Wide());
    if (WrittenText(reread.get()) == text)
        return std::nullopt;
    const INI_SECTION_DATA* a = doc->firstSection;
    const INI_SECTION_DATA* b = reread->firstSection;
    for (; a != nullptr; a = a->next, b = b != nullptr ? b->next : nullptr)
        if (b == nullptr || SectionText(a) != SectionText(b))
            return std::u16string(a->name, std::find(std::begin(a->name), std::end(a->name), u'\0'));
    return std::u16string();
}

// The refusal of a template for why; never empty, whether or not the
// language file has the texts (an empty refusal would read as none).
std::u16string TemplateRefused(std::u16string why)
{
    const std::u16string text = PlacedText(CLangText::GetLangString(TextId::RepeaterTemplateRefused), {why});
    return !text.empty() ? text : why;
}

std::u16string TemplateRefusal(int reasonTextId, std::u16string_view value = {})
{
    std::u16string why = PlacedText(CLangText::GetLangString(reasonTextId), {std::u16string(value)});
    if (why.empty())
        why = !value.empty() ? std::u16string(value) : AsciiToWide("#" + std::to_string(reasonTextId));
    return TemplateRefused(why);
}

// The section names a repeater document has: the fixed ones, channel n
// (0..63), tone group g (1..16) and key i (0..127), each number written as
// the document writes it.
bool IsRepeaterSectionName(std::u16string_view name)
{
    using namespace repeater_words;
    for (std::u16string_view fixed : {kModelSection.Wide(), kCommonSection.Wide(), kNetSection.Wide(),
                                      kChannelSection.Wide(), kFanSection.Wide(), kDialPlanSection.Wide(),
                                      kAccySection.Wide(), kEncryptSection.Wide()})
        if (name == fixed)
            return true;
    const auto numbered = [name](std::u16string_view stem, int first, int last) {
        if (name.size() <= stem.size() || name.substr(0, stem.size()) != stem)
            return false;
        for (int n = first; n <= last; ++n)
            if (name.substr(stem.size()) == AsciiToWide(std::to_string(n)))
                return true;
        return false;
    };
    return numbered(kChannelSection.Wide(), 0, 63) || numbered(kRxCssGroupSection.Wide(), 1, 16) ||
           numbered(kEncryptSection.Wide(), 0, 127);
}

// Why a template's sections cannot all be taken: a section no repeater
// document has (no page shows it, and it would be lost without a word), or
// a section named twice (the second would never be read). Empty when every
// section is taken.
std::u16string TemplateSectionRefusal(const INI_DOCUMENT_DATA& doc)
{
    std::vector<std::u16string> seen;
    for (const INI_SECTION_DATA* section = doc.firstSection; section != nullptr; section = section->next) {
        const std::u16string name(section->name,
                                  std::find(std::begin(section->name), std::end(section->name), u'\0'));
        if (!IsRepeaterSectionName(name))
            return TemplateRefusal(TextId::RepeaterTemplateUnknownSection, name);
        if (std::find(seen.begin(), seen.end(), name) != seen.end())
            return TemplateRefusal(TextId::RepeaterTemplateSectionTwice, name);
        seen.push_back(name);
    }
    return {};
}

} // namespace

bool RepeaterData::ImportTemplate(std::u16string_view path, std::u16string* refusal)
{
    if (refusal != nullptr)
        refusal->clear();
    if (path.empty())
        return false;
    // A file that cannot be read is refused with why.
    std::string bytes;
    if (const FileReadFault fault = PlatformReadFile(ToFsPath(path), bytes, kLargestTemplate);
        fault != FileReadFault::None) {
        if (refusal != nullptr)
            *refusal = TemplateRefused(FileReadFaultText(fault));
        return false;
    }
    // A template saved in a form the reader does not read (another
    // encoding, lines that end in CR alone) is refused as such, not for the
    // model record it would then seem to lack.
    if (const std::u16string why = RepeaterFileFormRefusal(bytes); !why.empty()) {
        if (refusal != nullptr)
            *refusal = TemplateRefused(why);
        return false;
    }
    IniDocumentPtr doc(LoadIniFile(path, IniNarrowText::GbkOrUtf8));
    REPEATER_MODEL_INFO_DATA info{};
    if (!doc || !ReadRepeaterModelInfo(doc.get(), info)) {
        if (refusal != nullptr)
            *refusal = TemplateRefusal(TextId::RepeaterTemplateNoModel);
        return false;
    }
    // Every section it holds is taken, or the template is refused naming it.
    if (const std::u16string why = TemplateSectionRefusal(*doc); !why.empty()) {
        if (refusal != nullptr)
            *refusal = why;
        return false;
    }
    // Names and texts go through the check of every route they come in by.
    if (const std::u16string why = RepeaterFileRefusal(path); !why.empty()) {
        if (refusal != nullptr)
            *refusal = TemplateRefused(why);
        return false;
    }

    // The repeater's address is the one it has now, not the template's.
    std::u16string localIp;
    GetRepeaterText(kNet, "local_ip", localIp, kLocalIpChars);

    // The template becomes the document the way an open makes it one; what
    // it replaces is kept until the result is known to save as a file that
    // opens again.
    INI_DOCUMENT_DATA* const previous = g_pRepeaterIni;
    std::array<REPEATER_CHANNEL_DATA, kRepeaterChannelCount> tableBefore;
    std::copy(std::begin(g_RepeaterChannels), std::end(g_RepeaterChannels), tableBefore.begin());
    std::optional<REPEATER_KEY_TABLE_DATA> keysBefore;
    if (g_pMachineData != nullptr)
        keysBefore = g_pMachineData->m_RepeaterKeys;

    doc->fileName = path;
    doc->modified = 1;
    g_pRepeaterIni = doc.release();
    if (!localIp.empty())
        SetRepeaterText(kNet, "local_ip", localIp);
    FillDefaults();

    if (const std::optional<std::u16string> lost = RoundTripFault(g_pRepeaterIni)) {
        INI_DOCUMENT_DATA* const pasted = g_pRepeaterIni;
        g_pRepeaterIni = previous;
        FreeIniDocument(pasted);
        delete pasted;
        std::copy(tableBefore.begin(), tableBefore.end(), g_RepeaterChannels);
        if (keysBefore && g_pMachineData != nullptr)
            g_pMachineData->m_RepeaterKeys = *keysBefore;
        if (refusal != nullptr)
            *refusal = TemplateRefusal(TextId::RepeaterTemplateNoRoundTrip, *lost);
        return false;
    }
    if (previous != nullptr && previous != g_pRepeaterIni) {
        FreeIniDocument(previous);
        delete previous;
    }
    return true;
}
