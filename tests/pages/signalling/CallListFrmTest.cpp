// The analog call list over contact and call fixtures: which tables each
// signalling set lists, the rows and their texts, record order, the refresh
// other pages run, and that the page never marks the configuration changed.
#include "pages/channels/EditorFixture.h"

#include "common/FixedText.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "common/TextIdsSignalling.h"
#include "common/controls/MSHFlexGrid.h"
#include "model/MachineData.h"
#include "model/ModelChanges.h"
#include "pages/signalling/CallListFrm.h"
#include "pages/signalling/CallListRules.h"
#include "pages/base/FormHelpers.h"
#include "support/ModelSupport.h"

#include <QPushButton>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

using namespace channel_test;
using namespace editor_test;

namespace {

namespace Rules = CallListRules;

// Taking the array by reference lets N follow the field's real size. The whole field is zeroed
// first, which also removes a 0xFF fill, and at most N - 1 units are copied, so a 0 remains at the
// end. With N of 16, a name of 20 units is cut to 15.
template <std::size_t N>
void PutName(char16_t (&field)[N], std::u16string_view name)
{
    std::fill(std::begin(field), std::end(field), char16_t(0));
    std::copy_n(name.begin(), std::min(name.size(), N - 1), field);
}

// Fixture that starts with the three tables filled with 0xFF and lets a test put in single records
// by slot, counted from 1. Open then builds the page from them, and Cell reads the grid back as
// text.
class CallListTest : public ::testing::Test
{
protected:
    // Declared first and therefore destroyed last, after the page and the configuration scope are
    // gone.
    ConfigGlobalsGuard globals;
    AppDirScope app;
    ConfigScope config;
    std::unique_ptr<CCallListFrm> page;

    void SetUp() override
    {
        g_bConfigModified = false;
        // Region 4 lists all three tables, so a test that sets no region of its own sees MDC,
        // 2-tone and DTMF calls together.
        g_nSignalRegion = 4;
        // Clears whatever calls the configuration starts with, so the rows a test counts are the
        // ones it put in itself.
        for (MDC_CONTACT_DATA& c : md().m_MdcContacts)
            FillFF(c);
        for (TWO_TONE_CONTACT_DATA& c : md().m_TwoToneContacts)
            FillFF(c);
        for (DTMF_CALL_DATA& c : md().m_DtmfCallList)
            FillFF(c);
    }
    void TearDown() override
    {
        page.reset();
    }

    CMachineData& md() { return *g_pMachineData; }
    // Slot and number are separate so that a test can store a number that differs from the
    // position, or one that does not count, such as 0 or 513.
    void Mdc(int slot, int number, std::u16string_view name)
    {
        MDC_CONTACT_DATA& c = md().m_MdcContacts[slot - 1];
        PutName(c.name, name);
        c.number = static_cast<std::uint16_t>(number);
    }
    // The contact number is the slot itself, which makes the record count as a call.
    void TwoTone(int slot, std::u16string_view name)
    {
        TWO_TONE_CONTACT_DATA& c = md().m_TwoToneContacts[slot - 1];
        PutName(c.name, name);
        c.contactNumber = static_cast<std::uint16_t>(slot);
    }
    void Dtmf(int slot, std::u16string_view name)
    {
        DTMF_CALL_DATA& c = md().m_DtmfCallList[slot - 1];
        PutName(c.name, name);
        // Replaces the 0xFF left by the fill with the value an entry has once it is switched on.
        c.unusedFlag = 0;
        c.number = static_cast<std::uint16_t>(slot);
    }
    CCallListFrm& Open()
    {
        page = std::make_unique<CCallListFrm>();
        page->InitialUpdate();
        page->show();
        return *page;
    }
    CMSHFlexGrid* Grid() { return page->Grid(); }
    QString Cell(int row, int col) { return Grid()->TextMatrix(row, col); }
};

TEST_F(CallListTest, RowsFollowTheTablesOfRegionFourInRecordOrder)
{
    // Slot 2 stays free on purpose: Gamma in slot 3 must follow Alpha directly, without a blank
    // row between them.
    Mdc(1, 1, u"Alpha");
    Mdc(3, 3, u"Gamma");
    TwoTone(2, u"Tone two");
    Dtmf(1, u"Dial one");
    Dtmf(2, u"Dial two");
    Open();

    // One heading row plus 512 rows for each of the three tables: 1 + 3 * 512 = 1537. The assert
    // guards the cell reads below.
    ASSERT_EQ(Grid()->Rows(), 1537);
    EXPECT_EQ(Grid()->Cols(), 3);
    EXPECT_EQ(Grid()->FixedRows(), 1);
    EXPECT_EQ(Cell(0, 0), Lang(TextId::GridColRowNumber));
    EXPECT_EQ(Cell(0, 1), Lang(TextId::EdCallTypeLabel));
    EXPECT_EQ(Cell(0, 2), Lang(TextId::CallListNameColumn));
    // Rows are grouped by table, MDC first, then 2-tone, then DTMF, and follow slot order inside a
    // table.
    const QString expected[][2] = {{"MDC Call", "Alpha"},
                                   {"MDC Call", "Gamma"},
                                   {"2Tone Call", "Tone two"},
                                   {"DTMF Call", "Dial one"},
                                   {"DTMF Call", "Dial two"}};
    for (int r = 1; r <= 5; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(Cell(r, 0), QString::number(r));
        EXPECT_EQ(Cell(r, 1), expected[r - 1][0]);
        EXPECT_EQ(Cell(r, 2), expected[r - 1][1]);
    }
    // Samples the rows without a call: the two right after the last call, one in the middle and
    // the last of the grid. They keep their row number while kind and name stay blank.
    for (int r : {6, 7, 700, 1536}) {
        SCOPED_TRACE(r);
        EXPECT_EQ(Cell(r, 0), QString::number(r));
        EXPECT_TRUE(Cell(r, 1).isEmpty());
        EXPECT_TRUE(Cell(r, 2).isEmpty());
    }
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(Grid()->ColWidth(c), (std::array{800, 1200, 2200})[static_cast<std::size_t>(c)]);
        EXPECT_EQ(Grid()->ColAlignment(c), CMSHFlexGrid::flexAlignCenterCenter);
    }
    EXPECT_EQ(Grid()->RowHeight(1), 320);
}

TEST_F(CallListTest, EachRegionListsItsTables)
{
    // Every table holds one call in slot 5 so each listed table shows a row.
    Mdc(5, 5, u"M");
    TwoTone(5, u"T");
    Dtmf(5, u"D");
    struct Case
    {
        int region;
        int rows;
        QStringList kinds;
    };
    // The row count follows the number of listed tables, 512 rows each plus the heading: 513, 1025
    // and 1537. Regions 2 and 0 list no table and get the fixed size of an empty grid.
    const Case cases[] = {
        {1, 513, {"MDC Call"}},
        {3, 1025, {"MDC Call", "2Tone Call"}},
        {4, 1537, {"MDC Call", "2Tone Call", "DTMF Call"}},
        {2, Rules::kEmptyGridRows, {}},
        {0, Rules::kEmptyGridRows, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.region);
        // Must be set before Open, since the page built there takes its tables from the region.
        g_nSignalRegion = c.region;
        Open();
        EXPECT_EQ(Grid()->Rows(), c.rows);
        QStringList kinds;
        // Calls fill the grid from the top without gaps, so the first blank kind ends the list.
        // The row bound stops the loop if the grid is full.
        for (int r = 1; r < Grid()->Rows() && !Cell(r, 1).isEmpty(); ++r)
            kinds << Cell(r, 1);
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(Cell(1, 0), "1");
    }
}

TEST_F(CallListTest, OnlyNumberedContactsCountAndOrderIsRecordOrder)
{
    g_nSignalRegion = 1;
    // Five named records of which two count: 0 and 513 lie outside the usable numbers and 0xFFFF
    // marks a free record. Nine stays ahead of Two because slot 3 comes before slot 4; the numbers
    // 9 and 2 do not sort the list.
    Mdc(1, 0, u"Number zero");
    Mdc(2, 513, u"Too high");
    Mdc(3, 9, u"Nine");
    Mdc(4, 2, u"Two");
    Mdc(5, 0xFFFF, u"Free");
    // The rule is checked on its own before the page, so a failure shows whether the selection or
    // the grid is at fault.
    const auto calls = Rules::Calls(md(), 1);
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_EQ(calls[0].name, u"Nine");
    EXPECT_EQ(calls[1].name, u"Two");
    Open();
    EXPECT_EQ(Cell(1, 2), "Nine");
    EXPECT_EQ(Cell(2, 2), "Two");
    EXPECT_TRUE(Cell(3, 2).isEmpty());
}

TEST_F(CallListTest, ANameEndsAtItsFirstNeverWrittenUnitAsTheContactPagesReadIt)
{
    // A name the file layout never ended with 0: its text ends at the first
    // 0xFFFF, as every other page and the save read it.
    g_nSignalRegion = 4;
    // The helpers run first to give the records numbers that count. Their zeroed names are then
    // overwritten, because PutName leaves a closing 0 and this test needs names without one.
    Mdc(1, 1, u"");
    TwoTone(1, u"");
    Dtmf(1, u"");
    fixed_text::Write(md().m_MdcContacts[0].name, u"Base", fixed_text::Pad::Free);
    fixed_text::Write(md().m_TwoToneContacts[0].name, u"Yard", fixed_text::Pad::Free);
    fixed_text::Write(md().m_DtmfCallList[0].name, u"Gate", fixed_text::Pad::Free);
    const auto calls = Rules::Calls(md(), 4);
    ASSERT_EQ(calls.size(), 3U);
    EXPECT_EQ(calls[0].name, u"Base");
    EXPECT_EQ(calls[1].name, u"Yard");
    EXPECT_EQ(calls[2].name, u"Gate");
    Open();
    EXPECT_EQ(Cell(1, 2), "Base");
    EXPECT_EQ(Cell(2, 2), "Yard");
    EXPECT_EQ(Cell(3, 2), "Gate");
}

TEST_F(CallListTest, RefreshShowsChangedCallsAndClearsOldRows)
{
    Dtmf(1, u"Old name");
    Dtmf(2, u"Second");
    Open();
    EXPECT_EQ(Cell(1, 2), "Old name");
    // Writing to the record sends no notice, so the grid keeps the old text until a listed table
    // is announced.
    PutName(md().m_DtmfCallList[0].name, u"New name");
    FillFF(md().m_DtmfCallList[1]);
    NotifyModelChanges({ModelTable::Zones});
    EXPECT_EQ(Cell(1, 2), "Old name") << "a table the page does not list";
    NotifyModelChanges({ModelTable::DtmfCalls});
    EXPECT_EQ(Cell(1, 2), "New name");
    // The second call was freed, so its row must lose kind and name and keep just its number.
    EXPECT_TRUE(Cell(2, 1).isEmpty());
    EXPECT_TRUE(Cell(2, 2).isEmpty());
    EXPECT_EQ(Cell(2, 0), "2");
    // The 2-tone and MDC1200 contact tables it lists reach it too.
    for (const auto& [table, name] : {std::pair{ModelTable::TwoToneContacts, u"Two-tone change"},
                                      std::pair{ModelTable::MdcContacts, u"MDC change"}}) {
        // The DTMF name serves as the probe in both rounds although another table is announced.
        // Seeing it change shows that a notice for one listed table rebuilds the rows of the
        // others too.
        PutName(md().m_DtmfCallList[0].name, name);
        NotifyModelChanges({table});
        EXPECT_EQ(Cell(1, 2), QString::fromStdU16String(name));
    }
}

TEST_F(CallListTest, ThePageNeverMarksTheConfigurationChanged)
{
    Dtmf(1, u"Call");
    Open();
    // Whatever changes behind the page, closing it sets no flag.
    PutName(md().m_DtmfCallList[0].name, u"Changed");
    // Leaving and then closing are the two steps at which a page could compare or store data, so
    // both run before the flag is read.
    page->PageDeactivated();
    page->PageClosing();
    EXPECT_FALSE(g_bConfigModified);
    EXPECT_EQ(page->PageCaption(), CLangText::GetLangString(TextId::CallListCaption));
    auto* ok = Form::Ctl<QPushButton>(page.get(), CCallListFrm::kIdOk);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), Lang(TextId::AboutOk));
}

} // namespace
