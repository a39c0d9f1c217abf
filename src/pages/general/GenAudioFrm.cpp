#include "pages/general/GenAudioFrm.h"

#include "common/LangText.h"
#include "common/TextIdsGeneral.h"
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

namespace {

void FillDigits(QComboBox* combo, int first)
{
    for (int n = first; n <= 9; ++n)
        combo->addItem(QString::number(n));
}

// The second choice's list: "1" to "9".
constexpr int kChoice2Entries = 9;

} // namespace

std::vector<FORM_FIELD_DATA> CGenAudioFrm::FormRows(bool mobile)
{
    using R = GENERAL_SETTINGS_DATA;
    using K = FormKind;
    const FORM_NUMBER level{.minimum = -42, .maximum = 20, .step = 1, .offset = -SettingsRules::kLevelOffset};
    const auto zones = [](QComboBox* combo) {
        if (g_pMachineData != nullptr)
            ZoneCombos::FillZones(combo, *g_pMachineData);
    };
    // The speaker list of a portable keeps the two entries it never shows. A
    // stored choice the list lacks shows its first entry, which every store
    // writes: 0, what a file load makes of a choice above 3 as well.
    std::vector<FORM_OPTION> speaker =
        mobile ? std::vector<FORM_OPTION>{{TextId::GenAudioSpeakerInternal}, {TextId::GenAudioSpeakerExternal},
                                          {TextId::GenAudioSpeakerBoth}, {TextId::GenAudioSpeakerAuto}}
               : std::vector<FORM_OPTION>{{0, "USB"}, {0, "COM"}};
    return {
        FormRow(K::Spin, kIdLevel1, TextId::GenAudioLevel1, FormMember(&R::audio_level_1))
            .Label(kIdLevel1Label).SpinId(kIdLevel1Spin).MaxLength(3).Range(level).Snap(),
        FormRow(K::Spin, kIdLevel2, TextId::GenAudioLevel2, FormMember(&R::audio_level_2))
            .Label(kIdLevel2Label).SpinId(kIdLevel2Spin).MaxLength(3).Range(level).Snap(),
        FormRow(K::List, kIdChoice1, TextId::GenAudioChoice1,
                FormGetSet<R>([](const R& r) { return std::int64_t{SettingsRules::AudioChoice1Entry(r.audio_choice_a)}; },
                              [](R& r, std::int64_t v) { r.audio_choice_a = static_cast<std::uint8_t>(v); }))
            .Label(kIdChoice1Label).Positions().Fill([](QComboBox* c) { FillDigits(c, 0); }),
        FormRow(K::List, kIdChoice2, TextId::GenAudioChoice2,
                FormGetSet<R>([](const R& r) { return std::int64_t{SettingsRules::AudioChoice2Entry(r.audio_choice_b)}; },
                              [](R& r, std::int64_t v) { r.audio_choice_b = static_cast<std::uint8_t>(v + 1); }))
            .Label(kIdChoice2Label).Positions().Fill([](QComboBox* c) { FillDigits(c, 1); }),
        // The third and fourth choices are the entry's position: a stored
        // choice above 9 shows no entry, which stores 0xFF, so it is written
        // as 0xFF at the next store (and 0xFF stays).
        FormRow(K::List, kIdChoice3, TextId::GenAudioChoice3, FormMember(&R::audio_choice_c))
            .Label(kIdChoice3Label).Positions(false).NoSelection(0xFF).RepairUnlisted()
            .Fill([](QComboBox* c) { FillDigits(c, 0); }),
        FormRow(K::List, kIdChoice4, TextId::GenAudioChoice4, FormMember(&R::audio_choice_d))
            .Label(kIdChoice4Label).Positions(false).NoSelection(0xFF).RepairUnlisted()
            .Fill([](QComboBox* c) { FillDigits(c, 0); }),
        FormRow(K::List, kIdRecording, TextId::GenAudioRecording, FormMember(&R::audio_mode))
            .Label(kIdRecordingLabel)
            .Entries({{TextId::GenAudioRecordingShort, "", 1},
                      {TextId::GenAudioRecordingMedium, "", 2},
                      {TextId::GenAudioRecordingLong, "", 3}}),
        // Text 1033 is the automatic adjustment's caption.
        FormRow(K::Check, kIdAutoAdjust, TextId::KeyFunction63, FormMember(&R::auto_audio_adjust)),
        FormRow(K::Check, kIdBroadcastTime, TextId::GenAudioBroadcastTime, FormMember(&R::power_on_broadcast_time)),
        FormRow(K::Check, kIdVoiceRecognition, TextId::GenAudioVoiceRecognition, FormMember(&R::voice_recognition)),
        FormRow(K::Check, kIdAudioFlag, TextId::GenAudioFlag, FormMember(&R::audio_flag_e)),
        FormRow(K::Check, kIdEnvironment, TextId::GenAudioEnvironment, FormMember(&R::environment)),
        FormRow(K::List, kIdSpeaker, TextId::GenAudioSelect, FormMember(&R::audio_choice_e))
            .Label(kIdSpeakerLabel).Positions().RepairUnlisted().Entries(std::move(speaker)),
        FormRow(K::List, kIdZone1, TextId::GenAudioZone1, FormMember(&R::home_zone_a))
            .Label(kIdZone1Label).Fill(zones).RepairUnlisted(),
        FormRow(K::List, kIdZone2, TextId::GenAudioZone2, FormMember(&R::home_zone_b))
            .Label(kIdZone2Label).Fill(zones).RepairUnlisted(),
    };
}

void CGenAudioFrm::OnInitialUpdate()
{
    if (g_pMachineData == nullptr)
        return;
    const MODEL_CAPS_DATA& caps = ModelCaps::Current();
    const bool mobile = caps.kind == ModelKind::Mobile;
    BuildPage(g_pMachineData->m_GeneralSettings, FormRows(mobile),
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
    general.audio_choice_a = static_cast<std::uint8_t>(SettingsRules::AudioChoice1Entry(general.audio_choice_a));
    const int second = SettingsRules::AudioChoice2Entry(general.audio_choice_b);
    general.audio_choice_b = static_cast<std::uint8_t>((second >= 0 && second < kChoice2Entries ? second : 0) + 1);
}
