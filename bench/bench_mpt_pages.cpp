// The MPT1327 contacts page at capacity: opening it with 64 and with 512
// group contacts numbered in the order the free-number search hands them
// out (its worst case: every search walks past every number in use); then,
// at 511 contacts, Add (one search), a Delete whose contact is the only
// member of a group list (the list empties and leaves the selection), a
// group made an individual, and a network switch with the contacts page
// open (the page closes, the working set goes out and the next system comes
// in). Each step runs several times on a fresh page; the figures are medians
// in milliseconds, one "name: value" line each; open_512_vs_64_ratio is the
// scaling figure (goal <= 5), each step's goal is below 100 ms.
#include "BenchProgramFolder.h"
#include "BenchTiming.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>

#include "common/Globals.h"
#include "common/controls/MSHFlexGrid.h"
#include "model/MachineData.h"
#include "pages/AllPages.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellEditors.h"
#include "shell/OpenPages.h"
#include "pages/mpt/MptContactFrm.h"
#include "pages/mpt/MptContactRules.h"
#include "pages/mpt/MptMulBaseStation.h"

namespace {

namespace fs = std::filesystem;
namespace R = MptContactRules;

void FillList(PDT_GROUP_LIST_DATA& list, int number, const std::vector<std::uint16_t>& members)
{
    std::memset(&list, 0xFF, sizeof list);
    list.in_use = 0;
    list.name[0] = static_cast<char16_t>(u'A' + number);
    list.name[1] = 0;
    std::copy(members.begin(), members.end(), list.members);
    list.member_count = static_cast<std::uint16_t>(members.size());
    list.list_number = static_cast<std::uint16_t>(number);
}

// `count` groups, each taking the number the search hands out next; list 1
// holds contacts 1 to 400, list 2 contact 500 alone.
void Fill(CMachineData& md, int count)
{
    MPT_SYSTEM_DATA& sys = md.m_MptWork;
    std::memset(sys.contacts, 0xFF, sizeof sys.contacts);
    const R::PLAN plan = R::PlanOf(sys.numbering);
    for (int n = 1; n <= count; ++n) {
        const R::FREE_NUMBER free = R::FindFreeNumber(sys.contacts, plan, false);
        R::WriteContact(sys.contacts[n - 1], n, QStringLiteral("Group %1").arg(n), R::kGroup,
                        {QStringLiteral("200"), free.field, free.ident, 0}, plan);
    }
    std::memset(sys.group_lists, 0xFF, sizeof sys.group_lists);
    std::vector<std::uint16_t> many;
    for (int n = 1; n <= std::min(count, 400); ++n)
        many.push_back(static_cast<std::uint16_t>(n));
    FillList(sys.group_lists[0], 1, many);
    FillList(sys.group_lists[1], 2, {500});
    std::memset(sys.group_order, 0xFF, sizeof sys.group_order);
    sys.group_order[0] = 2;
    sys.group_order[1] = 1;
}

std::unique_ptr<CMptContactFrm> OpenPage()
{
    auto page = std::make_unique<CMptContactFrm>();
    page->resize(1200, 700);
    page->InitialUpdate();
    page->show();
    return page;
}

int RowOfContact(CMSHFlexGrid* grid, int n)
{
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, 7).toInt() == n)
            return r;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);

    const auto programFolder = MakeBenchProgramFolder("bench_mpt_pages");
    if (!programFolder)
        return 1;
    // The network switch closes the MPT pages by their page commands, which
    // the registered rows name.
    RegisterAllPages();

    g_strRadioModel = u"QV005";
    g_byRadioSubType = 18;
    g_nSignalRegion = 4;
    g_dRadioMinRxFreq = 400.0;
    g_dRadioMaxRxFreq = 470.0;
    std::unique_ptr<CMachineData> md(CMachineData::CreateObject());
    md->SetDefaults();
    g_pMachineData = md.get();

    const int kRuns = BenchRuns(5);
    std::vector<double> open64, open512, add, del, type, sw;
    for (int run = 0; run < kRuns; ++run) {
        md->SwitchMptSystem(0);
        Fill(*md, 64);
        std::unique_ptr<CMptContactFrm> page;
        open64.push_back(TimeMs([&] { page = OpenPage(); }));
        page.reset();

        Fill(*md, 512);
        open512.push_back(TimeMs([&] { page = OpenPage(); }));
        if (page->Grid()->Rows() != 513) {
            std::cerr << "unexpected contacts page: " << page->Grid()->Rows() - 1 << " rows\n";
            return 1;
        }
        page.reset();

        Fill(*md, 511);
        page = OpenPage();
        auto* addButton = Form::Ctl<QPushButton>(page.get(), CMptContactFrm::kIdAdd);
        add.push_back(TimeMs([&] { addButton->click(); }));
        if (page->Grid()->Rows() != 513 || !R::IsUsed(md->m_MptWork.contacts[511])) {
            std::cerr << "Add did not add a contact\n";
            return 1;
        }
        page->Grid()->SetRow(RowOfContact(page->Grid(), 500));
        auto* deleteButton = Form::Ctl<QPushButton>(page.get(), CMptContactFrm::kIdDelete);
        del.push_back(TimeMs([&] { deleteButton->click(); }));
        if (R::IsUsed(md->m_MptWork.contacts[499]) || md->m_MptWork.group_lists[1].in_use != 0xFF
            || md->m_MptWork.group_order[0] != 1) {
            std::cerr << "Delete did not carry the contact out\n";
            return 1;
        }
        page->OnGridClick(1, 2);
        QComboBox* list = page->CellEditors()->ListEditor();
        list->setCurrentIndex(1);
        type.push_back(TimeMs([&] { emit list->activated(1); }));
        if (md->m_MptWork.contacts[0].call_type != R::kIndividual) {
            std::cerr << "the type change did not reach the contact\n";
            return 1;
        }

        // The network page, then the contacts page open beside it; choosing
        // network 2 closes the contacts page and switches the system.
        md->m_MptNetworks.enabled[1] = 1;
        auto network = std::make_unique<CMptMulBaseStation>();
        network->InitialUpdate();
        CPageBase* open = page.get();
        const auto previous = OpenPages::SetPageFinder([&open](std::string_view cls) -> CPageBase* {
            return cls == "CMptContactFrm" ? open : nullptr;
        });
        auto* combo = Form::Ctl<QComboBox>(network.get(), CMptMulBaseStation::kIdCombo);
        const int entry = combo->findData(1);
        sw.push_back(TimeMs([&] {
            combo->setCurrentIndex(entry);
            network->OnNetworkSelChange(entry);
        }));
        OpenPages::SetPageFinder(previous);
        if (g_byCurrentMptSystem != 1 || page->isVisible()) {
            std::cerr << "the network switch did not happen\n";
            return 1;
        }
        network.reset();
        page.reset();
        md->m_MptNetworks.enabled[1] = 0;
    }
    g_pMachineData = nullptr;
    std::error_code ec;
    fs::remove_all(*programFolder, ec);

    const double o64 = Median(open64);
    const double o512 = Median(open512);
    std::cout << "open_64_ms: " << o64 << "\n";
    std::cout << "open_512_ms: " << o512 << "\n";
    std::cout << "add_at_511_ms: " << Median(add) << "\n";
    std::cout << "delete_emptying_list_at_511_ms: " << Median(del) << "\n";
    std::cout << "type_change_at_511_ms: " << Median(type) << "\n";
    std::cout << "network_switch_at_511_ms: " << Median(sw) << "\n";
    std::cout << "open_512_vs_64_ratio: " << (o64 > 0 ? o512 / o64 : 0.0) << "\n";
    return 0;
}
