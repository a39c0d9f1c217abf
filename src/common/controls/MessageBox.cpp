#include "common/controls/MessageBox.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using ButtonRow = std::vector<std::pair<QMessageBox::StandardButton, PromptResult>>;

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
    return {{QMessageBox::Ok, PromptResult::Ok}};
}

// The answer of a box closed without a button.
PromptResult DismissResult(const ButtonRow& row)
{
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
        QMessageBox box(OwnerOf(message.parent));
        box.setWindowTitle(message.caption);
        box.setText(message.text);
        box.setIcon(IconOf(message.icon));
        for (const auto& button : row)
            box.addButton(button.first);
        const std::size_t defaultIndex =
            static_cast<std::size_t>(std::clamp(message.defaultButton, 0, static_cast<int>(row.size()) - 1));
        box.setDefaultButton(row[defaultIndex].first);
        const PromptResult dismissed = DismissResult(row);
        for (const auto& button : row) {
            if (button.second == dismissed)
                box.setEscapeButton(button.first);
        }
        box.exec();
        const QMessageBox::StandardButton clicked = box.standardButton(box.clickedButton());
        for (const auto& button : row) {
            if (button.first == clicked)
                return button.second;
        }
        return dismissed;
    }

    QString OpenFileName(const FileChoice& choice) override
    {
        const QStringList files = Run(choice, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
        return files.isEmpty() ? QString() : files.front();
    }

    QStringList OpenFileNames(const FileChoice& choice) override
    {
        return Run(choice, QFileDialog::AcceptOpen, QFileDialog::ExistingFiles);
    }

    QString SaveFileName(const FileChoice& choice) override
    {
        const QStringList files = Run(choice, QFileDialog::AcceptSave, QFileDialog::AnyFile);
        return files.isEmpty() ? QString() : files.front();
    }

    QString FolderName(const FolderChoice& choice) override
    {
        return QFileDialog::getExistingDirectory(OwnerOf(choice.parent), choice.caption, choice.startDir);
    }

private:
    static QStringList Run(const FileChoice& choice, QFileDialog::AcceptMode accept, QFileDialog::FileMode mode)
    {
        QFileDialog dialog(OwnerOf(choice.parent), choice.caption, choice.startPath, choice.filter);
        dialog.setAcceptMode(accept);
        dialog.setFileMode(mode);
        if (!choice.defaultSuffix.isEmpty())
            dialog.setDefaultSuffix(choice.defaultSuffix);
        if (dialog.exec() != QDialog::Accepted)
            return {};
        return dialog.selectedFiles();
    }
};

CQtUserPrompts g_QtUserPrompts;
IUserPrompts* g_InstalledPrompts = nullptr;
QString g_AppTitle;
QString g_MessageCaption;

} // namespace

IUserPrompts& UserPrompts()
{
    return g_InstalledPrompts != nullptr ? *g_InstalledPrompts : g_QtUserPrompts;
}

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

QString MessageCaption()
{
    return g_MessageCaption.isEmpty() ? g_AppTitle : g_MessageCaption;
}

void SetMessageCaption(const QString& caption)
{
    g_MessageCaption = caption;
}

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
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QString name = parts[i].trimmed();
        const QString patternText = i + 1 < parts.size() ? parts[i + 1] : QString();
        QStringList patterns;
        for (QString pattern : patternText.split(u';', Qt::SkipEmptyParts)) {
            pattern = pattern.trimmed();
            if (pattern == u"*.*")
                pattern = QStringLiteral("*");
            if (!pattern.isEmpty() && !patterns.contains(pattern))
                patterns.push_back(pattern);
        }
        if (patterns.isEmpty())
            patterns.push_back(QStringLiteral("*"));
        // Qt reads the patterns from the brackets at the end of the name.
        if (name.endsWith(u')')) {
            const qsizetype open = name.lastIndexOf(u'(');
            if (open >= 0)
                name = name.left(open).trimmed();
        }
        if (name.isEmpty())
            name = patterns.join(u' ');
        entries.push_back(name + QStringLiteral(" (") + patterns.join(u' ') + u')');
    }
    return entries.join(QStringLiteral(";;"));
}
