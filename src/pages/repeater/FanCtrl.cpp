#include "pages/repeater/FanCtrl.h"

#include "common/BaseUtil.h"
#include "common/LangText.h"
#include "common/controls/NumberEntry.h"
#include "common/controls/SubSpin.h"
#include "common/controls/UiHelpers.h"
#include "pages/base/FormHelpers.h"
#include "pages/repeater/FanCtrlRules.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace FanCtrlRules;
using Form::KeyText;

namespace {

// The shown SWR range is wider than the stored one, so that the form takes
// any typed number and the page's own check turns one outside 0..100 into
// 3.0 with its message; the arrows keep to 0.0..100.0.
constexpr double kSwrTypedMax = 999.9;

} // namespace

CFanCtrl::CFanCtrl()
    : CRepeaterFormPage("fanctrl", kIdFanTemp)
{
}

void CFanCtrl::BuildPage()
{
    using R = REPEATER_FAN_DATA;
    auto temp = [](int id, int spin, int label, std::int32_t R::*member, double lo, double hi) {
        return FormRow(FormKind::Spin, id, 0, FormMember(member))
            .Label(label)
            .SpinId(spin)
            .Range({.minimum = lo, .maximum = hi, .step = 1})
            .MaxLength(3)
            .Snap();
    };
    MakeForm({
        temp(kIdFanTemp, 3491, kIdFanTempLabel, &R::fantemp, kFanOnMin, kFanOnMax),
        temp(kIdFanTempStop, 3492, kIdFanTempStopLabel, &R::fantempstop, kFanOffMin, kFanOffMax),
        temp(kIdPowAmp, 3490, kIdPowAmpLabel, &R::powamp, kPowAmpMin, kPowAmpMax),
        FormRow(FormKind::Spin, kIdSwr, 0, FormMember(&R::swr))
            .Label(kIdSwrLabel)
            .SpinId(3493)
            .Range({.minimum = 0, .maximum = kSwrTypedMax, .step = 0.1, .scale = 1, .decimals = 1})
            .MaxLength(4),
        FormRow(FormKind::List, kIdFanMode, 0, FormMember(&R::fanmode))
            .Label(kIdFanModeLabel)
            // A stored mode other than 0 or 1 shows the second entry, which
            // every store, a look's included, then writes.
            .PositionsShowingWhenMissing(kFanModeWhenUnknown)
            .RepairUnlisted()
            .Fill([](QComboBox* combo) {
                combo->addItem(KeyText("always_on"));
                combo->addItem(KeyText("tmper_ctrl"));
            }),
    });
    PageForm().SetLabelKeys({{kIdSwr, "swr"}, {kIdFanMode, "fanmode"}});
    const QString degrees = QStringLiteral(" (%1C)").arg(QChar(0x00B0));
    for (const auto& [id, key] : {std::pair{kIdFanTemp, "fantemp"}, std::pair{kIdFanTempStop, "fantempstop"},
                                  std::pair{kIdPowAmp, "powamp"}})
        PageForm().Label(id)->setText(KeyText(key) + degrees);
    DigitsOnly({kIdFanTemp, kIdFanTempStop, kIdPowAmp});
    // The arrows of the SWR keep to its stored range.
    if (auto* spin = findChild<CSubSpin*>(QStringLiteral("3493")))
        spin->SetRange(0, 100, 0.1);
}

void CFanCtrl::OnFormChange(int id)
{
    if (id == kIdFanTemp || id == kIdFanTempStop || id == kIdPowAmp) {
        REPEATER_FAN_DATA shown = Shown();
        PageForm().Store(shown);
        FAN_TEMPS t{shown.fantemp, shown.fantempstop, shown.powamp};
        const FanField field = id == kIdFanTemp       ? FanField::FanOn
                               : id == kIdFanTempStop ? FanField::FanOff
                                                      : FanField::PowerAmp;
        t = ApplyOrder(t, field);
        shown.fantemp = t.fantemp;
        shown.fantempstop = t.fantempstop;
        shown.powamp = t.powamp;
        // The order rule's values are stored with the edit.
        for (int row : {kIdFanTemp, kIdFanTempStop, kIdPowAmp}) {
            PageForm().LoadRow(row, &shown);
            PageForm().MarkRowChanged(row);
        }
    }
    StoreForm();
}

void CFanCtrl::CorrectLoaded()
{
    // A stored SWR outside its range is replaced when the page opens, with
    // the store's message, so that the box shows what the store writes.
    auto* swr = Form::Ctl<QLineEdit>(this, kIdSwr);
    const SWR_CHECK check = CheckSwr(swr->text(), QChar(CBaseUtil::GetDecimalSeparator()));
    if (check.outOfRange) {
        swr->setText(NumberText::FormatUnits(kSwrFallback, 1));
        ShowRefusal(KeyText("invalid"));
    }
}

bool CFanCtrl::ReadControls(REPEATER_FAN_DATA& fan)
{
    auto* swr = Form::Ctl<QLineEdit>(this, kIdSwr);
    const SWR_CHECK check = CheckSwr(swr->text(), QChar(CBaseUtil::GetDecimalSeparator()));
    const QString fallback = NumberText::FormatUnits(kSwrFallback, 1);
    if (check.refused) {
        ShowRefusal(KeyText("invalid"));
        swr->setText(fallback);
        return false;
    }
    if (check.outOfRange) {
        swr->setText(fallback);
        ShowRefusal(KeyText("invalid"));
    }
    PageForm().Store(fan);
    fan.swr = check.tenths;
    fan.fanmode = Form::Ctl<QComboBox>(this, kIdFanMode)->currentIndex();
    return true;
}

REPEATER_FAN_DATA CFanCtrl::ReadDocument() const
{
    REPEATER_FAN_DATA fan = FanDefaults();
    g_RepeaterData.GetFanSettings(&fan.fantemp, &fan.fantempstop, &fan.powamp, &fan.swr, &fan.fanmode);
    return fan;
}

void CFanCtrl::WriteDocument(const REPEATER_FAN_DATA& fan)
{
    g_RepeaterData.SetFanSettings(fan);
}
