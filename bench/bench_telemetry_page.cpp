// The telemetry page with 512 digital contacts and 1,024 digital channels in
// use, and with 64 of each: opening the page, a click on a column-4 cell (the
// contact list) and a click on a column-5 cell (the channel list), each timed
// several times on a fresh page; the figures are medians in milliseconds. One
// "name: value" line per figure; telemetry_full_vs_64_ratio (the three steps
// together, full over 64) is the scaling figure (goal <= 5); each step's goal
// is below 100 ms.
#include <QApplication>
#include <QComboBox>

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

#include "BenchProgramFolder.h"
#include "BenchTiming.h"
#include "common/Globals.h"
#include "common/controls/MSHFlexGrid.h"
#include "model/MachineData.h"
#include "pages/base/GridCellEditors.h"
#include "pages/menus/TelemtryFrm.h"
#include "shell/MainFrame.h"

namespace {

using Clock = std::chrono::steady_clock;

// n contacts and n digital channels in use; the entries name the last ones.
void Fill(CMachineData& md, int contacts, int channels)
{
    std::memset(md.m_DigitalContacts, 0xFF, sizeof md.m_DigitalContacts);
    std::memset(md.m_Channels, 0xFF, sizeof md.m_Channels);
    for (int i = 0; i < contacts; ++i) {
        PutName(md.m_DigitalContacts[i].name, "Contact " + std::to_string(i + 1));
        md.m_DigitalContacts[i].entry_number = static_cast<std::uint16_t>(i + 1);
    }
    for (int i = 0; i < channels; ++i) {
        CHANNEL_DATA& ch = md.m_Channels[i];
        PutName(ch.name, "DChannel " + std::to_string(i + 1));
        ch.mode = 0;
        ch.rxOnly = 0;
        ch.number = static_cast<std::uint16_t>(i + 1);
    }
    for (int e = 0; e < 5; ++e) {
        md.m_Telemetry.entries[e].telemetry_count_a = static_cast<std::uint16_t>(contacts - e);
        md.m_Telemetry.entries[e].telemetry_count_b = static_cast<std::uint16_t>(channels - e);
    }
}

std::unique_ptr<CTelemtryFrm> OpenPage()
{
    auto page = std::make_unique<CTelemtryFrm>();
    page->resize(1000, 500);
    page->InitialUpdate();
    page->show();
    return page;
}

} // namespace

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);

    const auto dir = MakeBenchProgramFolder("bench_telemetry_page");
    if (!dir)
        return 1;
    g_strRadioModel = u"QL665";
    g_nSignalRegion = 1;
    std::unique_ptr<CMachineData> md(CMachineData::CreateObject());
    md->SetDefaults();
    g_pMachineData = md.get();

    const int kRuns = BenchRuns(7);
    struct Figures
    {
        std::vector<double> open, contacts, channels;
    } small, full;
    auto run = [&](Figures& f, int contacts, int channels) {
        Fill(*md, contacts, channels);
        std::unique_ptr<CTelemtryFrm> page;
        f.open.push_back(TimeMs([&] { page = OpenPage(); }));
        f.contacts.push_back(TimeMs([&] { emit page->Grid()->Click(2, 4); }));
        const int contactItems = page->CellEditors()->ListEditor()->count();
        f.channels.push_back(TimeMs([&] { emit page->Grid()->Click(3, 5); }));
        const int channelItems = page->CellEditors()->ListEditor()->count();
        if (contactItems != contacts + 1 || channelItems != channels + 1) {
            std::cerr << "unexpected lists: " << contactItems << " contacts, " << channelItems << " channels\n";
            std::exit(1);
        }
        g_MainFrameClosing = true;  // nothing is stored when the page goes
        page.reset();
        g_MainFrameClosing = false;
    };
    for (int i = 0; i < kRuns; ++i) {
        run(small, 64, 64);
        run(full, 512, 1024);
    }
    g_pMachineData = nullptr;
    std::error_code ec;
    std::filesystem::remove_all(*dir, ec);

    const double small3 = Median(small.open) + Median(small.contacts) + Median(small.channels);
    const double full3 = Median(full.open) + Median(full.contacts) + Median(full.channels);
    std::cout << "telemetry_open_64_ms: " << Median(small.open) << "\n";
    std::cout << "telemetry_open_full_ms: " << Median(full.open) << "\n";
    std::cout << "telemetry_contact_click_64_ms: " << Median(small.contacts) << "\n";
    std::cout << "telemetry_contact_click_full_ms: " << Median(full.contacts) << "\n";
    std::cout << "telemetry_channel_click_64_ms: " << Median(small.channels) << "\n";
    std::cout << "telemetry_channel_click_full_ms: " << Median(full.channels) << "\n";
    std::cout << "telemetry_full_vs_64_ratio: " << (small3 > 0 ? full3 / small3 : 0.0) << "\n";
    return 0;
}
