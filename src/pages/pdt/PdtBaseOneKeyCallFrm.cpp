/*
 * Binds the shared call-entry grid to the call_keys table of the trunking settings: a constant
 * shape goes to the base constructor, and two overrides supply the entries and the labels of the
 * key column.
 */
#include "pages/pdt/PdtBaseOneKeyCallFrm.h"

#include "common/TextIdsPdt.h"
#include "common/controls/MSHFlexGrid.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"

namespace {
constexpr int kWidths[4] = {1000, 2000, 2000, 3000};
constexpr CPdtCallEntryGrid::SHAPE kShape{"CPdtBaseOneKeyCallFrm", TextId::PdtCallKeyCaption, 5, 5, false, kWidths,
                                            ModelTable::PdtCallKeys};
} // namespace

CPdtBaseOneKeyCallFrm::CPdtBaseOneKeyCallFrm(QWidget* parent) : CPdtCallEntryGrid(kShape, parent) {}

CPdtBaseOneKeyCallFrm::~CPdtBaseOneKeyCallFrm() = default;

// Null while there is no machine data, so the result has to be tested before an entry is read.
PDT_CALL_KEY_DATA* CPdtBaseOneKeyCallFrm::Entries() const
{
    return g_pMachineData != nullptr ? g_pMachineData->m_PdtBaseSettings.call_keys : nullptr;
}

void CPdtBaseOneKeyCallFrm::SetupKeyColumn()
{
    Grid()->SetTextMatrix(0, 0, Form::Lang(TextId::PdtCallKeyColKey));
    for (int r = 1; r <= 5; ++r)
        Grid()->SetTextMatrix(r, 0, QString::number(r));
}
