// Message boxes and file and folder choosers go through one replaceable
// interface; the Qt implementation maps buttons and answers faithfully.
#include "common/controls/MessageBox.h"

#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;

// Installation is tied to object lifetime here: constructing a ScriptedPrompts puts it in front,
// and leaving its block brings back whatever stood there before. The nested braces are therefore
// the test itself, not just grouping.
TEST(UserPromptsTest, ScriptedPromptsInstallAndRestoreInStackOrder)
{
    // Taken before any script exists, so the check after the blocks can tell that the very same
    // object is back.
    IUserPrompts* qtPrompts = &UserPrompts();
    {
        ScriptedPrompts outer;
        EXPECT_EQ(&UserPrompts(), &outer);
        {
            ScriptedPrompts inner;
            EXPECT_EQ(&UserPrompts(), &inner);
            AppMessageBox(QStringLiteral("to inner"));
        }
        EXPECT_EQ(&UserPrompts(), &outer);
        AppMessageBox(QStringLiteral("to outer"));
        // Only the second text may appear. "to inner" was shown while the inner script was in
        // front and must not reach the outer one.
        EXPECT_EQ(outer.MessageTexts(), QStringList{QStringLiteral("to outer")});
    }
    EXPECT_EQ(&UserPrompts(), qtPrompts);
    // The call returns the replacement that was installed until now. Null means both scripts have
    // removed themselves and none is left behind.
    EXPECT_EQ(InstallUserPrompts(nullptr), nullptr);
}

TEST(UserPromptsTest, AppMessageBoxAsksWithTheAppTitleAndGivesTheAnswer)
{
    // The title is shared by the whole process, so it is kept here and put back at the end. The
    // checks in between are EXPECTs, which do not leave the test early and so cannot skip the
    // restore.
    const QString savedTitle = AppTitle();
    SetAppTitle(QStringLiteral("Title For Test"));
    EXPECT_EQ(AppTitle(), QStringLiteral("Title For Test"));

    struct Case
    {
        PromptButtons buttons;
        PromptIcon icon;
        PromptResult answer;
    };
    const Case cases[] = {
        {PromptButtons::YesNo, PromptIcon::Question, PromptResult::No},
        {PromptButtons::YesNo, PromptIcon::Question, PromptResult::Yes},
        {PromptButtons::OkCancel, PromptIcon::Warning, PromptResult::Cancel},
        {PromptButtons::YesNoCancel, PromptIcon::Critical, PromptResult::Cancel},
        {PromptButtons::RetryCancel, PromptIcon::Information, PromptResult::Retry},
    };
    ScriptedPrompts prompts;
    // All five answers are queued before the first box is shown. The loop below asks in the same
    // order, so an answer taken from the wrong end of the queue would show up as a mismatch at the
    // first case.
    for (const Case& c : cases)
        prompts.AnswerMessage(c.answer);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        EXPECT_EQ(AppMessageBox(QStringLiteral("Question?"), c.buttons, c.icon), c.answer);
        // Each box appends one record, so the last one belongs to the call just made. It is
        // fetched anew in every pass because the list grows between passes.
        const ScriptedPrompts::Question& asked = prompts.Questions().back();
        EXPECT_EQ(asked.message.caption, QStringLiteral("Title For Test"));
        EXPECT_EQ(asked.message.buttons, c.buttons);
        EXPECT_EQ(asked.message.icon, c.icon);
        EXPECT_TRUE(asked.scripted);
    }
    // An OK box needs no answer and leaves queued answers for later boxes.
    prompts.AnswerMessage(PromptResult::Yes);
    EXPECT_EQ(AppMessageBox(QStringLiteral("Done.")), PromptResult::Ok);
    // Still 1: the OK box returned Ok without using up the queued Yes, which the YesNo box on the
    // next line then takes.
    EXPECT_EQ(prompts.Pending(), 1);
    EXPECT_EQ(AppMessageBox(QStringLiteral("Again?"), PromptButtons::YesNo), PromptResult::Yes);
    EXPECT_EQ(prompts.Pending(), 0);

    SetAppTitle(savedTitle);
}

// The answers are queued as file, file, files, folder but asked for as folder, save, open several,
// open one. With one common queue the folder question would get "/tmp/a.dat". Saving and opening a
// single file do share a queue, so the save takes "/tmp/a.dat" and the later open gets the
// cancelled entry.
TEST(UserPromptsTest, ChoosersTakeTheirOwnQueues)
{
    ScriptedPrompts prompts;
    prompts.AnswerFile(QStringLiteral("/tmp/a.dat"));
    prompts.AnswerFile(QString());  // cancelled
    prompts.AnswerFiles({QStringLiteral("/tmp/1.csv"), QStringLiteral("/tmp/2.csv")});
    prompts.AnswerFolder(QStringLiteral("/tmp/folder"));

    FileChoice choice;
    choice.caption = QStringLiteral("Save as");
    choice.filter = QStringLiteral("Data (*.dat)");
    choice.defaultSuffix = QStringLiteral("dat");
    EXPECT_EQ(UserPrompts().FolderName(FolderChoice{QStringLiteral("Pick"), QStringLiteral("/tmp"), nullptr}),
              QStringLiteral("/tmp/folder"));
    EXPECT_EQ(UserPrompts().SaveFileName(choice), QStringLiteral("/tmp/a.dat"));
    EXPECT_EQ(UserPrompts().OpenFileNames(choice), (QStringList{QStringLiteral("/tmp/1.csv"), QStringLiteral("/tmp/2.csv")}));
    // A cancelled chooser is reported as an empty string, not as an error.
    EXPECT_EQ(UserPrompts().OpenFileName(choice), QString());

    const auto& questions = prompts.Questions();
    // The records of all kinds stand in one list in the order asked. This must be an ASSERT,
    // because the lines below index up to 3 and would read past the end of a shorter list.
    ASSERT_EQ(questions.size(), 4u);
    EXPECT_EQ(questions[0].kind, ScriptedPrompts::Kind::Folder);
    EXPECT_EQ(questions[0].folder.startDir, QStringLiteral("/tmp"));
    EXPECT_EQ(questions[1].kind, ScriptedPrompts::Kind::SaveFile);
    EXPECT_EQ(questions[1].file.defaultSuffix, QStringLiteral("dat"));
    EXPECT_EQ(questions[2].kind, ScriptedPrompts::Kind::OpenFiles);
    EXPECT_EQ(questions[3].kind, ScriptedPrompts::Kind::OpenFile);
    EXPECT_EQ(prompts.Pending(), 0);
}

TEST(FileFilterTest, MfcFiltersBecomeQtFilters)
{
    struct Case
    {
        const char16_t* mfc;
        const char* qt;
    };
    // The source form is name and pattern pairs split by bars; the result joins them with ";;" and
    // puts the pattern in brackets. "Data Files|*.dat|All Files (*.*)|*.*||" gives two entries,
    // with "*.*" turned into "*" and a bracketed pattern in the name not doubled. Semicolons
    // between patterns become blanks, an empty name borrows the pattern, an empty pattern becomes
    // "*", and missing closing bars do no harm.
    const Case cases[] = {
        {u"Data Files (*.dat)|*.dat||", "Data Files (*.dat)"},
        {u"Data Files|*.dat|All Files (*.*)|*.*||", "Data Files (*.dat);;All Files (*)"},
        {u"Pictures (*.bmp;*.jpg)|*.bmp;*.jpg|", "Pictures (*.bmp *.jpg)"},
        {u"CSV|*.csv", "CSV (*.csv)"},
        {u"|*.tat||", "*.tat (*.tat)"},
        {u"Any||", "Any (*)"},
        // Already in Qt's form.
        {u"Data (*.dat);;All (*)", "Data (*.dat);;All (*)"},
        {u"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromStdU16String(c.mfc).toStdString());
        EXPECT_EQ(FileFilterFromMfc(c.mfc).toStdString(), c.qt);
    }
}

// Runs `act` on the modal window that `show` opens, then lets `show` return.
template <typename Result>
Result WithModal(const std::function<Result()>& show, const std::function<void(QWidget*)>& act)
{
    // Shared with the timer's lambda, so the action runs once however often the timer fires while
    // the window is open.
    bool acted = false;
    // A modal call does not return until its window closes, so the action has to come from a timer
    // that fires inside the window's own event loop. That is why it is started before `show` is
    // called.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // A tick may come before the window is up; the next one, 10 ms later, looks again.
        if (modal == nullptr || acted)
            return;
        // Set before the action runs, since the action may process events and let the timer fire
        // again in the middle of it.
        acted = true;
        // The action can return early from a failed ASSERT with the window still open, which is
        // when the delayed close matters. The window is the context object of that close, so Qt
        // drops the call if the window is destroyed first.
        act(modal);
        // Never leave a test hanging on a window the action did not close.
        QTimer::singleShot(2000, modal, [modal] { modal->close(); });
    });
    poll.start();
    Result result = show();
    poll.stop();
    // Catches a `show` that returned without any modal window having been seen; its result would
    // otherwise be compared as if a user had answered.
    EXPECT_TRUE(acted);
    return result;
}

TEST(QtUserPromptsTest, MessageBoxMapsButtonsDefaultAndEscape)
{
    // The Qt implementation must be the active one. With a script still installed no window would
    // open and the actions below would never run.
    ASSERT_EQ(InstallUserPrompts(nullptr), nullptr);
    struct Case
    {
        PromptButtons buttons;
        int defaultButton;
        QMessageBox::StandardButton expectedDefault;
        QMessageBox::StandardButton click;  // NoButton: press Escape
        PromptResult answer;
    };
    // The default button is a zero-based position in the set: 1 in YesNo is No, 2 in
    // AbortRetryIgnore is Ignore. A position past the end takes the last button, as 5 does in
    // OkCancel, giving Cancel. Escape answers No for YesNo, Cancel where there is one, and Ok for
    // a box with nothing but OK.
    const Case cases[] = {
        {PromptButtons::YesNo, 1, QMessageBox::No, QMessageBox::Yes, PromptResult::Yes},
        {PromptButtons::YesNo, 0, QMessageBox::Yes, QMessageBox::No, PromptResult::No},
        {PromptButtons::YesNo, 0, QMessageBox::Yes, QMessageBox::NoButton, PromptResult::No},
        {PromptButtons::YesNoCancel, 2, QMessageBox::Cancel, QMessageBox::NoButton, PromptResult::Cancel},
        {PromptButtons::OkCancel, 5, QMessageBox::Cancel, QMessageBox::Ok, PromptResult::Ok},
        {PromptButtons::RetryCancel, 0, QMessageBox::Retry, QMessageBox::Retry, PromptResult::Retry},
        {PromptButtons::AbortRetryIgnore, 2, QMessageBox::Ignore, QMessageBox::Ignore, PromptResult::Ignore},
        {PromptButtons::Ok, 0, QMessageBox::Ok, QMessageBox::NoButton, PromptResult::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.buttons) << " click " << c.click);
        PromptMessage message;
        message.text = QStringLiteral("Text of the box");
        message.caption = QStringLiteral("Caption");
        message.buttons = c.buttons;
        message.icon = PromptIcon::Warning;
        message.defaultButton = c.defaultButton;
        const PromptResult result = WithModal<PromptResult>(
            [&] { return UserPrompts().Message(message); },
            [&](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                // A failed ASSERT leaves only this lambda. The box then stays up until the delayed
                // close in WithModal ends it, and the test goes on.
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(box->windowTitle(), QStringLiteral("Caption"));
                EXPECT_EQ(box->text(), QStringLiteral("Text of the box"));
                EXPECT_EQ(box->icon(), QMessageBox::Warning);
                // The box hands out its default as a push button, so it is mapped back to the enum
                // value before comparing.
                EXPECT_EQ(box->standardButton(box->defaultButton()), c.expectedDefault);
                if (c.click == QMessageBox::NoButton)
                    QTest::keyClick(box, Qt::Key_Escape);
                else
                    QTest::mouseClick(box->button(c.click), Qt::LeftButton);
            });
        EXPECT_EQ(result, c.answer);
    }
}

// Gives each test a fresh folder with one file and one empty subfolder, so that the dialogs show
// known contents and nothing is left over from another test.
class QtFileChooserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the X characters in place, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/choosers_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Dir = pattern;
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before a dialog lists it.
        std::ofstream(m_Dir / "one.dat") << "1";
        fs::create_directory(m_Dir / "sub");
    }
    void TearDown() override
    {
        std::error_code ignored;
        // The overload with an error code does not throw, so a failed clean-up does not fail the
        // test.
        fs::remove_all(m_Dir, ignored);
    }
    QString Q(const fs::path& path) const { return QString::fromStdString(path.string()); }

    fs::path m_Dir;
};

TEST_F(QtFileChooserTest, SaveAddsTheDefaultSuffixAndCancelGivesNothing)
{
    FileChoice choice;
    choice.caption = QStringLiteral("Save the configuration");
    choice.startPath = Q(m_Dir);
    choice.filter = FileFilterFromMfc(u"Data Files (*.dat)|*.dat||");
    choice.defaultSuffix = QStringLiteral("dat");

    const QString saved = WithModal<QString>([&] { return UserPrompts().SaveFileName(choice); },
                                             [&](QWidget* modal) {
                                                 auto* dialog = qobject_cast<QFileDialog*>(modal);
                                                 ASSERT_NE(dialog, nullptr);
                                                 EXPECT_EQ(dialog->windowTitle(), choice.caption);
                                                 // Typed as the user does.
                                                 auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                                                 // The field is looked up by the object name it has
                                                 // in Qt's own dialog; a native platform dialog would
                                                 // offer neither the cast above nor this child.
                                                 ASSERT_NE(name, nullptr);
                                                 QTest::keyClicks(name, QStringLiteral("newfile"));
                                                 // Return accepts the dialog. The typed name has no
                                                 // suffix, so "newfile" has to come back as
                                                 // "newfile.dat" in the start folder.
                                                 QTest::keyClick(name, Qt::Key_Return);
                                             });
    EXPECT_EQ(saved, Q(m_Dir / "newfile.dat"));

    const QString cancelled = WithModal<QString>([&] { return UserPrompts().OpenFileName(choice); },
                                                 [](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_TRUE(cancelled.isEmpty());
}

TEST_F(QtFileChooserTest, OpenGivesTheChosenExistingFileAndFolder)
{
    FileChoice choice;
    choice.caption = QStringLiteral("Open");
    // The start path names a file here, not a folder; the dialog is expected to open in the folder
    // that holds it.
    choice.startPath = Q(m_Dir / "one.dat");
    choice.filter = QStringLiteral("Data (*.dat)");
    const QString opened = WithModal<QString>([&] { return UserPrompts().OpenFileName(choice); },
                                              [&](QWidget* modal) {
                                                  auto* dialog = qobject_cast<QFileDialog*>(modal);
                                                  ASSERT_NE(dialog, nullptr);
                                                  EXPECT_EQ(dialog->directory().absolutePath(), Q(m_Dir));
                                                  dialog->selectFile(Q(m_Dir / "one.dat"));
                                                  // accept is protected in QFileDialog but public in
                                                  // QDialog. The call through the base is virtual and
                                                  // still runs the file dialog's own version.
                                                  static_cast<QDialog*>(dialog)->accept();
                                              });
    EXPECT_EQ(opened, Q(m_Dir / "one.dat"));

    const QString folder = WithModal<QString>(
        [&] { return UserPrompts().FolderName(FolderChoice{QStringLiteral("Folder"), Q(m_Dir), nullptr}); },
        [&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
            // Accepting without a selection chooses the folder shown.
            dialog->setDirectory(Q(m_Dir / "sub"));
            // Text left in the name field would count as the choice, so it is emptied. Unlike in
            // the save test a missing field is tolerated, as there is then nothing to clear.
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->clear();
            static_cast<QDialog*>(dialog)->accept();
        });
    EXPECT_EQ(folder, Q(m_Dir / "sub"));
}

} // namespace
