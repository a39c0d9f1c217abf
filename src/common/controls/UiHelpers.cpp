#include "common/controls/UiHelpers.h"

#include "common/Base.h"
#include "common/Globals.h"
#include "common/TextIds.h"
#include "common/controls/MessageBox.h"
#include "common/controls/UiGlobals.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QLibraryInfo>
#include <QTranslator>
#include <QAction>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace {

// A menu bar normally has this many top-level items.
constexpr int kMainMenuItems = 8;

QPointer<QMenuBar> g_MainMenuBar;

} // namespace

std::u16string GetUiFontName()
{
    const int version = CBase::GetWindowsVersion();
    if (version >= 1 && version <= 3)
        return u"MS Sans Serif(Western)";
    return u"Arial";
}

double GetUiFontSize(int /*versionClass*/)
{
    return 8.5;
}

void SetFontForChildren(QWidget* window)
{
    if (window == nullptr)
        return;
    const QList<QWidget*> children = window->findChildren<QWidget*>();
    for (QWidget* child : children)
        child->setFont(g_UiFont);
}

void ShowMessage(const QString& text)
{
    AppMessageBox(text, PromptButtons::Ok, PromptIcon::None);
}

void ShowMessage(std::u16string_view text)
{
    ShowMessage(QString::fromStdU16String(std::u16string(text)));
}

std::u16string GetOnOffText(int flag)
{
    return CBase::GetLangString(flag == 1 ? TextId::FlagOn : TextId::FlagOff);
}

void SetMainMenuBar(QMenuBar* menuBar)
{
    g_MainMenuBar = menuBar;
}

QMenuBar* GetMainMenuBar()
{
    return g_MainMenuBar.data();
}

bool MainMenuHasManyItems()
{
    const QMenuBar* bar = g_MainMenuBar.data();
    if (bar == nullptr)
        return false;
    int items = 0;
    for (const QAction* action : bar->actions()) {
        if (action->isVisible())
            ++items;
    }
    return items > kMainMenuItems;
}

bool InstallToolkitTranslations(bool chinese)
{
    static QTranslator* installed = nullptr;
    if (installed != nullptr) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    if (!chinese)
        return true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    installed = translator.release();
    QCoreApplication::installTranslator(installed);
    return true;
}

QIcon AppIcon()
{
    static QIcon icon;
    // The drawing's own picture (256 pixels) first: read once, it gives
    // every size a window asks for without the drawing's reader. Drawing
    // the vector file at each size is slow at start-up (its reader is
    // loaded and the drawing parsed once per size), so the drawing itself
    // is used only where no picture is installed.
    for (const char16_t* name : {u"pic/radiotool.png", u"pic/radiotool.svg"}) {
        if (!icon.isNull())
            break;
        const QString path = QString::fromStdU16String(AppFilePath(name));
        if (!QFileInfo::exists(path))
            continue;
        // Kept as pictures, so the icon never goes back to the file (an
        // icon engine reads it again for a new size).
        QIcon pictures;
        if (path.endsWith(QStringLiteral(".png"))) {
            // Read by the toolkit's own PNG reader alone: a reader left to
            // find the format loads and asks every image format plug-in
            // (and the libraries behind them) first, a large part of the
            // program's start-up.
            QImageReader reader(path, "png");
            reader.setAutoDetectImageFormat(false);
            const QPixmap picture = QPixmap::fromImage(reader.read());
            if (!picture.isNull())
                pictures.addPixmap(picture);
        } else {
            const QIcon drawing(path);
            for (int size : {16, 20, 24, 32, 48, 64, 128, 256}) {
                const QPixmap pixmap = drawing.pixmap(size, size);
                if (!pixmap.isNull())
                    pictures.addPixmap(pixmap);
            }
        }
        // A reader that cannot read the file gives no pixmap.
        if (!pictures.availableSizes().isEmpty())
            icon = pictures;
    }
    return icon;
}
