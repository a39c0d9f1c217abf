// The MPT1327 MPT 1343 numbering scheme page: the PDT scheme page over the
// working set's 200-record table, without fleet fields, with the fleet size
// of g_byMptFleetSizeFlag and without offsets.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstring>
#include <memory>

#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellEditors.h"
#include "pages/mpt/Mpt1343SchemeFrm.h"
#include "pages/pdt/PdtFixture.h"
#include "common/TextIdsMpt.h"
#include "common/TextIdsPdt.h"

namespace {

using namespace pdt_test;
using Editor = CGridCellEditors::Editor;

class MptSchemePage : public ::testing::Test
{
protected:
    void Show()
    {
        g_bConfigModified = false;
        // The system uses the MPT 1343 scheme, which its file then keeps.
        md().m_MptWork.numbering.scheme_selector = 1;
        page = std::make_unique<CMpt1343SchemeFrm>();
        page->resize(900, 600);
        page->show();
        page->InitialUpdate();
        grid = page->Grid();
        editors = page->CellEditors();
    }
    void TearDown() override { page.reset(); }
    void Type(int row, int col, const QString& text)
    {
        page->OnGridClick(row, col);
        ASSERT_EQ(editors->OpenEditor(), Editor::Text);
        QLineEdit* edit = editors->TextEditor();
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
        Leave(edit);
    }
    CMachineData& md() { return config.md(); }
    NUMBER_SCHEME_ROW_DATA* Table() { return md().m_MptWork.scheme_1343; }

    LanguageScope language;
    ScriptedPrompts prompts;
    PdtConfig config;
    std::unique_ptr<CMpt1343SchemeFrm> page;
    CMSHFlexGrid* grid = nullptr;
    CGridCellEditors* editors = nullptr;
};

TEST_F(MptSchemePage, ShowsTheWorkingSetTableWithoutFleetFields)
{
    // A PDT table that differs shows nowhere on this page.
    Table()[0].first_identity = 2003;
    md().m_Pdt1343Scheme[0].first_identity = 2005;
    Show();
    EXPECT_EQ(page->PageCaption(), CLangText::GetLangString(TextId::Nav1343DialScheme));
    EXPECT_EQ(Form::Ctl<QWidget>(page.get(), CPdt1343SchemeFrm::kIdFleetSize), nullptr);
    EXPECT_EQ(Form::Ctl<QWidget>(page.get(), CPdt1343SchemeFrm::kIdFleetGroup), nullptr);
    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(1, 1), "2003");
    EXPECT_EQ(grid->TextMatrix(1, 2), "200");
    EXPECT_EQ(grid->TextMatrix(2, 1), "5501");
    EXPECT_EQ(grid->TextMatrix(2, 2), "900");
    Type(1, 1, "2011");
    EXPECT_EQ(Table()[0].first_identity, 2011);
    EXPECT_EQ(md().m_Pdt1343Scheme[0].first_identity, 2005);
    // No offsets: bytes 10-11 of every record stay 0xFF.
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(Table()[i].derived_value, 0xFFFF) << i;
}

TEST_F(MptSchemePage, SixtyRecordsFromAFileAreShownAndAddIsRefused)
{
    std::memset(Table(), 0xFF, sizeof md().m_MptWork.scheme_1343);
    // Records in use at places 100..159, numbered 1..60 (as a file may hold them).
    for (int i = 0; i < 60; ++i) {
        NUMBER_SCHEME_ROW_DATA& r = Table()[100 + i];
        r.first_identity = static_cast<std::uint16_t>(2001 + 10 * i);
        r.count = 10;
        r.kind = 1;
        r.extra = 0;
        r.first_dialled = 900;
        r.entry_number = static_cast<std::uint16_t>(i + 1);
    }
    Show();
    ASSERT_EQ(grid->Rows(), 61);
    EXPECT_EQ(grid->TextMatrix(60, 1), "2591");
    auto* add = Form::Ctl<QPushButton>(page.get(), CPdt1343SchemeFrm::kIdAdd);
    EXPECT_TRUE(add->isEnabled());
    add->click();
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::SchemeTableFull)});
    EXPECT_EQ(grid->Rows(), 61);
    // The store writes the records as the grid shows them, from place 0.
    page->StoreControls();
    for (int i = 0; i < 60; ++i) {
        EXPECT_EQ(Table()[i].entry_number, i + 1);
        EXPECT_EQ(Table()[i].first_identity, 2001 + 10 * i);
        EXPECT_TRUE(AllFF(Table()[100 + i]));
    }
}

TEST_F(MptSchemePage, TwoDigitFleetSizeLimitsTheSizeColumn)
{
    g_byMptFleetSizeFlag = 0;
    md().SetDefaultMpt1343Scheme();
    Show();
    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(1, 2), "20");
    EXPECT_EQ(grid->TextMatrix(2, 2), "90");
    struct Case { int row; const char* typed; const char* shown; };
    const Case cases[] = {
        {1, "72", "70"},   // above the individual limit: refused
        {1, "68", "68"},
        {2, "12", "10"},   // above the group limit: refused
        {2, "8", "8"},
    };
    for (const Case& c : cases) {
        page->OnGridClick(c.row, 3);
        ASSERT_EQ(editors->OpenEditor(), Editor::Text);
        EXPECT_EQ(editors->TextEditor()->maxLength(), 2);
        Type(c.row, 3, QString::fromLatin1(c.typed));
        EXPECT_EQ(grid->TextMatrix(c.row, 3), QString::fromLatin1(c.shown)) << c.typed;
    }
    page->StoreControls();
    EXPECT_EQ(Table()[0].count, 68);
    EXPECT_EQ(Table()[0].first_dialled, 20);
    EXPECT_EQ(Table()[1].count, 8);
    EXPECT_EQ(Table()[1].first_dialled, 90);
    EXPECT_EQ(Table()[1].derived_value, 0xFFFF);
}

} // namespace
