#include "pages/general/GenLcdFrm.h"

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsGeneral.h"
#include "common/TextIdsPageBase.h"
#include "model/GeneralSettingsFields.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "pages/base/FormHelpers.h"
#include "pages/general/SettingsRules.h"

#include <QCheckBox>
#include <QComboBox>

CGenLcdFrm::CGenLcdFrm(QWidget* parent) : CGeneralPage(parent)
{
    setObjectName(QStringLiteral("CGenLcdFrm"));
}

namespace {

bool ShortPowerOnText(int subType)
{
    return subType == 18 || subType == 20;
}

} // namespace

FormPageRows<GENERAL_SETTINGS_DATA> CGenLcdFrm::FormRows(int subType)
{
    using R = GENERAL_SETTINGS_DATA;
    using K = FormKind;
    const int powerOnTextId = ShortPowerOnText(subType) ? TextId::GenLcdPowerOnName : TextId::GenLcdPowerOnText;
    return {
        FormRow(K::Check, kIdOption, TextId::GenLcdOption, FormMember(&R::display_flag_c)),
        // A mode or brightness the list does not hold shows no entry and is
        // written as 0 at the next store (a 0 stays).
        FormRow(K::List, kIdBacklightMode, TextId::GenLcdBacklightMode, FormField<&R::display_option_b>())
            .Label(kIdBacklightModeLabel).NoneWhenMissing().NoSelection(0).RepairUnlisted(),
        // Any other stored time shows "30"; with no entry chosen the page stores 60.
        FormRow(K::List, kIdBacklightTime, TextId::GenLcdBacklightTime,
                FormField<&R::backlight_time>(
                    [](const R& r) { return std::int64_t{SettingsRules::BacklightTimeShown(r.backlight_time)}; },
                    [](R& r, std::int64_t v) { r.backlight_time = static_cast<std::uint8_t>(v); }))
            .Label(kIdBacklightTimeLabel).NoSelection(SettingsRules::kBacklightTimeWhenNone),
        FormRow(K::List, kIdBrightness, TextId::GenLcdBrightness, FormField<&R::display_option_d>())
            .Label(kIdBrightnessLabel).NoneWhenMissing().NoSelection(0).RepairUnlisted(),
        FormRow(K::Check, kIdPowerOnTextOn, powerOnTextId, FormMember(&R::power_on_char)),
        FormRow(K::Edit, kIdPowerOnText, powerOnTextId, FormField<&R::power_on_text>())
            .Label(kIdPowerOnTextLabel).Width(16),
        // Hidden: a list without entries, so every store writes 0, a
        // visit's included.
        FormRow(K::List, kIdDisplayMode, TextId::GenLcdDisplayMode, FormField<&R::display_mode>())
            .Label(kIdDisplayModeLabel).NoSelection(0).RepairUnlisted(),
        // The file keeps the main display choice in two bits and the sub
        // display choice in four, so no entry (0xFF) reads back as 3 and 15:
        // that is what each stores for no entry. The main choice has no
        // other value without an entry; a sub display choice 3..14 is
        // written as 15 at the next store.
        FormRow(K::List, kIdMainDisplay, TextId::GenLcdMainDisplay, FormField<&R::display_option_a>())
            .Label(kIdMainDisplayLabel).NoneWhenMissing().NoSelection(SettingsRules::kMainDisplayNone),
        FormRow(K::List, kIdSubDisplay, TextId::GenLcdSubDisplay, FormField<&R::display_option_c>())
            .Label(kIdSubDisplayLabel).NoneWhenMissing().NoSelection(SettingsRules::kSubDisplayNone).RepairUnlisted(),
        // A time between two entries shows the entry below it (AfterStore
        // writes it so); a time of 60 or more shows no entry, which stores
        // 5 x -1, the byte 251, at the next store.
        FormRow(K::List, kIdMenuTime, TextId::GenLcdMenuTime,
                FormField<&R::display_option_e>(
                    [](const R& r) { return std::int64_t{SettingsRules::DisplayTimeAsShown(r.display_option_e)}; },
                    [](R& r, std::int64_t v) { r.display_option_e = static_cast<std::uint8_t>(v); }))
            .Label(kIdMenuTimeLabel).NoneWhenMissing().NoSelection(SettingsRules::kDisplayTimeWhenNone)
            .RepairUnlisted(),
        FormRow(K::Check, kIdCustomScreen, TextId::GenLcdCustomScreen, FormMember(&R::custom_power_on_screen)),
        FormRow(K::Check, kIdBitmapFile, TextId::GenLcdBitmapFile, FormMember(&R::bitmap_file_enable)),
        // The radio's language code is shown, never written here.
        FormRow(K::List, kIdLanguage, TextId::NavLanguage,
                FormGetSet<R>([](const R&) { return std::int64_t{g_byRadioLanguage}; }, {}))
            .Label(kIdLanguageLabel).Positions(false).ReadOnly()
            .Entries({{TextId::RadioInfoOption1}, {TextId::RadioInfoOption2}}),
    };
}

void CGenLcdFrm::OnInitialUpdate()
{
    if (g_pMachineData == nullptr)
        return;
    BuildPage(g_pMachineData->m_GeneralSettings, FormRows(g_byRadioSubType),
              {.caption = CLangText::GetLangString(TextId::NavDisplay),
               .frameId = kIdFrame,
               .frameText = CLangText::GetLangString(TextId::NavDisplay)});
    CPageFormBase* form = Form();
    for (int id : {kIdDisplayMode, kIdMainDisplay, kIdSubDisplay, kIdMenuTime, kIdCustomScreen, kIdBitmapFile,
                   kIdLanguage})
        form->SetRowVisible(id, false);
    if (ModelCaps::Current().displayNoBrightness) {
        form->SetRowVisible(kIdOption, false);
        form->SetRowVisible(kIdBrightness, false);
    }
}

void CGenLcdFrm::ApplyRules(int)
{
    EnableRow(kIdBacklightTime, Form::Ctl<QComboBox>(this, kIdBacklightMode)->currentIndex() == 1);
    EnableRow(kIdPowerOnText, Form::Ctl<QCheckBox>(this, kIdPowerOnTextOn)->isChecked());
}

void CGenLcdFrm::AfterStore()
{
    if (g_pMachineData == nullptr)
        return;
    GENERAL_SETTINGS_DATA& general = g_pMachineData->m_GeneralSettings;
    general.backlight_time = static_cast<std::uint8_t>(SettingsRules::BacklightTimeShown(general.backlight_time));
    // A display time between two entries shows the entry below it (time / 5)
    // and is written as that entry's time.
    general.display_option_e = static_cast<std::uint8_t>(SettingsRules::DisplayTimeAsShown(general.display_option_e));
}
