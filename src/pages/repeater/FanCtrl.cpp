#include "pages/repeater/FanCtrl.h"

#include "common/BaseUtil.h"
#include "common/LangText.h"
#include "common/TextIds.h"
#include "common/controls/NumberEntry.h"
#include "common/controls/SubSpin.h"
#include "common/controls/UiHelpers.h"
#include "pages/base/FormHelpers.h"
#include "pages/repeater/FanCtrlRules.h"

#include <cstring>

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace FanCtrlRules;

namespace {

QString KeyText(const char* key)
{
    return QString::fromStdU16String(std::u16string(GetLangTextByKeyStatic(key)));
}

QChar Decimal()
{
    return QChar(CBaseUtil::GetDecimalSeparator());
}

// The shown SWR range is wider than the stored one, so that the form takes
// any typed number and the page's own check turns one outside 0..100 into
// 3.0 with its message; the arrows keep to 0.0..100.0.
constexpr double kSwrTypedMax = 999.9;

} // namespace

CFanCtrl::CFanCtrl()
{
    SetHelpTopic(CLangText::GetLangString(TextId::HelpTopicRepeaterFan));
    m_Fan = FanDefaults();
}

CFanCtrl::~CFanCtrl()
{
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

void CFanCtrl::OnInitialUpdate()
{
    SetPageCaption(KeyText("fanctrl").toStdU16String());
    using R = REPEATER_FAN_DATA;
    auto temp = [](int id, int spin, int label, std::int32_t R::*member, double lo, double hi) {
        return FormRow(FormKind::Spin, id, 0, FormMember(member))
            .Label(label)
            .SpinId(spin)
            .Range({.minimum = lo, .maximum = hi, .step = 1})
            .MaxLength(3)
            .Snap();
    };
    std::vector<FORM_FIELD_DATA> rows;
    rows.push_back(temp(kIdFanTemp, 3491, kIdFanTempLabel, &R::fantemp, kFanOnMin, kFanOnMax));
    rows.push_back(temp(kIdFanTempStop, 3492, kIdFanTempStopLabel, &R::fantempstop, kFanOffMin, kFanOffMax));
    rows.push_back(temp(kIdPowAmp, 3490, kIdPowAmpLabel, &R::powamp, kPowAmpMin, kPowAmpMax));
    rows.push_back(FormRow(FormKind::Spin, kIdSwr, 0, FormMember(&R::swr))
                       .Label(kIdSwrLabel)
                       .SpinId(3493)
                       .Range({.minimum = 0, .maximum = kSwrTypedMax, .step = 0.1, .scale = 1, .decimals = 1})
                       .MaxLength(4));
    rows.push_back(FormRow(FormKind::List, kIdFanMode, 0, FormMember(&R::fanmode))
                       .Label(kIdFanModeLabel)
                       .Positions(false)
                       .Fill([](QComboBox* combo) {
                           combo->addItem(KeyText("always_on"));
                           combo->addItem(KeyText("tmper_ctrl"));
                       }));
    m_pForm = std::make_unique<CPageForm<REPEATER_FAN_DATA>>(std::move(rows));

    auto* outer = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    auto* close = new QPushButton(Form::Lang(TextId::AboutOk), this);
    close->setObjectName(QString::number(kIdClose));  // no action on this page
    auto* help = new QPushButton(Form::Lang(TextId::ButtonHelp), this);
    help->setObjectName(QString::number(kIdHelp));
    BindHelpButton(help);
    buttons->addStretch(1);
    buttons->addWidget(close);
    buttons->addWidget(help);
    outer->addLayout(buttons);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    outer->addStretch(1);
    m_pForm->Build(this, grid);

    const QString degrees = QStringLiteral(" (%1C)").arg(QChar(0x00B0));
    m_pForm->Label(kIdFanTemp)->setText(KeyText("fantemp") + degrees);
    m_pForm->Label(kIdFanTempStop)->setText(KeyText("fantempstop") + degrees);
    m_pForm->Label(kIdPowAmp)->setText(KeyText("powamp") + degrees);
    m_pForm->Label(kIdSwr)->setText(KeyText("swr"));
    m_pForm->Label(kIdFanMode)->setText(KeyText("fanmode"));
    for (int id : {kIdFanTemp, kIdFanTempStop, kIdPowAmp}) {
        auto* edit = Form::Ctl<QLineEdit>(this, id);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    }
    // The arrows of the SWR keep to its stored range.
    if (auto* spin = findChild<CSubSpin*>(QStringLiteral("3493")))
        spin->SetRange(0, 100, 0.1);

    m_pForm->SetChangeHandler([this](int id) { OnChanged(id); });
    ReloadRepeaterPage();
}

void CFanCtrl::OnChanged(int id)
{
    if (id == kIdFanTemp || id == kIdFanTempStop || id == kIdPowAmp) {
        REPEATER_FAN_DATA shown = m_Fan;
        m_pForm->Store(shown);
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
            m_pForm->LoadRow(row, &shown);
            m_pForm->MarkRowChanged(row);
        }
    }
    StoreFan();
}

bool CFanCtrl::StoreFan()
{
    if (!m_pForm)
        return false;
    auto* key = Form::Ctl<QLineEdit>(this, kIdFanTemp);
    if (key == nullptr || !key->isVisible())
        return false;
    auto* swr = Form::Ctl<QLineEdit>(this, kIdSwr);
    const SWR_CHECK check = CheckSwr(swr->text(), Decimal());
    const QString fallback = NumberText::FormatUnits(kSwrFallback, 1);
    if (check.refused) {
        ShowMessage(KeyText("invalid"));
        swr->setText(fallback);
        return false;
    }
    if (check.outOfRange) {
        swr->setText(fallback);
        ShowMessage(KeyText("invalid"));
    }
    REPEATER_FAN_DATA fan = m_Fan;
    m_pForm->Store(fan);
    fan.swr = check.tenths;
    const auto* mode = Form::Ctl<QComboBox>(this, kIdFanMode);
    fan.fanmode = mode->currentIndex();
    // What the page showed unchanged is not written again, so a page opened
    // and closed without an edit leaves the document unmodified.
    if (std::memcmp(&fan, &m_Fan, sizeof fan) != 0)
        g_RepeaterData.SetFanSettings(fan);
    m_Fan = fan;
    return true;
}

bool CFanCtrl::StoreRepeaterPage()
{
    return StoreFan();
}

void CFanCtrl::StoreControls()
{
    StoreFan();
}

void CFanCtrl::ReloadRepeaterPage()
{
    if (!m_pForm)
        return;
    REPEATER_FAN_DATA fan = FanDefaults();
    g_RepeaterData.GetFanSettings(&fan.fantemp, &fan.fantempstop, &fan.powamp, &fan.swr, &fan.fanmode);
    fan.fanmode = ShownFanMode(fan.fanmode);
    m_Fan = fan;
    m_pForm->Load(m_Fan);
}
