// Every page the menus and the side bar offer, on each kind of radio, in the
// main frame on a 1600 x 1000 screen at twice the scale (800 x 500
// device-independent pixels): every control of the page can be scrolled to
// show whole inside the room the page has (the pages' area beside the side
// bar), and the side bar takes no more than its share of the window and its
// edge moves when dragged, whatever page is open.
#include "dialogs/DialogTestSupport.h"

#include "common/Globals.h"
#include "common/IniDocument.h"
#include "model/MachineData.h"
#include "model/ModelGroups.h"
#include "repeater/RepeaterData.h"
#include "shell/EditBar.h"
#include "shell/EditTree.h"
#include "shell/MainFrame.h"
#include "shell/MainMenu.h"
#include "shell/PageHost.h"
#include "shell/RepeaterPages.h"
#include "support/AllPagesScope.h"
#include "support/MainFrameScope.h"
#include "support/ModelSupport.h"
#include "support/PageLooks.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedPrompts.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTest>
#include <QTreeWidgetItem>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace dialog_test {
namespace {

using main_frame_test::Settle;

struct RADIO_KIND_CASE
{
    const char* name;
    const char16_t* model;
    std::uint8_t subType;
    int region;
};

const RADIO_KIND_CASE kKinds[] = {
    {"ConventionalPortable", u"QV005", 4, 4},
    {"ConventionalPortableFiveTone", u"QV005", 2, 2},
    {"ConventionalMobile", u"QL625", 4, 4},
    {"PdtTrunking", u"QV005", 20, 4},
    {"TierThreeTrunking", u"QV065", 50, 4},
    {"Repeater", u"ECX6585", 0, 0},
};

// The repeater's document and channel table for the length of a case.
class RepeaterDocumentScope
{
public:
    RepeaterDocumentScope()
    {
        std::fill(std::begin(g_RepeaterChannels), std::end(g_RepeaterChannels), REPEATER_CHANNEL_DATA{});
        g_pRepeaterIni = ParseIniText(u"", u"");
        g_RepeaterData.FillDefaults();
    }
    ~RepeaterDocumentScope()
    {
        FreeRepeaterDocument();
        g_pRepeaterIni = m_SavedIni;
        std::copy(m_SavedTable.begin(), m_SavedTable.end(), g_RepeaterChannels);
    }
    RepeaterDocumentScope(const RepeaterDocumentScope&) = delete;
    RepeaterDocumentScope& operator=(const RepeaterDocumentScope&) = delete;

private:
    INI_DOCUMENT_DATA* m_SavedIni = g_pRepeaterIni;
    std::vector<REPEATER_CHANNEL_DATA> m_SavedTable{std::begin(g_RepeaterChannels), std::end(g_RepeaterChannels)};
};

class PageRoom : public testing::TestWithParam<RADIO_KIND_CASE>
{
protected:
    void SetUp() override
    {
        g_AppDir = m_Folder.Wide();
        g_LangOffset = kLangOffsetEnglish;
        m_Prompts.DismissUnscripted();
        const RADIO_KIND_CASE& c = GetParam();
        SelectRadio({c.model, c.subType, c.region, 0, c.region == 0 ? 400.0 : 136.0, c.region == 0 ? 470.0 : 174.0,
                     RadioKindForModel(c.model)});
        if (Repeater())
            m_Repeater = std::make_unique<RepeaterDocumentScope>();
        m_Data->SetDefaults();
        g_pMachineData = m_Data.get();
        m_Frame.Make([this](CMainFrame& frame) {
            m_Bar = InstallNavigation(frame);
            InstallRepeaterPages(frame);
        });
        // The window takes the whole screen, as the program starts it.
        m_Frame->setGeometry(m_Frame->screen()->availableGeometry());
        m_Frame->RebuildMenu();
        m_Frame->RebuildTree();
        Settle();
    }
    void TearDown() override
    {
        m_Frame.Close();
        m_Repeater.reset();
        g_AppDir = m_SavedDir;
        g_LangOffset = m_SavedOffset;
    }

    bool Repeater() const { return std::u16string_view(GetParam().model) == u"ECX6585"; }

    // Every page offered, each opened as the user opens it, with its window;
    // check runs on each (the page still open).
    void ForEveryPage(const std::function<void(const std::string&, QMdiSubWindow*)>& check)
    {
        if (Repeater()) {
            // Every node of the device tree: the sections and the first channel.
            for (int node = kRepeaterNodeRoot; node <= kRepeaterNodeFirstChannel; ++node) {
                QTreeWidgetItem* item = m_Bar->FindItemByData(node);
                if (item == nullptr)
                    continue;
                m_Bar->Tree()->OpenItem(item);
                Settle();
                QMdiSubWindow* window = RepeaterPages()->FindPageFrame(node);
                if (window == nullptr) {
                    ADD_FAILURE() << "node " << node << " opens no page";
                    continue;
                }
                check(item->text(0).toStdString(), window);
                m_Frame->CloseAllPages();
                Settle();
            }
            return;
        }
        ListModeScope modes;
        for (const PAGE_OPENING_DATA& opening : page_looks::MenuOpenings()) {
            CPageBase* page = opening.OpenIn(*m_Frame->PageHost());
            Settle();
            QMdiSubWindow* window = m_Frame->PageHost()->PageFrame(opening.pageClass);
            if (page == nullptr || window == nullptr) {
                ADD_FAILURE() << opening.Name() << " does not open";
                continue;
            }
            check(opening.Name(), window);
            m_Frame->CloseAllPages();
            Settle();
        }
    }

    ProgramFolder m_Folder{RADIO_RESOURCES_DIR};
    std::u16string m_SavedDir = g_AppDir;
    int m_SavedOffset = g_LangOffset;
    ConfigGlobalsGuard m_Globals;
    AllPagesScope m_Pages;
    ScriptedPrompts m_Prompts;
    std::unique_ptr<RepeaterDocumentScope> m_Repeater;
    std::unique_ptr<CMachineData> m_Data = std::make_unique<CMachineData>();
    main_frame_test::MainFrameScope m_Frame;
    CEditBar* m_Bar = nullptr;
};

// Every control of every page can be brought into view whole: by the
// scroll areas that hold it (the page's own and the page window's), inside
// the room of the pages' area.
TEST_P(PageRoom, EveryControlOfEveryPageCanBeScrolledToWholeInsideThePagesRoom)
{
    QWidget* room = m_Frame->MdiArea()->viewport();
    ASSERT_GT(room->width(), 100);
    int pages = 0;
    ForEveryPage([&](const std::string& name, QMdiSubWindow* window) {
        SCOPED_TRACE(name);
        ++pages;
        EXPECT_TRUE(window->isMaximized());
        int checked = 0;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!IsControl(w) || !w->isVisibleTo(window) || IsPartOfAControl(w, window))
                continue;
            ++checked;
            // A control the user reaches by Tab comes into view as it takes
            // the focus (a grid's filter box brings its column along); any
            // other is brought by the scroll bars of every scroll area that
            // holds it, the innermost first.
            const bool byTab = (w->focusPolicy() & Qt::TabFocus) != 0 && w->isEnabled();
            if (byTab) {
                w->setFocus(Qt::TabFocusReason);
            } else {
                for (QWidget* p = w->parentWidget(); p != nullptr && p != window; p = p->parentWidget())
                    if (auto* area = qobject_cast<QScrollArea*>(p); area != nullptr && area->widget() != nullptr) {
                        const QPoint centre = w->mapTo(area->widget(), w->rect().center());
                        area->ensureVisible(centre.x(), centre.y(), w->width() / 2 + 1, w->height() / 2 + 1);
                    }
            }
            Settle();
            QSize view = room->size();
            for (QWidget* p = w->parentWidget(); p != nullptr && p != window; p = p->parentWidget())
                if (auto* area = qobject_cast<QScrollArea*>(p))
                    view = view.boundedTo(area->viewport()->size());
            const QRect shown = ShownPart(w, room);
            const int wantW = std::min(w->width(), view.width()) - 1;
            const int wantH = std::min(w->height(), view.height()) - 1;
            EXPECT_TRUE(shown.width() >= wantW && shown.height() >= wantH)
                << Describe(w) << (byTab ? " reached by Tab" : " scrolled to") << " shows " << shown.width() << " x " << shown.height() << " of " << w->width()
                << " x " << w->height() << " in a room of " << room->width() << " x " << room->height();
        }
        EXPECT_GT(checked, 0) << "no control found";
    });
    EXPECT_GT(pages, 5);
}

// The side bar takes no more than a third of the window, and its edge moves
// when dragged, both ways, whatever page is open: the pages' area gives way.
TEST_P(PageRoom, TheSideBarTakesItsShareAndItsEdgeMovesWhateverPageIsOpen)
{
    int pages = 0;
    ForEveryPage([&](const std::string& name, QMdiSubWindow*) {
        SCOPED_TRACE(name);
        ++pages;
        EXPECT_LE(m_Bar->width(), m_Frame->width() / 3);
        for (const int step : {60, -60}) {
            const int before = m_Bar->width();
            main_frame_test::DragSideBarEdge(*m_Frame, *m_Bar, step);
            EXPECT_NEAR(m_Bar->width(), before + step, 8) << "the edge dragged by " << step;
        }
    });
    EXPECT_GT(pages, 5);
}

std::string KindName(const testing::TestParamInfo<RADIO_KIND_CASE>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(EveryRadioKind, PageRoom, testing::ValuesIn(kKinds), KindName);

} // namespace
} // namespace dialog_test
