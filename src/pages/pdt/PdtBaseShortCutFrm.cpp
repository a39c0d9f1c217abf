/*
 * Binds the shared call-entry grid to the one_key_calls table: a constant shape goes to the base
 * constructor, and two overrides supply the entries and the row labels.
 */
#include "pages/pdt/PdtBaseShortCutFrm.h"

#include "common/TextIdsPageBase.h"
#include "common/TextIdsPdt.h"
#include "common/controls/MSHFlexGrid.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"

namespace {
constexpr int kWidths[5] = {1500, 3000, 2000, 2000, 3000};
constexpr CPdtCallEntryGrid::SHAPE kShape{"CPdtBaseShortCutFrm", TextId::NavOneTouchOperation, 10, 15, true,
                                          kWidths, ModelTable::PdtOneKeyCalls};
// Row 1 is the first key; rows 2..10 are shortcut keys 1..9 (texts 1507..1515).
constexpr int kShortcutKeyBase = TextId::ShortcutKeyGroup1 - 2;
} // namespace

CPdtBaseShortCutFrm::CPdtBaseShortCutFrm(QWidget* parent) : CPdtCallEntryGrid(kShape, parent) {}

CPdtBaseShortCutFrm::~CPdtBaseShortCutFrm() = default;

// Null while there is no machine data, so test it before use.
PDT_CALL_KEY_DATA* CPdtBaseShortCutFrm::Entries() const
{
    return g_pMachineData != nullptr ? g_pMachineData->m_PdtBaseSettings.one_key_calls : nullptr;
}

void CPdtBaseShortCutFrm::SetupKeyColumn()
{
    Grid()->SetTextMatrix(0, 0, QString());
    Grid()->SetTextMatrix(1, 0, Form::Lang(TextId::PdtOneKeyFirstKey));
    // The label ids are consecutive: row 2 reads ShortcutKeyGroup1 itself and row 10 the id eight
    // above it.
    for (int r = 2; r <= 10; ++r)
        Grid()->SetTextMatrix(r, 0, Form::Lang(kShortcutKeyBase + r));
}
