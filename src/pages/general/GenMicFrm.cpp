// Four microphone levels and, on the mobile models, the microphone source.
// Portables show a level as the stored byte - 42 (-42..20 in whole steps);
// the mobile models as (byte - 42) / 2 (0..31 in half steps), with their own
// labels. The two hidden lists and check boxes keep their fields. Declared as
// data (its catalogue row, "CGenMicFrm", names it).
#include "common/TextIdsGeneral.h"
#include "model/GeneralSettingsFields.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/FormPage.h"
#include "pages/general/GeneralPage.h"
#include "pages/general/FramedRow.h"

#include <QGroupBox>

namespace {

constexpr int kIdFrame = 1902;
constexpr int kIdGain1 = 1095;
constexpr int kIdGain1Spin = 1096;
constexpr int kIdGain1Label = 1089;
constexpr int kIdGain2 = 1098;
constexpr int kIdGain2Spin = 1099;
constexpr int kIdGain2Label = 1090;
constexpr int kIdGain3 = 1105;
constexpr int kIdGain3Spin = 1106;
constexpr int kIdGain3Label = 1109;
constexpr int kIdGain4 = 1107;
constexpr int kIdGain4Spin = 1108;
constexpr int kIdGain4Label = 1110;
constexpr int kIdSource = 3521;
constexpr int kIdSourceLabel = 3522;
constexpr int kIdSourceFrame = 3589;
constexpr int kIdPtt1 = 1093;
constexpr int kIdPtt1Label = 1087;
constexpr int kIdPtt2 = 1094;
constexpr int kIdPtt2Label = 1088;
constexpr int kIdFlag1 = 1091;
constexpr int kIdFlag2 = 1092;

FormPageRows<GENERAL_SETTINGS_DATA> FormRows(bool mobile)
{
    using R = GENERAL_SETTINGS_DATA;
    using K = FormKind;
    const auto gain = [&](int id, int spinId, int labelId, int portableText, int mobileText,
                          FORM_FIELD_BINDING<R> field) {
        return FormRow(K::Spin, id, mobile ? mobileText : portableText, std::move(field))
            .Label(labelId).SpinId(spinId).Snap();
    };
    return {
        gain(kIdGain1, kIdGain1Spin, kIdGain1Label, TextId::GenMicGain1, TextId::GenMicGain1Mobile,
             FormField<&R::mic_gain_1>()),
        gain(kIdGain2, kIdGain2Spin, kIdGain2Label, TextId::GenMicGain2, TextId::GenMicGain2Mobile,
             FormField<&R::mic_gain_2>()),
        gain(kIdGain3, kIdGain3Spin, kIdGain3Label, TextId::GenMicGain3, TextId::GenMicGain3Mobile,
             FormField<&R::mic_gain_3>()),
        gain(kIdGain4, kIdGain4Spin, kIdGain4Label, TextId::GenMicGain4, TextId::GenMicGain4Mobile,
             FormField<&R::mic_gain_4>()),
        // A source the list cannot show selects nothing and is kept.
        FormRow(K::List, kIdSource, TextId::GenAudioSelect, FormField<&R::mic_choice_c>())
            .Label(kIdSourceLabel).NoneWhenMissing(),
        FormRow(K::List, kIdPtt1, 0, FormField<&R::mic_option_a>()).Label(kIdPtt1Label).NoneWhenMissing(),
        FormRow(K::List, kIdPtt2, 0, FormField<&R::mic_option_b>()).Label(kIdPtt2Label).NoneWhenMissing(),
        FormRow(K::Check, kIdFlag1, 0, FormMember(&R::mic_flag_a)),
        FormRow(K::Check, kIdFlag2, 0, FormMember(&R::mic_flag_b)),
    };
}

bool Mobile() { return ModelCaps::Current().kind == ModelKind::Mobile; }

void SetUp(CFormPage& page)
{
    CPageFormBase* form = page.Form();
    for (int id : {kIdPtt1, kIdPtt2, kIdFlag1, kIdFlag2})
        form->SetRowVisible(id, false);
    // The source list sits in a frame of its own, shown on the mobile models.
    const bool mobile = Mobile();
    if (QGroupBox* frame = PutRowInFrame(*form, kIdSource, kIdSourceFrame, Form::Lang(TextId::GenMicSourceFrame)))
        frame->setVisible(mobile);
    form->SetRowVisible(kIdSource, mobile);
}

FormPageRows<GENERAL_SETTINGS_DATA> PageRows() { return FormRows(Mobile()); }

} // namespace

extern const FORM_PAGE kGenMicFrm = FormPageOver<&CMachineData::m_GeneralSettings, PageRows>({
    .captionTextId = TextId::NavMicGain,
    .needsRecord = true,
    .frames = [] { return std::vector<FORM_PAGE_FRAME>{{.id = kIdFrame, .textId = TextId::NavMicGain}}; },
    .buttons = {.okId = CGeneralPage::kIdOk, .helpId = CPageBase::kIdHelpButton},
    .setUp = SetUp,
});
