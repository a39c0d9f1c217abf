// The upkeep after a CSV import or a template paste replaced tables
// (ImportRefs): the general settings' markers of the digital signalling's
// options follow the record a template brought, so that the file saved
// reads back as it is; a configuration whose references all hold is left as
// it is.
#include <gtest/gtest.h>

#include <memory>

#include "common/Globals.h"
#include "model/ImportRefs.h"
#include "model/MachineData.h"
#include "model/ModelGroups.h"
#include "model/TreeFile.h"
#include "support/ModelSupport.h"

namespace {

// A new configuration of the selected radio as its saved file reads back;
// null when the save or the load fails.
std::unique_ptr<CMachineData> NewConfigurationAsRead()
{
    auto fresh = std::make_unique<CMachineData>();
    fresh->SetDefaults();
    CTreeFile first;
    auto md = std::make_unique<CMachineData>();
    if (!fresh->SaveImage(first))
        return nullptr;
    CTreeFile read(first.Bytes());
    return md->LoadImage(read) ? std::move(md) : nullptr;
}

TEST(ImportRefs, TheSignallingMarkersFollowThePastedOptions)
{
    ConfigGlobalsGuard globals;
    SelectRadio({u"QL625", 4, 4, 0, 136.0, 174.0, RadioKindForModel(u"QL625")});
    // A new configuration, as its file reads back, holds nothing a page
    // repairs.
    const auto md = NewConfigurationAsRead();
    ASSERT_NE(md, nullptr);
    CTreeFile image;
    ASSERT_TRUE(md->SaveImage(image));
    EXPECT_TRUE(ImportRefs::UpholdAfterReplacing(*md, g_byRadioSubType).Empty());
    CTreeFile same;
    ASSERT_TRUE(md->SaveImage(same));
    EXPECT_TRUE(same.Bytes() == image.Bytes()) << "the upkeep changed a configuration whose references hold";

    // The pasted signalling record switches option 3 and the kill decode
    // on, and option 3 off again.
    for (const std::uint8_t on : {std::uint8_t{1}, std::uint8_t{0}}) {
        SCOPED_TRACE(static_cast<int>(on));
        md->m_DigitalSignalling.optionFlag3 = on;
        md->m_DigitalSignalling.killDecodeEnabled = 1;
        ImportRefs::UpholdAfterReplacing(*md, g_byRadioSubType);
        EXPECT_EQ(md->m_GeneralSettings.digital_switch_a, on != 0 ? 0xA5 : 0x5A);
        EXPECT_EQ(md->m_GeneralSettings.digital_switch_b, 0xA5);
        // The file saved now reads back as it was written.
        CTreeFile saved;
        ASSERT_TRUE(md->SaveImage(saved));
        auto back = std::make_unique<CMachineData>();
        CTreeFile read(saved.Bytes());
        ASSERT_TRUE(back->LoadImage(read));
        EXPECT_EQ(back->m_DigitalSignalling.optionFlag3, on);
        EXPECT_EQ(back->m_DigitalSignalling.killDecodeEnabled, 1);
        CTreeFile again;
        ASSERT_TRUE(back->SaveImage(again));
        EXPECT_TRUE(again.Bytes() == saved.Bytes());
    }
}

// Channels a paste or an import left naming a phone system that is not in
// use (the template's own systems stayed behind, or the model has none) name
// none, as a load reads them; a system in use stays named, and the file
// saved then reads back as it is.
TEST(ImportRefs, AChannelNamingAPhoneSystemNotInUseNamesNone)
{
    ConfigGlobalsGuard globals;
    // QV445 holds phone system 1 by default; QV005 has no phone systems.
    const struct
    {
        const char16_t* model;
        int number;
        int after;
    } cases[] = {{u"QV445", 1, 1}, {u"QV445", 5, 0}, {u"QV445", 31, 0}, {u"QV445", 0xFF, 0}, {u"QV005", 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.model[2] == u'4' ? "QV445" : "QV005") << " system " << c.number);
        SelectRadio({c.model, 4, 4, 0, 136.0, 174.0, RadioKindForModel(c.model)});
        // A new configuration as its file reads back.
        const auto md = NewConfigurationAsRead();
        ASSERT_NE(md, nullptr);
        // Channel 1 is digital, channel 2 analog (which has no such field).
        ASSERT_EQ(md->m_Channels[0].mode, 0);
        ASSERT_EQ(md->m_Channels[1].mode, 1);
        md->m_Channels[0].phoneSystem = static_cast<std::uint8_t>(c.number);
        md->m_Channels[1].phoneSystem = 5;
        const TableSet changed = ImportRefs::UpholdAfterReplacing(*md, g_byRadioSubType);
        EXPECT_EQ(changed.Intersects({ModelTable::DigitalChannels}), c.after != c.number);
        EXPECT_EQ(md->m_Channels[0].phoneSystem, c.after);
        EXPECT_EQ(md->m_Channels[1].phoneSystem, 5);
        EXPECT_TRUE(ImportRefs::UpholdAfterReplacing(*md, g_byRadioSubType).Empty());

        CTreeFile saved;
        ASSERT_TRUE(md->SaveImage(saved));
        auto back = std::make_unique<CMachineData>();
        CTreeFile read(saved.Bytes());
        ASSERT_TRUE(back->LoadImage(read));
        EXPECT_EQ(back->m_Channels[0].phoneSystem, c.after);
        CTreeFile again;
        ASSERT_TRUE(back->SaveImage(again));
        EXPECT_TRUE(again.Bytes() == saved.Bytes());
    }
}

} // namespace
