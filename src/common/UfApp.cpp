#include "common/UfApp.h"

// The bases do all the work: CToneCodes reads the decimal separator here.
CUfApp::CUfApp() = default;

CUfApp g_UfApp;
