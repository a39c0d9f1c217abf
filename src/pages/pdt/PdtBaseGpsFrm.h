#pragma once
// The trunking positioning page: a form over PDT_GPS_DATA in one of two
// layouts, Tier III (value and report format) or PDT (time and distance
// intervals, condition, GPS mode); the other layout's controls stay hidden
// and their bytes go back as they came. The reporting time interval is an
// edit of codes 0..127 with arrows that stop at both ends; every change of
// its text stores the code at once and shows its seconds. A time zone index
// the list lacks shows none and is written as 0xFF. Byte 0 belongs to the
// configuration model and is never written here.
#include "model/Records.h"
#include "pages/base/PageForm.h"
#include "pages/pdt/PdtPageBase.h"

#include <memory>
#include <vector>

class CSubSpin;
class QLabel;
class QLineEdit;

class CPdtBaseGpsFrm : public CRecordFormPage<CPdtPageBase, PDT_GPS_DATA>
{
    Q_OBJECT
public:
    static constexpr int kIdTimeZone = 1963;
    static constexpr int kIdTimeZoneLabel = 1961;
    static constexpr int kIdValue = 1964;
    static constexpr int kIdValueSpin = 1960;
    static constexpr int kIdValueLabel = 1962;
    static constexpr int kIdSwitch = 1948;
    static constexpr int kIdNumber = 2057;
    static constexpr int kIdNumberLabel = 2056;
    static constexpr int kIdFormat = 1977;
    static constexpr int kIdFormatLabel = 1978;
    static constexpr int kIdCondition = 3740;
    static constexpr int kIdConditionLabel = 3746;
    static constexpr int kIdInterval = 3743;
    static constexpr int kIdIntervalSpin = 3744;
    static constexpr int kIdIntervalText = 3747;
    static constexpr int kIdIntervalLabel = 3742;
    static constexpr int kIdDistance = 3741;
    static constexpr int kIdDistanceLabel = 1449;
    static constexpr int kIdMode = 2004;
    static constexpr int kIdModeLabel = 3491;
    static constexpr int kIdGroup = 1910;
    static constexpr int kIdHelp = 1040;

    explicit CPdtBaseGpsFrm(QWidget* parent = nullptr);
    ~CPdtBaseGpsFrm() override;

    void StoreControls() override;

    QLineEdit* IntervalEdit() const { return m_pInterval; }
    CSubSpin* IntervalSpin() const { return m_pIntervalSpin; }
    QLabel* IntervalText() const { return m_pIntervalText; }

protected:
    void OnInitialUpdate() override;

private:
    FormPageRows<PDT_GPS_DATA> Rows() const;
    void OnIntervalChange();
    void OnIntervalLeft();
    void StepInterval(int delta);

    QLineEdit* m_pInterval = nullptr;
    CSubSpin* m_pIntervalSpin = nullptr;
    QLabel* m_pIntervalText = nullptr;
    QLabel* m_pIntervalLabel = nullptr;
    QString m_IntervalLastGood;
};
