#pragma once
// CMdcContactFrm: up to 512 MDC1200 contacts in a grid list (CGridListPage)
// in their display order (m_MdcContactIndex). The identity cells follow the
// call type: a private call (type 0) has its call ID, a code call (1) its
// code and digit, a digit call (2) its digit; the other cells of the row are
// empty and grey. A row is written back when its editor closes; a type-3
// contact keeps the ID its call sends (the reserved word), which no cell
// shows.
#include "pages/base/GridListPage.h"
#include "pages/base/GridNamedFields.h"

class CMdcContactFrm : public CGridListPage, public IGridNamedFields
{
    Q_OBJECT

public:
    static constexpr int kIdFind = 1006;   // hidden
    static constexpr int kIdOk = 1048;
    static constexpr int kIdCancel = 1005; // hidden
    static constexpr int kColName = 1;
    static constexpr int kColSystem = 2;
    static constexpr int kColOptionA = 3;
    static constexpr int kColOptionB = 4;
    static constexpr int kColCallType = 5;
    static constexpr int kColCallId = 6;
    static constexpr int kColCode = 7;
    static constexpr int kColDigit = 8;
    static constexpr int kColNumber = 9;
    static constexpr int kCols = 10;

    CMdcContactFrm();

    void StoreRow(int row) override;
    // IGridNamedFields: the two option columns name each contact's options.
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
    void RestyleRow(int row) override;
    void BeforeAdd() override;
    void AfterLeave() override;

private:
    int CallTypeOfRow(int row) const;
    bool CheckName(int row, const QString& text);
    QString CallTypeText(int type) const;
    // An option's text: off for 0, on for 1, else the kept entry, which
    // stays as stored until the cell is edited.
    QString OnOffText(int v) const;
    // The option byte a cell stores.
    std::uint8_t OptionOfCell(const QString& cell) const;

    QString m_CallTypeTexts[4];
    QString m_OnText;
    QString m_OffText;
};
