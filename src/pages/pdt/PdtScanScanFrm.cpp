#include "pages/pdt/PdtScanScanFrm.h"

#include "common/Globals.h"
#include "common/TextIdsPdt.h"
#include "common/TextIdsShared.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/pdt/PdtPageBase.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

HUNT_VIEW HuntView(bool aOn, bool bOn, bool extraOn, bool cOn, bool tierThree)
{
    HUNT_VIEW v;
    v.groupA = aOn;
    v.groupB = bOn;
    // Switching group B off also switches its extra level off.
    v.extraChecked = bOn && extraOn;
    v.extraEnabled = bOn;
    v.extraLevel = bOn && v.extraChecked;
    // On Tier III group C is its margin alone, which is always offered.
    v.groupC = tierThree || cOn;
    return v;
}

namespace {

using R = PDT_HUNT_PARAM_DATA;
using F = CPdtScanScanFrm;

enum Place { kChoicePlace, kAPlace, kBPlace, kCPlace };

// A level in dBm, stored as dBm + 150; its up-down steps it by 1.
FORM_ROW<R> Level(int id, int labelId, int textId, std::uint8_t R::*member, int place)
{
    return FormRow(FormKind::Spin, id, textId, FormMember(member))
        .Label(labelId).MaxLength(4)
        .Range({.minimum = -130, .maximum = -60, .step = 1, .offset = -150}).Snap().In(place);
}

// A time, margin or count with its spin (id + 1 unless given).
template <typename M>
FORM_ROW<R> Number(int id, int spinId, int labelId, int textId, M R::*member, double lo, double hi, int chars,
                       int place)
{
    return FormRow(FormKind::Spin, id, textId, FormMember(member))
        .SpinId(spinId).Label(labelId).MaxLength(chars)
        .Range({.minimum = lo, .maximum = hi, .step = 1}).Snap().In(place);
}

FORM_ROW<R> Switch(int id, int textId, int bit, int place)
{
    return FormRow(FormKind::Check, id, textId, FormBits(&R::switches, bit, 1)).In(place);
}

FormPageRows<R> FormRows(bool tierThree)
{
    std::vector<FORM_OPTION> plans = {{TextId::PdtPlanFixed}, {TextId::NavFlexibleChannels, "", 1}};
    if (tierThree)
        plans.push_back({TextId::NavEnhancedFixedChannels, "", 2});
    // The third group's margin: its family's byte shown, both bytes written.
    auto cMargin = FormGetSet<R>(
        [tierThree](const R& r) { return static_cast<std::int64_t>(tierThree ? r.c_margin_tier3 : r.c_margin); },
        [](R& r, std::int64_t v) {
            r.c_margin_tier3 = static_cast<std::uint8_t>(v);
            r.c_margin = static_cast<std::uint8_t>(v);
        });
    // A choice or a plan the list does not hold (plan 2 on PDT) shows none and
    // is stored as none.
    return {
        FormRow(FormKind::List, F::kIdChoice, TextId::PdtHuntChoice, FormMember(&R::choice))
            .Label(F::kIdChoiceLabel).Entries({{TextId::PdtHuntChoice0}, {TextId::PdtHuntChoice1, "", 1}})
            .Positions(false).NoSelection(0xFF).RepairUnlisted().In(kChoicePlace),
        FormRow(FormKind::List, F::kIdPlan, TextId::PdtChannelPlan, FormMember(&R::channel_plan))
            .Label(F::kIdPlanLabel).Entries(std::move(plans)).Positions(false).NoSelection(0xFF).RepairUnlisted()
            .In(kChoicePlace),

        Switch(F::kIdAOn, TextId::PdtHuntGroupA, 0, kAPlace),
        Level(F::kIdALevel, 1905, TextId::PdtHuntLevel, &R::a_level, kAPlace),
        Number(F::kIdATime, 1910, 1908, TextId::PdtHuntTime, &R::a_time, 1, 10, 2, kAPlace),
        Number(F::kIdAMargin, 1918, 1912, TextId::PdtHuntMargin, &R::a_margin, 5, 30, 2, kAPlace),
        Level(F::kIdASecondLevel, 1920, TextId::PdtHuntSecondLevel, &R::a_second_level, kAPlace).SpinId(1936),

        Switch(F::kIdBOn, TextId::PdtHuntGroupB, 2, kBPlace),
        Level(F::kIdBLevel, 1930, TextId::PdtHuntLevel, &R::b_level, kBPlace),
        Number(F::kIdBTime, 1935, 1933, TextId::PdtHuntTime, &R::b_time, 1, 10, 2, kBPlace),
        Number(F::kIdBMargin, 1949, 1947, TextId::PdtHuntMargin, &R::b_margin, 5, 30, 2, kBPlace),
        Switch(F::kIdBExtraOn, TextId::PdtHuntExtraOn, 3, kBPlace),
        Level(F::kIdBExtraLevel, 1944, TextId::PdtHuntExtraLevel, &R::b_extra_level, kBPlace).SpinId(1946),

        Switch(F::kIdCOn, TextId::PdtHuntGroupC, 1, kCPlace),
        Level(F::kIdCLevel, 1923, TextId::PdtHuntLevel, &R::c_level, kCPlace),
        Number(F::kIdCTime, 1928, 1926, TextId::PdtHuntTime, &R::c_time, 1, 600, 3, kCPlace),
        FormRow(FormKind::Spin, F::kIdCMargin, TextId::PdtHuntMargin, std::move(cMargin))
            .SpinId(1939).Label(1937).MaxLength(2).Range({.minimum = 5, .maximum = 30, .step = 1}).Snap().In(kCPlace),
        Number(F::kIdCCount, 1942, 1940, TextId::PdtHuntCount, &R::c_count, 2, 7, 1, kCPlace),
    };
}

void ApplyRules(CFormPage& page)
{
    CPageFormBase* form = page.Form();
    auto checked = [&page](int id) { return Form::Ctl<QCheckBox>(&page, id)->isChecked(); };
    const HUNT_VIEW v = HuntView(checked(F::kIdAOn), checked(F::kIdBOn), checked(F::kIdBExtraOn), checked(F::kIdCOn),
                                 CPdtPageBase::IsTierThree());
    Form::Ctl<QCheckBox>(&page, F::kIdBExtraOn)->setChecked(v.extraChecked);
    for (int id : {F::kIdALevel, F::kIdATime, F::kIdAMargin, F::kIdASecondLevel})
        form->SetRowEnabled(id, v.groupA);
    for (int id : {F::kIdBLevel, F::kIdBTime, F::kIdBMargin})
        form->SetRowEnabled(id, v.groupB);
    form->SetRowEnabled(F::kIdBExtraOn, v.extraEnabled);
    form->SetRowEnabled(F::kIdBExtraLevel, v.extraLevel);
    for (int id : {F::kIdCLevel, F::kIdCTime, F::kIdCMargin, F::kIdCCount})
        form->SetRowEnabled(id, v.groupC);
}

std::vector<FORM_PAGE_FRAME> Frames()
{
    const int cText = CPdtPageBase::IsTierThree() ? TextId::PdtHuntGroupCTierThree : TextId::PdtHuntGroupC;
    return {
        {.id = F::kIdChoiceGroup, .textId = TextId::PdtHuntChoice, .row = 0, .column = 0, .columnSpan = 2},
        {.id = F::kIdGroupA, .textId = TextId::PdtHuntGroupA, .row = 1, .column = 0},
        {.id = F::kIdGroupB, .textId = TextId::PdtHuntGroupB, .row = 1, .column = 1},
        {.id = F::kIdGroupC, .textId = cText, .row = 2, .column = 0},
    };
}

// The families: the channel plan is Tier III's; there group C is its margin
// alone (the hidden fields keep and store their loaded values).
void ShowFamilyRows(CFormPage& page)
{
    const bool tierThree = CPdtPageBase::IsTierThree();
    page.Form()->SetRowVisible(F::kIdPlan, tierThree);
    for (int id : {F::kIdCOn, F::kIdCLevel, F::kIdCTime, F::kIdCCount})
        page.Form()->SetRowVisible(id, !tierThree);
}

// Once after loading: the rules, and the third group's margin, whose store
// writes the byte shown and its copy: a copy that differs from the byte
// shown is written by the next store, a visit's included.
void SetUp(CFormPage& page)
{
    ApplyRules(page);
    const auto* r = static_cast<const R*>(page.Record());
    if (r != nullptr && r->c_margin != r->c_margin_tier3)
        page.Form()->MarkRowChanged(F::kIdCMargin);
}

} // namespace

namespace {

// Stored into only where the configuration carries the trunking tables;
// shown from the configuration always.
R* Stored()
{
    CMachineData* d = CPdtPageBase::TrunkingData();
    return d ? &d->m_PdtScanSettings.hunting : nullptr;
}
R* ShownRecord() { return g_pMachineData ? &g_pMachineData->m_PdtScanSettings.hunting : nullptr; }
FormPageRows<R> PageRows() { return FormRows(CPdtPageBase::IsTierThree()); }

} // namespace

const FORM_PAGE CPdtScanScanFrm::kPage = FormPageOf<Stored, PageRows, ShownRecord>({
    .captionTextId = TextId::NavScan,
    .frames = Frames,
    .buttons = {.okId = CPdtPageBase::kIdClose, .helpId = kIdHelp},
    .stretchBelowButtons = true,
    .afterBuild = ShowFamilyRows,
    .setUp = SetUp,
    .onChange = [](CFormPage& page, int id) {
        if (id == kIdAOn || id == kIdBOn || id == kIdBExtraOn || id == kIdCOn)
            ApplyRules(page);
    },
});
