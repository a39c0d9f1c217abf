/*
 * Binds the repeater's accessory controls to members of REPEATER_ACCY_DATA and stores them as the
 * user changes them. The constructor hands the base class the getter and setter for that data.
 * BuildPage describes the rows through small lambdas and passes them to MakeForm; the labels,
 * digit filters and store checks set after it refer to the rows by control id.
 */
#include "pages/repeater/AccySetting.h"

#include "common/LangText.h"
#include "pages/base/FormHelpers.h"

#include <QComboBox>

using namespace AccyRules;
using Form::KeyText;

namespace {

// No selection stores -1 as an unsigned value.
constexpr std::int64_t kNoSelection = 0xFFFFFFFF;

} // namespace

CAccySetting::CAccySetting()
    : CRepeaterFormPage("accy_set", kIdMode, &RepeaterData::GetAccessorySettings, &RepeaterData::SetAccessorySettings)
{
}

void CAccySetting::BuildPage()
{
    using R = REPEATER_ACCY_DATA;
    // The members are unsigned 32-bit, so an empty selection is 4294967295; the 64-bit constant
    // keeps it positive.
    auto list = [](int id, int label, std::uint32_t R::*member, std::function<void(QComboBox*)> fill) {
        return FormRow(FormKind::List, id, 0, FormMember(member))
            .Label(label)
            .Positions(false)
            .NoSelection(kNoSelection)
            .Fill(std::move(fill));
    };
    // The filler owns a vector because the initializer list's array ends with the call, while the
    // filler is run later.
    auto entries = [](std::initializer_list<const char*> keys) {
        return [keys = std::vector<const char*>(keys)](QComboBox* combo) {
            for (const char* key : keys)
                combo->addItem(KeyText(key));
        };
    };
    // Eight characters fit the largest id, 16777215, but also 99999999, so the length limit alone
    // does not keep the range.
    auto dmrId = [](int id, int label, std::uint32_t R::*member) {
        return FormRow(FormKind::Number, id, 0, FormMember(member))
            .Label(label)
            .Range({.minimum = double(kIdMin), .maximum = double(kIdMax), .step = 1})
            .MaxLength(8)
            .Snap();
    };
    // The offset is negative because it leads from stored to shown: stored 0 shows -42, 42 shows 0
    // and 62 shows 20, so a stored gain fits its 8 bits. Three characters are just enough for
    // "-42".
    auto gain = [](int id, int spin, int label, std::uint8_t R::*member) {
        return FormRow(FormKind::Spin, id, 0, FormMember(member))
            .Label(label)
            .SpinId(spin)
            .Range({.minimum = double(kGainMin), .maximum = double(kGainMax), .step = 1, .offset = -kGainOffset})
            .MaxLength(3)
            .Snap();
    };
    // Both slots get copies of the same filler, so their entries keep the same order.
    const auto source = entries({"air_interface", "accy"});
    const auto onOff = entries({"disable", "enable"});
    MakeForm({
        list(kIdMode, kIdModeLabel, &R::accy_mode, entries({"tune_mode", "brige_mode"})),
        list(kIdTs0Source, kIdTs0SourceLabel, &R::ts0_audio_src, source),
        list(kIdTs0ToAccy, kIdTs0ToAccyLabel, &R::ts0_audio2accy, onOff),
        list(kIdTs1Source, kIdTs1SourceLabel, &R::ts1_audio_src, source),
        list(kIdTs1ToAccy, kIdTs1ToAccyLabel, &R::ts1_audio2accy, onOff),
        dmrId(kIdSourceId, kIdSourceIdLabel, &R::accy_src_dmrid),
        dmrId(kIdDestinationId, kIdDestinationIdLabel, &R::accy_dst_dmrid),
        gain(kIdMicGain, 3750, kIdMicGainLabel, &R::accy_micgain),
        gain(kIdSpeakerGain, 3753, kIdSpeakerGainLabel, &R::accy_speakergain),
    });
    PageForm().SetLabelKeys({{kIdMode, "accy_mode"},
               {kIdTs0Source, "ts0_audio_src"},
               {kIdTs0ToAccy, "ts0_audio2accy"},
               {kIdTs1Source, "ts1_audio_src"},
               {kIdTs1ToAccy, "ts1_audio2accy"},
               {kIdSourceId, "accy_src_dmrid"},
               {kIdDestinationId, "accy_dst_dmrid"},
               {kIdMicGain, "mic_gain"},
               {kIdSpeakerGain, "spk_gain"}});
    DigitsOnly({kIdSourceId, kIdDestinationId});
    DigitsOnly({kIdMicGain, kIdSpeakerGain}, true);
    // A number still in its edit is brought into its range at a store, as
    // leaving the edit does; a gain is never kept as its low 8 bits.
    CheckBeforeStore({kIdSourceId, kIdDestinationId, kIdMicGain, kIdSpeakerGain});
}

// A store takes the whole form, so a waiting source choice goes along when, say, the mode is
// changed next.
void CAccySetting::OnFormChange(int id)
{
    // The second slot's audio source is written by the next store.
    if (id != kIdTs1Source)
        StoreForm();
}
