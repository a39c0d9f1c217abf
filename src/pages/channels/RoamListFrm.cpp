/*
 * Edits roam lists on top of CListPairPage, adding two level boxes, a one-row form for value C and
 * the rules for members. LoadRecord shows a record and remembers the texts shown; for a list
 * already in use, StoreRecord compares the boxes with them and writes only what differs.
 * m_nLoaded, m_bMembersEdited and the remembered texts carry this state between the two. Row 0 of
 * the members list is the fixed selected channel entry while the list is on, so a list holds
 * channels only when it has more than one row.
 */
#include "pages/channels/RoamListFrm.h"

#include "common/Globals.h"
#include "common/TextIdsChannels.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "common/controls/ComboHelpers.h"
#include "common/controls/SubEdit.h"
#include "common/controls/SubSpin.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "pages/base/NameChecks.h"
#include "model/ChannelTable.h"
#include "model/ChannelRefs.h"
#include "pages/channels/ListPageParts.h"
#include "pages/channels/ListPageRules.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

using Form::Lang;
namespace R = ListPageRules;

namespace {

// Limits StoreRecord to indexes 0 to 254, as the base passes the pager's index on untested.
constexpr int kLists = 255;
// Channel numbers start at 1, so 0 cannot be mistaken for a channel.
constexpr int kSelectedChannel = 0;
// The extra one is the fixed row 0, which the list's count includes but the record does not store.
constexpr int kMaxEntries = R::kRoamMembers + 1;

} // namespace

std::vector<FORM_FIELD_DATA> CRoamListFrm::FormRows()
{
    // Three characters are enough for the highest value, 600.
    return {FormRow(FormKind::Spin, kIdValueC, TextId::RoamValueC, FormMember(&ROAM_LIST_DATA::value_c))
                .Label(3545).SpinId(3550).Range({10, 600, 1}).MaxLength(3).Snap().At(2)};
}

// The digital channels are watched too, since the lists show their names and leave out those no
// longer offered. entryLimit is not set, because only the base OnAdd reads it and this page has
// its own.
CRoamListFrm::CRoamListFrm()
    : CListPairPage(WithRecordTable(
          {.captionTextId = TextId::CsvChanColRoamList,
           .recordsShown = R::kRoamListsShown, .tabWordTextId = TextId::ListName,
           .nameLabelId = kIdNameLabel, .nameId = kIdName, .nameLabelTextId = TextId::RoamNameLabel,
           .nameEmptyTextId = TextId::NameEmpty, .nameWordTextId = TextId::ZoneName, .listIds = kListIds,
           .availableTextId = TextId::ZoneAvailableChannels, .chosenTextId = TextId::ZoneMembers,
           .watched = {ModelTable::RoamLists, ModelTable::DigitalChannels}},
          &CMachineData::m_RoamLists))
{
}
CRoamListFrm::~CRoamListFrm() = default;

void CRoamListFrm::OnInitialUpdate()
{
    CListPairPage::OnInitialUpdate();
    Lists()->Chosen()->SetCurrentRow(0);
}

// Grid rows: 0 the name, 1 and 2 the levels, 3 the form of value C, 4 to 6 the list pair, with the
// move buttons in column 2 beside the lists.
void CRoamListFrm::BuildBody(QVBoxLayout* top)
{
    auto* grid = new QGridLayout;
    top->addLayout(grid);
    MakeNameRow(grid, 0);

    // Levels A and B: typed values are brought into range when the box is
    // left; the spins wrap at their ends.
    const struct { int labelId, editId, spinId, textId, low, high, length; } levels[2] = {
        {3547, kIdLevelA, 3551, TextId::RoamLevelA, -120, -80, 4},
        {3548, kIdLevelB, 3552, TextId::RoamLevelB, -80, -60, 3}};
    // Level A needs four characters for a value such as -120, level B only three, as in -80.
    for (int k = 0; k < 2; ++k) {
        auto* label = new QLabel(Lang(levels[k].textId), this);
        label->setObjectName(QString::number(levels[k].labelId));
        m_LevelLabels.push_back(label);
        auto* box = new QWidget(this);
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(0);
        m_pLevel[k] = new QLineEdit(box);
        m_pLevel[k]->setObjectName(QString::number(levels[k].editId));
        m_pLevel[k]->setMaxLength(levels[k].length);
        m_pLevelSpin[k] = new CSubSpin(box);
        m_pLevelSpin[k]->setObjectName(QString::number(levels[k].spinId));
        m_pLevelSpin[k]->SetRange(levels[k].low, levels[k].high, 1);
        m_pLevelSpin[k]->SetBuddy(m_pLevel[k]);
        h->addWidget(m_pLevel[k]);
        h->addWidget(m_pLevelSpin[k]);
        h->addStretch();
        grid->addWidget(label, k + 1, 0);
        grid->addWidget(box, k + 1, 1);
        QLineEdit* edit = m_pLevel[k];
        // k is captured by value, because the loop variable is gone by the time the signal comes.
        connect(edit, &QLineEdit::editingFinished, this, [this, k] { ClampLevel(k); });
    }
    auto* formBox = new QWidget(this);
    auto* formGrid = new QGridLayout(formBox);
    formGrid->setContentsMargins(0, 0, 0, 0);
    m_pForm = std::make_unique<CPageForm<ROAM_LIST_DATA>>(FormRows());
    // ValueCBox finds its box through m_pForm, so the event filter and the connection below must
    // wait for this call.
    m_pForm->Build(formBox, formGrid);
    // Value C is brought into its range when its box is left after a
    // change; a value left as loaded (even out of range) stays as it is.
    ValueCBox()->installEventFilter(this);
    // Qt runs slots in the order they were connected, so this one follows those the form connected
    // in Build. Say the list holds 700 and the box is left untouched: the range rule changes the
    // text, but the text before leaving equals the one shown, so 700 is put back.
    connect(ValueCBox(), &QLineEdit::editingFinished, this, [this] {
        if (m_ValueCBeforeLeave == m_ShownValueC && ValueCBox()->text() != m_ShownValueC)
            ValueCBox()->setText(m_ShownValueC);
    });
    grid->addWidget(formBox, 3, 0, 1, 2);

    MakeLists();
    MakeListButtons();
    PlaceListPair(grid, 4, 3);
    grid->addLayout(CentredListButtons(), 6, 2);
}

bool CRoamListFrm::ChannelOffered(int slot) const
{
    // The slot is not tested here; callers must pass one within the table, as ChannelText does.
    return R::RoamOffered(g_pMachineData->m_Channels[slot]);
}

// Does more than enable or disable: it empties the members list and resets the texts. Whatever is
// to be kept must be stored before the call, and a record's values filled in after it. It ends in
// UpdateButtons, which reads the in-use check, so code that changes the check does so first.
void CRoamListFrm::SwitchControls(bool on)
{
    std::vector<QWidget*> controls = RecordControls();
    controls.insert(controls.end(), {m_pLevel[0], m_pLevel[1], m_pLevelSpin[0], m_pLevelSpin[1]});
    for (QWidget* w : controls)
        w->setEnabled(on);
    for (QWidget* w : m_LevelLabels)
        w->setEnabled(on);
    m_pForm->SetAllEnabled(on);
    CEntryList* chosen = Lists()->Chosen();
    chosen->Clear();
    if (on) {
        m_pLevel[0]->setText(QStringLiteral("-108"));
        m_pLevel[1]->setText(QStringLiteral("-80"));
        // Only value_c is set, as it is the one field the form has a row for.
        ROAM_LIST_DATA defaults;
        defaults.value_c = 60;
        m_pForm->Load(defaults);
        // This entry must be the first one appended: the store, the take-out and the button rules
        // count on it being row 0.
        chosen->Append({Lang(TextId::ListSelectedChannel), kSelectedChannel});
        NameEdit()->setText(Lang(TextId::CsvChanColRoamList) + QStringLiteral(" %1").arg(Current() + 1));
    } else {
        NameEdit()->clear();
        m_pLevel[0]->clear();
        m_pLevel[1]->clear();
        m_pForm->ClearTexts();
    }
    UpdateButtons();
}

void CRoamListFrm::UpdateButtons()
{
    const bool on = InUseChecked();
    const int entries = Lists()->Chosen()->Count();
    AddButton()->setEnabled(on && Lists()->Available()->Count() > 0
                            && entries < kMaxEntries);
    // One entry means that only the fixed row is left, and that cannot be taken out.
    TakeOutButton()->setEnabled(on && entries > 1);
}

void CRoamListFrm::LoadRecord(int index)
{
    const ROAM_LIST_DATA& r = g_pMachineData->m_RoamLists[index];
    // StoreRecord changes a list in use only if its index equals this one.
    m_nLoaded = index;
    m_bMembersEdited = false;
    // For an unused list the remembered texts are not renewed: when it is first stored every field
    // is written, without comparing.
    if (r.in_use != 0) {
        Pager()->SetInUseChecked(false);
        FillAvailable({});
        SwitchControls(false);
        NameWatch()->ForgetName();
        return;
    }
    Pager()->SetInUseChecked(true);
    // Members are matched by number: a member that is no channel the page
    // offers (naming no channel in use, without roaming, analog) or that
    // repeats an earlier one is not shown and leaves the list when it is
    // written back.
    std::vector<int> shown;
    // All 128 places are looked at, whatever member_count says, so a member behind a gap is found
    // too. Places holding 5, 9 and 5 again give 5 and 9.
    for (int i = 0; i < 128; ++i) {
        const int v = r.members[i];
        if (R::RoamMemberOffered(*g_pMachineData, v) && std::find(shown.begin(), shown.end(), v) == shown.end())
            shown.push_back(v);
    }
    FillAvailable(shown);
    // Must come before the values below, since it clears the members list and puts the defaults in
    // the boxes.
    SwitchControls(true);
    AppendChannels(shown);
    NameEdit()->setText(ListPageParts::NameText(r.name).left(32));
    // Levels are stored as a distance from the low end of their range: 12 in level_a shows as
    // -108, and 0 in level_b as -80.
    m_pLevel[0]->setText(QString::number(static_cast<int>(r.level_a) - 120));
    m_pLevel[1]->setText(QString::number(static_cast<int>(r.level_b) - 80));
    m_pForm->Load(r);
    RememberShownTexts();
    NameWatch()->RememberName();
    Lists()->Chosen()->SetCurrentRow(0);
    UpdateButtons();
}

// The texts are read back from the boxes, not from the record, so that a box shortening or
// reformatting a value does not look like an edit.
void CRoamListFrm::RememberShownTexts()
{
    m_ShownName = NameEdit()->text();
    m_ShownLevel[0] = m_pLevel[0]->text();
    m_ShownLevel[1] = m_pLevel[1]->text();
    m_ShownValueC = ValueCBox()->text();
}

bool CRoamListFrm::eventFilter(QObject* watched, QEvent* event)
{
    // The text value C's box holds as it is left, before the range rule.
    if (m_pForm && watched == ValueCBox()) {
        // Return and Enter also end an edit while the focus stays in the box, so losing the focus
        // is not the only case to catch. The event is passed on either way.
        const bool enter = event->type() == QEvent::KeyPress
                           && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return
                               || static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
        if (event->type() == QEvent::FocusOut || enter)
            m_ValueCBeforeLeave = ValueCBox()->text();
    }
    return CPageBase::eventFilter(watched, event);
}

QLineEdit* CRoamListFrm::ValueCBox() const
{
    return static_cast<QLineEdit*>(m_pForm->Control(kIdValueC));
}

void CRoamListFrm::ClampLevel(int k)
{
    // A level the user did not change keeps what the list holds, even out
    // of range.
    QLineEdit* edit = m_pLevel[k];
    // StoreRecord clamps changed levels again, so a store that comes before the box is left
    // follows the same rule.
    if (edit->text() == m_ShownLevel[k])
        return;
    const std::u16string text = edit->text().toStdU16String();
    edit->setText(QString::number(k == 0 ? R::ClampLevelA(text) : R::ClampLevelB(text)));
}

std::vector<int> CRoamListFrm::MemberNumbers() const
{
    // The members shown, in list order.
    std::vector<int> members = ChosenData(1);
    // The cut keeps WriteMembers within the number of members a record takes.
    if (members.size() > static_cast<std::size_t>(R::kRoamMembers))
        members.resize(static_cast<std::size_t>(R::kRoamMembers));
    return members;
}

void CRoamListFrm::WriteMembers(ROAM_LIST_DATA& r) const
{
    const std::vector<int> members = MemberNumbers();
    // Every place is freed first, or a shorter list would keep old members behind its end.
    // Channels 3 and 7 give a count of 2 and the places 3, 7, 0xFFFF and so on.
    std::fill(std::begin(r.members), std::end(r.members), std::uint16_t{0xFFFF});
    r.member_count = static_cast<std::uint16_t>(members.size());
    for (std::size_t i = 0; i < members.size(); ++i)
        r.members[i] = static_cast<std::uint16_t>(members[i]);
}

// Has three outcomes. A checked list with channels is written whole if its slot was unused, or by
// its changed fields if it was in use; in the other cases the record is filled with 0xFF, which
// makes it unused.
void CRoamListFrm::StoreRecord(int index)
{
    if (index < 0 || index >= kLists)
        return;
    ROAM_LIST_DATA& r = g_pMachineData->m_RoamLists[index];
    // Read before any write, because the 0xFF fill below wipes the mark.
    const bool wasInUse = r.in_use == 0;
    const bool shown = index == m_nLoaded;
    const bool holdsChannels = Lists()->Chosen()->Count() > 1;
    if (InUseChecked() && holdsChannels) {
        if (!wasInUse) {
            // A new list: every field from the page.
            std::memset(static_cast<void*>(&r), 0xFF, sizeof r);
            ListPageParts::SetNameText(r.name, NameEdit()->text());
            // Adding 120 reverses what LoadRecord subtracts: -108 is stored as 12.
            r.level_a = static_cast<std::uint8_t>(R::ClampLevelA(m_pLevel[0]->text().toStdU16String()) + 120);
            r.level_b = static_cast<std::uint8_t>(R::ClampLevelB(m_pLevel[1]->text().toStdU16String()) + 80);
            // Replaces the 0xFF fill, so the field has a value within 10 to 600 before Store takes
            // over the box.
            r.value_c = 60;
            m_pForm->Store(r);
            r.list_number = static_cast<std::uint16_t>(index + 1);
            WriteMembers(r);
            r.in_use = 0;
            RememberShownTexts();
            m_bMembersEdited = false;
            return;
        }
        // The controls belong to another record, so comparing them with this one would write the
        // wrong values.
        if (!shown)
            return;
        // A list in use: only what was changed on the page is written; the
        // other fields keep what they hold, values out of range included.
        if (NameEdit()->text() != m_ShownName)
            ListPageParts::SetNameText(r.name, NameEdit()->text());
        if (m_pLevel[0]->text() != m_ShownLevel[0])
            r.level_a = static_cast<std::uint8_t>(R::ClampLevelA(m_pLevel[0]->text().toStdU16String()) + 120);
        if (m_pLevel[1]->text() != m_ShownLevel[1])
            r.level_b = static_cast<std::uint8_t>(R::ClampLevelB(m_pLevel[1]->text().toStdU16String()) + 80);
        if (ValueCBox()->text() != m_ShownValueC)
            m_pForm->StoreRowTo(kIdValueC, &r);
        if (m_bMembersEdited)
            WriteMembers(r);
        // A member that is no channel the page offers, or that repeats an
        // earlier one, leaves the list, edited or not.
        R::RepairRoamList(*g_pMachineData, r);
        // The stored texts become the new basis for comparing. Otherwise a name changed, stored
        // and then changed back would equal the old remembered text and not be written.
        RememberShownTexts();
        m_bMembersEdited = false;
        return;
    }
    // A list in use without a member naming a channel in use, left as it was
    // shown: written back unused, the channels naming it as they are.
    // Emptied or switched off by the user, it frees the channels too.
    const bool repaired = wasInUse && shown && InUseChecked() && !m_bMembersEdited;
    std::memset(static_cast<void*>(&r), 0xFF, sizeof r);
    if (repaired) {
        m_bMembersEdited = false;
        NotifyModelChanges({ModelTable::RoamLists}, this);
        // The store may be for a record that is being left, so the controls change only if this
        // record is still the current one.
        if (index == Current()) {
            Pager()->SetInUseChecked(false);
            SwitchControls(false);
        }
    } else if (wasInUse) {
        ClearChannelReferences(index + 1);
    }
}

void CRoamListFrm::ClearChannelReferences(int listNumber)
{
    // The digital channels are added only if a reference was really cleared, which spares the
    // pages watching them a needless reload.
    TableSet changed{ModelTable::RoamLists};
    if (ChannelRefs::ClearRoamListReferences(*g_pMachineData, listNumber) > 0)
        changed.Add(ModelTable::DigitalChannels);
    NotifyModelChanges(changed, this);
}

bool CRoamListFrm::PagerInUseClicked(int index, bool checked)
{
    if (checked) {
        // Without a channel to offer the list could never get a member, so switching on is
        // refused.
        if (Lists()->Available()->Count() == 0)
            return false;
        SwitchControls(true);
        // The list has only its fixed row now, so this store leaves the slot unused. It comes into
        // use in the table with the first store that finds a channel.
        StoreRecord(index);
        NameWatch()->RememberName();
        Lists()->Chosen()->SetCurrentRow(0);
        UpdateButtons();
        return true;
    }
    TakeAllOut(index);
    return true;
}

void CRoamListFrm::TakeAllOut(int index)
{
    CEntryList* chosen = Lists()->Chosen();
    // Taking row 1 each time moves the next entry up into its place, until only the fixed row is
    // left.
    while (chosen->Count() > 1)
        Lists()->TakeChosen(1);
    const bool wasInUse = g_pMachineData->m_RoamLists[index].in_use == 0;
    StoreRecord(index);  // all 0xFF; a list that was in use loses its references there
    // Channels may name this number although the list itself was unused, and StoreRecord clears
    // references only for a list that was in use.
    if (!wasInUse)
        ClearChannelReferences(index + 1);
    SwitchControls(false);
}

void CRoamListFrm::OnAdd()
{
    CEntryList* chosen = Lists()->Chosen();
    if (Lists()->Available()->Count() == 0 || !InUseChecked())
        return;
    chosen->clearSelection();
    // A list being filled gets the default name; one in use keeps the name
    // it holds, an empty one too (adding and taking out again changes nothing).
    if (NameEdit()->text().isEmpty() && g_pMachineData->m_RoamLists[Current()].in_use != 0)
        NameEdit()->setText(Lang(TextId::CsvChanColRoamList) + QStringLiteral(" %1").arg(Current() + 1));
    if (chosen->Count() < kMaxEntries) {
        const std::optional<CListPair::Entry> entry = Lists()->TakeAvailable();
        if (entry) {
            CListPair::InsertInOrder(chosen, *entry);
            // Nothing is stored here: the flag makes the next store write the members, while
            // OnTakeOut stores at once.
            m_bMembersEdited = true;
        }
    }
    chosen->SetCurrentRow(chosen->Count() - 1);
    UpdateButtons();
}

void CRoamListFrm::OnTakeOut()
{
    CEntryList* chosen = Lists()->Chosen();
    Lists()->Available()->clearSelection();
    // The fixed row must stay, so a result of 0 or less becomes row 1. If the fixed row is the
    // only one, row 1 equals the count and nothing is taken.
    int row = CListPair::ActingRow(chosen, 1);
    if (row <= 0)
        row = 1;
    if (row >= chosen->Count())
        return;
    Lists()->TakeChosen(row);
    // Set before the store: if the last channel has gone, StoreRecord then treats the empty list
    // as the user's doing and clears the channels' references too.
    m_bMembersEdited = true;
    const int index = Current();
    StoreRecord(index);
    if (chosen->Count() > 1) {
        if (CListPair::ActingRow(chosen, -1) <= 0)
            chosen->SetCurrentRow(chosen->Count() - 1);
    } else {
        // The store above has already made the record unused, so the check, the controls and the
        // tab follow it.
        Pager()->SetInUseChecked(false);
        SwitchControls(false);
        Pager()->UpdateTabStates();
    }
    UpdateButtons();
}

void CRoamListFrm::AfterStoreControls()
{
    // The store may have brought a list into use or cleared it, so the tabs are marked again.
    Pager()->UpdateTabStates();
}

std::vector<IFormPage::Bound> CRoamListFrm::PageForms()
{
    if (!m_pForm || !Pager())
        return {};
    // The form covers value C alone; levels and members reach the record through StoreRecord.
    return {{m_pForm.get(), &g_pMachineData->m_RoamLists[Current()]}};
}
