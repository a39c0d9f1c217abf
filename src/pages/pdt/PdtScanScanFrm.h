#pragma once
// CPdtScanScanFrm: the control-channel hunting thresholds of
// PDT_HUNT_PARAM_DATA (m_PdtScanSettings.hunting). Three groups of levels,
// times and margins, each switched on by its check box; on DMR Tier III the
// third group shows only its margin and the channel plan list is offered.
// The third group's margin lives twice in the block (byte 14 for Tier III,
// byte 21 for PDT): the page shows its family's byte and writes both.
// Declared as data (kPage; the class only names it); it writes the block
// only where the configuration carries the trunking tables.
#include "pages/base/FormPage.h"

// The enable rule of the three groups, from their check boxes.
struct HUNT_VIEW
{
    bool groupA = false;
    bool groupB = false;
    bool extraChecked = false; // the extra level's check box of group B
    bool extraEnabled = false; // its check box
    bool extraLevel = false;   // its level
    bool groupC = false;       // the level, time, margin and count of group C
};
HUNT_VIEW HuntView(bool aOn, bool bOn, bool extraOn, bool cOn, bool tierThree);

class CPdtScanScanFrm : public CFormPage
{
    Q_OBJECT
public:
    static constexpr int kIdChoiceGroup = 1914;
    static constexpr int kIdChoice = 1911;
    static constexpr int kIdChoiceLabel = 1897;
    static constexpr int kIdPlan = 3726;
    static constexpr int kIdPlanLabel = 3725;
    static constexpr int kIdGroupA = 1915;
    static constexpr int kIdGroupB = 1917;
    static constexpr int kIdGroupC = 1916;
    static constexpr int kIdAOn = 1919;
    static constexpr int kIdALevel = 1906;
    static constexpr int kIdATime = 1909;
    static constexpr int kIdAMargin = 1913;
    static constexpr int kIdASecondLevel = 1921;
    static constexpr int kIdBOn = 1929;
    static constexpr int kIdBLevel = 1931;
    static constexpr int kIdBTime = 1934;
    static constexpr int kIdBMargin = 1948;
    static constexpr int kIdBExtraOn = 1943;
    static constexpr int kIdBExtraLevel = 1945;
    static constexpr int kIdCOn = 1922;
    static constexpr int kIdCLevel = 1924;
    static constexpr int kIdCTime = 1927;
    static constexpr int kIdCMargin = 1938;
    static constexpr int kIdCCount = 1941;
    static constexpr int kIdHelp = 1040;

    static const FORM_PAGE kPage;

    explicit CPdtScanScanFrm(QWidget* parent = nullptr) : CFormPage(kPage, parent) { setObjectName(QString::fromLatin1(staticMetaObject.className())); }
};
