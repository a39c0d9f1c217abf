#pragma once
// The 1343-E address map page: the address map
// (m_PdtDialTables.address_map), two choice columns and three values; it
// opens with no row selected (see Pdt1343eMapPage.h).
#include "pages/pdt/Pdt1343eMapPage.h"

class CPdtDial1343eCodeMapFrm : public CPdt1343eMapPage
{
    Q_OBJECT
public:
    static constexpr int kIdCheck = 1982;
    explicit CPdtDial1343eCodeMapFrm(QWidget* parent = nullptr);

protected:
    std::uint8_t* Table() const override;
    QStringList Choices(int col) const override;
    QStringList ShowRow(const std::uint8_t* row) const override;
    void StoreRow(const QStringList& cells, bool check, std::uint8_t* row) const override;
    void NewRow(std::uint8_t* row, int freeNumber) const override;
};
