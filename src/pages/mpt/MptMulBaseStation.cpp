#include "pages/mpt/MptMulBaseStation.h"

#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/PageCommandIds.h"
#include "common/TextIdsMpt.h"
#include "common/TextIdsPageBase.h"
#include "common/controls/ComboHelpers.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/KeptEntry.h"
#include "shell/OpenPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using Form::Lang;
namespace N = MptNetworkRules;

namespace MptNetworkRules {

std::optional<int> FindOtherEnabledNetwork(const std::array<bool, kNetworks>& enabled, int n)
{
    for (int i = 0; i < kNetworks; ++i)
        if (i != n && enabled[static_cast<std::size_t>(i)])
            return i;
    return std::nullopt;
}

std::vector<int> ComboEntries(const std::array<bool, kNetworks>& enabled)
{
    std::vector<int> entries;
    for (int i = 0; i < kNetworks; ++i)
        if (enabled[static_cast<std::size_t>(i)])
            entries.push_back(i);
    return entries;
}

QString DefaultName(int n) { return QStringLiteral("Network %1").arg(n + 1); }

CHECK_RESULT OnCheck(const std::array<bool, kNetworks>& enabled, int n, bool loading)
{
    CHECK_RESULT r;
    const std::optional<int> other = FindOtherEnabledNetwork(enabled, n);
    if (!other) {
        r.recheck = true;
        return r;
    }
    if (!enabled[static_cast<std::size_t>(n)] && !loading)
        r.selected = *other;
    return r;
}

} // namespace MptNetworkRules

namespace {

using R = MPT_NETWORKS_DATA;

QString NameOf(const R& r, int n)
{
    const char16_t* f = r.names[n];
    return QStringView(fixed_text::View(f, 16, fixed_text::End::ZeroOrFree)).toString();
}

// A name is written when it differs from the one the field holds, so an
// unchanged field keeps its bytes (also a never written one).
FORM_BINDING NameBinding(int n)
{
    return FormTextGetSet<R>(
        [n](const R& r) { return NameOf(r, n); },
        [n](R& r, const QString& text) {
            if (text.left(16) == NameOf(r, n))
                return;
            const std::u16string t = text.left(16).toStdU16String();
            char16_t* f = r.names[n];
            std::copy(t.begin(), t.end(), f);
            if (t.size() < 16)
                f[t.size()] = 0;
        });
}

std::vector<FORM_FIELD_DATA> FormRows()
{
    using F = CMptMulBaseStation;
    std::vector<FORM_FIELD_DATA> rows;
    for (int n = 0; n < N::kNetworks; ++n) {
        // The flag byte is shown as the box's state and rewritten (1 / 0)
        // only when the box changes it.
        rows.push_back(FormRow(FormKind::Check, F::kIdChecks[n], 0,
                               FormGetSet<R>([n](const R& r) { return static_cast<std::int64_t>(r.enabled[n]); },
                                             [n](R& r, std::int64_t v) {
                                                 if ((v != 0) != (r.enabled[n] != 0))
                                                     r.enabled[n] = v != 0 ? 1 : 0;
                                             }))
                           .At(n, 0));
        rows.push_back(FormRow(FormKind::Edit, F::kIdNames[n], TextId::MptNetworkName, NameBinding(n))
                           .Label(F::kIdNameLabels[n]).MaxLength(16).At(n, 1));
    }
    return rows;
}

} // namespace

CMptMulBaseStation::CMptMulBaseStation(QWidget* parent) : CPdtPageBase(parent)
{
    setObjectName(QStringLiteral("CMptMulBaseStation"));
}

CMptMulBaseStation::~CMptMulBaseStation() = default;

const std::vector<unsigned>& CMptMulBaseStation::MptPageCommands()
{
    static const std::vector<unsigned> commands = {
        ID_PAGE_MPT_CONTROL_CHANNELS, ID_PAGE_MPT_KEYS,       ID_PAGE_MPT_TIMERS,
        ID_PAGE_MPT_COUNTERS,         ID_PAGE_MPT_PERSONALISATION, ID_PAGE_MPT_HUNT,
        ID_PAGE_MPT_STATUS_MESSAGES,  ID_PAGE_MPT_CONTACTS,   ID_PAGE_MPT_GROUPS,
        ID_PAGE_MPT_GROUP_LISTS,      ID_PAGE_MPT_1343_SCHEME, ID_PAGE_MPT_FLEXIBLE_CHANNELS,
    };
    return commands;
}

void CMptMulBaseStation::CloseMptPages()
{
    for (unsigned command : MptPageCommands())
        OpenPages::CloseIfOpen(command);
}

void CMptMulBaseStation::OnInitialUpdate()
{
    SetCaptionText(TextId::NavMultiParameterSelection);
    CloseMptPages();
    if (g_pMachineData != nullptr)
        AddSnapshotRecord(g_pMachineData->m_MptNetworks);

    m_pForm = std::make_unique<CPageForm<R>>(FormRows());
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    m_pForm->Build(box, grid);
    for (int n = 0; n < N::kNetworks; ++n) {
        auto* check = Form::Ctl<QCheckBox>(this, kIdChecks[n]);
        check->setText(Lang(TextId::MptNetworkCheck) + QStringLiteral(" %1").arg(n + 1));
    }
    m_pForm->SetChangeHandler([this](int id) {
        for (int n = 0; n < N::kNetworks; ++n)
            if (id == kIdChecks[n])
                OnNetworkCheck(n);
    });

    m_pCombo = new QComboBox(this);
    m_pCombo->setObjectName(QString::number(kIdCombo));
    // Every choice acts, also the choice of the entry shown.
    connect(m_pCombo, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (m_bLoading)
            return;
        OnNetworkSelChange(index);
        DropKeptEntryUnlessSelected(m_pCombo);
    });
    auto* comboRow = new QHBoxLayout;
    comboRow->addWidget(MakeLabel(kIdComboLabel, TextId::MptNetworkCurrent));
    comboRow->addWidget(m_pCombo);
    comboRow->addStretch(1);

    QHBoxLayout* buttons = MakeCloseRow(kIdHelp, CloseRow::OkFirst);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(comboRow);
    layout->addLayout(buttons);
    layout->addStretch(1);

    LoadControls();
}

std::array<bool, N::kNetworks> CMptMulBaseStation::Enabled() const
{
    std::array<bool, N::kNetworks> enabled{};
    for (int n = 0; n < N::kNetworks; ++n)
        enabled[static_cast<std::size_t>(n)] = Form::Ctl<QCheckBox>(this, kIdChecks[n])->isChecked();
    return enabled;
}

void CMptMulBaseStation::FillNetworkCombo()
{
    m_pCombo->clear();
    for (int n : N::ComboEntries(Enabled()))
        m_pCombo->addItem(QString::number(n + 1), n);
}

void CMptMulBaseStation::LoadControls()
{
    if (g_pMachineData == nullptr)
        return;
    m_bLoading = true;
    m_pForm->Load(g_pMachineData->m_MptNetworks);
    FillNetworkCombo();
    ShowSelectedNetwork();
    for (int n = 0; n < N::kNetworks; ++n)
        OnNetworkCheck(n);
    // What the rules show at loading is stored when the page is left: a
    // block without an enabled network gets network 1. A disabled network
    // shows the name it keeps.
    m_bLoading = false;
}

void CMptMulBaseStation::OnNetworkCheck(int n)
{
    if (g_pMachineData == nullptr || n < 0 || n >= N::kNetworks)
        return;
    auto* check = Form::Ctl<QCheckBox>(this, kIdChecks[n]);
    auto* name = Form::Ctl<QLineEdit>(this, kIdNames[n]);
    const N::CHECK_RESULT r = N::OnCheck(Enabled(), n, m_bLoading);
    if (r.recheck) {
        check->setChecked(true);
        m_pForm->SetRowEnabled(kIdNames[n], true);
        return;
    }
    const bool on = check->isChecked();
    m_pForm->SetRowEnabled(kIdNames[n], on);
    if (QLabel* label = m_pForm->Label(kIdNames[n]))
        label->setEnabled(on);
    // A network switched off keeps its name (shown greyed and stored as
    // it is), so that switching it on again brings it back; a network
    // switched on without a name takes its default one.
    if (on && !m_bLoading && name->text().isEmpty())
        name->setText(N::DefaultName(n));
    if (m_bLoading)
        return;
    FillNetworkCombo();
    if (r.selected && HasTrunkingTables()) {
        // The network the list now shows is the one the MPT pages edit and
        // the file names: another system than the current one is switched
        // in as a choice in the list switches it.
        const int slot = *r.selected;
        ComboSelectByData(m_pCombo, slot);
        SwitchTo(slot);
        return;
    }
    ShowSelectedNetwork();
}

void CMptMulBaseStation::ShowSelectedNetwork()
{
    // A selected network whose box is clear (or none of the six) shows as
    // the list's kept entry, which choosing again leaves as it is; an empty
    // list stays empty.
    const int selected = g_pMachineData->m_MptNetworks.current;
    if (m_pCombo->count() == 0 || !ShowKeptEntry(m_pCombo, selected))
        return;
    m_pCombo->setItemText(KeptEntryRow(m_pCombo), Form::Lang(TextId::FormKeptEntry).arg(selected + 1));
}

void CMptMulBaseStation::SwitchTo(int slot)
{
    if (g_pMachineData == nullptr || slot < 0 || slot >= N::kNetworks)
        return;
    g_pMachineData->m_MptNetworks.current = static_cast<std::uint8_t>(slot);
    if (slot == g_byCurrentMptSystem)
        return;
    CloseMptPages();
    g_pMachineData->SwitchMptSystem(slot);
}

void CMptMulBaseStation::OnNetworkSelChange(int index)
{
    if (g_pMachineData == nullptr || index < 0 || !HasTrunkingTables())
        return;
    const int slot = m_pCombo->itemData(index).toInt();
    if (slot < 0 || slot >= N::kNetworks)
        return;
    SwitchTo(slot);
}

void CMptMulBaseStation::StoreControls()
{
    if (g_pMachineData == nullptr || !m_pForm || !HasTrunkingTables())
        return;
    // Flags and names; byte 198 only through the list and the boxes.
    m_pForm->Store(g_pMachineData->m_MptNetworks);
}

std::vector<IFormPage::Bound> CMptMulBaseStation::PageForms()
{
    if (!m_pForm || g_pMachineData == nullptr)
        return {};
    return {{m_pForm.get(), &g_pMachineData->m_MptNetworks}};
}
