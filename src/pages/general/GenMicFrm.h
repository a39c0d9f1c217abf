#pragma once
// CGenMicFrm: four microphone levels and, on the mobile models, the
// microphone source. Portables show a level as the stored byte - 42 (-42..20
// in whole steps); the mobile models as (byte - 42) / 2 (0..31 in half steps),
// with their own labels. The two hidden lists and check boxes keep their
// fields. Declared as data (kPage; the class only names it).
#include "pages/general/GeneralPage.h"

class CGenMicFrm : public CGeneralPage
{
    Q_OBJECT
public:
    static constexpr int kIdFrame = 1902;
    static constexpr int kIdGain1 = 1095;
    static constexpr int kIdGain1Spin = 1096;
    static constexpr int kIdGain1Label = 1089;
    static constexpr int kIdGain2 = 1098;
    static constexpr int kIdGain2Spin = 1099;
    static constexpr int kIdGain2Label = 1090;
    static constexpr int kIdGain3 = 1105;
    static constexpr int kIdGain3Spin = 1106;
    static constexpr int kIdGain3Label = 1109;
    static constexpr int kIdGain4 = 1107;
    static constexpr int kIdGain4Spin = 1108;
    static constexpr int kIdGain4Label = 1110;
    static constexpr int kIdSource = 3521;
    static constexpr int kIdSourceLabel = 3522;
    static constexpr int kIdSourceFrame = 3589;
    static constexpr int kIdPtt1 = 1093;
    static constexpr int kIdPtt1Label = 1087;
    static constexpr int kIdPtt2 = 1094;
    static constexpr int kIdPtt2Label = 1088;
    static constexpr int kIdFlag1 = 1091;
    static constexpr int kIdFlag2 = 1092;

    static const FORM_PAGE kPage;

    explicit CGenMicFrm(QWidget* parent = nullptr) : CGeneralPage(kPage, parent) { setObjectName(QString::fromLatin1(staticMetaObject.className())); }
    static FormPageRows<GENERAL_SETTINGS_DATA> FormRows(bool mobile);
    // How a level shows on a portable or a mobile model.
    static FORM_NUMBER LevelNumber(bool mobile);
};
