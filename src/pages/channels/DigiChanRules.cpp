/*
 * Works out which controls of the digital channel editor are open and which values they must give
 * up, as a pure calculation on a DIGI_CHAN_STATE. UpdateControlStates is the full pass: it
 * compares the two frequencies, runs the small option rules, then takes one branch for repeater,
 * receive-only or transmitting channels. The rules write straight into the state, so a later rule
 * sees what an earlier one cleared and their order matters. What the state itself does not hold,
 * such as the key table or VOX setting, comes in through DIGI_CHAN_CONTEXT.
 */
#include "pages/channels/DigiChanRules.h"

#include <cstdint>
#include <stdexcept>

namespace DigiChanRules {

// The position found in kAllControls is also the slot in the state's controls array, so both must
// keep the same order. An unknown id gives -1, which callers must test before using it as an
// index.
int ControlIndex(int id)
{
    for (std::size_t i = 0; i < kAllControls.size(); ++i)
        if (kAllControls[i] == id)
            return static_cast<int>(i);
    return -1;
}

// Returns a reference into the state, so the rules change a control in place. An unknown id throws
// std::out_of_range; without the test, -1 cast to size_t would index far outside the array.
CTL_STATE& DIGI_CHAN_STATE::operator[](int id)
{
    const int i = ControlIndex(id);
    if (i < 0)
        throw std::out_of_range("no such control");
    return controls[static_cast<std::size_t>(i)];
}

const CTL_STATE& DIGI_CHAN_STATE::operator[](int id) const
{
    const int i = ControlIndex(id);
    if (i < 0)
        throw std::out_of_range("no such control");
    return controls[static_cast<std::size_t>(i)];
}

bool SameHz(double a, double b)
{
    return static_cast<std::int64_t>(a * 1000000.0) == static_cast<std::int64_t>(b * 1000000.0);
}

namespace {

void Enable(DIGI_CHAN_STATE& s, int id, bool on = true)
{
    s[id].enabled = on;
}

void Disable(DIGI_CHAN_STATE& s, int id)
{
    s[id].enabled = false;
}

// Disable a check box and uncheck it.
void DisableClear(DIGI_CHAN_STATE& s, int id)
{
    s[id].enabled = false;
    s[id].value = 0;
}

void Clear(DIGI_CHAN_STATE& s, int id)
{
    s[id].value = 0;
}

void Check(DIGI_CHAN_STATE& s, int id)
{
    s[id].value = 1;
}

// Select the first entry of a combo.
void Reset(DIGI_CHAN_STATE& s, int id)
{
    s[id].value = 0;
}

// Choice 1475 is open only with option 1353 (else back to its first entry);
// its third entry takes the time slot choice away.
void ApplyChoice1475(DIGI_CHAN_STATE& s, bool option1353, int choice1475)
{
    if (option1353) {
        Enable(s, kChoice1475);
        // The time slot is only closed here and never reopened, so callers enable it before this
        // call.
        if (choice1475 == 2)
            Disable(s, kTimeSlot);
    } else {
        Disable(s, kChoice1475);
        Reset(s, kChoice1475);
    }
}

// Sets only the enabled flags; the values of the group's controls stay as they are.
template <typename Group>
void SetGroup(DIGI_CHAN_STATE& s, const Group& group, bool on)
{
    for (int id : group)
        s[id].enabled = on;
}

} // namespace

void AlarmIndicationRule(DIGI_CHAN_STATE& s)
{
    if (s.Checked(kAlarmIndication))
        Enable(s, kAlarmAck);
    else
        DisableClear(s, kAlarmAck);
}

// Must run before EncryptionControls and KeyRule, since it can uncheck the box they both read.
void EncryptionAvailability(DIGI_CHAN_STATE& s, const DIGI_CHAN_CONTEXT& ctx)
{
    if (ctx.keyTableEnabled)
        Enable(s, kEncryption);
    else
        DisableClear(s, kEncryption);
}

void EncryptionControls(DIGI_CHAN_STATE& s)
{
    const bool on = s.Checked(kEncryption);
    Enable(s, kChoice1458, on);
    Enable(s, kKey, on);
}

// Narrows what EncryptionControls opened: with encryption on, value 2 of choice 1458 closes the
// key again. With encryption off it does nothing, and the key stays closed by EncryptionControls,
// so it has to run second.
void KeyRule(DIGI_CHAN_STATE& s)
{
    if (s.Checked(kEncryption))
        Enable(s, kKey, s.Value(kChoice1458) != 2);
}

// Receive-only is taken from the context here, not from the receive-only box in the state.
void VoxRule(DIGI_CHAN_STATE& s, const DIGI_CHAN_CONTEXT& ctx)
{
    if (ctx.voxEnabled && !ctx.storedRxOnly)
        Enable(s, kVox);
    else
        DisableClear(s, kVox);
}

void EmergencyOptionRule(DIGI_CHAN_STATE& s)
{
    if (s.Value(kEmergency) > 0)
        Enable(s, kLoneWork);
    else
        DisableClear(s, kLoneWork);
}

// Only values 1 to 300 open the auto scan box; 0 or 301, for instance, closes and unchecks it.
void ScanOptionRule(DIGI_CHAN_STATE& s)
{
    const int data = s.Value(kScanRoam);
    if (data >= 1 && data <= 300)
        Enable(s, kAutoScan);
    else
        DisableClear(s, kAutoScan);
}

// Item 2 exists only without the PDT subtype. A value the list cannot show falls back to 0, so 2
// stays 2 without the subtype but becomes 0 with it.
void RefillChoice1993Full(DIGI_CHAN_STATE& s, const DIGI_CHAN_CONTEXT& ctx)
{
    s.choice1993HasItem2 = !ctx.pdtSubType;
    const int v = s.Value(kChoice1993);
    if (v < 0 || v > 2 || (v == 2 && !s.choice1993HasItem2))
        s[kChoice1993].value = 0;
}

// Item 2 is dropped whatever the context says. A selected 2 moves to 1 here, while the full refill
// sends a 2 it cannot keep to 0.
void RefillChoice1993Short(DIGI_CHAN_STATE& s)
{
    s.choice1993HasItem2 = false;
    const int v = s.Value(kChoice1993);
    if (v == 2)
        s[kChoice1993].value = 1;
    else if (v < 0 || v > 2)
        s[kChoice1993].value = 0;
}

// Without TDMA on a single frequency: the TDMA choices, the time slot
// (back to its first entry), option 1353 and choice 1475 are closed.
void TdmaOffRule(DIGI_CHAN_STATE& s)
{
    Disable(s, kChoice3665);
    Disable(s, kTimeSlot);
    Reset(s, kTimeSlot);
    DisableClear(s, kOption1353);
    Disable(s, kChoice1475);
    Reset(s, kChoice1475);
}

// Receive and transmit frequencies apart: option 3557 follows option 3556,
// and TDMA is off.
void FrequenciesApartRule(DIGI_CHAN_STATE& s)
{
    Enable(s, kOption3556);
    if (s.Checked(kOption3556))
        Enable(s, kOption3557);
    else
        DisableClear(s, kOption3557);
    // TDMA is unchecked as well as closed, so it no longer blocks the repeater box at the end of
    // UpdateControlStates.
    DisableClear(s, kTdma);
    Disable(s, kChoice3665);
}

void UpdateControlStates(DIGI_CHAN_STATE& s, const DIGI_CHAN_CONTEXT& ctx)
{
    const bool rEqT = SameHz(s.rx, s.tx);
    // Taken before the rules below can uncheck option 1353, because the repeater box at the end is
    // judged by this starting value.
    const bool bAtStart = s.Checked(kOption1353);

    // A checked repeater box closes the whole option group but keeps its values, apart from the
    // talk-around pair. Inhibit talk-around ends up checked only when the frequencies differ.
    if (s.Checked(kSfr)) {
        SetGroup(s, kGroupOptions, false);
        Clear(s, kTalkAround);
        Clear(s, kInhibitTalkAround);
        if (!rEqT)
            Check(s, kInhibitTalkAround);
    } else {
        // The group is opened first and then narrowed by the rules below; done after them, this
        // would reopen whatever they had closed in it.
        SetGroup(s, kGroupOptions, true);
        AlarmIndicationRule(s);
        EncryptionAvailability(s, ctx);
        EncryptionControls(s);
        VoxRule(s, ctx);
        EmergencyOptionRule(s);
        KeyRule(s);
        ScanOptionRule(s);

        const bool tdma = s.Checked(kTdma);
        const bool b = s.Checked(kOption1353);
        const int c = s.Value(kChoice1475);
        if (s.Checked(kRxOnly)) {
            SetGroup(s, kGroupTransmit, false);
            RefillChoice1993Short(s);
            Disable(s, kTalkAround);
            DisableClear(s, kInhibitTalkAround);
            if (rEqT) {
                Clear(s, kTalkAround);
                DisableClear(s, kOption3556);
                DisableClear(s, kOption3557);
                Enable(s, kTdma);
                if (tdma) {
                    Enable(s, kChoice3665);
                    Enable(s, kTimeSlot);
                    DisableClear(s, kOption1353);
                    Disable(s, kChoice1475);
                    Reset(s, kChoice1475);
                } else {
                    TdmaOffRule(s);
                }
            } else {
                Clear(s, kTalkAround);
                // Has to come before ApplyChoice1475: with option 1353 checked and choice 1475 at
                // 2, that call closes the time slot again.
                Enable(s, kTimeSlot);
                FrequenciesApartRule(s);
                Enable(s, kOption1353);
                ApplyChoice1475(s, b, c);
            }
        } else {
            SetGroup(s, kGroupTransmit, true);
            if (rEqT) {
                Check(s, kTalkAround);
                Clear(s, kInhibitTalkAround);
                Disable(s, kTalkAround);
                Disable(s, kInhibitTalkAround);
                DisableClear(s, kOption3556);
                DisableClear(s, kOption3557);
                Enable(s, kTdma);
                if (tdma) {
                    Enable(s, kChoice3665);
                    Enable(s, kTimeSlot);
                    Disable(s, kSfr);
                    Enable(s, kOption1353);
                    ApplyChoice1475(s, b, c);
                    if (b) {
                        // As on a channel of two frequencies: with option
                        // 1353 the options 1992 and 1995 are off and choice
                        // 1993 offers no item 2, as a file read gives them
                        // back.
                        DisableClear(s, kOption1992);
                        DisableClear(s, kOption1995);
                        RefillChoice1993Short(s);
                    } else {
                        Enable(s, kOption1992);
                        Enable(s, kOption1995);
                        Enable(s, kChoice1993);
                        RefillChoice1993Full(s, ctx);
                    }
                } else {
                    TdmaOffRule(s);
                    RefillChoice1993Full(s, ctx);
                }
            } else {
                Enable(s, kTalkAround);
                Enable(s, kInhibitTalkAround);
                // A one-shot flag: the first pass after a frequency change clears both talk-around
                // boxes, and later passes leave the user's choice alone.
                if (s.frequencyChanged) {
                    s.frequencyChanged = false;
                    Clear(s, kTalkAround);
                    Clear(s, kInhibitTalkAround);
                }
                FrequenciesApartRule(s);
                Enable(s, kTimeSlot);
                // Option 1353 and this trio exclude each other, and the trio is tested first. If
                // options 1992 and 1353 are both checked, 1992 stays and 1353 is cleared.
                const bool d = s.Checked(kOption1992) || s.Checked(kOption1995) ||
                               s.Value(kChoice1993) == 2;
                if (d) {
                    DisableClear(s, kOption1353);
                    Disable(s, kChoice1475);
                    Reset(s, kChoice1475);
                } else {
                    Enable(s, kOption1353);
                    if (b) {
                        Enable(s, kChoice1475);
                        DisableClear(s, kOption1992);
                        DisableClear(s, kOption1995);
                        RefillChoice1993Short(s);
                        if (c == 2)
                            Disable(s, kTimeSlot);
                    } else {
                        Disable(s, kChoice1475);
                        Reset(s, kChoice1475);
                        Enable(s, kOption1992);
                        Enable(s, kOption1995);
                        Enable(s, kChoice1993);
                        RefillChoice1993Full(s, ctx);
                    }
                }
            }
        }
    }

    // The repeater box (its check state is kept).
    const bool a = s.Checked(kTalkAround);
    // Reads the state after the rules, except for option 1353. Talk-around counts only on two
    // frequencies, because on a single transmit frequency the rules check it themselves.
    const bool blocked = bAtStart || (a && !rEqT) || s.Checked(kRxOnly) ||
                         s.Checked(kOption1992) || s.Checked(kOption3556) || s.Checked(kTdma);
    Enable(s, kSfr, !blocked);
}

} // namespace DigiChanRules
