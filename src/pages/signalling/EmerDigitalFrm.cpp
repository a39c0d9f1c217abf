/*
 * Lets the user edit one digital emergency system at a time through a table of rows that ties each
 * control to a field of the record. The base class drives it: it refills the revert list through
 * FillKindLists, loads the record, then calls ApplyKindRules with 0, and later with the id of a
 * row that changed. Switching a system on runs CanSwitchOn, NewSystem, AfterStore and
 * AfterSwitchOn in that order. The revert combo box is the state these steps share, since
 * NewSystem takes its channel from the list that CanSwitchOn has just rebuilt.
 */
#include "pages/signalling/EmerDigitalFrm.h"

#include "common/controls/ComboEntries.h"

#include "common/LangText.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsSignalling.h"
#include "common/controls/ComboHelpers.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "model/NewRecords.h"
#include "pages/base/FormHelpers.h"
#include "model/SignallingRefs.h"
#include "pages/signalling/EmergencyRules.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <algorithm>
#include <string>

namespace {

using E = EMERGENCY_SYSTEM_DATA;
using K = FormKind;
namespace Rules = EmergencyRules;

constexpr int kSystems = 32;
constexpr int kCountBOff = 255;  // shown as the "unlimited" text 2250

using EmergencyRows::CheckRow;
using EmergencyRows::LangList;
using EmergencyRows::SpinRow;

// countB: its number, or the "unlimited" text for 255; a text that reads no
// number stores as the first entry (unlimited).
FORM_BINDING CountBBinding()
{
    // For example 7 shows as "7" and is read back as 7, while 255 shows the text. An emptied box
    // makes toInt fail, so it stores 255 as well.
    return FormTextGetSet<E>(
        [](const E& e) {
            return e.countB == kCountBOff ? Form::Lang(TextId::AccCountUnlimited) : QString::number(e.countB);
        },
        [](E& e, const QString& text) {
            bool ok = false;
            const int v = text.toInt(&ok);
            // The cast to eight bits checks no range itself; the row's MaxLength(2) keeps a typed
            // number at 99 or below.
            e.countB = text == Form::Lang(TextId::AccCountUnlimited) || !ok ? kCountBOff : static_cast<std::uint8_t>(v);
        });
}

} // namespace

CEmerDigitalFrm::CEmerDigitalFrm(QWidget* parent) : CEmergencyPageBase(parent)
{
    setObjectName(QStringLiteral("CEmerDigitalFrm"));
}

// A row added here also needs its id in kShownRows to be seen, because OnInitialUpdate hides the
// rows that are not listed there. The second argument of At puts the hidden rows in a column of
// their own.
std::vector<FORM_FIELD_DATA> CEmerDigitalFrm::FormRows()
{
    std::vector<FORM_FIELD_DATA> rows = {
        FormRow(K::Edit, kIdName, TextId::EmerName, FormText(&E::name)).Label(1123).MaxLength(16).At(0),
        FormRow(K::List, kIdAlarmType, TextId::EmerAlarmType, FormMember(&E::alarmType))
            .Label(1127)
            .Fill([](QComboBox* combo) {
                ComboFillFromLangList(combo, TextId::EmerAlarmTypeItems);
                // With the entry for type 0 gone, an entry's position no longer equals its type.
                // ApplyKindRules therefore reads the type from the entry's data and not from its
                // index.
                combo->removeItem(0);
            })
            // A stored type or mode the list does not offer (type 0, a mode
            // past the list's end) is none of the radio's choices: it shows
            // the list's first entry and is stored as it.
            .RepairUnlisted()
            .At(1),
        // A revert channel the list does not offer shows the list's first
        // entry and is stored as it: "None" (0) where the list has it. Only
        // where the first entry is a channel (no "None" entry), a channel in
        // use that the list leaves out (not calling a group) is kept and
        // shown so.
        FormRow(K::List, kIdRevert, TextId::EmerRevertChannel, FormMember(&E::revertChannel))
            .Label(1125)
            .KeepOrRepairUnlisted([](std::int64_t channel) {
                // The order of the tests matters: the null and range tests must pass before
                // channel - 1 is used as an index. Channel 5, for example, counts as in use when
                // slot 4 holds the number 5. The list is worked out last, for a channel that
                // passed the rest.
                return g_pMachineData != nullptr && channel >= 1 && channel <= kChannelCapacity
                       && g_pMachineData->m_Channels[channel - 1].number == channel
                       && !Rules::DigitalRevertChannels(*g_pMachineData).noneEntry;
            })
            .At(2),
        LangList(kIdAlarmMode, 1130, TextId::EmerAlarmMode, TextId::EmerAlarmModeItems, &E::alarmMode).At(3),
        SpinRow(kIdCountA, 1135, 1136, TextId::EmerCountA, &E::countA, {1, 15, 1}, 2).At(4),
        SpinRow(kIdSecondsA, 1146, 1144, TextId::EmerSecondsA, &E::secondsA, {10, 120, 10}, 3).At(5),
        CheckRow(kIdOptionJ, TextId::MenuText1711, &E::optionJ).At(6),
        // Hidden on this kind, shown and stored like the visible ones.
        CheckRow(kIdOptionA, TextId::EmerOptionA, &E::optionA).At(0, 1),
        LangList(kIdChoiceA, 1132, TextId::EmerChoiceA, TextId::EmerChoiceAItems, &E::choiceA).At(1, 1),
        CheckRow(kIdOptionB, TextId::EmerOptionB, &E::optionB).At(2, 1),
        FormRow(K::Edit, kIdCountB, TextId::EmerCountB, CountBBinding()).Label(1138).MaxLength(2).At(3, 1),
        SpinRow(kIdCountC, 1143, 1141, TextId::EmerCountC, &E::countC, {1, 255, 1}, 3).At(4, 1),
        SpinRow(kIdSecondsB, 1149, 1147, TextId::EmerSecondsB, &E::secondsB, {10, 120, 10}, 3).At(5, 1),
        FormRow(K::Number, kIdPttId, TextId::EmerPttId, FormMember(&E::pttId)).Label(1182).Range({0, 9999, 1}).MaxLength(4).At(6, 1),
        CheckRow(kIdOptionC, TextId::EmerOptionC, &E::optionC).At(7, 1),
        CheckRow(kIdOptionD, TextId::EmerOptionD, &E::optionD).At(8, 1),
        CheckRow(kIdOptionE, TextId::EmerOptionE, &E::optionE).At(9, 1),
        CheckRow(kIdOptionF, TextId::EmerOptionF, &E::optionF).At(10, 1),
        CheckRow(kIdOptionG, TextId::EmerOptionG, &E::optionG).At(11, 1),
        CheckRow(kIdPttIdFlag, TextId::EmerPttIdFlag, &E::pttIdFlag).At(12, 1),
        CheckRow(kIdOptionH, TextId::EmerOptionH, &E::optionH).At(13, 1),
        FormRow(K::List, kIdTelegram, TextId::EmerTelegram, FormMember(&E::telegram))
            .Label(1159)
            .Fill([](QComboBox* combo) { ComboFillPrefixedNumbers(combo, 0, false, TextId::EmerTelegramPrefix, 32, 1); })
            .RepairUnlisted()
            .At(14, 1),
        LangList(kIdChoiceB, 1161, TextId::EmerChoiceB, TextId::EmerChoiceBItems, &E::choiceB).At(15, 1),
        CheckRow(kIdOptionI, TextId::EmerOptionI, &E::optionI).At(16, 1),
    };
    return rows;
}

void CEmerDigitalFrm::OnInitialUpdate()
{
    KIND kind;
    kind.captionTextId = TextId::EmerDigitalCaption;
    SetTableKind(kind, &CMachineData::m_DigitalEmergency, ModelTable::DigitalEmergency);
    // Channels and contacts both decide which revert channels are offered, so a change to either
    // must rebuild the list, not just a change to the systems.
    kind.reloadOn = {ModelTable::DigitalEmergency, ModelTable::DigitalChannels, ModelTable::DigitalContacts};
    BuildPage(std::move(kind), std::make_unique<CPageForm<E>>(FormRows()));
    // This must follow BuildPage, which hands the form to the page; without a form ShowOnlyRows
    // returns and hides nothing.
    ShowOnlyRows(kShownRows);
}

// The result tells whether a real channel was listed: a list holding just the "None" entry gives
// false, and so does missing machine data. The selection is not restored here, so a caller that
// shows a system must load its record afterwards.
bool CEmerDigitalFrm::FillRevertChannelList()
{
    auto* list = Form::Ctl<QComboBox>(this, kIdRevert);
    if (!list || g_pMachineData == nullptr)
        return false;
    const Rules::REVERT_LIST revert = Rules::DigitalRevertChannels(*g_pMachineData);
    // Emptying and refilling the list would otherwise signal a changed selection, as if the user
    // had picked another channel.
    const QSignalBlocker block(list);
    list->clear();
    QStringList texts;
    QList<int> numbers;
    if (revert.noneEntry) {
        texts << Form::Lang(TextId::TelemetryChannelNone);
        numbers << 0;
    }
    for (const Rules::REVERT_ENTRY& entry : revert.channels) {
        texts << QString::fromStdU16String(entry.name);
        numbers << entry.number;
    }
    // Texts and numbers run in parallel, and the number becomes the entry's data. With a "None"
    // entry and the channels 3 and 7 the data are 0, 3 and 7, so a channel is found by its data
    // and not by its position.
    ComboAppendEntries(list, texts, numbers);
    return !revert.channels.empty();
}

// Id 0 stands for a record just loaded, when every dependent row is set anew. Otherwise just the
// alarm type and the alarm mode have rows depending on them, and a change to another row leaves
// the enabled states alone.
void CEmerDigitalFrm::ApplyKindRules(int id)
{
    CPageFormBase* form = PageFormBase();
    if (id != 0 && id != kIdAlarmType && id != kIdAlarmMode)
        return;
    const int typeData = Form::Ctl<QComboBox>(this, kIdAlarmType)->currentData().toInt();
    const int modeIndex = Form::Ctl<QComboBox>(this, kIdAlarmMode)->currentIndex();
    auto enabled = [this](int row) { return Form::Ctl<QWidget>(this, row)->isEnabled(); };
    // The states now on screen are the starting point for a single change, because AfterAlarmType
    // and ModeRule take them as input. They are matched to ENABLES by position, so their order
    // here must follow its members.
    Rules::ENABLES e{enabled(kIdRevert), enabled(kIdAlarmMode), enabled(kIdOptionJ), enabled(kIdCountA),
                     enabled(kIdSecondsA)};
    // The states just read are dropped in this case: the base has enabled every row before the
    // load, so they say nothing about the record. Shown works from the type and the mode alone.
    if (id == 0)
        e = Rules::Shown(typeData, modeIndex);
    else if (id == kIdAlarmType)
        e = Rules::AfterAlarmType(typeData, modeIndex, e);
    else
        e = Rules::ModeRule(modeIndex, e);
    form->SetRowEnabled(kIdRevert, e.revert);
    form->SetRowEnabled(kIdAlarmMode, e.mode);
    form->SetRowEnabled(kIdOptionJ, e.optionJ);
    form->SetRowEnabled(kIdCountA, e.countA);
    // countB has no state of its own in ENABLES and follows countA.
    form->SetRowEnabled(kIdCountB, e.countA);
    form->SetRowEnabled(kIdSecondsA, e.secondsA);
}

// Rebuilds the list instead of trusting what it held, and does so before the record is touched, so
// a refusal leaves the system as it was. On success the fresh list also serves NewSystem.
bool CEmerDigitalFrm::CanSwitchOn(int)
{
    if (FillRevertChannelList())
        return true;
    ShowMessage(Form::Lang(TextId::EmerNoRevertChannel));
    return false;
}

void CEmerDigitalFrm::NewSystem(void* record, int index)
{
    auto* e = static_cast<E*>(record);
    NewDigitalEmergency(*e, index);
    auto* list = Form::Ctl<QComboBox>(this, kIdRevert);
    // This comes after NewDigitalEmergency so that the list's choice replaces the default. The
    // first entry's data is 0 where "None" is offered and the first channel's number otherwise;
    // with an empty list the default stays.
    if (list && list->count() > 0)
        e->revertChannel = static_cast<std::uint16_t>(list->itemData(0).toInt());
}

void CEmerDigitalFrm::AfterStore(void* record, const void* before)
{
    // An empty revert list selects nothing: the system keeps its channel.
    auto* list = Form::Ctl<QComboBox>(this, kIdRevert);
    // StoreTo has already written the record at this point, so the old channel has to come from
    // the copy that StoreSystem made beforehand.
    if (list && list->currentIndex() < 0)
        static_cast<E*>(record)->revertChannel = static_cast<const E*>(before)->revertChannel;
}

// The index counts from 0 but channels name systems from 1, so index 0 clears references to system
// 1. The returned tables join the change notice that PagerInUseClicked sends, which is how
// watchers of the channels learn of it.
TableSet CEmerDigitalFrm::AfterSwitchOn(int index)
{
    // A system switched on starts without channels: any channel still naming
    // its number lets go.
    return SignallingRefs::ClearEmergencySystemReferences(*g_pMachineData, ModelTable::DigitalEmergency, index + 1);
}
