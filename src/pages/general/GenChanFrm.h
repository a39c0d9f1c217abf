#pragma once
// CGenChanFrm: the zone and channel the radio takes at power-on: pairs A and
// B, switched by the mode list, and a third pair that is always open. Each
// pair is a zone in use and one of its channels. Changing the mode clears
// pairs A and B; the same channel (by its shown name) in pairs A and B is
// refused; zone 3 chosen selects its first channel, channel 3 set to none sets
// zone 3 to none. Every store writes a pair without a channel with no zone,
// and a pair the page shows as none (zone not in use, or a channel its zone
// no longer holds) as none (ZoneChoiceRules::RepairPairs). The zone page and
// the channel list pages refill the lists (RefillZoneCombos).
#include "model/ModelChanges.h"
#include "pages/general/GeneralPage.h"

class QComboBox;

class CGenChanFrm : public CGeneralPage
{
    Q_OBJECT
public:
    static constexpr int kIdFrame = 1906;
    static constexpr int kIdMode = 1072;
    static constexpr int kIdModeLabel = 1065;
    static constexpr int kIdZoneA = 1075;
    static constexpr int kIdZoneALabel = 1068;
    static constexpr int kIdChannelA = 1026;
    static constexpr int kIdChannelALabel = 1028;
    static constexpr int kIdZoneB = 1031;
    static constexpr int kIdZoneBLabel = 1070;
    static constexpr int kIdChannelB = 1077;
    static constexpr int kIdChannelBLabel = 1071;
    static constexpr int kIdZone3 = 1037;
    static constexpr int kIdZone3Label = 1038;
    static constexpr int kIdChannel3 = 1039;
    static constexpr int kIdChannel3Label = 1040;
    static constexpr int kIdHiddenFlag = 1064;
    static constexpr int kIdHiddenNumber = 1073;
    static constexpr int kIdHiddenNumberSpin = 1074;
    static constexpr int kIdHiddenNumberLabel = 1066;

    explicit CGenChanFrm(QWidget* parent = nullptr);
    static FormPageRows<GENERAL_SETTINGS_DATA> FormRows();

    // Fills the zone and channel lists again and selects the record's choices.
    void RefillZoneCombos();

protected:
    void OnInitialUpdate() override;
    void ApplyRules(int changedId) override;
    void AfterStore() override;

private:
    QComboBox* Combo(int id) const;
    // Selects the record's zones and fills and selects their channels; a
    // pair whose channel its zone does not hold shows no zone and no
    // channel, as a store writes it.
    void SelectStoredChoices();
    void FillChannels(int zoneId, int channelId);
    // The same channel chosen in both pairs: undone with a message.
    void CheckPairConflict(int zoneId, int channelId, int otherChannelId, int& lastAccepted);

    int m_LastChannelA = 0xFFFF;
    int m_LastChannelB = 0xFFFF;
    CModelChanges::Watch m_tablesWatch;  // last: ends first
};
