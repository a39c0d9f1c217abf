#include "common/Globals.h"
#include "common/TextCodec.h"

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>
#include <clocale>
#include <filesystem>

int main(int argc, char* argv[])
{
    // Number formatting follows the user's locale, as the pages expect.
    std::setlocale(LC_ALL, "");
    // The program folder is the working directory at start-up.
    std::error_code ec;
    g_AppDir = Utf8ToWide(std::filesystem::current_path(ec).string());

    QApplication app(argc, argv);
    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("Radio Programming Tool"));
    frame.statusBar()->showMessage(QStringLiteral("Ready"));
    frame.showMaximized();
    return app.exec();
}
