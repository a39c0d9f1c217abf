/*
 * Lets the user edit the MDC1200 emergency systems, using the same base class cycle of filling
 * lists, loading a record and applying rules. OnInitialUpdate adapts the built page: it turns off
 * the name check, renames the frame and chooses the visible rows by model. The identity passes
 * through the shared MDC rules three times: in its binding, when the field is left, and after a
 * store. The fields that the alarm mode leaves without a use are disabled together with their
 * labels.
 */
#include "pages/signalling/EmerMDCFrm.h"

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsSignalling.h"
#include "common/controls/ComboHelpers.h"
#include "common/controls/SubEdit.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "model/NewRecords.h"
#include "model/ModelCapabilities.h"
#include "pages/base/FormHelpers.h"
#include "pages/signalling/AnalogEmergencyRules.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>

#include <algorithm>
#include <string>

namespace {

using E = EMERGENCY_SYSTEM_DATA;
using K = FormKind;
namespace Rules = AnalogEmergencyRules;

constexpr int kCountBOff = 255;  // shown as the "unlimited" text 2250
constexpr int kFirstAlarmType = 2;

using EmergencyRows::AlarmTypeRow;
using EmergencyRows::CheckRow;
using EmergencyRows::LangList;
using EmergencyRows::SpinRow;
using EmergencyRows::UnlimitedCount;

FORM_BINDING PttIdBinding()
{
    return FormTextGetSet<E>([](const E& e) { return Rules::MdcPttIdText(e.pttId); },
                             [](E& e, const QString& text) {
                                 // Three hexadecimal digits reach at most FFF, which is 4095, so
                                 // the value fits the 16-bit field.
                                 e.pttId = static_cast<std::uint16_t>(Rules::MdcPttIdValue(text));
                             });
}

// The rows shown on this page (the signal choice by model).
constexpr int kShownRows[] = {CEmerMDCFrm::kIdAlarmType, CEmerMDCFrm::kIdAlarmMode, CEmerMDCFrm::kIdRevert,
                              CEmerMDCFrm::kIdPttId,     CEmerMDCFrm::kIdSecondsB,  CEmerMDCFrm::kIdOptionD,
                              CEmerMDCFrm::kIdCountB,    CEmerMDCFrm::kIdCountA,    CEmerMDCFrm::kIdCountC,
                              CEmerMDCFrm::kIdSecondsA,  CEmerMDCFrm::kIdChoiceA};

} // namespace

CEmerMDCFrm::CEmerMDCFrm(QWidget* parent) : CEmergencyPageBase(parent)
{
    setObjectName(QStringLiteral("CEmerMDCFrm"));
}

std::vector<FORM_FIELD_DATA> CEmerMDCFrm::FormRows()
{
    // The revert and telegram rows have no Fill of their own; FillAnalogLists gives them their
    // entries. That has to happen before a record is loaded, because RepairUnlisted treats a value
    // missing from the list as one to replace. The base keeps this order both when it builds the
    // page and when it reloads a system.
    return {
        AlarmTypeRow(kIdAlarmType, &E::alarmType, {1, 0}).At(0),
        LangList(kIdAlarmMode, 1130, TextId::EmerAlarmMode, TextId::EmerAlarmModeItems, &E::alarmMode).At(1),
        // A revert channel that is no analog channel is written as none.
        FormRow(K::List, kIdRevert, TextId::EmerRevertChannel, FormMember(&E::revertChannel))
            .Label(1125).RepairUnlisted().At(2),
        FormRow(K::Edit, kIdPttId, TextId::EmerPttId, PttIdBinding()).Label(1182).MaxLength(3).At(3),
        SpinRow(kIdSecondsB, 2001, 1999, TextId::EmerMdcSecondsB, &E::secondsB, {10, 120, 10}, 3).At(4),
        CheckRow(kIdOptionD, TextId::EmerOptionD, &E::optionD).At(5),
        FormRow(K::Edit, kIdCountB, TextId::EmerCountB, UnlimitedCount(&E::countB, kCountBOff, 15)).Label(1138).Allowed(u"1234567890").MaxLength(2).At(6),
        SpinRow(kIdCountA, 1135, 1136, TextId::EmerCountA, &E::countA, {1, 15, 1}, 2).At(7),
        SpinRow(kIdCountC, 1143, 1141, TextId::EmerCountC, &E::countC, {1, 255, 1}, 3).At(8),
        SpinRow(kIdSecondsA, 1998, 1996, TextId::EmerMdcSecondsA, &E::secondsA, {10, 120, 10}, 3).At(9),
        LangList(kIdChoiceA, 1132, TextId::EmerChoiceA, TextId::EmerChoiceAItems, &E::choiceA).At(10),
        // Hidden on this page, shown and stored like the visible ones.
        FormRow(K::Edit, kIdName, TextId::EmerName, FormText(&E::name)).Label(1123).MaxLength(16).At(0, 1),
        CheckRow(kIdOptionA, TextId::EmerOptionA, &E::optionA).At(1, 1),
        CheckRow(kIdOptionB, TextId::EmerOptionB, &E::optionB).At(2, 1),
        CheckRow(kIdOptionC, TextId::EmerOptionC, &E::optionC).At(3, 1),
        CheckRow(kIdOptionE, TextId::EmerOptionE, &E::optionE).At(4, 1),
        CheckRow(kIdOptionF, TextId::EmerOptionF, &E::optionF).At(5, 1),
        CheckRow(kIdOptionG, TextId::EmerOptionG, &E::optionG).At(6, 1),
        CheckRow(kIdPttIdFlag, TextId::EmerPttIdFlag, &E::pttIdFlag).At(7, 1),
        CheckRow(kIdOptionH, TextId::EmerOptionH, &E::optionH).At(8, 1),
        CheckRow(kIdOptionI, TextId::EmerOptionI, &E::optionI).At(9, 1),
        FormRow(K::List, kIdTelegram, TextId::EmerTelegram, FormMember(&E::telegram)).Label(1159).RepairUnlisted().At(10, 1),
        LangList(kIdChoiceB, 1161, TextId::EmerChoiceB, TextId::EmerChoiceBItems, &E::choiceB).At(11, 1),
    };
}

void CEmerMDCFrm::OnInitialUpdate()
{
    KIND kind;
    kind.captionTextId = TextId::EmerMdcCaption;
    SetTableKind(kind, &CMachineData::m_MdcEmergency, ModelTable::MdcEmergency);
    // No name check on this kind.
    kind.name = nullptr;
    // With no name functions CheckSystemName returns at its first test, so leaving the name box
    // neither stores nor compares anything. Both are cleared after SetTableKind so that these
    // values stand whatever it filled in.
    kind.setName = nullptr;
    // PagerInUseClicked reads this and refuses to switch off the last system in use.
    kind.keepOneInUse = true;
    // The analog channels supply the revert list, so a renamed, added or removed channel has to
    // refresh this page too.
    kind.reloadOn = {ModelTable::MdcEmergency, ModelTable::AnalogChannels};
    auto form = std::make_unique<CPageForm<E>>(FormRows());
    // The plain pointer is taken before the form is moved into BuildPage. The page owns the form
    // from then on, so the pointer stays valid for the rest of this method.
    CPageForm<E>* rows = form.get();
    BuildPage(std::move(kind), std::move(form));
    // BuildPage has just named the frame with kIdFrame. After the renaming it is found under
    // kIdGroup, and a search for kIdFrame on this page finds nothing.
    if (auto* frame = findChild<QWidget*>(QString::number(kIdFrame))) {
        frame->setObjectName(QString::number(kIdGroup));
        if (auto* box = qobject_cast<QGroupBox*>(frame))
            box->setTitle(Form::Lang(TextId::NavMdc1200Emergency));
    }
    // The capability is read once, while the page is built.
    const bool choiceA = ModelCaps::Current().emergencyChoiceA;
    for (const FORM_FIELD_DATA& row : rows->Rows()) {
        // A row must be listed to be visible, and the signal choice also needs the model's
        // capability. The name row, for example, is not listed and is hidden on every model, while
        // kIdChoiceA is listed but still hidden where the capability is off.
        const bool shown = std::find(std::begin(kShownRows), std::end(kShownRows), row.id) != std::end(kShownRows);
        rows->SetRowVisible(row.id, shown && (row.id != kIdChoiceA || choiceA));
    }
    // The control exists only after BuildPage has built the form, so its character set and range
    // cannot be set earlier.
    if (auto* edit = Form::Ctl<CSubEdit>(this, kIdPttId)) {
        edit->SetAllowedChars(u"0123456789ABCDEF", false);
        edit->SetRangeCheck(true, u"EEE", u"0", false, true);
    }
}

// Finds both lists by id below the given page and uses no member, so another page with the same
// ids can call it. A page without the telegram list just skips that part.
void CEmerMDCFrm::FillAnalogLists(QWidget* page)
{
    FillAnalogRevertList(page);
    if (auto* telegrams = Form::Ctl<QComboBox>(page, kIdTelegram)) {
        // Refilling is no edit by the user, so the list must not report a changed selection.
        const QSignalBlocker block(telegrams);
        ComboFillPrefixedNumbers(telegrams, 0, false, TextId::EmerTelegramPrefix, Rules::kSystems, 1);
    }
}

// Reached from the form's change handler through ApplyKindRules. By then ShowStoredText has
// already replaced the typed text by its stored form, if the system is in use.
void CEmerMDCFrm::NormalizePttId()
{
    auto* edit = Form::Ctl<QLineEdit>(this, kIdPttId);
    if (edit == nullptr)
        return;
    const QString text = Rules::NormalizeMdcPttId(edit->text());
    // Setting a text moves the cursor and drops the undo history, so a text that is already in its
    // normal form is left alone.
    if (text != edit->text())
        edit->setText(text);
}

// The identity affects no other row, so it is only normalized. For the rest the enabled states
// depend on the mode index alone. After a load this has to run once the base has enabled all rows,
// since it takes back those that do not apply.
void CEmerMDCFrm::ApplyKindRules(int id)
{
    if (id == kIdPttId) {
        NormalizePttId();
        return;
    }
    if (id != 0 && id != kIdAlarmType && id != kIdAlarmMode)
        return;
    CPageFormBase* form = PageFormBase();
    const Rules::NUMBER_ENABLES e = Rules::MdcModeRule(Form::Ctl<QComboBox>(this, kIdAlarmMode)->currentIndex());
    const std::pair<int, bool> states[] = {{kIdCountA, e.countA},
                                           {kIdCountB, e.countB},
                                           {kIdCountC, e.countC},
                                           {kIdSecondsA, e.secondsA},
                                           {kIdSecondsB, e.secondsB}};
    for (const auto& [row, on] : states) {
        form->SetRowEnabled(row, on);
        // Setting the row's state is followed by the label's, so a caption looks disabled along
        // with its field. A row may have no label.
        if (QLabel* label = form->Label(row))
            label->setEnabled(on);
    }
}

// Writes the defaults into the record. PagerInUseClicked then loads them into the controls and
// stores them back, so a default that a list does not offer is repaired straight away.
void CEmerMDCFrm::NewSystem(void* record, int index)
{
    NewMdcEmergency(*static_cast<E*>(record), index);
}

void CEmerMDCFrm::AfterStore(void* record, const void* before)
{
    E& e = *static_cast<E*>(record);
    // optionJ has no row on this page and is not written.
    Rules::KeepOptionJ(e, *static_cast<const E*>(before));
    // Works on the record after the rows are stored, so it sees the identity that the edit box has
    // just written.
    Rules::KeepMdcPttIdDigits(e);
}
