// Every text the program names exists in both shipped languages: each
// numbered text id (the TextIds table and any number written in a call), and
// each keyed text named by the code outside the repeater core (the keys of
// the repeater menu and device tree tables, and every key written in a
// keyed-text call of the sources).
#include "NavFixture.h"

#include "common/TextIds.h"
#include "shell/EditTree.h"
#include "shell/MainMenu.h"
#include "shell/RepeaterPages.h"

#include <QMenu>
#include <QRegularExpression>
#include <QTreeWidgetItem>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The source files of the program, but the repeater core (its channel and
// CSV keys are checked with it).
std::vector<fs::path> ProgramSources()
{
    const fs::path src = fs::path(RADIO_RESOURCES_DIR).parent_path() / "src";
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h"))
            continue;
        if (fs::relative(path, src).begin()->string() == "repeater")
            continue;
        files.push_back(path);
    }
    return files;
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keys written as literals in keyed-text calls, with the file they are in;
// and numbers written as literals in numbered-text calls.
struct SCANNED_TEXTS
{
    std::map<std::string, std::string> keys;
    std::map<int, std::string> numbers;
};

SCANNED_TEXTS ScanSources()
{
    static const QRegularExpression keyCall(
        QStringLiteral(R"(\b(KeyText|KeyCaption|RepeaterKeyText|GetLangTextByKey|GetLangTextByKeyStatic)\s*\()"));
    static const QRegularExpression numberCall(QStringLiteral(R"(\bGetLangString\s*\(\s*(\d+)\s*\))"));
    static const QRegularExpression literal(QStringLiteral(R"re("([^"\\]*)")re"));
    SCANNED_TEXTS found;
    for (const fs::path& file : ProgramSources()) {
        const QString text = QString::fromStdString(ReadAll(file));
        const std::string name = file.filename().string();
        for (auto it = keyCall.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch call = it.next();
            // The argument list, up to its closing bracket.
            qsizetype end = call.capturedEnd();
            for (int depth = 1; end < text.size() && depth > 0; ++end) {
                if (text[end] == u'(')
                    ++depth;
                else if (text[end] == u')')
                    --depth;
            }
            const QString arguments = text.mid(call.capturedEnd(), end - call.capturedEnd());
            for (auto lit = literal.globalMatch(arguments); lit.hasNext();)
                found.keys.emplace(lit.next().captured(1).toStdString(), name);
        }
        for (auto it = numberCall.globalMatch(text); it.hasNext();)
            found.numbers.emplace(it.next().captured(1).toInt(), name);
    }
    return found;
}

class LanguageKeysTest : public NavProgramFolderTest
{
protected:
    // Loads the keyed texts of a language: index 0 Chinese, 1 English.
    void LoadKeyed(std::uint16_t index)
    {
        const fs::path oldCwd = fs::current_path();
        fs::current_path(m_Dir.Path());
        ASSERT_TRUE(LoadLanguageTexts(index));
        fs::current_path(oldCwd);
    }
};

TEST_F(LanguageKeysTest, EveryNumberedTextExistsInBothLanguages)
{
    const SCANNED_TEXTS scanned = ScanSources();
    std::map<int, std::string> ids = scanned.numbers;
    for (const TextId::Entry& entry : TextId::kAll)
        ids.emplace(entry.id, entry.name);
    ASSERT_GT(ids.size(), 100u);
    for (int offset : {kLangOffsetEnglish, kLangOffsetChinese}) {
        g_LangOffset = offset;
        for (const auto& [id, where] : ids)
            EXPECT_FALSE(CLangText::GetLangString(id).empty()) << "text " << id << " (" << where << "), offset " << offset;
    }
}

TEST_F(LanguageKeysTest, EveryKeyTheProgramNamesExistsInBothLanguages)
{
    std::map<std::string, std::string> keys = ScanSources().keys;
    // The scan finds the literal calls.
    for (const char* known : {"netbusy", "pactive", "reboot_confirm", "netok", "netxx", "addchn"})
        EXPECT_TRUE(keys.count(known) != 0) << known;
    // The tables.
    for (const REPEATER_MENU_ENTRY_DATA& entry : RepeaterMenuTable()) {
        if (entry.key != nullptr)
            keys.emplace(entry.key, "repeater menu");
    }
    for (const REPEATER_TREE_NODE_DATA& node : g_RepeaterTreeNodes) {
        if (node.id > kRepeaterNodeRoot && node.text[0] != '\0')
            keys.emplace(node.text, "repeater device tree");
    }
    for (int variant : {0, 1, 2})
        keys.emplace(RepeaterRootKey(variant), "repeater root");

    for (std::uint16_t index : {std::uint16_t{0}, std::uint16_t{1}}) {
        SCOPED_TRACE(index == 0 ? "Chinese" : "English");
        LoadKeyed(index);
        for (const auto& [key, where] : keys) {
            char16_t buffer[256] = {};
            EXPECT_TRUE(GetLangTextByKey(key.c_str(), buffer, std::size(buffer)) && buffer[0] != 0)
                << "key \"" << key << "\" (" << where << ")";
        }
        // The channel menus of the device tree, whose keys sit in a helper.
        CEditTree tree;
        auto* folder = new QTreeWidgetItem(&tree);
        CEditTree::SetItemData(folder, CEditTree::kChannelFolderData);
        auto* node = new QTreeWidgetItem(folder);
        CEditTree::SetItemData(node, CEditTree::kChannelFolderData + 1);
        for (QTreeWidgetItem* item : {folder, node}) {
            const auto menu = tree.CreateNodeMenu(item);
            ASSERT_NE(menu, nullptr);
            const QList<QAction*> top = menu->actions();
            std::vector<QAction*> actions(top.begin(), top.end());
            for (std::size_t i = 0; i < actions.size(); ++i) {
                if (QMenu* sub = actions[i]->menu()) {
                    EXPECT_FALSE(sub->title().isEmpty());
                    const QList<QAction*> inner = sub->actions();
                    actions.insert(actions.end(), inner.begin(), inner.end());
                }
                EXPECT_FALSE(actions[i]->text().isEmpty()) << actions[i]->objectName().toStdString();
            }
        }
    }
}

} // namespace
