/*
 * Runs CSettings against real files in a new temporary folder for each test. The fixture points
 * g_AppDir at that folder; a test writes system.ini or module.ini there, calls CSettings, and
 * compares the returned value, the globals or the bytes on disk. The radio selection travels
 * through globals in both directions, so a guard object saves them and puts them back. The module
 * document is shared state too and is released before and after each test. Number conventions of
 * the process locale are changed in one test, within a scope that restores them.
 */
#include "common/Settings.h"

#include "common/Globals.h"
#include "common/ModuleDocument.h"
#include "common/TextCodec.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <langinfo.h>
#include <locale.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Saves the program folder and the radio selection and puts them back.
struct GlobalsGuard
{
    // The member initializers take the snapshot, so declaring a guard is enough to save the state.
    // A global added to the selection needs a line here and one in the destructor.
    std::u16string appDir = g_AppDir;
    int kind = g_nRadioKind;
    std::u16string model = g_strRadioModel;
    std::uint8_t subType = g_byRadioSubType;
    int region = g_nSignalRegion;
    int freqNo = g_nRadioFreqNo;
    double minFreq = g_dRadioMinRxFreq;
    double maxFreq = g_dRadioMaxRxFreq;

    ~GlobalsGuard()
    {
        g_AppDir = appDir;
        g_nRadioKind = kind;
        g_strRadioModel = model;
        g_byRadioSubType = subType;
        g_nSignalRegion = region;
        g_nRadioFreqNo = freqNo;
        g_dRadioMinRxFreq = minFreq;
        g_dRadioMaxRxFreq = maxFreq;
    }
};

// The guard is a member, so it is built before SetUp changes g_AppDir and destroyed after TearDown
// has removed the folder.
class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so the pattern must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/settings-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
        g_AppDir = Utf8ToWide(m_dir);
        ReleaseModuleDocument();
    }
    void TearDown() override
    {
        ReleaseModuleDocument();
        std::error_code ec;
        // The overload with an error code does not throw for a file system error, so a folder that
        // cannot be removed does not fail the test.
        fs::remove_all(m_dir, ec);
    }

    void WriteFile(const std::string& name, const std::string& bytes) const
    {
        // The stream is a temporary that closes at the end of the statement, so the bytes are
        // written out before the next call reads them.
        std::ofstream(m_dir + "/" + name, std::ios::binary) << bytes;
    }
    std::string ReadFile(const std::string& name) const
    {
        // Binary mode keeps "\r\n" visible to comparisons. A missing file reads as an empty
        // string.
        std::ifstream in(m_dir + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void WriteSettings(const std::string& text) const { WriteFile("system.ini", text); }

    GlobalsGuard m_globals;
    std::string m_dir;
};

// Names of installed locales whose decimal separator is ",".
const char* FindCommaLocale()
{
    static const char* const kNames[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8",
                                         "fr_FR.utf8",  "ru_RU.UTF-8", "es_ES.UTF-8", "it_IT.UTF-8",
                                         "nl_NL.UTF-8", "pt_BR.UTF-8", "pl_PL.UTF-8"};
    for (const char* name : kNames) {
        // newlocale builds a separate object and leaves the process locale alone. It returns zero
        // for a name that is not installed, and the search moves on.
        locale_t loc = ::newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(0));
        if (loc == static_cast<locale_t>(0))
            continue;
        // The comparison is finished before freelocale, since the returned text may belong to the
        // locale object.
        bool comma = std::string(::nl_langinfo_l(RADIXCHAR, loc)) == ",";
        ::freelocale(loc);
        if (comma)
            return name;
    }
    // Null tells the caller to skip its test, as an installed comma locale is not a given.
    return nullptr;
}

// Sets the process locale's number conventions for a scope, as start-up does
// with the user's locale.
class ScopedNumericLocale
{
public:
    // setlocale with a null name only asks for the current setting. Its result may be overwritten
    // by the next call, so it is copied into m_old before the change below.
    explicit ScopedNumericLocale(const char* name)
        : m_old(std::setlocale(LC_NUMERIC, nullptr))
    {
        m_ok = std::setlocale(LC_NUMERIC, name) != nullptr;
    }
    // Runs on an early return from a failed ASSERT as well, so later tests do not inherit the
    // comma.
    ~ScopedNumericLocale() { std::setlocale(LC_NUMERIC, m_old.c_str()); }
    bool ok() const { return m_ok; }

private:
    std::string m_old;
    bool m_ok = false;
};

// Leading blanks and one sign are accepted, then digits up to the first other character: "  42abc"
// gives 42, "0x1F" stops at the x and gives 0, and "- 3" gives 0 because a blank follows the sign.
// Numbers outside the int range stop at INT_MAX or INT_MIN instead of wrapping.
TEST_F(SettingsTest, ReadIniIntTakesTheLeadingDecimalNumber)
{
    struct Case
    {
        const char* stored; // nullptr: key missing
        int expected;
    } cases[] = {
        {"42", 42},  {"  42abc", 42}, {"-7", -7},         {"+5", 5},
        {"x12", 0},  {"", 0},         {"- 3", 0},          {nullptr, 0},
        {"2147483647", INT_MAX},      {"99999999999", INT_MAX}, {"-99999999999", INT_MIN},
        {"0x1F", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        // The missing-key case still writes the section, so it differs from the empty value by the
        // key alone.
        WriteSettings(c.stored ? std::string("[s]\nk=") + c.stored + "\n" : "[s]\n");
        EXPECT_EQ(CSettings::ReadIniInt(u"s", u"k"), c.expected);
    }
}

// Text after the number is ignored, as in "136.5MHz". Words such as "inf" and "nan", and a number
// too large for a double such as "1e999", give 0.0, so no infinity reaches the caller. The
// expected values are exact in binary, which allows plain equality.
TEST_F(SettingsTest, ReadIniDoubleReadsCanonicalText)
{
    struct Case
    {
        const char* stored;
        double expected;
    } cases[] = {
        {"136.5", 136.5}, {"136.500000", 136.5}, {"136.5MHz", 136.5}, {"-7.25", -7.25},
        {"+3", 3.0},      {".5", 0.5},           {"1e2", 100.0},      {"136", 136.0},
        // The file never holds a locale's separator: "," ends the number.
        {"136,5", 136.0},
        {"abc", 0.0},     {"", 0.0},             {"inf", 0.0},        {"nan", 0.0},
        {"1e999", 0.0},   {"-", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteSettings(std::string("[s]\nk=") + c.stored + "\n");
        EXPECT_EQ(CSettings::ReadIniDouble(u"s", u"k"), c.expected);
    }
    // With the file gone the reader still answers 0.0, the same as for a missing number.
    fs::remove(m_dir + "/system.ini");
    EXPECT_EQ(CSettings::ReadIniDouble(u"s", u"k"), 0.0);
}

TEST_F(SettingsTest, LongValueReadsBackAsItsFirst511Characters)
{
    std::u16string value;
    // The digits cycle, so a lost or shifted character would show. The last one kept has index 510
    // and is "0".
    for (int i = 0; i < 600; ++i)
        value += static_cast<char16_t>(u'0' + i % 10);
    ASSERT_TRUE(CSettings::WriteIniString(u"file_path", u"file", value));
    EXPECT_EQ(CSettings::ReadIniString(u"file_path", u"file"), value.substr(0, 511));
}

TEST_F(SettingsTest, WritesKeepOtherSectionsAndFindNamesWithoutCase)
{
    WriteSettings("; program settings\r\n[language]\r\nlanguage=english\r\n\r\n"
                  "[Option]\r\nAuto_Close_RW_Window=0\r\n");
    // The names differ in case from those in the file. The value is replaced in place and the
    // file's own spelling stays.
    ASSERT_TRUE(CSettings::WriteIniInt(u"option", u"auto_close_rw_window", 1));
    // Neither section nor key exists yet, so both are added at the end, spelled as passed in and
    // closed with "\r\n".
    ASSERT_TRUE(CSettings::WriteIniInt(u"CHECKFREQ", u"recvfreq0", -5));
    // The whole file is compared, so the comment line, the blank line and the line ends must
    // survive both writes.
    EXPECT_EQ(ReadFile("system.ini"),
              "; program settings\r\n[language]\r\nlanguage=english\r\n\r\n"
              "[Option]\r\nAuto_Close_RW_Window=1\r\n[CHECKFREQ]\r\nrecvfreq0=-5\r\n");
    EXPECT_EQ(CSettings::ReadIniInt(u"OPTION", u"auto_close_rw_window"), 1);
    EXPECT_EQ(CSettings::ReadIniString(u"language", u"language"), u"english");
}

TEST_F(SettingsTest, FailedWriteInAReadOnlyFolderKeepsTheOldFile)
{
    const std::string ro = m_dir + "/ro";
    fs::create_directory(ro);
    const std::string before = "[a]\r\nk=1\r\n";
    std::ofstream(ro + "/system.ini", std::ios::binary) << before;
    ASSERT_EQ(::chmod((ro + "/system.ini").c_str(), 0644), 0);
    // The folder refuses new entries while the file inside stays writable for its owner, so for an
    // ordinary user the refusal comes from the folder.
    ASSERT_EQ(::chmod(ro.c_str(), 0555), 0);
    // mkdtemp makes the folder for its owner alone; the unprivileged child must be able to pass
    // through it to reach "ro".
    ASSERT_EQ(::chmod(m_dir.c_str(), 0755), 0);
    g_AppDir = Utf8ToWide(ro);

    int written; // 1 written, 0 refused
    if (::geteuid() != 0) {
        written = CSettings::WriteIniString(u"a", u"k", u"2") ? 1 : 0;
    } else {
        // Folder permissions do not bind a privileged user: write as nobody.
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The group is given up first, because after setuid the process would no longer have
            // the right to change it. Exit code 2 marks that the switch failed. _exit skips
            // destructors and exit handlers, so the child does not undo the parent's test set-up.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(2);
            ::_exit(CSettings::WriteIniString(u"a", u"k", u"2") ? 1 : 0);
        }
        int status = 0;
        // Waiting here makes sure the child's write attempt is over before the file is examined.
        // WIFEXITED then rules out a crash, whose status holds no exit code.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        written = WEXITSTATUS(status);
    }
    ::chmod(ro.c_str(), 0755);
    // Checked after the folder permissions are restored, so that TearDown can delete the folder
    // even when the test is skipped.
    if (written == 2)
        GTEST_SKIP() << "running privileged and cannot switch to an unprivileged user";

    EXPECT_EQ(written, 0);
    EXPECT_EQ(ReadFile("ro/system.ini"), before);
    EXPECT_EQ(CSettings::ReadIniString(u"a", u"k"), u"1");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(ro))
        names.push_back(e.path().filename().string());
    // The old file must be the sole entry: a refused write leaves no partial or temporary file
    // behind.
    EXPECT_EQ(names, std::vector<std::string>{"system.ini"});
}

TEST_F(SettingsTest, ReadRadioSelectionTakesTheSixKeys)
{
    struct Case
    {
        const char* name;
        std::string ini;
        // Kinds 0 to 2 are kept; 3 and -1 fall outside and become 0.
        int kind;
        std::u16string model;
        // Both values come from the one stored number. 308 is 0x134: its low byte 0x34 is 52, its
        // low four bits are 4. 18 is 0x12, which gives 18 and 2.
        int subType, region, freqNo;
        double minFreq, maxFreq;
    } cases[] = {
        {"all keys",
         "[radio_kind]\ndefault=1\n[radio_model]\ndefault=QL625\n[radio_SubType]\ndefault=2\n"
         "[radio_FreqNo]\ndefault=3\n[radio_MinRxFreq]\ndefault=136.500000\n"
         "[radio_MaxRxFreq]\ndefault=174\n",
         1, u"QL625", 2, 2, 3, 136.5, 174.0},
        {"kind 3 is taken as 0", "[radio_kind]\ndefault=3\n", 0, u"", 0, 0, 0, 0.0, 0.0},
        {"kind -1 is taken as 0", "[radio_kind]\ndefault=-1\n", 0, u"", 0, 0, 0, 0.0, 0.0},
        {"kind 2 stays", "[radio_kind]\ndefault=2\n", 2, u"", 0, 0, 0, 0.0, 0.0},
        {"model code keeps its low byte, region its low four bits",
         "[radio_SubType]\ndefault=308\n", 0, u"", 52, 4, 0, 0.0, 0.0},
        {"trunking code", "[radio_SubType]\ndefault=18\n", 0, u"", 18, 2, 0, 0.0, 0.0},
        {"empty file", "", 0, u"", 0, 0, 0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSettings(c.ini);
        // None of these values is expected by a case, so a global that the read leaves untouched
        // fails, also when its key is missing.
        g_nRadioKind = 9;
        g_strRadioModel = u"stale";
        g_byRadioSubType = 99;
        g_nSignalRegion = 99;
        g_nRadioFreqNo = 99;
        g_dRadioMinRxFreq = g_dRadioMaxRxFreq = 999.0;
        CSettings::ReadRadioSelection();
        EXPECT_EQ(g_nRadioKind, c.kind);
        EXPECT_EQ(g_strRadioModel, c.model);
        EXPECT_EQ(g_byRadioSubType, c.subType);
        EXPECT_EQ(g_nSignalRegion, c.region);
        EXPECT_EQ(g_nRadioFreqNo, c.freqNo);
        EXPECT_EQ(g_dRadioMinRxFreq, c.minFreq);
        EXPECT_EQ(g_dRadioMaxRxFreq, c.maxFreq);
    }
}

// Writes the selection, checks the stored texts, and reads it back.
void ExpectSelectionRoundTrip(double minFreq, double maxFreq, const std::u16string& minText,
                              const std::u16string& maxText)
{
    g_nRadioKind = 1;
    g_strRadioModel = u"QL665(E)";
    // 200 lies above 127, so it would come back negative if the byte were treated as signed. The
    // region read back from it is 200 & 0x0F, which is 8.
    g_byRadioSubType = 200;
    g_nRadioFreqNo = 3;
    g_dRadioMinRxFreq = minFreq;
    g_dRadioMaxRxFreq = maxFreq;
    // A failed ASSERT leaves this helper but not the test that called it, so the caller goes on to
    // its next case.
    ASSERT_TRUE(CSettings::WriteRadioSelection());
    EXPECT_EQ(CSettings::ReadIniString(u"radio_kind", u"default"), u"1");
    EXPECT_EQ(CSettings::ReadIniString(u"radio_model", u"default"), u"QL665(E)");
    EXPECT_EQ(CSettings::ReadIniString(u"radio_SubType", u"default"), u"200");
    EXPECT_EQ(CSettings::ReadIniString(u"radio_FreqNo", u"default"), u"3");
    // Limits are stored with six decimals and a point: 136.5 becomes "136.500000".
    EXPECT_EQ(CSettings::ReadIniString(u"radio_MinRxFreq", u"default"), minText);
    EXPECT_EQ(CSettings::ReadIniString(u"radio_MaxRxFreq", u"default"), maxText);

    // Cleared so that the values checked below must come from the file and not from the
    // assignments above.
    g_nRadioKind = 0;
    g_strRadioModel.clear();
    g_byRadioSubType = 0;
    g_nRadioFreqNo = 0;
    g_dRadioMinRxFreq = g_dRadioMaxRxFreq = 0.0;
    CSettings::ReadRadioSelection();
    EXPECT_EQ(g_nRadioKind, 1);
    EXPECT_EQ(g_strRadioModel, u"QL665(E)");
    EXPECT_EQ(g_byRadioSubType, 200);
    EXPECT_EQ(g_nSignalRegion, 200 & 0x0F);
    EXPECT_EQ(g_nRadioFreqNo, 3);
    // Exact equality holds because the limits used have at most four decimals, so six decimals
    // lose nothing: "400.012500" parses to the same double as 400.0125.
    EXPECT_EQ(g_dRadioMinRxFreq, minFreq);
    EXPECT_EQ(g_dRadioMaxRxFreq, maxFreq);
}

struct BandCase
{
    double minFreq, maxFreq;
    std::u16string minText, maxText;
};
// Besides ordinary bands the cases cover a negative limit and zero. A limit with more than six
// decimals would not survive the round trip.
const BandCase kBandCases[] = {
    {136.5, 174.0, u"136.500000", u"174.000000"},
    {400.0125, 469.9875, u"400.012500", u"469.987500"},
    {-1.25, 0.0, u"-1.250000", u"0.000000"},
};

TEST_F(SettingsTest, BandLimitsKeepTheirFraction)
{
    for (const BandCase& c : kBandCases) {
        SCOPED_TRACE(WideToUtf8(c.minText));
        ExpectSelectionRoundTrip(c.minFreq, c.maxFreq, c.minText, c.maxText);
    }
}

TEST_F(SettingsTest, BandLimitsUseAPointWhateverTheLocale)
{
    const char* comma = FindCommaLocale();
    if (comma == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma is installed (e.g. de_DE.UTF-8)";
    // From here to the end of the test, printf-style formatting and strtod use a comma, which is
    // what the settings code must not let through.
    ScopedNumericLocale locale(comma);
    ASSERT_TRUE(locale.ok());
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 136.5);
    // Without this check a locale that did not take effect would let the test pass while proving
    // nothing.
    ASSERT_STREQ(probe, "136,5") << "the locale does not take effect";
    for (const BandCase& c : kBandCases) {
        SCOPED_TRACE(WideToUtf8(c.minText));
        ExpectSelectionRoundTrip(c.minFreq, c.maxFreq, c.minText, c.maxText);
    }
    // A file written before, under any locale, reads the same.
    WriteSettings("[radio_MinRxFreq]\ndefault=136.5\n");
    // A parser following the locale would stop at the point and return 136.
    EXPECT_EQ(CSettings::ReadIniDouble(u"radio_MinRxFreq", u"default"), 136.5);
}

// For a path ending in lower-case ".txt" the name between the last separator and the extension is
// looked up in the loaded module document. An entry other than 0 counts as an existing file:
// "NAmerica.txt" finds namerica=1 with no such file on disk. With no document, no entry or an
// entry of 0, the file itself decides. Other endings, ".TXT" included, go straight to the file.
TEST_F(SettingsTest, FileExistsAsksTheModuleDocumentForMarkers)
{
    WriteFile("module.ini", "[MODULE]\r\nnamerica=1\r\nobrdata=0\r\nmobile50w=-3\r\ncfg=1\r\n");
    WriteFile("obrdata.txt", "");
    WriteFile("Pellavor.TXT", "");
    WriteFile("plain.dat", "");
    fs::create_directory(m_dir + "/folder.dat");

    const std::u16string dir = g_AppDir + u"/";
    struct Case
    {
        const char* name;
        std::u16string path;
        // Loaded or released anew for each case, so the order of the cases does not matter.
        bool moduleLoaded;
        bool expected;
    } cases[] = {
        {"entry without file, document loaded", dir + u"NAmerica.txt", true, true},
        {"entry without file, before the main frame", dir + u"NAmerica.txt", false, false},
        {"backslash separator", u"C:\\radio\\NAmerica.txt", true, true},
        {"entry 0 falls back to the file", dir + u"obrdata.txt", true, true},
        {"negative entry counts", dir + u"mobile50w.txt", true, true},
        {"missing entry, missing file", dir + u"Pellavor1.txt", true, false},
        {"upper-case TXT is a plain open test", dir + u"NAmerica.TXT", true, false},
        {"upper-case TXT file that exists", dir + u"Pellavor.TXT", true, true},
        {"no separator asks with an empty name", u"namerica.txt", true, false},
        {"other extensions ignore the document", dir + u"cfg.dat", true, false},
        {"other extensions: plain open", dir + u"plain.dat", false, true},
        {"missing file", dir + u"missing.dat", false, false},
        {"a folder is not a file", dir + u"folder.dat", false, false},
        {"empty path", u"", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.moduleLoaded)
            LoadModuleDocument();
        else
            ReleaseModuleDocument();
        // Fatal, because the expected answers hold only for the stated load state.
        ASSERT_EQ(IsModuleDocumentLoaded(), c.moduleLoaded);
        EXPECT_EQ(CSettings::FileExists(c.path), c.expected);
    }
}

TEST_F(SettingsTest, MarkerFileNamesIgnoreCase)
{
    // Markers came from a case-blind file system: "NAmerica.txt" finds
    // "namerica.txt"; other files are matched exactly.
    WriteFile("namerica.txt", "");
    WriteFile("config.dat", "");
    // SetUp released the module document, so this answer comes from the folder and not from an
    // entry.
    EXPECT_TRUE(CSettings::FileExists(g_AppDir + u"/NAmerica.txt"));
    // Ignoring case must not turn into accepting whatever ".txt" file is there.
    EXPECT_FALSE(CSettings::FileExists(g_AppDir + u"/Pellavor.txt"));
    EXPECT_FALSE(CSettings::FileExists(g_AppDir + u"/Config.dat"));
}

} // namespace
