// The analog channel grid's open cell editors on the railway model
// (OpenCellEditorSuite.h), on a configuration filled to capacity: closing
// the page's window or scrolling its grid with a list cell's entry chosen
// and not left stores the choice and marks the change; a visit changes
// nothing.
#include <gtest/gtest.h>

#include "pages/channels/AnaChanInfoFrm.h"
#include "pages/pdt/OpenCellEditorSuite.h"
#include "support/ConfigFill.h"

namespace open_cell_editor {
namespace {

void Filled(CMachineData& md)
{
    config_fill::FillConventional(md, 1.0);
}

// On the railway model the first column after the row number is the railway
// switch, the second the receive frequency (a railway row's frequency
// group); the name is the ninth.
const CELL_CASE kCellCases[] = {
    {"railway analog channels: frequency group", 4, Make<CAnaChanInfoFrm>, 0, 1, 2, "Group 2", Filled, u"QV435"},
    {"railway analog channels: name", 4, Make<CAnaChanInfoFrm>, 0, 1, 9, "Yard 1", Filled, u"QV435"},
    // Its row has no train record: the list opens on the group the cell
    // shows (kept as an entry of its own), and the first group is the one
    // key Home reaches.
    {"railway analog channels in a saved filled file: frequency group", 4, Make<CAnaChanInfoFrm>, 0, 2, 2, "Group 1",
     FilledSavedFile, u"QV435", 0, true},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(ChannelGrids, OpenCellEditor, ::testing::ValuesIn(kCellCases), CaseName);

} // namespace open_cell_editor
