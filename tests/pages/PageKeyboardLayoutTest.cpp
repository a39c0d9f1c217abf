// What a keyboard user and the eye meet on every registered page and on the
// editor dialogs.
//
// Tab order: pressing Tab from the first control visits every shown, enabled
// control that takes the focus exactly once, in reading order (each step
// goes to a control below the last one or to its right in the same row; a
// layout column or group read as a whole counts as one place), the help
// buttons after every other control wherever they stand (a Help button at
// the top right is no stop between the first boxes), and comes back to the
// first. Pages whose Tab walks the cells of their grid are
// named and left out.
//
// Layout, at two window sizes: every group box is tall enough for its title
// and its contents, and whatever it holds or stands behind lies inside its
// frame below the title; every arrow pair touches the box it steps (as high
// as the box, not stretched); no label overlaps another widget; and the OK /
// Help row sits where the page's family puts it: at the right edge under
// everything the page shows, above it on the encryption key pages; pages
// placed at fixed pixel places keep their dialog's places.
#include "common/Globals.h"
#include "common/IniDocument.h"
#include "common/LangText.h"
#include "common/TextIdsShared.h"
#include "common/controls/GridFind.h"
#include "common/controls/HelpTopic.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/UiGlobals.h"
#include "common/controls/ReadingOrder.h"
#include "common/controls/SubSpin.h"
#include "common/controls/SubTabCtrl.h"
#include "model/MachineData.h"
#include "pages/AllPages.h"
#include "pages/PageCatalog.h"
#include "pages/channels/AnaChanEditDlg.h"
#include "pages/channels/DigiChanEditDlg.h"
#include "pages/channels/TrainAnaChanEditDlg.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/GridListPage.h"
#include "pages/general/GenPasswordFrm.h"
#include "pages/general/CharacterStringDlg.h"
#include "pages/mpt/MptZepSchemeFrm.h"
#include "pages/repeater/ChnFrq.h"
#include "pages/mpt/ZepDailSchemeSettingDlg.h"
#include "repeater/RepeaterData.h"
#include "shell/PageBase.h"
#include "shell/PageCommands.h"
#include "shell/PageRegistry.h"
#include "shell/RepeaterPages.h"
#include "EveryPage.h"
#include "support/AllPagesScope.h"
#include "support/CellEditorChecks.h"
#include "support/ConfigFill.h"
#include "support/TabChain.h"
#include "support/LabelChecks.h"
#include "support/LookScope.h"
#include "support/LanguageScope.h"
#include "support/ListEntryChecks.h"
#include "support/ModalCloser.h"
#include "support/ModelSupport.h"
#include "support/PaintedTexts.h"
#include "support/ScriptedPrompts.h"
#include "support/WheelTurn.h"

#include "channels/EditorFixture.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontInfo>
#include <QRegularExpression>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBox>
#include <QToolTip>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ---- Opening every page ----

using every_page::CheckPage;
using every_page::CheckRepeaterPages;

class PageKeyboardLayoutTest : public every_page::EveryPageTest
{
protected:
    PageKeyboardLayoutTest() : EveryPageTest("keyboardlayout") {}
};

// ---- Tab order ----

using ReadingOrder::ExclusiveGroup;
using ReadingOrder::FocusTarget;
using ReadingOrder::TakesTab;
using tab_chain::ControlHolding;
using tab_chain::Describe;
using tab_chain::FocusableControls;
using tab_chain::IsClosingButton;
using tab_chain::IsContainer;
using tab_chain::IsHelpButton;
using tab_chain::RectIn;
using tab_chain::WalkTabChain;

TEST_F(PageKeyboardLayoutTest, TabVisitsEveryControlOnceInReadingOrderOnEveryPage)
{
    int walked = 0;
    std::vector<std::string> gridPages;
    ForEveryPage([&](const std::string& name, CPageBase& page) {
        page.resize(1000, 720);
        QCoreApplication::processEvents();
        if (page.TabGrid() != nullptr)
            gridPages.push_back(name);
        ++walked;
        for (const std::string& f : WalkTabChain(&page))
            ADD_FAILURE() << name << ": " << f;
    });
    EXPECT_GE(walked, 120);
    EXPECT_GE(gridPages.size(), 30u);
    std::string names;
    for (const std::string& n : gridPages)
        names += n + " ";
    std::cout << "Tab order walked on " << walked << " pages, the grid pages whose cell editors Tab walks among them ("
              << gridPages.size() << "): " << names << "\n";
}

// ---- List entries ----

// Every list of every page offers choices from the language file: no entry
// is a sentence (a message's text under a wrong id) and no list names one
// choice twice in two spellings.
TEST_F(PageKeyboardLayoutTest, NoListOfAPageOffersASentenceOrOneChoiceTwice)
{
    // In both languages: two choices worded alike in one language only are
    // one choice twice to its reader.
    for (const int language : {kLangOffsetEnglish, kLangOffsetChinese}) {
        SCOPED_TRACE(language == kLangOffsetEnglish ? "English" : "Chinese");
        g_LangOffset = language;
        int pages = 0;
        ForEveryPage(
            [&](const std::string& name, CPageBase& page) {
                ++pages;
                for (const std::string& f : list_entry_checks::ListEntryFaults(name, &page))
                    ADD_FAILURE() << f;
            },
            true);
        EXPECT_GE(pages, 150);
    }
    g_LangOffset = kLangOffsetEnglish;
}

// ---- Labels of controls ----

// A label looks as the control it names does: disabled while the control
// is, on every page of every configuration, and it follows the control when
// the control's state changes.
TEST_F(PageKeyboardLayoutTest, TheLabelOfADisabledControlLooksDisabledOnEveryPage)
{
    int pairs = 0;
    ForEveryPage(
        [&](const std::string& name, CPageBase& page) {
            page.resize(1000, 720);
            QCoreApplication::processEvents();
            for (const std::string& f : label_checks::LabelStateFaults(name, &page, pairs))
                ADD_FAILURE() << f;
        },
        true);
    EXPECT_GE(pairs, 500);
}

// The password page with every shown password ticked: Tab goes from each
// password to its confirmation, then to the next password's tick, and the
// whole page reads in order.
TEST_F(PageKeyboardLayoutTest, TabOnThePasswordPageGoesFromEachPasswordToItsConfirmation)
{
    Configure(u"QV005");
    std::unique_ptr<CPageBase> page(CPageRegistry::Instance().FactoryFor("CGenPasswordFrm")());
    page->InitialUpdate();
    page->resize(900, 640);
    page->show();
    QApplication::setActiveWindow(page.get());
    QCoreApplication::processEvents();
    int shown = 0;
    for (const auto& ids : CGenPasswordFrm::kIds) {
        auto* tick = Form::Ctl<QCheckBox>(page.get(), ids.check);
        if (!tick->isVisibleTo(page.get()))
            continue;
        ++shown;
        if (!tick->isChecked())
            QTest::mouseClick(tick, Qt::LeftButton);
        ASSERT_TRUE(tick->isChecked());
    }
    EXPECT_GE(shown, 2);
    for (const auto& ids : CGenPasswordFrm::kIds) {
        auto* box = Form::Ctl<QLineEdit>(page.get(), ids.box);
        if (!box->isVisibleTo(page.get()))
            continue;
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), Form::Ctl<QLineEdit>(page.get(), ids.confirm)) << ids.box;
    }
    for (const std::string& f : WalkTabChain(page.get()))
        ADD_FAILURE() << f;
    EXPECT_EQ(FocusableControls(page.get()).size(), static_cast<std::size_t>(shown * 3 + 2));
    page->PageClosing();
}

// The editor dialogs: the analog, digital and railway channel editors, the
// MPT1327 dial scheme settings and the character string table.
TEST(EditorDialogTabOrder, TabVisitsEveryControlOnceInReadingOrder)
{
    editor_test::AppDirScope app;
    ScriptedPrompts prompts;
    // The editors are modal: the closer answers any other modal window (a
    // message a Tab may raise) but leaves the dialog under the walk alone,
    // whenever its timer happens to fire.
    QDialog* walking = nullptr;
    ModalCloser closer([&walking](QWidget* modal) { return modal == walking; });
    auto walk = [&walking](const char* name, QDialog& dialog) {
        walking = &dialog;
        dialog.resize(dialog.sizeHint().expandedTo(dialog.minimumSizeHint()));
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QCoreApplication::processEvents();
        const std::vector<QWidget*> controls = FocusableControls(&dialog);
        EXPECT_GE(controls.size(), 3u) << name;
        for (const std::string& f : WalkTabChain(&dialog))
            ADD_FAILURE() << name << ": " << f;
        dialog.close();
        walking = nullptr;
    };
    {
        channel_test::ConfigScope config;
        config.ClearChannels();
        config.PutAnalog(1, u"Alpha", 150.0, 151.0);
        config.PutDigital(2, u"Bravo", 160.0, 160.0);
        editor_test::FakeListOwner analog(ChannelTable::Kind::Analog);
        CAnaChanEditDlg analogDialog(&analog);
        analogDialog.Open(1);
        walk("CAnaChanEditDlg", analogDialog);
        editor_test::FakeListOwner digital(ChannelTable::Kind::Digital);
        CDigiChanEditDlg digitalDialog(&digital);
        digitalDialog.Open(1);
        walk("CDigiChanEditDlg", digitalDialog);
        CCharacterStringDlg strings;
        walk("CCharacterStringDlg", strings);
    }
    {
        channel_test::ConfigScope config({u"QV435"});
        config.ClearChannels();
        CHANNEL_DATA& ch = config.PutAnalog(1, u"Rail", 150.0, 150.0);
        ch.railway = 1;
        ChannelTable::InitNewTrainChannel(*g_pMachineData, 1);
        editor_test::FakeListOwner railway(ChannelTable::Kind::Analog);
        CTrainAnaChanEditDlg railwayDialog(&railway);
        railwayDialog.Open(1);
        walk("CTrainAnaChanEditDlg", railwayDialog);
    }
    {
        channel_test::ConfigScope config({u"QV005", 20});
        CMptZepSchemeFrm page;
        page.InitialUpdate();
        CZepDailSchemeSettingDlg scheme(&page);
        walk("CZepDailSchemeSettingDlg", scheme);
    }
}

// ---- Layout ----

bool Shown(QWidget* top, QWidget* w)
{
    return !w->isWindow() && w->isVisibleTo(top) && w->width() > 0 && w->height() > 0;
}

// Inside a control with parts (a spin box's edit, a list's viewport): not
// laid out by the page.
bool IsPart(QWidget* top, QWidget* w)
{
    for (QWidget* up = w->parentWidget(); up != nullptr && up != top; up = up->parentWidget())
        if (!IsContainer(up) && !qobject_cast<CSubSpin*>(up))
            return true;
    return false;
}

// The page's laid-out widgets: shown, not parts of a control, not the
// plain boxes that only hold other widgets.
std::vector<QWidget*> LaidOutWidgets(QWidget* top)
{
    std::vector<QWidget*> widgets;
    for (QWidget* w : top->findChildren<QWidget*>())
        if (Shown(top, w) && !IsPart(top, w))
            widgets.push_back(w);
    return widgets;
}

bool IsPlainHolder(QWidget* w)
{
    return w->metaObject() == &QWidget::staticMetaObject || qobject_cast<CSubSpin*>(w) != nullptr ||
           w->inherits("QStackedWidget") || w->inherits("QScrollArea") || w->inherits("QMdiArea");
}

std::vector<std::string> CheckGroupBoxes(QWidget* top)
{
    std::vector<std::string> failures;
    const std::vector<QWidget*> widgets = LaidOutWidgets(top);
    for (QGroupBox* box : top->findChildren<QGroupBox*>()) {
        if (!Shown(top, box))
            continue;
        if (box->height() < box->minimumSizeHint().height())
            failures.push_back("group box " + Describe(top, box) + " is lower than its title and contents (" +
                               std::to_string(box->minimumSizeHint().height()) + " px)");
        // A group box's contents rectangle lies inside its frame, under its title.
        const QRect contents(box->mapTo(top, box->contentsRect().topLeft()), box->contentsRect().size());
        const QRect frame = RectIn(top, box);
        for (QWidget* w : widgets) {
            if (w == box || w->isAncestorOf(box) || qobject_cast<QGroupBox*>(w) != nullptr)
                continue;
            const QRect r = RectIn(top, w);
            const bool inside = box->isAncestorOf(w);
            // A widget inside the box, or standing over it, keeps to its
            // contents: off the frame and clear of the title.
            if ((inside || r.intersects(frame)) && !contents.adjusted(-1, -1, 1, 1).contains(r)) {
                if (inside && IsPlainHolder(w))
                    continue;
                failures.push_back(Describe(top, w) + " crosses the frame or title of group box " + Describe(top, box));
            }
        }
    }
    return failures;
}

std::vector<std::string> CheckArrows(QWidget* top)
{
    std::vector<std::string> failures;
    // Arrow pairs: the spins beside boxes, and spin boxes that only lend
    // their arrows (they take no focus).
    std::vector<QWidget*> pairs;
    for (CSubSpin* spin : top->findChildren<CSubSpin*>())
        pairs.push_back(spin);
    for (QAbstractSpinBox* spin : top->findChildren<QAbstractSpinBox*>())
        if (spin->focusPolicy() == Qt::NoFocus)
            pairs.push_back(spin);
    for (QWidget* spin : pairs) {
        if (!Shown(top, spin))
            continue;
        // The box the arrows step: their buddy, else the edit just left of them.
        auto* subSpin = qobject_cast<CSubSpin*>(spin);
        QWidget* box = subSpin != nullptr ? subSpin->FetchBuddy() : nullptr;
        const QRect arrows = RectIn(top, spin);
        if (box == nullptr || !Shown(top, box)) {
            for (QLineEdit* edit : top->findChildren<QLineEdit*>()) {
                if (!Shown(top, edit) || IsPart(top, edit) || spin->isAncestorOf(edit))
                    continue;
                const QRect r = RectIn(top, edit);
                if (r.center().y() >= arrows.top() && r.center().y() <= arrows.bottom() && r.right() < arrows.left() + 4 &&
                    (box == nullptr || r.right() > RectIn(top, box).right()))
                    box = edit;
            }
        }
        if (box == nullptr) {
            failures.push_back("arrows " + Describe(top, spin) + " have no box beside them");
            continue;
        }
        const QRect r = RectIn(top, box);
        const int gap = arrows.left() - r.right() - 1;
        if (gap < -1 || gap > 2)
            failures.push_back("arrows " + Describe(top, spin) + " sit " + std::to_string(gap) + " px from their box " +
                               Describe(top, box));
        if (std::abs(arrows.top() - r.top()) > 2 || std::abs(arrows.bottom() - r.bottom()) > 2)
            failures.push_back("arrows " + Describe(top, spin) + " are not as high as their box " + Describe(top, box));
        if (arrows.width() > 2 * r.height())
            failures.push_back("arrows " + Describe(top, spin) + " are stretched");
    }
    return failures;
}

std::vector<std::string> CheckLabels(QWidget* top)
{
    std::vector<std::string> failures;
    const std::vector<QWidget*> widgets = LaidOutWidgets(top);
    for (QLabel* label : top->findChildren<QLabel*>()) {
        if (!Shown(top, label) || IsPart(top, label) || (label->text().isEmpty() && label->pixmap().isNull()))
            continue;
        const QRect r = RectIn(top, label);
        for (QWidget* w : widgets) {
            if (w == label || w->isAncestorOf(label) || label->isAncestorOf(w) || qobject_cast<QGroupBox*>(w) ||
                IsPlainHolder(w))
                continue;
            if (r.intersects(RectIn(top, w)))
                failures.push_back("label " + Describe(top, label) + " \"" + label->text().toStdString() +
                                   "\" overlaps " + Describe(top, w));
        }
    }
    return failures;
}

// The pages whose family puts the OK / Help row above the content: the
// encryption key pages (radio and repeater) keep it over their key table.
const std::set<std::string> kRowAbovePages = {"CEncryptFrm", "CRepeaterEncryptFrm"};

// The OK / Help row (the help button and the buttons beside it in its row)
// ends at the page's right edge, under everything else the page shows (above
// everything on the pages of kRowAbovePages). Pages placed at fixed places
// (on the page or on a canvas it scrolls) keep their dialog's places and are
// not checked.
std::vector<std::string> CheckButtonRow(const std::string& name, CPageBase& page)
{
    std::vector<std::string> failures;
    QPushButton* help = nullptr;
    for (QPushButton* b : page.findChildren<QPushButton*>(QString::number(CPageBase::kIdHelpButton)))
        if (Shown(&page, b) && !IsPart(&page, b))
            help = b;
    // Placed at fixed places: on a page without a layout, or on a canvas
    // without one that the page scrolls.
    if (help == nullptr || page.layout() == nullptr)
        return failures;
    QWidget* const holder = help->parentWidget();
    if (holder->layout() == nullptr && holder->parentWidget() != nullptr &&
        qobject_cast<QScrollArea*>(holder->parentWidget()->parentWidget()) != nullptr)
        return failures;
    const QRect h = RectIn(&page, help);
    int right = h.right();
    std::vector<QWidget*> row;
    for (QPushButton* b : page.findChildren<QPushButton*>()) {
        const QRect r = RectIn(&page, b);
        if (Shown(&page, b) && !IsPart(&page, b) && r.top() < h.bottom() && h.top() < r.bottom()) {
            row.push_back(b);
            right = std::max(right, r.right());
        }
    }
    constexpr int kEdge = 24;
    if (page.width() - 1 - right > kEdge)
        failures.push_back("the OK / Help row ending at x " + std::to_string(right) + " is not at the right edge");
    const bool above = kRowAbovePages.count(name.substr(0, name.find(' '))) != 0;
    for (QWidget* w : LaidOutWidgets(&page)) {
        if (IsPlainHolder(w) || qobject_cast<QGroupBox*>(w) || std::find(row.begin(), row.end(), w) != row.end() ||
            w->isAncestorOf(help))
            continue;
        const QRect r = RectIn(&page, w);
        if (r.top() < h.bottom() && h.top() < r.bottom())
            continue; // in the row
        if (above ? r.bottom() < h.top() : r.top() > h.bottom()) {
            failures.push_back(Describe(&page, w) + (above ? " stands above" : " stands below") +
                               " the OK / Help row at y " + std::to_string(h.y()));
            break;
        }
    }
    return failures;
}

TEST_F(PageKeyboardLayoutTest, GroupBoxesArrowsLabelsAndButtonsAreLaidOutOnEveryPageAtTwoSizes)
{
    int pages = 0;
    ForEveryPage([&](const std::string& name, CPageBase& page) {
        ++pages;
        for (const QSize size : {QSize(860, 600), QSize(1280, 900)}) {
            page.resize(size);
            QCoreApplication::processEvents();
            const std::string where = name + " at " + std::to_string(size.width()) + "x" + std::to_string(size.height());
            for (const auto& failures :
                 {CheckGroupBoxes(&page), CheckArrows(&page), CheckLabels(&page), CheckButtonRow(name, page)})
                for (const std::string& f : failures)
                    ADD_FAILURE() << where << ": " << f;
        }
    });
    EXPECT_GE(pages, 100);
}

// ---- Under an application style sheet, at two font sizes ----

// A sheet as a user gives one with -stylesheet: a table colour and a header
// colour.
const char kSheet[] = "QTableView { background: #ffe; } QHeaderView::section { background: #cdf; }";
// The sheet's header blue, in the shades the style draws a section with
// (lighter towards the top).
bool HeaderShade(QRgb p)
{
    return qBlue(p) >= qRed(p) + 10 && qBlue(p) > qGreen(p) && qRed(p) < 250;
}

using look_scope::LookScope;

// Every title of every grid shown (the cells of its fixed rows) shows whole,
// or the pointer resting on it shows the whole title; and the title row is
// drawn in the sheet's header colour.
std::vector<std::string> CheckGridTitles(QWidget* top)
{
    std::vector<std::string> failures;
    for (CMSHFlexGrid* grid : top->findChildren<CMSHFlexGrid*>()) {
        if (!Shown(top, grid) || grid->FixedRows() == 0)
            continue;
        QHeaderView* header = grid->horizontalHeader();
        if (!header->isVisible() || header->height() <= 0)
            continue;
        for (int col = grid->FixedCols(); col < grid->Cols(); ++col) {
            const QString title = grid->TextMatrix(0, col);
            if (title.isEmpty() || header->isSectionHidden(col) || header->sectionSize(col) <= 0 ||
                !grid->CellTextCut(0, col))
                continue;
            // The title is cut: the pointer on it shows it whole.
            int at = header->sectionViewportPosition(col);
            if (at < 0 || at >= header->viewport()->width()) {
                grid->horizontalScrollBar()->setValue(header->visualIndex(col) - grid->FixedCols());
                QCoreApplication::processEvents();
                at = header->sectionViewportPosition(col);
            }
            const QPoint local(at + std::min(header->sectionSize(col), header->viewport()->width() - at) / 2,
                               header->viewport()->height() / 2);
            QToolTip::hideText();
            if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000))
                failures.push_back("a tooltip stayed up");
            QHelpEvent help(QEvent::ToolTip, local, header->viewport()->mapToGlobal(local));
            QCoreApplication::sendEvent(header->viewport(), &help);
            if (!QToolTip::isVisible() || QToolTip::text() != title)
                failures.push_back("grid " + Describe(top, grid) + ": title \"" + title.toStdString() +
                                   "\" is cut and shows no tooltip");
            QToolTip::hideText();
        }
        grid->horizontalScrollBar()->setValue(0);
        QCoreApplication::processEvents();
        // The title row in the header colour: most of the pixels of its
        // titles (the margin may go on past the last column).
        const QImage image = header->viewport()->grab().toImage();
        const int height = std::min(image.height(), header->height());
        const int width = std::min(image.width(), header->length() - header->offset());
        int coloured = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                coloured += HeaderShade(image.pixel(x, y)) ? 1 : 0;
        if (width > 0 && coloured * 2 < width * height)
            failures.push_back("grid " + Describe(top, grid) + ": its title row is not drawn in the header colour");
    }
    return failures;
}

TEST_F(PageKeyboardLayoutTest, GridTitlesShowWholeOrWithATooltipInTheHeaderColourUnderAStyleSheetAtTwoSizes)
{
    for (const double scale : {1.0, 1.5}) {
        SCOPED_TRACE(testing::Message() << "font x" << scale);
        LookScope look(QString::fromLatin1(kSheet), scale);
        int grids = 0;
        ForEveryPage([&](const std::string& name, CPageBase& page) {
            if (page.findChildren<CMSHFlexGrid*>().isEmpty())
                return;
            page.resize(1280, 900);
            QCoreApplication::processEvents();
            ++grids;
            for (const std::string& f : CheckGridTitles(&page))
                ADD_FAILURE() << name << ": " << f;
        });
        EXPECT_GE(grids, 20);
    }
}

// ---- The mouse: the wheel, clicks on labels and on the grids' cells ----

// A point of top where a click meets no control that takes the focus: a
// label of its own (not part of a control), else its bare background.
std::optional<std::pair<QWidget*, QPoint>> BareClickPoint(QWidget* top)
{
    for (QLabel* label : top->findChildren<QLabel*>()) {
        if (!Shown(top, label) || IsPart(top, label) || label->focusPolicy() != Qt::NoFocus)
            continue;
        const QPoint centre = label->mapTo(top, label->rect().center());
        if (top->childAt(centre) == label)
            return std::make_pair(static_cast<QWidget*>(label), label->rect().center());
    }
    for (int y = 4; y < top->height(); y += 12)
        for (int x = 4; x < top->width(); x += 12)
            if (top->childAt(QPoint(x, y)) == nullptr)
                return std::make_pair(top, QPoint(x, y));
    return std::nullopt;
}

// The lists of top a wheel notch could step: shown, enabled, two entries or
// more, none of them a cell's editor.
std::vector<QComboBox*> SteppableLists(QWidget* top)
{
    std::vector<QComboBox*> lists;
    for (QComboBox* list : top->findChildren<QComboBox*>())
        if (Shown(top, list) && list->isEnabled() && list->count() >= 2)
            lists.push_back(list);
    return lists;
}

bool FocusIn(const QWidget* w)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && (focus == w || w->isAncestorOf(focus));
}

// Every list of every page: a notch over a list the page gave the focus (as
// a page does as it opens, or as a message hands it back) changes nothing;
// a list the user chose by Tab and then left by a click on the page's label
// or background neither keeps the focus nor changes by the next notch.
TEST_F(PageKeyboardLayoutTest, AWheelNotchOverAListTheUserDidNotChooseChangesNothingOnEveryPage)
{
    int lists = 0;
    int clicked = 0;
    ForEveryPage([&](const std::string& name, CPageBase& page) {
        page.resize(1000, 720);
        QCoreApplication::processEvents();
        const std::optional<std::pair<QWidget*, QPoint>> bare = BareClickPoint(&page);
        for (QComboBox* list : SteppableLists(&page)) {
            if (!Shown(&page, list))
                continue;  // an earlier step hid it
            SCOPED_TRACE(name + ": " + Describe(&page, list));
            ++lists;
            const int delta = list->currentIndex() + 1 < list->count() ? -120 : 120;
            const int before = list->currentIndex();
            page.setFocus(Qt::OtherFocusReason);
            list->setFocus(Qt::OtherFocusReason);
            ASSERT_TRUE(FocusIn(list));
            TurnWheel(list, delta);
            EXPECT_EQ(list->currentIndex(), before) << "a notch over a list the page gave the focus";
            if (!bare)
                continue;
            ++clicked;
            page.setFocus(Qt::OtherFocusReason);
            list->setFocus(Qt::TabFocusReason);
            QTest::mouseClick(bare->first, Qt::LeftButton, {}, bare->second);
            EXPECT_FALSE(FocusIn(list)) << "a click on " << Describe(&page, bare->first) << " leaves the list";
            TurnWheel(list, delta);
            EXPECT_EQ(list->currentIndex(), before) << "a notch after the click";
        }
    });
    std::cout << "lists tried: " << lists << ", after a click on a label or the background: " << clicked << "\n";
    EXPECT_GE(lists, 150);
    EXPECT_GE(clicked, lists * 9 / 10);
}

using cell_editor_checks::CellPoint;
using cell_editor_checks::ClickCell;

// The focus within the grid's window (whether or not that window is the
// active one: a drop-down list closing need not give it back at once).
QWidget* WindowFocus(const QWidget* w)
{
    return w->window()->focusWidget();
}

// The list laid over a cell of grid that has the focus (a cell editor, or a
// list the page keeps of its own); null when none does.
QComboBox* OpenCellList(CMSHFlexGrid* grid)
{
    QWidget* focus = WindowFocus(grid);
    auto* list = qobject_cast<QComboBox*>(focus);
    if (list == nullptr && focus != nullptr)
        list = qobject_cast<QComboBox*>(focus->parentWidget());  // an editable list's text
    return list != nullptr && list->isVisible() && !grid->isAncestorOf(list) ? list : nullptr;
}

// Where a click drops a list down: its middle, or an editable list's arrow.
QPoint DropDownPoint(const QComboBox* list)
{
    return list->isEditable() ? QPoint(list->width() - 6, list->height() / 2) : list->rect().center();
}

// Ends every cell edit of page without a change (editors left untouched).
void EndCellEdits(CPageBase& page)
{
    for (CGridCellEditors* editors : page.findChildren<CGridCellEditors*>()) {
        editors->CommitOpen();
        editors->HideAll();
    }
}

// Opens the list of the first cell of the first rows that has one, by a
// click on the cell; the cell and the list, or none.
std::optional<std::pair<QPoint, QComboBox*>> OpenSomeCellList(CPageBase& page, CMSHFlexGrid* grid)
{
    for (int row = grid->FixedRows(); row < std::min(grid->Rows(), grid->FixedRows() + 3); ++row)
        for (int col = grid->FixedCols(); col < grid->Cols(); ++col) {
            if (grid->ColumnPixelWidth(col) == 0 || CMSHFlexGrid::IsReadOnlyColor(grid->CellBackColorAt(row, col)))
                continue;
            if (!ClickCell(grid, row, col))
                continue;
            if (QComboBox* list = OpenCellList(grid))
                return std::make_pair(QPoint(col, row), list);
            EndCellEdits(page);
        }
    return std::nullopt;
}

// Every grid with lists over its cells: one click opens a cell's list, the
// next drops it down, and the list stays open while dropped down and after
// it closes; a wheel notch over the list scrolls the grid and ends the
// edit, the focus back on the grid (not on a filter box or a button), and
// again one click opens the cell's list and the next drops it down.
TEST_F(PageKeyboardLayoutTest, OneClickOpensACellsListEditorAndTheNextItsListOnEveryGrid)
{
    // Lists long enough for the grids to scroll.
    fill = [](CMachineData& md) {
        config_fill::FillConventional(md, 0.05);
        config_fill::FillTrunking(md);
    };
    int grids = 0;
    int scrolled = 0;
    std::set<std::string> pages;
    ForEveryPage([&](const std::string& name, CPageBase& page) {
        page.resize(1000, 420);
        QCoreApplication::processEvents();
        for (CMSHFlexGrid* grid : page.findChildren<CMSHFlexGrid*>()) {
            if (!Shown(&page, grid))
                continue;
            SCOPED_TRACE(name + ": " + Describe(&page, grid));
            const auto found = OpenSomeCellList(page, grid);
            if (!found)
                continue;
            const QPoint cell = found->first;  // (col, row)
            QComboBox* list = found->second;
            ++grids;
            pages.insert(name);
            // The next click: the list drops down; the list stays.
            QTest::mouseClick(list, Qt::LeftButton, {}, DropDownPoint(list));
            EXPECT_TRUE(list->view()->isVisible()) << "the click on the cell's list drops it down";
            EXPECT_TRUE(list->isVisible()) << "the click on the cell's list closed it";
            list->hidePopup();
            QCoreApplication::processEvents();
            EXPECT_TRUE(list->isVisible()) << "closing the drop-down without a choice ends nothing";
            // A notch over the list scrolls the grid where it can.
            const int top = grid->TopRow();
            TurnWheel(list, -120);
            QCoreApplication::processEvents();
            if (grid->TopRow() == top) {
                EndCellEdits(page);
                continue;
            }
            ++scrolled;
            EXPECT_FALSE(list->isVisible()) << "the scroll ends the edit";
            EXPECT_EQ(WindowFocus(grid), grid) << "the focus goes back to the grid";
            // One click opens the cell's list again, the next drops it down.
            ASSERT_TRUE(ClickCell(grid, cell.y(), cell.x()));
            QComboBox* again = OpenCellList(grid);
            EXPECT_NE(again, nullptr) << "one click opens the cell's list";
            if (again != nullptr) {
                QTest::mouseClick(again, Qt::LeftButton, {}, DropDownPoint(again));
                EXPECT_TRUE(again->view()->isVisible()) << "the next click drops it down";
                again->hidePopup();
            }
            EndCellEdits(page);
        }
    });
    std::string names;
    for (const std::string& n : pages)
        names += n + " ";
    std::cout << "grids with lists over their cells: " << grids << " (scrolled by the wheel: " << scrolled
              << "): " << names << "\n";
    EXPECT_GE(grids, 12);
    EXPECT_GE(scrolled, 6);
}

using cell_editor_checks::CellEditorInFocus;

// Every grid: on the cells of its first rows, F2, Return and Enter open the
// editor a click opens, and F1 in that editor opens the page's help topic
// (not the Contents).
TEST_F(PageKeyboardLayoutTest, TheKeyboardOpensEveryCellEditorAClickOpensAndF1ThereOpensThePagesTopic)
{
    fill = [](CMachineData& md) {
        config_fill::FillConventional(md, 0.05);
        config_fill::FillTrunking(md);
    };
    // The help books, where F1 finds its topics.
    std::filesystem::copy(std::filesystem::path(RADIO_RESOURCES_DIR) / "help", language.Dir() / "help",
                          std::filesystem::copy_options::recursive);
    InstallHelpKey();
    std::vector<QUrl> opened;
    const HelpOpener previousOpener = SetHelpOpener([&opened](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    // A topic's page as its book holds it: the path inside the book.
    const auto pageOf = [](const std::u16string& topic) {
        QString t = QString::fromStdU16String(topic);
        return t.left(t.indexOf(u'#') >= 0 ? t.indexOf(u'#') : t.size());
    };
    int editors = 0;
    std::set<std::string> pages;
    ForEveryPage([&](const std::string& name, CPageBase& page) {
        page.resize(1000, 520);
        QCoreApplication::processEvents();
        const std::u16string topic = HelpTopicOfWidget(&page);
        for (CMSHFlexGrid* grid : page.findChildren<CMSHFlexGrid*>()) {
            // (A grid the page switches off takes no keys.)
            if (!Shown(&page, grid) || !grid->isEnabled())
                continue;
            for (int row = grid->FixedRows(); row < std::min(grid->Rows(), grid->FixedRows() + 1); ++row)
                for (int col = grid->FixedCols(); col < grid->Cols(); ++col) {
                    if (grid->ColumnPixelWidth(col) == 0 || grid->RowHeight(row) == 0 ||
                        CMSHFlexGrid::IsReadOnlyColor(grid->CellBackColorAt(row, col)))
                        continue;
                    SCOPED_TRACE(name + ": " + Describe(&page, grid) + " cell " + std::to_string(row) + "," +
                                 std::to_string(col));
                    if (!ClickCell(grid, row, col))
                        continue;
                    QWidget* byClick = CellEditorInFocus(grid, row, col);
                    if (byClick == nullptr) {
                        EndCellEdits(page);
                        continue;
                    }
                    ++editors;
                    pages.insert(name);
                    // F1 in the editor: the page's topic. (A repeater page's
                    // topic is in the repeater's book.)
                    const std::u16string model = g_strRadioModel;
                    if (ResolveHelpTopic(topic).status != HelpTopicStatus::Found)
                        g_strRadioModel = u"ECX6585";
                    const auto pressF1 = [&](QWidget* at, const char* where) {
                        opened.clear();
                        QTest::keyClick(at, Qt::Key_F1);
                        EXPECT_EQ(opened.size(), 1u) << "F1 in the cell editor " << where;
                        if (!opened.empty())
                            EXPECT_TRUE(opened[0].toLocalFile().endsWith(u'/' + pageOf(topic)))
                                << "F1 in the cell editor " << where << " opens "
                                << opened[0].toLocalFile().toStdString() << ", not the page's topic "
                                << pageOf(topic).toStdString();
                    };
                    pressF1(byClick, "");
                    // A list's drop-down open: F1 there too.
                    if (auto* list = qobject_cast<QComboBox*>(byClick); list != nullptr && list->isVisible()) {
                        list->showPopup();
                        QCoreApplication::processEvents();
                        if (QWidget* popup = QApplication::activePopupWidget())
                            pressF1(popup->focusWidget() != nullptr ? popup->focusWidget() : popup, "(its list dropped down)");
                        list->hidePopup();
                        QCoreApplication::processEvents();
                    }
                    g_strRadioModel = model;
                    EndCellEdits(page);
                    for (Qt::Key key : {Qt::Key_F2, Qt::Key_Return, Qt::Key_Enter}) {
                        grid->setFocus(Qt::OtherFocusReason);
                        grid->SetRow(row);
                        grid->SetCol(col);
                        QTest::keyClick(grid, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
                        QCoreApplication::processEvents();
                        EXPECT_EQ(CellEditorInFocus(grid, row, col), byClick)
                            << "key " << QKeySequence(key).toString().toStdString()
                            << " does not open the editor a click opens";
                        EndCellEdits(page);
                    }
                }
        }
    });
    SetHelpOpener(previousOpener);
    std::string names;
    for (const std::string& n : pages)
        names += n + " ";
    std::cout << "cell editors opened by the keyboard: " << editors << " on " << pages.size() << " pages: " << names
              << "\n";
    EXPECT_GE(pages.size(), 25u);
}

// ---- The search boxes above the grids ----

// A row's cells but its number, as one key.
QString RowKey(const CMSHFlexGrid* grid, int row)
{
    QStringList cells;
    for (int col = 1; col < grid->Cols(); ++col)
        cells << grid->TextMatrix(row, col);
    return cells.join(QChar(0x1f));
}

// Every grid with search boxes: a text typed into a box that hides the
// first rows leaves the rows found with the numbers the whole list shows
// them by, in the list's order; clearing the box brings the whole list back
// as it was.
TEST_F(PageKeyboardLayoutTest, EveryFilteredGridKeepsTheNumbersOfTheRowsItShows)
{
    fill = [](CMachineData& md) {
        config_fill::FillConventional(md, 0.05);
        config_fill::FillTrunking(md);
    };
    int grids = 0;
    int withRows = 0;  // with rows to hide
    int filtered = 0;
    std::set<std::string> pages;
    ForEveryPage([&](const std::string& name, CPageBase& page) {
        page.resize(1000, 720);
        QCoreApplication::processEvents();
        for (CGridFind* finder : page.findChildren<CGridFind*>()) {
            CMSHFlexGrid* grid = finder->Grid();
            if (grid == nullptr || finder->FilterCount() == 0 || !Shown(&page, grid))
                continue;
            SCOPED_TRACE(name + ": " + Describe(&page, grid));
            ++grids;
            // A short list grows by its Add button.
            if (auto* list = dynamic_cast<CGridListPage*>(&page); list != nullptr && list->AddButton() != nullptr)
                for (int i = 0; i < 4 && grid->Rows() < grid->FixedRows() + 4 && list->AddButton()->isEnabled(); ++i) {
                    list->AddButton()->click();
                    QCoreApplication::processEvents();
                }
            // The whole list: each row's cells and the numbers shown with them.
            std::map<QString, std::set<QString>> numbers;
            std::vector<QString> whole;
            for (int row = grid->FixedRows(); row < grid->Rows(); ++row) {
                numbers[RowKey(grid, row)].insert(grid->TextMatrix(row, 0));
                whole.push_back(RowKey(grid, row) + grid->TextMatrix(row, 0));
            }
            const int last = grid->Rows() - 1;
            if (last < grid->FixedRows() + 1) {
                std::cout << name << ": " << grid->Rows() - grid->FixedRows() << " row(s), none to hide\n";
                continue;
            }
            ++withRows;
            // A box and a text (a cell of the last row, up to 24 characters) whose
            // search hides the first row.
            bool tried = false;
            for (int i = 0; i < finder->FilterCount() && !tried; ++i) {
                QLineEdit* box = finder->FilterEdit(i);
                const QString text = grid->TextMatrix(last, i + 1).trimmed().left(24);
                if (box == nullptr || !box->isVisibleTo(&page) || text.isEmpty() ||
                    CGridFind::Matches(text.toLower(), grid->TextMatrix(grid->FixedRows(), i + 1)))
                    continue;
                tried = true;
                ++filtered;
                pages.insert(name);
                box->setFocus(Qt::TabFocusReason);
                QTest::keyClicks(box, text);
                QCoreApplication::processEvents();
                ASSERT_GE(grid->Rows(), grid->FixedRows() + 1) << "typed \"" << text.toStdString() << "\"";
                int previous = 0;
                for (int row = grid->FixedRows(); row < grid->Rows(); ++row) {
                    const QString number = grid->TextMatrix(row, 0);
                    const auto found = numbers.find(RowKey(grid, row));
                    ASSERT_NE(found, numbers.end()) << "row " << row << " was not in the whole list";
                    EXPECT_TRUE(found->second.count(number))
                        << "typed \"" << text.toStdString() << "\": row " << row << " shows No. "
                        << number.toStdString() << ", the whole list " << found->second.begin()->toStdString();
                    EXPECT_GT(number.toInt(), previous) << "the rows found keep the list's order";
                    previous = number.toInt();
                }
                box->clear();
                QCoreApplication::processEvents();
                std::vector<QString> again;
                for (int row = grid->FixedRows(); row < grid->Rows(); ++row)
                    again.push_back(RowKey(grid, row) + grid->TextMatrix(row, 0));
                EXPECT_EQ(again, whole) << "the whole list again";
            }
            EndCellEdits(page);
        }
    });
    std::string names;
    for (const std::string& n : pages)
        names += n + " ";
    std::cout << "grids with search boxes: " << grids << ", searched: " << filtered << ": " << names << "\n";
    EXPECT_GE(grids, 8);
    EXPECT_GE(filtered, 7);
    EXPECT_EQ(filtered, withRows) << "a grid with rows to hide was not searched";
}

// The page as the main window shows it on a 1600 x 1000 screen at the
// interface scale 2 (QT_SCALE_FACTOR=2): 582 x 380 of the screen's logical
// pixels. A run under QT_SCALE_FACTOR=2 (the test PageGridsAtScale2) lays it
// out at that scale; the plain run lays out the same logical size.
constexpr QSize kPageAtScale2(582, 380);

// The scroll value at which column col of grid shows as much of itself as
// the grid's width allows; none when no value does.
std::optional<int> ValueShowing(CMSHFlexGrid* grid, int col)
{
    QScrollBar* bar = grid->horizontalScrollBar();
    const QHeaderView* header = grid->horizontalHeader();
    const int room = grid->viewport()->width();
    const int want = std::min(header->sectionSize(col), room);
    for (int value = bar->minimum(); value <= bar->maximum(); ++value) {
        bar->setValue(value);
        QCoreApplication::processEvents();
        const int at = header->sectionViewportPosition(col);
        const int shown = std::min(at + header->sectionSize(col), room) - std::max(at, 0);
        if (shown >= want)
            return value;
    }
    return std::nullopt;
}

// Every grid at scale 2: it lies within its page, scrolls to every column,
// and each filter box stays over its own column as the grid scrolls.
TEST_F(PageKeyboardLayoutTest, EveryGridReachesAllItsColumnsAndItsFilterBoxesFollowThemAtScale2)
{
    if (qEnvironmentVariable("QT_SCALE_FACTOR") == QStringLiteral("2"))
        std::cout << "at the interface scale 2\n";
    int grids = 0;
    int filtered = 0;
    ForEveryPage([&](const std::string& name, CPageBase& page) {
        if (page.findChildren<CMSHFlexGrid*>().isEmpty())
            return;
        if (qEnvironmentVariable("QT_SCALE_FACTOR") == QStringLiteral("2"))
            EXPECT_EQ(page.devicePixelRatioF(), 2.0);
        page.resize(kPageAtScale2);
        QCoreApplication::processEvents();
        std::map<const CMSHFlexGrid*, const CGridFind*> finders;
        for (const CGridFind* finder : page.findChildren<CGridFind*>())
            if (finder->Grid() != nullptr)
                finders[finder->Grid()] = finder;
        for (CMSHFlexGrid* grid : page.findChildren<CMSHFlexGrid*>()) {
            if (!Shown(&page, grid))
                continue;
            SCOPED_TRACE(name + ": " + Describe(&page, grid));
            ++grids;
            const QRect area = RectIn(&page, grid);
            EXPECT_LE(area.right(), page.width() - 1) << "the grid runs off the page";
            const auto found = finders.find(grid);
            const CGridFind* finder = found != finders.end() ? found->second : nullptr;
            if (finder != nullptr)
                ++filtered;
            for (int col = grid->FixedCols(); col < grid->Cols(); ++col) {
                if (grid->horizontalHeader()->sectionSize(col) == 0)
                    continue;
                const std::optional<int> value = ValueShowing(grid, col);
                EXPECT_TRUE(value.has_value()) << "column " << col << " \"" << grid->TextMatrix(0, col).toStdString()
                                               << "\" cannot be scrolled into view";
                if (!value || finder == nullptr || col - 1 >= finder->FilterCount())
                    continue;
                // Its filter box: shown over the column's part in view, within
                // the page.
                const QLineEdit* box = finder->FilterEdit(col - 1);
                const QHeaderView* header = grid->horizontalHeader();
                if (header->sectionSize(col) <= 25)
                    continue;
                const int left = header->viewport()->mapTo(&page, QPoint(std::max(0, header->sectionViewportPosition(col)), 0)).x();
                const int right = header->viewport()->mapTo(&page, QPoint(std::min(header->viewport()->width(), header->sectionViewportPosition(col) + header->sectionSize(col)), 0)).x();
                ASSERT_NE(box, nullptr);
                // What the page shows of the box (its holder may clip it).
                QWidget* holder = box->parentWidget();
                QRect r = RectIn(&page, const_cast<QLineEdit*>(box));
                if (holder != &page)
                    r = r.intersected(RectIn(&page, holder));
                EXPECT_TRUE(box->isVisible() && !r.isEmpty()) << "the filter box of column " << col << " is hidden";
                if (r.isEmpty())
                    continue;
                EXPECT_GE(r.left(), left) << "the filter box of column " << col << " lies over another column";
                EXPECT_LE(r.right(), right - 1) << "the filter box of column " << col << " lies over another column";
                EXPECT_LE(r.right(), page.width() - 1) << "the filter box of column " << col << " is off the page";
            }
            grid->horizontalScrollBar()->setValue(0);
        }
    });
    std::cout << "grids at scale 2: " << grids << ", with filter boxes: " << filtered << "\n";
    EXPECT_GE(grids, 20);
    EXPECT_GE(filtered, 5);
}

// Every title of every grid shows whole at two font sizes, under a style
// sheet too: no column is narrower than its title.
TEST_F(PageKeyboardLayoutTest, EveryGridTitleShowsWholeAtTwoFontSizes)
{
    for (const double scale : {1.0, 1.5}) {
        SCOPED_TRACE(testing::Message() << "font x" << scale);
        LookScope look(scale == 1.0 ? QString() : QString::fromLatin1(kSheet), scale);
        int titles = 0;
        ForEveryPage([&](const std::string& name, CPageBase& page) {
            page.resize(1280, 900);
            QCoreApplication::processEvents();
            for (CMSHFlexGrid* grid : page.findChildren<CMSHFlexGrid*>()) {
                if (!Shown(&page, grid))
                    continue;
                for (int row = 0; row < grid->FixedRows(); ++row)
                    for (int col = 0; col < grid->Cols(); ++col) {
                        if (grid->TextMatrix(row, col).isEmpty() || grid->ColumnPixelWidth(col) == 0)
                            continue;
                        ++titles;
                        EXPECT_FALSE(grid->CellTextCut(row, col))
                            << name << ": " << Describe(&page, grid) << " cuts its title \""
                            << grid->TextMatrix(row, col).toStdString() << "\"";
                    }
            }
        });
        EXPECT_GE(titles, 150);
    }
}


// ---- What the titles really show ----

// The title of grid column col as the grid paints it now: the texts drawn in
// its title row between its edges (the grid rendered as the screen shows it),
// joined, and whether one of them runs past the column's right edge. Empty
// when nothing of the column is in view.
struct PAINTED_TITLE
{
    QString text;
    bool runsOver = false;
};
PAINTED_TITLE TitlePainted(CMSHFlexGrid* grid, int row, int col)
{
    const int left = grid->ColumnPixelLeft(col);
    const int right = left + grid->ColumnPixelWidth(col);
    const auto pixels = [grid](int r) { return CMSHFlexGrid::TwipsToPixels(grid->RowHeight(r), grid->logicalDpiY()); };
    int top = grid->frameWidth();
    for (int r = 0; r < row; ++r)
        top += pixels(r);
    const int bottom = top + pixels(row);
    std::vector<painted_texts::PAINTED_TEXT> inCell;
    for (const painted_texts::PAINTED_TEXT& t : painted_texts::TextsPainted(grid))
        if (t.at.x() >= left - 1 && t.at.x() < right && t.at.y() > top && t.at.y() <= bottom)
            inCell.push_back(t);
    std::sort(inCell.begin(), inCell.end(), [](const auto& a, const auto& b) { return a.at.x() < b.at.x(); });
    PAINTED_TITLE shown;
    for (const painted_texts::PAINTED_TEXT& t : inCell) {
        shown.text += t.text;
        // The cell keeps its grid line: text may reach it, not cross it.
        if (t.Right() > right - 1 + 0.5)
            shown.runsOver = true;
    }
    return shown;
}

// Every title of every grid is painted whole, at two font sizes, with and
// without a style sheet, and after a search as before it: the grid measures
// a title as it paints it, so no column ends with "..." or a title cut at its
// edge. Each column is scrolled into view and the grid rendered as the
// screen shows it. A search leaves the titles' font, the columns' widths and
// the rows' height as they were.
TEST_F(PageKeyboardLayoutTest, EveryGridTitleIsPaintedWholeBeforeAndAfterASearch)
{
    for (const bool sheet : {false, true})
        for (const double scale : {1.0, 1.5}) {
            SCOPED_TRACE(testing::Message() << (sheet ? "style sheet" : "no sheet") << ", font x" << scale);
            LookScope look(sheet ? QString::fromLatin1(kSheet) : QString(), scale);
            int titles = 0;
            int painted = 0;
            int searched = 0;
            ForEveryPage([&](const std::string& name, CPageBase& page) {
                if (page.findChildren<CMSHFlexGrid*>().isEmpty())
                    return;
                page.resize(1280, 900);
                QCoreApplication::processEvents();
                std::map<const CMSHFlexGrid*, CGridFind*> finders;
                for (CGridFind* finder : page.findChildren<CGridFind*>())
                    if (finder->Grid() != nullptr && finder->FilterCount() > 0)
                        finders[finder->Grid()] = finder;
                for (CMSHFlexGrid* grid : page.findChildren<CMSHFlexGrid*>()) {
                    if (!Shown(&page, grid) || grid->FixedRows() == 0)
                        continue;
                    auto check = [&](const char* when) {
                        for (int col = 0; col < grid->Cols(); ++col) {
                            const QString title = grid->TextMatrix(0, col).replace(QLatin1Char('\n'), QLatin1Char(' '));
                            if (title.trimmed().isEmpty() || grid->ColumnPixelWidth(col) == 0)
                                continue;
                            if (col >= grid->FixedCols()) {
                                grid->horizontalScrollBar()->setValue(grid->horizontalHeader()->visualIndex(col)
                                                                      - grid->FixedCols());
                                QCoreApplication::processEvents();
                            }
                            ++titles;
                            const PAINTED_TITLE shown = TitlePainted(grid, 0, col);
                            if (shown.text.isEmpty())
                                continue;  // a column wider than the grid's view shows no whole title
                            ++painted;
                            EXPECT_TRUE(shown.text == title && !shown.runsOver)
                                << name << ": " << Describe(&page, grid) << " " << when << " paints the title \""
                                << title.toStdString() << "\" as \"" << shown.text.toStdString() << "\""
                                << (shown.runsOver ? " past its edge" : "");
                        }
                        grid->horizontalScrollBar()->setValue(0);
                        QCoreApplication::processEvents();
                    };
                    check("before a search");
                    const auto found = finders.find(grid);
                    if (found == finders.end())
                        continue;
                    ++searched;
                    // What the grid looks like: the titles' font, every column's
                    // width, the rows' height.
                    auto look = [grid] {
                        std::vector<int> sizes;
                        for (int col = 0; col < grid->Cols(); ++col) {
                            sizes.push_back(grid->ColumnPixelWidth(col));
                            sizes.push_back(grid->CellData(0, col, Qt::FontRole).isValid() ? 1 : 0);
                            sizes.push_back(static_cast<int>(grid->CellBackColorAt(0, col)));
                        }
                        sizes.push_back(grid->rowHeight(0));
                        return sizes;
                    };
                    const std::vector<int> before = look();
                    const int rowHeight = grid->Rows() > 1 ? grid->rowHeight(1) : -1;
                    // A search any row matches (the empty filter aside): a blank.
                    QLineEdit* box = found->second->FilterEdit(0);
                    ASSERT_NE(box, nullptr);
                    box->setText(QStringLiteral(" "));
                    box->setText(QString());
                    QTest::keyClicks(box, QStringLiteral("1"));
                    QCoreApplication::processEvents();
                    EXPECT_EQ(look(), before) << name << ": " << Describe(&page, grid) << " changes its look on a search";
                    if (rowHeight > 0 && grid->Rows() > 1)
                        EXPECT_EQ(grid->rowHeight(1), rowHeight)
                            << name << ": " << Describe(&page, grid) << " changes its rows' height on a search";
                    check("after a search");
                    box->clear();
                    QCoreApplication::processEvents();
                }
            });
            EXPECT_GE(titles, 150);
            EXPECT_GE(painted, 150);
            EXPECT_GE(searched, 5);
        }
}


// ---- The help uses the page's words ----

// A field's words as a help page writes them: the label without its unit
// in brackets and its colon, lower case.
QString FieldWords(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\s*[\\(（][^\\)）]*[\\)）]")));
    text.remove(QLatin1Char('&'));
    text = text.trimmed();
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A)))
        text.chop(1);
    return text.trimmed().toLower();
}

// The text of a help page, tags dropped, lower case.
QString HelpText(const std::u16string& topic, const char* book)
{
    QString name = QString::fromStdU16String(topic);
    name = name.left(name.indexOf(QLatin1Char('#')) < 0 ? name.size() : name.indexOf(QLatin1Char('#')));
    QFile file(QStringLiteral(RADIO_RESOURCES_DIR "/help/") + QLatin1String(book) + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    return text.toLower();
}

// Every label of a repeater page names its field in the page's help with
// the page's words, in both languages ("Channel Hang Time" on the page,
// "Call Hang Time" in its help).
TEST_F(PageKeyboardLayoutTest, RepeaterHelpNamesEveryFieldAsItsPageDoes)
{
    struct Case
    {
        const char* texts;
        int langOffset;
        const char* book;
    } cases[] = {{"lang_en.txt", kLangOffsetEnglish, "RepeaterEn"}, {"lang_ch.txt", kLangOffsetChinese, "RepeaterCn"}};
    INI_DOCUMENT_DATA* const savedTexts = g_LangTextDoc;
    const int savedOffset = g_LangOffset;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.book);
        INI_DOCUMENT_DATA* texts =
            LoadIniFile((std::filesystem::path(RADIO_RESOURCES_DIR) / "language" / c.texts).u16string());
        ASSERT_NE(texts, nullptr);
        g_LangTextDoc = texts;
        g_LangOffset = c.langOffset;
        Configure(u"QV005");
        int checked = 0;
        std::set<std::string> done;
        ModalCloser closer;
        CheckRepeaterPages(
            [&](const std::string& name, CPageBase& page) {
                const QString help = HelpText(page.HelpTopic(), c.book);
                ASSERT_FALSE(help.isEmpty()) << name;
                for (QLabel* label : page.findChildren<QLabel*>()) {
                    // A label of a field (the page's title and value
                    // displays aside: they name no field).
                    if (!label->isVisibleTo(&page) || label->text().contains(QLatin1Char('%'))
                        || label->objectName() == QString::number(CChnFrq::kIdTitle))
                        continue;
                    const QString words = FieldWords(label->text());
                    if (words.size() < 2)
                        continue;
                    ++checked;
                    EXPECT_TRUE(help.contains(words))
                        << name << ": the help does not name \"" << label->text().toStdString() << "\"";
                }
            },
            done);
        EXPECT_GE(checked, 30);
        g_LangTextDoc = savedTexts;
        g_LangOffset = savedOffset;
        FreeIniDocument(texts);
        delete texts;
    }
}


// ---- The Chinese interface speaks Chinese ----

// An English word in a text of the Chinese interface: three letters or more
// with a lower-case one among them ("Sys", "Key", "Ack"); upper-case
// abbreviations (MDC, CTCSS, DTMF) and units (ms, dB, Hz) are no words.
std::optional<QString> EnglishWord(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{3,}"));
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QString w = it.next().captured();
        if (w != w.toUpper())
            return w;
    }
    return std::nullopt;
}

// In the Chinese interface no tab of any page shows an English word: tab
// captions ("Sys 1", "Ack 1", "Dec. 1") are words of the interface
// language; so is the radio's first encryption key's name in every list
// that names keys ("Key 1"). The repeater pages keep the repeater's
// own default key name.
TEST_F(PageKeyboardLayoutTest, TheChineseInterfaceShowsNoEnglishWordInTabsOrLists)
{
    g_LangOffset = kLangOffsetChinese;
    int tabs = 0;
    std::set<std::string> faults;
    ForEveryPage([&](const std::string& name, CPageBase& page) {
        for (const CSubTabCtrl* bar : page.findChildren<CSubTabCtrl*>())
            for (int t = 0; t < bar->count(); ++t) {
                ++tabs;
                if (const auto w = EnglishWord(bar->tabText(t)))
                    faults.insert(name + ": tab \"" + bar->tabText(t).toStdString() + "\"");
            }
        // The radio's encryption keys as the lists name them (the default
        // key's name is the program's, made in the interface language).
        const bool repeater = dynamic_cast<IRepeaterPage*>(&page) != nullptr;
        for (const QComboBox* combo : page.findChildren<QComboBox*>())
            for (int i = 0; i < combo->count() && !repeater; ++i)
                if (combo->itemText(i).startsWith(QStringLiteral("Key ")))
                    faults.insert(name + ": list " + combo->objectName().toStdString() + " entry \""
                                  + combo->itemText(i).toStdString() + "\"");
        // The encryption page's key table names the keys in its grid.
        for (const CMSHFlexGrid* grid : page.findChildren<CMSHFlexGrid*>())
            for (int r = grid->FixedRows(); r < grid->Rows() && !repeater; ++r)
                for (int c = grid->FixedCols(); c < grid->Cols(); ++c)
                    if (grid->TextMatrix(r, c).startsWith(QStringLiteral("Key ")))
                        faults.insert(name + ": grid cell \"" + grid->TextMatrix(r, c).toStdString() + "\"");
    });
    for (const std::string& f : faults)
        ADD_FAILURE() << f;
    EXPECT_GE(tabs, 100);
    g_LangOffset = kLangOffsetEnglish;
}

} // namespace
