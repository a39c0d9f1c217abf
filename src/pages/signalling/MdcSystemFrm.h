#pragma once
// CMdcSystemFrm: the eight MDC1200 systems as the tabs of one page of tabs
// (CFormPagerPage without paging controls, tab control 1002) over one form.
// At least one system stays in use (text 940). Switching a system on writes
// its start values, switching it off empties it; either way the contacts,
// short and status messages of that system move to the first system in use
// and the open pages that show them reload. The identities are typed as
// hexadecimal and brought into range when their box is left.
#include "pages/base/FormPagerPage.h"

#include <vector>

class CMdcSystemFrm : public CFormPagerPage
{
    Q_OBJECT
public:
    static constexpr int kIdTabs = 1002;
    static constexpr int kIdPrimaryId = 1239;
    static constexpr int kIdSecondaryId = 1240;
    static constexpr int kIdPttIdMode = 1067;
    static constexpr int kIdPttFlag = 1284;
    static constexpr int kIdToneFlag = 1285;   // hidden
    static constexpr int kIdIdFlag = 1286;
    static constexpr int kIdPttFlag2 = 1287;   // hidden
    static constexpr int kIdIdentity1 = 1004;
    static constexpr int kIdIdentity2 = 1331;
    static constexpr int kIdChoiceA = 1068;
    static constexpr int kIdChoiceB = 1069;
    static constexpr int kIdOption1 = 1290;
    static constexpr int kIdOption2 = 1291;
    static constexpr int kIdOption3 = 1292;
    static constexpr int kIdExtra1 = 1294;
    static constexpr int kIdExtra2 = 1295;
    static constexpr int kIdExtra3 = 1296;
    static constexpr int kIdExtra4 = 1297;
    static constexpr int kIdHiddenFlag1 = 1298;  // hidden
    static constexpr int kIdHiddenChoice = 1070; // hidden
    static constexpr int kIdDelay1 = 1244;
    static constexpr int kIdCount1 = 1245;
    static constexpr int kIdHiddenDelay = 1246;  // hidden
    static constexpr int kIdDelay2 = 1247;
    static constexpr int kIdDelay3 = 1248;
    static constexpr int kIdDuration = 1249;
    static constexpr int kIdChoiceC = 1071;
    static constexpr int kIdOption4 = 1299;
    static constexpr int kIdToneFrequency = 1072; // hidden
    static constexpr int kIdHiddenFlag2 = 1300;   // hidden
    static constexpr int kIdPeriod1 = 1029;
    static constexpr int kIdPeriod2 = 1251;
    static constexpr int kIdDosDelay = 1242;      // hidden
    static constexpr int kIdDosCoast = 1243;      // hidden
    static constexpr int kIdRttDelay = 1252;      // hidden
    static constexpr int kIdRttValue = 1253;      // hidden
    static constexpr int kIdOptionsFrame = 1018;
    static constexpr int kIdRemoteFrame = 1019;
    static constexpr int kIdTimingFrame = 1037;
    static constexpr int kIdAlertFrame = 1036;
    static constexpr int kIdDosFrame = 1034;
    static constexpr int kIdRttFrame = 1035;
    static constexpr int kIdOk = 1066;
    static constexpr int kIdCancel = 1088;
    static constexpr int kIdHelp = 1040;

    CMdcSystemFrm();

    static std::vector<FORM_FIELD_DATA> FormRows();

    void StoreControls() override;

protected:
    void OnInitialUpdate() override;
    void BuildFrames(QVBoxLayout* top) override;
    void AfterLoad(int index) override;
    void AfterSwitch(int index, bool on) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void NormaliseIdentity(int id);
};
