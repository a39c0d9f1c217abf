// The 5-tone symbol-string edit: typing, pasting, dropping and input-method
// text through the symbol rule, and the clean-up when the edit is left.
#include "common/controls/DtmfEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTest>

#include <memory>

namespace {

// Drives one fresh edit per test through the ways text can reach it, then compares text, caret and
// symbol count with fixed expectations. Start puts the text and caret in place, Type or a sent
// event makes the change, and LoseFocus sets off the clean-up. SetUp turns the symbol rule on, so
// a test about free text has to switch it off again.
class DtmfEditTest : public ::testing::Test
{
protected:
    std::unique_ptr<CDtmfEdit> edit;

    void SetUp() override
    {
        edit = std::make_unique<CDtmfEdit>();
        edit->SetSyntaxMode(1);
        // A group such as (A1) takes four characters but counts as one symbol, so sixteen groups
        // need 16 * 4 = 64 characters. A shorter length could stop the text before the symbol
        // limit does.
        edit->setMaxLength(64);
        edit->show();
    }

    // Sets the text directly, so a test can begin with text that typing would refuse, as the
    // clean-up cases do. The caret is set last because setText moves it to the end.
    void Start(const QString& text, int caret)
    {
        edit->setText(text);
        edit->setCursorPosition(caret);
    }
    void Type(const QString& chars)
    {
        for (QChar c : chars)
            QTest::keyClick(edit.get(), c.toLatin1());
    }
    // Sends the event straight to the edit, so the result does not depend on which window has the
    // real focus. sendEvent returns after the handling, so the text can be checked at once.
    void LoseFocus()
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit.get(), &out);
    }
};

TEST_F(DtmfEditTest, ConstructionValues)
{
    // Built separately because SetUp has already changed the mode of the fixture's edit.
    CDtmfEdit fresh;
    EXPECT_EQ(fresh.SyntaxMode(), 0);
    EXPECT_EQ(fresh.MaxSymbols(), 16);
    EXPECT_EQ(fresh.SymbolCount(), 0);
}

// Each case: the text and caret before, the characters typed one by one,
// the text, caret and symbol count after.
TEST_F(DtmfEditTest, TypingFollowsTheSymbolRule)
{
    struct Case
    {
        const char* before;
        int caret;
        const char* typed;
        const char* after;
        int caretAfter;
        // -1 leaves the count unchecked.
        int count;
    };
    // An open group already counts: "12(A8" is 1, 2 and the group, so 3. "(T2)" fits after fifteen
    // symbols as the sixteenth and moves the caret from 15 to 19.
    const Case cases[] = {
        {"", 0, "12(a8)", "12(A8)", 6, 3},
        {"12(A", 4, "9", "12(A", 4, -1},
        {"12(A", 4, "8", "12(A8", 5, 3},
        {"(S", 2, "4", "(S", 2, -1},
        {"(S", 2, "3)", "(S3)", 4, 1},
        {"0123456789ABCDEF", 16, "1", "0123456789ABCDEF", 16, -1},
        {"0123456789ABCDE", 15, "(T2)", "0123456789ABCDE(T2)", 19, 16},
        {"12", 2, "H", "12", 2, -1},
        {"12", 2, "*", "12", 2, -1},
        {"12", 2, "#", "12", 2, -1},
        {"12", 2, " ", "12", 2, -1},
        {"(A1)", 1, "S", "(A1)", 1, -1},
        {"1(A1)", 0, "r", "R1(A1)", 1, 3},
    };
    for (const Case& c : cases) {
        Start(QString::fromLatin1(c.before), c.caret);
        Type(QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.after)) << c.before << " + " << c.typed;
        EXPECT_EQ(edit->cursorPosition(), c.caretAfter) << c.before << " + " << c.typed;
        if (c.count >= 0)
            EXPECT_EQ(edit->CountSymbols(), c.count) << c.before << " + " << c.typed;
    }
}

TEST_F(DtmfEditTest, BackspaceIsNeverRefused)
{
    // Deleting the A leaves "(1)", which is no valid group. It stays while the edit has the focus,
    // and the clean-up then removes it.
    Start(QStringLiteral("(A1)"), 2);
    QTest::keyClick(edit.get(), Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "(1)");
    LoseFocus();
    EXPECT_EQ(edit->text(), "");
}

TEST_F(DtmfEditTest, PasteDropAndInputMethodGoThroughTheSameRule)
{
    // Paste (Control+V) of a text typing would refuse leaves the text.
    Start(QStringLiteral("3"), 1);
    // The pasted text is judged as a whole: "12" alone would fit, but the unknown group (G9) keeps
    // all of it out.
    QGuiApplication::clipboard()->setText(QStringLiteral("12(G9)"));
    QTest::keyClick(edit.get(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "3");
    EXPECT_EQ(edit->cursorPosition(), 1);
    QGuiApplication::clipboard()->setText(QStringLiteral("12(a1)"));
    QTest::keyClick(edit.get(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "312(A1)");

    // Input-method text.
    Start(QStringLiteral("12(A"), 4);
    QInputMethodEvent refused;
    refused.setCommitString(QStringLiteral("9"));
    QApplication::sendEvent(edit.get(), &refused);
    EXPECT_EQ(edit->text(), "12(A");
    QInputMethodEvent taken;
    // Two characters arrive in one commit and together finish the open group.
    taken.setCommitString(QStringLiteral("8)"));
    QApplication::sendEvent(edit.get(), &taken);
    EXPECT_EQ(edit->text(), "12(A8)");

    // Drop.
    auto drop = [this](const QString& text) {
        // The events keep only a pointer to the mime data, so it must outlive both of them.
        QMimeData mime;
        mime.setText(text);
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit.get(), &enter);
        QDropEvent event(QPointF(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit.get(), &event);
        return event.isAccepted();
    };
    // In an empty edit the drop point cannot change where the text goes. The refused drop leaves
    // it empty for the next one.
    Start(QString(), 0);
    EXPECT_FALSE(drop(QStringLiteral("1*2")));
    EXPECT_EQ(edit->text(), "");
    EXPECT_TRUE(drop(QStringLiteral("1(s2)")));
    EXPECT_EQ(edit->text(), "1(S2)");
}

TEST_F(DtmfEditTest, SyntaxModeZeroTakesAnyText)
{
    // Neither the refusal nor the change to capitals applies in this mode, so the small h stays as
    // typed.
    edit->SetSyntaxMode(0);
    Start(QString(), 0);
    Type(QStringLiteral("h#"));
    EXPECT_EQ(edit->text(), "h#");
}

// The clean-up when the edit loses the focus.
TEST_F(DtmfEditTest, CleanUpOnFocusLoss)
{
    struct Case
    {
        const char* before;
        const char* after;
    };
    // What follows the first bad part goes too: "12(G9)3" loses its 3. A closing bracket without
    // its opening one takes up to two characters before it along, so "12345)" becomes "123".
    const Case cases[] = {
        {"12#45", "12"},
        {"12(A", "12"},
        {"(A1)3", "(A1)3"},
        {"12345)", "123"},
        {"1)23", ""},
        {"(1)", ""},
        {"0123456789ABCDEFG012", "0123456789ABCDEF"},
        // Only symbols stay: unknown groups and lone group letters go.
        {"12(G9)3", "12"},
        {"1(A9)", "1"},
        {"1T2", "1"},
        {"S1", ""},
        {"(S3)(T1)R", "(S3)(T1)R"},
        // A group that would be the seventeenth symbol goes as a whole.
        {"0123456789ABCDEF(A1)", "0123456789ABCDEF"},
        {"0123456789ABCDE(A1)(A2)", "0123456789ABCDE(A1)"},
    };
    for (const Case& c : cases) {
        Start(QString::fromLatin1(c.before), 0);
        LoseFocus();
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.after)) << c.before;
        // This check accepts an unfinished group at the end, so only the text comparison above
        // proves that "12(A" was cut to "12".
        EXPECT_TRUE(DtmfSymbols::CheckSymbols(edit->text(), 16)) << c.before;
    }
}

TEST(DtmfSymbolsTest, CheckCountsGroupsOnceAndAcceptsAnUnfinishedEnd)
{
    struct Case
    {
        const char* text;
        bool ok;
        int count;
    };
    // Refused texts report a count too, such as 17 for one symbol too many. The last row reaches
    // the limit exactly: thirteen groups plus G, R and 0 make 16.
    const Case cases[] = {
        {"", true, 0},
        {"12(A8)", true, 3},
        {"12(A", true, 3},
        {"(T3)", false, 1},
        {"(S", true, 1},
        {"A1)", false, 2},
        {"0123456789ABCDEFG", false, 17},
        {"(A1)(A2)(A3)(A4)(A5)(A6)(A7)(A8)(S1)(S2)(S3)(T1)(T2)GR0", true, 16},
    };
    for (const Case& c : cases) {
        // No row expects -1, so a count that was never written fails the comparison.
        int count = -1;
        EXPECT_EQ(DtmfSymbols::CheckSymbols(QString::fromLatin1(c.text), 16, &count), c.ok) << c.text;
        EXPECT_EQ(count, c.count) << c.text;
    }
}

} // namespace
