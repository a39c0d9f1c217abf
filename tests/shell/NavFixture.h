#pragma once
// A program folder for the menu, tree and radio information tests: the
// numbered and keyed language texts and the icons, marker files on demand,
// the selection globals, the main frame hooks and its closing state put back
// afterwards.
#include "common/Globals.h"
#include "common/LangText.h"
#include "common/ModuleDocument.h"
#include "shell/MainFrame.h"
#include "shell/Navigation.h"
#include "support/ModelSupport.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QString>

#include <filesystem>
#include <fstream>
#include <string>

class NavProgramFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        const fs::path resources(RADIO_RESOURCES_DIR);
        fs::copy_file(resources / "language(005).sys", m_Dir / "language(005).sys");
        fs::copy(resources / "language", m_Dir / "language", fs::copy_options::recursive);
        fs::copy(resources / "pic", m_Dir / "pic", fs::copy_options::recursive);
        g_AppDir = m_Dir.Wide();
        g_LangOffset = kLangOffsetEnglish;
        ReleaseModuleDocument();
        // The keyed texts are found from the current directory.
        const fs::path oldCwd = fs::current_path();
        fs::current_path(m_Dir.Path());
        InitLanguageList();
        LoadLanguageTexts(1);
        fs::current_path(oldCwd);
        Select(u"QV005", 2);
    }
    void TearDown() override
    {
        ReleaseLanguageDocuments();
        ReleaseModuleDocument();
        CMainFrame::Hooks() = m_SavedHooks;
        g_AppDir = m_SavedDir;
        g_MainFrameClosing = m_SavedClosing;
    }

    // The selection: model and sub-type; the region is the sub-type's low nibble.
    static void Select(std::u16string_view model, int subType)
    {
        g_strRadioModel = model;
        g_byRadioSubType = static_cast<std::uint8_t>(subType);
        g_nSignalRegion = subType & 0x0F;
    }
    void Touch(const std::string& name) { std::ofstream(m_Dir / name) << "1"; }
    void Remove(const std::string& name) { std::filesystem::remove(m_Dir / name); }

    static QString Text(int id) { return QString::fromStdU16String(CLangText::GetLangString(id)); }
    static QString KeyText(const char* key)
    {
        char16_t buffer[64] = {};
        GetLangTextByKey(key, buffer, 64);
        return QString::fromUtf16(buffer);
    }

    TempDir m_Dir{"navtest"};
    ConfigGlobalsGuard m_Globals;
    std::u16string m_SavedDir = g_AppDir;
    MainFrameHooks m_SavedHooks = CMainFrame::Hooks();
    bool m_SavedClosing = g_MainFrameClosing;  // a main frame shut down sets it
};

// Every radio model with its group.
struct NAV_MODEL_CASE
{
    const char16_t* model;
    bool mobile;
};

inline constexpr NAV_MODEL_CASE kNavRadioModels[] = {
    {u"QV365", false},   {u"QV005", false},   {u"QV065", false},  {u"QV435", false}, {u"QV405", false},
    {u"QV402", false},   {u"QV465", false},   {u"QV467", false},  {u"QV465Id", false}, {u"QV462Id", false},
    {u"QV445", false},   {u"QV442", false},   {u"ZN395Q", false}, {u"QL625", true},  {u"QL625N", true},
    {u"CL685", true},    {u"CL685N", true},   {u"QL665", true},   {u"QL665(E)", true},
};

inline std::string Utf8(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}
