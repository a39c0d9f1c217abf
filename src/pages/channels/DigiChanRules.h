#pragma once
// The control rules of the digital channel editor as a pure function: the
// state of the editor's controls (enabled flag and value of each control
// that the rules read or change) in, the corrected state out. The editor
// reads its controls (or the record right after a load) into a
// DIGI_CHAN_STATE, runs the rules and writes the result back; the tests run
// the same function over tables of states. No widgets here.
//
// Values: a check box holds 0/1; combo 1474 (time slot) and 1475 hold the
// selected position; 1993 holds the selected item data; 1407 holds the
// selected position (0 = no system); 1411 and 1458 hold the item data.
#include <array>
#include <cstddef>

namespace DigiChanRules {

// The controls the rules touch, by control id.
enum Ctl : int
{
    kVox = 1027,           // vox
    kRxOnly = 1283,        // rxOnly
    kOption1285 = 1285,
    kEncryption = 1339,
    kTalkAround = 1352,    // A
    kOption1353 = 1353,    // B
    kLoneWork = 1357,
    kTxLevel = 1392,
    kAdmit = 1393,
    kTxFreq = 1395,
    kTimeout = 1396,
    kTimeoutSpin = 1397,
    kPreAlert = 1398,
    kPreAlertSpin = 1399,
    kRekey = 1400,
    kRekeySpin = 1401,
    kReset = 1402,
    kResetSpin = 1403,
    kContact = 1404,
    kEmergency = 1407,
    kCallIndication = 1408,
    kAlarmAck = 1409,
    kAlarmIndication = 1410,
    kScanRoam = 1411,
    kAutoScan = 1412,
    kInhibitTalkAround = 1414,
    kKey = 1420,
    kGpsChannel = 1421,
    kChoice1458 = 1458,
    kTimeSlot = 1474,
    kChoice1475 = 1475,    // C
    kOption1992 = 1992,    // D1
    kChoice1993 = 1993,    // E
    kOption1995 = 1995,    // D2
    kOption3556 = 3556,    // roaming
    kOption3557 = 3557,
    kCallType = 3572,
    kChoice3665 = 3665,
    kTdma = 3666,          // TDMA
    kSfr = 3728,           // single frequency repeater
};

// Every control of the table, in one fixed order.
inline constexpr auto kAllControls = std::to_array<int>({
    kVox, kRxOnly, kOption1285, kEncryption, kTalkAround, kOption1353, kLoneWork, kTxLevel,
    kAdmit, kTxFreq, kTimeout, kTimeoutSpin, kPreAlert, kPreAlertSpin, kRekey, kRekeySpin,
    kReset, kResetSpin, kContact, kEmergency, kCallIndication, kAlarmAck, kAlarmIndication,
    kScanRoam, kAutoScan, kInhibitTalkAround, kKey, kGpsChannel, kChoice1458, kTimeSlot,
    kChoice1475, kOption1992, kChoice1993, kOption1995, kOption3556, kOption3557, kCallType,
    kChoice3665, kTdma, kSfr});

// Options group: enabled together, disabled together by the repeater rule.
inline constexpr auto kGroupOptions = std::to_array<int>({
    kTimeSlot, kScanRoam, kAutoScan, kTdma, kRxOnly, kTalkAround, kInhibitTalkAround, kLoneWork,
    kVox, kChoice3665, kChoice1475, kOption1353, kOption3556, kOption3557, kCallIndication,
    kAlarmIndication, kAlarmAck, kAdmit, kContact, kTxLevel, kEmergency, kTimeout, kTimeoutSpin,
    kCallType, kPreAlert, kPreAlertSpin, kRekey, kRekeySpin, kReset, kChoice1993, kGpsChannel,
    kOption1992, kOption1995, kOption1285, kEncryption, kChoice1458, kKey});
// Transmit side group.
inline constexpr auto kGroupTransmit = std::to_array<int>({
    kTxFreq, kAdmit, kContact, kTxLevel, kTimeout, kCallType, kTimeoutSpin, kPreAlert,
    kPreAlertSpin, kRekey, kRekeySpin, kReset, kResetSpin, kOption1285, kOption1992, kOption1995,
    kChoice1993});

struct CTL_STATE
{
    bool enabled = true;
    int value = 0;
};

struct DIGI_CHAN_STATE
{
    // Receive and transmit frequency (MHz).
    double rx = 0;
    double tx = 0;
    // The editor's frequency-changed flag (a frequency edit or an offset
    // button changed a frequency); the rules consume it.
    bool frequencyChanged = false;
    // Form of the 1993 list: true = with item 2 (full form, not on PDT
    // sub-types), false = without it.
    bool choice1993HasItem2 = true;
    std::array<CTL_STATE, kAllControls.size()> controls{};

    CTL_STATE& operator[](int id);
    const CTL_STATE& operator[](int id) const;
    bool Enabled(int id) const { return (*this)[id].enabled; }
    int Value(int id) const { return (*this)[id].value; }
    bool Checked(int id) const { return (*this)[id].value != 0; }
};

// What the rules read from outside the controls.
struct DIGI_CHAN_CONTEXT
{
    bool pdtSubType = false;        // g_byRadioSubType 18 or 20
    bool keyTableEnabled = true;    // first byte of the key block not 0
    bool voxEnabled = true;         // general settings' voxEnabled not 0
    bool storedRxOnly = false;      // the record's rxOnly
};

// Index of a control id in kAllControls; -1 when it is none of them.
int ControlIndex(int id);

// R = T: both frequencies as whole Hz (x 1 000 000, truncated) are equal.
bool SameHz(double a, double b);

// The main rule (runs after a load and after a change of 1283, 1352, 1353,
// 1475, 1992, 1995, 1993, 3666, 3728, 3556, a frequency edit or an offset
// button).
void UpdateControlStates(DIGI_CHAN_STATE& s, const DIGI_CHAN_CONTEXT& ctx);

// The smaller rules, each also run by its own control.
void AlarmIndicationRule(DIGI_CHAN_STATE& s);                 // 1410 -> 1409
void EncryptionAvailability(DIGI_CHAN_STATE& s, const DIGI_CHAN_CONTEXT& ctx); // 1339
void EncryptionControls(DIGI_CHAN_STATE& s);                  // 1339 -> 1458, 1420
void KeyRule(DIGI_CHAN_STATE& s);                             // 1458 -> 1420
void VoxRule(DIGI_CHAN_STATE& s, const DIGI_CHAN_CONTEXT& ctx); // 1027
void EmergencyOptionRule(DIGI_CHAN_STATE& s);                 // 1407 -> 1357
void ScanOptionRule(DIGI_CHAN_STATE& s);                      // 1411 -> 1412

// The two forms of the 1993 list: full (item 2 only off PDT sub-types) and
// short (never item 2; a selected 2 becomes 1). A value the form does not
// offer selects the first entry (0).
void RefillChoice1993Full(DIGI_CHAN_STATE& s, const DIGI_CHAN_CONTEXT& ctx);
void RefillChoice1993Short(DIGI_CHAN_STATE& s);

} // namespace DigiChanRules
