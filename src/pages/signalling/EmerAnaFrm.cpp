/*
 * Runs the page of analog emergency systems and keeps its mode list and field states in step with
 * the alarm type. FormRows binds the controls to the record; OnInitialUpdate hands them to the
 * page base and hides the rows outside kShownRows. ApplyKindRules serves both a newly shown system
 * and a changed control: the type decides which modes are listed and whether fields are enabled,
 * then the mode decides which numbers are. The mode list must therefore be filled before
 * ApplyFieldRules reads its index. m_nPrevAlarmType keeps the last accepted type for a refused
 * switch-off.
 */
#include "pages/signalling/EmerAnaFrm.h"
#include "common/TextIdsShared.h"

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsSignalling.h"
#include "common/controls/ComboHelpers.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "model/NewRecords.h"
#include "pages/base/FormHelpers.h"
#include "pages/signalling/AnalogEmergencyRules.h"
#include "pages/signalling/EmerMDCFrm.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

#include <algorithm>

namespace {

using A = ANALOG_EMERGENCY_DATA;
using K = FormKind;
namespace Rules = AnalogEmergencyRules;

// Lies outside the counts of this field, whose highest is 15.
constexpr int kCountBOff = 255;  // shown as the "unlimited" text 2250
// Here 255 is itself the highest count, so the value for "unlimited" is 0 and not 255 as for count
// B.
constexpr int kCountCOff = 0;    // shown as the "unlimited" text 2250
constexpr char16_t kCountDigits[] = u"1234567890";
constexpr char16_t kDecimalDigits[] = u"0123456789";

using EmergencyRows::CheckRow;
using EmergencyRows::LangList;
using EmergencyRows::SpinRow;
using EmergencyRows::UnlimitedCount;

// The hidden identity: four decimal digits, stored back as it reads.
FORM_BINDING PttIdBinding()
{
    // The width of 4 pads with zeros: 7 reads "0007", and base 10 parsing turns that back into 7.
    return FormTextGetSet<A>([](const A& a) { return QStringLiteral("%1").arg(a.pttId, 4, 10, QChar(u'0')); },
                             [](A& a, const QString& text) {
                                 bool ok = false;
                                 const int v = text.trimmed().toInt(&ok);
                                 // Text that is no number, such as an empty box, leaves the stored
                                 // identity as it was.
                                 if (ok)
                                     a.pttId = static_cast<std::uint16_t>(v);
                             });
}

// A row added to FormRows stays hidden until its id is listed here too.
constexpr int kShownRows[] = {CEmergencyPageBase::kIdName, CEmerAnaFrm::kIdRevert,    CEmerAnaFrm::kIdAlarmType,
                              CEmerAnaFrm::kIdAlarmMode,   CEmerAnaFrm::kIdCountC,    CEmerAnaFrm::kIdSecondsA,
                              CEmerAnaFrm::kIdSecondsB};

} // namespace

CEmerAnaFrm::CEmerAnaFrm(QWidget* parent) : CEmergencyPageBase(parent)
{
    setObjectName(QStringLiteral("CEmerAnaFrm"));
}

std::vector<FORM_FIELD_DATA> CEmerAnaFrm::FormRows()
{
    // The rows shown on the page fill the first column, the hidden ones the second. Hiding is done
    // later in OnInitialUpdate, so a position alone does not decide it.
    return {
        FormRow(K::Edit, kIdName, TextId::EmerName, FormText(&A::name)).Label(1123).MaxLength(16).At(0),
        // A revert channel that is no analog channel in use is written as none.
        FormRow(K::List, kIdRevert, TextId::EmerRevertChannel, FormMember(&A::revertChannel))
            .Label(1125)
            .RepairUnlisted()
            .At(1),
        LangList(kIdAlarmType, 1127, TextId::EmerAlarmType, TextId::EmerAlarmTypeItems, &A::alarmType).At(2),
        LangList(kIdAlarmMode, 1130, TextId::EmerAlarmMode, TextId::EmerAnalogModeItems, &A::alarmMode).At(3),
        FormRow(K::Edit, kIdCountC, TextId::EmerCountC, UnlimitedCount(&A::countC, kCountCOff, 255))
            .Label(1141)
            .Allowed(kCountDigits)
            .MaxLength(3)
            .At(4),
        SpinRow(kIdSecondsA, 1998, 1996, TextId::EmerAnalogSecondsA, &A::secondsA, {10, 120, 10}, 3).At(5),
        SpinRow(kIdSecondsB, 2001, 1999, TextId::EmerAnalogSecondsB, &A::secondsB, {10, 120, 10}, 3).At(6),
        // Hidden on this page, shown and stored like the visible ones.
        LangList(kIdChoiceB, 1161, TextId::EmerChoiceB, TextId::EmerChoiceBItems, &A::choiceB).At(0, 1),
        CheckRow(kIdOptionA, TextId::EmerOptionA, &A::optionA).At(1, 1),
        LangList(kIdChoiceA, 1132, TextId::EmerChoiceA, TextId::EmerChoiceAItems, &A::choiceA).At(2, 1),
        CheckRow(kIdOptionB, TextId::EmerOptionB, &A::optionB).At(3, 1),
        SpinRow(kIdCountA, 1135, 1136, TextId::EmerCountA, &A::countA, {1, 15, 1}, 2).At(4, 1),
        FormRow(K::Edit, kIdCountB, TextId::EmerCountB, UnlimitedCount(&A::countB, kCountBOff, 15))
            .Label(1138)
            .Allowed(kCountDigits)
            .MaxLength(2)
            .At(5, 1),
        FormRow(K::Edit, kIdPttId, TextId::EmerPttId, PttIdBinding()).Label(1182).Allowed(kDecimalDigits).MaxLength(4).At(6, 1),
        CheckRow(kIdOptionC, TextId::EmerOptionC, &A::optionC).At(7, 1),
        CheckRow(kIdOptionD, TextId::EmerOptionD, &A::optionD).At(8, 1),
        CheckRow(kIdOptionE, TextId::EmerOptionE, &A::optionE).At(9, 1),
        CheckRow(kIdOptionF, TextId::EmerOptionF, &A::optionF).At(10, 1),
        CheckRow(kIdOptionG, TextId::EmerOptionG, &A::optionG).At(11, 1),
        CheckRow(kIdPttIdFlag, TextId::EmerPttIdFlag, &A::pttIdFlag).At(12, 1),
        CheckRow(kIdOptionH, TextId::EmerOptionH, &A::optionH).At(13, 1),
        CheckRow(kIdOptionI, TextId::EmerOptionI, &A::optionI).At(14, 1),
        FormRow(K::List, kIdTelegram, TextId::EmerTelegram, FormMember(&A::telegram)).Label(1159).RepairUnlisted().At(15, 1),
    };
}

void CEmerAnaFrm::OnInitialUpdate()
{
    KIND kind;
    kind.tabFormat = Form::Lang(TextId::TabTe);
    kind.captionTextId = TextId::EdAnalogEmergency;
    // Comes before the assignments to name and setName below, so that those resets are not
    // overwritten.
    SetTableKind(kind, &CMachineData::m_AnalogEmergency, ModelTable::AnalogEmergency);
    // No name check on this kind.
    kind.name = nullptr;
    kind.setName = nullptr;
    kind.keepOneInUse = true;
    kind.reloadOn = {ModelTable::AnalogEmergency, ModelTable::AnalogChannels};
    auto form = std::make_unique<CPageForm<A>>(FormRows());
    // The plain pointer is taken before std::move empties the unique_ptr, as the loop at the end
    // still needs the rows.
    CPageForm<A>* rows = form.get();
    // Only the PDT terminal's file keeps the table: elsewhere the page shows
    // it without taking an edit.
    BuildPage(std::move(kind), std::move(form), !CMachineData::SavesNode("/9/5"));
    for (const FORM_FIELD_DATA& row : rows->Rows())
        rows->SetRowVisible(row.id, std::find(std::begin(kShownRows), std::end(kShownRows), row.id) != std::end(kShownRows));
}

void CEmerAnaFrm::FillKindLists()
{
    // Uses the list filling of the MDC page, so a change there also affects this page.
    CEmerMDCFrm::FillAnalogLists(this);
}

// Rebuilds the mode list for the short or the full set and selects the entry whose data is mode.
// The complete language list is loaded first and then cut down, so the method can switch from
// short to full as well as back.
void CEmerAnaFrm::FillModeList(bool full, int mode)
{
    auto* list = Form::Ctl<QComboBox>(this, kIdAlarmMode);
    if (list == nullptr)
        return;
    // Clearing and refilling moves the selection; the blocker keeps those steps from being taken
    // for a change of mode by the user.
    const QSignalBlocker block(list);
    ComboFillFromLangList(list, TextId::EmerAnalogModeItems);
    // The count is read here, while the list is still complete.
    const std::vector<int> keep = Rules::AnalogModeList(list->count(), full);
    // Goes from the end to the start, because removing an item shifts the ones after it: after
    // removing item 3, item 2 is still in its place.
    for (int i = list->count() - 1; i >= 0; --i)
        if (std::find(keep.begin(), keep.end(), ComboItemData(list, i)) == keep.end())
            list->removeItem(i);
    // findData gives -1 for a mode that is not listed; the first entry is then selected, or none
    // if the list is empty.
    const int at = list->findData(mode);
    list->setCurrentIndex(at >= 0 ? at : (list->count() > 0 ? 0 : -1));
}

// Works in two passes: the first gives the dependent rows the same state, the second narrows the
// five number rows by the selected mode. With on false the second pass is skipped, or it could
// enable numbers again while the alarm is off.
void CEmerAnaFrm::ApplyFieldRules(bool on)
{
    CPageFormBase* form = PageFormBase();
    for (const FORM_FIELD_DATA& row : form->Rows()) {
        // The name and the alarm type keep their state; without this the user could not choose
        // another type once the fields are disabled.
        if (row.id == kIdName || row.id == kIdAlarmType)
            continue;
        form->SetRowEnabled(row.id, on);
        if (QLabel* label = form->Label(row.id))
            label->setEnabled(on);
    }
    if (!on)
        return;
    // The rule takes the position in the list, not the item data, so the mode list must already be
    // filled and its selection set.
    const Rules::NUMBER_ENABLES e = Rules::AnalogModeRule(Form::Ctl<QComboBox>(this, kIdAlarmMode)->currentIndex());
    const std::pair<int, bool> states[] = {{kIdCountA, e.countA},
                                           {kIdCountB, e.countB},
                                           {kIdCountC, e.countC},
                                           {kIdSecondsA, e.secondsA},
                                           {kIdSecondsB, e.secondsB}};
    // The label follows its box, so a disabled number also has a greyed caption.
    for (const auto& [row, enabled] : states) {
        form->SetRowEnabled(row, enabled);
        if (QLabel* label = form->Label(row))
            label->setEnabled(enabled);
    }
}

// An id of 0 stands for the whole page, any other for the control that changed. Ids other than the
// alarm type and the mode need nothing here.
void CEmerAnaFrm::ApplyKindRules(int id)
{
    auto* types = Form::Ctl<QComboBox>(this, kIdAlarmType);
    auto* modes = Form::Ctl<QComboBox>(this, kIdAlarmMode);
    if (types == nullptr || modes == nullptr)
        return;
    if (id == 0) {
        // A system shown or switched on: its mode in the list its type gives.
        const A& a = g_pMachineData->m_AnalogEmergency[CurrentIndex()];
        // The type is read from the control, while the mode comes from the record, because the
        // mode list may still hold the entries of the system shown before.
        const int type = ComboGetSelData(types);
        FillModeList(Rules::FullModeList(type), a.alarmMode);
        // A mode the list does not offer shows its first entry, which the
        // next store writes.
        if (modes->findData(a.alarmMode) < 0)
            PageFormBase()->MarkRowChanged(kIdAlarmMode);
        // Remembered on each show, so that a refused switch-off returns to the type of this system
        // and not to that of another tab.
        m_nPrevAlarmType = type;
        ApplyFieldRules(type != Rules::kAlarmTypeOff);
    } else if (id == kIdAlarmType) {
        OnAlarmTypeChanged();
    } else if (id == kIdAlarmMode) {
        // A new mode does not alter the list, so only the field states are worked out again.
        ApplyFieldRules(ComboGetSelData(types) != Rules::kAlarmTypeOff);
    }
}

void CEmerAnaFrm::OnAlarmTypeChanged()
{
    auto* types = Form::Ctl<QComboBox>(this, kIdAlarmType);
    auto* modes = Form::Ctl<QComboBox>(this, kIdAlarmMode);
    const int type = ComboGetSelData(types);
    // Takes the mode index before FillModeList changes the selection.
    const Rules::ALARM_TYPE_CHANGE change = Rules::AnalogAlarmTypeChange(type, modes->currentIndex());
    if (change.switchOff) {
        // Kept in a local so that the same system is shown again after the switch-off.
        const int index = CurrentIndex();
        Pager()->SetInUseChecked(false);
        // A result of false means the switch-off was refused: the in-use box is ticked again and
        // the previous type selected. The blocker is needed there, as the restored selection would
        // otherwise run this method a second time.
        if (!PagerInUseClicked(index, false)) {
            Pager()->SetInUseChecked(true);
            const QSignalBlocker block(types);
            ComboSelectByData(types, m_nPrevAlarmType);
            return;
        }
        // Shows the system again in its switched-off state; the return skips the mode and field
        // rules below, which are for a system still in use.
        ShowSystem(index);
        return;
    }
    // The first three entries are alike in both lists: the index stays.
    FillModeList(change.fullList, -1);
    {
        const QSignalBlocker block(modes);
        // The limit matters when the new list is shorter: index 3 in a list of three entries
        // becomes 2. An empty list gives -1, which selects nothing.
        modes->setCurrentIndex(std::min(change.modeIndex, modes->count() - 1));
    }
    // Set only on this path, after the type was accepted; the refused path above relies on the old
    // value.
    m_nPrevAlarmType = type;
    // Comes after the mode selection, since it reads the index just set.
    ApplyFieldRules(change.fieldsOn);
}

void CEmerAnaFrm::NewSystem(void* record, int index)
{
    // The cast holds because SetTableKind was given m_AnalogEmergency, whose records are of this
    // type.
    NewAnalogEmergency(*static_cast<A*>(record), index);
}
