// The "Zep" dial scheme: the schemes the key table gives, the page's grid
// and code, the shift of the first idents through cell (1, 1), and the
// settings dialog (apply, refusal of parts without a scheme, cancel).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "pages/base/FormHelpers.h"
#include "pages/mpt/MptOtherFrm.h"
#include "pages/mpt/MptZepSchemeFrm.h"
#include "pages/mpt/ZepDailSchemeSettingDlg.h"
#include "pages/pdt/PdtFixture.h"

namespace {

using namespace pdt_test;
namespace Z = MptZepSchemeRules;
using Page = CMptZepSchemeFrm;
using Dialog = CZepDailSchemeSettingDlg;

// What a row is expected to hold: first ident and count of its individual numbers, then the same
// for its group numbers. The row code is left out because ExpectRow derives it from the position.
struct ROW_VALUES
{
    int individualFirst, individualCount, groupFirst, groupCount;
};

void ExpectRow(const MPT_SCHEME_ROW_DATA& r, int k, ROW_VALUES v)
{
    SCOPED_TRACE("row " + std::to_string(k));
    EXPECT_EQ(r.row_code, 20 + k);
    EXPECT_EQ(r.individual_first, v.individualFirst);
    EXPECT_EQ(r.individual_count, v.individualCount);
    EXPECT_EQ(r.group_first, v.groupFirst);
    EXPECT_EQ(r.group_count, v.groupCount);
}

// Large fleets in units 0..large-1 (rows 0..2*large-1).
ROW_VALUES Large(int k)
{
    // Two rows share a unit of 810 idents. The even row has 700 individual and 100 group idents,
    // the odd row the 10 group idents left over. For k = 3, i is 1 and the row is {1611, 0, 1611,
    // 10}, ending at 1620, where that unit ends.
    const int i = k / 2;
    return k % 2 == 0 ? ROW_VALUES{810 * i + 1, 700, 810 * i + 701, 100} : ROW_VALUES{810 * i + 801, 0, 810 * i + 801, 10};
}
// Ten units of 810 use the idents up to 8100, so a row without a fleet starts at the next one with
// both counts 0.
constexpr ROW_VALUES kNoFleet{8101, 0, 8101, 0};

class ZepRules : public ::testing::Test
{
protected:
    bool Apply(const char16_t* code)
    {
        // The filler is neither 0 nor 0xFF, so a row ApplyScheme leaves alone can be told from one
        // it has cleared.
        std::memset(rows, 0x5A, sizeof rows);
        return Z::ApplyScheme(code, tables, keys, rows);
    }
    Z::FleetTables tables = Z::BuildSchemeTables();
    std::vector<Z::KEY_ROW_DATA> keys = Z::BuildKeyTable(Z::DialSchemeTable());
    MPT_SCHEME_ROW_DATA rows[200];
};

TEST_F(ZepRules, KeyTableParsesTheCodesAndRanges)
{
    ASSERT_EQ(keys.size(), 286u);
    const Z::KEY_ROW_DATA& first = keys.front();
    EXPECT_TRUE(first.code == u"000");
    EXPECT_EQ((std::vector<int>(first.numbers, first.numbers + 5)), (std::vector<int>{0, 0, 0, 0, 2079}));
    const Z::KEY_ROW_DATA& last = keys.back();
    EXPECT_TRUE(last.code == u"10");
    EXPECT_EQ((std::vector<int>(last.numbers, last.numbers + 5)), (std::vector<int>{2038, 2039, 0, 0, 0}));
    // The parts are written one after the other and the code ends after a part of 10: 3, 10, 4
    // gives "310" without the 4, while 0, 1, 10 gives "0110" since its 10 comes last.
    EXPECT_EQ(Z::SchemeCode(10, 0, 0), "10");
    EXPECT_EQ(Z::SchemeCode(3, 10, 4), "310");
    EXPECT_EQ(Z::SchemeCode(0, 1, 10), "0110");
    EXPECT_EQ(Z::SchemeCode(0, 2, 5), "025");
}

TEST_F(ZepRules, SchemesByFleetSize)
{
    struct CASE_DATA
    {
        const char16_t* code;
        std::function<ROW_VALUES(int)> row;
    };
    // In these four schemes the ranges join up from ident 1 to 8100. A large fleet takes 810
    // idents in two rows, the others one row each of 405, 270 or 135 (118 + 17), so 60 rows of the
    // smallest fill the range.
    const CASE_DATA cases[] = {
        {u"10", [](int k) { return k < 20 ? Large(k) : kNoFleet; }},
        {u"000", [](int k) { return ROW_VALUES{135 * k + 1, 118, 135 * k + 119, 17}; }},
        {u"310", [](int k) {
             // Three large fleets take rows 0 to 5 and the idents up to 2430. Row 6 goes on at 405
             // * 6 + 1 = 2431, and row 19 ends at 405 * 20 = 8100, so row 20 is the first without
             // a fleet.
             return k < 6 ? Large(k) : k < 20 ? ROW_VALUES{405 * k + 1, 354, 405 * k + 355, 51} : kNoFleet;
         }},
        {u"001", [](int k) {
             if (k < 3)
                 return ROW_VALUES{270 * k + 1, 236, 270 * k + 237, 34};
             // Rows 0 to 2 end at 810, and the small fleets begin at row 6 with 135 * 6 + 1 = 811.
             // The rows between are empty and start at 811, not at the 8101 of kNoFleet.
             if (k < 6)
                 return ROW_VALUES{811, 0, 811, 0};
             return ROW_VALUES{135 * k + 1, 118, 135 * k + 119, 17};
         }},
    };
    for (const CASE_DATA& c : cases) {
        SCOPED_TRACE(std::string(c.code, c.code + std::char_traits<char16_t>::length(c.code)));
        ASSERT_TRUE(Apply(c.code));
        for (int k = 0; k < Z::kRows; ++k)
            ExpectRow(rows[k], k, c.row(k));
        for (int k = Z::kRows; k < 200; ++k)
            EXPECT_TRUE(AllFF(rows[k])) << k;
    }
    // Sixty smallest fleets end at ident 8100.
    ASSERT_TRUE(Apply(u"000"));
    EXPECT_EQ(rows[59].group_first + rows[59].group_count - 1, 8100);
}

// "31" is the beginning of a valid code and "1010" starts with one, so a code has to match a row
// in full. A refused code must leave the filler in all 200 rows.
TEST_F(ZepRules, ACodeWithoutARowChangesNothing)
{
    for (const char16_t* code : {u"215", u"31", u"", u"1010"}) {
        std::memset(rows, 0x5A, sizeof rows);
        EXPECT_FALSE(Z::ApplyScheme(code, tables, keys, rows));
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(rows);
        EXPECT_TRUE(std::all_of(bytes, bytes + sizeof rows, [](std::uint8_t b) { return b == 0x5A; }));
    }
}

class ZepPage : public ::testing::Test
{
protected:
    // Pages are looked up by class name in open, and a hidden one counts as not found. The finder
    // is shared state and refers to this fixture, so the former one is kept and put back in the
    // destructor.
    ZepPage()
    {
        m_previous = OpenPages::SetPageFinder([this](std::string_view cls) -> CPageBase* {
            auto it = open.find(std::string(cls));
            return it != open.end() && it->second->isVisible() ? it->second.get() : nullptr;
        });
    }
    ~ZepPage() override
    {
        // The runner goes first because it may refer to locals of a finished RunDialog; the finder
        // is given back last, after the pages are gone.
        Page::SetDialogRunner({});
        page.reset();
        open.clear();
        OpenPages::SetPageFinder(m_previous);
    }
    void Show()
    {
        page = std::make_unique<Page>();
        page->resize(900, 700);
        page->show();
        page->InitialUpdate();
    }
    // A stand-in personality page whose reloads (notifications of the
    // table it shows) are counted.
    void OpenPersonality()
    {
        personalityWatch = CModelChanges::Instance().Subscribe(this, {ModelTable::MptPersonality},
                                                               [this](TableSet) { ++personalityReloads; });
    }
    QString Cell(int r, int c) { return page->Grid()->TextMatrix(r, c); }
    QString Code() { return Form::Ctl<QLineEdit>(page.get(), Page::kIdCode)->text(); }
    // Runs the settings dialog with the parts typed and OK (or Cancel) pressed.
    void RunDialog(std::vector<QString> parts, bool ok, bool* stillOpen = nullptr, QStringList* shown = nullptr)
    {
        // The page calls this with its dialog during the click on the settings button below, so
        // the runner has to be set first. setText does not emit editingFinished, hence the emit by
        // hand for each part.
        Page::SetDialogRunner([&](Dialog& d) {
            d.show();
            for (int i = 0; i < 3; ++i) {
                d.Edit(i)->setText(parts[static_cast<std::size_t>(i)]);
                emit d.Edit(i)->editingFinished();
            }
            QTest::mouseClick(Form::Ctl<QPushButton>(&d, ok ? Dialog::kIdOk : Dialog::kIdCancel), Qt::LeftButton);
            // Read inside the runner, right after the click, while the dialog still exists: a
            // refusal leaves it visible. The texts are read then too, so they are what the dialog
            // put back.
            if (stillOpen != nullptr)
                *stillOpen = d.isVisible();
            if (shown != nullptr)
                for (int i = 0; i < 3; ++i)
                    shown->push_back(d.Edit(i)->text());
        });
        QTest::mouseClick(Form::Ctl<QPushButton>(page.get(), Page::kIdSettings), Qt::LeftButton);
    }
    CMachineData& md() { return config.md(); }
    std::vector<int> Parts()
    {
        const std::uint8_t* d = md().m_MptWork.numbering.dial_digits;
        return {d[0], d[1], d[2]};
    }

    LanguageScope language;
    ScriptedPrompts prompts;
    PdtConfig config;
    std::map<std::string, std::unique_ptr<CPageBase>> open;
    std::unique_ptr<Page> page;
    int personalityReloads = 0;
    CModelChanges::Watch personalityWatch;

private:
    OpenPages::PageFinder m_previous;
};

TEST_F(ZepPage, NewConfigurationShowsTenLargeFleets)
{
    Show();
    EXPECT_EQ(Code(), "Zep10");
    ASSERT_EQ(page->Grid()->Rows(), 61);
    for (int k = 0; k < Z::kRows; ++k) {
        SCOPED_TRACE(k);
        const ROW_VALUES v = k < 20 ? Large(k) : kNoFleet;
        EXPECT_EQ(Cell(k + 1, 0), QString::number(20 + k));
        EXPECT_EQ(Cell(k + 1, 1), QString::number(v.individualFirst));
        EXPECT_EQ(Cell(k + 1, 2), QString::number(v.individualCount));
        EXPECT_EQ(Cell(k + 1, 3), QString::number(v.groupFirst));
        EXPECT_EQ(Cell(k + 1, 4), QString::number(v.groupCount));
    }
}

TEST_F(ZepPage, DialogAppliesSchemesAndRefusesPartsWithoutOne)
{
    Show();
    OpenPersonality();

    bool stillOpen = true;
    RunDialog({"0", "0", "0"}, true, &stillOpen);
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(Parts(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(Code(), "Zep000");
    EXPECT_EQ(Cell(60, 1), QString::number(135 * 59 + 1));
    ExpectRow(md().m_MptWork.dial_scheme[59], 59, {135 * 59 + 1, 118, 135 * 59 + 119, 17});
    EXPECT_EQ(personalityReloads, 1);

    // M and S play no role after L = 10, and are stored as typed.
    RunDialog({"10", "0", "0"}, true, &stillOpen);
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(Parts(), (std::vector<int>{10, 0, 0}));
    EXPECT_EQ(Code(), "Zep10");
    ExpectRow(md().m_MptWork.dial_scheme[0], 0, Large(0));

    // Parts that fall: text 258, the dialog stays open with the stored parts.
    MPT_SCHEME_ROW_DATA before[200];
    std::memcpy(before, md().m_MptWork.dial_scheme, sizeof before);
    QStringList shown;
    // 2, 1, 5 gives the code "215", for which the key table has no row.
    RunDialog({"2", "1", "5"}, true, &stillOpen, &shown);
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(prompts.Questions().size(), 1u);
    EXPECT_EQ(prompts.Questions()[0].message.text, Text(258));
    EXPECT_EQ(shown, (QStringList{"10", "0", "0"}));
    EXPECT_EQ(Parts(), (std::vector<int>{10, 0, 0}));
    EXPECT_EQ(std::memcmp(before, md().m_MptWork.dial_scheme, sizeof before), 0);
    // Three dialogs, three reloads: the refused one is counted as well, though it has changed no
    // row.
    EXPECT_EQ(personalityReloads, 3);
}

TEST_F(ZepPage, CancelChangesNothingButRefreshesThePersonalityPage)
{
    Show();
    OpenPersonality();
    MPT_SYSTEM_DATA before;
    std::memcpy(&before, &md().m_MptWork, sizeof before);
    // 3, 10, 0 has a scheme ("310"), so nothing but Cancel keeps it from being applied.
    RunDialog({"3", "10", "0"}, false);
    EXPECT_EQ(std::memcmp(&before, &md().m_MptWork, sizeof before), 0);
    EXPECT_EQ(Code(), "Zep10");
    EXPECT_EQ(personalityReloads, 1);
    // Typed parts above 10 are brought back into 0..10 on leaving the box.
    Page::SetDialogRunner([](Dialog& d) {
        d.Edit(0)->setText("55");
        emit d.Edit(0)->editingFinished();
        EXPECT_EQ(d.Edit(0)->text(), "10");
    });
    page->OnSettings();
}

TEST_F(ZepPage, CellOneOneShiftsEveryFirstIdent)
{
    Show();
    MPT_SCHEME_ROW_DATA before[200];
    std::memcpy(before, md().m_MptWork.dial_scheme, sizeof before);
    const auto choose = [&](const QString& text) {
        page->OnGridClick(1, 1);
        QComboBox* list = page->CellEditors()->ListEditor();
        ASSERT_TRUE(list->isVisible());
        const int i = list->findText(text);
        ASSERT_GE(i, 0);
        // Setting the index in code does not emit activated, which a user's choice does, so it is
        // emitted here.
        list->setCurrentIndex(i);
        emit list->activated(i);
    };
    choose("2");
    for (int k = 0; k < Z::kRows; ++k) {
        SCOPED_TRACE(k);
        // The cell showed 1, so choosing 2 is a shift by 1. Rows without a fleet move too, from
        // 8101 to 8102, while the counts stay.
        EXPECT_EQ(md().m_MptWork.dial_scheme[k].individual_first, before[k].individual_first + 1);
        EXPECT_EQ(md().m_MptWork.dial_scheme[k].group_first, before[k].group_first + 1);
        EXPECT_EQ(md().m_MptWork.dial_scheme[k].individual_count, before[k].individual_count);
    }
    EXPECT_EQ(Cell(1, 1), "2");
    EXPECT_EQ(Cell(2, 1), "802");
    // The value shown again changes nothing.
    choose("2");
    EXPECT_EQ(md().m_MptWork.dial_scheme[0].individual_first, 2);
    // The shift is the chosen value less the shown one, here 1 - 2 = -1, which restores the table
    // byte for byte.
    choose("1");
    EXPECT_EQ(std::memcmp(before, md().m_MptWork.dial_scheme, sizeof before), 0);
    EXPECT_EQ(Cell(2, 1), "801");
    // Any other cell only hides the list.
    page->OnGridClick(3, 2);
    EXPECT_FALSE(page->CellEditors()->ListEditor()->isVisible());
}

// A first ident other than 1 and 2 (from a file) opens the list without a
// choice: entering again what the cell shows shifts nothing.
TEST_F(ZepPage, ACellOneOneValueTheListLacksOpensWithoutAChoice)
{
    // Set before Show, since the page takes its values from the configuration on opening.
    md().m_MptWork.dial_scheme[0].individual_first = 7;
    MPT_SCHEME_ROW_DATA before[200];
    std::memcpy(before, md().m_MptWork.dial_scheme, sizeof before);
    Show();
    EXPECT_EQ(Cell(1, 1), "7");
    page->OnGridClick(1, 1);
    QComboBox* list = page->CellEditors()->ListEditor();
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->currentIndex(), -1);
    // Committing without a choice has to succeed and keep the 7; taken as a choice of 1, it would
    // shift the first idents by -6.
    EXPECT_TRUE(page->CellEditors()->CommitOpen());
    page->PageDeactivated();
    EXPECT_EQ(std::memcmp(before, md().m_MptWork.dial_scheme, sizeof before), 0);
    EXPECT_EQ(Cell(1, 1), "7");
}

} // namespace
