#pragma once
// CUfApp: the one shared helper object g_UfApp. Every page, dialog, record
// reader and writer reaches its common helpers through it: from CBase the
// language texts, "system.ini" settings, marker-file tests, bit, hex and
// fixed-field conversions; from CToneCodes the tone and signalling code
// conversions and the decimal separator of the user's locale (read once when
// the object is constructed); from CRadioIdentity the radio identity and
// model helpers; from CDialScheme the dial-scheme number lists.
//
// The object owns no window and no resource. It is built during static
// initialisation and lives for the whole run; nothing else creates one.
#include "common/Base.h"
#include "common/DialScheme.h"
#include "common/RadioIdentity.h"
#include "common/ToneCodes.h"

class CUfApp : public CBase, public CToneCodes, public CRadioIdentity, public CDialScheme
{
public:
    CUfApp();
    ~CUfApp() override = default;

    CUfApp(const CUfApp&) = delete;
    CUfApp& operator=(const CUfApp&) = delete;
};

extern CUfApp g_UfApp;
