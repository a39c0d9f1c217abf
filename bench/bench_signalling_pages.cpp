// The signalling pages at capacity: opening the digital emergency page with
// 1,024 digital channels and with 64, each calling one of 512 group
// contacts, with the 32 systems in use, and reloading it through the
// channel upkeep after a digital channel was deleted. Each step runs several
// times on a fresh configuration; the figures are medians in milliseconds.
// The contact page in PDT numbering: opening it with 512 contacts and with
// 64, and adding a group contact whose number has to step over the ids of
// every row already shown.
// One "name: value" line per figure; the ratios are the scaling figures
// (goal <= 5), each step's goal is below 100 ms.
#include "BenchProgramFolder.h"
#include "BenchTiming.h"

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

#include "common/Globals.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "model/ChannelTable.h"
#include "model/ChannelRefs.h"
#include "pages/contacts/DigitalPdtContactFrm.h"
#include "pages/contacts/PdtContactRules.h"
#include "pages/signalling/EmerDigitalFrm.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

template <typename T>
void FillFF(T& value)
{
    std::memset(static_cast<void*>(&value), 0xFF, sizeof value);
}

template <std::size_t N>
void SetName(char16_t (&name)[N], const std::string& text)
{
    std::fill(std::begin(name), std::end(name), char16_t{0});
    std::copy(text.begin(), text.end(), name);
}

// 512 group contacts, `channels` digital channels calling them in turn, the
// 32 emergency systems in use, system k reverting to channel k + 1.
void Fill(CMachineData& md, int channels)
{
    for (auto& c : md.m_DigitalContacts)
        FillFF(c);
    for (int k = 1; k <= 512; ++k) {
        DIGITAL_CONTACT_DATA& c = md.m_DigitalContacts[k - 1];
        SetName(c.name, "Group " + std::to_string(k));
        c.call_id = static_cast<std::uint32_t>(k);
        c.call_type = 1;
        c.entry_number = static_cast<std::uint16_t>(k);
    }
    std::memset(static_cast<void*>(md.m_Channels), 0xFF, sizeof md.m_Channels);
    std::memset(md.m_ChannelKinds, 0, sizeof md.m_ChannelKinds);
    for (int n = 1; n <= channels; ++n) {
        md.m_ChannelKinds[n - 1] = 2;
        ChannelTable::InitNewDigitalChannel(md, n, n - 1, std::nullopt);
        ChannelTable::SetRecordName(md.m_Channels[n - 1], u"D" + std::u16string(1, char16_t(u'0' + n % 10)));
        md.m_Channels[n - 1].contactIndex = static_cast<std::uint16_t>(1 + (n - 1) % 512);
        md.m_Channels[n - 1].rxOnly = 0;
    }
    ChannelTable::RecountKind(md, ChannelTable::Kind::Digital);
    for (int e = 0; e < 32; ++e) {
        EMERGENCY_SYSTEM_DATA& s = md.m_DigitalEmergency[e];
        std::memset(&s, 0, sizeof s);
        SetName(s.name, "Sys " + std::to_string(e + 1));
        s.unusedFlag = 0;
        s.number = static_cast<std::uint8_t>(e + 1);
        s.alarmType = 2;
        s.countA = 15;
        s.secondsA = 10;
        s.revertChannel = static_cast<std::uint16_t>(e + 2);
    }
}

std::u16string NumberText(std::uint64_t id)
{
    const std::string text = std::to_string(id);
    return std::u16string(text.begin(), text.end());
}

// `count` group contacts in PDT numbering. The first rows hold the group
// numbers after 80020900 in turn and the last row 80020900 itself, so a
// contact added after it steps over every number shown.
void FillPdtContacts(CMachineData& md, int count)
{
    for (auto& c : md.m_DigitalContacts)
        FillFF(c);
    std::fill(std::begin(md.m_DigitalContactIndex), std::end(md.m_DigitalContactIndex), std::uint16_t{0xFFFF});
    std::u16string previous = u"80020900";
    for (int k = 1; k <= count; ++k) {
        std::uint64_t id = PdtContactRules::kFirstGroupNumber;
        if (k < count) {
            id = PdtContactRules::NextGroupNumber(&previous, [](std::uint64_t) { return false; });
            previous = NumberText(id);
        }
        DIGITAL_CONTACT_DATA& c = md.m_DigitalContacts[k - 1];
        SetName(c.name, std::to_string(id));
        c.call_id = static_cast<std::uint32_t>(id);
        c.call_type = 1;
        c.entry_number = static_cast<std::uint16_t>(k);
        md.m_DigitalContactIndex[k - 1] = static_cast<std::uint16_t>(k);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);

    const auto programFolder = MakeBenchProgramFolder("bench_signalling_pages");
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
    std::vector<double> open64, open1024, reload;
    for (int run = 0; run < kRuns; ++run) {
        for (const auto& [channels, figures] : {std::pair{64, &open64}, std::pair{1024, &open1024}}) {
            Fill(*md, channels);
            auto page = std::make_unique<CEmerDigitalFrm>();
            page->resize(900, 700);
            figures->push_back(TimeMs([&] {
                page->InitialUpdate();
                page->show();
            }));
            auto* revert = Form::Ctl<QComboBox>(page.get(), CEmerDigitalFrm::kIdRevert);
            if (revert->count() != channels + 1) {
                std::cerr << "unexpected revert list: " << revert->count() << " entries\n";
                return 1;
            }
            if (channels != 1024)
                continue;
            // Channel 2 goes; system 1 reverted to it and is repointed; the
            // open page watches the tables and reloads.
            reload.push_back(TimeMs([&] {
                NotifyModelChanges(ChannelRefs::DeleteChannel(*md, ChannelTable::Kind::Digital, 2).changed);
            }));
            if (revert->count() != channels || md->m_DigitalEmergency[0].revertChannel == 2) {
                std::cerr << "unexpected state after the deletion\n";
                return 1;
            }
        }
    }

    // The contact page in PDT numbering.
    md->m_DigitalSignalling.digitalProtocol = 1;
    std::vector<double> pdtOpen64, pdtOpen512, pdtAdd;
    for (int run = 0; run < kRuns; ++run) {
        for (const auto& [contacts, figures] : {std::pair{64, &pdtOpen64}, std::pair{512, &pdtOpen512}}) {
            FillPdtContacts(*md, contacts);
            auto page = std::make_unique<CDigitalPdtContactFrm>();
            page->resize(900, 700);
            figures->push_back(TimeMs([&] {
                page->InitialUpdate();
                page->show();
            }));
            if (page->ContactCount() != contacts) {
                std::cerr << "unexpected contact count: " << page->ContactCount() << "\n";
                return 1;
            }
        }
        FillPdtContacts(*md, 511);
        auto page = std::make_unique<CDigitalPdtContactFrm>();
        page->resize(900, 700);
        page->InitialUpdate();
        page->show();
        pdtAdd.push_back(TimeMs([&] { page->AddContact(); }));
        // 511 numbers from 80020900 on are shown: the new one is the next.
        std::u16string last = u"80020900";
        for (int i = 0; i < 511; ++i) {
            const std::uint64_t id = PdtContactRules::NextGroupNumber(&last, [](std::uint64_t) { return false; });
            last = NumberText(id);
        }
        if (page->ContactCount() != 512 || NumberText(md->m_DigitalContacts[511].call_id) != last) {
            std::cerr << "unexpected added contact: " << md->m_DigitalContacts[511].call_id << "\n";
            return 1;
        }
    }

    g_pMachineData = nullptr;
    std::error_code ec;
    fs::remove_all(*programFolder, ec);

    const double o64 = Median(open64);
    const double o1024 = Median(open1024);
    std::cout << "emergency_open_64_ms: " << o64 << "\n";
    std::cout << "emergency_open_1024_ms: " << o1024 << "\n";
    std::cout << "emergency_reload_after_channel_delete_ms: " << Median(reload) << "\n";
    std::cout << "emergency_open_ratio: " << (o64 > 0 ? o1024 / o64 : 0.0) << "\n";
    const double p64 = Median(pdtOpen64);
    const double p512 = Median(pdtOpen512);
    std::cout << "pdt_contact_open_64_ms: " << p64 << "\n";
    std::cout << "pdt_contact_open_512_ms: " << p512 << "\n";
    std::cout << "pdt_contact_add_stepping_ms: " << Median(pdtAdd) << "\n";
    std::cout << "pdt_contact_open_ratio: " << (p64 > 0 ? p512 / p64 : 0.0) << "\n";
    return 0;
}
