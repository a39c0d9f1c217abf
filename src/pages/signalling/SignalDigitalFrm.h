#pragma once
// CSignalDigitalFrm: the digital signalling settings: the radio's own ID,
// the digital protocol (DMR or PDT) of the PDT-capable models, the GPS mode,
// the kill decode, five time settings, the private message retry timer and
// the option boxes and lists. Two forms: one over the digital signalling
// record, one over the general settings bytes the page edits. The layout
// follows the model's capability row (SignalDigitalRules::LayoutFor).
//
// A protocol change applies at once (ApplyDigitalProtocol): the radio ID is
// reset, the contacts and RX group lists take their defaults, channels'
// references are clamped, the contact and group list pages close and the
// digital channel list refreshes. In PDT mode the two ID boxes take an
// 8-digit PDT number, checked and stored as soon as the box is left.
#include "model/ModelChanges.h"
#include "model/Records.h"
#include "model/RecordsTrunking.h"
#include "pages/base/DigitalProtocolPage.h"
#include "pages/signalling/SignalDigitalRules.h"
#include "pages/signalling/SignallingPageBase.h"

#include <cstdint>
#include <memory>
#include <vector>

class CSignalDigitalFrm : public CSignallingPageBase, public IDigitalProtocolPage
{
    Q_OBJECT
public:
    static constexpr int kIdRadioId = 1027;        // spin 1580
    static constexpr int kIdKillSourceId = 1030;   // spin 1581
    static constexpr int kIdTime1 = 1026;          // spin 1095
    static constexpr int kIdTime2 = 1096;          // spin 1077
    static constexpr int kIdTime3 = 1028;          // spin 1097
    static constexpr int kIdTime4 = 1029;          // spin 1098
    static constexpr int kIdTime5 = 1386;          // spin 1527
    static constexpr int kIdRetryTimer = 1033;     // spin 1099
    static constexpr int kIdOtarSourceId = 1034;   // spin 1582
    static constexpr int kIdKillSourceNumber = 1035; // spin 1583
    static constexpr int kIdOption1 = 1003;
    static constexpr int kIdOption2 = 1004;
    static constexpr int kIdOption3 = 1005;
    static constexpr int kIdOption4 = 1006;
    static constexpr int kIdOption5 = 1007;
    static constexpr int kIdKillDecode = 1008;
    static constexpr int kIdChoice1 = 2003;
    static constexpr int kIdGps = 2004;
    static constexpr int kIdChoice2 = 2005;
    static constexpr int kIdVocoder = 2006;
    static constexpr int kIdProtocol = 3670;
    static constexpr int kIdOk = 1066;
    static constexpr int kIdHelp = 1043;
    // The GPS list's first entry ("off").
    static constexpr int kGpsOffData = 10;
    static constexpr int kGpsOffOtherMode = 0x100;  // the switch off with a mode other than 3: no entry

    explicit CSignalDigitalFrm(QWidget* parent = nullptr);
    ~CSignalDigitalFrm() override;

    // What the protocol byte holds when the shown list selects no entry.
    static constexpr std::uint8_t kNoProtocol = 0xFF;

    static std::vector<FORM_FIELD_DATA> DigitalRows(const SignalDigitalRules::LAYOUT& layout);
    static std::vector<FORM_FIELD_DATA> GeneralRows(const SignalDigitalRules::LAYOUT& layout);

    void ShowSettings() override;
    void StoreSettings() override;
    std::vector<Bound> PageForms() override;

    // The protocol change (see the class comment). With forceDmr the list
    // selects "DMR" and the stored protocol is left as it is (the caller has
    // set it); otherwise the list's choice is compared with the stored one.
    void ApplyDigitalProtocol(bool forceDmr);
    void ApplyDmrProtocol() override { ApplyDigitalProtocol(true); }
    // Shows the stored radio ID again in 1027 (the dial-mode page copied its
    // own number into it); runs when the radio identity table changed.
    void ShowRadioId();

protected:
    void OnInitialUpdate() override;

private:
    void InitControls() override;
    void ApplyLayout();
    void ApplyModeRanges(int protocol);
    void ApplyEnabling();
    void OnIdLeft(int id);

    // The GPS choice: the digital record's mode and the configuration's GPS
    // switch (g_bGpsOn), which its list sets together; the page's own copy,
    // taken when shown and written back when stored.
    struct GPS_CHOICE
    {
        std::uint8_t mode = 3;
        std::uint8_t on = 0;
    };
    static std::vector<FORM_FIELD_DATA> GpsRows(const SignalDigitalRules::LAYOUT& layout);
    // The private message retry timer (units of 60 ms) over the copy the
    // layout shows (retryFromGeneral); the store keeps the other equal to a
    // value it changes.
    static FORM_FIELD_DATA RetryRow(FORM_BINDING bind);

    SignalDigitalRules::LAYOUT m_Layout;
    GPS_CHOICE m_Gps;
    std::unique_ptr<CPageForm<GPS_CHOICE>> m_pGpsForm;
    std::unique_ptr<CPageForm<DIGITAL_SIGNAL_DATA>> m_pForm;
    std::unique_ptr<CPageForm<GENERAL_SETTINGS_DATA>> m_pGeneral;
    CModelChanges::Watch m_tablesWatch;  // last: ends first
};
