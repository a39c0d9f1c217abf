// The PDT contacts page at capacity: opening it with 64 and with 1,024 group
// contacts numbered as consecutive proposals, shown in reverse order so that
// the last group row holds the first number (a proposal then walks past
// every number in use); then, at 1,023 contacts, Add (one proposal), a
// Delete whose contact is named in group lists, a zone, a monitor group, the
// common contacts and the keys, and a typed number committed; and a batch
// add of 100 contacts that fills the table from 924 to 1,024. Each step is
// run several times on a fresh page; the figures are medians in
// milliseconds, one "name: value" line each; open_1024_vs_64_ratio is the
// scaling figure (goal <= 5), each step's goal is below 100 ms.
#include "BenchProgramFolder.h"
#include "BenchTiming.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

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
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "model/DigitalListsCodec.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellEditors.h"
#include "pages/pdt/PdtContactFrm.h"
#include "pages/pdt/PdtNumberRules.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The fill with 0xFF leaves the unused member places as 0xFFFF. in_use is 0 for a list that exists
// and 0xFF for a free one. The copy has no bound of its own, so the caller must not pass more
// members than the list holds.
void FillList(PDT_GROUP_LIST_DATA& list, int number, std::vector<std::uint16_t> members)
{
    std::memset(&list, 0xFF, sizeof list);
    list.in_use = 0;
    const std::string name = "List " + std::to_string(number);
    digital_lists::SetTextField(list.name, std::u16string(name.begin(), name.end()));
    std::copy(members.begin(), members.end(), list.members);
    list.member_count = static_cast<std::uint16_t>(members.size());
    list.list_number = static_cast<std::uint16_t>(number);
}

// `count` group contacts numbered 80020900 on as the proposals run, the last
// row holding the first number; contact 500 is named everywhere.
void Fill(CMachineData& md, int count)
{
    // All ones marks a free entry in these tables, so the fill also removes what an earlier step
    // or run left behind.
    std::memset(md.m_PdtContacts, 0xFF, sizeof md.m_PdtContacts);
    std::memset(md.m_PdtContactRows, 0xFF, sizeof md.m_PdtContactRows);
    const PdtNumberRules::PLAN plan{0, 1, 80020200};
    std::uint32_t number = 80020900;
    for (int n = 1; n <= count; ++n) {
        // Slot numbers count from 1 and the array from 0, so contact 500 is entry 499, the one
        // main looks at after the delete.
        PDT_CONTACT_DATA& c = md.m_PdtContacts[n - 1];
        const std::string text = std::to_string(number);
        digital_lists::SetTextField(c.name, std::u16string(text.begin(), text.end()));
        c.number = number;
        c.call_type = 1;
        c.number_form = 0;
        c.slot_number = static_cast<std::uint16_t>(n);
        c.option_a = c.option_b = c.option_c = 0;
        c.option_d = 0xFF;
        c.key_number = 0;
        c.digits[0] = 0;
        // Turns the display order round: with 1,023 contacts the first row names slot 1023 and the
        // last one slot 1.
        md.m_PdtContactRows[n - 1] = static_cast<std::uint16_t>(count + 1 - n);
        // Each proposal is worked out from the text of the number before it, so the contacts have
        // to be made in this order.
        number = PdtNumberRules::NextCandidate(plan, text);
    }
    std::memset(md.m_PdtRxGroupLists, 0xFF, sizeof md.m_PdtRxGroupLists);
    std::vector<std::uint16_t> many;
    // Contact 500 is among these members as soon as count reaches 500, so at 1,023 contacts the
    // delete has to take it out of a long list as well as out of list 2.
    for (int n = 1; n <= std::min(count, 512); ++n)
        many.push_back(static_cast<std::uint16_t>(n));
    FillList(md.m_PdtRxGroupLists[0], 1, many);
    // Contact 500 is the only member here, so deleting it empties the list. main takes the freed
    // list as proof that the delete reached the group lists.
    FillList(md.m_PdtRxGroupLists[1], 2, {500});
    std::memset(md.m_PdtRxGroupOrder, 0xFF, sizeof md.m_PdtRxGroupOrder);
    md.m_PdtRxGroupOrder[0] = 2;
    md.m_PdtRxGroupOrder[1] = 1;
    std::memset(md.m_PdtMonitorGroups, 0xFF, sizeof md.m_PdtMonitorGroups);
    // Each group gets the first 16 contacts, or fewer when there are not that many. The first
    // group is then overwritten to hold contact 500 alone.
    for (int g = 0; g < 32; ++g)
        FillList(md.m_PdtMonitorGroups[g], g + 1, std::vector<std::uint16_t>(many.begin(), many.begin() + std::min<std::size_t>(many.size(), 16)));
    FillList(md.m_PdtMonitorGroups[0], 1, {500});
    std::memset(md.m_PdtCommonContacts, 0xFF, sizeof md.m_PdtCommonContacts);
    for (int n = 1; n <= count; ++n)
        md.m_PdtCommonContacts[n - 1].contact_slot = static_cast<std::uint16_t>(n);
    for (ZONE_DATA& z : md.m_Zones)
        std::memset(static_cast<void*>(&z), 0xFF, sizeof z);
    md.m_Zones[0].in_use = 0;
    md.m_Zones[0].zone_number = 1;
    md.m_Zones[0].member_count = 128;
    // The members run from 8592 to 8719. The one for contact 500 is 8192 + 500 = 8692, at index
    // 100, so the delete finds it in the middle of a full zone.
    for (int i = 0; i < 128; ++i)
        md.m_Zones[0].members[i] = static_cast<std::uint16_t>(8192 + 400 + i);
    for (PDT_CALL_KEY_DATA& k : md.m_PdtBaseSettings.call_keys)
        k.contact = 500;
    for (PDT_CALL_KEY_DATA& k : md.m_PdtBaseSettings.one_key_calls)
        k.contact = 500;
}

// Timed as a whole by the open steps: construction, first update and show. The caller owns the
// page and decides when it is torn down.
std::unique_ptr<CPdtContactFrm> OpenPage()
{
    auto page = std::make_unique<CPdtContactFrm>();
    page->resize(1200, 700);
    page->InitialUpdate();
    page->show();
    return page;
}

// Finds the row by the slot number in its cell, since the rows run against the slots: of 1,023
// contacts, slot 500 is in row 524. Row 0 is the heading, so 0 can stand for not found.
int RowOfSlot(CMSHFlexGrid* grid, int slot)
{
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, CPdtContactFrm::kColSlot).toInt() == slot)
            return r;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);

    const auto programFolder = MakeBenchProgramFolder("bench_pdt_contacts");
    if (!programFolder)
        return 1;

    g_strRadioModel = u"QV005";
    g_byRadioSubType = 18;
    g_nSignalRegion = 4;
    g_dRadioMinRxFreq = 400.0;
    g_dRadioMaxRxFreq = 470.0;
    std::unique_ptr<CMachineData> md(CMachineData::CreateObject());
    md->SetDefaults();
    // The global only borrows the object that md owns. It is cleared after the last page is gone
    // and before md is destroyed.
    g_pMachineData = md.get();
    g_byPdtDialModeFlag = 1;

    const int kRuns = BenchRuns(5);
    std::vector<double> open64, open1024, add, del, commit, batch;
    // Every measurement starts with a Fill, because the steps change the tables they work on. The
    // page before it is closed first, so the tables are not rewritten under an open page.
    for (int run = 0; run < kRuns; ++run) {
        Fill(*md, 64);
        std::unique_ptr<CPdtContactFrm> page;
        open64.push_back(TimeMs([&] { page = OpenPage(); }));
        page.reset();

        Fill(*md, 1024);
        // page is empty at this point, so the assignment has no old page to destroy within the
        // timed step.
        open1024.push_back(TimeMs([&] { page = OpenPage(); }));
        // 1,024 contacts and the heading row.
        if (page->Grid()->Rows() != 1025) {
            std::cerr << "unexpected contacts page: " << page->Grid()->Rows() - 1 << " rows\n";
            return 1;
        }
        page.reset();

        Fill(*md, 1023);
        page = OpenPage();
        auto* addButton = Form::Ctl<QPushButton>(page.get(), CPdtContactFrm::kIdAdd);
        // Takes the last free slot of the table, so the grid must have 1,025 rows afterwards.
        add.push_back(TimeMs([&] { addButton->click(); }));
        if (page->Grid()->Rows() != 1025) {
            std::cerr << "Add did not add a row\n";
            return 1;
        }
        // The delete button works on the current row, so the row is selected first, outside the
        // timing.
        page->Grid()->SetRow(RowOfSlot(page->Grid(), 500));
        auto* deleteButton = Form::Ctl<QPushButton>(page.get(), CPdtContactFrm::kIdDelete);
        del.push_back(TimeMs([&] { deleteButton->click(); }));
        // Checks both ends of the delete: the contact's own entry is free again, and the list that
        // held it alone has been given up.
        if (md->m_PdtContacts[499].slot_number != 0xFFFF || md->m_PdtRxGroupLists[1].in_use != 0xFF) {
            std::cerr << "Delete did not carry the contact out\n";
            return 1;
        }
        // The click opens the editor in the number cell of the first row. Only the commit is
        // timed; opening the editor and setting the text are not.
        page->OnGridClick(1, CPdtContactFrm::kColNumber);
        QLineEdit* edit = page->CellEditors()->TextEditor();
        edit->setText(QStringLiteral("80699999"));
        commit.push_back(TimeMs([&] { page->CellEditors()->CommitOpen(); }));
        if (page->Grid()->TextMatrix(1, CPdtContactFrm::kColNumber) != QStringLiteral("80699999")) {
            std::cerr << "the typed number was not taken\n";
            return 1;
        }
        page.reset();

        // 924 contacts leave just the 100 places the batch asks for, so a full table of 1,025 rows
        // shows that none was left out.
        Fill(*md, 924);
        page = OpenPage();
        // The button reads its start number, count and type from these controls, so they are set
        // before the click and outside the timing.
        Form::Ctl<QLineEdit>(page.get(), CPdtContactFrm::kIdStart)->setText(QStringLiteral("80620900"));
        Form::Ctl<QLineEdit>(page.get(), CPdtContactFrm::kIdCount)->setText(QStringLiteral("100"));
        Form::Ctl<QComboBox>(page.get(), CPdtContactFrm::kIdType)->setCurrentIndex(1);
        auto* batchButton = Form::Ctl<QPushButton>(page.get(), CPdtContactFrm::kIdBatchAdd);
        batch.push_back(TimeMs([&] { batchButton->click(); }));
        if (page->Grid()->Rows() != 1025) {
            std::cerr << "the batch add did not fill the table: " << page->Grid()->Rows() - 1 << " rows\n";
            return 1;
        }
        page.reset();
    }
    g_pMachineData = nullptr;
    std::error_code ec;
    fs::remove_all(*programFolder, ec);

    // The scaling figure divides these two medians and is printed as 0 when the smaller page took
    // no measurable time.
    const double o64 = Median(open64);
    const double o1024 = Median(open1024);
    std::cout << "open_64_ms: " << o64 << "\n";
    std::cout << "open_1024_ms: " << o1024 << "\n";
    std::cout << "add_at_1023_ms: " << Median(add) << "\n";
    std::cout << "delete_cascade_at_1023_ms: " << Median(del) << "\n";
    std::cout << "number_commit_at_1023_ms: " << Median(commit) << "\n";
    std::cout << "batch_add_100_ms: " << Median(batch) << "\n";
    std::cout << "open_1024_vs_64_ratio: " << (o64 > 0 ? o1024 / o64 : 0.0) << "\n";
    return 0;
}
