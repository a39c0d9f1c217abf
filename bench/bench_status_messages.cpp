// The DMR status message page at capacity: opening it with 1,024 entries
// and with 64, typing one character into a filter and clearing it, adding
// the 1,024th entry where the next-free search has to scan (the number after
// the last row is taken), and deleting an entry. Each step runs several
// times on a fresh configuration; the figures are medians in milliseconds.
// One "name: value" line per figure; status_open_ratio is the scaling figure
// (goal <= 5), each step's goal is below 100 ms.
#include "BenchProgramFolder.h"
#include "BenchTiming.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>

#include "common/Globals.h"
#include "common/controls/MSHFlexGrid.h"
#include "model/MachineData.h"
#include "pages/base/GridFilterRow.h"
#include "pages/messages/DigitalDmrStatusMsgFrm.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// `count` entries; entry k has status number k - 1 and sits at row k. With
// a gap, entry `gap` is left free (the slot Add takes) and the numbers run
// on, so the number after the last row is taken.
void FillStatus(CMachineData& md, int count, int gap)
{
    for (auto& m : md.m_DmrStatusMessages)
        std::fill(std::begin(m.text), std::end(m.text), char16_t{0});
    std::fill(std::begin(md.m_DmrStatusCodes), std::end(md.m_DmrStatusCodes), std::uint16_t{0xFFFF});
    std::fill(std::begin(md.m_DmrStatusNumbers), std::end(md.m_DmrStatusNumbers), std::uint16_t{0xFFFF});
    std::fill(std::begin(md.m_DmrStatusIndex), std::end(md.m_DmrStatusIndex), std::uint16_t{0xFFFF});
    int row = 0;
    for (int k = 1; k <= count + (gap > 0 ? 1 : 0); ++k) {
        if (k == gap)
            continue;
        const std::string text = "Status text " + std::to_string(k);
        std::copy(text.begin(), text.end(), md.m_DmrStatusMessages[k - 1].text);
        ++row;
        // The last row holds 1022, and 1023 is taken by the first row.
        md.m_DmrStatusCodes[k - 1] = static_cast<std::uint16_t>(row == 1 ? 1023 : row - 1);
        md.m_DmrStatusNumbers[k - 1] = static_cast<std::uint16_t>(k);
        md.m_DmrStatusIndex[k - 1] = static_cast<std::uint16_t>(row);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);

    const auto programFolder = MakeBenchProgramFolder("bench_status_messages");
    if (!programFolder)
        return 1;

    g_strRadioModel = u"QV465";
    g_nSignalRegion = 4;
    std::unique_ptr<CMachineData> md(CMachineData::CreateObject());
    md->SetDefaults();
    g_pMachineData = md.get();

    const int kRuns = BenchRuns(7);
    std::vector<double> open64, open1024, filter, add, del;
    for (int run = 0; run < kRuns; ++run) {
        FillStatus(*md, 64, 0);
        auto page = std::make_unique<CDigitalDmrStatusMsgFrm>();
        page->resize(1000, 700);
        open64.push_back(TimeMs([&] {
            page->InitialUpdate();
            page->show();
        }));
        page.reset();

        FillStatus(*md, 1024, 0);
        page = std::make_unique<CDigitalDmrStatusMsgFrm>();
        page->resize(1000, 700);
        open1024.push_back(TimeMs([&] {
            page->InitialUpdate();
            page->show();
        }));
        if (page->Grid()->Rows() != 1025) {
            std::cerr << "unexpected status page: " << page->Grid()->Rows() << " rows\n";
            return 1;
        }
        filter.push_back(TimeMs([&] {
            page->Filter()->SetFilterText(1, QStringLiteral("7"));
            page->Filter()->SetFilterText(1, QString());
        }));
        if (page->Grid()->Rows() != 1025) {
            std::cerr << "unexpected rows after the filter: " << page->Grid()->Rows() << "\n";
            return 1;
        }
        page.reset();

        // 1,023 entries with slot 500 free: Add makes the 1,024th.
        FillStatus(*md, 1023, 500);
        page = std::make_unique<CDigitalDmrStatusMsgFrm>();
        page->resize(1000, 700);
        page->InitialUpdate();
        page->show();
        add.push_back(TimeMs([&] { page->AddRow(); }));
        if (page->RecordCount() != 1024 || md->m_DmrStatusNumbers[499] != 500 || md->m_DmrStatusCodes[499] != 0) {
            std::cerr << "unexpected state after the add: " << md->m_DmrStatusCodes[499] << "\n";
            return 1;
        }
        page->Grid()->SetRow(10);
        del.push_back(TimeMs([&] { page->DeleteRow(); }));
        if (page->RecordCount() != 1023) {
            std::cerr << "unexpected state after the delete\n";
            return 1;
        }
        page.reset();
    }
    g_pMachineData = nullptr;
    std::error_code ec;
    fs::remove_all(*programFolder, ec);

    const double o64 = Median(open64);
    const double o1024 = Median(open1024);
    std::cout << "status_open_64_ms: " << o64 << "\n";
    std::cout << "status_open_1024_ms: " << o1024 << "\n";
    std::cout << "status_filter_type_and_clear_ms: " << Median(filter) << "\n";
    std::cout << "status_add_1024th_ms: " << Median(add) << "\n";
    std::cout << "status_delete_ms: " << Median(del) << "\n";
    std::cout << "status_open_ratio: " << (o64 > 0 ? o1024 / o64 : 0.0) << "\n";
    return 0;
}
