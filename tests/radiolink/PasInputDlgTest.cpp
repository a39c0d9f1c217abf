// The radio password prompt, driven through its controls.
#include "radiolink/PasInputDlg.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsShared.h"
#include "support/TempDir.h"

namespace {

// Drives the password prompt with key presses and mouse clicks, then checks both its controls and
// the two globals that carry the answer, g_RadioPassword and g_PasswordEntered. SetUp plants stale
// values in those globals, so a dialog that fails to reset them is caught. Controls are reached
// through their object names, which are the decimal control ids. TearDown puts the folder,
// language and prompt text back and empties the answer, so no test inherits another's password.
class PasInputDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::copy_file(std::filesystem::path(RADIO_RESOURCES_DIR) / "language(005).sys",
                                   m_Dir / "language(005).sys");
        g_AppDir = m_Dir.Wide();
        g_LangOffset = kLangOffsetEnglish;
        // Left over from an earlier prompt: the dialog must start afresh.
        g_RadioPassword = u"stale";
        g_PasswordEntered = 1;
        g_PasswordPromptText = u"Enter it";
    }
    void TearDown() override
    {
        g_AppDir = m_SavedAppDir;
        g_LangOffset = m_SavedLangOffset;
        g_PasswordPromptText = m_SavedPrompt;
        ClearRadioPassword();
        g_PasswordEntered = 0;
    }
    static QString Text(int id) { return QString::fromStdU16String(CLangText::GetLangString(id)); }
    // findChild returns null unless a child has both this object name and the type T, so a caller
    // that uses the result unchecked relies on the control being there.
    template <class T>
    static T* Control(QWidget& dlg, int id)
    {
        return dlg.findChild<T*>(QString::number(id));
    }

    TempDir m_Dir{"pasinput"};
    // The member initialisers run while the fixture is constructed, before SetUp overwrites these
    // globals, so they hold the values to go back to.
    std::u16string m_SavedAppDir = g_AppDir;
    int m_SavedLangOffset = g_LangOffset;
    std::u16string m_SavedPrompt = g_PasswordPromptText;
};

TEST_F(PasInputDlgTest, OpensEmptyWithItsTexts)
{
    CPasInputDlg dlg;
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Enter it"));
    ASSERT_NE(Control<QLabel>(dlg, CPasInputDlg::IDC_LABEL), nullptr);
    EXPECT_EQ(Control<QLabel>(dlg, CPasInputDlg::IDC_LABEL)->text(), Text(TextId::PasLabel));
    // Guards the comparison above: if the text were missing on both sides, two empty strings would
    // compare equal.
    EXPECT_FALSE(Text(TextId::PasLabel).isEmpty());
    EXPECT_EQ(Control<QPushButton>(dlg, CPasInputDlg::IDC_OK)->text(), Text(TextId::ButtonOk));
    EXPECT_EQ(Control<QPushButton>(dlg, CPasInputDlg::IDC_CANCEL)->text(), Text(TextId::ButtonCancel));
    QLineEdit* edit = Control<QLineEdit>(dlg, CPasInputDlg::IDC_PASSWORD);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_TRUE(g_RadioPassword.empty());
    EXPECT_EQ(g_PasswordEntered, 0);
}

TEST_F(PasInputDlgTest, NinthCharacterCannotBeTyped)
{
    CPasInputDlg dlg;
    dlg.show();
    QLineEdit* edit = Control<QLineEdit>(dlg, CPasInputDlg::IDC_PASSWORD);
    // Nine keys are sent and the ninth, i, is dropped, so OK stores the eight characters abcdefgh.
    QTest::keyClicks(edit, "abcdefghi");
    EXPECT_EQ(edit->text(), QStringLiteral("abcdefgh"));
    QTest::mouseClick(Control<QPushButton>(dlg, CPasInputDlg::IDC_OK), Qt::LeftButton);
    EXPECT_EQ(g_RadioPassword, u"abcdefgh");
    EXPECT_EQ(g_PasswordEntered, 1);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // Nothing of the password stays in the control.
    EXPECT_TRUE(edit->text().isEmpty());
}

TEST_F(PasInputDlgTest, EnterConfirmsEscapeCancels)
{
    {
        CPasInputDlg dlg;
        dlg.show();
        QLineEdit* edit = Control<QLineEdit>(dlg, CPasInputDlg::IDC_PASSWORD);
        QTest::keyClicks(edit, "99zz");
        // Escape has to throw away the four typed characters as well as hide the dialog.
        QTest::keyClick(edit, Qt::Key_Escape);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        EXPECT_EQ(g_PasswordEntered, 0);
        EXPECT_TRUE(g_RadioPassword.empty());
        EXPECT_TRUE(edit->text().isEmpty());
    }
    // Built after the cancelled dialog is gone, so its answer cannot come from the first one.
    CPasInputDlg dlg;
    dlg.show();
    QLineEdit* edit = Control<QLineEdit>(dlg, CPasInputDlg::IDC_PASSWORD);
    QTest::keyClicks(edit, "12ab");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(g_PasswordEntered, 1);
    EXPECT_EQ(g_RadioPassword, u"12ab");
}

TEST_F(PasInputDlgTest, EmptyPasswordAndCancel)
{
    {
        CPasInputDlg dlg;
        dlg.show();
        // OK with nothing typed still counts as an answer. Both an empty password and a cancelled
        // prompt leave g_RadioPassword empty, and g_PasswordEntered tells them apart: 1 here, 0 in
        // the block below.
        QTest::mouseClick(Control<QPushButton>(dlg, CPasInputDlg::IDC_OK), Qt::LeftButton);
        EXPECT_EQ(g_PasswordEntered, 1);
        EXPECT_TRUE(g_RadioPassword.empty());
    }
    {
        CPasInputDlg dlg;
        dlg.show();
        QTest::keyClicks(Control<QLineEdit>(dlg, CPasInputDlg::IDC_PASSWORD), "secret");
        QTest::mouseClick(Control<QPushButton>(dlg, CPasInputDlg::IDC_CANCEL), Qt::LeftButton);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        EXPECT_EQ(g_PasswordEntered, 0);
        EXPECT_TRUE(g_RadioPassword.empty());
    }
}

TEST_F(PasInputDlgTest, ClosingTheWindowIsRefused)
{
    CPasInputDlg dlg;
    dlg.show();
    // The dialog ignores a plain window close, so the user has to answer it; the Cancel click
    // below shows that it can still be left.
    dlg.close();
    EXPECT_TRUE(dlg.isVisible());
    QTest::mouseClick(Control<QPushButton>(dlg, CPasInputDlg::IDC_CANCEL), Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
}

} // namespace
