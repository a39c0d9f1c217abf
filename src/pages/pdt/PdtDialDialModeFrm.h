#pragma once
// CPdtDialDialModeFrm: the dial mode and the own number of a trunking radio
// (PDT_DIAL_MODE_DATA), with the two area numbers on PDT models and the
// radio ID display on DMR Tier III models. A new dial mode resets the PDT
// contacts, group lists, monitor groups and group-list order, and under the
// PDT protocol a change to MPT 1343 numbering forces the DMR protocol.
#include "model/ModelChanges.h"
#include "pages/pdt/PdtPageBase.h"

class CSubSpin;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

class CPdtDialDialModeFrm : public CPdtPageBase
{
    Q_OBJECT
public:
    static constexpr int kIdGroup = 1918;
    static constexpr int kIdOwnLabel = 1929;
    static constexpr int kIdOwn = 1931;
    static constexpr int kIdModeLabel = 1930;
    static constexpr int kIdMode = 1933;
    static constexpr int kIdArea1Label = 3583;
    static constexpr int kIdArea1 = 3587;
    static constexpr int kIdArea1Spin = 3585;
    static constexpr int kIdArea2Label = 3584;
    static constexpr int kIdArea2 = 1386;
    static constexpr int kIdArea2Spin = 3586;
    static constexpr int kIdRadioIdLabel = 1932;
    static constexpr int kIdRadioId = 3582;

    explicit CPdtDialDialModeFrm(QWidget* parent = nullptr);
    ~CPdtDialDialModeFrm() override;

    void StoreControls() override;
    // Checks and stores the typed own number; the radio ID follows it under
    // the PDT protocol (not in MPT 1343 numbering).
    void CommitOwnNumber();
    void OnDialModeChange();
    // Shows the stored own number again (the signalling page changed it).
    void ShowOwnNumber();

protected:
    void OnInitialUpdate() override;

private:
    void CommitOwnNumber(bool typed);
    void ShowRadioId();

    QComboBox* m_pMode = nullptr;
    QLineEdit* m_pOwn = nullptr;
    QLineEdit* m_pArea1 = nullptr;
    QLineEdit* m_pArea2 = nullptr;
    CSubSpin* m_pSpin1 = nullptr;
    CSubSpin* m_pSpin2 = nullptr;
    QLabel* m_pRadioId = nullptr;
    bool m_bLoading = false;
    // What the boxes showed when the page loaded or last stored: a field is
    // written only when the user changed its box since.
    void RememberShown();
    QString m_ShownOwn;
    int m_nShownMode = -1;
    int m_nModeIndex = -1;  // the dial mode entry the list last showed
    QString m_ShownArea1;
    QString m_ShownArea2;

private:
    CModelChanges::Watch m_tablesWatch;  // last: ends first
};
