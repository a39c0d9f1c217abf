/*
 * Builds the form for the standard network block, loads it, and keeps the allowed ranges and the
 * shown system code in step with the edited parts. A change of model or LA bits first narrows or
 * widens the ranges, then resets the dependent parts, then recomposes the code. A change of a
 * plain code field only recomposes it. The code shown is what the base page later stores, so every
 * edit path has to end in UpdateSystemCode. During a load, m_bLoading holds that path back so that
 * the stored code stays on show.
 */
#include "pages/pdt/PdtNetFrm.h"

#include "common/TextIdsPdt.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

using Form::Lang;
using namespace PdtNetPageParts;

// ---------------------------------------------------------------------------
// CPdtNetFrm

CPdtNetFrm::CPdtNetFrm(QWidget* parent)
    : CPdtNetPage(parent, [] { CMachineData* d = TrunkingData(); return d ? &d->m_PdtNetwork : nullptr; })
{
    setObjectName(QStringLiteral("CPdtNetFrm"));
}

void CPdtNetFrm::OnInitialUpdate()
{
    using R = PDT_NETWORK_DATA;
    SetCaptionText(TextId::PdtNetCaption);
    const bool tierThree = IsTierThree();
    // The order of the rows is the order of loading, while At() gives the place in the grid: the
    // system code sits at 6 although it is listed after 7 and 8. The ranges given here are
    // starting values, which ApplyRanges replaces for four of the fields.
    FormPageRows<R> rows = {
        // A model or a service mode the list does not hold shows none and is
        // stored as none.
        FormRow(FormKind::List, kIdModel, TextId::PdtNetModel, FormMember(&R::network_model))
            .Label(1885).Entries(ModelEntries()).Positions(false).NoSelection(0xFF).RepairUnlisted().At(0),
        Number(kIdNetworkCode, kIdNetworkSpin, 1886, TextId::PdtNetNetworkCode, &R::network_code, 1, 4, 1),
        Number(kIdIdentifier, kIdIdentifierSpin, 1887, TextId::PdtNetIdentifier, &R::identifier, 1, 34, 2)
            .MaxLength(2),
        Number(kIdLaBits, kIdLaBitsSpin, 1022, TextId::PdtNetLaBits, &R::la_bits, 0, 10, 3),
        Number(kIdLaCode, kIdLaCodeSpin, 1023, TextId::PdtNetLaCode, &R::la_code, 1, 1024, 4),
        Number(kIdSiteCode, kIdSiteSpin, 1024, TextId::PdtNetSiteCode, &R::site_code, 0, 1024, 5),
        TwoWay(&R::two_way_choice, 7),
        FormRow(FormKind::List, kIdThreeWay, TextId::PdtNetThreeWay, FormMember(&R::three_way_choice))
            .Label(1027).Entries({{TextId::PdtNetThreeWay0}, {TextId::PdtNetThreeWay1}, {TextId::PdtNetThreeWay2}})
            .Positions(false).NoSelection(0xFF).RepairUnlisted().At(8),
        // Last, so that a load shows the stored code after the parts.
        SystemCodeRow(&R::system_code, 6),
    };
    QGroupBox* group = BuildGroup(rows, {kIdNetworkCode, kIdIdentifier, kIdLaBits, kIdLaCode, kIdSiteCode});
    if (tierThree) {
        for (int id : {kIdLaCode, kIdIdentifier, kIdThreeWay})
            Form()->SetRowVisible(id, false);
    }
    LayOutPage(group);

    // The code follows the parts while they are typed.
    for (int id : {kIdNetworkCode, kIdLaCode, kIdSiteCode})
        connect(Form::Ctl<QLineEdit>(this, id), &QLineEdit::textChanged, this, [this] { OnCodeFieldChange(); });
    // The LA bits are handled only here, not through textChanged above, because their change
    // resets other fields. The identifier and the two choices are no part of the code and need no
    // reaction.
    Form()->SetChangeHandler([this](int id) {
        if (id == kIdModel)
            OnModelChange();
        else if (id == kIdLaBits)
            OnLaBitsChange();
        else if (id == kIdNetworkCode || id == kIdLaCode || id == kIdSiteCode)
            OnCodeFieldChange();
    });
    // LoadControls dereferences g_pMachineData unchecked, so it must not be reached without data.
    // m_bLoading then stays true, and OnCodeFieldChange and OnLaBitsChange do nothing.
    if (g_pMachineData == nullptr)
        return;
    AddSnapshotRecord(g_pMachineData->m_PdtNetwork);
    LoadControls();
}

QString CPdtNetFrm::Shown(int id) const
{
    return Form::Ctl<QLineEdit>(this, id)->text();
}

void CPdtNetFrm::SetShown(int id, const QString& text)
{
    Form::Ctl<QLineEdit>(this, id)->setText(text);
}

void CPdtNetFrm::ApplyRanges(const PdtNetRules::NET_RANGES& ranges)
{
    const std::pair<int, const PdtNetRules::FIELD_RANGE*> fields[] = {
        {kIdNetworkCode, &ranges.network},
        {kIdLaBits, &ranges.laBits},
        {kIdLaCode, &ranges.laCode},
        {kIdSiteCode, &ranges.site},
    };
    for (const auto& [id, range] : fields) {
        // A range that is not set leaves the field with the range and length it already had.
        if (!range->set)
            continue;
        Form()->SetRowRange(id, {.minimum = static_cast<double>(range->minimum),
                                  .maximum = static_cast<double>(range->maximum), .step = 1});
        Form::Ctl<QLineEdit>(this, id)->setMaxLength(range->limit);
    }
}

void CPdtNetFrm::LoadControls()
{
    m_bLoading = true;
    const PDT_NETWORK_DATA& block = g_pMachineData->m_PdtNetwork;
    // The ranges depend on the stored model and LA bits and are applied before the values are
    // loaded into the fields. A model above 3, such as 0xFF for no selection, has no ranges, so
    // the present ones stay.
    if (block.network_model <= 3)
        ApplyRanges(PdtNetRules::LoadRanges(block.network_model, block.la_bits, IsTierThree()));
    // The acquisition authorisation values have no control: the block keeps them.
    Form()->Load(block);
    m_bLoading = false;
}

void CPdtNetFrm::UpdateSystemCode()
{
    // The index is -1 while no model is selected and is passed on as it is. Tier III passes "0"
    // for the LA bits whatever the box shows.
    const int model = Form::Ctl<QComboBox>(this, kIdModel)->currentIndex();
    const bool tierThree = IsTierThree();
    const QString code = PdtNetRules::ComposeSystemCode(model, Shown(kIdNetworkCode),
                                                        tierThree ? QStringLiteral("0") : Shown(kIdLaBits),
                                                        Shown(kIdLaCode), Shown(kIdSiteCode), tierThree);
    SetShown(kIdSystemCode, code);
}

void CPdtNetFrm::OnCodeFieldChange()
{
    // Typing can arrive here from both textChanged and the form's change handler. Running twice
    // does no harm, since the code is composed afresh from the controls each time.
    if (m_bLoading || Form()->IsLoading())
        return;
    UpdateSystemCode();
}

void CPdtNetFrm::OnModelChange()
{
    const int model = Form::Ctl<QComboBox>(this, kIdModel)->currentIndex();
    if (model < 0 || model > 3)
        return;
    const bool tierThree = IsTierThree();
    // The ranges come first, then the defaults that replace the old parts. On PDT these are
    // network 2, LA bits 3, LA code 8 and site 1; Tier III starts with network 1. The LA bits are
    // set before the LA code because OnLaBitsChange writes 1 to the LA code: in the reverse order,
    // a run of it would leave 1 instead of 8. The closing UpdateSystemCode composes the code from
    // the complete set.
    Form()->SuspendChanges(true);
    ApplyRanges(PdtNetRules::ModelRanges(model, tierThree));
    SetShown(kIdNetworkCode, tierThree ? QStringLiteral("1") : QStringLiteral("2"));
    SetShown(kIdLaBits, QStringLiteral("3"));
    SetShown(kIdLaCode, QStringLiteral("8"));
    SetShown(kIdSiteCode, QStringLiteral("1"));
    Form()->SuspendChanges(false);
    UpdateSystemCode();
}

void CPdtNetFrm::OnLaBitsChange()
{
    if (m_bLoading)
        return;
    const int model = Form::Ctl<QComboBox>(this, kIdModel)->currentIndex();
    if (model >= 0 && model <= 3) {
        const bool tierThree = IsTierThree();
        // The new number of LA bits changes the ranges, so an old LA code might no longer fit; it
        // restarts at 1. The site code restarts as well on PDT, but keeps its value on Tier III.
        ApplyRanges(PdtNetRules::LaBitsRanges(model, PdtNetRules::Number(Shown(kIdLaBits)), tierThree));
        SetShown(kIdLaCode, QStringLiteral("1"));
        if (!tierThree)
            SetShown(kIdSiteCode, QStringLiteral("1"));
    }
    UpdateSystemCode();
}
