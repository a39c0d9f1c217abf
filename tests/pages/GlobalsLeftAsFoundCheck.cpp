// Every test of this program leaves the program-wide globals as it found
// them (see support/GlobalsLeftAsFound.h): a test that leaves one changed
// fails, whatever order the tests run in.
#include "support/GlobalsLeftAsFound.h"

namespace {

const bool kGlobalsChecked = GlobalsLeftAsFound::Install();

} // namespace
