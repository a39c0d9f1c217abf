// The digital channel list page driven through its grid: layout and header,
// the grey rules, the frequency-pair commit, the contact and receive-only
// emergency moves, the roam list offer, names, add and delete.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <iomanip>
#include <memory>
#include <vector>

#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "pages/base/GridFilterRow.h"
#include "pages/base/GridCellColors.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/RowSelectionBand.h"
#include "pages/channels/ChannelPageFixture.h"
#include "pages/channels/DigiChanInfoFrm.h"
#include "common/TextIdsShared.h"
#include <algorithm>
#include "pages/base/GridNamedFields.h"
#include "pages/base/KeptEntry.h"
#include "support/ScriptedPrompts.h"

namespace {

using namespace channel_test;
using F = CDigiChanInfoFrm;

template <std::size_t N>
void SetField(char16_t (&field)[N], std::u16string_view text)
{
    std::fill(std::begin(field), std::end(field), char16_t{0});
    std::copy(text.begin(), text.end(), field);
}

class DigiPage : public ListPageTest<CDigiChanInfoFrm>
{
protected:
    void Open(std::uint8_t subType = 0)
    {
        page.reset();
        config.reset();
        config = std::make_unique<ConfigScope>(RadioChoice{u"QV465", subType, 4, 136.0, 174.0});
        config->ClearChannels();
        CMachineData& md = config->md();
        for (auto& c : md.m_DigitalContacts)
            FillFF(c);
        md.m_DigitalContacts[0].entry_number = 1;
        md.m_DigitalContacts[0].call_type = 1;
        SetField(md.m_DigitalContacts[0].name, u"Group A");
        md.m_DigitalContacts[1].entry_number = 2;
        md.m_DigitalContacts[1].call_type = 0;
        SetField(md.m_DigitalContacts[1].name, u"Person B");
        for (auto& s : md.m_ScanLists)
            FillFF(s);
        md.m_ScanLists[0].in_use = 0;
        SetField(md.m_ScanLists[0].name, u"Scan 1");
        for (auto& r : md.m_RoamLists)
            FillFF(r);
        md.m_RoamLists[2].in_use = 0;
        SetField(md.m_RoamLists[2].name, u"Roam 3");
        for (auto& e : md.m_DigitalEmergency)
            FillFF(e);
        for (auto& z : md.m_Zones)
            FillFF(z);
        g_bConfigModified = false;

        config->PutDigital(1, u"D-one", 150.0, 150.0).contactIndex = 1;
        config->PutAnalog(2, u"A-two", 151.0, 151.0);
        CHANNEL_DATA& three = config->PutDigital(3, u"D-three", 152.0, 155.0);
        three.contactIndex = 2;
        three.rxOnly = 1;
        config->PutDigital(4, u"D-four", 153.0, 153.0).contactIndex = 1;

        ShowPage();
    }
    void TypeInto(int row, int col, const QString& text)
    {
        page->OnCellClick(row, col);
        ASSERT_EQ(editors->OpenEditor(), CGridCellEditors::Editor::Text);
        editors->TextEditor()->clear();
        QTest::keyClicks(editors->TextEditor(), text);
        Leave(editors->TextEditor());
    }
    void Pick(int row, int col, const QString& text)
    {
        page->OnCellClick(row, col);
        ASSERT_EQ(editors->OpenEditor(), CGridCellEditors::Editor::List);
        QComboBox* list = editors->ListEditor();
        const int index = list->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
};

TEST_F(DigiPage, LayoutAndHeaderBySubType)
{
    Open(0);
    ASSERT_EQ(grid->Cols(), 14);
    ASSERT_EQ(grid->Rows(), 4);
    EXPECT_EQ(grid->TextMatrix(0, F::ColScanRoam), Text(5909));
    EXPECT_EQ(grid->ColWidth(F::ColOption), 0);
    EXPECT_EQ(grid->ColWidth(F::ColRxGroup), 1400);
    EXPECT_EQ(grid->TextMatrix(1, F::ColContact), "Group A");
    EXPECT_EQ(grid->TextMatrix(2, F::ColContact), "Person B");
    EXPECT_EQ(grid->TextMatrix(2, F::ColNumber), "3");
    EXPECT_EQ(grid->TextMatrix(1, F::ColTimeSlot), "1");
    EXPECT_EQ(g_nDigitalChannelCount, 3);
    Open(18);
    EXPECT_EQ(grid->TextMatrix(0, F::ColScanRoam), Text(4890));
}

TEST_F(DigiPage, GreyRules)
{
    Open();
    // Receive only on row 2.
    for (int col : {F::ColTx, F::ColPower, F::ColContact, F::ColOption}) {
        EXPECT_EQ(GridCellColor(grid, 2, col), F::kGrey) << col;
        EXPECT_EQ(GridCellColor(grid, 1, col), F::kWhite) << col;
    }
    struct Case
    {
        const char* what;
        double tx;
        std::uint8_t tdma, choice, sfr;
        std::uint32_t slotColour;
        bool slotEditable;  // equal frequencies need TDMA; different ones refuse choice 2
    };
    const Case cases[] = {
        {"equal, TDMA off: grey", 150.0, 0, 0, 0, F::kGrey, false},
        {"equal, TDMA on: white", 150.0, 1, 0, 0, F::kWhite, true},
        {"equal, TDMA on, choice 2: grey but TDMA allows the edit", 150.0, 1, 2, 0, F::kGrey, true},
        {"different: white", 151.0, 0, 0, 0, F::kWhite, true},
        {"different, choice 2: grey", 151.0, 0, 2, 0, F::kGrey, false},
        {"single-frequency repeater: grey", 151.0, 0, 0, 1, F::kGrey, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ch(1).txFrequency = c.tx;
        Ch(1).tdmaOption = c.tdma;
        Ch(1).choice1475 = c.choice;
        Ch(1).singleFrequencyRepeater = c.sfr;
        page->FillGridRow(1, 1);
        EXPECT_EQ(GridCellColor(grid, 1, F::ColTimeSlot), c.slotColour);
        for (int col : {F::ColRxOnly, F::ColScanRoam})
            EXPECT_EQ(GridCellColor(grid, 1, col), c.sfr ? F::kGrey : F::kWhite);
        // A grey time slot or repeater column opens nothing.
        page->OnCellClick(1, F::ColTimeSlot);
        EXPECT_EQ(editors->IsOpen(), c.slotEditable);
        editors->HideAll();
        page->OnCellClick(1, F::ColScanRoam);
        EXPECT_EQ(editors->IsOpen(), c.sfr == 0);
        editors->HideAll();
    }
}

TEST_F(DigiPage, FrequencyPairCommit)
{
    Open();
    Ch(4).talkAround = 0;
    Ch(4).inhibitTalkAround = 1;
    Ch(4).option1353 = 1;
    Ch(4).choice1475 = 1;
    Ch(4).tdmaOption = 0;
    Ch(4).timeSlot = 1;
    Ch(4).txFrequency = 160.0;
    page->FillGridRow(4, 3);
    TypeInto(3, F::ColTx, "153.0000004");
    EXPECT_EQ(Ch(4).talkAround, 1);
    EXPECT_EQ(Ch(4).inhibitTalkAround, 0);
    EXPECT_EQ(Ch(4).option1353, 0);
    EXPECT_EQ(Ch(4).choice1475, 0);
    EXPECT_EQ(Ch(4).timeSlot, 0);
    EXPECT_EQ(grid->TextMatrix(3, F::ColTimeSlot), "1");

    // With TDMA on, the equal pair keeps the slot settings.
    Ch(4).tdmaOption = 1;
    Ch(4).choice1475 = 1;
    Ch(4).timeSlot = 1;
    page->FillGridRow(4, 3);
    TypeInto(3, F::ColRx, "153");
    EXPECT_EQ(Ch(4).choice1475, 1);
    EXPECT_EQ(Ch(4).timeSlot, 1);
    // Different frequencies clear talk-around and TDMA.
    TypeInto(3, F::ColTx, "170");
    EXPECT_EQ(Ch(4).talkAround, 0);
    EXPECT_EQ(Ch(4).tdmaOption, 0);
    EXPECT_DOUBLE_EQ(Ch(4).txFrequency, 170.0);
    // A typed Hz is rounded to the 10 Hz the record keeps, and shown so.
    TypeInto(3, F::ColTx, "170.012346");
    EXPECT_EQ(grid->TextMatrix(3, F::ColTx), "170.012350");
    EXPECT_NEAR(Ch(4).txFrequency, 170.01235, 1e-9);
}

TEST_F(DigiPage, ContactChangeMovesEmergencyBeforeCommit)
{
    Open();
    CMachineData& md = config->md();
    auto makeSystem = [&](int i, int channel) {
        FillFF(md.m_DigitalEmergency[i]);
        md.m_DigitalEmergency[i].unusedFlag = 0;
        md.m_DigitalEmergency[i].revertChannel = static_cast<std::uint16_t>(channel);
    };
    makeSystem(0, 1);
    makeSystem(1, 0);
    // Channel 1 leaves its group contact: the system on 1 moves to 4. A
    // channel calling an individual takes away the choice of none, so the
    // system on none takes the first channel offered, 4, as the emergency
    // page shows it.
    Pick(1, F::ColContact, "Person B");
    EXPECT_EQ(Ch(1).contactIndex, 2);
    EXPECT_EQ(md.m_DigitalEmergency[0].revertChannel, 4);
    EXPECT_EQ(md.m_DigitalEmergency[1].revertChannel, 4);
    // Channel 4, the only group channel, leaves it too: both systems on it
    // are freed.
    Pick(3, F::ColContact, Text(90025));
    EXPECT_EQ(Ch(4).contactIndex, 0);
    EXPECT_TRUE(AllFF(md.m_DigitalEmergency[0]));
    EXPECT_TRUE(AllFF(md.m_DigitalEmergency[1]));
    // Receive only on channel 1: nothing is left to move.
    Pick(1, F::ColRxOnly, Text(90003));
    EXPECT_EQ(Ch(1).rxOnly, 1);
    EXPECT_TRUE(AllFF(md.m_DigitalEmergency[1]));
    EXPECT_EQ(GridCellColor(grid, 1, F::ColTx), F::kGrey);
}

TEST_F(DigiPage, ReferencesStayByNumberWhenNamesAreShared)
{
    Open();
    CMachineData& md = config->md();
    // Contact 3 has the name of contact 2; scan list 2 that of roam list 3.
    md.m_DigitalContacts[2].entry_number = 3;
    md.m_DigitalContacts[2].call_type = 0;
    SetField(md.m_DigitalContacts[2].name, u"Person B");
    md.m_ScanLists[1].in_use = 0;
    SetField(md.m_ScanLists[1].name, u"Roam 3");
    Ch(1).contactIndex = 3;
    Ch(4).option3556 = 1;
    Ch(4).scanList = 0;
    Ch(4).roamList = 3;
    page->LoadGrid();
    ASSERT_EQ(grid->TextMatrix(1, F::ColContact), "Person B");
    ASSERT_EQ(grid->TextMatrix(3, F::ColScanRoam), "Roam 3");

    // Renaming a channel commits its row: the references stay.
    TypeInto(1, F::ColName, "Renamed 1");
    TypeInto(3, F::ColName, "Renamed 4");
    EXPECT_EQ(NameOf(Ch(1)), u"Renamed 1");
    EXPECT_EQ(Ch(1).contactIndex, 3);
    EXPECT_EQ(Ch(4).roamList, 3);
    EXPECT_EQ(Ch(4).scanList, 0);

    // The list opens on the cell's own record; picking the other record of
    // the same name is a change.
    page->OnCellClick(1, F::ColContact);
    QComboBox* list = editors->ListEditor();
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->currentIndex(), 3);
    list->setCurrentIndex(2);
    emit list->activated(2);
    EXPECT_EQ(Ch(1).contactIndex, 2);
    page->OnCellClick(3, F::ColScanRoam);
    ASSERT_EQ(list->count(), 4);  // none, "Scan 1", scan "Roam 3", roam "Roam 3"
    EXPECT_EQ(list->currentIndex(), 3);
    list->setCurrentIndex(2);
    emit list->activated(2);
    EXPECT_EQ(Ch(4).scanList, 2);
    EXPECT_EQ(Ch(4).roamList, 0);
    TypeInto(3, F::ColName, "Again 4");
    EXPECT_EQ(Ch(4).scanList, 2);
    EXPECT_EQ(Ch(4).roamList, 0);
}

// The frequency cells show six decimals rounded as the C library's "%.6f"
// rounds, for values on and beside a rounding step and at the band's edges.
TEST_F(DigiPage, FrequencyCellsRoundAsPrintf)
{
    Open();
    const double values[][2] = {{150.0, 155.0},
                                {136.0000005, 173.9999995},
                                {152.12345650000001, 152.1234565},
                                {150.0000004, 174.0000006},
                                {0.0, 1e-7}};
    for (const auto& pair : values) {
        Ch(3).rxFrequency = pair[0];
        Ch(3).txFrequency = pair[1];
        page->LoadGrid();
        const int row = page->FindRowOfChannel(3);
        ASSERT_GE(row, 1);
        for (int i = 0; i < 2; ++i) {
            char expected[64];
            std::snprintf(expected, sizeof expected, "%.6f", pair[i]);
            EXPECT_EQ(grid->TextMatrix(row, i == 0 ? F::ColRx : F::ColTx).toStdString(), expected) << pair[i];
        }
    }
}

TEST_F(DigiPage, ClickingEveryCellWithoutTypingChangesNothing)
{
    Open();
    CMachineData& md = config->md();
    // Values the grid cannot show exactly: a frequency finer than the Hz
    // shown, a colour code, power and flag bytes out of range, a contact
    // that is not in use, a scan list number without a list.
    Ch(1).rxFrequency = 150.0000004;
    Ch(1).colourCode = 20;
    Ch(1).txLevel = 7;
    Ch(1).option1285 = 5;
    Ch(4).contactIndex = 300;
    Ch(4).scanList = 9;
    page->LoadGrid();
    // A power level without a name shows as a kept entry.
    int shownPower = 0;
    for (int row = 1; row < grid->Rows(); ++row)
        if (page->NumberOfRow(row) == 1) {
            EXPECT_EQ(grid->TextMatrix(row, F::ColPower), KeptEntryText("7"));
            ++shownPower;
        }
    EXPECT_EQ(shownPower, 1);
    std::vector<CHANNEL_DATA> before(std::begin(md.m_Channels), std::end(md.m_Channels));
    for (int row = 1; row < grid->Rows(); ++row)
        for (int col = F::ColRx; col <= F::ColName; ++col) {
            SCOPED_TRACE(testing::Message() << "cell " << row << "," << col);
            page->OnCellClick(row, col);
            if (editors->IsOpen())
                Leave(editors->EditorWidget(editors->OpenEditor()));
            EXPECT_FALSE(editors->IsOpen());
        }
    page->PageDeactivated();
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(std::memcmp(&before[n - 1], &Ch(n), sizeof(CHANNEL_DATA)), 0) << "channel " << n;
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
}

// The receive-only and option columns name 0 and 1; any other byte shows
// as the list's kept entry and chosen again stays as stored.
TEST_F(DigiPage, FlagBytesWithoutANameShowAsKeptEntries)
{
    struct Case
    {
        int col;
        std::uint8_t value;
        QString shown;
    };
    const QString on = Text(TextId::FlagOn), off = Text(TextId::FlagOff);
    const Case cases[] = {{F::ColRxOnly, 0, off}, {F::ColRxOnly, 1, on}, {F::ColRxOnly, 2, KeptEntryText("2")},
                          {F::ColOption, 0, off}, {F::ColOption, 1, on}, {F::ColOption, 5, KeptEntryText("5")},
                          {F::ColOption, 255, KeptEntryText("255")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.col << " byte " << int(c.value));
        Open();
        (c.col == F::ColRxOnly ? Ch(1).rxOnly : Ch(1).option1285) = c.value;
        page->LoadGrid();
        int row = 0;
        for (int r = 1; r < grid->Rows(); ++r)
            if (page->NumberOfRow(r) == 1)
                row = r;
        ASSERT_GT(row, 0);
        g_bConfigModified = false;
        const CHANNEL_DATA before = Ch(1);
        EXPECT_EQ(grid->TextMatrix(row, c.col), c.shown);
        const std::vector<GRID_NAMED_FIELD> fields = page->NamedFields(grid);
        const auto field = std::find_if(fields.begin(), fields.end(), [&c](const auto& f) { return f.col == c.col; });
        ASSERT_NE(field, fields.end());
        EXPECT_EQ(field->valueOfRow(row), std::optional<std::int64_t>(c.value));
        page->OnCellClick(row, c.col);
        ASSERT_EQ(editors->OpenEditor(), CGridCellEditors::Editor::List);
        QComboBox* list = editors->ListEditor();
        EXPECT_EQ(list->currentText(), c.shown);
        emit list->activated(list->currentIndex());
        page->PageDeactivated();
        EXPECT_EQ(std::memcmp(&before, &Ch(1), sizeof before), 0);
        EXPECT_EQ(grid->TextMatrix(row, c.col), c.shown);
    }
}

TEST_F(DigiPage, RoamListsOfferedByOptionAndSubType)
{
    struct Case
    {
        std::uint8_t subType;
        std::uint8_t option3556;
        bool roamOffered;
    };
    const Case cases[] = {{0, 1, true}, {0, 0, false}, {50, 1, true}, {52, 1, true}, {18, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sub-type " << int(c.subType) << " option " << int(c.option3556));
        Open(c.subType);
        Ch(1).option3556 = c.option3556;
        const QStringList items = page->InPlaceItems(1, F::ColScanRoam);
        EXPECT_TRUE(items.contains("Scan 1"));
        EXPECT_EQ(items.contains("Roam 3"), c.roamOffered);
    }
    Open(0);
    Ch(1).option3556 = 1;
    Ch(1).scanList = 1;
    Pick(1, F::ColScanRoam, "Roam 3");
    EXPECT_EQ(Ch(1).roamList, 3);
    EXPECT_EQ(Ch(1).scanList, 0);
}

TEST_F(DigiPage, NameChecksAndDuplicateRows)
{
    Open();
    TypeInto(3, F::ColName, "D-one");
    ASSERT_EQ(prompts.MessageTexts().size(), 1);
    EXPECT_EQ(prompts.MessageTexts()[0], " 1 " + Text(90018) + Text(90019) + " 3 " + Text(90018) + Text(80022));
    EXPECT_EQ(grid->TextMatrix(3, F::ColName), "D-four");
    editors->TextEditor()->setText("A-two");
    Leave(editors->TextEditor());
    EXPECT_EQ(prompts.MessageTexts().last(), Text(90018) + " 3 " + Text(80022));
    editors->TextEditor()->setText("");
    Leave(editors->TextEditor());
    EXPECT_EQ(prompts.MessageTexts().last(), Text(80029));
    EXPECT_EQ(NameOf(Ch(4)), u"D-four");
    editors->TextEditor()->setText("New");
    Leave(editors->TextEditor());
    EXPECT_EQ(NameOf(Ch(4)), u"New");
}

TEST_F(DigiPage, AddDeleteRunTheCascade)
{
    Open();
    CMachineData& md = config->md();
    md.m_Zones[0].in_use = 0;
    md.m_Zones[0].member_count = 1;
    md.m_Zones[0].members[0] = 3;
    page->AddButton()->click();
    ASSERT_EQ(grid->Rows(), 5);
    EXPECT_EQ(grid->TextMatrix(4, F::ColNumber), "5");
    EXPECT_EQ(NameOf(Ch(5)), u"DChannel 1");
    EXPECT_NEAR(Ch(5).rxFrequency, 153.025, 1e-9);
    EXPECT_EQ(Ch(5).contactIndex, 1);
    grid->SetRow(2);
    page->DeleteButton()->click();
    EXPECT_EQ(grid->Rows(), 4);
    EXPECT_TRUE(AllFF(md.m_Zones[0]));
    EXPECT_EQ(Ch(4).numberInKind, 2);
    EXPECT_EQ(Ch(5).numberInKind, 3);
    EXPECT_EQ(g_nDigitalChannelCount, 3);
    page->PageClosing();
    EXPECT_TRUE(g_bConfigModified);
}

TEST_F(DigiPage, FilterCopyAndPaste)
{
    Open();
    // Filtering by contact, then copying the shown rows: the copy keeps the
    // channels even after the filter is cleared.
    // The analog channel's slot gives the filter nothing to match.
    EXPECT_EQ(page->FilterCellText(1, F::ColName - 1), "");
    EXPECT_EQ(page->FilterCellText(0, F::ColName - 1), "D-one");
    page->FilterRow()->SetFilterText(F::ColContact, "group");
    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(2, F::ColNumber), "4");
    // The rebuilt rows carry their greys.
    EXPECT_EQ(GridCellColor(grid, 1, F::ColTimeSlot), F::kGrey);
    CRowSelectionBand* band = page->SelectionBand();
    band->SetRowSelection(true);
    grid->SetRow(1);
    grid->SetRowSel(2);
    ASSERT_TRUE(page->OnCopy());
    EXPECT_EQ(band->CopiedRecords(), (std::vector<int>{1, 4}));

    // Clearing the filter shows the list in its own order and changes no
    // position.
    Ch(4).numberInKind = 1;
    Ch(1).numberInKind = 3;
    page->FilterRow()->SetFilterText(F::ColContact, "");
    ASSERT_EQ(grid->Rows(), 4);
    EXPECT_EQ(Ch(1).numberInKind, 3);
    EXPECT_EQ(Ch(3).numberInKind, 2);
    EXPECT_EQ(Ch(4).numberInKind, 1);
    EXPECT_EQ(grid->TextMatrix(1, F::ColNumber), "4");
    EXPECT_EQ(GridCellColor(grid, 2, F::ColTx), F::kGrey);

    band->SetRowSelection(true);
    ASSERT_TRUE(page->OnPaste());
    ASSERT_EQ(grid->Rows(), 6);
    // Slot 2 holds an analog channel: the copies take 5 and 6.
    EXPECT_EQ(grid->TextMatrix(4, F::ColNumber), "5");
    EXPECT_EQ(grid->TextMatrix(5, F::ColNumber), "6");
    EXPECT_EQ(NameOf(Ch(5)), u"DChannel 1");
    EXPECT_EQ(NameOf(Ch(6)), u"DChannel 2");
    EXPECT_EQ(Ch(5).contactIndex, 1);
    EXPECT_DOUBLE_EQ(Ch(6).rxFrequency, 153.0);
    EXPECT_EQ(Ch(5).numberInKind, 4);
    EXPECT_EQ(Ch(6).numberInKind, 5);
    EXPECT_EQ(g_nDigitalChannelCount, 5);
}

// The grids' frequency text is Qt's six-decimal text, also for values
// almost halfway between two millionths, ties, and the values Qt is left to.
TEST(ChannelListMhzText, MatchesQtsSixDecimalText)
{
    const double cases[] = {438.0125,   438.012500, 136.0,      400.000001, 470.0000005, 0.0078125,  1.0000005,
                            0.0000004,  0.0000005,  0.0000006,  999.9999995, 999.9999994, 9.9999999e4, 1e5 - 1e-7,
                            0.0,        -0.0,       -438.0125,  1e11,       2e12,        1e300,      1e-300,
                            123.456789, 0.1,        0.2 + 0.1, 450.00625,  174.99999950000001};
    for (double v : cases) {
        SCOPED_TRACE(testing::Message() << v);
        EXPECT_EQ(CChannelListPage::MhzText(v), QString::number(v, 'f', 6));
    }
    // Every 6.25 kHz step of a band, and values off the grid by a little.
    for (int step = 0; step < 20000; ++step) {
        const double mhz = 400.0 + step * 0.00625;
        for (double v : {mhz, mhz + 1e-9, mhz - 1e-9, mhz + 4.9999e-7, mhz + 5.0001e-7}) {
            SCOPED_TRACE(testing::Message() << std::setprecision(17) << v);
            ASSERT_EQ(CChannelListPage::MhzText(v), QString::number(v, 'f', 6));
        }
    }
}

} // namespace
