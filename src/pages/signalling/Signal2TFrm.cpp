/*
 * Shows the one 2-tone signalling record of the configuration as a form of nine flags, a number
 * list, a setting and three further lists. FormRows describes the fields, InitControls builds them
 * and hides some, and PageForms ties the form to the record. InitControls has to run before
 * PageForms has anything to offer.
 */
#include "pages/signalling/Signal2TFrm.h"

#include "common/TextIdsSignalling.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"

#include <QGridLayout>

namespace {

using K = FormKind;

// Kept in the order of optionFlags, since one index picks the text, the control id and the byte.
constexpr int kTwoToneFlagTexts[9] = {
    TextId::Signal2TOption1, TextId::Signal2TOption2, TextId::Signal2TOption3,
    TextId::Signal2TOption4, TextId::Signal2TOption5, TextId::Signal2TOption6,
    TextId::Signal2TOption7, TextId::Signal2TOption8, TextId::Signal2TOption9,
};

} // namespace

CSignal2TFrm::CSignal2TFrm(QWidget* parent) : CSignallingPageBase(TextId::NavAnalog, parent)
{
    setObjectName(QStringLiteral("CSignal2TFrm"));
}

CSignal2TFrm::~CSignal2TFrm() = default;

std::vector<FORM_FIELD_DATA> CSignal2TFrm::FormRows()
{
    using R = TWO_TONE_SIGNAL_DATA;
    // A byte a list does not hold, a hidden list's too, is written as the
    // list's first item.
    std::vector<FORM_FIELD_DATA> rows;
    for (int i = 0; i < 9; ++i)
        rows.push_back(FormRow(K::Check, kIdFirstFlag + i, kTwoToneFlagTexts[i],
                               FormElement(&R::optionFlags, static_cast<std::size_t>(i)))
                           .At(i, 0));
    rows.push_back(FormRow(K::List, kIdNumber, TextId::Signal2TNumber, FormMember(&R::numberChoice))
                       .Label(1016).Fill(NumberList(127)).RepairUnlisted().At(0, 1));
    rows.push_back(NumberRow(kIdSetting, 1027, TextId::Signal2TSetting, FormMember(&R::setting1), {1, 255, 1}, 3)
                       .At(1, 1));
    rows.push_back(FormRow(K::List, kIdList1, TextId::Signal2TList1, FormMember(&R::listChoice1))
                       .Label(1030).RepairUnlisted().At(2, 1));
    // Sets the entries of the row just added, so it has to follow its push_back directly.
    rows.back().listTextId = TextId::Signal2TListItems;
    rows.push_back(FormRow(K::List, kIdList2, TextId::Signal2TList2, FormMember(&R::listChoice2))
                       .Label(1032).RepairUnlisted().At(3, 1));
    rows.back().listTextId = TextId::Signal2TListItems;
    rows.push_back(FormRow(K::List, kIdList3, TextId::Signal2TList3, FormMember(&R::listChoice3))
                       .Label(1034).RepairUnlisted().At(4, 1));
    rows.back().listTextId = TextId::Signal2TListItems;
    return rows;
}

// The vector is built on the first call and lives on, so the returned reference stays valid.
const std::vector<int>& CSignal2TFrm::HiddenIds()
{
    // Flags 6 and 9 and the three lists.
    static const std::vector<int> ids = {kIdFirstFlag + 5, kIdFirstFlag + 8, kIdList1, kIdList2, kIdList3};
    return ids;
}

void CSignal2TFrm::InitControls()
{
    m_pForm = std::make_unique<CPageForm<TWO_TONE_SIGNAL_DATA>>(FormRows());
    auto* grid = new QGridLayout;
    m_pForm->Build(this, grid);
    // Can only follow Build, which creates the controls. Hidden rows remain in the form.
    HideRows(*m_pForm, HiddenIds());
    LayOut(grid, kIdOk, kIdHelp);
}

std::vector<IFormPage::Bound> CSignal2TFrm::PageForms()
{
    // Covers a call before InitControls as well as a configuration that is not there.
    if (!m_pForm || g_pMachineData == nullptr)
        return {};
    return {{m_pForm.get(), &g_pMachineData->m_TwoToneSignalling}};
}
