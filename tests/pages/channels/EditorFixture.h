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

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace editor_test {

// The program folder: the language file in English; marker files on request.
// Also restores the frequency offset text the editors may change.
class AppDirScope : public channel_test::LanguageScope
{
public:
    AppDirScope() = default;
    ~AppDirScope() { g_strFrequencyOffset = m_SavedOffsetText; }
    AppDirScope(const AppDirScope&) = delete;
    AppDirScope& operator=(const AppDirScope&) = delete;

    void AddMarker(const std::string& name) { std::ofstream(Dir() / name) << "1"; }

private:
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

// The fixture of an editor test: program folder, configuration, scripted
// prompts and a list owner of the editor's kind; Open() shows the editor on a
// row, Type() types into one of its edits and leaves it.
template <typename Dlg>
class EditorTest : public ::testing::Test
{
protected:
    explicit EditorTest(ChannelTable::Kind kind, const channel_test::RadioChoice& radio = {})
        : config(radio), owner(kind)
    {
    }

    AppDirScope app;
    channel_test::ConfigScope config;
    ScriptedPrompts prompts;
    FakeListOwner owner;

    std::unique_ptr<Dlg> Open(int row, bool activate = true)
    {
        auto dlg = std::make_unique<Dlg>(&owner);
        dlg->Open(row);
        dlg->show();
        if (activate)
            QApplication::setActiveWindow(dlg.get());
        return dlg;
    }

    template <typename D>
    static void Type(D& dlg, int id, const QString& text)
    {
        QLineEdit* edit = dlg.template Ctl<QLineEdit>(id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        dlg.OkButton()->setFocus();
        if (edit->hasFocus())
            emit edit->editingFinished();
    }

    static CHANNEL_DATA& Ch(int n) { return g_pMachineData->m_Channels[n - 1]; }
};

inline QString Lang(int id)
{
    return QString::fromStdU16String(CLangText::GetLangString(id));
}

} // namespace editor_test
