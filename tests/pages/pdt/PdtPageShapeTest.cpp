// What every trunking page of the library shares, as one table over its
// pages on a PDT configuration: opening and closing without an edit, and
// closing after a save with no edit since, leave the modified flag as it
// was; Escape-free pages close through their close button.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>

#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellEditors.h"
#include "pages/pdt/Pdt1343SchemeFrm.h"
#include "pages/pdt/PdtContactClusterListFrm.h"
#include "pages/pdt/PdtCommonContactFrm.h"
#include "pages/pdt/PdtContactFrm.h"
#include "pages/pdt/PdtDialDialModeFrm.h"
#include "pages/pdt/PdtMoniGroupListFrm.h"
#include "shell/PageCommands.h"
#include "PdtFixture.h"
#include "common/controls/EntryList.h"

namespace {

using namespace pdt_test;

// A change a page keeps, and the change back (each done through the page's
// controls and stored as the page stores it).
using Edit = std::function<void(CPageBase*)>;

// QLineEdit::setText does not emit editingFinished, so the signal is sent by hand; without it a
// page that stores on that signal would never see the new text.
void SetLine(CPageBase* page, int id, const QString& text)
{
    auto* edit = Form::Ctl<QLineEdit>(page, id);
    edit->setText(text);
    emit edit->editingFinished();
}

// Opens the cell's editor as a click would, replaces its text and leaves it so that the page
// stores the cell. The current row and column are set before the click is signalled, so the grid
// and the signal agree on the cell.
void TypeCell(CPageBase* page, CMSHFlexGrid* grid, CGridCellEditors* editors, int row, int col, const QString& text)
{
    (void)page;
    grid->SetRow(row);
    grid->SetCol(col);
    emit grid->Click(row, col);
    // A failed ASSERT returns from this helper only; the calling test runs on with the cell
    // unedited.
    ASSERT_EQ(editors->OpenEditor(), CGridCellEditors::Editor::Text);
    editors->TextEditor()->setText(text);
    Leave(editors->TextEditor());
}

// QPushButton::click does nothing on a disabled button, so the button must be enabled by the
// page's state at that moment.
void Click(CPageBase* page, int id) { Form::Ctl<QPushButton>(page, id)->click(); }

// One page with a pair of edits that cancel out: changeBack must restore exactly the stored data
// that change altered, or the closing check sees a difference.
struct PAGE_CASE
{
    const char* name;
    // Makes a new page on each call, as the tests open every page several times; Open takes
    // ownership of the result.
    std::function<CPageBase*()> make;
    int closeId;
    Edit change;
    Edit changeBack;
};

// The cast is unchecked, so this may be used only in the row whose make function creates that page
// type. The same holds for Scheme.
auto* Contacts(CPageBase* p) { return static_cast<CPdtContactFrm*>(p); }
auto* Scheme(CPageBase* p) { return static_cast<CPdt1343SchemeFrm*>(p); }

// The values in changeBack are those the configuration holds when the page opens, such as "Moni 1"
// from SetUp, 80020200 as own number and 100 in the scheme cell. If a default changes, the value
// here must follow.
const PAGE_CASE kPages[] = {
    {"contacts", [] { return new CPdtContactFrm; }, CPdtPageBase::kIdOk,
     [](CPageBase* p) { TypeCell(p, Contacts(p)->Grid(), Contacts(p)->CellEditors(), 1, 5, "Other"); },
     [](CPageBase* p) { TypeCell(p, Contacts(p)->Grid(), Contacts(p)->CellEditors(), 1, 5, "80020900"); }},
    {"dial mode", [] { return new CPdtDialDialModeFrm; }, CPdtPageBase::kIdClose,
     [](CPageBase* p) { SetLine(p, CPdtDialDialModeFrm::kIdOwn, "80020300"); },
     [](CPageBase* p) { SetLine(p, CPdtDialDialModeFrm::kIdOwn, "80020200"); }},
    {"1343 scheme", [] { return new CPdt1343SchemeFrm; }, CPdtPageBase::kIdOk,
     [](CPageBase* p) { TypeCell(p, Scheme(p)->Grid(), Scheme(p)->CellEditors(), 2, 3, "98"); },
     [](CPageBase* p) { TypeCell(p, Scheme(p)->Grid(), Scheme(p)->CellEditors(), 2, 3, "100"); }},
    {"group-list order", [] { return new CPdtContactClusterListFrm; }, CPdtPageBase::kIdClose,
     [](CPageBase* p) { Click(p, CPdtListSelectPage::kIdAdd); },
     [](CPageBase* p) {
         // The entry that Add appended has to be the current one before Delete, or another entry
         // would go and the list would not be back as it was.
         static_cast<CPdtListSelectPage*>(p)->Chosen()->SetCurrentRow(1);
         Click(p, CPdtListSelectPage::kIdDelete);
     }},
    {"monitor groups", [] { return new CPdtMoniGroupListFrm; }, CPdtPageBase::kIdOk,
     [](CPageBase* p) { SetLine(p, CPdtMoniGroupListFrm::kIdName, "Renamed"); },
     [](CPageBase* p) { SetLine(p, CPdtMoniGroupListFrm::kIdName, "Moni 1"); }},
    {"common contacts", [] { return new CPdtCommonContactFrm; }, CPdtPageBase::kIdClose,
     [](CPageBase* p) { Click(p, CPdtListSelectPage::kIdDelete); },
     [](CPageBase* p) { Click(p, CPdtListSelectPage::kIdAdd); }},
};

class PdtPageShape : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = g_PdtListSelector;
        g_PdtListSelector = 1;
        // A second group list, a monitor group and a common contact, so
        // those pages show records.
        PutGroupList(config.md().m_PdtRxGroupLists[1], 2, u"List 2", {1});
        PutGroupList(config.md().m_PdtMonitorGroups[0], 1, u"Moni 1", {1});
        config.md().m_PdtMonitorGroups[0].member_list_flag = 1;
        // The common contacts case deletes first and adds afterwards, so it needs an entry to
        // start from.
        config.md().m_PdtCommonContacts[0].contact_slot = 1;
    }
    void TearDown() override { g_PdtListSelector = saved; }
    // Leaves the modified flag alone, so a test sets it beforehand and sees whatever opening the
    // page does to it.
    std::unique_ptr<CPageBase> Open(const PAGE_CASE& c)
    {
        std::unique_ptr<CPageBase> page(c.make());
        page->resize(900, 600);
        page->show();
        page->InitialUpdate();
        return page;
    }

    LanguageScope language;
    ScriptedPrompts prompts;
    PdtConfig config;
    std::uint8_t saved = 0;
};

TEST_F(PdtPageShape, OpeningAndClosingWithoutAnEditKeepTheFlag)
{
    for (const PAGE_CASE& c : kPages) {
        SCOPED_TRACE(c.name);
        // Both starting values are needed: with false a page could wrongly set the flag, and with
        // true it could wrongly clear it.
        for (bool flag : {false, true}) {
            g_bConfigModified = flag;
            std::unique_ptr<CPageBase> page = Open(c);
            EXPECT_FALSE(page->PageCaption().empty());
            // Leaving and returning must store nothing new either, so the page is deactivated
            // twice before it closes.
            page->PageDeactivated();
            page->PageActivated();
            page->PageDeactivated();
            page->PageClosing();
            EXPECT_EQ(g_bConfigModified, flag);
        }
        // After a save (a new snapshot), a close with no edit since.
        g_bConfigModified = false;
        std::unique_ptr<CPageBase> page = Open(c);
        page->TakeSnapshot();
        // Here the page closes through its own button and not through PageClosing. It stays alive
        // in the unique_ptr, which lets HasClosed be read afterwards.
        Form::Ctl<QPushButton>(page.get(), c.closeId)->click();
        EXPECT_TRUE(page->HasClosed());
        EXPECT_FALSE(g_bConfigModified);
        EXPECT_TRUE(prompts.MessageTexts().isEmpty());
    }
}

TEST_F(PdtPageShape, AChangeKeptSetsTheFlagAndAChangeBackDoesNot)
{
    for (const PAGE_CASE& c : kPages) {
        SCOPED_TRACE(c.name);
        g_bConfigModified = false;
        std::unique_ptr<CPageBase> page = Open(c);
        c.change(page.get());
        // Deactivating between the two edits makes the page store the first one, so the flag has
        // to come from comparing the data at closing and not from the mere fact of an edit.
        page->PageDeactivated();
        c.changeBack(page.get());
        page->PageDeactivated();
        page->PageClosing();
        EXPECT_FALSE(g_bConfigModified);
        // Destroys the first page before the next is made; the assignment alone would build the
        // new page while the old one still exists.
        page.reset();
        page = Open(c);
        c.change(page.get());
        page->PageDeactivated();
        page->PageClosing();
        EXPECT_TRUE(g_bConfigModified);
        page.reset();
        // Put the configuration back for the next page.
        config.md().SetDefaultPdtSections();
        // The defaults drop the second group list, the monitor group and the common contact, which
        // the pages after this one need.
        SetUp();
        EXPECT_TRUE(prompts.MessageTexts().isEmpty());
    }
}

} // namespace
