// What the PDT pages write beside the records they show is seen as a change
// when the page closes: the fixed channels page's hunting limits, the
// contacts and lists a new dial mode or fleet size gives their defaults, and
// the contacts a batch adds.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstring>
#include <functional>
#include <memory>

#include "pages/base/FormHelpers.h"
#include "pages/pdt/Pdt1343SchemeFrm.h"
#include "pages/pdt/PdtContactFrm.h"
#include "pages/pdt/PdtDialDialModeFrm.h"
#include "pages/pdt/PdtScanFixChFrm.h"
#include "support/ScopedEnv.h"
#include "PdtFixture.h"

namespace {

using namespace pdt_test;

class FixedChannelsHunting : public ::testing::Test
{
protected:
    void SetUp() override { g_bConfigModified = false; }
    void TearDown() override { page.reset(); }
    void Open()
    {
        page = std::make_unique<CPdtScanFixChFrm>();
        page->resize(900, 800);
        page->show();
        page->activateWindow();
        page->InitialUpdate();
        QApplication::processEvents();
    }

    LanguageScope language;
    ScriptedPrompts prompts;
    ScopedEnv plainNumbers{"LC_ALL", "C"};
    PdtConfig config;
    std::unique_ptr<CPdtScanFixChFrm> page;
};

TEST_F(FixedChannelsHunting, TypedLimitsAreStoredAndMarkTheChange)
{
    struct Case
    {
        int id;
        const char* typed;
        bool leave;  // the box is left before the page closes
        std::uint16_t PDT_HUNT_PARAM_DATA::*field;
        std::uint16_t stored;
    } cases[] = {
        {CPdtScanFixChFrm::kIdFirstChannel, "12", true, &PDT_HUNT_PARAM_DATA::first_channel, 12},
        {CPdtScanFixChFrm::kIdFirstChannel, "34", false, &PDT_HUNT_PARAM_DATA::first_channel, 34},
        {CPdtScanFixChFrm::kIdLastChannel, "999", true, &PDT_HUNT_PARAM_DATA::last_channel, 999},
        {CPdtScanFixChFrm::kIdLastChannel, "1500", false, &PDT_HUNT_PARAM_DATA::last_channel, 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.typed);
        config.md().SetDefaults();
        g_bConfigModified = false;
        Open();
        auto* edit = Form::Ctl<QLineEdit>(page.get(), c.id);
        ASSERT_NE(edit, nullptr);
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        if (c.leave)
            Leave(edit);
        page->close();
        page.reset();
        EXPECT_TRUE(g_bConfigModified);
        EXPECT_EQ(config.md().m_PdtScanSettings.hunting.*c.field, c.stored);
    }
    // A visit without an edit leaves both the flag and the block.
    config.md().SetDefaults();
    g_bConfigModified = false;
    const PDT_HUNT_PARAM_DATA before = config.md().m_PdtScanSettings.hunting;
    Open();
    QTest::mouseClick(Form::Ctl<QLineEdit>(page.get(), CPdtScanFixChFrm::kIdFirstChannel), Qt::LeftButton);
    page->close();
    EXPECT_FALSE(g_bConfigModified);
    EXPECT_TRUE(SameBytes(before, config.md().m_PdtScanSettings.hunting));
}

// Pages whose edits rewrite tables beside their own block.
class OutsideWrites : public ::testing::Test
{
protected:
    void TearDown() override { page.reset(); }
    template <class PAGE>
    PAGE* Open()
    {
        auto p = std::make_unique<PAGE>();
        PAGE* raw = p.get();
        page = std::move(p);
        page->resize(900, 700);
        page->show();
        page->activateWindow();
        page->InitialUpdate();
        QApplication::processEvents();
        return raw;
    }
    QComboBox* List(int id) { return Form::Ctl<QComboBox>(page.get(), id); }
    // Chooses another entry of a list and then the one it showed.
    void ThereAndBack(int id)
    {
        QComboBox* list = List(id);
        ASSERT_NE(list, nullptr);
        const int shown = list->currentIndex();
        list->setCurrentIndex(shown == 0 ? 1 : 0);
        list->setCurrentIndex(shown);
    }

    LanguageScope language;
    ScriptedPrompts prompts;
    ScopedEnv plainNumbers{"LC_ALL", "C"};
    PdtConfig config;
    OpenPagesScope others{{}};
    std::unique_ptr<CPageBase> page;
};

TEST_F(OutsideWrites, TablesRewrittenBesideThePagesBlockMarkTheChange)
{
    CMachineData& md = config.md();
    // The page's own block as it was when the page opened.
    PDT_DIAL_MODE_DATA dialMode{};
    struct Case
    {
        const char* what;
        std::function<void()> edit;
        // What the edit reached; the page's own block may be back as it was.
        std::function<bool()> reached;
    };
    const Case cases[] = {
        {"dial mode: another mode and back gives the contacts and lists their defaults",
         [&] {
             Open<CPdtDialDialModeFrm>();
             ThereAndBack(CPdtDialDialModeFrm::kIdMode);
         },
         [&] {
             return SameBytes(dialMode, md.m_PdtDialMode) && AllFF(md.m_PdtContacts[1])
                    && AllFF(md.m_PdtMonitorGroups[0]);
         }},
        {"1343 scheme: another fleet size and back gives the contacts and lists their defaults",
         [&] {
             Open<CPdt1343SchemeFrm>();
             ThereAndBack(CPdt1343SchemeFrm::kIdFleetSize);
         },
         [&] { return AllFF(md.m_PdtContacts[1]) && AllFF(md.m_PdtMonitorGroups[0]); }},
        {"contacts: a batch of three added",
         [&] {
             CPdtContactFrm* contacts = Open<CPdtContactFrm>();
             Form::Ctl<QLineEdit>(contacts, CPdtContactFrm::kIdStart)->setText("80020950");
             Form::Ctl<QLineEdit>(contacts, CPdtContactFrm::kIdCount)->setText("3");
             Form::Ctl<QPushButton>(contacts, CPdtContactFrm::kIdBatchAdd)->click();
             ASSERT_EQ(contacts->Grid()->Rows(), 6);
         },
         [&] { return md.m_PdtContacts[4].number == 80020952u && md.m_PdtContactRows[4] == 5; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        md.SetDefaults();
        PutContact(md, 2, 2, 80020901, 1);
        PutGroupList(md.m_PdtMonitorGroups[0], 1, u"Moni", {1});
        dialMode = md.m_PdtDialMode;
        g_bConfigModified = false;
        c.edit();
        page->close();
        page.reset();
        EXPECT_TRUE(c.reached());
        EXPECT_TRUE(g_bConfigModified);
    }
}

} // namespace
