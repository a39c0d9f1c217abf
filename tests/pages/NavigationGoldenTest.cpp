// The navigation trees and the main menu of every selection the model dialog
// offers (each radio model with each sub-type its list holds, the repeater's
// three variants, and a model outside the groups), without marker files and
// with all of them, in English and Chinese, against the recorded table
// tests/pages/fixtures/navigation.txt: captions, order, enabled state, icons,
// expansions and the command each item sends. Where a page is placed is
// declared by the catalogue; what the user sees stays as recorded.
//
// After an intended change of what the trees or menus show, write the table
// again with RADIO_WRITE_NAVIGATION=1 set for this test, and read the diff.
#include "shell/NavFixture.h"

#include "common/Globals.h"
#include "common/LangText.h"
#include "model/ModelCapabilities.h"
#include "radiolink/RadioModelDlg.h"
#include "shell/EditBar.h"
#include "shell/EditTree.h"
#include "shell/MainMenu.h"
#include "support/AllPagesScope.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kTablePath =
    std::filesystem::path(RADIO_RESOURCES_DIR) / ".." / "tests" / "pages" / "fixtures" / "navigation.txt";

const char* const kMarkers[] = {"adjustmode.txt", "TestFreq.txt",  "TemperatureProtect.txt", "DDA.txt",
                                "IPconfig.txt",   "Telemtry.txt", "TT3ExpertMode.txt"};

// One selection: what the model dialog's OK would set.
struct NAV_SELECTION
{
    std::u16string model;
    int kind = 0;
    int subType = 0;
    int region = 0;

    std::string Name() const
    {
        return Utf8(model) + " kind " + std::to_string(kind) + " sub-type " + std::to_string(subType) + " region " +
               std::to_string(region);
    }
};

// The selections the model dialog offers, read from its lists: every model
// of every kind with every sub-type its list holds once the model is chosen
// (the repeater's variants set the region).
std::vector<NAV_SELECTION> OfferedSelections()
{
    std::vector<NAV_SELECTION> selections;
    CRadioModelDlg dialog;
    QComboBox* kinds = dialog.KindList();
    for (int k = 0; k < kinds->count(); ++k) {
        kinds->setCurrentIndex(k);
        dialog.OnKindChange();
        const int kind = kinds->itemData(k).toInt();
        QComboBox* models = dialog.ModelList();
        for (int m = 0; m < models->count(); ++m) {
            models->setCurrentIndex(m);
            dialog.OnModelChange();
            if (kind == 2) {
                selections.push_back({kRepeaterModelName, kind, 0, m});
                continue;
            }
            const std::u16string model = RadioModelNameFromDisplay(models->itemText(m).toStdU16String());
            QComboBox* subTypes = dialog.SubTypeList();
            for (int s = 0; s < subTypes->count(); ++s) {
                const int subType = subTypes->itemData(s).toInt();
                selections.push_back({model, kind, subType, subType & 0x0F});
            }
        }
    }
    // A model outside the groups (a file may name one): both Edit menus.
    for (int subType : {2, 4, 18, 20, 50, 52})
        selections.push_back({u"QV462", 0, subType, subType & 0x0F});
    return selections;
}

std::string Flags(std::initializer_list<std::pair<bool, const char*>> flags)
{
    std::string text;
    for (const auto& [on, name] : flags)
        if (on)
            text += std::string(" [") + name + "]";
    return text;
}

// One line of a tree or a menu: its depth, its caption and the rest (the
// command, item data, icon, state), which no language changes.
struct NAV_LINE
{
    int depth = 0;
    std::string caption;
    std::string rest;
};

// The tree, one line per item in pre-order: caption, the command a press
// sends, item data, icon, expansion and enabled state.
void WriteItem(const CEditBar& bar, QTreeWidgetItem* item, int depth, const std::u16string& appDir,
               std::vector<NAV_LINE>& lines)
{
    std::string rest;
    if (const int command = bar.CommandOfItem(item); command != 0)
        rest += " -> " + std::to_string(command);
    if (const int data = CEditTree::ItemData(item); data != 0)
        rest += " data " + std::to_string(data);
    std::u16string icon = bar.Tree()->IconPathOf(item);
    if (!icon.empty()) {
        if (icon.starts_with(appDir))
            icon.erase(0, appDir.size());
        while (!icon.empty() && icon.front() == u'/')
            icon.erase(0, 1);
        rest += " icon " + Utf8(icon);
    }
    rest += Flags({{item->isExpanded(), "expanded"}, {item->isDisabled(), "disabled"}});
    lines.push_back({depth, item->text(0).toStdString(), rest});
    for (int i = 0; i < item->childCount(); ++i)
        WriteItem(bar, item->child(i), depth + 1, appDir, lines);
}

std::vector<NAV_LINE> TreeLines(CEditBar& bar)
{
    bar.RebuildTree(CurrentNavContext());
    std::vector<NAV_LINE> lines;
    for (int i = 0; i < bar.Tree()->topLevelItemCount(); ++i)
        WriteItem(bar, bar.Tree()->topLevelItem(i), 0, g_AppDir, lines);
    return lines;
}

// The menu bar, one line per entry in order: a popup's caption and name, an
// item's caption, command and state, a separator.
void WriteActions(const QList<QAction*>& actions, int depth, std::vector<NAV_LINE>& lines)
{
    for (QAction* action : actions) {
        if (action->isSeparator()) {
            lines.push_back({depth, "----", {}});
        } else if (QMenu* menu = action->menu()) {
            lines.push_back({depth, menu->title().toStdString(),
                             " {" + menu->objectName().toStdString() + "}" +
                                 Flags({{!action->isEnabled(), "disabled"}, {!menu->isEnabled(), "menu disabled"}})});
            WriteActions(menu->actions(), depth + 1, lines);
        } else {
            lines.push_back({depth, action->text().toStdString(),
                             " -> " + action->objectName().toStdString() +
                                 Flags({{!action->isEnabled(), "disabled"},
                                        {action->isCheckable(), "checkable"},
                                        {action->isChecked(), "checked"}})});
        }
    }
}

std::vector<NAV_LINE> MenuLines()
{
    QMenuBar bar;
    BuildMainMenu(bar, CurrentNavContext(), {}, true);
    std::vector<NAV_LINE> lines;
    WriteActions(bar.actions(), 0, lines);
    return lines;
}

// The English and Chinese builds of the same entries as one line each:
// caption in English, " | " and the Chinese caption where it differs, the rest.
std::vector<std::string> BothLanguages(const std::vector<NAV_LINE>& english, const std::vector<NAV_LINE>& chinese)
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < english.size(); ++i) {
        const NAV_LINE& en = english[i];
        std::string line = std::string(static_cast<std::size_t>(en.depth) * 2, ' ') + en.caption;
        if (i < chinese.size() && chinese[i].caption != en.caption)
            line += " | " + chinese[i].caption;
        line += en.rest;
        if (i < chinese.size() && (chinese[i].rest != en.rest || chinese[i].depth != en.depth))
            line += " (in Chinese:" + chinese[i].rest + " at depth " + std::to_string(chinese[i].depth) + ")";
        lines.push_back(line);
    }
    if (chinese.size() != english.size())
        lines.push_back("(the Chinese build has " + std::to_string(chinese.size()) + " lines)");
    return lines;
}

// A tree or menu cut into its parts, each written once in the table: the
// lines from one line at depth maxDepth or less to the next (the root and
// each first-level subtree of a tree; each top menu of the bar).
std::vector<std::vector<std::string>> Parts(const std::vector<std::string>& lines, std::size_t maxDepth)
{
    std::vector<std::vector<std::string>> parts;
    for (const std::string& line : lines) {
        if (parts.empty() || line.find_first_not_of(' ') <= 2 * maxDepth)
            parts.emplace_back();
        parts.back().push_back(line);
    }
    return parts;
}

// A selection's tree and menu lines.
struct NAV_SHOWN
{
    std::string name;
    std::vector<std::string> tree;
    std::vector<std::string> menu;
};

// The recorded table: parts of trees and menus by number, and per selection
// the numbers of the parts of its tree and of its menu.
struct NAV_TABLE
{
    std::map<int, std::vector<std::string>> blocks;
    struct SELECTION
    {
        std::string name;
        std::vector<int> tree;
        std::vector<int> menu;
    };
    std::vector<SELECTION> selections;

    std::vector<std::string> Lines(const std::vector<int>& numbers) const
    {
        std::vector<std::string> lines;
        for (int number : numbers) {
            const auto block = blocks.find(number);
            if (block == blocks.end())
                lines.push_back("(no part " + std::to_string(number) + ")");
            else
                lines.insert(lines.end(), block->second.begin(), block->second.end());
        }
        return lines;
    }
};

std::vector<int> Numbers(const std::string& text)
{
    std::vector<int> numbers;
    std::istringstream in(text);
    for (int number = 0; in >> number;)
        numbers.push_back(number);
    return numbers;
}

NAV_TABLE ReadTable(std::istream& in)
{
    NAV_TABLE table;
    std::vector<std::string>* block = nullptr;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("#"))
            continue;
        if (line.starts_with("@part ")) {
            block = &table.blocks[std::stoi(line.substr(6))];
        } else if (line.starts_with("@selection ")) {
            // "@selection <name> = tree <parts> menu <parts>"
            const std::size_t tree = line.rfind(" = tree ");
            const std::size_t menu = line.rfind(" menu ");
            table.selections.push_back({line.substr(11, tree - 11), Numbers(line.substr(tree + 8, menu - tree - 8)),
                                        Numbers(line.substr(menu + 6))});
            block = nullptr;
        } else if (block != nullptr) {
            block->push_back(line);
        }
    }
    return table;
}

void WriteTable(std::ostream& out, const std::vector<NAV_SHOWN>& shown)
{
    out << "# The navigation trees and the main menu of every selection the model dialog\n"
           "# offers, without and with the marker files, as NavigationGoldenTest builds\n"
           "# them. A part (the root or a first-level subtree of a tree, a top menu of\n"
           "# the menu bar) is written once; a selection names the parts of its tree and\n"
           "# of its menu. A line: caption (English | Chinese where they differ),\n"
           "# \"-> command\" sent, item data, icon, [state].\n";
    std::map<std::vector<std::string>, int> numbers;
    std::vector<std::string> selectionLines;
    auto numbersOf = [&](const std::vector<std::string>& lines, std::size_t maxDepth) {
        std::string text;
        for (const std::vector<std::string>& part : Parts(lines, maxDepth)) {
            auto [it, added] = numbers.emplace(part, static_cast<int>(numbers.size()) + 1);
            if (added) {
                out << "@part " << it->second << "\n";
                for (const std::string& line : part)
                    out << line << "\n";
            }
            text += " " + std::to_string(it->second);
        }
        return text;
    };
    for (const NAV_SHOWN& selection : shown) {
        const std::string tree = numbersOf(selection.tree, 1);
        const std::string menu = numbersOf(selection.menu, 1);
        selectionLines.push_back("@selection " + selection.name + " = tree" + tree + " menu" + menu);
    }
    for (const std::string& line : selectionLines)
        out << line << "\n";
}

// The lines of expected and actual that differ, with their line numbers.
std::string Difference(const std::vector<std::string>& expected, const std::vector<std::string>& actual)
{
    std::ostringstream text;
    const std::size_t count = std::max(expected.size(), actual.size());
    int shown = 0;
    for (std::size_t i = 0; i < count && shown < 40; ++i) {
        const std::string* e = i < expected.size() ? &expected[i] : nullptr;
        const std::string* a = i < actual.size() ? &actual[i] : nullptr;
        if (e != nullptr && a != nullptr && *e == *a)
            continue;
        ++shown;
        text << "  line " << i + 1 << "\n    recorded: " << (e != nullptr ? *e : "(none)")
             << "\n    built:    " << (a != nullptr ? *a : "(none)") << "\n";
    }
    return text.str();
}

class NavigationGoldenTest : public NavProgramFolderTest
{
protected:
    void SetUp() override
    {
        NavProgramFolderTest::SetUp();
        m_Pages = std::make_unique<AllPagesScope>();
    }
    void TearDown() override
    {
        m_Pages.reset();
        SetLanguage(true);
        NavProgramFolderTest::TearDown();
    }

    // Numbered and keyed texts of one language.
    void SetLanguage(bool english)
    {
        g_LangOffset = english ? kLangOffsetEnglish : kLangOffsetChinese;
        const std::filesystem::path oldCwd = std::filesystem::current_path();
        std::filesystem::current_path(m_Dir.Path());
        LoadLanguageTexts(english ? 1 : 0);
        std::filesystem::current_path(oldCwd);
    }

    static void SelectFor(const NAV_SELECTION& selection)
    {
        g_strRadioModel = selection.model;
        g_nRadioKind = selection.kind;
        g_byRadioSubType = static_cast<std::uint8_t>(selection.subType);
        g_nSignalRegion = selection.region;
    }

    std::unique_ptr<AllPagesScope> m_Pages;
};

TEST_F(NavigationGoldenTest, TreesAndMenusOfEverySelectionAreAsRecorded)
{
    const std::vector<NAV_SELECTION> selections = OfferedSelections();
    ASSERT_FALSE(selections.empty());
    CEditBar bar;
    std::vector<NAV_SHOWN> shown;
    for (bool markers : {false, true}) {
        for (const char* marker : kMarkers)
            markers ? Touch(marker) : Remove(marker);
        for (const NAV_SELECTION& selection : selections) {
            SelectFor(selection);
            SetLanguage(true);
            const std::vector<NAV_LINE> treeEn = TreeLines(bar);
            const std::vector<NAV_LINE> menuEn = MenuLines();
            SetLanguage(false);
            const std::vector<NAV_LINE> treeCn = TreeLines(bar);
            const std::vector<NAV_LINE> menuCn = MenuLines();
            shown.push_back({selection.Name() + (markers ? " markers all" : " markers none"),
                             BothLanguages(treeEn, treeCn), BothLanguages(menuEn, menuCn)});
        }
    }

    if (std::getenv("RADIO_WRITE_NAVIGATION") != nullptr) {
        std::filesystem::create_directories(kTablePath.parent_path());
        std::ofstream out(kTablePath);
        WriteTable(out, shown);
        ASSERT_TRUE(out.good());
        GTEST_SKIP() << "written " << kTablePath;
    }

    std::ifstream in(kTablePath);
    ASSERT_TRUE(in.good()) << kTablePath;
    const NAV_TABLE table = ReadTable(in);
    ASSERT_EQ(table.selections.size(), shown.size()) << "the model dialog offers other selections than recorded";
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const NAV_SHOWN& built = shown[i];
        const NAV_TABLE::SELECTION& recorded = table.selections[i];
        ASSERT_EQ(recorded.name, built.name) << "the model dialog offers other selections than recorded";
        const std::vector<std::string> tree = table.Lines(recorded.tree);
        const std::vector<std::string> menu = table.Lines(recorded.menu);
        EXPECT_TRUE(tree == built.tree) << built.name << ": the tree differs\n" << Difference(tree, built.tree);
        EXPECT_TRUE(menu == built.menu) << built.name << ": the menu differs\n" << Difference(menu, built.menu);
    }
}

} // namespace
