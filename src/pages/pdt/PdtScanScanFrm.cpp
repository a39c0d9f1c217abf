// The control-channel hunting thresholds of PDT_HUNT_PARAM_DATA
// (m_PdtScanSettings.hunting). Three groups of levels, times and margins,
// each switched on by its check box; on DMR Tier III the third group shows
// only its margin and the channel plan list is offered. The third group's
// margin lives twice in the block (byte 14 for Tier III, byte 21 for PDT):
// the page shows its family's byte and writes both. Declared as data (its
// catalogue row, "CPdtScanScanFrm", names it); it writes the block only where
// the configuration carries the trunking tables.
#include "common/Globals.h"
#include "common/TextIdsPdt.h"
#include "common/TextIdsShared.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/FormPage.h"
#include "pages/pdt/PdtPageBase.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kIdChoiceGroup = 1914;
constexpr int kIdChoice = 1911;
constexpr int kIdChoiceLabel = 1897;
constexpr int kIdPlan = 3726;
constexpr int kIdPlanLabel = 3725;
constexpr int kIdGroupA = 1915;
constexpr int kIdGroupB = 1917;
constexpr int kIdGroupC = 1916;
constexpr int kIdAOn = 1919;
constexpr int kIdALevel = 1906;
constexpr int kIdATime = 1909;
constexpr int kIdAMargin = 1913;
constexpr int kIdASecondLevel = 1921;
constexpr int kIdBOn = 1929;
constexpr int kIdBLevel = 1931;
constexpr int kIdBTime = 1934;
constexpr int kIdBMargin = 1948;
constexpr int kIdBExtraOn = 1943;
constexpr int kIdBExtraLevel = 1945;
constexpr int kIdCOn = 1922;
constexpr int kIdCLevel = 1924;
constexpr int kIdCTime = 1927;
constexpr int kIdCMargin = 1938;
constexpr int kIdCCount = 1941;
constexpr int kIdHelp = 1040;

// The enable rule of the three groups, from their check boxes.
struct HUNT_VIEW
{
    bool groupA = false;
    bool groupB = false;
    bool extraChecked = false; // the extra level's check box of group B
    bool extraEnabled = false; // its check box
    bool extraLevel = false;   // its level
    bool groupC = false;       // the level, time, margin and count of group C
};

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

using R = PDT_HUNT_PARAM_DATA;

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
        FormRow(FormKind::List, kIdChoice, TextId::PdtHuntChoice, FormMember(&R::choice))
            .Label(kIdChoiceLabel).Entries({{TextId::PdtHuntChoice0}, {TextId::PdtHuntChoice1, "", 1}})
            .Positions(false).NoSelection(0xFF).RepairUnlisted().In(kChoicePlace),
        FormRow(FormKind::List, kIdPlan, TextId::PdtChannelPlan, FormMember(&R::channel_plan))
            .Label(kIdPlanLabel).Entries(std::move(plans)).Positions(false).NoSelection(0xFF).RepairUnlisted()
            .In(kChoicePlace),

        Switch(kIdAOn, TextId::PdtHuntGroupA, 0, kAPlace),
        Level(kIdALevel, 1905, TextId::PdtHuntLevel, &R::a_level, kAPlace),
        Number(kIdATime, 1910, 1908, TextId::PdtHuntTime, &R::a_time, 1, 10, 2, kAPlace),
        Number(kIdAMargin, 1918, 1912, TextId::PdtHuntMargin, &R::a_margin, 5, 30, 2, kAPlace),
        Level(kIdASecondLevel, 1920, TextId::PdtHuntSecondLevel, &R::a_second_level, kAPlace).SpinId(1936),

        Switch(kIdBOn, TextId::PdtHuntGroupB, 2, kBPlace),
        Level(kIdBLevel, 1930, TextId::PdtHuntLevel, &R::b_level, kBPlace),
        Number(kIdBTime, 1935, 1933, TextId::PdtHuntTime, &R::b_time, 1, 10, 2, kBPlace),
        Number(kIdBMargin, 1949, 1947, TextId::PdtHuntMargin, &R::b_margin, 5, 30, 2, kBPlace),
        Switch(kIdBExtraOn, TextId::PdtHuntExtraOn, 3, kBPlace),
        Level(kIdBExtraLevel, 1944, TextId::PdtHuntExtraLevel, &R::b_extra_level, kBPlace).SpinId(1946),

        Switch(kIdCOn, TextId::PdtHuntGroupC, 1, kCPlace),
        Level(kIdCLevel, 1923, TextId::PdtHuntLevel, &R::c_level, kCPlace),
        Number(kIdCTime, 1928, 1926, TextId::PdtHuntTime, &R::c_time, 1, 600, 3, kCPlace),
        FormRow(FormKind::Spin, kIdCMargin, TextId::PdtHuntMargin, std::move(cMargin))
            .SpinId(1939).Label(1937).MaxLength(2).Range({.minimum = 5, .maximum = 30, .step = 1}).Snap().In(kCPlace),
        Number(kIdCCount, 1942, 1940, TextId::PdtHuntCount, &R::c_count, 2, 7, 1, kCPlace),
    };
}

void ApplyRules(CFormPage& page)
{
    CPageFormBase* form = page.Form();
    auto checked = [&page](int id) { return Form::Ctl<QCheckBox>(&page, id)->isChecked(); };
    const HUNT_VIEW v = HuntView(checked(kIdAOn), checked(kIdBOn), checked(kIdBExtraOn), checked(kIdCOn),
                                 CPdtPageBase::IsTierThree());
    Form::Ctl<QCheckBox>(&page, kIdBExtraOn)->setChecked(v.extraChecked);
    for (int id : {kIdALevel, kIdATime, kIdAMargin, kIdASecondLevel})
        form->SetRowEnabled(id, v.groupA);
    for (int id : {kIdBLevel, kIdBTime, kIdBMargin})
        form->SetRowEnabled(id, v.groupB);
    form->SetRowEnabled(kIdBExtraOn, v.extraEnabled);
    form->SetRowEnabled(kIdBExtraLevel, v.extraLevel);
    for (int id : {kIdCLevel, kIdCTime, kIdCMargin, kIdCCount})
        form->SetRowEnabled(id, v.groupC);
}

std::vector<FORM_PAGE_FRAME> Frames()
{
    const int cText = CPdtPageBase::IsTierThree() ? TextId::PdtHuntGroupCTierThree : TextId::PdtHuntGroupC;
    return {
        {.id = kIdChoiceGroup, .textId = TextId::PdtHuntChoice, .row = 0, .column = 0, .columnSpan = 2},
        {.id = kIdGroupA, .textId = TextId::PdtHuntGroupA, .row = 1, .column = 0},
        {.id = kIdGroupB, .textId = TextId::PdtHuntGroupB, .row = 1, .column = 1},
        {.id = kIdGroupC, .textId = cText, .row = 2, .column = 0},
    };
}

// The families: the channel plan is Tier III's; there group C is its margin
// alone (the hidden fields keep and store their loaded values).
void ShowFamilyRows(CFormPage& page)
{
    const bool tierThree = CPdtPageBase::IsTierThree();
    page.Form()->SetRowVisible(kIdPlan, tierThree);
    for (int id : {kIdCOn, kIdCLevel, kIdCTime, kIdCCount})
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
        page.Form()->MarkRowChanged(kIdCMargin);
}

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

extern const FORM_PAGE kPdtScanScanFrm = FormPageOf<Stored, PageRows, ShownRecord>({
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
