// The DMR status message grid's open cell editors (OpenCellEditorSuite.h),
// on configurations filled to capacity: closing the page's window or
// scrolling its grid with a cell being typed stores the cell and marks the
// change; a visit changes nothing.
#include <gtest/gtest.h>

#include "pages/messages/DigitalDmrStatusMsgFrm.h"
#include "pages/pdt/OpenCellEditorSuite.h"
#include "support/ConfigFill.h"

namespace open_cell_editor {
namespace {

void Filled(CMachineData& md)
{
    config_fill::FillConventional(md, 1.0);
}

using Status = CDigitalDmrStatusMsgFrm;

const CELL_CASE kCellCases[] = {
    {"status messages: text", 4, Make<Status>, Status::kIdGrid, 1, Status::kColText, "Arrived", Filled},
    {"status messages: number", 4, Make<Status>, Status::kIdGrid, 1, Status::kColNumber, "700", Filled},
    {"status messages on a mobile: text", 4, Make<Status>, Status::kIdGrid, 2, Status::kColText, "On scene", Filled,
     u"QL625"},
    {"status messages on the railway model: text", 4, Make<Status>, Status::kIdGrid, 1, Status::kColText, "Depot",
     Filled, u"QV435"},
    {"status messages in a saved filled file: text", 4, Make<Status>, Status::kIdGrid, 2, Status::kColText, "Arrived",
     FilledSavedFile, u"QV005", 0, true},
    {"status messages in a saved filled file: number", 4, Make<Status>, Status::kIdGrid, 2, Status::kColNumber, "700",
     FilledSavedFile, u"QV005", 0, true},
    {"status messages in a saved filled file, first row: number", 4, Make<Status>, Status::kIdGrid, 1,
     Status::kColNumber, "700", FilledSavedFile, u"QV005", 0, true},
    {"status messages in a saved filled file, first row: text", 4, Make<Status>, Status::kIdGrid, 1,
     Status::kColText, "Arrived", FilledSavedFile, u"QV005", 0, true},
    {"status messages in a saved filled trunking file: number", 50, Make<Status>, Status::kIdGrid, 2,
     Status::kColNumber, "700", FilledSavedFile, u"QV065", 0, true},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(MessageGrids, OpenCellEditor, ::testing::ValuesIn(kCellCases), CaseName);

} // namespace open_cell_editor
