#include "shell/VelkoApp.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    CVelkoApp velko;
    return velko.Run();
}
