#pragma once
// CCommonSet: the repeater's common settings (SECTION_COMMON and the FSK
// deviation of SECTION_CHN): base-station id, alias, work mode, hang times,
// vocoder, the access-id range, the FSK deviation and the network time
// synchronisation with its time zone. Every change the user makes is stored
// into the repeater document; what the page showed unchanged is not written
// again. Its rows are a page form in fixed placement; rows hidden by the
// modules close up by the amounts CommonSetRules gives.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pages/base/PageForm.h"
#include "pages/repeater/CommonSetRules.h"
#include "shell/PageBase.h"
#include "shell/RepeaterPages.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class CSubSpin;

// What the page shows, as the document holds it.
struct COMMON_SET_DATA
{
    std::int32_t language = 0;
    std::uint32_t bsId = 0;
    std::u16string softVersion;
    std::int32_t hang[5] = {};  // group, private, emergency, call, SIT
    std::uint32_t coef = CommonSetRules::kCoefDefault;
    std::uint32_t minMsid = 0;
    std::uint32_t maxMsid = 0;
    std::u16string alias;
    std::int32_t syncEnable = 0;
    std::uint32_t period = 0;
    int zoneIndex = -1;
    int workMode = -1;
    int vocoder = -1;
    bool operator==(const COMMON_SET_DATA&) const = default;
};

class CCommonSet : public CPageBase, public IRepeaterPage
{
    Q_OBJECT
public:
    enum : int
    {
        kIdBsId = 3000,          // label 3237
        kIdAlias = 3245,         // label 3246
        kIdWorkMode = 3006,      // label 3238
        kIdGroupHang = 3002,     // spin 3043, label 3240
        kIdPrivateHang = 3003,   // spin 3046, label 3241
        kIdEmergencyHang = 3004, // spin 3047, label 3242
        kIdCallHang = 3005,      // spin 3048, label 3243
        kIdVocoder = 3007,       // label 3244
        kIdMinMsid = 3602,       // label 3601
        kIdMaxMsid = 1006,       // label 3603
        kIdFsk = 3265,           // spin 3256, label 3257
        kIdTimeSync = 3606,
        kIdPeriod = 3609,        // spin 3607, label 3608
        kIdTimeZone = 3611,      // label 3610
        kIdSoftVersion = 3235,   // label 3236, never shown
        kIdSit = 3258,           // spin 3259, label 3260, never shown
        kIdLanguage = 3001,      // label 3239, never shown
        kIdGroupHangSpin = 3043,
        kIdPrivateHangSpin = 3046,
        kIdEmergencyHangSpin = 3047,
        kIdCallHangSpin = 3048,
        kIdFskSpin = 3256,
        kIdPeriodSpin = 3607,
        kIdSitSpin = 3259,
        kIdVocoderLabel = 3244,
        kIdMinMsidLabel = 3601,
        kIdMaxMsidLabel = 3603,
        kIdFskLabel = 3257,
        kIdHelp = 1043,
        kIdClose = 1066,
    };

    CCommonSet();
    ~CCommonSet() override;

    // IRepeaterPage: the main frame's store (a call hang time below 500 is
    // raised to 500 first) and load.
    bool StoreRepeaterPage() override;
    void ReloadRepeaterPage() override;
    void StoreControls() override;

    // Stores the controls; false, writing nothing, while the base-station id
    // box is not visible. frameRequest: the main frame's store.
    bool Store(bool frameRequest);
    const std::vector<TIME_ZONE_ENTRY_DATA>& Zones() const { return m_Zones; }

protected:
    void OnInitialUpdate() override;

private:
    void Load(bool opening);
    void BuildControls();
    void ApplyModuleLayout();
    void OnTextChanged(int id);
    void OnArrow(int id, bool up);
    void OnSyncClicked();
    void EnableSync();
    bool CorrectRanges();
    COMMON_SET_DATA ReadControls() const;
    void WriteChanged(const COMMON_SET_DATA& now);

    QLineEdit* Edit(int id) const;
    QComboBox* Combo(int id) const;

    std::unique_ptr<CPageForm<COMMON_SET_DATA>> m_pForm;
    std::vector<TIME_ZONE_ENTRY_DATA> m_Zones;
    COMMON_SET_DATA m_Shown;
    bool m_bAddPdt = false;
    bool m_bLoading = false;
    bool m_bStoring = false;
    // The work mode and vocoder shown as entry 1 for a stored value other
    // than 0 and 1, written by the next store.
    bool m_bWriteWorkMode = false;
    bool m_bWriteVocoder = false;
    bool m_bWriteSync = false;
};
