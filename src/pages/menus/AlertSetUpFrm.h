#pragma once
// CAlertSetUpFrm: the alert tone options of ALERT_TONE_DATA (its first seven
// bytes) and the no-service tone interval of the general settings. One form
// over the alert record and one over the general settings for the interval,
// whose box has a list spin ("0", "5" .. "3600") and is shown for the models
// whose capability row offers it. The rules are AlertSetupRules.h.
#include "model/Records.h"
#include "pages/base/PageForm.h"
#include "pages/menus/AlertSetupRules.h"
#include "shell/PageBase.h"

#include <memory>

class CSubSpin;
class QLineEdit;

class CAlertSetUpFrm : public CPageBase, public IFormPage
{
    Q_OBJECT
public:
    static constexpr int kIdTonesOff = 1283;
    static constexpr int kIdOptionA = 1284;
    static constexpr int kIdChoice = 1205;
    static constexpr int kIdChoiceLabel = 1206;
    static constexpr int kIdOptionB = 1285;
    static constexpr int kIdOptionC = 1207;
    static constexpr int kIdLevel = 1209;
    static constexpr int kIdLevelSpin = 1210;
    static constexpr int kIdLevelLabel = 1208;
    static constexpr int kIdInterval = 1211;
    static constexpr int kIdIntervalSpin = 1212;
    static constexpr int kIdIntervalLabel = 1213;
    static constexpr int kIdNoService = 1214;
    static constexpr int kIdNoServiceSpin = 1215;
    static constexpr int kIdNoServiceLabel = 1216;
    static constexpr int kIdGroup = 1919;
    static constexpr int kIdOk = 1066;
    static constexpr int kIdCancel = 1088;
    static constexpr int kIdHelp = 1043;

    explicit CAlertSetUpFrm(QWidget* parent = nullptr);
    ~CAlertSetUpFrm() override;

    void StoreControls() override;
    std::vector<Bound> PageForms() override;
    QLineEdit* NoServiceEdit() const { return m_pNoService; }

protected:
    void OnInitialUpdate() override;

private:
    void BuildControls();
    void ApplyRules(bool masterSwitch);
    ALERT_SETUP_STATE ReadState() const;

    std::unique_ptr<CPageForm<ALERT_TONE_DATA>> m_pForm;
    // The no-service tone interval (a field of the general settings).
    std::unique_ptr<CPageForm<GENERAL_SETTINGS_DATA>> m_pNoServiceForm;
    QLineEdit* m_pNoService = nullptr;
    CSubSpin* m_pNoServiceSpin = nullptr;
};
