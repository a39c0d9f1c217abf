#include "common/UfApp.h"

CUfApp::CUfApp() = default;

CUfApp g_UfApp;
