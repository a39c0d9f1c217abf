#include "common/UfApp.h"

#include "support/ScopedEnv.h"

#include "common/Globals.h"
#include "common/TextCodec.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <langinfo.h>
#include <locale.h>

namespace {

namespace fs = std::filesystem;

TEST(UfAppTest, DecimalSeparatorIsReadOnceAtConstruction)
{
    const char* comma = FindCommaLocaleName();
    if (comma == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma is installed (e.g. de_DE.UTF-8)";

    CUfApp* underPoint = nullptr;
    CUfApp* underComma = nullptr;
    {
        ScopedEnv c("LC_ALL", "C");
        underPoint = new CUfApp;
    }
    {
        ScopedEnv de("LC_ALL", comma);
        underComma = new CUfApp;
        // A locale change after construction does not reach the object.
        EXPECT_EQ(underPoint->ToneDecimalSeparator(), u'.');
    }
    EXPECT_EQ(underComma->ToneDecimalSeparator(), u',');
    delete underPoint;
    // Destroyed through its CBase part, as a helper handed around would be.
    CBase* base = underComma;
    delete base;
}

TEST(UfAppTest, HelperFamiliesShareTheProgramFolder)
{
    const std::u16string oldDir = g_AppDir;
    const std::u16string oldModel = g_strRadioModel;
    const int oldRegion = g_nSignalRegion, oldFreqNo = g_nRadioFreqNo;
    const double oldMin = g_dRadioMinRxFreq, oldMax = g_dRadioMaxRxFreq;
    char pattern[] = "/tmp/ufapp-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    g_AppDir = Utf8ToWide(pattern);

    // The settings part writes the last file; the identity part's model check
    // clears it in the same "system.ini"; the marker test sees the file.
    EXPECT_TRUE(g_UfApp.WriteIniString(u"file_path", u"file", u"/data/last.dat"));
    EXPECT_TRUE(g_UfApp.FileExists(AppFilePath(u"system.ini")));
    g_strRadioModel = u"QV465";
    EXPECT_FALSE(g_UfApp.ValidateModelForKind(1, g_strRadioModel));
    EXPECT_EQ(g_strRadioModel, u"QL625");
    EXPECT_EQ(g_UfApp.ReadIniString(u"file_path", u"file"), u"");

    g_AppDir = oldDir;
    g_strRadioModel = oldModel;
    g_nSignalRegion = oldRegion;
    g_nRadioFreqNo = oldFreqNo;
    g_dRadioMinRxFreq = oldMin;
    g_dRadioMaxRxFreq = oldMax;
    std::error_code ec;
    fs::remove_all(pattern, ec);
}

} // namespace
