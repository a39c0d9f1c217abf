#pragma once
// The one way the program asks the user something: message boxes, file
// choosers and folder choosers. Every page and dialog goes through
// UserPrompts(), so a test installs a scripted implementation that answers
// the questions and records them, and no modal window ever blocks a test.
//
// All of it runs on the user-interface thread.
#include <QString>
#include <QStringList>

#include <memory>
#include <string_view>

class QFileDialog;
class QMessageBox;
class QWidget;

// The buttons of a message box.
enum class PromptButtons
{
    Ok,
    OkCancel,
    YesNo,
    YesNoCancel,
    RetryCancel,
    AbortRetryIgnore,
};

// The icon of a message box.
enum class PromptIcon
{
    None,
    Information,
    Warning,
    Critical,
    Question,
};

// The button the user chose. Closing a box without a button (Escape, the
// window's close box) gives Cancel where the box has it, else No (Yes/No
// boxes), else Ok (OK boxes) or Abort.
enum class PromptResult
{
    Ok,
    Cancel,
    Yes,
    No,
    Retry,
    Abort,
    Ignore,
};

// One message box.
struct PromptMessage
{
    QString text;
    QString caption;
    PromptButtons buttons = PromptButtons::Ok;
    PromptIcon icon = PromptIcon::None;
    // Which button is the default, counted from the first button of
    // `buttons` (0: the first).
    int defaultButton = 0;
    // Owner window; null: the active window.
    QWidget* parent = nullptr;
};

// One file chooser.
struct FileChoice
{
    QString caption;
    // The folder to start in, or a suggested file path (folder and name).
    QString startPath;
    // Qt filter text: "Data files (*.dat);;All files (*)"; see
    // FileFilterFromMfc for the "Name|*.ext||" form.
    QString filter;
    // Added to a name typed without a suffix in a save chooser ("dat").
    QString defaultSuffix;
    // Owner window; null: the active window.
    QWidget* parent = nullptr;
};

// One folder chooser.
struct FolderChoice
{
    QString caption;
    QString startDir;
    // Owner window; null: the active window.
    QWidget* parent = nullptr;
};

class IUserPrompts
{
public:
    virtual ~IUserPrompts() = default;

    // Shows a modal message box; the button chosen.
    virtual PromptResult Message(const PromptMessage& message) = 0;
    // An existing file chosen to open; empty when cancelled.
    virtual QString OpenFileName(const FileChoice& choice) = 0;
    // Existing files chosen to open (several may be chosen); empty when
    // cancelled.
    virtual QStringList OpenFileNames(const FileChoice& choice) = 0;
    // A file name to save to; empty when cancelled. The chooser has already
    // asked before replacing an existing file.
    virtual QString SaveFileName(const FileChoice& choice) = 0;
    // An existing folder; empty when cancelled.
    virtual QString FolderName(const FolderChoice& choice) = 0;
};

// The installed implementation, or the one that shows Qt's message boxes
// and file dialogs when none is installed.
IUserPrompts& UserPrompts();

// Installs prompts as the implementation UserPrompts() gives (null: back to
// the Qt one). Answers the one installed before, null when that was the Qt
// one. The caller keeps ownership and must reinstall the previous one before
// destroying prompts.
IUserPrompts* InstallUserPrompts(IUserPrompts* prompts);

// The message box and the choosers the Qt implementation shows, made as it
// makes them (what a test looks at without running them). The box's escape
// button (Escape and the close box) is the button of the answer a box closed
// without a choice gives. A text too long for the screen shows its first
// lines in the box and the whole text in the box's details, which scroll.
std::unique_ptr<QMessageBox> MakeMessageBox(const PromptMessage& message);
enum class ChooserKind
{
    OpenFile,
    OpenFiles,
    SaveFile,
    Folder,
};
std::unique_ptr<QFileDialog> MakeFileChooser(const FileChoice& choice, ChooserKind kind);
std::unique_ptr<QFileDialog> MakeFolderChooser(const FolderChoice& choice);

// The application's title: the caption of the program's own messages
// ("V2.53"). It is kept here, not as the toolkit's application display name,
// which the platform would append to every window title.
QString AppTitle();
// Sets the application's title (start-up; tests).
void SetAppTitle(const QString& title);

// The caption of the program's message boxes: the program's title as its
// main window starts it (product name and version, "Velko_V2.53"), set by
// the main frame when it composes its title; the application's title until
// then.
QString MessageCaption();
void SetMessageCaption(const QString& caption);

// A message box with the program's message caption (MessageCaption).
PromptResult AppMessageBox(const QString& text, PromptButtons buttons = PromptButtons::Ok,
                           PromptIcon icon = PromptIcon::None, QWidget* parent = nullptr);

// A failure of what the user asked (a transfer that failed or could not
// start, a radio or repeater that is not there or does not answer, a file
// or port that cannot be read, written or opened): an OK box with the error
// icon and the caption given (in the interface language), else the
// program's message caption. A refusal of what the user typed or chose is
// no failure: it warns (ShowRefusal).
PromptResult ShowFailure(const QString& text, QWidget* parent = nullptr, const QString& caption = QString());

// Turns a file filter of the "Name (*.a;*.b)|*.a;*.b|All files|*.*||" form
// into Qt's "Name (*.a *.b);;All files (*)": the name (without brackets it
// ends with) followed by the patterns in brackets, separated by blanks; "*.*"
// becomes "*". A text without "|" is taken to be in Qt's form already and
// returned as it is.
QString FileFilterFromMfc(std::u16string_view filter);
