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
// named with its rule, its repair and the bytes it may change
// (kOpeningChanges): on a configuration holding what it repairs, a visit
// makes exactly that repair and sets the modified flag, and a second visit
// changes nothing.
#include "common/Globals.h"
#include "common/PageCommandIds.h"
#include "common/controls/SubTabCtrl.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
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
#include "repeater/RepeaterData.h"
#include "support/FormChecks.h"
#include "support/AllPagesScope.h"
#include "support/LanguageScope.h"
#include "support/ModalCloser.h"
#include "support/ModelSupport.h"
#include "support/ScriptedPrompts.h"
#include "support/RandomisedFile.h"
#include "model/SavedFileFixtures.h"
#include "model/TreeFile.h"
#include "pages/base/GridCellEditors.h"
#include "common/controls/MSHFlexGrid.h"
#include "shell/Navigation.h"
#include "common/LangText.h"
#include "common/TextIds.h"
#include "pages/channels/ListPageRules.h"
#include "pages/general/GeneralRules.h"
#include "pages/general/ZoneChoiceRules.h"
#include "pages/menus/RadioMenuRules.h"
#include "pages/menus/TelemetryRules.h"
#include "pages/mpt/MptOtherRules.h"
#include "pages/pdt/PdtNetRules.h"
#include "pages/pdt/PdtPageBase.h"
#include "pages/pdt/PdtSysSysFrm.h"
#include "pages/pdt/T3TimerView.h"
#include "pages/signalling/DtmfRules.h"
#include "pages/signalling/PersonalRules.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QTimer>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstring>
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

// Makes the repair of values the radio cannot use that a page's store makes
// (kOpeningChanges, below); false when the page has none or nothing changed.
bool MakeOpeningChange(const std::string& pageClass, CMachineData& md);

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
        // The checks are of a visit with nothing to repair.
        MakeOpeningChange(name, *g_pMachineData);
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
    AllPagesScope registry{false};  // each test registers what it needs

    void SetUp() override
    {
        data->SetDefaults();
        g_pMachineData = data.get();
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
    // The fixture is the one registered page, opened by a command of its row.
    static const PAGE_DESCRIPTOR kFixtureRows[] = {
        {"CMisBoundFixtureFrm", MakePage<CMisBoundFixtureFrm>, u"audio.htm", 0, {ID_PAGE_GEN_AUDIO}},
    };
    const std::string pageClass = kFixtureRows[0].pageClass;
    CPageRegistry::Instance().Register(kFixtureRows);
    const FIXTURE_RECORD before = g_FixtureRecord;
    const SuiteResult result = RunSharedPageChecks();
    EXPECT_EQ(result.forms, 1);
    ASSERT_FALSE(result.failures.empty());
    EXPECT_NE(result.failures.front().find(pageClass + ": form row 700"), std::string::npos)
        << result.failures.front();
    EXPECT_EQ(std::memcmp(&before, &g_FixtureRecord, sizeof before), 0);
}


// ---- The visit matrix ----

using saved_file_fixtures::FixtureCase;

// The configurations: one model of each model group in the DTMF region, the
// second signalling region, and one configuration per trunking sub-type.
std::vector<FixtureCase> VisitConfigurations()
{
    std::vector<FixtureCase> cases;
    for (std::u16string_view model :
         {u"QV005", u"QV465", u"QL625", u"QL665", u"QV435", u"ZN395Q", u"QV445", u"QV065"})
        cases.push_back({model, 4});
    cases.push_back({u"QV465", 2});
    cases.push_back({u"QV005", 20});
    cases.push_back({u"QL665", 18});
    cases.push_back({u"QV065", 50});
    cases.push_back({u"ZN395Q", 52});
    return cases;
}

enum class DataSet
{
    Defaults,
    Filled,
    Random,
};

const char* DataSetName(DataSet set)
{
    switch (set) {
    case DataSet::Defaults: return "Defaults";
    case DataSet::Filled: return "Filled";
    case DataSet::Random: return "Random";
    }
    return "";
}

// Every table of a configuration as bytes, in the order of the table list,
// each with its member name (the tables of plain records: all but the DDA
// template paths).
struct TABLE_BYTES
{
    const char* name;
    std::vector<std::uint8_t> bytes;
};
using TABLES = std::vector<TABLE_BYTES>;

TABLES TablesOf(const CMachineData& md)
{
    TABLES tables;
#define PAGE_SUITE_COPY_TABLE(type, member, extent)                                                  \
    if constexpr (std::is_trivially_copyable_v<std::remove_all_extents_t<decltype(md.member)>>) {   \
        const auto* first = reinterpret_cast<const std::uint8_t*>(&md.member);                      \
        tables.push_back({#member, std::vector<std::uint8_t>(first, first + sizeof(md.member))});   \
    }
    MACHINE_DATA_TABLES(PAGE_SUITE_COPY_TABLE)
#undef PAGE_SUITE_COPY_TABLE
    return tables;
}

void PutTables(CMachineData& md, const TABLES& tables)
{
    std::size_t i = 0;
#define PAGE_SUITE_PUT_TABLE(type, member, extent)                                                   \
    if constexpr (std::is_trivially_copyable_v<std::remove_all_extents_t<decltype(md.member)>>) {   \
        std::memcpy(static_cast<void*>(&md.member), tables[i++].bytes.data(), sizeof(md.member));   \
    }
    MACHINE_DATA_TABLES(PAGE_SUITE_PUT_TABLE)
#undef PAGE_SUITE_PUT_TABLE
}

// Bytes a repair may change: `size` bytes at `offset` of a table, and again
// every `stride` bytes through the table when stride is not 0 (a field of
// every record).
struct NAMED_BYTES
{
    const char* table;
    std::size_t offset;
    std::size_t size;
    std::size_t stride = 0;

    bool Holds(const std::string& name, std::size_t at) const
    {
        if (name != table || at < offset)
            return false;
        const std::size_t from = at - offset;
        return (stride == 0 ? from : from % stride) < size;
    }
};

// The pages whose store repairs values the radio cannot use, as the page's
// own rules ask, on every store, a visit's included: each with its rule in
// words, the repair (it changes the configuration as the page's store must,
// answering whether it changed a byte) and the bytes it may change. On a
// configuration holding what the rule repairs, a visit makes exactly that
// repair and sets the modified flag, and a second visit changes nothing; on
// any other configuration a visit changes nothing.
struct OPENING_CHANGE_DATA
{
    const char* pageClass;
    const char* rule;
    bool (*repair)(CMachineData& md);
    std::vector<NAMED_BYTES> (*bytes)();
};

// The radio menu bytes a layout's parent rules clear or set: every entry
// with a parent on the layout.
std::vector<NAMED_BYTES> MenuChildren(MenuLayout layout)
{
    std::vector<NAMED_BYTES> bytes;
    for (const MENU_ENTRY_DATA& e : RadioMenu::Entries())
        if (e.Parent(layout) != 0 && RadioMenu::HasControl(layout, e.byte))
            bytes.push_back({"m_RadioMenu", static_cast<std::size_t>(e.byte), 1});
    return bytes;
}

bool RepairMenu(CMachineData& md, MenuLayout layout)
{
    std::array<std::uint8_t, RadioMenu::kBytes> bytes{};
    std::memcpy(bytes.data(), &md.m_RadioMenu, bytes.size());
    if (!RadioMenu::RepairRecord(layout, bytes, ModelCaps::Current().menuEntry17))
        return false;
    std::memcpy(&md.m_RadioMenu, bytes.data(), bytes.size());
    return true;
}

// The entries of a "|"-ended language list, as the page's list holds them.
int LangListItems(int textId)
{
    const std::u16string text = CLangText::GetLangString(textId);
    return static_cast<int>(std::count(text.begin(), text.end(), u'|'));
}

#define FIELD_BYTES(table, record, field, extra) \
    NAMED_BYTES{table, (extra) + offsetof(record, field), sizeof(record::field)}

const OPENING_CHANGE_DATA kOpeningChanges[] = {
    {"CMenuFrm", "a menu entry whose parent entry is off is written back off",
     [](CMachineData& md) { return RepairMenu(md, MenuLayout::A); }, [] { return MenuChildren(MenuLayout::A); }},
    {"CMenuObrFrm",
     "a menu entry whose parent entry is off is written back off; entry 17 follows the scan entry",
     [](CMachineData& md) { return RepairMenu(md, MenuLayout::B); }, [] { return MenuChildren(MenuLayout::B); }},
    {"CGenVibrateFrm", "with vibrate off an option that is on is written back off",
     [](CMachineData& md) { return GeneralRules::RepairVibrate(md.m_GeneralSettings); },
     [] {
         return std::vector<NAMED_BYTES>{
             {"m_GeneralSettings", offsetof(GENERAL_SETTINGS_DATA, vibrate_flag_2), 4}};
     }},
    {"CGenChanFrm",
     "a power-on pair without a channel has no zone; a pair whose zone is not in use or no longer holds its "
     "channel is written back as no zone and no channel",
     [](CMachineData& md) { return ZoneChoiceRules::RepairPairs(md, md.m_GeneralSettings); },
     [] {
         using G = GENERAL_SETTINGS_DATA;
         return std::vector<NAMED_BYTES>{
             FIELD_BYTES("m_GeneralSettings", G, zone_a, 0), FIELD_BYTES("m_GeneralSettings", G, channel_a, 0),
             FIELD_BYTES("m_GeneralSettings", G, zone_b, 0), FIELD_BYTES("m_GeneralSettings", G, channel_b, 0),
             FIELD_BYTES("m_GeneralSettings", G, zone_c, 0), FIELD_BYTES("m_GeneralSettings", G, channel_c, 0)};
     }},
    {"CTelemtryFrm",
     "a contact number outside 1..512 or a channel number outside 1..1024 shows none and is written back as 0",
     [](CMachineData& md) {
         bool changed = false;
         for (TELEMETRY_ENTRY_DATA& e : md.m_Telemetry.entries)
             changed = Telemetry::RepairEntry(e) || changed;
         return changed;
     },
     [] {
         return std::vector<NAMED_BYTES>{{"m_Telemetry", offsetof(TELEMETRY_ENTRY_DATA, telemetry_count_a), 4,
                                          sizeof(TELEMETRY_ENTRY_DATA)}};
     }},
    {"CDtmfDecodeFrm",
     "the decode entry shown: a kind the list does not offer (0, 4, 6, 7) is written as 1, an alert other "
     "than 0 and 1 as 0, a call entry not in use as none; a kind at list position 3 or 4 writes the alert "
     "and flags 1 and 2 off; flag 2 stays only with alert 1 and a kind at position 0 or 2; without a call "
     "flag 3 is off",
     [](CMachineData& md) {
         return DtmfRules::RepairDecode(md, DtmfRules::OfferedDecodeKinds(LangListItems(TextId::DtmfDecKindItems)),
                                        md.m_DtmfDecode[0]);
     },
     [] {
         using D = DTMF_DECODE_DATA;
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_DtmfDecode", D, choice1, 0),
                                         FIELD_BYTES("m_DtmfDecode", D, alertTone, 0),
                                         FIELD_BYTES("m_DtmfDecode", D, callEntry, 0),
                                         FIELD_BYTES("m_DtmfDecode", D, flag1, 0),
                                         FIELD_BYTES("m_DtmfDecode", D, flag2, 0),
                                         FIELD_BYTES("m_DtmfDecode", D, flag3, 0)};
     }},
    {"CMptOtherFrm",
     "the range corrections shown on opening are stored: an own ID of 8 digits under MPT 1343 or of more "
     "than 8 under the dial scheme becomes 2008170; under MPT 1343 a fleet number below 2001 becomes 2001 "
     "and an ident out of its range 20 or 200; under the dial scheme a first field above 79 becomes 20 and "
     "an ident below 200 becomes 200",
     [](CMachineData& md) {
         return CPdtPageBase::HasTrunkingTables()
                && MptOtherRules::RepairBlocks(md.m_MptWork.parameters, md.m_MptWork.numbering);
     },
     [] {
         using S = MPT_SYSTEM_DATA;
         using P = MPT_PARAM_DATA;
         using N = MPT_NUMBERING_DATA;
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_MptWork", P, own_fleet, offsetof(S, parameters)),
                                         FIELD_BYTES("m_MptWork", P, own_member, offsetof(S, parameters)),
                                         FIELD_BYTES("m_MptWork", N, own_id, offsetof(S, numbering)),
                                         FIELD_BYTES("m_MptWork", N, own_number_1343, offsetof(S, numbering))};
     }},
    {"CPersonalFrm",
     "the personality shown (personality 1): outside the 5-tone set a decode kind the list does not offer is "
     "written as its first entry's (DTMF on the DTMF-only model); in the 5-tone set a telegram no list entry "
     "carries is written as the first telegram in use, or none in the lists that begin with it",
     [](CMachineData& md) {
         return PersonalRules::RepairPersonality(md.m_Personalities[0], g_nSignalRegion == PersonalRules::kFiveToneSet,
                                                 PersonalRules::DecodeKinds(ModelCaps::Current()),
                                                 PersonalRules::TelegramsInUse(md));
     },
     [] {
         using P = PERSONALITY_DATA;
         return std::vector<NAMED_BYTES>{
             FIELD_BYTES("m_Personalities", P, decodeKind, 0), FIELD_BYTES("m_Personalities", P, pttTelegram, 0),
             FIELD_BYTES("m_Personalities", P, pttSecondTelegram, 0),
             FIELD_BYTES("m_Personalities", P, keyTelegram, 0),
             FIELD_BYTES("m_Personalities", P, extraTelegram1, 0),
             FIELD_BYTES("m_Personalities", P, extraTelegram2, 0)};
     }},
    {"CLdPriCallFrm",
     "where the file keeps the block: a target that names no contact in use of call type 0 or 1 is written "
     "as 0",
     [](CMachineData& md) {
         return CMachineData::SavesNode("/30") && ListPageRules::RepairLeaderTarget(md, md.m_LeaderPriorityCall);
     },
     [] {
         return std::vector<NAMED_BYTES>{
             FIELD_BYTES("m_LeaderPriorityCall", LEADER_PRIORITY_CALL_DATA, target, 0)};
     }},
    {"CPdtNetFrm", "byte 16 other than 1 (\"A\") and 2 shows \"B\" and is written as 2",
     [](CMachineData& md) {
         return CPdtPageBase::HasTrunkingTables() && PdtNetRules::RepairTwoWay(md.m_PdtNetwork.two_way_choice);
     },
     [] {
         return std::vector<NAMED_BYTES>{FIELD_BYTES("m_PdtNetwork", PDT_NETWORK_DATA, two_way_choice, 0)};
     }},
    {"CPdtNetPellavorFrm", "byte 12 other than 1 (\"A\") and 2 shows \"B\" and is written as 2",
     [](CMachineData& md) {
         return CPdtPageBase::HasTrunkingTables()
                && PdtNetRules::RepairTwoWay(md.m_PdtNetworkRegional.two_way_choice);
     },
     [] {
         return std::vector<NAMED_BYTES>{
             FIELD_BYTES("m_PdtNetworkRegional", PDT_NETWORK_PELLAVOR_DATA, two_way_choice, 0)};
     }},
    {"CPdtSysSysFrm", "a byte 12 the list does not offer (3 on Tier III, above 3 on PDT) is written as 0",
     [](CMachineData& md) {
         return CPdtPageBase::HasTrunkingTables()
                && PdtSystemRules::RepairChoice4(md.m_PdtSystem, CPdtPageBase::IsTierThree());
     },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_PdtSystem", PDT_SYSTEM_DATA, choice4, 0)}; }},
    {"CT3TimerView", "Comp_Flag is written as its box shows it: 1 for 1 and 2, 0 for any other value",
     [](CMachineData& md) { return CPdtPageBase::HasTrunkingTables() && T3Timers::RepairCompFlag(md.m_T3Timers); },
     [] { return std::vector<NAMED_BYTES>{FIELD_BYTES("m_T3Timers", T3_TIMER_DATA, comp_flag, 0)}; }},
    {"CRoamListFrm",
     "the list shown (list 1): a member naming no channel in use leaves the list; a list left without "
     "members is written back unused",
     [](CMachineData& md) { return ListPageRules::RepairRoamList(md, md.m_RoamLists[0]); },
     [] { return std::vector<NAMED_BYTES>{{"m_RoamLists", 0, sizeof(ROAM_LIST_DATA)}}; }},
};

// Left out on purpose, though their pages show a value their list lacks as
// the list's first entry: the key pages of MPT1327 and of the trunking
// radios (CMptBaseKeyFrm, CPdtBaseKeyFrm, CPdtBaseMobileKeyFrm: a key code
// the row does not offer) and the digital emergency systems page
// (CEmerDigitalFrm: a revert channel the list does not offer). Written
// back, that first entry would give a key a function, or an emergency
// system a revert channel, that nobody chose; they keep the stored value
// until the user chooses one.

#undef FIELD_BYTES

const OPENING_CHANGE_DATA* OpeningChange(const std::string& pageClass)
{
    for (const OPENING_CHANGE_DATA& row : kOpeningChanges)
        if (pageClass == row.pageClass)
            return &row;
    return nullptr;
}

bool MakeOpeningChange(const std::string& pageClass, CMachineData& md)
{
    const OPENING_CHANGE_DATA* row = OpeningChange(pageClass);
    return row != nullptr && row->repair(md);
}

// The first bytes (at most six) where two states of the tables differ, as
// "table+offset a -> b".
std::string DescribeTables(const TABLES& expected, const TABLES& actual)
{
    std::ostringstream out;
    int shown = 0;
    for (std::size_t t = 0; t < expected.size() && t < actual.size(); ++t)
        for (std::size_t i = 0; i < expected[t].bytes.size(); ++i)
            if (expected[t].bytes[i] != actual[t].bytes[i] && shown++ < 6)
                out << expected[t].name << "+" << i << " " << int(expected[t].bytes[i]) << " -> "
                    << int(actual[t].bytes[i]) << "; ";
    return out.str();
}

// The bytes that differ between two states of the tables and that the row
// does not name.
std::string UnnamedChanges(const OPENING_CHANGE_DATA& row, const TABLES& before, const TABLES& after)
{
    const std::vector<NAMED_BYTES> named = row.bytes();
    std::ostringstream out;
    int shown = 0;
    for (std::size_t t = 0; t < before.size() && t < after.size(); ++t)
        for (std::size_t i = 0; i < before[t].bytes.size(); ++i)
            if (before[t].bytes[i] != after[t].bytes[i]
                && std::none_of(named.begin(), named.end(),
                                [&](const NAMED_BYTES& n) { return n.Holds(before[t].name, i); })
                && shown++ < 6)
                out << before[t].name << "+" << i << "; ";
    return out.str();
}

// The saved file of a case filled to capacity, made once per case.
const std::vector<std::uint8_t>& FilledFile(const FixtureCase& c)
{
    static std::map<std::string, std::vector<std::uint8_t>> files;
    std::vector<std::uint8_t>& bytes = files[saved_file_fixtures::CaseName(c)];
    if (bytes.empty())
        bytes = saved_file_fixtures::SaveFilled(c);
    return bytes;
}

// The filled file of a case with its records randomised where the loader
// repairs them, made once per case.
const std::vector<std::uint8_t>& RandomFile(const FixtureCase& c, std::uint32_t seed)
{
    static std::map<std::string, std::vector<std::uint8_t>> files;
    std::vector<std::uint8_t>& bytes = files[saved_file_fixtures::CaseName(c)];
    if (bytes.empty()) {
        int families = 0;
        bytes = randomised_file::RandomiseDataNodes(
            FilledFile(c), seed,
            [](const std::vector<std::uint8_t>& file) {
                CTreeFile image(file);
                auto scratch = std::make_unique<CMachineData>();
                return scratch->LoadImage(image);
            },
            &families);
        EXPECT_GE(families, 20) << "too few record families take random data";
    }
    return bytes;
}

std::vector<std::uint8_t> SavedBytes(CMachineData& data)
{
    CTreeFile image;
    if (!data.SaveImage(image))
        return {};
    return image.Bytes();
}

// Every node of an image by path ("/20/5/6/1"; a repeated id among siblings
// gets "#n"), with its data-valid flag and data.
void CollectNodes(CTreeFile& image, std::uint32_t parent, const std::string& path,
                  std::map<std::string, std::vector<std::uint8_t>>& nodes)
{
    std::map<int, int> seen;
    for (std::uint32_t node = TreeFileFirstChild(&image, parent, kTreeStateAny); node != 0;
         node = TreeFileNextSibling(&image, node, kTreeStateAny)) {
        const TREE_NODE_HEADER_DATA header = TreeNodeHeaderFromBytes(image.Bytes().data() + node);
        const int repeat = seen[header.id]++;
        const std::string here = path + "/" + std::to_string(header.id) + (repeat ? "#" + std::to_string(repeat) : "");
        std::vector<std::uint8_t> data(header.length);
        TreeFileReadNodeData(&image, node, data.data(), data.size());
        data.push_back(static_cast<std::uint8_t>(header.flags & kTreeNodeDataValid));
        nodes[here] = std::move(data);
        CollectNodes(image, node, here, nodes);
    }
}

// What differs between two saves, node by node: the first nodes whose data
// differ, with their first differing byte, and nodes added or gone.
std::string DescribeChange(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after)
{
    std::map<std::string, std::vector<std::uint8_t>> a;
    std::map<std::string, std::vector<std::uint8_t>> b;
    CTreeFile imageBefore(before);
    CTreeFile imageAfter(after);
    CollectNodes(imageBefore, kTreeRootHandle, "", a);
    CollectNodes(imageAfter, kTreeRootHandle, "", b);
    std::ostringstream out;
    int differing = 0;
    for (const auto& [path, data] : a) {
        auto it = b.find(path);
        if (it == b.end()) {
            if (++differing <= 6)
                out << path << " gone; ";
            continue;
        }
        if (it->second == data)
            continue;
        if (++differing > 6)
            continue;
        if (it->second.size() != data.size()) {
            out << path << " length " << data.size() - 1 << " -> " << it->second.size() - 1 << "; ";
            continue;
        }
        std::size_t i = 0;
        while (data[i] == it->second[i])
            ++i;
        if (i + 1 == data.size())
            out << path << " data-valid " << int(data[i]) << " -> " << int(it->second[i]) << "; ";
        else
            out << path << " byte " << i << ": " << int(data[i]) << " -> " << int(it->second[i]) << "; ";
    }
    for (const auto& [path, data] : b)
        if (!a.count(path) && ++differing <= 6)
            out << path << " added; ";
    out << differing << " nodes differ";
    if (differing == 0)
        out << " (only the root differs)";
    return out.str();
}

// Clicks into every editable, shown cell of the first three rows of every
// shown grid of the page and leaves it without typing.
int ClickGridCells(CPageBase& page)
{
    int opened = 0;
    for (CMSHFlexGrid* grid : page.findChildren<CMSHFlexGrid*>()) {
        if (!grid->isVisible())
            continue;
        const int lastRow = std::min(grid->Rows(), grid->FixedRows() + 3);
        for (int row = grid->FixedRows(); row < lastRow; ++row) {
            if (grid->isRowHidden(row))
                continue;
            for (int col = grid->FixedCols(); col < grid->Cols(); ++col) {
                if (grid->isColumnHidden(col) || grid->columnWidth(col) <= 0)
                    continue;
                grid->SetRow(row);
                grid->SetCol(col);
                if (!grid->EditCell())
                    continue;
                QCoreApplication::processEvents();
                bool anyOpen = false;
                for (CGridCellEditors* editors : page.findChildren<CGridCellEditors*>()) {
                    anyOpen = anyOpen || editors->IsOpen();
                    editors->CommitOpen();
                }
                opened += anyOpen ? 1 : 0;
                page.CommitPendingEdit();
                QCoreApplication::processEvents();
            }
        }
    }
    return opened;
}

// One page through its whole life without an edit: made, opened, shown,
// activated, (with clickGrid) every editable cell of its grids' first
// rows clicked into and left, deactivated and closed. True when it is a
// grid page.
bool VisitPage(const PageFactory& factory, bool clickGrid)
{
    std::unique_ptr<CPageBase> page(factory());
    if (!page) {
        ADD_FAILURE() << "the factory made no page";
        return false;
    }
    page->InitialUpdate();
    page->show();
    page->PageActivated();
    QCoreApplication::processEvents();
    const bool isGridPage = !page->findChildren<CMSHFlexGrid*>().isEmpty();
    if (clickGrid && isGridPage)
        ClickGridCells(*page);
    page->PageDeactivated();
    page->PageClosing();
    page.reset();
    QCoreApplication::processEvents();
    return isGridPage;
}

struct VisitParam
{
    FixtureCase configuration;
    DataSet dataSet;
};

void PrintTo(const VisitParam& param, std::ostream* out)
{
    *out << saved_file_fixtures::CaseName(param.configuration) << " " << DataSetName(param.dataSet);
}

std::string VisitParamName(const ::testing::TestParamInfo<VisitParam>& info)
{
    return saved_file_fixtures::CaseName(info.param.configuration) + "_" + DataSetName(info.param.dataSet);
}

std::vector<VisitParam> VisitParams()
{
    std::vector<VisitParam> params;
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RADIO_PAGE_SUITE_SAMPLE 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(RADIO_PAGE_SUITE_SAMPLE)
    // Under the sanitizers a sample keeps the run short: a portable and a
    // mobile model, the railway model, the second region and a trunking
    // sub-type, each on the file of random records, and defaults once.
    for (const FixtureCase& c : VisitConfigurations()) {
        const std::string name = saved_file_fixtures::CaseName(c);
        if (name == "QV005_4" || name == "QL665_4" || name == "QV435_4" || name == "QV465_2" || name == "QV005_20")
            params.push_back({c, DataSet::Random});
        if (name == "QV445_4")
            params.push_back({c, DataSet::Defaults});
        if (name == "ZN395Q_52")
            params.push_back({c, DataSet::Filled});
    }
#else
    for (const FixtureCase& c : VisitConfigurations())
        for (DataSet set : {DataSet::Defaults, DataSet::Filled, DataSet::Random})
            params.push_back({c, set});
#endif
    return params;
}

// The page classes the page commands open for the current selection (the
// variant rules applied), the radio information page among them.
std::vector<std::pair<std::string, PageFactory>> OfferedPages()
{
    std::vector<std::pair<std::string, PageFactory>> pages;
    std::set<std::string> seen;
    std::vector<unsigned> ids;
    for (const PAGE_COMMAND_DATA& row : PageCommandTable())
        ids.push_back(row.commandId);
    ids.push_back(NavCommand::kRadioInfo);
    for (unsigned id : ids) {
        const PAGE_OPEN_DATA open = CPageRegistry::Instance().Lookup(id);
        if (open.factory && seen.insert(open.slotKey).second)
            pages.emplace_back(open.slotKey, open.factory);
    }
    return pages;
}

class PageVisitMatrixTest : public ::testing::TestWithParam<VisitParam>
{
protected:
    saved_file_fixtures::FixtureScope scope;
    LanguageScope language{"pagevisit"};
    ScriptedPrompts prompts;
    std::unique_ptr<CMachineData> data = std::make_unique<CMachineData>();
    AllPagesScope registry;
    std::string configuration;

    void SetUp() override
    {
        configuration = saved_file_fixtures::CaseName(GetParam().configuration);
    }

    // Makes the configuration of the data set; false when it cannot be made.
    bool Prepare()
    {
        const FixtureCase& c = GetParam().configuration;
        // The pages are visited as in a running program: a main frame an
        // earlier test shut down must not keep them from storing.
        g_MainFrameClosing = false;
        data = std::make_unique<CMachineData>();
        g_pMachineData = data.get();
        switch (GetParam().dataSet) {
        case DataSet::Defaults:
            SelectRadio({std::u16string(c.model), c.subType, (c.subType & 0x0F) == 2 ? 2 : 4, 0, 136.0, 174.0,
                         RadioKindForModel(c.model)});
            data->SetDefaults();
            break;
        case DataSet::Filled: {
            CTreeFile image(FilledFile(c));
            if (!data->LoadImage(image))
                return false;
            break;
        }
        case DataSet::Random: {
            // The seed follows the case, so a failure comes back on every run.
            std::uint32_t seed = c.subType;
            for (char16_t unit : c.model)
                seed = seed * 31 + unit;
            CTreeFile image(RandomFile(c, seed));
            if (!data->LoadImage(image))
                return false;
            break;
        }
        }
        g_bConfigModified = false;
        return true;
    }

    // Runs every offered page through its life without an edit (clicking into
    // grid cells with clickGrid), each from the configuration as it was made;
    // each failure is reported with the page, the configuration and what
    // changed.
    void VisitAll(bool clickGrid)
    {
        ASSERT_TRUE(Prepare()) << "the configuration does not load";
        std::vector<std::uint8_t> before = SavedBytes(*data);
        ASSERT_FALSE(before.empty());
        ASSERT_EQ(SavedBytes(*data), before) << "two saves without a visit differ";
        const auto pages = OfferedPages();
        EXPECT_GE(pages.size(), 20u);
        ModalCloser closer;
        int gridPages = 0;
        for (const auto& [name, factory] : pages) {
            SCOPED_TRACE(name);
            // A page that repairs what the radio cannot use: what its repair
            // makes of the configuration as it stands.
            const OPENING_CHANGE_DATA* exception = OpeningChange(name);
            TABLES tablesBefore;
            TABLES tablesRepaired;
            bool repairs = false;
            // Whether the saved file holds what the repair changes (a table
            // the configuration does not save, such as the DTMF decode table
            // in the 5-tone set, changes in memory only).
            bool fileShowsRepair = false;
            if (exception != nullptr) {
                tablesBefore = TablesOf(*data);
                repairs = exception->repair(*data);
                if (repairs) {
                    tablesRepaired = TablesOf(*data);
                    fileShowsRepair = SavedBytes(*data) != before;
                    PutTables(*data, tablesBefore);
                }
            }
            g_bConfigModified = false;
            const bool isGridPage = VisitPage(factory, clickGrid);
            if (clickGrid && isGridPage)
                ++gridPages;
            // The grid pass reports grid pages only; the plain pass covers the rest.
            const bool report = !clickGrid || isGridPage;
            const bool modified = g_bConfigModified;
            const TABLES tablesAfter = exception != nullptr ? TablesOf(*data) : TABLES{};
            const std::vector<std::uint8_t> after = SavedBytes(*data);
            const bool changed = after != before;
            std::string failure;
            if (repairs) {
                const std::string unnamed = UnnamedChanges(*exception, tablesBefore, tablesRepaired);
                if (!unnamed.empty())
                    failure = "its repair changes bytes it does not name: " + unnamed;
                else if (fileShowsRepair && !changed)
                    failure = "does not make its repair (" + std::string(exception->rule) + ")";
                else if (!fileShowsRepair && changed)
                    failure = "its repair changes the file where it should not: " + DescribeChange(before, after);
                else if (!modified)
                    failure = "its repair does not set the modified flag";
                else if (tablesAfter.size() != tablesRepaired.size()
                         || !std::equal(tablesAfter.begin(), tablesAfter.end(), tablesRepaired.begin(),
                                        [](const TABLE_BYTES& a, const TABLE_BYTES& b) { return a.bytes == b.bytes; }))
                    failure = "does not make exactly its repair: " + DescribeTables(tablesRepaired, tablesAfter);
                if (failure.empty()) {
                    // A second visit finds nothing to repair.
                    g_bConfigModified = false;
                    VisitPage(factory, clickGrid);
                    const std::vector<std::uint8_t> again = SavedBytes(*data);
                    if (again != after)
                        failure = "a second visit changes the file: " + DescribeChange(after, again);
                    else if (g_bConfigModified)
                        failure = "a second visit sets the modified flag";
                }
            } else if (changed || modified) {
                failure = changed ? DescribeChange(before, after) : "";
                if (modified)
                    failure += failure.empty() ? "sets the modified flag" : "; sets the modified flag";
                else
                    failure += "; the modified flag stays clear";
            }
            if (!changed && !modified && failure.empty())
                continue;
            if (!failure.empty() && report) {
                const char* what = clickGrid ? "grid cells clicked and left" : "plain visit";
                ADD_FAILURE() << "VISIT " << configuration << " " << DataSetName(GetParam().dataSet) << " "
                              << name << " (" << what << "): " << failure;
            }
            // The next page starts from the configuration as it was made, or
            // as the repair left it.
            if (repairs && failure.empty()) {
                before = after;
            } else {
                ASSERT_TRUE(Prepare());
                before = SavedBytes(*data);
            }
            g_bConfigModified = false;
        }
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
        const std::vector<std::uint8_t> before = SavedBytes(*data);
        ASSERT_FALSE(before.empty());
        const auto pages = OfferedPages();
        EXPECT_GE(pages.size(), 20u);
        ModalCloser closer;
        std::vector<std::uint8_t> last = before;
        int count = 0;
        int repaired = 0;
        for (const auto& [name, factory] : pages) {
            SCOPED_TRACE(name);
            const OPENING_CHANGE_DATA* row = OpeningChange(name);
            TABLES expected;
            bool repairs = false;
            if (row != nullptr) {
                const TABLES now = TablesOf(*data);
                repairs = row->repair(*data);
                if (repairs) {
                    expected = TablesOf(*data);
                    PutTables(*data, now);
                }
            }
            VisitPage(factory, true);
            ++count;
            // The tables before a save, which copies the MPT working set into
            // its system slot.
            const TABLES tablesAfter = repairs ? TablesOf(*data) : TABLES{};
            const std::vector<std::uint8_t> after = SavedBytes(*data);
            if (repairs) {
                ++repaired;
                if (tablesAfter.size() != expected.size()
                    || !std::equal(tablesAfter.begin(), tablesAfter.end(), expected.begin(),
                                   [](const TABLE_BYTES& a, const TABLE_BYTES& b) { return a.bytes == b.bytes; }))
                    ADD_FAILURE() << "IN TURN " << configuration << " " << DataSetName(GetParam().dataSet) << ": page "
                                  << count << " " << name << " does not make exactly its repair: "
                                  << DescribeTables(expected, tablesAfter);
                if (!g_bConfigModified)
                    ADD_FAILURE() << "IN TURN " << configuration << " " << DataSetName(GetParam().dataSet) << ": page "
                                  << count << " " << name << ": its repair does not set the modified flag";
            } else {
                if (after != last)
                    ADD_FAILURE() << "IN TURN " << configuration << " " << DataSetName(GetParam().dataSet)
                                  << ": the file changed with page " << count << " " << name << ": "
                                  << DescribeChange(last, after);
                if (g_bConfigModified)
                    ADD_FAILURE() << "IN TURN " << configuration << " " << DataSetName(GetParam().dataSet)
                                  << ": page " << count << " " << name << " set the modified flag";
            }
            g_bConfigModified = false;
            last = after;
        }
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

TEST_P(PageVisitMatrixTest, GridCellsClickedAndLeftChangeNothing)
{
    VisitAll(true);
}

TEST_P(PageVisitMatrixTest, VisitingEveryPageInTurnLeavesTheFileAsItWas)
{
    VisitInTurn();
}

INSTANTIATE_TEST_SUITE_P(Configurations, PageVisitMatrixTest, ::testing::ValuesIn(VisitParams()), VisitParamName);

// Every registered radio page is opened by the page commands of one
// configuration of the matrix (the repeater's pages open from its device tree).
TEST(PageVisitMatrixCoverage, EveryRadioPageIsOfferedByAConfiguration)
{
    saved_file_fixtures::FixtureScope scope;
    CPageRegistry::Instance().Clear();
    RegisterAllPages();
    auto data = std::make_unique<CMachineData>();
    CMachineData* const saved = g_pMachineData;
    g_pMachineData = data.get();
    std::set<std::string> offered;
    for (const FixtureCase& c : VisitConfigurations()) {
        SelectRadio({std::u16string(c.model), c.subType, (c.subType & 0x0F) == 2 ? 2 : 4, 0, 136.0, 174.0,
                     RadioKindForModel(c.model)});
        data->SetDefaults();
        for (const auto& page : OfferedPages())
            offered.insert(page.first);
    }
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
    for (const PAGE_LIBRARY* library : PageLibraries()) {
        for (const PAGE_DESCRIPTOR& row : library->rows) {
            ++rows;
            EXPECT_TRUE(CPageRegistry::Instance().IsRegistered(row.pageClass)) << row.pageClass;
            EXPECT_TRUE(offered.count(row.pageClass)) << row.pageClass << " is offered by no configuration";
        }
    }
    EXPECT_EQ(rows, static_cast<int>(PageCatalog().size()));
    EXPECT_TRUE(offered.count("CRadioInfoFrm"));
    EXPECT_TRUE(offered.count("CTestFrequencyFrm"));
    g_pMachineData = saved;
    CPageRegistry::Instance().Clear();
}

// Byte 46 of node /1: the option flags 2 to 8 of the radio information.
std::uint8_t OptionFlagByte(const std::vector<std::uint8_t>& file)
{
    CTreeFile image(file);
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
    CPageRegistry::Instance().Clear();
    RegisterAllPages();
    CMachineData* const saved = g_pMachineData;
    struct Case
    {
        FixtureCase configuration;
        bool lastSixAbsent;
    };
    const Case cases[] = {
        {{u"QV435", 4}, true}, {{u"QV005", 20}, true}, {{u"QL665", 18}, true}, {{u"QV465", 4}, false},
    };
    const std::vector<std::vector<const char*>> orders = {
        {"CRadioInfoFrm", "CTestFrequencyFrm"},
        {"CTestFrequencyFrm", "CRadioInfoFrm"},
        {"CTestFrequencyFrm", "CRadioInfoFrm", "CTestFrequencyFrm", "CRadioInfoFrm"},
    };
    for (const Case& c : cases) {
        for (std::uint8_t onFile : {std::uint8_t{0x7F}, std::uint8_t{0x35}}) {
            for (const auto& order : orders) {
                SCOPED_TRACE(testing::Message() << saved_file_fixtures::CaseName(c.configuration) << ", byte 46 on file "
                                                << int(onFile) << ", first page " << order.front());
                // The filled file of the case with the byte set.
                std::vector<std::uint8_t> file = FilledFile(c.configuration);
                {
                    CTreeFile image(file);
                    auto data = std::make_unique<CMachineData>();
                    g_pMachineData = data.get();
                    ASSERT_TRUE(data->LoadImage(image));
                    data->m_RadioInfo.feature_flags[1] = onFile & 1;
                    for (int i = 2; i < 8; ++i)
                        data->m_RadioInfo.feature_flags[i] = (onFile >> (i - 1)) & 1;
                    file = SavedBytes(*data);
                    ASSERT_EQ(OptionFlagByte(file), onFile);
                }
                auto data = std::make_unique<CMachineData>();
                g_pMachineData = data.get();
                CTreeFile image(file);
                ASSERT_TRUE(data->LoadImage(image));
                g_bConfigModified = false;
                const std::vector<std::uint8_t> loaded = SavedBytes(*data);
                EXPECT_EQ(OptionFlagByte(loaded), c.lastSixAbsent ? (onFile & 1) : onFile);
                for (const char* pageClass : order) {
                    const PageFactory factory = CPageRegistry::Instance().FactoryFor(pageClass);
                    ASSERT_TRUE(factory) << pageClass;
                    VisitPage(factory, true);
                }
                const std::vector<std::uint8_t> after = SavedBytes(*data);
                EXPECT_EQ(OptionFlagByte(after), OptionFlagByte(loaded));
                EXPECT_TRUE(after == loaded) << DescribeChange(loaded, after);
                EXPECT_FALSE(g_bConfigModified);
            }
        }
    }
    g_pMachineData = saved;
    g_bConfigModified = false;
    CPageRegistry::Instance().Clear();
}

} // namespace
