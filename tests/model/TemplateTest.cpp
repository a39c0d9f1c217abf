/*
 * Exercises saving part of a radio configuration as a template file and pasting it into another
 * configuration. Most of the work goes through CMachineData::SaveTemplate and LoadTemplate: a
 * configuration is built by Select, edited, saved to a temporary folder, then loaded into a second
 * one or opened as a tree whose nodes are checked. The model, band and modified flag live in
 * globals shared by both configurations, so a source has to be saved before Select is called for a
 * target of another model. Whole-state checks compare configuration images byte for byte, both to
 * prove that a refused paste left no trace and to show that a pasted configuration saves the same
 * template again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <tuple>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/TextIdsCommon.h"
#include "common/TextIdsModel.h"
#include "common/LangText.h"
#include "common/Globals.h"
#include "model/MachineData.h"
#include "model/TreeFile.h"
#include "support/ModelImage.h"
#include "support/ModelSupport.h"
#include "support/LanguageScope.h"
#include "support/TempDir.h"

namespace {

// A file that cannot be opened gives an empty vector, not an error, so the callers assert that the
// save succeeded before they read.
std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates, so one path can be reused for contents of different lengths; an empty vector leaves
// an empty file, which is one of the rejected cases below.
void WriteAll(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The whole configuration as a configuration file image, to compare two
// states of it byte for byte.
std::vector<std::uint8_t> Snapshot(CMachineData& config)
{
    CTreeFile image;
    EXPECT_TRUE(config.SaveImage(image));
    return image.Bytes();
}

// Gives each test its own temporary folder and puts the modified flag back afterwards. Select
// works on globals as well as on the object it returns, so the last call decides which model and
// band are current for every configuration alive.
class TemplateTest : public ::testing::Test
{
protected:
    // LoadTemplate sets this global and the tests clear it by hand, so the value found at
    // construction is put back for whatever test runs next.
    void TearDown() override { g_bConfigModified = m_modified; }

    // The defaults of a model with the given model code, band 400..470 MHz.
    static std::unique_ptr<CMachineData> Select(const char16_t* model, std::uint8_t subType)
    {
        // The globals are set before SetDefaults so that the defaults are made for this model and
        // band. They are overwritten on each call: a test that wants another band must change them
        // after Select, not before.
        g_strRadioModel = model;
        g_byRadioSubType = subType;
        g_nSignalRegion = 4;
        g_nRadioKind = 0;
        g_nRadioFreqNo = 3;
        g_dRadioMinRxFreq = 400.0;
        g_dRadioMaxRxFreq = 470.0;
        auto config = std::make_unique<CMachineData>();
        config->SetDefaults();
        return config;
    }

    // The text may be at most `units` long, or the copy runs past the field. For "Pasted ch" in 17
    // units, units 0 to 8 hold the text, unit 9 the zero and units 10 to 16 stay 0xFFFF; a text
    // that fills the field exactly gets no zero.
    static void SetName(char16_t* field, std::size_t units, std::u16string_view text)
    {
        // As the records keep texts: the text, an end mark, 0xFFFF units.
        std::fill(field, field + units, char16_t{0xFFFF});
        std::copy(text.begin(), text.end(), field);
        if (text.size() < units)
            field[text.size()] = 0;
    }

    // Uses EXPECT and not ASSERT because a fatal assertion returns without a value, which a
    // function returning a tree cannot do. After a failure the test therefore goes on with
    // whatever the tree holds.
    CTreeFile SaveAndOpen(CMachineData& config, const std::string& name)
    {
        const auto path = m_dir / name;
        EXPECT_TRUE(config.SaveTemplate(path.u16string()));
        CTreeFile image;
        EXPECT_TRUE(image.LoadFromFile(path.u16string()));
        return image;
    }

    ConfigGlobalsGuard m_guard;
    // Read while the fixture is constructed, before the test body can change the flag; gtest
    // builds a new fixture for each test.
    bool m_modified = g_bConfigModified;
    TempDir m_dir;
};

// Saves a template for three model codes and checks which nodes it holds. The lists are compared
// as vectors, so the order of the children counts as well as their presence.
TEST_F(TemplateTest, LayoutFollowsTheModelCode)
{
    struct Case
    {
        // Code 4 is the conventional layout, 18 adds nodes 20 and 21, and 50 adds further children
        // below those two.
        std::uint8_t code;
        std::vector<std::uint16_t> rootChildren;
        std::vector<std::uint16_t> scanChildren;
    };
    const Case cases[] = {
        {4, {1, 3, 10, 12, 11, 8}, {}},
        {18, {1, 3, 10, 12, 11, 8, 20, 21}, {2}},
        {50, {1, 3, 10, 12, 11, 8, 20, 21}, {2, 3, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        auto config = Select(u"QV465", c.code);
        CTreeFile image = SaveAndOpen(*config, "t.tat");
        EXPECT_EQ(ChildIds(image, "/"), c.rootChildren);
        // Expected empty for code 4, whose template has no node 20 at all.
        EXPECT_EQ(ChildIds(image, "/20/3"), c.scanChildren);
        EXPECT_EQ(ChildIds(image, "/3"), std::vector<std::uint16_t>{1});
        EXPECT_EQ(ChildIds(image, "/12"), std::vector<std::uint16_t>{1});
        EXPECT_EQ(ChildIds(image, "/8"), (std::vector<std::uint16_t>{1, 11, 5, 6, 13, 14, 15}));
        // Of the three codes only 18 and 50 pass this test; for 4 the root list above already
        // proves that nodes 20 and 21 are absent.
        if (c.code > 15) {
            EXPECT_EQ(ChildIds(image, "/20"), (std::vector<std::uint16_t>{5, 3}));
            EXPECT_EQ(ChildIds(image, "/20/5"), (std::vector<std::uint16_t>{1, 4}));
            // Node 21 has a third child, also numbered 21, for code 50 only.
            const std::vector<std::uint16_t> system = c.code == 50 ? std::vector<std::uint16_t>{3, 20, 21}
                                                         : std::vector<std::uint16_t>{3, 20};
            EXPECT_EQ(ChildIds(image, "/21"), system);
        }
    }
}

// Builds the 256 bytes of node /1 by hand and compares the whole record, so a stray write to a
// byte with no meaning here fails the test too.
TEST_F(TemplateTest, NodeOneCarriesMarkerBandAndVersion)
{
    auto config = Select(u"QV465", 50);
    CTreeFile image = SaveAndOpen(*config, "t.tat");
    const std::uint32_t node = TreeFileFindNode(&image, "/1");
    ASSERT_NE(node, 0u);
    std::uint8_t data[256];
    ASSERT_EQ(TreeFileReadNodeData(&image, node, data, sizeof data), 256);

    std::uint8_t expected[256];
    // Starts from the unset state, 0xFF, then clears the first 32 bytes. The marker below needs
    // only eight of them; bytes 8 to 31 must remain zero.
    std::memset(expected, 0xFF, sizeof expected);
    std::memset(expected, 0, 32);
    const char marker[] = "A55A";
    // Each character takes two bytes, low byte first. The high bytes are already zero from the
    // memset, so the record begins 'A', 0, '5', 0, '5', 0, 'A', 0.
    for (int i = 0; i < 4; ++i)
        expected[2 * i] = static_cast<std::uint8_t>(marker[i]);
    // The band limits are whole MHz, low byte first: 400 is 0x0190, stored as 0x90 0x01, and 470
    // is 0x01D6, stored as 0xD6 0x01.
    expected[32] = 400 & 0xFF;
    expected[33] = 400 >> 8;
    expected[34] = 470 & 0xFF;
    expected[35] = 470 >> 8;
    // The band number, 3 as Select sets it.
    expected[36] = 3;
    const char version[] = "V2.53";
    // Five characters fill bytes 80 to 89 and the end mark takes 90 and 91. The high bytes are
    // written explicitly here because this area was filled with 0xFF; what follows byte 91 stays
    // unset.
    for (int i = 0; i < 5; ++i) {
        expected[80 + 2 * i] = static_cast<std::uint8_t>(version[i]);
        expected[81 + 2 * i] = 0;
    }
    expected[90] = 0;
    expected[91] = 0;
    EXPECT_EQ(std::memcmp(data, expected, sizeof data), 0);
}

// Pastes into a target that differs from the source both inside and outside the template's
// sections, then checks that the first kind was replaced and the second was not.
TEST_F(TemplateTest, PasteCarriesTheSubsetAndNothingElse)
{
    // Source: a code-50 configuration with edits in template sections.
    auto source = Select(u"QV465", 50);
    SetName(source->m_Channels[0].name, 17, u"Pasted ch");
    SetName(source->m_PdtContacts[0].name, 18, u"Pasted pdt");
    SetName(source->m_MptWork.contacts[0].name, 16, u"Pasted mpt");
    const auto first = m_dir / "first.tat";
    ASSERT_TRUE(source->SaveTemplate(first.u16string()));

    // Target: same model, another band, with edits outside the template.
    g_nRadioFreqNo = 0;
    auto target = Select(u"QV465", 50);
    // Select has just put band 3 (400 to 470) in place, so the other band is set afterwards, in
    // the record and in the globals alike. Without this the band checks below would pass even if
    // the paste carried no band.
    target->m_RadioInfo.band_lower = 136;
    target->m_RadioInfo.band_upper = 174;
    target->m_RadioInfo.band_index = 0;
    g_dRadioMinRxFreq = 136.0;
    g_dRadioMaxRxFreq = 174.0;
    g_nRadioFreqNo = 0;
    SetName(target->m_Channels[0].name, 17, u"Old ch");
    // These edits move the records away from the defaults. The source still holds defaults there,
    // so a paste that copied too much would show as a difference.
    target->m_Personalities[0].pttMode ^= 1;
    target->m_Keys.long_press_a = 7;
    target->m_GeneralSettings.display_option_a = 2;
    // The source names only contact 0. This second contact has to disappear, which tells a
    // replaced list from a merged one.
    SetName(target->m_MptWork.contacts[1].name, 16, u"Kept?");

    // Copies taken after the edits and before the paste; the memcmp checks below measure against
    // them.
    const PERSONALITY_DATA personalities = target->m_Personalities[0];
    const KEY_SETTINGS_DATA keys = target->m_Keys;
    const GENERAL_SETTINGS_DATA general = target->m_GeneralSettings;
    const auto pdtNetwork = target->m_PdtNetwork;
    const auto encryption = target->m_EncryptionKeys;
    const auto timers = target->m_MptWork.timers;

    g_bConfigModified = false;
    // Starts at a value the load does not report, so the 0 checked below proves that LoadTemplate
    // wrote it.
    int message = -1;
    ASSERT_TRUE(target->LoadTemplate(first.u16string(), &message));
    EXPECT_EQ(message, 0);
    EXPECT_TRUE(g_bConfigModified);

    // The template's sections and band.
    EXPECT_EQ(std::u16string(target->m_Channels[0].name), u"Pasted ch");
    EXPECT_EQ(std::u16string(target->m_PdtContacts[0].name), u"Pasted pdt");
    EXPECT_EQ(std::u16string(target->m_MptWork.contacts[0].name).substr(0, 10), u"Pasted mpt");
    EXPECT_EQ(target->m_MptWork.contacts[1].call_type, 0xFF) << "contacts are replaced as a whole";
    EXPECT_EQ(target->m_RadioInfo.band_lower, 400);
    EXPECT_EQ(target->m_RadioInfo.band_index, 3);
    EXPECT_EQ(g_dRadioMinRxFreq, 400.0);
    EXPECT_EQ(g_dRadioMaxRxFreq, 470.0);
    EXPECT_EQ(g_nRadioFreqNo, 3);

    // Everything else as it was.
    EXPECT_EQ(std::memcmp(&target->m_Personalities[0], &personalities, sizeof personalities), 0);
    EXPECT_EQ(std::memcmp(&target->m_Keys, &keys, sizeof keys), 0);
    EXPECT_EQ(std::memcmp(&target->m_GeneralSettings, &general, sizeof general), 0);
    EXPECT_EQ(std::memcmp(&target->m_PdtNetwork, &pdtNetwork, sizeof pdtNetwork), 0);
    EXPECT_EQ(std::memcmp(&target->m_EncryptionKeys, &encryption, sizeof encryption), 0);
    EXPECT_EQ(std::memcmp(&target->m_MptWork.timers, &timers, sizeof timers), 0);

    // Saved again, the pasted configuration gives the same template.
    const auto second = m_dir / "second.tat";
    ASSERT_TRUE(target->SaveTemplate(second.u16string()));
    // Compares the files byte for byte, which also covers template sections that the field checks
    // above do not look at.
    EXPECT_EQ(ReadAll(first), ReadAll(second));
}

// The template comes from another model name and another model code, and the load still succeeds.
// The target's identity must survive in the globals and in its radio information record.
TEST_F(TemplateTest, PasteKeepsTheModel)
{
    auto source = Select(u"QV465", 50);
    const auto path = m_dir / "t.tat";
    ASSERT_TRUE(source->SaveTemplate(path.u16string()));

    // Comes after the save because Select replaces the model globals under which the source was
    // made.
    auto target = Select(u"QV065", 18);
    ASSERT_TRUE(target->LoadTemplate(path.u16string()));
    EXPECT_EQ(g_strRadioModel, u"QV065");
    EXPECT_EQ(g_byRadioSubType, 18);
    EXPECT_EQ(g_nSignalRegion, 4);
    EXPECT_EQ(std::u16string(target->m_RadioInfo.model_name).substr(0, 5), u"QV065");
}

// A rejected or failing paste leaves the configuration, the globals and the
// modified flag exactly as they were.
TEST_F(TemplateTest, FailedPasteChangesNothing)
{
    auto source = Select(u"QV465", 50);
    // Makes the good template differ from the target's defaults, so a section pasted before a
    // refusal would show in the snapshot.
    SetName(source->m_Channels[0].name, 17, u"Pasted ch");
    const auto good = m_dir / "good.tat";
    ASSERT_TRUE(source->SaveTemplate(good.u16string()));
    const std::vector<std::uint8_t> goodBytes = ReadAll(good);

    // A template whose channels node is damaged after /1 and the digital
    // lists have been read: /12/1 holds a 4-byte channel.
    const auto damaged = m_dir / "damaged.tat";
    {
        CTreeFile image;
        // WriteTemplateRadioInfo is passed only a node number, so the tree it writes into is set
        // here. The pointer is cleared again before `image` goes out of scope, or the source would
        // keep the address of a destroyed object.
        source->m_pFile = &image;
        // Builds a tree with a valid /1, so that the file passes the marker check and the load
        // fails only later, once sections are being read.
        const std::uint32_t root = TreeFileCreateNode(&image, 0, kTreeModeChild, 0, 4, 35);
        const std::uint8_t zero[4] = {};
        ASSERT_EQ(CMachineData::WriteNodeData(&image, root, zero, 4), 4);
        ASSERT_TRUE(source->WriteTemplateRadioInfo(root));
        const std::uint32_t group = TreeFileCreateNode(&image, root, kTreeModeChild, 12, 0, 2);
        const std::uint32_t list = TreeFileCreateNode(&image, group, kTreeModeChild, 1, 0, 1);
        const std::uint32_t channel = TreeFileCreateNode(&image, list, kTreeModeChild, 1, 4, 0);
        ASSERT_EQ(CMachineData::WriteNodeData(&image, channel, zero, 4), 4);
        source->m_pFile = nullptr;
        ASSERT_TRUE(image.SaveToFile(damaged.u16string()));
    }
    struct Case
    {
        const char* name;
        std::vector<std::uint8_t> bytes;
        int message;
    };
    std::vector<std::uint8_t> wrongMarker = goodBytes;
    {
        CTreeFile image(goodBytes);
        const std::uint32_t node = TreeFileFindNode(&image, "/1");
        ASSERT_NE(node, 0u);
        std::uint8_t data[256];
        ASSERT_EQ(TreeFileReadNodeData(&image, node, data, 256), 256);
        // Byte 2 is the low byte of the second marker character, so "A55A" becomes "AX5A" while
        // the rest of the file stays valid.
        data[2] = 'X';
        ASSERT_EQ(CMachineData::WriteNodeData(&image, node, data, 256), 256);
        wrongMarker = image.Bytes();
    }
    // The first three are turned away with the rejection text. The last is recognised as a
    // template and fails while being read: the load returns false, yet the message is 0.
    const Case cases[] = {
        {"wrong marker", wrongMarker, CMachineData::kTemplateRejectedTextId},
        {"configuration file, not a template", Snapshot(*source), CMachineData::kTemplateRejectedTextId},
        {"empty file", {}, CMachineData::kTemplateRejectedTextId},
        {"failing section", ReadAll(damaged), 0},
    };

    auto target = Select(u"QV465", 50);
    target->m_Keys.long_press_a = 7;
    g_dRadioMinRxFreq = 136.0;  // differs from the template's band
    g_nRadioFreqNo = 0;
    // Taken after the edits to the target and the globals, since it has to describe the state just
    // before the first attempt.
    const std::vector<std::uint8_t> before = Snapshot(*target);
    // The same target goes through each case without being rebuilt, so anything left behind by one
    // failure would also show in the cases after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = m_dir / "bad.tat";
        WriteAll(path, c.bytes);
        g_bConfigModified = false;
        int message = -1;
        EXPECT_FALSE(target->LoadTemplate(path.u16string(), &message));
        EXPECT_EQ(message, c.message);
        EXPECT_FALSE(g_bConfigModified);
        EXPECT_EQ(g_dRadioMinRxFreq, 136.0);
        EXPECT_EQ(g_nRadioFreqNo, 0);
        EXPECT_EQ(g_strRadioModel, u"QV465");
        EXPECT_EQ(Snapshot(*target), before);
    }
    // A path that is no readable file is refused with why.
    std::filesystem::create_directory(m_dir / "folder.tat");
    // Each entry is a path and the text id that names the reason. On Linux /proc/self/mem can be
    // opened, but reading from its start fails because nothing is mapped at address 0, which gives
    // a read error without a faulty disk.
    const std::tuple<const char*, std::u16string, int> unreadable[] = {
        {"a missing file", (m_dir / "missing.tat").u16string(), TextId::FileReadCannotOpen},
        {"a folder", (m_dir / "folder.tat").u16string(), TextId::FileReadFolder},
        {"a file the disk fails to read", u"/proc/self/mem", TextId::FileReadDiskError},
    };
    for (const auto& [what, path, text] : unreadable) {
        SCOPED_TRACE(what);
        int message = -1;
        EXPECT_FALSE(target->LoadTemplate(path, &message));
        EXPECT_EQ(message, text);
        EXPECT_EQ(Snapshot(*target), before);
    }
}

// A template from another kind of model: a part the template does not hold
// leaves this configuration's own records as they were (they were replaced
// by defaults), a part it holds that this model does not use is not pasted;
// the report names both.
TEST_F(TemplateTest, PasteKeepsWhatTheTemplateLacksAndNamesWhatItDidNotBring)
{
    using Part = TEMPLATE_PART_DATA;
    LanguageScope language;
    struct Case
    {
        const char* what;
        const char16_t* sourceModel;
        std::uint8_t sourceCode;
        bool sourceNetwork2;  // the source had network 2 enabled
        const char16_t* targetModel;
        std::uint8_t targetCode;
        bool targetNetwork2;
        // The value expected in report.trunking. It follows the target and not the source: true
        // for the targets with code 18 or 50, false for those with code 4.
        bool trunking;
        // The expected parts in the order the report lists them, since the vectors are compared
        // whole. The second value of a part is the network number; it is left out for parts that
        // do not belong to one network.
        std::vector<Part> kept;
        // Parts the template holds but the target model has no use for. A conventional target
        // given a Tier III template, for example, reports five of them and keeps nothing.
        std::vector<Part> notUsed;
    } cases[] = {
        {"a conventional template into PDT", u"QV465", 4, false, u"QV465", 18, true, true,
         {{TextId::TemplatePartPdtContacts},
          {TextId::TemplatePartFixedChannels},
          {TextId::TemplatePartMptContacts, 1},
          {TextId::TemplatePartMptContacts, 2}},
         {}},
        {"a Tier III template into a conventional model", u"QV465", 50, true, u"QV465", 4, false, false, {},
         {{TextId::TemplatePartPdtContacts},
          {TextId::TemplatePartFixedChannels},
          {TextId::TemplatePartTierIIIChannels},
          {TextId::TemplatePartMptContactsAll},
          {TextId::TemplatePartMptFlexibleAll}}},
        {"a Tier III template into PDT", u"QV465", 50, false, u"QV465", 18, false, true, {},
         {{TextId::TemplatePartTierIIIChannels}, {TextId::TemplatePartMptFlexible, 1}}},
        {"a PDT template into Tier III", u"QV465", 18, false, u"QV465", 50, false, true,
         {{TextId::TemplatePartTierIIIChannels}, {TextId::TemplatePartMptFlexible, 1}}, {}},
        {"a PDT template of one network into PDT with two", u"QV465", 18, false, u"QV465", 18, true, true,
         {{TextId::TemplatePartMptContacts, 2}}, {}},
        {"a QV435 template into another model", u"QV435", 4, false, u"QV465", 4, false, false, {},
         {{TextId::TemplatePartTrainChannels}}},
        {"a PDT template into PDT", u"QV465", 18, false, u"QV465", 18, false, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto source = Select(c.sourceModel, c.sourceCode);
        // Index 1 is network 2. This is set before the save because it decides whether the
        // template brings that network's contacts: with it off, a target using two networks keeps
        // its own for network 2.
        source->m_MptNetworks.enabled[1] = c.sourceNetwork2 ? 1 : 0;
        SetName(source->m_Channels[0].name, 17, u"Pasted ch");
        const auto path = m_dir / "kinds.tat";
        ASSERT_TRUE(source->SaveTemplate(path.u16string()));

        auto target = Select(c.targetModel, c.targetCode);
        target->m_MptNetworks.enabled[1] = c.targetNetwork2 ? 1 : 0;
        // Gives the target records of its own, different from the defaults, so that "kept" can be
        // told from "reset to defaults".
        SetName(target->m_PdtContacts[0].name, 18, u"Own pdt");
        SetName(target->m_MptWork.contacts[0].name, 16, u"Own mpt 1");
        // Network 1's records are checked in m_MptWork and network 2's in m_MptSlots[1].
        SetName(target->m_MptSlots[1].contacts[0].name, 16, u"Own mpt 2");
        // Flipping bits of the first byte changes the record whatever its default is.
        reinterpret_cast<std::uint8_t*>(&target->m_PdtScanSettings.fixed_channels)[0] ^= 0x5A;
        reinterpret_cast<std::uint8_t*>(&target->m_MptWork.flexible_hunt[0])[0] ^= 0x5A;
        const auto pdtContacts = target->m_PdtContacts[0];
        const auto fixed = target->m_PdtScanSettings.fixed_channels;
        const auto mpt1 = target->m_MptWork.contacts[0];
        const auto mpt2 = target->m_MptSlots[1].contacts[0];
        const auto flexible = target->m_MptWork.flexible_hunt[0];

        TEMPLATE_PASTE_DATA report;
        int message = -1;
        ASSERT_TRUE(target->LoadTemplate(path.u16string(), &message, &report));
        EXPECT_EQ(message, 0);
        EXPECT_EQ(std::u16string(target->m_Channels[0].name), u"Pasted ch");
        EXPECT_EQ(report.trunking, c.trunking);
        EXPECT_EQ(report.keptAsTheyWere, c.kept);
        EXPECT_EQ(report.notUsedHere, c.notUsed);
        // The byte comparisons below run only for the parts a case lists as kept. A case with an
        // empty list, such as PDT into PDT, checks the report but none of these records.
        const auto keptPart = [&](const Part& part) {
            return std::find(c.kept.begin(), c.kept.end(), part) != c.kept.end();
        };
        if (keptPart({TextId::TemplatePartPdtContacts}))
            EXPECT_EQ(std::memcmp(&target->m_PdtContacts[0], &pdtContacts, sizeof pdtContacts), 0);
        if (keptPart({TextId::TemplatePartFixedChannels}))
            EXPECT_EQ(std::memcmp(&target->m_PdtScanSettings.fixed_channels, &fixed, sizeof fixed), 0);
        if (keptPart({TextId::TemplatePartMptContacts, 1}))
            EXPECT_EQ(std::memcmp(&target->m_MptWork.contacts[0], &mpt1, sizeof mpt1), 0);
        if (keptPart({TextId::TemplatePartMptContacts, 2}))
            EXPECT_EQ(std::memcmp(&target->m_MptSlots[1].contacts[0], &mpt2, sizeof mpt2), 0);
        if (keptPart({TextId::TemplatePartMptFlexible, 1}))
            EXPECT_EQ(std::memcmp(&target->m_MptWork.flexible_hunt[0], &flexible, sizeof flexible), 0);
        // The report in words: what came, what a template never carries,
        // and both lists.
        const std::u16string said = TemplatePasteMessage(report);
        // GetLangString is asked for the same texts again, so the check does not depend on
        // wording, only on the message containing them.
        EXPECT_NE(said.find(CLangText::GetLangString(TextId::TemplatePasteBrought)), std::u16string::npos);
        EXPECT_EQ(said.find(CLangText::GetLangString(c.trunking ? TextId::TemplatePasteKeptTrunking
                                                                 : TextId::TemplatePasteKept)) != std::u16string::npos,
                  true);
        // Needed for the search above to mean something: finding an empty string succeeds in any
        // text.
        EXPECT_FALSE(CLangText::GetLangString(TextId::TemplatePasteBrought).empty());
        // A placeholder still in the message would mean that a part was named without its network
        // number.
        EXPECT_EQ(said.find(u"%1"), std::u16string::npos);
        // A part with a network number is looked up with the number filled in, as a single digit:
        // network 2 gives the text "2". The others are looked up as they stand.
        for (const Part& part : c.kept)
            EXPECT_NE(said.find(part.network > 0 ? PlacedText(CLangText::GetLangString(part.textId),
                                                              {std::u16string(1, static_cast<char16_t>(u'0' + part.network))})
                                                 : CLangText::GetLangString(part.textId)),
                      std::u16string::npos);
    }
}

// The same pair of templates is offered to one QV435 configuration: the one without train channels
// is refused and changes nothing, the one with them is accepted.
TEST_F(TemplateTest, Qv435TakesOnlyTemplatesWithTrainChannels)
{
    auto other = Select(u"QV465", 4);
    const auto plain = m_dir / "plain.tat";
    ASSERT_TRUE(other->SaveTemplate(plain.u16string()));

    auto qv435 = Select(u"QV435", 4);
    const auto trains = m_dir / "trains.tat";
    ASSERT_TRUE(qv435->SaveTemplate(trains.u16string()));
    CTreeFile image;
    ASSERT_TRUE(image.LoadFromFile(trains.u16string()));
    // Child 3 is what sets this template apart; for QV465 the same node holds child 1 only.
    EXPECT_EQ(ChildIds(image, "/12"), (std::vector<std::uint16_t>{1, 3}));

    const std::vector<std::uint8_t> before = Snapshot(*qv435);
    int message = -1;
    EXPECT_FALSE(qv435->LoadTemplate(plain.u16string(), &message));
    EXPECT_EQ(message, CMachineData::kTemplateRejectedTextId);
    EXPECT_EQ(Snapshot(*qv435), before);
    // The variable still holds the rejection id from the refused load, so the 0 below shows that a
    // successful load overwrites it.
    EXPECT_TRUE(qv435->LoadTemplate(trains.u16string(), &message));
    EXPECT_EQ(message, 0);
}

// Covers saving over an existing file and onto targets that cannot be written.
TEST_F(TemplateTest, SaveReplacesTheFileOnlyWhenComplete)
{
    auto config = Select(u"QV465", 18);
    const auto path = m_dir / "t.tat";
    // Puts a three-byte file in the way, so that the size check below can tell a replaced file
    // from one left alone.
    WriteAll(path, {1, 2, 3});
    ASSERT_TRUE(config->SaveTemplate(path.u16string()));
    const std::vector<std::uint8_t> saved = ReadAll(path);
    EXPECT_GT(saved.size(), 3u);
    // No temporary file is left beside the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.Path()),
                            std::filesystem::directory_iterator()),
              1);

    // A target that cannot be written: false, and nothing changes.
    EXPECT_FALSE(config->SaveTemplate((m_dir / "no-such-folder" / "t.tat").u16string()));
    // A folder bearing the target's name must make the save fail and must still be a folder
    // afterwards, not be replaced by the file.
    std::filesystem::create_directory(m_dir / "folder.tat");
    EXPECT_FALSE(config->SaveTemplate((m_dir / "folder.tat").u16string()));
    EXPECT_TRUE(std::filesystem::is_directory(m_dir / "folder.tat"));
    // The template written earlier must have come through both failed saves unchanged.
    EXPECT_EQ(ReadAll(path), saved);
}

} // namespace
