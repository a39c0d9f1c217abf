#pragma once
// CUserDefSys5TFrm edits the two user-defined 5-tone tone tables.
#include "model/Records.h"
#include "pages/base/PageForm.h"
#include "shell/PageBase.h"

#include <memory>
#include <vector>

class CSubTabCtrl;

class CUserDefSys5TFrm : public CPageBase, public IFormPage
{
    Q_OBJECT

public:
    static constexpr int kIdTabs = 1006;
    static constexpr int kIdTiming1 = 1386;
    static constexpr int kIdTiming2 = 1387;
    static constexpr int kIdTiming3 = 1388;
    static constexpr int kIdOk = 1066;
    static constexpr int kIdHelp = 1043;
    // The frequency edits of symbols 0..9, A..F (their spins follow the
    // table of ids in FrequencySpinIds).
    static const int kFrequencyIds[16];
    static const int kFrequencySpinIds[16];

    explicit CUserDefSys5TFrm(QWidget* parent = nullptr);
    ~CUserDefSys5TFrm() override;

    CSubTabCtrl* Tabs() const { return m_pTabs; }
    int Current() const { return m_nCurrent; }
    static std::vector<FORM_FIELD_DATA> FormRows();

    void StoreControls() override;
    std::vector<Bound> PageForms() override;

protected:
    void OnInitialUpdate() override;

private:
    std::unique_ptr<CPageForm<USER_FIVE_TONE_SYSTEM_DATA>> m_pForm;
    CSubTabCtrl* m_pTabs = nullptr;
    int m_nCurrent = 0;
};
