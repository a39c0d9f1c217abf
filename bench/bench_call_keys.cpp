// The call keys and one-key calls pages with many PDT contacts: both pages
// list every used contact in their contact lists and resolve contacts by
// name. The table holds 64 and 1,024 contacts, and every call key and
// one-key call points at a contact near the end of the table. Printed: the
// open time of each page at both sizes and open_1024_vs_64_ratio (the
// larger page open of the two over its 64-contact time), then at 1,024
// contacts the times of opening a contact cell's list, choosing a contact
// and storing the grid on deactivation. Medians of several runs, in
// milliseconds; goals: ratio <= 5, each step under 100 ms.
#include "BenchProgramFolder.h"
#include "BenchTiming.h"

#include <QApplication>
#include <QComboBox>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>

#include "common/Globals.h"
#include "common/controls/MSHFlexGrid.h"
#include "model/MachineData.h"
#include "pages/base/GridCellEditors.h"
#include "pages/pdt/PdtBaseOneKeyCallFrm.h"
#include "pages/pdt/PdtBaseShortCutFrm.h"

namespace {

namespace fs = std::filesystem;

// count contacts named "Contact k" (call type alternating), and the keys
// pointing at the last ones.
void Fill(CMachineData& md, int count)
{
    std::fill(reinterpret_cast<std::uint8_t*>(md.m_PdtContacts),
              reinterpret_cast<std::uint8_t*>(md.m_PdtContacts) + sizeof md.m_PdtContacts, std::uint8_t{0xFF});
    for (int k = 1; k <= count; ++k) {
        PDT_CONTACT_DATA& c = md.m_PdtContacts[k - 1];
        PutName(c.name, "Contact " + std::to_string(k));
        c.number = static_cast<std::uint32_t>(1000 + k);
        c.call_type = static_cast<std::uint8_t>(k % 2);
        c.slot_number = static_cast<std::uint16_t>(k);
        md.m_PdtContactRows[k - 1] = static_cast<std::uint16_t>(k);
    }
    for (int i = 0; i < 5; ++i) {
        PDT_CALL_KEY_DATA& e = md.m_PdtBaseSettings.call_keys[i];
        e.contact = static_cast<std::uint16_t>(count - i);
        e.call_mode = 1;
        e.message = 0;
    }
    for (int i = 0; i < 10; ++i) {
        PDT_CALL_KEY_DATA& e = md.m_PdtBaseSettings.one_key_calls[i];
        e.contact = static_cast<std::uint16_t>(count - i);
        e.call_mode = 3;
        e.message = 1;
        e.number = 0;
    }
}

template <typename Page>
std::unique_ptr<Page> Open()
{
    auto page = std::make_unique<Page>();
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

    const auto programFolder = MakeBenchProgramFolder("bench_call_keys");
    if (!programFolder)
        return 1;

    g_strRadioModel = u"QV005";
    g_byRadioSubType = 18;
    g_nSignalRegion = 4;
    std::unique_ptr<CMachineData> md(CMachineData::CreateObject());
    md->SetDefaults();
    g_pMachineData = md.get();

    const int kRuns = BenchRuns(7);
    std::vector<double> keys64, keys1024, one64, one1024, list, choose, store;
    for (int run = 0; run < kRuns; ++run) {
        Fill(*md, 64);
        std::unique_ptr<CPdtBaseOneKeyCallFrm> keys;
        std::unique_ptr<CPdtBaseShortCutFrm> one;
        keys64.push_back(TimeMs([&] { keys = Open<CPdtBaseOneKeyCallFrm>(); }));
        keys.reset();
        one64.push_back(TimeMs([&] { one = Open<CPdtBaseShortCutFrm>(); }));
        one.reset();

        Fill(*md, 1024);
        keys1024.push_back(TimeMs([&] { keys = Open<CPdtBaseOneKeyCallFrm>(); }));
        if (keys->Grid()->TextMatrix(1, 1) != QStringLiteral("Contact 1024")) {
            std::cerr << "unexpected call key: " << keys->Grid()->TextMatrix(1, 1).toStdString() << "\n";
            return 1;
        }
        keys.reset();
        one1024.push_back(TimeMs([&] { one = Open<CPdtBaseShortCutFrm>(); }));
        if (one->Grid()->TextMatrix(10, 2) != QStringLiteral("Contact 1015")) {
            std::cerr << "unexpected one-key call: " << one->Grid()->TextMatrix(10, 2).toStdString() << "\n";
            return 1;
        }

        // The contact list of row 1, then the choice of the 1,000th contact.
        list.push_back(TimeMs([&] { one->OnGridClick(1, one->ContactCol()); }));
        QComboBox* combo = one->CellEditors()->ListEditor();
        if (combo->count() != 1025) {
            std::cerr << "unexpected contact list: " << combo->count() << " entries\n";
            return 1;
        }
        const int index = combo->findText(QStringLiteral("Contact 1000"));
        choose.push_back(TimeMs([&] {
            combo->setCurrentIndex(index);
            emit combo->activated(index);
        }));
        store.push_back(TimeMs([&] { one->PageDeactivated(); }));
        if (md->m_PdtBaseSettings.one_key_calls[0].contact != 1000) {
            std::cerr << "unexpected stored contact: " << md->m_PdtBaseSettings.one_key_calls[0].contact << "\n";
            return 1;
        }
        one.reset();
    }
    g_pMachineData = nullptr;
    std::error_code ec;
    fs::remove_all(*programFolder, ec);

    const double k64 = Median(keys64);
    const double k1024 = Median(keys1024);
    const double o64 = Median(one64);
    const double o1024 = Median(one1024);
    std::cout << "call_keys_open_64_ms: " << k64 << "\n";
    std::cout << "call_keys_open_1024_ms: " << k1024 << "\n";
    std::cout << "one_key_calls_open_64_ms: " << o64 << "\n";
    std::cout << "one_key_calls_open_1024_ms: " << o1024 << "\n";
    const double ratioKeys = k64 > 0 ? k1024 / k64 : 0.0;
    const double ratioOne = o64 > 0 ? o1024 / o64 : 0.0;
    std::cout << "open_1024_vs_64_ratio: " << std::max(ratioKeys, ratioOne) << "\n";
    std::cout << "contact_list_open_1024_ms: " << Median(list) << "\n";
    std::cout << "contact_choose_1024_ms: " << Median(choose) << "\n";
    std::cout << "store_on_deactivation_1024_ms: " << Median(store) << "\n";
    return 0;
}
