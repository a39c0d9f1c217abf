/*
 * Builds a page from two tables of form rows, one over the 5-tone signalling record and one over
 * two bytes of the general settings, and lays both out in a single grid. InitControls makes the
 * forms from FormRows and GeneralRows, builds their controls and then hides the unused rows.
 * PageForms pairs each form with its record in the global machine data, which is how values travel
 * between controls and model. HiddenIds is shared: it decides both which rows are hidden and which
 * number boxes lose their length limit.
 */
#include "pages/signalling/Signal5TFrm.h"

#include "common/TextIdsShared.h"
#include "common/TextIdsSignalling.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"

#include <QGridLayout>

#include <algorithm>

namespace {

using K = FormKind;

} // namespace

CSignal5TFrm::CSignal5TFrm(QWidget* parent) : CSignallingPageBase(TextId::Nav5Tone, parent)
{
    setObjectName(QStringLiteral("CSignal5TFrm"));
}

CSignal5TFrm::~CSignal5TFrm() = default;

std::vector<FORM_FIELD_DATA> CSignal5TFrm::FormRows()
{
    using R = FIVE_TONE_SIGNAL_DATA;
    // The scaled rows show a stored byte times 20, so 5100 is byte 255; a typed 1234 drops to 1220
    // and is stored as 61.
    std::vector<FORM_FIELD_DATA> rows = {
        NumberRow(kIdSetting1, 1047, TextId::Signal5TSetting1, FormMember(&R::setting1), {1, 255, 1}, 3).At(0),
        NumberRow(kIdSetting3, 1053, TextId::Signal5TSetting3, FormMember(&R::setting3), {1, 255, 1}, 3).At(1),
        // Row 2 holds the general setting 2 (GeneralRows).
        NumberRow(kIdScaled1, 1045, TextId::Signal5TScaled1, FormMember(&R::scaledSetting1),
                  {.minimum = 20, .maximum = 5100, .step = 20, .scale = 20}, 4)
            .At(3),
        FormRow(K::List, kIdList1, TextId::Signal5TList1, FormMember(&R::listChoice1)).Label(1039).At(4),
        FormRow(K::List, kIdList2, TextId::Signal5TList2, FormMember(&R::listChoice2)).Label(1040).At(5),
        FormRow(K::List, kIdNumber, TextId::Signal5TNumber, FormMember(&R::numberChoice))
            .Label(1042).Fill(NumberList(32)).At(6),
        NumberRow(kIdSetting2, 1050, TextId::Signal5TSetting2, FormMember(&R::setting2), {0, 60, 1}, 2).At(7),
        NumberRow(kIdSetting4, 1056, TextId::Signal5TSetting4, FormMember(&R::setting4), {1, 255, 1}, 3).At(8),
        NumberRow(kIdSetting5, 1059, TextId::Signal5TSetting5, FormMember(&R::setting5), {1, 60, 1}, 2).At(9),
        NumberRow(kIdScaled2, 1062, TextId::Signal5TScaled2, FormMember(&R::scaledSetting2),
                  {.minimum = 0, .maximum = 5100, .step = 20, .scale = 20}, 4)
            .At(10),
        FormRow(K::Check, kIdOption, TextId::Signal5TOption, FormMember(&R::optionFlag)).At(11),
        FormRow(K::List, kIdList3, TextId::Signal5TList3, FormMember(&R::listChoice3)).Label(1065).At(12),
    };
    for (FORM_FIELD_DATA& r : rows) {
        // A hidden box is never typed into; without a length limit it gives
        // back every byte it was shown (a limit would cut 200 to "20").
        if (std::find(HiddenIds().begin(), HiddenIds().end(), r.id) != HiddenIds().end() && r.maxLength > 0) {
            // The width takes the limit before the limit is cleared; in the other order it would
            // become 0. Setting 2 ends with width 2 and no limit.
            r.widthChars = r.maxLength;
            r.maxLength = 0;
        }
        // A byte a list does not hold, a hidden list's too, is written as
        // the list's first item.
        if (r.kind == K::List)
            r.RepairUnlisted();
        // The number list gets no text id here, since NumberList(32) already fills it.
        if (r.id == kIdList1)
            r.listTextId = TextId::Signal5TList1Items;
        else if (r.id == kIdList2)
            r.listTextId = TextId::Signal5TList2Items;
        else if (r.id == kIdList3)
            r.listTextId = TextId::Signal5TList3Items;
    }
    return rows;
}

std::vector<FORM_FIELD_DATA> CSignal5TFrm::GeneralRows()
{
    using G = GENERAL_SETTINGS_DATA;
    // The other number rows have a spin id one above their box id (1048, 1049); these two do not,
    // so SpinId names it. Grid rows 2 and 13 are the ones FormRows leaves free.
    return {
        NumberRow(kIdGeneral2, 1027, TextId::Signal5TGeneral2, FormMember(&G::five_tone_value_b), {1, 255, 1}, 3)
            .SpinId(1111).At(2),
        NumberRow(kIdGeneral1, 1109, TextId::Signal5TGeneral1, FormMember(&G::five_tone_value_a), {1, 255, 1}, 3)
            .SpinId(1110).At(13),
    };
}

const std::vector<int>& CSignal5TFrm::HiddenIds()
{
    // Static, so every call returns the same vector; FormRows takes begin() and end() from
    // separate calls and compares them.
    static const std::vector<int> ids = {kIdList1,    kIdList2,  kIdNumber, kIdSetting2, kIdSetting4,
                                         kIdSetting5, kIdScaled2, kIdOption, kIdList3,    kIdGeneral1};
    return ids;
}

void CSignal5TFrm::InitControls()
{
    m_pForm = std::make_unique<CPageForm<FIVE_TONE_SIGNAL_DATA>>(FormRows());
    m_pGeneral = std::make_unique<CPageForm<GENERAL_SETTINGS_DATA>>(GeneralRows());
    auto* grid = new QGridLayout;
    m_pForm->Build(this, grid);
    m_pGeneral->Build(this, grid);
    for (int id : HiddenIds()) {
        // Row() returns null for an id the 5-tone form lacks, such as kIdGeneral1, which then goes
        // to the general form. The cast gives both branches one common type.
        CPageFormBase& form = m_pForm->Row(id) != nullptr ? static_cast<CPageFormBase&>(*m_pForm) : *m_pGeneral;
        HideRows(form, {id});
    }
    LayOut(grid, kIdOk, kIdHelp);
}

std::vector<IFormPage::Bound> CSignal5TFrm::PageForms()
{
    // Testing m_pForm covers both forms, as InitControls creates them together.
    if (!m_pForm || g_pMachineData == nullptr)
        return {};
    return {{m_pForm.get(), &g_pMachineData->m_FiveToneSignalling},
            {m_pGeneral.get(), &g_pMachineData->m_GeneralSettings}};
}
