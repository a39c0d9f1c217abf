// Emergency systems and man-down: nodes /9/1 to /9/5 written and read, the
// defaults, the loader's checks and repairs, the round trip in both
// signalling families, and the channel loader's repair of channels that name
// a free emergency system.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/Globals.h"
#include "model/MachineData.h"
#include "support/ModelImage.h"
#include "support/ModelSupport.h"

namespace {

using namespace model_test;

using Bytes = std::vector<std::uint8_t>;

// Stores text the way the records hold a name: the characters, one 0 unit if there is room, and
// 0xFFFF in every unit after that. N comes from the array type, so a pointer will not do.
// Precondition: text has at most N units, because the copy itself does not check.
template <std::size_t N>
void SetName(char16_t (&field)[N], std::u16string_view text)
{
    std::fill(std::begin(field), std::end(field), char16_t{0xFFFF});
    std::copy(text.begin(), text.end(), field);
    // A name that fills all N units gets no terminator. NameOf still ends correctly there, since
    // its loop is bounded by the array.
    if (text.size() < N)
        field[text.size()] = 0;
}

// Reads a name up to the first 0 or 0xFFFF unit or the end of the array, so a field of a free
// record gives an empty string.
template <std::size_t N>
std::u16string NameOf(const char16_t (&field)[N])
{
    std::u16string text;
    for (char16_t c : field) {
        if (c == 0 || c == 0xFFFF)
            break;
        text += c;
    }
    return text;
}

// A free record has 0xFF in each byte. The record is compared as raw bytes, padding included, so
// one differing byte anywhere is enough to fail.
template <class T>
bool AllFree(const T& record)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
    return std::all_of(bytes, bytes + sizeof record, [](std::uint8_t b) { return b == 0xFF; });
}

// A system with a distinct value in every field.
EMERGENCY_SYSTEM_DATA SampleSystem(std::uint8_t number)
{
    EMERGENCY_SYSTEM_DATA s;
    // Fill first, assign after: padding bytes and any field not set below then hold the free
    // pattern instead of indeterminate values.
    std::memset(&s, 0xFF, sizeof s);
    SetName(s.name, u"Fire");
    // The two bytes differ, so a swapped byte order would show: 0x0304 must appear as 04 03 on
    // file.
    s.revertChannel = 0x0304;
    s.alarmType = 5;
    s.optionA = 1;
    s.alarmMode = 2;
    s.choiceA = 1;
    s.optionB = 0;
    s.countA = 15;
    // 0xFF is also the free pattern, but here it is an ordinary count that has to survive the
    // loader; LoaderRepairsPerKind checks that.
    s.countB = 0xFF;
    s.countC = 3;
    s.secondsA = 120;
    s.secondsB = 60;
    s.pttId = 0x1234;
    s.optionC = 1;
    s.optionD = 0;
    s.optionE = 1;
    s.optionF = 0;
    s.optionG = 1;
    s.pttIdFlag = 1;
    s.optionH = 0;
    s.telegram = 7;
    s.choiceB = 2;
    s.optionI = 1;
    s.optionJ = 0;
    s.number = number;
    // The tests take 0 here as "in use"; a free record has 0xFF, like the rest of its bytes.
    s.unusedFlag = 0;
    return s;
}

// The file record of SampleSystem(5) in /9/1; /9/2 and /9/3 differ in
// byte 44 bit 3 only (always 1 there).
Bytes SampleSystemRecord(bool digital)
{
    // "Fire" takes 8 bytes and its terminator 2; the resize pads with 0xFF to the 32 bytes of a
    // 16-unit name.
    Bytes r = {'F', 0, 'i', 0, 'r', 0, 'e', 0, 0, 0};
    r.resize(32, 0xFF);
    const Bytes tail = {
        0x04, 0x03,                    // 32 revert channel
        0x6D,                          // 34 type 5, option A, mode 2, choice A, option B clear
        0x0F, 0xFF, 0x03, 0x78, 0x3C,  // 35 counts A-C, seconds A-B
        0x34, 0x12,                    // 40 PTT ID
        0xB5,                          // 42 options C, E, G, PTT ID flag; D, F, H clear
        0x07,                          // 43 telegram
        static_cast<std::uint8_t>(digital ? 0xF6 : 0xFE),  // 44 choice B 2, option I, option J
        0x05, 0xFF, 0xFF,              // 45 number
    };
    r.insert(r.end(), tail.begin(), tail.end());
    return r;
}

// The counterpart of SampleSystem for the analog table. The name is a parameter so that tests can
// pass characters that do not survive the code page conversion.
ANALOG_EMERGENCY_DATA SampleAnalog(std::uint8_t number, std::u16string_view name)
{
    ANALOG_EMERGENCY_DATA s;
    std::memset(&s, 0xFF, sizeof s);
    SetName(s.name, name);
    s.revertChannel = 2;
    s.alarmType = 3;
    s.optionA = 0;
    // Mode 6 needs three bits. The analog record gives the mode bits 4-6 of byte 34, where the
    // other kinds have a two-bit mode and choice A, which is why choice A has no place on file.
    s.alarmMode = 6;
    s.choiceA = 1;  // not on file
    s.optionB = 1;
    s.countA = 1;
    s.countB = 2;
    s.countC = 0;
    s.secondsA = 10;
    s.secondsB = 20;
    s.pttId = 9;
    s.optionC = 0;
    s.optionD = 1;
    s.optionE = 0;
    s.optionF = 1;
    s.optionG = 0;
    s.pttIdFlag = 1;
    s.optionH = 1;
    s.telegram = 32;
    s.choiceB = 1;
    s.optionI = 0;
    s.number = number;
    s.unusedFlag = 0;
    return s;
}

// Fixture for tests that call single section writers and readers directly, and for those that save
// and load a whole image. gtest builds a new fixture for each test, so no table contents carry
// over from one to the next.
class EmergencyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The radio is chosen before the configuration is built and filled. The third number is
        // the signalling region: 2 selects 5-tone and 4 selects MDC1200. Tests that need another
        // model or region call SelectRadio again.
        SelectRadio({u"QV005", 0x04, 4, 0, 136.0, 174.0, 0, 253});
        m_config = std::make_unique<CMachineData>();
        m_config->SetDefaultEmergency();
    }

    // /9 with the sections of the selected model and family.
    CTreeFile WriteEmergency(CMachineData& config)
    {
        // The writers work on whatever m_pFile points to, so it is aimed at the builder's image
        // for the duration of the calls. The EXPECT checks do not stop the function, so a failing
        // writer still leads to the reset of m_pFile.
        ImageBuilder builder;
        const std::uint32_t group = builder.Group(builder.Root(), 9, 4);
        config.m_pFile = &builder.Image();
        EXPECT_TRUE(config.WriteDigitalEmergency(group));
        // Just one of the two lists is written, by region: /9/2 for region 2, /9/3 otherwise. A
        // test that wants the other list must select its region first.
        if (g_nSignalRegion == 2)
            EXPECT_TRUE(config.WriteFiveToneEmergency(group));
        else
            EXPECT_TRUE(config.WriteMdcEmergency(group));
        EXPECT_TRUE(config.WriteManDown(group));
        // /9/5 exists for this model alone, so tests of the analog table have to select ZN395Q
        // before they call this.
        if (g_strRadioModel == u"ZN395Q")
            EXPECT_TRUE(config.WriteAnalogEmergency(group));
        // The builder is local and its image is moved out on return; a pointer left in the
        // configuration would dangle.
        config.m_pFile = nullptr;
        return std::move(builder.Image());
    }

    // An image with /9 and a list node under it holding the given children.
    static CTreeFile ListImage(std::uint16_t listId, const std::vector<Bytes>& children)
    {
        ImageBuilder builder;
        const std::uint32_t list = builder.Group(builder.Group(builder.Root(), 9), listId);
        // Children get the ids 1, 2, 3 and so on in vector order, whatever number their record
        // carries. An empty vector gives a list node without children, which is not the same as a
        // missing node.
        std::uint16_t id = 0;
        for (const Bytes& child : children)
            builder.Data(list, ++id, child);
        return std::move(builder.Image());
    }

    // Runs one section reader, given as a member function pointer, against an image. The image
    // must be an lvalue that lives through the call; m_pFile is cleared afterwards so that the
    // configuration keeps no pointer to it.
    template <class Reader>
    static bool ReadWith(CMachineData& config, CTreeFile& image, Reader reader)
    {
        config.m_pFile = &image;
        const bool ok = (config.*reader)();
        config.m_pFile = nullptr;
        return ok;
    }

    // Declared before m_config, so it is constructed first, ahead of SetUp, and destroyed last.
    ConfigGlobalsGuard m_guard;
    std::unique_ptr<CMachineData> m_config;
};

// ---------------------------------------------------------------------------

TEST_F(EmergencyTest, Defaults)
{
    for (const EMERGENCY_SYSTEM_DATA& s : m_config->m_DigitalEmergency)
        EXPECT_TRUE(AllFree(s));

    struct Case
    {
        const char* what;
        const EMERGENCY_SYSTEM_DATA& system;
        std::uint8_t optionH;
    };
    // The default systems of the two families differ only in option H, which is 1 for 5-tone and 0
    // for MDC1200.
    const Case cases[] = {{"5-tone", m_config->m_FiveToneEmergency[0], 1},
                          {"MDC1200", m_config->m_MdcEmergency[0], 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const EMERGENCY_SYSTEM_DATA& s = c.system;
        EXPECT_EQ(NameOf(s.name), u"12345");
        // Runs parallel to the list of actual values below, and the two must keep the same order.
        // A failure prints the index: field 6 is countA with 15, field 18 is option H.
        const unsigned expected[] = {0, 2, 0, 0, 0, 0, 15, 5, 1, 10, 10, 1, 0, 0, 1, 0, 0, 0,
                                     c.optionH, 1, 0, 0, 1, 0};
        const unsigned actual[] = {s.revertChannel, s.alarmType, s.optionA, s.alarmMode, s.choiceA,
                                   s.optionB, s.countA, s.countB, s.countC, s.secondsA, s.secondsB,
                                   s.pttId, s.optionC, s.optionD, s.optionE, s.optionF, s.optionG,
                                   s.pttIdFlag, s.optionH, s.telegram, s.choiceB, s.optionI, s.number,
                                   s.unusedFlag};
        for (std::size_t i = 0; i < std::size(expected); ++i)
            EXPECT_EQ(actual[i], expected[i]) << "field " << i;
        // Option J belongs to the digital kind, so the default systems of these two tables leave
        // it at the free value.
        EXPECT_EQ(s.optionJ, 0xFF);
    }
    // Starts at 1 because slot 0 holds the default system that was checked above.
    for (int k = 1; k < 32; ++k) {
        EXPECT_TRUE(AllFree(m_config->m_FiveToneEmergency[k])) << k;
        EXPECT_TRUE(AllFree(m_config->m_MdcEmergency[k])) << k;
        EXPECT_TRUE(AllFree(m_config->m_AnalogEmergency[k])) << k;
    }

    const ANALOG_EMERGENCY_DATA& a = m_config->m_AnalogEmergency[0];
    EXPECT_EQ(NameOf(a.name), u"12345");
    // Same field order as before. Against the MDC1200 default, option A is 1 instead of 0 and
    // countC is 0 instead of 1.
    const unsigned analogExpected[] = {0, 2, 1, 0, 0, 0, 15, 5, 0, 10, 10, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 0};
    const unsigned analogActual[] = {a.revertChannel, a.alarmType, a.optionA, a.alarmMode, a.choiceA,
                                     a.optionB, a.countA, a.countB, a.countC, a.secondsA, a.secondsB,
                                     a.pttId, a.optionC, a.optionD, a.optionE, a.optionF, a.optionG,
                                     a.pttIdFlag, a.optionH, a.telegram, a.choiceB, a.optionI, a.number,
                                     a.unusedFlag};
    for (std::size_t i = 0; i < std::size(analogExpected); ++i)
        EXPECT_EQ(analogActual[i], analogExpected[i]) << "analog field " << i;

    // The comparison is by raw bytes, so this array follows the member order of MAN_DOWN_DATA:
    // three lone worker flags, three times, two man-down times, the trigger value 30, the enable
    // flag, then the two stage 2 times and their flag.
    const std::uint8_t manDown[] = {0, 1, 1, 10, 10, 10, 10, 10, 30, 0, 10, 10, 0};
    EXPECT_EQ(std::memcmp(&m_config->m_ManDown, manDown, sizeof manDown), 0);
}

TEST_F(EmergencyTest, SystemRecordBytesPerKind)
{
    struct Case
    {
        int region;
        const char* path;
        bool digital;
    };
    const Case cases[] = {{4, "/9/1", true}, {4, "/9/3", false}, {2, "/9/2", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        SelectRadio({u"QV005", static_cast<std::uint8_t>(c.region == 2 ? 0x02 : 0x04), c.region, 0, 136.0, 174.0, 0, 253});
        auto config = std::make_unique<CMachineData>();
        config->SetDefaultEmergency();
        // A reference to the array, not a copy: the sample has to land in the table that
        // WriteEmergency will read.
        EMERGENCY_SYSTEM_DATA (&table)[32] =
            c.digital ? config->m_DigitalEmergency
                      : (c.region == 2 ? config->m_FiveToneEmergency : config->m_MdcEmergency);
        // A system lives in slot number - 1, so system 5 goes to index 4.
        table[4] = SampleSystem(5);
        CTreeFile image = WriteEmergency(*config);

        const std::vector<NODE_VIEW_DATA> children = Children(image, c.path);
        const std::size_t expected = c.digital ? 1 : 2;  // system 1 of the defaults, then 5
        ASSERT_EQ(children.size(), expected);
        EXPECT_EQ(DeclaredChildren(image, c.path), expected);
        for (std::size_t i = 0; i < expected; ++i) {
            // The child id is the position in the list, not the system number: system 5 is child 2
            // after the default system, and child 1 in the digital list, whose default table is
            // empty. The number itself travels in byte 45.
            EXPECT_EQ(children[i].id, i + 1);
            EXPECT_TRUE(children[i].written);
        }
        EXPECT_EQ(children.back().data, SampleSystemRecord(c.digital));
    }
}

TEST_F(EmergencyTest, LoaderRepairsPerKind)
{
    // Choice B 3 loads as 0; option H and option J by kind.
    Bytes record = SampleSystemRecord(true);
    record[44] = 0xFB;  // choice B 3, option I 0, option J 1
    // Bit 7 has no field and stays 1. Option H is bit 6, so it is clear on file; only the 5-tone
    // loader turns it into 1.
    record[42] = 0x80;  // every option clear, option H among them

    struct Case
    {
        int region;
        std::uint16_t listId;
        std::uint8_t optionH;
        std::uint8_t optionJ;
    };
    // The same bytes go through all three loaders. Option J is set on file, yet only the digital
    // loader takes it; the other two leave 0xFF.
    const Case cases[] = {{4, 1, 0, 1}, {4, 3, 0, 0xFF}, {2, 2, 1, 0xFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listId);
        SelectRadio({u"QV005", static_cast<std::uint8_t>(c.region == 2 ? 0x02 : 0x04), c.region, 0, 136.0, 174.0, 0, 253});
        CTreeFile image = ListImage(c.listId, {record});
        auto config = std::make_unique<CMachineData>();
        config->SetDefaultEmergency();
        bool ok = false;
        const EMERGENCY_SYSTEM_DATA* table = nullptr;
        switch (c.listId) {
        case 1:
            ok = ReadWith(*config, image, &CMachineData::ReadDigitalEmergency);
            table = config->m_DigitalEmergency;
            break;
        case 2:
            ok = ReadWith(*config, image, &CMachineData::ReadFiveToneEmergency);
            table = config->m_FiveToneEmergency;
            break;
        default:
            ok = ReadWith(*config, image, &CMachineData::ReadMdcEmergency);
            table = config->m_MdcEmergency;
            break;
        }
        ASSERT_TRUE(ok);
        EXPECT_TRUE(AllFree(table[0]));  // the table was emptied first
        // The record is the first child, but it carries number 5, so it must load into index 4.
        // The loader places systems by number, not by child order.
        const EMERGENCY_SYSTEM_DATA& s = table[4];
        EXPECT_EQ(s.unusedFlag, 0);
        EXPECT_EQ(s.number, 5);
        EXPECT_EQ(NameOf(s.name), u"Fire");
        EXPECT_EQ(s.revertChannel, 0x0304);
        EXPECT_EQ(s.alarmType, 5);
        EXPECT_EQ(s.alarmMode, 2);
        EXPECT_EQ(s.choiceA, 1);
        EXPECT_EQ(s.countB, 0xFF);
        EXPECT_EQ(s.pttId, 0x1234);
        EXPECT_EQ(s.telegram, 7);
        EXPECT_EQ(s.choiceB, 0);
        EXPECT_EQ(s.optionI, 0);
        EXPECT_EQ(s.optionH, c.optionH);
        EXPECT_EQ(s.optionJ, c.optionJ);
    }
}

TEST_F(EmergencyTest, LoaderChecks)
{
    const Bytes good = SampleSystemRecord(true);
    // Changes just byte 45, the system number, so that a refusal can come from nothing else in the
    // record.
    auto withNumber = [&](std::uint8_t number) {
        Bytes r = good;
        r[45] = number;
        return r;
    };
    // One byte less than the full record, 47 instead of 48.
    const Bytes shortRecord(good.begin(), good.end() - 1);

    using Reader = bool (CMachineData::*)();
    struct Case
    {
        const char* what;
        int region;
        std::uint16_t listId;
        std::vector<Bytes> children;
        bool ok;
    };
    // An empty list is valid for digital systems only; the other three kinds need at least one.
    // Numbers run from 1 to 32, so 32 loads while 0 and 33 make the whole read fail.
    const Case cases[] = {
        {"digital without a system", 4, 1, {}, true},
        {"5-tone without a system", 2, 2, {}, false},
        {"MDC1200 without a system", 4, 3, {}, false},
        {"analog without a system", 4, 5, {}, false},
        {"number 0", 4, 1, {withNumber(0)}, false},
        {"number 33", 4, 3, {withNumber(33)}, false},
        {"number 32", 4, 3, {withNumber(32)}, true},
        {"analog number 33", 4, 5, {withNumber(33)}, false},
        {"short record", 2, 2, {shortRecord}, false},
        {"short analog record", 4, 5, {shortRecord}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SelectRadio({u"ZN395Q", static_cast<std::uint8_t>(c.region == 2 ? 0x02 : 0x04), c.region, 0, 136.0, 174.0, 0, 253});
        CTreeFile image = ListImage(c.listId, c.children);
        auto config = std::make_unique<CMachineData>();
        config->SetDefaultEmergency();
        const Reader reader = c.listId == 1   ? &CMachineData::ReadDigitalEmergency
                              : c.listId == 2 ? &CMachineData::ReadFiveToneEmergency
                              : c.listId == 3 ? &CMachineData::ReadMdcEmergency
                                              : &CMachineData::ReadAnalogEmergency;
        EXPECT_EQ(ReadWith(*config, image, reader), c.ok);
    }

    // Missing nodes give each table its defaults.
    SelectRadio({u"ZN395Q", 0x04, 4, 0, 136.0, 174.0, 0, 253});
    // The image is copied out before the temporary builder is destroyed at the end of this
    // statement.
    CTreeFile empty = ImageBuilder().Image();
    auto config = std::make_unique<CMachineData>();
    // A used system is put in first, so that finding the slot free afterwards shows the reader
    // reset the table even though /9/1 is missing. No defaults are set here, so the values checked
    // below come from the readers.
    config->m_DigitalEmergency[0] = SampleSystem(1);
    for (Reader reader : {&CMachineData::ReadDigitalEmergency, &CMachineData::ReadFiveToneEmergency,
                          &CMachineData::ReadMdcEmergency, &CMachineData::ReadAnalogEmergency,
                          &CMachineData::ReadManDown})
        EXPECT_TRUE(ReadWith(*config, empty, reader));
    EXPECT_TRUE(AllFree(config->m_DigitalEmergency[0]));
    EXPECT_EQ(config->m_FiveToneEmergency[0].optionH, 1);
    EXPECT_EQ(config->m_MdcEmergency[0].optionH, 0);
    EXPECT_EQ(config->m_AnalogEmergency[0].optionA, 1);
    EXPECT_EQ(config->m_ManDown.manDownTriggerValue, 30);
}

TEST_F(EmergencyTest, AnalogSlotListHas32ChildrenWithOnlyTheUsedOnesValid)
{
    SelectRadio({u"ZN395Q", 0x04, 4, 0, 136.0, 174.0, 0, 253});
    auto config = std::make_unique<CMachineData>();
    // This puts the default analog system in slot 0. With the sample in slot 2, exactly two of the
    // 32 slots are in use.
    config->SetDefaultEmergency();
    // A name the system code page cannot hold in full: the Thai letter
    // becomes "?", the Chinese characters stay.
    config->m_AnalogEmergency[2] = SampleAnalog(3, u"\u706B\u8B66\u0E01A");
    CTreeFile image = WriteEmergency(*config);

    EXPECT_EQ(DeclaredChildren(image, "/9/5"), 32);
    const std::vector<NODE_VIEW_DATA> children = Children(image, "/9/5");
    ASSERT_EQ(children.size(), 32u);
    for (std::size_t k = 0; k < 32; ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_EQ(children[k].id, k + 1);
        EXPECT_EQ(children[k].data.size(), 48u);
        // Here the child's place does follow the slot, unlike in the other lists: system 3 is
        // child 3, and the free slots around it are kept as 48 zero bytes not marked as written.
        EXPECT_EQ(children[k].written, k == 0 || k == 2);
        if (!children[k].written)
            EXPECT_EQ(children[k].data, Bytes(48, 0));
    }

    Bytes expected = {0x6B, 0x70, 0x66, 0x8B, '?', 0, 'A', 0, 0, 0};
    expected.resize(32, 0xFF);
    const Bytes tail = {
        0x02, 0x00,                    // 32 revert channel
        0xE3,                          // 34 type 3, mode 6, option B
        0x01, 0x02, 0x00, 0x0A, 0x14,  // 35 counts, seconds
        0x09, 0x00,                    // 40 PTT ID
        0xEA,                          // 42 options D, F, PTT ID flag, H
        0x20,                          // 43 telegram
        0xFD,                          // 44 choice B 1, option I clear
        0x03, 0xFF, 0xFF,              // 45 number
    };
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(children[2].data, expected);

    auto loaded = std::make_unique<CMachineData>();
    // Succeeds only if the loader passes over the children not marked as written, since their
    // number byte is 0 and no system has that number.
    ASSERT_TRUE(ReadWith(*loaded, image, &CMachineData::ReadAnalogEmergency));
    for (int k = 0; k < 32; ++k)
        EXPECT_EQ(loaded->m_AnalogEmergency[k].unusedFlag == 0, k == 0 || k == 2) << k;
    const ANALOG_EMERGENCY_DATA& a = loaded->m_AnalogEmergency[2];
    EXPECT_EQ(NameOf(a.name), u"\u706B\u8B66?A");
    EXPECT_EQ(a.alarmMode, 6);
    EXPECT_EQ(a.choiceB, 1);
    EXPECT_EQ(a.optionH, 1);
    EXPECT_EQ(a.telegram, 32);
    EXPECT_EQ(a.number, 3);
    // Choice A is not on file: every loaded system has its default 0.
    EXPECT_EQ(a.choiceA, 0);
    EXPECT_EQ(loaded->m_AnalogEmergency[0].choiceA, 0);
}

TEST_F(EmergencyTest, ManDownBytesByModel)
{
    MAN_DOWN_DATA& m = m_config->m_ManDown;
    m.loneWorkerEnabled = 1;
    m.loneWorkerFlag1 = 0;
    m.loneWorkerFlag2 = 1;
    m.loneWorkerResponseMinutes = 3;
    m.loneWorkerReminderSeconds = 4;
    m.loneWorkerTime3Seconds = 5;
    m.manDownTime1Seconds = 20;
    m.manDownTime2Seconds = 240;
    m.manDownTriggerValue = 45;
    m.manDownEnabled = 1;
    m.manDownStage2Time1Seconds = 11;
    m.manDownStage2Time2Seconds = 12;
    m.manDownStage2Enabled = 0;

    struct Case
    {
        const char16_t* model;
        Bytes bytes;
    };
    // Only ZN395Q stores stage 2: times 11 and 12 in bytes 5 and 6, the flag in byte 11. QV005
    // leaves 0xFF there. In 0xFD only bit 1 is clear, which is loneWorkerFlag1 in byte 0 and
    // manDownStage2Enabled in byte 11.
    const Case cases[] = {
        {u"QV005", {0xFD, 3, 4, 0xFF, 5, 0xFF, 0xFF, 0xFF, 20, 240, 45, 0xFF}},
        {u"ZN395Q", {0xFD, 3, 4, 0xFF, 5, 11, 12, 0xFF, 20, 240, 45, 0xFD}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model, c.model + std::char_traits<char16_t>::length(c.model)));
        SelectRadio({c.model, 0x04, 4, 0, 136.0, 174.0, 0, 253});
        CTreeFile image = WriteEmergency(*m_config);
        EXPECT_EQ(NodeData(image, "/9/4"), c.bytes);

        auto loaded = std::make_unique<CMachineData>();
        loaded->SetDefaultManDown();
        ASSERT_TRUE(ReadWith(*loaded, image, &CMachineData::ReadManDown));
        // The string_view makes this compare characters; two plain pointers would be compared by
        // address.
        const bool zn = c.model == std::u16string_view(u"ZN395Q");
        const MAN_DOWN_DATA& l = loaded->m_ManDown;
        // On QV005 the stage 2 times 11 and 12 are not on file, so they load as the default 10.
        const std::uint8_t expected[] = {1, 0, 1, 3, 4, 5, 20, 240, 45, 1,
                                         static_cast<std::uint8_t>(zn ? 11 : 10),
                                         static_cast<std::uint8_t>(zn ? 12 : 10), 0};
        EXPECT_EQ(std::memcmp(&l, expected, sizeof expected), 0);
    }
}

TEST_F(EmergencyTest, ManDownLoaderRepairs)
{
    struct Case
    {
        std::uint8_t time1;
        std::uint8_t time2;
        std::uint8_t angle;
        std::uint8_t expectedTime1;
        std::uint8_t expectedTime2;
        std::uint8_t expectedAngle;
    };
    // Times below 10 become 10, and higher ones stay, even 255. The angle goes down to a multiple
    // of 5 first, and becomes 30 if the result is outside 10 to 60. So 63 gives 60 and stays, 65
    // is too high and gives 30, 14 gives 10, and 7 drops to 5 and gives 30.
    const Case cases[] = {
        {5, 10, 63, 10, 10, 60},   {9, 0, 64, 10, 10, 60},    {10, 240, 65, 10, 240, 30},
        {11, 255, 7, 11, 255, 30}, {100, 12, 12, 100, 12, 10}, {10, 10, 10, 10, 10, 10},
        {10, 10, 60, 10, 10, 60},  {10, 10, 0, 10, 10, 30},    {10, 10, 255, 10, 10, 30},
        {10, 10, 33, 10, 10, 30},  {10, 10, 14, 10, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.angle));
        const Bytes data = {0xFF, 1, 1, 0xFF, 1, 0xFF, 0xFF, 0xFF, c.time1, c.time2, c.angle, 0xFF};
        ImageBuilder builder;
        builder.Data(builder.Group(builder.Root(), 9), 4, data);
        auto loaded = std::make_unique<CMachineData>();
        ASSERT_TRUE(ReadWith(*loaded, builder.Image(), &CMachineData::ReadManDown));
        EXPECT_EQ(loaded->m_ManDown.manDownTime1Seconds, c.expectedTime1);
        EXPECT_EQ(loaded->m_ManDown.manDownTime2Seconds, c.expectedTime2);
        EXPECT_EQ(loaded->m_ManDown.manDownTriggerValue, c.expectedAngle);
    }

    ImageBuilder shortNode;
    // The node needs 12 bytes; with 11 the reader fails instead of repairing.
    shortNode.Data(shortNode.Group(shortNode.Root(), 9), 4, Bytes(11, 0xFF));
    EXPECT_FALSE(ReadWith(*m_config, shortNode.Image(), &CMachineData::ReadManDown));
}

TEST_F(EmergencyTest, SaveLoadSaveIsByteIdenticalInBothFamilies)
{
    struct Case
    {
        const char16_t* model;
        int region;
        bool digitalSystems;
    };
    const Case cases[] = {{u"QV005", 4, false}, {u"QV005", 2, true}, {u"ZN395Q", 4, true},
                          {u"ZN395Q", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.region);
        SelectRadio({c.model, static_cast<std::uint8_t>(c.region == 2 ? 0x02 : 0x04), c.region, 0, 136.0, 174.0, 0, 253});
        auto first = std::make_unique<CMachineData>();
        first->SetDefaults();
        if (c.digitalSystems) {
            // The last slot: as the only child of /9/1 it must still come back at index 31, found
            // by its number.
            first->m_DigitalEmergency[31] = SampleSystem(32);
            first->m_DigitalEmergency[31].optionJ = 1;
        }
        first->m_FiveToneEmergency[9] = SampleSystem(10);
        first->m_FiveToneEmergency[9].optionH = 1;  // what every 5-tone system holds
        first->m_MdcEmergency[9] = SampleSystem(10);
        // The Thai letter is written as "?", so the name in memory changes on the first load. The
        // files still match, because the second save writes that same "?".
        first->m_AnalogEmergency[31] = SampleAnalog(32, u"\u706B\u0E01");
        // A multiple of 5 between 10 and 60, so the loader has no reason to change it.
        first->m_ManDown.manDownTriggerValue = 55;
        first->m_ManDown.manDownStage2Enabled = 1;

        CTreeFile saved;
        ASSERT_TRUE(first->SaveImage(saved));
        auto second = std::make_unique<CMachineData>();
        ASSERT_TRUE(second->LoadImage(saved));
        CTreeFile again;
        ASSERT_TRUE(second->SaveImage(again));

        const Bytes before = SubtreeDump(saved, "/9");
        // Two empty dumps would compare equal, so the first must have content for the next check
        // to mean anything.
        ASSERT_FALSE(before.empty());
        EXPECT_EQ(before, SubtreeDump(again, "/9"));
        EXPECT_EQ(TreeFileFindNode(&saved, "/9/2") != 0, c.region == 2);
        EXPECT_EQ(TreeFileFindNode(&saved, "/9/3") != 0, c.region != 2);
        EXPECT_EQ(TreeFileFindNode(&saved, "/9/5") != 0, c.model == std::u16string_view(u"ZN395Q"));

        // An empty digital table: /9/1 without children, loaded back empty.
        EXPECT_EQ(DeclaredChildren(saved, "/9/1"), c.digitalSystems ? 1 : 0);
        EXPECT_EQ(Children(saved, "/9/1").size(), c.digitalSystems ? 1u : 0u);
        EXPECT_EQ(second->m_DigitalEmergency[31].unusedFlag == 0, c.digitalSystems);
        for (int k = 0; k < 31; ++k)
            ASSERT_TRUE(AllFree(second->m_DigitalEmergency[k])) << k;
        EXPECT_EQ(second->m_ManDown.manDownTriggerValue, 55);
    }
}

// The channel loader (channels are read after the emergency systems) sets a
// channel's emergency system to 0 when the system it names is not in use.
TEST_F(EmergencyTest, ChannelsNamingAFreeEmergencySystemGetNone)
{
    enum class Table
    {
        Digital,
        FiveTone,
        Mdc,
        Analog,
    };
    struct Case
    {
        const char* what;
        const char16_t* model;
        int region;
        bool analogChannel;
        std::uint8_t emergency;
        Table table;      // the table whose system `used` is put in use
        int used;         // 1..32
        std::uint8_t expected;
    };
    // A digital channel names digital systems 1 to 32. On an analog channel 1 to 32 means the
    // table of the region's family, and on ZN395Q 33 to 64 means the analog table: 41 is analog
    // system 9, in use, and stays, while 42 is analog system 10, free, and becomes 0.
    const Case cases[] = {
        {"digital channel, digital system in use", u"QV005", 4, false, 4, Table::Digital, 4, 4},
        {"digital channel, free digital system", u"QV005", 4, false, 5, Table::Digital, 4, 0},
        {"digital channel, only the MDC1200 system in use", u"QV005", 4, false, 1, Table::Mdc, 1, 0},
        {"digital channel, number above 32", u"QV005", 4, false, 33, Table::Digital, 1, 0},
        {"analog channel, MDC1200 system in use", u"QV005", 4, true, 7, Table::Mdc, 7, 7},
        {"analog channel, free MDC1200 system", u"QV005", 4, true, 8, Table::Mdc, 7, 0},
        {"analog channel, only the digital system in use", u"QV005", 4, true, 6, Table::Digital, 6, 0},
        {"analog channel, 5-tone system in use", u"QV005", 2, true, 3, Table::FiveTone, 3, 3},
        {"analog channel, free 5-tone system", u"QV005", 2, true, 4, Table::FiveTone, 3, 0},
        {"analog channel, analog system in use", u"ZN395Q", 4, true, 32 + 9, Table::Analog, 9, 32 + 9},
        {"analog channel, free analog system", u"ZN395Q", 4, true, 32 + 10, Table::Analog, 9, 0},
        {"analog channel, number above 64", u"ZN395Q", 4, true, 65, Table::Analog, 32, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SelectRadio({c.model, static_cast<std::uint8_t>(c.region == 2 ? 0x02 : 0x04), c.region, 0, 136.0, 174.0, 0, 253});
        auto config = std::make_unique<CMachineData>();
        config->SetDefaults();
        // Table index of the system put in use; the record's own number has to agree with it, or
        // the loader would place the system in another slot.
        const int slot = c.used - 1;
        switch (c.table) {
        case Table::Digital:
            config->m_DigitalEmergency[slot] = SampleSystem(static_cast<std::uint8_t>(c.used));
            break;
        case Table::FiveTone:
            config->m_FiveToneEmergency[slot] = SampleSystem(static_cast<std::uint8_t>(c.used));
            break;
        case Table::Mdc:
            config->m_MdcEmergency[slot] = SampleSystem(static_cast<std::uint8_t>(c.used));
            break;
        case Table::Analog:
            config->m_AnalogEmergency[slot] = SampleAnalog(static_cast<std::uint8_t>(c.used), u"A");
            break;
        }
        // The defaults hold channel 1 digital and channel 2 analog.
        CHANNEL_DATA& channel = config->m_Channels[c.analogChannel ? 1 : 0];
        // Stops the test if the defaults change, since the case would then run on a channel of the
        // wrong kind. Mode 0 is digital.
        ASSERT_EQ(channel.mode != 0, c.analogChannel);
        channel.emergencySystem = c.emergency;

        CTreeFile image;
        ASSERT_TRUE(config->SaveImage(image));
        auto loaded = std::make_unique<CMachineData>();
        ASSERT_TRUE(loaded->LoadImage(image));
        // The check is made on the loaded copy, since it is the loader that replaces a number
        // whose system is free or out of range with 0.
        EXPECT_EQ(loaded->m_Channels[c.analogChannel ? 1 : 0].emergencySystem, c.expected);
    }
}

} // namespace
