#include "pages/general/GenMicFrm.h"

#include "common/TextIdsGeneral.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "pages/base/FormHelpers.h"
#include "pages/general/FramedRow.h"
#include "pages/general/SettingsRules.h"

#include <QGroupBox>

FORM_NUMBER CGenMicFrm::LevelNumber(bool mobile)
{
    if (mobile) {
        // Shown in tenths: (v - 42) x 5, so one half step is 5 tenths.
        return {.minimum = 0, .maximum = 31, .step = 0.5, .scale = 5, .offset = -5 * SettingsRules::kLevelOffset,
                .decimals = 1};
    }
    return {.minimum = -42, .maximum = 20, .step = 1, .offset = -SettingsRules::kLevelOffset};
}

FormPageRows<GENERAL_SETTINGS_DATA> CGenMicFrm::FormRows(bool mobile)
{
    using R = GENERAL_SETTINGS_DATA;
    using K = FormKind;
    const FORM_NUMBER level = LevelNumber(mobile);
    const auto gain = [&](int id, int spinId, int labelId, int portableText, int mobileText, std::uint8_t R::*member) {
        return FormRow(K::Spin, id, mobile ? mobileText : portableText, FormMember(member))
            .Label(labelId).SpinId(spinId).MaxLength(mobile ? 4 : 3).Range(level).Snap();
    };
    const std::vector<FORM_OPTION> ptt{{TextId::GenMicPttNormal}, {TextId::GenMicPttEnhanced}};
    return {
        gain(kIdGain1, kIdGain1Spin, kIdGain1Label, TextId::GenMicGain1, TextId::GenMicGain1Mobile, &R::mic_gain_1),
        gain(kIdGain2, kIdGain2Spin, kIdGain2Label, TextId::GenMicGain2, TextId::GenMicGain2Mobile, &R::mic_gain_2),
        gain(kIdGain3, kIdGain3Spin, kIdGain3Label, TextId::GenMicGain3, TextId::GenMicGain3Mobile, &R::mic_gain_3),
        gain(kIdGain4, kIdGain4Spin, kIdGain4Label, TextId::GenMicGain4, TextId::GenMicGain4Mobile, &R::mic_gain_4),
        // A source the list cannot show selects nothing and is kept.
        FormRow(K::List, kIdSource, TextId::GenAudioSelect, FormMember(&R::mic_choice_c))
            .Label(kIdSourceLabel).Positions(false)
            .Entries({{TextId::GenAudioSpeakerInternal}, {TextId::GenMicSourceFront}, {TextId::GenMicSourceRear}}),
        FormRow(K::List, kIdPtt1, 0, FormMember(&R::mic_option_a)).Label(kIdPtt1Label).Positions(false).Entries(ptt),
        FormRow(K::List, kIdPtt2, 0, FormMember(&R::mic_option_b)).Label(kIdPtt2Label).Positions(false).Entries(ptt),
        FormRow(K::Check, kIdFlag1, 0, FormMember(&R::mic_flag_a)),
        FormRow(K::Check, kIdFlag2, 0, FormMember(&R::mic_flag_b)),
    };
}

namespace {

bool Mobile() { return ModelCaps::Current().kind == ModelKind::Mobile; }

void SetUp(CFormPage& page)
{
    using F = CGenMicFrm;
    CPageFormBase* form = page.Form();
    for (int id : {F::kIdPtt1, F::kIdPtt2, F::kIdFlag1, F::kIdFlag2})
        form->SetRowVisible(id, false);
    // The source list sits in a frame of its own, shown on the mobile models.
    const bool mobile = Mobile();
    if (QGroupBox* frame = PutRowInFrame(*form, F::kIdSource, F::kIdSourceFrame, Form::Lang(TextId::GenMicSourceFrame)))
        frame->setVisible(mobile);
    form->SetRowVisible(F::kIdSource, mobile);
}

} // namespace

namespace {

FormPageRows<GENERAL_SETTINGS_DATA> PageRows() { return CGenMicFrm::FormRows(Mobile()); }

} // namespace

const FORM_PAGE CGenMicFrm::kPage = FormPageOver<&CMachineData::m_GeneralSettings, PageRows>({
    .captionTextId = TextId::NavMicGain,
    .needsRecord = true,
    .frames = [] { return std::vector<FORM_PAGE_FRAME>{{.id = kIdFrame, .textId = TextId::NavMicGain}}; },
    .buttons = {.okId = CGeneralPage::kIdOk, .helpId = CPageBase::kIdHelpButton},
    .setUp = SetUp,
});
