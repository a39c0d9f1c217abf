#pragma once
// The 1343-E string map page: the string map (m_PdtDialTables.string_map),
// one choice column and five values; it opens with its first row selected
// (see Pdt1343eMapPage.h).
#include "pages/pdt/Pdt1343eMapPage.h"

class CPdtDial1343eStrMapFrm : public CPdt1343eMapPage
{
    Q_OBJECT
public:
    static constexpr int kIdCheck = 1981;
    explicit CPdtDial1343eStrMapFrm(QWidget* parent = nullptr);

protected:
    std::uint8_t* Table() const override;
    QStringList Choices(int col) const override;
    QStringList ShowRow(const std::uint8_t* row) const override;
    void StoreRow(const QStringList& cells, bool check, std::uint8_t* row) const override;
    void NewRow(std::uint8_t* row, int freeNumber) const override;
};
