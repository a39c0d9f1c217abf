/*
 * Works out which check boxes of an analog channel are offered and which lose their tick, changing
 * nothing but the ANA_CHAN_STATE handed in. FollowChoice serves the boxes that hang on a single
 * condition, while receive only and equal sides act on several boxes. The rules overlap on VOX and
 * talk-around, so their order counts.
 */
#include "pages/channels/AnaChanRules.h"

#include <initializer_list>
#include <utility>

namespace AnaChanRules {

namespace {

// Offered when on; cleared when not.
void FollowChoice(BOX_STATE& box, bool on)
{
    box.enabled = on;
    if (!on)
        box.checked = false;
}

} // namespace

void RxOnlyLock(ANA_CHAN_STATE& s)
{
    s.transmitSideEnabled = !s.rxOnly;
    // Switches these boxes on for a sending channel without looking at voxEnabled or sameRxTx, so
    // VoxRule and TalkAroundRule have to run after it.
    for (BOX_STATE* box : {&s.vox, &s.talkAround, &s.inhibitTalkAround}) {
        box->enabled = !s.rxOnly;
        if (s.rxOnly)
            box->checked = false;
    }
}

void VoxRule(ANA_CHAN_STATE& s, const ANA_CHAN_CONTEXT& ctx)
{
    FollowChoice(s.vox, ctx.voxEnabled && !s.rxOnly);
}

void TalkAroundRule(ANA_CHAN_STATE& s)
{
    for (BOX_STATE* box : {&s.talkAround, &s.inhibitTalkAround}) {
        if (s.sameRxTx) {
            box->checked = false;
            box->enabled = false;
        } else {
            box->enabled = !s.rxOnly;
        }
    }
}

void AlarmIndicationRule(ANA_CHAN_STATE& s)
{
    FollowChoice(s.alarmAck, s.alarmIndication);
}

void ScanListRule(ANA_CHAN_STATE& s)
{
    FollowChoice(s.autoScan, s.scanListChosen);
}

void EmergencyRule(ANA_CHAN_STATE& s)
{
    FollowChoice(s.loneWork, s.emergencyChosen);
}

void AfterLoad(ANA_CHAN_STATE& s, const ANA_CHAN_CONTEXT& ctx)
{
    // Taken before the rules run, because they clear ticks. An acknowledgement ticked without
    // alarm indication ends up disabled but still ticked.
    const ANA_CHAN_STATE shown = s;
    RxOnlyLock(s);
    AlarmIndicationRule(s);
    ScanListRule(s);
    VoxRule(s, ctx);
    TalkAroundRule(s);
    if (s.rxOnly)
        RxOnlyLock(s);
    for (auto [box, was] : {std::pair{&s.vox, &shown.vox}, std::pair{&s.talkAround, &shown.talkAround},
                            std::pair{&s.inhibitTalkAround, &shown.inhibitTalkAround},
                            std::pair{&s.alarmAck, &shown.alarmAck}, std::pair{&s.autoScan, &shown.autoScan},
                            std::pair{&s.loneWork, &shown.loneWork}})
        box->checked = was->checked;
}

} // namespace AnaChanRules
