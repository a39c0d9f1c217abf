/*
 * Shows one user-defined 5-tone system at a time, with a tab for each system and a single form
 * shared by them all. FormRows describes the fields and OnInitialUpdate builds the controls from
 * it, adds digit validators and symbol labels, and loads the first system. On a tab change the
 * form is stored into the old system before the index moves and the new system is loaded. The
 * current index therefore has to name the record whose values the form holds, since StoreControls
 * and PageForms both rely on it.
 */
#include "pages/signalling/UserDefSys5TFrm.h"
#include "common/TextIdsShared.h"

#include "common/LangText.h"
#include "common/TextIdsSignalling.h"
#include "common/controls/DigitsValidator.h"
#include "common/controls/SubTabCtrl.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/PageButtonRow.h"
#include "pages/signalling/FiveToneRules.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Typing (and pasting) takes digits only.
void DigitsOnly(QLineEdit* edit)
{
    // The edit is the validator's parent, so Qt deletes the validator along with it.
    if (edit != nullptr)
        edit->setValidator(new CDigitsValidator(0, edit));
}

} // namespace

// Indexed by tone symbol, 0 to 15. The ids have uneven gaps and cannot be computed, and entry k
// here must belong to the same symbol as entry k of kFrequencySpinIds.
const int CUserDefSys5TFrm::kFrequencyIds[16] = {2018, 2020, 2023, 2025, 2028, 2030, 2032, 2034,
                                                 2037, 2039, 2041, 2043, 2046, 2048, 2050, 2052};
const int CUserDefSys5TFrm::kFrequencySpinIds[16] = {2019, 2021, 2024, 2026, 2029, 2031, 2033, 2035,
                                                     2038, 2040, 2042, 2044, 2047, 2049, 2051, 2053};

CUserDefSys5TFrm::CUserDefSys5TFrm(QWidget* parent)
    : CPageBase(parent)
{
    setObjectName(QStringLiteral("CUserDefSys5TFrm"));
}

CUserDefSys5TFrm::~CUserDefSys5TFrm() = default;

// Each row ties a control id to a member of the record, so loading and storing need no code per
// field. The 16 frequencies bind to elements of one array and are laid out four to a row: symbol 6
// goes to row 1, column 2.
std::vector<FORM_FIELD_DATA> CUserDefSys5TFrm::FormRows()
{
    using U = USER_FIVE_TONE_SYSTEM_DATA;
    using K = FormKind;
    std::vector<FORM_FIELD_DATA> rows;
    for (int k = 0; k < 16; ++k) {
        rows.push_back(FormRow(K::Spin, kFrequencyIds[k], 0, FormElement(&U::toneFrequency, static_cast<std::size_t>(k)))
                                .SpinId(kFrequencySpinIds[k]).Range({300, 3000, 1}).MaxLength(4).Snap().At(k / 4, k % 4));
    }
    // The first timing starts at 20, the other two at 10. They take rows 4 to 6, below the four
    // rows of frequencies.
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
        m_pTabs->InsertTab(k, Form::Lang(TextId::TabSys).arg(k + 1));
    top->addWidget(m_pTabs);

    auto* group = new QGroupBox(this);
    auto* grid = new QGridLayout(group);
    m_pForm = std::make_unique<CPageForm<USER_FIVE_TONE_SYSTEM_DATA>>(FormRows());
    m_pForm->Build(group, grid);
    // Every edit takes digits only (a letter once left symbols 4 and 5 to
    // become the range's minimum on leaving); leaving the box brings its
    // number into range.
    for (int k = 0; k < 16; ++k)
        DigitsOnly(Form::Ctl<QLineEdit>(this, kFrequencyIds[k]));
    for (int id : {kIdTiming1, kIdTiming2, kIdTiming3})
        DigitsOnly(Form::Ctl<QLineEdit>(this, id));
    // The frequency edits carry the tone symbol as their label.
    for (int k = 0; k < 16; ++k) {
        if (QWidget* edit = m_pForm->Control(kFrequencyIds[k])) {
            // Symbols 0 to 9 show as digits and 10 to 15 as letters, so k = 10 gives A and k = 15
            // gives F.
            auto* label = new QLabel(QString(QChar(k < 10 ? u'0' + k : u'A' + (k - 10))), group);
            label->setBuddy(edit);
            // An edit may sit inside a container of its own, and then the grid knows the
            // container, not the edit. Looking up the wrong one would give -1 and leave the symbol
            // without its label.
            const int index = grid->indexOf(edit->parentWidget() != group ? edit->parentWidget() : edit);
            if (index >= 0) {
                int r = 0, c = 0, rs = 0, cs = 0;
                grid->getItemPosition(index, &r, &c, &rs, &cs);
                // The label goes into the cell directly left of the edit, whatever position the
                // form builder chose.
                grid->addWidget(label, r, c - 1);
            }
        }
    }
    top->addWidget(group);

    top->addLayout(PageButtonRow::Make(this, {kIdOk, 0, kIdHelp}));
    top->addStretch();

    // m_nCurrent still names the old tab here, so the values on screen go back to the system they
    // came from. Storing after the change would write them over the newly chosen system.
    connect(m_pTabs, &CSubTabCtrl::SelChanging, this, [this](CSubTabCtrl*, int, int*) { StoreControls(); });
    connect(m_pTabs, &CSubTabCtrl::SelChanged, this, [this](CSubTabCtrl*, int) {
        // The clamp keeps the array index valid even if the tab control reports no current tab
        // (-1).
        m_nCurrent = std::clamp(m_pTabs->currentIndex(), 0, FiveToneRules::kUserSystems - 1);
        m_pForm->Load(g_pMachineData->m_UserFiveToneSystems[m_nCurrent]);
    });
    m_pTabs->setCurrentIndex(0);
    // Loaded directly, so the first system appears whether or not setting the tab raised a change
    // signal.
    m_pForm->Load(md.m_UserFiveToneSystems[0]);
}

void CUserDefSys5TFrm::StoreControls()
{
    // Before OnInitialUpdate has run there is no form, and nothing is stored.
    if (m_pForm)
        m_pForm->Store(g_pMachineData->m_UserFiveToneSystems[m_nCurrent]);
}

std::vector<IFormPage::Bound> CUserDefSys5TFrm::PageForms()
{
    if (!m_pForm)
        return {};
    // The pair points at the page's own form and at the record of the current tab, so an answer
    // fetched before a tab change names the old record.
    return {{m_pForm.get(), &g_pMachineData->m_UserFiveToneSystems[m_nCurrent]}};
}
