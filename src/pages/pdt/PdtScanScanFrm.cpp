#include "pages/pdt/PdtScanScanFrm.h"

#include "common/Globals.h"
#include "common/TextIds.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using Form::Lang;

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
FORM_FIELD_DATA Level(int id, int labelId, int textId, std::uint8_t R::*member, int place)
{
    return FormRow(FormKind::Spin, id, textId, FormMember(member))
        .Label(labelId).MaxLength(4)
        .Range({.minimum = -130, .maximum = -60, .step = 1, .offset = -150}).Snap().In(place);
}

// A time, margin or count with its spin (id + 1 unless given).
template <typename M>
FORM_FIELD_DATA Number(int id, int spinId, int labelId, int textId, M R::*member, double lo, double hi, int chars,
                       int place)
{
    return FormRow(FormKind::Spin, id, textId, FormMember(member))
        .SpinId(spinId).Label(labelId).MaxLength(chars)
        .Range({.minimum = lo, .maximum = hi, .step = 1}).Snap().In(place);
}

FORM_FIELD_DATA Switch(int id, int textId, int bit, int place)
{
    return FormRow(FormKind::Check, id, textId, FormBits(&R::switches, bit, 1)).In(place);
}

std::vector<FORM_FIELD_DATA> FormRows(bool tierThree)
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

QGroupBox* Group(QWidget* parent, int id, int textId, QGridLayout** grid)
{
    auto* box = new QGroupBox(Lang(textId), parent);
    box->setObjectName(QString::number(id));
    *grid = new QGridLayout(box);
    return box;
}

} // namespace

CPdtScanScanFrm::CPdtScanScanFrm(QWidget* parent)
    : CRecordFormPage(parent,
                      [] { CMachineData* d = TrunkingData(); return d ? &d->m_PdtScanSettings.hunting : nullptr; })
{
    setObjectName(QStringLiteral("CPdtScanScanFrm"));
}

PDT_HUNT_PARAM_DATA& CPdtScanScanFrm::Block() { return g_pMachineData->m_PdtScanSettings.hunting; }

void CPdtScanScanFrm::OnInitialUpdate()
{
    SetCaptionText(TextId::NavScan);
    const bool tierThree = IsTierThree();
    m_pForm = std::make_unique<CPageForm<R>>(FormRows(tierThree));
    QGridLayout* choiceGrid = nullptr;
    QGridLayout* aGrid = nullptr;
    QGridLayout* bGrid = nullptr;
    QGridLayout* cGrid = nullptr;
    QGroupBox* choice = Group(this, kIdChoiceGroup, TextId::PdtHuntChoice, &choiceGrid);
    QGroupBox* a = Group(this, kIdGroupA, TextId::PdtHuntGroupA, &aGrid);
    QGroupBox* b = Group(this, kIdGroupB, TextId::PdtHuntGroupB, &bGrid);
    QGroupBox* c = Group(this, kIdGroupC, tierThree ? TextId::PdtHuntGroupCTierThree : TextId::PdtHuntGroupC, &cGrid);
    m_pForm->Build({{choice, choiceGrid}, {a, aGrid}, {b, bGrid}, {c, cGrid}});

    // The families: the channel plan is Tier III's; there group C is its
    // margin alone (the hidden fields keep and store their loaded values).
    m_pForm->SetRowVisible(kIdPlan, tierThree);
    for (int id : {kIdCOn, kIdCLevel, kIdCTime, kIdCCount})
        m_pForm->SetRowVisible(id, !tierThree);

    QHBoxLayout* buttons = MakeCloseRow(kIdHelp, CloseRow::OkFirst);
    auto* groups = new QGridLayout;
    groups->addWidget(choice, 0, 0, 1, 2);
    groups->addWidget(a, 1, 0);
    groups->addWidget(b, 1, 1);
    groups->addWidget(c, 2, 0);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);
    layout->addStretch(1);

    if (g_pMachineData == nullptr)
        return;
    AddSnapshotRecord(Block());
    m_pForm->Load(Block());
    ApplyRules();
    m_pForm->SetChangeHandler([this](int id) {
        if (id == kIdAOn || id == kIdBOn || id == kIdBExtraOn || id == kIdCOn)
            ApplyRules();
    });
}

void CPdtScanScanFrm::ApplyRules()
{
    auto checked = [this](int id) { return Form::Ctl<QCheckBox>(this, id)->isChecked(); };
    const HUNT_VIEW v =
        HuntView(checked(kIdAOn), checked(kIdBOn), checked(kIdBExtraOn), checked(kIdCOn), IsTierThree());
    Form::Ctl<QCheckBox>(this, kIdBExtraOn)->setChecked(v.extraChecked);
    for (int id : {kIdALevel, kIdATime, kIdAMargin, kIdASecondLevel})
        m_pForm->SetRowEnabled(id, v.groupA);
    for (int id : {kIdBLevel, kIdBTime, kIdBMargin})
        m_pForm->SetRowEnabled(id, v.groupB);
    m_pForm->SetRowEnabled(kIdBExtraOn, v.extraEnabled);
    m_pForm->SetRowEnabled(kIdBExtraLevel, v.extraLevel);
    for (int id : {kIdCLevel, kIdCTime, kIdCMargin, kIdCCount})
        m_pForm->SetRowEnabled(id, v.groupC);
}
