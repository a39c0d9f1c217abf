/*
 * Registers the pages before the shell exists, then returns Run's exit code.
 */
#include "pages/AllPages.h"
#include "shell/VelkoApp.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    RegisterAllPages();
    CVelkoApp velko;
    return velko.Run();
}
