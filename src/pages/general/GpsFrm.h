#pragma once
// CGpsFrm: the GPS settings: the switch, the time zone, two identifiers, the
// report interval and timed report lists, the distance trigger in hundreds of
// metres with its off state, the positioning mode and the "GPS Save" setting
// where the capability rows offer them. Further values are kept by hidden
// controls; the hidden report format decides the report interval list (from
// 10 s under the ETSI location protocol, else from 6 s).
//
// The distance trigger is a row of text with the page's own arrows (its off
// text and its wrapping steps are the page's rules). The box left as the
// page showed it keeps the stored value (one above 10000 too).
#include "pages/general/GeneralPage.h"

class CGpsFrm : public CGeneralPage
{
    Q_OBJECT
public:
    static constexpr int kIdFrame = 1910;
    static constexpr int kIdHelp = 1046;
    static constexpr int kIdHiddenCheck0 = 1872;
    static constexpr int kIdSwitch = 1948;
    static constexpr int kIdHiddenChecks[6] = {1949, 1950, 1951, 1952, 1953, 1954};
    static constexpr int kIdTimeZone = 1081;
    static constexpr int kIdTimeZoneLabel = 1080;
    static constexpr int kIdRetries = 1874;
    static constexpr int kIdRetriesSpin = 1871;
    static constexpr int kIdRetriesLabel = 1873;
    static constexpr int kIdId1 = 1956;
    static constexpr int kIdId1Label = 1955;
    static constexpr int kIdId2 = 1386;
    static constexpr int kIdId2Label = 1957;
    static constexpr int kIdReportFormat = 1959;
    static constexpr int kIdReportFormatLabel = 1958;
    static constexpr int kIdTimedReport = 1961;
    static constexpr int kIdTimedReportLabel = 1960;
    static constexpr int kIdTrigger = 1963;
    static constexpr int kIdTriggerSpin = 1964;
    static constexpr int kIdTriggerLabel = 1962;
    static constexpr int kIdReportCount = 1966;
    static constexpr int kIdReportCountSpin = 1967;
    static constexpr int kIdReportCountLabel = 1965;
    static constexpr int kIdReportInterval = 1974;
    static constexpr int kIdReportIntervalLabel = 1973;
    static constexpr int kIdReportType = 1069;
    static constexpr int kIdReportTypeLabel = 1968;
    static constexpr int kIdMinimumInterval = 1970;
    static constexpr int kIdMinimumIntervalLabel = 1969;
    static constexpr int kIdReportDelay = 1972;
    static constexpr int kIdReportDelayLabel = 1971;
    static constexpr int kIdModelOption = 1975;
    static constexpr int kIdModelOptionLabel = 1976;
    static constexpr int kIdSave = 3764;
    static constexpr int kIdSaveValue = 1977;
    static constexpr int kIdSaveValueSpin = 1978;
    static constexpr int kIdSaveValueLabel = 1979;

    explicit CGpsFrm(QWidget* parent = nullptr);
    // The rows; etsiLip: the report interval list as the ETSI location protocol counts it.
    static FormPageRows<GENERAL_SETTINGS_DATA> FormRows(bool etsiLip);

protected:
    void OnInitialUpdate() override;
    void ApplyRules(int changedId) override;

private:
    // The trigger's rules: what leaving its box and stepping it show.
    void LeaveTrigger();
    void StepTrigger(bool up);
    void FillReportIntervals(bool etsiLip);
    void LeaveId(int id);

    int m_ReportFormat = -1;
};
