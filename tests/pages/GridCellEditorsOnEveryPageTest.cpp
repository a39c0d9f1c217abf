// The cell editors of every grid of every page, as a keyboard user meets
// them:
//  - Escape in any cell editor (text, list, tone box, a page's own) ends it
//    and keeps the cell's value: the editor goes, the grid has the focus, the
//    cell and the records are as before, the page stays open; the next arrow
//    moves the grid's current cell;
//  - an editor shows its text whole, with the interface font as the program
//    has it and larger;
//  - a value typed in another form than the column's ("445.5" for
//    "445.500000") is shown after the edit as the page shows it once opened
//    again;
//  - a grid switched off opens no editor by a click, a double click, F2,
//    Return, Enter, typing or Tab;
//  - a grid with the focus shows its current cell.
#include "EveryPage.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/ReadingOrder.h"
#include "pages/base/GridCellEditors.h"
#include "repeater/RepeaterChannels.h"
#include "repeater/RepeaterData.h"
#include "support/CellEditorChecks.h"
#include "support/ConfigFill.h"
#include "support/GridCellWalk.h"
#include "support/LookScope.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using cell_editor_checks::CellEditorInFocus;
using cell_editor_checks::ClickCell;
using cell_editor_checks::ShownText;
using cell_editor_checks::TextBoxOf;

class GridCellEditorsOnEveryPageTest : public every_page::EveryPageTest
{
protected:
    GridCellEditorsOnEveryPageTest() : EveryPageTest("gridcelleditors")
    {
        // Lists long enough for every grid to have rows.
        fill = [](CMachineData& md) {
            config_fill::FillConventional(md, 0.05);
            config_fill::FillTrunking(md);
        };
        // The repeater's band; its channels on frequencies of the band,
        // half a megahertz above a whole one; its tones in use: an analog
        // channel sending CTCSS, a mixed one DCS, and a first tone group of
        // each tone type.
        repeaterFill = [] {
            g_dRadioMinRxFreq = 400;
            g_dRadioMaxRxFreq = 470;
            for (const int kind : {REPEATER_CHANNEL_ANALOG, REPEATER_CHANNEL_MIXED})
                EXPECT_GE(g_RepeaterData.AddChannel(kind), 0);
            const double mhz = std::floor((g_dRadioMinRxFreq + g_dRadioMaxRxFreq) / 2) + 0.5;
            for (int index = 0; index < kRepeaterChannelCount; ++index) {
                REPEATER_CHANNEL_DATA* c = g_RepeaterData.GetChannel(index);
                if (c == nullptr || c->type == REPEATER_CHANNEL_FREE)
                    continue;
                REPEATER_CHANNEL_DATA changed = *c;
                changed.send_freq = RepeaterMhzToHz(mhz);
                changed.recv_freq = RepeaterMhzToHz(mhz + 1);
                if (c->type != REPEATER_CHANNEL_DIGITAL)
                    changed.css_type_tx = c->type == REPEATER_CHANNEL_ANALOG ? 1 : 2;
                g_RepeaterData.SetChannel(changed, index);
            }
            const REPEATER_CSS_GROUP_DATA group{1, {1, 2, 3, 1, 0, 0, 0, 0}, {885, 023, 0754, 1000, 0, 0, 0, 0}};
            g_RepeaterData.SetRxCssGroup(RepeaterData::GetRxCssGroupSection(0), group);
        };
    }
};

std::string Where(const std::string& page, const CMSHFlexGrid* grid, int row, int col)
{
    std::ostringstream out;
    out << page << " grid " << grid->objectName().toStdString() << " cell " << row << "," << col << " (\""
        << grid->TextMatrix(0, col).toStdString() << "\")";
    return out.str();
}

// The first shown row after row; row itself when none.
int NextShownRow(const CMSHFlexGrid* grid, int row)
{
    for (int r = row + 1; r < grid->Rows(); ++r)
        if (!grid->isRowHidden(r) && grid->RowHeight(r) > 0)
            return r;
    return row;
}

bool PageChanged(CPageBase& page)
{
    return page.BlockChangedSinceSnapshot() || (g_pRepeaterIni != nullptr && g_pRepeaterIni->modified != 0);
}

// Lays the page out at its test size and takes what it holds as unchanged
// (PageChanged then tells of any edit after).
void LayOutUnchanged(CPageBase& page)
{
    page.resize(1280, 900);
    QCoreApplication::processEvents();
    page.TakeSnapshot();
    if (g_pRepeaterIni != nullptr)
        g_pRepeaterIni->modified = 0;
}

// Whether editor is the open one of the shared cell editors of the page.
bool OfTheSharedEditors(CPageBase& page, QWidget* editor)
{
    for (CGridCellEditors* editors : page.findChildren<CGridCellEditors*>())
        if (editors->IsOpen() && editors->EditorWidget(editors->OpenEditor()) == editor)
            return true;
    return false;
}

// Types over what an editor shows with a text of its own (a list without
// a text box is left alone: a key there picks an entry at once).
void TypeOver(QWidget* editor)
{
    QLineEdit* box = TextBoxOf(editor);
    if (box == nullptr)
        return;
    const QString was = box->text();
    for (const char* typed : {"1", "D", "a", "0"}) {
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, typed);
        if (box->text() != was)
            return;
    }
}

TEST_F(GridCellEditorsOnEveryPageTest, EscapeEndsEveryCellEditorKeepingTheValueAndTheArrowsThenMoveTheCell)
{
    int editors = 0;
    int typedOver = 0;
    std::set<std::string> kinds;
    std::set<std::string> ownEditors;  // a page's own, beside the shared ones
    ForEveryPage([&](const std::string& name, CPageBase& page) {
        LayOutUnchanged(page);
        ForEachOpenedGridCell(page, [&](CMSHFlexGrid& grid, int row, int col) {
            QWidget* editor = CellEditorInFocus(&grid, row, col);
            if (editor == nullptr)
                return true;
            ++editors;
            kinds.insert(editor->metaObject()->className());
            if (!OfTheSharedEditors(page, editor))
                ownEditors.insert(name + " " + editor->objectName().toStdString());
            const std::string where = Where(name, &grid, row, col);
            const QString cell = grid.TextMatrix(row, col);
            const QString opened = ShownText(editor);
            TypeOver(editor);
            typedOver += ShownText(editor) != opened;
            QTest::keyClick(grid.window()->focusWidget(), Qt::Key_Escape);
            QCoreApplication::processEvents();
            EXPECT_FALSE(editor->isVisible()) << where << ": Escape leaves its " << editor->metaObject()->className()
                                              << " open";
            EXPECT_EQ(grid.window()->focusWidget(), &grid) << where << ": Escape leaves the focus off the grid";
            EXPECT_EQ(grid.TextMatrix(row, col).toStdString(), cell.toStdString()) << where << ": Escape changed the cell";
            EXPECT_TRUE(page.isVisible() && !page.HasClosed()) << where << ": Escape closed the page";
            if (HasFailure())
                return false;
            // The arrow moves the current cell.
            QTest::keyClick(grid.window()->focusWidget(), Qt::Key_Down);
            QCoreApplication::processEvents();
            EXPECT_EQ(grid.Row(), NextShownRow(&grid, row)) << where << ": Down after Escape";
            EXPECT_EQ(grid.Col(), col) << where << ": Down after Escape";
            EXPECT_TRUE(page.StoreShown()) << where;
            EXPECT_FALSE(PageChanged(page)) << where << ": what was typed before Escape was stored";
            return !HasFailure();
        });
    });
    std::string names;
    for (const std::string& k : kinds)
        names += k + " ";
    std::string own;
    for (const std::string& o : ownEditors)
        own += o + "; ";
    std::cout << "cell editors ended by Escape: " << editors << " (typed over first: " << typedOver
              << "), of the kinds " << names << "; the pages' own: " << own << "\n";
    EXPECT_GE(editors, 180);
    EXPECT_GE(ownEditors.size(), 3u);
    EXPECT_GE(typedOver, 100);
}

// ---- An editor's text ----

// Every cell editor of every grid's first rows shows the text it opened
// with whole, with the interface font as the program has it and half as
// large again: none scrolls the start of its text out of its box.
TEST_F(GridCellEditorsOnEveryPageTest, EveryCellEditorShowsItsTextWhole)
{
    for (const double scale : {1.0, 1.5}) {
        SCOPED_TRACE(testing::Message() << "font x" << scale);
        look_scope::LookScope look(QString(), scale);
        int editors = 0;
        ForEveryPage([&](const std::string& name, CPageBase& page) {
            page.resize(1280, 900);
            QCoreApplication::processEvents();
            ForEachOpenedGridCell(page, [&](CMSHFlexGrid& grid, int row, int col) {
                QWidget* editor = CellEditorInFocus(&grid, row, col);
                if (editor == nullptr)
                    return true;
                ++editors;
                EXPECT_TRUE(cell_editor_checks::ShowsTextWhole(editor))
                    << Where(name, &grid, row, col) << ": its " << editor->metaObject()->className() << " shows \""
                    << ShownText(editor).toStdString() << "\" cut (" << cell_editor_checks::TextPixels(editor)
                    << " pixels in " << cell_editor_checks::TextRoom(editor) << ")";
                QTest::keyClick(grid.window()->focusWidget(), Qt::Key_Escape);
                return true;
            });
        });
        EXPECT_GE(editors, 180);
    }
}

// ---- A grid switched off ----

// Counts the dialogs shown while it lives (the channel lists open their row
// editor by a double click).
class DialogsShown : public QObject
{
public:
    DialogsShown() { qApp->installEventFilter(this); }
    ~DialogsShown() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QDialog*>(watched) != nullptr)
            ++count;
        return false;
    }
};

std::set<QWidget*> ShownWidgets(QWidget& page)
{
    std::set<QWidget*> shown;
    for (QWidget* w : page.findChildren<QWidget*>())
        if (w->isVisible())
            shown.insert(w);
    return shown;
}

// Every grid switched off (as a page switches one off: the encryption keys
// while encryption is off) on every page: a click and a double click on
// each cell of its first rows, F2, Return, Enter and a letter with each
// cell current, and Tab from every control of the page open no editor and
// no dialog, and store nothing.
TEST_F(GridCellEditorsOnEveryPageTest, AGridSwitchedOffOpensNoEditorByAnyRoute)
{
    int grids = 0;
    int cells = 0;
    ForEveryPage([&](const std::string& name, CPageBase& page) {
        LayOutUnchanged(page);
        for (CMSHFlexGrid* grid : page.findChildren<CMSHFlexGrid*>()) {
            if (!grid->isVisible() || !grid->isEnabled() || grid->Rows() <= grid->FixedRows())
                continue;
            ++grids;
            const std::string where = name + " grid " + grid->objectName().toStdString();
            grid->setEnabled(false);
            const std::set<QWidget*> before = ShownWidgets(page);
            DialogsShown dialogs;
            const int lastRow = std::min(grid->Rows(), grid->FixedRows() + 3);
            for (int row = grid->FixedRows(); row < lastRow; ++row)
                for (int col = grid->FixedCols(); col < grid->Cols(); ++col) {
                    if (grid->ColumnPixelWidth(col) == 0 ||
                        CMSHFlexGrid::IsReadOnlyColor(grid->CellBackColorAt(row, col)))
                        continue;
                    const std::optional<QPoint> at = cell_editor_checks::CellPoint(grid, row, col);
                    if (!at)
                        continue;
                    ++cells;
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, *at);
                    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, *at);
                    grid->SetRow(row);
                    grid->SetCol(col);
                    for (const Qt::Key key : {Qt::Key_F2, Qt::Key_Return, Qt::Key_Enter, Qt::Key_A})
                        QTest::keyClick(grid, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
                    QCoreApplication::processEvents();
                }
            // Looked at after the mouse and the keys, before the Tab walk
            // (which would end an editor they opened), and after it.
            const auto opensNothing = [&](const char* route) {
                for (QWidget* w : ShownWidgets(page))
                    if (!before.count(w))
                        ADD_FAILURE() << where << ": switched off, " << route << " shows "
                                      << w->metaObject()->className() << " " << w->objectName().toStdString();
                for (CGridCellEditors* editors : page.findChildren<CGridCellEditors*>())
                    EXPECT_FALSE(editors->IsOpen()) << where << ": switched off, " << route << " opened a cell editor";
                EXPECT_EQ(dialogs.count, 0) << where << ": switched off, " << route << " opened a dialog";
            };
            opensNothing("a click, a double click, F2, Return, Enter or typing");
            for (QWidget* stop : ReadingOrder::TabStops(&page)) {
                stop->setFocus(Qt::TabFocusReason);
                QTest::keyClick(stop, Qt::Key_Tab);
            }
            QCoreApplication::processEvents();
            opensNothing("Tab");
            grid->setEnabled(true);
            EXPECT_TRUE(page.StoreShown()) << where;
            EXPECT_FALSE(PageChanged(page)) << where << ": switched off, it stored an edit";
        }
    });
    std::cout << "grids switched off: " << grids << ", cells tried: " << cells << "\n";
    EXPECT_GE(grids, 25);
    EXPECT_GE(cells, 250);
}

// ---- A grid with the focus ----

// Where the grid draws its current cell: the part of the grid (the cells'
// viewport, or the margin of the titles or of the row numbers for a fixed
// cell) and the cell's place in it (a fixed cell's whole row or column of
// the margin).
std::pair<QWidget*, QRect> CurrentCellPlace(CMSHFlexGrid* grid)
{
    const int row = grid->Row();
    const int col = grid->Col();
    if (row >= grid->FixedRows() && col >= grid->FixedCols()) {
        QWidget* viewport = grid->viewport();
        return {viewport, grid->visualRect(grid->model()->index(row, col)).intersected(viewport->rect())};
    }
    if (row >= grid->FixedRows()) {
        QWidget* margin = grid->verticalHeader()->viewport();
        const QRect band(0, grid->verticalHeader()->sectionViewportPosition(row), margin->width(),
                         grid->verticalHeader()->sectionSize(row));
        return {margin, band.intersected(margin->rect())};
    }
    QWidget* margin = grid->horizontalHeader()->viewport();
    const QRect band(grid->horizontalHeader()->sectionViewportPosition(col), 0, grid->horizontalHeader()->sectionSize(col),
                     margin->height());
    return {margin, band.intersected(margin->rect())};
}

// Every grid shows its current cell whenever it has the focus: the cell
// (or, where the current cell is a row number, its row) is drawn otherwise
// with the focus than without it.
TEST_F(GridCellEditorsOnEveryPageTest, AGridWithTheFocusShowsItsCurrentCell)
{
    int grids = 0;
    ForEveryPage([&](const std::string& name, CPageBase& page) {
        page.resize(1280, 900);
        QCoreApplication::processEvents();
        for (CMSHFlexGrid* grid : page.findChildren<CMSHFlexGrid*>()) {
            if (!grid->isVisible() || !grid->isEnabled() || grid->Rows() <= grid->FixedRows())
                continue;
            ++grids;
            const std::string where = Where(name, grid, grid->Row(), grid->Col());
            grid->scrollTo(grid->model()->index(std::max(grid->Row(), grid->FixedRows()), std::max(grid->Col(), grid->FixedCols())));
            QCoreApplication::processEvents();
            const auto [area, cell] = CurrentCellPlace(grid);
            if (cell.isEmpty()) {
                ADD_FAILURE() << where << ": the current cell cannot be seen";
                continue;
            }
            if (QWidget* focus = QApplication::focusWidget())
                focus->clearFocus();
            QCoreApplication::processEvents();
            const QImage without = area->grab(cell).toImage();
            grid->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            ASSERT_TRUE(grid->hasFocus()) << where;
            const QImage with = area->grab(cell).toImage();
            EXPECT_NE(with, without) << where << ": with the focus, the grid does not show its current cell";
            grid->clearFocus();
        }
    });
    std::cout << "grids with the focus: " << grids << "\n";
    EXPECT_GE(grids, 25);
}

// ---- A value typed in another form ----

// The value a cell shows, typed in another form it reads the same: a
// decimal without its trailing zeros ("445.500000" as "445.5", "400.000000"
// as "400"), a whole number after a 0 ("12" as "012"), hexadecimal digits
// in lower case ("00AB" as "00ab"); none for any other text.
std::optional<QString> OtherForm(const QString& text)
{
    static const QRegularExpression decimal(QStringLiteral("^(-?\\d+)[.,](\\d*?)0+$"));
    static const QRegularExpression whole(QStringLiteral("^\\d{1,6}$"));
    static const QRegularExpression hex(QStringLiteral("^[0-9A-F]*[A-F][0-9A-F]*$"));
    if (const QRegularExpressionMatch m = decimal.match(text); m.hasMatch()) {
        const QString fraction = m.captured(2);
        return fraction.isEmpty() ? m.captured(1) : m.captured(1) + text.at(m.capturedLength(1)) + fraction;
    }
    if (whole.match(text).hasMatch())
        return u'0' + text;
    if (hex.match(text).hasMatch())
        return text.toLower();
    return std::nullopt;
}

// The page opened once more, as the walk opened it.
std::unique_ptr<CPageBase> OpenAgain(const std::string& name)
{
    const std::size_t typeAt = name.find(" type ");
    const std::string pageClass = name.substr(0, typeAt);
    const auto factory = CPageRegistry::Instance().FactoryFor(pageClass);
    if (!factory)
        return nullptr;
    std::unique_ptr<CPageBase> page(factory());
    if (typeAt != std::string::npos)
        if (auto* repeaterPage = dynamic_cast<IRepeaterPage*>(page.get()))
            repeaterPage->SetRepeaterChannel(0, std::stoi(name.substr(typeAt + 6)));
    page->InitialUpdate();
    page->resize(1280, 900);
    page->show();
    QCoreApplication::processEvents();
    return page;
}

// Every text cell of every grid's first rows typed over with its value in
// another form and left: the cell shows then what the page shows once
// opened again, the value in the column's own form.
TEST_F(GridCellEditorsOnEveryPageTest, AValueTypedInAnotherFormIsShownInTheColumnsForm)
{
    prompts.DismissUnscripted();
    int typed = 0;
    std::set<std::string> pages;
    ForEveryPage([&](const std::string& name, CPageBase& page) {
        page.resize(1280, 900);
        QCoreApplication::processEvents();
        const QList<CMSHFlexGrid*> grids = page.findChildren<CMSHFlexGrid*>();
        std::map<std::pair<std::size_t, std::pair<int, int>>, bool> edited;
        ForEachOpenedGridCell(page, [&](CMSHFlexGrid& grid, int row, int col) {
            QWidget* editor = CellEditorInFocus(&grid, row, col);
            QLineEdit* box = editor != nullptr ? TextBoxOf(editor) : nullptr;
            const std::optional<QString> other = box != nullptr ? OtherForm(box->text()) : std::nullopt;
            if (box == nullptr || !other) {
                if (QWidget* focus = grid.window()->focusWidget(); focus != nullptr && focus != &grid)
                    QTest::keyClick(focus, Qt::Key_Escape);
                return true;
            }
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, *other);
            const bool took = box->text() == *other;
            if (took) {
                // Left as a click elsewhere leaves it.
                grid.setFocus(Qt::MouseFocusReason);
            } else {
                QTest::keyClick(box, Qt::Key_Escape);
            }
            QCoreApplication::processEvents();
            if (took) {
                ++typed;
                pages.insert(name);
                const auto at = static_cast<std::size_t>(std::find(grids.begin(), grids.end(), &grid) - grids.begin());
                edited[{at, {row, col}}] = true;
            }
            return true;
        });
        if (edited.empty())
            return;
        EXPECT_TRUE(page.StoreShown()) << name;
        std::map<std::pair<std::size_t, std::pair<int, int>>, QString> shown;
        for (const auto& [cell, unused] : edited)
            shown[cell] = grids[static_cast<qsizetype>(cell.first)]->TextMatrix(cell.second.first, cell.second.second);
        const std::unique_ptr<CPageBase> again = OpenAgain(name);
        ASSERT_NE(again, nullptr) << name;
        const QList<CMSHFlexGrid*> gridsAgain = again->findChildren<CMSHFlexGrid*>();
        ASSERT_EQ(gridsAgain.size(), grids.size()) << name;
        for (const auto& [cell, text] : shown) {
            CMSHFlexGrid* grid = gridsAgain[static_cast<qsizetype>(cell.first)];
            const auto [row, col] = cell.second;
            EXPECT_EQ(text.toStdString(), grid->TextMatrix(row, col).toStdString())
                << Where(name, grid, row, col) << ": after the edit it shows the value as typed, not as the page shows it";
        }
        again->PageClosing();
    });
    std::string names;
    for (const std::string& n : pages)
        names += n + " ";
    std::cout << "values typed in another form: " << typed << " on " << pages.size() << " pages: " << names << "\n";
    EXPECT_GE(typed, 40);
    EXPECT_GE(pages.size(), 10u);
}

} // namespace
