#pragma once
// A configuration of the tuning tests: a fresh CMachineData made the current
// one, the radio selection of the test (QV465 on 400..470 MHz by default),
// the English language texts and scripted prompts; everything restored when
// it goes.
#include <QApplication>
#include <QFocusEvent>
#include <QString>
#include <QWidget>

#include <memory>

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/UfApp.h"
#include "model/MachineData.h"
#include "support/LanguageScope.h"
#include "support/ModelSupport.h"
#include "support/ScriptedPrompts.h"

namespace tuning_test {

// The user's decimal separator as the program took it from the locale,
// for the life of the object.
class DecimalSeparatorScope
{
public:
    explicit DecimalSeparatorScope(char16_t separator) { g_UfApp.SetToneDecimalSeparator(separator); }
    ~DecimalSeparatorScope() { g_UfApp.SetToneDecimalSeparator(m_saved); }
    DecimalSeparatorScope(const DecimalSeparatorScope&) = delete;
    DecimalSeparatorScope& operator=(const DecimalSeparatorScope&) = delete;

private:
    char16_t m_saved = g_UfApp.ToneDecimalSeparator();
};

struct RadioChoice
{
    const char16_t* model = u"QV465";
    double minMhz = 400.0;
    double maxMhz = 470.0;
};

class ConfigScope
{
public:
    explicit ConfigScope(const RadioChoice& radio = {})
    {
        g_strRadioModel = radio.model;
        g_byRadioSubType = 0;
        g_nSignalRegion = 4;
        g_nRadioFreqNo = 1;
        g_nRadioKind = 0;
        g_dRadioMinRxFreq = radio.minMhz;
        g_dRadioMaxRxFreq = radio.maxMhz;
        m_data = std::make_unique<CMachineData>();
        m_data->SetDefaults();
        g_pMachineData = m_data.get();
        g_bConfigModified = false;
    }
    ~ConfigScope()
    {
        g_pMachineData = m_savedData;
        g_bConfigModified = m_modified;
    }
    ConfigScope(const ConfigScope&) = delete;
    ConfigScope& operator=(const ConfigScope&) = delete;

    CMachineData& md() { return *m_data; }

private:
    ConfigGlobalsGuard m_guard;
    CMachineData* m_savedData = g_pMachineData;
    bool m_modified = g_bConfigModified;
    std::unique_ptr<CMachineData> m_data;
};

inline QString Text(int id) { return QString::fromStdU16String(CLangText::GetLangString(id)); }

// Takes the focus away from an in-place editor, as a click elsewhere does.
inline void Leave(QWidget* w)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
}

} // namespace tuning_test
