/*
 * Builds the main frame's menu bar from tables and wires up the side bar, the F6 focus switch and
 * the list of page windows. RebuildMainMenu takes the current navigation context, and
 * BuildMainMenu picks the radio or repeater entries and passes them to AddEntries, which creates
 * the popups and actions. Each item carries its command id as object name and sends it to
 * CMainFrame::OnCommand when triggered, while popups are named after their caption id; the Find
 * functions search by these names. InstallNavigation connects this to the frame's hooks, and until
 * it has run the frame's own RebuildMenu finds no function to call here.
 */
#include "shell/MainMenu.h"

#include "common/LangText.h"
#include "common/TextIdsShared.h"
#include "common/TextIdsShell.h"
#include "common/controls/LangQString.h"
#include "shell/AboutDlg.h"
#include "shell/EditBar.h"
#include "shell/EditTree.h"
#include "shell/MainFrame.h"
#include "shell/NavFolders.h"
#include "shell/PageFrame.h"
#include "shell/PageHost.h"
#include "shell/PageRegistry.h"

#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

using C = NAV_CONTEXT_DATA;
using Rule = NavRule;
using K = MenuEntryKind;
namespace T = TextId;
namespace MF = MenuFolder;

// An entry's condition: the selection shows the entry when it holds (as in
// the navigation tree's rows).
#define WHEN(expr) [](const C& c) -> bool { return (expr); }

// The number does two jobs: it orders the popup among its siblings, and it is the folder number by
// which RadioMenuEntries hangs pages into it. A null rule means the popup always shows.
constexpr MAIN_MENU_ENTRY_DATA Pop(int number, int depth, int textId, Rule shown = nullptr)
{
    return {number, depth, K::Popup, 0, textId, nullptr, shown};
}

constexpr MAIN_MENU_ENTRY_DATA Item(int number, int depth, int commandId, int textId, Rule shown = nullptr)
{
    return {number, depth, K::Item, commandId, textId, nullptr, shown};
}

// A separator has no rule, so it stays even when the entries around it are left out.
constexpr MAIN_MENU_ENTRY_DATA Sep(int number, int depth)
{
    return {number, depth, K::Separator, 0, 0, nullptr, nullptr};
}

// The radio menu's own entries: its popups, the commands that are no page
// and the separators, by depth, each with its number (its place among its
// popup's entries). The pages are placed by their catalogue rows in the
// popups of the Edit and Program menus (shell/NavFolders.h). An entry of the
// conventional Edit popup is only ever seen with a conventional sub-type (or
// a model in neither group), one of the trunking Edit popup only with a
// trunking sub-type (or a model in neither group); the rules of the entries
// and of the pages placed in them rely on that. The trunking popups show on
// the models that carry trunking and MPT1327 systems.
const MAIN_MENU_ENTRY_DATA kRadioMenu[] = {
    Pop(1, 0, T::MenuFile),
    Item(2, 1, 57600, T::MenuNew),
    Item(3, 1, 57601, T::MenuOpen),
    Item(4, 1, 57603, T::MenuSave),
    Item(5, 1, 57604, T::MenuSaveAs),
    Sep(6, 1),
    Item(7, 1, 32975, T::MenuImportCsv, WHEN(!c.Grouped())),
    Item(8, 1, 32976, T::MenuExportCsv, WHEN(!c.Grouped())),
    Pop(9, 1, T::MenuClone),
    Item(10, 2, 32977, T::MenuTemplateCopy),
    Item(11, 2, 32978, T::MenuTemplatePaste),
    Sep(12, 1),
    Item(13, 1, NavCommand::kExit, T::MenuExit),

    Pop(14, 0, T::MenuModel),
    Item(15, 1, 32889, T::MenuModelSettings),

    // Edit, conventional layout.
    Pop(MF::kConvEdit, 0, T::MenuEdit, WHEN(!c.Grouped() || c.Conventional())),
    Pop(MF::kConvGeneralSettings, 1, T::MenuGeneralSettings),
    Pop(MF::kConvSignalling, 2, T::MenuSignalling),
    Pop(MF::kConvMessages, 1, T::MenuMessages, WHEN(!c.Caps().minimalDisplay)),
    Pop(MF::kConvKeySettings, 1, T::MenuKeySettings, WHEN(!c.PdtTerminal())),
    Pop(MF::kConvSignallingSystems, 1, T::MenuSignallingSystems),
    Pop(MF::kConvDtmf, 2, T::MenuDtmf, WHEN(!c.Grouped() || !c.Region2())),
    Pop(MF::kConvMdc1200, 2, T::MenuMdc1200, WHEN(!c.Grouped() || !c.Region2())),
    Pop(MF::kConvTwoTone, 2, T::Menu2Tone, WHEN((!c.Grouped() || !c.Region2()) && !c.PdtTerminal())),
    Pop(MF::kConvFiveTone, 2, T::Menu5Tone, WHEN(!c.Grouped() || c.Region2())),
    Pop(MF::kConvContacts, 1, T::MenuContacts),
    Pop(MF::kConvChannels, 1, T::MenuChannels),

    // Edit, trunking layout.
    Pop(MF::kTrunkEdit, 0, T::MenuEdit, WHEN(!c.Grouped() || !c.Conventional())),
    Pop(MF::kTrunkGeneralSettings, 1, T::MenuGeneralSettings),
    Pop(MF::kTrunkSignalling, 2, T::MenuSignalling),
    Pop(MF::kTrunkConventionalSettings, 1, T::MenuConventionalSettings),
    Pop(MF::kTrunkMessages, 2, T::MenuMessages, WHEN(c.Tier3() || ((!c.Caps().minimalDisplay || c.PdtTerminal()) && (!c.PdtTerminal() || c.Region2())))),
    Pop(MF::kTrunkKeySettings, 2, T::MenuKeySettings, WHEN(c.Tier3() || !c.PdtTerminal() || c.Region2())),
    Pop(MF::kTrunkSignallingSystems, 2, T::MenuSignallingSystems),
    Pop(MF::kTrunkDtmf, 3, T::MenuDtmf, WHEN(!c.Grouped() || !c.Region2())),
    Pop(MF::kTrunkMdc1200, 3, T::MenuMdc1200, WHEN(!c.Grouped() || !c.Region2())),
    Pop(MF::kTrunkTwoTone, 3, T::Menu2Tone, WHEN((!c.Grouped() || !c.Region2()) && !c.PdtTerminal())),
    Pop(MF::kTrunkFiveTone, 3, T::Menu5Tone, WHEN(!c.Grouped() || c.Region2())),
    Pop(MF::kTrunkContacts, 2, T::MenuContacts),
    Pop(MF::kTrunkChannels, 2, T::MenuChannels),
    // PDT trunking (only sub-types other than 50 and 52 keep it).
    Pop(MF::kPdtTrunking, 1, T::MenuPdtTrunking, WHEN(!c.Grouped() || (!c.Tier3() && c.Caps().trunking))),
    Pop(MF::kPdtBasic, 2, T::MenuBasicConfiguration),
    Pop(MF::kPdtNetwork, 2, T::MenuNetwork),
    Pop(MF::kPdtScan, 2, T::MenuScan),
    Pop(MF::kPdtDialScheme, 2, T::MenuDialScheme),
    Pop(MF::kPdt1343E, 3, T::Menu1343E, WHEN(!c.Grouped())),
    Pop(MF::kPdtTrunkContacts, 2, T::MenuTrunkContacts),
    Pop(MF::kPdtSystem, 2, T::MenuSystem),
    // Digital trunking (only sub-types 50 and 52 keep it).
    Pop(MF::kDigitalTrunking, 1, T::MenuDigitalTrunking, WHEN(!c.Grouped() || (c.Tier3() && c.Caps().trunking))),
    Pop(MF::kDigitalBasic, 2, T::MenuBasicConfiguration),
    Pop(MF::kDigitalNetwork, 2, T::MenuNetwork),
    Pop(MF::kDigitalScan, 2, T::MenuScan),
    Pop(MF::kDigitalDialScheme, 2, T::MenuDialScheme),
    Pop(MF::kDigital1343E, 3, T::Menu1343E, WHEN(!c.Grouped())),
    Pop(MF::kDigitalTrunkContacts, 2, T::MenuTrunkContacts),
    Pop(MF::kDigitalSystem, 2, T::MenuSystem),
    Pop(MF::kMptTrunking, 1, T::MenuMptTrunking, WHEN(!c.Grouped() || c.Caps().mpt)),

    Pop(MF::kProgram, 0, T::MenuProgram),
    Item(260, 1, 32775, T::MenuReadData),
    Item(261, 1, 32776, T::MenuWriteData),
    Item(263, 1, 32895, T::MenuFirmwareDownload),
    Item(264, 1, 33968, T::MenuBatchFirmwareDownload),
    Item(265, 1, 33847, T::MenuLanguageDownload, WHEN(!c.PdtTerminal())),
    Item(266, 1, 33848, T::MenuPictureDownload, WHEN(!c.PdtTerminal())),
    Item(267, 1, 33849, T::MenuMptDataDownload, WHEN(!c.Grouped())),
    Item(268, 1, 33978, T::MenuStringTableDownload, WHEN(!c.PdtTerminal())),
    Item(269, 1, 33971, T::MenuVoicePromptTool, WHEN(!c.Caps().voicePromptTool || !c.Pdt())),
    Item(270, 1, 34040, T::MenuAlarmToneDownload, WHEN(c.Caps().railway)),
    Item(271, 1, 32777, T::MenuTestMode, WHEN(c.adjustMode)),
    Item(272, 1, 1420, T::MenuTuning, WHEN(c.adjustMode)),

    Pop(273, 0, T::MenuSettings),
    Item(274, 1, 32772, T::MenuEnglish),
    Item(275, 1, 32773, T::MenuChinese),
    Item(276, 1, 34037, T::MenuRussian, WHEN(!c.Grouped())),

    Pop(277, 0, T::MenuWindow),
    Item(278, 1, NavCommand::kToggleSideBar, T::MenuSideBar),
    Item(279, 1, NavCommand::kCascade, T::MenuCascade),
    Item(280, 1, NavCommand::kCloseAllWindows, T::MenuCloseAllWindows),

    Pop(281, 0, T::MenuHelp),
    Item(282, 1, 32781, T::MenuHelpTopics),
    Item(283, 1, NavCommand::kAbout, T::MenuAbout),
};

#undef WHEN

// The language id also names the finished popup, so RPop(0, 12, ...) becomes "popup12" for
// FindMenuPopup.
constexpr REPEATER_MENU_ENTRY_DATA RPop(int depth, int langId, const char* key)
{
    return {depth, K::Popup, 0, langId, key, false};
}

// The command id is passed twice, as the command and as the language id of the caption. The key is
// therefore not used for these rows; the encryption row is written out with language id 0 so that
// its key is.
constexpr REPEATER_MENU_ENTRY_DATA RItem(int depth, int commandId, const char* key, bool needsAdjust = false)
{
    return {depth, K::Item, commandId, commandId, key, needsAdjust};
}

constexpr REPEATER_MENU_ENTRY_DATA RSep(int depth)
{
    return {depth, K::Separator, 0, 0, nullptr, false};
}

// The repeater menu: popups take their caption by the numbers 12 to 19 of the
// language id table, items by their command id; Encryption by key.
const REPEATER_MENU_ENTRY_DATA kRepeaterMenu[] = {
    RPop(0, 12, "file"),
    RItem(1, 57600, "file_new"),
    RItem(1, 57601, "file_open"),
    RItem(1, 57603, "file_save"),
    RItem(1, 57604, "file_saveas"),
    RSep(1),
    RPop(1, 19, "clone"),
    RItem(2, 32977, "copy"),
    RItem(2, 32978, "paste"),
    RSep(1),
    RItem(1, NavCommand::kExit, "app_exit"),
    RPop(0, 13, "model"),
    RItem(1, 32889, "radio_model"),
    RPop(0, 14, "edit"),
    RItem(1, ID_PAGE_RPT_COMMON, "genset"),
    RItem(1, ID_PAGE_RPT_NETWORK, "netset"),
    RItem(1, ID_PAGE_RPT_FAN, "fanctrl"),
    {1, K::Item, ID_PAGE_RPT_ENCRYPTION, 0, "encrypt", false},
    RItem(1, ID_PAGE_RPT_CHANNELS, "chnset"),
    RItem(1, ID_PAGE_RPT_DIAL_PLAN, "dial_plan"),
    RItem(1, ID_PAGE_RPT_ACCESSORY, "accy_set"),
    RItem(1, ID_PAGE_RPT_TONE_GROUPS, "ctcsscdcssgroup."),
    RPop(0, 15, "program"),
    RItem(1, 32775, "readdata"),
    RItem(1, 32776, "writedata"),
    RItem(1, 32895, "program_load"),
    RItem(1, 32777, "test_mode", true),
    RItem(1, 1420, "tune_data", true),
    RPop(0, 16, "setting"),
    RItem(1, 32772, "english_version"),
    RItem(1, 32773, "chinese_version"),
    RPop(0, kRepeaterWindowPopup, "window"),
    RItem(1, NavCommand::kToggleSideBar, "list_window"),
    RItem(1, NavCommand::kCascade, "cascade"),
    RItem(1, NavCommand::kCloseAllWindows, "close_all_window"),
    RPop(0, 18, "help"),
    RItem(1, 32781, "help_contents"),
    RItem(1, NavCommand::kAbout, "app_about"),
};

// A repeater caption: a 64-unit buffer cleared before the fetch, whatever it
// holds afterwards.
QString RepeaterCaption(const REPEATER_MENU_ENTRY_DATA& entry)
{
    char16_t buffer[64] = {};
    // The language id takes precedence, and the key counts only when the id is 0. A separator has
    // neither and yields an empty text.
    if (entry.langId != 0) {
        GetLangTextById(entry.langId, buffer, std::size(buffer));
    } else if (entry.key != nullptr) {
        const char16_t* text = GetLangTextByKeyStatic(entry.key);
        std::size_t n = 0;
        // The bound n + 1 < 64 copies at most 63 units, so the last one stays zero and always ends
        // the text.
        while (text != nullptr && text[n] != 0 && n + 1 < std::size(buffer)) {
            buffer[n] = text[n];
            ++n;
        }
    }
    return QString::fromUtf16(buffer);
}

// The platform's standard key sequence of a file command; none for others.
QKeySequence::StandardKey StandardKeyOf(int commandId)
{
    // NavCommand::kExit is the one entry here that is not a file id; any command not listed gets
    // no shortcut from AddEntries.
    switch (commandId) {
    case 57600:
        return QKeySequence::New;
    case 57601:
        return QKeySequence::Open;
    case 57603:
        return QKeySequence::Save;
    case 57604:
        return QKeySequence::SaveAs;
    case NavCommand::kExit:
        return QKeySequence::Quit;
    default:
        return QKeySequence::UnknownKey;
    }
}

// The mnemonic letters of the top menus, by the caption's text id (radio
// menu) or language id (repeater menu).
QChar MnemonicLetterOf(int popupId)
{
    // Text ids and language ids share one switch, so no text id used here may equal a number from
    // 12 to 18; a clash would not compile. The repeater's clone popup, 19, is a submenu and needs
    // no letter.
    switch (popupId) {
    case TextId::MenuFile:
    case 12:
        return u'F';
    case TextId::MenuModel:
    case 13:
        return u'M';
    case TextId::MenuEdit:
    case 14:
        return u'E';
    case TextId::MenuProgram:
    case 15:
        return u'P';
    case TextId::MenuSettings:
    case 16:
        return u'S';
    case TextId::MenuWindow:
    case 17:
        return u'W';
    case TextId::MenuHelp:
    case 18:
        return u'H';
    default:
        return {};
    }
}

// A top menu's caption with its mnemonic: the letter is marked where the
// caption holds it ("&File"), else added in brackets as Chinese menus do
// ("文件(&F)"). A caption that has a mnemonic already stays.
QString WithMnemonic(const QString& caption, int popupId)
{
    const QChar letter = MnemonicLetterOf(popupId);
    if (letter.isNull() || caption.isEmpty() || caption.contains(u'&'))
        return caption;
    // The search ignores case and takes the first hit anywhere in the caption. With the letter S,
    // "Settings" becomes "&Settings", while "Tools" would become "Tool&s".
    const qsizetype at = caption.indexOf(letter, 0, Qt::CaseInsensitive);
    if (at >= 0)
        return caption.left(at) + u'&' + caption.mid(at);
    return caption + QStringLiteral("(&") + letter + u')';
}

// Adds the entries of a depth-ordered table. Entry i is added when the
// caller's `keep` says so; a popup left out takes all deeper entries after it
// with it.
template <typename Entry, typename Keep, typename Caption, typename PopupId>
void AddEntries(QMenuBar& bar, std::span<const Entry> table, Keep keep, Caption caption, PopupId popupId,
                const std::function<void(int)>& onCommand, bool sideBarShown)
{
    std::vector<QWidget*> parents;   // parents[d] receives entries of depth d
    parents.push_back(&bar);
    // Holds the depth of a popup that was left out, or -1 when nothing is being skipped. If a
    // popup of depth 1 is left out, entries of depth 2 and 3 are passed over, and the next entry
    // of depth 1 or 0 ends the skipping and is handled normally.
    int skipDeeperThan = -1;
    for (const Entry& entry : table) {
        if (skipDeeperThan >= 0) {
            if (entry.depth > skipDeeperThan)
                continue;
            skipDeeperThan = -1;
        }
        if (entry.depth >= static_cast<int>(parents.size()))
            continue;   // under a popup that is not there
        // Drops the popups that this entry is no longer inside, which leaves its parent last. With
        // the bar, File and Clone in the list, an entry of depth 1 cuts it to the bar and File, so
        // it lands in File.
        parents.resize(static_cast<std::size_t>(entry.depth) + 1);
        if (!keep(entry)) {
            if (entry.kind == K::Popup)
                skipDeeperThan = entry.depth;
            continue;
        }
        QWidget* parent = parents.back();
        // Null when the parent is the bar itself, which is how the code below recognises a
        // top-level entry.
        auto* parentMenu = qobject_cast<QMenu*>(parent);
        switch (entry.kind) {
        case K::Separator:
            if (parentMenu != nullptr)
                parentMenu->addSeparator();
            break;
        case K::Popup: {
            // Only top menus get a mnemonic. The caption id, not the entry's number, selects the
            // letter.
            const QString title = parentMenu == nullptr ? WithMnemonic(caption(entry), popupId(entry)) : caption(entry);
            auto* menu = new QMenu(title, parent);
            // Popups with the same caption id get the same name, as the two DTMF popups of the
            // conventional and trunking layouts do. A search by name then returns the first one in
            // menu order.
            menu->setObjectName(QStringLiteral("popup%1").arg(popupId(entry)));
            if (parentMenu != nullptr)
                parentMenu->addMenu(menu);
            else
                bar.addMenu(menu);
            parents.push_back(menu);
            break;
        }
        case K::Item: {
            auto* action = new QAction(caption(entry), parent);
            action->setObjectName(QString::number(entry.commandId));
            const int id = entry.commandId;
            if (const QKeySequence::StandardKey key = StandardKeyOf(id); key != QKeySequence::UnknownKey)
                action->setShortcuts(key);
            // The side bar entry is the only one with a check mark. Its state is given when the
            // menu is built, so it has to match the side bar at that moment.
            if (id == NavCommand::kToggleSideBar) {
                action->setCheckable(true);
                action->setChecked(sideBarShown);
                // Qt has already flipped the mark when triggered arrives, so it is put back before
                // the command runs. setChecked does not raise triggered, so this does not loop.
                QObject::connect(action, &QAction::triggered, action, [action, onCommand, id](bool checked) {
                    // The command decides from the mark as it was.
                    action->setChecked(!checked);
                    if (onCommand)
                        onCommand(id);
                });
            } else {
                // The lambda holds its own copy of onCommand, because the caller's function object
                // may be gone by the time the item is chosen.
                QObject::connect(action, &QAction::triggered, action, [onCommand, id] {
                    if (onCommand)
                        onCommand(id);
                });
            }
            if (parentMenu != nullptr)
                parentMenu->addAction(action);
            else
                bar.addAction(action);
            break;
        }
        }
    }
}

void ClearMenuBar(QMenuBar& bar)
{
    // The popups are gathered first, because after clear() the bar no longer lists the actions
    // that lead to them.
    std::vector<QMenu*> menus;
    for (QAction* action : bar.actions()) {
        if (QMenu* menu = action->menu())
            menus.push_back(menu);
    }
    bar.clear();
    // A rebuild can run from one of these menus' own actions.
    for (QMenu* menu : menus) {
        // Detaching the popup takes it out of the bar's ownership and children while its deletion
        // is still pending.
        menu->setParent(nullptr);
        // Deletion waits until control is back in the event loop, so a command that triggers a
        // rebuild can finish while its own action still exists.
        menu->deleteLater();
    }
}

// Walks the menus depth first and appends in menu order. Command id 0 stands for every item;
// popups are entered but not collected themselves, and separators are left out.
void CollectActions(const QList<QAction*>& actions, int commandId, std::vector<QAction*>& out)
{
    for (QAction* action : actions) {
        if (QMenu* menu = action->menu()) {
            CollectActions(menu->actions(), commandId, out);
        } else if (!action->isSeparator() && (commandId == 0 || action->objectName().toInt() == commandId)) {
            out.push_back(action);
        }
    }
}

QMenu* FindPopupIn(const QList<QAction*>& actions, const QString& name)
{
    for (QAction* action : actions) {
        if (QMenu* menu = action->menu()) {
            // A popup is tested before its inner popups, so the outermost and earliest match wins.
            if (menu->objectName() == name)
                return menu;
            if (QMenu* inner = FindPopupIn(menu->actions(), name))
                return inner;
        }
    }
    return nullptr;
}

} // namespace

// Works in three steps: give each entry the number of its parent popup, sort the whole list by
// entry number, then walk it from the bar to get the depth-ordered list that AddEntries expects.
// No rule is applied yet; MainMenuEntryShown does that later.
std::vector<MAIN_MENU_ENTRY_DATA> RadioMenuEntries()
{
    // Every entry under its parent popup (by number; 0: the bar): the menu's
    // own by their depth, the placed pages by their folder.
    std::vector<std::pair<int, MAIN_MENU_ENTRY_DATA>> entries;
    std::vector<int> popups;  // popups[d]: the popup that holds depth d + 1
    for (const MAIN_MENU_ENTRY_DATA& entry : kRadioMenu) {
        // Cuts the list back to the popups around this entry. Item 10 at depth 2 finds popups 1
        // and 9 and goes under 9; separator 12 at depth 1 cuts the list to popup 1 and goes there.
        // An entry may be at most one level deeper than the popup above it, or the added zeros
        // would place it on the bar.
        popups.resize(static_cast<std::size_t>(entry.depth));
        entries.emplace_back(entry.depth == 0 ? 0 : popups.back(), entry);
        if (entry.kind == K::Popup)
            popups.push_back(entry.number);
    }
    for (const CPageRegistry::PLACED_DATA& placed : CPageRegistry::Instance().PlacesIn(NavPlaceIn::Menu)) {
        const PAGE_PLACE_DATA& place = placed.place;
        // The depth of 0 is only a placeholder, as a placed page knows its folder but not how deep
        // that folder lies; the walk below sets it.
        entries.push_back(
            {place.folder, {place.number, 0, K::Item, placed.commandId, place.textId, place.text, place.shown, placed.row}});
    }
    // Entries without a positive number go last.
    auto order = [](const MAIN_MENU_ENTRY_DATA& entry) {
        return entry.number > 0 ? entry.number : std::numeric_limits<int>::max();
    };
    // The stable sort keeps entries with equal numbers in the order they were added, so the
    // table's own entries stay ahead of placed pages. One sort over the whole list is enough,
    // because the walk picks out each popup's entries in that order.
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const auto& a, const auto& b) { return order(a.second) < order(b.second); });
    // Pre-order from the bar, each popup's entries in their order.
    std::vector<MAIN_MENU_ENTRY_DATA> menu;
    // Popup numbers have to be unique and must not be 0. Two popups with one number would both
    // receive the same contents, and a popup numbered 0 on the bar would lead back to the bar
    // without end. A page whose folder matches no popup is never reached and so does not appear.
    std::function<void(int, int)> add = [&](int parent, int depth) {
        for (const auto& [under, entry] : entries) {
            if (under != parent)
                continue;
            menu.push_back(entry);
            // The depth comes from the walk, which corrects the placeholder of the placed pages.
            menu.back().depth = depth;
            if (entry.kind == K::Popup)
                add(entry.number, depth + 1);
        }
    };
    add(0, 0);
    return menu;
}

// Placed pages and the menu's own entries are decided differently: a page passes its catalogue row
// and the rule of its place to PlaceOffers, while an own entry depends on its rule alone and shows
// when it has none.
bool MainMenuEntryShown(const MAIN_MENU_ENTRY_DATA& entry, const NAV_CONTEXT_DATA& context)
{
    if (entry.page != nullptr)
        return PlaceOffers(*entry.page, NavPlaceIn::Menu, entry.shown, context);
    return entry.shown == nullptr || entry.shown(context);
}

std::span<const REPEATER_MENU_ENTRY_DATA> RepeaterMenuTable()
{
    return kRepeaterMenu;
}

void BuildMainMenu(QMenuBar& bar, const NAV_CONTEXT_DATA& context, const std::function<void(int)>& onCommand,
                   bool sideBarShown)
{
    // The old menus go first, so building again replaces the entries rather than adding to them.
    ClearMenuBar(bar);
    if (context.Repeater()) {
        AddEntries<REPEATER_MENU_ENTRY_DATA>(
            bar, RepeaterMenuTable(),
            [&](const REPEATER_MENU_ENTRY_DATA& e) { return !e.needsAdjustMode || context.adjustMode; },
            [](const REPEATER_MENU_ENTRY_DATA& e) { return RepeaterCaption(e); },
            [](const REPEATER_MENU_ENTRY_DATA& e) { return e.langId; }, onCommand, sideBarShown);
    } else {
        // The list is kept in a local variable because AddEntries only receives a span over it,
        // which must stay valid for the whole call.
        const std::vector<MAIN_MENU_ENTRY_DATA> entries = RadioMenuEntries();
        AddEntries<MAIN_MENU_ENTRY_DATA>(
            bar, std::span<const MAIN_MENU_ENTRY_DATA>(entries),
            [&](const MAIN_MENU_ENTRY_DATA& e) { return MainMenuEntryShown(e, context); },
            [](const MAIN_MENU_ENTRY_DATA& e) {
                return e.textId != 0 ? LangQString(e.textId)
                                     : QString::fromUtf16(e.fixedCaption != nullptr ? e.fixedCaption : u"");
            },
            [](const MAIN_MENU_ENTRY_DATA& e) { return e.textId; }, onCommand, sideBarShown);
    }
    // Asks for a repaint of the bar now that its entries have been replaced.
    bar.update();
}

// Brings the network flag and the toolbar's address box and connect button in line with the
// context. In repeater mode the flag is first set to false, so that the command turns it to true
// and does its other work on the way; without a handler the wanted value is set directly.
void SetNetworkToolbar(CMainFrame& frame, const NAV_CONTEXT_DATA& context)
{
    // The use-network command flips the flag: start from the opposite.
    const bool useNetwork = context.Repeater();
    frame.SetUseNetwork(!useNetwork);
    if (frame.HasCommandHandler(NavCommand::kUseNetwork))
        frame.OnCommand(NavCommand::kUseNetwork);
    else
        frame.SetUseNetwork(useNetwork);

    // A radio shows the two places only when the context has ipConfig set; a repeater always does.
    const bool showButtons = context.Repeater() || context.ipConfig;
    for (int id : {CMainFrame::kIdRepeaterConnect, CMainFrame::kIdIpPlace}) {
        if (QAction* action = frame.ToolAction(id))
            action->setVisible(showButtons);
    }
    if (showButtons) {
        if (QAction* connectButton = frame.ToolAction(CMainFrame::kIdRepeaterConnect))
            connectButton->setToolTip(LangQString(TextId::ToolRepeaterConnect));
        // Only a radio with ipConfig gets the box enabled here. In repeater mode its enabled state
        // is left as it is.
        if (!context.Repeater() && frame.IpAddressBox() != nullptr)
            frame.IpAddressBox()->setEnabled(true);
    }
}

// Runs each time the Window menu opens, so it first takes out the entries of the previous opening,
// which it knows by the kPageWindowEntry property. The menu's fixed commands lack that property
// and stay.
void ListPageWindows(QMenu& menu, CMainFrame& frame)
{
    for (QAction* action : menu.actions()) {
        if (action->property(kPageWindowEntry).toBool()) {
            menu.removeAction(action);
            // removeAction only takes the action off the list; the menu still owns it, so without
            // this the old entries would pile up with every opening.
            action->deleteLater();
        }
    }
    QMdiArea* area = frame.MdiArea();
    if (area == nullptr)
        return;
    std::vector<QMdiSubWindow*> windows;
    // Creation order keeps the numbers steady when another window becomes active. Hidden windows
    // are left out and take no number.
    for (QMdiSubWindow* window : area->subWindowList(QMdiArea::CreationOrder))
        if (!window->isHidden())
            windows.push_back(window);
    if (windows.empty())
        return;
    // The separator carries the mark too, so the next opening removes it along with the entries.
    menu.addSeparator()->setProperty(kPageWindowEntry, true);
    int number = 0;
    for (QMdiSubWindow* window : windows) {
        ++number;
        QString title = window->windowTitle();
        // A single & in a title would be read as a mnemonic, so it is doubled: "A&B" becomes
        // "A&&B" and shows as "A&B".
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // Windows 1 to 9 get their digit as mnemonic. From 10 on there is none, as its first digit
        // would clash with window 1. The number is filled in before the title, so a "%1" inside a
        // title stays as it is.
        const QString text = number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(title)
                                         : QStringLiteral("%1 %2").arg(number).arg(title);
        QAction* action = menu.addAction(text);
        action->setObjectName(QString::fromLatin1(kPageWindowEntry));
        action->setProperty(kPageWindowEntry, true);
        action->setCheckable(true);
        action->setChecked(window == area->activeSubWindow());
        // The window may be closed between the opening of the menu and the choice. The QPointer
        // then turns null and the entry does nothing.
        QPointer<QMdiSubWindow> chosen = window;
        CMainFrame* target = &frame;
        QObject::connect(action, &QAction::triggered, &frame, [target, chosen] {
            if (!chosen.isNull() && target->PageHost() != nullptr)
                target->PageHost()->ActivateWindow(chosen);
        });
    }
}

// Replaces the whole menu bar from one reading of the context, so that the menus and the toolbar
// agree. The Window popup is a new object after every rebuild, which is why its aboutToShow signal
// is connected here each time.
void RebuildMainMenu(CMainFrame& frame)
{
    const NAV_CONTEXT_DATA context = CurrentNavContext();
    // Without a side bar the entry is ticked by default.
    bool sideBarShown = true;
    if (CEditBar* bar = FindEditBar(frame))
        sideBarShown = !bar->isHidden();
    CMainFrame* target = &frame;
    BuildMainMenu(*frame.menuBar(), context, [target](int id) { target->OnCommand(id); }, sideBarShown);
    // The Window menu lists the open page windows each time it opens.
    if (QMenu* window = FindMenuPopup(*frame.menuBar(), context.Repeater() ? kRepeaterWindowPopup : TextId::MenuWindow))
        QObject::connect(window, &QMenu::aboutToShow, window, [window, target] { ListPageWindows(*window, *target); });
    SetNetworkToolbar(frame, context);
}

// Moves the focus to the page when it is in the side bar or the bar cannot be seen, and otherwise
// to the side bar's tree.
void SwitchPane(CMainFrame& frame)
{
    CEditBar* bar = FindEditBar(frame);
    const QWidget* focus = frame.focusWidget();
    // Both tests are needed: the focus usually sits on a child of the bar such as its tree, and
    // isAncestorOf does not count a widget as its own ancestor.
    const bool inBar = bar != nullptr && focus != nullptr && (focus == bar || bar->isAncestorOf(focus));
    const bool barShown = bar != nullptr && bar->isVisible();
    if (inBar || !barShown) {
        if (frame.PageHost() != nullptr)
            frame.PageHost()->FocusActivePage();
        return;
    }
    // The bar cannot be null here, since barShown is false without one and the branch above has
    // returned.
    bar->Tree()->setFocus(Qt::ShortcutFocusReason);
}

// Gives the first match in menu order, or null. A command that appears in several popups has more
// actions, which FindMenuActions returns together.
QAction* FindMenuAction(const QMenuBar& bar, int commandId)
{
    std::vector<QAction*> found = FindMenuActions(bar, commandId);
    return found.empty() ? nullptr : found.front();
}

std::vector<QAction*> FindMenuActions(const QMenuBar& bar, int commandId)
{
    std::vector<QAction*> found;
    // CollectActions takes 0 as a request for every item, so 0 is stopped here and finds nothing.
    if (commandId != 0)
        CollectActions(bar.actions(), commandId, found);
    return found;
}

// The id is the caption's text id for the radio menu and its language id for the repeater menu,
// not the entry's number.
QMenu* FindMenuPopup(const QMenuBar& bar, int id)
{
    return FindPopupIn(bar.actions(), QStringLiteral("popup%1").arg(id));
}

// Lists the ids in menu order and keeps duplicates. An item whose object name is not a number
// appears as 0.
std::vector<int> MenuCommandIds(const QMenuBar& bar)
{
    std::vector<QAction*> actions;
    CollectActions(bar.actions(), 0, actions);
    std::vector<int> ids;
    ids.reserve(actions.size());
    for (QAction* action : actions)
        ids.push_back(action->objectName().toInt());
    return ids;
}

// Can be called again for the same frame: an existing side bar and F6 action are reused, and
// command handlers already installed are kept. Only the tree's callbacks and the shared hooks are
// set anew.
CEditBar* InstallNavigation(CMainFrame& frame)
{
    CEditBar* bar = FindEditBar(frame);
    if (bar == nullptr) {
        bar = new CEditBar(&frame);
        frame.addDockWidget(Qt::LeftDockWidgetArea, bar);
        bar->FitToLabels();
    }
    CMainFrame* target = &frame;
    // A command chosen in the tree takes the same route through OnCommand as one from the menu or
    // toolbar.
    bar->Tree()->m_CommandSink = [target](int id) { target->OnCommand(id); };
    bar->Tree()->m_EnterOpenedPage = [target] {
        if (target->PageHost() != nullptr)
            target->PageHost()->FocusActivePage();
    };
    // F6 and Shift+F6 move the focus between the side bar and the page.
    if (frame.findChild<QAction*>(QString::fromLatin1(kSwitchPaneAction), Qt::FindDirectChildrenOnly) == nullptr) {
        auto* action = new QAction(&frame);
        action->setObjectName(QString::fromLatin1(kSwitchPaneAction));
        // Both key sequences trigger the same action, because with two places to go forward and
        // backward come to the same move.
        action->setShortcuts({QKeySequence(Qt::Key_F6), QKeySequence(Qt::SHIFT | Qt::Key_F6)});
        action->setShortcutContext(Qt::WindowShortcut);
        frame.addAction(action);
        QObject::connect(action, &QAction::triggered, &frame, [target] { SwitchPane(*target); });
    }

    // The hooks are shared by all frames, so these lambdas capture nothing and work on the frame
    // they are given.
    CMainFrame::Hooks().rebuildMenu = [](CMainFrame& f) { RebuildMainMenu(f); };
    CMainFrame::Hooks().rebuildTree = [](CMainFrame& f) {
        if (CEditBar* b = FindEditBar(f))
            b->RebuildTree();
    };

    // Window and Help commands the frame may not route yet.
    auto ensure = [target](int id, std::function<void()> handler) {
        // A handler installed earlier takes precedence, so a component that wants its own version
        // of these commands can set it before this runs.
        if (!target->HasCommandHandler(id))
            target->SetCommandHandler(id, std::move(handler));
    };
    // This goes through the frame rather than straight to the page host, so an installed
    // closeAllPages hook is respected.
    ensure(NavCommand::kCloseAllWindows, [target] { target->CloseAllPages(); });
    ensure(NavCommand::kCascade, [target] { CascadePageWindows(target->MdiArea()); });
    ensure(NavCommand::kAbout, [target] {
        CAboutDlg dialog(target);
        dialog.exec();
    });
    // Closing the window leads through closeEvent, so Exit asks the same save question and writes
    // the same settings as the window's close button.
    ensure(NavCommand::kExit, [target] { target->close(); });
    return bar;
}
