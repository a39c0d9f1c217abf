#pragma once
// A check over a whole test program: after every test the program-wide
// globals are as the test found them (the radio selection and what a load
// sets, the configuration and its modified states, the language, the
// program folder, the main frame's state, the repeater document and the
// page commands' list modes). A test that leaves one changed fails, naming
// it, and the globals are put back, so the next test starts as it would
// have alone. A program installs it once: GlobalsLeftAsFound::Install().
#include "common/Globals.h"
#include "common/IniDocument.h"
#include "model/LoadCommon.h"
#include "repeater/RepeaterData.h"
#include "shell/MainFrame.h"
#include "shell/PageCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

// Every global the check covers: its name as printed and the variable.
#define GLOBALS_LEFT_AS_FOUND(X)                                                                                      \
    X(g_strRadioModel) X(g_byRadioSubType) X(g_nSignalRegion) X(g_nRadioFreqNo) X(g_dRadioMinRxFreq)                   \
    X(g_dRadioMaxRxFreq) X(g_nRadioKind) X(g_nFileFormatVersion) X(g_nChannelCapacity) X(g_nAnalogChannelCount)        \
    X(g_nDigitalChannelCount) X(g_nRadioInfoValue) X(g_nRadioInfoFlagA) X(g_nRadioInfoFlagB) X(g_nRadioInfoFlagC)      \
    X(g_byRadioLanguage) X(g_bGpsOn) X(g_byCurrentMptSystem) X(g_byMptFleetSizeFlag) X(g_byPdtDialModeFlag)            \
    X(g_pMachineData) X(g_bConfigModified) X(g_ReadNotSaved) X(g_CurrentFilePath) X(g_LangOffset) X(g_AppDir)         \
    X(g_pMainFrame) X(g_MainFrameClosing) X(g_pRepeaterIni) X(g_byRxGroupPageMode) X(g_PdtListSelector)

class GlobalsLeftAsFound : public ::testing::EmptyTestEventListener
{
public:
    // Adds the check to the program's listeners (once, before the tests run).
    static bool Install()
    {
        static const bool installed = [] {
            ::testing::UnitTest::GetInstance()->listeners().Append(new GlobalsLeftAsFound);
            return true;
        }();
        return installed;
    }

    void OnTestStart(const ::testing::TestInfo&) override { m_before = Take(); }

    // Runs before the result is printed: a failure added here is the test's.
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        const std::string changed = Changed(m_before, Take());
        if (changed.empty())
            return;
        ADD_FAILURE() << "the test left globals changed:" << changed;
        Put(m_before);
    }

private:
#define GLOBALS_LEFT_AS_FOUND_MEMBER(name) std::remove_cv_t<decltype(name)> name##_{};
    struct VALUES
    {
        GLOBALS_LEFT_AS_FOUND(GLOBALS_LEFT_AS_FOUND_MEMBER)
    };
#undef GLOBALS_LEFT_AS_FOUND_MEMBER

    static VALUES Take()
    {
        VALUES v;
#define GLOBALS_LEFT_AS_FOUND_TAKE(name) v.name##_ = name;
        GLOBALS_LEFT_AS_FOUND(GLOBALS_LEFT_AS_FOUND_TAKE)
#undef GLOBALS_LEFT_AS_FOUND_TAKE
        return v;
    }

    static void Put(const VALUES& v)
    {
#define GLOBALS_LEFT_AS_FOUND_PUT(name) name = v.name##_;
        GLOBALS_LEFT_AS_FOUND(GLOBALS_LEFT_AS_FOUND_PUT)
#undef GLOBALS_LEFT_AS_FOUND_PUT
    }

    static std::string Changed(const VALUES& before, const VALUES& after)
    {
        std::string names;
#define GLOBALS_LEFT_AS_FOUND_COMPARE(name)                                                                            \
    if (!(before.name##_ == after.name##_))                                                                            \
        names += " " #name;
        GLOBALS_LEFT_AS_FOUND(GLOBALS_LEFT_AS_FOUND_COMPARE)
#undef GLOBALS_LEFT_AS_FOUND_COMPARE
        return names;
    }

    VALUES m_before;
};
