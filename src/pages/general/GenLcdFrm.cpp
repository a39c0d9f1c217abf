#include "pages/general/GenLcdFrm.h"

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsGeneral.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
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

int CGenLcdFrm::PowerOnTextLength(int subType)
{
    return ShortPowerOnText(subType) ? 8 : 16;
}

std::vector<FORM_FIELD_DATA> CGenLcdFrm::FormRows(int subType)
{
    using R = GENERAL_SETTINGS_DATA;
    using K = FormKind;
    const int powerOnTextId = ShortPowerOnText(subType) ? TextId::GenLcdPowerOnName : TextId::GenLcdPowerOnText;
    // Entry k stores k + 1 (backlight mode, brightness); no entry stores 0.
    const auto fromOne = [](std::uint8_t R::*member) {
        return FormGetSet<R>([member](const R& r) { return std::int64_t{r.*member} - 1; },
                             [member](R& r, std::int64_t v) { r.*member = static_cast<std::uint8_t>(v + 1); });
    };
    return {
        FormRow(K::Check, kIdOption, TextId::GenLcdOption, FormMember(&R::display_flag_c)),
        // A mode or brightness the list does not hold shows no entry and is
        // written as 0 at the next store (a 0 stays).
        FormRow(K::List, kIdBacklightMode, TextId::GenLcdBacklightMode, fromOne(&R::display_option_b))
            .Label(kIdBacklightModeLabel).Positions(false).NoneAsPosition().RepairUnlisted()
            .Entries({{TextId::GenLcdBacklightOn}, {TextId::GenLcdBacklightTimed}}),
        // Any other stored time shows "30"; with no entry chosen the page stores 60.
        FormRow(K::List, kIdBacklightTime, TextId::GenLcdBacklightTime,
                FormGetSet<R>([](const R& r) { return std::int64_t{SettingsRules::BacklightTimeShown(r.backlight_time)}; },
                              [](R& r, std::int64_t v) { r.backlight_time = static_cast<std::uint8_t>(v); }))
            .Label(kIdBacklightTimeLabel)
            .Entries({{0, "5", 5}, {0, "10", 10}, {0, "30", 30}, {0, "60", 60}})
            .NoSelection(SettingsRules::kBacklightTimeWhenNone),
        FormRow(K::List, kIdBrightness, TextId::GenLcdBrightness, fromOne(&R::display_option_d))
            .Label(kIdBrightnessLabel).Positions(false).NoneAsPosition().RepairUnlisted()
            .Fill([](QComboBox* combo) {
                for (int n = 1; n <= 9; ++n)
                    combo->addItem(QString::number(n));
            }),
        FormRow(K::Check, kIdPowerOnTextOn, powerOnTextId, FormMember(&R::power_on_char)),
        FormRow(K::Edit, kIdPowerOnText, powerOnTextId, FormText(&R::power_on_text))
            .Label(kIdPowerOnTextLabel).MaxLength(PowerOnTextLength(subType)).Width(16),
        // Hidden: a list without entries, so every store writes 0, a
        // visit's included.
        FormRow(K::List, kIdDisplayMode, TextId::GenLcdDisplayMode, FormMember(&R::display_mode))
            .Label(kIdDisplayModeLabel).NoSelection(0).RepairUnlisted(),
        // The file keeps the main display choice in two bits and the sub
        // display choice in four, so no entry (0xFF) reads back as 3 and 15:
        // that is what each stores for no entry. The main choice has no
        // other value without an entry; a sub display choice 3..14 is
        // written as 15 at the next store.
        FormRow(K::List, kIdMainDisplay, TextId::GenLcdMainDisplay, FormMember(&R::display_option_a))
            .Label(kIdMainDisplayLabel).Positions(false).NoSelection(SettingsRules::kMainDisplayNone)
            .Entries({{TextId::ToneOff}, {TextId::GenLcdZoneNumber}, {TextId::GenLcdZoneName}}),
        FormRow(K::List, kIdSubDisplay, TextId::GenLcdSubDisplay, FormMember(&R::display_option_c))
            .Label(kIdSubDisplayLabel).Positions(false).NoSelection(SettingsRules::kSubDisplayNone).RepairUnlisted()
            .Entries({{TextId::GenLcdChannelNumber}, {TextId::GenLcdChannelName}, {TextId::GenLcdFrequency}}),
        // Entry k ("5" .. "60") stores 5 x k; no entry stores 5 x -1, the
        // byte 251, so a time of 60 or more is written as 251 at the next
        // store (a time between two entries: see AfterStore).
        FormRow(K::List, kIdMenuTime, TextId::GenLcdMenuTime,
                FormGetSet<R>([](const R& r) { return std::int64_t{SettingsRules::DisplayTimeEntry(r.display_option_e)}; },
                              [](R& r, std::int64_t v) {
                                  r.display_option_e = static_cast<std::uint8_t>(
                                      SettingsRules::DisplayTimeStored(static_cast<int>(v)));
                              }))
            .Label(kIdMenuTimeLabel).Positions(false).NoneAsPosition().RepairUnlisted()
            .Fill([](QComboBox* combo) {
                for (int s = 5; s <= 60; s += 5)
                    combo->addItem(QString::number(s));
            }),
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
