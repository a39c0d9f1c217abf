// Every page the menu or the navigation tree offers keeps what it edits in
// the file the configuration saves to.
//
// The walk: for every model of the portable and mobile groups and every
// sub-type (both signalling regions, the PDT and the Tier III sub-types),
// on the configuration filled to capacity, every page the radio menu or the
// navigation tree offers is opened; the byte runs of the configuration that
// the page's block holds (what it edits and compares on closing) are found
// by changing each table and looking at the block, and each run must change
// the saved file when it changes. A page that shows the memory-only notice
// says so itself and is passed over.
//
// The named pages: an edit made through the page's controls survives saving
// and loading on every configuration that offers the page; where the file
// has no place for it, the page is not offered and opens read-only under
// the memory-only notice, storing nothing.
#include "common/Globals.h"
#include "common/PageCommandIds.h"
#include "common/controls/MSHFlexGrid.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "model/SavedFileFixtures.h"
#include "model/TreeFile.h"
#include "pages/AllPages.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/MemoryOnlyNotice.h"
#include "pages/channels/LdPriCallFrm.h"
#include "pages/menus/AccessoriesFrm.h"
#include "pages/mpt/Mpt1343SchemeFrm.h"
#include "pages/mpt/MptZepSchemeFrm.h"
#include "pages/signalling/EmerAnaFrm.h"
#include "shell/EditBar.h"
#include "shell/EditTree.h"
#include "shell/MainMenu.h"
#include "shell/Navigation.h"
#include "shell/PageBase.h"
#include "shell/PageCommands.h"
#include "shell/PageRegistry.h"
#include "support/AllPagesScope.h"
#include "support/LanguageScope.h"
#include "support/ModalCloser.h"
#include "support/ModelSupport.h"
#include "support/OfferedCommands.h"
#include "support/PageCommandModes.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItem>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <iterator>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using saved_file_fixtures::FixtureCase;

// ---- Configurations ----

// Every model of the two groups with every sub-type: 2 and 4 (conventional,
// the 5-tone and the MDC1200 region), 18 and 20 (PDT), 50 and 52 (Tier III).
std::vector<FixtureCase> WalkConfigurations()
{
    std::vector<FixtureCase> cases;
    for (const MODEL_CAPS_DATA& row : ModelCaps::All()) {
        if (row.kind != ModelKind::Portable && row.kind != ModelKind::Mobile)
            continue;
        for (std::uint8_t subType : {2, 4, 18, 20, 50, 52})
            cases.push_back({row.name, subType});
    }
    return cases;
}

int RegionOf(std::uint8_t subType)
{
    return (subType & 0x0F) == 2 ? 2 : 4;
}

void Select(const FixtureCase& c)
{
    SelectRadio({std::u16string(c.model), c.subType, RegionOf(c.subType), 0, 136.0, 174.0, RadioKindForModel(c.model)});
}

// The selection of a case with every marker file present, so that every
// page a marker adds is offered too.
NAV_CONTEXT_DATA ContextOf(const FixtureCase& c)
{
    NAV_CONTEXT_DATA context;
    context.model = std::u16string(c.model);
    context.subType = c.subType;
    context.region = RegionOf(c.subType);
    context.adjustMode = true;
    context.testFreq = true;
    context.temperatureProtect = true;
    context.dda = true;
    context.ipConfig = true;
    context.telemetry = true;
    context.tt3Expert = true;
    return context;
}

// The page commands the radio menu and the navigation tree offer for the
// selected case (the selection globals set).
std::set<int> OfferedCommands(const FixtureCase& c)
{
    return MenuAndTreeCommands(ContextOf(c));
}

// An offered page: its class (the variant rules applied) and the command
// that opens it, which sets the list mode of a list page first.
struct OFFERED_PAGE_DATA
{
    PAGE_OPEN_DATA open;
    unsigned commandId;
};

// Sets the list mode global the command sets before it opens its page.
void SetListModeOf(unsigned commandId)
{
    const PAGE_COMMAND_DATA* row = FindPageCommand(commandId);
    if (row == nullptr)
        return;
    if (row->listMode == PageListMode::RxGroupPageMode)
        g_byRxGroupPageMode = row->listModeValue;
    else if (row->listMode == PageListMode::PdtListSelector)
        g_PdtListSelector = row->listModeValue;
}

// The variant rows whose page the file never keeps: on every configuration
// of the walk where the row's rule holds, a save drops the node of its
// record. Such a page (the DTMF systems in the layout of the 5-tone set) is
// one a Part gives its commands only where the file has no place for it.
const std::set<std::string>& VariantsTheFileNeverKeeps()
{
    static const std::set<std::string> rows = [] {
        std::map<std::string, bool> kept;
        for (const FixtureCase& c : WalkConfigurations()) {
            Select(c);
            for (const PAGE_DESCRIPTOR* row : CPageRegistry::Instance().Descriptors()) {
                if (row->variant == PageVariantRule::None || row->places == nullptr || !PageVariantRuleHolds(row->variant))
                    continue;
                const char* node = row->places().keeps;
                kept[row->pageClass] = kept[row->pageClass] || (node != nullptr && CMachineData::SavesNode(node));
            }
        }
        std::set<std::string> never;
        for (const auto& [pageClass, anywhere] : kept)
            if (!anywhere)
                never.insert(pageClass);
        return never;
    }();
    return rows;
}

// The pages those commands open, each class in each list mode once, named
// by the class (and the list mode); and the page of a variant row the file
// never keeps (VariantsTheFileNeverKeeps) where its rule holds, as its
// commands open it there.
std::map<std::string, OFFERED_PAGE_DATA> OfferedPages(const FixtureCase& c)
{
    std::map<std::string, OFFERED_PAGE_DATA> pages;
    std::set<int> commands = OfferedCommands(c);
    const std::set<std::string>& never = VariantsTheFileNeverKeeps();
    Select(c);
    for (const PAGE_DESCRIPTOR* row : CPageRegistry::Instance().Descriptors())
        if (never.count(row->pageClass) != 0 && PageVariantRuleHolds(row->variant) && row->commandIds[0] != 0)
            commands.insert(row->commandIds[0]);
    for (int id : commands) {
        const auto command = static_cast<unsigned>(id);
        const PAGE_OPEN_DATA open = CPageRegistry::Instance().Lookup(command);
        if (!open.factory)
            continue;
        const PAGE_COMMAND_DATA* row = FindPageCommand(command);
        std::string key = open.slotKey;
        if (row != nullptr && row->listMode != PageListMode::None)
            key += " mode " + std::to_string(row->listModeValue);
        pages.emplace(key, OFFERED_PAGE_DATA{open, command});
    }
    return pages;
}

bool ShowsMemoryOnlyNotice(const QWidget& page)
{
    const auto* notice = page.findChild<QLabel*>(QString::fromLatin1(PageHelpers::kMemoryOnlyNoticeName));
    return notice != nullptr && notice->isVisibleTo(&page);
}

std::vector<std::uint8_t> SavedBytes(CMachineData& data)
{
    CTreeFile image;
    if (!data.SaveImage(image))
        return {};
    return image.Bytes();
}

// ---- What a page's block holds ----

// The block a page compares on closing, read as the page reads it.
struct BlockAccess : CPageBase
{
    using CPageBase::CaptureBlock;
};

std::vector<std::uint8_t> Capture(const CPageBase& page)
{
    return (page.*(&BlockAccess::CaptureBlock))();
}

// One table of the configuration, as bytes.
struct TABLE_SPAN
{
    const char* name;
    std::uint8_t* bytes;
    std::size_t size;
};

// The plain tables of a configuration (the DDA templates carry file paths
// as strings and are left out).
std::vector<TABLE_SPAN> Tables(CMachineData& d)
{
    std::vector<TABLE_SPAN> tables;
#define RADIO_TEST_TABLE(type, member, extent)                                                                \
    if (std::is_trivially_copyable_v<std::remove_reference_t<decltype(d.member)>>)                          \
        tables.push_back({#member, reinterpret_cast<std::uint8_t*>(&d.member), sizeof(d.member)});
    MACHINE_DATA_TABLES(RADIO_TEST_TABLE)
#undef RADIO_TEST_TABLE
    return tables;
}

// A run of bytes [first, last) of a table.
struct RUN
{
    std::size_t table;
    std::size_t first;
    std::size_t last;
};

// The runs of the tables that the page's block holds. Each table is turned
// over (every byte inverted): the block positions that change hold its
// bytes; three more passes write each byte's offset into the table, one
// byte of the offset at a time, and read back at those positions which
// offsets they hold.
std::vector<RUN> CoveredRuns(const CPageBase& page, const std::vector<TABLE_SPAN>& tables)
{
    const std::vector<std::uint8_t> base = Capture(page);
    std::vector<RUN> runs;
    for (std::size_t t = 0; t < tables.size(); ++t) {
        const TABLE_SPAN& s = tables[t];
        const std::vector<std::uint8_t> kept(s.bytes, s.bytes + s.size);
        const auto restore = [&] { std::memcpy(s.bytes, kept.data(), s.size); };
        for (std::size_t i = 0; i < s.size; ++i)
            s.bytes[i] = static_cast<std::uint8_t>(~s.bytes[i]);
        const std::vector<std::uint8_t> turned = Capture(page);
        restore();
        if (turned == base)
            continue;
        std::vector<std::size_t> positions;
        if (turned.size() == base.size())
            for (std::size_t p = 0; p < base.size(); ++p)
                if (turned[p] != base[p])
                    positions.push_back(p);
        std::vector<std::size_t> offsets(positions.size(), 0);
        bool decoded = !positions.empty();
        for (int k = 0; k < 3 && decoded; ++k) {
            for (std::size_t i = 0; i < s.size; ++i)
                s.bytes[i] = static_cast<std::uint8_t>(i >> (8 * k));
            const std::vector<std::uint8_t> pass = Capture(page);
            restore();
            decoded = pass.size() == base.size();
            for (std::size_t j = 0; j < positions.size() && decoded; ++j)
                offsets[j] |= static_cast<std::size_t>(pass[positions[j]]) << (8 * k);
        }
        decoded = decoded && std::all_of(offsets.begin(), offsets.end(), [&](std::size_t o) { return o < s.size; });
        if (!decoded) {
            // A block the page builds itself: the whole table counts.
            runs.push_back({t, 0, s.size});
            continue;
        }
        std::sort(offsets.begin(), offsets.end());
        offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
        std::size_t start = offsets.front();
        for (std::size_t j = 1; j <= offsets.size(); ++j) {
            if (j < offsets.size() && offsets[j] == offsets[j - 1] + 1)
                continue;
            runs.push_back({t, start, offsets[j - 1] + 1});
            if (j < offsets.size())
                start = offsets[j];
        }
    }
    return runs;
}

// Whether the saved file changes when the run changes: the run's bytes are
// changed in a few ways (each bit 0 inverted, every bit inverted, all 0,
// all 1), one at a time, and put back.
bool SaveDependsOn(CMachineData& data, const TABLE_SPAN& s, const RUN& run, const std::vector<std::uint8_t>& baseline)
{
    std::uint8_t* first = s.bytes + run.first;
    const std::size_t n = run.last - run.first;
    const std::vector<std::uint8_t> kept(first, first + n);
    const std::function<std::uint8_t(std::uint8_t)> changes[] = {
        [](std::uint8_t b) { return static_cast<std::uint8_t>(b ^ 0x01); },
        [](std::uint8_t b) { return static_cast<std::uint8_t>(~b); },
        [](std::uint8_t) { return std::uint8_t{0}; },
        [](std::uint8_t) { return std::uint8_t{1}; },
    };
    for (const auto& change : changes) {
        for (std::size_t i = 0; i < n; ++i)
            first[i] = change(kept[i]);
        const std::vector<std::uint8_t> saved = SavedBytes(data);
        std::memcpy(first, kept.data(), n);
        if (saved != baseline)
            return true;
    }
    return false;
}

// Tables without a node of their own, which a page's block may hold beside
// what it edits: what keeps each one.
struct UNSAVED_TABLE_DATA
{
    const char* table;
    const char* why;
};

const UNSAVED_TABLE_DATA kUnsavedTables[] = {
    {"m_ChannelKinds", "the kind of every channel slot, rebuilt from the channels when a file loads"},
    {"m_ChannelsBackup", "the channel editors' undo copy"},
    {"m_MptStatusRows", "the rows the MPT status page shows its messages on"},
    {"m_MptSystemNodes", "the node handles of the MPT1327 systems while a save runs"},
};

const UNSAVED_TABLE_DATA* UnsavedTable(const char* name)
{
    for (const UNSAVED_TABLE_DATA& row : kUnsavedTables)
        if (std::strcmp(row.table, name) == 0)
            return &row;
    return nullptr;
}

// Tables a page's block holds although the page edits nothing of them on
// the configurations whose files lack them: why each one is there.
struct HELD_NOT_EDITED_DATA
{
    const char* pageClass;
    const char* table;
    const char* why;
};

const HELD_NOT_EDITED_DATA kHeldNotEdited[] = {
    {"CAnaChanInfoFrm", "m_TrainChannels",
     "the analog channel list holds the train channels of the railway model, whose editor alone edits them; "
     "the file keeps them for that model"},
    {"CSignalDigitalFrm", "m_TwoToneSignalling",
     "the signalling pages share one block of the three signalling records; the digital page edits the "
     "digital record and the general settings"},
    {"CSignalDigitalFrm", "m_FiveToneSignalling", "as above"},
    {"CSignal2TFrm", "m_FiveToneSignalling",
     "the analog signalling page edits the 2-tone record, offered where the file keeps it"},
    {"CSignal5TFrm", "m_TwoToneSignalling",
     "the 5-tone signalling page edits the 5-tone record, offered where the file keeps it"},
    {"CSignalDigitalFrm", "m_PdtDialMode",
     "a radio ID typed with PDT numbering is copied into the trunking own number, which the files of the "
     "trunking sub-types keep; the radio ID itself is in the digital signalling record"},
    {"CPdtDialDialModeFrm", "m_PdtMonitorGroups",
     "a new dial mode gives the monitor groups their defaults with the contacts; the monitor groups are "
     "edited on their own page, offered where the file keeps them"},
    {"CPdt1343SchemeFrm", "m_PdtMonitorGroups",
     "a new fleet size gives the monitor groups their defaults with the contacts; the monitor groups are "
     "edited on their own page, offered where the file keeps them"},
    {"CEncryptFrm", "m_PdtContacts",
     "encryption switched off takes the keys from the PDT contacts, which the files of the trunking sub-types "
     "keep; the contacts are edited on their own page, offered where the file keeps them"},
    {"CPdtContactFrm", "m_PdtMonitorGroups",
     "a deleted contact, or a group that leaves the lists, is taken out of the monitor groups that name it; "
     "the monitor groups are edited on their own "
     "page, offered where the file keeps them"},
};

const HELD_NOT_EDITED_DATA* HeldNotEdited(const std::string& pageClass, const char* table)
{
    for (const HELD_NOT_EDITED_DATA& row : kHeldNotEdited)
        if (pageClass == row.pageClass && std::strcmp(row.table, table) == 0)
            return &row;
    return nullptr;
}

// ---- The walk ----

class OfferedPagesWalkTest : public ::testing::TestWithParam<FixtureCase>
{
protected:
    saved_file_fixtures::FixtureScope scope;
    ListModeScope listModes;
    LanguageScope language{"offeredwalk"};
    ScriptedPrompts prompts;
    std::unique_ptr<CMachineData> data;
    AllPagesScope registry;

    // The case filled to capacity, as its saved file loads.
    bool Prepare()
    {
        const std::vector<std::uint8_t> file = saved_file_fixtures::SaveFilled(GetParam());
        data = std::make_unique<CMachineData>();
        g_pMachineData = data.get();
        CTreeFile image(file);
        if (!data->LoadImage(image))
            return false;
        g_bConfigModified = false;
        return true;
    }
};

TEST_P(OfferedPagesWalkTest, EveryOfferedPageEditsOnlyWhatTheFileKeeps)
{
    const FixtureCase& c = GetParam();
    const std::string name = saved_file_fixtures::CaseName(c);
    ASSERT_TRUE(Prepare()) << name << ": the filled configuration does not load";
    // A save brings the MPT1327 working set into its slot; from then on
    // saves are alike.
    ASSERT_FALSE(SavedBytes(*data).empty());
    const std::vector<std::uint8_t> baseline = SavedBytes(*data);
    ASSERT_EQ(SavedBytes(*data), baseline) << name << ": two saves differ";
    std::vector<TABLE_SPAN> tables = Tables(*data);
    const auto pages = OfferedPages(c);
    EXPECT_GE(pages.size(), 20u) << name;

    ModalCloser closer;
    int checked = 0;
    int memoryOnly = 0;
    std::map<std::pair<std::size_t, std::pair<std::size_t, std::size_t>>, bool> known;
    for (const auto& [pageName, offered] : pages) {
        const std::string& pageClass = offered.open.slotKey;
        SCOPED_TRACE(name + " " + pageName);
        SetListModeOf(offered.commandId);
        std::unique_ptr<CPageBase> page(offered.open.factory());
        ASSERT_TRUE(page) << pageClass;
        page->InitialUpdate();
        page->show();
        QCoreApplication::processEvents();
        if (ShowsMemoryOnlyNotice(*page)) {
            ++memoryOnly;
        } else {
            ++checked;
            for (const RUN& run : CoveredRuns(*page, tables)) {
                const TABLE_SPAN& s = tables[run.table];
                if (UnsavedTable(s.name) != nullptr)
                    continue;
                const auto key = std::make_pair(run.table, std::make_pair(run.first, run.last));
                auto it = known.find(key);
                if (it == known.end())
                    it = known.emplace(key, SaveDependsOn(*data, s, run, baseline)).first;
                if (!it->second && HeldNotEdited(pageClass, s.name) == nullptr)
                    ADD_FAILURE() << "OFFERED " << name << " " << pageName << ": bytes " << run.first << ".."
                                  << run.last - 1 << " of " << s.name << " (" << s.size
                                  << " bytes) are edited but not saved for this configuration";
            }
        }
        page->PageClosing();
        page.reset();
        QCoreApplication::processEvents();
        // A page whose opening changes its record (the page suite's visit
        // matrix names them): the next page starts from the case as made.
        if (SavedBytes(*data) != baseline) {
            ASSERT_TRUE(Prepare());
            ASSERT_FALSE(SavedBytes(*data).empty());
            ASSERT_EQ(SavedBytes(*data), baseline) << name << ": the case made again saves another file";
            tables = Tables(*data);
        }
    }
    EXPECT_GE(checked, 10) << name;
    RecordProperty("pages", checked + memoryOnly);
}

std::vector<FixtureCase> WalkParams()
{
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RADIO_OFFERED_WALK_SAMPLE 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(RADIO_OFFERED_WALK_SAMPLE)
    // Under the sanitizers a sample keeps the run short: a portable and a
    // mobile of both layouts, the PDT terminal and the railway model.
    return {{u"QV005", 4}, {u"QL665", 18}, {u"ZN395Q", 52}, {u"QV435", 2}, {u"QV065", 50}};
#else
    return WalkConfigurations();
#endif
}

std::string CaseParamName(const ::testing::TestParamInfo<FixtureCase>& info)
{
    return saved_file_fixtures::CaseName(info.param);
}

INSTANTIATE_TEST_SUITE_P(Configurations, OfferedPagesWalkTest, ::testing::ValuesIn(WalkParams()), CaseParamName);

// ---- The named pages ----

// A page whose place in the file depends on the configuration: where the
// configuration's file has a place for what it edits (by model and
// sub-type, and by the data where the file keeps one of two tables), an
// edit through its controls reads back after saving and loading; elsewhere
// the page is not offered (unless only the data decides), opens read-only
// under the memory-only notice and stores nothing.
struct NAMED_PAGE_DATA
{
    const char* row;        // the table's name of the row
    const char* pageClass;
    // The file of the configuration has a place for the page's table.
    bool (*filePlace)(const FixtureCase&);
    // The page is only reachable where filePlace holds (the MPT1327 pages
    // outside the MPT1327 configurations): elsewhere it is not opened.
    bool onlyWithPlace;
    // The data state the row is about, and whether the file keeps the table
    // in it (null: always).
    void (*prepare)(CMachineData&);
    bool (*dataKept)(const CMachineData&);
    // The edit, through the page's controls, and whether a configuration
    // holds it.
    void (*edit)(CPageBase&);
    bool (*holds)(const CMachineData&);
    // The data state keeps the other of two tables: the page is never
    // editable, only offered read-only.
    bool otherTableKept = false;
};

bool IsMpt(const FixtureCase& c)
{
    return c.subType > 15 && ModelCaps::Of(c.model).mpt;
}

void TypeInto(CPageBase& page, int id, const QString& text)
{
    auto* edit = page.findChild<QLineEdit*>(QString::number(id));
    ASSERT_NE(edit, nullptr) << id;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

int SchemeRowsInUse(const NUMBER_SCHEME_ROW_DATA (&table)[200])
{
    int n = 0;
    for (const NUMBER_SCHEME_ROW_DATA& row : table)
        n += row.entry_number >= 1 && row.entry_number <= 200 ? 1 : 0;
    return n;
}

const NAMED_PAGE_DATA kNamedPages[] = {
    {"accessories", "CAccessoriesFrm",
     [](const FixtureCase& c) { return ModelCaps::Of(c.model).kind == ModelKind::Mobile; }, false, nullptr, nullptr,
     [](CPageBase& p) { TypeInto(p, CAccessoriesFrm::kIdValue, QStringLiteral("345")); },
     [](const CMachineData& d) { return d.m_Accessories.accessory_value == 345; }},
    {"leader priority call", "CLdPriCallFrm", [](const FixtureCase& c) { return ModelCaps::Of(c.model).railway; },
     false, nullptr, nullptr, [](CPageBase& p) { TypeInto(p, CLdPriCallFrm::kIdResetTime, QStringLiteral("2.5")); },
     [](const CMachineData& d) { return d.m_LeaderPriorityCall.auto_reset_time == 5; }},
    {"analog emergency", "CEmerAnaFrm", [](const FixtureCase& c) { return ModelCaps::Of(c.model).pdtTerminal; },
     false, nullptr, nullptr, [](CPageBase& p) { TypeInto(p, CEmergencyPageBase::kIdName, QStringLiteral("AnaEdit")); },
     [](const CMachineData& d) {
         return CEmergencyPageBase::NameOf(d.m_AnalogEmergency[0].name) == u"AnaEdit" &&
                d.m_AnalogEmergency[0].unusedFlag == 0;
     }},
    {"MPT 1343 scheme, 1343 selected", "CMpt1343SchemeFrm", IsMpt, true,
     [](CMachineData& d) { d.m_MptWork.numbering.scheme_selector = 1; },
     [](const CMachineData& d) { return d.m_MptWork.numbering.scheme_selector == 1; },
     [](CPageBase& p) {
         if (auto* add = p.findChild<QPushButton*>(QString::number(CTrunkGridPage::kIdAdd)))
             add->click();
     },
     [](const CMachineData& d) { return SchemeRowsInUse(d.m_MptWork.scheme_1343) == 3; }},
    {"MPT 1343 scheme, dial scheme selected", "CMpt1343SchemeFrm", IsMpt, true,
     [](CMachineData& d) { d.m_MptWork.numbering.scheme_selector = 0; },
     [](const CMachineData& d) { return d.m_MptWork.numbering.scheme_selector == 1; },
     [](CPageBase& p) {
         if (auto* add = p.findChild<QPushButton*>(QString::number(CTrunkGridPage::kIdAdd)))
             add->click();
     },
     [](const CMachineData& d) { return SchemeRowsInUse(d.m_MptWork.scheme_1343) == 3; }, true},
    {"dial scheme, dial scheme selected", "CMptZepSchemeFrm", IsMpt, true,
     [](CMachineData& d) { d.m_MptWork.numbering.scheme_selector = 0; },
     [](const CMachineData& d) { return d.m_MptWork.numbering.scheme_selector != 1; },
     [](CPageBase& p) {
         auto& page = static_cast<CMptZepSchemeFrm&>(p);
         page.OnGridClick(1, 1);
         QComboBox* list = page.CellEditors()->ListEditor();
         if (!list->isVisible())
             return;
         const int i = list->findText(QStringLiteral("2"));
         list->setCurrentIndex(i);
         emit list->activated(i);
     },
     [](const CMachineData& d) { return d.m_MptWork.dial_scheme[0].individual_first == 2; }},
    {"dial scheme, 1343 selected", "CMptZepSchemeFrm", IsMpt, true,
     [](CMachineData& d) { d.m_MptWork.numbering.scheme_selector = 1; },
     [](const CMachineData& d) { return d.m_MptWork.numbering.scheme_selector != 1; },
     [](CPageBase& p) {
         auto& page = static_cast<CMptZepSchemeFrm&>(p);
         page.OnGridClick(1, 1);
         QComboBox* list = page.CellEditors()->ListEditor();
         if (!list->isVisible())
             return;
         const int i = list->findText(QStringLiteral("2"));
         list->setCurrentIndex(i);
         emit list->activated(i);
     },
     [](const CMachineData& d) { return d.m_MptWork.dial_scheme[0].individual_first == 2; }, true},
};

// The bytes of every plain table of a configuration, in table order.
std::vector<std::uint8_t> AllTableBytes(CMachineData& d)
{
    std::vector<std::uint8_t> bytes;
    for (const TABLE_SPAN& s : Tables(d))
        bytes.insert(bytes.end(), s.bytes, s.bytes + s.size);
    return bytes;
}

class NamedPagesTest : public ::testing::TestWithParam<std::size_t>
{
protected:
    saved_file_fixtures::FixtureScope scope;
    ListModeScope listModes;
    LanguageScope language{"namedpages"};
    ScriptedPrompts prompts;
    AllPagesScope registry;
};

// One row of the table on every configuration of the walk (one test per
// row, so each stays short on a busy machine). Each case ends in one of
// three ways, counted: the edit read back (the file keeps the table, the
// page is editable), not offered (no place by model or sub-type: the page,
// opened all the same, is read-only and stores nothing), or offered
// read-only (the data keeps the other table: read-only, nothing stored).
TEST_P(NamedPagesTest, AnEditSurvivesWhereTheFileKeepsItElseThePageIsNotOfferedOrReadOnly)
{
    ModalCloser closer;
    const NAMED_PAGE_DATA& row = kNamedPages[GetParam()];
    std::map<std::string, int> counts;
    for (const FixtureCase& c : WalkConfigurations()) {
        const std::string name = std::string(row.row) + " on " + saved_file_fixtures::CaseName(c);
        SCOPED_TRACE(name);
        Select(c);
        auto data = std::make_unique<CMachineData>();
        data->SetDefaults();
        g_pMachineData = data.get();
        if (row.prepare != nullptr)
            row.prepare(*data);
        g_bConfigModified = false;
        const bool place = row.filePlace(c);
        const bool kept = place && (row.dataKept == nullptr || row.dataKept(*data));
        const bool offered = OfferedPages(c).count(row.pageClass) != 0;
        if (!place)
            EXPECT_FALSE(offered) << name << ": offered where the file has no place for it";
        if (!place && row.onlyWithPlace) {
            ++counts["not offered"];
            continue;
        }
        std::unique_ptr<CPageBase> page(CPageRegistry::Instance().FactoryFor(row.pageClass)());
        ASSERT_TRUE(page);
        page->InitialUpdate();
        page->show();
        page->PageActivated();
        QCoreApplication::processEvents();
        const bool readOnly = ShowsMemoryOnlyNotice(*page);
        const std::vector<std::uint8_t> before = AllTableBytes(*data);
        row.edit(*page);
        page->PageDeactivated();
        page->PageClosing();
        page.reset();
        QCoreApplication::processEvents();
        if (kept) {
            EXPECT_FALSE(readOnly) << name << ": read-only where the file keeps its table";
            CTreeFile image;
            ASSERT_TRUE(data->SaveImage(image));
            auto loaded = std::make_unique<CMachineData>();
            ASSERT_TRUE(loaded->LoadImage(image));
            EXPECT_TRUE(row.holds(*loaded)) << name << ": the edit does not read back";
            EXPECT_TRUE(g_bConfigModified) << name;
            ++counts["edit read back"];
        } else {
            EXPECT_TRUE(readOnly) << name << ": editable, but the file has no place for its table";
            EXPECT_TRUE(AllTableBytes(*data) == before) << name << ": a read-only page stored";
            EXPECT_FALSE(g_bConfigModified) << name;
            ++counts[offered ? "offered read-only" : "not offered, read-only"];
        }
    }
    std::cout << row.row << ":";
    for (const auto& [outcome, n] : counts)
        std::cout << " " << outcome << " " << n << ";";
    std::cout << "\n";
    // Every row has cases where the page is not offered or read-only; the
    // edit reads back somewhere unless the row's data state keeps the other
    // table, and then the page is offered read-only.
    EXPECT_GT(counts["not offered"] + counts["not offered, read-only"], 0) << row.row;
    if (row.otherTableKept) {
        EXPECT_EQ(counts["edit read back"], 0) << row.row;
        EXPECT_GT(counts["offered read-only"], 0) << row.row;
    } else {
        EXPECT_GT(counts["edit read back"], 0) << row.row;
    }
}

std::string NamedRowName(const ::testing::TestParamInfo<std::size_t>& info)
{
    std::string name;
    for (const char ch : std::string(kNamedPages[info.param].row))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Rows, NamedPagesTest, ::testing::Range<std::size_t>(0, std::size(kNamedPages)), NamedRowName);

} // namespace
