// The zone page at capacity: opening it with 1,024 channels in the table
// (zone 1 holding 128 of them) and with 64 channels (zone 1 holding 16),
// typing one search character and clearing it, and taking every member out
// (unticking zone 1 while zone 2 is in use). Each step is run several times
// on a fresh page; the figures are medians in milliseconds. One "name: value"
// line per figure; zone_open_1024_vs_64_ratio is the scaling figure (goal
// <= 5), each step's goal is below 100 ms.
#include "BenchProgramFolder.h"
#include "BenchTiming.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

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
#include "common/controls/EntryList.h"
#include "model/MachineData.h"
#include "pages/base/RecordPager.h"
#include "model/ChannelTable.h"
#include "pages/channels/ZoneSettingFrm.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

void FillZone(ZONE_DATA& z, int number, int members, int stride)
{
    std::memset(static_cast<void*>(&z), 0xFF, sizeof z);
    z.in_use = 0;
    const std::string name = "Zone " + std::to_string(number);
    std::fill(std::begin(z.name), std::end(z.name), char16_t{0});
    std::copy(name.begin(), name.end(), z.name);
    z.zone_number = static_cast<std::uint16_t>(number);
    z.member_count = static_cast<std::uint16_t>(members);
    for (int i = 0; i < members; ++i)
        z.members[i] = static_cast<std::uint16_t>(1 + i * stride);
}

// `channels` channels, odd numbers digital and even ones analog; zone 1 holds
// `members` of them spread over the table, zone 2 holds channel 1.
void Fill(CMachineData& md, int channels, int members)
{
    std::memset(static_cast<void*>(md.m_Channels), 0xFF, sizeof md.m_Channels);
    std::memset(md.m_ChannelKinds, 0, sizeof md.m_ChannelKinds);
    for (int n = 1; n <= channels; ++n) {
        const bool digital = n % 2 == 1;
        md.m_ChannelKinds[n - 1] = digital ? 2 : 1;
        if (digital)
            ChannelTable::InitNewDigitalChannel(md, n, n / 2, std::nullopt);
        else
            ChannelTable::InitNewAnalogChannel(md, n, n / 2 - 1, false, std::nullopt);
        const std::string name = "Channel " + std::to_string(n);
        ChannelTable::SetRecordName(md.m_Channels[n - 1], std::u16string(name.begin(), name.end()));
    }
    ChannelTable::RecountKind(md, ChannelTable::Kind::Analog);
    ChannelTable::RecountKind(md, ChannelTable::Kind::Digital);
    for (ZONE_DATA& z : md.m_Zones)
        std::memset(static_cast<void*>(&z), 0xFF, sizeof z);
    FillZone(md.m_Zones[0], 1, members, channels / members);
    FillZone(md.m_Zones[1], 2, 1, 1);
}

std::unique_ptr<CZoneSettingFrm> OpenPage()
{
    auto page = std::make_unique<CZoneSettingFrm>();
    page->resize(1000, 700);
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

    const auto programFolder = MakeBenchProgramFolder("bench_list_pages");
    if (!programFolder)
        return 1;

    g_strRadioModel = u"QV065";  // zones of 128 members
    g_nSignalRegion = 4;
    g_dRadioMinRxFreq = 136.0;
    g_dRadioMaxRxFreq = 174.0;
    std::unique_ptr<CMachineData> md(CMachineData::CreateObject());
    md->SetDefaults();
    g_pMachineData = md.get();

    const int kRuns = BenchRuns(7);
    std::vector<double> open64, open1024, searchType, searchClear, takeAll;
    for (int run = 0; run < kRuns; ++run) {
        Fill(*md, 64, 16);
        std::unique_ptr<CZoneSettingFrm> page;
        open64.push_back(TimeMs([&] { page = OpenPage(); }));
        page.reset();

        Fill(*md, kChannelCapacity, 128);
        open1024.push_back(TimeMs([&] { page = OpenPage(); }));
        if (page->Lists()->Chosen()->Count() != 128 || page->Lists()->Available()->Count() != kChannelCapacity - 128) {
            std::cerr << "unexpected zone page: " << page->Lists()->Chosen()->Count() << " members\n";
            return 1;
        }
        searchType.push_back(TimeMs([&] { page->Lists()->SearchEdit()->setText(QStringLiteral("7")); }));
        searchClear.push_back(TimeMs([&] { page->Lists()->SearchEdit()->setText(QString()); }));
        takeAll.push_back(TimeMs([&] { page->Pager()->InUseCheck()->click(); }));
        if (page->Lists()->Chosen()->Count() != 0 || md->m_Zones[0].in_use != 0xFF
            || page->Lists()->Available()->Count() != kChannelCapacity) {
            std::cerr << "unexpected state after taking all members out\n";
            return 1;
        }
        page.reset();
    }
    g_pMachineData = nullptr;
    std::error_code ec;
    fs::remove_all(*programFolder, ec);

    const double o64 = Median(open64);
    const double o1024 = Median(open1024);
    std::cout << "zone_open_64_ms: " << o64 << "\n";
    std::cout << "zone_open_1024_ms: " << o1024 << "\n";
    std::cout << "search_type_ms: " << Median(searchType) << "\n";
    std::cout << "search_clear_ms: " << Median(searchClear) << "\n";
    std::cout << "take_all_out_ms: " << Median(takeAll) << "\n";
    std::cout << "zone_open_1024_vs_64_ratio: " << (o64 > 0 ? o1024 / o64 : 0.0) << "\n";
    return 0;
}
