/*
 * Edits the DTMF decode entries through one form whose controls depend on each other. FormRows
 * ties controls to record fields, and ApplyRules carries the control states through the rules of
 * DtmfRules and back. It runs after an entry is loaded and when the user changes the kind, alert
 * or call list. What the rules force on screen is not counted as an edit; AfterStore applies the
 * same rules to the record through RepairDecode. A change to the call entries refills the call
 * list through the table watch.
 */
#include "pages/signalling/DtmfDecodeFrm.h"

#include "model/ModelChanges.h"
#include "common/LangText.h"
#include "common/TextIdsShared.h"
#include "common/TextIdsSignalling.h"
#include "common/controls/ComboHelpers.h"
#include "common/controls/NumberEntry.h"
#include "common/controls/SubSpin.h"
#include "model/MachineData.h"
#include "pages/signalling/DtmfRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>

using Form::Lang;
namespace Rules = DtmfRules;

namespace {

using D = DTMF_DECODE_DATA;
using K = FormKind;

// List text 5443 without its positions 7, 6, 4 and 0 (item data: position).
void FillKinds(QComboBox* combo)
{
    ComboFillFromLangList(combo, TextId::DtmfDecKindItems);
    // Removed from the highest position down, because each removal shifts the items after it. A
    // list of nine keeps data 1, 2, 3, 5 and 8 at positions 0 to 4; the rules work with these
    // positions, the record with the data. The count check covers a shorter list text.
    for (int position : {7, 6, 4, 0})
        if (position < combo->count())
            combo->removeItem(position);
}

// None, then the call entries in use ("List n", item data n).
void FillCalls(QComboBox* combo)
{
    // None has to stay the first item: ApplyRules reads list position 0 as no call.
    combo->addItem(Lang(TextId::DtmfNone), 0);
    const CMachineData& md = *g_pMachineData;
    for (int k = 0; k < Rules::kCalls; ++k)
        if (Rules::CallInUse(md.m_DtmfCallList[k]))
            combo->addItem(Lang(TextId::ListName) + QStringLiteral(" %1").arg(k + 1), k + 1);
}

} // namespace

CDtmfDecodeFrm::CDtmfDecodeFrm(QWidget* parent)
    : CFiveTonePageBase(parent)
{
    setObjectName(QStringLiteral("CDtmfDecodeFrm"));
}

CDtmfDecodeFrm::~CDtmfDecodeFrm() = default;

std::vector<FORM_FIELD_DATA> CDtmfDecodeFrm::FormRows()
{
    return {
        FormRow(K::Edit, kIdCode, TextId::DtmfCode,
                FormTextGetSet<D>([](const D& d) { return Rules::ShownDigitText(d.code, Rules::kCallCodeDigits); },
                                  [](D& d, const QString& t) {
                                      // The box is filled with the filtered text, so characters
                                      // outside the digit set are never shown, and storing the box
                                      // writes the code without them.
                                      d.codeLength = static_cast<std::uint8_t>(
                                          Rules::PutDigitText(d.code, t, Rules::kCallCodeDigits));
                                  }))
            .Label(1742).MaxLength(Rules::kCallCodeDigits).Allowed(Rules::kCodeCharacters).At(0),
        FormRow(K::List, kIdKind, TextId::DtmfDecKind, FormMember(&D::choice1)).Label(1752).Fill(FillKinds).At(1),
        FormRow(K::List, kIdAlert, TextId::DtmfDecAlert, FormMember(&D::alertTone))
            .Label(1754)
            .Entries({{TextId::DtmfDecAlertNone, "", 0}, {TextId::DtmfDecAlertOne, "", 1}})
            .At(2),
        FormRow(K::Check, kIdFlag1, TextId::DtmfDecFlag1, FormMember(&D::flag1)).At(3),
        FormRow(K::Check, kIdFlag2, TextId::DtmfDecFlag2, FormMember(&D::flag2)).At(4),
        FormRow(K::List, kIdCall, TextId::DtmfDecCall, FormMember(&D::callEntry)).Label(1747).Fill(FillCalls).At(5),
        FormRow(K::Edit, kIdTime, TextId::DtmfDecTime,
                FormTextGetSet<D>([](const D& d) { return Rules::TimeText(d.time1, Lang(TextId::DtmfNone)); },
                                  [](D& d, const QString& t) {
                                      // The time is stored in units of 50 ms and rounded up to a
                                      // list entry: "100" gives 2, "120" gives 3 (150 ms), and a
                                      // text without a leading number gives 1 (50 ms) unless it is
                                      // the off text.
                                      d.time1 = static_cast<std::uint8_t>(Rules::TimeUnits(t, Lang(TextId::DtmfNone)));
                                  }))
            .Label(1749).MaxLength(5).Arrows(kIdTimeSpin).Range({0, 0, 0}).At(6),  // step 0: a list spin
        FormRow(K::Check, kIdFlag3, TextId::DtmfDecFlag3, FormMember(&D::flag3)).At(7),
    };
}

void CDtmfDecodeFrm::OnInitialUpdate()
{
    BuildTablePage(g_pMachineData->m_DtmfDecode, FormRows(), Form::Lang(TextId::TabDec), TextId::DtmfDecodeCaption,
                   kIdGroup, TextId::DtmfDecodeCaption);

    // The unused list of the form: there, never shown, never filled.
    auto* hidden = new QComboBox(Ctl<QGroupBox>(kIdGroup));
    hidden->setObjectName(QString::number(kIdHiddenList));
    hidden->hide();

    // The time is a list spin: the off text, then 50 .. 12750 ms. A typed
    // time becomes the first entry above it (or the last) when it is left.
    m_pTimeSpin = Ctl<CSubSpin>(kIdTimeSpin);
    auto* time = Ctl<QLineEdit>(kIdTime);
    if (m_pTimeSpin != nullptr && time != nullptr) {
        // The off text goes in first, so an entry's position equals the stored units: position 0
        // is off, position 3 is 150 ms, position 255 is 12750 ms.
        m_pTimeSpin->AddListValue(Lang(TextId::DtmfNone).toStdU16String());
        for (int ms = Rules::kTimeStep; ms <= Rules::kTimeMax; ms += Rules::kTimeStep)
            m_pTimeSpin->AddListValue(QString::number(ms).toStdU16String());
        m_pTimeSpin->SetBuddy(time);
        // Five characters hold "12750", but the off text comes from the language table and may be
        // longer.
        time->setMaxLength(std::max<int>(5, static_cast<int>(Lang(TextId::DtmfNone).size())));
        connect(time, &QLineEdit::editingFinished, this, [this, time] { ValidateSpinBuddy(time, m_pTimeSpin, 1); });
    }
    // Only these three lists drive other controls. The check boxes are left out, so setting them
    // in ApplyRules does not start another run.
    m_pForm->SetChangeHandler([this](int id) {
        if (id == kIdKind || id == kIdAlert || id == kIdCall)
            ApplyRules(id);
    });
    // Loads the entry again now that the time list and the change handler are in place.
    ReloadCurrent();
    m_tablesWatch = CModelChanges::Instance().Subscribe(this, {ModelTable::UserAlertTones, ModelTable::DtmfCalls}, [this](TableSet) { FillCallCombo(); });
}

void CDtmfDecodeFrm::StartRecord(void* record, int index)
{
    (void)index;
    Rules::StartDecode(*static_cast<D*>(record));
}

void CDtmfDecodeFrm::AfterLoad(int index, bool inUse)
{
    (void)index;
    if (!inUse)
        return;
    // Id 0 runs the rules for all three lists, since a newly loaded entry may differ from the last
    // one in each of them.
    ApplyRules(0);
    // What the rules show on opening is no edit of the user's: the store's
    // repair writes what they force (AfterStore).
    m_pForm->MarkAllLoaded();
}

void CDtmfDecodeFrm::AfterStore(void* record, int index)
{
    (void)index;
    std::vector<int> kinds;
    // The kinds are taken from the list itself, so RepairDecode counts positions just as
    // ApplyRules sees them. Without the list the vector stays empty, and the repair then leaves
    // the stored kind alone.
    if (auto* kind = Ctl<QComboBox>(kIdKind))
        for (int i = 0; i < kind->count(); ++i)
            kinds.push_back(kind->itemData(i).toInt());
    Rules::RepairDecode(*g_pMachineData, kinds, *static_cast<D*>(record));
}

void CDtmfDecodeFrm::AfterSwitch(int index, bool on)
{
    (void)index;
    (void)on;
    NotifyModelChanges({ModelTable::SignallingDecodes}, this);
}

// Copies the control states into a plain structure, lets the rule functions change it and writes
// the result back. The rules therefore never touch a control, and RepairDecode can run the same
// ones on a record.
void CDtmfDecodeFrm::ApplyRules(int id)
{
    auto* kind = Ctl<QComboBox>(kIdKind);
    auto* alert = Ctl<QComboBox>(kIdAlert);
    auto* call = Ctl<QComboBox>(kIdCall);
    auto* flag1 = Ctl<QCheckBox>(kIdFlag1);
    auto* flag2 = Ctl<QCheckBox>(kIdFlag2);
    auto* flag3 = Ctl<QCheckBox>(kIdFlag3);
    // An entry not in use is left as it is; otherwise the rules could enable controls of an entry
    // that is switched off.
    if (!kind || !alert || !call || !flag1 || !flag2 || !flag3 || !Pager()->InUseCheck()->isChecked())
        return;
    Rules::DECODE_CONTROLS c;
    c.kindPosition = kind->currentIndex();
    c.alertPosition = alert->currentIndex();
    c.callPosition = call->currentIndex();
    c.flag1 = flag1->isChecked();
    c.flag2 = flag2->isChecked();
    c.flag3 = flag3->isChecked();
    c.flag2Enabled = flag2->isEnabled();
    c.alertEnabled = alert->isEnabled();
    c.flag1Enabled = flag1->isEnabled();
    c.callTimeEnabled = call->currentIndex() != 0;
    const bool all = id == 0;
    // The kind rule runs the alert rule itself unless it disables the alert, so the two are
    // alternatives here. With kind position 1 and alert 1, flag 2 is cleared and disabled; with
    // kind position 3 or 4 the alert goes back to none and both flags are cleared.
    if (all || id == kIdKind)
        Rules::ApplyKindRule(c);
    else if (id == kIdAlert)
        Rules::ApplyAlertRule(c);
    if (all || id == kIdCall)
        Rules::ApplyCallRule(c);

    {
        // Without the blocker, moving the list would signal a change and could start ApplyRules
        // for the alert before the other results are written.
        const QSignalBlocker blockAlert(alert);
        if (alert->currentIndex() != c.alertPosition)
            alert->setCurrentIndex(c.alertPosition);
    }
    flag1->setChecked(c.flag1);
    flag2->setChecked(c.flag2);
    flag3->setChecked(c.flag3);
    m_pForm->SetRowEnabled(kIdAlert, c.alertEnabled);
    m_pForm->SetRowEnabled(kIdFlag1, c.flag1Enabled);
    m_pForm->SetRowEnabled(kIdFlag2, c.flag2Enabled);
    // A change of kind or alert leaves the time and flag 3 enabled or disabled as the call rule
    // last set them.
    if (all || id == kIdCall) {
        m_pForm->SetRowEnabled(kIdTime, c.callTimeEnabled);
        m_pForm->SetRowEnabled(kIdFlag3, c.callTimeEnabled);
    }
}

void CDtmfDecodeFrm::FillCallCombo()
{
    // The refill can leave the list on none when the selected call entry is no longer in use, so
    // the call rule has to run again afterwards to disable the time and clear flag 3.
    RefillList(kIdCall);
    ApplyRules(kIdCall);
}
