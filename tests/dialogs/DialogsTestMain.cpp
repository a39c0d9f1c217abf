// main() of the dialog tests: the process runs at twice the scale
// (QT_SCALE_FACTOR=2) on one 1600 x 1000 pixel screen, as a technician's
// laptop set to 200 % shows the program. Qt reads the scale once, when the
// application starts, so these tests have a program of their own.
#include <QApplication>
#include <QByteArray>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    setenv("QT_SCALE_FACTOR", "2", 1);
    // Without a display: the offscreen platform with the screen above (a
    // platform chosen otherwise, such as a real display, is kept).
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform == nullptr || std::string(platform) == "offscreen") {
        const std::string withScreen = std::string("offscreen:configfile=") + RADIO_SOURCE_DIR
                                       + "/tests/dialogs/screen1600x1000.json";
        setenv("QT_QPA_PLATFORM", withScreen.c_str(), 1);
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
