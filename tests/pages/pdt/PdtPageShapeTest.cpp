// What every trunking page of the library shares, as one table over its
// pages on a PDT configuration: opening and closing without an edit, and
// closing after a save with no edit since, leave the modified flag as it
// was; Escape-free pages close through their close button.
#include <gtest/gtest.h>

#include <QPushButton>

#include <functional>
#include <memory>

#include "pages/base/FormHelpers.h"
#include "pages/pdt/Pdt1343SchemeFrm.h"
#include "pages/pdt/PdtClusterListFrm.h"
#include "pages/pdt/PdtCommonContactFrm.h"
#include "pages/pdt/PdtContactFrm.h"
#include "pages/pdt/PdtDialModeFrm.h"
#include "pages/pdt/PdtMoniGroupListFrm.h"
#include "shell/PageCommands.h"
#include "PdtFixture.h"

namespace {

using namespace pdt_test;

struct PAGE_CASE
{
    const char* name;
    std::function<CPageBase*()> make;
    int closeId;
};

const PAGE_CASE kPages[] = {
    {"contacts", [] { return new CPdtContactFrm; }, CPdtPageBase::kIdOk},
    {"dial mode", [] { return new CPdtDialDialModeFrm; }, CPdtPageBase::kIdClose},
    {"1343 scheme", [] { return new CPdt1343SchemeFrm; }, CPdtPageBase::kIdOk},
    {"group-list order", [] { return new CPdtContactClusterListFrm; }, CPdtPageBase::kIdClose},
    {"monitor groups", [] { return new CPdtMoniGroupListFrm; }, CPdtPageBase::kIdOk},
    {"common contacts", [] { return new CPdtCommonContactFrm; }, CPdtPageBase::kIdClose},
};

class PdtPageShape : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = g_PdtListSelector;
        g_PdtListSelector = 1;
        // A monitor group and a common contact, so those pages show records.
        PutGroupList(config.md().m_PdtMonitorGroups[0], 1, u"Moni 1", {1});
        config.md().m_PdtMonitorGroups[0].member_list_flag = 1;
        config.md().m_PdtCommonContacts[0].contact_slot = 1;
    }
    void TearDown() override { g_PdtListSelector = saved; }
    std::unique_ptr<CPageBase> Open(const PAGE_CASE& c)
    {
        std::unique_ptr<CPageBase> page(c.make());
        page->resize(900, 600);
        page->show();
        page->InitialUpdate();
        return page;
    }

    LanguageScope language;
    ScriptedPrompts prompts;
    PdtConfig config;
    std::uint8_t saved = 0;
};

TEST_F(PdtPageShape, OpeningAndClosingWithoutAnEditKeepTheFlag)
{
    for (const PAGE_CASE& c : kPages) {
        SCOPED_TRACE(c.name);
        for (bool flag : {false, true}) {
            g_bConfigModified = flag;
            std::unique_ptr<CPageBase> page = Open(c);
            EXPECT_FALSE(page->PageCaption().empty());
            page->PageDeactivated();
            page->PageActivated();
            page->PageDeactivated();
            page->PageClosing();
            EXPECT_EQ(g_bConfigModified, flag);
        }
        // After a save (a new snapshot), a close with no edit since.
        g_bConfigModified = false;
        std::unique_ptr<CPageBase> page = Open(c);
        page->TakeSnapshot();
        Form::Ctl<QPushButton>(page.get(), c.closeId)->click();
        EXPECT_TRUE(page->HasClosed());
        EXPECT_FALSE(g_bConfigModified);
        EXPECT_TRUE(prompts.MessageTexts().isEmpty());
    }
}

} // namespace
