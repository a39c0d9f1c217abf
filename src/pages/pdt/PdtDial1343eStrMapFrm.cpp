/*
 * Supplies the string table's side of the shared 1343-E map page: where the records lie, the one
 * column with a list of choices, and the conversion between a record and its cell texts. The base
 * page calls ShowRow to fill a grid line and StoreRow to write it back, both using the same order,
 * choice first and then five values. NewRow completes a record the base page has already filled
 * with 0xFF and numbered.
 */
#include "pages/pdt/PdtDial1343eStrMapFrm.h"

#include "common/TextIdsPdt.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"

using Form::Lang;

namespace {

// The rows of the string table; `row` points into the table's own array.
PDT_1343E_STRING_MAP_ROW_DATA& StringRow(std::uint8_t* row)
{
    return *reinterpret_cast<PDT_1343E_STRING_MAP_ROW_DATA*>(row);
}

const PDT_1343E_STRING_MAP_ROW_DATA& StringRow(const std::uint8_t* row)
{
    return *reinterpret_cast<const PDT_1343E_STRING_MAP_ROW_DATA*>(row);
}

} // namespace

// ---------------------------------------------------------------------------
// String map: choice, values A..E.

CPdtDial1343eStrMapFrm::CPdtDial1343eStrMapFrm(QWidget* parent)
    : CPdt1343eMapPage({"CPdtDial1343eStrMapFrm", TextId::Dial1343eStringMap, kIdCheck, TextId::Dial1343eStringMap,
                        {1000, 1400, 1200, 1200, 1200, 1200, 1800, 0},
                        {TextId::Dial1343eColChoice, TextId::Dial1343eColValueA, TextId::Dial1343eColValueB,
                         TextId::Dial1343eColValueC, TextId::Dial1343eColValueD, TextId::Dial1343eColValueE},
                        {2, 3, 4, 5, 6},
                        5,
                        true},
                       parent)
{
}

std::uint8_t* CPdtDial1343eStrMapFrm::Table() const
{
    return g_pMachineData != nullptr ? reinterpret_cast<std::uint8_t*>(g_pMachineData->m_PdtDialTables.string_map)
                                     : nullptr;
}

QStringList CPdtDial1343eStrMapFrm::Choices(int col) const
{
    // An empty list tells the click handler that the column is no choice column; columns 2 to 6
    // then open as number cells.
    if (col != 1)
        return {};
    return {Lang(TextId::Dial1343eChoice0), Lang(TextId::Dial1343eChoice1), Lang(TextId::Dial1343eChoice2)};
}

QStringList CPdtDial1343eStrMapFrm::ShowRow(const std::uint8_t* row) const
{
    const PDT_1343E_STRING_MAP_ROW_DATA& r = StringRow(row);
    QStringList cells{ChoiceText(Choices(1), r.choice)};
    for (std::uint16_t value : r.values)
        cells << QString::number(value);
    return cells;
}

void CPdtDial1343eStrMapFrm::StoreRow(const QStringList& cells, bool check, std::uint8_t* row) const
{
    PDT_1343E_STRING_MAP_ROW_DATA& r = StringRow(row);
    r.check = check ? 1 : 0;
    // A text outside the list gives -1, stored as 255; ShowRow finds no entry for 255 and leaves
    // the cell blank, so 255 survives a load and store.
    r.choice = static_cast<std::uint8_t>(Choices(1).indexOf(cells.value(0)) & 0xFF);
    for (int v = 0; v < 5; ++v)
        r.values[v] = CellWord(cells.value(1 + v));
}

void CPdtDial1343eStrMapFrm::NewRow(std::uint8_t* row, int freeNumber) const
{
    PDT_1343E_STRING_MAP_ROW_DATA& r = StringRow(row);
    r.choice = 1;
    r.values[0] = 1;
    r.values[1] = 1;
    r.values[2] = 1;
    r.values[3] = static_cast<std::uint16_t>(freeNumber);
    r.values[4] = 1;
}
