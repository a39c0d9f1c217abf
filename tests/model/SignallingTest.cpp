// Signalling blocks and personalities: nodes /3/1, /3/2, /3/3 and /7 written,
// read with the repairs and layouts of older format versions, and defaulted.
#include <gtest/gtest.h>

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




// The fixture gives each test a fresh CMachineData holding default signalling blocks and
// personalities for one analogue radio in region 4. WriteBlocks turns a configuration into a tree
// image, while ReadDigital and ReadPersonalities go the other way, feeding hand-built nodes to the
// loaders. Writers and readers reach the image through m_pFile, so a helper attaches it, makes its
// calls and clears it again before its local builder goes away. Tests that need another model,
// region or format version change the globals first, because defaults, writers and loaders all
// look at them.
class SignallingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The radio must be selected before the defaults are set, since they depend on model and
        // sub-type: a PDT model with sub-type 0x12 gets protocol 1 here instead of 0.
        SelectRadio({u"QV005", 0x04, 4, 0, 136.0, 174.0, 0, 253});
        m_config.reset(new CMachineData);
        m_config->SetDefaultSignallingBlocks();
        m_config->SetDefaultPersonalities();
    }

    // The signalling group written by the three block writers of the family.
    CTreeFile WriteBlocks(CMachineData& config)
    {
        // The builder owns the image and lives only in this call. Because image is a reference,
        // the return at the end makes a copy that outlives it.
        ImageBuilder builder;
        CTreeFile& image = builder.Image();
        config.m_pFile = &image;
        // The signalling writers get the handle of group 3, which has to exist first.
        // WritePersonalities gets the root instead and creates /7 itself.
        const std::uint32_t group = builder.Group(builder.Root(), 3, 4);
        EXPECT_TRUE(config.WriteDigitalSignalling(group));
        // Region 2 is the 5-tone family, stored in /3/3; the other regions store the two-tone
        // block in /3/2. An image written here therefore holds one of the two analogue nodes.
        if (g_nSignalRegion == 2)
            EXPECT_TRUE(config.WriteFiveToneSignalling(group));
        else
            EXPECT_TRUE(config.WriteTwoToneSignalling(group));
        EXPECT_TRUE(config.WritePersonalities(kTreeRootHandle));
        // Cleared before the builder is destroyed, otherwise the configuration would keep a
        // dangling pointer.
        config.m_pFile = nullptr;
        return image;
    }

    // Reads /3/1 of a hand-built node into the configuration.
    bool ReadDigital(const std::vector<std::uint8_t>& data)
    {
        // Only /3/1 is put into the image, so the result depends on this one record and the
        // current globals.
        ImageBuilder builder;
        builder.Data(builder.Group(builder.Root(), 3), 1, data);
        m_config->m_pFile = &builder.Image();
        const bool ok = m_config->ReadDigitalSignalling();
        m_config->m_pFile = nullptr;
        return ok;
    }

    // Builds /7 with one child per record and loads it. Children get the ids 1, 2, 3 in the order
    // given, which is independent of the personality number inside each record; that lets a test
    // store numbers out of order or twice.
    bool ReadPersonalities(const std::vector<std::vector<std::uint8_t>>& children)
    {
        ImageBuilder builder;
        const std::uint32_t list = builder.Group(builder.Root(), 7);
        std::uint16_t id = 0;
        for (const auto& child : children)
            builder.Data(list, ++id, child);
        m_config->m_pFile = &builder.Image();
        const bool ok = m_config->ReadPersonalities();
        m_config->m_pFile = nullptr;
        return ok;
    }

    // Declared before m_config, so it is constructed before SetUp changes the globals and
    // destroyed after the configuration.
    ConfigGlobalsGuard m_guard;
    std::unique_ptr<CMachineData> m_config;
};

// A /3/1 record with every byte 0xFF but the ones given.
std::vector<std::uint8_t> DigitalRecord(std::uint8_t byte24, std::uint8_t byte26, std::uint8_t byte27)
{
    // 32 bytes is the full record length; a 31-byte record is refused. The callers choose byte 24
    // (option bits), byte 26 (kill decode, GPS mode, protocol) and byte 27 (retry timer or
    // protocol).
    std::vector<std::uint8_t> data(32, 0xFF);
    data[24] = byte24;
    data[26] = byte26;
    data[27] = byte27;
    return data;
}

TEST_F(SignallingTest, DefaultsFollowTheModel)
{
    const DIGITAL_SIGNAL_DATA& s = m_config->m_DigitalSignalling;
    EXPECT_EQ(s.digitalProtocol, 0);
    EXPECT_EQ(s.radioId, 1u);
    EXPECT_STREQ(s.ipAddressText, "192.168.10.1");
    // The fields are gathered by name, so this check does not depend on the member order of the
    // struct. The two analogue blocks below are compared as raw memory and do depend on it.
    const std::uint8_t expected[] = {1, 6, 8, 1, 1, 0, 0, 1, 0, 0, 0, 1, 8};
    const std::uint8_t actual[] = {s.timeSetting1, s.timeSetting2, s.timeSetting3, s.optionFlag1,
                                   s.optionFlag2,  s.optionFlag3,  s.optionFlag4,  s.optionFlag5,
                                   s.ipOption,     s.optionChoice1, s.iopEnabled,  s.timeSetting4,
                                   s.timeSetting5};
    EXPECT_EQ(std::memcmp(actual, expected, sizeof expected), 0);
    EXPECT_EQ(s.killDecodeSourceId, 0u);
    EXPECT_EQ(s.killDecodeEnabled, 0);
    EXPECT_EQ(s.gpsMode, 3);
    EXPECT_EQ(s.privateMessageRetryTimer, 37);

    const TWO_TONE_SIGNAL_DATA& two = m_config->m_TwoToneSignalling;
    // In memory order: nine option flags, numberChoice, setting1 (10), then three list choices.
    const std::uint8_t twoExpected[] = {1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 10, 0, 0, 0};
    EXPECT_EQ(std::memcmp(&two, twoExpected, sizeof twoExpected), 0);
    const FIVE_TONE_SIGNAL_DATA& five = m_config->m_FiveToneSignalling;
    const std::uint8_t fiveExpected[] = {0, 0, 10, 25, 5, 0, 1, 5, 5, 3, 0, 0};
    EXPECT_EQ(std::memcmp(&five, fiveExpected, sizeof fiveExpected), 0);

    // PDT only for the PDT models with a trunking sub-type.
    struct Case
    {
        const char16_t* model;
        std::uint8_t subType;
        int protocol;
    };
    // Name and sub-type must both fit. QV065 gets PDT with 0x12 but not with 0x02, and QV005 does
    // not get it even with 0x12.
    const Case cases[] = {
        {u"QV065", 0x12, 1}, {u"QL665(E)", 0x14, 1}, {u"ZN395Q", 0x12, 1},
        {u"QV065", 0x02, 0}, {u"QV005", 0x12, 0},    {u"QV445", 0x14, 0},
    };
    for (const Case& c : cases) {
        // The range constructor narrows each char16_t to char, which is enough for these plain
        // ASCII model names.
        SCOPED_TRACE(std::string(c.model, c.model + std::char_traits<char16_t>::length(c.model)));
        SelectRadio({c.model, c.subType, 2, 0, 136.0, 174.0, 0, 253});
        // The defaults are applied again after each SelectRadio because an existing configuration
        // does not follow the globals by itself. Protocol and radio ID change together.
        m_config->SetDefaultSignallingBlocks();
        EXPECT_EQ(m_config->m_DigitalSignalling.digitalProtocol, c.protocol);
        EXPECT_EQ(m_config->m_DigitalSignalling.radioId, c.protocol == 1 ? 80020200u : 1u);
    }
}

TEST_F(SignallingTest, DigitalNodeBytes)
{
    DIGITAL_SIGNAL_DATA& s = m_config->m_DigitalSignalling;
    s.radioId = 0x01020304;
    std::memset(s.ipAddressText, 0, sizeof s.ipAddressText);
    std::memcpy(s.ipAddressText, "10.20.30.40", 11);
    // Distinct values show where each setting lands: settings 1 to 3 go to bytes 20 to 22, but
    // setting 5 goes to byte 23 and setting 4 to byte 25, after the option byte.
    s.timeSetting1 = 0x11;
    s.timeSetting2 = 0x12;
    s.timeSetting3 = 0x13;
    s.timeSetting4 = 0x14;
    s.timeSetting5 = 0x15;
    s.optionFlag1 = 1;
    s.optionFlag2 = 0;
    s.optionFlag3 = 1;
    s.optionFlag4 = 0;
    s.optionFlag5 = 1;
    s.optionChoice1 = 2;
    s.ipOption = 1;
    s.iopEnabled = 1;  // not stored
    s.killDecodeEnabled = 1;
    s.gpsMode = 4;
    s.digitalProtocol = 0;
    s.privateMessageRetryTimer = 50;
    s.killDecodeSourceId = 0xA1B2C3D4;

    CTreeFile image = WriteBlocks(*m_config);
    // Integers are stored low byte first. Option byte: options 1, 3 and 5 give 0x15, choice 2
    // shifted by 5 gives 0x40 and the IP option 0x80, together 0xD5. Byte 26: kill decode 1, mode
    // 4 shifted by 1 gives 8, and the set bits 4-5 give 0x30, together 0x39.
    const std::vector<std::uint8_t> expected = {
        0x04, 0x03, 0x02, 0x01,                                       // radio ID
        '1', '0', '.', '2', '0', '.', '3', '0', '.', '4', '0', 0, 0, 0, 0, 0,  // IP text
        0x11, 0x12, 0x13, 0x15,                                       // timers A, B, C, E
        0xD5,  // options 1, 3, 5; choice 2 in bits 5-6; IP option in bit 7
        0x14,  // count D
        0x39,  // kill decode, GPS mode 4 in bits 1-3, bits 4-5 set, protocol 0
        50,    // retry timer
        0xD4, 0xC3, 0xB2, 0xA1,                                       // kill source
    };
    EXPECT_EQ(NodeData(image, "/3/1"), expected);

    // A PDT-capable model stores protocol 1 in bits 6-7 and the protocol in
    // byte 27 in place of the retry timer.
    SelectRadio({u"QV465", 0x12, 4, 0, 136.0, 174.0, 0, 253});
    // The protocol in memory is 0, yet bits 6-7 must come out as 1 (0x39 plus 0x40 is 0x79). The
    // bits are thus fixed for such a model and the real protocol is found in byte 27, so the retry
    // timer of 50 is not stored.
    s.digitalProtocol = 0;
    CTreeFile pdt = WriteBlocks(*m_config);
    std::vector<std::uint8_t> pdtExpected = expected;
    pdtExpected[26] = 0x79;
    pdtExpected[27] = 0;
    EXPECT_EQ(NodeData(pdt, "/3/1"), pdtExpected);
}

TEST_F(SignallingTest, DigitalLoaderRepairsAndVersionThresholds)
{
    // Input is the radio, the format version and the three variable bytes; the last four columns
    // are the values expected after loading.
    struct Case
    {
        const char* what;
        const char16_t* model;
        std::uint8_t subType;
        int version;
        std::uint8_t byte24, byte26, byte27;
        int gps, protocol, retry, choice;
    };
    // Bits of byte 26: bit 0 kill decode, bits 1-3 GPS mode, bits 6-7 protocol.
    constexpr auto B26 = [](int gps, int protocol) {
        // 0x30 keeps bits 4-5 set as the writer does. B26(5, 0) is 0x30 plus 0x0A, that is 0x3A.
        return static_cast<std::uint8_t>(0x30 | (gps << 1) | (protocol << 6));
    };
    // Modes 6 and 7 become 3, and mode 5 becomes 1 below version 242. Up to 226 byte 27 is the
    // protocol and the retry timer gets 37; from 227 the protocol comes from byte 26, and byte 27
    // is a retry timer kept within 14 to 70 and otherwise replaced by 37. Choice bits count from
    // 164 on: 0xFF then gives 3, while 0x9F has those bits clear and gives 0.
    const Case cases[] = {
        {"mode 5 below 242", u"QV005", 4, 241, 0xFF, B26(5, 0), 40, 1, 0, 40, 3},
        {"mode 5 from 242", u"QV005", 4, 242, 0xFF, B26(5, 0), 40, 5, 0, 40, 3},
        {"mode 6", u"QV005", 4, 253, 0xFF, B26(6, 0), 40, 3, 0, 40, 3},
        {"mode 7", u"QV005", 4, 155, 0xFF, B26(7, 0), 40, 3, 0, 37, 0},
        {"mode 4 kept", u"QV005", 4, 241, 0xFF, B26(4, 0), 40, 4, 0, 40, 3},
        {"226: protocol from byte 27", u"QV005", 4, 226, 0x9F, B26(2, 0), 1, 2, 1, 37, 0},
        {"226: protocol above 1", u"QV005", 4, 226, 0x9F, B26(2, 1), 7, 2, 0, 37, 0},
        {"227: protocol from byte 26", u"QV005", 4, 227, 0x9F, B26(2, 1), 1, 2, 1, 37, 0},
        {"227: retry 14", u"QV005", 4, 227, 0x9F, B26(2, 0), 14, 2, 0, 14, 0},
        {"227: retry 70", u"QV005", 4, 227, 0x9F, B26(2, 0), 70, 2, 0, 70, 0},
        {"227: retry 13", u"QV005", 4, 227, 0x9F, B26(2, 0), 13, 2, 0, 37, 0},
        {"227: retry 71", u"QV005", 4, 227, 0x9F, B26(2, 0), 71, 2, 0, 37, 0},
        {"PDT model: protocol from byte 27", u"QV065", 0x12, 253, 0xFF, B26(3, 0), 1, 3, 1, 55, 3},
        {"PDT model: protocol above 1", u"QV065", 0x12, 253, 0xFF, B26(3, 1), 9, 3, 0, 55, 3},
        {"PDT name, sub-type 4", u"QV065", 0x04, 253, 0xFF, B26(3, 1), 20, 3, 1, 20, 3},
        {"choice below 164", u"QV005", 4, 163, 0xFF, B26(3, 0), 40, 3, 0, 37, 0},
        {"choice from 164", u"QV005", 4, 164, 0xFF, B26(3, 0), 40, 3, 0, 37, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SelectRadio({c.model, c.subType, 4, 0, 136.0, 174.0, 0, 253});
        // Set after SelectRadio, whose own last argument is 253, so that the version of the case
        // is the one in force.
        g_nFileFormatVersion = c.version;
        // 55 is neither the default 37 nor a byte 27 used in the table. Finding it afterwards
        // proves that the loader left the timer alone, as it does for PDT models.
        m_config->m_DigitalSignalling.privateMessageRetryTimer = 55;  // what memory held
        // Values out of range are repaired, not refused, so the read has to succeed in every case.
        ASSERT_TRUE(ReadDigital(DigitalRecord(c.byte24, c.byte26, c.byte27)));
        const DIGITAL_SIGNAL_DATA& s = m_config->m_DigitalSignalling;
        EXPECT_EQ(s.gpsMode, c.gps);
        EXPECT_EQ(s.digitalProtocol, c.protocol);
        EXPECT_EQ(s.privateMessageRetryTimer, c.retry);
        EXPECT_EQ(s.optionChoice1, c.choice);
    }
}

TEST_F(SignallingTest, DigitalLoaderReadsEveryFieldAndKeepsIopOption)
{
    // 0x2A has bits 1 and 3 set for options 2 and 4, and bit 5 for choice 1. 0x31 has bit 0 set
    // for kill decode, with GPS mode and protocol 0.
    std::vector<std::uint8_t> data = DigitalRecord(0x2A, 0x31, 30);  // options 2, 4; choice 1; kill decode
    // Bytes 0 to 3 are 0x12345678 with the low byte first; the text starts at byte 4 and ends
    // early with a zero.
    const std::uint8_t head[] = {0x78, 0x56, 0x34, 0x12, 'a', 'b', 'c', 0};
    std::memcpy(data.data(), head, sizeof head);
    data[20] = 1;
    data[21] = 2;
    data[22] = 3;
    data[23] = 4;
    data[25] = 5;
    // The top bit is set, so a sign or byte-order mistake in the 32-bit read would show.
    const std::uint8_t kill[] = {0x01, 0x00, 0x00, 0x80};
    std::memcpy(data.data() + 28, kill, sizeof kill);
    // The default is 0, so the 1 found after loading can only be the value already in memory.
    m_config->m_DigitalSignalling.iopEnabled = 1;

    ASSERT_TRUE(ReadDigital(data));
    const DIGITAL_SIGNAL_DATA& s = m_config->m_DigitalSignalling;
    EXPECT_EQ(s.radioId, 0x12345678u);
    EXPECT_STREQ(s.ipAddressText, "abc");
    // Text offset 8 is record byte 12. These bytes are still 0xFF, which shows that the loader
    // copies all 16 bytes and does not stop at the terminator after "abc".
    EXPECT_EQ(std::memcmp(s.ipAddressText + 8, data.data() + 12, 8), 0);  // carried whole
    EXPECT_EQ(s.timeSetting1, 1);
    EXPECT_EQ(s.timeSetting2, 2);
    EXPECT_EQ(s.timeSetting3, 3);
    EXPECT_EQ(s.timeSetting5, 4);
    EXPECT_EQ(s.timeSetting4, 5);
    const std::uint8_t flags[] = {s.optionFlag1, s.optionFlag2, s.optionFlag3, s.optionFlag4,
                                  s.optionFlag5, s.ipOption};
    const std::uint8_t flagsExpected[] = {0, 1, 0, 1, 0, 0};
    EXPECT_EQ(std::memcmp(flags, flagsExpected, sizeof flags), 0);
    EXPECT_EQ(s.optionChoice1, 1);
    EXPECT_EQ(s.killDecodeEnabled, 1);
    EXPECT_EQ(s.killDecodeSourceId, 0x80000001u);
    EXPECT_EQ(s.iopEnabled, 1);  // not in the file: kept
}

TEST_F(SignallingTest, MissingNodesGiveDefaultsAndShortNodesFail)
{
    // A PDT model is chosen so that the defaults, protocol 1 and ID 80020200, differ from those
    // SetUp applied for QV005.
    SelectRadio({u"QV465Id", 0x12, 4, 0, 136.0, 174.0, 0, 253});
    // Values that are not defaults are planted first; otherwise a reader that did nothing would
    // pass too.
    m_config->m_DigitalSignalling.radioId = 77;
    m_config->m_TwoToneSignalling.setting1 = 99;
    m_config->m_FiveToneSignalling.numberChoice = 99;
    std::memset(m_config->m_Personalities, 0, sizeof m_config->m_Personalities);
    // An image with neither group 3 nor list 7. A missing node counts as success with defaults,
    // unlike a node that is present but too short.
    ImageBuilder empty;
    m_config->m_pFile = &empty.Image();
    EXPECT_TRUE(m_config->ReadDigitalSignalling());
    EXPECT_TRUE(m_config->ReadTwoToneSignalling());
    EXPECT_TRUE(m_config->ReadFiveToneSignalling());
    EXPECT_TRUE(m_config->ReadPersonalities());
    EXPECT_EQ(m_config->m_DigitalSignalling.digitalProtocol, 1);
    EXPECT_EQ(m_config->m_DigitalSignalling.radioId, 80020200u);
    EXPECT_EQ(m_config->m_TwoToneSignalling.setting1, 10);
    EXPECT_EQ(m_config->m_FiveToneSignalling.numberChoice, 10);
    EXPECT_EQ(m_config->m_Personalities[0].number, 1);
    EXPECT_EQ(m_config->m_Personalities[1].unusedFlag, 0xFF);

    struct Case
    {
        std::uint16_t id;
        std::size_t size;
        bool (CMachineData::*reader)();
    };
    // Each size is one byte below what the reader needs: 32 for the digital block, 16 for the two
    // analogue ones.
    const Case cases[] = {
        {1, 31, &CMachineData::ReadDigitalSignalling},
        {2, 15, &CMachineData::ReadTwoToneSignalling},
        {3, 15, &CMachineData::ReadFiveToneSignalling},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ImageBuilder builder;
        builder.Data(builder.Group(builder.Root(), 3), c.id, std::vector<std::uint8_t>(c.size, 0));
        // The builder lasts for one round only; the pointer is replaced in the next round before
        // it is used, and cleared after the loop.
        m_config->m_pFile = &builder.Image();
        // get() is needed because unique_ptr has no ->* operator for member pointers.
        EXPECT_FALSE((m_config.get()->*c.reader)());
    }
    m_config->m_pFile = nullptr;
}

TEST_F(SignallingTest, AnalogBlockBytesAndReadBack)
{
    TWO_TONE_SIGNAL_DATA& two = m_config->m_TwoToneSignalling;
    // The first eight flags fill byte 0 from bit 0 upwards: 1, 4 and 128 give 0x85. The ninth no
    // longer fits there and is stored outside that byte.
    const std::uint8_t twoFlags[] = {1, 0, 1, 0, 0, 0, 0, 1, 1};
    std::memcpy(two.optionFlags, twoFlags, sizeof twoFlags);
    two.numberChoice = 127;
    two.setting1 = 200;
    two.listChoice1 = 3;
    two.listChoice2 = 4;
    two.listChoice3 = 5;
    FIVE_TONE_SIGNAL_DATA& five = m_config->m_FiveToneSignalling;
    // Copied over the struct in memory order: list choices 1 and 2 come first, then numberChoice
    // (32); the option flag and list choice 3 come last. In byte 10, flag 1 and choice 0 with the
    // unused bits set give 0xFD.
    const std::uint8_t fiveValues[] = {0, 7, 32, 100, 11, 12, 13, 14, 15, 40, 1, 0};
    std::memcpy(&five, fiveValues, sizeof fiveValues);

    CTreeFile mdc = WriteBlocks(*m_config);
    const std::vector<std::uint8_t> twoExpected = {0x85, 0xFF, 127, 200, 3, 4, 5, 0xFF, 0xFF,
                                                   0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(NodeData(mdc, "/3/2"), twoExpected);
    // TreeFileFindNode returns 0 when the path does not exist.
    EXPECT_EQ(TreeFileFindNode(&mdc, "/3/3"), 0u);

    // Only the region changes. The same configuration now yields /3/3 in place of /3/2, although
    // both blocks are filled in memory.
    g_nSignalRegion = 2;
    CTreeFile fiveTone = WriteBlocks(*m_config);
    // Byte 0: list choice 1 in bit 0; byte 10: option flag in bit 0, list choice 3 in bit 1.
    const std::vector<std::uint8_t> fiveExpected = {0xFE, 7,  32,   100,  11,   12,   13,   14,
                                                    15,   40, 0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(NodeData(fiveTone, "/3/3"), fiveExpected);
    EXPECT_EQ(TreeFileFindNode(&fiveTone, "/3/2"), 0u);

    // A fresh object, so matching values must come from the images. The region is still 2 while
    // the two-tone block is read: the reader looks for its node and does not refuse because of the
    // region.
    std::unique_ptr<CMachineData> loaded(new CMachineData);
    loaded->m_pFile = &mdc;
    ASSERT_TRUE(loaded->ReadTwoToneSignalling());
    loaded->m_pFile = &fiveTone;
    ASSERT_TRUE(loaded->ReadFiveToneSignalling());
    loaded->m_pFile = nullptr;
    EXPECT_EQ(std::memcmp(&loaded->m_TwoToneSignalling, &two, sizeof two), 0);
    EXPECT_EQ(std::memcmp(&loaded->m_FiveToneSignalling, &five, sizeof five), 0);
    EXPECT_EQ(loaded->m_FiveToneSignalling.listChoice2, 7);  // choice B survives
}

TEST_F(SignallingTest, PersonalityDefaultsPerFamily)
{
    const PERSONALITY_DATA& mdc = m_config->m_Personalities[0];
    EXPECT_EQ(mdc.unusedFlag, 0);
    EXPECT_EQ(mdc.number, 1);
    EXPECT_EQ(mdc.decodeKind, 1);
    EXPECT_EQ(mdc.pttTelegram, 0xFF);
    for (std::uint8_t on : mdc.decodeSelect)
        EXPECT_EQ(on, 0);

    // Changing the region does not touch existing personalities; the defaults have to be set again
    // to get the 5-tone form.
    g_nSignalRegion = 2;
    m_config->SetDefaultPersonalities();
    const PERSONALITY_DATA& five = m_config->m_Personalities[0];
    const std::uint8_t expected[] = {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0,
                                     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0, 1};
    EXPECT_EQ(std::memcmp(&five, expected, sizeof expected), 0);
    // Only slot 0 holds a default personality. The other 63 are filled with 0xFF throughout, which
    // also makes unusedFlag 0xFF and so marks them unused.
    for (int slot = 1; slot < 64; ++slot) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&m_config->m_Personalities[slot]);
        for (std::size_t i = 0; i < sizeof(PERSONALITY_DATA); ++i)
            ASSERT_EQ(bytes[i], 0xFF) << "slot " << slot;
    }
}

TEST_F(SignallingTest, PersonalityRecordBytes)
{
    // Slot index 4 holds personality number 5; numbers run one ahead of the index.
    PERSONALITY_DATA& p = m_config->m_Personalities[4];
    p.unusedFlag = 0;
    p.pttMode = 2;
    p.pttModeOption = 1;
    p.pttTelegram = 100;
    p.pttSecondTelegram = 0;
    // Covers all four mode values. A mode takes the two low bits of its byte with the others set,
    // so 0 to 3 become 0xFC to 0xFF.
    const std::uint8_t modes[] = {0, 1, 2, 3, 1, 0};
    const std::uint8_t telegrams[] = {1, 2, 3, 4, 5, 128};
    std::memcpy(p.keyFunction, modes, 6);
    std::memcpy(p.keyTelegram, telegrams, 6);
    p.extraTelegram1 = 9;
    p.extraTelegram2 = 0;
    p.keyOption = 1;
    std::memset(p.decodeSelect, 0, sizeof p.decodeSelect);
    // Flags 0 and 7 share the first decode byte (0x81), while flag 9 is bit 1 of the second
    // (0x02). Unused bits are 0 here, not 1 as in the mode bytes.
    p.decodeSelect[0] = 1;
    p.decodeSelect[7] = 1;
    p.decodeSelect[9] = 1;
    p.extraChoice = 2;
    p.extraFlag = 1;
    p.decodeKind = 0;
    p.number = 5;

    CTreeFile image = WriteBlocks(*m_config);
    const auto children = ChildData(image, "/7");
    ASSERT_EQ(children.size(), 2u);  // personality 1 (default) and 5
    // First byte: mode 2 in bits 0-1 and its option 1 in bits 2-3 give 6, and the set upper bits
    // make 0xF6.
    const std::vector<std::uint8_t> expected = {
        0xF6, 100, 0,  0xFF,                                               // modes, telegrams A, B
        0xFC, 1,   0xFD, 2, 0xFE, 3, 0xFF, 4, 0xFD, 5, 0xFC, 128,          // entries 1..6
        9,    0,   0xFF, 5,                                                // C, D, option, slot
        0x81, 0x02, 0xFE, 5, 0,                                            // decode, options, number, family
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    };
    EXPECT_EQ(children[1], expected);
    const std::uint32_t list = TreeFileFindNode(&image, "/7");
    // The node handle doubles as the byte offset of its header in the image. The stored count
    // covers the used slots only, not all 64.
    EXPECT_EQ(TreeNodeHeaderFromBytes(image.Bytes().data() + list).childCount, 2);

    // The 5-tone family stores no decode family.
    g_nSignalRegion = 2;
    CTreeFile fiveTone = WriteBlocks(*m_config);
    // 0xFF is written although decodeKind is 0 in memory.
    EXPECT_EQ(ChildData(fiveTone, "/7")[1][24], 0xFF);
}

TEST_F(SignallingTest, PersonalityLoaderPlacesByNumber)
{
    // Builds a valid record where the marker tells two children with the same number apart. The
    // slot byte is 0 on purpose, so a loader that placed records by it would fail the test.
    auto child = [](std::uint8_t number, std::uint8_t marker) {
        std::vector<std::uint8_t> data(32, 0xFF);
        data[1] = marker;    // telegram A
        data[19] = 0;        // the slot byte is not read
        data[23] = number;
        data[24] = 0;        // decode family
        return data;
    };

    // The order is mixed and number 3 occurs twice: a record goes to index number minus 1,
    // whatever its position in the list.
    ASSERT_TRUE(ReadPersonalities({child(64, 1), child(3, 2), child(3, 3)}));
    EXPECT_EQ(m_config->m_Personalities[63].number, 64);
    EXPECT_EQ(m_config->m_Personalities[63].unusedFlag, 0);
    EXPECT_EQ(m_config->m_Personalities[2].pttTelegram, 3);  // the later one replaces
    EXPECT_EQ(m_config->m_Personalities[2].decodeKind, 0);
    EXPECT_EQ(m_config->m_Personalities[0].unusedFlag, 0xFF);  // default personality gone

    g_nSignalRegion = 2;
    ASSERT_TRUE(ReadPersonalities({child(2, 7)}));
    // The record does carry 0 in byte 24, so 0xFF shows that the loader skips that byte in region
    // 2.
    EXPECT_EQ(m_config->m_Personalities[1].decodeKind, 0xFF);  // 5-tone family: not read

    // The two values just outside the valid range 1 to 64.
    const std::uint8_t badNumbers[] = {0, 65};
    for (std::uint8_t number : badNumbers) {
        SCOPED_TRACE(number);
        // The good child comes first, so slot 0 is already filled when the bad number stops the
        // load; nothing is rolled back.
        EXPECT_FALSE(ReadPersonalities({child(1, 1), child(number, 1)}));
        EXPECT_EQ(m_config->m_Personalities[0].unusedFlag, 0);  // read before the failure
    }
    std::vector<std::uint8_t> shortChild(31, 0xFF);
    // The number is valid, which leaves the length of 31 bytes as the only reason to fail.
    shortChild[23] = 1;
    EXPECT_FALSE(ReadPersonalities({shortChild}));
}

TEST_F(SignallingTest, PersonalityListWithoutValidChildFails)
{
    ImageBuilder builder;
    const std::uint32_t list = builder.Group(builder.Root(), 7, 1);
    // Creates a child and clears it again, so the list exists without a usable entry. That must
    // fail, whereas an image with no /7 at all loads the default personality.
    const std::uint32_t cleared = TreeFileCreateNode(&builder.Image(), list, kTreeModeChild, 1, 32, 0);
    ASSERT_EQ(TreeFileClearNode(&builder.Image(), cleared), 0);
    m_config->m_pFile = &builder.Image();
    EXPECT_FALSE(m_config->ReadPersonalities());
    ImageBuilder noChild;
    // The second way to the same result: a list that never had a child.
    noChild.Group(noChild.Root(), 7);
    m_config->m_pFile = &noChild.Image();
    EXPECT_FALSE(m_config->ReadPersonalities());
    m_config->m_pFile = nullptr;
}

TEST_F(SignallingTest, SaveLoadSaveIsByteIdentical)
{
    struct Case
    {
        const char16_t* model;
        std::uint8_t subType;
        int region;
    };
    // Covers both analogue families and both uses of byte 27, as retry timer and as PDT protocol.
    const Case cases[] = {{u"QV005", 0x04, 4}, {u"QV465", 0x12, 2}, {u"QL665", 0x14, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.subType));
        SelectRadio({c.model, c.subType, c.region, 0, 136.0, 174.0, 0, 253});
        std::unique_ptr<CMachineData> first(new CMachineData);
        first->SetDefaultSignallingBlocks();
        first->SetDefaultPersonalities();
        DIGITAL_SIGNAL_DATA& s = first->m_DigitalSignalling;
        s.radioId = 123456;
        // Values that loading at version 253 leaves alone: mode 5 is valid from 242 on, and 66
        // lies within 14 to 70. A repaired value would make the second image differ.
        s.gpsMode = 5;
        s.optionChoice1 = 3;
        s.privateMessageRetryTimer = 66;
        first->m_FiveToneSignalling.listChoice2 = 9;
        first->m_TwoToneSignalling.optionFlags[8] = 1;
        for (int slot : {9, 40, 63}) {
            PERSONALITY_DATA& p = first->m_Personalities[slot];
            // Setting every byte to 1 gives each field a value that fits even a one-bit place in
            // the record. The fields that must differ are set afterwards.
            std::memset(&p, 1, sizeof p);
            p.unusedFlag = 0;
            // The loader places records by number, so it has to be index plus 1 for the
            // personality to return to its slot.
            p.number = static_cast<std::uint8_t>(slot + 1);
            p.pttTelegram = static_cast<std::uint8_t>(slot);
        }

        CTreeFile saved = WriteBlocks(*first);
        std::unique_ptr<CMachineData> second(new CMachineData);
        second->m_pFile = &saved;
        ASSERT_TRUE(second->ReadDigitalSignalling());
        ASSERT_TRUE(c.region == 2 ? second->ReadFiveToneSignalling() : second->ReadTwoToneSignalling());
        ASSERT_TRUE(second->ReadPersonalities());
        second->m_pFile = nullptr;
        CTreeFile again = WriteBlocks(*second);
        // Images are compared, not structs, because some fields are not stored, such as iopEnabled
        // or the retry timer of a PDT model.
        EXPECT_EQ(saved.Bytes(), again.Bytes());
        EXPECT_EQ(second->m_DigitalSignalling.radioId, 123456u);
        EXPECT_EQ(second->m_Personalities[40].pttTelegram, 40);
    }
}

TEST_F(SignallingTest, WholeFileCarriesTheBlocksOfTheFamily)
{
    SelectRadio({u"QV005", 0x04, 4, 0, 136.0, 174.0, 0, 253});
    // SaveImage writes the whole configuration, so everything needs defaults here, not just the
    // blocks set up by the fixture.
    m_config->SetDefaults();
    m_config->m_DigitalSignalling.radioId = 4242;
    m_config->m_TwoToneSignalling.setting1 = 77;
    m_config->m_Personalities[1] = m_config->m_Personalities[0];
    // The copy of slot 0 still carries number 1 and would replace the first personality on
    // loading.
    m_config->m_Personalities[1].number = 2;
    CTreeFile image;
    ASSERT_TRUE(m_config->SaveImage(image));
    EXPECT_NE(TreeFileFindNode(&image, "/3/1"), 0u);
    EXPECT_NE(TreeFileFindNode(&image, "/3/2"), 0u);
    EXPECT_EQ(TreeFileFindNode(&image, "/3/3"), 0u);
    EXPECT_EQ(ChildData(image, "/7").size(), 2u);

    // Another model and region are selected before loading. setting1 defaults to 10, so the 77
    // below shows that the two-tone block is still taken from the file.
    SelectRadio({u"QV465", 0x12, 2, 0, 136.0, 174.0, 0, 253});
    std::unique_ptr<CMachineData> loaded(new CMachineData);
    ASSERT_TRUE(loaded->LoadImage(image));
    EXPECT_EQ(loaded->m_DigitalSignalling.radioId, 4242u);
    EXPECT_EQ(loaded->m_TwoToneSignalling.setting1, 77);
    EXPECT_EQ(loaded->m_Personalities[1].number, 2);
}

} // namespace
