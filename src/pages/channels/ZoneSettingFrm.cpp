#include "pages/channels/ZoneSettingFrm.h"

#include "common/Globals.h"
#include "common/TextIds.h"
#include "common/controls/ComboHelpers.h"
#include "common/controls/SubEdit.h"
#include "common/controls/SubTabCtrl.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/NameChecks.h"
#include "model/ChannelTable.h"
#include "model/ChannelRefs.h"
#include "pages/channels/ListPageParts.h"
#include "pages/channels/ListPageRules.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <set>

using Form::Lang;
namespace R = ListPageRules;

namespace {

constexpr int kZones = 255;

} // namespace

CZoneSettingFrm::CZoneSettingFrm() = default;
CZoneSettingFrm::~CZoneSettingFrm() = default;

void CZoneSettingFrm::OnInitialUpdate()
{
    SetPageCaption(CLangText::GetLangString(TextId::NavZones));
    SetHelpTopic(CLangText::GetLangString(TextId::HelpTopicZones));
    AddSnapshotRecord(g_pMachineData->m_Zones);
    m_bOffered = R::ZoneListsOffered(ModelCaps::Current());

    auto* top = new QVBoxLayout(this);
    m_pPager = new CRecordPager(this, this, 8);
    m_pPager->SetTexts(Lang(TextId::PagerGoTo), Lang(TextId::PagerInUse));
    m_pPager->SetTabControlId(1006);
    m_pPager->SetCloseOnEscape(true);
    connect(m_pPager, &CRecordPager::EscapeCommand, this, [this] { CloseParentFrame(); });
    top->addWidget(m_pPager);

    auto* grid = new QGridLayout;
    top->addLayout(grid);
    m_pNameLabel = new QLabel(Lang(TextId::ZoneNameLabel), this);
    m_pNameLabel->setObjectName(QString::number(kIdNameLabel));
    m_pName = new CSubEdit(this);
    m_pName->setObjectName(QString::number(kIdName));
    m_pName->setMaxLength(16);
    m_pNameWatch = new ListPageParts::CRecordNameWatch(
        m_pName, NameRules(), [this] { return m_pPager->Current(); },
        [this] { return IsInitialized() && !HasClosed(); }, [this](int index) { StoreZone(index); });
    grid->addWidget(m_pNameLabel, 0, 0);
    grid->addWidget(m_pName, 0, 1);

    m_pLists = new CListPair(this, kListIds);
    m_pLists->SearchLabel()->setText(Lang(TextId::SearchCaption));
    m_pLists->AvailableLabel()->setText(Lang(TextId::ZoneAvailableChannels));
    m_pLists->ChosenLabel()->setText(Lang(TextId::ZoneMembers));
    grid->addWidget(m_pLists->SearchLabel(), 1, 0);
    grid->addWidget(m_pLists->SearchEdit(), 1, 1);
    grid->addWidget(m_pLists->AvailableLabel(), 2, 0);
    grid->addWidget(m_pLists->ChosenLabel(), 2, 2);
    grid->addWidget(m_pLists->Available(), 3, 0, 1, 2);
    grid->addWidget(m_pLists->Chosen(), 3, 2, 1, 2);

    auto* buttons = new QVBoxLayout;
    m_pAdd = ListPageParts::MakeButton(this, kIdAdd, TextId::ListAdd);
    m_pTakeOut = ListPageParts::MakeButton(this, kIdTakeOut, TextId::ListTakeOut);
    m_pTakeAll = ListPageParts::MakeButton(this, kIdTakeAllOut, TextId::ListTakeAllOut);
    m_pTakeAll->hide();
    m_pUp = ListPageParts::MakeButton(this, kIdMoveUp, TextId::ZoneMoveUp);
    m_pDown = ListPageParts::MakeButton(this, kIdMoveDown, TextId::ZoneMoveDown);
    for (QPushButton* b : {m_pAdd, m_pTakeOut, m_pTakeAll, m_pUp, m_pDown})
        buttons->addWidget(b);
    buttons->addStretch();
    grid->addLayout(buttons, 3, 4);

    // The legend: "(A):" analog, "(D):" digital; the trunking legend stays
    // hidden.
    auto* legend = new QHBoxLayout;
    const struct { int id; QString text; } legendLabels[] = {
        {1958, QStringLiteral("(A):")}, {1767, Lang(TextId::NavAnalogChannels)},
        {1959, QStringLiteral("(D):")}, {1768, Lang(TextId::NavDigitalChannels)},
        {5091, QStringLiteral("(T):")}, {5090, QStringLiteral("T3 Group")}};
    for (const auto& l : legendLabels) {
        auto* label = new QLabel(l.text, this);
        label->setObjectName(QString::number(l.id));
        legend->addWidget(label);
        if (l.id == 5091 || l.id == 5090)
            label->hide();
        else
            m_Legend.push_back(label);
    }
    legend->addStretch();
    top->addLayout(legend);

    auto* bottom = new QHBoxLayout;
    auto* ok = ListPageParts::MakeButton(this, kIdOk, TextId::AboutOk);
    auto* help = ListPageParts::MakeButton(this, kIdHelp, TextId::ButtonHelp);
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addWidget(help);
    top->addLayout(bottom);
    top->addStretch();
    connect(ok, &QPushButton::clicked, this, [this] { CloseParentFrame(); });
    BindHelpButton(help);

    connect(m_pAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_pTakeOut, &QPushButton::clicked, this, [this] { OnTakeOut(); });
    connect(m_pTakeAll, &QPushButton::clicked, this, [this] { TakeAllOut(); });
    connect(m_pUp, &QPushButton::clicked, this, [this] { OnMove(-1); });
    connect(m_pDown, &QPushButton::clicked, this, [this] { OnMove(1); });
    connect(m_pLists->Chosen(), &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });

    if (m_bOffered)
        m_pLists->AttachChannelSearch(kChannelCapacity, kChannelCapacity, 512,
                                      [this](int table, int slot, int column) {
                                          return ChannelText(table, slot, column);
                                      });
    m_pPager->Reset();
    m_tablesWatch = CModelChanges::Instance().Subscribe(this, {ModelTable::Zones, ModelTable::AnalogChannels, ModelTable::DigitalChannels, ModelTable::PdtContacts}, [this](TableSet) { Refresh(); });
}

QString CZoneSettingFrm::ChannelText(int table, int slot, int column) const
{
    if (table != 1 || slot < 0 || slot >= kChannelCapacity)
        return {};
    return ListPageParts::ChannelColumnText(g_pMachineData->m_Channels[slot], column);
}

int CZoneSettingFrm::Limit() const
{
    return R::ZoneMemberLimit(ModelCaps::Current(), g_nRadioFreqNo);
}

int CZoneSettingFrm::PagerRecordCount() const
{
    return R::kZonesShown;
}

bool CZoneSettingFrm::PagerRecordInUse(int index) const
{
    return index >= 0 && index < kZones && g_pMachineData->m_Zones[index].in_use == 0;
}

QString CZoneSettingFrm::PagerTabCaption(int index) const
{
    return Lang(TextId::ZoneName) + QStringLiteral(" %1").arg(index + 1);
}

void CZoneSettingFrm::FillAvailable(const std::vector<int>& skip)
{
    if (!m_bOffered) {
        m_pLists->Available()->clear();
        return;
    }
    ListPageParts::FillOfferedChannels(m_pLists->Available(), skip, [](int) { return true; });
}

void CZoneSettingFrm::EnableZoneControls(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_pNameLabel, m_pName, m_pLists->Available(), m_pLists->Chosen(), m_pLists->SearchLabel(),
             m_pLists->SearchEdit(), m_pLists->AvailableLabel(), m_pLists->ChosenLabel()})
        w->setEnabled(on);
    for (QWidget* w : m_Legend)
        w->setEnabled(on);
    m_pTakeAll->setEnabled(on);
    UpdateButtons();
}

void CZoneSettingFrm::UpdateButtons()
{
    R::ZONE_BUTTON_STATE s;
    s.inUse = m_pPager->InUseCheck()->isChecked();
    s.members = m_pLists->Chosen()->count();
    s.available = m_pLists->Available()->count();
    s.limit = Limit();
    s.selected = m_pLists->Chosen()->currentRow();
    const R::ZONE_BUTTONS b = R::ZoneButtons(s);
    m_pAdd->setEnabled(b.add);
    m_pTakeOut->setEnabled(b.takeOut);
    m_pUp->setEnabled(b.moveUp);
    m_pDown->setEnabled(b.moveDown);
}

void CZoneSettingFrm::LoadZone(int index)
{
    QListWidget* chosen = m_pLists->Chosen();
    chosen->clear();
    m_pLists->ClearSearchText();
    const ZONE_DATA& z = g_pMachineData->m_Zones[index];
    m_pNameWatch->SetRecord(index);
    if (z.in_use != 0) {
        FillAvailable({});
        m_pPager->SetInUseChecked(false);
        m_pName->clear();
        m_pNameWatch->ForgetName();
        EnableZoneControls(false);
        return;
    }
    m_pPager->SetInUseChecked(true);
    // Members are matched by number: a channel not in use, or one listed a
    // second time, is not shown (and leaves the zone at the next write-back).
    std::vector<int> shown;
    std::set<int> seen;
    const int count = std::min<int>(z.member_count, 128);
    for (int i = 0; i < count && m_bOffered; ++i) {
        const int v = z.members[i];
        if (v >= R::kFirstTrunkingMember && v <= R::kLastTrunkingMember) {
            shown.push_back(v);
            continue;
        }
        if (v < 1 || v > kChannelCapacity || seen.count(v) != 0)
            continue;
        const CHANNEL_DATA& ch = g_pMachineData->m_Channels[v - 1];
        if (ch.number != v)
            continue;
        seen.insert(v);
        shown.push_back(v);
    }
    FillAvailable(shown);
    for (int v : shown)
        CListPair::Append(chosen, {QString::fromStdU16String(R::ZoneMemberLine(*g_pMachineData,
                                                                               chosen->count() + 1, v)),
                                   v});
    m_pName->setText(shown.empty() ? QString() : ListPageParts::NameText(z.name).left(32));
    m_pNameWatch->RememberName();
    EnableZoneControls(true);
    CListPair::SelectRow(chosen, 0);
    UpdateButtons();
}

void CZoneSettingFrm::StoreZone(int index)
{
    // A model whose lists are not offered never writes a zone: what the file
    // holds survives a visit.
    if (!m_bOffered || index < 0 || index >= kZones)
        return;
    ZONE_DATA& z = g_pMachineData->m_Zones[index];
    // A zone in use keeps the units after its name's end mark.
    char16_t name[17];
    std::copy(std::begin(z.name), std::end(z.name), name);
    const bool wasInUse = z.in_use == 0;
    std::memset(static_cast<void*>(&z), 0xFF, sizeof z);
    QListWidget* chosen = m_pLists->Chosen();
    if (!m_pPager->InUseCheck()->isChecked() || chosen->count() == 0)
        return;
    if (wasInUse)
        std::copy(std::begin(name), std::end(name), z.name);
    ListPageParts::SetNameText(z.name, m_pName->text());
    z.zone_number = static_cast<std::uint16_t>(index + 1);
    z.member_count = static_cast<std::uint16_t>(std::min(chosen->count(), 128));
    z.in_use = 0;
    for (int i = 0; i < z.member_count; ++i)
        z.members[i] = static_cast<std::uint16_t>(ListItemData(chosen->item(i)));
}

void CZoneSettingFrm::PagerStoreRecord(int index)
{
    StoreZone(index);
}

void CZoneSettingFrm::PagerLoadRecord(int index)
{
    if (index >= 0 && index < kZones)
        LoadZone(index);
}

bool CZoneSettingFrm::PagerInUseClicked(int index, bool checked)
{
    // Without channel lists the page can neither fill nor empty a zone.
    if (!m_bOffered)
        return false;
    if (checked) {
        EnableZoneControls(true);
        StoreZone(index);
        CListPair::SelectRow(m_pLists->Chosen(), 0);
        UpdateButtons();
        return true;
    }
    if (!R::AnotherZoneInUse(*g_pMachineData, index)) {
        ShowMessage(CLangText::GetLangString(TextId::LastInUse));
        return false;
    }
    TakeAllOut();
    return true;
}

void CZoneSettingFrm::Relabel(int fromRow)
{
    QListWidget* chosen = m_pLists->Chosen();
    for (int row = std::max(0, fromRow); row < chosen->count(); ++row)
        chosen->item(row)->setText(QString::fromStdU16String(
            R::ZoneMemberLine(*g_pMachineData, row + 1, ListItemData(chosen->item(row)))));
}

int CZoneSettingFrm::TakeOutLine(int row)
{
    QListWidget* chosen = m_pLists->Chosen();
    const CListPair::Entry entry = CListPair::EntryAt(chosen, row);
    delete chosen->takeItem(row);
    Relabel(row);
    if (entry.data >= 1 && entry.data <= kChannelCapacity)
        m_pLists->ReturnToAvailable(
            {QString::fromStdU16String(R::ZoneMemberName(*g_pMachineData, entry.data)), entry.data});
    CListPair::SelectRow(chosen, std::min(row, chosen->count() - 1));
    return entry.data;
}

void CZoneSettingFrm::OnAdd()
{
    QListWidget* chosen = m_pLists->Chosen();
    if (m_pLists->Available()->count() == 0 || !m_pPager->InUseCheck()->isChecked())
        return;
    const int zone = m_pPager->Current() + 1;
    if (m_pName->text().isEmpty()) {
        m_pName->setText(Lang(TextId::ZoneName) + QStringLiteral(" %1").arg(zone));
        m_pNameWatch->RememberName();
    }
    if (chosen->count() < Limit()) {
        const std::optional<CListPair::Entry> entry = m_pLists->TakeAvailable();
        if (entry) {
            const int row = CListPair::Append(
                chosen, {QString::fromStdU16String(R::ZoneMemberLine(*g_pMachineData, chosen->count() + 1,
                                                                     entry->data)),
                         entry->data});
            CListPair::SelectRow(chosen, row);
        }
    }
    UpdateButtons();
}

void CZoneSettingFrm::OnTakeOut()
{
    QListWidget* chosen = m_pLists->Chosen();
    const int index = m_pPager->Current();
    const int zone = index + 1;
    if (chosen->count() == 0)
        return;
    if (!R::AnotherZoneInUse(*g_pMachineData, index) && chosen->count() == 1)
        return;
    const int removed = TakeOutLine(CListPair::ActingRow(chosen));
    StoreZone(index);
    ChannelRefs::ClearZoneChoices(*g_pMachineData, zone, removed);
    if (chosen->count() == 0) {
        ChannelRefs::ClearZoneChoices(*g_pMachineData, zone, 0);
        m_pName->clear();
        m_pPager->SetInUseChecked(false);
        EnableZoneControls(false);
    }
    NotifyModelChanges({ModelTable::Zones, ModelTable::ZoneChoices}, this);
    CListPair::SelectRow(m_pLists->Available(), 0);
    m_pPager->UpdateTabStates();
    UpdateButtons();
}

void CZoneSettingFrm::TakeAllOut()
{
    QListWidget* chosen = m_pLists->Chosen();
    const int index = m_pPager->Current();
    m_pAdd->setEnabled(true);
    while (chosen->count() > 0)
        TakeOutLine(0);
    m_pPager->SetInUseChecked(false);
    StoreZone(index);
    m_pName->clear();
    EnableZoneControls(false);
    ChannelRefs::ClearZoneChoices(*g_pMachineData, index + 1, 0);
    NotifyModelChanges({ModelTable::Zones, ModelTable::ZoneChoices}, this);
    m_pPager->UpdateTabStates();
}

void CZoneSettingFrm::OnMove(int delta)
{
    QListWidget* chosen = m_pLists->Chosen();
    const int row = chosen->currentRow();
    const int other = row + delta;
    if (row < 0 || other < 0 || other >= chosen->count())
        return;
    QListWidgetItem* item = chosen->takeItem(row);
    chosen->insertItem(other, item);
    Relabel(std::min(row, other));
    CListPair::SelectRow(chosen, other);
    UpdateButtons();
}

ListPageParts::RECORD_NAMES CZoneSettingFrm::NameRules()
{
    ListPageParts::RECORD_NAMES names;
    names.blanks = BlankNames::Trimmed;
    names.emptyTextId = TextId::ZoneNameEmpty;
    names.wordTextId = TextId::ZoneName;
    names.count = kZones;
    names.inUse = [](int i) { return g_pMachineData->m_Zones[i].in_use == 0; };
    names.nameOf = [](int i) { return ListPageParts::NameText(g_pMachineData->m_Zones[i].name); };
    names.setName = [](int i, const QString& name) {
        ListPageParts::SetNameText(g_pMachineData->m_Zones[i].name, name);
    };
    return names;
}

void CZoneSettingFrm::Refresh()
{
    if (m_pPager == nullptr)
        return;
    LoadZone(m_pPager->Current());
    m_pPager->UpdateTabStates();
}

void CZoneSettingFrm::StoreControls()
{
    if (m_pPager == nullptr)
        return;
    CommitPendingEdit();
    StoreZone(m_pPager->Current());
    NotifyModelChanges({ModelTable::Zones, ModelTable::ZoneChoices}, this);
}
