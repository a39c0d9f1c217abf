#pragma once
// C5TDecodeDefineFrm: the 16 5-tone decode definitions, all on one page of
// tabs. A definition holds up to three symbol codes (CDtmfEdit), a flag for
// each symbol position of each code (only positions the code has can be
// set: the flags of the positions a code lacks show unticked and every store
// writes them 0), its 5-tone system, two acknowledge entries and its options.
#include "model/ModelChanges.h"
#include "model/Records.h"
#include "pages/signalling/FiveTonePageBase.h"

#include <QString>

#include <array>

class CDtmfEdit;

class C5TDecodeDefineFrm : public CFiveTonePageBase
{
    Q_OBJECT

public:
    static constexpr int kIdCodeCount = 1624;
    static constexpr int kIdSystem = 1626;
    static constexpr int kIdListChoice1 = 1614;
    static constexpr int kIdAutoAck1 = 1643;
    static constexpr int kIdAutoAck2 = 1645;
    static constexpr int kIdCodes[3] = {1650, 1007, 1008};
    static constexpr int kIdCodeLabels[3] = {1628, 1630, 1632};
    static constexpr int kIdRowLabels[3] = {1627, 1629, 1631};
    // The position boxes of code c (0..2), position j (0..15): kIdBoxes[c] + j;
    // their number labels kIdPositionLabels[c] + j.
    static constexpr int kIdBoxes[3] = {1283, 1299, 1315};
    static constexpr int kIdPositionLabels[3] = {1654, 1670, 1686};
    static constexpr int kIdOptions[7] = {1634, 1635, 1636, 1637, 1639, 1640, 1641};
    static constexpr int kIdGroup = 1622;
    // Never shown; they carry their fields through show and store.
    static constexpr int kIdOption5 = 1651;
    static constexpr int kIdOption6 = 1638;
    static constexpr int kIdNumberChoice = 1647;  // label 1646
    static constexpr int kIdListChoice2 = 1653;   // label 1652
    static constexpr int kIdTimeChoice = 1386;    // label 1648
    static constexpr int kIdTimeChoiceSpin = 1387;

    explicit C5TDecodeDefineFrm(QWidget* parent = nullptr);
    ~C5TDecodeDefineFrm() override;

    static std::vector<FORM_FIELD_DATA> FormRows();
    CDtmfEdit* CodeEdit(int code) const { return m_Codes.at(static_cast<std::size_t>(code - 1)); }

    // Refills the system and acknowledge lists (writes nothing).
    void RefreshLists();
    // Position boxes of code (1..3) after its text changed.
    void UpdatePositionBoxes(int code);

protected:
    void OnInitialUpdate() override;
    void BuildValues(QGroupBox* group, QGridLayout* grid) override;
    void StartRecord(void* record, int index) override;
    void AfterStore(void* record, int index) override;
    void AfterLoad(int index, bool inUse) override;
    void AfterSwitch(int index, bool on) override;

private:
    void CodeLayout();
    void CodeCountChanged();
    int CodeCount() const;

    std::array<CDtmfEdit*, 3> m_Codes{};
    std::array<QString, 3> m_LoadedCodes; // the codes' texts as loaded
    bool m_bInUse = false;
    CModelChanges::Watch m_tablesWatch;  // last: ends first
};
