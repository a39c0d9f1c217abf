// The trunking grid pages' open cell editors (OpenCellEditorSuite.h over
// every PDT grid page with a typed cell): closing the page or scrolling its
// grid with a cell being typed stores the cell and marks the change; a visit
// changes nothing.
#include <gtest/gtest.h>

#include <cstring>

#include "pages/pdt/Pdt1343SchemeFrm.h"
#include "pages/pdt/PdtBaseShortCutFrm.h"
#include "pages/pdt/PdtBaseShortTxtFrm.h"
#include "pages/pdt/PdtBaseStatusMsgFrm.h"
#include "pages/pdt/PdtContactFrm.h"
#include "pages/pdt/PdtDial1343eCodeMapFrm.h"
#include "pages/pdt/PdtDial1343eStrMapFrm.h"
#include "pages/pdt/PdtMoniGroupListFrm.h"
#include "pages/pdt/PdtScanExFixChFrm.h"
#include "pages/pdt/PdtScanFixChFrm.h"
#include "pages/pdt/PdtScanFlexChFrm.h"
#include "pages/pdt/PdtScanQuickExchCtrlCh.h"
#include "OpenCellEditorSuite.h"
#include "support/ConfigFill.h"

namespace open_cell_editor {
namespace {

// Rows 1..12 of each 1343-E map in use, as Add makes them.
constexpr int kMapRows = 12;

// Prepares the string map for its cell case. Row n is stored at index n - 1 and each of its values
// is n, so the "123" typed into row 1 differs from the 1 stored there and counts as a change.
void PutStringMapRows(CMachineData& md)
{
    for (int n = 1; n <= kMapRows; ++n) {
        PDT_1343E_STRING_MAP_ROW_DATA& r = md.m_PdtDialTables.string_map[n - 1];
        // Clears the record to the 0xFF filler before the fields are set, so a field not named
        // below holds the filler and nothing left from earlier content.
        std::memset(&r, 0xFF, sizeof r);
        r.row_number = static_cast<std::uint16_t>(n);
        r.check = 0;
        r.choice = 1;
        // The loop takes its length from the array, so it still fills each value if the record
        // grows.
        for (std::uint16_t& v : r.values)
            v = static_cast<std::uint16_t>(n);
    }
}

// Does for the address map what PutStringMapRows does for the string map; its rows hold two
// choices, and both are set so that the row is complete.
void PutAddressMapRows(CMachineData& md)
{
    for (int n = 1; n <= kMapRows; ++n) {
        PDT_1343E_ADDRESS_MAP_ROW_DATA& r = md.m_PdtDialTables.address_map[n - 1];
        // Has to come before the assignments, which it would otherwise wipe out.
        std::memset(&r, 0xFF, sizeof r);
        r.row_number = static_cast<std::uint16_t>(n);
        r.check = 0;
        r.first_choice = 1;
        r.second_choice = 1;
        for (std::uint16_t& v : r.values)
            v = static_cast<std::uint16_t>(n);
    }
}

// A configuration filled to capacity, its trunking tables too.
void Filled(CMachineData& md)
{
    // Both fills write into the same configuration, so the page under test finds conventional and
    // trunking data side by side.
    config_fill::FillConventional(md, 1.0);
    config_fill::FillTrunking(md);
}

// Each row gives a case name, a number choosing the configuration (18 or 50), the page to make,
// the grid, row and column of the cell, and the text to type. The typed text must differ from what
// the prepared configuration stores, or no change could be seen. The map cases add a function that
// puts rows into the table first. The monitor group cases type into a name box and not a grid
// cell, so their grid, row and column are 0 and the control is given by its ID.
const CELL_CASE kCellCases[] = {
    {"contacts: name", 18, Make<CPdtContactFrm>, 1189, 1, CPdtContactFrm::kColName, "Alpha"},
    {"contacts: number", 18, Make<CPdtContactFrm>, 1189, 1, CPdtContactFrm::kColNumber, "80020950"},
    {"fixed channels: name", 18, Make<CPdtScanFixChFrm>, CPdtScanFixChFrm::kIdUpperGrid, 1, PdtFixChGrid::kColName,
     "Ctrl A"},
    {"fixed channels: channel", 18, Make<CPdtScanFixChFrm>, CPdtScanFixChFrm::kIdUpperGrid, 1,
     PdtFixChGrid::kColChannel, "25"},
    {"fixed channels: extra record's name", 18, Make<CPdtScanFixChFrm>, CPdtScanFixChFrm::kIdLowerGrid, 1,
     PdtFixChGrid::kColName, "Extra"},
    {"flexible channels: name", 18, Make<CPdtScanFlexChFrm>, 1189, 1, 7, "Flex A"},
    {"flexible channels: value", 18, Make<CPdtScanFlexChFrm>, 1189, 1, 5, "77"},
    {"enhanced fixed channels: name", 50, Make<CPdtScanExFixChFrm>, CPdtScanExFixChFrm::kIdChannelGrid, 1,
     PdtFixChGrid::kColName, "Ctrl B"},
    {"enhanced fixed channels: segment base", 50, Make<CPdtScanExFixChFrm>, CPdtScanExFixChFrm::kIdSegmentGrid, 1, 3,
     "405.500000"},
    {"quick-switch channels: channel", 18, Make<CPdtScanQuickExchCtrlCh>, 1189, 1, 1, "12"},
    {"1343 scheme: size", 18, Make<CPdt1343SchemeFrm>, 1189, 1, 3, "600"},
    {"1343-E string map: value", 50, Make<CPdtDial1343eStrMapFrm>, 1189, 1, 2, "123",
     PutStringMapRows},
    {"1343-E address map: value", 50, Make<CPdtDial1343eCodeMapFrm>, 1189, 1, 3, "456",
     PutAddressMapRows},
    {"one-touch calls: number", 18, Make<CPdtBaseShortCutFrm>, 1189, 1, 1, "123"},
    {"quick texts: text", 18, Make<CPdtBaseShortTxtFrm>, 1189, 1, 1, "Hello"},
    {"status messages: text", 18, Make<CPdtBaseStatusMsgFrm>, 1189, 1, 2, "Busy"},
    {"monitor groups: name box", 18, Make<CPdtMoniGroupListFrm>, 0, 0, 0, "Depot North", Filled, u"QL665",
     CPdtMoniGroupListFrm::kIdName},
    {"monitor groups on sub-type 50: name box", 50, Make<CPdtMoniGroupListFrm>, 0, 0, 0, "Depot South", Filled,
     u"QV065", CPdtMoniGroupListFrm::kIdName},
    {"monitor groups in a saved filled file: name box", 18, Make<CPdtMoniGroupListFrm>, 0, 0, 0, "Depot West",
     FilledSavedFile, u"QL665", CPdtMoniGroupListFrm::kIdName, true},
};

} // namespace

// Stands outside the unnamed namespace but inside open_cell_editor, where the suite and the table
// are both visible. GoogleTest needs the name CaseName returns to be unique for each row, so a new
// row needs a distinct name.
INSTANTIATE_TEST_SUITE_P(TrunkingGrids, OpenCellEditor, ::testing::ValuesIn(kCellCases), CaseName);

} // namespace open_cell_editor
