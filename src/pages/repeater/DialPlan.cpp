#include "pages/repeater/DialPlan.h"

#include "common/LangText.h"
#include "pages/base/FormHelpers.h"
#include "pages/repeater/DialPlanRules.h"
#include "pages/repeater/RepeaterFieldRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace DialPlanRules;
using Form::KeyText;

namespace {

// The places of the form's rows: the page's own grid and the two slot boxes.
enum : int
{
    kPlacePage = 0,
    kPlaceSlot0 = 1,
    kPlaceSlot1 = 2,
};

} // namespace

CDialPlan::CDialPlan()
    : CRepeaterFormPage("dial_plan", kIdDialType, &RepeaterData::GetDialPlan, &RepeaterData::SetDialPlan)
{
}

void CDialPlan::BuildPage()
{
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
    // A time slot's rows.
    auto slot = [&](int place, int sip, std::uint32_t R::*enable, int addr, int addrLabel, std::uint32_t R::*gateway,
                    int port, int portLabel, std::uint32_t R::*gatewayPort, int line, int lineLabel,
                    std::uint32_t R::*lineId) {
        return std::vector<FORM_FIELD_DATA>{
            FormRow(FormKind::Check, sip, 0, FormMember(enable)).In(place),
            address(addr, addrLabel, gateway, place),
            number(port, portLabel, gatewayPort, kPortMin, kPortMax, place),
            number(line, lineLabel, lineId, kLineIdMin, kLineIdMax, place),
        };
    };
    std::vector<FORM_FIELD_DATA> rows{
        FormRow(FormKind::List, kIdDialType, 0, FormMember(&R::dial_type))
            .Label(kIdDialTypeLabel)
            .Positions(false)
            .NoSelection(0xFFFFFFFF)
            .Fill([](QComboBox* combo) {
                for (const char* key : {"unsupport_sip", "by_prefix", "by_num_range"})
                    combo->addItem(KeyText(key));
            }),
        // The prefix is any unsigned number; one its key cannot hold is refused.
        FormRow(FormKind::Number, kIdPrefix, 0, FormMember(&R::dial_prefix))
            .Label(kIdPrefixLabel)
            .Range({.minimum = 0, .maximum = 4294967295.0, .step = 1})
            .MaxLength(10),
        number(kIdSipMin, kIdSipMinLabel, &R::sip_num_min, kSipNumberMin, kSipNumberMax, kPlacePage),
        number(kIdSipMax, kIdSipMaxLabel, &R::sip_num_max, kSipNumberMin, kSipNumberMax, kPlacePage),
    };
    for (auto&& slotRows :
         {slot(kPlaceSlot0, kIdTs0Sip, &R::ts0_sip_enable, kIdTs0Address, kIdTs0AddressLabel, &R::ts0_gateway_addr,
               kIdTs0Port, kIdTs0PortLabel, &R::ts0_gateway_port, kIdTs0LineId, kIdTs0LineIdLabel,
               &R::ts0_default_lineid),
          slot(kPlaceSlot1, kIdTs1Sip, &R::ts1_sip_enable, kIdTs1Address, kIdTs1AddressLabel, &R::ts1_gateway_addr,
               kIdTs1Port, kIdTs1PortLabel, &R::ts1_gateway_port, kIdTs1LineId, kIdTs1LineIdLabel,
               &R::ts1_default_lineid)})
        rows.insert(rows.end(), slotRows.begin(), slotRows.end());
    // The two slot boxes side by side below the page's grid.
    MakeForm(std::move(rows), [this](QVBoxLayout* page, std::vector<CPageFormBase::Place>& places) {
        auto* slotRow = new QHBoxLayout;
        for (const auto& [id, key] : {std::pair{kIdSlot0Group, "slot0"}, std::pair{kIdSlot1Group, "slot1"}}) {
            auto* box = new QGroupBox(KeyText(key), this);
            box->setObjectName(QString::number(id));
            slotRow->addWidget(box);
            places.push_back({box, new QGridLayout(box)});
        }
        slotRow->addStretch(1);
        page->addLayout(slotRow);
    });

    // The template's talk-after-connection box: never shown, never stored.
    auto* talk = new QCheckBox(KeyText("talk_after_conn"), this);
    talk->setObjectName(QString::number(kIdTalkAfterConnect));
    talk->setVisible(false);
    talk->setEnabled(false);

    PageForm().SetLabelKeys({{kIdDialType, "dial_type"},
               {kIdPrefix, "dial_prefix"},
               {kIdSipMin, "sip_num_min"},
               {kIdSipMax, "sip_num_max"},
               {kIdTs0Address, "ts0_gateway_addr"},
               {kIdTs0Port, "ts0_gateway_port"},
               {kIdTs0LineId, "ts0_default_lineid"},
               {kIdTs1Address, "ts1_gateway_addr"},
               {kIdTs1Port, "ts1_gateway_port"},
               {kIdTs1LineId, "ts1_default_lineid"}});
    Form::Ctl<QCheckBox>(this, kIdTs0Sip)->setText(KeyText("ts0_sip_enable"));
    Form::Ctl<QCheckBox>(this, kIdTs1Sip)->setText(KeyText("ts1_sip_enable"));
    DigitsOnly({kIdPrefix, kIdSipMin, kIdSipMax, kIdTs0Port, kIdTs0LineId, kIdTs1Port, kIdTs1LineId});
    // The range check of a store: a number outside its range becomes the
    // bound it crossed, and the page stores anyway.
    CheckBeforeStore({kIdSipMin, kIdSipMax, kIdTs0Port, kIdTs1Port, kIdTs0LineId, kIdTs1LineId});
}

void CDialPlan::CorrectLoaded()
{
    // The range check of a store, made at once: a number outside its range
    // shows the bound it crossed, which the next store writes.
    ClampRanges();
}

bool CDialPlan::ReadControls(REPEATER_DIALPLAN_DATA& record)
{
    ClampRanges();
    return CRepeaterFormPage<REPEATER_DIALPLAN_DATA>::ReadControls(record);
}

void CDialPlan::ClampRanges()
{
    struct RANGE
    {
        int id;
        std::uint32_t minimum;
        std::uint32_t maximum;
    };
    const RANGE ranges[] = {{kIdSipMin, kSipNumberMin, kSipNumberMax}, {kIdSipMax, kSipNumberMin, kSipNumberMax},
                            {kIdTs0Port, kPortMin, kPortMax},          {kIdTs1Port, kPortMin, kPortMax},
                            {kIdTs0LineId, kLineIdMin, kLineIdMax},    {kIdTs1LineId, kLineIdMin, kLineIdMax}};
    for (const RANGE& r : ranges) {
        auto* edit = Form::Ctl<QLineEdit>(this, r.id);
        if (edit == nullptr)
            continue;
        // A text that is no number counts as 0.
        const std::uint64_t value = RepeaterFields::ReadUnsigned(edit->text()).value;
        const std::uint64_t bounded = RepeaterFields::ClampValue(value, r.minimum, r.maximum);
        if (bounded != value)
            edit->setText(QString::number(bounded));
    }
}
