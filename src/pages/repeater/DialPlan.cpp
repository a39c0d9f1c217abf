#include "pages/repeater/DialPlan.h"

#include "common/LangText.h"
#include "common/TextIds.h"
#include "common/controls/UiHelpers.h"
#include "pages/base/FormHelpers.h"
#include "pages/repeater/DialPlanRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace DialPlanRules;

namespace {

QString KeyText(const char* key)
{
    return QString::fromStdU16String(std::u16string(GetLangTextByKeyStatic(key)));
}

bool SamePlan(const REPEATER_DIALPLAN_DATA& a, const REPEATER_DIALPLAN_DATA& b)
{
    return a.dial_type == b.dial_type && a.dial_prefix == b.dial_prefix && a.sip_num_min == b.sip_num_min &&
           a.sip_num_max == b.sip_num_max && a.ts0_sip_enable == b.ts0_sip_enable &&
           a.ts0_gateway_addr == b.ts0_gateway_addr && a.ts0_gateway_port == b.ts0_gateway_port &&
           a.ts0_default_lineid == b.ts0_default_lineid && a.ts1_sip_enable == b.ts1_sip_enable &&
           a.ts1_gateway_addr == b.ts1_gateway_addr && a.ts1_gateway_port == b.ts1_gateway_port &&
           a.ts1_default_lineid == b.ts1_default_lineid;
}

// The places of the form's rows: the page's own grid and the two slot boxes.
enum : int
{
    kPlacePage = 0,
    kPlaceSlot0 = 1,
    kPlaceSlot1 = 2,
};

} // namespace

CDialPlan::CDialPlan()
{
    SetHelpTopic(CLangText::GetLangString(TextId::HelpTopicRepeaterDialPlan));
}

CDialPlan::~CDialPlan()
{
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

void CDialPlan::OnInitialUpdate()
{
    SetPageCaption(KeyText("dial_plan").toStdU16String());
    using R = REPEATER_DIALPLAN_DATA;
    // Numbers outside their range are brought to the bound they crossed (a
    // text that is no number counts as 0).
    auto number = [](int id, int label, std::uint32_t R::*member, std::uint32_t lo, std::uint32_t hi, int place) {
        return FormRow(FormKind::Number, id, 0, FormMember(member))
            .Label(label)
            .Range({.minimum = double(lo), .maximum = double(hi), .step = 1})
            .MaxLength(8)
            .Snap()
            .In(place);
    };
    // A gateway address: the address box, its record a host-order number.
    auto address = [](int id, int label, std::uint32_t R::*member, int place) {
        return FormRow(FormKind::Address, id, 0, FormMember(member)).Label(label).In(place);
    };
    std::vector<FORM_FIELD_DATA> rows;
    rows.push_back(FormRow(FormKind::List, kIdDialType, 0, FormMember(&R::dial_type))
                       .Label(kIdDialTypeLabel)
                       .Positions(false)
                       .NoSelection(0xFFFFFFFF)
                       .Fill([](QComboBox* combo) {
                           combo->addItem(KeyText("unsupport_sip"));
                           combo->addItem(KeyText("by_prefix"));
                           combo->addItem(KeyText("by_num_range"));
                       }));
    // The prefix is any unsigned number; one its key cannot hold is refused.
    rows.push_back(FormRow(FormKind::Number, kIdPrefix, 0, FormMember(&R::dial_prefix))
                       .Label(kIdPrefixLabel)
                       .Range({.minimum = 0, .maximum = 4294967295.0, .step = 1})
                       .MaxLength(10));
    rows.push_back(number(kIdSipMin, kIdSipMinLabel, &R::sip_num_min, kSipNumberMin, kSipNumberMax, kPlacePage));
    rows.push_back(number(kIdSipMax, kIdSipMaxLabel, &R::sip_num_max, kSipNumberMin, kSipNumberMax, kPlacePage));
    rows.push_back(FormRow(FormKind::Check, kIdTs0Sip, 0, FormMember(&R::ts0_sip_enable)).In(kPlaceSlot0));
    rows.push_back(address(kIdTs0Address, kIdTs0AddressLabel, &R::ts0_gateway_addr, kPlaceSlot0));
    rows.push_back(number(kIdTs0Port, kIdTs0PortLabel, &R::ts0_gateway_port, kPortMin, kPortMax, kPlaceSlot0));
    rows.push_back(number(kIdTs0LineId, kIdTs0LineIdLabel, &R::ts0_default_lineid, kLineIdMin, kLineIdMax, kPlaceSlot0));
    rows.push_back(FormRow(FormKind::Check, kIdTs1Sip, 0, FormMember(&R::ts1_sip_enable)).In(kPlaceSlot1));
    rows.push_back(address(kIdTs1Address, kIdTs1AddressLabel, &R::ts1_gateway_addr, kPlaceSlot1));
    rows.push_back(number(kIdTs1Port, kIdTs1PortLabel, &R::ts1_gateway_port, kPortMin, kPortMax, kPlaceSlot1));
    rows.push_back(number(kIdTs1LineId, kIdTs1LineIdLabel, &R::ts1_default_lineid, kLineIdMin, kLineIdMax, kPlaceSlot1));
    m_pForm = std::make_unique<CPageForm<REPEATER_DIALPLAN_DATA>>(std::move(rows));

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
    auto* slotRow = new QHBoxLayout;
    auto* slot0 = new QGroupBox(KeyText("slot0"), this);
    slot0->setObjectName(QString::number(kIdSlot0Group));
    auto* slot1 = new QGroupBox(KeyText("slot1"), this);
    slot1->setObjectName(QString::number(kIdSlot1Group));
    slotRow->addWidget(slot0);
    slotRow->addWidget(slot1);
    slotRow->addStretch(1);
    outer->addLayout(slotRow);
    outer->addStretch(1);
    m_pForm->Build({{this, grid}, {slot0, new QGridLayout(slot0)}, {slot1, new QGridLayout(slot1)}});

    // The template's talk-after-connection box: never shown, never stored.
    auto* talk = new QCheckBox(KeyText("talk_after_conn"), this);
    talk->setObjectName(QString::number(kIdTalkAfterConnect));
    talk->setVisible(false);
    talk->setEnabled(false);

    m_pForm->Label(kIdDialType)->setText(KeyText("dial_type"));
    m_pForm->Label(kIdPrefix)->setText(KeyText("dial_prefix"));
    m_pForm->Label(kIdSipMin)->setText(KeyText("sip_num_min"));
    m_pForm->Label(kIdSipMax)->setText(KeyText("sip_num_max"));
    Form::Ctl<QCheckBox>(this, kIdTs0Sip)->setText(KeyText("ts0_sip_enable"));
    m_pForm->Label(kIdTs0Address)->setText(KeyText("ts0_gateway_addr"));
    m_pForm->Label(kIdTs0Port)->setText(KeyText("ts0_gateway_port"));
    m_pForm->Label(kIdTs0LineId)->setText(KeyText("ts0_default_lineid"));
    Form::Ctl<QCheckBox>(this, kIdTs1Sip)->setText(KeyText("ts1_sip_enable"));
    m_pForm->Label(kIdTs1Address)->setText(KeyText("ts1_gateway_addr"));
    m_pForm->Label(kIdTs1Port)->setText(KeyText("ts1_gateway_port"));
    m_pForm->Label(kIdTs1LineId)->setText(KeyText("ts1_default_lineid"));
    for (int id : {kIdPrefix, kIdSipMin, kIdSipMax, kIdTs0Port, kIdTs0LineId, kIdTs1Port, kIdTs1LineId}) {
        auto* edit = Form::Ctl<QLineEdit>(this, id);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    }

    m_pForm->SetChangeHandler([this](int id) { OnChanged(id); });
    ReloadRepeaterPage();
}

void CDialPlan::OnChanged(int)
{
    StorePlan();
}

bool CDialPlan::StorePlan()
{
    if (!m_pForm)
        return false;
    auto* key = Form::Ctl<QComboBox>(this, kIdDialType);
    if (key == nullptr || !key->isVisible())
        return false;
    // The range check first: a number outside its range becomes the bound it
    // crossed, and the page stores anyway.
    for (int id : {kIdSipMin, kIdSipMax, kIdTs0Port, kIdTs1Port, kIdTs0LineId, kIdTs1LineId})
        m_pForm->CheckNumber(id);
    REPEATER_DIALPLAN_DATA plan = m_Plan;
    m_pForm->Store(plan);
    // What the page showed unchanged is not written again, so a page opened
    // and closed without an edit leaves the document unmodified.
    if (!SamePlan(plan, m_Plan))
        g_RepeaterData.SetDialPlan(plan);
    m_Plan = plan;
    return true;
}

bool CDialPlan::StoreRepeaterPage()
{
    return StorePlan();
}

void CDialPlan::StoreControls()
{
    StorePlan();
}

void CDialPlan::ReloadRepeaterPage()
{
    if (!m_pForm)
        return;
    REPEATER_DIALPLAN_DATA plan{};
    g_RepeaterData.GetDialPlan(plan);
    m_Plan = plan;
    m_pForm->Load(m_Plan);
}
