/*
 * Edits the 5-tone systems through form rows and checks the repeat tone and group tone against
 * each other. Other values reach the record with the form's store, but OnChanged writes these two
 * tones to it at once. A switch updates references through SignallingRefs, and leaving the page
 * announces the system table, on which the sequence page refills its list.
 */
#include "pages/signalling/5TSystemFrm.h"
#include "common/TextIdsShared.h"

#include "common/TextIdsPageBase.h"
#include "common/TextIdsSignalling.h"
#include "model/ModelChanges.h"
#include "model/SignallingRefs.h"
#include "model/MachineData.h"
#include "pages/signalling/FiveToneRules.h"

#include <QComboBox>

#include <algorithm>

namespace {

FIVE_TONE_SYSTEM_DATA& SystemAt(int index)
{
    // The clamp keeps the access inside the table for any index: -1 gives the first system, 8 the
    // last.
    return g_pMachineData->m_FiveToneSystems[std::clamp(index, 0, FiveToneRules::kSystems - 1)];
}

} // namespace

C5TSystemFrm::C5TSystemFrm(QWidget* parent)
    : CFiveTonePageBase(parent)
{
    setObjectName(QStringLiteral("C5TSystemFrm"));
}

C5TSystemFrm::~C5TSystemFrm() = default;

std::vector<FORM_FIELD_DATA> C5TSystemFrm::FormRows()
{
    using S = FIVE_TONE_SYSTEM_DATA;
    using K = FormKind;
    auto list = [](int id, int label, int text, int listText, FORM_BINDING bind, int row) {
        // A value the list does not hold is written as its first item.
        FORM_FIELD_DATA f = FormRow(K::List, id, text, std::move(bind)).Label(label).RepairUnlisted().At(row);
        f.listTextId = listText;
        return f;
    };
    std::vector<FORM_FIELD_DATA> rows = {
        list(kIdStandard, 1594, TextId::FiveToneStandard, TextId::FiveToneStandardList, FormMember(&S::standard), 0),
        list(kIdRepeatTone, 1615, TextId::FiveToneRepeatTone, TextId::FiveToneSymbolList, FormMember(&S::repeatTone), 1),
        list(kIdGroupTone, 1617, TextId::FiveToneGroupTone, TextId::FiveToneSymbolList, FormMember(&S::groupTone), 2),
    };
    // The tone section: frequencies in Hz, lengths and times in ms (stored
    // in units of 10 ms). A value outside its range is never stored over.
    struct TONE_FIELDS
    {
        std::uint16_t S::*frequency;
        std::uint16_t S::*length;
        std::uint16_t S::*timeMin;
        std::uint16_t S::*timeMax;
        std::uint8_t S::*times;
        int timesTextId;
    };
    // One entry per tone, so the loop below builds both columns with the same code.
    const TONE_FIELDS tones[2] = {
        {&S::tone1Frequency, &S::tone1Length, &S::tone1TimeMin, &S::tone1TimeMax, &S::tone1TimesEnabled,
         TextId::FiveToneTone1Times},
        {&S::tone2Frequency, &S::tone2Length, &S::tone2TimeMin, &S::tone2TimeMax, &S::tone2TimesEnabled,
         TextId::FiveToneTone2Times},
    };
    for (int t = 0; t < 2; ++t) {
        const TONE_FIELDS& f = tones[t];
        rows.push_back(FormRow(K::Number, kIdToneFrequency[t], TextId::FiveToneToneFrequency, FormMember(f.frequency))
                           .Range({300, 3000, 1})
                           .MaxLength(4)
                           .At(3, t));
        // A length shown as 6000 ms is held as 600 in the record.
        rows.push_back(FormRow(K::Number, kIdToneLength[t], TextId::FiveToneToneLength, FormMember(f.length))
                           .Range({10, 6000, 10, 10})
                           .MaxLength(4)
                           .At(4, t));
        rows.push_back(FormRow(K::Check, kIdToneTimes[t], f.timesTextId, FormMember(f.times)).At(5, t));
        rows.push_back(FormRow(K::Number, kIdToneTimeMin[t], TextId::FiveToneToneTimeMin, FormMember(f.timeMin))
                           .Range({10, 6000, 10, 10})
                           .MaxLength(4)
                           .At(6, t));
        rows.push_back(FormRow(K::Number, kIdToneTimeMax[t], TextId::FiveToneToneTimeMax, FormMember(f.timeMax))
                           .Range({10, 6000, 10, 10})
                           .MaxLength(4)
                           .At(7, t));
    }
    return rows;
}

void C5TSystemFrm::OnInitialUpdate()
{
    BuildTablePage(g_pMachineData->m_FiveToneSystems, FormRows(), Form::Lang(TextId::TabSys), TextId::EdFiveToneSystem,
                   kIdGroup, TextId::EdFiveToneEmergency, true);
    // Hidden only after the build, as the rows must exist first.
    for (int t = 0; t < 2; ++t)
        for (int id : {kIdToneFrequency[t], kIdToneLength[t], kIdToneTimeMin[t], kIdToneTimeMax[t], kIdToneTimes[t]})
            m_pForm->SetRowVisible(id, false);
    m_pForm->SetChangeHandler([this](int id) { OnChanged(id); });
}

void C5TSystemFrm::StartRecord(void* record, int index)
{
    FiveToneRules::StartSystem(*static_cast<FIVE_TONE_SYSTEM_DATA*>(record), index);
}

void C5TSystemFrm::AfterStore(void* record, int index)
{
    // The number follows the place in the table, so index 0 is stored as 1.
    static_cast<FIVE_TONE_SYSTEM_DATA*>(record)->number = static_cast<std::uint8_t>(index + 1);
}

void C5TSystemFrm::AfterSwitch(int index, bool on)
{
    (void)on;
    // The index is passed zero-based here, unlike on the sequence and telegram pages, because
    // sequences name a system by index: system 3 is stored as 2.
    NotifyModelChanges(SignallingRefs::FiveToneSystemSwitched(*g_pMachineData, index));
}

void C5TSystemFrm::AfterDeactivate()
{
    RefreshDependentPages();
}

void C5TSystemFrm::RefreshDependentPages()
{
    // Static, so the announcement can be made without a page object.
    NotifyModelChanges({ModelTable::FiveToneSystems});
}

void C5TSystemFrm::OnChanged(int id)
{
    if (id != kIdRepeatTone && id != kIdGroupTone)
        return;
    FIVE_TONE_SYSTEM_DATA& s = SystemAt(Current());
    // A system not in use must not be written by a change in its lists.
    if (s.unusedFlag != 0)
        return;
    auto* combo = Ctl<QComboBox>(id);
    const int chosen = ComboGetSelData(combo);
    // field refers into the machine data itself, so the assignment at the end changes the system
    // at once.
    std::uint8_t& field = id == kIdRepeatTone ? s.repeatTone : s.groupTone;
    const int other = id == kIdRepeatTone ? s.groupTone : s.repeatTone;
    // The rule sees the choice, the tone stored so far and the other special tone. If it returns
    // another value, the list is set to that: when 5 is chosen and 3 comes back, 3 is selected
    // again.
    const int kept = FiveToneRules::ChooseSpecialTone(chosen, field, other);
    if (kept != chosen) {
        // Without the blocker the corrected selection would signal a change and enter OnChanged
        // again.
        const QSignalBlocker block(combo);
        ComboSelectByData(combo, kept);
    }
    // Read back from the list, so record and display agree after a correction too.
    field = static_cast<std::uint8_t>(ComboGetSelData(combo));
}
