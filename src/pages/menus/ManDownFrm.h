#pragma once
// CManDownFrm: the man-down alarm of MAN_DOWN_DATA (bytes 6 to 12; the
// lone-worker bytes 0 to 5 belong to other pages and are never written
// here). One form over the record; the second stage is offered where the
// capability row has manDownStage2 and otherwise hidden, its bytes written
// back as they were loaded. Declared as data (kPage; the class only names it).
#include "model/Records.h"
#include "pages/base/FormPage.h"

// The rule: each switch enables the controls it governs.
struct MAN_DOWN_VIEW
{
    bool timesEnabled = false;  // times 1 and 2 and the trigger list
    bool stage2Enabled = false; // the second-stage times
};
inline MAN_DOWN_VIEW ManDownView(bool manDownOn, bool stage2On)
{
    return {manDownOn, stage2On};
}
// The trigger value shown for a stored byte: a multiple of 5 in 10..60 is
// itself, anything else shows 30.
inline int ManDownShownTrigger(int stored)
{
    return stored >= 10 && stored <= 60 && stored % 5 == 0 ? stored : 30;
}

class CManDownFrm : public CFormPage
{
    Q_OBJECT
public:
    static constexpr int kIdEnabled = 1879;
    static constexpr int kIdTime1 = 1170;
    static constexpr int kIdTime1Spin = 1171;
    static constexpr int kIdTime1Label = 1169;
    static constexpr int kIdTime2 = 1173;
    static constexpr int kIdTime2Spin = 1174;
    static constexpr int kIdTime2Label = 1172;
    static constexpr int kIdTrigger = 1952;
    static constexpr int kIdTriggerLabel = 1938;
    static constexpr int kIdStage2 = 3524;
    static constexpr int kIdStage2Time1 = 1175;
    static constexpr int kIdStage2Time1Spin = 1176;
    static constexpr int kIdStage2Time1Label = 1179;
    static constexpr int kIdStage2Time2 = 1177;
    static constexpr int kIdStage2Time2Spin = 1178;
    static constexpr int kIdStage2Time2Label = 1180;
    static constexpr int kIdGroup = 3612;
    static constexpr int kIdStage2Group = 3720;
    static constexpr int kIdOk = 1894;
    static constexpr int kIdHelp = 1043;

    static const FORM_PAGE kPage;

    explicit CManDownFrm(QWidget* parent = nullptr) : CFormPage(kPage, parent) { setObjectName(QString::fromLatin1(staticMetaObject.className())); }
};
