#pragma once
// The trunking security page: a form over PDT_SECURITY_DATA (the security
// number, check and lock modes, times and counts, the option bits of byte 12)
// with the lock time in an edit beside a list spin, and on Tier III the
// stun/revive authentication switch and its 128-bit key. The key is shown
// masked until "Show key" is checked; it is typed as up to 32 hexadecimal
// digits and completed with "F" when the edit is left. Byte 10, bits 6 and 7
// of byte 12 and bytes 32 to 47 are never written. A lock or authentication
// mode index its list lacks shows none and is written as 0xFF, a look's store
// included. Everything is stored when the page is deactivated.
#include "model/Records.h"
#include "pages/base/PageForm.h"
#include "pages/pdt/PdtPageBase.h"

#include <memory>
#include <vector>

class CSubEdit;
class CSubSpin;
class QCheckBox;
class QLineEdit;

class CPdtBaseSafeFrm : public CRecordFormPage<CPdtPageBase, PDT_SECURITY_DATA>
{
    Q_OBJECT
public:
    static constexpr int kIdNumber = 2011;
    static constexpr int kIdCheckMode = 1129;
    static constexpr int kIdLockMode = 1128;
    static constexpr int kIdAuthMode = 1131;
    static constexpr int kIdAuthModeLabel = 1132;
    static constexpr int kIdCheckTime = 2014;
    static constexpr int kIdCheckCount = 2023;
    static constexpr int kIdRetryCount = 2017;
    static constexpr int kIdRetryTime = 2020;
    static constexpr int kIdWaitTime = 2026;
    static constexpr int kIdLockTime = 2012;
    static constexpr int kIdLockTimeSpin = 2013;
    static constexpr int kIdLockTimeLabel = 2008;
    static constexpr int kIdStunRevive = 1029;
    static constexpr int kIdRemoteCheck = 1339;
    static constexpr int kIdHiddenBit2 = 2010;
    static constexpr int kIdReportResult = 1341;
    static constexpr int kIdRetry = 1340;
    static constexpr int kIdAuthSwitch = 3755;
    static constexpr int kIdKeyLabel = 3756;
    static constexpr int kIdKey = 3757;
    static constexpr int kIdShowKey = 3758;
    static constexpr int kIdGroupMain = 2007;
    static constexpr int kIdGroupOptions = 1992;
    static constexpr int kIdHelp = 1043;

    explicit CPdtBaseSafeFrm(QWidget* parent = nullptr);
    ~CPdtBaseSafeFrm() override;

    void StoreControls() override;

    CSubEdit* KeyEdit() const { return m_pKey; }
    QLineEdit* LockTimeEdit() const { return m_pLockTime; }
    CSubSpin* LockTimeSpin() const { return m_pLockSpin; }

protected:
    void OnInitialUpdate() override;

private:
    FormPageRows<PDT_SECURITY_DATA> Rows() const;
    void LoadControls();
    void ApplyRules();
    void OnKeyLeft();
    void OnLockTimeLeft();
    bool Checked(int id) const;

    QLineEdit* m_pLockTime = nullptr;
    CSubSpin* m_pLockSpin = nullptr;
    CSubEdit* m_pKey = nullptr;
    QString m_LoadedLockTime; // the lock time's text as loaded or last stored
    QString m_LoadedKey;      // the key's text as loaded or last stored
    QCheckBox* m_pShowKey = nullptr;
};
