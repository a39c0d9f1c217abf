#pragma once
// What the channel editor tests share: a program folder with the language
// file (and marker files on request), a configuration with channels placed
// straight into the table, a list owner standing in for a list page, and
// scripted message boxes.
#include "ChannelPageFixture.h"

#include "common/Globals.h"
#include "common/LangText.h"
#include "pages/base/RowEditDialog.h"
#include "radiolink/RadioModelDlg.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace editor_test {

// The program folder: the language file in English; marker files on request.
class AppDirScope
{
public:
    AppDirScope()
    {
        std::filesystem::copy_file(std::filesystem::path(RADIO_RESOURCES_DIR) / "language(005).sys",
                                   m_Dir / "language(005).sys");
        g_AppDir = m_Dir.Wide();
        g_LangOffset = kLangOffsetEnglish;
    }
    ~AppDirScope()
    {
        g_AppDir = m_SavedDir;
        g_LangOffset = m_SavedOffset;
        g_strFrequencyOffset = m_SavedOffsetText;
    }
    AppDirScope(const AppDirScope&) = delete;
    AppDirScope& operator=(const AppDirScope&) = delete;

    void AddMarker(const std::string& name) { std::ofstream(m_Dir / name) << "1"; }

private:
    TempDir m_Dir{"chedit"};
    std::u16string m_SavedDir = g_AppDir;
    int m_SavedOffset = g_LangOffset;
    std::u16string m_SavedOffsetText = g_strFrequencyOffset;
};

// A list page's rows: the channels of one kind in row order.
class FakeListOwner : public IRowListOwner
{
public:
    explicit FakeListOwner(ChannelTable::Kind kind) : m_Kind(kind) {}
    int RowCount() const override
    {
        return static_cast<int>(ChannelTable::NumbersInRowOrder(*g_pMachineData, m_Kind).size());
    }
    int RowRecordNumber(int row) const override
    {
        const auto rows = ChannelTable::NumbersInRowOrder(*g_pMachineData, m_Kind);
        return row >= 1 && row <= static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row - 1)] : 0;
    }
    void RowStored(int row) override { stored.push_back(row); }
    bool IsRailwayRow(int row) const override
    {
        const int n = RowRecordNumber(row);
        return n > 0 && g_pMachineData->m_Channels[n - 1].railway == 1;
    }
    std::vector<int> stored;

private:
    ChannelTable::Kind m_Kind;
};

inline QString Lang(int id)
{
    return QString::fromStdU16String(CLangText::GetLangString(id));
}

} // namespace editor_test
