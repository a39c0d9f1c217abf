#pragma once
// CPhoneSystemFrm: the phone systems page. The 16 phone systems of the
// configuration are shown eight at a time as tabs (CRecordPager); the in-use
// check switches the shown system in or out of use. At least one system stays
// in use (message 940); a system taken out of use is cleared from every
// channel that names it.
#include "pages/base/RecordPager.h"
#include "shell/PageBase.h"

class CSubEdit;
class CSubSpin;
class QLineEdit;
class QPushButton;

class CPhoneSystemFrm : public CPageBase, public IRecordPagerHost
{
    Q_OBJECT

public:
    CPhoneSystemFrm();
    ~CPhoneSystemFrm() override;

    CRecordPager* Pager() const { return m_pPager; }
    template <typename T>
    T* Ctl(int id) const
    {
        return findChild<T*>(QString::number(id));
    }

    void StoreControls() override;

    // The page's starting values of a system switched on.
    static constexpr int kStartGateway = 999;
    static constexpr int kStartInitialDelay = 500;
    static constexpr int kStartDuration = 300;
    static constexpr int kStartInterval = 100;
    static constexpr int kStartPause = 2000;

    // IRecordPagerHost
    int PagerRecordCount() const override;
    bool PagerRecordInUse(int index) const override;
    QString PagerTabCaption(int index) const override;
    void PagerStoreRecord(int index) override;
    void PagerLoadRecord(int index) override;
    bool PagerInUseClicked(int index, bool checked) override;

protected:
    void OnInitialUpdate() override;

private:
    void EnableBoxes(bool enable);

    CRecordPager* m_pPager = nullptr;
    CSubEdit* m_pVisit = nullptr;
    CSubEdit* m_pBreak = nullptr;
    QLineEdit* m_pNumbers[5] = {};
    CSubSpin* m_pSpins[5] = {};
};
