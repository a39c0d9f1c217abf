#include "pages/signalling/Emer5TFrm.h"

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsSignalling.h"
#include "common/controls/ComboHelpers.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "model/NewRecords.h"
#include "pages/base/FormHelpers.h"
#include "pages/signalling/AnalogEmergencyRules.h"
#include "pages/signalling/TwoToneRules.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <algorithm>
#include <string>

namespace {

using E = EMERGENCY_SYSTEM_DATA;
using K = FormKind;
namespace Rules = TwoToneRules;

constexpr int kCountBOff = 255;  // shown as the "unlimited" text 2250
constexpr int kAlarmTypeOff = 1;
constexpr int kModeWithoutCounts = 2;

using EmergencyRows::AlarmTypeRow;
using EmergencyRows::CheckRow;
using EmergencyRows::LangList;
using EmergencyRows::SpinRow;
using EmergencyRows::UnlimitedCount;

// The PTT identity: four decimal digits with leading zeros ("0001"). A value
// of more digits (from a file) cannot be shown whole in the box; it is kept
// while the box still shows what it was given.
constexpr int kPttIdDigits = 4;

QString PttIdText(std::uint16_t id)
{
    return QStringLiteral("%1").arg(id, kPttIdDigits, 10, QLatin1Char('0'));
}

FORM_BINDING PttIdBinding()
{
    return FormTextGetSet<E>([](const E& e) { return PttIdText(e.pttId); },
                             [](E& e, const QString& text) {
                                 if (e.unusedFlag == 0 && text == PttIdText(e.pttId).left(kPttIdDigits))
                                     return;
                                 bool ok = false;
                                 const int v = text.toInt(&ok);
                                 e.pttId = ok && v >= 0 && v <= 9999 ? static_cast<std::uint16_t>(v) : 0;
                             });
}

// The rows that follow the alarm type (the counts also follow the mode).
constexpr int kAlarmDependents[] = {
    CEmer5TFrm::kIdAlarmMode, CEmer5TFrm::kIdRevert,  CEmer5TFrm::kIdSecondsA, CEmer5TFrm::kIdSecondsB,
    CEmer5TFrm::kIdTelegram,  CEmer5TFrm::kIdOptionD, CEmer5TFrm::kIdOptionE,  CEmer5TFrm::kIdChoiceA,
    CEmer5TFrm::kIdChoiceB,   CEmer5TFrm::kIdCountC,  CEmer5TFrm::kIdOptionA,  CEmer5TFrm::kIdOptionB,
    CEmer5TFrm::kIdOptionC,   CEmer5TFrm::kIdOptionH, CEmer5TFrm::kIdOptionI,
};

} // namespace

CEmer5TFrm::CEmer5TFrm(QWidget* parent) : CEmergencyPageBase(parent)
{
    setObjectName(QStringLiteral("CEmer5TFrm"));
}

std::vector<FORM_FIELD_DATA> CEmer5TFrm::FormRows()
{
    return {
        // Types 0 and 4 and mode 2 are no choices of this kind: a stored one
        // is shown and written back as the list's first entry.
        AlarmTypeRow(kIdAlarmType, &E::alarmType, {0, 4}).At(0),
        LangList(kIdAlarmMode, 1130, TextId::EmerAlarmMode, TextId::Emer5TAlarmModeItems, &E::alarmMode)
            .Fill([](QComboBox* combo) {
                ComboFillFromLangList(combo, TextId::Emer5TAlarmModeItems);
                ComboDeleteByData(combo, 2);
            })
            .RepairUnlisted()
            .At(1),
        // A telegram not in use is written as the first telegram in use.
        FormRow(K::List, kIdTelegram, TextId::EmerTelegram, FormMember(&E::telegram))
            .Label(1159).RepairUnlisted().At(2),
        SpinRow(kIdSecondsB, 1149, 1147, TextId::Emer5TSecondsB, &E::secondsB, {10, 120, 10}, 3).At(3),
        SpinRow(kIdSecondsA, 1146, 1144, TextId::EmerSecondsA, &E::secondsA, {10, 120, 10}, 3).At(4),
        CheckRow(kIdOptionD, TextId::EmerOptionD, &E::optionD).At(5),
        CheckRow(kIdOptionE, TextId::EmerOptionE, &E::optionE).At(6),
        // Hidden on this page, shown and stored like the visible ones: a
        // revert channel that is no analog channel in use is written as none.
        FormRow(K::List, kIdRevert, TextId::EmerRevertChannel, FormMember(&E::revertChannel))
            .Label(1125)
            .RepairUnlisted()
            .At(0, 1),
        FormRow(K::Edit, kIdName, TextId::EmerName, FormText(&E::name)).Label(1123).MaxLength(16).At(1, 1),
        LangList(kIdChoiceB, 1161, TextId::EmerChoiceB, TextId::EmerChoiceBItems, &E::choiceB).At(2, 1),
        LangList(kIdChoiceA, 1132, TextId::EmerChoiceA, TextId::EmerChoiceAItems, &E::choiceA).At(3, 1),
        CheckRow(kIdOptionH, TextId::EmerOptionH, &E::optionH).At(4, 1),
        CheckRow(kIdOptionA, TextId::EmerOptionA, &E::optionA).At(5, 1),
        CheckRow(kIdOptionB, TextId::EmerOptionB, &E::optionB).At(6, 1),
        FormRow(K::Edit, kIdCountB, TextId::EmerCountB, UnlimitedCount(&E::countB, kCountBOff, 15)).Label(1138).MaxLength(2).At(7, 1),
        CheckRow(kIdOptionC, TextId::EmerOptionC, &E::optionC).At(8, 1),
        SpinRow(kIdCountA, 1135, 1136, TextId::EmerCountA, &E::countA, {1, 15, 1}, 2).At(9, 1),
        CheckRow(kIdOptionI, TextId::EmerOptionI, &E::optionI).At(10, 1),
        SpinRow(kIdCountC, 1143, 1141, TextId::EmerCountC, &E::countC, {1, 255, 1}, 3).At(11, 1),
        FormRow(K::Edit, kIdPttId, TextId::EmerPttId, PttIdBinding())
            .Label(1182)
            .MaxLength(kPttIdDigits)
            .Allowed(u"0123456789")
            .At(12, 1),
        CheckRow(kIdOptionF, TextId::EmerOptionF, &E::optionF).At(13, 1),
        CheckRow(kIdOptionG, TextId::EmerOptionG, &E::optionG).At(14, 1),
        CheckRow(kIdPttIdFlag, TextId::EmerPttIdFlag, &E::pttIdFlag).At(15, 1),
    };
}

void CEmer5TFrm::OnInitialUpdate()
{
    KIND kind;
    kind.captionTextId = TextId::Emer5TCaption;
    SetTableKind(kind, &CMachineData::m_FiveToneEmergency, ModelTable::FiveToneEmergency);
    kind.keepOneInUse = true;
    kind.reloadOn = {ModelTable::FiveToneEmergency, ModelTable::AnalogChannels};
    BuildPage(std::move(kind), std::make_unique<CPageForm<E>>(FormRows()));
    ShowOnlyRows(kShownRows);
}

void CEmer5TFrm::FillKindLists()
{
    FillAnalogRevertList(this);
    FillTelegramList();
}

void CEmer5TFrm::FillTelegramList()
{
    auto* list = Form::Ctl<QComboBox>(this, kIdTelegram);
    if (list == nullptr || g_pMachineData == nullptr)
        return;
    const QSignalBlocker block(list);
    list->clear();
    const QString prefix = Form::Lang(TextId::PersKeyTelegramColumn);
    for (int k : Rules::TelegramsInUse(*g_pMachineData))
        list->addItem(prefix + QStringLiteral(" %1").arg(k), k);
}

void CEmer5TFrm::ApplyKindRules(int id)
{
    if (id != 0 && id != kIdAlarmType && id != kIdAlarmMode)
        return;
    CPageFormBase* form = PageFormBase();
    const bool on = Form::Ctl<QComboBox>(this, kIdAlarmType)->currentData().toInt() != kAlarmTypeOff;
    const bool counts = on && Form::Ctl<QComboBox>(this, kIdAlarmMode)->currentIndex() != kModeWithoutCounts;
    for (int row : kAlarmDependents)
        form->SetRowEnabled(row, on);
    form->SetRowEnabled(kIdCountA, counts);
    form->SetRowEnabled(kIdCountB, counts);
}

void CEmer5TFrm::NewSystem(void* record, int index)
{
    auto* list = Form::Ctl<QComboBox>(this, kIdTelegram);
    const int telegram = list != nullptr && list->count() > 0 ? list->itemData(0).toInt() : 0;
    auto* e = static_cast<E*>(record);
    ::NewFiveToneEmergency(*e, index, telegram);
    // A system switched on here starts with option A ticked, unlike the new
    // configuration's system 1.
    e->optionA = 1;
}

void CEmer5TFrm::AfterStore(void* record, const void* before)
{
    // An empty list selects nothing: the system keeps what it names.
    auto* e = static_cast<E*>(record);
    const auto* old = static_cast<const E*>(before);
    auto* telegrams = Form::Ctl<QComboBox>(this, kIdTelegram);
    if (telegrams != nullptr && telegrams->currentIndex() < 0 && old->unusedFlag == 0)
        e->telegram = old->telegram;
    // optionJ has no row on this page.
    AnalogEmergencyRules::KeepOptionJ(*e, *old);
}
