// CSV list file import. The file is decoded into rows of cells (split at LF
// and at every TAB), every block is parsed and checked into a staging copy of
// the lists, and only a file that passes every check is copied into the
// configuration. The first cell that is not what its column needs refuses
// the file and is named by its row and column.
#include "model/CsvImport.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/FileReadText.h"
#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsModel.h"
#include "model/CsvLayout.h"
#include "model/CsvText.h"
#include "model/ImportRefs.h"
#include "model/MachineData.h"
#include "model/SectionFileBytes.h"
#include "model/ModelCapabilities.h"

int g_nCsvFormatVersion = 0;

namespace {

constexpr int kChannels = kChannelCapacity;
constexpr int kZoneRecords = 255;
constexpr int kMemberPlaces = 128;
// Members of a zone on a radio whose zones are small (csvZonesOf16).
constexpr int kSmallZoneMembers = 16;
constexpr int kEmergencySystems = 32;
constexpr int kPersonalities = 64;
constexpr int kRoamListsChecked = 32;
constexpr int kKeySlots = 128;
// Columns before the members of a zone / RX group list line and of a scan
// list line.
constexpr int kZoneMemberColumn = 4;
constexpr int kScanListMemberColumn = kCsvScanListColumnCount + 1;

// ---------------------------------------------------------------------------
// The file as rows of cells

class CCsvCells
{
public:
    // The rows of the file's text (split at LF and at every TAB, cells read
    // as spreadsheets write them); false with the place of a quoted cell
    // that cannot be read. Text after the last LF is no line.
    bool Split(std::u16string_view text, CsvCellPlace& fault)
    {
        return SplitCsvRows(text, kCsvTab, false, m_Rows, fault);
    }

    int RowCount() const { return static_cast<int>(m_Rows.size()); }
    bool HasRow(int row) const { return row >= 1 && row <= RowCount(); }
    // The cell (row and column from 1); empty when it is not there.
    std::u16string_view Cell(int row, int column) const
    {
        if (!HasRow(row) || column < 1)
            return {};
        const auto& cells = m_Rows[static_cast<std::size_t>(row - 1)];
        if (static_cast<std::size_t>(column) > cells.size())
            return {};
        return cells[static_cast<std::size_t>(column - 1)];
    }
    bool HasCell(int row, int column) const
    {
        return HasRow(row) && column >= 1 &&
               static_cast<std::size_t>(column) <= m_Rows[static_cast<std::size_t>(row - 1)].size();
    }
    // A separator row: there, and nothing but empty cells; a cell of a lone
    // CR counts as empty (the CR of the line end is taken off already).
    bool IsBlankRow(int row) const
    {
        if (!HasRow(row))
            return false;
        for (const auto& cell : m_Rows[static_cast<std::size_t>(row - 1)])
            if (!cell.empty() && cell != u"\r")
                return false;
        return true;
    }

private:
    CsvCellRows m_Rows;
};

// Blanks around a cell's value are allowed (a spreadsheet may add them).
std::u16string_view Trimmed(std::u16string_view cell)
{
    while (!cell.empty() && cell.front() == u' ')
        cell.remove_prefix(1);
    while (!cell.empty() && cell.back() == u' ')
        cell.remove_suffix(1);
    return cell;
}

// A cell that holds a whole number and nothing else: an optional sign, then
// at most 10 digits.
bool ParseWhole(std::u16string_view cell, std::int64_t& value)
{
    cell = Trimmed(cell);
    bool negative = false;
    if (!cell.empty() && (cell.front() == u'+' || cell.front() == u'-')) {
        negative = cell.front() == u'-';
        cell.remove_prefix(1);
    }
    if (cell.empty() || cell.size() > 10)
        return false;
    std::int64_t v = 0;
    for (char16_t c : cell) {
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c - u'0');
    }
    value = negative ? -v : v;
    return true;
}

// A cell that holds a decimal number and nothing else: digits, optionally
// a "." and more digits; no sign.
bool ParseDecimalCell(std::u16string_view cell, double& value)
{
    cell = Trimmed(cell);
    std::string narrow;
    bool point = false;
    int digits = 0;
    for (char16_t c : cell) {
        if (c >= u'0' && c <= u'9') {
            ++digits;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return false;
        }
        narrow.push_back(static_cast<char>(c));
    }
    if (digits == 0 || digits > 15)
        return false;
    double v = 0;
    if (std::from_chars(narrow.data(), narrow.data() + narrow.size(), v).ec != std::errc())
        return false;
    value = v;
    return true;
}

// A hex cell: pairs of hexadecimal digits, at most size bytes.
bool IsValidHexCell(std::u16string_view cell, std::size_t size)
{
    if (cell.size() % 2 != 0 || cell.size() > 2 * size)
        return false;
    return std::all_of(cell.begin(), cell.end(), [](char16_t c) {
        return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
    });
}

std::u16string Digits(std::int64_t value)
{
    const std::string text = std::to_string(value);
    return std::u16string(text.begin(), text.end());
}

// A frequency in MHz for a message: at most six decimals, no trailing zeros.
std::u16string MhzText(double mhz)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6f", mhz);
    std::string text(buffer);
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return std::u16string(text.begin(), text.end());
}

// The largest value a field of size bytes holds.
std::int64_t FieldMaximum(std::size_t size)
{
    return size >= 4 ? 0xFFFFFFFFll : (std::int64_t{1} << (8 * size)) - 1;
}

// ---------------------------------------------------------------------------
// The staging copy of everything an import replaces

struct CSV_STAGED_DATA
{
    CHANNEL_DATA channels[kChannels];
    std::uint8_t channelKinds[kChannels];
    ZONE_DATA zones[kZoneRecords];
    SCAN_LIST_DATA scanLists[kCsvScanListCount];
    DIGITAL_CONTACT_DATA contacts[kCsvContactCount];
    std::uint16_t contactIndex[kCsvContactCount];
    RX_GROUP_LIST_DATA rxGroupLists[kCsvRxGroupListCount];
    QUICK_TEXT_DATA quickTexts[kCsvQuickTextCount];
    std::uint8_t quickTextNumbers[kCsvQuickTextCount];
    DMR_STATUS_MSG_DATA statusTexts[kCsvStatusMessageCount];
    std::uint16_t statusCodes[kCsvStatusMessageCount];
    std::uint16_t statusNumbers[kCsvStatusMessageCount];
    std::uint16_t statusIndex[kCsvStatusMessageCount];
    bool statusNamed[kCsvStatusMessageCount] = {};
    std::uint16_t bandLower = 0;
    std::uint16_t bandUpper = 0;
    std::uint8_t bandIndex = 0;
    double minFrequency = 0;
    double maxFrequency = 0;
    int version = 0;
};

static_assert(sizeof(CSV_STAGED_DATA::channels) == sizeof(CMachineData::m_Channels));
static_assert(sizeof(CSV_STAGED_DATA::zones) == sizeof(CMachineData::m_Zones));
static_assert(sizeof(CSV_STAGED_DATA::scanLists) == sizeof(CMachineData::m_ScanLists));
static_assert(sizeof(CSV_STAGED_DATA::contacts) == sizeof(CMachineData::m_DigitalContacts));
static_assert(sizeof(CSV_STAGED_DATA::contactIndex) == sizeof(CMachineData::m_DigitalContactIndex));
static_assert(sizeof(CSV_STAGED_DATA::rxGroupLists) == sizeof(CMachineData::m_RxGroupLists));
static_assert(sizeof(CSV_STAGED_DATA::quickTexts) == sizeof(CMachineData::m_QuickTexts));
static_assert(sizeof(CSV_STAGED_DATA::quickTextNumbers) == sizeof(CMachineData::m_QuickTextNumbers));
static_assert(sizeof(CSV_STAGED_DATA::statusTexts) == sizeof(CMachineData::m_DmrStatusMessages));
static_assert(sizeof(CSV_STAGED_DATA::statusIndex) == sizeof(CMachineData::m_DmrStatusIndex));

class CCsvImporter
{
public:
    CCsvImporter(const CMachineData& data, const CCsvCells& cells, CSV_STAGED_DATA& staged)
        : m_Data(data), m_Cells(cells), m_Staged(staged)
    {
    }

    // The header line: model, band and version. True when it fits.
    bool CheckHeader()
    {
        const int row = kCsvHeaderRow;
        // (A file saved with another separator holds its header in one
        // cell: Fail names the separator.)
        const std::u16string_view model = m_Cells.Cell(row, kCsvHeaderColumnModel);
        if (!IsCsvImportModel(model))
            return Fail(row, kCsvHeaderColumnModel, TextId::CsvCellModel, {std::u16string(model)},
                        TextId::CsvImportUnknownModel);

        const std::u16string_view bandCell = m_Cells.Cell(row, kCsvHeaderColumnBandIndex);
        std::int64_t band = 0;
        if (!ParseWhole(bandCell, band) || band != g_nRadioFreqNo)
            return Fail(row, kCsvHeaderColumnBandIndex, TextId::CsvCellBandIndex,
                        {Digits(g_nRadioFreqNo), std::u16string(bandCell)},
                        ParseWhole(bandCell, band) ? TextId::CsvImportBandMismatch : TextId::CsvImportInvalid);

        // The band limits are taken over: only numbers, the upper above the
        // lower, each within the record's 16-bit whole MHz.
        double lower = 0;
        double upper = 0;
        const std::u16string_view lowerCell = m_Cells.Cell(row, kCsvHeaderColumnBandLower);
        const std::u16string_view upperCell = m_Cells.Cell(row, kCsvHeaderColumnBandUpper);
        if (!ParseDecimalCell(lowerCell, lower) || lower < 1 || lower >= 65536)
            return Fail(row, kCsvHeaderColumnBandLower, TextId::CsvCellBandLimit, {std::u16string(lowerCell)});
        if (!ParseDecimalCell(upperCell, upper) || upper < 1 || upper >= 65536)
            return Fail(row, kCsvHeaderColumnBandUpper, TextId::CsvCellBandLimit, {std::u16string(upperCell)});
        if (!(upper > lower))
            return Fail(row, kCsvHeaderColumnBandUpper, TextId::CsvCellBandOrder,
                        {MhzText(lower), std::u16string(upperCell)});
        m_Staged.bandIndex = static_cast<std::uint8_t>(g_nRadioFreqNo);
        m_Staged.bandLower = static_cast<std::uint16_t>(lower);
        m_Staged.bandUpper = static_cast<std::uint16_t>(upper);
        m_Staged.minFrequency = lower;
        m_Staged.maxFrequency = upper;

        const std::u16string_view versionCell = m_Cells.Cell(row, kCsvHeaderColumnVersion);
        std::u16string_view version = versionCell;
        if (version.size() > 4)
            version = version.substr(version.size() - 4);
        if (version.find(u'.') == std::u16string_view::npos)
            return Fail(row, kCsvHeaderColumnVersion, TextId::CsvCellVersion, {std::u16string(versionCell)});
        m_Staged.version = CsvParseVersion(versionCell);
        if (!m_Cells.IsBlankRow(row + 1))
            return Fail(row + 1, 1, m_Cells.HasRow(row + 1) ? TextId::CsvRowNotEmpty : TextId::CsvRowMissing, {});
        return true;
    }

    // Finds every block from the title counts and checks the block rows.
    bool ReadCounts()
    {
        CsvCounts& c = m_Counts;
        // Each count is read from its title row once the earlier counts place
        // that row; no count may name more records than its table holds.
        const auto count = [&](int row, int column, int maximum, int& out) {
            if (!m_Cells.HasRow(row))
                return Fail(row, 1, TextId::CsvRowMissing, {});
            std::int64_t value = 0;
            if (!ParseWhole(m_Cells.Cell(row, column), value) || value < 0 || value > maximum)
                return Fail(row, column, TextId::CsvCellWholeNumber,
                            {u"0", Digits(maximum), std::u16string(m_Cells.Cell(row, column))});
            out = static_cast<int>(value);
            return true;
        };
        if (!count(CsvBlockRows(c).digitalTitle, kCsvCountColumnChannels, kChannels, c.digital) ||
            !count(CsvBlockRows(c).analogTitle, kCsvCountColumnChannels, kChannels - c.digital, c.analog) ||
            !count(CsvBlockRows(c).zoneTitle, kCsvCountColumnLists, kCsvZonesWritten, c.zones) ||
            !count(CsvBlockRows(c).scanListTitle, kCsvCountColumnLists, kCsvScanListCount, c.scanLists) ||
            !count(CsvBlockRows(c).contactTitle, kCsvCountColumnLists, kCsvContactCount, c.contacts) ||
            !count(CsvBlockRows(c).rxGroupListTitle, kCsvCountColumnLists, kCsvRxGroupListCount, c.rxGroupLists) ||
            !count(CsvBlockRows(c).quickTextTitle, kCsvCountColumnLists, kCsvQuickTextCount, c.quickTexts) ||
            !count(CsvBlockRows(c).statusTitle, kCsvCountColumnLists, kCsvStatusMessageCount, c.statusMessages))
            return false;
        m_Rows = CsvBlockRows(c);

        // Every record line is there, and each block from the analog
        // channels on is closed by a blank row before the next title. The
        // last block's closing row may be missing at the end of the file.
        const int titles[] = {m_Rows.analogTitle,      m_Rows.zoneTitle,    m_Rows.scanListTitle,
                              m_Rows.contactTitle,     m_Rows.rxGroupListTitle,
                              m_Rows.quickTextTitle,   m_Rows.statusTitle};
        for (int title : titles) {
            if (title != m_Rows.analogTitle && !m_Cells.IsBlankRow(title - 1))
                return Fail(title - 1, 1, TextId::CsvRowNotEmpty, {});
        }
        const int lastRecordRow = m_Rows.statusTitle + 1 + c.statusMessages;
        if (!m_Cells.HasRow(lastRecordRow))
            return Fail(m_Cells.RowCount() + 1, 1, TextId::CsvRowMissing, {});
        for (int row = lastRecordRow + 1; row <= m_Cells.RowCount(); ++row)
            if (!m_Cells.IsBlankRow(row))
                return Fail(row, 1, TextId::CsvRowNotEmpty, {});
        return true;
    }

    bool ReadChannels()
    {
        std::memset(static_cast<void*>(m_Staged.channels), 0xFF, sizeof m_Staged.channels);
        std::memset(m_Staged.channelKinds, 0, sizeof m_Staged.channelKinds);
        m_ChannelRows.assign(kChannels, 0);
        const int firstKey = FirstDefinedKey();
        for (int p = 1; p <= m_Counts.digital; ++p)
            if (!ReadDigitalLine(m_Rows.digitalTitle + 1 + p, p, firstKey))
                return false;
        for (int p = 1; p <= m_Counts.analog; ++p)
            if (!ReadAnalogLine(m_Rows.analogTitle + 1 + p, p))
                return false;
        return true;
    }

    bool ReadZones()
    {
        std::memset(static_cast<void*>(m_Staged.zones), 0xFF, sizeof m_Staged.zones);
        const MODEL_CAPS_DATA& caps = ModelCaps::Current();
        const bool capAt16 = caps.csvZonesOf16
            && !(caps.smallZonesBandException >= 0 && g_nRadioFreqNo == caps.smallZonesBandException);
        std::vector<int> rows(kCsvZonesWritten, 0);
        for (int p = 1; p <= m_Counts.zones; ++p) {
            const int row = m_Rows.zoneTitle + 1 + p;
            std::int64_t n = 0, count = 0;
            if (!Whole(row, 2, 1, kCsvZonesWritten, n) || !Unique(rows, n, row, 2) ||
                !Whole(row, 3, 0, kMemberPlaces, count))
                return false;
            // A zone of this radio holds fewer channels: the members past
            // them would be dropped unread.
            if (capAt16 && count > kSmallZoneMembers)
                return Fail(row, 3, TextId::CsvCellZoneMembers, {Digits(kSmallZoneMembers), Digits(count)});
            std::uint16_t members[kMemberPlaces];
            if (!ReadMembers(row, kZoneMemberColumn, static_cast<int>(count), members) || !Present(row, 1))
                return false;
            ZONE_DATA& zone = m_Staged.zones[n - 1];
            std::memset(static_cast<void*>(&zone), 0xFF, sizeof zone);
            zone.in_use = 0;
            zone.zone_number = static_cast<std::uint16_t>(n);
            CsvReadCell(&zone, kCsvZoneColumns[0], m_Cells.Cell(row, 1));
            zone.member_count = static_cast<std::uint16_t>(count);
            std::copy_n(members, count, zone.members);
        }
        return true;
    }

    bool ReadScanLists()
    {
        std::memset(static_cast<void*>(m_Staged.scanLists), 0xFF, sizeof m_Staged.scanLists);
        std::vector<int> rows(kCsvScanListCount, 0);
        for (int p = 1; p <= m_Counts.scanLists; ++p) {
            const int row = m_Rows.scanListTitle + 1 + p;
            std::int64_t n = 0, countPlusOne = 0;
            if (!Whole(row, 2, 1, kCsvScanListCount, n) || !Unique(rows, n, row, 2) ||
                !Whole(row, 3, 1, kMemberPlaces + 1, countPlusOne))
                return false;
            const int count = static_cast<int>(countPlusOne - 1);
            SCAN_LIST_DATA& list = m_Staged.scanLists[n - 1];
            std::memset(static_cast<void*>(&list), 0xFF, sizeof list);
            for (int col = 4; col <= kCsvScanListColumnCount; ++col)
                if (!ReadCell(row, col, &list, kCsvScanListColumns[col - 1]))
                    return false;
            std::uint16_t members[kMemberPlaces];
            if (!ReadMembers(row, kScanListMemberColumn, count, members) || !Present(row, 1))
                return false;
            CsvReadCell(&list, kCsvScanListColumns[0], m_Cells.Cell(row, 1));
            list.list_number = static_cast<std::uint16_t>(n);
            list.member_count = static_cast<std::uint16_t>(count);
            std::copy_n(members, count, list.members);
            list.in_use = 0;
        }
        return true;
    }

    bool ReadContacts()
    {
        std::memset(static_cast<void*>(m_Staged.contacts), 0xFF, sizeof m_Staged.contacts);
        std::vector<int> rows(kCsvContactCount, 0);
        for (int p = 1; p <= m_Counts.contacts; ++p) {
            const int row = m_Rows.contactTitle + 1 + p;
            std::int64_t e = 0;
            if (!Whole(row, 1, 1, kCsvContactCount, e) || !Unique(rows, e, row, 1))
                return false;
            DIGITAL_CONTACT_DATA& contact = m_Staged.contacts[e - 1];
            std::memset(static_cast<void*>(&contact), 0xFF, sizeof contact);
            contact.entry_number = static_cast<std::uint16_t>(e);
            for (int col = 2; col <= 4; ++col)
                if (!ReadCell(row, col, &contact, kCsvContactColumns[col - 1]))
                    return false;
            m_Staged.contactIndex[e - 1] = static_cast<std::uint16_t>(p);
        }
        return true;
    }

    bool ReadRxGroupLists()
    {
        std::memset(static_cast<void*>(m_Staged.rxGroupLists), 0xFF, sizeof m_Staged.rxGroupLists);
        std::vector<int> rows(kCsvRxGroupListCount, 0);
        for (int p = 1; p <= m_Counts.rxGroupLists; ++p) {
            const int row = m_Rows.rxGroupListTitle + 1 + p;
            std::int64_t n = 0, count = 0;
            if (!Whole(row, 2, 1, kCsvRxGroupListCount, n) || !Unique(rows, n, row, 2) ||
                !Whole(row, 3, 0, kMemberPlaces, count))
                return false;
            std::uint16_t members[kMemberPlaces];
            if (!ReadMembers(row, kZoneMemberColumn, static_cast<int>(count), members) || !Present(row, 1))
                return false;
            RX_GROUP_LIST_DATA& list = m_Staged.rxGroupLists[n - 1];
            std::memset(static_cast<void*>(&list), 0xFF, sizeof list);
            CsvReadCell(&list, kCsvRxGroupListColumns[0], m_Cells.Cell(row, 1));
            list.listNumber = static_cast<std::uint16_t>(n);
            list.memberCount = static_cast<std::uint16_t>(count);
            std::copy_n(members, count, list.members);
            list.unusedFlag = 0;
        }
        return true;
    }

    bool ReadQuickTexts()
    {
        std::memset(static_cast<void*>(m_Staged.quickTexts), 0, sizeof m_Staged.quickTexts);
        // A text takes the slot its number names, as a file's texts do; a
        // slot no row names is free (0xFF), so the quick text page finds
        // each text under its own number and has nothing to renumber.
        std::memset(m_Staged.quickTextNumbers, 0xFF, sizeof m_Staged.quickTextNumbers);
        std::vector<int> rows(kCsvQuickTextCount, 0);
        for (int k = 0; k < m_Counts.quickTexts; ++k) {
            const int row = m_Rows.quickTextTitle + 2 + k;
            std::int64_t number = 0;
            if (!Present(row, 1) || !Whole(row, 2, 1, kCsvQuickTextCount, number) || !Unique(rows, number, row, 2))
                return false;
            QUICK_TEXT_DATA& text = m_Staged.quickTexts[number - 1];
            CsvParseText(m_Cells.Cell(row, 1), text.text, std::size(text.text), fixed_text::Pad::Zeros);
            m_Staged.quickTextNumbers[number - 1] = static_cast<std::uint8_t>(number);
        }
        return true;
    }

    bool ReadStatusMessages()
    {
        std::memset(static_cast<void*>(m_Staged.statusTexts), 0, sizeof m_Staged.statusTexts);
        std::vector<int> rows(kCsvStatusMessageCount, 0);
        for (int p = 1; p <= m_Counts.statusMessages; ++p) {
            const int row = m_Rows.statusTitle + 1 + p;
            std::int64_t n = 0, code = 0;
            if (!Whole(row, 1, 1, kCsvStatusMessageCount, n) || !Unique(rows, n, row, 1) || !Present(row, 2) ||
                !Whole(row, 3, 0, 0xFFFF, code))
                return false;
            const std::size_t slot = static_cast<std::size_t>(n - 1);
            m_Staged.statusNumbers[slot] = static_cast<std::uint16_t>(n);
            DMR_STATUS_MSG_DATA& message = m_Staged.statusTexts[slot];
            CsvParseText(m_Cells.Cell(row, 2), message.text, std::size(message.text), fixed_text::Pad::Zeros);
            m_Staged.statusCodes[slot] = static_cast<std::uint16_t>(code);
            m_Staged.statusIndex[slot] = static_cast<std::uint16_t>(p);
            m_Staged.statusNamed[slot] = true;
        }
        return true;
    }

    // The first refusal: its text, its cell and what the cell needs.
    const CSV_IMPORT_RESULT_DATA& Failure() const { return m_Failure; }

private:
    // Records the first refusal; always false.
    bool Fail(int row, int column, int detailTextId, std::vector<std::u16string> args,
              int textId = TextId::CsvImportInvalid)
    {
        // A cell refused in a row that is one cell split at another
        // separator is refused for that separator: its cells are not where
        // the columns look.
        if (detailTextId != TextId::CsvRowNotEmpty && detailTextId != TextId::CsvRowMissing &&
            m_Cells.HasCell(row, 1) && !m_Cells.HasCell(row, 2))
            if (const char16_t other = CsvOtherSeparator(m_Cells.Cell(row, 1), kCsvTab); other != 0) {
                column = 1;
                detailTextId = TextId::CsvSeparatorNotTab;
                args = {CLangText::GetLangString(CsvSeparatorNameTextId(other))};
                textId = TextId::CsvImportInvalid;
            }
        if (m_Failure.detailTextId == 0) {
            m_Failure.textId = textId;
            m_Failure.row = row;
            m_Failure.column = column;
            m_Failure.detailTextId = detailTextId;
            m_Failure.detailArgs = std::move(args);
        }
        return false;
    }

    // The cell is there (it may be empty: a text).
    bool Present(int row, int column)
    {
        return m_Cells.HasCell(row, column) || Fail(row, column, TextId::CsvCellMissing, {});
    }

    // A whole number within [low, high].
    bool Whole(int row, int column, std::int64_t low, std::int64_t high, std::int64_t& value)
    {
        if (!Present(row, column))
            return false;
        const std::u16string_view cell = m_Cells.Cell(row, column);
        std::int64_t v = 0;
        if (!ParseWhole(cell, v) || v < low || v > high)
            return Fail(row, column, TextId::CsvCellWholeNumber, {Digits(low), Digits(high), std::u16string(cell)});
        value = v;
        return true;
    }

    // A record number not named by an earlier line of its list.
    bool Unique(std::vector<int>& rows, std::int64_t number, int row, int column)
    {
        int& first = rows[static_cast<std::size_t>(number - 1)];
        if (first != 0)
            return Fail(row, column, TextId::CsvCellNumberUsed, {Digits(number), Digits(first)});
        first = row;
        return true;
    }

    // Reads one cell into its record field by the column's form; false (and
    // the refusal) when the cell is not what the column needs.
    bool ReadCell(int row, int col, void* record, const CsvColumn& column)
    {
        if (!Present(row, col))
            return false;
        const std::u16string_view cell = m_Cells.Cell(row, col);
        const std::int64_t maximum = FieldMaximum(column.size);
        std::int64_t value = 0;
        switch (column.form) {
        case CsvForm::Number:
            // A 32-bit field is also written signed (the contact's call id).
            if (!ParseWhole(cell, value) || value > maximum || value < (column.size >= 4 ? INT32_MIN : 0))
                return Fail(row, col, TextId::CsvCellWholeNumber,
                            {column.size >= 4 ? Digits(INT32_MIN) : u"0", Digits(maximum), std::u16string(cell)});
            CsvSetField(record, column, static_cast<std::uint32_t>(value));
            return true;
        case CsvForm::NumberAsFlag:
            if (!ParseWhole(cell, value) || value < 0 || value > maximum)
                return Fail(row, col, TextId::CsvCellWholeNumber, {u"0", Digits(maximum), std::u16string(cell)});
            CsvSetField(record, column, value != 0 ? 1u : 0u);
            return true;
        case CsvForm::Flag:
        case CsvForm::FlagAsNumber:
            if (!ParseWhole(cell, value) || (value != 0 && value != 1))
                return Fail(row, col, TextId::CsvCellOnOff, {std::u16string(cell)});
            CsvSetField(record, column, static_cast<std::uint32_t>(value));
            return true;
        case CsvForm::CountPlusOne:
            if (!ParseWhole(cell, value) || value < 1 || value > maximum + 1)
                return Fail(row, col, TextId::CsvCellWholeNumber, {u"1", Digits(maximum + 1), std::u16string(cell)});
            CsvSetField(record, column, static_cast<std::uint32_t>(value - 1));
            return true;
        case CsvForm::Frequency: {
            // MHz, or whole Hz for a value above 1000; inside the band.
            double mhz = 0;
            bool read = ParseDecimalCell(cell, mhz);
            if (read && mhz > 1000.0) {
                // Whole Hz: the number's whole part.
                read = mhz <= 4294967295.0;
                mhz = std::floor(mhz) / 1000000.0;
            }
            const double low = std::max(g_dRadioMinRxFreq, m_Staged.minFrequency);
            const double high = std::min(g_dRadioMaxRxFreq, m_Staged.maxFrequency);
            if (!read || !(mhz >= low && mhz <= high))
                return Fail(row, col, TextId::CsvCellFrequency, {MhzText(low), MhzText(high), std::u16string(cell)},
                            read ? TextId::CsvImportBandMismatch : TextId::CsvImportInvalid);
            auto* field = static_cast<unsigned char*>(record) + column.offset;
            std::memcpy(field, &mhz, sizeof mhz);
            return true;
        }
        case CsvForm::Hex:
            if (!IsValidHexCell(cell, column.size))
                return Fail(row, col, TextId::CsvCellTone, {std::u16string(cell)});
            CsvReadCell(record, column, cell);
            return true;
        case CsvForm::Text:
            CsvReadCell(record, column, cell);
            return true;
        }
        return Fail(row, col, TextId::CsvCellMissing, {});
    }

    // Members of a list line from firstColumn on: each a 16-bit number.
    bool ReadMembers(int row, int firstColumn, int count, std::uint16_t (&members)[kMemberPlaces])
    {
        for (int i = 0; i < count; ++i) {
            std::int64_t value = 0;
            if (!Whole(row, firstColumn + i, 0, 0xFFFF, value))
                return false;
            members[i] = static_cast<std::uint16_t>(value);
        }
        return true;
    }

    int FirstDefinedKey() const
    {
        for (int k = 0; k < kKeySlots; ++k)
            if (KeyDefined(k + 1))
                return k + 1;
        return 0;
    }
    bool KeyDefined(int number) const
    {
        if (number < 1 || number > kKeySlots)
            return false;
        const std::uint8_t keyNumber = m_Data.m_EncryptionKeys.keys[number - 1].key_number;
        return keyNumber >= 1 && keyNumber <= kKeySlots;
    }

    // The channel slot a line names (not named by an earlier line of either
    // channel block), its record reset for the line.
    CHANNEL_DATA* ChannelSlot(int row)
    {
        std::int64_t n = 0;
        if (!Whole(row, 1, 1, kChannels, n) || !Unique(m_ChannelRows, n, row, 1))
            return nullptr;
        CHANNEL_DATA& ch = m_Staged.channels[n - 1];
        std::memset(static_cast<void*>(&ch), 0xFF, sizeof ch);
        ch.number = static_cast<std::uint16_t>(n);
        return &ch;
    }

    bool ReadDigitalLine(int row, int position, int firstKey)
    {
        CHANNEL_DATA* slot = ChannelSlot(row);
        if (slot == nullptr)
            return false;
        CHANNEL_DATA& ch = *slot;
        // A column the file's version does not carry yet takes its older
        // value; every column it carries must be there.
        for (int col = 2; col <= kCsvDigitalColumnCount; ++col) {
            const CsvColumn& column = kCsvDigitalChannelColumns[col - 1];
            if (m_Staged.version < column.fromVersion)
                CsvSetField(&ch, column, column.olderValue);
            else if (!ReadCell(row, col, &ch, column))
                return false;
        }

        if (!InUse(m_Data.m_DigitalEmergency, ch.emergencySystem))
            ch.emergencySystem = 0;
        if (!KeyDefined(ch.keyIndex)) {
            ch.encryption = 0;
            if (firstKey != 0)
                ch.keyIndex = static_cast<std::uint8_t>(firstKey);
        }
        // The columns of D2, D9, D10 and roam list come with version 1.97.
        if (m_Staged.version >= kCsvDigitalChannelColumns[41].fromVersion) {
            if (ch.choice1475 > 2)
                ch.choice1475 = 0;
            if (ch.option3556 == 0)
                ch.option3557 = 0;
            if (ch.roamList < 1 || ch.roamList > kRoamListsChecked ||
                m_Data.m_RoamLists[ch.roamList - 1].in_use != 0)
                ch.roamList = 0;
        }
        if (ch.option1353 == 1) {
            ch.option1992 = 0;
            ch.option1995 = 0;
            if (ch.choice1993 == 2)
                ch.choice1993 = 1;
        }
        ch.mode = 0;
        ch.numberInKind = static_cast<std::uint16_t>(position);
        m_Staged.channelKinds[ch.number - 1] = 2;
        return true;
    }

    bool ReadAnalogLine(int row, int position)
    {
        CHANNEL_DATA* slot = ChannelSlot(row);
        if (slot == nullptr)
            return false;
        CHANNEL_DATA& ch = *slot;
        for (int col = 2; col <= kCsvAnalogColumnCount; ++col)
            if (!ReadCell(row, col, &ch, kCsvAnalogChannelColumns[col - 1]))
                return false;
        // Tone cells carry the field's bytes; whatever a spreadsheet made of
        // them ("67,0", a text without its end mark) is taken back to the
        // canonical text, and a cell that is no tone refuses the file rather
        // than turning into "no tone" at the next save.
        if (!section_bytes::CanonicalToneField(ch.rxTone))
            return Fail(row, 6, TextId::CsvCellTone, {std::u16string(m_Cells.Cell(row, 6))});
        if (!section_bytes::CanonicalToneField(ch.txTone))
            return Fail(row, 7, TextId::CsvCellTone, {std::u16string(m_Cells.Cell(row, 7))});

        const int e = ch.emergencySystem;
        bool keep = false;
        if (g_nSignalRegion == 2)
            keep = InUse(m_Data.m_FiveToneEmergency, e);
        else if (e <= kEmergencySystems)
            keep = InUse(m_Data.m_MdcEmergency, e);
        else
            keep = InUse(m_Data.m_AnalogEmergency, e - kEmergencySystems);
        if (!keep)
            ch.emergencySystem = 0;
        if (!InUse(m_Data.m_Personalities, ch.personality))
            ch.personality = 0;
        ch.mode = 1;
        ch.numberInKind = static_cast<std::uint16_t>(position);
        m_Staged.channelKinds[ch.number - 1] = 1;
        return true;
    }

    // Entry number (1-based) of a table whose records carry unusedFlag.
    template <typename Record, std::size_t N>
    static bool InUse(const Record (&table)[N], int number)
    {
        return number >= 1 && static_cast<std::size_t>(number) <= N &&
               table[number - 1].unusedFlag == 0;
    }

    CSV_IMPORT_RESULT_DATA m_Failure;
    const CMachineData& m_Data;
    const CCsvCells& m_Cells;
    CSV_STAGED_DATA& m_Staged;
    CsvCounts m_Counts;
    CsvRows m_Rows{};
    // The row of the line that named each channel number (0: none yet).
    std::vector<int> m_ChannelRows;
};

template <typename T, std::size_t N>
void CopyTable(T (&to)[N], const T (&from)[N])
{
    std::memcpy(static_cast<void*>(to), static_cast<const void*>(from), sizeof to);
}

// The display positions after the lists were taken over, so that the file
// saved now reads back with them: a contact slot the file does not fill has
// no position; the status messages the file names take its positions 1..n
// and those it leaves in use follow in their former order.
void KeepDisplayPositions(CMachineData& data, const CSV_STAGED_DATA& staged)
{
    constexpr std::uint16_t kFree = 0xFFFF;
    for (int slot = 0; slot < kCsvContactCount; ++slot) {
        const int e = data.m_DigitalContacts[slot].entry_number;
        if (e < 1 || e > kCsvContactCount)
            data.m_DigitalContactIndex[slot] = kFree;
    }
    std::vector<int> kept;
    int named = 0;
    for (int entry = 0; entry < kCsvStatusMessageCount; ++entry) {
        const int n = data.m_DmrStatusNumbers[entry];
        if (n < 1 || n > kCsvStatusMessageCount)
            data.m_DmrStatusIndex[entry] = kFree;
        else if (staged.statusNamed[entry])
            ++named;
        else
            kept.push_back(entry);
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [&data](int a, int b) { return data.m_DmrStatusIndex[a] < data.m_DmrStatusIndex[b]; });
    for (int entry : kept)
        data.m_DmrStatusIndex[entry] = static_cast<std::uint16_t>(++named);
}

} // namespace

bool IsCsvImportModel(std::u16string_view modelName)
{
    return ModelCaps::Find(modelName) != nullptr;
}

CSV_IMPORT_RESULT_DATA ImportCsvBytes(CMachineData& data, std::string_view bytes)
{
    CSV_IMPORT_RESULT_DATA result;
    result.textId = TextId::CsvImportInvalid;

    // The encoding is looked at first: a file saved as another text would
    // otherwise be refused for a header it seems to lack.
    std::u16string text;
    if (const CsvEncodingFault fault = DecodeCsvText(bytes, true, text); fault != CsvEncodingFault::None) {
        result.detailTextId = CsvEncodingFaultTextId(fault);
        return result;
    }
    // ...and so are its line ends: lines that end in CR alone would read as
    // one row.
    if (HasCrAloneLineEnd(text, kCsvTab)) {
        result.detailTextId = TextId::CsvLineEndsCr;
        return result;
    }
    CCsvCells cells;
    CsvCellPlace place;
    if (!cells.Split(text, place)) {
        // A cell quoted as a file split at another separator quotes it
        // names that separator.
        CsvCellFaultDetail detail = CsvCellFaultDetailOf(place, kCsvTab, TextId::CsvSeparatorNotTab);
        result.row = place.row;
        result.column = detail.textId == TextId::CsvSeparatorNotTab ? 1 : place.column;
        result.detailTextId = detail.textId;
        result.detailArgs = std::move(detail.args);
        return result;
    }

    // The staging copy starts from the open lists, so the tables an import
    // does not empty (contact index, status codes, numbers and index) keep
    // the entries the file does not name.
    auto staged = std::make_unique<CSV_STAGED_DATA>();
    CopyTable(staged->contactIndex, data.m_DigitalContactIndex);
    CopyTable(staged->statusCodes, data.m_DmrStatusCodes);
    CopyTable(staged->statusNumbers, data.m_DmrStatusNumbers);
    CopyTable(staged->statusIndex, data.m_DmrStatusIndex);

    CCsvImporter importer(data, cells, *staged);
    if (!importer.CheckHeader() || !importer.ReadCounts() || !importer.ReadChannels() || !importer.ReadZones() ||
        !importer.ReadScanLists() || !importer.ReadContacts() || !importer.ReadRxGroupLists() ||
        !importer.ReadQuickTexts() || !importer.ReadStatusMessages())
        return importer.Failure();

    // Every check passed: nothing below can fail.
    CopyTable(data.m_Channels, staged->channels);
    CopyTable(data.m_ChannelKinds, staged->channelKinds);
    CopyTable(data.m_Zones, staged->zones);
    CopyTable(data.m_ScanLists, staged->scanLists);
    CopyTable(data.m_DigitalContacts, staged->contacts);
    CopyTable(data.m_DigitalContactIndex, staged->contactIndex);
    CopyTable(data.m_RxGroupLists, staged->rxGroupLists);
    CopyTable(data.m_QuickTexts, staged->quickTexts);
    CopyTable(data.m_QuickTextNumbers, staged->quickTextNumbers);
    CopyTable(data.m_DmrStatusMessages, staged->statusTexts);
    CopyTable(data.m_DmrStatusCodes, staged->statusCodes);
    CopyTable(data.m_DmrStatusNumbers, staged->statusNumbers);
    CopyTable(data.m_DmrStatusIndex, staged->statusIndex);
    KeepDisplayPositions(data, *staged);
    data.m_RadioInfo.band_index = staged->bandIndex;
    data.m_RadioInfo.band_lower = staged->bandLower;
    data.m_RadioInfo.band_upper = staged->bandUpper;
    g_dRadioMinRxFreq = staged->minFrequency;
    g_dRadioMaxRxFreq = staged->maxFrequency;
    g_nCsvFormatVersion = staged->version;
    g_nAnalogChannelCount =
        static_cast<int>(std::count(std::begin(data.m_ChannelKinds), std::end(data.m_ChannelKinds), 1));
    g_nDigitalChannelCount =
        static_cast<int>(std::count(std::begin(data.m_ChannelKinds), std::end(data.m_ChannelKinds), 2));
    // The tables the file leaves name its records by number: each follows
    // as its page would show it.
    ImportRefs::UpholdAfterReplacing(data, g_byRadioSubType);
    g_bConfigModified = true;

    result.ok = true;
    result.textId = 0;
    return result;
}

std::u16string CsvImportMessage(const CSV_IMPORT_RESULT_DATA& result)
{
    std::u16string message = CLangText::GetLangString(result.textId != 0 ? result.textId : TextId::CsvImportInvalid);
    const std::u16string detail = result.detailTextId != 0
                                      ? PlacedText(CLangText::GetLangString(result.detailTextId), result.detailArgs)
                                      : std::u16string();
    if (!detail.empty()) {
        message += u"\n";
        // A fault of no one cell (a line the file lacks) is told alone.
        message += result.row > 0 ? PlacedText(CLangText::GetLangString(TextId::CsvImportCellPlace),
                                               {Digits(result.row), Digits(result.column), detail})
                                  : detail;
    }
    return message;
}

CSV_IMPORT_RESULT_DATA ImportCsvFile(CMachineData& data, std::u16string_view path)
{
    std::string bytes;
    if (const FileReadFault fault = PlatformReadFile(ToFsPath(path), bytes, kCsvLargestFile);
        fault != FileReadFault::None) {
        CSV_IMPORT_RESULT_DATA result;
        result.textId = TextId::CsvImportInvalid;
        result.detailTextId = FileReadFaultTextId(fault);
        return result;
    }
    return ImportCsvBytes(data, bytes);
}
