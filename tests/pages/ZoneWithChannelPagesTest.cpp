// A zone made on the zone page while a channel page is open too: the
// steps a new user takes (a saved configuration, a channel page opened
// without an edit, the zone page opened, an unused zone switched on by its
// tab, ticked in use, named, a digital channel added) and then a command
// that reads the configuration. The output holds the zone, the page still
// shows it, and after a save nothing counts as changed.
#include "common/Globals.h"
#include "common/PageCommandIds.h"
#include "common/controls/EntryList.h"
#include "common/controls/SubEdit.h"
#include "common/controls/SubTabCtrl.h"
#include "model/MachineData.h"
#include "model/SavedFileFixtures.h"
#include "pages/AllPages.h"
#include "pages/base/ListPair.h"
#include "pages/base/RecordPager.h"
#include "pages/channels/ZoneSettingFrm.h"
#include "model/ModelGroups.h"
#include "shell/DeviceCommands.h"
#include "shell/FileCommands.h"
#include "shell/MainFrame.h"
#include "shell/MainMenu.h"
#include "shell/PageHost.h"
#include "shell/PageRegistry.h"
#include "support/AllPagesScope.h"
#include "support/LanguageScope.h"
#include "support/MainFrameScope.h"
#include "support/ModelSupport.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

enum class Output
{
    Save,          // Save on the file's own path
    FirstSave,     // the first save of a configuration without a file
    TemplateCopy,  // template copy
};

struct ZONE_CASE_DATA
{
    const char* name;
    int channelPage;  // the page command opened first; 0 for none
    Output output;
};

// The case's name in test listings, not a dump of its bytes.
void PrintTo(const ZONE_CASE_DATA& c, std::ostream* os)
{
    *os << c.name;
}

const ZONE_CASE_DATA kCases[] = {
    {"ZonesAloneSave", 0, Output::Save},
    {"DigitalChannelsSave", ID_PAGE_DIGITAL_CHANNELS, Output::Save},
    {"AnalogChannelsSave", ID_PAGE_ANALOG_CHANNELS, Output::Save},
    {"DigitalChannelsFirstSave", ID_PAGE_DIGITAL_CHANNELS, Output::FirstSave},
    {"AnalogChannelsFirstSave", ID_PAGE_ANALOG_CHANNELS, Output::FirstSave},
    {"DigitalChannelsTemplateCopy", ID_PAGE_DIGITAL_CHANNELS, Output::TemplateCopy},
    {"AnalogChannelsTemplateCopy", ID_PAGE_ANALOG_CHANNELS, Output::TemplateCopy},
};

using main_frame_test::Settle;

void ClickBox(QCheckBox* box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect mark = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, mark.center());
}

struct ZONE_SEEN_DATA
{
    bool inUse = false;
    std::u16string name;
    std::vector<int> members;
};

ZONE_SEEN_DATA ZoneOf(const CMachineData& md, int index)
{
    const ZONE_DATA& z = md.m_Zones[index];
    ZONE_SEEN_DATA seen;
    seen.inUse = z.in_use == 0;
    for (int i = 0; i < 16 && z.name[i] != 0; ++i)
        seen.name.push_back(z.name[i]);
    if (seen.inUse)
        for (int i = 0; i < z.member_count && i < 128; ++i)
            seen.members.push_back(z.members[i]);
    return seen;
}

std::string Describe(const ZONE_SEEN_DATA& z)
{
    std::string text = z.inUse ? "in use, \"" : "unused, \"";
    text += QString::fromStdU16String(z.name).toStdString() + "\", members";
    for (int m : z.members)
        text += " " + std::to_string(m);
    return text;
}

class ZoneWithChannelPagesTest : public ::testing::TestWithParam<ZONE_CASE_DATA>
{
protected:
    saved_file_fixtures::FixtureScope scope;
    LanguageScope language{"zonepages"};
    TempDir dir{"zonepages"};
    ScriptedPrompts prompts;
    AllPagesScope registry;
    std::unique_ptr<CMachineData> data = std::make_unique<CMachineData>();
    main_frame_test::MainFrameScope frame;

    void SetUp() override
    {
        prompts.DismissUnscripted();
        SelectRadio({u"QV005", 4, 4, 0, 136.0, 174.0, RadioKindForModel(u"QV005")});
        data->SetDefaults();
        ASSERT_TRUE(main_frame_test::OpenAsSaved(*data, Saved()));
        frame.Make();
    }

    void TearDown() override
    {
        frame.Close();
    }

    fs::path Saved() const { return dir / "zone.dat"; }
    fs::path Out() const { return dir / "out.dat"; }
};

TEST_P(ZoneWithChannelPagesTest, TheZoneReachesTheOutputAndStaysShown)
{
    const ZONE_CASE_DATA& c = GetParam();
    if (c.channelPage != 0) {
        ASSERT_TRUE(frame->OnCommand(c.channelPage));
        Settle();
        ASSERT_NE(frame->PageHost()->ActivePage(), nullptr) << "the channel page did not open";
    }
    ASSERT_TRUE(frame->OnCommand(ID_PAGE_ZONES));
    Settle();
    auto* page = qobject_cast<CZoneSettingFrm*>(frame->PageHost()->FindPage("CZoneSettingFrm"));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(frame->PageHost()->ActivePage(), page);

    // The first zone of the shown tabs that is not in use, by a click on its tab.
    CSubTabCtrl* tabs = page->Pager()->Tabs();
    int tab = -1;
    for (int t = 0; t < tabs->count() && tab < 0; ++t)
        if (data->m_Zones[t].in_use != 0)
            tab = t;
    ASSERT_GE(tab, 0) << "every shown zone is in use";
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    Settle();
    ASSERT_EQ(tabs->currentIndex(), tab);
    const int zone = tab;  // the first page of tabs: tab t shows zone t + 1

    QCheckBox* inUse = page->Pager()->InUseCheck();
    ClickBox(inUse);
    Settle();
    ASSERT_TRUE(inUse->isChecked());
    page->NameEdit()->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(page->NameEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(page->NameEdit(), QStringLiteral("Field"));
    CEntryList* available = page->Lists()->Available();
    int row = -1;
    for (int r = 0; r < available->Count() && row < 0; ++r)
        if (available->Text(r).endsWith(QStringLiteral(":DChannel 1")) || available->Text(r) == "DChannel 1")
            row = r;
    ASSERT_GE(row, 0) << "DChannel 1 is not offered";
    const int channel = available->Data(row);
    available->SetCurrentRow(row);
    QTest::mouseClick(page->AddButton(), Qt::LeftButton);
    Settle();
    ASSERT_EQ(page->Lists()->Chosen()->Count(), 1);

    std::error_code ec;
    fs::remove(Out(), ec);
    switch (c.output) {
    case Output::Save:
        ASSERT_TRUE(frame->OnCommand(FileCommandId::kSave));
        break;
    case Output::FirstSave:
        g_CurrentFilePath.clear();
        prompts.AnswerFile(QString::fromStdString(Out().string()));
        ASSERT_TRUE(frame->OnCommand(FileCommandId::kSave));
        break;
    case Output::TemplateCopy:
        prompts.AnswerFile(QString::fromStdString(Out().string()));
        ASSERT_TRUE(frame->OnCommand(FileCommandId::kTemplateCopy));
        break;
    }
    Settle();

    // The page shows the zone as the user left it.
    EXPECT_TRUE(inUse->isChecked()) << "the zone page shows the zone unused after the command";
    EXPECT_EQ(page->NameEdit()->text(), QStringLiteral("Field"));
    EXPECT_EQ(page->Lists()->Chosen()->Count(), 1);

    const std::string expected = Describe({true, u"Field", {channel}});
    EXPECT_EQ(Describe(ZoneOf(*data, zone)), expected) << "the configuration";

    // The file the command wrote holds it.
    auto written = std::make_unique<CMachineData>();
    if (c.output == Output::TemplateCopy) {
        written->SetDefaults();
        ASSERT_TRUE(written->LoadTemplate(Out().u16string())) << "the template does not paste";
    } else {
        const fs::path path = c.output == Output::Save ? Saved() : Out();
        ASSERT_TRUE(written->LoadFile(path.u16string())) << "the saved file does not load";
    }
    EXPECT_EQ(Describe(ZoneOf(*written, zone)), expected) << "the file written";

    // After a save, nothing is left to save: closing the pages (as quitting
    // does) changes nothing and quitting asks nothing.
    const bool saved = c.output != Output::TemplateCopy;
    if (saved) {
        EXPECT_FALSE(g_bConfigModified) << "the save left a change behind";
    }
    frame->CloseAllPages();
    Settle();
    if (saved) {
        EXPECT_FALSE(g_bConfigModified) << "closing the pages after the save changed the configuration";
        EXPECT_EQ(Describe(ZoneOf(*data, zone)), expected) << "closing the pages changed the zone";
    } else {
        EXPECT_TRUE(g_bConfigModified) << "the zone made counts as no change";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ZoneWithChannelPagesTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ZONE_CASE_DATA>& info) { return info.param.name; });

} // namespace
