#pragma once
// C5TContactFrm: up to 512 5-tone contacts (name and call code) in a grid
// list (CGridListPage) in their display order. Each edit is written into its
// contact when its editor closes; every store sends each contact with
// telegram 1, whether or not telegram 1 is in use (no column shows it). A code is stored in upper case. The grid is built again
// when the telegrams changed (a table watch).
#include "pages/base/GridListPage.h"
#include "model/Records.h"
#include "pages/base/GridNamedFields.h"

class C5TContactFrm : public CGridListPage, public IGridNamedFields
{
    Q_OBJECT

public:
    static constexpr int kColName = 1;
    static constexpr int kColCode = 2;
    static constexpr int kColNumber = 3;

    C5TContactFrm();

    void StoreRow(int row) override;
    // IGridNamedFields: the name and code columns edit the contact's
    // declared name and code (model/SignallingFields.h).
    std::vector<GRID_NAMED_FIELD> NamedFields(const CMSHFlexGrid* grid) const override;

protected:
    void OnInitialUpdate() override;
    bool RecordInUse(int record) const override;
    void ShowRecord(int record, int row) override;
    QString FilterText(int record, int col) const override;
    void OpenCellEditor(int row, int col) override;
    bool CommitCell(int row, int col, const QString& text, bool list) override;
    void WriteNewRecord(int record, int row) override;
    void EraseRecord(int record) override;
    void RenumberRecords() override;
    void AfterLeave() override;

private:
    // The contact a grid row shows; null for a row showing none.
    const FIVE_TONE_CONTACT_DATA* ContactOfRow(int row) const;
    // The telegram every contact is stored with.
    static constexpr std::uint8_t kContactTelegram = 1;
};
