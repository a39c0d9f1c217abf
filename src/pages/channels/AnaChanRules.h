#pragma once
// The enable rules of the analog channel editor as pure functions: the state
// of the boxes the rules read or change in, the corrected state out. The
// editor reads its controls into an ANA_CHAN_STATE, runs the rule of the
// control that changed (or AfterLoad after a record is shown) and writes the
// boxes back; the tests run the same functions over tables of states. No
// widgets here.

namespace AnaChanRules {

struct BOX_STATE
{
    bool enabled = true;
    bool checked = false;
};

struct ANA_CHAN_STATE
{
    // Read by the rules.
    bool rxOnly = false;           // 1283 checked
    bool sameRxTx = false;         // same frequency (whole Hz), tone and signalling system both ways
    bool alarmIndication = false;  // 1410 checked
    bool scanListChosen = false;   // the scan list names a list (item data above 0)
    bool emergencyChosen = false;  // an emergency system is selected (position above 0)
    // Changed by the rules.
    bool transmitSideEnabled = true; // transmit frequency, admit, tone, level, timers, signalling
    BOX_STATE vox;                 // 1027
    BOX_STATE talkAround;          // 1352
    BOX_STATE inhibitTalkAround;   // 1414
    BOX_STATE alarmAck;            // 1409
    BOX_STATE autoScan;            // 1412
    BOX_STATE loneWork;            // 1357
};

// What the rules read from outside the editor.
struct ANA_CHAN_CONTEXT
{
    bool voxEnabled = true;        // general settings' VOX flag not 0
};

// Receive only: the transmit side and the VOX and talk-around boxes are off;
// a receive-only channel clears those boxes.
void RxOnlyLock(ANA_CHAN_STATE& s);
// VOX is offered when the general settings allow it and the channel sends.
void VoxRule(ANA_CHAN_STATE& s, const ANA_CHAN_CONTEXT& ctx);
// Talk-around and its inhibit mean nothing when both directions are the
// same: cleared and off; otherwise offered unless receive only.
void TalkAroundRule(ANA_CHAN_STATE& s);
// The alarm acknowledgement follows the alarm indication (1410 -> 1409).
void AlarmIndicationRule(ANA_CHAN_STATE& s);
// Auto scan needs a scan list.
void ScanListRule(ANA_CHAN_STATE& s);
// Lone work needs an emergency system.
void EmergencyRule(ANA_CHAN_STATE& s);
// Every rule, in the order the editor runs them after showing a record: they
// say which boxes are offered, and every box keeps the tick the record gives
// it, so that a record shown and stored again keeps every field (the list
// page writes talk-around on for equal sides, the file may hold a tick under
// receive only). The rules clear a box when the user changes what gates it.
void AfterLoad(ANA_CHAN_STATE& s, const ANA_CHAN_CONTEXT& ctx);

} // namespace AnaChanRules
