#include "pages/pdt/PdtNetFrm.h"

#include "common/BaseUtil.h"
#include "common/TextIds.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

using Form::Lang;

namespace PdtNetRules {

namespace {
constexpr int kNetworkLimit[4] = {3, 3, 2, 1};
constexpr int kBitsLimit[4] = {1, 1, 1, 2};
constexpr int kCodeLimit[4] = {1, 2, 3, 4};
constexpr int kSiteLimitAfterModel[4] = {1, 1, 2, 3};

int ModelIndex(int model) { return model >= 0 && model <= 2 ? model : 3; }

FIELD_RANGE Range(int minimum, int maximum, int limit) { return {minimum, maximum, limit, true}; }
} // namespace

MODEL_BITS Bits(int model)
{
    switch (model) {
    case 0: return {9, 3};
    case 1: return {7, 5};
    case 2: return {4, 8};
    default: return {2, 10};
    }
}

NET_RANGES LoadRanges(int model, int laBits, bool tierThree)
{
    const MODEL_BITS b = Bits(model);
    const int m = ModelIndex(model);
    NET_RANGES r;
    r.network = tierThree ? Range(0, (1 << b.network) - 1, kNetworkLimit[m]) : Range(1, 1 << b.network, kNetworkLimit[m]);
    r.laBits = Range(0, b.site, kBitsLimit[m]);
    if (laBits >= 0 && laBits <= b.site)
        r.laCode = Range(1, 1 << laBits, kCodeLimit[m]);
    if (tierThree)
        r.site = Range(0, (1 << b.site) - 1, kCodeLimit[m]);
    else if (laBits >= 0 && laBits <= b.site)
        r.site = Range(1, 1 << (b.site - laBits), kCodeLimit[m]);
    return r;
}

NET_RANGES ModelRanges(int model, bool tierThree)
{
    const MODEL_BITS b = Bits(model);
    const int m = ModelIndex(model);
    NET_RANGES r = LoadRanges(model, 3, tierThree);
    r.laCode = Range(1, 8, kCodeLimit[m]);
    if (!tierThree)
        r.site = Range(1, 1 << (b.site - 3), kSiteLimitAfterModel[m]);
    return r;
}

NET_RANGES LaBitsRanges(int model, int laBits, bool tierThree)
{
    NET_RANGES r = LoadRanges(model, laBits, tierThree);
    r.network.set = false;
    r.laBits.set = false;
    return r;
}

int Number(const QString& text)
{
    std::int64_t v = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            break;
        v = std::min<std::int64_t>(v * 10 + (c.unicode() - u'0'), 1000000000);
    }
    return static_cast<int>(v);
}

QString Bin(std::int64_t value, int width)
{
    if (width <= 0)
        return {};
    return QString::fromStdU16String(CBaseUtil::IntToBinaryText(value, width));
}

QString ComposeSystemCode(int model, const QString& network, const QString& bits, const QString& area,
                          const QString& site, bool tierThree)
{
    const MODEL_BITS b = Bits(model);
    const int less = tierThree ? 0 : 1;
    QString code = Bin(model, 2);
    code += Bin(Number(network) - less, b.network);
    const int l = Number(bits);
    if (l < b.site) {
        code += Bin(Number(area) - 1, l);
        code += Bin(Number(site) - less, b.site - l);
    } else {
        code += Bin(Number(area) - 1, b.site);
    }
    return code;
}

QString ComposeRegionalCode(int model, const QString& field1, const QString& field2, const QString& field3,
                            const QString& field4)
{
    return Bin(model, 2) + Bin(Number(field1), 2) + Bin(Number(field2), 2) + Bin(Number(field3), 4) +
           Bin(Number(field4), 4);
}

} // namespace PdtNetRules

namespace {

using Rules = PdtNetRules::NET_RANGES;

// The system code bytes, one digit per nibble, shown up to the first 0xFF.
QString CodeText(const std::uint8_t (&code)[7])
{
    return QString::fromStdU16String(CBaseUtil::BytesToHexTextUntilFF(code, 7));
}

void StoreCode(const QString& text, std::uint8_t (&code)[7])
{
    CBaseUtil::HexTextToBytes(std::u16string_view(text.toStdU16String()), code, 7);
}

std::vector<FORM_OPTION> ModelEntries()
{
    return {{TextId::PdtNetModelTiny}, {TextId::PdtNetModelSmall}, {TextId::PdtNetModelLarge},
            {TextId::PdtNetModelHuge}};
}

// A number edit with its spin: corrected into the spin's range when left.
template <typename M, typename R>
FORM_FIELD_DATA Number(int id, int spinId, int labelId, int textId, M R::*member, double lo, double hi, int row)
{
    return FormRow(FormKind::Spin, id, textId, FormMember(member))
        .SpinId(spinId).Label(labelId).Range({.minimum = lo, .maximum = hi, .step = 1}).Snap().Width(5).At(row);
}

template <typename R, typename M>
FORM_FIELD_DATA TwoWay(M R::*member, int row)
{
    // "A" is 1; any other value shows "B" and is stored as 2.
    auto bind = FormGetSet<R>([member](const R& r) { return static_cast<std::int64_t>(r.*member == 1 ? 0 : 1); },
                              [member](R& r, std::int64_t v) { r.*member = static_cast<std::uint8_t>(v + 1); });
    return FormRow(FormKind::List, CPdtNetFrm::kIdTwoWay, TextId::PdtNetTwoWay, std::move(bind))
        .Label(1026).Entries({{0, "A"}, {0, "B"}}).Positions().At(row);
}

template <typename R>
FORM_FIELD_DATA SystemCodeRow(std::uint8_t (R::*member)[7], int row)
{
    auto bind = FormTextGetSet<R>([member](const R& r) { return CodeText(r.*member); });
    return FormRow(FormKind::ReadOnly, CPdtNetFrm::kIdSystemCode, TextId::PdtNetSystemCode, std::move(bind))
        .Label(1025).MaxLength(14).Width(16).At(row);
}

QGroupBox* MakeGroup(QWidget* parent, QGridLayout** grid)
{
    auto* box = new QGroupBox(Lang(TextId::PdtNetGroup), parent);
    box->setObjectName(QString::number(CPdtNetFrm::kIdGroup));
    *grid = new QGridLayout(box);
    return box;
}

void DigitsOnly(QWidget* control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

// Close and Help below the group, the group on top.
void LayOut(CPdtPageBase* page, QGroupBox* group, QPushButton* close, QPushButton* help)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addLayout(buttons);
    layout->addStretch(1);
}

} // namespace

// ---------------------------------------------------------------------------
// CPdtNetFrm

CPdtNetFrm::CPdtNetFrm(QWidget* parent)
    : CRecordFormPage(parent, [] { CMachineData* d = TrunkingData(); return d ? &d->m_PdtNetwork : nullptr; })
{
    setObjectName(QStringLiteral("CPdtNetFrm"));
}

void CPdtNetFrm::OnInitialUpdate()
{
    using R = PDT_NETWORK_DATA;
    SetCaptionText(TextId::PdtNetCaption);
    const bool tierThree = IsTierThree();
    std::vector<FORM_FIELD_DATA> rows = {
        FormRow(FormKind::List, kIdModel, TextId::PdtNetModel, FormMember(&R::network_model))
            .Label(1885).Entries(ModelEntries()).Positions(false).NoSelection(0xFF).At(0),
        Number(kIdNetworkCode, kIdNetworkSpin, 1886, TextId::PdtNetNetworkCode, &R::network_code, 1, 4, 1),
        Number(kIdIdentifier, kIdIdentifierSpin, 1887, TextId::PdtNetIdentifier, &R::identifier, 1, 34, 2)
            .MaxLength(2),
        Number(kIdLaBits, kIdLaBitsSpin, 1022, TextId::PdtNetLaBits, &R::la_bits, 0, 10, 3),
        Number(kIdLaCode, kIdLaCodeSpin, 1023, TextId::PdtNetLaCode, &R::la_code, 1, 1024, 4),
        Number(kIdSiteCode, kIdSiteSpin, 1024, TextId::PdtNetSiteCode, &R::site_code, 0, 1024, 5),
        TwoWay(&R::two_way_choice, 7),
        FormRow(FormKind::List, kIdThreeWay, TextId::PdtNetThreeWay, FormMember(&R::three_way_choice))
            .Label(1027).Entries({{TextId::PdtNetThreeWay0}, {TextId::PdtNetThreeWay1}, {TextId::PdtNetThreeWay2}})
            .Positions(false).NoSelection(0xFF).At(8),
        // Last, so that a load shows the stored code after the parts.
        SystemCodeRow(&R::system_code, 6),
    };
    m_pForm = std::make_unique<CPageForm<R>>(std::move(rows));
    QGridLayout* grid = nullptr;
    QGroupBox* group = MakeGroup(this, &grid);
    m_pForm->Build(group, grid);
    for (int id : {kIdNetworkCode, kIdIdentifier, kIdLaBits, kIdLaCode, kIdSiteCode})
        DigitsOnly(m_pForm->Control(id));
    if (tierThree) {
        for (int id : {kIdLaCode, kIdIdentifier, kIdThreeWay})
            m_pForm->SetRowVisible(id, false);
    }
    QPushButton* help = MakeButton(kIdHelp, TextId::ButtonHelp);
    BindHelpButton(help);
    LayOut(this, group, MakeCloseButton(kIdClose, TextId::AboutOk), help);

    // The code follows the parts while they are typed.
    for (int id : {kIdNetworkCode, kIdLaCode, kIdSiteCode})
        connect(Form::Ctl<QLineEdit>(this, id), &QLineEdit::textChanged, this, [this] { OnCodeFieldChange(); });
    m_pForm->SetChangeHandler([this](int id) {
        if (id == kIdModel)
            OnModelChange();
        else if (id == kIdLaBits)
            OnLaBitsChange();
        else if (id == kIdNetworkCode || id == kIdLaCode || id == kIdSiteCode)
            OnCodeFieldChange();
    });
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
        if (!range->set)
            continue;
        m_pForm->SetRowRange(id, {.minimum = static_cast<double>(range->minimum),
                                  .maximum = static_cast<double>(range->maximum), .step = 1});
        Form::Ctl<QLineEdit>(this, id)->setMaxLength(range->limit);
    }
}

void CPdtNetFrm::LoadControls()
{
    m_bLoading = true;
    const PDT_NETWORK_DATA& block = g_pMachineData->m_PdtNetwork;
    if (block.network_model <= 3)
        ApplyRanges(PdtNetRules::LoadRanges(block.network_model, block.la_bits, IsTierThree()));
    // The acquisition authorisation values have no control: the block keeps them.
    m_pForm->Load(block);
    m_bLoading = false;
}

void CPdtNetFrm::UpdateSystemCode()
{
    const int model = Form::Ctl<QComboBox>(this, kIdModel)->currentIndex();
    const bool tierThree = IsTierThree();
    const QString code = PdtNetRules::ComposeSystemCode(model, Shown(kIdNetworkCode),
                                                        tierThree ? QStringLiteral("0") : Shown(kIdLaBits),
                                                        Shown(kIdLaCode), Shown(kIdSiteCode), tierThree);
    SetShown(kIdSystemCode, code);
}

void CPdtNetFrm::OnCodeFieldChange()
{
    if (m_bLoading || m_pForm->IsLoading())
        return;
    UpdateSystemCode();
}

void CPdtNetFrm::OnModelChange()
{
    const int model = Form::Ctl<QComboBox>(this, kIdModel)->currentIndex();
    if (model < 0 || model > 3)
        return;
    const bool tierThree = IsTierThree();
    m_pForm->SuspendChanges(true);
    ApplyRanges(PdtNetRules::ModelRanges(model, tierThree));
    SetShown(kIdNetworkCode, tierThree ? QStringLiteral("1") : QStringLiteral("2"));
    SetShown(kIdLaBits, QStringLiteral("3"));
    SetShown(kIdLaCode, QStringLiteral("8"));
    SetShown(kIdSiteCode, QStringLiteral("1"));
    m_pForm->SuspendChanges(false);
    UpdateSystemCode();
}

void CPdtNetFrm::OnLaBitsChange()
{
    if (m_bLoading)
        return;
    const int model = Form::Ctl<QComboBox>(this, kIdModel)->currentIndex();
    if (model >= 0 && model <= 3) {
        const bool tierThree = IsTierThree();
        ApplyRanges(PdtNetRules::LaBitsRanges(model, PdtNetRules::Number(Shown(kIdLaBits)), tierThree));
        SetShown(kIdLaCode, QStringLiteral("1"));
        if (!tierThree)
            SetShown(kIdSiteCode, QStringLiteral("1"));
    }
    UpdateSystemCode();
}

void CPdtNetFrm::StoreControls()
{
    PDT_NETWORK_DATA* record = FormRecord();
    if (record == nullptr || !m_pForm)
        return;
    PDT_NETWORK_DATA& block = *record;
    m_pForm->Store(block);
    // Whatever code is shown is stored, one digit per nibble.
    StoreCode(Shown(kIdSystemCode), block.system_code);
}

// ---------------------------------------------------------------------------
// CPdtNetPellavorFrm

CPdtNetPellavorFrm::CPdtNetPellavorFrm(QWidget* parent)
    : CRecordFormPage(parent, [] { CMachineData* d = TrunkingData(); return d ? &d->m_PdtNetworkRegional : nullptr; })
{
    setObjectName(QStringLiteral("CPdtNetPellavorFrm"));
}

void CPdtNetPellavorFrm::OnInitialUpdate()
{
    using R = PDT_NETWORK_PELLAVOR_DATA;
    SetCaptionText(TextId::PdtNetCaption);
    std::vector<FORM_FIELD_DATA> rows = {
        FormRow(FormKind::List, kIdModel, TextId::PdtNetModel, FormMember(&R::network_model))
            .Label(1885).Entries(ModelEntries()).Positions(false).NoSelection(0xFF).At(0),
        Number(kIdField1, 3476, 3474, TextId::PdtNetRegionalField1, &R::regional_field1, 0, 3, 1),
        Number(kIdField2, 3479, 3477, TextId::PdtNetRegionalField2, &R::regional_field2, 0, 3, 2),
        Number(kIdField3, 3482, 3480, TextId::PdtNetRegionalField3, &R::regional_field3, 0, 15, 3),
        Number(kIdField4, 3485, 3483, TextId::PdtNetRegionalField4, &R::regional_field4, 0, 15, 4),
        Number(kIdIdentifier, 1890, 1887, TextId::PdtNetIdentifier, &R::identifier, 1, 34, 5),
        TwoWay(&R::two_way_choice, 7),
        FormRow(FormKind::List, kIdFourWay, TextId::PdtNetThreeWay, FormMember(&R::four_way_choice))
            .Label(1027)
            .Entries({{TextId::PdtNetFourWay0}, {TextId::PdtNetFourWay1}, {TextId::PdtNetFourWay2},
                      {TextId::PdtNetFourWay3}})
            .Positions(false).NoSelection(0xFF).At(8),
        SystemCodeRow(&R::system_code, 6),
    };
    m_pForm = std::make_unique<CPageForm<R>>(std::move(rows));
    QGridLayout* grid = nullptr;
    QGroupBox* group = MakeGroup(this, &grid);
    m_pForm->Build(group, grid);
    for (int id : {kIdField1, kIdField2, kIdField3, kIdField4, kIdIdentifier})
        DigitsOnly(m_pForm->Control(id));
    QPushButton* help = MakeButton(kIdHelp, TextId::ButtonHelp);
    BindHelpButton(help);
    LayOut(this, group, MakeCloseButton(kIdClose, TextId::AboutOk), help);

    // Every change of the model or of a field recomposes the code; a load
    // shows the stored code.
    const auto recompose = [this] {
        if (!m_pForm->IsLoading())
            UpdateSystemCode();
    };
    for (int id : {kIdField1, kIdField2, kIdField3, kIdField4})
        connect(Form::Ctl<QLineEdit>(this, id), &QLineEdit::textChanged, this, recompose);
    m_pForm->SetChangeHandler([this](int id) {
        if (id == kIdModel || id == kIdField1 || id == kIdField2 || id == kIdField3 || id == kIdField4)
            UpdateSystemCode();
    });
    if (g_pMachineData == nullptr)
        return;
    AddSnapshotRecord(g_pMachineData->m_PdtNetworkRegional);
    m_pForm->Load(g_pMachineData->m_PdtNetworkRegional);
}

void CPdtNetPellavorFrm::UpdateSystemCode()
{
    auto text = [this](int id) { return Form::Ctl<QLineEdit>(this, id)->text(); };
    const int model = Form::Ctl<QComboBox>(this, kIdModel)->currentIndex();
    Form::Ctl<QLineEdit>(this, kIdSystemCode)
        ->setText(PdtNetRules::ComposeRegionalCode(model, text(kIdField1), text(kIdField2), text(kIdField3),
                                                   text(kIdField4)));
}

void CPdtNetPellavorFrm::StoreControls()
{
    PDT_NETWORK_PELLAVOR_DATA* record = FormRecord();
    if (record == nullptr || !m_pForm)
        return;
    PDT_NETWORK_PELLAVOR_DATA& block = *record;
    m_pForm->Store(block);
    StoreCode(Form::Ctl<QLineEdit>(this, kIdSystemCode)->text(), block.system_code);
}
