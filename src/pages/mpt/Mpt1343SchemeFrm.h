#pragma once
// CMpt1343SchemeFrm: the MPT 1343 numbering scheme of the MPT1327 system in
// the working set (m_MptWork.scheme_1343, 200 records, no offsets: bytes
// 10-11 stay 0xFF). The same page as the PDT scheme page without the fleet
// fields: the fleet size is g_byMptFleetSizeFlag, which the personality page
// sets; this page only reads it.
#include "pages/pdt/Pdt1343SchemeFrm.h"

class CMpt1343SchemeFrm : public CPdt1343SchemeFrm
{
    Q_OBJECT
public:
    explicit CMpt1343SchemeFrm(QWidget* parent = nullptr);
    ~CMpt1343SchemeFrm() override;

protected:
    NUMBER_SCHEME_ROW_DATA* Table() const override;
    const NumberSchemeRules::TABLE_DESC& Desc() const override;
    bool ThreeDigit() const override;
    bool HasFleetFields() const override { return false; }
    void SetCaptionAndSnapshot() override;
};
