// The miscellaneous settings page with 512 digital contacts and 1,024 status
// messages in use, and with 64 of each: opening the page and running
// RefillContactCombos once; and the character string dialog opened over a
// reference file of 1,000 strings and of 64. Each step is timed several
// times on a fresh page or dialog; the figures are medians in milliseconds.
// One "name: value" line per figure; misc_full_vs_64_ratio and
// strings_1000_vs_64_ratio are the scaling figures (goal <= 5), each step's
// goal is below 100 ms.
#include <QApplication>
#include <QComboBox>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>

#include "BenchTiming.h"
#include "common/Globals.h"
#include "common/LangText.h"
#include "common/controls/MSHFlexGrid.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/general/CharacterStringDlg.h"
#include "pages/general/GenMiscellaneousFrm.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// n contacts and 2n status messages in use.
void Fill(CMachineData& md, int n)
{
    std::memset(md.m_DigitalContacts, 0xFF, sizeof md.m_DigitalContacts);
    std::memset(md.m_DmrStatusNumbers, 0xFF, sizeof md.m_DmrStatusNumbers);
    for (int i = 0; i < n; ++i) {
        PutName(md.m_DigitalContacts[i].name, "Contact " + std::to_string(i + 1));
        md.m_DigitalContacts[i].entry_number = static_cast<std::uint16_t>(i + 1);
    }
    for (int i = 0; i < 2 * n; ++i) {
        md.m_DmrStatusNumbers[i] = static_cast<std::uint16_t>(i + 1);
        PutName(md.m_DmrStatusMessages[i].text, "Status " + std::to_string(i + 1));
    }
    md.m_GeneralSettings.status_contact_a = static_cast<std::uint16_t>(n);
    md.m_GeneralSettings.status_msg_b = static_cast<std::uint16_t>(2 * n);
}

void WriteReference(const fs::path& file, int count)
{
    std::u16string text;
    // Rows 20, 145, 146 and 460 are never shown: write enough rows for count.
    int shown = 0;
    for (int i = 1; shown < count; ++i) {
        if (i != 20 && i != 145 && i != 146 && i != 460)
            ++shown;
        const std::string line = "Reference string " + std::to_string(i) + "\t" + std::to_string(8 + i % 20) + "\n";
        text.append(line.begin(), line.end());
    }
    std::ofstream out(file, std::ios::binary);
    out.write("\xFF\xFE", 2);
    for (char16_t c : text) {
        const char bytes[2] = {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
        out.write(bytes, 2);
    }
}

std::unique_ptr<CGenMiscellaneousFrm> OpenPage()
{
    auto page = std::make_unique<CGenMiscellaneousFrm>();
    page->resize(900, 700);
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

    char pattern[] = "/tmp/bench_general_pages-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        std::cerr << "cannot make a temporary folder\n";
        return 1;
    }
    const fs::path dir = pattern;
    std::error_code ec;
    fs::copy_file(fs::path(RADIO_RESOURCES_DIR) / "language(005).sys", dir / "language(005).sys", ec);
    // An installed language file is not one changed a moment ago (such a
    // file is read afresh on every lookup).
    fs::last_write_time(dir / "language(005).sys", fs::file_time_type::clock::now() - std::chrono::hours(1), ec);
    g_AppDir = dir.u16string();
    g_LangOffset = kLangOffsetEnglish;
    g_strRadioModel = u"QV005";
    g_byRadioSubType = 4;
    g_nSignalRegion = 4;
    std::unique_ptr<CMachineData> md(CMachineData::CreateObject());
    md->SetDefaults();
    g_pMachineData = md.get();

    const int kRuns = BenchRuns(7);
    std::vector<double> open64, openFull, refill64, refillFull, strings64, strings1000;
    for (int run = 0; run < kRuns; ++run) {
        Fill(*md, 64);
        std::unique_ptr<CGenMiscellaneousFrm> page;
        open64.push_back(TimeMs([&] { page = OpenPage(); }));
        refill64.push_back(TimeMs([&] { page->RefillContactCombos(); }));
        page.reset();

        Fill(*md, 512);
        openFull.push_back(TimeMs([&] { page = OpenPage(); }));
        refillFull.push_back(TimeMs([&] { page->RefillContactCombos(); }));
        const auto* contacts = Form::Ctl<QComboBox>(page.get(), CGenMiscellaneousFrm::kIdOnContact);
        const auto* status = Form::Ctl<QComboBox>(page.get(), CGenMiscellaneousFrm::kIdOffStatus);
        if (contacts == nullptr || status == nullptr || contacts->count() != 512 || status->count() != 1024) {
            std::cerr << "unexpected miscellaneous page lists\n";
            return 1;
        }
        page.reset();

        for (const auto& [count, times] : {std::pair{64, &strings64}, std::pair{1000, &strings1000}}) {
            WriteReference(dir / "CharacterString.csv", count);
            std::unique_ptr<CCharacterStringDlg> dialog;
            times->push_back(TimeMs([&] {
                dialog = std::make_unique<CCharacterStringDlg>();
                dialog->show();
            }));
            if (dialog->Grid()->Rows() != count + 1) {
                std::cerr << "unexpected string count " << dialog->Grid()->Rows() - 1 << "\n";
                return 1;
            }
        }
    }
    g_pMachineData = nullptr;
    fs::remove_all(dir, ec);

    const double o64 = Median(open64);
    const double oFull = Median(openFull);
    const double s64 = Median(strings64);
    const double s1000 = Median(strings1000);
    std::cout << "misc_open_64_ms: " << o64 << "\n";
    std::cout << "misc_open_full_ms: " << oFull << "\n";
    std::cout << "misc_refill_64_ms: " << Median(refill64) << "\n";
    std::cout << "misc_refill_full_ms: " << Median(refillFull) << "\n";
    std::cout << "strings_64_ms: " << s64 << "\n";
    std::cout << "strings_1000_ms: " << s1000 << "\n";
    std::cout << "misc_full_vs_64_ratio: " << (o64 > 0 ? oFull / o64 : 0.0) << "\n";
    std::cout << "strings_1000_vs_64_ratio: " << (s64 > 0 ? s1000 / s64 : 0.0) << "\n";
    return 0;
}
