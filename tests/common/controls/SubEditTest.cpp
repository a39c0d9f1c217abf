/*
 * Checks an edit that lets in only characters of a given set and, on request, only texts whose
 * number lies within a range. Configure sets up both rules and the length limit; the tests then
 * bring in text by typing, pasting, dropping and input method and compare what remains. Characters
 * outside the set are dropped first, then the resulting whole text is checked against the range.
 * Text set by the program and deletions are exempt. Tests that use the clipboard save its text
 * first and put it back at the end.
 */
#include "common/controls/SubEdit.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <string>

namespace {

// Stops at E, so F is refused as a character before any range is looked at.
const char16_t kHexDigits[] = u"0123456789ABCDE";

// The arguments of SetRangeCheck in their order, the maximum before the minimum. Swapping the two
// texts would still compile.
struct RangeSetup
{
    bool enable;
    const char16_t* maxText;
    const char16_t* minText;
    // True reads the texts as decimal numbers, false as hexadecimal ones.
    bool decimal;
    // Shows the whole text in upper case after an entry, not just the new character.
    bool upperWhole;
};

// Four-digit and three-digit codes as the pages configure them.
const RangeSetup kCode4 = {true, u"DEEE", u"0001", false, true};
// The minimum counts as a number, not as a length: "1" is accepted, while "0" reads 0 and is
// refused.
const RangeSetup kCode3 = {true, u"EEE", u"001", false, true};
const RangeSetup kByte = {true, u"255", u"1", true, false};
// Typing "-5" passes through a lone "-", which therefore has to get past the range check as well.
const RangeSetup kSigned = {true, u"10", u"-10", true, false};

void Configure(CSubEdit& edit, const char16_t* allowed, bool caseSensitive, const RangeSetup& range,
               int maxLength)
{
    edit.SetAllowedChars(allowed, caseSensitive);
    edit.SetRangeCheck(range.enable, range.maxText, range.minText, range.decimal, range.upperWhole);
    edit.setMaxLength(maxLength);
}

// Sends a drag enter and then a drop to the target. Without out, the event and its data are
// deleted here; with out, both pass to the caller, who must delete them.
void Drop(QWidget* target, const QString& text, Qt::DropAction action, QDropEvent** out = nullptr)
{
    auto* mime = new QMimeData;
    mime->setText(text);
    // The application delivers a drop only to the widget the drag entered.
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    auto* event = new QDropEvent(QPointF(2, 2), Qt::CopyAction | Qt::MoveAction, mime,
                                 Qt::LeftButton, Qt::NoModifier);
    // Both copy and move are offered, so the action is set outright instead of being left to the
    // default.
    event->setDropAction(action);
    QApplication::sendEvent(target, event);
    if (out != nullptr) {
        *out = event;
        // The event must outlive this call, as the caller reads its accepted state and final
        // action.
        return;
    }
    delete event;
    delete mime;
}

} // namespace

// Without case the set is the upper-case form followed by the lower-case one, each character once:
// "aBa1b" gives "AB1" and then adds "a" and "b", as "1" is already there. With case the set is
// kept as given, repeats included.
TEST(SubEditTest, AllowedCharsCaseInsensitiveIsUpperThenLowerWithoutRepeats)
{
    CSubEdit edit;
    edit.SetAllowedChars(u"0123456789ABCDEF", false);
    EXPECT_EQ(edit.GetAllowedChars(), u"0123456789ABCDEFabcdef");
    edit.SetAllowedChars(u"aBa1b", false);
    EXPECT_EQ(edit.GetAllowedChars(), u"AB1ab");
    edit.SetAllowedChars(u"aBa1", true);
    EXPECT_EQ(edit.GetAllowedChars(), u"aBa1");
}

TEST(SubEditTest, SetRangeCheckTakesMaximumBeforeMinimum)
{
    CSubEdit edit;
    edit.SetRangeCheck(true, u"DEEE", u"0001", false, true);
    EXPECT_EQ(edit.GetMaxText(), u"DEEE");
    EXPECT_EQ(edit.GetMinText(), u"0001");
    EXPECT_TRUE(edit.IsRangeCheck());
    EXPECT_FALSE(edit.IsDecimal());
    EXPECT_TRUE(edit.IsUpperWhole());
    EXPECT_TRUE(edit.IsInRange(u"0001"));
    EXPECT_TRUE(edit.IsInRange(u"DEEE"));
    // DEEF is just one above the maximum; "0" in the next line is just one below the minimum.
    EXPECT_FALSE(edit.IsInRange(u"DEEF"));
    EXPECT_FALSE(edit.IsInRange(u"0"));
}

TEST(SubEditTest, CharacterOutsideTheSetChangesNeitherTextNorCaret)
{
    CSubEdit edit;
    edit.SetAllowedChars(u"0123456789", true);
    edit.setText("1234");
    edit.setCursorPosition(2);
    for (char c : std::string("gG .-")) {
        SCOPED_TRACE(std::string(1, c));
        QTest::keyClick(&edit, c);
        EXPECT_EQ(edit.text(), "1234");
        EXPECT_EQ(edit.cursorPosition(), 2);
    }
    // A selection is not replaced by a refused character either.
    edit.setSelection(1, 2);
    // The refusal has to come before the line edit removes the selection for the new character, or
    // "23" would be lost.
    QTest::keyClick(&edit, 'x');
    EXPECT_EQ(edit.text(), "1234");
    EXPECT_EQ(edit.selectedText(), "23");
    // An allowed one is inserted at the caret.
    edit.setCursorPosition(2);
    QTest::keyClick(&edit, '9');
    EXPECT_EQ(edit.text(), "12934");
    EXPECT_EQ(edit.cursorPosition(), 3);
}

// Keys arrive one at a time, so each intermediate text is checked: "256" passes "2" and "25" and
// loses its 6 because 256 is above 255. What was accepted before stays.
TEST(SubEditTest, TypedTextTable)
{
    struct Case
    {
        const char* name;
        const char16_t* allowed;
        bool caseSensitive;
        RangeSetup range;
        // In the rows for 256, 300, -50 and EEEE the limit has room for the last key, so its
        // refusal comes from the range check.
        int maxLength;
        const char* keys;
        const char* expected;
    };
    // Switches the range check off, so the texts and the other flags do not matter.
    const RangeSetup kNone = {false, u"", u"", false, false};
    const Case cases[] = {
        {"hex 001: a leading 0 is refused", kHexDigits, false, kCode3, 3, "0", ""},
        {"hex 001: 1 is accepted", kHexDigits, false, kCode3, 3, "1", "1"},
        {"hex 001: 0 after 1 is accepted", kHexDigits, false, kCode3, 3, "10", "10"},
        {"hex 001: zeros never start a value", kHexDigits, false, kCode3, 3, "0001", "1"},
        {"hex: lower case shown upper", kHexDigits, false, kCode3, 3, "ab", "AB"},
        {"hex: F is outside the set", kHexDigits, false, kCode3, 3, "fe", "E"},
        {"hex DEEE: EEEE is above the maximum", kHexDigits, false, kCode4, 4, "EEEE", "EEE"},
        {"hex DEEE: the maximum itself", kHexDigits, false, kCode4, 4, "deee", "DEEE"},
        {"decimal 1..255: 256 refused", u"0123456789", true, kByte, 3, "256", "25"},
        {"decimal 1..255: 300 refused", u"0123456789", true, kByte, 3, "300", "30"},
        {"decimal 1..255: 0 refused", u"0123456789", true, kByte, 3, "0", ""},
        {"decimal 1..255: 255", u"0123456789", true, kByte, 3, "255", "255"},
        {"signed -10..10", u"-0123456789", true, kSigned, 3, "-5", "-5"},
        {"signed -10..10: -50 refused", u"-0123456789", true, kSigned, 3, "-50", "-5"},
        {"case-sensitive set drops lower case", u"ABC", true, kNone, 8, "aAbB", "AB"},
        {"no set: every character", u"", false, kNone, 32, "aZ!9 ,.-", "aZ!9 ,.-"},
        // The range check only works together with an allowed set.
        {"no set: no range check", u"", false, kByte, 8, "999", "999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSubEdit edit;
        Configure(edit, c.allowed, c.caseSensitive, c.range, c.maxLength);
        QTest::keyClicks(&edit, QString::fromLatin1(c.keys));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.expected));
    }
}

// The "a" goes in between "1" and "B". Plain insertion would leave the caret at 2; showing the
// text in upper case puts it at the end, 3.
TEST(SubEditTest, UpperCasingMovesTheCaretToTheEnd)
{
    CSubEdit edit;
    Configure(edit, kHexDigits, false, kCode4, 4);
    edit.setText("1B");
    edit.setCursorPosition(1);
    QTest::keyClick(&edit, 'a');
    EXPECT_EQ(edit.text(), "1AB");
    EXPECT_EQ(edit.cursorPosition(), 3);
}

// A character of the set that fails only the range check moves the caret from 0 to the end, unlike
// one outside the set, which leaves it in place.
TEST(SubEditTest, RefusedCharacterRestoresTextWithCaretAtItsEnd)
{
    CSubEdit edit;
    Configure(edit, u"0123456789", true, kByte, 3);
    edit.setText("25");
    edit.setCursorPosition(0);
    QTest::keyClick(&edit, '9'); // 925 > 255
    EXPECT_EQ(edit.text(), "25");
    EXPECT_EQ(edit.cursorPosition(), 2);
}

// If deletions were checked, an edit with a minimum above 0 could not be emptied, since its last
// digit could not be removed.
TEST(SubEditTest, BackspaceAndDeleteAreNeverRangeChecked)
{
    CSubEdit edit;
    Configure(edit, kHexDigits, false, kCode3, 3);
    QTest::keyClicks(&edit, "10");
    ASSERT_EQ(edit.text(), "10");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "1");
    QTest::keyClick(&edit, Qt::Key_Backspace); // empty reads 0, below the minimum 001
    EXPECT_EQ(edit.text(), "");

    edit.setText("100");
    edit.setCursorPosition(0);
    QTest::keyClick(&edit, Qt::Key_Delete); // leaves "00"
    // Reads 0, below the minimum 001, and stays all the same.
    EXPECT_EQ(edit.text(), "00");
}

TEST(SubEditTest, ProgramTextIsNotFiltered)
{
    CSubEdit edit;
    Configure(edit, u"0123456789", true, kByte, 3);
    // Neither the set of digits nor the range 1..255 applies here, so a program can show a word.
    // The word just fits the limit of 3 characters.
    edit.setText("Off");
    EXPECT_EQ(edit.text(), "Off");
}

// Pasted text is filtered and then checked as a whole, not character by character: "0a1" is
// accepted as 0A1, though typing its leading 0 under the same range would be refused.
TEST(SubEditTest, PasteGoesThroughFilterAndRangeCheck)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_NE(clipboard, nullptr);
    // The clipboard is shared with the whole desktop session; its text is put back after the last
    // row.
    const QString saved = clipboard->text();

    struct Case
    {
        const char* name;
        const char16_t* allowed;
        RangeSetup range;
        const char* before;
        const char* pasted;
        const char* expected;
    };
    const RangeSetup kNone = {false, u"", u"", false, false};
    const Case cases[] = {
        {"characters outside the set are dropped", u"0123456789", kNone, "", "x1y2 z", "12"},
        {"nothing left to paste", u"0123456789", kNone, "5", "abc", "5"},
        {"pasted value above the maximum", u"0123456789", kByte, "", "999", ""},
        {"pasted value below the minimum", kHexDigits, kCode3, "", "000", ""},
        {"pasted code upper-cased", kHexDigits, kCode3, "", "0a1", "0A1"},
        {"no set: pasted as is", u"", kNone, "", "a b", "a b"},
    };
    // Control+V, Shift+Insert and the context menu's paste entry.
    for (int way = 0; way < 3; ++way) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " way " + std::to_string(way));
            CSubEdit edit;
            // The limit of 8 is longer than any expected text, so a refusal comes from the filter
            // or the range check.
            Configure(edit, c.allowed, false, c.range, 8);
            edit.setText(c.before);
            clipboard->setText(c.pasted);
            if (way == 0) {
                QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
            } else if (way == 1) {
                QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
            } else {
                // The caller owns the menu; the unique_ptr deletes it after each row.
                std::unique_ptr<QMenu> menu(edit.CreateContextMenu());
                ASSERT_TRUE(menu);
                QAction* paste = nullptr;
                for (QAction* action : menu->actions()) {
                    // Looks for the entry by its object name, which does not depend on the wording
                    // or language of the menu.
                    if (action->objectName() == "edit-paste")
                        paste = action;
                }
                ASSERT_NE(paste, nullptr);
                // Runs the entry without opening the menu, which would wait for the user.
                paste->trigger();
            }
            EXPECT_EQ(edit.text(), QString::fromLatin1(c.expected));
        }
    }
    clipboard->setText(saved);
}

TEST(SubEditTest, DropGoesThroughFilterAndRangeCheck)
{
    CSubEdit digits;
    Configure(digits, u"0123456789", true, kByte, 8);
    Drop(&digits, "a1b2", Qt::CopyAction);
    EXPECT_EQ(digits.text(), "12");

    // Refused by the range check: nothing changes and the drop is not taken,
    // so a move leaves the text at its source.
    QDropEvent* event = nullptr;
    // The drop point near the left edge puts the 9 in front: 912 is above 255. Added at the end it
    // would give 129, which is in range.
    Drop(&digits, "9", Qt::MoveAction, &event);
    EXPECT_EQ(digits.text(), "12");
    EXPECT_FALSE(event->isAccepted());
    EXPECT_EQ(event->dropAction(), Qt::IgnoreAction);
    // The event only points to its data, so the pointer is fetched before the event is deleted.
    const QMimeData* mime = event->mimeData();
    delete event;
    delete mime;

    // Characters were dropped from a move: the source is told to copy.
    CSubEdit code;
    Configure(code, kHexDigits, false, kCode4, 4);
    Drop(&code, "1z2", Qt::MoveAction, &event);
    EXPECT_EQ(code.text(), "12");
    EXPECT_TRUE(event->isAccepted());
    // After a move the source would delete all of "1z2", although the "z" never arrived; a copy
    // leaves it whole there.
    EXPECT_EQ(event->dropAction(), Qt::CopyAction);
    mime = event->mimeData();
    delete event;
    delete mime;

    CSubEdit nothing;
    Configure(nothing, u"0123456789", true, kByte, 8);
    Drop(&nothing, "abc", Qt::CopyAction);
    EXPECT_EQ(nothing.text(), "");
}

// Committed text comes without key presses, so it needs the filter, the upper-casing and the range
// check on a path of its own.
TEST(SubEditTest, InputMethodTextIsFiltered)
{
    CSubEdit edit;
    Configure(edit, kHexDigits, false, kCode4, 4);
    QInputMethodEvent commit;
    commit.setCommitString("x1a");
    QApplication::sendEvent(&edit, &commit);
    EXPECT_EQ(edit.text(), "1A");

    QInputMethodEvent refused;
    // "1A" leaves room for two characters under the limit of 4. The "1" gets in only because the
    // filter runs before the length is cut; cutting first would keep just "FF".
    refused.setCommitString("FFFF1"); // only "1" is allowed: 1A1 is fine
    QApplication::sendEvent(&edit, &refused);
    EXPECT_EQ(edit.text(), "1A1");

    QInputMethodEvent tooLarge;
    tooLarge.setCommitString("E");
    // The four characters fit the limit, so only the range check can refuse them.
    edit.setCursorPosition(0); // E1A1 > DEEE
    QApplication::sendEvent(&edit, &tooLarge);
    EXPECT_EQ(edit.text(), "1A1");
}

TEST(SubEditTest, ControlShortcutsActOnTheEditAheadOfWindowShortcuts)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString saved = clipboard->text();

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new CSubEdit(&window);
    layout->addWidget(edit);
    // Counts how often the window's own Control+A action fires; it must stay 0 while the edit has
    // the focus.
    int windowSelectAll = 0;
    auto* action = new QAction(&window);
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, [&] { ++windowSelectAll; });
    window.addAction(action);
    window.show();
    window.activateWindow();
    edit->setFocus();
    // Window shortcuts fire only in an active window; without this wait a count of 0 would prove
    // nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // Control+A in an empty edit selects nothing and changes nothing.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // No set is configured and every character is accepted, so a key taken as text instead of as a
    // shortcut would show up here.
    EXPECT_EQ(edit->text(), "");
    EXPECT_FALSE(edit->hasSelectedText());

    QTest::keyClicks(edit, "12345");
    edit->setCursorPosition(1);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit->selectedText(), "12345");
    EXPECT_EQ(windowSelectAll, 0);

    // The steps build on each other: "23" is copied and then cut from "12345", leaving "145"; undo
    // restores the text, and pasting at the end gives "1234523".
    edit->setSelection(1, 2);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), "23");
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "145");
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "12345");
    edit->setCursorPosition(5);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "1234523");
    EXPECT_EQ(windowSelectAll, 0);

    clipboard->setText(saved);
}

// Both colour groups are checked, so the text looks the same whether or not its window is active.
TEST(SubEditTest, TextIsBlack)
{
    CSubEdit edit;
    EXPECT_EQ(edit.palette().color(QPalette::Active, QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(edit.palette().color(QPalette::Inactive, QPalette::Text), QColor(Qt::black));
}
