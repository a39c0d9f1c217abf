#include "pages/mpt/Mpt1343SchemeFrm.h"

#include "common/TextIds.h"
#include "model/MachineData.h"

CMpt1343SchemeFrm::CMpt1343SchemeFrm(QWidget* parent) : CPdt1343SchemeFrm(parent)
{
    setObjectName(QStringLiteral("CMpt1343SchemeFrm"));
}

CMpt1343SchemeFrm::~CMpt1343SchemeFrm() = default;

NUMBER_SCHEME_ROW_DATA* CMpt1343SchemeFrm::Table() const
{
    return g_pMachineData != nullptr ? g_pMachineData->m_MptWork.scheme_1343 : nullptr;
}

const NumberSchemeRules::TABLE_DESC& CMpt1343SchemeFrm::Desc() const { return NumberSchemeRules::kMptTable; }

bool CMpt1343SchemeFrm::ThreeDigit() const { return g_byMptFleetSizeFlag != 0; }

void CMpt1343SchemeFrm::SetCaptionAndSnapshot()
{
    SetCaptionText(TextId::Nav1343DialScheme);
    if (g_pMachineData != nullptr)
        AddSnapshotRecord(g_pMachineData->m_MptWork.scheme_1343);
}
