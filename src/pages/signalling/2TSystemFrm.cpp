/*
 * Edits the 2-tone systems as tabs over one form and keeps their names distinct. The form rows
 * bind controls to record fields, and the pager moves values between them for the current tab. A
 * name is checked when its box loses focus: the typed text is stored, compared across the systems,
 * and put back if it is a duplicate. The names last announced are kept in m_NamesShown, so other
 * pages hear of a rename only when a name has really changed.
 */
#include "pages/signalling/2TSystemFrm.h"
#include "common/FixedText.h"

#include "common/LangText.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "common/TextIdsSignalling.h"
#include "common/controls/ComboHelpers.h"
#include "common/controls/UiHelpers.h"
#include "model/ModelChanges.h"
#include "model/MachineData.h"
#include "model/NewRecords.h"
#include "model/SignallingRefs.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/NameChecks.h"
#include "pages/signalling/TwoToneRules.h"

#include <QEvent>
#include <QLineEdit>

#include <algorithm>

using Form::Lang;
namespace Rules = TwoToneRules;

namespace {

using S = TWO_TONE_SYSTEM_DATA;
using K = FormKind;

FORM_FIELD_DATA SpinRow(int id, int spinId, int labelId, int textId, std::uint8_t S::*field, FORM_NUMBER n)
{
    // Four characters are enough for the widest values of the rows built with this, such as 5000
    // and 10.0.
    return FormRow(K::Spin, id, textId, FormMember(field)).SpinId(spinId).Label(labelId).Range(n).MaxLength(4).Snap();
}

} // namespace

C2TSystemFrm::C2TSystemFrm()
{
    setObjectName(QStringLiteral("C2TSystemFrm"));
}

// After a system was switched on or off, its contacts move to the first
// system in use and an open contact page reloads.
void C2TSystemFrm::AfterSwitch(int index, bool)
{
    // The pager counts from 0 and system numbers from 1, so tab 0 switches system 1.
    NotifyModelChanges(SignallingRefs::TwoToneSystemSwitched(*g_pMachineData, index + 1), this);
    // Taken anew so that the next store does not report this switch a second time as a rename.
    m_NamesShown = Names();
}

// Every slot gives a name, in use or not, so a position in the result is also the system's index.
std::vector<std::u16string> C2TSystemFrm::Names()
{
    std::vector<std::u16string> names;
    if (g_pMachineData != nullptr)
        for (const S& s : g_pMachineData->m_TwoToneSystems)
            names.push_back(Rules::SystemName(s));
    return names;
}

void C2TSystemFrm::NotifyIfRenamed()
{
    std::vector<std::u16string> names = Names();
    if (names == m_NamesShown)
        return;
    // Updated before the notice goes out, so a store that the notice sets off finds no difference
    // and does not notify again.
    m_NamesShown = std::move(names);
    if (!HasClosed())
        NotifyModelChanges({ModelTable::TwoToneSystems}, this);
}

void C2TSystemFrm::StoreControls()
{
    // A store may be asked for before OnInitialUpdate has built the pager; there is nothing to
    // write then.
    if (Pager() == nullptr)
        return;
    // The controls must reach the record first, because the comparison reads the names from the
    // records.
    CFormPagerPage::StoreControls();
    NotifyIfRenamed();
}

std::vector<FORM_FIELD_DATA> C2TSystemFrm::FormRows()
{
    return {
        FormRow(K::Edit, kIdName, TextId::TwoToneSysName, FormText(&S::name)).Label(1583).MaxLength(16).At(0),
        SpinRow(kIdSetting1, 1584, 1582, TextId::TwoToneSysSetting1, &S::setting1, {0, 5000, 100, 100}).At(1),
        SpinRow(kIdSetting2, 1587, 1586, TextId::TwoToneSysSetting2, &S::setting2, {500, 4000, 100, 100}).At(2),
        SpinRow(kIdSetting3, 1589, 1588, TextId::TwoToneSysSetting3, &S::setting3, {500, 4000, 100, 100}).At(3),
        SpinRow(kIdSetting4, 1592, 1590, TextId::TwoToneSysSetting4, &S::setting4, {5.0, 10.0, 0.1, 1, 0, 1}).At(4),
        SpinRow(kIdSetting5, 1216, 1219, TextId::TwoToneSysSetting5, &S::setting5, {0, 2000, 100, 100}).At(5),
        FormRow(K::Spin, kIdSetting6, TextId::TwoToneSysSetting6, FormMember(&S::setting6))
            .SpinId(1597).Label(1595).Range({1, 255, 1}).MaxLength(3).Snap().At(6),
        FormRow(K::List, kIdListChoice, TextId::TwoToneSysList, FormMember(&S::listChoice))
            .Label(1462)
            .Fill([](QComboBox* combo) { ComboFillFromLangList(combo, TextId::TwoToneSysListItems); })
            // A choice past the list is written as its first entry.
            .RepairUnlisted()
            .At(7),
        FormRow(K::Check, kIdOption1, TextId::TwoToneSysOption1, FormMember(&S::optionFlag1)).At(8),
        FormRow(K::Check, kIdOption2, TextId::TwoToneSysOption2, FormMember(&S::optionFlag2)).At(9),
        FormRow(K::Check, kIdOption3, TextId::TwoToneSysOption3, FormMember(&S::optionFlag3)).At(10),
    };
}

void C2TSystemFrm::OnInitialUpdate()
{
    SetPageCaption(CLangText::GetLangString(TextId::EdTwoToneSystem));
    CMachineData& md = *g_pMachineData;
    AddSnapshotRecord(md.m_TwoToneSystems);

    RECORD_PAGER_FORM records = MakeRecordPagerForm<S>(
        md.m_TwoToneSystems, [](const S& s) { return Rules::SystemInUse(s); },
        [](S& s, int index) { NewTwoToneSystem(s, index); },
        [](S& s, int index) {
            s.systemNumber = static_cast<std::uint8_t>(index + 1);
            s.unusedFlag = 0;
        });
    BuildPager(std::make_unique<CPageForm<S>>(FormRows()), std::move(records),
               {.pagingControls = false, .tabFormatTextId = TextId::TabSys, .frameId = kIdFrame,
                .frameTextId = TextId::EdTwoToneSystem});
    // The second option is not offered; it keeps what the record holds.
    PageFormBase()->SetRowVisible(kIdOption2, false);
    Form::Ctl<QLineEdit>(this, kIdName)->installEventFilter(this);

    Pager()->Reset();
    PageFormBase()->SetRowEnabled(kIdOption2, false);
    // The starting point for NotifyIfRenamed, taken last so that only later changes count.
    m_NamesShown = Names();
}

bool C2TSystemFrm::eventFilter(QObject* watched, QEvent* event)
{
    auto* name = Form::Ctl<QLineEdit>(this, kIdName);
    if (watched == name && name != nullptr) {
        if (event->type() == QEvent::FocusIn) {
            // The index is remembered with the text because another tab may be current by the time
            // the focus leaves.
            m_nNameIndex = Pager()->Current();
            m_strNameBefore = name->text();
        } else if (event->type() == QEvent::FocusOut) {
            CheckName();
        }
    }
    return CPageBase::eventFilter(watched, event);
}

void C2TSystemFrm::CheckName()
{
    const int index = m_nNameIndex;
    // Cleared at once, so a further focus loss without a new focus gain, for example while the
    // message is shown, ends at the range test.
    m_nNameIndex = -1;
    if (index < 0 || index >= Rules::kSystems)
        return;
    CMachineData& md = *g_pMachineData;
    // Puts the typed name into the record, where DuplicateSystem looks. If another tab is current,
    // the box no longer belongs to this system and is not stored for it.
    if (index == Pager()->Current())
        Pager()->StoreCurrent();
    const int later = Rules::DuplicateSystem(md);
    if (later < 0) {
        NotifyIfRenamed();
        return;
    }
    S& s = md.m_TwoToneSystems[index];
    // The record gets its former name in any case, the box only while it still shows this system.
    // Both are restored before the message appears, so nothing that runs during it finds the
    // duplicate.
    fixed_text::Write(s.name, m_strNameBefore.left(Rules::kNameChars).toStdU16String(), fixed_text::Pad::MarkThenFree);
    if (index == Pager()->Current())
        Form::Ctl<QLineEdit>(this, kIdName)->setText(m_strNameBefore);
    ShowMessage(QString::fromStdU16String(DuplicateRecordMessage(later + 1, TextId::ListName)));
}
