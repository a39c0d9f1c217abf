// Quick texts and DMR status messages.
//
// Quick texts: ten slots of m_QuickTexts with their numbers in
// m_QuickTextNumbers (slot + 1 in use, 0xFF free) and m_QuickTextMap, the
// bitmap of node /8/13 as last written or read.
//   /8/6: one 144-byte child per slot in use, ids 1, 2, 3 ... in slot order:
//         bytes 0-139 the first 70 units of the text as they stand, byte 140
//         the number, bytes 141-143 0xFF.
//   /8/13 (16 bytes): bitmap of the slots in use.
//
// Status messages: 1024 entries in four parallel tables (texts, codes,
// numbers, display index /23/4); entry k belongs to message k + 1.
//   /8/14: one 76-byte child per message in use, ids 1, 2, 3 ... in message
//          order: bytes 0-69 the first 35 units of the text as they stand,
//          70-71 the status code, 72-73 the number, 74-75 0xFF.
//   /8/15 (128 bytes): bitmap of the messages in use; written only.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/LangText.h"
#include "model/DigitalListsCodec.h"
#include "model/MachineData.h"
#include "model/RecordLayout.h"
#include "common/TextIdsModel.h"

using namespace digital_lists;
using namespace record_layout;

namespace {

constexpr char kQuickTextsPath[] = "/8/6";
constexpr char kQuickTextMapPath[] = "/8/13";
constexpr char kStatusMessagesPath[] = "/8/14";
constexpr std::uint16_t kQuickTextsId = 6;
constexpr std::uint16_t kQuickTextMapId = 13;
constexpr std::uint16_t kStatusMessagesId = 14;
constexpr std::uint16_t kStatusMapId = 15;

constexpr int kQuickTextCount = 10;
constexpr std::size_t kQuickTextRecordSize = 144;
constexpr std::size_t kQuickTextUnits = 70;
constexpr std::size_t kQuickTextMapSize = 16;
constexpr std::uint8_t kQuickTextFree = 0xFF;

constexpr int kStatusCount = 1024;
constexpr std::size_t kStatusRecordSize = 76;
constexpr std::size_t kStatusUnits = 35;
constexpr std::size_t kStatusMapSize = 128;
constexpr std::uint16_t kStatusFree = 0xFFFF;

constexpr int kTextFirstQuickText = TextId::DefaultQuickText1;  // quick texts 1 to 5 follow on
constexpr int kDefaultQuickTexts = 5;
constexpr int kTextFirstStatusMessage = TextId::DefaultStatusMessage;

// Format versions from which the lists are read from the file.
constexpr int kVersionQuickTexts = 165;
constexpr int kVersionStatusMessages = 163;

// A text field of N units: all units 0, then the text (at most N - 1 units),
// so the text always ends with 0.
template <std::size_t N>
void SetZeroedText(char16_t (&field)[N], std::u16string_view text)
{
    fixed_text::Write(field, text, fixed_text::Pad::Zeros);
}

// One quick text and one status message with the numbers the parallel
// tables hold for them, as a file record carries them.
struct QUICK_TEXT_ENTRY_DATA
{
    char16_t text[71];
    std::uint8_t number;
};
struct STATUS_ENTRY_DATA
{
    char16_t text[36];
    std::uint16_t code;
    std::uint16_t number;
};

RECORD_LAYOUT(kQuickTextLayout, QUICK_TEXT_ENTRY_DATA, kQuickTextRecordSize,
              RL_ZERO_TEXT(0, kQuickTextUnits, text),
              RL_NUM(140, 1, number),
              RL_FILL(141, 3, 0xFF));

RECORD_LAYOUT(kStatusLayout, STATUS_ENTRY_DATA, kStatusRecordSize,
              RL_ZERO_TEXT(0, kStatusUnits, text),
              RL_NUM(70, 2, code),
              RL_NUM(72, 2, number),
              RL_FILL(74, 2, 0xFF));

constexpr const Layout* kLayouts[] = {&kQuickTextLayout, &kStatusLayout};

bool QuickTextInUse(std::uint8_t number) { return number >= 1 && number <= kQuickTextCount; }
bool StatusInUse(std::uint16_t number) { return number >= 1 && number <= kStatusCount; }

} // namespace

std::span<const Layout* const> record_layout::MessagesLayouts()
{
    return kLayouts;
}

// ---------------------------------------------------------------------------
// Quick texts

void CMachineData::SetDefaultQuickTexts()
{
    for (QUICK_TEXT_DATA& quickText : m_QuickTexts)
        std::fill(std::begin(quickText.text), std::end(quickText.text), char16_t{0});
    std::fill(std::begin(m_QuickTextNumbers), std::end(m_QuickTextNumbers), kQuickTextFree);
    // A default text is in use when it has a text (a language without it
    // leaves the slot free, as the quick text page stores an empty text).
    for (int i = 0; i < kDefaultQuickTexts; ++i) {
        SetZeroedText(m_QuickTexts[i].text, CLangText::GetLangString(kTextFirstQuickText + i));
        if (m_QuickTexts[i].text[0] != 0)
            m_QuickTextNumbers[i] = static_cast<std::uint8_t>(i + 1);
    }
}

bool CMachineData::WriteQuickTexts(std::uint32_t parent)
{
    const auto count = std::count_if(std::begin(m_QuickTextNumbers), std::end(m_QuickTextNumbers),
                                     QuickTextInUse);
    const std::uint32_t list = TreeFileCreateNode(m_pFile, parent, kTreeModeChild, kQuickTextsId, 0,
                                                  static_cast<std::uint16_t>(count));
    if (list == 0)
        return false;

    std::uint8_t map[kQuickTextMapSize] = {};
    std::uint16_t childId = 0;
    for (int slot = 0; slot < kQuickTextCount; ++slot) {
        if (!QuickTextInUse(m_QuickTextNumbers[slot]))
            continue;
        QUICK_TEXT_ENTRY_DATA entry;
        std::copy(std::begin(m_QuickTexts[slot].text), std::end(m_QuickTexts[slot].text), entry.text);
        entry.number = m_QuickTextNumbers[slot];
        std::uint8_t data[kQuickTextRecordSize];
        Encode(kQuickTextLayout, entry, data);
        const std::uint32_t child =
            TreeFileCreateNode(m_pFile, list, kTreeModeChild, ++childId, kQuickTextRecordSize, 0);
        if (child == 0 || WriteNodeData(m_pFile, child, data, sizeof data) != static_cast<int>(sizeof data))
            return false;
        SetMapBit(map, static_cast<std::size_t>(slot));
    }

    std::memcpy(m_QuickTextMap, map, sizeof map);
    const std::uint32_t mapNode =
        TreeFileCreateNode(m_pFile, parent, kTreeModeChild, kQuickTextMapId, kQuickTextMapSize, 0);
    return mapNode != 0 && WriteNodeData(m_pFile, mapNode, map, sizeof map) == static_cast<int>(sizeof map);
}

bool CMachineData::ReadQuickTexts()
{
    const std::uint32_t list = TreeFileFindNode(m_pFile, kQuickTextsPath);
    if (g_nFileFormatVersion < kVersionQuickTexts || list == 0) {
        SetDefaultQuickTexts();
        return true;
    }

    for (QUICK_TEXT_DATA& quickText : m_QuickTexts)
        std::fill(std::begin(quickText.text), std::end(quickText.text), char16_t{0});
    std::fill(std::begin(m_QuickTextNumbers), std::end(m_QuickTextNumbers), kQuickTextFree);

    std::uint32_t child = TreeFileFirstChild(m_pFile, list, kTreeStateWritten);
    if (child == 0)
        return true;  // every quick text was deleted
    for (int read = 0; child != 0 && read < kQuickTextCount;
         ++read, child = TreeFileNextSibling(m_pFile, child, kTreeStateWritten)) {
        QUICK_TEXT_ENTRY_DATA entry;
        if (ReadItem(m_pFile, child, kQuickTextLayout, entry) != section_bytes::ItemRead::Complete)
            return false;
        if (!QuickTextInUse(entry.number))
            return false;
        std::copy(std::begin(entry.text), std::end(entry.text), m_QuickTexts[entry.number - 1].text);
        m_QuickTextNumbers[entry.number - 1] = entry.number;
    }

    const std::uint32_t mapNode = TreeFileFindNode(m_pFile, kQuickTextMapPath);
    if (mapNode == 0)
        return false;
    std::uint8_t map[kQuickTextMapSize];
    if (TreeFileReadNodeData(m_pFile, mapNode, map, sizeof map) != static_cast<std::int64_t>(sizeof map))
        return false;
    std::memcpy(m_QuickTextMap, map, sizeof map);
    return true;
}

// ---------------------------------------------------------------------------
// DMR status messages

void CMachineData::SetDefaultStatusMessages()
{
    for (DMR_STATUS_MSG_DATA& message : m_DmrStatusMessages)
        std::fill(std::begin(message.text), std::end(message.text), char16_t{0});
    std::fill(std::begin(m_DmrStatusCodes), std::end(m_DmrStatusCodes), kStatusFree);
    std::fill(std::begin(m_DmrStatusNumbers), std::end(m_DmrStatusNumbers), kStatusFree);
    std::fill(std::begin(m_DmrStatusIndex), std::end(m_DmrStatusIndex), kStatusFree);

    SetZeroedText(m_DmrStatusMessages[0].text, CLangText::GetLangString(kTextFirstStatusMessage));
    m_DmrStatusCodes[0] = 0;
    m_DmrStatusNumbers[0] = 1;
    m_DmrStatusIndex[0] = 1;
}

bool CMachineData::WriteStatusMessages(std::uint32_t parent)
{
    const auto count = std::count_if(std::begin(m_DmrStatusNumbers), std::end(m_DmrStatusNumbers),
                                     StatusInUse);
    const std::uint32_t list = TreeFileCreateNode(m_pFile, parent, kTreeModeChild, kStatusMessagesId, 0,
                                                  static_cast<std::uint16_t>(count));
    if (list == 0)
        return false;

    std::uint8_t map[kStatusMapSize] = {};
    std::uint16_t childId = 0;
    for (int entry = 0; entry < kStatusCount; ++entry) {
        if (!StatusInUse(m_DmrStatusNumbers[entry]))
            continue;
        STATUS_ENTRY_DATA record;
        std::copy(std::begin(m_DmrStatusMessages[entry].text), std::end(m_DmrStatusMessages[entry].text),
                  record.text);
        record.code = m_DmrStatusCodes[entry];
        record.number = m_DmrStatusNumbers[entry];
        std::uint8_t data[kStatusRecordSize];
        Encode(kStatusLayout, record, data);
        const std::uint32_t child =
            TreeFileCreateNode(m_pFile, list, kTreeModeChild, ++childId, kStatusRecordSize, 0);
        if (child == 0 || WriteNodeData(m_pFile, child, data, sizeof data) != static_cast<int>(sizeof data))
            return false;
        SetMapBit(map, static_cast<std::size_t>(entry));
    }

    const std::uint32_t mapNode =
        TreeFileCreateNode(m_pFile, parent, kTreeModeChild, kStatusMapId, kStatusMapSize, 0);
    return mapNode != 0 && WriteNodeData(m_pFile, mapNode, map, sizeof map) == static_cast<int>(sizeof map);
}

bool CMachineData::ReadStatusMessages()
{
    const std::uint32_t list = TreeFileFindNode(m_pFile, kStatusMessagesPath);
    std::uint32_t child = list == 0 ? 0 : TreeFileFirstChild(m_pFile, list, kTreeStateWritten);
    if (g_nFileFormatVersion < kVersionStatusMessages || child == 0) {
        SetDefaultStatusMessages();
        return true;
    }

    // Entries the file does not fill are free: no number, no code, no text.
    std::fill(std::begin(m_DmrStatusNumbers), std::end(m_DmrStatusNumbers), kStatusFree);
    std::fill(std::begin(m_DmrStatusCodes), std::end(m_DmrStatusCodes), kStatusFree);
    for (DMR_STATUS_MSG_DATA& message : m_DmrStatusMessages)
        std::fill(std::begin(message.text), std::end(message.text), char16_t{0});

    for (int read = 0; child != 0 && read < kStatusCount;
         ++read, child = TreeFileNextSibling(m_pFile, child, kTreeStateWritten)) {
        STATUS_ENTRY_DATA record;
        if (ReadItem(m_pFile, child, kStatusLayout, record) != section_bytes::ItemRead::Complete)
            return false;
        if (!StatusInUse(record.number))
            return false;
        std::copy(std::begin(record.text), std::end(record.text), m_DmrStatusMessages[record.number - 1].text);
        m_DmrStatusCodes[record.number - 1] = record.code;
        m_DmrStatusNumbers[record.number - 1] = record.number;
    }

    RepairDisplayIndex(
        m_DmrStatusIndex, kStatusCount,
        [this](std::size_t entry) { return StatusInUse(m_DmrStatusNumbers[entry]); }, g_nFileFormatVersion);
    return true;
}
