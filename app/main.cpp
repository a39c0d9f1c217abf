#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>
#include <clocale>

int main(int argc, char* argv[])
{
    // Number formatting follows the user's locale, as the pages expect.
    std::setlocale(LC_ALL, "");
    QApplication app(argc, argv);
    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("Radio Programming Tool"));
    frame.statusBar()->showMessage(QStringLiteral("Ready"));
    frame.showMaximized();
    return app.exec();
}
