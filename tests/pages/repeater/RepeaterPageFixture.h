#pragma once
// The fixture of the repeater page tests: the shipped keyed texts, a program
// folder with the numbered texts and the row icons, a repeater document, and
// the main frame with its side bar and repeater pages installed.
#include "pages/PageCatalog.h"
#include "common/Globals.h"
#include "common/IniDocument.h"
#include "common/LangText.h"
#include "pages/repeater/RepeaterPageLib.h"
#include "repeater/RepeaterData.h"
#include "shell/EditBar.h"
#include "shell/FileCommands.h"
#include "shell/MainFrame.h"
#include "shell/MainMenu.h"
#include "shell/Navigation.h"
#include "shell/PageRegistry.h"
#include "shell/RepeaterPages.h"
#include "support/LanguageScope.h"
#include "support/ModelSupport.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class RepeaterPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_LangTextDoc = LoadIniFile((std::filesystem::path(RADIO_RESOURCES_DIR) / "language" / "lang_en.txt").u16string());
        ASSERT_NE(g_LangTextDoc, nullptr);
        g_strRadioModel = u"ECX6585";
        g_nRadioKind = 2;
        g_nSignalRegion = 0;
        g_dRadioMinRxFreq = 400;
        g_dRadioMaxRxFreq = 470;
        std::fill(std::begin(g_RepeaterChannels), std::end(g_RepeaterChannels), REPEATER_CHANNEL_DATA{});
        g_pRepeaterIni = ParseIniText(u"", u"");
        // The row icons in the program folder.
        const std::filesystem::path pic = std::filesystem::path(m_Language.Dir().Wide()) / "pic";
        std::filesystem::create_directories(pic);
        for (const char* kind : {"analog", "digital", "mix"})
            for (const char* state : {"def", "hl"}) {
                const std::string name = std::string(kind) + "_chn_" + state + "_32.ico";
                std::filesystem::copy_file(std::filesystem::path(RADIO_RESOURCES_DIR) / "pic" / name, pic / name);
            }
        CPageRegistry::Instance().Register(kRepeaterPageLibrary);
        m_Frame = std::make_unique<CMainFrame>();
        m_Bar = InstallNavigation(*m_Frame);
        InstallRepeaterPages(*m_Frame);
        ASSERT_NE(RepeaterPages(), nullptr);
    }
    void TearDown() override
    {
        m_Frame.reset();
        QApplication::processEvents();
        CMainFrame::Hooks() = MainFrameHooks{};
        FileCommandHooks() = FileCommandHooksDefaults();
        CPageRegistry::Instance().Unregister("CRepeaterChnInfo");
        CPageRegistry::Instance().Unregister("CChnFrq");
        CPageRegistry::Instance().Unregister("CFanCtrl");
        CPageRegistry::Instance().Unregister("CCommonSet");
        CPageRegistry::Instance().Unregister("CRepeaterInfo");
        CPageRegistry::Instance().Unregister("CNetSet");
        CPageRegistry::Instance().Unregister("CAccySetting");
        CPageRegistry::Instance().Unregister("CDialPlan");
        CPageRegistry::Instance().Unregister("CRepeaterToneFrm");
        CPageRegistry::Instance().Unregister("CRepeaterEncryptFrm");
        FreeRepeaterDocument();
        g_pRepeaterIni = m_SavedIni;
        FreeIniDocument(g_LangTextDoc);
        delete g_LangTextDoc;
        g_LangTextDoc = m_SavedLang;
        std::copy(m_SavedTable.begin(), m_SavedTable.end(), g_RepeaterChannels);
    }

    // A document with channels of the given types (channel 0 the active
    // one) and the device tree built from it.
    void MakeChannels(const std::vector<int>& types)
    {
        g_RepeaterData.FillDefaults();
        EXPECT_TRUE(g_RepeaterData.DeleteChannel(0));
        for (int type : types)
            EXPECT_GE(g_RepeaterData.AddChannel(type), 0);
        g_RepeaterData.SetActiveChannel(0);
        m_Frame->RebuildTree();
    }
    // A document read from text, with no band (a model record of limits 0,
    // or none read yet), and the device tree built from it.
    void ReadDocumentWithoutABand(std::u16string_view text)
    {
        ReplaceRepeaterDocument(ParseIniText(u"", text));
        g_RepeaterData.FillDefaults();
        g_dRadioMinRxFreq = 0;
        g_dRadioMaxRxFreq = 0;
        m_Frame->RebuildTree();
    }
    // Opens the page of a node through the repeater pages object.
    template <typename P>
    P* OpenNode(int node, int channelType = 0)
    {
        RepeaterPages()->OnOpenNode(node, channelType);
        return dynamic_cast<P*>(RepeaterPages()->FindPage(node));
    }
    static REPEATER_CHANNEL_DATA& Ch(int index) { return *g_RepeaterData.GetChannel(index); }

    ConfigGlobalsGuard m_Globals;
    LanguageScope m_Language{"repchninfo"};
    ScriptedPrompts m_Prompts;
    INI_DOCUMENT_DATA* m_SavedIni = g_pRepeaterIni;
    INI_DOCUMENT_DATA* m_SavedLang = g_LangTextDoc;
    std::vector<REPEATER_CHANNEL_DATA> m_SavedTable{std::begin(g_RepeaterChannels), std::end(g_RepeaterChannels)};
    std::unique_ptr<CMainFrame> m_Frame;
    CEditBar* m_Bar = nullptr;
};

