#pragma once
// C5TSystemFrm edits the eight 5-tone systems (all on one page of tabs);
// switching a system on or off moves the decode definitions and encode
// sequences that name it to the lowest system in use and refreshes the open
// sequence and definition pages.
#include "model/Records.h"
#include "pages/signalling/FiveTonePageBase.h"

class C5TSystemFrm : public CFiveTonePageBase
{
    Q_OBJECT

public:
    static constexpr int kIdStandard = 1599;
    static constexpr int kIdRepeatTone = 1616;
    static constexpr int kIdGroupTone = 1069;
    static constexpr int kIdGroup = 1930;
    // The tone section, never shown: column Tone1, then Tone2. It carries
    // the tone values of the shown system through show and store.
    static constexpr int kIdToneFrequency[2] = {1620, 1621};
    static constexpr int kIdToneLength[2] = {1622, 1623};
    static constexpr int kIdToneTimeMin[2] = {1624, 1625};
    static constexpr int kIdToneTimeMax[2] = {1626, 1627};
    static constexpr int kIdToneTimes[2] = {1628, 1629};

    explicit C5TSystemFrm(QWidget* parent = nullptr);
    ~C5TSystemFrm() override;

    static std::vector<FORM_FIELD_DATA> FormRows();
    // Runs the refresh of the open sequence and definition pages.
    static void RefreshDependentPages();

protected:
    void OnInitialUpdate() override;
    void StartRecord(void* record, int index) override;
    void AfterStore(void* record, int index) override;
    void AfterSwitch(int index, bool on) override;
    void AfterDeactivate() override;

private:
    void OnChanged(int id);
};
