#pragma once
// CDigitalDmrStatusMsgFrm: up to 1,024 DMR status messages, each a text of
// up to 35 characters and a status number 0..1023 unique among them, in a
// grid list (CGridListPage) in their display order. Deleting an entry frees
// the keys that send it and moves the miscellaneous settings' status choices
// that name it.
#include "pages/base/GridListPage.h"

class CDigitalDmrStatusMsgFrm : public CGridListPage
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
