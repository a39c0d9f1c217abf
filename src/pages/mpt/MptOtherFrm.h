#pragma once
// CMptOtherFrm: the personality of the MPT1327 system in the working set:
// dial scheme ("Zep" or MPT 1343), fleet size, the own number parts, the own
// ID, the chosen group contact and the options (m_MptWork.parameters,
// numbering and options). A number that breaks its rule is replaced by the
// field's last valid value without a message; edit 1942 refuses a value
// outside 0..65535 with a message. A user change of the dial scheme or the
// fleet size closes the pages of the tables it rebuilds (contacts, dial
// scheme, MPT 1343 scheme) and rebuilds them without a question; loading
// the page rebuilds nothing. The range corrections the page shows on loading
// are stored at every store (MptOtherRules::RepairBlocks), as is what a list
// shows for a value it lacks. Under MPT 1343 own number parts that one
// 32-bit number cannot hold take the prefix 200 (then the default ident), so
// that the boxes show what a store keeps. Rules: MptOtherRules.
#include "model/Records.h"
#include "pages/base/PageForm.h"
#include "pages/mpt/MptOtherRules.h"
#include "model/ModelChanges.h"
#include "pages/pdt/PdtPageBase.h"

#include <memory>

class QComboBox;
class QLineEdit;

class CMptOtherFrm : public CPdtPageBase, public IFormPage
{
    Q_OBJECT
public:
    // Parameter block.
    static constexpr int kIdCompandor = 1356;
    static constexpr int kIdScrambler = 3645;
    static constexpr int kIdEmphasis = 1424;
    static constexpr int kIdTierThree = 3524;
    static constexpr int kIdValue = 1942;
    static constexpr int kIdPrefix = 1933;
    static constexpr int kIdFirstField = 1935;
    static constexpr int kIdFirstSpin = 3650;
    static constexpr int kIdSecondField = 1937;
    static constexpr int kIdSecondSpin = 3664;
    static constexpr int kIdSecondLabel = 1936;
    static constexpr int kIdIdent = 1939;
    static constexpr int kIdGroupContact = 3480;
    // Numbering block.
    static constexpr int kIdOwnId = 1946;
    static constexpr int kIdOwnIdLabel = 1947;
    static constexpr int kIdFleetSize = 1999;
    static constexpr int kIdScheme = 1998;
    // Options block.
    static constexpr int kIdOwnIdLock = 3643;
    static constexpr int kIdCallChoice = 3483;
    static constexpr int kIdOption = 3641;
    static constexpr int kIdFoacsu = 3642;
    static constexpr int kIdHelp = 1043;

    explicit CMptOtherFrm(QWidget* parent = nullptr);
    ~CMptOtherFrm() override;

    // The page's reload operation (the contacts page and the dial scheme
    // page call it through the page host).

    void LoadControls();
    void StoreControls() override;
    std::vector<Bound> PageForms() override;

    void OnDialSchemeChange();
    void OnFleetSizeChange();
    void OnOwnIdOptionClick();
    void OnPrefixKillFocus();
    void OnFirstFieldKillFocus();
    void OnSecondFieldKillFocus();
    void OnIdentKillFocus();
    void OnOwnIdKillFocus();

    const MptOtherRules::ZEP_LISTS_DATA& ZepLists() const { return m_Zep; }

protected:
    void OnInitialUpdate() override;

private:
    void InitControls();
    void SetZepSpinRanges();
    void FillGroupContactCombo();
    void MakeMptContactsAnew();
    bool IsMpt1343() const;
    bool ThreeDigit() const;
    QLineEdit* EditOf(int id) const;

    std::unique_ptr<CPageForm<MPT_PARAM_DATA>> m_pParamForm;
    // The own number's three edits, over the whole system: under MPT 1343
    // they hold the numbering block's own number, else the "Zep" parts.
    std::unique_ptr<CPageForm<MPT_SYSTEM_DATA>> m_pOwnForm;
    std::unique_ptr<CPageForm<MPT_NUMBERING_DATA>> m_pNumberingForm;
    std::unique_ptr<CPageForm<MPT_EXTRA_PARAM_DATA>> m_pOptionsForm;
    MptOtherRules::ZEP_LISTS_DATA m_Zep;
    QString m_LastPrefix, m_LastFirst, m_LastSecond, m_LastIdent, m_LastOwnId;
    bool m_bLoading = false;
    // The three blocks as the controls stand for them, over the stored ones.
    struct SHOWN_BLOCKS_DATA
    {
        MPT_EXTRA_PARAM_DATA options;
        MPT_PARAM_DATA parameters;
        MPT_NUMBERING_DATA numbering;
    };
    SHOWN_BLOCKS_DATA ShownBlocks(const MPT_SYSTEM_DATA& w) const;
    // What the controls stood for when loaded or last stored: while they
    // still do, the blocks keep their bytes (values the controls cannot show,
    // numbers the rules would replace).
    bool m_bShownValid = false;
    SHOWN_BLOCKS_DATA m_Shown{};
    CModelChanges::Watch m_tablesWatch;  // last: ends first
};
