// The analog channel list page at capacity: opening it with 1,024 analog
// channels (and with 64 for the scaling figure), typing one character into a
// filter and clearing it again, deleting a channel and adding one. Each step
// is run several times on a fresh page; the figures are medians in
// milliseconds. One "name: value" line per figure; open_1024_vs_64_ratio is
// the scaling figure (goal <= 20), each step's goal is below 100 ms.
#include "BenchProgramFolder.h"
#include "BenchTiming.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/controls/MSHFlexGrid.h"
#include "model/MachineData.h"
#include "pages/base/GridFilterRow.h"
#include "pages/channels/AnaChanInfoFrm.h"
#include "model/ChannelTable.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A configuration with `analog` analog channels in slots 1..analog.
void Fill(CMachineData& md, int analog)
{
    // Every record byte becomes 0xFF and every kind 0, so nothing of the previous run's larger
    // fill, delete or add carries over into this one.
    std::memset(static_cast<void*>(md.m_Channels), 0xFF, sizeof md.m_Channels);
    std::memset(md.m_ChannelKinds, 0, sizeof md.m_ChannelKinds);
    g_nAnalogChannelCount = 0;
    g_nDigitalChannelCount = 0;
    for (int n = 1; n <= analog; ++n) {
        md.m_ChannelKinds[n - 1] = 1;
        ChannelTable::InitNewAnalogChannel(md, n, n - 1, false, std::nullopt);
        CHANNEL_DATA& ch = md.m_Channels[n - 1];
        // Channel 1 gets 136.0125 and channel 1,024 gets 148.8, inside the 136 to 174 range main
        // sets. Every seventh channel transmits 5.0 higher, so channel 7 has 136.0875 and
        // 141.0875.
        ch.rxFrequency = 136.0 + 0.0125 * (n % 3000);
        ch.txFrequency = ch.rxFrequency + (n % 7 == 0 ? 5.0 : 0.0);
        ch.rxOnly = n % 5 == 0 ? 1 : 0;
        // The name is plain ASCII, so widening it char by char gives correct UTF-16; other text
        // would need a real conversion.
        const std::string name = "Channel " + std::to_string(n);
        ChannelTable::SetRecordName(ch, std::u16string(name.begin(), name.end()));
    }
    ChannelTable::RecountKind(md, ChannelTable::Kind::Analog);
}

std::unique_ptr<CAnaChanInfoFrm> OpenPage()
{
    auto page = std::make_unique<CAnaChanInfoFrm>();
    page->resize(1300, 760);
    page->show();
    page->InitialUpdate();
    return page;
}

} // namespace

int main(int argc, char** argv)
{
    // QApplication picks its platform plugin while it is constructed, so the default has to be in
    // place before that. A value already in the environment wins.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);

    const auto programFolder = MakeBenchProgramFolder("bench_channel_pages");
    if (!programFolder)
        return 1;

    g_strRadioModel = u"QV465";
    g_nSignalRegion = 4;
    g_dRadioMinRxFreq = 136.0;
    g_dRadioMaxRxFreq = 174.0;
    std::unique_ptr<CMachineData> md(CMachineData::CreateObject());
    md->SetDefaults();
    // The global only borrows the object; md keeps ownership until main returns.
    g_pMachineData = md.get();

    const int kRuns = BenchRuns(7);
    std::vector<double> open64, open1024, filterType, filterClear, del, add;
    for (int run = 0; run < kRuns; ++run) {
        Fill(*md, 64);
        std::unique_ptr<CAnaChanInfoFrm> page;
        // The page is assigned through the captured reference, so it outlives the timed call.
        open64.push_back(TimeMs([&] { page = OpenPage(); }));
        // Without this reset, the old page would still be open while Fill rewrites the channels,
        // and its destruction would be counted in the next opening time.
        page.reset();

        Fill(*md, kChannelCapacity);
        open1024.push_back(TimeMs([&] { page = OpenPage(); }));
        filterType.push_back(TimeMs([&] { page->FilterRow()->SetFilterText(page->ColName(), "7"); }));
        filterClear.push_back(TimeMs([&] { page->FilterRow()->SetFilterText(page->ColName(), ""); }));
        page->Grid()->SetRow(500);
        // Delete comes before add because the table is full: it makes room for the new channel,
        // taking the count from 1,024 to 1,023 and back.
        del.push_back(TimeMs([&] { page->DeleteButton()->click(); }));
        add.push_back(TimeMs([&] { page->AddButton()->click(); }));
        if (g_nAnalogChannelCount != kChannelCapacity || page->Grid()->Rows() != kChannelCapacity + 1) {
            std::cerr << "unexpected state after delete and add: " << g_nAnalogChannelCount << " channels, "
                      << page->Grid()->Rows() << " rows\n";
            return 1;
        }
        page.reset();
    }
    g_pMachineData = nullptr;
    // With an error code, a failed removal neither throws nor loses the figures.
    std::error_code ec;
    fs::remove_all(*programFolder, ec);

    const double o64 = Median(open64);
    const double o1024 = Median(open1024);
    std::cout << "open_64_ms: " << o64 << "\n";
    std::cout << "open_1024_ms: " << o1024 << "\n";
    std::cout << "filter_type_ms: " << Median(filterType) << "\n";
    std::cout << "filter_clear_ms: " << Median(filterClear) << "\n";
    std::cout << "delete_ms: " << Median(del) << "\n";
    std::cout << "add_ms: " << Median(add) << "\n";
    // Cost proportional to the channel count would give 1,024 / 64 = 16, for example 48 ms against
    // 3 ms. A zero median prints 0 instead of dividing by it.
    std::cout << "open_1024_vs_64_ratio: " << (o64 > 0 ? o1024 / o64 : 0.0) << "\n";
    return 0;
}
