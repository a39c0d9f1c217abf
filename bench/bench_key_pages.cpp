// The shortcut keys page with full tables: 512 digital contacts, 512 2-tone
// contacts, 512 DTMF entries and 1,024 status messages in use, and with 64 of
// each. Opening the page and running RefreshTargetLists once are each timed
// several times on a fresh page; the figures are medians in milliseconds. One
// "name: value" line per figure; shortcut_open_full_vs_64_ratio is the
// scaling figure (goal <= 5), each step's goal is below 100 ms.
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

#include "BenchTiming.h"
#include "common/Globals.h"
#include "common/LangText.h"
#include "model/MachineData.h"
#include "pages/general/KeyTargetPage.h"
#include "pages/general/KeySetShortCutFrm.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// n entries of each table in use; the keys use every kind of list.
void Fill(CMachineData& md, int n)
{
    // Clears what an earlier, larger fill left behind: after 512 entries, a fill of 64 must not
    // find the other 448 still in use.
    std::memset(md.m_DigitalContacts, 0xFF, sizeof md.m_DigitalContacts);
    std::memset(md.m_TwoToneContacts, 0xFF, sizeof md.m_TwoToneContacts);
    std::memset(md.m_DmrStatusNumbers, 0xFF, sizeof md.m_DmrStatusNumbers);
    std::memset(md.m_QuickTexts, 0, sizeof md.m_QuickTexts);
    // Only the flag is reset, which is enough to take an entry out of use; the other fields keep
    // their contents.
    for (auto& d : md.m_DtmfCallList)
        d.unusedFlag = 0xFF;
    for (int i = 0; i < n; ++i) {
        DIGITAL_CONTACT_DATA& c = md.m_DigitalContacts[i];
        PutName(c.name, "Contact " + std::to_string(i + 1));
        // Alternates call types 0 and 1, so both occur equally often among the contacts.
        c.call_type = static_cast<std::uint8_t>(i % 2);
        c.entry_number = static_cast<std::uint16_t>(i + 1);
        PutName(md.m_TwoToneContacts[i].name, "Tone " + std::to_string(i + 1));
        md.m_TwoToneContacts[i].contactNumber = static_cast<std::uint16_t>(i + 1);
        md.m_DtmfCallList[i].unusedFlag = 0;
    }
    // Twice as many status messages as contacts: 128 for n = 64 and 1,024 for n = 512.
    for (int i = 0; i < 2 * n; ++i) {
        md.m_DmrStatusNumbers[i] = static_cast<std::uint16_t>(i + 1);
        PutName(md.m_DmrStatusMessages[i].text, "Status " + std::to_string(i + 1));
    }
    KEY_SETTINGS_DATA& k = md.m_Keys;
    // Read together with `modes`, index by index. Key 0 has type 1 with option 3, which lists the
    // status messages, and key 3 has type 4, which lists the 2-tone contacts; main checks these
    // two, so changing either entry means changing that check.
    const int kinds[9] = {1, 1, 1, 4, 4, 5, 5, 1, 1};
    const int modes[9] = {3, 3, 3, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0};
    for (int i = 0; i < 9; ++i) {
        k.shortcut_type[i] = static_cast<std::uint8_t>(kinds[i]);
        k.shortcut_option[i] = static_cast<std::uint8_t>(modes[i]);
        // The middle of the table, 32 or 256, so the target is a number within the entries in use.
        k.shortcut_target[i] = static_cast<std::uint16_t>(n / 2);
        k.shortcut_value[i] = static_cast<std::uint16_t>(128 + n);
    }
}

// The construction is part of what the caller times here, together with the filling and showing.
// The caller owns the page, so it can go on to time a refresh on it.
std::unique_ptr<CKeySetShortCutFrm> OpenPage()
{
    auto page = std::make_unique<CKeySetShortCutFrm>();
    page->resize(1000, 700);
    page->InitialUpdate();
    page->show();
    return page;
}

} // namespace

// Opens the page and refreshes it at both sizes in each run, on one configuration that Fill
// rewrites in between. The figures are printed only after all runs have passed the check on the
// full lists.
int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);

    // A writable array, because mkdtemp replaces the X characters in place; afterwards it holds
    // the name of the folder made.
    char pattern[] = "/tmp/bench_key_pages-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        std::cerr << "cannot make a temporary folder\n";
        return 1;
    }
    const fs::path dir = pattern;
    std::error_code ec;
    // The result in ec is not looked at, so a failed copy does not stop the bench.
    fs::copy_file(fs::path(RADIO_RESOURCES_DIR) / "language(005).sys", dir / "language(005).sys", ec);
    g_AppDir = dir.u16string();
    g_LangOffset = kLangOffsetEnglish;
    g_strRadioModel = u"QV005";
    g_nSignalRegion = 1;
    std::unique_ptr<CMachineData> md(CMachineData::CreateObject());
    md->SetDefaults();
    // The global only borrows the configuration; md keeps ownership and must outlive every page.
    g_pMachineData = md.get();

    const int kRuns = BenchRuns(7);
    std::vector<double> open64, openFull, refresh64, refreshFull;
    for (int run = 0; run < kRuns; ++run) {
        Fill(*md, 64);
        // Declared outside the timed lambdas so that the page lives on from the opening to the
        // refresh, which is therefore timed on lists that are already filled.
        std::unique_ptr<CKeySetShortCutFrm> page;
        open64.push_back(TimeMs([&] { page = OpenPage(); }));
        refresh64.push_back(TimeMs([&] { page->RefreshTargetLists(); }));
        page.reset();

        Fill(*md, 512);
        openFull.push_back(TimeMs([&] { page = OpenPage(); }));
        refreshFull.push_back(TimeMs([&] { page->RefreshTargetLists(); }));
        // Shows that the large figures were taken on full lists: 2 * 512 messages for key 0 and
        // 512 2-tone contacts for key 3.
        if (page->Box(CKeyTargetPage::kKeyIds[0].message)->count() != 1024
            || page->Box(CKeyTargetPage::kKeyIds[3].target)->count() != 512) {
            std::cerr << "unexpected shortcut page lists: "
                      << page->Box(CKeyTargetPage::kKeyIds[0].message)->count() << " messages, "
                      << page->Box(CKeyTargetPage::kKeyIds[3].target)->count() << " 2-tone contacts\n";
            return 1;
        }
        // Destroyed before the next run refills the tables, and outside the timings.
        page.reset();
    }
    g_pMachineData = nullptr;
    fs::remove_all(dir, ec);

    const double o64 = Median(open64);
    const double oFull = Median(openFull);
    std::cout << "shortcut_open_64_ms: " << o64 << "\n";
    std::cout << "shortcut_open_full_ms: " << oFull << "\n";
    std::cout << "refresh_64_ms: " << Median(refresh64) << "\n";
    std::cout << "refresh_full_ms: " << Median(refreshFull) << "\n";
    // The tables grow 8 times between the two sizes, so a ratio near 8 would mean a cost
    // proportional to the entries. The guard avoids a division by a zero median.
    std::cout << "shortcut_open_full_vs_64_ratio: " << (o64 > 0 ? oFull / o64 : 0.0) << "\n";
    return 0;
}
