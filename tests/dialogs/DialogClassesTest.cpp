// The catalogue holds every dialog of the program: every class of src that
// is a dialog has a row, and no source shows a dialog of the toolkit but
// through the program's own message boxes and choosers.
#include "dialogs/DialogCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace dialog_test {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<fs::path> Sources()
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(RADIO_SOURCE_DIR) / "src"))
        if (entry.is_regular_file() && (entry.path().extension() == ".h" || entry.path().extension() == ".cpp"))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The classes of src that derive from a dialog class, found again from the
// dialog classes found (a base dialog's subclasses are dialogs).
TEST(DialogClasses, EveryDialogOfTheProgramHasARowOfTheCatalogue)
{
    std::map<std::string, std::string> baseOf;  // class -> base
    const std::regex declaration(R"(class\s+(\w+)\s*(?:final\s*)?:\s*public\s+(\w+))");
    for (const fs::path& file : Sources()) {
        const std::string text = ReadAll(file);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), declaration); it != std::sregex_iterator(); ++it)
            baseOf[(*it)[1]] = (*it)[2];
    }
    std::set<std::string> dialogs;
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [cls, base] : baseOf)
            if ((base == "QDialog" || base == "QMessageBox" || base == "QFileDialog" || dialogs.count(base) != 0)
                && dialogs.insert(cls).second)
                grew = true;
    }
    ASSERT_GE(dialogs.size(), 20u) << "the scan found too few dialogs to be looking at the sources";
    // Bases that are never shown themselves.
    const std::set<std::string> bases{"CRowEditDialog", "CChanEditDlgBase"};
    const std::vector<std::string> rows = CataloguedClasses();
    for (const std::string& cls : dialogs)
        if (bases.count(cls) == 0)
            EXPECT_NE(std::find(rows.begin(), rows.end(), cls), rows.end()) << cls << " has no row";
    for (const std::string& row : rows)
        if (row != "QMessageBox" && row != "QFileDialog")
            EXPECT_EQ(dialogs.count(row), 1u) << row << " is no dialog class of src";
}

// Qt's own dialogs come only through the program's message boxes and
// choosers (common/controls/MessageBox.cpp), which the catalogue holds.
TEST(DialogClasses, NoSourceShowsAToolkitDialogOfItsOwn)
{
    const std::regex own(
        R"(QMessageBox\s*::\s*(information|warning|critical|question|about)\b|QMessageBox\s+\w+\s*[({;]|new\s+QMessageBox\b|QFileDialog\s*::\s*get\w+|QFileDialog\s+\w+\s*[({;]|new\s+QFileDialog\b|QInputDialog|QProgressDialog|QColorDialog|QFontDialog|QErrorMessage|QWizard\b)");
    const fs::path allowed = fs::path(RADIO_SOURCE_DIR) / "src" / "common" / "controls" / "MessageBox.cpp";
    for (const fs::path& file : Sources()) {
        if (file == allowed)
            continue;
        const std::string text = ReadAll(file);
        std::smatch m;
        EXPECT_FALSE(std::regex_search(text, m, own)) << file.string() << ": " << m.str();
    }
}

} // namespace
} // namespace dialog_test
