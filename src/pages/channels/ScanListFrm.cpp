/*
 * Moves one scan list at a time between its record in g_pMachineData and the page's controls.
 * LoadRecord fills the controls and StoreRecord reads them back, partly through the form and
 * partly by hand for the name, members, priorities and designated channel. Row 0 of the chosen
 * list is the selected-channel entry, so member i of a record stands on row i + 1. Priorities are
 * held as item data, not as rows, and are looked up again whenever they are shown or stored. A
 * click on the in-use box changes the controls first, then stores the record, then clears the
 * channels' references.
 */
#include "pages/channels/ScanListFrm.h"

#include "common/controls/ComboEntries.h"

#include "common/Globals.h"
#include "common/TextIdsChannels.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "common/controls/ComboHelpers.h"
#include "common/controls/SubEdit.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "pages/base/NameChecks.h"
#include "pages/base/PageHelpers.h"
#include "model/ChannelTable.h"
#include "model/ChannelRefs.h"
#include "pages/channels/ListPageParts.h"
#include "pages/channels/ListPageRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <iterator>

using Form::Lang;
namespace R = ListPageRules;

namespace {

constexpr int kLists = 256;
// Item data of the entry ResetChosen puts on row 0. LoadRecord and ShowPriority handle it like a
// channel number, so a priority on the selected channel needs no case of its own there.
constexpr int kSelectedChannel = 0;

// The entries of a combo whose value is the entry's position.
std::vector<FORM_OPTION> Entries(std::initializer_list<int> textIds)
{
    std::vector<FORM_OPTION> v;
    // The order of the text ids decides the values: three ids get 0, 1 and 2. Reordering them
    // would change what a stored mode means.
    int data = 0;
    for (int t : textIds)
        v.push_back({t, "", data++});
    return v;
}

} // namespace

// SwitchControls and ApplyNewListDefaults walk these rows, so a row added here is cleared and
// given its default without further code. The designated channel is not a row, because its entries
// depend on the mode; it is loaded and stored by hand.
std::vector<FORM_FIELD_DATA> CScanListFrm::FormRows()
{
    using S = SCAN_LIST_DATA;
    using K = FormKind;
    namespace T = TextId;
    // Only the fields the page shows; the others are carried (see
    // CarryHiddenFields).
    return {
        FormRow(K::List, kIdDesignatedMode, T::ScanDesignatedModeLabel, FormMember(&S::designated_mode))
            .Label(1125).Entries(Entries({T::ScanDesignatedOff, T::CsvScanColDesignatedChannel,
                                          T::ScanDesignatedLast}))
            // The selection index: a mode past the three items selects none,
            // which every store writes as 0xFF.
            .Positions(false).NoSelection(0xFF).RepairUnlisted().At(0),
        // Time A, how often the radio samples the priority channels while
        // scanning: 0.25 s units; time C, how long it stays on a channel
        // after its activity ends: 0.5 s units. Named with their unit.
        FormRow(K::Spin, kIdTimeA, T::ScanPrioritySampleTime, FormMember(&S::first_time))
            .Label(1265).SpinId(1098).Range({0.5, 7.5, 0.25, 25, 0, 2}).MaxLength(4).At(1),
        FormRow(K::Spin, kIdTimeC, T::ScanHangTime, FormMember(&S::third_time))
            .Label(1272).SpinId(1097).Range({0.5, 10, 0.5, 5, 0, 1}).MaxLength(4).At(2),
        FormRow(K::Check, kIdShownFlag, T::CsvScanColOptionFlag2, FormElement(&S::option_flags, kShownFlag))
            .At(3),
    };
}

// StoreRecord calls this after the form has stored, so a field copied here wins over the form's
// value. A field that gets a row in FormRows must therefore be taken out here, as the loop already
// leaves out kShownFlag.
void CScanListFrm::CarryHiddenFields(const SCAN_LIST_DATA& from, SCAN_LIST_DATA& to)
{
    to.qt_option = from.qt_option;
    to.second_option = from.second_option;
    to.second_time = from.second_time;
    to.fourth_time = from.fourth_time;
    for (std::size_t i = 0; i < std::size(to.option_flags); ++i)
        if (i != kShownFlag)
            to.option_flags[i] = from.option_flags[i];
}

// The entry limit is one above kScanMembers because the selected-channel entry takes a row of the
// chosen list without being a member.
CScanListFrm::CScanListFrm()
    : CListPairPage(WithRecordTable(
          {.captionTextId = TextId::NavScanLists,
           .recordsShown = R::kScanListsShown, .tabControlId = 1002, .goToMaxLength = 3,
           .tabWordTextId = TextId::ListName, .nameLabelId = kIdNameLabel, .nameId = kIdName,
           .nameLabelTextId = TextId::CsvScanColName, .nameEmptyTextId = TextId::NameEmpty,
           .nameWordTextId = TextId::ListName, .listIds = kListIds,
           .availableTextId = TextId::ListAvailableChannels, .chosenTextId = TextId::ListChosenChannels,
           .entryLimit = R::kScanMembers + 1,
           .watched = {ModelTable::ScanLists, ModelTable::AnalogChannels, ModelTable::DigitalChannels}},
          &CMachineData::m_ScanLists))
{
}
CScanListFrm::~CScanListFrm() = default;

void CScanListFrm::BuildBody(QVBoxLayout* top)
{
    auto* body = new QHBoxLayout;
    top->addLayout(body);
    auto* left = new QGridLayout;
    body->addLayout(left, 1);
    MakeNameRow(left, 0, 2);
    MakeLists();
    MakeListButtons();
    PlaceListPair(left, 1, 3);
    left->addLayout(CentredListButtons(), 3, 2);

    // Priority channels.
    auto* right = new QVBoxLayout;
    body->addLayout(right, 1);
    const int groupIds[2] = {1058, 1059};
    const int groupTexts[2] = {TextId::CsvScanColPriority1Mode, TextId::CsvScanColPriority2Mode};
    const int labelIds[2] = {1267, 1271};
    const int displayIds[2] = {kIdPriority1, kIdPriority2};
    const int buttonIds[2] = {kIdSetPriority1, kIdSetPriority2};
    const int buttonTexts[2] = {TextId::ScanSetPriority1, TextId::ScanSetPriority2};
    for (int k = 0; k < 2; ++k) {
        auto* group = new QGroupBox(Lang(groupTexts[k]), this);
        group->setObjectName(QString::number(groupIds[k]));
        auto* h = new QHBoxLayout(group);
        auto* label = new QLabel(Lang(TextId::ScanPriorityChannelLabel), group);
        label->setObjectName(QString::number(labelIds[k]));
        m_pPriority[k] = new QLineEdit(group);
        m_pPriority[k]->setObjectName(QString::number(displayIds[k]));
        m_pPriority[k]->setReadOnly(true);
        m_pSetPriority[k] = ListPageParts::MakeButton(group, buttonIds[k], buttonTexts[k]);
        h->addWidget(label);
        h->addWidget(m_pPriority[k], 1);
        h->addWidget(m_pSetPriority[k]);
        right->addWidget(group);
        // k is captured by value: the handler runs long after the loop variable is gone.
        connect(m_pSetPriority[k], &QPushButton::clicked, this, [this, k] { OnSetPriority(k); });
    }

    auto* formBox = new QWidget(this);
    auto* formGrid = new QGridLayout(formBox);
    formGrid->setContentsMargins(0, 0, 0, 0);
    right->addWidget(formBox);
    m_pForm = std::make_unique<CPageForm<SCAN_LIST_DATA>>(FormRows());
    m_pForm->Build(formBox, formGrid);
    // The designated channel combo sits below its mode.
    auto* designatedLabel = new QLabel(Lang(TextId::ScanDesignatedChannelLabel), formBox);
    designatedLabel->setObjectName(QStringLiteral("1273"));
    m_pDesignated = new QComboBox(formBox);
    m_pDesignated->setObjectName(QString::number(kIdDesignated));
    formGrid->addWidget(designatedLabel, 20, 0);
    formGrid->addWidget(m_pDesignated, 20, 1);
    // Set only once m_pDesignated exists, since OnDesignatedModeChanged uses the combo without
    // checking it.
    m_pForm->SetChangeHandler([this](int id) {
        if (id == kIdDesignatedMode)
            OnDesignatedModeChanged();
    });
    right->addStretch();
}

// The range check comes first, so that a slot outside the table never reaches the array.
bool CScanListFrm::ChannelOffered(int slot) const
{
    return slot >= 0 && slot < kChannelCapacity
           && R::ScanOffered(g_pMachineData->m_Channels[slot], ModelCaps::Current());
}

// The item data is the channel's number, not its slot, because StoreRecord writes the selected
// data straight into designated_channel.
void CScanListFrm::FillDesignated()
{
    m_pDesignated->clear();
    QStringList texts;
    QList<int> numbers;
    for (int slot = 0; slot < kChannelCapacity; ++slot) {
        if (!ChannelOffered(slot))
            continue;
        const CHANNEL_DATA& ch = g_pMachineData->m_Channels[slot];
        texts << PageHelpers::RecordName(ch.name);
        numbers << ch.number;
    }
    ComboAppendEntries(m_pDesignated, texts, numbers);
}

// Refills the designated combo for the mode now shown. Only position 1, the designated channel,
// enables it, and then the first offered channel is selected, or none if no channel is offered.
// The earlier selection is lost, so a caller that wants a certain channel must select it
// afterwards, as LoadRecord does.
void CScanListFrm::OnDesignatedModeChanged()
{
    auto* mode = Ctl<QComboBox>(kIdDesignatedMode);
    m_pDesignated->clear();
    const bool on = mode->currentIndex() == 1 && mode->isEnabled();
    m_pDesignated->setEnabled(on);
    if (on) {
        FillDesignated();
        m_pDesignated->setCurrentIndex(m_pDesignated->count() > 0 ? 0 : -1);
    }
}

// Takes the text from the chosen list, so that list must be filled before this is called. A number
// that is not listed shows as none, but m_Priority keeps it.
void CScanListFrm::ShowPriority(int k)
{
    const std::optional<int>& p = m_Priority[k];
    if (!p) {
        m_pPriority[k]->setText(Lang(TextId::ListPriorityNone));
        return;
    }
    const int row = CListPair::FindData(Lists()->Chosen(), *p);
    m_pPriority[k]->setText(row >= 0 ? Lists()->Chosen()->Text(row) : Lang(TextId::ListPriorityNone));
}

// Switches the designated combo without regard to the mode. After switching on, callers must set
// it right, through OnDesignatedModeChanged or by disabling it.
void CScanListFrm::EnableControls(bool on)
{
    std::vector<QWidget*> controls = RecordControls();
    controls.insert(controls.end(), {m_pPriority[0], m_pPriority[1], m_pSetPriority[0], m_pSetPriority[1],
                                     m_pDesignated});
    for (QWidget* w : controls)
        w->setEnabled(on);
    m_pForm->SetAllEnabled(on);
}

void CScanListFrm::ResetChosen()
{
    Lists()->Chosen()->SetEntries({{Lang(TextId::ListSelectedChannel), kSelectedChannel}});
}

// Changes only the controls, not the record; PagerInUseClicked stores afterwards. Switching on
// fills in the defaults of a new list, so LoadRecord uses this only for a list out of use.
void CScanListFrm::SwitchControls(bool on)
{
    EnableControls(on);
    if (on) {
        ApplyNewListDefaults();
        return;
    }
    // Dropped so that a later store cannot carry the hidden fields of a list that was switched
    // off.
    m_NewListDefaults.reset();
    NameEdit()->clear();
    m_Priority[0].reset();
    m_Priority[1].reset();
    m_pPriority[0]->clear();
    m_pPriority[1]->clear();
    m_pForm->ClearTexts();
    for (const FORM_FIELD_DATA& row : m_pForm->Rows()) {
        if (auto* combo = Ctl<QComboBox>(row.id))
            combo->setCurrentIndex(-1);
        else if (auto* check = Ctl<QCheckBox>(row.id))
            check->setChecked(false);
    }
    m_pDesignated->clear();
    Lists()->Available()->Clear();
    Lists()->Chosen()->Clear();
    UpdateButtons();
}

// Fills the page as a new list starts: a numbered name, the default values, no priorities and the
// selected channel alone. For tab index 4 the name ends in 5.
void CScanListFrm::ApplyNewListDefaults()
{
    const int number = Current() + 1;
    NameEdit()->setText(Lang(TextId::ListNewScanName) + QStringLiteral(" %1").arg(number));
    SCAN_LIST_DATA defaults;
    CMachineData::NewScanList(defaults, number, {});
    m_pForm->Load(defaults);
    // A list switched on is stored with every default, those it shows and
    // those it carries.
    for (const FORM_FIELD_DATA& row : m_pForm->Rows())
        m_pForm->MarkRowChanged(row.id);
    // Needed because a freed record is 0xFF throughout: without these defaults the fields the page
    // does not show would keep 0xFF in a list in use.
    m_NewListDefaults = defaults;
    m_pDesignated->clear();
    m_pDesignated->setEnabled(false);
    m_Priority[0].reset();
    m_Priority[1].reset();
    ShowPriority(0);
    ShowPriority(1);
    FillAvailable({});
    ResetChosen();
    Lists()->Chosen()->SetCurrentRow(0);
    UpdateButtons();
}

// The limit counts the selected-channel entry, hence kScanMembers + 1. Taking out needs more than
// one entry, because that first one has to stay.
void CScanListFrm::UpdateButtons()
{
    const bool on = InUseChecked();
    const int entries = Lists()->Chosen()->Count();
    AddButton()->setEnabled(on && Lists()->Available()->Count() > 0 && entries < R::kScanMembers + 1);
    TakeOutButton()->setEnabled(on && entries > 1);
}

void CScanListFrm::LoadRecord(int index)
{
    m_NewListDefaults.reset();
    const SCAN_LIST_DATA& s = g_pMachineData->m_ScanLists[index];
    // Zero means in use. StoreRecord fills a freed record with 0xFF, which reads as out of use
    // here.
    if (s.in_use != 0) {
        Pager()->SetInUseChecked(false);
        SwitchControls(false);
        NameWatch()->ForgetName();
        return;
    }
    Pager()->SetInUseChecked(true);
    // The stored list's own values follow: no new list's defaults first
    // (they filled the channel lists a second time).
    EnableControls(true);
    NameEdit()->setText(ListPageParts::NameText(s.name));
    m_pForm->Load(s);
    // Follows EnableControls and the form's load, since it reads both the mode and whether its
    // combo is enabled. It also fills the designated combo, which must happen before the stored
    // channel can be selected.
    OnDesignatedModeChanged();
    if (s.designated_mode == 1)
        ComboSelectByData(m_pDesignated, s.designated_channel);
    // Members: channels in use, in stored order; a channel listed again is
    // shown again and kept. A member the page would not offer (a railway
    // channel a file put there) is kept.
    std::vector<int> shown;
    // Limits a count beyond the bound StoreRecord also uses: 200 reads as 128.
    const int count = std::min<int>(s.member_count, 128);
    for (int i = 0; i < count; ++i) {
        const int v = s.members[i];
        // Members whose channel is no longer in use are dropped from the page, and so from the
        // record at the next store. With 5, 9 and 12 stored and 9 unused, the page shows 5 and 12
        // and the store writes a count of 2.
        if (ChannelInUse(v))
            shown.push_back(v);
    }
    FillAvailable(shown);
    CEntryList* chosen = Lists()->Chosen();
    ResetChosen();
    AppendChannels(shown);
    const std::uint8_t modes[2] = {s.priority_mode_1, s.priority_mode_2};
    const std::uint16_t channels[2] = {s.priority_channel_1, s.priority_channel_2};
    for (int k = 0; k < 2; ++k) {
        // Mode 1 is the selected channel and mode 2 a member. The member must be found below row
        // 0; a missing one, or another mode, leaves the priority unset.
        if (modes[k] == 1)
            m_Priority[k] = kSelectedChannel;
        else if (modes[k] == 2 && CListPair::FindData(chosen, channels[k]) > 0)
            m_Priority[k] = channels[k];
        else
            m_Priority[k].reset();
        ShowPriority(k);
    }
    chosen->SetCurrentRow(0);
    NameWatch()->RememberName();
    UpdateButtons();
}

void CScanListFrm::StoreRecord(int index)
{
    if (index < 0 || index >= kLists)
        return;
    SCAN_LIST_DATA& s = g_pMachineData->m_ScanLists[index];
    if (!InUseChecked()) {
        // This also sets in_use to a nonzero value, which marks the list as free.
        std::memset(static_cast<void*>(&s), 0xFF, sizeof s);
        return;
    }
    CEntryList* chosen = Lists()->Chosen();
    ListPageParts::SetNameText(s.name, NameEdit()->text());
    m_pForm->Store(s);
    if (m_NewListDefaults)
        CarryHiddenFields(*m_NewListDefaults, s);
    // Reads the mode the form has just stored, so it must stay after m_pForm->Store. Without that
    // mode or a selection the channel becomes 0xFFFF.
    s.designated_channel = s.designated_mode == 1 && m_pDesignated->currentIndex() >= 0
                               ? static_cast<std::uint16_t>(ComboGetSelData(m_pDesignated))
                               : std::uint16_t{0xFFFF};
    s.list_number = static_cast<std::uint16_t>(index + 1);
    // Leaves out the selected-channel entry: four entries give three members, taken from rows 1 to
    // 3. The places after them stay 0xFFFF.
    const int members = std::clamp(chosen->Count() - 1, 0, 128);
    s.member_count = static_cast<std::uint16_t>(members);
    std::fill(std::begin(s.members), std::end(s.members), std::uint16_t{0xFFFF});
    for (int i = 0; i < members; ++i)
        s.members[i] = static_cast<std::uint16_t>(chosen->Data(i + 1));
    // Resolved against the members just written, so this must come after the loop above.
    const R::SCAN_PRIORITY p1 = R::ResolvePriority(m_Priority[0], s.members, members);
    const R::SCAN_PRIORITY p2 = R::ResolvePriority(m_Priority[1], s.members, members);
    s.priority_mode_1 = p1.mode;
    s.priority_channel_1 = p1.channel;
    s.priority_mode_2 = p2.mode;
    s.priority_channel_2 = p2.channel;
    s.in_use = 0;
}

// Returning false refuses the click before anything has changed, which keeps at least one scan
// list in use. StoreRecord takes the new state from the in-use box, and the controls must already
// be switched, because a list turned on is stored from the defaults they show.
bool CScanListFrm::PagerInUseClicked(int index, bool checked)
{
    if (!checked && !R::AnotherScanListInUse(*g_pMachineData, index)) {
        ShowMessage(CLangText::GetLangString(TextId::LastInUse));
        return false;
    }
    SwitchControls(checked);
    StoreRecord(index);
    NameWatch()->RememberName();
    ClearChannelReferences(index + 1);
    return true;
}

// List numbers start at 1, so callers pass the index plus one. The channel tables are reported as
// changed only if a reference was really cleared; the scan lists are reported in either case.
void CScanListFrm::ClearChannelReferences(int listNumber)
{
    TableSet changed{ModelTable::ScanLists};
    if (ChannelRefs::ClearScanListReferences(*g_pMachineData, listNumber) > 0)
        changed |= {ModelTable::AnalogChannels, ModelTable::DigitalChannels};
    NotifyModelChanges(changed, this);
}

void CScanListFrm::OnTakeOut()
{
    CEntryList* chosen = Lists()->Chosen();
    int row = CListPair::ActingRow(chosen, 1);
    // The selected-channel entry cannot be taken out, so the first member is taken instead. If
    // there is none, the check below ends the call.
    if (row == 0)
        row = 1;
    if (row < 1 || row >= chosen->Count())
        return;
    const std::optional<CListPair::Entry> entry = Lists()->TakeChosen(row);
    for (int k = 0; k < 2; ++k) {
        if (m_Priority[k] && *m_Priority[k] == entry->data) {
            m_Priority[k].reset();
            ShowPriority(k);
        }
    }
    Lists()->Available()->SetCurrentRow(0);
    UpdateButtons();
}

// Works as a toggle, and one entry cannot be given both priorities here. With priority 1 on
// channel 12, setting priority 2 on 12 clears priority 1; setting priority 2 on 12 again clears
// that too.
void CScanListFrm::OnSetPriority(int k)
{
    CEntryList* chosen = Lists()->Chosen();
    const int row = CListPair::ActingRow(chosen, -1);
    if (row < 0)
        return;
    const int data = chosen->Data(row);
    const int other = 1 - k;
    if (m_Priority[k] && *m_Priority[k] == data) {
        m_Priority[k].reset();
    } else {
        if (m_Priority[other] && *m_Priority[other] == data) {
            m_Priority[other].reset();
            ShowPriority(other);
        }
        m_Priority[k] = data;
    }
    ShowPriority(k);
}

std::vector<IFormPage::Bound> CScanListFrm::PageForms()
{
    // A list out of use shows no values and is stored empty: no form to check.
    if (!m_pForm || !Pager() || !InUseChecked())
        return {};
    return {{m_pForm.get(), &g_pMachineData->m_ScanLists[Current()]}};
}
