#pragma once
// CGenLcdFrm: the radio's display: backlight mode and time (the time counts
// only with the second mode), brightness, the display option and the power-on
// text with its switch (8 characters in the PDT sub-types 18 and 20, else 16).
// Further display values are kept by hidden controls. The hidden language
// list shows the radio's language code but never writes it: the language page
// owns the code.
#include "pages/general/GeneralPage.h"

class CGenLcdFrm : public CGeneralPage
{
    Q_OBJECT
public:
    static constexpr int kIdFrame = 1900;
    static constexpr int kIdOption = 1869;
    static constexpr int kIdBacklightMode = 1030;
    static constexpr int kIdBacklightModeLabel = 1019;
    static constexpr int kIdBacklightTime = 1033;
    static constexpr int kIdBacklightTimeLabel = 1050;
    static constexpr int kIdBrightness = 1032;
    static constexpr int kIdBrightnessLabel = 1052;
    static constexpr int kIdPowerOnTextOn = 3793;
    static constexpr int kIdPowerOnText = 1145;
    static constexpr int kIdPowerOnTextLabel = 1054;
    static constexpr int kIdDisplayMode = 1063;
    static constexpr int kIdDisplayModeLabel = 1016;
    static constexpr int kIdMainDisplay = 1029;
    static constexpr int kIdMainDisplayLabel = 1053;
    static constexpr int kIdSubDisplay = 1031;
    static constexpr int kIdSubDisplayLabel = 1051;
    static constexpr int kIdMenuTime = 1034;
    static constexpr int kIdMenuTimeLabel = 1049;
    static constexpr int kIdCustomScreen = 1055;
    static constexpr int kIdBitmapFile = 1036;
    static constexpr int kIdLanguage = 1333;
    static constexpr int kIdLanguageLabel = 1037;

    explicit CGenLcdFrm(QWidget* parent = nullptr);
    // The rows for a radio of sub-type subType (its power-on text's wording).
    static FormPageRows<GENERAL_SETTINGS_DATA> FormRows(int subType);

protected:
    void OnInitialUpdate() override;
    void ApplyRules(int changedId) override;
    // A stored backlight time the list does not offer is written as the "30" it shows.
    void AfterStore() override;
};
