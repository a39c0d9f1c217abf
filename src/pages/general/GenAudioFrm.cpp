#include "pages/general/GenAudioFrm.h"

#include "common/LangText.h"
#include "common/TextIdsGeneral.h"
#include "model/GeneralSettingsFields.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "pages/base/FormHelpers.h"
#include "pages/general/FramedRow.h"
#include "pages/general/SettingsRules.h"
#include "pages/general/ZoneCombos.h"

#include <QComboBox>
#include <QGroupBox>

CGenAudioFrm::CGenAudioFrm(QWidget* parent) : CGeneralPage(parent)
{
    setObjectName(QStringLiteral("CGenAudioFrm"));
}

FormPageRows<GENERAL_SETTINGS_DATA> CGenAudioFrm::FormRows()
{
    using R = GENERAL_SETTINGS_DATA;
    using K = FormKind;
    const auto zones = [](QComboBox* combo) {
        if (g_pMachineData != nullptr)
            ZoneCombos::FillZones(combo, *g_pMachineData);
    };
    return {
        FormRow(K::Spin, kIdLevel1, TextId::GenAudioLevel1, FormField<&R::audio_level_1>())
            .Label(kIdLevel1Label).SpinId(kIdLevel1Spin).Snap(),
        FormRow(K::Spin, kIdLevel2, TextId::GenAudioLevel2, FormField<&R::audio_level_2>())
            .Label(kIdLevel2Label).SpinId(kIdLevel2Spin).Snap(),
        // A stored first choice above 9 shows "1"; a stored second choice 0
        // shows "1" (AfterStore writes what they show).
        FormRow(K::List, kIdChoice1, TextId::GenAudioChoice1,
                FormField<&R::audio_choice_a>(
                    [](const R& r) { return std::int64_t{SettingsRules::AudioChoiceShown(FieldFacts<&R::audio_choice_a>(), r.audio_choice_a)}; },
                    [](R& r, std::int64_t v) { r.audio_choice_a = static_cast<std::uint8_t>(v); }))
            .Label(kIdChoice1Label),
        FormRow(K::List, kIdChoice2, TextId::GenAudioChoice2,
                FormField<&R::audio_choice_b>(
                    [](const R& r) { return std::int64_t{SettingsRules::AudioChoiceShown(FieldFacts<&R::audio_choice_b>(), r.audio_choice_b)}; },
                    [](R& r, std::int64_t v) { r.audio_choice_b = static_cast<std::uint8_t>(v); }))
            .Label(kIdChoice2Label),
        // The third and fourth choices: a stored choice above 9 shows no
        // entry, which stores 0xFF, so it is written as 0xFF at the next
        // store (and 0xFF stays).
        FormRow(K::List, kIdChoice3, TextId::GenAudioChoice3, FormField<&R::audio_choice_c>())
            .Label(kIdChoice3Label).NoneWhenMissing().NoSelection(0xFF).RepairUnlisted(),
        FormRow(K::List, kIdChoice4, TextId::GenAudioChoice4, FormField<&R::audio_choice_d>())
            .Label(kIdChoice4Label).NoneWhenMissing().NoSelection(0xFF).RepairUnlisted(),
        FormRow(K::List, kIdRecording, TextId::GenAudioRecording, FormField<&R::audio_mode>())
            .Label(kIdRecordingLabel),
        // Text 1033 is the automatic adjustment's caption.
        FormRow(K::Check, kIdAutoAdjust, TextId::KeyFunction63, FormMember(&R::auto_audio_adjust)),
        FormRow(K::Check, kIdBroadcastTime, TextId::GenAudioBroadcastTime, FormMember(&R::power_on_broadcast_time)),
        FormRow(K::Check, kIdVoiceRecognition, TextId::GenAudioVoiceRecognition, FormMember(&R::voice_recognition)),
        FormRow(K::Check, kIdAudioFlag, TextId::GenAudioFlag, FormMember(&R::audio_flag_e)),
        FormRow(K::Check, kIdEnvironment, TextId::GenAudioEnvironment, FormMember(&R::environment)),
        // The speaker list of a portable keeps the two entries it never
        // shows. A stored choice the list lacks shows its first entry, which
        // every store writes: 0, what a file load makes of a choice above 3
        // as well.
        FormRow(K::List, kIdSpeaker, TextId::GenAudioSelect, FormField<&R::audio_choice_e>())
            .Label(kIdSpeakerLabel).RepairUnlisted(),
        FormRow(K::List, kIdZone1, TextId::GenAudioZone1, FormField<&R::home_zone_a>())
            .Label(kIdZone1Label).Fill(zones).RepairUnlisted(),
        FormRow(K::List, kIdZone2, TextId::GenAudioZone2, FormField<&R::home_zone_b>())
            .Label(kIdZone2Label).Fill(zones).RepairUnlisted(),
    };
}

void CGenAudioFrm::OnInitialUpdate()
{
    if (g_pMachineData == nullptr)
        return;
    const MODEL_CAPS_DATA& caps = ModelCaps::Current();
    const bool mobile = caps.kind == ModelKind::Mobile;
    BuildPage(g_pMachineData->m_GeneralSettings, FormRows(),
              {.caption = CLangText::GetLangString(TextId::NavAudio),
               .frameId = kIdFrame,
               .frameText = CLangText::GetLangString(TextId::NavAudio)});
    CPageFormBase* form = Form();
    for (int id : {kIdRecording, kIdEnvironment, kIdZone1, kIdZone2})
        form->SetRowVisible(id, false);
    form->SetRowVisible(kIdBroadcastTime, caps.audioPowerOnBroadcast);
    // The speaker list sits in a frame of its own, shown on the mobile models.
    if (QGroupBox* frame = PutRowInFrame(*form, kIdSpeaker, kIdSpeakerFrame, Form::Lang(TextId::GenAudioSpeakerFrame)))
        frame->setVisible(mobile);
    form->SetRowVisible(kIdSpeaker, mobile);
    form->SetRowVisible(kIdAutoAdjust, caps.audioAutoAdjust);
    form->SetRowVisible(kIdAudioFlag, caps.audioFlagCheck);
    form->SetRowVisible(kIdVoiceRecognition, caps.audioVoiceRecognition);
    m_tablesWatch = CModelChanges::Instance().Subscribe(this, {ModelTable::Zones}, [this](TableSet) { RefreshZoneLists(); });
}

void CGenAudioFrm::RefreshZoneLists()
{
    if (Form() == nullptr || g_pMachineData == nullptr)
        return;
    for (int id : {kIdZone1, kIdZone2})
        ZoneCombos::FillZones(Form::Ctl<QComboBox>(this, id), *g_pMachineData);
    Reload();
}

void CGenAudioFrm::AfterStore()
{
    if (g_pMachineData == nullptr)
        return;
    // A stored choice the list does not offer (12, or 0 for the second) shows
    // the entry "1" and is written as it.
    GENERAL_SETTINGS_DATA& general = g_pMachineData->m_GeneralSettings;
    using R = GENERAL_SETTINGS_DATA;
    general.audio_choice_a = static_cast<std::uint8_t>(
        SettingsRules::AudioChoiceShown(FieldFacts<&R::audio_choice_a>(), general.audio_choice_a));
    general.audio_choice_b = static_cast<std::uint8_t>(
        SettingsRules::AudioChoiceShown(FieldFacts<&R::audio_choice_b>(), general.audio_choice_b));
}
