// The signalling grid lists' open cell editors (OpenCellEditorSuite.h over
// the 2-tone, 5-tone and MDC1200 contact pages): closing the page or
// scrolling its grid with a cell being typed stores the cell and marks the
// change; a visit changes nothing.
#include <gtest/gtest.h>

#include "pages/pdt/OpenCellEditorSuite.h"
#include "pages/signalling/2TContactFrm.h"
#include "pages/signalling/5TContactFrm.h"
#include "pages/signalling/MdcContactFrm.h"

namespace open_cell_editor {
namespace {

const CELL_CASE kCellCases[] = {
    {"2-tone contacts: name", 4, Make<C2TContactFrm>, 0, 1, C2TContactFrm::kColName, "Depot"},
    {"2-tone contacts: first tone", 4, Make<C2TContactFrm>, 0, 1, C2TContactFrm::kColTone1, "1000.0"},
    {"5-tone contacts: name", 4, Make<C5TContactFrm>, 0, 1, C5TContactFrm::kColName, "Yard"},
    {"5-tone contacts: code", 4, Make<C5TContactFrm>, 0, 1, C5TContactFrm::kColCode, "54321"},
    {"MDC1200 contacts: name", 4, Make<CMdcContactFrm>, 0, 1, CMdcContactFrm::kColName, "Base"},
    {"MDC1200 contacts: ID", 4, Make<CMdcContactFrm>, 0, 1, CMdcContactFrm::kColCallId, "1A2B"},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(SignallingGrids, OpenCellEditor, ::testing::ValuesIn(kCellCases), CaseName);

} // namespace open_cell_editor
