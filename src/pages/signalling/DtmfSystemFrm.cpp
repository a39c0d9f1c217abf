/*
 * Builds one page that edits the DTMF systems of g_pMachineData, one tab per system, over a single
 * form described by a table of rows. OnInitialUpdate builds the page from FormRows, connects the
 * change handler and the arrows of value 6, hides the rows the layout leaves out, then loads the
 * current system. After that the overridden hooks take over: they set the state of the code boxes
 * after a load, finish a record after a store and announce model changes. Hidden rows stay in the
 * form, so both layouts work on the same set of fields.
 */
#include "pages/signalling/DtmfSystemFrm.h"
#include "common/TextIdsShared.h"

#include "common/LangText.h"
#include "common/TextIdsSignalling.h"
#include "common/controls/ComboHelpers.h"
#include "common/controls/NumberEntry.h"
#include "common/controls/SubSpin.h"
#include "model/ModelChanges.h"
#include "model/SignallingRefs.h"
#include "model/MachineData.h"
#include "pages/signalling/DtmfRules.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

using Form::Lang;
namespace Rules = DtmfRules;

namespace {

using S = DTMF_SYSTEM_DATA;
using K = FormKind;

// The arrows take the id right after the edit box: 1705 gets 1706. Keep id + 1 free when adding a
// spin row.
FORM_FIELD_DATA SpinRow(int id, int labelId, int textId, FORM_BINDING bind, FORM_NUMBER n, int digits)
{
    return FormRow(K::Spin, id, textId, std::move(bind)).SpinId(id + 1).Label(labelId).Range(n).MaxLength(digits).Snap();
}

// A PTT ID code: the digit text with its length beside it.
FORM_BINDING CodeBinding(char (S::*code)[17], std::uint8_t S::*length)
{
    // Storing writes two members from one text: PutDigitText fills the code array and its result
    // becomes the length, so the two change together. The digit limit passed here is the same one
    // the rows use as MaxLength.
    return FormTextGetSet<S>([code](const S& s) { return Rules::DigitText(s.*code); },
                             [code, length](S& s, const QString& t) {
                                 s.*length = static_cast<std::uint8_t>(
                                     Rules::PutDigitText(s.*code, t, Rules::kSystemCodeDigits));
                             });
}

// Each item carries its own data beside the text, so the stored value does not have to equal the
// position in the list.
void FillDigitChoices(QComboBox* combo)
{
    for (const Rules::DIGIT_ITEM& item : Rules::DigitChoiceItems(Lang(TextId::DtmfNone)))
        combo->addItem(item.text, item.data);
}

} // namespace

CDtmfSystemFrm::CDtmfSystemFrm(QWidget* parent)
    : CDtmfSystemFrm(false, parent)
{
}

CDtmfSystemFrm::CDtmfSystemFrm(bool fiveToneLayout, QWidget* parent)
    : CFiveTonePageBase(parent), m_bFiveToneLayout(fiveToneLayout)
{
    // The name is set here for both classes, so the derived constructor needs no call of its own.
    setObjectName(fiveToneLayout ? QStringLiteral("CDtmfSystem5TFrm") : QStringLiteral("CDtmfSystemFrm"));
}

CDtmfSystemFrm::~CDtmfSystemFrm() = default;

std::vector<FORM_FIELD_DATA> CDtmfSystemFrm::FormRows()
{
    // The first number of At counts down the page and the second picks the column. The check boxes
    // have no label id, as their text belongs to the box itself.
    std::vector<FORM_FIELD_DATA> rows = {
        SpinRow(kIdValue1, 1704, TextId::DtmfSysValue1, FormMember(&S::value1), {30, 2540, 10}, 4).At(0, 0),
        SpinRow(kIdValue2, 1707, TextId::DtmfSysValue2, FormMember(&S::value2), {30, 2540, 10}, 4).At(1, 0),
        SpinRow(kIdValue3, 1710, TextId::DtmfSysValue3, FormMember(&S::value3), {100, 1000, 50}, 4).At(2, 0),
        FormRow(K::List, kIdChoice3, TextId::DtmfSysChoice3, FormMember(&S::choice3))
            .Label(1713).Fill([](QComboBox* c) { ComboFillFromLangList(c, TextId::DtmfChoice3Items); }).At(3, 0),
        SpinRow(kIdValue4, 1740, TextId::DtmfSysValue4, FormMember(&S::value4), {0, 16000, 500, 500}, 5).At(4, 0),
        // Its maximum is no multiple of its step: the page checks the box
        // itself through its arrows; the stored value is the shown one / 100.
        FormRow(K::Edit, kIdValue6, TextId::DtmfSysValue6,
                FormTextGetSet<S>([](const S& s) { return QString::number(s.value6 * 100); },
                                  [](S& s, const QString& t) {
                                      // Integer division drops the remainder: "1250" is stored as
                                      // 12 and shown again as 1200. The clamp to 25500 keeps the
                                      // quotient at 255 or less, so it fits the byte; empty text
                                      // converts to 0.
                                      s.value6 = static_cast<std::uint8_t>(std::clamp<int>(t.toInt(), 0, 25500) / 100);
                                  }))
            .Label(1716).MaxLength(4).Allowed(u"0123456789").Arrows(kIdValue6 + 1).Range({200, 2550, 100}).At(5, 0),
        SpinRow(kIdValue5, 1027, TextId::DtmfSysValue5, FormMember(&S::value5), {1, 255, 1}, 3).At(6, 0),
        FormRow(K::List, kIdPttIdMode, TextId::DtmfSysPttIdMode, FormMember(&S::pttIdMode))
            .Label(1728).Fill([](QComboBox* c) { ComboFillFromLangList(c, TextId::DtmfPttIdModeItems); }).At(0, 1),
        FormRow(K::Edit, kIdCode1, TextId::DtmfSysCode1, CodeBinding(&S::pttIdCode1, &S::pttIdCode1Length))
            .Label(1719).MaxLength(Rules::kSystemCodeDigits).Allowed(Rules::kCodeCharacters).At(1, 1),
        FormRow(K::Edit, kIdCode2, TextId::DtmfSysCode2, CodeBinding(&S::pttIdCode2, &S::pttIdCode2Length))
            .Label(1721).MaxLength(Rules::kSystemCodeDigits).Allowed(Rules::kCodeCharacters).At(2, 1),
        FormRow(K::List, kIdChoice1, TextId::DtmfSysChoice1, FormMember(&S::choice1))
            .Label(1724).Fill([](QComboBox* c) { ComboFillFromLangList(c, TextId::DtmfChoice12Items); }).At(3, 1),
        FormRow(K::List, kIdChoice2, TextId::DtmfSysChoice2, FormMember(&S::choice2))
            .Label(1726).Fill([](QComboBox* c) { ComboFillFromLangList(c, TextId::DtmfChoice12Items); }).At(4, 1),
        FormRow(K::List, kIdDigitChoice, TextId::DtmfSysDigitChoice, FormMember(&S::digitChoice))
            .Label(1730).Fill(FillDigitChoices).At(5, 1),
        FormRow(K::List, kIdChoice4, TextId::DtmfSysChoice4, FormMember(&S::choice4))
            .Label(1462).Fill([](QComboBox* c) { ComboFillFromLangList(c, TextId::DtmfChoice4Items); }).At(6, 1),
        FormRow(K::Check, kIdFlag1, TextId::DtmfSysFlag1, FormMember(&S::flag1)).At(7, 0),
        FormRow(K::Check, kIdFlag2, TextId::DtmfSysFlag2, FormMember(&S::flag2)).At(8, 0),
        FormRow(K::Check, kIdFlag3, TextId::DtmfSysFlag3, FormMember(&S::flag3)).At(9, 0),
    };
    // A value a list does not hold is written as the list's first item.
    for (FORM_FIELD_DATA& r : rows)
        if (r.kind == K::List)
            r.RepairUnlisted();
    return rows;
}

std::vector<int> CDtmfSystemFrm::FiveToneLayoutRows()
{
    // An id left out here is hidden in the 5-tone layout, because ApplyRowVisibility looks up the
    // form's rows in this list.
    return {kIdValue1, kIdValue2, kIdValue4, kIdChoice2};
}

void CDtmfSystemFrm::OnInitialUpdate()
{
    // The file keeps the systems in the MDC1200 signalling set only: in the
    // 5-tone set the page shows them without taking an edit.
    BuildTablePage(g_pMachineData->m_DtmfSystem, FormRows(), Lang(TextId::TabSys), TextId::DtmfSystemCaption,
                   kIdGroup, TextId::DtmfSystemGroup, true, "/17/1");
    // Two rows need work at the moment they change: the PTT ID mode governs the code boxes, and
    // the digit choice goes straight into the record. Other ids pass through without action.
    m_pForm->SetChangeHandler([this](int id) {
        if (id == kIdPttIdMode)
            ApplyPttIdRule();
        else if (id == kIdDigitChoice)
            StoreDigitChoice();
    });
    // The auto reset time: below 200 gives 200, above 2550 gives 2550, any
    // other value is rounded down to a multiple of 100.
    auto* value6 = Ctl<QLineEdit>(kIdValue6);
    auto* spin6 = Ctl<CSubSpin>(kIdValue6 + 1);
    if (value6 != nullptr && spin6 != nullptr) {
        // This row is a plain edit, not a spin row, so the page ties the arrows to the box itself.
        spin6->SetBuddy(value6);
        // editingFinished comes on Enter or when the focus leaves, so a half-typed number, such as
        // the 15 of 1500, is not corrected while typing.
        connect(value6, &QLineEdit::editingFinished, this, [value6, spin6] { ValidateSpinBuddy(value6, spin6, 0); });
    }
    ApplyRowVisibility();
    // Loading comes last, when the handler, the arrows and the row visibility are in place.
    ReloadCurrent();
}

// Runs once while the page is built, since the constructor fixes the layout. Two flags are hidden
// in both layouts; the full layout shows the remaining rows, the 5-tone layout just those named by
// FiveToneLayoutRows.
void CDtmfSystemFrm::ApplyRowVisibility()
{
    const std::vector<int> shown = FiveToneLayoutRows();
    for (const FORM_FIELD_DATA& row : m_pForm->Rows()) {
        bool visible = true;
        if (row.id == kIdFlag2 || row.id == kIdFlag3)
            visible = false;
        else if (m_bFiveToneLayout)
            visible = std::find(shown.begin(), shown.end(), row.id) != shown.end();
        m_pForm->SetRowVisible(row.id, visible);
    }
}

void CDtmfSystemFrm::StartRecord(void* record, int index)
{
    // The record arrives untyped; the cast holds because BuildTablePage was given m_DtmfSystem.
    Rules::StartSystem(*static_cast<S*>(record), index);
}

void CDtmfSystemFrm::AfterStore(void* record, int index)
{
    S& s = *static_cast<S*>(record);
    // Both steps work on the record after the form has filled it, so they have the last word on
    // what it holds.
    Rules::StampSystem(s, index);
    Rules::RecountSystemCodes(s);
}

void CDtmfSystemFrm::AfterLoad(int index, bool inUse)
{
    (void)index;
    // For a system not in use the rule is skipped, so loading it does not enable a code box from
    // here.
    if (inUse)
        ApplyPttIdRule();
}

void CDtmfSystemFrm::AfterSwitch(int index, bool on)
{
    (void)on;
    // index counts from 0 and the rule is given a number from 1: the first tab passes 1.
    NotifyModelChanges(SignallingRefs::DtmfSystemSwitched(*g_pMachineData, index + 1), this);
}

void CDtmfSystemFrm::AfterDeactivate()
{
    // Reports the table as changed without checking whether an edit was made.
    NotifyModelChanges({ModelTable::DtmfSystems}, this);
}

void CDtmfSystemFrm::ApplyPttIdRule()
{
    auto* mode = Ctl<QComboBox>(kIdPttIdMode);
    Rules::PTT_CODE_STATE state;
    // With no list, or a mode PttCodeState does not accept, both code boxes keep their state;
    // state is read only after the call has returned true.
    if (mode == nullptr || !Rules::PttCodeState(mode->currentIndex(), &state))
        return;
    m_pForm->SetRowEnabled(kIdCode1, state.code1);
    m_pForm->SetRowEnabled(kIdCode2, state.code2);
}

void CDtmfSystemFrm::StoreDigitChoice()
{
    // This direct write goes past the normal store, so it needs its own read-only check.
    if (IsReadOnly())
        return;
    // The clamp keeps the subscript inside the table: a Current() of -1 would give 0.
    S& s = g_pMachineData->m_DtmfSystem[std::clamp(Current(), 0, Rules::kSystems - 1)];
    if (Rules::SystemInUse(s))
        m_pForm->StoreRowTo(kIdDigitChoice, &s);
}
