// The rules of the message and key pages, without widgets.
#include "pages/messages/MessageRules.h"

#include "common/TextIdsMessages.h"
#include "common/TextIdsPageBase.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace MR = MessageRules;

namespace {

// Entries in use with their status numbers: {entry, number}.
struct StatusFixture
{
    // Entries count from 1 and the arrays from 0, so {2, 41} sets used[1] and numbers[1] = 41. An
    // entry not listed stays unused with 0xFFFF as its number.
    explicit StatusFixture(std::initializer_list<std::pair<int, int>> entries)
        : used(MR::kStatusEntries, false)
    {
        numbers.fill(0xFFFF);
        for (auto [k, n] : entries) {
            used[static_cast<std::size_t>(k - 1)] = true;
            numbers[static_cast<std::size_t>(k - 1)] = static_cast<std::uint16_t>(n);
        }
    }
    // The table points into this fixture instead of holding copies, so the fixture must outlive it
    // and later changes to used or numbers show through it.
    MR::STATUS_TABLE Table() const { return {&used, numbers.data()}; }
    std::vector<bool> used;
    std::array<std::uint16_t, MR::kStatusEntries> numbers{};
};

// The search first tries the number after the one in the row above. If that is taken or past 1023,
// it takes the lowest free number from 1, and it falls back to 0 when nothing else is left.
TEST(MessageRules, NextFreeStatusNumber)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<int, int>> entries;
        std::optional<int> above;
        // Entry whose own number is ignored in the search; 0 excludes none, because entries start
        // at 1.
        int exclude;
        int expected;
    };
    // In the second case 42 belongs to entry 3 and 1 to entry 4, so the search ends at 2. In the
    // last case 6 + 1 = 7 is held by entry 2 itself, which is excluded, so 7 is still free.
    const std::vector<Case> cases = {
        {"after 41 comes 42", {{1, 0}, {2, 41}}, 41, 0, 42},
        {"after 41 with 42 taken: lowest free", {{1, 0}, {2, 41}, {3, 42}, {4, 1}}, 41, 0, 2},
        {"after 1023: lowest free from 1", {{1, 1023}, {2, 1}}, 1023, 0, 2},
        {"no row above: lowest free, never 0", {{1, 5}}, std::nullopt, 0, 1},
        {"the excluded entry's own number counts as free", {{1, 0}, {2, 7}}, 6, 2, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StatusFixture f({});
        for (auto [k, n] : c.entries) {
            f.used[static_cast<std::size_t>(k - 1)] = true;
            f.numbers[static_cast<std::size_t>(k - 1)] = static_cast<std::uint16_t>(n);
        }
        EXPECT_EQ(MR::FindFreeStatusNumber(f.Table(), c.above, c.exclude), c.expected);
    }
    // Every number 1..1023 taken: only 0 is left.
    StatusFixture full({});
    for (int k = 1; k <= 1023; ++k) {
        full.used[static_cast<std::size_t>(k - 1)] = true;
        full.numbers[static_cast<std::size_t>(k - 1)] = static_cast<std::uint16_t>(k);
    }
    // The number after 1022 is 1023, which entry 1023 holds, and the search from 1 finds no gap
    // either.
    EXPECT_EQ(MR::FindFreeStatusNumber(full.Table(), 1022, 0), 0);
}

TEST(MessageRules, StatusNumberChecks)
{
    const StatusFixture f({{1, 0}, {2, 41}, {3, 7}});
    struct Case
    {
        std::u16string text;
        int entry;
        int refusal;
        bool proposeFree;
    };
    // An entry may keep its own number: 41 passes for entry 2 and 0 passes for entry 1, yet 0 is
    // taken when entry 2 asks for it. A taken or too high number comes with the offer of a free
    // one, an empty text does not. 1023 is the highest number accepted.
    const Case cases[] = {
        {u"", 2, TextId::StatusEntryEmpty, false},  {u"7", 2, TextId::StatusNumberTaken, true},
        {u"1024", 2, TextId::StatusNumberTooHigh, true}, {u"9999", 2, TextId::StatusNumberTooHigh, true},
        {u"41", 2, 0, false}, {u"0", 1, 0, false}, {u"0", 2, TextId::StatusNumberTaken, true},
        {u"1023", 3, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()) + " entry " + std::to_string(c.entry));
        const MR::STATUS_CHECK check = MR::CheckStatusNumberText(f.Table(), c.text, c.entry);
        EXPECT_EQ(check.refusal, c.refusal);
        EXPECT_EQ(check.proposeFree, c.proposeFree);
    }
    EXPECT_EQ(MR::CheckStatusText(u"").refusal, TextId::StatusEntryEmpty);
    EXPECT_EQ(MR::CheckStatusText(u"x").refusal, 0);
}

TEST(MessageRules, QuickTextTrimAndNumbers)
{
    EXPECT_EQ(MR::TrimBlanks(u"  hello there \t"), u"hello there");
    EXPECT_EQ(MR::TrimBlanks(u"   "), u"");
    QUICK_TEXT_DATA texts[10] = {};
    for (int n : {1, 3, 4, 5, 7})
        texts[n - 1].text[0] = u'a';
    std::uint8_t numbers[10] = {};
    MR::FillQuickTextNumbers(texts, numbers);
    // A text keeps its own place: text 3 has number 3 at index 2, even though text 2 is empty.
    // Numbers are not closed up, and 0xFF marks an empty text.
    const std::uint8_t expected[10] = {1, 0xFF, 3, 4, 5, 0xFF, 7, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(0, std::memcmp(numbers, expected, 10));
}

// Gives each template values that tell where it came from after a move: the second one has path
// /t/b, length 102 and head 1002. The selected number counts from 1, and 0 means no selection.
DDA_TEMPLATE_DATA Templates(int count, int selected)
{
    DDA_TEMPLATE_DATA dda{};
    for (int n = 1; n <= count; ++n)
        MR::AddDdaTemplate(dda, u"/t/" + std::u16string(1, static_cast<char16_t>(u'a' + n - 1)), 100u + n, 1000u + n);
    dda.template_selected = static_cast<std::uint16_t>(selected);
    return dda;
}

TEST(MessageRules, DdaDeleteMovesLaterTemplatesAndKeepsTheChosenFile)
{
    struct Case
    {
        const char* what;
        int count, selected, deleted;
        int expectedSelected;
    };
    // In the first case /t/b is selected at place 2; deleting place 1 moves it to place 1, so the
    // selection must drop to 1 to stay on the same file.
    const Case cases[] = {
        {"the selected template after the deleted one follows its file", 3, 2, 1, 1},
        {"the selected template deleted: none", 3, 3, 3, 0},
        {"the selected template before the deleted one stays", 3, 1, 2, 1},
        {"nothing selected stays so", 10, 0, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DDA_TEMPLATE_DATA dda = Templates(c.count, c.selected);
        // The path is copied before the deletion, because afterwards the old selected number may
        // point to another file.
        const std::u16string chosen = c.selected > 0 ? dda.template_path[c.selected - 1] : u"";
        ASSERT_TRUE(MR::DeleteDdaTemplate(dda, c.deleted));
        EXPECT_EQ(dda.template_count, c.count - 1);
        EXPECT_EQ(dda.template_selected, c.expectedSelected);
        if (c.expectedSelected > 0)
            EXPECT_TRUE(dda.template_path[c.expectedSelected - 1] == chosen);
        // Places after the deleted one moved up; the last place is empty.
        for (int place = c.deleted; place <= c.count - 1; ++place) {
            // Place p now holds what was at p + 1. With place 1 of 3 deleted, place 1 has length
            // 102 and place 2 has 103. When the last place is deleted the loop does not run.
            EXPECT_EQ(dda.template_length[place - 1], 100u + place + 1);
            EXPECT_EQ(dda.template_head[place - 1], 1000u + place + 1);
        }
        EXPECT_EQ(dda.template_length[c.count - 1], 0u);
        EXPECT_EQ(dda.template_head[c.count - 1], 0u);
        EXPECT_TRUE(dda.template_path[c.count - 1].empty());
    }
    DDA_TEMPLATE_DATA dda = Templates(2, 0);
    // A place beyond the count is refused and the record keeps both templates.
    EXPECT_FALSE(MR::DeleteDdaTemplate(dda, 3));
    EXPECT_EQ(dda.template_count, 2);
}

TEST(MessageRules, DdaCompareCoversTheWholeRecord)
{
    const DDA_TEMPLATE_DATA base = Templates(3, 1);
    DDA_TEMPLATE_DATA other = Templates(3, 1);
    EXPECT_FALSE(MR::DdaRecordsDiffer(base, other));
    other.template_selected = 2;
    EXPECT_TRUE(MR::DdaRecordsDiffer(base, other));
    // Built afresh so that the selection matches again and the path is the one difference left.
    other = Templates(3, 1);
    other.template_path[1] = u"/elsewhere/b";
    EXPECT_TRUE(MR::DdaRecordsDiffer(base, other));
    EXPECT_EQ(MR::DdaHead(nullptr, 0), 0u);
    const std::uint8_t two[] = {0x12, 0x34};
    // The first byte is the lowest: 0x12, 0x34 gives 0x3412. At most four bytes count, so the 5 in
    // the next array has no effect, and no data gives 0.
    EXPECT_EQ(MR::DdaHead(two, 2), 0x3412u);
    const std::uint8_t four[] = {1, 2, 3, 4, 5};
    EXPECT_EQ(MR::DdaHead(four, 5), 0x04030201u);
}

TEST(MessageRules, DeletingAStatusEntryRepairsKeysChoicesAndRows)
{
    DMR_STATUS_MSG_DATA texts[1024] = {};
    std::uint16_t codes[1024], numbers[1024], rows[1024];
    std::fill(std::begin(codes), std::end(codes), 0xFFFF);
    std::fill(std::begin(numbers), std::end(numbers), 0xFFFF);
    std::fill(std::begin(rows), std::end(rows), 0xFFFF);
    std::vector<bool> used(1024, false);
    // Entries 2, 5, 9 at rows 3, 1, 2.
    const int entries[3][2] = {{2, 3}, {5, 1}, {9, 2}};
    for (auto& e : entries) {
        used[e[0] - 1] = true;
        numbers[e[0] - 1] = static_cast<std::uint16_t>(e[0]);
        // Codes differ from numbers, 15 against 5 for entry 5, so a mix-up of the two arrays would
        // show.
        codes[e[0] - 1] = static_cast<std::uint16_t>(10 + e[0]);
        rows[e[0] - 1] = static_cast<std::uint16_t>(e[1]);
        texts[e[0] - 1].text[0] = u'x';
    }
    KEY_SETTINGS_DATA keys{};
    // Zeroed memory is not the cleared state, in which a key value reads 0x00FF, so the keys are
    // cleared one by one first.
    for (int i = 0; i < 6; ++i)
        KeyUpkeep::ClearCallKey(keys, i);
    for (int i = 0; i < 9; ++i)
        KeyUpkeep::ClearShortcutKey(keys, i);
    // A key value of 128 + n refers to status entry n: 133 is entry 5, which is deleted below, and
    // 137 is entry 9, which must survive.
    keys.call_value[1] = 128 + 5;
    keys.call_type[1] = 3;
    keys.call_value[2] = 128 + 9;
    keys.shortcut_value[4] = 128 + 5;
    std::uint16_t choiceA = 5, choiceB = 9;
    // Entry 5 stands at row 1, so both other entries move up one row. Their places in the arrays
    // stay the same, since keys and choices refer to entries by place. The two choices are changed
    // through their arguments.
    const MR::STATUS_DELETE result = MR::DeleteStatusEntry(texts, codes, numbers, rows, keys, choiceA, choiceB, used, 5);
    EXPECT_TRUE(result.keys.callKeys);
    EXPECT_TRUE(result.keys.shortcutKeys);
    EXPECT_EQ(keys.call_type[1], 0);
    EXPECT_EQ(keys.call_value[1], 0x00FF);
    EXPECT_EQ(keys.call_target[1], 0xFFFF);
    EXPECT_EQ(keys.shortcut_value[4], 0x00FF);
    EXPECT_EQ(keys.call_value[2], 128 + 9);
    EXPECT_EQ(choiceA, 2);  // the lowest other entry in use
    EXPECT_EQ(choiceB, 9);
    EXPECT_EQ(texts[4].text[0], 0);
    EXPECT_EQ(codes[4], 0xFFFF);
    EXPECT_EQ(numbers[4], 0xFFFF);
    EXPECT_EQ(rows[4], 0xFFFF);
    EXPECT_FALSE(used[4]);
    EXPECT_EQ(rows[1], 2);  // was row 3
    EXPECT_EQ(rows[8], 1);  // was row 2
}

TEST(MessageRules, KeyLengthsValuesAndNames)
{
    // Twelve digits match no known length and fall back to code 0, the ten digit length. In the
    // other direction an unknown code gives 0 digits.
    for (auto [digits, code] : std::vector<std::pair<int, int>>{{10, 0}, {16, 1}, {32, 2}, {48, 3}, {64, 4}, {12, 0}}) {
        EXPECT_EQ(MR::LengthCodeOfDigits(digits), code) << digits;
    }
    EXPECT_EQ(MR::DigitsOfLengthCode(4), 64);
    EXPECT_EQ(MR::DigitsOfLengthCode(5), 0);
    // A short value is filled with F on the right and keeps its case; a long one is cut, here from
    // 18 digits to 16.
    EXPECT_EQ(MR::FitKeyValue(u"ab", 10), u"abFFFFFFFF");
    EXPECT_EQ(MR::FitKeyValue(u"0123456789ABCDEF01", 16), u"0123456789ABCDEF");

    ENCRYPT_KEY_DATA key;
    std::memset(&key, 0xFF, sizeof key);
    key.key_length = 0;
    MR::SetKeyValueText(key, u"abFFFFFFFF");
    // Two digits share a byte, the first in the high half, so ten digits take bytes 0 to 4.
    // Reading back gives capitals whatever case was typed.
    EXPECT_EQ(key.key_value[0], 0xAB);
    EXPECT_EQ(key.key_value[4], 0xFF);
    EXPECT_EQ(MR::KeyValueText(key), u"ABFFFFFFFF");

    ENCRYPTION_KEY_TABLE_DATA table;
    std::memset(&table, 0xFF, sizeof table);
    auto name = [&](int slot, std::u16string_view text) {
        ENCRYPT_KEY_DATA& k = table.keys[slot];
        k.key_number = static_cast<std::uint8_t>(slot + 1);
        // The table was filled with 0xFF, so the name is zeroed first; otherwise the text would
        // run on into 0xFFFF characters with no end mark.
        std::fill(std::begin(k.key_name), std::end(k.key_name), u'\0');
        std::copy(text.begin(), text.end(), k.key_name);
    };
    name(0, u"Key 1");
    name(1, u"Key 3");
    // The lowest number without a name is used, so the gap between 1 and 3 is filled before 4.
    EXPECT_EQ(MR::NewKeyName(table), u"Key 2");
    name(2, u"Key 02");
    // "Key 02" counts as number 2, which leaves 4 as the next free number. "Key 4x" below is not a
    // plain number and does not hold 4.
    EXPECT_EQ(MR::NewKeyName(table), u"Key 4");
    name(3, u"Key 4x");
    EXPECT_EQ(MR::NewKeyName(table), u"Key 4");
    // In Chinese a new key is "密钥 n"; the English names and the Chinese
    // ones both hold their numbers.
    EXPECT_EQ(MR::NewKeyName(table, u"密钥"), u"密钥 4");
    name(4, u"密钥 4");
    EXPECT_EQ(MR::NewKeyName(table, u"密钥"), u"密钥 5");
    EXPECT_EQ(MR::NewKeyName(table), u"Key 4") << "in English only the English names count";
}

TEST(MessageRules, MaskedStateTable)
{
    struct Case
    {
        std::vector<std::u16string> texts;
        bool valid;
        bool masked;
    };
    // Masked is reported for a mix of masked and plain values. A list with nothing but masked
    // values is reported through textsValid instead, and an empty list passes as valid.
    const Case cases[] = {
        {{}, true, false},
        {{u"0123456789", u"ABCDEF0123"}, true, false},
        {{u"******", u"******"}, false, false},
        {{u"******", u"0123456789"}, true, true},
    };
    for (const Case& c : cases) {
        const MR::MASKED_STATE s = MR::MaskedState(c.texts);
        EXPECT_EQ(s.textsValid, c.valid);
        EXPECT_EQ(s.masked, c.masked);
    }
}

TEST(MessageRules, RandomDigitsComeFromTheSourceOrNotAtAll)
{
    // The source is shared by the whole program, so the one it replaces is kept and put back
    // below. This one yields 1A, 1B, 1C and so on, which makes the digits predictable.
    MR::RandomSource previous = MR::SetRandomSource([](void* bytes, std::size_t n) {
        auto* b = static_cast<std::uint8_t*>(bytes);
        for (std::size_t i = 0; i < n; ++i)
            b[i] = static_cast<std::uint8_t>(0x1a + i);
        return true;
    });
    // An odd count ends in the middle of a byte: the fifth digit is the high half of 1C.
    EXPECT_EQ(MR::RandomHexDigits(5), u"1A1B1");
    // A failing source gives no digits at all, never a guessable filler.
    MR::SetRandomSource([](void*, std::size_t) { return false; });
    EXPECT_FALSE(MR::RandomHexDigits(4).has_value());
    MR::SetRandomSource(previous);
    // With the earlier source back the digits cannot be foretold, so the checks cover their count
    // and that each is a capital hex digit.
    const std::optional<std::u16string> platform = MR::RandomHexDigits(64);
    ASSERT_TRUE(platform.has_value());
    EXPECT_EQ(platform->size(), 64u);
    EXPECT_EQ(platform->find_first_not_of(u"0123456789ABCDEF"), std::u16string::npos);
}

} // namespace
