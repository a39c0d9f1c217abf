/*
 * Checks the function that fills a combo box with tone and code texts and the one that draws a
 * picture file stretched over a window. Both fixtures make sure that a QApplication exists before
 * a widget is built, and give each test a temporary folder that goes away with the fixture. The
 * combo tests also replace global state, namely the program folder, the language offset and the
 * decimal separator, and put it back afterwards. The picture tests judge the result by the pixels
 * of the grabbed window.
 */
#include "common/controls/PictureDraw.h"
#include "common/controls/ToneComboFill.h"

#include "common/BaseUtil.h"
#include "common/Globals.h"
#include "common/UfApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QPalette>
#include <QWidget>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// One application object for the whole test program, whichever test needs it first.
void EnsureApplication()
{
    if (QApplication::instance() != nullptr)
        return;
    // Has to be set before the QApplication is constructed, as it picks its platform then. A
    // platform already named in the environment is kept; otherwise no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps referring to argc and argv after its constructor returns, so they must be
    // static and not locals.
    static int argc = 1;
    static char name[] = "test_controls";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// Turns each byte into one UTF-16 unit, which is right for ASCII only. The folder pattern and the
// file names used here are ASCII.
std::u16string Wide(const std::string& s)
{
    return std::u16string(s.begin(), s.end());
}

// Owns a folder under /tmp for its own lifetime. If the folder cannot be made, the path stays
// empty and the destructor removes nothing, so check Ok() before using a path.
class TempFolder
{
public:
    TempFolder()
    {
        // mkdtemp writes the final name over the six X, so this must be a writable array.
        char pattern[] = "/tmp/controls_XXXXXX";
        if (mkdtemp(pattern) != nullptr)
            m_dir = pattern;
    }
    ~TempFolder()
    {
        if (!m_dir.empty()) {
            std::string cmd = "rm -rf '" + m_dir + "'";
            [[maybe_unused]] int rc = std::system(cmd.c_str());
        }
    }
    bool Ok() const { return !m_dir.empty(); }
    // An empty name gives the folder itself with a slash at its end; a failure case uses that as a
    // path that is no file.
    std::string Fs(const std::string& name) const { return m_dir + "/" + name; }
    std::u16string Path(const std::string& name) const { return Wide(Fs(name)); }
    std::u16string Dir() const { return Wide(m_dir); }

private:
    std::string m_dir;
};

// ---- Tone combo ----

class ToneComboFillTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    void SetUp() override
    {
        ASSERT_TRUE(m_folder.Ok());
        m_savedAppDir = g_AppDir;
        m_savedOffset = g_LangOffset;
        m_savedSeparator = g_UfApp.ToneDecimalSeparator();
        // Set before the language file is written, because AppFilePath has to lead into the
        // temporary folder by then.
        g_AppDir = m_folder.Dir();
        // The numbered text file, UTF-16 with its byte order mark.
        ASSERT_TRUE(CBaseUtil::WriteUnicodeTextFile(
            AppFilePath(u"language(005).sys"),
            u"[language]\r\n190025=\u5173\u95ED\r\n290025=Off\r\n"));
        g_UfApp.SetToneDecimalSeparator(u'.');
    }
    void TearDown() override
    {
        g_AppDir = m_savedAppDir;
        g_LangOffset = m_savedOffset;
        g_UfApp.SetToneDecimalSeparator(m_savedSeparator);
    }

    TempFolder m_folder;
    std::u16string m_savedAppDir;
    int m_savedOffset = 0;
    char16_t m_savedSeparator = u'.';
};

TEST_F(ToneComboFillTest, ModesListOffEntryTonesAndCodes)
{
    struct Case { int mode; int count; int offset; const char16_t* first; const char16_t* last; };
    // The off text is found by number plus offset: 200000 + 90025 gives entry 290025, "Off", and
    // 100000 + 90025 gives 190025. One off entry and 51 tones make 52; mode 9 adds 83 normal and
    // 83 inverted codes, which makes 218.
    const Case cases[] = {
        {0, 52, 200000, u"Off", u"254.1"},
        {9, 218, 200000, u"Off", u"D754I"},
        {9, 218, 100000, u"\u5173\u95ED", u"D754I"},
        {3, 52, 200000, u"Off", u"254.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " offset " << c.offset);
        g_LangOffset = c.offset;
        QComboBox combo;
        // The fill must clear the list first, or the count would be one too high. The 42 would
        // also show up in the check that no entry carries data.
        combo.addItem("stale entry", 42);
        FillToneCombo(&combo, c.mode);
        ASSERT_EQ(combo.count(), c.count);
        EXPECT_EQ(combo.itemText(0), QString::fromStdU16String(c.first));
        EXPECT_EQ(combo.itemText(1), "67.0");
        EXPECT_EQ(combo.itemText(13), "100.0");
        EXPECT_EQ(combo.itemText(c.count - 1), QString::fromStdU16String(c.last));
        EXPECT_EQ(combo.findText("stale entry"), -1);
        for (int i = 0; i < combo.count(); ++i)
            EXPECT_FALSE(combo.itemData(i).isValid()) << i;
    }
}

// Normal codes take rows 52 to 134 and inverted ones rows 135 to 217, in the same order, so a code
// and its inverted form lie 83 rows apart.
TEST_F(ToneComboFillTest, DcsCodesFollowTheTonesNormalThenInverted)
{
    QComboBox combo;
    FillToneCombo(&combo, 9);
    ASSERT_EQ(combo.count(), 218);
    EXPECT_EQ(combo.itemText(51), "254.1");
    EXPECT_EQ(combo.itemText(52), "D023N");
    EXPECT_EQ(combo.itemText(52 + 82), "D754N");
    EXPECT_EQ(combo.itemText(52 + 83), "D023I");
    // Every entry but the off entry converts to a tone.
    for (int i = 1; i < combo.count(); ++i) {
        // Starts at a value no entry may yield, so a call that returns true without storing a code
        // is noticed.
        std::uint16_t code = 0xFFFF;
        EXPECT_TRUE(g_UfApp.ToneTextToCode(combo.itemText(i).toStdString(), code)) << i;
        EXPECT_NE(code, 0xFFFF) << i;
    }
}

TEST_F(ToneComboFillTest, TonesUseTheHelperSeparator)
{
    // Replaces the point chosen in SetUp. The texts must follow the separator in force when the
    // combo is filled.
    g_UfApp.SetToneDecimalSeparator(u',');
    QComboBox combo;
    FillToneCombo(&combo, 0);
    EXPECT_EQ(combo.itemText(1), "67,0");
    EXPECT_EQ(combo.itemText(51), "254,1");
    FillToneCombo(nullptr, 9);  // ignored
}

// ---- Picture drawing ----

class PictureDrawTest : public testing::Test
{
protected:
    // Runs before the first fixture object is built. That matters here, as m_window is a member
    // and a QWidget cannot be constructed without a QApplication.
    static void SetUpTestSuite() { EnsureApplication(); }

    void SetUp() override
    {
        ASSERT_TRUE(m_folder.Ok());
        QImage red(4, 4, QImage::Format_RGB32);
        red.fill(Qt::red);
        ASSERT_TRUE(red.save(QString::fromStdString(m_folder.Fs("radio.png")), "PNG"));
        // Named like a picture but holding text, so loading has to fail on the content.
        ASSERT_TRUE(CBaseUtil::WriteUnicodeTextFile(m_folder.Path("notes.png"), u"no picture"));

        m_window.resize(40, 30);
        QPalette palette = m_window.palette();
        // Blue background against a red picture: one pixel tells which of the two was painted
        // there.
        palette.setColor(m_window.backgroundRole(), Qt::blue);
        m_window.setPalette(palette);
    }

    TempFolder m_folder;
    QWidget m_window;
};

TEST_F(PictureDrawTest, PictureIsStretchedOverTheWindow)
{
    // A 4x4 picture covers a 40x30 window's size from (x, y) on.
    struct Case { int x; int y; std::vector<QPoint> red; std::vector<QPoint> blue; };
    // The picture keeps the full 40x30 size wherever it starts, and the window cuts off the rest.
    // From (10, 10) the columns and rows below 10 stay blue; from (-10, 0) it covers columns up to
    // 29, so column 30 is blue.
    const Case cases[] = {
        {0, 0, {{0, 0}, {39, 29}, {20, 15}}, {}},
        {10, 10, {{10, 10}, {39, 29}}, {{5, 5}, {39, 9}, {9, 29}}},
        {-10, 0, {{0, 0}, {29, 29}}, {{30, 0}, {39, 29}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.x << "," << c.y);
        ASSERT_TRUE(DrawPictureFile(&m_window, m_folder.Path("radio.png"), c.x, c.y));
        // It stays drawn when the window paints again.
        for (int pass = 0; pass < 2; ++pass) {
            const QImage shown = m_window.grab().toImage();
            for (const QPoint& p : c.red)
                EXPECT_EQ(shown.pixelColor(p), QColor(Qt::red)) << p.x() << "," << p.y();
            for (const QPoint& p : c.blue)
                EXPECT_EQ(shown.pixelColor(p), QColor(Qt::blue)) << p.x() << "," << p.y();
        }
        // Start the next case from the plain background.
        m_window.setAutoFillBackground(false);
        QPalette palette = m_window.palette();
        // setColor replaces the role's whole brush with solid blue, so a picture held in that
        // brush is gone as well.
        palette.setColor(m_window.backgroundRole(), Qt::blue);
        m_window.setPalette(palette);
    }
}

TEST_F(PictureDrawTest, FailuresLeaveTheWindowAsItWas)
{
    struct Case { const char* name; QWidget* window; std::u16string path; };
    QWidget empty;
    empty.resize(0, 0);
    const Case cases[] = {
        {"missing file", &m_window, m_folder.Path("missing.png")},
        {"not a picture", &m_window, m_folder.Path("notes.png")},
        {"folder", &m_window, m_folder.Path("")},
        {"a file the disk fails to read", &m_window, u"/proc/self/mem"},
        {"no window", nullptr, m_folder.Path("radio.png")},
        {"empty window", &empty, m_folder.Path("radio.png")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case checks m_window, also when the call got another window or none. Fill off and
        // blue background is the state SetUp left.
        EXPECT_FALSE(DrawPictureFile(c.window, c.path, 0, 0));
        EXPECT_FALSE(m_window.autoFillBackground());
        EXPECT_EQ(m_window.palette().color(m_window.backgroundRole()), QColor(Qt::blue));
    }
}

} // namespace
