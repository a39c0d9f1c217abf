// The trunking system parameters of PDT_SYSTEM_DATA (m_PdtSystem), for PDT
// and DMR Tier III models. Two times in tens of seconds are picked from a
// list spin of 4,095 entries (the first is "off"), sixteen option bits are
// check boxes (bit 0 of both bytes is carried through unchanged), and each
// family hides the field the other one has. A byte 12 the list does not offer
// ("GB" on Tier III) shows the first entry and is written as 0 at every
// store, a visit's included (the row's RepairUnlisted). Declared as data
// (kPdtSysSysFrm, named by its catalogue row); it writes the block only where
// the configuration carries the trunking tables.
#include "pages/pdt/PdtSystemRules.h"

#include "pages/base/FormPage.h"

#include "pages/base/PageHelpers.h"
#include "common/Globals.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsPdt.h"
#include "common/TextIdsShared.h"
#include "common/controls/NumberEntry.h"
#include "common/controls/SubSpin.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "pages/base/FormHelpers.h"
#include "pages/pdt/PdtPageBase.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using Form::Lang;

namespace PdtSystemRules {

QString CheckTensText(const QString& text, const QString& offLoaded, const QString& offChosen)
{
    if (text == offLoaded || text == offChosen)
        return text;
    std::int64_t v = NumberText::LeadingInteger(text);
    v = std::clamp<std::int64_t>(v, 10, 40940);
    return QString::number(v - v % 10);
}

std::uint16_t TensWord(const QString& text)
{
    const std::int64_t v = NumberText::LeadingInteger(text);
    return static_cast<std::uint16_t>(std::clamp<std::int64_t>(v, 0, 40940) / 10);
}

int CheckValue2(int typed)
{
    if (typed < 0)
        return 0;
    if (typed > 600 && typed != 999)
        return 600;
    return typed;
}

OPTION_PAIR Exclusive(OPTION_PAIR boxes, bool bit7Clicked)
{
    if (bit7Clicked && boxes.bit7)
        boxes.bit6 = false;
    else if (!bit7Clicked && boxes.bit6)
        boxes.bit7 = false;
    return boxes;
}

} // namespace PdtSystemRules

namespace {

// The page's control ids (its controls' object names).
constexpr int kIdGroupGeneral = 1991;
constexpr int kIdGroupTimes = 1992;
constexpr int kIdGroupOptions = 1993;
constexpr int kIdGroupOptions2 = 1994;
constexpr int kIdGroupOther = 2000;
constexpr int kIdChoice1 = 1997;
constexpr int kIdChoice2 = 1084;
constexpr int kIdTime1 = 1998;
constexpr int kIdTime1Spin = 1999;
constexpr int kIdTime2 = 1087;
constexpr int kIdTime2Spin = 1042;
constexpr int kIdTime3 = 1088;
constexpr int kIdTime4 = 1090;
constexpr int kIdChoice3 = 1098;
constexpr int kIdValue1 = 1099;
constexpr int kIdChoice4 = 3524;
constexpr int kIdVariant = 3663;
constexpr int kIdValue2 = 2001;
constexpr int kIdValue2Label = 2003;
constexpr int kIdTime5 = 3759;
constexpr int kIdTime5Label = 3758;
constexpr int kIdVersion = 1104;
constexpr int kIdVersionLabel = 1105;
constexpr int kIdBit6 = 3473;
constexpr int kIdBit7 = 3485;
constexpr int kIdHelp = 1040;

using R = PDT_SYSTEM_DATA;
namespace Rules = PdtSystemRules;

enum Place { kGeneral, kTimes, kOptions, kOptions2, kOther };

// The value that a list without a selection hands to the version's binding.
constexpr std::int64_t kNoVersion = 1000;

struct OPTION_BIT
{
    int id;
    int textId;
    bool second; // byte 9 (else byte 8)
    int bit;
    int place;
};
constexpr OPTION_BIT kOptionBits[] = {
    {1079, TextId::PdtSysOption8Bit1, false, 1, kOptions},
    {1094, TextId::PdtSysOption8Bit2, false, 2, kOptions},
    {1095, TextId::PdtSysOption8Bit3, false, 3, kOptions},
    {1080, TextId::PdtSysOption9Bit1, true, 1, kOptions},
    {1096, TextId::PdtSysOption9Bit2, true, 2, kOptions},
    {1097, TextId::PdtSysOption9Bit3, true, 3, kOptions},
    {1101, TextId::PdtSysOption9Bit4, true, 4, kOptions},
    {1092, TextId::PdtSysOption8Bit4, false, 4, kOptions2},
    {1093, TextId::PdtSysOption8Bit5, false, 5, kOptions2},
    {kIdBit6, TextId::PdtSysOption8Bit6, false, 6, kOptions2},
    {kIdBit7, TextId::PdtSysOption8Bit7, false, 7, kOptions2},
    {1102, TextId::PdtSysOption9Bit5, true, 5, kOther},
    {3486, TextId::PdtSysOption9Bit6, true, 6, kOther},
    {1103, TextId::PdtSysOption9Bit7, true, 7, kOther},
};

// A choice by position: a value the list does not hold shows none and is
// stored as none.
FORM_ROW<R> Choice(int id, int textId, std::uint8_t R::*member, std::vector<FORM_OPTION> entries, int place)
{
    return FormRow(FormKind::List, id, textId, FormMember(member))
        .Entries(std::move(entries)).Positions(false).NoSelection(0xFF).RepairUnlisted().In(place);
}

FORM_ROW<R> Tens(int id, int textId, std::uint16_t R::*member)
{
    auto bind = FormTextGetSet<R>(
        [member](const R& r) { return r.*member == 0 ? Lang(TextId::PdtSysTimeOff) : QString::number(r.*member * 10); },
        [member](R& r, const QString& t) { r.*member = Rules::TensWord(t); });
    return FormRow(FormKind::Edit, id, textId, std::move(bind)).MaxLength(5).Allowed(u"0123456789").In(kTimes);
}

FORM_ROW<R> Seconds(int id, int spinId, int textId, std::uint8_t R::*member, double lo, double hi, int chars,
                        int place)
{
    return FormRow(FormKind::Spin, id, textId, FormMember(member))
        .SpinId(spinId).MaxLength(chars).Range({.minimum = lo, .maximum = hi, .step = 1}).Snap().In(place);
}

FormPageRows<R> FormRows(bool tierThree)
{
    std::vector<FORM_OPTION> choice4 = {{TextId::PdtSysChoice4Item0}, {TextId::PdtSysChoice4Item1, "", 1},
                                        {TextId::PdtSysChoice4Item2, "", 2}};
    if (!tierThree)
        choice4.push_back({0, "GB", 3});
    auto version = FormGetSet<R>(
        [](const R& r) { return static_cast<std::int64_t>(r.protocol_version) - 1; },
        [](R& r, std::int64_t v) { r.protocol_version = v == kNoVersion ? 0 : static_cast<std::uint8_t>(v + 1); });
    auto variant = FormGetSet<R>([](const R& r) { return static_cast<std::int64_t>(r.protocol_variant == 'V'); },
                                 [](R& r, std::int64_t v) { r.protocol_variant = v != 0 ? 'V' : 'e'; });
    FormPageRows<R> rows = {
        Choice(kIdChoice1, TextId::PdtSysChoice1, &R::choice1, {{TextId::TxPowerLow}, {TextId::TxPowerHigh}},
               kGeneral),
        Choice(kIdChoice2, TextId::PdtColHiddenValue, &R::choice2,
               {{TextId::TxPowerHigh}, {TextId::TxPowerMiddle}, {TextId::TxPowerLow}, {TextId::PdtSysChoice2Item3}},
               kGeneral),
        FormRow(FormKind::Spin, kIdValue2, TextId::PdtSysValue2, FormMember(&R::value2))
            .SpinId(2002).Label(kIdValue2Label).MaxLength(3)
            .Range({.minimum = 0, .maximum = 999, .step = 1}).Snap().In(kGeneral),
        FormRow(FormKind::List, kIdVersion, TextId::PdtSysVersion, std::move(version))
            .Label(kIdVersionLabel).Entries({{TextId::PdtSysVersion1}, {0, "1.9.1(2017-10)"}})
            .Positions(false).NoSelection(kNoVersion).In(kGeneral),

        Tens(kIdTime1, TextId::PdtSysTime1, &R::time1),
        Tens(kIdTime2, TextId::PdtSysTime2, &R::time2),
        Seconds(kIdTime3, 1043, TextId::PdtSysTime3, &R::time3, 10, 250, 3, kTimes),
        Seconds(kIdTime4, 1044, TextId::PdtSysTime4, &R::time4, 0, 10, 2, kTimes),
        Choice(kIdChoice3, TextId::PdtSysChoice3, &R::choice3,
               {{TextId::PdtSysChoice3Item0}, {TextId::PdtSysChoice3Item1}}, kTimes),
        Seconds(kIdValue1, 1046, TextId::PdtSysValue1, &R::value1, 0, 60, 2, kTimes),

        // A byte 12 the list does not offer ("GB" on Tier III) shows the
        // first entry and is written as its value, 0.
        FormRow(FormKind::List, kIdChoice4, TextId::PdtSysChoice4, FormMember(&R::choice4))
            .Entries(std::move(choice4)).RepairUnlisted().In(kOptions),
        FormRow(FormKind::Check, kIdVariant, TextId::PdtSysVariant, std::move(variant)).In(kOther),
        Seconds(kIdTime5, 3760, TextId::PdtSysTime5, &R::time5, 0, 10, 2, kOther).Label(kIdTime5Label),
    };
    for (const OPTION_BIT& o : kOptionBits)
        rows.push_back(FormRow(FormKind::Check, o.id, o.textId,
                               o.second ? FormBits(&R::options2, o.bit, 1) : FormBits(&R::options1, o.bit, 1))
                           .In(o.place));
    return rows;
}

// The list spin of a tens-of-seconds time: "off", then 10 .. 40940.
CSubSpin* TensSpin(QWidget* parent, int id, QLineEdit* buddy)
{
    auto* spin = new CSubSpin(parent);
    spin->setObjectName(QString::number(id));
    spin->AddListValue(Lang(TextId::EdTimeoutOff).toStdU16String());
    for (int v = 10; v <= 40940; v += 10)
        spin->AddListValue(QString::number(v).toStdU16String());
    spin->SetBuddy(buddy);
    return spin;
}

std::vector<FORM_PAGE_FRAME> Frames()
{
    return {
        {.id = kIdGroupGeneral, .textId = TextId::PdtSysGroupGeneral, .row = 0, .column = 0},
        {.id = kIdGroupTimes, .textId = TextId::PdtSysGroupTimes, .row = 0, .column = 1},
        {.id = kIdGroupOptions, .textId = TextId::PdtSysGroupOptions, .row = 1, .column = 0},
        {.id = kIdGroupOptions2, .textId = TextId::PdtSysGroupOptions2, .row = 1, .column = 1},
        {.id = kIdGroupOther, .textId = TextId::PdtSysGroupOther, .row = 2, .column = 0, .columnSpan = 2},
    };
}

void AfterBuild(CFormPage& page)
{
    auto* times = Form::Ctl<QWidget>(&page, kIdGroupTimes);
    auto* timesGrid = static_cast<QGridLayout*>(times->layout());
    // The list spins sit beside their edits.
    auto* time1 = Form::Ctl<QLineEdit>(&page, kIdTime1);
    auto* time2 = Form::Ctl<QLineEdit>(&page, kIdTime2);
    // The "off" texts are words longer than the five digits a user types;
    // the edits must be able to show them.
    const int offLength = static_cast<int>(
        std::max(Lang(TextId::PdtSysTimeOff).size(), Lang(TextId::EdTimeoutOff).size()));
    for (QLineEdit* edit : {time1, time2})
        edit->setMaxLength(std::max(5, offLength));
    CSubSpin* spin1 = TensSpin(times, kIdTime1Spin, time1);
    CSubSpin* spin2 = TensSpin(times, kIdTime2Spin, time2);
    const int rowCount = timesGrid->rowCount();
    for (int r = 0; r < rowCount; ++r) {
        if (QLayoutItem* item = timesGrid->itemAtPosition(r, 1)) {
            // The edit's cell takes the edit and its arrows side by side.
            for (auto [edit, spin] : {std::pair{time1, spin1}, std::pair{time2, spin2}}) {
                if (item->widget() != edit)
                    continue;
                timesGrid->removeWidget(edit);
                timesGrid->addWidget(PageHelpers::SpinPair(times, edit, spin), r, 1);
                break;
            }
        }
    }

    // The families: Tier III has the protocol version, PDT the fifth time;
    // the models whose block defaults to 'e' do not offer the flag. Hidden
    // fields keep and store their loaded values.
    const bool pdt = g_byRadioSubType == 18 || g_byRadioSubType == 20;
    page.Form()->SetRowVisible(kIdVersion, CPdtPageBase::IsTierThree());
    page.Form()->SetRowVisible(kIdTime5, pdt);
    page.Form()->SetRowVisible(kIdVariant, !ModelCaps::Current().variantE);
}

void SetUp(CFormPage& page)
{
    auto* time1 = Form::Ctl<QLineEdit>(&page, kIdTime1);
    auto* time2 = Form::Ctl<QLineEdit>(&page, kIdTime2);
    Form::Ctl<CSubSpin>(&page, kIdTime1Spin)->SetText(time1->text().toStdU16String());
    Form::Ctl<CSubSpin>(&page, kIdTime2Spin)->SetText(time2->text().toStdU16String());
    time1->setText(page.Form()->Row(kIdTime1)->bind.getText(&g_pMachineData->m_PdtSystem));
    time2->setText(page.Form()->Row(kIdTime2)->bind.getText(&g_pMachineData->m_PdtSystem));
}

void OnChange(CFormPage& page, int id)
{
    if (id == kIdTime1 || id == kIdTime2) {
        auto* edit = Form::Ctl<QLineEdit>(&page, id);
        const QString text =
            Rules::CheckTensText(edit->text(), Lang(TextId::PdtSysTimeOff), Lang(TextId::EdTimeoutOff));
        if (text != edit->text())
            edit->setText(text);
    } else if (id == kIdValue2) {
        auto* edit = Form::Ctl<QLineEdit>(&page, id);
        const int v = Rules::CheckValue2(static_cast<int>(NumberText::LeadingInteger(edit->text())));
        if (QString::number(v) != edit->text())
            edit->setText(QString::number(v));
    } else if (id == kIdBit6 || id == kIdBit7) {
        auto* bit6 = Form::Ctl<QCheckBox>(&page, kIdBit6);
        auto* bit7 = Form::Ctl<QCheckBox>(&page, kIdBit7);
        const Rules::OPTION_PAIR pair = Rules::Exclusive({bit6->isChecked(), bit7->isChecked()}, id == kIdBit7);
        bit6->setChecked(pair.bit6);
        bit7->setChecked(pair.bit7);
    }
}

} // namespace

namespace {

// Stored into only where the configuration carries the trunking tables;
// shown from the configuration always.
R* Stored()
{
    CMachineData* d = CPdtPageBase::TrunkingData();
    return d ? &d->m_PdtSystem : nullptr;
}
R* ShownRecord() { return g_pMachineData ? &g_pMachineData->m_PdtSystem : nullptr; }
FormPageRows<R> PageRows() { return FormRows(CPdtPageBase::IsTierThree()); }

} // namespace

extern const FORM_PAGE kPdtSysSysFrm = FormPageOf<Stored, PageRows, ShownRecord>({
    .captionTextId = TextId::NavSystem,
    .frames = Frames,
    .buttons = {.okId = CPdtPageBase::kIdClose, .helpId = kIdHelp},
    .stretchBelowButtons = true,
    .afterBuild = AfterBuild,
    .setUp = SetUp,
    .onChange = OnChange,
});
