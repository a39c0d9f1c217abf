// The MPT1327 grid pages' open cell editors (OpenCellEditorSuite.h over
// every MPT grid page with a typed cell): closing the page or scrolling its
// grid with a cell being typed stores the cell and marks the change; a visit
// changes nothing.
#include <gtest/gtest.h>

#include "pages/mpt/Mpt1343SchemeFrm.h"
#include "pages/mpt/MptContactFrm.h"
#include "pages/mpt/MptCtrlChanFrm.h"
#include "pages/mpt/MptHuntFlexChFrm.h"
#include "pages/mpt/MptStatusMsgFrm.h"
#include "pages/pdt/OpenCellEditorSuite.h"

namespace open_cell_editor {
namespace {

const CELL_CASE kCellCases[] = {
    {"contacts: name", 18, Make<CMptContactFrm>, 1189, 1, 1, "Group 9"},
    {"control channels: channel", 18, Make<CMptCtrlChanFrm>, 1189, 1, 1, "5"},
    {"control channels: a lower row's channel", 18, Make<CMptCtrlChanFrm>, 1189, 40, 1, "77"},
    {"hunt flexible channels: frequency", 18, Make<CMptHuntFlexChFrm>, 1189, 1, 3, "412.500000"},
    {"hunt flexible channels: tone", 18, Make<CMptHuntFlexChFrm>, 1189, 1, 9, "94.8"},
    {"status messages: text", 18, Make<CMptStatusMsgFrm>, CMptStatusMsgFrm::kIdGrid, 1, 1, "Arrived"},
    {"1343 scheme: first fleet", 18, Make<CMpt1343SchemeFrm>, 1189, 1, 1, "2011"},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(MptGrids, OpenCellEditor, ::testing::ValuesIn(kCellCases), CaseName);

} // namespace open_cell_editor
