#include "pages/signalling/2TDecodeTemFrm.h"

#include "model/ModelChanges.h"
#include "common/LangText.h"
#include "common/TextIdsShared.h"
#include "common/TextIdsSignalling.h"
#include "common/controls/ComboHelpers.h"
#include "common/controls/SubSpin.h"
#include "model/MachineData.h"
#include "pages/base/FormRepair.h"
#include "model/NewRecords.h"
#include "pages/base/FormHelpers.h"
#include "pages/signalling/TwoToneRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>

using Form::Lang;
namespace Rules = TwoToneRules;

namespace {

using D = TWO_TONE_DECODE_DATA;
using K = FormKind;

constexpr int kUserAlertFirstText = 975;  // text 975 + n names user-defined alert tone n

FORM_FIELD_DATA ToneRow(int id, int spinId, int labelId, int textId, std::uint16_t D::*field)
{
    return FormRow(K::Spin, id, textId, FormMember(field))
        .SpinId(spinId)
        .Label(labelId)
        .Range({288.5, 3106.0, 0.1, 1, 0, 1})
        .MaxLength(6)
        .Snap();
}

// The delay: its number of ms (units of 50), or the off text for 0.
FORM_BINDING DelayBinding()
{
    return FormTextGetSet<D>(
        [](const D& d) {
            return d.scaledSetting == 0 ? Lang(TextId::ToneOff) : QString::number(d.scaledSetting * Rules::kDelayStep);
        },
        [](D& d, const QString& text) {
            d.scaledSetting = static_cast<std::uint8_t>(Rules::SnapDelay(text, Lang(TextId::ToneOff)) / Rules::kDelayStep);
        });
}

QString DelayText(int ms)
{
    return ms == 0 ? Lang(TextId::ToneOff) : QString::number(ms);
}

} // namespace

C2TDecodeTemFrm::C2TDecodeTemFrm()
{
    setObjectName(QStringLiteral("C2TDecodeTemFrm"));
}

// The rules after a shown entry, the personality page after a switch.
void C2TDecodeTemFrm::AfterLoad(int index)
{
    // What the rules show right after a record was loaded is no edit, but
    // for the boxes they clear (the alert repeat without its alert, option 1
    // while option 5 is off): those are written cleared at the next store.
    const D& d = g_pMachineData->m_TwoToneDecode[index];
    if (Rules::DecodeInUse(d)) {
        ApplyRules(0);
        PageFormBase()->MarkAllLoaded();
        FormRepair::MarkRowsShowingOtherwise(*PageFormBase(), d, {kIdOption4, kIdOption1});
    }
}

void C2TDecodeTemFrm::AfterSwitch(int, bool on)
{
    if (on)
        ApplyRules(0);
    NotifyModelChanges({ModelTable::SignallingDecodes}, this);
}

std::vector<FORM_FIELD_DATA> C2TDecodeTemFrm::FormRows()
{
    return {
        ToneRow(kIdTone1, 1601, 1600, TextId::TwoToneDecTone1, &D::toneFrequency1).At(0),
        ToneRow(kIdTone2, 1604, 1603, TextId::TwoToneDecTone2, &D::toneFrequency2).At(1),
        FormRow(K::List, kIdMode, TextId::TwoToneDecMode, FormMember(&D::toneMode))
            .Label(1606)
            .Entries({{TextId::TwoToneBothTones, "", 0}, {TextId::TwoToneFirstToneOnly, "", 1}})
            .At(2),
        FormRow(K::List, kIdList, TextId::TwoToneDecList, FormMember(&D::listChoice))
            .Label(1605)
            .Fill([](QComboBox* combo) {
                ComboFillFromLangList(combo, TextId::TwoToneDecListItems);
                combo->removeItem(0);
            })
            // A response the list does not offer is written as its first entry.
            .RepairUnlisted()
            .At(3),
        // An alert tone not in use is written as none.
        FormRow(K::List, kIdAlert, TextId::TwoToneDecAlert, FormMember(&D::alertTone)).Label(1608).RepairUnlisted().At(4),
        FormRow(K::Check, kIdOption4, TextId::TwoToneDecOption4, FormMember(&D::optionFlag4)).At(5),
        FormRow(K::Check, kIdOption3, TextId::TwoToneDecOption3, FormMember(&D::optionFlag3)).At(6),
        FormRow(K::Check, kIdOption5, TextId::TwoToneDecOption5, FormMember(&D::optionFlag5)).At(7),
        FormRow(K::Check, kIdOption1, TextId::TwoToneDecOption1, FormMember(&D::optionFlag1)).At(8),
        FormRow(K::Check, kIdOption2, TextId::TwoToneDecOption2, FormMember(&D::optionFlag2)).At(9),
        FormRow(K::Edit, kIdDelay, TextId::TwoToneDecDelay, DelayBinding())
            .Label(1611)
            .MaxLength(5)
            .Arrows(kIdDelaySpin)
            .At(10),
    };
}

void C2TDecodeTemFrm::OnInitialUpdate()
{
    SetPageCaption(CLangText::GetLangString(TextId::TwoToneDecodeCaption));
    CMachineData& md = *g_pMachineData;
    AddSnapshotRecord(md.m_TwoToneDecode);

    RECORD_PAGER_FORM records = MakeRecordPagerForm<D>(
        md.m_TwoToneDecode, [](const D& d) { return Rules::DecodeInUse(d); },
        [](D& d, int index) { NewTwoToneDecode(d, index); },
        [](D& d, int index) {
            d.entryNumber = static_cast<std::uint8_t>(index + 1);
            d.unusedFlag = 0;
        });
    BuildPager(std::make_unique<CPageForm<D>>(FormRows()), std::move(records),
               {.closeOnEscape = true, .tabFormatTextId = TextId::TabDec, .frameId = kIdFrame,
                .frameTextId = TextId::TwoToneDecodeCaption});

    // The delay box snaps to its list of values when it is left.
    auto* delay = Form::Ctl<QLineEdit>(this, kIdDelay);
    // Five digits, or the whole off text.
    delay->setMaxLength(std::max<int>(5, static_cast<int>(Lang(TextId::ToneOff).size())));
    // Its arrows step through the off text and 50 .. 12750.
    auto* delaySpin = Form::Ctl<CSubSpin>(this, kIdDelaySpin);
    delaySpin->SetRange(0, 0, 0);
    delaySpin->AddListValue(Lang(TextId::ToneOff).toStdU16String());
    for (int ms = Rules::kDelayStep; ms <= Rules::kDelayMax; ms += Rules::kDelayStep)
        delaySpin->AddListValue(QString::number(ms).toStdU16String());
    delaySpin->SetBuddy(delay);
    connect(delay, &QLineEdit::editingFinished, this, [delay] {
        const QString snapped = DelayText(Rules::SnapDelay(delay->text(), Lang(TextId::ToneOff)));
        if (delay->text() != snapped)
            delay->setText(snapped);
    });
    PageFormBase()->SetChangeHandler([this](int id) {
        if (id == kIdList) {
            const int index = Pager()->Current();
            if (Rules::DecodeInUse(g_pMachineData->m_TwoToneDecode[index]))
                PageFormBase()->StoreRowTo(kIdList, &g_pMachineData->m_TwoToneDecode[index]);
        }
        ApplyRules(id);
    });

    FillAlertToneCombo();
    Pager()->Reset();
    m_tablesWatch = CModelChanges::Instance().Subscribe(this, {ModelTable::UserAlertTones}, [this](TableSet) { FillAlertToneCombo(); });
}

void C2TDecodeTemFrm::FillAlertToneCombo()
{
    auto* list = Form::Ctl<QComboBox>(this, kIdAlert);
    if (list == nullptr || Pager() == nullptr)
        return;
    {
        const QSignalBlocker block(list);
        list->clear();
        list->addItem(Lang(TextId::ToneOff), 0);
        for (int n : Rules::AlertTonesInUse(g_pMachineData->m_AlertTones))
            list->addItem(Lang(kUserAlertFirstText + n), n);
        // The shown entry's tone as its form shows it: a value the list
        // lacks shows the first entry; an entry out of use shows none, as
        // the pager shows it.
        const D& d = g_pMachineData->m_TwoToneDecode[std::clamp(Pager()->Current(), 0, Rules::kDecodeEntries - 1)];
        const int at = list->findData(d.alertTone);
        list->setCurrentIndex(!Rules::DecodeInUse(d) ? -1 : at < 0 ? 0 : at);
    }
    ApplyRules(kIdAlert);
}

void C2TDecodeTemFrm::ApplyRules(int id)
{
    CPageFormBase* form = PageFormBase();
    if (form == nullptr || !Pager()->InUseCheck()->isChecked())
        return;
    auto* mode = Form::Ctl<QComboBox>(this, kIdMode);
    auto* list = Form::Ctl<QComboBox>(this, kIdList);
    auto* alert = Form::Ctl<QComboBox>(this, kIdAlert);
    auto* option5 = Form::Ctl<QCheckBox>(this, kIdOption5);
    if (id == 0 || id == kIdMode)
        form->SetRowEnabled(kIdTone2, mode->currentIndex() == 0);
    if (id == 0 || id == kIdAlert || id == kIdList) {
        const bool on = Rules::AlertOptionEnabled(alert->currentData().toInt(), list->currentData().toInt());
        form->SetRowEnabled(kIdOption4, on);
        if (!on)
            Form::Ctl<QCheckBox>(this, kIdOption4)->setChecked(false);
    }
    if (id == 0 || id == kIdOption5) {
        const bool on = option5->isChecked();
        form->SetRowEnabled(kIdOption1, on);
        form->SetRowEnabled(kIdOption2, on);
        form->SetRowEnabled(kIdDelay, on);
        if (!on)
            Form::Ctl<QCheckBox>(this, kIdOption1)->setChecked(false);
    }
}
