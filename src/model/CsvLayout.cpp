// The CSV list file: column tables, rows and cell forms.
#include "model/CsvLayout.h"

#include "common/FixedText.h"
#include "common/HexText.h"

#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <cstring>

namespace {

// Expands to two initialisers, byte offset and then byte size, in the order CsvColumn declares
// them. For a text field the size covers the whole array, terminator included, and CsvFormatCell
// and CsvReadCell halve it to get the units.
#define CSV_FIELD(Rec, field) static_cast<std::uint16_t>(offsetof(Rec, field)), \
                              static_cast<std::uint16_t>(sizeof(Rec::field))

// A channel column that every file version carries; the two trailing zeros are fromVersion and
// olderValue.
#define CH(heading, field, form) {heading, CSV_FIELD(CHANNEL_DATA, field), CsvForm::form, 0, 0}
// A channel column that first appears in files of the given version. The last argument is what a
// reader stores for an older file: the choice1993 column, with 179 and 1, stands for a 1 when the
// file's version is 178.
#define CHV(heading, field, form, version, older) \
    {heading, CSV_FIELD(CHANNEL_DATA, field), CsvForm::form, version, older}

}  // namespace

// Channel record fields behind the column names: option A/B/C = txLevel,
// bandwidth, admitCriteria; common flag = rxOnly; bytes E1..E4 = the four
// time-out bytes; flags F1..F3 = the emergency indications; F5..F10 = the
// scan/talk-around/lone-work/whisper/beat-shift flags; W1 = gpsChannel.
const CsvColumn kCsvDigitalChannelColumns[kCsvDigitalColumnCount] = {
    CH(5235, number, Number),
    CH(4806, rxFrequency, Frequency),
    CH(4807, txFrequency, Frequency),
    CH(4802, txLevel, Number),
    CH(4805, rxOnly, Flag),
    CH(4812, contactIndex, Number),
    CH(4813, rxGroupListIndex, Number),
    CH(4814, colourCode, Number),
    CH(4815, option1285, Flag),                    // D1
    CH(4831, scanList, Number),
    CH(4869, timeSlot, FlagAsNumber),
    CH(4800, name, Text),
    CH(4825, beatShift, Flag),                     // F10
    CH(4821, talkAround, Flag),                    // F6
    CH(4819, emergencyCallIndication, Flag),       // F3
    CH(4820, autoStartScan, Flag),                 // F5
    CH(4823, loneWork, Flag),                      // F8
    CH(4822, inhibitTalkAround, Flag),             // F7
    CH(4817, emergencyAlarmIndication, Flag),      // F1
    CH(4804, admitCriteria, Number),               // option C
    CH(4816, emergencySystem, Number),
    CH(4818, emergencyAlarmAck, Flag),             // F2
    CH(4808, txTimeout, Number),                   // E1
    CH(4809, totPreAlert, Number),                 // E2
    CH(4810, totRekeyTime, Number),                // E3
    CH(4811, totResetTime, Number),                // E4
    CH(4878, gpsChannel, Number),                  // W1
    CH(4828, keyIndex, Number),
    CH(4803, bandwidth, Number),                   // option B
    CH(4827, choice1458, Number),                  // D4
    CH(4826, encryption, Flag),
    CH(4824, whisper, Flag),                       // F9
    CH(4818, emergencyAlarmAck, Flag),             // F2 again
    CHV(4909, option1992, Flag, 179, 0),           // D5
    CHV(4910, option1995, Flag, 179, 0),           // D6
    CHV(4912, choice1993, Number, 179, 1),         // D7
    CHV(4897, option1353, Flag, 197, 0),           // D3
    CHV(4894, choice1475, Number, 197, 0),         // D2
    CHV(5907, option3556, Flag, 197, 0),           // D9
    CHV(5908, option3557, Flag, 197, 0),           // D10
    CHV(5906, value1415, Number, 197, 0),          // D8
    CHV(5904, roamList, Number, 197, 0),
    CHV(4916, tdmaOption, Flag, 215, 0),           // D11
    CHV(4920, choice3665, Number, 215, 0),         // D12
    CHV(4921, singleFrequencyRepeater, Flag, 238, 0),  // D13 (inverted on file)
    CHV(0, callType, NumberAsFlag, 244, 0),        // D14
};

// Analog: bytes A1, A2 = RX/TX signalling systems; flags A3..A7 = emphasis,
// compandor, scrambler, CTCSS tail revert, DCS turn-off code; option A8 =
// auto reset type; bytes A9..A12 = the four squelch/decode bytes.
const CsvColumn kCsvAnalogChannelColumns[kCsvAnalogColumnCount] = {
    CH(5235, number, Number),
    CH(4806, rxFrequency, Frequency),
    CH(4807, txFrequency, Frequency),
    CH(4802, txLevel, Number),
    CH(4805, rxOnly, Flag),
    CH(4841, rxTone, Hex),
    CH(4842, txTone, Hex),
    CH(4831, scanList, Number),
    CH(4800, name, Text),
    CH(4903, dcsTurnOffCode, Flag),                // A7
    CH(4820, autoStartScan, Flag),                 // F5
    CH(4803, bandwidth, Number),                   // option B
    CH(4835, ctcssTailRevert, NumberAsFlag),       // A6
    CH(4822, inhibitTalkAround, Flag),             // F7
    CH(4825, beatShift, Flag),                     // F10
    CH(4821, talkAround, Flag),                    // F6
    CH(4832, emphasis, Flag),                      // A3
    CH(4833, compandor, Flag),                     // A4
    CH(4843, decodeCondition, Number),             // A9
    CH(4850, channelChangeSquelchMode, Number),    // A11
    CH(4849, monitorSquelchMode, Number),          // A10
    CH(4808, txTimeout, Number),                   // E1
    CH(4809, totPreAlert, Number),                 // E2
    CH(4810, totRekeyTime, Number),                // E3
    CH(4811, totResetTime, Number),                // E4
    CH(4804, admitCriteria, Number),               // option C
    CH(4878, gpsChannel, Number),                  // W1
    CH(4803, bandwidth, Number),                   // option B again
    CH(4824, whisper, Flag),                       // F9
    CH(4834, scrambler, Flag),                     // A5
    CH(5421, autoResetType, Number),               // A8
    CH(4851, forcedMonitorMode, Number),           // A12
    CH(4823, loneWork, Flag),                      // F8
    CH(4819, emergencyCallIndication, Flag),       // F3
    CH(4818, emergencyAlarmAck, Flag),             // F2
    CH(4817, emergencyAlarmIndication, Flag),      // F1
    CH(4829, rxSignallingSystem, Number),          // A1
    CH(4830, txSignallingSystem, Number),          // A2
    CH(4816, emergencySystem, Number),
    CH(4840, personality, Number),
};

// The unversioned counterpart of CH for the other lists, with the record type as its first
// argument.
#define COL(Rec, heading, field, form) {heading, CSV_FIELD(Rec, field), CsvForm::form, 0, 0}

// The order of the entries is the order of the cells in a line, here and in the other tables, so
// moving an entry changes the file format.
const CsvColumn kCsvZoneColumns[3] = {
    COL(ZONE_DATA, 904, name, Text),
    COL(ZONE_DATA, 900, zone_number, Number),
    COL(ZONE_DATA, 1102, member_count, Number),
};

// The flags do not stand in their order in the record: flag 2 is the eleventh column and has the
// form NumberAsFlag, while flags 1 and 3 to 10 close the table. SCAN_FLAG counts from 1, so flag k
// is the byte at option_flags + k - 1.
const CsvColumn kCsvScanListColumns[kCsvScanListColumnCount] = {
    COL(SCAN_LIST_DATA, 4200, name, Text),
    COL(SCAN_LIST_DATA, 4256, list_number, Number),
    COL(SCAN_LIST_DATA, 4258, member_count, CountPlusOne),
    COL(SCAN_LIST_DATA, 4201, priority_mode_1, Number),
    COL(SCAN_LIST_DATA, 4223, priority_channel_1, Number),
    COL(SCAN_LIST_DATA, 4202, priority_mode_2, Number),
    COL(SCAN_LIST_DATA, 4224, priority_channel_2, Number),
    COL(SCAN_LIST_DATA, 3203, designated_mode, Number),
    COL(SCAN_LIST_DATA, 4215, designated_channel, Number),
    COL(SCAN_LIST_DATA, 4227, third_time, Number),
    {4229, static_cast<std::uint16_t>(offsetof(SCAN_LIST_DATA, option_flags) + 1), 1,
     CsvForm::NumberAsFlag, 0, 0},  // flag 2
    COL(SCAN_LIST_DATA, 4219, qt_option, Number),
    COL(SCAN_LIST_DATA, 4220, second_option, Number),
    COL(SCAN_LIST_DATA, 4225, first_time, Number),
    COL(SCAN_LIST_DATA, 4226, second_time, Number),
    COL(SCAN_LIST_DATA, 4228, fourth_time, Number),
#define SCAN_FLAG(heading, k) \
    {heading, static_cast<std::uint16_t>(offsetof(SCAN_LIST_DATA, option_flags) + (k) - 1), 1, \
     CsvForm::Flag, 0, 0}
    SCAN_FLAG(4257, 1),
    SCAN_FLAG(4230, 3),
    SCAN_FLAG(4231, 4),
    SCAN_FLAG(4232, 5),
    SCAN_FLAG(4233, 6),
    SCAN_FLAG(4234, 7),
    SCAN_FLAG(4235, 8),
    SCAN_FLAG(4236, 9),
    SCAN_FLAG(4237, 10),
#undef SCAN_FLAG
};

// The call id needs no signed form for reading: CsvParseNumber takes the minus sign and the
// conversion to 32 bits wraps, so a cell of "-1" becomes 0xFFFFFFFF.
const CsvColumn kCsvContactColumns[4] = {
    COL(DIGITAL_CONTACT_DATA, 3814, entry_number, Number),
    COL(DIGITAL_CONTACT_DATA, 3802, name, Text),
    COL(DIGITAL_CONTACT_DATA, 3803, call_id, Number),  // written signed
    COL(DIGITAL_CONTACT_DATA, 3804, call_type, Number),
};

// The columns end at the member count because the number of member cells differs from line to
// line.
const CsvColumn kCsvRxGroupListColumns[3] = {
    COL(RX_GROUP_LIST_DATA, 3810, name, Text),
    COL(RX_GROUP_LIST_DATA, 4259, listNumber, Number),
    COL(RX_GROUP_LIST_DATA, 4260, memberCount, Number),
};

// Adds up the counts to find each title row. A block takes its title, its heading and its records,
// and one more row separates it from the next block, except between the digital and analog
// channels, which follow each other directly. With 2 digital channels, 1 analog channel and 3
// zones, the digital records are rows 5 and 6, the analog title is row 7 with its record in row 9,
// the zone title is row 11 and the scan list title row 17.
CsvRows CsvBlockRows(const CsvCounts& c)
{
    CsvRows r{};
    r.digitalTitle = 3;
    r.analogTitle = 5 + c.digital;
    // Both channel counts go into every later title row, so they are summed once.
    const int da = c.digital + c.analog;
    r.zoneTitle = 8 + da;
    r.scanListTitle = 11 + da + c.zones;
    r.contactTitle = 14 + da + c.zones + c.scanLists;
    r.rxGroupListTitle = 17 + da + c.zones + c.scanLists + c.contacts;
    // All records before the quick texts. Together with the fixed rows this gives the last three
    // positions, and a new block would have to shift each of them.
    const int p = da + c.zones + c.scanLists + c.contacts + c.rxGroupLists;
    r.quickTextTitle = 20 + p;
    r.statusTitle = 23 + p + c.quickTexts;
    r.lastRow = 26 + p + c.quickTexts + c.statusMessages;
    return r;
}

// ---------------------------------------------------------------------------
// Cell texts

std::u16string CsvNumberText(std::uint32_t value)
{
    // A 32-bit value has at most ten digits, so the buffer cannot overflow. The digits arrive
    // lowest first and are turned round below; the do-while form makes 0 give "0" and not an empty
    // text.
    char16_t buf[16];
    int n = 0;
    do {
        buf[n++] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value != 0);
    std::u16string out;
    out.reserve(static_cast<std::size_t>(n) + 1);
    while (n > 0)
        out.push_back(buf[--n]);
    return out;
}

std::u16string CsvSignedText(std::int32_t value)
{
    if (value >= 0)
        return CsvNumberText(static_cast<std::uint32_t>(value));
    // The negation is done on the unsigned value because -2147483648 has no positive counterpart
    // in 32 signed bits; here it becomes 2147483648 and prints as "-2147483648".
    return u"-" + CsvNumberText(0u - static_cast<std::uint32_t>(value));
}

std::uint32_t CsvFrequencyToHz(double mhz)
{
    // Truncate to whole Hz, taken as an unsigned 32-bit value, then bring it
    // to the nearest multiple of 10 Hz.
    const double hz = std::trunc(mhz * 1000000.0);
    // Stays 0 for a NaN and for values outside both ranges below.
    std::uint32_t whole = 0;
    // Converting a double that the integer type cannot hold is undefined, so the range is tested
    // before each cast. A negative value goes through the signed type and wraps, so -1 Hz becomes
    // 4294967295.
    if (hz > 0 && hz < 4294967296.0)
        whole = static_cast<std::uint32_t>(hz);
    else if (hz < 0 && hz > -2147483649.0)
        whole = static_cast<std::uint32_t>(static_cast<std::int32_t>(hz));
    // Rounding to 10 Hz also absorbs what the truncation lost: a product that lands just under
    // 446006250 is cut to 446006249 and comes back as 446006250. The product is formed in 64 bits
    // and then cut to 32, so the very top of the range wraps round to a small number.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(whole / 10.0 + 0.5) * 10u);
}

std::u16string CsvFrequencyText(double mhz)
{
    return CsvNumberText(CsvFrequencyToHz(mhz));
}

std::u16string CsvHexText(const void* bytes, std::size_t size)
{
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    const auto* p = static_cast<const unsigned char*>(bytes);
    std::u16string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        // The high half of the byte comes first, so 0x1F gives "1F". The bytes go out in memory
        // order, which for a 16-bit number held little-endian means 0x1234 reads "3412".
        out.push_back(kDigits[p[i] >> 4]);
        out.push_back(kDigits[p[i] & 0x0F]);
    }
    return out;
}

std::u16string CsvFieldText(const char16_t* field, std::size_t units)
{
    // The result owns its characters, which lets CsvFormatCell pass a local buffer.
    return std::u16string(fixed_text::View(field, units, fixed_text::End::ZeroOrFree));
}

// Reports no error: "12abc" gives 12, and "abc" or an empty cell gives 0. A caller that must tell
// a real 0 from an unreadable cell has to look at the cell itself.
std::int64_t CsvParseNumber(std::u16string_view cell)
{
    std::size_t i = 0;
    while (i < cell.size() && (cell[i] == u' ' || cell[i] == u'\t' || cell[i] == u'\r' ||
                               cell[i] == u'\n' || cell[i] == u'\v' || cell[i] == u'\f'))
        ++i;
    bool negative = false;
    if (i < cell.size() && (cell[i] == u'+' || cell[i] == u'-')) {
        negative = cell[i] == u'-';
        ++i;
    }
    std::uint64_t value = 0;
    while (i < cell.size() && cell[i] >= u'0' && cell[i] <= u'9') {
        // The mask keeps 48 bits after every digit, so the next multiplication by ten cannot
        // overflow 64 bits however long the cell is. It drops only multiples of 2^48 and leaves
        // the low 32 bits exact: 4294967296 is returned whole and becomes 0 once a caller cuts it
        // to 32 bits.
        value = (value * 10 + static_cast<unsigned>(cell[i] - u'0')) & 0xFFFFFFFFFFFFull;
        ++i;
    }
    const auto v = static_cast<std::int64_t>(value);
    return negative ? -v : v;
}

double CsvParseFrequency(std::u16string_view cell)
{
    std::string narrow;
    narrow.reserve(cell.size());
    // A character outside ASCII becomes a question mark, which ends the number for strtod just as
    // a letter would.
    for (char16_t c : cell)
        narrow.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    const double v = std::strtod(narrow.c_str(), nullptr);
    // Tells the two units apart by size. "446.00625" stays as it is, while "446006250" is taken as
    // Hz and gives 446.00625; exactly 1000 still counts as MHz.
    if (v > 1000.0) {
        // The cell is read a second time as a whole number, so a fraction of a Hz is dropped.
        const auto hz = static_cast<std::uint32_t>(CsvParseNumber(cell));
        return hz / 1000000.0;
    }
    return v;
}

std::size_t CsvParseHex(std::u16string_view cell, void* bytes, std::size_t size)
{
    // The count returned is how a caller can tell a cell that filled the field from one that
    // stopped early.
    return hex_text::ReadBytes(cell, static_cast<std::uint8_t*>(bytes), size);
}

void CsvParseText(std::u16string_view cell, char16_t* field, std::size_t units, fixed_text::Pad pad)
{
    // Without this test units - 1 would wrap to the largest size and lift the limit on the copy.
    if (units == 0)
        return;
    fixed_text::Write(field, units, cell, pad, units - 1);
}

int CsvParseVersion(std::u16string_view cell)
{
    // Four characters hold one digit, the point and two decimals; a shorter cell is taken whole,
    // so "2.5" gives 25. A letter left in front of the digits makes the result 0, since
    // CsvParseNumber then finds no number.
    std::u16string_view tail = cell.size() > 4 ? cell.substr(cell.size() - 4) : cell;
    if (tail.find(u'.') == std::u16string_view::npos)
        return 0;
    std::u16string digits;
    for (char16_t c : tail)
        if (c != u'.')
            digits.push_back(c);
    return static_cast<int>(CsvParseNumber(digits));
}

// ---------------------------------------------------------------------------
// Record fields

std::uint32_t CsvGetField(const void* record, const CsvColumn& column)
{
    const auto* p = static_cast<const unsigned char*>(record) + column.offset;
    switch (column.size) {
    case 1:
        return *p;
    case 2: {
        std::uint16_t v;
        // Copied with memcpy because the offset comes from a table and the address is handled as
        // plain bytes, so neither alignment nor the field's type matters.
        std::memcpy(&v, p, 2);
        return v;
    }
    case 4: {
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
    // Fields of other sizes, such as the eight bytes of a frequency, have no value here; they go
    // through CsvFormatCell and CsvReadCell.
    default:
        return 0;
    }
}

// Keeps the low bits without complaint: 300 stored in a one-byte field becomes 44. Range checks
// therefore belong before the call.
void CsvSetField(void* record, const CsvColumn& column, std::uint32_t value)
{
    auto* p = static_cast<unsigned char*>(record) + column.offset;
    switch (column.size) {
    case 1:
        *p = static_cast<std::uint8_t>(value);
        break;
    case 2: {
        const auto v = static_cast<std::uint16_t>(value);
        std::memcpy(p, &v, 2);
        break;
    }
    case 4:
        std::memcpy(p, &value, 4);
        break;
    // An unsupported size leaves the record untouched.
    default:
        break;
    }
}

std::u16string CsvFormatCell(const void* record, const CsvColumn& column)
{
    const auto* base = static_cast<const unsigned char*>(record) + column.offset;
    switch (column.form) {
    case CsvForm::Number:
    // NumberAsFlag is uneven by design of the form: a field holding 2 is written as "2" but read
    // back as 1.
    case CsvForm::NumberAsFlag:
        return CsvNumberText(CsvGetField(record, column));
    case CsvForm::Flag:
    // The reverse of NumberAsFlag: a field holding 2 is written as "1", while a cell of "2" is
    // read back as 2.
    case CsvForm::FlagAsNumber:
        return CsvGetField(record, column) != 0 ? u"1" : u"0";
    case CsvForm::CountPlusOne:
        // The sum is made in 32 bits, not in the field's width, so a one-byte count of 255 is
        // written as 256 and reading takes the 1 off again.
        return CsvNumberText(CsvGetField(record, column) + 1);
    case CsvForm::Frequency: {
        double mhz;
        // Copies the size of a double whatever column.size says, so this form may only be given to
        // double fields.
        std::memcpy(&mhz, base, sizeof mhz);
        return CsvFrequencyText(mhz);
    }
    case CsvForm::Text: {
        char16_t units[256];
        // A longer text field is handled up to its first 256 units; the minimum keeps the copy
        // inside the local buffer.
        const std::size_t n = std::min<std::size_t>(column.size / 2, 256);
        std::memcpy(units, base, n * 2);
        return CsvFieldText(units, n);
    }
    case CsvForm::Hex:
        return CsvHexText(base, column.size);
    }
    // Reached only with a form value outside the enumeration.
    return {};
}

// The counterpart of CsvFormatCell. It returns nothing and stores something for almost any cell,
// so a caller that wants to refuse bad input must check the cell before calling.
void CsvReadCell(void* record, const CsvColumn& column, std::u16string_view cell)
{
    auto* base = static_cast<unsigned char*>(record) + column.offset;
    switch (column.form) {
    case CsvForm::Number:
    case CsvForm::FlagAsNumber:
        // The cast keeps the low 32 bits, so "-1" becomes all ones, and CsvSetField then cuts the
        // value to the field's width.
        CsvSetField(record, column, static_cast<std::uint32_t>(CsvParseNumber(cell)));
        break;
    case CsvForm::Flag:
    case CsvForm::NumberAsFlag:
        // The test is made on the full number before any cut: "256" gives 1 in a one-byte field,
        // where storing its low byte would give 0.
        CsvSetField(record, column, CsvParseNumber(cell) != 0 ? 1u : 0u);
        break;
    case CsvForm::CountPlusOne:
        // A cell of "1" means no members and stores 0. A cell of "0" becomes -1 and fills the
        // field with ones, 255 in a single byte.
        CsvSetField(record, column, static_cast<std::uint32_t>(CsvParseNumber(cell) - 1));
        break;
    case CsvForm::Frequency: {
        const double mhz = CsvParseFrequency(cell);
        std::memcpy(base, &mhz, sizeof mhz);
        break;
    }
    case CsvForm::Text: {
        char16_t units[256];
        const std::size_t n = std::min<std::size_t>(column.size / 2, 256);
        // The old content is loaded first so that all n units copied back below are defined,
        // including any the parse does not write.
        std::memcpy(units, base, n * 2);
        CsvParseText(cell, units, n);
        std::memcpy(base, units, n * 2);
        break;
    }
    case CsvForm::Hex:
        CsvParseHex(cell, base, column.size);
        break;
    }
}

std::string CsvEncodeFile(std::u16string_view text)
{
    std::string out;
    // Two bytes for the mark and two for each unit, the exact final size.
    out.reserve(2 + text.size() * 2);
    out.push_back(static_cast<char>(kCsvBom[0]));
    out.push_back(static_cast<char>(kCsvBom[1]));
    for (char16_t c : text) {
        // Splitting each unit by hand puts the low byte first whatever the machine's own byte
        // order. Characters beyond U+FFFF already stand as two units and need no extra step.
        out.push_back(static_cast<char>(c & 0xFF));
        out.push_back(static_cast<char>(c >> 8));
    }
    return out;
}
