/*
 * Edits the 5-tone systems and the user-defined tone systems in g_pMachineData through row tables:
 * FormRows ties each control to a record field, and a page form built from it moves the values
 * both ways. C5TSystemFrm rests on CFiveTonePageBase and adds hooks that number a record, reassign
 * references to it and tell other pages. Its repeat and group tones are also written as soon as
 * they change. CUserDefSys5TFrm handles its own tabs: leaving a tab stores the controls into the
 * record m_nCurrent names, and only then does m_nCurrent move and the next record load.
 */
#include "pages/signalling/FiveToneSystemFrm.h"

#include "common/LangText.h"
#include "common/TextIds.h"
#include "common/controls/SubTabCtrl.h"
#include "model/ModelChanges.h"
#include "model/MachineData.h"
#include "pages/signalling/FiveToneRules.h"
#include "pages/base/PageButtonRow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

using Form::Lang;

namespace {

FIVE_TONE_SYSTEM_DATA& SystemAt(int index)
{
    // Clamping keeps the reference inside the table: index -1 gives the first system, and kSystems
    // gives the last.
    return g_pMachineData->m_FiveToneSystems[std::clamp(index, 0, FiveToneRules::kSystems - 1)];
}

// Typing (and pasting) takes digits only.
void DigitsOnly(QLineEdit* edit)
{
    // The pattern also matches an empty text, so the box can be cleared while typing. The edit is
    // the validator's parent and deletes it.
    if (edit != nullptr)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

} // namespace

// ---- C5TSystemFrm ----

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
        FORM_FIELD_DATA f = FormRow(K::List, id, text, std::move(bind)).Label(label).At(row);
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
        // Member pointers let one loop build the rows of both tones. The initialisers below fill
        // them by position, so a field added or moved here must be moved there too.
        std::uint16_t S::*frequency;
        std::uint16_t S::*length;
        std::uint16_t S::*timeMin;
        std::uint16_t S::*timeMax;
        std::uint8_t S::*times;
        int timesTextId;
    };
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
        // 6000 ms is stored as 600, which no longer fits a byte, so these fields need 16 bits.
        // Four characters are enough for the largest value.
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
    PAGE_SETUP setup;
    SetTable(setup, g_pMachineData->m_FiveToneSystems);
    setup.tabFormat = QStringLiteral("Sys %1");
    setup.captionTextId = TextId::EdFiveToneSystem;
    setup.groupId = kIdGroup;
    setup.groupTextId = TextId::EdFiveToneEmergency;
    setup.onePage = true;
    BuildPage(setup, std::make_unique<CPageForm<FIVE_TONE_SYSTEM_DATA>>(FormRows()));
    // The tone rows are part of the form but stay hidden. This has to follow BuildPage, which
    // takes the form over.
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
    // The number follows the slot, counted from 1: index 0 stores 1. Writing it after each store
    // keeps number and position in step.
    static_cast<FIVE_TONE_SYSTEM_DATA*>(record)->number = static_cast<std::uint8_t>(index + 1);
}

void C5TSystemFrm::AfterSwitch(int index, bool on)
{
    (void)on;
    // Switching on and switching off take the same pass. It runs before the notice, so that pages
    // refreshed by it read references that are already reassigned.
    FiveToneRules::ReassignSystemReferences(*g_pMachineData, index);
    RefreshDependentPages();
}

void C5TSystemFrm::AfterDeactivate()
{
    RefreshDependentPages();
}

void C5TSystemFrm::RefreshDependentPages()
{
    NotifyModelChanges({ModelTable::FiveToneSystems});
}

void C5TSystemFrm::OnChanged(int id)
{
    if (id != kIdRepeatTone && id != kIdGroupTone)
        return;
    // Only the two special tones get past the test above, because the choice for one depends on
    // the value of the other.
    FIVE_TONE_SYSTEM_DATA& s = SystemAt(Current());
    if (s.unusedFlag != 0)
        return;
    auto* combo = Ctl<QComboBox>(id);
    const int chosen = ComboGetSelData(combo);
    std::uint8_t& field = id == kIdRepeatTone ? s.repeatTone : s.groupTone;
    const int other = id == kIdRepeatTone ? s.groupTone : s.repeatTone;
    // The field still holds the previous tone here. With repeat tone 14 and group tone 10 stored,
    // picking 12 as repeat tone asks for ChooseSpecialTone(12, 14, 10). The answer may differ from
    // the pick.
    const int kept = FiveToneRules::ChooseSpecialTone(chosen, field, other);
    if (kept != chosen) {
        // Without the blocker, setting the list back could raise another change and enter this
        // handler again.
        const QSignalBlocker block(combo);
        ComboSelectByData(combo, kept);
    }
    // The value is read back from the list, not taken from kept, so the record holds what the list
    // shows after a correction.
    field = static_cast<std::uint8_t>(ComboGetSelData(combo));
}

// ---- CUserDefSys5TFrm ----

const int CUserDefSys5TFrm::kFrequencyIds[16] = {2018, 2020, 2023, 2025, 2028, 2030, 2032, 2034,
                                                 2037, 2039, 2041, 2043, 2046, 2048, 2050, 2052};
// Paired by index with kFrequencyIds: entry k is the spin control of edit k, and its ID is one
// higher. The IDs have gaps (2022, 2027), so they cannot be worked out from k.
const int CUserDefSys5TFrm::kFrequencySpinIds[16] = {2019, 2021, 2024, 2026, 2029, 2031, 2033, 2035,
                                                     2038, 2040, 2042, 2044, 2047, 2049, 2051, 2053};

CUserDefSys5TFrm::CUserDefSys5TFrm(QWidget* parent)
    : CPageBase(parent)
{
    setObjectName(QStringLiteral("CUserDefSys5TFrm"));
}

CUserDefSys5TFrm::~CUserDefSys5TFrm() = default;

std::vector<FORM_FIELD_DATA> CUserDefSys5TFrm::FormRows()
{
    using U = USER_FIVE_TONE_SYSTEM_DATA;
    using K = FormKind;
    std::vector<FORM_FIELD_DATA> rows;
    for (int k = 0; k < 16; ++k) {
        // The sixteen tones fill a grid of four by four: tone 6 goes to row 6 / 4 = 1, column 6 %
        // 4 = 2.
        rows.push_back(FormRow(K::Spin, kFrequencyIds[k], 0, FormElement(&U::toneFrequency, static_cast<std::size_t>(k)))
                                .SpinId(kFrequencySpinIds[k]).Range({300, 3000, 1}).MaxLength(4).Snap().At(k / 4, k % 4));
    }
    // The first timing starts at 20, the other two at 10.
    rows.push_back(FormRow(K::Spin, kIdTiming1, TextId::FiveToneTiming1, FormMember(&U::timing1))
                       .SpinId(2054).Label(2055).Range({20, 6000, 10, 10}).MaxLength(4).Snap().At(4, 0).In(0));
    rows.push_back(FormRow(K::Spin, kIdTiming2, TextId::FiveToneTiming2, FormMember(&U::timing2))
                       .SpinId(2057).Label(2056).Range({10, 6000, 10, 10}).MaxLength(4).Snap().At(5, 0));
    rows.push_back(FormRow(K::Spin, kIdTiming3, TextId::FiveToneTiming3, FormMember(&U::timing3))
                       .SpinId(2059).Label(2058).Range({10, 6000, 10, 10}).MaxLength(4).Snap().At(6, 0));
    return rows;
}

void CUserDefSys5TFrm::OnInitialUpdate()
{
    CMachineData& md = *g_pMachineData;
    SetPageCaption(CLangText::GetLangString(TextId::NavUserDefinedSystem));
    AddSnapshotRecord(md.m_UserFiveToneSystems);

    auto* top = new QVBoxLayout(this);
    m_pTabs = new CSubTabCtrl(this);
    m_pTabs->setObjectName(QString::number(kIdTabs));
    for (int k = 0; k < FiveToneRules::kUserSystems; ++k)
        m_pTabs->InsertTab(k, QStringLiteral("Sys %1").arg(k + 1));
    top->addWidget(m_pTabs);

    auto* group = new QGroupBox(this);
    auto* grid = new QGridLayout(group);
    m_pForm = std::make_unique<CPageForm<USER_FIVE_TONE_SYSTEM_DATA>>(FormRows());
    // Build creates the controls, so the validators and symbol labels below can only be attached
    // after it.
    m_pForm->Build(group, grid);
    // Every edit takes digits only, except those of symbols 4 and 5, which
    // take any character; leaving the box brings its text into range either
    // way.
    for (int k = 0; k < 16; ++k)
        if (k != 4 && k != 5)
            DigitsOnly(Form::Ctl<QLineEdit>(this, kFrequencyIds[k]));
    for (int id : {kIdTiming1, kIdTiming2, kIdTiming3})
        DigitsOnly(Form::Ctl<QLineEdit>(this, id));
    // The frequency edits carry the tone symbol as their label.
    for (int k = 0; k < 16; ++k) {
        if (QWidget* edit = m_pForm->Control(kFrequencyIds[k])) {
            // Symbols 0 to 9 show as digits and 10 to 15 as letters, so k = 11 gives "B".
            auto* label = new QLabel(QString(QChar(k < 10 ? u'0' + k : u'A' + (k - 10))), group);
            label->setBuddy(edit);
            // The edit may sit inside a holder widget together with its spin control. Then the
            // grid knows only the holder, and its position is the one to look up.
            const int index = grid->indexOf(edit->parentWidget() != group ? edit->parentWidget() : edit);
            if (index >= 0) {
                int r = 0, c = 0, rs = 0, cs = 0;
                grid->getItemPosition(index, &r, &c, &rs, &cs);
                // The label takes the cell to the left of the edit, so the form layout must leave
                // that column free.
                grid->addWidget(label, r, c - 1);
            }
        }
    }
    top->addWidget(group);

    top->addLayout(PageButtonRow::Make(this, {kIdOk, 0, kIdHelp}));
    top->addStretch();

    // m_nCurrent still names the old tab at this point. Storing any later would write the old
    // tab's values into the newly selected system.
    connect(m_pTabs, &CSubTabCtrl::SelChanging, this, [this](CSubTabCtrl*, int, int*) { StoreControls(); });
    connect(m_pTabs, &CSubTabCtrl::SelChanged, this, [this](CSubTabCtrl*, int) {
        m_nCurrent = std::clamp(m_pTabs->currentIndex(), 0, FiveToneRules::kUserSystems - 1);
        m_pForm->Load(g_pMachineData->m_UserFiveToneSystems[m_nCurrent]);
    });
    m_pTabs->setCurrentIndex(0);
    // Loaded explicitly, so the form is filled even if selecting tab 0 raises no change.
    m_pForm->Load(md.m_UserFiveToneSystems[0]);
}

void CUserDefSys5TFrm::StoreControls()
{
    if (m_pForm)
        m_pForm->Store(g_pMachineData->m_UserFiveToneSystems[m_nCurrent]);
}

std::vector<IFormPage::Bound> CUserDefSys5TFrm::PageForms()
{
    if (!m_pForm)
        return {};
    // The pair points at the record of the current tab, so it must be fetched again after a tab
    // change.
    return {{m_pForm.get(), &g_pMachineData->m_UserFiveToneSystems[m_nCurrent]}};
}
