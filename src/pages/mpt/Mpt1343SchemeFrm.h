#pragma once
// CMpt1343SchemeFrm: the MPT 1343 numbering scheme of the MPT1327 system in
// the working set (m_MptWork.scheme_1343, 200 records, no offsets: bytes
// 10-11 stay 0xFF). The same page as the PDT scheme page without the fleet
// fields: the fleet size is g_byMptFleetSizeFlag, which the personality page
// sets; this page only reads it.
//
// A stored system keeps only the numbering scheme its numbering block
// selects. While the system uses the dial scheme ("Zep"), this table has no
// place in the file: the page shows it read-only under the memory-only
// notice (no editor opens, Add and Delete are off, nothing is stored). The
// state follows the selector each time the page becomes the active one.
#include "pages/pdt/Pdt1343SchemeFrm.h"

class QLabel;

class CMpt1343SchemeFrm : public CPdt1343SchemeFrm
{
    Q_OBJECT
public:
    explicit CMpt1343SchemeFrm(QWidget* parent = nullptr);
    ~CMpt1343SchemeFrm() override;

    void StoreControls() override;
    void OnGridClick(int row, int col) override;

protected:
    void OnInitialUpdate() override;
    void OnPageActivated() override;
    NUMBER_SCHEME_ROW_DATA* Table() const override;
    const NumberSchemeRules::TABLE_DESC& Desc() const override;
    bool ThreeDigit() const override;
    bool HasFleetFields() const override { return false; }
    void SetCaptionAndSnapshot() override;

private:
    // Read-only or not by the working set's numbering selector.
    void FollowSelector();

    QLabel* m_pNotice = nullptr;
    bool m_bReadOnly = false;
};
