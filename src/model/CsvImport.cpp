// CSV list file import. The file is decoded into rows of cells (split at LF
// and at every TAB), every block is parsed and checked into a staging copy of
// the lists, and only a file that passes every check is copied into the
// configuration.
#include "model/CsvImport.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "common/Globals.h"
#include "common/TextIds.h"
#include "model/CsvLayout.h"
#include "model/MachineData.h"
#include "model/SectionFileBytes.h"
#include "model/ModelCapabilities.h"

int g_nCsvFormatVersion = 0;

namespace {

constexpr int kChannels = kChannelCapacity;
constexpr int kZoneRecords = 255;
constexpr int kMemberPlaces = 128;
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
    // Decodes the file's bytes; false without the byte-order mark or with an
    // odd number of bytes.
    bool Decode(std::string_view bytes)
    {
        if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != kCsvBom[0] ||
            static_cast<unsigned char>(bytes[1]) != kCsvBom[1] || bytes.size() % 2 != 0)
            return false;
        std::u16string text;
        text.reserve((bytes.size() - 2) / 2);
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                 (static_cast<unsigned char>(bytes[i + 1]) << 8)));
        // Lines end at LF; text after the last LF is no line. The CR before
        // the LF belongs to the line end, not to its last cell.
        std::size_t start = 0;
        for (;;) {
            const std::size_t lf = text.find(kCsvLf, start);
            if (lf == std::u16string::npos)
                break;
            std::u16string_view line(text.data() + start, lf - start);
            if (!line.empty() && line.back() == kCsvCr)
                line.remove_suffix(1);
            std::vector<std::u16string> cells;
            if (!line.empty()) {
                std::size_t cellStart = 0;
                for (;;) {
                    const std::size_t tab = line.find(kCsvTab, cellStart);
                    if (tab == std::u16string_view::npos) {
                        cells.emplace_back(line.substr(cellStart));
                        break;
                    }
                    cells.emplace_back(line.substr(cellStart, tab - cellStart));
                    cellStart = tab + 1;
                }
            }
            m_Rows.push_back(std::move(cells));
            start = lf + 1;
        }
        return true;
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
    std::vector<std::vector<std::u16string>> m_Rows;
};

// A cell that must hold a whole number and nothing else (blanks around it
// allowed) within [low, high].
bool ParseStrictNumber(std::u16string_view cell, long low, long high, long& value)
{
    std::size_t i = 0;
    while (i < cell.size() && cell[i] == u' ')
        ++i;
    std::size_t end = cell.size();
    while (end > i && cell[end - 1] == u' ')
        --end;
    bool negative = false;
    if (i < end && (cell[i] == u'+' || cell[i] == u'-')) {
        negative = cell[i] == u'-';
        ++i;
    }
    if (i == end || end - i > 9)
        return false;
    long v = 0;
    for (; i < end; ++i) {
        if (cell[i] < u'0' || cell[i] > u'9')
            return false;
        v = v * 10 + (cell[i] - u'0');
    }
    if (negative)
        v = -v;
    if (v < low || v > high)
        return false;
    value = v;
    return true;
}

// The cell as a decimal fraction ("." separator): leading blanks skipped,
// the longest number at the front; 0 without one.
double ParseDecimal(std::u16string_view cell)
{
    std::string narrow;
    std::size_t i = 0;
    while (i < cell.size() && cell[i] == u' ')
        ++i;
    for (; i < cell.size() && cell[i] < 0x80; ++i)
        narrow.push_back(static_cast<char>(cell[i]));
    const char* first = narrow.data();
    if (!narrow.empty() && narrow[0] == '+')
        ++first;
    double v = 0;
    if (std::from_chars(first, narrow.data() + narrow.size(), v).ec != std::errc())
        return 0;
    return v;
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

// Reads one record line's cell by its column, hex cells checked first.
bool ReadColumn(void* record, const CsvColumn& column, std::u16string_view cell)
{
    if (column.form == CsvForm::Hex && !IsValidHexCell(cell, column.size))
        return false;
    CsvReadCell(record, column, cell);
    return true;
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

    // Header checks in the order of their messages; 0 when the header fits.
    int CheckHeader()
    {
        const std::u16string_view model = m_Cells.Cell(kCsvHeaderRow, kCsvHeaderColumnModel);
        if (!IsCsvImportModel(model))
            return TextId::CsvImportUnknownModel;
        if (CsvParseNumber(m_Cells.Cell(kCsvHeaderRow, kCsvHeaderColumnBandIndex)) != g_nRadioFreqNo)
            return TextId::CsvImportBandMismatch;

        const std::u16string_view lower = m_Cells.Cell(kCsvHeaderRow, kCsvHeaderColumnBandLower);
        const std::u16string_view upper = m_Cells.Cell(kCsvHeaderRow, kCsvHeaderColumnBandUpper);
        m_Staged.bandIndex = static_cast<std::uint8_t>(g_nRadioFreqNo);
        m_Staged.bandLower = static_cast<std::uint16_t>(CsvParseNumber(lower));
        m_Staged.bandUpper = static_cast<std::uint16_t>(CsvParseNumber(upper));
        m_Staged.minFrequency = ParseDecimal(lower);
        m_Staged.maxFrequency = ParseDecimal(upper);

        std::u16string_view version = m_Cells.Cell(kCsvHeaderRow, kCsvHeaderColumnVersion);
        if (version.size() > 4)
            version = version.substr(version.size() - 4);
        if (version.find(u'.') == std::u16string_view::npos)
            return TextId::CsvImportInvalid;
        m_Staged.version = CsvParseVersion(m_Cells.Cell(kCsvHeaderRow, kCsvHeaderColumnVersion));
        if (!m_Cells.IsBlankRow(kCsvHeaderRow + 1))
            return TextId::CsvImportInvalid;
        return 0;
    }

    // Finds every block from the title counts and checks the block rows.
    bool ReadCounts()
    {
        long value = 0;
        const auto count = [&](int row, int column, int& out) {
            if (!ParseStrictNumber(m_Cells.Cell(row, column), 0, 1L << 20, value))
                return false;
            out = static_cast<int>(value);
            return true;
        };
        CsvCounts& c = m_Counts;
        CsvRows rows = CsvBlockRows(c);
        if (!count(rows.digitalTitle, kCsvCountColumnChannels, c.digital))
            return false;
        rows = CsvBlockRows(c);
        if (!count(rows.analogTitle, kCsvCountColumnChannels, c.analog))
            return false;
        rows = CsvBlockRows(c);
        if (!count(rows.zoneTitle, kCsvCountColumnLists, c.zones))
            return false;
        rows = CsvBlockRows(c);
        if (!count(rows.scanListTitle, kCsvCountColumnLists, c.scanLists))
            return false;
        rows = CsvBlockRows(c);
        if (!count(rows.contactTitle, kCsvCountColumnLists, c.contacts))
            return false;
        rows = CsvBlockRows(c);
        if (!count(rows.rxGroupListTitle, kCsvCountColumnLists, c.rxGroupLists))
            return false;
        rows = CsvBlockRows(c);
        if (!count(rows.quickTextTitle, kCsvCountColumnLists, c.quickTexts) ||
            c.quickTexts > kCsvQuickTextCount)
            return false;
        rows = CsvBlockRows(c);
        if (!count(rows.statusTitle, kCsvCountColumnLists, c.statusMessages))
            return false;
        m_Rows = CsvBlockRows(c);

        // Every record line is there, and each block from the analog
        // channels on is closed by a blank row before the next title. The
        // last block's closing row may be missing at the end of the file.
        const int titles[] = {m_Rows.analogTitle,      m_Rows.zoneTitle,    m_Rows.scanListTitle,
                              m_Rows.contactTitle,     m_Rows.rxGroupListTitle,
                              m_Rows.quickTextTitle,   m_Rows.statusTitle};
        for (int title : titles) {
            if (!m_Cells.HasRow(title))
                return false;
            if (title != m_Rows.analogTitle && !m_Cells.IsBlankRow(title - 1))
                return false;
        }
        const int lastRecordRow = m_Rows.statusTitle + 1 + c.statusMessages;
        if (!m_Cells.HasRow(lastRecordRow))
            return false;
        for (int row = lastRecordRow + 1; row <= m_Cells.RowCount(); ++row)
            if (!m_Cells.IsBlankRow(row))
                return false;
        return true;
    }

    bool ReadChannels()
    {
        std::memset(static_cast<void*>(m_Staged.channels), 0xFF, sizeof m_Staged.channels);
        std::memset(m_Staged.channelKinds, 0, sizeof m_Staged.channelKinds);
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
        for (int p = 1; p <= m_Counts.zones; ++p) {
            const int row = m_Rows.zoneTitle + 1 + p;
            long n = 0, count = 0;
            if (!ParseStrictNumber(m_Cells.Cell(row, 2), 1, kCsvZonesWritten, n) ||
                !ParseStrictNumber(m_Cells.Cell(row, 3), 0, kMemberPlaces, count))
                return false;
            std::uint16_t members[kMemberPlaces];
            if (!ReadMembers(row, kZoneMemberColumn, static_cast<int>(count), members))
                return false;
            ZONE_DATA& zone = m_Staged.zones[n - 1];
            std::memset(static_cast<void*>(&zone), 0xFF, sizeof zone);
            if (capAt16)
                count = std::min(count, 16L);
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
        for (int p = 1; p <= m_Counts.scanLists; ++p) {
            const int row = m_Rows.scanListTitle + 1 + p;
            long n = 0, countPlusOne = 0;
            if (!ParseStrictNumber(m_Cells.Cell(row, 2), 1, kCsvScanListCount, n) ||
                !ParseStrictNumber(m_Cells.Cell(row, 3), 1, kMemberPlaces + 1, countPlusOne))
                return false;
            const int count = static_cast<int>(countPlusOne - 1);
            std::uint16_t members[kMemberPlaces];
            if (!ReadMembers(row, kScanListMemberColumn, count, members))
                return false;
            SCAN_LIST_DATA& list = m_Staged.scanLists[n - 1];
            std::memset(static_cast<void*>(&list), 0xFF, sizeof list);
            for (int col = 4; col <= kCsvScanListColumnCount; ++col)
                if (!ReadColumn(&list, kCsvScanListColumns[col - 1], m_Cells.Cell(row, col)))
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
        for (int p = 1; p <= m_Counts.contacts; ++p) {
            const int row = m_Rows.contactTitle + 1 + p;
            long e = 0;
            if (!ParseStrictNumber(m_Cells.Cell(row, 1), 1, kCsvContactCount, e))
                return false;
            DIGITAL_CONTACT_DATA& contact = m_Staged.contacts[e - 1];
            std::memset(static_cast<void*>(&contact), 0xFF, sizeof contact);
            contact.entry_number = static_cast<std::uint16_t>(e);
            for (int col = 2; col <= 4; ++col)
                if (!ReadColumn(&contact, kCsvContactColumns[col - 1], m_Cells.Cell(row, col)))
                    return false;
            m_Staged.contactIndex[e - 1] = static_cast<std::uint16_t>(p);
        }
        return true;
    }

    bool ReadRxGroupLists()
    {
        std::memset(static_cast<void*>(m_Staged.rxGroupLists), 0xFF, sizeof m_Staged.rxGroupLists);
        for (int p = 1; p <= m_Counts.rxGroupLists; ++p) {
            const int row = m_Rows.rxGroupListTitle + 1 + p;
            long n = 0, count = 0;
            if (!ParseStrictNumber(m_Cells.Cell(row, 2), 1, kCsvRxGroupListCount, n) ||
                !ParseStrictNumber(m_Cells.Cell(row, 3), 0, kMemberPlaces, count))
                return false;
            std::uint16_t members[kMemberPlaces];
            if (!ReadMembers(row, kZoneMemberColumn, static_cast<int>(count), members))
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
        std::memset(m_Staged.quickTextNumbers, 0, sizeof m_Staged.quickTextNumbers);
        for (int k = 0; k < m_Counts.quickTexts; ++k) {
            const int row = m_Rows.quickTextTitle + 2 + k;
            QUICK_TEXT_DATA& text = m_Staged.quickTexts[k];
            CsvParseText(m_Cells.Cell(row, 1), text.text, std::size(text.text));
            const std::int64_t number = CsvParseNumber(m_Cells.Cell(row, 2));
            m_Staged.quickTextNumbers[k] =
                m_Cells.HasCell(row, 2) && number >= 1 && number <= kCsvQuickTextCount
                    ? static_cast<std::uint8_t>(number)
                    : static_cast<std::uint8_t>(k + 1);
        }
        return true;
    }

    bool ReadStatusMessages()
    {
        std::memset(static_cast<void*>(m_Staged.statusTexts), 0, sizeof m_Staged.statusTexts);
        for (int p = 1; p <= m_Counts.statusMessages; ++p) {
            const int row = m_Rows.statusTitle + 1 + p;
            long n = 0;
            if (!ParseStrictNumber(m_Cells.Cell(row, 1), 1, kCsvStatusMessageCount, n))
                return false;
            const std::size_t slot = static_cast<std::size_t>(n - 1);
            m_Staged.statusNumbers[slot] = static_cast<std::uint16_t>(n);
            DMR_STATUS_MSG_DATA& message = m_Staged.statusTexts[slot];
            CsvParseText(m_Cells.Cell(row, 2), message.text, std::size(message.text));
            m_Staged.statusCodes[slot] = static_cast<std::uint16_t>(CsvParseNumber(m_Cells.Cell(row, 3)));
            m_Staged.statusIndex[slot] = static_cast<std::uint16_t>(p);
        }
        return true;
    }

private:
    // Members of a list line from firstColumn on: each a 16-bit number.
    bool ReadMembers(int row, int firstColumn, int count, std::uint16_t (&members)[kMemberPlaces]) const
    {
        for (int i = 0; i < count; ++i) {
            long value = 0;
            if (!ParseStrictNumber(m_Cells.Cell(row, firstColumn + i), 0, 0xFFFF, value))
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

    // The channel slot a line names, its record reset for the line.
    CHANNEL_DATA* ChannelSlot(int row)
    {
        long n = 0;
        if (!ParseStrictNumber(m_Cells.Cell(row, 1), 1, kChannels, n))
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
        for (int col = 2; col <= kCsvDigitalColumnCount; ++col) {
            const CsvColumn& column = kCsvDigitalChannelColumns[col - 1];
            if (m_Staged.version < column.fromVersion)
                CsvSetField(&ch, column, column.olderValue);
            else if (!ReadColumn(&ch, column, m_Cells.Cell(row, col)))
                return false;
        }
        if (!InBand(ch))
            return false;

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
            if (!ReadColumn(&ch, kCsvAnalogChannelColumns[col - 1], m_Cells.Cell(row, col)))
                return false;
        if (!InBand(ch))
            return false;
        // Tone cells carry the field's bytes; whatever a spreadsheet made of
        // them ("67,0", a text without its end mark) is taken back to the
        // canonical text, and a cell that is no tone refuses the file rather
        // than turning into "no tone" at the next save.
        if (!section_bytes::CanonicalToneField(ch.rxTone) || !section_bytes::CanonicalToneField(ch.txTone))
            return false;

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

    // Both frequencies within the configuration's band; otherwise the file
    // is refused with the band message.
    bool InBand(const CHANNEL_DATA& ch)
    {
        for (double mhz : {ch.rxFrequency, ch.txFrequency}) {
            if (!(mhz >= g_dRadioMinRxFreq && mhz <= g_dRadioMaxRxFreq)) {
                m_FailText = TextId::CsvImportBandMismatch;
                return false;
            }
        }
        return true;
    }

public:
    // The message of a failed read.
    int FailText() const { return m_FailText; }

private:
    int m_FailText = TextId::CsvImportInvalid;
    const CMachineData& m_Data;
    const CCsvCells& m_Cells;
    CSV_STAGED_DATA& m_Staged;
    CsvCounts m_Counts;
    CsvRows m_Rows{};
};

template <typename T, std::size_t N>
void CopyTable(T (&to)[N], const T (&from)[N])
{
    std::memcpy(static_cast<void*>(to), static_cast<const void*>(from), sizeof to);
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

    CCsvCells cells;
    if (!cells.Decode(bytes))
        return result;

    // The staging copy starts from the open lists, so the tables an import
    // does not empty (contact index, status codes, numbers and index) keep
    // the entries the file does not name.
    auto staged = std::make_unique<CSV_STAGED_DATA>();
    CopyTable(staged->contactIndex, data.m_DigitalContactIndex);
    CopyTable(staged->statusCodes, data.m_DmrStatusCodes);
    CopyTable(staged->statusNumbers, data.m_DmrStatusNumbers);
    CopyTable(staged->statusIndex, data.m_DmrStatusIndex);

    CCsvImporter importer(data, cells, *staged);
    if (const int header = importer.CheckHeader(); header != 0) {
        result.textId = header;
        return result;
    }
    if (!importer.ReadCounts() || !importer.ReadChannels() || !importer.ReadZones() ||
        !importer.ReadScanLists() || !importer.ReadContacts() || !importer.ReadRxGroupLists() ||
        !importer.ReadQuickTexts() || !importer.ReadStatusMessages()) {
        result.textId = importer.FailText();
        return result;
    }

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
    g_bConfigModified = true;

    result.ok = true;
    result.textId = 0;
    return result;
}

CSV_IMPORT_RESULT_DATA ImportCsvFile(CMachineData& data, std::u16string_view path)
{
    std::ifstream in(ToFsPath(path), std::ios::binary);
    if (!in) {
        CSV_IMPORT_RESULT_DATA result;
        result.textId = TextId::CsvImportInvalid;
        return result;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        CSV_IMPORT_RESULT_DATA result;
        result.textId = TextId::CsvImportInvalid;
        return result;
    }
    return ImportCsvBytes(data, bytes);
}
