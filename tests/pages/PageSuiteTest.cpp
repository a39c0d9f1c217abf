// What every registered page shares, run over the page registry: the page
// opens and closes without an edit leaving the configuration unmodified and
// its block unchanged; every form of the page gives back the record it shows
// and no row writes another row's field; every record pager pages to both
// ends and goes to a number. Page tests keep only their own rules.
//
// The visit matrix: every page the menu of a configuration offers, on every
// model group, both signalling regions and the four trunking sub-types, each
// as defaults, filled to capacity and loaded from a file of random records,
// goes through its whole life without an edit; the saved file stays the same
// byte for byte and the modified flag stays clear. Grid pages have every
// editable cell of their first rows clicked into and left as well. A second
// walk visits every offered page in turn on one configuration: what one page
// leaves behind never changes what another saves. A rule that settles a
// field for a model belongs to the defaults and the load; the only pages
// excused are those whose store repairs a value the radio cannot use, each
// named with its rule, a fixture written from the rule and the bytes it may
// change (kOpeningChanges): the fixture's record before a visit must come
// out of a real visit as the fixture's record after it, with the modified
// flag, and a second visit changes nothing; on a file of random records such
// a page changes only its named bytes, with the modified flag; on a new
// configuration nothing at all.
#include "common/Globals.h"
#include "common/PageCommandIds.h"
#include "common/controls/SubTabCtrl.h"
#include "model/MachineData.h"
#include "model/NewRecords.h"
#include "model/ModelCapabilities.h"
#include "model/ModelGroups.h"
#include "pages/AllPages.h"
#include "pages/PageCatalog.h"
#include "pages/base/PageForm.h"
#include "pages/base/RecordPager.h"
#include "shell/MainFrame.h"
#include "shell/PageBase.h"
#include "shell/PageCommands.h"
#include "shell/PageRegistry.h"
#include "shell/RepeaterPages.h"
#include "common/IniDocument.h"
#include "common/ModuleDocument.h"
#include "repeater/RepeaterData.h"
#include "support/FormChecks.h"
#include "support/AllPagesScope.h"
#include "support/LanguageScope.h"
#include "support/ModalCloser.h"
#include "support/PageCommandModes.h"
#include "support/ModelSupport.h"
#include "support/ScriptedPrompts.h"
#include "support/TreeNodeDiff.h"
#include "support/RandomisedFile.h"
#include "model/SavedFileFixtures.h"
#include "model/TreeFile.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/GridNamedFields.h"
#include "common/controls/MSHFlexGrid.h"
#include "shell/Navigation.h"
#include "common/LangText.h"
#include "common/TextIdsPageBase.h"
#include "common/controls/EntryList.h"
#include "pages/contacts/DigitalRxGroupListFrm.h"
#include "pages/menus/AlertSetUpFrm.h"
#include "pages/contacts/GroupListRules.h"
#include "shell/PageHost.h"
#include "pages/menus/RadioMenuRules.h"
#include "pages/base/ListPair.h"
#include "pages/base/FormPage.h"
#include "pages/base/MemoryOnlyNotice.h"
#include "pages/base/RowEditDialog.h"
#include "pages/channels/ListPairPage.h"
#include "pages/pdt/PdtBaseMsgRules.h"
#include "pages/pdt/PdtListSelectPage.h"
#include "pages/pdt/PdtPageBase.h"
#include "pages/pdt/PdtMoniGroupListFrm.h"
#include "support/MainFrameScope.h"
#include "PageProbe.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QTimer>
#include <QGridLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QAbstractSpinBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <map>
#include <sstream>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using namespace page_probe;

// What one pass over the pages gathers. Failures are collected as text instead of being asserted
// on the spot, so a test can either report them or, as the mis-bound fixture test does, expect one
// and look at its words. The counts let a test notice a pass that checked nothing.
struct SuiteResult
{
    // One entry per broken rule, starting with the page's name. An empty list is the pass
    // condition, so a check that is skipped must not be mistaken for one that held; the counts
    // below are there for that.
    std::vector<std::string> failures;
    int pages = 0;
    int forms = 0;
    int pagers = 0;
    std::set<std::string> opened; // the page classes opened
};

// Drives one pager as a user would: first page, forward to the end, back to the start, then to a
// record by number. Each broken expectation is added to the result under the page's name and the
// walk goes on, so one pager can report several failures.
void CheckPager(const std::string& name, CRecordPager& pager, SuiteResult& result)
{
    // Counted before the early return below, so a pager without paging controls is part of the
    // count as well.
    ++result.pagers;
    auto fail = [&](const std::string& what) { result.failures.push_back(name + ": pager " + what); };
    pager.ShowFirstPage();
    if (!pager.HasPagingControls()) {
        // A pager without paging controls shows every record on one page of tabs.
        if (pager.LastPageFirst() != 0)
            fail("has records beyond its one page of tabs but no paging controls");
        // With a single page of tabs the pager must still stand at the start: both the first
        // record shown and the current record are zero-based, so 0 is record 1.
        if (pager.FirstShown() != 0 || pager.Current() != 0)
            fail("does not show the first record");
        // The checks from here on press and read the paging buttons, which such a pager does not
        // have, so it ends here.
        return;
    }
    // On the first page there is nothing before it, so the previous button has to be off as well
    // as both positions being 0.
    if (pager.FirstShown() != 0 || pager.Current() != 0 || pager.PreviousButton()->isEnabled())
        fail("does not show the first page");
    // Paging forward reaches the last page, whose next buttons are off.
    int steps = 0;
    // The step limit ends the loop for a pager whose next button stays on at the last page. Such a
    // pager is then caught by the check after the loop, which wants the last button off, instead
    // of hanging the test.
    while (pager.NextButton()->isEnabled() && steps++ < 1000)
        pager.ShowNextPage();
    // The last page is recognised by two signs that must agree: the first record shown equals the
    // pager's own figure for it, and the button to the last page is off because there is nowhere
    // left to go.
    if (pager.FirstShown() != pager.LastPageFirst() || pager.LastButton()->isEnabled())
        fail("does not page to the last page");
    // Back again.
    while (pager.PreviousButton()->isEnabled() && steps++ < 2000)
        pager.ShowPreviousPage();
    // The walk back shares its step counter with the walk forward. If 40 pages were stepped
    // forward, the counter stands at about 41 here and the way back still has close to 2000 steps.
    if (pager.FirstShown() != 0)
        fail("does not page back to the first page");
    // A number goes to its record; numbers outside the records change nothing.
    const int count = pager.LastPageFirst() + 1;
    // Record numbers given to the pager start at 1 while its positions start at 0. If the last
    // page begins at position 48, the number asked for is 49 and the current position must then be
    // 48 again.
    if (!pager.GoToRecord(count) || pager.Current() != count - 1)
        fail("does not go to the first record of its last page");
    // The tab index is the position within its page. At position 48 with 16 tabs to a page, 48 %
    // 16 gives tab 0, the first tab of that page.
    if (pager.Tabs()->currentIndex() != (count - 1) % pager.TabsPerPage())
        fail("does not select the tab of the record gone to");
    // 0 lies just below the first valid number. The call has to refuse it by returning false and
    // must also leave the position where the previous step put it; the second half of the
    // condition checks that.
    if (pager.GoToRecord(0) || pager.Current() != count - 1)
        fail("goes to record 0");
    // Puts the pager back on its first page before the caller closes the page, so that the close
    // happens from the state the page opened in.
    pager.ShowFirstPage();
}

// Opens every page the command table names and the registry builds, once
// per list mode its commands set, and runs the shared checks over it.
SuiteResult RunSharedPageChecks()
{
    SuiteResult result;
    ListModeScope listModes;
    // One class can come up several times here, since an opening stands for a page in the list
    // mode of a command. Each opening is checked as a page of its own under its own name.
    for (const PAGE_OPENING_DATA& opening : PageOpenings()) {
        const std::string name = opening.Name();
        std::unique_ptr<CPageBase> page(opening.Make());
        if (!page) {
            result.failures.push_back(name + ": the factory made no page");
            // Without a page there is nothing to run the checks on, so the failure is noted and
            // the loop goes on to the next opening; the page is not counted and not listed as
            // opened.
            continue;
        }
        ++result.pages;
        // The class is recorded, not the name of the opening, because the callers compare this set
        // with the class names the registry holds.
        result.opened.insert(opening.pageClass);
        // A new configuration holds nothing a page repairs.
        g_bConfigModified = false;
        // The modified flag was cleared just before this call, so a write made while the page
        // loads its controls is caught by the check after closing, just like one made by the store
        // itself.
        page->InitialUpdate();
        page->show();
        // Having forms is optional. A page without the form interface gets a null pointer here and
        // skips the round trip, but its pagers and its closing are still checked.
        if (auto* formPage = dynamic_cast<IFormPage*>(page.get())) {
            for (const IFormPage::Bound& bound : formPage->PageForms()) {
                ++result.forms;
                // The round trip works on the very record the page is bound to. An empty string
                // means it held; any other text names the row and what went wrong with it.
                const std::string failure = form_checks::CheckFormRoundTrip(*bound.form, bound.record);
                if (!failure.empty())
                    result.failures.push_back(name + ": form " + failure);
            }
        }
        for (CRecordPager* pager : page->findChildren<CRecordPager*>())
            CheckPager(name, *pager, result);
        // Closing comes after the form and pager checks on purpose: whatever those left behind in
        // the records is judged here together with what the page's own store writes.
        page->PageClosing();
        // The block and the flag are asked separately. A page may rewrite bytes without marking
        // the configuration, or mark it without changing a byte, and each is a failure of its own.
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
    // The document is compared as its written text, so two documents count as equal when a save
    // would write the same characters, whatever their structure in memory looks like.
    const int length = GetIniTextLength(g_pRepeaterIni);
    // A negative length is taken as 0, and one unit is added for the end mark. The string returned
    // keeps that extra unit; this does no harm in comparisons because both sides are made by this
    // function.
    std::u16string text(static_cast<std::size_t>(std::max(length, 0)) + 1, u'\0');
    WriteIniToBuffer(g_pRepeaterIni, text.data(), static_cast<int>(text.size()));
    return text;
}

// The lines of two repeater documents that are only in one of them (at most
// six each), as "-line" and "+line".
std::string DescribeDocumentChange(const std::u16string& before, const std::u16string& after)
{
    // Lines are trimmed, so a difference in line ends or surrounding spaces is not listed. Such a
    // change would still fail the caller's comparison of the whole texts, with an empty
    // description.
    auto lines = [](const std::u16string& text) {
        std::vector<std::string> out;
        for (const QString& line : QString::fromStdU16String(text).split(QStringLiteral("\n")))
            out.push_back(line.trimmed().toStdString());
        return out;
    };
    // Lines are matched by their text, not by their place. A value going from port=80 to port=1024
    // is shown as "-port=80; +port=1024; ", while lines that merely swapped places are not shown.
    const std::vector<std::string> a = lines(before);
    const std::vector<std::string> b = lines(after);
    std::ostringstream out;
    // The counter is raised only for a line that is missing on the other side, because the search
    // stands first in the condition. It is set back to 0 between the two loops, so each direction
    // gets its own six lines.
    int shown = 0;
    for (const std::string& line : a)
        if (std::find(b.begin(), b.end(), line) == b.end() && shown++ < 6)
            out << "-" << line << "; ";
    shown = 0;
    for (const std::string& line : b)
        if (std::find(a.begin(), a.end(), line) == a.end() && shown++ < 6)
            out << "+" << line << "; ";
    return out.str();
}

// Opens every registered repeater page (the device tree's node types and the
// first channel's editor) on a document made by FillDefaults, runs the shared
// form and pager checks, and closes it without an edit: the page's store
// leaves the repeater document as it was.
SuiteResult RunSharedRepeaterPageChecks()
{
    // The checks run on a document of their own put in place of the global one. The pages reach
    // the document through that global, so it has to be swapped before the first page is made and
    // put back at the end.
    SuiteResult result;
    INI_DOCUMENT_DATA* const savedIni = g_pRepeaterIni;
    // Parsing empty text gives an empty document, which FillDefaults then fills as the program
    // fills a new one.
    g_pRepeaterIni = ParseIniText(u"", u"");
    g_RepeaterData.FillDefaults();
    // Several nodes of the device tree may lead to the same page class. The first node that names
    // a class opens it and later ones are passed over.
    std::set<std::string> seen;
    // The upper bound is included: it is the node of the first channel, so one channel editor is
    // opened as well. The nodes of further channels are not visited here.
    for (int node = 1; node <= kRepeaterNodeFirstChannel; ++node) {
        const char* pageClass = RepeaterPageClass(node);
        // The order of the three tests matters. The null test has to come first because the other
        // two make a string from the name, and the insertion comes last so that an unregistered
        // class is not noted as seen.
        if (pageClass == nullptr || !CPageRegistry::Instance().IsRegistered(pageClass) || !seen.insert(pageClass).second)
            continue;
        const std::string name = pageClass;
        std::unique_ptr<CPageBase> page(CPageRegistry::Instance().FactoryFor(name)());
        // The cast is done on a possibly null page, which simply yields null. The test below then
        // covers both a factory that made nothing and a page that lacks the repeater interface.
        auto* repeaterPage = dynamic_cast<IRepeaterPage*>(page.get());
        if (!page || repeaterPage == nullptr) {
            result.failures.push_back(name + ": the factory made no repeater page");
            continue;
        }
        ++result.pages;
        result.opened.insert(name);
        // True only in the last round of the loop, where the node is the first channel's and the
        // index passed is 0. The page has to be told its channel and type before its initial
        // update.
        if (node >= kRepeaterNodeFirstChannel)
            repeaterPage->SetRepeaterChannel(node - kRepeaterNodeFirstChannel, g_RepeaterChannels[0].type);
        // Taken after the channel is set and before the page loads, so everything the page does
        // from its initial update on is measured against it.
        const std::u16string before = RepeaterDocumentText();
        g_pRepeaterIni->modified = 0;
        // The same steps the main frame uses for a repeater page: the initial update, showing it,
        // then a separate reload that brings the document's values into the controls.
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
        // A repeater page writes the document through this separate call, so closing it is not
        // enough to test the store. The page object must still exist here.
        repeaterPage->StoreRepeaterPage();
        if (RepeaterDocumentText() != before)
            result.failures.push_back(name + ": closing without an edit changed the repeater document: "
                                      + DescribeDocumentChange(before, RepeaterDocumentText()));
        // Checked apart from the text: marking the document as modified without changing it would
        // make the program ask to save an unchanged file.
        if (g_pRepeaterIni->modified != 0)
            result.failures.push_back(name + ": closing without an edit marked the repeater document modified");
    }
    // The document made above is released while the global still refers to it. Putting the saved
    // pointer back first would hand the caller's document to the release instead.
    FreeRepeaterDocument();
    g_pRepeaterIni = savedIni;
    return result;
}

// The shared setting of the suite's tests: a configuration with defaults behind the program's
// global pointer, a language folder, scripted answers to prompts and a page registry. The members
// are destroyed in reverse order, so the guard of the globals, declared first, acts last.
class PageSuiteTest : public ::testing::Test
{
protected:
    ConfigGlobalsGuard globals;
    LanguageScope language{"pagesuite"};
    ScriptedPrompts prompts;
    // Held through a pointer so that a test can replace it for each model. After each replacement
    // the global pointer has to be set again, because it does not follow this member.
    std::unique_ptr<CMachineData> data = std::make_unique<CMachineData>();
    AllPagesScope registry{false};  // each test registers what it needs

    void SetUp() override
    {
        // A new object is not a usable configuration until its defaults are filled in; the global
        // is pointed at it afterwards.
        data->SetDefaults();
        g_pMachineData = data.get();
    }
};

// Runs the shared checks in several settings and gathers the classes opened in all of them. No
// single model offers every page, so only the union over the models, the marker file, the PDT
// protocol and the 5-tone set can be held against the registry at the end.
TEST_F(PageSuiteTest, EveryRegisteredPagePassesTheSharedChecks)
{
    RegisterAllPages();
    // A portable, a mobile, the model with phone systems and a model of the
    // page variants (the OBR menu).
    std::set<std::string> opened;
    // Each model gets a fresh configuration, so what the pages of one model did cannot reach the
    // next. After the loop the model stays at QV465, which the marker file pass below then uses.
    for (const char16_t* model : {u"QV005", u"QL625", u"QV445", u"QV465"}) {
        SCOPED_TRACE(QString::fromUtf16(model).toStdString());
        // The model is set before the defaults are made, since defaults may settle fields for the
        // model.
        g_strRadioModel = model;
        // This assignment destroys the previous configuration while the global still points at it,
        // so the global must be set again before any page is opened.
        data = std::make_unique<CMachineData>();
        data->SetDefaults();
        g_pMachineData = data.get();
        const SuiteResult result = RunSharedPageChecks();
        opened.insert(result.opened.begin(), result.opened.end());
        // The repeater pages are repeated for each model too, on a document of their own; they add
        // their classes to the same set.
        const SuiteResult repeater = RunSharedRepeaterPageChecks();
        opened.insert(repeater.opened.begin(), repeater.opened.end());
        for (const std::string& f : repeater.failures)
            ADD_FAILURE() << f;
        // A pass that found no form at all would otherwise look like a success. The larger figures
        // for QV445 below guard in the same way against its forms and pagers dropping out of the
        // walk.
        EXPECT_GE(result.forms, 1);
        // The loop variable is a plain pointer, so the comparison goes through a string view to
        // compare characters and not addresses.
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
        // The stream is a temporary that is closed at the end of this statement, so the marker is
        // complete on disk before the pages look for it.
        std::ofstream(marker) << "1";
        data = std::make_unique<CMachineData>();
        data->SetDefaults();
        g_pMachineData = data.get();
        const SuiteResult result = RunSharedPageChecks();
        std::error_code ec;
        // Removed before the expectations below, and with an error code in place of an exception,
        // so that the marker does not stay behind to change which page later checks open.
        std::filesystem::remove(marker, ec);
        // The class is named directly because the loop over the registry at the end would only say
        // that it was never opened, not that the marker file failed to lead to it.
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
        // Written after the defaults, which would otherwise overwrite it. 1 selects PDT and 0 is
        // DMR.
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
        // The region is set ahead of the defaults and of the page openings, as both may depend on
        // it.
        g_nSignalRegion = 2;
        data = std::make_unique<CMachineData>();
        data->SetDefaults();
        g_pMachineData = data.get();
        const SuiteResult result = RunSharedPageChecks();
        // Shows that the command led to the 5-tone layout and not just to some page; without it
        // the class would only be missed in the final comparison.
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

// With every module option on, every group of the repeater pages is shown:
// on a new repeater document nothing a page shows is corrected by its store.
TEST_F(PageSuiteTest, RepeaterPagesWithEveryModuleOptionChangeNothingOnDefaults)
{
    RegisterAllPages();
    // Remembered so that the end of the test can load the module document again if one was loaded
    // before, leaving the program as it was found.
    const bool moduleLoaded = IsModuleDocumentLoaded();
    const std::filesystem::path file = std::filesystem::path(g_AppDir) / "module.ini";
    // Switches on the four module entries the groups of the repeater pages ask for. The temporary
    // stream is closed with the statement, so the file can be read right away.
    std::ofstream(file, std::ios::binary) << "[MODULE]\r\naddipsl=1\r\naddais=1\r\nsnmp=1\r\nt3=1\r\n";
    // A document already loaded has to be released first; otherwise the load below might keep the
    // options of the old one.
    ReleaseModuleDocument();
    LoadModuleDocument();
    const SuiteResult result = RunSharedRepeaterPageChecks();
    // The options are dropped again before the file is deleted and before anything is reported, so
    // a failure does not leave them switched on.
    ReleaseModuleDocument();
    std::error_code ec;
    std::filesystem::remove(file, ec);
    if (moduleLoaded)
        LoadModuleDocument();
    // Guards against a pass that opened nothing: the network page is one of the pages whose groups
    // depend on the options.
    EXPECT_TRUE(result.opened.count("CNetSet"));
    for (const std::string& f : result.failures)
        ADD_FAILURE() << f;
}

// A fixture page whose form binds one row to the wrong member.
struct FIXTURE_RECORD
{
    // This member is bound to two rows by mistake in the fixture below, and the next one to none.
    std::uint16_t gateway;
    std::uint16_t pause;
    std::uint8_t on;
};

// Global because the page binds to its address and the test compares it afterwards. Both numbers
// lie inside the range of the row meant for them: 999 in 1 to 1024 and 2000 in 60 to 6000.
FIXTURE_RECORD g_FixtureRecord{999, 2000, 1};

// A page made the way the real ones are, with one form and one record, but with a wrong binding.
// It shows that the shared checks can fail, which a suite that only ever passes would not.
class CMisBoundFixtureFrm : public CPageBase, public IFormPage
{
public:
    // Hands the suite the form together with the record it is bound to; the round trip check works
    // on exactly this pair.
    std::vector<Bound> PageForms() override { return {{&m_Form, &g_FixtureRecord}}; }

protected:
    void OnInitialUpdate() override
    {
        // Puts the record into the snapshot that BlockChangedSinceSnapshot compares at closing. It
        // has to happen before anything can write to the record.
        AddSnapshotRecord(g_FixtureRecord);
        // The layout is given the page as its parent, so Qt deletes it with the page.
        m_Form.Build(this, new QGridLayout(this));
        m_Form.Load(g_FixtureRecord);
    }

private:
    // Static, because it runs while the form member is being initialised and must not depend on
    // the object. The ids 7001 to 7003 are what the test looks for in the failure text.
    static std::vector<FORM_FIELD_DATA> Rows()
    {
        using R = FIXTURE_RECORD;
        // Sized first and then filled by index, so the place of a row in the form is its index
        // here.
        std::vector<FORM_FIELD_DATA> rows(3);
        rows[0] = {.id = 7001, .kind = FormKind::Number, .bind = FormMember(&R::gateway), .number = {1, 1024, 1}};
        // Meant for the pause: bound to the gateway by mistake.
        rows[1] = {.id = 7002, .kind = FormKind::Number, .bind = FormMember(&R::gateway), .number = {60, 6000, 60}};
        rows[2] = {.id = 7003, .kind = FormKind::Check, .bind = FormMember(&R::on)};
        return rows;
    }
    // The form owns its rows from here on; they are built once for each page object.
    CPageForm<FIXTURE_RECORD> m_Form{Rows()};
};

// Tests the suite itself. The registry starts empty for this fixture class, so after the one
// registration below the walk over the page commands can build a single page, the faulty one.
TEST_F(PageSuiteTest, AMisBoundRowInAFixturePageFailsTheSuite)
{
    // The fixture is the one registered page, opened by a command of its row.
    static const PAGE_DESCRIPTOR kFixtureRows[] = {
        {"CMisBoundFixtureFrm", MakePage<CMisBoundFixtureFrm>, u"audio.htm", 0, {ID_PAGE_GEN_AUDIO}},
    };
    const std::string pageClass = kFixtureRows[0].pageClass;
    CPageRegistry::Instance().Register(kFixtureRows);
    // A copy of the record's bytes before the run, for the comparison at the end.
    const FIXTURE_RECORD before = g_FixtureRecord;
    const SuiteResult result = RunSharedPageChecks();
    // Proves that the faulty form was reached. Without this, a failure from elsewhere could
    // satisfy the expectations below.
    EXPECT_EQ(result.forms, 1);
    // An assertion and not an expectation, because the next line reads the first failure, which
    // does not exist in an empty list.
    ASSERT_FALSE(result.failures.empty());
    // The text ends in 700 without the last digit, so it matches any of the rows 7001 to 7003:
    // which of the two rows sharing a member is reported first is left open.
    EXPECT_NE(result.failures.front().find(pageClass + ": form row 700"), std::string::npos)
        << result.failures.front();
    // Even when it finds a fault, the round trip has to put the record back as it was; otherwise
    // the failure of one form would show up again in the checks that follow it.
    EXPECT_EQ(std::memcmp(&before, &g_FixtureRecord, sizeof before), 0);
}


// ---- The visit matrix ----


// Every table of a configuration as bytes, in the order of the table list,
// each with its member name (the tables of plain records: of the DDA
// templates the count, the selection, the heads and the lengths, without the
// paths).
struct TABLE_BYTES
{
    // Points at a string literal made from the member's name by the macro below, so it needs no
    // owner and stays valid for the whole run.
    const char* name;
    // A copy of the table's memory, padding and spare bytes included. A page that changes a byte
    // no field names is noticed too.
    std::vector<std::uint8_t> bytes;
};
using TABLES = std::vector<TABLE_BYTES>;

// The DDA template record up to its paths.
constexpr std::size_t kDdaPlainBytes = offsetof(DDA_TEMPLATE_DATA, template_path);

// Takes the snapshot that the visits compare. The order is fixed by the table list, with the DDA
// templates added at the end; PutTables relies on the same order to find its way back.
TABLES TablesOf(const CMachineData& md)
{
    TABLES tables;
// Expanded once for each table of the list. Tables whose elements cannot be copied as plain bytes
// take no part, so their changes are seen only through the saved file, not through these
// snapshots.
#define PAGE_SUITE_COPY_TABLE(type, member, extent)                                                  \
    if constexpr (std::is_trivially_copyable_v<std::remove_all_extents_t<decltype(md.member)>>) {   \
        const auto* first = reinterpret_cast<const std::uint8_t*>(&md.member);                      \
        tables.push_back({#member, std::vector<std::uint8_t>(first, first + sizeof(md.member))});   \
    }
    MACHINE_DATA_TABLES(PAGE_SUITE_COPY_TABLE)
#undef PAGE_SUITE_COPY_TABLE
    const auto* dda = reinterpret_cast<const std::uint8_t*>(&md.m_DdaTemplates);
    // The DDA templates are copied only up to the first path, whose member is not plain data. The
    // part before it still covers the count and the selection that the page may repair.
    tables.push_back({"m_DdaTemplates", std::vector<std::uint8_t>(dda, dda + kDdaPlainBytes)});
    return tables;
}

// Writes a snapshot from TablesOf back into a configuration. It must be given one of those and
// nothing else: names and sizes are not checked, each table is simply taken from the next place of
// the list.
void PutTables(CMachineData& md, const TABLES& tables)
{
    // Advanced only for tables that are copied, by the same compile-time condition as in TablesOf.
    // If the two conditions ever differed, each later table would receive the bytes of another.
    std::size_t i = 0;
#define PAGE_SUITE_PUT_TABLE(type, member, extent)                                                   \
    if constexpr (std::is_trivially_copyable_v<std::remove_all_extents_t<decltype(md.member)>>) {   \
        std::memcpy(static_cast<void*>(&md.member), tables[i++].bytes.data(), sizeof(md.member));   \
    }
    // After the expansion the counter stands at the one entry that is left, the plain part of the
    // DDA templates.
    MACHINE_DATA_TABLES(PAGE_SUITE_PUT_TABLE)
#undef PAGE_SUITE_PUT_TABLE
    std::memcpy(static_cast<void*>(&md.m_DdaTemplates), tables[i].bytes.data(), kDdaPlainBytes);
}

// Bytes a repair may change: `size` bytes at `offset` of a table, and again
// every `stride` bytes through the table when stride is not 0 (a field of
// every record).
struct NAMED_BYTES
{
    // Compared by its text with the names TablesOf gives, so it has to be spelled exactly like the
    // member of the configuration.
    const char* table;
    std::size_t offset;
    std::size_t size;
    // 0 names one place only. Otherwise it is the distance from one record to the next, usually
    // the record's size.
    std::size_t stride = 0;

    // Tells whether a byte of a table belongs to the named ones. With offset 10, size 4 and stride
    // 100, byte 212 is 202 past the offset, 202 % 100 is 2 and 2 < 4, so it belongs; byte 215
    // gives 5 and does not.
    bool Holds(const std::string& name, std::size_t at) const
    {
        // Bytes before the offset must be turned away here, because the subtraction below is
        // unsigned and would wrap around to a huge number.
        if (name != table || at < offset)
            return false;
        const std::size_t from = at - offset;
        // With a stride the repetition runs on without an end; the caller only asks about bytes
        // that exist in the table, and so bounds it.
        return (stride == 0 ? from : from % stride) < size;
    }
};

// The pages whose store repairs values the radio cannot use, as the page's
// own rules ask, on every store, a visit's included: each with its rule in
// words, a fixture written from those words and the bytes the rule may
// change. The fixture is checked against a real visit of the page
// (OpeningChangeRows below): on a new configuration of the row's model and
// sub-type, `in` writes what the configuration holds before the visit, and
// `out` writes, on top of that, what the visit must leave; the page's store
// must give exactly that, set the modified flag, and a second visit must
// change nothing. On files of random records (the visit matrix) a visit of
// the page may change the named bytes only, and only with the modified flag;
// on a new configuration it changes nothing (the defaults are the repaired
// values).
//
// How to write a row: the page class; the rule as the page's help says it;
// a configuration whose menu offers the page; `in` and `out` setting record
// fields (or bytes) to the values the rule's sentence names, never computed
// by the page's own rule functions; `bytes`, every byte the rule may change
// (NAMED_BYTES: a table member name, an offset, a size and for a field of
// every record the record size as stride). Keep the fixture small: the
// fields the rule reads and writes, nothing else. A page whose rules cannot
// all be shown on one record has one row per fixture; the matrix takes the
// bytes of all its rows.
struct OPENING_CHANGE_DATA
{
    // Matched by its text against the class of the openings. Rows with the same class are
    // independent fixtures but share their named bytes, see NamedBytes.
    const char* pageClass;
    const char* rule;
    // Model and sub-type. The low four bits of the sub-type also choose the signalling region when
    // the fixture is run, so the choice of the number decides which signalling pages are offered.
    saved_file_fixtures::FixtureCase configuration;
    // A plain function pointer: the rows use lambdas without captures. It runs on a configuration
    // that holds defaults, so it has to write only what differs from them.
    void (*in)(CMachineData& md);
    // Runs on the result of `in`, so it lists only what the visit changes. Whatever `in` wrote and
    // `out` does not mention is thereby claimed to survive the visit.
    void (*out)(CMachineData& md);
    // A function and not a list, so that rows can compute their bytes in a loop or share a helper,
    // and nothing has to be allocated while the table itself is being initialised.
    std::vector<NAMED_BYTES> (*bytes)();
    // A file the program folder holds while the page is visited, for a page
    // the commands open only then; null for none.
    const char16_t* markerFile = nullptr;
};

// The radio menu bytes a layout's parent rules clear or set: every entry
// with a parent on the layout.
std::vector<NAMED_BYTES> MenuChildren(MenuLayout layout)
{
    // Walks the menu entries and keeps those that have a parent in this layout and a control on
    // it. An entry without a control there is not shown, so the parent rule does not name its
    // byte.
    std::vector<NAMED_BYTES> bytes;
    for (const MENU_ENTRY_DATA& e : RadioMenu::Entries())
        if (e.Parent(layout) != 0 && RadioMenu::HasControl(layout, e.byte))
            bytes.push_back({"m_RadioMenu", static_cast<std::size_t>(e.byte), 1});
    return bytes;
}

// Byte b of the radio menu record (0 the hang time, k entry k).
std::uint8_t& MenuByte(CMachineData& md, int b)
{
    // The record is addressed as raw bytes because the menu entries are known by their byte
    // numbers. The number is not checked, so it must lie inside the record.
    return reinterpret_cast<std::uint8_t*>(&md.m_RadioMenu)[b];
}

// Writes a name into a record's name field (zero-filled).
void PutName(char16_t (&field)[17], std::u16string_view name)
{
    // Clearing the whole field first keeps an older, longer name from shining through behind the
    // new one. The name may have at most 16 units, so that a zero unit is left at the end.
    std::fill(std::begin(field), std::end(field), u'\0');
    std::copy(name.begin(), name.end(), field);
}

// Writes a password into its 9-unit field (zero-filled).
void PutName9(char16_t (&field)[9], std::u16string_view name)
{
    // Eight units at most, so that the ninth stays zero. An empty name leaves nine zero units,
    // which the password rows use as an empty text.
    std::fill(std::begin(field), std::end(field), u'\0');
    std::copy(name.begin(), name.end(), field);
}

// Writes a name into a 16-unit name field (zero-filled).
void PutName16(char16_t (&field)[16], std::u16string_view name)
{
    // The same for the shorter field: 15 units at most leave the end mark in place. The array's
    // size is part of the parameter type, so a field of another length does not compile.
    std::fill(std::begin(field), std::end(field), u'\0');
    std::copy(name.begin(), name.end(), field);
}

// Sets the members of a list record (count and places; the places after them 0xFFFF).
template <typename R>
void PutMembers(R& r, std::initializer_list<std::uint16_t> members)
{
    // The whole array is set to the free value before the members go in, so a shorter list leaves
    // nothing of a longer one. The list must not be longer than the array; this is not checked.
    std::fill(std::begin(r.members), std::end(r.members), std::uint16_t{0xFFFF});
    std::copy(members.begin(), members.end(), r.members);
    // The count follows from the list. A row that needs a count contradicting its members has to
    // set it after this call.
    r.member_count = static_cast<std::uint16_t>(members.size());
}

// Makes list 1 of the roam lists a list in use holding the given members.
void PutRoamList(CMachineData& md, std::initializer_list<std::uint16_t> members)
{
    ROAM_LIST_DATA& r = md.m_RoamLists[0];
    // Starts from all 0xFF, the content of a free record, so the places after the members and the
    // spare bytes are already what a store leaves there.
    std::memset(&r, 0xFF, sizeof r);
    // 0 means in use here; the 0xFF from the fill above means free. The flag therefore reads the
    // opposite way to its name.
    r.in_use = 0;
    r.level_a = 10;
    r.level_b = 10;
    r.value_c = 3;
    std::fill(std::begin(r.name), std::end(r.name), u'\0');
    std::copy_n(u"Roam", 4, r.name);
    // Lists are numbered from 1, so the list in slot 0 carries number 1.
    r.list_number = 1;
    r.member_count = static_cast<std::uint16_t>(members.size());
    std::copy(members.begin(), members.end(), r.members);
}

// Names one field by its offset and size so that they follow the record's definition. The last
// argument is where the record starts inside the table: 0 for the first record, or the offset of a
// sub-record. No stride is set, so only that one record is named.
#define FIELD_BYTES(table, record, field, extra) \
    NAMED_BYTES{table, (extra) + offsetof(record, field), sizeof(record::field)}

// The fields of scan list 1 the list page rewrites.
std::vector<NAMED_BYTES> ScanListBytes()
{
    using S = SCAN_LIST_DATA;
    // The extra offset is 0 throughout, so this speaks of scan list 1 alone: a visit shows the
    // first list, and a change in any other list would be reported.
    return {FIELD_BYTES("m_ScanLists", S, priority_mode_1, 0), FIELD_BYTES("m_ScanLists", S, priority_mode_2, 0),
            FIELD_BYTES("m_ScanLists", S, designated_channel, 0),
            FIELD_BYTES("m_ScanLists", S, priority_channel_1, 0),
            FIELD_BYTES("m_ScanLists", S, priority_channel_2, 0), FIELD_BYTES("m_ScanLists", S, member_count, 0),
            FIELD_BYTES("m_ScanLists", S, members, 0)};
}

// Zone 1 and the general settings' references to zones.
std::vector<NAMED_BYTES> ZoneBytes()
{
    using G = GENERAL_SETTINGS_DATA;
    // The zone is named as a whole because a zone left without members is written back as a free
    // record, name and number included. Dropping it also touches the settings that refer to zones,
    // hence the rest of the list.
    return {{"m_Zones", 0, sizeof(ZONE_DATA)},
            FIELD_BYTES("m_GeneralSettings", G, zone_a, 0), FIELD_BYTES("m_GeneralSettings", G, channel_a, 0),
            FIELD_BYTES("m_GeneralSettings", G, zone_b, 0), FIELD_BYTES("m_GeneralSettings", G, channel_b, 0),
            FIELD_BYTES("m_GeneralSettings", G, zone_c, 0), FIELD_BYTES("m_GeneralSettings", G, channel_c, 0),
            FIELD_BYTES("m_GeneralSettings", G, home_zone_a, 0),
            FIELD_BYTES("m_GeneralSettings", G, home_zone_b, 0)};
}

// The fields of DTMF decode entry 1 the decode page rewrites.
std::vector<NAMED_BYTES> DtmfDecodeBytes()
{
    using D = DTMF_DECODE_DATA;
    // Covers what several decode rules rewrite between them, from the code length to the flags, so
    // all rows of the decode page can share it.
    return {FIELD_BYTES("m_DtmfDecode", D, codeLength, 0), FIELD_BYTES("m_DtmfDecode", D, code, 0),
            FIELD_BYTES("m_DtmfDecode", D, choice1, 0), FIELD_BYTES("m_DtmfDecode", D, alertTone, 0),
            FIELD_BYTES("m_DtmfDecode", D, callEntry, 0), FIELD_BYTES("m_DtmfDecode", D, flag1, 0),
            FIELD_BYTES("m_DtmfDecode", D, flag2, 0), FIELD_BYTES("m_DtmfDecode", D, flag3, 0)};
}

// The fields of personality 1 the personality page rewrites.
std::vector<NAMED_BYTES> PersonalityBytes()
{
    using P = PERSONALITY_DATA;
    // The decode kind serves the rows for the decode tables, the telegram fields the row for the
    // 5-tone set. The key telegrams are an array and are named as a whole.
    return {FIELD_BYTES("m_Personalities", P, decodeKind, 0), FIELD_BYTES("m_Personalities", P, pttTelegram, 0),
            FIELD_BYTES("m_Personalities", P, pttSecondTelegram, 0),
            FIELD_BYTES("m_Personalities", P, keyTelegram, 0),
            FIELD_BYTES("m_Personalities", P, extraTelegram1, 0),
            FIELD_BYTES("m_Personalities", P, extraTelegram2, 0)};
}

// The two transmit powers of the general settings.
std::vector<NAMED_BYTES> PowerBytes()
{
    using G = GENERAL_SETTINGS_DATA;
    // Both are named in each power row, although some rows change one of them only, because the
    // limit of the low power depends on the high one.
    return {FIELD_BYTES("m_GeneralSettings", G, tx_power_high, 0), FIELD_BYTES("m_GeneralSettings", G, tx_power_low, 0)};
}

// Sets key k of the one-touch call keys, or of the shortcut keys: its kind,
// mode, target and message.
void PutTargetKey(CMachineData& md, bool shortcut, int k, std::uint8_t kind, std::uint8_t mode, std::uint16_t target,
                  std::uint16_t message)
{
    // The four values of a key live in four parallel arrays with the same index. The flag picks
    // the set of arrays, so one-touch keys and shortcut keys share the same fixture code.
    KEY_SETTINGS_DATA& keys = md.m_Keys;
    (shortcut ? keys.shortcut_type : keys.call_type)[k] = kind;
    (shortcut ? keys.shortcut_option : keys.call_option)[k] = mode;
    (shortcut ? keys.shortcut_target : keys.call_target)[k] = target;
    (shortcut ? keys.shortcut_value : keys.call_value)[k] = message;
}

// The kinds, modes, messages and targets of the one-touch call keys (or of
// the shortcut keys).
std::vector<NAMED_BYTES> TargetKeyBytes(bool shortcut)
{
    using K = KEY_SETTINGS_DATA;
    // One span from the start of the kinds to the end of the targets. This relies on the kinds
    // coming first and the targets last in the block, with the modes and messages between them.
    return shortcut ? std::vector<NAMED_BYTES>{{"m_Keys", offsetof(K, shortcut_type),
                                                offsetof(K, shortcut_target) + sizeof(K::shortcut_target)
                                                    - offsetof(K, shortcut_type)}}
                    : std::vector<NAMED_BYTES>{{"m_Keys", offsetof(K, call_type),
                                                offsetof(K, call_target) + sizeof(K::call_target)
                                                    - offsetof(K, call_type)}};
}

// The 2-tone contacts: every slot free but the given slots (0-based), each
// in use with its number.
void PutTwoToneContacts(CMachineData& md, std::initializer_list<int> inUse)
{
    // A contact is free when its number is 0xFFFF. All are freed first so that the default
    // contacts do not count among the first remaining one, which the key rows depend on.
    for (TWO_TONE_CONTACT_DATA& c : md.m_TwoToneContacts)
        c.contactNumber = 0xFFFF;
    // Slots count from 0 and numbers from 1: the list {4, 7} leaves contacts 5 and 8 in use.
    // Fields other than the name and the number keep what the defaults put there.
    for (int slot : inUse) {
        TWO_TONE_CONTACT_DATA& c = md.m_TwoToneContacts[slot];
        PutName(c.name, u"Tone");
        c.contactNumber = static_cast<std::uint16_t>(slot + 1);
    }
}

// A digital emergency system 1 in use whose revert channel is the given one.
void PutDigitalEmergency(CMachineData& md, std::uint16_t revertChannel)
{
    // The record is made by the program's own routine for a new system, then only the revert
    // channel is replaced, so the other fields are valid and no other rule of the page is
    // triggered.
    NewDigitalEmergency(md.m_DigitalEmergency[0], 0);
    md.m_DigitalEmergency[0].revertChannel = revertChannel;
}

// The side and top key bytes of the PDT key block.
std::vector<NAMED_BYTES> TrunkKeyBytes()
{
    // The whole key block is named, not just the key a row changes, because the rule applies to
    // each key the page shows.
    return {{"m_PdtBaseSettings", offsetof(PDT_BASE_SETTINGS_DATA, keys), sizeof(TRUNK_KEY_DATA)}};
}

// Makes DMR group list 1 a list in use, "List 1", holding the given members.
void PutDmrGroupList(CMachineData& md, std::initializer_list<std::uint16_t> members)
{
    // Used for `in` as well as for `out`. Building both from the same fill makes sure they differ
    // in the members alone and not in leftovers behind them.
    RX_GROUP_LIST_DATA& r = md.m_RxGroupLists[0];
    // The fill also sets the places behind the members to 0xFFFF, which is how the page's store
    // leaves them.
    std::memset(&r, 0xFF, sizeof r);
    r.unusedFlag = 0;
    PutName(r.name, u"List 1");
    r.listNumber = 1;
    // The count of the given members. The row about a wrong count overwrites it afterwards.
    r.memberCount = static_cast<std::uint16_t>(members.size());
    std::copy(members.begin(), members.end(), r.members);
}

// What the group list page rewrites on a look: list 1 of each list mode, and
// the references to a list that a repair leaves out of use.
std::vector<NAMED_BYTES> GroupListBytes()
{
    using S = MPT_SYSTEM_DATA;
    // One page serves the list modes for DMR, PDT and MPT, so the first list of each is named
    // along with the PDT and MPT orders. The last entry reaches the list reference of each channel
    // through its stride, as dropping a list clears those.
    return {{"m_RxGroupLists", 0, sizeof(RX_GROUP_LIST_DATA)},
            {"m_PdtRxGroupLists", 0, sizeof(PDT_GROUP_LIST_DATA)},
            {"m_PdtRxGroupOrder", 0, sizeof(CMachineData::m_PdtRxGroupOrder)},
            {"m_MptWork", offsetof(S, group_lists), sizeof(PDT_GROUP_LIST_DATA)},
            {"m_MptWork", offsetof(S, group_order), sizeof(S::group_order)},
            {"m_Channels", offsetof(CHANNEL_DATA, rxGroupListIndex), 2, sizeof(CHANNEL_DATA)}};
}

// The working MPT contacts: every slot free but the given ones, each
// {slot (0-based), call type} in use.
void PutMptContacts(CMachineData& md, std::initializer_list<std::pair<int, std::uint8_t>> inUse)
{
    // Both marks of a free contact are set on every slot, so only the contacts given below exist
    // and the first group contact is known.
    for (MPT_CONTACT_DATA& c : md.m_MptWork.contacts) {
        c.call_type = 0xFF;
        c.entry_number = 0xFFFF;
    }
    for (const auto& [slot, type] : inUse) {
        // The pair holds a slot counted from 0 and a call type; the fixtures use 0 for a group and
        // 2 for an individual contact. The entry number is the slot plus one.
        MPT_CONTACT_DATA& c = md.m_MptWork.contacts[slot];
        PutName16(c.name, u"Contact");
        c.call_type = type;
        c.entry_number = static_cast<std::uint16_t>(slot + 1);
    }
}

// The chosen group contact of the personality page.
std::vector<NAMED_BYTES> MptGroupContactBytes()
{
    // The parameters are a sub-record of the working set, so their offset is added to that of the
    // field.
    return {FIELD_BYTES("m_MptWork", MPT_PARAM_DATA, group_contact, offsetof(MPT_SYSTEM_DATA, parameters))};
}

// The lock and authentication mode bytes of the trunking security block.
std::vector<NAMED_BYTES> SecurityModeBytes()
{
    using S = PDT_SECURITY_DATA;
    // Where the security block starts inside the base settings. The fields below are offsets
    // within that block and would otherwise name bytes of the settings' first block.
    const std::size_t at = offsetof(PDT_BASE_SETTINGS_DATA, security);
    return {FIELD_BYTES("m_PdtBaseSettings", S, lock_selection, at),
            FIELD_BYTES("m_PdtBaseSettings", S, auth_selection, at)};
}

// The fixtures build on what a new configuration holds: channel 1 digital and channel 2 analog,
// contact 1 the all call and contact 2 a group, and one entry in use in most signalling tables.
// Changing the defaults can therefore make a row fail although its page is unchanged. A page may
// have several rows, and the matrix accepts the bytes of all of them.
const OPENING_CHANGE_DATA kOpeningChanges[] = {
    {"CMenuFrm", "a menu entry whose parent entry is off is written back off",
     {u"QV005", 4},
     [](CMachineData& md) {
         // Scan (3) off with its entries 17, 18 and 52 on; entry 45 off with
         // its entries 49 and 50 on.
         MenuByte(md, 3) = 0;
         // Entries 17, 18 and 52 hang on entry 3, and 49 and 50 on entry 45. All five are switched
         // on here under parents that are off, a state the page itself would not leave.
         for (int b : {17, 18, 52, 49, 50})
             MenuByte(md, b) = 1;
         MenuByte(md, 45) = 0;
     },
     [](CMachineData& md) {
         // The parents are not mentioned, so the row also claims that entries 3 and 45 stay off.
         for (int b : {17, 18, 52, 49, 50})
             MenuByte(md, b) = 0;
     },
     [] { return MenuChildren(MenuLayout::A); }},
    {"CMenuObrFrm",
     "a menu entry whose parent entry is off is written back off; entry 17 follows the scan entry",
     {u"QV065", 4},
     [](CMachineData& md) {
         // Scan on with entry 17 off; entry 44 off with 36 to 38 on.
         MenuByte(md, 3) = 1;
         // The opposite direction of the parent rule: the parent is on, the child is off, and the
         // page switches the child on. For the entries under 44 below, the ordinary direction
         // applies.
         MenuByte(md, 17) = 0;
         MenuByte(md, 44) = 0;
         for (int b : {36, 37, 38})
             MenuByte(md, b) = 1;
     },
     [](CMachineData& md) {
         // Entry 17 goes from 0 to 1 while 36, 37 and 38 go from 1 to 0; a page applying a single
         // rule to both would fail one half of this.
         MenuByte(md, 17) = 1;
         for (int b : {36, 37, 38})
             MenuByte(md, b) = 0;
     },
     [] { return MenuChildren(MenuLayout::B); }},
    {"CGenChanFrm",
     "255 is the zone of none: a pair naming it, or a zone number no zone has, shows no channel (zone record 255 "
     "in use is not read) and is written back as no zone and no channel",
     {u"QV005", 4},
     [](CMachineData& md) {
         // Zone record 255 is in use and holds channels 1 and 2.
         ZONE_DATA& z = md.m_Zones[254];
         // Index 254 is the record of zone number 255. It is made a complete zone in use on
         // purpose: if the page looked the number up like any other, it would find this zone and
         // show its channels.
         std::memset(&z, 0xFF, sizeof z);
         z.in_use = 0;
         PutName(z.name, u"Zone 255");
         z.zone_number = 255;
         // Holds the very channels the two pairs below name, so the pairs would look valid to a
         // page that read this record.
         z.members[0] = 1;
         z.members[1] = 2;
         z.member_count = 2;
         GENERAL_SETTINGS_DATA& g = md.m_GeneralSettings;
         g.chan_choice = 1;
         // The first pair names 255 with a channel; the third names zone 0, a number no zone
         // carries. The second pair is left at its default.
         g.zone_a = 255;
         g.channel_a = 1;
         g.zone_c = 0;
         g.channel_c = 2;
     },
     [](CMachineData& md) {
         GENERAL_SETTINGS_DATA& g = md.m_GeneralSettings;
         // The first pair keeps its zone, since 255 already means none, and loses only its
         // channel. The third pair loses both: zone 0 becomes 255 and channel 2 becomes 0xFFFF.
         g.channel_a = g.channel_c = 0xFFFF;
         g.zone_c = 255;
     },
     [] {
         using G = GENERAL_SETTINGS_DATA;
         // Only the first and third pair are named for this fixture; the row for the same page
         // further down adds the second.
         return std::vector<NAMED_BYTES>{
             FIELD_BYTES("m_GeneralSettings", G, zone_a, 0), FIELD_BYTES("m_GeneralSettings", G, channel_a, 0),
             FIELD_BYTES("m_GeneralSettings", G, zone_c, 0), FIELD_BYTES("m_GeneralSettings", G, channel_c, 0)};
     }},
    {"CGenVibrateFrm", "with vibrate off an option that is on is written back off",
     {u"QV005", 4},
     [](CMachineData& md) {
         md.m_GeneralSettings.vibrate_flag_1 = 0;
         // Two of the dependent options are on while the main one is off. Both have to come back
         // as 0 though nothing in the fixture touches the option between them.
         md.m_GeneralSettings.vibrate_flag_2 = 1;
         md.m_GeneralSettings.vibrate_flag_4 = 1;
     },
     [](CMachineData& md) {
         md.m_GeneralSettings.vibrate_flag_2 = 0;
         md.m_GeneralSettings.vibrate_flag_4 = 0;
     },
     [] {
         // Four bytes starting at the second flag, more than the two the fixture changes, because
         // the rule is about each option that depends on the main switch.
         return std::vector<NAMED_BYTES>{
             {"m_GeneralSettings", offsetof(GENERAL_SETTINGS_DATA, vibrate_flag_2), 4}};
     }},
    {"CGenChanFrm",
     "a power-on pair without a channel has no zone; a pair whose zone is not in use or no longer holds its "
     "channel is written back as no zone and no channel",
     {u"QV005", 4},
     [](CMachineData& md) {
         // Zone 1 holds channel 1 only (channel 2 is in use); zone 3 is not in use.
         GENERAL_SETTINGS_DATA& g = md.m_GeneralSettings;
         // Three different reasons in one record. Pair A names a zone in use that does not hold
         // channel 2; pair B names a good zone but has no channel; pair C names a zone that is not
         // in use.
         g.zone_a = 1;
         g.channel_a = 2;
         g.zone_b = 1;
         g.channel_b = 0xFFFF;
         g.zone_c = 3;
         g.channel_c = 1;
     },
     [](CMachineData& md) {
         GENERAL_SETTINGS_DATA& g = md.m_GeneralSettings;
         // The three reasons lead to the same result. Channel B is not listed because it is 0xFFFF
         // from the start.
         g.zone_a = g.zone_b = g.zone_c = 255;
         g.channel_a = g.channel_c = 0xFFFF;
     },
     [] {
         using G = GENERAL_SETTINGS_DATA;
         return std::vector<NAMED_BYTES>{
             FIELD_BYTES("m_GeneralSettings", G, zone_a, 0), FIELD_BYTES("m_GeneralSettings", G, channel_a, 0),
             FIELD_BYTES("m_GeneralSettings", G, zone_b, 0), FIELD_BYTES("m_GeneralSettings", G, channel_b, 0),
             FIELD_BYTES("m_GeneralSettings", G, zone_c, 0), FIELD_BYTES("m_GeneralSettings", G, channel_c, 0)};
     }},
    {"CTelemtryFrm",
     "a contact number outside 1..512 or a channel number outside 1..1024 shows none and is written back as 0",
     {u"QV005", 4},
     [](CMachineData& md) {
         // 600 lies above the 512 contacts and is dropped. The 1 next to it is a valid channel
         // number and stays, which shows that the two fields are judged separately.
         md.m_Telemetry.entries[0].telemetry_count_a = 600;
         md.m_Telemetry.entries[0].telemetry_count_b = 1;
         // 512 is the last valid contact number and must stay, while 1025 is the first channel
         // number past the end. The pair tests the two upper limits from both sides.
         md.m_Telemetry.entries[2].telemetry_count_a = 512;
         md.m_Telemetry.entries[2].telemetry_count_b = 1025;
     },
     [](CMachineData& md) {
         md.m_Telemetry.entries[0].telemetry_count_a = 0;
         md.m_Telemetry.entries[2].telemetry_count_b = 0;
     },
     [] {
         // Four bytes from the first count cover both 16-bit numbers, and the stride repeats them
         // for each entry. The offset is taken inside the entry, so the entries are expected to
         // start the table.
         return std::vector<NAMED_BYTES>{{"m_Telemetry", offsetof(TELEMETRY_ENTRY_DATA, telemetry_count_a), 4,
                                          sizeof(TELEMETRY_ENTRY_DATA)}};
     }},
    {"CDtmfDecodeFrm",
     "the decode entry shown: a kind at list position 3 or 4 writes the alert and flags 1 and 2 off; flag 2 "
     "stays only with the alert of position 1 and a kind at position 0 or 2; a call entry not in use is "
     "written as none, and without a call flag 3 is off",
     {u"QV005", 4},
     [](CMachineData& md) {
         // Entry 1 in use with the kind of position 3 (data 5), alert 1,
         // flags on and a call entry (7) that is not in use.
         DTMF_DECODE_DATA& d = md.m_DtmfDecode[0];
         // The entry is built from a free record, so each field the page reads has to be set
         // below; a field left at 0xFF could trigger a repair of its own.
         std::memset(&d, 0xFF, sizeof d);
         // Equal to the length of the code "12345" written below, so the length rule, which has a
         // row of its own, has nothing to correct here.
         d.codeLength = 5;
         std::memset(d.code, 0, sizeof d.code);
         std::memcpy(d.code, "12345", 5);
         // The list stores data values, not positions: the data 5 stands at position 3, which is
         // one of the positions that switch the alert off.
         d.choice1 = 5;
         d.alertTone = 1;
         d.callEntry = 7;
         d.time1 = 0;
         d.flag1 = d.flag2 = d.flag3 = 1;
         d.unusedFlag = 0;
         // Entry 7 of the call list is index 6. It is marked free so that the call entry 7 above
         // surely names something that is not in use.
         md.m_DtmfCallList[6].unusedFlag = 0xFF;
     },
     [](CMachineData& md) {
         DTMF_DECODE_DATA& d = md.m_DtmfDecode[0];
         // The kind is not mentioned, since 5 is a value the list offers and stays. What goes is
         // everything that depends on it or on the missing call: the alert, the call entry and the
         // three flags.
         d.alertTone = 0;
         d.callEntry = 0;
         d.flag1 = d.flag2 = d.flag3 = 0;
     },
     DtmfDecodeBytes},
    {"CMptOtherFrm",
     "the range corrections shown on opening are stored: an own ID of 8 digits under MPT 1343 or of more "
     "than 8 under the dial scheme becomes 2008170; under MPT 1343 a fleet number below 2001 becomes 2001 "
     "and an ident out of its range 20 or 200; under the dial scheme a first field above 79 becomes 20 and "
     "an ident below 200 becomes 200",
     {u"QV065", 50},
     [](CMachineData& md) {
         // MPT 1343, two-digit idents: an own ID of 8 digits and an own
         // number 200 1999 95 (fleet below 2001, ident above 89).
         md.m_MptWork.numbering.scheme_selector = 1;
         // With this value the identification part of an own number has two digits, so 200199995
         // reads as prefix 200, fleet 1999 and ident 95.
         md.m_MptWork.numbering.fleet_size = 0;
         // Eight digits, which is one digit more than the replacement value 2008170 has and too
         // many under this scheme.
         md.m_MptWork.numbering.own_id = 12345678;
         md.m_MptWork.numbering.own_number_1343 = 200199995;
     },
     [](CMachineData& md) {
         md.m_MptWork.numbering.own_id = 2008170;
         // Traced through the rule: 200 stays, fleet 1999 is raised to 2001, ident 95 falls back
         // to 20, and joined again they read 200 2001 20.
         md.m_MptWork.numbering.own_number_1343 = 200200120;
     },
     [] {
         using S = MPT_SYSTEM_DATA;
         using P = MPT_PARAM_DATA;
         using N = MPT_NUMBERING_DATA;
         // The fleet and member numbers in the parameters are named as well, because the
         // corrections for the other scheme write them. The fixture itself leaves them alone.
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_MptWork", P, own_fleet, offsetof(S, parameters)),
                                         FIELD_BYTES("m_MptWork", P, own_member, offsetof(S, parameters)),
                                         FIELD_BYTES("m_MptWork", N, own_id, offsetof(S, numbering)),
                                         FIELD_BYTES("m_MptWork", N, own_number_1343, offsetof(S, numbering))};
     }},
    {"CRoamListFrm",
     "the list shown (list 1): a member that is not an offered channel (naming no channel in use) leaves the "
     "list; a list left without members is written back unused",
     {u"QV005", 4},
     [](CMachineData& md) {
         // Channel 1 roams; channels 5 and 9 are not in use.
         md.m_Channels[0].option3556 = 1;
         // The good member stands between two bad ones, so the test also shows that it moves to
         // the front and leaves no gap.
         PutRoamList(md, {5, 1, 9});
     },
     [](CMachineData& md) {
         ROAM_LIST_DATA& r = md.m_RoamLists[0];
         // Three members become one. Channel 1 moves from the second place to the first, and the
         // two places behind it are freed.
         r.member_count = 1;
         r.members[0] = 1;
         r.members[1] = r.members[2] = 0xFFFF;
     },
     [] { return std::vector<NAMED_BYTES>{{"m_RoamLists", 0, sizeof(ROAM_LIST_DATA)}}; }},
    {"CRoamListFrm",
     "the list shown (list 1): a member that is no digital channel with roaming, or that repeats an earlier "
     "member, leaves the list",
     {u"QV005", 4},
     [](CMachineData& md) {
         // Channel 1 (digital) roams; channel 2 (analog) is in use but not offered.
         md.m_Channels[0].option3556 = 1;
         // Channel 1 appears twice: the first one stays, the second is dropped as a repeat.
         // Channel 2 between them is dropped for another reason, so both rules act on one list.
         PutRoamList(md, {1, 2, 1});
     },
     [](CMachineData& md) {
         ROAM_LIST_DATA& r = md.m_RoamLists[0];
         // The remaining member already stands in the first place, so only the count and the two
         // places after it change.
         r.member_count = 1;
         r.members[1] = r.members[2] = 0xFFFF;
     },
     [] { return std::vector<NAMED_BYTES>{{"m_RoamLists", 0, sizeof(ROAM_LIST_DATA)}}; }},
    {"CGenVoxFrm", "with VOX off every used channel's VOX flag is written back off",
     {u"QV005", 4},
     [](CMachineData& md) {
         // Channels 1 (digital) and 2 (analog) are in use; slot 6 is free.
         md.m_GeneralSettings.vox_flag_1 = 0;
         md.m_Channels[0].vox = 1;
         md.m_Channels[1].vox = 1;
         // A channel slot that is not in use gets the flag too. Since `out` does not clear it, the
         // page must leave free slots alone.
         md.m_Channels[5].vox = 1;
     },
     [](CMachineData& md) {
         // Slot 6 is missing here on purpose; see above. The digital and the analog channel are
         // treated alike.
         md.m_Channels[0].vox = 0;
         md.m_Channels[1].vox = 0;
     },
     [] {
         // Named through the stride for each channel, because the page goes over the whole table
         // and not over a shown record.
         return std::vector<NAMED_BYTES>{
             {"m_Channels", offsetof(CHANNEL_DATA, vox), 1, sizeof(CHANNEL_DATA)}};
     }},
    {"CGenVoxFrm",
     "a VOX level above 10 leaves the level list without a selection and is stored as 0 (no entry plus one)",
     {u"QV005", 4},
     [](CMachineData& md) { md.m_GeneralSettings.vox_level = 12; },
     [](CMachineData& md) { md.m_GeneralSettings.vox_level = 0; },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_GeneralSettings", GENERAL_SETTINGS_DATA, vox_level, 0)}; }},
    {"CScanListFrm",
     "the list shown (list 1): in designated mode 1 a designated channel not offered (not in use, or a railway "
     "channel, which cannot scan) becomes the first offered channel; a member that is not a channel in use leaves the list; a priority channel "
     "that is not a member becomes none",
     {u"QV005", 4},
     [](CMachineData& md) {
         // Channels 1 and 2 are in use; 7 and 9 are not.
         SCAN_LIST_DATA& s = md.m_ScanLists[0];
         // In this mode a designated channel is needed, so an invalid one is replaced by a real
         // channel and not by none.
         s.designated_mode = 1;
         s.designated_channel = 7;
         // The order is the point of this list: 9 is dropped from the middle and 2 must stay
         // before 1, so the page may not sort the members.
         PutMembers(s, {2, 9, 1});
         // The first priority names channel 9, which is about to leave the list; the second names
         // channel 1, which stays. Only the first may change.
         s.priority_mode_1 = 2;
         s.priority_channel_1 = 9;
         s.priority_mode_2 = 2;
         s.priority_channel_2 = 1;
     },
     [](CMachineData& md) {
         SCAN_LIST_DATA& s = md.m_ScanLists[0];
         // Channel 7 becomes channel 1, the first one offered, not channel 2, which is the first
         // member of the list.
         s.designated_channel = 1;
         PutMembers(s, {2, 1});
         // Losing its channel also switches the priority itself off: the mode goes from 2 to 0
         // together with the number becoming 0xFFFF.
         s.priority_mode_1 = 0;
         s.priority_channel_1 = 0xFFFF;
     },
     ScanListBytes},
    {"CScanListFrm",
     "the list shown (list 1): outside designated mode 1 the designated channel is none; the selected "
     "channel as priority has no channel number; a member value that names no channel leaves the list",
     {u"QV005", 4},
     [](CMachineData& md) {
         SCAN_LIST_DATA& s = md.m_ScanLists[0];
         // Channel 2 is a valid channel, yet in this mode the field must not name any, so it is
         // cleared for the mode's sake and not because the channel is bad.
         s.designated_mode = 0;
         s.designated_channel = 2;
         PutMembers(s, {2000, 2});
         // Mode 1 stands for the selected channel, so a number beside it has no meaning. The mode
         // itself is kept.
         s.priority_mode_1 = 1;
         s.priority_channel_1 = 2;
     },
     [](CMachineData& md) {
         SCAN_LIST_DATA& s = md.m_ScanLists[0];
         // Three independent changes: the designated channel goes, member 2000 goes, and the
         // priority loses its number but not its mode.
         s.designated_channel = 0xFFFF;
         PutMembers(s, {2});
         s.priority_channel_1 = 0xFFFF;
     },
     ScanListBytes},
    {"CScanListFrm",
     "the list shown (list 1): the designated channel mode is stored as the selection index of its list (items "
     "0..2): a mode past them selects none and is stored as none (0xFF)",
     {u"QV005", 4},
     [](CMachineData& md) {
         SCAN_LIST_DATA& s = md.m_ScanLists[0];
         // The list has the positions 0 to 2. 43 is past them, and with no position selected the
         // stored byte becomes that of -1, which is 0xFF.
         s.designated_mode = 43;
         // Already none, so that the rule about the designated channel outside mode 1 has nothing
         // to do and the fixture shows the mode alone.
         s.designated_channel = 0xFFFF;
     },
     [](CMachineData& md) { md.m_ScanLists[0].designated_mode = 0xFF; },
     [] {
         using S = SCAN_LIST_DATA;
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_ScanLists", S, designated_mode, 0),
                                         FIELD_BYTES("m_ScanLists", S, designated_channel, 0)};
     }},
    {"CZoneSettingFrm",
     "the zone shown (zone 1): a member that is not a channel in use, or a channel listed again, leaves "
     "the zone",
     {u"QV005", 4},
     [](CMachineData& md) { PutMembers(md.m_Zones[0], {1, 9, 1, 2000}); },
     [](CMachineData& md) { PutMembers(md.m_Zones[0], {1}); },
     ZoneBytes},
    {"CZoneSettingFrm",
     "the zone shown (zone 1): a zone left without members is written back unused, and every power-on "
     "choice and audio zone naming it becomes none",
     {u"QV005", 4},
     [](CMachineData& md) {
         // Zone 1 holds only channel 9, which is not in use; zone 2 holds channel 2.
         PutMembers(md.m_Zones[0], {9});
         // A second, sound zone is needed to show that only references to the dropped zone are
         // cleared and that its own record is left as it is.
         ZONE_DATA& z2 = md.m_Zones[1];
         std::memset(&z2, 0xFF, sizeof z2);
         z2.in_use = 0;
         PutName(z2.name, u"Zone 2");
         z2.zone_number = 2;
         PutMembers(z2, {2});
         GENERAL_SETTINGS_DATA& g = md.m_GeneralSettings;
         // Pair A and pair C name the zone that is about to go, pair C without a channel. Pair B
         // names zone 2 and must survive, as must the second audio zone below.
         g.zone_a = 1;
         g.channel_a = 9;
         g.zone_b = 2;
         g.channel_b = 2;
         g.zone_c = 1;
         g.channel_c = 0xFFFF;
         g.home_zone_a = 1;
         g.home_zone_b = 2;
     },
     [](CMachineData& md) {
         // The zone's number and name go too: a record written back unused is all 0xFF.
         std::memset(&md.m_Zones[0], 0xFF, sizeof md.m_Zones[0]);
         GENERAL_SETTINGS_DATA& g = md.m_GeneralSettings;
         // Channel C is not listed because it was already none. Zone B, channel B and the second
         // audio zone are left out because they name zone 2.
         g.zone_a = 255;
         g.channel_a = 0xFFFF;
         g.zone_c = 255;
         g.home_zone_a = 255;
     },
     ZoneBytes},
    {"CDigitalRxGroupListFrm",
     "storing list n: the record is set to all 0xFF, then name, listNumber, memberCount, unusedFlag and the "
     "members in list order: memberCount = the number of members (the list shown, list 1, with one member and "
     "a member count of 3 is stored with 1)",
     {u"QV005", 4},
     [](CMachineData& md) {
         PutDmrGroupList(md, {2});
         // Contradicts the single member written above. The store has to count the members it
         // shows and may not carry the stored count over.
         md.m_RxGroupLists[0].memberCount = 3;
     },
     [](CMachineData& md) { PutDmrGroupList(md, {2}); },
     GroupListBytes},
    {"CDigitalRxGroupListFrm",
     "the list shown (list 1): a member that is no longer a candidate (a value outside the member range, a "
     "contact not in use, a repeat) is dropped from the list",
     {u"QV005", 4},
     [](CMachineData& md) {
         // Contact 2 calls a group; contact 40 is not in use.
         PutDmrGroupList(md, {2, 40, 600, 2});
     },
     [](CMachineData& md) { PutDmrGroupList(md, {2}); },
     GroupListBytes},
    {"CDigitalRxGroupListFrm",
     "the list shown (list 1): a contact no longer of a member type (contact 1, the all call, in use but "
     "neither a group nor a special call) is no longer a candidate and is dropped from the list",
     {u"QV005", 4},
     [](CMachineData& md) { PutDmrGroupList(md, {2, 1}); },
     [](CMachineData& md) { PutDmrGroupList(md, {2}); },
     GroupListBytes},
    {"CDigitalRxGroupListFrm",
     "the list shown (list 1): a list none of whose members is still a candidate is stored out of use, and "
     "the channels naming it name no list",
     {u"QV005", 4},
     [](CMachineData& md) {
         // The all call (contact 1), a contact not in use, a value outside
         // the member range.
         PutDmrGroupList(md, {1, 40, 600});
         // A channel points at the list by its number. When the list goes out of use, this
         // reference has to go with it, or the channel would name a free record.
         md.m_Channels[0].rxGroupListIndex = 1;
     },
     [](CMachineData& md) {
         // The list is freed completely, and the channel gets 0, the value for no list.
         std::memset(&md.m_RxGroupLists[0], 0xFF, sizeof md.m_RxGroupLists[0]);
         md.m_Channels[0].rxGroupListIndex = 0;
     },
     GroupListBytes},
    {"CDtmfDecodeFrm",
     "the decode entry shown: a kind the list does not offer (0, 4, 6, 7) is written as 1 and an alert other "
     "than 0 and 1 as 0, and without an alert flag 2 is off",
     {u"QV005", 4},
     [](CMachineData& md) {
         // Entry 1 of a new configuration with kind 4, alert 3 and flag 2.
         DTMF_DECODE_DATA& d = md.m_DtmfDecode[0];
         // Kind 4, alert 3: neither is on offer. The flag is on so that its rule can follow from
         // the repaired alert and not from the stored one.
         d.choice1 = 4;
         d.alertTone = 3;
         d.flag2 = 1;
     },
     [](CMachineData& md) {
         DTMF_DECODE_DATA& d = md.m_DtmfDecode[0];
         // The order of the rules shows here: the alert first falls from 3 to 0, and because there
         // is now no alert the second flag goes off as well.
         d.choice1 = 1;
         d.alertTone = 0;
         d.flag2 = 0;
     },
     DtmfDecodeBytes},
    {"CPersonalFrm",
     "the personality shown (personality 1), on the DTMF-only model: a stored decode kind 0 is shown as DTMF "
     "and written as 1",
     {u"ZN395Q", 4},
     [](CMachineData& md) { md.m_Personalities[0].decodeKind = 0; },
     [](CMachineData& md) { md.m_Personalities[0].decodeKind = 1; },
     PersonalityBytes},
    {"CPersonalFrm",
     "the personality shown (personality 1), with both decode tables: a decode kind other than 0 and 1 is "
     "shown as the 2-tone table and written as 0",
     {u"QV465", 4},
     [](CMachineData& md) { md.m_Personalities[0].decodeKind = 7; },
     [](CMachineData& md) { md.m_Personalities[0].decodeKind = 0; },
     PersonalityBytes},
    {"CPersonalFrm",
     "the personality shown (personality 1), in the 5-tone set: a telegram number no list entry carries (a "
     "telegram not in use) is written as the first telegram in use, or as none (0) in the lists that begin "
     "with none",
     {u"QV465", 2},
     [](CMachineData& md) {
         // Telegram 1 is in use, telegram 9 is not.
         PERSONALITY_DATA& p = md.m_Personalities[0];
         // Telegram 9 is put into lists of both sorts. The list of this field has no entry for
         // none, so it has to fall back on a telegram.
         p.pttTelegram = 9;
         p.pttSecondTelegram = 9;
         // The third key's telegram is 0. In a list that does not begin with none this value has
         // no entry either, so it is repaired like an unknown number.
         p.keyTelegram[2] = 0;
         p.extraTelegram2 = 9;
     },
     [](CMachineData& md) {
         PERSONALITY_DATA& p = md.m_Personalities[0];
         // The same stored 9 becomes 1 or 0 depending on the list: 1 where a telegram is required,
         // 0 where the list begins with none.
         p.pttTelegram = 1;
         p.pttSecondTelegram = 0;
         p.keyTelegram[2] = 1;
         p.extraTelegram2 = 0;
     },
     PersonalityBytes},
    {"CEmerDigitalFrm",
     "the system shown (system 1): an alarm type, revert channel or alarm mode its list does not offer (type 0, "
     "a channel not in use, a mode past the list's end) shows the list's first entry and is stored as it",
     {u"QV005", 4},
     [](CMachineData& md) {
         // Channel 1, the one digital channel, calls a group, so the revert
         // list begins with none (0); channel 9 is not in use.
         PutDigitalEmergency(md, 9);
         // Type 0 and mode 5 lie outside their lists at opposite ends, below the first entry and
         // past the last.
         md.m_DigitalEmergency[0].alarmType = 0;
         md.m_DigitalEmergency[0].alarmMode = 5;
     },
     [](CMachineData& md) {
         // The type list starts at 1, so its first entry is not 0, unlike the two others. A repair
         // that simply wrote 0 everywhere would fail here.
         md.m_DigitalEmergency[0].alarmType = 1;
         md.m_DigitalEmergency[0].revertChannel = 0;
         md.m_DigitalEmergency[0].alarmMode = 0;
     },
     [] {
         using E = EMERGENCY_SYSTEM_DATA;
         // The three fields whose lists are shown. The hidden lists of the same page have a row of
         // their own with other bytes.
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_DigitalEmergency", E, alarmType, 0),
                                         FIELD_BYTES("m_DigitalEmergency", E, revertChannel, 0),
                                         FIELD_BYTES("m_DigitalEmergency", E, alarmMode, 0)};
     }},
    {"CSignalDigitalFrm", "with option 4 on, option 5 shows ticked and is stored ticked",
     {u"QV005", 4},
     [](CMachineData& md) {
         md.m_DigitalSignalling.optionFlag4 = 1;
         // Off although option 4, which implies it, is on. The page ticks it while loading and the
         // store then writes what is ticked.
         md.m_DigitalSignalling.optionFlag5 = 0;
     },
     [](CMachineData& md) { md.m_DigitalSignalling.optionFlag5 = 1; },
     [] {
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_DigitalSignalling", DIGITAL_SIGNAL_DATA, optionFlag5, 0)};
     }},
    {"CSignalDigitalFrm",
     "a choice 3 of list 2003 on a model whose list lacks it (a PDT sub-type) shows item 0 and is stored as 0",
     {u"QV005", 20},
     [](CMachineData& md) { md.m_DigitalSignalling.optionChoice1 = 3; },
     [](CMachineData& md) { md.m_DigitalSignalling.optionChoice1 = 0; },
     [] {
         return std::vector<NAMED_BYTES>{
             FIELD_BYTES("m_DigitalSignalling", DIGITAL_SIGNAL_DATA, optionChoice1, 0)};
     }},
    {"CSignalDigitalFrm",
     "GLONASS (4) or GPS and GLONASS (5) on a sub-type whose list leaves them out (18, 20) shows \"Off\" and is "
     "stored as mode 3 with the GPS switched off",
     {u"QV005", 20},
     [](CMachineData& md) {
         // The page shows the GPS switch the load put into the program's.
         g_bGpsOn = 1;
         // The record alone is compared afterwards. The switch is a global outside the tables, so
         // the part of the rule that turns it off is not visible in `out`.
         md.m_DigitalSignalling.gpsMode = 4;
     },
     [](CMachineData& md) { md.m_DigitalSignalling.gpsMode = 3; },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_DigitalSignalling", DIGITAL_SIGNAL_DATA, gpsMode, 0)}; }},
    {"CSignalDigitalFrm",
     "with the GPS switched off the list shows \"Off\" whatever the mode holds, and \"Off\" is stored as mode 3: "
     "a mode 2 with the switch off is stored as mode 3",
     {u"QV005", 20},
     [](CMachineData& md) {
         g_bGpsOn = 0;
         // 2 is a mode like any other, but with the switch off the list shows the entry for off,
         // and what is shown wins over what is stored.
         md.m_DigitalSignalling.gpsMode = 2;
     },
     [](CMachineData& md) { md.m_DigitalSignalling.gpsMode = 3; },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_DigitalSignalling", DIGITAL_SIGNAL_DATA, gpsMode, 0)}; }},
    {"CSignalDigitalFrm",
     "on a model that shows the protocol list, a stored protocol other than DMR (0) and PDT (1) selects no entry "
     "and is stored as the list's none, 0xFF",
     {u"QL665", 18},
     [](CMachineData& md) { md.m_DigitalSignalling.digitalProtocol = 2; },
     [](CMachineData& md) { md.m_DigitalSignalling.digitalProtocol = 0xFF; },
     [] {
         return std::vector<NAMED_BYTES>{
             FIELD_BYTES("m_DigitalSignalling", DIGITAL_SIGNAL_DATA, digitalProtocol, 0)};
     }},
    {"CLdPriCallFrm",
     "a target contact that no longer exists, or whose call type is not 0 or 1, shows the off entry and is "
     "written back as 0",
     {u"QV435", 4},
     [](CMachineData& md) { md.m_LeaderPriorityCall.target = 1; },  // the all call
     [](CMachineData& md) { md.m_LeaderPriorityCall.target = 0; },
     [] {
         return std::vector<NAMED_BYTES>{
             FIELD_BYTES("m_LeaderPriorityCall", LEADER_PRIORITY_CALL_DATA, target, 0)};
     }},
    {"CLdPriCallFrm", "a target contact that no longer exists is written back as 0", {u"QV435", 4},
     [](CMachineData& md) { md.m_LeaderPriorityCall.target = 7; },
     [](CMachineData& md) { md.m_LeaderPriorityCall.target = 0; },
     [] {
         return std::vector<NAMED_BYTES>{
             FIELD_BYTES("m_LeaderPriorityCall", LEADER_PRIORITY_CALL_DATA, target, 0)};
     }},
    {"CPdtNetFrm", "byte 16 holding 0 or 0xFF shows \"B\" and is stored as 2", {u"QV005", 20},
     [](CMachineData& md) { md.m_PdtNetwork.two_way_choice = 0; },
     [](CMachineData& md) { md.m_PdtNetwork.two_way_choice = 2; },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_PdtNetwork", PDT_NETWORK_DATA, two_way_choice, 0)}; }},
    {"CPdtNetFrm", "byte 16 holding 0 or 0xFF shows \"B\" and is stored as 2", {u"QV065", 50},
     [](CMachineData& md) { md.m_PdtNetwork.two_way_choice = 0xFF; },
     [](CMachineData& md) { md.m_PdtNetwork.two_way_choice = 2; },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_PdtNetwork", PDT_NETWORK_DATA, two_way_choice, 0)}; }},
    {"CPdtSysSysFrm",
     "on a Tier III model a stored byte 12 of 3 (\"GB\", an option only the other models have) selects the "
     "first item and stores 0",
     {u"QV065", 50},
     [](CMachineData& md) { md.m_PdtSystem.choice4 = 3; },
     [](CMachineData& md) { md.m_PdtSystem.choice4 = 0; },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_PdtSystem", PDT_SYSTEM_DATA, choice4, 0)}; }},
    {"CPdtDialDialModeFrm",
     "a dial mode the family's list does not offer (3, a Tier III mode, on a PDT model) shows the first entry "
     "and stores its mode, without the resets of a chosen mode",
     {u"QV005", 20},
     [](CMachineData& md) { md.m_PdtDialMode.dial_mode = 3; },
     [](CMachineData& md) { md.m_PdtDialMode.dial_mode = 0; },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_PdtDialMode", PDT_DIAL_MODE_DATA, dial_mode, 0)}; }},
    {"CPdtBaseKeyFrm",
     "a key code no row of the page offers (18) shows the row's alphabetically first entry (\"Backlight\", 20) "
     "and is stored as its code",
     {u"QV005", 20},
     [](CMachineData& md) { md.m_PdtBaseSettings.keys.sk_functions[0] = 18; },
     [](CMachineData& md) { md.m_PdtBaseSettings.keys.sk_functions[0] = 20; },
     TrunkKeyBytes},
    {"CPdtBaseMobileKeyFrm",
     "a key code no row of the page offers (18) shows the row's alphabetically first entry (\"Backlight\", 20) "
     "and is stored as its code",
     {u"QL665", 18},
     [](CMachineData& md) { md.m_PdtBaseSettings.keys.sk_functions[3] = 18; },
     [](CMachineData& md) { md.m_PdtBaseSettings.keys.sk_functions[3] = 20; },
     TrunkKeyBytes},
    {"CMptBaseKeyFrm",
     "a key code no row of the page offers (18) shows the row's alphabetically first entry (\"Control "
     "channel hunt\", 17) and is stored as its code",
     {u"QV065", 50},
     [](CMachineData& md) { md.m_MptWork.key_block.sk_functions[0] = 18; },
     [](CMachineData& md) { md.m_MptWork.key_block.sk_functions[0] = 17; },
     [] {
         using S = MPT_SYSTEM_DATA;
         return std::vector<NAMED_BYTES>{{"m_MptWork", offsetof(S, key_block), sizeof(TRUNK_KEY_DATA)}};
     }},
    {"CT3TimerView", "a stored Comp_Flag of 0xFF is stored back as 0", {u"QV065", 50},
     [](CMachineData& md) { md.m_T3Timers.comp_flag = 0xFF; },
     [](CMachineData& md) { md.m_T3Timers.comp_flag = 0; },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_T3Timers", T3_TIMER_DATA, comp_flag, 0)}; }},
    {"CGenMiscellaneousFrm",
     "the hidden PEI choice other than its two items leaves its list without a selection and is stored as 0xFF",
     {u"QV005", 4},
     [](CMachineData& md) {
         // Powers the page keeps.
         md.m_GeneralSettings.tx_power_high = 15;
         md.m_GeneralSettings.tx_power_low = 3;
         // The powers above are both inside the portable's range, so the power rules have nothing
         // to correct and the only change is that of this choice.
         md.m_GeneralSettings.misc_choice_a = 7;
     },
     [](CMachineData& md) { md.m_GeneralSettings.misc_choice_a = 0xFF; },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_GeneralSettings", GENERAL_SETTINGS_DATA, misc_choice_a, 0)}; }},
    {"CGenMiscellaneousFrm",
     "a portable's power outside 3..19 (band 0) is stored as 15 (high) or 3 (low), as the lists show it",
     {u"QV005", 4},
     [](CMachineData& md) {
         // One value above the range 3 to 19 and one below it, so both limits are crossed in one
         // fixture.
         md.m_GeneralSettings.tx_power_high = 25;
         md.m_GeneralSettings.tx_power_low = 1;
     },
     [](CMachineData& md) {
         // The replacements are fixed values, not the nearest limit: 25 becomes 15 and not 19,
         // while 1 becomes 3.
         md.m_GeneralSettings.tx_power_high = 15;
         md.m_GeneralSettings.tx_power_low = 3;
     },
     PowerBytes},
    {"CGenMiscellaneousFrm", "a low power above the high power is stored as the high power, as the list shows it",
     {u"QV005", 4},
     [](CMachineData& md) {
         // Both lie within the range by themselves. What is wrong is only their order, so only the
         // low power is touched and takes the value 7.
         md.m_GeneralSettings.tx_power_high = 7;
         md.m_GeneralSettings.tx_power_low = 11;
     },
     [](CMachineData& md) { md.m_GeneralSettings.tx_power_low = 7; },
     PowerBytes},
    {"CGenMiscellaneousFrm",
     "on a mobile keeping a power of 0, a low power above a high power of 0 is stored as 0, as its box shows it",
     {u"QL665", 4},
     [](CMachineData& md) {
         // On this model 0 is a valid power and stays. The low power of 22 then has to follow it
         // down to 0.
         md.m_GeneralSettings.tx_power_high = 0;
         md.m_GeneralSettings.tx_power_low = 22;
     },
     [](CMachineData& md) { md.m_GeneralSettings.tx_power_low = 0; },
     PowerBytes},
    {"CGenMiscellaneousFrm", "on a high power mobile a power of 0 is stored as 1, as its box shows it",
     {u"QL625N", 4},
     [](CMachineData& md) {
         // Both start at 0 and both must become 1; the low power is not above the high one before
         // or after, so the rule about their order plays no part.
         md.m_GeneralSettings.tx_power_high = 0;
         md.m_GeneralSettings.tx_power_low = 0;
     },
     [](CMachineData& md) {
         md.m_GeneralSettings.tx_power_high = 1;
         md.m_GeneralSettings.tx_power_low = 1;
     },
     PowerBytes},
    {"CGenMiscellaneousFrm",
     "a power-on or power-off contact naming no contact in use shows the first contact of the list and is stored "
     "as that contact's number; a status message naming none in use, as the first message of its list",
     {u"QV005", 4},
     [](CMachineData& md) {
         // A new configuration holds contacts 1 (the all call) and 2, and
         // status message 1; contact 300 and message 700 are not in use.
         // Powers the page keeps.
         md.m_GeneralSettings.tx_power_high = 15;
         md.m_GeneralSettings.tx_power_low = 3;
         // A contact number that is in range but not in use. Beside it stand a valid contact and a
         // valid message, which have to come through unchanged.
         md.m_GeneralSettings.status_contact_a = 300;
         md.m_GeneralSettings.status_contact_b = 2;
         md.m_GeneralSettings.status_msg_a = 1;
         md.m_GeneralSettings.status_msg_b = 700;
     },
     [](CMachineData& md) {
         // The replacement is the first entry of each list, here number 1 in both cases, and not 0
         // or none.
         md.m_GeneralSettings.status_contact_a = 1;
         md.m_GeneralSettings.status_msg_b = 1;
     },
     [] {
         using G = GENERAL_SETTINGS_DATA;
         return std::vector<NAMED_BYTES>{
             FIELD_BYTES("m_GeneralSettings", G, status_contact_a, 0), FIELD_BYTES("m_GeneralSettings", G, status_contact_b, 0),
             FIELD_BYTES("m_GeneralSettings", G, status_msg_a, 0), FIELD_BYTES("m_GeneralSettings", G, status_msg_b, 0)};
     }},
    {"CLdPriCallFrm",
     "a stored channel number outside 1..1024 is not shown and leaves the list at the next write-back",
     {u"QV435", 4},
     [](CMachineData& md) {
         // Channel 1 is in use; 1025 and 0 name no channel; 3 is in range, not in use.
         LEADER_PRIORITY_CALL_DATA& b = md.m_LeaderPriorityCall;
         // Four places with two bad numbers between the good ones. Channel 3 is not in use but
         // still counts as good, since the rule only asks for a number from 1 to 1024.
         b.channel_count = 4;
         std::fill(std::begin(b.channels), std::end(b.channels), std::uint16_t{0xFFFF});
         b.channels[0] = 1025;
         b.channels[1] = 1;
         b.channels[2] = 0;
         b.channels[3] = 3;
     },
     [](CMachineData& md) {
         LEADER_PRIORITY_CALL_DATA& b = md.m_LeaderPriorityCall;
         // 1025 and 0 are gone, and 1 and 3 close up to the first two places in their old order;
         // the count follows.
         b.channel_count = 2;
         std::fill(std::begin(b.channels), std::end(b.channels), std::uint16_t{0xFFFF});
         b.channels[0] = 1;
         b.channels[1] = 3;
     },
     [] {
         using L = LEADER_PRIORITY_CALL_DATA;
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_LeaderPriorityCall", L, channel_count, 0),
                                         FIELD_BYTES("m_LeaderPriorityCall", L, channels, 0)};
     }},
    {"CMonitorChannelFrm", "a stored choice beyond the list shows the first entry and is stored as 0",
     {u"QL625", 4},
     [](CMachineData& md) { md.m_MonitorChannel = static_cast<std::uint16_t>((md.m_MonitorChannel & 0xFF) | 0xC300); },
     [](CMachineData& md) { md.m_MonitorChannel = static_cast<std::uint16_t>(md.m_MonitorChannel & 0xFF); },
     [] { return std::vector<NAMED_BYTES>{{"m_MonitorChannel", 1, 1}}; }},
    {"CGenKeyLockFrm", "a key lock delay other than 5, 10, 30 and 60 shows \"5\" and is stored back as 5", {u"QV005", 4},
     [](CMachineData& md) { md.m_GeneralSettings.key_lock_time = 15; },
     [](CMachineData& md) { md.m_GeneralSettings.key_lock_time = 5; },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_GeneralSettings", GENERAL_SETTINGS_DATA, key_lock_time, 0)}; }},
    {"CGenSaveFrm", "a power save mode the list does not offer shows its first entry and is stored back as 0",
     {u"QV005", 4}, [](CMachineData& md) { md.m_GeneralSettings.power_save_mode = 255; },
     [](CMachineData& md) { md.m_GeneralSettings.power_save_mode = 0; },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_GeneralSettings", GENERAL_SETTINGS_DATA, power_save_mode, 0)}; }},
    {"CGenLcdFrm", "a backlight time other than 5, 10, 30 and 60 shows \"30\" and is stored back as 30", {u"QV005", 4},
     [](CMachineData& md) { md.m_GeneralSettings.backlight_time = 15; },
     [](CMachineData& md) { md.m_GeneralSettings.backlight_time = 30; },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_GeneralSettings", GENERAL_SETTINGS_DATA, backlight_time, 0)}; }},
    {"CGenLcdFrm", "the display flag without a control is written as 0 by every store", {u"QV005", 4},
     [](CMachineData& md) { md.m_GeneralSettings.display_mode = 3; },
     [](CMachineData& md) { md.m_GeneralSettings.display_mode = 0; },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_GeneralSettings", GENERAL_SETTINGS_DATA, display_mode, 0)}; }},
    {"CGenLcdFrm",
     "a backlight mode other than 1 and 2 and a brightness above 9 leave their lists without a selection and are "
     "stored as 0 (no entry plus one)",
     {u"QV005", 4},
     [](CMachineData& md) {
         // One value below and one above would not be possible here with the same result: both lie
         // past their lists, so no position is selected, and -1 plus 1 gives 0.
         md.m_GeneralSettings.display_option_b = 3;
         md.m_GeneralSettings.display_option_d = 12;
     },
     [](CMachineData& md) {
         md.m_GeneralSettings.display_option_b = 0;
         md.m_GeneralSettings.display_option_d = 0;
     },
     [] {
         using G = GENERAL_SETTINGS_DATA;
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_GeneralSettings", G, display_option_b, 0),
                                         FIELD_BYTES("m_GeneralSettings", G, display_option_d, 0)};
     }},
    {"CGenLcdFrm",
     "the hidden second display choice beyond its three items leaves its list without a selection and is stored "
     "as 15 (no selection in the file's four bits); a hidden display time of 60 or more leaves its list without a "
     "selection and is stored as 251 (five times no entry, as a byte)",
     {u"QV005", 4},
     [](CMachineData& md) {
         // These two hidden lists store no selection in different ways, which is why they are
         // shown in one row.
         md.m_GeneralSettings.display_option_c = 7;
         md.m_GeneralSettings.display_option_e = 100;
     },
     [](CMachineData& md) {
         // No selection is position -1. In four bits that is 15; multiplied by 5 it is -5, which
         // as a byte is 256 - 5 = 251.
         md.m_GeneralSettings.display_option_c = 15;
         md.m_GeneralSettings.display_option_e = 251;
     },
     [] {
         using G = GENERAL_SETTINGS_DATA;
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_GeneralSettings", G, display_option_c, 0),
                                         FIELD_BYTES("m_GeneralSettings", G, display_option_e, 0)};
     }},
    {"CGenLcdFrm",
     "a hidden display time between two items (item k stores 5 x k) shows item time / 5 and is stored as that "
     "item's time",
     {u"QV005", 4},
     [](CMachineData& md) { md.m_GeneralSettings.display_option_e = 33; },
     [](CMachineData& md) { md.m_GeneralSettings.display_option_e = 30; },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_GeneralSettings", GENERAL_SETTINGS_DATA, display_option_e, 0)}; }},
    {"CGenTimeFrm", "a clock format outside 0..2 leaves the list without a selection and is written back as 0xFF",
     {u"QV005", 4},
     [](CMachineData& md) { md.m_GeneralSettings.time_choice_b = 7; },
     [](CMachineData& md) { md.m_GeneralSettings.time_choice_b = 0xFF; },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_GeneralSettings", GENERAL_SETTINGS_DATA, time_choice_b, 0)}; }},
    {"CGenTimeFrm",
     "an alarm row off in the record is written back with hour 0, minute 0, an empty name, mode 0 and period 0",
     {u"QV005", 4},
     [](CMachineData& md) {
         // A row that is switched off but still full of values. The third row is used, so rows
         // before it have to be left alone as well.
         md.m_GeneralSettings.timed_texts[2] = {.enabled = 0, .day = 3, .repeat = 1, .hour = 5, .minute = 7, .kind = 1, .text = u"x"};
     },
     [](CMachineData& md) {
         // The repeat field is not mentioned: it keeps its 1, as the rule names only the time, the
         // name, the mode and the period.
         TIMED_TEXT_DATA& off = md.m_GeneralSettings.timed_texts[2];
         off.day = 0;
         off.hour = 0;
         off.minute = 0;
         off.kind = 0;
         // An empty name: its end mark, then free units.
         std::fill(std::begin(off.text), std::end(off.text), u'\xFFFF');
         // Written after the fill, so the text is one zero unit followed by free units. A text of
         // nothing but zeros would not match what the page stores.
         off.text[0] = u'\0';
     },
     [] {
         // The array is named as a whole because each row of the page follows the rule, not only
         // the one in the fixture.
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_GeneralSettings", GENERAL_SETTINGS_DATA, timed_texts, 0)};
     }},
    {"CGpsFrm", "a time zone code above 33 shows the first zone, GMT-12:00, and is stored as 0", {u"QV005", 4},
     [](CMachineData& md) { md.m_GeneralSettings.gps_choice_a = 40; },
     [](CMachineData& md) { md.m_GeneralSettings.gps_choice_a = 0; },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_GeneralSettings", GENERAL_SETTINGS_DATA, gps_choice_a, 0)}; }},
    {"CGpsFrm",
     "a drop list's index without an entry shows none and is stored as none: 0xFF, and 0 for the report interval",
     {u"QV005", 4},
     [](CMachineData& md) {
         // Three report formats, 129 timed report entries, 1200 report
         // intervals, two report types, 127 minimum intervals, 128 delays,
         // two model options.
         GENERAL_SETTINGS_DATA& g = md.m_GeneralSettings;
         // Each field gets the first value past its list. Three formats have the positions 0 to 2,
         // so 3 is the smallest that selects nothing; the others follow the same idea.
         g.gps_choice_b = 3;
         g.gps_choice_c = 129;
         g.gps_time_zone = 1201;
         g.gps_choice_d = 2;
         g.gps_choice_e = 127;
         g.gps_choice_f = 128;
         g.gps_choice_g = 2;
     },
     [](CMachineData& md) {
         GENERAL_SETTINGS_DATA& g = md.m_GeneralSettings;
         // No selection becomes 0xFF in the byte fields. The report interval is the exception and
         // becomes 0, so a common rule for all seven would fail on it.
         g.gps_choice_b = 0xFF;
         g.gps_choice_c = 0xFF;
         g.gps_time_zone = 0;
         g.gps_choice_d = 0xFF;
         g.gps_choice_e = 0xFF;
         g.gps_choice_f = 0xFF;
         g.gps_choice_g = 0xFF;
     },
     [] {
         using G = GENERAL_SETTINGS_DATA;
         return std::vector<NAMED_BYTES>{
             FIELD_BYTES("m_GeneralSettings", G, gps_choice_b, 0), FIELD_BYTES("m_GeneralSettings", G, gps_choice_c, 0),
             FIELD_BYTES("m_GeneralSettings", G, gps_time_zone, 0), FIELD_BYTES("m_GeneralSettings", G, gps_choice_d, 0),
             FIELD_BYTES("m_GeneralSettings", G, gps_choice_e, 0), FIELD_BYTES("m_GeneralSettings", G, gps_choice_f, 0),
             FIELD_BYTES("m_GeneralSettings", G, gps_choice_g, 0)};
     }},
    {"CGenAudioFrm",
     "a first audio choice of 12 and a second of 0 show \"1\" and are stored back as 1; an audio zone naming a "
     "zone no longer in use shows the first item and is stored back as 255",
     {u"QV005", 4},
     [](CMachineData& md) {
         // Zone 1 is in use, zone 5 is not.
         md.m_GeneralSettings.audio_choice_a = 12;
         md.m_GeneralSettings.audio_choice_b = 0;
         // Zone 5 is free and its reference goes to 255; the second reference names zone 1, which
         // is in use, and has to stay.
         md.m_GeneralSettings.home_zone_a = 5;
         md.m_GeneralSettings.home_zone_b = 1;
     },
     [](CMachineData& md) {
         // The two audio choices both end at 1 although one started above its list and the other
         // at 0, below it.
         md.m_GeneralSettings.audio_choice_a = 1;
         md.m_GeneralSettings.audio_choice_b = 1;
         md.m_GeneralSettings.home_zone_a = 255;
     },
     [] {
         using G = GENERAL_SETTINGS_DATA;
         return std::vector<NAMED_BYTES>{
             FIELD_BYTES("m_GeneralSettings", G, audio_choice_a, 0), FIELD_BYTES("m_GeneralSettings", G, audio_choice_b, 0),
             FIELD_BYTES("m_GeneralSettings", G, home_zone_a, 0), FIELD_BYTES("m_GeneralSettings", G, home_zone_b, 0)};
     }},
    {"CGenAudioFrm",
     "a third or fourth audio choice above 9 leaves its list without a selection and is stored as 0xFF",
     {u"QV005", 4},
     [](CMachineData& md) {
         // One value just past the ten entries and one far beyond. Both end as 0xFF, unlike the
         // first two audio choices, which fall back on an entry.
         md.m_GeneralSettings.audio_choice_c = 12;
         md.m_GeneralSettings.audio_choice_d = 200;
     },
     [](CMachineData& md) {
         md.m_GeneralSettings.audio_choice_c = 0xFF;
         md.m_GeneralSettings.audio_choice_d = 0xFF;
     },
     [] {
         using G = GENERAL_SETTINGS_DATA;
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_GeneralSettings", G, audio_choice_c, 0),
                                         FIELD_BYTES("m_GeneralSettings", G, audio_choice_d, 0)};
     }},
    {"CGenAudioFrm",
     "a portable's hidden speaker list holds two entries: a stored speaker choice of 2 or 3 shows the first "
     "entry and is stored as 0",
     {u"QV005", 4},
     [](CMachineData& md) { md.m_GeneralSettings.audio_choice_e = 3; },
     [](CMachineData& md) { md.m_GeneralSettings.audio_choice_e = 0; },
     [] {
         return std::vector<NAMED_BYTES>{
             FIELD_BYTES("m_GeneralSettings", GENERAL_SETTINGS_DATA, audio_choice_e, 0)};
     }},
    {"CGenLanguageFrm", "on QV435 (codes 0 and 1 only) a stored code 5 shows code 0 and is written back as 0",
     {u"QV435", 4},
     [](CMachineData& md) {
         // The page shows the language the load put into the program's choice.
         g_byRadioLanguage = 5;
         // The record and the global are given the same code, the state a load would leave. Only
         // the record is part of the comparison.
         md.m_RadioInfo.radio_language = 5;
     },
     [](CMachineData& md) { md.m_RadioInfo.radio_language = 0; },
     [] {
         return std::vector<NAMED_BYTES>{
             FIELD_BYTES("m_RadioInfo", RADIO_INFO_BLOCK_DATA, radio_language, 0)};
     }},
    {"CManDownFrm", "a stored trigger value that is no multiple of 5 in 10..60 shows the item \"30\" and is written back as 30",
     {u"QV005", 4},
     [](CMachineData& md) { md.m_ManDown.manDownTriggerValue = 33; },
     [](CMachineData& md) { md.m_ManDown.manDownTriggerValue = 30; },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_ManDown", MAN_DOWN_DATA, manDownTriggerValue, 0)}; }},
    {"CKeySetButtonFrm",
     "a function code no key of the radio offers (250) shows the key list's alphabetically first entry "
     "(\"Bluetooth on/off\", 83) and is stored as its code",
     {u"QV005", 4},
     [](CMachineData& md) { md.m_Keys.key_functions[2] = 250; },
     [](CMachineData& md) { md.m_Keys.key_functions[2] = 83; },
     [] { return std::vector<NAMED_BYTES>{{"m_Keys", offsetof(KEY_SETTINGS_DATA, key_functions), 26}}; }},
    {"CKeySetButtonMobileFrm",
     "a function code no key of the radio offers (250) shows the key list's alphabetically first entry "
     "(\"Address Book\", 34) and is stored as its code",
     {u"QL665", 4},
     [](CMachineData& md) { md.m_Keys.key_functions[8] = 250; },
     [](CMachineData& md) { md.m_Keys.key_functions[8] = 34; },
     [] { return std::vector<NAMED_BYTES>{{"m_Keys", offsetof(KEY_SETTINGS_DATA, key_functions), 26}}; }},
    {"CMptMulBaseStation",
     "a block without an enabled network shows network 1 checked and writes its flag when the page is left; a "
     "disabled network keeps its name",
     {u"QV065", 50},
     [](CMachineData& md) {
         // No network at all is enabled, the state the page does not accept. The name given to the
         // second, disabled network is there to show that the store does not clear it.
         std::fill(std::begin(md.m_MptNetworks.enabled), std::end(md.m_MptNetworks.enabled), std::uint8_t{0});
         PutName16(md.m_MptNetworks.names[1], u"X");
     },
     [](CMachineData& md) {
         // Only one flag changes. The second network's name is not mentioned and must therefore
         // survive.
         md.m_MptNetworks.enabled[0] = 1;
     },
     [] {
         // Covers the block from its start up to the current network's field, that is the flags
         // and the names but not the choice behind them.
         return std::vector<NAMED_BYTES>{{"m_MptNetworks", 0, offsetof(MPT_NETWORKS_DATA, current)}};
     }},
    {"CPdtCommonContactFrm",
     "an entry whose contact is no longer on offer (here a contact slot not in use) leaves the table at the "
     "next deactivation",
     {u"QV005", 20},
     [](CMachineData& md) { md.m_PdtCommonContacts[0].contact_slot = 700; },
     [](CMachineData& md) { md.m_PdtCommonContacts[0].contact_slot = 0xFFFF; },
     [] { return std::vector<NAMED_BYTES>{{"m_PdtCommonContacts", 0, sizeof(CMachineData::m_PdtCommonContacts)}}; }},
    {"CT3TimerView",
     "every field, a hidden one too, is brought into its range at every store: Trand_TC 0 becomes 2, T_Awake "
     "0 becomes 0.1 s, a hidden T_EMERG_TIMER of 600 (18000 s) becomes 510 (15300 s), a hidden DMRLA of 50 "
     "becomes 10",
     {u"QV065", 50},
     [](CMachineData& md) {
         // Four fields that cross a limit, two at the lower end and two at the upper. Two of them
         // are hidden, which shows that the store corrects fields the user does not see.
         md.m_T3Timers.trand_tc = 0;
         md.m_T3Timers.t_awake = 0;
         md.m_T3Timers.t_emerg_timer = 600;
         md.m_T3Timers.dmrla = 50;
     },
     [](CMachineData& md) {
         // Stored units differ from shown ones: a wake time of 1 means 0.1 s, and an emergency
         // time of 510 in steps of 30 s is 15300 s, as 600 was 18000 s.
         md.m_T3Timers.trand_tc = 2;
         md.m_T3Timers.t_awake = 1;
         md.m_T3Timers.t_emerg_timer = 510;
         md.m_T3Timers.dmrla = 10;
     },
     [] {
         // Two spans, each starting at a field and running over its neighbours, because the range
         // rule holds for the whole group of timers and not just for the fields in the fixture.
         return std::vector<NAMED_BYTES>{{"m_T3Timers", offsetof(T3_TIMER_DATA, trand_tc), 28},
                                         {"m_T3Timers", offsetof(T3_TIMER_DATA, ndefault_nw), 14}};
     }},
    {"CPdtNetPellavorFrm", "byte 12 other than 1 (\"A\") shows \"B\" and is stored as 2", {u"QV005", 20},
     [](CMachineData& md) { md.m_PdtNetworkRegional.two_way_choice = 0; },
     [](CMachineData& md) { md.m_PdtNetworkRegional.two_way_choice = 2; },
     [] {
         return std::vector<NAMED_BYTES>{
             FIELD_BYTES("m_PdtNetworkRegional", PDT_NETWORK_PELLAVOR_DATA, two_way_choice, 0)};
     },
     u"Pellavor.txt"},
    {"CKeySetButtonFrm",
     "an SK channel naming no channel in use shows the first channel of the list and is stored as its number",
     {u"QV005", 4},
     [](CMachineData& md) {
         // A new configuration's first channel is channel 1; channel 999 is
         // not in use.
         md.m_Keys.key_choice_a = 999;
         // A channel in use, put beside the bad one to show that the two choices are judged
         // separately.
         md.m_Keys.key_choice_b = 1;
     },
     [](CMachineData& md) { md.m_Keys.key_choice_a = 1; },
     [] {
         using K = KEY_SETTINGS_DATA;
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_Keys", K, key_choice_a, 0), FIELD_BYTES("m_Keys", K, key_choice_b, 0)};
     }},
    {"CKeySetCallKeyFrm",
     "a key of kind 2, or of no kind, shows kind 0 and is stored as kind 0, mode 0xFF, target 0xFFFF, message 0 "
     "(a cleared key's message 0x00FF, no message as well, stays); "
     "a mode or target the key's list lacks shows the list's first entry and is stored as it; a 2-tone key whose "
     "contact was emptied shows the first remaining 2-tone contact",
     {u"QV005", 4},
     [](CMachineData& md) {
         // A new configuration holds contacts 1 (the all call) and 2 (a
         // group): the modes offered are group (2) and message (3), and
         // contact 2 is the only group contact. 2-tone contacts 5 and 8
         // are in use, contact 2 is not.
         PutTwoToneContacts(md, {4, 7});
         // Five keys, each with a fault of its own, so one visit shows five cases. The trailing
         // remarks say what is wrong with each.
         PutTargetKey(md, false, 0, 2, 2, 2, 5);        // kind 2
         PutTargetKey(md, false, 1, 1, 0, 2, 0);        // mode 0: no individual contact
         PutTargetKey(md, false, 2, 1, 2, 7, 0);        // contact 7 not in use
         PutTargetKey(md, false, 3, 4, 0xFF, 2, 0);     // 2-tone contact 2 emptied
         PutTargetKey(md, false, 4, 0, 2, 2, 0x00FF);   // kind 0 with a mode, target and message
     },
     [](CMachineData& md) {
         // Key 1 loses everything, its message 5 included, because kind 2 is not offered in this
         // region.
         PutTargetKey(md, false, 0, 0, 0xFF, 0xFFFF, 0);
         // The kind stays 1. Mode 0 is not offered without an individual contact, so the first
         // offered mode, 2, takes its place; the target 2 was already right.
         PutTargetKey(md, false, 1, 1, 2, 2, 0);
         PutTargetKey(md, false, 2, 1, 2, 2, 0);
         // Contact 2 is free and the first one in use is contact 5, from slot 4. The mode stays at
         // 0xFF, which a 2-tone key does not use.
         PutTargetKey(md, false, 3, 4, 0xFF, 5, 0);
         // 0x00FF, a cleared key's message, is no message too and stays.
         PutTargetKey(md, false, 4, 0, 0xFF, 0xFFFF, 0x00FF);
     },
     [] { return TargetKeyBytes(false); }},
    {"CKeySetCallKeyFrm", "in region 2 a key of kind 3, 4 or 5 shows kind 0 and is stored as kind 0, mode 0xFF, "
                          "target 0xFFFF, message 0",
     {u"QV465", 2},
     [](CMachineData& md) {
         PutTwoToneContacts(md, {0});
         // Three keys with the kinds that the other region offers. Key 2 also names a 2-tone
         // contact that is in use, so it is the kind and not the target that makes it invalid.
         PutTargetKey(md, false, 0, 3, 0xFF, 0xFFFF, 0);
         PutTargetKey(md, false, 1, 4, 0xFF, 1, 0);
         PutTargetKey(md, false, 2, 5, 0xFF, 0xFFFF, 0);
     },
     [](CMachineData& md) {
         // The lines are in no special order: each writes another key, and all three end alike.
         PutTargetKey(md, false, 1, 0, 0xFF, 0xFFFF, 0);
         PutTargetKey(md, false, 0, 0, 0xFF, 0xFFFF, 0);
         PutTargetKey(md, false, 2, 0, 0xFF, 0xFFFF, 0);
     },
     [] { return TargetKeyBytes(false); }},
    {"CKeySetShortCutFrm",
     "as the one-touch call keys: a key of kind 2 outside region 2 is stored as kind 0, mode 0xFF, target "
     "0xFFFF, message 0; a target the key's list lacks is stored as the list's first entry; a 2-tone key whose "
     "contact was emptied takes the first remaining 2-tone contact",
     {u"QV005", 4},
     [](CMachineData& md) {
         PutTwoToneContacts(md, {4, 7});
         // The keys used are the first, the seventh and the ninth, so a store that treats only the
         // first keys would be noticed.
         PutTargetKey(md, true, 0, 2, 0xFF, 1, 0);     // kind 2 outside region 2
         PutTargetKey(md, true, 6, 1, 2, 9, 0);        // contact 9 not in use
         PutTargetKey(md, true, 8, 4, 0xFF, 3, 0);     // 2-tone contact 3 emptied
     },
     [](CMachineData& md) {
         // Target 1 goes with the kind. For key 7 only the target changes, from 9 to 2; for key 9,
         // from the emptied contact 3 to contact 5.
         PutTargetKey(md, true, 0, 0, 0xFF, 0xFFFF, 0);
         PutTargetKey(md, true, 6, 1, 2, 2, 0);
         PutTargetKey(md, true, 8, 4, 0xFF, 5, 0);
     },
     [] { return TargetKeyBytes(true); }},
    {"CKeySetShortCutFrm", "in region 2 a key of kind 3, 4 or 5 is stored as kind 0, mode 0xFF, target 0xFFFF, "
                           "message 0",
     {u"QV465", 2},
     [](CMachineData& md) { PutTargetKey(md, true, 8, 5, 0xFF, 0xFFFF, 0); },
     [](CMachineData& md) { PutTargetKey(md, true, 8, 0, 0xFF, 0xFFFF, 0); },
     [] { return TargetKeyBytes(true); }},
    {"CGenPasswordFrm",
     "a checked password with an empty password box and an empty confirmation box is switched off without a "
     "message and written as off with an empty text",
     {u"QV005", 4},
     [](CMachineData& md) {
         // Password 2 is on without a text. Password 4, on with a text, is the counterpart that
         // has to stay on.
         md.m_GeneralSettings.password2_on = 1;
         PutName9(md.m_GeneralSettings.password2, u"");
         md.m_GeneralSettings.password4_on = 1;
         PutName9(md.m_GeneralSettings.password4, u"4321");
     },
     [](CMachineData& md) { md.m_GeneralSettings.password2_on = 0; },
     [] {
         using G = GENERAL_SETTINGS_DATA;
         // All four flags are named since the rule is the same for each of them; the texts are
         // not, as this rule does not change them.
         return std::vector<NAMED_BYTES>{
             FIELD_BYTES("m_GeneralSettings", G, password1_on, 0), FIELD_BYTES("m_GeneralSettings", G, password2_on, 0),
             FIELD_BYTES("m_GeneralSettings", G, password3_on, 0), FIELD_BYTES("m_GeneralSettings", G, password4_on, 0)};
     }},
    {"CGenPasswordFrm",
     "on QV435 a hidden password whose flag is on but whose text is empty is written as off",
     {u"QV435", 4},
     [](CMachineData& md) {
         // Passwords 1 and 3 are not shown on this model, yet the store still settles their flags.
         // Password 4 has a text and keeps its flag.
         md.m_GeneralSettings.password1_on = 1;
         PutName9(md.m_GeneralSettings.password1, u"");
         md.m_GeneralSettings.password3_on = 1;
         PutName9(md.m_GeneralSettings.password3, u"");
         md.m_GeneralSettings.password4_on = 1;
         PutName9(md.m_GeneralSettings.password4, u"1234");
     },
     [](CMachineData& md) {
         // Nothing is said about the texts: they were empty and stay empty.
         md.m_GeneralSettings.password1_on = 0;
         md.m_GeneralSettings.password3_on = 0;
     },
     [] {
         using G = GENERAL_SETTINGS_DATA;
         return std::vector<NAMED_BYTES>{
             FIELD_BYTES("m_GeneralSettings", G, password1_on, 0), FIELD_BYTES("m_GeneralSettings", G, password2_on, 0),
             FIELD_BYTES("m_GeneralSettings", G, password3_on, 0), FIELD_BYTES("m_GeneralSettings", G, password4_on, 0)};
     }},
    {"CAlertSetUpFrm",
     "with alert tones off the options are written back as 0 and the drop list's byte as 0xFF",
     {u"QV005", 4},
     [](CMachineData& md) {
         // Sets all five bytes, so that what the store clears is told apart from what it keeps.
         ALERT_TONE_DATA& a = md.m_AlertTones;
         a.alert_flag_a = 1;
         a.alert_flag_b = 1;
         a.alert_choice = 2;
         a.alert_flag_c = 1;
         a.alert_flag_d = 1;
     },
     [](CMachineData& md) {
         ALERT_TONE_DATA& a = md.m_AlertTones;
         // The first flag is not listed and keeps its 1. The drop list's byte becomes 0xFF, no
         // selection, where the other options become 0.
         a.alert_flag_b = 0;
         a.alert_choice = 0xFF;
         a.alert_flag_c = 0;
         a.alert_flag_d = 0;
     },
     [] { return std::vector<NAMED_BYTES>{{"m_AlertTones", 1, 4}}; }},
    {"CMptCtrlChanFrm",
     "each entry is written as its row shows it: a channel number with a type the row does not show has "
     "type 0xFF, an entry without a channel number is all 0xFF, the unused last byte is 0xFF",
     {u"QV065", 50},
     [](CMachineData& md) {
         MPT_CTRL_CHANNEL_DATA* list = md.m_MptWork.control_channels;
         // Three entries, three outcomes. The first has a good channel number with a type that has
         // no item, the second a number past the channels, the third is sound but for its spare
         // byte.
         list[1] = {5, 7, 0};
         list[2] = {2000, 0, 0};
         list[3] = {9, 1, 0};
     },
     [](CMachineData& md) {
         MPT_CTRL_CHANNEL_DATA* list = md.m_MptWork.control_channels;
         // Channel 5 survives the loss of its type, while entry 2, without a valid channel, is
         // freed as a whole. In entry 3 nothing but the last byte changes.
         list[1] = {5, 0xFF, 0xFF};
         list[2] = {0xFFFF, 0xFF, 0xFF};
         list[3] = {9, 1, 0xFF};
     },
     [] {
         return std::vector<NAMED_BYTES>{{"m_MptWork", offsetof(MPT_SYSTEM_DATA, control_channels),
                                          sizeof(MPT_SYSTEM_DATA::control_channels)}};
     }},
    {"CMpt1343SchemeFrm",
     "under the MPT 1343 scheme the table is written from the grid: a record not in use is all 0xFF, every "
     "record in use gets byte 5 = 0, its kind as 0 or 1, the first member number of its kind and no offset "
     "(bytes 10-11 0xFF)",
     {u"QV065", 50},
     [](CMachineData& md) {
         md.m_MptWork.numbering.scheme_selector = 1;
         // The table is written from the grid row by row, so a fault in a record in use is
         // corrected field by field while a record not in use is freed completely. The fixture has
         // both.
         NUMBER_SCHEME_ROW_DATA* t = md.m_MptWork.scheme_1343;
         t[0].derived_value = 2;
         t[0].extra = 3;
         t[1].kind = 7;
         t[1].first_dialled = 200;
         // A record with a content but the number 0, so no grid row shows it and nothing of it
         // survives the store.
         t[150].count = 10;
         t[150].entry_number = 0;
     },
     [](CMachineData& md) {
         NUMBER_SCHEME_ROW_DATA* t = md.m_MptWork.scheme_1343;
         t[0].derived_value = 0xFFFF;
         t[0].extra = 0;
         t[1].kind = 1;
         // The first number of a kind depends on how many digits the identification has: 900 with
         // three digits, 90 with two. The flag is read here because the defaults decide it, not
         // the fixture.
         t[1].first_dialled = g_byMptFleetSizeFlag != 0 ? 900 : 90;
         std::memset(&t[150], 0xFF, sizeof t[150]);
     },
     [] {
         // The whole table is named, as the store rewrites it from its first record to its last.
         return std::vector<NAMED_BYTES>{
             {"m_MptWork", offsetof(MPT_SYSTEM_DATA, scheme_1343), sizeof(MPT_SYSTEM_DATA::scheme_1343)}};
     }},
    {"CPdt1343SchemeFrm",
     "the table is written from the grid: a record not in use is all 0xFF, every record in use gets byte 5 "
     "= 0 and its offset 2 x (first fleet number - 2000)",
     {u"QV065", 50},
     [](CMachineData& md) {
         NUMBER_SCHEME_ROW_DATA* t = md.m_Pdt1343Scheme;
         // Each of the three records shows one part of the rule: a wrong offset, a byte that must
         // be 0, and a leftover in a record that no row shows.
         t[0].derived_value = 7;
         t[1].extra = 9;
         t[60].first_identity = 3000;
         t[60].entry_number = 0xFFFF;
     },
     [](CMachineData& md) {
         NUMBER_SCHEME_ROW_DATA* t = md.m_Pdt1343Scheme;
         // If the first fleet number is 2001, the offset is 2 x (2001 - 2000) = 2. It is
         // calculated from the record, so the fixture does not depend on the number the defaults
         // chose.
         t[0].derived_value = static_cast<std::uint16_t>(2 * (t[0].first_identity - 2000));
         t[1].extra = 0;
         t[60].first_identity = 0xFFFF;
     },
     [] { return std::vector<NAMED_BYTES>{{"m_Pdt1343Scheme", 0, sizeof(CMachineData::m_Pdt1343Scheme)}}; }},
    {"CPdtContactFrm",
     "every contact is stored as its row shows it, the current row's and the others alike: hidden flags A and B "
     "as 1 or 0, a group attribute other than 0xFF and 1 shown as the third entry and stored as 0",
     {u"QV005", 20},
     [](CMachineData& md) {
         // Contact 1 is shown in row 1, the current row; contact 2, a copy
         // of it numbered one on, in row 2.
         PDT_CONTACT_DATA& c = md.m_PdtContacts[0];
         // Three values that are neither of the usual ones. As a check box 5 reads as on, and so
         // does 0x80; the group attribute 7 is none of the known values.
         c.option_b = 5;
         c.option_c = 0x80;
         c.option_d = 7;
         PDT_CONTACT_DATA& d = md.m_PdtContacts[1];
         // Copied after the options were set and then given options of its own, so the two
         // contacts differ in what is tested and agree in the rest.
         d = c;
         // The number is moved on by one so that the second contact is a contact of its own and
         // not a repeat of the first.
         d.number = c.number + 1;
         std::fill(std::begin(d.name), std::end(d.name), u'\0');
         std::copy_n(u"Second", 6, d.name);
         d.slot_number = 2;
         d.option_b = 0;
         d.option_c = 9;
         d.option_d = 0x80;
         // The grid lists contacts through this table of rows. Without the entry, contact 2 would
         // be in use but have no row, and the store would not treat it as shown.
         md.m_PdtContactRows[1] = 2;
     },
     [](CMachineData& md) {
         // Any value other than 0 in a flag becomes 1 and the odd attribute becomes 0. The second
         // contact keeps its flag B at 0, so it is not listed.
         PDT_CONTACT_DATA& c = md.m_PdtContacts[0];
         c.option_b = 1;
         c.option_c = 1;
         c.option_d = 0;
         PDT_CONTACT_DATA& d = md.m_PdtContacts[1];
         d.option_c = 1;
         d.option_d = 0;
     },
     [] {
         // Three neighbouring bytes, the two flags and the attribute, repeated for each contact
         // through the stride.
         return std::vector<NAMED_BYTES>{
             {"m_PdtContacts", offsetof(PDT_CONTACT_DATA, option_b), 3, sizeof(PDT_CONTACT_DATA)}};
     }},
    {"CEncryptFrm", "with encryption off no digital channel encrypts: every one in use is written back with its "
     "encryption off",
     {u"QV005", 4},
     [](CMachineData& md) {
         // Digital channels in use are recognised by their mode 0 and a number from 1 up to the
         // capacity; a free slot has a number outside that range and stays as it is.
         md.m_EncryptionKeys.encryption_on = 0;
         for (CHANNEL_DATA& ch : md.m_Channels)
             if (ch.mode == 0 && ch.number >= 1 && ch.number <= kChannelCapacity)
                 ch.encryption = 1;
     },
     [](CMachineData& md) {
         // The same condition as in `in`, so the two functions touch the same channels and nothing
         // else.
         for (CHANNEL_DATA& ch : md.m_Channels)
             if (ch.mode == 0 && ch.number >= 1 && ch.number <= kChannelCapacity)
                 ch.encryption = 0;
     },
     [] { return std::vector<NAMED_BYTES>{{"m_Channels", offsetof(CHANNEL_DATA, encryption), 1, sizeof(CHANNEL_DATA)}}; }},
    {"CEncryptFrm", "with encryption off no PDT contact names a key: every key number 1..128 is written back as 0",
     {u"QV065", 50},
     [](CMachineData& md) {
         md.m_EncryptionKeys.encryption_on = 0;
         // A key number in use while encryption as a whole is off. One contact is enough, since
         // the rule treats each contact alike; the stride below names them all.
         md.m_PdtContacts[0].key_number = 1;
     },
     [](CMachineData& md) { md.m_PdtContacts[0].key_number = 0; },
     [] {
         return std::vector<NAMED_BYTES>{
             {"m_PdtContacts", offsetof(PDT_CONTACT_DATA, key_number), 1, sizeof(PDT_CONTACT_DATA)}};
     }},
    {"CPdtNetFrm", "a model byte above 3 shows no model and is stored as 0xFF", {u"QV005", 20},
     [](CMachineData& md) { md.m_PdtNetwork.network_model = 7; },
     [](CMachineData& md) { md.m_PdtNetwork.network_model = 0xFF; },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_PdtNetwork", PDT_NETWORK_DATA, network_model, 0)}; }},
    {"CPdtNetFrm", "a three-way choice above 2 shows none and is stored as 0xFF", {u"QV005", 20},
     [](CMachineData& md) { md.m_PdtNetwork.three_way_choice = 5; },
     [](CMachineData& md) { md.m_PdtNetwork.three_way_choice = 0xFF; },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_PdtNetwork", PDT_NETWORK_DATA, three_way_choice, 0)}; }},
    {"CPdtBaseSafeFrm", "a check choice the list does not hold (126) shows the first item and stores its value, 0",
     {u"QV005", 20},
     [](CMachineData& md) { md.m_PdtBaseSettings.security.check_selection = 126; },
     [](CMachineData& md) { md.m_PdtBaseSettings.security.check_selection = 0; },
     [] {
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_PdtBaseSettings", PDT_SECURITY_DATA, check_selection,
                                                     offsetof(PDT_BASE_SETTINGS_DATA, security))};
     }},
    {"CPdtBaseSafeFrm",
     "on a Tier III model, whose list holds only value 1, a stored check choice of 0 selects it and stores 1",
     {u"QV065", 50},
     [](CMachineData& md) { md.m_PdtBaseSettings.security.check_selection = 0; },
     [](CMachineData& md) { md.m_PdtBaseSettings.security.check_selection = 1; },
     [] {
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_PdtBaseSettings", PDT_SECURITY_DATA, check_selection,
                                                     offsetof(PDT_BASE_SETTINGS_DATA, security))};
     }},
    {"CPdtBaseSafeFrm",
     "a lock mode (byte 7) or authentication mode (byte 11) index its list lacks selects no entry and is stored "
     "as none, 0xFF",
     {u"QV005", 20},
     [](CMachineData& md) {
         // Both indexes are well past their lists. Nothing is selected and both bytes become 0xFF
         // instead of falling back on a first entry.
         md.m_PdtBaseSettings.security.lock_selection = 25;
         md.m_PdtBaseSettings.security.auth_selection = 31;
     },
     [](CMachineData& md) {
         md.m_PdtBaseSettings.security.lock_selection = 0xFF;
         md.m_PdtBaseSettings.security.auth_selection = 0xFF;
     },
     SecurityModeBytes},
    {"CPdtBaseSafeFrm",
     "on a Tier III model, whose lock list holds indexes 0 and 1, a lock mode of 2 selects no entry and is stored "
     "as none, 0xFF; so is an authentication mode index past its (hidden) list",
     {u"QV065", 50},
     [](CMachineData& md) {
         // 2 is just past the two entries of this list; on the PDT models the list is another one,
         // so this case needs a fixture of its own.
         md.m_PdtBaseSettings.security.lock_selection = 2;
         md.m_PdtBaseSettings.security.auth_selection = 3;
     },
     [](CMachineData& md) {
         md.m_PdtBaseSettings.security.lock_selection = 0xFF;
         md.m_PdtBaseSettings.security.auth_selection = 0xFF;
     },
     SecurityModeBytes},
    {"CPdtBaseGpsFrm", "a time zone index past the list's 26 zones selects no entry and is stored as none, 0xFF",
     {u"QV005", 20},
     [](CMachineData& md) { md.m_PdtBaseSettings.gps.time_zone = 52; },
     [](CMachineData& md) { md.m_PdtBaseSettings.gps.time_zone = 0xFF; },
     [] {
         return std::vector<NAMED_BYTES>{
             FIELD_BYTES("m_PdtBaseSettings", PDT_GPS_DATA, time_zone, offsetof(PDT_BASE_SETTINGS_DATA, gps))};
     }},
    {"CPdtScanScanFrm",
     "the third group's margin is written to its family's byte and copied to the other's: on a PDT model a "
     "Tier III byte (20) other than the PDT margin shown (12) is written as its copy",
     {u"QV005", 20},
     [](CMachineData& md) {
         // The two bytes hold the same margin for two model families. The page shows the one of
         // its own family, so this value decides and the other is overwritten.
         md.m_PdtScanSettings.hunting.c_margin = 12;
         md.m_PdtScanSettings.hunting.c_margin_tier3 = 20;
     },
     [](CMachineData& md) { md.m_PdtScanSettings.hunting.c_margin_tier3 = 12; },
     [] {
         using H = PDT_HUNT_PARAM_DATA;
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_PdtScanSettings", H, c_margin, 0),
                                         FIELD_BYTES("m_PdtScanSettings", H, c_margin_tier3, 0)};
     }},
    {"CPdtScanScanFrm",
     "a hunting choice above 1 shows none and is stored as 0xFF; on a PDT model the channel plan 2, which only "
     "Tier III offers, shows none and is stored as 0xFF",
     {u"QV005", 20},
     [](CMachineData& md) {
         // The plan 2 is a real value of the other family, not nonsense, and is still dropped on
         // this model.
         md.m_PdtScanSettings.hunting.choice = 7;
         md.m_PdtScanSettings.hunting.channel_plan = 2;
     },
     [](CMachineData& md) {
         md.m_PdtScanSettings.hunting.choice = 0xFF;
         md.m_PdtScanSettings.hunting.channel_plan = 0xFF;
     },
     [] {
         using H = PDT_HUNT_PARAM_DATA;
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_PdtScanSettings", H, choice, 0),
                                         FIELD_BYTES("m_PdtScanSettings", H, channel_plan, 0)};
     }},
    {"CPdtSysSysFrm", "a choice of byte 0, 1 or 10 past its list shows none and is stored as 0xFF", {u"QV005", 20},
     [](CMachineData& md) {
         // Each is past its list. They are stored as no selection, so the three different values
         // all end as 0xFF.
         md.m_PdtSystem.choice1 = 2;
         md.m_PdtSystem.choice2 = 4;
         md.m_PdtSystem.choice3 = 9;
     },
     [](CMachineData& md) {
         md.m_PdtSystem.choice1 = md.m_PdtSystem.choice2 = md.m_PdtSystem.choice3 = 0xFF;
     },
     [] {
         using S = PDT_SYSTEM_DATA;
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_PdtSystem", S, choice1, 0),
                                         FIELD_BYTES("m_PdtSystem", S, choice2, 0),
                                         FIELD_BYTES("m_PdtSystem", S, choice3, 0)};
     }},
    {"CMptOtherFrm",
     "under MPT 1343 own number parts that one 32-bit number cannot hold take the prefix 200: prefix 520, "
     "fleet 1590 and ident 07 show 200, 2001 and 200 (three-digit idents) and are stored as 2002001200",
     {u"QV065", 50},
     [](CMachineData& md) {
         md.m_MptWork.numbering.scheme_selector = 1;
         md.m_MptWork.numbering.fleet_size = 1;
         // Read as 520, 1590 and 07. After the corrections the parts would join to 5202001200,
         // more than the 4294967295 a 32-bit number can hold, so the prefix is replaced and
         // 2002001200 remains.
         md.m_MptWork.numbering.own_number_1343 = 520159007;
     },
     [](CMachineData& md) { md.m_MptWork.numbering.own_number_1343 = 2002001200; },
     [] {
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_MptWork", MPT_NUMBERING_DATA, own_number_1343,
                                                     offsetof(MPT_SYSTEM_DATA, numbering))};
     }},
    {"CMptContactFrm",
     "a contact in use of a type above 6 shows the group type and is stored as a group (0); a group's option "
     "above 2 shows the first option and is stored as 0 (byte 39 under the dial scheme)",
     {u"QV005", 20},
     [](CMachineData& md) {
         // The default group 1 with option 5; contact 2 of type 9 with option 7.
         MPT_CONTACT_DATA* c = md.m_MptWork.contacts;
         // Byte 3 of the number area holds the option under the dial scheme. It is set before the
         // copy below, which then gets another value of its own.
         c[0].number[3] = 5;
         c[1] = c[0];
         c[1].entry_number = 2;
         // Type 9 is unknown and is shown as a group; being a group, the contact then also falls
         // under the option rule, so both rules act on it one after the other.
         c[1].call_type = 9;
         c[1].number[3] = 7;
         c[1].number[4] = 0x85;  // the ident 901
     },
     [](CMachineData& md) {
         MPT_CONTACT_DATA* c = md.m_MptWork.contacts;
         // The first contact changes its option only, the second its type and its option. Its
         // number stays different through the byte set last in `in`.
         c[0].number[3] = 0;
         c[1].call_type = 0;
         c[1].number[3] = 0;
     },
     [] {
         // The type and the option bytes of both schemes (39, 40) of every contact.
         std::vector<NAMED_BYTES> bytes;
         // The contacts lie inside a larger table, and a stride would run on past them into the
         // fields behind. Each of the 512 contacts is therefore named on its own.
         for (std::size_t k = 0; k < 512; ++k) {
             const std::size_t at = offsetof(MPT_SYSTEM_DATA, contacts) + k * sizeof(MPT_CONTACT_DATA);
             bytes.push_back({"m_MptWork", at + offsetof(MPT_CONTACT_DATA, call_type), 1});
             // Two bytes, because the option stands at another place under each scheme: number + 3
             // is byte 39 and the one after it byte 40.
             bytes.push_back({"m_MptWork", at + offsetof(MPT_CONTACT_DATA, number) + 3, 2});
         }
         return bytes;
     }},
    {"CMptContactFrm",
     "deactivation: StoreRow(current row); slot n - 1 is filled with 0xFF, then number, name (0x0000 after a "
     "shorter name) and the fields of its type (every row, not only the current one): contact 1, a group, with "
     "its spare byte, a unit after its name's end and a byte of the text area past its member 0, is stored "
     "with them 0xFF",
     {u"QV005", 20},
     [](CMachineData& md) {
         // Three bytes that carry no information, each in another part of the record: the spare
         // byte, a unit behind the end of the name and a byte behind the member's digits.
         MPT_CONTACT_DATA& c = md.m_MptWork.contacts[0];
         c.unused = 0;
         c.name[15] = 0;
         c.number[20] = 0;
     },
     [](CMachineData& md) {
         // Since the slot is filled with 0xFF before its fields are written, whatever the fields
         // do not cover ends as 0xFF; the visible content stays the same.
         MPT_CONTACT_DATA& c = md.m_MptWork.contacts[0];
         c.unused = 0xFF;
         c.name[15] = 0xFFFF;
         c.number[20] = 0xFF;
     },
     [] {
         // Every contact in use, each row being stored.
         return std::vector<NAMED_BYTES>{
             {"m_MptWork", offsetof(MPT_SYSTEM_DATA, contacts), sizeof(MPT_SYSTEM_DATA::contacts)}};
     }},
    {"CMptOtherFrm",
     "a chosen group contact that is no group contact in use (an individual contact) shows the first group "
     "contact and stores its index",
     {u"QV065", 50},
     [](CMachineData& md) {
         // Slots 2 and 6 hold groups and slot 4 an individual contact. The group contact is stored
         // as a slot counted from 0, so 4 names the individual one, and the repair picks slot 2,
         // the first group.
         PutMptContacts(md, {{2, 0}, {4, 2}, {6, 0}});
         md.m_MptWork.parameters.group_contact = 4;
     },
     [](CMachineData& md) { md.m_MptWork.parameters.group_contact = 2; },
     MptGroupContactBytes},
    {"CMptOtherFrm", "without a group contact in use the list shows none and the chosen group contact is stored as 0xFFFF",
     {u"QV065", 50},
     [](CMachineData& md) {
         // The only contact in use is an individual one, so the list of groups is empty and there
         // is no first entry to fall back on.
         PutMptContacts(md, {{3, 2}});
         md.m_MptWork.parameters.group_contact = 300;
     },
     [](CMachineData& md) { md.m_MptWork.parameters.group_contact = 0xFFFF; },
     MptGroupContactBytes},
    {"CMptOtherFrm", "a dial scheme past the list's two entries shows none and is stored as none (0xFF)",
     {u"QV005", 20},
     [](CMachineData& md) { md.m_MptWork.numbering.scheme_selector = 11; },
     [](CMachineData& md) { md.m_MptWork.numbering.scheme_selector = 0xFF; },
     [] {
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_MptWork", MPT_NUMBERING_DATA, scheme_selector,
                                                     offsetof(MPT_SYSTEM_DATA, numbering))};
     }},
    {"CMptOtherFrm",
     "a fleet size past the list's two entries shows none and is stored as none (0xFF); both are three-digit "
     "idents, so the MPT 1343 scheme stays",
     {u"QL665", 18},
     [](CMachineData& md) { md.m_MptWork.numbering.fleet_size = 7; },
     [](CMachineData& md) { md.m_MptWork.numbering.fleet_size = 0xFF; },
     [] {
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_MptWork", MPT_NUMBERING_DATA, fleet_size,
                                                     offsetof(MPT_SYSTEM_DATA, numbering))};
     }},
    {"CMptOtherFrm",
     "a six-way call choice above 5 has no radio button: the first button (0) is checked and every store writes it",
     {u"QV005", 20},
     [](CMachineData& md) { md.m_MptWork.options.call_choice = 6; },
     [](CMachineData& md) { md.m_MptWork.options.call_choice = 0; },
     [] {
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_MptWork", MPT_EXTRA_PARAM_DATA, call_choice,
                                                     offsetof(MPT_SYSTEM_DATA, options))};
     }},
    {"CMptOtherFrm", "on a Tier III model a Tier III choice the list does not hold shows the first entry and stores 0",
     {u"QV065", 50},
     [](CMachineData& md) { md.m_MptWork.parameters.tier3_choice = 9; },
     [](CMachineData& md) { md.m_MptWork.parameters.tier3_choice = 0; },
     [] {
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_MptWork", MPT_PARAM_DATA, tier3_choice,
                                                     offsetof(MPT_SYSTEM_DATA, parameters))};
     }},
    {"CMptHuntFrm",
     "a choice past its two entries and a control channel type other than 4 to 7 (hidden without Tier III) "
     "show none and are stored as none (0xFF)",
     {u"QV005", 20},
     [](CMachineData& md) {
         // The type list is hidden on this model and takes part all the same; 2 is below its first
         // value, 4.
         md.m_MptWork.options.hunt_choice = 80;
         md.m_MptWork.options.control_channel_type = 2;
     },
     [](CMachineData& md) {
         md.m_MptWork.options.hunt_choice = 0xFF;
         md.m_MptWork.options.control_channel_type = 0xFF;
     },
     [] {
         using S = MPT_SYSTEM_DATA;
         using X = MPT_EXTRA_PARAM_DATA;
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_MptWork", X, hunt_choice, offsetof(S, options)),
                                         FIELD_BYTES("m_MptWork", X, control_channel_type, offsetof(S, options))};
     }},
    {"CMptHuntFrm", "on a Tier III model a control channel type other than 4 to 7 shows none and is stored as none (0xFF)",
     {u"QV065", 50},
     [](CMachineData& md) { md.m_MptWork.options.control_channel_type = 8; },
     [](CMachineData& md) { md.m_MptWork.options.control_channel_type = 0xFF; },
     [] {
         using S = MPT_SYSTEM_DATA;
         using X = MPT_EXTRA_PARAM_DATA;
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_MptWork", X, hunt_choice, offsetof(S, options)),
                                         FIELD_BYTES("m_MptWork", X, control_channel_type, offsetof(S, options))};
     }},
    {"CMptSetTimerFrm", "a call time limit past the list's 254 entries (254) shows none and is stored as none (0xFF)",
     {u"QV005", 20},
     [](CMachineData& md) {
         // The list has the positions 0 to 253, so 254 is the first that selects nothing. It
         // becomes 0xFF, which is not the same as staying 254.
         md.m_MptWork.timers.clim = 254;
         md.m_MptWork.timers.clime = 254;
     },
     [](CMachineData& md) { md.m_MptWork.timers.clim = md.m_MptWork.timers.clime = 0xFF; },
     [] {
         using S = MPT_SYSTEM_DATA;
         using T = MPT_TIMER_DATA;
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_MptWork", T, clim, offsetof(S, timers)),
                                         FIELD_BYTES("m_MptWork", T, clime, offsetof(S, timers))};
     }},
    {"CPdtMoniGroupListFrm",
     "the monitor group shown (group 1) in use with its member list on stores the members it shows: a member "
     "that is no offered group contact (a contact not in use, a repeat) leaves it",
     {u"QV005", 20},
     [](CMachineData& md) {
         // Contact 1 is the default group; contact 40 is not in use.
         PDT_GROUP_LIST_DATA& g = md.m_PdtMonitorGroups[0];
         // Built from a free record so that the places behind the members are already free and
         // only the members themselves are at issue.
         std::memset(&g, 0xFF, sizeof g);
         g.in_use = 0;
         PutName(g.name, u"Moni 1");
         g.list_number = 1;
         // The list is switched on, so its members count. The next row shows the same record with
         // the list switched off.
         g.member_list_flag = 1;
         // 40 is dropped because the contact is not in use, the second 1 because it repeats the
         // first; a single member is left and moves to the front.
         PutMembers(g, {40, 1, 1});
     },
     [](CMachineData& md) { PutMembers(md.m_PdtMonitorGroups[0], {1}); },
     [] {
         using G = PDT_GROUP_LIST_DATA;
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_PdtMonitorGroups", G, members, 0),
                                         FIELD_BYTES("m_PdtMonitorGroups", G, member_count, 0)};
     }},
    {"CPdtMoniGroupListFrm",
     "the monitor group shown (group 1) in use with its member list off is stored without members: member "
     "count and members 0xFF",
     {u"QV005", 20},
     [](CMachineData& md) {
         PDT_GROUP_LIST_DATA& g = md.m_PdtMonitorGroups[0];
         std::memset(&g, 0xFF, sizeof g);
         g.in_use = 0;
         PutName(g.name, u"Moni 1");
         g.list_number = 1;
         // With the list off even the valid member 1 goes.
         g.member_list_flag = 0;
         PutMembers(g, {1});
     },
     [](CMachineData& md) {
         PDT_GROUP_LIST_DATA& g = md.m_PdtMonitorGroups[0];
         // The count becomes 0xFFFF and not 0: the record is written without these fields and
         // keeps the fill. The other places were free already, so one member is enough here.
         g.member_count = 0xFFFF;
         g.members[0] = 0xFFFF;
     },
     [] {
         using G = PDT_GROUP_LIST_DATA;
         // The flag is named beside the members because the page may settle it too; this fixture
         // leaves it at 0.
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_PdtMonitorGroups", G, members, 0),
                                         FIELD_BYTES("m_PdtMonitorGroups", G, member_count, 0),
                                         FIELD_BYTES("m_PdtMonitorGroups", G, member_list_flag, 0)};
     }},
    {"CPdtDial1343eStrMapFrm",
     "the check box, shown from the first row, is stored into byte 2 of every row in use", {u"QV005", 20},
     [](CMachineData& md) {
         PDT_1343E_STRING_MAP_ROW_DATA* rows = md.m_PdtDialTables.string_map;
         // Two rows with opposite boxes. The page has one box for all of them and takes it from
         // row 1, so row 2 has to follow.
         for (std::uint16_t n : {1, 2}) {
             PDT_1343E_STRING_MAP_ROW_DATA& r = rows[n - 1];
             std::memset(&r, 0xFF, sizeof r);
             r.row_number = n;
             // Row 1 is on and row 2 off, so the second goes from 0 to 1. The address map below is
             // set the other way round, and its row 2 goes from 1 to 0.
             r.check = n == 1 ? 1 : 0;
             r.choice = 0;
             // Each row gets values of its own, so the rows are not copies of one another.
             std::fill(std::begin(r.values), std::end(r.values), std::uint16_t{n});
         }
     },
     [](CMachineData& md) { md.m_PdtDialTables.string_map[1].check = 1; },
     [] {
         return std::vector<NAMED_BYTES>{{"m_PdtDialTables", offsetof(PDT_DIAL_TABLES_DATA, string_map),
                                          sizeof(PDT_DIAL_TABLES_DATA::string_map)}};
     }},
    {"CPdtDial1343eCodeMapFrm",
     "the check box, shown from the first row, is stored into byte 2 of every row in use", {u"QV005", 20},
     [](CMachineData& md) {
         PDT_1343E_ADDRESS_MAP_ROW_DATA* rows = md.m_PdtDialTables.address_map;
         for (std::uint16_t n : {1, 2}) {
             PDT_1343E_ADDRESS_MAP_ROW_DATA& r = rows[n - 1];
             std::memset(&r, 0xFF, sizeof r);
             r.row_number = n;
             // The reverse of the string map: the first row is off and the second must be switched
             // off with it. Together the two fixtures show that the box is copied and not merely
             // set.
             r.check = n == 1 ? 0 : 1;
             r.first_choice = 1;
             r.second_choice = 0;
             std::fill(std::begin(r.values), std::end(r.values), std::uint16_t{n});
         }
     },
     [](CMachineData& md) { md.m_PdtDialTables.address_map[1].check = 0; },
     [] {
         return std::vector<NAMED_BYTES>{{"m_PdtDialTables", offsetof(PDT_DIAL_TABLES_DATA, address_map),
                                          sizeof(PDT_DIAL_TABLES_DATA::address_map)}};
     }},
    {"CPdtContactClusterListFrm",
     "the PDT group-list order is written back as the chosen box shows it: an entry naming a list not in use, "
     "and a list named a second time, leave it",
     {u"QV005", 20},
     [](CMachineData& md) {
         // List 1 is in use, list 7 is not.
         std::uint8_t* order = md.m_PdtRxGroupOrder;
         // The order is a list of list numbers ended by free places. Starting from free places
         // leaves just the three entries below.
         std::memset(order, 0xFF, sizeof md.m_PdtRxGroupOrder);
         order[0] = 7;
         order[1] = 1;
         order[2] = 1;
     },
     [](CMachineData& md) {
         std::uint8_t* order = md.m_PdtRxGroupOrder;
         // 7 is dropped because the list is not in use, the second 1 because it is already there.
         // The remaining 1 moves to the front.
         order[0] = 1;
         order[1] = 0xFF;
         order[2] = 0xFF;
     },
     [] { return std::vector<NAMED_BYTES>{{"m_PdtRxGroupOrder", 0, sizeof(CMachineData::m_PdtRxGroupOrder)}}; }},
    {"CPdtScanFixChFrm",
     "both channel blocks are written as the grids show them: the unused bytes of a record shown are 0xFF, a "
     "record no row shows is all 0xFF (the flags of a record not edited stay as stored)",
     {u"QV005", 20},
     [](CMachineData& md) {
         PDT_SCAN_SETTINGS_DATA& s = md.m_PdtScanSettings;
         // Not mentioned in `out`, so the flags of a record nobody edited have to come back as
         // they are, although the rest of the record is written anew.
         s.fixed_channels.rows[0].flags = 0x07;
         std::fill(std::begin(s.fixed_channels.rows[0].unused3), std::end(s.fixed_channels.rows[0].unused3),
                   std::uint8_t{0});
         // Slot number 0 means that no grid row shows this record. Its channel number is then a
         // leftover and goes with the whole record.
         s.fixed_channels.rows[49].slot_number = 0;
         s.fixed_channels.rows[49].channel_number = 5;
         s.fixed_extension[0].unused2 = 0;
     },
     [](CMachineData& md) {
         PDT_SCAN_SETTINGS_DATA& s = md.m_PdtScanSettings;
         // The spare bytes become 0xFF in the record that is shown, and the unshown record is
         // freed from its first byte to its last.
         std::fill(std::begin(s.fixed_channels.rows[0].unused3), std::end(s.fixed_channels.rows[0].unused3),
                   std::uint8_t{0xFF});
         std::memset(&s.fixed_channels.rows[49], 0xFF, sizeof s.fixed_channels.rows[49]);
         s.fixed_extension[0].unused2 = 0xFFFF;
     },
     [] {
         using S = PDT_SCAN_SETTINGS_DATA;
         // The rows lie inside the channel table, which lies inside the scan settings, so two
         // offsets are added. The header in front of the rows is left out; another row is about
         // it.
         return std::vector<NAMED_BYTES>{
             {"m_PdtScanSettings", offsetof(S, fixed_channels) + offsetof(PDT_FIXED_CHANNEL_TABLE, rows),
              sizeof(PDT_FIXED_CHANNEL_TABLE::rows)},
             FIELD_BYTES("m_PdtScanSettings", S, fixed_extension, 0)};
     }},
    {"CSignal2TFrm",
     "a byte a list does not hold, a hidden list's too, shows the list's first item and is stored as its data",
     {u"QV005", 4},
     [](CMachineData& md) {
         // The number list ends at 127; the three hidden lists hold four items.
         TWO_TONE_SIGNAL_DATA& t = md.m_TwoToneSignalling;
         // 200 is past the number list and 4 is just past lists with the positions 0 to 3.
         t.numberChoice = 200;
         t.listChoice1 = 4;
         // A valid value between two bad ones, which must be left alone.
         t.listChoice2 = 1;
         t.listChoice3 = 9;
     },
     [](CMachineData& md) {
         TWO_TONE_SIGNAL_DATA& t = md.m_TwoToneSignalling;
         // Three fields fall back on the data of their first item, which is 0 in each list. The
         // second list is not mentioned because its value was valid.
         t.numberChoice = 0;
         t.listChoice1 = 0;
         t.listChoice3 = 0;
     },
     [] {
         using T = TWO_TONE_SIGNAL_DATA;
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_TwoToneSignalling", T, numberChoice, 0),
                                         {"m_TwoToneSignalling", offsetof(T, listChoice1), 3}};
     }},
    {"CSignal5TFrm",
     "a byte a list does not hold, a hidden list's too, shows the list's first item and is stored as its data",
     {u"QV465", 2},
     [](CMachineData& md) {
         // Lists 1 and 3 hold two items, list 2 four, the number list ends at 32.
         FIVE_TONE_SIGNAL_DATA& f = md.m_FiveToneSignalling;
         // With two items the positions are 0 and 1, so 2 is the first bad value; the others are
         // further out.
         f.listChoice1 = 2;
         f.listChoice2 = 7;
         f.numberChoice = 40;
         f.listChoice3 = 5;
     },
     [](CMachineData& md) {
         FIVE_TONE_SIGNAL_DATA& f = md.m_FiveToneSignalling;
         f.listChoice1 = 0;
         f.listChoice2 = 0;
         f.numberChoice = 0;
         f.listChoice3 = 0;
     },
     [] {
         using F = FIVE_TONE_SIGNAL_DATA;
         // The first span covers list 1 and the two bytes after it, the second entry the list that
         // lies apart from them.
         return std::vector<NAMED_BYTES>{{"m_FiveToneSignalling", offsetof(F, listChoice1), 3},
                                         FIELD_BYTES("m_FiveToneSignalling", F, listChoice3, 0)};
     }},
    {"C2TDecodeTemFrm",
     "the entry shown (entry 1): an alert tone whose user-defined tone is not in use shows none and is stored as 0",
     {u"QV005", 4},
     [](CMachineData& md) {
         // No user-defined alert tone is in use.
         std::fill(std::begin(md.m_AlertTones.tone_off), std::end(md.m_AlertTones.tone_off), std::uint8_t{1});
         // 3 names a user-defined tone, and all of those were just switched off, so the list has
         // no entry for it.
         md.m_TwoToneDecode[0].alertTone = 3;
         // Off, so that the rule clearing the repeat box when there is no alert has nothing to do
         // and the fixture shows one change only.
         md.m_TwoToneDecode[0].optionFlag4 = 0;
     },
     [](CMachineData& md) { md.m_TwoToneDecode[0].alertTone = 0; },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_TwoToneDecode", TWO_TONE_DECODE_DATA, alertTone, 0)}; }},
    {"C2TDecodeTemFrm",
     "the entry shown (entry 1): a decode response the list does not offer (its first item, 0, is left out) shows "
     "the list's first entry, Alert (1), and is stored as 1",
     {u"QV005", 4},
     [](CMachineData& md) {
         md.m_TwoToneDecode[0].listChoice = 0;
         // Kept off for the same reason as in the row above: the alert repeat rule has a fixture
         // of its own.
         md.m_TwoToneDecode[0].optionFlag4 = 0;
     },
     [](CMachineData& md) { md.m_TwoToneDecode[0].listChoice = 1; },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_TwoToneDecode", TWO_TONE_DECODE_DATA, listChoice, 0)}; }},
    {"C2TDecodeTemFrm",
     "the entry shown (entry 1): without an alert tone the alert repeat box is cleared, and while option 5 is off "
     "option 1 is cleared; both are stored as 0",
     {u"QV005", 4},
     [](CMachineData& md) {
         TWO_TONE_DECODE_DATA& d = md.m_TwoToneDecode[0];
         // Each of the two boxes is on while the thing it depends on is off: the repeat without a
         // tone, and option 1 without option 5.
         d.alertTone = 0;
         d.optionFlag4 = 1;
         d.optionFlag5 = 0;
         d.optionFlag1 = 1;
     },
     [](CMachineData& md) {
         md.m_TwoToneDecode[0].optionFlag4 = 0;
         md.m_TwoToneDecode[0].optionFlag1 = 0;
     },
     [] {
         using D = TWO_TONE_DECODE_DATA;
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_TwoToneDecode", D, optionFlag4, 0),
                                         FIELD_BYTES("m_TwoToneDecode", D, optionFlag1, 0)};
     }},
    {"C2TSystemFrm",
     "the system shown (system 1): a list choice past the list (off, tone A, tone A + B) shows the first entry, "
     "off, and is stored as 0",
     {u"QV005", 4},
     [](CMachineData& md) { md.m_TwoToneSystems[0].listChoice = 3; },
     [](CMachineData& md) { md.m_TwoToneSystems[0].listChoice = 0; },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_TwoToneSystems", TWO_TONE_SYSTEM_DATA, listChoice, 0)}; }},
    {"CMdcSystemFrm",
     "the system shown (system 1): an acknowledge choice the list does not offer (it offers 0, 2 and 3) shows the "
     "first entry, off, and is stored as 0",
     {u"QV005", 4},
     [](CMachineData& md) { md.m_MdcSystems[0].choiceA = 1; },
     [](CMachineData& md) { md.m_MdcSystems[0].choiceA = 0; },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_MdcSystems", MDC_SYSTEM_DATA, choiceA, 0)}; }},
    {"C5TSystemFrm",
     "the system shown (system 1): a value no list item holds shows the list's first item and is stored as its data",
     {u"QV465", 2},
     [](CMachineData& md) {
         // Ten standards, sixteen tone symbols.
         FIVE_TONE_SYSTEM_DATA& s = md.m_FiveToneSystems[0];
         // Ten standards end at 9 and sixteen symbols at 15, so 12, 16 and 20 all select nothing.
         s.standard = 12;
         s.repeatTone = 16;
         s.groupTone = 20;
     },
     [](CMachineData& md) {
         FIVE_TONE_SYSTEM_DATA& s = md.m_FiveToneSystems[0];
         s.standard = 0;
         s.repeatTone = 0;
         s.groupTone = 0;
     },
     [] { return std::vector<NAMED_BYTES>{{"m_FiveToneSystems", offsetof(FIVE_TONE_SYSTEM_DATA, standard), 3}}; }},
    {"CDtmfSystemFrm",
     "the system shown (system 1): a value no list item holds shows the list's first item and is stored as its data",
     {u"QV005", 4},
     [](CMachineData& md) {
         // Four levels in lists 1, 2 and 4, eight in list 3; the digit list
         // begins with none (0xFF) and holds A..D, * and #.
         DTMF_SYSTEM_DATA& d = md.m_DtmfSystem[0];
         // Lists of different lengths are hit past their ends: 6 in a list of four, 9 in a list of
         // eight, 4 just past a list of four.
         d.choice1 = 6;
         d.choice3 = 9;
         d.choice4 = 4;
         // 5 is a digit, but this list holds none, the letters and the two signs, so a plain digit
         // has no entry.
         d.digitChoice = 5;
     },
     [](CMachineData& md) {
         DTMF_SYSTEM_DATA& d = md.m_DtmfSystem[0];
         d.choice1 = 0;
         d.choice3 = 0;
         d.choice4 = 0;
         // The first item of this list is none with the data 0xFF, so falling back on it gives
         // 0xFF and not 0 as in the other lists.
         d.digitChoice = 0xFF;
     },
     [] {
         using D = DTMF_SYSTEM_DATA;
         return std::vector<NAMED_BYTES>{
             FIELD_BYTES("m_DtmfSystem", D, choice1, 0), FIELD_BYTES("m_DtmfSystem", D, choice2, 0),
             FIELD_BYTES("m_DtmfSystem", D, choice3, 0), FIELD_BYTES("m_DtmfSystem", D, pttIdMode, 0),
             FIELD_BYTES("m_DtmfSystem", D, digitChoice, 0), FIELD_BYTES("m_DtmfSystem", D, choice4, 0)};
     }},
    {"CDtmfSystemFrm",
     "the system shown (system 1): the four reserved digits behind the never shown lists are written 0xFF by every "
     "store",
     {u"QV005", 4},
     [](CMachineData& md) {
         DTMF_SYSTEM_DATA& d = md.m_DtmfSystem[0];
         // Two of the four are set and two keep their defaults, yet all four must read 0xFF
         // afterwards, whatever they held.
         d.reservedDigits[0] = 5;
         d.reservedDigits[3] = 0xA0;
     },
     [](CMachineData& md) {
         DTMF_SYSTEM_DATA& d = md.m_DtmfSystem[0];
         std::fill(std::begin(d.reservedDigits), std::end(d.reservedDigits), std::uint8_t{0xFF});
     },
     [] {
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_DtmfSystem", DTMF_SYSTEM_DATA, reservedDigits, 0)};
     }},
    {"CDtmfCallListFrm",
     "the entry shown (entry 1): a system not in use is stored as the first system in use, a channel that is no "
     "analog channel as none (0)",
     {u"QV005", 4},
     [](CMachineData& md) {
         // System 5 is not in use; channel 1 is digital.
         md.m_DtmfCallList[0].systemNumber = 5;
         md.m_DtmfCallList[0].channel = 1;
     },
     [](CMachineData& md) {
         md.m_DtmfCallList[0].systemNumber = 1;
         md.m_DtmfCallList[0].channel = 0;
     },
     [] {
         using C = DTMF_CALL_DATA;
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_DtmfCallList", C, systemNumber, 0),
                                         FIELD_BYTES("m_DtmfCallList", C, channel, 0)};
     }},
    {"CDtmfSystemFrm",
     "the system shown (system 1): a PTT ID code length other than the count of its code's characters is written "
     "as that count",
     {u"QV005", 4},
     [](CMachineData& md) {
         DTMF_SYSTEM_DATA& d = md.m_DtmfSystem[0];
         std::memset(d.pttIdCode1, 0, sizeof d.pttIdCode1);
         std::memcpy(d.pttIdCode1, "123", 3);
         // Longer than the code "123" says. The second code has the opposite fault, a length of 0
         // beside four characters.
         d.pttIdCode1Length = 7;
         std::memset(d.pttIdCode2, 0, sizeof d.pttIdCode2);
         std::memcpy(d.pttIdCode2, "45*#", 4);
         d.pttIdCode2Length = 0;
     },
     [](CMachineData& md) {
         // The lengths are counted from the texts: three characters and four, where * and # count
         // like digits.
         md.m_DtmfSystem[0].pttIdCode1Length = 3;
         md.m_DtmfSystem[0].pttIdCode2Length = 4;
     },
     [] {
         using D = DTMF_SYSTEM_DATA;
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_DtmfSystem", D, pttIdCode1Length, 0),
                                         FIELD_BYTES("m_DtmfSystem", D, pttIdCode2Length, 0)};
     }},
    {"CDtmfCallListFrm",
     "the entry shown (entry 1): a code length other than the count of the code's digits is written as that count",
     {u"QV005", 4},
     [](CMachineData& md) {
         DTMF_CALL_DATA& c = md.m_DtmfCallList[0];
         std::memset(c.code, 0, sizeof c.code);
         std::memcpy(c.code, "1234", 4);
         // The code has four digits, so the stored 9 is replaced by 4; the digits themselves do
         // not change.
         c.codeLength = 9;
     },
     [](CMachineData& md) { md.m_DtmfCallList[0].codeLength = 4; },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_DtmfCallList", DTMF_CALL_DATA, codeLength, 0)}; }},
    {"C5TEncodeSeqFrm",
     "the sequence shown (sequence 1): a system not in use is stored as the first system in use",
     {u"QV465", 2},
     [](CMachineData& md) { md.m_FiveToneEncodeSeqs[0].system = 5; },  // system 6, not in use
     [](CMachineData& md) { md.m_FiveToneEncodeSeqs[0].system = 0; },
     [] {
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_FiveToneEncodeSeqs", FIVE_TONE_ENCODE_SEQ_DATA, system, 0)};
     }},
    {"C5TDecodeDefineFrm",
     "the definition shown (definition 1): a system or auto-acknowledge entry not in use, or a response of 7 "
     "or 10, shows the list's first item and is stored as its data",
     {u"QV465", 2},
     [](CMachineData& md) {
         // System 6 and auto-acknowledge entries 9 and 16 are not in use.
         FIVE_TONE_DECODE_DEF_DATA& d = md.m_FiveToneDecode[0];
         // The system is stored counting from 0, so 5 is system 6. The acknowledge entries are
         // stored by number, with 0 for none.
         d.system = 5;
         d.autoAck1 = 9;
         d.autoAck2 = 16;
         d.listChoice1 = 7;
     },
     [](CMachineData& md) {
         FIVE_TONE_DECODE_DEF_DATA& d = md.m_FiveToneDecode[0];
         // All four go to the data of their lists' first items. For the system that 0 is a real
         // choice, system 1, while for the acknowledge entries it means none.
         d.system = 0;
         d.autoAck1 = 0;
         d.autoAck2 = 0;
         d.listChoice1 = 0;
     },
     [] {
         using D = FIVE_TONE_DECODE_DEF_DATA;
         return std::vector<NAMED_BYTES>{
             FIELD_BYTES("m_FiveToneDecode", D, listChoice1, 0), FIELD_BYTES("m_FiveToneDecode", D, autoAck1, 0),
             FIELD_BYTES("m_FiveToneDecode", D, autoAck2, 0), FIELD_BYTES("m_FiveToneDecode", D, system, 0)};
     }},
    {"C5TDecodeDefineFrm",
     "the definition shown (definition 1): a number above 32 shows the list's first item, none, and is stored as 0",
     {u"QV465", 2},
     [](CMachineData& md) { md.m_FiveToneDecode[0].numberChoice = 40; },
     [](CMachineData& md) { md.m_FiveToneDecode[0].numberChoice = 0; },
     [] {
         return std::vector<NAMED_BYTES>{
             FIELD_BYTES("m_FiveToneDecode", FIVE_TONE_DECODE_DEF_DATA, numberChoice, 0)};
     }},
    {"C5TDecodeDefineFrm",
     "the definition shown (definition 1): a second choice past its list (off, on) shows the list's first item, "
     "off, and is stored as 0",
     {u"QV465", 2},
     [](CMachineData& md) { md.m_FiveToneDecode[0].listChoice2 = 67; },
     [](CMachineData& md) { md.m_FiveToneDecode[0].listChoice2 = 0; },
     [] {
         return std::vector<NAMED_BYTES>{
             FIELD_BYTES("m_FiveToneDecode", FIVE_TONE_DECODE_DEF_DATA, listChoice2, 0)};
     }},
    {"C5TDecodeDefineFrm",
     "whenever a definition is shown (definition 1), the position boxes at and beyond the code's symbol count are "
     "unchecked, so those flags are 0 at the next store",
     {u"QV465", 2},
     [](CMachineData& md) {
         // Code 1 is "12345" (five symbols), codes 2 and 3 empty.
         FIVE_TONE_DECODE_DEF_DATA& d = md.m_FiveToneDecode[0];
         // A code of five symbols has the positions 0 to 4. This flag is the last valid one and
         // must stay; the next one, at 5, is the first that has to go.
         d.positionFlags[0][4] = 1;
         d.positionFlags[0][5] = 1;
         d.positionFlags[0][15] = 1;
         // The codes 2 and 3 are empty, so even position 0 lies beyond them.
         d.positionFlags[1][0] = 1;
         d.positionFlags[2][7] = 1;
     },
     [](CMachineData& md) {
         FIVE_TONE_DECODE_DEF_DATA& d = md.m_FiveToneDecode[0];
         // Four flags are cleared and the one at position 4 of the first code is left out, as it
         // belongs to a symbol.
         d.positionFlags[0][5] = 0;
         d.positionFlags[0][15] = 0;
         d.positionFlags[1][0] = 0;
         d.positionFlags[2][7] = 0;
     },
     [] {
         return std::vector<NAMED_BYTES>{
             FIELD_BYTES("m_FiveToneDecode", FIVE_TONE_DECODE_DEF_DATA, positionFlags, 0)};
     }},
    {"C5TEncodeTelFrm",
     "the telegram shown (telegram 1): a sequence or DTMF system not in use, or a choice the list lacks, shows "
     "the list's first item and is stored as its data",
     {u"QV465", 2},
     [](CMachineData& md) {
         // Only sequence 1 and DTMF system 1 are in use; four choices.
         FIVE_TONE_TELEGRAM_DATA& t = md.m_FiveToneTelegrams[0];
         // Three sequences that are not in use, in lists of two sorts: the first requires a
         // sequence, the other two begin with none.
         t.sequence1 = 9;
         t.sequence2 = 200;
         t.sequence3 = 7;
         t.listChoice = 4;
         t.dtmfSystem = 8;
     },
     [](CMachineData& md) {
         FIVE_TONE_TELEGRAM_DATA& t = md.m_FiveToneTelegrams[0];
         // The first sequence and the DTMF system fall back on number 1, the other two sequences
         // on 0, because their lists start differently.
         t.sequence1 = 1;
         t.sequence2 = 0;
         t.sequence3 = 0;
         t.listChoice = 0;
         t.dtmfSystem = 1;
     },
     [] {
         using T = FIVE_TONE_TELEGRAM_DATA;
         return std::vector<NAMED_BYTES>{
             FIELD_BYTES("m_FiveToneTelegrams", T, sequence1, 0), FIELD_BYTES("m_FiveToneTelegrams", T, sequence2, 0),
             FIELD_BYTES("m_FiveToneTelegrams", T, sequence3, 0), FIELD_BYTES("m_FiveToneTelegrams", T, listChoice, 0),
             FIELD_BYTES("m_FiveToneTelegrams", T, dtmfSystem, 0)};
     }},
    {"C5TEncodeTelFrm",
     "the telegram shown (telegram 1): an extra choice past its list (off, on) shows the list's first item, off, "
     "and is stored as 0",
     {u"QV465", 2},
     [](CMachineData& md) { md.m_FiveToneTelegrams[0].extraChoice = 92; },
     [](CMachineData& md) { md.m_FiveToneTelegrams[0].extraChoice = 0; },
     [] {
         return std::vector<NAMED_BYTES>{
             FIELD_BYTES("m_FiveToneTelegrams", FIVE_TONE_TELEGRAM_DATA, extraChoice, 0)};
     }},
    {"C5TAutoAckFrm",
     "the entry shown (entry 1): a channel the list does not offer shows none and is stored as 0",
     {u"QV465", 2},
     [](CMachineData& md) { md.m_FiveToneAutoAck[0].channel = 1; },  // channel 1 is digital
     [](CMachineData& md) { md.m_FiveToneAutoAck[0].channel = 0; },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_FiveToneAutoAck", FIVE_TONE_AUTO_ACK_DATA, channel, 0)}; }},
    {"C5TAutoAckFrm",
     "the entry shown (entry 1): a telegram not in use shows the first telegram in use and is stored as it",
     {u"QV465", 2},
     [](CMachineData& md) { md.m_FiveToneAutoAck[0].telegram = 5; },  // telegram 1 only is in use
     [](CMachineData& md) { md.m_FiveToneAutoAck[0].telegram = 1; },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_FiveToneAutoAck", FIVE_TONE_AUTO_ACK_DATA, telegram, 0)}; }},
    {"C5TAutoAckFrm",
     "the entry shown (entry 1): an option taken from its box, a stored 9 shows ticked and is stored as 1",
     {u"QV465", 2},
     [](CMachineData& md) { md.m_FiveToneAutoAck[0].option1 = 9; },  // the file keeps option 1 in a byte
     [](CMachineData& md) { md.m_FiveToneAutoAck[0].option1 = 1; },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_FiveToneAutoAck", FIVE_TONE_AUTO_ACK_DATA, option1, 0)}; }},
    {"CMdcStatusFrm",
     "the entry shown (entry 1): a system not in use shows the first system in use and is stored as it",
     {u"QV005", 4},
     [](CMachineData& md) { md.m_MdcStatus[0].systemNumber = 5; },  // system 1 only is in use
     [](CMachineData& md) { md.m_MdcStatus[0].systemNumber = 1; },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_MdcStatus", MDC_STATUS_DATA, systemNumber, 0)}; }},
    {"CMdcShortFrm",
     "the entry shown (entry 1): a system not in use shows the first system in use and is stored as it",
     {u"QV005", 4},
     [](CMachineData& md) { md.m_MdcShortCalls[0].systemNumber = 0xFF; },  // system 1 only is in use
     [](CMachineData& md) { md.m_MdcShortCalls[0].systemNumber = 1; },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_MdcShortCalls", MDC_SHORT_CALL_DATA, systemNumber, 0)}; }},
    {"CMdcShortFrm",
     "the entry shown (entry 1): a code outside 1..8 selects no entry and is stored as none, 0 (no position + 1)",
     {u"QV005", 4},
     [](CMachineData& md) { md.m_MdcShortCalls[0].messageCode = 9; },
     [](CMachineData& md) { md.m_MdcShortCalls[0].messageCode = 0; },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_MdcShortCalls", MDC_SHORT_CALL_DATA, messageCode, 0)}; }},
    {"CMdcSystemFrm",
     "the system shown (system 1): the secondary identity is the three hexadecimal digits its box shows; the bits "
     "above them (0xF123) are cleared by the next store, a visit's included (0x123)",
     {u"QV005", 4},
     [](CMachineData& md) { md.m_MdcSystems[0].secondaryId = 0xF123; },
     [](CMachineData& md) { md.m_MdcSystems[0].secondaryId = 0x0123; },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_MdcSystems", MDC_SYSTEM_DATA, secondaryId, 0)}; }},
    {"CEmerMDCFrm",
     "the system shown (system 1): the PTT ID is the three hexadecimal digits its box shows; the bits above them "
     "(0xF123) are cleared by every store (0x123)",
     {u"QV005", 4},
     [](CMachineData& md) { md.m_MdcEmergency[0].pttId = 0xF123; },
     [](CMachineData& md) { md.m_MdcEmergency[0].pttId = 0x0123; },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_MdcEmergency", EMERGENCY_SYSTEM_DATA, pttId, 0)}; }},
    {"CEmerMDCFrm",
     "the system shown (system 1): a revert channel that is no analog channel shows none and is stored as 0",
     {u"QV005", 4},
     [](CMachineData& md) { md.m_MdcEmergency[0].revertChannel = 1; },  // channel 1 is digital
     [](CMachineData& md) { md.m_MdcEmergency[0].revertChannel = 0; },
     [] {
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_MdcEmergency", EMERGENCY_SYSTEM_DATA, revertChannel, 0)};
     }},
    {"CEmer5TFrm",
     "the system shown (system 1): a telegram not in use shows the first telegram in use and is stored as it",
     {u"QV465", 2},
     [](CMachineData& md) { md.m_FiveToneEmergency[0].telegram = 9; },  // telegram 1 only is in use
     [](CMachineData& md) { md.m_FiveToneEmergency[0].telegram = 1; },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_FiveToneEmergency", EMERGENCY_SYSTEM_DATA, telegram, 0)}; }},
    {"CEmer5TFrm",
     "the system shown (system 1): an alarm type 0 or 4 or an alarm mode 2, which this kind does not have, "
     "shows the list's first entry and is stored as its data",
     {u"QV465", 2},
     [](CMachineData& md) {
         // Type 0 lies below this list's first entry and mode 2 is missing from its middle, so a
         // mere range check would not find both.
         md.m_FiveToneEmergency[0].alarmType = 0;
         md.m_FiveToneEmergency[0].alarmMode = 2;
     },
     [](CMachineData& md) {
         // The first entry of the type list has the data 1 and that of the mode list 0.
         md.m_FiveToneEmergency[0].alarmType = 1;
         md.m_FiveToneEmergency[0].alarmMode = 0;
     },
     [] {
         using E = EMERGENCY_SYSTEM_DATA;
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_FiveToneEmergency", E, alarmType, 0),
                                         FIELD_BYTES("m_FiveToneEmergency", E, alarmMode, 0)};
     }},
    {"CEmerAnaFrm",
     "the system shown (system 1): an alarm mode the mode list does not offer shows its first entry and is "
     "stored as its data",
     {u"ZN395Q", 4},
     [](CMachineData& md) {
         // Alarm type 3 has the short mode list, without modes 3 to 7.
         md.m_AnalogEmergency[0].alarmType = 3;
         // Mode 5 is offered with other alarm types, so whether it is valid depends on the type
         // set above, which is not changed.
         md.m_AnalogEmergency[0].alarmMode = 5;
     },
     [](CMachineData& md) { md.m_AnalogEmergency[0].alarmMode = 0; },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_AnalogEmergency", ANALOG_EMERGENCY_DATA, alarmMode, 0)}; }},
    {"CDdaTemplateFrm", "a selected template at or past the end of the list is written back as none (0)",
     {u"QV005", 4},
     [](CMachineData& md) {
         // No template, the second selected.
         md.m_DdaTemplates.template_count = 0;
         // Both fields are in the plain part of the record, the part the snapshot covers; the
         // paths behind it play no role here.
         md.m_DdaTemplates.template_selected = 2;
     },
     [](CMachineData& md) { md.m_DdaTemplates.template_selected = 0; },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_DdaTemplates", DDA_TEMPLATE_DATA, template_selected, 0)}; },
     u"DDA.txt"},
    {"CAccessoriesFrm",
     "a drop list selects the item whose data equals its byte, or the first item when none does, and the store "
     "writes the selection's data: pin 17's function 144 (a code no pin offers) and pin 19's option, the first "
     "and the second auxiliary choice past their lists become 0",
     {u"QL625", 4},
     [](CMachineData& md) {
         // Index 0 is pin 17 and index 1 pin 19. One field of each is set, so a store that mixes
         // up the pins is noticed.
         md.m_Accessories.pins[0].pin_function = 144;
         md.m_Accessories.pins[1].pin_flag_b = 200;
         md.m_Accessories.accessory_value_b = 200;
         md.m_Accessories.accessory_choice_b = 200;
     },
     [](CMachineData& md) {
         // In each of the four lists the first item has the data 0.
         md.m_Accessories.pins[0].pin_function = 0;
         md.m_Accessories.pins[1].pin_flag_b = 0;
         md.m_Accessories.accessory_value_b = 0;
         md.m_Accessories.accessory_choice_b = 0;
     },
     [] {
         // Every pin's function and option list, and the two auxiliary lists.
         using A = ACCESSORY_DATA;
         using P = ACCESSORY_PIN_DATA;
         // The auxiliary lists come first, then each of the seven pins adds its function and its
         // option. The pins are named one by one because a stride would run on into the fields
         // behind them.
         std::vector<NAMED_BYTES> bytes{FIELD_BYTES("m_Accessories", A, accessory_value_b, 0),
                                        FIELD_BYTES("m_Accessories", A, accessory_choice_b, 0)};
         for (std::size_t p = 0; p < 7; ++p) {
             bytes.push_back(FIELD_BYTES("m_Accessories", P, pin_function, offsetof(A, pins) + p * sizeof(P)));
             bytes.push_back(FIELD_BYTES("m_Accessories", P, pin_flag_b, offsetof(A, pins) + p * sizeof(P)));
         }
         return bytes;
     }},
    {"CEmer5TFrm",
     "the system shown (system 1): the hidden revert channel, filled, shown and stored like the visible lists, "
     "naming a channel that is no analog channel shows the first entry (none) and is stored as 0",
     {u"QV465", 2},
     [](CMachineData& md) { md.m_FiveToneEmergency[0].revertChannel = 1; },  // channel 1 is digital
     [](CMachineData& md) { md.m_FiveToneEmergency[0].revertChannel = 0; },
     [] {
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_FiveToneEmergency", EMERGENCY_SYSTEM_DATA, revertChannel, 0)};
     }},
    {"CEmer5TFrm",
     "the system shown (system 1): a value missing from a hidden list (choices A and B past their lists) "
     "selects the first entry, which the next store writes back",
     {u"QV465", 2},
     [](CMachineData& md) {
         // These lists are not visible on the page but are filled, selected and stored like the
         // others, so a bad value does not survive in them.
         md.m_FiveToneEmergency[0].choiceA = 200;
         md.m_FiveToneEmergency[0].choiceB = 200;
     },
     [](CMachineData& md) {
         md.m_FiveToneEmergency[0].choiceA = 0;
         md.m_FiveToneEmergency[0].choiceB = 0;
     },
     [] {
         using E = EMERGENCY_SYSTEM_DATA;
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_FiveToneEmergency", E, choiceA, 0),
                                         FIELD_BYTES("m_FiveToneEmergency", E, choiceB, 0)};
     }},
    {"CEmerDigitalFrm",
     "the system shown (system 1): a value missing from a hidden list (choices A and B past their lists, "
     "telegram 40 of 1..32) selects the first entry, which the next store writes back",
     {u"QV005", 4},
     [](CMachineData& md) {
         // The system is made with revert channel 0, none, which the list offers, so that the rule
         // about the revert channel stays out of this fixture.
         PutDigitalEmergency(md, 0);
         md.m_DigitalEmergency[0].choiceA = 200;
         md.m_DigitalEmergency[0].choiceB = 200;
         // The telegrams run from 1 to 32, so 40 is past the end and the fallback is 1, the first
         // of them, and not 0.
         md.m_DigitalEmergency[0].telegram = 40;
     },
     [](CMachineData& md) {
         md.m_DigitalEmergency[0].choiceA = 0;
         md.m_DigitalEmergency[0].choiceB = 0;
         md.m_DigitalEmergency[0].telegram = 1;
     },
     [] {
         using E = EMERGENCY_SYSTEM_DATA;
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_DigitalEmergency", E, choiceA, 0),
                                         FIELD_BYTES("m_DigitalEmergency", E, choiceB, 0),
                                         FIELD_BYTES("m_DigitalEmergency", E, telegram, 0)};
     }},
    {"CEmerMDCFrm",
     "the system shown (system 1): an alarm type this page does not offer (1), an alarm mode, choice A and B "
     "past their lists and telegram 40 select each list's first entry, which the next store writes back",
     {u"QV005", 4},
     [](CMachineData& md) {
         // Type 1 is valid on other emergency pages but not on this one, whose list starts with
         // type 2.
         md.m_MdcEmergency[0].alarmType = 1;
         md.m_MdcEmergency[0].alarmMode = 200;
         md.m_MdcEmergency[0].choiceA = 200;
         md.m_MdcEmergency[0].choiceB = 200;
         md.m_MdcEmergency[0].telegram = 40;
     },
     [](CMachineData& md) {
         // Again each list falls back on its own first entry: 2 for the type, 1 for the telegram
         // and 0 for the rest.
         md.m_MdcEmergency[0].alarmType = 2;
         md.m_MdcEmergency[0].alarmMode = 0;
         md.m_MdcEmergency[0].choiceA = 0;
         md.m_MdcEmergency[0].choiceB = 0;
         md.m_MdcEmergency[0].telegram = 1;
     },
     [] {
         using E = EMERGENCY_SYSTEM_DATA;
         return std::vector<NAMED_BYTES>{
             FIELD_BYTES("m_MdcEmergency", E, alarmType, 0), FIELD_BYTES("m_MdcEmergency", E, alarmMode, 0),
             FIELD_BYTES("m_MdcEmergency", E, choiceA, 0), FIELD_BYTES("m_MdcEmergency", E, choiceB, 0),
             FIELD_BYTES("m_MdcEmergency", E, telegram, 0)};
     }},
    {"CEmerAnaFrm",
     "the system shown (system 1): a revert channel that is no analog channel, choices A and B past their "
     "lists and telegram 40 select each list's first entry, which the next store writes back",
     {u"ZN395Q", 4},
     [](CMachineData& md) {
         // Checked on the analog page, whose records are of another type than the other emergency
         // systems, so the same rule needs a fixture of its own here.
         md.m_AnalogEmergency[0].revertChannel = 900;  // no channel 900 is in use
         md.m_AnalogEmergency[0].choiceA = 200;
         md.m_AnalogEmergency[0].choiceB = 200;
         md.m_AnalogEmergency[0].telegram = 40;
     },
     [](CMachineData& md) {
         md.m_AnalogEmergency[0].revertChannel = 0;
         md.m_AnalogEmergency[0].choiceA = 0;
         md.m_AnalogEmergency[0].choiceB = 0;
         md.m_AnalogEmergency[0].telegram = 1;
     },
     [] {
         using A = ANALOG_EMERGENCY_DATA;
         return std::vector<NAMED_BYTES>{
             FIELD_BYTES("m_AnalogEmergency", A, revertChannel, 0), FIELD_BYTES("m_AnalogEmergency", A, choiceA, 0),
             FIELD_BYTES("m_AnalogEmergency", A, choiceB, 0), FIELD_BYTES("m_AnalogEmergency", A, telegram, 0)};
     }},
    // What a page shows is what it stores: the corrections a page makes of a
    // value its controls cannot show.
    {"CPdtBaseGpsFrm",
     "the distance list selects the entry carrying the stored distance, or its first entry (\"Off\") when none "
     "does, and the store writes the selection's data: a distance that is not one of the list's values comes "
     "back as 0",
     {u"QV005", 20},
     [](CMachineData& md) { md.m_PdtBaseSettings.gps.report_distance = 40; },
     [](CMachineData& md) { md.m_PdtBaseSettings.gps.report_distance = 0; },
     [] {
         return std::vector<NAMED_BYTES>{
             FIELD_BYTES("m_PdtBaseSettings", PDT_GPS_DATA, report_distance, offsetof(PDT_BASE_SETTINGS_DATA, gps))};
     }},
    {"CPdtBaseGpsFrm",
     "on a Tier III model the hidden distance list takes part in the store all the same: a distance that is not "
     "one of the list's values (259) comes back as 0",
     {u"QV065", 50},
     [](CMachineData& md) { md.m_PdtBaseSettings.gps.report_distance = 259; },
     [](CMachineData& md) { md.m_PdtBaseSettings.gps.report_distance = 0; },
     [] {
         return std::vector<NAMED_BYTES>{
             FIELD_BYTES("m_PdtBaseSettings", PDT_GPS_DATA, report_distance, offsetof(PDT_BASE_SETTINGS_DATA, gps))};
     }},
    {"CTelemtryFrm",
     "choice A is stored as 0 when its cell reads the first entry, else as 1; choice B as 0 or 1 for the first "
     "two entries, else as 2: a choice A of 5 and a choice B of 7 show and are stored as 1 and 2",
     {u"QV005", 4},
     [](CMachineData& md) {
         // The cells know two texts for choice A and three for choice B. A value beyond them is
         // shown as the last text and stored as its number.
         md.m_Telemetry.entries[1].telemetry_value_a = 5;
         md.m_Telemetry.entries[1].telemetry_value_b = 7;
     },
     [](CMachineData& md) {
         // 5 becomes 1 and 7 becomes 2: unlike the drop lists elsewhere, these fall to the last
         // entry and not to the first.
         md.m_Telemetry.entries[1].telemetry_value_a = 1;
         md.m_Telemetry.entries[1].telemetry_value_b = 2;
     },
     [] {
         // The span starts at choice A and reaches over choice B; the stride repeats it for each
         // entry.
         return std::vector<NAMED_BYTES>{{"m_Telemetry", offsetof(TELEMETRY_ENTRY_DATA, telemetry_value_a), 8,
                                          sizeof(TELEMETRY_ENTRY_DATA)}};
     }},
    {"CPdtScanFlexChFrm",
     "a record with channel number 0 or an index outside 1..200 is not listed and is cleared (0xFF) when the "
     "page stores",
     {u"QV065", 50},
     [](CMachineData& md) {
         // Records 2 and 3 copies of record 1: the first with channel number
         // 0, the second with index 300.
         PDT_FLEX_CHANNEL_DATA* table = md.m_PdtScanSettings.flexible_channels;
         // Copies of a sound record, each spoiled in a single field, so nothing else can be the
         // reason why it is dropped.
         table[1] = table[0];
         table[1].slot_number = 0;
         // A good index, to make sure that the channel number 0 alone is enough to drop the
         // record.
         table[1].value = 2;
         table[2] = table[0];
         // The reverse of the record before: here the channel number is good and the index 300
         // lies outside 1 to 200.
         table[2].slot_number = 7;
         table[2].value = 300;
     },
     [](CMachineData& md) {
         PDT_FLEX_CHANNEL_DATA* table = md.m_PdtScanSettings.flexible_channels;
         // The records are cleared as a whole. Record 1, from which they were copied, is shown and
         // stays.
         std::memset(&table[1], 0xFF, sizeof table[1]);
         std::memset(&table[2], 0xFF, sizeof table[2]);
     },
     [] {
         return std::vector<NAMED_BYTES>{{"m_PdtScanSettings", offsetof(PDT_SCAN_SETTINGS_DATA, flexible_channels),
                                          sizeof(PDT_SCAN_SETTINGS_DATA::flexible_channels)}};
     }},
    {"CDtmfDecodeFrm",
     "the decode entry shown: the code length is the character count of the code its box shows",
     {u"QV005", 4},
     [](CMachineData& md) {
         DTMF_DECODE_DATA& d = md.m_DtmfDecode[0];
         std::memset(d.code, 0, sizeof d.code);
         std::memcpy(d.code, "123", 3);
         // The length and the text disagree, and the text wins: "123" gives 3.
         d.codeLength = 9;
     },
     [](CMachineData& md) { md.m_DtmfDecode[0].codeLength = 3; },
     DtmfDecodeBytes},
    {"CEmbedMsgFrm",
     "each field takes its box's text, at most its first 8 characters, followed by a 0x0000 unit, the units "
     "after it keeping their content: a field loaded with 0xFFFF units holds 0x0000 in its first unit and 0xFFFF "
     "in the rest; a field of 9 characters ends after its eighth",
     {u"QV005", 4},
     [](CMachineData& md) {
         // A field without any end mark. The page shows it as empty, and its store puts the end
         // mark into the first unit only.
         std::fill(std::begin(md.m_EmbeddedMessages.Field(2)), std::end(md.m_EmbeddedMessages.Field(2)),
                   char16_t{0xFFFF});
         // Nine characters in a field whose box takes eight. The ninth is overwritten by the end
         // mark and the first eight stay.
         std::copy_n(u"ABCDEFGHI", 9, md.m_EmbeddedMessages.Field(3));
     },
     [](CMachineData& md) {
         // Exactly one unit changes in each field. Clearing the rest of a field as well would not
         // match what the store does.
         md.m_EmbeddedMessages.Field(2)[0] = 0;
         md.m_EmbeddedMessages.Field(3)[8] = 0;
     },
     [] { return std::vector<NAMED_BYTES>{{"m_EmbeddedMessages", 0, sizeof(EMBEDDED_MSG_DATA)}}; }},
    {"CAccessoriesFrm",
     "without the telemetry marker file, a pin whose stored function is 24 shows the first item of its list "
     "(code 0) and is written back as 0 when the page is left",
     {u"QL625", 4},
     [](CMachineData& md) { md.m_Accessories.pins[1].pin_function = 24; },
     [](CMachineData& md) { md.m_Accessories.pins[1].pin_function = 0; },
     [] {
         // The offset is one pin further than the start of the pins, so this names the function of
         // the second pin alone.
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_Accessories", ACCESSORY_PIN_DATA, pin_function,
                                                     offsetof(ACCESSORY_DATA, pins) + sizeof(ACCESSORY_PIN_DATA))};
     }},
    {"CEmerDigitalFrm",
     "the system shown (system 1): a stored revert channel that is no longer offered (channel 2, an analog "
     "channel) is shown as the list's first entry, none, and becomes that entry's value (0) at the next store",
     {u"QV005", 4},
     [](CMachineData& md) { PutDigitalEmergency(md, 2); },
     [](CMachineData& md) { md.m_DigitalEmergency[0].revertChannel = 0; },
     [] {
         return std::vector<NAMED_BYTES>{
             FIELD_BYTES("m_DigitalEmergency", EMERGENCY_SYSTEM_DATA, revertChannel, 0)};
     }},
    {"C2TContactFrm",
     "systemNumber = the number of the first system in use whose name equals column 6; when none matches the "
     "field stays 0xFF: a contact of a system not in use (3) or of none (0) shows no system and is stored with "
     "0xFF, every contact of the list",
     {u"QV005", 4},
     [](CMachineData& md) {
         // Contacts 1 and 2 in use at rows 1 and 2; only system 1 is in use.
         md.m_TwoToneContacts[1] = md.m_TwoToneContacts[0];
         PutName(md.m_TwoToneContacts[1].name, u"Call 2");
         md.m_TwoToneContacts[1].contactNumber = 2;
         // Lists the second contact in row 2 of the table. The store goes over the rows, so a
         // contact without a row would not be written.
         md.m_TwoToneContactIndex[1] = 2;
         // Two ways of naming no system: 3 is a system that is not in use and 0 is no system
         // number. Both match no name and leave the field at its 0xFF.
         md.m_TwoToneContacts[0].systemNumber = 3;
         md.m_TwoToneContacts[1].systemNumber = 0;
     },
     [](CMachineData& md) { md.m_TwoToneContacts[0].systemNumber = md.m_TwoToneContacts[1].systemNumber = 0xFF; },
     [] {
         return std::vector<NAMED_BYTES>{{"m_TwoToneContacts", offsetof(TWO_TONE_CONTACT_DATA, systemNumber), 1,
                                          sizeof(TWO_TONE_CONTACT_DATA)}};
     }},
    {"C5TContactFrm", "storing the table sets every telegram to 1: contact 1 with telegram 5 is stored with telegram 1",
     {u"QV465", 2},
     [](CMachineData& md) {
         // Telegrams 1 and 5 in use.
         md.m_FiveToneTelegrams[4] = md.m_FiveToneTelegrams[0];
         md.m_FiveToneContacts[0].telegram = 5;
     },
     [](CMachineData& md) { md.m_FiveToneContacts[0].telegram = 1; },
     [] {
         return std::vector<NAMED_BYTES>{{"m_FiveToneContacts", offsetof(FIVE_TONE_CONTACT_DATA, telegram), 1,
                                          sizeof(FIVE_TONE_CONTACT_DATA)}};
     }},
    {"C5TContactFrm",
     "storing the table sets every contact's telegram to 1, whether or not telegram 1 is in use (telegram 1 off, "
     "telegram 3 in use, a contact with telegram 3)",
     {u"QV465", 2},
     [](CMachineData& md) {
         md.m_FiveToneTelegrams[2] = md.m_FiveToneTelegrams[0];
         // Switched off after the copy above; the other way round telegram 3 would have been
         // copied as off too.
         md.m_FiveToneTelegrams[0].unusedFlag = 1;
         // The only telegram in use is the one the contact names, and the store replaces it all
         // the same.
         md.m_FiveToneContacts[0].telegram = 3;
     },
     [](CMachineData& md) { md.m_FiveToneContacts[0].telegram = 1; },
     [] {
         return std::vector<NAMED_BYTES>{{"m_FiveToneContacts", offsetof(FIVE_TONE_CONTACT_DATA, telegram), 1,
                                          sizeof(FIVE_TONE_CONTACT_DATA)}};
     }},
    {"CDigitalQuickTextMsgFrm",
     "for n = 1..10 the text of row n goes into record n-1 and the used entry becomes n, or 0xFF when the text "
     "is empty: an empty text 7 with the used entry 7 is stored with 0xFF",
     {u"QV005", 4},
     [](CMachineData& md) {
         std::fill(std::begin(md.m_QuickTexts[6].text), std::end(md.m_QuickTexts[6].text), u'\0');
         // The number claims that text 7 is in use while the text is empty. The text decides, and
         // the entry is marked free.
         md.m_QuickTextNumbers[6] = 7;
     },
     [](CMachineData& md) { md.m_QuickTextNumbers[6] = 0xFF; },
     [] { return std::vector<NAMED_BYTES>{{"m_QuickTextNumbers", 0, sizeof(CMachineData::m_QuickTextNumbers)}}; }},
    {"CPdtBaseShortTxtFrm",
     "an empty row n makes entry n 0xFF in all its bytes; a row with a text sets the entry number byte to n: text "
     "3 with the number byte 7 is stored with 3, an empty text 5 with the number byte 5 as all 0xFF",
     {u"QV005", 20},
     [](CMachineData& md) {
         std::uint8_t* table = md.m_PdtBaseSettings.quick_texts;
         // The table is handled as bytes, and entry n starts at n - 1 times the size of an entry:
         // entry 3 at 2 sizes, entry 5 at 4.
         std::uint8_t* e3 = table + 2 * sizeof(PDT_QUICK_TEXT_DATA);
         std::memset(e3, 0xFF, sizeof(PDT_QUICK_TEXT_DATA));
         // Characters take two bytes with the low one first, so the bytes up to here spell "Go",
         // followed by a zero unit as the end mark.
         e3[0] = 'G';
         e3[1] = 0;
         e3[2] = 'o';
         e3[3] = 0;
         e3[4] = e3[5] = 0;
         // The entry stands in place 3 but says 7. The place in the table is what counts, so the
         // store writes 3.
         e3[offsetof(PDT_QUICK_TEXT_DATA, entry_number)] = 7;
         std::uint8_t* e5 = table + 4 * sizeof(PDT_QUICK_TEXT_DATA);
         std::memset(e5, 0xFF, sizeof(PDT_QUICK_TEXT_DATA));
         // A zero first unit makes the text empty, even though the number below says that the
         // entry is in use.
         e5[0] = e5[1] = 0;
         e5[offsetof(PDT_QUICK_TEXT_DATA, entry_number)] = 5;
     },
     [](CMachineData& md) {
         std::uint8_t* table = md.m_PdtBaseSettings.quick_texts;
         // The text of entry 3 stays; just its number byte changes. Entry 5 is freed completely.
         table[2 * sizeof(PDT_QUICK_TEXT_DATA) + offsetof(PDT_QUICK_TEXT_DATA, entry_number)] = 3;
         std::memset(table + 4 * sizeof(PDT_QUICK_TEXT_DATA), 0xFF, sizeof(PDT_QUICK_TEXT_DATA));
     },
     [] {
         using P = PDT_BASE_SETTINGS_DATA;
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_PdtBaseSettings", P, quick_texts, 0),
                                         FIELD_BYTES("m_PdtBaseSettings", P, quick_texts_long, 0)};
     }},
    {"CMptHuntFlexChFrm",
     "StoreGrid: the 400 bytes are filled with 0xFF first; choice = 0 when the column's text equals text 5253, "
     "else 1; the frequency in Hz rounded to 10 Hz: the spare byte 0 becomes 0xFF, choice 5 (shown \"Wide\") 1, "
     "146012345 Hz 146012350, and a free record (row number 0) all 0xFF",
     {u"QV005", 20},
     [](CMachineData& md) {
         MPT_FLEX_CHANNEL_DATA& r = md.m_MptWork.flexible_hunt[0];
         std::memset(&r, 0xFF, sizeof r);
         r.row_number = 1;
         r.first_channel = 1;
         r.last_channel = 10;
         // Ends in 5 Hz and is rounded up to 146012350. The second frequency is a multiple of 10
         // already, so it must come back unchanged.
         r.frequency1 = 146012345;
         r.frequency2 = 146012350;
         r.step1 = r.step2 = 0;
         // Neither of the two known values. The grid shows it as the second one, and the store
         // writes 1; the other flag is a valid 0.
         r.flag1 = 5;
         r.flag2 = 0;
         r.tone = 0;
         r.unused = 0;
         // All zero is not the same as free: row number 0 makes the record invisible to the grid,
         // and the store then leaves it as 0xFF bytes.
         std::memset(&md.m_MptWork.flexible_hunt[5], 0, sizeof(MPT_FLEX_CHANNEL_DATA));
     },
     [](CMachineData& md) {
         MPT_FLEX_CHANNEL_DATA& r = md.m_MptWork.flexible_hunt[0];
         // Four separate corrections in two records. The channels, the second frequency and the
         // steps of the first record are claimed to stay.
         r.frequency1 = 146012350;
         r.flag1 = 1;
         r.unused = 0xFF;
         std::memset(&md.m_MptWork.flexible_hunt[5], 0xFF, sizeof(MPT_FLEX_CHANNEL_DATA));
     },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_MptWork", MPT_SYSTEM_DATA, flexible_hunt, 0)}; }},
    {"CMptHuntFlexChFrm",
     "FillGrid shows the records in use in storage order; StoreGrid fills the 400 bytes with 0xFF and writes grid "
     "row i into record i - 1 with row number i: the records in use are records 0 to n - 1 in grid order (records "
     "0 and 3 in use, record 3 with row number 2, stored as records 0 and 1)",
     {u"QV005", 20},
     [](CMachineData& md) {
         MPT_FLEX_CHANNEL_DATA& r = md.m_MptWork.flexible_hunt[3];
         // A copy of the record in use, placed behind two free ones, with channels of its own to
         // tell it apart after the move.
         r = md.m_MptWork.flexible_hunt[0];
         r.first_channel = 4;
         r.last_channel = 6;
         // The row number 2 already fits its place in the grid, so only its place in storage is
         // wrong.
         r.row_number = 2;
     },
     [](CMachineData& md) {
         // The copy has to be made before the old place is cleared on the next line, or the second
         // record would end up empty.
         md.m_MptWork.flexible_hunt[1] = md.m_MptWork.flexible_hunt[3];
         std::memset(&md.m_MptWork.flexible_hunt[3], 0xFF, sizeof(MPT_FLEX_CHANNEL_DATA));
     },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_MptWork", MPT_SYSTEM_DATA, flexible_hunt, 0)}; }},
    {"CGenPasswordFrm",
     "each text = the password box's text, written over 18 zero bytes, the texts of passwords whose check box is "
     "clear too: a short password is followed by zero units (password 2 \"12\" on, password 1 \"7\" off and "
     "hidden on QV435, each followed by 0xFFFF units)",
     {u"QV435", 4},
     [](CMachineData& md) {
         GENERAL_SETTINGS_DATA& g = md.m_GeneralSettings;
         // Everything behind the end mark is 0xFFFF here. The shown text is the same as with
         // zeros, so only a byte comparison sees the difference.
         std::fill(std::begin(g.password2), std::end(g.password2), u'\xFFFF');
         g.password2[0] = u'1';
         g.password2[1] = u'2';
         g.password2[2] = 0;
         g.password2_on = 1;
         std::fill(std::begin(g.password1), std::end(g.password1), u'\xFFFF');
         g.password1[0] = u'7';
         // Switched off, and hidden on this model. Its text is rewritten nevertheless, as the
         // store does not ask for the flag.
         g.password1_on = 0;
     },
     [](CMachineData& md) {
         GENERAL_SETTINGS_DATA& g = md.m_GeneralSettings;
         // The helper fills with zeros first and so gives exactly the bytes the store writes: the
         // text followed by zero units.
         PutName9(g.password2, u"12");
         PutName9(g.password1, u"7");
     },
     [] {
         using G = GENERAL_SETTINGS_DATA;
         return std::vector<NAMED_BYTES>{
             FIELD_BYTES("m_GeneralSettings", G, password1, 0), FIELD_BYTES("m_GeneralSettings", G, password2, 0),
             FIELD_BYTES("m_GeneralSettings", G, password3, 0), FIELD_BYTES("m_GeneralSettings", G, password4, 0)};
     }},
    {"CMdcContactFrm",
     "the row shown first (contact 1) is stored with its call type from the column's text, anything else -> "
     "0xFF, and the rest of the record stays 0xFF: call type 7 (an empty cell) is stored as 0xFF with identity "
     "0xFFFF, code 0xFF and digit 0xFF",
     {u"QV005", 4},
     [](CMachineData& md) { md.m_MdcContacts[0].callType = 7; },
     [](CMachineData& md) {
         MDC_CONTACT_DATA& c = md.m_MdcContacts[0];
         // An unknown type shows an empty cell and has no fields of its own, so the whole rest of
         // the record keeps the fill of 0xFF.
         c.callType = 0xFF;
         c.callId = 0xFFFF;
         c.reservedWord = 0xFFFF;
         c.code = 0xFF;
         c.digit = 0xFF;
     },
     [] { return std::vector<NAMED_BYTES>{{"m_MdcContacts", 0, sizeof(MDC_CONTACT_DATA)}}; }},
    {"CMdcContactFrm",
     "the row shown first (contact 1): type 2: callId = 0x1111, code = 0, digit = column 8 (the identity 0x0042 "
     "and the code 0x33 of its empty grey cells are stored as 0x1111 and 0)",
     {u"QV005", 4},
     [](CMachineData& md) {
         MDC_CONTACT_DATA& c = md.m_MdcContacts[0];
         c.callType = 2;
         // A type 2 contact shows no identity and no code, so these two values are leftovers
         // behind grey cells. The digit belongs to the type and is kept.
         c.callId = 0x0042;
         c.code = 0x33;
         c.digit = 5;
     },
     [](CMachineData& md) {
         MDC_CONTACT_DATA& c = md.m_MdcContacts[0];
         // The unused identity gets a fixed filler value and the unused code 0; the two are not
         // treated alike.
         c.callId = 0x1111;
         c.code = 0;
     },
     [] { return std::vector<NAMED_BYTES>{{"m_MdcContacts", 0, sizeof(MDC_CONTACT_DATA)}}; }},
    {"CMdcContactFrm",
     "the row shown first (contact 1): types 0..2: reservedWord = 0xFFFF (a call of type 0 with 0x1234 is stored "
     "with 0xFFFF)",
     {u"QV005", 4},
     [](CMachineData& md) { md.m_MdcContacts[0].reservedWord = 0x1234; },
     [](CMachineData& md) { md.m_MdcContacts[0].reservedWord = 0xFFFF; },
     [] { return std::vector<NAMED_BYTES>{{"m_MdcContacts", 0, sizeof(MDC_CONTACT_DATA)}}; }},
    {"C5TStatusFrm", "the status shown (status 1) is stored with its own number: number 3 is stored as 1",
     {u"QV465", 2},
     [](CMachineData& md) { md.m_FiveToneStatus[0].number = 3; },
     [](CMachineData& md) { md.m_FiveToneStatus[0].number = 1; },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_FiveToneStatus", FIVE_TONE_STATUS_DATA, number, 0)}; }},
    {"CTestFrequencyFrm",
     "row k stands for records k-1 and k+7, and both get the row's two frequencies when the page writes back: "
     "record 8, holding 150 and 151 MHz beside record 0's frequencies, is written with record 0's",
     {u"QV005", 4},
     [](CMachineData& md) {
         // Record 8 is the second copy of record 0: row 1 stands for the records 1 - 1 and 1 + 7.
         // The page shows the first copy, so these frequencies are lost.
         md.m_TestFrequencies[8].rxFrequency = 150.0;
         md.m_TestFrequencies[8].txFrequency = 151.0;
     },
     [](CMachineData& md) {
         // Taken from record 0 instead of being written as numbers, so the fixture does not depend
         // on the default frequencies.
         md.m_TestFrequencies[8].rxFrequency = md.m_TestFrequencies[0].rxFrequency;
         md.m_TestFrequencies[8].txFrequency = md.m_TestFrequencies[0].txFrequency;
     },
     [] {
         // The frequencies of records 8..15, the second copies.
         std::vector<NAMED_BYTES> named;
         // Records 0 to 7 are not named, so a visit that changed a first copy would be reported.
         for (std::size_t k = 8; k < 16; ++k) {
             named.push_back(FIELD_BYTES("m_TestFrequencies", CHANNEL_DATA, rxFrequency, k * sizeof(CHANNEL_DATA)));
             named.push_back(FIELD_BYTES("m_TestFrequencies", CHANNEL_DATA, txFrequency, k * sizeof(CHANNEL_DATA)));
         }
         return named;
     }},
    {"CMdcContactFrm",
     "the row shown first (contact 1): type 0: callId = column 6, code = 0, digit = 0 (the code 0x33 and the "
     "digit 5 behind its empty grey cells are stored as 0)",
     {u"QV005", 4},
     [](CMachineData& md) {
         MDC_CONTACT_DATA& c = md.m_MdcContacts[0];
         // For type 0 the identity is the field that counts and stays; the code and the digit are
         // leftovers.
         c.callType = 0;
         c.callId = 0x0042;
         c.code = 0x33;
         c.digit = 5;
     },
     [](CMachineData& md) {
         MDC_CONTACT_DATA& c = md.m_MdcContacts[0];
         c.code = 0;
         c.digit = 0;
     },
     [] { return std::vector<NAMED_BYTES>{{"m_MdcContacts", 0, sizeof(MDC_CONTACT_DATA)}}; }},
    {"CMdcContactFrm",
     "the row shown first (contact 1): type 1: callId = 0x1111, code = column 7, digit = column 8 (the identity "
     "0x0042 behind its empty grey cell is stored as 0x1111)",
     {u"QV005", 4},
     [](CMachineData& md) {
         MDC_CONTACT_DATA& c = md.m_MdcContacts[0];
         // For type 1 the roles are reversed: the code and the digit count and stay, and the
         // identity is replaced by the filler.
         c.callType = 1;
         c.callId = 0x0042;
         c.code = 0x33;
         c.digit = 5;
     },
     [](CMachineData& md) { md.m_MdcContacts[0].callId = 0x1111; },
     [] { return std::vector<NAMED_BYTES>{{"m_MdcContacts", 0, sizeof(MDC_CONTACT_DATA)}}; }},
    {"CMdcContactFrm",
     "the row shown first (contact 1): type 3: callId = 0x1111, code = 0, digit = 0 (the code 0x33 and the digit "
     "5 behind its empty grey cells are stored as 0)",
     {u"QV005", 4},
     [](CMachineData& md) {
         MDC_CONTACT_DATA& c = md.m_MdcContacts[0];
         c.callType = 3;
         // Already the filler value, so the fixture shows the two other fields alone.
         c.callId = 0x1111;
         c.code = 0x33;
         c.digit = 5;
     },
     [](CMachineData& md) {
         MDC_CONTACT_DATA& c = md.m_MdcContacts[0];
         c.code = 0;
         c.digit = 0;
     },
     [] { return std::vector<NAMED_BYTES>{{"m_MdcContacts", 0, sizeof(MDC_CONTACT_DATA)}}; }},
    {"CMptHuntFrm",
     "StoreControls: bytes 0-3 and 4-7 = the frequency of its box converted to Hz, the nearest multiple of 10 Hz "
     "(a remainder of 5 rounding up): 410000015 Hz is stored as 410000020, 410000014 Hz as 410000010",
     {u"QV005", 20},
     [](CMachineData& md) {
         // The two frequencies lie on either side of the middle between two steps: a remainder of
         // 5 is rounded up and one of 4 down.
         md.m_MptWork.parameters.frequency1 = 410000015;
         md.m_MptWork.parameters.frequency2 = 410000014;
     },
     [](CMachineData& md) {
         md.m_MptWork.parameters.frequency1 = 410000020;
         md.m_MptWork.parameters.frequency2 = 410000010;
     },
     [] {
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_MptWork", MPT_PARAM_DATA, frequency1,
                                                     offsetof(MPT_SYSTEM_DATA, parameters)),
                                         FIELD_BYTES("m_MptWork", MPT_PARAM_DATA, frequency2,
                                                     offsetof(MPT_SYSTEM_DATA, parameters))};
     }},
    {"CPdtBaseStatusMsgFrm",
     "StoreGrid (on deactivation too): fill the whole table with 0xFF; then for each grid row whose column 3 holds "
     "a number k of 1..95, write record k: byte 0 = k: record 2 holding number 9 is stored with 2, the unused "
     "bytes 0 of record 1 as 0xFF, and record 3, not in use (byte 0 = 0) but holding a text, as all 0xFF",
     {u"QV005", 20},
     [](CMachineData& md) {
         PDT_STATUS_MSG_DATA* t = md.m_PdtBaseSettings.status_messages;
         std::memset(t[0].unused, 0, sizeof t[0].unused);
         // The record stands in place 2 but holds the number 9. Building it with the page's own
         // record writer keeps its text and code well formed.
         PdtBaseMsgRules::WriteStatusRecord(t[1], 9, 40, QStringLiteral("B"));
         // The number 0 means not in use although there is a text, so no grid row shows this
         // record and nothing of it is kept.
         PdtBaseMsgRules::WriteStatusRecord(t[2], 0, 41, QStringLiteral("C"));
     },
     [](CMachineData& md) {
         PDT_STATUS_MSG_DATA* t = md.m_PdtBaseSettings.status_messages;
         std::memset(t[0].unused, 0xFF, sizeof t[0].unused);
         // The number follows the place in the table. The text and the code of the record are not
         // mentioned and must survive.
         t[1].entry_number = 2;
         std::memset(&t[2], 0xFF, sizeof t[2]);
     },
     [] {
         return std::vector<NAMED_BYTES>{
             FIELD_BYTES("m_PdtBaseSettings", PDT_BASE_SETTINGS_DATA, status_messages, 0)};
     }},
    {"CPdtCommonContactFrm",
     "StoreCommonContacts: the whole table becomes 0xFF bytes; then the slot of each chosen item i is written into "
     "entry i, in box order (this page writes every empty entry, and the other 6 bytes of each entry, as 0xFF): "
     "contact 1 in entry 2 behind an empty entry 1, its other 6 bytes 0, is stored in entry 1 with 0xFF",
     {u"QV005", 20},
     [](CMachineData& md) {
         PDT_COMMON_CONTACT_DATA* t = md.m_PdtCommonContacts;
         // The first entry stays free and the second one holds a contact, a gap that the chosen
         // box cannot show.
         std::memset(t, 0xFF, sizeof md.m_PdtCommonContacts);
         t[1].contact_slot = 1;
         // The other bytes are set to 0 so that the fixture also shows them being written as 0xFF.
         std::memset(t[1].unused, 0, sizeof t[1].unused);
     },
     [](CMachineData& md) {
         PDT_COMMON_CONTACT_DATA* t = md.m_PdtCommonContacts;
         std::memset(t, 0xFF, sizeof md.m_PdtCommonContacts);
         // The contact closes up to the first place, and its old place is left free.
         t[0].contact_slot = 1;
     },
     [] { return std::vector<NAMED_BYTES>{{"m_PdtCommonContacts", 0, sizeof(CMachineData::m_PdtCommonContacts)}}; }},
    {"CPdtScanFlexChFrm",
     "StoreControls (on deactivation): set all 10400 bytes to 0xFF; then record k gets type = 0 when column 4 "
     "equals text 6691 (any other stored value shows text 6691): type 7 is stored as 0, the unused byte 3 and "
     "bytes 50-51 as 0xFF",
     {u"QV065", 50},
     [](CMachineData& md) {
         PDT_FLEX_CHANNEL_DATA& r = md.m_PdtScanSettings.flexible_channels[0];
         // An unknown selection, shown as the first of its two texts and therefore stored as 0.
         r.selection = 7;
         r.unused1 = 0x12;
         r.unused2 = 0x3456;
     },
     [](CMachineData& md) {
         PDT_FLEX_CHANNEL_DATA& r = md.m_PdtScanSettings.flexible_channels[0];
         r.selection = 0;
         r.unused1 = 0xFF;
         r.unused2 = 0xFFFF;
     },
     [] {
         // One record only, as the fixture spoils nothing else; the other row of this page names
         // the whole table, and both rows are taken together in the matrix.
         return std::vector<NAMED_BYTES>{{"m_PdtScanSettings", offsetof(PDT_SCAN_SETTINGS_DATA, flexible_channels),
                                          sizeof(PDT_FLEX_CHANNEL_DATA)}};
     }},
    {"CPdtScanFixChFrm",
     "StoreTables: the whole fixed table (11216 bytes) is set to 0xFF, then the header is written: the reserved "
     "header bytes 10-15, here 0 and 0x42, are stored as 0xFF",
     {u"QV005", 20},
     [](CMachineData& md) {
         PDT_FIXED_CHANNEL_HEADER& h = md.m_PdtScanSettings.fixed_channels.header;
         std::fill(std::begin(h.unused), std::end(h.unused), std::uint8_t{0});
         // A second value beside the zeros, so that the bytes are not all alike before the visit.
         h.unused[5] = 0x42;
     },
     [](CMachineData& md) {
         PDT_FIXED_CHANNEL_HEADER& h = md.m_PdtScanSettings.fixed_channels.header;
         std::fill(std::begin(h.unused), std::end(h.unused), std::uint8_t{0xFF});
     },
     [] {
         // The reserved bytes are addressed from the start of the channel table, since the header
         // stands at its front.
         return std::vector<NAMED_BYTES>{{"m_PdtScanSettings",
                                          offsetof(PDT_SCAN_SETTINGS_DATA, fixed_channels)
                                              + offsetof(PDT_FIXED_CHANNEL_HEADER, unused),
                                          sizeof(PDT_FIXED_CHANNEL_HEADER::unused)}};
     }},
    // Not rows, on purpose: the values of kKeptValues below, which their
    // pages keep by the criterion each names.
};

#undef FIELD_BYTES

// The repeater pages whose store corrects what the repeater cannot use, in
// the same form: the fixture is written into the repeater document that
// FillDefaults makes (through the document's own setters), with every module
// option on so that every group of the page is shown, or with the row's own
// module entries; the page's store must
// leave the document as `in` then `out` leave it, with the document's
// modified mark set, and a second visit changes nothing.
struct REPEATER_OPENING_CHANGE_DATA
{
    const char* pageClass;
    const char* rule;
    // Both functions read a settings record from the current document, change some fields and
    // write it back. They therefore keep what is already there, and `out` builds on the result of
    // `in`.
    void (*in)();
    void (*out)();
    // The MODULE entries of module.ini for the visit (each "name=1"); null
    // for every one, so that every group of the page is shown.
    const char* modules = nullptr;
    // A channel page: the type of channel 0, which the visit tells the page
    // as the main frame does before its initial update; 0 for other pages.
    int channelType = 0;
};

// Reads the network settings of the current document into a record that a fixture can change and
// write back.
REPEATER_NET_DATA RepeaterNet()
{
    REPEATER_NET_DATA n;
    // Cleared first, so that a field the document does not supply has a defined value and not
    // whatever was on the stack.
    std::memset(&n, 0, sizeof n);
    g_RepeaterData.GetNetSettings(n);
    return n;
}

// The timing settings are a record of their own beside the network settings; a fixture that
// changes both has to write both.
REPEATER_NET_TIMING_DATA RepeaterNetTiming()
{
    REPEATER_NET_TIMING_DATA t;
    std::memset(&t, 0, sizeof t);
    g_RepeaterData.GetNetTiming(t);
    return t;
}

// Channel 0 of the document as a channel of the given type, its tones set,
// then changed by put.
void PutRepeaterChannel(int type, void (*put)(REPEATER_CHANNEL_DATA&))
{
    // A copy, so the document changes only through the setter at the end. The document must have
    // been filled before, as its channel 0 is read here without a check.
    REPEATER_CHANNEL_DATA c = *g_RepeaterData.GetChannel(0);
    c.type = static_cast<std::uint8_t>(type);
    c.ctcss_freq_tx = c.ctcss_freq_rx = 885;
    // Called after the type and the tones are set, so a fixture may override them.
    put(c);
    g_RepeaterData.SetChannel(c, 0);
}

// Key 1 in its section as the key store writes it, and the longest key
// length code.
void PutRepeaterKeyOne(std::uint8_t lengthCode)
{
    // The setter takes the address of a value along with its type, which is why plain numbers are
    // first put into variables of exactly the size that the type names.
    const std::uint8_t id = 1;
    const std::uint16_t bits = 40;
    SetIniValueA(g_pRepeaterIni, "SECTION_ENCRYPT0", "id", &id, INI_TYPE_UINT8);
    SetIniValueA(g_pRepeaterIni, "SECTION_ENCRYPT0", "len", &bits, INI_TYPE_UINT16);
    SetIniValueA(g_pRepeaterIni, "SECTION_ENCRYPT0", "alias", u"North", INI_TYPE_TEXT);
    // Ten hexadecimal digits are 40 bits, in line with the length written above, so the key itself
    // gives the page no reason for a change.
    SetIniValueA(g_pRepeaterIni, "SECTION_ENCRYPT0", "key", u"0123456789", INI_TYPE_TEXT);
    // The code for the longest key length stands in a section of its own. It is the only thing the
    // two calls of the fixture do differently.
    SetIniValueA(g_pRepeaterIni, "SECTION_ENCRYPT", "EncryptKeyLen", &lengthCode, INI_TYPE_UINT8);
}

// As for the radio pages, the fixtures start from a document with defaults. Each row has a
// document of its own, so the rows do not depend on one another.
const REPEATER_OPENING_CHANGE_DATA kRepeaterOpeningChanges[] = {
    {"CNetSet",
     "a number below its range is stored as its minimum, one above as its maximum; a link key stored for "
     "128 bits is stored for 40 bits with its first 10 characters",
     [] {
         REPEATER_NET_DATA n = RepeaterNet();
         n.use_as_server = 1;
         n.ipsl_type = 0;
         // Values on both sides of their ranges: the port and the interval below, the slot
         // identity above the largest 24-bit number.
         n.local_port = 80;
         n.beacon_interval = 5;
         n.slot_id0 = 20000000;
         // Announces 128 bits and supplies the 32 hexadecimal digits that go with it, so the key
         // is well formed before the page cuts it.
         n.encrypt_type = 2;
         std::fill(std::begin(n.encrypt_key), std::end(n.encrypt_key), u'\0');
         const std::u16string_view key = u"0123456789ABCDEF0123456789ABCDEF";
         std::copy(key.begin(), key.end(), n.encrypt_key);
         g_RepeaterData.SetNetSettings(n);
         // Written after the network settings, as a second record. The request count 9 is above
         // its range, the other two values below theirs.
         REPEATER_NET_TIMING_DATA t = RepeaterNetTiming();
         t.monitor_port = 80;
         t.nreq = 9;
         t.ais_tot_time = 0;
         g_RepeaterData.SetNetTiming(t);
     },
     [] {
         REPEATER_NET_DATA n = RepeaterNet();
         n.local_port = 1024;
         n.beacon_interval = 10;
         // 16777215 is 2 to the power of 24 minus 1. The slot identity is cut to that largest
         // value, while the values that were too small are raised to the smallest.
         n.slot_id0 = 16777215;
         // Both change together: the type falls to the one for 40 bits and the key is cut to its
         // first 10 digits, which are 40 bits.
         n.encrypt_type = 1;
         std::fill(std::begin(n.encrypt_key), std::end(n.encrypt_key), u'\0');
         const std::u16string_view key = u"0123456789";
         std::copy(key.begin(), key.end(), n.encrypt_key);
         g_RepeaterData.SetNetSettings(n);
         REPEATER_NET_TIMING_DATA t = RepeaterNetTiming();
         t.monitor_port = 1024;
         t.nreq = 7;
         t.ais_tot_time = 1;
         g_RepeaterData.SetNetTiming(t);
     }},
    {"CNetSet",
     "the protocol is stored as the selected index: an index of 2, which the two-item list lacks, selects none, "
     "stored as the index of no selection (65535 in the 16-bit field)",
     [] {
         REPEATER_NET_DATA n = RepeaterNet();
         // The list has the positions 0 and 1, so 2 selects nothing.
         n.ipsl_type = 2;
         g_RepeaterData.SetNetSettings(n);
     },
     [] {
         REPEATER_NET_DATA n = RepeaterNet();
         // -1 written into an unsigned 16-bit field gives 65535.
         n.ipsl_type = 65535;
         g_RepeaterData.SetNetSettings(n);
     }},
    {"CNetSet",
     "a group the repeater does not offer is range-checked too: with the AIS group hidden, a PTT request "
     "time of 20 is stored as its minimum 60",
     [] {
         REPEATER_NET_TIMING_DATA t = RepeaterNetTiming();
         // Belongs to the group that the module entries of this row leave out, so the user cannot
         // see the field that is corrected.
         t.tptt_req = 20;
         g_RepeaterData.SetNetTiming(t);
     },
     [] {
         REPEATER_NET_TIMING_DATA t = RepeaterNetTiming();
         t.tptt_req = 60;
         g_RepeaterData.SetNetTiming(t);
     },
     "addipsl=1\r\nsnmp=1\r\nt3=1\r\n"},
    {"CDialPlan",
     "at every store a number outside its range is replaced by the bound it crossed: a minimum SIP number of 0 "
     "becomes 1, a gateway port of 70000 becomes 65535",
     [] {
         REPEATER_DIALPLAN_DATA d;
         // Cleared before it is read, as in the helpers above, so no undefined value can get into
         // the document.
         std::memset(&d, 0, sizeof d);
         g_RepeaterData.GetDialPlan(d);
         d.sip_num_min = 0;
         // Past the largest port, 65535, which is what it becomes. The SIP number above crosses
         // its lower limit instead.
         d.ts0_gateway_port = 70000;
         g_RepeaterData.SetDialPlan(d);
     },
     [] {
         REPEATER_DIALPLAN_DATA d;
         std::memset(&d, 0, sizeof d);
         g_RepeaterData.GetDialPlan(d);
         d.sip_num_min = 1;
         d.ts0_gateway_port = 65535;
         g_RepeaterData.SetDialPlan(d);
     }},
    {"CCommonSet",
     "a number outside its range is replaced by the bound it crossed; at the main frame's store a call hang "
     "time below 500 becomes 500",
     [] {
         g_RepeaterData.SetBaseStationId(0);
         // The five times are read and written together, so the three that are not part of the
         // fixture are passed through as they are.
         std::int32_t hang[5] = {};
         g_RepeaterData.GetHangTimes(&hang[0], &hang[1], &hang[2], &hang[3], &hang[4]);
         // The first time is above its range and the fourth below it; they come back as 7000 and
         // 500.
         g_RepeaterData.SetHangTimes(8000, hang[1], hang[2], 100, hang[4]);
     },
     [] {
         g_RepeaterData.SetBaseStationId(1);
         std::int32_t hang[5] = {};
         g_RepeaterData.GetHangTimes(&hang[0], &hang[1], &hang[2], &hang[3], &hang[4]);
         g_RepeaterData.SetHangTimes(7000, hang[1], hang[2], 500, hang[4]);
     }},
    {"CNetSet",
     "the request and heartbeat times are shown in seconds and stored in milliseconds (x 1000): 5500 and 9999 "
     "show 5 and 9 and are stored as 5000 and 9000; the addressing is stored as 1 for DHCP: a stored 5 shows "
     "DHCP and is stored as 1",
     [] {
         REPEATER_NET_DATA n = RepeaterNet();
         // Neither 0 nor 1. The page only knows two kinds of addressing and shows anything but 0
         // as DHCP here.
         n.use_dhcp = 5;
         g_RepeaterData.SetNetSettings(n);
         REPEATER_NET_TIMING_DATA t = RepeaterNetTiming();
         // The division to seconds drops the rest: 5500 ms shows 5 and 9999 ms shows 9, not 10.
         // Stored again they are 5000 and 9000.
         t.treq = 5500;
         t.theartbeat = 9999;
         g_RepeaterData.SetNetTiming(t);
     },
     [] {
         REPEATER_NET_DATA n = RepeaterNet();
         n.use_dhcp = 1;
         g_RepeaterData.SetNetSettings(n);
         REPEATER_NET_TIMING_DATA t = RepeaterNetTiming();
         t.treq = 5000;
         t.theartbeat = 9000;
         g_RepeaterData.SetNetTiming(t);
     }},
    {"CNetSet", "a stored SMS format of 7 shows the first item, which the store writes (0)",
     [] {
         REPEATER_NET_TIMING_DATA t = RepeaterNetTiming();
         t.ais_sms_format = 7;
         g_RepeaterData.SetNetTiming(t);
     },
     [] {
         REPEATER_NET_TIMING_DATA t = RepeaterNetTiming();
         t.ais_sms_format = 0;
         g_RepeaterData.SetNetTiming(t);
     }},
    {"CChnFrq",
     "a list value outside its range shows the first entry, which the store writes: power 10, band width 3, "
     "squelch 5, TX CSS type 4 and RX CSS type 2 become 0, and with the RX CSS type 0 so do group and mode",
     [] {
         // All list values of an analog channel are spoiled at once. Group and mode are within
         // what the lists may hold, but have no meaning without an RX CSS type.
         PutRepeaterChannel(REPEATER_CHANNEL_ANALOG, [](REPEATER_CHANNEL_DATA& c) {
             c.pow_level = 10;
             c.band_width = 3;
             c.sql = 5;
             c.css_type_tx = 4;
             c.ctc_dcs_type_rx = 2;
             c.rxcss_group_id = 12;
             c.txcss_mode = 1;
         });
     },
     [] {
         PutRepeaterChannel(REPEATER_CHANNEL_ANALOG, [](REPEATER_CHANNEL_DATA& c) {
             c.pow_level = 0;
             c.band_width = 0;
             c.sql = 0;
             c.css_type_tx = 0;
             // The type falls back to 0 first; the group 12 and the mode 1 then go with it, not
             // because they were invalid themselves.
             c.ctc_dcs_type_rx = 0;
             c.rxcss_group_id = 0;
             c.txcss_mode = 0;
         });
     },
     nullptr, REPEATER_CHANNEL_ANALOG},
    {"CChnFrq",
     "a list value outside its range shows the first entry, which the store writes: with the RX CSS type 1, "
     "TX CSS mode 2 and a group not switched on (20) become 0",
     [] {
         PutRepeaterChannel(REPEATER_CHANNEL_MIXED, [](REPEATER_CHANNEL_DATA& c) {
             // Valid and kept, so the group and the mode are judged by their own lists here and
             // not cleared through the type as in the row above.
             c.ctc_dcs_type_rx = 1;
             c.rxcss_group_id = 20;
             c.txcss_mode = 2;
         });
     },
     [] {
         PutRepeaterChannel(REPEATER_CHANNEL_MIXED, [](REPEATER_CHANNEL_DATA& c) {
             c.ctc_dcs_type_rx = 1;
             // Group 20 has no entry in the list and mode 2 lies past its end. Both fall back on
             // entry 0.
             c.rxcss_group_id = 0;
             c.txcss_mode = 0;
         });
     },
     nullptr, REPEATER_CHANNEL_MIXED},
    {"CChnFrq",
     "a list value outside its range shows the first entry, which the store writes: on a digital channel "
     "power 200 and band width 9 become 0",
     [] {
         // A digital channel shows fewer fields than the other two types, so only the two it
         // shares with them are spoiled.
         PutRepeaterChannel(REPEATER_CHANNEL_DIGITAL, [](REPEATER_CHANNEL_DATA& c) {
             c.pow_level = 200;
             c.band_width = 9;
         });
     },
     [] {
         PutRepeaterChannel(REPEATER_CHANNEL_DIGITAL, [](REPEATER_CHANNEL_DATA& c) {
             c.pow_level = 0;
             c.band_width = 0;
         });
     },
     nullptr, REPEATER_CHANNEL_DIGITAL},
    {"CDialPlan",
     "the dial type is stored as the list's selected index, no selection as -1 unsigned: a stored type of 7, "
     "which the list lacks, selects none and is stored as 4294967295",
     [] {
         REPEATER_DIALPLAN_DATA d;
         std::memset(&d, 0, sizeof d);
         g_RepeaterData.GetDialPlan(d);
         d.dial_type = 7;
         g_RepeaterData.SetDialPlan(d);
     },
     [] {
         REPEATER_DIALPLAN_DATA d;
         std::memset(&d, 0, sizeof d);
         g_RepeaterData.GetDialPlan(d);
         // -1 in an unsigned 32-bit field. For the protocol above the field has 16 bits, so the
         // same absence of a choice is 65535 there.
         d.dial_type = 0xFFFFFFFF;
         g_RepeaterData.SetDialPlan(d);
     }},
    {"CAccySetting",
     "each list is stored as its selected index, no selection as -1 unsigned: a stored mode of 2 and a slot 1 "
     "source of 9, which the lists lack, select none and are stored as 4294967295",
     [] {
         REPEATER_ACCY_DATA a;
         std::memset(&a, 0, sizeof a);
         g_RepeaterData.GetAccessorySettings(a);
         // One field of the first list and one of a slot's list, each past its end.
         a.accy_mode = 2;
         a.ts0_audio_src = 9;
         g_RepeaterData.SetAccessorySettings(a);
     },
     [] {
         REPEATER_ACCY_DATA a;
         std::memset(&a, 0, sizeof a);
         g_RepeaterData.GetAccessorySettings(a);
         a.accy_mode = 0xFFFFFFFF;
         a.ts0_audio_src = 0xFFFFFFFF;
         g_RepeaterData.SetAccessorySettings(a);
     }},
    {"CFanCtrl", "a stored SWR outside 0.0..100.0 (150.0) is replaced by 3.0 when the page opens, with its message, "
     "and written by the store",
     [] {
         REPEATER_FAN_DATA f{};
         g_RepeaterData.GetFanSettings(&f.fantemp, &f.fantempstop, &f.powamp, &f.swr, &f.fanmode);
         // Stored in tenths: 1500 is 150.0, above the limit of 100.0. The replacement 3.0 is
         // accordingly stored as 30.
         f.swr = 1500;
         g_RepeaterData.SetFanSettings(f);
     },
     [] {
         REPEATER_FAN_DATA f{};
         g_RepeaterData.GetFanSettings(&f.fantemp, &f.fantempstop, &f.powamp, &f.swr, &f.fanmode);
         f.swr = 30;
         g_RepeaterData.SetFanSettings(f);
     }},
    {"CNetSet",
     "the role is 0 client, 1 server, 2 none (also when no role radio is checked): a stored role of 7 shows "
     "none and is stored as 2",
     [] {
         REPEATER_NET_DATA n = RepeaterNet();
         // None of the three known roles. Without a checked role the page stores 2, the value for
         // none.
         n.use_as_server = 7;
         g_RepeaterData.SetNetSettings(n);
     },
     [] {
         REPEATER_NET_DATA n = RepeaterNet();
         n.use_as_server = 2;
         g_RepeaterData.SetNetSettings(n);
     }},
    {"CNetSet",
     "the load sets the role radio, then the addressing radio followed by its rule: DHCP while the server role "
     "is checked checks client instead; a stored DHCP with role 1 (server) shows client and is stored as 0",
     [] {
         REPEATER_NET_DATA n = RepeaterNet();
         // The two values contradict each other, as a server cannot take its address from DHCP.
         // The page resolves this at the expense of the role.
         n.use_dhcp = 1;
         n.use_as_server = 1;
         g_RepeaterData.SetNetSettings(n);
     },
     [] {
         REPEATER_NET_DATA n = RepeaterNet();
         n.use_dhcp = 1;
         // The addressing stays at DHCP and the role changes from server to client.
         n.use_as_server = 0;
         g_RepeaterData.SetNetSettings(n);
     }},
    {"CNetSet",
     "the payload is the chosen item's data (PCMU 1, PCMA 2, PCMU & PCMA 3): a stored payload of 9 selects the "
     "first item, which the store writes",
     [] {
         REPEATER_NET_TIMING_DATA t = RepeaterNetTiming();
         t.ais_pt_spt = 9;
         g_RepeaterData.SetNetTiming(t);
     },
     [] {
         REPEATER_NET_TIMING_DATA t = RepeaterNetTiming();
         // The first item of this list has the data 1, so the fallback is not 0.
         t.ais_pt_spt = 1;
         g_RepeaterData.SetNetTiming(t);
     }},
    {"CFanCtrl", "a stored fan mode other than 0 or 1 (5) selects entry 1, which the store writes",
     [] {
         REPEATER_FAN_DATA f{};
         g_RepeaterData.GetFanSettings(&f.fantemp, &f.fantempstop, &f.powamp, &f.swr, &f.fanmode);
         f.fanmode = 5;
         g_RepeaterData.SetFanSettings(f);
     },
     [] {
         REPEATER_FAN_DATA f{};
         g_RepeaterData.GetFanSettings(&f.fantemp, &f.fantempstop, &f.powamp, &f.swr, &f.fanmode);
         // The fallback is entry 1 and not the first entry 0, unlike in most of the other lists.
         f.fanmode = 1;
         g_RepeaterData.SetFanSettings(f);
     }},
    {"CRepeaterChnInfo",
     "every row is committed from its cells: a power of 10 or more shows entry 0, a band width above 2 \"25\", a "
     "squelch above 1 the first entry, a TX CSS mode above 1 the second, a group of 17 or more \"none\", each "
     "stored as shown: 12, 5, 3, 2 and 20 become 0, 2, 0, 1 and 0",
     [] {
         PutRepeaterChannel(REPEATER_CHANNEL_ANALOG, [](REPEATER_CHANNEL_DATA& c) {
             // Both types are kept at 1 on either side of the visit, so the mode and the group are
             // corrected by their own rules.
             c.css_type_tx = 1;
             c.ctc_dcs_type_rx = 1;
             c.pow_level = 12;
             c.band_width = 5;
             c.sql = 3;
             c.txcss_mode = 2;
             c.rxcss_group_id = 20;
         });
     },
     [] {
         PutRepeaterChannel(REPEATER_CHANNEL_ANALOG, [](REPEATER_CHANNEL_DATA& c) {
             c.css_type_tx = 1;
             c.ctc_dcs_type_rx = 1;
             c.pow_level = 0;
             // Here an unknown band width ends at 2, while the channel's own page stores 0 for it.
             // The two pages show the same field differently, and each stores what it shows.
             c.band_width = 2;
             c.sql = 0;
             c.txcss_mode = 1;
             c.rxcss_group_id = 0;
         });
     }},
    {"CRepeaterEncryptFrm",
     "a longest key length outside 0..4 leaves the switches as reset (40 bits), and the store writes the index "
     "of the first switch set: EncryptKeyLen 7 is stored as 0",
     [] { PutRepeaterKeyOne(7); },
     [] { PutRepeaterKeyOne(0); }},
    {"CNetSet",
     "the slot boxes store 1 when checked, as does the AIS registration box: a stored 5, 9 and 7 show checked "
     "and are stored as 1",
     [] {
         REPEATER_NET_DATA n = RepeaterNet();
         n.use_as_server = 0;
         // Values other than 0 and 1 in fields that are check boxes. Anything but 0 shows as
         // checked and comes back as 1.
         n.slot_in_wide0 = 5;
         n.slot_in_wide1 = 9;
         g_RepeaterData.SetNetSettings(n);
         REPEATER_NET_TIMING_DATA t = RepeaterNetTiming();
         t.en_ais_register = 7;
         g_RepeaterData.SetNetTiming(t);
     },
     [] {
         REPEATER_NET_DATA n = RepeaterNet();
         n.use_as_server = 0;
         // Server use stays 0, as it was set in `in`; it is repeated here only because the record
         // is written as a whole.
         n.slot_in_wide0 = 1;
         n.slot_in_wide1 = 1;
         g_RepeaterData.SetNetSettings(n);
         REPEATER_NET_TIMING_DATA t = RepeaterNetTiming();
         t.en_ais_register = 1;
         g_RepeaterData.SetNetTiming(t);
     }},
    {"CCommonSet",
     "the time synchronisation box stores its check state (0 or 1): a stored 5 shows checked and is stored as 1",
     [] { g_RepeaterData.SetTimeSync(5, 60, 1440, u"Nowhere"); },
     [] { g_RepeaterData.SetTimeSync(1, 60, 1440, u"Nowhere"); },
     "timesync=1\r\n"},
};

// The values a page keeps though a rule would replace them. A stored value
// is kept by one criterion only: it is one of this radio's own choices for
// the field (a record in use, or an option a marker file or another key of
// this radio offers), the page's list leaves it out here, and the repair
// would put the list's first entry, a choice nobody made, in its place (in a
// sorted list one that follows the interface language). A value that is
// none of this radio's choices for the field (outside its range, an option
// only another model or family has, naming a record not in use, a repeat) is
// repaired instead (kOpeningChanges). A kept value is shown as it is stored,
// as an entry of its own that says it is not offered here (KeptEntry.h).
const char* const kKeptCriteria[] = {
    "the value is one of this radio's own choices for the field (a record in use, or an option a marker file "
    "or another key of this radio offers), the page's list leaves it out here, and the repair would put the "
    "list's first entry, a choice nobody made, in its place",
};

// A value a page's rules would change but that a visit keeps, with the one criterion that keeps it.
struct KEPT_VALUE_DATA {
    // Matched against the offered openings in the same way as for the rows of the repairs.
    const char* pageClass;
    const char* field;        // the field in words
    // The test compares this text with the written criteria, so a new reason for keeping a value
    // cannot slip in without being added to that list first.
    const char* criterion;    // one of kKeptCriteria, word for word
    saved_file_fixtures::FixtureCase configuration;
    // Counterpart of `in` for the repairs. There is no `out`, because the visit must leave the
    // record exactly as this function made it.
    void (*in)(CMachineData& md);  // writes the stored value the page keeps
};

// Each list keeps a stored value it does not offer and shows it; a user's
// choice of an entry replaces it.
const KEPT_VALUE_DATA kKeptValues[] = {
    {"CKeySetButtonFrm", "the top key's first function: code 61, offered only with the DDA marker file",
     kKeptCriteria[0], {u"QV005", 4}, [](CMachineData& md) { md.m_Keys.key_functions[0] = 61; }},
    {"CKeySetButtonFrm", "the first side key's first function: code 58, which that key's list leaves out",
     kKeptCriteria[0], {u"QV465", 4}, [](CMachineData& md) { md.m_Keys.key_functions[2] = 58; }},
    {"CKeySetButtonMobileFrm", "the top key's first function (a disabled box): code 61 without the DDA marker",
     kKeptCriteria[0], {u"QL625", 4}, [](CMachineData& md) { md.m_Keys.key_functions[0] = 61; }},
    {"CKeySetButtonMobileFrm", "a P key's first function: code 12, which the P keys' lists leave out",
     kKeptCriteria[0], {u"QL665", 4}, [](CMachineData& md) { md.m_Keys.key_functions[8] = 12; }},
    {"CMptBaseKeyFrm", "the SK1 short-press function, code 29, which only the long-press rows offer",
     kKeptCriteria[0], {u"QV065", 20}, [](CMachineData& md) { md.m_MptWork.key_block.sk_functions[0] = 29; }},
    {"CPdtBaseKeyFrm", "the SK1 short-press function, code 29, which only the long-press rows offer",
     kKeptCriteria[0], {u"QV065", 20}, [](CMachineData& md) { md.m_PdtBaseSettings.keys.sk_functions[0] = 29; }},
    {"CPdtBaseMobileKeyFrm", "the SK2 short-press function, code 7, which only the long-press and TK rows offer",
     kKeptCriteria[0], {u"QL665", 18}, [](CMachineData& md) { md.m_PdtBaseSettings.keys.sk_functions[2] = 7; }},
};

// The first row of a page (a page may have several rows, one fixture each),
// or null.
const OPENING_CHANGE_DATA* OpeningChange(const std::string& pageClass)
{
    // Used only to learn whether a page has repairs at all and to reach its class. The pointer
    // refers to the constant table and needs no owner.
    for (const OPENING_CHANGE_DATA& row : kOpeningChanges)
        if (pageClass == row.pageClass)
            return &row;
    // Null is the normal case: a page without a row must not change anything, and the visits treat
    // it so.
    return nullptr;
}

// Every byte the rows of a page name.
std::vector<NAMED_BYTES> NamedBytes(const std::string& pageClass)
{
    // The rows of a page are joined because a file of random records can trigger any of its rules
    // in one visit, whichever row describes them.
    std::vector<NAMED_BYTES> named;
    for (const OPENING_CHANGE_DATA& row : kOpeningChanges)
        if (pageClass == row.pageClass)
            for (const NAMED_BYTES& n : row.bytes())
                named.push_back(n);
    return named;
}

// Whether two states of the tables hold the same bytes.
bool SameTables(const TABLES& a, const TABLES& b)
{
    // The form with four iterators also compares the number of tables. The names are left out,
    // since both sides come from TablesOf and have the same order.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const TABLE_BYTES& x, const TABLE_BYTES& y) { return x.bytes == y.bytes; });
}

// The first bytes (at most six) where two states of the tables differ, as
// "table+offset a -> b".
std::string DescribeTables(const TABLES& expected, const TABLES& actual)
{
    // For the failure message only. The tables of both sides are expected to have the same sizes,
    // as the bytes are compared by the index of the first side.
    std::ostringstream out;
    int shown = 0;
    for (std::size_t t = 0; t < expected.size() && t < actual.size(); ++t)
        for (std::size_t i = 0; i < expected[t].bytes.size(); ++i)
            if (expected[t].bytes[i] != actual[t].bytes[i] && shown++ < 6)
                out << expected[t].name << "+" << i << " " << int(expected[t].bytes[i]) << " -> "
                    << int(actual[t].bytes[i]) << "; ";
    return out.str();
}

// The bytes that differ between two states of the tables and that no row of
// the page names.
std::string UnnamedChanges(const OPENING_CHANGE_DATA& row, const TABLES& before, const TABLES& after)
{
    // An empty result means that every changed byte is covered. The callers use it both for the
    // fixtures themselves and for what a visit did to random records.
    const std::vector<NAMED_BYTES> named = NamedBytes(row.pageClass);
    std::ostringstream out;
    int shown = 0;
    // A changed byte is accepted as soon as one of the named ranges holds it. The limit of six
    // comes last in the condition, so covered bytes do not use it up.
    for (std::size_t t = 0; t < before.size() && t < after.size(); ++t)
        for (std::size_t i = 0; i < before[t].bytes.size(); ++i)
            if (before[t].bytes[i] != after[t].bytes[i]
                && std::none_of(named.begin(), named.end(),
                                [&](const NAMED_BYTES& n) { return n.Holds(before[t].name, i); })
                && shown++ < 6)
                out << before[t].name << "+" << i << "; ";
    return out.str();
}


// Visits pages on one configuration and data set per test case. The parameter says which; Prepare
// builds it, and the two visiting methods differ in whether the configuration is made anew between
// pages or carried on from page to page.
class PageVisitMatrixTest : public ::testing::TestWithParam<VisitParam>
{
protected:
    saved_file_fixtures::FixtureScope scope;
    LanguageScope language{"pagevisit"};
    ScriptedPrompts prompts;
    // Made again by each Prepare, so references into it must not be kept across such a call.
    std::unique_ptr<CMachineData> data = std::make_unique<CMachineData>();
    AllPagesScope registry;
    ListModeScope listModes;
    // The name of the case as failure messages show it. It is also used to look up the figures of
    // the random file and to recognise the first case.
    std::string configuration;

    void SetUp() override
    {
        configuration = saved_file_fixtures::CaseName(GetParam().configuration);
    }

    // The seed of the case's random file (page_probe::RandomSeed).
    std::uint32_t RandomSeed() const { return page_probe::RandomSeed(GetParam().configuration); }

    // Makes the configuration of the data set (page_probe::PrepareCase).
    bool Prepare(bool fieldByField = false) { return PrepareCase(GetParam(), data, fieldByField); }

    // Runs every offered page through its life without an edit (clicking into
    // grid cells with clickGrid), each from the configuration as it was made;
    // each failure is reported with the page, the configuration and what
    // changed.
    void VisitAll(bool clickGrid)
    {
        ASSERT_TRUE(Prepare()) << "the configuration does not load";
        // The reference is what a save writes, not the file that was loaded, so a difference
        // between loading and saving is not blamed on a page.
        std::vector<std::uint8_t> before = SavedBytes(*data);
        // Without this an empty result on both sides would make every later comparison succeed.
        ASSERT_FALSE(before.empty());
        // If saving itself were not repeatable, each page would seem to change the file. This has
        // to be settled before the first visit.
        ASSERT_EQ(SavedBytes(*data), before) << "two saves without a visit differ";
        const auto pages = OfferedPages();
        // A lower limit, so that a configuration whose menu offers next to nothing is noticed and
        // not passed quickly.
        EXPECT_GE(pages.size(), 20u);
        // A page may open a message box or a dialog while it is visited. Nobody is there to
        // answer, so these are closed for the test.
        ModalCloser closer;
        int gridPages = 0;
        for (const PAGE_OPENING_DATA& opening : pages) {
            const std::string& name = opening.pageClass;
            // The factory refers to its opening, so the list of pages has to live as long as the
            // loop.
            const PageFactory factory = FactoryOf(opening);
            SCOPED_TRACE(opening.Name());
            // A page that repairs what the radio cannot use (kOpeningChanges)
            // may change the bytes its rule names, with the modified flag;
            // never on a new configuration, whose defaults are repaired.
            const OPENING_CHANGE_DATA* exception =
                GetParam().dataSet == DataSet::Defaults ? nullptr : OpeningChange(name);
            // Taken only where a repair is possible. For the other pages the saved file and the
            // flag are enough, and the copy of all tables is spared.
            const TABLES tablesBefore = exception != nullptr ? TablesOf(*data) : TABLES{};
            // Cleared for each page, so a flag that is set afterwards belongs to this page.
            g_bConfigModified = false;
            // The result tells whether the page has a grid. Only such pages count in the pass that
            // clicks into cells.
            const bool isGridPage = VisitPage(factory, clickGrid);
            if (clickGrid && isGridPage)
                ++gridPages;
            // The grid pass reports grid pages only; the plain pass covers the rest.
            const bool report = !clickGrid || isGridPage;
            // Read before the save below, so whatever saving may do to the flag is not mixed up
            // with the visit.
            const bool modified = g_bConfigModified;
            // The tables before a save, which copies the MPT working set into
            // its system slot.
            const TABLES tablesAfter = exception != nullptr ? TablesOf(*data) : TABLES{};
            const std::vector<std::uint8_t> after = SavedBytes(*data);
            // Compares the saved file, while a repair is recognised by the tables in memory. The
            // two can differ, since not each table is part of each file.
            const bool changed = after != before;
            // A table the configuration does not save (the DTMF decode table
            // in the 5-tone set) changes in memory only.
            const bool repairs = exception != nullptr && !SameTables(tablesBefore, tablesAfter);
            std::string failure;
            // A page with a repair is held to its named bytes and to the flag; any other page must
            // have changed neither the file nor the flag.
            if (repairs) {
                // Asked first, as a change outside the named bytes is the worse fault. The missing
                // flag is reported only if the bytes are in order.
                const std::string unnamed = UnnamedChanges(*exception, tablesBefore, tablesAfter);
                if (!unnamed.empty())
                    failure = "changes bytes its repair does not name: " + unnamed;
                else if (!modified)
                    failure = "its repair does not set the modified flag";
                if (failure.empty()) {
                    // A second visit finds nothing to repair.
                    g_bConfigModified = false;
                    // A repair has to be stable: the value it writes must be one that the page
                    // accepts. If it changed again on the next visit, opening a page would never
                    // come to rest.
                    VisitPage(factory, clickGrid);
                    const std::vector<std::uint8_t> again = SavedBytes(*data);
                    if (again != after)
                        failure = "a second visit changes the file: " + DescribeChange(after, again);
                    else if (g_bConfigModified)
                        failure = "a second visit sets the modified flag";
                }
            } else if (changed || modified) {
                // If the file changed, the differing part is described. Otherwise only the flag
                // was set and the text starts with that.
                failure = changed ? DescribeChange(before, after) : "";
                // Says in each case how the flag stood, because a change without the flag is worse
                // than one with it: the user would not be asked to save.
                if (modified)
                    failure += failure.empty() ? "sets the modified flag" : "; sets the modified flag";
                else
                    failure += "; the modified flag stays clear";
            }
            // Nothing happened, so the configuration is still as it was and need not be built
            // again. This shortcut is what most pages take.
            if (!changed && !modified && failure.empty())
                continue;
            if (!failure.empty() && report) {
                const char* what = clickGrid ? "grid cells clicked and left" : "plain visit";
                // Reported without stopping, so that one run lists the pages at fault; the
                // configuration is rebuilt below for the next one.
                ADD_FAILURE() << "VISIT " << configuration << " " << DataSetName(GetParam().dataSet) << " "
                              << opening.Name() << " (" << what << "): " << failure;
            }
            // The next page starts from the configuration as it was made, or
            // as the repair left it.
            if (repairs && failure.empty()) {
                // A sound repair is kept and becomes the new reference. Building the configuration
                // anew would only offer the same values to the following pages again.
                before = after;
            } else {
                ASSERT_TRUE(Prepare());
                // After a failure the configuration is built again, so that the damage done by
                // this page is not reported against the pages after it.
                before = SavedBytes(*data);
            }
            g_bConfigModified = false;
        }
        // At least a few pages must have had a grid, or the pass that clicks into cells would have
        // tested nothing.
        if (clickGrid)
            EXPECT_GE(gridPages, 3);
    }

    // Runs every offered page through its life in turn on one configuration,
    // without making it again between pages, as a user goes from page to
    // page: after each page the saved file is the one before it, and nothing
    // counts as modified, but for a page that repairs what the radio cannot
    // use (kOpeningChanges): it makes exactly its repair of the configuration
    // as the pages before it left it, and sets the modified flag. A page
    // whose visit depends on what was opened before it (a global, a shared
    // cache, a record another page changed) shows here, named with the page
    // after which the file changed.
    void VisitInTurn()
    {
        ASSERT_TRUE(Prepare()) << "the configuration does not load";
        // Kept for the comparison at the very end, while `last` below moves on with each page.
        const std::vector<std::uint8_t> before = SavedBytes(*data);
        ASSERT_FALSE(before.empty());
        const auto pages = OfferedPages();
        EXPECT_GE(pages.size(), 20u);
        ModalCloser closer;
        // The file as the page before left it. Comparing with this and not with the start is what
        // lets a failure name the page that caused it.
        std::vector<std::uint8_t> last = before;
        int count = 0;
        // Counts the pages that repaired something; it decides whether the end can be compared
        // with the start.
        int repaired = 0;
        for (const PAGE_OPENING_DATA& opening : pages) {
            const std::string& name = opening.pageClass;
            SCOPED_TRACE(opening.Name());
            // Defaults hold nothing to repair, so on them no page is excused, not even one with
            // rows in the table of repairs.
            const OPENING_CHANGE_DATA* row =
                GetParam().dataSet == DataSet::Defaults ? nullptr : OpeningChange(name);
            const TABLES tablesBefore = row != nullptr ? TablesOf(*data) : TABLES{};
            // Cells are clicked here as well, so both sorts of visit are covered by one walk.
            VisitPage(FactoryOf(opening), true);
            ++count;
            // The tables before a save, which copies the MPT working set into
            // its system slot.
            const TABLES tablesAfter = row != nullptr ? TablesOf(*data) : TABLES{};
            const std::vector<std::uint8_t> after = SavedBytes(*data);
            // Decided by the tables in memory, because a repaired table need not be part of the
            // saved file.
            const bool repairs = row != nullptr && !SameTables(tablesBefore, tablesAfter);
            if (repairs) {
                ++repaired;
                const std::string unnamed = UnnamedChanges(*row, tablesBefore, tablesAfter);
                if (!unnamed.empty())
                    ADD_FAILURE() << "IN TURN " << configuration << " " << DataSetName(GetParam().dataSet) << ": page "
                                  << count << " " << opening.Name() << " changes bytes its repair does not name: " << unnamed;
                // The repair itself is allowed, but it has to be made known, so that the user is
                // asked to save what the page changed.
                if (!g_bConfigModified)
                    ADD_FAILURE() << "IN TURN " << configuration << " " << DataSetName(GetParam().dataSet) << ": page "
                                  << count << " " << opening.Name() << ": its repair does not set the modified flag";
            } else {
                // A page without a repair: the file must be byte for byte that of the page before.
                if (after != last)
                    ADD_FAILURE() << "IN TURN " << configuration << " " << DataSetName(GetParam().dataSet)
                                  << ": the file changed with page " << count << " " << opening.Name() << ": "
                                  << DescribeChange(last, after);
                if (g_bConfigModified)
                    ADD_FAILURE() << "IN TURN " << configuration << " " << DataSetName(GetParam().dataSet)
                                  << ": page " << count << " " << opening.Name() << " set the modified flag";
            }
            g_bConfigModified = false;
            // Moved on even after a failure, so one change is reported once, with its page, and
            // not again for each page that follows.
            last = after;
        }
        // Makes sure that the loop reached its end and no page was passed over.
        EXPECT_EQ(count, static_cast<int>(pages.size()));
        // Without a repair on the way, the walk ends with the file it began with.
        if (repaired == 0)
            EXPECT_TRUE(SavedBytes(*data) == before) << "after visiting " << count
                                                     << " pages in turn the saved file differs: "
                                                     << DescribeChange(before, SavedBytes(*data));
    }
};

TEST_P(PageVisitMatrixTest, APlainVisitChangesNothing)
{
    VisitAll(false);
}

// The test frequency page alone, on the case's file drawn field by field,
// its records 9..16 holding the frequencies of 1..8 as the page writes them,
// each frequency 2 Hz finer than the file's tens of hertz keep it (the file
// holds the same bytes): a visit changes no byte of the file and no
// frequency of a record, and leaves the modified flag clear.
TEST_P(PageVisitMatrixTest, TheTestFrequencyPageVisitedChangesNothing)
{
    // The file is drawn field by field here, so that the channel records hold values of a usable
    // form and not arbitrary bytes.
    ASSERT_TRUE(Prepare(true)) << "the configuration does not load";
    // The page shows half as many rows as there are records, each row standing for a record of the
    // first half and its copy in the second.
    const std::size_t kShownRows = std::size(data->m_TestFrequencies) / 2;
    // The second half is made equal to the first. Otherwise the page's store, which writes both
    // copies from one row, would rightly change the file and the test could not expect it to stay.
    for (std::size_t k = 0; k < kShownRows; ++k) {
        data->m_TestFrequencies[k + kShownRows].rxFrequency = data->m_TestFrequencies[k].rxFrequency;
        data->m_TestFrequencies[k + kShownRows].txFrequency = data->m_TestFrequencies[k].txFrequency;
    }
    const std::vector<std::uint8_t> drawn = SavedBytes(*data);
    // The frequency is first brought to what the file keeps and then made 2 Hz finer: 0.000002
    // MHz. For 150 MHz this gives 150.000002 in memory while the file still holds 150 MHz.
    for (CHANNEL_DATA& ch : data->m_TestFrequencies)
        for (double* mhz : {&ch.rxFrequency, &ch.txFrequency})
            *mhz = CMachineData::ChannelFrequencyToHz(*mhz) / 1000000.0 + 0.000002;
    // Confirms that the finer part is lost in saving. Only then does the comparison of the files
    // say nothing about it, and the check of the values in memory is needed.
    ASSERT_TRUE(SavedBytes(*data) == drawn) << "the file keeps the finer frequencies as drawn";
    const auto pages = OfferedPages();
    const auto opening = std::find_if(pages.begin(), pages.end(), [](const PAGE_OPENING_DATA& o) {
        return o.pageClass == std::string("CTestFrequencyFrm");
    });
    // Has to stop the test, because the iterator is used below and the end of the list refers to
    // no opening.
    ASSERT_NE(opening, pages.end()) << "the configuration offers no test frequency page";
    const std::vector<std::uint8_t> before = SavedBytes(*data);
    // The exact values in memory. A page that wrote back what its cells show, rounded to the
    // file's steps, would change these without changing a byte of the file.
    std::vector<std::pair<double, double>> frequencies;
    for (const CHANNEL_DATA& ch : data->m_TestFrequencies)
        frequencies.emplace_back(ch.rxFrequency, ch.txFrequency);
    g_bConfigModified = false;
    VisitPage(FactoryOf(*opening), false);
    EXPECT_FALSE(g_bConfigModified) << "a visit sets the modified flag";
    const std::vector<std::uint8_t> after = SavedBytes(*data);
    EXPECT_TRUE(after == before) << DescribeChange(before, after);
    // The bytes of the numbers are compared, not the numbers, so even the smallest change from a
    // conversion to text and back is found.
    for (std::size_t k = 0; k < frequencies.size(); ++k) {
        const CHANNEL_DATA& ch = data->m_TestFrequencies[k];
        EXPECT_EQ(std::memcmp(&ch.rxFrequency, &frequencies[k].first, sizeof(double)), 0) << "record " << k;
        EXPECT_EQ(std::memcmp(&ch.txFrequency, &frequencies[k].second, sizeof(double)), 0) << "record " << k;
    }
}


// The repeater document as a user's file may hold it: the document a new
// configuration makes (every module option on), each number drawn as the
// file of random records draws a field (0, all bits, the value, one above
// or below it, a small or a random number).
std::u16string RandomRepeaterDocumentText(const std::u16string& text, std::uint32_t seed)
{
    // Seeded, so the same case draws the same document in each run and a failure can be repeated.
    std::mt19937 random(seed);
    QStringList lines = QString::fromStdU16String(text).split(QStringLiteral("\n"));
    // Matches lines of the form name=number with at most ten digits. The name may not contain =, [
    // or ;, which leaves out section headings and comments; lines with text values do not match
    // either. Static, so the expression is compiled once.
    static const QRegularExpression number(QStringLiteral("^([^=\\[;]+=)\\s*(-?\\d{1,10})\\s*$"));
    for (QString& line : lines) {
        // The carriage return is taken off for the match and put back when the line is written, so
        // the line ends of the document stay as they were.
        const QString plain = QString(line).remove(QLatin1Char('\r'));
        const QRegularExpressionMatch m = number.match(plain);
        if (!m.hasMatch())
            continue;
        // Held in 64 bits, since ten digits and the unsigned limit 4294967295 do not fit into a
        // signed 32-bit number.
        const qint64 saved = m.captured(2).toLongLong();
        qint64 value = saved;
        // Seven equally likely draws. Keeping the saved value is one of them, so valid and invalid
        // numbers stand next to each other in one document.
        switch (random() % 7) {
        case 0: value = 0; break;
        // All bits set, written as a signed or an unsigned number depending on the sign of the
        // saved one.
        case 1: value = saved < 0 ? -1 : 4294967295LL; break;
        case 2: value = saved; break;
        case 3: value = saved + 1; break;
        case 4: value = saved - 1; break;
        // Small numbers from 1 to 3, which are valid positions in many lists, so that choices
        // other than the default occur as well.
        case 5: value = 1 + random() % 3; break;
        default: value = random(); break;
        }
        // Just the number is replaced; the name and the equals sign are copied from the match.
        // Spaces between the sign and the number are dropped.
        line = m.captured(1) + QString::number(value) + (line.endsWith(QLatin1Char('\r')) ? QStringLiteral("\r") : QString());
    }
    return lines.join(QStringLiteral("\n")).toStdU16String();
}

// The repeater pages on a document of the case: a new configuration's (seed
// 0) or one with every number drawn (RandomRepeaterDocumentText); every
// module option on, so that every group of every page is shown. The pages of
// every node of the device tree and the channel page of each of the first
// three channels.
void ProbeRepeaterPages(std::uint32_t seed, PROBE_FIGURES& figures)
{
    // The module options, the document and the channel table are all global. Their state is noted
    // here and put back at the end in the reverse order.
    const bool moduleLoaded = IsModuleDocumentLoaded();
    const std::filesystem::path moduleFile = std::filesystem::path(g_AppDir) / "module.ini";
    // All options that show groups are switched on, so that no control of a page is left out
    // because its group is hidden.
    std::ofstream(moduleFile, std::ios::binary) << "[MODULE]\r\naddipsl=1\r\naddais=1\r\nsnmp=1\r\nt3=1\r\n";
    ReleaseModuleDocument();
    LoadModuleDocument();
    INI_DOCUMENT_DATA* const savedIni = g_pRepeaterIni;
    // Filling a document also fills this global table, so a copy is needed; restoring the
    // document's pointer alone would leave the wrong channels behind.
    const std::vector<REPEATER_CHANNEL_DATA> savedChannels(std::begin(g_RepeaterChannels), std::end(g_RepeaterChannels));
    g_pRepeaterIni = ParseIniText(u"", u"");
    g_RepeaterData.FillDefaults();
    // The text of a document with defaults. With a seed its numbers are drawn anew; with 0 it is
    // used as it is.
    std::u16string made = RepeaterDocumentText();
    if (seed != 0)
        made = RandomRepeaterDocumentText(made, seed);
    // The document as a file open makes it.
    const auto make = [&made] {
        // The current document is replaced by one parsed from the text, so each call starts from
        // the same content, whatever the pages did in between.
        ReplaceRepeaterDocument(ParseIniText(u"", made));
        g_RepeaterData.AddModelSection();
        // After the load the defaults fill in what the text does not have. The modified mark is
        // cleared last, because these steps may set it.
        g_RepeaterData.FillDefaults();
        g_pRepeaterIni->modified = 0;
    };
    make();
    struct REPEATER_PAGE
    {
        // The class to open and, for a channel page, the channel it is to show.
        const char* pageClass;
        int channel;  // -1: no channel page
    };
    // Collected before the first page is opened. The same class may appear several times, once for
    // each node or channel.
    std::vector<REPEATER_PAGE> pages;
    for (int node = 1; node < kRepeaterNodeFirstChannel; ++node)
        if (const char* pageClass = RepeaterPageClass(node))
            pages.push_back({pageClass, -1});
    // A document with fewer than three channels gets fewer channel pages; the number is taken from
    // the document as it was just made.
    for (int channel = 0; channel < std::min(3, g_RepeaterData.GetChannelCount()); ++channel)
        pages.push_back({RepeaterPageClass(kRepeaterNodeFirstChannel + channel), channel});
    for (const REPEATER_PAGE& p : pages) {
        if (!CPageRegistry::Instance().IsRegistered(p.pageClass))
            continue;
        const std::string name = std::string(p.pageClass) + (p.channel >= 0 ? " channel " + std::to_string(p.channel) : "")
                                 + (seed != 0 ? " (random repeater document)" : " (repeater defaults)");
        SCOPED_TRACE(name);
        ++figures.pages;
        // Opens the page with the steps of the main frame. It is used again for each pass below,
        // so that each one begins with a freshly loaded page.
        const auto open = [&p]() -> std::unique_ptr<CPageBase> {
            std::unique_ptr<CPageBase> page(CPageRegistry::Instance().FactoryFor(p.pageClass)());
            auto* repeaterPage = dynamic_cast<IRepeaterPage*>(page.get());
            // Returning here destroys the page that was just made, and the caller sees a null
            // pointer.
            if (repeaterPage == nullptr)
                return nullptr;
            if (p.channel >= 0)
                repeaterPage->SetRepeaterChannel(p.channel, g_RepeaterChannels[p.channel].type);
            page->InitialUpdate();
            page->show();
            repeaterPage->ReloadRepeaterPage();
            // Lets Qt deliver what the page queued while it opened, so the controls are in their
            // final state when they are read.
            QCoreApplication::processEvents();
            return page;
        };
        // Closes and stores the page and then destroys it. The pointer is taken by reference, so
        // the caller's copy is empty afterwards and cannot be used by mistake.
        const auto store = [](std::unique_ptr<CPageBase>& page) {
            page->PageClosing();
            // The cast is not tested, because `open` only returns pages that have this interface.
            dynamic_cast<IRepeaterPage*>(page.get())->StoreRepeaterPage();
            page.reset();
            QCoreApplication::processEvents();
        };
        const auto formsOf = [](CPageBase& page) {
            auto* forms = dynamic_cast<IFormPage*>(&page);
            // A page without forms gives an empty list, so the passes below do nothing for it
            // instead of needing a case of their own.
            return forms != nullptr ? forms->PageForms() : std::vector<IFormPage::Bound>{};
        };
        std::unique_ptr<CPageBase> page = open();
        if (!page) {
            ADD_FAILURE() << name << ": the factory made no repeater page";
            continue;
        }
        CheckGridCells(*page, name, figures);
        // The form rows, against the page opened again after the store.
        const std::vector<SHOWN_ROW> rows = ReadShownRows(formsOf(*page), page.get());
        figures.formControls += static_cast<int>(rows.size());
        store(page);
        std::unique_ptr<CPageBase> reopened = open();
        CheckShownRows(rows, formsOf(*reopened), name, p.pageClass, figures);
        // Destroyed without a store, as it was opened only to be read.
        reopened.reset();
        // The other controls entered again.
        const std::u16string plain = RepeaterDocumentText();
        page = open();
        // The controls of the forms are left out here; they have a pass of their own further down.
        const int entered = EnterShownValuesAgain(*page, FormControlsOf(*page));
        store(page);
        figures.otherControls += entered;
        figures.values += entered;
        // The comparison is skipped if nothing was entered, since it would only repeat the plain
        // visit.
        if (entered > 0 && RepeaterDocumentText() != plain)
            ADD_FAILURE() << name << ": entering again what " << entered << " controls show stores something else: "
                          << DescribeDocumentChange(plain, RepeaterDocumentText());
        // The form rows entered again as shown: what a row derives from what
        // it shows is what the plain store wrote. Against the plain store's
        // document, made again when the pass above changed it.
        if (RepeaterDocumentText() != plain) {
            make();
            page = open();
            store(page);
        }
        const std::u16string plainRows = RepeaterDocumentText();
        page = open();
        // Enters the shown value of each form row again, so that whatever a page does in answer to
        // an entry runs too.
        const int rowsEntered = EnterFormRowsAgain(*page, p.pageClass);
        store(page);
        figures.rowsEntered += rowsEntered;
        figures.values += rowsEntered;
        if (rowsEntered > 0 && RepeaterDocumentText() != plainRows)
            ADD_FAILURE() << name << ": entering again what " << rowsEntered
                          << " form rows show stores something else: "
                          << DescribeDocumentChange(plainRows, RepeaterDocumentText());
        // The next page starts from the document of the case again and not from what this page
        // stored.
        make();
    }
    // Released before the saved pointer is put back, for the same reason as in the shared checks:
    // the release works on the document the global refers to.
    FreeRepeaterDocument();
    g_pRepeaterIni = savedIni;
    // The channels were overwritten by each document made above; now they are as they were before
    // the probe.
    std::copy(savedChannels.begin(), savedChannels.end(), g_RepeaterChannels);
    ReleaseModuleDocument();
    std::error_code ec;
    std::filesystem::remove(moduleFile, ec);
    if (moduleLoaded)
        LoadModuleDocument();
}

// What every control of a page shows is what a store of the page writes.
// Over every offered page, the controls of each kind in turn:
//  - every row of the page's forms, hidden and disabled ones included, of
//    every kind (number and text boxes, spins, check boxes, radio groups,
//    lists, tone lists, addresses): what a store of the row's control writes
//    (the value it shows) is what the record holds once the page has stored
//    (a repair the page makes, or the value itself, shown as its kept entry
//    when a list lacks it); a check box shows whether the stored value is on;
//    a number box whose text no store takes shows the stored value whole; a
//    list showing no entry stores its row's value for none, a radio group
//    shows a choice;
//  - every other control, as a user enters what it shows again: every shown
//    box retyped with its text, every shown list's entry chosen again, every
//    checked radio button clicked, every check box cleared or ticked and set
//    back, every list pair given an entry and rid of it again, every list
//    cell of a grid's first rows opened and its entry chosen again; the
//    page's store then writes the file the plain visit wrote, byte for byte;
//  - every cell of every row of a grid column that names its record's
//    value (IGridNamedFields: a power level, a call type), list cells and
//    cells only shown alike: it shows the name the page gives the value, or
//    the kept entry "<value> (not offered here)" of a value without one;
//  - the row editor dialog a double click on a grid's first row opens (the
//    channel editors), and on a list whose rows open two editors (a railway
//    model's railway and plain rows) the first row of the other kind too:
//    its form rows as above over the first rows it steps through, and its
//    other controls entered again, the dialog's OK storing the file the
//    plain visit wrote;
//  - on a new configuration (whose values are all valid), every shown form
//    row entered at the limits its control offers (a box's range maximum,
//    then its minimum; a list's last, then its first entry): the store
//    writes what the controls show, and a visit afterwards finds nothing to
//    repair (no byte, no modified flag): a rule that corrects a value its
//    own control accepts shows here;
//  - the repeater pages (every node's page, the channel page of each of the
//    first channels) on the repeater document of the case: the rows of their
//    forms as a page opened again after the store shows them, and the other
//    controls entered again storing the document the plain visit stored.
// The configurations are those of the visit matrix; the file of random
// records draws field by field, so every field of every record family comes
// with values in range, at the limits and out of range, and the repeater
// document of a random case has every number drawn in the same way.
// PAGE_PROBE_EDITOR_ROWS sets how many rows each editor dialog steps through
// (3 unless set).
TEST_P(PageVisitMatrixTest, EveryControlShowsWhatItWillStore)
{
    // Drawn field by field, so that each field gets values of its own sort; whole random records
    // would mostly be refused or be out of range.
    ASSERT_TRUE(Prepare(true)) << "the configuration does not load";
    // The row editor probe answers the modal widgets while it runs; every
    // other one is closed.
    std::function<bool(QWidget*)> answer;
    // While no row editor is being probed, `answer` is empty and must not be called, hence the
    // test in front. A box that gets no answer is closed by the closer.
    ModalCloser closer{[&answer](QWidget* modal) { return answer && answer(modal); }};
    PROBE_FIGURES figures;
    const auto cases = VisitConfigurations();
    // The parameters may contain further cases than the configurations of the visit matrix. The
    // costly passes at the limits and over the repeater pages are kept to the latter.
    const bool matrixCase = std::any_of(cases.begin(), cases.end(), [this](const FixtureCase& c) {
        return saved_file_fixtures::CaseName(c) == configuration;
    });
    for (const PAGE_OPENING_DATA& opening : OfferedPages()) {
        SCOPED_TRACE(opening.Name());
        ++figures.pages;
        const PageFactory factory = FactoryOf(opening);
        // Opens a page with its activation, as a radio page loads and stores on being activated
        // and deactivated. The repeater pages above follow other steps.
        const auto open = [&factory] {
            std::unique_ptr<CPageBase> page(factory());
            if (page) {
                page->InitialUpdate();
                page->show();
                page->PageActivated();
                QCoreApplication::processEvents();
            }
            return page;
        };
        // Deactivation is where a page stores, closing follows it. The pointer is emptied so that
        // the next pass has to open a page of its own.
        const auto close = [](std::unique_ptr<CPageBase>& page) {
            page->PageDeactivated();
            page->PageClosing();
            page.reset();
            QCoreApplication::processEvents();
        };
        const auto formsOf = [](CPageBase& page) {
            auto* forms = dynamic_cast<IFormPage*>(&page);
            return forms != nullptr ? forms->PageForms() : std::vector<IFormPage::Bound>{};
        };

        // The form rows.
        std::unique_ptr<CPageBase> page = open();
        // Stops this case altogether, since each pass below needs the page.
        ASSERT_TRUE(page) << "the factory made no page";
        CheckGridCells(*page, opening.Name(), figures);
        {
            const std::vector<SHOWN_ROW> rows = ReadShownRows(formsOf(*page), page.get());
            figures.formControls += static_cast<int>(rows.size());
            // The store happens here while the page stays alive, so the records behind its forms
            // can be compared with the rows read just before.
            page->PageDeactivated();
            QCoreApplication::processEvents();
            CheckShownRows(rows, formsOf(*page), opening.Name(), opening.pageClass, figures);
            // The close comes after the comparison: the forms belong to the page and are gone with
            // it.
            page->PageClosing();
            page.reset();
            QCoreApplication::processEvents();
        }

        // What the plain visit stored; each pass below stores it again, or
        // is reported and the configuration made again.
        std::vector<std::uint8_t> plain = SavedBytes(*data);
        // The passes below change the flag as they please; it is put back at the end of the page.
        const bool modified = g_bConfigModified;
        const auto storesThePlainFile = [&](const std::string& what, int entered) {
            // Nothing was entered, so there is nothing to compare, and the costly save is spared.
            if (entered <= 0)
                return;
            const std::vector<std::uint8_t> now = SavedBytes(*data);
            if (now == plain)
                return;
            ADD_FAILURE() << opening.Name() << ": " << what << " stores something else: " << DescribeChange(plain, now);
            // After a difference the configuration is made again, visited once and taken as the
            // new reference, so the following passes are not blamed for this one.
            ASSERT_TRUE(Prepare(true));
            VisitPage(factory, false);
            plain = SavedBytes(*data);
        };

        // The other controls entered again.
        page = open();
        // Enters what the controls outside the forms show, as if a user typed or chose it again.
        // The number returned is how many controls were treated.
        const int entered = EnterShownValuesAgain(*page, FormControlsOf(*page));
        close(page);
        figures.otherControls += entered;
        figures.values += entered;
        storesThePlainFile("entering again what " + std::to_string(entered) + " controls show", entered);

        // The form rows entered again: what a page derives from what its
        // rows show (a copy of a value, a flag beside its marker) is what the
        // look stored.
        {
            // A new page, so that the entries start from what the stored configuration shows.
            page = open();
            // Filled by the call below with steps that put back values which a row changes by
            // being entered. They are run after the page is closed, because its store would
            // otherwise write over them.
            std::vector<std::function<void()>> ownValues;
            const int rowsEntered = EnterFormRowsAgain(*page, opening.pageClass, &ownValues);
            close(page);
            for (const auto& putBack : ownValues)
                putBack();
            figures.rowsEntered += rowsEntered;
            figures.values += rowsEntered;
            storesThePlainFile("entering again what " + std::to_string(rowsEntered) + " form rows show", rowsEntered);
        }

        // The row editor dialog of the page's grids.
        {
            page = open();
            // Drives the dialog a double click opens. It takes over the answering of modal widgets
            // through `answer` while it runs.
            CRowEditorProbe editors(answer, opening.Name(), opening.pageClass, figures);
            const int probed = editors.Run(*page, CRowEditorProbe::Mode::Forms);
            close(page);
            // The dialog was closed with OK without an edit, so the file must be the one the plain
            // visit wrote.
            storesThePlainFile("the row editor's OK without an edit", probed);
            // A page whose grids open no editor is done here; the second run would find nothing to
            // enter either.
            if (probed > 0) {
                page = open();
                CRowEditorProbe again(answer, opening.Name(), opening.pageClass, figures);
                // The second run enters the shown values again before the OK. It is separate from
                // the first so that a failure tells which of the two changed the file.
                const int reentered = again.Run(*page, CRowEditorProbe::Mode::EnterAgain);
                close(page);
                storesThePlainFile("entering again what the row editor's controls show", reentered);
            }
        }

        // On a new configuration, every row at the limits its control offers.
        if (GetParam().dataSet == DataSet::Defaults && matrixCase) {
            // Largest values first, then smallest. The second round starts from the configuration
            // the first one left, which is valid as well.
            for (bool top : {true, false}) {
                page = open();
                const int limits = EnterLimits(*page, top);
                // Read after the limits are entered, so the values compared are those that the
                // controls accepted. Without any row at a limit there is nothing to read.
                const std::vector<SHOWN_ROW> rows =
                    limits > 0 ? ReadShownRows(formsOf(*page), page.get()) : std::vector<SHOWN_ROW>{};
                page->PageDeactivated();
                QCoreApplication::processEvents();
                const std::string where = opening.Name() + (top ? " at its maxima" : " at its minima");
                CheckShownRows(rows, formsOf(*page), where, opening.pageClass, figures);
                page->PageClosing();
                page.reset();
                QCoreApplication::processEvents();
                figures.limitRows += limits;
                // The page has been stored and closed by now, so it is safe to go on with the
                // other end of the ranges.
                if (limits == 0)
                    continue;
                // A visit afterwards finds nothing to repair.
                const std::vector<std::uint8_t> entered = SavedBytes(*data);
                g_bConfigModified = false;
                VisitPage(factory, false);
                const std::vector<std::uint8_t> after = SavedBytes(*data);
                if (after != entered)
                    ADD_FAILURE() << where << ": a visit afterwards changes the file: " << DescribeChange(entered, after);
                else if (g_bConfigModified)
                    ADD_FAILURE() << where << ": a visit afterwards sets the modified flag";
            }
            // The limits are thrown away, and a plain visit brings the configuration back to the
            // state the next page expects.
            ASSERT_TRUE(Prepare(true));
            VisitPage(factory, false);
        }
        // The flag is left as the first look at this page had it, not as the probing left it.
        g_bConfigModified = modified;
    }
    // The repeater pages: on the repeater defaults once, on a document of
    // random numbers for each case's random file.
    if (matrixCase && GetParam().dataSet == DataSet::Random)
        ProbeRepeaterPages(RandomSeed(), figures);
    // The defaults of the repeater do not depend on the radio, so they are probed once, with the
    // first configuration, and not again for each.
    if (configuration == saved_file_fixtures::CaseName(cases.front()) && GetParam().dataSet == DataSet::Defaults)
        ProbeRepeaterPages(0, figures);
    // Found only for configurations whose random file was made in this run; the output below tests
    // for that.
    const auto counts = RandomFileCounts().find(configuration);
    // A line of figures for each case. It shows how much was compared, which a passing test would
    // not tell.
    std::cout << "PROBE " << configuration << " " << DataSetName(GetParam().dataSet) << ": " << figures.pages
              << " pages, " << figures.formControls << " form controls, " << figures.otherControls
              << " other controls entered again, " << figures.rowsEntered << " form rows entered again, "
              << figures.editors << " row editors (" << [&figures] {
                     // Joins the class names with spaces. Written in place because a stream takes
                     // no loop.
                     std::string names;
                     for (const std::string& n : figures.editorClasses)
                         names += (names.empty() ? "" : " ") + n;
                     return names;
                 }() << "), " << figures.grids << " grids (" << figures.namedGrids << " with columns naming a value), "
              << figures.gridCells << " grid cells compared, " << figures.limitRows
              << " rows entered at their limits, " << figures.values << " values compared";
    if (GetParam().dataSet == DataSet::Random && counts != RandomFileCounts().end())
        std::cout << "; random file: " << counts->second.fieldFamilies << " families drawn field by field ("
                  << counts->second.fields << " fields drawn, " << counts->second.refusedFields << " refused)";
    std::cout << std::endl;
    // A case that compared nothing must not pass.
    EXPECT_GT(figures.formControls, 0);
    EXPECT_GT(figures.values, 0);
    // Every configuration offers a channel list whose grid names a value.
    EXPECT_GT(figures.namedGrids, 0);
}

// The same visits with each grid's first rows clicked into and left: an editor that opens and
// closes without a change must not write its text back in another form.
TEST_P(PageVisitMatrixTest, GridCellsClickedAndLeftChangeNothing)
{
    VisitAll(true);
}

// Differs from the two visits above in keeping one configuration for the whole walk, so effects of
// one page on another can show.
TEST_P(PageVisitMatrixTest, VisitingEveryPageInTurnLeavesTheFileAsItWas)
{
    VisitInTurn();
}

// Each configuration with each data set becomes a test of its own, with a name made from both, so
// that a single case can be run and a failure names its case.
INSTANTIATE_TEST_SUITE_P(Configurations, PageVisitMatrixTest, ::testing::ValuesIn(VisitParams()), VisitParamName);

// Each row of kRepeaterOpeningChanges, against its fixture, through the life
// the main frame gives a repeater page: made, loaded, shown, closed and
// stored.
TEST(OpeningChangeRows, EachRepeaterPageMakesTheRepairOfItsFixture)
{
    LanguageScope language{"repeateropening"};
    // A repair that tells the user answers its message box.
    ScriptedPrompts prompts;
    AllPagesScope registry;
    // The rows below replace the global document again and again; this is the one to put back at
    // the end.
    INI_DOCUMENT_DATA* const savedIni = g_pRepeaterIni;
    // The document's channel table, which every row's document refills.
    const std::vector<REPEATER_CHANNEL_DATA> savedChannels(std::begin(g_RepeaterChannels), std::end(g_RepeaterChannels));
    // Whether a module document was loaded before, so that the end can restore this state and does
    // not load one that was not there.
    const bool moduleLoaded = IsModuleDocumentLoaded();
    // The configuration whose key area the key pages work in, as the program
    // always has one.
    ConfigGlobalsGuard globals;
    const std::unique_ptr<CMachineData> data = std::make_unique<CMachineData>();
    data->SetDefaults();
    // Points the global at the test's configuration and puts the old pointer back when the test
    // ends, also when an assertion leaves it early.
    struct DataScope
    {
        // Initialised before the constructor's body runs, so it still catches the old pointer.
        CMachineData* saved = g_pMachineData;
        explicit DataScope(CMachineData* d) { g_pMachineData = d; }
        ~DataScope() { g_pMachineData = saved; }
    } dataScope{data.get()};
    // Writes the module file into the test's own folder and loads it anew. Without entries from
    // the row the four usual ones are used, which show each group.
    const auto useModules = [&language](const char* modules) {
        std::ofstream(std::filesystem::path(language.Dir().Wide()) / "module.ini", std::ios::binary)
            << "[MODULE]\r\n" << (modules != nullptr ? modules : "addipsl=1\r\naddais=1\r\nsnmp=1\r\nt3=1\r\n");
        ReleaseModuleDocument();
        LoadModuleDocument();
    };
    // One life of a page as the main frame gives it: made, told its channel if it has one, loaded,
    // shown, reloaded, closed and stored.
    auto visit = [](const REPEATER_OPENING_CHANGE_DATA& row) {
        std::unique_ptr<CPageBase> page(CPageRegistry::Instance().FactoryFor(row.pageClass)());
        auto* repeaterPage = dynamic_cast<IRepeaterPage*>(page.get());
        if (repeaterPage == nullptr) {
            ADD_FAILURE() << "the factory made no repeater page";
            return;
        }
        // 0 stands for a page that is not about a channel. The type must be told before the
        // initial update, as the page may build its controls by it.
        if (row.channelType != 0)
            repeaterPage->SetRepeaterChannel(0, row.channelType);
        page->InitialUpdate();
        page->show();
        repeaterPage->ReloadRepeaterPage();
        page->PageClosing();
        repeaterPage->StoreRepeaterPage();
    };
    for (const REPEATER_OPENING_CHANGE_DATA& row : kRepeaterOpeningChanges) {
        SCOPED_TRACE(testing::Message() << row.pageClass << " (" << row.rule << ")");
        // The options are loaded before the document is made and the page is opened, so both see
        // the same ones.
        useModules(row.modules);
        g_pRepeaterIni = ParseIniText(u"", u"");
        g_RepeaterData.FillDefaults();
        // The expected text is made first: `in`, then `out` on top of it, on a document that is
        // used for nothing else.
        row.in();
        const std::u16string in = RepeaterDocumentText();
        row.out();
        const std::u16string expected = RepeaterDocumentText();
        FreeRepeaterDocument();
        // A row whose two functions give the same text would pass with any page that does nothing.
        ASSERT_NE(in, expected) << "the fixture names no change";

        g_pRepeaterIni = ParseIniText(u"", u"");
        g_RepeaterData.FillDefaults();
        row.in();
        // The second document must come out like the first. If making it were not repeatable, the
        // comparison with the expected text would mean nothing.
        ASSERT_EQ(RepeaterDocumentText(), in);
        // Writing the fixture marks the document; the mark is cleared so that only the visit can
        // set it.
        g_pRepeaterIni->modified = 0;
        visit(row);
        EXPECT_TRUE(RepeaterDocumentText() == expected)
            << "the visit leaves (expected -> actual) " << DescribeDocumentChange(expected, RepeaterDocumentText());
        // The mark must be set, so that the user is asked to save the repaired document.
        EXPECT_EQ(g_pRepeaterIni->modified, 1) << "the repair does not mark the document modified";

        // The second visit starts from the repaired document and must find nothing more to do; the
        // value the repair chose has to be one the page accepts.
        const std::u16string repaired = RepeaterDocumentText();
        g_pRepeaterIni->modified = 0;
        visit(row);
        EXPECT_TRUE(RepeaterDocumentText() == repaired)
            << "a second visit changes the document: " << DescribeDocumentChange(repaired, RepeaterDocumentText());
        EXPECT_EQ(g_pRepeaterIni->modified, 0) << "a second visit marks the document modified";
        // Each row gives up its document, as the next one makes its own.
        FreeRepeaterDocument();
    }
    g_pRepeaterIni = savedIni;
    std::copy(savedChannels.begin(), savedChannels.end(), g_RepeaterChannels);
    ReleaseModuleDocument();
    std::filesystem::remove(std::filesystem::path(language.Dir().Wide()) / "module.ini");
    // Loaded again only after the test's module file is gone, so the options are the earlier ones.
    if (moduleLoaded)
        LoadModuleDocument();
}

// Each row of kOpeningChanges, against its fixture: on a new configuration of
// the row's model holding the row's `in`, one plain visit of the page leaves
// exactly `in` with `out` applied (every other byte of every table as it was)
// and sets the modified flag; a second visit changes nothing and leaves the
// flag clear. The fixture itself names a change, and only bytes of the row.
TEST(OpeningChangeRows, EachPageMakesTheRepairOfItsFixture)
{
    saved_file_fixtures::FixtureScope scope;
    LanguageScope language{"openingchanges"};
    ScriptedPrompts prompts;
    AllPagesScope registry;
    ModalCloser closer;
    ListModeScope listModes;
    // Pages may behave differently while the main frame is closing, so the global is put into its
    // normal state.
    g_MainFrameClosing = false;
    for (const OPENING_CHANGE_DATA& row : kOpeningChanges) {
        SCOPED_TRACE(testing::Message() << row.pageClass << " (" << row.rule << ")");
        const FixtureCase& c = row.configuration;
        // The signalling region follows from the low four bits of the sub-type: 20 is 0x14, which
        // gives 4 and so region 4; 18 is 0x12 and 50 is 0x32, which give 2 and so region 2.
        SelectRadio({std::u16string(c.model), c.subType, (c.subType & 0x0F) == 2 ? 2 : 4, 0, 136.0, 174.0,
                     RadioKindForModel(c.model)});
        auto data = std::make_unique<CMachineData>();
        g_pMachineData = data.get();
        // Made for each row anew, after the radio is chosen, so the defaults are those of the
        // row's model.
        data->SetDefaults();
        // The page as its first command opens it (a list page in that
        // command's list mode).
        const std::filesystem::path marker =
            row.markerFile != nullptr ? std::filesystem::path(AppFilePath(row.markerFile)) : std::filesystem::path();
        // An empty path means that the row needs no marker. The stream is closed at once, so the
        // file exists before the commands are asked.
        if (!marker.empty())
            std::ofstream(marker) << "1";
        // Deletes the marker at the end of the round, also when an assertion leaves the test, so
        // it cannot change what later tests are offered.
        struct MarkerRemover
        {
            std::filesystem::path path;
            ~MarkerRemover()
            {
                std::error_code ec;
                if (!path.empty())
                    std::filesystem::remove(path, ec);
            }
        } markerRemover{marker};
        // Asked after the marker is in place, since a page that depends on it is offered only
        // then. The factory refers to an entry of this list, so the list is kept in a variable.
        const std::vector<PAGE_OPENING_DATA> openings = OfferedPages();
        PageFactory factory;
        for (const PAGE_OPENING_DATA& opening : openings)
            if (opening.pageClass == row.pageClass) {
                // The first opening of the class is taken; a page offered in several list modes is
                // tested in the first one.
                factory = FactoryOf(opening);
                break;
            }
        // A missing page would mean that the fixture names a model or sub-type whose menu lacks
        // it.
        ASSERT_TRUE(factory) << saved_file_fixtures::CaseName(c) << " does not offer the page";
        row.in(*data);
        // The configuration is photographed with `in`, then with `out` on top, and then set back
        // to the first picture for the visit.
        const TABLES in = TablesOf(*data);
        row.out(*data);
        const TABLES expected = TablesOf(*data);
        // Puts back the plain tables only, so a fixture must not change anything else in the
        // configuration.
        PutTables(*data, in);
        ASSERT_FALSE(SameTables(in, expected)) << "the fixture names no change";
        // Checks the row against itself: the bytes it names have to cover its own example, or the
        // visit matrix would reject the very repair it describes.
        EXPECT_EQ(UnnamedChanges(row, in, expected), "") << "the fixture changes bytes the row does not name";

        g_bConfigModified = false;
        VisitPage(factory, false);
        // Taken before anything is saved, because saving copies the working MPT set into its
        // system slot and would add a change the page did not make.
        const TABLES after = TablesOf(*data);
        EXPECT_TRUE(SameTables(after, expected)) << "the visit leaves (expected -> actual) "
                                                 << DescribeTables(expected, after);
        // Without the flag the repaired values would be lost without a question when the
        // configuration is closed.
        EXPECT_TRUE(g_bConfigModified) << "the repair does not set the modified flag";

        // The second visit is measured by the saved file, starting from what the first one left.
        const std::vector<std::uint8_t> saved = SavedBytes(*data);
        g_bConfigModified = false;
        VisitPage(factory, false);
        EXPECT_TRUE(SavedBytes(*data) == saved) << "a second visit changes the file: "
                                                << DescribeChange(saved, SavedBytes(*data));
        EXPECT_FALSE(g_bConfigModified) << "a second visit sets the modified flag";
        // The configuration is destroyed at the end of this round, and the global must not go on
        // pointing at it.
        g_pMachineData = nullptr;
    }
    g_bConfigModified = false;
}

// The lists of the page that show a kept value, each as an entry of its own
// (KeptEntry.h): a drop list with its kept entry selected, or a list box
// holding an entry in the kept entry's words.
int ListsShowingAKeptValue(const CPageBase& page)
{
    // The words of a kept entry surround the value at %1. Split there, they give what comes before
    // it and what comes after it.
    const QStringList words =
        QString::fromStdU16String(CLangText::GetLangString(TextId::FormKeptEntry)).split(QStringLiteral("%1"));
    int n = 0;
    // Only lists that are visible within the page count; being visible to the page does not
    // require the page itself to be on the screen.
    for (const QComboBox* c : page.findChildren<QComboBox*>())
        if (c->isVisibleTo(&page) && ShowsKeptEntry(c))
            ++n;
    for (const CEntryList* list : page.findChildren<CEntryList*>()) {
        // Anything but two parts means that the text does not have exactly one place for a value,
        // so it cannot serve as a pattern.
        if (!list->isVisibleTo(&page) || words.size() != 2)
            continue;
        for (int row = 0; row < list->Count(); ++row) {
            const QString text = list->EntryAt(row).text;
            // The value between the two parts is not looked at. If the first part is empty, its
            // test holds for any text and the second part decides.
            if (text.startsWith(words[0]) && text.endsWith(words[1])) {
                ++n;
                // A list counts once, however many kept entries it holds, since the caller asks
                // for the number of lists.
                break;
            }
        }
    }
    return n;
}

// Each row of kKeptValues: its criterion is the written one; on a new
// configuration of the row's model the page shows no kept value, and holding
// the row's value it shows it in exactly one list; two visits leave every
// byte and the modified flag as they were.
TEST(KeptValueRows, EachPageKeepsItsValueOnAVisit)
{
    saved_file_fixtures::FixtureScope scope;
    LanguageScope language{"keptvalues"};
    ScriptedPrompts prompts;
    AllPagesScope registry;
    ModalCloser closer;
    ListModeScope listModes;
    g_MainFrameClosing = false;
    for (const KEPT_VALUE_DATA& row : kKeptValues) {
        SCOPED_TRACE(testing::Message() << row.pageClass << " (" << row.field << ")");
        // Compared by the words and not by the address, so a criterion typed anew but identical
        // would pass, and one that differs in a word would not.
        EXPECT_TRUE(std::any_of(std::begin(kKeptCriteria), std::end(kKeptCriteria),
                                [&](const char* c) { return std::string(c) == row.criterion; }))
            << "the row's criterion is not the written one";
        const FixtureCase& c = row.configuration;
        // Chosen in the same way as for the repairs, the region again from the low bits of the
        // sub-type.
        SelectRadio({std::u16string(c.model), c.subType, (c.subType & 0x0F) == 2 ? 2 : 4, 0, 136.0, 174.0,
                     RadioKindForModel(c.model)});
        auto data = std::make_unique<CMachineData>();
        g_pMachineData = data.get();
        data->SetDefaults();
        // The openings outlive the factory, which refers to its opening.
        const std::vector<PAGE_OPENING_DATA> openings = OfferedPages();
        PageFactory factory;
        for (const PAGE_OPENING_DATA& opening : openings)
            if (opening.pageClass == row.pageClass) {
                factory = FactoryOf(opening);
                break;
            }
        // The page must be offered on the row's model, otherwise there is nothing that could keep
        // the value.
        ASSERT_TRUE(factory) << saved_file_fixtures::CaseName(c) << " does not offer the page";
        // A save settles the tables it writes (the menu, the quick text map)
        // before they are compared.
        SavedBytes(*data);
        // The state without the kept value; further down it shows that the fixture really writes
        // something.
        const TABLES defaults = TablesOf(*data);
        // Opened on the page's own life: made, opened, shown, activated,
        // looked at, deactivated and closed; the lists showing a kept value.
        auto look = [&factory] {
            std::unique_ptr<CPageBase> page(factory());
            page->InitialUpdate();
            page->show();
            page->PageActivated();
            QCoreApplication::processEvents();
            // Counted while the page is active, because the lists are gone once it is closed.
            const int shown = ListsShowingAKeptValue(*page);
            page->PageDeactivated();
            page->PageClosing();
            page.reset();
            QCoreApplication::processEvents();
            return shown;
        };
        g_bConfigModified = false;
        // On defaults no list may show a kept entry. Otherwise the count of one below might come
        // from another field.
        EXPECT_EQ(look(), 0) << "the page shows a kept value on a new configuration";
        row.in(*data);
        // Saved before the tables are copied, because a save settles some of them; taken the other
        // way round, the copy would differ from the state after the visits for that reason alone.
        const std::vector<std::uint8_t> saved = SavedBytes(*data);
        const TABLES in = TablesOf(*data);
        ASSERT_FALSE(SameTables(in, defaults)) << "the fixture writes no value";
        // Twice, because the first visit might store the value in a form that only the next one
        // shows wrongly.
        for (int visit = 0; visit < 2; ++visit) {
            g_bConfigModified = false;
            // Exactly one list: none would mean that the value is hidden from the user, and more
            // than one that it appears where it is not stored.
            EXPECT_EQ(look(), 1) << "visit " << visit << ": the lists showing the value the page keeps";
            EXPECT_TRUE(SameTables(TablesOf(*data), in))
                << "visit " << visit << " changes (stored -> after) " << DescribeTables(in, TablesOf(*data));
            EXPECT_TRUE(SavedBytes(*data) == saved) << DescribeChange(saved, SavedBytes(*data));
            EXPECT_FALSE(g_bConfigModified) << "visit " << visit << " sets the modified flag";
        }
        // Cleared because the configuration ends with this round of the loop.
        g_pMachineData = nullptr;
    }
    g_bConfigModified = false;
}

// Every registered radio page is opened by the page commands of one
// configuration of the matrix (the repeater's pages open from its device tree).
TEST(PageVisitMatrixCoverage, EveryRadioPageIsOfferedByAConfiguration)
{
    saved_file_fixtures::FixtureScope scope;
    AllPagesScope registry;
    auto data = std::make_unique<CMachineData>();
    g_pMachineData = data.get();
    // Gathers the classes offered by any of the configurations; no single one offers them all.
    std::set<std::string> offered;
    for (const FixtureCase& c : VisitConfigurations()) {
        SelectRadio({std::u16string(c.model), c.subType, (c.subType & 0x0F) == 2 ? 2 : 4, 0, 136.0, 174.0,
                     RadioKindForModel(c.model)});
        // One object serves all configurations. It is filled anew for each, after the radio is
        // chosen.
        data->SetDefaults();
        for (const PAGE_OPENING_DATA& opening : OfferedPages())
            offered.insert(opening.pageClass);
    }
    // The repeater's pages are not reached by page commands, so their classes are taken from the
    // nodes of the device tree, up to and including the first channel.
    for (int node = 1; node <= kRepeaterNodeFirstChannel; ++node)
        if (const char* pageClass = RepeaterPageClass(node))
            offered.insert(pageClass);
    // Opened only while its marker file is in the program folder (the shared
    // checks above open it so).
    offered.insert("CPdtNetPellavorFrm");
    for (const std::string& name : CPageRegistry::Instance().RegisteredClasses())
        EXPECT_TRUE(offered.count(name)) << name << " is offered by no configuration of the matrix";
    // Library by library, the tuning and loader libraries among them: every
    // row of every library the program registers is visited by the matrix.
    int rows = 0;
    // Goes over the libraries as well as the registry, so a library whose pages were never
    // registered is noticed; the registry alone could not show that.
    for (const PAGE_LIBRARY* library : PageLibraries()) {
        for (const PAGE_DESCRIPTOR& row : library->rows) {
            ++rows;
            EXPECT_TRUE(CPageRegistry::Instance().IsRegistered(row.pageClass)) << row.pageClass;
            EXPECT_TRUE(offered.count(row.pageClass)) << row.pageClass << " is offered by no configuration";
        }
    }
    // The libraries together must have as many rows as the catalogue. A library missing from the
    // list, or a row counted twice, changes the sum.
    EXPECT_EQ(rows, static_cast<int>(PageCatalog().size()));
    // Two pages named directly, so the test does not depend on the libraries alone for them.
    EXPECT_TRUE(offered.count("CRadioInfoFrm"));
    EXPECT_TRUE(offered.count("CTestFrequencyFrm"));
}

// The group list page opened by its PDT and MPT1327 group commands, as the
// shell opens it, on the filled trunking configurations, whose lists hold
// only candidates: paging through the lists and closing the page keeps every
// byte and leaves the modified flag clear. With the second member of list 1
// made one that is no longer a candidate (PDT: an individual contact; MPT: a
// contact changed to individual call), a look drops exactly that member,
// with the modified flag, and a second look changes nothing.
TEST(PageListModeVisit, TheGroupListPageOpenedByItsTrunkingCommandsDropsOnlyWhatIsNoCandidate)
{
    saved_file_fixtures::FixtureScope scope;
    LanguageScope language{"listmodevisit"};
    ScriptedPrompts prompts;
    AllPagesScope registry;
    ListModeScope listModes;
    ModalCloser closer;
    // Pairs each command with the kind of list its page must then show.
    const struct
    {
        unsigned command;
        ContactRefs::ListKind kind;
    } commands[] = {{ID_PAGE_PDT_GROUPS, ContactRefs::ListKind::Pdt}, {ID_PAGE_MPT_GROUPS, ContactRefs::ListKind::Mpt}};
    // One sub-type of each signalling region: 20 is 0x14 and 18 is 0x12.
    for (const FixtureCase& c : {FixtureCase{u"QV005", 20}, FixtureCase{u"QL665", 18}}) {
        for (const auto& command : commands) {
            SCOPED_TRACE(testing::Message() << saved_file_fixtures::CaseName(c) << " command " << command.command);
            g_MainFrameClosing = false;
            auto data = std::make_unique<CMachineData>();
            g_pMachineData = data.get();
            CTreeFile image(FilledFile(c));
            // The filled file is loaded like a user's file, so the rules of the load have been
            // applied before the page sees the lists.
            ASSERT_TRUE(data->LoadImage(image));
            // Points into the configuration itself. What the page stores is therefore visible
            // through `first` below without reading it again.
            PDT_GROUP_LIST_DATA* lists = ContactRefs::TrunkLists(*data, command.kind);
            // Calculates the candidates anew at each call. This is needed because the test changes
            // a contact in between and asks again.
            auto isCandidate = [&](int value) {
                const std::vector<GroupListRules::CANDIDATE> candidates =
                    GroupListRules::Candidates(*data, command.kind, g_byRadioSubType);
                return std::any_of(candidates.begin(), candidates.end(),
                                   [&](const GroupListRules::CANDIDATE& k) { return k.value == value; });
            };
            // The filled lists are sound: every member of list 1 is a candidate.
            PDT_GROUP_LIST_DATA& first = lists[0];
            // 0 means in use here.
            ASSERT_EQ(first.in_use, 0);
            // Three members at least, so that something stands behind the second one and has to
            // move up when it is dropped.
            ASSERT_GE(first.member_count, 3);
            for (int i = 0; i < first.member_count; ++i)
                ASSERT_TRUE(isCandidate(first.members[i])) << "member " << i << ": " << first.members[i];

            // Opened by its command, paged through and closed.
            auto look = [&](bool page) {
                g_bConfigModified = false;
                // Declared before the host, so it is destroyed after it and the host never refers
                // to a window area that is gone.
                QMdiArea area;
                area.resize(1000, 800);
                area.show();
                CPageHost host(&area);
                // An assertion inside this function ends only the visit, not the test; the
                // expectations after the call then show what is missing.
                ASSERT_TRUE(host.RunPageCommand(command.command));
                auto* shown = dynamic_cast<CDigitalRxGroupListFrm*>(host.FindPage("CDigitalRxGroupListFrm"));
                ASSERT_NE(shown, nullptr);
                // The page serves several kinds of list, and the command has to select the right
                // one; a look at the wrong lists would otherwise pass unnoticed.
                EXPECT_EQ(shown->Kind(), command.kind);
                QCoreApplication::processEvents();
                if (page) {
                    // Moving between the pages stores and loads lists, so errors in either would
                    // show in the file.
                    shown->Pager()->ShowNextPage();
                    shown->Pager()->ShowLastPage();
                    shown->Pager()->ShowFirstPage();
                }
                host.CloseAllPages();
                QCoreApplication::processEvents();
                // Confirms that the page is really gone, as its store belongs to the closing.
                EXPECT_FALSE(host.IsPageOpen("CDigitalRxGroupListFrm"));
            };
            const std::vector<std::uint8_t> sound = SavedBytes(*data);
            ASSERT_FALSE(sound.empty());
            // The first look is at sound lists, with paging, and must leave the file as it is.
            look(true);
            EXPECT_TRUE(SavedBytes(*data) == sound) << DescribeChange(sound, SavedBytes(*data));
            EXPECT_FALSE(g_bConfigModified);

            // List 1's second member no longer a candidate.
            if (command.kind == ContactRefs::ListKind::Pdt) {
                // For PDT the list is changed to name a contact of the wrong type; for MPT the
                // list stays and the contact it names is changed. Both ways end in a member that
                // is no candidate.
                first.members[1] = 2;  // slot 2: an individual contact in use
            } else {
                for (MPT_CONTACT_DATA& contact : data->m_MptWork.contacts)
                    if (contact.entry_number == first.members[1])
                        contact.call_type = 2;  // individual call
            }
            // Makes sure that the preparation worked. If the member were still a candidate, the
            // page would rightly keep it.
            ASSERT_FALSE(isCandidate(first.members[1]));
            // The expected record is the present one without its second member: {a, b, c} becomes
            // {a, c}.
            PDT_GROUP_LIST_DATA expected = first;
            // Everything from the third place on moves forward by one, free places included, so
            // the order of the rest is kept.
            std::copy(std::begin(first.members) + 2, std::end(first.members), std::begin(expected.members) + 1);
            // The move leaves the last place with its old value; it is now free and gets the mark
            // for that.
            expected.members[ContactRefs::kTrunkListMembers - 1] = 0xFFFF;
            expected.member_count = static_cast<std::uint16_t>(first.member_count - 1);
            const std::vector<std::uint8_t> before = SavedBytes(*data);
            look(false);
            // The list still has members and must therefore stay in use.
            EXPECT_EQ(first.in_use, 0);
            EXPECT_TRUE(std::equal(std::begin(first.name), std::end(first.name), std::begin(expected.name)));
            // The fields are compared one by one, so a failure says which part of the list the
            // page stored wrongly.
            EXPECT_EQ(first.member_count, expected.member_count);
            EXPECT_TRUE(std::equal(std::begin(first.members), std::end(first.members), std::begin(expected.members)))
                << "members " << first.members[0] << ", " << first.members[1] << ", " << first.members[2];
            EXPECT_EQ(first.list_number, expected.list_number);
            EXPECT_EQ(first.member_list_flag, expected.member_list_flag);
            EXPECT_TRUE(g_bConfigModified) << "the drop does not set the modified flag";
            const std::vector<std::uint8_t> repaired = SavedBytes(*data);
            // The drop must reach the saved file and not just the memory.
            EXPECT_FALSE(repaired == before);
            // The repaired list is sound again, so this look must change nothing.
            look(false);
            EXPECT_TRUE(SavedBytes(*data) == repaired) << DescribeChange(repaired, SavedBytes(*data));
            EXPECT_FALSE(g_bConfigModified) << "a second look sets the modified flag";
            g_pMachineData = nullptr;
        }
    }
}

// Byte 46 of node /1: the option flags 2 to 8 of the radio information.
std::uint8_t OptionFlagByte(const std::vector<std::uint8_t>& file)
{
    // Reads the byte from the bytes of a saved file and not from memory, because the test is about
    // what is written.
    CTreeFile image(file);
    // Read in full: the size is compared with what the node delivers, so a node that is missing or
    // shorter is not read beyond its data.
    std::uint8_t info[256] = {};
    const std::uint32_t node = TreeFileFindNode(&image, "/1");
    if (node == 0 || TreeFileReadNodeData(&image, node, info, sizeof info) != static_cast<std::int64_t>(sizeof info))
        return 0xEE;
    return info[46];
}

// The railway model and the PDT sub-types 18 and 20 have none of the last
// six radio options. Whatever their file holds in byte 46, whatever page is
// opened first (the radio information page, which shows the flags, or the
// test frequency page), the saved file follows the loaded one: the flags are
// settled by the load, never by a visit.
TEST(RadioOptionFlagsVisit, TheSavedOptionByteNeverDependsOnThePagesOpened)
{
    saved_file_fixtures::FixtureScope scope;
    LanguageScope language{"optionflags"};
    ScriptedPrompts prompts;
    AllPagesScope registry;
    struct Case
    {
        FixtureCase configuration;
        // If set, only the lowest bit of the byte may survive the load; the six above it belong to
        // options this model lacks.
        bool lastSixAbsent;
    };
    const Case cases[] = {
        {{u"QV435", 4}, true}, {{u"QV005", 20}, true}, {{u"QL665", 18}, true}, {{u"QV465", 4}, false},
    };
    // Each of the two pages comes first once, and the last order visits both twice, so an effect
    // that needs a second opening is found as well.
    const std::vector<std::vector<const char*>> orders = {
        {"CRadioInfoFrm", "CTestFrequencyFrm"},
        {"CTestFrequencyFrm", "CRadioInfoFrm"},
        {"CTestFrequencyFrm", "CRadioInfoFrm", "CTestFrequencyFrm", "CRadioInfoFrm"},
    };
    for (const Case& c : cases) {
        // 0x7F has all seven flags set. 0x35 is 0110101 in binary, a mixture that shows whether
        // single flags are moved or lost.
        for (std::uint8_t onFile : {std::uint8_t{0x7F}, std::uint8_t{0x35}}) {
            for (const auto& order : orders) {
                SCOPED_TRACE(testing::Message() << saved_file_fixtures::CaseName(c.configuration) << ", byte 46 on file "
                                                << int(onFile) << ", first page " << order.front());
                // The filled file of the case with the byte set.
                std::vector<std::uint8_t> file = FilledFile(c.configuration);
                {
                    // A configuration of its own, used only to write the file. It ends with this
                    // block, and the global is pointed at another one below.
                    CTreeFile image(file);
                    auto data = std::make_unique<CMachineData>();
                    g_pMachineData = data.get();
                    ASSERT_TRUE(data->LoadImage(image));
                    // Flag 1 is bit 0 of the byte, and flag i is bit i - 1 for the rest: flag 3 of
                    // 0x35 is (0x35 >> 2) & 1 = 1.
                    data->m_RadioInfo.feature_flags[1] = onFile & 1;
                    for (int i = 2; i < 8; ++i)
                        data->m_RadioInfo.feature_flags[i] = (onFile >> (i - 1)) & 1;
                    file = SavedBytes(*data);
                    // The save has to write the flags as they are in memory, even on a model
                    // without these options. Otherwise the load below would have nothing to
                    // settle.
                    ASSERT_EQ(OptionFlagByte(file), onFile);
                }
                auto data = std::make_unique<CMachineData>();
                g_pMachineData = data.get();
                CTreeFile image(file);
                ASSERT_TRUE(data->LoadImage(image));
                g_bConfigModified = false;
                // The reference is taken after the load and before the first page, so it shows
                // what the load alone made of the byte.
                const std::vector<std::uint8_t> loaded = SavedBytes(*data);
                // On the models without the six options both test values leave 1, their lowest
                // bit; on the other model the byte comes back as it was.
                EXPECT_EQ(OptionFlagByte(loaded), c.lastSixAbsent ? (onFile & 1) : onFile);
                for (const char* pageClass : order) {
                    // Taken from the registry directly, since the question is the order of the
                    // pages and not which command offers them.
                    const PageFactory factory = CPageRegistry::Instance().FactoryFor(pageClass);
                    ASSERT_TRUE(factory) << pageClass;
                    VisitPage(factory, true);
                }
                const std::vector<std::uint8_t> after = SavedBytes(*data);
                // Compared on its own before the whole file, so a failure of the very byte this
                // test is about is named as such.
                EXPECT_EQ(OptionFlagByte(after), OptionFlagByte(loaded));
                // The whole file as well, in case a visit disturbs something beside the option
                // byte.
                EXPECT_TRUE(after == loaded) << DescribeChange(loaded, after);
                EXPECT_FALSE(g_bConfigModified);
            }
        }
    }
}

} // namespace
