/*
 * Drives a tone combo in a real, active window, since its filtering depends on key events and its
 * completion on losing the focus. The fixture points the program folder, language offset and
 * decimal separator at test values and restores these globals afterwards. A test sets the
 * separator and the no-tone text first, then calls MakeWindow, enters text with Type and, where
 * completion matters, moves the focus away with Leave. The last test needs no window and checks
 * the padding of DCS codes alone.
 */
#include "common/controls/QtCombox.h"
#include "common/controls/ToneComboFill.h"

#include "common/BaseUtil.h"
#include "common/Globals.h"
#include "common/UfApp.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Widens byte by byte, which is right only for ASCII; the temporary paths made here are ASCII.
std::u16string Wide(const std::string& s)
{
    return std::u16string(s.begin(), s.end());
}

// Checks the condition every 10 ms for up to 2 seconds. qWait processes events meanwhile, so a
// pending focus change can arrive. The condition is evaluated once more at the end, so a change
// during the last wait still counts.
template <typename Done>
bool WaitUntil(Done done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 2000)
        QTest::qWait(10);
    return done();
}

// A tone combo beside a second field in a shown, active window, with a
// program folder of its own holding the no-tone text.
class QtComboxTest : public testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/qtcombox_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        // The globals are saved before any of them is changed; TearDown depends on these copies.
        m_savedAppDir = g_AppDir;
        m_savedOffset = g_LangOffset;
        m_savedSeparator = g_UfApp.ToneDecimalSeparator();
        g_AppDir = Wide(m_dir);
        g_LangOffset = 200000;
        // Comes after the program folder is set, so that the file lands in the test's own folder,
        // and before any window is made, because the combo's list shows this text.
        WriteOffText(u"Off");
        g_UfApp.SetToneDecimalSeparator(u'.');
    }
    void TearDown() override
    {
        // The window goes first, while the settings it was made under still hold. It deletes the
        // combo and the second field with it.
        m_window.reset();
        g_AppDir = m_savedAppDir;
        g_LangOffset = m_savedOffset;
        g_UfApp.SetToneDecimalSeparator(m_savedSeparator);
        const std::string cmd = "rm -rf '" + m_dir + "'";
        [[maybe_unused]] int rc = std::system(cmd.c_str());
    }

    // Rewrites the whole language file with a fixed Chinese text under 190025 and the given one
    // under 290025. Both keys are the language offset plus 90025, so offset 200000 selects the
    // given text and 100000 the Chinese one.
    void WriteOffText(const std::u16string& english)
    {
        ASSERT_TRUE(CBaseUtil::WriteUnicodeTextFile(
            AppFilePath(u"language(005).sys"),
            u"[language]\r\n190025=\u5173\u95ED\r\n290025=" + english + u"\r\n"));
    }

    // A fresh window (the combo reads the separator when it is made).
    void MakeWindow()
    {
        // Assigning the new window deletes the old one together with its children, so m_combo and
        // m_other are stale until the next two lines set them.
        m_window = std::make_unique<QWidget>();
        m_combo = new CQtCombox(m_window.get());
        m_other = new QLineEdit(m_window.get());
        m_combo->setGeometry(0, 0, 120, 24);
        m_other->setGeometry(0, 40, 120, 24);
        FillToneCombo(m_combo, 9);
        m_window->resize(200, 100);
        m_window->show();
        m_window->activateWindow();
        // Without an active window no widget gets the keyboard focus, and every wait for a focus
        // change would run out.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    }

    // Empties the box and types keys into it.
    QString Type(const QString& keys)
    {
        m_combo->setFocus();
        m_combo->setEditText(QString());
        // The keys go to the combo, which passes them on to its line edit, so the result is what
        // the filter let through and may differ from the keys sent.
        QTest::keyClicks(m_combo, keys);
        return m_combo->currentText();
    }

    // Moves the focus to the other field.
    void Leave()
    {
        m_other->setFocus();
        EXPECT_TRUE(WaitUntil([this] { return m_other->hasFocus(); }));
    }

    std::string m_dir;
    std::u16string m_savedAppDir;
    int m_savedOffset = 0;
    char16_t m_savedSeparator = u'.';
    // Owns the two widgets below through Qt's parent link; their plain pointers are valid only
    // until this window is replaced or reset.
    std::unique_ptr<QWidget> m_window;
    CQtCombox* m_combo = nullptr;
    QLineEdit* m_other = nullptr;
};

TEST_F(QtComboxTest, TypingKeepsOnlyWellFormedTones)
{
    struct Case { char16_t separator; const char* keys; const char* shown; };
    // A key that breaks the form is dropped, and the next key is judged against the text that is
    // left. "88d5" loses the "d" and then takes the 5, giving "885"; "D7x." loses both last keys.
    const Case cases[] = {
        {u'.', "d", "D"},            // DCS rules from here on
        {u'.', "d8", "D"},           // not octal
        {u'.', "D0234", "D023"},     // 5th character must be N or I
        {u'.', "d023n", "D023N"},
        {u'.', "D023N5", "D023N"},   // nothing after the suffix
        {u'.', "D023NN", "D023N"},
        {u'.', "d2i", "D2I"},
        {u'.', "D7x.", "D7"},
        {u'.', "0", ""},             // no leading zero
        {u'.', ".", ""},             // no leading separator
        {u'.', "N", ""},
        {u'.', "8n", "8"},
        {u'.', "88.5", "88.5"},
        {u'.', "100.0", "100.0"},
        {u'.', "123.45", "123.4"},   // at most 5 characters
        {u'.', "88d5", "885"},
        {u'.', "8,5", "85"},         // not this user's separator
        {u',', "88,5", "88,5"},
        {u',', "88.5", "885"},
        {u',', ",5", "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "keys " << c.keys << " separator "
                                        << static_cast<char>(c.separator));
        g_UfApp.SetToneDecimalSeparator(c.separator);
        MakeWindow();
        EXPECT_EQ(Type(c.keys), QString(c.shown));
        // The caret stays at the end of the text.
        EXPECT_EQ(m_combo->lineEdit()->cursorPosition(), m_combo->currentText().size());
    }
}

TEST_F(QtComboxTest, CharacterInTheMiddleIsCheckedWhereItIsTyped)
{
    MakeWindow();
    Type("D23");
    // Caret after "D": an "8" there is removed and the caret stays put.
    m_combo->lineEdit()->setCursorPosition(1);
    QTest::keyClicks(m_combo, "8");
    EXPECT_EQ(m_combo->currentText(), "D23");
    EXPECT_EQ(m_combo->lineEdit()->cursorPosition(), 1);
    // A "1" is octal and there is room for a third digit, so it goes in after the "D" and the
    // caret moves on past it.
    QTest::keyClicks(m_combo, "1");
    EXPECT_EQ(m_combo->currentText(), "D123");
    EXPECT_EQ(m_combo->lineEdit()->cursorPosition(), 2);
    // A "0" put in front of a tone is refused.
    Type("88");
    m_combo->lineEdit()->setCursorPosition(0);
    QTest::keyClicks(m_combo, "0");
    EXPECT_EQ(m_combo->currentText(), "88");
}

TEST_F(QtComboxTest, LeavingTheBoxCompletesTheText)
{
    struct Case { char16_t separator; const char* keys; const char* shown; };
    // Numbers are held within 67.0 to 254.1 and shown with one decimal: "300" becomes "254.1", "8"
    // becomes "67.0" and "88" becomes "88.0". DCS codes are filled up to three digits and a
    // suffix, and an emptied box returns to the no-tone text.
    const Case cases[] = {
        {u'.', "300", "254.1"}, {u'.', "50", "67.0"},   {u'.', "88", "88.0"},
        {u'.', "", "Off"},      {u'.', "d", "D000N"},   {u'.', "D23", "D230N"},
        {u'.', "D2I", "D200I"}, {u'.', "D023", "D023N"}, {u'.', "DN", "D000N"},
        {u'.', "D7", "D700N"},  {u'.', "D023I", "D023I"}, {u'.', "88.55", "88.5"},
        {u'.', "254.1", "254.1"}, {u'.', "67", "67.0"}, {u'.', "8", "67.0"},
        {u',', "300", "254,1"}, {u',', "50", "67,0"},   {u',', "88,5", "88,5"},
        {u',', "88", "88,0"},   {u',', "", "Off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "keys \"" << c.keys << "\" separator "
                                        << static_cast<char>(c.separator));
        g_UfApp.SetToneDecimalSeparator(c.separator);
        MakeWindow();
        // Starts on an entry other than the first, so that index 0 after an emptied box is a real
        // change and not the initial state.
        m_combo->setCurrentIndex(7);
        Type(c.keys);
        int lost = 0;
        QString textWhenLost;
        // Connected after the typing, so only the leaving is counted. The text is captured inside
        // the signal to show that completion is finished before listeners are told.
        QObject::connect(m_combo, &CQtCombox::FocusLost, [&] {
            ++lost;
            textWhenLost = m_combo->currentText();
        });
        Leave();
        EXPECT_EQ(m_combo->currentText(), QString(c.shown));
        EXPECT_EQ(lost, 1);
        EXPECT_EQ(textWhenLost, QString(c.shown));
        if (std::string(c.keys).empty()) {
            EXPECT_EQ(m_combo->currentIndex(), 0);
        }
    }
}

TEST_F(QtComboxTest, NoToneTextIsLeftAlone)
{
    struct Case { int offset; std::u16string off; };
    const Case cases[] = {
        {200000, u"Off"},
        {100000, u"\u5173\u95ED"},
        {200000, u"No tone"},  // longer than a tone text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset);
        g_LangOffset = c.offset;
        // The offset decides which line of the file is read. The case's text replaces the English
        // line only for offset 200000; the Chinese line is always the same.
        WriteOffText(c.offset == 200000 ? c.off : u"Off");
        MakeWindow();
        const QString off = QString::fromStdU16String(c.off);
        ASSERT_EQ(m_combo->itemText(0), off);
        m_combo->setCurrentIndex(0);
        m_combo->setFocus();
        // The box must really have the focus first, otherwise Leave would cause no focus loss and
        // the check would pass without testing anything.
        ASSERT_TRUE(WaitUntil([this] { return m_combo->hasFocus(); }));
        Leave();
        EXPECT_EQ(m_combo->currentText(), off);
        EXPECT_EQ(m_combo->currentIndex(), 0);
        // The same rule must hold when the completion is called directly instead of through the
        // focus.
        m_combo->NormalizeText();
        EXPECT_EQ(m_combo->currentText(), off);
    }
}

TEST_F(QtComboxTest, ListEntriesAreNeverAddedOrCompleted)
{
    MakeWindow();
    const int entries = m_combo->count();
    // "D02" would complete to an entry in a box with completion.
    EXPECT_EQ(Type("D02"), "D02");
    // An editable QComboBox by default adds its text to the list on Return, which would let typed
    // tones pile up among the entries.
    QTest::keyClick(m_combo, Qt::Key_Return);
    EXPECT_EQ(m_combo->count(), entries);
    Type("123.4");
    QTest::keyClick(m_combo, Qt::Key_Return);
    EXPECT_EQ(m_combo->count(), entries);
    EXPECT_EQ(m_combo->findText("123.4"), -1);
}

TEST_F(QtComboxTest, PastedTextGoesThroughTheFilter)
{
    MakeWindow();
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText("D08");
    // Reads the text back because some platforms have no working clipboard; the test is then
    // skipped rather than failed.
    if (clipboard->text() != "D08")
        GTEST_SKIP() << "no clipboard on this platform";
    Type("");
    QTest::keyClick(m_combo, Qt::Key_V, Qt::ControlModifier);
    // The 8 is not an octal digit, so the pasted "D08" is cut to "D0" just as if it had been
    // typed.
    EXPECT_EQ(m_combo->currentText(), "D0");
    // Copy puts the selection on the clipboard.
    Type("88.5");
    m_combo->lineEdit()->selectAll();
    QTest::keyClick(m_combo, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), "88.5");
}

// A pasted tone whose reading would drop a digit ("8,5" where the separator
// is ".") is refused with a message when the box is left: the text the
// program last set comes back, completed as usual.
TEST_F(QtComboxTest, AToneCutShortByItsReadingIsRefusedWhenTheBoxIsLeft)
{
    MakeWindow();
    // Catches the message shown on leaving the box. Without it a real modal box would open and
    // wait for a user.
    ScriptedPrompts prompts;
    m_combo->setCurrentIndex(7);
    const QString before = m_combo->currentText();
    ASSERT_FALSE(before.isEmpty());
    m_combo->setFocus();
    ASSERT_TRUE(WaitUntil([this] { return m_combo->hasFocus(); }));
    m_combo->lineEdit()->selectAll();
    // Inserting through the line edit bypasses the key filter, which would have dropped the comma
    // and left "85". The ASSERT below confirms that the bad text really is in the box.
    m_combo->lineEdit()->insert(QStringLiteral("8,5"));
    ASSERT_EQ(m_combo->currentText(), "8,5");
    Leave();
    EXPECT_EQ(prompts.MessageTexts().size(), 1);
    EXPECT_EQ(m_combo->currentText(), before);
    // A number that reads whole is completed without a word.
    Type("88");
    Leave();
    // Still 1 in total, so the second leaving raised no message of its own.
    EXPECT_EQ(prompts.MessageTexts().size(), 1);
    EXPECT_EQ(m_combo->currentText(), "88.0");
}

TEST(QtComboxPadDcs, ZerosGoAfterTheTypedDigits)
{
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"D", "D000N"},    {"D2", "D200N"},   {"D23", "D230N"}, {"D023", "D023N"},
        {"D023N", "D023N"}, {"D2I", "D200I"}, {"DI", "D000I"},  {"D02N", "D020N"},
        {"D123I", "D123I"}, {"", ""},
    };
    for (const Case& c : cases) {
        QString text = c.in;
        // Changes the string in place, so each case works on its own copy.
        CQtCombox::PadDcsCode(text);
        EXPECT_EQ(text, QString(c.out)) << c.in;
    }
}

}  // namespace
