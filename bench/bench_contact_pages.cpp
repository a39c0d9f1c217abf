// The contact and group list pages at capacity: opening the DMR contact
// page with 512 contacts and with 64, deleting a contact that 1,024
// channels, 32 RX group lists, 32 digital emergency systems and every key
// name, and showing a PDT group list of 512 members among 1,024 PDT
// contacts and 8 monitor groups beside a list of 64 members among 128
// contacts. Each step runs several times on a fresh configuration; the
// figures are medians in milliseconds. One "name: value" line per figure;
// the ratios are the scaling figures (goal <= 5), each step's goal is below
// 100 ms.
#include "BenchProgramFolder.h"
#include "BenchTiming.h"

#include <QApplication>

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
#include "common/controls/EntryList.h"
#include "common/controls/MSHFlexGrid.h"
#include "model/MachineData.h"
#include "model/ChannelTable.h"
#include "model/ContactRefs.h"
#include "pages/contacts/DigitalContactFrm.h"
#include "pages/contacts/DigitalRxGroupListFrm.h"
#include "shell/PageCommands.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
namespace CU = ContactRefs;

// Sets every byte of the record to 0xFF, so a 16-bit field reads 0xFFFF afterwards. The argument
// is a reference so that sizeof covers the whole record and not a pointer.
template <typename T>
void FillFF(T& value)
{
    std::memset(static_cast<void*>(&value), 0xFF, sizeof value);
}

// Zeroes the whole array before copying, because the records come here filled with 0xFF and the
// units after the text would otherwise stay non-zero. The copy has no bounds check: the text must
// be shorter than N for a terminating zero to remain.
template <std::size_t N>
void SetName(char16_t (&name)[N], const std::string& text)
{
    std::fill(std::begin(name), std::end(name), char16_t{0});
    std::copy(text.begin(), text.end(), name);
}

// `contacts` group contacts; with references: every digital channel calls
// contact 2 and names an RX list, every list and emergency system and key
// names it too.
void FillContacts(CMachineData& md, int contacts, bool references)
{
    // The whole table is cleared and not just the first `contacts` records: the same configuration
    // is refilled in each run, so 64 contacts follow 512 and the other 448 must not survive.
    for (auto& c : md.m_DigitalContacts)
        FillFF(c);
    std::fill(std::begin(md.m_DigitalContactIndex), std::end(md.m_DigitalContactIndex), std::uint16_t{0xFFFF});
    for (int k = 1; k <= contacts; ++k) {
        DIGITAL_CONTACT_DATA& c = md.m_DigitalContacts[k - 1];
        SetName(c.name, "Group " + std::to_string(k));
        c.call_id = static_cast<std::uint32_t>(k);
        c.call_type = CU::kGroupCall;
        c.entry_number = static_cast<std::uint16_t>(k);
        // The index is written in identity order: position k - 1 holds entry number k, and the
        // positions past `contacts` keep 0xFFFF.
        md.m_DigitalContactIndex[k - 1] = static_cast<std::uint16_t>(k);
    }
    for (auto& l : md.m_RxGroupLists)
        FillFF(l);
    for (auto& e : md.m_DigitalEmergency)
        FillFF(e);
    std::memset(static_cast<void*>(md.m_Channels), 0xFF, sizeof md.m_Channels);
    std::memset(md.m_ChannelKinds, 0, sizeof md.m_ChannelKinds);
    if (!references)
        return;
    for (int n = 1; n <= kChannelCapacity; ++n) {
        md.m_ChannelKinds[n - 1] = 2;
        ChannelTable::InitNewDigitalChannel(md, n, n - 1, std::nullopt);
        // Even channels call contact 2 and odd ones contact 3, so half of the channels are touched
        // when contact 2 is deleted. Channel 2, which is m_Channels[1], is the one main checks.
        md.m_Channels[n - 1].contactIndex = static_cast<std::uint16_t>(n % 2 == 0 ? 2 : 3);
        // Spreads the channels over lists 1 to 32: channel 31 gets list 32 and channel 32 wraps
        // round to list 1.
        md.m_Channels[n - 1].rxGroupListIndex = static_cast<std::uint16_t>(1 + n % 32);
    }
    // The loop writes m_ChannelKinds directly, so the digital kind is recounted once when all the
    // channels are in place.
    ChannelTable::RecountKind(md, ChannelTable::Kind::Digital);
    for (int l = 0; l < 32; ++l) {
        RX_GROUP_LIST_DATA& list = md.m_RxGroupLists[l];
        list.unusedFlag = 0;
        SetName(list.name, "List " + std::to_string(l + 1));
        list.listNumber = static_cast<std::uint16_t>(l + 1);
        list.memberCount = 16;
        // Each list holds contacts 2 to 17, so deleting contact 2 takes exactly one member out of
        // each and memberCount goes from 16 to 15.
        for (int i = 0; i < 16; ++i)
            list.members[i] = static_cast<std::uint16_t>(2 + i);
    }
    for (int e = 0; e < 32; ++e) {
        md.m_DigitalEmergency[e].unusedFlag = 0;
        md.m_DigitalEmergency[e].number = static_cast<std::uint8_t>(e + 1);
        // An emergency system gets no contact number here, only a channel. The numbers run 2, 4,
        // ... 64, all even, so each of these channels calls contact 2.
        md.m_DigitalEmergency[e].revertChannel = static_cast<std::uint16_t>(2 + 2 * e);
    }
    for (int i = 0; i < 6; ++i) {
        md.m_Keys.call_type[i] = 1;
        md.m_Keys.call_target[i] = 2;
    }
    for (int i = 0; i < 9; ++i) {
        md.m_Keys.shortcut_type[i] = 1;
        md.m_Keys.shortcut_target[i] = 2;
    }
}

// `contacts` PDT group contacts, monitor groups 1..8, list 1 of `members`.
void FillPdt(CMachineData& md, int contacts, int members)
{
    // Cleared in full for the same reason as the DMR contacts: the fill with 128 contacts follows
    // one with 1,024 from the second run on.
    for (auto& c : md.m_PdtContacts)
        FillFF(c);
    for (int n = 1; n <= contacts; ++n) {
        PDT_CONTACT_DATA& c = md.m_PdtContacts[n - 1];
        SetName(c.name, "P" + std::to_string(n));
        c.call_type = 1;
        c.number_form = 0;
        c.slot_number = static_cast<std::uint16_t>(n);
    }
    for (auto& g : md.m_PdtMonitorGroups)
        FillFF(g);
    for (int g = 0; g < 8; ++g) {
        // Zero marks a record as used here; the 0xFF left by the clearing marks the rest as free.
        md.m_PdtMonitorGroups[g].in_use = 0;
        SetName(md.m_PdtMonitorGroups[g].name, "M" + std::to_string(g + 1));
        md.m_PdtMonitorGroups[g].list_number = static_cast<std::uint16_t>(g + 1);
    }
    for (auto& l : md.m_PdtRxGroupLists)
        FillFF(l);
    PDT_GROUP_LIST_DATA& list = md.m_PdtRxGroupLists[0];
    list.in_use = 0;
    SetName(list.name, "Big");
    list.list_number = 1;
    list.member_count = static_cast<std::uint16_t>(members);
    // Counts down from the last contact: 512 members of 1,024 contacts are 1024 down to 513, and
    // 64 of 128 are 128 down to 65. `members` must not exceed `contacts`, or the numbers would
    // reach 0 and wrap.
    for (int i = 0; i < members; ++i)
        list.members[i] = static_cast<std::uint16_t>(contacts - i);  // spread, newest first
}

} // namespace

// Sets up the radio globals and one configuration, then refills that configuration before each
// page is opened. Each check on a page returns 1 before any figure is printed, so a run that
// measured the wrong state gives no numbers.
int main(int argc, char** argv)
{
    // Must come before the QApplication is constructed, since that is when Qt picks its platform.
    // A value already set is kept, so the bench can also run on a real display.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);

    const auto programFolder = MakeBenchProgramFolder("bench_contact_pages");
    if (!programFolder)
        return 1;

    g_strRadioModel = u"ZN395Q";  // PDT group lists of 512 members
    g_nSignalRegion = 4;
    g_dRadioMinRxFreq = 136.0;
    g_dRadioMaxRxFreq = 174.0;
    std::unique_ptr<CMachineData> md(CMachineData::CreateObject());
    md->SetDefaults();
    g_pMachineData = md.get();

    const int kRuns = BenchRuns(7);
    std::vector<double> open64, open512, deleteRefs, list64, list512;
    for (int run = 0; run < kRuns; ++run) {
        FillContacts(*md, 64, false);
        auto page = std::make_unique<CDigitalContactFrm>();
        page->resize(1000, 700);
        // Only InitialUpdate and show are timed; constructing and resizing the page happen before
        // the clock starts.
        open64.push_back(TimeMs([&] {
            page->InitialUpdate();
            page->show();
        }));
        // The page goes before the tables are rewritten, so none is left open over changed data,
        // and its destruction stays out of the figures.
        page.reset();

        FillContacts(*md, 512, true);
        page = std::make_unique<CDigitalContactFrm>();
        page->resize(1000, 700);
        open512.push_back(TimeMs([&] {
            page->InitialUpdate();
            page->show();
        }));
        // 512 contacts and the heading row.
        if (page->Grid()->Rows() != 513) {
            std::cerr << "unexpected contact page: " << page->Grid()->Rows() << " rows\n";
            return 1;
        }
        // Row 0 is the heading, so row 2 is contact 2, the one that the references name.
        page->Grid()->SetRow(2);
        deleteRefs.push_back(TimeMs([&] { page->DeleteContact(); }));
        // One sample from each kind of reference. The freed contact and the key target read
        // 0xFFFF, while a channel without a contact holds 0.
        if (md->m_DigitalContacts[1].entry_number != 0xFFFF || md->m_Channels[1].contactIndex != 0
            || md->m_RxGroupLists[0].memberCount != 15 || md->m_Keys.call_target[0] != 0xFFFF) {
            std::cerr << "unexpected state after the delete\n";
            return 1;
        }
        page.reset();

        // Mode 1 makes the group list page show the PDT lists. It is set back to 0 after the two
        // sizes, so the next run starts as the first did.
        g_byRxGroupPageMode = 1;
        for (const auto& [contacts, members, figures] :
             {std::tuple{128, 64, &list64}, std::tuple{1024, 512, &list512}}) {
            FillPdt(*md, contacts, members);
            auto lists = std::make_unique<CDigitalRxGroupListFrm>();
            lists->resize(1000, 700);
            figures->push_back(TimeMs([&] {
                lists->InitialUpdate();
                lists->show();
            }));
            if (lists->Lists()->Chosen()->Count() != members) {
                std::cerr << "unexpected group list page: " << lists->Lists()->Chosen()->Count() << " members\n";
                return 1;
            }
        }
        g_byRxGroupPageMode = 0;
    }
    // Cleared while md still exists, so the global does not dangle when md is destroyed at the end
    // of main.
    g_pMachineData = nullptr;
    // With an error code the removal does not throw, and a folder that cannot be removed does not
    // spoil the figures.
    std::error_code ec;
    fs::remove_all(*programFolder, ec);

    const double o64 = Median(open64);
    const double o512 = Median(open512);
    const double l64 = Median(list64);
    const double l512 = Median(list512);
    std::cout << "contact_open_64_ms: " << o64 << "\n";
    std::cout << "contact_open_512_ms: " << o512 << "\n";
    std::cout << "contact_delete_with_references_ms: " << Median(deleteRefs) << "\n";
    std::cout << "group_list_64_of_128_ms: " << l64 << "\n";
    std::cout << "group_list_512_of_1024_ms: " << l512 << "\n";
    // The large page has 8 times the contacts, so a cost purely proportional to them would give
    // about 8. A zero median prints 0 instead of dividing by it.
    std::cout << "contact_open_ratio: " << (o64 > 0 ? o512 / o64 : 0.0) << "\n";
    std::cout << "group_list_ratio: " << (l64 > 0 ? l512 / l64 : 0.0) << "\n";
    return 0;
}
