#pragma once
// CUfApp: the one shared helper object g_UfApp. It adds to CBase the tone and
// code conversions and the radio identity helpers, and the decimal separator
// of the user's locale, read once at construction.
#include "common/Base.h"
#include "common/RadioIdentity.h"
#include "common/ToneCodes.h"

class CUfApp : public CBase, public CToneCodes, public CRadioIdentity
{
public:
    CUfApp();
    ~CUfApp() override = default;
};

extern CUfApp g_UfApp;
