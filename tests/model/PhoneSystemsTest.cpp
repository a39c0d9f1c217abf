// Phone systems of model QV445 (/3/4): the records written, the list of
// systems in use, dial codes of eight characters, the loader's checks, the
// gate by model and the round trip.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/MachineData.h"
#include "SettingsSectionsSupport.h"
#include "support/RecordBytes.h"

using namespace settings_sections;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A 52-byte file record from its fields; each code as its eight units on
// file (shorter codes end with 0x0000 and the units after are 0xFFFF).
Bytes PhoneRecord(std::uint16_t gateway, std::u16string visit, std::u16string brk, std::uint16_t v2,
                  std::uint16_t v3, std::uint16_t v4, std::uint16_t v5, std::uint8_t number)
{
    // Bytes 43 to 51 are not set below and stay 0xFF as the record's tail.
    Bytes r(52, 0xFF);
    Put16(r, 0, gateway);
    auto code = [&](std::size_t at, const std::u16string& text) {
        // For "*9" this gives '*', '9', 0x0000 and then five units of 0xFFFF. With eight
        // characters the index never reaches text.size(), so no end mark is written. Each code
        // takes 16 bytes: 2 to 17 and 18 to 33.
        for (std::size_t i = 0; i < 8; ++i)
            Put16(r, at + 2 * i, i < text.size() ? text[i] : (i == text.size() ? 0 : 0xFFFF));
    };
    code(2, visit);
    code(18, brk);
    Put16(r, 34, v2);
    Put16(r, 36, v3);
    Put16(r, 38, v4);
    Put16(r, 40, v5);
    r[42] = number;
    return r;
}

// Fills a nine-unit code field in memory. The text must have at most nine characters, as the copy
// has no bound of its own.
void SetCode(char16_t (&field)[9], const std::u16string& text)
{
    std::fill(std::begin(field), std::end(field), char16_t{0xFFFF});
    std::copy(text.begin(), text.end(), field);
    // With nine characters there is no room for an end mark, and the field is full without one.
    if (text.size() < 9)
        field[text.size()] = 0;
}

// Reads up to the first 0x0000 or 0xFFFF, or through all nine units when neither occurs. A field
// of 0xFFFF units therefore reads as empty text.
std::u16string CodeText(const char16_t (&field)[9])
{
    std::u16string text;
    for (char16_t unit : field) {
        if (unit == 0 || unit == 0xFFFF)
            break;
        text += unit;
    }
    return text;
}

class PhoneSystemsTest : public ::testing::Test
{
protected:
    void SetUp() override { SelectRadio({u"QV445", 0x04, 4, 0, 136.0, 174.0, 0}); }

    ConfigGlobalsGuard m_guard;
};

TEST_F(PhoneSystemsTest, DefaultsWriteSystemOneOnly)
{
    auto config = DefaultConfig();
    const PHONE_SYSTEM_DATA& first = config->m_PhoneSystems[0];
    EXPECT_EQ(first.slotState, 0);
    EXPECT_EQ(CodeText(first.visitCode), u"*");
    EXPECT_EQ(CodeText(first.breakCode), u"*9");
    // A slotState of 0xFF marks a free slot and 0 one in use, which decides whether the system
    // gets a record.
    for (int slot = 1; slot < 16; ++slot)
        EXPECT_EQ(config->m_PhoneSystems[slot].slotState, 0xFF);

    CTreeFile image = Save(*config);
    const TREE_NODE_HEADER_DATA list = NodeHeader(image, "/3/4");
    EXPECT_EQ(list.length, 0u);
    EXPECT_EQ(list.childCount, 1);
    EXPECT_EQ(ChildIds(image, "/3/4"), (std::vector<std::uint16_t>{1}));
    EXPECT_EQ(NodeData(image, "/3/4/1"), PhoneRecord(999, u"*", u"*9", 600, 300, 120, 2400, 1));
    // /3/4 is the last child of /3.
    std::uint32_t last = 0;
    // Walks the whole sibling chain, so `last` ends as the final child of /3, or stays 0 if there
    // is none.
    for (std::uint32_t c = TreeFileFirstChild(&image, TreeFileFindNode(&image, "/3"), kTreeStateAny); c != 0;
         c = TreeFileNextSibling(&image, c, kTreeStateAny))
        last = c;
    EXPECT_EQ(last, TreeFileFindNode(&image, "/3/4"));
}

TEST_F(PhoneSystemsTest, SystemsInUseAreWrittenInSlotOrderWithRunningIds)
{
    auto config = DefaultConfig();
    PHONE_SYSTEM_DATA* systems = config->m_PhoneSystems;
    // Frees all sixteen slots, including the default system in slot 0, and sets any padding to
    // 0xFF so that the memcmp at the end can compare raw memory.
    std::memset(static_cast<void*>(systems), 0xFF, 16 * sizeof(PHONE_SYSTEM_DATA));
    for (int slot : {1, 4}) {
        PHONE_SYSTEM_DATA& s = systems[slot];
        s.gatewayId = static_cast<std::uint16_t>(100 + slot);
        SetCode(s.visitCode, u"12#");
        SetCode(s.breakCode, u"*0");
        s.initialDelayMs = 120;
        s.transmissionDurationMs = 60;
        s.transmissionIntervalMs = 6000;
        s.pauseTimeMs = 180;
        // The number is the slot index plus one. It is what lets the loader put a record back in
        // its slot, because the child ids only count the records: slots 1 and 4 are written as ids
        // 1 and 2 with numbers 2 and 5.
        s.systemNumber = static_cast<std::uint8_t>(slot + 1);
        s.slotState = 0;
    }
    CTreeFile image = Save(*config);
    EXPECT_EQ(NodeHeader(image, "/3/4").childCount, 2);
    EXPECT_EQ(ChildIds(image, "/3/4"), (std::vector<std::uint16_t>{1, 2}));
    EXPECT_EQ(NodeData(image, "/3/4/1"), PhoneRecord(101, u"12#", u"*0", 120, 60, 6000, 180, 2));
    EXPECT_EQ(NodeData(image, "/3/4/2"), PhoneRecord(104, u"12#", u"*0", 120, 60, 6000, 180, 5));

    auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack

    CMachineData& loaded = *loadedOnHeap;
    ASSERT_TRUE(loaded.LoadImage(image));
    // Covers the free slots too: they must come back as all 0xFF, and the two systems must return
    // to slots 1 and 4 rather than move up to 0 and 1.
    EXPECT_EQ(std::memcmp(loaded.m_PhoneSystems, systems, 16 * sizeof(PHONE_SYSTEM_DATA)), 0);
}

TEST_F(PhoneSystemsTest, CodesKeepTheirFirstEightCharacters)
{
    auto config = DefaultConfig();
    PHONE_SYSTEM_DATA& s = config->m_PhoneSystems[0];
    SetCode(s.visitCode, u"123456789");  // nine characters fill the field
    SetCode(s.breakCode, u"*#*#*#*#");   // eight: stored without an end mark
    CTreeFile image = Save(*config);
    const Bytes rec = NodeData(image, "/3/4/1");
    // The record has room for eight units per code, so the "9" is dropped on saving, and both
    // codes fill their space without an end mark.
    EXPECT_EQ(rec, PhoneRecord(999, u"12345678", u"*#*#*#*#", 600, 300, 120, 2400, 1));

    auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack

    CMachineData& loaded = *loadedOnHeap;
    ASSERT_TRUE(loaded.LoadImage(image));
    EXPECT_EQ(CodeText(loaded.m_PhoneSystems[0].visitCode), u"12345678");
    EXPECT_EQ(CodeText(loaded.m_PhoneSystems[0].breakCode), u"*#*#*#*#");
    // The file has no ninth unit, so the loader has to supply the end mark itself after a full
    // code.
    EXPECT_EQ(loaded.m_PhoneSystems[0].visitCode[8], 0);
}

TEST_F(PhoneSystemsTest, LoaderChecksEachRecord)
{
    // Each case changes the one record of the default system. Numbers 0 and 17 lie just outside
    // the accepted range of 1 to 16, and 51 bytes is one short of a full record.
    struct Case
    {
        const char* what;
        std::uint8_t number;        // byte 42
        std::uint32_t length;       // of the child
        bool loads;
    };
    const Case cases[] = {
        {"number 0", 0, 52, false},
        {"number 17", 17, 52, false},
        {"number 16", 16, 52, true},
        {"short record", 1, 51, false},
    };
    auto config = DefaultConfig();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTreeFile image = Save(*config);
        // Byte 42 holds the system number, so changing it moves the record to another slot without
        // touching its other fields.
        PatchNode(image, "/3/4/1", 42, {c.number});
        if (c.length != 52)
            ShortenNode(image, "/3/4/1", c.length);
        auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
        CMachineData& loaded = *loadedOnHeap;
        EXPECT_EQ(loaded.LoadImage(image), c.loads);
        if (c.loads) {
            // Number 16 goes to index 15 with the rest of the default record, such as gateway 999.
            // Slot 0 must be free, so the load does not leave the default system there beside the
            // one it read.
            EXPECT_EQ(loaded.m_PhoneSystems[15].systemNumber, c.number);
            EXPECT_EQ(loaded.m_PhoneSystems[15].gatewayId, 999);
            EXPECT_EQ(loaded.m_PhoneSystems[0].slotState, 0xFF);
        }
    }
}

// Covers two ways to have no phone systems in the file: the list node is absent, or it is there
// but its only child has been cleared. Both must give the default table and not an empty one.
TEST_F(PhoneSystemsTest, MissingListOrNoWrittenChildGivesTheDefaults)
{
    auto config = DefaultConfig();
    // Differs from the default of 999, so a table still read from the file would not match the
    // reference.
    config->m_PhoneSystems[0].gatewayId = 5;
    auto reference = DefaultConfig();
    for (bool hideList : {true, false}) {
        SCOPED_TRACE(hideList ? "no /3/4" : "no written child");
        CTreeFile image = Save(*config);
        if (hideList)
            HideNode(image, "/3/4");
        else
            ASSERT_EQ(TreeFileClearNode(&image, TreeFileFindNode(&image, "/3/4/1")), 0);
        auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
        CMachineData& loaded = *loadedOnHeap;
        ASSERT_TRUE(loaded.LoadImage(image));
        EXPECT_EQ(std::memcmp(loaded.m_PhoneSystems, reference->m_PhoneSystems,
                              sizeof reference->m_PhoneSystems),
                  0);
    }
}

TEST_F(PhoneSystemsTest, OtherModelsNeitherWriteNorReadThem)
{
    // Replaces the radio chosen in SetUp before any configuration is built, because the defaults,
    // the save and the load all have to run under this model.
    SelectRadio({u"QV465", 0x04, 4, 0, 136.0, 174.0, 0});
    auto config = DefaultConfig();
    // An image of a wholly free table, every byte 0xFF. Here even system one is absent from the
    // defaults.
    std::uint8_t free[sizeof config->m_PhoneSystems];
    std::memset(free, 0xFF, sizeof free);
    EXPECT_EQ(std::memcmp(config->m_PhoneSystems, free, sizeof free), 0);

    // Systems set anyway are not written, and a file of such a model leaves
    // the table free.
    config->m_PhoneSystems[0].slotState = 0;
    config->m_PhoneSystems[0].systemNumber = 1;
    CTreeFile image = Save(*config);
    // A result of 0 means that the node was not found.
    EXPECT_EQ(TreeFileFindNode(&image, "/3/4"), 0u);
    auto loadedOnHeap = std::make_unique<CMachineData>();   // 1.75 MB: never on the stack
    CMachineData& loaded = *loadedOnHeap;
    ASSERT_TRUE(loaded.LoadImage(image));
    EXPECT_EQ(std::memcmp(loaded.m_PhoneSystems, free, sizeof free), 0);
}

TEST_F(PhoneSystemsTest, SaveLoadSaveIsByteIdentical)
{
    auto config = DefaultConfig();
    ExpectRoundTrip(*config, {"/3/4"});

    PHONE_SYSTEM_DATA* systems = config->m_PhoneSystems;
    // Together with slot 0 this leaves gaps between the used slots and includes the last one, so
    // the round trip also tests placing records by number.
    for (int slot : {3, 9, 15}) {
        systems[slot] = systems[0];
        // Must be slot + 1, here 4, 10 and 16. The copy from slot 0 brought number 1 along, which
        // would send the record back to slot 0 on loading.
        systems[slot].systemNumber = static_cast<std::uint8_t>(slot + 1);
        systems[slot].gatewayId = static_cast<std::uint16_t>(slot * 60);
    }
    // A code shortened in the editor keeps the units behind its end mark.
    SetCode(systems[3].visitCode, u"12345678");
    // Puts an end mark in the middle: the code now reads as "12", but "45678" still lies behind it
    // and has to reach the file unchanged.
    systems[3].visitCode[2] = 0;
    // Nine characters are one more than a record holds, so the code in memory is longer than the
    // one loaded back, while the eight units on file must stay the same from one save to the next.
    SetCode(systems[9].breakCode, u"123456789");
    ExpectRoundTrip(*config, {"/3/4"});
}

} // namespace
