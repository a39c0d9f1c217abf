// What a keyboard user and the eye meet on every registered page and on the
// editor dialogs.
//
// Tab order: pressing Tab from the first control visits every shown, enabled
// control that takes the focus exactly once, in reading order (each step
// goes to a control below the last one or to its right in the same row; a
// layout column or group read as a whole counts as one place), and comes
// back to the first. Pages whose Tab walks the cells of their grid are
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
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/UiGlobals.h"
#include "common/controls/ReadingOrder.h"
#include "common/controls/SubSpin.h"
#include "model/MachineData.h"
#include "pages/AllPages.h"
#include "pages/PageCatalog.h"
#include "pages/channels/AnaChanEditDlg.h"
#include "pages/channels/DigiChanEditDlg.h"
#include "pages/channels/TrainAnaChanEditDlg.h"
#include "pages/base/FormHelpers.h"
#include "pages/general/GenPasswordFrm.h"
#include "pages/general/CharacterStringDlg.h"
#include "pages/mpt/MptZepSchemeFrm.h"
#include "pages/mpt/ZepDailSchemeSettingDlg.h"
#include "repeater/RepeaterData.h"
#include "shell/PageBase.h"
#include "shell/PageCommands.h"
#include "shell/PageRegistry.h"
#include "shell/RepeaterPages.h"
#include "support/AllPagesScope.h"
#include "support/LabelChecks.h"
#include "support/LanguageScope.h"
#include "support/ListEntryChecks.h"
#include "support/ModalCloser.h"
#include "support/ModelSupport.h"
#include "support/ScriptedPrompts.h"

#include "channels/EditorFixture.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontInfo>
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
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ---- Opening every page ----

using PageCheck = std::function<void(const std::string& name, CPageBase& page)>;

void CheckPage(const std::string& name, CPageBase* page, const PageCheck& check, std::set<std::string>& done)
{
    if (page == nullptr) {
        ADD_FAILURE() << name << ": the factory made no page";
        return;
    }
    done.insert(name);
    g_bConfigModified = false;
    page->InitialUpdate();
    page->show();
    QApplication::setActiveWindow(page);
    QCoreApplication::processEvents();
    check(name, *page);
    page->PageClosing();
}

// Every page the page commands open on the configuration in use, each class
// once over all calls (done names the classes already checked).
void CheckCommandPages(const PageCheck& check, std::set<std::string>& done)
{
    std::set<std::string> seen;
    for (const PAGE_COMMAND_DATA& row : PageCommandTable()) {
        const PAGE_OPEN_DATA open = CPageRegistry::Instance().Lookup(row.commandId);
        if (!open.factory || done.count(open.slotKey) || !seen.insert(open.slotKey).second)
            continue;
        std::unique_ptr<CPageBase> page(open.factory());
        CheckPage(open.slotKey, page.get(), check, done);
    }
}

// Every repeater page of the device tree; the channel page once per channel
// type (digital, analog, mixed), which lays it out differently.
void CheckRepeaterPages(const PageCheck& check, std::set<std::string>& done)
{
    INI_DOCUMENT_DATA* const savedIni = g_pRepeaterIni;
    g_pRepeaterIni = ParseIniText(u"", u"");
    g_RepeaterData.FillDefaults();
    for (int node = 1; node <= kRepeaterNodeFirstChannel; ++node) {
        const char* pageClass = RepeaterPageClass(node);
        if (pageClass == nullptr || !CPageRegistry::Instance().IsRegistered(pageClass) || done.count(pageClass))
            continue;
        const std::string name = pageClass;
        const bool channelPage = node >= kRepeaterNodeFirstChannel;
        for (int type : channelPage ? std::vector<int>{1, 2, 3} : std::vector<int>{0}) {
            std::unique_ptr<CPageBase> page(CPageRegistry::Instance().FactoryFor(name)());
            auto* repeaterPage = dynamic_cast<IRepeaterPage*>(page.get());
            if (repeaterPage == nullptr) {
                ADD_FAILURE() << name << ": the factory made no repeater page";
                break;
            }
            if (channelPage)
                repeaterPage->SetRepeaterChannel(0, type);
            CheckPage(type == 0 ? name : name + " type " + std::to_string(type), page.get(), check, done);
        }
        done.insert(name);
    }
    FreeRepeaterDocument();
    g_pRepeaterIni = savedIni;
}

class PageKeyboardLayoutTest : public ::testing::Test
{
protected:
    ConfigGlobalsGuard globals;
    LanguageScope language{"keyboardlayout"};
    ScriptedPrompts prompts;
    std::unique_ptr<CMachineData> data = std::make_unique<CMachineData>();
    AllPagesScope registry;

    void Configure(const char16_t* model, int region = 4, int protocol = -1)
    {
        g_strRadioModel = model;
        g_nSignalRegion = region;
        data = std::make_unique<CMachineData>();
        data->SetDefaults();
        if (protocol >= 0)
            data->m_DigitalSignalling.digitalProtocol = static_cast<std::uint8_t>(protocol);
        g_pMachineData = data.get();
    }

    // Runs check over every registered page class, each once, on the
    // configurations that together offer them all (as the page suite's
    // shared checks do), and over the repeater's pages. With
    // onEachConfiguration, a page is checked on every configuration that
    // offers it (its lists follow the model and the signalling set).
    void ForEveryPage(const PageCheck& check, bool onEachConfiguration = false)
    {
        ModalCloser closer;
        std::set<std::string> all;
        std::set<std::string> done;
        auto next = [&] {
            all.insert(done.begin(), done.end());
            if (onEachConfiguration)
                done.clear();
        };
        for (const char16_t* model : {u"QV005", u"QL625", u"QV445", u"QV465"}) {
            SCOPED_TRACE(QString::fromUtf16(model).toStdString());
            Configure(model);
            CheckCommandPages(check, done);
            next();
        }
        {
            SCOPED_TRACE("regional network marker");
            const std::filesystem::path marker(AppFilePath(u"Pellavor.txt"));
            std::ofstream(marker) << "1";
            Configure(u"QV465");
            CheckCommandPages(check, done);
            next();
            std::error_code ec;
            std::filesystem::remove(marker, ec);
        }
        {
            SCOPED_TRACE("PDT protocol");
            Configure(u"QV465", 4, 1);
            CheckCommandPages(check, done);
            next();
        }
        {
            SCOPED_TRACE("5-tone signalling set");
            Configure(u"QV465", 2);
            CheckCommandPages(check, done);
            next();
        }
        Configure(u"QV005");
        CheckRepeaterPages(check, done);
        next();
        for (const std::string& name : CPageRegistry::Instance().RegisteredClasses())
            EXPECT_TRUE(all.count(name)) << name << " was never checked";
    }
};

// ---- Tab order ----

using ReadingOrder::ExclusiveGroup;
using ReadingOrder::FocusTarget;
using ReadingOrder::TakesTab;

QRect RectIn(QWidget* top, QWidget* w)
{
    return QRect(w->mapTo(top, QPoint(0, 0)), w->size());
}

// A control with parts inside (a spin box's edit, a combo's edit, a list's
// viewport): its parts are no controls of their own.
bool IsContainer(QWidget* w)
{
    return !TakesTab(w) || qobject_cast<QGroupBox*>(w) || qobject_cast<QTabWidget*>(w) || qobject_cast<QToolBox*>(w);
}

// Every shown, enabled control inside top that takes the focus by Tab,
// except the parts of another control; each focus target once, each radio
// group once.
std::vector<QWidget*> FocusableControls(QWidget* top)
{
    std::vector<QWidget*> controls;
    std::set<QWidget*> targets;
    std::set<const QObject*> groups;
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisibleTo(top) || !w->isEnabled() || !(TakesTab(w) || ExclusiveGroup(w)) ||
            !FocusTarget(w)->isEnabled())
            continue;
        bool part = false;
        for (QWidget* up = w->parentWidget(); up != nullptr && up != top; up = up->parentWidget())
            part = part || !IsContainer(up);
        const QObject* group = ExclusiveGroup(w);
        if (group != nullptr && !groups.insert(group).second)
            continue;
        if (!part && targets.insert(FocusTarget(w)).second)
            controls.push_back(w);
    }
    return controls;
}

QWidget* ControlHolding(const std::vector<QWidget*>& controls, QWidget* w)
{
    for (; w != nullptr; w = w->parentWidget())
        for (QWidget* c : controls)
            if (c == w || FocusTarget(c) == w || (ExclusiveGroup(w) != nullptr && ExclusiveGroup(c) == ExclusiveGroup(w)))
                return c;
    return nullptr;
}

// The places that hold w inside top, outermost first: each widget on the way
// down and, within a widget, each nested layout holding the next one; with
// their rectangles in top's coordinates.
struct PLACE
{
    const void* key;
    QRect rect;
};

bool LayoutPath(QLayout* layout, QWidget* w, std::vector<QLayout*>& path)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w)
            return true;
        if (QLayout* inner = item->layout()) {
            path.push_back(inner);
            if (LayoutPath(inner, w, path))
                return true;
            path.pop_back();
        }
    }
    return false;
}

std::vector<PLACE> PlacesOf(QWidget* top, QWidget* w)
{
    std::vector<QWidget*> chain;
    for (QWidget* x = w; x != nullptr && x != top; x = x->parentWidget())
        chain.insert(chain.begin(), x);
    std::vector<PLACE> places;
    QWidget* parent = top;
    for (QWidget* x : chain) {
        std::vector<QLayout*> layouts;
        if (parent->layout() != nullptr && LayoutPath(parent->layout(), x, layouts))
            for (QLayout* l : layouts)
                places.push_back({l, QRect(parent->mapTo(top, l->geometry().topLeft()), l->geometry().size())});
        places.push_back({x, RectIn(top, x)});
        parent = x;
    }
    return places;
}

// b reads after a: below it, or in the same row to its right, compared at
// the first place where their ways down part.
bool ReadsAfter(QWidget* top, QWidget* a, QWidget* b)
{
    const std::vector<PLACE> pa = PlacesOf(top, a);
    const std::vector<PLACE> pb = PlacesOf(top, b);
    std::size_t i = 0;
    while (i < pa.size() && i < pb.size() && pa[i].key == pb[i].key)
        ++i;
    if (i >= pa.size())
        return true; // b lies inside a (a checkable group's controls)
    if (i >= pb.size())
        return false;
    const QRect ra = pa[i].rect;
    const QRect rb = pb[i].rect;
    constexpr int kSlack = 4;
    if (rb.top() >= ra.bottom() - kSlack)
        return true;
    const bool sameRow = rb.top() < ra.bottom() && ra.top() < rb.bottom();
    return sameRow && rb.left() >= ra.right() - kSlack;
}

std::string Describe(QWidget* top, QWidget* w)
{
    std::ostringstream out;
    const QRect r = RectIn(top, w);
    out << w->metaObject()->className();
    if (!w->objectName().isEmpty())
        out << " " << w->objectName().toStdString();
    out << " at " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    return out.str();
}

// Walks top's Tab chain round from one of its controls; the failures, empty
// when Tab visits every control once and the round reads in order: exactly
// one step (from the last control back to the first) goes backwards.
std::vector<std::string> WalkTabChain(QWidget* top)
{
    std::vector<std::string> failures;
    const std::vector<QWidget*> controls = FocusableControls(top);
    if (controls.empty())
        return failures;
    QWidget* start = controls.front();
    start->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    if (ControlHolding(controls, QApplication::focusWidget()) != start) {
        failures.push_back(Describe(top, start) + " takes no focus");
        return failures;
    }
    std::vector<QWidget*> round{start};
    std::set<QWidget*> seen{start};
    for (std::size_t step = 0; step <= controls.size() + 1; ++step) {
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr) {
            failures.push_back("the focus was lost after " + Describe(top, round.back()));
            return failures;
        }
        QTest::keyClick(focus, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QWidget* now = ControlHolding(controls, QApplication::focusWidget());
        if (now == nullptr) {
            failures.push_back("Tab from " + Describe(top, round.back()) + " leaves the controls (to " +
                               (QApplication::focusWidget() ? Describe(top, QApplication::focusWidget()) : "nothing") +
                               ")");
            return failures;
        }
        if (now == start)
            break;
        if (!seen.insert(now).second) {
            failures.push_back("Tab visits " + Describe(top, now) + " twice");
            return failures;
        }
        round.push_back(now);
    }
    for (QWidget* c : controls)
        if (!seen.count(c))
            failures.push_back("Tab never reaches " + Describe(top, c));
    if (round.size() < 2)
        return failures;
    std::vector<std::string> backwards;
    std::size_t wrap = 0;
    for (std::size_t i = 0; i < round.size(); ++i) {
        QWidget* from = round[i];
        QWidget* to = round[(i + 1) % round.size()];
        if (!ReadsAfter(top, from, to)) {
            backwards.push_back("Tab goes from " + Describe(top, from) + " back to " + Describe(top, to));
            wrap = (i + 1) % round.size();
        }
    }
    if (backwards.size() != 1)
        failures.insert(failures.end(), backwards.begin(), backwards.end());
    if (backwards.empty())
        failures.push_back("the Tab round never goes back to the first control");
    // Shift+Tab from the first control goes to the last.
    if (backwards.size() == 1) {
        QWidget* first = round[wrap];
        QWidget* last = round[(wrap + round.size() - 1) % round.size()];
        first->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        if (ControlHolding(controls, QApplication::focusWidget()) != last)
            failures.push_back("Shift+Tab from the first control " + Describe(top, first) + " does not reach the last, " +
                               Describe(top, last));
    }
    return failures;
}

TEST_F(PageKeyboardLayoutTest, TabVisitsEveryControlOnceInReadingOrderOnEveryPage)
{
    int walked = 0;
    std::vector<std::string> gridPages;
    ForEveryPage([&](const std::string& name, CPageBase& page) {
        page.resize(1000, 720);
        QCoreApplication::processEvents();
        if (page.TabGrid() != nullptr) {
            gridPages.push_back(name);
            return;
        }
        ++walked;
        for (const std::string& f : WalkTabChain(&page))
            ADD_FAILURE() << name << ": " << f;
    });
    EXPECT_GE(walked, 80);
    std::string names;
    for (const std::string& n : gridPages)
        names += n + " ";
    std::cout << "Tab order walked on " << walked << " pages; Tab walks the grid cells on " << gridPages.size()
              << ": " << names << "\n";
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

// The application style sheet and the interface font at scale times its
// size, for one scope.
class LookScope
{
public:
    LookScope(const QString& sheet, double scale) : m_Font(g_UiFont), m_AppFont(QApplication::font()), m_Sheet(qApp->styleSheet())
    {
        QFont appFont = m_AppFont;
        appFont.setPointSizeF(PointSize(m_AppFont) * scale);
        QApplication::setFont(appFont);
        // The interface font (the application's where none is set), scaled.
        QFont font = m_Font.family().isEmpty() ? m_AppFont : m_Font;
        font.setPointSizeF(PointSize(font) * scale);
        g_UiFont = font;
        qApp->setStyleSheet(sheet);
    }
    ~LookScope()
    {
        qApp->setStyleSheet(m_Sheet);
        QApplication::setFont(m_AppFont);
        g_UiFont = m_Font;
    }
    LookScope(const LookScope&) = delete;
    LookScope& operator=(const LookScope&) = delete;

private:
    static double PointSize(const QFont& font)
    {
        return font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
    }

    QFont m_Font;
    QFont m_AppFont;
    QString m_Sheet;
};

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

} // namespace
