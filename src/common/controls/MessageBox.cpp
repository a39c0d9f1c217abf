/*
 * Turns requests for message boxes, file choosers and folder choosers into modal Qt dialogs, and
 * their outcome back into a PromptResult or paths. UserPrompts() picks the implementation: the
 * installed pointer, else the Qt object, which builds its dialogs with the Make functions, runs
 * them and reads the result. ButtonsOf is the shared table: it sets which buttons a box gets, what
 * defaultButton counts and how a click maps back to an answer. AppMessageBox and ShowFailure only
 * fill a PromptMessage and pass it on, so an installed implementation receives those too.
 */
#include "common/controls/MessageBox.h"

#include "common/controls/DialogFit.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using ButtonRow = std::vector<std::pair<QMessageBox::StandardButton, PromptResult>>;

// The order here is the order defaultButton counts in, so in a YesNo box index 1 is No. No branch
// gives an empty row, which DismissResult and the clamp in MakeMessageBox rely on.
ButtonRow ButtonsOf(PromptButtons buttons)
{
    switch (buttons) {
    case PromptButtons::Ok:
        return {{QMessageBox::Ok, PromptResult::Ok}};
    case PromptButtons::OkCancel:
        return {{QMessageBox::Ok, PromptResult::Ok}, {QMessageBox::Cancel, PromptResult::Cancel}};
    case PromptButtons::YesNo:
        return {{QMessageBox::Yes, PromptResult::Yes}, {QMessageBox::No, PromptResult::No}};
    case PromptButtons::YesNoCancel:
        return {{QMessageBox::Yes, PromptResult::Yes},
                {QMessageBox::No, PromptResult::No},
                {QMessageBox::Cancel, PromptResult::Cancel}};
    case PromptButtons::RetryCancel:
        return {{QMessageBox::Retry, PromptResult::Retry}, {QMessageBox::Cancel, PromptResult::Cancel}};
    case PromptButtons::AbortRetryIgnore:
        return {{QMessageBox::Abort, PromptResult::Abort},
                {QMessageBox::Retry, PromptResult::Retry},
                {QMessageBox::Ignore, PromptResult::Ignore}};
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return {{QMessageBox::Ok, PromptResult::Ok}};
}

// The answer of a box closed without a button.
PromptResult DismissResult(const ButtonRow& row)
{
    // The outer loop runs over the answers, so their priority decides and not the order in the
    // row: YesNoCancel gives Cancel though Yes and No come first, YesNo gives No, AbortRetryIgnore
    // gives Abort.
    for (PromptResult wanted : {PromptResult::Cancel, PromptResult::No, PromptResult::Ok, PromptResult::Abort}) {
        for (const auto& button : row) {
            if (button.second == wanted)
                return wanted;
        }
    }
    return row.front().second;
}

QMessageBox::Icon IconOf(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::None:
        return QMessageBox::NoIcon;
    case PromptIcon::Information:
        return QMessageBox::Information;
    case PromptIcon::Warning:
        return QMessageBox::Warning;
    case PromptIcon::Critical:
        return QMessageBox::Critical;
    case PromptIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// With no parent and no active window this is null, and the dialog then has no owner.
QWidget* OwnerOf(QWidget* parent)
{
    return parent != nullptr ? parent : QApplication::activeWindow();
}

// Shows Qt's own message boxes and file dialogs.
class CQtUserPrompts final : public IUserPrompts
{
public:
    PromptResult Message(const PromptMessage& message) override
    {
        const ButtonRow row = ButtonsOf(message.buttons);
        const std::unique_ptr<QMessageBox> box = MakeMessageBox(message);
        box->exec();
        // standardButton gives NoButton when no button was recorded as clicked; that matches no
        // entry of the row, so the loop falls through to DismissResult.
        const QMessageBox::StandardButton clicked = box->standardButton(box->clickedButton());
        for (const auto& button : row) {
            if (button.first == clicked)
                return button.second;
        }
        return DismissResult(row);
    }

    QString OpenFileName(const FileChoice& choice) override
    {
        const QStringList files = Run(choice, ChooserKind::OpenFile);
        return files.isEmpty() ? QString() : files.front();
    }

    QStringList OpenFileNames(const FileChoice& choice) override { return Run(choice, ChooserKind::OpenFiles); }

    QString SaveFileName(const FileChoice& choice) override
    {
        const QStringList files = Run(choice, ChooserKind::SaveFile);
        return files.isEmpty() ? QString() : files.front();
    }

    QString FolderName(const FolderChoice& choice) override
    {
        const std::unique_ptr<QFileDialog> dialog = MakeFolderChooser(choice);
        // The selection is tested too, because front() needs a list that is not empty.
        if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
            return {};
        return dialog->selectedFiles().front();
    }

private:
    // Blocks until the chooser closes. Anything but acceptance gives an empty list, which the
    // callers hand on as an empty name or list.
    static QStringList Run(const FileChoice& choice, ChooserKind kind)
    {
        const std::unique_ptr<QFileDialog> dialog = MakeFileChooser(choice, kind);
        if (dialog->exec() != QDialog::Accepted)
            return {};
        return dialog->selectedFiles();
    }
};

CQtUserPrompts g_QtUserPrompts;
// Not owned. Null means that g_QtUserPrompts answers.
IUserPrompts* g_InstalledPrompts = nullptr;
QString g_AppTitle;
QString g_MessageCaption;

} // namespace

namespace {

// The box's text. A text too long for the room of the screen (a report of
// many lines) shows its first lines and "..." in the box and whole in the
// box's details (a text box that scrolls), so the box and its buttons stay
// on the screen.
void SetBoxText(QMessageBox& box, const QString& text)
{
    const QFontMetrics metrics(box.font());
    // The box wraps its text at about half the screen's width, at most 500.
    const int wrapWidth = std::clamp(DialogFit::Room(&box).width() / 2, 200, 500);
    // At least 1, because it is a divisor below.
    const int lineHeight = std::max(1, metrics.lineSpacing());
    // The room less the title, the buttons and the margins.
    const int shown = std::max(3, (DialogFit::Room(&box).height() - 8 * lineHeight) / lineHeight);
    const QStringList lines = text.split(QLatin1Char('\n'));
    QStringList kept;
    int used = 0;
    for (const QString& line : lines) {
        // Estimates the rows this line takes once wrapped, rounded up: 900 pixels at a wrap width
        // of 400 give (900 + 399) / 400 = 3. An empty line gives 0 and is raised to 1, as it still
        // takes a row.
        const int wrapped = std::max(1, (metrics.horizontalAdvance(line) + wrapWidth - 1) / wrapWidth);
        // One row is held back for the "...". The last line is exempt, since the "..." would take
        // a row to replace just that line. With shown = 40 and one-row lines, 39 are kept and the
        // 40th starts the cut, unless it is the last.
        if (used + wrapped > shown - 1 && kept.size() < lines.size() - 1) {
            kept << QStringLiteral("...");
            box.setText(kept.join(QLatin1Char('\n')));
            box.setDetailedText(text);
            return;
        }
        used += wrapped;
        kept << line;
    }
    box.setText(text);
}

} // namespace

// The buttons go in before the default and escape buttons are named, because QMessageBox looks
// both up among the buttons it already holds. The caller owns the box, but the owner window is
// also its Qt parent, so the box must be destroyed before that window.
std::unique_ptr<QMessageBox> MakeMessageBox(const PromptMessage& message)
{
    const ButtonRow row = ButtonsOf(message.buttons);
    auto box = std::make_unique<QMessageBox>(OwnerOf(message.parent));
    box->setWindowTitle(message.caption);
    SetBoxText(*box, message.text);
    box->setIcon(IconOf(message.icon));
    for (const auto& button : row)
        box->addButton(button.first);
    // An index outside the row is pulled to its nearest end: defaultButton 5 in a YesNo box
    // becomes 1, which is No, and -1 becomes 0.
    const std::size_t defaultIndex =
        static_cast<std::size_t>(std::clamp(message.defaultButton, 0, static_cast<int>(row.size()) - 1));
    box->setDefaultButton(row[defaultIndex].first);
    const PromptResult dismissed = DismissResult(row);
    // With the escape button named, Escape counts as a click on it, so Message finds the answer in
    // its row as for any other button.
    for (const auto& button : row) {
        if (button.second == dismissed)
            box->setEscapeButton(button.first);
    }
    DialogFit::Install(box.get());
    return box;
}

std::unique_ptr<QFileDialog> MakeFileChooser(const FileChoice& choice, ChooserKind kind)
{
    auto dialog = std::make_unique<QFileDialog>(OwnerOf(choice.parent), choice.caption, choice.startPath, choice.filter);
    // ExistingFile limits the choice to one file and ExistingFiles allows several; AnyFile lets a
    // save name a file that does not exist yet.
    switch (kind) {
    case ChooserKind::OpenFile:
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
        break;
    case ChooserKind::OpenFiles:
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFiles);
        break;
    case ChooserKind::SaveFile:
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        break;
    case ChooserKind::Folder:
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly, true);
        break;
    }
    if (!choice.defaultSuffix.isEmpty())
        dialog->setDefaultSuffix(choice.defaultSuffix);
    DialogFit::Install(dialog.get());
    return dialog;
}

// Goes through a FileChoice whose filter and suffix stay empty, so folder choosers share the owner
// and set-up steps of file choosers.
std::unique_ptr<QFileDialog> MakeFolderChooser(const FolderChoice& choice)
{
    FileChoice asFile;
    asFile.caption = choice.caption;
    asFile.startPath = choice.startDir;
    asFile.parent = choice.parent;
    return MakeFileChooser(asFile, ChooserKind::Folder);
}

// Chosen anew at each call; a caller that keeps the reference would miss a later
// InstallUserPrompts.
IUserPrompts& UserPrompts()
{
    return g_InstalledPrompts != nullptr ? *g_InstalledPrompts : g_QtUserPrompts;
}

// Handing the returned pointer to a second call restores the earlier state, null included.
IUserPrompts* InstallUserPrompts(IUserPrompts* prompts)
{
    return std::exchange(g_InstalledPrompts, prompts);
}

QString AppTitle()
{
    return g_AppTitle;
}

void SetAppTitle(const QString& title)
{
    g_AppTitle = title;
}

// Decided at each call, so setting an empty caption brings the title back.
QString MessageCaption()
{
    return g_MessageCaption.isEmpty() ? g_AppTitle : g_MessageCaption;
}

void SetMessageCaption(const QString& caption)
{
    g_MessageCaption = caption;
}

// defaultButton keeps its 0, so the first button is the default: OK in an OkCancel box, Yes in a
// YesNo box.
PromptResult AppMessageBox(const QString& text, PromptButtons buttons, PromptIcon icon, QWidget* parent)
{
    PromptMessage message;
    message.text = text;
    message.caption = MessageCaption();
    message.buttons = buttons;
    message.icon = icon;
    message.parent = parent;
    return UserPrompts().Message(message);
}

PromptResult ShowFailure(const QString& text, QWidget* parent, const QString& caption)
{
    PromptMessage message;
    message.text = text;
    message.caption = caption.isEmpty() ? MessageCaption() : caption;
    message.buttons = PromptButtons::Ok;
    message.icon = PromptIcon::Critical;
    message.parent = parent;
    return UserPrompts().Message(message);
}

// Splits at "|" and reads the parts in pairs, name then patterns: "Data
// (*.dat;*.bak)|*.dat;*.bak|All files|*.*||" becomes "Data (*.dat *.bak);;All files (*)". A text
// of separators alone, such as "||", gives an empty string.
QString FileFilterFromMfc(std::u16string_view filter)
{
    const QString text = QString::fromStdU16String(std::u16string(filter));
    if (!text.contains(u'|'))
        return text;

    QStringList parts = text.split(u'|');
    // "A|a|B|b||" ends in empty parts.
    while (!parts.isEmpty() && parts.back().trimmed().isEmpty())
        parts.pop_back();

    QStringList entries;
    // A last name without a pattern part is kept: its pattern text is empty, and the fallback
    // below makes that "*".
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QString name = parts[i].trimmed();
        const QString patternText = i + 1 < parts.size() ? parts[i + 1] : QString();
        QStringList patterns;
        // "*.a; *.a;;*.b" gives "*.a" and "*.b": blanks are trimmed, empty pieces skipped and
        // repeats dropped. The comparison minds case, so "*.A" and "*.a" both stay.
        for (QString pattern : patternText.split(u';', Qt::SkipEmptyParts)) {
            pattern = pattern.trimmed();
            // As a wildcard "*.*" asks for a dot in the name; "*" also matches files without a
            // suffix.
            if (pattern == u"*.*")
                pattern = QStringLiteral("*");
            if (!pattern.isEmpty() && !patterns.contains(pattern))
                patterns.push_back(pattern);
        }
        if (patterns.isEmpty())
            patterns.push_back(QStringLiteral("*"));
        // Qt reads the patterns from the brackets at the end of the name.
        if (name.endsWith(u')')) {
            // Only the last pair goes: "Log (old) (*.log)" keeps "Log (old)".
            const qsizetype open = name.lastIndexOf(u'(');
            if (open >= 0)
                name = name.left(open).trimmed();
        }
        // A pair without a name shows its patterns instead: "|*.dat" gives "*.dat (*.dat)".
        if (name.isEmpty())
            name = patterns.join(u' ');
        entries.push_back(name + QStringLiteral(" (") + patterns.join(u' ') + u')');
    }
    return entries.join(QStringLiteral(";;"));
}
