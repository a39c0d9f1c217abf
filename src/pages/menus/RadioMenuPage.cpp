#include "pages/menus/RadioMenuPage.h"

#include "common/Globals.h"
#include "common/Settings.h"
#include "common/TextIdsMenus.h"
#include "model/KeysAlertsFields.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/PageButtonRow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <cstring>

using Form::Lang;
using namespace RadioMenu;

namespace {

using R = RADIO_MENU_DATA;

// Layout A: the entries sit in columns of this many rows.
constexpr int kRowsPerColumnA = 12;

// Layout B: the group boxes (control id, caption) and the entries each
// holds, as the radio's menu tree groups them. Place 0 is the column of the
// top-level entries.
struct MENU_GROUP_DATA
{
    int id;
    int textId;
    int gridRow;
    int gridCol;
    std::initializer_list<int> bytes;
};
const MENU_GROUP_DATA kGroupsB[] = {
    {1378, 1646, 0, 0, {2, 5, 6, 4, 3, 7, 41, 45, 1, 8, 9}},
    {1379, 1602, 0, 1, {11, 12, 13, 14, 15, 16, 46}},
    {1380, 1603, 1, 1, {17, 18, 52}},
    {1383, 1607, 2, 1, {19, 20, 44}},
    {1382, 1620, 0, 2, {}}, // the read-only radio information entries
    {1381, 1619, 1, 2, {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 42, 43, 47, 48, 10, 39, 40}},
    {2013, 1706, 0, 3, {36, 37, 38, 55}},
    {3701, 1155, 1, 3, {53, 54}},
    {2014, 1714, 2, 3, {49, 50, 51}},
};
constexpr int kInfoPlaceB = 4;

std::array<std::uint8_t, kBytes> RecordBytes(const R& record)
{
    std::array<std::uint8_t, kBytes> bytes{};
    static_assert(sizeof(R) == kBytes);
    std::memcpy(bytes.data(), &record, kBytes);
    return bytes;
}

FORM_BINDING_OF<R> EntryBinding(int byte)
{
    return FormElement(&R::menu_entry, static_cast<std::size_t>(byte - 1));
}

// A read-only entry of the radio information group: it shows entry 20.
FORM_BINDING_OF<R> InfoBinding()
{
    return FormGetSet<R>([](const R& r) { return static_cast<std::int64_t>(r.menu_entry[19]); }, {});
}

} // namespace

CRadioMenuPage::CRadioMenuPage(MenuLayout layout, QWidget* parent) : CPageBase(parent), m_Layout(layout)
{
}

CRadioMenuPage::~CRadioMenuPage() = default;

MENU_FACTS CRadioMenuPage::CurrentFacts(MenuLayout layout)
{
    const MODEL_CAPS_DATA& caps = ModelCaps::Current();
    const bool b = layout == MenuLayout::B;
    MENU_FACTS facts;
    facts.mobile = caps.kind == ModelKind::Mobile;
    facts.bluetooth = b ? caps.menuBluetoothObr : caps.menuBluetooth;
    facts.priority = b ? caps.menuPriorityObr : caps.menuPriority;
    facts.entry54 = b && caps.menuEntry54;
    facts.noEntry53 = !b && caps.menuNoEntry53;
    facts.region2 = g_nSignalRegion == 2;
    facts.remoteKill = CSettings::FileExists(AppFilePath(u"remote_kill.txt"));
    return facts;
}

QCheckBox* CRadioMenuPage::EntryBox(int byte) const
{
    if (!HasControl(m_Layout, byte))
        return nullptr;
    return Form::Ctl<QCheckBox>(this, Entry(byte).Id(m_Layout));
}

int CRadioMenuPage::ByteOfId(int id) const
{
    for (const MENU_ENTRY_DATA& e : Entries())
        if (e.Id(m_Layout) == id && id != 0)
            return e.byte;
    return 0;
}

void CRadioMenuPage::OnInitialUpdate()
{
    SetPageCaption(CLangText::GetLangString(TextId::MenuText1647));
    if (g_pMachineData != nullptr)
        AddSnapshotRecord(g_pMachineData->m_RadioMenu);
    BuildControls();
    if (g_pMachineData == nullptr)
        return;
    m_pForm->Load(g_pMachineData->m_RadioMenu);
    m_State = InitialState(m_Layout, RecordBytes(g_pMachineData->m_RadioMenu));
    ApplyOpeningRules(m_Layout, m_State);
    HoldFixedEntries(m_State, ModelCaps::Current().menuEntry17);
    ShowState();
    // What the opening rules show is no edit of the user's; the store writes
    // the children they clear by its own repair (StoreControls).
    m_pForm->MarkAllLoaded();
    m_pForm->SetChangeHandler([this](int id) { OnEntryChanged(id); });
}

void CRadioMenuPage::BuildControls()
{
    using K = FormKind;
    const MENU_FACTS facts = CurrentFacts(m_Layout);
    const bool b = m_Layout == MenuLayout::B;

    // The place of each entry: layout A one frame, layout B the groups.
    std::array<int, kBytes> place{};
    if (b) {
        for (std::size_t g = 0; g < std::size(kGroupsB); ++g)
            for (int byte : kGroupsB[g].bytes)
                place[static_cast<std::size_t>(byte)] = static_cast<int>(g);
    }

    FormPageRows<R> rows;
    // The hang time, hidden in both layouts: the value read is written back.
    rows.push_back(FormRow(K::Spin, kIdHangTime, TextId::MenuText1600, FormField<&R::menu_hang_time>())
                       .SpinId(kIdHangTimeSpin).Label(kIdHangTimeLabel).At(100, 0));
    // Visible entries first, in table order (B: in the order of their
    // group), hidden ones after them.
    std::array<int, 16> nextRow{};
    auto add = [&](int byte) {
        const MENU_ENTRY_DATA& e = Entry(byte);
        const int p = place[static_cast<std::size_t>(byte)];
        const int n = nextRow[static_cast<std::size_t>(p)]++;
        const int gridRow = b ? n : n % kRowsPerColumnA;
        const int gridCol = b ? 0 : n / kRowsPerColumnA;
        rows.push_back(FormRow(K::Check, e.Id(m_Layout), e.Text(m_Layout), EntryBinding(byte))
                           .In(p).At(gridRow, gridCol));
    };
    std::vector<int> order;
    if (b) {
        for (const MENU_GROUP_DATA& g : kGroupsB)
            order.insert(order.end(), g.bytes.begin(), g.bytes.end());
    } else {
        for (int byte = 1; byte <= kEntries; ++byte)
            order.push_back(byte);
    }
    for (int byte : order)
        if (HasControl(m_Layout, byte) && IsVisible(m_Layout, byte, facts))
            add(byte);
    for (int byte : order)
        if (HasControl(m_Layout, byte) && !IsVisible(m_Layout, byte, facts))
            add(byte);
    // The read-only radio information entries follow entry 20.
    if (b) {
        for (std::size_t i = 0; i < kInfoIdsB.size(); ++i)
            rows.push_back(FormRow(K::Check, kInfoIdsB[i], kInfoTextsB[i], InfoBinding())
                               .In(kInfoPlaceB).At(static_cast<int>(i), 0).ReadOnly());
    } else {
        for (std::size_t i = 0; i < kInfoIdsA.size(); ++i)
            rows.push_back(FormRow(K::Check, kInfoIdsA[i], kInfoTextsB[(i + 5) % 6], InfoBinding())
                               .At(200 + static_cast<int>(i), 0).ReadOnly());
    }
    m_pForm = std::make_unique<CPageForm<R>>(std::move(rows));

    auto* layout = new QVBoxLayout(this);
    std::vector<CPageFormBase::Place> places;
    if (b) {
        auto* groups = new QGridLayout;
        for (const MENU_GROUP_DATA& g : kGroupsB) {
            auto* box = new QGroupBox(Lang(g.textId), this);
            box->setObjectName(QString::number(g.id));
            auto* grid = new QGridLayout(box);
            places.push_back({box, grid});
            groups->addWidget(box, g.gridRow, g.gridCol, g.bytes.size() == 0 ? 1 : 1, 1, Qt::AlignTop);
        }
        layout->addLayout(groups);
    } else {
        auto* frame = new QGroupBox(Lang(TextId::MenuText1647), this);
        frame->setObjectName(QString::number(kIdFrameA));
        auto* grid = new QGridLayout(frame);
        places.push_back({frame, grid});
        layout->addWidget(frame);
    }
    m_pForm->Build(places);

    // The hidden controls: the hang time (edit, spin, label) and every entry
    // the layout, model, region or marker hides.
    m_pForm->SetRowVisible(kIdHangTime, false);
    for (int byte = 1; byte <= kEntries; ++byte)
        if (HasControl(m_Layout, byte))
            m_pForm->SetRowVisible(Entry(byte).Id(m_Layout), IsVisible(m_Layout, byte, facts));
    if (b) {
        m_pForm->SetRowVisible(kInfoIdsB.back(), false);
    } else {
        for (int id : kInfoIdsA)
            m_pForm->SetRowVisible(id, false);
    }

    QHBoxLayout* buttons = PageButtonRow::Make(this, {kIdOk, kIdCancel, kIdHelp});

    layout->addStretch(1);
    layout->addLayout(buttons);
}

void CRadioMenuPage::ShowState()
{
    m_pForm->SuspendChanges(true);
    for (int byte = 1; byte <= kEntries; ++byte) {
        if (QCheckBox* box = EntryBox(byte)) {
            box->setChecked(m_State.ticked[static_cast<std::size_t>(byte)]);
            m_pForm->SetRowEnabled(box->objectName().toInt(), m_State.enabled[static_cast<std::size_t>(byte)]);
        }
    }
    auto showInfo = [this](int id) {
        if (auto* box = Form::Ctl<QCheckBox>(this, id)) {
            box->setChecked(m_State.infoTicked);
            m_pForm->SetRowEnabled(id, false);
        }
    };
    if (m_Layout == MenuLayout::B) {
        for (int id : kInfoIdsB)
            showInfo(id);
    } else {
        for (int id : kInfoIdsA)
            showInfo(id);
    }
    m_pForm->SuspendChanges(false);
}

void CRadioMenuPage::OnEntryChanged(int id)
{
    const int byte = ByteOfId(id);
    if (byte == 0)
        return;
    for (int b = 1; b <= kEntries; ++b)
        if (QCheckBox* box = EntryBox(b))
            m_State.ticked[static_cast<std::size_t>(b)] = box->isChecked();
    if (!IsParent(m_Layout, byte))
        return;
    const auto before = m_State;
    ApplyParentRule(m_Layout, byte, m_State);
    HoldFixedEntries(m_State, ModelCaps::Current().menuEntry17);
    // The entries the rule ticks, clears, greys or enables in answer to the
    // user's click are stored with it.
    for (int b = 1; b <= kEntries; ++b) {
        const auto i = static_cast<std::size_t>(b);
        if (QCheckBox* box = EntryBox(b))
            if (before.ticked[i] != m_State.ticked[i] || before.enabled[i] != m_State.enabled[i])
                m_pForm->MarkRowChanged(box->objectName().toInt());
    }
    ShowState();
}

void CRadioMenuPage::StoreControls()
{
    if (g_pMachineData == nullptr || !m_pForm)
        return;
    RADIO_MENU_DATA& record = g_pMachineData->m_RadioMenu;
    const RADIO_MENU_DATA before = record;
    m_pForm->Store(record);
    const bool stored = std::memcmp(&before, &record, sizeof record) != 0;
    // A child entry whose parent is off is written back off (layout B: entry
    // 17 with the scan entry), whether or not the user changed anything. A
    // model whose file always holds entry 17 on shows and writes it on.
    std::array<std::uint8_t, kBytes> bytes = RecordBytes(record);
    if (RepairRecord(m_Layout, bytes, ModelCaps::Current().menuEntry17))
        std::memcpy(&record, bytes.data(), kBytes);
    // A store that wrote an entry writes the entries the model fixes as the
    // save does, so a store after a save leaves the record as the save left
    // it (a visit writes nothing).
    if (stored)
        CMachineData::FixRadioMenuEntries(record);
}

std::vector<IFormPage::Bound> CRadioMenuPage::PageForms()
{
    if (!m_pForm || g_pMachineData == nullptr)
        return {};
    return {{m_pForm.get(), &g_pMachineData->m_RadioMenu}};
}
