// A stand-in for the serial flasher tool in loader tests: writes the name it
// was started under and each argument on a line of "flasher_args.txt" in the
// working folder, then sleeps as many milliseconds as "flasher_sleep_ms.txt"
// there says (none: no sleep) and exits with 0.
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

int main(int argc, char** argv)
{
    {
        std::ofstream out("flasher_args.txt", std::ios::binary | std::ios::trunc);
        std::string self = argv[0];
        const auto slash = self.find_last_of('/');
        out << (slash == std::string::npos ? self : self.substr(slash + 1)) << "\n";
        for (int i = 1; i < argc; ++i)
            out << argv[i] << "\n";
    }
    int ms = 0;
    std::ifstream("flasher_sleep_ms.txt") >> ms;
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return 0;
}
