// The repeater information page: what the repeater reported, shown from the
// document when the page opens and each time it is brought forward.
#include "pages/repeater/RepeaterInfo.h"
#include "RepeaterSettingsFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr int kInfoNode = 1;

class RepeaterInfoTest : public RepeaterSettingsTest
{
protected:
    static std::vector<std::u16string> Fields(const char16_t* dsp)
    {
        return {u"SN42", u"HW2", u"Linux4", u"ARM1", dsp, u"FPGA9", u"00:11:22:33:44:55"};
    }
};

} // namespace

TEST_F(RepeaterInfoTest, EmptyUntilReportedThenShowsTheReport)
{
    auto* page = OpenSettings<CRepeaterInfo>(kInfoNode);
    ASSERT_NE(page, nullptr);
    const int ids[] = {CRepeaterInfo::kIdSn,  CRepeaterInfo::kIdHardware, CRepeaterInfo::kIdLinux,
                       CRepeaterInfo::kIdArm, CRepeaterInfo::kIdDsp,      CRepeaterInfo::kIdFpga,
                       CRepeaterInfo::kIdMac};
    for (int id : ids) {
        EXPECT_TRUE(C<QLineEdit>(page, id)->text().isEmpty()) << id;
        EXPECT_FALSE(C<QLineEdit>(page, id)->isEnabled()) << id;
    }
    EXPECT_TRUE(page->StoreRepeaterPage());

    // A report whose DSP field was empty: "Unknown" once the page is brought
    // forward again.
    std::vector<std::u16string> fields = Fields(u"");
    ASSERT_TRUE(g_RepeaterData.SetDeviceInfo(fields));
    EXPECT_TRUE(C<QLineEdit>(page, CRepeaterInfo::kIdDsp)->text().isEmpty());
    ASSERT_EQ(RepeaterPages()->OpenRepeaterPage(kInfoNode, 0), 0);
    EXPECT_EQ(C<QLineEdit>(page, CRepeaterInfo::kIdDsp)->text(), "Unknown");
    EXPECT_EQ(C<QLineEdit>(page, CRepeaterInfo::kIdSn)->text(), "SN42");
    EXPECT_EQ(C<QLineEdit>(page, CRepeaterInfo::kIdMac)->text(), "00:11:22:33:44:55");

    // A new report reaches the open page through its reload.
    fields = Fields(u"DSP3");
    ASSERT_TRUE(g_RepeaterData.SetDeviceInfo(fields));
    page->ReloadRepeaterPage();
    EXPECT_EQ(C<QLineEdit>(page, CRepeaterInfo::kIdDsp)->text(), "DSP3");
    EXPECT_TRUE(page->StoreRepeaterPage());
}
