#pragma once
// CDigitalDmrStatusMsgFrm: up to 1,024 DMR status messages, each a text and
// a status number unique among them (model/MessagesFields.h), in a grid list (CGridListPage) in their display order. Deleting an entry frees
// the keys that send it and moves the miscellaneous settings' status choices
// that name it.
#include "pages/base/GridListPage.h"
#include "pages/base/GridNamedFields.h"

class CDigitalDmrStatusMsgFrm : public CGridListPage, public IGridNamedFields
{
    Q_OBJECT

public:
    static constexpr int kIdGrid = 1899;
    static constexpr int kColText = 1;
    static constexpr int kColNumber = 2;
    static constexpr int kColEntry = 3;

    CDigitalDmrStatusMsgFrm();

    void StoreRow(int row) override;
    // The next free status number for a grid row (the row above gives the
    // candidate); `exclude` is an entry whose own number does not count.
    int FindFreeStatusNumber(int row, int exclude) const;
    // IGridNamedFields: the text column edits each entry's `text`, the
    // number column its status number.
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
    void TableFull() override;
    void AfterLeave() override;
};
