// The call pages at capacity, with g_nSignalRegion 4 and the MDC1200
// contacts, the 2-tone contacts and the DTMF call entries filled to 512
// each:
//  - the MDC1200 contact page opened with 512 contacts and with 64
//    (mdc_open_ratio);
//  - Add on a full-looking grid whose identity search runs over every row
//    (the row above holds DFFF and the low identities are all taken);
//  - the analog call list opened with 1,536 calls and with 3 x 64
//    (call_list_ratio).
// Each step runs several times on a fresh configuration; the figures are
// medians in milliseconds, one "name: value" line each. Goals: each step
// below 100 ms, each ratio <= 5.
#include "BenchProgramFolder.h"
#include "BenchTiming.h"

#include <QApplication>
#include <QPushButton>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include <stdlib.h>

#include "common/Globals.h"
#include "common/controls/MSHFlexGrid.h"
#include "model/MachineData.h"
#include "model/NewRecords.h"
#include "pages/signalling/CallListFrm.h"
#include "pages/signalling/MdcContactFrm.h"
#include "pages/signalling/MdcRules.h"
#include "pages/signalling/TwoToneRules.h"

namespace {

namespace fs = std::filesystem;

// `count` MDC1200 contacts (ids 1..count, index in record order; with
// mixedTypes every fourth one a code call), and the 2-tone contacts and DTMF
// call entries full.
void Fill(CMachineData& md, int count, bool mixedTypes = true, int others = 512)
{
    for (int s = 0; s < MdcRules::kSystems; ++s)
        NewMdcSystem(md.m_MdcSystems[s], s);
    std::memset(static_cast<void*>(md.m_MdcContacts), 0xFF, sizeof md.m_MdcContacts);
    std::memset(md.m_MdcContactIndex, 0xFF, sizeof md.m_MdcContactIndex);
    for (int k = 0; k < count; ++k) {
        MdcRules::SetNewContact(md, k, k + 1, k + 1);
        md.m_MdcContacts[k].systemNumber = static_cast<std::uint8_t>(1 + k % MdcRules::kSystems);
        md.m_MdcContacts[k].callType = static_cast<std::uint8_t>(mixedTypes && k % 4 == 3 ? 1 : 0);
    }
    for (int s = 0; s < TwoToneRules::kSystems; ++s)
        NewTwoToneSystem(md.m_TwoToneSystems[s], s);
    for (int n = 1; n <= TwoToneRules::kContacts; ++n)
        TwoToneRules::SetDefaultContact(md, n - 1, n);
    for (int n = others + 1; n <= TwoToneRules::kContacts; ++n)
        md.m_TwoToneContacts[n - 1].contactNumber = 0xFFFF;
    for (int k = 0; k < 512; ++k) {
        DTMF_CALL_DATA& d = md.m_DtmfCallList[k];
        std::memset(&d, 0, sizeof d);
        d.systemNumber = 1;
        std::memcpy(d.code, "12345", 6);
        d.codeLength = 5;
        PutName(d.name, "Call List" + std::to_string(k + 1));
        d.number = static_cast<std::uint16_t>(k + 1);
        d.unusedFlag = k < others ? 0 : 1;
        d.reserved = 0xFF;
    }
}

bool TimeOpen(int count, std::vector<double>& figures, CMachineData& md)
{
    Fill(md, count);
    auto page = std::make_unique<CMdcContactFrm>();
    page->resize(900, 700);
    figures.push_back(TimeMs([&] {
        page->InitialUpdate();
        page->show();
    }));
    if (page->Grid()->Rows() != count + 1) {
        std::cerr << "unexpected grid: " << page->Grid()->Rows() << " rows\n";
        return false;
    }
    return true;
}

// The analog call list with `perFamily` MDC1200 contacts, 2-tone contacts
// and DTMF call entries in use.
bool TimeCallList(int perFamily, std::vector<double>& figures, CMachineData& md)
{
    Fill(md, perFamily, true, perFamily);
    auto page = std::make_unique<CCallListFrm>();
    page->resize(900, 700);
    figures.push_back(TimeMs([&] {
        page->InitialUpdate();
        page->show();
    }));
    // Region 4 lists all three families: 1,536 numbered rows below the header.
    const QString lastCall = page->Grid()->TextMatrix(3 * perFamily, 1);
    if (page->Grid()->Rows() != 1537 || lastCall.isEmpty()
        || !page->Grid()->TextMatrix(3 * perFamily + 1, 1).isEmpty()) {
        std::cerr << "unexpected call list: " << page->Grid()->Rows() << " rows\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);

    const auto programFolder = MakeBenchProgramFolder("bench_call_pages");
    if (!programFolder)
        return 1;

    g_strRadioModel = u"QV465";
    g_nSignalRegion = 4;
    g_dRadioMinRxFreq = 136.0;
    g_dRadioMaxRxFreq = 174.0;
    std::unique_ptr<CMachineData> md(CMachineData::CreateObject());
    md->SetDefaults();
    g_pMachineData = md.get();

    const int kRuns = BenchRuns(7);
    std::vector<double> mdc64, mdc512, mdcAdd, list192, list1536;
    for (int run = 0; run < kRuns; ++run) {
        if (!TimeOpen(64, mdc64, *md) || !TimeOpen(512, mdc512, *md))
            return 1;
        // 511 contacts holding the identities 1..510 and DFFF last: the new
        // identity is searched over every row and is 511.
        Fill(*md, 511, false);
        md->m_MdcContacts[510].callId = MdcRules::kMaxCallId;
        auto page = std::make_unique<CMdcContactFrm>();
        page->resize(900, 700);
        page->InitialUpdate();
        page->show();
        mdcAdd.push_back(TimeMs([&] { page->AddButton()->click(); }));
        if (page->Grid()->Rows() != 513 || md->m_MdcContacts[511].callId != 511) {
            std::cerr << "unexpected add: " << page->Grid()->Rows() << " rows, id "
                      << md->m_MdcContacts[511].callId << "\n";
            return 1;
        }
        if (!TimeCallList(64, list192, *md) || !TimeCallList(512, list1536, *md))
            return 1;
    }
    g_pMachineData = nullptr;
    std::error_code ec;
    fs::remove_all(*programFolder, ec);

    const double m64 = Median(mdc64), m512 = Median(mdc512);
    std::cout << "mdc_open_64_ms: " << m64 << "\n";
    std::cout << "mdc_open_512_ms: " << m512 << "\n";
    std::cout << "mdc_open_ratio: " << (m64 > 0 ? m512 / m64 : 0.0) << "\n";
    std::cout << "mdc_add_search_ms: " << Median(mdcAdd) << "\n";
    const double l192 = Median(list192), l1536 = Median(list1536);
    std::cout << "call_list_192_ms: " << l192 << "\n";
    std::cout << "call_list_1536_ms: " << l1536 << "\n";
    std::cout << "call_list_ratio: " << (l192 > 0 ? l1536 / l192 : 0.0) << "\n";
    return 0;
}
