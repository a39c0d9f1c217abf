// The 2-tone and 5-tone contact pages at capacity: opening each with 512
// contacts and with 64, and typing one character into a 2-tone contact
// filter, then clearing it; switching a 5-tone telegram off while every
// personality, emergency system, contact, acknowledge entry and key names it.
// Each step runs several times on a fresh
// configuration; the figures are medians in milliseconds. One "name: value"
// line per figure; the ratios are the scaling figures (goal <= 5), each
// step's goal is below 100 ms.
#include "BenchProgramFolder.h"
#include "BenchTiming.h"

#include <QApplication>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <memory>
#include <vector>

#include <stdlib.h>

#include "common/Globals.h"
#include "common/controls/MSHFlexGrid.h"
#include "model/MachineData.h"
#include "model/NewRecords.h"
#include "model/SignallingRefs.h"
#include "pages/base/GridFilterRow.h"
#include "pages/signalling/5TContactFrm.h"
#include "pages/signalling/FiveToneRules.h"
#include "pages/signalling/2TContactFrm.h"
#include "pages/signalling/TwoToneRules.h"

namespace {

namespace fs = std::filesystem;
namespace Rules = TwoToneRules;

// `count` contacts in each table, positions in slot order, the 2-tone ones
// spread over the eight systems.
void Fill(CMachineData& md, int count)
{
    for (int s = 0; s < Rules::kSystems; ++s)
        NewTwoToneSystem(md.m_TwoToneSystems[s], s);
    std::memset(static_cast<void*>(md.m_TwoToneContacts), 0xFF, sizeof md.m_TwoToneContacts);
    std::memset(md.m_TwoToneContactIndex, 0xFF, sizeof md.m_TwoToneContactIndex);
    std::memset(static_cast<void*>(md.m_FiveToneContacts), 0xFF, sizeof md.m_FiveToneContacts);
    std::memset(md.m_FiveToneContactIndex, 0xFF, sizeof md.m_FiveToneContactIndex);
    for (int n = 1; n <= count; ++n) {
        Rules::SetDefaultContact(md, n - 1, n);
        md.m_TwoToneContacts[n - 1].systemNumber = static_cast<std::uint8_t>(1 + (n - 1) % Rules::kSystems);
        md.m_TwoToneContacts[n - 1].toneMode = static_cast<std::uint8_t>(n % 2);
        Rules::SetDefaultFiveToneContact(md, n - 1, n);
    }
}

// Telegrams 1 and 2 in use, every telegram reference naming 2.
void FillTelegramReferences(CMachineData& md)
{
    namespace Five = FiveToneRules;
    std::memset(static_cast<void*>(md.m_FiveToneTelegrams), 0xFF, sizeof md.m_FiveToneTelegrams);
    Five::StartTelegram(md.m_FiveToneTelegrams[0], md);
    Five::StartTelegram(md.m_FiveToneTelegrams[1], md);
    for (PERSONALITY_DATA& p : md.m_Personalities) {
        p.pttTelegram = 2;
        p.pttSecondTelegram = 2;
        for (std::uint8_t& key : p.keyTelegram)
            key = 2;
        p.extraTelegram1 = 2;
        p.extraTelegram2 = 2;
    }
    for (EMERGENCY_SYSTEM_DATA& e : md.m_FiveToneEmergency)
        e.telegram = 2;
    for (FIVE_TONE_CONTACT_DATA& c : md.m_FiveToneContacts)
        c.telegram = 2;
    for (FIVE_TONE_AUTO_ACK_DATA& a : md.m_FiveToneAutoAck)
        a.telegram = 2;
    KEY_SETTINGS_DATA& keys = md.m_Keys;
    for (std::size_t i = 0; i < std::size(keys.call_type); ++i) {
        keys.call_type[i] = Five::kTelegramKeyType;
        keys.call_target[i] = 2;
    }
    for (std::size_t i = 0; i < std::size(keys.shortcut_type); ++i) {
        keys.shortcut_type[i] = Five::kTelegramKeyType;
        keys.shortcut_target[i] = 2;
    }
}

// Every reference switched over to telegram 1 (or cleared where the rule
// clears it).
bool TelegramReferencesMoved(const CMachineData& md)
{
    for (const PERSONALITY_DATA& p : md.m_Personalities) {
        if (p.pttTelegram != 1 || p.pttSecondTelegram != 0 || p.extraTelegram1 != 0 || p.extraTelegram2 != 0)
            return false;
        for (std::uint8_t key : p.keyTelegram)
            if (key != 1)
                return false;
    }
    for (const EMERGENCY_SYSTEM_DATA& e : md.m_FiveToneEmergency)
        if (e.telegram != 1)
            return false;
    for (const FIVE_TONE_CONTACT_DATA& c : md.m_FiveToneContacts)
        if (c.telegram != 1)
            return false;
    for (const FIVE_TONE_AUTO_ACK_DATA& a : md.m_FiveToneAutoAck)
        if (a.telegram != 1)
            return false;
    for (std::uint16_t target : md.m_Keys.call_target)
        if (target != 1)
            return false;
    for (std::uint16_t target : md.m_Keys.shortcut_target)
        if (target != 1)
            return false;
    return md.m_FiveToneTelegrams[1].unusedFlag == 0xFF;
}

template <typename Page>
bool TimeOpen(int count, std::vector<double>& figures, CMachineData& md)
{
    Fill(md, count);
    auto page = std::make_unique<Page>();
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

} // namespace

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);

    const auto programFolder = MakeBenchProgramFolder("bench_tone_pages");
    if (!programFolder)
        return 1;

    g_strRadioModel = u"QV465";
    g_nSignalRegion = 2;
    g_dRadioMinRxFreq = 136.0;
    g_dRadioMaxRxFreq = 174.0;
    std::unique_ptr<CMachineData> md(CMachineData::CreateObject());
    md->SetDefaults();
    g_pMachineData = md.get();

    const int kRuns = BenchRuns(7);
    std::vector<double> two64, two512, five64, five512, filterType, filterClear, telegramOff;
    for (int run = 0; run < kRuns; ++run) {
        if (!TimeOpen<C2TContactFrm>(64, two64, *md) || !TimeOpen<C2TContactFrm>(512, two512, *md)
            || !TimeOpen<C5TContactFrm>(64, five64, *md) || !TimeOpen<C5TContactFrm>(512, five512, *md))
            return 1;
        // One character typed into the name filter over 512 contacts, then
        // cleared again.
        Fill(*md, 512);
        auto page = std::make_unique<C2TContactFrm>();
        page->resize(900, 700);
        page->InitialUpdate();
        page->show();
        filterType.push_back(TimeMs([&] { page->Filter()->SetFilterText(1, QStringLiteral("7")); }));
        const int shown = page->Grid()->Rows();
        filterClear.push_back(TimeMs([&] { page->Filter()->SetFilterText(1, QString()); }));
        if (shown >= 513 || shown <= 1 || page->Grid()->Rows() != 513) {
            std::cerr << "unexpected filter result: " << shown << " rows\n";
            return 1;
        }
        // Telegram 2 switched off with 64 personalities, 32 emergency
        // systems, 512 contacts, 16 acknowledge entries and every key
        // naming it.
        Fill(*md, 512);
        FillTelegramReferences(*md);
        bool switched = false;
        telegramOff.push_back(TimeMs([&] { switched = !SignallingRefs::SwitchFiveToneTelegramOff(*md, 2).Empty(); }));
        if (!switched || !TelegramReferencesMoved(*md)) {
            std::cerr << "telegram switch-off left references behind\n";
            return 1;
        }
    }
    g_pMachineData = nullptr;
    std::error_code ec;
    fs::remove_all(*programFolder, ec);

    const double t64 = Median(two64), t512 = Median(two512);
    const double f64 = Median(five64), f512 = Median(five512);
    std::cout << "two_tone_open_64_ms: " << t64 << "\n";
    std::cout << "two_tone_open_512_ms: " << t512 << "\n";
    std::cout << "two_tone_open_ratio: " << (t64 > 0 ? t512 / t64 : 0.0) << "\n";
    std::cout << "five_tone_open_64_ms: " << f64 << "\n";
    std::cout << "five_tone_open_512_ms: " << f512 << "\n";
    std::cout << "five_tone_open_ratio: " << (f64 > 0 ? f512 / f64 : 0.0) << "\n";
    std::cout << "two_tone_filter_type_ms: " << Median(filterType) << "\n";
    std::cout << "two_tone_filter_clear_ms: " << Median(filterClear) << "\n";
    std::cout << "telegram_switch_off_ms: " << Median(telegramOff) << "\n";
    return 0;
}
