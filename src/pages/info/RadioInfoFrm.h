#pragma once
// CRadioInfoFrm: the radio information page. It shows the configuration's
// radio information record; only its eight option flags can be changed, and
// only with the marker file "SetLanguage.txt" in the program folder. For
// the railway model and the PDT sub-types 18 and 20 the last six flags are
// locked (the configuration holds them 0). The page is one form over
// RADIO_INFO_BLOCK_DATA; the read-only rows are never stored.
#include "model/Records.h"
#include "pages/base/PageForm.h"
#include "shell/PageBase.h"

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class CRadioInfoFrm : public CPageBase, public IFormPage
{
    Q_OBJECT
public:
    // Boxes.
    static constexpr int kIdIdentity = 1023;
    static constexpr int kIdIdentityCode = 1032;
    static constexpr int kIdFirmwareVersion = 1028;
    static constexpr int kIdSoftwareVersion = 1031;
    static constexpr int kIdFileName = 1033;
    static constexpr int kIdProgramTime = 1035;
    // Lists.
    static constexpr int kIdVariant = 1335;
    static constexpr int kIdRadioType = 1331;
    static constexpr int kIdDisplay = 1336;
    static constexpr int kIdInterface = 1332;
    static constexpr int kIdPositioning = 1334;
    // Buttons.
    static constexpr int kIdOk = 1066;
    static constexpr int kIdHelp = 1043;
    // The option check boxes, in the order of the record's flags.
    static constexpr std::array<int, 8> kOptionIds = {1283, 1284, 1981, 1982, 1983, 1984, 3488, 3517};

    explicit CRadioInfoFrm(QWidget* parent = nullptr);
    ~CRadioInfoFrm() override;

    // Each option flag becomes 1 when its box is checked, else 0.
    void StoreOptionFlags();
    void StoreControls() override { StoreOptionFlags(); }
    std::vector<Bound> PageForms() override;

    QLineEdit* Box(int id) const;
    QComboBox* List(int id) const;
    QCheckBox* OptionBox(int index) const;
    QPushButton* OkButton() const { return m_pOk; }
    QPushButton* HelpButton() const { return m_pHelp; }

    // The rows of the page's form.
    static FormPageRows<RADIO_INFO_BLOCK_DATA> FormRows();

protected:
    void OnInitialUpdate() override;

private:
    void InitControls();

    std::unique_ptr<CPageForm<RADIO_INFO_BLOCK_DATA>> m_pForm;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pHelp = nullptr;
};
