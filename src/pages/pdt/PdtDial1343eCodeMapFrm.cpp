/*
 * Fits the shared 1343-E map page to the address table: the base class runs the grid, and the
 * overrides say which table it works on, which columns offer a list, and how a record turns into
 * cell texts and back. A record travels as a list of five texts in column order, so ShowRow and
 * StoreRow have to agree on positions: two choices first, then the three values. The row overrides
 * keep no state and work on the record pointer they are given.
 */
#include "pages/pdt/PdtDial1343eCodeMapFrm.h"

#include "common/TextIdsPdt.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"

using Form::Lang;

namespace {

// The rows of the address table; `row` points into the table's own array.
PDT_1343E_ADDRESS_MAP_ROW_DATA& AddressRow(std::uint8_t* row)
{
    // The base page steps through the table in 16-byte strides, so this record has to be exactly
    // that size for the pointer to land on a record start.
    return *reinterpret_cast<PDT_1343E_ADDRESS_MAP_ROW_DATA*>(row);
}

const PDT_1343E_ADDRESS_MAP_ROW_DATA& AddressRow(const std::uint8_t* row)
{
    return *reinterpret_cast<const PDT_1343E_ADDRESS_MAP_ROW_DATA*>(row);
}

} // namespace

// ---------------------------------------------------------------------------
// Address map: two choices, values A..C.

CPdtDial1343eCodeMapFrm::CPdtDial1343eCodeMapFrm(QWidget* parent)
    : CPdt1343eMapPage({"CPdtDial1343eCodeMapFrm", TextId::Dial1343eAddressMap, kIdCheck, TextId::Dial1343eAddressMap,
                        {1000, 1400, 1400, 1400, 1600, 1400, 0},
                        {TextId::Dial1343eColChoice, TextId::Dial1343eColAddressKind, TextId::Dial1343eColValue1,
                         TextId::Dial1343eColValue2, TextId::Dial1343eColValue3},
                        {3, 4, 5},
                        5,
                        false},
                       parent)
{
}

std::uint8_t* CPdtDial1343eCodeMapFrm::Table() const
{
    return g_pMachineData != nullptr ? reinterpret_cast<std::uint8_t*>(g_pMachineData->m_PdtDialTables.address_map)
                                     : nullptr;
}

QStringList CPdtDial1343eCodeMapFrm::Choices(int col) const
{
    if (col == 1)
        return {Lang(TextId::Dial1343eAddressIndividual), Lang(TextId::Dial1343eAddressGroup)};
    if (col == 2)
        return {Lang(TextId::Dial1343eSecondOff), Lang(TextId::Dial1343eSecondOn)};
    return {};
}

QStringList CPdtDial1343eCodeMapFrm::ShowRow(const std::uint8_t* row) const
{
    const PDT_1343E_ADDRESS_MAP_ROW_DATA& r = AddressRow(row);
    QStringList cells{ChoiceText(Choices(1), r.first_choice), ChoiceText(Choices(2), r.second_choice)};
    for (std::uint16_t value : r.values)
        cells << QString::number(value);
    return cells;
}

void CPdtDial1343eCodeMapFrm::StoreRow(const QStringList& cells, bool check, std::uint8_t* row) const
{
    PDT_1343E_ADDRESS_MAP_ROW_DATA& r = AddressRow(row);
    r.check = check ? 1 : 0;
    // Any text but the second entry stores 0, so a blank cell, shown for a stored 0xFF, comes back
    // as 0.
    r.first_choice = cells.value(0) == Lang(TextId::Dial1343eAddressGroup) ? 1 : 0;
    r.second_choice = cells.value(1) == Lang(TextId::Dial1343eSecondOn) ? 1 : 0;
    for (int v = 0; v < 3; ++v)
        r.values[v] = CellWord(cells.value(2 + v));
}

void CPdtDial1343eCodeMapFrm::NewRow(std::uint8_t* row, int freeNumber) const
{
    PDT_1343E_ADDRESS_MAP_ROW_DATA& r = AddressRow(row);
    r.first_choice = 1;
    r.second_choice = 1;
    r.values[0] = 1;
    r.values[1] = 1;
    // values[2] is shown in column 5, the column the constructor names for the free number search.
    r.values[2] = static_cast<std::uint16_t>(freeNumber);
}
