// The one-line message dialog, the save-assist dialog and the About box.
#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsShared.h"
#include "common/TextIdsShell.h"
#include "common/controls/MessageBox.h"
#include "shell/AboutDlg.h"
#include "shell/MsgDlg.h"
#include "shell/SaveAssistDlg.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <filesystem>

namespace {

QString Text(int id)
{
    return QString::fromStdU16String(CLangText::GetLangString(id));
}

class DialogsTest : public ::testing::Test
{
protected:
    // Points the program at a temporary folder holding just the language file, so the texts the
    // dialogs show and those the tests expect come from the same copy.
    void SetUp() override
    {
        std::filesystem::copy_file(std::filesystem::path(RADIO_RESOURCES_DIR) / "language(005).sys",
                                   m_Dir / "language(005).sys");
        g_AppDir = m_Dir.Wide();
        g_LangOffset = 200000;
    }
    void TearDown() override
    {
        g_AppDir = m_SavedDir;
        g_LangOffset = m_SavedOffset;
    }
    // Both values are taken while the fixture is built, before SetUp overwrites the globals.
    std::u16string m_SavedDir = g_AppDir;
    int m_SavedOffset = g_LangOffset;
    TempDir m_Dir{"dialogs"};
};

TEST_F(DialogsTest, MessageDialogShowsItsTextUnderTheProgramsTitle)
{
    // The main frame sets the caption when it composes its title.
    const QString savedCaption = MessageCaption();
    SetMessageCaption(QStringLiteral("Velko_V2.53"));
    CMsgDlg dialog;
    // Set before show, since the label's text is expected to be in place once the dialog is up.
    dialog.m_strMessage = QStringLiteral("Write finished");
    dialog.show();
    // The caption is shared by the whole program, so it goes back at once. The title checked next
    // must therefore have been taken over by the end of show.
    SetMessageCaption(savedCaption);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Velko_V2.53"));
    // Without this, a missing text would compare equal to an empty button.
    ASSERT_FALSE(Text(TextId::MsgDlgOk).isEmpty());
    EXPECT_EQ(dialog.OkButton()->text(), Text(TextId::MsgDlgOk));
    EXPECT_EQ(dialog.TextLabel()->text(), QStringLiteral("Write finished"));
    EXPECT_EQ(dialog.TextLabel()->objectName(), QStringLiteral("1486"));
    auto* hidden = dialog.findChild<QPushButton*>(QStringLiteral("1005"));
    // The second button must exist under its object name even though the user does not see it.
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->isVisible());

    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

// Compares a 2-character message with one of 300: window and label geometry must be equal, so the
// text may not stretch the layout.
TEST_F(DialogsTest, LongMessageIsCutAndTheDialogKeepsItsSize)
{
    CMsgDlg shortOne;
    shortOne.m_strMessage = QStringLiteral("OK");
    shortOne.show();
    CMsgDlg longOne;
    longOne.m_strMessage = QString(300, QLatin1Char('W'));
    longOne.show();
    EXPECT_EQ(longOne.size(), shortOne.size());
    EXPECT_EQ(longOne.TextLabel()->geometry(), shortOne.TextLabel()->geometry());
    // The label keeps all 300 characters; the cut happens only in what is drawn.
    EXPECT_EQ(longOne.TextLabel()->text().size(), 300);
    EXPECT_FALSE(longOne.TextLabel()->wordWrap());
}

// A page's edit holds a value that is stored only when the edit loses the
// focus; running the save-assist dialog stores it, and shows nothing.
TEST_F(DialogsTest, SaveAssistStoresThePendingEditWithoutShowing)
{
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* edit = new QLineEdit(&page);
    auto* other = new QLineEdit(&page);
    layout->addWidget(edit);
    layout->addWidget(other);
    QString stored;
    // editingFinished comes on Return or when the focus leaves. The test never presses Return, so
    // a stored value proves that the dialog moved the focus.
    QObject::connect(edit, &QLineEdit::editingFinished, [&] { stored = edit->text(); });
    page.show();
    QApplication::setActiveWindow(&page);
    // A widget gets the keyboard focus only in an active window, so the test cannot go on without
    // it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    edit->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(edit->hasFocus());
    QTest::keyClicks(edit, QStringLiteral("146.025"));
    // Shows that typing alone stores nothing, which makes the later value the dialog's doing.
    ASSERT_TRUE(stored.isEmpty());

    CSaveAssistDlg dialog(&page);
    // Nobody closes this dialog, so exec has to end by itself; otherwise the test would hang here.
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(stored, QStringLiteral("146.025"));
    EXPECT_FALSE(dialog.isVisible());
    // The focus goes back to where it was.
    EXPECT_TRUE(edit->hasFocus());
}

// With no parent and no edit to store, the dialog must still end by itself and report acceptance.
TEST_F(DialogsTest, SaveAssistWithoutFocusedControlJustEnds)
{
    CSaveAssistDlg dialog;
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(DialogsTest, AboutBoxShowsProductAndVersion)
{
    CAboutDlg dialog;
    dialog.show();
    // Guards the title check below against two empty strings matching.
    ASSERT_FALSE(Text(TextId::AboutCaption).isEmpty());
    EXPECT_EQ(dialog.windowTitle(), Text(TextId::AboutCaption));
    EXPECT_EQ(dialog.VersionLabel()->text(), QStringLiteral("Velko_V2.53"));
    EXPECT_EQ(dialog.VersionLabel()->objectName(), QStringLiteral("1761"));
    EXPECT_EQ(dialog.ProductLabel()->text(), Text(TextId::AboutProduct));
    EXPECT_EQ(dialog.OkButton()->text(), Text(TextId::AboutOk));
    auto* second = dialog.findChild<QPushButton*>(QStringLiteral("101"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->text(), Text(TextId::AboutOk));
    // The second button carries the same caption but stays hidden. The check means something only
    // because the dialog is shown by now.
    EXPECT_FALSE(second->isVisible());
    auto* icon = dialog.findChild<QLabel*>(QStringLiteral("1941"));
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isVisible());

    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
