// Writes the saved-file fixtures again: saves the filled configuration of
// every case and replaces tests/model/fixtures/saved_files.xz. Run it only
// when a change of the file format is intended; the test suite then compares
// with the new files. Not a test: nothing registers it with CTest.
#include <iostream>

#include "model/SavedFileFixtures.h"

int main()
{
    const std::filesystem::path written = saved_file_fixtures::WriteArchive();
    if (written.empty()) {
        std::cerr << "the fixtures could not be written\n";
        return 1;
    }
    std::cout << "fixtures written: " << written.string() << '\n';
    return 0;
}
