// Opening every page of the program on a configuration filled to capacity,
// for each model group: a DMR portable, a DMR mobile of the 5-tone signalling
// set, a PDT trunking radio (PDT protocol, the regional network marker) and
// the repeater (its device tree's nodes, 64 channels). A page is opened as
// the page host opens it: made by its registered factory, its initial update
// run, shown at a page window's size and brought to idle. Each page is
// opened several times; its figure is the median in milliseconds. One
// "name: value" line per figure: page_ms[<group>/<class>] for each page,
// then slowest_page_ms (goal <= 50), the three slowest pages with their
// times (slowest_page[1] .. slowest_page[3]) and median_page_ms.
#include "BenchProgramFolder.h"
#include "BenchTiming.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <stdlib.h>

#include "common/Globals.h"
#include "common/IniDocument.h"
#include "common/LangText.h"
#include "model/MachineData.h"
#include "pages/AllPages.h"
#include "repeater/RepeaterChannels.h"
#include "repeater/RepeaterData.h"
#include "shell/PageBase.h"
#include "shell/PageCommands.h"
#include "shell/PageRegistry.h"
#include "shell/RepeaterPages.h"
#include "support/ConfigFill.h"

namespace {

const int kRuns = BenchRuns(5);

struct PAGE_TIME
{
    std::string name;
    double ms = 0;
};

void Settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The median time of opening the page `kRuns` times; prepare runs before
// each open (outside the time).
// The window the pages open in, as a page window holds its page.
QWidget& Host()
{
    static QWidget* host = [] {
        auto* w = new QWidget;
        w->resize(1000, 700);
        w->show();
        return w;
    }();
    return *host;
}

double TimeOpen(const PageFactory& factory, const std::function<void(CPageBase&)>& prepare)
{
    std::vector<double> runs;
    for (int run = 0; run < kRuns; ++run) {
        std::unique_ptr<CPageBase> page;
        runs.push_back(TimeMs([&] {
            page.reset(factory());
            if (!page)
                return;
            page->setParent(&Host());
            if (prepare)
                prepare(*page);
            page->resize(1000, 700);
            page->InitialUpdate();
            page->show();
        }));
        if (!page) {
            std::cerr << "a factory made no page\n";
            std::exit(1);
        }
        page->PageClosing();
        page.reset();
        Settle();
    }
    return Median(runs);
}

struct RADIO_GROUP_DATA
{
    const char* name;
    const char16_t* model;
    int kind;
    int subType;
    int region;
    bool pdt;
};

// The pages the page commands open for the selection, each once.
void TimeRadioGroup(const RADIO_GROUP_DATA& group, std::vector<PAGE_TIME>& times, std::set<std::string>& opened)
{
    g_strRadioModel = group.model;
    g_nRadioKind = group.kind;
    g_byRadioSubType = static_cast<std::uint8_t>(group.subType);
    g_nSignalRegion = group.region;
    g_nRadioFreqNo = 1;
    g_dRadioMinRxFreq = 400;
    g_dRadioMaxRxFreq = 470;
    std::unique_ptr<CMachineData> md(CMachineData::CreateObject());
    md->SetDefaults();
    config_fill::FillConventional(*md, 1.0);
    config_fill::FillTrunking(*md);
    if (group.pdt)
        md->m_DigitalSignalling.digitalProtocol = 1;
    g_pMachineData = md.get();

    std::set<std::string> seen;
    for (const PAGE_COMMAND_DATA& row : PageCommandTable()) {
        const PAGE_OPEN_DATA open = CPageRegistry::Instance().Lookup(row.commandId);
        if (!open.factory || !seen.insert(open.slotKey).second)
            continue;
        opened.insert(open.slotKey);
        times.push_back({std::string(group.name) + "/" + open.slotKey, TimeOpen(open.factory, {})});
    }
    g_pMachineData = nullptr;
}

// The repeater's pages: every node type of the device tree and the channel
// editor, over a document with every channel in use.
void TimeRepeater(std::vector<PAGE_TIME>& times, std::set<std::string>& opened)
{
    g_strRadioModel = kRepeaterModelName;
    g_nRadioKind = 2;
    g_nSignalRegion = 0;
    g_dRadioMinRxFreq = 400;
    g_dRadioMaxRxFreq = 470;
    g_pRepeaterIni = ParseIniText(u"", u"");
    g_RepeaterData.FillDefaults();
    for (int type = 1; g_RepeaterData.AddChannel(type) >= 0; type = type % 3 + 1) {
    }
    std::printf("repeater_channels: %d\n", g_RepeaterData.GetChannelCount());
    std::set<std::string> seen;
    for (int node = 1; node <= kRepeaterNodeFirstChannel; ++node) {
        const char* pageClass = RepeaterPageClass(node);
        if (pageClass == nullptr || !CPageRegistry::Instance().IsRegistered(pageClass) || !seen.insert(pageClass).second)
            continue;
        opened.insert(pageClass);
        const int channel = node - kRepeaterNodeFirstChannel;
        const auto prepare = [channel](CPageBase& page) {
            if (channel >= 0)
                if (auto* repeaterPage = dynamic_cast<IRepeaterPage*>(&page))
                    repeaterPage->SetRepeaterChannel(channel, g_RepeaterChannels[channel].type);
        };
        times.push_back({std::string("repeater/") + pageClass,
                         TimeOpen(CPageRegistry::Instance().FactoryFor(pageClass), prepare)});
    }
    FreeRepeaterDocument();
}

} // namespace

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const auto programFolder = MakeBenchProgramFolder("bench_all_pages");
    if (!programFolder)
        return 1;
    // The keyed texts of the repeater's pages and channel names.
    {
        std::error_code ec;
        std::filesystem::copy(std::filesystem::path(RADIO_RESOURCES_DIR) / "language", *programFolder / "language",
                              std::filesystem::copy_options::recursive, ec);
        InitLanguageList();
        LoadLanguageTexts(GetLanguageIndex());
    }
    RegisterAllPages();

    std::vector<PAGE_TIME> times;
    std::set<std::string> opened;
    const RADIO_GROUP_DATA groups[] = {
        {"portable", u"QV005", 0, 4, 4, false},
        {"mobile", u"QL665", 1, 2, 2, false},
        {"trunking", u"QV465", 0, 50, 4, true},
    };
    for (const RADIO_GROUP_DATA& group : groups) {
        // The regional network page opens with its marker in the program folder.
        const std::filesystem::path marker = *programFolder / "Pellavor.txt";
        if (group.pdt)
            std::ofstream(marker) << "1";
        TimeRadioGroup(group, times, opened);
        std::error_code ec;
        std::filesystem::remove(marker, ec);
    }
    TimeRepeater(times, opened);

    int missing = 0;
    for (const std::string& name : CPageRegistry::Instance().RegisteredClasses()) {
        if (!opened.count(name)) {
            std::cerr << "never opened: " << name << "\n";
            ++missing;
        }
    }

    std::vector<double> all;
    for (const PAGE_TIME& t : times) {
        std::printf("page_ms[%s]: %.3f\n", t.name.c_str(), t.ms);
        all.push_back(t.ms);
    }
    std::vector<const PAGE_TIME*> slowest;
    for (const PAGE_TIME& t : times)
        slowest.push_back(&t);
    std::sort(slowest.begin(), slowest.end(), [](const PAGE_TIME* a, const PAGE_TIME* b) { return a->ms > b->ms; });
    std::printf("pages_opened: %zu\n", times.size());
    std::printf("page_classes_never_opened: %d\n", missing);
    std::printf("slowest_page_ms: %.3f\n", slowest.empty() ? 0.0 : slowest.front()->ms);
    for (std::size_t i = 0; i < slowest.size() && i < 3; ++i)
        std::printf("slowest_page[%zu]: %s %.3f\n", i + 1, slowest[i]->name.c_str(), slowest[i]->ms);
    std::printf("median_page_ms: %.3f\n", Median(all));
    delete &Host();
    ReleaseLanguageDocuments();
    std::error_code ec;
    std::filesystem::remove_all(*programFolder, ec);
    // A registered page no group opened was not measured: the figures would
    // pass for every page's.
    return missing == 0 ? 0 : 1;
}
