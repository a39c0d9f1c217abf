// What every registered page shares, run over the page registry: the page
// opens and closes without an edit leaving the configuration unmodified and
// its block unchanged; every form of the page gives back the record it shows
// and no row writes another row's field; every record pager pages to both
// ends and goes to a number. Page tests keep only their own rules.
#include "common/Globals.h"
#include "common/controls/SubTabCtrl.h"
#include "model/MachineData.h"
#include "pages/AllPages.h"
#include "pages/base/PageForm.h"
#include "pages/base/RecordPager.h"
#include "shell/PageBase.h"
#include "shell/PageCommands.h"
#include "shell/PageRegistry.h"
#include "shell/RepeaterPages.h"
#include "common/IniDocument.h"
#include "repeater/RepeaterData.h"
#include "support/FormChecks.h"
#include "support/LanguageScope.h"
#include "support/ModelSupport.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

struct SuiteResult
{
    std::vector<std::string> failures;
    int pages = 0;
    int forms = 0;
    int pagers = 0;
    std::set<std::string> opened; // the page classes opened
};

void CheckPager(const std::string& name, CRecordPager& pager, SuiteResult& result)
{
    ++result.pagers;
    auto fail = [&](const std::string& what) { result.failures.push_back(name + ": pager " + what); };
    pager.ShowFirstPage();
    if (!pager.HasPagingControls()) {
        // A pager without paging controls shows every record on one page of tabs.
        if (pager.LastPageFirst() != 0)
            fail("has records beyond its one page of tabs but no paging controls");
        if (pager.FirstShown() != 0 || pager.Current() != 0)
            fail("does not show the first record");
        return;
    }
    if (pager.FirstShown() != 0 || pager.Current() != 0 || pager.PreviousButton()->isEnabled())
        fail("does not show the first page");
    // Paging forward reaches the last page, whose next buttons are off.
    int steps = 0;
    while (pager.NextButton()->isEnabled() && steps++ < 1000)
        pager.ShowNextPage();
    if (pager.FirstShown() != pager.LastPageFirst() || pager.LastButton()->isEnabled())
        fail("does not page to the last page");
    // Back again.
    while (pager.PreviousButton()->isEnabled() && steps++ < 2000)
        pager.ShowPreviousPage();
    if (pager.FirstShown() != 0)
        fail("does not page back to the first page");
    // A number goes to its record; numbers outside the records change nothing.
    const int count = pager.LastPageFirst() + 1;
    if (!pager.GoToRecord(count) || pager.Current() != count - 1)
        fail("does not go to the first record of its last page");
    if (pager.Tabs()->currentIndex() != (count - 1) % pager.TabsPerPage())
        fail("does not select the tab of the record gone to");
    if (pager.GoToRecord(0) || pager.Current() != count - 1)
        fail("goes to record 0");
    pager.ShowFirstPage();
}

// Opens every page the command table names and the registry builds, and
// runs the shared checks over it.
SuiteResult RunSharedPageChecks()
{
    SuiteResult result;
    std::set<std::string> seen;
    for (const PAGE_COMMAND_DATA& row : PageCommandTable()) {
        const PAGE_OPEN_DATA open = CPageRegistry::Instance().Lookup(row.commandId);
        if (!open.factory || !seen.insert(open.slotKey).second)
            continue;
        const std::string name = open.slotKey;
        std::unique_ptr<CPageBase> page(open.factory());
        if (!page) {
            result.failures.push_back(name + ": the factory made no page");
            continue;
        }
        ++result.pages;
        result.opened.insert(name);
        g_bConfigModified = false;
        page->InitialUpdate();
        page->show();
        if (auto* formPage = dynamic_cast<IFormPage*>(page.get())) {
            for (const IFormPage::Bound& bound : formPage->PageForms()) {
                ++result.forms;
                const std::string failure = form_checks::CheckFormRoundTrip(*bound.form, bound.record);
                if (!failure.empty())
                    result.failures.push_back(name + ": form " + failure);
            }
        }
        for (CRecordPager* pager : page->findChildren<CRecordPager*>())
            CheckPager(name, *pager, result);
        page->PageClosing();
        if (page->BlockChangedSinceSnapshot())
            result.failures.push_back(name + ": closing without an edit changed its block");
        if (g_bConfigModified)
            result.failures.push_back(name + ": closing without an edit set the modified flag");
    }
    return result;
}

// The repeater document as text.
std::u16string RepeaterDocumentText()
{
    const int length = GetIniTextLength(g_pRepeaterIni);
    std::u16string text(static_cast<std::size_t>(std::max(length, 0)) + 1, u'\0');
    WriteIniToBuffer(g_pRepeaterIni, text.data(), static_cast<int>(text.size()));
    return text;
}

// Opens every registered repeater page (the device tree's node types and the
// first channel's editor) on a document made by FillDefaults, runs the shared
// form and pager checks, and closes it without an edit: the page's store
// leaves the repeater document as it was.
SuiteResult RunSharedRepeaterPageChecks()
{
    SuiteResult result;
    INI_DOCUMENT_DATA* const savedIni = g_pRepeaterIni;
    g_pRepeaterIni = ParseIniText(u"", u"");
    g_RepeaterData.FillDefaults();
    std::set<std::string> seen;
    for (int node = 1; node <= kRepeaterNodeFirstChannel; ++node) {
        const char* pageClass = RepeaterPageClass(node);
        if (pageClass == nullptr || !CPageRegistry::Instance().IsRegistered(pageClass) || !seen.insert(pageClass).second)
            continue;
        const std::string name = pageClass;
        std::unique_ptr<CPageBase> page(CPageRegistry::Instance().FactoryFor(name)());
        auto* repeaterPage = dynamic_cast<IRepeaterPage*>(page.get());
        if (!page || repeaterPage == nullptr) {
            result.failures.push_back(name + ": the factory made no repeater page");
            continue;
        }
        ++result.pages;
        result.opened.insert(name);
        if (node >= kRepeaterNodeFirstChannel)
            repeaterPage->SetRepeaterChannel(node - kRepeaterNodeFirstChannel, g_RepeaterChannels[0].type);
        const std::u16string before = RepeaterDocumentText();
        page->InitialUpdate();
        page->show();
        repeaterPage->ReloadRepeaterPage();
        if (auto* formPage = dynamic_cast<IFormPage*>(page.get())) {
            for (const IFormPage::Bound& bound : formPage->PageForms()) {
                ++result.forms;
                const std::string failure = form_checks::CheckFormRoundTrip(*bound.form, bound.record);
                if (!failure.empty())
                    result.failures.push_back(name + ": form " + failure);
            }
        }
        for (CRecordPager* pager : page->findChildren<CRecordPager*>())
            CheckPager(name, *pager, result);
        page->PageClosing();
        repeaterPage->StoreRepeaterPage();
        if (RepeaterDocumentText() != before)
            result.failures.push_back(name + ": closing without an edit changed the repeater document");
    }
    FreeRepeaterDocument();
    g_pRepeaterIni = savedIni;
    return result;
}

class PageSuiteTest : public ::testing::Test
{
protected:
    ConfigGlobalsGuard globals;
    LanguageScope language{"pagesuite"};
    ScriptedPrompts prompts;
    std::unique_ptr<CMachineData> data = std::make_unique<CMachineData>();
    CMachineData* savedData = g_pMachineData;

    void SetUp() override
    {
        data->SetDefaults();
        g_pMachineData = data.get();
        CPageRegistry::Instance().Clear();
    }
    void TearDown() override
    {
        CPageRegistry::Instance().Clear();
        g_pMachineData = savedData;
        g_bConfigModified = false;
    }
};

TEST_F(PageSuiteTest, EveryRegisteredPagePassesTheSharedChecks)
{
    RegisterAllPages();
    // A portable, a mobile, the model with phone systems and a model of the
    // page variants (the OBR menu).
    std::set<std::string> opened;
    for (const char16_t* model : {u"QV005", u"QL625", u"QV445", u"QV465"}) {
        SCOPED_TRACE(QString::fromUtf16(model).toStdString());
        g_strRadioModel = model;
        data = std::make_unique<CMachineData>();
        data->SetDefaults();
        g_pMachineData = data.get();
        const SuiteResult result = RunSharedPageChecks();
        opened.insert(result.opened.begin(), result.opened.end());
        const SuiteResult repeater = RunSharedRepeaterPageChecks();
        opened.insert(repeater.opened.begin(), repeater.opened.end());
        for (const std::string& f : repeater.failures)
            ADD_FAILURE() << f;
        EXPECT_GE(result.forms, 1);
        if (model == std::u16string_view(u"QV445")) {
            EXPECT_GE(result.forms, 2);
            EXPECT_GE(result.pagers, 1);
        }
        for (const std::string& f : result.failures)
            ADD_FAILURE() << f;
    }
    // The network command opens the regional network page while its marker
    // file is in the program folder.
    {
        const std::filesystem::path marker(AppFilePath(u"Pellavor.txt"));
        std::ofstream(marker) << "1";
        data = std::make_unique<CMachineData>();
        data->SetDefaults();
        g_pMachineData = data.get();
        const SuiteResult result = RunSharedPageChecks();
        std::error_code ec;
        std::filesystem::remove(marker, ec);
        EXPECT_TRUE(result.opened.count("CPdtNetPellavorFrm"));
        opened.insert(result.opened.begin(), result.opened.end());
        for (const std::string& f : result.failures)
            ADD_FAILURE() << "with the regional marker: " << f;
    }
    // The configuration's digital protocol PDT: the contacts command opens the
    // contact page in PDT numbering.
    {
        SCOPED_TRACE("PDT protocol");
        g_strRadioModel = u"QV465";
        data = std::make_unique<CMachineData>();
        data->SetDefaults();
        data->m_DigitalSignalling.digitalProtocol = 1;
        g_pMachineData = data.get();
        const SuiteResult result = RunSharedPageChecks();
        opened.insert(result.opened.begin(), result.opened.end());
        for (const std::string& f : result.failures)
            ADD_FAILURE() << f;
    }
    // The 5-tone signalling set: the DTMF system command opens the page in
    // the layout of that set.
    {
        SCOPED_TRACE("5-tone signalling set");
        g_strRadioModel = u"QV465";
        g_nSignalRegion = 2;
        data = std::make_unique<CMachineData>();
        data->SetDefaults();
        g_pMachineData = data.get();
        const SuiteResult result = RunSharedPageChecks();
        EXPECT_TRUE(result.opened.count("CDtmfSystem5TFrm"));
        opened.insert(result.opened.begin(), result.opened.end());
        for (const std::string& f : result.failures)
            ADD_FAILURE() << "in the 5-tone set: " << f;
    }
    // Every registered page is opened through a command for one of the models
    // or through a node of the repeater's device tree.
    for (const std::string& name : CPageRegistry::Instance().RegisteredClasses())
        EXPECT_TRUE(opened.count(name)) << name << " was never opened";
}

// A fixture page whose form binds one row to the wrong member.
struct FIXTURE_RECORD
{
    std::uint16_t gateway;
    std::uint16_t pause;
    std::uint8_t on;
};

FIXTURE_RECORD g_FixtureRecord{999, 2000, 1};

class CMisBoundFixtureFrm : public CPageBase, public IFormPage
{
public:
    std::vector<Bound> PageForms() override { return {{&m_Form, &g_FixtureRecord}}; }

protected:
    void OnInitialUpdate() override
    {
        AddSnapshotRecord(g_FixtureRecord);
        m_Form.Build(this, new QGridLayout(this));
        m_Form.Load(g_FixtureRecord);
    }

private:
    static std::vector<FORM_FIELD_DATA> Rows()
    {
        using R = FIXTURE_RECORD;
        std::vector<FORM_FIELD_DATA> rows(3);
        rows[0] = {.id = 7001, .kind = FormKind::Number, .bind = FormMember(&R::gateway), .number = {1, 1024, 1}};
        // Meant for the pause: bound to the gateway by mistake.
        rows[1] = {.id = 7002, .kind = FormKind::Number, .bind = FormMember(&R::gateway), .number = {60, 6000, 60}};
        rows[2] = {.id = 7003, .kind = FormKind::Check, .bind = FormMember(&R::on)};
        return rows;
    }
    CPageForm<FIXTURE_RECORD> m_Form{Rows()};
};

TEST_F(PageSuiteTest, AMisBoundRowInAFixturePageFailsTheSuite)
{
    // The fixture stands in for a registered page class.
    const std::string pageClass(ResolvePageClass(PageCommandTable()[0]));
    CPageRegistry::Instance().Register(pageClass, [] { return new CMisBoundFixtureFrm; });
    const FIXTURE_RECORD before = g_FixtureRecord;
    const SuiteResult result = RunSharedPageChecks();
    EXPECT_EQ(result.forms, 1);
    ASSERT_FALSE(result.failures.empty());
    EXPECT_NE(result.failures.front().find(pageClass + ": form row 700"), std::string::npos)
        << result.failures.front();
    EXPECT_EQ(std::memcmp(&before, &g_FixtureRecord, sizeof before), 0);
}

} // namespace
