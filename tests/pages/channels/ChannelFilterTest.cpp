// The filter row of the analog and digital channel lists chooses the rows
// shown and nothing else: whatever is typed into a filter, and whatever is
// done with the page while a filter is set (closing it, pressing Tab, editing
// another cell, storing it as Save does, adding, pasting, clearing the
// filter), every channel keeps its position in the list and every other
// field, save the one edit made.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/GridFilterRow.h"
#include "pages/base/RowSelectionBand.h"
#include "pages/channels/AnaChanInfoFrm.h"
#include "pages/channels/ChannelPageFixture.h"
#include "pages/channels/DigiChanInfoFrm.h"
#include "pages/base/RowEditDialog.h"
#include "pages/channels/TrainAnaChanEditDlg.h"

namespace {

using namespace channel_test;
using ChannelTable::Kind;

// What is done with the page once the filter text is typed.
enum class Action
{
    Close,         // the page is closed
    Tab,           // Tab in the filter box (the grid opens a cell), then closed
    EditOther,     // the name of the first row shown is edited, then closed
    Save,          // the page stores what it shows (as Save does), then closed
};

const char* ActionName(Action a)
{
    switch (a) {
    case Action::Close: return "close";
    case Action::Tab: return "Tab";
    case Action::EditOther: return "edit another cell";
    case Action::Save: return "save";
    }
    return "";
}

struct FilterCase
{
    const char* what;
    bool nameColumn;   // the name column's filter, else the receive frequency's
    QString text;
};

// The channel table as bytes, with the kinds and the railway records.
std::string TableBytes(const CMachineData& md)
{
    std::string out(reinterpret_cast<const char*>(md.m_Channels), sizeof md.m_Channels);
    out.append(reinterpret_cast<const char*>(md.m_ChannelKinds), sizeof md.m_ChannelKinds);
    out.append(reinterpret_cast<const char*>(md.m_TrainChannels), sizeof md.m_TrainChannels);
    return out;
}

template <typename Page>
class FilterTable : public ListPageTest<Page>
{
protected:
    using Base = ListPageTest<Page>;

    // Channels 1..12, odd digital and even analog, named "Ch <n>"; the
    // positions of the page's kind run against the slot order in part:
    // channel 10 (analog) stands at position 5, channel 11 (digital) at 1.
    void Make()
    {
        // The old configuration goes first: its scope puts the globals back.
        Base::page.reset();
        Base::config.reset();
        Base::config = std::make_unique<ConfigScope>();
        Base::config->FillTable(12);
        CMachineData& md = Base::config->md();
        // Digital 1,3,5,7,9,11 at 2,3,4,5,6,1.
        for (int n = 1; n <= 11; n += 2)
            md.m_Channels[n - 1].numberInKind = static_cast<std::uint16_t>(n == 11 ? 1 : (n + 1) / 2 + 1);
        // Analog 2,4,6,8,10,12 at 1,2,3,4,5,6 but 12 first and 2 last: 6,2,3,4,5,1.
        md.m_Channels[1].numberInKind = 6;
        md.m_Channels[11].numberInKind = 1;
        g_bConfigModified = false;
        Base::ShowPage();
    }

    QLineEdit* FilterEdit(int col) { return Base::page->FilterRow()->FilterEdit(col); }

    // Runs every filter case with every action on a fresh page.
    void RunTable(int nameCol, int rxCol)
    {
        const FilterCase filters[] = {
            {"names with 1", true, QStringLiteral("1")},
            {"one name", true, QStringLiteral("Ch 1")},
            {"no name matches", true, QStringLiteral("zzz")},
            {"every frequency", false, QStringLiteral("150")},
        };
        for (const FilterCase& f : filters) {
            for (Action action : {Action::Close, Action::Tab, Action::EditOther, Action::Save}) {
                SCOPED_TRACE(testing::Message() << f.what << ", " << ActionName(action));
                Make();
                CMachineData& md = Base::config->md();
                const std::string before = TableBytes(md);
                QLineEdit* filter = FilterEdit(f.nameColumn ? nameCol : rxCol);
                ASSERT_NE(filter, nullptr);
                filter->setFocus();
                QTest::keyClicks(filter, f.text);
                CMSHFlexGrid* grid = Base::page->Grid();
                const int shown = grid->Rows() - 1;

                int edited = 0;
                switch (action) {
                case Action::Close:
                    break;
                case Action::Tab:
                    QTest::keyClick(filter, Qt::Key_Tab);
                    QApplication::processEvents();
                    break;
                case Action::EditOther:
                    if (shown >= 1 && Base::page->NumberOfRow(1) != 0) {
                        edited = Base::page->NumberOfRow(1);
                        Base::page->OnCellClick(1, nameCol);
                        ASSERT_EQ(Base::editors->OpenEditor(), CGridCellEditors::Editor::Text);
                        QLineEdit* edit = Base::editors->TextEditor();
                        edit->selectAll();
                        edit->del();
                        QTest::keyClicks(edit, QStringLiteral("Renamed"));
                        Leave(edit);
                    }
                    break;
                case Action::Save:
                    Base::page->StoreShown();
                    EXPECT_TRUE(TableBytes(md) == before) << "storing what the page shows changed the table";
                    break;
                }
                Base::page->close();
                ASSERT_TRUE(Base::page->HasClosed());

                if (edited != 0) {
                    CHANNEL_DATA& ch = md.m_Channels[edited - 1];
                    EXPECT_EQ(NameOf(ch), u"Renamed");
                    // Put the old name back: nothing else may differ.
                    std::memcpy(ch.name, before.data() + (edited - 1) * sizeof(CHANNEL_DATA) + offsetof(CHANNEL_DATA, name),
                                sizeof ch.name);
                    EXPECT_TRUE(g_bConfigModified);
                } else {
                    EXPECT_FALSE(g_bConfigModified);
                }
                EXPECT_TRUE(TableBytes(md) == before) << "a record other than the edited name changed";
                EXPECT_EQ(md.m_Channels[9].numberInKind, 5);
                EXPECT_EQ(md.m_Channels[10].numberInKind, 1);
                g_bConfigModified = false;
            }
        }
    }

    // A filter typed into the name column's box: each row it leaves shows
    // the channel's number in the whole list (its No. column), in the
    // list's order; the ">>" editor opened on a row by a click names the
    // channel by that number, steps to the next row shown and moves to the
    // row of a number typed (to the next number shown above it where the
    // filter hides the number typed).
    struct NUMBERS_CASE
    {
        const char* filter;
        std::vector<std::pair<int, int>> rows;  // (number shown, channel)
    };
    void CheckNumbersUnderFilter(int nameCol, int openCol, const std::vector<NUMBERS_CASE>& cases)
    {
        for (const NUMBERS_CASE& c : cases) {
            SCOPED_TRACE(c.filter);
            Make();
            QLineEdit* filter = FilterEdit(nameCol);
            filter->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(filter, QString::fromLatin1(c.filter));
            CMSHFlexGrid* grid = Base::page->Grid();
            ASSERT_EQ(grid->Rows(), static_cast<int>(c.rows.size()) + 1);
            for (std::size_t i = 0; i < c.rows.size(); ++i) {
                const int row = static_cast<int>(i) + 1;
                EXPECT_EQ(grid->TextMatrix(row, 0), QString::number(c.rows[i].first)) << row;
                EXPECT_EQ(Base::page->NumberOfRow(row), c.rows[i].second) << row;
            }
            // The editor on the last row shown, opened by a click on its
            // ">>" cell.
            std::vector<QString> shown;
            std::vector<int> channels;
            Base::page->SetEditorRunner([&](CRowEditDialog& dialog) {
                const auto note = [&] {
                    shown.push_back(dialog.RowEdit()->text());
                    channels.push_back(dialog.Owner()->RowRecordNumber(dialog.CurrentRow()));
                };
                note();
                dialog.StepRow(1);
                note();
                // The number of the last row typed; then one the filter hides.
                const auto type = [&](const QString& text) {
                    dialog.RowEdit()->selectAll();
                    QTest::keyClicks(dialog.RowEdit(), text);
                    QTest::keyClick(dialog.RowEdit(), Qt::Key_Return);
                    note();
                };
                type(QString::number(c.rows.back().first));
                type(QString::number(c.rows.front().first + 1));
                return 0;
            });
            const int last = static_cast<int>(c.rows.size());
            const QModelIndex open = grid->model()->index(last, openCol);
            grid->scrollTo(open);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(open).center());
            ASSERT_EQ(shown.size(), 4u) << "the editor did not open";
            const auto& rows = c.rows;
            // Opened on the last row; a step wraps to the first; the last
            // row's number typed; the first row's number + 1: the next row
            // shown (the second, or the last when one row is shown).
            const std::pair<int, int> expected[] = {rows.back(), rows.front(), rows.back(),
                                                    rows[std::min<std::size_t>(1, rows.size() - 1)]};
            for (std::size_t i = 0; i < 4; ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(shown[i], QString::number(expected[i].first));
                EXPECT_EQ(channels[i], expected[i].second);
            }
            Base::page->close();
        }
    }
};

using AnalogFilter = FilterTable<CAnaChanInfoFrm>;
using DigitalFilter = FilterTable<CDigiChanInfoFrm>;

// Digital channels 11, 1, 3, 5, 7, 9 hold the list's places 1 to 6; analog
// channels 12, 4, 6, 8, 10, 2.
TEST_F(DigitalFilter, AFilterHidesRowsAndChangesNoNumberInTheGridOrItsEditor)
{
    CheckNumbersUnderFilter(CDigiChanInfoFrm::ColName, CDigiChanInfoFrm::ColOpen,
                            {{"Ch 9", {{6, 9}}}, {"Ch 1", {{1, 11}, {2, 1}}}, {"Ch 5", {{4, 5}}},
                             {"Ch", {{1, 11}, {2, 1}, {3, 3}, {4, 5}, {5, 7}, {6, 9}}}});
}

TEST_F(AnalogFilter, AFilterHidesRowsAndChangesNoNumberInTheGridOrItsEditor)
{
    Make();
    const int nameCol = page->ColName();
    const int openCol = page->ColOpen();
    CheckNumbersUnderFilter(nameCol, openCol,
                            {{"Ch 2", {{6, 2}}}, {"Ch 1", {{1, 12}, {5, 10}}}, {"Ch 8", {{4, 8}}}});
}

TEST_F(AnalogFilter, AFilteredListStoresWhatTheRecordsHad)
{
    Make();
    const int nameCol = page->ColName();
    const int rxCol = page->ColRx();
    // The case of the report: "1" in the name filter shows channel 10 on row
    // 1; Tab opens its cell; closing keeps its position 5.
    RunTable(nameCol, rxCol);
}

TEST_F(DigitalFilter, AFilteredListStoresWhatTheRecordsHad)
{
    RunTable(CDigiChanInfoFrm::ColName, CDigiChanInfoFrm::ColRx);
}

// The railway editor of a filtered analog list (model QV435) names its row
// by the channel's number in the list too, and steps through the rows shown.
class RailwayFilter : public ListPageTest<CAnaChanInfoFrm>
{
};

TEST_F(RailwayFilter, TheRailwayEditorOfAFilteredListNamesTheChannelsNumber)
{
    config = std::make_unique<ConfigScope>(RadioChoice{u"QV435", 0, 4, 400.0, 470.0});
    config->ClearChannels();
    const char16_t* names[] = {u"Alpha", u"Rail A", u"Bravo", u"Rail B"};
    for (int n = 1; n <= 4; ++n) {
        CHANNEL_DATA& ch = config->PutAnalog(n, names[n - 1], 450.0, 450.0);
        if (n % 2 == 0) {
            ch.railway = 1;
            ChannelTable::InitNewTrainChannel(*g_pMachineData, n);
        }
    }
    ShowPage();
    QLineEdit* filter = page->FilterRow()->FilterEdit(page->ColName());
    ASSERT_NE(filter, nullptr);
    filter->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(filter, QStringLiteral("Rail"));
    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(1, 0), "2");
    EXPECT_EQ(grid->TextMatrix(2, 0), "4");
    std::vector<QString> shown;
    std::vector<bool> railway;
    page->SetEditorRunner([&](CRowEditDialog& dialog) {
        shown.push_back(dialog.RowEdit()->text());
        railway.push_back(dynamic_cast<CTrainAnaChanEditDlg*>(&dialog) != nullptr);
        dialog.StepRow(1);
        shown.push_back(dialog.RowEdit()->text());
        return 0;
    });
    const QModelIndex open = grid->model()->index(2, page->ColOpen());
    grid->scrollTo(open);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(open).center());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(railway[0]) << "the railway row opens the railway editor";
    EXPECT_EQ(shown[0], "4");
    EXPECT_EQ(shown[1], "2");
    page->close();
}

// Clearing the filter shows the list in its own order again and changes no
// position; positions a file left doubled are closed up in the order shown.
TEST_F(AnalogFilter, ClearingTheFilterKeepsTheOrderOfTheList)
{
    Make();
    CMachineData& md = config->md();
    const std::string before = TableBytes(md);
    QLineEdit* filter = FilterEdit(page->ColName());
    QTest::keyClicks(filter, QStringLiteral("1"));
    ASSERT_EQ(page->Grid()->Rows(), 3);
    filter->clear();
    EXPECT_TRUE(TableBytes(md) == before);
    // Row by row: 12, 4, 6, 8, 10, 2.
    const int order[] = {12, 4, 6, 8, 10, 2};
    for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(page->NumberOfRow(row), order[row - 1]) << row;
    page->close();
    EXPECT_FALSE(g_bConfigModified);

    // Two channels a file left on position 3.
    Make();
    CMachineData& doubled = config->md();
    doubled.m_Channels[7].numberInKind = 3;  // channel 8 beside channel 6
    QTest::keyClicks(FilterEdit(page->ColName()), QStringLiteral("Ch"));
    FilterEdit(page->ColName())->clear();
    const int repaired[] = {12, 4, 6, 8, 10, 2};
    for (int row = 1; row <= 6; ++row) {
        EXPECT_EQ(page->NumberOfRow(row), repaired[row - 1]) << row;
        EXPECT_EQ(doubled.m_Channels[repaired[row - 1] - 1].numberInKind, row);
    }
}

// A channel added or pasted while a filter hides rows follows the last
// channel of the whole list: its frequencies, its position.
TEST_F(DigitalFilter, AddAndPasteUnderAFilterFollowTheWholeList)
{
    Make();
    CMachineData& md = config->md();
    md.m_Channels[8].rxFrequency = 160.0;   // channel 9, position 6: the list's last
    md.m_Channels[8].txFrequency = 161.0;
    // Only channel 11 (position 1) is shown.
    QTest::keyClicks(FilterEdit(CDigiChanInfoFrm::ColName), QStringLiteral("Ch 11"));
    ASSERT_EQ(page->Grid()->Rows(), 2);
    ASSERT_TRUE(page->OnAdd());
    // The new channel takes the lowest free slot, 13, after position 6.
    const CHANNEL_DATA& added = md.m_Channels[12];
    EXPECT_EQ(added.numberInKind, 7);
    EXPECT_NEAR(added.rxFrequency, 160.025, 1e-9);
    EXPECT_NEAR(added.txFrequency, 161.025, 1e-9);

    // Copy the shown channel 11 and paste it: the copy goes after the list's
    // last position, whatever row the filtered grid gives it.
    CRowSelectionBand* band = page->SelectionBand();
    band->SetRowSelection(true);
    page->Grid()->SetRow(1);
    page->Grid()->SetRowSel(1);
    ASSERT_TRUE(page->OnCopy());
    ASSERT_TRUE(page->OnPaste());
    EXPECT_EQ(md.m_Channels[13].numberInKind, 8);
    // Positions 1..8, each once.
    std::vector<int> positions;
    for (const CHANNEL_DATA& ch : md.m_Channels)
        if (ChannelTable::IsRecordOfKind(ch, Kind::Digital))
            positions.push_back(ch.numberInKind);
    std::sort(positions.begin(), positions.end());
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

} // namespace
